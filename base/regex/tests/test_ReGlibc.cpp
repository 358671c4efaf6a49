// The engine against the C library's (GNU) engine on a data file of
// patterns and texts: whether the pattern compiles (same message), the
// longest anchored match at every start position, and the first position a
// search finds. The C library follows POSIX rules for groups, so groups are
// checked elsewhere, against this engine's own rules.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex.h>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/regex/ReEngine.h"
#include "base/testing/DonneesTest.h"
#include "base/testing/TestSupport.h"

namespace {

// Decodes %HH and %% of the data file.
std::string s_sDecodeGlibc(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') {
            r += '%', ++i;
        } else if (s[i] == '%' && i + 2 < s.size()) {
            r += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16)), i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

struct STCasGlibc {
    int nLigne;
    std::string sPattern, sTexte, sFlags;
};

std::vector<STCasGlibc> s_LitCasGlibc() {
    std::vector<STCasGlibc> v;
    for (auto& l : vLitDonnees(KV_SOURCE_DIR "/base/regex/tests/data/cas_glibc.txt")) {
        auto& c = l.asChamp;
        while (c.size() < 3) c.push_back("");
        v.push_back({l.nLigne, s_sDecodeGlibc(c[0]), s_sDecodeGlibc(c[1]), c[2]});
    }
    return v;
}

struct STReponse {
    std::string sErreur;  // empty when compiled
    std::vector<int> anLongueurs;
    int nSearch = -3;
};

unsigned char* s_pbyTableMinuscule() {
    auto* p = static_cast<unsigned char*>(std::malloc(256));
    for (int i = 0; i < 256; ++i) p[i] = kvregex::re_byMinuscule(static_cast<unsigned char>(i));
    return p;
}

STReponse s_ReponseGlibc(const STCasGlibc& c) {
    STReponse r;
    ::re_set_syntax(0x2B244 | (c.sFlags.find('m') != std::string::npos ? 1 : 0));
    ::re_pattern_buffer b;
    std::memset(&b, 0, sizeof b);
    if (c.sFlags.find('i') != std::string::npos) b.translate = s_pbyTableMinuscule();
    const char* pszErr = ::re_compile_pattern(c.sPattern.data(), c.sPattern.size(), &b);
    if (pszErr != nullptr) {
        r.sErreur = pszErr;
    } else {
        const int n = static_cast<int>(c.sTexte.size());
        for (int s = 0; s <= n; ++s) r.anLongueurs.push_back(::re_match(&b, c.sTexte.data(), n, s, nullptr));
        r.nSearch = ::re_search(&b, c.sTexte.data(), n, 0, n, nullptr);
    }
    ::regfree(&b);
    return r;
}

STReponse s_ReponseMoteur(const STCasGlibc& c) {
    STReponse r;
    kvregex::re_set_syntax(0x2B244 | (c.sFlags.find('m') != std::string::npos ? 1 : 0));
    kvregex::re_pattern_buffer b;
    if (c.sFlags.find('i') != std::string::npos) b.translate = s_pbyTableMinuscule();
    b.fastmap = static_cast<char*>(std::malloc(256));
    const char* pszErr = kvregex::re_compile_pattern(c.sPattern.data(), c.sPattern.size(), &b);
    if (pszErr != nullptr) {
        r.sErreur = pszErr;
    } else {
        const int n = static_cast<int>(c.sTexte.size());
        for (int s = 0; s <= n; ++s) r.anLongueurs.push_back(kvregex::re_match(&b, c.sTexte.data(), n, s, nullptr));
        r.nSearch = kvregex::re_search(&b, c.sTexte.data(), n, 0, n, nullptr);
    }
    kvregex::re_free_pattern(&b);
    return r;
}

}  // namespace

class ReGlibc : public CFixtureLocaleC {};

TEST_F(ReGlibc, FichierDeCas) {
    const auto v = s_LitCasGlibc();
    ASSERT_GT(v.size(), 100u);
    for (const auto& c : v) {
        SCOPED_TRACE("line " + std::to_string(c.nLigne) + ": /" + c.sPattern + "/ on \"" + c.sTexte + "\"");
        const STReponse g = s_ReponseGlibc(c), m = s_ReponseMoteur(c);
        // The C library's newer messages differ in wording: compiled or not.
        EXPECT_EQ(m.sErreur.empty(), g.sErreur.empty()) << "ours: " << m.sErreur << ", C library: " << g.sErreur;
        EXPECT_EQ(m.anLongueurs, g.anLongueurs);
        EXPECT_EQ(m.nSearch, g.nSearch);
    }
}

// Random patterns of a small grammar (alternatives of pieces, a piece being
// an atom with at most one repetition operator, groups nested twice at most)
// and texts of a and b, checked the same way; fixed seed. Anchors and back
// references are left to the data file: the C library's engine loses their
// context inside intervals ("b(^a){0,2}" matches all of "ba" there, and
// "(a){0,2}\1" does not match "aa").
TEST_F(ReGlibc, PatternsAleatoires) {
    static const char* const apszAtomes[] = {"a", "b", "a", "b", ".", "[ab]", "[^a]", "\\w", "\\W",
                                             "ab", "{", "}", "[b-a]", "[[:alpha:]]", ")", "*"};
    static const char* const apszRepetitions[] = {"*", "+", "?", "{1,2}", "{2}", "{,2}", "{1,}", "{0,1}"};
    uint64_t v = 0x9E3779B97F4A7C15ull;
    auto Tirage = [&v](unsigned n) {
        v = v * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((v >> 33) % n);
    };
    std::function<std::string(int)> Expression = [&](int nProfondeur) {
        std::string s;
        const unsigned nBranches = 1 + (Tirage(4) == 0);
        for (unsigned b = 0; b < nBranches; ++b) {
            if (b) s += '|';
            const unsigned nPieces = 1 + Tirage(3);
            for (unsigned k = 0; k < nPieces; ++k) {
                if (nProfondeur < 2 && Tirage(4) == 0) s += "(" + Expression(nProfondeur + 1) + ")";
                else s += apszAtomes[Tirage(std::size(apszAtomes))];
                if (Tirage(2) == 0) s += apszRepetitions[Tirage(std::size(apszRepetitions))];
            }
        }
        return s;
    };
    int nCompares = 0;
    for (int i = 0; i < 20000; ++i) {
        STCasGlibc c{i, Expression(0), "", ""};
        const unsigned nTexte = Tirage(7);
        for (unsigned k = 0; k < nTexte; ++k) c.sTexte += "ab"[Tirage(2)];
        SCOPED_TRACE("/" + c.sPattern + "/ on \"" + c.sTexte + "\"");
        const STReponse g = s_ReponseGlibc(c), m = s_ReponseMoteur(c);
        EXPECT_EQ(m.sErreur.empty(), g.sErreur.empty()) << "ours: " << m.sErreur << ", C library: " << g.sErreur;
        EXPECT_EQ(m.anLongueurs, g.anLongueurs);
        EXPECT_EQ(m.nSearch, g.nSearch);
        nCompares += g.sErreur.empty();
        if (HasFailure()) break;
    }
    EXPECT_GT(nCompares, 15000);
}

// Random patterns searched in long texts (4,000 bytes of a and b with a few
// c): the search remembers the states of the start positions that failed
// and the runs of its repetitions, which must change no answer. Fixed seed.
TEST_F(ReGlibc, PatternsAleatoiresTextesLongs) {
    static const char* const apszAtomes[] = {"a", "b", "c", ".", "[ab]", "[^a]", "ab", "ba", "(a|ab)", "(b|ba|a)"};
    static const char* const apszRepetitions[] = {"*", "+", "?", "{1,2}", "{2,}"};
    uint64_t v = 0xD1B54A32D192ED03ull;
    auto Tirage = [&v](unsigned n) {
        v = v * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((v >> 33) % n);
    };
    std::function<std::string(int)> Expression = [&](int nProfondeur) {
        std::string s;
        const unsigned nBranches = 1 + (Tirage(4) == 0);
        for (unsigned b = 0; b < nBranches; ++b) {
            if (b) s += '|';
            for (unsigned k = 1 + Tirage(3); k > 0; --k) {
                if (nProfondeur < 2 && Tirage(3) == 0) s += "(" + Expression(nProfondeur + 1) + ")";
                else s += apszAtomes[Tirage(std::size(apszAtomes))];
                if (Tirage(3) != 0) s += apszRepetitions[Tirage(std::size(apszRepetitions))];
            }
        }
        return s;
    };
    for (int i = 0; i < 150; ++i) {
        const std::string sPattern = Expression(0) + "c";
        std::string sTexte;
        for (int k = 0; k < 4000; ++k) sTexte += Tirage(1500) == 0 ? 'c' : "ab"[Tirage(2)];
        SCOPED_TRACE("/" + sPattern + "/");
        const int n = static_cast<int>(sTexte.size());
        ::re_set_syntax(0x2B244);
        ::re_pattern_buffer g;
        std::memset(&g, 0, sizeof g);
        ASSERT_EQ(::re_compile_pattern(sPattern.data(), sPattern.size(), &g), nullptr);
        const int nGlibc = ::re_search(&g, sTexte.data(), n, 0, n, nullptr);
        ::regfree(&g);
        kvregex::re_pattern_buffer b;
        ASSERT_EQ(kvregex::re_nCompile(sPattern.data(), sPattern.size(), 0x2B244, nullptr, &b), 0);
        EXPECT_EQ(kvregex::re_search(&b, sTexte.data(), n, 0, n, nullptr), nGlibc);
        kvregex::re_free_pattern(&b);
        if (HasFailure()) break;
    }
}

// Random patterns whose texts hold bytes that only some atoms consume ('!',
// '-', upper case under the case-insensitive table): an attempt stops as soon
// as a match reaches such a byte, and cuts paths that cannot pass the best
// match; neither may change a length. Fixed seed.
TEST_F(ReGlibc, PatternsAleatoiresOctetsNonConsommes) {
    static const char* const apszAtomes[] = {"a", "b", "ab", "ba", "[ab]", "[^a]", "\\W", "\\w", "!", "-",
                                             "[a-]", "(a|ab)", "(b|ba|a)", "(a|b)c?"};
    static const char* const apszRepetitions[] = {"*", "+", "?", "{1,2}", "{0,3}", "{2,4}"};
    uint64_t v = 0x2545F4914F6CDD1Dull;
    auto Tirage = [&v](unsigned n) {
        v = v * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((v >> 33) % n);
    };
    int nCompares = 0;
    for (int i = 0; i < 10000; ++i) {
        STCasGlibc c{i, "", "", Tirage(4) == 0 ? "i" : ""};
        const unsigned nBranches = 1 + (Tirage(3) == 0);
        for (unsigned b = 0; b < nBranches; ++b) {
            if (b) c.sPattern += '|';
            for (unsigned k = 1 + Tirage(4); k > 0; --k) {
                const bool bGroupe = Tirage(5) == 0;
                if (bGroupe) c.sPattern += '(';
                c.sPattern += apszAtomes[Tirage(std::size(apszAtomes))];
                if (bGroupe) c.sPattern += ')';
                if (Tirage(2) == 0) c.sPattern += apszRepetitions[Tirage(std::size(apszRepetitions))];
            }
        }
        for (unsigned k = Tirage(9); k > 0; --k) c.sTexte += "abAB!-c"[Tirage(7)];
        SCOPED_TRACE("/" + c.sPattern + "/ on \"" + c.sTexte + "\" " + c.sFlags);
        const STReponse g = s_ReponseGlibc(c), m = s_ReponseMoteur(c);
        EXPECT_EQ(m.sErreur.empty(), g.sErreur.empty()) << "ours: " << m.sErreur << ", C library: " << g.sErreur;
        EXPECT_EQ(m.anLongueurs, g.anLongueurs);
        EXPECT_EQ(m.nSearch, g.nSearch);
        nCompares += g.sErreur.empty();
        if (HasFailure()) break;
    }
    EXPECT_GT(nCompares, 9000);
}
