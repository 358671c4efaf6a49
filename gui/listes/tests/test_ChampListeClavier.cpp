// What a list box does for the user, in an open window (offscreen): keys
// and clicks through the list's widget (QTest), the focus moves and the
// scrolling they bring, drags and hover, the lasso's lines, the drop-down
// mode (the owner told instead of the selection code), and the remembered
// line indices when lines move or are swapped.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <algorithm>
#include <utility>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeFenetreOuverteEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/listes/tests/RepeintsListeEssai.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_clavier_liste {

using namespace kvchampessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A list whose test settings stand in for what the window gives: selection
// rights, hover effects, several columns, a drop-down owner (its closing
// and its notices are journalled).
class CListeClavierEssai : public TRepeintsListeEssai<CChampListe> {
public:
    bool vbSelectionAutorisee() override { return bSelectionPermise; }
    bool vbEffetSurvolElem() override { return bSurvol; }
    bool bEstDDCombo(CChampCombo** pp) override {
        if (pp) *pp = nullptr;
        return bDropDown;
    }
    void _vFermeProprietaireDD(int nRaison) override { vFermetures.push_back(nRaison); }
    void _vSignaleModifProprietaireDD(int nCause) override { vNotices.push_back(nCause); }
    void SetNbColonne(int n) { m_nNbColonne = n; }
    void MarqueCadrageDroite() { m_dwVus |= VU_CADRAGE_DROITE; }

    bool bSelectionPermise = true;
    bool bSurvol = false;
    bool bDropDown = false;
    std::vector<int> vFermetures, vNotices;
};

class ClavierListe : public kvlistesessai::CFenetreAfficheeEssai {
protected:
    void SetUp() override {
        CFenetreAfficheeEssai::SetUp();
        m_pcl = Liste(50);
    }
    // A list at (10, 10), 100 x 100, without frames, rows of 20 pixels (five
    // whole rows), n rows "ligne i".
    CListeClavierEssai* Liste(int nLignes, bool bSurvol = false) {
        auto* pcl = kvlistesessai::pclListeOuverte<CListeClavierEssai>(
            *m_pclFen, 0x200 + ++m_nChamps, nLignes, 100, 100, [&](CListeClavierEssai& cl) { cl.bSurvol = bSurvol; });
        // An opened list selects its first row; these start from none.
        pcl->ListeDeselectionneTout();
        pcl->DonneFocusElement(-1, 0);
        return pcl;
    }
    void Touche(Qt::Key nTouche, Qt::KeyboardModifiers nModif = Qt::NoModifier) {
        QTest::keyClick(m_pcl->pGetWidget(), nTouche, nModif);
    }
    // The widget point of a client point of the list.
    QPoint Point(int x, int y) { return kvlistesessai::ptWidget(m_pcl, x, y); }
    // A click in the middle of row n.
    void Clic(long nRang, Qt::KeyboardModifiers nModif = Qt::NoModifier) {
        QTest::mouseClick(m_pcl->pGetWidget(), Qt::LeftButton, nModif, Point(30, static_cast<int>(nRang) * 20 + 10));
    }
    static std::vector<long> Selection(CChampListe& cl) { return kvlistesessai::tabSelection(cl); }
    static CInfoEveClavier Clavier(int nCode, int32_t nModif = 0) {
        CInfoEveClavier cl;
        cl.m_nCharCode = nCode;
        cl.m_bVirtualKey = 1;
        cl.m_nModifieur = nModif;
        return cl;
    }

    CListeClavierEssai* m_pcl = nullptr;
    int m_nChamps = 0;
};

constexpr eID_FEN_TRAITEMENT EVE_SELECTION = 33;

}  // namespace test_clavier_liste

using namespace test_clavier_liste;

// Down without a focus line goes to the first line; Down past the last
// whole row scrolls it into view; End and Home go to the ends; the
// selection follows every move.
TEST_F(ClavierListe, FlechesEtExtremites) {
    Touche(Qt::Key_Down);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 0);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{0}));
    for (int i = 0; i < 5; ++i) Touche(Qt::Key_Down);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 5);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{5}));
    EXPECT_LE(5, m_pcl->nGetDernierEntierementVisible());
    EXPECT_GE(m_pcl->nGetPosPremierVisible(), 1);
    Touche(Qt::Key_End);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 49);
    EXPECT_EQ(m_pcl->nGetDernierEntierementVisible(), 49);
    Touche(Qt::Key_Up);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 48);
    Touche(Qt::Key_Home);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 0);
    EXPECT_EQ(m_pcl->nGetPosPremierVisible(), 0);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{0}));
    // Up on line 0 does nothing.
    Touche(Qt::Key_Up);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 0);
}

// Up on the first visible line scrolls one line up first.
TEST_F(ClavierListe, HautSurPremiereLigneVisibleDefile) {
    m_pcl->SetPosPremierVisible(10);
    m_pcl->DonneFocusElement(10, 0);
    Touche(Qt::Key_Up);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 9);
    EXPECT_EQ(m_pcl->nGetPosPremierVisible(), 9);
}

// Page Down with the focus on the last whole row pages the list and puts
// the focus on the new last whole row; Page Up comes back to the top row.
TEST_F(ClavierListe, PagesEtDernierEntierementVisible) {
    Touche(Qt::Key_Down);
    Touche(Qt::Key_PageDown);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 4);
    EXPECT_EQ(m_pcl->nGetPosPremierVisible(), 0);
    Touche(Qt::Key_PageDown);
    EXPECT_GT(m_pcl->nGetPosPremierVisible(), 0);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), m_pcl->nGetDernierEntierementVisible());
    EXPECT_GT(m_pcl->nGetLigneFocus(), 4);
    const long nPremier = m_pcl->nGetPosPremierVisible();
    Touche(Qt::Key_PageUp);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), nPremier);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{nPremier}));
}

// Keys that do nothing: Escape outside a drop-down, Alt+Left in a
// multi-column list (Left alone moves by a column there), any key on an
// empty list, Left and Right in a single-column list.
TEST_F(ClavierListe, TouchesSansEffet) {
    m_pcl->DonneFocusElement(7, 0);
    Touche(Qt::Key_Escape);
    Touche(Qt::Key_Left);
    Touche(Qt::Key_Right);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 7);
    EXPECT_TRUE(m_pcl->vFermetures.empty());

    m_pcl->SetNbColonne(3);
    m_pcl->vOnKeyDownMVC(Clavier(37, MODIFIEUR_ALT));
    m_pcl->vOnKeyDownMVC(Clavier(39, MODIFIEUR_ALT));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 7);
    EXPECT_DOUBLE_EQ(m_pcl->dGetPosPremierVisiblePixel(), 0);
    m_pcl->vOnKeyDownMVC(Clavier(37));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 2);

    m_pcl->ListeSupprimeTout();
    m_pcl->vOnKeyDownMVC(Clavier(40));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), -1);
}

// Without selection rights the keys scroll and never move the focus.
TEST_F(ClavierListe, SansDroitDeSelectionLesTouchesDefilent) {
    m_pcl->bSelectionPermise = false;
    // Page Down brings the last whole line to the top; End shows the last
    // line on the bottom edge.
    Touche(Qt::Key_PageDown);
    EXPECT_EQ(m_pcl->nGetPosPremierVisible(), 4);
    EXPECT_DOUBLE_EQ(m_pcl->dGetPosPremierVisiblePixel(), 80);
    Touche(Qt::Key_End);
    EXPECT_DOUBLE_EQ(m_pcl->dGetPosPremierVisiblePixel(), 50 * 20 - 100);
    Touche(Qt::Key_Home);
    EXPECT_EQ(m_pcl->nGetPosPremierVisible(), 0);
    Touche(Qt::Key_Down);
    EXPECT_EQ(m_pcl->nGetPosPremierVisible(), 1);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), -1);
    EXPECT_TRUE(Selection(*m_pcl).empty());
}

// Multi-selection: Space toggles the focus line, Ctrl+A selects all, A
// alone selects nothing more.
TEST_F(ClavierListe, EspaceEtCtrlA) {
    m_pcl->SetMultiSelection(true);
    m_pcl->DonneFocusElement(3, 0);
    Touche(Qt::Key_Space);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{3}));
    Touche(Qt::Key_Space);
    EXPECT_TRUE(Selection(*m_pcl).empty());
    m_pcl->vOnKeyDownMVC(Clavier(65));
    EXPECT_TRUE(Selection(*m_pcl).empty());
    Touche(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_pcl->nGetNbSelection(), 50);
}

// Typed characters go to the incremental search.
TEST_F(ClavierListe, CaracteresVersRechercheIncrementale) {
    m_pcl->xnListeAjoute(L"zebre");
    QTest::keyClicks(m_pcl->pGetWidget(), "ze");
    EXPECT_EQ(m_pcl->nGetValeurPosition(), 50);
}

// Clicks: a plain click selects the row alone and focuses it; Ctrl+click
// toggles one line and moves the focus without touching the others;
// Shift+click with nothing selected selects the clicked line alone, and
// from a selected line the range.
TEST_F(ClavierListe, ClicsAvecShiftEtCtrl) {
    Clic(2);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{2}));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 2);
    EXPECT_EQ(m_pcl->nGetLigneCliquee(), 2);

    m_pcl->SetMultiSelection(true);
    Clic(3, Qt::ControlModifier);

    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{2, 3}));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 3);
    Clic(2, Qt::ControlModifier);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{3}));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 2);

    m_pcl->ListeDeselectionneTout();
    Clic(3, Qt::ShiftModifier);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{3}));
    Clic(1);
    Clic(3, Qt::ShiftModifier);
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 3);
    // Below the last line: nothing changes.
    m_pcl->ListeSupprimeTout();
    for (int i = 0; i < 2; ++i) m_pcl->xnListeAjoute(L"x");
    Clic(3);
    EXPECT_TRUE(Selection(*m_pcl).empty());
}

// A click's selection runs the selection code once; a code that takes the
// list's window away makes the click answer false.
TEST_F(ClavierListe, ClicExecuteCodeDeSelection) {
    int nCodes = 0;
    m_vm.EnregistreCodeIdentite(m_pcl->qwGetID(), EVE_SELECTION, [&nCodes](kvhost::CHostExecutionCode&) {
        ++nCodes;
        return 1;
    });
    Clic(1);
    EXPECT_EQ(nCodes, 1);
    CListeClavierEssai* pcl = m_pcl;
    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), EVE_SELECTION, [pcl](kvhost::CHostExecutionCode&) {
        delete pcl->pGetWidget();
        return 1;
    });
    CInfoEveSouris cl;
    cl.m_nX = 30;
    cl.m_nY = 70;
    EXPECT_FALSE(pcl->_vbGestionSelectionSurClic(cl, 0));
    EXPECT_FALSE(pcl->bVivant());
}

// Without selection rights a click selects nothing; a line that refuses
// the focus is not taken either.
TEST_F(ClavierListe, ClicRefuse) {
    m_pcl->bSelectionPermise = false;
    Clic(1);
    EXPECT_TRUE(Selection(*m_pcl).empty());
    m_pcl->bSelectionPermise = true;
    m_pcl->SetLigneFlags(2, m_pcl->dwGetLigneFlags(2) | STElemListe::MASQUEE);
    Clic(2);
    EXPECT_TRUE(Selection(*m_pcl).empty());
    EXPECT_EQ(m_pcl->nGetLigneFocus(), -1);
}

// A drag from row 1 to row 3: a single list keeps the pressed line (no
// selection in progress), a multi-selection list selects the range, and in multi-selection without
// Ctrl a drag from a selected line deselects what it passes.
TEST_F(ClavierListe, Glisser) {
    struct Cas {
        const char* pszNom;
        bool bMulti, bSansCtrl;
        std::vector<long> vAvant, vApres;
    };
    const Cas tabCas[] = {
        {"simple", false, false, {}, {1}},
        {"multi", true, false, {}, {1, 2, 3}},
        {"multi sans ctrl deselectionne", true, true, {1, 2, 3, 4}, {4}},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        m_pcl->ListeDeselectionneTout();
        m_pcl->SetMultiSelection(c.bMulti);
        m_pcl->SetMultiSelectionSansCtrl(c.bSansCtrl);
        for (long n : c.vAvant) m_pcl->ListeSelectPlus(n);
        QWidget* w = m_pcl->pGetWidget();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, Point(30, 30));
        for (int y : {50, 70}) Souris(w, QEvent::MouseMove, Point(30, y), Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, Point(30, 70));
        EXPECT_EQ(Selection(*m_pcl), c.vApres);
        EXPECT_FALSE(m_pcl->bSelectionEnCours());
    }
}

// Hover (the list follows moves without a button): the line under the
// pointer, none for a line that refuses the focus or outside the lines.
TEST_F(ClavierListe, Survol) {
    m_pcl = Liste(50, true);
    QWidget* w = m_pcl->pGetWidget();
    Souris(w, QEvent::MouseMove, Point(30, 50), Qt::NoButton);
    EXPECT_EQ(m_pcl->nGetLigneSurvol(), 2);
    m_pcl->SetLigneFlags(3, m_pcl->dwGetLigneFlags(3) | STElemListe::REPLIEE);
    Souris(w, QEvent::MouseMove, Point(30, 70), Qt::NoButton);
    EXPECT_EQ(m_pcl->nGetLigneSurvol(), -1);
    m_pcl->__SetPosSurvol(4);
    m_pcl->__SetPosSurvol(500);
    EXPECT_EQ(m_pcl->nGetLigneSurvol(), -1);
}

// The lasso's lines: the rows at its corners, whichever way it was drawn;
// a rectangle under the lines reaches back to the nearest one; one outside
// every line gives none.
TEST_F(ClavierListe, LignesDuLasso) {
    struct Cas {
        tagRECT rc;
        long nPremier, nDernier;
    };
    m_pcl->ListeSupprimeTout();
    for (int i = 0; i < 3; ++i) m_pcl->xnListeAjoute(L"x");
    for (const Cas& c : {Cas{{5, 25, 50, 45}, 1, 2}, Cas{{50, 45, 5, 5}, 0, 2}, Cas{{5, 25, 50, 95}, 1, 2},
                         Cas{{5, 80, 50, 95}, -1, -1}}) {
        m_pcl->SetRectLasso(c.rc);
        long nPremier = 0, nDernier = 0;
        m_pcl->_CalculeFirstLastElemFromRect(&nPremier, &nDernier);
        EXPECT_EQ(nPremier, c.nPremier) << c.rc.top;
        EXPECT_EQ(nDernier, c.nDernier) << c.rc.top;
    }
    m_pcl->DrawLasso(0);
    EXPECT_FALSE(m_pcl->bLassoDessine());
    m_pcl->SetMultiSelection(true);
    m_pcl->DrawLasso(2);
    EXPECT_TRUE(m_pcl->bLassoDessine());
    m_pcl->DrawLasso(1);
    EXPECT_FALSE(m_pcl->bLassoDessine());
}

// Drop-down mode: Escape closes with cause 3; a keyboard focus move is
// told to the owner (cause 1) and runs no selection code; a press and
// release on a line chooses it, closes the list with cause 2 and tells the
// owner; a press outside closes it with cause 1.
TEST_F(ClavierListe, ModeDropDown) {
    m_pcl->bDropDown = true;
    int nCodes = 0;
    m_vm.EnregistreCodeIdentite(m_pcl->qwGetID(), EVE_SELECTION, [&nCodes](kvhost::CHostExecutionCode&) {
        ++nCodes;
        return 1;
    });
    m_pcl->SetModifie(0);
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Down);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 1);
    EXPECT_EQ(m_pcl->vNotices, (std::vector<int>{1, 1}));
    EXPECT_EQ(nCodes, 0);
    EXPECT_FALSE(m_pcl->vbGetProp_Modifie());
    Touche(Qt::Key_Escape);
    EXPECT_EQ(m_pcl->vFermetures, (std::vector<int>{3}));

    m_pcl->vNotices.clear();
    m_pcl->vFermetures.clear();
    QWidget* w = m_pcl->pGetWidget();
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, Point(30, 50));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, Point(30, 50));
    EXPECT_EQ(m_pcl->vFermetures, (std::vector<int>{2}));
    EXPECT_EQ(m_pcl->vNotices, (std::vector<int>{2}));
    EXPECT_EQ(Selection(*m_pcl), (std::vector<long>{2}));
    EXPECT_EQ(nCodes, 0);
    CInfoEveSouris clDehors;
    clDehors.m_nX = 30;
    clDehors.m_nY = 300;
    m_pcl->onDebutClicGaucheDropDownCb(clDehors);
    EXPECT_EQ(m_pcl->vFermetures, (std::vector<int>{2, 1}));
}

// Moving line 2 to 5 turns the selection {2, 3, 6} into {5, 2, 6} in
// selection order; the focus and the drag anchor follow their lines;
// swapping lines 1 and 4 moves the focus from 4 to 1.
TEST_F(ClavierListe, DeplacementEtEchangeDeLignes) {
    m_pcl->SetMultiSelection(true);
    for (long n : {2L, 3L, 6L}) m_pcl->ListeSelectPlus(n);
    m_pcl->DonneFocusElement(3, 0);
    m_pcl->SetSelectionEnCoursVrai(5);
    m_pcl->ListeDeplace(2, 5, false);
    std::vector<long> v;
    for (long i = 0; m_pcl->nListeSelect(i) >= 0; ++i) v.push_back(m_pcl->nListeSelect(i));
    EXPECT_EQ(v, (std::vector<long>{5, 2, 6}));
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 2);
    EXPECT_EQ(m_pcl->nGetLigneSelectionEnCours(), 4);
    EXPECT_STREQ(m_pcl->pGetLigne(5), L"ligne 2");

    m_pcl->DonneFocusElement(4, 0);
    m_pcl->ListeEchange(1, 4, false);
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 1);
    // Out of range, equal or negative: nothing.
    for (auto [a, b] : {std::pair{-1L, 3L}, std::pair{3L, 50L}, std::pair{3L, 3L}}) {
        m_pcl->ListeDeplace(a, b, true);
        m_pcl->ListeEchange(a, b, true);
    }
    EXPECT_EQ(m_pcl->nGetLigneFocus(), 1);
    EXPECT_STREQ(m_pcl->pGetLigne(5), L"ligne 2");
}

// The index of a remembered line after a move from 2 to 5 and from 5 to
// 2; a negative index stays.
TEST(ChampListeClavier, IndiceApresDeplacement) {
    struct Cas {
        long nDe, nVers, nIndice, nAttendu;
    };
    for (const Cas& c : {Cas{2, 5, 2, 5}, Cas{2, 5, 3, 2}, Cas{2, 5, 5, 4}, Cas{2, 5, 6, 6}, Cas{2, 5, 1, 1},
                         Cas{5, 2, 5, 2}, Cas{5, 2, 2, 3}, Cas{5, 2, 4, 5}, Cas{5, 2, 6, 6}, Cas{2, 5, -1, -1}}) {
        EXPECT_EQ(CChampListe::sIncrementApresDeplacement(c.nDe, c.nVers, c.nIndice), c.nAttendu)
            << c.nDe << "->" << c.nVers << " " << c.nIndice;
    }
    EXPECT_EQ(CChampListe::sMAJIntApresEchange(1, 4, 4), 1);
    EXPECT_EQ(CChampListe::sMAJIntApresEchange(1, 4, 1), 4);
    EXPECT_EQ(CChampListe::sMAJIntApresEchange(1, 4, 2), 2);
}

// Keeping the destination visible after a move to a line below the shown
// rows scrolls it to the last whole row.
TEST_F(ClavierListe, DeplacementGardeVisible) {
    m_pcl->_ShowAscenceurV(1);
    m_pcl->ListeDeplace(0, 30, true);
    EXPECT_EQ(m_pcl->nGetDernierEntierementVisible(), 30);
    m_pcl->ListeEchange(30, 2, true);
    EXPECT_LE(m_pcl->nGetPosPremierVisible(), 2);
}

// The horizontal offset stays within 0 .. widest line - client width; a
// scroll by less than a page repaints only the uncovered band, a longer
// jump or a list with a right-aligned line repaints everything.
TEST_F(ClavierListe, DecalageHorizontal) {
    m_pcl->SetLargeurContenu(300);
    m_pcl->SetDecalageHorizontal(1000);
    EXPECT_EQ(m_pcl->nGetDecalageHorizontal(), 200);
    m_pcl->SetDecalageHorizontal(-5);
    EXPECT_EQ(m_pcl->nGetDecalageHorizontal(), 0);

    m_pcl->vRepeints.clear();
    m_pcl->SetDecalageHorizontal(30);
    EXPECT_FALSE(m_pcl->bToutRepeint());
    const auto it = std::find_if(m_pcl->vRepeints.begin(), m_pcl->vRepeints.end(),
                                 [](const CListeClavierEssai::STRepeint& st) { return st.nFlags == 256; });
    ASSERT_NE(it, m_pcl->vRepeints.end());
    EXPECT_EQ(it->rc.left, 70);
    EXPECT_EQ(it->rc.right, 100);

    m_pcl->vRepeints.clear();
    m_pcl->SetDecalageHorizontal(200);
    EXPECT_TRUE(m_pcl->bToutRepeint());

    // A right-aligned line seen (as a combo box's list notes it).
    m_pcl->MarqueCadrageDroite();
    m_pcl->vRepeints.clear();
    m_pcl->SetDecalageHorizontal(190);
    EXPECT_TRUE(m_pcl->bToutRepeint());
}

// The automatic menu: copy the selection (enabled with a selected line),
// copy all, sort (enabled while not sorted, with two lines or more); the
// sort command sorts; a drop-down list has no menu of its own.
TEST_F(ClavierListe, MenuContextuel) {
    m_pcl->ListeSupprimeTout();
    for (const wchar_t* psz : {L"b", L"a"}) m_pcl->xnListeAjoute(psz);
    auto Commandes = [this]() {
        CMenu* pclMenu = m_pcl->_pclCreateMenuPopup();
        m_pcl->_vAjouteOptionMenuCtxParDefaut(pclMenu);
        std::vector<std::pair<int, bool>> v;  // command, enabled
        for (int i = 0; i < pclMenu->nGetNbOption(); ++i) {
            COptionMenu* pclOption = pclMenu->pclGetOption(i);
            v.emplace_back(pclOption->wGetID(), !pclOption->vbEstGrise());
        }
        pclMenu->vRelease();
        return v;
    };
    using V = std::vector<std::pair<int, bool>>;
    const V v = Commandes();
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[0], (std::pair<int, bool>{CChampListe::CMD_COPIER_SELECTION, false}));
    EXPECT_EQ(v[1], (std::pair<int, bool>{CChampListe::CMD_COPIER_TOUT, true}));
    m_pcl->ListeSelect(0);
    EXPECT_EQ(Commandes()[0], (std::pair<int, bool>{CChampListe::CMD_COPIER_SELECTION, true}));
    m_pcl->SetPermissionCopie(0);
    EXPECT_EQ(Commandes()[1], (std::pair<int, bool>{CChampListe::CMD_COPIER_TOUT, false}));

    EXPECT_TRUE(m_pcl->vbGestionMenuCtxAuto(CChampListe::CMD_TRIER));
    EXPECT_STREQ(m_pcl->pGetLigne(0), L"a");
    EXPECT_FALSE(m_pcl->vbGestionMenuCtxAuto(12345));

    m_pcl->bDropDown = true;
    EXPECT_FALSE(m_pcl->_vbMenuCtxParDefautExiste());
}

// DoubleClic names the object a double click activates; a double click
// runs nothing while the user may not select.
TEST_F(ClavierListe, DoubleClic) {
    CAny cl;
    SetCAnyTexte(&cl, L"BTN_OK");
    m_pcl->xSet_PropDoubleClic(cl, nullptr);
    EXPECT_STREQ(m_pcl->clGetNomDoubleClic().pszGet(), L"BTN_OK");

    int nCodes = 0;
    m_vm.EnregistreCodeIdentite(m_pcl->qwGetID(), EVE_SELECTION, [&nCodes](kvhost::CHostExecutionCode&) {
        ++nCodes;
        return 1;
    });
    m_pcl->bSelectionPermise = false;
    QTest::mouseDClick(m_pcl->pGetWidget(), Qt::LeftButton, Qt::NoModifier, Point(30, 10));
    EXPECT_EQ(nCodes, 0);
    EXPECT_TRUE(Selection(*m_pcl).empty());
}

// The selected indices after an insertion at line 3, a removal of line 3
// (selected), and a shift of every line by 2.
TEST(ChampListeClavier, IndicesSelectionnesApresInsertionEtSuppression) {
    CChampListe* pcl = new CChampListe();
    ASSERT_GE(pcl->hResInit(), 0);
    for (int i = 0; i < 10; ++i) pcl->xnListeAjoute(L"x");
    pcl->SetMultiSelection(true);
    for (long n : {5L, 1L, 3L}) pcl->ListeSelectPlus(n);
    auto Selection = [pcl]() {
        std::vector<long> v;
        for (long i = 0; pcl->nListeSelect(i) >= 0; ++i) v.push_back(pcl->nListeSelect(i));
        return v;
    };
    pcl->_ScrollDownSelected(3);
    EXPECT_EQ(Selection(), (std::vector<long>{6, 1, 3}));
    pcl->_ScrollUpSelected(3);
    EXPECT_EQ(Selection(), (std::vector<long>{5, 1}));
    pcl->_ScrollAllSelected(2);
    EXPECT_EQ(Selection(), (std::vector<long>{7, 3}));
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}
