// Calendar rules and day numbers of CDateTimeBase, and the operations on its
// date word and time.
#include "base/dates/DateTimeBase.h"

#include <cstdio>
#include <cstring>

#include "base/dates/XTime.h"
#include "base/dates/detail/OutilsDates.h"
#include "base/platform/PolitiqueModule.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/text/STR.h"

const wchar_t* CDateTimeBase::ms_pszDateInitiale = L"";
const wchar_t* CDateTimeBase::ms_pszHeureInitiale = L"0000";

// Indexed by month - 1. This table and the leap one differ only in February, and s_nGetNbJourMois
// checks the month before using either.
const uint8_t CDateTimeBase::ms_pbyNbJoursMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const uint8_t CDateTimeBase::ms_pbyNbJoursMoisBissextile[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

using dates_detail::bChiffre;
using dates_detail::nLongueur;

namespace {

// Days of a common year before the first of each month.
constexpr int kJoursAvantMois[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Day number of 1 January 1583, the first year of the Gregorian count.
constexpr int kJour1583 = 365 * 1582 + 1582 / 4 - 1582 / 100 + 1582 / 400 + 1 - CDateTimeBase::DECALAGE_ORDINAL;

// Day number of 1 January of year nAnnee (any int year, no overflow for
// the 16-bit years a date can hold).
constexpr int nJourPremierJanvier(int nAnnee) {
    // The years before nAnnee are counted in full, hence the - 1, and DECALAGE_ORDINAL moves the
    // count from one that gives 1 to 1 January of year 1 to one that gives 1 to 1 January 1800.
    if (nAnnee >= 1583) {
        const int a = nAnnee - 1;
        return 365 * a + a / 4 - a / 100 + a / 400 + 1 - CDateTimeBase::DECALAGE_ORDINAL;
    }
    // Julian year lengths counted back from 1583: between 1 January of year
    // a and of 1583 lie (1583 - a) years and one leap day for each year
    // divisible by 4 among a .. 1582 (floor divisions, so years 0 and below
    // keep the pattern).
    const int x = nAnnee - 1;
    // For 1580, x is 1579 and 395 - 394 leaves one leap day, that of 1580 itself. 1 January 1580
    // therefore lies 3 * 365 + 1 = 1,096 days before 1 January 1583.
    const int nBissextiles = 1582 / 4 - (x >= 0 ? x / 4 : -((-x + 3) / 4));
    return kJour1583 - 365 * (1583 - nAnnee) - nBissextiles;
}

}  // namespace

bool CDateTimeBase::s_bBissextile(int nAnnee) {
    // The century rule starts after 1582: 1500 is a leap year here, 1700 is not and 2000 is.
    return nAnnee % 4 == 0 && (nAnnee <= 1582 || nAnnee % 100 != 0 || nAnnee % 400 == 0);
}

int CDateTimeBase::s_nGetNbJourMois(int nMois, int nAnnee) {
    // A length of 0 makes every day of 1 or more fail a comparison with it, so callers need no
    // separate path for a bad month.
    if (nMois < 1 || nMois > 12) return 0;
    return s_bBissextile(nAnnee) ? ms_pbyNbJoursMoisBissextile[nMois - 1] : ms_pbyNbJoursMois[nMois - 1];
}

// The day is simply added, so a day outside its month runs into the neighbouring ones. Callers
// that need a real date must check it first. The days 5 to 14 October 1582 are numbered like any
// others, which keeps the count free of gaps.
int CDateTimeBase::s_nDateVersEntierSansControle(int nJour, int nMois, int nAnnee) {
    if (nAnnee >= 1583 && nMois >= 1 && nMois <= 12) {
        // Gregorian count in years starting on 1 March, so that the leap day
        // ends the year: one division by 100 and one by 400, no month table.
        const unsigned a = static_cast<unsigned>(nAnnee - (nMois <= 2));
        // March is 0 and February 11, so January and February belong to the year before, as the
        // subtraction in a arranges.
        const unsigned nMoisMars = static_cast<unsigned>(nMois > 2 ? nMois - 3 : nMois + 9);
        const unsigned nSiecle = a / 100;
        // (153 * m + 2) / 5 gives the days before month m of a March year: 0, 31, 61 and so on.
        const int nDebutAn = static_cast<int>(365 * a + a / 4 - nSiecle + nSiecle / 4 + (153 * nMoisMars + 2) / 5);
        // 1 March of year 0 is ordinal -305 when 1 January of year 1 is 1. For 1 March 2024,
        // nDebutAn is 739,251 and the ordinal is 738,946 before DECALAGE_ORDINAL is taken off.
        return nDebutAn + nJour - 1 - 305 - DECALAGE_ORDINAL;
    }
    // Reached for years up to 1582 and for a month outside 1-12; such a month adds nothing, so the
    // day is counted from 1 January.
    int n = nJourPremierJanvier(nAnnee) - 1 + nJour;
    if (nMois >= 1 && nMois <= 12) {
        n += kJoursAvantMois[nMois - 1];
        if (nMois > 2 && s_bBissextile(nAnnee)) ++n;
    }
    return n;
}

int CDateTimeBase::s_nDateVersEntier(int nJour, int nMois, int nAnnee) {
    if (nAnnee < 1 || nAnnee > 9999 || nMois < 1 || nMois > 12 || nJour < 1) return 0;
    // Every month has 28 days, so the month length is looked up for the last days alone.
    if (nJour > 28 && nJour > s_nGetNbJourMois(nMois, nAnnee)) return 0;
    return s_nDateVersEntierSansControle(nJour, nMois, nAnnee);
}

// Output pointers may be null. A number before 1 January of year 1 or after JOUR_MAX is refused
// with the outputs untouched.
bool CDateTimeBase::s_bEntierVersDate(int nEntier, int* pnJour, int* pnMois, int* pnAnnee) {
    constexpr int kJourMin = nJourPremierJanvier(1);
    if (nEntier < kJourMin || nEntier > JOUR_MAX) return false;
    if (nEntier >= kJour1583) {
        // The inverse of the count in years starting on 1 March (unsigned:
        // the divisions by constants stay multiplications).
        const unsigned z = static_cast<unsigned>(nEntier + DECALAGE_ORDINAL + 305);  // days since 1 March of year 0
        // 146,097 days make the 400 years after which the Gregorian pattern repeats.
        const unsigned nEre = z / 146097;
        const unsigned nDansEre = z - nEre * 146097;
        // The corrections remove the leap days before dividing by 365. The last one acts on the
        // final day of the 400 years, a 29 February, which would otherwise fall in year 400
        // instead of 399.
        const unsigned nAnEre = (nDansEre - nDansEre / 1460 + nDansEre / 36524 - nDansEre / 146096) / 365;
        const unsigned nDansAn = nDansEre - (365 * nAnEre + nAnEre / 4 - nAnEre / 100);
        // Inverts the month formula of s_nDateVersEntierSansControle: day 30 of the March year is
        // still in March, day 31 opens April.
        const unsigned nMoisMars = (5 * nDansAn + 2) / 153;
        const unsigned nMois = nMoisMars < 10 ? nMoisMars + 3 : nMoisMars - 9;
        if (pnJour) *pnJour = static_cast<int>(nDansAn - (153 * nMoisMars + 2) / 5 + 1);
        if (pnMois) *pnMois = static_cast<int>(nMois);
        // January and February take the next civil year. For 1 March 2024 the count is 739,251:
        // five groups of 400 years, 8,766 days left, year 24 and day 0 of it, which gives back the
        // date.
        if (pnAnnee) *pnAnnee = static_cast<int>(nAnEre + nEre * 400 + (nMois <= 2));
        return true;
    }
    // An estimate within a year or two, then corrected both ways.
    int nAnnee = static_cast<int>((static_cast<int64_t>(nEntier) + DECALAGE_ORDINAL) * 400 / 146097) + 1;
    // The clamp keeps the estimate within the supported years before the two loops adjust it; the
    // upper loop also stops at 9999.
    if (nAnnee < 1) nAnnee = 1;
    if (nAnnee > 9999) nAnnee = 9999;
    while (nJourPremierJanvier(nAnnee) > nEntier) --nAnnee;
    while (nAnnee < 9999 && nJourPremierJanvier(nAnnee + 1) <= nEntier) ++nAnnee;
    int nReste = nEntier - nJourPremierJanvier(nAnnee);
    int nMois = 1;
    // nReste counts from 0, and each full month is taken off it. December needs no test, because
    // what remains belongs to it.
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

// ---------------------------------------------------------------------------
// Construction and setting

void CDateTimeBase::Set(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nMilli) {
    __SetDate(static_cast<unsigned>(nJour), static_cast<unsigned>(nMois), static_cast<unsigned>(nAnnee));
    // No part is checked here: 25 hours would store 90,000,000, which is more than a day.
    // bSetPartieHeureValide is the checked way in.
    m_dwHeure = static_cast<uint32_t>(nHeure * 3600000 + nMinute * 60000 + nSeconde * 1000 + nMilli);
}

void CDateTimeBase::InitDateCourante() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    InitDate(&st);
}

void CDateTimeBase::InitDateCouranteSansHeures() {
    // The date and time come from a single clock reading, and the time is then dropped, leaving
    // local midnight.
    InitDateCourante();
    m_dwHeure = 0;
}

void CDateTimeBase::InitDateCouranteUTC() {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    InitDate(&st);
}

void CDateTimeBase::InitDate(const _SYSTEMTIME* pst) {
    __InitDepuisChamps(pst->wYear, pst->wMonth, pst->wDay, pst->wHour, pst->wMinute, pst->wSecond,
                       pst->wMilliseconds);
}

void CDateTimeBase::__InitDepuisChamps(unsigned nAnnee, unsigned nMois, unsigned nJour, unsigned nHeure,
                                       unsigned nMinute, unsigned nSeconde, unsigned nMilli) {
    // The year and the month go first because bModifieJour fits the day to the month already
    // stored. With the day first, a 31 would be cut to the length of the old month.
    bModifieAnnee(static_cast<int>(nAnnee));
    bModifieMois(static_cast<int>(nMois));
    bModifieJour(static_cast<int>(nJour));
    // Each part of the time only when in range; the others are kept.
    bModifieHeure(nHeure);
    bModifieMinute(nMinute);
    bModifieSeconde(nSeconde);
    bModifieMilli(nMilli);
}

void CDateTimeBase::InitDateFromTime_t(int64_t nSecondes) {
    // The epoch is set first and then shifted, so negative seconds work too: -1 gives 31 December
    // 1969 at 23:59:59.
    Set(1970, 1, 1, 0, 0, 0, 0);
    // Seconds beyond the 64-bit millisecond range cannot reach a valid
    // date: the shift is made to fail rather than to wrap.
    constexpr int64_t kMax = INT64_MAX / 1000;
    if (nSecondes > kMax || nSecondes < -kMax) nSecondes = nSecondes > 0 ? kMax : -kMax;
    bDecaleMilli(nSecondes * 1000);
}

// The date is written after every check, so a refusal changes nothing. Year 0 is accepted here,
// whereas __bDateValide requires at least 1. The time is left alone.
bool CDateTimeBase::bSetPartieDateValide(unsigned nAnnee, unsigned nMois, unsigned nJour) {
    if (nAnnee > 9999 || nMois < 1 || nMois > 12 || nJour < 1 ||
        nJour > static_cast<unsigned>(s_nGetNbJourMois(static_cast<int>(nMois), static_cast<int>(nAnnee))))
        return false;
    __SetDate(nJour, nMois, nAnnee);
    return true;
}

// Applies the same ranges as bSetPartieDateValide, year 0 included.
bool CDateTimeBase::bIsPartieDateValide() const {
    const int nMois = nGetMois();
    return nGetAnnee() <= 9999 && nMois >= 1 && nMois <= 12 && nGetJour() >= 1 &&
           nGetJour() <= s_nGetNbJourMois(nMois, nGetAnnee());
}

// Takes the four parts together or none of them; the largest time stored is 86,399,999.
bool CDateTimeBase::bSetPartieHeureValide(unsigned nHeure, unsigned nMinute, unsigned nSeconde, unsigned nMilli) {
    if (nHeure > 23 || nMinute > 59 || nSeconde > 59 || nMilli > 999) return false;
    m_dwHeure = nHeure * 3600000 + nMinute * 60000 + nSeconde * 1000 + nMilli;
    return true;
}

namespace {
// A time of day split into hours, minutes, seconds and milliseconds, used to change one part
// without disturbing the others.
struct SHeure {
    uint32_t h, m, s, ms;
};
// The hours are not reduced to 24, so a count beyond one day keeps its excess there and Compose
// gives back exactly the same number.
SHeure Decompose(uint32_t t) { return {t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000}; }
uint32_t Compose(const SHeure& x) { return x.h * 3600000 + x.m * 60000 + x.s * 1000 + x.ms; }
}  // namespace

// The other parts survive the round trip: 45,296,789 (12:34:56.789) with hour 8 becomes 30,896,789
// (08:34:56.789). An hour above 23 leaves the time unchanged, and the three methods that follow
// work alike.
bool CDateTimeBase::bModifieHeure(unsigned nHeure) {
    if (nHeure > 23) return false;
    SHeure x = Decompose(m_dwHeure);
    x.h = nHeure;
    m_dwHeure = Compose(x);
    return true;
}

bool CDateTimeBase::bModifieMinute(unsigned nMinute) {
    if (nMinute > 59) return false;
    SHeure x = Decompose(m_dwHeure);
    x.m = nMinute;
    m_dwHeure = Compose(x);
    return true;
}

bool CDateTimeBase::bModifieSeconde(unsigned nSeconde) {
    if (nSeconde > 59) return false;
    SHeure x = Decompose(m_dwHeure);
    x.s = nSeconde;
    m_dwHeure = Compose(x);
    return true;
}

bool CDateTimeBase::bModifieMilli(unsigned nMilli) {
    if (nMilli > 999) return false;
    SHeure x = Decompose(m_dwHeure);
    x.ms = nMilli;
    m_dwHeure = Compose(x);
    return true;
}

// Moves the day back to the month's last day when the month is shorter; only
// for a date whose day, month and year are set and whose month is real.
void CDateTimeBase::__RameneJourDansMois() {
    const int nJour = nGetJour(), nMois = nGetMois(), nAnnee = nGetAnnee();
    // A date still being filled part by part may hold a zero; its day is then left as given until
    // the other parts are known.
    if (nJour == 0 || nAnnee == 0 || nMois < 1 || nMois > 12) return;
    const int nFin = s_nGetNbJourMois(nMois, nAnnee);
    if (nJour > nFin) __SetDate(static_cast<unsigned>(nFin), static_cast<unsigned>(nMois), static_cast<unsigned>(nAnnee));
}

// The value is stored before it is tested, so a false answer still changes the year; what it skips
// is fitting the day to the month. bModifieMois and bModifieJour follow the same order.
bool CDateTimeBase::bModifieAnnee(int nAnnee) {
    __SetDate(nGetJour(), nGetMois(), static_cast<unsigned>(nAnnee));
    if (nAnnee < 1 || nAnnee > 9999) return false;
    __RameneJourDansMois();
    return true;
}

bool CDateTimeBase::bModifieMois(int nMois) {
    __SetDate(nGetJour(), static_cast<unsigned>(nMois), nGetAnnee());
    if (nMois < 1 || nMois > 12) return false;
    __RameneJourDansMois();
    return true;
}

bool CDateTimeBase::bModifieJour(int nJour) {
    __SetDate(static_cast<unsigned>(nJour), nGetMois(), nGetAnnee());
    // The first test knows nothing of the month: 31 passes, and __RameneJourDansMois then makes it
    // 30 in April.
    if (nJour < 1 || nJour > 31) return false;
    __RameneJourDansMois();
    return true;
}

// ---------------------------------------------------------------------------
// Shifts

bool CDateTimeBase::bDecaleAnnee(int n) {
    const int nAnnee = nGetAnnee();
    if (nAnnee < 1 || nAnnee > 9999) return false;
    // The year field has 16 bits: a year that leaves 1-9999 is refused (the
    // value is kept) rather than stored wrapped.
    const int64_t nNouvelle = static_cast<int64_t>(nAnnee) + n;
    if (nNouvelle < 1 || nNouvelle > 9999) return false;
    __SetDate(nGetJour(), nGetMois(), static_cast<unsigned>(nNouvelle));
    // 29 February 2024 moved by one year becomes 28 February 2025.
    __RameneJourDansMois();
    return true;
}

bool CDateTimeBase::bDecaleMois(int n) {
    int nMois = nGetMois();
    if (nMois < 1 || nMois > 12) return false;
    // The remainder keeps the sign of n, so the month lands between -10 and 23 and one correction
    // of 12 is enough. January 2024 moved by -1 gives month 0, then December with one year less.
    nMois += n % 12;
    int nAns = n / 12;
    if (nMois > 12) {
        nMois -= 12;
        ++nAns;
    } else if (nMois < 1) {
        nMois += 12;
        --nAns;
    }
    const int nAnnee = nGetAnnee();
    if (nAnnee < 1 || nAnnee > 9999) return false;
    const int64_t nNouvelle = static_cast<int64_t>(nAnnee) + nAns;
    if (nNouvelle < 1 || nNouvelle > 9999) return false;
    __SetDate(nGetJour(), static_cast<unsigned>(nMois), static_cast<unsigned>(nNouvelle));
    // 31 January 2024 moved by one month becomes 29 February, so moving back by one month does not
    // restore the 31.
    __RameneJourDansMois();
    return true;
}

// The strict test, with a year of at least 1, that day shifts and day numbers rest on before they
// use the unchecked count.
bool CDateTimeBase::__bDateValide() const {
    const int nAnnee = nGetAnnee(), nMois = nGetMois(), nJour = nGetJour();
    return nAnnee >= 1 && nAnnee <= 9999 && nMois >= 1 && nMois <= 12 && nJour >= 1 &&
           nJour <= s_nGetNbJourMois(nMois, nAnnee);
}

bool CDateTimeBase::bDecaleJour(int n) {
    // A date word of 0 is treated as no date: the shift succeeds and changes nothing.
    if (m_dwDate == 0) return true;
    if (!__bDateValide()) return false;
    // The sum is made in 64 bits, since n may be any int; the range test then allows the cast
    // back.
    const int64_t nCible = static_cast<int64_t>(s_nDateVersEntierSansControle(nGetJour(), nGetMois(), nGetAnnee())) + n;
    if (nCible < INT32_MIN || nCible > INT32_MAX) return false;
    int nJour = 0, nMois = 0, nAnnee = 0;
    // A target outside the supported days answers false before anything is written, so the date is
    // kept.
    if (!s_bEntierVersDate(static_cast<int>(nCible), &nJour, &nMois, &nAnnee)) return false;
    __SetDate(static_cast<unsigned>(nJour), static_cast<unsigned>(nMois), static_cast<unsigned>(nAnnee));
    return true;
}

// Whole days are separated from the rest, and the carry from the time is added to them. At
// midnight, a shift of -1 ms gives nTemps -1, a carry of -1, a time of 86,399,999 and one day
// back.
bool CDateTimeBase::bDecaleMilli(int64_t nMs) {
    int64_t nJours = nMs / MS_PAR_JOUR;
    int64_t nTemps = static_cast<int64_t>(m_dwHeure) + nMs % MS_PAR_JOUR;
    // Floor division, so that the time comes back into one day.
    int64_t nRetenue = nTemps / MS_PAR_JOUR;
    if (nTemps % MS_PAR_JOUR < 0) --nRetenue;
    nTemps -= nRetenue * MS_PAR_JOUR;
    nJours += nRetenue;
    m_dwHeure = static_cast<uint32_t>(nTemps);
    if (nJours == 0) return true;
    // A shift too large for an int of days succeeds for an empty date alone, in line with
    // bDecaleJour.
    if (nJours > INT32_MAX || nJours < INT32_MIN) return m_dwDate == 0;
    return bDecaleJour(static_cast<int>(nJours));
}

// ---------------------------------------------------------------------------
// Queries

int CDateTimeBase::nCompare(const CDateTimeBase& a, const CDateTimeBase& b) {
    // The date decides first; the time matters when the date words are equal.
    if (a.m_dwDate != b.m_dwDate) return a.m_dwDate < b.m_dwDate ? -1 : 1;
    if (a.m_dwHeure != b.m_dwHeure) return a.m_dwHeure < b.m_dwHeure ? -1 : 1;
    return 0;
}

int CDateTimeBase::s_nCompareDateSeule(const CDateTimeBase& a, const CDateTimeBase& b) {
    if (a.m_dwDate != b.m_dwDate) return a.m_dwDate < b.m_dwDate ? -1 : 1;
    return 0;
}

int CDateTimeBase::nVersEntier(int* pnEntier) const {
    if (!__bDateValide()) return DATE_ERREUR_DATE;
    // A null pointer turns the call into a plain validity check.
    if (pnEntier) *pnEntier = s_nDateVersEntierSansControle(nGetJour(), nGetMois(), nGetAnnee());
    return DATE_OK;
}

int CDateTimeBase::nGetJourDeLaSemaine() const {
    // Adding DECALAGE_ORDINAL back gives a count whose day 1 is a Monday, so the remainder is 0
    // for Sunday and 1 for Monday. 1 March 2024 is ordinal 738,946 and gives 5, a Friday. The
    // second remainder keeps the result positive for days before the count begins.
    const int64_t n = static_cast<int64_t>(s_nDateVersEntierSansControle(nGetJour(), nGetMois(), nGetAnnee())) +
                      DECALAGE_ORDINAL;
    return static_cast<int>(((n % 7) + 7) % 7);
}

int CDateTimeBase::nGetJourDansAnnee() const {
    // The + 1 makes 1 January day 1; 1 March 2024 is day 61.
    return s_nDateVersEntierSansControle(nGetJour(), nGetMois(), nGetAnnee()) - nJourPremierJanvier(nGetAnnee()) + 1;
}

// This count follows the historical calendar change, unlike the internal day numbers: 4 October
// 1582 gives 2,299,160 and 15 October gives 2,299,161.
int CDateTimeBase::nVersJourJulien() const {
    int nJour = nGetJour();
    const int nMois = nGetMois(), nAnnee = nGetAnnee();
    // The days 5 to 14 October 1582 were never counted: they are taken as
    // 15 October.
    if (nAnnee == 1582 && nMois == 10 && nJour >= 5 && nJour <= 14) nJour = 15;
    int nAvant = 0;
    if (nMois >= 1 && nMois <= 12) nAvant = kJoursAvantMois[nMois - 1];
    const int a = nAnnee - 1;
    const bool bGregorien = nAnnee > 1582 || (nAnnee == 1582 && (nMois > 10 || (nMois == 10 && nJour >= 15)));
    if (bGregorien) {
        const bool bBiss = (nAnnee % 4 == 0 && nAnnee % 100 != 0) || nAnnee % 400 == 0;
        // This constant is 2 more than the one of the Julian branch; with the century terms, it
        // makes the two branches meet without a gap at the reform.
        return 365 * a + a / 4 - a / 100 + a / 400 + nAvant + (nMois > 2 && bBiss) + nJour + 1721425;
    }
    return 365 * a + a / 4 + nAvant + (nMois > 2 && nAnnee % 4 == 0) + nJour + 1721423;
}

void CDateTimeBase::VersISO8601YWD(int& nAnnee, int& nSemaine, int& nJourSemaine) const {
    const int nJourNum = s_nDateVersEntierSansControle(nGetJour(), nGetMois(), nGetAnnee());
    const auto jourSemaineIso = [](int n) {
        const int64_t x = static_cast<int64_t>(n) + DECALAGE_ORDINAL;
        // Turns Sunday as 0 into the ISO numbering, where Monday is 1 and Sunday is 7.
        return static_cast<int>((((x % 7) + 7) % 7 + 6) % 7 + 1);
    };
    // Monday of week 1 of year a: the Monday on or before 4 January.
    const auto lundiSemaine1 = [&](int a) {
        // 4 January belongs to week 1 in every ISO year, so going back to its Monday gives the
        // start of that year.
        const int n4 = s_nDateVersEntierSansControle(4, 1, a);
        return n4 - (jourSemaineIso(n4) - 1);
    };
    nJourSemaine = jourSemaineIso(nJourNum);
    nAnnee = nGetAnnee();
    int nLundi = lundiSemaine1(nAnnee);
    // The first days of January may belong to the last week of the year before: 1 January 2023, a
    // Sunday, is day 7 of week 52 of 2022.
    if (nJourNum < nLundi) {
        --nAnnee;
        nLundi = lundiSemaine1(nAnnee);
    }
    nSemaine = (nJourNum - nLundi) / 7 + 1;
    // The next year is examined only from week 52 on. 30 December 2024 first counts as week 53,
    // but it is the Monday of week 1 of 2025 and is renumbered so.
    if (nSemaine - 1 > 50) {
        const int nLundiSuivant = lundiSemaine1(nAnnee + 1);
        if (nJourNum >= nLundiSuivant) {
            nSemaine = (nJourNum - nLundiSuivant) / 7 + 1;
            ++nAnnee;
        }
    }
}

bool CDateTimeBase::bCalculeDiffJour(const CDateTimeBase& a, const CDateTimeBase& b, int* pnJours) {
    int na = 0, nb = 0;
    if (a.nVersEntier(&na) != DATE_OK || b.nVersEntier(&nb) != DATE_OK) return false;
    // The result is a minus b, the opposite order from bDateDifference, and is positive when a is
    // the later date.
    if (pnJours) *pnJours = na - nb;
    return true;
}

int CDateTimeBase::nCalculeDuree(const CDateTimeBase& a, const CDateTimeBase& b, CDureeBase* pDuree) {
    return nCalculeDureeEx(a, b, 1, pDuree);
}

int CDateTimeBase::nCalculeDureeEx(const CDateTimeBase& a, const CDateTimeBase& b, int bControle,
                                   CDureeBase* pDuree) {
    // With bControle at 0 the dates go to the unchecked count as they are, and the call does not
    // fail.
    if (bControle && (!a.__bDateValide() || !b.__bDateValide())) return DATE_ERREUR_DATE;
    // Held in 64 bits, because the multiplication by the milliseconds of a day would overflow an
    // int.
    const int64_t na = s_nDateVersEntierSansControle(a.nGetJour(), a.nGetMois(), a.nGetAnnee());
    const int64_t nb = s_nDateVersEntierSansControle(b.nGetJour(), b.nGetMois(), b.nGetAnnee());
    if (pDuree)
        pDuree->m_llDuree = (na * MS_PAR_JOUR + a.m_dwHeure) - (nb * MS_PAR_JOUR + b.m_dwHeure);
    return DATE_OK;
}

int64_t CDateTimeBase::VersMsDepuis1Janvier1970() const {
    const int64_t n = s_nDateVersEntierSansControle(nGetJour(), nGetMois(), nGetAnnee());
    // Dates before 1970 give a negative number; 2 January 1970 at 00:00:01 gives 86,401,000.
    return (n - JOUR_1970) * MS_PAR_JOUR + m_dwHeure;
}

// The weekday member is not written, so the caller must clear the structure beforehand if it
// matters, as the two zone conversions do.
int CDateTimeBase::nVersSysteme(_SYSTEMTIME* pst) const {
    const SHeure x = Decompose(m_dwHeure);
    pst->wYear = nGetAnnee();
    pst->wMonth = nGetMois();
    pst->wDay = nGetJour();
    pst->wHour = static_cast<uint16_t>(x.h);
    pst->wMinute = static_cast<uint16_t>(x.m);
    pst->wSecond = static_cast<uint16_t>(x.s);
    pst->wMilliseconds = static_cast<uint16_t>(x.ms);
    return DATE_OK;
}

bool CDateTimeBase::bUTC2Local() {
    SYSTEMTIME st{}, stLocal{};
    nVersSysteme(&st);
    // The object is rewritten after a successful conversion, so a refusal leaves it as it was.
    // bLocal2UTC works the same way in the other direction.
    if (!bUTCVersLocal(&st, &stLocal)) return false;
    InitDate(&stLocal);
    return true;
}

bool CDateTimeBase::bLocal2UTC() {
    SYSTEMTIME st{}, stUTC{};
    nVersSysteme(&st);
    if (!bLocalVersUTC(&st, &stUTC)) return false;
    InitDate(&stUTC);
    return true;
}

// ---------------------------------------------------------------------------
// String forms

namespace {

// The 17-character date-time form (more when a part is out of its range)
// into sz; its length.
int nFormeDateHeure(const CDateTimeBase& dt, char (&sz)[64]) {
    const uint32_t t = dt.m_dwHeure;
    return snprintf(sz, sizeof sz, "%04u%02u%02u%02u%02u%02u%03u", static_cast<unsigned>(dt.nGetAnnee()),
                    static_cast<unsigned>(dt.nGetMois()), static_cast<unsigned>(dt.nGetJour()), t / 3600000,
                    t / 60000 % 60, t / 1000 % 60, t % 1000);
}

// The first min(n, nMax) characters of pszSource, terminated.
template <typename T>
void CopiePrefixe(T* pszCible, int n, int nMax, const char* pszSource) {
    // n does not include the terminator, so the target needs min(n, nMax) + 1 characters. That is
    // why callers pass 17 with a buffer of 18.
    if (pszCible == nullptr) return;
    if (n < 0) n = 0;
    if (n > nMax) n = nMax;
    int i = 0;
    for (; i < n && pszSource[i]; ++i) pszCible[i] = static_cast<T>(pszSource[i]);
    pszCible[i] = 0;
}

// Empty before non-empty; otherwise the shorter length decides how far the
// texts are compared.
int nCompareTextes(const wchar_t* psz1, const wchar_t* psz2) {
    // A null pointer counts as an empty text.
    const bool bVide1 = psz1 == nullptr || *psz1 == 0;
    const bool bVide2 = psz2 == nullptr || *psz2 == 0;
    if (bVide1) return bVide2 ? 0 : -1;
    if (bVide2) return 1;
    for (; *psz1 && *psz2; ++psz1, ++psz2)
        if (*psz1 != *psz2) return *psz1 < *psz2 ? -1 : 1;
    // A text equal to the start of the other compares as equal, so "20240301" matches any time on
    // that day.
    return 0;
}

// Reads a number at a fixed place in the text. A run that goes past the end gives 0, unless
// bEchelle asks for the missing digits to count as zeros on the right.
template <typename T>
int nLitRun(const T* psz, int nPosition, int nLongueurRun, int bEchelle) {
    if (psz == nullptr || *psz == 0 || nPosition < 0 || nLongueurRun <= 0) return 0;
    const int nTotal = static_cast<int>(nLongueur(psz));
    int nFacteur = 1;
    if (nPosition + nLongueurRun > nTotal) {
        if (!bEchelle || nPosition >= nTotal) return 0;
        // In "1234565", three digits asked at position 6 find one; two are missing, so the factor
        // is 100 and the 5 becomes 500.
        for (int i = nTotal; i < nPosition + nLongueurRun; ++i) nFacteur *= 10;
        nLongueurRun = nTotal - nPosition;
    }
    int n = 0;
    // A non-digit ends the number without adding to the factor, which covers just the characters
    // past the end.
    for (int i = 0; i < nLongueurRun && bChiffre(psz[nPosition + i]); ++i) n = n * 10 + (psz[nPosition + i] - '0');
    return n * nFacteur;
}

template <typename T>
void EcritRun(T* psz, int nPosition, int nLongueurRun, int nValeur, int nTotal) {
    if (psz == nullptr || nPosition < 0 || nTotal < 0) return;
    // Digits are written from the right and the value is cut to the width of the run: 2024 in two
    // places gives "24". A short value gets zeros on its left.
    if (nPosition + nLongueurRun <= nTotal) {
        unsigned v = static_cast<unsigned>(nValeur);
        for (int i = nPosition + nLongueurRun - 1; i >= nPosition; --i, v /= 10) psz[i] = static_cast<T>('0' + v % 10);
    } else {
        // A run that would pass nTotal is not written in part; the rest of the text is filled with
        // zeros.
        for (int i = nPosition; i < nTotal; ++i) psz[i] = '0';
    }
    // Index nTotal is written in both cases, so the buffer must hold nTotal + 1 characters.
    psz[nTotal] = 0;
}

}  // namespace

void CDateTimeBase::VersChaine(char* psz, int nTaille) const {
    char sz[64];
    nFormeDateHeure(*this, sz);
    CopiePrefixe(psz, nTaille, 17, sz);
}

void CDateTimeBase::VersChaine(wchar_t* psz, int nTaille) const {
    char sz[64];
    nFormeDateHeure(*this, sz);
    CopiePrefixe(psz, nTaille, 17, sz);
}

void CDateTimeBase::VersChaine(CTString* ps) const {
    wchar_t sz[18];
    VersChaine(sz, 17);
    ps->Set(sz);
}

CTString CDateTimeBase::VersChaine() const {
    CTString s;
    VersChaine(&s);
    return s;
}

wchar_t* CDateTimeBase::pszCreeChaine() const {
    wchar_t sz[18];
    VersChaine(sz, 17);
    return STR_xpszCreate(sz);
}

int CDateTimeBase::nVersChaine(CXYString<wchar_t>* ps) const {
    wchar_t sz[18];
    VersChaine(sz, 17);
    return ps->nAffecteConversion(sz, -1);
}

int CDateTimeBase::nVersDate(char* psz, int n) const {
    char sz[64];
    nFormeDateHeure(*this, sz);
    // The limit of 8 keeps the date part; a smaller n cuts it further, and the target needs one
    // more character for the terminator.
    CopiePrefixe(psz, n, 8, sz);
    return DATE_OK;
}

int CDateTimeBase::nVersDate(wchar_t* psz, int n) const {
    char sz[64];
    nFormeDateHeure(*this, sz);
    CopiePrefixe(psz, n, 8, sz);
    return DATE_OK;
}

int CDateTimeBase::nVersHeure(char* psz, int n) const {
    char sz[64];
    nFormeDateHeure(*this, sz);
    // Skips the 8 date characters and keeps at most the 9 of the time, down to the milliseconds.
    CopiePrefixe(psz, n, 9, sz + 8);
    return DATE_OK;
}

int CDateTimeBase::nVersHeure(wchar_t* psz, int n) const {
    char sz[64];
    nFormeDateHeure(*this, sz);
    CopiePrefixe(psz, n, 9, sz + 8);
    return DATE_OK;
}

CTString CDateTimeBase::VersChaineFormate() const {
    const SHeure x = Decompose(m_dwHeure);
    CTString s;
    // The parts are not padded, so the text does not sort by date: "2024-3-1 12:34:56,789".
    s.printf(L"%d-%d-%d %d:%d:%d,%d", nGetAnnee(), nGetMois(), nGetJour(), static_cast<int>(x.h),
             static_cast<int>(x.m), static_cast<int>(x.s), static_cast<int>(x.ms));
    return s;
}

int CDateTimeBase::nCompare(const CDateTimeBase* p, const wchar_t* psz) {
    wchar_t sz[18];
    // The object is written out in its 17-character form and compared as text. A psz holding only
    // a date therefore compares only the date, and an empty one comes before the object.
    p->VersChaine(sz, 17);
    return nCompareTextes(sz, psz);
}

int CDateTimeBase::nCompareDate(const wchar_t* psz1, const wchar_t* psz2) { return nCompareTextes(psz1, psz2); }
int CDateTimeBase::nCompareHeure(const wchar_t* psz1, const wchar_t* psz2) { return nCompareTextes(psz1, psz2); }

int CDateTimeBase::nVersBinaire(CKLBIN* pBin, uint32_t) const {
    char sz[18];
    VersChaine(sz, 17);
    // The 17 characters go out without their terminator; nCopieBinaire adds one again on the way
    // back.
    return pBin->nAssign(reinterpret_cast<const unsigned char*>(sz), 17);
}

namespace {
// At most 17 bytes of a binary value, terminated; their count.
int nCopieBinaire(const CKLBIN* pBin, char (&sz)[18]) {
    // A null or empty value gives an empty text, and the data is not asked for in that case.
    int n = pBin ? pBin->nGetSize() : 0;
    if (n > 17) n = 17;
    if (n > 0) std::memcpy(sz, pBin->pGetData(), static_cast<size_t>(n));
    sz[n] = 0;
    return n;
}
}  // namespace

void CDateTimeBase::DepuisBinaire(const CKLBIN* pBin, uint32_t) {
    char sz[18];
    nCopieBinaire(pBin, sz);
    FromString(sz);
}

// The strict counterpart of DepuisBinaire: each of the 8 date characters must be a digit and the
// date must exist. The time is reset first, so a value of 8 bytes means midnight.
int CDateTimeBase::nDepuisBinaireValide(const CKLBIN* pBin, uint32_t) {
    m_dwHeure = 0;
    char sz[18];
    const int n = nCopieBinaire(pBin, sz);
    // A module may read XML dates and date-times here too ("2024-03-01",
    // only the first 17 characters of a value being looked at).
    if (auto pfn = KV_stGetPolitiqueModule().pfnDateBinaireXML; pfn && n > 9 && sz[4] == '-' && sz[7] == '-')
        return pfn(*this, sz);
    if (n < 8) return DATE_ERREUR_DATE;
    for (int i = 0; i < 8; ++i)
        if (!bChiffre(sz[i])) return DATE_ERREUR_DATE;
    if (!bSetPartieDateValide(static_cast<unsigned>(nLitRun(sz, 0, 4, 0)), static_cast<unsigned>(nLitRun(sz, 4, 2, 0)),
                              static_cast<unsigned>(nLitRun(sz, 6, 2, 0))))
        return DATE_ERREUR_DATE;
    if (n > 8 && !__bSetPartieHeureValide(sz + 8)) return DATE_ERREUR_HEURE;
    return DATE_OK;
}

// ---------------------------------------------------------------------------
// Parsing

int CDateTimeBase::nGetPropDateTime(const char* psz, int nPosition, int nLongueurRun, int bEchelle) {
    return nLitRun(psz, nPosition, nLongueurRun, bEchelle);
}

int CDateTimeBase::nGetPropDateTime(const wchar_t* psz, int nPosition, int nLongueurRun, int bEchelle) {
    return nLitRun(psz, nPosition, nLongueurRun, bEchelle);
}

void CDateTimeBase::SetPropDateTime(char* psz, int nPosition, int nLongueurRun, int nValeur, int nTotal) {
    EcritRun(psz, nPosition, nLongueurRun, nValeur, nTotal);
}

void CDateTimeBase::SetPropDateTime(wchar_t* psz, int nPosition, int nLongueurRun, int nValeur, int nTotal) {
    EcritRun(psz, nPosition, nLongueurRun, nValeur, nTotal);
}

// The lenient reader: it reports no error and stores what the digits give, without checking the
// calendar. It recognises a dashed form by its separators and otherwise reads the compact form.
void CDateTimeBase::FromString(const char* psz) {
    m_dwHeure = 0;
    if (psz == nullptr) {
        InitDate();
        return;
    }
    const int nTotal = static_cast<int>(std::strlen(psz));
    if (nTotal > 9 && psz[4] == '-' && psz[7] == '-') {
        __SetDate(static_cast<unsigned>(nLitRun(psz, 8, 2, 0)), static_cast<unsigned>(nLitRun(psz, 5, 2, 0)),
                  static_cast<unsigned>(nLitRun(psz, 0, 4, 0)));
        if (nTotal == 10) return;
        // hh:mm:ss ends at index 18, so 19 characters are needed before the separators can be
        // tested.
        if (nTotal > 18 && (psz[10] == ' ' || psz[10] == 'T') && psz[13] == ':' && psz[16] == ':') {
            uint32_t nMs = 0;
            if (nTotal > 19 && psz[19] == '.') {
                // One, two or three digits of fraction, ended by the end of
                // the text or a zone; nothing past the end is read.
                for (int k = 1; k <= 3; ++k) {
                    // The index just after k digits. The number of digits is found by looking for
                    // the end of the text or a zone there.
                    const int i = 20 + k;
                    if (i > nTotal) break;
                    if (i == nTotal || psz[i] == 'Z' || psz[i] == '+' || psz[i] == '-') {
                        // In ".5Z" the zone is found for k = 1 and 5 becomes 500; ".25" ends at k
                        // = 2 and gives 250. The zone itself is not applied to the time.
                        nMs = static_cast<uint32_t>(nLitRun(psz, 20, k, 0)) * (k == 1 ? 100 : k == 2 ? 10 : 1);
                        break;
                    }
                }
            }
            m_dwHeure = static_cast<uint32_t>(nLitRun(psz, 11, 2, 0)) * 3600000 +
                        static_cast<uint32_t>(nLitRun(psz, 14, 2, 0)) * 60000 +
                        static_cast<uint32_t>(nLitRun(psz, 17, 2, 0)) * 1000 + nMs;
            return;
        }
    }
    __SetDate(static_cast<unsigned>(nLitRun(psz, 6, 2, 0)), static_cast<unsigned>(nLitRun(psz, 4, 2, 0)),
              static_cast<unsigned>(nLitRun(psz, 0, 4, 0)));
    // The offset of 8 is taken once the text is known to go beyond it.
    if (nTotal > 8) __SetPartieHeure(psz + 8);
}

void CDateTimeBase::__SetPartieDate(const wchar_t* psz) {
    __SetDate(static_cast<unsigned>(nLitRun(psz, 6, 2, 0)), static_cast<unsigned>(nLitRun(psz, 4, 2, 0)),
              static_cast<unsigned>(nLitRun(psz, 0, 4, 0)));
}

void CDateTimeBase::__SetPartieHeure(const char* psz) {
    // A missing minute or second reads as 0, while the fraction is scaled by the last argument:
    // "1234565" is 12:34:56.500.
    m_dwHeure = static_cast<uint32_t>(nLitRun(psz, 0, 2, 0)) * 3600000 +
                static_cast<uint32_t>(nLitRun(psz, 2, 2, 0)) * 60000 +
                static_cast<uint32_t>(nLitRun(psz, 4, 2, 0)) * 1000 + static_cast<uint32_t>(nLitRun(psz, 6, 3, 1));
}

// Accepts hours alone, then minutes, seconds and up to three digits of fraction. An empty text is
// midnight; a refusal leaves the time as it was.
bool CDateTimeBase::__bSetPartieHeureValide(const char* psz) {
    if (psz == nullptr || *psz == 0) {
        m_dwHeure = 0;
        return true;
    }
    if (!bChiffre(psz[0])) return false;
    int n = 0;
    for (; n < 9 && psz[n]; ++n) {
        if (bChiffre(psz[n])) continue;
        // The first six positions must be digits as far as the text goes; a non-digit after them
        // just ends the time, so a suffix is tolerated.
        if (n < 6) return false;
        break;  // a non-digit past the seconds ends the text
    }
    // An odd count here means that an hour, minute or second has one digit instead of two.
    if (n == 1 || n == 3 || n == 5) return false;
    // The copy stops at the accepted digits, so the reads below see missing fields as 0 and ignore
    // any suffix.
    char sz[10];
    std::memcpy(sz, psz, static_cast<size_t>(n));
    sz[n] = 0;
    const unsigned h = static_cast<unsigned>(nLitRun(sz, 0, 2, 0));
    const unsigned m = static_cast<unsigned>(nLitRun(sz, 2, 2, 0));
    const unsigned s = static_cast<unsigned>(nLitRun(sz, 4, 2, 0));
    unsigned ms = 0;
    if (n == 7) ms = static_cast<unsigned>(nLitRun(sz, 6, 1, 0)) * 100;
    // The digits are decimals of a second: "12345650" ends with 50, which means 500 ms.
    if (n == 8) ms = static_cast<unsigned>(nLitRun(sz, 6, 2, 0)) * 10;
    if (n == 9) ms = static_cast<unsigned>(nLitRun(sz, 6, 3, 0));
    return bSetPartieHeureValide(h, m, s, ms);
}

template <typename T>
int CDateTimeBase::nFromStringAAAMMDDValide(const T* psz) {
    // The time becomes midnight even when the text is then refused; the date word changes only on
    // success.
    m_dwHeure = 0;
    if (!psz) return DATE_ERREUR_DATE;
    unsigned v[8];
    for (int i = 0; i < 8; ++i) {
        // The terminator is not a digit, so a text shorter than 8 stops the loop there and is not
        // read past its end.
        if (psz[i] < '0' || psz[i] > '9') return DATE_ERREUR_DATE;
        v[i] = static_cast<unsigned>(psz[i] - '0');
    }
    // Date and time are built in a separate object and copied over at the end, so a bad time does
    // not leave a new date behind.
    CDateTimeBase clNouveau;
    clNouveau.InitDate();
    if (!clNouveau.bSetPartieDateValide(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5],
                                        v[6] * 10 + v[7]))
        return DATE_ERREUR_DATE;
    if (psz[8]) {
        // The time in 8-bit characters; anything but printable ASCII, or a
        // text longer than a time can be, is no time.
        char sz[32];
        size_t n = 0;
        for (const T* p = psz + 8; *p; ++p) {
            // The room is tested before each character is stored, keeping one place for the
            // terminator. The range test makes the narrowing below exact for wide characters.
            if (n + 1 >= sizeof sz || *p < 0x20 || *p > 0x7E) return DATE_ERREUR_HEURE;
            sz[n++] = static_cast<char>(*p);
        }
        sz[n] = 0;
        if (!clNouveau.__bSetPartieHeureValide(sz)) return DATE_ERREUR_HEURE;
    }
    *this = clNouveau;
    return DATE_OK;
}
// The template body is defined in this source file, so the two character types are instantiated
// here for use from other ones.
template int CDateTimeBase::nFromStringAAAMMDDValide<char>(const char*);
template int CDateTimeBase::nFromStringAAAMMDDValide<wchar_t>(const wchar_t*);

// n is brought into 0-8 and the terminator follows the copied characters, so psz must hold n + 1
// characters after that adjustment.
template <typename T>
void CDateTimeBase::InitDateCourante(T* psz, int n) {
    if (n > 8) n = 8;
    if (n < 0) n = 0;
    SYSTEMTIME st{};
    GetLocalTime(&st);
    char sz[16];
    // The remainders hold each part to its width, so the text has exactly 8 characters and the
    // copy below stays within it.
    std::snprintf(sz, sizeof sz, "%04u%02u%02u", static_cast<unsigned>(st.wYear % 10000), st.wMonth % 100u,
                  st.wDay % 100u);
    for (int i = 0; i < n; ++i) psz[i] = static_cast<T>(sz[i]);
    psz[n] = 0;
}
template void CDateTimeBase::InitDateCourante<char>(char*, int);
template void CDateTimeBase::InitDateCourante<wchar_t>(wchar_t*, int);

int CDateTimeBase::nDateVersSysteme(const wchar_t* pszDate, _SYSTEMTIME* pst) {
    *pst = SYSTEMTIME{};
    // Parts absent from the text read as 0, and no range is checked: the answer is DATE_OK in
    // every case.
    pst->wYear = static_cast<uint16_t>(nLitRun(pszDate, 0, 4, 0));
    pst->wMonth = static_cast<uint16_t>(nLitRun(pszDate, 4, 2, 0));
    pst->wDay = static_cast<uint16_t>(nLitRun(pszDate, 6, 2, 0));
    return DATE_OK;
}

// The whole structure is cleared first, as in nDateVersSysteme, so calling both on one structure
// keeps only the parts of the second call.
int CDateTimeBase::nHeureVersSysteme(const wchar_t* pszHeure, _SYSTEMTIME* pst) {
    *pst = SYSTEMTIME{};
    pst->wHour = static_cast<uint16_t>(nLitRun(pszHeure, 0, 2, 0));
    pst->wMinute = static_cast<uint16_t>(nLitRun(pszHeure, 2, 2, 0));
    pst->wSecond = static_cast<uint16_t>(nLitRun(pszHeure, 4, 2, 0));
    // Scaled like the time of FromString, so a single digit of fraction counts as hundreds of
    // milliseconds.
    pst->wMilliseconds = static_cast<uint16_t>(nLitRun(pszHeure, 6, 3, 1));
    return DATE_OK;
}

// ---------------------------------------------------------------------------
// Buffer form

CKVBuffer& operator<<(CKVBuffer& buf, const CDateTime& dt) { return buf << dt.m_dwDate << dt.m_dwHeure; }

// The order must match the writer: the date word, then the time. The values are taken as they
// come, without a check of their ranges.
CKVBuffer& operator>>(CKVBuffer& buf, CDateTime& dt) { return buf >> dt.m_dwDate >> dt.m_dwHeure; }
