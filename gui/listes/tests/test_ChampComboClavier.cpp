// The combo box's drop-down list in an open window (offscreen, a screen of
// 800 x 600): opened under the combo with its opening code (none from the
// language's ComboOuvre), shrunk near the screen's bottom, one line high
// without elements; the keys: Escape empties the value, Enter keeps the line
// and runs the selection code, Alt+Down opens, Down alone moves the
// selection; a click in the list closes it through the combo; the new-value
// code on leaving an editable combo.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ComboEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace essai_combo_clavier {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

constexpr int EVE_OUVERTURE = CChampCombo::EVE_OUVERTURE_COMBO;
constexpr int EVE_FERMETURE = CChampCombo::EVE_FERMETURE_COMBO;
constexpr int EVE_SELECTION = CChampCombo::EVE_SELECTION_LIGNE;
constexpr int EVE_NOUVELLE = CChampCombo::EVE_NOUVELLE_VALEUR;

CInfoEveClavier Touche(int nCode, int32_t nModifieur = 0) {
    CInfoEveClavier cl;
    cl.m_nCharCode = nCode;
    cl.m_bVirtualKey = 1;
    cl.m_nModifieur = nModifieur;
    return cl;
}

// A combo in an open window (placed at (0, yFenetre) on the screen), its
// codes 116, 117, 33 and 175 journalled; the new-value code may ask for
// input to resume on the combo.
class ComboClavier : public kvcomboessai::CComboFenetreEssai {
protected:
    CChampCombo* pclCombo(std::vector<std::wstring> vLignes, bool bSaisie = false, int yFenetre = 0) {
        m_pfnDansCode = [this](CChampCombo* pcl, int nEve) {
            if (nEve == EVE_NOUVELLE && m_bRepriseDansNouvelle) gpclExe->SetLastParamRepriseSaisie(pcl, 4);
        };
        return pclComboEnFenetre(std::move(vLignes), bSaisie,
                                 {EVE_OUVERTURE, EVE_FERMETURE, EVE_SELECTION, EVE_NOUVELLE}, yFenetre);
    }
    // A new window for the next case of a table.
    void Recommence() {
        TearDown();
        SetUp();
        m_vEvenements.clear();
        m_bRepriseDansNouvelle = false;
    }
    static QWidget* pListe(CChampCombo* pcl) { return pcl->pclGetListeCombo()->pGetWidget(); }
    bool m_bRepriseDansNouvelle = false;
    using Ev = std::vector<std::pair<int, int>>;
};

// A click opens the list under the combo, as a top-level widget, after the
// opening code; Escape closes it with the closing code.
TEST_F(ComboClavier, OuvreSousLeCombo) {
    CChampCombo* pcl = pclCombo({L"un", L"deux", L"trois"});
    QTest::mousePress(pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(pcl->bComboOuverte());
    QWidget* p = pListe(pcl);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isWindow());
    EXPECT_TRUE(p->isVisible());
    const QPoint ptCombo = pcl->pGetWidget()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(p->geometry().top(), ptCombo.y() + pcl->pGetWidget()->height());
    EXPECT_EQ(p->geometry().left(), ptCombo.x());
    EXPECT_EQ(p->width(), pcl->nGetLargeurListeDD());
    // The value 1 given at initialisation selects the first element.
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_OUVERTURE, 0}}));
    pcl->OnKeyDownMVC_Cb(Touche(27));
    EXPECT_FALSE(pcl->bComboOuverte());
    EXPECT_FALSE(p->isVisible());
    // Escape emptied the value.
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_OUVERTURE, 0}, {EVE_FERMETURE, -1}}));
}

// The language's ComboOuvre opens the list without the opening code; its
// ComboFerme closes it without the closing code (reason 7). The window's
// walk over its open lists closes with its own reason: the closing code
// runs for the reasons that have one (6), not for the others (5).
TEST_F(ComboClavier, ComboOuvreSansCodeOuverture) {
    CChampCombo* pcl = pclCombo({L"un", L"deux"});
    pcl->ComboOuvre();
    EXPECT_TRUE(pcl->bComboOuverte());
    EXPECT_TRUE(m_vEvenements.empty());
    pcl->ComboFerme();
    EXPECT_FALSE(pcl->bComboOuverte());
    EXPECT_TRUE(m_vEvenements.empty());
    // The window's walk closes an open list.
    pcl->ComboOuvre();
    EXPECT_TRUE(m_pclFen->bFermeComboOuvertes(5));
    EXPECT_FALSE(pcl->bComboOuverte());
    EXPECT_TRUE(m_vEvenements.empty());
    EXPECT_FALSE(m_pclFen->bFermeComboOuvertes(6));
    pcl->ComboOuvre();
    EXPECT_TRUE(m_pclFen->bFermeComboOuvertes(6));
    EXPECT_FALSE(pcl->bComboOuverte());
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_FERMETURE, pcl->nComboSelect()}}));
    m_vEvenements.clear();
    // A greyed combo does not open.
    pcl->SetState(CFenCommun::FEN_GRISE);
    pcl->ComboOuvre();
    EXPECT_FALSE(pcl->bComboOuverte());
}

// Near the bottom of the screen, where the list fits neither under nor over
// the combo, it shrinks to the room left under the combo (and still opens
// under it); without elements it is one line high.
TEST_F(ComboClavier, TailleSurEcran) {
    std::vector<std::wstring> v;
    for (int i = 0; i < 100; ++i) v.push_back(L"ligne " + std::to_wstring(i));
    CChampCombo* pcl = pclCombo(v, false, 300);
    // Taller than the room under the combo and than the room over it.
    pcl->pclGetListeCombo()->SetSizeInitialeDirectAPI(0, 500);
    const int yDessous = pcl->pGetWidget()->mapToGlobal(QPoint(0, pcl->pGetWidget()->height())).y();
    ASSERT_GT(yDessous, 300);
    pcl->ComboOuvre();
    ASSERT_TRUE(pcl->bComboOuverte());
    QWidget* p = pListe(pcl);
    EXPECT_EQ(p->geometry().top(), yDessous);
    EXPECT_EQ(p->height(), 600 - yDessous);
    pcl->ComboFerme();
    pcl->ComboSupprimeTout();
    pcl->ComboOuvre();
    EXPECT_EQ(p->height(), pcl->pclGetListeCombo()->nHauteurLigne(-1));
    pcl->ComboFerme();
}

// Escape with the list open empties the value: the line chosen with the
// arrows is not kept. Enter keeps it and runs the selection code.
TEST_F(ComboClavier, EchapEtEntree) {
    for (bool bEntree : {false, true}) {
        SCOPED_TRACE(bEntree);
        CChampCombo* pcl = pclCombo({L"un", L"deux", L"trois"});
        pcl->ComboSelect(0);
        pcl->ComboOuvre();
        m_vEvenements.clear();
        // The keys of the open list go to the combo.
        QTest::keyClick(pListe(pcl), Qt::Key_Down);
        EXPECT_EQ(pcl->nComboSelect(), 1);
        EXPECT_EQ(m_vEvenements, (Ev{{EVE_SELECTION, 1}}));
        m_vEvenements.clear();
        pcl->OnKeyDownMVC_Cb(Touche(bEntree ? 13 : 27));
        EXPECT_FALSE(pcl->bComboOuverte());
        CAny a;
        pcl->xGet_PropValeurAffichee(&a, nullptr);
        const std::wstring s = kvvaleursessai::sTexte(a);
        if (bEntree) {
            EXPECT_EQ(pcl->nComboSelect(), 1);
            EXPECT_EQ(s, L"deux");
            EXPECT_EQ(m_vEvenements, (Ev{{EVE_FERMETURE, 1}, {EVE_SELECTION, 1}}));
        } else {
            EXPECT_EQ(pcl->nComboSelect(), -1);
            EXPECT_EQ(s, L"");
            EXPECT_EQ(m_vEvenements, (Ev{{EVE_FERMETURE, -1}}));
        }
        Recommence();
    }
}

// A resizable drop-down measures its widest line when it first opens: lines
// wider than the list give it a horizontal bar. The measure is not made again
// at the next opening.
TEST_F(ComboClavier, LargeurDesLignesAPremiereOuverture) {
    const std::wstring sLongue(80, L'W');
    CChampCombo* pcl = pclCombo({L"un", sLongue, L"trois"});
    CChampListe* pclListe = pcl->pclGetListeCombo();
    EXPECT_EQ(pclListe->nGetLargeurContenu(), 0);
    pcl->ComboOuvre();
    ASSERT_TRUE(pcl->bComboOuverte());
    const int nLarge = pclListe->nCalculeLargeurTexte(sLongue.c_str());
    EXPECT_EQ(pclListe->nGetLargeurContenu(), nLarge);
    EXPECT_GT(nLarge, pclListe->nGetLargeurZoneClient());
    EXPECT_TRUE(pclListe->vbAscenceurHNeeded());
    pcl->ComboFerme();
    pcl->ComboSupprime(1);
    pcl->ComboOuvre();
    EXPECT_EQ(pclListe->nGetLargeurContenu(), nLarge);
    pcl->ComboFerme();
}

// Alt+Down (and F4) open the list; Down alone moves the selection and runs
// the selection code without opening it; Up goes back, End and Home go to
// the ends (not with Shift).
TEST_F(ComboClavier, AltBasContreBas) {
    CChampCombo* pcl = pclCombo({L"un", L"deux", L"trois"});
    pcl->ComboSelect(0);
    QTest::keyClick(pcl->pGetWidget(), Qt::Key_Down);
    EXPECT_FALSE(pcl->bComboOuverte());
    EXPECT_EQ(pcl->nComboSelect(), 1);
    pcl->OnKeyDownMVC_Cb(Touche(38));
    EXPECT_EQ(pcl->nComboSelect(), 0);
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_SELECTION, 1}, {EVE_SELECTION, 0}}));
    // End and Home move to the ends; with Shift they do nothing.
    pcl->OnKeyDownMVC_Cb(Touche(35, MODIFIEUR_SHIFT));
    EXPECT_EQ(pcl->nComboSelect(), 0);
    pcl->OnKeyDownMVC_Cb(Touche(35));
    EXPECT_EQ(pcl->nComboSelect(), 2);
    pcl->OnKeyDownMVC_Cb(Touche(36));
    EXPECT_EQ(pcl->nComboSelect(), 0);
    EXPECT_FALSE(pcl->bComboOuverte());
    m_vEvenements.clear();
    QTest::keyClick(pcl->pGetWidget(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(pcl->bComboOuverte());
    EXPECT_EQ(pcl->nComboSelect(), 0);
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_OUVERTURE, 0}}));
    pcl->ComboFerme();
    pcl->OnKeyDownMVC_Cb(Touche(115));
    EXPECT_TRUE(pcl->bComboOuverte());
    pcl->ComboFerme();
}

// Enter on a closed editable combo runs the selection code and selects the
// whole edit text.
TEST_F(ComboClavier, EntreeSurComboEnSaisie) {
    CChampCombo* pcl = pclCombo({L"un", L"deux"}, true);
    CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
    ASSERT_NE(pclSaisie, nullptr);
    CAny a;
    SetCAnyTexte(&a, L"libre");
    pclSaisie->SetValeur(a);
    pclSaisie->ChangeSelection(0, 0, 1);
    pcl->OnKeyDownMVC_Cb(Touche(13));
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_SELECTION, -1}}));
    unsigned nDebut = 9, nFin = 9;
    pclSaisie->GetSelection(&nDebut, &nFin);
    EXPECT_EQ(nDebut, 0u);
    EXPECT_EQ(nFin, 5u);
}

// A click on a line of the open list closes it through the combo (no
// return to the former selection) and chooses the line.
TEST_F(ComboClavier, ClicDansLaListe) {
    CChampCombo* pcl = pclCombo({L"un", L"deux", L"trois"});
    pcl->ComboSelect(0);
    pcl->ComboOuvre();
    CChampListe* pclListe = pcl->pclGetListeCombo();
    pclListe->SetValeurPosition(2);
    pclListe->SetFermetureParClic(true);
    CInfoEveSouris clClic;
    const tagRECT r = pclListe->rcGetRectLigne(2);
    clClic.m_nX = r.left + 2;
    clClic.m_nY = r.top + 2;
    pclListe->onFinClicGaucheDropDownCb(clClic);
    EXPECT_FALSE(pcl->bComboOuverte());
    EXPECT_EQ(pcl->nComboSelect(), 2);
    EXPECT_EQ(m_vEvenements, (Ev{{EVE_FERMETURE, 0}, {EVE_SELECTION, 2}}));
}

// Leaving an editable combo whose text the user typed and that no element
// holds runs the new-value code; that code asking for input to resume
// refuses the exit; an element's text runs nothing.
TEST_F(ComboClavier, NouvelleValeurEnSortie) {
    struct Cas {
        const wchar_t* pszTexte;
        bool bReprise;
        bool bCode;
        bool bAccepte;
    };
    const Cas tab[] = {
        {L"nouveau", false, true, true},
        {L"nouveau", true, true, false},
        {L"deux", false, false, true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << (c.bReprise ? "resumed " : "") << std::string(c.pszTexte, c.pszTexte + 5));
        CChampCombo* pcl = pclCombo({L"un", L"deux"}, true);
        m_bRepriseDansNouvelle = c.bReprise;
        CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
        CAny a;
        SetCAnyTexte(&a, c.pszTexte);
        pclSaisie->SetValeur(a);
        pclSaisie->SetModifie(1);
        EXPECT_EQ(pcl->_vbAccepteSortie(), c.bAccepte);
        EXPECT_EQ(m_vEvenements.size(), c.bCode ? 1u : 0u);
        gpclExe->SetLastParamRepriseSaisie(nullptr, 0);
        Recommence();
    }
}

// After initialisation, a combo whose list reads its data file directly
// runs its event 35; one whose list holds its elements runs nothing.
TEST_F(ComboClavier, InitialisationFichier) {
    constexpr int EVE_INIT_FICHIER = CChampCombo::EVE_INIT_FICHIER;
    for (bool bMemoire : {true, false}) {
        SCOPED_TRACE(bMemoire);
        CChampCombo* pcl = pclCombo({});
        int nInit = 0;
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), EVE_INIT_FICHIER, [&nInit](kvhost::CHostExecutionCode&) {
            ++nInit;
            return 1;
        });
        CAny a;
        SetCAnyBooleen(&a, bMemoire);
        pcl->xSet_PropMemoire(a, nullptr);
        pcl->InitApresPCodeInit();
        EXPECT_EQ(nInit, bMemoire ? 0 : 1);
        Recommence();
    }
}

// A user's choice is measured with its selection code (kind 5, code 33), a
// user's text change with its modification code (kind 6, code 17).
TEST_F(ComboClavier, Telemetrie) {
    CChampCombo* pcl = pclCombo({L"un", L"deux"}, true);
    m_vm.SetTelemetrieActive(true);
    auto Mesures = [this] {
        std::vector<std::string> v;
        for (const std::string& l : m_vm.Journal()) {
            if (l.rfind("tlm:3 EnregistreTraitement", 0) != 0 && l.rfind("tlm:4 EnregistreEvenement", 0) != 0) continue;
            const size_t n = l.find(", ");
            v.push_back(l.substr(6, l.find('(') - 6) + " " + l.substr(n + 2, l.find_first_of(",)", n + 2) - n - 2));
        }
        m_vm.EffaceJournal();
        return v;
    };
    Mesures();
    pcl->pclGetListeCombo()->SetValeurPosition(1);
    pcl->onModifListeByUser(pcl->pclGetListeCombo(), 1);
    EXPECT_EQ(Mesures(), (std::vector<std::string>{"EnregistreTraitement 33", "EnregistreEvenement 5"}));
    pcl->onModifSaisieByUser();
    EXPECT_EQ(Mesures(), (std::vector<std::string>{"EnregistreTraitement 17", "EnregistreEvenement 6"}));
}

}  // namespace essai_combo_clavier
