// The calendar's date text and its moves. Day arithmetic goes through the
// base library's date-time (CDateTimeBase); the text is only rewritten once
// a move succeeded, so a failed move leaves the date as it was.
#include "gui/controles/DateCalendrier.h"

#include <cwchar>

#include "base/dates/DateTimeBase.h"

namespace kvdatecalendrier {

constexpr wchar_t DATE_HORLOGE_INVALIDE[] = L"19900101";

// Copies at most 8 characters of psz and terminates (null: empty).
void CopieDate(wchar_t* pszDest, const wchar_t* psz) {
    int i = 0;
    if (psz)
        for (; i < CDateCalendrier::TAILLE_DATE && psz[i] != 0; ++i) pszDest[i] = psz[i];
    pszDest[i] = 0;
}

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The decimal number of n characters from i; -1 when one is not a digit or
// the text ends before.
int nLitNombre(const wchar_t* psz, int i, int n) {
    int nValeur = 0;
    for (int k = 0; k < n; ++k) {
        const wchar_t c = psz[i + k];
        if (!bChiffre(c)) return -1;
        nValeur = nValeur * 10 + (c - L'0');
    }
    return nValeur;
}

bool bBissextileGregorien(int nAnnee) { return nAnnee % 4 == 0 && (nAnnee % 100 != 0 || nAnnee % 400 == 0); }

int nJoursMoisGregorien(int nMois, int nAnnee) {
    static constexpr int s_nJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMois < 1 || nMois > 12) return 0;
    return nMois == 2 && bBissextileGregorien(nAnnee) ? 29 : s_nJours[nMois - 1];
}

}  // namespace kvdatecalendrier

CDateCalendrier::CDateCalendrier() { InitDateCourante(); }

CDateCalendrier::CDateCalendrier(const wchar_t* psz) { InitDate(psz); }

void CDateCalendrier::InitDate(const wchar_t* psz) { kvdatecalendrier::CopieDate(m_szDate, psz); }

void CDateCalendrier::InitDate(const CDateTime& dt) {
    wchar_t sz[TAILLE_BUFFER];
    dt.nVersDate(sz, TAILLE_DATE);
    sz[TAILLE_DATE] = 0;
    kvdatecalendrier::CopieDate(m_szDate, sz);
}

void CDateCalendrier::SetDateFromPCXSTR(const wchar_t* psz) {
    if (psz == nullptr || psz[0] == 0)
        m_szDate[0] = 0;
    else
        InitDate(psz);
}

void CDateCalendrier::InitDateCourante() {
    CDateTimeBase::InitDateCourante(m_szDate, TAILLE_DATE);
    if (!s_bDateValide(m_szDate)) kvdatecalendrier::CopieDate(m_szDate, kvdatecalendrier::DATE_HORLOGE_INVALIDE);
}

void CDateCalendrier::VersChaine(wchar_t* pszOut) const {
    if (pszOut) kvdatecalendrier::CopieDate(pszOut, m_szDate);
}

int CDateCalendrier::nGetAnnee() const {
    const int n = kvdatecalendrier::nLitNombre(m_szDate, 0, 4);
    return n < 0 ? 0 : n;
}

int CDateCalendrier::nGetMois() const {
    if (std::wcslen(m_szDate) < 6) return 0;
    const int n = kvdatecalendrier::nLitNombre(m_szDate, 4, 2);
    return n < 0 ? 0 : n;
}

int CDateCalendrier::nGetJour() const {
    if (std::wcslen(m_szDate) < 8) return 0;
    const int n = kvdatecalendrier::nLitNombre(m_szDate, 6, 2);
    return n < 0 ? 0 : n;
}

void CDateCalendrier::ModifieJour(int nJour) {
    // Only a text that has its day digits is rewritten: the empty date (and
    // any shorter text) keeps its terminator where it is.
    if (std::wcslen(m_szDate) < TAILLE_DATE) return;
    int n = nJour % 100;
    if (n < 0) n = -n;
    m_szDate[6] = static_cast<wchar_t>(L'0' + n / 10);
    m_szDate[7] = static_cast<wchar_t>(L'0' + n % 10);
}

bool CDateCalendrier::_bVersDateTime(CDateTimeBase& dt) const {
    if (!bEstValide()) return false;
    dt.InitDate();
    dt.__SetPartieDate(m_szDate);
    return true;
}

void CDateCalendrier::_DepuisDateTime(CDateTimeBase& dt, int nSens) {
    // Before 1583 the base calendar has a leap day in every fourth year,
    // which the calendar's Gregorian dates do not have (1500-02-29): a day
    // move steps over it, a month or year move takes 28 February.
    if (dt.nGetMois() == 2 && dt.nGetJour() == 29 &&
        kvdatecalendrier::nJoursMoisGregorien(2, dt.nGetAnnee()) == 28) {
        if (nSens == 0 || !dt.bDecaleJour(nSens > 0 ? 1 : -1)) dt.bModifieJour(28);
    }
    wchar_t sz[TAILLE_BUFFER];
    dt.nVersDate(sz, TAILLE_DATE);
    sz[TAILLE_DATE] = 0;
    if (s_bDateValide(sz)) kvdatecalendrier::CopieDate(m_szDate, sz);
}

void CDateCalendrier::DecaleJour(int n) {
    CDateTimeBase dt;
    if (_bVersDateTime(dt) && dt.bDecaleJour(n)) _DepuisDateTime(dt, n);
}

void CDateCalendrier::DecaleMois(int n) {
    CDateTimeBase dt;
    if (_bVersDateTime(dt) && dt.bDecaleMois(n)) _DepuisDateTime(dt, 0);
}

void CDateCalendrier::DecaleAnnee(int n) {
    CDateTimeBase dt;
    if (_bVersDateTime(dt) && dt.bDecaleAnnee(n)) _DepuisDateTime(dt, 0);
}

int CDateCalendrier::nGetNbJourMois() const {
    if (!bEstValide()) return 31;
    return kvdatecalendrier::nJoursMoisGregorien(nGetMois(), nGetAnnee());
}

int CDateCalendrier::nVersEntier() const {
    if (!bEstValide()) return 0;
    return CDateTimeBase::s_nDateVersEntier(nGetJour(), nGetMois(), nGetAnnee());
}

int CDateCalendrier::nGetJourDeLaSemaine() const {
    CDateTimeBase dt;
    if (!_bVersDateTime(dt)) return 0;
    return dt.nGetJourDeLaSemaine();
}

bool CDateCalendrier::bCorrigeMinMax(const CDateCalendrier& clMin, const CDateCalendrier& clMax) {
    bool bChange = false;
    if (clMin.bEstValide() && *this < clMin) {
        *this = clMin;
        bChange = true;
    }
    if (clMax.bEstValide() && *this > clMax) {
        *this = clMax;
        bChange = true;
    }
    return bChange;
}

bool CDateCalendrier::s_bDateValide(const wchar_t* psz) {
    if (psz == nullptr || psz[0] == 0) return false;
    for (int i = 0; i < TAILLE_DATE; ++i)
        if (!kvdatecalendrier::bChiffre(psz[i])) return false;  // also stops at a short text's terminator
    if (psz[TAILLE_DATE] != 0) return false;
    const int nAnnee = kvdatecalendrier::nLitNombre(psz, 0, 4);
    const int nMois = kvdatecalendrier::nLitNombre(psz, 4, 2);
    const int nJour = kvdatecalendrier::nLitNombre(psz, 6, 2);
    if (nAnnee < 1 || nMois < 1 || nMois > 12) return false;
    return nJour >= 1 && nJour <= kvdatecalendrier::nJoursMoisGregorien(nMois, nAnnee);
}

int CDateCalendrier::nCompareCDateCalendrier(const void* pA, const void* pB) {
    const auto* a = static_cast<const CDateCalendrier*>(pA);
    const auto* b = static_cast<const CDateCalendrier*>(pB);
    const int n = std::wcsncmp(a->m_szDate, b->m_szDate, TAILLE_BUFFER);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

bool CDateCalendrier::operator==(const CDateCalendrier& o) const {
    return std::wcsncmp(m_szDate, o.m_szDate, TAILLE_BUFFER) == 0;
}

bool CDateCalendrier::operator<(const CDateCalendrier& o) const {
    return std::wcsncmp(m_szDate, o.m_szDate, TAILLE_BUFFER) < 0;
}
