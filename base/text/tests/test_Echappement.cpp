// Quote and escape helpers of string literals and LIKE patterns, in both
// widths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/text/Echappement.h"

namespace {

// The helpers shorten the text in place and end it with a new zero, but s keeps its old size.
// Returning c_str() rebuilds the string up to that zero, so "it''s" is compared as four characters
// without the stale tail.
std::string sPurge(void (*pfn)(char*), const char* psz) {
    std::string s(psz);
    pfn(s.data());
    return s.c_str();
}
std::wstring sPurgeW(void (*pfn)(wchar_t*), const wchar_t* psz) {
    std::wstring s(psz);
    pfn(s.data());
    return s.c_str();
}

TEST(EchappementSQL, PurgeHelpers) {
    // Each row runs one helper in both widths. A bare name such as PurgeDoubleQuote picks its
    // overload from the pointer type, and a helper with a second argument is wrapped in a lambda
    // without captures, which converts to the same pointer type.
    struct Cas {
        const char* pszNom;
        void (*pfn)(char*);
        void (*pfnW)(wchar_t*);
        const char* pszEntree;
        const char* pszSortie;
    } aCas[] = {
        {"literal", PurgeEscapeBackSlash, PurgeEscapeBackSlash, "a\\\\b", "a\\b"},
        {"literal", PurgeEscapeBackSlash, PurgeEscapeBackSlash, "it''s", "it's"},
        {"literal", PurgeEscapeBackSlash, PurgeEscapeBackSlash, "it\\'s", "it's"},
        {"literal", PurgeEscapeBackSlash, PurgeEscapeBackSlash, "''''", "''"},
        {"literal", PurgeEscapeBackSlash, PurgeEscapeBackSlash, "\\\\'", "'"},
        {"quote", [](char* p) { PurgeQuote(p, 0); }, [](wchar_t* p) { PurgeQuote(p, 0); }, "a\\'b''c", "a\\'b'c"},
        // From the end: of three quotes the last two make one.
        {"quote", [](char* p) { PurgeQuote(p, 0); }, [](wchar_t* p) { PurgeQuote(p, 0); }, "'''", "''"},
        {"quote", [](char* p) { PurgeQuote(p, 1); }, [](wchar_t* p) { PurgeQuote(p, 1); }, "a\\'b", "a'b"},
        {"quote", [](char* p) { PurgeQuote(p, 1); }, [](wchar_t* p) { PurgeQuote(p, 1); }, "", ""},
        {"double", PurgeDoubleQuote, PurgeDoubleQuote, "a\"\"b\"\"", "a\"b\""},
        {"escape", [](char* p) { PurgeEscape(p, '\\'); }, [](wchar_t* p) { PurgeEscape(p, L'\\'); }, "a\\%b", "a%b"},
        {"escape", [](char* p) { PurgeEscape(p, '\\'); }, [](wchar_t* p) { PurgeEscape(p, L'\\'); }, "a\\b", "a\\b"},
        {"escape", [](char* p) { PurgeEscape(p, '\\'); }, [](wchar_t* p) { PurgeEscape(p, L'\\'); }, "\\\\%\\_", "\\%_"},
        {"escape", [](char* p) { PurgeEscape(p, '!'); }, [](wchar_t* p) { PurgeEscape(p, L'!'); }, "a!", "a!"},
        {"escape2", [](char* p) { PurgeEscapeEscape(p, '!'); }, [](wchar_t* p) { PurgeEscapeEscape(p, L'!'); }, "!!!!!", "!!!"},
    };
    for (const Cas& c : aCas) {
        EXPECT_EQ(sPurge(c.pfn, c.pszEntree), c.pszSortie) << c.pszNom << " " << c.pszEntree;
        const std::string s(c.pszEntree), r(c.pszSortie);
        EXPECT_EQ(sPurgeW(c.pfnW, std::wstring(s.begin(), s.end()).c_str()), std::wstring(r.begin(), r.end()))
            << c.pszNom << " " << c.pszEntree;
    }
}

// The escaped underscores of a name with an explicit length: the length
// bounds the work (a terminator inside is a character, an escape at the
// last place stays), both widths.
TEST(EchappementSQL, PurgeEscapeUnderscoreWithinTheLength) {
    // n counts the units that may be read and can stop short of the text: "AB\_" with 3 ends on
    // the backslash, which stays. An escaped escape loses one unit as well, but a backslash before
    // % is kept.
    const struct {
        std::string sEntree;
        size_t n;
        std::string sSortie;
    } aCas[] = {
        {"LIGNE\\_COMMANDE\\%", 17, "LIGNE_COMMANDE\\%"},
        {"A\\_B\\", 5, "A_B\\"},
        {"\\\\_", 3, "\\_"},
        {"AB\\_", 3, "AB\\"},  // the underscore is past the length
        {std::string("A\0\\_B", 5), 5, std::string("A\0_B", 4)},
        {"", 0, ""},
    };
    for (const auto& c : aCas) {
        std::string s = c.sEntree;
        // The edit runs while the argument of substr is evaluated, so the copy is taken from the
        // text already changed. The returned length is the only end used, which lets the row with
        // a zero inside compare four characters after five.
        EXPECT_EQ(s.substr(0, nPurgeEscapeUnderscore(s.data(), c.n, '\\')), c.sSortie) << c.sEntree;
        std::wstring w(c.sEntree.begin(), c.sEntree.end());
        EXPECT_EQ(w.substr(0, nPurgeEscapeUnderscore(w.data(), c.n, L'\\')),
                  std::wstring(c.sSortie.begin(), c.sSortie.end()))
            << c.sEntree;
    }
    EXPECT_EQ(nPurgeEscapeUnderscore(static_cast<wchar_t*>(nullptr), 4, L'\\'), 0u);
}

TEST(EchappementSQL, EscapeByFlags) {
    struct Cas {
        const char* pszEntree;
        // With escapes set, an escape character in the text is doubled unless it already forms a
        // pair with what follows; the last three flags take that exception away for %, _ and the
        // escape itself. So "!%" stays as it is with esc % at 0 and gives "!!!%" with it at 1,
        // while "!a" gives "!!a" without any of them.
        int a[8];  // quotes, backslashes, escapes, percents, underscores, esc %, esc _, esc e
        char q, e;
        const char* pszSortie;
    } aCas[] = {
        // Literals written as SQL: quotes and backslashes doubled.
        {"it's", {1, 1, 0, 0, 0, 0, 0, 0}, '\'', '\'', "it''s"},
        {"a\\b", {1, 1, 0, 0, 0, 0, 0, 0}, '\'', '\'', "a\\\\b"},
        // Starts-with and contains: only quotes, as backslash-quote.
        {"it's a\\b", {1, 0, 0, 0, 0, 0, 0, 0}, '\\', '\\', "it\\'s a\\b"},
        // LIKE patterns with the escape character !.
        {"5%_x", {0, 0, 0, 1, 1, 0, 0, 0}, '\'', '!', "5!%!_x"},
        {"!%", {0, 0, 1, 1, 0, 1, 0, 0}, '\'', '!', "!!!%"},
        {"!%", {0, 0, 1, 1, 0, 0, 0, 0}, '\'', '!', "!%"},
        {"!_", {0, 0, 1, 0, 1, 0, 1, 0}, '\'', '!', "!!!_"},
        {"!!", {0, 0, 1, 0, 0, 0, 0, 1}, '\'', '!', "!!!!"},
        {"!!", {0, 0, 1, 0, 0, 0, 0, 0}, '\'', '!', "!!"},
        {"!a", {0, 0, 1, 0, 0, 0, 0, 0}, '\'', '!', "!!a"},
        {"a\\b", {0, 1, 0, 0, 0, 0, 0, 0}, '\'', '!', "a\\\\b"},
    };
    for (const Cas& c : aCas) {
        // Room for the worst case, each character preceded by one added character, and the zero:
        // "5%_x" gets 9 bytes and uses 7.
        std::string s(2 * std::strlen(c.pszEntree) + 1, '\0');
        Escape(c.pszEntree, s.data(), c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7], c.q, c.e);
        EXPECT_STREQ(s.c_str(), c.pszSortie) << c.pszEntree;
        // pszEscape returns an array that the caller owns; the array form of unique_ptr releases
        // it with delete[].
        std::unique_ptr<char[]> p(
            pszEscape(c.pszEntree, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7], c.q, c.e));
        EXPECT_STREQ(p.get(), c.pszSortie);
        const std::string e(c.pszEntree);
        std::unique_ptr<wchar_t[]> pw(pszEscape(std::wstring(e.begin(), e.end()).c_str(), c.a[0], c.a[1], c.a[2],
                                                c.a[3], c.a[4], c.a[5], c.a[6], c.a[7], wchar_t(c.q), wchar_t(c.e)));
        const std::string r(c.pszSortie);
        EXPECT_EQ(std::wstring(pw.get()), std::wstring(r.begin(), r.end()));
    }
}

TEST(EchappementSQL, ChangeEscapeRewritesForAnotherScheme) {
    // Each "!%" becomes prefix, percent text and suffix, here "[%]"; "!!" becomes a single "!",
    // and "!e", which escapes nothing, is copied unchanged.
    std::unique_ptr<char[]> p(pszChangeEscape("a!%b!_c!!d!e%", "%", "[", "]", "_", "[", "]", '!'));
    EXPECT_STREQ(p.get(), "a[%]b[_]c!d!e%");
    // With "%%" as the percent text and empty brackets, two escaped percents give four signs.
    std::unique_ptr<wchar_t[]> pw(pszChangeEscape(L"!%!%", L"%%", L"", L"", L"_", L"", L"", L'!'));
    EXPECT_STREQ(pw.get(), L"%%%%");
}

}  // namespace
