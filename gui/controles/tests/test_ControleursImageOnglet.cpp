// The controllers of the tab control, the image and chart controls, the
// progress bar, the super-control and the internal window, driven through
// their widgets in a window (offscreen): the tab press handed to a window
// that moves with its background, the hovered tab, the image's click and
// double-click codes, the scroll codes of a super-control reaching its
// automatic scroll bars, and the chart object's reference.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/champ/ControleurFenPrincipale_QT.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/controles/ControleurChampFenetreInterne_QT.h"
#include "gui/controles/ControleurChampGraphe_QT.h"
#include "gui/controles/ControleurChampImage_QT.h"
#include "gui/controles/ControleurChampOnglet_QT.h"
#include "gui/controles/ControleurGraphe.h"
#include "gui/controles/ControleurSuperChamp_QT.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace test_controleurs_image_onglet {

using namespace kvchampessai;

// Two tabs of 40 pixels on the first 20 pixel rows: pane 0 on x 0-39,
// pane 1 on x 40-79; the rest of the control is outside every tab. The
// hover calls are recorded.
class COngletTabs : public CChampOnglet {
public:
    COngletTabs() {
        AjouteVolet(L"A");
        AjouteVolet(L"B");
        m_nNumVoletActif = 0;
    }
    int nGetNumvoletFromPos(int x, int y) override { return y < 20 && x >= 0 && x < 80 ? x / 40 : -1; }
    void onChangeBoutonSurvole(int n) override {
        vSurvoles.push_back(n);
        CChampOnglet::onChangeBoutonSurvole(n);
    }
    std::vector<int> vSurvoles;
};

// A super-control that owns a virtual machine of its own.
template <class T>
class CAvecVM : public T {
public:
    bool bVM = true;
    int nLiberations = 0;
    bool _bVMIndependante() override { return bVM; }
    void LibereVMIndependante() override {
        ++nLiberations;
        bVM = false;
    }
};

class ControleursImageOnglet : public CFenetreOuverteEssai {
protected:
    // A shown window of 300 x 200, moved with its background or not.
    CFenPrincipaleEssai& Fenetre(bool bDeplacable = false) {
        OuvreFenetre(300, 200);
        CAny clDeplacable;
        SetCAnyBooleen(&clDeplacable, bDeplacable);
        m_pclFen->xSet_PropDeplacableParLeFond(clDeplacable, nullptr);
        m_pclFen->pGetFenetre()->show();
        return *m_pclFen;
    }
    // The control placed in the window (which keeps it) with its widget.
    template <class T>
    T* Ajoute(T* pcl, uint64_t qwID, int x, int y, int l, int h) {
        pcl->SetQWID(qwID);
        PlaceChamp(pcl, x, y, l, h);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    // The event codes run for an identity, in order.
    void Enregistre(uint64_t qwID, std::initializer_list<int> evenements) {
        for (int nEve : evenements)
            m_vm.EnregistreCodeIdentite(qwID, nEve, [this, nEve](kvhost::CHostExecutionCode&) {
                m_vCodes.push_back(nEve);
                return 1;
            });
    }

    std::vector<int> m_vCodes;
};

// Every minimal control makes its own controller for the Qt back end, and
// none for another.
TEST_F(ControleursImageOnglet, EachControlMakesItsController) {
    const struct {
        std::function<CChamp*()> cree;
        uint32_t nId;
        std::function<bool(CControleurBase*)> bBonneClasse;
    } cas[] = {
        {[] { return new CChampOnglet; }, 16,
         [](CControleurBase* p) { return dynamic_cast<CControleurChampOnglet_QT*>(p) != nullptr; }},
        {[] { return new CChampImage; }, 8,
         [](CControleurBase* p) {
             return dynamic_cast<CControleurChampImage_QT*>(p) && !dynamic_cast<CControleurChampGraphe_QT*>(p);
         }},
        {[] { return new CChampGraphe; }, 33,
         [](CControleurBase* p) { return dynamic_cast<CControleurChampGraphe_QT*>(p) != nullptr; }},
        {[] { return new CSuperChamp; }, 40,
         [](CControleurBase* p) {
             return dynamic_cast<CControleurSuperChamp_QT*>(p) && !dynamic_cast<CControleurChampFenetreInterne_QT*>(p);
         }},
        {[] { return new CChampFenetreInterne; }, 31,
         [](CControleurBase* p) { return dynamic_cast<CControleurChampFenetreInterne_QT*>(p) != nullptr; }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nId);
        CChamp* pcl = c.cree();
        EXPECT_EQ(pcl->dwGetId(), c.nId);
        EXPECT_EQ(pcl->vpclCreateControleur(1), nullptr);
        std::unique_ptr<CControleurBase> p(pcl->vpclCreateControleur(3));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(c.bBonneClasse(p.get()));
        auto* pclQT = p->vpclGetControleur_QT();
        ASSERT_NE(pclQT, nullptr);
        EXPECT_EQ(static_cast<CControleurChamp_QT*>(pclQT)->pclGetChamp(), pcl);
        p.reset();
        pcl->nRelease();
    }
}

// A press outside every tab is handed to the window, which drags by it when
// it moves with its background (and the drag follows the mouse moves the
// tab control lets through); a press on a tab activates its pane and drags
// nothing; a disabled tab control does neither.
TEST_F(ControleursImageOnglet, TabPressActivatesOrHandsToTheWindow) {
    const struct {
        bool bDeplacable;
        QPoint pt;
        bool bGrise;
        bool bGlisse;
        int nActif;
    } cas[] = {
        {true, {150, 60}, false, true, 0},
        {false, {150, 60}, false, false, 0},
        {true, {50, 10}, false, false, 1},
        {true, {150, 60}, true, false, 0},
        {true, {50, 10}, true, false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.bDeplacable << " " << c.pt.x() << " " << c.bGrise);
        CFenPrincipaleEssai& f = Fenetre(c.bDeplacable);
        auto* pclOnglet = Ajoute(new COngletTabs, 0x201, 20, 20, 200, 120);
        if (c.bGrise) pclOnglet->SetState(CFenCommun::FEN_GRISE_4);
        QWidget* pOnglet = pclOnglet->pGetFenetre();
        ASSERT_NE(pOnglet, nullptr);
        CControleurFenPrincipale_QT* pclCtrlFen = f.pclGetControleurFenPrincipale();
        f.SetPosition(100, 80);
        const QPoint ptFen = f.pGetFenetre()->pos();
        if (c.bGrise) {
            // A greyed widget gets no mouse event from Qt: the controller is
            // called as the dispatcher would.
            QMouseEvent e(QEvent::MouseButtonPress, c.pt, pOnglet->mapToGlobal(c.pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            CInfoEveSouris cl;
            cl.m_pclSource = pOnglet;
            cl.m_pclEvenementNatif = &e;
            cl.m_nX = c.pt.x();
            cl.m_nY = c.pt.y();
            EXPECT_EQ(pclGetControleur_QT(pclOnglet->pclGetControleur())->veQuandPresseBoutonGaucheSouris(cl), 0);
        } else {
            QTest::mousePress(pOnglet, Qt::LeftButton, Qt::NoModifier, c.pt);
        }
        EXPECT_EQ(pclCtrlFen->bDeplacementEnCours(), c.bGlisse);
        EXPECT_EQ(pclOnglet->nGetNumVoletActif(), c.nActif);
        // The tab control is back to taking the mouse.
        EXPECT_FALSE(pOnglet->testAttribute(Qt::WA_TransparentForMouseEvents));
        if (!c.bGrise) {
            Souris(pOnglet, QEvent::MouseMove, c.pt + QPoint(30, 20), Qt::LeftButton);
            EXPECT_EQ(f.pGetFenetre()->pos(), c.bGlisse ? ptFen + QPoint(30, 20) : ptFen);
            QTest::mouseRelease(pOnglet, Qt::LeftButton, Qt::NoModifier, c.pt + QPoint(30, 20));
            EXPECT_FALSE(pclCtrlFen->bDeplacementEnCours());
        }
        TearDown();
        SetUp();
    }
}

// The hovered tab is told once per change, including leaving every tab.
TEST_F(ControleursImageOnglet, HoverChangeOncePerTab) {
    Fenetre();
    auto* pclOnglet = Ajoute(new COngletTabs, 0x202, 0, 0, 200, 120);
    QWidget* p = pclOnglet->pGetFenetre();
    for (int x : {100, 5, 30, 39, 45, 70, 120, 150, 10})
        Souris(p, QEvent::MouseMove, QPoint(x, x == 120 || x == 150 ? 60 : 10), Qt::NoButton);
    EXPECT_EQ(pclOnglet->vSurvoles, (std::vector<int>{0, 1, -1, 0}));
    EXPECT_EQ(pclOnglet->nGetBoutonSurvole(), 0);
}

// A release runs the click code (18) only when the control is enabled; a
// double click runs code 31; presses and moves run nothing. The same for
// the chart control.
TEST_F(ControleursImageOnglet, ImageReleaseAndDoubleClickCodes) {
    for (bool bGraphe : {false, true}) {
        SCOPED_TRACE(bGraphe);
        Fenetre();
        CChampImage* pcl = Ajoute(bGraphe ? new CChampGraphe : new CChampImage, 0x300, 10, 10, 100, 80);
        Enregistre(0x300, {18, 31});
        QWidget* p = pcl->pGetFenetre();
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_EQ(m_vCodes, (std::vector<int>{18}));
        m_vCodes.clear();
        QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_EQ(std::count(m_vCodes.begin(), m_vCodes.end(), 31), 1);
        m_vCodes.clear();
        // Greyed: the release runs nothing, the double click still runs 31.
        pcl->SetState(CFenCommun::FEN_GRISE_4);
        CControleurBase_OBJ* pclCtrl = pclGetControleur_OBJ(pcl->pclGetControleur());
        CInfoEveSouris cl;
        cl.m_pclSource = p;
        EXPECT_EQ(pclCtrl->veQuandPresseBoutonGaucheSouris(cl), 0);
        EXPECT_EQ(pclCtrl->veQuandDeplacementSouris(cl), 0);
        EXPECT_EQ(pclCtrl->veQuandRelacheBoutonGaucheSouris(cl), 0);
        EXPECT_TRUE(m_vCodes.empty());
        EXPECT_EQ(pclCtrl->veQuandDoubleClicBoutonGauche(cl), 0);
        EXPECT_EQ(m_vCodes, (std::vector<int>{31}));
        m_vCodes.clear();
        TearDown();
        SetUp();
    }
}

// A click code that deletes its image control: the controller touches
// nothing afterwards (the sanitizer sees any use after free).
TEST_F(ControleursImageOnglet, ClickCodeDeletingItsControl) {
    Fenetre();
    CChampImage* pcl = Ajoute(new CChampImage, 0x301, 10, 10, 100, 80);
    m_vm.EnregistreCodeIdentite(0x301, 18, [&](kvhost::CHostExecutionCode&) {
        m_pclFen->DelChamp(pcl);
        return 1;
    });
    CControleurBase_OBJ* pclCtrl = pclGetControleur_OBJ(pcl->pclGetControleur());
    CInfoEveSouris cl;
    cl.m_pclSource = pcl->pGetFenetre();
    EXPECT_EQ(pclCtrl->veQuandRelacheBoutonGaucheSouris(cl), 0);
    EXPECT_EQ(m_pclFen->nGetNbChamp(), 0);
}

// The scroll codes of a super-control (and of an internal window) reach its
// automatic scroll bars: a line down moves the content by a line, the end
// code to the last position, codes of an axis without a bar nothing; every
// code is consumed. When the widget goes, a virtual machine of its own is
// freed once, the control staying alive.
TEST_F(ControleursImageOnglet, SuperControlScrollCodesReachTheAutomaticBars) {
    for (bool bFI : {false, true}) {
        SCOPED_TRACE(bFI);
        Fenetre();
        CSuperChamp* pcl = bFI ? static_cast<CSuperChamp*>(new CAvecVM<CChampFenetreInterne>)
                               : static_cast<CSuperChamp*>(new CAvecVM<CSuperChamp>);
        Ajoute(pcl, 0x400, 10, 10, 100, 100);
        EXPECT_EQ(pcl->vpclCastToSuperChamp(), pcl);
        EXPECT_EQ(static_cast<CConteneurChamp*>(pcl)->vpclCastToFenetreInterne() != nullptr, bFI);
        auto* pclFils = new CChampEssai();
        PlaceChamp(pclFils, 0, 250, 50, 50);
        pcl->vAddChampEx(pclFils, 4);
        pclFils->nRelease();
        pcl->SetTailleZoneTotaleAscAuto(-1, 300);  // the scrolled area reaches the child
        pcl->_AscenceurAuto_Init();
        ASSERT_TRUE(pcl->bAscenceurAutoVertPresent());
        EXPECT_FALSE(pcl->bAscenceurAutoHorzPresent());

        CControleurBase_QT* pclCtrl = pclGetControleur_QT(pcl->pclGetControleur());
        // A line is 10, a page four fifths of the 100 visible.
        const struct {
            int nCode, nPos;
        } pas[] = {{CGestionAscenceurAuto::SB_LIGNE_BAS, 10},
                   {CGestionAscenceurAuto::SB_PAGE_BAS, 90},
                   {CGestionAscenceurAuto::SB_LIGNE_HAUT, 80},
                   {CGestionAscenceurAuto::SB_DEBUT, 0}};
        for (const auto& p : pas) {
            EXPECT_EQ(pclCtrl->veQuandScrollVertical(p.nCode), 0);
            EXPECT_EQ(pcl->nGetPosVertEnregistree(), p.nPos) << p.nCode;
            EXPECT_EQ(pcl->nGetPosAscenceurAutoVert(), p.nPos) << p.nCode;
        }
        EXPECT_EQ(pclCtrl->veQuandScrollHorizontal(CGestionAscenceurAuto::SB_LIGNE_BAS), 0);
        EXPECT_EQ(pcl->nGetPosHorzEnregistree(), 0);

        auto* pclVM = dynamic_cast<CAvecVM<CSuperChamp>*>(pcl);
        auto* pclVMFI = dynamic_cast<CAvecVM<CChampFenetreInterne>*>(pcl);
        const int nRef = pcl->nGetRefFen();
        delete pcl->pGetFenetre();
        EXPECT_EQ(pclVM ? pclVM->nLiberations : pclVMFI->nLiberations, 1);
        EXPECT_EQ(pcl->nGetRefFen(), nRef);
        TearDown();
        SetUp();
    }
}

// The chart object bound to an image control is held once: replaced, the
// old one is given back; bound again, it stays held; unbound or with the
// control gone, it is given back.
TEST_F(ControleursImageOnglet, ChartObjectReference) {
    struct CGrapheEssai : IGraphe {
        int nRef = 1;
        void AddRefGrf() override { ++nRef; }
        uint32_t dwReleaseGrf() override { return static_cast<uint32_t>(--nRef); }
    } a, b;
    auto* pcl = new CChampImage;
    pcl->vSetInterfaceGraphe(&a);
    ASSERT_NE(pcl->pclGetControleurGraphe(), nullptr);
    EXPECT_EQ(pcl->pclGetControleurGraphe()->pclGetChamp(), pcl);
    EXPECT_EQ(a.nRef, 2);
    pcl->vSetInterfaceGraphe(&a);
    EXPECT_EQ(a.nRef, 2);
    pcl->vSetInterfaceGraphe(&b);
    EXPECT_EQ(a.nRef, 1);
    EXPECT_EQ(b.nRef, 2);
    pcl->vSetInterfaceGraphe(nullptr);
    EXPECT_EQ(b.nRef, 1);
    EXPECT_EQ(pcl->pclGetControleurGraphe(), nullptr);
    pcl->vSetInterfaceGraphe(&b);
    pcl->nRelease();
    EXPECT_EQ(b.nRef, 1);
}

}  // namespace test_controleurs_image_onglet
