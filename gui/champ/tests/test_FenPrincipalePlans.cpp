// A plane's name through the window's name lookup: the plane object it
// gives (one per plane number, kept by the window, so the borrowed answer
// stays valid), its place among the other answers, and the same lookup
// from the language's side (the gate's lookup in a window).
#include <gtest/gtest.h>

#include "base/serial/KVBuffer.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/gate/ObjGate.h"

using namespace kvchampessai;

namespace {

class PlansFenetre : public ::testing::Test {
protected:
    void SetUp() override {
        m_fen.SetName(L"FEN_Plans");
        plans().vsetNomPlan(1, L"Identite");
        plans().vsetNomPlan(3, L"Adresse");
    }
    CPlanDeLaFenetre& plans() { return *m_fen.piGetPlanDeLaFenetre(); }
    CObjetAPCodeOBJ* pclCherche(const wchar_t* psz, int nGenre) {
        return m_fen.vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(psz), nGenre);
    }
    // The plane number the lookup answers for that name, -1 for nothing or
    // for an object that is no plane.
    int nPlanTrouve(const wchar_t* psz, int nGenre) {
        CObjetAPCodeOBJ* pcl = pclCherche(psz, nGenre);
        CPlan* pclPlan = pcl ? pcl->vpclCastToPlan() : nullptr;
        return pclPlan ? pclPlan->nGetPlan() : -1;
    }
    CFenPrincipaleEssai m_fen;
};

TEST_F(PlansFenetre, LookupGivesThePlaneObjectExceptInKindZero) {
    struct Cas {
        const wchar_t* pszNom;
        int nGenre;
        int nPlan;
    };
    const Cas cas[] = {
        {L"Adresse", 1, 3}, {L"ADRESSE", 2, 3}, {L"identite", 3, 1}, {L"Adresse", 4, 3},
        // Kind 0 stops before the planes.
        {L"Adresse", 0, -1},
        // Plane 2 has no name; an unknown name is nothing.
        {L"", 1, -1}, {L"Inconnu", 1, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nGenre);
        EXPECT_EQ(nPlanTrouve(c.pszNom, c.nGenre), c.nPlan);
    }
}

TEST_F(PlansFenetre, OnePlaneObjectPerNumberKeptByTheWindow) {
    CObjetAPCodeOBJ* pcl = pclCherche(L"Adresse", 1);
    ASSERT_NE(pcl, nullptr);
    // Asked again, by the same name or another spelling: the same object,
    // which the window still holds (the answer is borrowed).
    EXPECT_EQ(pclCherche(L"ADRESSE", 2), pcl);
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    ASSERT_NE(pcl->vpclCastToPlan(), nullptr);
    EXPECT_EQ(pcl->vpclCastToPlan()->nGetPlan(), 3);
    EXPECT_NE(pclCherche(L"Identite", 1), pcl);
}

TEST_F(PlansFenetre, RenameAndClearNeverLeaveAnObjectOnTheWrongPlane) {
    CObjetAPCodeOBJ* pclAdresse = pclCherche(L"Adresse", 1);
    ASSERT_NE(pclAdresse, nullptr);
    // Plane 3 renamed, its old name moved to plane 4.
    plans().vsetNomPlan(3, L"Livraison");
    plans().vsetNomPlan(4, L"Adresse");
    EXPECT_EQ(nPlanTrouve(L"Adresse", 1), 4);
    EXPECT_EQ(pclCherche(L"Livraison", 1), pclAdresse);
    EXPECT_EQ(nPlanTrouve(L"Livraison", 1), 3);
    // Every name forgotten: nothing answers; a plane named again answers with
    // its own number.
    plans().vSupprimeTout();
    EXPECT_EQ(pclCherche(L"Livraison", 1), nullptr);
    EXPECT_EQ(pclCherche(L"Adresse", 1), nullptr);
    plans().vsetNomPlan(2, L"Adresse");
    EXPECT_EQ(nPlanTrouve(L"Adresse", 1), 2);
    // A window reading its planes again behaves the same.
    CKVBuffer e;
    {
        CPlanDeLaFenetre t;
        t.vsetNomPlan(5, L"Adresse");
        t.serialise(e);
    }
    CKVBuffer b;
    b.SetAll(e.pbyGetData(), e.nGetSize());
    plans().deserialise(b);
    EXPECT_EQ(nPlanTrouve(L"Adresse", 1), 5);
}

TEST_F(PlansFenetre, ControlsAndTheWindowComeBeforeThePlanes) {
    auto* pcl = new CChampEssai();
    pcl->bSansWidget = true;
    pcl->SetName(L"Adresse");
    m_fen.vAddChampEx(pcl, 4);
    pcl->nRelease();
    EXPECT_EQ(pclCherche(L"Adresse", 1), pcl);
    plans().vsetNomPlan(2, L"FEN_Plans");
    EXPECT_EQ(pclCherche(L"FEN_Plans", 1), &m_fen);
}

TEST_F(PlansFenetre, ProgramKeepsItsPlaneObjectAfterTheWindowGoes) {
    CPlan* pclGarde = nullptr;
    {
        CFenPrincipaleEssai fen;
        fen.piGetPlanDeLaFenetre()->vsetNomPlan(7, L"Fin");
        CObjetAPCodeOBJ* pcl = fen.vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(L"Fin"), 1);
        ASSERT_NE(pcl, nullptr);
        pclGarde = pcl->vpclCastToPlan();
        ASSERT_NE(pclGarde, nullptr);
        pclGarde->vAddRef();
    }
    EXPECT_EQ(pclGarde->nGetPlan(), 7);
    pclGarde->vRelease();
}

TEST_F(PlansFenetre, TheLanguageFindsAPlaneInTheWindow) {
    CObjGate* pclGate = new CObjGate();
    void* p = pclGate->pclGetObjectFromName(L"adresse", static_cast<CObjetAPCodeOBJ*>(&m_fen));
    ASSERT_NE(p, nullptr);
    auto* pcl = static_cast<CObjetAPCodeOBJ*>(p);
    ASSERT_NE(pcl->vpclCastToPlan(), nullptr);
    EXPECT_EQ(pcl->vpclCastToPlan()->nGetPlan(), 3);
    EXPECT_EQ(pclGate->pclGetObjectFromName(L"Inconnu", static_cast<CObjetAPCodeOBJ*>(&m_fen)), nullptr);
    pclGate->Release();
}

}  // namespace
