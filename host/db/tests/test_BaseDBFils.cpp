// Readers of the stored database on other threads while this one commits
// (the test the ThreadSanitizer build runs of the stored database's tests:
// compiled there without the others).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/db/AccesTable.h"
#include "host/db/tests/ClientsDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
using namespace kvdbtest;

TEST(BaseDB, ReadersInOtherThreadsSeeWholeCommits) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    std::atomic<bool> bFini{false};
    std::atomic<int> nIncomplets{0}, nLectures{0};
    std::vector<std::thread> tabLecteurs;
    for (int k = 0; k < 3; ++k)
        tabLecteurs.emplace_back([&] {
            std::string s;
            auto pA = CAccesTable::Ouvre(CBase::Ouvre(d.s(), &s), L"Client", &s);
            while (!bFini) {
                size_t n = tabParcours(*pA, pA->Table().nCle(L"IDClient")).size();
                if ((n - 5) % 50 != 0) ++nIncomplets;
                ++nLectures;
            }
        });
    for (int nLot = 0; nLot < 20; ++nLot) {
        CEcriture e(pBase);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(100 + nLot * 50 + i), Texte(L"t"), SValeur(), SValeur(), SValeur()}));
        ASSERT_TRUE(e.bValide());
    }
    bFini = true;
    for (auto& t : tabLecteurs) t.join();
    EXPECT_EQ(nIncomplets, 0);
    EXPECT_GT(nLectures, 0);
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    EXPECT_EQ(pA->nNbEnr(1), 1005);
}

// The first writer takes the write lock on the descriptor the base keeps;
// a writer of another thread meanwhile takes its own and waits for it (here
// past a short bound: a conflict), then takes it once it is let go.
TEST(BaseDB, WritersOfTwoThreadsExcludeEachOther) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    struct SDelai {
        SDelai() { CBase::SetDelaiVerrou(50); }
        ~SDelai() { CBase::SetDelaiVerrou(10000); }
    } delai;
    auto sEcritAutreFil = [&] {
        std::string s;
        std::thread([&] {
            CEcriture e(pBase);
            if (!e.bOuverte()) s = e.sErreur();
            else if (!e.bAjoute(0, {SValeur::Entier(900), Texte(L"t"), SValeur(), SValeur(), SValeur()}) || !e.bValide())
                s = e.sErreur();
        }).join();
        return s;
    };
    {
        CEcriture e(pBase);
        ASSERT_TRUE(e.bOuverte()) << e.sErreur();
        const std::string s = sEcritAutreFil();
        EXPECT_NE(s.find("conflict"), std::string::npos) << s;
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    EXPECT_EQ(sEcritAutreFil(), "");
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    EXPECT_EQ(pA->nNbEnr(1), 6);
}
