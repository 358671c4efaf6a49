// The language's duration value: a signed count of milliseconds, its stored
// digit-string forms (an optional "-", the days, then HHMMSSmmm or
// HHMMSSCC), its binary form, durations written in words («1 h 30 min») and
// the conversions through the duration display masks (J, H, M, S, L, +).
#pragma once
#include <cstdint>

class CKLBIN;
template <typename T>
class CXYString;

class CDureeBase {
public:
    static constexpr int64_t MS_PAR_JOUR = 86400000;

    // Stored forms: days, hours, minutes, seconds and milliseconds, or
    // hundredths in place of the milliseconds.
    static const wchar_t* const ms_cpszFormatAffichage;
    static const wchar_t* const ms_cpszFormatAffichageCentieme;

    static int nCompare(const CDureeBase& a, const CDureeBase& b);

    // "-" first for a negative duration, then pszFormat (printf-style) with
    // the days, hours, minutes, seconds (absolute values) and the
    // milliseconds, or the hundredths when pszFormat is the hundredths
    // form. The characters written, or -1 when they do not fit in nTaille
    // (terminator included).
    int __nVersChaine(wchar_t* pszBuffer, const wchar_t* pszFormat, int nTaille) const;
    // The millisecond and hundredths forms: 0, 108 (too long) or the string
    // allocator's code.
    int nVersChaine(CXYString<wchar_t>* ps) const;
    int nVersChaineCentieme(CXYString<wchar_t>* ps) const;
    // A copy of the millisecond form, freed with STR_Delete.
    wchar_t* pszCreeChaine() const;
    void VersChaine(char (&sz)[25]) const;

    // The stored forms back: an optional sign ('+', '-' or their fullwidth
    // forms), then at least 10 (9 for hundredths) characters read from the
    // end; 0, or 112 when too short or when the days overflow.
    int nDepuisChaine(const wchar_t* psz);
    int nDepuisChaineCentieme(const wchar_t* psz);

    // The millisecond form as bytes, and back from at most 24 bytes.
    int nVersBinaire(CKLBIN* pBin, uint32_t nOption) const;
    int nDepuisBinaire(const CKLBIN* pBin, uint32_t nOption);

    // A duration written as numbers and unit words (d or j, h, min, s, ms,
    // cs; ASCII or fullwidth). 0 when at least one unit was read, -1 when
    // none, 112 when a value is out of range or too large (the duration is
    // then 0). *ppszFin (when given) receives the position after the last
    // unit read.
    int nDepuisChaineNaturelle(const wchar_t* pszTexte, const wchar_t** ppszFin);

    int64_t m_llDuree;  // milliseconds, negative allowed
};
static_assert(sizeof(CDureeBase) == 8);

// A duration typed through a display mask (J days, HH, MM, SS, LLL, LL, L,
// + the sign, anything else a literal), read from the ends backwards. 0, or
// 112 when the days overflow.
int nChaineVersDuree(CDureeBase* pDuree, const wchar_t* pszTexte, const wchar_t* pszMasque);
// A duration written through a display mask: 0, 108 when the result is too
// long, or the string allocator's code.
int nDureeVersChaine(const CDureeBase* pDuree, CXYString<wchar_t>* psResultat, const wchar_t* pszMasque);
