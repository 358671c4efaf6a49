/*
 * Turns five cron-like texts into bit sets, then tests a date against them or searches for the
 * next match. bInitWithParsing passes each text to sbParse, where a small reader takes one value
 * at a time and failures are reported through bErreur. The sets must be filled first, by parsing
 * or by the constructor; bTestDateOk and bGetNextSchedule then read them without changing the
 * object. Both settle the day through _bJourOk, which recomputes the weekday, so the caller's
 * tm_wday is not relied on.
 */
#include "gui/style/TaskScheduleInfo.h"

#include <ctime>

#include "base/dates/DateTimeBase.h"
#include "base/dates/XTime.h"

namespace {

// Names, English then French for each row; a name's value is its row.
const wchar_t* const gapszMois[] = {
    L"january", L"janvier", L"february", L"f\u00e9vrier", L"march", L"mars", L"april", L"avril",
    L"may", L"mai", L"june", L"juin", L"july", L"juillet", L"august", L"ao\u00fbt",
    L"september", L"septembre", L"october", L"octobre", L"november", L"novembre", L"december", L"d\u00e9cembre",
};
// The row is the bit number, so Sunday must stay first. sbParse knows the weekday set by the
// address of this array: a copy of the table would lose the joining of bits 0 and 7.
const wchar_t* const gapszJours[] = {
    L"sunday", L"dimanche", L"monday", L"lundi", L"tuesday", L"mardi", L"wednesday", L"mercredi",
    L"thursday", L"jeudi", L"friday", L"vendredi", L"saturday", L"samedi",
};

// Also the sign by which sbParse knows the month set: another set with a maximum of 12 would have
// its numbers shifted down by one.
constexpr int kMAX_MOIS = 12;
// Bounds the search, so that a schedule matching no date, such as 30 February, ends in false.
constexpr int kANNEES_RECHERCHE = 100;

bool bSeparateur(wchar_t c) { return c == L'\t' || c == L',' || c == L' '; }
// Everything from 0xC0 up counts as a letter, so an accented name stays one word.
bool bLettre(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c >= 0xC0; }
// Case folding of ASCII and Latin-1 letters (enough for the name tables).
wchar_t cMinuscule(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return wchar_t(c + 32);
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return wchar_t(c + 32);
    return c;
}

// Answers false whatever the error, so a caller can report and leave in one return; either pointer
// may be null.
bool bErreur(int* pnErreur, int* pnPosition, int nCode, long nPosition) {
    if (pnErreur) *pnErreur = nCode;
    if (pnPosition) *pnPosition = int(nPosition);
    return false;
}

// Reads one value at psz + i (as wcstol: blanks, a sign, the digits; or a
// name when a table is given). Answers the value, i past it; false with the
// error set otherwise. A negative number counts as beyond the range.
struct CLecteurEnsemble {
    const wchar_t* psz;
    long i = 0;
    int nMax;
    const wchar_t* const* ppszNoms;
    int nNoms;
    int* pnErreur;
    int* pnPosition;

    bool bValeur(long& nValeur, int nMaxValeur, bool* pbNom = nullptr) {
        while (psz[i] == L' ' || psz[i] == L'\t') ++i;
        const long nDebut = i;
        // Names already count from 0 while month numbers start at 1, so the caller must know which
        // it got before taking one off.
        if (pbNom) *pbNom = ppszNoms && bLettre(psz[i]);
        if (bLettre(psz[i])) {
            long j = i;
            while (bLettre(psz[j])) ++j;
            if (!ppszNoms) return bErreur(pnErreur, pnPosition, CTaskScheduleInfo::ERR_NOM, nDebut);
            for (int r = 0; r < nNoms * 2; ++r) {
                const wchar_t* pszNom = ppszNoms[r];
                long k = 0;
                while (i + k < j && pszNom[k] && cMinuscule(psz[i + k]) == pszNom[k]) ++k;
                // Word and name must end together: "mar" is refused although "march" starts with
                // it.
                if (i + k == j && !pszNom[k]) {
                    i = j;
                    // Two names per row: "mars" is at index 5, and 5 / 2 = 2 is the bit of March.
                    nValeur = r / 2;
                    return true;
                }
            }
            return bErreur(pnErreur, pnPosition, CTaskScheduleInfo::ERR_NOM, nDebut);
        }
        bool bNegatif = false;
        if (psz[i] == L'-' || psz[i] == L'+') {
            if (psz[i + 1] < L'0' || psz[i + 1] > L'9') return bErreur(pnErreur, pnPosition, CTaskScheduleInfo::ERR_CARACTERE, i);
            bNegatif = psz[i] == L'-';
            ++i;
        }
        if (psz[i] < L'0' || psz[i] > L'9') return bErreur(pnErreur, pnPosition, CTaskScheduleInfo::ERR_CARACTERE, i);
        long n = 0;
        for (; psz[i] >= L'0' && psz[i] <= L'9'; ++i)
            if (n <= 1000000) n = n * 10 + (psz[i] - L'0');  // saturates, far beyond every maximum
        // The position is that of the sign or first digit. Even "-0" is refused.
        if (bNegatif || n > nMaxValeur) return bErreur(pnErreur, pnPosition, CTaskScheduleInfo::ERR_MAXIMUM, nDebut);
        nValeur = n;
        return true;
    }
};

}  // namespace

bool CTaskScheduleInfo::operator==(const CTaskScheduleInfo& o) const {
    return (m_nMois & 0xFFFu) == (o.m_nMois & 0xFFFu) && m_nJours == o.m_nJours &&
           (m_nJoursSemaine & 0x7Fu) == (o.m_nJoursSemaine & 0x7Fu) &&
           (m_nHeures & 0xFFFFFFu) == (o.m_nHeures & 0xFFFFFFu) &&
           (m_nMinutes & 0x0FFFFFFFFFFFFFFFull) == (o.m_nMinutes & 0x0FFFFFFFFFFFFFFFull) &&
           m_nCombinaisonJours == o.m_nCombinaisonJours && m_nHeureEte == o.m_nHeureEte;
}

// A list of items, one separator skipped before each: "*", a value or a
// range "a-b", the first and the last optionally followed by "/step". A
// range whose start is not below its end wraps round the cycle. A step of 0
// or below is refused (error 2): it would never reach the end of the range.
bool CTaskScheduleInfo::sbParse(const wchar_t* psz, uint64_t& nEnsemble, int nMax, const wchar_t* const* ppszNoms,
                                int nNoms, int* pnErreur, int* pnPosition) {
    if (!psz) psz = L"";
    const bool bMois = nMax == kMAX_MOIS;
    const int nHaut = bMois ? 11 : nMax;
    // 24 for hours and 60 for minutes, but 32 for days and 8 for weekdays, whose sets run from bit
    // 0 up to the maximum itself.
    const int nCycle = nHaut + 1;
    const int nMaxPas = bMois ? 6 : nMax;
    CLecteurEnsemble l{psz, 0, nMax, ppszNoms, nNoms, pnErreur, pnPosition};
    uint64_t n = 0;
    while (psz[l.i]) {
        if (bSeparateur(psz[l.i])) {
            // One separator per item: "1,,2" fails on the second comma with error 3, while a
            // single trailing separator is accepted.
            ++l.i;
            if (!psz[l.i]) break;
        }
        long a = 0, b = 0;
        bool bPlage = false;
        if (psz[l.i] == L'*') {
            ++l.i;
            a = 0, b = nHaut, bPlage = true;
        } else {
            bool bNom = false;
            if (!l.bValeur(a, nMax, &bNom)) return false;
            // The position just past the first value; one less is the last digit of a refused
            // month 0.
            const long nDebut = l.i;
            // Month numbers 1 to 12 are bits 0 to 11 (0 is below the range).
            if (bMois && !bNom && a-- == 0) return bErreur(pnErreur, pnPosition, ERR_MAXIMUM, nDebut - 1);
            if (psz[l.i] == L'-') {
                ++l.i;
                bool bNomFin = false;
                if (!l.bValeur(b, nMax, &bNomFin)) return false;
                if (bMois && !bNomFin && b-- == 0) return bErreur(pnErreur, pnPosition, ERR_MAXIMUM, l.i - 1);
                bPlage = true;
            }
        }
        if (!bPlage) {
            // A single value takes no step: "5/2" stops here on the slash.
            if (psz[l.i] && !bSeparateur(psz[l.i])) return bErreur(pnErreur, pnPosition, ERR_CARACTERE, l.i);
            n |= uint64_t(1) << a;
            continue;
        }
        long nPas = 1;
        if (psz[l.i] == L'/') {
            ++l.i;
            const long nDebutPas = l.i;
            if (!l.bValeur(nPas, nMaxPas)) return false;
            if (nPas <= 0) return bErreur(pnErreur, pnPosition, ERR_MAXIMUM, nDebutPas);
        }
        if (psz[l.i] && !bSeparateur(psz[l.i])) return bErreur(pnErreur, pnPosition, ERR_CARACTERE, l.i);
        long v = a;
        if (a < b) {
            for (; v <= b; v += nPas) n |= uint64_t(1) << v;
        } else {
            // Hours "22-4/3": 22 is set, 25 leaves this loop and becomes 25 - 24 = 1, then 1 and 4
            // are set. v leaves at nCycle or more, so the subtraction cannot give a negative
            // shift. Equal bounds with step 1, as in "5-5", cover the whole cycle.
            for (; v <= nHaut; v += nPas) n |= uint64_t(1) << v;
            for (v -= nCycle; v <= b; v += nPas) n |= uint64_t(1) << v;
        }
    }
    // Sunday is both the first and the eighth day of the week.
    if (ppszNoms == gapszJours && (n & 0x81u)) n |= 0x81u;
    // Written on success only, so a failed parse leaves the caller's set as it was.
    nEnsemble = n;
    return true;
}

namespace {
bool bParse32(const wchar_t* psz, uint32_t& n, int nMax, const wchar_t* const* ppszNoms, int nNoms, int* pnErreur,
              int* pnPosition) {
    uint64_t v = 0;
    if (!CTaskScheduleInfo::sbParse(psz, v, nMax, ppszNoms, nNoms, pnErreur, pnPosition)) return false;
    // The highest bit used by these sets is 31, for day 31, so the narrowing loses nothing.
    n = uint32_t(v);
    return true;
}
}  // namespace

bool CTaskScheduleInfo::__bParseMonth(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition) {
    return bParse32(psz, n, kMAX_MOIS, gapszMois, 12, pnErreur, pnPosition);
}
bool CTaskScheduleInfo::__bParseDay(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition) {
    return bParse32(psz, n, 31, nullptr, 0, pnErreur, pnPosition);
}
// The maximum of 7 lets Sunday be written as 0 or 7.
bool CTaskScheduleInfo::__bParseDayOfWeek(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition) {
    return bParse32(psz, n, 7, gapszJours, 7, pnErreur, pnPosition);
}
bool CTaskScheduleInfo::__bParseHour(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition) {
    return bParse32(psz, n, 23, nullptr, 0, pnErreur, pnPosition);
}
bool CTaskScheduleInfo::__bParseMinute(const wchar_t* psz, uint64_t& n, int* pnErreur, int* pnPosition) {
    return sbParse(psz, n, 59, nullptr, 0, pnErreur, pnPosition);
}

bool CTaskScheduleInfo::bInitWithParsing(const wchar_t* pszMois, const wchar_t* pszJours,
                                         const wchar_t* pszJoursSemaine, const wchar_t* pszHeures,
                                         const wchar_t* pszMinutes, int32_t nCombinaisonJours, int32_t nHeureEte,
                                         int* pnErreur, int* pnPosition) {
    auto bVide = [](const wchar_t* p) { return !p || !*p; };
    // bGetNextSchedule gives up at once on an empty month set, so a schedule given by its days
    // alone would never be found.
    if (bVide(pszMois) && (!bVide(pszJours) || !bVide(pszJoursSemaine))) pszMois = L"*";
    uint32_t nMois = 0, nJours = 0, nJoursSemaine = 0, nHeures = 0;
    uint64_t nMinutes = 0;
    // Parsing goes into locals and stops at the first failure; the error does not tell which text
    // failed. On success the error outputs are not written.
    if (!__bParseMonth(pszMois, nMois, pnErreur, pnPosition) || !__bParseDay(pszJours, nJours, pnErreur, pnPosition) ||
        !__bParseDayOfWeek(pszJoursSemaine, nJoursSemaine, pnErreur, pnPosition) ||
        !__bParseHour(pszHeures, nHeures, pnErreur, pnPosition) ||
        !__bParseMinute(pszMinutes, nMinutes, pnErreur, pnPosition))
        return false;
    *this = CTaskScheduleInfo(nMois, nJours, nJoursSemaine, nHeures, nMinutes, nCombinaisonJours, nHeureEte);
    return true;
}

// The weekday by the Gregorian calendar, for any year: the month is brought
// into its year, then the year into 2000-2399 (the weekdays repeat every
// 400 Gregorian years), which the date type counts by the Gregorian rule.
void CTaskScheduleInfo::__SetWeekDay(tm& st) {
    long long nAnnee = st.tm_year + 1900LL + st.tm_mon / 12;
    int nMois = st.tm_mon % 12;
    // The remainder keeps the sign: month -1 gives -1, which becomes 11, December of the year
    // before.
    if (nMois < 0) nMois += 12, --nAnnee;
    // The second modulo serves years before 2000: 1900 gives -100, then 300, so 2300, which is not
    // a leap year either.
    nAnnee = 2000 + ((nAnnee - 2000) % 400 + 400) % 400;
    const long long n =
        static_cast<long long>(CDateTimeBase::s_nDateVersEntierSansControle(st.tm_mday, nMois + 1,
                                                                            static_cast<int>(nAnnee))) +
        CDateTimeBase::DECALAGE_ORDINAL;  // the ordinal 1 (1 January of year 1) is a Monday
    st.tm_wday = static_cast<int>((n % 7 + 7) % 7);
}

namespace {
// A set given to the constructor may hold Sunday on bit 7 alone.
bool bSemaine(uint32_t n, int nJour) { return (n >> nJour) & 1u || (nJour == 0 && (n & 0x80u)); }
int nJoursDuMois(const tm& st) { return CXTime::nGetDayInMonth(st.tm_year + 1900, st.tm_mon + 1); }
}  // namespace

bool CTaskScheduleInfo::_bJourOk(const tm& stDate) const {
    tm st = stDate;
    __SetWeekDay(st);
    const bool bJour = (m_nJours >> st.tm_mday) & 1u;
    const bool bSem = bSemaine(m_nJoursSemaine, st.tm_wday);
    // Day 13 and Friday: with 0 only a Friday the 13th matches, otherwise any 13th and any Friday.
    // With 0, an empty day or weekday set therefore matches nothing.
    return m_nCombinaisonJours == 0 ? bJour && bSem : bJour || bSem;
}

bool CTaskScheduleInfo::bTestDateOk(const tm& st) const {
    // The fields serve as shift counts below, so their ranges are checked first.
    if (st.tm_mon < 0 || st.tm_mon > 11 || st.tm_mday < 1 || st.tm_mday > 31) return false;
    if (!((m_nMois >> st.tm_mon) & 1u)) return false;
    if (!_bJourOk(st)) return false;
    // With both sets empty the day alone decides; minutes without hours match nothing.
    if ((m_nHeures & 0xFFFFFFu) == 0) return (m_nMinutes & 0x0FFFFFFFFFFFFFFFull) == 0;
    if (st.tm_hour < 0 || st.tm_hour > 23 || st.tm_min < 0 || st.tm_min > 59) return false;
    return ((m_nHeures >> st.tm_hour) & 1u) && ((m_nMinutes >> st.tm_min) & 1u);
}

// Walks forward from the start: month, day, hour, minute, each unit reset to
// its first value once a larger one has moved.
bool CTaskScheduleInfo::bGetNextSchedule(const tm& stDepuis, tm& stResultat) const {
    // Working on a copy lets the start and the result be the same object, and leaves the result
    // untouched on failure.
    tm t = stDepuis;
    t.tm_wday = -1;
    // Not computed again: the result carries -1 here.
    t.tm_yday = -1;
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_hour < 0 || t.tm_hour > 23 || t.tm_min < 0 ||
        t.tm_min > 59)
        return false;
    // Stray high bits must go, or the tests for an empty set would miss it.
    const uint32_t nMois = m_nMois & 0xFFFu, nHeures = m_nHeures & 0xFFFFFFu;
    const uint64_t nMinutes = m_nMinutes & 0x0FFFFFFFFFFFFFFFull;
    if (!nMois) return false;
    int nAnnees = 0;
    auto MoisSuivant = [&] {
        t.tm_mday = 1, t.tm_hour = 0, t.tm_min = 0;
        if (++t.tm_mon > 11) t.tm_mon = 0, ++t.tm_year, ++nAnnees;
    };
    auto JourSuivant = [&] {
        t.tm_hour = 0, t.tm_min = 0;
        if (++t.tm_mday > nJoursDuMois(t)) MoisSuivant();
    };
    // Each pass settles the fields from the largest down. Any carry starts a new pass, because the
    // new month, day or hour must be checked against its own set.
    while (nAnnees <= kANNEES_RECHERCHE) {
        // 1. Month.
        int m = t.tm_mon;
        while (m <= 11 && !((nMois >> m) & 1u)) ++m;
        if (m > 11) {
            // Forces the carry into January of the next year: from May with only March set, the
            // next pass finds 1 March.
            t.tm_mon = 11;
            MoisSuivant();
            continue;
        }
        // Smaller fields are reset only when the month moves; otherwise the start's own day and
        // time still bound the search.
        if (m != t.tm_mon) t.tm_mon = m, t.tm_mday = 1, t.tm_hour = 0, t.tm_min = 0;
        // 2. Day.
        const int D = nJoursDuMois(t);
        int d = t.tm_mday;
        while (d <= D) {
            tm st = t;
            st.tm_mday = d;
            if (_bJourOk(st)) break;
            ++d;
        }
        // Also reached at once when the start's day is past the month's end: 31 June goes on to 1
        // July.
        if (d > D) {
            MoisSuivant();
            continue;
        }
        if (d != t.tm_mday) t.tm_mday = d, t.tm_hour = 0, t.tm_min = 0;
        // 3. Hour: with both sets empty only 00:00 matches.
        if (!nHeures && !nMinutes) {
            if (t.tm_hour == 0 && t.tm_min == 0) break;
            JourSuivant();
            continue;
        }
        int h = t.tm_hour;
        while (h <= 23 && !((nHeures >> h) & 1u)) ++h;
        if (h > 23) {
            JourSuivant();
            continue;
        }
        if (h != t.tm_hour) t.tm_hour = h, t.tm_min = 0;
        // 4. Minute: with an empty set only minute 0 matches.
        int mn = t.tm_min;
        if (nMinutes) {
            while (mn <= 59 && !((nMinutes >> mn) & 1u)) ++mn;
        } else if (mn != 0) {
            mn = 60;
        }
        if (mn > 59) {
            t.tm_min = 0;
            // Hours 8 and 18, minutes 0 and 30, from 8:45: no minute is left, the hour becomes 9,
            // and the next pass stops at 18:00.
            if (++t.tm_hour > 23) JourSuivant();
            continue;
        }
        t.tm_min = mn;
        break;
    }
    if (nAnnees > kANNEES_RECHERCHE) return false;
    __SetWeekDay(t);
    // With -1, mktime works out daylight time itself; otherwise the start's indicator is passed
    // on.
    if (m_nHeureEte == 0) t.tm_isdst = -1;
    stResultat = t;
    return true;
}
