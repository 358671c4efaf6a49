// The date and time string functions and the digit helpers: the examples
// and limits of their rules, day numbers and date-time differences against
// python3's datetime (from 1583 on, where the calendars agree).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/dates/CnvChNb.h"
#include "base/dates/DatHeur.h"
#include "base/testing/PeerTool.h"

TEST(CnvChNb, Digits) {
    EXPECT_TRUE(bCaractereNumerique(L'0', 0));
    EXPECT_TRUE(bCaractereNumerique(L'9', 0));
    // The second argument tells whether a minus sign is accepted along with the digits.
    EXPECT_FALSE(bCaractereNumerique(L'-', 0));
    EXPECT_TRUE(bCaractereNumerique(L'-', 1));
    EXPECT_FALSE(bCaractereNumerique(L'a', 1));
    EXPECT_FALSE(bCaractereNumerique(L'\uff11', 0));  // fullwidth 1

    // Only the given number of characters is checked, so the x in fifth place matters for a count
    // of 5 and not for 4.
    EXPECT_TRUE(bChaineNumerique(L"0123x", 4, 0));
    EXPECT_FALSE(bChaineNumerique(L"0123x", 5, 0));
    // The terminator is not a digit, which stops the check inside a text shorter than the count.
    EXPECT_FALSE(bChaineNumerique(L"12", 3, 0));  // shorter than the count
    EXPECT_TRUE(bChaineNumerique(L"-12", 3, 1));
    EXPECT_FALSE(bChaineNumerique(L"-12", 3, 0));
    EXPECT_FALSE(bChaineNumerique(L"1-2", 3, 1));  // the sign only first
    EXPECT_TRUE(bChaineNumerique(L"", 0, 0));
    EXPECT_FALSE(bChaineNumerique(nullptr, 1, 0));

    // The leading digits are read and the first other character ends the number: "42abc" gives 42.
    // Values out of range stop at INT_MAX or INT_MIN instead of wrapping. With the minus allowed,
    // a lone "-" is accepted and reads as 0; a text with neither sign nor digit in front is
    // refused.
    struct {
        const wchar_t* psz;
        int bMoins;
        bool bOk;
        int n;
    } const aCas[] = {
        {L"42abc", 0, true, 42},         {L"007", 0, true, 7},
        {L"-15/", 1, true, -15},         {L"-15", 0, false, 0},
        {L"-", 1, true, 0},              {L"x1", 0, false, 0},
        {L"", 0, false, 0},              {L"2147483647", 0, true, INT_MAX},
        {L"99999999999999999999", 0, true, INT_MAX},
        {L"-2147483648", 1, true, INT_MIN},
        {L"-99999999999999999999", 1, true, INT_MIN},
    };
    for (const auto& c : aCas) {
        int n = 0;
        EXPECT_EQ(bChaineVersEntier(c.psz, &n, c.bMoins), c.bOk) << c.psz;
        EXPECT_EQ(n, c.n) << c.psz;
    }
}

TEST(DatHeur, DateChecks) {
    // The calendar is Julian up to 4 October 1582 and Gregorian from the 15th, and the ten days
    // between do not exist. So 29 February 1500 is valid, by the rule of every fourth year, while
    // 1700 and 1900 have none. Year 0 is refused, and so is a text that is not exactly eight
    // digits.
    struct {
        const wchar_t* psz;
        bool bValide;
    } const aCas[] = {
        {L"15821004", true},  {L"15821005", false}, {L"15821010", false}, {L"15821014", false},
        {L"15821015", true},  {L"19000229", false}, {L"20000229", true},  {L"20240229", true},
        {L"20230229", false}, {L"15000229", true},  {L"17000229", false}, {L"16000229", true},
        {L"00000101", false}, {L"00010101", true},  {L"99991231", true},  {L"20241301", false},
        {L"20240001", false}, {L"20240100", false}, {L"20240431", false}, {L"20240131", true},
        {L"2024013", false},  {L"202401311", false}, {L"2024a131", false}, {L"-0240131", false},
        {L"", false},
    };
    for (const auto& c : aCas) EXPECT_EQ(bDateValide(c.psz), c.bValide) << c.psz;
    EXPECT_FALSE(bDateValide(nullptr));

    // The parts come back with a valid date, and with 8 digits out of range.
    int a = 0, m = 0, j = 0;
    EXPECT_TRUE(bDateVerif(L"20240315", &a, &m, &j));
    // Puts the three parts back into one number, so that a single comparison checks them all: 2024
    // * 10000 + 3 * 100 + 15 = 20240315.
    EXPECT_EQ(a * 10000 + m * 100 + j, 20240315);
    // Month 13 and day 40 are refused, yet the parts are handed back; a caller must go by the
    // return value and not by the parts.
    EXPECT_FALSE(bDateVerif(L"20241340", &a, &m, &j));
    EXPECT_EQ(a * 10000 + m * 100 + j, 20241340);

    EXPECT_EQ(nBissextille(1500), 1);
    EXPECT_EQ(nBissextille(1600), 1);
    EXPECT_EQ(nBissextille(1700), 0);
    EXPECT_EQ(nBissextille(2024), 1);
    // The month comes first and the year second, the reverse of CXTime::nGetDayInMonth.
    EXPECT_EQ(nNombreDeJourDansLeMois(2, 1900), 28);
    EXPECT_EQ(nNombreDeJourDansLeMois(2, 1500), 29);
    EXPECT_EQ(nNombreDeJourDansLeMois(4, 2024), 30);
    // A month outside 1 to 12 has 0 days, so no day number can pass a check against it.
    EXPECT_EQ(nNombreDeJourDansLeMois(13, 2024), 0);
    EXPECT_EQ(nNombreDeJourDansLeMois(0, 2024), 0);
}

TEST(DatHeur, DayNumbers) {
    int n = -1;
    // Day 1 is 1 January 1800, and earlier dates count down through 0. For 1 January 1970, 170
    // years of 365 days plus 41 leap days (1900 has none) make 62091 days elapsed, hence number
    // 62092.
    EXPECT_TRUE(bNbJour(L"18000101", &n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(bNbJour(L"17991231", &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(bNbJour(L"19700101", &n));
    EXPECT_EQ(n, 62092);
    EXPECT_TRUE(bNbJour(L"99991231", &n));
    EXPECT_EQ(n, 2994988);
    EXPECT_FALSE(bNbJour(L"15821010", &n));

    struct {
        int j, m, a;
    } const aRefus[] = {{1, 1, 0}, {1, 1, -4}, {1, 0, 2024}, {1, 13, 2024}, {0, 1, 2024}, {30, 2, 2024}, {29, 2, 1900}};
    for (const auto& c : aRefus) {
        // Set to -1 before each call to show that a refusal writes 0 into the result.
        n = -1;
        EXPECT_FALSE(bJourGregorien(c.j, c.m, c.a, &n)) << c.a << "-" << c.m << "-" << c.j;
        EXPECT_EQ(n, 0);
    }

    int d = 0;
    // The difference is the second date minus the first. From 1 March back to 28 February 2024 it
    // is -2, because the 29th lies between them.
    EXPECT_TRUE(bDateDifference(L"20240301", L"20240228", &d));
    EXPECT_EQ(d, -2);
    // Day numbers 2994988 and 1, hence 2994987.
    EXPECT_TRUE(bDateDifference(L"18000101", L"99991231", &d));
    EXPECT_EQ(d, 2994987);
    EXPECT_FALSE(bDateDifference(L"20240230", L"20240301", &d));
    EXPECT_FALSE(bDateDifference(L"20240301", L"2024031", &d));
}

TEST(DatHeur, DayNumbersContinuousBefore1583) {
    // Each valid date string is one day after the one before it, across the
    // Julian leap days and the turn of each year; only the reform's 10
    // removed days (refused as strings, still counted in the numbering
    // shared with CDateTimeBase) leave a step of 11.
    int nPrecedent = 0;
    // The first accepted date has no day before it to be compared with.
    bool bPremier = true;
    for (int a = 1; a <= 1600; a++) {
        for (int m = 1; m <= 12; m++) {
            for (int j = 1; j <= 31; j++) {
                wchar_t sz[9];
                // Eight digits and the terminator fill the nine characters exactly, as the year
                // never passes four digits here.
                swprintf(sz, 9, L"%04d%02d%02d", a, m, j);
                int n = 0;
                // The loops run through all 31 days for each month and rely on this refusal to
                // skip dates such as 31 April and 5 to 14 October 1582. nPrecedent then still
                // holds the last date accepted, so the next step is measured from it.
                if (!bNbJour(sz, &n)) continue;
                if (!bPremier) {
                    // From 4 to 15 October 1582 the number rises by 11: the ten removed days and
                    // the ordinary step of one.
                    const int nPas = (a == 1582 && m == 10 && j == 15) ? 11 : 1;
                    ASSERT_EQ(n - nPrecedent, nPas) << a << "-" << m << "-" << j;
                }
                bPremier = false;
                nPrecedent = n;
            }
        }
    }
    int n1, n2;
    ASSERT_TRUE(bNbJour(L"15000301", &n1));
    ASSERT_TRUE(bNbJour(L"15000311", &n2));
    EXPECT_EQ(n2 - n1, 10);
    // 9999 is the last year accepted.
    EXPECT_FALSE(bJourGregorien(1, 1, 10000, &n1));
}

TEST(DatHeur, DayNumbersAgreeWithPython) {
    // Every 113th day from 1583 to 9999, and the days around each new year.
    std::vector<std::string> v;
    // Python numbers its days from 1 January of year 1, and 657071 is its number for 31 December
    // 1799. Subtracting it makes 1 January 1800 day 1, as bNbJour counts. The set removes dates
    // that both loops produce.
    ASSERT_TRUE(bPeerPythonMots("import datetime\n"
                                "d = datetime.date(1583, 1, 1)\n"
                                "ds = set()\n"
                                "while d.year < 9999:\n"
                                "    ds.add(d); d += datetime.timedelta(days=113)\n"
                                "for y in range(1583, 10000, 7):\n"
                                "    ds.add(datetime.date(y, 1, 1)); ds.add(datetime.date(y, 12, 31))\n"
                                "    ds.add(datetime.date(y, 2, 28)); ds.add(datetime.date(y, 3, 1))\n"
                                "for d in sorted(ds):\n"
                                "    print(d.strftime('%Y%m%d'), d.toordinal() - 657071)\n",
                                "", v));
    // Each date brings two words, so this asks for more than 30000 dates; a script that printed
    // little would otherwise let the loop below pass with almost nothing checked.
    ASSERT_GT(v.size(), 2u * 30000);
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        const std::wstring s(v[i].begin(), v[i].end());
        int n = 0;
        ASSERT_TRUE(bNbJour(s.c_str(), &n)) << v[i];
        ASSERT_EQ(n, std::stoi(v[i + 1])) << v[i];
    }
}

TEST(DatHeur, TimeChecks) {
    // Missing digits count as zeros on the right: "1" is 10:00, not 01:00, and "2359599" ends in
    // 90 hundredths, not 9. The empty text is therefore midnight. Characters after the eighth are
    // ignored, but within the first eight one that is not a digit refuses the whole time, as in
    // "1234567x".
    struct {
        const wchar_t* psz;
        bool bValide;
        int h, m, s, c;
    } const aCas[] = {
        {L"1230", true, 12, 30, 0, 0},          {L"2400", false, 0, 0, 0, 0},
        {L"", true, 0, 0, 0, 0},                {L"1", true, 10, 0, 0, 0},
        {L"12345678", true, 12, 34, 56, 78},    {L"23595999xyz", true, 23, 59, 59, 99},
        {L"2359599", true, 23, 59, 59, 90},     {L"0060", false, 0, 0, 0, 0},
        {L"000060", false, 0, 0, 0, 0},         {L"12a4", false, 0, 0, 0, 0},
        {L"1234567x", false, 0, 0, 0, 0},       {L"-1230", false, 0, 0, 0, 0},
    };
    for (const auto& c : aCas) {
        int h = -1, m = -1, s = -1, cc = -1;
        ASSERT_EQ(bHeureVerif(c.psz, &h, &m, &s, &cc), c.bValide) << c.psz;
        // The parts are compared only for accepted times; nothing here fixes what a refusal leaves
        // in them.
        if (!c.bValide) continue;
        EXPECT_EQ(h, c.h) << c.psz;
        EXPECT_EQ(m, c.m) << c.psz;
        EXPECT_EQ(s, c.s) << c.psz;
        EXPECT_EQ(cc, c.c) << c.psz;
    }
    EXPECT_FALSE(bHeureValide(nullptr));
    int n = 0;
    // The last hundredth of a day: 24 * 360000 - 1 = 8639999.
    EXPECT_TRUE(bNbCentieme(L"23595999", &n));
    EXPECT_EQ(n, 8639999);
    // Second time minus first, in hundredths. From 12:30 back to 09:15 is 3 hours of 360000 and 15
    // minutes of 6000, with a minus sign; the result does not wrap past midnight.
    EXPECT_TRUE(bHeureDifference(L"1230", L"0915", &n));
    EXPECT_EQ(n, -(3 * 360000 + 15 * 6000));
    EXPECT_FALSE(bHeureDifference(L"1230", L"2500", &n));
}

TEST(DatHeur, DateTimes) {
    // Room for eight digits and the terminator in each; longer times are cut to fit.
    wchar_t szDate[9], szHeure[9];
    // Fewer than eight characters cannot hold a date, and the split is refused.
    EXPECT_FALSE(bExtraitDateHeure(L"2024031", szDate, szHeure));
    EXPECT_TRUE(bExtraitDateHeure(L"20240315", szDate, szHeure));
    EXPECT_STREQ(szDate, L"20240315");
    // A date alone gives an empty time, which the time functions read as midnight; that is why
    // bDateHeureValide accepts "20240315" below.
    EXPECT_STREQ(szHeure, L"");
    EXPECT_TRUE(bExtraitDateHeure(L"20240315123456789012", szDate, szHeure));
    EXPECT_STREQ(szHeure, L"12345678");

    EXPECT_TRUE(bDateHeureValide(L"20240315"));
    EXPECT_TRUE(bDateHeureValide(L"202403151230"));
    EXPECT_FALSE(bDateHeureValide(L"202403152430"));
    EXPECT_FALSE(bDateHeureValide(L"20240230"));

    int j = 0, c = 0;
    // After the date 18000102, day number 2, comes the seven-digit time "0000001". It is completed
    // on the right to 00000010, so the result is 10 hundredths and not 1.
    EXPECT_TRUE(bJourCentieme(L"180001020000001", &j, &c));
    EXPECT_EQ(j, 2);
    EXPECT_EQ(c, 10);

    // The result has a fixed width: a sign, seven digits of days, eight of HHMMSS and hundredths,
    // then the terminator, 17 in all.
    wchar_t sz[17];
    // One day, twelve hours and fifty hundredths: + 0000001 12000050. Swapping the two arguments
    // changes only the sign.
    EXPECT_TRUE(bDateHeureDifference(L"2024010100000000", L"2024010212000050", sz));
    EXPECT_STREQ(sz, L"+000000112000050");
    EXPECT_TRUE(bDateHeureDifference(L"2024010212000050", L"2024010100000000", sz));
    EXPECT_STREQ(sz, L"-000000112000050");
    // A difference of zero takes the plus sign.
    EXPECT_TRUE(bDateHeureDifference(L"20240101", L"20240101", sz));
    EXPECT_STREQ(sz, L"+000000000000000");
    // The widest span, year 1 to 9999, is about 3.65 million days and still fits in seven digits,
    // so the width does not change.
    EXPECT_TRUE(bDateHeureDifference(L"00010101", L"99991231235959", sz));
    EXPECT_EQ(std::wstring(sz).size(), 16u);
    EXPECT_FALSE(bDateHeureDifference(L"20240101", L"2024013", sz));
}

TEST(DatHeur, DateTimeDifferencesAgreeWithPython) {
    std::vector<std::string> v;
    // About one pair in four is brought within 90 seconds (9000 hundredths), since pairs drawn
    // over eight thousand years would hardly ever test a difference of less than a day. The sign
    // is taken off before the divisions because python rounds towards minus infinity, which would
    // spoil the parts of a negative difference.
    ASSERT_TRUE(bPeerPythonMots("import datetime, random\n"
                                "r = random.Random(15)\n"
                                "b = datetime.datetime(1583, 1, 1)\n"
                                "span = (datetime.datetime(9999, 12, 31) - b).days\n"
                                "def one():\n"
                                "    return b + datetime.timedelta(days=r.randrange(span), hours=r.randrange(24),\n"
                                "        minutes=r.randrange(60), seconds=r.randrange(60), microseconds=10000 * r.randrange(100))\n"
                                "f = lambda d: d.strftime('%Y%m%d%H%M%S') + '%02d' % (d.microsecond // 10000)\n"
                                "for _ in range(300):\n"
                                "    x, y = one(), one()\n"
                                "    if r.randrange(4) == 0: y = x + datetime.timedelta(microseconds=10000 * r.randrange(-9000, 9000))\n"
                                "    t = (y - x) // datetime.timedelta(microseconds=10000)\n"
                                "    s, t = '+' if t >= 0 else '-', abs(t)\n"
                                "    print(f(x), f(y), '%s%07d%02d%02d%02d%02d' % (s, t // 8640000, t // 360000 % 24,\n"
                                "        t // 6000 % 60, t // 100 % 60, t % 100))\n",
                                "", v));
    // 300 pairs, each printed as three words: the two date-times and the expected difference.
    ASSERT_EQ(v.size(), 900u);
    for (size_t i = 0; i < v.size(); i += 3) {
        const std::wstring s1(v[i].begin(), v[i].end()), s2(v[i + 1].begin(), v[i + 1].end());
        wchar_t sz[17];
        ASSERT_TRUE(bDateHeureDifference(s1.c_str(), s2.c_str(), sz)) << v[i];
        EXPECT_EQ(std::string(sz, sz + 16), v[i + 2]) << v[i] << " " << v[i + 1];
    }
}

TEST(DatHeur, DateToText) {
    // A and Y both stand for the year, J for the day, and case does not matter. Letters are
    // replaced in groups of two, or four for the full year; whatever is left over is copied as it
    // stands. So "AAA" gives the two-digit year and then an A, and the lone A of "le JJ, A" stays.
    struct {
        const wchar_t* pszFormat;
        const wchar_t* pszAttendu;
    } const aCas[] = {
        {L"JJ/MM/AAAA", L"15/03/2024"}, {L"mm-dd-yy", L"03-15-24"}, {L"YYYYMMDD", L"20240315"},
        {L"aaaa.Jj", L"2024.15"},        {L"le JJ, A", L"le 15, A"}, {L"", L""},
        {L"AAA", L"24A"},
    };
    for (const auto& c : aCas) {
        wchar_t sz[32];
        EXPECT_TRUE(bDateVersChaine(L"20240315", c.pszFormat, sz, 32)) << c.pszFormat;
        EXPECT_STREQ(sz, c.pszAttendu) << c.pszFormat;
    }
    // Bounded: the result is cut short and terminated, and says so.
    wchar_t sz[11];
    // 15/03/2024 has ten characters, so 11 is the exact size. With 10 the last digit is lost, and
    // with 1 there is room for the terminator only.
    EXPECT_TRUE(bDateVersChaine(L"20240315", L"JJ/MM/AAAA", sz, 11));
    EXPECT_FALSE(bDateVersChaine(L"20240315", L"JJ/MM/AAAA", sz, 10));
    EXPECT_STREQ(sz, L"15/03/202");
    EXPECT_FALSE(bDateVersChaine(L"20240315", L"JJ/MM/AAAA", sz, 1));
    EXPECT_STREQ(sz, L"");
    // A date shorter than 8 characters is not read past its end.
    EXPECT_FALSE(bDateVersChaine(L"202403", L"JJ/MM/AAAA", sz, 11));
    EXPECT_STREQ(sz, L"");
    EXPECT_FALSE(bDateVersChaine(L"20240315", nullptr, sz, 11));
}

TEST(DatHeur, TextToDate) {
    // Two-digit years up to 50 belong to 2000 and those from 51 to 1900: 50 gives 2050 and 51
    // gives 1951. In "AAMMJJ" the month follows the year directly, so exactly two digits are
    // taken; elsewhere the whole number is read, which is why 1999 fails against AA.
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszFormat;
        const wchar_t* pszAttendu;  // null: refused
    } const aCas[] = {
        {L"15/03/99", L"JJ/MM/AA", L"19990315"},
        {L"15/03/24", L"JJ/MM/AA", L"20240315"},
        {L"15/03/50", L"JJ/MM/AA", L"20500315"},
        {L"15/03/51", L"jj/mm/aa", L"19510315"},
        {L"15/03/00", L"JJ/MM/AA", L"20000315"},
        {L"15/03/2024", L"JJ/MM/AAAA", L"20240315"},
        {L"2024-03-15", L"YYYY-MM-DD", L"20240315"},
        {L"990315", L"AAMMJJ", L"19990315"},
        {L"03/15/24", L"MM/JJ/YY", L"20240315"},
        // The digits are taken as they stand: the date is not checked.
        {L"31/13/24", L"JJ/MM/AA", L"20241331"},
        // A two-digit year not followed by MM must be a number below 100.
        {L"15/03/1999", L"JJ/MM/AA", nullptr},
        {L"15/03/xy", L"JJ/MM/AA", nullptr},
        // A day of 0 is not taken.
        {L"00/03/24", L"JJ/MM/AA", nullptr},
        // The text ends before the format.
        {L"15/03", L"JJ/MM/AAAA", nullptr},
        {L"15/03/202", L"JJ/MM/AAAA", nullptr},
        {L"15/03/2", L"JJ/MM/AA", nullptr},
        {L"", L"JJ/MM/AA", nullptr},
    };
    for (const auto& c : aCas) {
        wchar_t sz[9] = L"--------";
        EXPECT_EQ(bChaineVersDate(c.pszTexte, c.pszFormat, sz), c.pszAttendu != nullptr)
            << c.pszTexte << " " << c.pszFormat;
        // The buffer is compared only after success; a caller should not count on its content
        // after a refusal.
        if (c.pszAttendu) {
            EXPECT_STREQ(sz, c.pszAttendu) << c.pszTexte;
        }
    }
    wchar_t sz[9];
    EXPECT_FALSE(bChaineVersDate(L"15/03/24", nullptr, sz));

    // Nine elements, dots and terminator, so that the check of szDefaut[8] reads the zero placed
    // here and not one written by the function.
    wchar_t szDefaut[9] = L"........";
    // Day, month and four-digit year, here with dashes between them.
    EXPECT_TRUE(bChaineVersDateFormatDefaut(L"15-03-2024", szDefaut));
    EXPECT_EQ(std::wstring(szDefaut, 8), L"20240315");
    EXPECT_EQ(szDefaut[8], 0);  // untouched: the caller terminates
    // The year needs all four digits; "202" is refused, not completed.
    EXPECT_FALSE(bChaineVersDateFormatDefaut(L"15/03/202", szDefaut));
}
