// Parses from two threads serialised by the parser lock, a parse nested in
// a parse, the lock freed after an exception (the test the ThreadSanitizer
// build runs of the parse driver's tests: compiled there without the
// others).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "sql/analyse/tests/ParserSqlTest.h"
#include "sql/analyse/tests/ParserTest.h"
#include "sql/module/SectionCritique.h"

namespace {

TEST_F(ParserSql, ParsesAreSerialisedAndMayNest) {
    std::atomic<int> nDedans{0};
    std::atomic<bool> bChevauchement{false};
    auto fnRun = [&](CParserScan& parser) {
        if (nDedans.fetch_add(1) != 0) bChevauchement = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        nDedans.fetch_sub(1);
        (void)parser;
    };
    auto fnThread = [&]() {
        for (int i = 0; i < 3; ++i) {
            CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
            CParserScan p(L"SELECT a FROM T", &cl);
            p.m_pfnAvant = fnRun;
            EXPECT_TRUE(SectionCritique_bParse(&p));
            EXPECT_EQ(p.m_vTokens.size(), 4u);
        }
    };
    std::thread t1(fnThread), t2(fnThread);
    t1.join();
    t2.join();
    EXPECT_FALSE(bChevauchement);

    // A parse started inside a parse on the same thread.
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    CParserScan p(L"a", &cl);
    bool bInterne = false;
    p.m_pfnAvant = [&](CParserScan&) {
        CSqlErreur cl2(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
        CParserScan p2(L"b", &cl2);
        bInterne = SectionCritique_bParse(&p2);
    };
    EXPECT_TRUE(SectionCritique_bParse(&p));
    EXPECT_TRUE(bInterne);

    // Another exception leaves unchanged and the lock is free again.
    CParserScan p3(L"a", &cl);
    p3.m_pfnAvant = [](CParserScan&) { throw std::runtime_error("x"); };
    EXPECT_THROW(SectionCritique_bParse(&p3), std::runtime_error);
    std::thread t3([&] {
        std::unique_lock<std::recursive_mutex> verrou(*SectionCritique_pVerrou(), std::try_to_lock);
        EXPECT_TRUE(verrou.owns_lock());
    });
    t3.join();
}

}  // namespace
