// Buffer-level conversions: UTF-8 and UTF-16 against python3's codecs
// (surrogatepass) where the rules agree, the lenient reader's steps where
// they do not, the strict readers, the word-at-a-time counters against a
// byte loop, code pages against python3 and iconv, and the bounds of every
// bounded writer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "base/text/xEmulUnicode.h"
#include "host/services/HostInfoLocale.h"

namespace {

using U16 = std::basic_string<unsigned short>;

std::string VersUTF8(const std::wstring& w) {
    std::string s(static_cast<size_t>(UTF8ByteLen(w.c_str())) + 1, '\0');
    int n = WideToUTF8(s.data(), w.c_str());
    s.resize(static_cast<size_t>(n));
    return s;
}

std::wstring DepuisUTF8(const std::string& s) {
    std::wstring w(s.size() + 1, L'\0');
    int n = nUTF8ToWide(w.data(), static_cast<int>(w.size()), s.data(), static_cast<int>(s.size()));
    w.resize(static_cast<size_t>(n));
    return w;
}

U16 VersUTF16(const std::wstring& w) {
    int n = WideCharToUTF16(w.data(), static_cast<int>(w.size()), nullptr, 0);
    U16 u(static_cast<size_t>(n), 0);
    EXPECT_EQ(WideCharToUTF16(w.data(), static_cast<int>(w.size()), u.data(), n), n);
    return u;
}

std::string HexUTF16(const U16& u) {
    std::string s;
    for (unsigned short c : u) {
        s += static_cast<char>(c & 0xFF);
        s += static_cast<char>(c >> 8);
    }
    return sHex(s);
}

U16 DepuisHexUTF16(const std::string& hex) {
    std::string b = sDepuisHex(hex);
    U16 u;
    for (size_t i = 0; i + 1 < b.size(); i += 2)
        u += static_cast<unsigned short>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
    return u;
}

// The host's locale service (code page 1252) for the functions that read
// the current code page.
class CFixtureUnicode : public CFixtureLocale {};

}  // namespace

TEST(xEmulUnicode, UTF8AndUTF16AgreeWithPythonSurrogatepass) {
    // Random texts over every encoded length, lone surrogates included (never
    // a high one right before a low one, which UTF-16 cannot tell from a pair).
    std::mt19937 rng(7);
    std::vector<std::wstring> textes = {L"\U0001F600", {0xFFFF, 0x10000, 0x10FFFF}, {0xDC00, L'a', 0xD800}, L"caf\u00E9"};
    for (int t = 0; t < 30; ++t) {
        std::wstring w;
        for (int i = 0; i < 25; ++i) {
            static const unsigned kLimites[] = {0x80, 0x800, 0x10000, 0x110000};
            wchar_t c = static_cast<wchar_t>(1 + rng() % (kLimites[(t + i) % 4] - 1));
            if (!w.empty() && w.back() >= 0xD800 && w.back() <= 0xDBFF && c >= 0xDC00 && c <= 0xDFFF) c = L'x';
            w += c;
        }
        textes.push_back(w);
    }
    std::vector<SPeerTexte> lignes;
    for (auto& w : textes) lignes.push_back({"x", w});
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonTextes(
        lignes, "print(t.encode('utf-8', 'surrogatepass').hex(), t.encode('utf-16-le', 'surrogatepass').hex())", v));
    ASSERT_EQ(v.size(), 2 * textes.size());
    for (size_t i = 0; i < textes.size(); ++i) {
        const std::wstring& w = textes[i];
        std::string u8 = sDepuisHex(v[2 * i]);
        U16 u16 = DepuisHexUTF16(v[2 * i + 1]);
        EXPECT_EQ(sHex(VersUTF8(w)), v[2 * i]) << i;
        EXPECT_EQ(HexUTF16(VersUTF16(w)), v[2 * i + 1]) << i;
        EXPECT_EQ(DepuisUTF8(u8), w) << i;
        // UTF-16 to wide text and to UTF-8, UTF-8 to UTF-16.
        std::wstring w2(u16.size(), L'\0');
        w2.resize(static_cast<size_t>(UTF16ToWideChar(u16.data(), static_cast<int>(u16.size()), w2.data(),
                                                      static_cast<int>(w2.size()))));
        EXPECT_EQ(w2, w) << i;
        int n8 = UTF16ToUtf8(u16.data(), static_cast<int>(u16.size()), nullptr, 0);
        ASSERT_EQ(n8, static_cast<int>(u8.size())) << i;
        std::string u8b(static_cast<size_t>(n8), '\0');
        EXPECT_EQ(UTF16ToUtf8(u16.data(), static_cast<int>(u16.size()), u8b.data(), n8), n8);
        EXPECT_EQ(u8b, u8) << i;
        EXPECT_EQ(UTF8ToUTF16Len(u8.data(), u8.size()), u16.size()) << i;
        U16 u16b(u16.size(), 0);
        EXPECT_EQ(UTF8ToUTF16(u16b.data(), u16b.size(), u8.data(), u8.size()), u16.size());
        EXPECT_EQ(u16b, u16) << i;
        // Counters: one character per code point, one step per sequence.
        EXPECT_EQ(StrLenUTF8(u8.c_str()), w.size());
        EXPECT_EQ(UTF8ToWideLen(u8.c_str()), static_cast<int>(w.size()));
        EXPECT_EQ(UTF8ByteLen(w.c_str()), static_cast<int>(u8.size()));
    }
}

TEST(xEmulUnicode, LenientStepsWhereStrictUTF8Refuses) {
    // Each row: the bytes, the character UTF8_GetNext reads with the bytes
    // it moves over (unbounded, zero-terminated text), and UTF8next's step.
    struct Cas {
        const char* hex;
        unsigned c;
        int nAvance;
        int nNext;
    } cas[] = {
        {"80", '?', 1, 1},              // stray byte: '?', one byte
        {"80808080808080", '?', 1, 6},  // UTF8next steps over up to five more
        {"c3", 3, 1, 1},                // the zero ends the sequence, cursor on it
        {"e241", (0x2 << 6) | 0x01, 2, 1},  // 'A' taken as a continuation, then the zero ends it;
                                            // UTF8next stops at 'A'
        {"c080", 0, 2, 2},              // overlong kept
        {"eda080", 0xD800, 3, 3},       // surrogate kept
        {"f4908080", 0x110000, 4, 4},   // above U+10FFFF kept
        {"f888808080", 0x200000, 5, 5}, // five-byte form
        {"fc8480808080", 0x4000000, 6, 6},
    };
    std::string args;
    for (auto& c : cas) args += std::string(c.hex) + " ";
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerUTF8Strict(args, v));
    ASSERT_EQ(v.size(), std::size(cas));
    for (size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_EQ(v[i], "refused") << cas[i].hex;
        std::string b = sDepuisHex(cas[i].hex);
        const char* p = b.c_str();
        EXPECT_EQ(static_cast<unsigned>(UTF8_GetNext(&p)), cas[i].c) << cas[i].hex;
        EXPECT_EQ(p - b.c_str(), cas[i].nAvance) << cas[i].hex;
        EXPECT_EQ(UTF8Len(b.c_str()), cas[i].nNext) << cas[i].hex;
        EXPECT_EQ(static_cast<unsigned>(UTF8ToUTF32(b.c_str())), cas[i].c);
    }
}

TEST(xEmulUnicode, BoundedReaderKeepsCursorAndCountInStep) {
    // A sequence cut by the end: '?', nothing left, cursor unmoved.
    std::string b = sDepuisHex("e282");
    const char* p = b.data();
    unsigned long n = 2;
    EXPECT_EQ(UTF8_GetNext(&p, &n), L'?');
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(p, b.data());
    // A stray byte is consumed and counted, so the reader never runs past
    // the bytes it was given.
    b = sDepuisHex("80c3a9");
    p = b.data();
    n = 3;
    EXPECT_EQ(UTF8_GetNext(&p, &n), L'?');
    EXPECT_EQ(n, 2u);
    wchar_t c;
    EXPECT_EQ(nUTF8CharToWide(&c, p, n), 1);
    EXPECT_EQ(c, 0xE9);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(p, b.data() + 3);
    // A zero inside a sequence: the bits so far, and only the bytes read are
    // counted; the zero then reads as a character of its own.
    b = std::string("\xE2\x82\0A", 4);
    p = b.data();
    n = 4;
    EXPECT_EQ(UTF8_GetNext(&p, &n), (0x2 << 6) | 0x2);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(UTF8_GetNext(&p, &n), 0);
    EXPECT_EQ(UTF8_GetNext(&p, &n), L'A');
    EXPECT_EQ(n, 0u);
    // UTF8next never steps beyond a counted input.
    EXPECT_EQ(UTF8ToWideLenTotal("\xF0\x9F\x98\x80", 2), 1u);
    EXPECT_EQ(UTF8ToWideLenTotal("a\xC3\xA9z", 4), 3u);
    EXPECT_EQ(UTF8ToWideLenTotal(nullptr, 4), 0u);
}

TEST(xEmulUnicode, StrictReaders) {
    struct CasPremier {
        const char* hex;
        int n;
        unsigned c;
        int nUtilise;
    } premiers[] = {
        {"41", 1, 0x41, 1},
        {"e282ac", 3, 0x20AC, 3},
        {"f09f9880", 4, 0x1F600, 4},
        {"c3a9", 2, 0xE9, 2},
        {"e282", 2, 0xFFFFFFFF, 0},      // missing third byte
        {"e282ac", 2, 0xFFFFFFFF, 0},    // third byte not within n
        {"c328", 2, 0xFFFFFFFF, 0},      // not a continuation byte
        {"f888808080", 5, 0xFFFFFFFF, 0}, // five-byte forms are refused here
        {"8080", 2, 0, 2},               // a stray lead reads as two bytes
        {"41", 0, 0xFFFFFFFF, 0},
    };
    for (auto& c : premiers) {
        std::string b = sDepuisHex(c.hex);
        int n = c.n;
        EXPECT_EQ(UTF8FirstChar(b.data(), n), c.c) << c.hex;
        EXPECT_EQ(n, c.nUtilise) << c.hex;
    }
    int n = 4;
    EXPECT_EQ(UTF8FirstChar(nullptr, n), 0xFFFFFFFFu);
    EXPECT_EQ(n, 0);

    struct CasValide {
        const char* hex;
        long n;  // -2: the hex string's own length
        bool b;
    } valides[] = {
        {"", 0, true},          {"c328", -2, false},     {"f888808080", -2, false}, {"eda080", -2, true},
        {"c080", -2, true},     {"e282ac", -2, true},    {"e282", -2, false},       {"e282ac", 2, false},
        {"80", -2, false},      {"ff", -2, false},       {"f09f9880", -2, true},    {"c3a90080", 4, true},
        {"616263", -1, true},   {"61e2", -1, false},     {"41", -5, true},
    };
    for (auto& c : valides) {
        std::string b = sDepuisHex(c.hex);
        long nLg = c.n == -2 ? static_cast<long>(b.size()) : c.n;
        EXPECT_EQ(UTF8Valide(b.c_str(), nLg), c.b) << c.hex << " " << nLg;
    }
    EXPECT_TRUE(UTF8Valide(nullptr, 0));
    EXPECT_FALSE(UTF8Valide(nullptr, 3));
}

TEST(xEmulUnicode, WordCountersMatchAByteLoop) {
    // Random bytes at every alignment and length, zeros placed now and then.
    std::mt19937 rng(3);
    alignas(8) unsigned char tampon[96];
    for (int essai = 0; essai < 400; ++essai) {
        for (auto& b : tampon) b = static_cast<unsigned char>(rng() % 7 == 0 ? 0x80 | (rng() & 0x3F) : rng());
        int debut = static_cast<int>(rng() % 16);
        int n = static_cast<int>(rng() % 70);
        if (essai % 3 == 0) tampon[debut + rng() % 80] = 0;
        tampon[95] = 0;
        const char* s = reinterpret_cast<const char*>(tampon + debut);
        auto bSuite = [](unsigned char b) { return (b & 0xC0) == 0x80; };
        int nTotal = 0, nBorne = 0;
        bool bZero = false;
        for (int i = 0; i < n; ++i) {
            unsigned char b = tampon[debut + i];
            nTotal += !bSuite(b);
            if (b == 0) bZero = true;
            if (!bZero) nBorne += !bSuite(b);
        }
        size_t nLen = 0;
        for (const unsigned char* p = tampon + debut; *p; ++p) nLen += !bSuite(*p);
        EXPECT_EQ(NbCharUTF8(s, n), nTotal);
        EXPECT_EQ(StrNLenUTF8(s, n), nBorne);
        EXPECT_EQ(StrLenUTF8(s), nLen);
    }
    EXPECT_EQ(StrLenUTF8(nullptr), 0u);
    EXPECT_EQ(NbCharUTF8("abc", 0), 0);
    EXPECT_EQ(StrNLenUTF8("abc", -1), 0);
}

TEST(xEmulUnicode, EncodedLengthsAndBoundedWriters) {
    const std::wstring w = {L'a', 0xE9, 0x20AC, 0x1F600, 0x110000};
    EXPECT_EQ(UTF8ByteLen(w.c_str()), 1 + 2 + 3 + 4 + 1);  // 0x110000 is written as '?'
    EXPECT_EQ(UTF8ByteLenTotal(w.c_str(), 3), 6);
    EXPECT_EQ(UTF8ByteLenTotal(L"ab\0cd", 5), 3);  // the bytes before the zero, plus 1
    EXPECT_EQ(UTF8ByteLenTotal(L"ab", 0), 0);

    char out[16];
    std::memset(out, 'x', sizeof(out));
    EXPECT_EQ(WideToUTF8(out, 4, L"a\u20AC"), 1);  // the euro and the terminator need 4
    EXPECT_STREQ(out, "a");
    EXPECT_EQ(WideToUTF8(out, 5, L"a\u20AC"), 4);
    EXPECT_EQ(sHex(out), "61e282ac");
    EXPECT_EQ(WideToUTF8(out, 1, L"abc"), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(nWideToUTF8(out, 3, L"\u20AC", -1), 3);  // no room left for the terminator
    EXPECT_EQ(nWideToUTF8(out, 4, L"\u20AC", -1), 4);
    EXPECT_EQ(out[3], '\0');
    EXPECT_EQ(nWideToUTF8(out, 0, L"abc", -1), 0);
    EXPECT_EQ(UTF32ToUTF8(0x1F600, out), 4);
    EXPECT_EQ(sHex(out), "f09f9880");
    EXPECT_EQ(UTF32ToUTF8(0x110000, out), 1);
    EXPECT_STREQ(out, "?");

    wchar_t large[8];
    EXPECT_EQ(UTF8ToWide(large, 3, "abc"), 2);
    EXPECT_EQ(std::wstring(large), L"ab");
    EXPECT_EQ(UTF8ToWide(large, 8, "\xE2\x82\xAC!"), 2);
    EXPECT_EQ(std::wstring(large), L"\u20AC!");
    EXPECT_EQ(nUTF8ToWide(large, 8, "ab", -1), 3);  // the terminator comes along
    EXPECT_EQ(large[2], L'\0');
    EXPECT_EQ(nUTF8ToWide(large, 0, "ab", -1), 0);
}

TEST(xEmulUnicode, UTF16Rules) {
    U16 u = VersUTF16(L"\U0001F600");
    EXPECT_EQ(HexUTF16(u), "3dd800de");
    EXPECT_EQ(VersUTF16(std::wstring(1, 0xFFFF)).size(), 1u);
    EXPECT_EQ(VersUTF16(std::wstring(1, 0x110000)), U16(1, u'?'));  // no UTF-16 form
    // A lone low surrogate stays itself; a lone high one becomes 3 UTF-8 bytes.
    const unsigned short seul[] = {0xDC00, 0x41};
    wchar_t w[4];
    EXPECT_EQ(UTF16ToWideChar(seul, 2, w, 4), 2);
    EXPECT_EQ(w[0], 0xDC00);
    EXPECT_EQ(UTF16ToWideChar(seul, 2, nullptr, 0), 2);
    const unsigned short haut[] = {0xD800, 0};
    char out[8] = {};
    EXPECT_EQ(UTF16ToUtf8(haut, -1, out, 8), 4);
    EXPECT_EQ(sHex(out), "eda080");
    // A pair needs both units: exactly two units of room are enough.
    unsigned short u16[4] = {};
    EXPECT_EQ(UTF8ToUTF16(u16, 2, "\xF0\x9F\x98\x80", 4), 2u);
    EXPECT_EQ(u16[0], 0xD83D);
    EXPECT_EQ(UTF8ToUTF16(u16, 1, "\xF0\x9F\x98\x80", 4), 0u);
    EXPECT_EQ(UTF8ToUTF16(u16, 1, "ab", 2), 1u);
    EXPECT_EQ(WideCharToUTF16(L"a\U0001F600", -1, nullptr, 0), 4);
    EXPECT_EQ(WideCharToUTF16(L"a\U0001F600", 2, u16, 2), 1);  // the pair does not fit
    // UTF-8 whole sequences only.
    const unsigned short euro[] = {0x20AC};
    EXPECT_EQ(UTF16ToUtf8(euro, 1, out, 2), 0);
    // Copies of wide text.
    wchar_t copie[4];
    EXPECT_EQ(WideCharToUTF32(L"abc", -1, nullptr, 0), 4);
    EXPECT_EQ(UTF32ToWideChar(L"abc", -1, copie, 2), 2);
    EXPECT_EQ(UTF32ToWideChar(L"abc", 3, copie, 4), 3);
}

TEST(xEmulUnicode, UTF16TextFunctions) {
    const unsigned short abc[] = {u'A', u'b', u'C', 0, u'z'};
    EXPECT_EQ(XALIGN_utf16len(abc), 3u);
    EXPECT_EQ(utf16nlen(abc, 2), 2);
    EXPECT_EQ(utf16nlen(abc, 10), 3);
    EXPECT_EQ(utf16nlen(abc, 0), 0);
    unsigned short copie[6] = {9, 9, 9, 9, 9, 9};
    utf16ncpy(copie, abc, 6);
    EXPECT_EQ(copie[2], u'C');
    EXPECT_EQ(copie[3], 9);  // no terminator written
    const unsigned short abd[] = {u'a', u'B', u'd', 0};
    EXPECT_EQ(utf16nicmp(abc, abd, 2), 0);
    EXPECT_EQ(utf16nicmp(abc, abd, 3), u'c' - u'd');
    const unsigned short abc2[] = {u'a', u'B', u'c', 0, u'q'};
    EXPECT_EQ(utf16nicmp(abc, abc2, 10), 0);  // stops after the pair of zeros

    unsigned short texte[] = {u'x', u'A', u'b', u'c', u'A', u'B', 0};
    const unsigned short motif[] = {u'a', u'b', 0};
    const unsigned short vide[] = {0};
    EXPECT_EQ(utf16niutf16(texte, motif, 6), texte + 1);
    EXPECT_EQ(utf16niutf16(texte + 1, motif, 5), texte + 1);  // a match at the start is found
    EXPECT_EQ(utf16niutf16(texte + 2, motif, 4), texte + 4);
    EXPECT_EQ(utf16niutf16(texte + 2, motif, 3), nullptr);   // the match would end past n
    EXPECT_EQ(utf16niutf16(texte, vide, 6), texte);
}

TEST_F(CFixtureUnicode, CodePagesAgainstPython) {
    // Mixed ASCII and non-ASCII texts; the double-byte rows hold characters
    // whose second byte is below 0x80 (ソ 83 5C, 表 95 5C, 丂 81 40, 許 A4 5C).
    struct Cas {
        unsigned nCodePage;
        const char* pszCodec;
        const wchar_t* pszTexte;
    } cas[] = {
        {1252, "cp1252", L"caf\u00E9 \u20AC 5 \u0153uvre"},
        {1251, "cp1251", L"\u041F\u0440\u0438\u0432\u0435\u0442, world"},
        {28605, "iso8859_15", L"\u20AC uro \u00E9t\u00E9"},
        {932, "cp932", L"\u30BD\u8868 abc \u65E5\u672C\u8A9E"},
        {936, "gbk", L"\u4E02 x \u4E2D\u6587"},
        {949, "cp949", L"\uD55C\uAD6D\uC5B4 abc"},
        {950, "cp950", L"\u8A31 \u4E2D\u6587 abc"},
        {54936, "gb18030", L"\u4E2D\u6587 \U0001F600 z"},
    };
    std::vector<SPeerTexte> lignes;
    for (auto& c : cas) lignes.push_back({c.pszCodec, c.pszTexte});
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonTextes(lignes, "print(t.encode(e).hex(), t.encode('utf-8').hex())", v));
    ASSERT_EQ(v.size(), 2 * std::size(cas));
    for (size_t i = 0; i < std::size(cas); ++i) {
        const std::string page = sDepuisHex(v[2 * i]);
        const std::string u8 = sDepuisHex(v[2 * i + 1]);
        char out[128];
        int n = MultiByteToUTF8(cas[i].nCodePage, page.data(), page.size(), out, sizeof(out), 0);
        EXPECT_EQ(sHex(std::string(out, static_cast<size_t>(n))), v[2 * i + 1]) << cas[i].pszCodec;
        EXPECT_EQ(out[n], '\0');  // the rest is zero-filled
        int bDefaut = -1;
        n = UTF8ToMultiByte(cas[i].nCodePage, u8.data(), u8.size(), out, sizeof(out), 0, nullptr, &bDefaut);
        EXPECT_EQ(sHex(std::string(out, static_cast<size_t>(n))), v[2 * i]) << cas[i].pszCodec;
        EXPECT_EQ(bDefaut, 0);
        // Through UTF-16.
        unsigned short u16[64];
        int nu = MultiByteToUTF16(cas[i].nCodePage, 0, page.data(), static_cast<int>(page.size()), u16, 64);
        ASSERT_GT(nu, 0);
        EXPECT_EQ(UTF16ToMultiByte(cas[i].nCodePage, 0, u16, nu, out, sizeof(out), nullptr, nullptr),
                  static_cast<int>(page.size()));
        EXPECT_EQ(std::string(out, page.size()), page) << cas[i].pszCodec;
    }
}

TEST_F(CFixtureUnicode, EBCDICAgainstIconv) {
    // Bytes below 0x80 are not ASCII in EBCDIC: the whole text is converted.
    std::string attendu;
    ASSERT_TRUE(bPeerCommande("printf 'ab\\303\\251 1' | iconv -f UTF-8 -t IBM1047 | od -An -tx1 | tr -d ' \\n'",
                              attendu));
    char out[16];
    int n = UTF8ToMultiByte(1047, "ab\xC3\xA9 1", 6, out, sizeof(out), 0, nullptr, nullptr);
    EXPECT_EQ(sHex(std::string(out, static_cast<size_t>(n))), attendu);
    n = MultiByteToUTF8(1047, out, static_cast<unsigned long>(n), out + 8, 8, 0);
    EXPECT_EQ(std::string(out + 8, static_cast<size_t>(n)), "ab\xC3\xA9 1");
}

TEST_F(CFixtureUnicode, CodePageWalkEdges) {
    char out[16];
    // 'caf' + E9 in 1252 and back.
    EXPECT_EQ(MultiByteToUTF8(1252, "caf\xE9", 4, out, sizeof(out), 0), 5);
    EXPECT_EQ(sHex(std::string(out, 5)), "636166c3a9");
    EXPECT_EQ(UTF8ToMultiByte(1252, out, 5, out + 8, 8, 0, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(out + 8), "caf\xE9");
    // -1 and the current-charset forms use the locale service's page.
    m_locale.SetCodePage(1251);
    EXPECT_EQ(MultiByteToUTF8(static_cast<unsigned>(-1), "\xC0", 1, out, sizeof(out), 0), 2);
    EXPECT_EQ(sHex(std::string(out, 2)), "d090");
    EXPECT_EQ(UTF8ToMultiByte_CurrentCharset("\xD0\x90", 2, out, sizeof(out), 0), 1);
    EXPECT_EQ(out[0], '\xC0');
    EXPECT_EQ(MultiByteToUTF8_CurrentCharset("\xC0", 1, out, sizeof(out), 0), 2);
    unsigned short u16[4];
    EXPECT_EQ(MultiByteToUTF16_CurrentCharset("\xC0", 1, u16, 4, 0), 1);
    EXPECT_EQ(u16[0], 0x0410);
    m_locale.SetCodePage(1252);
    // The default-character flag survives the later runs that clear their own.
    int bDefaut = 0;
    int n = UTF8ToMultiByte(1252, "\xCE\xA9 a \xC3\xA9", 7, out, sizeof(out), 0, nullptr, &bDefaut);
    EXPECT_EQ(std::string(out, static_cast<size_t>(n)), "? a \xE9");
    EXPECT_EQ(bDefaut, 1);
    // A full output: the text that fits, no hole, no terminator past nOut.
    std::memset(out, 'x', sizeof(out));
    EXPECT_EQ(UTF8ToMultiByte(932, "a\xE6\x97\xA5", 4, out, 2, 0, nullptr, nullptr), 1);
    EXPECT_EQ(out[2], 'x');
    std::memset(out, 'x', sizeof(out));
    EXPECT_EQ(MultiByteToUTF8(1252, "\xE9\xE9z", 3, out, 3, 0), 2);  // the second é does not fit
    EXPECT_EQ(sHex(std::string(out, 3)), "c3a900");
    EXPECT_EQ(MultiByteToUTF8(1252, "a\xE9", 2, out, 2, 0), 1);  // nothing of é fits: not a failure
    EXPECT_STREQ(out, "a");
    EXPECT_EQ(UTF8ToMultiByte(932, "\xE6\x97\xA5", 3, out, 1, 0, nullptr, nullptr), 0);
    EXPECT_EQ(out[0], '\0');
    // Code page 65001: UTF8ToMultiByte fills or cuts at nOut - 1 ...
    std::memset(out, 'x', sizeof(out));
    EXPECT_EQ(UTF8ToMultiByte(65001, "abc", 3, out, 5, 0, nullptr, nullptr), 3);
    EXPECT_EQ(sHex(std::string(out, 5)), "6162630000");
    EXPECT_EQ(UTF8ToMultiByte(65001, "abcdef", 6, out, 4, 0, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(out), "abc");
    // ... and MultiByteToUTF8 always keeps the last byte for the zero.
    std::memset(out, 'x', sizeof(out));
    EXPECT_EQ(MultiByteToUTF8(65001, "abc", 3, out, 3, 0), 2);
    EXPECT_EQ(MultiByteToUTF8(65001, "ab\0cd", 5, out, 8, 0), 2);
    EXPECT_EQ(sHex(std::string(out, 8)), "6162006364000000");
    // A run that converts to nothing fails the whole conversion.
    EXPECT_EQ(MultiByteToUTF8(932, "\x81", 1, out, sizeof(out), 0), 0);
    EXPECT_EQ(MultiByteToUTF8(1252, "abc", 3, nullptr, 8, 0), 0);
    EXPECT_EQ(UTF8ToMultiByte(1252, "abc", 3, out, 0, 0, nullptr, nullptr), 0);
    // The run converters count without an output.
    EXPECT_EQ(_UTF8ToMultiByte(932, "\xE6\x97\xA5", 3, nullptr, 0, 0, nullptr, nullptr), 2);
    EXPECT_EQ(_MultiByteToUTF8(1252, "\xE9\xE9", 2, nullptr, 0, 0), 4);
    // Long runs take their temporary from the heap.
    std::string long8;
    for (int i = 0; i < 600; ++i) long8 += "\xC3\xA9";
    std::string page(600, '\0');
    EXPECT_EQ(UTF8ToMultiByte(1252, long8.data(), long8.size(), page.data(), 600, 0, nullptr, nullptr), 600);
    EXPECT_EQ(page, std::string(600, '\xE9'));
}

TEST(xEmulUnicode, LowByteCopies) {
    char a[4];
    WideCharToANSI(a, 4, L"ab\u20ACz");
    EXPECT_EQ(sHex(a), "6162ac");
    WideCharToANSI(a, 1, L"ab");
    EXPECT_STREQ(a, "");
    a[0] = 'x';
    WideCharToANSI(a, 0, L"ab");  // no room: nothing written
    EXPECT_EQ(a[0], 'x');
    wchar_t w[4];
    ANSIToWideChar(w, 4, "a\xE9");
    EXPECT_EQ(w[0], L'a');
    EXPECT_EQ(w[1], static_cast<wchar_t>(-0x17));  // bytes widen as signed values
    EXPECT_EQ(w[2], 0);
}

TEST(xEmulUnicode, UnalignedWideText) {
    alignas(4) char tampon[64] = {};
    const wchar_t texte[] = L"\u20ACab";
    std::memcpy(tampon + 1, texte, sizeof(texte));
    EXPECT_EQ(__UNALIGNED__UNICODE__STRLEN__(tampon + 1), 3u);
    __UNALIGNED__UNICODE__STRCPY__(tampon + 23, tampon + 1);
    EXPECT_EQ(std::memcmp(tampon + 23, texte, sizeof(texte)), 0);
    std::memset(tampon + 42, 'x', 20);
    __UNALIGNED__UNICODE__STRNCPY__(tampon + 42, tampon + 1, 5);
    EXPECT_EQ(std::memcmp(tampon + 42, texte, 12), 0);
    EXPECT_EQ(std::string(tampon + 54, 8), std::string(8, '\0'));  // the rest of the 5 is zeros
    __UNALIGNED__UNICODE__STRNCPY__(tampon + 42, tampon + 1, 2);
    EXPECT_EQ(std::memcmp(tampon + 42, texte, 8), 0);
    EXPECT_EQ(tampon[50], 'b');  // n characters copied: no terminator written
}
