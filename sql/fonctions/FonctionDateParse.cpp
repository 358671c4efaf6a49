// The date-text parser of TO_DATE: a table of format elements, one small
// reader per element, and the walk of the format over the text.
#include <cwchar>
#include <cwctype>

#include "base/dates/DateTimeBase.h"
#include "base/platform/WinApi.h"
#include "sql/fonctions/FonctionDate.h"

namespace {

// The parse state: the system time record's fields and the afternoon flag.
struct _stTO_DATE_INFO {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
    int32_t bPM;
};

using PFParse = bool (*)(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int nParametre);

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The value of exactly n digits at psz; false when one is missing.
bool bLitChiffres(const wchar_t* psz, int n, int* pn) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (!bChiffre(psz[i])) return false;
        v = v * 10 + (psz[i] - L'0');
    }
    *pn = v;
    return true;
}

// The rest of the text equals psz, case ignored.
bool bResteEgal(const wchar_t* pszTexte, const wchar_t* psz) {
    for (; *psz; ++psz, ++pszTexte)
        if (std::towupper(static_cast<wint_t>(*pszTexte)) != static_cast<wint_t>(*psz)) return false;
    return *pszTexte == 0;
}

bool ParseYear(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int n) {
    int v = 0;
    if (!bLitChiffres(*ppsz, n, &v)) return false;
    if (n == 4) {
        pst->wYear = static_cast<uint16_t>(v);
    } else {
        // The current year's leading digits completed by the n digits read.
        wchar_t szAnnee[8];
        CDateTimeBase::InitDateCourante(szAnnee, 4);
        for (int i = 0; i < n; ++i) szAnnee[4 - n + i] = (*ppsz)[i];
        pst->wYear = static_cast<uint16_t>(std::wcstol(szAnnee, nullptr, 10));
    }
    *ppsz += n;
    return true;
}

bool ParseMonthDigit(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    int v = 0;
    if (!bLitChiffres(*ppsz, 2, &v) || v < 1 || v > 12) return false;
    pst->wMonth = static_cast<uint16_t>(v);
    *ppsz += 2;
    return true;
}

// French without accents, English, English abbreviation.
const wchar_t* const stTabInfoMonth[12][3] = {
    {L"JANVIER", L"JANUARY", L"JAN"},     {L"FEVRIER", L"FEBRUARY", L"FEB"},  {L"MARS", L"MARCH", L"MAR"},
    {L"AVRIL", L"APRIL", L"APR"},         {L"MAI", L"MAY", L"MAY"},           {L"JUIN", L"JUNE", L"JUN"},
    {L"JUILLET", L"JULY", L"JUL"},        {L"AOUT", L"AUGUST", L"AUG"},       {L"SEPTEMBRE", L"SEPTEMBER", L"SEP"},
    {L"OCTOBRE", L"OCTOBER", L"OCT"},     {L"NOVEMBRE", L"NOVEMBER", L"NOV"}, {L"DECEMBRE", L"DECEMBER", L"DEC"},
};

// A month name must be the whole rest of the text. Row r of the table is
// month r + 1.
bool ParseMonthWord(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    for (int r = 0; r < 12; ++r)
        for (const wchar_t* pszNom : stTabInfoMonth[r])
            if (bResteEgal(*ppsz, pszNom)) {
                pst->wMonth = static_cast<uint16_t>(r + 1);
                *ppsz += std::wcslen(pszNom);
                return true;
            }
    return false;
}

bool ParseDay(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    int v = 0;
    if (!bLitChiffres(*ppsz, 2, &v) || v < 1 || v > 31) return false;
    pst->wDay = static_cast<uint16_t>(v);
    *ppsz += 2;
    return true;
}

// One or two digits: 1-12 for HH12 (parameter 0), 0-23 otherwise.
bool ParseHour(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int n24) {
    const wchar_t* p = *ppsz;
    if (!bChiffre(p[0])) return false;
    int v = p[0] - L'0', nLus = 1;
    if (bChiffre(p[1])) {
        v = v * 10 + (p[1] - L'0');
        nLus = 2;
    }
    if (n24 ? v > 23 : (v < 1 || v > 12)) return false;
    pst->wHour = static_cast<uint16_t>(v);
    *ppsz += nLus;
    return true;
}

bool ParseMinute(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    int v = 0;
    if (!bLitChiffres(*ppsz, 2, &v) || v > 59) return false;
    pst->wMinute = static_cast<uint16_t>(v);
    *ppsz += 2;
    return true;
}

bool ParseSecond(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    int v = 0;
    if (!bLitChiffres(*ppsz, 2, &v) || v > 59) return false;
    pst->wSecond = static_cast<uint16_t>(v);
    *ppsz += 2;
    return true;
}

// Up to three characters, read as tenths, hundredths or thousandths by
// their count; their leading digits make the number.
bool ParseMilli(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    const wchar_t* p = *ppsz;
    int nPris = 0;
    while (nPris < 3 && p[nPris]) ++nPris;
    int v = 0;
    for (int i = 0; i < nPris && bChiffre(p[i]); ++i) v = v * 10 + (p[i] - L'0');
    if (nPris == 1) v *= 100;
    else if (nPris == 2) v *= 10;
    pst->wMilliseconds = static_cast<uint16_t>(v);
    *ppsz += nPris;
    return true;
}

// "AM" or "PM" must be the whole rest of the text.
bool ParseAM(const wchar_t** ppsz, _stTO_DATE_INFO* pst, int) {
    if (bResteEgal(*ppsz, L"AM")) pst->bPM = 0;
    else if (bResteEgal(*ppsz, L"PM")) pst->bPM = 1;
    else return false;
    *ppsz += 2;
    return true;
}

struct STFormat {
    const wchar_t* pszElement;
    int nLongueur;
    PFParse pfParse;
    int nParametre;
    bool bDate;
    bool bHeure;
};

const STFormat stTabTO_DATE_FORMAT[] = {
    {L"YYYY", 4, ParseYear, 4, true, false},      {L"YYY", 3, ParseYear, 3, true, false},
    {L"YY", 2, ParseYear, 2, true, false},        {L"Y", 1, ParseYear, 1, true, false},
    {L"MM", 2, ParseMonthDigit, 0, true, false},  {L"MONTH", 5, ParseMonthWord, 0, true, false},
    {L"MON", 3, ParseMonthWord, 0, true, false},  {L"DD", 2, ParseDay, 0, true, false},
    {L"HH12", 4, ParseHour, 0, false, true},      {L"HH24", 4, ParseHour, 1, false, true},
    {L"HH", 2, ParseHour, 1, false, true},        {L"AM", 2, ParseAM, 0, false, false},
    {L"MI", 2, ParseMinute, 0, false, true},      {L"SS", 2, ParseSecond, 0, false, true},
    {L"MS", 2, ParseMilli, 0, false, true},
};

// The element at the format position, case ignored; null for a separator.
const STFormat* pstElement(const wchar_t* pszFormat) {
    for (const STFormat& st : stTabTO_DATE_FORMAT) {
        int i = 0;
        while (i < st.nLongueur && pszFormat[i] &&
               std::towupper(static_cast<wint_t>(pszFormat[i])) == static_cast<wint_t>(st.pszElement[i]))
            ++i;
        if (i == st.nLongueur) return &st;
    }
    return nullptr;
}

}  // namespace

bool CFonctionDate::bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt, bool* pbDate,
                               bool* pbHeure) {
    if (!pszFormat) pszFormat = L"";
    if (!pszTexte) pszTexte = L"";
    SYSTEMTIME stMaintenant{};
    GetLocalTime(&stMaintenant);
    _stTO_DATE_INFO st{stMaintenant.wYear, stMaintenant.wMonth, 0, 1, 0, 0, 0, 0, 0};
    const wchar_t* p = pszTexte;
    for (const wchar_t* f = pszFormat; *f;) {
        if (const STFormat* pstF = pstElement(f)) {
            if (!pstF->pfParse(&p, &st, pstF->nParametre)) return false;
            if (pstF->bDate && pbDate) *pbDate = true;
            if (pstF->bHeure && pbHeure) *pbHeure = true;
            f += pstF->nLongueur;
            continue;
        }
        // A separator skips one character of the text, whatever it is.
        if (*p) {
            ++p;
            if (!*p && f[1]) return false;
        } else if (f[1]) {
            return false;
        }
        ++f;
    }
    if (st.bPM && st.wHour < 12) st.wHour = static_cast<uint16_t>(st.wHour + 12);
    SYSTEMTIME stResultat{};
    stResultat.wYear = st.wYear;
    stResultat.wMonth = st.wMonth;
    stResultat.wDay = st.wDay;
    stResultat.wHour = st.wHour;
    stResultat.wMinute = st.wMinute;
    stResultat.wSecond = st.wSecond;
    stResultat.wMilliseconds = st.wMilliseconds;
    CDateTime clNouveau;
    clNouveau.InitDate();
    clNouveau.InitDate(&stResultat);
    dt = clNouveau;
    return true;
}
