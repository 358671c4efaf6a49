// The support window of a tab pane: what it answers its children about
// their parent (window, container, visibility), its widget, view and
// controller, and its lifetime against the pane and the widgets.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <memory>

#include "base/values/Any.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/FenSupportOnglet.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/VueFenSupportOnglet_QT.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/WidgetLieQT.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_fen_support_onglet {

// A tab control with tab panes over the pane frame (5, 25)-(205, 125).
class COngletSupport : public CChampAVoletBase {
public:
    COngletSupport() { m_pclStyle = new CStyleOnglet(nullptr); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    int hResCreateStyle() override { return 0; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidgetLieQT<QWidget>(this, clInfo.m_pclParent);
    }
    CVoletBase* vpclCreeVolet(EOtionCree) override { return new CVoletOnglet(this, vnGetNbVoletEx(0)); }
    void vGetRectCadreVolet(tagRECT* prc, unsigned) override { *prc = tagRECT{5, 25, 205, 125}; }
    CVoletOnglet* pclVolet(int i) { return pclGetVoletBase(i) ? pclGetVoletBase(i)->pclCastToVoletOnglet() : nullptr; }
};

class FenSupportOnglet : public kvessai::CQtEssai {
protected:
    // A tab control in the window with two panes, each holding a control;
    // live when bCree, pane 0 active.
    COngletSupport* Onglet(bool bCree) {
        auto* pcl = new COngletSupport();
        pcl->SetName(L"ONG");
        PlaceChamp(pcl, 20, 40, 210, 130);
        m_pFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        for (int i = 0; i < 2; ++i) {
            pcl->_AjouteVolet(pcl->vpclCreeVolet(CChampAVoletBase::CREE_DEFAUT), 1);
            auto* pclChamp = new CChampEssai(2);
            pclChamp->SetName(i ? L"SAI_1" : L"SAI_0");
            PlaceChamp(pclChamp, 10, 10, 50, 20);
            pcl->pclVolet(i)->vAddChampEx(pclChamp, 4);
            pclChamp->nRelease();
        }
        if (bCree) {
            CTString s;
            EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pParent.get()), 1, &s, nullptr));
            pcl->vSetVoletActif(0, 1);
            tagRECT rc;
            pcl->vGetRectCadreVolet(&rc, 0);
            for (int i = 0; i < 2; ++i) EXPECT_TRUE(pcl->pclVolet(i)->vbCreate(pcl->pGetFenetre(), rc));
        }
        return pcl;
    }
    void SetUp() override {
        CQtEssai::SetUp();
        m_pParent = std::make_unique<QWidget>();
        m_pFen = std::make_unique<CFenPrincipaleEssai>();
    }
    void TearDown() override {
        m_pFen.reset();
        m_pParent.reset();
        CQtEssai::TearDown();
    }
    CCreationEssai m_clCreation;
    std::unique_ptr<QWidget> m_pParent;
    std::unique_ptr<CFenPrincipaleEssai> m_pFen;
};

// The live support window is the pane's widget, bound to its object, a
// transparent child of the tab control that holds the pane's controls, and
// it answers for the tab control's window and container.
TEST_F(FenSupportOnglet, WidgetVueEtControleur) {
    COngletSupport* pclOnglet = Onglet(true);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(1);
    CFenSupportOnglet* pclSupport = pclVolet->pclGetFenSupport();
    ASSERT_NE(pclSupport, nullptr);
    QWidget* pWidget = pclVolet->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pclSupport->pGetFenetre(), pWidget);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pWidget), pclSupport);
    EXPECT_EQ(pWidget->parentWidget(), pclOnglet->pGetFenetre());
    EXPECT_EQ(pWidget->geometry(), QRect(5, 25, 200, 100));
    EXPECT_TRUE(pWidget->testAttribute(Qt::WA_NoSystemBackground));
    EXPECT_FALSE(pWidget->autoFillBackground());
    EXPECT_FALSE(pWidget->windowFlags() & Qt::Popup);
    EXPECT_EQ(pclVolet->pclGetChamp(0)->pGetFenetre()->parentWidget(), pWidget);

    EXPECT_EQ(pclSupport->pclGetFenPrincipale(), m_pFen.get());
    EXPECT_EQ(pclSupport->pclGetConteneur(), pclOnglet->pclGetConteneur());
    EXPECT_EQ(pclSupport->pclGetOnglet(), pclOnglet);
    EXPECT_EQ(pclSupport->pclGetVolet(), pclVolet);
    EXPECT_EQ(pclSupport->nGetIDObjet(), 0);
    EXPECT_STREQ(pclSupport->pszGetClassName(), L"STATIC");

    // Kind 3 only, and the view lets Qt paint (nothing of its own).
    for (int nType : {1, 2, 5}) {
        EXPECT_EQ(pclSupport->vpclCreateVue(nType), nullptr) << nType;
        EXPECT_EQ(pclSupport->vpclCreateControleur(nType), nullptr) << nType;
    }
    std::unique_ptr<CVueBase> pclVue(pclSupport->vpclCreateVue(3));
    std::unique_ptr<CControleurBase> pclControleur(pclSupport->vpclCreateControleur(3));
    auto* pclVueQT = dynamic_cast<CVueFenSupportOnglet_QT*>(pclVue.get());
    ASSERT_NE(pclVueQT, nullptr);
    EXPECT_TRUE(pclVueQT->vbAffichageQT());
    EXPECT_FALSE(pclVueQT->vbDoubleBuffer());
    EXPECT_EQ(pclVueQT->vpiGetVueChamp(), nullptr);
    ASSERT_NE(pclGetControleur_QT(pclControleur.get()), nullptr);
}

// Without a tab control (a pane on its own) the parent questions answer null.
TEST_F(FenSupportOnglet, SansOnglet) {
    CVoletOnglet clVolet(nullptr, 0);
    CFenSupportOnglet* pclSupport = clVolet.pclGetFenSupport();
    ASSERT_NE(pclSupport, nullptr);
    EXPECT_EQ(pclSupport->pclGetFenPrincipale(), nullptr);
    EXPECT_EQ(pclSupport->pclGetConteneur(), nullptr);
    EXPECT_FALSE(pclSupport->vbClientTransparent());
    EXPECT_FALSE(clVolet.vbCreate(nullptr, tagRECT{0, 0, 10, 10}));
    EXPECT_FALSE(clVolet.bSupportVivant());
}

// A support window still held when its pane goes answers as one without
// tab control and pane (its pointers to them would be left dangling).
TEST_F(FenSupportOnglet, TenueApresLeVolet) {
    auto* pclVolet = new CVoletOnglet(nullptr, 0);
    CFenSupportOnglet* pclSupport = pclVolet->pclGetFenSupport();
    pclSupport->AddRef();
    delete pclVolet;
    EXPECT_EQ(pclSupport->pclGetVolet(), nullptr);
    EXPECT_EQ(pclSupport->pclGetOnglet(), nullptr);
    EXPECT_FALSE(pclSupport->vbClientTransparent());
    EXPECT_TRUE(pclSupport->CFenCommunQT::bIsVisible() == pclSupport->bIsVisible());
    pclSupport->nRelease();
}

// The support window is invisible while its pane's visible flag is off,
// even though the window base says it is shown.
TEST_F(FenSupportOnglet, VisibiliteSuitLeVolet) {
    COngletSupport* pclOnglet = Onglet(true);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(1);
    CFenSupportOnglet* pclSupport = pclVolet->pclGetFenSupport();
    CAny cl;
    SetCAnyBooleen(&cl, false);
    pclVolet->xSet_PropVisible(cl, nullptr);
    ASSERT_FALSE(pclVolet->bIsVisible());
    EXPECT_TRUE(pclSupport->CFenCommunQT::bIsVisible());
    EXPECT_FALSE(pclSupport->bIsVisible());
    SetCAnyBooleen(&cl, true);
    pclVolet->xSet_PropVisible(cl, nullptr);
    EXPECT_EQ(pclSupport->bIsVisible(), pclVolet->bIsVisible());
}

// Lifetimes: the pane releases its support window (widget, view and
// controller with it); when Qt deletes the widgets first (the parent
// widget goes), the pane and its window forget them and go later without
// touching them.
TEST_F(FenSupportOnglet, DureesDeVie) {
    COngletSupport* pclOnglet = Onglet(true);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(0);
    CFenSupportOnglet* pclSupport = pclVolet->pclGetFenSupport();
    ASSERT_TRUE(pclSupport->bVivant());
    m_pParent.reset();
    EXPECT_FALSE(pclVolet->bSupportVivant());
    EXPECT_FALSE(pclSupport->bVivant());
    EXPECT_EQ(pclVolet->pGetFenetre(), nullptr);
    // Created again, the pane's support window gets a new widget.
    QWidget clAutre;
    ASSERT_TRUE(pclVolet->vbCreate(&clAutre, tagRECT{5, 25, 205, 125}));
    ASSERT_NE(pclVolet->pGetFenetre(), nullptr);
    EXPECT_EQ(pclVolet->pGetFenetre()->parentWidget(), &clAutre);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pclVolet->pGetFenetre()), pclSupport);
    // The window, the tab control and its panes go first (TearDown), then
    // the widget that holds the new support widget.
    m_pFen.reset();
}

}  // namespace test_fen_support_onglet
