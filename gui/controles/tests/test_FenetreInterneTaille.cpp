// The internal window control's sizes in an open offscreen window, with
// anchored buttons as its inner controls: a source larger than the control
// with automatic scroll bars is scrolled over and moves no inner control
// (without bars the anchored ones follow the smaller destination); a source
// of the control's own size moves nothing, and a later resize of the
// destination carries the anchored controls by exactly that resize; a plane
// of the inner window shows its controls only; and the layouts' target.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/ISuperChamp.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace test_fenetre_interne_taille {

using namespace kvchampessai;

struct STBouton {
    int x, y;
    int nPlan;  // 0: in no plane
};

class FenetreInterneTaille : public CFenetreOuverteEssai {
protected:
    // An internal window control of 200 x 100 at (10, 10) in a shown window
    // of 400 x 300, holding buttons of 40 x 20 anchored to the right and
    // the bottom (they follow the whole growth); its widget is made after
    // the buttons are in, so that its creation makes theirs.
    CChampFenetreInterne* FenetreInterne(const std::vector<STBouton>& boutons, bool bAscenseurs) {
        OuvreFenetre(400, 300);
        // In source mode it holds its controls itself (a destination would
        // take its source's at creation); the sizes work the same.
        auto* pcl = new CChampFenetreInterne;
        pcl->SetModeSource(true);
        pcl->SetQWID(0x400);
        pcl->hResCreateStyle();
        PlaceChamp(pcl, 10, 10, 200, 100);
        IChamp* pi = pcl->PIGetIChamp();
        static_cast<ISuperChamp*>(pi)->SetAscenceurAuto(bAscenseurs ? 1 : 0);
        pi->Release();
        for (size_t i = 0; i < boutons.size(); ++i) {
            void* p = nullptr;
            EXPECT_EQ(CBouton::hResCreateInstance(&p), 0);
            auto* pclBouton = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
            pclBouton->SetQWID(0x500 + i);
            pclBouton->SetLibelle(L"B");
            PlaceChamp(pclBouton, boutons[i].x, boutons[i].y, 40, 20);
            pclBouton->SetFlagAutoResize(CChamp::ANCRAGE_X | CChamp::ANCRAGE_Y);
            pclBouton->SetTauxAncrage(1000, 0, 1000, 0);
            if (boutons[i].nPlan) pclBouton->rclGetPlans().SetPropPlanSimpleInt(boutons[i].nPlan);
            pcl->vAddChampEx(pclBouton, 4);
            pclBouton->nRelease();
            m_vBoutons.push_back(pclBouton);
        }
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pclFen->pGetFenetre()->show();
        for (CBouton* pclBouton : m_vBoutons) EXPECT_TRUE(pclBouton->bVivant());
        return pcl;
    }
    // What a take-over of a source of that design client size does to the
    // sizes: the total scroll area, then the anchoring for the new content,
    // at the host's opening or after a replacement (from the control's size
    // before it).
    static void PrendSource(CChampFenetreInterne* pcl, tagSIZE stSource, bool bRemplacement) {
        if (bRemplacement) {
            // The control's screen objects are made again: the bars follow
            // the new total.
            pcl->SetTailleZoneTotaleAscAuto(stSource.cx, stSource.cy);
            pcl->_InitTailleAncrageSurTailleSource(pcl->nGetLargeur(), pcl->nGetHauteur(), stSource);
        } else {
            pcl->vAscAuto_SetTailleZoneTotale(stSource);
            pcl->_InitDestinationEnOuverture();
        }
    }
    std::vector<std::pair<int, int>> Positions() const {
        std::vector<std::pair<int, int>> v;
        for (CBouton* pcl : m_vBoutons) v.emplace_back(pcl->nGetPosX(), pcl->nGetPosY());
        return v;
    }

    void VerifieSourcePlusGrande(bool bAscenseurs, bool bRemplacement) {
        CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 0}, {300, 250, 0}}, bAscenseurs);
        ASSERT_EQ(pcl->nGetLargeurInt(),
                  pcl->nGetLargeur());  // no frame: client and outer sizes agree
        PrendSource(pcl, tagSIZE{400, 300}, bRemplacement);
        const int nDx = bAscenseurs ? 0 : pcl->nGetLargeurInt() - 400;
        const int nDy = bAscenseurs ? 0 : pcl->nGetHauteurInt() - 300;
        EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{10 + nDx, 10 + nDy}, {300 + nDx, 250 + nDy}}));
        EXPECT_EQ(pcl->bAscenceurAutoVertPresent(), bAscenseurs);
        EXPECT_EQ(pcl->bAscenceurAutoHorzPresent(), bAscenseurs);
        if (!bAscenseurs) return;
        // The bars scroll over the source's design size.
        IChamp* pi = pcl->PIGetIChamp();
        int nL = 0, nH = 0;
        static_cast<ISuperChamp*>(pi)->GetTailleZoneTotaleAscAuto(&nL, &nH);
        pi->Release();
        EXPECT_EQ(nL, 400);
        EXPECT_EQ(nH, 300);
        if (!bRemplacement) return;
        // A replacement keeps the total less the visible part, for the
        // growths handed down later.
        tagSIZE stVisible{0, 0};
        pcl->vAscAuto_GetTailleZoneVisible(&stVisible);
        EXPECT_EQ(pcl->nGetScrollExtraX(), 400 - stVisible.cx);
        EXPECT_EQ(pcl->nGetScrollExtraY(), 300 - stVisible.cy);
        EXPECT_GT(pcl->nGetScrollExtraX(), 0);
    }

    void VerifieRedimensionnementHote(bool bAscenseurs) {
        CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 0}, {150, 70, 0}}, bAscenseurs);
        pcl->SetFlagAutoResize(CChamp::ANCRAGE_LARGEUR | CChamp::ANCRAGE_HAUTEUR);
        pcl->SetTauxAncrage(0, 1000, 0, 1000);
        PrendSource(pcl, bAscenseurs ? tagSIZE{400, 300} : tagSIZE{pcl->nGetLargeurInt(), pcl->nGetHauteurInt()},
                    false);
        const auto avant = Positions();
        const int nLargeur = pcl->nGetLargeur(), nHauteur = pcl->nGetHauteur();
        m_pclFen->SetSize(m_pclFen->nGetLargeur() + 50, m_pclFen->nGetHauteur() + 30);
        EXPECT_EQ(pcl->nGetLargeur(), nLargeur + 50);
        EXPECT_EQ(pcl->nGetHauteur(), nHauteur + 30);
        const int nDx = bAscenseurs ? 0 : 50, nDy = bAscenseurs ? 0 : 30;
        EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{avant[0].first + nDx, avant[0].second + nDy},
                                                                 {avant[1].first + nDx, avant[1].second + nDy}}));
    }

    std::vector<CBouton*> m_vBoutons;
};

}  // namespace test_fenetre_interne_taille

using namespace test_fenetre_interne_taille;

// A source of 400 x 300 in a control of 200 x 100: with automatic bars both
// bars show over the source's design size and the inner controls keep their
// design places (the growth is never negative); without bars the anchored
// controls follow the destination, 200 and 200 nearer.
TEST_F(FenetreInterneTaille, SourcePlusGrandeAvecAscenseursOuverture) { VerifieSourcePlusGrande(true, false); }
TEST_F(FenetreInterneTaille, SourcePlusGrandeAvecAscenseursRemplacement) { VerifieSourcePlusGrande(true, true); }
TEST_F(FenetreInterneTaille, SourcePlusGrandeSansAscenseursOuverture) { VerifieSourcePlusGrande(false, false); }
TEST_F(FenetreInterneTaille, SourcePlusGrandeSansAscenseursRemplacement) { VerifieSourcePlusGrande(false, true); }

// A source of the control's own size moves no inner control and leaves no
// growth behind; a later resize of the destination carries the anchored
// controls by that resize, once (not again for the load).
TEST_F(FenetreInterneTaille, MemeTailleNeBougeRienPuisRedimensionnement) {
    CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 0}, {150, 70, 0}}, false);
    const auto avant = Positions();
    PrendSource(pcl, tagSIZE{pcl->nGetLargeurInt(), pcl->nGetHauteurInt()}, false);
    EXPECT_EQ(Positions(), avant);
    EXPECT_EQ(pcl->nGetGrowX(), 0);
    EXPECT_EQ(pcl->nGetGrowY(), 0);
    // The same size again (a second replacement of that size): still nothing.
    PrendSource(pcl, tagSIZE{pcl->nGetLargeurInt(), pcl->nGetHauteurInt()}, true);
    EXPECT_EQ(Positions(), avant);
    EXPECT_EQ(pcl->nGetGrowX(), 0);

    pcl->vSetSize_AvecAncrageEx(pcl->nGetLargeur() + 40, pcl->nGetHauteur() + 20, 0);
    EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{50, 30}, {190, 90}}));
}

// A source smaller than the control: the anchored controls follow the extra
// room at the take-over, and a resize after it adds only its own growth.
TEST_F(FenetreInterneTaille, SourcePlusPetiteEtRedimensionnement) {
    CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 0}}, false);
    PrendSource(pcl, tagSIZE{pcl->nGetLargeurInt() - 50, pcl->nGetHauteurInt() - 30}, true);
    EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{60, 40}}));
    pcl->vSetSize_AvecAncrageEx(pcl->nGetLargeur() + 10, pcl->nGetHauteur() + 10, 0);
    EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{70, 50}}));
}

// The host window grows by (50, 30) and the control, anchored in width and
// height, with it: without bars the anchored inner controls follow; with
// bars over a source still larger than the control they stay where the
// bars scroll them.
TEST_F(FenetreInterneTaille, HoteRedimensionneSansAscenseurs) { VerifieRedimensionnementHote(false); }
TEST_F(FenetreInterneTaille, HoteRedimensionneAvecAscenseurs) { VerifieRedimensionnementHote(true); }

// The inner window's plane shows the inner controls of that plane and those
// in no plane, and hides the others; the same plane again changes nothing.
TEST_F(FenetreInterneTaille, UnPlanMontreSesChampsSeulement) {
    CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 1}, {60, 10, 2}, {110, 10, 0}}, false);
    const auto Visibles = [&] {
        std::vector<bool> v;
        for (CBouton* pclBouton : m_vBoutons) v.push_back(pclBouton->pGetWidget()->isVisible());
        return v;
    };
    pcl->SetPlanFenetreInterne(2);
    EXPECT_EQ(pcl->nGetPlanFenetreInterne(), 2);
    EXPECT_EQ(Visibles(), (std::vector<bool>{false, true, true}));
    pcl->SetPlanFenetreInterne(1);
    EXPECT_EQ(Visibles(), (std::vector<bool>{true, false, true}));
    pcl->SetPlanFenetreInterne(1);
    EXPECT_EQ(Visibles(), (std::vector<bool>{true, false, true}));
}

// The control as its layouts' target: the base a layout sets, the growth it
// asks for from that base, and the table made on request; no layouts, no
// choice, and an index equal to the current one changes nothing.
TEST_F(FenetreInterneTaille, CibleDesAgencements) {
    CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 0}}, false);
    const int nRw = pcl->nGetLargeurRefAncrage(), nRh = pcl->nGetHauteurRefAncrage();
    pcl->vSetSizeBaseAncrageClientIDA(tagSIZE{nRw + 30, nRh + 20});
    EXPECT_EQ(pcl->nGetBaseX(), 30);
    EXPECT_EQ(pcl->nGetBaseY(), 20);
    int nDx = 0, nDy = 0;
    pcl->vGetGrowAncrageIDA(tagSIZE{nRw + 100, nRh + 50}, &nDx, &nDy);
    EXPECT_EQ(nDx, 70);
    EXPECT_EQ(nDy, 30);
    // The layout's growth moves the anchored control.
    pcl->vAppliqueAncrageIDA(nDx, nDy);
    EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{80, 40}}));
    // Resetting the anchoring on the current state clears the base.
    pcl->vSetTailleEtPosResAncrageSurCourant(0);
    EXPECT_EQ(pcl->nGetBaseX(), 0);

    EXPECT_FALSE(pcl->bPossedeAgencements());
    EXPECT_EQ(pcl->nGetAgencementCourant(), -1);
    EXPECT_EQ(pcl->nRechercheMeilleurAgencement(0, 0), -1);
    CTableAgencement* pclTable = pcl->piGetTableAgencementFen();
    ASSERT_NE(pclTable, nullptr);
    EXPECT_EQ(pcl->piGetTableAgencementFen(), pclTable);
    pclTable->vpiAjouteAgencement()->Release();
    pclTable->vpiAjouteAgencement()->Release();
    EXPECT_TRUE(pcl->bPossedeAgencements());
    EXPECT_TRUE(pcl->bAgencementValide(-1));
    EXPECT_TRUE(pcl->bAgencementValide(1));
    EXPECT_FALSE(pcl->bAgencementValide(2));
    int bChange = -1;
    pcl->AppliqueAgencement(pcl->nGetAgencementCourant(), 2, &bChange);
    EXPECT_EQ(bChange, 0);
    pcl->AppliqueAgencement(5, 2, &bChange);
    EXPECT_EQ(bChange, 0);
    // A layout designed at the control's own size becomes the current one
    // and puts the inner controls back at their design places (no growth);
    // applied again it changes nothing.
    IAgencement* pi = pclTable->vpiGetAgencement(1);
    ASSERT_NE(pi, nullptr);
    pi->vSetTailleFen(pcl->stConvertSizeAPIVersKV(tagSIZE{pcl->nGetLargeurInt(), pcl->nGetHauteurInt()}));
    pi->Release();
    const int nAutre = pcl->nGetAgencementCourant() == 1 ? 0 : 1;
    pcl->AppliqueAgencement(nAutre, 2, &bChange);
    EXPECT_EQ(bChange, 1);
    EXPECT_EQ(pcl->nGetAgencementCourant(), nAutre);
    pcl->AppliqueAgencement(nAutre, 2, &bChange);
    EXPECT_EQ(bChange, 0);
    if (nAutre == 1) EXPECT_EQ(Positions(), (std::vector<std::pair<int, int>>{{10, 10}}));
}

// A layout applied to the window passes the choice on to its internal
// windows: one added after an application that found none gets it too
// (the walk skipped while the window's controls have not changed must not
// hide it).
TEST_F(FenetreInterneTaille, ChoixPasseAUneFenetreInterneAjoutee) {
    OuvreFenetre(400, 300);
    CTableAgencement* pclTableFen = m_pclFen->piGetTableAgencementFen();
    ASSERT_NE(pclTableFen, nullptr);
    pclTableFen->vpiAjouteAgencement()->Release();
    pclTableFen->vpiAjouteAgencement()->Release();
    int bChange = 0;
    m_pclFen->AppliqueAgencement(1, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    auto* pcl = new CChampFenetreInterne;
    pcl->SetModeSource(true);
    pcl->SetQWID(0x400);
    pcl->hResCreateStyle();
    PlaceChamp(pcl, 10, 10, 200, 100);
    m_pclFen->vAddChampEx(pcl, 4);
    pcl->nRelease();
    CTableAgencement* pclTableFI = pcl->piGetTableAgencementFen();
    ASSERT_NE(pclTableFI, nullptr);
    pclTableFI->vpiAjouteAgencement()->Release();
    pclTableFI->vpiAjouteAgencement()->Release();
    ASSERT_EQ(pcl->nGetAgencementCourant(), -1);
    m_pclFen->AppliqueAgencement(0, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    EXPECT_GE(pcl->nGetAgencementCourant(), 0);
    // Nothing changed since: applied again, the window still reaches it.
    IAgencement* pi = pclTableFI->vpiGetAgencement(pcl->nGetAgencementCourant());
    ASSERT_NE(pi, nullptr);
    pi->Release();
    const int nAvant = pcl->nGetAgencementCourant();
    pclTableFI->SetAgencementCourant(-1);
    m_pclFen->AppliqueAgencement(1, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    EXPECT_EQ(pcl->nGetAgencementCourant(), nAvant);
}

// The layout-change code (264) runs for the choice at opening (cause 0)
// even when no layout changed, and not for a cause that changed nothing.
TEST_F(FenetreInterneTaille, CodeDeChangementDAgencement) {
    CChampFenetreInterne* pcl = FenetreInterne({{10, 10, 0}}, false);
    int nAppels = 0;
    for (uint64_t qwID : {pcl->qwGetID(), pcl->qwGetIDCode()})
        m_vm.EnregistreCodeIdentite(qwID, 264, [&nAppels](kvhost::CHostExecutionCode&) {
            ++nAppels;
            return 1;
        });
    pcl->ChoisiEtAppliqueMielleurAgencement(1);
    EXPECT_EQ(nAppels, 0);
    pcl->ChoisiEtAppliqueMielleurAgencement(0);
    EXPECT_EQ(nAppels, 1);
}
