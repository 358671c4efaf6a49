#include "base/dates/DateTimeRFC.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/dates/DureeBase.h"
#include "base/dates/detail/OutilsDates.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"

using dates_detail::kMS_HEURE;
using dates_detail::kMS_MINUTE;

namespace {
// Leading decimal digits of [p, fin), saturated far beyond any field; 0
// when there are none.
int nNombre(const wchar_t* p, const wchar_t* fin) {
    int v = 0;
    for (; p < fin && *p >= L'0' && *p <= L'9'; ++p)
        if (v < 100000000) v = v * 10 + int(*p - L'0');
    return v;
}

// Date fields as read and a time of day of any size, computed without
// overflow (out-of-range parts are kept as the text had them).
void SetChamps(CDateTimeBase& dt, int nAnnee, int nMois, int nJour, int64_t nHeure, int64_t nMinute, int64_t nSeconde,
               int64_t nMilli) {
    dt.Set(nAnnee, nMois, nJour, 0, 0, 0, 0);
    dt.m_dwHeure = uint32_t(nHeure * kMS_HEURE + nMinute * kMS_MINUTE + nSeconde * 1000 + nMilli);
}
}  // namespace

// ---------------------------------------------------------------------------
// RFC 822

const wchar_t* const CDateTimeRFC822::ms_tabRFC822_Mois[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                                               L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

const CDateTimeRFC822::STZone CDateTimeRFC822::ms_tabRFC822_ZoneOffset[40] = {
    {L"UT", 0},     {L"GMT", 0},   {L"A", -1},    {L"B", -2},    {L"C", -3},     {L"D", -4},   {L"E", -5},
    {L"F", -6},     {L"G", -7},    {L"H", -8},    {L"J", -9},    {L"K", -10},    {L"L", -11},  {L"M", -12},
    {L"N", 1},      {L"O", 2},     {L"P", 3},     {L"Q", 4},     {L"R", 5},      {L"S", 6},    {L"T", 7},
    {L"U", 8},      {L"V", 9},     {L"W", 10},    {L"X", 11},    {L"Y", 12},     {L"Z", 0},    {L"EST", -5},
    {L"EDT", -4},   {L"CST", -6},  {L"CDT", -5},  {L"MST", -7},  {L"MDT", -6},   {L"PST", -8}, {L"PDT", -7},
    {L"CET", 1},    {L"CEST", 2},  {L"MET", 1},   {L"MEST", 2},  {L"MEDST", 2},
};

int CDateTimeRFC822::nVersDate_RFC822(const wchar_t* psz) {
    m_clDateTime.InitDate();
    if (!psz) return DATE_ERREUR_DATE;
    if (const wchar_t* pVirgule = std::wcschr(psz, L',')) psz = pVirgule + 1;
    while (std::iswspace(wint_t(*psz))) ++psz;

    int nJour = 0, nAnnee = 0, nHeure = 0, nMinute = 0, nSeconde = 0;
    wchar_t szMois[5] = {}, szZone[7] = {};
    if (std::swscanf(psz, L"%d %4ls %d %02d:%02d:%02d %6ls", &nJour, szMois, &nAnnee, &nHeure, &nMinute, &nSeconde,
                     szZone) != 7) {
        nSeconde = 0;
        szMois[0] = szZone[0] = 0;
        if (std::swscanf(psz, L"%d %4ls %d %02d:%02d %6ls", &nJour, szMois, &nAnnee, &nHeure, &nMinute, szZone) != 6)
            return DATE_ERREUR_DATE;
    }
    int nMois = 12;
    for (int i = 0; i < 12; ++i)
        if (std::wcscmp(szMois, ms_tabRFC822_Mois[i]) == 0) {
            nMois = i + 1;
            break;
        }
    SetChamps(m_clDateTime, nAnnee, nMois, nJour, nHeure, nMinute, nSeconde, 0);

    if (szZone[0] == L'+' || szZone[0] == L'-') {
        // "+hhmm": only the digits the zone has are read; the text ends
        // where the zone ends.
        const wchar_t* const fin = szZone + std::wcslen(szZone);
        const int nH = nNombre(szZone + 1, std::min<const wchar_t*>(szZone + 3, fin));
        const int nM = fin > szZone + 3 ? nNombre(szZone + 3, std::min<const wchar_t*>(szZone + 5, fin)) : 0;
        const int64_t nMs = nH * kMS_HEURE + nM * kMS_MINUTE;
        m_clDateTime.bDecaleMilli(szZone[0] == L'+' ? -nMs : nMs);
    } else {
        for (const STZone& z : ms_tabRFC822_ZoneOffset)
            if (std::wcscmp(szZone, z.pszNom) == 0) {
                m_clDateTime.bDecaleMilli(-z.nDecalage * kMS_HEURE);
                break;
            }
    }
    return DATE_OK;
}

int CDateTimeRFC822::nVersChaine_RFC822(CTString& s) const {
    const CDateTimeBase& dt = m_clDateTime;
    const int nMois = dt.nGetMois();
    const wchar_t* pszMois = ms_tabRFC822_Mois[nMois < 1 ? 0 : nMois > 12 ? 11 : nMois - 1];
    const uint32_t ms = dt.m_dwHeure;
    wchar_t sz[64];
    std::swprintf(sz, 64, L"%d %ls %04d %02d:%02d:%02d Z", dt.nGetJour(), pszMois, dt.nGetAnnee(),
                  int(ms / kMS_HEURE), int(ms % kMS_HEURE / kMS_MINUTE), int(ms % kMS_MINUTE / 1000));
    s = sz;
    return DATE_OK;
}

// ---------------------------------------------------------------------------
// RFC 3339

namespace {
// The fields of [p, fin) separated by cSep, each made of decimal digits only
// (at least one); false when a field is empty or holds anything else, or
// when there are more than nMax of them. Fields not present stay 0.
bool bChampsNumeriques(const wchar_t* p, const wchar_t* fin, wchar_t cSep, int* pnChamps, int nMax, int* pnLus) {
    int n = 0;
    for (;;) {
        if (n == nMax) return false;
        const wchar_t* q = p;
        while (q < fin && *q >= L'0' && *q <= L'9') ++q;
        if (q == p) return false;
        pnChamps[n++] = nNombre(p, q);
        if (q == fin) break;
        if (*q != cSep) return false;
        p = q + 1;
    }
    if (pnLus) *pnLus = n;
    return true;
}

// The value of two decimal digits at p, or -1; the second character is
// read only after a digit (never past the text's end).
inline int nDeuxChiffresRFC(const wchar_t* p) {
    const unsigned a = unsigned(p[0]) - L'0';
    if (a > 9) return -1;
    const unsigned b = unsigned(p[1]) - L'0';
    return b <= 9 ? int(a * 10 + b) : -1;
}

// The fields of the usual form, "YYYY-MM-DDThh:mm:ss", then ".f..." (any
// number of digits, at least one), then "Z", "z", "+hh:mm" or "-hh:mm" or
// nothing, read by their fixed places; false for any other text (the
// general reading then reads it). What it reads is what the general reading
// reads of the same text: the same fields, not yet checked for range.
struct SChampsRFC3339 {
    int nAnnee, nMois, nJour, nHeure, nMinute, nSeconde, nMilli;
    int nZoneHeures, nZoneMinutes;  // the correction to universal time
};
bool bFormeCourante(const wchar_t* p, SChampsRFC3339& c) {
    // Each place is read only once those before it were found as they
    // should be: none lies past the text's end.
    const int a1 = nDeuxChiffresRFC(p);
    if (a1 < 0) return false;
    const int a2 = nDeuxChiffresRFC(p + 2);
    if (a2 < 0 || p[4] != L'-') return false;
    c.nMois = nDeuxChiffresRFC(p + 5);
    if (c.nMois < 0 || p[7] != L'-') return false;
    c.nJour = nDeuxChiffresRFC(p + 8);
    if (c.nJour < 0 || p[10] != L'T') return false;
    c.nHeure = nDeuxChiffresRFC(p + 11);
    if (c.nHeure < 0 || p[13] != L':') return false;
    c.nMinute = nDeuxChiffresRFC(p + 14);
    if (c.nMinute < 0 || p[16] != L':') return false;
    c.nSeconde = nDeuxChiffresRFC(p + 17);
    if (c.nSeconde < 0) return false;
    c.nAnnee = a1 * 100 + a2;
    c.nMilli = c.nZoneHeures = c.nZoneMinutes = 0;
    const wchar_t* q = p + 19;
    if (*q == L'.') {
        const wchar_t* f = ++q;
        while (unsigned(*q) - L'0' <= 9) ++q;
        if (q == f) return false;
        for (int i = 0; i < 3; ++i) c.nMilli = c.nMilli * 10 + (f + i < q ? int(f[i] - L'0') : 0);
    }
    if (*q == L'Z' || *q == L'z') return q[1] == L'\0';
    if (*q == L'\0') return true;
    if (*q != L'+' && *q != L'-') return false;
    const int h = nDeuxChiffresRFC(q + 1);
    if (h < 0 || q[3] != L':') return false;
    const int m = nDeuxChiffresRFC(q + 4);
    if (m < 0 || q[6] != L'\0') return false;
    c.nZoneHeures = *q == L'+' ? -h : h;
    c.nZoneMinutes = *q == L'+' ? -m : m;
    return true;
}
}  // namespace

int CDateTimeRFC3339::nVersDate_RFC3339(const wchar_t* psz, bool bVersUTC) {
    m_clDateTime.InitDate();
    m_nZoneHeures = m_nZoneMinutes = 0;
    m_bDateSeule = 0;
    if (!psz || !*psz) return DATE_OK;
    // A text that does not spell a real date-time leaves the empty value:
    // no month 13, hour 25 or offset of 99 hours reaches the language.
    auto nRefuse = [this]() {
        m_clDateTime.InitDate();
        m_nZoneHeures = m_nZoneMinutes = 0;
        m_bDateSeule = 0;
        return int(DATE_ERREUR_DATE);
    };
    // The usual form by its fixed places: a date-time is read in every
    // event of an answer.
    SChampsRFC3339 c;
    if (bFormeCourante(psz, c)) {
        if (c.nAnnee < 1 || c.nMois < 1 || c.nMois > 12 || c.nJour < 1 ||
            c.nJour > CDateTimeBase::s_nGetNbJourMois(c.nMois, c.nAnnee) || c.nHeure > 23 || c.nMinute > 59 ||
            c.nSeconde > 59 || c.nZoneHeures > 23 || c.nZoneHeures < -23 || c.nZoneMinutes > 59 || c.nZoneMinutes < -59)
            return nRefuse();
        m_nZoneHeures = c.nZoneHeures;
        m_nZoneMinutes = c.nZoneMinutes;
        return _nFinLecture(c.nAnnee, c.nMois, c.nJour, c.nHeure, c.nMinute, c.nSeconde, c.nMilli, bVersUTC);
    }
    // Read in place: each part copied into its own wide string took a block
    // of the heap.
    const wchar_t* const pFin = psz + std::wcslen(psz);
    const wchar_t* const pT = std::find(psz, pFin, L'T');
    const bool bAvecHeure = pT != pFin;
    const wchar_t* pFinDate = pT;
    // A date alone may carry the "Z" that this writer puts after it.
    if (!bAvecHeure && pFinDate > psz && (pFinDate[-1] == L'Z' || pFinDate[-1] == L'z')) --pFinDate;
    m_bDateSeule = bAvecHeure ? 0 : 1;

    int tabDate[3] = {}, nLus = 0;
    if (!bChampsNumeriques(psz, pFinDate, L'-', tabDate, 3, &nLus) || nLus != 3) return nRefuse();
    const int nAnnee = tabDate[0], nMois = tabDate[1], nJour = tabDate[2];
    if (nAnnee < 1 || nAnnee > 9999 || nMois < 1 || nMois > 12 || nJour < 1 ||
        nJour > CDateTimeBase::s_nGetNbJourMois(nMois, nAnnee))
        return nRefuse();

    int nHeure = 0, nMinute = 0, nSeconde = 0, nMilli = 0;
    if (bAvecHeure) {
        // "hh[:mm[:ss]]", then ".fff...", then "Z", "+hh[:mm]" (east) or
        // "-hh[:mm]" (west), nothing after the zone.
        const wchar_t* p = pT + 1;
        const wchar_t* const fin = pFin;
        const wchar_t* q = p;
        while (q < fin && *q != L'.' && *q != L'+' && *q != L'-' && *q != L'Z' && *q != L'z') ++q;
        int tabHeure[3] = {};
        if (!bChampsNumeriques(p, q, L':', tabHeure, 3, nullptr)) return nRefuse();
        nHeure = tabHeure[0];
        nMinute = tabHeure[1];
        nSeconde = tabHeure[2];
        if (nHeure > 23 || nMinute > 59 || nSeconde > 59) return nRefuse();
        if (q < fin && *q == L'.') {
            const wchar_t* f = ++q;
            while (q < fin && *q >= L'0' && *q <= L'9') ++q;
            if (q == f) return nRefuse();
            // Three digits: padded on the right with "0", cut after the third.
            for (int i = 0; i < 3; ++i) nMilli = nMilli * 10 + (f + i < q ? int(f[i] - L'0') : 0);
        }
        if (q < fin && (*q == L'Z' || *q == L'z')) {
            if (q + 1 != fin) return nRefuse();
        } else if (q < fin) {
            const bool bEst = *q == L'+';
            int tabZone[2] = {};
            if (!bChampsNumeriques(q + 1, fin, L':', tabZone, 2, nullptr)) return nRefuse();
            if (tabZone[0] > 23 || tabZone[1] > 59) return nRefuse();
            m_nZoneHeures = bEst ? -tabZone[0] : tabZone[0];
            m_nZoneMinutes = bEst ? -tabZone[1] : tabZone[1];
        }
    }
    return _nFinLecture(nAnnee, nMois, nJour, nHeure, nMinute, nSeconde, nMilli, bVersUTC);
}

int CDateTimeRFC3339::_nFinLecture(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nMilli,
                                   bool bVersUTC) {
    SetChamps(m_clDateTime, nAnnee, nMois, nJour, nHeure, nMinute, nSeconde, nMilli);
    if (bVersUTC) {
        m_clDateTime.bDecaleMilli(int64_t(m_nZoneHeures) * kMS_HEURE + int64_t(m_nZoneMinutes) * kMS_MINUTE);
        m_nZoneHeures = m_nZoneMinutes = 0;
    }
    return DATE_OK;
}

int CDateTimeRFC3339::nVersChaine_RFC3339(CXYString<wchar_t>& s) const {
    const CDateTimeBase& dt = m_clDateTime;
    wchar_t sz[96];
    if (m_bDateSeule) {
        std::swprintf(sz, 96, L"%04d-%02d-%02dZ", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour());
    } else {
        const uint32_t ms = dt.m_dwHeure;
        int n = std::swprintf(sz, 96, L"%04d-%02d-%02dT%02d:%02d:%02d.%03d", dt.nGetAnnee(), dt.nGetMois(),
                              dt.nGetJour(), int(ms / kMS_HEURE), int(ms % kMS_HEURE / kMS_MINUTE),
                              int(ms % kMS_MINUTE / 1000), int(ms % 1000));
        // The offset as it is, up to the 23 hours and 59 minutes the reader
        // takes (RFC 3339 allows them; +13:00 and +14:00 are real zones).
        // Fields no reader gives are dropped.
        int h = m_nZoneHeures, m = m_nZoneMinutes;
        const bool bMOk = m >= -59 && m <= 59;
        bool bZ = false;
        if (h < -23 || h > 23) {
            if (bMOk) h = 0;
            else bZ = true;
        }
        if (!bMOk) m = 0;
        if (bZ || (h == 0 && m == 0))
            std::swprintf(sz + n, size_t(96 - n), L"Z");
        else
            std::swprintf(sz + n, size_t(96 - n), L"%lc%02d:%02d", (h < 0 || m < 0) ? L'+' : L'-', h < 0 ? -h : h,
                          m < 0 ? -m : m);
    }
    CXYString<wchar_t> clNouveau;
    const int nCode = clNouveau.nAffecteConversion(sz, -1);
    if (nCode == 0) s = static_cast<CXYString<wchar_t>&&>(clNouveau);
    return nCode;
}

int CDateTimeRFC3339::nVersChaine_RFC3339(CTString& s) const {
    CXYString<wchar_t> clTexte;
    const int nCode = nVersChaine_RFC3339(clTexte);
    if (nCode == 0) s.Set(clTexte);
    return nCode;
}

int CDateTimeRFC3339::nVersDate_UTC(CDateTime* pdt) const {
    *static_cast<CDateTimeBase*>(pdt) = m_clDateTime;
    pdt->bDecaleMilli(int64_t(m_nZoneHeures) * kMS_HEURE);
    pdt->bDecaleMilli(int64_t(m_nZoneMinutes) * kMS_MINUTE);
    return DATE_OK;
}

void CDateTimeRFC3339::InitDecalageLocal() {
    CDateTimeBase clUTC = m_clDateTime;
    if (!clUTC.bLocal2UTC()) return;
    CDureeBase d;
    if (CDateTimeBase::nCalculeDuree(clUTC, m_clDateTime, &d) > 99) return;
    m_nZoneHeures = int32_t(d.m_llDuree % CDateTimeBase::MS_PAR_JOUR / kMS_HEURE);
    m_nZoneMinutes = int32_t(d.m_llDuree % kMS_HEURE / kMS_MINUTE);
}
