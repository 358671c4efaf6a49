/*
 * Turns dates, times and durations into XML Schema text and reads such text back. The writers
 * assemble a narrow std::string and finish in bRend, which does the size check and the widening
 * for both char and wchar_t buffers. Date-times and durations are split by division from a count
 * of milliseconds. The two readers differ in what a refusal leaves behind: bConv_XML_DUREE stores
 * its result as its last step, while nFromStringXMLValide resets the time first and stores the
 * date before it looks at the time. No state is shared between calls.
 */
#include "base/dates/ConvXML.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/dates/detail/OutilsDates.h"

using dates_detail::kMS_HEURE;
using dates_detail::kMS_JOUR;
using dates_detail::kMS_MINUTE;
using dates_detail::nLongueur;

namespace {
// Copies an ASCII text into a caller buffer of nTaille characters.
template <typename T>
bool bRend(const std::string& s, T* pszOut, int nTaille) {
    // With no room even for a terminator nothing is written; in the other refusal the buffer
    // receives an empty text.
    if (!pszOut || nTaille <= 0) return false;
    // The terminator counts: "2024-03-01" has 10 characters and needs nTaille of 11 or more.
    if (s.size() + 1 > size_t(nTaille)) {
        pszOut[0] = 0;
        return false;
    }
    // Going through unsigned char keeps a byte above 127 positive when T is wider than char.
    for (size_t i = 0; i < s.size(); ++i) pszOut[i] = T(static_cast<unsigned char>(s[i]));
    pszOut[s.size()] = 0;
    return true;
}

// Narrows exactly n characters without looking for a terminator, so the caller must know that n
// characters are there.
template <typename T>
std::string sAscii(const T* p, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char(p[i]);
    return s;
}

template <typename T>
bool bDate(const T* pszDate, T* pszOut, int nTaille) {
    // The length is tested before the fixed read of 8 characters, and the zero text keeps the
    // three substr calls below within range.
    std::string s = nLongueur(pszDate) == 8 ? sAscii(pszDate, 8) : std::string("00000000");
    return bRend(s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2), pszOut, nTaille);
}

// The milliseconds as three digits without their trailing zeros.
std::string sFraction(int64_t nMs) {
    char sz[8];
    // Three digits are needed before the zeros are stripped, so that the position survives: 50 ms
    // gives "050" then "05", and 500 ms gives "5". A value of 0 would leave no digit, which is why
    // callers test for it first.
    std::snprintf(sz, sizeof sz, "%03d", int(nMs < 0 ? -nMs : nMs));
    std::string s = sz;
    while (!s.empty() && s.back() == '0') s.pop_back();
    return (nMs < 0 ? "-" : "") + s;
}

// The time is split by remainder then division: 45,296,789 ms gives 12 hours, 34 minutes, 56
// seconds and a fraction of 789.
template <typename T>
bool bDateHeure(const CDateTimeBase& dt, T* pszOut, int nTaille) {
    const uint32_t ms = dt.m_dwHeure;
    char sz[48];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02d", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(),
                  int(ms / kMS_HEURE), int(ms % kMS_HEURE / kMS_MINUTE), int(ms % kMS_MINUTE / 1000));
    std::string s = sz;
    if (ms % 1000) s += "." + sFraction(ms % 1000);
    return bRend(s, pszOut, nTaille);
}

// Digits of a fixed field (within the text), read up to the first
// non-digit; missing characters read as 0.
int nChamp(const char* psz, size_t n, size_t nPos, size_t nLargeur) {
    int v = 0;
    for (size_t i = nPos; i < nPos + nLargeur && i < n; ++i) {
        // A field cut short keeps the value of the digits before the cut, without scaling: "5x" in
        // a field of two gives 5.
        if (psz[i] < '0' || psz[i] > '9') break;
        v = v * 10 + (psz[i] - '0');
    }
    return v;
}
}  // namespace

bool bConv_DATE_XML(const wchar_t* pszDate, wchar_t* pszOut, int nTaille) { return bDate(pszDate, pszOut, nTaille); }
bool bConv_DATE_XML(const char* pszDate, char* pszOut, int nTaille) { return bDate(pszDate, pszOut, nTaille); }

bool bConv_HEURE_XML(const wchar_t* pszHeure, wchar_t* pszOut, int nTaille) {
    const size_t n = nLongueur(pszHeure);
    const std::string h = sAscii(pszHeure, n);
    if (n < 2) return bRend("00:00:00", pszOut, nTaille);
    // An incomplete pair is dropped rather than padded: "123" gives "12:00:00" and "12345" gives
    // "12:34:00".
    std::string s = h.substr(0, 2) + ":" + (n > 3 ? h.substr(2, 2) : "00") + ":" + (n >= 6 ? h.substr(4, 2) : "00");
    if (n > 6) {
        std::string f = h.substr(6);
        // One to three zeros add no fraction. Any other fraction is stripped of its trailing zeros
        // and keeps its remaining digits, even beyond three: "093005250" ends as "09:30:05.25".
        if (f.compare(0, f.size(), std::string("000").substr(0, f.size())) != 0 || f.size() > 3) {
            while (!f.empty() && f.back() == '0') f.pop_back();
            if (!f.empty()) s += "." + f;
        }
    }
    return bRend(s, pszOut, nTaille);
}

bool bConv_DATEHEURE_XML(const CDateTimeBase& dt, char* pszOut, int nTaille) { return bDateHeure(dt, pszOut, nTaille); }
bool bConv_DATEHEURE_XML(const CDateTimeBase& dt, wchar_t* pszOut, int nTaille) {
    return bDateHeure(dt, pszOut, nTaille);
}

// Each part is the remainder of the larger unit divided by the smaller: 93,784,005 ms gives
// "P1DT2H3M4.005S". The seconds and the fraction share one "S", so 5 ms alone needs the explicit
// "0." and gives "PT0.005S".
bool bConv_DUREE_XML(const CDureeBase& d, wchar_t* pszOut, int nTaille) {
    const int64_t ms = d.m_llDuree;
    std::string s = "P";
    if (const int64_t j = ms / kMS_JOUR) s += std::to_string(j) + "D";
    s += "T";
    if (const int64_t h = ms % kMS_JOUR / kMS_HEURE) s += std::to_string(h) + "H";
    if (const int64_t m = ms % kMS_HEURE / kMS_MINUTE) s += std::to_string(m) + "M";
    const int64_t sec = ms % kMS_MINUTE / 1000, f = ms % 1000;
    if (sec != 0)
        s += std::to_string(sec) + (f ? "." + sFraction(f) : std::string()) + "S";
    else if (f != 0)
        s += "0." + sFraction(f) + "S";
    return bRend(s, pszOut, nTaille);
}

// Each turn of the loop reads a run of digits, then the letter or point that says what the number
// was. bTemps records that "T" was passed, which is what separates months from minutes under the
// same "M".
bool bConv_XML_DUREE(const char* pszXML, CDureeBase* pDuree) {
    if (!pszXML || *pszXML != 'P') return false;
    // Parts as read; "set" means non-zero, as the grammar checks it.
    int64_t nAnnees = 0, nMois = 0, nJours = 0, nHeures = 0, nMinutes = 0, nSecondes = 0, nFraction = 0;
    bool bTemps = false, bPoint = false;
    const char* p = pszXML + 1;
    for (;;) {
        const char* pDebut = p;
        int64_t v = 0;
        bool bTrop = false;
        int nChiffres = 0;
        while (*p >= '0' && *p <= '9') {
            // The bound leaves room for v * 10 + 9 in 64 bits. Past it v stays as it is, but the
            // digits are still consumed so that the letter after them is reached.
            if (v > (INT64_MAX - 9) / 10) bTrop = true;
            else v = v * 10 + (*p - '0');
            ++p;
            ++nChiffres;
        }
        const char c = *p;
        if (c == 0) break;
        // A fraction may be longer than 64 bits can hold, because its digits are read again from
        // the text and v is not used.
        if (bTrop && !(c == 'S' && bPoint)) return false;
        switch (c) {
            case 'Y':
                if (bTemps || nAnnees) return false;
                nAnnees = v;
                break;
            case 'M':
                if (!bTemps) {
                    if (nMois) return false;
                    nMois = v;
                } else {
                    if (nMinutes) return false;
                    nMinutes = v;
                }
                break;
            case 'D':
                if (bTemps || nJours) return false;
                nJours = v;
                break;
            case 'T':
                if (bTemps) return false;
                bTemps = true;
                break;
            case 'H':
                if (!bTemps || nHeures) return false;
                nHeures = v;
                break;
            case '.':
                if (!bTemps || nSecondes) return false;
                nSecondes = v;
                bPoint = true;
                break;
            case 'S':
                if (!bTemps) return false;
                if (bPoint) {
                    if (nFraction) return false;
                    // Milliseconds: the first three digits of the fraction.
                    int64_t f = 0;
                    // Reading from the text keeps the leading zeros that v has lost: ".5" gives
                    // 500, ".05" gives 50 and ".1239" gives 123.
                    for (int i = 0; i < 3; ++i) f = f * 10 + (i < nChiffres ? pDebut[i] - '0' : 0);
                    nFraction = f;
                } else {
                    if (nSecondes) return false;
                    nSecondes = v;
                }
                break;
            default: return false;
        }
        ++p;
    }
    // Years and months have no fixed length in milliseconds, so a non-zero one cannot be
    // converted.
    if (nAnnees || nMois) return false;
    // The sum in 64 bits; a total beyond them is refused.
    int64_t nTotal = nFraction, nTerme = 0;
    const int64_t aParts[4][2] = {{nJours, kMS_JOUR}, {nHeures, kMS_HEURE}, {nMinutes, kMS_MINUTE}, {nSecondes, 1000}};
    for (const auto& part : aParts) {
        // Both the product and the running sum are checked: 106,751,991,167 days still fit in 64
        // bits of milliseconds, one more day does not.
        if (__builtin_mul_overflow(part[0], part[1], &nTerme) || __builtin_add_overflow(nTotal, nTerme, &nTotal))
            return false;
    }
    pDuree->m_llDuree = nTotal;
    return true;
}

// Fields are read by position. The time is set to midnight at once, so a text holding just a date,
// or one refused later, leaves midnight.
int CDateTimeBase::nFromStringXMLValide(const char* psz) {
    const size_t n = nLongueur(psz);
    m_dwHeure = 0;
    const int nAnnee = nChamp(psz, n, 0, 4), nMois = nChamp(psz, n, 5, 2), nJour = nChamp(psz, n, 8, 2);
    if (!bSetPartieDateValide(unsigned(nAnnee), unsigned(nMois), unsigned(nJour))) return DATE_ERREUR_DATE;
    if (n == 10) return DATE_OK;
    // The seconds end at index 18, so at least 19 characters are required; testing the length
    // first keeps the indexes that follow inside the text.
    if (n <= 18 || (psz[10] != 'T' && psz[10] != ' ') || psz[13] != ':' || psz[16] != ':') return DATE_ERREUR_DATE;
    const int nHeure = nChamp(psz, n, 11, 2), nMinute = nChamp(psz, n, 14, 2), nSeconde = nChamp(psz, n, 17, 2);
    int nFraction = 0;
    if (n > 19 && psz[19] == '.') {
        size_t i = 20;
        int nChiffres = 0;
        while (i < n && psz[i] != 'Z' && psz[i] != '+' && psz[i] != '-') {
            if (++nChiffres > 3) return DATE_ERREUR_DATE;
            nFraction = nFraction * 10 + (psz[i] >= '0' && psz[i] <= '9' ? psz[i] - '0' : 0);
            ++i;
        }
        // Brings one or two digits to milliseconds: ".5" goes from 5 to 500 and ".25" from 25 to
        // 250.
        for (int k = nChiffres; k < 3 && nChiffres > 0; ++k) nFraction *= 10;
    }
    if (nHeure > 23 || nMinute > 59 || nSeconde > 59) return DATE_OK;
    m_dwHeure = uint32_t(nHeure * kMS_HEURE + nMinute * kMS_MINUTE + nSeconde * 1000 + nFraction);
    return 1;
}
