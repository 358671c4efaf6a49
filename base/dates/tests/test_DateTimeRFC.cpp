// RFC 822 and RFC 3339 date-times: worked cases, RFC 822 texts against
// python3's email.utils, RFC 3339 texts against datetime.fromisoformat, and
// the CXTime conversions of system times against the C library under
// pinned time zones.
#include "base/dates/DateTimeRFC.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "base/dates/XTime.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/testing/FuseauHoraire.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {
class CFixtureRFC : public CFixtureServices {};

// Each character is cut to one byte, which is right only for ASCII; the texts compared here hold
// nothing else.
std::string sRfcEtroit(const wchar_t* psz) {
    std::string s;
    for (; *psz; ++psz) s += char(*psz);
    return s;
}
std::wstring RfcLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// "YYYY-MM-DD hh:mm:ss.mmm" of a held value.
std::string sRfcValeur(const CDateTimeBase& dt) {
    // The time of day is split by hand from the millisecond count, so the check does not depend on
    // the class's own text conversions: 14400000 gives 04:00:00.000.
    char sz[64];
    const uint32_t ms = dt.m_dwHeure;
    snprintf(sz, sizeof sz, "%04d-%02d-%02d %02u:%02u:%02u.%03u", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour(),
             ms / 3600000, ms % 3600000 / 60000, ms % 60000 / 1000, ms % 1000);
    return sz;
}
}  // namespace

// The value held after reading is in universal time, so a zone ahead of it is subtracted: 04:00
// +0200 becomes 02:00, and a shift may change the day. A short numeric zone takes two digits of
// hours, then what is left as minutes: +021 is 2 hours 1 minute, giving 01:59. An unknown month
// name is read as December.
TEST_F(CFixtureRFC, RFC822Cas) {
    struct {
        const wchar_t* psz;
        int nCode;
        const char* pszValeur;
    } const cas[] = {
        {L"Tue, 10 Jun 2003 04:00:00 GMT", 0, "2003-06-10 04:00:00.000"},
        {L"Tue, 10 Jun 2003 04:00:00 +0200", 0, "2003-06-10 02:00:00.000"},
        {L"10 Jun 2003 04:00:00 EST", 0, "2003-06-10 09:00:00.000"},
        {L"10 Jun 2003 04:00 GMT", 0, "2003-06-10 04:00:00.000"},
        {L"10 Foo 2003 04:00:00 GMT", 0, "2003-12-10 04:00:00.000"},
        {L"10 Jun 2003 23:30:00 -0100", 0, "2003-06-11 00:30:00.000"},
        {L"10 Jun 2003 04:00:00 CEST", 0, "2003-06-10 02:00:00.000"},
        {L"10 Jun 2003 04:00:00 A", 0, "2003-06-10 05:00:00.000"},
        {L"10 Jun 2003 04:00:00 Y", 0, "2003-06-09 16:00:00.000"},
        {L"10 Jun 2003 04:00:00 XYZ", 0, "2003-06-10 04:00:00.000"},  // unknown zone: as read
        {L"10 Jun 03 04:00:00 GMT", 0, "0003-06-10 04:00:00.000"},    // the year as written
        // Numeric zones shorter than five characters: the digits present.
        {L"10 Jun 2003 04:00:00 +02", 0, "2003-06-10 02:00:00.000"},
        {L"10 Jun 2003 04:00:00 +2", 0, "2003-06-10 02:00:00.000"},
        {L"10 Jun 2003 04:00:00 +021", 0, "2003-06-10 01:59:00.000"},
        {L"10 Jun 2003 04:00:00 -", 0, "2003-06-10 04:00:00.000"},
        {L"Tue, 10 Jun", 110, "0000-00-00 00:00:00.000"},
        {L"", 110, "0000-00-00 00:00:00.000"},
    };
    for (const auto& c : cas) {
        CDateTimeRFC822 r;
        // Starting from a real date shows that a refused text clears the value instead of leaving
        // the old one.
        r.m_clDateTime.Set(1999, 1, 1, 1, 1, 1, 0);
        EXPECT_EQ(r.nVersDate_RFC822(c.psz), c.nCode) << sRfcEtroit(c.psz);
        EXPECT_EQ(sRfcValeur(r.m_clDateTime), c.pszValeur) << sRfcEtroit(c.psz);
    }
    CDateTimeRFC822 r;
    ASSERT_EQ(r.nVersDate_RFC822(L"Tue, 10 Jun 2003 04:00:00 GMT"), 0);
    CTString s;
    EXPECT_EQ(r.nVersChaine_RFC822(s), 0);
    // The written form has no weekday, does not pad the day and ends in Z, since the value is
    // universal.
    EXPECT_EQ(sRfcEtroit(s.pszGet()), "10 Jun 2003 04:00:00 Z");
    // Months outside 1 to 12 are brought to the nearest end when written, 0 to Jan and 13 to Dec,
    // so the month name is always a real one.
    r.m_clDateTime.Set(2003, 0, 5, 0, 0, 0, 0);
    r.nVersChaine_RFC822(s);
    EXPECT_EQ(sRfcEtroit(s.pszGet()), "5 Jan 2003 00:00:00 Z");
    r.m_clDateTime.Set(2003, 13, 5, 0, 0, 0, 0);
    r.nVersChaine_RFC822(s);
    EXPECT_EQ(sRfcEtroit(s.pszGet()), "5 Dec 2003 00:00:00 Z");
}

// RFC 822 texts read into universal time as python3 reads them; what we
// write reads back in python3 to the same instant.
TEST_F(CFixtureRFC, RFC822CommePython) {
    const std::vector<std::string> textes = {
        "Tue, 10 Jun 2003 04:00:00 GMT", "Sat, 29 Feb 2020 23:59:59 +0530", "1 Jan 2000 00:00:00 -0800",
        "31 Dec 1999 22:15 EDT",         "15 Aug 2021 12:00:00 PST",        "Mon, 01 Mar 2021 00:30:00 +0100",
        "7 Nov 2011 08:09:10 UT",        "7 Nov 2011 08:09:10 CDT",
    };
    std::string sEntree;
    for (const auto& t : textes) sEntree += t + "\n";
    std::string out;
    // Python converts each text to universal time and joins date and time with an underscore, so
    // that each result stays one word when the output is split.
    ASSERT_TRUE(bPeerPythonEntree("import sys, email.utils, datetime\n"
                                  "for l in sys.stdin.read().splitlines():\n"
                                  "    d = email.utils.parsedate_to_datetime(l).astimezone(datetime.timezone.utc)\n"
                                  "    print(d.strftime('%Y-%m-%d_%H:%M:%S.000'))\n",
                                  sEntree, out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), textes.size());
    std::string sRetour;
    for (size_t i = 0; i < textes.size(); ++i) {
        CDateTimeRFC822 r;
        ASSERT_EQ(r.nVersDate_RFC822(RfcLarge(textes[i]).c_str()), 0);
        std::string v = sRfcValeur(r.m_clDateTime);
        // Position 10 is the space between date and time; it must match the underscore printed by
        // Python.
        v[10] = '_';
        EXPECT_EQ(v, mots[i]) << textes[i];
        CTString s;
        r.nVersChaine_RFC822(s);
        sRetour += sRfcEtroit(s.pszGet()) + "\n";
    }
    // The second run checks the writer. Nothing needs converting this time, as the texts written
    // are already universal, so the output must equal the first run's word for word.
    ASSERT_TRUE(bPeerPythonEntree("import sys, email.utils\n"
                                  "for l in sys.stdin.read().splitlines():\n"
                                  "    print(email.utils.parsedate_to_datetime(l).strftime('%Y-%m-%d_%H:%M:%S.000'))\n",
                                  sRetour, out));
    EXPECT_EQ(Mots(out), mots);
}

// The zone fields hold what must be added to the local time to reach universal time, so their sign
// is the reverse of the text's: +02:00 is stored as -2, and -05:30 as 5 and 30. When universal
// time is asked for, the shift is applied at once and the fields are zero. Fraction digits past
// the third are cut, not rounded.
TEST_F(CFixtureRFC, RFC3339Cas) {
    struct {
        const wchar_t* psz;
        bool bUTC;
        const char* pszValeur;
        int nH, nM, bDateSeule;
        const char* pszEcrit;
    } const cas[] = {
        {L"2003-06-10T04:00:00.5+02:00", false, "2003-06-10 04:00:00.500", -2, 0, 0, "2003-06-10T04:00:00.500+02:00"},
        {L"2003-06-10T04:00:00.5+02:00", true, "2003-06-10 02:00:00.500", 0, 0, 0, "2003-06-10T02:00:00.500Z"},
        {L"2003-06-10T04:00:00-05:30", false, "2003-06-10 04:00:00.000", 5, 30, 0, "2003-06-10T04:00:00.000-05:30"},
        {L"2003-06-10T23:00:00-05:30", true, "2003-06-11 04:30:00.000", 0, 0, 0, "2003-06-11T04:30:00.000Z"},
        {L"2003-06-10", false, "2003-06-10 00:00:00.000", 0, 0, 1, "2003-06-10Z"},
        {L"2003-06-10Z", false, "2003-06-10 00:00:00.000", 0, 0, 1, "2003-06-10Z"},
        {L"2003-06-10T04:00:00Z", false, "2003-06-10 04:00:00.000", 0, 0, 0, "2003-06-10T04:00:00.000Z"},
        {L"2003-06-10T04:00:00", false, "2003-06-10 04:00:00.000", 0, 0, 0, "2003-06-10T04:00:00.000Z"},
        {L"2003-06-10T04:00:00.123456Z", false, "2003-06-10 04:00:00.123", 0, 0, 0, "2003-06-10T04:00:00.123Z"},
        {L"2003-06-10T04:00:00.12Z", false, "2003-06-10 04:00:00.120", 0, 0, 0, "2003-06-10T04:00:00.120Z"},
        {L"", false, "0000-00-00 00:00:00.000", 0, 0, 0, "0000-00-00T00:00:00.000Z"},
    };
    for (const auto& c : cas) {
        CDateTimeRFC3339 r;
        // A leftover zone must not survive a reading, even of an empty text or of one without a
        // zone.
        r.m_nZoneHeures = 9;
        // Even the empty text answers 0 and leaves a zero date, unlike the RFC 822 reader, which
        // answers 110.
        EXPECT_EQ(r.nVersDate_RFC3339(c.psz, c.bUTC), 0);
        EXPECT_EQ(sRfcValeur(r.m_clDateTime), c.pszValeur) << sRfcEtroit(c.psz);
        EXPECT_EQ(r.m_nZoneHeures, c.nH) << sRfcEtroit(c.psz);
        EXPECT_EQ(r.m_nZoneMinutes, c.nM) << sRfcEtroit(c.psz);
        EXPECT_EQ(r.m_bDateSeule, c.bDateSeule) << sRfcEtroit(c.psz);
        CXYString<wchar_t> s;
        ASSERT_EQ(r.nVersChaine_RFC3339(s), 0);
        EXPECT_EQ(sRfcEtroit(s.pszGet()), c.pszEcrit) << sRfcEtroit(c.psz);
    }
    // Zone fields out of range.
    struct {
        int h, m;
        const char* pszZone;
    } const zones[] = {{-13, 0, "+13:00"}, {-14, 0, "+14:00"}, {13, 30, "-13:30"}, {-23, -59, "+23:59"},
                       {23, 59, "-23:59"}, {24, 0, "Z"}, {-24, 30, "-00:30"}, {13, 60, "-13:00"},
                       {24, 60, "Z"}, {2, 60, "-02:00"}, {0, -45, "+00:45"}, {-1, 30, "+01:30"}};
    for (const auto& z : zones) {
        CDateTimeRFC3339 r;
        r.m_clDateTime.Set(2000, 1, 2, 3, 4, 5, 6);
        r.m_nZoneHeures = z.h;
        r.m_nZoneMinutes = z.m;
        CTString s;
        ASSERT_EQ(r.nVersChaine_RFC3339(s), 0);
        EXPECT_EQ(sRfcEtroit(s.pszGet()), std::string("2000-01-02T03:04:05.006") + z.pszZone) << z.h << " " << z.m;
    }
    CDateTimeRFC3339 r;
    // Read with false, the object keeps 23:45 and its zone; nVersDate_UTC then applies the zone to
    // the copy it hands out, 23:45 less 1:30 being 22:15.
    r.nVersDate_RFC3339(L"2003-06-10T23:45:00+01:30", false);
    CDateTime dt;
    EXPECT_EQ(r.nVersDate_UTC(&dt), 0);
    EXPECT_EQ(sRfcValeur(dt), "2003-06-10 22:15:00.000");
}

// What we write reads in python3 as the same instant as the text we read.
TEST_F(CFixtureRFC, RFC3339CommePython) {
    // -00:30 is the delicate entry: its hours are zero, so the sign survives only in the minutes.
    // The last ones go past 12 hours, on both sides.
    const std::vector<std::string> textes = {"2003-06-10T04:00:00.5+02:00", "1999-12-31T23:59:59.999-08:00",
                                             "2024-02-29T12:00:00Z", "2010-01-01T00:00:00.25+05:45",
                                             "2010-01-01T00:00:00-00:30", "2024-12-31T23:00:00+13:00",
                                             "2024-12-31T23:00:00+14:00", "2024-06-01T12:00:00-23:59"};
    std::string sEntree;
    for (const auto& t : textes) {
        CDateTimeRFC3339 r;
        r.nVersDate_RFC3339(RfcLarge(t).c_str(), false);
        CXYString<wchar_t> s;
        ASSERT_EQ(r.nVersChaine_RFC3339(s), 0);
        // Each line pairs the text read with the text written. Python takes them two by two, so
        // neither may contain a space.
        sEntree += t + " " + sRfcEtroit(s.pszGet()) + "\n";
    }
    std::string out;
    // Comparing the instants alone would accept a time rewritten in another zone, so the offsets
    // must agree as well. Z is replaced by +00:00 to give fromisoformat a numeric offset.
    ASSERT_TRUE(bPeerPythonEntree("import sys, datetime\n"
                                  "m = sys.stdin.read().split()\n"
                                  "f = lambda s: datetime.datetime.fromisoformat(s.replace('Z', '+00:00'))\n"
                                  "for a, b in zip(m[::2], m[1::2]):\n"
                                  "    print(f(a) == f(b) and f(a).utcoffset() == f(b).utcoffset())\n",
                                  sEntree, out));
    EXPECT_EQ(Mots(out), std::vector<std::string>(textes.size(), "True"));
}

// The offset is the one in force on the date held, not today's: Paris in July gives -2 whenever
// the test is run. So m_clDateTime must be set before InitDecalageLocal is called.
TEST_F(CFixtureRFC, DecalageLocal) {
    CFuseauHoraireTest tz("Europe/Paris");
    CDateTimeRFC3339 r;
    r.m_clDateTime.Set(2024, 7, 1, 12, 0, 0, 0);
    r.InitDecalageLocal();
    EXPECT_EQ(r.m_nZoneHeures, -2);
    EXPECT_EQ(r.m_nZoneMinutes, 0);
    CXYString<wchar_t> s;
    r.nVersChaine_RFC3339(s);
    EXPECT_EQ(sRfcEtroit(s.pszGet()), "2024-07-01T12:00:00.000+02:00");
    CFuseauHoraireTest tz2("Asia/Kolkata");
    r.m_clDateTime.Set(2024, 1, 1, 12, 0, 0, 0);
    r.InitDecalageLocal();
    EXPECT_EQ(r.m_nZoneHeures, -5);
    // Hours and minutes both carry the sign, so 5 hours 30 east is -5 and -30.
    EXPECT_EQ(r.m_nZoneMinutes, -30);
    // Past 12 hours east the local time is written with its offset.
    CFuseauHoraireTest tz3("Pacific/Kiritimati");
    r.m_clDateTime.Set(2024, 1, 1, 12, 0, 0, 0);
    r.InitDecalageLocal();
    EXPECT_EQ(r.m_nZoneHeures, -14);
    r.nVersChaine_RFC3339(s);
    EXPECT_EQ(sRfcEtroit(s.pszGet()), "2024-01-01T12:00:00.000+14:00");
}

// New York is 4 hours behind universal time on that day, summer time included, so the same instant
// shows hour 2 as local and hour 6 as universal. The object does not convert by itself: SetUTCTime
// refills its fields with the universal ones, and the functions that read them back must be chosen
// to match.
TEST(XTimeSysteme, ConversionsTime_t) {
    CFuseauHoraireTest tz("America/New_York");
    const time_t t = 1718000000;  // 2024-06-10 06:13:20 UTC
    CXTime x(t);
    EXPECT_EQ(x.nGetTimeTm()->tm_hour, 2);
    EXPECT_EQ(x.nGetTimeTm()->tm_isdst, 1);
    EXPECT_EQ(x.nGetMilli(), 0u);
    EXPECT_EQ(x.nGetTime32_t(), int32_t(t));
    x.SetUTCTime(t);
    EXPECT_EQ(x.nGetTimeTm()->tm_hour, 6);
    EXPECT_EQ(CXTime::s_nGetTime_t_UTC(*x.nGetTimeTm()), t);
    struct tm stLocal {}, stRetour {};
    // The two conversions undo each other, 6 to 2 and back to 6, and the local fields still give
    // t.
    CXTime::UTC2Local(*x.nGetTimeTm(), stLocal);
    EXPECT_EQ(stLocal.tm_hour, 2);
    EXPECT_EQ(CXTime::s_nGetTime_t(stLocal), t);
    CXTime::Local2UTC(stLocal, stRetour);
    EXPECT_EQ(stRetour.tm_hour, 6);
    // -1 is not read as the last second of 1969: it sets a marker date, year 0 with a weekday of
    // -1, which no real time has.
    x = time_t(-1);
    EXPECT_EQ(x.nGetTimeTm()->tm_year, -1900);
    EXPECT_EQ(x.nGetTimeTm()->tm_mday, 1);
    EXPECT_EQ(x.nGetTimeTm()->tm_wday, -1);
    // Universal reading: the held time plus the zone's current offset.
    CXTime u;
    u.SetTime(t);
    const time_t nMaintenant = time_t(CXTime::nGetCurrentTime());
    struct tm g {};
    gmtime_r(&nMaintenant, &g);
    // mktime reads the universal fields of the present moment as local time, so the difference is
    // the zone's offset. gmtime_r sets tm_isdst to 0, hence standard time is used: in New York the
    // result is -18000 seconds, even in summer.
    EXPECT_EQ(u.nGetTime32_t_UTC(), int32_t(t + (nMaintenant - mktime(&g))));
}
