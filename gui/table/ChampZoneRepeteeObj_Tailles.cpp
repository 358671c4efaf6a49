// The looper's cell sizes: the row height and the column width (kept in
// design units, used in screen units), the per-row cell widths, how the
// number of columns follows the looper's width (column anchoring modes),
// which row layout places the cells, and how the support window and the
// anchored template controls follow the size of the cell they stand on.
// In rotated mode width and height exchange their roles throughout.
#include <algorithm>
#include <climits>
#include <utility>

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/listes/LayoutManagerMultiCol.h"
#include "gui/style/StyleListe.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"

// ---------------------------------------------------------------------------
// Modes

bool CChampZoneRepeteeObj::vbAdapteNbColonne() {
    // Modes 1, 3 and 4 are the ones where _UpdateLargeurOuNombreColonne lets
    // _SetNbColonneSelonLargeurZR work out the count when not turned. Keep both lists in step: a
    // mode added here must also be handled in that switch.
    const int e = m_eModeAncrageColonne;
    return e == 1 || e == 3 || e == 4;
}

// Modes 0 and 3 are left out because their element width is recomputed from the client extent.
// Mode 3 is thus adaptive in count without being fixed in width, while 1 and 4 are both.
bool CChampZoneRepeteeObj::bLargeurColonneFixe() {
    const int e = m_eModeAncrageColonne;
    return e == 1 || e == 2 || e == 4 || e == 5;
}

// ---------------------------------------------------------------------------
// Heights

int CChampZoneRepeteeObj::vnHauteurDefautLigneNoCache() { return std::max(0, nConvertKVVersAPI(m_nHauteurLigneZR)); }

// Without breaks, the cells laid side by side share one height, that of the first row of their
// line. With 3 columns, row 7 gives 7 - 7 % 3 = 6, so the height of row 6 is returned.
int CChampZoneRepeteeObj::nHauteurLigne(int64_t nLigne, unsigned nFlags) {
    if (nLigne > 0 && bMultiColonneZR() && !bMultiColonneZRAvecRuputure()) {
        const int64_t n = nGetNbColonneListe();
        const int64_t llPremier = nLigne - nLigne % n;
        if (llPremier != nLigne) return CChampTable::nHauteurLigne(llPremier, nFlags);
    }
    return CChampTable::nHauteurLigne(nLigne, nFlags);
}

// With breaks, the first row of a line cannot be found by a modulo, so it is asked for. When that
// first row has a height of 0, the other rows of the line take the default height. A negative
// answer, or the row being itself the first, goes straight to the table's own height.
int CChampZoneRepeteeObj::nHauteurLigneSansRupture(int64_t nLigne, unsigned nFlags) {
    if (nLigne > 0 && bMultiColonneZRAvecRuputure()) {
        const long nPremier = nGetNumElem1erColZRMCAvecRuputure(static_cast<long>(nLigne));
        if (nPremier >= 0 && nPremier != nLigne && CChampTable::nHauteurLigneSansRupture(nPremier, nFlags) == 0)
            return nHauteurDefautLigne(0);
    }
    return CChampTable::nHauteurLigneSansRupture(nLigne, nFlags);
}

int CChampZoneRepeteeObj::vnGetHauteurLigneLayout(int64_t nLigne) {
    // A row of a browsed file not read yet, with breaks, is asked without
    // reading it.
    const bool bHorsCache = nLigne >= 0 && bAccesDirect() && vbAvecRupture() && !pstGetValLigne(static_cast<long>(nLigne));
    // Flags 3 are passed just for such an unread row; a row already in memory is asked with flags
    // 0.
    return nHauteurLigne(nLigne, bHorsCache ? 3 : 0);
}

// ---------------------------------------------------------------------------
// What the layouts ask

namespace {
// The client extent across the data axis: the width, the height when turned.
int nLongueurClient(CChampZoneRepeteeObj& cl) {
    return cl.vbModeRotation90() ? cl.nGetHauteurZoneClient() : cl.nGetLargeurZoneClient();
}
// A width of zero or less counts as one pixel, so sums and products made from it stay positive.
int nLargeurElement(CChampZoneRepeteeObj& cl) { return std::max(1, cl.nGetLargeurElementAPI()); }
}  // namespace

int CChampZoneRepeteeObj::vnGetLargeurLigneLayout() {
    // When the width is not fixed, the whole client extent is returned, not one column's share of
    // it.
    return bLargeurColonneFixe() ? nLargeurElement(*this) : nLongueurClient(*this);
}

// Tells whether one size fits all rows, judged on heights alone: rows with their own cell widths
// are not looked at here. When it returns false, *pstTaille is left untouched; a null pointer is
// accepted when just the answer is wanted.
bool CChampZoneRepeteeObj::vbToutLigneMemeTailleLayout(CSizeF* pstTaille) {
    if (_vbHauteurLigneDiverse()) return false;
    const int nColonnes = std::max(1, nGetNbColonneListe());
    const int nHauteur = nHauteurDefautLigne(1);
    CSizeF st;
    if (nColonnes <= 1)
        st = CSizeF(nLongueurClient(*this), nHauteur);
    else if (!vbModeRotation90())
        st = CSizeF(nLargeurElement(*this), nHauteur);
    else
        st = CSizeF(nHauteur, bLargeurColonneFixe() ? nLargeurElement(*this) : nLongueurClient(*this) / nColonnes);
    if (pstTaille) *pstTaille = st;
    return true;
}

STParamLayoutMCV CChampZoneRepeteeObj::vstGetParamLayoutMCV() {
    return STParamLayoutMCV{std::max(1, nGetNbColonneListe()), nHauteurDefautLigne(1), vnGetMargePourCentrageAlign()};
}

// The width and height are first worked out along the looper's own axes and swapped at the end
// when turned. A gallery gives its cells the default height, whatever height the row has.
STTailleCellLayout CChampZoneRepeteeObj::vstGetTailleCellLayout(int64_t llLigne) {
    const int nLargeur = _nGetLargeurCelluleRZ(llLigne, 1);
    const int nHauteur = _bModeGalerie() ? nHauteurDefautLigne(0) : nHauteurLigne(llLigne, 0);
    if (vbModeRotation90()) return STTailleCellLayout{nHauteur, nLargeur};
    return STTailleCellLayout{nLargeur, nHauteur};
}

ILayoutDataProviderListe* CChampZoneRepeteeObj::_piFournisseurListe() {
    // The list's own face, as the list hands it to the layout it builds (a
    // looper has no columns of the list's kind: a plain stacked layout).
    CLayoutManager_Base* pcl = CChampListe::_vpclCreeLayout();
    // A null result is allowed: CFournisseurLayoutZR then answers by itself, from the looper's row
    // count and from default values.
    if (!pcl) return nullptr;
    ILayoutDataProviderListe* pi = pcl->piGetFournisseur();
    pcl->Release();
    return pi;
}

CLayoutManager_Base* CChampZoneRepeteeObj::_vpclCreeLayout() {
    // The base provider must be in place before a layout is built, since the multi-column layouts
    // below receive the address of m_clFournisseurZR and read the rows through it.
    m_clFournisseurZR.SetBase(_piFournisseurListe());
    const int nColonnes = nGetNbColonneListe();
    // A looper that answers the walk of the layout with breaks gets it.
    if (bMultiColonneZRAvecRuputure())
        if (auto* pi = dynamic_cast<ILayoutDataProviderZRRupture*>(this))
            return new CLayoutManager_MultiColAvecRupture(&m_clFournisseurZR, pi);
    // The order of these tests decides the layout. A looper with breaks that does not offer the
    // break interface falls through to here and is treated like one without breaks.
    if (nColonnes <= 1) return CChampTable::_vpclCreeLayout();
    if (vbModeRotation90()) return new CLayoutManager_MultiLigneLargeurVariable(&m_clFournisseurZR, this);
    // Own widths must be tested before the uniform case: vbToutLigneMemeTailleLayout looks at
    // heights alone and would accept a looper whose cells differ in width.
    if (m_bLargeurElementDiverses) return new CLayoutManager_MultiColVerticalLargeurDiverse(&m_clFournisseurZR, this);
    if (vbToutLigneMemeTailleLayout(nullptr)) return new CLayoutManager_MultiColVertical(&m_clFournisseurZR);
    return new CLayoutManager_MultiColHauteurVariable(&m_clFournisseurZR, this);
}

// Like the methods after it, this forwards to the list's provider when there is one. Otherwise it
// answers with the looper's own row count.
int64_t CChampZoneRepeteeObj::CFournisseurLayoutZR::vllGetNbLigneLayout() {
    return m_piBase ? m_piBase->vllGetNbLigneLayout() : m_clZR.llListeOccurrence();
}

// Without a base provider both break heights are set to 0, so the two pointers must not be null on
// that path.
bool CChampZoneRepeteeObj::CFournisseurLayoutZR::vbGetTailleRuptureLayout(int64_t llLigne, int* pnHaut, int* pnBas) {
    if (m_piBase) return m_piBase->vbGetTailleRuptureLayout(llLigne, pnHaut, pnBas);
    *pnHaut = *pnBas = 0;
    return false;
}

STPlageLayout CChampZoneRepeteeObj::CFournisseurLayoutZR::vstGetPlageLayout(int nOption) {
    return m_piBase ? m_piBase->vstGetPlageLayout(nOption) : ILayoutDataProviderListe::vstGetPlageLayout(nOption);
}

int64_t CChampZoneRepeteeObj::CFournisseurLayoutZR::vnGetNumLigneVisibleSuivanteLayout(int64_t llLigne, unsigned nFlags) {
    return m_piBase ? m_piBase->vnGetNumLigneVisibleSuivanteLayout(llLigne, nFlags)
                    : ILayoutDataProviderListe::vnGetNumLigneVisibleSuivanteLayout(llLigne, nFlags);
}

// With no base provider there is no one to declare the layout's cache stale, so it counts as
// valid.
bool CChampZoneRepeteeObj::CFournisseurLayoutZR::vbCacheLayoutValide() {
    return m_piBase ? m_piBase->vbCacheLayoutValide() : true;
}

bool CChampZoneRepeteeObj::CFournisseurLayoutZR::vbAvecBasDeRuptureLayout() {
    return m_piBase ? m_piBase->vbAvecBasDeRuptureLayout() : false;
}

// ---------------------------------------------------------------------------
// Cell widths

int CChampZoneRepeteeObj::_nGetLargeurDefautCelluleRZ() {
    // Room for the vertical bar is taken off, except when turned, where the extent is the client
    // height. For a client of 320, a bar of 20 and 3 columns, the share is 300 / 3 = 100.
    const int nDisponible = nLongueurClient(*this) - (vbModeRotation90() ? 0 : vnGetLargeurAscenceurV());
    if (bLargeurColonneFixe()) return nLargeurElement(*this);
    // The extent is raised to 0 before the division, so a looper narrower than its scroll bar
    // gives cells of width 0, not a negative width.
    return std::max(0, nDisponible) / std::max(1, nGetNbColonneListe());
}

namespace {
// The row's style when it has one (none for a row out of range).
CStyleLigne* pclStyleLigneSiExiste(CChampZoneRepeteeObj& cl, int64_t nLigne) {
    // Rows are 64-bit here but the list takes a long, which is 32 bits on some platforms: the
    // upper test keeps the cast below from reaching another row.
    if (nLigne < 0 || nLigne > LONG_MAX) return nullptr;
    STElemListe* pst = cl.pstGetValLigne(static_cast<long>(nLigne));
    return pst ? pst->pclStyleLigne : nullptr;
}
}  // namespace

// A width of 0 in the style, or no style at all, means the cell follows the default width. The
// stored value is in design units and is converted on each call. The second argument is not used.
int CChampZoneRepeteeObj::_nGetLargeurCelluleRZ(int64_t nLigne, int) {
    // The row's own width is kept in its style: it follows the row when
    // rows are inserted or deleted before it.
    if (const CStyleLigne* pcl = pclStyleLigneSiExiste(*this, nLigne); pcl && pcl->nGetLargeurCellule() > 0)
        return nConvertKVVersAPI(pcl->nGetLargeurCellule());
    return _nGetLargeurDefautCelluleRZ();
}

// Adds up the cell widths of the line that holds the row. With 4 columns and 10 rows, row 9
// belongs to the line that starts at 8, and the end is min(12, 10) = 10, so rows 8 and 9 are
// summed. With a single column, or for a negative row, the result is 0.
int CChampZoneRepeteeObj::_nGetSigmaLargeurCell(int64_t nLigne) {
    const int64_t n = nGetNbColonneListe();
    if (n <= 1 || nLigne < 0) return 0;
    const int64_t llPremier = nLigne - nLigne % n;
    const int64_t llFin = std::min<int64_t>(llPremier + n, llListeOccurrence());
    int64_t llSomme = 0;
    for (int64_t l = llPremier; l < llFin; ++l) llSomme += _nGetLargeurCelluleRZ(l, 1);
    // The sum is kept in 64 bits and capped here, so that very wide cells cannot turn it negative.
    return static_cast<int>(std::min<int64_t>(llSomme, 0x7FFFFFFF));
}

namespace {
// The data width when every cell has the element width.
int64_t nLargeurMaxDataFixe(CChampZoneRepeteeObj& cl) {
    // A looper with fewer rows than columns is only as wide as the cells it has: 2 rows in 4
    // columns of 100 give 200. Total and shortcut rows are counted too.
    const int64_t n = std::min<int64_t>(cl.nListeOccurrenceAvecTotauxEtRacourci(), std::max(1, cl.nGetNbColonneListe()));
    return std::max<int64_t>(0, n) * nLargeurElement(cl);
}
}  // namespace

int CChampZoneRepeteeObj::nGetLargeurMaxData() {
    // Once cells have their own widths, the maximum is no longer computed on demand: it is the
    // value SetLargeurCelluleRZ keeps up to date.
    if (m_bLargeurElementDiverses) return m_nLargeurMaxDataZR;
    return static_cast<int>(std::min<int64_t>(nLargeurMaxDataFixe(*this), 0x7FFFFFFF));
}

void CChampZoneRepeteeObj::SetLargeurCelluleRZ(int64_t nLigne, int nLargeur) {
    // A row the looper does not have is ignored.
    if (nLigne < 0 || nLigne >= llListeOccurrence()) return;
    // These three values must be read before the style changes. The maximum also depends on
    // m_bLargeurElementDiverses, which may be set further down and would switch it to the stored
    // value.
    const int nAvant = _nGetLargeurCelluleRZ(nLigne, 1);
    const int nMaxAvant = nGetLargeurMaxData();
    const int nSommeAvant = _nGetSigmaLargeurCell(nLigne);
    // The width is kept in design units and compared in them below, so a screen width that
    // converts to the value already stored counts as no change.
    const int32_t nLargeurKV = nConvertAPIVersKV(nLargeur);
    // A style made here for the width gives the row no height of its own:
    // the row keeps following the default height.
    const bool bAvaitStyle = pclStyleLigneSiExiste(*this, nLigne) != nullptr;
    CStyleLigne* pclStyle = pclGetOrCreateStyleLigne(static_cast<long>(nLigne));
    if (!pclStyle) return;
    if (!bAvaitStyle) pclStyle->SetHauteurLigne(CStyleLigne::HAUTEUR_AUCUNE);
    if (pclStyle->nGetLargeurCellule() == nLargeurKV) return;
    pclStyle->SetLargeurCellule(nLargeurKV);
    if (!m_bLargeurElementDiverses) {
        // From now on the cells have their own widths: the layout that
        // places them side by side from their widths.
        m_bLargeurElementDiverses = 1;
        _UpdateLayout(6, -1, 0);
    }
    const int nSomme = _nGetSigmaLargeurCell(nLigne);
    if ((nSomme > nMaxAvant || nMaxAvant == nSommeAvant) && nSomme > nLargeurMaxDataFixe(*this)) {
        m_nLargeurMaxDataZR = nSomme;
        if (bVivant()) {
            // The need for the bar is read before and after the update, so that the frame is
            // recalculated only when the bar appears or disappears.
            const bool bAvant = vbAscenceurHNeeded();
            CChampTable::UpdateHScrollParams();
            if (vbAscenceurHNeeded() != bAvant) MAJZoneNC();
        }
    }
    if (!bVivant()) return;
    Invalidate(nullptr, 0);
    // The support window stands on the focused row, so it is adjusted just when that row is the
    // one changed, and only if some template control is anchored in width.
    if (nLigne == nGetLigneFocus() && m_clModele.bChampAncreEnLargeurExiste())
        _vOnLargeurElementChanged(_nGetLargeurCelluleRZ(nLigne, 1) - nAvant);
}

// Acts on the focused row; when there is none, the negative row number is ignored by
// SetLargeurCelluleRZ.
void CChampZoneRepeteeObj::vSetLargeurCellule(int nLargeur) { SetLargeurCelluleRZ(nGetLigneFocus(), nLargeur); }

int CChampZoneRepeteeObj::_vnLargeurBandeau(int64_t nLigne, int* pnDecalage) {
    if (pnDecalage) *pnDecalage = 0;
    return _nGetLargeurCelluleRZ(nLigne, 1);
}

int CChampZoneRepeteeObj::nGetLargeurColonneInitiale() const {
    return vbModeRotation90Const() ? m_nHauteurLigneZR : m_nLargeurColonneInitiale;
}

void CChampZoneRepeteeObj::SetLargeurColonneInitiale(int nLargeur) {
    // Turned, the columns' width is the row height.
    if (vbModeRotation90()) {
        _SetPropHauteurLigne(nLargeur);
        return;
    }
    SetLargeurColonneInitialeBrute(nLargeur);
    // Before the looper is live the width is just stored; the screen width and the geometry are
    // left alone.
    if (!bVivant()) return;
    // The element width is set before the columns are recomputed, because modes 1 and 4 divide the
    // available width by the current element width and do not go back to the initial one
    // themselves.
    SetLargeurElementAPI(nConvertKVVersAPI(nLargeur));
    _UpdateLargeurOuNombreColonne(0);
    UpdateGeometry(0, 0);
    // In the editor a gallery's support window shows the first cell.
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    if (bModeEdition() && _bModeGalerie() && pclSupport)
        if (CLayoutManager_Base* pcl = pclGetLayout()) {
            const CRectF rc = pcl->vclGetRectFromLigne(0, layout_flag::TOUT_INDICE);
            pclSupport->SetSize(static_cast<int>(rc.cx), static_cast<int>(rc.cy));
        }
    Invalidate(nullptr, 0);
    MAJZoneNC();
}

void CChampZoneRepeteeObj::UpdateHScrollParams() {
    // The stored maximum is kept as the cells' widths made it: the client
    // width only bounds the range the table derives (a stored client width
    // would leave a bar once the looper narrows).
    if (!m_bLargeurElementDiverses) m_nLargeurMaxDataZR = nGetLargeurMaxData();
    CChampTable::UpdateHScrollParams();
}

// ---------------------------------------------------------------------------
// Growth of the cell from its reference

void CChampZoneRepeteeObj::vGetGrowAncrageCellCourante(CChamp*, int* pnDx, int* pnDy) {
    const tagSIZE st = stGetGrowAncrageConteneurZR();
    if (pnDx) *pnDx = st.cx;
    if (pnDy) *pnDy = st.cy;
}

// Measures how far the focused cell is from the reference the controls were anchored on. With a
// reference of 100 and a cell of 130, cx is 30. The vertical part stays 0 unless rows differ in
// height and a row has the focus; a row of 55 against a default of 40 gives 15.
tagSIZE CChampZoneRepeteeObj::stGetGrowAncrageConteneurZR() {
    const long nLigne = nGetLigneFocus();
    tagSIZE st{_nGetLargeurCelluleRZ(nLigne, 1) - m_nLargeurCelluleRef, 0};
    if (_vbHauteurLigneDiverse() && nLigne >= 0) st.cy = nHauteurLigneSansRupture(nLigne, 1) - nHauteurDefautLigne(0);
    return st;
}

int CChampZoneRepeteeObj::_nGetHauteurFenSupportAtLine(int64_t nLigne) {
    // Without breaks and without the separator line.
    return nHauteurLigneSansRupture(nLigne, 1);
}

// Same measure for a given row. A folded row reports no growth in height, since its reduced height
// says nothing about the size of its cell. A negative row is never asked whether it is folded.
void CChampZoneRepeteeObj::_vGetGrowAncrageAt(int64_t nLigne, tagSIZE* pstGrow) {
    if (!pstGrow) return;
    tagSIZE st{_nGetLargeurCelluleRZ(nLigne, 1) - m_nLargeurCelluleRef, 0};
    if (nLigne < 0 || !bLigneEstRepliee(nLigne))
        st.cy = _nGetHauteurFenSupportAtLine(nLigne) - _nGetHauteurDefautFenSupport();
    // The callers get screen axes: when turned, growth in row height becomes growth in width.
    if (vbModeRotation90()) std::swap(st.cx, st.cy);
    *pstGrow = st;
}

// ---------------------------------------------------------------------------
// Properties

void CChampZoneRepeteeObj::xGet_PropNombreColonne(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, nGetNbColonneListe());
}

void CChampZoneRepeteeObj::xSet_PropNombreColonne(const CAny& clValeur, const STProp*) {
    // A count below 1 is refused by vSetNombreColonne, as is a call made during another change.
    // That is why the count is read back afterwards instead of reusing the value received.
    vSetNombreColonne(nGetINTFromCAnyValDefaut(clValeur, 0));
    // A count that adapts to the width would come back to what the width
    // gives: the columns take the width the count gives.
    const int nColonnes = nGetNbColonneListe();
    // For a client extent of 600 and a count of 3, each column is given 200, so the next
    // adaptation finds 3 again.
    if (!bModeEdition() && vbAdapteNbColonne() && nColonnes > 1)
        _SetPropLargeurColonne(nConvertAPIVersKV(nLongueurClient(*this) / nColonnes));
}

void CChampZoneRepeteeObj::xGet_PropHauteurLigne(CAny* pclResultat, const STProp*) {
    // The two sources are in different units: the element width is in screen units and the stored
    // row height in design units. Each one needs its matching conversion, here and in
    // xGet_PropLargeurColonne.
    if (vbModeRotation90())
        RenvoieXYLHPourPourPropAPI(nLargeurElement(*this), pclResultat);
    else
        RenvoieXYLHPourPourPropKV(m_nHauteurLigneZR, pclResultat, 0);
}

void CChampZoneRepeteeObj::xGet_PropLargeurColonne(CAny* pclResultat, const STProp*) {
    if (vbModeRotation90())
        RenvoieXYLHPourPourPropKV(m_nHauteurLigneZR, pclResultat, 0);
    else
        RenvoieXYLHPourPourPropAPI(nLargeurElement(*this), pclResultat);
}

void CChampZoneRepeteeObj::xSet_PropHauteurLigne(const CAny& clValeur, const STProp*) {
    const int n = nGetXYLHPourPourPropKV(clValeur, 0);
    // A value below 1 raises a warning and leaves the height as it was.
    if (n < 1) {
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WARNING_HAUTEUR_LIGNE, n);
        return;
    }
    if (!vbModeRotation90()) {
        _SetPropHauteurLigne(n);
        return;
    }
    // Turned, the row height is the columns' width.
    if (nGetNbColonneListe() > 0 || bLargeurColonneFixe())
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WARNING_HAUTEUR_LIGNE_ROTATION);
    // The warning does not stop the assignment: the width is applied in both cases.
    _SetPropLargeurColonne(n);
}

void CChampZoneRepeteeObj::xSet_PropLargeurColonne(const CAny& clValeur, const STProp*) {
    const int n = nGetXYLHPourPourPropKV(clValeur, 0);
    if (n < 1) {
        LeveWarningExecChamp(PORTEE_WARNING_FENETRE, WARNING_HAUTEUR_LIGNE, n);
        return;
    }
    if (vbModeRotation90())
        _SetPropHauteurLigne(n);
    else
        _SetPropLargeurColonne(n);
}

// ---------------------------------------------------------------------------
// Changes

void CChampZoneRepeteeObj::_SetPropHauteurLigne(int nHauteur) {
    if (nHauteur < 1) return;
    // Read before the new height is stored, since the anchoring below needs the difference between
    // the two default heights.
    const int nAvant = nHauteurDefautLigne(0);
    m_nHauteurLigneZR = nHauteur;
    // The remembered default height goes (the style's own height stays).
    CStyleListe* pclStyle = pclGetStyleListe();
    CChampListe::vSetHauteurDefautLigne(pclStyle ? pclStyle->clGetStyleLigne().nGetHauteurLigne() : 0);
    if (!bVivant()) return;
    const tagSIZE stGrow = stGetGrowAncrageConteneurZR();
    // The vertical move is just the change since the previous height: from 40 to 50 it is 10. The
    // loop that follows makes the positions reached the new reference, so it has to run after this
    // call.
    _MAJAncrageChamps(stGrow.cx, nHauteurDefautLigne(0) - nAvant, nGetHauteurZoneClient(), 1);
    // Where the controls stand now is their new reference.
    for (int i = 0, n = m_clModele.nGetNbChamp(); i < n; ++i)
        if (CChamp* pcl = m_clModele.pclGetChamp(i)) pcl->vSetTailleEtPosResAncrageSurCourant();
    _UpdateSCrollView(STModifChamp{3, -1, llListeOccurrence(), 0, 0});
    // In the editor the support window is refitted to the first row. Kind 2 makes the anchoring
    // run even if no control is anchored in height.
    if (bModeEdition()) _TailleCelluleVersAncrangeChamps(0, 2, 0);
    Invalidate(nullptr, 0);
}

void CChampZoneRepeteeObj::_SetPropLargeurColonne(int nLargeur) {
    const int nAvant = nLargeurElement(*this);
    SetLargeurElementAPI(nConvertKVVersAPI(nLargeur));
    // Modes 2, 3 and 5 go back to the initial width at each update when not turned, so a new width
    // not recorded here would be lost at the next resize. A gallery at run time keeps its initial
    // width, which also serves as its anchoring reference.
    if (!(_bModeGalerie() && !bModeEdition())) m_nLargeurColonneInitiale = nLargeur;
    if (!bVivant()) return;
    _vOnLargeurElementChanged(nLargeurElement(*this) - nAvant);
    UpdateGeometry(0, 0);
    MAJZoneNC();
    Invalidate(nullptr, 0);
}

// Stores the count, at least 1. The layout is rebuilt here only in a live editor; otherwise
// nothing else is refreshed.
void CChampZoneRepeteeObj::SetNbColonneZR(int nColonnes) {
    nColonnes = std::max(1, nColonnes);
    if (nColonnes == nGetNbColonneListe()) return;
    m_nNbColonne = nColonnes;
    if (bModeEdition() && bVivant()) {
        _UpdateLayout(6, -1, 0);
        if (_bModeGalerie()) _vOnLargeurElementChanged(0);
    }
}

void CChampZoneRepeteeObj::vSetNombreColonne(int nColonnes) {
    // The flag refuses a call that comes back while a change is in progress, for instance when the
    // geometry update below recomputes the columns.
    if (nColonnes < 1 || m_bInChangeNbColonne || nColonnes == nGetNbColonneListe()) return;
    m_nNbColonne = nColonnes;
    if (!bVivant()) return;
    // Clears the flag on every way out. Resetting it to 0 is enough, since the test above lets no
    // one in while it is set.
    struct CGarde {
        int32_t& b;
        explicit CGarde(int32_t& r) : b(r) { b = 1; }
        ~CGarde() { b = 0; }
    } clGarde(m_bInChangeNbColonne);
    if (m_nOptionGalerie == 0) _UpdateLayout(6, -1, 0);
    // The count decides which rows share a line, and so which row gives its height to the others:
    // heights cached for the old count no longer hold.
    clGetCacheHauteur().SetInvalide();
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
    // (The control has no window style word here: the frame is always
    // refreshed.)
    MAJZoneNC();
}

// Finds how many columns fit and returns the pixels left over, never negative. For 650 available
// and a width of 200, the count is 3 and 50 is returned. The caller decides what becomes of the
// remainder: ignored, shared out or turned into a margin.
int CChampZoneRepeteeObj::_SetNbColonneSelonLargeurZR(int nDisponible) {
    // A negative width means none has been set yet: the element takes all the room, which gives
    // one column.
    if (m_nLargeurElement < 0) m_nLargeurElement = nDisponible;
    const int w = std::max(1, static_cast<int>(m_nLargeurElement));
    int nColonnes = nDisponible / w;
    // A large font or a zoom rounds widths: one or two missing pixels are
    // forgiven.
    if (bGrandePoliceOuZoom()) {
        // With a width of 100 and 299 available, the division gives 2, but 300 / 100 gives 3, so a
        // third column is accepted. The second test does the same for 298.
        if ((nDisponible + 1) / w == nColonnes + 1)
            ++nColonnes;
        else if ((nDisponible + 2) / w == nColonnes + 1)
            ++nColonnes;
    }
    // There is at least one column, even when the looper is narrower than it: 80 available for a
    // width of 100 gives one column and a remainder of 0.
    nColonnes = std::max(1, nColonnes);
    if (nColonnes != nGetNbColonneListe()) vSetNombreColonne(nColonnes);
    return std::max(0, nDisponible - w * nColonnes);
}

void CChampZoneRepeteeObj::_UpdateLargeurOuNombreColonne(int bForce) {
    // These galleries keep their width, count and margin: the return comes before the margin is
    // reset.
    if (_bModeGalerie() && (m_nOptionGalerie == 1 || bModeEdition())) return;
    // Reset first, because only modes 4 and 5 set it again: a margin left from one of them would
    // shift the cells in another mode.
    m_nMargeCentrage = 0;
    const int e = m_eModeAncrageColonne;
    // Starts again from the width that was asked for, when there is one, so that an adjustment
    // made by an earlier call is not added to.
    auto LargeurInitiale = [&]() {
        if (m_nLargeurColonneInitiale > 0) SetLargeurElementAPI(nConvertKVVersAPI(m_nLargeurColonneInitiale));
    };
    if (vbModeRotation90()) {
        // Turned, the list's own method sets the widths; what remains here is the margin, taken on
        // the client height.
        CChampListe::_UpdateLargeurOuNombreColonne(bForce);
        if (e == 4 || e == 5)
            m_nMargeCentrage = (nGetHauteurZoneClient() - nLargeurElement(*this) * nGetNbColonneListe()) / 2;
        else if (e == 3 && bVivant())
            Invalidate(nullptr, 0);
        return;
    }
    const int nDisponible = nGetLargeurZoneClient() - vnGetLargeurAscenceurV();
    const int nAvant = nLargeurElement(*this);
    switch (e) {
        case 0: {
            // Mode 0 keeps the count and stretches the width: 620 available for 3 columns gives
            // 206 each, and the 2 pixels left are not shared out.
            SetLargeurElementAPI(std::max(1, nDisponible / std::max(1, nGetNbColonneListe())));
            // In the editor the stretched width is also recorded as the initial width.
            if (bModeEdition()) m_nLargeurColonneInitiale = nConvertAPIVersKV(nLargeurElement(*this));
            // A bForce of 1 refits the support window even when the width has not changed.
            if (nLargeurElement(*this) != nAvant || bForce == 1) _vOnLargeurElementChanged(nLargeurElement(*this) - nAvant);
            break;
        }
        // Mode 1 keeps the width and changes the count; the remainder is dropped, so the free
        // space stays after the last column.
        case 1: _SetNbColonneSelonLargeurZR(nDisponible); break;
        case 2: LargeurInitiale(); break;
        case 3: {
            // Mode 3 first counts with the initial width, then shares the remainder. For 650
            // available and 200 asked, 3 columns fit and 50 / 3 adds 16 to each, giving 216.
            // Counting from 216 the next time would make the columns drift wider.
            LargeurInitiale();
            int nReste = _SetNbColonneSelonLargeurZR(nDisponible);
            // In the editor the remainder is not shared, so the columns show the initial width.
            if (bModeEdition()) nReste = 0;
            SetLargeurElementAPI(nLargeurElement(*this) + nReste / std::max(1, nGetNbColonneListe()));
            if (nLargeurElement(*this) != nAvant || bForce == 1) _vOnLargeurElementChanged(nLargeurElement(*this) - nAvant);
            break;
        }
        // Mode 4 adapts the count and centres the columns: a remainder of 50 gives a margin of 25.
        case 4: m_nMargeCentrage = _SetNbColonneSelonLargeurZR(nDisponible) / 2; break;
        case 5:
            LargeurInitiale();
            // Mode 5 keeps both width and count. With 500 available and 2 columns of 200, the
            // margin is (500 - 400) / 2 = 50.
            m_nMargeCentrage = (nDisponible - nLargeurElement(*this) * nGetNbColonneListe()) / 2;
            break;
        default: break;
    }
}

// The difference passed in is not used: the support window is resized from the current width of
// the focused cell, so a call with 0 is a plain refresh.
void CChampZoneRepeteeObj::_vOnLargeurElementChanged(int) {
    if (bMultiColonneZR() && bVivant()) Invalidate(nullptr, 0);
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    if (!pclSupport) return;
    const int nLargeur = _nGetLargeurCelluleRZ(nGetLigneFocus(), 1);
    if (vbModeRotation90())
        pclSupport->SetSize(nHauteurDefautLigne(0), nLargeur);
    else
        pclSupport->SetSize(nLargeur, pclSupport->nGetHauteur());
    // The controls are moved after the support window has its new size, by the growth since the
    // reference and not by the last change.
    if (m_clModele.bChampAncreEnLargeurExiste() && pclSupport->pGetFenetre()) {
        const tagSIZE stGrow = stGetGrowAncrageConteneurZR();
        m_clModele.MAJAncrageChamps(pclSupport->pGetFenetre(), stGrow.cx, stGrow.cy, 1, 0);
        if (bVivant()) Invalidate(nullptr, 0);
    }
    // The cells moved: the support window follows its row.
    _vSetRectToutSupportChaqueLigne();
}

// ---------------------------------------------------------------------------
// The support window and the template controls on a cell

void CChampZoneRepeteeObj::_MAJAncrageChamps(int nDx, int nDy, int, int bMaintenant) {
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    // Nothing is anchored until the support window exists and has its widget, the parent the
    // controls are placed in.
    if (!pclSupport || !pclSupport->pGetFenetre()) return;
    m_clModele.MAJAncrageChamps(pclSupport->pGetFenetre(), nDx, nDy, bMaintenant, 0);
    if (_bAncrageRuptureNecessaire()) _AppliqueAncrageRupture();
}

// Break blocks need anchoring of their own only when the looper has breaks, uses several columns
// with breaks or an adaptive count, and holds a break control anchored in width.
bool CChampZoneRepeteeObj::_bAncrageRuptureNecessaire() {
    if (!m_clSupportZR.p || nGetNbRupture() <= 0) return false;
    if (!bMultiColonneZRAvecRuputure() && !vbAdapteNbColonne()) return false;
    return _bChampDansRuptureAncreEnLargeurExiste();
}

void CChampZoneRepeteeObj::_AppliqueAncrageRupture() {
    if (!bVivant() || m_nLargeurRefRupture <= 0) return;
    STParamAncrage stParam;
    // The difference is taken from the reference width, not from the previous pass, so successive
    // calls do not add up. With no positive reference width nothing is done.
    stParam.nDeltaLargeur = _vnGetLargeurRuptureZRFromLargeur(nGetLargeurZoneClient()) - m_nLargeurRefRupture;
    stParam.nOptions = STParamAncrage::OPT_SANS_VERTICAL;
    stParam.pWidgetParent = _vhGetHwndParentChampRupture(nullptr);
    for (int i = nGetNbRupture() - 1; i >= 0; --i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (!pclBloc) continue;
        for (CRuptureZR* pclPartie : {&pclBloc->clGetHaut(), &pclBloc->clGetBas()})
            if (pclPartie->bChampAncreEnLargeurExiste()) pclPartie->DeferChampsAutoRedim(stParam);
    }
}

// Fits the support window to a row's cell, then moves the anchored controls by the cell's growth.
// nGenre chooses how much is forced: 0 and 1 may leave early, 2 and 4 make the anchoring run in
// any case.
void CChampZoneRepeteeObj::_TailleCelluleVersAncrangeChamps(int64_t nLigne, int nGenre, unsigned nParametres) {
    const bool bRotation = vbModeRotation90();
    // Bit 0x20 limits the call to a turned looper and bit 0x10 to an unturned one.
    if ((nParametres & 0x20) && !bRotation) return;
    if ((nParametres & 0x10) && bRotation) return;
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    if (!pclSupport) return;
    int nHauteur = _nGetHauteurFenSupportAtLine(nLigne);
    // A row with no height of its own would give an empty support window, so the height that
    // includes breaks is used instead.
    if (nHauteur <= 0) nHauteur = nHauteurLigne(nLigne, 1);
    const int nHauteurDefaut = _nGetHauteurDefautFenSupport();
    const bool bHauteursDiverses = _vbHauteurLigneDiverse();
    const bool bLargeursDiverses = m_bLargeurElementDiverses != 0;
    // Turned, the row height lies along the width of the support window.
    const int nHauteurSupport = bRotation ? pclSupport->nGetLargeur() : pclSupport->nGetHauteur();
    // With uniform cells and a window already at the right height there is nothing to do. Kinds
    // above 1 go on regardless.
    if (!bHauteursDiverses && !bLargeursDiverses && (nGenre == 0 || nGenre == 1) && nHauteurSupport == nHauteur) return;
    const int nLargeur = _nGetLargeurCelluleRZ(nLigne, 1);
    tagSIZE stTaille{nLargeur, nHauteur};
    if (bRotation) std::swap(stTaille.cx, stTaille.cy);
    const bool bAncrage = m_clModele.bChampAncreEnHauteurExiste() || nGenre == 2 || nGenre == 4 ||
                          (bLargeursDiverses && m_clModele.bChampAncreEnLargeurExiste());
    if (!bAncrage) {
        // With no anchoring to do, kind 0 leaves the window as it is; the others still resize it.
        if (nGenre != 0) pclSupport->SetSize(stTaille.cx, stTaille.cy);
        return;
    }
    // Where the widgets stand now is where the anchoring starts from.
    if (nGenre != 0) _AffectePositionWin32VersMembres();
    // The resize comes after the positions have been read, so that what was read is the state
    // before the change.
    pclSupport->SetSize(stTaille.cx, stTaille.cy);
    // With a reference width of 100 and a default height of 40, a cell of 130 by 55 gives a growth
    // of 30 and 15; turned, it becomes 15 and 30.
    tagSIZE stGrow{nLargeur - m_nLargeurCelluleRef, nHauteur - nHauteurDefaut};
    if (bRotation) std::swap(stGrow.cx, stGrow.cy);
    const bool bMaintenant = nGenre == 1 || nGenre == 2 || nGenre == 4 || (nGenre == 3 && bRotation);
    _MAJAncrageChamps(stGrow.cx, stGrow.cy, nGetHauteurZoneClient(), bMaintenant ? 1 : 0);
}

// Sets the cell width from which growth is measured: the initial width for a gallery, the element
// width when it is fixed, otherwise a column's share of the extent. Turned, with a height of 600
// and 3 columns, that share is 200.
int CChampZoneRepeteeObj::_InitLArgeurElementRefAncrage(int nLargeur, int nHauteur) {
    if (_bModeGalerie())
        m_nLargeurCelluleRef = nConvertKVVersAPI(m_nLargeurColonneInitiale);
    else if (bLargeurColonneFixe())
        m_nLargeurCelluleRef = nLargeurElement(*this);
    else
        m_nLargeurCelluleRef = std::max(0, vbModeRotation90() ? nHauteur : nLargeur) / std::max(1, nGetNbColonneListe());
    return m_nLargeurCelluleRef;
}

void CChampZoneRepeteeObj::SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) {
    // Both values are taken before the table and the reference change, since the children's
    // reference is moved by the differences.
    const int nRefAvant = m_nLargeurCelluleRef;
    const int nHauteurAvant = nGetHauteurZoneClient();
    CChampTable::SetTailleRefAncrage(nLargeur, nHauteur, nFlags);
    // Flag 4 stops after the table's own work: the cell reference and the template controls keep
    // theirs.
    if (nFlags & 4) return;
    const bool bRotation = vbModeRotation90();
    // Flag 2 keeps the cell reference of a turned looper. Otherwise the width is passed without
    // the vertical bar's room, to match the default cell width.
    if (!(bRotation && (nFlags & 2)))
        _InitLArgeurElementRefAncrage(nLargeur - (bRotation ? 0 : vnGetLargeurAscenceurV()), nHauteur);
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    if ((nFlags & 1) && pclSupport && pclSupport->pGetFenetre())
        m_clModele.ChangeTailleRefAncrageFils(pclGetFenPrincipale(), pclSupport->pGetFenetre(),
                                              m_nLargeurCelluleRef - nRefAvant, nGetHauteurZoneClient() - nHauteurAvant,
                                              nFlags);
    // With a large font or a zoom the controls are anchored again at once, from the growth
    // measured against the new reference.
    if (pclSupport && bGrandePoliceOuZoom()) {
        const tagSIZE stGrow = stGetGrowAncrageConteneurZR();
        _MAJAncrageChamps(stGrow.cx, stGrow.cy, nGetHauteurZoneClient(), 1);
    }
}

// ---------------------------------------------------------------------------
// Orientation, one row's height, deferred resize

void CChampZoneRepeteeObj::_vSetVertical(bool bVertical) {
    CChampTable::_vSetVertical(bVertical);
    const bool bRotation = vbModeRotation90();
    // The orientation is read after the table has changed it. Only the extent used in that
    // orientation is given, the width when upright and the height when turned; the other is 0.
    _InitLArgeurElementRefAncrage(bRotation ? 0 : nHauteurDefautLigne(0), bRotation ? nHauteurDefautLigne(0) : 0);
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    if (!pclSupport) return;
    tagSIZE st{std::max(0, static_cast<int>(m_nLargeurCelluleRef)), _nGetHauteurDefautFenSupport()};
    if (bRotation) std::swap(st.cx, st.cy);
    pclSupport->SetSize(st.cx, st.cy);
    // The size just given also becomes the support window's reference, so its growth is counted
    // from the new orientation.
    pclSupport->SetTailleRefAncrage(st.cx, st.cy, 0);
}

void CChampZoneRepeteeObj::_vSetHauteurLigne(int64_t nLigne, int nHauteur, unsigned nFlags) {
    // Unlike the guard on the column count, this one puts back the earlier value, because nothing
    // prevents a nested call: the inner one must not clear the flag for the outer.
    struct CGarde {
        int32_t& b;
        int32_t bAvant;
        explicit CGarde(int32_t& r) : b(r), bAvant(r) { b = 1; }
        ~CGarde() { b = bAvant; }
    } clGarde(m_bInChangeHauteurLigne);
    CChampTable::_vSetHauteurLigne(nLigne, nHauteur, nFlags);
    // In several columns a row's height can set that of its whole line, so the full area is
    // repainted and not just the row.
    if ((nFlags & 1) && bMultiColonneZR() && bVivant()) Invalidate(nullptr, 0);
}

void CChampZoneRepeteeObj::vDeferAutoRedim(STParamAncrage& stParam) {
    if (!m_clSupportZR.p) return;
    CChampTable::vDeferAutoRedim(stParam);
    // (Our anchoring makes a single pass: the cell follows on each one.)
    _TailleCelluleVersAncrangeChamps(0, 4, 0);
    if (_bAncrageRuptureNecessaire()) {
        _AppliqueAncrageRupture();
        if (bVivant()) Invalidate(nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// Scroll bars

bool CChampZoneRepeteeObj::_bAscenceurPourColNeededZR(int nLargeur) {
    int64_t llData;
    // With uniform cells in modes 0 and 3 the columns are sized to fit the extent, so no bar is
    // needed across them.
    if (bLargeurColonneFixe())
        llData = m_bLargeurElementDiverses ? int64_t{m_nLargeurMaxDataZR} : nLargeurMaxDataFixe(*this);
    else if (m_bLargeurElementDiverses)
        llData = m_nLargeurMaxDataZR;
    else
        return false;
    // While the content is scrolled the bar stays, whatever the widths, so that the user can
    // scroll back.
    if (nGetDecalageHorizontal() > 0) return true;
    // An adaptive count answers a lack of room by dropping columns, so the bar is considered only
    // when not even one column fits.
    if (vbAdapteNbColonne() && nLargeur >= nLargeurElement(*this)) return false;
    // Both sides are compared in design units, so the rounding of the conversion applies equally
    // to each.
    const int64_t llDataKV = nConvertAPIVersKV(static_cast<int>(std::min<int64_t>(llData, 0x7FFFFFFF)));
    return nConvertAPIVersKV(nLargeur) < llDataKV;
}

bool CChampZoneRepeteeObj::_vbAscenceurHReallyNeeded(int nLargeur) {
    // Turned, the column test moves to the vertical bar and the list's row test to the horizontal
    // one; the next method is the mirror of this.
    return vbModeRotation90() ? CChampListe::_vbAscenceurVReallyNeeded(nLargeur) : _bAscenceurPourColNeededZR(nLargeur);
}

bool CChampZoneRepeteeObj::_vbAscenceurVReallyNeeded(int nHauteur) {
    return vbModeRotation90() ? _bAscenceurPourColNeededZR(nHauteur) : CChampListe::_vbAscenceurVReallyNeeded(nHauteur);
}

bool CChampZoneRepeteeObj::_vbAscenceurHNeeded(int nLargeur) {
    if (_bModeGalerie()) return false;
    return CChampTable::_vbAscenceurHNeeded(nLargeur);
}

bool CChampZoneRepeteeObj::_vbAscenceurVNeeded(int nHauteur) {
    // A forced bar is tested first and wins over the condition that forbids creating one.
    if (_bForceAscenceurV()) return true;
    if (GetConditionCreationAscenceur(true) == CREE_ASC_JAMAIS) return false;
    return CChampTable::_vbAscenceurVNeeded(nHauteur);
}

bool CChampZoneRepeteeObj::vbWantMouseWheel() {
    const FEN_ETAT eEtat = eGetState();
    if (eEtat == FEN_GRISE || eEtat == FEN_GRISE_4) return false;
    // The wheel is wanted only when the rows overflow along their scrolling axis. The actual need
    // is tested, not the creation rules, so a looper with a forbidden bar can still scroll with
    // the wheel.
    return vbModeRotation90() ? _vbAscenceurHReallyNeeded(nGetLargeurZoneClient())
                              : _vbAscenceurVReallyNeeded(nGetHauteurZoneClient());
}

void CChampZoneRepeteeObj::AscenceurVaDernier(int nMode, bool bSiPasALaFin, bool bLectureArriere) {
    CChampListe::AscenceurVaDernier(nMode, bSiPasALaFin, bLectureArriere);
    // Rows measured by the move may have pushed the end further.
    if (m_bScrollDernierDeuxFois && _dGetPosFinDansLayout() > dGetPosPremierVisiblePixel())
        CChampListe::AscenceurVaDernier(nMode, false, bLectureArriere);
}

void CChampZoneRepeteeObj::SetLockWindowUpdate(int bVerrouille, int nOptions) {
    CChampTable::SetLockWindowUpdate(bVerrouille, nOptions);
    // The support window and the template controls are locked and released together with the
    // looper, so none of them repaints alone.
    if (CFenSupportChampZR* pclSupport = m_clSupportZR.p) pclSupport->SetLockWindowUpdate(bVerrouille, nOptions);
    for (int i = 0, n = m_clModele.nGetNbChamp(); i < n; ++i)
        if (CChamp* pcl = m_clModele.pclGetChamp(i)) pcl->SetLockWindowUpdate(bVerrouille, nOptions);
    // The frame is checked only on release, for a live looper, and unless bit 4 asks to skip it.
    if (bVerrouille || !bVivant() || (nOptions & 4) || nGetLargeurZoneClient() < 0) return;
    // The frame left room for no vertical bar while one is needed.
    if (nGetLargeur() - nGetLargeurZoneClient() < vnGetLargeurAscenceurV() && vbAscenceurVNeeded()) MAJZoneNC();
}

// Copies the widgets' current geometry into the controls' members, so that
// _TailleCelluleVersAncrangeChamps anchors from what is on screen.
void CChampZoneRepeteeObj::_AffectePositionWin32VersMembres() {
    // The template's controls only: the break blocks keep theirs.
    CTTableauPtr<CChamp> tab;
    m_clModele.vGetListeChampsFils(2, tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        // Controls with no automatic resize flag in the low 16 bits are skipped, so their recorded
        // position is left alone.
        if (!pcl || !(pcl->wGetFlagAutoResize() & 0xFFFFu)) continue;
        const QWidget* pWidget = pcl->pGetFenetre();
        if (!pWidget) continue;
        // geometry() is relative to the parent widget, so the recorded positions do not depend on
        // where the support window stands.
        const QRect rc = pWidget->geometry();
        pcl->SetPosition_NoWindowCall(rc.x(), rc.y());
        pcl->SetDimention_NoWindowCall(rc.width(), rc.height());
    }
}
