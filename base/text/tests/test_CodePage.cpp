// Code-page services: dispatch (own tables, own UTF-8, iconv), iconv pages
// against python3's codecs, locale set-up and the small platform answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iconv.h>
#include <random>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"
#include "base/text/CodePage.h"
#include "base/text/STRCP1252.h"

namespace {
// Converts in two passes: a null output only counts, then a buffer of exactly that count is
// filled, and the two results must agree. The length is passed explicitly, so no terminator is
// converted. A count of 0 skips the second pass.
std::string VersPage(unsigned cp, const std::wstring& w, int* pUsed = nullptr, const char* dflt = nullptr) {
    int n = WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, dflt, pUsed);
    std::string s(n, '\0');
    if (n) {
        EXPECT_EQ(WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), s.data(), n, dflt, pUsed), n);
    }
    return s;
}

// The opposite direction of VersPage, with the same count-then-fill check. Both passes get the
// same flags, since a flag that refuses bad input changes the count too.
std::wstring DepuisPage(unsigned cp, const std::string& s, unsigned flags = 0) {
    int n = MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(n, L'\0');
    if (n) {
        EXPECT_EQ(MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), w.data(), n), n);
    }
    return w;
}
}  // namespace

TEST(CodePage, IconvNameTable) {
    // Numbers without a name of their own fall back to CP1252, as 437 and 12345 do; CP437 is
    // reached through the number 1.
    struct {
        unsigned cp;
        const char* nom;
    } table[] = {
        {1, "CP437"},          {866, "CP866"},        {874, "CP874"},        {932, "CP932"},
        {936, "CP936"},        {949, "CP949"},        {950, "CP950"},        {1047, "IBM1047"},
        {1250, "CP1250"},      {1251, "CP1251"},      {1253, "CP1253"},      {1254, "CP1254"},
        {1255, "CP1255"},      {1256, "CP1256"},      {1257, "CP1257"},      {1258, "CP1258"},
        {1361, "CP1361"},      {20127, "US-ASCII"},   {20866, "KOI8-R"},     {20932, "EUC-JP"},
        {20936, "GB2312"},     {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"},
        {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"}, {28597, "ISO-8859-7"},
        {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
        {50220, "ISO-2022-JP"}, {51949, "EUC-KR"},    {54936, "GB18030"},    {65001, "UTF-8"},
        {0, "CP1252"},         {1252, "CP1252"},      {437, "CP1252"},       {12345, "CP1252"},
    };
    for (auto& e : table) {
        EXPECT_STREQ(CodePageToIConv(e.cp), e.nom) << e.cp;
        // Every name must be one that the platform's iconv knows.
        iconv_t cd = iconv_open(e.nom, "UTF-32LE");
        EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << e.nom;
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
}

TEST(CodePage, IconvPagesAgreeWithPython) {
    struct {
        unsigned cp;
        const char* codec;
        std::wstring texte;
    } cas[] = {
        {1251, "cp1251", L"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440 \u20AC"},
        {1250, "cp1250", L"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144"},
        {1253, "cp1253", L"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1"},
        {866, "cp866", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {20866, "koi8_r", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {28595, "iso8859_5", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {28605, "iso8859_15", L"\u20AC \u0160\u0161 \u0152\u0153"},
        {932, "cp932", L"\u65E5\u672C\u8A9E \u30C6\u30AD\u30B9\u30C8"},
        {949, "cp949", L"\uD55C\uAD6D\uC5B4"},
        {50220, "iso2022_jp", L"a\u65E5\u672C\u8A9Eb"},  // stateful: ends back in ASCII
        {54936, "gb18030", L"\u4E2D\u6587 \U0001F600"},
    };
    std::vector<SPeerTexte> lignes;
    // python prints one hex line per row in this order, so v[i] belongs to cas[i]. Hex keeps the
    // bytes of a page, stateful ones included, readable as plain lines.
    for (auto& c : cas) lignes.push_back({c.codec, c.texte});
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonTextes(lignes, "print(t.encode(e).hex())", v));
    ASSERT_EQ(v.size(), std::size(cas));
    for (size_t i = 0; i < std::size(cas); ++i) {
        int used = -1;
        EXPECT_EQ(sHex(VersPage(cas[i].cp, cas[i].texte, &used)), v[i]) << cas[i].codec;
        EXPECT_EQ(used, 0) << cas[i].codec;
        // Decoding starts from python's bytes and not from the library's own, so a mistake made
        // alike in both directions cannot cancel out.
        EXPECT_EQ(DepuisPage(cas[i].cp, sDepuisHex(v[i])), cas[i].texte) << cas[i].codec;
    }
}

TEST(CodePage, MissingCharacterBecomesTheDefault) {
    int used = -1;
    EXPECT_EQ(VersPage(1251, L"a\u00E9b", &used), "a?b");
    EXPECT_EQ(used, 1);
    used = -1;
    // The default is a string and not one character: two missing letters give the two-byte text
    // twice, four bytes in all, while the flag stays 1 and is no count.
    EXPECT_EQ(VersPage(1251, L"\u00E9\u00E8", &used, "<>"), "<><>");  // a default text
    EXPECT_EQ(used, 1);
    // Invalid values (a surrogate, beyond U+10FFFF) take the default too.
    std::wstring w = {L'x', 0xD800, 0x110000, L'y'};
    EXPECT_EQ(VersPage(1250, w, &used), "x??y");
    EXPECT_EQ(used, 1);
    // A full output stops the conversion: the bytes that fit are counted.
    char out[4] = {};
    EXPECT_EQ(WideCharToMultiByte(1251, 0, L"\u041F\u0440\u0438\u0432", 4, out, 3, nullptr, nullptr), 3);
    // -1 converts the terminator as well.
    char z[8];
    EXPECT_EQ(WideCharToMultiByte(1251, 0, L"\u044F", -1, z, 8, nullptr, nullptr), 2);
    // U+044F is byte 0xFF in page 1251, so ff is the letter itself and 00 the converted
    // terminator.
    EXPECT_EQ(sHex(std::string(z, 2)), "ff00");
}

TEST(CodePage, OwnTablesAndUTF8AreUsedForTheirPages) {
    // 0 and 1252 go through the library's table, which keeps the bytes that
    // iconv's CP1252 refuses.
    EXPECT_EQ(DepuisPage(1252, "\x80\x81"), std::wstring(L"\u20AC\u0081"));
    EXPECT_EQ(DepuisPage(0, "\x9D"), std::wstring(1, 0x9D));
    int used = -1;
    EXPECT_EQ(VersPage(1252, L"\u20AC\u0100", &used), "\x80?");
    EXPECT_EQ(used, 1);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, L"abc", 3, nullptr, 0, nullptr, nullptr), 3);
    // 65001 goes through the library's lenient decoder and its encoder.
    EXPECT_EQ(DepuisPage(65001, "a\x80" "b\xC3\xA9"), std::wstring(L"a?b\u00E9"));
    EXPECT_EQ(sHex(VersPage(65001, L"\u00E9\u20AC", &used)), "c3a9e282ac");
    EXPECT_EQ(used, 0);
    std::wstring hors = {0x110000};
    EXPECT_EQ(VersPage(65001, hors, &used), "?");
    EXPECT_EQ(used, 1);
    // The length includes the terminator: two bytes for U+00E9 and one for the zero. A null
    // pointer gives 0, not 1.
    EXPECT_EQ(nGetUTF8Len(L"\u00E9"), 3);
    EXPECT_EQ(nGetUTF8Len(nullptr), 0);
}

TEST(CodePage, Table1252BlocksMatchTheByteTable) {
    // Every byte value, twice, shuffled among ASCII stretches: the 16-byte
    // blocks widen and then put 0x80-0x9F right, so each of those bytes is
    // checked at every position of a block and in the bytes after the last.
    std::mt19937 rng(9);
    std::string s;
    for (int tour = 0; tour < 2; ++tour)
        for (int b = 0; b < 256; ++b) {
            s += static_cast<char>(b);
            if (rng() % 4 == 0) s += std::string(rng() % 20, 'x');
        }
    std::shuffle(s.begin(), s.end(), rng);
    // Moving the start over 0 to 15 puts a given byte at each offset within a 16-byte block. The
    // lengths sit on both sides of one and two blocks, and the last one runs to the end of s.
    for (int debut = 0; debut < 16; ++debut) {
        for (int n : {1, 15, 16, 17, 31, 32, 33, 100, static_cast<int>(s.size()) - debut}) {
            // Exact, short and roomy outputs. With n = 17 the capacities are 17, 14 and 22, and
            // the counts 17, 14 and 17; for n = 1 the short one is -2 and is skipped.
            for (int cap : {n, n - 3, n + 5}) {
                if (cap < 1) continue;
                // Four units past the capacity are filled with '#', so the last loop catches a
                // block store that writes beyond the k converted units, even inside the capacity.
                std::vector<wchar_t> out(static_cast<size_t>(cap) + 4, L'#');
                const int k = MultiByteToWideChar(1252, 0, s.data() + debut, n, out.data(), cap);
                ASSERT_EQ(k, std::min(n, cap));
                for (int i = 0; i < k; ++i)
                    ASSERT_EQ(out[i], STR_FromCP1252(static_cast<unsigned char>(s[debut + i]))) << debut << ":" << i;
                for (size_t i = static_cast<size_t>(k); i < out.size(); ++i) ASSERT_EQ(out[i], L'#');
            }
        }
    }
}

TEST(CodePage, InvalidInputIsSkippedUnlessErrorsAreAsked) {
    EXPECT_EQ(DepuisPage(20127, "a\xE9z"), std::wstring(L"az"));
    EXPECT_EQ(MultiByteToWideChar(20127, MB_KV_ERR_INVALID_CHARS, "a\xE9z", 3, nullptr, 0), 0);
    wchar_t w[4];
    EXPECT_EQ(MultiByteToWideChar(20127, MB_KV_ERR_INVALID_CHARS, "a\xE9z", 3, w, 4), 0);
    // A sequence cut by the end of the input.
    EXPECT_EQ(DepuisPage(932, "a\x93"), std::wstring(L"a"));
    // 0x93 is a lead byte in page 932 and needs a second byte. With the flag its absence fails the
    // whole call, where the call above just drops it.
    EXPECT_EQ(MultiByteToWideChar(932, MB_KV_ERR_INVALID_CHARS, "a\x93", 2, w, 4), 0);
    // A long run of invalid bytes between valid ones.
    std::string s = "x" + std::string(600, '\xFF') + "y";
    EXPECT_EQ(DepuisPage(20127, s), std::wstring(L"xy"));
    // Bad arguments.
    EXPECT_EQ(MultiByteToWideChar(1251, 0, nullptr, 3, w, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "abc", 0, w, 4), 0);
    // A negative output size is refused even though the input is valid. For input counts -1 is the
    // one negative value with a meaning, so -2 below fails.
    EXPECT_EQ(MultiByteToWideChar(1251, 0, "abc", 3, w, -1), 0);
    EXPECT_EQ(WideCharToMultiByte(1251, 0, L"abc", -2, nullptr, 0, nullptr, nullptr), 0);
}

TEST(CodePage, LongTextsAreCountedAcrossChunks) {
    std::wstring w;
    // Cycles through the 32 capitals U+0410 to U+042F, each one byte in page 1251, so both lengths
    // are 5000. A letter lost or doubled at a chunk edge shifts the cycle and breaks the
    // comparison.
    for (int i = 0; i < 5000; ++i) w += static_cast<wchar_t>(0x410 + i % 32);
    std::string s = VersPage(1251, w);
    EXPECT_EQ(s.size(), w.size());
    EXPECT_EQ(DepuisPage(1251, s), w);
}

TEST(CodePage, MultiByteToMultiByte) {
    char out[16] = {};
    int n = MultiByteToMultiByte(1252, "caf\xE9", 4, 65001, nullptr, 0, 0);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(MultiByteToMultiByte(1252, "caf\xE9", 4, 65001, out, 16, 0), 5);
    EXPECT_EQ(sHex(std::string(out, 5)), "636166c3a9");
    EXPECT_EQ(MultiByteToMultiByte(65001, "\xD0\x9F", -1, 1251, out, 16, 0), 2);
    EXPECT_EQ(sHex(std::string(out, 2)), "cf00");
    // A character the target lacks is dropped, or fails when errors are asked.
    EXPECT_EQ(MultiByteToMultiByte(65001, "a\xC3\xA9" "b", 4, 20127, out, 16, 0), 2);
    EXPECT_EQ(std::string(out, 2), "ab");
    // 0 here stands for failure and not for an empty result. The literal is split because b is a
    // hex digit and \xA9b would be read as one escape.
    EXPECT_EQ(MultiByteToMultiByte(65001, "a\xC3\xA9" "b", 4, 20127, out, 16, MB_KV_ERR_INVALID_CHARS), 0);
}

TEST(CodePage, SetLocaleUTF8KeepsAUTF8Locale) {
    CLocaleGardee garde(LC_CTYPE);
    const char* psz = SetLocaleUTF8();
    ASSERT_NE(psz, nullptr);
    std::string nom = psz;
    // The platform may spell the name C.UTF-8 or en_US.utf8, so case is folded first. The cast to
    // unsigned char is required because tolower is undefined for negative values other than EOF.
    for (char& c : nom) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(nom.find("utf8") != std::string::npos || nom.find("utf-8") != std::string::npos) << psz;
    EXPECT_GT(MB_CUR_MAX, 1u);
    UnsetLocale(LC_CTYPE);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

TEST(CodePage, PlatformAndLanguageAnswers) {
    for (bool b : {bWindowsNT(6, 1), bWindowsNT(), bWindows2000(), bWindowsXP(), bWindows2003(), bWindowsVista(),
                   bWindowsSeven(), bWindows8(), bWindows10(), bWindows10_WithCreatorsUpdate(), bWindowsSmartphone(),
                   bWindowsSmartphone_SansCache(), bWindowsCE2002(), bIsWindows64()})
        EXPECT_FALSE(b);
    struct {
        int lang, produit;
    } aller[] = {{4, 2}, {10, 3}, {12, 0}, {9, 1}, {7, 1}, {0, 1}};
    for (auto& c : aller) EXPECT_EQ(LANG_To_ELangueProduit(c.lang), c.produit) << c.lang;
    // The two mappings are inverse just for the pairs 4-2, 10-3, 12-0 and 9-1. Language 7 goes to
    // product 1 and comes back as 9, which is also the answer for products 4 and -1.
    struct {
        int produit, lang;
    } retour[] = {{0, 12}, {1, 9}, {2, 4}, {3, 10}, {4, 9}, {-1, 9}};
    for (auto& c : retour) EXPECT_EQ(ELangueProduit_To_LANG(c.produit), c.lang) << c.produit;
}

TEST(CodePage, Time32) {
    const char* pszTZ = std::getenv("TZ");
    // The value is copied before setenv, which may overwrite the storage that getenv pointed to;
    // afterwards pszTZ only tells whether TZ was set at all.
    std::string sTZ = pszTZ ? pszTZ : "";
    setenv("TZ", "UTC", 1);
    tzset();
    int t = 0;
    int r = _time32(&t);
    EXPECT_EQ(r, t);
    EXPECT_LE(std::llabs(static_cast<long long>(r) - std::time(nullptr)), 2);
    int zero = 0;
    struct tm* ptm = _localtime32(&zero);
    ASSERT_NE(ptm, nullptr);
    EXPECT_EQ(ptm->tm_year, 70);
    EXPECT_EQ(ptm->tm_mday, 1);
    EXPECT_STREQ(_ctime32(&zero), "Thu Jan  1 00:00:00 1970\n");
    EXPECT_EQ(_localtime32(nullptr), nullptr);
    // An empty TZ and an absent one mean different things to the C library, so an absent one is
    // removed and not set to an empty string.
    if (pszTZ) setenv("TZ", sTZ.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}
