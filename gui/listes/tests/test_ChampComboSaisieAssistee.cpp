// An editable combo box in an open window (offscreen): its edit text
// completed from the elements (the letter case the user typed decides the
// comparison), the edit part placed by the list's vertical alignment, the
// drop-down window's name.
#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <cwchar>
#include <string>
#include <tuple>
#include <vector>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace essai_combo_saisie_assistee {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

class ComboSaisieAssistee : public kvchampessai::CFenetreOuverteEssai {
protected:
    CChampCombo* pclCombo(int nHauteur = 24) {
        OuvreFenetre(300, 200);
        auto* pcl = new CChampCombo;
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetLignes({L"Bonjour", L"bonsoir", L"Merci"});
        pcl->SetAvecSaisie(1);
        kvchampessai::PlaceChamp(pcl, 10, 10, 160, nHauteur);
        pcl->SetQWID(0x201);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        EXPECT_NE(pcl->pclGetPartieSaisie(), nullptr);
        return pcl;
    }
    // The user typed up to that text (the caret at its end), then the
    // combo's assisted input ran.
    static void Tape(CChampCombo* pcl, const wchar_t* pszTexte) {
        CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
        pclSaisie->SetTextAffiche(pszTexte, 1);
        const unsigned n = static_cast<unsigned>(std::wcslen(pszTexte));
        pclSaisie->ChangeSelection(n, n, 0);
        pcl->_GestionSaisieAssitee();
    }
    static std::wstring Texte(CChampCombo* pcl) {
        CTString s;
        pcl->pclGetPartieSaisie()->GetTextAffiche(&s);
        return s.pszGet() ? s.pszGet() : L"";
    }
    static QLineEdit* Ligne(CChampCombo* pcl) { return pcl->pclGetPartieSaisie()->pclGetVueSaisie()->pclGetLineEdit(); }
};

// Lower case completes from an element beginning with the text in any case;
// an upper-case letter asks for the same case; a text no element begins
// with stays as typed, the list back on its first line.
TEST_F(ComboSaisieAssistee, CompleteDepuisLesElements) {
    CChampCombo* pcl = pclCombo();
    struct {
        const wchar_t* pszTape;
        const wchar_t* pszAttendu;
        int nSelection;  // start of the selected completion, -1 for none
    } cas[] = {
        {L"bon", L"Bonjour", 3}, {L"bons", L"bonsoir", 4}, {L"x", L"x", -1},     {L"Bon", L"Bonjour", 3},
        {L"Bons", L"Bons", -1},  {L"mer", L"Merci", 3},    {L"zut", L"zut", -1},
    };
    // (Each text typed begins where the last one left the typed text: the
    // letters kept from it are the user's.)
    for (const auto& c : cas) {
        Tape(pcl, c.pszTape);
        EXPECT_EQ(Texte(pcl), c.pszAttendu) << c.pszTape;
        if (c.nSelection >= 0) {
            EXPECT_EQ(Ligne(pcl)->selectionStart(), c.nSelection) << c.pszTape;
            EXPECT_EQ(Ligne(pcl)->selectedText().size(), static_cast<int>(std::wcslen(c.pszAttendu)) - c.nSelection);
        } else {
            EXPECT_FALSE(Ligne(pcl)->hasSelectedText()) << c.pszTape;
            EXPECT_EQ(pcl->pclGetListeCombo()->nGetPosPremierVisible(), 0);
        }
        EXPECT_EQ(pcl->sGetSaisieUtilisateur(), c.pszTape);
    }
    // Assisted input off: nothing completes.
    pcl->SetSaisieAssistee(false);
    Tape(pcl, L"mer");
    EXPECT_EQ(Texte(pcl), L"mer");
}

TEST(ComboMajuscule, CaracteresDe0A255) {
    for (const wchar_t* psz : {L"aB", L"\u00C9t\u00E9", L"\u00DE"}) EXPECT_TRUE(CChampCombo::_bConcientMAJUSCULE(psz));
    for (const wchar_t* psz : {L"abc", L"\u00D7", L"\u00DF\u00FF", L"\u0410", L"123 -", L""})
        EXPECT_FALSE(CChampCombo::_bConcientMAJUSCULE(psz));
}

// In a frame taller than one line the edit part is one line high, centred
// (vertical alignment 1) or at the bottom (2); at the top otherwise.
TEST_F(ComboSaisieAssistee, PartieSaisieSelonLeCadrageVertical) {
    CChampCombo* pcl = pclCombo(60);
    CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
    tagRECT rc{0, 0, pcl->nGetLargeur(), pcl->nGetHauteur()};
    pcl->vReduitDesDimentionsDuCadre(&rc);
    const int nLigne = pclSaisie->nGetHauteurMinSaiseMonoligne();
    ASSERT_GT(nLigne, 0);
    ASSERT_LT(nLigne, rc.bottom - rc.top);
    const int nLibre = rc.bottom - rc.top - nLigne;
    for (const auto& [nCadrage, nHaut, nHauteur] :
         std::vector<std::tuple<int, int, int>>{{1, static_cast<int>(rc.top) + nLibre / 2, nLigne},
                                                {2, static_cast<int>(rc.top) + nLibre, nLigne},
                                                {0, static_cast<int>(rc.top), static_cast<int>(rc.bottom - rc.top)}}) {
        CAny cl;
        SetCAnyEntier(&cl, nCadrage);
        pcl->xSet_PropCadrageV(cl, nullptr);
        EXPECT_EQ(pclSaisie->pGetWidget()->y(), nHaut) << nCadrage;
        EXPECT_EQ(pclSaisie->pGetWidget()->height(), nHauteur) << nCadrage;
        EXPECT_EQ(pclSaisie->pGetWidget()->x(), rc.left);
        EXPECT_EQ(pclSaisie->pGetWidget()->width(), rc.right - rc.left - pcl->nConvertKVVersAPI(15));
    }
}

TEST_F(ComboSaisieAssistee, NomDeLaFenetreDeroulee) {
    CChampCombo* pcl = pclCombo();
    EXPECT_EQ(pcl->pszGetNomFenetreDD(), nullptr);
    EXPECT_FALSE(pcl->bUseFenAsDropDown());
    pcl->SetNomFenetreDD(L"FEN_Choix");
    EXPECT_STREQ(pcl->pszGetNomFenetreDD(), L"FEN_Choix");
    EXPECT_TRUE(pcl->bUseFenAsDropDown());
    for (const wchar_t* psz : {L"", static_cast<const wchar_t*>(nullptr)}) {
        pcl->SetNomFenetreDD(L"FEN_Choix");
        pcl->SetNomFenetreDD(psz);
        EXPECT_EQ(pcl->pszGetNomFenetreDD(), nullptr);
    }
    EXPECT_TRUE(pcl->_DestroyAndRecreate());
}

// The edit part's command to clear the history clears the combo box's: the
// elements its entries name go, the others stay. A combo box keeping no
// history keeps its elements.
TEST_F(ComboSaisieAssistee, EffacerLHistoriqueDepuisLaPartieSaisie) {
    CChampCombo* pcl = pclCombo();
    CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
    const auto Lignes = [pcl] {
        std::vector<std::wstring> v;
        CChampListe* pclListe = pcl->pclGetListeCombo();
        for (long n = 0; n < pclListe->nListeOccurrence(); ++n) {
            CTString s;
            pclListe->GetValeurAfficheeLigne(n, &s, 0);
            v.emplace_back(s.pszGet() ? s.pszGet() : L"");
        }
        return v;
    };
    const std::vector<std::wstring> vElements{L"Bonjour", L"bonsoir", L"Merci"};
    pclSaisie->_CMD_VideHistoriqueSaisie();
    EXPECT_EQ(Lignes(), vElements) << "no history kept: nothing cleared";

    pcl->_CMD_ChangeFlagMemoriserHistoriqueSaisie();
    ASSERT_TRUE(pcl->vbFaaSauveSaisieDansListe());
    ASSERT_FALSE(pclSaisie->vbFaaSauveSaisieDansListe());
    pclSaisie->SetTextAffiche(L"Salut", 1);
    pclSaisie->AffichageVersValeurInterne();
    pcl->_FaaSauveSaisieGestionSortie();
    ASSERT_EQ(pcl->sGetHistorique(), L"Salut");
    ASSERT_EQ(Lignes().size(), 4u);
    pclSaisie->_CMD_VideHistoriqueSaisie();
    EXPECT_TRUE(pcl->bListeSaisieSuccesivesEstVide());
    EXPECT_EQ(Lignes(), vElements);
}

}  // namespace essai_combo_saisie_assistee
