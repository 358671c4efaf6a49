// The RFC 3339 reader over a table of texts, each compared with python3's
// datetime.fromisoformat: what python reads we read to the same fields
// (offset, "Z", date alone, fractions); what python refuses for a field not
// a number or out of range gives our empty value and 110.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dates/DateTimeRFC.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {
class CFixtureRFC3339Controle : public CFixtureServices {};

std::wstring sLarge3339(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// "y m d h mi s ms offset-minutes" of a value we read, "-" for the empty one.
std::string sChamps3339(const CDateTimeRFC3339& r, int nCode) {
    if (nCode != 0) return "-";
    const CDateTimeBase& dt = r.m_clDateTime;
    const uint32_t ms = dt.m_dwHeure;
    // Our zone fields are the correction to universal time: the offset negated.
    const int nDecalage = -(r.m_nZoneHeures * 60 + r.m_nZoneMinutes);
    return std::to_string(dt.nGetAnnee()) + "," + std::to_string(dt.nGetMois()) + "," + std::to_string(dt.nGetJour()) +
           "," + std::to_string(ms / 3600000) + "," + std::to_string(ms % 3600000 / 60000) + "," +
           std::to_string(ms % 60000 / 1000) + "," + std::to_string(ms % 1000) + "," + std::to_string(nDecalage);
}
}  // namespace

TEST_F(CFixtureRFC3339Controle, CommeFromIsoFormat) {
    const std::vector<std::string> textes = {
        // read by both
        "2024-05-01T08:00:00.000Z", "2024-05-01T08:00:00Z", "2024-05-01T08:00:00+02:00", "2024-05-01T08:00:00-05:30",
        "2024-05-01T23:59:59.999+14:00", "2024-02-29T00:00:00Z", "2024-05-01T08:00:00.5Z", "2024-05-01T08:00:00.123456Z",
        "2024-05-01T08:00", "2024-05-01T08:00:00", "0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z",
        "2024-05-01T08:00:00+23:59",
        // refused by both: out of range
        "2024-13-01T00:00:00Z", "2024-00-10T00:00:00Z", "2024-05-32T00:00:00Z", "2023-02-29T00:00:00Z",
        "2024-04-31T00:00:00Z", "2024-05-01T25:00:00Z", "2024-05-01T24:00:00Z", "2024-05-01T08:60:00Z",
        "2024-05-01T08:00:61Z", "2024-05-01T08:00:00+99:00", "0000-05-01T08:00:00Z",
        // refused by both: not numbers, or text after the value
        "2024-ab-01T00:00:00Z", "abcd", "2024-05-01Tx", "2024-05-01T08:00:00Zjunk", "2024-05-01T08:00:00+0x:00",
        "2024-05-01T", "2024--01T00:00:00Z"};
    std::string sEntree;
    std::vector<std::string> nous;
    for (const std::string& t : textes) {
        CDateTimeRFC3339 r;
        r.m_nZoneHeures = 7;
        const int nCode = r.nVersDate_RFC3339(sLarge3339(t).c_str(), false);
        if (nCode != 0) {
            EXPECT_EQ(nCode, 110) << t;
            // The empty value, nothing left of the text.
            EXPECT_EQ(r.m_clDateTime.m_dwDate, 0u) << t;
            EXPECT_EQ(r.m_clDateTime.m_dwHeure, 0u) << t;
            EXPECT_EQ(r.m_nZoneHeures, 0) << t;
            EXPECT_EQ(r.m_bDateSeule, 0) << t;
        }
        nous.push_back(sChamps3339(r, nCode));
        sEntree += t + "\n";
    }
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, datetime\n"
                                  "for l in sys.stdin.read().split():\n"
                                  "    try:\n"
                                  "        d = datetime.datetime.fromisoformat(l.replace('Z', '+00:00'))\n"
                                  "    except ValueError:\n"
                                  "        print('-'); continue\n"
                                  "    o = d.utcoffset()\n"
                                  "    m = 0 if o is None else int(o.total_seconds() // 60)\n"
                                  "    print(d.year, d.month, d.day, d.hour, d.minute, d.second, d.microsecond // 1000, m,"
                                  " sep=',')\n",
                                  sEntree, out));
    std::vector<std::string> python;
    for (size_t i = 0, j; i < out.size(); i = j + 1) {
        j = out.find('\n', i);
        if (j == std::string::npos) j = out.size();
        if (j > i) python.push_back(out.substr(i, j - i));
    }
    ASSERT_EQ(python.size(), textes.size());
    for (size_t i = 0; i < textes.size(); ++i) EXPECT_EQ(nous[i], python[i]) << textes[i];
    // Outside RFC 3339, though python takes them: offset minutes of 60, a
    // decimal point without digits.
    for (const wchar_t* psz : {L"2024-05-01T08:00:00+02:60", L"2024-05-01T08:00:00.Z"}) {
        CDateTimeRFC3339 r;
        EXPECT_EQ(r.nVersDate_RFC3339(psz, false), 110);
    }
}

// Dates alone (python's date reader has no zone): read with the date-only
// flag, with or without the "Z" this writer puts after them; a day out of
// range gives the empty value.
TEST_F(CFixtureRFC3339Controle, DateSeule) {
    struct {
        const wchar_t* psz;
        int nCode;
        const char* pszEcrit;
    } const cas[] = {{L"2024-05-01", 0, "2024-05-01Z"},
                     {L"2024-05-01Z", 0, "2024-05-01Z"},
                     {L"2024-02-30", 110, "0000-00-00T00:00:00.000Z"},
                     {L"2024-05", 110, "0000-00-00T00:00:00.000Z"},
                     {L"2024-05-01-03", 110, "0000-00-00T00:00:00.000Z"}};
    for (const auto& c : cas) {
        CDateTimeRFC3339 r;
        EXPECT_EQ(r.nVersDate_RFC3339(c.psz, false), c.nCode);
        CXYString<wchar_t> s;
        ASSERT_EQ(r.nVersChaine_RFC3339(s), 0);
        EXPECT_EQ(std::wstring(s.pszGet()), sLarge3339(c.pszEcrit));
    }
}

// Forms beside the usual "YYYY-MM-DDThh:mm:ss[.fff](Z|+hh:mm)", which the
// reader takes by fixed positions: each is read as the general reading
// reads it (short fields, short or long fractions and zones, "z", an
// offset's edge), or refused, the empty value left.
TEST_F(CFixtureRFC3339Controle, FormesVoisinesDeLaFormeCourante) {
    struct {
        const wchar_t* psz;
        bool bUTC;
        const char* pszChamps;
    } const cas[] = {
        {L"2024-05-01T08:09:10Z", false, "2024,5,1,8,9,10,0,0"},
        {L"2024-05-01T08:09:10z", false, "2024,5,1,8,9,10,0,0"},
        {L"2024-05-01T08:09:10.1Z", false, "2024,5,1,8,9,10,100,0"},
        {L"2024-05-01T08:09:10.1234567890123Z", false, "2024,5,1,8,9,10,123,0"},
        {L"2024-05-01T08:09:10.5", false, "2024,5,1,8,9,10,500,0"},
        {L"2024-05-01T08:09:10.999-23:59", false, "2024,5,1,8,9,10,999,-1439"},
        {L"2024-05-01T08:09:10+05:30", false, "2024,5,1,8,9,10,0,330"},
        {L"2024-05-01T08:09:10-00:00", false, "2024,5,1,8,9,10,0,0"},
        {L"2024-05-01T08:09:10+05", false, "2024,5,1,8,9,10,0,300"},
        {L"2024-05-01T08:09:10+05:3", false, "2024,5,1,8,9,10,0,303"},
        {L"2024-05-01T8:9:1Z", false, "2024,5,1,8,9,1,0,0"},
        {L"24-5-1T08:09:10Z", false, "24,5,1,8,9,10,0,0"},
        {L"2024-05-01T08:09Z", false, "2024,5,1,8,9,0,0,0"},
        {L"2024-12-31T23:30:00-01:00", true, "2025,1,1,0,30,0,0,0"},
        {L"2024-01-01T00:30:00.250+01:00", true, "2023,12,31,23,30,0,250,0"},
        {L"2024-02-29T12:00:00+14:00", true, "2024,2,28,22,0,0,0,0"},
        {L"2024-05-01T08:09:10+24:00", false, "-"},
        {L"2024-05-01T08:09:10+05:60", false, "-"},
        {L"2024-05-01T08:09:10+05:30:00", false, "-"},
        {L"2024-05-01T08:09:10+0530", false, "-"},
        {L"2024-05-01T08:09:10.Z", false, "-"},
        {L"2024-05-01T08:09:10 Z", false, "-"},
        {L"2024-05-01T08:09:10Z ", false, "-"},
        {L"2024-05-01T08:09:10+05:30 ", false, "-"},
        {L"2024-05-01TT08:09:10Z", false, "-"},
        {L"2024-05-01t08:09:10Z", false, "-"},
        {L"20240-05-01T08:09:10Z", false, "-"},
        {L"2024-05-01T24:00:00Z", false, "-"},
        {L"2023-02-29T08:09:10Z", false, "-"},
        {L"\uFF12024-05-01T08:09:10Z", false, "-"},
        {L"2024-05-01T08:09:1\uFF10Z", false, "-"},
    };
    for (const auto& c : cas) {
        CDateTimeRFC3339 r;
        r.m_nZoneHeures = 7;
        const int nCode = r.nVersDate_RFC3339(c.psz, c.bUTC);
        EXPECT_EQ(nCode == 0, std::string(c.pszChamps) != "-");
        EXPECT_EQ(sChamps3339(r, nCode), c.pszChamps) << std::wstring(c.psz).size() << " " << c.pszChamps;
        if (nCode != 0) EXPECT_EQ(r.m_clDateTime.m_dwDate, 0u);
    }
}
