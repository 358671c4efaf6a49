// Small helpers the 2D drawers share: series of a kind, value bounds by
// axis, graduation rounding bounded by the axis length, safe conversions of
// doubles to integers.
#pragma once
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"

namespace kvgrf {

// v truncated toward zero, kept within 32 bits (not a number gives 0).
inline int nTronque(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

// A whole double that fits in 32 bits; false for anything else.
inline bool bEntierDepuisDouble(double v, int* pn) {
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
    *pn = static_cast<int>(v);
    return true;
}

// Series n exists and is drawn with the kind: in a chart that mixes kinds,
// its own kind; otherwise every series of the chart.
inline bool bSerieDuType(const CGraphe2DAvecAxe* pclGraphe, int n, int eType) {
    if (!pclGraphe->clGetData().bExisteSerie(n)) return false;
    if (!pclGraphe->vbEstMultiType()) return true;
    return pclGraphe->eGetTypeSerie(n) == eType;
}

// The first series drawn with the kind, 0 when none.
inline int nPremiereSerieDuType(const CGraphe2DAvecAxe* pclGraphe, int eType) {
    const int nMaxS = pclGraphe->nMaxSerie(-1);
    for (int s = pclGraphe->nMinSerie(-1); s >= 1 && s <= nMaxS; ++s)
        if (bSerieDuType(pclGraphe, s, eType)) return s;
    return 0;
}

// While it lives, the chart reads its final values (no animation step);
// the step in force before is put back at the end.
class CSansEtapeAnim {
public:
    explicit CSansEtapeAnim(CGraphe2DAvecAxe* pclGraphe)
        : m_pclGraphe(pclGraphe), m_nEtape(pclGraphe->nGetEtapeAnimCourante()) {
        if (m_nEtape != -1) m_pclGraphe->SetEtapeAnimCourante(-1);
    }
    ~CSansEtapeAnim() {
        if (m_nEtape != -1) m_pclGraphe->SetEtapeAnimCourante(m_nEtape);
    }
    CSansEtapeAnim(const CSansEtapeAnim&) = delete;
    CSansEtapeAnim& operator=(const CSansEtapeAnim&) = delete;
    bool bAnimation() const { return m_nEtape != -1; }

private:
    CGraphe2DAvecAxe* m_pclGraphe;
    int m_nEtape;
};

// The bounds widened to hold 0.
inline IDessinGrapheAvecAxe::STBornesDouble stAvecZero(IDessinGrapheAvecAxe::STBornesDouble st) {
    if (!(st.dMin <= st.dMax)) st.dMin = st.dMax = 0;  // no value at all (or not a number)
    st.dMin = std::clamp(std::min(st.dMin, 0.0), -DBL_MAX, 0.0);
    st.dMax = std::clamp(std::max(st.dMax, 0.0), 0.0, DBL_MAX);
    return st;
}

// Smallest and largest value of the series drawn against the secondary
// axis (bSecondaire) or the main one; (+max, -max) when there is none.
inline IDessinGrapheAvecAxe::STBornesDouble stBornesValeursAxe(const CGraphe2DAvecAxe* pclGraphe, bool bSecondaire) {
    IDessinGrapheAvecAxe::STBornesDouble st{DBL_MAX, -DBL_MAX};
    const CData& clData = pclGraphe->clGetData();
    const int nMinC = pclGraphe->nGetMinCategorie();
    const int nMaxC = pclGraphe->nGetMaxCategorie();
    for (int n = pclGraphe->nMinSerie(-1); n >= 1 && n <= pclGraphe->nMaxSerie(-1); ++n) {
        if (!clData.bExisteSerie(n) || clData.bGetAxeSecondaireSerie(n) != bSecondaire) continue;
        for (int64_t c = nMinC; c <= nMaxC; ++c) {
            double v = 0;
            if (!pclGraphe->bGetValeur(n, static_cast<int>(c), &v) || std::isnan(v)) continue;
            st.dMin = std::min(st.dMin, v);
            st.dMax = std::max(st.dMax, v);
        }
    }
    return st;
}

// The pixel length of an axis on the plot (at least 1).
inline int nLongueurAxePixels(const CGraphe2DAvecAxe* pclGraphe, int eAxe) {
    const tagRECT rc =
        eAxe == GRF_AXE_VALEURS_SECONDAIRE ? pclGraphe->clGetRectCourantSecondaire() : pclGraphe->clGetRectCourantPrimaire();
    const bool bLargeur = (eAxe == GRF_AXE_CATEGORIES) == pclGraphe->bAxeXHorizontal();
    const int64_t n = bLargeur ? int64_t{rc.right} - rc.left : int64_t{rc.bottom} - rc.top;
    return static_cast<int>(std::clamp<int64_t>(n, 1, 1 << 30));
}

// No axis shows more graduations than it has pixels.
inline int nMaxGraduations(const CGraphe2DAvecAxe* pclGraphe, int eAxe) {
    return nLongueurAxePixels(pclGraphe, eAxe);
}

// The bounds rounded out to whole steps and the index range of the
// graduations. A step that would give more graduations than the axis has
// pixels (or that is not a positive finite number) leaves the bounds as
// they are and gives no graduation beyond the first.
inline IDessinGrapheAvecAxe::STBornesEntier stArrondiGraduations(double s, IDessinGrapheAvecAxe::STBornesDouble& st,
                                                                  int nMaxNombre) {
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(st.dMin) || !std::isfinite(st.dMax)) return {0, 0};
    const double a = std::floor(st.dMin / s);
    const double b = std::ceil(st.dMax / s);
    if (!std::isfinite(a) || !std::isfinite(b) || b - a > nMaxNombre || std::fabs(a) > 1e9 || std::fabs(b) > 1e9)
        return {0, 0};
    const double dMin = a * s;
    const double dMax = b * s;
    if (!std::isfinite(dMin) || !std::isfinite(dMax)) return {0, 0};
    st.dMin = dMin;
    st.dMax = dMax;
    return {static_cast<int32_t>(a), static_cast<int32_t>(b)};
}

// The round-up setting of category graduations (on by default).
inline bool bArrondiGraduationsCategorie(const CGraphe2DAvecAxe* pclGraphe) {
    return pclGraphe->clGetParamDessin().stAxes.n96 != 0;
}

// At least one category from the first to the last has a label and more
// than three consecutive ones have none.
inline bool bLongueSuiteLibellesVides(const CGraphe2DAvecAxe* pclGraphe) {
    bool bNonVide = false;
    int64_t nSuite = 0, nPlusLongue = 0;
    const int nMaxC = pclGraphe->nGetMaxCategorie();
    for (int64_t c = pclGraphe->nGetMinCategorie(); c <= nMaxC; ++c) {
        const wchar_t* psz = pclGraphe->pszGetLabelCategorie(static_cast<int>(c));
        if (psz && *psz) {
            bNonVide = true;
            nSuite = 0;
        } else {
            nPlusLongue = std::max(nPlusLongue, ++nSuite);
        }
        if (bNonVide && nPlusLongue > 3) return true;
    }
    return false;
}

}  // namespace kvgrf
