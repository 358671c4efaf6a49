// The super-control's sizes and scrolled area in an open window (offscreen):
// totals larger than the control show the bars and scroll the children,
// a smaller total brings the position back inside it, (0, 0) scrolls back
// to the origin, its width and height carry the anchored children, a plane
// change reaches its children and a z-order change rebuilds its own list.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <vector>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_super_champ_taille {

using namespace kvchampessai;

class SuperChampTaille : public CFenetreOuverteEssai {
protected:
    // A super-control of 100 x 100 at (10, 10) in a window of 300 x 200,
    // holding test controls at the given rectangles (x, y, width, height);
    // its widget is made after the children are in, so that its creation
    // makes theirs.
    CSuperChamp* SuperChamp(const std::vector<tagRECT>& fils) {
        OuvreFenetre(300, 200);
        auto* pcl = new CSuperChamp;
        pcl->SetQWID(0x400);
        pcl->hResCreateStyle();
        PlaceChamp(pcl, 10, 10, 100, 100);
        for (size_t i = 0; i < fils.size(); ++i) {
            auto* pclFils = new CChampEssai();
            pclFils->SetQWID(0x500 + i);
            PlaceChamp(pclFils, fils[i].left, fils[i].top, fils[i].right, fils[i].bottom);
            pclFils->SetZOrderDirect(static_cast<int>(i));
            pcl->vAddChampEx(pclFils, 4);
            pclFils->nRelease();
            m_vFils.push_back(pclFils);
        }
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    std::vector<int> PositionsY() const {
        std::vector<int> v;
        for (CChamp* pcl : m_vFils) v.push_back(pcl->nGetPosY());
        return v;
    }
    static CAny Entier(int n) {
        CAny cl;
        SetCAnyEntier(&cl, n);
        return cl;
    }

    std::vector<CChamp*> m_vFils;
};

// Creating the super-control creates its children's widgets inside its own,
// and the scroll bars follow the totals: none for its own size, none for a
// total one more than it (a unit rounding), the axis whose total exceeds it.
TEST_F(SuperChampTaille, TotalsShowTheBarsOfTheAxesTheyExceed) {
    CSuperChamp* pcl = SuperChamp({{0, 0, 50, 50}, {0, 250, 50, 50}});
    for (CChamp* pclFils : m_vFils) {
        ASSERT_TRUE(pclFils->bVivant());
        EXPECT_EQ(pclFils->pGetFenetre()->parentWidget(), pcl->pGetFenetre());
    }
    // The control's own size is its client area (inside the style's frame).
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rc);
    const int nL = rc.right - rc.left, nH = rc.bottom - rc.top;
    ASSERT_GT(nL, 50);
    const struct {
        int nLargeur, nHauteur;
        bool bHorz, bVert;
        int nLargeurUtile, nHauteurUtile;
    } cas[] = {
        {-1, -1, false, false, nL, nH}, {nL + 1, nH + 1, false, false, nL, nH}, {-1, 300, false, true, -1, 300},
        {300, -1, true, false, 300, -1},  {300, 300, true, true, 300, 300},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nLargeur << "x" << c.nHauteur);
        pcl->SetTailleZoneTotaleAscAuto(-1, -1);
        pcl->SetTailleZoneTotaleAscAuto(c.nLargeur, c.nHauteur);
        EXPECT_EQ(pcl->bAscenceurAutoHorzPresent(), c.bHorz);
        EXPECT_EQ(pcl->bAscenceurAutoVertPresent(), c.bVert);
        EXPECT_EQ(pcl->vbWantMouseWheel(), c.bVert);
        CAny cl;
        pcl->xGet_PropLargeurUtile(&cl, nullptr);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, -2), c.nLargeurUtile);
        pcl->xGet_PropHauteurUtile(&cl, nullptr);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, -2), c.nHauteurUtile);
    }
    // The bars wear the super-control's scroll-bar style.
    for (int nAxe : {CGestionAscenceurAuto::AXE_HORZ, CGestionAscenceurAuto::AXE_VERT}) {
        CChamp* pclBarre = CChamp::s_pclChampDeAscenseur(pcl->AscAuto_pclGetXXXScroll(nAxe));
        ASSERT_NE(pclBarre, nullptr);
        EXPECT_EQ(pclBarre->pclGetStyle(),
                  static_cast<CStyle*>(&pcl->pclGetStyleSuperChamp()->clGetStyleAscenseur()));
    }
    // Only one axis given: the other keeps its total.
    pcl->SetTailleZoneTotaleAscAuto(250, 400);
    pcl->xSet_PropLargeurUtile(Entier(180), nullptr);
    int nLargeur = 0, nHauteur = 0;
    pcl->GetTailleZoneTotaleAscAuto(&nLargeur, &nHauteur);
    EXPECT_EQ(nLargeur, 180);
    EXPECT_EQ(nHauteur, 400);
    pcl->xSet_PropHauteurUtile(Entier(60), nullptr);
    pcl->GetTailleZoneTotaleAscAuto(&nLargeur, &nHauteur);
    EXPECT_EQ(nLargeur, 180);
    EXPECT_EQ(nHauteur, 60);
    EXPECT_FALSE(pcl->bAscenceurAutoVertPresent());
    EXPECT_TRUE(pcl->bAscenceurAutoHorzPresent());
}

// The vertical bar scrolls the children; a smaller total gives back what
// the visible part would show past its end (not below the origin), a larger
// one keeps the position, and (0, 0) scrolls back to the origin with no bar.
TEST_F(SuperChampTaille, ShrinkingTheTotalBringsThePositionBackAndZeroGoesToTheOrigin) {
    CSuperChamp* pcl = SuperChamp({{0, 0, 50, 50}, {0, 250, 50, 50}});
    pcl->SetTailleZoneTotaleAscAuto(-1, 300);
    ASSERT_TRUE(pcl->bAscenceurAutoVertPresent());
    pcl->onVScroll(CGestionAscenceurAuto::SB_FIN, 0);
    const int nFin = pcl->nGetPosVertEnregistree();
    ASSERT_GT(nFin, 100);
    EXPECT_EQ(PositionsY(), (std::vector<int>{-nFin, 250 - nFin}));

    // Grown: nothing moves.
    pcl->SetTailleZoneTotaleAscAuto(-1, 400);
    EXPECT_EQ(pcl->nGetPosVertEnregistree(), nFin);
    EXPECT_EQ(PositionsY(), (std::vector<int>{-nFin, 250 - nFin}));

    // Shrunk to 200: the visible part ends at the new end.
    tagSIZE stVisible{0, 0};
    pcl->vAscAuto_GetTailleZoneVisible(&stVisible);
    const int nPos = 200 - stVisible.cy;
    ASSERT_GT(nPos, 0);
    ASSERT_LT(nPos, nFin);
    pcl->SetTailleZoneTotaleAscAuto(-1, 200);
    EXPECT_EQ(pcl->nGetPosVertEnregistree(), nPos);
    EXPECT_EQ(pcl->nGetPosAscenceurAutoVert(), nPos);
    EXPECT_EQ(PositionsY(), (std::vector<int>{-nPos, 250 - nPos}));

    // Shrunk below the visible part: back to the origin, not beyond.
    pcl->SetTailleZoneTotaleAscAuto(-1, 50);
    EXPECT_EQ(pcl->nGetPosVertEnregistree(), 0);
    EXPECT_EQ(PositionsY(), (std::vector<int>{0, 250}));
    EXPECT_FALSE(pcl->bAscenceurAutoVertPresent());

    // Scrolled on both axes, then (0, 0).
    pcl->SetTailleZoneTotaleAscAuto(300, 300);
    pcl->onVScroll(CGestionAscenceurAuto::SB_PAGE_BAS, 0);
    pcl->onHScroll(CGestionAscenceurAuto::SB_LIGNE_BAS, 0);
    ASSERT_GT(pcl->nGetPosVertEnregistree(), 0);
    ASSERT_EQ(pcl->nGetPosHorzEnregistree(), CGestionAscenceurAuto::TAILLE_LIGNE);
    EXPECT_EQ(m_vFils[1]->nGetPosX(), -CGestionAscenceurAuto::TAILLE_LIGNE);
    tagPOINT st{0, 0};
    pcl->DecalePourAscenceurLogiqueVersVisible(&st);
    EXPECT_EQ(st.x, -CGestionAscenceurAuto::TAILLE_LIGNE);
    EXPECT_EQ(m_vFils[0]->vstGetDecalageSiDansSC().cy, pcl->nGetPosVertEnregistree());

    pcl->SetTailleZoneTotaleAscAuto(0, 0);
    EXPECT_EQ(pcl->nGetPosVertEnregistree(), 0);
    EXPECT_EQ(pcl->nGetPosHorzEnregistree(), 0);
    EXPECT_EQ(PositionsY(), (std::vector<int>{0, 250}));
    EXPECT_EQ(m_vFils[1]->nGetPosX(), 0);
    EXPECT_FALSE(pcl->bAscenceurAutoVertPresent());
    EXPECT_FALSE(pcl->bAscenceurAutoHorzPresent());
    EXPECT_EQ(m_vFils[0]->vstGetDecalageSiDansSC().cy, 0);

    // A total the program gives at the bottom of the integers, while
    // scrolled: back to the origin like any total below the visible part.
    pcl->SetTailleZoneTotaleAscAuto(-1, 300);
    pcl->onVScroll(CGestionAscenceurAuto::SB_FIN, 0);
    ASSERT_GT(pcl->nGetPosVertEnregistree(), 0);
    pcl->SetTailleZoneTotaleAscAuto(-1, INT_MIN);
    EXPECT_EQ(pcl->nGetPosVertEnregistree(), 0);
    EXPECT_EQ(PositionsY(), (std::vector<int>{0, 250}));
}

// Height (in the program's units) and width (a plain integer) carry the
// children anchored on that axis and grow the reference size by as much;
// an unanchored child stays; an unchanged width does nothing.
TEST_F(SuperChampTaille, HeightAndWidthMoveTheAnchoredChildren) {
    CSuperChamp* pcl = SuperChamp({{10, 60, 20, 20}, {10, 10, 20, 20}});
    m_vFils[0]->SetFlagAutoResize(1 | 4);  // moves down and right
    const int nRefL = pcl->nGetLargeurRefAncrage(), nRefH = pcl->nGetHauteurRefAncrage();

    pcl->xSet_PropHauteur(Entier(150), nullptr);
    EXPECT_EQ(pcl->nGetHauteur(), 150);
    EXPECT_EQ(m_vFils[0]->nGetPosY(), 110);
    EXPECT_EQ(m_vFils[0]->nGetPosX(), 10);
    EXPECT_EQ(m_vFils[1]->nGetPosY(), 10);
    EXPECT_EQ(pcl->nGetHauteurRefAncrage(), nRefH + 50);
    EXPECT_EQ(pcl->nGetLargeurRefAncrage(), nRefL);

    pcl->xSet_PropLargeur(Entier(130), nullptr);
    EXPECT_EQ(pcl->nGetLargeur(), 130);
    EXPECT_EQ(m_vFils[0]->nGetPosX(), 40);
    EXPECT_EQ(m_vFils[0]->nGetPosY(), 110);
    EXPECT_EQ(m_vFils[1]->nGetPosX(), 10);
    EXPECT_EQ(pcl->nGetLargeurRefAncrage(), nRefL + 30);
    EXPECT_EQ(pcl->nGetHauteurRefAncrage(), nRefH + 50);

    pcl->xSet_PropLargeur(Entier(130), nullptr);
    EXPECT_EQ(m_vFils[0]->nGetPosX(), 40);
    EXPECT_EQ(pcl->nGetLargeurRefAncrage(), nRefL + 30);
}

// With automatic bars and both totals set, the growth handed down by the
// parent reaches at least the totals (not in anchoring mode 1, nor with a
// total left to the control's own size).
TEST_F(SuperChampTaille, GrowthFromTheParentReachesTheTotals) {
    CSuperChamp* pcl = SuperChamp({});
    const int nRefL = pcl->nGetLargeurRefAncrage(), nRefH = pcl->nGetHauteurRefAncrage();
    const struct {
        int nLargeur, nHauteur, nMode;
        int nGrowL, nGrowH;
    } cas[] = {
        {300, 250, 0, 300 - nRefL, 250 - nRefH},
        {300, 250, 1, 0, 0},
        {300, -1, 0, 0, 0},
        {nRefL - 20, nRefH - 20, 0, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nLargeur << "x" << c.nHauteur << " mode " << c.nMode);
        pcl->SetTailleZoneTotaleAscAuto(-1, -1);
        pcl->SetTailleZoneTotaleAscAuto(c.nLargeur, c.nHauteur);
        STParamAncrage stParam;
        stParam.nMode = c.nMode;
        STGrowAncrage st{-7, -7};
        pcl->vGetGrowChampFromGrowParent(10, 10, &stParam, &st);
        EXPECT_EQ(st.nLargeur, c.nGrowL);
        EXPECT_EQ(st.nHauteur, c.nGrowH);
    }
}

// A host resize reaches the children through the super-control's own rule:
// with automatic bars and totals larger than the control, a child anchored
// to the right and the bottom goes to the totals' edge, not by the host's
// growth alone.
TEST_F(SuperChampTaille, HostResizeHandsTheChildrenTheSuperControlsGrowth) {
    CSuperChamp* pcl = SuperChamp({{10, 10, 20, 20}});
    pcl->SetFlagAutoResize(CChamp::ANCRAGE_LARGEUR | CChamp::ANCRAGE_HAUTEUR);
    pcl->SetTauxAncrage(0, 1000, 0, 1000);
    m_vFils[0]->SetFlagAutoResize(CChamp::ANCRAGE_X | CChamp::ANCRAGE_Y);
    m_vFils[0]->SetTauxAncrage(1000, 0, 1000, 0);
    pcl->SetTailleZoneTotaleAscAuto(300, 250);
    m_pclFen->pGetFenetre()->show();
    const int nRefL = pcl->nGetLargeurRefAncrage(), nRefH = pcl->nGetHauteurRefAncrage();
    m_pclFen->SetSize(m_pclFen->nGetLargeur() + 20, m_pclFen->nGetHauteur() + 10);
    EXPECT_EQ(pcl->nGetLargeur(), 120);
    EXPECT_EQ(pcl->nGetHauteur(), 110);
    EXPECT_EQ(m_vFils[0]->nGetPosX(), 10 + 300 - nRefL);
    EXPECT_EQ(m_vFils[0]->nGetPosY(), 10 + 250 - nRefH);
}

// The entry code decides the entry once the control accepts it; the leave
// code decides the leave, which is granted at once while that code runs.
TEST_F(SuperChampTaille, EntryAndLeaveCodesDecide) {
    CSuperChamp* pcl = SuperChamp({{0, 0, 20, 20}});
    m_pclFen->pGetFenetre()->show();
    std::vector<int> vCodes;
    bool bDansSortie = false;
    m_vm.EnregistreCodeIdentite(0x400, 15, [&](kvhost::CHostExecutionCode&) {
        vCodes.push_back(15);
        return 1;
    });
    m_vm.EnregistreCodeIdentite(0x400, 16, [&](kvhost::CHostExecutionCode&) {
        vCodes.push_back(16);
        bDansSortie = pcl->_vbAccepteSortie();
        return 1;
    });
    EXPECT_TRUE(pcl->_vbAccepteEntree(1));
    EXPECT_TRUE(pcl->_vbAccepteSortie());
    EXPECT_TRUE(bDansSortie);
    EXPECT_EQ(vCodes, (std::vector<int>{15, 16}));
    // Hidden, the entry is refused before any code runs.
    pcl->ShowWindow(0);
    CAny clFaux;
    SetCAnyBooleen(&clFaux, false);
    pcl->xSet_PropVisible(clFaux, nullptr);
    EXPECT_FALSE(pcl->_vbAccepteEntree(1));
    EXPECT_EQ(vCodes.size(), 2u);
}

// At run time the super-control's plane reaches its children: moved to a
// plane other than the window's, each child takes that plane (hidden with
// it) and is visible again once the window shows that plane.
TEST_F(SuperChampTaille, PlaneChangeHidesTheChildrenOfOtherPlanes) {
    CSuperChamp* pcl = SuperChamp({{0, 0, 20, 20}, {0, 30, 20, 20}});
    m_pclFen->pGetFenetre()->show();
    m_pclFen->ChangePlanActif(1);
    pcl->xSet_PropPlan(Entier(2), nullptr);
    EXPECT_FALSE(pcl->pGetFenetre()->isVisible());
    for (CChamp* pclFils : m_vFils) {
        CAny cl;
        pclFils->xGet_PropPlan(&cl, nullptr);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, -1), 2);
        EXPECT_FALSE(pclFils->_bEstDansUnPlanVisible());
        EXPECT_FALSE(pclFils->bIsVisible());
    }
    m_pclFen->ChangePlanActif(2);
    EXPECT_TRUE(pcl->pGetFenetre()->isVisible());
    for (CChamp* pclFils : m_vFils) EXPECT_TRUE(pclFils->bIsVisible());
}

// A z-order change of the super-control rebuilds its own children's list
// from their z-orders, besides moving it in the window's.
TEST_F(SuperChampTaille, ZOrderChangeKeepsTheContainersListInOrder) {
    CSuperChamp* pcl = SuperChamp({{0, 0, 20, 20}, {0, 30, 20, 20}, {0, 60, 20, 20}});
    auto* pclAutre = new CChampEssai();
    PlaceChamp(pclAutre, 150, 10, 20, 20);
    m_pclFen->vAddChampEx(pclAutre, 4);
    pclAutre->nRelease();
    m_pclFen->InitListeZOrder();
    pcl->InitListeZOrder();
    const auto Ordre = [&] {
        std::vector<CObjetAPCodeOBJ*> v;
        for (int i = 0; i < 3; ++i) v.push_back(pcl->vpclEnumereChamp_ParZOrder(i));
        return v;
    };
    const std::vector<CObjetAPCodeOBJ*> vAvant = Ordre();
    ASSERT_EQ(std::count(vAvant.begin(), vAvant.end(), nullptr), 0);

    // The children's z-orders reversed behind the list's back.
    std::vector<int> vZ;
    for (CObjetAPCodeOBJ* p : vAvant) vZ.push_back(p->pclCastToChamp()->nGetZOrder());
    for (size_t i = 0; i < vAvant.size(); ++i) vAvant[i]->pclCastToChamp()->SetZOrderDirect(vZ[vZ.size() - 1 - i]);
    EXPECT_EQ(Ordre(), vAvant);
    const int nAutre = pclAutre->nGetZOrder();
    ASSERT_NE(pcl->nGetZOrder(), nAutre);
    pcl->xSet_PropZOrder(Entier(nAutre), nullptr);
    EXPECT_EQ(pcl->nGetZOrder(), nAutre);
    EXPECT_EQ(Ordre(), std::vector<CObjetAPCodeOBJ*>(vAvant.rbegin(), vAvant.rend()));
}

}  // namespace test_super_champ_taille
