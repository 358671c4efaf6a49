// The regular-expression engine against the C library's engine (re_match /
// re_search of the same family, and regexec), PCRE2 (interpreted, JIT, and
// the DFA matcher, which gives the longest match first) and RE2 in
// longest-match mode. Before anything is timed every engine's answer is
// checked against ours (match or not, longest length); differing rows are
// reported and not timed. Counters are ns per call (or ms for the large
// inputs); "x_<engine>" is that engine's time over ours (above 1: we are
// faster).
#include <benchmark/benchmark.h>
// Compiles the same pattern in several engines, checks that they agree, then times them in turn.
// CMoteurs owns the compiled forms and brings the engines' differing results to one convention, a
// length or a negative value. The benchmarks cover whole-text masks, compilation, searches through
// a large text and patterns that provoke heavy backtracking. The macro must come before pcre2.h:
// it maps the generic names such as pcre2_compile to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <re2/re2.h>
#include <regex.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/regex/ReEngine.h"
#include "base/regex/RegExp.h"

namespace {

struct STMasque {
    const char* pszNom;
    const char* pszPattern;  // the objects' syntax, no back reference
    // The third text is cut short, yet it may still match: "01234" is a complete answer for the
    // hexa pattern, whose repetition accepts any length.
    std::vector<std::string> avTextes;  // valid, invalid, prefix
};

const std::vector<STMasque>& s_Masques() {
    static const std::vector<STMasque> v = {
        {"telephone", "0[1-9]([ .-]?[0-9]{2}){4}", {"01 23 45 67 89", "01 23 45 67 8x", "01 23 4"}},
        {"code_postal", "[0-9]{5}", {"75001", "7500a", "750"}},
        {"email", "[A-Za-z0-9._%-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}",
         {"jean.dupont@exemple.fr", "jean.dupont@exemple", "jean.dup"}},
        {"hexa", "[0-9A-Fa-f]*", {"0123456789abcdef", "01234567x9abcdef", "01234"}},
        {"iban", "[A-Z]{2}[0-9]{2}( ?[A-Z0-9]{4}){2,7}( ?[A-Z0-9]{1,3})?",
         {"FR76 3000 6000 0112 3456 7890 189", "FR76 3000 6000 0112 3456 7890 18!", "FR76 30"}},
    };
    return v;
}

// One compiled pattern in every engine; each answers the longest anchored
// match length at 0 (-1 for none) of the whole text, as a mask asks.
struct CMoteurs {
    explicit CMoteurs(const std::string& sPattern) {
        // The locale is process-wide and affects how the C library reads ranges and bytes, so it
        // is fixed before any pattern is compiled.
        std::setlocale(LC_ALL, "C");
        kvregex::re_set_syntax(kvregex::dwRE_SYNTAX_OBJET);
        // A null return means success here, as with the C library function below; otherwise the
        // result is an error message. bOk gathers the outcomes with &=, which does not
        // short-circuit, so the later engines are still compiled after a failure.
        bOk = kvregex::re_compile_pattern(sPattern.data(), sPattern.size(), &nous) == nullptr;
        ::re_set_syntax(0x2B244);
        // The C library reads the buffer, fastmap and translate fields on entry, so they must be
        // zero for it to allocate its own program and use no tables.
        std::memset(&gnu, 0, sizeof gnu);
        bOk &= ::re_compile_pattern(sPattern.data(), sPattern.size(), &gnu) == nullptr;
        // regexec searches anywhere, so the anchors turn it into a whole-text test. The
        // parentheses are needed for alternatives: "^a|b$" would accept a text that merely starts
        // with a or ends with b.
        const std::string sAncre = "^(" + sPattern + ")$";
        bOk &= ::regcomp(&posix, sAncre.c_str(), REG_EXTENDED | REG_NOSUB) == 0;
        int nErr;
        PCRE2_SIZE nOff;
        pcre = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(sPattern.c_str()), sPattern.size(), 0, &nErr, &nOff, nullptr);
        // A second compiled copy is kept because pcre2_match can pick up JIT code by itself once
        // it is attached to a pattern; pcre must stay without it to measure the interpreter.
        pcreJit = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(sPattern.c_str()), sPattern.size(), 0, &nErr, &nOff,
                                nullptr);
        bOk &= pcre != nullptr && pcreJit != nullptr && pcre2_jit_compile(pcreJit, PCRE2_JIT_COMPLETE) == 0;
        // One result block serves nPcre, nDfa and the search benchmark. Each call overwrites it,
        // so offsets must be read before the next match.
        donnees = pcre2_match_data_create(32, nullptr);
        RE2::Options opt;
        opt.set_longest_match(true);
        // Patterns and texts are single bytes; in the default UTF-8 mode a lone \xE9 in a pattern
        // would be a compile error.
        opt.set_encoding(RE2::Options::EncodingLatin1);
        opt.set_log_errors(false);
        re2 = std::make_unique<RE2>(sPattern, opt);
        bOk &= re2->ok();
    }
    ~CMoteurs() {
        kvregex::re_free_pattern(&nous);
        ::regfree(&gnu);
        ::regfree(&posix);
        pcre2_code_free(pcre);
        pcre2_code_free(pcreJit);
        pcre2_match_data_free(donnees);
    }
    int nNous(const std::string& s) { return kvregex::re_match(&nous, s.data(), int(s.size()), 0, nullptr); }
    int nGnu(const std::string& s) { return ::re_match(&gnu, s.data(), int(s.size()), 0, nullptr); }
    // REG_NOSUB gives only yes or no, but the anchors make any match cover the whole text, so its
    // size is the length.
    int nPosix(const std::string& s) { return ::regexec(&posix, s.c_str(), 0, nullptr, 0) == 0 ? int(s.size()) : -1; }
    int nPcre(pcre2_code* c, const std::string& s) {
        const int r = pcre2_match(c, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0,
                                  PCRE2_ANCHORED | PCRE2_ENDANCHORED, donnees, nullptr);
        // The match is anchored at 0, so the end offset in slot 1 is also the length. No match and
        // errors are both negative and become -1.
        return r > 0 ? int(pcre2_get_ovector_pointer(donnees)[1]) : -1;
    }
    int nDfa(const std::string& s) {
        int anTravail[200];
        const int r = pcre2_dfa_match(pcre, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, PCRE2_ANCHORED,
                                      donnees, nullptr, anTravail, 200);
        // Zero is accepted, unlike in nPcre: it means there were more matches than the block can
        // hold, and the longest ones are still stored first.
        return r >= 0 ? int(pcre2_get_ovector_pointer(donnees)[1]) : -1;
    }
    int nRe2(const std::string& s) { return RE2::FullMatch(s, *re2) ? int(s.size()) : -1; }

    bool bOk;
    kvregex::re_pattern_buffer nous;
    ::re_pattern_buffer gnu;
    ::regex_t posix;
    pcre2_code* pcre = nullptr;
    pcre2_code* pcreJit = nullptr;
    pcre2_match_data* donnees = nullptr;
    // The unique_ptr also makes the struct non-copyable, which keeps two objects from freeing the
    // same C handles.
    std::unique_ptr<RE2> re2;
};

// Full-match answers: ours counts when the longest match covers the text.
int s_nPlein(int n, const std::string& s) { return n == int(s.size()) ? n : -1; }

void BM_Cote_Masques(benchmark::State& state) {
    const STMasque& m = s_Masques()[size_t(state.range(0))];
    state.SetLabel(m.pszNom);
    CMoteurs e(m.pszPattern);
    if (!e.bOk) {
        state.SkipWithError("a pattern does not compile in every engine");
        return;
    }
    for (const auto& s : m.avTextes) {
        // On "01234567x9abcdef" the hexa pattern matches 8 bytes of 16, so s_nPlein turns 8 into
        // -1, the same answer as the engines that test the whole text.
        const int n = s_nPlein(e.nNous(s), s);
        // Only re_match and the DFA matcher can report a partial length and need s_nPlein; the
        // others already demand a full match.
        const int anAutres[] = {s_nPlein(e.nGnu(s), s), e.nPosix(s), e.nPcre(e.pcre, s), e.nPcre(e.pcreJit, s),
                                s_nPlein(e.nDfa(s), s), e.nRe2(s)};
        for (int a : anAutres)
            if (a != n) {
                state.SkipWithError(("engines differ on \"" + s + "\"").c_str());
                return;
            }
    }
    constexpr int nRep = 20000;
    // Slot 0 is ours; slots 1 to 6 follow the order of apszNoms below, and the two must change
    // together.
    double d[7] = {};
    for (auto _ : state) {
        for (const auto& s : m.avTextes) {
            d[0] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nNous(s)); });
            d[1] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nGnu(s)); });
            d[2] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nPosix(s)); });
            d[3] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nPcre(e.pcre, s)); });
            d[4] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nPcre(e.pcreJit, s)); });
            d[5] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nDfa(s)); });
            d[6] += dSecondes(nRep, [&] { benchmark::DoNotOptimize(e.nRe2(s)); });
        }
    }
    // With 20000 repeats, 3 texts and 3 iterations this is 180000 calls per engine. The ratios
    // need no such division, since both times cover the same calls.
    const double nAppels = double(nRep) * double(m.avTextes.size()) * double(state.iterations());
    state.counters["ns_nous"] = d[0] / nAppels * 1e9;
    const char* const apszNoms[] = {"", "x_re_match", "x_regexec", "x_pcre2", "x_pcre2_jit", "x_pcre2_dfa", "x_re2"};
    for (int i = 1; i < 7; ++i) state.counters[apszNoms[i]] = d[i] / d[0];
}
BENCHMARK(BM_Cote_Masques)->DenseRange(0, 4)->Iterations(3);

// Compile time and program size, the e-mail pattern with 1531 top-level
// domains included (the last row).
std::string s_sEmailTld() {
    std::string s = "[a-z0-9._-]+@[a-z0-9-]+\\.(";
    for (int i = 0; i < 1531; ++i) {
        if (i) s += '|';
        // Label i has 2 + i % 9 letters: 0 gives "ad" and 1 gives "bkv". Labels repeat (234 gives
        // "ad" again), but each stays a separate alternative in the pattern.
        for (unsigned k = 0, v = unsigned(i); k < 2u + unsigned(i) % 9; ++k, v = v * 7 + 3) s += char('a' + v % 26);
    }
    return s + ")";
}

void BM_Compilation(benchmark::State& state) {
    const std::string sPattern = state.range(0) < 5 ? std::string(s_Masques()[size_t(state.range(0))].pszPattern)
                                                    : s_sEmailTld();
    state.SetLabel(state.range(0) < 5 ? s_Masques()[size_t(state.range(0))].pszNom : "email_1531_tld");
    // The long pattern costs far more per compilation, so it gets fewer repeats; n below uses the
    // same count.
    const int nRep = state.range(0) < 5 ? 2000 : 20;
    double dNous = 0, dGnu = 0, dPcre = 0;
    uint32_t cbProgramme = 0;
    for (auto _ : state) {
        dNous += dSecondes(nRep, [&] {
            kvregex::re_pattern_buffer b;
            kvregex::re_nCompile(sPattern.data(), sPattern.size(), kvregex::dwRE_SYNTAX_OBJET, nullptr, &b);
            cbProgramme = b.used;
            kvregex::re_free_pattern(&b);
        });
        dGnu += dSecondes(nRep, [&] {
            ::re_set_syntax(0x2B244);
            ::re_pattern_buffer b;
            std::memset(&b, 0, sizeof b);
            ::re_compile_pattern(sPattern.data(), sPattern.size(), &b);
            ::regfree(&b);
        });
        dPcre += dSecondes(nRep, [&] {
            int nErr;
            PCRE2_SIZE nOff;
            pcre2_code_free(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(sPattern.c_str()), sPattern.size(), 0, &nErr,
                                          &nOff, nullptr));
        });
    }
    const double n = double(nRep) * double(state.iterations());
    state.counters["us_nous"] = dNous / n * 1e6;
    state.counters["octets_programme"] = cbProgramme;
    state.counters["x_re_compile_pattern"] = dGnu / dNous;
    state.counters["x_pcre2_compile"] = dPcre / dNous;
}
BENCHMARK(BM_Compilation)->DenseRange(0, 5)->Iterations(2);

// 1 MB of Latin-1 text: every match found by successive searches, and a
// replacement over the whole text (ours only).
std::string s_sTexteLatin1() {
    // Two literals are split because a hex escape takes every hex digit that follows: "\xEFf"
    // would be read as one escape.
    static const char* const apszMots[] = {"le", "chat", "\xE9t\xE9", "for\xEAt", "m\xE8re", "r\xE9gion", "2024",
                                           "75001", "caf\xE9", "na\xEF" "f", "soci\xE9t\xE9", "gar\xE7on", "\xC9" "cole"};
    std::string s;
    unsigned v = 1;
    while (s.size() < (1u << 20)) {
        // A fixed seed gives the same text on each run. The first step yields 1103527590: its
        // upper half, 16838, modulo 13 is 3, the word "for\xEAt". The low bits are left out
        // because they repeat quickly in such a generator.
        v = v * 1103515245u + 12345u;
        s += apszMots[(v >> 16) % 13];
        s += (v >> 8) % 11 == 0 ? ".\n" : " ";
    }
    return s;
}

void BM_Cote_Recherche1Mo(benchmark::State& state) {
    static const char* const apszPatterns[] = {"soci\xE9t\xE9", "[0-9]+", "chat|gar\xE7on|\xE9t\xE9"};
    const char* pszPattern = apszPatterns[state.range(0)];
    state.SetLabel(state.range(0) == 0 ? "litteral" : state.range(0) == 1 ? "classe" : "alternative");
    const std::string s = s_sTexteLatin1();
    const int n = int(s.size());
    CMoteurs e(pszPattern);
    // One entry per byte value. re_compile_fastmap marks the bytes that can begin a match, so the
    // table must exist before that call.
    e.nous.fastmap = static_cast<char*>(std::malloc(256));
    kvregex::re_compile_fastmap(&e.nous);
    auto Compte = [&](auto fRecherche) {
        int nTrouves = 0;
        for (int p = 0; p < n;) {
            int nLong = 0;
            const int q = fRecherche(p, &nLong);
            if (q < 0) break;
            ++nTrouves;
            // Continues after the match, so matches never overlap: one at 14 of length 7 resumes
            // at 21. An empty match moves on by 1, or the loop would never end.
            p = q + (nLong > 0 ? nLong : 1);
        }
        return nTrouves;
    };
    auto Nous = [&](int p, int* pn) {
        const int q = kvregex::re_search(&e.nous, s.data(), n, p, n - p, nullptr);
        // The search returns only a start, as no registers are passed, so a second call measures
        // the length. Gnu does the same, and both calls count in the time.
        if (q >= 0) *pn = kvregex::re_match(&e.nous, s.data(), n, q, nullptr);
        return q;
    };
    auto Gnu = [&](int p, int* pn) {
        const int q = ::re_search(&e.gnu, s.data(), n, p, n - p, nullptr);
        if (q >= 0) *pn = ::re_match(&e.gnu, s.data(), n, q, nullptr);
        return q;
    };
    auto Pcre = [&](int p, int* pn) {
        const int r = pcre2_match(e.pcreJit, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), size_t(p), 0,
                                  e.donnees, nullptr);
        if (r <= 0) return -1;
        const PCRE2_SIZE* o = pcre2_get_ovector_pointer(e.donnees);
        *pn = int(o[1] - o[0]);
        // Offsets count from the start of the text, not from p, so the start can be returned as it
        // is.
        return int(o[0]);
    };
    const int nNous = Compte(Nous);
    // Only the number of matches is compared, not their positions.
    if (Compte(Gnu) != nNous || Compte(Pcre) != nNous) {
        state.SkipWithError("engines find different matches");
        return;
    }
    CRegExp clRemplace;
    std::wstring w(s.begin(), s.end());
    // Where char is signed, \xE9 widens to a negative value; going through unsigned char brings it
    // back to 0xE9.
    for (wchar_t& c : w) c = wchar_t(static_cast<unsigned char>(c));
    clRemplace.nCompile(std::wstring(pszPattern, pszPattern + std::strlen(pszPattern)).c_str());
    double dNous = 0, dGnu = 0, dPcre = 0, dRemplace = 0;
    for (auto _ : state) {
        dNous += dSecondes(1, [&] { benchmark::DoNotOptimize(Compte(Nous)); });
        dGnu += dSecondes(1, [&] { benchmark::DoNotOptimize(Compte(Gnu)); });
        dPcre += dSecondes(1, [&] { benchmark::DoNotOptimize(Compte(Pcre)); });
        // The returned string belongs to the caller and is released with free, inside the timed
        // part.
        dRemplace += dSecondes(1, [&] { std::free(clRemplace.pszRemplace(w.c_str(), L"<%0>")); });
    }
    const double it = double(state.iterations());
    state.counters["matches"] = nNous;
    state.counters["ms_nous"] = dNous / it * 1e3;
    state.counters["x_re_search"] = dGnu / dNous;
    state.counters["x_pcre2_jit"] = dPcre / dNous;
    state.counters["ms_remplace"] = dRemplace / it * 1e3;
}
BENCHMARK(BM_Cote_Recherche1Mo)->DenseRange(0, 2)->Iterations(2);

// Pathological patterns at n = 10 ... 30: time to answer (ours gives up at
// its step budget; PCRE2 at its default match limit).
void BM_Cote_Pathologiques(benchmark::State& state) {
    static const char* const apszPatterns[] = {"(a+)+b", "(a*)*b", "(a|a)+b", "(a|aa)*c", "(.*)*x", "([a-z]+)*[0-9]"};
    const char* pszPattern = apszPatterns[state.range(0)];
    const int n = int(state.range(1));
    state.SetLabel(pszPattern);
    // The text holds only the letter a, so none of the patterns can match and a backtracking
    // engine must exhaust its choices. For "(a+)+b", n letters split into groups in 2^(n-1) ways:
    // 512 for 10, over 536 million for 30.
    const std::string s(size_t(n), 'a');
    CMoteurs e(pszPattern);
    double dNous = 0, dGnu = 0, dPcre = 0;
    int nNous = 0, nPcre = 0;
    for (auto _ : state) {
        dNous += dSecondes(1, [&] { nNous = e.nNous(s); });
        dGnu += dSecondes(1, [&] { benchmark::DoNotOptimize(e.nGnu(s)); });
        dPcre += dSecondes(1, [&] {
            // Called directly because nPcre folds every error into -1, which would hide the
            // match-limit code tested below.
            nPcre = pcre2_match(e.pcre, reinterpret_cast<PCRE2_SPTR>(s.data()), s.size(), 0, PCRE2_ANCHORED,
                                e.donnees, nullptr);
        });
    }
    const double it = double(state.iterations());
    state.counters["ms_nous"] = dNous / it * 1e3;
    state.counters["ms_re_match"] = dGnu / it * 1e3;
    state.counters["ms_pcre2"] = dPcre / it * 1e3;
    // Reported as 1 or 0: -2 is the engine's answer when it gives up, distinct from -1 for no
    // match.
    state.counters["nous_abandon"] = nNous == -2;
    state.counters["pcre2_limite"] = nPcre == PCRE2_ERROR_MATCHLIMIT;
}
// Six patterns by three lengths give 18 rows, each run once because a single call may already be
// long.
BENCHMARK(BM_Cote_Pathologiques)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {10, 20, 30}})->Iterations(1);

}  // namespace
