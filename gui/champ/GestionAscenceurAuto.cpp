// Automatic scroll bars: when each bar shows, the positions, the commands,
// the resizes and the content moves. Positions are in the content's units
// (pixels); a bar's range runs from 0 to the total size less 1 with a page of
// the visible size, so the largest useful position is total less visible.
#include "gui/champ/GestionAscenceurAuto.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>
#include <algorithm>

#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/FenQT.h"

namespace {

void SetRangeBarre(CAscenseur* pcl, int nMin, int nMax, int nPage) {
    // The ASCAUTO functions are weak symbols: one that nobody defines has a null address, and
    // calling it without this test would crash.
    if (pcl && ASCAUTO_SetRange) ASCAUTO_SetRange(pcl, nMin, nMax, nPage);
}
// Both bounds are set to 0 first, so a caller reads an empty range, not indeterminate values, when
// there is no bar.
void GetRangeBarre(CAscenseur* pcl, int* pnMin, int* pnMax) {
    *pnMin = *pnMax = 0;
    if (pcl && ASCAUTO_GetRange) ASCAUTO_GetRange(pcl, pnMin, pnMax);
}
int nGetPosBarre(CAscenseur* pcl) { return pcl && ASCAUTO_nGetPos ? ASCAUTO_nGetPos(pcl) : 0; }

// The position kept inside [nMin, nMax]. With an empty range (nMax below
// nMin, the bar's range not yet following a grown visible part) the minimum
// wins, so that nothing scrolls where there is nothing to scroll.
int nBorne(int n, int nMin, int nMax) {
    // The order of the two tests makes the minimum win: nBorne(30, 0, -200) goes to -200 here,
    // then to 0 on the next line.
    if (n > nMax) n = nMax;
    if (n < nMin) n = nMin;
    return n;
}

// A visible size of 300 gives a page of 240, so 60 units of the old view stay in sight.
// Multiplying before dividing keeps the precision: 7 gives 28 / 5 = 5, where 7 / 5 * 4 would give
// 4.
int nTaillePage(int nVisible) { return nVisible * 4 / 5; }

bool bBordDroit(int nBord) {
    return nBord == CGestionAscenceurAuto::BORD_DROIT || nBord == CGestionAscenceurAuto::BORD_HAUT_DROIT ||
           nBord == CGestionAscenceurAuto::BORD_BAS_DROIT;
}
bool bBordBas(int nBord) {
    return nBord == CGestionAscenceurAuto::BORD_BAS || nBord == CGestionAscenceurAuto::BORD_BAS_GAUCHE ||
           nBord == CGestionAscenceurAuto::BORD_BAS_DROIT;
}

}  // namespace

bool CGestionAscenceurAuto::_vbAscenceurVNeeded(int nHauteurVisible) {
    if (!bAscenceurAuto()) return false;
    tagSIZE stTotal{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    // Strictly greater: content that fits exactly needs no bar, which agrees with the test that
    // hides the bar in _bAscenceurAuto_MAJ1Ascenceur.
    return stTotal.cy > nHauteurVisible;
}

bool CGestionAscenceurAuto::_vbAscenceurHNeeded(int nLargeurVisible) {
    if (!bAscenceurAuto()) return false;
    tagSIZE stTotal{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    return stTotal.cx > nLargeurVisible;
}

// Leaves m_nPosHorz and m_nPosVert alone: the caller records the position itself, as
// _AscenceurAuto_OnSizing does just before the call. Without a live bar nothing happens here, and
// the recorded position still stands.
void CGestionAscenceurAuto::_SetScrollPos(int nAxe, int nPos) {
    CAscenseur* pclBarre = AscAuto_pclGetXXXScroll(nAxe);
    CChamp* pclChamp = pclBarre ? CChamp::s_pclChampDeAscenseur(pclBarre) : nullptr;
    if (!pclChamp || !pclChamp->bVivant() || !ASCAUTO_SetPos) return;
    ASCAUTO_SetPos(pclBarre, nPos);
    AscAuto_RedrawXXXScrollbar(nAxe);
}

bool CGestionAscenceurAuto::vbFondInvalideSurScroll() {
    QWidget* pWidget = AscAuto_pGetFenetre();
    auto* pclFen = dynamic_cast<CFenCommunQT*>(pWidget ? CFenQT::pclGetWindowFromWidget(pWidget) : nullptr);
    return pclFen && pclFen->vbClientTransparent();
}

// The delta is the new position less the old one, so the content goes the other way: from position
// 100 to 110 the delta is 10 and the pixels move by -10. Without a container nothing moves, not
// even the pixels.
void CGestionAscenceurAuto::_AscenceurAuto_ScrollChamps(int nDx, int nDy, int /*nOption*/) {
    CConteneurChamp* pclConteneur = AscAuto_pclGetConteneur();
    if (!pclConteneur || (nDx == 0 && nDy == 0)) return;
    QWidget* pWidget = AscAuto_pGetFenetre();
    const int nFlags = vbFondInvalideSurScroll() ? 2 : 0;
    for (int i = 0; i < pclConteneur->nGetNbChamp(); ++i) {
        CChamp* pclChamp = pclConteneur->pclGetChamp(i);
        if (!pclChamp || pclChamp->dwGetId() == ID_FIXE_SUR_SCROLL) continue;
        QWidget* pWidgetChamp = pclChamp->pGetWidget();
        // Only direct children of the scrolling widget are moved; a control nested in another
        // widget follows its parent, and moving it here as well would shift it twice.
        if (!pWidgetChamp || pWidgetChamp->parentWidget() != pWidget) continue;
        pclChamp->ChangeTPosEtTailleSurScrollFenetre(nDx, nDy, nFlags);
    }
    if (!pWidget) return;
    tagRECT rc{0, 0, 0, 0};
    vAscAuto_GetRectZoneScroll(&rc);
    // QWidget::scroll with a rectangle moves the pixels but not the child widgets, which is why
    // the loop above moves the controls. QRect built from two points includes its bottom right
    // corner, hence the -1: left 0 and right 100 give a width of 100.
    pWidget->scroll(-nDx, -nDy, QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1)));
}

// True means that a bar exists and has been shown, so a set m_bAscenceurHorz or m_bAscenceurVert
// implies there was a bar when it was stored. For a total of 500 and 300 visible, the range is 0
// to 499 with a page of 300.
bool CGestionAscenceurAuto::_bAscenceurAuto_MAJ1Ascenceur(int nAxe, int nTotal, int nVisible) {
    CAscenseur* pclAscenseur = AscAuto_pclGetXXXScroll(nAxe);
    CChamp* pclBarre = pclAscenseur ? CChamp::s_pclChampDeAscenseur(pclAscenseur) : nullptr;
    if (nVisible >= nTotal) {
        if (pclBarre) pclBarre->ShowWindow(0);
        return false;
    }
    if (!pclBarre) return false;
    pclBarre->ShowWindow(5);
    pclBarre->vAscenseurMontre();
    SetRangeBarre(pclAscenseur, 0, nTotal - 1, nVisible);
    return true;
}

void CGestionAscenceurAuto::_AscenceurAuto_Init() {
    m_nPosVert = m_nPosHorz = 0;
    if (!bAscenceurAuto()) return;
    // Showing or hiding a bar can resize the widget and come back through onSize; the flag makes
    // that call return at once. It must be cleared on the way out, or later resizes would be
    // ignored.
    m_bOccupe = 1;
    for (int nAxe : {AXE_HORZ, AXE_VERT}) {
        CAscenseur* pcl = AscAuto_pclGetXXXScroll(nAxe);
        if (CChamp* pclBarre = pcl ? CChamp::s_pclChampDeAscenseur(pcl) : nullptr) pclBarre->ShowWindow(0);
    }
    tagSIZE stTotal{0, 0}, stVisible{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    vAscAuto_GetTailleZoneVisible(&stVisible);
    // When the bar is not needed the second call is skipped, and the bar stays hidden by the loop
    // above. The sizes are read after that loop, so they are those with both bars hidden.
    m_bAscenceurHorz =
        _vbAscenceurHNeeded(stVisible.cx) && _bAscenceurAuto_MAJ1Ascenceur(AXE_HORZ, stTotal.cx, stVisible.cx);
    m_bAscenceurVert =
        _vbAscenceurVNeeded(stVisible.cy) && _bAscenceurAuto_MAJ1Ascenceur(AXE_VERT, stTotal.cy, stVisible.cy);
    m_bOccupe = 0;
}

void CGestionAscenceurAuto::_AscenceurAuto_OnSize() {
    if (!bAscenceurAuto() || m_bOccupe) return;
    m_bOccupe = 1;
    tagSIZE stTotal{0, 0}, stVisible{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    vAscAuto_GetTailleZoneVisible(&stVisible);
    // Both axes use the sizes read above, so showing the first bar does not change the decision
    // for the second within this pass.
    const int32_t bHorz = _bAscenceurAuto_MAJ1Ascenceur(AXE_HORZ, stTotal.cx, stVisible.cx) ? 1 : 0;
    const int32_t bVert = _bAscenceurAuto_MAJ1Ascenceur(AXE_VERT, stTotal.cy, stVisible.cy) ? 1 : 0;
    m_bOccupe = 0;
    // The new states are stored and m_bOccupe is cleared before MAJZoneNC. A resize that comes
    // back from it is then handled in full, but compares with the new states and does not report
    // the same change again.
    const bool bHorzChange = bHorz != m_bAscenceurHorz, bVertChange = bVert != m_bAscenceurVert;
    m_bAscenceurHorz = bHorz;
    m_bAscenceurVert = bVert;
    if (bHorzChange) MAJZoneNC();
    if (bVertChange) MAJZoneNC();
}

// The rectangle is not used: the sizes come from the owning class, which must already know the new
// visible size. Left and top edges alone change nothing; the bottom right corner handles both
// axes.
void CGestionAscenceurAuto::_AscenceurAuto_OnSizing(tagRECT* /*prc*/, int nBord) {
    if (!bAscenceurAuto()) return;
    tagSIZE stTotal{0, 0}, stVisible{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    vAscAuto_GetTailleZoneVisible(&stVisible);
    // What is left after the position no longer fills the visible part: the
    // position gives the difference back, so the end of the content stays
    // at the moving edge.
    const auto Recule = [](int nTotal, int nVisible, int nPos) {
        // With a total of 500 and position 150, 349 units remain. If 400 become visible, 51 are
        // lacking and the position goes back to 99. If all 500 become visible, 151 are lacking and
        // the result, -1, is brought to 0.
        const int nReste = nTotal - nPos - 1;
        if (nReste >= nVisible) return nPos;
        return std::max(0, nPos - (nVisible - nReste));
    };
    if (m_bAscenceurHorz && bBordDroit(nBord)) {
        const int nNouvelle = Recule(stTotal.cx, stVisible.cx, m_nPosHorz);
        if (nNouvelle != m_nPosHorz) {
            // The difference must be taken before the recorded position is overwritten. It is
            // negative here, since the position only goes back, and the controls return towards
            // their unscrolled place.
            const int nDelta = nNouvelle - m_nPosHorz;
            m_nPosHorz = nNouvelle;
            _SetScrollPos(AXE_HORZ, nNouvelle);
            _AscenceurAuto_ScrollChamps(nDelta, 0, 0);
        }
    }
    if (m_bAscenceurVert && bBordBas(nBord)) {
        const int nNouvelle = Recule(stTotal.cy, stVisible.cy, m_nPosVert);
        if (nNouvelle != m_nPosVert) {
            const int nDelta = nNouvelle - m_nPosVert;
            m_nPosVert = nNouvelle;
            _SetScrollPos(AXE_VERT, nNouvelle);
            _AscenceurAuto_ScrollChamps(0, nDelta, 0);
        }
    }
}

void CGestionAscenceurAuto::onSize(int /*nType*/, const tagSIZE& /*stTaille*/) {
    if (m_bOccupe) return;
    tagRECT rc{0, 0, 0, 0};
    if (QWidget* pWidget = AscAuto_pGetFenetre()) rc = tagRECT{0, 0, pWidget->width(), pWidget->height()};
    // These two calls must come before _AscenceurAuto_OnSize. They act only on an axis whose bar
    // is still marked as shown; if a bar that is no longer needed were unmarked first, its
    // position would not go back to 0 and the content would stay shifted.
    _AscenceurAuto_OnSizing(&rc, BORD_DROIT);
    _AscenceurAuto_OnSizing(&rc, BORD_BAS);
    _AscenceurAuto_OnSize();
}

void CGestionAscenceurAuto::onVScrollOption(int nCommande, int nOption) { _OnScroll(AXE_VERT, nCommande, nOption); }

void CGestionAscenceurAuto::onHScroll(int nCommande, int /*nData*/) { _OnScroll(AXE_HORZ, nCommande, 0); }

void CGestionAscenceurAuto::_OnScroll(int nAxe, int nCommande, int nOption) {
    const bool bVert = nAxe == AXE_VERT;
    if (!bAscenceurAuto() || !(bVert ? m_bAscenceurVert : m_bAscenceurHorz)) return;
    CAscenseur* pclBarre = AscAuto_pclGetXXXScroll(nAxe);
    const int nCode = nCommande & 0xFFFF;
    // The shift is done on an unsigned value so that a set top bit is not spread: 0x00780005 gives
    // code 5 and thumb 120. Sixteen bits stop at 65535, so the bar's own position is preferred
    // below when there is a bar.
    int nPouce = static_cast<int>((static_cast<uint32_t>(nCommande) >> 16) & 0xFFFF);
    // The bar has moved its thumb itself: its position is the thumb's.
    if ((nCode == SB_POS_POUCE || nCode == SB_SUIVI_POUCE) && pclBarre) nPouce = nGetPosBarre(pclBarre);

    tagSIZE stVisible{0, 0};
    vAscAuto_GetTailleZoneVisible(&stVisible);
    const int nVisible = bVert ? stVisible.cy : stVisible.cx;
    const int nPage = nTaillePage(nVisible);
    int nMin = 0, nMax = 0;
    GetRangeBarre(pclBarre, &nMin, &nMax);
    // The range's maximum less the visible size is the last position allowed: 499 - 300 = 199.
    // Recule in _AscenceurAuto_OnSizing stops at the same value, so the two must change together.
    // Without a bar the result is not positive and the position stays at 0.
    nMax -= nVisible;

    int32_t& nEnregistree = bVert ? m_nPosVert : m_nPosHorz;
    const int nCourante = nGetPosBarre(pclBarre);
    // For codes 4 to 7 the old position is the recorded one, because the bar may already have
    // moved. If 100 is recorded and the thumb is dragged to 130, the bar answers 130 and the
    // content moves by 30; measured from the bar, the move would be 0. Lines and pages start from
    // the bar's position.
    const int nPrecedente = nCode >= SB_POS_POUCE && nCode <= SB_FIN ? nEnregistree : nCourante;
    // Must follow the read of the old position above. It also takes effect when the function
    // returns early, so the record follows the bar even if nothing scrolls.
    nEnregistree = nCourante;

    int nNouvelle = nCourante;
    switch (nCode) {
        case SB_LIGNE_HAUT: nNouvelle = nCourante - TAILLE_LIGNE; break;
        case SB_LIGNE_BAS: nNouvelle = nCourante + TAILLE_LIGNE; break;
        case SB_PAGE_HAUT: nNouvelle = nCourante - nPage; break;
        case SB_PAGE_BAS: nNouvelle = nCourante + nPage; break;
        case SB_POS_POUCE:
        case SB_SUIVI_POUCE: nNouvelle = nPouce; break;
        case SB_DEBUT: nNouvelle = nMin; break;
        case SB_FIN: nNouvelle = std::max(nMin, nMax); break;
        default: break;
    }
    if (nCode != SB_FIN) nNouvelle = nBorne(nNouvelle, nMin, nMax);
    const int nAvant = nBorne(nPrecedente, nMin, nMax);
    if (nAvant == nNouvelle) return;

    if (pclBarre && ASCAUTO_SetPos) ASCAUTO_SetPos(pclBarre, nNouvelle);
    // Recorded before the controls move, so that code reached from the move already reads the new
    // position.
    nEnregistree = nNouvelle;
    if (bVert)
        _AscenceurAuto_ScrollChamps(0, nNouvelle - nAvant, nOption);
    else
        _AscenceurAuto_ScrollChamps(nNouvelle - nAvant, 0, nOption);
    if (bVert)
        if (QWidget* pWidget = AscAuto_pGetFenetre()) pWidget->repaint();
}

int CGestionAscenceurAuto::nGetPosAscenceurAutoVert() {
    // This read also writes: the bar's position replaces the recorded one, from which _OnScroll
    // measures the next thumb move. nGetPosVertEnregistree reads without writing.
    m_nPosVert = nGetPosBarre(AscAuto_pclGetXXXScroll(AXE_VERT));
    return m_nPosVert;
}

int CGestionAscenceurAuto::nGetPosAscenceurAutoHorz() {
    m_nPosHorz = nGetPosBarre(AscAuto_pclGetXXXScroll(AXE_HORZ));
    return m_nPosHorz;
}

void CGestionAscenceurAuto::_AscenceurAuto_GetDecalage(tagPOINT* pst) {
    if (!pst) return;
    if (bAscenceurAuto())
        *pst = tagPOINT{m_nPosHorz, m_nPosVert};
    else
        *pst = tagPOINT{0, 0};
}

int CGestionAscenceurAuto::_nGetMaxPosAscenceurX() {
    tagSIZE stTotal{0, 0}, stVisible{0, 0};
    vAscAuto_GetTailleZoneTotale(&stTotal);
    vAscAuto_GetTailleZoneVisible(&stVisible);
    // Negative when the visible part is wider than the content: 200 in total and 300 visible give
    // -100.
    return stTotal.cx - stVisible.cx;
}
