// Times and file times of the system layer. File times are 64-bit counts of
// 100 ns since 1601-01-01 UTC; the UTC calendar is worked out here (proleptic
// Gregorian, any year from 1601 on) rather than through timegm, so that dates
// before 1970 and after 2038 convert alike. Local offsets come from the
// platform's time-zone rules (localtime_r).
#include <sys/stat.h>
#include <sys/time.h>
#include <utime.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

#include "base/platform/WinApi.h"
#include "base/platform/detail/Utf8Systeme.h"

namespace {

constexpr int64_t TICKS_PAR_SECONDE = 10000000;
constexpr int64_t SECONDES_1601_1970 = 11644473600;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t nJoursDepuisCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilDepuisJours(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool bBissextile(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned nJoursDuMois(unsigned y, unsigned m) {
    static const unsigned s_anJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && bBissextile(y) ? 29 : s_anJours[m - 1];
}

uint64_t nDepuisFileTime(const FILETIME* pft) {
    return (static_cast<uint64_t>(pft->dwHighDateTime) << 32) | pft->dwLowDateTime;
}

void VersFileTime(uint64_t n, FILETIME* pft) {
    pft->dwLowDateTime = static_cast<uint32_t>(n);
    pft->dwHighDateTime = static_cast<uint32_t>(n >> 32);
}


// Offset of local time from UTC at the Unix second t; false when the
// platform cannot convert t.
bool bDecalageLocal(int64_t t, int64_t& nDecalage) {
    const time_t tt = static_cast<time_t>(t);
    struct tm stTm {};
    if (localtime_r(&tt, &stTm) == nullptr) return false;
    nDecalage = stTm.tm_gmtoff;
    return true;
}

}  // namespace

void VersSystemTime(const struct tm& stTm, long nMicro, SYSTEMTIME* pst) {
    pst->wYear = static_cast<uint16_t>(stTm.tm_year + 1900);
    pst->wMonth = static_cast<uint16_t>(stTm.tm_mon + 1);
    pst->wDayOfWeek = static_cast<uint16_t>(stTm.tm_wday);
    pst->wDay = static_cast<uint16_t>(stTm.tm_mday);
    pst->wHour = static_cast<uint16_t>(stTm.tm_hour);
    pst->wMinute = static_cast<uint16_t>(stTm.tm_min);
    pst->wSecond = static_cast<uint16_t>(stTm.tm_sec);
    pst->wMilliseconds = static_cast<uint16_t>(nMicro / 1000);
}

bool bSystemTimeLocaleVersUnix(const SYSTEMTIME* pst, time_t& t) {
    struct tm stTm {};
    stTm.tm_year = pst->wYear - 1900;
    stTm.tm_mon = pst->wMonth - 1;
    stTm.tm_mday = pst->wDay;
    stTm.tm_hour = pst->wHour;
    stTm.tm_min = pst->wMinute;
    stTm.tm_sec = pst->wSecond;
    stTm.tm_isdst = -1;
    // mktime answers -1 both for failure and for the second before 1970:
    // only errno tells them apart.
    errno = 0;
    t = mktime(&stTm);
    return !(t == static_cast<time_t>(-1) && errno != 0);
}


namespace {
std::atomic<PFNHORLOGE> g_pfnHorloge{nullptr};
}  // namespace

PFNHORLOGE SetHorloge(PFNHORLOGE pfnHorloge) { return g_pfnHorloge.exchange(pfnHorloge); }

bool bLitHorloge(int64_t& nSecondes, int64_t& nMicro) {
    if (const PFNHORLOGE pfn = g_pfnHorloge.load()) {
        pfn(nSecondes, nMicro);
        return true;
    }
    struct timeval tv {};
    if (gettimeofday(&tv, nullptr) != 0) return false;
    nSecondes = tv.tv_sec;
    nMicro = tv.tv_usec;
    return true;
}

void GetSystemTime(SYSTEMTIME* pst) {
    int64_t nSecondes = 0, nMicro = 0;
    if (!bLitHorloge(nSecondes, nMicro)) return;
    const time_t t = static_cast<time_t>(nSecondes);
    struct tm stTm {};
    if (gmtime_r(&t, &stTm) == nullptr) return;
    VersSystemTime(stTm, static_cast<long>(nMicro), pst);
}

void GetLocalTime(SYSTEMTIME* pst) {
    int64_t nSecondes = 0, nMicro = 0;
    if (!bLitHorloge(nSecondes, nMicro)) return;
    const time_t t = static_cast<time_t>(nSecondes);
    struct tm stTm {};
    if (localtime_r(&t, &stTm) == nullptr) return;
    VersSystemTime(stTm, static_cast<long>(nMicro), pst);
}

bool SetLocalTime(const SYSTEMTIME* pst) {
    if (pst == nullptr) return false;
    time_t t;
    if (!bSystemTimeLocaleVersUnix(pst, t)) return false;
    struct timeval tv {};
    tv.tv_sec = t;
    tv.tv_usec = static_cast<suseconds_t>(pst->wMilliseconds) * 1000;
    return settimeofday(&tv, nullptr) == 0;
}

void GetSystemTimeAsFileTime(FILETIME* pft) {
    int64_t nSecondes = 0, nMicro = 0;
    bLitHorloge(nSecondes, nMicro);
    VersFileTime(static_cast<uint64_t>(nSecondes) * TICKS_PAR_SECONDE + static_cast<uint64_t>(nMicro) * 10 +
                     FILETIME_UNIX_EPOCH,
                 pft);
}

uint64_t GetTickCount64() {
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    return static_cast<uint64_t>(tv.tv_sec) * 1000 + static_cast<uint64_t>(tv.tv_usec) / 1000;
}

uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }

bool SystemTimeToFileTime(const SYSTEMTIME* pst, FILETIME* pft) {
    if (pst == nullptr || pft == nullptr) return false;
    if (pst->wYear < 1601 || pst->wYear > 30827 || pst->wMonth < 1 || pst->wMonth > 12 || pst->wDay < 1 ||
        pst->wDay > nJoursDuMois(pst->wYear, pst->wMonth) || pst->wHour > 23 || pst->wMinute > 59 ||
        pst->wSecond > 59 || pst->wMilliseconds > 999)
        return false;
    const int64_t nJours = nJoursDepuisCivil(pst->wYear, pst->wMonth, pst->wDay) + SECONDES_1601_1970 / 86400;
    const int64_t nSecondes = nJours * 86400 + pst->wHour * 3600 + pst->wMinute * 60 + pst->wSecond;
    VersFileTime(static_cast<uint64_t>(nSecondes * TICKS_PAR_SECONDE + pst->wMilliseconds * 10000LL), pft);
    return true;
}

bool FileTimeToSystemTime(const FILETIME* pft, SYSTEMTIME* pst) {
    if (pft == nullptr || pst == nullptr) return false;
    const uint64_t n = nDepuisFileTime(pft);
    if (n >= 0x8000000000000000ULL) return false;
    const int64_t nSecondes = static_cast<int64_t>(n / TICKS_PAR_SECONDE);
    const int64_t nJours = nSecondes / 86400;  // since 1601-01-01
    const int64_t nDansJour = nSecondes % 86400;
    int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilDepuisJours(nJours - SECONDES_1601_1970 / 86400, y, m, d);
    pst->wYear = static_cast<uint16_t>(y);
    pst->wMonth = static_cast<uint16_t>(m);
    pst->wDay = static_cast<uint16_t>(d);
    pst->wDayOfWeek = static_cast<uint16_t>((nJours + 1) % 7);  // 1601-01-01 was a Monday
    pst->wHour = static_cast<uint16_t>(nDansJour / 3600);
    pst->wMinute = static_cast<uint16_t>(nDansJour / 60 % 60);
    pst->wSecond = static_cast<uint16_t>(nDansJour % 60);
    pst->wMilliseconds = static_cast<uint16_t>(n / 10000 % 1000);
    return true;
}

bool FileTimeToLocalFileTime(const FILETIME* pftUTC, FILETIME* pftLocal) {
    if (pftUTC == nullptr || pftLocal == nullptr) return false;
    const uint64_t n = nDepuisFileTime(pftUTC);
    const int64_t nSecondes = static_cast<int64_t>(n / TICKS_PAR_SECONDE);
    const uint64_t nFraction = n % TICKS_PAR_SECONDE;
    int64_t nDecalage = 0;
    if (!bDecalageLocal(nSecondes - SECONDES_1601_1970, nDecalage)) return false;
    const int64_t nLocal = nSecondes + nDecalage;
    if (nLocal < 0 || nLocal > static_cast<int64_t>(UINT64_MAX / TICKS_PAR_SECONDE) - 1) return false;
    VersFileTime(static_cast<uint64_t>(nLocal) * TICKS_PAR_SECONDE + nFraction, pftLocal);
    return true;
}

bool LocalFileTimeToFileTime(const FILETIME* pftLocal, FILETIME* pftUTC) {
    if (pftLocal == nullptr || pftUTC == nullptr) return false;
    const uint64_t n = nDepuisFileTime(pftLocal);
    const int64_t nLocal = static_cast<int64_t>(n / TICKS_PAR_SECONDE) - SECONDES_1601_1970;
    const uint64_t nFraction = n % TICKS_PAR_SECONDE;
    // The offset of the moment itself: guessed from the local reading, then
    // taken again at the UTC second that guess gives (they differ only next
    // to a change of offset).
    int64_t nDecalage = 0;
    if (!bDecalageLocal(nLocal, nDecalage)) return false;
    if (!bDecalageLocal(nLocal - nDecalage, nDecalage)) return false;
    const int64_t nSecondes = nLocal - nDecalage + SECONDES_1601_1970;
    if (nSecondes < 0) return false;
    VersFileTime(static_cast<uint64_t>(nSecondes) * TICKS_PAR_SECONDE + nFraction, pftUTC);
    return true;
}

void TimeToFileTime(time_t t, FILETIME* pft) {
    if (pft == nullptr) return;
    VersFileTime(static_cast<uint64_t>(static_cast<int64_t>(t) * TICKS_PAR_SECONDE) + FILETIME_UNIX_EPOCH, pft);
}

bool GetFileTime(int fd, FILETIME* pftCreation, FILETIME* pftAccess, FILETIME* pftWrite) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    TimeToFileTime(st.st_ctime, pftCreation);
    TimeToFileTime(st.st_atime, pftAccess);
    TimeToFileTime(st.st_mtime, pftWrite);
    return true;
}

namespace {
time_t nUnixDepuisFileTime(const FILETIME* pft) {
    return static_cast<time_t>(static_cast<int64_t>(nDepuisFileTime(pft) / TICKS_PAR_SECONDE) -
                               SECONDES_1601_1970);
}
}  // namespace

bool SetFileTime(const wchar_t* pszPath, const FILETIME* /*pftCreation*/, const FILETIME* pftAccess,
                 const FILETIME* pftWrite) {
    if (pftAccess == nullptr && pftWrite == nullptr) return true;
    const std::string sChemin = kvsys::sVersUTF8(pszPath);
    struct utimbuf stTemps {};
    if (pftAccess == nullptr || pftWrite == nullptr) {
        struct stat st {};
        if (stat(sChemin.c_str(), &st) != 0) return false;
        stTemps.actime = st.st_atime;
        stTemps.modtime = st.st_mtime;
    }
    if (pftAccess != nullptr) stTemps.actime = nUnixDepuisFileTime(pftAccess);
    if (pftWrite != nullptr) stTemps.modtime = nUnixDepuisFileTime(pftWrite);
    return utime(sChemin.c_str(), &stTemps) == 0;
}
