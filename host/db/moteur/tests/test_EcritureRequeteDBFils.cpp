// Transactions of the table manager seen from other threads (the test the
// ThreadSanitizer build runs of the writing-statement tests: compiled there
// without the others).
#include <chrono>
#include <string>
#include <thread>

#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/EcritureRequeteDBTest.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;
using namespace kvdbecriture;

namespace {

TEST_F(EcritureRequeteDB, TransactionsCommitRollBackAndShowTheirOwnChanges) {
    auto inserer = [&](kvdb::CGestionnaireTablesDB* pg, const char* pszID, std::string* psErr = nullptr) {
        CFauxInsert ins;
        ins.tabColonnes = {"IDClient", "Nom"};
        ins.tabLignes = {{pszID, "'T'"}};
        return bExecute(pg, 4, pTable(L"Client"), &ins, nullptr, psErr);
    };
    auto nombreAilleurs = [&] {
        // A reader of another thread sees the committed snapshot only.
        int64_t n = -1;
        std::thread([&] {
            std::string sErr;
            auto p = kvdb::CAccesTable::Ouvre(m_pBase, L"Client", &sErr);
            n = p->nNbEnr(1);
        }).join();
        return n;
    };
    kvdb::CAccesDonneesDB* pi = pTable(L"Client");
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
    std::string sErr;
    EXPECT_FALSE(bTransaction(m_pGestionnaire.get(), 18, &sErr));
    EXPECT_EQ(sErr, "a transaction is already open");
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "30"));
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "31"));
    // A failing statement inside the transaction undoes itself only.
    EXPECT_FALSE(inserer(m_pGestionnaire.get(), "30"));
    EXPECT_EQ(pi->xllHNbEnr(1, 0), 10);
    EXPECT_EQ(tabLignes(pi, {L"IDClient"}).size(), 10u);
    EXPECT_EQ(nombreAilleurs(), 8);
    // Another connection on this thread is refused at once; one on another
    // thread waits for the lock bound.
    kvdb::CGestionnaireTablesDB autre(m_pBase);
    EXPECT_FALSE(inserer(&autre, "40", &sErr));
    EXPECT_NE(sErr.find("conflict"), std::string::npos) << sErr;
    kvdb::CBase::SetDelaiVerrou(150);
    std::string sErrFil;
    auto t0 = std::chrono::steady_clock::now();
    std::thread([&] {
        kvdb::CEcriture e(m_pBase, &autre);
        EXPECT_FALSE(e.bOuverte());
        sErrFil = e.sErreur();
    }).join();
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(150));
    EXPECT_NE(sErrFil.find("conflict"), std::string::npos) << sErrFil;
    // ROLLBACK restores; a walk begun in the transaction goes on after it.
    AppelSlot<void>(pi, 38, static_cast<const wchar_t*>(nullptr), 0u);
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 20));
    EXPECT_EQ(tabLignes(pi, {L"IDClient"}).size(), 8u);
    EXPECT_EQ(nombreAilleurs(), 8);
    EXPECT_FALSE(bTransaction(m_pGestionnaire.get(), 19, &sErr));
    // COMMIT keeps; every isolation level is accepted.
    EXPECT_TRUE(bTransaction(m_pGestionnaire.get(), 21));
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "32"));
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 19));
    EXPECT_EQ(nombreAilleurs(), 9);
    // A transaction left open when the connection goes is undone.
    {
        kvdb::CGestionnaireTablesDB g(m_pBase);
        ASSERT_TRUE(bTransaction(&g, 18));
        ASSERT_TRUE(inserer(&g, "33"));
    }
    EXPECT_EQ(nombreAilleurs(), 9);
    // A walk by key goes on across a write of its transaction (seeing it)
    // and across the COMMIT (in a fresh snapshot).
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 18));
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "34"));
    kvdb::CAccesTable& a = pi->Acces();
    std::vector<int64_t> tabVus;
    ASSERT_TRUE(a.bPremier(0));
    tabVus.push_back(a.Valeur(0).nEntier);
    ASSERT_TRUE(inserer(m_pGestionnaire.get(), "35"));
    for (int i = 0; i < 3 && a.bSuivant(); ++i) tabVus.push_back(a.Valeur(0).nEntier);
    ASSERT_TRUE(bTransaction(m_pGestionnaire.get(), 19));
    while (a.bSuivant()) tabVus.push_back(a.Valeur(0).nEntier);
    EXPECT_EQ(tabVus, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 32, 34, 35}));
}

}  // namespace
