// Text encoders: Base64 against coreutils, Base85 and standard UU lines
// against python3, the own forms by round trip, worked cases and the
// decoders' handling of foreign characters.
#include "base/codecs/EncodeBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/testing/PeerTool.h"

namespace {
using Octets = std::vector<uint8_t>;


std::string sEncode(CEncodeBase& e, const Octets& v, int nGroupes = 1 << 20) {
    const int n = e.nEncodeA(v.data(), int(v.size()), nGroupes, nullptr);
    std::string s(size_t(n) + 1, '\x7f');
    EXPECT_EQ(e.nEncodeA(v.data(), int(v.size()), nGroupes, s.data()), n);
    EXPECT_EQ(s[size_t(n)], '\0');
    s.resize(size_t(n));
    return s;
}

Octets Decode(CEncodeBase& e, const std::string& s) {
    const int nMax = e.nDecodeA(s.c_str(), nullptr);
    Octets v(size_t(nMax) + 8);
    const int n = e.nDecodeA(s.c_str(), v.data());
    EXPECT_LE(n, nMax) << s;
    v.resize(size_t(n));
    return v;
}

// The lengths every encoder is checked at: short groups of every size, line
// boundaries of the line-breaking forms, and a few long inputs.
std::vector<size_t> LongueursEncode() {
    std::vector<size_t> v;
    for (size_t n = 0; n <= 100; ++n) v.push_back(n);
    for (size_t n : {134u, 135u, 136u, 180u, 181u, 182u, 183u, 270u, 271u, 405u, 406u, 1000u, 4096u}) v.push_back(n);
    return v;
}

// Output of a coreutils command run on the bytes (given as a file).
std::string sCoreutils(const std::string& sCommande, const Octets& v) {
    std::string out;
    EXPECT_TRUE(bPeerCommandeSurFichier(sCommande, std::string(v.begin(), v.end()), out)) << sCommande;
    return out;
}

std::string sSansCRLF(std::string s) {
    std::string r;
    for (char c : s) {
        if (c != '\r' && c != '\n') r += c;
    }
    return r;
}
}  // namespace

TEST(EncodeBase, Base64FormsMatchCoreutils) {
    CEncodeBase64 b64;
    CEncodeBase64SansRC sansRC;
    CEncodeBase64URL url;
    CEncodeBase64ZTA zta;
    for (size_t n : LongueursEncode()) {
        if (n > 200 && n != 1000) continue;
        const Octets v = vOctetsAleatoires(n, uint32_t(n) + 3);
        const std::string sStd = sCoreutils("base64 -w0", v);
        const std::string sUrl = sCoreutils("basenc -w0 --base64url", v);
        EXPECT_EQ(sEncode(sansRC, v), sStd) << n;
        EXPECT_EQ(sSansCRLF(sEncode(b64, v, 19)), sStd) << n;
        EXPECT_EQ(sEncode(url, v), sUrl) << n;
        std::string sSansEgal = sStd;
        while (!sSansEgal.empty() && sSansEgal.back() == '=') sSansEgal.pop_back();
        EXPECT_EQ(sEncode(zta, v), sSansEgal) << n;
        EXPECT_EQ(sSansCRLF(sEncode(zta, v, 3)), sSansEgal) << n;
        // Every form reads its own text and coreutils' text back.
        EXPECT_EQ(Decode(b64, sEncode(b64, v, 19)), v) << n;
        EXPECT_EQ(Decode(sansRC, sStd), v) << n;
        EXPECT_EQ(Decode(url, sUrl), v) << n;
        EXPECT_EQ(Decode(url, sStd), v) << n;
        EXPECT_EQ(Decode(zta, sEncode(zta, v, 3)), v) << n;
    }
}

TEST(EncodeBase, Base64LineBreaksAndPadding) {
    CEncodeBase64 b64;
    CEncodeBase64ZTA zta;
    CEncodeBase64SansRC sansRC;
    const Octets v58 = vOctetsAleatoires(58, 9);
    const std::string s57 = sEncode(b64, Octets(v58.begin(), v58.begin() + 57), 19);
    ASSERT_EQ(s57.size(), 78u);
    EXPECT_EQ(s57.substr(76), "\r\n");
    const std::string s58 = sEncode(b64, v58, 19);
    EXPECT_EQ(s58.substr(0, 78), s57);
    EXPECT_EQ(s58.size(), 82u);
    EXPECT_EQ(s58.substr(80), "==");
    EXPECT_EQ(sEncode(b64, v58, 19).find('\r', 78), std::string::npos);

    struct {
        CEncodeBase* e;
        const char* octets;
        int nGroupes;
        const char* texte;
    } cas[] = {
        {&b64, "abc", 1, "YWJj\r\n"},   {&b64, "ab", 1, "YWI="},         {&b64, "a", 1, "YQ=="},
        {&zta, "abc", 1, "YWJj\r\n"},   {&zta, "ab", 1, "YWI"},          {&zta, "a", 1, "YQ"},
        {&zta, "abcdef", 2, "YWJjZGVm\r\n"}, {&zta, "abcdefg", 2, "YWJjZGVm\r\nZw"},
        {&zta, "abcdef", 0, "YWJj\r\nZGVm\r\n"}, {&sansRC, "abcdef", 1, "YWJjZGVm"},
        {&b64, "\xfb\xff", 1, "+/8="},
    };
    for (const auto& c : cas) {
        const std::string sOctets = c.octets;
        EXPECT_EQ(sEncode(*c.e, Octets(sOctets.begin(), sOctets.end()), c.nGroupes), c.texte) << c.octets;
    }
    CEncodeBase64URL url;
    EXPECT_EQ(sEncode(url, {0xFB, 0xFF}), "-_8=");
}

TEST(EncodeBase, Base64Decoding) {
    CEncodeBase64 b64;
    CEncodeBase64ZTA zta;
    CEncodeBase64URL url;
    struct {
        CEncodeBase* e;
        const char* texte;
        std::string attendu;
    } cas[] = {
        {&b64, "YWI=", "ab"},
        {&b64, "YQ==", "a"},
        {&b64, "YWJj\r\nZGVm\r\n", "abcdef"},
        {&b64, "\r\nYWJj\nYQ", "abca"},
        {&b64, "YWJj=ZGVm", "abc"},           // a group starting with "=" ends the text
        {&b64, "YQ=x", "a"},                  // second byte's bits 0 and third "=": stop
        {&b64, "YR=x", std::string("a\x10", 2)},  // low bits of the second value not 0: go on
        {&b64, "Y", ""},                      // a lone character gives nothing
        {&b64, "", ""},
        {&b64, "A*A*", std::string("\x03\xf0\x3f", 3)},  // foreign characters read as 63
        {&zta, "////", "\xff\xff\xff"},
        {&zta, "====", "\xff\xff\xff"},       // "=" is 63 in the own form
        {&zta, "YWI", "ab"},
        {&zta, "YQ", "a"},
        {&url, "-_8", "\xfb\xff"},
        {&url, "+/8=", "\xfb\xff"},
    };
    for (const auto& c : cas) EXPECT_EQ(Decode(*c.e, c.texte), Octets(c.attendu.begin(), c.attendu.end())) << c.texte;
    // Counting mode: an upper bound of three bytes per group.
    EXPECT_EQ(b64.nDecodeA("YWI=", nullptr), 3);
    uint8_t ab[4];
    EXPECT_EQ(b64.nDecodeA("YWI=", ab), 2);
    EXPECT_EQ(b64.nDecodeA(nullptr, nullptr), 0);
}

TEST(EncodeBase, Base85MatchesPython) {
    // python3's Ascii85 with the zero-group abbreviation expanded.
    const char kProgramme[] =
        "import sys, base64\n"
        "for l in sys.stdin:\n"
        "    print(base64.a85encode(bytes.fromhex(l.strip())).decode().replace('z', '!!!!!') or '-')\n";
    CEncodeBase85 b85;
    std::string sEntree;
    std::vector<Octets> donnees;
    for (size_t n : LongueursEncode()) {
        Octets v = vOctetsAleatoires(n, uint32_t(n) + 11);
        if (n % 8 == 4) std::fill(v.begin(), v.begin() + 4, 0);  // a zero group
        if (n % 5 == 0) std::fill(v.begin(), v.end(), 0);
        donnees.push_back(v);
        sEntree += sHex(std::string(v.begin(), v.end())) + "\n";
    }
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(kProgramme, sEntree, out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), donnees.size());
    for (size_t i = 0; i < donnees.size(); ++i) {
        const std::string s = sEncode(b85, donnees[i]);
        EXPECT_EQ(s.empty() ? "-" : s, mots[i]) << donnees[i].size();
        EXPECT_EQ(Decode(b85, s), donnees[i]) << donnees[i].size();
        EXPECT_EQ(Decode(b85, "<~" + s + "~>"), donnees[i]) << donnees[i].size();
    }
}

TEST(EncodeBase, Base85Cases) {
    CEncodeBase85 b85;
    EXPECT_EQ(sEncode(b85, {0, 0, 0, 0}), "!!!!!");
    EXPECT_EQ(sEncode(b85, {0}), "!!");
    struct {
        const char* texte;
        std::string attendu;
    } cas[] = {
        {"<~!!~>", std::string(1, '\0')},
        {"!", ""},
        {"<~~>", ""},
        {"", ""},
        {"!! !\n!!", std::string(4, '\0')},        // foreign characters are skipped
        {"s8W-!", "\xff\xff\xff\xff"},
        {"s8N", "\xff\xff"},                        // missing digits read as "u"
    };
    for (const auto& c : cas) EXPECT_EQ(Decode(b85, c.texte), Octets(c.attendu.begin(), c.attendu.end())) << c.texte;
}

TEST(EncodeBase, StandardUULinesMatchPython) {
    const char kProgramme[] =
        "import sys, binascii\n"
        "for l in sys.stdin:\n"
        "    d = bytes.fromhex(l.strip())\n"
        "    print(' '.join(binascii.b2a_uu(d[i:i+45], backtick=False).decode().rstrip('\\n').replace(' ', '~')\n"
        "                   for i in range(0, len(d), 45)) or '-')\n";
    CEncodeUUEncodeStandard uu;
    std::string sEntree;
    std::vector<Octets> donnees;
    for (size_t n : LongueursEncode()) {
        donnees.push_back(vOctetsAleatoires(n, uint32_t(n) + 23));
        sEntree += sHex(std::string(donnees.back().begin(), donnees.back().end())) + "\n";
    }
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(kProgramme, sEntree, out));
    std::vector<std::string> lignesPy;
    {
        size_t debut = 0, fin;
        while ((fin = out.find('\n', debut)) != std::string::npos) {
            lignesPy.push_back(out.substr(debut, fin - debut));
            debut = fin + 1;
        }
    }
    ASSERT_EQ(lignesPy.size(), donnees.size());
    for (size_t i = 0; i < donnees.size(); ++i) {
        const Octets& v = donnees[i];
        const std::string s = sEncode(uu, v);
        // Our lines, between the header and the ending.
        const std::string sDebut = "begin 0666 uu", sFin = "\r\n`\r\nend\r\n";
        ASSERT_EQ(s.substr(0, sDebut.size()), sDebut);
        ASSERT_GE(s.size(), sDebut.size() + sFin.size());
        ASSERT_EQ(s.substr(s.size() - sFin.size()), sFin);
        std::string sCorps = s.substr(sDebut.size(), s.size() - sDebut.size() - sFin.size());
        std::vector<std::string> lignes;
        for (size_t p = 0; p < sCorps.size();) {
            ASSERT_EQ(sCorps.substr(p, 2), "\r\n") << v.size();
            const size_t q = sCorps.find("\r\n", p + 2);
            lignes.push_back(sCorps.substr(p + 2, (q == std::string::npos ? sCorps.size() : q) - p - 2));
            p = q == std::string::npos ? sCorps.size() : q;
        }
        // A full last line is followed by an empty one.
        if (!v.empty() && v.size() % 45 == 0) {
            ASSERT_FALSE(lignes.empty());
            EXPECT_EQ(lignes.back(), "");
            lignes.pop_back();
        }
        std::string sJoint;
        for (const auto& l : lignes) {
            std::string t = l;
            for (char& c : t)
                if (c == ' ') c = '~';
            sJoint += (sJoint.empty() ? "" : " ") + t;
        }
        EXPECT_EQ(sJoint.empty() ? "-" : sJoint, lignesPy[i]) << v.size();
        EXPECT_EQ(Decode(uu, s), v) << v.size();
        // The counting mode adds the line lengths.
        EXPECT_EQ(uu.nDecodeA(s.c_str(), nullptr), int(v.size())) << v.size();
    }
}

TEST(EncodeBase, StandardUUCases) {
    CEncodeUUEncodeStandard uu;
    EXPECT_EQ(sEncode(uu, {}), "begin 0666 uu\r\n`\r\nend\r\n");
    const std::string s45 = sEncode(uu, Octets(45, 0));
    EXPECT_EQ(s45, "begin 0666 uu\r\nM" + std::string(60, ' ') + "\r\n\r\n`\r\nend\r\n");
    EXPECT_EQ(sEncode(uu, {'C', 'a', 't'}), "begin 0666 uu\r\n#0V%T\r\n`\r\nend\r\n");
    EXPECT_EQ(Decode(uu, "begin 0666 u"), Octets{});
    EXPECT_EQ(Decode(uu, "begin 0666 uu\r\n#0V%T\r\n`\r\nend\r\n"), (Octets{'C', 'a', 't'}));
    // A grave accent reads as 0 like a space; a length line cut short ends.
    EXPECT_EQ(Decode(uu, "begin 0666 uu\r\n#````\r\n"), (Octets{0, 0, 0}));
    EXPECT_EQ(Decode(uu, "begin 0666 uu\r\n#0V%"), Octets{});
}

TEST(EncodeBase, OwnUURoundTripsPastMarkedLines) {
    CEncodeUUEncode uu;
    for (size_t n = 0; n <= 600; ++n) {
        // All-0xFF data makes every character "_", like the line markers.
        for (uint8_t remplissage : {uint8_t(0), uint8_t(0xFF), uint8_t(1)}) {
            Octets v = remplissage == 1 ? vOctetsAleatoires(n, uint32_t(n)) : Octets(n, remplissage);
            const std::string s = sEncode(uu, v);
            ASSERT_EQ(Decode(uu, s), v) << n << " fill " << int(remplissage);
        }
    }
    EXPECT_EQ(sEncode(uu, {}), "begin 0666 uu\r\n\r\nend\r\n");
    EXPECT_EQ(sEncode(uu, {'C', 'a', 't'}), "begin 0666 uu\r\n0V%T\r\nend\r\n");
    const std::string s46 = sEncode(uu, vOctetsAleatoires(46, 1));
    EXPECT_EQ(s46.size(), 85u);
    EXPECT_EQ(s46[15], '_');
    EXPECT_EQ(sEncode(uu, vOctetsAleatoires(45, 1)).size(), 82u);
    // A 45th group that is short is not followed by a line break; a text
    // that has one there still decodes to the same bytes.
    const std::string s133 = sEncode(uu, Octets(133, 0));
    EXPECT_EQ(s133, "begin 0666 uu\r\n_" + std::string(178, ' ') + "\r\nend\r\n");
    EXPECT_EQ(Decode(uu, "begin 0666 uu\r\n_" + std::string(178, ' ') + "\r\n\r\nend\r\n"), Octets(133, 0));
    // Over 180 bytes: a marker also opens the second line.
    const std::string s200 = sEncode(uu, Octets(200, 0));
    EXPECT_EQ(s200.substr(15 + 1 + 180, 3), "\r\n_");
}

TEST(EncodeBase, WideHelpers) {
    CEncodeBase64 b64;
    wchar_t* psz = nullptr;
    const Octets v = {'a', 'b', 0xE9};
    EXPECT_EQ(b64.nEncodeEtAlloue(v.data(), 3, 1, &psz), 6);
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::wstring(psz), L"YWLp\r\n");
    uint8_t* p = nullptr;
    EXPECT_EQ(b64.nDecodeEtAlloue(psz, &p), 3);
    EXPECT_EQ(Octets(p, p + 3), v);
    std::free(p);
    std::free(psz);
    EXPECT_EQ(b64.nDecodeW(nullptr, nullptr), 0);
    // A character outside code page 1252 becomes a foreign one (value 63).
    uint8_t ab[3];
    EXPECT_EQ(b64.nDecodeW(L"\u0100\u0100\u0100\u0100", ab), 3);
    EXPECT_EQ(Octets(ab, ab + 3), (Octets{0xFF, 0xFF, 0xFF}));
}

TEST(EncodeBase, DerivedAlphabetIsHonoured) {
    // A class of a caller's own, deriving from a Base64 form: its character
    // operations are the ones used, not the tables of the library's forms.
    struct CEtoiles : CEncodeBase64SansRC {
        char __cEncodeByte(uint8_t v) override { return v == 0 ? '*' : CEncodeBase64SansRC::__cEncodeByte(v); }
        uint8_t __byDecodeChar(char c) override { return c == '*' ? 0 : CEncodeBase64SansRC::__byDecodeChar(c); }
    } etoiles;
    EXPECT_EQ(sEncode(etoiles, {0, 0, 0, 0x04}), "****B*==");
    EXPECT_EQ(Decode(etoiles, "****B*=="), (Octets{0, 0, 0, 0x04}));
    EXPECT_EQ(Decode(etoiles, "AAAA"), (Octets{0, 0, 0}));
}
