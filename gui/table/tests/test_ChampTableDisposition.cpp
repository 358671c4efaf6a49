// Where a table puts its columns: fixed columns under a horizontal offset,
// the zones of the title band, the rectangles of columns and cells, and the
// vertical mode. Column widths come from the text widths of a real font.
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

using namespace kvtableessai;

// A table whose first columns can be fixed at the left, with a search
// pictogram in chosen titles and the window's reading direction chosen.
class CTableDisposition : public CTableEssai {
public:
    bool vbColonneFixeeAGauche(int nCol) override { return nCol < m_nNbFixes; }
    bool vbPictoRechercheTitre(int nCol, const tagRECT& rcTitre, tagRECT* prc) override {
        // -2: the table's own answer, from its column-title frame.
        if (m_nColPicto == -2) return CTableEssai::vbPictoRechercheTitre(nCol, rcTitre, prc);
        if (nCol != m_nColPicto) return false;
        // 12 pixels square at the right of the title, 5 from its edge.
        *prc = tagRECT{rcTitre.right - 17, rcTitre.top, rcTitre.right - 5, rcTitre.top + 12};
        return true;
    }
    bool vbDroiteAGauche() override { return m_bDroiteAGauche; }
    // Outside a window a control counts as in the editor; these tables run.
    bool bModeEdition() override { return m_bEdition; }
    bool m_bEdition = false;
    void ForceHauteurTitre(int n) { m_nHauteurTitre = n; }
    void ForceDecalageClient(int x, int y) { m_nDecalageClientX = x, m_nDecalageClientY = y; }
    int nGetHauteurLigneDefautProduit() const { return m_nHauteurLigneDefaut; }
    int m_nNbFixes = 0;
    int m_nColPicto = -1;
    bool m_bDroiteAGauche = false;
};

using PTableD = std::unique_ptr<CTableDisposition, LacheTable>;

// The column titles and their widths: the title's text width in the
// table's font plus 8 pixels of margins.
const std::vector<std::wstring> g_tabTitres = {L"Nom", L"Prénom et second prénom", L"Adresse complète du client",
                                               L"Ville", L"Code"};

int nLargeurTexte(const std::wstring& s) {
    static const QFont s_clPolice(QStringLiteral("DejaVu Sans"), 9);
    return QFontMetrics(s_clPolice).horizontalAdvance(QString::fromStdWString(s)) + 8;
}

PTableD pTableD(int nFixes, int nLargeurClient, int nHauteurClient = 200) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableD p(new CTableDisposition());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    p->m_nNbFixes = nFixes;
    for (size_t i = 0; i < g_tabTitres.size(); ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        CColonneDeTable* pcl = p->ColonneAjoute(sNom.c_str(), 2);
        EXPECT_NE(pcl, nullptr);
        pcl->SetTitre(g_tabTitres[i].c_str());
        pcl->SetLargeurColEcr(nLargeurTexte(g_tabTitres[i]));
    }
    for (int i = 0; i < 3; ++i) p->xnTableAjoute_55(L"a\tb\tc\td\te", 0x80);
    p->SetDimentionInt_NoWindowCall(nLargeurClient, nHauteurClient);
    return p;
}

int W(int i) { return nLargeurTexte(g_tabTitres[static_cast<size_t>(i)]); }

tagRECT rcColonne(CChampTable& cl, int nCol, int nFlags) {
    tagRECT rc{};
    cl.GetRectColonneEx(nCol, &rc, nFlags);
    return rc;
}

tagRECT rcCellule(CChampTable& cl, int64_t nLigne, int nPos) {
    const tagRECT rcLigne{0, 0, 10000, 20};
    tagRECT rc{};
    cl.GetRectAffichageCell(nLigne, nPos, &rc, &rcLigne);
    return rc;
}

// ---------------------------------------------------------------------------

TEST(ChampTableDisposition, DeuxColonnesFixeesDecaleesDe50) {
    const int nFixe = W(0) + W(1);
    // The client shows the fixed zone and part of the next column only.
    PTableD p = pTableD(2, nFixe + W(2) / 2);
    EXPECT_TRUE(p->bModeFixeeAGaucheActif());
    EXPECT_EQ(p->nGetFinZoneFixe(), nFixe);
    // The width sum up to the first column not fixed asks the same hook.
    EXPECT_EQ(p->nGetSigmaLargeurColVisibleFixeAGauche(5), nFixe);
    p->UpdateHScrollParams();
    EXPECT_EQ(p->nGetRangeH(), W(2) + W(3) + W(4) + 1);
    EXPECT_EQ(p->nGetPageH(), W(2) / 2);
    p->SetDecalageHTable(50);
    ASSERT_EQ(p->nGetDecalageH(), 50);

    // The fixed columns stay; the others move by 50, clipped at the fixed
    // zone's end when asked.
    for (int nCol : {0, 1}) {
        EXPECT_EQ(rcColonne(*p, nCol, 4).left, rcColonne(*p, nCol, 0).left) << nCol;
        EXPECT_EQ(rcColonne(*p, nCol, 4).right, rcColonne(*p, nCol, 0).right) << nCol;
    }
    EXPECT_EQ(rcColonne(*p, 2, 0).left, nFixe);
    EXPECT_EQ(rcColonne(*p, 2, 4).left, nFixe - 50);
    EXPECT_EQ(rcColonne(*p, 2, 4).right, nFixe - 50 + W(2));
    EXPECT_EQ(rcColonne(*p, 2, 4 | 0x10).left, nFixe);
    EXPECT_EQ(rcColonne(*p, 3, 4).left, nFixe + W(2) - 50);

    // The cell half under the fixed zone is cut there, not moved.
    const tagRECT rc2 = rcCellule(*p, 0, 2);
    EXPECT_EQ(rc2.left, nFixe);
    EXPECT_EQ(rc2.right, nFixe - 50 + W(2));
    EXPECT_EQ(rcCellule(*p, 0, 1).left, W(0));
    EXPECT_EQ(rcCellule(*p, 0, 3).left, nFixe + W(2) - 50);

    // What lies under a point of a row: the fixed column up to the zone's
    // end, the scrolled one after it.
    EXPECT_EQ(p->_vnNumColFromPosInLine(nFixe - 1, 5, 0), 1);
    EXPECT_EQ(p->_vnNumColFromPosInLine(nFixe, 5, 0), 2);
    EXPECT_EQ(p->_vnNumColFromPosInLine(nFixe - 50 + W(2), 5, 0), 3);

    // Entirely visible: none of the scrolled ones here, and a fixed column
    // no longer once the offset pushes its computed left below the arrow.
    EXPECT_FALSE(p->bColEstVisibleEnEntier(2));
    EXPECT_FALSE(p->bColEstVisibleEnEntier(0));
    EXPECT_TRUE(p->bColEstVisibleEnEntier(-1));
    p->SetDecalageHTable(0);
    EXPECT_TRUE(p->bColEstVisibleEnEntier(0));
    EXPECT_TRUE(p->bColEstVisibleEnEntier(1));
    EXPECT_FALSE(p->bColEstVisibleEnEntier(2));

    // The offset is held to what the columns need.
    p->SetDecalageHTable(100000);
    EXPECT_EQ(p->nGetDecalageH(), p->nGetRangeH() - p->nGetPageH());
}

TEST(ChampTableDisposition, PageAuMoins1QuandLaZoneFixeDepasseLeClient) {
    PTableD p = pTableD(3, W(0) + 10);
    EXPECT_EQ(p->vnGetLargeurPageAscenceurH(), 1);
    p->UpdateHScrollParams();
    EXPECT_EQ(p->nGetPageH(), 1);
    EXPECT_EQ(p->nGetRangeH(), W(3) + W(4) + 1);
    // No fixed column: no fixed mode and the zone ends at 0.
    PTableD q = pTableD(0, 300);
    EXPECT_FALSE(q->bModeFixeeAGaucheActif());
    EXPECT_EQ(q->nGetFinZoneFixe(), 0);
}

TEST(ChampTableDisposition, BesoinDeLAscenseurDesColonnes) {
    int nSomme = 0;
    for (int i = 0; i < 5; ++i) nSomme += W(i);
    const int nClient = nSomme - 20;
    PTableD p = pTableD(0, nClient);
    EXPECT_EQ(p->_nCalcLargeurMaxData(true), nSomme + 1);
    // Columns wider than the client need the bar, narrower ones do not.
    EXPECT_TRUE(p->_bAscenceurPourColNeeded(nClient));
    EXPECT_FALSE(p->_bAscenceurPourColNeeded(nSomme));
    // Another width than the client's: a growing column that can give up
    // the excess and stay at its minimum makes the bar useless.
    EXPECT_TRUE(p->_bAscenceurPourColNeeded(nClient - 1));
    p->SetNumColGrowing(1);
    CColonneDeTable* pclGrow = p->pclGetColonneSure(1);
    ASSERT_GE(pclGrow->nGetLargeurColAPI() - 21, pclGrow->nGetLargeurMinEcr());
    EXPECT_FALSE(p->_bAscenceurPourColNeeded(nClient - 1));
    EXPECT_TRUE(p->__bAscenceurInutileCarRedimAutoCol(nClient - 1, nSomme));
    EXPECT_FALSE(p->__bAscenceurInutileCarRedimAutoCol(nSomme - pclGrow->nGetLargeurColAPI(), nSomme));
    // Scrolled, the bar stays.
    p->UpdateHScrollParams();
    p->SetDecalageHTable(5);
    ASSERT_EQ(p->nGetDecalageH(), 5);
    EXPECT_TRUE(p->_bAscenceurPourColNeeded(nSomme + 10));
}

TEST(ChampTableDisposition, LargeurDesAscenseursDuStyle) {
    PTableD p = pTableD(0, 300);
    auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(pclStyle, nullptr);
    const int nSysteme = p->CChampListe::vnGetLargeurAscenceurV();
    EXPECT_EQ(p->vnGetLargeurAscenceurV(), nSysteme);
    pclStyle->SetLargeurAscenceur(30);
    EXPECT_EQ(p->vnGetLargeurAscenceurV(), p->nConvertKVVersAPI(30));
    EXPECT_EQ(p->vnGetHauteurAscenceurH(), p->nConvertKVVersAPI(30));
    pclStyle->SetLargeurAscenceur(5000);
    EXPECT_EQ(p->vnGetLargeurAscenceurV(), 4000);
}

// ---------------------------------------------------------------------------

TEST(ChampTableDisposition, ZonesPresDUnBordDeTitre) {
    PTableD p = pTableD(0, 2000);
    p->ForceHauteurTitre(24);
    p->ForceDecalageClient(2, 26);
    p->UpdateGeometry(0, 0);
    const tagRECT rcB = p->rcGetBandeauTitre();
    EXPECT_EQ(rcB.left, 2);
    EXPECT_EQ(rcB.top, 2);
    EXPECT_EQ(rcB.bottom, 26);
    const int y = 10;
    const int nBord0 = rcB.left + W(0);
    struct Cas {
        int dx;
        ENCZone eZone;
        int nCol;
    };
    const Cas tabCas[] = {{-4, 3, 0}, {-3, 4, 0}, {0, 4, 0}, {3, 4, 0}, {4, 3, 1}, {-W(0) + 5, 3, 0}};
    for (const Cas& c : tabCas) {
        STPosLoupe st;
        EXPECT_EQ(p->veGetZoneFromPosNCExt(nBord0 + c.dx, y, &st), c.eZone) << c.dx;
        EXPECT_EQ(st.nColonne, c.nCol) << c.dx;
        EXPECT_EQ(p->_bPointDansTitreCol(nBord0 + c.dx, y, c.nCol), c.eZone == 3) << c.dx;
    }
    // Outside the band: none from the titles.
    STPosLoupe st;
    EXPECT_EQ(p->_eGetZoneDansTitre(nBord0, rcB.bottom, &st), 0);
    EXPECT_EQ(p->_eGetZoneDansTitre(nBord0, rcB.top - 1, &st), 0);

    // The search pictogram of column 1: 5 on it, 3 when the table is greyed.
    p->m_nColPicto = 1;
    const int xPicto = nBord0 + W(1) - 10;
    int nCol = -1;
    EXPECT_EQ(p->eGetZoneFromPosNC(xPicto, rcB.top + 4, &nCol), 5);
    EXPECT_EQ(nCol, 1);
    p->SetState(CFenCommun::FEN_GRISE);
    EXPECT_EQ(p->eGetZoneFromPosNC(xPicto, rcB.top + 4, &nCol), 3);
    EXPECT_EQ(nCol, 1);
}

// The table's own search pictogram: only in the titles of columns that allow
// a search, where the column-title frame places it; zone 5 on it, 3 beside
// it. A title merged over the next column covers that column's border.
TEST(ChampTableDisposition, PictoDeRechercheDuCadreDeTitre) {
    PTableD p = pTableD(0, 2000);
    p->ForceHauteurTitre(24);
    p->ForceDecalageClient(0, 24);
    p->UpdateGeometry(0, 0);
    p->m_nColPicto = -2;
    for (int i = 0; i < 5; ++i) p->pclGetColonneByCreateOrder(i)->SetRechercheAutorisee(i == 1);
    const tagRECT rcB = p->rcGetBandeauTitre();
    const tagRECT rcTitre1{rcB.left + W(0), rcB.top, rcB.left + W(0) + W(1), rcB.bottom};
    CadreTitreColonne& clCadre = dynamic_cast<CStyleTable*>(p->pclGetStyle())->clGetCadreTitreColonne();
    tagRECT rcAttendu{};
    clCadre.GetRectIndicateurRecherche(rcTitre1, &rcAttendu);
    tagRECT rc{};
    ASSERT_TRUE(p->vbPictoRechercheTitre(1, rcTitre1, &rc));
    EXPECT_EQ(rc.left, rcAttendu.left);
    EXPECT_EQ(rc.top, rcAttendu.top);
    EXPECT_EQ(rc.right, rcAttendu.right);
    EXPECT_EQ(rc.bottom, rcAttendu.bottom);
    EXPECT_EQ(rc.right - rc.left, clCadre.nGetLargPictoRechercheAPI());
    EXPECT_FALSE(p->vbPictoRechercheTitre(0, rcTitre1, &rc));
    EXPECT_FALSE(p->vbPictoRechercheTitre(99, rcTitre1, &rc));

    const int xc = (rcAttendu.left + rcAttendu.right) / 2, yc = (rcAttendu.top + rcAttendu.bottom) / 2;
    int nCol = -1;
    EXPECT_EQ(p->eGetZoneFromPosNC(xc, yc, &nCol), 5);
    EXPECT_EQ(nCol, 1);
    // Where the frame would put it in column 0's title (no search there).
    tagRECT rc0{};
    clCadre.GetRectIndicateurRecherche(tagRECT{rcB.left, rcB.top, rcB.left + W(0), rcB.bottom}, &rc0);
    EXPECT_EQ(p->eGetZoneFromPosNC((rc0.left + rc0.right) / 2, yc, &nCol), 3);
    EXPECT_EQ(nCol, 0);
    p->SetState(CFenCommun::FEN_GRISE);
    EXPECT_EQ(p->eGetZoneFromPosNC(xc, yc, &nCol), 3);
    p->SetState(CFenCommun::FEN_ACTIF);

    // Column 0's title merged over column 1: one span, column 1's picto
    // and column 0's border gone.
    p->pclGetColonneByCreateOrder(0)->SetFusion(1);
    p->pclGetColonneByCreateOrder(1)->SetFusion(2);
    EXPECT_EQ(p->eGetZoneFromPosNC(rcB.left + W(0), yc, &nCol), 3);
    EXPECT_EQ(nCol, 0);
    EXPECT_EQ(p->eGetZoneFromPosNC(xc, yc, &nCol), 3);
    EXPECT_EQ(nCol, 0);
    EXPECT_EQ(p->eGetZoneFromPosNC(rcB.left + W(0) + W(1), yc, &nCol), 4);
    EXPECT_EQ(nCol, 0);
}

TEST(ChampTableDisposition, ZonesDesTitresSuiventLeDecalage) {
    PTableD p = pTableD(1, W(0) + W(1) + 40);
    p->ForceHauteurTitre(20);
    p->ForceDecalageClient(0, 20);
    p->UpdateGeometry(0, 0);
    p->SetDecalageHTable(30);
    ASSERT_EQ(p->nGetDecalageH(), 30);
    const int y = 5;
    STPosLoupe st;
    // Column 1 moved left by 30 and clipped at the fixed column's end: the
    // fixed column's border stays where it was.
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0), y, &st), 4);
    EXPECT_EQ(st.nColonne, 0);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + W(1) - 30, y, &st), 4);
    EXPECT_EQ(st.nColonne, 1);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + W(1) - 30 + 10, y, &st), 3);
    EXPECT_EQ(st.nColonne, 2);

    // The visitor sees the same title rectangles.
    struct CVisiteur : CChampTable::IVisiteurColonne {
        std::vector<std::pair<int, tagRECT>> tab;
        bool vbVisite(int nCol, int, CColonneDeTable*, const tagRECT& rcTitre, const tagRECT&) override {
            tab.push_back({nCol, rcTitre});
            return tab.size() < 3;
        }
    } clV;
    p->VisiteColonnesVisible(clV);
    ASSERT_EQ(clV.tab.size(), 3u);
    EXPECT_EQ(clV.tab[0].second.right, W(0));
    EXPECT_EQ(clV.tab[1].second.left, W(0));
    EXPECT_EQ(clV.tab[1].second.right, W(0) + W(1) - 30);
    EXPECT_EQ(clV.tab[2].second.left, W(0) + W(1) - 30);
}

// ---------------------------------------------------------------------------

TEST(ChampTableDisposition, RectanglesDesColonnesEtDesCellules) {
    PTableD p = pTableD(0, 2000);
    p->ForceHauteurTitre(22);
    // Shown as 2, 0, 4, 1, 3 with column 4 hidden.
    p->AfficheDansLOrdre({2, 0, 4, 1, 3});
    p->pclGetColonneSure(4)->SetVisible(false);
    EXPECT_EQ(p->nGet1erColVisible(), 2);
    EXPECT_EQ(p->nGetDerniereColVisible(), 3);
    EXPECT_EQ(p->nGetNextColVisible(0), 4);
    EXPECT_EQ(p->_nGetNbColonneVisible(), 4);
    EXPECT_EQ(p->_nGetNumColVisibleSuivante(3), -1);
    EXPECT_EQ(p->_nGetNumColVisiblePrecedente(4), 3);
    EXPECT_EQ(p->nGetNumColFromName(L"C3"), 3);
    EXPECT_EQ(p->nGetNumColFromName(L"C9"), -1);

    struct Cas {
        int nCol;
        int nLeft;
        int nWidth;
    };
    const Cas tabCas[] = {{2, 0, W(2)}, {0, W(2), W(0)}, {1, W(2) + W(0), W(1)}, {3, W(2) + W(0) + W(1), W(3)}};
    for (const Cas& c : tabCas) {
        const tagRECT rcSans = rcColonne(*p, c.nCol, 0);
        const tagRECT rcAvec = rcColonne(*p, c.nCol, 1);
        EXPECT_EQ(rcSans.left, c.nLeft) << c.nCol;
        EXPECT_EQ(rcSans.right - rcSans.left, c.nWidth) << c.nCol;
        EXPECT_EQ(rcSans.top - rcAvec.top, 22) << c.nCol;
        const int nPos = p->nGetNumAffColFromNumCreation(c.nCol);
        const tagRECT rcC = rcCellule(*p, 1, nPos);
        EXPECT_EQ(rcC.left, c.nLeft) << c.nCol;
        EXPECT_EQ(rcC.right, c.nLeft + c.nWidth) << c.nCol;
        EXPECT_EQ(rcC.top, 0);
        EXPECT_EQ(rcC.bottom, 20);
        tagRECT rcT{};
        p->GetRectLibelleTitreCol(c.nCol, &rcT);
        EXPECT_GE(rcT.bottom, rcT.top);
        EXPECT_LE(rcT.bottom - rcT.top, 22);
    }
    // The hidden column's cell is empty; an invalid column has no rectangle.
    const tagRECT rcCache = rcCellule(*p, 1, 2);
    EXPECT_EQ(rcCache.right, rcCache.left);
    const tagRECT rcInvalide = rcColonne(*p, 9, 1);
    EXPECT_EQ(rcInvalide.right - rcInvalide.left, 0);
    // A totals row has no display rectangle.
    tagRECT rcTotal{1, 1, 1, 1};
    p->GetRectAffichageTable(CChampTable::LIGNE_TOTAL_PREMIERE, &rcTotal);
    EXPECT_EQ(rcTotal.right, 0);
    // Titles hidden from a point above the rows: no column.
    EXPECT_EQ(p->nNumColFromPos(5, -1), -1);
}

// ---------------------------------------------------------------------------

TEST(ChampTableDisposition, ModeVerticalEchangeHauteurDeLigneEtLargeurs) {
    PTableD p = pTableD(0, 400, 600);
    p->SetParamLayout(0, 11);
    p->SetParamLayout(1, 22);
    const int nAncienne = p->nGetHauteurLigneDefautProduit();
    p->_vSetVertical(false);
    ASSERT_TRUE(p->vbModeRotation90());
    for (int i = 0; i < p->nGetNbColonneEtAttribut(); ++i)
        EXPECT_EQ(p->pclGetColonneSure(i)->nGetLargeurColAPI(), p->nConvertKVVersAPI(nAncienne)) << i;
    EXPECT_EQ(p->nGetHauteurTitre(), p->nConvertKVVersAPI(100));
    EXPECT_EQ(p->nGetHauteurLigneDefautProduit(), 100);
    EXPECT_EQ(p->nGetParamLayout(0), 22);
    EXPECT_EQ(p->nGetParamLayout(1), 11);

    // Columns now run from top to bottom, their titles at the left.
    const int w = p->nConvertKVVersAPI(nAncienne);
    const tagRECT rc1 = rcColonne(*p, 1, 1);
    EXPECT_EQ(rc1.top, w);
    EXPECT_EQ(rc1.bottom, 2 * w);
    EXPECT_EQ(rc1.left, -p->nGetHauteurTitre());
    const tagRECT rcC = rcCellule(*p, 0, 2);
    EXPECT_EQ(rcC.top, 2 * w);
    EXPECT_EQ(rcC.bottom, 3 * w);
    // A point of the rows finds its column along y.
    EXPECT_EQ(p->_vnNumColFromPosInLine(5, 2 * w + 1, 0), 2);

    // The title band at the left, or at the right for a right-to-left window.
    p->ForceDecalageClient(p->nGetHauteurTitre(), 0);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->rcGetBandeauTitre().left, 0);
    EXPECT_EQ(p->rcGetBandeauTitre().right, p->nGetHauteurTitre());
    STPosLoupe st;
    EXPECT_EQ(p->veGetZoneFromPosNCExt(10, w, &st), 4);
    EXPECT_EQ(st.nColonne, 0);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(10, w + 4, &st), 3);
    EXPECT_EQ(st.nColonne, 1);
    p->m_bDroiteAGauche = true;
    p->ForceDecalageClient(0, 0);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->rcGetBandeauTitre().left, 400);
    EXPECT_EQ(p->rcGetBandeauTitre().right, 400 + p->nGetHauteurTitre());

    // Back: only the layout values return; turning twice the same way does
    // nothing.
    p->_vSetVertical(true);
    EXPECT_FALSE(p->vbModeRotation90());
    EXPECT_EQ(p->nGetParamLayout(0), 11);
    p->_vSetVertical(true);
    EXPECT_EQ(p->nGetParamLayout(0), 11);
    EXPECT_EQ(p->pclGetColonneSure(0)->nGetLargeurColAPI(), w);
}

TEST(ChampTableDisposition, ModeVerticalEnEditionEchangeSeulementLesValeursDeLayout) {
    PTableD p = pTableD(0, 400, 600);
    p->m_bEdition = true;
    p->SetParamLayout(0, 11);
    p->SetParamLayout(1, 22);
    p->_vSetVertical(false);
    EXPECT_TRUE(p->vbModeRotation90());
    EXPECT_EQ(p->nGetParamLayout(0), 22);
    EXPECT_EQ(p->nGetParamLayout(1), 11);
    EXPECT_EQ(p->pclGetColonneSure(0)->nGetLargeurColAPI(), W(0));
    EXPECT_EQ(p->nGetHauteurTitre(), 0);
    EXPECT_EQ(p->nGetHauteurLigneDefautProduit(), 18);
}

TEST(ChampTableDisposition, LayoutDesLignesCoteACote) {
    PTableD p = pTableD(0, 300, 200);
    p->UpdateGeometry(0, 0);
    CLayoutManager_Base* pclVertical = p->pclGetLayout();
    ASSERT_NE(pclVertical, nullptr);
    pclVertical->AddRef();
    CLayoutManager_Base* pcl = p->_pclCreeLayoutRotation90(pclVertical);
    ASSERT_NE(pcl, nullptr);
    EXPECT_FALSE(pcl->vbAxeDataY());
    const double h = pclVertical->vclGetRectFromLigne(1, 0).cy;
    ASSERT_GT(h, 0);
    const STRectD rc2 = pcl->vclGetRectFromLigne(2, 0);
    EXPECT_EQ(rc2.x, 2 * h);
    EXPECT_EQ(rc2.cx, h);
    EXPECT_EQ(rc2.y, 0);
    EXPECT_EQ(pcl->vnGetLigneFromPos(STPointD{2 * h + 1, 5}, 0), 2);
    EXPECT_EQ(pcl->vnGetLigneFromPos(STPointD{10 * h, 5}, 0), -1);
    EXPECT_EQ(pcl->vnGetLigneFromPos(STPointD{10 * h, 5}, 8), 2);
    EXPECT_EQ(pcl->vclGetTailleTouteLigne(nullptr).cx, 3 * h);
    pcl->Release();
}

}  // namespace
