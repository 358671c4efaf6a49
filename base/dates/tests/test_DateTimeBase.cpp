// Calendar rules and day numbers of CDateTimeBase; from 1583 on compared
// with python3's datetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/testing/PeerTool.h"

namespace {

struct SDateTest {
    int a, m, j;
};

// Dates from 1583 to 9999: edges of years, months and centuries, and a
// pseudo-random spread.
std::vector<SDateTest> DatesGregoriennes() {
    std::vector<SDateTest> v = {{1583, 1, 1},  {1600, 2, 29}, {1700, 2, 28}, {1700, 3, 1},  {1799, 12, 31},
                                {1800, 1, 1},  {1900, 2, 28}, {1900, 3, 1},  {1970, 1, 1},  {2000, 1, 1},
                                {2000, 2, 29}, {2020, 12, 31}, {2021, 1, 1}, {2024, 12, 30}, {2024, 12, 31},
                                {2026, 1, 1},  {9999, 12, 31}, {9999, 1, 4}, {2008, 12, 29}, {2010, 1, 3}};
    uint32_t x = 12345;
    for (int i = 0; i < 300; ++i) {
        x = x * 1103515245u + 12345u;
        const int a = 1583 + static_cast<int>((x >> 8) % (9999 - 1583 + 1));
        const int m = 1 + static_cast<int>((x >> 4) % 12);
        const int j = 1 + static_cast<int>(x % CDateTimeBase::s_nGetNbJourMois(m, a));
        v.push_back({a, m, j});
    }
    return v;
}

}  // namespace

TEST(DateTimeBase, DayNumbersAgreeWithPythonFrom1583) {
    const std::vector<SDateTest> dates = DatesGregoriennes();
    std::string sArgs;
    for (const SDateTest& d : dates)
        sArgs += std::to_string(d.a) + "-" + std::to_string(d.m) + "-" + std::to_string(d.j) + " ";
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime\n"
                                "for a in sys.argv[1:]:\n"
                                "    y, m, d = map(int, a.split('-'))\n"
                                "    print(datetime.date(y, m, d).toordinal() - 657071)\n",
                                sArgs, mots));
    ASSERT_EQ(mots.size(), dates.size());
    for (size_t i = 0; i < dates.size(); ++i) {
        const SDateTest& d = dates[i];
        const int n = CDateTimeBase::s_nDateVersEntier(d.j, d.m, d.a);
        EXPECT_EQ(std::to_string(n), mots[i]) << d.a << "-" << d.m << "-" << d.j;
        int j = 0, m = 0, a = 0;
        ASSERT_TRUE(CDateTimeBase::s_bEntierVersDate(n, &j, &m, &a));
        EXPECT_EQ(a * 10000 + m * 100 + j, d.a * 10000 + d.m * 100 + d.j);
    }
}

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
    EXPECT_FALSE(CDateTimeBase::s_bEntierVersDate(CDateTimeBase::s_nDateVersEntier(1, 1, 1) - 1, &j, &j, &j));
}

// Every valid date from 1 January 1 to 31 December 9999 gets the number one
// above its predecessor's, and the reverse conversion gives it back: no
// repeat or gap around 1582 or anywhere else.
TEST(DateTimeBase, DayNumbersRunOnWithoutGapOrRepeat) {
    int nPrecedent = CDateTimeBase::s_nDateVersEntier(1, 1, 1) - 1;
    for (int a = 1; a <= 9999; ++a)
        for (int m = 1; m <= 12; ++m)
            for (int j = 1, nFin = CDateTimeBase::s_nGetNbJourMois(m, a); j <= nFin; ++j) {
                const int n = CDateTimeBase::s_nDateVersEntier(j, m, a);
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
