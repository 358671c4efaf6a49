// The POSIX layer against the C library's regcomp/regexec, whose syntax
// numbers are the same: compiled or not with the same code, match or not,
// and the whole match (both keep the leftmost longest one).
#include <cstring>
#include <regex.h>
#include <string>

#include <gtest/gtest.h>

#include "base/regex/ReEngine.h"
#include "base/testing/TestSupport.h"

namespace {

// Runs each pattern through the C library and through kvregex with the same flag numbers, then
// compares the results stage by stage: compile code, exec code, bounds of the whole match. The
// expected values therefore come from the platform's own regcomp and regexec, not from the table.
// The second test has no such reference and checks fixed error texts, returned sizes and group
// offsets.
class RePosix : public CFixtureLocaleC {};

}  // namespace

TEST_F(RePosix, CommeLaBibliothequeC) {
    struct {
        const char* pszPattern;
        // The values add up: 5 is extended plus newline, so "^b" finds the b of "a\nb" at 2,3,
        // whereas with 1 alone '^' holds only at the start of the text.
        int nFlags;  // 1 extended, 2 icase, 4 newline, 8 nosub
        const char* pszTexte;
        int nExec;   // 1 NOTBOL, 2 NOTEOL
    } const aCas[] = {
        {"a+", 1, "xaaay", 0},        {"a+", 0, "a+", 0},            {"a\\{2\\}", 0, "aaa", 0},
        {"\\(a\\)\\1", 0, "xaa", 0},  {"(a)\\1", 1, "xaa", 0},       {"*a", 0, "*a", 0},
        {"a|ab", 1, "xab", 0},        {"ABC", 3, "xabc", 0},         {"[A-C]+", 3, "abcd", 0},
        {"^b", 1, "a\nb", 0},         {"^b", 5, "a\nb", 0},          {"a$", 5, "a\nb", 0},
        {"a.b", 5, "a\nb", 0},        {"a.b", 1, "a\nb", 0},         {"[^x]b", 5, "\nb", 0},
        {"^a", 1, "a", 1},            {"a$", 1, "a", 2},             {"x*", 1, "abc", 0},
        {"(a", 1, "a", 0},            {"a)", 1, "a)", 0},            {"\\(a", 0, "a", 0},
        {"a\\)", 0, "a", 0},          {"[a", 1, "a", 0},             {"a{1", 1, "a", 0},
        {"a\\{1", 0, "a", 0},         {"[[:foo:]]", 1, "a", 0},      {"\\", 1, "a", 0},
        {"(a)(b)", 9, "ab", 0},       {"[b-a]", 1, "a", 0},          {"a**", 1, "aa", 0},
        {"(^a|b)c", 1, "xbc", 0},     {"\\<b", 1, "ab b", 0},        {"x{2,3}", 1, "xxxxx", 0},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(std::string(c.pszPattern) + " flags " + std::to_string(c.nFlags) + " on " + c.pszTexte);
        ::regex_t g;
        kvregex::regex_t m;
        const int nG = ::regcomp(&g, c.pszPattern, c.nFlags);
        const int nM = kvregex::regcomp(&m, c.pszPattern, c.nFlags);
        EXPECT_EQ(nM, nG);
        // A pattern refused by either side has nothing to execute; regexec needs a successfully
        // compiled object.
        if (nG != 0 || nM != 0) {
            if (nG == 0) ::regfree(&g);
            continue;
        }
        ::regmatch_t aG[3];
        kvregex::regmatch_t aM[3];
        const int eG = ::regexec(&g, c.pszTexte, 3, aG, c.nExec);
        const int eM = kvregex::regexec(&m, c.pszTexte, 3, aM, c.nExec);
        EXPECT_EQ(eM, eG);
        // With nosub (8) regexec reports only match or no match and the offsets mean nothing, so
        // they are left out.
        if (eG == 0 && eM == 0 && !(c.nFlags & 8)) {
            EXPECT_EQ(aM[0].rm_so, aG[0].rm_so);
            EXPECT_EQ(aM[0].rm_eo, aG[0].rm_eo);
        }
        ::regfree(&g);
        kvregex::regfree(&m);
    }
}

TEST_F(RePosix, Regerror) {
    char sz[64];
    // The result is the size the whole message needs, terminator included: 7 characters + 1.
    EXPECT_EQ(kvregex::regerror(0, nullptr, sz, sizeof sz), 8u);
    EXPECT_STREQ(sz, "Success");
    EXPECT_EQ(kvregex::regerror(8, nullptr, sz, sizeof sz), std::strlen("Unmatched ( or \\(") + 1);
    EXPECT_STREQ(sz, "Unmatched ( or \\(");
    // A short buffer truncates the text but not the result: 5 bytes hold "Regu" and its
    // terminator, while 27 is returned.
    EXPECT_EQ(kvregex::regerror(15, nullptr, sz, 5), std::strlen("Regular expression too big") + 1);
    EXPECT_STREQ(sz, "Regu");
    // A null buffer of size 0 just asks for the size.
    EXPECT_EQ(kvregex::regerror(1, nullptr, nullptr, 0), 9u);
    // Code 17 has an empty message, so only the terminator counts.
    EXPECT_EQ(kvregex::regerror(17, nullptr, sz, sizeof sz), 1u);
    EXPECT_STREQ(sz, "");
    // A ')' without '(' in basic syntax is error 16, reported as 8.
    kvregex::regex_t m;
    EXPECT_EQ(kvregex::regcomp(&m, "a\\)", 0), 8);
    // Groups of regexec: unused entries at -1.
    ASSERT_EQ(kvregex::regcomp(&m, "(a)|(b)", 1), 0);
    kvregex::regmatch_t a[4];
    ASSERT_EQ(kvregex::regexec(&m, "xb", 4, a, 0), 0);
    // Start and end pairs for entries 0 to 3: the whole match, (a) which took no part, (b), then
    // an entry beyond the pattern's two groups.
    const int anAttendu[] = {1, 2, -1, -1, 1, 2, -1, -1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i].rm_so, anAttendu[2 * i]) << i;
        EXPECT_EQ(a[i].rm_eo, anAttendu[2 * i + 1]) << i;
    }
    kvregex::regfree(&m);
}
