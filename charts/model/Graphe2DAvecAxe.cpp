// The model side of a 2D chart with axes: bounds, steps, graduation
// numbers, the screen transform of each axis, the origins, the sides of the
// graduation texts, the value and position queries, and what is forwarded
// to the drawer.
#include "charts/model/Graphe2DAvecAxe.h"

#include "charts/draw/DessinGraphe.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/abi/IPeintre.h"
#include "base/values/Any.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/model/PixelGraphe.h"

namespace {
// Turns categories and values into pixel positions along one category axis and one or two values
// axes, and asks a drawer for the choices that depend on the kind of chart. The stages share the
// CAxe fields: CalculeBornes and ChangeBorne set dMin and dMax, CalculePas the step, the
// CalculeGraduation methods the graduation numbers, CalculeAxeX and CalculeAxeY the crossings, and
// CalculeOrigine the scale and offset. Conversions such as nXToScreen read that scale and offset,
// so their answers follow the last CalculeOrigine. In secondary axis modes 2 and 3 the origins it
// stores also shape the rectangles of the next run.
void SetEntier2DA(CAny* pclSortie, int32_t n) {
    if (pclSortie == nullptr) return;
    pclSortie->__SetType(ANYTYPE_KLI4);
    pclSortie->SetValue(&n);
}

// The rectangle's ends along one direction: (start, end) of the direction
// in which values increase.
struct STBouts2DA {
    double d0;
    double d1;
};
// The ends are swapped when values grow leftwards, so d1 - d0 carries the direction as its sign:
// left 10 and right 110 give 100 towards the right and -100 towards the left.
STBouts2DA stHorizontal2DA(const tagRECT& rc, bool bVersDroite) {
    return bVersDroite ? STBouts2DA{double(rc.left), double(rc.right)} : STBouts2DA{double(rc.right), double(rc.left)};
}
// Screen y grows downwards, so an axis that grows upwards starts at the bottom: top 20 and bottom
// 220 give d0 = 220, d1 = 20 and a signed length of -200.
STBouts2DA stVertical2DA(const tagRECT& rc, bool bVersHaut) {
    return bVersHaut ? STBouts2DA{double(rc.bottom), double(rc.top)} : STBouts2DA{double(rc.top), double(rc.bottom)};
}
}  // namespace

// No reference is added to piDessin here, yet the destructor calls vRelease on it: the caller
// hands its reference over to the chart.
CGraphe2DAvecAxe::CGraphe2DAvecAxe(IDessinGrapheAvecAxe* piDessin, eDessinGraphe eDessin)
    : m_eDessin(eDessin), m_piDessin(piDessin) {}

// Sets no drawer. The forwarding methods accept a null m_piDessin and then answer a neutral value
// such as 0, -1 or an empty text.
CGraphe2DAvecAxe::CGraphe2DAvecAxe(eDessinGraphe eDessin) : m_eDessin(eDessin) {}

CGraphe2DAvecAxe::~CGraphe2DAvecAxe() {
    if (m_piDessin != nullptr) m_piDessin->vRelease();
}

// ---- Axes ----

const CAxe& CGraphe2DAvecAxe::clGetAxe(int eAxe) const {
    if (eAxe == GRF_AXE_VALEURS_SECONDAIRE) return m_clAxeYSecondaire;
    if (eAxe == GRF_AXE_CATEGORIES) return m_clAxeX;
    // Any other axis code ends up here, so an unknown number yields the main values axis and no
    // error.
    return m_clAxeY;
}

// Must keep the same mapping as clGetAxe, or code that reads an axis and code that writes it would
// work on different objects.
CAxe& CGraphe2DAvecAxe::clGetAxeNoConst(int eAxe) {
    if (eAxe == GRF_AXE_VALEURS_SECONDAIRE) return m_clAxeYSecondaire;
    if (eAxe == GRF_AXE_CATEGORIES) return m_clAxeX;
    return m_clAxeY;
}

// Converts the two screen directions into one direction per axis; a vertical category axis takes
// the vertical flag and leaves the horizontal one to the values. The members are copies, so they
// stay stale after a change of direction until this runs again.
void CGraphe2DAvecAxe::MiseAJourSens() {
    const bool bH = bAxeHVersDroite(), bV = bAxeVVersHaut();
    m_bSensCategorie = bAxeXHorizontal() ? bH : bV;
    m_bSensValeurs = bAxeXHorizontal() ? bV : bH;
}

int CGraphe2DAvecAxe::nGetPositionnement() const { return m_ePositionnement; }

// ---- Conversions ----

double CGraphe2DAvecAxe::_s_dConvertLog(double v) { return v == 0 ? -1 : std::log10(std::fabs(v)); }

// Undoes _s_dConvertLog for positive values only, since that one drops the sign and maps 0 to -1:
// 1000 gives 3 and comes back as 1000, but -100 gives 2 and comes back as 100, and 0 comes back as
// 0.1.
double CGraphe2DAvecAxe::_s_dConvertExp(double p) { return std::pow(10.0, p); }

// The logarithmic setting belongs to the whole chart, which is why the axis argument is not read.
// Category positions do not pass through here and stay linear.
double CGraphe2DAvecAxe::__dTransforme(const CAxe&, double v) const { return bLogarithmique() ? _s_dConvertLog(v) : v; }

// Gives the pixel along the category axis, whichever way that axis lies. With dMin 0 and dMax 10
// between pixels 100 and 300, the scale is 20 and the offset 100, so x = 5 lands on 200.
int CGraphe2DAvecAxe::nXToScreen(double x) const {
    return kvgrf::nPixelDepuisDouble(x * m_clAxeX.dEchelle + m_clAxeX.dOffset);
}

int CGraphe2DAvecAxe::nYToScreen(double v, int bSecondaire) const {
    const CAxe& cl = __bSecondaireUtilise(bSecondaire) ? m_clAxeYSecondaire : m_clAxeY;
    return kvgrf::nPixelDepuisDouble(__dTransforme(cl, v) * cl.dEchelle + cl.dOffset);
}

// The two positions are measured along the axes, not along the screen, so they change places when
// the category axis is vertical.
CPoint2D CGraphe2DAvecAxe::stXYToScreen(double x, double v, int bSecondaire) const {
    const int sx = nXToScreen(x);
    const int sy = nYToScreen(v, bSecondaire);
    return bAxeXHorizontal() ? CPoint2D(sx, sy) : CPoint2D(sy, sx);
}

double CGraphe2DAvecAxe::dScreenToX(int px) const {
    // A scale of 0 cannot be inverted; it means that the axis has no length or no computed
    // transform, and 0 is returned in place of a division by zero.
    if (m_clAxeX.dEchelle == 0) return 0;
    return (px - m_clAxeX.dOffset) / m_clAxeX.dEchelle;
}

double CGraphe2DAvecAxe::dScreenToY(int py, int bSecondaire) const {
    // The secondary axis only when the chart shows one: otherwise its
    // transform was never computed and the values axis answers.
    const CAxe& cl = __bSecondaireUtilise(bSecondaire) ? m_clAxeYSecondaire : m_clAxeY;
    if (cl.dEchelle == 0) return 0;
    const double d = (py - cl.dOffset) / cl.dEchelle;
    // The scale and offset apply to the logarithm of the value, so the power of ten has to come
    // after they are undone.
    return bLogarithmique() ? _s_dConvertExp(d) : d;
}

bool CGraphe2DAvecAxe::vbCoordEcranVersGraphe(const CPoint2D& pt, int eType, double& dSortie) const {
    switch (eType) {
    case GRF_COORD_X: dSortie = dScreenToX(pt.x); return true;
    case GRF_COORD_Y: dSortie = dScreenToY(pt.y, 0); return true;
    case GRF_COORD_Y_SECONDAIRE: dSortie = dScreenToY(pt.y, 1); return true;
    case GRF_COORD_CATEGORIE: {
        // The nearest category to the category value, halves away from 0
        // (the curve drawer's rule).
        const double x = dScreenToX(pt.x);
        // Adding or taking 0.5 before the cut gives 2.4 -> 2, 2.5 -> 3 and -2.5 -> -3.
        const double d = x < 0 ? std::trunc(x - 0.5) : std::trunc(x + 0.5);
        // A tiny scale can send a pixel to a huge category number; the clamp keeps the result
        // within what an int32_t holds, so that a caller can convert it.
        dSortie = std::clamp(d, double(INT32_MIN), double(INT32_MAX));
        return true;
    }
    // An unknown kind leaves dSortie untouched, so the caller must test the result before reading
    // it.
    default: return false;
    }
}

// ---- Graduation values and texts ----

double CGraphe2DAvecAxe::dGradX(int i) const {
    // The drawer chooses between two ways to place graduations: type 1 counts steps from the first
    // whole number of the range, any other type uses multiples of the step with the two ends set
    // on the bounds. The const_cast is there because the drawer takes a non-const chart.
    const int eType = m_piDessin ? m_piDessin->veGetTypeCalculPosGraduation(const_cast<CGraphe2DAvecAxe*>(this),
                                                                             GRF_AXE_CATEGORIES)
                                 : 0;
    if (eType == 1) {
        // A time scale aligns its graduations on whole units.
        double dTemps = 0;
        if (bEchelleTemporelleActive() && m_clEchelleTemporelle.bGetValeurGraduation(*this, i, dTemps)) return dTemps;
        // Also the fallback when the time scale has no value for this graduation. With dMin 2.3
        // and a step of 2, graduation 1 is 3 + 2 = 5.
        return std::ceil(m_clAxeX.dMin) + i * m_clAxeX.dPas;
    }
    // The end graduations sit exactly on the bounds, even when these are not multiples of the
    // step: with dMin 3, dPas 5 and a first number of 0, graduation 0 is 3 while graduation 1 is
    // 5. If the first and last numbers are the same, dMin wins.
    if (i == m_clAxeX.nPremiereGraduation) return m_clAxeX.dMin;
    if (i == m_clAxeX.nDerniereGraduation) return m_clAxeX.dMax;
    return i * m_clAxeX.dPas;
}

double CGraphe2DAvecAxe::dGradY(int i, int bSecondaire) const {
    const int eType =
        m_piDessin ? m_piDessin->veGetTypeCalculPosGraduation(const_cast<CGraphe2DAvecAxe*>(this), GRF_AXE_VALEURS)
                   : 0;
    if (eType == 1) return std::ceil(m_clAxeY.dMin) + i * m_clAxeY.dPas;
    const CAxe& cl = __bSecondaireUtilise(bSecondaire) ? m_clAxeYSecondaire : m_clAxeY;
    if (i == cl.nPremiereGraduation) return cl.dMin;
    if (i == cl.nDerniereGraduation) return cl.dMax;
    if (!bLogarithmique()) return i * cl.dPas;
    // Spreads the graduations over whole powers of ten. From 1 to 1000 there are 3 decades; with
    // numbers 0 to 3, graduation 1 is 10 to the power 1, and graduation 2 is 100.
    const double dDecades = std::trunc(_s_dConvertLog(cl.dMax) - _s_dConvertLog(cl.dMin));
    const double dNb = double(cl.nDerniereGraduation) - cl.nPremiereGraduation;
    // Reached when the axis has a single graduation and i is a different number; without this test
    // the next line would divide by zero.
    if (dNb == 0) return cl.dMin;
    return _s_dConvertExp(std::trunc(dDecades / dNb * i));
}

void CGraphe2DAvecAxe::GetGradX(int i, int nNiveau, CTString* psTexte, const CMasqueNumerique* pclMasque) {
    // Without a drawer psTexte is left as the caller passed it.
    if (m_piDessin) m_piDessin->vGetTexteGraduation(this, psTexte, i, nNiveau, pclMasque, GRF_AXE_CATEGORIES);
}

void CGraphe2DAvecAxe::GetGradY(int i, int nNiveau, CTString* psTexte, const CMasqueNumerique* pclMasque,
                                int bSecondaire) {
    if (m_piDessin)
        m_piDessin->vGetTexteGraduation(this, psTexte, i, nNiveau, pclMasque,
                                        bSecondaire ? GRF_AXE_VALEURS_SECONDAIRE : GRF_AXE_VALEURS);
}

// Lets the drawer move the place of a graduation text; with no drawer the text stays at the value
// itself.
double CGraphe2DAvecAxe::dOffsetTexteGraduation(double dValeur, eGRAPHEAXE eAxe, int nNiveau) {
    return m_piDessin ? m_piDessin->vdOffsetTexteGraduation(this, dValeur, eAxe, nNiveau) : dValeur;
}

// ---- Bounds ----

void CGraphe2DAvecAxe::CalculeBornes() {
    // The order below matters: the time scale comes first, then the category bounds, then the
    // values bounds. Without a drawer the bounds keep their former values.
    if (m_piDessin == nullptr) return;
    // The time scale is set up before the drawer reads it.
    m_clEchelleTemporelle.bInitEchelle(*this);  // kind 0 when the chart has no time scale
    if (bEchelleTemporelle() && CEchelleTemporelle::s_bTempsReel(*this)) {
        CDureeBase clIntervalle{};
        if (m_clEchelleTemporelle.bGetIntervalleTempsReelUser(*this, clIntervalle) && clIntervalle.m_llDuree > 0) {
            // The duration is held in 64 bits while the parameter has 32, so a longer interval is
            // cut to INT32_MAX rather than wrapping to a negative number.
            const int32_t n = static_cast<int32_t>(std::min<int64_t>(clIntervalle.m_llDuree, INT32_MAX));
            // Written to both the drawing and the requested parameters, so that the two sets agree
            // on the length of the real-time window.
            clGetParamDessin().stDivers.nDureeTempsReel = n;
            clGetParamDemande().stDivers.nDureeTempsReel = n;
        }
        if (m_clEchelleTemporelle.bAutoriseModifBorneGrapheTempsReel(*this)) ResetOrigine(1);
        // Set up a second time because the duration and the origin may just have changed, and the
        // first setup was made before that.
        m_clEchelleTemporelle.bInitEchelle(*this);
    }
    const bool bTemps = bEchelleTemporelleActive();
    const IDessinGrapheAvecAxe::STBornesDouble stX = m_piDessin->vstCalculeBornesOptimales(this, GRF_AXE_CATEGORIES);
    m_clAxeX.dMin = stX.dMin;
    m_clAxeX.dMax = stX.dMax;
    CalculeBornesValeursVisibles();
    // For aggregated data the category scale, the time levels and the steps are worked out before
    // the values bounds are requested. The values bounds used in this pass are left from earlier
    // and are overwritten just below.
    if (m_piDessin->vbDonneesAgregees(this)) {
        ChangeBorne();
        CalculeOrigine();
        if (bTemps) m_clEchelleTemporelle.CalculeNiveauMinMax(*this);
        CalculePas();
    }
    const IDessinGrapheAvecAxe::STBornesDouble stY = m_piDessin->vstCalculeBornesOptimales(this, GRF_AXE_VALEURS);
    m_clAxeY.dMin = stY.dMin;
    m_clAxeY.dMax = stY.dMax;
    const IDessinGrapheAvecAxe::STBornesDouble stS =
        m_piDessin->vstCalculeBornesOptimales(this, GRF_AXE_VALEURS_SECONDAIRE);
    m_clAxeYSecondaire.dMin = stS.dMin;
    m_clAxeYSecondaire.dMax = stS.dMax;
    // The levels follow the scale the bounds give.
    if (bTemps) {
        // The fresh optimal bounds have replaced what the earlier pass produced, so the imposed
        // bounds and the scale must be applied again before the levels are computed. Without an
        // active time scale the method ends with the drawer's bounds, and applying the imposed
        // ones is left to the caller.
        ChangeBorne();
        CalculeOrigine();
        m_clEchelleTemporelle.CalculeNiveauMinMax(*this);
    }
}

void CGraphe2DAvecAxe::CalculeBornesValeursVisibles() {
    // The adjustment of the values bounds to the visible categories is a
    // setting of the drawing parameters not carried yet: the visible range
    // is then left empty, as the Graphe default.
}

void CGraphe2DAvecAxe::CalculeCategoriesVisibles() {
    if (m_piDessin == nullptr) return;
    const IDessinGrapheAvecAxe::STBornesEntier st = m_piDessin->vstCalculeBornesCategorie(this);
    m_nPremiereCategorieVisible = st.nPremier;
    m_nDerniereCategorieVisible = st.nDernier;
}

// Replaces the drawer's bounds by those the user or the time scale imposes, then adjusts the
// secondary axis. It works on the bounds already in the axes, so it must run after they have been
// computed.
void CGraphe2DAvecAxe::ChangeBorne() {
    const CParamGraphe& clParam = clGetParamDessin();
    const STGrapheInfoAxes& stAxes = clParam.stAxes;
    const STGrapheInfoAxes& stSec = clParam.stAxesSecondaire;
    // These are references: each assignment below changes the axis itself, and the listener at the
    // end is told the final values.
    double& dXMin = m_clAxeX.dMin;
    double& dXMax = m_clAxeX.dMax;
    // On a time scale the scale's bounds (user, or the real-time window).
    const bool bTemps = bEchelleTemporelleActive();
    const bool bTempsReel = bTemps && CEchelleTemporelle::s_bTempsReel(*this);
    double dTemps = 0;
    // A bound from the time scale is applied after the user's number and so replaces it when both
    // exist.
    if (stAxes.bMaxXDefini || bTempsReel) {
        if (stAxes.bMaxXDefini) dXMax = stAxes.dMaxX;
        if (bTemps && m_clEchelleTemporelle.bOrigineXMax(*this, dTemps)) dXMax = dTemps;
        // Keeps dMin <= dMax after the maximum moves. The minimum is handled second and wins if
        // the two cross: a fixed maximum of 5 and a fixed minimum of 8 end as the empty range 8 to
        // 8.
        dXMin = std::min(dXMin, dXMax);
    } else if (bTemps && m_clEchelleTemporelle.bOrigineXMax(*this, dTemps)) {
        dXMax = dTemps;  // a time bound set by date or duration
        dXMin = std::min(dXMin, dXMax);
    }
    if (stAxes.bMinXDefini || bTempsReel) {
        if (stAxes.bMinXDefini) dXMin = stAxes.dMinX;
        if (bTemps && m_clEchelleTemporelle.bOrigineXMin(*this, dTemps)) dXMin = dTemps;
        dXMax = std::max(dXMax, dXMin);
    } else if (bTemps && m_clEchelleTemporelle.bOrigineXMin(*this, dTemps)) {
        dXMin = dTemps;
        dXMax = std::max(dXMax, dXMin);
    }
    // Kept from before the user's bounds are applied, because the secondary axis is later moved in
    // proportion to the change.
    const double dAncienYMin = m_clAxeY.dMin, dAncienYMax = m_clAxeY.dMax;
    if (stAxes.bBornesYDefinies) {
        m_clAxeY.dMin = stAxes.dMinY;
        // A maximum below the minimum is raised to it. This gives an empty range, which
        // __dEchelleValeurs handles, and not a reversed one.
        m_clAxeY.dMax = std::max(stAxes.dMaxY, stAxes.dMinY);
    }
    CAxe& clS = m_clAxeYSecondaire;
    // For this chart type both values axes get the union of their ranges, so one value lands at
    // the same relative place on each. Ranges 0 to 10 and -5 to 8 both become -5 to 10, and the
    // user's own secondary bounds are not consulted.
    if (clParam.stDivers.eType == 40) {
        const double dMin = std::min(m_clAxeY.dMin, clS.dMin), dMax = std::max(m_clAxeY.dMax, clS.dMax);
        m_clAxeY.dMin = clS.dMin = dMin;
        m_clAxeY.dMax = clS.dMax = dMax;
    } else if (bAxeSecondaire()) {
        if (stAxes.bBornesYDefinies && !stSec.bBornesYDefinies) {
            // The secondary range follows the change of the values range.
            const double dAncienne = dAncienYMax - dAncienYMin;
            // The ratio converts a move on the main axis into secondary units. If the main range
            // goes from 0..100 to 0..50 while the secondary one is 0..10, r is 0.1 and the
            // secondary maximum drops by 5, giving 0..5. An empty former range gives 0, which
            // leaves the secondary axis alone.
            const double r = dAncienne != 0 ? (clS.dMax - clS.dMin) / dAncienne : 0;
            if (r != 0 && std::isfinite(r)) {
                clS.dMin += (m_clAxeY.dMin - dAncienYMin) * r;
                clS.dMax += (m_clAxeY.dMax - dAncienYMax) * r;
            }
        }
        // Comes last so that bounds set for the secondary axis itself prevail over any other
        // adjustment in this branch.
        if (stSec.bBornesYDefinies) {
            clS.dMin = stSec.dMinY;
            clS.dMax = std::max(stSec.dMaxY, stSec.dMinY);
        }
    }
    // A real-time window tells its range to the chart's listener.
    if (bTempsReel) {
        m_clAxeX.SetBornesZoom(m_clEchelleTemporelle.dGetXTempsDebut(), m_clEchelleTemporelle.dGetXTempsFin());
        if (IGrapheListener* piListener = piGetListener()) {
            piListener->vUpdateZoomHorizontal(dXMin, dXMax);
            piListener->vUpdateZoomVertical(m_clAxeY.dMin, m_clAxeY.dMax);
        }
    }
}

// ---- Steps and graduation numbers ----

void CGraphe2DAvecAxe::CalculePas() {
    if (m_piDessin == nullptr) return;
    // One call gives the steps of all the axes. The secondary step is stored only if that axis is
    // in use; otherwise the former one remains.
    const IDessinGrapheAvecAxe::STPas st = m_piDessin->vstCalculePas(this);
    m_clAxeX.dPas = st.dPasX;
    m_clAxeY.dPas = st.dPasY;
    if (bAxeSecondaire()) m_clAxeYSecondaire.dPas = st.dPasY2;
}

namespace {
// Length in pixels of the rectangle along a direction (at least 1).
int64_t nLongueur2DA(const tagRECT& rc, bool bHorizontal) {
    // The subtraction is done in 64 bits because the difference of two extreme 32-bit coordinates
    // would overflow. The sign is dropped below, as a rectangle may have its ends reversed.
    const int64_t n = bHorizontal ? int64_t(rc.right) - rc.left : int64_t(rc.bottom) - rc.top;
    return std::max<int64_t>(std::llabs(n), 1);
}
}  // namespace

// The drawer's graduation numbers of an axis for its bounds. A step too
// small for the range (a user step of 1e-300 on a range of 1e300) would ask
// for more graduations than the axis has pixels: the step is then replaced
// by the smallest one that keeps one pixel between graduations.
static IDessinGrapheAvecAxe::STBornesEntier stGraduations2DA(CGraphe2DAvecAxe* pcl, IDessinGrapheAvecAxe* piDessin,
                                                         eGRAPHEAXE eAxe, IDessinGrapheAvecAxe::STBornesDouble& st,
                                                         int64_t nPixels) {
    // Corrects the step in the axis itself, so later calls such as dGradX use the same step as the
    // graduation numbers returned here.
    CAxe& clAxe = pcl->clGetAxeNoConst(eAxe);
    const double dPlage = clAxe.dMax - clAxe.dMin;
    // The negated comparison also catches a NaN step, along with 0 and negative ones. On a 300
    // pixel axis, a range of 1000 with a step of 0.5 would need 2000 graduations, more than 300,
    // so the step is recomputed; a step of 10 needs 100 and is kept.
    if (!(clAxe.dPas > 0) || !std::isfinite(clAxe.dPas) ||
        (std::isfinite(dPlage) && dPlage / clAxe.dPas > double(nPixels)) || !std::isfinite(dPlage / clAxe.dPas))
        clAxe.dPas = CGraphe2DAvecAxe::s_dCalcPas(dPlage, 1, int(std::min<int64_t>(nPixels, INT32_MAX)), 0, 1, nullptr);
    // st is passed by reference and holds the bounds in and out: callers read it back afterwards
    // and decide whether the axis takes them.
    return piDessin->vstCalculeBornesGraduations(pcl, eAxe, st);
}

void CGraphe2DAvecAxe::CalculeGraduationX() {
    if (m_piDessin == nullptr) return;
    // A copy of the bounds, so that what the drawer does to it reaches the axis only through the
    // tests at the end.
    IDessinGrapheAvecAxe::STBornesDouble st{m_clAxeX.dMin, m_clAxeX.dMax};
    const IDessinGrapheAvecAxe::STBornesEntier stN = stGraduations2DA(
        this, m_piDessin, GRF_AXE_CATEGORIES, st, nLongueur2DA(clGetRectCourantPrimaire(), bAxeXHorizontal()));
    m_clAxeX.nPremiereGraduation = stN.nPremier;
    m_clAxeX.nDerniereGraduation = stN.nDernier;
    // Bounds fixed by the user or by the time scale stay.
    if (!bOrigineXMin()) m_clAxeX.dMin = st.dMin;
    if (!bOrigineXMax()) m_clAxeX.dMax = st.dMax;
}

// ---- Fixed category bounds ----
bool CGraphe2DAvecAxe::bOrigineXMin() const {
    // Only the yes or no answer matters here; the bound that the time scale writes into d is
    // dropped.
    double d = 0;
    return clGetParamDessin().stAxes.bMinXDefini != 0 ||
           (bEchelleTemporelleActive() && m_clEchelleTemporelle.bOrigineXMin(*this, d));
}
bool CGraphe2DAvecAxe::bOrigineXMax() const {
    double d = 0;
    return clGetParamDessin().stAxes.bMaxXDefini != 0 ||
           (bEchelleTemporelleActive() && m_clEchelleTemporelle.bOrigineXMax(*this, d));
}

// Does not test m_piDessin: CalculeGraduationY has to do so before it calls. bPrendBornes is 0
// when the user has fixed the bounds, and then only the graduation numbers are stored.
void CGraphe2DAvecAxe::__CalculeGraduationAxeValeurs(eGRAPHEAXE eAxe, int bPrendBornes) {
    CAxe& clAxe = clGetAxeNoConst(eAxe);
    IDessinGrapheAvecAxe::STBornesDouble st{clAxe.dMin, clAxe.dMax};
    // Each values axis is measured in its own rectangle, since the two differ in modes 2 and 3. It
    // runs across the category axis, hence the negated direction in the length below.
    const tagRECT rc = eAxe == GRF_AXE_VALEURS_SECONDAIRE ? clGetRectCourantSecondaire() : clGetRectCourantPrimaire();
    const IDessinGrapheAvecAxe::STBornesEntier stN =
        stGraduations2DA(this, m_piDessin, eAxe, st, nLongueur2DA(rc, !bAxeXHorizontal()));
    clAxe.nPremiereGraduation = stN.nPremier;
    clAxe.nDerniereGraduation = stN.nDernier;
    if (bPrendBornes) {
        clAxe.dMin = st.dMin;
        clAxe.dMax = st.dMax;
    }
}

void CGraphe2DAvecAxe::CalculeGraduationY() {
    if (m_piDessin == nullptr) return;
    const CParamGraphe& clParam = clGetParamDessin();
    __CalculeGraduationAxeValeurs(GRF_AXE_VALEURS, !clParam.stAxes.bBornesYDefinies);
    if (bAxeSecondaire())
        __CalculeGraduationAxeValeurs(GRF_AXE_VALEURS_SECONDAIRE, !clParam.stAxesSecondaire.bBornesYDefinies);
}

// ---- Axis crossings ----

void CGraphe2DAvecAxe::CalculeAxeX() {
    if (m_piDessin == nullptr) return;
    // The position of a values axis is a category coordinate, the place where it crosses the
    // category axis. The drawer's choice is set first and stays unless the setting asks for an
    // end; the secondary axis then goes to the opposite end.
    m_clAxeY.dPosition = m_piDessin->vdGetPositionOptimaleAxe(this, GRF_AXE_VALEURS);
    m_clAxeYSecondaire.dPosition = m_piDessin->vdGetPositionOptimaleAxe(this, GRF_AXE_VALEURS_SECONDAIRE);
    const int32_t nPosition = clGetParamDessin().stAxes.nPositionAxeAutre;
    if (nPosition == GRF_POSITION_AXE_MIN) {
        m_clAxeY.dPosition = m_clAxeX.dMin;
        m_clAxeYSecondaire.dPosition = m_clAxeX.dMax;
    } else if (nPosition == GRF_POSITION_AXE_MAX) {
        // In positioning 1 each category owns a band one unit wide, and CalculeOrigine later moves
        // the crossing back by half a unit. For categories 0 to 4, 4 + 1 - 0.5 = 4.5 is the outer
        // edge of the last band; without the extra unit the axis would cut through between the
        // last two categories.
        const double r = m_piDessin->veGetPositionnementValeurs(this) == 1 ? 1 : 0;
        m_clAxeY.dPosition = m_clAxeX.dMax + r;
        m_clAxeYSecondaire.dPosition = m_clAxeX.dMin - r;
    }
}

void CGraphe2DAvecAxe::CalculeAxeY() {
    if (m_piDessin == nullptr) return;
    // Here the position is a value on the main values axis. A setting other than the two ends
    // keeps the drawer's choice.
    m_clAxeX.dPosition = m_piDessin->vdGetPositionOptimaleAxe(this, GRF_AXE_CATEGORIES);
    const int32_t nPosition = clGetParamDessin().stAxes.nPositionAxe1;
    if (nPosition == GRF_POSITION_AXE_MIN)
        m_clAxeX.dPosition = m_clAxeY.dMin;
    else if (nPosition == GRF_POSITION_AXE_MAX)
        m_clAxeX.dPosition = m_clAxeY.dMax;
}

// ---- Origin and scales ----

double CGraphe2DAvecAxe::__dEchelleValeurs(const CAxe& clAxe, double d0, double d1) const {
    // On a logarithmic chart the range is counted in decades, to match what __dTransforme feeds to
    // the scale: 1 to 1000 counts as 3.
    const double dPlage = bLogarithmique() ? _s_dConvertLog(clAxe.dMax) - _s_dConvertLog(clAxe.dMin)
                                           : clAxe.dMax - clAxe.dMin;
    // An empty range (or one whose logarithms agree) takes the whole length
    // for one unit.
    if (clAxe.dMax <= clAxe.dMin || !(dPlage != 0)) return d1 - d0;
    // The sign of the result gives the direction: a range of 0 to 50 from pixel 220 up to pixel 20
    // gives -4 pixels per unit.
    return (d1 - d0) / dPlage;
}

void CGraphe2DAvecAxe::CalculeOrigine() {
    // In modes 2 and 3 these rectangles depend on the origins stored by an earlier run. Both are
    // read here, before either origin is written below, so that the two halves are based on the
    // same state.
    const tagRECT rcP = clGetRectCourantPrimaire();
    const tagRECT rcQ = clGetRectCourantSecondaire();
    const bool bHorizontal = bAxeXHorizontal();
    const STBouts2DA stH = stHorizontal2DA(rcP, bAxeHVersDroite()), stV = stVertical2DA(rcP, bAxeVVersHaut());
    const STBouts2DA stA = bHorizontal ? stH : stV;  // category axis
    const STBouts2DA stB = bHorizontal ? stV : stH;  // values axis
    const STBouts2DA stQ = bHorizontal ? stVertical2DA(rcQ, bAxeVVersHaut()) : stHorizontal2DA(rcQ, bAxeHVersDroite());
    const int p = m_piDessin ? m_piDessin->veGetPositionnementValeurs(this) : 0;
    // Kept for nGetPositionnement, which therefore reports the state of the last run and does not
    // ask the drawer again.
    m_ePositionnement = p;
    const int eMode = eGetAxeSecondaire();
    const bool bSec = eMode != 0;

    // Category scale.
    const double dPlageX = m_clAxeX.dMax - m_clAxeX.dMin + (p == 1 ? 1 : 0);
    double dEchX = m_clAxeX.dMax <= m_clAxeX.dMin ? stA.d1 - stA.d0 : (stA.d1 - stA.d0) / dPlageX;
    double dEchY = __dEchelleValeurs(m_clAxeY, stB.d0, stB.d1);
    double dEchS = __dEchelleValeurs(m_clAxeYSecondaire, stQ.d0, stQ.d1);
    // In these modes the secondary axis grows the opposite way from the main one, away from the
    // middle of the chart.
    if (eMode == 2 || eMode == 3) dEchS = -dEchS;

    // Equal scales: the smaller magnitude for each, signs kept.
    const int32_t eEgal = clGetParamDessin().stDivers.n344;
    // Taking the smallest magnitude keeps every axis concerned within its length. With 20 and -4
    // both magnitudes become 4, and copysign keeps the second one negative so that the axis does
    // not turn round. Setting 2 also brings in the secondary axis, if there is one.
    if (eEgal == 1 || eEgal == 2) {
        double k = std::min(std::fabs(dEchX), std::fabs(dEchY));
        const bool bAvecSec = eEgal == 2 && bSec;
        if (bAvecSec) k = std::min(k, std::fabs(dEchS));
        dEchX = std::copysign(k, dEchX);
        dEchY = std::copysign(k, dEchY);
        if (bAvecSec) dEchS = std::copysign(k, dEchS);
    }
    m_clAxeX.dEchelle = dEchX;
    m_clAxeY.dEchelle = dEchY;
    // Chosen so that dMin falls on the start of the axis, or half a band further in positioning 1.
    // With dMin 0, a start of 0 and bands of 100 pixels, category 0 is centred on 50.
    m_clAxeX.dOffset = stA.d0 - m_clAxeX.dMin * dEchX + (p == 1 ? dEchX / 2 : 0);
    m_clAxeY.dOffset = stB.d0 - __dTransforme(m_clAxeY, m_clAxeY.dMin) * dEchY;
    if (bSec) {
        m_clAxeYSecondaire.dEchelle = dEchS;
        // Goes with the scale negated above: in the mirrored modes dMin falls on the far end d1,
        // and values grow back towards d0.
        const double dDebut = eMode == 1 ? stQ.d0 : stQ.d1;
        m_clAxeYSecondaire.dOffset = dDebut - __dTransforme(m_clAxeYSecondaire, m_clAxeYSecondaire.dMin) * dEchS;
    }

    // Origins.
    const double dDecalage = p == 1 ? -0.5 : 0;
    // Must come after the scales and offsets are stored, since stXYToScreen reads them. The half
    // unit moves the crossing from the centre of a band to its edge: for dMin 0, x = -0.5 maps
    // exactly to the start of the axis.
    m_ptOrigine = stXYToScreen(m_clAxeY.dPosition + dDecalage, m_clAxeX.dPosition, 0);
    if (bSec) {
        // In mode 1 the secondary axis stands at the opposite end, so its half unit goes the other
        // way: a position of dMin - 1 becomes dMin - 0.5, the outer edge of the first band. The
        // last argument below reads the crossing value on the main values axis in that mode and on
        // the secondary one in the others.
        const double dDecalageS = p == 1 ? (eMode == 1 ? 0.5 : -0.5) : 0;
        m_ptOrigineSecondaire =
            stXYToScreen(m_clAxeYSecondaire.dPosition + dDecalageS, m_clAxeX.dPosition, eMode != 1);
    }
}

tagRECT CGraphe2DAvecAxe::clGetRectCourantPrimaire() const {
    const int eMode = eGetAxeSecondaire();
    tagRECT rc = m_rcGraphe;
    // Outside modes 2 and 3 the two values axes share the whole chart rectangle.
    if (eMode != 2 && eMode != 3) return rc;
    // An origin with a zero coordinate counts as not computed yet. Once it is known, the main area
    // ends exactly at its category axis, so later runs keep the split already found.
    if (m_ptOrigine.x != 0 && m_ptOrigine.y != 0) {
        if (bAxeXHorizontal())
            rc.bottom = m_ptOrigine.y;
        else
            rc.left = m_ptOrigine.x;
        return rc;
    }
    tagSIZE sz{0, 0};
    // In mode 3 the category labels lie between the two halves, so their size is needed to open
    // the gap. The measuring method is not const, hence the cast.
    if (eMode == 3) const_cast<CGraphe2DAvecAxe*>(this)->GetTailleEtiquetteCategorie(nullptr, 0, sz);
    const int w = (m_rcGraphe.right - m_rcGraphe.left) / 2, h = (m_rcGraphe.bottom - m_rcGraphe.top) / 2;
    // Each half gives up half of the label size. With a rectangle from 0 to 400 and labels 20
    // high, the main area ends at 190 and the secondary one starts at 210.
    if (bAxeXHorizontal())
        rc.bottom = m_rcGraphe.top + h - sz.cy / 2;
    else
        rc.left = m_rcGraphe.left + w + sz.cx / 2;
    return rc;
}

tagRECT CGraphe2DAvecAxe::clGetRectCourantSecondaire() const {
    const int eMode = eGetAxeSecondaire();
    tagRECT rc = m_rcGraphe;
    if (eMode != 2 && eMode != 3) return rc;
    // The counterpart of the main rectangle, with the opposite edge moved: the secondary area
    // starts where its own category axis lies. The two methods must change together or the halves
    // would overlap or drift apart.
    if (m_ptOrigineSecondaire.x != 0 && m_ptOrigineSecondaire.y != 0) {
        if (bAxeXHorizontal())
            rc.top = m_ptOrigineSecondaire.y;
        else
            rc.right = m_ptOrigineSecondaire.x;
        return rc;
    }
    tagSIZE sz{0, 0};
    if (eMode == 3) const_cast<CGraphe2DAvecAxe*>(this)->GetTailleEtiquetteCategorie(nullptr, 0, sz);
    const int w = (m_rcGraphe.right - m_rcGraphe.left) / 2, h = (m_rcGraphe.bottom - m_rcGraphe.top) / 2;
    if (bAxeXHorizontal())
        rc.top = m_rcGraphe.top + h + sz.cy / 2;
    else
        rc.right = m_rcGraphe.left + w - sz.cx / 2;
    return rc;
}

// ---- Label sides ----

void CGraphe2DAvecAxe::CalculePositionGraduation() {
    const STGrapheInfoAxes& stAxes = clGetParamDessin().stAxes;
    // An exact comparison is enough here when CalculeAxeX has copied dMax unchanged into the
    // position. The test on the range keeps an empty axis, where both ends are equal, from
    // counting as placed at its maximum.
    bool bDessus = m_clAxeX.dMax > m_clAxeX.dMin && m_clAxeY.dPosition == m_clAxeX.dMax;
    bool bDroite;
    if (m_clAxeY.dMax > m_clAxeY.dMin && m_clAxeX.dPosition == m_clAxeY.dMax && m_clAxeY.dMax > 0) {
        if (stAxes.nPositionAxe1 == GRF_POSITION_AXE_MAX) {
            bDroite = stAxes.nPositionAxeAutre == GRF_POSITION_AXE_MAX;
            bDessus = true;
        } else {
            bDroite = true;
        }
    } else {
        bDroite = stAxes.nPositionAxeAutre == GRF_POSITION_AXE_MAX;
        if (stAxes.nPositionAxe1 == GRF_POSITION_AXE_MAX) bDessus = true;
    }
    // The sides were worked out as if the category axis were horizontal with values growing right
    // and up. The swap has to come before the two reversals, because these concern the screen
    // directions and not the axes.
    if (!bAxeXHorizontal()) std::swap(bDessus, bDroite);
    if (!bAxeHVersDroite()) bDroite = !bDroite;
    if (!bAxeVVersHaut()) bDessus = !bDessus;
    m_bLabelsAuDessus = bDessus;
    m_bLabelsADroite = bDroite;
}

// ---- Sizes ----

int CGraphe2DAvecAxe::nGetMargeTexteGraduation() const { return int(4 * clGetParamDessin().dFacteurZoomX); }

// The cast drops the fraction: a zoom factor of 1.33 gives 26.
int CGraphe2DAvecAxe::nGetPreferredSizeGradXPixel() const { return int(20 * clGetParamDessin().dFacteurZoomX); }

int CGraphe2DAvecAxe::nGetMinPixelGradX(int nMinPixels, IPolice* piPolice) {
    const int32_t eOrientation = clGetParamDessin().stAxes.eOrientationLibellesX;
    // In these cases the width of the labels plays no part, so the minimum is returned without
    // measuring any text.
    if (eOrientation == 0 || eOrientation == 2 || (vbValeursXY() && !bEchelleTemporelle())) return nMinPixels;
    tagSIZE sz{0, 0};
    GetTailleEtiquetteCategorie(piPolice, nMinPixels, sz);
    return sz.cx;
}

void CGraphe2DAvecAxe::GetTailleEtiquetteCategorie(IPolice* piPolice, int nLargeurMin, tagSIZE& stTaille) {
    int nLargeur = 0, nHauteur = 0;
    IPeintre* piPeintre = piGetPeintre();
    const int nMin = nGetMinCategorie(), nMax = nGetMaxCategorie();
    // Without a painter or with no category nothing is measured, and the size comes down to the
    // margins and the minimum width.
    if (piPeintre != nullptr && nMin <= nMax) {
        // The caller's font is only borrowed. When there is none, the chart's label font is
        // created for this call, and the Release after the loop applies to that one alone.
        IPolice* piPoliceMesure = piPolice;
        if (piPoliceMesure == nullptr)
            piPoliceMesure = piCreePoliceGraphe(&clGetParamDessin().astPolices[GRF_POLICE_LIBELLES].stLogFont, 1);
        // The counter has 64 bits so that the loop still ends when nMax is INT32_MAX; an int would
        // overflow on the last increment.
        for (int64_t c = nMin; c <= nMax; ++c) {
            const wchar_t* psz = pszGetLabelCategorie(int(c));
            if (psz == nullptr || *psz == 0) continue;
            tagSIZE sz{0, 0};
            GetTextSize(piPeintre, piPoliceMesure, psz, &sz);
            nLargeur = std::max<int>(nLargeur, sz.cx);
            nHauteur = std::max<int>(nHauteur, sz.cy);
        }
        if (piPolice == nullptr && piPoliceMesure != nullptr) piPoliceMesure->Release();
    }
    // One margin for each side, added to both the width and the height.
    const int nMarge = 2 * nGetMargeTexteGraduation();
    stTaille.cx = std::max(nLargeurMin, nLargeur + nMarge);
    stTaille.cy = std::max(0, nHauteur + nMarge);
}

// In modes 2 and 3 there are two category axes, and the lowest on screen is the one with the
// larger y. The three methods that follow pick the extreme for their own side in the same way.
int CGraphe2DAvecAxe::nGetPosBasOrigineAxeDonnee() const {
    const int eMode = eGetAxeSecondaire();
    return eMode == 2 || eMode == 3 ? std::max(m_ptOrigine.y, m_ptOrigineSecondaire.y) : m_ptOrigine.y;
}
int CGraphe2DAvecAxe::nGetPosHautOrigineAxeDonnee() const {
    const int eMode = eGetAxeSecondaire();
    return eMode == 2 || eMode == 3 ? std::min(m_ptOrigine.y, m_ptOrigineSecondaire.y) : m_ptOrigine.y;
}
int CGraphe2DAvecAxe::nGetPosGaucheOrigineAxeDonnee() const {
    const int eMode = eGetAxeSecondaire();
    return eMode == 2 || eMode == 3 ? std::min(m_ptOrigine.x, m_ptOrigineSecondaire.x) : m_ptOrigine.x;
}
int CGraphe2DAvecAxe::nGetPosDroiteOrigineAxeDonnee() const {
    const int eMode = eGetAxeSecondaire();
    return eMode == 2 || eMode == 3 ? std::max(m_ptOrigine.x, m_ptOrigineSecondaire.x) : m_ptOrigine.x;
}

int CGraphe2DAvecAxe::nGetTailleGraduationStandard(Graphe::CGrapheMasqueAuto& clMasque) {
    if (m_piDessin != nullptr) {
        const int n = m_piDessin->vnGetTailleGraduationDefaut(this, clMasque);
        // A zero or negative answer means that the drawer has no preference, and a real text is
        // measured instead.
        if (n > 0) return n;
    }
    const CAxe& cl = m_clAxeY;
    // Takes the second graduation when there are several, because the first one sits on the bound
    // itself and may not be a multiple of the step, so its text is less typical.
    const int i = cl.nPremiereGraduation == cl.nDerniereGraduation ? cl.nPremiereGraduation
                                                                    : cl.nPremiereGraduation + 1;
    CTString s;
    GetGradY(i, 0, &s, s_pclGetMasque(&clMasque), 0);
    return 1 + int(s.nTaille());
}

// ---- Limits and zoom ----

void CGraphe2DAvecAxe::GetOrigineXReelle(double* pdMin, double* pdMax) const {
    // Either pointer may be null, so a caller can ask for one bound alone. The bounds are those
    // after the adjustments, not the raw ones of the drawer.
    if (pdMin) *pdMin = m_clAxeX.dMin;
    if (pdMax) *pdMax = m_clAxeX.dMax;
}
void CGraphe2DAvecAxe::GetOrigineYReelle(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_clAxeY.dMin;
    if (pdMax) *pdMax = m_clAxeY.dMax;
}
void CGraphe2DAvecAxe::vGetBorneZoomX(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_clAxeX.dZoomMin;
    if (pdMax) *pdMax = m_clAxeX.dZoomMax;
}
void CGraphe2DAvecAxe::vGetBorneZoomY(double* pdMin, double* pdMax) const {
    if (pdMin) *pdMin = m_clAxeY.dZoomMin;
    if (pdMax) *pdMax = m_clAxeY.dZoomMax;
}
void CGraphe2DAvecAxe::vSauveBornesZoom() {
    // Only the category axis and the main values axis take part in the zoom bounds; the secondary
    // axis has none saved or reset here.
    m_clAxeX.SauveBornesZoom();
    m_clAxeY.SauveBornesZoom();
}
void CGraphe2DAvecAxe::vResetBornesZoom() {
    m_clAxeX.ResetBornesZoom();
    m_clAxeY.ResetBornesZoom();
}

// ---- Queries of the language layer ----

bool CGraphe2DAvecAxe::_vbGetBorneXAxe(int eAxe, int eQuoi, CAny* pclSortie) {
    // Any other axis code is refused and pclSortie stays as it was. A null pclSortie is accepted:
    // the answer is then just whether the query is known.
    if (eAxe != -10001) return false;
    if (eQuoi == GRF_POSITION_AXE_MIN)
        SetEntier2DA(pclSortie, nXToScreen(m_clAxeX.dMin));
    else if (eQuoi == GRF_POSITION_AXE_MAX)
        SetEntier2DA(pclSortie, nXToScreen(m_clAxeX.dMax));
    else
        return false;
    return true;
}

bool CGraphe2DAvecAxe::_vbGetBorneYAxe(int eAxe, int eQuoi, CAny* pclSortie) {
    if (eAxe != -10002) return false;
    if (eQuoi == GRF_POSITION_AXE_MIN)
        SetEntier2DA(pclSortie, nYToScreen(m_clAxeY.dMin, 0));
    else if (eQuoi == GRF_POSITION_AXE_MAX)
        SetEntier2DA(pclSortie, nYToScreen(m_clAxeY.dMax, 0));
    else
        return false;
    return true;
}

bool CGraphe2DAvecAxe::_vbGetMinYSerie(int nSerie, CAny* pclSortie) {
    const double d = clGetData().dGetMinValeur(nSerie);
    // NaN stands for a series without a minimum. It has to be stopped here, before it is turned
    // into a pixel.
    if (std::isnan(d)) return false;
    SetEntier2DA(pclSortie, nYToScreen(d, 0));
    return true;
}

bool CGraphe2DAvecAxe::_vbGetMaxYSerie(int nSerie, CAny* pclSortie) {
    const double d = clGetData().dGetMaxValeur(nSerie);
    if (std::isnan(d)) return false;
    SetEntier2DA(pclSortie, nYToScreen(d, 0));
    return true;
}

bool CGraphe2DAvecAxe::_vbGetInfoPointSerieX(int nSerie, int nCategorie, CAny* pclSortie) {
    CPoint2D pt;
    // The drawer is asked because the place of a point depends on the kind of chart; the
    // provenance tells it which query is being made. On failure pclSortie is left alone.
    if (m_piDessin == nullptr ||
        !m_piDessin->vbGetPositionPixel(this, IDessinGrapheAvecAxe::PROVENANCE_LANGAGE_X, nSerie, nCategorie, pt,
                                        nullptr))
        return false;
    SetEntier2DA(pclSortie, pt.x);
    return true;
}

bool CGraphe2DAvecAxe::_vbGetInfoPointSerieY(int nSerie, int nCategorie, CAny* pclSortie, int nProvenance) {
    CPoint2D pt;
    // The caller's number goes to the drawer as it is, so the drawer decides how to treat each
    // origin of the query.
    const auto eProvenance = static_cast<IDessinGrapheAvecAxe::EProvenanceInfo>(nProvenance);
    if (m_piDessin == nullptr || !m_piDessin->vbGetPositionPixel(this, eProvenance, nSerie, nCategorie, pt, nullptr))
        return false;
    SetEntier2DA(pclSortie, pt.y);
    return true;
}

// ---- Forwarded to the drawer ----

int CGraphe2DAvecAxe::vnGetPasSerie(int nSerie) const {
    return m_piDessin ? m_piDessin->vnGetPasSerie(this, nSerie) : 1;
}

void CGraphe2DAvecAxe::_vMiseAJourInfoXY(int x, int y, int nFiltreSerie) {
    if (m_piDessin == nullptr) return;
    CGrapheInfoXY& cl = clGetInfoXY();
    // A point where the drawer finds nothing leaves no stale item.
    cl.SetValeurInvalide();
    // cl refers to the chart's own item, which the drawer fills in place. The two setters come
    // after it because they take the series, the category and the label from that item.
    m_piDessin->vGetInfoXY(this, CPoint2D(x, y), nFiltreSerie, cl);
    SetInfoXY(cl.nSerie, cl.nCategorie);
    SetLabelInfo(cl.sLabel.pszGet());
}

bool CGraphe2DAvecAxe::_vbLegendevaleur() { return m_piDessin && m_piDessin->vbLegendeValeur(this); }
int CGraphe2DAvecAxe::_vnGetNbItemLegende() { return m_piDessin ? m_piDessin->vnGetNbItemLegende(this) : 0; }
const wchar_t* CGraphe2DAvecAxe::_vpzGetItemLegende(int nItem) {
    return m_piDessin ? m_piDessin->vpzGetItemLegende(this, nItem) : L"";
}
int CGraphe2DAvecAxe::_vnGetItemLegendeSuivant(int nItem) {
    return m_piDessin ? m_piDessin->vnGetItemLegendeSuivant(this, nItem) : -1;
}
void CGraphe2DAvecAxe::_vTraceCarreLegende(int nItem, const tagRECT* prc) {
    // The drawer may decline by returning false; the base class then draws the square.
    if (m_piDessin && m_piDessin->vbTraceCarreLegende(this, nItem, prc)) return;
    Graphe::_vTraceCarreLegende(nItem, prc);
}
bool CGraphe2DAvecAxe::vbValeursXY() const {
    return m_piDessin && m_piDessin->vbValeursXY(const_cast<CGraphe2DAvecAxe*>(this));
}
double CGraphe2DAvecAxe::vdGetMinValeurX() const {
    // Asked from the drawer at each call and not read from m_clAxeX, so the result can differ from
    // the axis bounds once ChangeBorne or the graduations have moved them.
    return m_piDessin ? m_piDessin->vstGetBornesValeurs(this, GRF_AXE_CATEGORIES).dMin : 0;
}
double CGraphe2DAvecAxe::vdGetMaxValeurX() const {
    return m_piDessin ? m_piDessin->vstGetBornesValeurs(this, GRF_AXE_CATEGORIES).dMax : 0;
}
double CGraphe2DAvecAxe::vdGetMinValeurY() const {
    return m_piDessin ? m_piDessin->vstGetBornesValeurs(this, GRF_AXE_VALEURS).dMin : 0;
}
double CGraphe2DAvecAxe::vdGetMaxValeurY() const {
    return m_piDessin ? m_piDessin->vstGetBornesValeurs(this, GRF_AXE_VALEURS).dMax : 0;
}
unsigned int CGraphe2DAvecAxe::vcrGetCouleurCategorieWaterfall(int nCategorie) const {
    return m_piDessin ? m_piDessin->vcrGetCouleurCategorieWaterfall(this, -1, nCategorie) : COULEUR_INDEFINIE;
}
double CGraphe2DAvecAxe::vdGetValeurGlobaleCategorie(int nCategorie) const {
    return m_piDessin ? m_piDessin->vdGetValeurGlobaleCategorie(const_cast<CGraphe2DAvecAxe*>(this), nCategorie) : 0;
}
const wchar_t* CGraphe2DAvecAxe::vcszGetFormatBulleCategorieDefaut() const {
    return m_piDessin ? m_piDessin->vcszGetFormatBulleCategorieDefaut(this) : nullptr;
}
unsigned int CGraphe2DAvecAxe::vcrGetCouleurDonneeHeatMap(double dValeur) const {
    // The heat-map drawer reads the cell by series and category; the value
    // form of the chart reaches it through category 0.
    (void)dValeur;
    return m_piDessin ? m_piDessin->vcrGetCouleurDonneeHeatMap(const_cast<CGraphe2DAvecAxe*>(this), -1, 0)
                      : COULEUR_INDEFINIE;
}
Graphe* CGraphe2DAvecAxe::vpclGetFils() const {
    const CTString& sDessin = clGetParamDessin().sFils;
    // The name in the drawing parameters has priority, and the requested one serves only if that
    // is empty. With no registry or no name there is no child.
    const CTString& sNom = sDessin.nTaille() > 0 ? sDessin : clGetParamDemande().sFils;
    IRegistreGraphes* pi = s_piGetRegistre();
    Graphe* pclFils = pi && sNom.nTaille() > 0 ? pi->pclGrapheDuRegistre(this, sNom.pszGet()) : nullptr;
    // A chart that names itself as its child gets none; otherwise code that walks from child to
    // child would never end.
    return pclFils == this ? nullptr : pclFils;
}

bool CGraphe2DAvecAxe::vbEstMultiType() const {
    if (m_piDessin) return m_piDessin->vbEstMultiType(this);
    // Without a drawer the kind given at construction is the only source for the answer.
    return m_eDessin == DESSIN_COMPOSITE;
}
int CGraphe2DAvecAxe::vnGetCategorieFromScreen(int x, int y) const {
    return m_piDessin ? m_piDessin->vnGetCategorieFromScreen(const_cast<CGraphe2DAvecAxe*>(this), CPoint2D(x, y))
                      : -1;
}
int CGraphe2DAvecAxe::nNbBarresTotales() { return m_piDessin ? m_piDessin->vnNbBarres(this) : 0; }
// The zero is shown by default when no drawer can say otherwise.
bool CGraphe2DAvecAxe::bAfficheZeroOrdonnees() { return !m_piDessin || m_piDessin->vbAfficheZeroOrdonnees(this); }
void CGraphe2DAvecAxe::CalculeAutre() {
    if (m_piDessin) m_piDessin->vAjusteParams(this);
}
void CGraphe2DAvecAxe::DessineDonnees() {
    if (m_piDessin) m_piDessin->vDessine(this);
}
void CGraphe2DAvecAxe::DessineValeur() {
    if (m_piDessin) m_piDessin->vDessineValeurs(this);
}

bool CGraphe2DAvecAxe::vbGetPositionEcran(int nSerie, int nCategorie, CPoint2D& pt) const {
    return m_piDessin != nullptr &&
           m_piDessin->vbGetPositionPixel(this, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, nSerie, nCategorie, pt,
                                          nullptr);
}

bool CGraphe2DAvecAxe::vbGetValeur(int nSerie, int nCategorie, double* pdValeur) const {
    // On a time scale a category without date or duration has no value.
    double dTemps = 0;
    // Tested before the base class is called, so pdValeur is not written for such a category. The
    // time itself is not needed and is dropped.
    if (bEchelleTemporelleActive() && !m_clEchelleTemporelle.bGetXTemps(*this, nCategorie, dTemps)) return false;
    return Graphe::vbGetValeur(nSerie, nCategorie, pdValeur);
}

// ---- A real-time scale keeps the end of its range for the animated move ----
void CGraphe2DAvecAxe::vSauveAnciennesValeurs() {
    Graphe::vSauveAnciennesValeurs();
    if (bEchelleTemporelleActive() && CEchelleTemporelle::s_bTempsReel(*this))
        m_clEchelleTemporelle.SauveAnciennesBornes(*this);
}

bool CGraphe2DAvecAxe::_vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const {
    // The drawer goes first because it may animate in its own way; when it returns false the base
    // class computes the value.
    if (m_piDessin && m_piDessin->vbCalculeValeurAnim(this, nSerie, nCategorie, pdValeur)) return true;
    return Graphe::_vCalculeValeurAnim(nSerie, nCategorie, pdValeur);
}
