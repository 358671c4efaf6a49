// Orders of a container's controls: z-order upkeep and its repairs, tab
// order and its enumeration, focus moves, overlap lists (planes, floating
// tool bars, anchoring reach) and both orders pushed to real Qt widgets.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_ordres_conteneur {

// A test control that may sit in a floating tool bar.
class CChampOrdre : public CChampEssai {
public:
    explicit CChampOrdre(int nId = 2) : CChampEssai(nId) {}
    bool bBarreFlottante = false;
    bool bDansBarreOutilFlottante() override { return bBarreFlottante; }
    // The container's choice of control is what these tests look at: the
    // chosen one simply becomes the window's focus control.
    bool bSetFocus(int, CChamp**) override {
        _DevientChampFocusFenetre();
        return true;
    }
    // Where the destruction of the native widget is recorded.
    std::vector<CChamp*>* pJournalDestruction = nullptr;
    void vDestruitChampSystemeGenerique() override {
        if (pJournalDestruction) pJournalDestruction->push_back(this);
    }
};

// A control holding controls, recording the destruction of its widget.
class CConteneurOrdre : public CChampConteneurEssai {
public:
    std::vector<CChamp*>* pJournalDestruction = nullptr;
    void vDestruitChampSystemeGenerique() override {
        if (pJournalDestruction) pJournalDestruction->push_back(this);
    }
};


void Place(CChamp* p, int x, int y, int l, int h) {
    p->SetPositionInitiale(x, y);
    p->SetSizeInitialeDirectAPI(l, h);
    p->SetPosition_NoWindowCall(x, y);
    p->SetDimention_NoWindowCall(l, h);
}

// Adds a new control with that z-order (and tab-order number) as the
// stream and the program add them; the container keeps the only reference.
template <typename T = CChampOrdre>
T* Ajoute(CConteneurChamp& clConteneur, int nZ, int nTab = CChamp::TAB_ORDER_A_LA_FIN) {
    auto* p = new T();
    p->SetZOrderDirect(nZ);
    p->SetTabOrderDirect(nTab);
    clConteneur.vAddChampEx(p, 0);
    p->nRelease();
    return p;
}

// The z-order table holds every child at the place of its z-order.
void VerifieTable(CConteneurChamp& c) {
    for (int i = 0; i < c.nGetNbChamp(); ++i) {
        CChamp* p = c.pclGetChamp(i);
        EXPECT_EQ(c.pclGetChampFromZOrder(p->nGetZOrder()), p) << "child " << i << " z " << p->nGetZOrder();
    }
    EXPECT_EQ(c.vpclEnumereChamp_ParZOrder(c.nGetNbChamp()), nullptr);
}

// ---------------------------------------------------------------------------
// Z-order

TEST(OrdresConteneur, AjoutDansLeZOrder) {
    CFenPrincipaleEssai clFen;
    for (int i = 0; i < 3; ++i) Ajoute(clFen, 0);  // each on top
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
    Ajoute(clFen, 2);  // inserted at 2: the controls from 2 up move up
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 3, 4, 2}));
    Ajoute(clFen, 99);  // above the count: at the count, under nothing
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 3, 4, 2, 5}));
    Ajoute(clFen, CChamp::NON_PLACE);  // not placed: left alone
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 3, 4, 2, 5, -2}));
    clFen.InitListeZOrder();
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 3, 4, 2, 5, 6}));
    VerifieTable(clFen);
}

TEST(OrdresConteneur, ChangeZOrderChamp) {
    struct Cas {
        int nChamp, nZ;
        std::vector<int> attendu;
    };
    const Cas cas[] = {
        {1, 1000, {1, 5, 2, 3, 4}},  // past the end: on top, at n
        {3, 0, {2, 3, 4, 1, 5}},     // below 1: at the bottom
        {4, 2, {1, 3, 4, 5, 2}},
        {0, 1, {1, 2, 3, 4, 5}},  // already there
        {4, 6, {1, 2, 3, 4, 5}},  // n + 1 for the top control: unchanged
    };
    for (const Cas& c : cas) {
        CFenPrincipaleEssai clFen;
        for (int i = 0; i < 5; ++i) Ajoute(clFen, 0);
        clFen.ChangeZOrderChamp(clFen.pclGetChamp(c.nChamp), c.nZ);
        EXPECT_EQ(ZOrders(clFen), c.attendu) << "control " << c.nChamp << " to " << c.nZ;
        VerifieTable(clFen);
    }
    // A control of another container moves nothing here.
    CFenPrincipaleEssai clFen;
    for (int i = 0; i < 3; ++i) Ajoute(clFen, 0);
    CChampOrdre clEtranger;
    clEtranger.SetZOrderDirect(3);
    clFen.ChangeZOrderChamp(&clEtranger, 1);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
}

// The values read from a stream, repaired by InitListeZOrder: zeros take
// the highest free values in creation order, and whatever would still
// leave a hole (duplicates, gaps, values past n, negatives) is renumbered
// 1..n by (value read, creation order).
TEST(OrdresConteneur, ReparationApresLecture) {
    struct Cas {
        std::vector<int> lus, attendu;
    };
    const Cas cas[] = {
        {{2, 1, 3}, {2, 1, 3}},
        {{0, 0}, {2, 1}},
        {{1, 0, 0, 4}, {1, 3, 2, 4}},
        {{3, 3, 1}, {2, 3, 1}},
        {{5, 0, 5}, {2, 1, 3}},
        {{1, 2, 5}, {1, 2, 3}},
        {{-2, 1, 7}, {3, 1, 2}},
        {{4, 4, 4, 4}, {1, 2, 3, 4}},
    };
    for (const Cas& c : cas) {
        CFenPrincipaleEssai clFen;
        for (size_t i = 0; i < c.lus.size(); ++i) Ajoute(clFen, 0);
        for (size_t i = 0; i < c.lus.size(); ++i) clFen.pclGetChamp(static_cast<int>(i))->SetZOrderDirect(c.lus[i]);
        clFen.InitListeZOrder();
        EXPECT_EQ(ZOrders(clFen), c.attendu) << ::testing::PrintToString(c.lus);
        VerifieTable(clFen);
    }
}

TEST(OrdresConteneur, ReparationSiChampIgnore) {
    struct Cas {
        std::vector<int> lus, attendu;
    };
    const Cas cas[] = {
        {{1, 3}, {1, 2}},        // record 2 was skipped
        {{2, 5, 4}, {1, 3, 2}},  // in z-order
        {{2, 1}, {2, 1}},        // nothing past n: unchanged
    };
    for (const Cas& c : cas) {
        CFenPrincipaleEssai clFen;
        for (size_t i = 0; i < c.lus.size(); ++i) Ajoute(clFen, 0);
        for (size_t i = 0; i < c.lus.size(); ++i) clFen.pclGetChamp(static_cast<int>(i))->SetZOrderDirect(c.lus[i]);
        clFen._RepareZOrderSiChampIgnore();
        EXPECT_EQ(ZOrders(clFen), c.attendu) << ::testing::PrintToString(c.lus);
    }
}

TEST(OrdresConteneur, RetraitDuZOrder) {
    CFenPrincipaleEssai clFen;
    for (int i = 0; i < 4; ++i) Ajoute(clFen, 0);
    clFen.DelChamp(clFen.pclGetChamp(1));  // z 2: the gap closes
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
    VerifieTable(clFen);
    // A control with no place in the stack leaves no gap: the others keep
    // their values instead of sliding out of 1..n.
    CChamp* p = Ajoute(clFen, 0);
    p->SetZOrderDirect(0);
    clFen.DelChamp(p);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
    // Flag 1: only a control that holds its table entry is taken out.
    p = clFen.pclGetChamp(0);
    p->SetZOrderDirect(3);
    clFen.RemoveFromZOrder(p, 1);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{3, 2, 3}));
}

// ---------------------------------------------------------------------------
// Tab order

TEST(OrdresConteneur, PlacesDansLeTabOrder) {
    CFenPrincipaleEssai clFen;
    for (int i = 0; i < 3; ++i) Ajoute(clFen, 0);  // -1: appended
    EXPECT_EQ(TabOrders(clFen), (std::vector<int>{0, 1, 2}));
    Ajoute(clFen, 0, 1);  // opens place 1
    EXPECT_EQ(TabOrders(clFen), (std::vector<int>{0, 2, 3, 1}));
    CChampOrdre* pSansTab = Ajoute(clFen, 0, CChamp::NON_PLACE);
    EXPECT_EQ(pSansTab->nGetTabOrder(), CChamp::NON_PLACE);
    clFen.DelChamp(clFen.pclGetChamp(3));  // the gap closes
    EXPECT_EQ(TabOrders(clFen), (std::vector<int>{0, 1, 2, -2}));
    // A control off the tab-stop flag is neither numbered nor moved.
    auto* pHors = new CChampOrdre();
    pHors->SetTabStop(false);
    clFen.vAddChampEx(pHors, 0);
    pHors->nRelease();
    Ajoute(clFen, 0, 0);
    EXPECT_EQ(TabOrders(clFen), (std::vector<int>{1, 2, 3, -2, -1, 0}));
    // Removing an unnumbered control moves nobody.
    clFen.RemoveFromTabOrder(pHors);
    pSansTab->SetTabOrderDirect(CChamp::TAB_ORDER_A_LA_FIN);
    clFen.RemoveFromTabOrder(pSansTab);
    EXPECT_EQ(TabOrders(clFen), (std::vector<int>{1, 2, 3, -1, -1, 0}));
    // The repair numbers the -1 of tab-stop controls in creation order.
    clFen._RepareTabOrder();
    EXPECT_EQ(TabOrders(clFen), (std::vector<int>{1, 2, 3, 4, -1, 0}));
    EXPECT_EQ(clFen.pclGetFirstInTabOrder(), clFen.pclGetChamp(5));
    EXPECT_EQ(clFen._pclGetLastInTabOrder(), clFen.pclGetChamp(3));
}

TEST(OrdresConteneur, EnumerationParTabOrder) {
    CFenPrincipaleEssai clFen;
    CChampOrdre* p[3];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);
    p[0]->SetTabOrderDirect(2);
    p[1]->SetTabOrderDirect(0);
    p[2]->SetTabOrderDirect(1);
    for (int nTour = 0; nTour < 2; ++nTour) {
        EXPECT_EQ(clFen.vpclEnumereChamp_ParTabOrder(0), p[1]);
        EXPECT_EQ(clFen.vpclEnumereChamp_ParTabOrder(1), p[2]);
        EXPECT_EQ(clFen.vpclEnumereChamp_ParTabOrder(2), p[0]);
    }
    EXPECT_EQ(clFen.vpclEnumereChamp_ParTabOrder(3), nullptr);
    // Controls out of the tab order come last, lowest z-order first.
    p[0]->SetTabStop(false);
    p[1]->SetTabStop(false);
    EXPECT_EQ(clFen.pclGetChamp_ParTabOrder(0), p[2]);
    EXPECT_EQ(clFen.pclGetChamp_ParTabOrder(1), p[0]);
    EXPECT_EQ(clFen.pclGetChamp_ParTabOrder(2), p[1]);
}

// ---------------------------------------------------------------------------
// Focus

TEST(OrdresConteneur, FocusSuivantEtPrecedent) {
    CFenPrincipaleEssai clFen;
    CChampOrdre* p[3];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);
    struct Cas {
        int nDepart;  // -1: a control outside the container
        bool bSuivant;
        int nAttendu;
    };
    const Cas cas[] = {
        {0, true, 1},
        {2, true, 0},  // after the last: back to the first
        {1, false, 0},
        {0, false, 2},  // before the first: the last
        {-1, true, 0},
        {-1, false, 2},
    };
    CChampOrdre clEtranger;
    for (const Cas& c : cas) {
        clFen.SetChampFocusEnCours(nullptr);
        CChamp* pDepart = c.nDepart < 0 ? static_cast<CChamp*>(&clEtranger) : p[c.nDepart];
        if (c.bSuivant) clFen.DonneFocusSuivant(pDepart, 0);
        else clFen.DonneFocusPrecedent(pDepart);
        EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[c.nAttendu]) << c.nDepart << (c.bSuivant ? " next" : " previous");
    }
    // A control owned by a child (a cell of a looper) moves on from its owner.
    CChampOrdre clCellule;
    clCellule.SetChampParentDirect(p[0]);
    clFen.DonneFocusSuivantCause(&clCellule, 5);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[1]);
    // A tab-stop control left unplaced (-2) holds no place: it is neither
    // the first nor the one before number 0.
    p[1]->SetTabOrderDirect(CChamp::NON_PLACE);
    clFen.DonneFocusSuivant(&clEtranger, 0);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[0]);
    clFen.DonneFocusPrecedent(p[0]);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[2]);
    clFen.DonneFocusSuivant(p[0], 0);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[2]);
}

// Walking the tab order from the focus control, step after step (each step
// starts from the control the previous one chose), follows the order as it
// is at each step: equal orders, a control that stops being a tab stop, a
// new order, and a control added during the walk.
TEST(OrdresConteneur, FocusSuivantPasAPas) {
    CFenPrincipaleEssai clFen;
    CChampOrdre* p[5];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);
    const int anOrdre[5] = {0, 1, 1, 2, 3};
    for (int i = 0; i < 5; ++i) p[i]->SetTabOrderDirect(anOrdre[i]);
    auto pas = [&] {
        clFen.DonneFocusSuivant(clFen.pclGetChampFocusDirect(), 0);
        return clFen.pclGetChampFocusDirect();
    };
    clFen.DonneFocusSuivant(p[0], 0);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[1]);
    EXPECT_EQ(pas(), p[3]);  // past every control of order 1
    EXPECT_EQ(pas(), p[4]);
    EXPECT_EQ(pas(), p[0]);  // after the last: the first
    p[1]->SetTabStop(false);
    EXPECT_EQ(pas(), p[2]);
    // Taken out of the order, it moved the later ones down to 1 and 2.
    p[3]->SetTabOrderDirect(7);
    EXPECT_EQ(pas(), p[4]);
    EXPECT_EQ(pas(), p[3]);
    // A control added between two steps is met in its place.
    clFen.DonneFocusSuivant(p[2], 0);
    ASSERT_EQ(clFen.pclGetChampFocusDirect(), p[4]);
    CChampOrdre* pclNouveau = Ajoute(clFen, 0);
    pclNouveau->SetTabOrderDirect(4);
    EXPECT_EQ(pas(), pclNouveau);
}

// The tab stops a walk step reads are noted per container: every change of
// what a control's place is read from (its flags, state, planes, owner, the
// window's own state), made between two steps, is met at the next step, and
// undone, puts the control back.
TEST(OrdresConteneur, FocusSuivantSuitLesEtats) {
    CFenPrincipaleEssai clFen;
    CChampOrdre* p[4];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);
    for (int i = 0; i < 4; ++i) p[i]->SetTabOrderDirect(i);
    CChampOrdre clAutre;
    CAny clPlan2, clPlan0;
    SetCAnyEntier(&clPlan2, 2);
    SetCAnyEntier(&clPlan0, 0);
    struct STCas {
        const char* pszNom;
        std::function<void()> fChange, fRetour;
        CChamp* pclAttendu;  // the next one from p[0] once changed
    };
    const STCas aCas[] = {
        {"hidden", [&] { p[1]->SetVisible(0, nullptr, nullptr); }, [&] { p[1]->SetVisible(1, nullptr, nullptr); }, p[2]},
        {"greyed", [&] { p[1]->SetState(CFenCommun::FEN_GRISE); }, [&] { p[1]->SetState(CFenCommun::FEN_ACTIF); }, p[2]},
        {"read only", [&] { p[1]->SetState(CFenCommun::FEN_LECTURE_SEULE); },
         [&] { p[1]->SetState(CFenCommun::FEN_ACTIF); }, p[2]},
        {"in a plane not shown", [&] { p[1]->SetPlanVisibleSelonParent(clPlan2); },
         [&] { p[1]->SetPlanVisibleSelonParent(clPlan0); }, p[2]},
        {"owned by a greyed control", [&] {
             clAutre.SetState(CFenCommun::FEN_GRISE);
             p[1]->SetChampParentDirect(&clAutre);
         }, [&] { p[1]->SetChampParentDirect(nullptr); }, p[2]},
        {"window greyed", [&] { clFen.SetState(CFenCommun::FEN_GRISE); }, [&] { clFen.SetState(CFenCommun::FEN_ACTIF); },
         p[0]},
    };
    for (const STCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        // A whole walk first: every control is noted.
        clFen.SetChampFocusEnCours(p[0]);
        for (int i = 0; i < 4; ++i) clFen.DonneFocusSuivant(clFen.pclGetChampFocusDirect(), 0);
        ASSERT_EQ(clFen.pclGetChampFocusDirect(), p[0]);
        c.fChange();
        clFen.DonneFocusSuivant(p[0], 0);
        EXPECT_EQ(clFen.pclGetChampFocusDirect(), c.pclAttendu);
        c.fRetour();
        clFen.SetChampFocusEnCours(p[0]);
        clFen.DonneFocusSuivant(p[0], 0);
        EXPECT_EQ(clFen.pclGetChampFocusDirect(), p[1]);
    }
}

TEST(OrdresConteneur, FocusSansChampVaALaFenetre) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    auto* p = new CChampOrdre();
    p->SetTabStop(false);
    clFen.vAddChampEx(p, 0);
    p->nRelease();
    CChampOrdre clEtranger;
    clEtranger.SetFenetrePrincipale(&clFen);
    clFen.DonneFocusSuivant(&clEtranger, 1);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), nullptr);
    EXPECT_EQ(clFen.pGetFenetre()->focusWidget(), clFen.pGetFenetre());
}

// ---------------------------------------------------------------------------
// Comparisons and the native widgets

TEST(OrdresConteneur, OrdreWin32) {
    CFenPrincipaleEssai clFen;
    CChampOrdre* p[4];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);  // z 1..4
    p[1]->bPrioritaireSouris = true;
    p[3]->bDessusDeTout = true;
    CTTableauPtr<CChamp> tab;
    clFen.GetListeChampZOrderWIN32(tab);
    ASSERT_EQ(tab.nGetNbElement(), 4);
    const CChamp* attendu[] = {p[1], p[3], p[2], p[0]};  // priority, then top first
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tab[i], attendu[i]) << i;
    // Topmost controls last, then by z-order; plain z-order.
    CChamp* a = p[3];
    CChamp* b = p[0];
    EXPECT_GT(CConteneurChamp::nCompareZorderEtTopMostCallback(&a, &b), 0);
    EXPECT_LT(CConteneurChamp::nCompareZorderEtTopMostCallback(&b, &a), 0);
    EXPECT_GT(CConteneurChamp::nCompareZOrderChamp(&a, &b), 0);
    EXPECT_EQ(CConteneurChamp::nCompareZOrderChamp(&a, &a), 0);
}

// The native stacking and keyboard orders on real widgets, offscreen.
TEST(OrdresConteneur, OrdresPoussesAuxWidgets) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    QWidget* pParent = clFen.pGetFenetre();
    CChampOrdre* p[4];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);
    auto* pConteneur = Ajoute<CConteneurOrdre>(clFen, 0);
    CChampOrdre* pFils[2];
    for (auto& pcl : pFils) pcl = Ajoute(pConteneur->rclConteneur(), 0);
    // z-orders 3, 1, 4, 2 (container 5); control 2 takes the mouse first.
    const int z[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i) p[i]->SetZOrderDirect(z[i]);
    p[2]->bPrioritaireSouris = true;
    clFen.InitListeZOrder();
    // Tab order: 1, container (its children 1 then 0), 3, 0, 2.
    const int tab[] = {3, 0, 4, 2};
    for (int i = 0; i < 4; ++i) p[i]->SetTabOrderDirect(tab[i]);
    pConteneur->SetTabOrderDirect(1);
    pFils[0]->SetTabOrderDirect(1);
    pFils[1]->SetTabOrderDirect(0);
    // Created in creation order, so Qt's own order is the creation order.
    for (CChamp* pcl : {static_cast<CChamp*>(p[0]), static_cast<CChamp*>(p[1]), static_cast<CChamp*>(p[2]),
                        static_cast<CChamp*>(p[3]), static_cast<CChamp*>(pConteneur)})
        ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr));
    for (CChampOrdre* pcl : pFils)
        ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(pConteneur->pGetFenetre()), 1, nullptr, nullptr));

    clFen.UpdateQTZOrder();
    // Qt lists the children from the bottom of the stack to its top.
    std::vector<QObject*> vAttendu = {p[1]->pGetFenetre(), p[3]->pGetFenetre(), p[0]->pGetFenetre(),
                                      pConteneur->pGetFenetre(), p[2]->pGetFenetre()};
    std::vector<QObject*> vLu;
    for (QObject* pObjet : pParent->children())
        if (pObjet->isWidgetType()) vLu.push_back(pObjet);
    EXPECT_EQ(vLu, vAttendu);

    clFen.UpdateQTTabOrder();
    std::vector<QWidget*> vChaine = {p[1]->pGetFenetre(),     pFils[1]->pGetFenetre(), pFils[0]->pGetFenetre(),
                                     p[3]->pGetFenetre(),     p[0]->pGetFenetre(),     p[2]->pGetFenetre()};
    for (size_t i = 0; i + 1 < vChaine.size(); ++i)
        EXPECT_EQ(vChaine[i]->nextInFocusChain(), vChaine[i + 1]) << i;

    // The native widgets are destroyed in the same order as they stack,
    // those of the direct children only.
    std::vector<CChamp*> vDetruits;
    for (CChampOrdre* pcl : p) pcl->pJournalDestruction = &vDetruits;
    pConteneur->pJournalDestruction = &vDetruits;
    for (CChampOrdre* pcl : pFils) pcl->pJournalDestruction = &vDetruits;
    clFen.xDestroyChamp();
    EXPECT_EQ(vDetruits, (std::vector<CChamp*>{p[2], pConteneur, p[0], p[3], p[1]}));
}

// A control made at run time takes its place in the native stack alone:
// the same order as a full restack, under the parent's widgets that are no
// control's, for a new control in the middle and one at the top.
TEST(OrdresConteneur, NouveauChampPlaceSeulDansLaPile) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    for (int zNouveau : {2, 9}) {
        CFenPrincipaleEssai clFen;
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        QWidget* pParent = clFen.pGetFenetre();
        CChampOrdre* p[3];
        const int z[] = {3, 1, 4};
        for (int i = 0; i < 3; ++i) {
            p[i] = Ajoute(clFen, 0);
            p[i]->SetZOrderDirect(z[i]);
        }
        clFen.InitListeZOrder();
        for (CChampOrdre* pcl : p) ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr));
        clFen.UpdateQTZOrder();
        auto* pAutre = new QWidget(pParent);  // no control's: stays on top
        CChampOrdre* pNouveau = Ajoute(clFen, 0);
        pNouveau->SetZOrderDirect(zNouveau);
        clFen.InitListeZOrder();
        ASSERT_TRUE(pNouveau->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr));
        clFen._PlaceQTZOrder(pNouveau);
        auto pile = [&] {
            std::vector<QObject*> v;
            for (QObject* pObjet : pParent->children())
                if (pObjet->isWidgetType()) v.push_back(pObjet);
            return v;
        };
        const std::vector<QObject*> vPlace = pile();
        clFen.UpdateQTZOrder();
        EXPECT_EQ(vPlace, pile()) << zNouveau;
        EXPECT_EQ(vPlace.back(), pAutre) << zNouveau;
    }
}

// ---------------------------------------------------------------------------
// Overlap

TEST(OrdresConteneur, Superpositions) {
    struct Cas {
        const char* nom;
        tagRECT rcA, rcB;
        unsigned fA, fB;
        int nPlanA, nPlanB;
        bool bBarreA, bBarreB;
        bool bAttendu;
    };
    // Window: initial 400 x 400, minimum 250 x 300, no maximum growth (the
    // maximum is the initial size): shrink-left 150, shrink-up 100.
    const Cas cas[] = {
        {"meets", {0, 0, 100, 50}, {50, 20, 150, 80}, 0, 0, 0, 0, false, false, true},
        {"edges touch", {0, 0, 100, 50}, {100, 0, 200, 50}, 0, 0, 0, 0, false, false, false},
        {"apart", {0, 0, 100, 50}, {0, 60, 100, 90}, 0, 0, 0, 0, false, false, false},
        {"different planes", {0, 0, 100, 50}, {50, 20, 150, 80}, 0, 0, 1, 2, false, false, false},
        {"same plane", {0, 0, 100, 50}, {50, 20, 150, 80}, 0, 0, 2, 2, false, false, true},
        {"plane 0 is every plane", {0, 0, 100, 50}, {50, 20, 150, 80}, 0, 0, 0, 2, false, false, true},
        {"one in a floating bar", {0, 0, 100, 50}, {50, 20, 150, 80}, 0, 0, 0, 0, true, false, false},
        {"both in a floating bar", {0, 0, 100, 50}, {50, 20, 150, 80}, 0, 0, 0, 0, true, true, true},
        {"moves right over a control on its left", {300, 0, 350, 50}, {160, 0, 200, 50}, 4, 0, 0, 0, false, false,
         true},
        {"beyond the shrink range", {300, 0, 350, 50}, {100, 0, 140, 50}, 4, 0, 0, 0, false, false, false},
        {"both move right", {300, 0, 350, 50}, {160, 0, 200, 50}, 4, 4, 0, 0, false, false, false},
        {"moves down over a control above", {0, 300, 50, 320}, {0, 210, 50, 250}, 1, 0, 0, 0, false, false, true},
        {"both move down", {0, 300, 50, 320}, {0, 210, 50, 250}, 1, 1, 0, 0, false, false, false},
    };
    for (const Cas& c : cas) {
        CFenPrincipaleEssai clFen;
        clFen.SetTailleEtLimites(400, 400, 250, 300, 400, 400);
        CChampOrdre* a = Ajoute(clFen, 0);
        CChampOrdre* b = Ajoute(clFen, 0);
        Place(a, c.rcA.left, c.rcA.top, c.rcA.right - c.rcA.left, c.rcA.bottom - c.rcA.top);
        Place(b, c.rcB.left, c.rcB.top, c.rcB.right - c.rcB.left, c.rcB.bottom - c.rcB.top);
        a->SetFlagAutoResize(c.fA);
        b->SetFlagAutoResize(c.fB);
        if (c.nPlanA) a->rclGetPlans().SetPropPlanSimpleInt(c.nPlanA);
        if (c.nPlanB) b->rclGetPlans().SetPropPlanSimpleInt(c.nPlanB);
        a->bBarreFlottante = c.bBarreA;
        b->bBarreFlottante = c.bBarreB;
        EXPECT_EQ(clFen._bChampSuperpose(a, b, 1), c.bAttendu) << c.nom;
        EXPECT_EQ(clFen._bChampSuperpose(b, a, 1), c.bAttendu) << c.nom;
        clFen.InitListeZOrder();
        // a (z 1) lies under b (z 2).
        EXPECT_EQ(a->bDansListeSuperpositionSup(b), c.bAttendu) << c.nom;
        EXPECT_EQ(b->bALienSuperposition(a, 0), c.bAttendu) << c.nom;
    }
    // A control of type 119 overlaps nothing, except in edit mode.
    CFenPrincipaleEssai clFen;
    auto* a = new CChampOrdre(119);
    clFen.vAddChampEx(a, 0);
    a->nRelease();
    CChampOrdre* b = Ajoute(clFen, 0);
    Place(a, 0, 0, 100, 50);
    Place(b, 50, 20, 100, 60);
    EXPECT_FALSE(clFen._bChampSuperpose(a, b, 0));
    EXPECT_FALSE(clFen._bChampSuperpose(b, a, 0));
    EXPECT_TRUE(clFen._bChampSuperposeImmediat(a, b));
    clFen.SetModeEdition(true);
    EXPECT_TRUE(clFen._bChampSuperpose(a, b, 0));
}

TEST(OrdresConteneur, ListesDeSuperposition) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenPrincipaleEssai clFen;
    CChampOrdre* p[3];
    for (auto& pcl : p) pcl = Ajoute(clFen, 0);
    Place(p[0], 0, 0, 100, 100);
    Place(p[1], 50, 50, 100, 100);
    Place(p[2], 500, 500, 10, 10);
    clFen.InitListeZOrder();
    clFen.InitListeZOrder();  // rebuilt, not doubled
    EXPECT_EQ(p[0]->nGetNbChampDessus(), 1);
    EXPECT_EQ(p[1]->nGetNbChampDessous(), 1);
    EXPECT_EQ(p[2]->nGetNbChampDessous() + p[2]->nGetNbChampDessus(), 0);
    // The control moves over the other: its lists follow its current frame.
    p[2]->SetPosition_NoWindowCall(120, 120);
    clFen.UpdateListeZOrder(p[2], 0);
    clFen.UpdateListeZOrder(p[2], 0);
    EXPECT_EQ(p[2]->nGetNbChampDessous(), 1);
    EXPECT_TRUE(p[1]->bDansListeSuperpositionSup(p[2]));
    EXPECT_FALSE(p[0]->bDansListeSuperpositionSup(p[2]));
    // A control added unplaced (as a clone is) then put at the end.
    CChampOrdre* pClone = Ajoute(clFen, CChamp::NON_PLACE);
    Place(pClone, 60, 60, 10, 10);
    pClone->SetZOrderDirect(0);
    clFen.AddChampFinListeZOrder(pClone);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3, 4}));
    VerifieTable(clFen);
    EXPECT_TRUE(p[0]->bDansListeSuperpositionSup(pClone));
    EXPECT_TRUE(p[1]->bDansListeSuperpositionSup(pClone));
    EXPECT_EQ(pClone->nGetNbChampDessous(), 2);
    clFen.DelChamp(pClone);
    // A control recorded above every child on screen (a child left of the
    // window is skipped), once.
    Place(p[2], -50, 0, 20, 20);
    clFen.InitListeZOrder();
    CChampOrdre clDessus;
    clFen.AjouteSuperpositionAuDessus(&clDessus);
    clFen.AjouteSuperpositionAuDessus(&clDessus);
    EXPECT_EQ(clDessus.nGetNbChampDessous(), 2);
    EXPECT_TRUE(p[0]->bDansListeSuperpositionSup(&clDessus));
    EXPECT_FALSE(p[2]->bDansListeSuperpositionSup(&clDessus));
    // Removing a child takes it out of every list.
    clFen.DelChamp(p[1]);
    EXPECT_EQ(p[0]->nGetNbChampDessus(), 1);
    EXPECT_EQ(clDessus.nGetNbChampDessous(), 1);
    clDessus.RemoveRefExterneListesSuperposition();
    clDessus.RAZListeSuperposition();
}

// Many controls of every kind of frame (empty, negative, far out, covering
// the others, equal, anchored ones): the lists the container makes are the
// ones the pair test gives for every two controls, each in ascending
// z-order.
TEST(OrdresConteneur, ListesDeSuperpositionDeNombreuxChamps) {
    uint32_t nGraine = 12345;
    const auto nAlea = [&](int nMax) {
        nGraine = nGraine * 1103515245u + 12345u;
        return static_cast<int>((nGraine >> 8) % static_cast<uint32_t>(nMax));
    };
    // Frames of any size (many larger than the pair search's cells), and
    // frames of alike sizes with a few much larger ones (each frame then in
    // the cell of its corner, the larger ones tested against all): the
    // lists are what the pair test gives for every two controls.
    const auto Quelconque = [&](int i, CChampOrdre* pcl, const std::vector<CChampOrdre*>& p) {
        if (i % 97 == 5) Place(pcl, -10, -10, 3000, 3000);
        else if (i % 50 == 7) Place(pcl, p.back()->nGetPosX(), p.back()->nGetPosY(), p.back()->nGetLargeur(), 40);
        else if (i % 61 == 3) Place(pcl, 1000000000, 20, 50, 50);
        else Place(pcl, nAlea(1600) - 100, nAlea(1200) - 100, nAlea(130) - 5, nAlea(90) - 5);
    };
    const auto Semblables = [&](int i, CChampOrdre* pcl, const std::vector<CChampOrdre*>&) {
        if (i % 150 == 9) Place(pcl, nAlea(400) - 50, nAlea(300) - 50, 200 + nAlea(400), 10 + nAlea(300));
        else if (i % 233 == 17) Place(pcl, 5000, 7000, 16, 16);
        else Place(pcl, nAlea(600) - 20, nAlea(450) - 20, 8 + nAlea(12), 8 + nAlea(10));
    };
    using FnPlace = std::function<void(int, CChampOrdre*, const std::vector<CChampOrdre*>&)>;
    for (const FnPlace& Placement : {FnPlace(Quelconque), FnPlace(Semblables)}) {
        CFenPrincipaleEssai clFen;
        clFen.SetTailleEtLimites(800, 600, 0, 0, 2000, 2000);
        std::vector<CChampOrdre*> p;
        for (int i = 0; i < 700; ++i) {
            CChampOrdre* pcl = Ajoute(clFen, 0);
            Placement(i, pcl, p);
            if (i % 37 == 11) pcl->SetFlagAutoResize(i % 2 ? 0x8u : 0x1u);
            p.push_back(pcl);
        }
        clFen.InitListeZOrder();
        clFen.ReInitListeZOrderEx(0);
        // The controls in ascending z-order.
        std::vector<CChampOrdre*> vZ(p);
        std::sort(vZ.begin(), vZ.end(), [](CChamp* a, CChamp* b) { return a->nGetZOrder() < b->nGetZOrder(); });
        int nPaires = 0;
        for (CChampOrdre* a : vZ) {
            std::vector<CChamp*> vDessus, vDessous, vLuDessus, vLuDessous;
            for (CChampOrdre* b : vZ) {
                if (b == a || !clFen._bChampSuperpose(a, b, 0)) continue;
                (b->nGetZOrder() > a->nGetZOrder() ? vDessus : vDessous).push_back(b);
            }
            for (int i = 0; i < a->nGetNbChampDessus(); ++i) vLuDessus.push_back(a->pclGetChampDessus(i));
            for (int i = 0; i < a->nGetNbChampDessous(); ++i) vLuDessous.push_back(a->pclGetChampDessous(i));
            EXPECT_EQ(vLuDessus, vDessus) << "z " << a->nGetZOrder();
            EXPECT_EQ(vLuDessous, vDessous) << "z " << a->nGetZOrder();
            nPaires += static_cast<int>(vDessus.size());
        }
        // The fixture does hold overlaps, and not every pair.
        EXPECT_GT(nPaires, 700);
        EXPECT_LT(nPaires, 700 * 699 / 4);
    }
}

// Controls added one by one, each placed before it comes (the add makes
// its lists), and the same controls added unplaced then placed and paired
// whole: the same z-orders, tab orders and lists, for plain controls,
// anchored ones and unsized ones (an empty frame; anchored, it may still
// reach others).
TEST(OrdresConteneur, ListesDesAjoutsUnParUnCommeLaFenetreEntiere) {
    struct STCadre {
        int x, y, l, h;
        unsigned nAncrage;
    };
    std::vector<STCadre> vCadres;
    uint32_t nGraine = 777;
    const auto nAlea = [&](int nMax) {
        nGraine = nGraine * 1103515245u + 12345u;
        return static_cast<int>((nGraine >> 8) % static_cast<uint32_t>(nMax));
    };
    for (int i = 0; i < 300; ++i) {
        STCadre c{nAlea(700), nAlea(500), nAlea(90) + 1, nAlea(60) + 1, 0};
        if (i % 11 == 4) c.l = 0;
        if (i % 13 == 6) c.h = -3;
        if (i % 17 == 2) c.nAncrage = i % 2 ? 0x8u : 0x1u;
        vCadres.push_back(c);
    }
    CFenPrincipaleEssai clUnParUn, clEntiere;
    for (CFenPrincipaleEssai* pcl : {&clUnParUn, &clEntiere}) pcl->SetTailleEtLimites(800, 600, 0, 0, 2000, 2000);
    std::vector<CChampOrdre*> vA, vB;
    for (const STCadre& c : vCadres) {
        auto* p = new CChampOrdre();
        Place(p, c.x, c.y, c.l, c.h);
        if (c.nAncrage) p->SetFlagAutoResize(c.nAncrage);
        clUnParUn.vAddChampEx(p, 0);
        p->nRelease();
        vA.push_back(p);
        CChampOrdre* q = Ajoute(clEntiere, 0);
        vB.push_back(q);
    }
    for (size_t i = 0; i < vCadres.size(); ++i) {
        Place(vB[i], vCadres[i].x, vCadres[i].y, vCadres[i].l, vCadres[i].h);
        if (vCadres[i].nAncrage) vB[i]->SetFlagAutoResize(vCadres[i].nAncrage);
    }
    clEntiere.ReInitListeZOrderEx(0);
    VerifieTable(clUnParUn);
    const auto indices = [](CChamp* pcl, bool bDessus, const std::vector<CChampOrdre*>& v) {
        std::vector<size_t> r;
        const int n = bDessus ? pcl->nGetNbChampDessus() : pcl->nGetNbChampDessous();
        for (int k = 0; k < n; ++k) {
            CChamp* pclAutre = bDessus ? pcl->pclGetChampDessus(k) : pcl->pclGetChampDessous(k);
            r.push_back(static_cast<size_t>(std::find(v.begin(), v.end(), pclAutre) - v.begin()));
        }
        return r;
    };
    int nPaires = 0;
    for (size_t i = 0; i < vA.size(); ++i) {
        EXPECT_EQ(vA[i]->nGetZOrder(), vB[i]->nGetZOrder()) << i;
        EXPECT_EQ(vA[i]->nGetTabOrder(), vB[i]->nGetTabOrder()) << i;
        EXPECT_EQ(indices(vA[i], true, vA), indices(vB[i], true, vB)) << i;
        EXPECT_EQ(indices(vA[i], false, vA), indices(vB[i], false, vB)) << i;
        nPaires += vA[i]->nGetNbChampDessus();
    }
    EXPECT_GT(nPaires, 300);
}

// Lists made again after some controls moved: each list is what the pair
// test gives, the ones whose overlaps did not change and the others alike,
// and every control holds exactly one reference per list entry naming it
// (no reference lost or left over by the lists kept or replaced).
TEST(OrdresConteneur, ListesRefaitesApresDeplacements) {
    CFenPrincipaleEssai clFen;
    clFen.SetTailleEtLimites(800, 600, 0, 0, 2000, 2000);
    std::vector<CChampOrdre*> p;
    uint32_t nGraine = 777;
    const auto nAlea = [&](int nMax) {
        nGraine = nGraine * 1103515245u + 12345u;
        return static_cast<int>((nGraine >> 8) % static_cast<uint32_t>(nMax));
    };
    for (int i = 0; i < 300; ++i) {
        CChampOrdre* pcl = Ajoute(clFen, 0);
        Place(pcl, nAlea(700), nAlea(500), nAlea(80) + 1, nAlea(60) + 1);
        if (i % 41 == 9) pcl->SetFlagAutoResize(0x1u);
        p.push_back(pcl);
    }
    const auto nReferences = [](CChamp* pcl) {
        pcl->AddRef();
        return pcl->nRelease();
    };
    const auto nEntrees = [&](CChamp* pcl) {
        int n = 0;
        for (CChampOrdre* a : p) {
            for (int i = 0; i < a->nGetNbChampDessus(); ++i) n += a->pclGetChampDessus(i) == pcl;
            for (int i = 0; i < a->nGetNbChampDessous(); ++i) n += a->pclGetChampDessous(i) == pcl;
        }
        return n;
    };
    clFen.ReInitListeZOrderEx(0);
    // What a control holds besides the lists' references.
    std::vector<int> vHorsListes;
    for (CChampOrdre* a : p) vHorsListes.push_back(nReferences(a) - nEntrees(a));
    for (int nTour = 0; nTour < 3; ++nTour) {
        // A third of the controls move, some of them far off.
        for (size_t k = static_cast<size_t>(nTour); k < p.size(); k += 3) {
            CChampOrdre* a = p[k];
            const int x = k % 30 == 0 ? 5000 : a->nGetPosX() + nAlea(60) - 30;
            a->SetPosition_NoWindowCall(x, a->nGetPosY() + nAlea(40) - 20);
        }
        clFen.ReInitListeZOrderEx(0);
        int nPaires = 0;
        for (size_t k = 0; k < p.size(); ++k) {
            CChampOrdre* a = p[k];
            std::vector<CChamp*> vDessus, vDessous, vLuDessus, vLuDessous;
            for (int z = 1; z <= clFen.nGetNbChamp(); ++z) {
                CChamp* b = clFen.pclGetChampFromZOrder(z);
                if (b == a || !clFen._bChampSuperpose(a, b, 0)) continue;
                (z > a->nGetZOrder() ? vDessus : vDessous).push_back(b);
            }
            for (int i = 0; i < a->nGetNbChampDessus(); ++i) vLuDessus.push_back(a->pclGetChampDessus(i));
            for (int i = 0; i < a->nGetNbChampDessous(); ++i) vLuDessous.push_back(a->pclGetChampDessous(i));
            EXPECT_EQ(vLuDessus, vDessus) << "round " << nTour << " z " << a->nGetZOrder();
            EXPECT_EQ(vLuDessous, vDessous) << "round " << nTour << " z " << a->nGetZOrder();
            EXPECT_EQ(nReferences(a) - nEntrees(a), vHorsListes[k]) << "round " << nTour << " z " << a->nGetZOrder();
            nPaires += static_cast<int>(vDessus.size());
        }
        EXPECT_GT(nPaires, 100);
    }
}

// Three controls of a window, A at the origin, B and C apart, their lists
// made (none overlaps).
std::array<CChampOrdre*, 3> TroisChampsApart(CFenPrincipaleEssai& clFen) {
    clFen.SetTailleEtLimites(800, 600, 0, 0, 2000, 2000);
    std::array<CChampOrdre*, 3> a{Ajoute(clFen, 0), Ajoute(clFen, 0), Ajoute(clFen, 0)};
    Place(a[0], 0, 0, 20, 20);
    Place(a[1], 500, 500, 20, 20);
    Place(a[2], 100, 100, 20, 20);
    clFen.ReInitListeZOrderEx(0);
    return a;
}

// Lists held by the window while controls move (as a layout holds them):
// a noted control freed before the release leaves the notes (the notes
// hold no reference: the release must not read it), and the release makes
// the lists of the others.
TEST(OrdresConteneur, ListesTenuesChampLibereAvantRelache) {
    CFenPrincipaleEssai clFen;
    auto [pA, pB, pC] = TroisChampsApart(clFen);
    ASSERT_EQ(pA->nGetNbChampDessus(), 0);
    clFen.TientListesSuperposition();
    for (CChamp* p : {static_cast<CChamp*>(pA), static_cast<CChamp*>(pB), static_cast<CChamp*>(pC)})
        p->UpdateListesSuperposition(0);
    // Moved while held: nothing is made yet.
    Place(pC, 10, 10, 20, 20);
    pC->UpdateListesSuperposition(0);
    EXPECT_EQ(pA->nGetNbChampDessus(), 0);
    // B's only reference is its container's: it goes now.
    clFen.vDelChampEx(pB, 0);
    clFen.RelacheListesSuperposition();
    ASSERT_EQ(clFen.nGetNbChamp(), 2);
    ASSERT_EQ(pA->nGetNbChampDessus(), 1);
    EXPECT_EQ(pA->pclGetChampDessus(0), pC);
    ASSERT_EQ(pC->nGetNbChampDessous(), 1);
    EXPECT_EQ(pC->pclGetChampDessous(0), pA);
    // Released: a move rebuilds at once again.
    Place(pC, 300, 300, 20, 20);
    pC->UpdateListesSuperposition(0);
    EXPECT_EQ(pA->nGetNbChampDessus(), 0);
}

// The release leaves the lists to be made when they are next read or
// changed: a read makes them, a move outside a hold makes them before its
// own change, another hold before anything reads them only adds its notes,
// and a window destroyed while its lists wait leaves nothing waiting.
TEST(OrdresConteneur, ListesRelacheesFaitesALaLecture) {
    CFenPrincipaleEssai clFen;
    auto [pA, pB, pC] = TroisChampsApart(clFen);
    const auto Deplace = [&](CChamp* p, int x, int y) {
        clFen.TientListesSuperposition();
        Place(p, x, y, 20, 20);
        p->UpdateListesSuperposition(0);
        clFen.RelacheListesSuperposition();
    };
    Deplace(pC, 10, 10);
    EXPECT_TRUE(clFen.bSuperpositionARegler());
    EXPECT_EQ(pA->_nGetNbChampDessusTel(), 0);
    ASSERT_EQ(pA->nGetNbChampDessus(), 1);
    EXPECT_EQ(pA->pclGetChampDessus(0), pC);
    EXPECT_FALSE(clFen.bSuperpositionARegler());
    // Two holds one after the other: the second one's notes join the
    // first's, and one rebuild makes both.
    Deplace(pC, 300, 300);
    Deplace(pB, 5, 5);
    EXPECT_EQ(pA->_nGetNbChampDessusTel(), 1);
    EXPECT_EQ(pA->_pclGetChampDessusTel(0), pC);
    ASSERT_EQ(pA->nGetNbChampDessus(), 1);
    EXPECT_EQ(pA->pclGetChampDessus(0), pB);
    EXPECT_EQ(pC->nGetNbChampDessous() + pC->nGetNbChampDessus(), 0);
    // Waiting, then C moved without a hold onto A and B: the waiting lists
    // are made first, then C's change.
    Deplace(pB, 600, 600);
    Place(pC, 8, 8, 20, 20);
    pC->UpdateListesSuperposition(0);
    EXPECT_FALSE(clFen.bSuperpositionARegler());
    ASSERT_EQ(pA->nGetNbChampDessus(), 1);
    EXPECT_EQ(pA->pclGetChampDessus(0), pC);
    EXPECT_EQ(pB->nGetNbChampDessous() + pB->nGetNbChampDessus(), 0);
    {
        CFenPrincipaleEssai clAutre;
        CChampOrdre* pD = Ajoute(clAutre, 0);
        CChampOrdre* pE = Ajoute(clAutre, 0);
        Place(pD, 0, 0, 20, 20);
        Place(pE, 100, 100, 20, 20);
        clAutre.ReInitListeZOrderEx(0);
        clAutre.TientListesSuperposition();
        Place(pE, 10, 10, 20, 20);
        pE->UpdateListesSuperposition(0);
        clAutre.RelacheListesSuperposition();
        EXPECT_TRUE(clAutre.bSuperpositionARegler());
    }
    EXPECT_EQ(CChamp::s_nFenSuperpositionARegler, 0);
    EXPECT_EQ(pA->nGetNbChampDessus(), 1);
}

}  // namespace test_ordres_conteneur
