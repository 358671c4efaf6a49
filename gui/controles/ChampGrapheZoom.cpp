// The chart control's zoom: what the chart tells its listener (zoom
// directions allowed, current ranges, the initial zoom restored), the
// zoomable rectangle, the range-slider space, and a mouse rectangle turned
// into axis ranges.
#include <cstdlib>

#include "base/platform/WinGDI.h"
#include "gui/controles/ChampGraphe.h"

namespace kvgraphezoom {

constexpr int32_t ESPACE_RANGE_SLIDER_DEFAUTGrf = 20;
// A drag of at most this many pixels both ways is no zoom.
constexpr int DRAG_MAX_SANS_ZOOMGrf = 4;
constexpr int EVE_ZOOM_1Grf = 122;
constexpr int EVE_ZOOM_2Grf = 123;
// The chart module's axes for SetOrigine.
constexpr int AXE_YGrf = 0;
constexpr int AXE_XGrf = 1;

}  // namespace kvgraphezoom
using namespace kvgraphezoom;

void CChampGraphe::vActiveZoomHorizontal(bool b) {
    if (b && nGetEspaceRangeSliderHorizontal() == 0)
        SetEspaceRangeSliderHorizontal(m_nEspaceRangeSliderHMemo > 0 ? m_nEspaceRangeSliderHMemo : ESPACE_RANGE_SLIDER_DEFAUTGrf);
    m_bZoomHAutorise = b;
}

void CChampGraphe::vActiveZoomVertical(bool b) {
    if (b && nGetEspaceRangeSliderVertical() == 0)
        SetEspaceRangeSliderVertical(m_nEspaceRangeSliderVMemo > 0 ? m_nEspaceRangeSliderVMemo : ESPACE_RANGE_SLIDER_DEFAUTGrf);
    m_bZoomVAutorise = b;
}

void CChampGraphe::vUpdateZoomHorizontal(double dMin, double dMax) {
    m_dZoomHMin = dMin;
    m_dZoomHMax = dMax;
    m_bZoomHCourant = true;
}

void CChampGraphe::vUpdateZoomVertical(double dMin, double dMax) {
    m_dZoomVMin = dMin;
    m_dZoomVMax = dMax;
    m_bZoomVCourant = true;
}

void CChampGraphe::vRestaureZoomInitial() { m_bZoomApplique = false; }

bool CChampGraphe::bGetZoomCourantH(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_dZoomHMin;
    if (pdMax) *pdMax = m_dZoomHMax;
    return m_bZoomHCourant;
}

bool CChampGraphe::bGetZoomCourantV(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_dZoomVMin;
    if (pdMax) *pdMax = m_dZoomVMax;
    return m_bZoomVCourant;
}

void CChampGraphe::RetireEspaceRangeSliders(tagRECT* pr) {
    if (!pr) return;
    pr->right -= nGetEspaceRangeSliderVertical();
    pr->bottom -= nGetEspaceRangeSliderHorizontal();
}

void CChampGraphe::GetZoomableRect(tagRECT* pr) {
    if (!pr || !m_pclGraphe) return;
    double dXMin = 0, dXMax = 0, dYMin = 0, dYMax = 0;
    m_pclGraphe->GetOrigineX(&dXMin, &dXMax);
    m_pclGraphe->GetOrigineY(&dYMin, &dYMax);
    if (_bAxeXHorizontal()) {
        pr->left = m_pclGraphe->nXToScreen(dXMin);
        pr->right = m_pclGraphe->nXToScreen(dXMax);
        pr->top = m_pclGraphe->nYToScreen(dYMax);
        pr->bottom = m_pclGraphe->nYToScreen(dYMin);
    } else {
        pr->top = m_pclGraphe->nXToScreen(dXMax);
        pr->bottom = m_pclGraphe->nXToScreen(dXMin);
        pr->left = m_pclGraphe->nYToScreen(dYMin);
        pr->right = m_pclGraphe->nYToScreen(dYMax);
    }
}

int CChampGraphe::__eGetPCodeZoom(int nEvenement) {
    // Unchanged unless the chart's block is pulled and its X axis is vertical.
    if (!m_pclGraphe || !bSynchroDivers(1, false) || _bAxeXHorizontal()) return nEvenement;
    if (nEvenement == EVE_ZOOM_1Grf) return EVE_ZOOM_2Grf;
    if (nEvenement == EVE_ZOOM_2Grf) return EVE_ZOOM_1Grf;
    return nEvenement;
}

bool CChampGraphe::bApplyZoom(int a1, int a2, int a3, int a4) {
    if (std::abs(a1 - a2) <= DRAG_MAX_SANS_ZOOMGrf && std::abs(a3 - a4) <= DRAG_MAX_SANS_ZOOMGrf) return false;
    if (!m_pclGraphe) return false;
    IGraphe* pi = m_pclGraphe;
    double x1 = pi->dScreenToX(a4), x2 = pi->dScreenToX(a3);
    double y1 = pi->dScreenToY(a1), y2 = pi->dScreenToY(a2);
    bool bH = m_bZoomHAutorise, bV = m_bZoomVAutorise;
    // A chart whose X axis is vertical (horizontal bars): the vertical
    // drag gives the X range and the horizontal one the Y range.
    if (bSynchroDivers(1, false) && !_bAxeXHorizontal()) {
        x1 = pi->dScreenToX(a1);
        x2 = pi->dScreenToX(a2);
        y1 = pi->dScreenToY(a4);
        y2 = pi->dScreenToY(a3);
        const bool b = bH;
        bH = bV;
        bV = b;
    }
    const bool bHorsPlage = _bTireDivers() && m_pstDivers->bZoomHorsPlage != 0;
    if (bH) {
        bool bRefuse;
        if (pi->bValeursXY()) {
            bRefuse = x1 <= m_dBorneZoomXMin || x2 >= m_dBorneZoomXMax;
        } else {
            const int nMinCat = pi->nGetMinCategorie();
            const int k = nMinCat < 0 ? nMinCat : 0;
            const int nMaxCat = pi->nGetMaxCategorie();
            const int m = nMaxCat > k ? nMaxCat : k;
            bRefuse = x1 <= k || x2 > static_cast<double>(m) + 1;
        }
        if (bRefuse && !bHorsPlage) {
            m_bZoomApplique = false;
            return true;
        }
        _SetZoom(x1, x2, AXE_XGrf);
        m_bZoomHApplique = true;
        SetStoppeSurGraduationX(false);
    }
    if (bV) {
        const bool bRefuse = y1 <= m_dBorneZoomYMin || y2 >= m_dBorneZoomYMax;
        if (bRefuse && !bHorsPlage) {
            m_bZoomApplique = false;
            // The X range set just before is shown all the same.
            if (bH && bVivant()) _InvalideCacheEtChamp();
            return true;
        }
        _SetZoom(y1, y2, AXE_YGrf);
        m_bZoomVApplique = true;
    }
    if (bVivant()) _InvalideCacheEtChamp();
    return true;
}
