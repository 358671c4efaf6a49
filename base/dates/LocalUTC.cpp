// Local/UTC conversions of Windows-style system times.
#include <ctime>

#include "base/dates/XTime.h"
#include "base/platform/WinApi.h"

bool bLocalVersUTC(const _SYSTEMTIME* pstLocal, _SYSTEMTIME* pstUTC) {
    if (pstLocal == nullptr || pstUTC == nullptr) return false;
    if (pstLocal->wYear == 0 || pstLocal->wMonth == 0) return false;
    time_t t;
    if (!bSystemTimeLocaleVersUnix(pstLocal, t)) return false;
    struct tm stUTC {};
    if (gmtime_r(&t, &stUTC) == nullptr) return false;
    VersSystemTime(stUTC, 0, pstUTC);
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
