// Transfer encodings: Base64 against coreutils and python3 (base64 with
// validation), quoted-printable against python3's quopri decoder, URL form
// against urllib.parse, hexadecimal against binascii; worked cases for the
// layouts (line breaks, soft breaks) and for the texts the Base64 decoder
// refuses; sizes that do not fit in 32 bits.
#include "base/codecs/TransferEncoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {
class CFixtureTransfert : public CFixtureServices {};
using PFNTRANSFER = bool (*)(const char*, int, char**, int*);

// Runs a transfer function; the result (nullopt-like: bOk false) as a string.
struct STrResultat {
    bool bOk = false;
    std::string s;
};
STrResultat TrAppelle(PFNTRANSFER pfn, const std::string& in) {
    char* p = reinterpret_cast<char*>(1);
    int n = -1;
    STrResultat r;
    r.bOk = pfn(in.data(), int(in.size()), &p, &n);
    if (!r.bOk) {
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(n, 0);
        return r;
    }
    EXPECT_EQ(p[n], '\0');
    r.s.assign(p, size_t(n));
    std::free(p);
    return r;
}
std::string TrEncode64(const std::string& in, bool bRC) {
    char* p = nullptr;
    int n = -1;
    EXPECT_TRUE(TransferEncode(in.data(), int(in.size()), &p, &n, bRC));
    std::string s(p, size_t(n));
    EXPECT_EQ(p[n], '\0');
    std::free(p);
    return s;
}
bool TrDecode64Alloue(const char* p, int n, char** pp, int* pn) { return TransferDecode(p, n, pp, pn); }

std::string TrOctets(size_t n, uint32_t nGraine) {
    const std::vector<uint8_t> v = vOctetsAleatoires(n, nGraine);
    return std::string(v.begin(), v.end());
}

// Output of a coreutils command run on the bytes (given as a file).
std::string TrCoreutils(const std::string& sCommande, const std::string& v) {
    std::string out;
    EXPECT_TRUE(bPeerCommandeSurFichier(sCommande, v, out)) << sCommande;
    return out;
}

// Hexadecimal words, one per input, for the python3 programs below.
std::string TrMotsHex(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += (e.empty() ? std::string("-") : sHex(e)) + "\n";
    return s;
}
}  // namespace

// Base64 against coreutils at every remainder and around the line length:
// coreutils' lines of 72 with LF become ours with CR LF, and ours end with
// a line break only after a whole line.
TEST(TransferEncoding, Base64CommeCoreutils) {
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 53u, 54u, 55u, 56u, 107u, 108u, 109u, 110u, 1000u, 4095u}) {
        const std::string v = TrOctets(n, uint32_t(n) + 3);
        const std::string sPlat = TrCoreutils("basenc --base64 -w0", v);
        EXPECT_EQ(TrEncode64(v, false), sPlat) << n;
        std::string sLignes = TrCoreutils("base64 -w72", v), sAttendu;
        for (char c : sLignes) sAttendu += c == '\n' ? std::string("\r\n") : std::string(1, c);
        if (n == 0 || n % 54 != 0) sAttendu.resize(sAttendu.size() - (sAttendu.empty() ? 0 : 2));
        EXPECT_EQ(TrEncode64(v, true), sAttendu) << n;
    }
    // The lengths stated for the line layout.
    EXPECT_EQ(TrEncode64(std::string(54, 'a'), true).size(), 74u);
    const std::string s55 = TrEncode64(std::string(55, 'a'), true);
    EXPECT_EQ(s55.size(), 78u);
    EXPECT_EQ(s55.substr(72, 2), "\r\n");
    EXPECT_EQ(s55.substr(76), "==");
}

// Decoding: python3's validating decoder agrees on every text both accept,
// line breaks and blanks between groups change nothing, and a large random
// buffer comes back through both layouts.
TEST(TransferEncoding, Base64DecodeCommePython) {
    std::vector<std::string> textes;
    for (size_t n = 0; n < 40; ++n) textes.push_back(TrEncode64(TrOctets(n, uint32_t(n) * 7 + 1), false));
    std::string sProgramme =
        "import sys, base64\n"
        "for l in sys.stdin.read().split():\n"
        "    t = b'' if l == '-' else bytes.fromhex(l)\n"
        "    print(base64.b64decode(t, validate=True).hex() or '-')\n";
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, TrMotsHex(textes), out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), textes.size());
    for (size_t i = 0; i < textes.size(); ++i) {
        const STrResultat r = TrAppelle(TrDecode64Alloue, textes[i]);
        ASSERT_TRUE(r.bOk) << textes[i];
        EXPECT_EQ(r.s.empty() ? std::string("-") : sHex(r.s), mots[i]) << textes[i];
    }
    for (bool bRC : {false, true}) {
        const std::string v = TrOctets(300001, bRC ? 5 : 6);
        const STrResultat r = TrAppelle(TrDecode64Alloue, TrEncode64(v, bRC));
        ASSERT_TRUE(r.bOk);
        EXPECT_TRUE(r.s == v);
    }
}

// Worked cases: padded and unpadded tails decode to their real length,
// skipped characters anywhere, lines padded on their own; refused texts.
TEST(TransferEncoding, Base64DecodeCas) {
    struct {
        std::string sTexte;
        bool bOk;
        std::string sOctets;
    } const cas[] = {
        {"TQ==", true, "M"},
        {"TQ", true, "M"},
        {"TWE", true, "Ma"},
        {"TWE=", true, "Ma"},
        {"TWFu", true, "Man"},
        {"TW\r\nFu", true, "Man"},
        {" T W F u \n", true, "Man"},
        {"TWFu\r\nTQ==\r\nTWE=", true, "ManMMa"},
        {"TQ==TWFu", true, "MMan"},  // a padded group may be followed by another
        {"TQ=", true, "M"},
        {"", true, ""},
        {"\r\n", true, ""},
        {"T", false, ""},            // six bits make no byte
        {"TWFuT", false, ""},
        {"=", false, ""},
        {"T===", false, ""},
        {"TQ===", false, ""},
        {"TQ=u", false, ""},         // data after a pad
        {"TW=Fu", false, ""},
        {"TWF\tu", false, ""},       // outside the alphabet
        {"TWF-", false, ""},
        {"TWF_", false, ""},
        {"TWF\x80", false, ""},
        {std::string("TW\0u", 4), false, ""},
    };
    for (const auto& c : cas) {
        const std::string& sTexte = c.sTexte;
        const STrResultat r = TrAppelle(TrDecode64Alloue, sTexte);
        EXPECT_EQ(r.bOk, c.bOk) << sTexte;
        if (c.bOk) {
            EXPECT_EQ(r.s, c.sOctets) << sTexte;
        }
        // The caller-buffer form agrees and leaves an empty text on refusal.
        std::vector<char> buf(size_t(nMaxDecoded64(int64_t(sTexte.size()))) + 1, 'x');
        int n = -1;
        EXPECT_EQ(TransferDecode(sTexte.data(), int(sTexte.size()), buf.data(), &n), c.bOk) << sTexte;
        EXPECT_EQ(buf[size_t(n)], '\0');
        if (!c.bOk) {
            EXPECT_EQ(n, 0);
        }
    }
    // One foreign character anywhere in a long valid text refuses it, at
    // every place of the groups the fast loops take whole.
    const std::string sLong = TrEncode64(TrOctets(60, 21), false);
    for (size_t i = 0; i < sLong.size(); ++i) {
        std::string t = sLong;
        t[i] = '*';
        EXPECT_FALSE(TrAppelle(TrDecode64Alloue, t).bOk) << i;
    }
    // Every length through both layouts, against python3's encoder.
    std::string sMots;
    std::vector<std::string> textes;
    for (size_t n = 0; n <= 64; ++n) {
        const std::string v = TrOctets(n, uint32_t(n) + 40);
        sMots += (v.empty() ? std::string("-") : sHex(v)) + "\n";
        textes.push_back(TrEncode64(v, false));
        for (bool bRC : {false, true}) {
            const STrResultat r = TrAppelle(TrDecode64Alloue, TrEncode64(v, bRC));
            EXPECT_TRUE(r.bOk && r.s == v) << n;
        }
    }
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, base64\n"
                                  "for l in sys.stdin.read().split():\n"
                                  "    print(base64.b64encode(b'' if l == '-' else bytes.fromhex(l)).decode() or '-')\n",
                                  sMots, out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), textes.size());
    for (size_t n = 0; n < textes.size(); ++n) EXPECT_EQ(textes[n].empty() ? std::string("-") : textes[n], mots[n]) << n;

    // A negative length is an empty text.
    char sz[4] = "xxx";
    int n = -1;
    EXPECT_TRUE(TransferDecode("TWFu", -3, sz, &n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(sz[0], '\0');
}

TEST(TransferEncoding, Base64PasDeGroupe) {
    // The step functions and the alphabet reading.
    const char* s = "Man";
    char sz[5] = {};
    char* o = sz;
    Encode64(&s, &o);
    EXPECT_STREQ(sz, "TWFu");
    EXPECT_EQ(o - sz, 4);
    const char* t = "TWFu";
    char ab[3];
    o = ab;
    Decode64(&t, &o);
    EXPECT_EQ(std::string(ab, 3), "Man");
    EXPECT_EQ(cGetFromAlphabetBase64('/'), 63);
    EXPECT_EQ(cGetFromAlphabetBase64('='), '=');
    EXPECT_EQ(nMaxDecoded64(5), 6);
    EXPECT_EQ(nMaxDecoded64(0), 0);
    EXPECT_EQ(nMaxDecoded64(int64_t(INT_MAX)), int64_t(INT_MAX / 4 + 1) * 3);  // beyond 32 bits
}

// Results that would not fit a 32-bit length are refused before anything
// is read or allocated.
TEST(TransferEncoding, TaillesTropGrandes) {
    const char c = 0;
    char* p = reinterpret_cast<char*>(1);
    int n = -1;
    EXPECT_FALSE(TransferEncode(&c, INT_MAX, &p, &n, false));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0);
    const int n800M = 800 * 1000 * 1000;
    for (PFNTRANSFER pfn : {TransferQPEncode, TransferQPEncodeAvecSoftRC, TransferURLEncode}) {
        p = reinterpret_cast<char*>(1);
        EXPECT_FALSE(pfn(&c, n800M, &p, &n));
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_FALSE(TransferQPEncodeExtended(&c, n800M, &p, &n, true, true));
    EXPECT_FALSE(TransferHexaEncode(&c, 1100 * 1000 * 1000, &p, &n, false));
}

// Quoted-printable: the worked forms, and python3's quopri decoder reads
// every encoder's output (with soft breaks) back to the bytes.
TEST(TransferEncoding, QuotedPrintable) {
    auto TrQP = [](const std::string& v, bool bMail) {
        char* p = nullptr;
        int n = 0;
        EXPECT_TRUE(TransferQPEncodeExtended(v.data(), int(v.size()), &p, &n, bMail, false));
        std::string s(p, size_t(n));
        std::free(p);
        return s;
    };
    EXPECT_EQ(TrQP("a b.c=d", false), "a=20b=2Ec=3Dd");
    EXPECT_EQ(TrQP("a b.c=d", true), "a_b=2Ec=3Dd");
    EXPECT_EQ(TrQP("x_?\t\r\n\x7f\xe9", true), "x=5F?=09\r\n=7F=E9");
    EXPECT_EQ(TrQP("", false), "");

    std::vector<std::string> entrees, textes;
    for (size_t n : {1u, 24u, 25u, 72u, 73u, 74u, 200u, 1000u}) {
        std::string v = TrOctets(n, uint32_t(n));
        for (auto& ch : v)
            if (ch == '\r' || ch == '\n') ch = 'x';  // hard line breaks are data of their own
        entrees.push_back(v);
        textes.push_back(TrAppelle(TransferQPEncodeAvecSoftRC, v).s);
        entrees.push_back(v);
        textes.push_back(TrAppelle(TransferQPEncode, v).s);
    }
    // Soft breaks: "=" CR LF exactly when a line reaches 73.
    const std::string sLong = TrAppelle(TransferQPEncodeAvecSoftRC, std::string(100, 'a')).s;
    EXPECT_EQ(sLong, std::string(73, 'a') + "=\r\n" + std::string(27, 'a'));
    char* p = nullptr;
    int n = 0;
    ASSERT_TRUE(TransferQPEncodeExtended(std::string(80, 'a').data(), 80, &p, &n, false, true));
    EXPECT_EQ(std::string(p, size_t(n)), std::string(74, 'a') + "\r\n" + std::string(6, 'a'));
    std::free(p);

    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, quopri\n"
                                  "for l in sys.stdin.read().split():\n"
                                  "    print(quopri.decodestring(bytes.fromhex(l)).hex())\n",
                                  TrMotsHex(textes), out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), entrees.size());
    for (size_t i = 0; i < entrees.size(); ++i) {
        EXPECT_EQ(mots[i], sHex(entrees[i])) << i;
        const STrResultat r = TrAppelle(TransferQPDecode, textes[i]);
        EXPECT_TRUE(r.s == entrees[i]) << i;
    }
}

TEST(TransferEncoding, QuotedPrintableDecodeCas) {
    struct {
        std::string sTexte, sOctets;
    } const cas[] = {
        {"a=\r\nb", "ab"},
        {"a=\nb", "ab"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\rb"},
        {"=4", "\x04"},
        {"=", std::string(1, '\0')},
        {"=41=4a=4A", "AJJ"},
        {"= 4x", "\x04x"},      // strtol's leading blank
        {"=-1", "\xff"},        // and its sign
        {"=zz!", std::string("\0!", 2)},
        {"=4\r\nb", "\x04\nb"},  // the escape took the CR: the LF is data
        {"=\r", ""},
        {"abc\r", "abc\r"},
    };
    for (const auto& c : cas) EXPECT_EQ(TrAppelle(TransferQPDecode, c.sTexte).s, c.sOctets) << c.sTexte;
    const char sz[] = "x\ry\r";
    EXPECT_EQ(pcLookForCRLF(sz, 4), sz + 1);
    EXPECT_EQ(pcLookForCRLF(sz + 2, 2), nullptr);  // its only CR is the last byte
}

// URL form: python3's quote_plus with nothing kept safe (it keeps "-._~",
// which this form escapes) and unquote_to_bytes after "+" becomes a blank.
TEST(TransferEncoding, URLCommePython) {
    EXPECT_EQ(TrAppelle(TransferURLEncode, "a b&c").s, "a+b%26c");
    EXPECT_EQ(TrAppelle(TransferURLDecode, "a+b%2fc").s, "a b/c");
    EXPECT_EQ(TrAppelle(TransferURLDecode, "%4").s, "\x04");
    EXPECT_EQ(TrAppelle(TransferURLDecode, "%").s, std::string(1, '\0'));
    EXPECT_EQ(TrAppelle(TransferURLEncode, "").s, "");
    std::vector<std::string> entrees;
    for (size_t n : {1u, 17u, 256u, 1000u}) entrees.push_back(TrOctets(n, uint32_t(n) + 11));
    entrees.push_back("-._~ +%");
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, urllib.parse as u\n"
                                  "for l in sys.stdin.read().split():\n"
                                  "    q = u.quote_plus(bytes.fromhex(l), safe='')\n"
                                  "    for a, b in (('-','%2D'),('.','%2E'),('_','%5F'),('~','%7E')):\n"
                                  "        q = q.replace(a, b)\n"
                                  "    print(q.encode().hex(), u.unquote_to_bytes(q.replace('+',' ')).hex())\n",
                                  TrMotsHex(entrees), out));
    const std::vector<std::string> mots = Mots(out);
    ASSERT_EQ(mots.size(), 2 * entrees.size());
    for (size_t i = 0; i < entrees.size(); ++i) {
        const std::string s = TrAppelle(TransferURLEncode, entrees[i]).s;
        EXPECT_EQ(sHex(s), mots[2 * i]) << i;
        EXPECT_EQ(sHex(TrAppelle(TransferURLDecode, s).s), mots[2 * i + 1]) << i;
    }
}

// The string forms replace the 8-bit string; empty gives the null string.
TEST_F(CFixtureTransfert, URLChaine) {
    CXYString<char> s("a b&c");
    ASSERT_TRUE(EncodeURL(s));
    EXPECT_STREQ(s.pszGet(), "a+b%26c");
    EXPECT_EQ(s.nGetLength(), 7);
    ASSERT_TRUE(DecodeURL(s));
    EXPECT_STREQ(s.pszGet(), "a b&c");
    CXYString<char> vide;
    EXPECT_TRUE(EncodeURL(vide));
    EXPECT_EQ(vide.pGetData(), nullptr);
    CXYString<char> partage("%41"), autre = partage;
    ASSERT_TRUE(DecodeURL(partage));
    EXPECT_STREQ(partage.pszGet(), "A");
    EXPECT_STREQ(autre.pszGet(), "%41");  // a shared buffer is left to its other owner
}

TEST_F(CFixtureTransfert, EncodeBuffer64) {
    CKLBIN bin(reinterpret_cast<const unsigned char*>("Ma"), 2);
    ASSERT_TRUE(EncodeBuffer64(bin));
    ASSERT_EQ(bin.nGetSize(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bin.pGetData()), 5), std::string("TWE=\0", 5));
    CKLBIN nul;
    ASSERT_TRUE(EncodeBuffer64(nul));
    ASSERT_EQ(nul.nGetSize(), 1);
    EXPECT_EQ(nul.pGetData()[0], 0);
    const std::string v = TrOctets(1000, 9);
    CKLBIN gros(reinterpret_cast<const unsigned char*>(v.data()), 1000);
    ASSERT_TRUE(EncodeBuffer64(gros));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gros.pGetData())), TrEncode64(v, false));
}

// Hexadecimal: binascii's upper-case digits, one run whatever the flag;
// a line break between pairs of digits is kept on the way back.
TEST(TransferEncoding, Hexa) {
    const std::string v = TrOctets(100, 4);
    char* p = nullptr;
    int n = 0;
    ASSERT_TRUE(TransferHexaEncode(v.data(), 100, &p, &n, true));
    const std::string s(p, size_t(n));
    std::free(p);
    EXPECT_EQ(n, 200);
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, binascii\nprint(binascii.hexlify(bytes.fromhex(sys.stdin.read()))"
                                  ".upper().decode())\n",
                                  sHex(v), out));
    EXPECT_EQ(s, Mots(out).at(0));
    EXPECT_TRUE(TrAppelle(TransferHexaDecode, s).s == v);
    struct {
        std::string sTexte, sOctets;
    } const cas[] = {
        {"4a4B", "JK"}, {"414", "A\x04"}, {"", ""}, {"zz", std::string(1, '\0')},
        // A line break between pairs is data (CR, and its LF); one taken by an odd digit is
        // not; a lone LF, and a CR that ends the text, are skipped.
        {"DE\r\nAD", "\xDE\r\n\xAD"}, {"41\n42\r43", "AB\rC"}, {"4\r\n41", "\x04" "A"}, {"41\r", "A"},
    };
    for (const auto& c : cas) EXPECT_EQ(TrAppelle(TransferHexaDecode, c.sTexte).s, c.sOctets) << c.sTexte;
}
