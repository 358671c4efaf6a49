// Limits of the engine: pathological patterns answer or give up (-2) within
// the step budget of one call, large programs compile without wrapping,
// deep nesting and many groups cost heap only.
#include <chrono>
#include <cstring>
#include <regex.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/regex/RegExp.h"
#include "base/regex/ReEngine.h"

namespace {

double s_dSecondes(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Search over the whole text with the objects' syntax.
int s_nCherche(const std::string& sPattern, const std::string& sTexte, int* pnErreur = nullptr) {
    kvregex::re_pattern_buffer b;
    const int nErr = kvregex::re_nCompile(sPattern.data(), sPattern.size(), kvregex::dwRE_SYNTAX_OBJET, nullptr, &b);
    if (pnErreur) *pnErreur = nErr;
    int n = -3;
    if (nErr == 0) {
        b.newline_anchor = 1;
        const int nLongueur = static_cast<int>(sTexte.size());
        n = kvregex::re_search(&b, sTexte.data(), nLongueur, 0, nLongueur, nullptr);
    }
    kvregex::re_free_pattern(&b);
    return n;
}

}  // namespace

TEST(ReLimites, PathologiquesDansLeBudget) {
    const std::string a30(30, 'a'), a40(40, 'a');
    std::string ab;
    for (int i = 0; i < 40; ++i) ab += "ab";
    struct {
        const char* pszPattern;
        std::string sTexte;
    } const aCas[] = {
        {"(a+)+b", a30},           {"(a*)*b", a30},       {"(a|a)+b", a30},
        {"(a|aa)*c", a40},         {"(.*)*x", a30},       {"([a-z]+)*[0-9]", a30},
        {"(a|ab|b)*c?", ab + "!"}, {"(a*)*\\1", a30 + "b"}, {"(.*)(.*)\\2\\1", std::string(300, 'x') + "y"},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.pszPattern);
        const auto t0 = std::chrono::steady_clock::now();
        CRegExp r;
        ASSERT_EQ(r.nCompile(c.pszPattern), 0);
        const int n = r.nMatch(c.sTexte.c_str(), 0, 0);
        EXPECT_TRUE(n == -2 || (n >= -1 && n <= static_cast<int>(c.sTexte.size())));
        EXPECT_LT(s_dSecondes(t0), 20.0);
    }
    // Without back references the states already explored are cut: the
    // nested repetitions answer, and with the longest match.
    CRegExp r;
    ASSERT_EQ(r.nCompile("(a+)+b"), 0);
    EXPECT_EQ(r.nMatch(a30.c_str(), 0, 0), -1);
    EXPECT_EQ(s_nCherche("(a+)+b", a30), -1);
    EXPECT_EQ(s_nCherche("(a+)+b", a30 + "b"), 0);
    ASSERT_EQ(r.nCompile("(a|ab|b)*c?"), 0);
    EXPECT_EQ(r.nMatch((ab + "!").c_str(), 0, 0), static_cast<int>(ab.size()));
    ASSERT_EQ(r.nCompile("(x+x+)+y"), 0);
    EXPECT_EQ(r.nMatch(std::string(1000, 'x').c_str(), 0, 0), -1);
    // With a back reference they run to the budget and give up; so does the
    // search, on one budget for all its start positions.
    ASSERT_EQ(r.nCompile("(a+)+b\\1"), 0);
    EXPECT_EQ(r.nMatch(a30.c_str(), 0, 0), -2);
    EXPECT_EQ(s_nCherche("(a+)+b\\1", a30), -2);
}

// Searches of ordinary patterns over long texts stay near-linear: the
// states explored from a start position that failed are not explored again
// from the next one, and a repetition of one byte test does not read its
// run again. Each case runs on 100,000 characters against the expected
// answer, and on 3,000 against the C library's engine (which takes seconds
// on some of them at full length).
TEST(ReLimites, RecherchesSurTextesLongs) {
    enum EAttendu { AUCUN, DEBUT, QUEUE };  // no match, at 0, where the tail starts
    struct {
        const char* pszPattern;
        const char* pszMotif;  // repeated
        const char* pszQueue;  // appended once
        EAttendu eAttendu;
    } const aCas[] = {
        {".*x", "a", "", AUCUN},
        {".*x", "a", "x", DEBUT},
        {"a*x", "a", "", AUCUN},
        {"a*x", "ab", "ax", QUEUE},
        {"a+x", "ab", "", AUCUN},
        {"(a*)*b", "a", "", AUCUN},
        {"(a*)*b", "a", "b", DEBUT},
        {"(a+)+b", "a", "", AUCUN},
        {"(a|aa)*c", "a", "", AUCUN},
        {"(a|aa)*c", "a", "c", DEBUT},
        {"(a|aa)+c", "a", "", AUCUN},
        {"[a-z]+@[a-z]+", "abcdefghi ", "", AUCUN},
        {"[a-z]+@[a-z]+", "abcdefghi ", "jean@exemple", QUEUE},
        {"([a-z]+ )*[0-9]", "abcdefghi ", "", AUCUN},
        {"(ab|cd)+e", "abcd", "", AUCUN},
        {"(.*)*x", "ab", "", AUCUN},
        {"^b.*c$", "ab\n", "", AUCUN},
        {"^b.*c$", "ab\n", "bc", QUEUE},
        {"x.*y.*z", "xy", "", AUCUN},
    };
    auto Texte = [](const char* pszMotif, const char* pszQueue, size_t nTaille) {
        const std::string sMotif = pszMotif;
        std::string s;
        while (s.size() < nTaille) s += sMotif;
        return std::pair<std::string, int>(s + pszQueue, static_cast<int>(s.size()));
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.pszPattern + std::string(" / ") + c.pszMotif + c.pszQueue);
        {
            const auto [sTexte, nQueue] = Texte(c.pszMotif, c.pszQueue, 100000);
            const int nAttendu = c.eAttendu == AUCUN ? -1 : c.eAttendu == DEBUT ? 0 : nQueue;
            const auto t0 = std::chrono::steady_clock::now();
            EXPECT_EQ(s_nCherche(c.pszPattern, sTexte), nAttendu);
            EXPECT_LT(s_dSecondes(t0), 5.0);
        }
        const auto [sTexte, nQueue] = Texte(c.pszMotif, c.pszQueue, 3000);
        const int nAttendu = c.eAttendu == AUCUN ? -1 : c.eAttendu == DEBUT ? 0 : nQueue;
        ::re_set_syntax(kvregex::dwRE_SYNTAX_OBJET);
        ::re_pattern_buffer b;
        std::memset(&b, 0, sizeof b);
        ASSERT_EQ(::re_compile_pattern(c.pszPattern, std::strlen(c.pszPattern), &b), nullptr);
        const int n = static_cast<int>(sTexte.size());
        EXPECT_EQ(::re_search(&b, sTexte.data(), n, 0, n, nullptr), nAttendu);
        ::regfree(&b);
        EXPECT_EQ(s_nCherche(c.pszPattern, sTexte), nAttendu);
    }
    // A back reference still defeats the pruning: the search gives up.
    EXPECT_EQ(s_nCherche("(a*)*\\1b", std::string(3000, 'a')), -2);
}

// Each start position alone stays within the budget, all of them together
// do not: the search gives up instead of taking n times the budget.
TEST(ReLimites, BudgetParAppel) {
    CRegExp r;
    // (The back reference keeps the matcher from cutting explored states.)
    ASSERT_EQ(r.nCompile("(a|aa)*c\\1"), 0);
    const std::string s(28, 'a');
    EXPECT_EQ(r.nMatch(s.c_str(), 0, 0), -1);
    EXPECT_EQ(s_nCherche("(a|aa)*c\\1", s), -2);
    // pszRemplace has one budget for its whole walk too.
    const std::wstring w(28, L'a');
    ASSERT_EQ(r.nCompile(L"(a|aa)*c\\1"), 0);
    const auto t0 = std::chrono::steady_clock::now();
    wchar_t* psz = r.pszRemplace(w.c_str(), L"x");
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::wstring(psz), w);  // the rest is copied when the matcher gives up
    std::free(psz);
    EXPECT_LT(s_dSecondes(t0), 20.0);
}

TEST(ReLimites, IntervallesEtTaille) {
    int nErr;
    EXPECT_EQ(s_nCherche("a{32767}", std::string(32767, 'a'), &nErr), 0);
    EXPECT_EQ(s_nCherche("a{32768}", "a", &nErr), -3);
    EXPECT_EQ(nErr, kvregex::REERR_ESIZE);
    CRegExp r;
    ASSERT_EQ(r.nCompile("a{32767}"), 0);
    EXPECT_EQ(r.nMatch(std::string(32766, 'a').c_str(), 0, 0), -1);
    EXPECT_EQ(r.nMatch(std::string(40000, 'a').c_str(), 0, 0), 32767);
    ASSERT_EQ(r.nCompile("(a{1000}){1000}"), 0);
    EXPECT_TRUE(r.bMatch(std::string(1000000, 'a').c_str()));
    EXPECT_FALSE(r.bMatch(std::string(999999, 'a').c_str()));
    ASSERT_EQ(r.nCompile("(x{0,1000}){0,1000}"), 0);
    EXPECT_TRUE(r.bMatch(std::string(5000, 'x').c_str()));
    EXPECT_EQ(r.nMatch((std::string(50, 'x') + "y").c_str(), 0, 0), 50);
    // Copies beyond the largest program: error 15, nothing wraps.
    EXPECT_EQ(s_nCherche("((ab){1000}){1000}", "ab", &nErr), -3);
    EXPECT_EQ(nErr, kvregex::REERR_ESIZE);
    EXPECT_EQ(s_nCherche("(((ab){100}){100}){100}", "ab", &nErr), -3);
    EXPECT_EQ(nErr, kvregex::REERR_ESIZE);
    // A body of more than 64 KB repeated: the jump back spans it.
    std::string sLong = "(";
    for (int i = 0; i < 3000; ++i) sLong += "[a-z]b|";
    sLong += "zz)+";
    ASSERT_EQ(r.nCompile(sLong.c_str()), 0);
    EXPECT_GT(r.rGetBuffer().used, 65536u);
    EXPECT_TRUE(r.bMatch("zzqbzzab"));
}

TEST(ReLimites, AlternationDe1531Branches) {
    // Names of 20 letters so that the program passes 64 KB.
    std::vector<std::string> avNoms;
    for (int i = 0; i < 1531; ++i) {
        std::string s;
        for (unsigned k = 0, v = unsigned(i); k < 20; ++k, v = v * 7 + 3) s += static_cast<char>('a' + v % 26);
        avNoms.push_back(s);
    }
    std::string sPattern = "^[a-z0-9._-]+@[a-z0-9-]+\\.(";
    for (size_t i = 0; i < avNoms.size(); ++i) sPattern += (i ? "|" : "") + avNoms[i];
    sPattern += ")$";
    CRegExp r;
    ASSERT_EQ(r.nCompile(sPattern.c_str()), 0);
    EXPECT_GT(r.rGetBuffer().used, 65536u);
    EXPECT_TRUE(r.bMatch(("jean.dupont@exemple." + avNoms.back()).c_str()));
    EXPECT_TRUE(r.bMatch(("a@b." + avNoms[0]).c_str()));
    EXPECT_TRUE(r.bMatch(("a@b." + avNoms[765]).c_str()));
    EXPECT_FALSE(r.bMatch(("a@b." + avNoms[765] + "x").c_str()));
    EXPECT_FALSE(r.bMatch("a@b.zzzzzzzzzzzzzzzzzzzz"));
}

TEST(ReLimites, GroupesNombreuxEtImbriques) {
    // 10,000 empty groups.
    std::string s;
    for (int i = 0; i < 10000; ++i) s += "()";
    CRegExp r;
    ASSERT_EQ(r.nCompile((s + "a").c_str()), 0);
    EXPECT_EQ(r.rGetBuffer().re_nsub, 10000u);
    EXPECT_TRUE(r.bMatch("a"));
    EXPECT_EQ(r.rGetRegistres().start[10000], 0);
    // 5,000 nested groups, repeated.
    const std::string sImbrique = std::string(5000, '(') + "a" + std::string(5000, ')') + "*";
    ASSERT_EQ(r.nCompile(sImbrique.c_str()), 0);
    EXPECT_TRUE(r.bMatch(std::string(200, 'a').c_str()));
    EXPECT_EQ(r.rGetRegistres().start[5000], 199);
    EXPECT_EQ(r.nCompile((std::string(5000, '(') + "a").c_str()), -1);
    // Many groups in a loop: the failure stack grows on the heap, and is
    // capped (64 MB, 4M entries): past it the match gives up.
    ASSERT_EQ(r.nCompile("((((a)))|b)*"), 0);
    EXPECT_TRUE(r.bMatch(std::string(100000, 'a').c_str()));
    ASSERT_EQ(r.nCompile("((((((((a))))))))*"), 0);
    EXPECT_EQ(r.nMatch(std::string(1000000, 'a').c_str(), 0, 0), -2);
    EXPECT_EQ(r.nMatch(std::string(100000, 'a').c_str(), 0, 0), 100000);
}

