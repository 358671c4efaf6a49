// The table and the mouse: clicks that select rows and start input, cell
// selection with Ctrl and Shift, title clicks and drags, the smallest sizes
// a user resize leaves, check-box columns toggled by a click and the right
// click of a table without context menu. The table lies outside a window:
// clicks are handed to it as its controller hands them, at points taken
// from its own geometry.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/controles/InterrupteurTable.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

using namespace kvtableessai;

// A table whose focus the test decides (the window's focus is none outside
// a window), whose selection code is counted, with chosen sorted columns
// and row resizing allowed.
class CTableSouris : public CTableEssai {
public:
    bool vbIHaveFocusPourDessinBandeau() override { return m_bFocus; }
    bool _vbExecuteCodeSelection() override {
        ++m_nSelections;
        return true;
    }
    bool vbEstTrieeCroissant(int nCol) override { return nCol == m_nColCroissante; }
    bool vbFAARedimHauteur() override { return true; }
    // Input starts with the row entry; outside a window the column controls
    // (without widgets) then refuse the cell, so the start is what is seen.
    void _vOnEntreeSaisie() override { m_tabEntrees.push_back(nGetLigneFocus()); }
    std::vector<int64_t> m_tabEntrees;
    bool bModeEdition() override { return false; }
    void ForceSelectionParCellule(int e) { m_bSelectionParCellule = e; }
    void ForceSelectionParColonne(int e) { m_bSelectionParColonne = e; }
    void ForceTitres(int nHauteur) {
        m_nHauteurTitre = nHauteur;
        m_nDecalageClientX = 0;
        m_nDecalageClientY = nHauteur;
        UpdateGeometry(0, 0);
    }
    void SetMenu(const wchar_t* psz) { m_sMenuContextuel.Set(psz); }
    bool m_bFocus = true;
    int m_nSelections = 0;
    int m_nColCroissante = -1;
};
using PTableS = std::unique_ptr<CTableSouris, LacheTable>;

constexpr int LARGEUR_COL = 60;

// Edit columns C0.. (types as given) 60 pixels wide, rows as given, in a
// client of 400 x 300, in that action mode.
PTableS pTableS(std::vector<int> tabTypes, std::initializer_list<const wchar_t*> tabLignes, int eAction) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableS p(new CTableSouris());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (size_t i = 0; i < tabTypes.size(); ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        CColonneDeTable* pcl = p->ColonneAjoute(sNom.c_str(), tabTypes[i]);
        EXPECT_NE(pcl, nullptr);
        pcl->SetLargeurColEcr(LARGEUR_COL);
    }
    p->SetDimention_NoWindowCall(400, 300);
    p->SetDimentionInt_NoWindowCall(400, 300);
    for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
    p->_InitLayout();
    p->_InitScrollView();
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    p->SetActionPossible(eAction);
    return p;
}

// The centre of a cell, checked against the table's own hit test.
tagPOINT ptCellule(CChampTable& cl, int64_t nLigne, int nCol) {
    tagRECT rcLigne{}, rcCol{};
    cl.GetRectAffichageTable(nLigne, &rcLigne);
    cl.GetRectColonneEx(nCol, &rcCol, 0);
    const tagPOINT pt{(rcCol.left + rcCol.right) / 2, (rcLigne.top + rcLigne.bottom) / 2};
    EXPECT_EQ(cl.nElemFromPos(pt.x, pt.y), nLigne);
    EXPECT_EQ(cl.nNumColFromPos(pt.x, pt.y), nCol);
    return pt;
}

CInfoEveSouris clSouris(tagPOINT pt, int nModifieur = 0, int nCombines = 0) {
    CInfoEveSouris cl;
    cl.m_nX = pt.x;
    cl.m_nY = pt.y;
    cl.m_nModifieur = nModifieur;
    cl.m_nModifieursCombines = nCombines;
    return cl;
}

void Clic(CChampTable& cl, int64_t nLigne, int nCol, int nModifieur = 0, int nCombines = 0) {
    const CInfoEveSouris clInfo = clSouris(ptCellule(cl, nLigne, nCol), nModifieur, nCombines);
    cl.OnDebutClicTable(clInfo, SCL_CLIENT);
    int bTraite = 0;
    cl.OnFinClicTable(clInfo, &bTraite);
}

std::vector<int64_t> tabSelection(CChampTable& cl) {
    std::vector<int64_t> tab = cl.tabGetSelection();
    std::sort(tab.begin(), tab.end());
    return tab;
}

std::vector<std::pair<int64_t, int>> tabCellules(CChampTable& cl) {
    std::vector<std::pair<int64_t, int>> tab;
    int64_t nLigne = 0;
    int32_t nCol = 0;
    for (size_t i = 0; cl.bGetCelluleSelectFromIndice(i, &nLigne, &nCol); ++i) tab.emplace_back(nLigne, nCol);
    std::sort(tab.begin(), tab.end());
    return tab;
}

// ---------------------------------------------------------------------------

TEST(ChampTableSouris, ClicsQuiSelectionnentEtDemarrentLaSaisie) {
    // Mode 3: the first click on a row selects it; a second click on the
    // selected row starts input in the clicked cell.
    PTableS p = pTableS({2, 2, 2}, {L"a\tb\tc", L"d\te\tf", L"g\th\ti"}, 3);
    ASSERT_EQ(p->eActionUser(), 3);
    Clic(*p, 1, 2);
    EXPECT_EQ(tabSelection(*p), (std::vector<int64_t>{1}));
    EXPECT_TRUE(p->m_tabEntrees.empty());
    Clic(*p, 1, 1);
    EXPECT_EQ(p->m_tabEntrees, (std::vector<int64_t>{1}));
    EXPECT_EQ(tabSelection(*p), (std::vector<int64_t>{1}));
    // Another row: selected, no input.
    Clic(*p, 2, 1);
    EXPECT_EQ(tabSelection(*p), (std::vector<int64_t>{2}));
    EXPECT_EQ(p->m_tabEntrees.size(), 1u);

    // Without the focus a click on the selected row does not start input.
    PTableS q = pTableS({2, 2}, {L"a\tb", L"c\td"}, 3);
    Clic(*q, 0, 0);
    q->m_bFocus = false;
    Clic(*q, 0, 1);
    EXPECT_TRUE(q->m_tabEntrees.empty());

    // Mode 5: one click on an editable cell starts input at once.
    PTableS r = pTableS({2, 2}, {L"a\tb", L"c\td"}, 5);
    ASSERT_EQ(r->eActionUser(), 5);
    Clic(*r, 1, 1);
    EXPECT_EQ(r->m_tabEntrees, (std::vector<int64_t>{1}));
}

TEST(ChampTableSouris, SelectionDeCellulesCtrlEtShift) {
    PTableS p = pTableS({2, 2, 2}, {L"a\tb\tc", L"d\te\tf", L"g\th\ti"}, 1);
    p->ForceSelectionParCellule(2);
    // Cell (1, 1) greyed by its own state.
    CStyleCellule* pclStyle = p->pclGetOrCreateStyleCell(1, 1);
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->SetFlags(pclStyle->dwGetFlags() | CChampTable::CELLULE_AVEC_ETAT | CChampTable::CELLULE_GRISEE);

    // A plain click selects the cell alone and anchors the lasso there.
    Clic(*p, 0, 0);
    using VC = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(tabCellules(*p), (VC{{0, 0}}));
    EXPECT_EQ(p->nGetLigneAncreLasso(), -1);  // the button's release ends the lasso
    // Ctrl inverts one cell, twice gives it back.
    Clic(*p, 2, 2, MODIFIEUR_CONTROL);
    EXPECT_EQ(tabCellules(*p), (VC{{0, 0}, {2, 2}}));
    Clic(*p, 2, 2, MODIFIEUR_CONTROL);
    EXPECT_EQ(tabCellules(*p), (VC{{0, 0}}));
    // Ctrl on a greyed cell does nothing.
    Clic(*p, 1, 1, MODIFIEUR_CONTROL);
    EXPECT_EQ(tabCellules(*p), (VC{{0, 0}}));

    // Shift extends a rectangle from the anchor of a plain click (pressed,
    // not released), skipping the greyed cell.
    p->vCelluleDeselectionneTout();
    const CInfoEveSouris clAncre = clSouris(ptCellule(*p, 0, 0));
    p->OnDebutClicTable(clAncre, SCL_CLIENT);
    EXPECT_EQ(p->nGetEtatAction(), CChampTable::ETAT_LASSO);
    const CInfoEveSouris clCoin = clSouris(ptCellule(*p, 2, 1), MODIFIEUR_SHIFT);
    p->vOnDeplacementSouris(1, clCoin, SCL_CLIENT);
    EXPECT_EQ(tabCellules(*p), (VC{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}}));
    int bTraite = 0;
    p->OnFinClicTable(clCoin, &bTraite);
    EXPECT_EQ(p->nGetEtatAction(), 0);
    // Rows are not selected by a cell selection.
    EXPECT_TRUE(p->tabGetSelection().empty());
    // In single cell selection Ctrl selects the cell alone.
    p->ForceSelectionParCellule(1);
    Clic(*p, 2, 2, MODIFIEUR_CONTROL);
    EXPECT_EQ(tabCellules(*p), (VC{{2, 2}}));
    EXPECT_GT(p->m_nSelections, 0);
}

TEST(ChampTableSouris, ClicsEtGlissementsSurLesTitres) {
    PTableS p = pTableS({2, 2, 2}, {L"a\tb\tc"}, 1);
    p->ForceTitres(24);
    auto ptTitre = [&](int nCol) {
        tagRECT rc{};
        p->GetRectColonneEx(nCol, &rc, 1);
        const tagPOINT pt{(rc.left + rc.right) / 2, 10};
        STPosLoupe st;
        EXPECT_EQ(p->veGetZoneFromPosNCExt(pt.x, pt.y, &st), 3);
        EXPECT_EQ(st.nColonne, nCol);
        return pt;
    };
    auto Presse = [&](int nCol) {
        const tagPOINT pt = ptTitre(nCol);
        STPosLoupe st;
        const ENCZone e = p->veGetZoneFromPosNCExt(pt.x, pt.y, &st);
        EXPECT_TRUE(p->vbOnDebutClicZoneNC(e, st, pt, clSouris(pt)));
        EXPECT_EQ(p->nGetEtatAction(), CChampTable::ETAT_CLIC_TITRE);
    };
    auto Deplace = [&](int nCol) {
        const tagPOINT pt = ptTitre(nCol);
        STPosLoupe st;
        const ENCZone e = p->veGetZoneFromPosNCExt(pt.x, pt.y, &st);
        p->bOnDeplacementSourisZoneNC(e, st, pt, 1, 0);
    };
    auto Relache = [&](int nCol) {
        int bTraite = 0;
        p->OnFinClicTable(clSouris(ptTitre(nCol)), &bTraite);
        EXPECT_TRUE(bTraite);
        EXPECT_EQ(p->nGetEtatAction(), 0);
    };
    auto Clic = [&](int nCol) {
        Presse(nCol);
        Relache(nCol);
    };
    // First click ascending, again on the same column the reverse; a column
    // already sorted ascending gets descending, another one ascending.
    p->m_nColCroissante = 1;
    Clic(0);
    Clic(0);
    Clic(1);
    Clic(2);
    Clic(2);
    EXPECT_EQ(p->m_tabTri, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 0}, {2, 1}, {2, 0}}));
    // Released elsewhere than the pressed title: nothing.
    p->m_tabTri.clear();
    Presse(0);
    Relache(1);
    EXPECT_TRUE(p->m_tabTri.empty());

    // A drag over another title moves the column there; one released over
    // its own title is a title click.
    Presse(0);
    Deplace(2);
    EXPECT_EQ(p->nGetEtatAction(), CChampTable::ETAT_DEPLACE_COL);
    Relache(0);
    EXPECT_EQ(p->m_tabTri, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(p->m_tabDeplace.empty());
    Presse(0);
    Deplace(2);
    Relache(2);
    EXPECT_EQ(p->m_tabDeplace, (std::vector<std::pair<int, int>>{{2, 0}}));

    // With column selection a click selects the column instead of sorting;
    // Ctrl in multiple mode toggles.
    p->m_tabTri.clear();
    p->ForceSelectionParColonne(2);
    Clic(1);
    EXPECT_EQ(p->nGetColonneSelectOccurrence(), 1);
    EXPECT_EQ(p->nGet1erColonneSelectionnee(), 1);
    EXPECT_TRUE(p->m_tabTri.empty());
    p->_onClicTitreColonne(2, clSouris({0, 0}, MODIFIEUR_CONTROL));
    EXPECT_EQ(p->nGetColonneSelectFromIndice(1), 2);
    p->_onClicTitreColonne(1, clSouris({0, 0}, MODIFIEUR_CONTROL));
    EXPECT_EQ(p->nGetColonneSelectOccurrence(), 1);
    EXPECT_EQ(p->nGet1erColonneSelectionnee(), 2);
}

TEST(ChampTableSouris, TableDeplaceColonne) {
    PTableS p = pTableS({2, 2, 2, 2}, {}, 1);
    // Through the table's own move (the fixture records only).
    EXPECT_TRUE(p->CChampTable::bTableDeplaceColonne(2, 0));
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{1, 2, 0, 3}));
    EXPECT_TRUE(p->CChampTable::bTableDeplaceColonne(4, 1));
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{2, 0, 3, 1}));
    p->pclGetColonneByCreateOrder(3)->SetDeplacable(false);
    EXPECT_FALSE(p->CChampTable::bTableDeplaceColonne(3, 0));
    EXPECT_FALSE(p->CChampTable::bTableDeplaceColonne(0, 3));
    EXPECT_EQ(p->tabGetOrdreAffichage(), (VI{2, 0, 3, 1}));
}

TEST(ChampTableSouris, TaillesMinimalesDesRedimensionnements) {
    PTableS p = pTableS({2, 2}, {L"a\tb", L"c\td", L"e\tf"}, 1);
    // A column dragged far to the left keeps 4 pixels; a width is the
    // point less the columns before it.
    p->OnResizeColTableFromUser(LARGEUR_COL + 30, 1);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 30);
    p->OnResizeColTableFromUser(-50, 1);
    // (the column's own minimum when it is larger)
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(),
              std::max(CChampTable::LARGEUR_MIN_REDIM_COL, p->pclGetColonneByCreateOrder(1)->nGetLargeurMinEcr()));

    // A row: over its bottom border, pressed, then dragged far up.
    tagRECT rc{};
    p->GetRectAffichageTable(1, &rc);
    const CInfoEveSouris clBord = clSouris({20, rc.bottom});
    p->vOnDeplacementSouris(0, clBord, SCL_CLIENT);
    ASSERT_EQ(p->nGetEtatAction(), CChampTable::ETAT_SURVOL_BORD_LIGNE);
    p->OnDebutClicTable(clBord, SCL_CLIENT);
    ASSERT_EQ(p->nGetEtatAction(), CChampTable::ETAT_REDIM_LIGNE_SOURIS);
    EXPECT_EQ(p->nGetLigneEnRedim(), 1);
    const int nAvant = p->nHauteurLigneSansRupture(1, 1);
    p->vOnDeplacementSouris(1, clSouris({20, rc.bottom + 7}), SCL_CLIENT);
    EXPECT_EQ(p->nHauteurLigneSansRupture(1, 1), nAvant + 7);
    p->vOnDeplacementSouris(1, clSouris({20, rc.bottom - 500}), SCL_CLIENT);
    EXPECT_EQ(p->nHauteurLigneSansRupture(1, 1), CChampTable::HAUTEUR_MIN_REDIM_LIGNE);
    int bTraite = 0;
    p->OnFinClicTable(clSouris({20, 0}), &bTraite);
    EXPECT_TRUE(bTraite);
    EXPECT_EQ(p->nGetEtatAction(), 0);
    EXPECT_EQ(p->nGetLigneEnRedim(), -1);
}

TEST(ChampTableSouris, CaseACocherGardeSaForme) {
    // Each row's value and what one toggle writes back.
    struct Cas {
        const wchar_t* pszAvant;
        const wchar_t* pszApres;
    };
    const Cas tabCas[] = {{L"O", L"N"}, {L"N", L"O"}, {L"o", L"N"}, {L"1", L"0"}, {L"0", L"1"}, {L"", L"1"}};
    std::vector<const wchar_t*> tab;
    PTableS p = pTableS({2, 5}, {}, 3);
    for (const Cas& c : tabCas) {
        // The value as a data file or a program leaves it (no conversion).
        const int64_t n = p->xnTableAjoute_55(L"x", 0x80);
        CAny* pcl = p->pclGetCellValueWriteOK(1, n);
        ASSERT_NE(pcl, nullptr);
        SetCAnyTexte(pcl, c.pszAvant);
    }
    for (size_t i = 0; i < std::size(tabCas); ++i) {
        p->_ToggleInterStateForAllSelectedLine(static_cast<int64_t>(i), 1, clSouris({0, 0}));
        EXPECT_EQ(sCellule(*p, static_cast<int64_t>(i), 1), tabCas[i].pszApres) << tabCas[i].pszAvant;
    }
    // The texts written are of the language's string type; other values
    // become the integer.
    EXPECT_EQ(p->pclGetCellValueConst(1, 0, true)->nGetTypeCode(), 110);
    EXPECT_EQ(p->pclGetCellValueConst(1, 5, true)->nGetTypeCode(), ANYTYPE_KLI4);
}

TEST(ChampTableSouris, CaseACocherSurLignesSelectionnees) {
    PTableS p = pTableS({2, 5}, {L"a", L"b", L"c", L"d"}, 4);
    for (int64_t n = 0; n < 4; ++n) SetCAnyTexte(p->pclGetCellValueWriteOK(1, n), L"N");
    p->ListeSelectNL(0);
    p->ListeSelectPlusNL(2);
    // A toggle on a selected row changes every selected row.
    p->_ToggleInterStateForAllSelectedLine(0, 1, clSouris({0, 0}));
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tO", L"b\tN", L"c\tO", L"d\tN"}));

    // A click in the box of an unselected row first selects that row alone.
    auto* pclCase = dynamic_cast<CInterrupteurTable*>(p->pclGetColonneByCreateOrder(1)->pclGetChamp());
    ASSERT_NE(pclCase, nullptr);
    ASSERT_TRUE(p->bModifColonneInterrAutorise(1));
    tagRECT rcCell{};
    p->GetRectAffichageCell(3, p->nGetNumAffColFromNumCreation(1), &rcCell);
    p->ReduitDesMargeColonne(1, &rcCell);
    pclCase->SetAlign(p->pclGetColonneByCreateOrder(1)->eGetVAlign(), p->pclGetColonneByCreateOrder(1)->eGetHAlign());
    tagRECT rcCase{};
    pclCase->GetRectAlign(rcCell, &rcCase);
    const CInfoEveSouris clInfo = clSouris({(rcCase.left + rcCase.right) / 2, (rcCase.top + rcCase.bottom) / 2});
    p->OnDebutClicTable(clInfo, SCL_CLIENT);
    EXPECT_EQ(tabSelection(*p), (std::vector<int64_t>{3}));
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tO", L"b\tN", L"c\tO", L"d\tO"}));
    // Outside the box the value stays.
    p->OnDebutClicTable(clSouris({rcCell.right - 1, (rcCase.top + rcCase.bottom) / 2}), SCL_CLIENT);
    EXPECT_EQ(sCellule(*p, 3, 1), L"O");
}

TEST(ChampTableSouris, ClicDroitSansMenuContextuel) {
    PTableS p = pTableS({2, 2}, {L"a\tb", L"c\td"}, 1);
    p->ListeSelectNL(0);
    p->SetMenu(L"<no context menu>");
    p->OnDebutClicDroitClient(clSouris(ptCellule(*p, 1, 0)));
    EXPECT_EQ(tabSelection(*p), (std::vector<int64_t>{0}));
    // With its menu the right click selects the row under the point.
    p->SetMenu(L"");
    p->OnDebutClicDroitClient(clSouris(ptCellule(*p, 1, 0)));
    EXPECT_EQ(tabSelection(*p), (std::vector<int64_t>{1}));
    EXPECT_TRUE(p->bOnFinClicDroitClient(clSouris({0, 0})));
}

TEST(ChampTableSouris, EtatsEtCurseurs) {
    const struct {
        int eEtat;
        int nCurseur;
        int nCurseurRot90;
    } tabCas[] = {{0, Qt::ArrowCursor, Qt::ArrowCursor},        {1, Qt::SizeHorCursor, Qt::SizeVerCursor},
                  {2, Qt::SizeHorCursor, Qt::SizeVerCursor},   {4, Qt::CrossCursor, Qt::CrossCursor},
                  {6, Qt::SizeFDiagCursor, Qt::SizeFDiagCursor}, {11, Qt::SizeVerCursor, Qt::SizeHorCursor},
                  {13, Qt::SizeHorCursor, Qt::SizeHorCursor},  {16, -1, -1},
                  {15, -1, -1}};
    for (const auto& c : tabCas) {
        EXPECT_EQ(CChampTable::s_nCurseurEtatAction(c.eEtat, false), c.nCurseur) << c.eEtat;
        EXPECT_EQ(CChampTable::s_nCurseurEtatAction(c.eEtat, true), c.nCurseurRot90) << c.eEtat;
    }
    // Leaving the lasso forgets its anchor.
    PTableS p = pTableS({2, 2}, {L"a\tb"}, 1);
    p->ForceSelectionParCellule(2);
    p->OnDebutClicTable(clSouris(ptCellule(*p, 0, 1)), SCL_CLIENT);
    EXPECT_EQ(p->nGetLigneAncreLasso(), 0);
    EXPECT_EQ(p->nGetColAncreLasso(), 1);
    p->ChangeEtatAction(0);
    EXPECT_EQ(p->nGetLigneAncreLasso(), -1);
}

}  // namespace
