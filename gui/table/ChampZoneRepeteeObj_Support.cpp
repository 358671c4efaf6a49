// The looper's support window and its repaints: the one window that carries
// the live widgets of the template controls stands over the row in input
// and is parked otherwise (over row 0 in the editor); it follows scrolling
// and changes of cells. A template control asking to be repainted has its
// request turned into a repaint of the looper's areas where it is drawn.
#include <algorithm>

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"
#include "gui/champ/TientChamp.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "gui/tablelogic/AttributZR.h"

namespace support_zr {

bool bCouleurTransparente(CCouleur cl) {
    const uint32_t n = cl.nGetValeur();
    return n == 0xFFFFFFFFu || n == 0xFF000000u;
}

bool bRectVide(const tagRECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// Sets a flag for a scope and puts the old value back.
struct CDrapeauZR {
    int32_t& n;
    int32_t nAvant;
    explicit CDrapeauZR(int32_t& r) : n(r), nAvant(r) { n = 1; }
    ~CDrapeauZR() { n = nAvant; }
    CDrapeauZR(const CDrapeauZR&) = delete;
    CDrapeauZR& operator=(const CDrapeauZR&) = delete;
};

constexpr int EVE_DEFILEMENT_ZR = 238;
constexpr unsigned REDIM_AUTO_TOUT_ZR = 0x800C;
constexpr uint32_t ID_CHAMP_REPEINT_TOUT_ZR = 16;
constexpr int PROPRIETE_VALEUR = 1;
constexpr int PROFONDEUR_MAX_ZR = 64;

}  // namespace support_zr


// ---------------------------------------------------------------------------
// Display rectangles

void CChampZoneRepeteeObj::GetRectAffichageSansRupture(int64_t nLigne, tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    if (nLigne < 0 || nLigne >= nGetNbElement()) return;
    // A row's rectangle is its own cell: its break parts lie around it.
    GetRectAffichageTable(nLigne, prc);
}

void CChampZoneRepeteeObj::_GetRectZonDeSaisie(tagRECT* prc) {
    if (prc) GetRectAffichageSansRupture(nGetLigneFocus(), prc);
}

tagPOINT CChampZoneRepeteeObj::vstGetPosLigne(int64_t nLigne) {
    tagRECT rc{0, 0, 0, 0};
    GetRectAffichageSansRupture(nLigne, &rc);
    return tagPOINT{rc.left, rc.top};
}

// ---------------------------------------------------------------------------
// Placing and parking

void CChampZoneRepeteeObj::_SetVisibleWinChampZR(bool bMontre) {
    for (int i = 0, n = m_clModele.nGetNbChamp(); i < n; ++i) {
        CChamp* pclChamp = m_clModele.pclGetChamp(i);
        QWidget* pWidget = pclChamp && pclChamp->bVivant() ? pclChamp->pGetWidget() : nullptr;
        if (!pWidget || !pclChamp->bIsVisible_IgnoreConteneur()) continue;
        if (pWidget->isHidden() == bMontre) pWidget->setVisible(bMontre);
    }
}

void CChampZoneRepeteeObj::_DeplaceChampZRSurElement(int64_t nLigne) {
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    if (!pclSupport || b1FIParLigne()) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectAffichageSansRupture(nLigne, &rc);
    // A row the looper does not show has no place: out of sight rather than
    // over another row.
    if (support_zr::bRectVide(rc)) {
        _DeplaceChampZRAuLoin();
        return;
    }
    m_nLigneSupport = nLigne;
    // The support window is a child of the looper's widget, where the
    // client zone stands at its offset.
    const tagRECT rcWidget = _rcClientVersWidget(rc);
    pclSupport->SetPosition(rcWidget.left, rcWidget.top);
    pclSupport->Invalidate(nullptr, 0);
    // Each widget shows as its control does.
    for (int i = 0, n = m_clModele.nGetNbChamp(); i < n; ++i) {
        CChamp* pclChamp = m_clModele.pclGetChamp(i);
        QWidget* pWidget = pclChamp && pclChamp->bVivant() ? pclChamp->pGetWidget() : nullptr;
        if (!pWidget) continue;
        const bool bVisible = pclChamp->bIsVisible_IgnoreConteneur();
        if (pWidget->isHidden() == bVisible) pWidget->setVisible(bVisible);
    }
}

void CChampZoneRepeteeObj::_DeplaceChampZRAuLoin() {
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;
    m_nLigneSupport = -1;
    if (!pclSupport) return;
    if (bModeEdition()) {
        // The editor shows the template over the first cell, rows or not.
        tagRECT rc{0, 0, 0, 0};
        if (nGetNbElement() > 0) GetRectAffichageSansRupture(0, &rc);
        const tagRECT rcWidget = _rcClientVersWidget(rc);
        pclSupport->SetPosition(rcWidget.left, rcWidget.top);
        return;
    }
    pclSupport->SetPosition(POSITION_SUPPORT_PARQUE, POSITION_SUPPORT_PARQUE);
}

void CChampZoneRepeteeObj::_vMAjColonneEnSaisieInternal(bool bApplique) {
    if (!bVivant()) return;
    // A break control or a row control reading a forced row: the window
    // stays where that row's reading put it.
    if (nGetForceValeurPosition() >= 0 && m_bForceNumLigneCourante) return;
    CTientChamp clTient(this);
    _DeplaceChampRuptureSurElement(-1, nullptr);
    if (clTient.bMort() || !bVivant()) return;
    const long nLigne = nGetLigneFocus();
    tagRECT rc{0, 0, 0, 0};
    GetRectAffichageSansRupture(nLigne, &rc);
    // A row shown with some height (a collapsed or hidden one has none).
    if (!m_bEnSaisie || nLigne < 0 || support_zr::bRectVide(rc)) {
        _DeplaceChampZRAuLoin();
        return;
    }
    m_nLigneSupport = nLigne;
    _TailleCelluleVersAncrangeChamps(nLigne, 2, 0);
    if (bApplique) _AppliqueLigneAuModele(nLigne);
    // A setter may have run code that closed the window or emptied the rows.
    if (clTient.bMort() || !bVivant()) return;
    if (nLigne >= nGetNbElement()) {
        _DeplaceChampZRAuLoin();
        return;
    }
    _DeplaceChampZRSurElement(nLigne);
}

void CChampZoneRepeteeObj::vAttributEtAncrageLigneEnCoursVersPropChamp() {
    const int64_t nNb = nGetNbElement();
    int64_t nLigne = nGetLigneFocus();
    if (nLigne < 0 || nLigne >= nNb) {
        nLigne = -1;
        for (int64_t n : tabGetSelection())
            if (n >= 0 && n < nNb && (nLigne < 0 || n < nLigne)) nLigne = n;
    }
    if (nLigne < 0 && bModeEdition() && nNb > 0) nLigne = 0;
    if (nLigne < 0 || nLigne >= nNb) return;
    // The row in input shows everything; another only what lies outside
    // the breaks.
    const int nFiltre = m_bEnSaisie && nLigne == m_nLigneSupport ? 0 : 2;
    CTientChamp clTient(this);
    _AttributVersPropChamp(nLigne, -1, nFiltre, m_clSupportZR.p, nullptr);
    if (clTient.bMort() || nLigne >= nGetNbElement()) return;
    _TailleCelluleVersAncrangeChamps(nLigne, _bModeGalerie() && m_bEnSaisie ? 3 : 0, 0);
}

void CChampZoneRepeteeObj::_vSetRectToutSupportChaqueLigne() {
    // One support window for every row: it follows the row it is over.
    if (!bVivant() || !m_clSupportZR.p) return;
    if (m_nLigneSupport >= 0)
        _vMAjColonneEnSaisieInternal(false);
    else
        _DeplaceChampZRAuLoin();
}

// ---------------------------------------------------------------------------
// Scrolling

bool CChampZoneRepeteeObj::_bScrollVSupporteApiScrollWindow() {
    // Moving pixels needs opaque rows, one row per band, upright, and no
    // header standing still over the moving rows.
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyleListe());
    if (!pclStyle) return false;
    if (support_zr::bCouleurTransparente(pclStyle->clGetLibellePair().clGetCouleurFond()) ||
        support_zr::bCouleurTransparente(pclStyle->clGetLibelleImpair().clGetCouleurFond()))
        return false;
    return !bMultiColonneZRAvecRuputure() && !vbModeRotation90() && !_bHautRupureToujoursVisibleExiste();
}

void CChampZoneRepeteeObj::ScrollHorizontal(int nDx, int nX) {
    if (!bVivant()) return;
    CTientChamp clTient(this);
    _DeplaceChampZRAuLoin();
    CChampTable::ScrollHorizontal(nDx, nX);
    if (clTient.bMort() || !bVivant()) return;
    _vMAjColonneEnSaisieInternal(false);
}

void CChampZoneRepeteeObj::vScrollVertical(int nDelta, unsigned nFlags) {
    if (!bVivant()) return;
    CTientChamp clTient(this);
    if (!_bScrollVSupporteApiScrollWindow()) {
        Invalidate(nullptr, nFlags);
    } else {
        // Parked first, so that the moved pixels never carry its widgets.
        _DeplaceChampZRAuLoin();
        CChampTable::vScrollVertical(nDelta, nFlags);
    }
    // The rows moved under the support window: it goes back over its row.
    if (clTient.bMort() || !bVivant()) return;
    _vMAjColonneEnSaisieInternal(false);
}

void CChampZoneRepeteeObj::vExecutePCodeScrolling() {
    if (!bVivant()) return;
    CTientChamp clTient(this);
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(support_zr::EVE_DEFILEMENT_ZR));
}

void CChampZoneRepeteeObj::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    CTientChamp clTient(this);
    CChampTable::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    if (clTient.bMort() || !bVivant()) return;
    if (vbAscenceurVNeeded()) UpdateGeometryAscenceurV();
}

// ---------------------------------------------------------------------------
// Repaints

void CChampZoneRepeteeObj::InvalidateElement(long nLigne, unsigned nFlags) {
    if (!bVivant() || nLigne < 0 || nLigne >= nGetNbElement()) return;
    if (!vbIsLigneVisible(nLigne, 0)) return;
    CChampListe::InvalidateElement(nLigne, nFlags);
    if (bMultiColonneZRAvecRuputure() || _bModeGalerie()) {
        tagRECT rc{0, 0, 0, 0};
        GetRectAffichageSansRupture(nLigne, &rc);
        if (!support_zr::bRectVide(rc)) Invalidate(&rc, nFlags);
    }
    if (!m_bEnSaisie || nLigne != nGetLigneFocus() || b1FIParLigne()) return;
    // The row in input: its live widgets too. Their requests meanwhile are
    // the looper's own and are not routed back.
    {
        support_zr::CDrapeauZR clDrapeau(m_bInvalidateElementZR);
        SetInvalidateLigneZR(true);
        CTTableauPtr<CChamp> tab;
        m_clModele.ChampGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i)
            if (CChamp* pclChamp = tab[i]; pclChamp && pclChamp->bVivant()) pclChamp->Invalidate(nullptr, nFlags);
        SetInvalidateLigneZR(false);
    }
    if (CFenSupportChampZR* pclSupport = m_clSupportZR.p) pclSupport->Invalidate(nullptr, nFlags);
}

bool CChampZoneRepeteeObj::vonInvalidateChamp(CChamp* pclChamp, const tagRECT* prc, unsigned nFlags) {
    const bool bAtteint = CChampTable::vonInvalidateChamp(pclChamp, prc, nFlags);
    // Requests made while the looper dresses the template for a row, draws
    // it, or repaints the row in input are its own doing: routing them would
    // repaint for ever.
    if (pclChamp && !vbInAttributVersPropChamp() && !m_bInvalidateElementZR && !pclChamp->bInDessinZR())
        _sonInvalidateChampDansZR(pclChamp->pclGetConteneur(), pclChamp, prc, nFlags);
    return bAtteint;
}

bool CChampZoneRepeteeObj::_sonInvalidateChampDansZR(CConteneurChamp* pclConteneur, CChamp* pclChamp,
                                                     const tagRECT* prc, unsigned nFlags) {
    if (!pclConteneur || !pclChamp || !pclChamp->bVivant() || (nFlags & REPEINT_ZR_DEJA_ROUTE)) return false;
    // A widget hidden (itself or one of its parents below the looper) shows
    // nothing to repaint.
    QWidget* pWidget = pclChamp->pGetWidget();
    QWidget* pWidgetZR = pGetWidget();
    if (!pWidget || (pWidgetZR ? !pWidget->isVisibleTo(pWidgetZR) : pWidget->isHidden())) return false;
    if (nFlags & REPEINT_ZR_LIGNE_COURANTE) {
        vInvalidateChampAtLigneCourante(pclChamp, prc, nFlags);
        return true;
    }
    if (nFlags & (REPEINT_ZR_IGNORE_A | REPEINT_ZR_IGNORE_B)) return false;
    if (nFlags & REPEINT_ZR_VALEUR) {
        // A value bound to an attribute: the row's repaint comes from the
        // change of the attribute's value.
        for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
            const CAttributBase* pcl = pclGetAttribut(i);
            if (pcl && pcl->pclGetChampAssocie() == pclChamp && pcl->nGetProprieteAssociee() == support_zr::PROPRIETE_VALEUR)
                return false;
        }
    }
    if (nFlags & REPEINT_ZR_IGNORE_C) return false;
    if ((nFlags & REPEINT_ZR_TOUT) || pclChamp->dwGetId() == support_zr::ID_CHAMP_REPEINT_TOUT_ZR ||
        (pclChamp->wGetFlagAutoResize() & support_zr::REDIM_AUTO_TOUT_ZR)) {
        vInvalidateAllOnModiChamp(pclChamp);
        return true;
    }
    // A break control stands in its break, not in the rows' cells.
    if (nGetNumeroRuptureChamp(pclChamp, nullptr) >= 0) {
        CChampTable::vInvalidateRectChampTouteLigne(pclChamp);
        return true;
    }
    const int x = pclChamp->nGetPosX(), y = pclChamp->nGetPosY();
    tagRECT rc{x, y, x + pclChamp->nGetLargeur(), y + pclChamp->nGetHauteur()};
    if (prc) {
        rc.left = std::max<int32_t>(rc.left, x + prc->left);
        rc.top = std::max<int32_t>(rc.top, y + prc->top);
        rc.right = std::min<int32_t>(rc.right, x + prc->right);
        rc.bottom = std::min<int32_t>(rc.bottom, y + prc->bottom);
    }
    if (support_zr::bRectVide(rc)) return false;
    vConvertRectClientParentChampToCell(pclChamp, &rc);
    vInvalidateRectChampTouteLigne(&rc, nFlags);
    return true;
}

void CChampZoneRepeteeObj::vInvalidateAllOnModiChamp(CChamp*) {
    if (bVivant()) Invalidate(nullptr, 1);
}

void CChampZoneRepeteeObj::vInvalidateRectChampTouteLigne(const tagRECT* prc, unsigned nFlags) {
    if (!prc || support_zr::bRectVide(*prc) || !bVivant()) return;
    const int64_t nNb = nGetNbElement();
    // The rectangle is in the cell's own place: each displayed row shows it
    // at its cell, cut to the cell.
    for (int64_t l = std::max<int64_t>(0, nGetPosPremierVisible()); l < nNb; ++l) {
        if (_bLigneEstApresLeDernierVisible(static_cast<long>(l))) break;
        tagRECT rcLigne{0, 0, 0, 0};
        GetRectAffichageSansRupture(l, &rcLigne);
        if (support_zr::bRectVide(rcLigne)) continue;
        tagRECT rc{std::max<int32_t>(rcLigne.left, rcLigne.left + prc->left),
                   std::max<int32_t>(rcLigne.top, rcLigne.top + prc->top),
                   std::min<int32_t>(rcLigne.right, rcLigne.left + prc->right),
                   std::min<int32_t>(rcLigne.bottom, rcLigne.top + prc->bottom)};
        if (!support_zr::bRectVide(rc)) Invalidate(&rc, nFlags);
    }
}

void CChampZoneRepeteeObj::vInvalidateChampAtLigneCourante(CChamp*, const tagRECT*, unsigned nFlags) {
    // Only a selection band drawn in several states shows the control's
    // state on the current row.
    const long nLigne = nGetLigneFocus();
    if (!(nFlags & 4) || nLigne < 0 || nLigne >= nGetNbElement()) return;
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    CCadre& clCadre = pclStyle->clGetBandeauSelection();
    if (clCadre.eGetStyle() != CADRE_9IMAGES || clCadre.nGetNbEtat9Images() <= 1) return;
    InvalidateElement(nLigne, nFlags);
}

void CChampZoneRepeteeObj::vConvertRectClientParentChampToCell(CChamp* pclChamp, tagRECT* prc) {
    if (!pclChamp || !prc) return;
    // Up the enclosing super-controls to the template.
    CChamp* pcl = pclChamp->pclGetChampSuperChampOwner();
    for (int n = 0; pcl && n < support_zr::PROFONDEUR_MAX_ZR; ++n) {
        const int dx = pcl->nGetPosX(), dy = pcl->nGetPosY();
        prc->left += dx, prc->right += dx, prc->top += dy, prc->bottom += dy;
        if (pcl->pclGetConteneur() == &m_clModele) break;
        pcl = pcl->pclGetChampSuperChampOwner();
    }
}
