// The watch of data files (slots 720 and 721, called by slot): two
// contexts on one data file, as two clients of one server; the notices of
// the other's adds, modifies, deletes and re-creation, delivered on the
// notifier's own thread; the mode's choice of notices; references held
// while watched and given back at the end, by the context's end too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "base/abi/INQWatchCallback.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/db/ContexteDB.h"
#include "host/db/SurveillanceDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

// A callback that notes each notice with the thread it came on.
class CRappelEssai final : public INQWatchCallback {
public:
    void vAddRef() override { ++nReferences; }
    void vRelease() override { --nReferences; }
    bool vbEqual(INQWatchCallback* pi) override { return pi == this; }
    void vOnEvent(const wchar_t* pszFichier, int64_t llNumEnr, int nOperation) override {
        std::lock_guard<std::mutex> verrou(mutex);
        tabNotices.emplace_back(pszFichier ? pszFichier : L"", llNumEnr, nOperation);
        bAutreThread = bAutreThread && std::this_thread::get_id() != idTest;
    }
    void* vpclCastToOBJ() override { return nullptr; }
    std::vector<std::tuple<std::wstring, int64_t, int>> Notices() {
        std::lock_guard<std::mutex> verrou(mutex);
        return tabNotices;
    }
    std::atomic<int> nReferences{1};
    std::mutex mutex;
    std::vector<std::tuple<std::wstring, int64_t, int>> tabNotices;
    std::thread::id idTest = std::this_thread::get_id();
    bool bAutreThread = true;
};

class SurveillanceDB : public CDossierClientTest {
protected:
    // A client: a context with the client file declared under sNom.
    std::unique_ptr<CContexteDB> Client(const wchar_t* sNom = L"CLIENT") {
        auto p = std::make_unique<CContexteDB>(nullptr);
        p->bDeclareFichierDonnees(sNom, m_sChemin, TableClientDB(false));
        return p;
    }
    static bool bAjoute(CContexteDB* pc, const wchar_t* pszFichier, const wchar_t* pszNom) {
        (*pc->ptabBuffer(pszFichier))[0] = SValeur::Texte(EGenre::Texte8, pszNom);
        return pc->vbHAjoute(pszFichier, 0);
    }
    static int nSurveille(CContexteDB* pc, const wchar_t* pszFichier, INQWatchCallback* pi, int nMode) {
        return AppelSlot<int>(static_cast<INQContext*>(pc), 720, pszFichier, int64_t{-1}, pi, nMode);
    }
    static bool bFin(CContexteDB* pc, const wchar_t* pszFichier, INQWatchCallback* pi) {
        return AppelSlot<bool>(static_cast<INQContext*>(pc), 721, pszFichier, 0, int64_t{-1}, pi);
    }
    static void Attend() { CSurveillanceDB::Instance().AttendLivraisons(); }
};

using Notices = std::vector<std::tuple<std::wstring, int64_t, int>>;

TEST_F(SurveillanceDB, TheOtherClientsWritesComeOnTheNotifiersThread) {
    auto pEcrit = Client();
    auto pVoit = Client(L"FICHE");  // another logical name for the same file
    ASSERT_TRUE(pEcrit->vbHCreation(L"CLIENT", L"", 0));
    ASSERT_TRUE(pVoit->vbHOuvre(L"FICHE", L"", 0));
    CRappelEssai cl;
    ASSERT_NE(nSurveille(pVoit.get(), L"FICHE", &cl, 0), 0);
    EXPECT_EQ(cl.nReferences, 2);
    ASSERT_TRUE(bAjoute(pEcrit.get(), L"CLIENT", L"A"));
    ASSERT_TRUE(bAjoute(pEcrit.get(), L"CLIENT", L"B"));
    (*pEcrit->ptabBuffer(L"CLIENT"))[0] = SValeur::Texte(EGenre::Texte8, L"B2");
    ASSERT_TRUE(pEcrit->vbHModifie(L"CLIENT", 2, 0));
    ASSERT_TRUE(pEcrit->vbHSupprime(L"CLIENT", 1));
    ASSERT_TRUE(pEcrit->vbHCreation(L"CLIENT", L"", 0));
    // A failed write tells nothing.
    EXPECT_FALSE(pEcrit->vbHSupprime(L"CLIENT", 0));
    Attend();
    EXPECT_EQ(cl.Notices(), (Notices{{L"FICHE", 1, 1}, {L"FICHE", 2, 1}, {L"FICHE", 2, 2}, {L"FICHE", 1, 4},
                                     {L"FICHE", -1, 4}}));
    EXPECT_TRUE(cl.bAutreThread);
    EXPECT_TRUE(bFin(pVoit.get(), L"FICHE", &cl));
    EXPECT_EQ(cl.nReferences, 1);
    EXPECT_FALSE(bFin(pVoit.get(), L"FICHE", &cl));
    ASSERT_TRUE(bAjoute(pEcrit.get(), L"CLIENT", L"C"));
    Attend();
    EXPECT_EQ(cl.Notices().size(), 5u);
}

TEST_F(SurveillanceDB, ModesChooseTheNoticesAndTheWritersOwnWatchIsToldToo) {
    auto pc = Client();
    ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
    struct Cas {
        int nMode;
        Notices attendu;
    };
    const std::vector<Cas> tabCas = {
        {0, {{L"CLIENT", 1, 1}, {L"CLIENT", 1, 2}, {L"CLIENT", 1, 4}}},
        {1, {{L"CLIENT", 1, 1}}},
        {2 | 4, {{L"CLIENT", 1, 2}, {L"CLIENT", 1, 4}}},
        {4 | 8, {{L"CLIENT", 1, 4}}},  // bits above 7 are not modes
    };
    for (const Cas& c : tabCas) {
        ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
        Attend();
        CRappelEssai cl;
        ASSERT_NE(nSurveille(pc.get(), L"CLIENT", &cl, c.nMode), 0);
        ASSERT_TRUE(bAjoute(pc.get(), L"CLIENT", L"A"));
        ASSERT_TRUE(pc->vbHModifie(L"CLIENT", 1, 0));
        ASSERT_TRUE(pc->vbHSupprime(L"CLIENT", 1));
        Attend();
        EXPECT_EQ(cl.Notices(), c.attendu) << "mode " << c.nMode;
        EXPECT_TRUE(bFin(pc.get(), L"CLIENT", &cl));
    }
}

TEST_F(SurveillanceDB, BadCallsAndTheContextsEndGiveEveryReferenceBack) {
    CRappelEssai cl;
    {
        auto pc = Client();
        ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
        EXPECT_EQ(nSurveille(pc.get(), L"NULLEPART", &cl, 0), 0);
        EXPECT_EQ(nSurveille(pc.get(), L"CLIENT", nullptr, 0), 0);
        EXPECT_FALSE(bFin(pc.get(), L"NULLEPART", &cl));
        ASSERT_NE(nSurveille(pc.get(), L"CLIENT", &cl, 0), 0);
        // Watching again takes no second reference.
        ASSERT_NE(nSurveille(pc.get(), L"CLIENT", &cl, 0), 0);
        EXPECT_EQ(cl.nReferences, 2);
    }
    EXPECT_EQ(cl.nReferences, 1);
    EXPECT_EQ(CSurveillanceDB::Instance().nSurveillances(), 0u);
}

// A callback whose calls touch plain (unguarded) state: after the end of its
// watch nothing may touch it any more, which the race detector checks.
class CRappelLent final : public INQWatchCallback {
public:
    void vAddRef() override { ++nReferences; }
    void vRelease() override { --nReferences; }
    bool vbEqual(INQWatchCallback* pi) override { return pi == this; }
    void vOnEvent(const wchar_t*, int64_t, int) override {
        ++nAppels;  // not atomic, on purpose
        bEnCours = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        bEnCours = false;
        if (pfnDansAppel) pfnDansAppel();
    }
    void* vpclCastToOBJ() override { return nullptr; }
    std::atomic<int> nReferences{1};
    int nAppels = 0;
    bool bEnCours = false;
    std::function<void()> pfnDansAppel;
};

// Ending a watch (by bFin, or by the context's end) while another thread
// writes: once the end returned, no call is under way nor starts later.
TEST_F(SurveillanceDB, NoCallReachesACallbackOnceItsWatchEnded) {
    auto pEcrit = Client();
    ASSERT_TRUE(pEcrit->vbHCreation(L"CLIENT", L"", 0));
    for (bool bParContexte : {false, true}) {
        auto pVoit = Client();
        ASSERT_TRUE(pVoit->vbHOuvre(L"CLIENT", L"", 0));
        CRappelLent cl;
        ASSERT_NE(nSurveille(pVoit.get(), L"CLIENT", &cl, 0), 0);
        std::atomic<bool> bArret{false};
        std::thread thEcrit([&] {
            for (int i = 0; i < 2000 && !bArret; ++i) bAjoute(pEcrit.get(), L"CLIENT", L"A");
        });
        // Ends once some notices came (the writer goes on meanwhile).
        while (CSurveillanceDB::Instance().nSurveillances() > 0 && cl.nReferences < 3)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (bParContexte)
            pVoit.reset();
        else
            EXPECT_TRUE(bFin(pVoit.get(), L"CLIENT", &cl));
        // Read and written here without a lock: a call still under way or
        // started after the end is a race.
        EXPECT_FALSE(cl.bEnCours);
        const int nApres = cl.nAppels;
        cl.nAppels = -1;
        bArret = true;
        thEcrit.join();
        Attend();
        EXPECT_EQ(cl.nAppels, -1) << nApres;
        EXPECT_EQ(cl.nReferences, 1);
    }
}

// A callback that ends its own watch from its call (on the notifier's
// thread) does not wait for itself.
TEST_F(SurveillanceDB, ACallbackEndsItsOwnWatchFromItsCall) {
    auto pc = Client();
    ASSERT_TRUE(pc->vbHCreation(L"CLIENT", L"", 0));
    // The watching context is used by the call alone once the watch began.
    auto pVoit = Client();
    ASSERT_TRUE(pVoit->vbHOuvre(L"CLIENT", L"", 0));
    CRappelLent cl;
    cl.pfnDansAppel = [&] { bFin(pVoit.get(), L"CLIENT", &cl); };
    ASSERT_NE(nSurveille(pVoit.get(), L"CLIENT", &cl, 0), 0);
    ASSERT_TRUE(bAjoute(pc.get(), L"CLIENT", L"A"));
    ASSERT_TRUE(bAjoute(pc.get(), L"CLIENT", L"B"));
    Attend();
    EXPECT_EQ(cl.nAppels, 1);
    EXPECT_EQ(cl.nReferences, 1);
}

}  // namespace
