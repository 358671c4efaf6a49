// The control base itself: the defaults of a new control, attachment to
// parent and container, run-time creation, the overlap lists and the
// z-order requests, and the queries on the control's place in the tree.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <climits>
#include <utility>
#include <vector>

#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_champ {

std::vector<int> ZDessous(CChamp& c) {
    std::vector<int> v;
    for (int i = 0; i < c.nGetNbChampDessous(); ++i) v.push_back(c.pclGetChampDessous(i)->nGetZOrder());
    return v;
}

std::vector<int> ZDessus(CChamp& c) {
    std::vector<int> v;
    for (int i = 0; i < c.nGetNbChampDessus(); ++i) v.push_back(c.pclGetChampDessus(i)->nGetZOrder());
    return v;
}

TEST(Champ, ValeursParDefaut) {
    CChampEssai c;
    EXPECT_TRUE(c.bGetTabStop());
    EXPECT_TRUE(c.bGetPrendFocus());
    EXPECT_EQ(c.nGetTabOrder(), -1);
    EXPECT_EQ(c.nGetZOrder(), 0);
    for (int n : {c.nGetTauxAncrageDroite(), c.nGetTauxAncrageLargeur(), c.nGetTauxAncrageBas(), c.nGetTauxAncrageHauteur()})
        EXPECT_EQ(n, 1000);
    EXPECT_EQ(c.clGetCouleurTexteInitiale(), 0xFBADC0DEu);
    EXPECT_EQ(c.clGetCouleurFondInitiale(), 0xFBADC0DEu);
    EXPECT_TRUE(c.bGetAccepteChangeGabaritExec());
    EXPECT_EQ(c.nGetCacheUniteMultiplateforme(), -1);
    EXPECT_EQ(c.nGetCacheDpi(), 0);
    EXPECT_EQ(c.pclGetFenPrincipale(), nullptr);
    EXPECT_EQ(c.pclGetConteneur(), nullptr);
    EXPECT_EQ(c.pclGetChampParent(), nullptr);
    // What needs a window answers for none.
    EXPECT_STREQ(c.pszGetNomFen(), L"(_NULL)");
    EXPECT_EQ(c.pclGetFenCommunConteneur(), nullptr);
    EXPECT_TRUE(c.bModeEdition());
    EXPECT_EQ(c._nvGetNomTypeID(), 738);
}

TEST(Champ, ChampParentEtConteneur) {
    CFenPrincipaleEssai clFen;
    CChampConteneurEssai clParent;
    clParent.SetFenetrePrincipale(&clFen);
    clParent.SetConteneurDirect(&clFen);
    CChampEssai c;
    // A parent gives its window and, to a control without one, its container.
    c.vSetChampParent(&clParent);
    EXPECT_EQ(c.pclGetFenPrincipale(), &clFen);
    EXPECT_EQ(c.pclGetConteneur(), &clFen);
    EXPECT_STREQ(c.pszGetNomFen(), L"");
    // Null stores null and leaves window and container.
    c.vSetChampParent(nullptr);
    EXPECT_EQ(c.pclGetChampParent(), nullptr);
    EXPECT_EQ(c.pclGetFenPrincipale(), &clFen);
    EXPECT_EQ(c.pclGetConteneur(), &clFen);
    // A control that has a container keeps it.
    c.SetConteneurDirect(&clParent.rclConteneur());
    c.vSetChampParent(&clParent);
    EXPECT_EQ(c.pclGetConteneur(), &clParent.rclConteneur());
    c.SetConteneurDirect(nullptr);
}

TEST(Champ, ConteneurNulVideLesListes) {
    CChampEssai a, b, c;
    CChampConteneurEssai clSC;
    a.SetZOrderDirect(1);
    b.SetZOrderDirect(2);
    c.SetZOrderDirect(3);
    b.SetConteneur(&clSC.rclConteneur());
    b.AddChampListeSuperposition(&a);
    a.AddChampListeSuperposition(&b);
    b.AddChampListeSuperposition(&c);
    c.AddChampListeSuperposition(&b);
    b.SetConteneur(nullptr);
    EXPECT_EQ(b.nGetNbChampDessous() + b.nGetNbChampDessus(), 0);
    EXPECT_FALSE(a.bALienSuperposition(&b, 1));
    EXPECT_FALSE(c.bALienSuperposition(&b, 0));
    EXPECT_EQ(a.nGetRefFen() + b.nGetRefFen() + c.nGetRefFen(), 3);
}

TEST(Champ, CreationEnExecution) {
    CFenPrincipaleEssai clFen;
    auto* pcl = new CChampEssai(2);
    pcl->SetName(L"SAI_EXEC");
    clFen.vAddChampEx(pcl, 0);
    pcl->nRelease();
    // Without its widget nothing happens.
    pcl->InitApresCreateEnExec();
    EXPECT_EQ(clFen.pclGetChampFromName(L"SAI_EXEC"), nullptr);
    EXPECT_FALSE(pcl->vbCodeInitExecuteEntierement());
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    QWidget clParent;
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    pcl->InitApresCreateEnExec();
    EXPECT_EQ(clFen.pclGetChampFromName(L"SAI_EXEC"), pcl);
    EXPECT_TRUE(pcl->vbCodeInitExecuteEntierement());
    EXPECT_EQ(pcl->nGetRefFen(), 1);
    // The widget's creation captured the initial z-order.
    EXPECT_EQ(pcl->nGetZOrderInitial(), pcl->nGetZOrder());
    // Deleting it goes through its window.
    pcl->DestroyCreateEnExec();
    EXPECT_EQ(clFen.nGetNbChamp(), 0);
    EXPECT_EQ(clFen.pclGetChampFromName(L"SAI_EXEC"), nullptr);
}

// A damaged style's frame may take any 32-bit margins off the control's
// sides: the inner size its creation hands on is computed without overflow
// and held inside 32 bits.
TEST(Champ, CreationAvecCadreExtreme) {
    class CChampCadre : public CChampEssai {
    public:
        tagRECT rcReduit{};
        std::vector<std::pair<int, int>> tailles;
        CChampCadre() : CChampEssai(2) {}
        void vReduitDesDimentionsDuCadre(tagRECT* prc) override { *prc = rcReduit; }
        void UpdateGeometry(int l, int h) override { tailles.emplace_back(l, h); }
    };
    struct Cas {
        tagRECT rc;
        std::pair<int, int> attendu;
    };
    const Cas tabCas[] = {
        {{4, 3, 96, 37}, {92, 34}},
        {{-1757639147, 0, 1241466632, 10}, {INT_MAX, 10}},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}},
    };
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    for (const Cas& c : tabCas) {
        CChampCadre cl;
        cl.rcReduit = c.rc;
        QWidget clParent;
        ASSERT_TRUE(cl.vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        ASSERT_FALSE(cl.tailles.empty());
        EXPECT_EQ(cl.tailles.front(), c.attendu);
    }
}

// ---------------------------------------------------------------------------
// Overlap lists

TEST(Champ, ListesDeSuperposition) {
    // The controls listed are declared first: they outlive the lists.
    CChampEssai c5, c2, c7, c12, c9;
    c5.SetZOrderDirect(5);
    c2.SetZOrderDirect(2);
    c7.SetZOrderDirect(7);
    c12.SetZOrderDirect(12);
    c9.SetZOrderDirect(9);
    for (CChampEssai* p : {&c5, &c2, &c7}) {
        c9.AddChampListeSuperposition(p);
        p->AddChampListeSuperposition(&c9);
    }
    c9.AddChampListeSuperposition(&c12);
    EXPECT_EQ(ZDessous(c9), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(ZDessus(c9), (std::vector<int>{12}));
    EXPECT_TRUE(c9.bChampAuDessus());
    EXPECT_TRUE(c5.bDansListeSuperpositionSup(&c9));
    EXPECT_EQ(c5.nGetRefFen(), 2);  // one reference per entry
    // Equal z-orders add nothing, however often.
    CChampEssai autre9;
    autre9.SetZOrderDirect(9);
    c9.AddChampListeSuperposition(&autre9);
    c9.AddChampListeSuperposition(&autre9);
    EXPECT_EQ(c9.nGetNbChampDessous() + c9.nGetNbChampDessus(), 4);
    // Removed from the others' lists, its own untouched until emptied.
    c9.RemoveRefExterneListesSuperposition();
    for (CChampEssai* p : {&c5, &c2, &c7}) EXPECT_FALSE(p->bALienSuperposition(&c9, 1));
    EXPECT_EQ(ZDessous(c9), (std::vector<int>{2, 5, 7}));
    EXPECT_FALSE(c9.bSupprimeChampListeSuperposition(&c12, 0));
    EXPECT_TRUE(c9.bSupprimeChampListeSuperposition(&c12, 1));
    c9.RAZListeSuperposition();
    EXPECT_EQ(c9.nGetNbChampDessous(), 0);
    for (CChampEssai* p : {&c5, &c2, &c7, &c12}) EXPECT_EQ(p->nGetRefFen(), 1);
    CChamp* pA = &c2;
    CChamp* pB = &c7;
    EXPECT_EQ(CChamp::nCompareZOrder(&pA, &pB), -1);
    EXPECT_EQ(CChamp::nCompareZOrder(&pB, &pA), 1);
    EXPECT_EQ(CChamp::nCompareZOrder(&pA, &pA), 0);
}

TEST(Champ, ListeAvecReferences) {
    CChampEssai a, b, c;
    {
        CListeDeCChampAvecRef l;
        l.AjouteApres(&a);  // empty list
        l.VaPremier();
        l.VaPrecedent();    // off the front: still appended at the end
        l.AjouteApres(&b);
        l.bVaSur(&b);
        l.AjouteAvant(&c);  // before b, now current
        ASSERT_EQ(l.nGetNbElement(), 3);
        EXPECT_EQ(l.pclGet(0), &a);
        EXPECT_EQ(l.pclGet(1), &c);
        EXPECT_EQ(l.pclGet(2), &b);
        EXPECT_EQ(l.pclGet(3), nullptr);
        EXPECT_EQ(l.pclCourant(), &c);
        EXPECT_EQ(c.nGetRefFen(), 2);
        l.SupprimeCourant();
        EXPECT_EQ(c.nGetRefFen(), 1);
        EXPECT_FALSE(l.bContient(&c));
        // The previous element became current; the first one removed leaves
        // the new first current.
        EXPECT_EQ(l.pclCourant(), &a);
        l.SupprimeCourant();
        EXPECT_EQ(l.pclCourant(), &b);
        l.AjouteAvant(&a);  // a, b
        // Past the end and back; before the start, an insertion in front.
        l.VaDernier();
        l.VaSuivant();
        EXPECT_EQ(l.pclCourant(), nullptr);
        l.VaPrecedent();
        EXPECT_EQ(l.pclCourant(), &b);
        l.VaPremier();
        l.VaPrecedent();
        l.AjouteAvant(&c);  // c, a, b
        EXPECT_TRUE(l.bEgale(std::vector<CChamp*>{&c, &a, &b}.data(), 3));
        // A control not listed leaves the cursor on the last element.
        CChampEssai d;
        EXPECT_FALSE(l.bVaSur(&d));
        EXPECT_EQ(l.pclCourant(), &b);
        l.SupprimeTout();
        EXPECT_EQ(l.pclCourant(), nullptr);
        l.AjouteApres(&a);
        l.AjouteApres(&b);
    }
    // Destroying the list gives back every reference.
    EXPECT_EQ(a.nGetRefFen() + b.nGetRefFen(), 2);
}

TEST(Champ, ZOrderParLeConteneur) {
    // Without a container the top request changes nothing; a z-order set
    // is stored and the lists, rebuilt without siblings, are empty.
    CChampEssai autre, seul;
    seul.SetZOrderDirect(3);
    seul.SetTopMostZ();
    EXPECT_EQ(seul.nGetZOrder(), 3);
    seul.AjouteChampListeSuperpositionDirect(&autre, 0);
    seul.SetZOrder(4);
    EXPECT_EQ(seul.nGetZOrder(), 4);
    EXPECT_EQ(seul.nGetNbChampDessous(), 0);
    EXPECT_EQ(autre.nGetRefFen(), 1);

    CFenPrincipaleEssai clFen;
    std::vector<CChampEssai*> v;
    for (int i = 0; i < 3; ++i) {
        auto* p = new CChampEssai(2);
        clFen.vAddChampEx(p, 0);
        p->nRelease();
        v.push_back(p);
    }
    ASSERT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
    v[0]->SetTopMostZ();
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{3, 1, 2}));
    // ZOrder through the container, for a control without parent control.
    CAny a;
    SetCAnyEntier(&a, 1);
    v[0]->xSet_PropZOrder(a, nullptr);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
    CAny r;
    v[2]->xGet_PropZOrder(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(r, 0), 3);
    // A control whose parent is neither absent nor a looper ignores it.
    CChampEssai clTable(9);
    v[1]->SetChampParentDirect(&clTable);
    SetCAnyEntier(&a, 3);
    v[1]->xSet_PropZOrder(a, nullptr);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 2, 3}));
    // A looper parent lets it through.
    CChampEssai clZR(30);
    v[1]->SetChampParentDirect(&clZR);
    v[1]->xSet_PropZOrder(a, nullptr);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{1, 3, 2}));
    v[1]->SetChampParentDirect(nullptr);
}

// ---------------------------------------------------------------------------
// Place in the container tree

// A window holding an internal window (type 31) holding a super control
// (40) holding a control; beside it a tab control with two panes under a
// looper (30), a control on its second pane.
class ArbreChamp : public ::testing::Test {
protected:
    void SetUp() override {
        for (CChamp* p : {static_cast<CChamp*>(&m_clFI), static_cast<CChamp*>(&m_clSC), static_cast<CChamp*>(&m_clChamp),
                          static_cast<CChamp*>(&m_clZR), static_cast<CChamp*>(&m_clOnglet),
                          static_cast<CChamp*>(&m_clDansVolet)})
            p->SetFenetrePrincipale(&m_clFen);
        m_clFI.SetConteneurDirect(&m_clFen);
        m_clSC.SetConteneurDirect(&m_clFI.rclConteneur());
        m_clChamp.SetConteneurDirect(&m_clSC.rclConteneur());
        m_clZR.SetConteneurDirect(&m_clFen);
        m_clOnglet.SetConteneurDirect(&m_clFen);
        m_clOnglet.SetChampParentDirect(&m_clZR);
        m_clDansVolet.SetConteneurDirect(&m_clVolet1);
    }
    void TearDown() override {
        for (CChamp* p : {static_cast<CChamp*>(&m_clFI), static_cast<CChamp*>(&m_clSC), static_cast<CChamp*>(&m_clChamp),
                          static_cast<CChamp*>(&m_clZR), static_cast<CChamp*>(&m_clOnglet),
                          static_cast<CChamp*>(&m_clDansVolet)})
            p->SetConteneurDirect(nullptr);
    }

    CFenPrincipaleEssai m_clFen;
    CChampConteneurEssai m_clFI{31};
    CChampConteneurEssai m_clSC{40};
    CChampEssai m_clChamp{2};
    CChampEssai m_clZR{30};
    COngletEssai m_clOnglet{2, 0};
    CVoletEssai m_clVolet0{&m_clOnglet, 0};
    CVoletEssai m_clVolet1{&m_clOnglet, 1};
    CChampEssai m_clDansVolet{2};
};

TEST_F(ArbreChamp, SuperpositionOngletEtSuperChamp) {
    // Below a control: two controls on the tab control's pane, then the
    // tab control itself goes under them whatever its z-order.
    CChampEssai clDessus{2}, clAutreVolet{2};
    clDessus.SetZOrderDirect(9);
    m_clDansVolet.SetZOrderDirect(2);
    clAutreVolet.SetZOrderDirect(3);
    clAutreVolet.SetConteneurDirect(&m_clVolet0);
    m_clOnglet.SetZOrderDirect(5);
    clDessus.AddChampListeSuperposition(&m_clDansVolet);
    clDessus.AddChampListeSuperposition(&clAutreVolet);
    clDessus.AddChampListeSuperposition(&m_clOnglet);
    ASSERT_EQ(clDessus.nGetNbChampDessous(), 3);
    EXPECT_EQ(clDessus.pclGetChampDessous(0), &m_clOnglet);
    EXPECT_EQ(clDessus.pclGetChampDessous(1), &m_clDansVolet);
    // A control over a super control lies over the controls inside it.
    auto* pcl = new CChampEssai(2);
    m_clSC.rclConteneur().vAddChampEx(pcl, 0);
    pcl->nRelease();
    m_clSC.SetZOrderDirect(1);
    m_clSC.AddChampListeSuperposition(&clDessus);
    EXPECT_TRUE(pcl->bDansListeSuperpositionSup(&clDessus));
    EXPECT_TRUE(pcl->bChampAuDessus());
    EXPECT_TRUE(pcl->bDansSuperChampAvecChampDessusR());
    EXPECT_TRUE(m_clChamp.bDansSuperChampAvecChampDessusR());
    EXPECT_FALSE(m_clDansVolet.bDansSuperChampAvecChampDessusR());
    for (CChamp* p : {static_cast<CChamp*>(&clDessus), static_cast<CChamp*>(&m_clSC), static_cast<CChamp*>(pcl)}) {
        p->RemoveRefExterneListesSuperposition();
        p->RAZListeSuperposition();
    }
    clAutreVolet.SetConteneurDirect(nullptr);
    clDessus.RAZListeSuperposition();
}

TEST_F(ArbreChamp, FenetreInterne) {
    // The direct parent object is the window: not in an internal window;
    // the tree finds it through the super control.
    EXPECT_FALSE(m_clChamp.bDansFenetreInterne(1, nullptr));
    EXPECT_TRUE(m_clChamp.bDansFenetreInterne(0, nullptr));
    EXPECT_TRUE(m_clSC.bDansFenetreInterne(0, nullptr));
    EXPECT_FALSE(m_clFI.bDansFenetreInterne(0, nullptr));
    EXPECT_FALSE(m_clDansVolet.bDansFenetreInterne(0, nullptr));
    // Super controls.
    EXPECT_TRUE(m_clChamp.bDansSuperChamp(1, nullptr));
    EXPECT_TRUE(m_clChamp.bEstDansFenetreInterne(nullptr));
    EXPECT_FALSE(m_clSC.bDansSuperChamp(1, nullptr));
    EXPECT_FALSE(m_clChamp.vbEstDansModeleDeChamp());
    EXPECT_FALSE(m_clChamp.bDansModeleDeChamp(0, nullptr));
}

TEST_F(ArbreChamp, OngletDansUneZoneRepetee) {
    EXPECT_EQ(m_clDansVolet.pclGetZoneRepeteeParent(), &m_clZR);
    EXPECT_TRUE(m_clDansVolet.vbDansZROUZML());
    EXPECT_EQ(m_clChamp.pclGetZoneRepeteeParent(), nullptr);
    EXPECT_FALSE(m_clChamp.vbDansZROUZML());
    CChamp* pcl = nullptr;
    EXPECT_TRUE(m_clDansVolet.bEstDansOnglet(&pcl));
    EXPECT_EQ(pcl, &m_clOnglet);
    EXPECT_TRUE(m_clDansVolet.bEstDansCetOnglet(&m_clOnglet));
    EXPECT_FALSE(m_clChamp.bEstDansOnglet(nullptr));
    CVoletBase* pclVolet = nullptr;
    EXPECT_TRUE(m_clDansVolet.bEstDansVoletBase(0, &pclVolet));
    EXPECT_EQ(pclVolet, &m_clVolet1);
    // The pane is not the active one; then it is.
    EXPECT_TRUE(m_clDansVolet.bDansVoletInactif(0));
    m_clOnglet.SetActif(1);
    EXPECT_FALSE(m_clDansVolet.bDansVoletInactif(0));
}

TEST_F(ArbreChamp, ColonneEtDescendants) {
    // A table with no column for the control: false, no column.
    CChampEssai clTable(9);
    m_clChamp.SetChampParentDirect(&clTable);
    auto* pclColonne = reinterpret_cast<CColonneDeTable*>(&clTable);
    EXPECT_FALSE(m_clChamp.vbEstChampColTable(&pclColonne));
    EXPECT_EQ(pclColonne, nullptr);
    m_clChamp.SetChampParentDirect(nullptr);
    // Descendants through the control's own list.
    auto* pcl = new CChampEssai(2);
    m_clSC.rclConteneur().vAddChampEx(pcl, 0);
    pcl->nRelease();
    EXPECT_TRUE(m_clSC.bPossedeChampProfondeur(pcl));
    EXPECT_FALSE(m_clSC.bPossedeChampProfondeur(nullptr));
    EXPECT_FALSE(m_clSC.bPossedeChampProfondeur(&m_clChamp));
    EXPECT_TRUE(m_clChamp.vbValidePourDessinFilsParEnumChild());
    EXPECT_FALSE(m_clChamp.vbDansFIPourDessinVue());
}

}  // namespace test_champ
