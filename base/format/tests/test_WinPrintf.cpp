// Wide printf with Windows conventions, under the "C" locale, where no byte
// above 0x7F decodes and 8-bit texts are read as code page 1252, and under
// C.UTF-8, where they are decoded in the process's encoding.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <string>

#include "base/format/FormatMessage.h"
#include "base/format/WinPrintf.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"
#include "base/testing/TestSupport.h"

namespace {
class WinPrintf : public CFixtureLocaleC {};

struct SResultat {
    int n;
    std::wstring s;
};

template <typename... T>
SResultat Formate(const wchar_t* f, T... args) {
    wchar_t buf[256];
    int n = swprintfWin(buf, 256, f, args...);
    return {n, buf};
}

#define EXPECT_FORMAT(attendu, ...)                                   \
    do {                                                              \
        SResultat r_ = Formate(__VA_ARGS__);                          \
        EXPECT_EQ(r_.s, std::wstring(attendu)) << #__VA_ARGS__;       \
        EXPECT_EQ(r_.n, static_cast<int>(std::wcslen(attendu))) << #__VA_ARGS__; \
    } while (0)
}  // namespace

TEST_F(WinPrintf, TextAndCharacterConversions) {
    EXPECT_FORMAT(L"abc", L"%s", L"abc");
    EXPECT_FORMAT(L"\u00E9t\u00E9", L"%ls", L"\u00E9t\u00E9");
    EXPECT_FORMAT(L"caf\u00E9", L"%S", "caf\xE9");  // 8-bit, code page 1252
    EXPECT_FORMAT(L"\u20AC5", L"%hs%d", "\x80", 5);
    EXPECT_FORMAT(L"\u0152", L"%hS", "\x8C");
    EXPECT_FORMAT(L"w\u00E9", L"%lS", L"w\u00E9");
    EXPECT_FORMAT(L"   ab|", L"%5s|", L"ab");
    EXPECT_FORMAT(L"\u00E9   |", L"%-4S|", "\xE9");
    EXPECT_FORMAT(L"ab", L"%.2S", "abcdef");
    EXPECT_FORMAT(L"   ab", L"%5.2hs", "abcdef");
    EXPECT_FORMAT(L"(null)", L"%S", static_cast<const char*>(nullptr));
    EXPECT_FORMAT(L"(null)", L"%s", static_cast<const wchar_t*>(nullptr));
    EXPECT_FORMAT(L"\u00E9", L"%c", L'\u00E9');
    EXPECT_FORMAT(L"\u0153", L"%lc", L'\u0153');
    EXPECT_FORMAT(L"\u00E9A", L"%C%hc", '\xE9', 'A');
    EXPECT_FORMAT(L"  x", L"%3c", L'x');
    EXPECT_FORMAT(L"%s", L"%%s");
    EXPECT_FORMAT(L"100%", L"%d%%", 100);
    std::string longue(600, '\xE9');
    SResultat r = Formate(L"%S", longue.c_str());  // longer than the local buffer
    EXPECT_EQ(r.n, -1);
    wchar_t grand[700];
    EXPECT_EQ(swprintfWin(grand, 700, L"%S", longue.c_str()), 600);
    EXPECT_EQ(std::wstring(grand), std::wstring(600, L'\u00E9'));
}

TEST_F(WinPrintf, NumbersAndSizesAsThePlatform) {
    // Everything but texts and characters is the platform's: compare with it.
    wchar_t attendu[128];
    struct {
        const wchar_t* f;
        long long v;
    } entiers[] = {
        {L"%d", -42}, {L"%+05d", 42}, {L"%x", 255}, {L"%#X", 255}, {L"%o", 8}, {L"%u", 3000000000LL},
        {L"%lld", LLONG_MIN}, {L"%llx", -1}, {L"%ld", LONG_MAX}, {L"%zu", 123}, {L"%jd", -5}, {L"%hhd", 257},
        {L"%hd", 65537}, {L"% d", 7}, {L"%-6i|", 3},
    };
    for (auto& e : entiers) {
        bool bLong = std::wcschr(e.f, L'l') || std::wcschr(e.f, L'z') || std::wcschr(e.f, L'j');
        int na = bLong ? std::swprintf(attendu, 128, e.f, e.v) : std::swprintf(attendu, 128, e.f, static_cast<int>(e.v));
        SResultat r = bLong ? Formate(e.f, e.v) : Formate(e.f, static_cast<int>(e.v));
        EXPECT_EQ(r.s, attendu) << e.f;
        EXPECT_EQ(r.n, na) << e.f;
    }
    // The Windows size prefixes.
    EXPECT_FORMAT(L"-9223372036854775808", L"%I64d", LLONG_MIN);
    EXPECT_FORMAT(L"   ffffffffffffffff", L"%19I64x", -1LL);
    EXPECT_FORMAT(L"4294967295|7", L"%I32u|%I64u", 0xFFFFFFFFu, 7ULL);
    EXPECT_FORMAT(L" 3.14", L"%5.2f", 3.14159);
    EXPECT_FORMAT(L"1.5", L"%Lg", 1.5L);
    EXPECT_FORMAT(L"1.000000e+03", L"%e", 1000.0);
    EXPECT_FORMAT(L"0x1p+0", L"%a", 1.0);
    EXPECT_FORMAT(L"   42|", L"%*d|", 5, 42);
    EXPECT_FORMAT(L"42   |", L"%*d|", -5, 42);  // a negative width left-justifies
    EXPECT_FORMAT(L"1.00", L"%.*f", 2, 1.0);
    EXPECT_FORMAT(L"1.000000", L"%.*f", -3, 1.0);  // a negative precision is none
    EXPECT_FORMAT(L"b a 7", L"%2$s %1$s %3$d", L"a", L"b", 7);
    EXPECT_FORMAT(L"\u00E9 x \u00E9", L"%1$S %2$s %1$S", "\xE9", L"x");
    EXPECT_FORMAT(L"  ab", L"%2$*1$s", 4, L"ab");
    int x = 0;
    std::swprintf(attendu, 128, L"%p", static_cast<void*>(&x));
    EXPECT_FORMAT(attendu, L"%p", static_cast<void*>(&x));
    errno = ENOENT;
    std::swprintf(attendu, 128, L"%m");
    errno = ENOENT;
    EXPECT_FORMAT(attendu, L"%m");
}

TEST_F(WinPrintf, WritingThroughAnArgumentAndUnknownConversionsFail) {
    // "%n" is disabled as in the Windows runtime: the call fails and
    // nothing is written through the pointer. An unknown size or
    // conversion fails too: whether it took an argument cannot be known, so
    // the arguments after it could not be read safely.
    const struct {
        const wchar_t* f;
    } cas[] = {{L"ab%nc"}, {L"%lln"}, {L"%hn"}, {L"%I64n"}, {L"<%y>"}, {L"%hhs"}, {L"%Ld"}, {L"%wd"},
               {L"%I5d"}, {L"%llc"}, {L"%lp"}, {L"%h%"}};
    for (const auto& c : cas) {
        int n = -7;
        wchar_t buf[32];
        errno = 0;
        EXPECT_EQ(swprintfWin(buf, 32, c.f, &n, L"text"), -1) << c.f;
        EXPECT_EQ(errno, EINVAL) << c.f;
        EXPECT_EQ(n, -7) << c.f;
    }
    char a[16];
    int n = -7;
    EXPECT_EQ(sznprintf(a, 15, "ab%nc", &n), -1);
    EXPECT_EQ(sznprintf(a, 15, "%1$-3lln", &n), -1);
    EXPECT_STREQ(a, "");
    CXYString<char> s8;
    EXPECT_NE(s8.nPrintf("ab%n", &n), 0);
    CXYString<wchar_t> s16;
    EXPECT_NE(s16.nPrintf(L"ab%n", &n), 0);
    EXPECT_EQ(n, -7);
}

TEST_F(WinPrintf, SizesAndMalformedFormats) {
    wchar_t buf[8];
    EXPECT_EQ(swprintfWin(buf, 4, L"%s", L"abc"), 3);  // exactly fits
    EXPECT_STREQ(buf, L"abc");
    EXPECT_EQ(swprintfWin(buf, 3, L"%s", L"abc"), -1);  // the terminator does not fit
    EXPECT_EQ(std::wcslen(buf), 0u);
    EXPECT_EQ(swprintfWin(buf, 4, L"ab%S", "cdef"), -1);
    EXPECT_STREQ(buf, L"ab");  // the pieces that fit, terminated
    EXPECT_EQ(swprintfWin(buf, 4, L"abcdef"), -1);
    EXPECT_EQ(std::wcslen(buf), 0u);
    wmemset(buf, L'Z', 8);
    EXPECT_EQ(swprintfWin(buf, 5, L"%d", 123456), -1);
    for (int i = 5; i < 8; ++i) EXPECT_EQ(buf[i], L'Z');  // nothing past count
    EXPECT_EQ(swprintfWin(buf, 0, L"a"), -1);
    EXPECT_EQ(swprintfWin(nullptr, 8, L"a"), -1);
    EXPECT_EQ(swprintfWin(buf, 8, L"abc%"), -1);            // cut specifier
    EXPECT_EQ(swprintfWin(buf, 8, L"%1$d %d", 1, 2), -1);   // forms mixed
    EXPECT_EQ(swprintfWin(buf, 8, L"%2$d", 1, 2), -1);      // argument 1 has no type
    EXPECT_EQ(swprintfWin(buf, 8, L"%1$d %1$s", 1), -1);    // two types for one argument
    EXPECT_EQ(swprintfWin(buf, 8, L"%99999999999d", 1), -1);
}

TEST_F(WinPrintf, FailuresTellWhyThroughErrno) {
    wchar_t buf[8];
    errno = 0;
    EXPECT_EQ(swprintfWin(buf, 4, L"%s", L"abcdef"), -1);
    EXPECT_EQ(errno, EOVERFLOW);
    EXPECT_EQ(swprintfWin(buf, 4, L"abcdef"), -1);
    EXPECT_EQ(errno, EOVERFLOW);
    EXPECT_EQ(swprintfWin(buf, 8, L"abc%"), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(swprintfWin(buf, 0, L"a"), -1);
    EXPECT_EQ(errno, EINVAL);
    errno = ENOENT;
    EXPECT_EQ(swprintfWin(buf, 8, L"ok"), 2);
    EXPECT_EQ(errno, ENOENT);  // left alone on success
    // The bounded form clears errno first.
    errno = ENOENT;
    EXPECT_EQ(snwprintfWin(buf, 8, L"%d", 12), 2);
    EXPECT_EQ(errno, 0);
    EXPECT_STREQ(buf, L"12");
    EXPECT_EQ(snwprintfWin(buf, 2, L"%d", 12), -1);
    EXPECT_EQ(errno, EOVERFLOW);
}

TEST_F(WinPrintf, TerminatedAtNForms) {
    wchar_t w[8];
    wmemset(w, L'Z', 8);
    EXPECT_EQ(sznwprintf(w, 3, L"%s", L"abcdef"), -1);
    EXPECT_STREQ(w, L"abc");
    EXPECT_EQ(w[4], L'Z');  // nothing past n + 1
    EXPECT_EQ(sznwprintfWin(w, 3, L"x%S", "\xE9\xE9\xE9"), -1);
    EXPECT_STREQ(w, L"x\u00E9\u00E9");
    EXPECT_EQ(sznwprintf(w, 3, L"%d", 123), 3);  // exactly n fits
    EXPECT_STREQ(w, L"123");
    EXPECT_EQ(sznwprintf(w, 0, L"%d", 1), -1);
    EXPECT_STREQ(w, L"");
    EXPECT_EQ(sznwprintf(w, 7, L"abc%"), -1);  // malformed: not a cut text
    EXPECT_EQ(w[7], 0);

    char a[8];
    memset(a, 'Z', 8);
    EXPECT_EQ(sznprintf(a, 3, "%s", "abcdef"), -1);
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(a[4], 'Z');
    EXPECT_EQ(sznprintf(a, 5, "%d-%s", 7, "ab"), 4);
    EXPECT_STREQ(a, "7-ab");
}

namespace {
int nAsw(wchar_t** out, const wchar_t* f, ...) {
    va_list args;
    va_start(args, f);
    int n = vaswprintf(out, f, args);
    va_end(args);
    return n;
}
}  // namespace

TEST_F(WinPrintf, AllocatingFormGrowsToAnyLength) {
    wchar_t* p = nullptr;
    EXPECT_EQ(nAsw(&p, L"%d/%s", 42, L"x"), 4);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, L"42/x");
    free(p);
    // A long argument behind a short format: the buffer must grow far
    // beyond the format's length (a growth by the format's length each time
    // would take hundreds of thousands of attempts here).
    std::wstring longue(1 << 20, L'\u00E9');
    longue[12345] = L'x';
    EXPECT_EQ(nAsw(&p, L"<%s>", longue.c_str()), (1 << 20) + 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p), L"<" + longue + L">");
    free(p);
    EXPECT_EQ(nAsw(&p, L""), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, L"");
    free(p);
    EXPECT_EQ(nAsw(&p, L"%1$d %d", 1, 2), -1);  // malformed: no endless growth
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(WinPrintf, FormatRewrittenForThePlatform) {
    struct {
        const wchar_t* f;
        const wchar_t* attendu;
    } cas[] = {
        {L"%%s", L"%%s"},       {L"%s", L"%ls"},         {L"%5s", L"%5ls"},
        {L"%hs", L"%s"},        {L"%S", L"%s"},          {L"%hS", L"%s"},
        {L"%ls", L"%ls"},       {L"%lS", L"%ls"},        {L"%-5.2s", L"%-5.2ls"},
        {L"%1$s %2$S", L"%1$ls %2$s"}, {L"%*s", L"%*ls"}, {L"%d %hd %lld", L"%d %hd %lld"},
        {L"%c%C%hc%lc", L"%lc%c%c%lc"}, {L"a%%%s", L"a%%%ls"}, {L"", L""},
        // Sizes become what the platform needs to read the same argument.
        {L"%ws|%wc|%wS", L"%ls|%lc|%ls"}, {L"%I64d %I32u %Iu %qx %zu", L"%lld %u %llu %llx %llu"},
        {L"%llf %I64g %hE %Lf", L"%f %g %E %Lf"}, {L"%2$*1$.*3$I64d", L"%2$*1$.*3$lld"},
        // What the reader does not know goes as it stands.
        {L"%y %hhs %m", L"%y %hhs %m"},
    };
    for (auto& c : cas) {
        wchar_t out[64];
        EXPECT_EQ(_ConvertFormatWindowsToUnix(c.f, out, 64), static_cast<int>(wcslen(c.attendu))) << c.f;
        EXPECT_STREQ(out, c.attendu) << c.f;
        EXPECT_EQ(_nCalculeTailleChaineFormattageUnix(c.f), wcslen(c.attendu) + 1) << c.f;
    }
    wchar_t petit[4];
    EXPECT_EQ(_ConvertFormatWindowsToUnix(L"%s", petit, 3), -1);  // "%ls" and its terminator need 4
    EXPECT_EQ(_ConvertFormatWindowsToUnix(L"%s", petit, 4), 3);
    EXPECT_EQ(_ConvertFormatWindowsToUnix(L"%s", nullptr, 4), -1);
    EXPECT_EQ(_ConvertFormatWindowsToUnix(L"ab%n", petit, 4), -1);  // never handed to the platform
    EXPECT_STREQ(petit, L"");

    // The platform, given the rewritten format, prints what the Windows-style
    // formatter prints from the original one.
    const wchar_t* f = L"[%5s|%-4S|%hs|%c%C|%d]";
    wchar_t unix[64], attendu[64], obtenu[64];
    ASSERT_GT(_ConvertFormatWindowsToUnix(f, unix, 64), 0);
    ASSERT_GT(std::swprintf(attendu, 64, unix, L"ab", "cd", "ef", L'g', 'h', 9), 0);
    ASSERT_GT(swprintfWin(obtenu, 64, f, L"ab", "cd", "ef", L'g', 'h', 9), 0);
    EXPECT_STREQ(obtenu, attendu);
    EXPECT_STREQ(obtenu, L"[   ab|cd  |ef|gh|9]");
}

namespace {
unsigned nWinAlloue(wchar_t** pp, const wchar_t* texte, ...) {
    va_list args;
    va_start(args, texte);
    unsigned n = FormatMessageWin(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, texte, 0, 0,
                                  reinterpret_cast<wchar_t*>(pp), 0, &args);
    va_end(args);
    return n;
}
}  // namespace

TEST_F(WinPrintf, EightBitTextsInTheProcessEncoding) {
    CLocaleGardee garde(LC_CTYPE, "C.utf8");
    ASSERT_EQ(MB_CUR_MAX, 6u) << "C.utf8 is needed";
    const struct {
        const wchar_t* f;
        const char* psz;
        const wchar_t* attendu;
    } cas[] = {
        {L"%S", "caf\xC3\xA9", L"caf\u00E9"},
        {L"%hs", "\xE2\x82\xAC 5", L"\u20AC 5"},
        {L"%hS|%5S|", "\xC5\x93", L"\u0153|    \u0153|"},
        {L"%.2S", "\xC3\xA9\xC3\xA9\xC3\xA9", L"\u00E9\u00E9"},  // the precision counts characters
        {L"%-3.1S|", "\xF0\x9F\x98\x80z", L"\U0001F600  |"},
        // A byte that does not decode is read as code page 1252 and the rest
        // of the text follows: a stray byte, a cut sequence at the end.
        {L"%S", "a\xE9z\xC3\xA9", L"a\u00E9z\u00E9"},
        {L"%S", "\x80\xC3\xA9", L"\u20AC\u00E9"},
        {L"%S", "ab\xC3", L"ab\u00C3"},
        {L"%S", "\xE2\x82", L"\u00E2\u201A"},
    };
    wchar_t buf[64];
    for (const auto& c : cas) {
        EXPECT_EQ(swprintfWin(buf, 64, c.f, c.psz, c.psz), static_cast<int>(wcslen(c.attendu))) << c.psz;
        EXPECT_STREQ(buf, c.attendu) << c.psz;
    }
    // The platform's own wide printf, given the rewritten format, decodes
    // valid UTF-8 the same way.
    wchar_t unix[64], attendu[64];
    const wchar_t* f = L"[%S|%-4hs|%.1S|%C]";
    const char* psz = "\xC3\xA9t\xC3\xA9";
    ASSERT_GT(_ConvertFormatWindowsToUnix(f, unix, 64), 0);
    ASSERT_GT(std::swprintf(attendu, 64, unix, psz, "\xE2\x82\xAC", psz, 'A'), 0);
    EXPECT_EQ(swprintfWin(buf, 64, f, psz, "\xE2\x82\xAC", psz, 'A'), static_cast<int>(wcslen(attendu)));
    EXPECT_STREQ(buf, attendu);
    EXPECT_STREQ(buf, L"[\u00E9t\u00E9|\u20AC   |\u00E9|A]");
    // A single 8-bit character is a character of its own only when it is
    // one in the encoding; any other byte is read as code page 1252.
    EXPECT_EQ(swprintfWin(buf, 64, L"%C%hc%C", 'A', '\xE9', '\x80'), 3);
    EXPECT_STREQ(buf, L"A\u00E9\u20AC");
    // The same through FormatMessageWin's inserts and CTString.
    wchar_t* p = nullptr;
    EXPECT_EQ(nWinAlloue(&p, L"%1!S! %2!hs!", "caf\xC3\xA9", "\xC5\x93"), 6u);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, L"caf\u00E9 \u0153");
    free(p);
    CTString s;
    EXPECT_EQ(s.printf(L"<%S>", "caf\xC3\xA9"), 6);
    EXPECT_STREQ(s.pszGet(), L"<caf\u00E9>");
}
