// The tab control's smaller services: the shown-button queries, the
// caption rectangle and pane frame asked of the view, the tab order, the
// repainting of the active pane's controls, and a control drawn as a
// looper row's instance (value 0, no repaint).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/controles/VueChampOnglet.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_onglet_aides {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A tab control that keeps the widths and lines the test puts on its
// panes, live on demand without a widget, recording what it repaints.
class COngletAidesEssai : public CChampOnglet {
public:
    void vUpdateLargeurBouton() override {
        m_nNbLigneBouton = 1;
        m_nExtentZoneBouton = _nvGetDimentionBouton();
    }
    bool bVivant() override { return m_bVivantEssai; }
    void Invalidate(const tagRECT*, unsigned) override { ++m_nRepeints; }
    void PoseMode(int nMode, int nPremier) {
        m_eModeBoutonOglet = nMode;
        m_nPremierBoutonVisible = nPremier;
    }
    bool m_bVivantEssai = false;
    int m_nRepeints = 0;
};

// A control of a pane that counts its repaints without client area.
class CChampCompteEssai : public kvchampessai::CChampEssai {
public:
    void InvalidateAllNCDirect() override { ++m_nNC; }
    int m_nNC = 0;
};

class CFenAidesEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

class CEnvWarnings : public IEnvironnementObjet {
public:
    std::vector<int> tabWarnings;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    void ExecutePCode(CObjetAPCodeOBJ*, int, int, CXError*) override {}
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
};

struct CEnvPose {
    explicit CEnvPose(IEnvironnementObjet* pi) { CObjetAPCodeOBJ::s_SetEnvironnement(pi); }
    ~CEnvPose() { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
};

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

class ChampOngletAides : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CFixturePeintre::SetUp();
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_pcl = new COngletAidesEssai();
        ASSERT_EQ(m_pcl->hResInit(), 0);
        m_pcl->SetFenetrePrincipale(&m_clFen);
        m_pcl->SetSizeInitialeDirectAPI(300, 120);
    }
    void TearDown() override {
        m_pcl->nRelease();
        CFixturePeintre::TearDown();
    }
    // Panes of those button widths on one line.
    void Volets(const std::vector<int>& vLargeurs) {
        for (int n : vLargeurs) {
            CVoletBase* p = m_pcl->AjouteVolet(L"");
            ASSERT_NE(p, nullptr);
            p->pclCastToVoletOnglet()->SetLargeurBouton(n, false);
        }
    }
    CFenAidesEssai m_clFen;
    COngletAidesEssai* m_pcl = nullptr;
};

// Panes 0..5, pane 1 hidden, pane 3 in state 2: the shown ones are 0, 2, 4
// and 5, by rank, before and after a given pane.
TEST_F(ChampOngletAides, VoletsMontres) {
    Volets({10, 20, 30, 40, 50, 60});
    m_pcl->pclGetVoletBase(1)->SetVisibleDirect(false);
    m_pcl->pclGetVoletBase(3)->SetState(2);
    std::vector<bool> vMontres;
    for (int i = -1; i <= 6; ++i) vMontres.push_back(m_pcl->_bVoletEstVisible(i));
    EXPECT_EQ(vMontres, (std::vector<bool>{false, true, false, true, false, true, true, false}));
    const struct {
        int n, nParOrdre, nPrecedent, nSuivant;
    } cas[] = {
        {-1, -1, -1, 0}, {0, 0, -1, 2}, {1, 2, 0, 2}, {2, 4, 0, 4},
        {3, 5, 2, 4},    {4, -1, 2, 5}, {5, -1, 4, -1}, {9, -1, 5, -1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(m_pcl->nGetIndiceVoletVisibleParOrdre(c.n), c.nParOrdre);
        EXPECT_EQ(m_pcl->_nGet1erVoletVisiblePrecedent(c.n), c.nPrecedent);
        EXPECT_EQ(m_pcl->_nGet1erVoletVisibleSuivant(c.n), c.nSuivant);
    }
}

// The largest width over a range (bounded by the panes), and the sum of
// the shown buttons' widths: all of them in the standard mode, three at
// most from the first visible one in mode 1.
TEST_F(ChampOngletAides, LargeursDesBoutons) {
    Volets({10, 70, 30, 40, 50, 20});
    m_pcl->pclGetVoletBase(2)->SetVisibleDirect(false);
    const struct {
        int a, b, nAttendu;
    } cas[] = {{0, 6, 70}, {2, 4, 40}, {3, 99, 50}, {-5, 1, 10}, {3, 3, 0}, {4, 2, 0}};
    for (const auto& c : cas) EXPECT_EQ(m_pcl->nGetLargeurMiniBouton(c.a, c.b), c.nAttendu) << c.a << ".." << c.b;
    EXPECT_EQ(m_pcl->_nGetSigmaLargeurBoutonVisible(), 10 + 70 + 40 + 50 + 20);
    m_pcl->PoseMode(CChampOnglet::MODE_BOUTON_3, 1);
    EXPECT_EQ(m_pcl->_nGetSigmaLargeurBoutonVisible(), 70 + 40 + 50);  // B, D, E (C hidden)
}

// The caption rectangle of a button: the view is made when missing, the
// rectangle lies inside the button; a hidden pane or no pane has none.
TEST_F(ChampOngletAides, RectangleDuLibelle) {
    Volets({60, 80, 50});
    m_pcl->vSetVoletActif(0, CChampOnglet::CAUSE_PROGRAMME);
    m_pcl->pclGetVoletBase(2)->SetVisibleDirect(false);
    ASSERT_EQ(m_pcl->pclGetVue(), nullptr);
    tagRECT r{0, 0, 0, 0};
    ASSERT_TRUE(m_pcl->GetRectLibelleBtn(1, &r));
    auto* pclVue = dynamic_cast<CVueChampOnglet*>(m_pcl->pclGetVue());
    ASSERT_NE(pclVue, nullptr);
    EXPECT_NE(m_pcl->pclGetControleur(), nullptr) << "the controller is made with the view";
    tagRECT rBouton{0, 0, 0, 0};
    ASSERT_TRUE(pclVue->bGetRectBouton(1, &rBouton));
    EXPECT_GT(r.right, r.left);
    EXPECT_GE(r.left, rBouton.left);
    EXPECT_LE(r.right, rBouton.right);
    EXPECT_GE(r.top, rBouton.top);
    EXPECT_LE(r.bottom, rBouton.bottom);
    EXPECT_GE(r.left, 60) << "button 1 comes after button 0";
    const tagRECT rAvant{1, 2, 3, 4};
    for (int n : {2, 3, -1}) {
        tagRECT rc = rAvant;
        EXPECT_FALSE(m_pcl->GetRectLibelleBtn(n, &rc)) << n;
        EXPECT_EQ(rc.left, 1);
        EXPECT_EQ(rc.bottom, 4);
    }
}

// The pane frame is drawn by the view: nothing and false without one.
TEST_F(ChampOngletAides, CadreDesVoletsParLaVue) {
    Volets({60, 80});
    m_pcl->vSetVoletActif(0, CChampOnglet::CAUSE_PROGRAMME);
    bool bDessine = true;
    const std::string sSans =
        sJournalDessin(300, 120, [&](CInfoDessin& cl) { bDessine = m_pcl->vbDessinCadrevolets(cl); });
    EXPECT_FALSE(bDessine);
    EXPECT_TRUE(kvessai::vLignesJournal(sSans, "Dessine").empty()) << sSans;
    m_pcl->_CreeVueEtControleur();
    ASSERT_NE(m_pcl->pclGetVue(), nullptr);
    const std::string sAvec =
        sJournalDessin(300, 120, [&](CInfoDessin& cl) { bDessine = m_pcl->vbDessinCadrevolets(cl); });
    EXPECT_TRUE(bDessine);
    auto* pclVue = dynamic_cast<CVueChampOnglet*>(m_pcl->pclGetVue());
    const std::string sVue = sJournalDessin(300, 120, [&](CInfoDessin& cl) { pclVue->vDessinCadrevolets(cl); });
    EXPECT_FALSE(sAvec.empty());
    EXPECT_EQ(sAvec, sVue);
}

// The tab order: the rank + 1 with the tab-stop flag (the base's) and
// also without it while the active pane gives the focus to nothing (the
// base would say -1); -1 without the flag once the active pane holds a
// control (the base's answer again).
TEST_F(ChampOngletAides, OrdreDeTabulation) {
    Volets({60});
    m_pcl->vSetVoletActif(0, CChampOnglet::CAUSE_PROGRAMME);
    const struct {
        int bTabStop, nRang;
        bool bFils;
        int nAttendu;
    } cas[] = {{1, 3, false, 4}, {0, 3, false, 4}, {0, 0, false, 1}, {1, 3, true, 4}, {0, 3, true, -1}};
    for (const auto& c : cas) {
        if (c.bFils && m_pcl->pclGetVoletBase(0)->nGetNbChamp() == 0) {
            auto* p = new kvchampessai::CChampEssai();
            m_pcl->pclGetVoletBase(0)->vAddChampEx(p, 0);
            p->nRelease();
        }
        m_pcl->SetTabStop(c.bTabStop);
        m_pcl->SetTabOrderDirect(c.nRang);
        CAny cl;
        m_pcl->xGet_PropTabOrder(&cl, nullptr);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, -99), c.nAttendu) << c.bTabStop << "/" << c.nRang << "/" << c.bFils;
    }
}

// Repainting without the client area reaches the active pane's controls,
// not those of the other panes.
TEST_F(ChampOngletAides, RepeintureNCDuVoletActif) {
    Volets({60, 80});
    std::vector<CChampCompteEssai*> vFils;
    for (int i = 0; i < 2; ++i) {
        auto* p = new CChampCompteEssai();
        m_pcl->pclGetVoletBase(i)->vAddChampEx(p, 0);
        vFils.push_back(p);
    }
    m_pcl->vSetVoletActif(1, CChampOnglet::CAUSE_PROGRAMME);
    m_pcl->InvalidateAllNCDirect();
    EXPECT_EQ(vFils[0]->m_nNC, 0);
    EXPECT_EQ(vFils[1]->m_nNC, 1);
    for (auto* p : vFils) p->nRelease();
}

// Drawn as a looper row's instance: the value 0 shows the first pane (no
// warning), and a change of pane repaints nothing; outside, 0 is refused
// with warning 10616 and a live change repaints.
TEST_F(ChampOngletAides, InstanceDeLigneDeBoucle) {
    Volets({60, 80});
    CEnvWarnings clEnv;
    CEnvPose clPose(&clEnv);
    m_pcl->vSetVoletActif(1, CChampOnglet::CAUSE_PROGRAMME);
    m_pcl->xSet_PropValeur(Entier(0), nullptr);
    EXPECT_EQ(m_pcl->nGetNumVoletActif(), 1);
    EXPECT_EQ(clEnv.tabWarnings, (std::vector<int>{CChampOnglet::WARNING_VOLET_INACTIVABLE}));

    m_pcl->m_bVivantEssai = true;
    m_pcl->m_nRepeints = 0;
    m_pcl->SetInDessinZR(1);
    m_pcl->xSet_PropValeur(Entier(0), nullptr);
    EXPECT_EQ(m_pcl->nGetNumVoletActif(), 0);
    EXPECT_EQ(clEnv.tabWarnings.size(), 1u);
    EXPECT_EQ(m_pcl->m_nRepeints, 0);

    m_pcl->SetInDessinZR(0);
    m_pcl->xSet_PropValeur(Entier(2), nullptr);
    EXPECT_EQ(m_pcl->nGetNumVoletActif(), 1);
    EXPECT_GE(m_pcl->m_nRepeints, 1);
    m_pcl->m_bVivantEssai = false;
}

}  // namespace test_champ_onglet_aides
