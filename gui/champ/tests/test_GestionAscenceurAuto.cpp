// Automatic scroll bars: which bars show, the scroll commands (line, page,
// ends, thumb), the resize that keeps the end of the content at the moving
// edge, and the content moves (controls moved, type 22 left in place).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>
#include <vector>

#include "gui/champ/GestionAscenceurAuto.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/fenetre/InfoCreationFen.h"

using namespace kvchampessai;

namespace test_gestion_ascenceur_auto {

// The scrolling widget: counts its paint events.
class CWidgetCompte : public QWidget {
public:
    int nPeint = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++nPeint; }
};

// A content of stTotal seen through stVisible, two real scroll bars, the
// controls of a window as the content; the moves and non-client updates
// are recorded.
class CGestionEssai : public CGestionAscenceurAuto {
public:
    CGestionEssai() {
        for (int nAxe : {AXE_HORZ, AXE_VERT}) {
            apBarre[nAxe] = new CAscenseur(nAxe == AXE_VERT);
            EXPECT_EQ(apBarre[nAxe]->hResInit(), 0);
        }
    }
    ~CGestionEssai() override {
        for (CAscenseur* p : apBarre) p->nRelease();
    }
    QWidget* AscAuto_pGetFenetre() override { return &clWidget; }
    void vAscAuto_GetTailleZoneVisible(tagSIZE* p) override { *p = stVisible; }
    void vAscAuto_GetTailleZoneTotale(tagSIZE* p) override { *p = stTotal; }
    void vAscAuto_GetRectZoneScroll(tagRECT* prc) override { *prc = tagRECT{0, 0, stVisible.cx, stVisible.cy}; }
    CConteneurChamp* AscAuto_pclGetConteneur() override { return &clFen; }
    CAscenseur* AscAuto_pclGetXXXScroll(int nAxe) override { return apBarre[nAxe]; }
    void AscAuto_RedrawXXXScrollbar(int) override {}
    void MAJZoneNC() override { ++nMAJZoneNC; }
    void _AscenceurAuto_ScrollChamps(int nDx, int nDy, int nOption) override {
        vDeplacements.push_back({nDx, nDy});
        CGestionAscenceurAuto::_AscenceurAuto_ScrollChamps(nDx, nDy, nOption);
    }
    void SetActif(bool b) { SetAscenceurAutoActif(b); }

    CWidgetCompte clWidget;
    CFenPrincipaleEssai clFen;
    CAscenseur* apBarre[2] = {nullptr, nullptr};
    tagSIZE stTotal{300, 1000}, stVisible{300, 300};
    int nMAJZoneNC = 0;
    std::vector<std::pair<int, int>> vDeplacements;
};

int nPosBarre(CAscenseur* p) { return p->nGetPos(); }

class AscenceurAuto : public ::testing::Test {
protected:
    void SetUp() override {
        m_clGestion.clWidget.resize(300, 300);
        m_clGestion.clWidget.show();
        QCoreApplication::processEvents();
        m_pclChamp = pclAjoute(2, 500);
        m_pclFixe = pclAjoute(CGestionAscenceurAuto::ID_FIXE_SUR_SCROLL, 500);
        // Live bars: each has its widget.
        for (CAscenseur* p : m_clGestion.apBarre)
            ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(&m_clGestion.clWidget), 1, nullptr, nullptr));
        m_clGestion._AscenceurAuto_Init();
    }
    CChampEssai* pclAjoute(int nId, int nY) {
        auto* pcl = new CChampEssai(nId);
        m_clGestion.clFen.vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&m_clGestion.clWidget), 1, nullptr, nullptr));
        PlaceChamp(pcl, 10, nY, 50, 20);
        return pcl;
    }
    // Scrolls to the position with a thumb command and forgets the moves.
    void VaA(int nPos) {
        m_clGestion.apBarre[1]->SetPos(nPos);
        m_clGestion.onVScroll(CGestionAscenceurAuto::SB_POS_POUCE, 0);
        ASSERT_EQ(m_clGestion.nGetPosVertEnregistree(), nPos);
        m_clGestion.vDeplacements.clear();
        m_clGestion.clWidget.nPeint = 0;
    }
    // The widgets need the application object first.
    const bool m_bApplication = CComposanteOBJ::s_pclGetApplicationQT() != nullptr;
    CGestionEssai m_clGestion;
    CChampEssai* m_pclChamp = nullptr;
    CChampEssai* m_pclFixe = nullptr;
};

TEST_F(AscenceurAuto, BarsShowWhenTheContentExceedsTheVisiblePart) {
    EXPECT_TRUE(m_clGestion.bAscenceurAutoVertPresent());
    EXPECT_FALSE(m_clGestion.bAscenceurAutoHorzPresent());
    int nMin = 0, nMax = 0, nPage = 0;
    m_clGestion.apBarre[1]->GetRange(&nMin, &nMax, &nPage);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 999);
    EXPECT_EQ(nPage, 300);
    // Grown past the content: the bar goes and the frame is recomputed once.
    m_clGestion.stVisible = tagSIZE{300, 1000};
    m_clGestion._AscenceurAuto_OnSize();
    EXPECT_FALSE(m_clGestion.bAscenceurAutoVertPresent());
    EXPECT_EQ(m_clGestion.nMAJZoneNC, 1);
    m_clGestion._AscenceurAuto_OnSize();
    EXPECT_EQ(m_clGestion.nMAJZoneNC, 1);
    // Automatic scrolling off: no bar, no offset.
    m_clGestion.SetActif(false);
    m_clGestion.stVisible = tagSIZE{100, 100};
    m_clGestion._AscenceurAuto_Init();
    EXPECT_FALSE(m_clGestion._vbAscenceurVNeeded(100));
    tagPOINT st{1, 1};
    m_clGestion._AscenceurAuto_GetDecalage(&st);
    EXPECT_EQ(st.x, 0);
    EXPECT_EQ(st.y, 0);
}

TEST_F(AscenceurAuto, CommandsMoveByLinePageOrToTheEnds) {
    // Visible 301: a page of 240; the last position is 999 - 301.
    m_clGestion.stVisible = tagSIZE{300, 301};
    struct Cas {
        int nDepart;
        int nCommande;
        int nArrivee;  // the position after the command; no move when equal
    };
    const Cas cas[] = {
        {0, CGestionAscenceurAuto::SB_PAGE_BAS, 240},
        {240, CGestionAscenceurAuto::SB_PAGE_HAUT, 0},
        {0, CGestionAscenceurAuto::SB_LIGNE_BAS, 10},
        {5, CGestionAscenceurAuto::SB_LIGNE_HAUT, 0},
        {0, CGestionAscenceurAuto::SB_LIGNE_HAUT, 0},
        {600, CGestionAscenceurAuto::SB_PAGE_BAS, 698},
        {300, CGestionAscenceurAuto::SB_DEBUT, 0},
        {0, CGestionAscenceurAuto::SB_FIN, 698},
        {100, 8, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "from " << c.nDepart << " command " << c.nCommande);
        VaA(c.nDepart);
        const int nY = m_pclChamp->nGetPosY();
        m_clGestion.onVScroll(c.nCommande, 0);
        EXPECT_EQ(nPosBarre(m_clGestion.apBarre[1]), c.nArrivee);
        EXPECT_EQ(m_clGestion.nGetPosVertEnregistree(), c.nArrivee);
        const int nDelta = c.nArrivee - c.nDepart;
        if (nDelta == 0) {
            EXPECT_TRUE(m_clGestion.vDeplacements.empty());
            EXPECT_EQ(m_clGestion.clWidget.nPeint, 0);
        } else {
            ASSERT_EQ(m_clGestion.vDeplacements.size(), 1u);
            EXPECT_EQ(m_clGestion.vDeplacements[0], std::make_pair(0, nDelta));
            EXPECT_EQ(m_pclChamp->nGetPosY(), nY - nDelta);
            EXPECT_EQ(m_pclFixe->nGetPosY(), 500);  // type 22 stays
            EXPECT_GE(m_clGestion.clWidget.nPeint, 1);
        }
    }
}

TEST_F(AscenceurAuto, ThumbCommandsFollowTheBarFromTheRecordedPosition) {
    VaA(100);
    // Tracking to where the content already is: nothing moves, no repaint.
    m_clGestion.onVScroll(CGestionAscenceurAuto::SB_SUIVI_POUCE | (100 << 16), 0);
    EXPECT_TRUE(m_clGestion.vDeplacements.empty());
    EXPECT_EQ(m_clGestion.clWidget.nPeint, 0);
    // The bar moved its thumb to 250: the content follows by 150, whatever
    // the command's own thumb value says.
    m_clGestion.apBarre[1]->SetPos(250);
    m_clGestion.onVScroll(CGestionAscenceurAuto::SB_SUIVI_POUCE | (7 << 16), 0);
    ASSERT_EQ(m_clGestion.vDeplacements.size(), 1u);
    EXPECT_EQ(m_clGestion.vDeplacements[0], std::make_pair(0, 150));
    EXPECT_EQ(m_clGestion.nGetPosVertEnregistree(), 250);
    // No horizontal bar: horizontal commands do nothing.
    m_clGestion.onHScroll(CGestionAscenceurAuto::SB_PAGE_BAS, 0);
    EXPECT_EQ(m_clGestion.vDeplacements.size(), 1u);
}

TEST_F(AscenceurAuto, BottomWithAnEmptyRangeMovesNothing) {
    VaA(0);
    // The bar still has the range of a smaller content than the visible part.
    m_clGestion.apBarre[1]->SetRange(0, 100, 300);
    m_clGestion.onVScroll(CGestionAscenceurAuto::SB_FIN, 0);
    EXPECT_EQ(nPosBarre(m_clGestion.apBarre[1]), 0);
    EXPECT_EQ(m_clGestion.nGetPosVertEnregistree(), 0);
    EXPECT_TRUE(m_clGestion.vDeplacements.empty());
    EXPECT_EQ(m_pclChamp->nGetPosY(), 500);
}

TEST_F(AscenceurAuto, GrowingByTheBottomEdgeKeepsTheEndOfTheContent) {
    struct Cas {
        const char* pszQuoi;
        int nBord;  // 0: a resize of the widget (right, then bottom edge)
        int nPos;
        int nDeplacement;
    };
    const Cas cas[] = {
        {"bottom", CGestionAscenceurAuto::BORD_BAS, 599, -100},
        {"bottom-right", CGestionAscenceurAuto::BORD_BAS_DROIT, 599, -100},
        {"resize", 0, 599, -100},
        {"top", CGestionAscenceurAuto::BORD_HAUT, 699, 0},
        {"right", CGestionAscenceurAuto::BORD_DROIT, 699, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszQuoi);
        m_clGestion.stVisible = tagSIZE{300, 300};
        m_clGestion._AscenceurAuto_OnSize();
        m_clGestion.onVScroll(CGestionAscenceurAuto::SB_FIN, 0);
        ASSERT_EQ(m_clGestion.nGetPosVertEnregistree(), 699);
        m_clGestion.vDeplacements.clear();
        const int nY = m_pclChamp->nGetPosY();

        m_clGestion.stVisible = tagSIZE{300, 400};
        tagRECT rc{0, 0, 300, 400};
        if (c.nBord)
            m_clGestion._AscenceurAuto_OnSizing(&rc, c.nBord);
        else
            m_clGestion.onSize(0, tagSIZE{300, 400});
        EXPECT_EQ(m_clGestion.nGetPosVertEnregistree(), c.nPos);
        EXPECT_EQ(nPosBarre(m_clGestion.apBarre[1]), c.nPos);
        // The content moves down by the position given back.
        EXPECT_EQ(m_pclChamp->nGetPosY(), nY - c.nDeplacement);
        EXPECT_EQ(m_clGestion.vDeplacements.empty(), c.nDeplacement == 0);
        // Back to the start for the next row.
        m_clGestion.apBarre[1]->SetPos(0);
        m_clGestion.stVisible = tagSIZE{300, 300};
        m_clGestion._AscenceurAuto_OnSize();
        m_clGestion.onVScroll(CGestionAscenceurAuto::SB_POS_POUCE, 0);
    }
}

}  // namespace test_gestion_ascenceur_auto
