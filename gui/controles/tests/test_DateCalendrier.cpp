// The calendar's dates and public holidays: validity and moves of the date
// text, the clock default, and the holiday rules checked against python3
// (datetime, calendar and dateutil.easter) over whole ranges of years.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/strings/Tstring.h"
#include "base/testing/HorlogeTest.h"
#include "gui/application/Exe.h"
#include "gui/controles/DateCalendrier.h"
#include "gui/controles/JourFerie.h"
#include "gui/controles/tests/CalendrierEssai.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_date_calendrier {

using essai_calendrier::bPython;
using essai_calendrier::sAnsi;

// Widens byte by byte, which is right for ASCII only; it is enough here because the Python output
// it receives is digits.
std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// ---- the date text ----

TEST(DateCalendrier, Validite) {
    // A valid text has exactly 8 digits, a year from 1 to 9999, a month from 1 to 12 and a day
    // that exists in that month. "2024-1-1" and "2024o101" are 8 characters long, so they show
    // that the length alone does not decide.
    struct {
        const wchar_t* psz;
        bool bValide;
    } const cas[] = {
        {L"20240229", true},  {L"20230229", false}, {L"19000229", false}, {L"20000229", true},
        {L"15000229", false},  // Gregorian leap years all the way down
        {L"00010101", true},  {L"99991231", true},  {L"00000101", false}, {L"20241301", false},
        {L"20240001", false}, {L"20240230", false}, {L"20240100", false}, {L"202401011", false},
        {L"2024010", false},  {L"", false},         {L"2024-1-1", false}, {L"2024o101", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(sAnsi(c.psz));
        EXPECT_EQ(CDateCalendrier::s_bDateValide(c.psz), c.bValide);
    }
    EXPECT_FALSE(CDateCalendrier::s_bDateValide(nullptr));
}

TEST(DateCalendrier, ConstructionEtCopie) {
    // The cut comes before any check of the text: the first 8 characters of the 12 given form the
    // date and "1234" is dropped.
    CDateCalendrier a(L"202401011234");
    EXPECT_STREQ(a.pszGet(), L"20240101");  // at most 8 characters kept
    CDateCalendrier b(L"");
    EXPECT_TRUE(b.bEstVide());
    // A null text gives an empty date, as "" does. Only the constructor without argument takes the
    // day from the clock.
    CDateCalendrier c(nullptr);
    EXPECT_TRUE(c.bEstVide());
    c.SetDateFromPCXSTR(L"20240315");
    // Eight digits and the terminating zero.
    wchar_t sz[9];
    c.VersChaine(sz);
    EXPECT_STREQ(sz, L"20240315");
    c.SetDateFromPCXSTR(L"");
    EXPECT_TRUE(c.bEstVide());
    CDateTime dt;
    // The time of day, 10:11:12, leaves no trace in the date text.
    dt.Set(2025, 4, 20, 10, 11, 12, 0);
    c.InitDate(dt);
    EXPECT_STREQ(c.pszGet(), L"20250420");
}

TEST(DateCalendrier, AujourdhuiEtHorlogeInvalide) {
    {
        // 2024-02-15 12:00 UTC: the same day in any time zone within 11 hours.
        CHorlogeTest h(1707998400LL * 1000000);
        // The constructor reads the clock, so the test clock must be in place before the date is
        // made. Each clock has its own block so that the first is gone before the second is set.
        CDateCalendrier d;
        EXPECT_STREQ(d.pszGet(), L"20240215");
    }
    {
        // A clock past the year 9999 gives no valid date.
        CHorlogeTest h(253402344000LL * 1000000);  // 10000-01-01 12:00
        CDateCalendrier d;
        // When the clock gives no valid date, the default falls back to 1 January 1990 rather than
        // to an empty date.
        EXPECT_STREQ(d.pszGet(), L"19900101");
    }
}

TEST(DateCalendrier, ModifieJourEtDecalages) {
    CDateCalendrier d(L"20240215");
    // ModifieJour only rewrites the two day digits and does not check them against the month: 131
    // becomes 31 and leaves 20240231, a date that does not exist. The Decale methods tested below
    // stop at the month's last day instead.
    d.ModifieJour(1);
    EXPECT_STREQ(d.pszGet(), L"20240201");
    d.ModifieJour(131);  // day mod 100
    EXPECT_STREQ(d.pszGet(), L"20240231");
    CDateCalendrier v;
    v.SetDateFromPCXSTR(L"");
    // An empty date has no year or month to attach a day to, so it stays empty.
    v.ModifieJour(5);
    EXPECT_TRUE(v.bEstVide());

    // Each row gives the start, the days, months and years to move by, and the expected text.
    // Months carry into the year: March 2024 is month 2024 * 12 + 2 = 24290 counted from zero,
    // less 14 is 24276 = 2023 * 12 + 0, so January 2023. A day too large for the target month
    // becomes its last day.
    struct {
        const wchar_t* psz;
        int nJours, nMois, nAnnees;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {L"20240131", 0, 1, 0, L"20240229"},   {L"20230131", 0, 1, 0, L"20230228"},
        {L"20240229", 0, 0, 1, L"20250228"},   {L"20241231", 1, 0, 0, L"20250101"},
        {L"20240301", -1, 0, 0, L"20240229"},  {L"20240315", 0, -14, 0, L"20230115"},
        // 1500 has no 29 February: moves step over it or stop at the 28th.
        {L"15000228", 1, 0, 0, L"15000301"},   {L"15000301", -1, 0, 0, L"15000228"},
        {L"15000131", 0, 1, 0, L"15000228"},   {L"14960229", 0, 0, 4, L"15000228"},
        {L"99991231", 1, 0, 0, L"99991231"},   // out of the years: unchanged
        {L"00010101", 0, -1, 0, L"00010101"},  {L"20241301", 1, 1, 1, L"20241301"},  // invalid: unchanged
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(sAnsi(c.psz));
        CDateCalendrier x(c.psz);
        // Every row with a valid start has a single nonzero move, so the order of the three calls
        // does not affect its result. The invalid 20241301 goes through all three and must come
        // out untouched.
        if (c.nJours) x.DecaleJour(c.nJours);
        if (c.nMois) x.DecaleMois(c.nMois);
        if (c.nAnnees) x.DecaleAnnee(c.nAnnees);
        EXPECT_STREQ(x.pszGet(), c.pszAttendu);
    }
}

TEST(DateCalendrier, RequetesEtBornes) {
    EXPECT_EQ(CDateCalendrier(L"20240201").nGetNbJourMois(), 29);
    EXPECT_EQ(CDateCalendrier(L"21000201").nGetNbJourMois(), 28);
    // Without a date the month length is 31, the longest possible, and not 0.
    EXPECT_EQ(CDateCalendrier(L"").nGetNbJourMois(), 31);
    // Day numbers count from 1 January 1800 as day 1. An empty or invalid date gives 0.
    EXPECT_EQ(CDateCalendrier(L"18000101").nVersEntier(), 1);
    EXPECT_EQ(CDateCalendrier(L"").nVersEntier(), 0);
    EXPECT_EQ(CDateCalendrier(L"20241301").nVersEntier(), 0);
    // Weekdays run from 0 for Sunday to 6 for Saturday, the numbering the holiday rules use too.
    EXPECT_EQ(CDateCalendrier(L"20240331").nGetJourDeLaSemaine(), 0);  // a Sunday
    EXPECT_EQ(CDateCalendrier(L"20240406").nGetJourDeLaSemaine(), 6);

    const CDateCalendrier min(L"20240110"), max(L"20240120"), vide(L"");
    CDateCalendrier d(L"20240105");
    // The result tells whether the date was changed. The bounds are inclusive: once brought to
    // 20240120, the date is left alone by the next call, which returns false.
    EXPECT_TRUE(d.bCorrigeMinMax(min, max));
    EXPECT_STREQ(d.pszGet(), L"20240110");
    d.InitDate(L"20240125");
    EXPECT_TRUE(d.bCorrigeMinMax(min, max));
    EXPECT_STREQ(d.pszGet(), L"20240120");
    EXPECT_FALSE(d.bCorrigeMinMax(min, max));
    d.InitDate(L"20240125");
    EXPECT_FALSE(d.bCorrigeMinMax(vide, CDateCalendrier(L"20241399")));  // invalid bounds are no bounds

    CDateCalendrier tab[] = {CDateCalendrier(L"20240301"), CDateCalendrier(L"19991231"), CDateCalendrier(L"20240229")};
    // qsort moves the elements as raw bytes, so this use depends on the date objects tolerating
    // such a copy. With the smallest and the largest in place, the middle one can only be
    // 20240229.
    qsort(tab, 3, sizeof(CDateCalendrier), [](const void* a, const void* b) {
        return CDateCalendrier::nCompareCDateCalendrier(a, b);
    });
    EXPECT_STREQ(tab[0].pszGet(), L"19991231");
    EXPECT_STREQ(tab[2].pszGet(), L"20240301");
}

// Every day number and weekday of 1583..9999 against python3's date
// ordinals, sampled one day in 37.
TEST(DateCalendrier, JoursEtSemaineContrePython) {
    std::vector<std::string> mots;
    // Each line gives three words: the date, its day number and its weekday. The + 1 makes 1
    // January 1800 day 1, so earlier dates have numbers below 1, and % 7 turns Python's Sunday, 7,
    // into 0. The step of 37 days is not a multiple of 7, so the samples go through all weekdays.
    // Stepping past the year 9999 raises the overflow that ends the loop.
    ASSERT_TRUE(bPython("import datetime\n"
                        "o0 = datetime.date(1800,1,1).toordinal()\n"
                        "d = datetime.date(1583,1,1)\n"
                        "while d.year < 10000:\n"
                        "    print(d.strftime('%Y%m%d') if d.year >= 1000 else '%04d%02d%02d' % (d.year, d.month, d.day),"
                        " d.toordinal() - o0 + 1, d.isoweekday() % 7)\n"
                        "    try: d += datetime.timedelta(days=37)\n"
                        "    except OverflowError: break\n",
                        mots));
    // The loop reads the words by threes, so a missing or extra word would shift every later
    // comparison.
    ASSERT_EQ(mots.size() % 3, 0u);
    // About 83000 dates are expected (8417 years of 365.2425 days, divided by 37). The lower limit
    // catches output that stops early, which would otherwise pass with few dates checked.
    ASSERT_GT(mots.size(), 3u * 60000);
    for (size_t i = 0; i < mots.size(); i += 3) {
        const CDateCalendrier d(sLarge(mots[i]).c_str());
        ASSERT_EQ(d.nVersEntier(), std::stoi(mots[i + 1])) << mots[i];
        ASSERT_EQ(d.nGetJourDeLaSemaine(), std::stoi(mots[i + 2])) << mots[i];
    }
}

// Month and year moves of month ends against dateutil's relativedelta,
// which also takes the last day of a shorter target month.
TEST(DateCalendrier, DecalagesMoisContreDateutil) {
    std::vector<std::string> mots;
    // Each line gives the start, the move n, and the start moved by n months and by n years. Days
    // missing from a month, such as 30 February, are skipped. That leaves 65 starts in a common
    // year and 66 in a leap year: 457 starts with 10 moves each, 4570 lines, hence the limit of
    // 4000 below.
    ASSERT_TRUE(bPython("import datetime\n"
                        "from dateutil.relativedelta import relativedelta\n"
                        "for y in (1899, 1900, 1999, 2000, 2023, 2024, 2100):\n"
                        "  for m in range(1, 13):\n"
                        "    for d in (1, 15, 28, 29, 30, 31):\n"
                        "      try: x = datetime.date(y, m, d)\n"
                        "      except ValueError: continue\n"
                        "      for n in (-25, -13, -12, -1, 1, 11, 12, 13, 25, 48):\n"
                        "        print(x.strftime('%Y%m%d'), n, (x + relativedelta(months=n)).strftime('%Y%m%d'),"
                        " (x + relativedelta(years=n)).strftime('%Y%m%d'))\n",
                        mots));
    ASSERT_EQ(mots.size() % 4, 0u);
    ASSERT_GT(mots.size(), 4u * 4000);
    for (size_t i = 0; i < mots.size(); i += 4) {
        const std::wstring sDepart = sLarge(mots[i]);
        const int n = std::stoi(mots[i + 1]);
        // The moves change the object in place, so months and years each need their own copy of
        // the start. From 20240229 with n = 1, m becomes 20240329 and a becomes 20250228.
        CDateCalendrier m(sDepart.c_str()), a(sDepart.c_str());
        m.DecaleMois(n);
        a.DecaleAnnee(n);
        ASSERT_EQ(sAnsi(m.pszGet()), mots[i + 2]) << mots[i] << " + " << n << " months";
        ASSERT_EQ(sAnsi(a.pszGet()), mots[i + 3]) << mots[i] << " + " << n << " years";
    }
}

// ---- holidays ----

TEST(JourFerie, PaquesContreDateutil) {
    std::vector<std::string> mots;
    ASSERT_TRUE(bPython("from dateutil.easter import easter, EASTER_WESTERN\n"
                        "for y in range(1583, 10000):\n"
                        "    e = easter(y, EASTER_WESTERN)\n"
                        "    print('%04d%02d%02d' % (e.year, e.month, e.day))\n",
                        mots))
        << "python3-dateutil is needed (scripts/install-deps.sh)";
    // One word per year, in order, so that y - 1583 is the index of year y.
    ASSERT_EQ(mots.size(), 9999u - 1583u + 1u);
    wchar_t sz[9];
    for (int y = 1583; y <= 9999; ++y) {
        GetPaques(y, sz);
        ASSERT_EQ(sAnsi(sz), mots[y - 1583]) << y;
    }
    for (int y : {0, 1, 1582, 10000, -5, 2147483647}) {
        // The marker proves that GetPaques itself writes the empty text for a year outside 1583 to
        // 9999; a buffer left untouched would still hold the x.
        sz[0] = L'x';
        GetPaques(y, sz);
        EXPECT_EQ(sz[0], 0) << y;
    }
}

// The rule "MM?n?w" for every month of 2000..2100, every occurrence 1..5 and
// every weekday: the day it matches (0 when none) against python3's
// calendar.monthcalendar.
TEST(JourFerie, XemeJourSemaineContrePython) {
    std::vector<std::string> mots;
    // The script lists the days of the month that fall on weekday w and prints the k-th, or 0 when
    // there are fewer. Its loops over y, m, k and w must keep the same nesting as those below,
    // since the results are matched by position alone.
    ASSERT_TRUE(bPython("import calendar, datetime\n"
                        "for y in range(2000, 2101):\n"
                        "  for m in range(1, 13):\n"
                        "    n = calendar.monthrange(y, m)[1]\n"
                        "    for k in range(1, 6):\n"
                        "      for w in range(7):\n"
                        "        jours = [d for d in range(1, n + 1) if datetime.date(y, m, d).isoweekday() % 7 == w]\n"
                        "        print(jours[k - 1] if k <= len(jours) else 0)\n",
                        mots));
    ASSERT_EQ(mots.size(), 101u * 12 * 5 * 7);
    size_t i = 0;
    // Counts the wrong rules so that the test can give up after more than 10, rather than print a
    // failure for each of the 42420 cases.
    int nFautes = 0;
    for (int y = 2000; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m) {
            // The first of the month as a number, then as text: 2024 and 2 give 20240201, whose
            // month has 29 days.
            const int nJours = CDateCalendrier(sLarge(std::to_string(y * 10000 + m * 100 + 1)).c_str()).nGetNbJourMois();
            for (int k = 1; k <= 5; ++k)
                for (int w = 0; w < 7; ++w) {
                    // The rule is 6 characters long: m = 2, k = 5, w = 0 gives "02-5x0". The
                    // separators vary with k and w so that several are tried.
                    wchar_t szRegle[9];
                    // Any non-digit separators.
                    std::swprintf(szRegle, 9, L"%02d%lc%d%lc%d", m, k % 2 ? L'-' : L'/', k, w % 2 ? L'.' : L'x', w);
                    const CJourFerie r(szRegle);
                    int nTrouve = 0, nNb = 0;
                    // The search goes on after a match, so that a rule matching two days of the
                    // month is noticed. With no match nTrouve stays 0, which is also what the
                    // script prints.
                    for (int d = 1; d <= nJours; ++d) {
                        wchar_t szDate[9];
                        std::swprintf(szDate, 9, L"%04d%02d%02d", y, m, d);
                        if (r.bMatch(szDate)) {
                            nTrouve = d;
                            ++nNb;
                        }
                    }
                    if (nNb > 1 || std::to_string(nTrouve) != mots[i]) ++nFautes;
                    EXPECT_LE(nNb, 1);
                    EXPECT_EQ(std::to_string(nTrouve), mots[i]) << y << "-" << m << " n=" << k << " w=" << w;
                    ++i;
                    if (nFautes > 10) return;
                }
        }
}

// Four digits name a day of every year, eight digits a single date, and "@n" a day tied to Easter.
// With Easter on 31 March 2024, @1 is that day, @4 two days before it, @5 the day after, @2 39
// days after (9 May) and @3 50 days after (20 May). @0 and @6 match nothing.
TEST(JourFerie, Regles) {
    // In "MM-n-w" the n is strict: May 2024 has Sundays on the 5th and 12th, so "05-2-0" takes the
    // 12th. February 2024 has only four Sundays, so "02-5-0" matches nothing and does not fall
    // back to the last one. Likewise "0229" does not move to another day in a common year.
    struct {
        const wchar_t* pszRegle;
        const wchar_t* pszDate;
        bool bAttendu;
    } const cas[] = {
        {L"0229", L"20240229", true},  {L"0229", L"20000229", true},  {L"0229", L"20230301", false},
        {L"0229", L"21000228", false}, {L"1225", L"20241225", true},  {L"1225", L"20241226", false},
        {L"20241225", L"20241225", true}, {L"20241225", L"20251225", false},
        {L"@1", L"20240331", true},    {L"@4", L"20240329", true},    {L"@2", L"20240509", true},
        {L"@3", L"20240520", true},    {L"@5", L"20240401", true},    {L"@5", L"20240331", false},
        {L"@1", L"20250420", true},    {L"@6", L"20240331", false},   {L"@0", L"20240331", false},
        {L"05-2-0", L"20240512", true}, {L"05-2-0", L"20240505", false}, {L"11-4-4", L"20241128", true},
        {L"11-4-4", L"20241121", false}, {L"03-5-0", L"20240331", true}, {L"02-5-0", L"20240225", false},
        // Other forms are kept but match nothing.
        {L"12251", L"20241225", false}, {L"1225xyz", L"20241225", false}, {L"@", L"20240331", false},
        {L"", L"", false},             {L"", L"20240101", false},
        // Invalid dates are no holidays, except an identical full-date entry.
        {L"1399", L"20241399", false}, {L"0230", L"20240230", false}, {L"20241399", L"20241399", true},
        {L"0101", L"00000101", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(sAnsi(c.pszRegle) + " / " + sAnsi(c.pszDate));
        EXPECT_EQ(CJourFerie(c.pszRegle).bMatch(c.pszDate), c.bAttendu);
    }
    // "@1" in 1582: no Easter before the Gregorian dates.
    const CJourFerie paques(L"@1");
    // March and April are scanned because Western Easter falls between 22 March and 25 April.
    for (int m = 3; m <= 4; ++m)
        for (int d = 1; d <= 30; ++d) {
            wchar_t sz[9];
            std::swprintf(sz, 9, L"1582%02d%02d", m, d);
            EXPECT_FALSE(paques.bMatch(sz)) << sAnsi(sz);
        }
    EXPECT_FALSE(paques.bMatch(static_cast<const wchar_t*>(nullptr)));
}

TEST(JourFerie, Tableau) {
    CTableauJourFeries t;
    // Being defined is separate from having entries: a table that was never set differs from one
    // that was deliberately emptied.
    EXPECT_FALSE(t.bEstDefini());
    t.SupprimeTout();  // clearing an empty table still defines it
    EXPECT_TRUE(t.bEstDefini());
    t.AjouteJourFerie(L"0101");
    t.AjouteJourFerie(L"@1");
    // A rule already present is not added twice, so the count below is 2 after three calls.
    t.AjouteJourFerie(L"0101");
    EXPECT_EQ(t.nGetNbElement(), 2);
    CTString s;
    t.GetListeJourFerie(s);
    // The rules come in the order they were added, with a line break between them and none after
    // the last.
    EXPECT_STREQ(s.pszGet(), L"0101\r\n@1");
    EXPECT_TRUE(t.bEstJourFerie(L"20240101"));
    // The same question asked with a date object; here the match comes from "@1", Easter 2024.
    EXPECT_TRUE(t.bEstJourFerie(CDateCalendrier(L"20240331")));
    EXPECT_FALSE(t.bEstJourFerie(L"20240102"));
    EXPECT_FALSE(t.bEstJourFerie(static_cast<const wchar_t*>(nullptr)));
    // A date text longer than 8 characters is no date.
    EXPECT_FALSE(t.bEstJourFerie(L"202401019"));
    // A rule longer than 8 characters is no rule: it would otherwise be cut
    // into a different one.
    t.AjouteJourFerie(L"202412250");
    EXPECT_EQ(t.nGetNbElement(), 2);
    EXPECT_FALSE(t.bEstJourFerie(L"20241225"));
    EXPECT_FALSE(CJourFerie(L"202412250").bMatch(L"20241225"));
    t.SupprimeTout();
    EXPECT_EQ(t.nGetNbElement(), 0);
    // The text still holds the earlier list, so this also checks that an empty table overwrites
    // it.
    t.GetListeJourFerie(s);
    EXPECT_STREQ(s.pszGet(), L"");
}

// Each application has its own table, made empty and undefined with it.
TEST(JourFerie, TableDeLApplication) {
    CExe* pclExe = new CExe();
    CTableauJourFeries* pclTable = pclExe->pclGetTableauJourFeries();
    ASSERT_NE(pclTable, nullptr);
    EXPECT_FALSE(pclTable->bEstDefini());
    EXPECT_EQ(pclTable->nGetNbElement(), 0);
    pclTable->AjouteJourFerie(L"0101");
    // The first application is still alive here, so different addresses do prove two tables. Had
    // it been released first, the allocator could have given the same address out again.
    CExe* pclAutre = new CExe();
    ASSERT_NE(pclAutre->pclGetTableauJourFeries(), pclTable);
    EXPECT_FALSE(pclAutre->pclGetTableauJourFeries()->bEstDefini());
    // Gives back the reference each application has held since its creation. The table pointers
    // came from the applications and are not freed here.
    pclAutre->nRelease();
    pclExe->nRelease();
}

}  // namespace essai_date_calendrier
