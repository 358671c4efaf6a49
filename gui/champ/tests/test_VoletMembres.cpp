// Controls listed on several panes of a control with panes: the moves when
// a pane becomes active (z-order kept, controls outside the pane area at
// once, the others in stacking order), the stable renumbering of a pane's
// z-orders, and the move itself; then the tab pane's interface aggregate,
// called by raw slot index as a caller built elsewhere would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/champ/CIVoletOnglet.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_volet_membres {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::STSlot;
using kvchampessai::CChampEssai;

// A control with panes of nNbVolet tab panes, the first active. Activating
// a pane moves the multi-pane controls the way the tab control does before
// it shows the new pane, then records the index.
class COngletMembres : public CChampAVoletBase {
public:
    explicit COngletMembres(int nNbVolet) {
        SetName(L"ONG");
        for (int i = 0; i < nNbVolet; ++i) _AjouteVolet(new CVoletOnglet(this, i), 1);
        CChampAVoletBase::vSetVoletActif(0, 0);
    }
    ~COngletMembres() override { SupprimeToutVolet(); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }

    void Active(int k) {
        _DeplaceChampMultiVoletSurActivation(k);
        CChampAVoletBase::vSetVoletActif(k, 0);
    }
    CVoletBase* V(int i) const { return pclGetVoletBase(i); }
};

// A control without widget named as given, with a z-order before it is
// placed, added to a pane (which holds the only reference afterwards).
CChampEssai* pclAjoute(CVoletBase* pclVolet, const wchar_t* pszNom, int nZOrder, std::vector<int> tabVolets = {}) {
    auto* p = new CChampEssai();
    p->bSansWidget = true;
    p->SetName(pszNom);
    p->SetZOrderDirect(nZOrder);
    pclVolet->vAddChampEx(p, 4);
    for (int n : tabVolets) p->rclGetVolets()._AddVolet(n);
    p->nRelease();
    return p;
}

// A pane's direct controls in list order as "name:z-order ...".
std::string sPile(CVoletBase* pclVolet) {
    std::string s;
    for (int i = 0; i < pclVolet->nGetNbChamp(); ++i) {
        CChamp* p = pclVolet->pclGetChamp(i);
        if (!s.empty()) s += ' ';
        for (const wchar_t* q = p->pszGetName(); *q; ++q) s += static_cast<char>(*q);
        s += ':' + std::to_string(p->nGetZOrder());
    }
    return s;
}

TEST(VoletMembres, ChampSurLesVolets1Et3SuitLActivationEtGardeSonZOrder) {
    COngletMembres clOnglet(3);
    pclAjoute(clOnglet.V(0), L"B", 1);
    CChampEssai* pA = pclAjoute(clOnglet.V(0), L"A", 2, {0, 2});
    pclAjoute(clOnglet.V(0), L"C", 3);
    CChampEssai* pSeul = pclAjoute(clOnglet.V(0), L"S", 4);  // one pane only: never moves
    pclAjoute(clOnglet.V(2), L"D", 1);
    pclAjoute(clOnglet.V(2), L"E", 2);
    const int nRefs = static_cast<CObjetAPCode*>(pA)->nGetRefCount();

    clOnglet.Active(2);
    EXPECT_EQ(pA->pclGetConteneur(), clOnglet.V(2));
    EXPECT_EQ(pA->rclGetVolets().pclGetVoletCourant(), clOnglet.V(2));
    EXPECT_EQ(sPile(clOnglet.V(0)), "B:1 C:2 S:3");
    EXPECT_EQ(sPile(clOnglet.V(2)), "D:1 E:3 A:2");
    EXPECT_EQ(pSeul->pclGetConteneur(), clOnglet.V(0));
    EXPECT_EQ(static_cast<CObjetAPCode*>(pA)->nGetRefCount(), nRefs);
    // The list is kept: the control is still on panes 1 and 3.
    EXPECT_TRUE(pA->rclGetVolets().bEstVisibleDansVolet(0));
    EXPECT_TRUE(pA->rclGetVolets().bEstVisibleDansVolet(2));

    clOnglet.Active(1);  // not listed there: stays on pane 3
    EXPECT_EQ(pA->pclGetConteneur(), clOnglet.V(2));
    EXPECT_EQ(clOnglet.V(1)->nGetNbChamp(), 0);

    clOnglet.Active(0);
    EXPECT_EQ(pA->pclGetConteneur(), clOnglet.V(0));
    EXPECT_EQ(sPile(clOnglet.V(0)), "B:1 C:3 S:4 A:2");
    EXPECT_EQ(sPile(clOnglet.V(2)), "D:1 E:2");
}

TEST(VoletMembres, PlusieursChampsPassentDansLOrdreDeLaPile) {
    COngletMembres clOnglet(2);
    CChampEssai* pHaut = pclAjoute(clOnglet.V(0), L"H", 1, {0, 1});
    CChampEssai* pBas = pclAjoute(clOnglet.V(0), L"L", 1, {0, 1});  // placed below H: H becomes 2
    pclAjoute(clOnglet.V(1), L"D", 1);
    pclAjoute(clOnglet.V(1), L"E", 2);
    ASSERT_EQ(sPile(clOnglet.V(0)), "H:2 L:1");

    clOnglet.Active(1);
    EXPECT_EQ(pHaut->pclGetConteneur(), clOnglet.V(1));
    EXPECT_EQ(pBas->pclGetConteneur(), clOnglet.V(1));
    // Moved bottom first, each given back its place, both below the pane's
    // own controls.
    EXPECT_EQ(sPile(clOnglet.V(1)), "D:3 E:4 L:1 H:2");
    EXPECT_EQ(clOnglet.V(0)->nGetNbChamp(), 0);
}

TEST(VoletMembres, ChampHorsDeLaZoneDuVoletPasseAussitot) {
    COngletMembres clOnglet(3);
    CChampEssai* pExterne = pclAjoute(clOnglet.V(0), L"X", 1, {0, 2});
    pExterne->SetDansVoletMaisExterne(1);
    CChampEssai* pAutre = pclAjoute(clOnglet.V(0), L"B", 2);

    clOnglet.Active(2);
    EXPECT_EQ(pExterne->pclGetConteneur(), clOnglet.V(2));
    EXPECT_EQ(pAutre->pclGetConteneur(), clOnglet.V(0));
    clOnglet.Active(1);
    EXPECT_EQ(pExterne->pclGetConteneur(), clOnglet.V(2));
    clOnglet.Active(0);
    EXPECT_EQ(pExterne->pclGetConteneur(), clOnglet.V(0));
}

// Renumbering: ascending z-orders, 0 and below last, ties in list order.
TEST(VoletMembres, RenumerotationStable) {
    struct STCas {
        std::vector<int> tabZ;
        const char* pszAttendu;
    } tabCas[] = {
        {{3, 1, 2}, "c0:3 c1:1 c2:2"},
        {{5, 5, 1}, "c0:2 c1:3 c2:1"},
        {{0, 2, 0, 1}, "c0:3 c1:2 c2:4 c3:1"},
        {{-4, 9, 9, 9}, "c0:4 c1:1 c2:2 c3:3"},
    };
    for (const STCas& cas : tabCas) {
        COngletMembres clOnglet(1);
        CVoletBase* pclVolet = clOnglet.V(0);
        std::vector<CChampEssai*> tab;
        for (size_t i = 0; i < cas.tabZ.size(); ++i) {
            const std::wstring s = L"c" + std::to_wstring(i);
            tab.push_back(pclAjoute(pclVolet, s.c_str(), 0));
        }
        for (size_t i = 0; i < cas.tabZ.size(); ++i) tab[i]->SetZOrderDirect(cas.tabZ[i]);
        pclVolet->_ReforceZOrderChaqueChamp();
        EXPECT_EQ(sPile(pclVolet), cas.pszAttendu);
        // The container's z-order table follows the new numbers.
        for (size_t i = 0; i < tab.size(); ++i)
            EXPECT_EQ(pclVolet->pclGetChampFromZOrder(tab[i]->nGetZOrder()), tab[i]) << cas.pszAttendu;
    }
}

TEST(VoletMembres, DeplacementRefuseHorsDeLaListeOuSansVolet) {
    COngletMembres clOnglet(2);
    CChampEssai* p = pclAjoute(clOnglet.V(0), L"A", 1, {0, 1});
    for (int n : {-1, 2, 99, 0}) {
        p->_ChangeVolet(n);
        EXPECT_EQ(p->pclGetConteneur(), clOnglet.V(0)) << n;
    }
    p->ChangeVoletPourActivation(1);
    EXPECT_EQ(p->pclGetConteneur(), clOnglet.V(1));
    // A control on no pane has nowhere to go.
    CChampEssai clLibre;
    clLibre.bSansWidget = true;
    clLibre._ChangeVolet(0);
    EXPECT_EQ(clLibre.pclGetConteneur(), nullptr);
}

// The Volet property makes the real move now that panes move controls.
TEST(VoletMembres, ProprieteVoletDeplaceLeChamp) {
    COngletMembres clOnglet(3);
    CChampEssai* p = pclAjoute(clOnglet.V(0), L"A", 1);
    clOnglet.Active(2);
    CAny cl;
    cl.SetPSTRX(L"1,3");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(p->rclGetVolets().bSetPropVolet(p, cl, &clErreur));
    EXPECT_EQ(p->pclGetConteneur(), clOnglet.V(2));  // pane 3 is active and listed
    SetCAnyEntier(&cl, 2);
    EXPECT_TRUE(p->rclGetVolets().bSetPropVolet(p, cl, &clErreur));
    EXPECT_EQ(p->pclGetConteneur(), clOnglet.V(1));
    EXPECT_FALSE(p->rclGetVolets().bMultiVolet());
}

// ---------------------------------------------------------------------------
// The pane's interface aggregate

IVoletOnglet* piDe(CVoletBase* pclVolet) {
    auto* pcl = static_cast<CIObjetAPCodeOBJ*>(pclVolet->pIQueryInterface());
    return dynamic_cast<CIVoletOnglet*>(pcl);
}

TEST(CIVoletOnglet, SlotsALeurPlace) {
    using I = IVoletOnglet;
    using C = IConteneurChamp;
    const std::vector<STSlot> tab = {
        {"DestroyAgregat", 0, nSlotDe(&I::DestroyAgregat)},
        {"pclGetObjet", 3, nSlotDe(&I::pclGetObjet)},
        {"pszGetName", 4, nSlotDe(&I::pszGetName)},
        {"qwGetID", 6, nSlotDe(&I::qwGetID)},
        {"vGetNomTypeEnClairPourLangue", 54, nSlotDe(&I::vGetNomTypeEnClairPourLangue)},
        {"_OAP18_RESERVED20", 69, nSlotDe(&I::_OAP18_RESERVED20)},
        {"pclGetObjetAPCode", 70, nSlotDe(&I::pclGetObjetAPCode)},
        {"_OAPO_LIBRE", 81, nSlotDe(&I::_OAPO_LIBRE)},
        {"_OAPO9_RESERVED13", 101, nSlotDe(&I::_OAPO9_RESERVED13)},
        {"hGetHwnd", 102, nSlotDe(&I::hGetHwnd)},
        {"AddChampExterne", 103, nSlotDe(&I::AddChampExterne)},
        {"vbEstVoletDynamique", 104, nSlotDe(&I::vbEstVoletDynamique)},
        {"nGetNbChamp", 4, nSlotDe(&C::nGetNbChamp)},
        {"AddChamp", 8, nSlotDe(&C::AddChamp)},
        {"InitListeZOrder", 12, nSlotDe(&C::InitListeZOrder)},
        {"piGetChampProfondeur", 16, nSlotDe(&C::piGetChampProfondeur)},
        {"_CC_RESERVERD6", 20, nSlotDe(&C::_CC_RESERVERD6)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

TEST(CIVoletOnglet, AppelsParSlot) {
    COngletMembres clOnglet(2);
    CVoletBase* pclVolet = clOnglet.V(1);
    pclVolet->SetName(L"PANE2");
    CChampEssai* pA = pclAjoute(pclVolet, L"A", 1);
    pclAjoute(pclVolet, L"B", 2);
    IVoletOnglet* pi = piDe(pclVolet);
    ASSERT_NE(pi, nullptr);
    pi->Release();  // the query's reference
    void* p1 = pi;
    void* p2 = static_cast<IConteneurChamp*>(pi);
    ASSERT_NE(p1, p2);

    // The same pane from both pointers, counted from both.
    CObjet* pclObjet = static_cast<CObjetAPCode*>(pclVolet);
    EXPECT_EQ(AppelSlot<CObjet*>(p1, 3), pclObjet);
    EXPECT_EQ(AppelSlot<CObjet*>(p2, 3), pclObjet);
    const int nRefs = pclVolet->nGetRefCount();
    AppelSlot<void>(p1, 1);
    AppelSlot<void>(p2, 1);
    EXPECT_EQ(pclVolet->nGetRefCount(), nRefs + 2);
    AppelSlot<int>(p1, 2);
    AppelSlot<int>(p2, 2);
    EXPECT_EQ(pclVolet->nGetRefCount(), nRefs);

    // First pointer: the object-with-code table and the pane's own slots.
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(p1, 4)), L"PANE2");
    EXPECT_EQ(AppelSlot<uint64_t>(p1, 6), pclVolet->qwGetID());
    EXPECT_EQ(AppelSlot<CObjetAPCode*>(p1, 70), static_cast<CObjetAPCode*>(pclVolet));
    EXPECT_EQ(AppelSlot<const wchar_t*>(p1, 81), nullptr);
    AppelSlot<void>(p1, 60);  // reserved: nothing
    EXPECT_EQ(AppelSlot<HWND_CHAMP>(p1, 102), nullptr);
    EXPECT_EQ(AppelSlot<int>(p1, 104), 0);

    // Second pointer: the pane's direct controls.
    EXPECT_EQ(AppelSlot<int>(p2, 4), pclVolet->nGetNbChamp());
    EXPECT_EQ(AppelSlot<int>(p2, 4), 2);
    EXPECT_EQ((AppelSlot<CChamp*, int>(p2, 5, 0)), pA);
    EXPECT_EQ((AppelSlot<CChamp*, const wchar_t*>(p2, 7, L"B")), pclVolet->pclGetChamp(1));
    EXPECT_EQ((AppelSlot<CChamp*, int>(p2, 13, 1)), pA);
    auto* pC = new CChampEssai();
    pC->bSansWidget = true;
    AppelSlot<void, CChamp*>(p2, 8, pC);  // AddChamp
    EXPECT_EQ(pC->pclGetConteneur(), pclVolet);
    EXPECT_EQ(AppelSlot<int>(p2, 4), 3);
    AppelSlot<void, CChamp*>(p2, 9, pC);  // DelChamp
    EXPECT_EQ(AppelSlot<int>(p2, 4), 2);
    AppelSlot<void>(p2, 17);  // reserved: nothing
    pC->nRelease();

    // AddChampExterne through its slot puts the control on the pane.
    auto* pX = new CChampEssai();
    pX->bSansWidget = true;
    AppelSlot<void, CChamp*>(p1, 103, pX);
    EXPECT_EQ(pX->pclGetConteneur(), pclVolet);
    EXPECT_EQ(AppelSlot<int>(p2, 4), 3);
    pX->nRelease();

    // The destructor's deleting form follows the pane's slots: called on an
    // aggregate of its own, it frees that aggregate alone (the leak check
    // and the pane's own aggregate show it).
    auto* piSeul = new CIVoletOnglet(static_cast<CVoletOnglet*>(pclVolet));
    AppelSlot<void>(static_cast<IVoletOnglet*>(piSeul), 106);
    EXPECT_EQ(AppelSlot<int>(p2, 4), 3);
}

}  // namespace test_volet_membres
