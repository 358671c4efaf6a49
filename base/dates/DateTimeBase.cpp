// Calendar rules and day numbers of CDateTimeBase, and the operations on its
// date word and time.
#include "base/dates/DateTimeBase.h"

#include <cstring>

const wchar_t* CDateTimeBase::ms_pszDateInitiale = L"";
const wchar_t* CDateTimeBase::ms_pszHeureInitiale = L"0000";

const uint8_t CDateTimeBase::ms_pbyNbJoursMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const uint8_t CDateTimeBase::ms_pbyNbJoursMoisBissextile[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// Days of a common year before the first of each month.
constexpr int kJoursAvantMois[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Day number of 1 January 1583, the first year of the Gregorian count.
constexpr int kJour1583 = 365 * 1582 + 1582 / 4 - 1582 / 100 + 1582 / 400 + 1 - CDateTimeBase::DECALAGE_ORDINAL;

// Day number of 1 January of year nAnnee (any int year, no overflow for
// the 16-bit years a date can hold).
int nJourPremierJanvier(int nAnnee) {
    if (nAnnee >= 1583) {
        const int a = nAnnee - 1;
        return 365 * a + a / 4 - a / 100 + a / 400 + 1 - CDateTimeBase::DECALAGE_ORDINAL;
    }
    // Julian year lengths counted back from 1583: between 1 January of year
    // a and of 1583 lie (1583 - a) years and one leap day for each year
    // divisible by 4 among a .. 1582 (floor divisions, so years 0 and below
    // keep the pattern).
    const auto plancher4 = [](int x) { return x >= 0 ? x / 4 : -((-x + 3) / 4); };
    const int nBissextiles = plancher4(1582) - plancher4(nAnnee - 1);
    return kJour1583 - 365 * (1583 - nAnnee) - nBissextiles;
}

}  // namespace

bool CDateTimeBase::s_bBissextile(int nAnnee) {
    return nAnnee % 4 == 0 && (nAnnee <= 1582 || nAnnee % 100 != 0 || nAnnee % 400 == 0);
}

int CDateTimeBase::s_nGetNbJourMois(int nMois, int nAnnee) {
    if (nMois < 1 || nMois > 12) return 0;
    return s_bBissextile(nAnnee) ? ms_pbyNbJoursMoisBissextile[nMois - 1] : ms_pbyNbJoursMois[nMois - 1];
}

int CDateTimeBase::s_nDateVersEntierSansControle(int nJour, int nMois, int nAnnee) {
    int n = nJourPremierJanvier(nAnnee) - 1 + nJour;
    if (nMois >= 1 && nMois <= 12) {
        n += kJoursAvantMois[nMois - 1];
        if (nMois > 2 && s_bBissextile(nAnnee)) ++n;
    }
    return n;
}

int CDateTimeBase::s_nDateVersEntier(int nJour, int nMois, int nAnnee) {
    if (nAnnee < 1 || nAnnee > 9999 || nJour < 1 || nJour > s_nGetNbJourMois(nMois, nAnnee)) return 0;
    return s_nDateVersEntierSansControle(nJour, nMois, nAnnee);
}

bool CDateTimeBase::s_bEntierVersDate(int nEntier, int* pnJour, int* pnMois, int* pnAnnee) {
    static const int s_nMin = nJourPremierJanvier(1);
    if (nEntier < s_nMin || nEntier > JOUR_MAX) return false;
    // An estimate within a year or two, then corrected both ways.
    int nAnnee = static_cast<int>((static_cast<int64_t>(nEntier) + DECALAGE_ORDINAL) * 400 / 146097) + 1;
    if (nAnnee < 1) nAnnee = 1;
    if (nAnnee > 9999) nAnnee = 9999;
    while (nJourPremierJanvier(nAnnee) > nEntier) --nAnnee;
    while (nAnnee < 9999 && nJourPremierJanvier(nAnnee + 1) <= nEntier) ++nAnnee;
    int nReste = nEntier - nJourPremierJanvier(nAnnee);
    int nMois = 1;
    for (; nMois < 12; ++nMois) {
        const int nLongueur = s_nGetNbJourMois(nMois, nAnnee);
        if (nReste < nLongueur) break;
        nReste -= nLongueur;
    }
    if (pnJour) *pnJour = nReste + 1;
    if (pnMois) *pnMois = nMois;
    if (pnAnnee) *pnAnnee = nAnnee;
    return true;
}
