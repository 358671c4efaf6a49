// The window's keyboard rules: the control that gets the focus when the
// window does, access keys with the panes shown first, the default, cancel
// and validation buttons, the page keys' control, open combo boxes, and the
// focus records when a control goes. Buttons, combo boxes, scroll bars and
// image controls are test controls of their type id answering through the
// window's table of control answers.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>
#include <string>
#include <utility>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostVM.h"

using namespace kvchampessai;

namespace test_fen_principale_focus {

using CJournal = std::vector<std::pair<CChamp*, int>>;

// A test control that records who is given the focus and with which cause,
// and carries what buttons, combo boxes, scroll bars and images answer.
class CChampFocus : public CChampEssai {
public:
    explicit CChampFocus(int nId = 2) : CChampEssai(nId) {}
    static inline CJournal* s_pJournal = nullptr;
    unsigned nLettre = 0;       // the access key it knows (0: none)
    bool bDefaut = false;       // default push button
    int nGenre = 0;             // button kind
    bool bListeOuverte = false; // combo box
    int nFermetures = 0;
    int nRaisonFermeture = -1;
    bool bAscenseur = false, bVertical = false, bImage = false, bImageAuto = false;

    bool bSetFocus(int nCause, CChamp**) override {
        if (s_pJournal) s_pJournal->push_back({this, nCause});
        _DevientChampFocusFenetre();
        return true;
    }
    bool vbEstLettreAppel(unsigned n) override { return nLettre != 0 && n == nLettre; }
    bool vbFermeSiComboOuverte(int nRaison) override {
        ++nFermetures;
        nRaisonFermeture = nRaison;
        const bool b = bListeOuverte;
        bListeOuverte = false;
        return b;
    }
    // Only the presence of these casts is read by the window.
    CAscenseur* vpclCastToAscenceur() override { return bAscenseur ? reinterpret_cast<CAscenseur*>(this) : nullptr; }
    CChampImage* vpclCastToChampImage() override { return bImage ? reinterpret_cast<CChampImage*>(this) : nullptr; }
};

// A tab control with two panes that holds the panes' controls, pane
// nActif active (-1: none).
class COngletFocus : public COngletEssai {
public:
    explicit COngletFocus(int nActif) : COngletEssai(2, nActif) {}
    ~COngletFocus() override {
        m_clVolet0._VideTout(1);
        m_clVolet1._VideTout(1);
    }
    static inline CJournal* s_pJournal = nullptr;
    bool bRuban = false;
    CVoletEssai& rclVolet(int i) { return i ? m_clVolet1 : m_clVolet0; }
    CChampAVoletBase* vpclCastToChampAVoletBase() override { return this; }
    CChampRuban* vpclCastToChampRuban() override { return bRuban ? reinterpret_cast<CChampRuban*>(this) : nullptr; }
    bool bSetFocus(int nCause, CChamp**) override {
        if (s_pJournal) s_pJournal->push_back({this, nCause});
        _DevientChampFocusFenetre();
        return true;
    }
    int nGetTotalNbSousChamp() override { return m_clVolet0.nGetNbChampTotal() + m_clVolet1.nGetNbChampTotal(); }
    CChamp* pclGetSousChamp(int i) override {
        const int n0 = m_clVolet0.nGetNbChampTotal();
        return i < n0 ? m_clVolet0.pclGetChampProfondeur(i) : m_clVolet1.pclGetChampProfondeur(i - n0);
    }
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tab) override {
        m_clVolet0.ChampGetListeTousLesChampsFils(tab);
        m_clVolet1.ChampGetListeTousLesChampsFils(tab);
    }

private:
    CVoletEssai m_clVolet0{this, 0};
    CVoletEssai m_clVolet1{this, 1};
};

// A control container (as the real one answers its cast).
class CConteneurFocus : public CChampConteneurEssai {
public:
    CChampConteneurChamp* pclCastToChampConteneurChamp() override {
        return reinterpret_cast<CChampConteneurChamp*>(this);
    }
};

// Adds a new control of the window to a container, numbered in the tab
// order after the others; the container keeps the only reference.
template <typename T = CChampFocus, typename... A>
T* Ajoute(CFenPrincipale& clFen, CConteneurChamp& clConteneur, A... a) {
    auto* p = new T(a...);
    p->SetFenetrePrincipale(&clFen);
    clConteneur.vAddChampEx(p, 0);
    p->nRelease();
    return p;
}

class FenPrincipaleFocus : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        CChampFocus::s_pJournal = &m_vJournal;
        COngletFocus::s_pJournal = &m_vJournal;
        CFenPrincipale::s_ReponsesChampsFocus() = Reponses();
    }
    void TearDown() override {
        CFenPrincipale::s_ReponsesChampsFocus() = {};
        CChampFocus::s_pJournal = nullptr;
        COngletFocus::s_pJournal = nullptr;
        CQtEssai::TearDown();
    }
    static CFenPrincipale::STReponsesChampsFocus Reponses() {
        CFenPrincipale::STReponsesChampsFocus st;
        st.pfnBoutonDefaut = [](CChamp* p) { return static_cast<CChampFocus*>(p)->bDefaut; };
        st.pfnGenreBouton = [](CChamp* p) { return static_cast<CChampFocus*>(p)->nGenre; };
        st.pfnComboOuverte = [](CChamp* p) { return static_cast<CChampFocus*>(p)->bListeOuverte; };
        st.pfnAscenseurVertical = [](CChamp* p) { return static_cast<CChampFocus*>(p)->bVertical; };
        st.pfnImageAscenseurAuto = [](CChamp* p) { return static_cast<CChampFocus*>(p)->bImageAuto; };
        return st;
    }
    CJournal m_vJournal;
};


// ---------------------------------------------------------------------------
// The first control of the window

// Where the window's first focus goes, by the shape of the window: the
// plain first control with the cause of its caller, the first control of
// the whole window when a tab control or a control container comes first,
// the window itself when nothing takes the focus.
TEST_F(FenPrincipaleFocus, PremierChampSelonLaFenetre) {
    enum EForme { SIMPLE, ONGLET, CONTENEUR, AUCUN_TABSTOP, SANS_CHAMP };
    struct SCas {
        const char* pszNom;
        EForme eForme;
        int bParProgramme;
        int nCause;  // 0: the window's widget takes the focus
    } cas[] = {
        {"plain control, by program", SIMPLE, 1, 5},
        {"plain control, by the user", SIMPLE, 0, 1},
        {"tab control first", ONGLET, 1, 5},
        {"control container first", CONTENEUR, 0, 1},
        {"no control in the tab order", AUCUN_TABSTOP, 1, 0},
        {"no control at all", SANS_CHAMP, 1, 0},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        m_vJournal.clear();
        CFenPrincipaleEssai clFen;
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        CChamp* pclAttendu = nullptr;
        if (c.eForme == ONGLET) {
            // In front: the tab control; its pane's first control in tab
            // order is the second of the pane's list.
            auto* pclOnglet = Ajoute<COngletFocus>(clFen, clFen, 0);
            Ajoute(clFen, pclOnglet->rclVolet(0))->SetTabOrderDirect(1);
            pclAttendu = Ajoute(clFen, pclOnglet->rclVolet(0));
            pclAttendu->SetTabOrderDirect(0);
        } else if (c.eForme == CONTENEUR) {
            auto* pclConteneur = Ajoute<CConteneurFocus>(clFen, clFen);
            pclAttendu = Ajoute(clFen, pclConteneur->rclConteneur());
        }
        if (c.eForme != SANS_CHAMP) {
            auto* pclSimple = Ajoute(clFen, clFen);
            if (c.eForme == SIMPLE) pclAttendu = pclSimple;
            if (c.eForme == AUCUN_TABSTOP) pclSimple->SetTabStop(false);
        }
        clFen.DonneFocusSuivant(nullptr, c.bParProgramme);
        if (c.nCause == 0) {
            EXPECT_TRUE(m_vJournal.empty());
            EXPECT_EQ(clFen.pGetFenetre()->focusWidget(), clFen.pGetFenetre());
        } else {
            ASSERT_EQ(m_vJournal.size(), 1u);
            EXPECT_EQ(m_vJournal[0].first, pclAttendu);
            EXPECT_EQ(m_vJournal[0].second, c.nCause);
            EXPECT_EQ(clFen.pclGetChampFocusDirect(), pclAttendu);
        }
        // The previous control goes back along the container's order; a
        // window without controls keeps the focus itself.
        if (c.eForme == SANS_CHAMP) {
            clFen.DonneFocusPrecedent(nullptr);
            EXPECT_TRUE(m_vJournal.empty());
        }
        delete clFen.pGetFenetre();
    }
}

// The window gets the focus: a living focus control takes it back, a gone
// one gives way to the first control once the declaration code has run,
// and to nothing before.
TEST_F(FenPrincipaleFocus, PriseDeFocusDeLaFenetre) {
    ASSERT_TRUE(OBJ_bCreeExe());
    CEnvFenetre clEnv;
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    kvhost::CHostVM vm{"vm"};
    gpclExe->LoadVM(&vm);
    {
        CFenPrincipaleEssai clFen;
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        auto* pclPremier = Ajoute(clFen, clFen);
        auto* pclVivant = Ajoute(clFen, clFen);
        ASSERT_TRUE(pclVivant->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
        auto* pclSansWidget = Ajoute(clFen, clFen);

        // Living focus control without the Qt focus: it takes it back itself.
        clFen.SetChampFocusEnCours(pclVivant);
        clFen.DonneFocusChampSurPriseDeFocusFenetre();
        EXPECT_TRUE(m_vJournal.empty());
        EXPECT_EQ(clFen.pclGetChampFocus(), pclVivant);
        EXPECT_EQ(clFen.pGetFenetre()->focusWidget(), pclVivant->pGetFenetre());

        // A focus control without a widget, before the declaration code:
        // nothing moves.
        clFen.SetChampFocusEnCours(pclSansWidget);
        EXPECT_EQ(clFen.pclGetChampFocus(), nullptr);
        EXPECT_EQ(clFen.pclGetChampFocusPrecedent(), pclVivant);
        clFen.DonneFocusChampSurPriseDeFocusFenetre();
        EXPECT_TRUE(m_vJournal.empty());

        // After it: the first control in tab order, by program.
        clFen.xAppelCodesOuverture(&vm, 0);
        ASSERT_TRUE(clFen.bCodeOuvertureFait());
        clFen.DonneFocusChampSurPriseDeFocusFenetre();
        ASSERT_EQ(m_vJournal.size(), 1u);
        EXPECT_EQ(m_vJournal[0], std::make_pair(static_cast<CChamp*>(pclPremier), 5));
        clFen._TermVMFenetre();
        // The control that got the keyboard made its window the active one.
        EXPECT_EQ(gpclExe->pclGetFenActive(), &clFen);
        delete clFen.pGetFenetre();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vm.EffaceCodes();
    gpclExe->LoadVM(nullptr);
    CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    OBJ_LibereExe();
}

// The focus records: the focus control whose widget is destroyed is no
// longer answered, the replaced one becomes the previous one, and a control
// that leaves the window is forgotten as focus, previous and next control.
TEST_F(FenPrincipaleFocus, ChampFocusDetruitEtQuiQuitteLaFenetre) {
    CFenPrincipaleEssai clFen;
    auto* a = Ajoute(clFen, clFen);
    auto* b = Ajoute(clFen, clFen);
    a->SetName(L"SAI_A");
    b->SetName(L"SAI_B");
    QWidget clParent;
    ASSERT_TRUE(a->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    clFen.SetChampFocusEnCours(a);
    EXPECT_EQ(clFen.pclGetChampFocus(), a);
    delete a->pGetFenetre();
    ASSERT_FALSE(a->bVivant());
    EXPECT_EQ(clFen.pclGetChampFocus(), nullptr);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), a);

    clFen.SetChampFocusEnCours(b);
    clFen.SetChampFocusEnCours(b);  // the same control again changes nothing
    EXPECT_EQ(clFen.pclGetChampFocusPrecedent(), a);
    EXPECT_STREQ(clFen.pszGetChampSuivant(), L"");
    EXPECT_EQ(clFen.pclGetChampSuivant(), nullptr);
    clFen.SetChampSuivant(b);
    EXPECT_STREQ(clFen.pszGetChampSuivant(), L"SAI_B");
    EXPECT_EQ(clFen.pclGetChampSuivant(), b);

    b->AddRef();
    a->AddRef();
    clFen.vDelChampEx(a, 0);
    EXPECT_EQ(clFen.pclGetChampFocusPrecedent(), nullptr);
    clFen.vDelChampEx(b, 0);
    EXPECT_EQ(clFen.pclGetChampFocusDirect(), nullptr);
    EXPECT_EQ(clFen.pclGetChampSuivant(), nullptr);
    a->nRelease();
    b->nRelease();
}

// Alone in the tab order: no other control of the window, at any depth,
// takes part in it.
TEST_F(FenPrincipaleFocus, SeulDansLOrdreDeTabulation) {
    CFenPrincipaleEssai clFen;
    auto* a = Ajoute(clFen, clFen);
    auto* pclConteneur = Ajoute<CConteneurFocus>(clFen, clFen);
    pclConteneur->SetTabStop(false);
    auto* pclFils = Ajoute(clFen, pclConteneur->rclConteneur());
    EXPECT_FALSE(clFen._bIsAloneInTabOrder(a));
    pclFils->SetTabStop(false);
    EXPECT_TRUE(clFen._bIsAloneInTabOrder(a));
    EXPECT_FALSE(clFen._bIsAloneInTabOrder(pclFils));
}

// ---------------------------------------------------------------------------
// Access keys

// The same key on the active pane of a tab control and outside it (before
// it in the list): the pane's control wins; controls on an inactive pane,
// disabled or hidden ones answer only with the inactive-pane option or not
// at all; a ribbon's panes are not searched first.
TEST_F(FenPrincipaleFocus, LettresDAppel) {
    CFenPrincipaleEssai clFen;
    auto* pclDehors = Ajoute(clFen, clFen);
    auto* pclOnglet = Ajoute<COngletFocus>(clFen, clFen, 1);
    auto* pclInactif = Ajoute(clFen, pclOnglet->rclVolet(0));
    auto* pclActif = Ajoute(clFen, pclOnglet->rclVolet(1));
    auto* pclGrise = Ajoute(clFen, clFen);
    auto* pclCache = Ajoute(clFen, clFen);
    pclDehors->nLettre = 'A';
    pclActif->nLettre = 'A';
    pclInactif->nLettre = 'B';
    pclGrise->nLettre = 'C';
    pclGrise->SetState(CFenCommun::FEN_GRISE);
    pclCache->nLettre = 'D';
    pclCache->SetVisibleInitialDirect(false);

    struct SCas {
        unsigned nTouche, nOptions;
        CChamp* pclAttendu;
    } cas[] = {
        {'A', 0, pclActif},
        {'B', 0, nullptr},
        {'B', CFenPrincipale::LETTRE_APPEL_VOLETS_INACTIFS, pclInactif},
        {'C', 0, nullptr},
        {'D', CFenPrincipale::LETTRE_APPEL_VOLETS_INACTIFS, nullptr},
        {'Z', 0, nullptr},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(std::string(1, char(c.nTouche)) + " " + std::to_string(c.nOptions));
        EXPECT_EQ(clFen._pclChercheChampLettreAppel(c.nTouche, c.nOptions), c.pclAttendu);
    }
    EXPECT_EQ(clFen._pclPreChercheChampLettreAppel('A', 0), pclActif);
    // The pane's search is skipped for a ribbon, for a tab control without
    // an active pane, and for a disabled tab control: the list order wins.
    pclOnglet->bRuban = true;
    EXPECT_EQ(clFen._pclChercheChampLettreAppel('A', 0), pclDehors);
    pclOnglet->bRuban = false;
    pclOnglet->SetState(CFenCommun::FEN_GRISE);
    EXPECT_EQ(clFen._pclPreChercheChampLettreAppel('A', 0), nullptr);
    // The window itself takes no key.
    EXPECT_FALSE(clFen.bLettreAppelUtilisee('A', nullptr, 0));
    EXPECT_FALSE(clFen.bFiltrageKeyDown('A', 0, 0));
}

// ---------------------------------------------------------------------------
// Buttons

// The default button: the default push button wherever it lies in the
// list; else, with no focus control, the first control in tab order when
// it is a button. Cancel and validation: the first enabled, visible button
// of the kind.
TEST_F(FenPrincipaleFocus, BoutonsParDefautAnnulationValidation) {
    CFenPrincipaleEssai clFen;
    auto* pclSaisie = Ajoute(clFen, clFen);
    auto* pclCache = Ajoute(clFen, clFen, 4);
    auto* pclGrise = Ajoute(clFen, clFen, 4);
    auto* pclOk = Ajoute(clFen, clFen, 4);
    auto* pclAnnuler = Ajoute(clFen, clFen, 4);
    pclCache->SetVisibleInitialDirect(false);
    pclGrise->SetState(CFenCommun::FEN_GRISE);
    pclCache->nGenre = pclGrise->nGenre = 3;
    pclOk->nGenre = 1;
    pclAnnuler->nGenre = 3;
    EXPECT_EQ(clFen.pclFindBtnAnnulation(), pclAnnuler);
    EXPECT_EQ(clFen._pclFindBoutonValidation(), pclOk);
    EXPECT_TRUE(clFen.bBoutonValidationPresent());
    pclOk->SetVisibleInitialDirect(false);
    EXPECT_FALSE(clFen.bBoutonValidationPresent());
    pclOk->SetVisibleInitialDirect(true);

    // No default push button: the first in tab order is an edit, then a
    // hidden button (out of the tab order), then a button.
    EXPECT_EQ(clFen.pclFindDefaultButton(), nullptr);
    pclSaisie->SetTabStop(false);
    pclGrise->SetTabStop(false);
    EXPECT_EQ(clFen.pclFindDefaultButton(), pclOk);
    clFen.SetChampFocusEnCours(pclSaisie);
    ASSERT_FALSE(pclSaisie->bVivant());  // no widget: the window holds no focus control
    EXPECT_EQ(clFen.pclFindDefaultButton(), pclOk);
    QWidget clParent;
    ASSERT_TRUE(pclSaisie->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    EXPECT_EQ(clFen.pclFindDefaultButton(), nullptr);
    // The default push button is the default whoever holds the focus; a
    // non-button flagged so is not.
    pclSaisie->bDefaut = true;
    pclAnnuler->bDefaut = true;
    EXPECT_EQ(clFen.pclFindDefaultButton(), pclAnnuler);
}

// Without the buttons' answers (no button area in the program) there is no
// cancel, validation or default push button.
TEST_F(FenPrincipaleFocus, SansReponsesDesBoutons) {
    CFenPrincipale::s_ReponsesChampsFocus() = {};
    CFenPrincipaleEssai clFen;
    auto* pclBouton = Ajoute(clFen, clFen, 4);
    pclBouton->nGenre = 3;
    pclBouton->bDefaut = true;
    EXPECT_EQ(clFen.pclFindBtnAnnulation(), nullptr);
    EXPECT_FALSE(clFen.bBoutonValidationPresent());
    EXPECT_EQ(clFen.pclGetComboOuverte(), nullptr);
    // The first control in tab order is still the default when it is a button.
    EXPECT_EQ(clFen.pclFindDefaultButton(), pclBouton);
}

// ---------------------------------------------------------------------------
// Page keys and combo boxes

TEST_F(FenPrincipaleFocus, PagesEtCombos) {
    CFenPrincipaleEssai clFen;
    auto* pclHorizontal = Ajoute(clFen, clFen, 18);
    auto* pclCache = Ajoute(clFen, clFen, 18);
    auto* pclImage = Ajoute(clFen, clFen, 8);
    auto* pclVertical = Ajoute(clFen, clFen, 18);
    pclHorizontal->bAscenseur = pclCache->bAscenseur = pclVertical->bAscenseur = true;
    pclCache->bVertical = pclVertical->bVertical = true;
    pclCache->SetVisibleInitialDirect(false);
    pclImage->bImage = true;
    EXPECT_EQ(clFen.pclGetMeilleurChampPourPageUpDown(), pclVertical);
    pclImage->bImageAuto = true;
    EXPECT_EQ(clFen.pclGetMeilleurChampPourPageUpDown(), pclImage);

    auto* pclCombo1 = Ajoute(clFen, clFen, 14);
    auto* pclCombo2 = Ajoute(clFen, clFen, 14);
    auto* pclApres = Ajoute(clFen, clFen, 14);
    EXPECT_EQ(clFen.pclGetComboOuverte(), nullptr);
    EXPECT_FALSE(clFen.bFermeComboOuvertes(0));
    pclCombo2->bListeOuverte = pclApres->bListeOuverte = true;
    EXPECT_EQ(clFen.pclGetComboOuverte(), pclCombo2);
    // Asked in list order, the walk stops at the first that closed a list.
    pclCombo1->nFermetures = pclCombo2->nFermetures = pclApres->nFermetures = 0;
    EXPECT_TRUE(clFen.bFermeComboOuvertes(6));
    EXPECT_EQ(pclCombo2->nRaisonFermeture, 6);  // each asked with the walk's reason
    EXPECT_EQ(pclCombo1->nFermetures, 1);
    EXPECT_EQ(pclCombo2->nFermetures, 1);
    EXPECT_EQ(pclApres->nFermetures, 0);
    EXPECT_EQ(clFen.pclGetComboOuverte(), pclApres);
}

}  // namespace test_fen_principale_focus
