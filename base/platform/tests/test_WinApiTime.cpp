// File times and system times, compared with python3's datetime.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/platform/WinApi.h"
#include "base/testing/FuseauHoraire.h"
#include "base/testing/PeerTool.h"

namespace {

uint64_t n64(const FILETIME& ft) { return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }
FILETIME ftDe(uint64_t n) { return FILETIME{static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32)}; }

std::string sChamps(const SYSTEMTIME& st) {
    return std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay) + "/" +
           std::to_string(st.wDayOfWeek) + "/" + std::to_string(st.wHour) + ":" + std::to_string(st.wMinute) + ":" +
           std::to_string(st.wSecond) + "." + std::to_string(st.wMilliseconds);
}

// File times across the calendar: the epoch of file times, leap days, before
// and after the Unix epoch, beyond 2038, the last instant of 9999, with
// fractions of a millisecond that must be dropped.
const uint64_t s_anFileTimes[] = {
    0ULL,
    9999ULL,
    116444736000000000ULL,                // 1970-01-01
    116444735999999999ULL,                // one tick before
    125911584000000000ULL,                // 2000-01-01
    125962560001234567ULL,
    95649120000000000ULL,                 // 1904
    137919572470000000ULL,                // 2038, beyond 32-bit Unix time
    2650467743999999999ULL,               // 9999-12-31 23:59:59.9999999
    132223104123456789ULL,
};

}  // namespace

TEST(WinApiTime, FileTimeToSystemTimeMatchesPythonDatetime) {
    std::string sArguments;
    for (uint64_t n : s_anFileTimes) sArguments += std::to_string(n) + " ";
    std::vector<std::string> aMots;
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime\n"
                                "for a in sys.argv[1:]:\n"
                                "    d = datetime.datetime(1601, 1, 1) + datetime.timedelta(microseconds=int(a) // 10)\n"
                                "    print('%d-%d-%d/%d/%d:%d:%d.%d' % (d.year, d.month, d.day, d.isoweekday() % 7,\n"
                                "          d.hour, d.minute, d.second, d.microsecond // 1000))\n",
                                sArguments, aMots));
    ASSERT_EQ(aMots.size(), std::size(s_anFileTimes));
    for (size_t i = 0; i < aMots.size(); ++i) {
        const FILETIME ft = ftDe(s_anFileTimes[i]);
        SYSTEMTIME st{};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st)) << s_anFileTimes[i];
        EXPECT_EQ(sChamps(st), aMots[i]) << s_anFileTimes[i];
        // Back again: the same time, truncated to the millisecond.
        FILETIME ftRetour{};
        ASSERT_TRUE(SystemTimeToFileTime(&st, &ftRetour));
        EXPECT_EQ(n64(ftRetour), s_anFileTimes[i] / 10000 * 10000);
    }
}

TEST(WinApiTime, SystemTimeToFileTimeRefusesImpossibleDates) {
    struct {
        SYSTEMTIME st;
        bool bOk;
    } const aCas[] = {
        {{2000, 2, 0, 29, 0, 0, 0, 0}, true},
        {{1900, 2, 0, 29, 0, 0, 0, 0}, false},  // 1900 is not a leap year
        {{2001, 2, 0, 29, 0, 0, 0, 0}, false},
        {{1600, 12, 0, 31, 23, 59, 59, 999}, false},
        {{1601, 1, 0, 1, 0, 0, 0, 0}, true},
        {{2024, 13, 0, 1, 0, 0, 0, 0}, false},
        {{2024, 4, 0, 31, 0, 0, 0, 0}, false},
        {{2024, 1, 0, 1, 24, 0, 0, 0}, false},
        {{2024, 1, 0, 1, 0, 60, 0, 0}, false},
        {{2024, 1, 0, 1, 0, 0, 0, 1000}, false},
        {{0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : aCas) {
        FILETIME ft{};
        EXPECT_EQ(SystemTimeToFileTime(&c.st, &ft), c.bOk) << sChamps(c.st);
    }
    const FILETIME ftTrop = ftDe(0x8000000000000000ULL);
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&ftTrop, &st));
}

TEST(WinApiTime, LocalFileTimesFollowTheZoneOfTheMoment) {
    CFuseauHoraireTest fuseau("Europe/Paris");
    // Winter, summer, the instants around the spring change of 2021
    // (2021-03-28 01:00 UTC) and a date before 1970.
    const int64_t anSecondes[] = {1610000000, 1625000000, 1616893199, 1616893200, -300000000};
    std::string sArguments;
    for (int64_t t : anSecondes) sArguments += std::to_string(t) + " ";
    std::vector<std::string> aMots;
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime, zoneinfo\n"
                                "z = zoneinfo.ZoneInfo('Europe/Paris')\n"
                                "for a in sys.argv[1:]:\n"
                                "    d = datetime.datetime.fromtimestamp(int(a), datetime.timezone.utc)\n"
                                "    print(int(d.astimezone(z).utcoffset().total_seconds()))\n",
                                sArguments, aMots));
    ASSERT_EQ(aMots.size(), std::size(anSecondes));
    for (size_t i = 0; i < aMots.size(); ++i) {
        const uint64_t nUTC = static_cast<uint64_t>((anSecondes[i] + 11644473600LL) * 10000000LL) + 1234567;
        const FILETIME ftUTC = ftDe(nUTC);
        FILETIME ftLocal{};
        ASSERT_TRUE(FileTimeToLocalFileTime(&ftUTC, &ftLocal));
        const int64_t nDecalage = std::stoll(aMots[i]);
        EXPECT_EQ(n64(ftLocal), nUTC + static_cast<uint64_t>(nDecalage * 10000000LL)) << anSecondes[i];
        FILETIME ftRetour{};
        ASSERT_TRUE(LocalFileTimeToFileTime(&ftLocal, &ftRetour));
        EXPECT_EQ(n64(ftRetour), nUTC) << anSecondes[i];
    }
}

TEST(WinApiTime, ClockReadingsAgree) {
    FILETIME ft{};
    const uint64_t nAvant = GetTickCount64();
    GetSystemTimeAsFileTime(&ft);
    const uint64_t nApres = GetTickCount64();
    const uint64_t nMs = (n64(ft) - FILETIME_UNIX_EPOCH) / 10000;
    EXPECT_GE(nMs, nAvant);
    EXPECT_LE(nMs, nApres);

    CFuseauHoraireTest fuseau("UTC");
    SYSTEMTIME stUTC{};
    SYSTEMTIME stLocal{};
    GetSystemTime(&stUTC);
    GetLocalTime(&stLocal);
    FILETIME ft1{};
    FILETIME ft2{};
    ASSERT_TRUE(SystemTimeToFileTime(&stUTC, &ft1));
    ASSERT_TRUE(SystemTimeToFileTime(&stLocal, &ft2));
    EXPECT_LT(n64(ft2) - n64(ft1), 10000000ULL);  // under TZ=UTC: the same second
    EXPECT_LT(n64(ft1) / 10000 - (nApres + 11644473600000ULL), 5000ULL);
}

TEST(WinApiTime, FileTimesOfADescriptorAndOfAPath) {
    char szNom[] = "/tmp/kvwinapiXXXXXX";
    const int fd = mkstemp(szNom);
    ASSERT_GE(fd, 0);
    std::wstring sNom(szNom, szNom + sizeof szNom - 1);

    FILETIME ftAcces{};
    FILETIME ftEcriture{};
    TimeToFileTime(1000000000, &ftAcces);
    TimeToFileTime(1200000000, &ftEcriture);
    EXPECT_TRUE(SetFileTime(sNom.c_str(), nullptr, nullptr, nullptr));
    ASSERT_TRUE(SetFileTime(sNom.c_str(), nullptr, &ftAcces, &ftEcriture));
    // Only the modification time: the access time stays.
    FILETIME ftEcriture2{};
    TimeToFileTime(1300000000, &ftEcriture2);
    ASSERT_TRUE(SetFileTime(sNom.c_str(), nullptr, nullptr, &ftEcriture2));

    struct stat st {};
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_atime, 1000000000);
    EXPECT_EQ(st.st_mtime, 1300000000);

    FILETIME ftC{}, ftA{}, ftW{};
    ASSERT_TRUE(GetFileTime(fd, &ftC, &ftA, &ftW));
    EXPECT_EQ(n64(ftA), 1000000000ULL * 10000000 + FILETIME_UNIX_EPOCH);
    EXPECT_EQ(n64(ftW), 1300000000ULL * 10000000 + FILETIME_UNIX_EPOCH);
    EXPECT_EQ(n64(ftC), static_cast<uint64_t>(st.st_ctime) * 10000000 + FILETIME_UNIX_EPOCH);
    EXPECT_TRUE(GetFileTime(fd, nullptr, nullptr, nullptr));
    close(fd);
    unlink(szNom);
    EXPECT_FALSE(GetFileTime(fd, &ftC, nullptr, nullptr));
    EXPECT_FALSE(SetFileTime(sNom.c_str(), nullptr, nullptr, &ftEcriture));
    TimeToFileTime(0, nullptr);  // ignored
}

#include "base/testing/HorlogeTest.h"

// The time calls read the clock hook; local time follows the pinned TZ.
TEST(WinApiTime, ClockHookDrivesTheTimeCalls) {
    CFuseauHoraireTest fuseau("Europe/Paris");
    {
        // 2024-07-01 10:20:30.456789 UTC, summer time in Paris.
        CHorlogeTest horloge(1719829230LL * 1000000 + 456789);
        SYSTEMTIME st{};
        GetSystemTime(&st);
        EXPECT_EQ(sChamps(st), "2024-7-1/1/10:20:30.456");
        GetLocalTime(&st);
        EXPECT_EQ(sChamps(st), "2024-7-1/1/12:20:30.456");
        FILETIME ft{};
        GetSystemTimeAsFileTime(&ft);
        EXPECT_EQ(n64(ft), (1719829230ULL * 1000000 + 456789) * 10 + FILETIME_UNIX_EPOCH);
        // Before 1970: the microseconds stay positive.
        CHorlogeTest::Regle(-1500000);
        GetSystemTime(&st);
        EXPECT_EQ(sChamps(st), "1969-12-31/3/23:59:58.500");
    }
    // Unset again: the system clock, somewhere after this code was written.
    SYSTEMTIME st{};
    GetSystemTime(&st);
    EXPECT_GE(st.wYear, 2024);
}
