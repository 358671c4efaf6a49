// The state of a control as its window, container and planes make it: the
// Grise and EnSaisie rules as a table of states, Option and TabOrder with
// the container's tab order, planes and panes through the control, taking
// the focus, and the entry and exit codes run through the event map of the
// host's virtual machine.
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletBase.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_etat_champ {

using kvchampessai::CChampEssai;
using kvchampessai::CFenPrincipaleEssai;
using kvchampessai::TabOrders;
using kvhost::CHostExecutionCode;
using kvhost::CHostVM;

// A control that counts its state changes and may stand for a table
// column's control.
class CChampEtat : public CChampEssai {
public:
    explicit CChampEtat(int nId = 2) : CChampEssai(nId) {}
    int nSetState = 0;
    bool bColonne = false;
    void SetState(FEN_ETAT e) override {
        ++nSetState;
        CChampEssai::SetState(e);
    }
    bool vbEstChampColTable(CColonneDeTable** ppclColonne) override {
        if (ppclColonne) *ppclColonne = nullptr;
        return bColonne;
    }
};

// A window that runs code through a host machine.
class CFenEtat : public CFenPrincipaleEssai {
public:
    IVM* piVM = nullptr;
    IVM* piGetVM() override { return piVM; }
};

// The window is alive and may become active; warnings and the pending
// resume-input request are recorded.
class CEnvEtat : public IEnvironnementObjet {
public:
    std::vector<int> vAvertissements;
    STSauvePRS stReprise;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    bool bSetFenActive(CFenPrincipale*) override { return true; }
    STSauvePRS stGetRepriseSaisie() override { return stReprise; }
    void SetRepriseSaisie(const STSauvePRS& st) override { stReprise = st; }
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        vAvertissements.push_back(nWarning);
    }
};

using kvvaleursessai::Entier;
using kvvaleursessai::Booleen;
using kvvaleursessai::Texte;
int nLit(CObjetAPCodeOBJ& o, int nPropriete) {
    CAny a;
    EXPECT_TRUE(o.bGetPropriete(nPropriete, &a, nullptr)) << nPropriete;
    return nGetINTFromCAny(a);
}

constexpr int PROP_PLAN = 36, PROP_OPTION = 65, PROP_TABORDER = 76, PROP_GRISE = 211, PROP_ENSAISIE = 212;

class EtatChamp : public ::testing::Test {
protected:
    void SetUp() override {
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_env);
        m_fen.piVM = &m_vm;
    }
    void TearDown() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    // A control added to the window (the window keeps it).
    CChampEtat* Ajoute(int nId = 2) {
        auto* pcl = new CChampEtat(nId);
        m_fen.vAddChampEx(pcl, 0);
        pcl->nRelease();
        return pcl;
    }
    void CreeWidgets() {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(m_fen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        for (int i = 0; i < m_fen.nGetNbChamp(); ++i)
            ASSERT_TRUE(m_fen.pclGetChamp(i)->vbCreeALEcranGenerique(CInfoCreationFen(m_fen.pGetFenetre()), 1,
                                                                   nullptr, nullptr));
    }

    CEnvEtat m_env;
    CHostVM m_vm;
    CFenEtat m_fen;
};

// ---------------------------------------------------------------------------
// States

TEST_F(EtatChamp, GriseEtEnSaisieSelonLEtat) {
    struct Cas {
        int nEtat;
        int nPropriete;
        bool bValeur;
        int nAttendu;
        int nChangements;  // SetState calls
    };
    const Cas cas[] = {
        {0, PROP_GRISE, true, 4, 1},     {1, PROP_GRISE, true, 3, 1},     {2, PROP_GRISE, true, 4, 1},
        {3, PROP_GRISE, true, 3, 0},     {4, PROP_GRISE, true, 4, 0},     {5, PROP_GRISE, true, 4, 1},
        {0, PROP_GRISE, false, 0, 0},    {1, PROP_GRISE, false, 1, 0},    {3, PROP_GRISE, false, 1, 1},
        {4, PROP_GRISE, false, 0, 1},    {5, PROP_GRISE, false, 0, 1},    {0, PROP_ENSAISIE, true, 0, 1},
        {1, PROP_ENSAISIE, true, 0, 1},  {3, PROP_ENSAISIE, true, 4, 1},  {4, PROP_ENSAISIE, true, 4, 1},
        {0, PROP_ENSAISIE, false, 1, 1}, {3, PROP_ENSAISIE, false, 3, 1}, {4, PROP_ENSAISIE, false, 3, 1},
        {5, PROP_ENSAISIE, false, 1, 1},
    };
    CChampEtat* pcl = Ajoute();
    for (const Cas& c : cas) {
        pcl->SetState(static_cast<CFenCommun::FEN_ETAT>(c.nEtat));
        pcl->nSetState = 0;
        ASSERT_TRUE(pcl->bSetPropriete(c.nPropriete, Booleen(c.bValeur), nullptr));
        const int nEtat = pcl->eGetState();
        EXPECT_EQ(nEtat, c.nAttendu) << c.nEtat << " " << c.nPropriete << " " << c.bValeur;
        EXPECT_EQ(pcl->nSetState, c.nChangements) << c.nEtat << " " << c.nPropriete << " " << c.bValeur;
        EXPECT_EQ(nLit(*pcl, PROP_GRISE) != 0, nEtat == 3 || nEtat == 4);
        EXPECT_EQ(nLit(*pcl, PROP_ENSAISIE) != 0, nEtat == 0 || nEtat == 4);
    }
}

TEST_F(EtatChamp, ActifGriseLectureSeule) {
    struct Cas {
        int nEtat;
        bool bActif, bGrise, bLectureSeule;
    };
    const Cas cas[] = {{0, true, false, false}, {1, false, false, true}, {2, false, false, false},
                       {3, false, true, true},  {4, false, true, false}, {5, false, false, true}};
    CChampEtat* pcl = Ajoute();
    for (const Cas& c : cas) {
        pcl->SetState(static_cast<CFenCommun::FEN_ETAT>(c.nEtat));
        EXPECT_EQ(pcl->bIsEnabled(), c.bActif) << c.nEtat;
        EXPECT_EQ(pcl->bIsGrayed(), c.bGrise) << c.nEtat;
        EXPECT_EQ(pcl->bIsReadOnly(), c.bLectureSeule) << c.nEtat;
    }
    // An active control of a greyed window is greyed and not enabled; out
    // of the window's plane it is neither enabled nor read-only.
    pcl->SetState(CFenCommun::FEN_ACTIF);
    m_fen.SetState(CFenCommun::FEN_GRISE_4);
    EXPECT_TRUE(pcl->bIsGrayed());
    EXPECT_FALSE(pcl->bIsEnabled());
    m_fen.SetState(CFenCommun::FEN_ACTIF);
    pcl->SetState(CFenCommun::FEN_LECTURE_SEULE);
    m_fen.SetPlanCourant(1);
    ASSERT_TRUE(pcl->bSetPropriete(PROP_PLAN, Entier(2), nullptr));
    EXPECT_FALSE(pcl->bIsReadOnly());
    EXPECT_FALSE(pcl->bIsVisible());
}

// ---------------------------------------------------------------------------
// Option and tab order

TEST_F(EtatChamp, OptionEtTabOrder) {
    CChampEtat* p[3];
    for (auto& pcl : p) pcl = Ajoute();
    EXPECT_EQ(TabOrders(m_fen), (std::vector<int>{0, 1, 2}));
    // Option: tab stop + 2 x takes focus; clearing the tab stop takes the
    // control out of the tab order, setting it puts it back at its place.
    EXPECT_EQ(nLit(*p[1], PROP_OPTION), 3);
    ASSERT_TRUE(p[1]->bSetPropriete(PROP_OPTION, Entier(2), nullptr));
    EXPECT_FALSE(p[1]->bGetTabStop());
    EXPECT_TRUE(p[1]->bGetPrendFocus());
    EXPECT_EQ(nLit(*p[1], PROP_OPTION), 2);
    EXPECT_EQ(p[2]->nGetTabOrder(), 1);
    // Without a tab stop the language reads -1 whatever the rank.
    EXPECT_EQ(nLit(*p[1], PROP_TABORDER), -1);
    ASSERT_TRUE(p[1]->bSetPropriete(PROP_TABORDER, Entier(1), nullptr));
    EXPECT_EQ(p[1]->nGetTabOrder(), 1);
    ASSERT_TRUE(p[1]->bSetPropriete(PROP_OPTION, Entier(1), nullptr));
    EXPECT_FALSE(p[1]->bGetPrendFocus());
    EXPECT_EQ(TabOrders(m_fen), (std::vector<int>{0, 1, 2}));

    // TabOrder n is rank n - 1, clamped to the container's ranks.
    ASSERT_TRUE(p[2]->bSetPropriete(PROP_TABORDER, Entier(1), nullptr));
    EXPECT_EQ(TabOrders(m_fen), (std::vector<int>{1, 2, 0}));
    ASSERT_TRUE(p[2]->bSetPropriete(PROP_TABORDER, Entier(99), nullptr));
    EXPECT_EQ(TabOrders(m_fen), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(nLit(*p[2], PROP_TABORDER), 3);
    ASSERT_TRUE(p[0]->bSetPropriete(PROP_TABORDER, Entier(-5), nullptr));
    EXPECT_EQ(TabOrders(m_fen), (std::vector<int>{0, 1, 2}));
    // In edit mode the rank is stored as it is.
    m_fen.SetModeEdition(true);
    ASSERT_TRUE(p[0]->bSetPropriete(PROP_TABORDER, Entier(99), nullptr));
    EXPECT_EQ(p[0]->nGetTabOrder(), 98);
    m_fen.SetModeEdition(false);

    // A static text never gets a tab stop.
    CChampEtat* pLibelle = Ajoute(3);
    ASSERT_TRUE(pLibelle->bSetPropriete(PROP_OPTION, Entier(3), nullptr));
    EXPECT_EQ(nLit(*pLibelle, PROP_OPTION), 2);
    EXPECT_EQ(nLit(*pLibelle, PROP_TABORDER), -1);
    EXPECT_FALSE(pLibelle->vbTabStop(0));
    // A hidden or disabled control is not a tab stop for the container.
    EXPECT_TRUE(p[0]->vbTabStop(0));
    p[0]->SetVisible(0, nullptr, nullptr);
    EXPECT_FALSE(p[0]->vbTabStop(0));
    p[0]->SetVisible(1, nullptr, nullptr);
    p[0]->SetState(CFenCommun::FEN_GRISE_4);
    EXPECT_FALSE(p[0]->vbTabStop(0));
}

// ---------------------------------------------------------------------------
// Planes and panes

TEST_F(EtatChamp, PlansDuChamp) {
    CChampEtat* pcl = Ajoute();
    CChampEtat* pAutre = Ajoute();
    CreeWidgets();
    m_fen.SetPlanCourant(1);
    QWidget* pWidget = pcl->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    EXPECT_TRUE(pcl->bIsVisible());  // no plane: every plane
    // Into plane 2: out of the current plane, the widget is hidden.
    ASSERT_TRUE(pcl->bSetPropriete(PROP_PLAN, Entier(2), nullptr));
    EXPECT_FALSE(pcl->_bEstDansUnPlanVisible());
    EXPECT_FALSE(pcl->bIsVisible());
    EXPECT_FALSE(pcl->bIsVisible_IgnoreOnglet());
    EXPECT_TRUE(pWidget->isHidden());
    EXPECT_TRUE(pcl->bEstVisibleDansPlan(2, 0));
    EXPECT_FALSE(pcl->bEstVisibleDansPlan(1, 0));
    // A list that holds the current plane shows it again.
    ASSERT_TRUE(pcl->bSetPropriete(PROP_PLAN, Texte(L"2,1"), nullptr));
    EXPECT_TRUE(pcl->bIsVisible());
    EXPECT_FALSE(pWidget->isHidden());
    CAny a;
    ASSERT_TRUE(pcl->bGetPropriete(PROP_PLAN, &a, nullptr));
    int nOk = 0;
    CAny clTravail;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(a, &clTravail, &nOk), L"2,1");
    // Two controls share a plane unless both have planes and none in common.
    EXPECT_FALSE(pcl->bChampDansPlanDifferent(pAutre));
    ASSERT_TRUE(pAutre->bSetPropriete(PROP_PLAN, Entier(3), nullptr));
    EXPECT_TRUE(pcl->bChampDansPlanDifferent(pAutre));
    EXPECT_TRUE(pAutre->bDansUnPlan(CChamp::PLAN_PROPRE));
    // A hidden control is not shown by a plane change.
    pcl->SetVisible(0, nullptr, nullptr);
    ASSERT_TRUE(pcl->bSetPropriete(PROP_PLAN, Entier(3), nullptr));
    ASSERT_TRUE(pcl->bSetPropriete(PROP_PLAN, Entier(1), nullptr));
    EXPECT_TRUE(pWidget->isHidden());
}

// A tab control of three panes.
class COngletEtat : public CChampAVoletBase {
public:
    COngletEtat() { m_nNbVolet = 3; }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
};

class CVoletEtat : public CVoletBase {
public:
    using CVoletBase::CVoletBase;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 57; }
};

std::vector<int>* gpvDeplacements = nullptr;
void NoteDeplacement(CChamp*, CChampAVoletBase*, int nIndice) {
    if (gpvDeplacements) gpvDeplacements->push_back(nIndice);
}

TEST_F(EtatChamp, VoletsDuChamp) {
    COngletEtat clOnglet;
    clOnglet.SetName(L"ONG");
    CVoletEtat clVolet(&clOnglet, 0);
    CChampEtat clChamp;
    clChamp.SetFenetrePrincipale(&m_fen);
    clChamp.SetConteneur(&clVolet);
    std::vector<int> vDeplacements;
    gpvDeplacements = &vDeplacements;
    CVoletlDuChamp::s_SetCrochetChangeVolet(&NoteDeplacement);

    // Shown on panes 1 and 3 (indices 0 and 2); a move to a pane it is
    // shown in goes through the pane link.
    clChamp.xSet_PropVolet(Texte(L"1,3"), nullptr);
    EXPECT_TRUE(clChamp.bEstVisibleDansVolet(2));
    EXPECT_FALSE(clChamp.bEstVisibleDansVolet(1));
    clChamp.ChangeVoletSiVisibleDans(1);
    clChamp.ChangeVoletSiVisibleDans(2);
    EXPECT_EQ(vDeplacements, (std::vector<int>{2}));
    CAny a;
    clChamp.xGet_PropVolet(&a, nullptr);
    int nOk = 0;
    CAny clTravail;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(a, &clTravail, &nOk), L"1,3");
    // A pane that does not exist: the pane link's error outside edit mode,
    // nothing raised in edit mode.
    EXPECT_THROW(clChamp.xSet_PropVolet(Entier(7), nullptr), CXError);
    m_fen.SetModeEdition(true);
    EXPECT_NO_THROW(clChamp.xSet_PropVolet(Entier(7), nullptr));
    m_fen.SetModeEdition(false);
    // A control in no plane of its own is in its tab control's planes.
    ASSERT_TRUE(clOnglet.bSetPropriete(PROP_PLAN, Entier(2), nullptr));
    EXPECT_FALSE(clChamp.bDansUnPlan(CChamp::PLAN_PROPRE));
    EXPECT_TRUE(clChamp.bDansUnPlan(CChamp::PLAN_AVEC_ONGLET));
    // In a pane but drawn outside it.
    clChamp.SetDansVoletMaisExterne(1);
    EXPECT_TRUE(clChamp.bDansVoletMaisExterneEffectif());

    CVoletlDuChamp::s_SetCrochetChangeVolet(nullptr);
    gpvDeplacements = nullptr;
    clChamp.SetConteneur(nullptr);
}

// ---------------------------------------------------------------------------
// Focus

TEST_F(EtatChamp, EntreeRefuseeSurChampCacheOuGrise) {
    CChampEtat* pcl = Ajoute();
    CreeWidgets();
    EXPECT_TRUE(pcl->_vbAccepteEntree(1));
    EXPECT_FALSE(pcl->vbInAccepteEntree());
    pcl->SetVisible(0, nullptr, nullptr);
    EXPECT_FALSE(pcl->_vbAccepteEntree(1));
    EXPECT_EQ(m_env.vAvertissements, (std::vector<int>{10634}));
    // A table column's control is entered even hidden (its table shows it).
    pcl->bColonne = true;
    EXPECT_TRUE(pcl->_vbAccepteEntree(1));
    pcl->bColonne = false;
    pcl->SetVisible(1, nullptr, nullptr);
    pcl->SetState(CFenCommun::FEN_GRISE);
    EXPECT_FALSE(pcl->_vbAccepteEntree(1));
    EXPECT_EQ(m_env.vAvertissements, (std::vector<int>{10634, 10635}));
    // Without a widget nothing is entered, and no warning is raised.
    CChampEtat clSansWidget;
    clSansWidget.SetFenetrePrincipale(&m_fen);
    EXPECT_FALSE(clSansWidget._vbAccepteEntree(1));
    EXPECT_EQ(m_env.vAvertissements.size(), 2u);
}

TEST_F(EtatChamp, PriseDuFocus) {
    CChampEtat* pA = Ajoute();
    CChampEtat* pB = Ajoute();
    CreeWidgets();
    // Without a widget: refused.
    CChampEtat clSansWidget;
    clSansWidget.SetFenetrePrincipale(&m_fen);
    EXPECT_FALSE(clSansWidget.bSetFocus(1, nullptr));

    // From A to B: B becomes the window's focus control, A the previous one.
    m_fen.SetChampFocusEnCours(pA);
    CChamp* pclPrecedent = nullptr;
    EXPECT_TRUE(pB->bSetFocus(1, &pclPrecedent));
    EXPECT_EQ(m_fen.pclGetChampFocus(), pB);
    EXPECT_EQ(pclPrecedent, pA);
    // A hidden control refuses the focus with the warning.
    pA->SetVisible(0, nullptr, nullptr);
    EXPECT_FALSE(pA->bSetFocus(1, nullptr));
    EXPECT_EQ(m_fen.pclGetChampFocus(), pB);
    EXPECT_EQ(m_env.vAvertissements, (std::vector<int>{10634}));
    pA->SetVisible(1, nullptr, nullptr);

    // The child of the focused control: true at once; cause 3 leaves the
    // Qt focus where it is.
    CChampEtat clFils;
    clFils.SetChampParentDirect(pA);
    clFils.SetFenetrePrincipale(&m_fen);
    ASSERT_TRUE(clFils.vbCreeALEcranGenerique(CInfoCreationFen(m_fen.pGetFenetre()), 1, nullptr, nullptr));
    m_fen.SetChampFocusEnCours(pA);
    OBJ_pDonneFocus(pB->pGetFenetre());
    QWidget* pAvant = m_fen.pGetFenetre()->focusWidget();
    EXPECT_TRUE(clFils.bSetFocus(3, nullptr));
    EXPECT_EQ(m_fen.pGetFenetre()->focusWidget(), pAvant);
    EXPECT_EQ(m_fen.pclGetChampFocus(), pA);

    // bPrendFocus: the member, unless greyed or the window skips its first display.
    EXPECT_TRUE(pA->bPrendFocus());
    m_fen.SetGardePremierAffichage(1);
    EXPECT_FALSE(pA->bPrendFocus());
    m_fen.SetGardePremierAffichage(0);
    pA->SetState(CFenCommun::FEN_GRISE_4);
    EXPECT_FALSE(pA->bPrendFocus());
}

// ---------------------------------------------------------------------------
// Entry, exit and mouse codes

TEST_F(EtatChamp, CodesDEntreeEtDeSortie) {
    CChampEtat* pcl = Ajoute();
    pcl->SetQWID(0x5151);
    CreeWidgets();
    std::vector<int> vCodes;
    STSauvePRS stDemande;  // what the code asks
    bool bEnEntree = false, bEnSortie = false;
    for (int nEve : {15, 16, 152, 153})
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [&, nEve](CHostExecutionCode&) {
            vCodes.push_back(nEve);
            bEnEntree = pcl->vbInPcodeDEntree();
            bEnSortie = pcl->vbInPcodeDeSortie();
            if (stDemande.pclObjet) m_env.stReprise = stDemande;
            return 1;
        });
    // The codes run, their status bit set meanwhile; the resume-input
    // request from before is given back.
    CChampEtat clAutre;
    m_env.stReprise = STSauvePRS{&clAutre, 2};
    EXPECT_TRUE(pcl->_bExecuteCodeEntree());
    EXPECT_TRUE(bEnEntree);
    EXPECT_FALSE(pcl->vbInPcodeDEntree());
    EXPECT_EQ(m_env.stReprise.pclObjet, &clAutre);
    EXPECT_TRUE(pcl->_bExecuteCodeSortie());
    EXPECT_TRUE(bEnSortie);
    EXPECT_FALSE(pcl->vbInPcodeDeSortie());
    EXPECT_EQ(vCodes, (std::vector<int>{15, 16}));

    // The code asks to resume input elsewhere: entry and exit of a visible
    // control answer false; a hidden one leaves unless the command is 1.
    struct Cas {
        bool bEntree;
        bool bVisible;
        int nCommande;
        bool bAttendu;
    };
    const Cas cas[] = {{true, true, 1, false},  {false, true, 2, false}, {false, false, 2, true},
                       {false, false, 1, false}};
    for (const Cas& c : cas) {
        m_env.stReprise = STSauvePRS{};
        stDemande = STSauvePRS{&clAutre, c.nCommande};
        pcl->SetVisible(c.bVisible ? 1 : 0, nullptr, nullptr);
        EXPECT_EQ(c.bEntree ? pcl->_bExecuteCodeEntree() : pcl->_bExecuteCodeSortie(), c.bAttendu)
            << c.bEntree << c.bVisible << c.nCommande;
    }
    pcl->SetVisible(1, nullptr, nullptr);
    stDemande = STSauvePRS{};
    m_env.stReprise = STSauvePRS{};

    // A table column's control leaves its codes to its table.
    vCodes.clear();
    pcl->bColonne = true;
    EXPECT_TRUE(pcl->_bExecuteCodeEntree());
    EXPECT_TRUE(pcl->_bExecuteCodeSortie());
    EXPECT_TRUE(vCodes.empty());
    pcl->bColonne = false;
    // The mouse entering and leaving.
    pcl->vOnMouseOver();
    pcl->vOnMouseLeave();
    EXPECT_EQ(vCodes, (std::vector<int>{152, 153}));
    pcl->SetMouseOver(1);
    EXPECT_TRUE(pcl->bMouseOver());
    pcl->SetInDessinZR(1);
    EXPECT_FALSE(pcl->bMouseOver());
    pcl->SetInDessinZR(0);
}

// An entry or exit code that deletes its control: the code ends on a
// control still alive, which goes afterwards, and the answer is false.
TEST_F(EtatChamp, CodeQuiDetruitSonChamp) {
    for (int nEve : {15, 16}) {
        CChampEtat* pcl = Ajoute();
        pcl->SetQWID(0x6000 + nEve);
        CreeWidgets();
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [&](CHostExecutionCode&) {
            m_fen.DelChamp(pcl);
            return 1;
        });
        const int nDetruitsAvant = CChampEssai::s_nDetruits;
        EXPECT_FALSE(nEve == 15 ? pcl->_bExecuteCodeEntree() : pcl->_bExecuteCodeSortie()) << nEve;
        EXPECT_EQ(CChampEssai::s_nDetruits, nDetruitsAvant + 1) << nEve;
        EXPECT_EQ(m_fen.nGetNbChamp(), 0);
    }
}

TEST_F(EtatChamp, BoutonDuDoubleClic) {
    CChampEtat* pcl = Ajoute();
    auto* pBouton = new CChampEtat(4);
    pBouton->SetName(L"BTN_OK");
    pcl->SetQWID(0x5152);
    pBouton->SetQWID(0x5153);
    m_fen.vAddChampEx(pBouton, 4);
    pBouton->nRelease();
    int nClics = 0;
    m_vm.EnregistreCodeIdentite(pBouton->qwGetID(), 18, [&](CHostExecutionCode&) {
        ++nClics;
        return 1;
    });
    pcl->_SetPropDoubleClic(Texte(L"BTN_OK"));
    pcl->vGestionCodeDoublelClik();
    EXPECT_EQ(nClics, 1);
    // A greyed button is not clicked.
    pBouton->SetState(CFenCommun::FEN_GRISE_4);
    pcl->vGestionCodeDoublelClik();
    EXPECT_EQ(nClics, 1);
    EXPECT_TRUE(m_env.vAvertissements.empty());
    // A button that is not there: warning 10602.
    pcl->_SetPropDoubleClic(Texte(L"BTN_ABSENT"));
    pcl->vGestionCodeDoublelClik();
    EXPECT_EQ(m_env.vAvertissements, (std::vector<int>{10602}));
}

}  // namespace test_etat_champ
