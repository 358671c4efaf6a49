// The task schedule: sets parsed from texts (names, ranges that wrap,
// steps, errors with their positions, the object left unchanged), the day of
// the week for any year, the next occurrence and the match test on fixed
// cases, then next occurrences of random five-field schedules against
// python3's croniter (dates from 1901 to 2095).
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "gui/style/TaskScheduleInfo.h"

namespace essai_task_schedule {

tm Date(int a, int m, int j, int h = 0, int mn = 0, int s = 0) {
    tm st{};
    st.tm_year = a - 1900, st.tm_mon = m - 1, st.tm_mday = j, st.tm_hour = h, st.tm_min = mn, st.tm_sec = s;
    st.tm_wday = -1, st.tm_yday = -1;
    return st;
}
std::string Texte(const tm& st) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%d %d %d %d %d", st.tm_year + 1900, st.tm_mon + 1, st.tm_mday, st.tm_hour,
                  st.tm_min);
    return sz;
}
uint64_t Bits(std::initializer_list<int> l) {
    uint64_t n = 0;
    for (int i : l) n |= uint64_t(1) << i;
    return n;
}

// One set per row: the parser, the text and the bits it gives.
TEST(TaskSchedule, SetsFromTexts) {
    enum EChamp { MOIS, JOURS, SEMAINE, HEURES, MINUTES };
    const struct {
        EChamp e;
        const wchar_t* psz;
        uint64_t n;
    } cas[] = {
        {HEURES, L"22-2", Bits({22, 23, 0, 1, 2})},
        {MINUTES, L"50-10/5", Bits({50, 55, 0, 5, 10})},
        {HEURES, L"5-5", 0xFFFFFF},
        {HEURES, L"*/5", Bits({0, 5, 10, 15, 20})},
        {HEURES, L"1,3 5\t7", Bits({1, 3, 5, 7})},
        {HEURES, L"8-18/4", Bits({8, 12, 16})},
        {MOIS, L"march-may", Bits({2, 3, 4})},
        {MOIS, L"MARS-Mai", Bits({2, 3, 4})},
        {MOIS, L"1,12", Bits({0, 11})},
        {MOIS, L"f\u00c9vrier,ao\u00fbt,d\u00e9cembre", Bits({1, 7, 11})},
        {MOIS, L"*/6", Bits({0, 6})},
        {MOIS, L"11-2", Bits({10, 11, 0, 1})},
        {MOIS, L"*", 0xFFF},
        {SEMAINE, L"0", Bits({0, 7})},
        {SEMAINE, L"7", Bits({0, 7})},
        {SEMAINE, L"monday-friday", Bits({1, 2, 3, 4, 5})},
        {SEMAINE, L"samedi-lundi", Bits({6, 7, 0, 1})},
        {SEMAINE, L"*", 0xFF},
        {JOURS, L"31", Bits({31})},
        {JOURS, L"", 0},
        {MINUTES, L"", 0},
        {MINUTES, L"*", (uint64_t(1) << 60) - 1},
        {MINUTES, L"59", Bits({59})},
        {MINUTES, L"1,", Bits({1})},
    };
    for (const auto& c : cas) {
        int nErr = -1, nPos = -1;
        uint32_t n32 = 0xDEAD;
        uint64_t n = 0xDEAD;
        bool b = false;
        switch (c.e) {
            case MOIS: b = CTaskScheduleInfo::__bParseMonth(c.psz, n32, &nErr, &nPos), n = n32; break;
            case JOURS: b = CTaskScheduleInfo::__bParseDay(c.psz, n32, &nErr, &nPos), n = n32; break;
            case SEMAINE: b = CTaskScheduleInfo::__bParseDayOfWeek(c.psz, n32, &nErr, &nPos), n = n32; break;
            case HEURES: b = CTaskScheduleInfo::__bParseHour(c.psz, n32, &nErr, &nPos), n = n32; break;
            case MINUTES: b = CTaskScheduleInfo::__bParseMinute(c.psz, n, &nErr, &nPos); break;
        }
        EXPECT_TRUE(b) << c.psz << " error " << nErr << " at " << nPos;
        EXPECT_EQ(n, c.n) << c.psz;
    }
}

// Errors, each with its position; the schedule keeps what it held.
TEST(TaskSchedule, ErrorsLeaveTheScheduleUnchanged) {
    const struct {
        const wchar_t* pszMois;
        const wchar_t* pszJours;
        const wchar_t* pszSemaine;
        const wchar_t* pszHeures;
        const wchar_t* pszMinutes;
        int nErreur, nPosition;
    } cas[] = {
        {L"mar", L"", L"", L"", L"", 1, 0},
        {L"1,mar", L"", L"", L"", L"", 1, 2},
        {L"", L"", L"", L"24", L"", 2, 0},
        {L"", L"", L"", L"5/2", L"", 3, 1},
        {L"", L"", L"", L"", L"*/0", 2, 2},     // a step of 0 would never end the range
        {L"", L"", L"", L"", L"1-9/-2", 2, 4},  // nor would a negative one
        {L"", L"", L"", L"*/-1", L"", 2, 2},
        {L"*/7", L"", L"", L"", L"", 2, 2},     // month steps stop at 6
        {L"13", L"", L"", L"", L"", 2, 0},
        {L"0", L"", L"", L"", L"", 2, 0},
        {L"", L"32", L"", L"", L"", 2, 0},
        {L"", L"monday", L"", L"", L"", 1, 0},  // names only for months and weekdays
        {L"", L"", L"8", L"", L"", 2, 0},
        {L"", L"", L"sundays", L"", L"", 1, 0},
        {L"", L"", L"", L"1-", L"", 3, 2},
        {L"", L"", L"", L"*x", L"", 3, 1},
        {L"", L"", L"", L"1-3/2x", L"", 3, 5},
        {L"", L"", L"", L"1;2", L"", 3, 1},
        {L"", L"", L"", L"", L"99999999999999999999", 2, 0},
        {L"", L"", L"", L"", L"-", 3, 0},
    };
    for (const auto& c : cas) {
        CTaskScheduleInfo cl(0x5, 0x6, 0x7, 0x8, 0x9, 1, 0);
        const CTaskScheduleInfo clAvant = cl;
        int nErr = 0, nPos = 0;
        EXPECT_FALSE(cl.bInitWithParsing(c.pszMois, c.pszJours, c.pszSemaine, c.pszHeures, c.pszMinutes, 0, 1, &nErr,
                                         &nPos))
            << c.pszMois << c.pszJours << c.pszSemaine << c.pszHeures << c.pszMinutes;
        EXPECT_EQ(nErr, c.nErreur) << c.pszMois << c.pszJours << c.pszSemaine << c.pszHeures << c.pszMinutes;
        EXPECT_EQ(nPos, c.nPosition) << c.pszMois << c.pszJours << c.pszSemaine << c.pszHeures << c.pszMinutes;
        EXPECT_TRUE(cl == clAvant);
    }
}

TEST(TaskSchedule, EmptyTextsAndEquality) {
    CTaskScheduleInfo cl;
    int nErr = 0, nPos = 0;
    ASSERT_TRUE(cl.bInitWithParsing(L"", nullptr, L"", L"", L"", 0, 1, &nErr, &nPos));
    EXPECT_EQ(cl.nGetMois(), 0u);  // nothing at all: the months stay empty
    tm st{};
    EXPECT_FALSE(cl.bGetNextSchedule(Date(2024, 5, 5), st));
    EXPECT_FALSE(cl.bTestDateOk(Date(2024, 5, 5)));
    // A day text alone makes every month.
    ASSERT_TRUE(cl.bInitWithParsing(L"", L"3", L"", L"", L"", 0, 1, &nErr, &nPos));
    EXPECT_EQ(cl.nGetMois(), 0xFFFu);
    // Equality looks at the meaningful bits only.
    EXPECT_TRUE(CTaskScheduleInfo(0xFFF, 1, 0x7F, 0xFFFFFF, 1, 0, 1) ==
                CTaskScheduleInfo(0xF000FFF, 1, 0xFF, 0xFF000000 | 0xFFFFFF, 1 | (uint64_t(1) << 62), 0, 1));
    EXPECT_FALSE(CTaskScheduleInfo(1, 2, 3, 4, 5, 0, 1) == CTaskScheduleInfo(1, 2, 3, 4, 5, 0, 0));
    EXPECT_FALSE(CTaskScheduleInfo(1, 2, 3, 4, 5, 0, 1) == CTaskScheduleInfo(1, 3, 3, 4, 5, 0, 1));
}

// The day of the week for dates on both sides of 2000 (python3's
// datetime.weekday()+1 mod 7 gives the same).
TEST(TaskSchedule, WeekdayOfAnyYear) {
    const struct {
        int a, m, j, w;
    } cas[] = {{2000, 1, 1, 6}, {2001, 1, 1, 1}, {1999, 12, 31, 5}, {1970, 1, 1, 4}, {1900, 1, 1, 1},
               {1600, 2, 29, 2}, {2000, 2, 29, 2}, {2100, 3, 1, 1}, {1969, 7, 20, 0}, {2026, 12, 20, 0},
               // Gregorian before 1583 too, and past 9999 (every 400 years alike).
               {1, 1, 1, 1},     {1582, 10, 4, 1}, {9999, 12, 31, 5}, {12000, 1, 1, 6}, {-399, 1, 1, 1}};
    for (const auto& c : cas) {
        tm st = Date(c.a, c.m, c.j);
        CTaskScheduleInfo::__SetWeekDay(st);
        EXPECT_EQ(st.tm_wday, c.w) << c.a << "-" << c.m << "-" << c.j;
    }
}

TEST(TaskSchedule, NextOccurrenceAndTest) {
    CTaskScheduleInfo cl;
    int nErr = 0, nPos = 0;
    // Every quarter of an hour, 8 to 18, Monday to Friday; no days of the month.
    ASSERT_TRUE(cl.bInitWithParsing(L"", L"", L"monday-friday", L"8-18", L"*/15", 0, 1, &nErr, &nPos));
    EXPECT_EQ(cl.nGetMois(), 0xFFFu);
    EXPECT_EQ(cl.nGetJours(), 0u);
    tm st{};
    EXPECT_FALSE(cl.bGetNextSchedule(Date(2026, 12, 18, 17, 50), st));  // both sets required: no day
    ASSERT_TRUE(cl.bInitWithParsing(L"", L"", L"monday-friday", L"8-18", L"*/15", 1, 1, &nErr, &nPos));
    const struct {
        tm depuis;
        const char* pszAttendu;
    } cas[] = {
        {Date(2026, 12, 18, 17, 50, 33), "2026 12 18 18 0"},  // Friday
        {Date(2026, 12, 18, 18, 50), "2026 12 21 8 0"},       // then Monday
        {Date(2026, 12, 18, 18, 45), "2026 12 18 18 45"},     // at the start itself
        {Date(1999, 12, 31, 18, 50), "2000 1 3 8 0"},          // Friday 31 December 1999, Monday 3 January
        {Date(1950, 6, 3, 12, 0), "1950 6 5 8 0"},             // Saturday 3 June 1950
    };
    for (const auto& c : cas) {
        ASSERT_TRUE(cl.bGetNextSchedule(c.depuis, st));
        EXPECT_EQ(Texte(st), c.pszAttendu);
        EXPECT_EQ(st.tm_sec, c.depuis.tm_sec);
        EXPECT_TRUE(cl.bTestDateOk(st)) << Texte(st);
    }
    EXPECT_FALSE(cl.bTestDateOk(Date(2026, 12, 19, 10, 0)));  // Saturday
    EXPECT_FALSE(cl.bTestDateOk(Date(2026, 12, 18, 10, 5)));
    EXPECT_FALSE(cl.bTestDateOk(Date(1999, 12, 25, 10, 0)));  // a Saturday before 2000

    // Hours and minutes empty: the search gives midnight, the test any time
    // (either day set, the weekdays empty: the day of the month decides).
    ASSERT_TRUE(cl.bInitWithParsing(L"", L"15", L"", L"", L"", 1, 0, &nErr, &nPos));
    tm depuis = Date(2026, 12, 15, 10, 30);
    depuis.tm_isdst = 1;
    ASSERT_TRUE(cl.bGetNextSchedule(depuis, st));
    EXPECT_EQ(Texte(st), "2027 1 15 0 0");
    EXPECT_EQ(st.tm_isdst, -1);  // flag 0: left to the conversion
    EXPECT_TRUE(cl.bTestDateOk(Date(2026, 12, 15, 10, 30)));
    // The day 31 skips short months; 29 February waits for a leap year.
    ASSERT_TRUE(cl.bInitWithParsing(L"", L"31", L"", L"12", L"0", 1, 1, &nErr, &nPos));
    ASSERT_TRUE(cl.bGetNextSchedule(Date(2026, 4, 1), st));
    EXPECT_EQ(Texte(st), "2026 5 31 12 0");
    ASSERT_TRUE(cl.bInitWithParsing(L"february", L"29", L"", L"0", L"0", 1, 1, &nErr, &nPos));
    ASSERT_TRUE(cl.bGetNextSchedule(Date(1897, 3, 1), st));
    EXPECT_EQ(Texte(st), "1904 2 29 0 0");  // 1900 is no leap year
    // 30 February never comes: the search stops after 100 years.
    ASSERT_TRUE(cl.bInitWithParsing(L"2", L"30", L"", L"0", L"0", 1, 1, &nErr, &nPos));
    EXPECT_FALSE(cl.bGetNextSchedule(Date(2026, 1, 1), st));
}

// Random five-field schedules against croniter, from start times on both
// sides of 2000. The day combination follows cron's rule: either day set
// when both are restricted, else both.
TEST(TaskSchedule, NextOccurrenceAgainstCroniter) {
    std::string sScript = __FILE__;
    sScript = sScript.substr(0, sScript.rfind('/')) + "/data/cron_suivant.py";
    if (std::system("/usr/bin/python3 -c 'import croniter' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-croniter is not installed";
    FILE* p = popen(("/usr/bin/python3 " + sScript + " 20261220 60 8").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string sSortie;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) sSortie.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    std::istringstream in(sSortie);
    int nCas = 0;
    for (std::string sLigne; std::getline(in, sLigne);) {
        std::vector<std::string> ch;
        std::istringstream l(sLigne);
        for (std::string s; std::getline(l, s, '|');) ch.push_back(s);
        ASSERT_EQ(ch.size(), 7u) << sLigne;
        auto W = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
        CTaskScheduleInfo cl;
        int nErr = 0, nPos = 0;
        ASSERT_TRUE(cl.bInitWithParsing(W(ch[3]).c_str(), W(ch[2]).c_str(), W(ch[4]).c_str(), W(ch[1]).c_str(),
                                        W(ch[0]).c_str(), 0, 1, &nErr, &nPos))
            << sLigne << " error " << nErr << " at " << nPos;
        const bool bJoursTous = (cl.nGetJours() & 0xFFFFFFFEu) == 0xFFFFFFFEu;
        const bool bSemaineTous = (cl.nGetJoursSemaine() & 0x7Fu) == 0x7Fu;
        if (!bJoursTous && !bSemaineTous)
            cl = CTaskScheduleInfo(cl.nGetMois(), cl.nGetJours(), cl.nGetJoursSemaine(), cl.nGetHeures(),
                                   cl.nGetMinutes(), 1, 1);
        int a, m, j, h, mn;
        std::sscanf(ch[5].c_str(), "%d %d %d %d %d", &a, &m, &j, &h, &mn);
        tm st{};
        ASSERT_TRUE(cl.bGetNextSchedule(Date(a, m, j, h, mn), st)) << sLigne;
        EXPECT_EQ(Texte(st), ch[6]) << sLigne;
        EXPECT_TRUE(cl.bTestDateOk(st)) << sLigne;
        ++nCas;
    }
    EXPECT_GT(nCas, 400);
}

}  // namespace essai_task_schedule
