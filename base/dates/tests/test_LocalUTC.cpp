// Local/UTC conversions of system times, compared with python3's zoneinfo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dates/XTime.h"
#include "base/platform/WinApi.h"
#include "base/testing/FuseauHoraire.h"
#include "base/testing/PeerTool.h"

namespace {
// Converts local times to UTC and back, and compares the results as text with what a python3 child
// process computes for the same zone. The agreement tests set the zone, send the local times as
// blank-separated arguments and then read one or two words back per time. The UTC result is fed
// into the reverse conversion, so a failure in the first step also shows in the second. The
// remaining cases need no python: they are inputs that must be refused and the second before 1970.
std::string sTexteHeure(const SYSTEMTIME& st) {
    char sz[64];
    // The weekday follows the slash, so a text comparison covers it along with the date, the time
    // and the milliseconds.
    snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02d/%d.%03d", st.wYear, st.wMonth, st.wDay, st.wHour,
             st.wMinute, st.wSecond, st.wDayOfWeek, st.wMilliseconds);
    return sz;
}
}  // namespace

TEST(LocalUTC, BothWaysAgreeWithPython) {
    // The zone must be the one the python program names, since the two sides are compared
    // character for character.
    CFuseauHoraireTest fuseau("America/New_York");
    // Winter, summer, a leap day, a day change, before 1970, after 2038.
    const SYSTEMTIME aLocaux[] = {
        {2021, 1, 0, 15, 12, 30, 45, 123}, {2021, 7, 0, 4, 23, 59, 59, 999}, {2024, 2, 0, 29, 20, 0, 0, 5},
        {1965, 6, 0, 1, 0, 0, 0, 0},       {2050, 12, 0, 31, 22, 15, 0, 0},
    };
    std::string sArguments;
    // The trailing blank separates the arguments. Milliseconds stay out because python prints
    // whole seconds; they are appended to its answer further down.
    for (const SYSTEMTIME& st : aLocaux) {
        char sz[64];
        snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02d ", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                 st.wSecond);
        sArguments += sz;
    }
    std::vector<std::string> aMots;
    // isoweekday() gives 7 for Sunday, and % 7 turns that into the 0 of SYSTEMTIME. Each answer
    // contains no blank, so word i belongs to local time i.
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime, zoneinfo\n"
                                "z = zoneinfo.ZoneInfo('America/New_York')\n"
                                "for a in sys.argv[1:]:\n"
                                "    d = datetime.datetime.fromisoformat(a).replace(tzinfo=z)\n"
                                "    u = d.astimezone(datetime.timezone.utc)\n"
                                "    print(u.strftime('%Y-%m-%dT%H:%M:%S/') + str(u.isoweekday() % 7))\n",
                                sArguments, aMots));
    ASSERT_EQ(aMots.size(), std::size(aLocaux));
    for (size_t i = 0; i < aMots.size(); ++i) {
        SYSTEMTIME stUTC{};
        // The table holds weekday 0, so the conversion has to compute it: 2021-01-15 12:30:45.123
        // in New York becomes 2021-01-15T17:30:45/5.123, a Friday.
        ASSERT_TRUE(bLocalVersUTC(&aLocaux[i], &stUTC));
        char szMs[8];
        snprintf(szMs, sizeof szMs, ".%03d", aLocaux[i].wMilliseconds);
        EXPECT_EQ(sTexteHeure(stUTC), aMots[i] + szMs);
        // And back: the local time again, its day of the week filled in.
        SYSTEMTIME stLocal{};
        ASSERT_TRUE(bUTCVersLocal(&stUTC, &stLocal));
        SYSTEMTIME stAttendu = aLocaux[i];
        // The expected weekday is taken from the result, because the table's 0 is a filler; the
        // other seven fields are what this comparison checks.
        stAttendu.wDayOfWeek = stLocal.wDayOfWeek;
        EXPECT_EQ(sTexteHeure(stLocal), sTexteHeure(stAttendu));
    }
}

TEST(LocalUTC, EmptyYearOrMonthAndBadDatesFail) {
    CFuseauHoraireTest fuseau("UTC");
    SYSTEMTIME stSortie{};
    // Each case has one zero field, the year or the month, and is otherwise a plain date.
    const SYSTEMTIME aCas[] = {{0, 1, 0, 1, 0, 0, 0, 0}, {2020, 0, 0, 1, 0, 0, 0, 0}};
    for (const SYSTEMTIME& st : aCas) {
        EXPECT_FALSE(bLocalVersUTC(&st, &stSortie));
        EXPECT_FALSE(bUTCVersLocal(&st, &stSortie));
    }
    // The second before 1970 is a real time, not mktime's failure answer.
    const SYSTEMTIME stAvant{1969, 12, 3, 31, 23, 59, 59, 0};
    // In UTC this second is -1 counted from 1970, the same number mktime returns on failure, so
    // the result alone cannot tell the two apart.
    ASSERT_TRUE(bLocalVersUTC(&stAvant, &stSortie));
    EXPECT_EQ(sTexteHeure(stSortie), "1969-12-31T23:59:59/3.000");
    // A UTC date the file-time conversion refuses.
    const SYSTEMTIME stFevrier{2023, 2, 0, 30, 0, 0, 0, 0};
    // Year and month are filled in here, so the refusal has to come from the day: February 2023
    // has 28.
    EXPECT_FALSE(bUTCVersLocal(&stFevrier, &stSortie));
}

#include "base/dates/DateTimeBase.h"

// Paris around its changes of time: the hour that does not exist in spring
// and the hour that happens twice in autumn, as python3's zoneinfo reads
// them (fold 0: the offset in force before the change).
TEST(LocalUTC, ParisGapsAndOverlapsAgreeWithPython) {
    CFuseauHoraireTest fuseau("Europe/Paris");
    // 02:30 on 31 March is skipped: read with the winter offset it is 01:30 UTC, which comes back
    // as 03:30. 02:30 on 27 October happens twice: the summer offset gives 00:30 UTC. The
    // neighbours lie just before and after each change.
    const char* apszLocaux[] = {"2024-03-31T01:59:59", "2024-03-31T02:30:00", "2024-03-31T03:00:00",
                                "2024-10-27T01:59:59", "2024-10-27T02:30:00", "2024-10-27T03:00:00",
                                "1999-12-31T23:59:59", "2038-06-01T12:00:00"};
    std::string sArguments;
    for (const char* p : apszLocaux) sArguments += std::string(p) + " ";
    std::vector<std::string> aMots;
    // Two words are printed per time, the UTC value and that value back in Paris time, since the
    // way back need not return the input.
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime, zoneinfo\n"
                                "z = zoneinfo.ZoneInfo('Europe/Paris')\n"
                                "for a in sys.argv[1:]:\n"
                                "    d = datetime.datetime.fromisoformat(a).replace(tzinfo=z)\n"
                                "    u = d.astimezone(datetime.timezone.utc)\n"
                                "    b = u.astimezone(z)\n"
                                "    print(u.strftime('%Y%m%d%H%M%S'), b.strftime('%Y%m%d%H%M%S'))\n",
                                sArguments, aMots));
    ASSERT_EQ(aMots.size(), 2 * std::size(apszLocaux));
    for (size_t i = 0; i < std::size(apszLocaux); ++i) {
        const std::string s = apszLocaux[i];
        CDateTimeBase dt{};
        // The fields are cut at the fixed positions of the ISO text; the last argument is the
        // milliseconds, found again as "007" below.
        dt.Set(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)),
               std::stoi(s.substr(11, 2)), std::stoi(s.substr(14, 2)), std::stoi(s.substr(17, 2)), 7);
        ASSERT_TRUE(dt.bLocal2UTC()) << s;
        // Seventeen digits, YYYYMMDDHHMMSSmmm, plus the closing zero.
        char sz[18];
        dt.VersChaine(sz, 17);
        EXPECT_EQ(std::string(sz), aMots[2 * i] + "007") << s;
        // The conversions work in place, so this one starts from the UTC value, whose text had to
        // be taken first.
        ASSERT_TRUE(dt.bUTC2Local()) << s;
        dt.VersChaine(sz, 17);
        EXPECT_EQ(std::string(sz), aMots[2 * i + 1] + "007") << s;
    }
    CDateTimeBase vide{};
    EXPECT_FALSE(vide.bLocal2UTC());
    EXPECT_FALSE(vide.bUTC2Local());
    EXPECT_EQ(vide.m_dwDate, 0u);
}
