// CXTime: the broken-down date-time, its fixed formats, the language's
// strings and the bounds of partly typed values.
#include "base/dates/XTime.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/strings/Tstring.h"

namespace {

// One template serves both char and wchar_t texts, which bSetKLDateTime accepts; psz must not be
// null.
template <typename T>
size_t nLongueurTexte(const T* psz) {
    size_t n = 0;
    while (psz[n]) ++n;
    return n;
}

// Decimal value of the digits of psz[nPosition, nPosition + nLongueur)
// (a non-digit ends the run); 0 past the end.
template <typename T>
int nLit(const T* psz, size_t nTotal, size_t nPosition, size_t nLongueur) {
    int n = 0;
    // The bounds are tested before psz[i] is read, so a field that starts or runs past nTotal
    // stops there instead of reading beyond the text.
    for (size_t i = nPosition; i < nPosition + nLongueur && i < nTotal && psz[i] >= '0' && psz[i] <= '9'; ++i)
        n = n * 10 + (psz[i] - '0');
    return n;
}

// The value of a field of the typed digits padded with '0' to its width.
int nLitComplete(const std::wstring& s, size_t nPosition, size_t nLongueur) {
    // substr throws when the position is beyond the end, so a field that was not typed starts from
    // an empty string and becomes all zeros.
    std::wstring x = nPosition < s.size() ? s.substr(nPosition, nLongueur) : std::wstring();
    // The padding goes on the right, as if the user had yet to type the rest: "2" in a two-digit
    // field reads as 20, "202" in a year as 2020.
    x.resize(nLongueur, L'0');
    return nLit(x.c_str(), x.size(), 0, nLongueur);
}

// psz must have room for TAILLE_TAMPON wide characters. Unlike snprintf, vswprintf reports a
// negative result when the text does not fit, and the buffer then becomes an empty string rather
// than a cut one.
void Ecrit(wchar_t* psz, const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    if (vswprintf(psz, CXTime::TAILLE_TAMPON, pszFormat, args) < 0) psz[0] = 0;
    va_end(args);
}

void Ecrit(CTString& s, const wchar_t* pszFormat, ...) {
    wchar_t sz[CXTime::TAILLE_TAMPON];
    va_list args;
    va_start(args, pszFormat);
    if (vswprintf(sz, CXTime::TAILLE_TAMPON, pszFormat, args) < 0) sz[0] = 0;
    va_end(args);
    s.Set(sz);
}

}  // namespace

// ---------------------------------------------------------------------------
// Setting

void CXTime::SetTime(time_t t) {
    struct tm st {};
    // -1 is the error value of time() and mktime(), so it is treated like a failed conversion and
    // gives the zero date of SetTo0.
    if (t == time_t(-1) || !localtime_r(&t, &st)) {
        SetTo0();
        return;
    }
    m_tm = st;
    m_nMilli = 0;
}

void CXTime::SetUTCTime(time_t t) {
    struct tm st {};
    if (t == time_t(-1) || !gmtime_r(&t, &st)) {
        SetTo0();
        return;
    }
    m_tm = st;
    m_nMilli = 0;
}

void CXTime::UTC2Local(const struct tm& stIn, struct tm& stOut) {
    // timegm normalizes the structure it is given, so it works on a copy. This keeps stIn intact
    // and lets both arguments be the same object.
    struct tm st = stIn;
    const time_t t = timegm(&st);
    localtime_r(&t, &stOut);
}

void CXTime::Local2UTC(const struct tm& stIn, struct tm& stOut) {
    // mktime also rewrites its argument, hence the copy. It uses the tm_isdst of stIn to interpret
    // the hour: positive for daylight time, 0 for standard time, negative to let the zone rules
    // decide.
    struct tm st = stIn;
    const time_t t = mktime(&st);
    gmtime_r(&t, &stOut);
}

time_t CXTime::s_nGetTime_t(const struct tm& st) {
    struct tm c = st;
    return mktime(&c);
}

time_t CXTime::s_nGetTime_t_UTC(const struct tm& st) {
    struct tm c = st;
    return timegm(&c);
}

int32_t CXTime::nGetTime32_t() const { return int32_t(s_nGetTime_t(m_tm)); }

int32_t CXTime::nGetTime32_t_UTC() const {
    // The local zone's offset now: t minus t's universal broken-down time
    // read back as local time.
    const time_t t = time_t(nGetCurrentTime());
    struct tm stUTC {};
    gmtime_r(&t, &stUTC);
    // In a zone that stays one hour ahead of universal time, mktime takes the universal fields for
    // local ones and returns t - 3600, so the offset is +3600.
    const time_t nDecalage = t - mktime(&stUTC);
    // mktime subtracts the zone offset from the fields; adding it back makes them count as
    // universal time. The offset comes from the current moment, not from the date held in m_tm.
    return int32_t(s_nGetTime_t(m_tm) + nDecalage);
}

// The state the setters start from or fall back to: 1 January of year 0 at midnight. tm_year
// counts from 1900, hence -1900, and tm_mday starts at 1. The weekday and day of the year are -1
// for "not computed", and the memset leaves tm_isdst at 0.
void CXTime::SetTo0() {
    std::memset(&m_tm, 0, sizeof m_tm);
    m_tm.tm_year = -1900;
    m_tm.tm_mday = 1;
    m_tm.tm_wday = -1;
    m_tm.tm_yday = -1;
    m_nMilli = 0;
}

void CXTime::SetTime(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nDST) {
    SetTo0();
    m_tm.tm_year = nAnnee - 1900;
    // Months come in as 1-12 and are stored as 0-11; a month or day of zero or less becomes the
    // first one. Values that are too large are stored as they are, neither rejected nor carried
    // over; bIsValid can test them afterwards.
    m_tm.tm_mon = nMois <= 0 ? 0 : nMois - 1;
    m_tm.tm_mday = nJour <= 0 ? 1 : nJour;
    m_tm.tm_hour = nHeure;
    m_tm.tm_min = nMinute;
    m_tm.tm_sec = nSeconde;
    m_tm.tm_isdst = nDST;
}

void CXTime::SetTime(uint16_t wDosDate, uint16_t wDosHeure, int nDST) {
    // The date packs years since 1980 in bits 9-15, the month in bits 5-8 and the day in bits 0-4:
    // 0x5821 gives 44, 1 and 1, so 1 January 2024. The time has five bits for the seconds, counted
    // in steps of two, hence the doubling.
    SetTime(1980 + (wDosDate >> 9), (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, (wDosHeure >> 11) & 0x1F,
            (wDosHeure >> 5) & 0x3F, (wDosHeure & 0x1F) * 2, nDST);
}

void CXTime::SetTime(const SYSTEMTIME& st, int nDST) {
    SetTo0();
    m_tm.tm_year = st.wYear - 1900;
    m_tm.tm_mon = st.wMonth - 1;
    m_tm.tm_mday = st.wDay;
    // Both structures number the weekday from 0 for Sunday, so it is copied without a shift,
    // unlike the year and the month.
    m_tm.tm_wday = st.wDayOfWeek;
    m_tm.tm_hour = st.wHour;
    m_tm.tm_min = st.wMinute;
    m_tm.tm_sec = st.wSecond;
    m_tm.tm_isdst = nDST;
    m_nMilli = st.wMilliseconds;
}

void CXTime::SetTime(const FILETIME& ft, int nDST) {
    FILETIME ftLocal{};
    SYSTEMTIME st{};
    // A FILETIME counts in universal time while the fields of this object are set here as local
    // time, so the shift comes before the split into fields. If either step fails, the object
    // holds the zero date.
    if (!FileTimeToLocalFileTime(&ft, &ftLocal) || !FileTimeToSystemTime(&ftLocal, &st)) {
        SetTo0();
        return;
    }
    SetTime(st, nDST);
}

void CXTime::SetTime(const struct tm& stTm) {
    m_tm = stTm;
    m_nMilli = 0;
}

void CXTime::SetTime(const CDateTimeBase& dt) {
    // The time part is in milliseconds since midnight: 45296789 gives 12 h, 34 min, 56 s and 789
    // ms. The daylight flag is -1, which leaves the choice to mktime later on.
    const uint32_t t = dt.m_dwHeure;
    SetTime(dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(), static_cast<int>(t / 3600000),
            static_cast<int>(t / 60000 % 60), static_cast<int>(t / 1000 % 60), -1);
    m_nMilli = t % 1000;
}

void CXTime::SetFromLocalTime() {
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    SetTime(st, -1);
}

void CXTime::SetFromUTCTime() {
    SYSTEMTIME st{};
    ::GetSystemTime(&st);
    SetTime(st, -1);
}

int64_t CXTime::nGetCurrentTime() {
    int64_t nSecondes = 0, nMicro = 0;
    bLitHorloge(nSecondes, nMicro);
    return nSecondes;
}

void CXTime::nGetCurrentTime(SYSTEMTIME* pst) { ::GetSystemTime(pst); }

// The leading :: is needed: without it the name would resolve to this member, which would call
// itself.
void CXTime::GetLocalTime(SYSTEMTIME* pst) { ::GetLocalTime(pst); }

bool CXTime::bSetLocalTime(const SYSTEMTIME* pst) { return ::SetLocalTime(pst); }

bool CXTime::bInitLocalTime() const {
    SYSTEMTIME st{};
    bGetAsSystemTime(st);
    // The system clock is set to the whole second; the milliseconds of this object are dropped.
    st.wMilliseconds = 0;
    return ::SetLocalTime(&st);
}

// ---------------------------------------------------------------------------
// Reading

bool CXTime::bGetAsSystemTime(SYSTEMTIME& st) const {
    GetAsSystemTime(st, m_tm);
    // The static conversion knows just the struct tm and writes 0 milliseconds, so they must be
    // filled in after it.
    st.wMilliseconds = static_cast<uint16_t>(m_nMilli);
    return true;
}

void CXTime::GetAsSystemTime(SYSTEMTIME& st, const struct tm& stTm) {
    st.wYear = static_cast<uint16_t>(stTm.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(stTm.tm_mon + 1);
    // A weekday still at -1, as SetTo0 leaves it, comes out as 65535.
    st.wDayOfWeek = static_cast<uint16_t>(stTm.tm_wday);
    st.wDay = static_cast<uint16_t>(stTm.tm_mday);
    st.wHour = static_cast<uint16_t>(stTm.tm_hour);
    st.wMinute = static_cast<uint16_t>(stTm.tm_min);
    st.wSecond = static_cast<uint16_t>(stTm.tm_sec);
    st.wMilliseconds = 0;
}

// The fields are taken as local time and converted to universal time before being packed. tm_isdst
// has no place in a SYSTEMTIME and is not passed on. False when either conversion fails.
bool CXTime::bGetAsFileTime(FILETIME& ft) const {
    SYSTEMTIME stLocal{}, stUTC{};
    bGetAsSystemTime(stLocal);
    if (!bLocalVersUTC(&stLocal, &stUTC)) return false;
    return SystemTimeToFileTime(&stUTC, &ft);
}

void CXTime::GetKLDateTime(CDateTimeBase* pdt) const {
    SYSTEMTIME st{};
    bGetAsSystemTime(st);
    pdt->InitDate(&st);
}

bool CXTime::bIsValid() const {
    // The unsigned casts turn negative fields into huge values, so one comparison checks both
    // ends. Second 60 is accepted, as struct tm allows for leap seconds. The day is compared with
    // 31 and not with the length of its month, and the year is not tested.
    return static_cast<unsigned>(m_tm.tm_sec) <= 60 && static_cast<unsigned>(m_tm.tm_min) <= 59 &&
           static_cast<unsigned>(m_tm.tm_hour) <= 23 && static_cast<unsigned>(m_tm.tm_mday) <= 31 &&
           static_cast<unsigned>(m_tm.tm_mon) <= 11;
}

// The sign of the result comes from the first field that differs, from the year down to the
// second. Weekday, day of the year and daylight flag do not count, and milliseconds are left to
// the operators, since struct tm has none. Fields are compared as stored, so 60 seconds ranks
// above 59 instead of equalling the next minute.
int CXTime::snCompare(const struct tm* a, const struct tm* b) {
    if (a->tm_year != b->tm_year) return a->tm_year - b->tm_year;
    if (a->tm_mon != b->tm_mon) return a->tm_mon - b->tm_mon;
    if (a->tm_mday != b->tm_mday) return a->tm_mday - b->tm_mday;
    if (a->tm_hour != b->tm_hour) return a->tm_hour - b->tm_hour;
    if (a->tm_min != b->tm_min) return a->tm_min - b->tm_min;
    return a->tm_sec - b->tm_sec;
}

bool CXTime::operator>(const CXTime& o) const {
    const int n = snCompare(&m_tm, &o.m_tm);
    return n != 0 ? n > 0 : m_nMilli > o.m_nMilli;
}

bool CXTime::operator>=(const CXTime& o) const {
    const int n = snCompare(&m_tm, &o.m_tm);
    return n != 0 ? n > 0 : m_nMilli >= o.m_nMilli;
}

// ---------------------------------------------------------------------------
// Fixed formats

#define KV_AMJ m_tm.tm_year + 1900, m_tm.tm_mon + 1, m_tm.tm_mday
// Each of the two macros expands to three arguments of a printf-style call, so a format using one
// needs three integer conversions in the same order.
#define KV_HMS m_tm.tm_hour, m_tm.tm_min, m_tm.tm_sec

void CXTime::GetKLDate(wchar_t* psz) const { Ecrit(psz, L"%04d%02d%02d", KV_AMJ); }

void CXTime::GetKLDate(char* psz) const {
    snprintf(psz, TAILLE_TAMPON, "%04d%02d%02d", KV_AMJ);
}

void CXTime::GetKLDate(CTString& s) const { Format(L"%Y%m%d", s); }

// Nine digits, HHMMSSmmm: 12:34:56.789 gives "123456789", a form bSetKLTime reads back.
void CXTime::GetKLTime(wchar_t* psz) const { Ecrit(psz, L"%02d%02d%02d%03d", KV_HMS, static_cast<int>(m_nMilli)); }

void CXTime::GetKLTime(char* psz) const {
    snprintf(psz, TAILLE_TAMPON, "%02d%02d%02d%03d", KV_HMS, static_cast<int>(m_nMilli));
}

void CXTime::GetKLTimeHHMMSS(wchar_t* psz) const { Format(L"%H%M%S", psz); }
void CXTime::GetKLTimeHHMMSS(CTString& s) const { Format(L"%H%M%S", s); }
void CXTime::GetKLTimeHHMM(CTString& s) const { Format(L"%H%M", s); }
void CXTime::GetKLTimeAAAAMMJJ_HHMMSS(CTString& s) const { Format(L"%Y%m%d %H%M%S", s); }

void CXTime::GetKLTimeAAAAMMJJHHMMSSCCm(CTString& s) const {
    wchar_t sz[TAILLE_TAMPON];
    Format(L"%Y%m%d%H%M%S", sz);
    // wcsftime has no conversion for milliseconds, so they are appended here. The conversion must
    // be %ls: in the standard wide printf functions, %s expects a char string. The 17 digits can
    // be read back by bSetKLDateTime.
    Ecrit(s, L"%ls%03d", sz, static_cast<int>(m_nMilli));
}

void CXTime::GetKLTimeHHMMSSCCm(CTString& s) const {
    wchar_t sz[TAILLE_TAMPON];
    Format(L"%H%M%S", sz);
    Ecrit(s, L"%ls%03d", sz, static_cast<int>(m_nMilli));
}

void CXTime::GetKLTimeReadable(CTString& s) const {
    Ecrit(s, L"%02d/%02d/%04d %02d:%02d:%02d,%03d", m_tm.tm_mday, m_tm.tm_mon + 1, m_tm.tm_year + 1900, KV_HMS,
          static_cast<int>(m_nMilli));
}

void CXTime::GetKLTimeReadableSS(CTString& s) const {
    Ecrit(s, L"%02d/%02d/%04d %02d:%02d:%02d", m_tm.tm_mday, m_tm.tm_mon + 1, m_tm.tm_year + 1900, KV_HMS);
}

void CXTime::FormatToOdbcDate(CTString& s) const { Ecrit(s, L"{d '%04d-%02d-%02d'}", KV_AMJ); }
void CXTime::FormatToOdbcDate(wchar_t* psz) const { Ecrit(psz, L"{d '%04d-%02d-%02d'}", KV_AMJ); }

void CXTime::FormatToOdbcTime(CTString& s) const {
    Ecrit(s, L"{t '%02d:%02d:%02d.%03d'}", KV_HMS, static_cast<int>(m_nMilli));
}
void CXTime::FormatToOdbcTime(wchar_t* psz) const {
    Ecrit(psz, L"{t '%02d:%02d:%02d.%03d'}", KV_HMS, static_cast<int>(m_nMilli));
}

void CXTime::FormatToOdbcTimeStamp(CTString& s) const {
    Ecrit(s, L"{ts '%04d-%02d-%02d %02d:%02d:%02d.%03d'}", KV_AMJ, KV_HMS, static_cast<int>(m_nMilli));
}
void CXTime::FormatToOdbcTimeStamp(wchar_t* psz) const {
    Ecrit(psz, L"{ts '%04d-%02d-%02d %02d:%02d:%02d.%03d'}", KV_AMJ, KV_HMS, static_cast<int>(m_nMilli));
}

// SQL Server reads a date written as eight digits without separators as year, month, day whatever
// the session's language or date order, which is not so for every dashed form.
void CXTime::FormatToSQLServerTimeStamp(wchar_t* psz) const {
    Ecrit(psz, L"%04d%02d%02d %02d:%02d:%02d.%03d", KV_AMJ, KV_HMS, static_cast<int>(m_nMilli));
}

#undef KV_AMJ
#undef KV_HMS

void CXTime::Format(const wchar_t* pszFormat, CTString& s) const {
    wchar_t sz[TAILLE_TAMPON];
    Format(pszFormat, sz);
    s.Set(sz);
}

int CXTime::Format(const wchar_t* pszFormat, wchar_t* psz) const {
    const size_t n = wcsftime(psz, TAILLE_TAMPON, pszFormat, &m_tm);
    // wcsftime returns 0 when the result does not fit, leaving the buffer contents unspecified, so
    // the terminator is written here. An empty result also returns 0.
    if (n == 0) psz[0] = 0;
    return static_cast<int>(n);
}

// ---------------------------------------------------------------------------
// The language's strings

bool CXTime::bSetKLDate(const wchar_t* psz) {
    // The reset comes before the checks, so a refused text leaves the zero date and not the
    // previous value.
    SetTo0();
    if (psz == nullptr || std::wcslen(psz) != 8) return false;
    SetTime(nLit(psz, 8, 0, 4), nLit(psz, 8, 4, 2), nLit(psz, 8, 6, 2), 0, 0, 0, m_tm.tm_isdst);
    return true;
}

bool CXTime::bSetKLTime(const wchar_t* psz) {
    SetTo0();
    if (psz == nullptr) return false;
    const size_t n = std::wcslen(psz);
    if (n < 4) return false;
    m_tm.tm_hour = nLit(psz, n, 0, 2);
    m_tm.tm_min = nLit(psz, n, 2, 2);
    if (n >= 6) m_tm.tm_sec = nLit(psz, n, 4, 2);
    // Eight digits end in hundredths and nine or more in milliseconds: "12345678" gives 56 s and
    // 780 ms. With seven digits the last one is ignored, and with five the seconds stay at 0.
    if (n == 8) m_nMilli = static_cast<uint32_t>(nLit(psz, n, 6, 2)) * 10;
    if (n >= 9) m_nMilli = static_cast<uint32_t>(nLit(psz, n, 6, 3));
    return true;
}

namespace {
// Reads YYYYMMDD and HHMMSS, with an optional space between them, followed by hundredths or
// milliseconds. At least 16 characters are required. The caller resets the structure first,
// because nMilli is written for just some lengths and the weekday, day of the year and daylight
// flag are not written here.
template <typename T>
bool bLitDateHeure(const T* psz, struct tm& stTm, uint32_t& nMilli) {
    if (psz == nullptr) return false;
    const size_t n = nLongueurTexte(psz);
    if (n <= 15) return false;
    const int nMois = nLit(psz, n, 4, 2), nJour = nLit(psz, n, 6, 2);
    stTm.tm_year = nLit(psz, n, 0, 4) - 1900;
    stTm.tm_mon = nMois <= 0 ? 0 : nMois - 1;
    stTm.tm_mday = nJour <= 0 ? 1 : nJour;
    // The optional space shifts the time fields by one and counts in the length tests below:
    // "20240131 12345678" has 17 characters and ends in hundredths (780 ms), while 17 digits
    // without the space end in milliseconds.
    const size_t o = psz[8] == ' ' ? 1 : 0;
    stTm.tm_hour = nLit(psz, n, 8 + o, 2);
    stTm.tm_min = nLit(psz, n, 10 + o, 2);
    stTm.tm_sec = nLit(psz, n, 12 + o, 2);
    if (n == 16 + o) nMilli = static_cast<uint32_t>(nLit(psz, n, 14 + o, 2)) * 10;
    if (n == 17 + o) nMilli = static_cast<uint32_t>(nLit(psz, n, 14 + o, 3));
    return true;
}
}  // namespace

bool CXTime::bSetKLDateTime(const wchar_t* psz, int nDST) {
    SetTo0();
    if (!bLitDateHeure(psz, m_tm, m_nMilli)) return false;
    m_tm.tm_isdst = nDST;
    return true;
}

bool CXTime::bSetKLDateTime(const char* psz, int nDST) {
    SetTo0();
    if (!bLitDateHeure(psz, m_tm, m_nMilli)) return false;
    m_tm.tm_isdst = nDST;
    return true;
}

// ---------------------------------------------------------------------------
// Bounds of partly typed values

bool CXTime::bSetKLTimeMin(const wchar_t* psz, int nDST) {
    // There is no reset here: bSetKLDateTimeMin relies on the date it has just stored being kept.
    // Fields that were not typed also keep their previous values, so a caller wanting zeros must
    // call SetTo0 first.
    m_tm.tm_isdst = nDST;
    if (psz == nullptr) return true;
    std::wstring s(psz);
    if (s.size() > 9) s.resize(9);
    if (s.size() > 0) m_tm.tm_hour = nLitComplete(s, 0, 2);
    if (s.size() > 2) m_tm.tm_min = nLitComplete(s, 2, 2);
    if (s.size() > 4) m_tm.tm_sec = nLitComplete(s, 4, 2);
    if (s.size() > 6) m_nMilli = static_cast<uint32_t>(nLitComplete(s, 6, 3));
    return true;
}

bool CXTime::bSetKLDateTimeMin(const wchar_t* psz, int nDST) {
    SetTo0();
    m_tm.tm_isdst = nDST;
    if (psz == nullptr || *psz == 0) return true;
    const std::wstring s(psz);
    m_tm.tm_year = nLitComplete(s, 0, 4) - 1900;
    if (s.size() > 4) {
        const int nMois = nLitComplete(s, 4, 2);
        // A typed "0" is padded to "00", which is no month, so it is raised to January; the day
        // below follows the same rule.
        m_tm.tm_mon = nMois < 1 ? 0 : nMois - 1;
    }
    if (s.size() > 6) {
        const int nJour = nLitComplete(s, 6, 2);
        m_tm.tm_mday = nJour < 1 ? 1 : nJour;
    }
    if (s.size() > 8) {
        const size_t nDebut = s[8] == L' ' ? 9 : 8;
        if (nDebut < s.size()) bSetKLTimeMin(s.c_str() + nDebut, nDST);
    }
    return true;
}

namespace {

// Largest digit of each position of HHMMSSmmm; the hour units depend on the
// typed hour tens.
wchar_t cMaxHeure(const std::wstring& s, size_t nDebut, size_t i) {
    switch (i - nDebut) {
        case 0: return L'2';
        // After a 2 the hour units stop at 3, otherwise at 9. nDebut is where the time starts: 0
        // for a time alone, 8 after a date.
        case 1: return s[nDebut] == L'2' ? L'3' : L'9';
        case 2: case 4: return L'5';
        default: return L'9';
    }
}

}  // namespace

bool CXTime::bSetKLTimeMax(const wchar_t* psz, int nDST) {
    (void)nDST;
    if (psz == nullptr || *psz == 0) return false;
    std::wstring s(psz);
    if (s.size() > 9) return false;
    // Finds the first time after all those that begin with the typed digits, by raising the last
    // digit that can rise and dropping what follows. "1259" cannot rise in its last two digits, so
    // it becomes "13" and gives 13:00. "2359" has no digit left to raise and returns false, with
    // the object unchanged.
    for (size_t n = s.size(); n > 0; --n) {
        const size_t i = n - 1;
        if (s[i] >= L'0' && s[i] < cMaxHeure(s, 0, i)) {
            ++s[i];
            s.resize(n);
            // bSetKLTimeMin fills in just the fields present in the shortened text, so the others
            // must be cleared first.
            SetTo0();
            return bSetKLTimeMin(s.c_str(), -1);
        }
    }
    return false;
}

bool CXTime::bSetKLDateTimeMax(const wchar_t* psz, int nDST) {
    if (psz == nullptr || *psz == 0) return false;
    std::wstring s(psz);
    if (s.size() > 18) s.resize(18);
    // Without the space each field has a fixed index, with the time starting at 8, which the tests
    // in the loop depend on.
    if (s.size() > 8 && s[8] == L' ') s.erase(8, 1);
    if (s.size() > 17) return false;
    const auto chiffre = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    // Positions from the last typed one backwards; each either rises (and
    // what follows it is dropped) or hands the carry to the one before.
    size_t i = s.size();
    while (i > 0) {
        --i;
        const wchar_t c = s[i];
        if (!chiffre(c)) continue;
        bool bMonte = false;
        if (i < 4) {
            // "2024" becomes "2025"; "2029" passes its 9 back and becomes "203", which is padded
            // to 2030. "9999" runs out of digits and returns false.
            bMonte = c < L'9';
        } else if (i == 4) {
            // A month typed as one digit: 0 can still become 10.
            if (s.size() == 5 && c == L'0') bMonte = true;
            else {
                i = 4;  // carry into the year
                continue;
            }
        } else if (i == 5) {
            const int nMois = (s[4] - L'0') * 10 + (c - L'0');
            if ((nMois >= 0 && nMois <= 8) || nMois == 10 || nMois == 11) {
                bMonte = true;
            } else if (nMois == 9) {
                // Raising the 9 would produce a character that is not a digit, so both month
                // digits are rewritten: "202409" gives 1 October 2024.
                s[4] = L'1';
                s[5] = L'0';
                s.resize(6);
                return bSetKLDateTimeMin(s.c_str(), nDST);
            } else {
                // The loop decrements i before its next test, so the search resumes on the last
                // year digit and skips the month tens: "202412" becomes "2025", not a month beyond
                // 12.
                i = 4;  // carry into the year
                continue;
            }
        } else if (i == 6) {
            const int nFin = nGetDayInMonth(s.c_str());
            // The tens may rise as long as some day of the month starts with the new digit. In
            // February 2024, 29 / 10 allows 2, so "2024021" becomes "2024022", padded to day 20,
            // while "2024022" goes on to March.
            bMonte = (c - L'0') + 1 <= nFin / 10;
            if (!bMonte) {
                i = 6;  // the month rises
                continue;
            }
        } else if (i == 7) {
            const int nFin = nGetDayInMonth(s.c_str());
            const int nJour = (s[6] - L'0') * 10 + (c - L'0');
            // The day must stay within its month: "20240131" cannot become 32, nor its tens 4, so
            // the carry reaches the month and gives 1 February.
            bMonte = c < L'9' && nJour + 1 <= nFin;
        } else {
            bMonte = c < cMaxHeure(s, 8, i);
        }
        if (bMonte) {
            ++s[i];
            s.resize(i + 1);
            // The shortened text goes through the lower-bound reader, which resets the object and
            // fills the dropped positions with their smallest values.
            return bSetKLDateTimeMin(s.c_str(), nDST);
        }
    }
    return false;
}

bool CXTime::bBissextile(int nAnnee) { return (nAnnee % 4 == 0 && nAnnee % 100 != 0) || nAnnee % 400 == 0; }

bool CXTime::bBissextile(const wchar_t* psz) {
    // The year may be incomplete: "202" counts as 2020. A null or empty text counts as year 0,
    // which is a leap year by the rule of 400.
    return bBissextile(nLitComplete(psz ? std::wstring(psz) : std::wstring(), 0, 4));
}

int CXTime::nGetDayInMonth(int nAnnee, int nMois) {
    static const int s_anJours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns -1 for a month outside 1-12, which also keeps the table index in range.
    if (nMois < 1 || nMois > 12) return -1;
    return nMois == 2 && bBissextile(nAnnee) ? 29 : s_anJours[nMois - 1];
}

int CXTime::nGetDayInMonth(const wchar_t* psz) {
    const std::wstring s = psz ? std::wstring(psz) : std::wstring();
    int nMois = nLitComplete(s, 4, 2);
    // A month that is missing or typed as "0" or "00" counts as January, as in bSetKLDateTimeMin.
    if (nMois == 0) nMois = 1;
    return nGetDayInMonth(nLitComplete(s, 0, 4), nMois);
}

// ---------------------------------------------------------------------------
// Conversions

FILETIME CXTime::UnixTimeToFileTime(int64_t nSecondes) {
    // A FILETIME counts steps of 100 ns, ten million per second. The unsigned arithmetic wraps, so
    // negative seconds still work: -1 gives the epoch constant minus 10000000.
    const uint64_t n = static_cast<uint64_t>(nSecondes) * 10000000ULL + FILETIME_UNIX_EPOCH;
    return FILETIME{static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32)};
}

int64_t CXTime::FileTimeToUnixTime(const FILETIME& ft) {
    const int64_t n = static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
    // The subtraction is signed so that dates before 1970 give negative seconds. The division
    // truncates toward zero, so half a second before 1970 gives 0, not -1.
    return (n - static_cast<int64_t>(FILETIME_UNIX_EPOCH)) / 10000000;
}

SYSTEMTIME CXTime::UnixTimeToSystemTime(int64_t nSecondes) {
    SYSTEMTIME st{};
    const FILETIME ft = UnixTimeToFileTime(nSecondes);
    FileTimeToSystemTime(&ft, &st);
    return st;
}

int64_t CXTime::SystemTimeToUnixTime(const SYSTEMTIME& st) {
    FILETIME ft{};
    // A date that cannot be converted gives 0, the same value as 1 January 1970 at midnight.
    if (!SystemTimeToFileTime(&st, &ft)) return 0;
    return FileTimeToUnixTime(ft);
}
