// The selection of a list box: selection order and line order, the
// record bits kept with the selection list, multi-selection turned off,
// ranges over hidden lines, a combo box's drop-down list, the lasso, the
// mobile-style pressed line, the selected texts, and the user's selection
// changes in an open window (the selection code, the window's notice, a
// code that takes the list away).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace test_selection_liste {

struct LacheSel {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListeSel = std::unique_ptr<CChampListe, LacheSel>;

PListeSel pListeSel(int nLignes, bool bMulti) {
    PListeSel p(new CChampListe());
    EXPECT_GE(p->hResInit(), 0);
    for (int i = 0; i < nLignes; ++i) p->xnListeAjoute(CTString(std::to_wstring(i).c_str()));
    p->SetMultiSelection(bMulti);
    return p;
}

// The selection in selection order, checked against the record bits.
std::vector<long> SelectionDe(CChampListe& cl) {
    std::vector<long> v;
    for (long i = 0; cl.nListeSelect(i) >= 0; ++i) v.push_back(cl.nListeSelect(i));
    for (long n = 0; n < cl.nListeOccurrence(); ++n) {
        const bool bDans = std::find(v.begin(), v.end(), n) != v.end();
        EXPECT_EQ(cl.bIsSelected(n), bDans) << n;
        EXPECT_EQ((cl.dwGetLigneFlags(n) & STElemListe::SELECTIONNE) != 0, bDans) << n;
    }
    return v;
}

// A list of several cells a row.
class CListeColonnesSel : public CChampListe {
public:
    void SetNbColonne(int n) { m_nNbColonne = n; }
};

}  // namespace test_selection_liste

using namespace test_selection_liste;

// Lines 2, 7 and 4 selected in that order: the selection order and the
// line order differ; removing one keeps the order of the others; past the
// selection, -1.
TEST(ChampListeSelection, OrdreDeSelectionEtOrdreDesLignes) {
    PListeSel p = pListeSel(10, true);
    for (long n : {2L, 7L, 4L}) p->ListeSelectPlus(n);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{2, 7, 4}));
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(0), 2);
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(1), 4);
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(2), 7);
    EXPECT_EQ(p->nListeSelectParOrdreDePosition(3), -1);
    EXPECT_EQ(p->nListeSelect(-1), -1);
    // Adding a selected line again, or lines that are not there, changes nothing.
    for (long n : {7L, -1L, 10L}) p->ListeSelectPlus(n);
    p->ListeSelectMoins(7);
    p->ListeSelectMoins(9);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{2, 4}));
    p->ToggleSelectState(4);
    p->ToggleSelectState(0);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{2, 0}));
    p->ListeSelect(-1);
    EXPECT_TRUE(SelectionDe(*p).empty());
}

// Without multi-selection an added line changes nothing and a selection
// replaces the line selected; an invalid line leaves the selection.
TEST(ChampListeSelection, SansMultiSelection) {
    PListeSel p = pListeSel(5, false);
    p->ListeSelect(1);
    p->ListeSelectPlus(3);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{1}));
    p->ListeSelect(3);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{3}));
    p->ListeSelect(5);
    p->ListeSelect(-7);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{3}));
    // The same line alone again: nothing to do, still selected.
    p->ListeSelect(3);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{3}));
}

// Turning MultiSelection off with three lines selected keeps the value's
// line (the first selected); with one line selected it stays.
TEST(ChampListeSelection, MultiSelectionDesactivee) {
    PListeSel p = pListeSel(10, true);
    for (long n : {6L, 1L, 8L}) p->ListeSelectPlus(n);
    CAny cl;
    SetCAnyBooleen(&cl, false);
    p->xSet_PropMultiSelection(cl, nullptr);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{6}));
    CAny clLu;
    p->xGet_PropMultiSelection(&clLu, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(clLu));
    p->ListeSelectPlus(2);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{6}));
}

// Ranges: downwards from 5 to 2 every line in walking order; over visible
// lines only a hidden line is skipped; range flag 0x40 leaves out lines
// with flag 0x80 at both ends; the Shift extension from the last line
// selected keeps the other lines and appends the range in range order.
TEST(ChampListeSelection, Plages) {
    struct Cas {
        const char* pszNom;
        long nDe, nA;
        unsigned nFlags;
        long nMasquee, nSautee;
        std::vector<long> vAttendu;
    } cas[] = {
        {"downwards", 5, 2, 0, -1, -1, {5, 4, 3, 2}},
        {"upwards", 1, 4, 0, -1, -1, {1, 2, 3, 4}},
        {"hidden line, every line", 5, 2, 0, 3, -1, {5, 4, 3, 2}},
        {"hidden line, visible lines only", 5, 2, 0x80, 3, -1, {5, 4, 2}},
        {"0x80 at the end left out", 1, 3, 0x40, -1, 3, {1, 2}},
        {"0x80 at the start left out", 3, 5, 0x40, -1, 3, {4, 5}},
        {"a single line", 4, 4, 0, -1, -1, {4}},
        // A hidden end row is left out when only visible lines are walked.
        {"hidden end stepped over upwards", 1, 2, 0x80, 2, -1, {1}},
        {"hidden end at row 0 downwards", 3, 0, 0x80, 0, -1, {3, 2, 1}},
        {"hidden end, every line", 3, 0, 0, 0, -1, {3, 2, 1, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        PListeSel p = pListeSel(8, true);
        if (c.nMasquee >= 0) p->SetLigneFlags(c.nMasquee, STElemListe::MASQUEE);
        if (c.nSautee >= 0) p->SetLigneFlags(c.nSautee, STElemListe::GRISEE);
        p->_vSelectRange(c.nDe, c.nA, c.nFlags);
        EXPECT_EQ(SelectionDe(*p), c.vAttendu);
        EXPECT_FALSE(p->bSelectionPlageEnCours());
    }
    PListeSel p = pListeSel(10, true);
    for (long n : {8L, 3L, 5L}) p->ListeSelectPlus(n);
    p->SelectPlusFromLastToUser(7);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{8, 3, 5, 6, 7}));
    // From the first line selected, everything else goes.
    p->SelectRangeTo(1, 0);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{8, 7, 6, 5, 4, 3, 2, 1}));
    // Select all from a hidden first line: the first visible one.
    p->SetLigneFlags(0, STElemListe::MASQUEE);
    p->ListeSelectionneTout(0xC0);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    p->_ListeSelectionneToutUser(0);
    EXPECT_EQ(p->nGetNbSelection(), 9);
}

// The drop-down list of a combo box never reports multi-selection,
// whatever its flag, and so never adds a line.
TEST(ChampListeSelection, ListeDeComboSansMultiSelection) {
    PListeSel p = pListeSel(4, true);
    CChampCombo clCombo;
    p->SetComboParent(&clCombo);
    EXPECT_FALSE(p->bMultiSelection());
    p->ListeSelect(1);
    p->ListeSelectPlus(2);
    p->ListeSelectionneTout(0);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{1}));
    p->SetComboParent(nullptr);
    EXPECT_TRUE(p->bMultiSelection());
}

// The lasso selects the lines the user can select between its ends, in
// either direction, and the square lasso of a multi-column list only the
// columns between the ends'; the same lasso again changes nothing.
TEST(ChampListeSelection, Lasso) {
    PListeSel p = pListeSel(12, true);
    p->SetLigneFlags(4, STElemListe::MASQUEE);
    p->ListeSelectPlus(11);
    p->LVSelectRangeTo(6, 2);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{2, 3, 5, 6}));
    p->ListeSelectMoins(3);
    p->LVSelectRangeTo(6, 2);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{2, 5, 6}));
    p->LVSelectRangeTo(-1, -1);
    EXPECT_EQ(SelectionDe(*p), (std::vector<long>{2, 5, 6}));
    p->RAZRectSelection();
    // Three cells a row: from line 1 (column 1) to line 8 (column 2).
    CListeColonnesSel clColonnes;
    ASSERT_GE(clColonnes.hResInit(), 0);
    for (int i = 0; i < 12; ++i) clColonnes.xnListeAjoute(CTString(L"x"));
    clColonnes.SetMultiSelection(true);
    clColonnes.SetNbColonne(3);
    clColonnes.LVSelectRangeToCarre(1, 8);
    EXPECT_EQ(SelectionDe(clColonnes), (std::vector<long>{1, 2, 4, 5, 7, 8}));
}

// Mobile-style selection: only without multi-selection; the pressed line
// is drawn selected while pressed, and forgotten on release unless bit 0.
TEST(ChampListeSelection, SelectionCommeAndroidIos) {
    PListeSel p = pListeSel(5, false);
    EXPECT_FALSE(p->bGetSelectionCommeAndroidIos());  // not a type 97 control
    p->SetSelectionCommeAndroidIos(1);
    EXPECT_TRUE(p->vbSelectionEnModeAndroidIos());
    p->ListeSelect(0);
    p->SetSelectionEnCoursVrai(3);
    EXPECT_TRUE(p->bIsSelectedForPaint(3));
    EXPECT_FALSE(p->bIsSelected(3));
    EXPECT_TRUE(p->bIsSelectedForPaint(0));
    p->SetSelectionEnCoursFaux(1);
    EXPECT_FALSE(p->bIsSelectedForPaint(3));
    EXPECT_EQ(p->nGetLigneSelectionEnCours(), 3);
    p->SetSelectionEnCoursVrai(3);
    p->SetSelectionEnCoursFaux(0);
    EXPECT_EQ(p->nGetLigneSelectionEnCours(), -1);
    p->SetMultiSelection(true);
    EXPECT_FALSE(p->vbSelectionEnModeAndroidIos());
}

// The selected lines' texts in line order, separated by CR LF.
TEST(ChampListeSelection, TexteDesLignesSelectionnees) {
    PListeSel p(new CChampListe());
    ASSERT_GE(p->hResInit(), 0);
    for (const wchar_t* psz : {L"un", L"deux", L"trois", L"quatre"}) p->xnListeAjoute(CTString(psz));
    p->SetMultiSelection(true);
    for (long n : {3L, 0L, 2L}) p->ListeSelectPlus(n);
    CTString s;
    p->_PutAllSelectedInString(&s, 0x10);
    EXPECT_STREQ(s.pszGet(), L"un\r\ntrois\r\nquatre");
    p->ListeSelect(-1);
    p->_PutAllSelectedInString(&s, 0x10);
    EXPECT_STREQ(s.pszGet() ? s.pszGet() : L"", L"");
}

// ---------------------------------------------------------------------------
// In an open window

namespace test_selection_liste {

class SelectionListeFenetre : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    CChampListe* pclAjoute(int nLignes) {
        auto* pcl = new CChampListe();
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(L"LSB_Liste");
        kvchampessai::PlaceChamp(pcl, 10, 10, 200, 150);
        pcl->SetQWID(0x7800);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (int i = 0; i < nLignes; ++i) pcl->xnListeAjoute(CTString(std::to_wstring(i).c_str()));
        return pcl;
    }
    int m_nCodes = 0;
};

constexpr eID_FEN_TRAITEMENT EVE_SELECTION_LSB = 33;

}  // namespace test_selection_liste

// A user's selection runs the selection code once, marks the list
// modified and answers true; a selection code that destroys the list's
// window makes it answer false.
TEST_F(SelectionListeFenetre, ModificationUtilisateur) {
    CChampListe* pcl = pclAjoute(5);
    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), EVE_SELECTION_LSB, [this](kvhost::CHostExecutionCode&) {
        ++m_nCodes;
        return 1;
    });
    pcl->SetModifie(0);
    m_pclFen->SetModifie(0);
    EXPECT_TRUE(pcl->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 3, 0));
    EXPECT_EQ(m_nCodes, 1);
    EXPECT_TRUE(pcl->bIsSelected(3));
    EXPECT_EQ(pcl->nGetLigneFocus(), 3);
    EXPECT_TRUE(pcl->vbGetProp_Modifie());
    // A line the user cannot select is not selected, the code still runs.
    pcl->SetLigneFlags(1, STElemListe::MASQUEE);
    EXPECT_TRUE(pcl->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 1, 0));
    EXPECT_FALSE(pcl->bIsSelected(1));
    EXPECT_EQ(m_nCodes, 2);

    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), EVE_SELECTION_LSB, [pcl](kvhost::CHostExecutionCode&) {
        delete pcl->pGetWidget();
        return 1;
    });
    EXPECT_FALSE(pcl->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, 2, 0));
    EXPECT_FALSE(pcl->bVivant());
}

// On entering a list whose focus line is not set, the first selected line
// (else the first visible one) is selected as a user's selection.
TEST_F(SelectionListeFenetre, SelectionEnEntree) {
    CChampListe* pcl = pclAjoute(4);
    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), EVE_SELECTION_LSB, [this](kvhost::CHostExecutionCode&) {
        ++m_nCodes;
        return 1;
    });
    EXPECT_FALSE(pcl->_vbSelectionneLigneEnEntree(2));
    EXPECT_TRUE(pcl->_vbSelectionneLigneEnEntree(1));
    EXPECT_TRUE(pcl->_vbAccepteEntree(6));
    EXPECT_EQ(m_nCodes, 1);
    EXPECT_TRUE(pcl->bIsSelected(0));
    EXPECT_EQ(pcl->nGetLigneFocus(), 0);
    // The focus line is there now: nothing more on the next entry.
    EXPECT_FALSE(pcl->_vbSelectionneLigneEnEntree(1));
}
