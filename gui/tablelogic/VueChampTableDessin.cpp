// The table view's client area: the client pass (rows stacked from the
// first visible one, the totals shown in the client area, the empty lines
// below, the break headers pinned at the top drawn over rows kept out from
// under them), the break parts of a row (each composed off screen, then
// drawn whole), one row (marker button, banner or background image, cells,
// separators, the area right of the columns, the grid line), one cell
// (horizontal scroll of the columns that are not fixed, entry cells,
// transparency over banners and background images, the cell style's own
// background), the rotated pass, and the non-client pass (scroll-bar
// corners, column titles, context-menu pictogram, search zone pictures,
// totals in the frame's band). Colours -1 and 0xFF000000 mean none.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/gdi/StyleImage.h"
#include "base/abi/IImagePNT.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/Langue.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Cadre.h"
#include "gui/champ/TientChamp.h"
#include "gui/habillage/Libelle.h"
#include "gui/draw/ImagePourProp.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/VueChampTable.h"
#include "gui/valeurs/ValeursOBJ.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace {

constexpr uint32_t kTRANSPARENT_VUE = 0xFF000000u;
constexpr uint32_t kAUCUNE_VUE = 0xFFFFFFFFu;
constexpr uint32_t kBLANC_VUE = 0xFFFFFFu;
// The drawing context's flag that asks for container contents and no row clip.
constexpr uint32_t kFLAG_CONTENU_CONTENEUR = 0x10;
// Image columns.
constexpr int kTYPE_IMAGE = 8;

// True for just the two marker values. Black (0) and white (0xFFFFFF) are ordinary colours, and
// 0xFF000001, the automatic title colour used further down, is no marker either. Callers test with
// this to pick a fallback colour or to leave the surface as it is.
bool bSansCouleur(uint32_t n) { return n == kAUCUNE_VUE || n == kTRANSPARENT_VUE; }
bool bSansCouleur(CCouleur cl) { return bSansCouleur(cl.nGetValeur()); }

// Hatch styles of the cell drawing modes 100 to 105: cross, diagonal
// cross, vertical, horizontal, forward and backward diagonal.
constexpr int kHACHURES[6] = {4, 5, 1, 0, 2, 3};

using STCell = CChampTable::STCellData;

// Decides two things that must agree: whether a banner frame is drawn at all, and whether the
// cells over it give up their own background so that it shows through.
bool bNeufImages(CCadre& cl) { return cl.eGetStyle() == CADRE_9IMAGES; }

// Takes context coordinates and moves a copy of the rectangle by the context's offset just before
// painting. Callers must not apply the offset themselves, or the fill would be shifted twice. An
// empty or inverted rectangle paints nothing.
void Remplit(CInfoDessin& clDessin, CCouleur cl, const tagRECT& rc) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi || rc.right <= rc.left || rc.bottom <= rc.top) return;
    tagRECT r = rc;
    clDessin.AppliqueOffset(&r);
    const CBrosse clBrosse{cl};
    pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r));
}

// Both end points are in context coordinates and get the offset here, as in Remplit. There is no
// length test, so the callers check the length and the pen first.
void Ligne(CInfoDessin& clDessin, const CStylo& clStylo, int x1, int y1, int x2, int y2) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi) return;
    tagPOINT a{x1, y1}, b{x2, y2};
    clDessin.AppliqueOffset(&a);
    clDessin.AppliqueOffset(&b);
    pi->DessineLigne(&clStylo, CPoint2D(a.x, a.y), CPoint2D(b.x, b.y));
}

// A drawer of the table released when it goes out of scope.
struct CDrawer {
    // Null is accepted and released as nothing, so users test p before drawing with it.
    CLibelle* p = nullptr;
    explicit CDrawer(CLibelle* pcl) : p(pcl) {}
    ~CDrawer() {
        if (p) p->nRelease();
    }
    // A copy would release the same drawer a second time, so copying is ruled out.
    CDrawer(const CDrawer&) = delete;
    CDrawer& operator=(const CDrawer&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------
// Small questions to the table

int CVueChampTable::_nLargeurClient() const {
    // The width is held at 0 or more, so a rectangle built from 0 to this width can be empty but
    // not inverted. The height below follows the same rule.
    CChampTable* pclTable = _pclGetTable();
    return pclTable ? std::max(0, pclTable->nGetLargeurZoneClient()) : 0;
}

int CVueChampTable::_nHauteurClient() const {
    CChampTable* pclTable = _pclGetTable();
    return pclTable ? std::max(0, pclTable->nGetHauteurZoneClient()) : 0;
}

int64_t CVueChampTable::_nGetLigneCourante() const {
    CChampTable* pclTable = _pclGetTable();
    // The current row is entry 0 of the selection, asked for at each call and not kept in the
    // view. It can therefore differ before and after display code has run during a paint.
    return pclTable ? pclTable->nListeSelectNL(0) : -1;
}

bool CVueChampTable::_bEnSaisie() const {
    CChampTable* pclTable = _pclGetTable();
    return pclTable && !pclTable->_vbAucuneColEnSaisie();
}

bool CVueChampTable::_bCelluleSelectionneeSurLigne(int64_t nLigne) const {
    CChampTable* pclTable = _pclGetTable();
    // The count comes first because this is asked for each painted row: a table without selected
    // cells is spared the scan over all its columns and attributes. Negative row numbers are
    // pseudo-rows and hold no selected cell.
    if (!pclTable || nLigne < 0 || pclTable->nGetNbCelluleSelection() == 0) return false;
    const int nNb = pclTable->nGetNbColonneEtAttribut();
    for (int c = 0; c < nNb; ++c)
        if (pclTable->bCelluleSelectionnee(nLigne, c)) return true;
    return false;
}

bool CVueChampTable::_bAvecColonneImage() {
    CChampTable* pclTable = _pclGetTable();
    // An empty table answers false even when it has image columns, as there is no value to show.
    if (!pclTable || pclTable->bEstVide()) return false;
    for (int32_t nCol : pclTable->tabGetOrdreAffichage()) {
        CColonneDeTable* pcl = pclTable->_bColonneAffichee(nCol) ? pclTable->pclGetColonneSure(nCol) : nullptr;
        if (pcl && pcl->nGetType() == kTYPE_IMAGE) return true;
    }
    return false;
}

bool CVueChampTable::_bAvecColonneImagePDF() {
    CChampTable* pclTable = _pclGetTable();
    // This call also covers a missing table, for which it answers false. The code below can
    // therefore use pclTable without a test of its own.
    if (!_bAvecColonneImage()) return false;
    const int64_t nPremier = std::max<long>(0, pclTable->nGetPosPremierVisible());
    for (int32_t nCol : pclTable->tabGetOrdreAffichage()) {
        CColonneDeTable* pcl = pclTable->_bColonneAffichee(nCol) ? pclTable->pclGetColonneSure(nCol) : nullptr;
        if (!pcl || pcl->nGetType() != kTYPE_IMAGE) continue;
        const CAny* pclValeur = pclTable->pclGetCellValueConst(nCol, nPremier, true);
        if (!pclValeur) continue;
        CAny clTravail;
        int bOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(*pclValeur, &clTravail, &bOk);
        if (psz && bEstNomImagePDF(psz)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Client paint

void CVueChampTable::vDessinClientAt(const CInfoDessin& clDessinConst) {
    // The flag stays set until the break controls are restored below. Display code run while the
    // rows are drawn can ask for a new paint; that request ends here and does not start a second
    // pass inside the first.
    if (m_bDessinEnCours) return;
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !_pclGetStyleTable()) return;
    // The caller's context: every clip taken here is given back.
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clDessinConst);
    // Controls of container columns in entry are repainted at once: the
    // table's container columns come with the containers (none yet).
    m_bDessinEnCours = 1;
    // Drawing the break parts loads the values of each painted row into the break controls, hence
    // the save before the pass and the restore after it. The answer is kept in a variable so that
    // the two calls stay paired.
    const bool bRupture = pclTable->vbAvecRupture();
    if (bRupture) pclTable->_SauveParamChampAvantRedraw(-1);
    _RedrawChampTable(clDessin);
    if (bRupture) pclTable->_RestaureParamChampApresRedraw();
    m_bDessinEnCours = 0;
    // The footer display code still due for the last row drawn runs once the
    // paint is over (its code may close the window).
    if (bRupture && pclTable->nGetLigneDemandeBasRupture() >= 0) {
        if (QWidget* pWidget = pclTable->pGetFenetre()) {
            // A QPointer becomes null when its widget is destroyed, so a call still waiting in the
            // queue when the window has gone does nothing.
            QPointer<QWidget> pGarde(pWidget);
            // A queued call is run from the event loop and not from here, so the paint has
            // returned and m_bDessinEnCours is 0 again by the time the code runs.
            QMetaObject::invokeMethod(
                pWidget,
                [pGarde, pclTable] {
                    if (pGarde) pclTable->bExecutePCodeAffichageBasRupture();
                },
                Qt::QueuedConnection);
        }
    }
}

void CVueChampTable::_RedrawChampTable(CInfoDessin& clDessin) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle) return;
    // A drop-down combo table without background colour shows white.
    if (pclTable->bEstDDCombo() && bSansCouleur(pclTable->vclGetPropCouleurFond()))
        Remplit(clDessin, CCouleur(kBLANC_VUE), tagRECT{0, 0, _nLargeurClient(), _nHauteurClient()});
    // The rotated pass takes over completely. There x runs across the rows and y down the columns,
    // and it draws no break parts, pinned headers or totals.
    if (pclTable->vbModeRotation90()) {
        _Rot90_Redraw(clDessin);
        return;
    }
    pclTable->SetDecalageLigneAlternee(0);
    // An empty table gets only its empty-line area, from the top and with 0 rows drawn. One with
    // automatic entry goes through the whole pass instead.
    if (pclTable->bEstVide() && !pclTable->_vbSaisieAuto()) {
        _DrawEmptyLines(clDessin, 0, 0);
        return;
    }
    const int nLargeur = _nLargeurClient();
    const int nHauteurClient = _nHauteurClient();
    // The first visible row can be partly scrolled off the top, so the pass may start above the
    // client area. With an offset of 7, a row 20 high covers -7 to 13.
    int y = -pclTable->_nGetDecalagePremierVisible();
    // The column gradients lie beneath the rows and must come first. Cells in mode 301 later
    // report their background as painted and are drawn transparent over it.
    _DrawColonneDegrade(clDessin);

    const int64_t nOccurrence = pclTable->llListeOccurrence();
    int64_t nPremier = std::max<long>(0, pclTable->nGetPosPremierVisible());
    // The rows the table counts as visible; while its direct access runs
    // the browse or filter code, none.
    int64_t nNb = pclTable->vnGetNbVisibleSansTotaux();
    // Without a count from the table, each row from the first visible one to the end is a
    // candidate, and the height test of the loop ends the pass. With 100 rows and a first one of
    // 40, that is at most 60.
    if (nNb <= 0) nNb = nOccurrence - nPremier;
    if (pclTable->eGetModeAccesDonnees() != TAD_MEMOIRE && pclTable->rclGetAccesDirect().bCodeEnCours()) nNb = 0;
    // A first row merged with the row above starts the pass higher.
    const bool bFusion = pclTable->_bCellAvecFusionHautOuBasSurLigne(nPremier);
    if (bFusion) {
        // Climbs to the row where the merge begins, raising y by each height and the count by one,
        // so that the last visible row is still reached. With rows 5 and 6 joined to row 4 and row
        // 6 the first visible, the pass starts at row 4, two more rows are counted and y loses the
        // heights of rows 5 and 4.
        while (nPremier > 0 && pclTable->_bCellAvecFusionHautSurLigne(nPremier)) {
            --nPremier;
            ++nNb;
            y -= pclTable->nHauteurLigne(nPremier);
        }
    }

    // Break headers pinned at the top: the rows are drawn around them and
    // the headers over them once the rows are done.
    std::vector<CChampTable::STHautToujoursVisible> tabEpingles;
    if (pclTable->vbAvecRupture() && pclTable->_bHautRupureToujoursVisibleExiste())
        tabEpingles = pclTable->_tabVisiteHautRuptureToujourVisible(0);
    // Zero means that no clip has been saved for the pinned headers; the end of the pass tests it
    // before restoring.
    int nJetonEpingles = 0;
    if (!tabEpingles.empty()) {
        // The clip is saved before the table cuts the pinned rectangles out of it. When the table
        // answers 0, the saved clip is given back at once and the list emptied, so that the end of
        // the pass neither restores a clip twice nor draws the headers.
        nJetonEpingles = clDessin.nSauveClipping(nGetModeClipLigne());
        if (pclTable->_nClipHautRuptureToujourVisible(clDessin) == 0) {
            clDessin.RestaureClipping(nJetonEpingles, nGetModeClipLigne());
            nJetonEpingles = 0;
            tabEpingles.clear();
        }
    }

    int64_t nDessinees = 0;
    // The pass ends at the last row, after nNb rows or below the client area, whichever comes
    // first. A row skipped for lack of height still counts in nDessinees, because the increment is
    // in the loop header; the count later sets the colour of the first empty line.
    for (int64_t n = nPremier; n < nOccurrence && nDessinees < nNb && y < nHauteurClient; ++n, ++nDessinees) {
        int nHauteur;
        const uint32_t dwFlags = pclTable->dwGetLigneFlags(static_cast<long>(n));
        // A hidden or collapsed row may still need room for its break headers and footers, so it
        // gets a special height instead of being skipped outright. Without breaks a hidden row has
        // height 0 and drops out just below.
        if (dwFlags & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE) {
            if (pclTable->bLigneEstRepliee(static_cast<long>(n)))
                nHauteur = pclTable->vnGetHauteurLigneRepliee(static_cast<long>(n));
            else
                nHauteur = pclTable->vbAvecRupture() ? pclTable->vnGetHauteurLigneInvisible(static_cast<long>(n)) : 0;
        } else {
            nHauteur = pclTable->nHauteurLigne(n);
        }
        if (nHauteur <= 0) continue;
        const tagRECT rc{0, y, nLargeur, y + nHauteur};
        // When the pass started at a merged row, the visibility test is left out: a merged cell
        // can reach beyond the rectangle of its own row, and testing that rectangle alone could
        // leave part of the cell unpainted.
        if (bFusion || clDessin.bRectVisible(&rc)) vAfficheLigne(static_cast<long>(n), clDessin, 0, y, 0);
        y += nHauteur;
    }

    // Totals shown in the client area, below the rows.
    if (pclTable->bDessinTotauxAutomatique() && !pclTable->bTotauxDansZoneNC() && y < nHauteurClient) {
        const int nHauteurTotaux = pclTable->nGetHauteuResultat();
        DessinTotaux(clDessin, tagRECT{0, y, nLargeur, y + nHauteurTotaux});
        // y moves on even when the totals lie outside the clip and paint nothing, so that the
        // empty lines below do not start on top of them.
        y += nHauteurTotaux;
    }
    _DrawEmptyLines(clDessin, y, nDessinees);
    // The clip that kept the rows off the pinned headers is lifted only after the empty lines,
    // which must respect it too. The headers come last: drawn under that clip, they would be cut
    // away themselves.
    if (nJetonEpingles) clDessin.RestaureClipping(nJetonEpingles, nGetModeClipLigne());
    if (!tabEpingles.empty()) _nDessinHautRuptureToujourVisible(clDessin);
}

// ---------------------------------------------------------------------------
// One row

void CVueChampTable::vAfficheLigne(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nPremiereCol) {
    _AfficheLigneTable(nLigne, clDessin, nX, nY, nPremiereCol);
}

// Negative numbers are the pseudo-rows of the empty area: they have no data, no display code, no
// break parts and no hover. For a real row the display code comes before the breaks and cells,
// since it may change the values they show. The grid line comes last, so that no cell paints over
// it.
void CVueChampTable::_AfficheLigneTable(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int nPremiereCol) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle) return;
    const bool bRot = pclTable->vbModeRotation90();
    int nHauteur = pclTable->nHauteurLigne(nLigne);
    const bool bSelection = pclTable->bIsSelectedForPaint(static_cast<long>(nLigne));
    // A selected row does not count as hovered, so the two effects are not mixed on one row.
    const bool bSurvol = !bSelection && nLigne >= 0 && pclTable->vbEffetSurvolElem() &&
                         pclTable->nGetLigneSurvol() == static_cast<long>(nLigne);
    const int64_t nCourante = _nGetLigneCourante();
    const bool bGrise = pclTable->bIsGrayed();
    const bool bTranslucide = clDessin.bModeTranslucideDessus();

    // The row's display code, once, outside direct access.
    if (nLigne >= 0 && pclTable->eGetModeAccesDonnees() != TAD_ACCES_DIRECT &&
        (pclTable->dwGetLigneFlags(static_cast<long>(nLigne)) & STElemListe::AFFICHAGE_A_EXECUTER)) {
        // When the display code reports failure the row is left undrawn. Nothing has been saved on
        // the context yet, so this return has nothing to give back.
        if (!pclTable->_vbExecutePCodeAffichage(static_cast<long>(nLigne))) return;
    }

    int y = nY;
    // y and nHauteur come back without the break parts, and the rest of the method works on what
    // is left. An open row 60 high at y 100, with a header of 15 and a footer of 10, goes on at y
    // 115 with a height of 35.
    _DessineLesRuptures(nLigne, clDessin, nX, &y, &nHauteur);
    const int nLargeurClient = _nLargeurClient();
    if (nLigne >= 0 && pclTable->bLigneEstRepliee(static_cast<long>(nLigne))) {
        // Drawn over the collapsed height the pass gave it.
        nHauteur = std::min(nHauteur, pclTable->vnGetHauteurLigneRepliee(static_cast<long>(nLigne)));
        // A collapsed row shows no cells: only the part right of its columns is erased. The row's
        // clip is not taken yet, so none has to be restored on this path.
        _EffacePartieDroiteSansColonne(clDessin, nX + pclTable->nGetSigmaLargeurColVisible(), y, nHauteur);
        return;
    }
    const uint32_t dwFlagLigne =
        pclTable->bAccesDirect() && nLigne >= 0 ? (pclTable->dwGetLigneFlags(static_cast<long>(nLigne)) & 0x10) : 0;
    // Pseudo-rows have no data; the null pointer makes _AfficheCellule paint each of their cells
    // as an empty one.
    STCell* pData = nLigne >= 0 ? pclTable->pGetDataLigne(nLigne) : nullptr;

    int x = nX;
    const int xDebut = nX;
    if (pclTable->vbBoutonFlecheAGauche()) {
        const int nBouton = pclTable->_nLargeurBoutonFleche();
        if (bRot) {
            Dessine1BoutonFAG(clDessin, tagRECT{x, y, x + nHauteur, y + nBouton}, bSelection, nLigne == nCourante);
            y += nBouton;
        } else {
            Dessine1BoutonFAG(clDessin, tagRECT{x, y, x + nBouton, y + nHauteur}, bSelection, nLigne == nCourante);
            x += nBouton;
        }
    }

    // Read once, so that the save and the restore work in the same mode even if the state word
    // changes while the row is drawn.
    const int nModeClip = nGetModeClipLigne();
    // Without a row clip (context flag 0x10) the clip is still saved: the
    // horizontal scroll narrows it for this row only.
    int nJeton = 0;
    if (!(clDessin.dwGetFlags() & kFLAG_CONTENU_CONTENEUR)) {
        // The clip starts right of the marker button, so that cells moved left by the horizontal
        // scroll cannot run over it.
        const tagRECT rcClip{x, 0, nLargeurClient, _nHauteurClient()};
        nJeton = clDessin.nSauveClippingEtIntersectRect(rcClip, nModeClip);
    } else {
        nJeton = clDessin.nSauveClipping(nModeClip);
    }

    const bool bCellSel = _bCelluleSelectionneeSurLigne(nLigne);
    // The banner and the row's background image exclude each other here. A row that merely holds a
    // selected cell already takes the banner path, without being selected itself.
    if (bSurvol || bSelection || bCellSel)
        _AfficheBandeau9Images(nLigne, clDessin, x, y, nHauteur, bSelection, bSurvol, nPremiereCol);
    else
        _AfficheImageFondLigne(nLigne, clDessin, x, y, nHauteur);

    // The last pixel line that belongs to the row: y 40 and a height of 20 give 59. The grid line
    // is drawn there, so the next row, starting at 60, does not cover it.
    const int nBas = y + nHauteur - 1;
    const CStylo clStylo = _GetStyloVerticalLigne();
    bool bDecale = false;
    const int nNbPos = static_cast<int>(pclTable->tabGetOrdreAffichage().size());
    for (int nPos = std::max(0, nPremiereCol); nPos < nNbPos; ++nPos) {
        // nPos is the place on screen, nCol the order of creation. Questions about selection,
        // width and style take nCol, so passing nPos to them would pick another column once the
        // user has moved columns.
        const int nCol = pclTable->nGetNumColCreationFromNumAff(nPos);
        const bool bSelCell = bSelection || (bCellSel && pclTable->bCelluleSelectionnee(nLigne, nCol));
        // A hidden column leaves x where it was. The comparison after the call then keeps a second
        // separator from being drawn at the same place.
        const int xAvant = x;
        _AfficheCellule(clDessin, nLigne, nPos, pData, &x, &y, nHauteur, bSelCell, bGrise, dwFlagLigne, bSurvol,
                        &bDecale);
        if (x != xAvant && !bTranslucide) {
            // The separator method draws one pixel left of the x it is given, so x + 1 puts this
            // line at x, on the first pixel of the next column. That pixel column is then cut out
            // of the clip, or the next cell would paint over the line.
            if (vbEstIndiceColonne1erTotalOlap(nCol)) {
                _DessineSepVerticalLigne(clDessin, x + 1, y, nHauteur, clStylo);
                const tagRECT rcExclu{x, y, x + 1, y + nHauteur};
                clDessin.ClipExcludeRect(&rcExclu);
            } else {
                _DessineSepVerticalLigne(clDessin, x, y, nHauteur, clStylo);
            }
        }
        if (x > nLargeurClient) break;
    }
    // Still under the row's clip, which is given back on the next line; the clip of the horizontal
    // scroll goes with it.
    _EffacePartieDroiteSansColonne(clDessin, x, y, nHauteur);
    clDessin.RestaureClipping(nJeton, nModeClip);

    // One line across the whole width would cut through cells that span several rows. In a row
    // with merged cells, _AfficheCellule draws a line under each cell instead.
    if (!bTranslucide && !pclTable->_bCellAvecFusionHautOuBasSurLigne(nLigne)) {
        const int nPages = 1;
        if (static_cast<int64_t>(_nHauteurClient()) * nPages >= nBas)
            DessinLigneH(clDessin, xDebut, nBas, std::min(nLargeurClient, x) - xDebut, 0);
    }
}

void CVueChampTable::_DessineLesRuptures(int64_t nLigne, CInfoDessin& clDessin, int nX, int* pnY, int* pnHauteur) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || nLigne < 0 || !pclTable->vbAvecRupture()) return;
    const int nNbRupture = pclTable->nGetNbRupture();
    if (nNbRupture == 0 || pclTable->vbCreeToutInstanceLigneVisible() || nLigne >= pclTable->nGetNbElement()) {
        // Nothing to draw here: the row only starts below its headers.
        const int nHaut = pclTable->_nGetHauteurRuptureHaut(static_cast<long>(nLigne));
        *pnY += nHaut;
        *pnHauteur = std::max(0, *pnHauteur - nHaut);
        return;
    }
    // The break controls hold the values of one row at a time, so this row's values must be loaded
    // before a part is drawn. They are set back to the current row at the end of the method, which
    // is why the loop has no early exit.
    pclTable->_AttributVersPropChampRupture(nLigne, -1);
    // The parts are drawn under a clip to the client area, taken with the
    // first part the row shows.
    int nJeton = 0;
    auto Clip = [&] {
        if (!nJeton)
            nJeton = clDessin.nSauveClippingEtIntersectRect(tagRECT{0, 0, _nLargeurClient(), _nHauteurClient()});
    };
    // A collapsed row shows the headers down to its smallest collapsed
    // level (the first row of the group) and the footers above that level
    // (its last row), over its collapsed height.
    const STRupturesMontrees stMontrees = _stGetRupturesMontrees(nLigne);
    if (stMontrees.bReplie) *pnHauteur = pclTable->vnGetHauteurLigneRepliee(static_cast<long>(nLigne));
    // With several columns and breaks the full height of the row applies again, replacing even the
    // collapsed height just set.
    if (pclTable->bMultiColonneZRAvecRuputure()) *pnHauteur = pclTable->nHauteurLigne(nLigne);
    const int nDecalage = pclTable->nGetDecalageH();
    const bool bFixe = pclTable->bModeFixeeAGaucheActif();
    // One loop fills both ends, and the breaks nest like brackets. With y 0, a height of 100, two
    // headers of 10 and two footers of 5, break 0 takes 0 to 10 and 95 to 100, and break 1 takes
    // 10 to 20 and 90 to 95.
    for (int i = 0; i < nNbRupture; ++i) {
        int nLargeur = pclTable->_vnGetLargeurRuptureZRFromLargeur(_nLargeurClient());
        int x = nX;
        if (!bFixe) {
            // The parts follow the horizontal scroll unless columns are fixed at the left. With a
            // scroll of 30, a looper part 400 wide starts at -30 and becomes 430 wide, so its
            // right edge stays at 400.
            x -= nDecalage;
            // A looper's parts stretch over what the scroll hides.
            if (pclTable->dwGetId() == 30) nLargeur += nDecalage;
        }
        if (_bPartieRuptureMontree(nLigne, i, true, stMontrees)) {
            const int nHauteur = pclTable->_nGetHauteurRupture(i, true);
            Clip();
            _AfficheRupture(nLigne, i, 1, clDessin, x, *pnY, nLargeur);
            *pnY += nHauteur;
            *pnHauteur = std::max(0, *pnHauteur - nHauteur);
        }
        if (_bPartieRuptureMontree(nLigne, i, false, stMontrees)) {
            // The footer's height is taken off before it is drawn, so that y plus the height left
            // is the top of the footer.
            const int nHauteur = pclTable->_nGetHauteurRupture(i, false);
            *pnHauteur = std::max(0, *pnHauteur - nHauteur);
            Clip();
            _AfficheRupture(nLigne, i, 0, clDessin, x, *pnY + *pnHauteur, nLargeur);
        }
    }
    // The break controls show the current row again.
    pclTable->_AttributVersPropChampRupture(_nGetLigneCourante(), -1);
    if (nJeton) clDessin.RestaureClipping(nJeton);
}

CVueChampTable::STRupturesMontrees CVueChampTable::_stGetRupturesMontrees(int64_t nLigne) {
    STRupturesMontrees st;
    CChampTable* pclTable = _pclGetTable();
    // A row outside the list keeps the default answer of an open row. _bPartieRuptureMontree then
    // goes by the visibility of the break alone.
    if (!pclTable || nLigne < 0 || nLigne >= pclTable->nGetNbElement()) return st;
    st.bReplie = pclTable->bLigneEstRepliee(static_cast<long>(nLigne), &st.bPremier, &st.bDernier);
    if (st.bReplie) st.nMinReplie = pclTable->nGetIndiceMinRuptureRepliee(nLigne);
    return st;
}

// Take breaks 0 to 2 and a smallest collapsed level of 1: the first row of the group shows headers
// 0 and 1, its last row footer 0, and the rest is hidden. When the level is -1, no header is held
// back on the first row and no footer is shown.
bool CVueChampTable::_bPartieRuptureMontree(int64_t nLigne, int i, bool bHaut, const STRupturesMontrees& st) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !pclTable->_bRuptureVisible(nLigne, i, bHaut ? 1 : 0)) return false;
    if (!st.bReplie) return true;
    if (bHaut) return st.bPremier && (st.nMinReplie < 0 || i <= st.nMinReplie);
    return st.bDernier && st.nMinReplie > i;
}

void CVueChampTable::DessinFondRupturePourSupport(CInfoDessin& clDessin, int64_t nLigne, int nHauteur,
                                                  int nSupport) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || nSupport < 1 || nSupport > 3 || nHauteur <= 0 || nLigne < 0 ||
        nLigne >= pclTable->nGetNbElement() || !pclTable->vbAvecRupture())
        return;
    const int nNbRupture = pclTable->nGetNbRupture();
    if (nNbRupture == 0) return;
    const STRupturesMontrees stMontrees = _stGetRupturesMontrees(nLigne);
    const int nLargeur = pclTable->_vnGetLargeurRuptureZRFromLargeur(_nLargeurClient());
    if (nLargeur <= 0) return;
    // Headers from the top down, footers from the bottom up: each shown
    // part takes its room, the support's parts are painted.
    int yHaut = 0, yBas = nHauteur;
    // This repeats the placing rules of _DessineLesRuptures, heights and order included. The two
    // must stay in step, or the backgrounds behind a support window would not meet those painted
    // by the view.
    for (int i = 0; i < nNbRupture; ++i) {
        CBlocRuptureZR* pclBloc = pclTable->pclGetBlocRupture(i);
        if (!pclBloc) continue;
        if (_bPartieRuptureMontree(nLigne, i, true, stMontrees)) {
            const int h = pclTable->_nGetHauteurRupture(i, true);
            const bool bEpingle = pclTable->_bHautDeruptureToujoursVisible(i);
            if (h > 0 && (nSupport == 1 ? bEpingle : nSupport == 2 && !bEpingle))
                pclBloc->clGetHaut().DessinFondRupture(clDessin, tagRECT{0, yHaut, nLargeur, yHaut + h});
            // A header takes its room even when another support paints it. With a pinned header of
            // 20 above an ordinary one of 15, support 1 paints 0 to 20 and support 2 paints 20 to
            // 35.
            yHaut += std::max(0, h);
        }
        if (_bPartieRuptureMontree(nLigne, i, false, stMontrees)) {
            const int h = pclTable->_nGetHauteurRupture(i, false);
            yBas -= std::max(0, h);
            // Footers are painted for supports 2 and 3 alike; support 1 only has the pinned
            // headers.
            if (h > 0 && nSupport != 1)
                pclBloc->clGetBas().DessinFondRupture(clDessin, tagRECT{0, yBas, nLargeur, yBas + h});
        }
    }
}

void CVueChampTable::_AfficheRupture(int64_t nLigne, int nRupture, unsigned nGenre, CInfoDessin& clDessin, int nX,
                                     int nY, int nLargeur) {
    CChampTable* pclTable = _pclGetTable();
    CBlocRuptureZR* pclBloc = pclTable ? pclTable->pclGetBlocRupture(nRupture) : nullptr;
    if (!pclBloc || nLargeur <= 0) return;
    const bool bHaut = (nGenre & 1) != 0;
    CRuptureZR& clPartie = bHaut ? pclBloc->clGetHaut() : pclBloc->clGetBas();
    const int nHauteur = pclTable->_nGetHauteurRupture(nRupture, bHaut);
    if (nHauteur <= 0) return;
    // This rectangle serves the visibility test and the background-only mode. The full drawing
    // further down is placed with nX, nY, nLargeur and nHauteur instead.
    tagRECT rc{nX, nY, nX + nLargeur + 1, nY + nHauteur};
    // In a gallery the footer stands for the row's whole cell.
    if (!bHaut && pclTable->_bModeGalerie()) pclTable->GetRectAffichage(static_cast<long>(nLigne), &rc, 0);
    if (rc.right <= rc.left || rc.bottom <= rc.top || !clDessin.bRectVisible(&rc)) return;
    // In this mode the collapse button, the grid lines and the controls are all left out.
    if (bFondSeulRupture()) {
        clPartie.DessinFondRupture(clDessin, rc);
        return;
    }
    IPeintre* piCible = clDessin.piGetPeintreNoRef(nullptr);
    if (!piCible) return;
    const bool bLooper = pclTable->dwGetId() == 30;
    // Background, collapse button and grid lines in the part's own
    // coordinates on ctx (origin 0, 0 off screen, else x, y).
    auto Compose = [&](CInfoDessin& ctx, int ox, int oy) {
        const tagRECT rcPartie{ox, oy, ox + nLargeur, oy + nHauteur};
        // The background fills the whole part, so it has to come before the button and the lines
        // that lie on it.
        clPartie.DessinFondRupture(ctx, rcPartie);
        if (bHaut) _DessineBoutonPlusMoins(ctx, nRupture, true, nLigne, rcPartie);
        DessinLigneH(ctx, ox, oy + nHauteur - 1, nLargeur, 0);
        // A footer is also closed by a line along its top, except in a looper. A header has only
        // the line at its bottom.
        if (!bHaut && !bLooper) DessinLigneH(ctx, ox, oy, nLargeur, 0);
        if (pclTable->bMultiColonneZR())
            _DessineSepVerticalLigne(ctx, ox + nLargeur, oy, nHauteur, _GetStyloVerticalLigne());
    };
    // Off screen the part starts at 0, 0 and has its exact size. Composing it there and copying it
    // once keeps the half-drawn states (background without lines or button) off the screen.
    IPeintre* piMemoire = CInfoDessin::piCreePeintreMemoire(CSize2D(nLargeur, nHauteur), 0, 0, nullptr);
    IImagePNT* piImage = nullptr;
    if (piMemoire) {
        piMemoire->DebuteDessinHorsEcran();
        {
            // The inner braces end the life of this context before the off-screen drawing is
            // closed and the painter released, since the context works on that painter.
            CInfoDessin clMemoire(piMemoire);
            Compose(clMemoire, 0, 0);
        }
        piMemoire->TermineDessinHorsEcran();
        // The image is fetched before the painter is released and has a reference of its own,
        // given back after it has been drawn.
        piImage = piMemoire->piGetImageSurface();
        piMemoire->Release();
    }
    if (piImage) {
        tagRECT rcImage{nX, nY, nX + nLargeur, nY + nHauteur};
        // The painter is called directly here, so the offset has to be applied by hand. The
        // fallback below passes plain nX and nY, because the helpers called by Compose add the
        // offset themselves.
        clDessin.AppliqueOffset(&rcImage);
        CStyleImage clStyle;
        clStyle.SetMode(static_cast<eIMG_MODE>(12));
        clStyle.SetOpacite(255);
        piCible->DessineImage(piImage, &clStyle, CRectangle2D(rcImage));
        piImage->Release();
    } else {
        // No off-screen surface: the same drawing straight on the context.
        Compose(clDessin, nX, nY);
    }
    // The controls are drawn on the context itself (the widgets render onto
    // its device), at their design place moved to the part's.
    if (!(nGenre & 2)) {
        // Kind bit 1 leaves out this whole step. Otherwise two amounts are worked out: the shift
        // between the design position and this row, and the place of the part inside the row's
        // block.
        const int nDiff = pclTable->_nGetDiffYEditionVersNumLigne(nLigne, &clPartie, false);
        // The part's place in the row's block: headers above the row, the
        // footers under its cells.
        tagPOINT ptDansBloc{0, 0};
        pclTable->_GetPosRuptureSelonHauteurLigne(nLigne, &clPartie, &ptDansBloc,
                                                  pclTable->nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, -1, 0) +
                                                      pclTable->nHauteurLigneSansRupture(nLigne, 0));
        const int nDansBloc = ptDansBloc.y;
        // The point is the move to apply to the controls. For a part painted at y 50 that lies 20
        // down in its block, with a shift of 100, it is 50 - 20 - 100 = -70.
        pclTable->_vDessineLesChampsRupture(clDessin, &clPartie, tagPOINT{nX, nY - nDansBloc - nDiff});
    }
}

void CVueChampTable::_DessineBoutonPlusMoins(CInfoDessin& clDessin, int nRupture, bool bHaut, int64_t nLigne,
                                             const tagRECT& rcPartie) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !bHaut || !pclTable->bFaaEnrouleAutoRuptureActif()) return;
    // Level and row are checked before the table is asked for its picture, as the button shows the
    // state of that break at that row.
    if (nRupture < 0 || nRupture >= pclTable->nGetNbRupture() || nLigne < 0 || nLigne >= pclTable->nGetNbElement())
        return;
    // The break picture (loaded on first use through the table) holds both
    // states; the detail rows' picture is not a break's.
    const CChampTable::STImagePlusMoins& st = pclTable->stGetImagePlus();
    IImagePNT* piImage = const_cast<CImagePourProp&>(st.clImage).pclGetImagePNT();
    if (!piImage) return;
    tagRECT rc{0, 0, 0, 0};
    pclTable->GetRectBtnEnrouleAutoRupture(rcPartie, &rc);
    // Only a positive answer counts as collapsed; zero and negative answers both show the minus.
    const bool bReplie = pclTable->bRuptEstReplie(nLigne, nRupture) > 0;
    DessinPictoPlusMoins(clDessin, piImage, st.clImage.clGetStyle(), rc, bReplie);
}

int CVueChampTable::_vnGetEchelleAffichage() {
    CChampTable* pclTable = _pclGetTable();
    // Converting 100 design units gives the scale directly as a percentage: at one and a half
    // times the design size the answer is 150. Without a table nothing is scaled.
    return pclTable ? pclTable->nConvertKVVersAPI(100) : 100;
}

void CVueChampTable::DessinPictoPlusMoins(CInfoDessin& clDessin, IImagePNT* piImage, const CStyleImage& clStyleImage,
                                          const tagRECT& rcDonne, bool bReplie) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pi || !piImage || rcDonne.right <= rcDonne.left || rcDonne.bottom <= rcDonne.top) return;
    // The grid, the current state and the mode are changed on a copy, so the style that the caller
    // passed keeps its own settings.
    CStyleImage clStyle(clStyleImage);
    // Without a grid of its own the picture is the two states side by
    // side (the table sizes the button from half its width).
    if (clStyle.nGetNbEtatX() * clStyle.nGetNbEtatY() < 2) clStyle.SetNbImageEtat(2, 1);
    clStyle.nSetCurrentImage(bReplie ? 1 : 2);
    if (_vnGetEchelleAffichage() != 100) clStyle.SetMode(IMG_MODE_ANIMATION);
    tagRECT rc = rcDonne;
    int nJeton = 0;
    // The height of one state, not of the whole picture. A picture 26 high with two rows of states
    // gives 13, which in a place 12 high is the one-pixel case below. The lower bound of 1 keeps a
    // grid without rows from dividing by zero.
    const int nHauteurPicto = piImage->nGetHauteurImage() / std::max(1, clStyle.nGetNbEtatY());
    if (nHauteurPicto == rc.bottom - rc.top + 1) {
        // One pixel short: drawn at its height, nothing outside the place.
        nJeton = clDessin.nSauveClippingEtIntersectRect(rcDonne);
        rc.bottom += 1;
    }
    // The clip above was taken in context coordinates, so the offset is added to the rectangle
    // only now.
    clDessin.AppliqueOffset(&rc);
    pi->DessineImage(piImage, &clStyle, CRectangle2D(rc));
    if (nJeton) clDessin.RestaureClipping(nJeton);
}

int CVueChampTable::_nDessinHautRuptureToujourVisible(CInfoDessin& clDessin) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !pclTable->vbAvecRupture() || pclTable->nGetNbRupture() == 0 ||
        pclTable->vbCreeToutInstanceLigneVisible() || !pclTable->_bHautRupureToujoursVisibleExiste())
        return 0;
    int nDessines = 0;
    // The list is asked for again instead of being handed over by _RedrawChampTable, so the method
    // also works when it is called outside the client pass.
    for (const CChampTable::STHautToujoursVisible& st : pclTable->_tabVisiteHautRuptureToujourVisible(0)) {
        if (st.nLigne < 0 || st.nLigne >= pclTable->nGetNbElement()) continue;
        // The row's display code first, when it is still due.
        if (pclTable->eGetModeAccesDonnees() != TAD_ACCES_DIRECT &&
            (pclTable->dwGetLigneFlags(static_cast<long>(st.nLigne)) & STElemListe::AFFICHAGE_A_EXECUTER)) {
            // The display code can run application code, so the table is held meanwhile and its
            // state asked for afterwards. If the code fails or the table has died, the method
            // returns at once without touching the table again.
            CTientChamp clTient(pclTable);
            if (!pclTable->_vbExecutePCodeAffichage(static_cast<long>(st.nLigne)) || clTient.bMort()) return nDessines;
        }
        pclTable->_AttributVersPropChampRupture(st.nLigne, -1);
        _AfficheRupture(st.nLigne, st.nRupture, 1, clDessin, st.rc.left, st.rc.top, st.rc.right - st.rc.left);
        ++nDessines;
    }
    // Each header drawn has loaded its row into the break controls, so the current row must be put
    // back. With none drawn, the controls were not changed.
    if (nDessines) pclTable->_AttributVersPropChampRupture(_nGetLigneCourante(), -1);
    return nDessines;
}

bool CVueChampTable::bDessinHautRuptureToujourVisible(CInfoDessin& clDessin, tagRECT* prc) {
    CChampTable* pclTable = _pclGetTable();
    // Emptied first, so that the caller gets an empty rectangle whenever the answer is false.
    if (prc) *prc = tagRECT{0, 0, 0, 0};
    if (!pclTable || _nDessinHautRuptureToujourVisible(clDessin) == 0) return false;
    if (prc) pclTable->_bGetRectHautRuptureToujourVisible(prc);
    return true;
}

void CVueChampTable::_EffacePartieDroiteSansColonne(CInfoDessin& clDessin, int nX, int nY, int nHauteur) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || clDessin.bModeTranslucideDessus() || nHauteur <= 0) return;
    // With no colour on even or on odd rows nothing is erased, and what lies behind stays visible.
    // As soon as one of them has a colour, the area gets the table's background, or white when the
    // table has none.
    if (bSansCouleur(pclStyle->clGetLibellePair().clGetCouleurFond()) &&
        bSansCouleur(pclStyle->clGetLibelleImpair().clGetCouleurFond()))
        return;
    const uint32_t nFond = pclTable->vclGetPropCouleurFond();
    Remplit(clDessin, CCouleur(bSansCouleur(nFond) ? kBLANC_VUE : nFond),
            tagRECT{nX, nY, _nLargeurClient(), nY + nHauteur});
}

// ---------------------------------------------------------------------------
// One cell

void CVueChampTable::_AfficheCellule(CInfoDessin& clDessin, int64_t nLigne, int nPos, void* pDataLigne, int* pnX,
                                     int* pnY, int nHauteurLigne, bool bSelection, bool bGrise, uint32_t,
                                     bool bSurvol, bool* pbDecale) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle) return;
    // The display position only gives the order on screen; the questions to the table below take
    // the creation index. A hidden column returns before the scroll offset is applied, so it
    // cannot use up the single move that belongs to the first visible scrolling column.
    const int nCol = pclTable->nGetNumColCreationFromNumAff(nPos);
    if (!pclTable->_bColonneAffichee(nCol)) return;
    CColonneDeTable* pclCol = pclTable->pclGetColonneSure(nCol);
    const bool bRot = pclTable->vbModeRotation90();
    int nHauteur = nHauteurLigne;
    // In a row with merged cells the height of the cell counts, not that of the row. A cell that
    // is joined to the one above and has a different height drops this row's selection.
    if (pclTable->_bCellAvecFusionHautOuBasSurLigne(nLigne)) {
        nHauteur = pclTable->nGetHauteurCellule(nLigne, nCol);
        if (nHauteur != nHauteurLigne && pclTable->_bCelluleFusionneHaut(nLigne, nCol)) bSelection = false;
    }
    // The first column that is not fixed moves the row by the scroll offset,
    // under a clip to the client part right of the fixed columns.
    if (!*pbDecale && !pclTable->vbColonneFixeeAGauche(nCol)) {
        *pbDecale = true;
        // The flag belongs to the caller and lasts for one row, and the narrowed clip is undone
        // when the caller restores the row's own. With fixed columns ending at 80 and a scroll of
        // 30, the next column is drawn from 50, and its first 30 pixels are hidden behind the
        // clip.
        const int nDecalage = pclTable->nGetDecalageH();
        if (nDecalage != 0) {
            const int nFinFixe = pclTable->nGetFinZoneFixe();
            const tagRECT rcClip = bRot ? tagRECT{0, nFinFixe, _nLargeurClient(), _nHauteurClient()}
                                        : tagRECT{nFinFixe, 0, _nLargeurClient(), _nHauteurClient()};
            clDessin.ClipIntersectRect(&rcClip);
            if (bRot)
                *pnY -= nDecalage;
            else
                *pnX -= nDecalage;
        }
    }
    const int nLargeur = pclTable->nGetLargeurCellule(nLigne, nCol);
    if (nLargeur <= 0) return;
    tagRECT rc;
    // In a rotated table the column width runs downward and the row height across. Just one of the
    // two positions moves in each mode, so the caller can use the other as the fixed edge of the
    // row.
    if (bRot) {
        rc = tagRECT{*pnX, *pnY, *pnX + nHauteur, *pnY + nLargeur};
        *pnY += nLargeur;
    } else {
        rc = tagRECT{*pnX, *pnY, *pnX + nLargeur, *pnY + nHauteur};
        *pnX += nLargeur;
    }
    // Tested only after the position has moved on: a cell without height still takes its width, so
    // the cells after it keep their place.
    if (nHauteur <= 0) return;

    const bool bEnSaisie = _bEnSaisie();
    // Three things must hold together: the table is in entry, this is its current row and the
    // column accepts input. The other cells of that row are still drawn with their values.
    const bool bCelluleSaisie = bEnSaisie && nLigne >= 0 && nLigne == _nGetLigneCourante() && pclCol &&
                                pclCol->vbEstSaisissable();
    // No entry zone on this platform: an entry cell is covered by its editor.
    bool bVide = bCelluleSaisie;
    if (bVide && pclCol && pclCol->vpclCastToColonneDeTableConteneur() &&
        (clDessin.dwGetFlags() & kFLAG_CONTENU_CONTENEUR))
        bVide = false;
    // During edit in place (action 5) no cell is drawn as selected.
    if (pclTable->eActionUser() == 5) bSelection = false;
    // Cells out of sight are dropped here, after the position has been moved, so the row's layout
    // does not depend on what is visible.
    if ((!bRot && rc.right <= 0) || !clDessin.bRectVisible(&rc)) return;

    const bool bImageFond = pclTable->_bAvecImageFondLigne(nLigne);
    const bool bTranslucide = clDessin.bModeTranslucideDessus();
    // Tells whether the cell leaves out its own background because something already painted must
    // show: the row's image, the surface under a translucent pass or a nine-image selection
    // banner. A column that refuses the banner stays opaque and so hides it, unless one of the
    // other two reasons applies.
    bool bTransparent;
    if (bEnSaisie && nLigne == _nGetLigneCourante()) {
        bSelection = false;
        bTransparent = bImageFond || bTranslucide;
    } else if (!bSelection) {
        bTransparent = bImageFond || bTranslucide;
    } else if (bNeufImages(pclStyle->clGetBandeauSelection())) {
        bTransparent = !(pclCol && pclCol->bGetSansBandeau()) || bImageFond || bTranslucide;
    } else {
        // With an ordinary selection the cell paints the selected colour itself, so it stays
        // opaque even in a translucent pass; only a row image makes it transparent.
        bTransparent = bImageFond;
    }
    STCell* pData = static_cast<STCell*>(pDataLigne);
    if (bVide || !pData)
        __DessinCelluleVide(clDessin, nLigne, nCol, pData, rc, bTransparent);
    else
        _AfficheCelluleNonVide(clDessin, nLigne, nCol, pData, rc, bSelection, bGrise, bSurvol, bTransparent);

    // This replaces the line that _AfficheLigneTable leaves out for such rows, at the bottom of
    // each cell's own height.
    if (pclTable->_bCellAvecFusionHautOuBasSurLigne(nLigne) && !bTranslucide) {
        if (bRot)
            __Rot90_DessinLigneV(clDessin, rc.right - 1, rc.top, rc.bottom - rc.top, 0);
        else
            DessinLigneH(clDessin, rc.left, rc.bottom - 1, rc.right - rc.left, 0);
    }
}

void CVueChampTable::__DessinCelluleVide(CInfoDessin& clDessin, int64_t nLigne, int nCol, void* pDataLigne,
                                         const tagRECT& rc, bool bTransparent) {
    CChampTable* pclTable = _pclGetTable();
    CColonneDeTable* pclCol = pclTable ? pclTable->pclGetColonneSure(nCol) : nullptr;
    if (!pclCol) return;
    CDrawer clDrawer(pclTable->_pclGetLibelleDrawer(static_cast<STCell*>(pDataLigne), nLigne, nCol, false));
    if (!clDrawer.p) return;
    if (bTransparent) {
        // The transparent background is set on a copy, so the drawer that the table handed out
        // keeps its colour for later use.
        CLibelle clCopie(*clDrawer.p);
        clCopie.SetCouleurFond(CCouleur(kTRANSPARENT_VUE));
        pclCol->DrawEmptyCell(clDessin, &clCopie, rc);
    } else {
        pclCol->DrawEmptyCell(clDessin, clDrawer.p, rc);
    }
}

void CVueChampTable::_AfficheCelluleNonVide(CInfoDessin& clDessin, int64_t nLigne, int nCol, void* pDataLigne,
                                            const tagRECT& rc, bool bSelection, bool bGrise, bool bSurvol,
                                            bool bTransparent) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    CColonneDeTable* pclCol = pclTable ? pclTable->pclGetColonneSure(nCol) : nullptr;
    auto* pData = static_cast<STCell*>(pDataLigne);
    // The data of a row can hold fewer cells than the table has columns. The count is tested
    // before the value is read by its index.
    if (!pclCol || !pclStyle || !pData || nCol >= CChampTable::s_nGetNbCellules(pData)) return;
    const bool bSansBandeau = pclCol->bGetSansBandeau();
    // Dropped before the drawer is asked for, so that a column without banner also gets its
    // unselected colours.
    if (bSelection && bSansBandeau) bSelection = false;
    CDrawer clDrawer(pclTable->_pclGetLibelleDrawer(pData, nLigne, nCol, bSelection));
    if (!clDrawer.p) return;
    // Under a nine-image banner the style's own background is not even tried, as it would cover
    // the frame that is already on the surface.
    const bool bForce = (bSelection && bNeufImages(pclStyle->clGetBandeauSelection())) ||
                        (bSurvol && bNeufImages(pclStyle->clGetBandeauSurvol()));
    if (bForce) bTransparent = true;
    // Once the style has painted its gradient, hatches or shade, the value has to be drawn
    // transparent, or the drawer's plain fill would wipe them out.
    if (!bForce && !bSelection && _bAfficheFondCellNonStandard(clDessin, nLigne, nCol, pData, rc)) bTransparent = true;
    if (bSurvol && !bSansBandeau && bNeufImages(pclStyle->clGetBandeauSurvol())) bTransparent = true;
    // Any one of three sources greys the cell: the table, the cell itself or the row's flag, which
    // is read for real rows only.
    const bool bGriseCellule = bGrise || pclTable->bCelluleEstGrise(nLigne, nCol) ||
                               (nLigne >= 0 && (pclTable->dwGetLigneFlags(static_cast<long>(nLigne)) &
                                                CChampTable::LIGNE_GRISEE));
    const int bCourante = nLigne == _nGetLigneCourante() ? 1 : 0;
    const CAny& clValeur = pclTable->vrclGetCellValueConstFromPData(pData, nCol);
    if (bTransparent) {
        CLibelle clCopie(*clDrawer.p);
        clCopie.SetCouleurFond(CCouleur(kTRANSPARENT_VUE));
        pclCol->DrawValueCellRect(clDessin, clValeur, nLigne, rc, &clCopie, bCourante, bGriseCellule ? 1 : 0, 0,
                                  nullptr, nullptr, 1);
    } else {
        pclCol->DrawValueCellRect(clDessin, clValeur, nLigne, rc, clDrawer.p, bCourante, bGriseCellule ? 1 : 0, 0,
                                  nullptr, nullptr, 1);
    }
}

bool CVueChampTable::_bAfficheFondCellNonStandard(CInfoDessin& clDessin, int64_t nLigne, int nCol, void* pDataLigne,
                                                  const tagRECT& rc) {
    CChampTable* pclTable = _pclGetTable();
    CColonneDeTable* pclCol = pclTable ? pclTable->pclGetColonneSure(nCol) : nullptr;
    if (!pclCol) return false;
    // The style of this very cell wins; the column's is used when the cell has none.
    CStyleCellule* pclStyle = pclTable->pclGetStyleCell(nLigne, nCol, static_cast<STCell*>(pDataLigne));
    if (!pclStyle) pclStyle = pclCol->pclGetLibDrawer();
    if (!pclStyle) return false;
    const int nMode = pclStyle->nGetModeDessin();
    // Mode 0 is the ordinary fill, which is left to the drawer of the cell.
    if (nMode == 0) return false;
    if (nMode == 3) {
        pclStyle->DrawRectDegrade(clDessin, rc);
        return true;
    }
    // This gradient spans the whole column and is painted once by _DrawColonneDegrade. Answering
    // true without painting makes the cell transparent, so that the gradient is not covered.
    if (nMode == 301) return true;
    CCouleur clCouleur = pclStyle->clGetCouleurFond();
    if (nMode >= 100 && nMode <= 105) {
        // A hatch style without a colour of its own borrows the colour of the row's default
        // drawer.
        if (bSansCouleur(clCouleur)) {
            CLibelle* pclLigne = pclTable->pclGetDefaultLibDrawer(nLigne);
            if (pclLigne) clCouleur = pclLigne->clGetCouleurFond();
        }
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        if (!pi) return true;
        tagRECT r = rc;
        clDessin.AppliqueOffset(&r);
        // The mode is turned into an index from 0: mode 102 reads entry 2 and gives hatch style 1,
        // vertical. The range test above keeps the index between 0 and 5.
        const CBrosse clBrosse(kHACHURES[nMode - 100], clCouleur);
        pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r));
        return true;
    }
    // The shade runs from a darker form of the colour to one mixed with white. Without a colour
    // there is nothing to shade, and the false answer below leaves the cell to its ordinary
    // drawing.
    if (nMode == 1 && !bSansCouleur(clCouleur)) {
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        if (!pi) return true;
        tagRECT r = rc;
        clDessin.AppliqueOffset(&r);
        CBrosseDegrade clBrosse(clCouleur.clPlusFonce(), CCouleur(dwMelange(kBLANC_VUE, clCouleur.nGetValeur(), 80)));
        clBrosse.dAngle = 90;
        pi->RemplitRectangleDegrade(&clBrosse, CRectangle2D(r));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Row backgrounds and banners

void CVueChampTable::_AfficheFondLigne(CInfoDessin& clDessin, const tagRECT& rc, int64_t nLigne, int nPremiereCol) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable) return;
    if (CLibelle* pclLigne = pclTable->pclGetDefaultLibDrawer(nLigne); pclLigne && !bSansCouleur(pclLigne->clGetCouleurFond()))
        Remplit(clDessin, pclLigne->clGetCouleurFond(), rc);
    // Pseudo-rows have no data, and the null pointer is passed on to the cell helpers as it is.
    STCell* pData = nLigne >= 0 ? pclTable->pGetDataLigne(nLigne) : nullptr;
    int x = rc.left;
    bool bDecale = false;
    const int nNbPos = static_cast<int>(pclTable->tabGetOrdreAffichage().size());
    // Widths come from the same call as in _AfficheCellule, so the backgrounds line up with the
    // cells drawn later. The loop ends at the right edge of the rectangle.
    for (int nPos = std::max(0, nPremiereCol); nPos < nNbPos && x < rc.right; ++nPos) {
        const int nCol = pclTable->nGetNumColCreationFromNumAff(nPos);
        if (!pclTable->_bColonneAffichee(nCol)) continue;
        if (!bDecale && !pclTable->vbColonneFixeeAGauche(nCol)) {
            bDecale = true;
            x -= pclTable->nGetDecalageH();
        }
        const int nLargeur = pclTable->nGetLargeurCellule(nLigne, nCol);
        if (nLargeur <= 0) continue;
        const tagRECT rcCell{x, rc.top, x + nLargeur, rc.bottom};
        x += nLargeur;
        if (!_bAfficheFondCellNonStandard(clDessin, nLigne, nCol, pData, rcCell))
            __DessinCelluleVide(clDessin, nLigne, nCol, pData, rcCell, false);
    }
}

bool CVueChampTable::_AfficheImageFondLigne(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || !pclTable->_bAvecImageFondLigne(nLigne) || nHauteur <= 0) return false;
    tagRECT rc{0, 0, 0, 0};
    // The table's answer is kept for top and bottom only; the next two lines replace left and
    // right by the row's start and the client width.
    pclTable->_GetRectDessinBandeau(nLigne, nX, nY, nHauteur, &rc, 1);
    rc.left = nX;
    rc.right = std::max(rc.left, _nLargeurClient());
    // Painted first, so that the row's colours show wherever the image lets them through.
    _AfficheFondLigne(clDessin, rc, nLigne, 0);
    CCadre& clCadre = pclStyle->clGetCadreFondLigne();
    if (!clCadre.pclGetUser()) clCadre.SetChampUserPNT(pclTable, nullptr, 1);
    // The frame belongs to the style and serves all rows, so its rectangle is put back once the
    // row is drawn.
    const tagRECT rSauve = clCadre.stGetRect();
    clCadre.SetRect(rc);
    clCadre.Draw(clDessin);
    clCadre.SetRect(rSauve);
    return true;
}

bool CVueChampTable::AfficheFondLignePourGraphe(int64_t nLigne, CInfoDessin& clDessin, const tagRECT& rc) {
    if (nLigne == -1) return false;
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable) return false;
    _AfficheFondLigne(clDessin, rc, nLigne, 0);
    const bool bSelection = pclTable->bIsSelectedForPaint(static_cast<long>(nLigne));
    const bool bSurvol = !bSelection && pclTable->vbEffetSurvolElem() &&
                         pclTable->nGetLigneSurvol() == static_cast<long>(nLigne);
    // False here means only that no banner was needed; the background has been painted by then.
    if (!bSelection && !bSurvol && !_bCelluleSelectionneeSurLigne(nLigne)) return false;
    return _AfficheBandeau9Images(nLigne, clDessin, rc.left, rc.top, rc.bottom - rc.top, bSelection, bSurvol, 0);
}

bool CVueChampTable::_AfficheBandeau9Images(int64_t nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                            bool bSelection, bool bSurvol, int) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || nLigne == -1 || nHauteur < 1) return false;
    // In entry (or with edit in place) the current row shows no banner: its
    // editors cover it, and no entry zone exists on this platform.
    if ((_bEnSaisie() || pclTable->eActionUser() == 5) && nLigne == _nGetLigneCourante()) return false;
    // The answers are gathered with |=, which runs each call whatever the earlier ones answered. A
    // short-circuit || would skip the later banners as soon as one had been drawn.
    bool bDessine = false;
    const long n = static_cast<long>(nLigne);
    // One selected cell is enough for its row to get the selection banner, even when the row
    // itself is not selected.
    if (_bCelluleSelectionneeSurLigne(nLigne)) {
        if (bSurvol && bNeufImages(pclStyle->clGetBandeauSurvol()))
            bDessine |= _bAfficheBandeauSurvol9Images(n, clDessin, nX, nY, nHauteur, 0);
        bDessine |= bAfficheBandeauSelection9Images(n, clDessin, nX, nY, nHauteur, 0, 0);
    }
    if (bSelection) bDessine |= bAfficheBandeauSelection9Images(n, clDessin, nX, nY, nHauteur, 0, 0);
    if (bSurvol && bNeufImages(pclStyle->clGetBandeauSurvol()))
        bDessine |= _bAfficheBandeauSurvol9Images(n, clDessin, nX, nY, nHauteur, 0);
    return bDessine;
}

namespace {

// A banner frame drawn over the table's banner rectangle, with a
// transparent fill and the state of the row.
bool bDessineBandeau(CChampTable& clTable, CCadre& clCadre, CInfoDessin& clDessin, const tagRECT& rc,
                     bool bCourante) {
    if (rc.right <= rc.left || rc.bottom <= rc.top) return false;
    // The frame is shared by all rows, so its rectangle and its background colour are saved here
    // and put back after the drawing.
    const tagRECT rSauve = clCadre.stGetRect();
    const CCouleur clFondSauve = clCadre.clGetCouleurFond();
    if (!clCadre.pclGetUser()) clCadre.SetChampUserPNT(&clTable, nullptr, 1);
    clCadre.SetRect(rc);
    clCadre.SetCouleurFond(CCouleur(kTRANSPARENT_VUE));
    // A greyed table takes state 2 before the focus is looked at. State 3 needs both the current
    // row and the focus, and the remaining cases take state 0. A frame with a single state keeps
    // the one it has.
    if (clCadre.nGetNbEtat9Images() > 1)
        clCadre.SetNumEtat(clTable.bIsGrayed() ? 2 : (bCourante && clTable.bIHaveFocus()) ? 3 : 0);
    clCadre.Draw(clDessin);
    clCadre.SetCouleurFond(clFondSauve);
    clCadre.SetRect(rSauve);
    return true;
}

}  // namespace

bool CVueChampTable::bAfficheBandeauSelection9Images(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                                     int, int) {
    CChampTable* pclTable = _pclGetTable();
    // The banner frames are the list style's (a looper's style too).
    CStyleListe* pclStyle = pclTable ? pclTable->pclGetStyleListe() : nullptr;
    if (!pclTable || !pclStyle || nHauteur < 1) return false;
    const bool bCourante = nLigne == _nGetLigneCourante();
    // Tested here as well as in _AfficheBandeau9Images, because this method is public and can be
    // called without passing through it.
    if (pclTable->eActionUser() == 5 && bCourante) return false;
    CCadre& clCadre = pclStyle->clGetBandeauSelection();
    if (!bNeufImages(clCadre)) return false;
    tagRECT rc{0, 0, 0, 0};
    pclTable->_GetRectDessinBandeau(nLigne, nX, nY, nHauteur, &rc, pclTable->dwGetId() == 30 ? 2u : 1u);
    return bDessineBandeau(*pclTable, clCadre, clDessin, rc, bCourante);
}

bool CVueChampTable::_bAfficheBandeauSurvol9Images(long nLigne, CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                                   int) {
    // The steps are those of bAfficheBandeauSelection9Images, with the hover frame in place of the
    // selection frame. A change to the current-row rule or to the rectangle has to be made in
    // both.
    CChampTable* pclTable = _pclGetTable();
    // The banner frames are the list style's (a looper's style too).
    CStyleListe* pclStyle = pclTable ? pclTable->pclGetStyleListe() : nullptr;
    if (!pclTable || !pclStyle || nHauteur < 1) return false;
    const bool bCourante = nLigne == _nGetLigneCourante();
    if (pclTable->eActionUser() == 5 && bCourante) return false;
    CCadre& clCadre = pclStyle->clGetBandeauSurvol();
    if (!bNeufImages(clCadre)) return false;
    tagRECT rc{0, 0, 0, 0};
    pclTable->_GetRectDessinBandeau(nLigne, nX, nY, nHauteur, &rc, pclTable->dwGetId() == 30 ? 2u : 1u);
    return bDessineBandeau(*pclTable, clCadre, clDessin, rc, bCourante);
}

// ---------------------------------------------------------------------------
// Marker button

void CVueChampTable::Dessine1BoutonFAG(CInfoDessin& clDessin, const tagRECT& rc, bool bSelection, bool bCourante) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle) return;
    CCadre& clCadre = pclStyle->clGetCadreBoutonFAG();
    // The same frame serves each marker button and the corner above the titles. Style and
    // rectangle are borrowed for one drawing and put back before the arrow is drawn.
    const STYLE_CADRE eSauve = clCadre.eGetStyle();
    const tagRECT rSauve = clCadre.stGetRect();
    clCadre.SetStyle(static_cast<STYLE_CADRE>(bSelection ? 5 : 6));
    clCadre.SetRect(rc);
    clCadre.Draw(clDessin);
    clCadre.SetRect(rSauve);
    clCadre.SetStyle(eSauve);
    if (!bCourante) return;
    int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    // On an unselected button the arrow sits one pixel up and to the left. A button from 0, 0 to
    // 20, 16 has its centre at 10, 8, and the arrow goes to 9, 7.
    if (!bSelection) --cx, --cy;
    _FlecheNoire(clDessin, cx, cy);
}

void CVueChampTable::_FlecheNoire(CInfoDessin& clDessin, int cx, int cy) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    if (!pclTable || !pclStyle || !pi) return;
    // Seven points around the centre form an arrow to the right. With the centre at 10, 10 the tip
    // is at 14, 10, the head reaches from y 6 to y 14 at x 10, and the shaft starts at x 7.
    CPoint2D at[7] = {{cx + 4, cy}, {cx, cy - 4}, {cx, cy - 1}, {cx - 3, cy - 1},
                      {cx - 3, cy + 1}, {cx, cy + 1}, {cx, cy + 4}};
    // Exchanging the two distances from the centre turns the arrow: the tip at 4 right of the
    // centre goes to 4 below it, so that it points down towards the cells.
    if (pclTable->vbModeRotation90())
        for (CPoint2D& p : at) p = CPoint2D(cx + (p.y - cy), cy + (p.x - cx));
    clDessin.AppliqueOffsetPolygon(at, 7);
    const CCouleur cl = pclStyle->clGetCouleurFAG();
    const CBrosse clBrosse{cl};
    const CStylo clStylo(STYLO_PLEIN, 1, cl);
    pi->RemplitPolygone(&clBrosse, &clStylo, at, 7);
}

// ---------------------------------------------------------------------------
// Grid lines

namespace {

// Options of the table style read here: 0 horizontal lines, 1 dotted
// horizontal lines, 2 vertical lines. The first separator colour is the
// horizontal lines', the second the vertical lines'.
constexpr int kOPTION_LIGNES_H = 0, kOPTION_POINTILLES = 1, kOPTION_LIGNES_V = 2;

// The pen of a row's grid line (flag 1 draws it even without the style's
// horizontal lines, flag 2 twice as thick): the first separator colour,
// else the table's background; none when neither has a colour.
std::optional<CStylo> stStyloLigneH(CChampTable* pclTable, CStyleTable* pclStyle, unsigned nFlags) {
    if (!pclStyle->nGetOption(kOPTION_LIGNES_H) && !(nFlags & 1)) return std::nullopt;
    CCouleur cl1, cl2;
    pclStyle->GetCouleurSepararteur(&cl1, &cl2);
    uint32_t n = cl1.nGetValeur();
    if (bSansCouleur(n)) n = pclTable->vclGetPropCouleurFond();
    if (bSansCouleur(n)) return std::nullopt;
    return CStylo(pclStyle->nGetOption(kOPTION_POINTILLES) ? STYLO_POINTILLE : STYLO_PLEIN, (nFlags & 2) ? 2 : 1,
                  CCouleur(n));
}

}  // namespace

void CVueChampTable::DessinLigneH(CInfoDessin& clDessin, int nX, int nY, int nLongueur, unsigned nFlags) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || nLongueur <= 0) return;
    // The helper settles the style options, the colour and the thickness. No pen means that no
    // line is wanted, so callers need not check the options first.
    const std::optional<CStylo> clStylo = stStyloLigneH(pclTable, pclStyle, nFlags);
    if (!clStylo) return;
    Ligne(clDessin, *clStylo, nX, nY, nX + nLongueur, nY);
}

CStylo CVueChampTable::_GetStyloVerticalLigne() {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    // A pen of type STYLO_AUCUN stands for no separator and is recognised by the drawing methods.
    // Rows can thus fetch the pen once and pass it on for each cell without a test.
    CStylo clVide(STYLO_AUCUN, 1, CCouleur(0));
    if (!pclTable || !pclStyle || !pclStyle->nGetOption(kOPTION_LIGNES_V)) return clVide;
    CCouleur cl1, cl2;
    pclStyle->GetCouleurSepararteur(&cl1, &cl2);
    uint32_t n = cl2.nGetValeur();
    if (bSansCouleur(n)) n = pclTable->vclGetPropCouleurFond();
    if (bSansCouleur(n)) return clVide;
    return CStylo(STYLO_PLEIN, 1, CCouleur(n));
}

void CVueChampTable::_DessineSepVerticalLigne(CInfoDessin& clDessin, int nX, int nY, int nHauteur,
                                              const CStylo& clStylo) {
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclStyle || !pclStyle->nGetOption(kOPTION_LIGNES_V) || clStylo.eType == STYLO_AUCUN || nHauteur <= 0)
        return;
    // nX is the right edge of the cell just drawn, so the line falls on the last pixel column of
    // that cell: one from 0 to 80 has its separator at 79.
    Ligne(clDessin, clStylo, nX - 1, nY, nX - 1, nY + nHauteur);
}

void CVueChampTable::__Rot90_DessinLigneV(CInfoDessin& clDessin, int nX, int nY, int nLongueur, unsigned nFlags) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || nLongueur <= 0) return;
    // In a rotated table the line that closes a row is vertical, yet it is still a row line: it
    // takes its pen from the horizontal-line option and colour.
    const std::optional<CStylo> clStylo = stStyloLigneH(pclTable, pclStyle, nFlags);
    if (!clStylo) return;
    Ligne(clDessin, *clStylo, nX, nY, nX, nY + nLongueur);
}

// Counterpart of _DessineSepVerticalLigne for a rotated table. The line between two columns lies
// horizontally here, but the vertical-line option still governs it.
void CVueChampTable::__Rot90_DessineSepHorzLigne(CInfoDessin& clDessin, int nX, int nY, int nLargeur,
                                                 const CStylo& clStylo) {
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclStyle || !pclStyle->nGetOption(kOPTION_LIGNES_V) || clStylo.eType == STYLO_AUCUN || nLargeur <= 0)
        return;
    Ligne(clDessin, clStylo, nX, nY - 1, nX + nLargeur, nY - 1);
}

// ---------------------------------------------------------------------------
// Empty lines and column gradients

void CVueChampTable::_DrawEmptyLines(CInfoDessin& clDessin, int nY, int64_t nLignesDessinees) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    // A translucent pass leaves the empty area as it is.
    if (!pclTable || !pclStyle || clDessin.bModeTranslucideDessus()) return;
    const int nLargeur = _nLargeurClient(), nHauteur = _nHauteurClient();
    const tagRECT rc{0, nY, nLargeur, nHauteur};
    if (rc.bottom <= rc.top || !clDessin.bRectVisible(&rc)) return;
    const bool bCouleurLigne = !bSansCouleur(pclStyle->clGetLibellePair().clGetCouleurFond()) ||
                               !bSansCouleur(pclStyle->clGetLibelleImpair().clGetCouleurFond());
    if (vbDessinLigneVide() && bCouleurLigne) {
        const int nPas = pclTable->nHauteurLigne(-1);
        // A step of 0 would keep the loop below from ever ending.
        if (nPas <= 0) return;
        const int64_t nPremier = std::max<long>(0, pclTable->nGetPosPremierVisible());
        // The empty lines carry on the alternation of the rows, with -1 standing for an odd row
        // and -2 for an even one. With a first row of 4 and 3 rows drawn, the next would be row 7,
        // so the first pseudo-row is -1; with 2 drawn it would be row 6, hence -2.
        long nPseudo = ((nPremier & 1) != (nLignesDessinees & 1)) ? -1 : -2;
        for (int y = nY; y < nHauteur; y += nPas) {
            vAfficheLigne(nPseudo, clDessin, 0, y, 0);
            nPseudo = nPseudo == -1 ? -2 : -1;
        }
        return;
    }
    const uint32_t nFond = pclTable->vclGetPropCouleurFond();
    // A table without background colour leaves the area as it is.
    if (!bSansCouleur(nFond)) Remplit(clDessin, CCouleur(nFond), rc);
}

void CVueChampTable::_DrawColonneDegrade(CInfoDessin& clDessin) {
    CChampTable* pclTable = _pclGetTable();
    // The gradients are painted only for tables that are fully repainted on each scroll.
    if (!pclTable || !pclTable->bRepeintCompletSurScroll() || clDessin.bModeTranslucideDessus()) return;
    const int nDecalage = pclTable->nGetDecalageH();
    for (int32_t nCol : pclTable->tabGetOrdreAffichage()) {
        CColonneDeTable* pcl = pclTable->_bColonneAffichee(nCol) ? pclTable->pclGetColonneSure(nCol) : nullptr;
        CStyleCellule* pclStyle = pcl ? pcl->pclGetLibDrawer() : nullptr;
        if (!pclStyle || pclStyle->nGetModeDessin() != 301) continue;
        tagRECT rc{0, 0, 0, 0};
        pclTable->GetRectColonneSansTitre(nCol, &rc);
        // The rectangle from the table does not include the horizontal scroll, which is therefore
        // taken off here for columns that are not fixed.
        if (!pclTable->vbColonneFixeeAGauche(nCol)) rc.left -= nDecalage, rc.right -= nDecalage;
        pclStyle->DrawRectDegrade(clDessin, rc);
    }
}

// ---------------------------------------------------------------------------
// Totals inside the client area

bool CVueChampTable::AfficheLigneTotaux(int nOperation, void* pValeurs, const wchar_t* const* ppszTextes,
                                        CInfoDessin& clDessin, const tagRECT& rcLigne) {
    CChampTable* pclTable = _pclGetTable();
    auto* pData = static_cast<STCell*>(pValeurs);
    if (!pclTable || !pData) return false;
    int x = rcLigne.left;
    // The totals start after the marker column, like the cells of the rows, so that each total
    // stands under its own column.
    if (pclTable->vbBoutonFlecheAGauche()) x += pclTable->_nLargeurBoutonFleche();
    const int nLargeurClient = _nLargeurClient();
    const int nNbMasque = pclTable->nGetNbColonneEtAttribut();
    const CStylo clStylo = _GetStyloVerticalLigne();
    bool bDecale = false;
    for (int32_t nCol : pclTable->tabGetOrdreAffichage()) {
        if (!pclTable->_bColonneAffichee(nCol)) continue;
        CColonneDeTable* pclCol = pclTable->pclGetColonneSure(nCol);
        if (!pclCol) continue;
        if (!bDecale && !pclTable->vbColonneFixeeAGauche(nCol)) {
            bDecale = true;
            // The same single move as in _AfficheCellule: it applies from the first scrolling
            // column on, and columns fixed at the left keep their place.
            x -= pclTable->nGetDecalageH();
        }
        const int nLargeur = pclCol->nGetLargeurColAPI();
        const tagRECT rc{x, rcLigne.top, x + nLargeur, rcLigne.bottom};
        // x advances before the visibility test is made, so a total outside the clip still keeps
        // the place of the ones after it.
        x += nLargeur;
        if (nLargeur > 0 && clDessin.bRectVisible(&rc)) {
            CDrawer clDrawer(pclTable->_pclGetLibelleDrawer(pData, -2, nCol, false));
            if (clDrawer.p) {
                // The empty cell is the background of the total. It is drawn even when there is no
                // value, and the text then goes over it with a transparent background.
                pclCol->DrawEmptyCell(clDessin, clDrawer.p, rc);
                // The index is checked against the number of cells before the value is read. An
                // empty value leaves only the background.
                if (nCol < CChampTable::s_nGetNbCellules(pData) && pData[nCol].clValeur.nGetTypeCode() != ANYTYPE_VIDE) {
                    // The mask of this column's total (one per column and
                    // attribute); none given: the totals' own.
                    const wchar_t* pszMasque = ppszTextes && nCol >= 0 && nCol < nNbMasque ? ppszTextes[nCol] : nullptr;
                    _AfficheCelluleTotaux(clDessin, nOperation, nCol, clDrawer.p, pData[nCol].clValeur, pszMasque, rc,
                                          pclTable->bIsGrayed());
                }
            }
        }
        _DessineSepVerticalLigne(clDessin, x, rcLigne.top, rcLigne.bottom - rcLigne.top, clStylo);
        if (x > nLargeurClient) break;
    }
    // True tells that there was a values row to handle, even when all its cells lay outside the
    // clip.
    return true;
}

void CVueChampTable::_AfficheCelluleTotaux(CInfoDessin& clDessin, int nOperation, int nCol, CLibelle* pclDrawer,
                                          const CAny& clValeur, const wchar_t* pszMasque, const tagRECT& rc,
                                          bool bGrise) {
    CChampTable* pclTable = _pclGetTable();
    CColonneDeTable* pclCol = pclTable ? pclTable->pclGetColonneSure(nCol) : nullptr;
    if (!pclCol || !pclDrawer) return;
    // The computed kinds, and any value that is not a text, show the
    // table's totals text of the value with the total's mask; an
    // application's text result is shown as it is.
    CTString sTexte;
    const int nType = clValeur.nGetTypeCode();
    const bool bChaine = nType == 110 || nType == 81 || nType == 134 || (nType >= 16 && nType <= 23);
    // Operations below 5 are the computed ones and go through the mask even when their value is a
    // text.
    if (nOperation < 5 || !bChaine) {
        CTString sMasque;
        if (!pszMasque) {
            pclTable->clGetTotaux()._InitStrMasque(nOperation, nCol, &sMasque);
            // The pointer may lead into sMasque, which is declared outside this test so that the
            // text still exists when GetValAffCelluleTotaux reads it. A mask without text becomes
            // an empty one, not null.
            pszMasque = sMasque.pszGet() ? sMasque.pszGet() : L"";
        }
        pclTable->GetValAffCelluleTotaux(pclCol, clValeur, pszMasque, &sTexte);
    } else {
        CAny clTravail;
        int bOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &bOk);
        sTexte = psz ? psz : L"";
    }
    if (sTexte.nTaille() == 0) return;
    tagRECT rcTexte = rc;
    pclTable->ReduitDesMargeColonne(nCol, &rcTexte);
    // Alignment, background and zone are changed on a copy; the drawer still belongs to the
    // caller.
    CLibelle clTexte(*pclDrawer);
    // A container column centres its total; the others keep the column's
    // alignment.
    if (pclCol->vpclCastToColonneDeTableConteneur()) clTexte.SetAlign(clTexte.eGetVAlign(), HALIGN_CENTRE);
    // The cell's background was already painted by AfficheLigneTotaux, and a fill limited to the
    // reduced text zone would show as a box inside it.
    clTexte.SetCouleurFond(CCouleur(kTRANSPARENT_VUE));
    clTexte.SetZone(rcTexte);
    clTexte.DrawPeintre(clDessin, sTexte.pszGet(), bGrise ? 1 : 0);
}

void CVueChampTable::DessinTotaux(CInfoDessin& clDessin, const tagRECT& rc) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || rc.bottom <= rc.top || !clDessin.bRectVisible(&rc)) return;
    // The totals draw themselves (background, lines, values rows with their
    // masks, labels) under a clip to their rectangle.
    const int nJeton = clDessin.nSauveClippingEtIntersectRect(rc);
    // The view passes itself along, so that the totals can use its row and cell drawing.
    pclTable->clGetTotaux().DrawInRect(clDessin, rc, this);
    clDessin.RestaureClipping(nJeton);
}

void CVueChampTable::vDessinNonClient(const CInfoDessin& clDessinConst) {
    // The list's own non-client drawing comes first, because the corners, titles and pictogram lie
    // on top of it and could be covered if it ran later.
    CVueChampListe_Win32::vDessinNonClient(clDessinConst);
    CChampTable* pclTable = _pclGetTable();
    // The scroll-bar corners and the marker button, the column titles,
    // then the context-menu pictogram.
    _DessineCoinsNonClient(const_cast<CInfoDessin&>(clDessinConst));
    DessineTitreColonneDC(const_cast<CInfoDessin&>(clDessinConst), -1);
    _DessinPictoMenuCtx(const_cast<CInfoDessin&>(clDessinConst));
    // The totals placed in the frame's band, below the client area.
    if (!pclTable || !pclTable->bTotauxDansZoneNC()) return;
    tagRECT rc{0, 0, 0, 0};
    // The client pass draws the totals only when bTotauxDansZoneNC is false, and this one only
    // when it is true, so they appear in one place.
    pclTable->GetRectTotauxNC(&rc);
    DessinTotaux(const_cast<CInfoDessin&>(clDessinConst), rc);
}

// ---------------------------------------------------------------------------
// Column titles (the title band lies in the non-client area, in control
// coordinates)

void CVueChampTable::DessineTitreColonneDC(CInfoDessin& clDessin, int nCol) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !_pclGetStyleTable() || !pclTable->bDessinTitreColonneActif()) return;
    const tagRECT rcTitre = pclTable->rcGetBandeauTitre();
    if (rcTitre.right <= rcTitre.left || rcTitre.bottom <= rcTitre.top || !clDessin.bRectVisible(&rcTitre)) return;
    _DessinTitreColonneInternal(clDessin, nCol);
}

void CVueChampTable::_DessinTitreColonneInternal(CInfoDessin& clDessin, int nColDemandee) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !_pclGetStyleTable()) return;
    const tagRECT rcTitre = pclTable->rcGetBandeauTitre();
    const bool bRot = pclTable->vbModeRotation90();
    // From here on x is the position along the row of titles, which runs downward in a rotated
    // table, and nFin is the end of the band in that direction.
    int x = bRot ? rcTitre.top : rcTitre.left;
    const int nFin = bRot ? rcTitre.bottom : rcTitre.right;
    int nJeton = 0;
    bool bDecale = false;
    for (int32_t nCol : pclTable->tabGetOrdreAffichage()) {
        if (!pclTable->_bColonneAffichee(nCol)) continue;
        CColonneDeTable* pclCol = pclTable->pclGetColonneSure(nCol);
        if (!pclCol) continue;
        // The first column that is not fixed moves the titles by the
        // scroll offset, once, under a clip to the band.
        if (!bDecale && !pclTable->vbColonneFixeeAGauche(nCol)) {
            bDecale = true;
            const int nDecalage = pclTable->nGetDecalageH();
            if (nDecalage > 0) {
                nJeton = clDessin.nSauveClippingEtIntersectRect(rcTitre);
                x -= nDecalage;
            }
        }
        if (x >= nFin) break;
        const int nLargeur = pclTable->_nGetLargeurTitreCol(nCol);
        if (nLargeur <= 0) continue;
        // When one title is asked for, the others are still measured and x moves past them, which
        // is how the wanted title finds its place.
        if (nColDemandee == -1 || nColDemandee == nCol) {
            STTitreColonne st;
            st.pclCol = pclCol;
            st.nCol = nCol;
            st.pszTitre = pclCol->pszGetTitre();
            const tagRECT rc = bRot ? tagRECT{rcTitre.left, x, rcTitre.right, x + nLargeur}
                                    : tagRECT{x, rcTitre.top, x + nLargeur, rcTitre.bottom};
            __DessineUnTitre(clDessin, rc, st, pclCol->pclGetSurchargeStyleTitre());
        }
        x += nLargeur;
    }
    // x is now the end of the last title. When the loop stopped at the end of the band, the
    // rectangle is empty and nothing is painted.
    __DessinTitreEffacePartieDroite(clDessin, x, rcTitre);
    // The titles and the fill after them may have painted over the pictogram, so it is drawn again
    // here when no scroll bar stands on that side.
    if (bRot ? !pclTable->vbAscenceurHNeeded() : !pclTable->bAscenceurVPresentEtVisible()) _DessinPictoMenuCtx(clDessin);
    if (nJeton) clDessin.RestaureClipping(nJeton);
}

void CVueChampTable::__DessineUnTitre(CInfoDessin& clDessin, const tagRECT& rc, const STTitreColonne& st,
                                      CCadreLibelleAvecSurcharge* pclSurcharge) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || !st.pclCol) return;
    const tagRECT rcTitre = pclTable->rcGetBandeauTitre();
    // Wholly left of the band: scrolled out.
    if (pclTable->vbModeRotation90() ? rc.bottom <= rcTitre.top : rc.right <= rcTitre.left) return;
    // A column can be greyed on its own while the table is not.
    const bool bGrise = pclTable->bIsGrayed() || st.pclCol->bColEstGrisee();
    // The sort arrow: the table's sort column, or one of the multi-column
    // criteria with that criterion's direction; never on a pivot's header.
    bool bTrie = false, bCroissant = true;
    if (st.nGenre != 2 && st.pclCol->bGetEstTriable()) {
        // The criteria of a multi-column sort are looked at first. The single sort column counts
        // only for a title that is not among them.
        const int nCritere = pclTable->nRechIndiceCritereTriMulti(st.nCol);
        if (nCritere >= 0) {
            bTrie = true;
            bCroissant = pclTable->tabGetTriMulti()[static_cast<size_t>(nCritere)].second != 0;
        } else if (pclTable->nGetColTriee() == st.nCol) {
            bTrie = true;
            bCroissant = pclTable->vbEstTrieeCroissant(st.nCol);
        }
    }
    int nEtatRecherche = 0;
    // A pivot's header in direct access is not asked for its search state and keeps 0.
    if (!(st.nGenre == 2 && pclTable->eGetModeAccesDonnees() == TAD_ACCES_DIRECT)) {
        STPosLoupe stPos;
        stPos.nColonne = st.nCol;
        nEtatRecherche = pclTable->nGetEtatRecherche(stPos, nullptr);
    }
    // The style's title frame, or a copy of it built for the table's font
    // context with the column's overrides merged in (font, frame, the
    // override's background when it has one, text colour, alignments).
    CadreTitreColonne& clCadreStyle = pclStyle->clGetCadreTitreColonne();
    std::optional<CadreTitreColonne> clCopie;
    if (pclSurcharge && pclSurcharge->nGetSurcharge() != 0) {
        IContextePolice* piContexte = pclTable->piGetContextePolice();
        clCopie.emplace(piContexte ? piContexte : clCadreStyle.vpiGetContextePolice());
        clCopie->CopieFromTitre(clCadreStyle);
        CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(&*clCopie, *pclSurcharge);
    }
    CadreTitreColonne& clCadre = clCopie ? *clCopie : clCadreStyle;
    CLibelle& clLibelle = clCadre.clGetLibelle();
    // clCadre can be the style's own frame, used for each title in turn. Its style, rectangle and
    // both backgrounds are saved here, or the next title would start with the state of this one.
    const STYLE_CADRE eStyle = clCadre.eGetStyle();
    const tagRECT rSauve = clCadre.stGetRect();
    const CCouleur clFondSauve = clCadre.clGetCouleurFond();
    const CCouleur clFondLibelleSauve = clLibelle.clGetCouleurFond();
    // The column's own title colour (automatic: 0xFF000001) for this title.
    CCouleur clCouleurTitre(0xFF000001u);
    {
        CAny clValeur;
        st.pclCol->xGet_PropCouleurTitre(&clValeur, nullptr);
        // An empty value keeps the automatic colour. The default -16777215 is 0xFF000001 read as a
        // signed number, so a value that does not convert ends up automatic as well.
        if (clValeur.nGetTypeCode() != ANYTYPE_VIDE)
            clCouleurTitre = CCouleur(static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, -16777215)));
    }
    // The column's own title code page: the font's character set for this
    // title only.
    int nCharsetAvant = -1;
    const int nCodePage = st.pclCol->nGetCodePageTitre();
    // A code page of 0 or below means that the column sets none, and -1 then switches off the
    // change of character set.
    const int nCharset = nCodePage > 0 ? nGetCharsetFromCodePage(nCodePage) : -1;
    // Changing the font is not enough: the text height and then the rectangles are worked out
    // again, as both depend on the font in use.
    auto ChangeCharset = [&](int n) {
        CPolice clPolice(clLibelle.clGetPolice());
        clPolice.SetCharSet(n);
        clLibelle.SetPoliceLibelle(clPolice.stGetLogFont());
        clCadre.UpdateHauteurTexte();
        clCadre.UpdateRects();
    };
    if (nCharset >= 0 && nCharset != clLibelle.clGetPolice().nGetCharSet()) {
        // Recorded only when a change is really made. It stays at -1 otherwise, and the matching
        // restore after the drawing is skipped.
        nCharsetAvant = clLibelle.clGetPolice().nGetCharSet();
        ChangeCharset(nCharset);
    }
    // The title image (never on a pivot's header).
    IImagePNT* piImageTitre = st.nGenre == 2 ? nullptr : st.pclCol->clGetImageTitre().pclGetImagePNT();
    // Sets the frame up for the state of this title, with -2 standing for a pivot's header. It
    // comes after the saves above, so that what it changes in the style and the backgrounds is
    // undone at the end.
    pclTable->_MAJEtatCadreTitre(clCadre, st.nGenre == 2 ? -2 : st.nCol, bGrise);
    clCadre.SetRect(rc);
    clCadre.DrawTitreCol(clDessin, st.pszTitre, piImageTitre, bTrie, bCroissant, bGrise,
                         st.pclCol->bGetEstTriable() && clCadre.bGetDessinSymboleTriable(), nEtatRecherche,
                         clCouleurTitre);
    // The character set goes back first, because ChangeCharset works the rectangles out again;
    // SetRect then has the last word on the saved rectangle.
    if (nCharsetAvant >= 0) ChangeCharset(nCharsetAvant);
    clCadre.SetRect(rSauve);
    clCadre.SetStyle(eStyle);
    clCadre.SetCouleurFond(clFondSauve);
    clLibelle.SetCouleurFond(clFondLibelleSauve);
}

void CVueChampTable::__DessinTitreEffacePartieDroite(CInfoDessin& clDessin, int nX, const tagRECT& rcTitre) {
    CStyleTable* pclStyle = _pclGetStyleTable();
    CChampTable* pclTable = _pclGetTable();
    if (!pclStyle || !pclTable) return;
    const tagRECT rc = pclTable->vbModeRotation90() ? tagRECT{rcTitre.left, nX, rcTitre.right, rcTitre.bottom}
                                                    : tagRECT{nX, rcTitre.top, rcTitre.right, rcTitre.bottom};
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    CadreTitreColonne& clCadre = pclStyle->clGetCadreTitreColonne();
    const CCouleur clFond = clCadre.clGetCouleurFond();
    // A plain fill is enough for these two kinds of frame. Without a colour the band is left as it
    // is.
    if (clCadre.bCouleurFondUniforme() || bNeufImages(clCadre)) {
        if (!bSansCouleur(clFond)) Remplit(clDessin, clFond, rc);
        return;
    }
    // A frame of its own is built here instead of borrowing the style's, so there is nothing to
    // put back afterwards.
    CCadre clEfface(CADRE_SURVOL);
    clEfface.SetCouleurFond(clFond);
    clEfface.SetRect(rc);
    clEfface.Draw(clDessin);
}

void CVueChampTable::_DessinPictoMenuCtx(CInfoDessin& clDessin) {
    CChampTable* pclTable = _pclGetTable();
    CStyleTable* pclStyle = _pclGetStyleTable();
    if (!pclTable || !pclStyle || !pclTable->_bDessinPictoMenuCtx()) return;
    tagRECT rc{0, 0, 0, 0};
    pclTable->_GetRectDessinPictoMenuCtx(&rc);
    if (rc.right <= rc.left || rc.bottom <= rc.top || !clDessin.bRectVisible(&rc)) return;
    CadreTitreColonne& clCadre = pclStyle->clGetCadreTitreColonne();
    // The pictogram borrows the frame of the column titles. Its style and rectangle are put back
    // at the end, or the next title would be drawn with them.
    const STYLE_CADRE eStyle = clCadre.eGetStyle();
    const tagRECT rSauve = clCadre.stGetRect();
    // A frame that cannot be drawn whole in the rectangle is filled only;
    // while the pictogram is pressed (action state 9) the frame shows it
    // pressed.
    if (!clCadre.bAffichageCompletSurRect(rc)) clCadre.SetStyle(CADRE_FOND);
    if (pclTable->nGetEtatAction() == 9) {
        const int n = clCadre.eGetStyle();
        // Works on the style in force at this point, which may just have been changed above: 18
        // becomes 19, CADRE_SURVOL its pressed form, any other style 5.
        clCadre.SetStyle(static_cast<STYLE_CADRE>(n == 18 ? 19 : n == CADRE_SURVOL ? CADRE_SURVOL_ENFONCE : 5));
    }
    clCadre.SetRect(rc);
    const int nJeton = clDessin.nSauveClippingEtIntersectRect(rc);
    clCadre.DrawPictoMenuCtx(clDessin, pclTable->bIsGrayed() ? 1 : 0, pclTable);
    clDessin.RestaureClipping(nJeton);
    clCadre.SetRect(rSauve);
    clCadre.SetStyle(eStyle);
}

int CVueChampTable::s_nImageEtatRecherche(int nEtat) {
    static constexpr int anImage[11] = {7917, 7892, 7891, 7892, 7916, 7892, 7892, 7892, 7915, 7892, 7914};
    // The range test keeps the index below between 0 and 10. Code 31986, for example, reads entry
    // 8 and gives picture 7915.
    if (nEtat < 31978 || nEtat > 31988) return 7892;
    return anImage[nEtat - 31978];
}

namespace {

// One picture of the module's resources (type "BIN") drawn in the
// rectangle with the image mode, then released; none: nothing.
void DessineImageModule(CInfoDessin& clDessin, int nImage, const tagRECT& rc, int nMode) {
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    const _stMyModuleInfo* pstModule = KLL_pstGetMyModuleInfo();
    if (!pi || !pstModule || rc.right <= rc.left || rc.bottom <= rc.top) return;
    IImagePNT* piImage = CInfoDessin::piCreeImagePNT(pi, nullptr, 0);
    if (!piImage) return;
    // When the picture cannot be loaded nothing is drawn, but the image object is still released
    // below.
    if (piImage->bChargeDepuisRessource(const_cast<_stMyModuleInfo*>(pstModule), nullptr, nImage, L"BIN", nullptr)) {
        tagRECT r = rc;
        clDessin.AppliqueOffset(&r);
        CStyleImage clStyle;
        clStyle.SetMode(static_cast<eIMG_MODE>(nMode));
        pi->DessineImage(piImage, &clStyle, CRectangle2D(r));
    }
    piImage->Release();
}

}  // namespace

void CVueChampTable::_DessineZoneRecherche(CInfoDessin& clDessin, int nEtat, const tagRECT& rcZone,
                                           const tagRECT* prcSaisie) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || rcZone.bottom <= rcZone.top) return;
    // The left edge comes from the title band; of the zone itself only top and bottom are used,
    // and its width has no effect.
    const int nLeft = pclTable->rcGetBandeauTitre().left;
    DessineImageModule(clDessin, s_nImageEtatRecherche(nEtat), tagRECT{nLeft, rcZone.top, nLeft + 44, rcZone.bottom},
                       2);
    // This picture is placed from the right edge of the edit: with the edit ending at 300 it
    // covers 256 to 300. An edit without width gets none.
    if (prcSaisie && prcSaisie->right > prcSaisie->left)
        DessineImageModule(clDessin, 7901,
                           tagRECT{prcSaisie->right - 44, rcZone.top, prcSaisie->right, rcZone.bottom}, 2);
}

void CVueChampTable::_DessineCoinsNonClient(CInfoDessin& clDessin) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || !_pclGetStyleTable()) return;
    const bool bBouton = pclTable->vbBoutonFlecheAGauche();
    // Zero without a marker column, so the button width can be used below in either case.
    const int nBouton = bBouton ? pclTable->_nLargeurBoutonFleche() : 0;
    if (pclTable->vbAscenceurHNeeded()) {
        tagRECT rcBarre{0, 0, 0, 0};
        pclTable->_vGetRectHScrollbar(&rcBarre);
        const uint32_t nCouleur = pclTable->_vclGetCouleurFondScrollbar();
        // A bar without height, or one without a background colour, has no corner to fill.
        if (rcBarre.bottom > rcBarre.top && !bSansCouleur(nCouleur)) {
            // Left of the bar: the fixed columns' part, else the marker
            // column's.
            if (pclTable->bModeFixeeAGaucheActif())
                Remplit(clDessin, CCouleur(nCouleur), tagRECT{0, rcBarre.top, rcBarre.left, rcBarre.bottom});
            else if (bBouton)
                Remplit(clDessin, CCouleur(nCouleur),
                        tagRECT{rcBarre.left - nBouton, rcBarre.top, rcBarre.left, rcBarre.bottom});
        }
    }
    if (bBouton && nBouton > 0 && pclTable->bDessinTitreColonneActif()) {
        const tagRECT rcTitre = pclTable->rcGetBandeauTitre();
        if (rcTitre.bottom > rcTitre.top && rcTitre.right > rcTitre.left) {
            // The button continues the marker column into the title band: left of the band, or
            // above it in a rotated table. With the band starting at 60 and a button of 20, it
            // covers 40 to 60. It is drawn unselected and without the arrow.
            const tagRECT rc = pclTable->vbModeRotation90()
                                   ? tagRECT{rcTitre.left, rcTitre.top - nBouton, rcTitre.right, rcTitre.top}
                                   : tagRECT{rcTitre.left - nBouton, rcTitre.top, rcTitre.left, rcTitre.bottom};
            Dessine1BoutonFAG(clDessin, rc, false, false);
        }
    }
}

// ---------------------------------------------------------------------------
// Rotated table: rows are columns, x and y exchanged

void CVueChampTable::_Rot90_Redraw(CInfoDessin& clDessin) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable) return;
    if (pclTable->bEstVide() && !pclTable->_vbSaisieAuto()) {
        __Rot90_DrawEmptyLines(clDessin, 0);
        return;
    }
    const int nLargeur = _nLargeurClient(), nHauteur = _nHauteurClient();
    int x = -pclTable->_nGetDecalagePremierVisible();
    const int64_t nOccurrence = pclTable->llListeOccurrence();
    const int64_t nPremier = std::max<long>(0, pclTable->nGetPosPremierVisible());
    const int nNbPos = static_cast<int>(pclTable->tabGetOrdreAffichage().size());
    const int64_t nCourante = _nGetLigneCourante();
    const CStylo clStylo = _GetStyloVerticalLigne();
    // Rows follow one another from left to right until the client width is used up; no count of
    // visible rows is asked for here.
    for (int64_t n = nPremier; n < nOccurrence && x < nLargeur; ++n) {
        // The height of the row is its width on screen, and a row without height takes no room.
        const int nH = pclTable->nHauteurLigne(n);
        if (nH <= 0) continue;
        const tagRECT rcLigne{x, 0, x + nH, nHauteur};
        if (clDessin.bRectVisible(&rcLigne)) {
            // The horizontal scroll narrows the clip for this row only.
            const int nJeton = clDessin.nSauveClipping(nGetModeClipLigne());
            const bool bSelection = pclTable->bIsSelectedForPaint(static_cast<long>(n));
            int y = 0;
            if (pclTable->vbBoutonFlecheAGauche()) {
                const int nBouton = pclTable->_nLargeurBoutonFleche();
                Dessine1BoutonFAG(clDessin, tagRECT{x, y, x + nH, y + nBouton}, bSelection, n == nCourante);
                y += nBouton;
            }
            // Only the selection gets a banner here. Hover is passed as false both to the banner
            // and to the cells.
            if (bSelection) _AfficheBandeau9Images(n, clDessin, x, y, nH, true, false, 0);
            STCell* pData = pclTable->pGetDataLigne(n);
            bool bDecale = false;
            for (int nPos = 0; nPos < nNbPos && y <= nHauteur; ++nPos) {
                const int yAvant = y;
                // _AfficheCellule moves y alone in a rotated table, so x is still the left edge of
                // the row after the loop.
                _AfficheCellule(clDessin, n, nPos, pData, &x, &y, nH, bSelection, pclTable->bIsGrayed(), 0, false,
                                &bDecale);
                if (y != yAvant && !clDessin.bModeTranslucideDessus())
                    __Rot90_DessineSepHorzLigne(clDessin, x, y, nH, clStylo);
            }
            // The clip is restored before the row line is drawn. Otherwise, with the table
            // scrolled, the line would be missing beside the fixed columns.
            clDessin.RestaureClipping(nJeton, nGetModeClipLigne());
            if (!clDessin.bModeTranslucideDessus()) __Rot90_DessinLigneV(clDessin, x + nH - 1, 0, std::min(nHauteur, y), 0);
        }
        x += nH;
    }
    __Rot90_DrawEmptyLines(clDessin, x);
}

void CVueChampTable::__Rot90_DrawEmptyLines(CInfoDessin& clDessin, int nX) {
    CChampTable* pclTable = _pclGetTable();
    if (!pclTable || clDessin.bModeTranslucideDessus()) return;
    // Only the background right of the last row is filled; this pass draws no alternating
    // pseudo-rows.
    const tagRECT rc{nX, 0, _nLargeurClient(), _nHauteurClient()};
    if (rc.right <= rc.left || !clDessin.bRectVisible(&rc)) return;
    const uint32_t nFond = pclTable->vclGetPropCouleurFond();
    if (!bSansCouleur(nFond)) Remplit(clDessin, CCouleur(nFond), rc);
}
