// A super-control's children in the window's planes with real controls
// (buttons, with their Qt controllers) in an open offscreen window: moved to
// another plane with the super-control they are hidden, and shown again once
// the window shows that plane; and a change under a child repaints the
// super-control's frame.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <vector>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_super_champ_plans {

using namespace kvchampessai;

// A super-control that counts the repaints of its frame.
class CSuperChampCompteNC final : public CSuperChamp {
public:
    int nInvalidateNC = 0;
    void InvalidateNC() override {
        ++nInvalidateNC;
        CSuperChamp::InvalidateNC();
    }
};

class SuperChampPlans : public CFenetreOuverteEssai {
protected:
    // A super-control at (10, 10) holding two buttons, in a shown window.
    CSuperChampCompteNC* SuperChampDeBoutons() {
        OuvreFenetre(300, 200);
        auto* pcl = new CSuperChampCompteNC;
        pcl->SetQWID(0x400);
        pcl->hResCreateStyle();
        PlaceChamp(pcl, 10, 10, 200, 120);
        for (int i = 0; i < 2; ++i) {
            void* p = nullptr;
            EXPECT_EQ(CBouton::hResCreateInstance(&p), 0);
            auto* pclBouton = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
            pclBouton->SetQWID(0x500 + i);
            pclBouton->SetLibelle(i ? L"Deux" : L"Un");
            PlaceChamp(pclBouton, 10, 10 + 40 * i, 80, 30);
            pcl->vAddChampEx(pclBouton, 4);
            pclBouton->nRelease();
            m_vBoutons.push_back(pclBouton);
        }
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pclFen->pGetFenetre()->show();
        return pcl;
    }
    static CAny Entier(int n) {
        CAny cl;
        SetCAnyEntier(&cl, n);
        return cl;
    }
    std::vector<CBouton*> m_vBoutons;
};

TEST_F(SuperChampPlans, ButtonsFollowTheirPlaneWidgetsIncluded) {
    CSuperChamp* pcl = SuperChampDeBoutons();
    for (CBouton* pclBouton : m_vBoutons) {
        ASSERT_NE(pclBouton->pclGetControleur(), nullptr);
        ASSERT_TRUE(pclBouton->pGetWidget()->isVisible());
    }
    m_pclFen->ChangePlanActif(1);
    pcl->xSet_PropPlan(Entier(2), nullptr);
    EXPECT_FALSE(pcl->pGetWidget()->isVisible());
    for (CBouton* pclBouton : m_vBoutons) {
        EXPECT_FALSE(pclBouton->bIsVisible());
        EXPECT_FALSE(pclBouton->pGetWidget()->isVisibleTo(pcl->pGetWidget()));
    }
    // The window shows plane 2: the super-control and its buttons, widgets
    // and all; back on plane 1 they are hidden again.
    m_pclFen->ChangePlanActif(2);
    EXPECT_TRUE(pcl->pGetWidget()->isVisible());
    for (CBouton* pclBouton : m_vBoutons) {
        EXPECT_TRUE(pclBouton->bIsVisible());
        EXPECT_TRUE(pclBouton->pGetWidget()->isVisible());
    }
    m_pclFen->ChangePlanActif(1);
    EXPECT_FALSE(pcl->pGetWidget()->isVisible());
    for (CBouton* pclBouton : m_vBoutons) EXPECT_FALSE(pclBouton->bIsVisible());
    m_pclFen->ChangePlanActif(2);
    for (CBouton* pclBouton : m_vBoutons) EXPECT_TRUE(pclBouton->pGetWidget()->isVisible());
}

// The buttons themselves in plane 2, the super-control in none: they
// follow the window's plane while the super-control stays.
TEST_F(SuperChampPlans, ButtonsInAPlaneOfTheirOwnFollowTheWindow) {
    CSuperChamp* pcl = SuperChampDeBoutons();
    m_pclFen->ChangePlanActif(1);
    for (CBouton* pclBouton : m_vBoutons) pclBouton->xSet_PropPlan(Entier(2), nullptr);
    for (CBouton* pclBouton : m_vBoutons) {
        EXPECT_FALSE(pclBouton->bIsVisible());
        EXPECT_FALSE(pclBouton->pGetWidget()->isVisible());
    }
    m_pclFen->ChangePlanActif(2);
    EXPECT_TRUE(pcl->pGetWidget()->isVisible());
    for (CBouton* pclBouton : m_vBoutons) {
        EXPECT_TRUE(pclBouton->bIsVisible());
        EXPECT_TRUE(pclBouton->pGetWidget()->isVisible());
    }
    m_pclFen->ChangePlanActif(3);
    for (CBouton* pclBouton : m_vBoutons) EXPECT_FALSE(pclBouton->pGetWidget()->isVisible());
}

TEST_F(SuperChampPlans, AChangeUnderAChildRepaintsTheFrame) {
    CSuperChampCompteNC* pcl = SuperChampDeBoutons();
    const int nAvant = pcl->nInvalidateNC;
    pcl->vInvalidateSurModifChampEnDessous();
    EXPECT_EQ(pcl->nInvalidateNC, nAvant + 1);
}

}  // namespace test_super_champ_plans
