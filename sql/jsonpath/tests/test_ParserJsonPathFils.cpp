// Paths compiled on several threads at once (the test the ThreadSanitizer
// build runs of the path tests: compiled there without the others).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sql/jsonpath/tests/CompileJsonPath.h"

using kvtest::Compile;
using kvtest::SResultat;

// All the state of a parse lives in its driver: paths parsed on several
// threads at once give the trees they give alone.
TEST(ParserJsonPath, Threads) {
    const std::vector<std::string> tabTextes = {
        "strict $.a[1 to last] ? (@.b like_regex \"^x\" flag \"i\" && exists(@.c)).d",
        "$.size() + -5.abs() * (1 - $x)", "{a: [1, 2], \"b\": null}, $\"v w\"", "$ ? (@ == NULL)", "\"\\q\"", ""};
    std::vector<SResultat> tabSeuls;
    for (const std::string& s : tabTextes) tabSeuls.push_back(Compile(s));
    std::vector<int> tabEcarts(4, 0);
    std::vector<std::thread> tabThreads;
    for (int t = 0; t < 4; ++t)
        tabThreads.emplace_back([&, t] {
            for (int n = 0; n < 100; ++n) {
                const size_t k = static_cast<size_t>(n + t) % tabTextes.size();
                const SResultat r = Compile(tabTextes[k]);
                if (r.sArbre != tabSeuls[k].sArbre || r.sDebug != tabSeuls[k].sDebug ||
                    r.clPosition.m_nColonneDebut != tabSeuls[k].clPosition.m_nColonneDebut)
                    ++tabEcarts[static_cast<size_t>(t)];
            }
        });
    for (std::thread& th : tabThreads) th.join();
    EXPECT_EQ(tabEcarts, std::vector<int>(4, 0));
}
