// GUIDs and UUIDs against python3's uuid module (text forms, the Windows
// memory layout, the version of generated GUIDs), and the readers' faults.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/ids/KVGUID.h"
#include "base/ids/UUID128.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "base/text/CharHexa.h"

namespace {
class CFixtureUUID : public CFixtureServices {};

std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string Etroit(const wchar_t* psz) {
    std::string s;
    for (; *psz; ++psz) s += char(*psz);
    return s;
}
}  // namespace

// Every text form of random UUIDs and of GUIDs over the same bytes, as
// python3 writes them; each read back.
TEST_F(CFixtureUUID, CommePython) {
    std::vector<std::vector<uint8_t>> valeurs;
    std::string sEntree;
    for (uint32_t i = 0; i < 12; ++i) {
        valeurs.push_back(vOctetsAleatoires(16, i + 100));
        sEntree += sHex(std::string(valeurs.back().begin(), valeurs.back().end())) + "\n";
    }
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, uuid\n"
                                  "for l in sys.stdin.read().split():\n"
                                  "    u = uuid.UUID(bytes=bytes.fromhex(l))\n"
                                  "    g = uuid.UUID(bytes_le=bytes.fromhex(l))\n"
                                  "    print(str(u), u.hex, u.bytes_le.hex(), g.hex.upper(), str(g).upper())\n",
                                  sEntree, out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), 5 * valeurs.size());
    for (size_t i = 0; i < valeurs.size(); ++i) {
        const std::string* m = &mots[5 * i];
        CUUID128 u;
        std::memcpy(u.m_aby, valeurs[i].data(), 16);
        char sz[37];
        wchar_t wsz[37];
        u.ToStringFormat(sz);
        EXPECT_EQ(sz, m[0]);
        u.ToStringFormat(wsz);
        EXPECT_EQ(Etroit(wsz), m[0]);
        u.ToStringRaw(sz);
        EXPECT_EQ(sz, m[1]);
        CXYString<wchar_t> s;
        ASSERT_EQ(u.ToStringFormatCur(s), 0);
        EXPECT_EQ(Etroit(s.pszGet()), "{" + m[0] + "}");
        uint8_t aby[16];
        u.ToMemoryMixedEndian(aby);
        EXPECT_EQ(sHex(std::string(aby, aby + 16)), m[2]);

        // Read back from each form, upper case included.
        std::string sMaj = m[0];
        for (auto& c : sMaj) c = char(toupper(c));
        for (const std::string& t : {m[0], m[1], "{" + m[0] + "}", sMaj}) {
            CUUID128 v;
            ASSERT_EQ(v.nFromString(t.c_str()), 0) << t;
            EXPECT_EQ(std::memcmp(v.m_aby, u.m_aby, 16), 0) << t;
            CUUID128 w;
            ASSERT_EQ(w.nFromString(Large(t).c_str()), 0) << t;
            EXPECT_EQ(std::memcmp(w.m_aby, u.m_aby, 16), 0) << t;
        }
        CUUID128 x;
        x.FromMemoryMixedEndian(aby);
        EXPECT_EQ(std::memcmp(x.m_aby, u.m_aby, 16), 0);

        // The GUID whose memory is these bytes.
        CKVGUID g;
        std::memcpy(static_cast<_GUID*>(&g), valeurs[i].data(), 16);
        g.GUIDVersChaine(sz);
        EXPECT_EQ(sz, m[3]);
        EXPECT_EQ(Etroit(g.csGUIDVersChaineCOM().pszGet()), m[4]);
        CKVGUID h;
        h.ChaineVersGUID(Large(m[3]).c_str());
        EXPECT_TRUE(IsEqualGUID(g, h));
        CKVGUID k;
        k.ChaineVersGUID(m[3].c_str());
        EXPECT_TRUE(IsEqualGUID(g, k));
    }
}

TEST_F(CFixtureUUID, Lecteurs) {
    const std::string sBon = "00112233-4455-6677-8899-aabbccddeeff";
    for (size_t i : {8u, 13u, 18u, 23u}) {
        std::string s = sBon;
        s[i] = '_';
        CUUID128 u;
        EXPECT_EQ(u.nFromString(s.c_str()), 116) << s;
    }
    struct {
        const char* psz;
        int nCode;
    } const cas[] = {
        {"00112233-4455-6677-8899-aabbccddeef", 116},   // 35
        {"00112233-4455-6677-8899-aabbccddeeff0", 116}, // 37
        {"(00112233-4455-6677-8899-aabbccddeeff)", 116},
        {"00112233-4455-6677-8899-aabbccddeefg", 116},
        {"00112233445566778899aabbccddeeff", 0},
        {"", 116},
    };
    for (const auto& c : cas) {
        CUUID128 u;
        EXPECT_EQ(u.nFromString(c.psz), c.nCode) << c.psz;
    }
    CUUID128 u;
    EXPECT_EQ(u.nFromString(static_cast<const char*>(nullptr)), 116);
    EXPECT_EQ(u.nFromString(CXYString<char>()), 116);
    // Wide: full-width digits, letters and hyphen.
    std::wstring w = L"00112233\xFF0D" L"4455-6677-8899-\xFF21\xFF41" L"bbccddeeff";
    ASSERT_EQ(u.nFromString(w.c_str()), 0);
    char sz[37];
    u.ToStringFormat(sz);
    EXPECT_STREQ(sz, "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(u.nFromString(CXYString<wchar_t>(L"{00112233-4455-6677-8899-aabbccddeeff}")), 0);

    // Mixed endian of 00 01 .. 0F.
    for (int i = 0; i < 16; ++i) u.m_aby[i] = uint8_t(i);
    uint8_t aby[16];
    u.ToMemoryMixedEndian(aby);
    const uint8_t attendu[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(std::memcmp(aby, attendu, 16), 0);

    // 256 bits: exactly 64 digits.
    CUUID256 v;
    std::string s64;
    for (int i = 0; i < 32; ++i) s64 += "0123456789ABCDEF"[i % 16], s64 += "fedcba9876543210"[i % 16];
    ASSERT_EQ(v.nFromString(s64.c_str()), 0);
    char sz65[65];
    v.ToStringRaw(sz65);
    std::string sMin = s64;
    for (auto& c : sMin) c = char(tolower(c));
    EXPECT_EQ(sz65, sMin);
    EXPECT_EQ(v.nFromString((s64 + "0").c_str()), 117);
    EXPECT_EQ(v.nFromString(s64.substr(1).c_str()), 117);
    std::string sMauvais = s64;
    sMauvais[40] = 'g';
    EXPECT_EQ(v.nFromString(sMauvais.c_str()), 117);
    EXPECT_EQ(v.nFromString(Large(s64).c_str()), 0);
    CXYString<wchar_t> ws;
    ASSERT_EQ(v.ToStringRaw(ws), 0);
    EXPECT_EQ(Etroit(ws.pszGet()), sMin);
}

TEST_F(CFixtureUUID, GUID) {
    CKVGUID g;
    char sz[33];
    g.GUIDVersChaine(sz);
    EXPECT_STREQ(sz, "00000000000000000000000000000000");
    EXPECT_EQ(Etroit(g.csGUIDVersChaineCOM().pszGet()), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(CKVGUID::s_bIsValideGUID(L"0123456789abcdefABCDEF0123456789xxxxxxxx"));
    EXPECT_FALSE(CKVGUID::s_bIsValideGUID(L"0123456789abcdefABCDEF012345678"));
    EXPECT_FALSE(CKVGUID::s_bIsValideGUID(L"0123456789abcdefABCDEF012345678g"));
    // An empty text gives the zero GUID; a short one keeps the parts it
    // does not reach, and zeroes the bytes.
    g.ChaineVersGUID("0123456789ABCDEF0123456789ABCDEF");
    g.ChaineVersGUID("");
    EXPECT_TRUE(IsEqualGUID(g, CKVGUID()));
    g.ChaineVersGUID("0123456789ABCDEF0123456789ABCDEF");
    g.ChaineVersGUID(L"89ABCDEF");
    EXPECT_EQ(g.Data1, 0x89ABCDEFu);
    EXPECT_EQ(g.Data2, 0x89AB);
    EXPECT_EQ(g.Data4[0], 0);

    // Generated GUIDs are time-based: python3 reads both text forms of each
    // as a version 1 UUID of the RFC 4122 variant, the same UUID from both,
    // stamped with the current time (100 ns since 1582, within a minute).
    std::vector<CKVGUID> aGuids(200);
    std::string sEntree;
    for (CKVGUID& g : aGuids) {
        ASSERT_TRUE(g.bGenere());
        sEntree += Etroit(g.csGUIDVersChaineCOM().pszGet()) + " " + Etroit(g.csGUIDVersChaine().pszGet()) + "\n";
    }
    EXPECT_FALSE(IsEqualGUID(aGuids[0], aGuids[1]));
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, uuid, time\n"
                                  "maintenant = int(time.time() * 10**7) + 0x01b21dd213814000\n"
                                  "mauvais = 0\n"
                                  "for l in sys.stdin.read().splitlines():\n"
                                  "    a, b = (uuid.UUID(t) for t in l.split())\n"
                                  "    if a != b or a.version != 1 or a.variant != uuid.RFC_4122 \\\n"
                                  "            or abs(a.time - maintenant) > 600000000:\n"
                                  "        mauvais += 1\n"
                                  "        print(l, a.version, a.variant)\n"
                                  "print('mauvais', mauvais)\n",
                                  sEntree, out));
    EXPECT_EQ(Mots(out), (std::vector<std::string>{"mauvais", "0"})) << out;
    const CKVGUID& a = aGuids[0];
    CXYString<char> s;
    ASSERT_EQ(a.GUIDVersChaine(s), 0);
    EXPECT_EQ(s.nGetLength(), 32);
}

TEST(CharHexa, Chiffres) {
    struct {
        wchar_t c;
        int n;
    } const cas[] = {{L'0', 0}, {L'9', 9}, {L'A', 10}, {L'f', 15}, {L'g', -1}, {L'/', -1}, {0xFF10, 0}, {0xFF19, 9},
                     {0xFF21, 10}, {0xFF26, 15}, {0xFF41, 10}, {0xFF46, 15}, {0xFF27, -1}, {0xFF0D, -1}, {0, -1}};
    for (const auto& c : cas) EXPECT_EQ(CharHexaToInt(c.c), c.n) << int(c.c);
}
