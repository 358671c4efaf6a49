// Where a table puts its columns: fixed columns under a horizontal offset,
// the zones of the title band, the rectangles of columns and cells, and the
// vertical mode. Column widths come from the text widths of a real font.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/TouchScroller.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/style/StyleCellule.h"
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

template <typename T>
std::unique_ptr<T, LacheTable> pTableT(int nFixes, int nLargeurClient, int nHauteurClient = 200) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<T, LacheTable> p(new T());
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

PTableD pTableD(int nFixes, int nLargeurClient, int nHauteurClient = 200) {
    return pTableT<CTableDisposition>(nFixes, nLargeurClient, nHauteurClient);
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
    // Flag 0x08 asks for the row with its break header; 0x01 accepts any row
    EXPECT_EQ(pcl->vnGetLigneFromPos(STPointD{10 * h, 5}, 8), -1);
    EXPECT_EQ(pcl->vnGetLigneFromPos(STPointD{10 * h, 5}, 1), 10);
    EXPECT_EQ(pcl->vclGetTailleTouteLigne(nullptr).cx, 3 * h);
    pcl->Release();
}


// ---------------------------------------------------------------------------
// A table that counts as shown on the screen: what it repaints, the client
// zones whose pixels it moves and its frame refreshes are recorded; the
// vertical bar is shown at will.

class CTableVivante : public CTableDisposition {
public:
    struct STRepeint {
        tagRECT rc;
        unsigned nFlags;
        bool bTout;
    };
    struct STDeplace {
        int nDx;
        tagRECT rc;
    };
    bool bVivant() override { return m_bVivant; }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        m_tabRepeint.push_back({prc ? *prc : tagRECT{0, 0, 0, 0}, nFlags, prc == nullptr});
    }
    void _vScrollZoneClient(int nDx, const tagRECT& rc) override { m_tabDeplace.push_back({nDx, rc}); }
    void MAJZoneNC() override {
        ++m_nMAJNC;
        CTableDisposition::MAJZoneNC();
    }
    bool bAscenceurVPresentEtVisible() override { return m_bAscV; }
    void vOnPreDeplaceChamp(int x, int y) override { m_tabAvertit.push_back({x, y, nGetPosX(), nGetPosY()}); }
    void SetMenu(const wchar_t* psz) { m_sMenuContextuel = psz; }
    void ForceAscenceurH() { m_eCreeAscenceurH = CREE_ASC_TOUJOURS; }
    void SetCreeAscenceurH(int e) { m_eCreeAscenceurH = e; }
    void Efface() {
        m_tabRepeint.clear();
        m_tabDeplace.clear();
    }
    bool m_bVivant = true;
    bool m_bAscV = false;
    int m_nMAJNC = 0;
    std::vector<STRepeint> m_tabRepeint;
    std::vector<STDeplace> m_tabDeplace;
    std::vector<std::vector<int>> m_tabAvertit;
};
using PTableV = std::unique_ptr<CTableVivante, LacheTable>;

bool bMemeRect(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int nSommeLargeurs() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += W(i);
    return n;
}

CStyleTable& clStyleDisp(CChampTable& cl) { return *dynamic_cast<CStyleTable*>(cl.pclGetStyle()); }

// The style's six options with option i (1 to 6) set to v.
void SetOptionStyle(CChampTable& cl, int i, int v) {
    int an[6];
    for (int k = 0; k < 6; ++k) an[k] = clStyleDisp(cl).nGetOption(k);
    an[i - 1] = v;
    clStyleDisp(cl).SetOption(an[0], an[1], an[2], an[3], an[4], an[5]);
}

// The pictogram shows where the bar beside the titles is, unless the table
// has no default menu, its menu setting switches menus off, or the columns
// would not fit beside that bar while it is hidden. On it the zone is 8;
// without it the same point is in the last title.
TEST(ChampTableDisposition, PictoDuMenuContextuelDansLeBandeau) {
    const int nClient = nSommeLargeurs() + 40;
    PTableV p = pTableT<CTableVivante>(0, nClient);
    p->ForceHauteurTitre(24);
    p->ForceDecalageClient(0, 24);
    p->SetDimention_NoWindowCall(nClient, 224);
    p->UpdateGeometry(0, 0);
    const tagRECT rcB = p->rcGetBandeauTitre();
    const int nBarre = p->vnGetLargeurAscenceurV();
    ASSERT_GT(nBarre, 0);
    ASSERT_TRUE(p->_bDessinPictoMenuCtx());
    tagRECT rc{};
    p->_GetRectDessinPictoMenuCtx(&rc);
    EXPECT_EQ(rc.top, rcB.top);
    EXPECT_EQ(rc.bottom, rcB.bottom);
    EXPECT_EQ(rc.right - rc.left, nBarre);
    EXPECT_GE(rc.left, nSommeLargeurs());
    const int x = rc.left + nBarre / 2, y = rcB.top + 5;
    STPosLoupe st;
    EXPECT_EQ(p->veGetZoneFromPosNCExt(x, y, &st), 8);
    EXPECT_EQ(st.nColonne, -1);

    struct Cas {
        const char* pszNom;
        bool bMenuAuto;
        const wchar_t* pszMenu;
        int nClient;
        bool bAscV;
        bool bPicto;
    };
    const int nEtroit = nSommeLargeurs() + nBarre / 2;
    const Cas tabCas[] = {
        {"par defaut", true, L"", nClient, false, true},
        {"menu de l'application", true, L"MonMenu", nClient, false, true},
        {"sans menu par defaut", false, L"", nClient, false, false},
        {"menus coupes", true, L"<No Context Menu>", nClient, false, false},
        {"colonnes trop larges sans barre", true, L"", nEtroit, false, false},
        {"colonnes trop larges avec barre", true, L"", nEtroit, true, true},
    };
    for (const Cas& c : tabCas) {
        p->SetMenuCtxAuto(c.bMenuAuto);
        p->SetMenu(c.pszMenu);
        p->SetDimentionInt_NoWindowCall(c.nClient, 200);
        p->m_bAscV = c.bAscV;
        EXPECT_EQ(p->_bDessinPictoMenuCtx(), c.bPicto) << c.pszNom;
    }
    // Without it the point lies in the band's last title span or past it.
    p->SetMenuCtxAuto(false);
    p->SetMenu(L"");
    p->SetDimentionInt_NoWindowCall(nClient, 200);
    p->m_bAscV = false;
    EXPECT_NE(p->veGetZoneFromPosNCExt(x, y, &st), 8);
    // Titles hidden: no pictogram.
    p->SetMenuCtxAuto(true);
    SetOptionStyle(*p, 4, 0);
    EXPECT_FALSE(p->_bDessinPictoMenuCtx());
}

// The band of titles stops at the vertical bar, and reaches over it (style
// option 5 off) up to the control's edge, never past it; the bar reaches up
// beside the titles (option 5 on); both only while no pictogram sits at
// that place.
TEST(ChampTableDisposition, BandeauEtBarreVerticaleSelonLePicto) {
    const int nClient = nSommeLargeurs() + 40;
    PTableV p = pTableT<CTableVivante>(0, nClient);
    p->ForceHauteurTitre(24);
    p->ForceDecalageClient(0, 24);
    p->SetDimention_NoWindowCall(nClient, 224);
    p->m_bAscV = true;
    const int nBarre = p->vnGetLargeurAscenceurV();
    SetOptionStyle(*p, 5, 0);
    p->UpdateGeometry(0, 0);
    ASSERT_TRUE(p->_bDessinPictoMenuCtx());
    EXPECT_EQ(p->rcGetBandeauTitre().right, nClient - nBarre);
    p->SetMenuCtxAuto(false);
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->rcGetBandeauTitre().right, nClient);
    // The bar hidden: the band takes the whole width.
    p->m_bAscV = false;
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(p->rcGetBandeauTitre().right, nClient);
    p->m_bAscV = true;

    SetOptionStyle(*p, 5, 1);
    tagRECT rcSansPicto{}, rcAvecPicto{};
    p->_vGetRectVScrollbar(&rcSansPicto);
    p->SetMenuCtxAuto(true);
    ASSERT_TRUE(p->_bDessinPictoMenuCtx());
    p->_vGetRectVScrollbar(&rcAvecPicto);
    EXPECT_EQ(rcAvecPicto.top - rcSansPicto.top, 24);
    EXPECT_EQ(rcAvecPicto.bottom, rcSansPicto.bottom);
}

// Totals drawn in the frame: a band at the bottom of the client area that
// the rows give up, zone 9 with the column under the point (the offset
// applied); none in the client area, in vertical mode, or when only a
// hidden column shows an operation.
TEST(ChampTableDisposition, BandeauDesTotauxDansLeCadre) {
    const int nClient = W(0) + W(1) + W(2) / 2;
    PTableV p = pTableT<CTableVivante>(1, nClient, 200);
    p->ForceHauteurTitre(20);
    p->ForceDecalageClient(0, 20);
    // No horizontal bar first (the columns are wider than the client).
    // The band is placed from the client offset the frame and the titles
    // give once the totals change the frame.
    const auto nHaut = [&] {
        tagPOINT st{0, 0};
        p->GetOffsetZoneClient(&st);
        return static_cast<int>(st.y);
    };
    p->SetCreeAscenceurH(CChampListe::CREE_ASC_JAMAIS);
    p->UpdateGeometry(0, 0);
    EXPECT_FALSE(p->bDessinTotauxAutomatique());
    p->SetOperationAutomatique(true);
    EXPECT_FALSE(p->bDessinTotauxAutomatique());
    // The count, on column 2.
    p->pclGetColonneSure(2)->SetOperationAutomatique(1, true);
    ASSERT_TRUE(p->bDessinTotauxAutomatique());
    ASSERT_TRUE(p->bTotauxDansZoneNC());
    const int h = p->nGetHauteuResultat();
    EXPECT_EQ(h, p->nGetHauteurLigneTotauxDefaut() + 2);
    tagRECT rcT{};
    p->GetRectTotauxNC(&rcT);
    EXPECT_EQ(rcT.bottom, nHaut() + 200);
    EXPECT_EQ(rcT.top, nHaut() + 200 - h);
    EXPECT_EQ(rcT.right - rcT.left, nClient);
    tagRECT rcUtile{0, 0, nClient, 200};
    p->ReduitEncorePlusZoneClient(&rcUtile);
    EXPECT_EQ(rcUtile.top, 20);
    EXPECT_EQ(rcUtile.bottom, 200 - h);

    const int y = rcT.top + 1;
    STPosLoupe st;
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + W(1) + 8, y, &st), 9);
    EXPECT_EQ(st.nColonne, 2);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(8, y, &st), 9);
    EXPECT_EQ(st.nColonne, 0);
    // Scrolled by 30: column 1 slides under the fixed column 0.
    p->SetDecalageHTable(30);
    ASSERT_EQ(p->nGetDecalageH(), 30);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + W(1) - 30 + 8, y, &st), 9);
    EXPECT_EQ(st.nColonne, 2);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + 8, y, &st), 9);
    EXPECT_EQ(st.nColonne, 1);
    // Above the band: the rows.
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + 8, rcT.top - 5, &st), 0);
    // Near a column border the band is still the totals; just above it
    // the border resizes the column.
    p->SetDecalageHTable(0);
    struct CasBord {
        int x, y, nZone, nCol;
    };
    const CasBord tabBords[] = {
        {W(0) - 2, rcT.top + 1, 9, 0},           {W(0) + 2, rcT.top + 1, 9, 1},
        {W(0) + 3, rcT.bottom - 1, 9, 1},        {W(0) + W(1) - 1, rcT.top + 1, 9, 1},
        {W(0) + 2, rcT.top - 5, 4, 0},           {W(0) + W(1) - 1, rcT.top - 5, 4, 1},
    };
    for (const CasBord& c : tabBords) {
        EXPECT_EQ(p->veGetZoneFromPosNCExt(c.x, c.y, &st), c.nZone) << c.x << "," << c.y;
        EXPECT_EQ(st.nColonne, c.nCol) << c.x << "," << c.y;
    }
    // A shown horizontal bar keeps the band above it, and the rows above
    // the band.
    p->SetCreeAscenceurH(CChampListe::CREE_ASC_SI_BESOIN);
    ASSERT_TRUE(p->vbAscenceurHNeeded());
    const int nBarreH = p->vnGetHauteurAscenceurH();
    ASSERT_GT(nBarreH, 0);
    tagRECT rcTH{};
    p->GetRectTotauxNC(&rcTH);
    EXPECT_EQ(rcTH.bottom, nHaut() + 200 - nBarreH);
    EXPECT_EQ(rcTH.top, nHaut() + 200 - nBarreH - h);
    tagRECT rcUtileH{0, 0, nClient, 200};
    p->ReduitEncorePlusZoneClient(&rcUtileH);
    EXPECT_EQ(rcUtileH.bottom, 200 - nBarreH - h);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + 8, rcTH.top + 1, &st), 9);

    // A second operation adds its row.
    p->pclGetColonneSure(0)->SetOperationAutomatique(5, true);
    EXPECT_EQ(p->nGetHauteuResultat(), 2 * p->nGetHauteurLigneTotauxDefaut() + 2);
    p->pclGetColonneSure(0)->SetOperationAutomatique(5, false);

    // In the client area, or the column hidden: no band.
    p->SetPosOperationAutomatiqueSousTable(false);
    EXPECT_TRUE(p->bDessinTotauxAutomatique());
    EXPECT_FALSE(p->bTotauxDansZoneNC());
    p->GetRectTotauxNC(&rcT);
    EXPECT_EQ(rcT.bottom - rcT.top, 0);
    EXPECT_EQ(p->veGetZoneFromPosNCExt(W(0) + 8, y, &st), 0);
    p->SetPosOperationAutomatiqueSousTable(true);
    p->pclGetColonneSure(2)->SetVisible(false);
    EXPECT_FALSE(p->bDessinTotauxAutomatique());
    p->pclGetColonneSure(2)->SetVisible(true);
    p->SetModeRotation90(true);
    EXPECT_FALSE(p->bDessinTotauxAutomatique());
}

// The client size always holds the room of the bars: the title band loses
// the shown vertical bar's width on every update, a resize or a relayout
// alike; in vertical mode it stops above the horizontal bar.
TEST(ChampTableDisposition, BandeauSansLesBarresAChaqueMiseAJour) {
    PTableV p = pTableT<CTableVivante>(0, 2000, 200);
    for (int i = 0; i < 40; ++i) p->xnTableAjoute_55(L"a\tb\tc\td\te", 0x80);
    p->ForceHauteurTitre(20);
    p->ForceDecalageClient(0, 20);
    p->m_bAscV = true;
    const int nBarre = p->vnGetLargeurAscenceurV();
    for (int nDx : {0, 10, 0}) {
        p->UpdateGeometry(nDx, 0);
        EXPECT_EQ(p->rcGetBandeauTitre().right, 2000 - nBarre) << nDx;
        EXPECT_EQ(p->rcGetBandeauTitre().top, 0) << nDx;
        EXPECT_EQ(p->rcGetBandeauTitre().bottom, 20) << nDx;
    }
    p->SetModeRotation90(true);
    p->ForceAscenceurH();
    for (int nDy : {0, 10}) {
        p->UpdateGeometry(0, nDy);
        EXPECT_EQ(p->rcGetBandeauTitre().bottom, 20 + 200 - p->vnGetHauteurAscenceurH()) << nDy;
    }
}

// How a horizontal scroll repaints: the titles and the moved pixels of the
// client from x on; row by row with style option 2 and an odd step (each
// row's last pixel line drawn again); everything from x on, titles
// included, whenever pixels cannot be moved.
TEST(ChampTableDisposition, DefilementHorizontalRepeint) {
    const int nClient = 300, nHaut = 100;
    auto pNouvelle = [&]() {
        PTableV p = pTableT<CTableVivante>(1, nClient, nHaut);
        p->ForceHauteurTitre(20);
        p->ForceDecalageClient(0, 20);
        p->UpdateGeometry(0, 0);
        p->UpdateHScrollParams();
        p->Efface();
        return p;
    };
    const int x = W(0);
    const tagRECT rcTout{x, -20, nClient, nHaut};
    const tagRECT rcZone{x, 0, nClient, nHaut};
    const tagRECT rcTitres{0, -20, nClient, 0};

    {
        PTableV p = pNouvelle();
        p->ScrollHorizontal(-7, x);
        ASSERT_EQ(p->m_tabDeplace.size(), 1u);
        EXPECT_EQ(p->m_tabDeplace[0].nDx, -7);
        EXPECT_TRUE(bMemeRect(p->m_tabDeplace[0].rc, rcZone));
        ASSERT_EQ(p->m_tabRepeint.size(), 1u);
        EXPECT_TRUE(bMemeRect(p->m_tabRepeint[0].rc, rcTitres));
        // An even step with option 2 still moves the whole zone.
        SetOptionStyle(*p, 2, 1);
        p->Efface();
        p->ScrollHorizontal(-8, x);
        EXPECT_EQ(p->m_tabDeplace.size(), 1u);
    }
    {
        // A step of exactly one page still moves pixels.
        PTableV p = pNouvelle();
        p->ScrollHorizontal(-(nClient - W(0)), x);
        EXPECT_EQ(p->m_tabDeplace.size(), 1u);
    }
    {
        // A fixed column is never moved, whatever x the caller gives.
        PTableV p = pNouvelle();
        p->ScrollHorizontal(-7, 0);
        ASSERT_EQ(p->m_tabDeplace.size(), 1u);
        EXPECT_TRUE(bMemeRect(p->m_tabDeplace[0].rc, rcZone));
    }
    {
        PTableV p = pNouvelle();
        SetOptionStyle(*p, 2, 1);
        p->ScrollHorizontal(-7, x);
        // The three rows, each moved alone, their last line repainted,
        // then the empty area below them.
        ASSERT_EQ(p->m_tabDeplace.size(), 3u);
        ASSERT_EQ(p->m_tabRepeint.size(), 5u);
        tagRECT rcL{};
        for (size_t i = 0; i < 3; ++i) {
            p->GetRectAffichageTable(static_cast<int64_t>(i), &rcL);
            ASSERT_GT(rcL.bottom, rcL.top);
            EXPECT_TRUE(bMemeRect(p->m_tabDeplace[i].rc, tagRECT{x, rcL.top, nClient, rcL.bottom})) << i;
            EXPECT_TRUE(bMemeRect(p->m_tabRepeint[i + 1].rc, tagRECT{x, rcL.bottom - 1, nClient, rcL.bottom})) << i;
        }
        ASSERT_LT(rcL.bottom, nHaut);
        EXPECT_TRUE(bMemeRect(p->m_tabRepeint[4].rc, tagRECT{x, rcL.bottom, nClient, nHaut}));
    }
    // Whatever forbids moving pixels repaints all from x on at once.
    struct Cas {
        const char* pszNom;
        void (*pfPrepare)(CTableVivante&);
        int nDx;
    };
    const Cas tabCas[] = {
        {"ruptures", [](CTableVivante& t) { t.SetAvecRupture(true); }, -7},
        {"plus d'une page", [](CTableVivante&) {}, -(nClient - W(0) + 1)},
        {"bandeau neuf images",
         [](CTableVivante& t) { clStyleDisp(t).clGetBandeauSelection().SetStyle(CADRE_9IMAGES); }, -7},
        {"colonne en degrade", [](CTableVivante& t) { t.SetColonneAvecDegrade(); }, 7},
    };
    for (const Cas& c : tabCas) {
        PTableV p = pNouvelle();
        c.pfPrepare(*p);
        p->Efface();
        p->ScrollHorizontal(c.nDx, x);
        EXPECT_TRUE(p->m_tabDeplace.empty()) << c.pszNom;
        ASSERT_EQ(p->m_tabRepeint.size(), 1u) << c.pszNom;
        EXPECT_TRUE(bMemeRect(p->m_tabRepeint[0].rc, rcTout)) << c.pszNom;
    }
    {
        // Vertical mode: the whole control.
        PTableV p = pNouvelle();
        p->SetModeRotation90(true);
        p->ScrollHorizontal(-7, x);
        EXPECT_TRUE(p->m_tabDeplace.empty());
        ASSERT_EQ(p->m_tabRepeint.size(), 1u);
        EXPECT_TRUE(p->m_tabRepeint[0].bTout);
    }
    {
        // Totals in the frame are repainted first.
        PTableV p = pNouvelle();
        p->SetOperationAutomatique(true);
        p->pclGetColonneSure(1)->SetOperationAutomatique(1, true);
        p->ScrollHorizontal(-7, x);
        ASSERT_GE(p->m_tabRepeint.size(), 2u);
        const int h = p->nGetHauteuResultat();
        // Above the horizontal bar: the columns are wider than the client.
        ASSERT_TRUE(p->vbAscenceurHNeeded());
        const int nBas = nHaut - p->vnGetHauteurAscenceurH();
        EXPECT_TRUE(bMemeRect(p->m_tabRepeint[0].rc, tagRECT{0, nBas - h, nClient, nBas}));
    }
}

// In vertical mode the rows are repainted rather than moved (the flags
// keep the caller's and gain 0x100); the wheel never steps by very tall
// rows there.
TEST(ChampTableDisposition, ModeVerticalRepeintAuLieuDeDefiler) {
    PTableV p = pTableT<CTableVivante>(0, 300, 30);
    p->UpdateGeometry(0, 0);
    p->vScrollVertical(5, 0x2000);
    ASSERT_EQ(p->m_tabRepeint.size(), 1u);
    EXPECT_EQ(p->m_tabRepeint[0].nFlags, 0x2000u);
    // Three rows at least as high as the client: the wheel keeps rows
    // whole.
    p->SetDeplacementAuPixel(true);
    EXPECT_TRUE(p->vbElementsTresHautWheel());

    p->SetModeRotation90(true);
    p->Efface();
    p->vScrollVertical(5, 0x2000);
    ASSERT_EQ(p->m_tabRepeint.size(), 1u);
    EXPECT_TRUE(p->m_tabRepeint[0].bTout);
    EXPECT_EQ(p->m_tabRepeint[0].nFlags, 0x2100u);
    EXPECT_FALSE(p->vbElementsTresHautWheel());
}

// A frame change asked while updates are locked is brought up to date by
// an unlock with option 8, once; an unlock without it forgets it.
TEST(ChampTableDisposition, VerrouDesMisesAJourEtZoneNC) {
    PTableV p = pTableT<CTableVivante>(0, 300);
    struct Cas {
        bool bDemande;
        int nOptions;
        int nRafraichi;
    };
    const Cas tabCas[] = {{true, 8, 1}, {false, 8, 0}, {true, 0, 0}, {true, 9, 1}};
    for (const Cas& c : tabCas) {
        p->SetLockWindowUpdate(1, 0);
        if (c.bDemande) p->MAJZoneNC();
        const int n = p->m_nMAJNC;
        p->SetLockWindowUpdate(0, c.nOptions);
        EXPECT_EQ(p->m_nMAJNC - n, c.nRafraichi) << c.nOptions << c.bDemande;
        // Nothing is left pending after the unlock.
        p->SetLockWindowUpdate(1, 0);
        const int m = p->m_nMAJNC;
        p->SetLockWindowUpdate(0, 8);
        EXPECT_EQ(p->m_nMAJNC, m);
    }
}

// The control learns of its move while it still stands where it was.
TEST(ChampTableDisposition, SetPositionPrevientAvantDeDeplacer) {
    PTableV p = pTableT<CTableVivante>(0, 300);
    p->m_bVivant = false;
    p->SetPosition_NoWindowCall(10, 20);
    p->SetPosition(40, 70);
    ASSERT_EQ(p->m_tabAvertit.size(), 1u);
    EXPECT_EQ(p->m_tabAvertit[0], (std::vector<int>{40, 70, 10, 20}));
    EXPECT_EQ(p->nGetPosX(), 40);
    EXPECT_EQ(p->nGetPosY(), 70);
}

// Turned, the vertical bar moves through the columns: its range is the
// columns' less one, its thumb the offset that its line and page codes move;
// the horizontal bar moves through the rows, greyed while it is forced but
// the rows fit, enabled again once they do not.
TEST(ChampTableDisposition, BarresDuModeVertical) {
    PTableV p = pTableT<CTableVivante>(0, 300, 200);
    p->m_bVivant = false;
    p->UpdateGeometry(0, 0);
    p->ForceAscenceurH();
    p->_ShowAscenceurV(0);
    p->_UpdateGeometryAscenceurH(0);
    ASSERT_NE(p->pclGetAscenseurV(), nullptr);
    ASSERT_NE(p->pclGetAscenseurH(), nullptr);
    p->SetModeRotation90(true);
    p->_UpdateRangeAscenceurV();
    int nMin = -1, nMax = -1, nPage = -1;
    p->pclGetAscenseurV()->GetRange(&nMin, &nMax, &nPage);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, nSommeLargeurs());
    EXPECT_EQ(nPage, 200);
    // Line down 10, page down the client width (held to the end), top.
    const int nFin = nSommeLargeurs() + 1 - 200;
    p->__Rot90_onVScroll(1, 0);
    EXPECT_EQ(p->nGetDecalageH(), 10);
    EXPECT_EQ(p->pclGetAscenseurV()->nGetPos(), 10);
    p->__Rot90_onVScroll(3, 0);
    EXPECT_EQ(p->nGetDecalageH(), std::min(10 + 300, nFin));
    EXPECT_EQ(p->pclGetAscenseurV()->nGetPos(), p->nGetDecalageH());
    p->__Rot90_onVScroll(6, 0);
    EXPECT_EQ(p->pclGetAscenseurV()->nGetPos(), 0);
    // A code above 8 leaves the offset where it is.
    p->__Rot90_onVScroll(1, 0);
    ASSERT_EQ(p->nGetDecalageH(), 10);
    p->__Rot90_onVScroll(9, 0);
    EXPECT_EQ(p->nGetDecalageH(), 10);
    EXPECT_EQ(p->pclGetAscenseurV()->nGetPos(), 10);
    p->__Rot90_onVScroll(6, 0);

    p->_UpdateRangeAscenceurH();
    auto eEtatH = [&]() { return dynamic_cast<CChamp*>(p->pclGetAscenseurH())->eGetState(); };
    EXPECT_EQ(eEtatH(), CFenCommun::FEN_GRISE_4);
    for (int i = 0; i < 40; ++i) p->xnTableAjoute_55(L"a\tb\tc\td\te", 0x80);
    p->UpdateGeometry(0, 0);
    p->_UpdateRangeAscenceurH();
    EXPECT_EQ(eEtatH(), CFenCommun::FEN_ACTIF);
}

// The menu setting shows or hides the pictogram: the frame is refreshed
// when that changes, not when it stays.
TEST(ChampTableDisposition, ReglageDuMenuEtPicto) {
    const int nClient = nSommeLargeurs() + 40;
    PTableV p = pTableT<CTableVivante>(0, nClient);
    // The bar shown and style option 5 off: the band reaches over the bar
    // only while the pictogram is not there.
    p->m_bAscV = true;
    SetOptionStyle(*p, 5, 0);
    p->MAJDecalageClient();
    p->UpdateGeometry(0, 0);
    const int nBarre = p->vnGetLargeurAscenceurV();
    ASSERT_TRUE(p->_bDessinPictoMenuCtx());
    // The band starts at the client area's left, inside the frame.
    const auto nGauche = [&] {
        tagPOINT st{0, 0};
        p->GetOffsetZoneClient(&st);
        return static_cast<int>(st.x);
    };
    ASSERT_EQ(p->rcGetBandeauTitre().right, nGauche() + nClient - nBarre);
    struct Cas {
        const wchar_t* pszMenu;
        bool bPicto;
        int nRafraichi;
    };
    const Cas tabCas[] = {{L"<NO CONTEXT MENU>", false, 1}, {L"<no context menu>", false, 0}, {L"Menu1", true, 1},
                          {L"Menu2", true, 0}};
    for (const Cas& c : tabCas) {
        const int n = p->m_nMAJNC;
        p->xSet_PropMenuContextuel(kvvaleursessai::Texte(c.pszMenu), nullptr);
        EXPECT_EQ(p->_bDessinPictoMenuCtx(), c.bPicto) << c.pszMenu;
        EXPECT_EQ(p->m_nMAJNC - n, c.nRafraichi) << c.pszMenu;
        EXPECT_EQ(p->rcGetBandeauTitre().right, nGauche() + (c.bPicto ? nClient - nBarre : nClient)) << c.pszMenu;
    }
}

// The list's offset setter, which the scroll bar, the arrow keys and the
// finger call, moves the table's offset: clamped to the columns' range,
// the titles repainted and only the columns right of the fixed ones moved.
// In vertical mode the finger's vertical moves go through the columns and
// repaint.
TEST(ChampTableDisposition, LeDecalageDeLaListePasseParLaTable) {
    const int nFixe = W(0) + W(1);
    PTableV p = pTableT<CTableVivante>(2, nFixe + W(2) / 2);
    p->ForceHauteurTitre(20);
    p->ForceDecalageClient(0, 20);
    p->UpdateGeometry(0, 0);
    p->UpdateHScrollParams();
    const int nMax = p->nGetRangeH() - p->nGetPageH();
    ASSERT_GT(nMax, 60);
    CChampListe& clListe = *p;
    IScrollable* piDoigt = p->piGetScrollableListe();
    ASSERT_NE(piDoigt, nullptr);
    struct Cas {
        const char* pszNom;
        std::function<void()> fn;
        int nDecalage;
    };
    const Cas tabCas[] = {
        {"valeur", [&] { clListe.SetDecalageHorizontal(50); }, 50},
        {"doigt", [&] { piDoigt->vbScrollH(IScrollable::STInfoScroll{-20, 0, 0, -20, 1}); }, 30},
        {"clavier", [&] { p->_SimuleOperationHScroll(1); }, -1},
        {"au-dela", [&] { clListe.SetDecalageHorizontal(100000); }, nMax},
    };
    for (const Cas& c : tabCas) {
        const int nAvant = p->nGetDecalageH();
        p->Efface();
        c.fn();
        if (c.nDecalage >= 0)
            EXPECT_EQ(p->nGetDecalageH(), c.nDecalage) << c.pszNom;
        else
            EXPECT_GT(p->nGetDecalageH(), nAvant) << c.pszNom;
        // Up to a page the pixels right of the fixed zone move; past it that
        // area is repainted. The titles are repainted either way.
        const bool bPage = std::abs(nAvant - p->nGetDecalageH()) <= p->vnGetLargeurPageAscenceurH();
        if (bPage) {
            ASSERT_EQ(p->m_tabDeplace.size(), 1u) << c.pszNom;
            EXPECT_EQ(p->m_tabDeplace[0].nDx, nAvant - p->nGetDecalageH()) << c.pszNom;
            EXPECT_EQ(p->m_tabDeplace[0].rc.left, nFixe) << c.pszNom;
        } else {
            EXPECT_TRUE(p->m_tabDeplace.empty()) << c.pszNom;
        }
        const auto& tab = p->m_tabRepeint;
        auto bTitres = [&](const CTableVivante::STRepeint& r) { return r.rc.top < 0 && r.rc.left >= (bPage ? 0 : nFixe); };
        auto bSurLesFixes = [&](const CTableVivante::STRepeint& r) {
            return r.bTout || (r.rc.top >= 0 && r.rc.left < nFixe);
        };
        EXPECT_TRUE(std::any_of(tab.begin(), tab.end(), bTitres)) << c.pszNom;
        EXPECT_FALSE(std::any_of(tab.begin(), tab.end(), bSurLesFixes)) << c.pszNom;
        // The fixed columns stay, the others follow the offset.
        EXPECT_EQ(rcColonne(*p, 1, 4).left, W(0)) << c.pszNom;
        EXPECT_EQ(rcColonne(*p, 2, 4).left, nFixe - p->nGetDecalageH()) << c.pszNom;
    }

    p->SetModeRotation90(true);
    p->UpdateGeometry(0, 0);
    clListe.SetDecalageHorizontal(0);
    p->Efface();
    piDoigt->vbScrollV(IScrollable::STInfoScroll{0, 15, 15, 0, 1});
    EXPECT_EQ(p->nGetDecalageH(), 15);
    EXPECT_TRUE(p->m_tabDeplace.empty());
    ASSERT_FALSE(p->m_tabRepeint.empty());
    EXPECT_TRUE(p->m_tabRepeint[0].bTout);
}

// Once a cell has been painted in a drawing mode from 100 to 105, a
// sideways scroll repaints everything from x on; another mode leaves the
// pixels moving.
class ChampTableDispositionPeintre : public kvessai::CFixturePeintre {};

TEST_F(ChampTableDispositionPeintre, CellulePeinteEnMode100A105) {
    const int nClient = 300, nHaut = 100;
    for (const int nMode : {99, 100, 103, 105, 106}) {
        PTableV p = pTableT<CTableVivante>(1, nClient, nHaut);
        p->ForceHauteurTitre(20);
        p->ForceDecalageClient(0, 20);
        p->UpdateGeometry(0, 0);
        p->pclGetOrCreateStyleCell(1, 2)->SetModeDessin(nMode);
        CColonneDeTable* pclCol = p->pclGetColonneSure(2);
        // The cell painted with the caption the table gives it, which marks the table
        CLibelle* pclDrawer = p->_pclGetLibelleDrawer(p->pGetDataLigne(1), 1, 2, false);
        ASSERT_NE(pclDrawer, nullptr);
        sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            pclCol->DrawValueCellRect(clInfo, kvvaleursessai::Texte(L"c"), 1, tagRECT{0, 0, 100, 20}, pclDrawer, 0, 0, 0,
                                      nullptr, nullptr, 0);
        });
        pclDrawer->nRelease();
        const bool bTout = nMode >= 100 && nMode <= 105;
        EXPECT_EQ(p->bRepeintCompletSurScroll(), bTout) << nMode;
        p->Efface();
        p->ScrollHorizontal(-7, W(0));
        EXPECT_EQ(p->m_tabDeplace.size(), bTout ? 0u : 1u) << nMode;
        if (bTout) {
            ASSERT_EQ(p->m_tabRepeint.size(), 1u) << nMode;
            EXPECT_TRUE(bMemeRect(p->m_tabRepeint[0].rc, tagRECT{W(0), -20, nClient, nHaut})) << nMode;
        }
    }
}

}  // namespace
