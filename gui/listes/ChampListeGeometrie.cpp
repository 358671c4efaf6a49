// The list's geometry: the layout made with the window, the refresh on a
// size change, the columns of a multi-column list, line text widths, tab
// stops, the left indent and the alignment properties.
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cwchar>

#include "gui/controles/Ascenseur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// A name of its own, VueChampListe_Win32.cpp may share its unity batch
constexpr wchar_t kESC_GEOMETRIE = 27;

// What the visible-line refresh compares before and after a layout change.
struct STEtatVisible {
    int64_t llAffichables = 0;
    long nVisibles = 0;
    bool bDernierPartiel = false;
    STTailleD stContenu;
    // The sizes are compared exactly: a change in the content size alone, with the same rows on
    // screen, still counts as a change.
    bool operator==(const STEtatVisible& o) const {
        return llAffichables == o.llAffichables && nVisibles == o.nVisibles && bDernierPartiel == o.bDernierPartiel &&
               stContenu.cx == o.stContenu.cx && stContenu.cy == o.stContenu.cy;
    }
};

// Whether a scroll bar is there, enabled and shown.
bool bAscenseurMontre(CAscenseur* pcl) {
    // A missing bar gives a null widget and counts as not shown. Qt's isVisible also answers false
    // while a parent is hidden, so this tells what is on screen, not what was asked for.
    QWidget* p = pcl ? pcl->pGetWidget() : nullptr;
    return p && p->isEnabled() && p->isVisible();
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout made with the window, refresh on size changes

void CChampListe::vPreCreate() {
    CChamp::vPreCreate();
    _InitScrollView();
    _InitLayout();
}

// False means that the layout or the scroll view does not exist yet. After true both pointers can
// be used, which bSynchroniseLayout relies on.
bool CChampListe::bRattrapeNombreLignes() {
    if (!m_pclLayout.p || !m_pclScrollView.p) return false;
    // In the middle of a scroll view change the count is left alone; the answer stays true because
    // both objects exist.
    if (m_pclScrollView.p->bChangementEnCours()) return true;
    // Lines added in bulk (or one by one) tell no one: the scroll view
    // learns their count here.
    if (m_clCalcLigneVisible.nGetListeOccurrence() != llListeOccurrence()) {
        _LignesReplacees(true);  // rows placed anew
    }
    return true;
}

// Brings the scroll zone into line with m_nPremierVisible, then sets m_nPremierVisible to what the
// zone really reached. The row count is caught up first, since the position of a row is asked of
// the layout.
bool CChampListe::bSynchroniseLayout(bool bPendantDessin) {
    if (!bRattrapeNombreLignes()) return false;
    if (m_pclScrollView.p->bChangementEnCours()) return true;
    if (m_nPremierVisible == m_clCalcLigneVisible.nGetPosPremierVisible()) return true;
    // A first row set on the stacked rows moves the zone there (silently
    // while painting); the zone's clamping may stop it earlier.
    STPointD st = m_pclScrollView.p->vclGetPosZoneVisible();
    (m_pclLayout.p->vbAxeDataY() ? st.y : st.x) =
        m_nPremierVisible <= 0 ? 0 : m_pclLayout.p->dGetPosFromNumLigne(m_nPremierVisible);
    // The silent action tells no one of the move, so m_clCalcLigneVisible is told by hand while
    // painting.
    const int nAction = bPendantDessin ? CSCrollViewListe::ACTION_SANS_NOTIFICATION : 0;
    if (m_pclScrollView.p->vbSetPosZoneVisible(st, nAction) && bPendantDessin) m_clCalcLigneVisible.onScrollChangePos();
    // The row is read back because the zone may stop short: if row 95 is asked for and the zone
    // stops at row 90, m_nPremierVisible becomes 90 and the next call finds both sides equal. A
    // negative position is stored as 0.
    m_nPremierVisible = static_cast<long>(std::max<int64_t>(0, m_clCalcLigneVisible.nGetPosPremierVisible()));
    return true;
}

// Returns true when the visible figures differ once the layout has been updated. In nFlags,
// 0x10000 skips the layout update, 0x8000 forces its type to 2, 4 skips the data file step and
// 0x200 skips the scroll bars. When *pbStop comes back true, UpdateGeometry gives up the rest of
// its pass.
bool CChampListe::_UdpateElementVisible(unsigned nFlags, bool* pbStop, int eType, long nLigne) {
    if (pbStop) *pbStop = false;
    auto etat = [&] {
        STEtatVisible st;
        st.llAffichables = m_clCalcLigneVisible.nGetNbAffichablePartiel();
        st.nVisibles = nGetNbVisibleMemePartiel();
        st.bDernierPartiel = m_clCalcLigneVisible.bDernierVisiblePartiel();
        if (m_pclScrollView.p) st.stContenu = m_pclScrollView.p->stGetTailleContenu();
        return st;
    };
    // Must be taken before _UpdateLayout, which can change the very figures compared at the end.
    const STEtatVisible stAvant = etat();
    if (!(nFlags & 0x10000)) _UpdateLayout((nFlags & 0x8000) ? 2 : eType, nLigne, 0);
    // A list bound to a data file sizes its cache to the visible rows
    if (bAccesDirect() && !(nFlags & 4) && m_clAccesDirect.bAvecFichier()) {
        int bRelance = 0;
        _UdpateElementVisible_Fichier(nFlags, &bRelance);
        if (bRelance && pbStop) *pbStop = true;
    }
    if (etat() == stAvant) return false;
    if (nFlags & 0x200) return true;
    // Only lines of their own height change the vertical bar here.
    if (_vbHauteurLigneDiverse() && !bMultiColonne() && bVivant()) {
        // With a 90 degree rotation the lines run along the horizontal axis, so the horizontal bar
        // follows their heights.
        if (vbModeRotation90())
            UpdateGeometryAscenceurH();
        else
            UpdateGeometryAscenceurV();
    }
    return true;
}

// The deltas are the change in client size, and the one along the data axis picks the path: zero
// rebuilds through _UpdateLayout, anything else goes through _UdpateElementVisible. With data
// along Y, (0, 1) takes the second path and (0, 0) the first. The scroll view and layout are made
// here if vPreCreate has not done so.
void CChampListe::UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) {
    if (!m_pclScrollView.p) _InitScrollView();
    if (!m_pclLayout.p) _InitLayout();
    if (CStyleListe* pclStyle = pclGetStyleListe()) {
        const tagRECT rc{0, 0, nGetLargeurZoneClient(), nHauteurDefautLigneCache()};
        pclStyle->clGetLibelleLigne().SetZone(rc);
        pclStyle->clGetLibelleLigneSelect().SetZone(rc);
    }
    // Noted before anything moves: if the horizontal bar appears or goes during this pass, the
    // last line repaints the whole list.
    const bool bAscHAvant = bAscenseurMontre(pclGetAscenseurH());
    // This can re-enter UpdateGeometry through vSetNombreColonne. The new count is stored before
    // that nested call, so at an unchanged client length the nested pass finds nothing more to
    // change.
    _UpdateLargeurOuNombreColonne(0);
    const int nDeltaData = m_pclLayout.p->vbAxeDataY() ? nDeltaHauteur : nDeltaLargeur;
    if (nDeltaData == 0 || m_bReconstruction) {
        _UpdateLayout(3, -1, 0);
    } else {
        bool bStop = false;
        _UdpateElementVisible(3, &bStop, 0, -1);
        // The data file step asked for a stop: the scroll and the bars are not touched in this
        // pass.
        if (bStop) return;
    }
    _bScrollSiLignesVidesEnBas(0);
    if (!bVivant()) return;
    if (nDeltaLargeur != 0 || nDeltaHauteur != 0) {
        UpdateGeometryAscenceurV();
        UpdateGeometryAscenceurH();
        if (nDeltaLargeur != 0) _vInvalidateElemOnResizeH(nDeltaLargeur);
    } else {
        // At an unchanged size only the horizontal bar is brought up to date here.
        UpdateGeometryAscenceurH();
    }
    if (bAscenseurMontre(pclGetAscenseurH()) != bAscHAvant) Invalidate(nullptr, 0);
}

STPointD CChampListe::_clGetOffsetClientToLayout() {
    return m_pclScrollView.p ? m_pclScrollView.p->vclGetPosZoneVisible() : STPointD{};
}

// Adds the zone's position to the client point: with the zone at y = 200, a point at y = 15 is at
// y = 215 in the layout. Without a scroll view the point is returned unchanged.
STPointD CChampListe::ConvertPointClientToLayout(const tagPOINT& pt) {
    const STPointD st = _clGetOffsetClientToLayout();
    return {pt.x + st.x, pt.y + st.y};
}

namespace {

// The lines a zone of the scroll view's size would show from a line's start.
bool bCalculDepuisLigne(CChampListe& cl, long nDebut, CCalcLigneVisibleDansScrollView* pclCalc) {
    // Works on the caller's own calculator, so neither the real zone nor m_clCalcLigneVisible
    // moves. Only the coordinate along the data axis is replaced; the other keeps its current
    // scroll position.
    CLayoutManager_Base* pclLayout = cl.pclGetLayout();
    CSCrollViewListe* pclVue = cl.pclGetScrollView();
    if (!pclLayout || !pclVue) return false;
    STPointD pt = pclVue->vclGetPosZoneVisible();
    (pclLayout->vbAxeDataY() ? pt.y : pt.x) = nDebut <= 0 ? 0 : pclLayout->dGetPosFromNumLigne(nDebut);
    pclCalc->InitPourCalcAtPos(pclLayout, pt, pclVue->stGetTailleVue(), cl.llListeOccurrence());
    return true;
}

}  // namespace

// Answers -1 when the layout or the scroll view is missing, whereas _nGetNbMaxAffichableAt answers
// 0.
long CChampListe::_nGetNumLigneDernierVisible(long nDebut, bool bSansBorne) {
    CCalcLigneVisibleDansScrollView clCalc;
    if (!bCalculDepuisLigne(*this, nDebut, &clCalc)) return -1;
    return static_cast<long>(bSansBorne ? clCalc.nGetPosDernierAffichable()
                                        : clCalc.nGetPosDernierVisibleMemePartiel());
}

long CChampListe::_nGetNbMaxAffichableAt(long nDebut) {
    CCalcLigneVisibleDansScrollView clCalc;
    if (!bCalculDepuisLigne(*this, nDebut, &clCalc)) return 0;
    return static_cast<long>(clCalc.nGetNbAffichablePartiel());
}

// ---------------------------------------------------------------------------
// Columns

void CChampListe::vSetNombreColonne(int n) {
    // A count of 1 or less is ignored here, as is a list that is not multi-column: the change
    // between the two modes goes through SetNbColonneListe.
    if (!bMultiColonne() || n <= 1 || n == m_nNbColonne) return;
    m_nNbColonne = n;
    if (!bVivant()) return;
    // The height delta of 1 is not a real resize. It keeps the call out of the "size unchanged"
    // case, so both scroll bars are updated.
    UpdateGeometry(0, 1);
    Invalidate(nullptr, 0);
    MAJZoneNC();
}

void CChampListe::SetNbColonneListe(int n) {
    // Read before the count changes, to tell below whether the column mode has switched.
    const bool bMultiAvant = bMultiColonne();
    m_nNbColonne = std::max(n, 1);
    if (!bVivant()) return;
    // The window is kept; what its recreation would bring is made in place:
    // the layout of the new column mode, the element width, the lines.
    if (bMultiAvant != bMultiColonne()) _UpdateLayout(6, -1, 0);
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
    MAJZoneNC();
}

// Works in one of two directions: an adaptive list keeps its element width and derives the column
// count, while the others keep the count and derive the width. A list with fixed column width and
// no adaptation has nothing to derive. Rotated lists measure along the height.
void CChampListe::_UpdateLargeurOuNombreColonne(int bForce) {
    const int nLongueur = vbModeRotation90() ? nGetHauteurZoneClient() : nGetLargeurZoneClient();
    if (vbAdapteNbColonne()) {
        // A negative width means none has been set: the element takes the full length, which gives
        // one column.
        if (m_nLargeurElement < 0) m_nLargeurElement = std::max(1, nLongueur);
        const int w = std::max(1, static_cast<int>(m_nLargeurElement));
        int nColonnes = nLongueur / w;
        // One missing pixel is forgiven with a large font or zoom: for a length of 299 and
        // elements of 100, 299 / 100 gives 2 but 300 / 100 gives 3, so 3 columns are kept.
        if (bGrandePoliceOuZoom() && (nLongueur + 1) / w == nColonnes + 1) ++nColonnes;
        nColonnes = std::max(1, nColonnes);
        if (nColonnes != m_nNbColonne) vSetNombreColonne(nColonnes);
        return;
    }
    if (bLargeurColonneFixe()) return;
    const int nAvant = m_nLargeurElement;
    // Integer division leaves the remainder unused: 301 over 3 columns gives 100 each. Both lower
    // bounds of 1 avoid a division by zero and an empty width.
    m_nLargeurElement = std::max(1, nLongueur / std::max(1, static_cast<int>(m_nNbColonne)));
    if (m_nLargeurElement != nAvant || bForce == 1) _vOnLargeurElementChanged(m_nLargeurElement - nAvant);
}

void CChampListe::_vOnLargeurElementChanged(int) {
    if (bMultiColonne() && bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Widths

int CChampListe::nCalculeLargeurTexte(const wchar_t* pszTexte) {
    // Gives the left indent plus the text width, 0 without style or text, and -1 for a graphic
    // string that is centred or aligned right. Callers that keep a maximum starting at 0 thus pass
    // over such a line.
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle || !pszTexte) return 0;
    int nLargeur = 0;
    if (std::wcschr(pszTexte, kESC_GEOMETRIE)) {
        if (bChaineGraphiqueCadrageCentre(pszTexte) || bChaineGraphiqueCadrageDroite(pszTexte)) return -1;
        int nHauteur = 0;
        CDessinInterpChaine(&pclStyle->clGetLibelleLigne(), pszTexte)
            .GetDimentionDessin(pclGetFenPrincipale(), &nLargeur, &nHauteur);
    } else {
        CInfoDessin clDessin(CInfoDessin::s_piGetPeintreTemp());
        pclStyle->clGetLibelleLigne().GetNeededSizePeintre(clDessin, pszTexte, &nLargeur, nullptr, 2, 0);
    }
    // The line style holds no extra width of its own.
    return _nGetRetraitGauche() + nLargeur;
}

namespace {

// Whether the list measures its lines for the horizontal range.
bool bMesureLignes(CChampListe& cl, int eCreeAscenceurH) {
    // Mode 2 turns measuring off, except for a resizable combo box list or an edit control's
    // drop-down. Multi-column lists are not measured in either case.
    if (eCreeAscenceurH == 2 && !cl._bEstDDComboAvecResize() && !cl.bEstDDSaisie()) return false;
    return !cl.bMultiColonne();
}

}  // namespace

// m_nLargeurContenu is a running maximum: after a line of 180, one of 150 changes nothing and one
// of 220 raises it to 220. It does not shrink here when the widest line goes.
void CChampListe::_MAJLargeurMaxLigne(long nLigne) {
    if (!bMesureLignes(*this, m_eCreeAscenceurH)) return;
    const STElemListe* pst = pstGetValLigne(nLigne);
    if (!pst || !pst->pszTexte()) return;
    const int nLargeur = nCalculeLargeurTexte(pst->pszTexte());
    if (nLargeur <= m_nLargeurContenu) return;
    // Asked before the new width is stored, so that the two answers show whether the bar has just
    // become necessary.
    const bool bBesoinAvant = vbAscenceurHNeeded();
    m_nLargeurContenu = nLargeur;
    if (!bVivant()) return;
    const bool bBesoin = vbAscenceurHNeeded();
    if (bBesoin != bBesoinAvant) MAJZoneNC();
    if (!bBesoin) return;
    UpdateGeometryAscenceurH();
    _RedrawHorzScrollbar();
}

void CChampListe::MAJCompleteLargeurMaxLigne() {
    if (dwGetId() != 7 || bAccesDirect() || !bMesureLignes(*this, m_eCreeAscenceurH)) return;
    long nDebut = 0, nFin = nListeOccurrence();
    // A drop-down measures the 50 lines from the first visible one.
    if (_bEstDDComboAvecResize() || bEstDDSaisie()) {
        nDebut = static_cast<long>(std::max<int64_t>(0, m_clCalcLigneVisible.nGetPosPremierVisible()));
        // The end is exclusive: from first visible row 20, rows 20 to 69 are measured, or 20 to 39
        // if the list has 40 lines.
        nFin = std::min(nFin, nDebut + 50);
    }
    for (long l = nDebut; l < nFin; ++l) _MAJLargeurMaxLigne(l);
}

void CChampListe::_InitLargeurTabulation() {
    std::fill(std::begin(m_tabTabulation), std::end(m_tabTabulation), 0);
    // An empty list gets one chance to bring in its lines; if it is still empty, all stops stay at
    // 0.
    if (bEstVide()) UpdateListeOccurrence(0);
    const STElemListe* pst = bEstVide() ? nullptr : pstGetValLigne(0);
    CStyleListe* pclStyle = pclGetStyleListe();
    if (pst && pst->pszTexte() && pclStyle) {
        int nLargeurE = 0;
        CInfoDessin clDessin(CInfoDessin::s_piGetPeintreTemp());
        pclStyle->clGetLibelleLigne().GetNeededSizePeintre(clDessin, L"E", &nLargeurE, nullptr, 2, 0);
        const wchar_t* psz = pst->pszTexte();
        // Each field followed by another one gives a stop.
        for (int i = 0; i < 80; ++i) {
            const wchar_t* pszTab = std::wcschr(psz, L'\t');
            if (!pszTab) break;
            const int nStop = static_cast<int>(pszTab - psz) * nLargeurE;
            // An empty field would give 0, the value of an unused entry, so it is stored as 1.
            m_tabTabulation[i] = nStop > 0 ? nStop : 1;
            psz = pszTab + 1;
        }
    }
}

int CChampListe::_nGetRetraitGauche() {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return 0;
    const int n = nConvertKVVersAPI(pclStyle->nGetRetraitGaucheMemorise());
    // A zero indent becomes 1 pixel for fonts that report having no left bearing of their own.
    // nGetRetraitGaucheAPI does not make this adjustment.
    if (n == 0 && pclStyle->clGetLibelleLigne().clGetPolice().bSansRetraitGauche()) return 1;
    return n;
}

int CChampListe::nGetRetraitGaucheAPI() {
    CStyleListe* pclStyle = pclGetStyleListe();
    return pclStyle ? nConvertKVVersAPI(pclStyle->nGetRetraitGauche()) : 0;
}

// ---------------------------------------------------------------------------
// Repaint after a width change

void CChampListe::_vInvalidateElemOnResizeH(int nDeltaLargeur) {
    // The control had no width before: everything is painted anyway.
    if (nDeltaLargeur == nGetLargeurZoneClient()) return;
    CStyleListe* pclStyle = pclGetStyleListe();
    // With an ellipsis or any alignment other than left, the drawing of every line depends on the
    // width, so a partial repaint is not enough.
    if (pclStyle && (pclStyle->clGetLibelleLigne().dwGetModeEllipse() != 0 ||
                     pclStyle->clGetLibelleLigne().eGetHAlign() != HALIGN_GAUCHE)) {
        Invalidate(nullptr, 0);
        return;
    }
    const int64_t llFin = std::min<int64_t>(m_clCalcLigneVisible.nGetPosDernierVisibleMemePartiel(),
                                            llListeOccurrence() - 1);
    for (int64_t l = std::max<int64_t>(0, m_clCalcLigneVisible.nGetPosPremierVisible()); l <= llFin; ++l) {
        const STElemListe* pst = pstGetValLigne(static_cast<long>(l));
        const wchar_t* psz = pst ? pst->pszTexte() : nullptr;
        // A graphic string can carry its own alignment and move with the width even when the list
        // is aligned left.
        if (psz && std::wcschr(psz, kESC_GEOMETRIE) && bChaineGraphiqueCadrage(psz)) InvalidateElement(static_cast<long>(l), 0);
    }
    _InvalidateElemFocusOnResizeH(nDeltaLargeur);
}

void CChampListe::_InvalidateElemFocusOnResizeH(int nDeltaLargeur) {
    long nLigne = nGetLigneFocus();
    unsigned nFlags = 0;
    if (nLigne < 0) {
        if (bIHaveFocus() && vbSelectionAutorisee()) nLigne = 0;
        if (nLigne < 0 && bEstVide()) {
            nLigne = 0;
            nFlags = 0x40;  // without the visibility test
        }
    }
    if (nLigne < 0) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectAffichage(nLigne, &rc, nFlags);
    if (nFlags) {
        // An empty list has no line 0: the band of its place.
        rc = tagRECT{0, 0, nGetLargeurZoneClient(), nHauteurDefautLigneCache()};
    }
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    // Only the right edge is repainted: with rc.right at 200, widening by 10 repaints from 189,
    // the new strip plus the old edge, and narrowing repaints the last 2 pixels.
    rc.left = nDeltaLargeur > 0 ? rc.right - (nDeltaLargeur + 1) : rc.right - 2;
    Invalidate(&rc, 0);
}

// ---------------------------------------------------------------------------
// Properties

void CChampListe::xSet_PropNombreColonne(const CAny& clValeur, const STProp*) {
    // The default of 0 has no effect, since vSetNombreColonne ignores counts below 2.
    vSetNombreColonne(nGetINTFromCAnyValDefaut(clValeur, 0));
}

void CChampListe::xGet_PropNombreColonne(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nNbColonne);
}

void CChampListe::xSet_PropRetraitGauche(const CAny& clValeur, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    pclStyle->SetRetraitGauche(std::max(0, nGetXYLHPourPourPropKV(clValeur, 0)));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropRetraitGauche(CAny* pclResultat, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    RenvoieXYLHPourPourPropKV(pclStyle ? pclStyle->nGetRetraitGauche() : 0, pclResultat, 0);
}

namespace {

// Both line captions take the alignment; the other axis is kept.
void AligneLibelles(CStyleListe& clStyle, int nH, int nV) {
    // A negative value means "keep", and each caption then keeps its own alignment on that axis,
    // which may differ between the two.
    for (CLibelle* pcl : {&clStyle.clGetLibelleLigne(), &clStyle.clGetLibelleLigneSelect()})
        pcl->SetAlign(static_cast<EVAlign>(nV < 0 ? pcl->eGetVAlign() : nV),
                      static_cast<EHAlign>(nH < 0 ? pcl->eGetHAlign() : nH));
}

}  // namespace

void CChampListe::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    AligneLibelles(*pclStyle, n, -1);
    // The rows' cells are sized by that alignment too.
    SetAlignementHLignes(n);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    SetCAnyEntier(pclResultat, pclStyle ? static_cast<int32_t>(pclStyle->clGetLibelleLigne().eGetHAlign()) : 0);
}

void CChampListe::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    AligneLibelles(*pclStyle, -1, nGetINTFromCAnyValDefaut(clValeur, 0));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    SetCAnyEntier(pclResultat, pclStyle ? static_cast<int32_t>(pclStyle->clGetLibelleLigne().eGetVAlign()) : 0);
}
