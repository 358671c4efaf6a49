// Local/UTC conversions of Windows-style system times.
#include <cerrno>
#include <ctime>

#include "base/dates/XTime.h"
#include "base/platform/WinApi.h"

bool bLocalVersUTC(const _SYSTEMTIME* pstLocal, _SYSTEMTIME* pstUTC) {
    if (pstLocal == nullptr || pstUTC == nullptr) return false;
    if (pstLocal->wYear == 0 || pstLocal->wMonth == 0) return false;
    struct tm stTm {};
    stTm.tm_year = pstLocal->wYear - 1900;
    stTm.tm_mon = pstLocal->wMonth - 1;
    stTm.tm_mday = pstLocal->wDay;
    stTm.tm_hour = pstLocal->wHour;
    stTm.tm_min = pstLocal->wMinute;
    stTm.tm_sec = pstLocal->wSecond;
    stTm.tm_isdst = -1;
    // mktime answers -1 both for failure and for the second before 1970:
    // only errno tells them apart.
    errno = 0;
    const time_t t = mktime(&stTm);
    if (t == static_cast<time_t>(-1) && errno != 0) return false;
    struct tm stUTC {};
    if (gmtime_r(&t, &stUTC) == nullptr) return false;
    pstUTC->wYear = static_cast<uint16_t>(stUTC.tm_year + 1900);
    pstUTC->wMonth = static_cast<uint16_t>(stUTC.tm_mon + 1);
    pstUTC->wDayOfWeek = static_cast<uint16_t>(stUTC.tm_wday);
    pstUTC->wDay = static_cast<uint16_t>(stUTC.tm_mday);
    pstUTC->wHour = static_cast<uint16_t>(stUTC.tm_hour);
    pstUTC->wMinute = static_cast<uint16_t>(stUTC.tm_min);
    pstUTC->wSecond = static_cast<uint16_t>(stUTC.tm_sec);
    pstUTC->wMilliseconds = pstLocal->wMilliseconds;
    return true;
}

bool bUTCVersLocal(const _SYSTEMTIME* pstUTC, _SYSTEMTIME* pstLocal) {
    if (pstUTC == nullptr || pstLocal == nullptr) return false;
    if (pstUTC->wYear == 0 || pstUTC->wMonth == 0) return false;
    FILETIME ftUTC{};
    FILETIME ftLocal{};
    return SystemTimeToFileTime(pstUTC, &ftUTC) && FileTimeToLocalFileTime(&ftUTC, &ftLocal) &&
           FileTimeToSystemTime(&ftLocal, pstLocal);
}
