// The FormatMessage calls: printf-style message texts, and the Win32 rules of
// numbered inserts, escapes and line width. Run under the "C" locale.
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/format/FormatMessage.h"
#include "base/testing/TestSupport.h"

namespace {
// Checks FormatMessageW, FormatMessageA and FormatMessageWin through small variadic helpers that
// build the argument list, pass its address, and gather count, text and, for FormatMessageWin,
// errno. Most tests then compare that result with literal texts or with what the platform's own
// swprintf and strerror give. The two families differ on a text that is too long: FormatMessageW
// and FormatMessageA return 0, while FormatMessageWin keeps what fits and sets errno to EOVERFLOW.
// Helpers that ask for an allocated block free it themselves, so the tests see only copies.
class FormatMessage : public CFixtureLocaleC {};

// The outcome of one call. W leaves nErrno at 0 without looking at errno, so only results of Win
// and WinDans can be checked for an error code.
struct SRes {
    unsigned n;
    std::wstring s;
    int nErrno;
};

// FormatMessageWin into an allocated block.
SRes Win(unsigned flags, const wchar_t* texte, ...) {
    va_list args;
    va_start(args, texte);
    wchar_t* p = nullptr;
    errno = 0;
    // With the allocate flag the buffer parameter carries the address of a pointer, hence the
    // cast. errno is cleared just before the call and copied into the result before va_end and
    // free can touch it.
    unsigned n = FormatMessageWin(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, texte, 0, 0,
                                  reinterpret_cast<wchar_t*>(&p), 0, &args);
    SRes r{n, p ? p : L"", errno};
    va_end(args);
    if (n == 0) {
        EXPECT_EQ(p, nullptr) << "no block on failure";
    }
    std::free(p);
    return r;
}

// FormatMessageWin into a buffer of the given size.
SRes WinDans(unsigned size, unsigned flags, const wchar_t* texte, ...) {
    va_list args;
    va_start(args, texte);
    wchar_t buf[64];
    // The filler shows how far the call wrote. size must stay below 64, the length of buf.
    wmemset(buf, L'#', 64);
    errno = 0;
    unsigned n = FormatMessageWin(flags, texte, 0, 0, buf, size, &args);
    // With size 0 the call may write nothing, and buf would then be 64 '#' with no terminator to
    // stop the copy, so an empty text is taken instead.
    SRes r{n, n || size ? buf : L"", errno};
    va_end(args);
    for (unsigned i = size + 1; i < 64; ++i) EXPECT_EQ(buf[i], L'#') << "written past size";
    return r;
}

// Calls FormatMessageW in either output form, chosen by the allocate flag. size then means the
// minimum size of the block, otherwise the capacity of the local buffer, and must not exceed 64
// there.
SRes W(unsigned flags, const void* source, unsigned size, ...) {
    va_list args;
    va_start(args, size);
    SRes r{0, L"", 0};
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        wchar_t* p = nullptr;
        r.n = FormatMessageW(flags, source, 0, 0, reinterpret_cast<wchar_t*>(&p), size, &args);
        if (r.n == 0) {
            EXPECT_EQ(p, nullptr);
        }
        r.s = p ? p : L"";
        std::free(p);
    } else {
        // Zero-filled so that a refused call still leaves a terminated text to copy.
        wchar_t buf[64] = {};
        r.n = FormatMessageW(flags, source, 0, 0, buf, size, &args);
        r.s = buf;
    }
    va_end(args);
    return r;
}

// Widens byte by byte, which is right only for text whose bytes equal their character codes, such
// as ASCII. The cast through unsigned char keeps a byte above 0x7F from turning negative where
// char is signed.
std::wstring Large(const char* s) {
    std::wstring w;
    for (; *s; ++s) w += static_cast<wchar_t>(static_cast<unsigned char>(*s));
    return w;
}
}  // namespace

TEST_F(FormatMessage, PrintfStyleMessages) {
    SRes r = W(0x500, L"%s (%d)", 0, L"fichier", 5);
    EXPECT_EQ(r.s, L"fichier (5)");
    EXPECT_EQ(r.n, 11u);
    r = W(0x500, L"%S: %.2f", 0, "caf\xE9", 2.5);  // an 8-bit text under the "C" locale
    EXPECT_EQ(r.s, L"caf\u00E9: 2.50");
    r = W(0x400, L"%d-%d", 64, 1, 2);
    EXPECT_EQ(r.s, L"1-2");
    EXPECT_EQ(r.n, 3u);
    // Three characters need four places, so a size of 3 gives 0 and not a shortened text.
    r = W(0x400, L"%s", 3, L"abc");  // the terminator does not fit
    EXPECT_EQ(r.n, 0u);
    r = W(0x500, L"x%sy", 40, L"");  // a minimum size: the block is larger
    EXPECT_EQ(r.n, 2u);
    EXPECT_EQ(r.s, L"xy");
    r = W(0x500, L"%s", 0, L"");  // an empty result hands no block over
    EXPECT_EQ(r.n, 0u);
    r = W(0x500, L"abc%", 0);  // malformed
    EXPECT_EQ(r.n, 0u);

    // No argument list: only a format that takes none.
    wchar_t buf[16];
    EXPECT_EQ(FormatMessageW(0x400, L"100%%", 0, 0, buf, 16, nullptr), 4u);
    EXPECT_STREQ(buf, L"100%");
    EXPECT_EQ(FormatMessageW(0x400, L"%d", 0, 0, buf, 16, nullptr), 0u);

    char a[16];
    va_list* pNul = nullptr;
    EXPECT_EQ(FormatMessageA(0x400, "50%% off", 0, 0, a, 16, pNul), 7u);
    EXPECT_STREQ(a, "50% off");
    // Seventeen letters against sixteen places: refused as a whole, like the wide form.
    EXPECT_EQ(FormatMessageA(0x400, "abcdefghijklmnopq", 0, 0, a, 16, pNul), 0u);
}

namespace {
// Calls FormatMessageW twice on the same list: the call must not consume it.
std::wstring Deux(const wchar_t* f, ...) {
    va_list args;
    va_start(args, f);
    wchar_t b1[32], b2[32];
    FormatMessageW(0x400, f, 0, 0, b1, 32, &args);
    FormatMessageW(0x400, f, 0, 0, b2, 32, &args);
    va_end(args);
    return std::wstring(b1) + L"|" + b2;
}

// flags must include the allocate bit (0x100), because the address of p is passed as the buffer. A
// refusal leaves p null and n 0, which still agrees with the empty text returned.
std::string A(unsigned flags, const char* f, ...) {
    va_list args;
    va_start(args, f);
    char* p = nullptr;
    unsigned n = FormatMessageA(flags, f, 0, 0, reinterpret_cast<char*>(&p), 0, &args);
    va_end(args);
    std::string s = p ? p : "";
    EXPECT_EQ(n, s.size());
    std::free(p);
    return s;
}
}  // namespace

TEST_F(FormatMessage, PrintfStyleRefusesWritingThroughAnArgument) {
    // A value that no count of written characters could produce, so any write through the pointer
    // shows in the last check.
    int n = -7;
    EXPECT_EQ(W(0x400, L"ab%n", 16, &n).n, 0u);
    EXPECT_EQ(W(0x500, L"ab%n", 16, &n).n, 0u);
    EXPECT_EQ(A(0x500, "ab%n", &n), "");
    // The refusal must also find the conversion behind a valid one and with a size prefix.
    EXPECT_EQ(A(0x500, "%d%hhn", 1, &n), "");
    EXPECT_EQ(n, -7);
}

TEST_F(FormatMessage, ArgumentListLeftAsItWas) {
    EXPECT_EQ(Deux(L"%d %s", 3, L"x"), L"3 x|3 x");
    EXPECT_EQ(A(0x500, "%s=%d", "n", 12), "n=12");
}

TEST_F(FormatMessage, SystemMessages) {
    // Copied at once, since a later strerror call may reuse its storage.
    std::wstring attendu = Large(std::strerror(ENOENT));  // ASCII under "C"
    wchar_t* p = nullptr;
    unsigned n = FormatMessageW(0x1100, nullptr, ENOENT, 0, reinterpret_cast<wchar_t*>(&p), 0, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p), attendu);
    EXPECT_EQ(n, attendu.size());
    std::free(p);
    // Code 0: the current errno.
    wchar_t buf[128];
    errno = ENOENT;
    EXPECT_EQ(FormatMessageW(0x1000, nullptr, 0, 0, buf, 128, nullptr), attendu.size());
    EXPECT_EQ(std::wstring(buf), attendu);
    // Set again because the preceding call may have changed errno, which is the input here.
    errno = ENOENT;
    EXPECT_EQ(FormatMessageWin(0x1000, nullptr, 0, 0, buf, 128, nullptr), attendu.size());
    EXPECT_EQ(std::wstring(buf), attendu);
    // FormatMessageWin cuts to the buffer and says so.
    EXPECT_EQ(FormatMessageWin(0x1000, nullptr, ENOENT, 0, buf, 5, nullptr), 4u);
    EXPECT_EQ(std::wstring(buf), attendu.substr(0, 4));
    EXPECT_EQ(errno, EOVERFLOW);
    p = nullptr;
    EXPECT_EQ(FormatMessageWin(0x1100, nullptr, ENOENT, 0, reinterpret_cast<wchar_t*>(&p), 0, nullptr),
              attendu.size());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::wstring(p), attendu);
    std::free(p);
    char a[128];
    EXPECT_EQ(FormatMessageA(0x1000, nullptr, ENOENT, 0, a, 128, nullptr), attendu.size());
    EXPECT_STREQ(a, std::strerror(ENOENT));
}

TEST_F(FormatMessage, NumberedInsertsAndEscapes) {
    // Each row calls Win while the array is being built. In the star row, %1 takes width 4,
    // precision 2 and "Bill" from arguments 1 to 3, giving "  Bi"; %4 is "Bob"; %5 takes width 6
    // from argument 5 and pads argument 6 to "  Bill". Flag value 0x4FF turns line ends of the
    // source into spaces and keeps only those from %n. With 0x600 inserts and "%%" stay as
    // written, yet %n still breaks the line.
    struct {
        SRes r;
        const wchar_t* attendu;
    } cas[] = {
        {Win(0x400, L"Mot %1!d!%nAutre %2", 7, L"texte"), L"Mot 7\r\nAutre texte"},
        {Win(0x400, L"%2 %1 %2", L"a", L"b"), L"b a b"},
        {Win(0x400, L"%1!S!/%2!c!/%3!C!", "caf\xE9", L'\u0153', '\x80'), L"caf\u00E9/\u0153/\u20AC"},
        // Width and precision from the following arguments, in the Win32 way.
        {Win(0x400, L"%1!*.*s! %4 %5!*s!", 4, 2, L"Bill", L"Bob", 6, L"Bill"), L"  Bi Bob   Bill"},
        {Win(0x400, L"[%1!*d!]", -4, 7), L"[7   ]"},
        {Win(0x400, L"%1!05d!|%2!-4x!|%3!#o!|%4!+d!", 42, 255, 8, 3), L"00042|ff  |010|+3"},
        {Win(0x400, L"%1!lld! %2!I64u! %3!lu!", -5LL, 18446744073709551615ULL, 7UL), L"-5 18446744073709551615 7"},
        {Win(0x400, L"a%tb%bc%%d%!e%.f%,"), L"a\tb c%d!e.f,"},
        {Win(0x400, L"a%rb"), L"a\rb"},
        {Win(0x400, L"abc%0def %1"), L"abc"},
        {Win(0x400, L"a\nb\r\nc\n\rd\re"), L"a\r\nb\r\nc\r\nd\r\ne"},
        {Win(0x4FF, L"a\nb\r\nc%nd"), L"a b c\r\nd"},
        {Win(0x600, L"%1 %2!d! %% %n%3"), L"%1 %2!d! %% \r\n%3"},
        {Win(0x400, L"%10|%1", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"dix"), L"dix|1"},
        {Win(0x400, L"%1", static_cast<const wchar_t*>(nullptr)), L"(null)"},
    };
    for (auto& c : cas) {
        EXPECT_EQ(c.r.s, c.attendu);
        EXPECT_EQ(c.r.n, wcslen(c.attendu)) << c.attendu;
    }
}

TEST_F(FormatMessage, FloatingInsertsReadByTheirType) {
    // Doubles passed through "..." do not travel with the integers: each
    // argument must be read by the type its insert gives it.
    EXPECT_EQ(Win(0x400, L"%1!f!", 3.25).s, L"3.250000");
    EXPECT_EQ(Win(0x400, L"%1!d! %2!.1f! %3!d! %4!s! %5!g!", 1, 2.5, 3, L"z", 1e-7).s, L"1 2.5 3 z 1e-07");
    // The double comes first in the list but is printed last, so types must be known for all
    // arguments before any is read. 1234.5 is held exactly, making 1.2345 a tie that rounds to the
    // even digit: 1.234.
    EXPECT_EQ(Win(0x400, L"%2!s! %1!.3e!", 1234.5, L"txt").s, L"txt 1.234e+03");
    EXPECT_EQ(Win(0x400, L"%1!Lf!", 0.5L).s, L"0.500000");
    EXPECT_EQ(Win(0x400, L"%1!*.*f!", 8, 2, 3.14159).s, L"    3.14");

    // Numeric conversions print what the platform's own printf prints.
    struct {
        const wchar_t* f;
        double v;
    } reels[] = {{L"%.3f", -0.0005}, {L"%e", 6.02214076e23}, {L"%G", 1e-10}, {L"%10.4g", 3.14159265},
                 {L"%a", 0.1}, {L"%+.0f", 2.5}, {L"%f", 1e300}};
    for (auto& c : reels) {
        // Large enough for 1e300 under "%f": 301 digits, the point and 6 decimals make 308
        // characters.
        wchar_t attendu[512];
        std::swprintf(attendu, 512, c.f, c.v);
        // Skipping the '%' turns "%.3f" into the insert "%1!.3f!".
        std::wstring texte = std::wstring(L"%1!") + (c.f + 1) + L"!";
        EXPECT_EQ(Win(0x400, texte.c_str(), c.v).s, attendu) << c.f;
    }
    struct {
        const wchar_t* f;
        long long v;
    } entiers[] = {{L"%lld", -9223372036854775807LL - 1}, {L"%llx", 0x123456789abLL}, {L"%lli", 77}};
    for (auto& c : entiers) {
        wchar_t attendu[64];
        std::swprintf(attendu, 64, c.f, c.v);
        std::wstring texte = std::wstring(L"%1!") + (c.f + 1) + L"!";
        EXPECT_EQ(Win(0x400, texte.c_str(), c.v).s, attendu) << c.f;
    }
}

TEST_F(FormatMessage, ArrayOfSixtyFourBitArguments) {
    const wchar_t* texte = L"txt";
    // Each argument fills one 64-bit slot whatever its type: the pointer as an integer, the double
    // as its bit pattern, -3 in two's complement.
    unsigned long long tableau[] = {42, reinterpret_cast<uintptr_t>(texte), std::bit_cast<unsigned long long>(2.5),
                                    static_cast<unsigned long long>(-3LL)};
    wchar_t* p = nullptr;
    unsigned n = FormatMessageWin(0x2500, L"%1!d! %2 %3!.1f! %4!lld!", 0, 0, reinterpret_cast<wchar_t*>(&p), 0,
                                  reinterpret_cast<va_list*>(tableau));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, L"42 txt 2.5 -3");
    EXPECT_EQ(n, 13u);
    std::free(p);
}

TEST_F(FormatMessage, LineWidth) {
    struct {
        unsigned nLargeur;
        const wchar_t* texte;
        const wchar_t* attendu;
    } cas[] = {
        {10, L"abcd efgh ijkl", L"abcd efgh\r\nijkl"},
        {10, L"abcdefghijklm", L"abcdefghij\r\nklm"},        // no break place: cut where it stands
        {10, L"ab   cdefghijk", L"ab\r\ncdefghijk"},         // the run of spaces goes
        {10, L"abc\tdefghijkl", L"abc\r\ndefghijkl"},        // a tab is a break place
        {10, L"abcd\nefgh ij", L"abcd efgh\r\nij"},          // line ends become spaces
        {10, L"abc%ndefg hijk lm", L"abc\r\ndefg hijk\r\nlm"}, // %n restarts the column
        {6, L"a %1 b", L"a\r\nlongue\r\n b"},                 // inserts wrap too
        {0, L"abcd efgh ijkl", L"abcd efgh ijkl"},
    };
    for (auto& c : cas) {
        // The low byte of the flags carries the line width. "longue" is passed to every row, and
        // rows without an insert leave it unread.
        SRes r = Win(0x400 | c.nLargeur, c.texte, L"longue");
        EXPECT_EQ(r.s, c.attendu) << c.texte;
        EXPECT_EQ(r.n, wcslen(c.attendu)) << c.texte;
    }
}

TEST_F(FormatMessage, Refusals) {
    struct {
        SRes r;
        const char* pourquoi;
    } cas[] = {
        {Win(0x400, L"%123", 1), "three digits"},
        {Win(0x400, L"abc%"), "a '%' at the end"},
        {Win(0x400, L"%1!d", 1), "unterminated format"},
        {Win(0x400, L"%1!!", 1), "empty format"},
        {Win(0x400, L"%1!q!", 1), "unknown conversion"},
        {Win(0x400, L"%1!n!", nullptr), "%n writes through a pointer"},
        {Win(0x400, L"%1!d %d!", 1, 2), "two conversions"},
        {Win(0x400, L"%1!*.*.*d!", 1, 2, 3, 4), "more than two stars"},
        {Win(0x400, (L"%1!" + std::wstring(30, L'0') + L"d!").c_str(), 1), "format of more than 30 characters"},
        {Win(0x400, L"%1!d! %1!f!", 1), "one argument read as an integer and a double"},
        {Win(0x800, L"abc"), "from a module"},
        {Win(0x100, L"abc"), "neither a text nor the system"},
    };
    for (auto& c : cas) {
        EXPECT_EQ(c.r.n, 0u) << c.pourquoi;
        EXPECT_EQ(c.r.nErrno, EINVAL) << c.pourquoi;
    }
    // Twenty-eight zeros, '5' and 'd' make exactly 30 characters. The zeros act as the padding
    // flag and 5 as the width, so 42 prints as 00042.
    EXPECT_EQ(Win(0x400, (L"%1!" + std::wstring(28, L'0') + L"5d!").c_str(), 42).s, L"00042");  // 30: accepted
    // Stars that take the argument slots past 200.
    std::wstring beaucoup;
    for (int i = 0; i < 102; ++i) beaucoup += L"%99!*d!";
    // Only one argument is passed, so the refusal has to come before the list is read.
    EXPECT_EQ(Win(0x400, beaucoup.c_str(), 1).nErrno, EINVAL);
    // An insert needs an argument list.
    wchar_t buf[16];
    errno = 0;
    EXPECT_EQ(FormatMessageWin(0x400, L"a%1", 0, 0, buf, 16, nullptr), 0u);
    EXPECT_EQ(errno, EINVAL);
    // A null list is accepted when no insert needs it; %n counts as two characters, 5 + 2 = 7.
    EXPECT_EQ(FormatMessageWin(0x400, L"plain%n", 0, 0, buf, 16, nullptr), 7u);
    EXPECT_STREQ(buf, L"plain\r\n");
    errno = 0;
    EXPECT_EQ(FormatMessageWin(0x400, L"a", 0, 0, buf, 0, nullptr), 0u);
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(FormatMessage, OutputThatDoesNotFit) {
    SRes r = WinDans(5, 0x400, L"abcdefgh");
    EXPECT_EQ(r.n, 4u);
    EXPECT_EQ(r.s, L"abcd");
    EXPECT_EQ(r.nErrno, EOVERFLOW);
    // The cut can fall inside an insert: "ab" and the first two letters of its text fill the four
    // places.
    r = WinDans(5, 0x400, L"ab%1", L"cdefgh");
    EXPECT_EQ(r.n, 4u);
    EXPECT_EQ(r.s, L"abcd");
    r = WinDans(5, 0x400, L"abcd");  // exactly fits
    EXPECT_EQ(r.n, 4u);
    EXPECT_EQ(r.s, L"abcd");
    EXPECT_EQ(r.nErrno, 0);
    // Size 8 leaves 7 characters, which ends the text between the '\r' and '\n' of a line end: the
    // cut does not keep the pair together.
    r = WinDans(8, 0x405, L"ab cd ef gh ij kl mn");  // wrapped, then cut
    EXPECT_EQ(r.n, 7u);
    EXPECT_EQ(r.s, L"ab\r\ncd\r");
    // An allocated output holds the whole text, however long.
    std::wstring longue(100000, L'x');
    r = Win(0x400, L"<%1>", longue.c_str());
    EXPECT_EQ(r.n, 100002u);
    EXPECT_EQ(r.s, L"<" + longue + L">");
}
