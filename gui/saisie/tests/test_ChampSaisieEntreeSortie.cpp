// The edit control entered and left through the window's focus movement, in
// a shown window (offscreen): the value shown again in the input and display
// forms, the automatic erase, the checks that keep the focus in the control
// with their messages (the module's message box replaced by a recorder),
// and the order of the entry (15), exit (16) and modification (17) codes in
// the call log. The combo box an edit belongs to is a small stand-in.
#include <gtest/gtest.h>

#include "base/abi/IVM.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <string>
#include <vector>

#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/MasqueTextePredefini.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/ComboDeSaisie.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_saisie_entree_sortie {

using namespace kvchampessai;
using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

const wchar_t* pszErreur(eCHAINEERREUR e) { return static_cast<int>(e) == 3 ? L"" : L"#####"; }

// The messages the module's box showed, in order.
std::vector<std::wstring> gMessages;
int nBoite(const wchar_t* psz, unsigned, QWidget*, void*, void*, const wchar_t*) {
    gMessages.push_back(psz ? psz : L"");
    return 1;
}

// A combo box whose entry and exit answers are set by the test, and which
// notes the causes it is asked with.
class CComboEssai : public CChampEssai, public IComboDeSaisie {
public:
    CComboEssai() : CChampEssai(16) {}
    bool bAccepteEntreeFromSaisie(int nCause) override {
        vAppels.push_back("entree " + std::to_string(nCause));
        return bEntree;
    }
    bool bAccepteSortieEx(unsigned nCause) override {
        vAppels.push_back("sortie " + std::to_string(nCause));
        return bSortie;
    }
    void vVideHistoriqueDepuisSaisie() override { vAppels.push_back("vide"); }
    bool bEntree = true, bSortie = true;
    std::vector<std::string> vAppels;
};

class EntreeSortie : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pfnBoite = CComposanteOBJ::s_SetMessageBox(nBoite);
        m_pfnChemin = CComposanteOBJ::s_SetCheminMessageBox(nullptr);
        QWidget* pFenetre = OuvreFenetre(400, 300).pGetFenetre();
        m_vm.SetObjetComposante(1, &m_clComposante);
        pFenetre->show();
        pFenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pFenetre));
        gMessages.clear();
    }
    void TearDown() override {
        m_vm.SetObjetComposante(1, nullptr);
        CComposanteOBJ::s_SetMessageBox(m_pfnBoite);
        CComposanteOBJ::s_SetCheminMessageBox(m_pfnChemin);
        CFenetreOuverteEssai::TearDown();
    }
    // An edit of the window, its widget made, its entry, exit and
    // modification codes noted in the call log as "<name>:<event>".
    CSaisie* Ajoute(const char* pszNom) {
        auto* pcl = new CSaisie;
        PlaceChamp(pcl, 10, 10 + 40 * m_n, 200, 30);
        pcl->SetQWID(0x201 + m_n++);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        pcl->ShowWindow(1);
        const std::string sNom = pszNom;
        for (int nEve : {15, 16, 17}) {
            m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [this, sNom, nEve](kvhost::CHostExecutionCode&) {
                m_vJournal.push_back(sNom + ":" + std::to_string(nEve));
                return 1;
            });
        }
        return pcl;
    }
    static void Numerique(CSaisie* pcl) {
        pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pcl->vSetklType(ANYTYPE_KLI4);
        pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"9999999999", pszErreur));
        pcl->vInitParametreMasque();
    }
    static std::wstring sAffiche(CSaisie* pcl) {
        CTString s;
        pcl->GetTextAffiche(&s);
        return s.pszGet();
    }
    // Types a text in the editor as the user does.
    static void Tape(CSaisie* pcl, const char* psz) {
        QLineEdit* p = pcl->pclGetVueSaisie()->pclGetLineEdit();
        p->selectAll();
        QTest::keyClicks(p, psz);
    }
    // Moves the focus to the control as the window does on Tab or a click.
    static bool bVa(CSaisie* pcl) {
        const bool b = pcl->bSetFocus(1, nullptr);
        QCoreApplication::processEvents();
        return b;
    }
    CChamp* pclFocus() const { return m_pclFen->pclGetChampFocusDirect(); }

    CComposanteOBJ m_clComposante;
    std::vector<std::string> m_vJournal;
    int m_n = 0;
    decltype(CComposanteOBJ::s_SetMessageBox(nullptr)) m_pfnBoite = nullptr;
    decltype(CComposanteOBJ::s_SetCheminMessageBox(nullptr)) m_pfnChemin = nullptr;
};

}  // namespace test_saisie_entree_sortie

using namespace test_saisie_entree_sortie;

// Entering runs the entry code once, leaving the exit code once, and a
// change by the user runs the modification code between them.
TEST_F(EntreeSortie, OrdreDesCodes) {
    CSaisie* pclA = Ajoute("A");
    CSaisie* pclB = Ajoute("B");
    ASSERT_TRUE(bVa(pclA));
    Tape(pclA, "x");
    ASSERT_TRUE(bVa(pclB));
    EXPECT_EQ(pclFocus(), pclB);
    const std::vector<std::string> vAttendu = {"A:15", "A:17", "A:16", "B:15"};
    EXPECT_EQ(m_vJournal, vAttendu);
    EXPECT_TRUE(gMessages.empty());
}

// The checks that keep the focus in the control, by case: the message
// shown (its number's text holds the bounds) or none, and whether the exit
// code ran.
TEST_F(EntreeSortie, VerificationsEnSortie) {
    struct Cas {
        const char* psz;
        int nPrepare;  // 0 mandatory empty, 1 numeric 0 without text, 2 bounds 10-20 with 25,
                       // 3 minimum 10 with 5, 4 31 February, 5 mandatory greyed, 6 mandatory hidden
        bool bAccepte;
        std::vector<std::wstring> vDansMessage;  // texts the one message holds; empty: no message
    } const tab[] = {
        {"mandatory and empty", 0, false, {L""}},
        {"mandatory numeric 0 with an empty text", 1, false, {L""}},
        {"bounds 10 and 20, value 25", 2, false, {L"10", L"20"}},
        {"only a minimum of 10, value 5", 3, false, {L"10"}},
        {"31 February", 4, false, {}},
        {"mandatory but greyed", 5, true, {}},
        {"mandatory but hidden", 6, true, {}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        CSaisie* pcl = Ajoute("S");
        CSaisie* pclAutre = Ajoute("T");
        switch (c.nPrepare) {
            case 0: pcl->SetSaisieObligatoire(true); break;
            case 1:
                Numerique(pcl);
                pcl->SetSaisieObligatoire(true);
                pcl->SetValeur(Entier(0));
                break;
            case 2:
            case 3:
                Numerique(pcl);
                pcl->xSet_PropBorneMin(Entier(10), nullptr);
                if (c.nPrepare == 2) pcl->xSet_PropBorneMax(Entier(20), nullptr);
                pcl->SetValeur(Entier(c.nPrepare == 2 ? 25 : 5));
                break;
            case 4: {
                pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
                pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
                break;
            }
            case 5:
            case 6: pcl->SetSaisieObligatoire(true); break;
        }
        ASSERT_TRUE(bVa(pcl));
        // What the user typed (a refusal shows the value again).
        const auto Saisit = [&] {
            if (c.nPrepare == 1) pcl->SetTextAffiche(L"", 1);
            if (c.nPrepare == 4) pcl->SetTextAffiche(L"31/02/2020", 1);
        };
        Saisit();
        if (c.nPrepare == 5) pcl->SetState(CSaisie::FEN_GRISE);
        if (c.nPrepare == 6) pcl->SetVisible(0, nullptr, nullptr);
        m_vJournal.clear();
        gMessages.clear();
        const bool bAccepte = pcl->bAccepteSortieEx(0);
        EXPECT_EQ(bAccepte, c.bAccepte);
        if (c.vDansMessage.empty()) {
            EXPECT_TRUE(gMessages.empty());
        } else {
            ASSERT_EQ(gMessages.size(), 1u);
            for (const std::wstring& s : c.vDansMessage) EXPECT_NE(gMessages[0].find(s), std::wstring::npos) << s;
        }
        // The exit code runs only once the value passed the checks.
        EXPECT_EQ(m_vJournal, c.bAccepte ? std::vector<std::string>{"S:16"} : std::vector<std::string>{});
        // Through the window, a refusal keeps the focus where it is.
        if (!c.bAccepte) {
            Saisit();
            gMessages.clear();
            EXPECT_FALSE(bVa(pclAutre));
            EXPECT_EQ(pclFocus(), pcl);
        }
        // Made a plain text control that may be left, for the next case.
        pcl->SetSaisieObligatoire(false);
        pcl->SetState(CSaisie::FEN_ACTIF);
        pcl->SetVisible(1, nullptr, nullptr);
        pcl->SetTypeSaisieDirect(TYPESAISIE_TEXTE);
        pcl->vSetMasque(nullptr);
        ASSERT_TRUE(bVa(pclAutre));
    }
}

// Automatic erase selects the whole text on entering; without it nothing
// is selected.
TEST_F(EntreeSortie, EffacementAutomatique) {
    for (bool bEfface : {true, false}) {
        SCOPED_TRACE(bEfface ? "automatic erase" : "no automatic erase");
        CSaisie* pcl = Ajoute("S");
        CSaisie* pclAutre = Ajoute("T");
        Numerique(pcl);
        pcl->SetValeur(Entier(4242));
        pcl->SetEffacementAuto(bEfface);
        ASSERT_TRUE(bVa(pcl));
        QLineEdit* p = pcl->pclGetVueSaisie()->pclGetLineEdit();
        EXPECT_EQ(p->hasSelectedText(), bEfface);
        if (bEfface) EXPECT_EQ(p->selectedText(), p->text());
        ASSERT_TRUE(bVa(pclAutre));
    }
}

// Leaving after a change by the user keeps the trailing spaces of the value
// shown again (option 288); leaving without one does not (option 32), when
// the application removes trailing spaces.
TEST_F(EntreeSortie, AffichageEnSortieSelonLaModification) {
    CSaisie* pcl = Ajoute("S");
    CSaisie* pclAutre = Ajoute("T");
    pcl->vSetMasque(CMasque::pclGetNewMasqueTexte(eMT_MAJUSCULE));
    ASSERT_TRUE(bVa(pcl));
    Tape(pcl, "ab  ");
    ASSERT_TRUE(pcl->bGetEnModification());
    gpclExe->m_bSupprimeEspacesColonnes = true;
    ASSERT_TRUE(bVa(pclAutre));
    EXPECT_EQ(sAffiche(pcl), L"AB  ");
    pcl->SetEnModification(false);
    pcl->_MajValeurAfficheeEnPerteDeFocus();
    EXPECT_EQ(sAffiche(pcl), L"AB");
    pcl->SetEnModification(true);
    pcl->_MajValeurAfficheeEnPerteDeFocus();
    EXPECT_EQ(sAffiche(pcl), L"AB  ");
    gpclExe->m_bSupprimeEspacesColonnes = false;
}

// The edit part of a combo box: the combo box accepts the entry first; its
// own exit check runs after the edit's and its answer is the edit's; the
// combo box asking for its edit part is not asked back; the edit's history
// command clears the combo's history.
TEST_F(EntreeSortie, PartieSaisieDeCombo) {
    auto* pclCombo = new CComboEssai;
    CSaisie* pcl = Ajoute("S");
    pcl->SetComboParent(pclCombo);
    pclCombo->bEntree = false;
    EXPECT_FALSE(pcl->_vbAccepteEntree(2));
    EXPECT_TRUE(m_vJournal.empty()) << "no entry code once the combo box refused";
    pclCombo->bEntree = true;
    EXPECT_TRUE(pcl->_vbAccepteEntree(2));
    pclCombo->bSortie = false;
    m_vJournal.clear();
    EXPECT_FALSE(pcl->bAccepteSortieEx(0));
    EXPECT_EQ(m_vJournal, std::vector<std::string>{"S:16"});
    pclCombo->bSortie = true;
    EXPECT_TRUE(pcl->bAccepteSortieEx(0));
    pclCombo->bSortie = false;
    EXPECT_TRUE(pcl->bAccepteSortieEx(1));
    // The edit part's command to clear the history clears the combo's.
    pcl->_CMD_VideHistoriqueSaisie();
    const std::vector<std::string> vAttendu = {"entree 2", "entree 2", "sortie 1", "sortie 1", "vide"};
    EXPECT_EQ(pclCombo->vAppels, vAttendu);
    pcl->SetComboParent(nullptr);
    pcl->_CMD_VideHistoriqueSaisie();  // no combo box: nothing to clear
    EXPECT_EQ(pclCombo->vAppels, vAttendu);
    pclCombo->nRelease();
}

// An exit code that takes the control out of its window: the control held
// meanwhile answers false. A message box shown by a check, which takes the
// focus, does not run the checks again.
TEST_F(EntreeSortie, SortieQuiDetruitOuAfficheUnMessage) {
    CSaisie* pcl = Ajoute("S");
    ASSERT_TRUE(bVa(pcl));
    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), 16, [pcl](kvhost::CHostExecutionCode&) {
        delete pcl->pGetWidget();
        return 1;
    });
    EXPECT_FALSE(pcl->bAccepteSortieEx(0));
    EXPECT_FALSE(pcl->bVivant());

    CSaisie* pclObligatoire = Ajoute("O");
    pclObligatoire->SetSaisieObligatoire(true);
    ASSERT_TRUE(bVa(pclObligatoire));
    static CSaisie* s_pcl = nullptr;
    static int s_nImbrique = -1;
    s_pcl = pclObligatoire;
    const auto pfnAvant = CComposanteOBJ::s_SetMessageBox(
        [](const wchar_t* psz, unsigned, QWidget*, void*, void*, const wchar_t*) {
            gMessages.push_back(psz ? psz : L"");
            s_nImbrique = s_pcl->bAccepteSortieEx(0) ? 1 : 0;
            return 1;
        });
    gMessages.clear();
    EXPECT_FALSE(pclObligatoire->bAccepteSortieEx(0));
    EXPECT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(s_nImbrique, 0);
    CComposanteOBJ::s_SetMessageBox(pfnAvant);
    pclObligatoire->SetSaisieObligatoire(false);
}

// A language mask object: filling an empty control on entry leaves the
// caret at the end of its text and selects nothing, even with automatic
// erase; on leaving its check refuses before the exit code runs, and its
// exit format becomes the text and the value.
TEST_F(EntreeSortie, ObjetMasqueDeSaisie) {
    CSaisie* pcl = Ajoute("S");
    CSaisie* pclAutre = Ajoute("T");
    CMosaMasqueDeSaisie* pclMasque = CMosaMasqueDeSaisie::s_pclCreeObjet(nullptr, nullptr);
    bool bValide = false;
    const auto Pose = [&](void (CMosaMasqueDeSaisie::*pfn)(CCtxInfo*, CXError*, IAppelMethode*), const wchar_t* psz,
                          kvhost::PFNHostProcedure f) {
        m_vm.EnregistreProcedure(psz, std::move(f));
        IAppelMethode* pi = m_vm.piTrouveProcedure(psz, nullptr, nullptr);
        ASSERT_NE(pi, nullptr);
        (pclMasque->*pfn)(nullptr, nullptr, pi);
        pi->nRelease();
    };
    const auto Affecte = [](const wchar_t* pszTexte) {
        return [pszTexte](const std::vector<kvhost::CHostParametre>& t, CAny*) {
            t.at(0).pReference->SetPSTRX(pszTexte);
            t.at(0).MarqueAffecte();
            return 1;
        };
    };
    Pose(&CMosaMasqueDeSaisie::SetformateEnEntree, L"Entree", Affecte(L"2026-"));
    Pose(&CMosaMasqueDeSaisie::SetformateEnSortie, L"Sortie", Affecte(L"[2026]"));
    Pose(&CMosaMasqueDeSaisie::SetvalideEnSortie, L"Valide",
         [&](const std::vector<kvhost::CHostParametre>&, CAny* pResultat) {
             if (pResultat) SetCAnyBooleen(pResultat, bValide);
             return 1;
         });
    pcl->vSetMasque(pclMasque);  // the control takes the object's reference
    pcl->SetEffacementAuto(true);
    ASSERT_TRUE(bVa(pcl));
    QLineEdit* p = pcl->pclGetVueSaisie()->pclGetLineEdit();
    EXPECT_EQ(sAffiche(pcl), L"2026-");
    EXPECT_FALSE(p->hasSelectedText());
    EXPECT_EQ(p->cursorPosition(), 5);
    EXPECT_TRUE(pcl->bGetCaretPlaceParFormat());

    m_vJournal.clear();
    EXPECT_FALSE(pcl->bAccepteSortieEx(0));
    EXPECT_TRUE(m_vJournal.empty());
    bValide = true;
    pcl->SetTextAffiche(L"2026-", 1);
    EXPECT_TRUE(pcl->bAccepteSortieEx(0));
    EXPECT_EQ(m_vJournal, std::vector<std::string>{"S:16"});
    EXPECT_EQ(sAffiche(pcl), L"[2026]");
    CAny cl;
    pcl->GetValeur(&cl);
    EXPECT_EQ(sTexte(cl), L"[2026]");
    ASSERT_TRUE(bVa(pclAutre));
}
