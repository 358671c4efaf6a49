// The controller every control's controller derives from: the resize
// handed to the control, the double click, and the widget shown or hidden
// when the window's displayed plane changes.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include "gui/champ/ControleurChamp_QT.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_controleur_champ {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A control with the base controller; its size handling and double-click
// code are counted.
class CChampControle : public kvchampessai::CChampEssai {
public:
    int nDoubleClics = 0;
    int nLargeurRecue = -1, nHauteurRecue = -1;
    CControleurBase* vpclCreateControleur(int nType) override {
        return nType == 3 ? new CControleurChamp_QT(this) : nullptr;
    }
    void vGestionCodeDoublelClik() override { ++nDoubleClics; }
    void TraiteOnSize(int nLargeur, int nHauteur) override {
        nLargeurRecue = nLargeur;
        nHauteurRecue = nHauteur;
        CChampEssai::TraiteOnSize(nLargeur, nHauteur);
    }
};

// The module's Qt application, made before any widget.
struct CApplication {
    CApplication() { EXPECT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr); }
};

struct CBanc {
    CApplication clApplication;
    kvchampessai::CFenPrincipaleEssai clFen;
    QWidget clParent;
    CChampControle* pcl = new CChampControle;
    CBanc() {
        clParent.show();
        pcl->SetFenetrePrincipale(&clFen);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    }
    ~CBanc() { pcl->nRelease(); }
    CControleurChamp_QT* ctl() const { return dynamic_cast<CControleurChamp_QT*>(pcl->pclGetControleur()); }
};

TEST(ControleurChamp, TailleEtDoubleClic) {
    CBanc b;
    ASSERT_NE(b.ctl(), nullptr);
    EXPECT_EQ(b.ctl()->pclGetChamp(), b.pcl);
    CInfoEveDimension clTaille;
    clTaille.m_nLargeur = 70;
    clTaille.m_nHauteur = 20;
    EXPECT_EQ(b.ctl()->veQuandRedimensionne(clTaille), 1);
    EXPECT_EQ(b.pcl->nLargeurRecue, 70);
    EXPECT_EQ(b.pcl->nHauteurRecue, 20);
    EXPECT_EQ(b.ctl()->veQuandRepositionne(CInfoEvePosition{}), 1);
    // The double click runs for an enabled or read-only control (a greyed
    // control counts as read-only), not for an inactive one; it is consumed
    // either way.
    const struct {
        CFenCommun::FEN_ETAT eEtat;
        int nAttendu;
    } tab[] = {{CFenCommun::FEN_ACTIF, 1}, {CFenCommun::FEN_LECTURE_SEULE, 2}, {CFenCommun::FEN_GRISE, 3}, {CFenCommun::FEN_ETAT_2, 3}};
    for (const auto& c : tab) {
        b.pcl->SetState(c.eEtat);
        EXPECT_EQ(b.ctl()->veQuandDoubleClicBoutonGauche(CInfoEveSouris{}), 0);
        EXPECT_EQ(b.pcl->nDoubleClics, c.nAttendu) << c.eEtat;
    }
    CControleurChamp_QT clSansChamp(nullptr);
    EXPECT_EQ(clSansChamp.veQuandRedimensionne(clTaille), 1);
    EXPECT_EQ(clSansChamp.veQuandDoubleClicBoutonGauche(CInfoEveSouris{}), 0);
    clSansChamp.vOnChangePlanFenetre(1, 2, 2);
}

// A control of plane 2: hidden when the window leaves plane 2, shown again
// when it comes back; a control in no plane stays as it is unless the flags
// say its own planes changed.
TEST(ControleurChamp, ChangementDePlan) {
    CBanc b;
    b.pcl->rclGetPlans().SetPropPlanSimpleInt(2);
    b.clFen.SetPlanCourant(2);
    QWidget* p = b.pcl->pGetWidget();
    ASSERT_TRUE(p->isVisible());
    b.clFen.SetPlanCourant(3);
    b.pcl->onChangePlanFenetre(2, 3, 1, nullptr);
    EXPECT_FALSE(p->isVisible());
    b.clFen.SetPlanCourant(2);
    b.pcl->onChangePlanFenetre(3, 2, 1, nullptr);
    EXPECT_TRUE(p->isVisible());

    CBanc sansPlan;
    QWidget* q = sansPlan.pcl->pGetWidget();
    q->hide();
    sansPlan.pcl->onChangePlanFenetre(2, 3, 1, nullptr);
    EXPECT_FALSE(q->isVisible()) << "a control in no plane is left alone";
    sansPlan.pcl->onChangePlanFenetre(3, 3, 2, nullptr);
    EXPECT_TRUE(q->isVisible()) << "its own planes changed: shown where visible";
}

}  // namespace test_controleur_champ
