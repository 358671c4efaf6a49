// Public holiday rules and the application's holiday table.
#include "gui/controles/JourFerie.h"

#include <cstdio>
#include <cwchar>

#include "base/dates/DateTimeBase.h"
#include "base/strings/Tstring.h"

namespace kvjourferie {

// Copies at most 8 characters of psz and terminates (null: empty).
void CopieRegle(wchar_t* pszDest, const wchar_t* psz) {
    int i = 0;
    if (psz)
        for (; i < CJourFerie::TAILLE_REGLE && psz[i] != 0; ++i) pszDest[i] = psz[i];
    pszDest[i] = 0;
}

// Whether the text is longer than a rule or a date (8 characters).
bool bTropLong(const wchar_t* psz) {
    if (psz == nullptr) return false;
    for (int i = 0; i <= CJourFerie::TAILLE_REGLE; ++i)
        if (psz[i] == 0) return false;
    return true;
}

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The decimal number at the start of psz, up to the first non-digit (0 when
// there is no digit); at most 6 digits are read, more cannot be a month, an
// occurrence or a weekday anyway.
int nLitEntier(const wchar_t* psz) {
    int n = 0;
    for (int i = 0; i < 6 && bChiffre(psz[i]); ++i) n = n * 10 + (psz[i] - L'0');
    return n;
}

// Easter Sunday's month and day of the year; false outside 1583..9999.
// Anonymous Gregorian algorithm on the year moved by 5,700,000 years, one
// whole cycle of the Gregorian Easter dates: the result is the same and
// every intermediate value stays positive.
bool bPaques(int nAnnee, int* pnMois, int* pnJour) {
    if (nAnnee < 1583 || nAnnee > 9999) return false;
    const long long Y = nAnnee + 5700000LL;
    const long long a = Y % 19, b = Y / 100, c = Y % 100;
    const long long d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const long long h = (19 * a + b - d - g + 15) % 30;
    const long long i = c / 4, k = c % 4;
    const long long l = (32 + 2 * e + 2 * i - h - k) % 7;
    const long long m = (a + 11 * h + 22 * l) / 451;
    const long long n = h + l - 7 * m + 114;
    *pnMois = static_cast<int>(n / 31);
    *pnJour = static_cast<int>(n % 31 + 1);
    return true;
}

}  // namespace kvjourferie

void GetPaques(int nAnnee, wchar_t* pszOut) {
    if (pszOut == nullptr) return;
    pszOut[0] = 0;
    int nMois = 0, nJour = 0;
    if (!kvjourferie::bPaques(nAnnee, &nMois, &nJour)) return;
    std::swprintf(pszOut, CDateCalendrier::TAILLE_BUFFER, L"%04d%02d%02d", nAnnee, nMois, nJour);
}

// ---- CJourFerie ----

CJourFerie::CJourFerie(const wchar_t* psz) {
    // A longer text is no rule: cut to 8 characters it would become another
    // rule (a 9-character text a full date), so it is kept as the empty rule,
    // which matches nothing.
    if (kvjourferie::bTropLong(psz))
        m_szRegle[0] = 0;
    else
        kvjourferie::CopieRegle(m_szRegle, psz);
}

bool CJourFerie::bEstEgal(const wchar_t* psz) const {
    if (psz == nullptr) return m_szRegle[0] == 0;
    return std::wcscmp(m_szRegle, psz) == 0;
}

// ---- STDateFerie ----

STDateFerie::STDateFerie(const wchar_t* psz)
    : pszDate(psz), bValide(CDateCalendrier::s_bDateValide(psz)), nAnnee(0), nMois(0), nJour(0), nEntier(0),
      nJourSemaine(0) {
    if (!bValide) return;
    nAnnee = (psz[0] - L'0') * 1000 + (psz[1] - L'0') * 100 + (psz[2] - L'0') * 10 + (psz[3] - L'0');
    nMois = (psz[4] - L'0') * 10 + (psz[5] - L'0');
    nJour = (psz[6] - L'0') * 10 + (psz[7] - L'0');
    nEntier = CDateTimeBase::s_nDateVersEntierSansControle(nJour, nMois, nAnnee);
    const long long n = static_cast<long long>(nEntier) + CDateTimeBase::DECALAGE_ORDINAL;
    nJourSemaine = static_cast<int>((n % 7 + 7) % 7);
}

int STDateFerie::nGetPaques() const {
    if (m_nPaques < 0) {
        // A grid asks about the days of one or two years in a row: the last
        // year's answer is kept (per thread, the calendars run on the GUI
        // thread).
        thread_local int s_nAnnee = -1, s_nPaques = 0;
        if (nAnnee != s_nAnnee) {
            int nM = 0, nJ = 0;
            s_nPaques = kvjourferie::bPaques(nAnnee, &nM, &nJ)
                            ? CDateTimeBase::s_nDateVersEntierSansControle(nJ, nM, nAnnee)
                            : 0;
            s_nAnnee = nAnnee;
        }
        m_nPaques = s_nPaques;
    }
    return m_nPaques;
}

// ---- CJourFerie rules ----

bool CJourFerie::_bEstPasques(const STDateFerie& stDate) { return _bEstPasquesPlusDelta(stDate, 0); }

bool CJourFerie::_bEstPasquesPlusDelta(const STDateFerie& stDate, int nDelta) {
    if (!stDate.bValide) return false;
    const int nPaques = stDate.nGetPaques();
    return nPaques != 0 && stDate.nEntier - nDelta == nPaques;
}

bool CJourFerie::_bMatchXemeJourDelaYemeSemaine(const STDateFerie& stDate) const {
    const int nMois = kvjourferie::nLitEntier(m_szRegle);
    const int nOccurrence = kvjourferie::nLitEntier(m_szRegle + 3);
    const int nJourSemaine = kvjourferie::nLitEntier(m_szRegle + 5);
    if (!stDate.bValide || stDate.nMois != nMois || stDate.nJourSemaine != nJourSemaine) return false;
    // The 7-day steps back from the date until it leaves the month.
    return (stDate.nJour - 1) / 7 + 1 == nOccurrence;
}

bool CJourFerie::bMatch(const wchar_t* pszDate) const { return bMatch(STDateFerie(pszDate)); }

bool CJourFerie::bMatch(const STDateFerie& stDate) const {
    const wchar_t* pszDate = stDate.pszDate;
    if (pszDate == nullptr || m_szRegle[0] == 0) return false;
    // Equality with the date text and the rule's length in one pass (the
    // rule is at most 8 characters and terminated).
    int nTaille = 0;
    bool bEgal = true;
    for (; m_szRegle[nTaille] != 0; ++nTaille)
        if (bEgal && pszDate[nTaille] != m_szRegle[nTaille]) bEgal = false;
    if (bEgal && pszDate[nTaille] == 0) return true;
    if (nTaille == 8) return false;
    // The other rules only place valid dates: anything else (a month 13, a
    // 30 February, a longer text) is no holiday.
    if (!stDate.bValide || stDate.nAnnee == 0) return false;
    if (nTaille == 2 && m_szRegle[0] == L'@') {
        switch (m_szRegle[1]) {
        case L'1': return _bEstPasques(stDate);
        case L'2': return _bEstPasquesPlusDelta(stDate, 39);
        case L'3': return _bEstPasquesPlusDelta(stDate, 50);
        case L'4': return _bEstPasquesPlusDelta(stDate, -2);
        case L'5': return _bEstPasquesPlusDelta(stDate, 1);
        default: return false;
        }
    }
    if (nTaille == 4)
        return pszDate[4] == m_szRegle[0] && pszDate[5] == m_szRegle[1] && pszDate[6] == m_szRegle[2] &&
               pszDate[7] == m_szRegle[3];
    if (nTaille == 6) return _bMatchXemeJourDelaYemeSemaine(stDate);
    return false;
}

// ---- CTableauJourFeries ----

void CTableauJourFeries::AjouteJourFerie(const wchar_t* psz) {
    m_dwDefini = 1;
    if (kvjourferie::bTropLong(psz)) return;
    const CJourFerie clJour(psz);
    for (int i = 0; i < nGetNbElement(); ++i)
        if (pGet(i)->bEstEgal(clJour.m_szRegle)) return;
    xAjoute(clJour);
}

void CTableauJourFeries::SupprimeTout() {
    m_dwDefini = 1;
    SupprimeToutEtLibere();
}

bool CTableauJourFeries::bEstJourFerie(const wchar_t* pszDate) const {
    if (pszDate == nullptr || kvjourferie::bTropLong(pszDate)) return false;
    wchar_t szDate[CDateCalendrier::TAILLE_BUFFER];
    kvjourferie::CopieRegle(szDate, pszDate);
    const STDateFerie stDate(szDate);
    const CJourFerie* pRegles = pGetData();
    for (int i = 0, n = nGetNbElement(); i < n; ++i)
        if (pRegles[i].bMatch(stDate)) return true;
    return false;
}

void CTableauJourFeries::GetListeJourFerie(CTString& sOut) const {
    sOut.Vide();
    for (int i = 0; i < nGetNbElement(); ++i) {
        if (i > 0) sOut.Add(L"\r\n");
        sOut.Add(pGet(i)->m_szRegle);
    }
}

// The application object's table (gui/application holds it by pointer).
CTableauJourFeries* OBJ_pclCreeTableauJourFeries() { return new CTableauJourFeries(); }

void OBJ_DetruitTableauJourFeries(CTableauJourFeries* pcl) { delete pcl; }
