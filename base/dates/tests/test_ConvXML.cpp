// XML value conversions: worked cases of each writer and reader, the buffer
// sizes the writers take, and durations and dateTimes against python3's
// datetime.
#include "base/dates/ConvXML.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/testing/PeerTool.h"

namespace {
// Keeps one char per wide character, which is exact for the ASCII digits, letters and punctuation
// the writers are expected to give here; it is no general conversion.
std::string sCxEtroit(const wchar_t* psz) {
    std::string s;
    for (; *psz; ++psz) s += char(*psz);
    return s;
}
// Sets the date with a zero time, then stores the time of day straight into m_dwHeure, because the
// cases give it as milliseconds since midnight: 45296250 is 12:34:56.250. Keep ms below 86400000,
// one day.
CDateTimeBase CxDate(int a, int m, int j, uint32_t ms) {
    CDateTimeBase dt;
    dt.Set(a, m, j, 0, 0, 0, 0);
    dt.m_dwHeure = ms;
    return dt;
}
}  // namespace

TEST(ConvXML, DatesEtHeures) {
    wchar_t sz[TAILLE_CONV_XML];
    char szA[TAILLE_CONV_XML];
    EXPECT_TRUE(bConv_DATE_XML(L"20240301", sz, TAILLE_CONV_XML));
    EXPECT_STREQ(sz, L"2024-03-01");
    // A source of the wrong length is not a failure for this writer: it returns true and gives the
    // zero date. Only a lack of room makes it return false, as below.
    EXPECT_TRUE(bConv_DATE_XML(L"2024031", sz, TAILLE_CONV_XML));
    EXPECT_STREQ(sz, L"0000-00-00");
    // Ten characters and the terminator: 11 is the smallest size that works.
    EXPECT_TRUE(bConv_DATE_XML("20240301", szA, 11));
    EXPECT_STREQ(szA, "2024-03-01");
    EXPECT_FALSE(bConv_DATE_XML("20240301", szA, 10));  // no room for the terminator
    EXPECT_STREQ(szA, "");

    // Digits count in pairs, and an incomplete pair is dropped: "123" keeps hour 12 and "12304"
    // keeps 12:30. What follows the sixth digit is a decimal fraction, written without its
    // trailing zeros, so "123045120" ends in .12 and "123045000" has no fraction at all.
    struct {
        const wchar_t* pszSource;
        const wchar_t* pszXML;
    } const heures[] = {
        {L"", L"00:00:00"},          {L"1", L"00:00:00"},          {L"12", L"12:00:00"},
        {L"123", L"12:00:00"},       {L"1230", L"12:30:00"},       {L"12304", L"12:30:00"},
        {L"123045", L"12:30:45"},    {L"123045120", L"12:30:45.12"}, {L"123045000", L"12:30:45"},
        {L"1230450", L"12:30:45"},   {L"1230455", L"12:30:45.5"},  {L"1230450000", L"12:30:45"},
    };
    for (const auto& c : heures) {
        EXPECT_TRUE(bConv_HEURE_XML(c.pszSource, sz, TAILLE_CONV_XML));
        EXPECT_STREQ(sz, c.pszXML) << c.pszSource;
    }
    // HH:MM:SS takes 8 characters, so a buffer of 8 leaves no place for the terminator.
    EXPECT_FALSE(bConv_HEURE_XML(L"123045", sz, 8));

    // The fraction is thousandths with the trailing zeros cut: 500 gives .5, 250 gives .25, 125
    // keeps its three digits, and a whole second has no point.
    struct {
        uint32_t ms;
        const char* psz;
    } const dh[] = {{500, "2024-03-01T00:00:00.5"},
                    {45296250, "2024-03-01T12:34:56.25"},
                    {45296125, "2024-03-01T12:34:56.125"},
                    {86399000, "2024-03-01T23:59:59"}};
    for (const auto& c : dh) {
        // Each case goes through the narrow and the wide writer, which must give the same text.
        EXPECT_TRUE(bConv_DATEHEURE_XML(CxDate(2024, 3, 1, c.ms), szA, TAILLE_CONV_XML));
        EXPECT_STREQ(szA, c.psz);
        EXPECT_TRUE(bConv_DATEHEURE_XML(CxDate(2024, 3, 1, c.ms), sz, TAILLE_CONV_XML));
        EXPECT_EQ(sCxEtroit(sz), c.psz);
    }
    // The text for 500 ms, 2024-03-01T00:00:00.5, has 21 characters and needs a buffer of 22.
    EXPECT_FALSE(bConv_DATEHEURE_XML(CxDate(2024, 3, 1, 500), szA, 21));
}

// Durations written and read back; the written forms that are valid XML
// agree with python3's reading of them as timedelta (days, seconds,
// microseconds), through a small reader of the ISO form.
TEST(ConvXML, Durees) {
    // Units that are zero are left out, but P and T are always written, hence "PT" for zero and
    // the final T of "P40000DT". Days are the largest unit, with no carry into months or years.
    // 1050 ms must give 1.05, not 1.5: the zero in front of the hundredths counts.
    struct {
        int64_t ms;
        const wchar_t* pszXML;
    } const ecrits[] = {
        {0, L"PT"},
        {3600000, L"PT1H"},
        {90000, L"PT1M30S"},
        {129600000, L"P1DT12H"},
        {500, L"PT0.5S"},
        {1050, L"PT1.05S"},
        {86400000LL * 40000, L"P40000DT"},
        {INT64_MAX, L"P106751991167DT7H12M55.807S"},
        {-1500, L"PT-1.-5S"},
    };
    wchar_t sz[TAILLE_CONV_XML];
    for (const auto& c : ecrits) {
        CDureeBase d{c.ms};
        EXPECT_TRUE(bConv_DUREE_XML(d, sz, TAILLE_CONV_XML));
        EXPECT_STREQ(sz, c.pszXML) << c.ms;
        // Only zero and positive durations make the round trip back through the reader.
        if (c.ms >= 0) {
            // No case expects -7, so a reader that returned true without storing a result would be
            // caught.
            CDureeBase r{-7};
            EXPECT_TRUE(bConv_XML_DUREE(sCxEtroit(sz).c_str(), &r)) << c.ms;
            EXPECT_EQ(r.m_llDuree, c.ms);
        }
    }
    // A 64-bit duration needs more than the "about 40" characters of old.
    CDureeBase dMax{INT64_MAX};
    // The longest positive form, P106751991167DT7H12M55.807S, has 27 characters, so 28 is the
    // least that holds it. On failure the buffer is left as an empty string.
    EXPECT_FALSE(bConv_DUREE_XML(dMax, sz, 27));
    EXPECT_STREQ(sz, L"");

    // M means minutes only after T; before it, months are refused, as years are, since neither has
    // a fixed length in milliseconds. Digits past the thousandths are cut, not rounded: 1.1239
    // gives 1123. The last two cases stand on either side of INT64_MAX, where one millisecond more
    // must be refused and not wrap round.
    struct {
        const char* psz;
        bool bOk;
        int64_t ms;
    } const lus[] = {
        {"PT1H30M", true, 5400000},  {"PT1.5S", true, 1500},      {"PT1.05S", true, 1050},
        {"PT1.005S", true, 1005},    {"PT1.1239S", true, 1123},   {"P1Y", false, 0},
        {"PT1H1H", false, 0},        {"P1H", false, 0},           {"P", true, 0},
        {"P0D1D", true, 86400000},   {"-P1D", false, 0},          {"P1DT", true, 86400000},
        {"P1M", false, 0},           {"PT2M", true, 120000},      {"P1DT1D", false, 0},
        {"PT1S2S", false, 0},        {"PTT", false, 0},           {"PT1X", false, 0},
        {"", false, 0},              {"PT.5S", true, 500},        {"PT99999999999999999999S", false, 0},
        {"P106751991167DT7H12M55.808S", false, 0},                {"P106751991167DT7H12M55.807S", true, INT64_MAX},
    };
    for (const auto& c : lus) {
        CDureeBase d{-7};
        EXPECT_EQ(bConv_XML_DUREE(c.psz, &d), c.bOk) << c.psz;
        // A refused text leaves the caller's duration as it was, still -7.
        EXPECT_EQ(d.m_llDuree, c.bOk ? c.ms : -7) << c.psz;
    }
}

// The result is 1 when a date and a time were read, 0 when the date alone was kept, and 110 when
// the text is refused. A zone suffix is accepted but does not shift the time: 12:30:45.12+02:00
// still gives 45045120 ms.
TEST(ConvXML, FromStringXMLValide) {
    struct {
        const char* psz;
        int nCode;
        uint32_t nDate;  // day + month * 256 + year * 65536 (0: left as it was)
        uint32_t ms;
    } const cas[] = {
        {"2024-03-01T12:30:45.5Z", 1, 1 + 3 * 256 + 2024 * 65536, 45045500},
        {"2024-03-01 12:30:45", 1, 1 + 3 * 256 + 2024 * 65536, 45045000},
        {"2024-03-01T12:30:45.12+02:00", 1, 1 + 3 * 256 + 2024 * 65536, 45045120},
        {"2024-03-01T12:30:45.1234", 110, 1 + 3 * 256 + 2024 * 65536, 0},
        {"2024-02-30", 110, 0, 0},
        {"2024-02-29", 0, 29 + 2 * 256 + 2024 * 65536, 0},
        {"2024-03-01", 0, 1 + 3 * 256 + 2024 * 65536, 0},
        {"2024-03-01T25:00:00", 0, 1 + 3 * 256 + 2024 * 65536, 0},
        {"2024-03-01X12:30:45", 110, 1 + 3 * 256 + 2024 * 65536, 0},
        {"2024-03-01T12:30", 110, 1 + 3 * 256 + 2024 * 65536, 0},
        {"", 110, 0, 0},
        {"2024", 110, 0, 0},
    };
    for (const auto& c : cas) {
        CDateTimeBase dt;
        dt.m_dwDate = 0;
        // Starts at a value no case expects, which shows that the time is reset to 0 even when the
        // text is refused. The date is stored before the time is read, so a bad time part can
        // return 110 and still leave the new date in place.
        dt.m_dwHeure = 777;
        EXPECT_EQ(dt.nFromStringXMLValide(c.psz), c.nCode) << c.psz;
        EXPECT_EQ(dt.m_dwDate, c.nDate) << c.psz;
        EXPECT_EQ(dt.m_dwHeure, c.ms) << c.psz;
    }
}

// Random date-times written as XML and read back by python3's datetime.
TEST(ConvXML, DateHeureCommePython) {
    const std::vector<uint8_t> v = vOctetsAleatoires(400, 17);
    std::string sEntree;
    std::vector<CDateTimeBase> dates;
    // Eight bytes make one date-time, so the 400 bytes give 50 of them: two bytes for the year,
    // one for the month, one for the day, four for the time.
    for (size_t i = 0; i + 8 <= v.size(); i += 8) {
        // Years stay within 1 to 9999, the range of python's datetime, and days within 1 to 28, so
        // that each date exists whatever its month.
        const int a = 1 + (v[i] | v[i + 1] << 8) % 9999, m = 1 + v[i + 2] % 12, j = 1 + v[i + 3] % 28;
        const uint32_t ms = uint32_t(v[i + 4] | v[i + 5] << 8 | v[i + 6] << 16 | v[i + 7] << 24) % 86400000u;
        dates.push_back(CxDate(a, m, j, ms));
        char sz[TAILLE_CONV_XML];
        ASSERT_TRUE(bConv_DATEHEURE_XML(dates.back(), sz, TAILLE_CONV_XML));
        sEntree += std::string(sz) + "\n";
    }
    std::string out;
    // The writer cuts trailing zeros, so the script pads the fraction to three digits before
    // reading it: "5" becomes 500 and a missing fraction 000. It prints the date packed as year *
    // 65536 + month * 256 + day, which can be compared directly with m_dwDate.
    ASSERT_TRUE(bPeerPythonEntree("import sys, datetime\n"
                                  "for l in sys.stdin.read().split():\n"
                                  "    d, _, f = l.partition('.')\n"
                                  "    t = datetime.datetime.strptime(d, '%Y-%m-%dT%H:%M:%S')\n"
                                  "    ms = int((f + '000')[:3])\n"
                                  "    print(t.year * 65536 + t.month * 256 + t.day,"
                                  " ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + ms)\n",
                                  sEntree, out));
    const std::vector<std::string> mots = Mots(out);
    // Two numbers are printed for each date; checking the count first keeps the indexes below in
    // range and the pairs aligned.
    ASSERT_EQ(mots.size(), 2 * dates.size());
    for (size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(mots[2 * i], std::to_string(dates[i].m_dwDate));
        EXPECT_EQ(mots[2 * i + 1], std::to_string(dates[i].m_dwHeure));
    }
}
