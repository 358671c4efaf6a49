// Where the table puts its columns on the screen: the display order, the
// columns fixed at the left with the arrow button beside them, the
// rectangles of columns and cells, the horizontal offset with both scroll
// bars, the geometry update on resize, the rotated (vertical) mode in which
// rows run from left to right, and the zones of the title band and frame
// that the mouse code asks about.
//
// In vertical mode every width becomes a height and the reverse: the
// walks below run along y instead of x.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include <QWidget>

#include "gui/controles/Ascenseur.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

// A point this close to a title's far edge is on its border.
constexpr int MARGE_BORD_TITRE = 3;
// The title height and row height of a table turned to vertical mode
// (product units).
constexpr int TAILLE_ROTATION90 = 100;
// The widest scroll bar a style may ask for.
constexpr int LARGEUR_ASCENSEUR_MAX = 4000;
// Zones of the frame.
constexpr ENCZone ZONE_AUCUNE = 0, ZONE_TITRE = 3, ZONE_BORD_COLONNE = 4, ZONE_PICTO_RECHERCHE = 5, ZONE_GRIP_DD = 7,
                  ZONE_PICTO_MENU = 8, ZONE_TOTAUX = 9;
// The mouse state of a row being resized.
constexpr int ETAT_REDIM_LIGNE = 12;
// The bit a repaint gains when it stands for a scroll of the rows.
constexpr unsigned REPEINT_POUR_DEFILEMENT = 0x100;

// The right and bottom edges are excluded, so two rectangles that touch never both claim a point:
// with one ending at 120 and the next starting there, x = 120 belongs to the second alone. An
// empty rectangle contains no point.
bool bPointDans(const tagRECT& rc, int x, int y) {
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// The cast gives null when the current style is not a table style, so the result has to be tested
// before use, as the callers below do.
CStyleTable* pclStyleTable(CChampTable& cl) { return dynamic_cast<CStyleTable*>(cl.pclGetStyle()); }

// Option i (1 to 6) of the table style; the defaults of a style without it.
int nOptionStyle(CChampTable& cl, int i) {
    // The array and nGetOption count from 0 while callers count from 1: option 2 reads entry 1,
    // whose default is 0. The index is not checked here, so i must stay within 1 to 6.
    static constexpr int anDefaut[6] = {1, 0, 1, 1, 1, 0};
    const CStyleTable* pcl = pclStyleTable(cl);
    return pcl ? pcl->nGetOption(i - 1) : anDefaut[i - 1];
}

// A missing column or a negative width counts as 0, so adding up columns never moves a position
// backwards.
int nLargeurCol(CColonneDeTable* pcl) { return pcl ? std::max(0, pcl->nGetLargeurColAPI()) : 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Column order and lookup

bool CChampTable::_bColonneAffichee(int nCol) const {
    // This is the one test for "takes room on screen": the column exists, is not an attribute and
    // is visible. The width sums and the walks over spans all rely on it, so changing it moves
    // drawing and mouse detection together.
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    return pcl && !pcl->vbEstAttribut() && pcl->bIsVisible();
}

// The search follows the display order, but the answer is a creation number, the index that
// pclGetColonneSure takes. It is -1 when no column is shown.
int CChampTable::nGet1erColVisible() const {
    const int n = static_cast<int>(m_tabOrdreAffichage.size());
    for (int i = 0; i < n; ++i)
        if (_bColonneAffichee(m_tabOrdreAffichage[static_cast<size_t>(i)])) return m_tabOrdreAffichage[static_cast<size_t>(i)];
    return -1;
}

int CChampTable::nGetDerniereColVisible() const {
    for (int i = static_cast<int>(m_tabOrdreAffichage.size()) - 1; i >= 0; --i)
        if (_bColonneAffichee(m_tabOrdreAffichage[static_cast<size_t>(i)])) return m_tabOrdreAffichage[static_cast<size_t>(i)];
    return -1;
}

int CChampTable::nGetNextColVisible(int nCol) const {
    if (!bIsValidNumCol(nCol)) return -1;
    const int nPos = nGetNumAffColFromNumCreation(nCol) + 1;
    return nPos < static_cast<int>(m_tabOrdreAffichage.size()) ? m_tabOrdreAffichage[static_cast<size_t>(nPos)] : -1;
}

// Unlike nGet1erColVisible, this walks in creation order. Passing -1 starts at column 0 and so
// finds the first shown column.
int CChampTable::_nGetNumColVisibleSuivante(int nCol) const {
    for (int i = std::max(nCol + 1, 0); i < nGetNbColonneEtAttribut(); ++i)
        if (_bColonneAffichee(i)) return i;
    return -1;
}

int CChampTable::_nGetNumColVisiblePrecedente(int nCol) const {
    // A number past the end is brought back to the count, so passing the count or more starts at
    // the last column.
    for (int i = std::min(nCol, nGetNbColonneEtAttribut()) - 1; i >= 0; --i)
        if (_bColonneAffichee(i)) return i;
    return -1;
}

int CChampTable::_nGetNbColonneVisible() const {
    int n = 0;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) n += _bColonneAffichee(i) ? 1 : 0;
    return n;
}

// The comparison is case-sensitive and the first match in creation order wins. Attributes and
// hidden columns are searched too, so a caller that needs a shown column must test that itself.
int CChampTable::nGetNumColFromName(const wchar_t* pszNom) const {
    if (!pszNom) return -1;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pcl = pclGetColonneSure(i);
        const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
        if (psz && std::wcscmp(psz, pszNom) == 0) return i;
    }
    return -1;
}

int CChampTable::nGetNumColFromPCChamp(const CChamp* pclChamp) const {
    if (!pclChamp) return -1;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pcl = pclGetColonneSure(i);
        if (pcl && pcl->pclGetChamp() == pclChamp) return i;
    }
    return -1;
}

int CChampTable::nGetNumColFromHwnd(const QWidget* pWidget) const {
    if (!pWidget) return -1;
    for (int i = 0; i < nGetNbColonneEtAttribut(); ++i) {
        CColonneDeTable* pcl = pclGetColonneSure(i);
        CChamp* pclChamp = pcl ? pcl->pclGetChamp() : nullptr;
        // The cast only removes const to suit vbOwnHwnd's parameter. Asking the control, instead
        // of comparing pointers, lets it recognise whichever widgets it counts as its own.
        if (pclChamp && pclChamp->vbOwnHwnd(const_cast<QWidget*>(pWidget))) return i;
    }
    return -1;
}

bool CChampTable::vbOwnHwnd(QWidget* pWidget) {
    if (CChampListe::vbOwnHwnd(pWidget)) return true;
    return pWidget && nGetNumColFromHwnd(pWidget) >= 0;
}

bool CChampTable::vbColonneVisibleEOI(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return false;
    // A negative answer means that nothing was set for export and printing, and the screen
    // visibility decides. Otherwise 0 hides the column and a positive value shows it, whatever the
    // screen does.
    const int n = pcl->nGetVisibleExportImpression();
    return n >= 0 ? n != 0 : pcl->bIsVisible();
}

bool CChampTable::vbColonneFixeeAGauche(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    return pcl && pcl->bGetFixeeAGauche();
}

bool CChampTable::bModeFixeeAGaucheActif() {
    // Only the head of the display order is looked at, because the fixed columns are expected to
    // be grouped there. The emptiness test must come first: front() on an empty vector is
    // undefined.
    return !m_tabOrdreAffichage.empty() && vbColonneFixeeAGauche(m_tabOrdreAffichage.front());
}

// Adds the widths from display position nDebut up to, but not including, nFin; hidden columns add
// nothing. With widths 50, 30 (hidden) and 70, positions 0 to 3 give 120. Calling it with (0,
// nPos) therefore gives the distance from the first column to the start of column nPos.
int CChampTable::_nSommeLargeurAff(int nDebut, int nFin) {
    int nSomme = 0;
    nFin = std::min(nFin, static_cast<int>(m_tabOrdreAffichage.size()));
    for (int i = std::max(nDebut, 0); i < nFin; ++i) {
        const int nCol = m_tabOrdreAffichage[static_cast<size_t>(i)];
        if (_bColonneAffichee(nCol)) nSomme += nLargeurCol(pclGetColonneSure(nCol));
    }
    return nSomme;
}

// The zone runs from the arrow button through the leading fixed columns: a button of 20 and fixed
// columns of 50 and 60 end it at 130. The first shown column that is not fixed stops the walk, so
// a fixed column placed after it does not count. With no fixed column the result is the button's
// width. The call also refreshes m_nFinZoneFixe.
int CChampTable::nGetFinZoneFixe() {
    int nFin = _nLargeurBoutonFleche();
    for (int32_t nCol : m_tabOrdreAffichage) {
        if (!_bColonneAffichee(nCol)) continue;
        if (!vbColonneFixeeAGauche(nCol)) break;
        nFin += nLargeurCol(pclGetColonneSure(nCol));
    }
    m_nFinZoneFixe = nFin;
    return nFin;
}

// ---------------------------------------------------------------------------
// Rectangles

void CChampTable::GetRectColonneEx(int nCol, tagRECT* prc, int nFlags) {
    // nFlags is a set of bits: 1 extends the rectangle over the title, 4 applies the horizontal
    // offset, and 0x10, which is read only together with 4, cuts the start at the end of the fixed
    // columns. With none of them the column is placed as if nothing were scrolled. An invalid
    // column gives an empty rectangle.
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    if (!bIsValidNumCol(nCol)) return;
    const bool bRot = vbModeRotation90();
    // Before the control is alive there is no client area to measure, so the initial size stands
    // in for it across the column.
    const int nLargeur = bVivant() ? nGetLargeurZoneClient() : nGetLargeurInitialeAPI();
    const int nHauteur = bVivant() ? nGetHauteurZoneClient() : nGetHauteurInitialeAPI();
    *prc = tagRECT{0, 0, nLargeur, nHauteur};
    const int nPos = nGetNumAffColFromNumCreation(nCol);
    const int nDebut = _nLargeurBoutonFleche() + _nSommeLargeurAff(0, nPos);
    const int nTaille = nLargeurCol(pclGetColonneSure(nCol));
    if (bRot) {
        prc->top = nDebut;
        prc->bottom = nDebut + nTaille;
    } else {
        prc->left = nDebut;
        prc->right = nDebut + nTaille;
    }
    // Titles lie outside the client area, whose origin is the first row's corner, so the rectangle
    // grows to negative coordinates: a title height of 24 gives top = -24. In vertical mode the
    // titles stand at the left, or past the right edge when reading right to left.
    if ((nFlags & 1) && bDessinTitreColonneActif()) {
        const int h = nGetHauteurTitre();
        if (!bRot)
            prc->top -= h;
        else if (vbDroiteAGauche())
            prc->right += h;
        else
            prc->left -= h;
    }
    // Fixed columns ignore the offset. For another column spanning 100 to 180 with an offset of 60
    // the span becomes 40 to 120; if the fixed zone ends at 70, bit 0x10 turns it into 70 to 120.
    // Only the start is cut, so the far edge stays where the column really ends.
    if ((nFlags & 4) && !vbColonneFixeeAGauche(nCol)) {
        auto& nDeb = bRot ? prc->top : prc->left;
        auto& nFinAxe = bRot ? prc->bottom : prc->right;
        nDeb -= m_nDecalageH;
        nFinAxe -= m_nDecalageH;
        if (nFlags & 0x10) nDeb = std::max<int32_t>(nDeb, nGetFinZoneFixe());
    }
}

void CChampTable::GetRectInitialColonne(int nCol, tagRECT* prc) {
    if (!prc) return;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) {
        *prc = tagRECT{0, 0, 0, 0};
        return;
    }
    const int nInitiale = pcl->nGetLargeurInitialeColAPI();
    if (nGetLargeur() <= 0 && nGetHauteur() <= 0) {
        // Before the control has a size only the far edge is known.
        *prc = tagRECT{0, 0, 0, 0};
        (vbModeRotation90() ? prc->bottom : prc->right) = nInitiale;
        return;
    }
    // The position comes from the column's present place, title included, and then only its extent
    // along the column axis is replaced by the initial width.
    GetRectColonneEx(nCol, prc, 1);
    if (vbModeRotation90())
        prc->bottom = prc->top + nInitiale;
    else
        prc->right = prc->left + nInitiale;
}

void CChampTable::GetRectLibelleTitreCol(int nCol, tagRECT* prc) {
    if (!prc) return;
    GetRectColonneEx(nCol, prc, 1);
    if (!bIsValidNumCol(nCol)) return;
    // A height of 0 is taken as not computed yet, so it is worked out here before the band is cut
    // to that height.
    if (nGetHauteurTitre() == 0) MAJHauteurTitre(0);
    const int h = std::max(0, nGetHauteurTitre());
    if (vbModeRotation90()) {
        if (vbDroiteAGauche())
            prc->left = prc->right - h;
        else
            prc->right = prc->left + h;
    } else {
        prc->bottom = prc->top + h;
    }
    if (CStyleTable* pclStyle = pclStyleTable(*this)) {
        // The title's frame is drawn inside the rectangle, so its thickness is taken off all four
        // sides. A thick frame on a small title could turn the rectangle inside out: 8 high with a
        // border of 5 gives top 5 and bottom 3, which the two tests below reduce to an empty one.
        const int nBord = pclStyle->clGetCadreTitreColonne().nGetEpaisseur();
        prc->left += nBord, prc->top += nBord, prc->right -= nBord, prc->bottom -= nBord;
    }
    if (prc->bottom < prc->top) prc->bottom = prc->top;
    if (prc->right < prc->left) prc->right = prc->left;
}

void CChampTable::GetRectAffichageTable(int64_t nLigne, tagRECT* prc) {
    if (!prc) return;
    // The automatic total rows have indices of their own that are no list row, so they get an
    // empty rectangle and never reach the list's computation.
    if (bEstIndiceTotalAuto(nLigne)) {
        *prc = tagRECT{0, 0, 0, 0};
        return;
    }
    GetRectAffichage(static_cast<long>(nLigne), prc, 0);
}

void CChampTable::GetRectAffichageCell(int64_t nLigne, int nPos, tagRECT* prc, const tagRECT* prcLigne) {
    if (!prc) return;
    tagRECT rc{0, 0, 0, 0};
    if (prcLigne) {
        rc = *prcLigne;
    } else {
        // The row's rectangle is already its own cells (its break headers lie
        // above it, its footers below).
        GetRectAffichageTable(nLigne, &rc);
    }
    const bool bRot = vbModeRotation90();
    const int nCol = nGetNumColCreationFromNumAff(nPos);
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    const int nFleche = _nLargeurBoutonFleche();
    const int nClient = bRot ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    // The start is built in stages: first the unscrolled place, then a correction that depends on
    // whether the column is fixed at the right, free, or fixed at the left. nAvantBorne keeps the
    // start as it was before any cut, because the far edge is measured from there.
    int nDebut = nFleche + _nSommeLargeurAff(0, nPos);
    int nAvantBorne = nDebut;
    if (pcl && pcl->vbGetFixeeADroite()) {
        // Columns fixed at the right are placed from the far edge of the client area: with a
        // client of 500 and the last two columns 60 and 40 wide, they start at 400 and 460. The
        // offset does not touch them.
        nDebut = nClient - _nSommeLargeurAff(nPos, static_cast<int>(m_tabOrdreAffichage.size()));
        nAvantBorne = nDebut;
    } else if (!vbColonneFixeeAGauche(nCol)) {
        nDebut -= m_nDecalageH;
        nAvantBorne = nDebut;
        // A cell partly under the fixed columns is cut there, not moved.
        if (bModeFixeeAGaucheActif()) nDebut = std::max(nDebut, nGetFinZoneFixe());
    }
    auto& nDeb = bRot ? rc.top : rc.left;
    auto& nFin = bRot ? rc.bottom : rc.right;
    nDeb = nDebut;
    // The end is counted from the uncut start. A cell starting at 100, scrolled by 60 and 80 wide
    // runs from 40 to 120; with the fixed zone ending at 70 it shows from 70 to 120, where
    // counting from 70 would wrongly give 150. A hidden column gets no width.
    if (_bColonneAffichee(nCol))
        nFin = nAvantBorne + nGetLargeurCellule(nLigne, nCol);
    else
        nFin = nDebut;
    // A cell scrolled entirely under the fixed columns ends before the cut start, for example at
    // 60 against 70, and is made empty.
    if (nFin < nDeb) nFin = nDeb;
    // With vertical merging the cell may be taller than its row, so its own height replaces the
    // row's. In vertical mode that height runs along x.
    if (m_bAvecFusionY && nLigne >= 0 && _bColonneAffichee(nCol)) {
        const int h = nGetHauteurCellule(nLigne, nCol);
        if (bRot)
            rc.right = rc.left + h;
        else
            rc.bottom = rc.top + h;
    }
    *prc = rc;
}

void CChampTable::GetRectUtile(tagRECT* prc) {
    // This is the client area without the strip of the arrow button, which stands at the start of
    // the column axis. The scroll bars are not taken off here.
    if (!prc) return;
    *prc = tagRECT{0, 0, nGetLargeurZoneClient(), nGetHauteurZoneClient()};
    (vbModeRotation90() ? prc->top : prc->left) += _nLargeurBoutonFleche();
}

void CChampTable::ReduitEncorePlusZoneClient(tagRECT* prc) {
    if (!prc) return;
    if (bDessinTitreColonneActif()) {
        const int h = nGetHauteurTitre();
        if (!vbModeRotation90())
            prc->top += h;
        else if (vbDroiteAGauche())
            prc->right -= h;
        else
            prc->left += h;
    }
    // The totals drawn in the frame take their band at the bottom, above
    // the horizontal bar when it is shown.
    if (bVivant() && bTotauxDansZoneNC()) {
        int cw = 0, ch = 0;
        _GetTailleClientSansBarres(&cw, &ch);
        // The difference between the client height and the height left by the bars is the
        // horizontal bar, so the totals and that bar are removed in one step. With a client of
        // 300, a bar of 17 and totals of 40, the bottom rises by 57.
        prc->bottom -= nGetHauteuResultat() + (nGetHauteurZoneClient() - ch);
    }
    if (prc->bottom < prc->top) prc->bottom = prc->top;
    if (prc->right < prc->left) prc->right = prc->left;
}

void CChampTable::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    // The list takes off its own frame first; the title band and the totals are then cut from what
    // remains, so the order decides where they end up.
    CChampListe::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
    ReduitEncorePlusZoneClient(prc);
}

tagPOINT CChampTable::vstGetPosLigne(int64_t nLigne) {
    tagRECT rc{0, 0, 0, 0};
    GetRectAffichageTable(nLigne, &rc);
    return tagPOINT{rc.left, rc.top};
}

bool CChampTable::bColEstVisibleEnEntier(int nCol) {
    // -1 stands for "no column" and counts as entirely visible, so a caller has nothing to scroll
    // into view; another invalid number answers false.
    if (nCol == -1) return true;
    if (!bIsValidNumCol(nCol)) return false;
    const int nPos = nGetNumAffColFromNumCreation(nCol);
    const int nFleche = _nLargeurBoutonFleche();
    const int nDebut = nFleche + _nSommeLargeurAff(0, nPos) - m_nDecalageH;
    const int nMin = vbColonneFixeeAGauche(nCol) ? nFleche : nGetFinZoneFixe();
    const int nClient = vbModeRotation90() ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    return nDebut >= nMin && nDebut + nLargeurCol(pclGetColonneSure(nCol)) <= nClient;
}

// ---------------------------------------------------------------------------
// Positions

namespace {

// The visible columns in display order as spans along the column axis,
// from nOrigine (where the arrow button ends): the non-fixed ones moved by
// the offset and clipped at the fixed-zone end. pfnLargeur gives each
// column's span (0 skips it); f(col, pos, start, clipped start, end)
// answers false to stop.
template <typename FLargeur, typename FVisite>
void ParcourtSpans(CChampTable& cl, int nOrigine, FLargeur fLargeur, FVisite fVisite) {
    const std::vector<int32_t>& tab = cl.tabGetOrdreAffichage();
    // nGetFinZoneFixe counts from the client's origin and includes the button, while nOrigine is
    // the button's end in the caller's coordinates. Taking the button off and adding the origin
    // translates one into the other: a button of 20, a zone end of 130 and an origin of 30 (client
    // shifted by 10) give 140.
    const int nFixe = nOrigine - cl._nLargeurBoutonFleche() + cl.nGetFinZoneFixe();
    int nDebut = nOrigine;
    bool bDecale = false;
    for (size_t i = 0; i < tab.size(); ++i) {
        const int nCol = tab[i];
        if (!cl._bColonneAffichee(nCol)) continue;
        const bool bFixe = cl.vbColonneFixeeAGauche(nCol);
        // The offset is subtracted once, at the first shown column that is not fixed. The
        // following starts inherit it because they are accumulated from nDebut; subtracting it per
        // column would shift them further and further.
        if (!bFixe && !bDecale) {
            bDecale = true;
            nDebut -= cl.nGetDecalageH();
        }
        const int w = fLargeur(nCol);
        // A column without a span in this row is neither visited nor advanced over, so the next
        // one starts at the same place.
        if (w <= 0) continue;
        // The visitor gets both starts. For a column entirely under the fixed zone the cut start
        // lies at or beyond the end, so a test of the form start <= p < end cannot match it.
        const int nDebutVu = bFixe ? nDebut : std::max(nDebut, nFixe);
        if (!fVisite(nCol, static_cast<int>(i), nDebut, nDebutVu, nDebut + w)) return;
        nDebut += w;
    }
}

}  // namespace

int CChampTable::_vnNumColFromPosInLine(int x, int y, int64_t nLigne) {
    const bool bRot = vbModeRotation90();
    // Above the rows (beside them in vertical mode) there is only the title band; when it is not
    // drawn, no column can be there.
    if (!bDessinTitreColonneActif() && (bRot ? x : y) < 0) return -1;
    const int nAxe = bRot ? y : x;
    int nTrouve = -1;
    ParcourtSpans(
        *this, _nLargeurBoutonFleche(),
        [&](int nCol) { return nLigne < 0 ? _nGetLargeurTitreCol(nCol) : nGetLargeurCellule(nLigne, nCol); },
        [&](int nCol, int, int, int nDebutVu, int nFin) {
            if (nAxe >= nDebutVu && nAxe < nFin) {
                nTrouve = nCol;
                return false;
            }
            return true;
        });
    return nTrouve;
}

long CChampTable::nElemFromPos(int nX, int nY) {
    // The list finds the row from the position alone. The column is then looked up once, with that
    // row's cell widths, and the row number climbs while the cell is merged with the one above: if
    // rows 6 and 7 both continue a merge begun at 5, a point on row 7 answers 5. Row 0 ends the
    // climb.
    long nLigne = CChampListe::nElemFromPos(nX, nY);
    if (!m_bAvecFusionY || nLigne < 0) return nLigne;
    // A cell covered from above belongs to the row that starts the merge.
    const int nCol = _vnNumColFromPosInLine(nX, nY, nLigne);
    while (nLigne > 0 && nCol >= 0 && _bCelluleFusionneHaut(nLigne, nCol)) --nLigne;
    return nLigne;
}

int CChampTable::nNumColFromPos(int x, int y) {
    if ((vbModeRotation90() ? x : y) == -1) return -1;
    const long nLigne = nElemFromPos(x, y);
    return _vnNumColFromPosInLine(x, y, nLigne);
}

bool CChampTable::vbPictoRechercheTitre(int nCol, const tagRECT& rcTitre, tagRECT* prcPicto) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    CStyleTable* pclStyle = pclStyleTable(*this);
    // On a false answer *prcPicto is left untouched, so the caller must have initialised its
    // rectangle.
    if (!pclCol || !pclStyle || !pclCol->bGetRechercheAutorisee()) return false;
    CadreTitreColonne& clCadre = pclStyle->clGetCadreTitreColonne();
    tagRECT rc{};
    if (CCadreLibelleAvecSurcharge* pclSurcharge = pclCol->pclGetSurchargeStyleTitre()) {
        // The column's own title style changes the frame (and so where the
        // pictogram sits): place it on a merged copy.
        CadreTitreColonne clCopie(clCadre);
        // The style's frame was obtained by reference and serves all the columns; merging one
        // column's title style straight into it would change the other titles as well.
        CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(&clCopie, *pclSurcharge);
        clCopie.GetRectIndicateurRecherche(rcTitre, &rc);
    } else {
        clCadre.GetRectIndicateurRecherche(rcTitre, &rc);
    }
    if (prcPicto) *prcPicto = rc;
    return true;
}

ENCZone CChampTable::_eGetZoneDansTitre(int x, int y, STPosLoupe* pstPos) {
    const tagRECT& rcB = m_rcBandeauTitre;
    // x and y are in the frame's coordinates, like m_rcBandeauTitre, and not in the client's.
    // Anything outside the band is answered before the columns are walked.
    if (x < rcB.left || x >= rcB.right || y < rcB.top || y >= rcB.bottom) return ZONE_AUCUNE;
    const bool bRot = vbModeRotation90();
    const int nAxe = bRot ? y : x;
    const FEN_ETAT eEtat = eGetState();
    const bool bGrise = eEtat == FEN_GRISE || eEtat == FEN_GRISE_4;
    ENCZone eZone = ZONE_AUCUNE;
    ParcourtSpans(
        *this, bRot ? rcB.top : rcB.left, [&](int nCol) { return _nGetLargeurTitreCol(nCol); },
        [&](int nCol, int, int, int nDebutVu, int nFin) {
            tagRECT rcTitre = bRot ? tagRECT{rcB.left, nDebutVu, rcB.right, nFin} : tagRECT{nDebutVu, rcB.top, nFin, rcB.bottom};
            tagRECT rcPicto{0, 0, 0, 0};
            // The order of the tests sets the priority: the search pictogram wins over the border,
            // and the border over the rest of the title. A greyed table does not offer the
            // pictogram, and its place then counts as ordinary title.
            if (!bGrise && vbPictoRechercheTitre(nCol, rcTitre, &rcPicto) && x >= rcPicto.left && x < rcPicto.right &&
                y >= rcPicto.top && y < rcPicto.bottom)
                eZone = ZONE_PICTO_RECHERCHE;
            else if (std::abs(nAxe - nFin) <= MARGE_BORD_TITRE)
                eZone = ZONE_BORD_COLONNE;
            else if (nAxe >= nDebutVu && nAxe < nFin)
                eZone = ZONE_TITRE;
            // The walk goes on until a column claims the point. As the margin reaches 3 pixels on
            // both sides of the far edge, a title ending at 120 owns 117 to 123: x = 122 already
            // lies over the next title but resizes the column before it, which is visited first.
            if (eZone == ZONE_AUCUNE) return true;
            if (pstPos) pstPos->nColonne = nCol;
            return false;
        });
    return eZone;
}

ENCZone CChampTable::eGetZoneFromPosNC(int nX, int nY, int* pnCol) {
    STPosLoupe st;
    const ENCZone e = veGetZoneFromPosNCExt(nX, nY, &st);
    if (pnCol) *pnCol = st.nColonne;
    return e;
}

bool CChampTable::_bPointDansTitreCol(int nX, int nY, int nCol) {
    STPosLoupe st;
    // Only the plain title zone counts: a point on a border or on the search pictogram answers
    // another zone, hence false, even over the right column.
    return _eGetZoneDansTitre(nX, nY, &st) == ZONE_TITRE && st.nColonne == nCol;
}

// Works in client coordinates, and *pnPos receives a display position, not a creation number. Over
// a row the cells' own widths are used, so the borders found are those of that row; outside the
// rows the column widths serve.
bool CChampTable::_bZoneResizeCol(int nX, int nY, int* pnPos) {
    const bool bRot = vbModeRotation90();
    const long nLigne = nElemFromPos(nX, nY);
    const int nAxe = bRot ? nY : nX;
    bool bTrouve = false;
    ParcourtSpans(
        *this, _nLargeurBoutonFleche(),
        [&](int nCol) { return nLigne < 0 ? nLargeurCol(pclGetColonneSure(nCol)) : nGetLargeurCellule(nLigne, nCol); },
        [&](int, int nPos, int, int, int nFin) {
            // The first border within 3 pixels in display order wins. With borders at 200 and 204,
            // a point at 202 is near both and gives the column ending at 200.
            if (std::abs(nAxe - nFin) > MARGE_BORD_TITRE) return true;
            if (pnPos) *pnPos = nPos;
            bTrouve = true;
            return false;
        });
    return bTrouve;
}

ENCZone CChampTable::veGetZoneFromPosNCExt(int x, int y, STPosLoupe* pstPos) {
    // The result is reset first, so a zone that involves no column cannot leave the number of an
    // earlier call in it.
    if (pstPos) *pstPos = STPosLoupe{};
    // The frame's own zones (the drop-down grip 7, the scroll bars, the
    // bottom edge of a drop-down list), as the list answers them; the grip
    // comes before the context-menu pictogram.
    const int eListe = eGetZoneFromPointNC(tagPOINT{x, y});
    if (eListe == ZONE_GRIP_DD) return eListe;
    if (_bDessinPictoMenuCtx()) {
        tagRECT rc{0, 0, 0, 0};
        _GetRectDessinPictoMenuCtx(&rc);
        if (bPointDans(rc, x, y)) return ZONE_PICTO_MENU;
    }
    if (eListe != 0) return eListe;
    if (const ENCZone e = _eGetZoneDansTitre(x, y, pstPos); e != ZONE_AUCUNE) return e;
    tagPOINT stDecalage{0, 0};
    GetOffsetZoneClient(&stDecalage);
    // The title zones were tested in frame coordinates, while the rows and _bZoneResizeCol work
    // from the client's origin, so the point is translated here. The original x and y are still
    // needed for the totals band further down.
    const int xc = x - stDecalage.x, yc = y - stDecalage.y;
    int nClient = vbModeRotation90() ? nGetLargeurZoneClient() : nGetHauteurZoneClient();
    // The totals band below the rows has no column borders.
    tagRECT rcTotaux{0, 0, 0, 0};
    GetRectTotauxNC(&rcTotaux);
    // The totals rectangle is in frame coordinates and nClient in client ones, hence the
    // subtraction. With a client origin at y = 34 and totals starting at 277, column borders are
    // looked for only down to 243.
    if (rcTotaux.bottom > rcTotaux.top) nClient = std::min<int>(nClient, rcTotaux.top - stDecalage.y);
    int nPos = -1;
    if ((vbModeRotation90() ? xc : yc) >= 0 && (vbModeRotation90() ? xc : yc) < nClient && _bZoneResizeCol(xc, yc, &nPos)) {
        CColonneDeTable* pcl = _pclGetColByAffOrder(nPos);
        // A border that cannot be dragged is not reported; the point then goes on to the totals
        // test or ends as no zone.
        if (pcl && pcl->bGetAjustable()) {
            if (pstPos) pstPos->nColonne = nGetNumColCreationFromNumAff(nPos);
            return ZONE_BORD_COLONNE;
        }
    }
    if (rcTotaux.bottom > rcTotaux.top) {
        const tagRECT& rc = rcTotaux;
        if (bPointDans(rc, x, y)) {
            // The totals' cells follow the column widths and the offset.
            int nCol = -1;
            // The origin is the client's offset plus the button because x is still a frame
            // coordinate here. If no column lies under the point, the zone is still the totals and
            // the column is -1.
            ParcourtSpans(
                *this, stDecalage.x + _nLargeurBoutonFleche(), [&](int c) { return nLargeurCol(pclGetColonneSure(c)); },
                [&](int c, int, int, int nDebutVu, int nFin) {
                    if (x < nDebutVu || x >= nFin) return true;
                    nCol = c;
                    return false;
                });
            if (pstPos) pstPos->nColonne = nCol;
            return ZONE_TOTAUX;
        }
    }
    return ZONE_AUCUNE;
}

void CChampTable::VisiteColonnesVisible(IVisiteurColonne& clVisiteur) {
    const tagRECT& rcB = m_rcBandeauTitre;
    const bool bRot = vbModeRotation90();
    const int nClient = bRot ? nGetLargeurZoneClient() : nGetHauteurZoneClient();
    bool bDemande = false, bDecaler = true;
    const int nDecalage = m_nDecalageH;
    // The offset applies unless the visitor declines it at the first
    // non-fixed column.
    const std::vector<int32_t>& tab = m_tabOrdreAffichage;
    const int nOrigine = bRot ? rcB.top : rcB.left;
    // The same translation as in ParcourtSpans: the end of the fixed zone is brought into the
    // coordinates of the title band.
    const int nFixe = nOrigine - _nLargeurBoutonFleche() + nGetFinZoneFixe();
    int nDebut = nOrigine;
    for (size_t i = 0; i < tab.size(); ++i) {
        const int nCol = tab[i];
        if (!_bColonneAffichee(nCol)) continue;
        const bool bFixe = vbColonneFixeeAGauche(nCol);
        if (!bFixe && !bDemande) {
            bDemande = true;
            // The visitor is asked once, and only when there is an offset. If it declines, the
            // free columns are given at their unscrolled places, and the cut at the fixed zone is
            // dropped below, since nothing slides under the fixed columns any more.
            if (nDecalage > 0) bDecaler = clVisiteur.vbDecaleDe(nDecalage);
            if (bDecaler) nDebut -= nDecalage;
        }
        const int w = _nGetLargeurTitreCol(nCol);
        if (w <= 0) continue;
        const int nDebutVu = bFixe || !bDecaler ? nDebut : std::max(nDebut, nFixe);
        const tagRECT rcTitre = bRot ? tagRECT{rcB.left, nDebutVu, rcB.right, nDebut + w} : tagRECT{nDebutVu, rcB.top, nDebut + w, rcB.bottom};
        const tagRECT rcCol = bRot ? tagRECT{rcB.right, nDebutVu, rcB.right + nClient, nDebut + w}
                                   : tagRECT{nDebutVu, rcB.bottom, nDebut + w, rcB.bottom + nClient};
        // The visitor receives the creation number, the display position, the column, the title's
        // rectangle and that of the cells beside it. Answering false ends the visit, for instance
        // once the wanted column is found.
        if (!clVisiteur.vbVisite(nCol, static_cast<int>(i), pclGetColonneSure(nCol), rcTitre, rcCol)) return;
        nDebut += w;
    }
}

// ---------------------------------------------------------------------------
// Horizontal scrolling and scroll bars

int CChampTable::_nCalcLargeurMaxData(bool bAvecFixe) {
    // Both results carry one extra pixel, which callers comparing exact widths take off again.
    // With a button of 20, fixed columns of 110 in all and free ones of 300, the total is 430: the
    // answer is 431 with the fixed zone and 430 - 130 + 1 = 301 without it.
    const int nTout = _nLargeurBoutonFleche() + _nSommeLargeurAff(0, static_cast<int>(m_tabOrdreAffichage.size()));
    return bAvecFixe ? nTout + 1 : nTout - nGetFinZoneFixe() + 1;
}

int CChampTable::vnGetLargeurPageAscenceurH() {
    if (vbModeRotation90()) return nGetHauteurZoneClient() - (nGetFinZoneFixe() - _nLargeurBoutonFleche());
    return std::max(1, nGetLargeurZoneClient() - nGetFinZoneFixe());
}

void CChampTable::UpdateHScrollParams() {
    int nRange = _nCalcLargeurMaxData(false);
    int nPage = vnGetLargeurPageAscenceurH();
    if (const int a = _nLargeurBoutonFleche(); a > 0) {
        nPage -= a;
        nRange -= a;
    }
    if (!vbModeRotation90()) nGetFinZoneFixe();
    // The page is never empty, even when the fixed zone fills the client.
    nPage = std::max(1, std::min(nPage, nRange));
    // The range is stretched so that the present offset stays valid. If columns shrink and leave a
    // range of 200 for a page of 150 at offset 131, the range becomes 281 and the view does not
    // jump back on a mere refresh of the parameters.
    if (nPage + m_nDecalageH > nRange) nRange = nPage + m_nDecalageH;
    m_nRangeH = nRange;
    m_nPageH = nPage;
    // The list's offset setter holds the offset within the content.
    SetLargeurContenu(std::max(0, nRange - nPage) + nGetLargeurElementAPI());
}

void CChampTable::SetDecalageHTable(int n) {
    // The limits are refreshed before the clamp, because widths may have changed since the last
    // scroll. With a range of 281 and a page of 150 the offset is held within 0 to 131; when
    // everything fits, range and page are equal and only 0 remains.
    UpdateHScrollParams();
    const int nAncien = m_nDecalageH;
    m_nDecalageH = std::clamp(n, 0, std::max(0, m_nRangeH - m_nPageH));
    // The pixels move against the offset: going from 40 to 60 passes -20 and shifts the columns to
    // the left. A request clamped back to the present offset scrolls nothing.
    if (m_nDecalageH != nAncien && bVivant()) ScrollHorizontal(nAncien - m_nDecalageH, nGetFinZoneFixe());
}

void CChampTable::SetDecalageHorizontal(int nDecalage) {
    const int nAncien = m_nDecalageH;
    if (bInDessinZR()) {
        // Drawn inside a looper: the offset only, nothing scrolls.
        UpdateHScrollParams();
        m_nDecalageH = std::clamp(nDecalage, 0, std::max(0, m_nRangeH - m_nPageH));
        return;
    }
    SetDecalageHTable(nDecalage);
    // The old offset was saved before the call because SetDecalageHTable has already changed the
    // field. When it did not move, the bar and the frame are left alone.
    if (m_nDecalageH == nAncien || !bVivant()) return;
    // The bar that moves through the columns follows (the vertical one in
    // vertical mode); without it the frame is drawn again.
    if (vbModeRotation90()) {
        if (vbAscenceurVNeeded())
            _RepositionneAscenceurV();
        else
            InvalidateNC();
    } else if (vbAscenceurHNeeded()) {
        _RepositionneAscenceurH();
    } else {
        InvalidateNC();
    }
}

void CChampTable::_vScrollZoneClient(int nDx, const tagRECT& rcZone) {
    // As the list moves its pixels, without painting: the caller paints
    // once, after every zone moved.
    if (m_bEnChangeAgencement) {
        Invalidate(&rcZone, 257);
        return;
    }
    // Without a widget, or when the pixels may not be moved, the whole zone is marked for
    // repainting instead, which gives the same picture at a higher cost.
    if (!pGetWidget() || !_bScrollHorizontalOkParScrollWindow()) {
        Invalidate(&rcZone, 0);
        return;
    }
    // The strip that the move leaves without valid pixels: nDx = -20 uncovers the last 20 columns
    // of pixels at the right, nDx = 15 the first 15 at the left. Only that strip needs new
    // drawing.
    const tagRECT rcDecouvert = nDx > 0 ? tagRECT{rcZone.left, rcZone.top, rcZone.left + nDx, rcZone.bottom}
                                        : tagRECT{rcZone.right + nDx, rcZone.top, rcZone.right, rcZone.bottom};
    _DeplacePixelsClient(nDx, 0, rcZone, rcDecouvert, 256);
}

void CChampTable::ScrollHorizontal(int nDx, int nX) {
    // A zero shift must stop here: the tests below compare its size and parity, and there would be
    // nothing to move or uncover.
    if (!bVivant() || nDx == 0) return;
    // The totals in the frame follow the columns.
    if (bTotauxDansZoneNC()) _InvalidateTotauxNC();
    CStyleTable* pclStyle = pclStyleTable(*this);
    const bool bBandeau9Images = pclStyle && pclStyle->clGetBandeauSelection().eGetStyle() == CADRE_9IMAGES;
    const int cw = nGetLargeurZoneClient(), ch = nGetHauteurZoneClient();
    const bool bTitres = bDessinTitreColonneActif();
    // The fixed columns never move: x is at least where they end.
    const int nGauche = vbModeRotation90() ? std::max(nX, 0) : std::max({nX, 0, nGetFinZoneFixe()});
    // A shift larger than the page is also drawn again whole, since no pixel now visible would
    // still be of use after it. The other conditions describe content that does not simply slide
    // with the columns.
    if (bBandeau9Images || vbAvecRupture() || vbModeRotation90() || bRepeintCompletSurScroll() ||
        std::abs(nDx) > vnGetLargeurPageAscenceurH()) {
        // What cannot be moved as pixels: the whole area from x on, the
        // titles included, painted at once.
        if (vbModeRotation90()) {
            Invalidate(nullptr, 0);
        } else {
            const tagRECT rc{nGauche, bTitres ? -nGetHauteurTitre() : 0, cw, ch};
            Invalidate(&rc, 0);
        }
        UpdateWindow();
    } else {
        if (bTitres) _InvalidateBandeauTitre();
        // An even shift leaves alternating dots in step, so the area can move in one piece; an odd
        // one would put moved and newly drawn dots out of phase. The bit test also holds for
        // negative shifts: -3 & 1 is 1.
        if (nOptionStyle(*this, 2) != 0 && (nDx & 1) != 0) {
            // A dotted grid keeps its pattern only row by row: each visible
            // row moves alone and its last pixel line is drawn again; what
            // lies below the last row is drawn again whole.
            const long nPremier = nGetPosPremierVisible();
            // One row more than the visible count is taken, to reach a row that shows only in part
            // at the bottom, and the number of rows bounds it. Rows without height or outside the
            // client area are skipped in the loop.
            const long nFin = std::min<long>(nListeOccurrence(), nPremier + nGetNbLignesVisibles() + 1);
            int nBasLignes = 0;
            for (long l = std::max(0L, nPremier); l < nFin; ++l) {
                tagRECT rcL{0, 0, 0, 0};
                GetRectAffichageTable(l, &rcL);
                if (rcL.bottom <= rcL.top || rcL.bottom <= 0 || rcL.top >= ch) continue;
                _vScrollZoneClient(nDx, tagRECT{nGauche, rcL.top, cw, rcL.bottom});
                const tagRECT rcDerniere{nGauche, rcL.bottom - 1, cw, rcL.bottom};
                Invalidate(&rcDerniere, 0);
                nBasLignes = std::max<int>(nBasLignes, rcL.bottom);
            }
            if (nBasLignes < ch) {
                const tagRECT rcDessous{nGauche, nBasLignes, cw, ch};
                Invalidate(&rcDessous, 0);
            }
        } else {
            _vScrollZoneClient(nDx, tagRECT{nGauche, 0, cw, ch});
        }
        // Painted once, after every zone moved.
        UpdateWindow();
    }
    // The control in edit, the edit controls shown over their columns, the
    // focus mark, then the columns told where they are now.
    MAjColonneEnSaisie();
    for (int32_t nCol : m_tabOrdreAffichage) {
        CColonneDeTable* pcl = _bColonneAffichee(nCol) ? pclGetColonneSure(nCol) : nullptr;
        CChamp* pclChamp = pcl && pcl->bGetSaisissable() ? pcl->pclGetChamp() : nullptr;
        if (pclChamp && pclChamp->bVivant()) pclChamp->UpdateWindow();
    }
    _InvalidateElemFocusScrollH();
    if (bTitres) UpdateWindow();
    // The columns are told last, when the offset, the pixels and the edit controls have settled,
    // so that code reacting to the notice reads final positions.
    _NotifieColPositionChangedSiPasVerrou(0);
}

bool CChampTable::__bAscenceurInutileCarRedimAutoCol(int nLargeur, int nTotal) {
    const int nGrow = _vnNumColGrowing();
    // This also rules out a missing column: _bColonneAffichee answers false for null, so pcl can
    // be used below without another test.
    if (!_bColonneAffichee(nGrow)) return false;
    CColonneDeTable* pcl = pclGetColonneSure(nGrow);
    // The bar can be spared when the growing column can absorb the shortage. With 400 available,
    // 450 of columns and a growing column of 120, it would shrink to 70: enough for a minimum of
    // 60, not for one of 80.
    return nLargeur + nLargeurCol(pcl) - nTotal >= pcl->nGetLargeurMinEcr();
}

bool CChampTable::_bAscenceurPourColNeeded(int nLargeur) {
    // A table already scrolled keeps its bar even if the columns would now fit; otherwise the user
    // could no longer bring back the part moved out of view.
    if (m_nDecalageH > 0) return true;
    const int nTotal = _nCalcLargeurMaxData(true);
    // nTotal holds the extra pixel of _nCalcLargeurMaxData, so 1 is added on the other side:
    // columns of exactly 400 in a width of 400 need no bar.
    if (nLargeur + 1 >= nTotal) return false;
    const int nClient = vbModeRotation90() ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    // At the real client size and outside a resize, the growing column has no say: columns wider
    // than the area need the bar. For another size, or during a resize, the question is whether
    // that column could still give way.
    if (nLargeur == nClient && !m_bEnChangementTaille) return true;
    return !__bAscenceurInutileCarRedimAutoCol(nLargeur, nTotal - 1);
}

bool CChampTable::_vbAscenceurHReallyNeeded(int nTaille) {
    // The axes are exchanged in vertical mode: the horizontal bar then moves through the rows and
    // follows the list's rule for its vertical bar, while the other bar serves the columns.
    return vbModeRotation90() ? CChampListe::_vbAscenceurVReallyNeeded(nTaille) : _bAscenceurPourColNeeded(nTaille);
}

bool CChampTable::_vbAscenceurVReallyNeeded(int nTaille) {
    return vbModeRotation90() ? _bAscenceurPourColNeeded(nTaille) : CChampListe::_vbAscenceurVReallyNeeded(nTaille);
}

bool CChampTable::_bSommeLargeurColSuperieureAZoneUtile(int nLargeur) {
    if (vbModeRotation90()) return CChampListe::_vbAscenceurVReallyNeeded(nLargeur);
    // Tells whether the columns plus nLargeur more pixels exceed the client width. With a client
    // of 400, columns of 390 and 17 extra, 401 < 408 is true. The present offset is credited to
    // the client side.
    return nGetLargeurZoneClient() + std::max(1, m_nDecalageH + 1) < nLargeur + _nCalcLargeurMaxData(true);
}

int CChampTable::vnGetLargeurAscenceurV() {
    const CStyleTable* pcl = pclStyleTable(*this);
    const int n = pcl ? pcl->nGetLargeurAscenceur() : 0;
    // The style's width is in product units and is converted before the cap applies. Zero, a
    // negative value or a style that is not a table style leaves the choice to the list.
    return n > 0 ? std::min(nConvertKVVersAPI(n), LARGEUR_ASCENSEUR_MAX) : CChampListe::vnGetLargeurAscenceurV();
}

int CChampTable::vnGetHauteurAscenceurH() {
    const CStyleTable* pcl = pclStyleTable(*this);
    const int n = pcl ? pcl->nGetLargeurAscenceur() : 0;
    return n > 0 ? nConvertKVVersAPI(n) : CChampListe::vnGetHauteurAscenceurH();
}

void CChampTable::_vGetRectVScrollbar(tagRECT* prc) {
    CChampListe::_vGetRectVScrollbar(prc);
    if (!prc) return;
    if (vbModeRotation90()) {
        // In vertical mode this bar moves the columns along y, so it starts below the fixed ones,
        // which it does not move.
        prc->top += nGetFinZoneFixe();
    } else if (nOptionStyle(*this, 5) != 0 && bDessinTitreColonneActif() && !_bDessinPictoMenuCtx()) {
        // Beside the titles, unless the pictogram sits there.
        prc->top -= nGetHauteurTitre();
    }
}

void CChampTable::_vGetRectHScrollbar(tagRECT* prc) {
    CChampListe::_vGetRectHScrollbar(prc);
    if (!prc) return;
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    // The maximum only moves the left end further right, never before the place the list chose.
    // The bar starts after the titles in vertical mode, and otherwise after the fixed columns, so
    // that it spans the part that scrolls.
    if (vbModeRotation90())
        prc->left = std::max<int32_t>(prc->left, st.x + nGetHauteurTitre());
    else
        prc->left = std::max<int32_t>(prc->left, st.x + nGetFinZoneFixe());
}

void CChampTable::__Rot90_onVScroll(unsigned long nCode, long nPosition) {
    if (!vbModeRotation90()) {
        _onScrollData(static_cast<int>(nCode), 0);
        return;
    }
    // The table is in vertical mode from here on, so this bar drives the column offset. Unknown
    // codes, and messages for a bar that the columns do not need, are dropped before anything
    // changes.
    if (nCode > 8 || !_bAscenceurPourColNeeded(nGetHauteurZoneClient())) return;
    UpdateHScrollParams();
    int n = m_nDecalageH;
    // Codes 0 and 1 move by 10 pixels, 4 and 5 carry an absolute position, 6 goes to the start and
    // 7 to the furthest offset, for example 281 - 150 = 131. Code 8 changes no offset and only
    // puts the bar back in line with it.
    switch (nCode) {
        case 0: n -= 10; break;
        case 1: n += 10; break;
        case 2: n -= nGetLargeurZoneClient(); break;
        case 3: n += nGetLargeurZoneClient(); break;
        case 4:
        case 5: n = static_cast<int>(nPosition); break;
        case 6: n = 0; break;
        case 7: n = m_nRangeH - m_nPageH; break;
        case 8: _RepositionneAscenceurV(); return;
        default: return;
    }
    // n may be negative or too large at this point; the setter clamps it. The bar is placed
    // afterwards from the offset really kept, so it does not stay where a step went past the end.
    SetDecalageHTable(n);
    _RepositionneAscenceurV();
}

void CChampTable::vMontreElement(long nLigne, unsigned nFlags) {
    CChampListe::vMontreElement(nLigne, nFlags);
    // A break header that stays at the top must not hide the row.
    if (!vbAvecRupture() || nLigne <= 0 || !_bHautRupureToujoursVisibleExiste()) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectAffichageTable(nLigne, &rc);
    // The row counts as hidden when it ends above the bottom of the header that stays at the top:
    // with a header of 30, a row ending at 25 cannot be seen. Showing the row before it moves the
    // wanted one down. Row 0 was excluded above, so nLigne - 1 is a valid row.
    if (rc.bottom < _nGetHauteurRuptureHaut(nLigne)) CChampListe::vMontreElement(nLigne - 1, nFlags);
}

void CChampTable::TablePositionVisible(int64_t nLigne) {
    const long n = llListeOccurrence();
    // An empty table must leave here: the upper bound below would be -1, and std::clamp is
    // undefined when the upper bound is less than the lower.
    if (n <= 0) return;
    vMontreElement(static_cast<long>(std::clamp<int64_t>(nLigne, 0, n - 1)), 6);
}

// ---------------------------------------------------------------------------
// Geometry

void CChampTable::_UpdateGeometryTableEx(int nDx, int nDy, unsigned nFlags) {
    const bool bRot = vbModeRotation90();
    // The flag is saved and put back at the end instead of being cleared, so a call made inside a
    // larger resize does not end that state too early. _bAscenceurPourColNeeded reads it to let
    // the growing column give way.
    const int32_t bAvant = m_bEnChangementTaille;
    const bool bTaille = (bRot ? nDy : nDx) != 0;
    if (bTaille) m_bEnChangementTaille = 1;
    CChampListe::UpdateGeometry(nDx, nDy);
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    // The client size holds the bars (child widgets inside it): the band
    // and the columns get what is left, the same on every update.
    int cw = 0, ch = 0;
    _GetTailleClientSansBarres(&cw, &ch);
    const int h = nGetHauteurTitre();
    const int a = _nLargeurBoutonFleche();
    // The band lies just outside the client area, against the first row, and starts after the
    // arrow button. With the client origin at (10, 34), a title height of 24 and a button of 20,
    // it begins at (30, 10) and ends at y = 34.
    if (!bRot) {
        m_rcBandeauTitre = tagRECT{st.x + a, st.y - h, st.x + cw, st.y};
        if (nOptionStyle(*this, 5) == 0 && bAscenceurVPresentEtVisible() && !_bDessinPictoMenuCtx())
            m_rcBandeauTitre.right += vnGetLargeurAscenceurV();
    } else if (vbDroiteAGauche()) {
        m_rcBandeauTitre = tagRECT{st.x + cw, st.y + a, st.x + cw + h, st.y + ch};
    } else {
        m_rcBandeauTitre = tagRECT{st.x - h, st.y + a, st.x, st.y + ch};
    }
    // The growing column, then the anchored ones.
    const int nGrow = _vnNumColGrowing();
    // The growing column is fitted before the others, because the anchoring of the rest and the
    // scroll range below depend on the width it gets.
    if (!m_bAncrageSuspendu && bIsValidNumCol(nGrow)) {
        const int nClient = bRot ? ch : cw;
        const bool bDepasse = _nCalcLargeurMaxData(true) - 1 > nClient;
        // Once the table is scrolled, the growing column is fitted only on a real resize or when
        // the columns no longer overflow. Unscrolled, it is fitted during a change of column
        // visibility or when no bar is needed; otherwise the overflow is left to the bar.
        const bool bApplique = m_nDecalageH > 0 ? (bTaille || !bDepasse)
                                                : (m_bMAJVisibiliteColEnCours || !_bAscenceurPourColNeeded(nClient));
        if (bApplique) _AppliqueAncrageCol_Mono(nGrow);
    }
    // Bit 2 counts only together with bit 1: flags 0 and 2 give mode 0, flag 1 gives mode 3 and
    // flags 3 give mode 4.
    const int nMode = (nFlags & 1) ? ((nFlags & 2) ? 4 : 3) : 0;
    const int nDelta = bRot ? nDy : nDx;
    _AppliqueAncrageCol_Multi(nDelta, nMode);
    // The range and page come after both anchorings since they are computed from the final column
    // widths.
    UpdateHScrollParams();
    // Break rows are as wide as the columns.
    if (vbAvecRupture() && nDelta != 0 && (bIsValidNumCol(nGrow) || _bColonneAncreeExiste()))
        _vOnLargeurElementChanged(nDelta);
    m_bEnChangementTaille = bAvant;
}

void CChampTable::UpdateOnColChangeVisible(bool bToutesLignes, int64_t, bool bForce) {
    // The height cache goes first, so that the steps below do not work with row heights kept from
    // the previous set of columns.
    clGetCacheHauteur().SetInvalide();
    UpdateListeOccurrence(0);
    MAjColonneEnSaisie();
    if (bToutesLignes) _GestionHauteurAuto_TouteLigneVisible(0);
    if (bVivant() && !(m_byFlags & FLAG_VERROU_MAJ)) {
        const int32_t bAvant = m_bMAJVisibiliteColEnCours;
        // While this flag is set, _UpdateGeometryTableEx fits the growing column in an unscrolled
        // table even if the columns overflow, so showing or hiding a column shares out the room
        // again. The old value is restored to allow nested calls.
        m_bMAJVisibiliteColEnCours = 1;
        _UpdateGeometryTableEx(0, 0, bForce ? 3u : 1u);
        m_bMAJVisibiliteColEnCours = bAvant;
    }
    if (nGetFinZoneFixe() > 0) UpdateHScrollParams();
    if (bVivant()) {
        MAJZoneNC();
        InvalidateNC();
    }
}

// ---------------------------------------------------------------------------
// Vertical mode

void CChampTable::_vSetVertical(bool bVertical) {
    // The table turns when the language's vertical setting is off.
    const bool bRotation = !bVertical;
    // Asking for the mode already in force must do nothing: a second pass would swap the layout
    // parameters back and set the column widths again from a row height that has already been
    // replaced.
    if (bRotation == (m_bRotation90 != 0)) return;
    m_bRotation90 = bRotation;
    if (bRotation && !bModeEdition()) {
        // The row height is read before SetHauteurLigneSansMarge replaces it, because it becomes
        // the width of the columns: once turned, a column's width is measured along y, where the
        // row height was.
        const int nAncienneHauteur = m_nHauteurLigneDefaut;
        if (CStyleTable* pcl = pclStyleTable(*this)) pcl->SetHauteurTitre1Ligne(TAILLE_ROTATION90);
        m_nHauteurTitre = nConvertKVVersAPI(TAILLE_ROTATION90);
        SetHauteurLigneSansMarge(TAILLE_ROTATION90);
        for (CColonneDeTable* pclCol : m_tabColonnes)
            if (pclCol) pclCol->SetLargeurColKV(nAncienneHauteur);
    }
    // The swap also happens in edit mode, unlike the change of sizes above. As it is its own
    // inverse, turning the table back restores the order.
    std::swap(m_anParamLayout[0], m_anParamLayout[1]);
    // The layout is rebuilt and the geometry computed before the repaint and the scroll bars
    // below, which depend on both.
    if (bVivant() && !bModeEdition()) {
        _UpdateLayout(6, -1, 0);
        UpdateGeometry(0, 0);
    }
    if (bVivant()) {
        Invalidate(nullptr, 0);
        MAJZoneNC();
        UpdateGeometryAscenceurV();
        UpdateGeometryAscenceurH();
        _vUpdateParamsAscenceurData();
    }
}

CLayoutManager_Base* CChampTable::_pclCreeLayoutRotation90(CLayoutManager_Base* pclVertical) {
    if (!pclVertical) return nullptr;
    // The new manager takes over the provider of the old one, so the provider is read before the
    // old manager is released. The caller gives up its reference to pclVertical and must use the
    // returned manager; null gives null and releases nothing.
    auto* pcl = new CLayoutManager_SimpleHorizontal(pclVertical->piGetFournisseur());
    pclVertical->Release();
    return pcl;
}

// ---------------------------------------------------------------------------
// Window events passed on to the column controls

void CChampTable::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    CChampListe::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    for (CColonneDeTable* pcl : m_tabColonnes) {
        CChamp* pclChamp = pcl ? pcl->pclGetChamp() : nullptr;
        // The table's own change is made first, then passed on to the controls of the columns that
        // are alive, hidden columns included.
        if (pclChamp && pclChamp->bVivant()) pclChamp->onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    }
    // A column control that the plane change left hidden comes back while
    // the table shows in the new plane.
    if (bVivant() && bIsVisible() && bEstVisibleDansPlan(nPlanApres, 0)) {
        for (CColonneDeTable* pcl : m_tabColonnes) {
            CChamp* pclChamp = pcl && pcl->bIsVisible() ? pcl->pclGetChamp() : nullptr;
            // A control is shown again only if the column, the control and its own visible state
            // all agree; one hidden on purpose stays hidden, and a widget already on screen is
            // left alone.
            const bool bMontre = pclChamp && pclChamp->bVivant() && pclChamp->bIsVisible();
            QWidget* pWidget = bMontre ? pclChamp->pGetWidget() : nullptr;
            if (pWidget && !pWidget->isVisible()) pWidget->show();
        }
    }
    if (vbSaisieAuto()) UpdateListeOccurrence(0);
}

void CChampTable::vOnChangeVoletActif(int bAffiche) {
    CChampListe::vOnChangeVoletActif(bAffiche);
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (CChamp* pclChamp = pcl ? pcl->pclGetChamp() : nullptr) pclChamp->vOnChangeVoletActif(bAffiche);
    if (vbSaisieAuto() && bVivant()) UpdateGeometry(0, 0);
}

void CChampTable::SetLockWindowUpdate(int bVerrouille, int nOptions) {
    CChampListe::SetLockWindowUpdate(bVerrouille, nOptions);
    for (CColonneDeTable* pcl : m_tabColonnes)
        if (CChamp* pclChamp = pcl ? pcl->pclGetChamp() : nullptr) pclChamp->SetLockWindowUpdate(bVerrouille, nOptions);
    if (bVerrouille) return;
    const bool bEnAttente = m_bMAJNCEnAttente != 0;
    // The pending mark is read and cleared before the refresh. If the table is still locked at
    // that moment, MAJZoneNC sets the mark again and the request waits for the next unlock.
    // Without bit 8 in nOptions the mark is dropped and no refresh is made here.
    m_bMAJNCEnAttente = 0;
    if ((nOptions & 8) && bEnAttente && bVivant()) MAJZoneNC();
}

void CChampTable::MAJZoneNC() {
    // Asked under the lock: only noted, for an unlock that brings it up to
    // date once.
    if (m_byFlags & FLAG_VERROU_MAJ) {
        m_bMAJNCEnAttente = 1;
        return;
    }
    CChampListe::MAJZoneNC();
}

void CChampTable::SetPosition(int nX, int nY) {
    // The notice comes before the move, while the table still has its old position, and carries
    // the new one.
    vOnPreDeplaceChamp(nX, nY);
    CChampListe::SetPosition(nX, nY);
}

// ---------------------------------------------------------------------------
// Vertical mode and scrolling by rows

void CChampTable::_onScrollData(int nCode, unsigned long nPos) {
    // The application's code may close the window: the table is held.
    struct CGardeVivant {
        CObjet* pcl;
        // The destructor releases the reference on every way out of the function, after the last
        // use of the table. The release may destroy it, so nothing may touch a member after that.
        ~CGardeVivant() { pcl->nRelease(); }
    } clGarde{static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(this))};
    clGarde.pcl->AddRef();
    CChampListe::_onScrollData(nCode, nPos);
    // Scrolling in the list can itself end the control's life, so it is tested again before the
    // application's scrolling code runs. The reference held above keeps the object valid for this
    // test.
    if (bVivant()) vExecutePCodeScrolling();
}

void CChampTable::vScrollVertical(int nDelta, unsigned nFlags) {
    if (!vbModeRotation90()) {
        CChampListe::vScrollVertical(nDelta, nFlags);
        return;
    }
    // Turned, the rows run along x: they are drawn again, not moved.
    MAjColonneEnSaisie();
    if (bVivant()) Invalidate(nullptr, nFlags | REPEINT_POUR_DEFILEMENT);
}

bool CChampTable::vbElementsTresHautWheel() { return !vbModeRotation90() && CChampListe::vbElementsTresHautWheel(); }

bool CChampTable::_vbScrollSiLignesVidesEnBasParam(long nExtra) {
    // While the user drags a row's edge the answer is no, whatever the list would say, so changing
    // heights do not start a scroll in the middle of the drag.
    if (nGetEtatAction() == ETAT_REDIM_LIGNE) return false;
    return CChampListe::_vbScrollSiLignesVidesEnBasParam(nExtra);
}

// ---------------------------------------------------------------------------
// The scroll bars of vertical mode

void CChampTable::_UpdateRangeAscenceurV() {
    if (!vbModeRotation90()) {
        CChampListe::_UpdateRangeAscenceurV();
        return;
    }
    CAscenseur* pcl = pclGetAscenseurV();
    if (!pcl) return;
    UpdateHScrollParams();
    // The upper end is inclusive: a range of 281 with a page of 150 is sent as 0 to 280. Both
    // values are kept from falling below what a bar can represent when there are no columns to
    // scroll.
    pcl->SetRange(0, std::max(0, m_nRangeH - 1), std::max(1, m_nPageH));
}

void CChampTable::_RepositionneAscenceurV() {
    if (!vbModeRotation90()) {
        CChampListe::_RepositionneAscenceurV();
        return;
    }
    CAscenseur* pcl = pclGetAscenseurV();
    // The position is set only when it differs, so a bar that already stands at the offset is not
    // moved again.
    if (pcl && pcl->nGetPos() != m_nDecalageH) pcl->SetPos(m_nDecalageH, 1);
}

void CChampTable::_UpdateRangeAscenceurH() {
    if (!vbModeRotation90()) {
        CChampListe::_UpdateRangeAscenceurH();
        return;
    }
    CAscenseur* pcl = pclGetAscenseurH();
    // The cast gives null both for a missing bar and for one that is not a field, so a single test
    // covers the two cases.
    CChamp* pclBarre = dynamic_cast<CChamp*>(pcl);
    if (!pclBarre) return;
    const bool bBesoin = _vbAscenceurHReallyNeeded(nGetLargeurZoneClient());
    // A bar that is forced but has nothing to scroll stays in place with its state switched off.
    // Otherwise it is switched on again if it was not active, and redrawn because its look
    // changes.
    if (_bForceAscenceurH() && !bBesoin) {
        _SetStateScrollBarXX(pcl, 0, 0);
    } else if (pclBarre->eGetState() != FEN_ACTIF) {
        _SetStateScrollBarXX(pcl, 0, 1);
        _RedrawHorzScrollbar();
    }
    int nTotal = 0, nPage = 0;
    _GetRangeAscenceurData(&nTotal, &nPage);
    // An empty total leaves the previous range as it is, since 0 to -1 is no range. The position
    // is aligned afterwards, when the range can hold it.
    if (nTotal > 0) pcl->SetRange(0, nTotal - 1, std::max(1, nPage));
    _RepositionneAscenceurH();
}

void CChampTable::_vUpdateParamsAscenceurData() {
    if (vbModeRotation90())
        _UpdateRangeAscenceurH();
    else
        _UpdateParamsAscenceurV();
}

void CChampTable::_RepositionneAscenceurH() {
    if (!vbModeRotation90()) {
        CChampListe::_RepositionneAscenceurH();
        return;
    }
    CAscenseur* pcl = pclGetAscenseurH();
    if (!pcl) return;
    // The rows' position is kept in pixels while the bar counts in its own unit, so it is
    // converted before being compared and set.
    const int nPos = _nPixelsVersUniteBarre(dGetPosPremierVisiblePixel());
    if (pcl->nGetPos() != nPos) pcl->SetPos(nPos, 1);
}

// ---------------------------------------------------------------------------
// The context-menu pictogram of the title band

bool CChampTable::_bDessinPictoMenuCtx() {
    if (!bDessinTitreColonneActif() || m_bMenuCtxAuto == 0) return false;
    const wchar_t* pszMenu = sGetMenuContextuel().pszGet();
    // This text, in either case, is the value that switches the menu off; another name, or none,
    // lets the pictogram be drawn.
    if (pszMenu && wcscasecmp(pszMenu, L"<NO CONTEXT MENU>") == 0) return false;
    // Beside the bar that moves through the rows, or where that bar would
    // be when the columns fit beside it anyway.
    const bool bRot = vbModeRotation90();
    if (bRot ? vbAscenceurHNeeded() : bAscenceurVPresentEtVisible()) return true;
    // Without a bar, its thickness is still reserved for the pictogram. With a client of 400 and a
    // bar of 17, 383 pixels remain: columns of 380 leave room and the pictogram is drawn, columns
    // of 390 do not.
    const int nClient = bRot ? nGetHauteurZoneClient() - vnGetHauteurAscenceurH()
                             : nGetLargeurZoneClient() - vnGetLargeurAscenceurV();
    return nClient >= _nCalcLargeurMaxData(true) - 1;
}

void CChampTable::_GetRectDessinPictoMenuCtx(tagRECT* prc) {
    if (!prc) return;
    const tagRECT& rcB = m_rcBandeauTitre;
    tagRECT rc{0, 0, 0, 0};
    if (vbModeRotation90()) {
        CChampListe::_vGetRectHScrollbar(&rc);
        const int n = vnGetHauteurAscenceurH();
        *prc = tagRECT{rcB.left, rc.top, rcB.right, rc.top + n};
    } else {
        // The list's version is called by name on purpose: the table's override moves the
        // rectangle depending on whether this pictogram is drawn. Only the left edge is used; the
        // height comes from the title band.
        CChampListe::_vGetRectVScrollbar(&rc);
        const int n = vnGetLargeurAscenceurV();
        *prc = tagRECT{rc.left, rcB.top, rc.left + n, rcB.bottom};
    }
}

void CChampTable::xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) {
    // The answer is taken before the property changes and compared afterwards; replacing one menu
    // by another leaves the pictogram as it was and costs no update.
    const bool bAvant = _bDessinPictoMenuCtx();
    CChampListe::xSet_PropMenuContextuel(clValeur, pstProp);
    if (_bDessinPictoMenuCtx() == bAvant || !bVivant()) return;
    // The bars are settled before the title band, whose width depends on whether the vertical bar
    // is present and whether the pictogram sits above it. The frame is refreshed last.
    UpdateGeometryAscenceurV();
    _UpdateParamsAscenceurV();
    // The title band gives the pictogram's place back, or leaves it.
    _UpdateGeometryTableEx(0, 0, 0);
    MAJZoneNC();
}

// ---------------------------------------------------------------------------
// The totals band of the frame

bool CChampTable::bDessinTotauxAutomatique() {
    if (!bGetOperationAutomatique() || vbModeRotation90() || !m_pclTotaux) return false;
    for (int32_t nCol : m_tabOrdreAffichage) {
        CColonneDeTable* pcl = _bColonneAffichee(nCol) ? pclGetColonneSure(nCol) : nullptr;
        if (!pcl) continue;
        for (int i = 0; i < CAllOperationColonne::NB_OPERATION; ++i) {
            if (!pcl->bGetOperationAutomatiqueVisible(i)) continue;
            // A text column carries only the count and the application's
            // calculations.
            if (i == 1 || i >= 5 || !pcl->vbEstTexte() || pcl->vbEstNumerique()) return true;
        }
    }
    return false;
}

int CChampTable::nGetHauteurLigneTotauxDefaut() {
    const int nTexte = nHauteur1LigneDeTexte();
    const int nLigne = nHauteurDefautLigneCache();
    // Tall rows do not make tall totals: with text of 15 and rows of 40, 30 < 40 gives a line of
    // 17. Rows of 24 hold fewer than two lines of text, so the totals keep the row height of 24.
    return 2 * nTexte < nLigne ? nTexte + 2 : nLigne;
}

int CChampTable::nGetHauteuResultat() {
    if (!m_pclTotaux) return 0;
    int nSomme = 0;
    for (int i = 0; i < CAllOperationColonne::NB_OPERATION; ++i) {
        if (!m_pclTotaux->bCalculVisiblePourOperation(i)) continue;
        // A negative height means that none was set, and the default is used. With one default
        // line of 17 and one converted to 20, the result is 39 in the frame's band and 40 below
        // the rows.
        const int n = m_pclTotaux->clGetOperation(i).nGetHauteurLigneKV();
        nSomme += n < 0 ? nGetHauteurLigneTotauxDefaut() : nConvertKVVersAPI(n);
    }
    // The extra line only below the rows of the client area: not in the
    // frame's band, nor when the totals are not drawn at all.
    return nSomme + 2 + (bTotauxDansZoneCliente() ? 1 : 0);
}

void CChampTable::GetRectTotauxNC(tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    if (!bTotauxDansZoneNC()) return;
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    // Above the horizontal bar, left of the vertical one.
    int cw = 0, ch = 0;
    _GetTailleClientSansBarres(&cw, &ch);
    // The band never grows beyond what the bars leave, so it cannot start above the client area.
    // With an origin at y = 34, 283 pixels left and a band of 40, it runs from 277 to 317 in frame
    // coordinates.
    const int h = std::min(nGetHauteuResultat(), ch);
    *prc = tagRECT{st.x, st.y + ch - h, st.x + cw, st.y + ch};
}

void CChampTable::_GetTailleClientSansBarres(int* pnLargeur, int* pnHauteur) {
    int cw = nGetLargeurZoneClient(), ch = nGetHauteurZoneClient();
    // The bars lie inside the client area, so their thickness is taken off only when they are
    // present. A client smaller than its bars gives 0, not a negative size, and either pointer may
    // be null.
    if (bAscenceurVPresentEtVisible()) cw -= vnGetLargeurAscenceurV();
    if (vbAscenceurHNeeded()) ch -= vnGetHauteurAscenceurH();
    if (pnLargeur) *pnLargeur = std::max(cw, 0);
    if (pnHauteur) *pnHauteur = std::max(ch, 0);
}

void CChampTable::_InvalidateTotauxNC() {
    if (!bVivant()) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectTotauxNC(&rc);
    // The rectangle is empty when the totals are not drawn in the frame, and there is then nothing
    // to invalidate.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    // GetRectTotauxNC answers in frame coordinates while Invalidate is given client ones, as in
    // ScrollHorizontal, so the client's offset is taken off all four sides.
    const tagRECT rcClient{rc.left - st.x, rc.top - st.y, rc.right - st.x, rc.bottom - st.y};
    Invalidate(&rcClient, 0);
}
