// One compiled program of the engine matched from several threads at once
// (the test the ThreadSanitizer build runs of the engine's limit tests:
// compiled there without the others).
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/regex/ReEngine.h"

// One compiled program matched from several threads at once.
TEST(ReLimites, ProgrammePartageEntreThreads) {
    kvregex::re_pattern_buffer b;
    const char* psz = "(a{2,3}|b)+c";
    ASSERT_EQ(kvregex::re_nCompile(psz, std::strlen(psz), kvregex::dwRE_SYNTAX_OBJET, nullptr, &b), 0);
    const std::string sOui = "aabaaabc", sNon = "aabaaab";
    std::vector<std::thread> avThreads;
    std::vector<int> anErreurs(4, 0);
    for (int t = 0; t < 4; ++t)
        avThreads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (kvregex::re_match(&b, sOui.data(), 8, 0, nullptr) != 8) ++anErreurs[t];
                if (kvregex::re_match(&b, sNon.data(), 7, 0, nullptr) != -1) ++anErreurs[t];
            }
        });
    for (auto& t : avThreads) t.join();
    for (int n : anErreurs) EXPECT_EQ(n, 0);
    kvregex::re_free_pattern(&b);
}
