// Calendar rules and day numbers of CDateTimeBase; from 1583 on compared
// with python3's datetime.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/text/STR.h"
#include "base/platform/WinApi.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

// Binary values and counted strings need the host's allocator.
class CFixtureDateTime : public CFixtureServices {};

// Set stores the fields as given, so this also builds dates that do not exist, such as 30 February
// 2024, which the tests use to reach the refusals. The order is year, month, day, whereas
// s_nDateVersEntier takes day, month, year.
CDateTimeBase Dt(int a, int m, int j, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    CDateTimeBase dt{};
    dt.Set(a, m, j, h, mi, s, ms);
    return dt;
}

// The full form has 17 digits, from a four-digit year down to three digits of milliseconds, and
// the 18th character holds the terminator. The first 8 characters are the date, which several
// tests compare alone.
std::string sTexte(const CDateTimeBase& dt) {
    char sz[18];
    dt.VersChaine(sz, 17);
    return sz;
}

struct SDateTest {
    int a, m, j;
};

// Dates from 1583 to 9999: edges of years, months and centuries, and a
// pseudo-random spread.
std::vector<SDateTest> DatesGregoriennes() {
    // Several entries sit where the ISO year differs from the calendar year: 1 January 2021 is in
    // week 53 of 2020, 30 December 2024 in week 1 of 2025. 1700, 1800 and 1900 are not leap years,
    // 1600 and 2000 are.
    std::vector<SDateTest> v = {{1583, 1, 1},  {1600, 2, 29}, {1700, 2, 28}, {1700, 3, 1},  {1799, 12, 31},
                                {1800, 1, 1},  {1900, 2, 28}, {1900, 3, 1},  {1970, 1, 1},  {2000, 1, 1},
                                {2000, 2, 29}, {2020, 12, 31}, {2021, 1, 1}, {2024, 12, 30}, {2024, 12, 31},
                                {2026, 1, 1},  {9999, 12, 31}, {9999, 1, 4}, {2008, 12, 29}, {2010, 1, 3}};
    // The seed is fixed, so a failing date comes back on each run. The arithmetic must stay
    // unsigned: its wrap at 32 bits is defined, a signed overflow is not.
    uint32_t x = 12345;
    for (int i = 0; i < 300; ++i) {
        x = x * 1103515245u + 12345u;
        const int a = 1583 + static_cast<int>((x >> 8) % (9999 - 1583 + 1));
        const int m = 1 + static_cast<int>((x >> 4) % 12);
        // The day is drawn last because its range depends on the month and year already drawn:
        // February 1900 gives 1 to 28. An impossible day would make Python's date constructor
        // raise.
        const int j = 1 + static_cast<int>(x % CDateTimeBase::s_nGetNbJourMois(m, a));
        v.push_back({a, m, j});
    }
    return v;
}

}  // namespace

TEST(DateTimeBase, DayNumbersJulianDaysAndIsoWeeksAgreeWithPythonFrom1583) {
    const std::vector<SDateTest> dates = DatesGregoriennes();
    std::string sArgs;
    for (const SDateTest& d : dates)
        sArgs += std::to_string(d.a) + "-" + std::to_string(d.m) + "-" + std::to_string(d.j) + " ";
    std::vector<std::string> mots;
    // Python counts days from 1 January of year 1, so 1 January 1800 is ordinal 657072 and becomes
    // 1 here. Adding 1721425 instead gives the Julian day: 1 January 2000 is ordinal 730120, hence
    // 2451545.
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime\n"
                                "for a in sys.argv[1:]:\n"
                                "    y, m, d = map(int, a.split('-'))\n"
                                "    o = datetime.date(y, m, d)\n"
                                "    print(o.toordinal() - 657071, o.toordinal() + 1721425, *o.isocalendar())\n",
                                sArgs, mots));
    // Python prints five words a date, and the loop below reads them at 5 * i. A different count
    // would shift every later comparison or read past the end, so the test stops here.
    ASSERT_EQ(mots.size(), dates.size() * 5);
    for (size_t i = 0; i < dates.size(); ++i) {
        const SDateTest& d = dates[i];
        const int n = CDateTimeBase::s_nDateVersEntier(d.j, d.m, d.a);
        CDateTimeBase dt{};
        dt.Set(d.a, d.m, d.j, 0, 0, 0, 0);
        int nAnneeIso = 0, nSemaine = 0, nJourIso = 0;
        dt.VersISO8601YWD(nAnneeIso, nSemaine, nJourIso);
        const std::string sNotre = std::to_string(n) + " " + std::to_string(dt.nVersJourJulien()) + " " +
                                   std::to_string(nAnneeIso) + " " + std::to_string(nSemaine) + " " +
                                   std::to_string(nJourIso);
        EXPECT_EQ(sNotre, mots[5 * i] + " " + mots[5 * i + 1] + " " + mots[5 * i + 2] + " " + mots[5 * i + 3] + " " +
                              mots[5 * i + 4])
            << d.a << "-" << d.m << "-" << d.j;
        // ISO numbers Monday 1 to Sunday 7, while nGetJourDeLaSemaine gives Sunday 0; the
        // remainder by 7 changes Sunday alone.
        EXPECT_EQ(dt.nGetJourDeLaSemaine(), nJourIso % 7);
        int j = 0, m = 0, a = 0;
        ASSERT_TRUE(CDateTimeBase::s_bEntierVersDate(n, &j, &m, &a));
        EXPECT_EQ(a * 10000 + m * 100 + j, d.a * 10000 + d.m * 100 + d.j);
    }
}

// Zero is an ambiguous answer: it is the number of 31 December 1799 and also what an impossible
// date gets. Dates before that day have negative numbers, so a caller can't test the sign for
// validity.
TEST(DateTimeBase, FixedDayNumbersAndLeapYears) {
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(1, 1, 1800), 1);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(31, 12, 1799), 0);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(1, 1, 1970), CDateTimeBase::JOUR_1970);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(31, 12, 9999), CDateTimeBase::JOUR_MAX);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(29, 2, 1900), 0);
    EXPECT_NE(CDateTimeBase::s_nDateVersEntier(29, 2, 2000), 0);
    EXPECT_NE(CDateTimeBase::s_nDateVersEntier(29, 2, 1500), 0);  // every fourth year up to 1582
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(1, 13, 2000), 0);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(1, 1, 0), 0);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(1, 1, 10000), 0);
    int j = 0;
    EXPECT_FALSE(CDateTimeBase::s_bEntierVersDate(CDateTimeBase::JOUR_MAX + 1, &j, &j, &j));
    // The range is closed at both ends: the day after 31 December 9999 and the day before 1
    // January 1 are refused.
    EXPECT_FALSE(CDateTimeBase::s_bEntierVersDate(CDateTimeBase::s_nDateVersEntier(1, 1, 1) - 1, &j, &j, &j));
}

// Every valid date from 1 January 1 to 31 December 9999 gets the number one
// above its predecessor's, and the reverse conversion gives it back: no
// repeat or gap around 1582 or anywhere else.
TEST(DateTimeBase, DayNumbersRunOnWithoutGapOrRepeat) {
    // Starting one below the first date lets that date pass the same check as the others. 5 to 14
    // October 1582 are walked through too and each has its own number, unlike in the Julian day
    // count, where the 10th shares a value with the 15th.
    int nPrecedent = CDateTimeBase::s_nDateVersEntier(1, 1, 1) - 1;
    for (int a = 1; a <= 9999; ++a)
        for (int m = 1; m <= 12; ++m)
            for (int j = 1, nFin = CDateTimeBase::s_nGetNbJourMois(m, a); j <= nFin; ++j) {
                const int n = CDateTimeBase::s_nDateVersEntier(j, m, a);
                // ASSERT rather than EXPECT: the loops cover more than three and a half million
                // dates, and one wrong number would otherwise be reported over and over.
                ASSERT_EQ(n, nPrecedent + 1) << a << "-" << m << "-" << j;
                int jj = 0, mm = 0, aa = 0;
                ASSERT_TRUE(CDateTimeBase::s_bEntierVersDate(n, &jj, &mm, &aa));
                ASSERT_TRUE(jj == j && mm == m && aa == a) << n;
                nPrecedent = n;
            }
    EXPECT_EQ(nPrecedent, CDateTimeBase::JOUR_MAX);
    // The pairs that collided under the old correction.
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(11, 3, 1500) - CDateTimeBase::s_nDateVersEntier(1, 3, 1500), 10);
    EXPECT_EQ(CDateTimeBase::s_nDateVersEntier(1, 1, 1501) - CDateTimeBase::s_nDateVersEntier(31, 12, 1500), 1);
}

// Up to 4 October 1582 the Julian day follows the Julian calendar, from the 15th the Gregorian
// one, and the two dates have consecutive values. In 1500, a leap year under the Julian rule, 1
// March is day 31 + 29 + 1 = 61.
TEST(DateTimeBase, JulianDaysAroundTheReformAndWeekdays) {
    EXPECT_EQ(Dt(1, 1, 1).nVersJourJulien(), 1721424);
    EXPECT_EQ(Dt(1582, 10, 4).nVersJourJulien(), 2299160);
    EXPECT_EQ(Dt(1582, 10, 15).nVersJourJulien(), 2299161);
    EXPECT_EQ(Dt(1582, 10, 10).nVersJourJulien(), 2299161);  // a day that never was
    EXPECT_EQ(Dt(2000, 1, 1).nGetJourDeLaSemaine(), 6);
    EXPECT_EQ(Dt(2024, 12, 31).nGetJourDansAnnee(), 366);
    EXPECT_EQ(Dt(1500, 3, 1).nGetJourDansAnnee(), 61);
    int a = 0, w = 0, d = 0;
    Dt(2021, 1, 1).VersISO8601YWD(a, w, d);
    // Year, week and weekday are packed into one number, so a single comparison covers all three:
    // 1 January 2021, a Friday in week 53 of 2020, gives 2020535.
    EXPECT_EQ(a * 1000 + w * 10 + d, 2020 * 1000 + 53 * 10 + 5);
    Dt(2024, 12, 31).VersISO8601YWD(a, w, d);
    EXPECT_EQ(a * 1000 + w * 10 + d, 2025 * 1000 + 1 * 10 + 2);
}

// A day too large for its month is brought back to the last one and accepted, so 31 in April gives
// 30. Values such as day 0 or month 13 return false but are stored all the same, so a caller that
// ignores the result holds an invalid date.
TEST(DateTimeBase, FieldSettersAndShifts) {
    CDateTimeBase dt = Dt(2023, 4, 10);
    EXPECT_TRUE(dt.bModifieJour(31));
    EXPECT_EQ(dt.nGetJour(), 30);
    EXPECT_FALSE(dt.bModifieJour(0));
    EXPECT_EQ(dt.nGetJour(), 0);
    dt = Dt(2024, 2, 29);
    EXPECT_TRUE(dt.bModifieAnnee(2023));
    EXPECT_EQ(sTexte(dt).substr(0, 8), "20230228");
    EXPECT_FALSE(dt.bModifieAnnee(0));
    EXPECT_FALSE(dt.bModifieMois(13));
    EXPECT_EQ(dt.nGetMois(), 13);
    EXPECT_FALSE(dt.bModifieHeure(24));
    EXPECT_TRUE(dt.bModifieMinute(59));
    // m_dwHeure counts milliseconds since midnight. The refused hour 24 contributes nothing, which
    // leaves 59 minutes, or 3540000.
    EXPECT_EQ(dt.m_dwHeure, 59u * 60000);

    // The month moves first, then the day is cut to the new month's length. From 31 March 2024,
    // -13 months reaches February 2023 and day 28; from December 2024, 12 + 25 = 37 gives January
    // three years on.
    struct SCas {
        CDateTimeBase dt;
        int nMois;
        const char* pszAttendu;
    } aMois[] = {{Dt(2023, 1, 31), 1, "20230228"},   {Dt(2024, 1, 31), 1, "20240229"},
                 {Dt(2024, 1, 15), -1, "20231215"},  {Dt(2024, 3, 31), -13, "20230228"},
                 {Dt(2024, 12, 5), 25, "20270105"},  {Dt(2000, 5, 5), -24, "19980505"}};
    for (SCas& c : aMois) {
        EXPECT_TRUE(c.dt.bDecaleMois(c.nMois));
        EXPECT_EQ(sTexte(c.dt).substr(0, 8), c.pszAttendu);
    }

    // A refused shift leaves both date and time untouched.
    dt = Dt(9999, 12, 31, 1);
    EXPECT_FALSE(dt.bDecaleJour(1));
    EXPECT_EQ(sTexte(dt), "99991231010000000");
    // An empty date is not an error for a shift: it answers true and stays empty.
    CDateTimeBase vide{};
    EXPECT_TRUE(vide.bDecaleJour(5));
    EXPECT_EQ(vide.m_dwDate, 0u);
    dt = Dt(2024, 1, 1);
    EXPECT_TRUE(dt.bDecaleMilli(-1));
    EXPECT_EQ(sTexte(dt), "20231231235959999");
    // The LL suffix is needed, as 366 days in milliseconds exceed 32 bits. From the last
    // millisecond of 2023, 366 days lead to that of 2024, a leap year, and 2 ms more to
    // 00:00:00.001 on 1 January 2025.
    EXPECT_TRUE(dt.bDecaleMilli(86400000LL * 366 + 2));
    EXPECT_EQ(sTexte(dt), "20250101000000001");
    dt = Dt(1, 1, 1);
    EXPECT_FALSE(dt.bDecaleJour(-1));
    // INT64_MIN has no positive counterpart in 64 bits, so the shift can't rely on negating its
    // argument.
    EXPECT_FALSE(dt.bDecaleMilli(INT64_MIN));
    dt.InitDateFromTime_t(0);
    EXPECT_EQ(sTexte(dt), "19700101000000000");
    // Here -1 is an ordinary time, one second before 1970, and not an error mark.
    dt.InitDateFromTime_t(-1);
    EXPECT_EQ(sTexte(dt), "19691231235959000");
}

// A year shifted out of 1-9999 is refused rather than wrapped in its 16-bit
// field.
TEST(DateTimeBase, YearShiftsStayInRange) {
    CDateTimeBase dt = Dt(2024, 2, 29);
    EXPECT_TRUE(dt.bDecaleAnnee(1));
    EXPECT_EQ(sTexte(dt).substr(0, 8), "20250228");
    // 2025 + 63512 is 65537, which cut to 16 bits would pass for year 1. 8000 leads to year 10025,
    // -2025 to year 0, and the two extremes overflow or nearly so if added in 32 bits.
    for (int n : {65536 - 2025 + 1, 8000, -2025, INT32_MAX, INT32_MIN}) {
        CDateTimeBase x = Dt(2025, 6, 1);
        EXPECT_FALSE(x.bDecaleAnnee(n)) << n;
        EXPECT_EQ(sTexte(x).substr(0, 8), "20250601");
    }
    // The same traps in months: from June 2025 the first shift reaches January 65537, the third
    // December of year 0, just below the lowest year allowed.
    for (int n : {12 * (65536 - 2025) + 7, 12 * 8000, -12 * 2024 - 6, INT32_MAX, INT32_MIN}) {
        CDateTimeBase x = Dt(2025, 6, 1);
        EXPECT_FALSE(x.bDecaleMois(n)) << n;
        EXPECT_EQ(sTexte(x).substr(0, 8), "20250601");
    }
    // dt still holds 28 February 2025 from the first shift. The result is 28 August 9999: the day
    // is only ever lowered, not restored to the 29 it started from.
    EXPECT_TRUE(dt.bDecaleMois(12 * 7974 + 6));
    EXPECT_EQ(sTexte(dt).substr(0, 8), "99990828");
}

TEST(DateTimeBase, DifferencesAndValidity) {
    int n = 0;
    EXPECT_TRUE(CDateTimeBase::bCalculeDiffJour(Dt(2024, 3, 1), Dt(2024, 2, 1), &n));
    EXPECT_EQ(n, 29);
    EXPECT_FALSE(CDateTimeBase::bCalculeDiffJour(Dt(1900, 2, 29), Dt(2024, 2, 1), &n));
    CDureeBase d{};
    // The first argument is the later time: 00:00:00.005 minus 23:00 the day before is one hour
    // and 5 ms, or 3600005.
    EXPECT_EQ(CDateTimeBase::nCalculeDuree(Dt(2024, 1, 2, 0, 0, 0, 5), Dt(2024, 1, 1, 23), &d), 0);
    EXPECT_EQ(d.m_llDuree, 3600005);
    EXPECT_EQ(CDateTimeBase::nCalculeDuree(Dt(2024, 2, 30), Dt(2024, 1, 1), &d), 110);
    // With 0 as third argument the impossible date is not reported: the call answers 0 and gives a
    // zero duration, where nCalculeDuree answers 110.
    EXPECT_EQ(CDateTimeBase::nCalculeDureeEx(Dt(2024, 2, 30), Dt(2024, 3, 1), 0, &d), 0);
    EXPECT_EQ(d.m_llDuree, 0);
    EXPECT_EQ(Dt(1970, 1, 2, 0, 0, 1).VersMsDepuis1Janvier1970(), 86401000);
    EXPECT_EQ(Dt(2024, 2, 30).nVersEntier(&n), 110);
    // Year 0 passes this check although s_nDateVersEntier gives it no day number, so a date valid
    // here may still fail to convert.
    EXPECT_TRUE(Dt(0, 1, 1).bIsPartieDateValide());
    EXPECT_FALSE(Dt(2023, 2, 29).bIsPartieDateValide());
    CDateTimeBase dt{};
    EXPECT_FALSE(dt.bSetPartieDateValide(10000, 1, 1));
    EXPECT_FALSE(dt.bSetPartieHeureValide(static_cast<unsigned>(-1), 0, 0, 0));
    // The date decides first and the time only between equal dates: midnight on the 2nd is after
    // 23:00 on the 1st.
    EXPECT_EQ(CDateTimeBase::nCompare(Dt(2024, 1, 2), Dt(2024, 1, 1, 23)), 1);
    EXPECT_EQ(CDateTimeBase::nCompare(Dt(2024, 1, 1, 1), Dt(2024, 1, 1, 2)), -1);
    EXPECT_EQ(CDateTimeBase::s_nCompareDateSeule(Dt(2024, 1, 1, 1), Dt(2024, 1, 1, 2)), 0);
}

// A zone is read over but not applied: with +01:00 the hour stays 10. One to three fraction digits
// are scaled to milliseconds, so .12 gives 120, while four give 0. Missing parts are zero, so
// 202401 leaves day 0, with no validity check.
TEST(DateTimeBase, FromStringIsoAndCompact) {
    struct {
        const char* psz;
        const char* pszAttendu;
    } aCas[] = {
        {"2024-01-15T10:20:30.5Z", "20240115102030500"},
        {"2024-01-15T10:20:30.12+01:00", "20240115102030120"},
        {"2024-01-15 10:20:30.123", "20240115102030123"},
        {"2024-01-15T10:20:30.1234", "20240115102030000"},
        {"2024-01-15T10:20:30", "20240115102030000"},
        {"2024-01-15", "20240115000000000"},
        {"20240115102030", "20240115102030000"},
        {"2024011510203045", "20240115102030450"},
        {"202401151020304", "20240115102030400"},
        {"202401", "20240100000000000"},
        {"", "00000000000000000"},
    };
    for (const auto& c : aCas) {
        // The value starts out filled, so any field the parser failed to reset would show in the
        // text.
        CDateTimeBase dt = Dt(1999, 9, 9, 9);
        dt.FromString(c.psz);
        EXPECT_EQ(sTexte(dt), c.pszAttendu) << c.psz;
    }
    // An ISO text ending right after the fraction's point: nothing past its
    // end is read (an exact-size heap block lets the sanitizer see it).
    const char szPoint[] = "2024-01-15T10:20:30.";
    char* pszTas = new char[sizeof szPoint];
    std::memcpy(pszTas, szPoint, sizeof szPoint);
    CDateTimeBase dt{};
    dt.FromString(pszTas);
    EXPECT_EQ(sTexte(dt), "20240115102030000");
    delete[] pszTas;
    dt.FromString(nullptr);
    EXPECT_EQ(dt.m_dwDate, 0u);
}

// Time digits must come in whole pairs up to the seconds, so 1, 123 and 12305 are refused. After
// six digits the rest is lenient: up to three digits count as a fraction, later ones are dropped
// and a letter ends the reading.
TEST_F(CFixtureDateTime, ValidatingTimeParserAndBinaryForms) {
    struct {
        const char* psz;
        bool bOk;
        uint32_t nMs;
    } aCas[] = {{"", true, 0},        {"12", true, 43200000},     {"1", false, 0},       {"123", false, 0},
                {"1230", true, 45000000}, {"12305", false, 0},  {"123059", true, 45059000},
                {"1230591", true, 45059100}, {"12305912", true, 45059120}, {"123059123", true, 45059123},
                {"1230591234", true, 45059123}, {"123059x", true, 45059000}, {"12a059", false, 0},
                {"x2", false, 0},     {"240000", false, 0},       {"236000", false, 0}};
    for (const auto& c : aCas) {
        CDateTimeBase dt{};
        // A non-zero start proves that the empty text, which is accepted, really writes 0.
        dt.m_dwHeure = 7;
        EXPECT_EQ(dt.__bSetPartieHeureValide(c.psz), c.bOk) << c.psz;
        if (c.bOk) EXPECT_EQ(dt.m_dwHeure, c.nMs) << c.psz;
    }
    // A bad date answers 110, a good date followed by a bad time 111. 20240215123 falls in the
    // second case: its three time digits do not form whole pairs.
    struct {
        const char* psz;
        int nCode;
    } aBin[] = {{"2024021", 110},          {"20240230", 110}, {"2024x215", 110}, {"20240215", 0},
                {"20240215123", 111},      {"2024021512305912", 0}, {"20240215250000", 111}};
    for (const auto& c : aBin) {
        CKLBIN bin(reinterpret_cast<const unsigned char*>(c.psz), static_cast<int>(std::strlen(c.psz)));
        CDateTimeBase dt{};
        EXPECT_EQ(dt.nDepuisBinaireValide(&bin, 0), c.nCode) << c.psz;
    }
    CKLBIN bin;
    const CDateTimeBase dt = Dt(2024, 2, 15, 12, 30, 59, 120);
    ASSERT_EQ(dt.nVersBinaire(&bin, 0), 0);
    ASSERT_EQ(bin.nGetSize(), 17);
    CDateTimeBase relu{};
    relu.DepuisBinaire(&bin, 0);
    EXPECT_EQ(CDateTimeBase::nCompare(relu, dt), 0);
}

TEST_F(CFixtureDateTime, TextFormsAndComparisons) {
    const CDateTimeBase dt = Dt(2024, 1, 15, 9, 5, 7, 30);
    wchar_t sz[20];
    dt.VersChaine(sz, 17);
    EXPECT_STREQ(sz, L"20240115090507030");
    dt.VersChaine(sz, 6);
    EXPECT_STREQ(sz, L"202401");
    // The count passed is larger than the buffer on purpose: the date form stops at 8 digits and
    // the time form at 9, so at most 10 characters are written with the terminator.
    char szA[12];
    dt.nVersDate(szA, 20);
    EXPECT_STREQ(szA, "20240115");
    dt.nVersHeure(szA, 20);
    EXPECT_STREQ(szA, "090507030");
    dt.nVersHeure(szA, 4);
    EXPECT_STREQ(szA, "0905");
    EXPECT_STREQ(dt.VersChaineFormate().pszGet(), L"2024-1-15 9:5:7,30");
    EXPECT_STREQ(dt.VersChaine().pszGet(), L"20240115090507030");
    // When both texts have digits only the shorter length is compared, so 2024 equals any date of
    // that year. An empty or null text does not follow this rule: it ranks below a non-empty one.
    EXPECT_EQ(CDateTimeBase::nCompareDate(L"2024", L"20240115"), 0);
    EXPECT_EQ(CDateTimeBase::nCompareDate(L"", L""), 0);
    EXPECT_EQ(CDateTimeBase::nCompareDate(nullptr, L"1"), -1);
    EXPECT_EQ(CDateTimeBase::nCompareDate(L"1", L""), 1);
    EXPECT_EQ(CDateTimeBase::nCompareHeure(L"0905", L"0906"), -1);
    EXPECT_EQ(CDateTimeBase::nCompare(&dt, L"202401150905"), 0);
    EXPECT_EQ(CDateTimeBase::nCompare(&dt, L"20240116"), -1);
    // From position 2 only 34 remains of the three digits asked for. With 1 as last argument the
    // missing digit counts as zero, giving 340; with 0 the incomplete field gives 0.
    EXPECT_EQ(CDateTimeBase::nGetPropDateTime("1234", 2, 3, 1), 340);
    EXPECT_EQ(CDateTimeBase::nGetPropDateTime("1234", 2, 3, 0), 0);
    EXPECT_EQ(CDateTimeBase::nGetPropDateTime(L"1234", 4, 2, 1), 0);
    char szP[8] = "xxxxxxx";
    // The last argument is the length of the whole text: the terminator goes there and digits
    // beyond it are dropped. Below, 007 written at 3 with length 4 keeps only its first 0.
    CDateTimeBase::SetPropDateTime(szP, 1, 3, 7, 5);
    EXPECT_STREQ(szP, "x007x");
    CDateTimeBase::SetPropDateTime(szP, 3, 3, 7, 4);
    EXPECT_STREQ(szP, "x000");
}

TEST(DateTimeBase, BufferFormIsDateWordThenTime) {
    CKVBuffer buf;
    CDateTime dt{};
    dt.Set(2024, 3, 15, 13, 45, 30, 250);
    buf << dt;
    ASSERT_EQ(buf.nGetSize(), 8u);
    // Both words are little-endian. The date is day, month, then the year 0x07E8 = 2024; the time
    // is 0x02F3C58A = 49530250, the milliseconds from midnight to 13:45:30.250.
    const uint8_t aAttendu[8] = {15, 3, 0xE8, 0x07, 0x8A, 0xC5, 0xF3, 0x02};
    EXPECT_EQ(std::memcmp(buf.pbyGetData(), aAttendu, 8), 0);
    buf.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDateTime relu{};
    buf >> relu;
    EXPECT_EQ(CDateTimeBase::nCompare(relu, dt), 0);
}

// System and file date records: each part of the time only when in range,
// the date through the field setters.
TEST_F(CFixtureDateTime, RecordsAndAllocatedTexts) {
    CDateTimeBase dt = Dt(2023, 1, 31, 1, 2, 3, 4);
    // The third member of SYSTEMTIME is the day of the week, so the day of the month is the 15
    // that follows the 0.
    const SYSTEMTIME st{2024, 2, 0, 15, 25, 30, 61, 999};
    dt.InitDate(&st);
    EXPECT_EQ(sTexte(dt), "20240215013003999");  // hour 25 and second 61 left as they were
    struct SFichier {
        uint16_t wYear, wMonth, wDay, wHour, wMinute, wSecond, wMilliseconds;
    } stF{2024, 2, 30, 5, 6, 7, 1000};
    dt.InitDateFromXFileTime(stF);
    EXPECT_EQ(sTexte(dt), "20240229050607999");  // day 30 moved back to February's end
    SYSTEMTIME stSortie{};
    EXPECT_EQ(dt.nVersSysteme(&stSortie), 0);
    EXPECT_EQ(stSortie.wDay, 29);
    EXPECT_EQ(stSortie.wMilliseconds, 999);
    // The record is still filled from the previous call, so the zero hour below shows that it is
    // rewritten whole; likewise the time call that follows clears the year.
    EXPECT_EQ(CDateTimeBase::nDateVersSysteme(L"20240315", &stSortie), 0);
    EXPECT_EQ(stSortie.wYear * 10000 + stSortie.wMonth * 100 + stSortie.wDay, 20240315);
    EXPECT_EQ(stSortie.wHour, 0);
    EXPECT_EQ(CDateTimeBase::nHeureVersSysteme(L"1230455", &stSortie), 0);
    EXPECT_EQ(stSortie.wYear, 0);
    EXPECT_EQ(stSortie.wHour * 10000 + stSortie.wMinute * 100 + stSortie.wSecond, 123045);
    EXPECT_EQ(stSortie.wMilliseconds, 500);

    // The caller owns this text and must release it with STR_Delete.
    wchar_t* psz = dt.pszCreeChaine();
    EXPECT_STREQ(psz, L"20240229050607999");
    STR_Delete(psz);
    CXYString<wchar_t> s;
    EXPECT_EQ(dt.nVersChaine(&s), 0);
    EXPECT_STREQ(s.pszGet(), L"20240229050607999");
    CDateTimeBase lu{};
    // The fifth digit is half a month and is ignored. The year sits in the upper 16 bits, above
    // month and day.
    lu.__SetPartieDate(L"20241");
    EXPECT_EQ(lu.m_dwDate, 2024u << 16);
}

// The date texts of ISDATE and TO_DATE: eight digits of a valid date, then
// optionally a valid time; the time of day is reset whatever the answer.
TEST(DateTimeBase, DateTextsOfEightDigitsAndCurrentDateDigits) {
    struct SCas {
        const wchar_t* psz;
        int nCode;
        uint32_t dwDate, dwHeure;
    };
    const SCas tab[] = {
        {L"20200229", 0, 29 | 2 << 8 | 2020 << 16, 0},
        {L"20210229", 110, 0, 0},
        {L"2021022", 110, 0, 0},
        {L"2021-05-07", 110, 0, 0},
        {L"20210507103000", 0, 7 | 5 << 8 | 2021 << 16, 37800000},
        {L"20210507103000123", 0, 7 | 5 << 8 | 2021 << 16, 37800123},
        {L"20210507993000", 111, 0, 0},
        {L"2021050710\x00e9", 111, 0, 0},
        {L"00000101", 0, 1 | 1 << 8, 0},
        {L"20211301", 110, 0, 0},
    };
    for (const SCas& c : tab) {
        CDateTimeBase dt = Dt(1999, 9, 9, 9);
        EXPECT_EQ(dt.nFromStringAAAMMDDValide(c.psz), c.nCode);
        // On failure the date keeps its former value, 9 September 1999, while the time is already
        // zero, so a caller can't treat a refused call as having changed nothing.
        EXPECT_EQ(dt.m_dwDate, c.nCode ? static_cast<uint32_t>(9 | 9 << 8 | 1999 << 16) : c.dwDate);
        EXPECT_EQ(dt.m_dwHeure, c.dwHeure);
        // The 8-bit form answers alike on ASCII texts.
        std::string s;
        // The accented letter becomes a question mark, which is no digit either, so both forms
        // must give the same code.
        for (const wchar_t* p = c.psz; *p; ++p) s += static_cast<char>(*p < 0x80 ? *p : '?');
        CDateTimeBase dt8 = Dt(1999, 9, 9, 9);
        EXPECT_EQ(dt8.nFromStringAAAMMDDValide(s.c_str()), c.nCode);
    }
    EXPECT_EQ(Dt(1999, 9, 9).nFromStringAAAMMDDValide(static_cast<const char*>(nullptr)), 110);
    // The current date's digits, cut to n.
    SYSTEMTIME st{};
    GetLocalTime(&st);
    char szAttendu[16];
    std::snprintf(szAttendu, sizeof szAttendu, "%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
    for (int n : {0, 2, 4, 8, 12}) {
        wchar_t sz[16];
        // The filling makes the length check meaningful: it finds the terminator only where
        // InitDateCourante put it, at 0 for n = 0 and at 8 for n = 12.
        std::fill(std::begin(sz), std::end(sz), L'x');
        CDateTimeBase::InitDateCourante(sz, n);
        const size_t nAttendu = static_cast<size_t>(n > 8 ? 8 : n);
        ASSERT_EQ(std::wcslen(sz), nAttendu);
        for (size_t i = 0; i < nAttendu; ++i) EXPECT_EQ(sz[i], static_cast<wchar_t>(szAttendu[i]));
    }
}
