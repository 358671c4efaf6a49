// Date-time and duration values of the language (CDateTimeBase, CDureeBase),
// the broken-down date-time CXTime, and the conversions of system times
// between local time and UTC.
//
// CXTime is built on the C library's struct tm plus milliseconds. It reads
// and writes the language's compact date and time strings, formats dates
// for traces, ODBC escapes and SQL Server, converts between Unix times, file
// times, DOS date/time words and system time records, and computes the
// bounds of a partly typed date, time or date-time: the smallest value the
// typing can still reach and the smallest value above all it can reach.
#pragma once
#include <cstdint>
#include <ctime>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/platform/WinApi.h"

class CTString;
// The ODBC date, time and timestamp structures (sqltypes.h).
struct tagDATE_STRUCT;
struct tagTIME_STRUCT;
struct tagTIMESTAMP_STRUCT;

class CXTime {
public:
    // Wide-buffer forms write at most this many characters, the terminator
    // included: callers give buffers of this size.
    static constexpr int TAILLE_TAMPON = 256;

    CXTime() { SetTo0(); }
    CXTime(const CXTime& o) = default;
    CXTime& operator=(const CXTime& o) = default;
    virtual ~CXTime() = default;
    // Month <= 0 becomes January and day <= 0 the 1st; the time is stored as
    // given, milliseconds 0, day of week and of year -1.
    CXTime(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nDST = -1) {
        SetTime(nAnnee, nMois, nJour, nHeure, nMinute, nSeconde, nDST);
    }
    // MS-DOS date and time words.
    CXTime(uint16_t wDosDate, uint16_t wDosHeure, int nDST = -1) { SetTime(wDosDate, wDosHeure, nDST); }
    CXTime(const SYSTEMTIME& st, int nDST = -1) { SetTime(st, nDST); }
    // A file time (UTC) as local time; the empty value when it cannot be
    // converted.
    CXTime(const FILETIME& ft, int nDST = -1) { SetTime(ft, nDST); }

    // Seconds since the epoch as local time (localtime_r), milliseconds 0;
    // -1, or a time the C library cannot convert, gives the empty value.
    explicit CXTime(time_t t) { SetTime(t); }
    // From the ODBC structures. A date: year, month (January for 0) and day
    // (the 1st for 0), time 00:00:00.000; a time: on 1 January of year 0; a
    // timestamp: both, milliseconds from the fraction's billionths. Day of
    // week and of year -1. Defined with the ODBC driver's conversions
    // (odbc/conversion/XTimeODBC.cpp), the only code that has the structures.
    explicit CXTime(const tagDATE_STRUCT& st) { SetTime(st); }
    explicit CXTime(const tagTIME_STRUCT& st) { SetTime(st); }
    explicit CXTime(const tagTIMESTAMP_STRUCT& st) { SetTime(st); }
    void SetTime(const tagDATE_STRUCT& st);
    void SetTime(const tagTIME_STRUCT& st);
    void SetTime(const tagTIMESTAMP_STRUCT& st);
    CXTime& operator=(time_t t) {
        SetTime(t);
        return *this;
    }
    void SetTime(time_t t);
    // The same as universal time (gmtime_r).
    void SetUTCTime(time_t t);
    // A broken-down time from universal to local time (timegm, then
    // localtime_r) and back (mktime, then gmtime_r).
    static void UTC2Local(const struct tm& stIn, struct tm& stOut);
    static void Local2UTC(const struct tm& stIn, struct tm& stOut);
    // Seconds since the epoch of a broken-down time read as local time
    // (mktime) or as universal time (timegm).
    static time_t s_nGetTime_t(const struct tm& st);
    static time_t s_nGetTime_t_UTC(const struct tm& st);
    // The held time as seconds since the epoch cut to 32 bits: read as
    // local time, or as universal time by adding the local zone's current
    // offset.
    int32_t nGetTime32_t() const;
    int32_t nGetTime32_t_UTC() const;

    // The empty value: year 0, January 1st, 00:00:00.000, day of week and of
    // year -1.
    void SetTo0();
    void SetTime(const CXTime& o) { *this = o; }
    void SetTime(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nDST);
    void SetTime(uint16_t wDosDate, uint16_t wDosHeure, int nDST);
    void SetTime(const SYSTEMTIME& st, int nDST);
    void SetTime(const FILETIME& ft, int nDST);
    void SetTime(const struct tm& stTm);
    void SetTime(const CDateTimeBase& dt);
    // The current local or UTC time of the system layer (its clock hook).
    void SetFromLocalTime();
    void SetFromUTCTime();
    static int64_t nGetCurrentTime();
    static void nGetCurrentTime(SYSTEMTIME* pst);
    static void GetLocalTime(SYSTEMTIME* pst);
    // Ask the system layer to set the machine's local clock (needs the
    // privilege to do so): from the record, or from this value.
    static bool bSetLocalTime(const SYSTEMTIME* pst);
    bool bInitLocalTime() const;

    // ---- reading
    struct tm* nGetTimeTm() { return &m_tm; }
    uint32_t nGetMilli() const { return m_nMilli; }
    bool bGetAsSystemTime(SYSTEMTIME& st) const;
    static void GetAsSystemTime(SYSTEMTIME& st, const struct tm& stTm);
    // This value taken as local time, as a file time (UTC); false when it
    // cannot be converted.
    bool bGetAsFileTime(FILETIME& ft) const;
    void GetKLDateTime(CDateTimeBase* pdt) const;
    bool bIsValid() const;
    static int snCompare(const struct tm* a, const struct tm* b);
    bool operator>(const CXTime& o) const;
    bool operator>=(const CXTime& o) const;

    // ---- fixed formats
    void GetKLDate(wchar_t* psz) const;
    void GetKLDate(char* psz) const;
    void GetKLDate(CTString& s) const;
    void GetKLTime(wchar_t* psz) const;
    void GetKLTime(char* psz) const;
    void GetKLTimeHHMMSS(wchar_t* psz) const;
    void GetKLTimeHHMMSS(CTString& s) const;
    void GetKLTimeHHMM(CTString& s) const;
    void GetKLTimeAAAAMMJJ_HHMMSS(CTString& s) const;
    void GetKLTimeAAAAMMJJHHMMSSCCm(CTString& s) const;
    void GetKLTimeHHMMSSCCm(CTString& s) const;
    void GetKLTimeReadable(CTString& s) const;
    void GetKLTimeReadableSS(CTString& s) const;
    void FormatToOdbcDate(CTString& s) const;
    void FormatToOdbcDate(wchar_t* psz) const;
    void FormatToOdbcTime(CTString& s) const;
    void FormatToOdbcTime(wchar_t* psz) const;
    void FormatToOdbcTimeStamp(CTString& s) const;
    void FormatToOdbcTimeStamp(wchar_t* psz) const;
    void FormatToSQLServerTimeStamp(wchar_t* psz) const;
    // wcsftime into TAILLE_TAMPON characters; empty when the result does not
    // fit. The buffer form returns the length.
    void Format(const wchar_t* pszFormat, CTString& s) const;
    int Format(const wchar_t* pszFormat, wchar_t* psz) const;

    // ---- the language's strings (false: the empty value)
    bool bSetKLDate(const wchar_t* psz);
    bool bSetKLTime(const wchar_t* psz);
    bool bSetKLDateTime(const wchar_t* psz, int nDST = -1);
    bool bSetKLDateTime(const char* psz, int nDST = -1);

    // ---- bounds of a partly typed YYYYMMDD, HHMMSSmmm or YYYYMMDD[ ]HHMMSSmmm
    bool bSetKLTimeMin(const wchar_t* psz, int nDST = -1);
    bool bSetKLDateTimeMin(const wchar_t* psz, int nDST = -1);
    bool bSetKLTimeMax(const wchar_t* psz, int nDST = -1);
    bool bSetKLDateTimeMax(const wchar_t* psz, int nDST = -1);

    // The Gregorian rule, for a year or the first four characters of a text.
    static bool bBissextile(int nAnnee);
    static bool bBissextile(const wchar_t* psz);
    static int nGetDayInMonth(int nAnnee, int nMois);
    static int nGetDayInMonth(const wchar_t* psz);

    // ---- conversions
    static FILETIME UnixTimeToFileTime(int64_t nSecondes);
    static int64_t FileTimeToUnixTime(const FILETIME& ft);
    static SYSTEMTIME UnixTimeToSystemTime(int64_t nSecondes);
    // 0 when the record is not a valid UTC time.
    static int64_t SystemTimeToUnixTime(const SYSTEMTIME& st);

private:
    struct tm m_tm;
    uint32_t m_nMilli;  // 0-999
};

// Local system time to UTC through the platform's rules (daylight saving
// decided by the system). Reads year to millisecond (not the day of the
// week); fills every field of pstUTC, the milliseconds copied. False when the
// year or the month is 0 or when the local time cannot be represented.
bool bLocalVersUTC(const _SYSTEMTIME* pstLocal, _SYSTEMTIME* pstUTC);
// UTC system time to local time through file times; false when the year or
// the month is 0 or a step fails.
bool bUTCVersLocal(const _SYSTEMTIME* pstUTC, _SYSTEMTIME* pstLocal);
