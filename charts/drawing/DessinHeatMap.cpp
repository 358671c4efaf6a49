// The heat-map drawer: Z bounds and colour scale, the graduated legend,
// whole-number steps and graduations, the cells and their labels, the hit
// test and the tooltip.
#include "charts/drawing/DessinHeatMap.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/platform/WinGDI.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/IterateurSerie.h"
#include "charts/model/ParamGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"

namespace kvgrf_heatmap {

// Given to every series iterator in this file, so the bounds, the drawing and the hit test all
// walk the same groups.
constexpr int kTYPE = 37;
// Stands for "no colour" both ways: vcrGetCouleurDonneeHeatMap answers it when a cell has none,
// and vDessine compares point and background colours with it.
constexpr uint32_t kNON_DEFINIE = 0xFBADC0DEu;
constexpr uint32_t kAUTOMATIQUE = 0xFF000001u;
constexpr uint32_t kTRANSPARENT = 0xFF000000u;
constexpr int kTEXTE_BULLE = 14;
constexpr const wchar_t* kMASQUE_DEFAUT = L"999 999 999,99";

// X, Y and Z of the group starting at s at category c: false when one is
// missing or is not a finite number.
bool bPoint(const CGraphe2DAvecAxe* pclGraphe, int s, int c, double* ad) {
    // The sum is made in 64 bits because s + 2 could overflow an int; the last start accepted is
    // INT32_MAX - 2.
    if (s < 1 || int64_t{s} + 2 > INT32_MAX) return false;
    // ad[i] is tested only once vbGetValeur has succeeded. On a false answer ad may be partly
    // filled, so callers use it only after true.
    for (int i = 0; i < 3; ++i)
        if (!pclGraphe->vbGetValeur(s + i, c, &ad[i]) || !std::isfinite(ad[i])) return false;
    return true;
}

// f(s, c, values) for every complete point, groups forwards (or backwards),
// categories from nPremiere to nDerniere (or back); f answers false to stop.
template <class F>
void Parcourt(const CGraphe2DAvecAxe* pclGraphe, bool bArriere, int nPremiere, int nDerniere, F&& f) {
    if (nPremiere > nDerniere) return;
    CIterateurSerie it(pclGraphe, bArriere ? SENS_ARRIERE : SENS_AVANT, kTYPE);
    for (; it.bIteratorValid(); it.IteratorNext()) {
        const int s = it.nGetSerie();
        double ad[3] = {0, 0, 0};
        // The offset k is 64-bit so that neither the width of the range nor the last increment can
        // overflow. For categories 3 to 6, n is 3: forwards gives 3, 4, 5, 6 and backwards 6, 5,
        // 4, 3.
        for (int64_t k = 0, n = int64_t{nDerniere} - nPremiere; k <= n; ++k) {
            const int c = static_cast<int>(bArriere ? nDerniere - k : nPremiere + k);
            // An incomplete point is skipped without calling f. A false from f ends the whole
            // walk, the remaining groups included, not just the current category loop.
            if (bPoint(pclGraphe, s, c, ad) && !f(s, c, ad)) return;
        }
    }
}

// The user step of an axis: 0 automatic (the stored word), -1 automatic
// without optimisation, else the step rounded to a whole number.
double dPasUtilisateur(int32_t bAuto, double dPas) {
    // Tested before the automatic flag, so -1 is kept whatever bAuto holds.
    if (dPas == -1) return -1;
    // A step of 2.5 becomes 3. A step of 0.4 becomes 0, which vstCalculePas then handles like an
    // automatic one.
    return bAuto ? 0 : std::floor(dPas + 0.5);
}

// The automatic step for the axis range, with at least dMinPixels between graduations asked of
// s_dCalcPas over nLongueur pixels. The answer is never below 1, the side of a cell in axis units.
double dPasAuto(const CAxe& clAxe, double dMinPixels, int nLongueur, int bEntiers, bool bOptimise) {
    double dPlage = clAxe.dMax - clAxe.dMin;
    // Two huge bounds of opposite sign can overflow to infinity when subtracted; the largest
    // double replaces the result.
    if (!std::isfinite(dPlage)) dPlage = DBL_MAX;
    // Clamped before the cast, since converting a double outside the int range is undefined
    // behaviour.
    const int nMin = static_cast<int>(std::clamp(dMinPixels, 0.0, 2147483647.0));
    const double s = CGraphe2DAvecAxe::s_dCalcPas(dPlage, nMin, nLongueur, bEntiers, bOptimise ? 1 : 0, nullptr);
    return std::isfinite(s) && s >= 1 ? s : 1;
}

int nPx(double v) { return kvgrf::nPixelDepuisDouble(v); }

// A null replacement counts as an empty text, so the marker disappears instead of staying visible
// in the tooltip.
void Remplace(CTString& s, const wchar_t* pszQuoi, const wchar_t* pszPar) {
    if (s.nNbOcc(pszQuoi) > 0) s.Remplace(pszQuoi, pszPar ? pszPar : L"", 0);
}

// Towards zero by one unit (a coordinate that is 0 or negative goes up).
double dVersZero(double v, double d) { return v > 0 ? v - d : v + d; }

// An automatic mask of a chart text with the default mask text, freed at
// the end of its scope.
class CMasque {
public:
    // The object holds the mask from construction to destruction; the pointer given by p() must
    // not be kept beyond that.
    CMasque(const Graphe* pclGraphe, int eTexte) : m_pcl(pclGraphe->pclNouveauMasqueAuto(eTexte, kMASQUE_DEFAUT)) {}
    ~CMasque() { Graphe::s_LibereMasqueAuto(m_pcl); }
    // Copying is forbidden because two copies would each free the same mask.
    CMasque(const CMasque&) = delete;
    CMasque& operator=(const CMasque&) = delete;
    const CMasqueNumerique* p() const { return Graphe::s_pclGetMasque(m_pcl); }

private:
    Graphe::CGrapheMasqueAuto* m_pcl;
};

}  // namespace kvgrf_heatmap

CDessinHeatMap::~CDessinHeatMap() = default;

// ---- Bounds and steps ----

IDessinGrapheAvecAxe::STBornesDouble CDessinHeatMap::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                               eGRAPHEAXE eAxe) {
    // Another axis answers (0, 0) and leaves the stored bounds as they were.
    if (eAxe != GRF_AXE_CATEGORIES && eAxe != GRF_AXE_VALEURS) return {};
    const int i = eAxe == GRF_AXE_CATEGORIES ? 0 : 1;
    // Started the wrong way round so that the first point replaces both. With no point at all they
    // stay so, and the widening to 0 below turns them into (0, 0).
    double lo = DBL_MAX, hi = -DBL_MAX;
    // Walks from the chart's minimum to its maximum category, whereas vDessine and vGetInfoXY walk
    // only the visible ones.
    kvgrf_heatmap::Parcourt(pclGraphe, false, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie(),
                            [&](int, int, const double* ad) {
                                lo = std::min(lo, ad[i]);
                                hi = std::max(hi, ad[i]);
                                return true;
                            });
    // Zero is always inside the bounds: values from 3 to 8 give (0, 8), values from -4 to -1 give
    // (-4, 0).
    STBornesDouble st{lo < 0 ? lo : 0, hi > 0 ? hi : 0};
    // A call stores the bounds of its own axis only, so both axes must be computed before
    // vstGetBornesValeurs is relied on for both.
    if (eAxe == GRF_AXE_CATEGORIES) {
        m_dMinX = st.dMin;
        m_dMaxX = st.dMax;
    } else {
        m_dMinY = st.dMin;
        m_dMaxY = st.dMax;
    }
    return st;
}

IDessinGrapheAvecAxe::STBornesDouble CDessinHeatMap::vstGetBornesValeurs(const CGraphe2DAvecAxe*,
                                                                         eGRAPHEAXE eAxe) const {
    // Gives back what vstCalculeBornesOptimales last stored; no data is read here.
    if (eAxe == GRF_AXE_CATEGORIES) return {m_dMinX, m_dMaxX};
    if (eAxe == GRF_AXE_VALEURS) return {m_dMinY, m_dMaxY};
    return {};
}

IDessinGrapheAvecAxe::STPas CDessinHeatMap::vstCalculePas(CGraphe2DAvecAxe* pclGraphe) {
    _UpdateFacteurConversion(pclGraphe);
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const int bEntiers = pclGraphe->clGetData().bToutEntier() ? 1 : 0;
    const bool bHorizontal = pclGraphe->bAxeXHorizontal();
    const tagRECT rc = pclGraphe->clGetRectCourantPrimaire();
    // Subtracted in 64 bits and clamped, so an inverted rectangle counts as width 0 and a huge one
    // cannot overflow.
    const int nLargeur = static_cast<int>(std::clamp<int64_t>(int64_t{rc.right} - rc.left, 0, INT32_MAX));
    STPas st;
    st.dPasX = kvgrf_heatmap::dPasUtilisateur(p.stAxes.bPasXAuto, p.stAxes.dPasX);
    // Both -1 and 0 lead to a computed step. Whether it is optimised, and whether the warning is
    // raised, depends on bGetPasOptimiseX and not on which of the two values was stored.
    if (st.dPasX == -1 || st.dPasX == 0) {
        if (!pclGraphe->bGetPasOptimiseX()) pclGraphe->LeveWarningExec(GRFWRN_PAS_X, 0);
        // The minimum spacing is 20 units for the axis laid out horizontally and 10 for the other,
        // scaled by the conversion factor. The Y step below uses the same pair swapped.
        st.dPasX = kvgrf_heatmap::dPasAuto(pclGraphe->clGetAxe(GRF_AXE_CATEGORIES),
                                           m_dFacteurConversionX * (bHorizontal ? 20 : 10), nLargeur, bEntiers,
                                           pclGraphe->bGetPasOptimiseX());
    }
    st.dPasY = kvgrf_heatmap::dPasUtilisateur(p.stAxes.bPasYAuto, p.stAxes.dPasY);
    if (st.dPasY == -1 || st.dPasY == 0) {
        if (!pclGraphe->bGetPasOptimiseY()) pclGraphe->LeveWarningExec(GRFWRN_PAS_Y, 0);
        // Over the plot's width, as for X.
        st.dPasY = kvgrf_heatmap::dPasAuto(pclGraphe->clGetAxe(GRF_AXE_VALEURS),
                                           m_dFacteurConversionY * (bHorizontal ? 10 : 20), nLargeur, bEntiers,
                                           pclGraphe->bGetPasOptimiseY());
    }
    // A user step that is not a positive finite number (a negative one, or
    // one that rounds to 0) would give no graduation walk: 1.
    if (!(st.dPasX >= 1) || !std::isfinite(st.dPasX)) st.dPasX = 1;
    // Written as a negated comparison so that a NaN, for which every comparison is false, also
    // ends up as 1.
    if (!(st.dPasY >= 1) || !std::isfinite(st.dPasY)) st.dPasY = 1;
    st.dPasY2 = 0;
    return st;
}

IDessinGrapheAvecAxe::STBornesEntier CDessinHeatMap::vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe,
                                                                                 eGRAPHEAXE eAxe,
                                                                                 STBornesDouble& st) {
    if (eAxe != GRF_AXE_CATEGORIES && eAxe != GRF_AXE_VALEURS) return {0, 0};
    // The step is read from the chart's axis, so it must have been stored there before the
    // graduations are counted.
    const double dPas = pclGraphe->clGetAxe(eAxe).dPas;
    // Copied first because st is also the output and its minimum is rewritten below.
    const double lo = st.dMin, hi = st.dMax;
    // Stays 0 when the step or a bound is unusable. With bounds 0.4 to 9.7 and step 3, the whole
    // bounds are 1 and 9, 8 / 3 is rounded up to 3 intervals, and the axis becomes 1 to 10: the
    // new maximum may pass the old one.
    double n = 0;
    if (dPas > 0 && std::isfinite(dPas) && std::isfinite(lo) && std::isfinite(hi))
        n = std::ceil((std::floor(hi) - std::ceil(lo)) / dPas);
    // No axis shows more graduations than it has pixels, nor fewer than one.
    n = std::clamp(n, 0.0, static_cast<double>(kvgrf::nMaxGraduations(pclGraphe, eAxe)));
    if (!pclGraphe->bOrigineXMin()) st.dMin = std::ceil(lo);
    // The minimum is rounded up again here because it is left unrounded when bOrigineXMin holds.
    // The maximum then falls exactly on the last graduation.
    if (!pclGraphe->bOrigineXMax()) st.dMax = std::ceil(st.dMin) + n * dPas;
    return {0, static_cast<int32_t>(n)};
}

void CDessinHeatMap::vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int,
                                         const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) {
    if (!psTexte) return;
    // Emptied first, so that each early return below leaves an empty text and not the previous
    // graduation's.
    psTexte->Set(L"");
    double g = 0;
    if (eAxe == GRF_AXE_CATEGORIES)
        g = pclGraphe->dGradX(nIndice);
    else if (eAxe == GRF_AXE_VALEURS)
        g = pclGraphe->dGradY(nIndice, 0);
    else
        return;
    const double v = std::ceil(g);
    // The graduation at 0 carries no text. This includes values such as -0.5, which round up to
    // zero.
    if (v == 0 || !std::isfinite(v)) return;
    CXYString<wchar_t> sLibelle;
    // A label defined for this exact rounded value wins over the formatted number, and the mask is
    // then not used.
    if (pclGraphe->clGetParamDessin().clLibellesGraduation.bGetLibelleGraduation(eAxe, v, sLibelle)) {
        psTexte->Set(sLibelle);
        return;
    }
    pclGraphe->ConstruitEtFormateValeur(v, psTexte, pclMasque, -1);
}

double CDessinHeatMap::vdOffsetTexteGraduation(CGraphe2DAvecAxe*, double x, eGRAPHEAXE, int) {
    // Moves the text half a unit towards zero, to the middle of the cell that ends at this value.
    // The cell of 3 spans 2 to 3, so its text goes to 2.5; that of -3 goes to -2.5. Zero does not
    // move.
    if (x > 0) return x - 0.5;
    if (x < 0) return x + 0.5;
    return 0;
}

// ---- Colour scale and legend ----

void CDessinHeatMap::_CalculeBorneZ(CGraphe2DAvecAxe* pclGraphe) {
    // Same scheme as the X and Y bounds, on the third value: without any point both bounds come
    // out as 0.
    double lo = DBL_MAX, hi = -DBL_MAX;
    kvgrf_heatmap::Parcourt(pclGraphe, false, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie(),
                            [&](int, int, const double* ad) {
                                lo = std::min(lo, ad[2]);
                                hi = std::max(hi, ad[2]);
                                return true;
                            });
    m_dMinZ = lo < 0 ? lo : 0;
    m_dMaxZ = hi > 0 ? hi : 0;
    const CIterateurSerie it(pclGraphe, SENS_AVANT, kvgrf_heatmap::kTYPE);
    // The scale of the first group the iterator gives colours the cells of all groups and the
    // legend.
    m_clEchelle = pclGraphe->clGetCouleurAltitude(it.nGetSerie());
    // A chart without its own scale gets three stops, at the minimum, the middle and the maximum:
    // 0, 20 and 40 for Z from 0 to 40. With an empty range the three would coincide, so none is
    // added.
    if (m_dMaxZ - m_dMinZ > 0 && !m_clEchelle.bUtiliseCouleurAltitude()) {
        m_clEchelle.AddCouleurAltitude(m_dMinZ, 0x00FF00);
        m_clEchelle.AddCouleurAltitude((m_dMinZ + m_dMaxZ) * 0.5, 0x00FFFF);
        m_clEchelle.AddCouleurAltitude(m_dMaxZ, 0x0000FF);
    }
}

// Must run before the legend and the cells are drawn: it rebuilds m_clEchelle, the legend step and
// the item count that they read.
void CDessinHeatMap::vPrepareDessin(CGraphe2DAvecAxe* pclGraphe) { _ResetLegende(pclGraphe); }

void CDessinHeatMap::_ResetLegende(CGraphe2DAvecAxe* pclGraphe) {
    // Frees the legend texts, so pointers returned earlier by vpzGetItemLegende are no longer
    // valid after this.
    m_tabTexteLegende.clear();
    // Count and step are zeroed before any test, so that every early return below leaves an empty
    // legend.
    m_nNbItemLegende = 0;
    m_dPasLegende = 0;
    // Done before the early returns because the cells need the colour scale even when there is no
    // legend.
    _CalculeBorneZ(pclGraphe);
    const double dPlage = m_dMaxZ - m_dMinZ;
    // As the bounds include 0, the range is 0 only when there is no point or every Z is 0.
    if (!(dPlage > 0) || !std::isfinite(dPlage)) return;
    const int ePos = pclGraphe->clGetParamDessin().stDivers.ePosLegende;
    // The plot of the last drawing; before a first drawing there is none,
    // and the chart's whole rectangle stands for it (else the first drawing
    // would have no legend).
    tagRECT rc = pclGraphe->clGetRectCourantPrimaire();
    if (rc.right <= rc.left || rc.bottom <= rc.top) pclGraphe->GetGrapheRect(&rc, 1);
    const int64_t nCarre = std::max(0, pclGraphe->nGetTailleCarreLegende());
    int64_t n = 0;
    if (ePos == 1 || ePos == 2) {
        // Positions 1 and 2 stack the items in half the plot's height, one and a half squares
        // each: height 600 and square 20 give 300 / 30 = 10 items. The other positions set bare
        // squares side by side in half the width: width 600 gives 300 / 20 = 15.
        const int64_t h = (int64_t{rc.bottom} - rc.top) / 2;
        if (nCarre > 0) n = static_cast<int64_t>(std::trunc(static_cast<double>(h) / (nCarre * 1.5)));
    } else {
        const int64_t w = (int64_t{rc.right} - rc.left) / 2;
        if (nCarre > 0) n = w / nCarre;
    }
    // No room for a single square (or no square size): no legend.
    if (n <= 0) return;
    // The raw step is rounded up to a whole multiple of a power of ten. For a range of 950 and 10
    // items, s0 is 95, p is 10 and the step is 100. The exponent is truncated towards zero, so an
    // s0 of 0.25 has p = 1 and a step of 1.
    const double s0 = dPlage / static_cast<double>(n);
    const double p = std::pow(10.0, std::trunc(std::log10(s0)));
    const double dPas = std::ceil(s0 / p) * p;
    // Extreme ranges can make the power of ten underflow or overflow; the legend then stays empty.
    if (!(dPas > 0) || !std::isfinite(dPas)) return;
    // Continuing with a range of 950 and a step of 100 from 0: 9 whole steps, and the ninth item
    // would stand at 800, below 950, so a tenth is added.
    double dNb = std::trunc(dPlage / dPas);
    // The last square must reach the maximum: counted from the minimum.
    if (m_dMinZ + dPas * (dNb - 1) < m_dMaxZ) dNb += 1;
    m_dPasLegende = dPas;
    m_nNbItemLegende = static_cast<int32_t>(std::clamp(dNb, 0.0, static_cast<double>(n) + 1));
}

// The Z value of item n, counted from 1. Positions 1 and 2 go down from the maximum, the others go
// up from the minimum. The item at the upper end is set to the maximum itself, since whole steps
// seldom land on it. With 10 items of 100 from 0 to 950, the stacked items read 950, 800, 700 and
// so on down to 0.
double CDessinHeatMap::_dGetGraduationLegende(const CGraphe2DAvecAxe* pclGraphe, int n) const {
    const int ePos = pclGraphe->clGetParamDessin().stDivers.ePosLegende;
    if (ePos == 1 || ePos == 2) {
        if (n == 1) return m_dMaxZ;
        return m_dMinZ + (m_nNbItemLegende - n) * m_dPasLegende;
    }
    if (n == m_nNbItemLegende) return m_dMaxZ;
    return m_dMinZ + (n - 1) * m_dPasLegende;
}

int CDessinHeatMap::vnGetItemLegendeSuivant(const CGraphe2DAvecAxe*, int n) {
    // Starting from 0 gives the first item and -1 ends the walk, at once when the legend is empty.
    // The 64-bit sum keeps the largest int from overflowing.
    const int64_t s = n == 0 ? 1 : int64_t{n} + 1;
    return s > m_nNbItemLegende ? -1 : static_cast<int>(s);
}

const wchar_t* CDessinHeatMap::vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int n) {
    if (n < 1 || n > m_nNbItemLegende) return L"";
    const int ePos = pclGraphe->clGetParamDessin().stDivers.ePosLegende;
    // With squares side by side, only the first and last items carry a text, since the item count
    // left no room between squares.
    if (ePos != 1 && ePos != 2 && n != 1 && n != m_nNbItemLegende) return L"";
    // Each text has its own allocation, so its pointer survives the growth of the vector. It stays
    // valid until the next _ResetLegende.
    auto s = std::make_unique<CTString>();
    pclGraphe->ConstruitEtFormateValeurDirect(_dGetGraduationLegende(pclGraphe, n), s.get(),
                                              GRF_TEXTE_MASQUE_VALEURS, -1);
    m_tabTexteLegende.push_back(std::move(s));
    return m_tabTexteLegende.back()->pszGet();
}

bool CDessinHeatMap::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int n, const tagRECT* prc) {
    if (!prc) return true;
    unsigned int cr = kvgrf_heatmap::kNON_DEFINIE;
    // The colour is taken at the item's own graduation, from the same scale as the cells, so
    // legend and cells agree.
    m_clEchelle.bGetCouleurAltitude(_dGetGraduationLegende(pclGraphe, n), cr);
    CStylo clStylo(STYLO_PLEIN, 1, CCouleur(cr));
    clStylo.nRendu = pclGraphe->clGetParamDessin().nRenduStylo;
    const CBrosse clBrosse{CCouleur(cr)};
    pclGraphe->Rectangle(clStylo, clBrosse, prc->left, prc->top, prc->right, prc->bottom);
    return true;
}

uint32_t CDessinHeatMap::vcrGetCouleurDonneeHeatMap(CGraphe2DAvecAxe* pclGraphe, int s, int c) {
    double z = 0;
    // s is the first series of the group, its X; the Z value that decides the colour is two series
    // further on.
    if (int64_t{s} + 2 > INT32_MAX || !pclGraphe->vbGetValeur(s + 2, c, &z) || !std::isfinite(z))
        return kvgrf_heatmap::kNON_DEFINIE;
    unsigned int cr = kvgrf_heatmap::kNON_DEFINIE;
    if (!m_clEchelle.bGetCouleurAltitude(z, cr)) return kvgrf_heatmap::kNON_DEFINIE;
    return cr;
}

// ---- Cells ----

tagRECT CDessinHeatMap::s_rcCellule(const CGraphe2DAvecAxe* pclGraphe, double x, double y) {
    // A cell is one axis unit wide and high, from its point towards zero: (3, 2) covers X 2 to 3
    // and Y 1 to 2, and (-3, 2) covers X -3 to -2. The corners are sorted because their order on
    // screen depends on the signs and on the axis directions.
    const CPoint2D a = pclGraphe->stXYToScreen(x, y, 0);
    const CPoint2D b = pclGraphe->stXYToScreen(kvgrf_heatmap::dVersZero(x, 1), kvgrf_heatmap::dVersZero(y, 1), 0);
    return tagRECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CDessinHeatMap::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    IPeintre* pi = pclGraphe->piGetPeintre();
    if (!pi) return;
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    // The background fills the whole plot before the cells, so it shows only where no cell is
    // drawn. Undefined, automatic and transparent colours mean no fill.
    const uint32_t crVide = p.stDivers.cl340.nGetValeur();
    if (crVide != kvgrf_heatmap::kNON_DEFINIE && crVide != kvgrf_heatmap::kAUTOMATIQUE &&
        crVide != kvgrf_heatmap::kTRANSPARENT) {
        const tagRECT rc = pclGraphe->clGetRectCourantPrimaire();
        const CBrosse clFond{CCouleur(crVide)};
        pi->RemplitRectangle(&clFond, nullptr, CRectangle2D(rc.left, rc.top, rc.right, rc.bottom));
    }
    const STGrapheInfoPolice& stPolice = p.astPolices[GRF_POLICE_VALEURS];
    // One font serves all the cells; it is released once the walk is over.
    IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&stPolice.stLogFont, 1.0);
    kvgrf_heatmap::Parcourt(
        pclGraphe, false, pclGraphe->nGetPremiereCategorieVisible(), pclGraphe->nGetDerniereCategorieVisible(),
        [&](int s, int c, const double* ad) {
            // The last colour found wins: the series' colour, then the point's own, then the
            // scale's. The first two therefore show only when the scale gives no colour for this
            // Z.
            uint32_t cr = pclGraphe->_vcrGetCouleurSerie(s);
            const uint32_t crPoint = pclGraphe->crGetCouleurPoint(s, c, false);
            if (crPoint != kvgrf_heatmap::kNON_DEFINIE) cr = crPoint;
            unsigned int crEchelle = 0;
            if (m_clEchelle.bGetCouleurAltitude(ad[2], crEchelle)) cr = crEchelle;
            const tagRECT r = s_rcCellule(pclGraphe, ad[0], ad[1]);
            const CBrosse clBrosse{CCouleur(cr)};
            pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r.left, r.top, r.right, r.bottom));
            // The category label over the value, centred in the cell, both
            // or neither.
            CTString sValeur;
            // A text that is not shown keeps the size 0, so the sum of heights and the maximum of
            // widths below hold for one text or two.
            tagSIZE szValeur{0, 0}, szCategorie{0, 0};
            const bool bValeur = pclGraphe->bGetComplement(s, 0);
            if (bValeur) {
                pclGraphe->ConstruitEtFormateValeurDirect(ad[2], &sValeur, GRF_TEXTE_MASQUE_VALEURS, -1);
                Graphe::GetTextSize(pi, piPolice, sValeur.pszGet(), &szValeur);
            }
            const wchar_t* pszCategorie = pclGraphe->bGetComplement(s, 2) ? pclGraphe->pszGetLabelCategorie(c) : nullptr;
            const bool bCategorie = pszCategorie && *pszCategorie;
            if (bCategorie) Graphe::GetTextSize(pi, piPolice, pszCategorie, &szCategorie);
            // True means go on to the next cell; false would stop the drawing of all those that
            // remain.
            if (!bValeur && !bCategorie) return true;
            const int64_t h = int64_t{szValeur.cy} + szCategorie.cy;
            const int64_t w = std::max(szValeur.cx, szCategorie.cx);
            if (h > int64_t{r.bottom} - r.top || w > int64_t{r.right} - r.left) return true;
            // The middle of the cell is half a unit towards zero from its point: (2.5, 1.5) for
            // (3, 2).
            const CPoint2D M = pclGraphe->stXYToScreen(kvgrf_heatmap::dVersZero(ad[0], 0.5),
                                                       kvgrf_heatmap::dVersZero(ad[1], 0.5), 0);
            // Top of the block of texts. With two texts 12 pixels high, the category starts 12
            // above the middle and the value exactly on it.
            int64_t y = int64_t{M.y} - h / 2;
            if (bCategorie) {
                pclGraphe->DessineTexteGraphe(piPolice, stPolice.clCouleur, pszCategorie,
                                              kvgrf_heatmap::nPx(double(M.x) - szCategorie.cx / 2),
                                              kvgrf_heatmap::nPx(double(y)), 0, 0, 1);
                y += szCategorie.cy;
            }
            if (bValeur)
                pclGraphe->DessineTexteGraphe(piPolice, stPolice.clCouleur, sValeur.pszGet(),
                                              kvgrf_heatmap::nPx(double(M.x) - szValeur.cx / 2),
                                              kvgrf_heatmap::nPx(double(y)), 0, 0, 1);
            return true;
        });
    if (piPolice) piPolice->Release();
    // The grid over the cells.
    if (p.stAxes.bQuadrillageVertical) pclGraphe->DessineQuadrillageX();
    if (p.stAxes.bQuadrillageHorizontal) pclGraphe->DessineQuadrillageY();
}

// ---- Hit test, tooltip, point positions ----

void CDessinHeatMap::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    // Walks backwards, the reverse of the drawing order, so that where cells overlap the one drawn
    // last, on top, is found first.
    kvgrf_heatmap::Parcourt(
        pclGraphe, true, pclGraphe->nGetPremiereCategorieVisible(), pclGraphe->nGetDerniereCategorieVisible(),
        [&](int s, int c, const double* ad) {
            // The pointer comes along the category axis, then the values
            // axis: the cell is compared in the same terms.
            const double x2 = kvgrf_heatmap::dVersZero(ad[0], 1), y2 = kvgrf_heatmap::dVersZero(ad[1], 1);
            const int xa = pclGraphe->nXToScreen(ad[0]), xb = pclGraphe->nXToScreen(x2);
            const int ya = pclGraphe->nYToScreen(ad[1], 0), yb = pclGraphe->nYToScreen(y2, 0);
            // The edges are inclusive, so a pointer on the border of two cells is in both and the
            // walk order decides.
            if (pt.x < std::min(xa, xb) || pt.x > std::max(xa, xb) || pt.y < std::min(ya, yb) ||
                pt.y > std::max(ya, yb))
                return true;
            // clInfo is written only on a hit; otherwise it keeps what the caller put in it. The
            // false below ends the walk.
            clInfo.nSerie = s;
            clInfo.nCategorie = c;
            clInfo.adValeurs[0] = ad[0];
            clInfo.adValeurs[1] = ad[1];
            clInfo.adValeurs[2] = ad[2];
            return false;
        });
}

bool CDessinHeatMap::vbGetPositionPixel(const CGraphe2DAvecAxe*, EProvenanceInfo, int, int, CPoint2D&,
                                        CXError* pclErreur) {
    // No pixel position is ever given for a heat map: the answer is false for all arguments, with
    // an error only when the caller passes an object for it.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_INFO_INDISPONIBLE);
    return false;
}

void CDessinHeatMap::_FormateBulleHeatMap(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double dX,
                                          double dY, double dZ, CTString* psTexte) const {
    if (!psTexte) return;
    const wchar_t* L = pclGraphe->clGetData().pszGetLabelSerie(nSerie);
    const wchar_t* K = pclGraphe->pszGetLabelCategorie(nCategorie);
    // Missing labels become empty texts, because they are dereferenced and given to printf below.
    if (!L) L = L"";
    if (!K) K = L"";
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const wchar_t* pszPerso = p.pszGetTexte(kvgrf_heatmap::kTEXTE_BULLE);
    if (pszPerso && *pszPerso) {
        psTexte->Set(pszPerso);
        // Each label marker is accepted in two spellings, French and English.
        kvgrf_heatmap::Remplace(*psTexte, L"[%SERIE%]", L);
        kvgrf_heatmap::Remplace(*psTexte, L"[%SERIES%]", L);
        kvgrf_heatmap::Remplace(*psTexte, L"[%CATEGORIE%]", K);
        kvgrf_heatmap::Remplace(*psTexte, L"[%CATEGORY%]", K);
    } else {
        // The doubled percent signs leave the markers in the text for the replacements below. Each
        // label brings its own line break only when not empty: a series "Nord" without category
        // gives "([%X%];[%Y%]): [%Z%]", then "Nord" on a second line.
        psTexte->printf(L"([%%X%%];[%%Y%%]): [%%Z%%]%s%s%s%s", *L ? L"\r\n" : L"", L, *K ? L"\r\n" : L"", K);
    }
    // Masks of the chart's texts, "999 999 999,99" when a text is empty.
    const kvgrf_heatmap::CMasque clValeur(pclGraphe, GRF_TEXTE_MASQUE_VALEURS);
    const kvgrf_heatmap::CMasque clXY(pclGraphe, GRF_TEXTE_MASQUE_ORDONNEES);
    // Replaces one axis marker. A graduation label defined for exactly this value is preferred to
    // the number, as on the axis itself; X and Y share one mask.
    const auto Axe = [&](int eAxe, double v, const wchar_t* pszMarque) {
        CTString s;
        CXYString<wchar_t> sLibelle;
        if (p.clLibellesGraduation.bGetLibelleGraduation(eAxe, v, sLibelle))
            s.Set(sLibelle);
        else
            pclGraphe->ConstruitEtFormateValeur(v, &s, clXY.p(), -1);
        kvgrf_heatmap::Remplace(*psTexte, pszMarque, s.pszGet());
    };
    Axe(GRF_AXE_CATEGORIES, dX, L"[%X%]");
    Axe(GRF_AXE_VALEURS, dY, L"[%Y%]");
    CTString sZ;
    pclGraphe->ConstruitEtFormateValeur(dZ, &sZ, clValeur.p(), -1);
    kvgrf_heatmap::Remplace(*psTexte, L"[%Z%]", sZ.pszGet());
}

bool CDessinHeatMap::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    const CGrapheInfoXY& clInfo = pclGraphe->clGetInfoXY();
    // The point under the pointer is the one already recorded: false, and psTexte is not touched.
    if (clInfo.nSerie == pclGraphe->nGetSerieInfo() && clInfo.nCategorie == pclGraphe->nGetCategorieInfo())
        return false;
    int nCategorie = pclGraphe->nGetCategorieInfo();
    // When no cell is under the pointer, psTexte is left as it was and the previously recorded
    // category is kept, but the answer is still true.
    if (clInfo.nSerie != -1 && clInfo.nCategorie != -1) {
        nCategorie = clInfo.nCategorie;
        _FormateBulleHeatMap(pclGraphe, clInfo.nSerie, clInfo.nCategorie, clInfo.adValeurs[0], clInfo.adValeurs[1],
                             clInfo.adValeurs[2], psTexte);
    }
    // Records the point shown, which the test at the top compares with on the next call.
    pclGraphe->SetInfoXY(clInfo.nSerie, nCategorie);
    return true;
}
