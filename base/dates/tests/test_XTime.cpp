// CXTime: fixed formats, the language's strings, bounds of partly typed
// values and the conversions; file times against python3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dates/XTime.h"
#include "base/platform/WinApi.h"
#include "base/strings/Tstring.h"
#include "base/testing/FuseauHoraire.h"
#include "base/testing/HorlogeTest.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

// Sets CXTime values from texts, system, file and DOS times and from a fixed clock, then compares
// them with expected digits. sXT flattens a value to seventeen digits, so one string comparison
// covers the date, the time and the milliseconds. The empty value appears as 00000101, with year 0
// and month and day 1. Zone-dependent tests set their time zone first, and python3 supplies the
// calendar dates for times counted from 1970.
class CFixtureXTime : public CFixtureServices {};

// YYYYMMDDHHMMSSmmm of the value.
std::string sXT(const CXTime& x) {
    // Works on a copy, so the caller's value stays as it is. struct tm counts years from 1900 and
    // months from 0, which the format below undoes.
    CXTime c(x);
    const struct tm* p = c.nGetTimeTm();
    char sz[64];
    snprintf(sz, sizeof sz, "%04d%02d%02d%02d%02d%02d%03u", p->tm_year + 1900, p->tm_mon + 1, p->tm_mday, p->tm_hour,
             p->tm_min, p->tm_sec, x.nGetMilli());
    return sz;
}

}  // namespace

TEST(XTime, EmptyValueAndLanguageStrings) {
    CXTime x;
    wchar_t sz[CXTime::TAILLE_TAMPON];
    x.GetKLDate(sz);
    EXPECT_STREQ(sz, L"00000101");
    EXPECT_TRUE(x.bIsValid());
    // The empty value counts as valid, and its weekday -1 marks that none has been computed.
    EXPECT_EQ(x.nGetTimeTm()->tm_wday, -1);

    EXPECT_FALSE(x.bSetKLDateTime(L"20240115 103000"));
    EXPECT_EQ(sXT(x), "00000101000000000");
    EXPECT_TRUE(x.bSetKLDateTime(L"20240115103000500"));
    EXPECT_EQ(sXT(x), "20240115103000500");
    // Two digits after the seconds are hundredths: "50" gives 500 milliseconds.
    EXPECT_TRUE(x.bSetKLDateTime("2024011510300050"));
    EXPECT_EQ(sXT(x), "20240115103000500");
    // The blank is accepted in this form with milliseconds, though it was refused above without
    // them. The second argument comes back as tm_isdst.
    EXPECT_TRUE(x.bSetKLDateTime(L"20240115 103000123", 1));
    EXPECT_EQ(sXT(x), "20240115103000123");
    EXPECT_EQ(x.nGetTimeTm()->tm_isdst, 1);
    // The cast picks the narrow overload; a bare nullptr would fit the wide one just as well.
    EXPECT_FALSE(x.bSetKLDateTime(static_cast<const char*>(nullptr)));

    // A month or day of zero is read as 1.
    EXPECT_TRUE(x.bSetKLDate(L"20240000"));
    EXPECT_EQ(sXT(x), "20240101000000000");
    EXPECT_FALSE(x.bSetKLDate(L"2024011"));
    EXPECT_FALSE(x.bSetKLTime(L"123"));
    struct {
        const wchar_t* psz;
        const char* pszAttendu;
    } aHeures[] = {{L"1230", "00000101123000000"},
                   {L"123045", "00000101123045000"},
                   {L"12304512", "00000101123045120"},
                   {L"123045123", "00000101123045123"},
                   {L"1230451", "00000101123045000"}};
    // A single digit after the seconds is dropped, two are hundredths and three are milliseconds.
    // The date goes to the empty 00000101.
    for (const auto& c : aHeures) {
        EXPECT_TRUE(x.bSetKLTime(c.psz));
        EXPECT_EQ(sXT(x), c.pszAttendu);
    }
    x.SetTime(0x5821, 0x6A3F, -1);  // 2024-01-01 13:17:62? seconds (0x1F)*2
    // The 62 seconds are stored as they are, without a carry into the minutes; bIsValid reports
    // them.
    EXPECT_EQ(sXT(x), "20240101131762000");
    EXPECT_FALSE(x.bIsValid());
    // Month and day 0 become 1, but hour 25 is kept and makes the value invalid.
    x.SetTime(2024, 0, 0, 25, 0, 0, -1);
    EXPECT_EQ(sXT(x), "20240101250000000");
    EXPECT_FALSE(x.bIsValid());
}

TEST_F(CFixtureXTime, FixedFormats) {
    CFuseauHoraireTest fuseau("UTC");
    // The third field is the weekday: Friday 8 March 2024, 07:06:05.043. The one-digit fields show
    // whether each format pads with zeros.
    const SYSTEMTIME st{2024, 3, 5, 8, 7, 6, 5, 43};
    CXTime x(st);
    wchar_t sz[CXTime::TAILLE_TAMPON];
    char szA[CXTime::TAILLE_TAMPON];
    CTString s;
    x.GetKLTime(sz);
    EXPECT_STREQ(sz, L"070605043");
    x.GetKLTime(szA);
    EXPECT_STREQ(szA, "070605043");
    x.GetKLDate(szA);
    EXPECT_STREQ(szA, "20240308");
    x.GetKLDate(s);
    EXPECT_STREQ(s.pszGet(), L"20240308");
    x.GetKLTimeHHMMSS(sz);
    EXPECT_STREQ(sz, L"070605");
    x.GetKLTimeHHMM(s);
    EXPECT_STREQ(s.pszGet(), L"0706");
    x.GetKLTimeAAAAMMJJ_HHMMSS(s);
    EXPECT_STREQ(s.pszGet(), L"20240308 070605");
    x.GetKLTimeAAAAMMJJHHMMSSCCm(s);
    EXPECT_STREQ(s.pszGet(), L"20240308070605043");
    x.GetKLTimeHHMMSSCCm(s);
    EXPECT_STREQ(s.pszGet(), L"070605043");
    x.GetKLTimeReadable(s);
    EXPECT_STREQ(s.pszGet(), L"08/03/2024 07:06:05,043");
    x.GetKLTimeReadableSS(s);
    EXPECT_STREQ(s.pszGet(), L"08/03/2024 07:06:05");
    x.FormatToOdbcDate(s);
    EXPECT_STREQ(s.pszGet(), L"{d '2024-03-08'}");
    x.FormatToOdbcTime(sz);
    EXPECT_STREQ(sz, L"{t '07:06:05.043'}");
    x.FormatToOdbcTimeStamp(s);
    EXPECT_STREQ(s.pszGet(), L"{ts '2024-03-08 07:06:05.043'}");
    x.FormatToSQLServerTimeStamp(sz);
    EXPECT_STREQ(sz, L"20240308 07:06:05.043");
    // Returns the number of characters written, without the closing zero.
    EXPECT_EQ(x.Format(L"%d.%m.%Y", sz), 10);
    EXPECT_STREQ(sz, L"08.03.2024");
    const std::wstring sTropLong(300, L'x');
    // A result too long for the buffer gives 0 and an empty text, not a shortened one.
    EXPECT_EQ(x.Format(sTropLong.c_str(), sz), 0);
    EXPECT_STREQ(sz, L"");

    SYSTEMTIME stRelu{};
    EXPECT_TRUE(x.bGetAsSystemTime(stRelu));
    // SYSTEMTIME is eight 16-bit fields with no padding, so the bytes can be compared directly,
    // weekday included.
    EXPECT_EQ(std::memcmp(&stRelu, &st, sizeof st), 0);
    CDateTimeBase dt{};
    x.GetKLDateTime(&dt);
    // The day is in the low byte, the month in the next and the year in the upper sixteen bits, so
    // packed dates compare in calendar order. The time is milliseconds since midnight: 7 h 6 min 5
    // s is 25565 s, giving 25565043.
    EXPECT_EQ(dt.m_dwDate, 8u | 3u << 8 | 2024u << 16);
    EXPECT_EQ(dt.m_dwHeure, 25565043u);
    CXTime y;
    y.SetTime(dt);
    EXPECT_EQ(sXT(y), "20240308070605043");
    CXTime z(x);
    EXPECT_TRUE(z >= x);
    EXPECT_FALSE(z > x);
    // 06.000 seconds against 05.043: later although its milliseconds are smaller, so the seconds
    // must be compared first.
    z.SetTime(2024, 3, 8, 7, 6, 6, -1);
    EXPECT_TRUE(z > x);
    EXPECT_EQ(CXTime::snCompare(z.nGetTimeTm(), x.nGetTimeTm()), 1);
}

// The Part's examples of bounds of partly typed values.
TEST(XTime, BoundsOfPartlyTypedValues) {
    // The maximum is exclusive, the first moment after everything that starts with the typed
    // digits: "125" runs from 12:50 up to 13:00. When that moment would be midnight, as for "23"
    // or "2", there is no upper bound and the call returns false.
    struct {
        const wchar_t* psz;
        const char* pszMin;
        const char* pszMax;  // null: no upper bound
    } aHeures[] = {
        {L"1", "00000101100000000", "00000101200000000"},
        {L"19", "00000101190000000", "00000101200000000"},
        {L"23", "00000101230000000", nullptr},
        {L"2", "00000101200000000", nullptr},
        {L"125", "00000101125000000", "00000101130000000"},
        {L"235959999", "00000101235959999", nullptr},
        {L"0959", "00000101095900000", "00000101100000000"},
        {L"12345", "00000101123450000", "00000101123500000"},
        {L"1234567", "00000101123456700", "00000101123456800"},
    };
    for (const auto& c : aHeures) {
        CXTime x;
        EXPECT_TRUE(x.bSetKLTimeMin(c.psz));
        EXPECT_EQ(sXT(x), c.pszMin) << c.psz;
        // The maximum is set on the same object as the minimum, so it must not depend on what the
        // object held before. Its value is compared only when a bound exists.
        EXPECT_EQ(x.bSetKLTimeMax(c.psz), c.pszMax != nullptr) << c.psz;
        if (c.pszMax) EXPECT_EQ(sXT(x), c.pszMax) << c.psz;
    }
    CXTime x;
    EXPECT_FALSE(x.bSetKLTimeMax(L""));
    EXPECT_FALSE(x.bSetKLTimeMax(L"1234567890"));
    // The minimum of a time changes only the fields typed.
    x.SetTime(2024, 5, 6, 7, 8, 9, -1);
    // "1" makes the hour 10 and leaves the date, minutes and seconds alone.
    x.bSetKLTimeMin(L"1");
    EXPECT_EQ(sXT(x), "20240506100809000");

    // A last digit that stands for tens goes to the next ten that exists: "2024012" ends at 30
    // January, but "2024022" at 1 March, as February has no 30th. "20240" covers months 01 to 09
    // and ends in October, "20241" covers 10 to 12 and ends with the year. "9" has no bound, as
    // the year after 9999 would need five digits.
    struct {
        const wchar_t* psz;
        const char* pszMin;
        const char* pszMax;
    } aDates[] = {
        {L"202402", "20240201000000000", "20240301000000000"},
        {L"2024022", "20240220000000000", "20240301000000000"},
        {L"2023022", "20230220000000000", "20230301000000000"},
        {L"2024012", "20240120000000000", "20240130000000000"},
        {L"20241", "20241001000000000", "20250101000000000"},
        {L"20240", "20240101000000000", "20241001000000000"},
        {L"202409", "20240901000000000", "20241001000000000"},
        {L"202412", "20241201000000000", "20250101000000000"},
        {L"202411", "20241101000000000", "20241201000000000"},
        {L"20240119", "20240119000000000", "20240120000000000"},
        {L"20240131", "20240131000000000", "20240201000000000"},
        {L"2024010105", "20240101050000000", "20240101060000000"},
        {L"20240101 05", "20240101050000000", "20240101060000000"},
        {L"2024013123", "20240131230000000", "20240201000000000"},
        {L"2024", "20240101000000000", "20250101000000000"},
        {L"2", "20000101000000000", "30000101000000000"},
        {L"9", "90000101000000000", nullptr},
        {L"20241231235959", "20241231235959000", "20250101000000000"},
        {L"2024123123595998", "20241231235959980", "20241231235959990"},
        {L"99991231235959999", "99991231235959999", nullptr},
    };
    for (const auto& c : aDates) {
        CXTime y;
        EXPECT_TRUE(y.bSetKLDateTimeMin(c.psz));
        EXPECT_EQ(sXT(y), c.pszMin) << c.psz;
        EXPECT_EQ(y.bSetKLDateTimeMax(c.psz), c.pszMax != nullptr) << c.psz;
        if (c.pszMax) EXPECT_EQ(sXT(y), c.pszMax) << c.psz;
    }
    EXPECT_FALSE(x.bSetKLDateTimeMax(L""));
    // A null text is accepted as nothing typed and clears the value, while an empty text has no
    // maximum.
    EXPECT_TRUE(x.bSetKLDateTimeMin(nullptr));
    EXPECT_EQ(sXT(x), "00000101000000000");
}

TEST(XTime, CalendarHelpers) {
    EXPECT_TRUE(CXTime::bBissextile(2000));
    EXPECT_FALSE(CXTime::bBissextile(1900));
    EXPECT_FALSE(CXTime::bBissextile(1500));  // Gregorian rule here
    EXPECT_TRUE(CXTime::bBissextile(L"2024"));
    EXPECT_TRUE(CXTime::bBissextile(L"2"));  // 2000
    EXPECT_EQ(CXTime::nGetDayInMonth(2024, 2), 29);
    // -1 marks a month outside the calendar.
    EXPECT_EQ(CXTime::nGetDayInMonth(2024, 13), -1);
    EXPECT_EQ(CXTime::nGetDayInMonth(L"202402"), 29);
    EXPECT_EQ(CXTime::nGetDayInMonth(L"20230"), 31);   // month 0 missing digit: January
    // Without month digits January is taken, hence 31.
    EXPECT_EQ(CXTime::nGetDayInMonth(L"2023"), 31);
    EXPECT_EQ(CXTime::nGetDayInMonth(L"202311"), 30);
}

TEST(XTime, UnixFileAndDosTimesAgreeWithPython) {
    CFuseauHoraireTest fuseau("UTC");
    const FILETIME ft0 = CXTime::UnixTimeToFileTime(0);
    // The distance from 1601, where file times start, to 1970 in units of 100 ns. The high half is
    // widened before the shift, which would otherwise exceed its 32 bits.
    EXPECT_EQ((static_cast<uint64_t>(ft0.dwHighDateTime) << 32) | ft0.dwLowDateTime, 116444736000000000ULL);
    // Besides 0 and the second before it: 1 July 2024, the first second of 1900, the last one of
    // 9999, and 29 February 2000.
    const std::vector<int64_t> aSecondes = {0, -1, 1719829230, -2208988800LL, 253402300799LL, 951782400};
    std::string sArgs;
    for (int64_t n : aSecondes) sArgs += std::to_string(n) + " ";
    std::vector<std::string> mots;
    // Adding a timedelta to a fixed date involves no time zone and also works for negative counts.
    ASSERT_TRUE(bPeerPythonMots("import sys, datetime\n"
                                "e = datetime.datetime(1970, 1, 1)\n"
                                "for a in sys.argv[1:]:\n"
                                "    d = e + datetime.timedelta(seconds=int(a))\n"
                                "    print(d.strftime('%Y%m%d%H%M%S'))\n",
                                sArgs, mots));
    ASSERT_EQ(mots.size(), aSecondes.size());
    for (size_t i = 0; i < aSecondes.size(); ++i) {
        const SYSTEMTIME st = CXTime::UnixTimeToSystemTime(aSecondes[i]);
        char sz[32];
        snprintf(sz, sizeof sz, "%04d%02d%02d%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                 st.wSecond);
        EXPECT_EQ(sz, mots[i]);
        // Both ways back are checked against the original count, through the system time and
        // through the file time.
        EXPECT_EQ(CXTime::SystemTimeToUnixTime(st), aSecondes[i]);
        EXPECT_EQ(CXTime::FileTimeToUnixTime(CXTime::UnixTimeToFileTime(aSecondes[i])), aSecondes[i]);
    }
    // DOS words: 2024-06-15 (year 44, month 6, day 15) 13:45:58.
    const uint16_t wDate = static_cast<uint16_t>(44 << 9 | 6 << 5 | 15);
    // DOS times count seconds in pairs, so 29 stands for 58 and odd seconds cannot be stored.
    const uint16_t wHeure = static_cast<uint16_t>(13 << 11 | 45 << 5 | 29);
    EXPECT_EQ(sXT(CXTime(wDate, wHeure)), "20240615134558000");
}

TEST(XTime, FileTimesAreLocalAndTheClockIsTheHook) {
    CFuseauHoraireTest fuseau("Europe/Paris");
    // 2024-07-01 10:20:30 UTC is 12:20:30 in Paris.
    const FILETIME ft = CXTime::UnixTimeToFileTime(1719829230);
    // The file time is UTC, but the value holds Paris summer time, two hours ahead; bGetAsFileTime
    // takes the two hours off again.
    CXTime x(ft);
    EXPECT_EQ(sXT(x), "20240701122030000");
    FILETIME ftRelu{};
    ASSERT_TRUE(x.bGetAsFileTime(ftRelu));
    EXPECT_EQ(CXTime::FileTimeToUnixTime(ftRelu), 1719829230);
    CXTime vide;
    EXPECT_FALSE(vide.bGetAsFileTime(ftRelu));  // year 0

    // The clock is given in microseconds, so 250000 is the quarter second seen below as 250
    // milliseconds. nGetCurrentTime cuts it to whole seconds.
    CHorlogeTest horloge(1719829230LL * 1000000 + 250000);
    EXPECT_EQ(CXTime::nGetCurrentTime(), 1719829230);
    x.SetFromLocalTime();
    EXPECT_EQ(sXT(x), "20240701122030250");
    EXPECT_EQ(x.nGetTimeTm()->tm_isdst, -1);
    // The same moment without the zone: 10 o'clock instead of 12.
    x.SetFromUTCTime();
    EXPECT_EQ(sXT(x), "20240701102030250");
    CDateTimeBase dt{};
    dt.InitDateCourante();
    EXPECT_EQ(dt.m_dwDate, 1u | 7u << 8 | 2024u << 16);
    // 12:20:30.250 Paris time in milliseconds since midnight; the UTC form below is two hours
    // less.
    EXPECT_EQ(dt.m_dwHeure, (12u * 3600 + 20 * 60 + 30) * 1000 + 250);
    dt.InitDateCouranteUTC();
    EXPECT_EQ(dt.m_dwHeure, (10u * 3600 + 20 * 60 + 30) * 1000 + 250);
    dt.InitDateCouranteSansHeures();
    EXPECT_EQ(dt.m_dwHeure, 0u);
}
