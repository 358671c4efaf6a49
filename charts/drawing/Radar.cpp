/*
 * Draws a radar chart and answers hit tests, tooltips and point positions from it. Draw opens the
 * frame, then __bCalculeVariables fixes the centre, radius, angle step and value scale that the
 * later steps read; when it fails, the frame is closed without axes or data. Drawing the series
 * refills m_tabPoints, which the hit test searches, and the hit test leaves the point it finds in
 * the shared info object that the tooltip reads. Position queries recompute from the stored
 * geometry, so they follow the last computed scale.
 */
#include "charts/drawing/Radar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/values/Any.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/IterateurSerie.h"
#include "charts/model/ParamGraphe.h"
#include "charts/series/Data.h"

namespace {

constexpr double kRADAR_PI = 3.14159265359;
// A quarter turn in radians: added to an axis's angle, it gives the direction of the ticks, at
// right angles to the axis.
constexpr double kRADAR_QUART = 1.570796326795;
// Axis angles stay in degrees until the sine and cosine, because __AjusteCoordonnees compares them
// with exact values such as 90.
constexpr double kRADAR_RADIANS = kRADAR_PI / 180.0;
// With more categories than this, __bCalculeVariables fails and no axis is drawn.
constexpr int kRADAR_NB_AXES_MAX = 360;
constexpr uint32_t kRADAR_NON_DEFINIE = 0xFBADC0DEu;
// Element colours: axes and ticks, grid.
constexpr int kRADAR_COULEUR_AXE = 0, kRADAR_COULEUR_GRILLE = 2;
// The label gap in the chart's drawing metrics (10 normal, 4 compact).
constexpr int kRADAR_ECART_LIBELLE = 0;

// A coordinate truncated toward zero and kept within the pixel bound (not
// a number gives 0).
int32_t nTronqueRadar(double v) {
    // Tested first: clamp would let a NaN through, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    const double b = static_cast<double>(kvgrf::nBornePixel());
    return static_cast<int32_t>(std::clamp(std::trunc(v), -b, b));
}

// A null output is accepted and skipped, so the callers still report success for a point that
// exists.
void SetEntierRadar(CAny* pcl, int32_t n) {
    if (!pcl) return;
    pcl->__SetType(ANYTYPE_KLI4);
    pcl->SetValue(&n);
}

CStylo clStyloPleinRadar(const CCouleur& cl, int nRendu) {
    CStylo cls(STYLO_PLEIN, 1, cl);
    cls.nRendu = nRendu;
    return cls;
}

}  // namespace

// *pd is written only on success. Infinite values count as missing, as they would give no usable
// position.
bool CRadar::__bValeur(int nSerie, int nCategorie, double* pd) const {
    double v = 0;
    if (!bGetValeur(nSerie, nCategorie, &v) || !std::isfinite(v)) return false;
    *pd = v;
    return true;
}

// Gives a distance in pixels from the centre, not a screen coordinate. With a minimum of 0 and a
// scale of 2 pixels per unit, 25 gives 50; m_dMinimum gives 0 and m_dMaximum the full radius.
double CRadar::__dConvertitVersEcran(double dValeur) const { return (dValeur - m_dMinimum) * m_dEchelle; }

// The rounded pi makes the cosine of a vertical axis slightly off zero: with centre 100 and radius
// 200, x comes out just under 100 and would truncate to 99. Putting the centre's coordinate back
// keeps these axes straight. Angle 0 needs no case, since its sine is exactly 0.
void CRadar::__AjusteCoordonnees(double dAngle, double& x, double& y) const {
    if (dAngle == -90 || dAngle == 90 || dAngle == 270) x = m_nCentreX;
    if (dAngle == 180) y = m_nCentreY;
}

// Screen y grows downward, so a growing angle turns clockwise and -90 points up. From centre (100,
// 100), a distance of 50 at angle 0 gives (150, 100).
void CRadar::__PointSurAxe(double dAngle, double r, double& x, double& y) const {
    const double a = dAngle * kRADAR_RADIANS;
    x = m_nCentreX + r * std::cos(a);
    y = m_nCentreY + r * std::sin(a);
    __AjusteCoordonnees(dAngle, x, y);
}

// ---- Drawing ----

void CRadar::Draw() {
    const CParamGraphe& p = clGetParamDessin();
    tagRECT& rc = rcGetLibre();
    // Once the frame has begun, every way out passes through _TermineCadreSansAxe; a new early
    // return must do the same.
    if (!_bDebuteCadreSansAxe(rc)) return;
    m_rcRadar = rc;
    if (!piGetPeintre() || !__bCalculeVariables()) return _TermineCadreSansAxe(rc);

    // Opaque fills go under the axes and grid, which would otherwise be hidden. A single series
    // with an opacity other than 255 moves all the data above them, where they can show through.
    bool bTranslucide = false;
    for (CIterateurSerie it(this, SENS_AVANT, 25); it.bIteratorValid(); it.IteratorNext())
        if (nGetOpaciteSerie(it.nGetSerie()) != 255) {
            bTranslucide = true;
            break;
        }
    if (!bTranslucide) __DessineDonnees();
    __bDessineAxes();
    if (p.stAxes.bQuadrillageHorizontal)
        __DessineQuadrillage();
    else
        __DessineGraduations();
    if (bTranslucide) __DessineDonnees();
    // Comes last so that no series fill covers the values, whichever order was used above.
    __DessineTexteGraduations();
    _TermineCadreSansAxe(rc);
}

// Members are set as the computation goes, so after a false they may mix new and old values and
// nothing should be drawn from them.
bool CRadar::__bCalculeVariables() {
    const CParamGraphe& p = clGetParamDessin();
    const CRectangle2D r(m_rcRadar);
    const CPoint2D c = r.clGetCentre();
    m_nCentreX = c.x;
    m_nCentreY = c.y;
    const int n = nNbCategorie();
    if (n < 1 || n > kRADAR_NB_AXES_MAX) return false;
    m_nNbAxes = n;
    m_nRayon = std::min(r.cx / 2, r.cy / 2);
    // The angle step and the starting radius must be set before __AjusteRayon, which reads the
    // first and shrinks the second.
    m_dPasAngle = 360.0 / n;
    __AjusteRayon();
    // Labels wider or higher than half the rectangle leave no room for the
    // data: nothing is drawn beyond the title and the legend.
    if (m_nRayon < 1) return false;

    // Positive data is measured from 0: values from 20 to 80 get a scale from 0 to 80. A zero
    // span, as with all values at 0, is refused here, before the chosen bounds are looked at.
    double dMin = dGetMinValeur();
    if (dMin > 0) dMin = 0;
    double dMax = dGetMaxValeur();
    if (!std::isfinite(dMin) || !std::isfinite(dMax) || dMax - dMin == 0) return false;
    // Chosen bounds can only widen the scale: with data from 0 to 80, a minimum of 10 is ignored
    // and one of -20 is taken, so no value falls below the centre or beyond the tips.
    if (p.stAxes.bMinXDefini && std::isfinite(p.stAxes.dMinX)) dMin = std::min(dMin, p.stAxes.dMinX);
    if (p.stAxes.bMaxXDefini && std::isfinite(p.stAxes.dMaxX)) dMax = std::max(dMax, p.stAxes.dMaxX);
    if (!(dMax - dMin > 0) || !std::isfinite(dMax - dMin)) return false;

    const double dAuto = CGraphe2DAvecAxe::s_dCalcPas(dMax - dMin, nTronqueRadar(25 * p.dFacteurZoomX), m_nRayon,
                                                      clGetData().bToutEntier(), bGetPasOptimiseX(), nullptr);
    // Both 0 and -1 stand for the automatic step.
    double dPas = p.stAxes.bPasXAuto ? 0 : p.stAxes.dPasX;
    if (dPas == 0 || dPas == -1) dPas = dAuto;
    // A step that is not a positive finite number, or one giving more
    // graduations than the radius has pixels, takes the computed step.
    const auto bPasAcceptable = [&](double d) {
        if (!(d > 0) || !std::isfinite(d)) return false;
        const double nb = std::ceil(dMax / d) - std::floor(dMin / d);
        return std::isfinite(nb) && nb <= std::max(1, m_nRayon);
    };
    // From 0 to 100, a step of 0.1 would give 1000 graduations; on a radius of 200 pixels it is
    // replaced by the automatic step, which must then pass the same test.
    if (!bPasAcceptable(dPas)) dPas = dAuto;
    if (!bPasAcceptable(dPas)) return false;
    m_dPas = dPas;
    // The bounds are rounded outward to whole steps: values from 0 to 95 with a step of 10 give
    // graduations 0 to 10 and a scale from 0 to 100, so a radius of 200 makes 2 pixels per unit.
    m_nPremiereGraduation = static_cast<int32_t>(std::floor(dMin / dPas));
    m_nDerniereGraduation = static_cast<int32_t>(std::ceil(dMax / dPas));
    m_dMinimum = m_nPremiereGraduation * dPas;
    m_dMaximum = m_nDerniereGraduation * dPas;
    if (!(m_dMaximum - m_dMinimum > 0)) return false;
    m_dEchelle = m_nRayon / (m_dMaximum - m_dMinimum);
    return true;
}

// Shrinks the radius until each label fits between its axis tip and the edge of the rectangle.
// With a half width of 200, a label 40 wide and a gap of 10, a horizontal axis may be 150 long.
// The result can fall below 1, which the caller tests.
void CRadar::__AjusteRayon() {
    if (!bGetComplement(-1, 2)) return;
    const CParamGraphe& p = clGetParamDessin();
    IPolice* piPolice = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    const CRectangle2D r(m_rcRadar);
    const int64_t hw = r.cx / 2, hh = r.cy / 2;
    const int64_t m = nTronqueRadar(pnGetMetriques()[kRADAR_ECART_LIBELLE] * p.dFacteurZoomX);
    const int nPremiere = nGetMinCategorie(), nDerniere = nGetMaxCategorie();
    // The 64-bit counter can pass the last category without overflowing, even at the largest int.
    for (int64_t c = nPremiere; c <= nDerniere; ++c) {
        const wchar_t* psz = pszGetLabelCategorie(static_cast<int>(c));
        if (!psz || !*psz) continue;
        tagSIZE sz = {0, 0};
        GetTextSize(piGetPeintre(), piPolice, psz, &sz);
        const double a = ((c - nPremiere) * m_dPasAngle - 90.0) * kRADAR_RADIANS;
        const double dc = std::fabs(std::cos(a)), ds = std::fabs(std::sin(a));
        // An almost vertical axis is not limited by the label's width, and dividing by its tiny
        // cosine would be meaningless; the next line does the same for height on almost horizontal
        // axes.
        if (dc > 0.01) m_nRayon = std::min(m_nRayon, nTronqueRadar((hw - sz.cx - m) / dc));
        if (ds > 0.01) m_nRayon = std::min(m_nRayon, nTronqueRadar((hh - sz.cy - m) / ds));
    }
    // The font is released here, so a return added inside the loop would leak it.
    if (piPolice) piPolice->Release();
}

bool CRadar::__bDessineAxes() {
    IPeintre* pi = piGetPeintre();
    const CParamGraphe& p = clGetParamDessin();
    const CStylo clStylo = clStyloPleinRadar(p.stDivers.aclCouleurs[kRADAR_COULEUR_AXE], p.nRenduStylo);
    const bool bLibelles = bGetComplement(-1, 2);
    IPolice* piPolice = bLibelles ? piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0) : nullptr;
    std::vector<CRectangle2D> tabPlaces;
    for (int i = 1; i <= m_nNbAxes; ++i) {
        double ex = 0, ey = 0;
        __PointSurAxe(__dAngleAxe(i), m_nRayon, ex, ey);
        const CPoint2D ptE(nTronqueRadar(ex), nTronqueRadar(ey));
        pi->DessineLigne(&clStylo, CPoint2D(m_nCentreX, m_nCentreY), ptE);
        if (!bLibelles) continue;
        const wchar_t* psz = pszGetLabelCategorie(i);
        if (!psz || !*psz) continue;
        tagSIZE sz = {0, 0};
        GetTextSize(pi, piPolice, psz, &sz);
        CPoint2D ptA = ptE;
        // The label is pushed away from the centre: with the centre at 200, a tip at 50 and a
        // width of 40, it starts at 10. To the right of or below the centre, it starts at the tip
        // itself.
        if (m_nCentreX > ex) ptA.x = nTronqueRadar(ex - sz.cx);
        if (m_nCentreY > ey) ptA.y = nTronqueRadar(ey - sz.cy);
        const CRectangle2D rL(ptA, sz.cx, sz.cy);
        // A label that would overlap one already placed is left out, so earlier categories win;
        // its axis line is already drawn.
        if (std::any_of(tabPlaces.begin(), tabPlaces.end(),
                        [&](const CRectangle2D& r) { return r.bIntersecte(rL); }))
            continue;
        tabPlaces.push_back(rL);
        DessineTexteGraphe(piPolice, p.astPolices[GRF_POLICE_LIBELLES].clCouleur, psz, ptA.x, ptA.y, 0, 0, 1);
    }
    if (piPolice) piPolice->Release();
    return true;
}

void CRadar::__DessineGraduations() {
    IPeintre* pi = piGetPeintre();
    const CParamGraphe& p = clGetParamDessin();
    const CStylo clStylo = clStyloPleinRadar(p.stDivers.aclCouleurs[kRADAR_COULEUR_AXE], p.nRenduStylo);
    const double L = 5 * p.dFacteurZoomX;
    for (int i = 1; i <= m_nNbAxes; ++i) {
        const double a = __dAngleAxe(i);
        const double phi = a * kRADAR_RADIANS + kRADAR_QUART;
        // Starts one after the first graduation, which is the centre itself, where a tick would
        // have no distance from the other axes.
        for (int64_t j = int64_t(m_nPremiereGraduation) + 1; j <= m_nDerniereGraduation; ++j) {
            double x = 0, y = 0;
            __PointSurAxe(a, __dConvertitVersEcran(j * m_dPas), x, y);
            pi->DessineLigne(&clStylo, CPoint2D(nTronqueRadar(x), nTronqueRadar(y)),
                             CPoint2D(nTronqueRadar(x + L * std::cos(phi)), nTronqueRadar(y + L * std::sin(phi))));
        }
    }
}

void CRadar::__DessineQuadrillage() {
    IPeintre* pi = piGetPeintre();
    const CParamGraphe& p = clGetParamDessin();
    const CStylo clStylo = clStyloPleinRadar(p.stDivers.aclCouleurs[kRADAR_COULEUR_GRILLE], p.nRenduStylo);
    // One buffer serves all the rings, since each graduation overwrites every entry.
    std::vector<CPoint2D> tab(static_cast<size_t>(m_nNbAxes));
    for (int64_t j = int64_t(m_nPremiereGraduation) + 1; j <= m_nDerniereGraduation; ++j) {
        const double r = __dConvertitVersEcran(j * m_dPas);
        for (int i = 1; i <= m_nNbAxes; ++i) {
            double x = 0, y = 0;
            __PointSurAxe(__dAngleAxe(i), r, x, y);
            tab[static_cast<size_t>(i - 1)] = CPoint2D(nTronqueRadar(x), nTronqueRadar(y));
        }
        pi->DessineContourPolygone(&clStylo, tab.data(), m_nNbAxes);
    }
}

void CRadar::__DessineTexteGraduations() {
    const CParamGraphe& p = clGetParamDessin();
    IPolice* piPolice = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    const double t0 = -90.0 * kRADAR_RADIANS;
    const double phi0 = t0 + kRADAR_QUART;
    const double L = 5 * p.dFacteurZoomX;
    // The first category's label ends at the top tip, where the last graduation value would be
    // centred. Moving that value down by half the label's height, 8 pixels for a label of 16,
    // keeps them apart.
    int nDemiLibelle = 0;
    if (bGetComplement(-1, 2)) {
        const wchar_t* psz = pszGetLabelCategorie(1);
        if (psz && *psz) {
            tagSIZE sz = {0, 0};
            GetTextSize(piGetPeintre(), piPolice, psz, &sz);
            nDemiLibelle = sz.cy / 2;
        }
    }
    for (int64_t j = int64_t(m_nPremiereGraduation) + 1; j <= m_nDerniereGraduation; ++j) {
        const double v = j * m_dPas;
        const double r = __dConvertitVersEcran(v);
        const double x = m_nCentreX + r * std::cos(t0);
        double y = m_nCentreY + r * std::sin(t0);
        if (j == m_nDerniereGraduation) y += nDemiLibelle;
        CTString s;
        ConstruitEtFormateValeurDirect(v, &s, 9, -1);
        tagSIZE sz = {0, 0};
        GetTextSize(piGetPeintre(), piPolice, s.pszGet(), &sz);
        // The text starts one tick length to the right of the axis and is centred vertically on
        // its graduation.
        DessineTexteGraphe(piPolice, p.astPolices[GRF_POLICE_LIBELLES].clCouleur, s.pszGet(),
                           nTronqueRadar(x + L * std::cos(phi0)), nTronqueRadar(y + L * std::sin(phi0)) - sz.cy / 2, 0, 0, 1);
    }
    if (piPolice) piPolice->Release();
}

void CRadar::__DessineDonnees() {
    // Emptied once per drawing, before the series append their vertices, so that the hit test
    // finds no point of an earlier drawing.
    m_tabPoints.clear();
    for (CIterateurSerie it(this, SENS_AVANT, -1); it.bIteratorValid(); it.IteratorNext())
        __DessineSerie(it.nGetSerie());
}

void CRadar::__DessineSerie(int s) {
    IPeintre* pi = piGetPeintre();
    const CParamGraphe& p = clGetParamDessin();
    const CCouleur clSerie(_vcrGetCouleurSerie(s));
    CStylo clStylo(static_cast<ETypeStylo>(eGetStyleStylo(s)), nGetEpaisseurTraitSerie(s), clSerie);
    clStylo.nRendu = p.nRenduStylo;
    // Clamped before the narrowing below, where 300 would wrap to 44.
    const int nOpacite = std::clamp(nGetOpaciteSerie(s), 0, 255);
    const CBrosse clBrosse(clSerie.clPlusClair(), static_cast<uint8_t>(nOpacite));
    std::vector<CPoint2D> tab;
    std::vector<double> tabValeurs;
    for (int i = 1; i <= m_nNbAxes; ++i) {
        double v = m_dMinimum;
        // A missing value is placed at the centre, so the polygon keeps one vertex per axis and
        // the indices of tab still match the categories.
        if (!__bValeur(s, i, &v)) v = m_dMinimum;
        double x = 0, y = 0;
        __PointSurAxe(__dAngleAxe(i), __dConvertitVersEcran(v), x, y);
        const CPoint2D pt(nTronqueRadar(x), nTronqueRadar(y));
        tab.push_back(pt);
        tabValeurs.push_back(v);
        m_tabPoints.push_back({pt.x, pt.y, s, i, v});
    }
    // At zero opacity only the outline is drawn, with no brush.
    if (nOpacite == 0)
        pi->DessineContourPolygone(&clStylo, tab.data(), m_nNbAxes);
    else
        pi->RemplitPolygone(&clBrosse, &clStylo, tab.data(), m_nNbAxes);
    // Markers are drawn in a second pass, after the polygon, so that its fill does not cover them.
    for (int i = 1; i <= m_nNbAxes; ++i) {
        uint32_t cr = clGetData().crGetCouleurBordurePoint(s, i);
        if (cr == kRADAR_NON_DEFINIE) cr = crGetCouleurPoint(s, i, false);
        CStylo clBord(STYLO_PLEIN, 1, CCouleur(cr));
        clBord.nRendu = p.nRenduStylo;
        const CBrosse clPoint(CCouleur(crGetCouleurPoint(s, i, false)).clPlusClair());
        const CPoint2D& pt = tab[static_cast<size_t>(i - 1)];
        DessinePoint(s, i, clBord, clPoint, pt.x, pt.y, tabValeurs[static_cast<size_t>(i - 1)], true, -1);
    }
}

// ---- Hit test, tooltip, point information ----

void CRadar::_vMiseAJourInfoXY(int x, int y, int) {
    CGrapheInfoXY& cl = clGetInfoXY();
    // Cleared before the search, so that a miss leaves series -1, which the tooltip takes as no
    // point.
    cl.SetValeurInvalide();
    cl.nSerie = -1;
    cl.nCategorie = -1;
    const int64_t d = nGetTaillePt(-1, -1);
    for (const STInfoPoint& st : m_tabPoints) {
        // The tolerance reaches one pixel further on one side: with d at 4, a vertex at x 100
        // answers to cursor positions 95 to 104. The first match wins, so where vertices overlap
        // the series drawn first is reported.
        if (st.x >= x - d && st.x <= x + d + 1 && st.y >= y - d && st.y <= y + d + 1) {
            cl.nSerie = st.nSerie;
            cl.nCategorie = st.nCategorie;
            cl.adValeurs[0] = st.dValeur;
            SetInfoXY(st.nSerie, st.nCategorie);
            return;
        }
    }
    SetInfoXY(-1, -1);
}

bool CRadar::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    const CGrapheInfoXY& cl = clGetInfoXY();
    if (cl.nSerie == -1) return true;
    // False means the same point as the last tooltip, with the text left as it was. The hit test
    // must have run before, as the point and its value come from there.
    if (cl.nSerie == m_nSerieBulle && cl.nCategorie == m_nCategorieBulle) return false;
    m_nSerieBulle = cl.nSerie;
    m_nCategorieBulle = cl.nCategorie;
    FormateBulle(false, cl.nSerie, cl.nCategorie, cl.adValeurs[0], stInfo.psTexte);
    return true;
}

// Takes the same path as the drawing, so the truncated result falls on the drawn vertex. The value
// is read again now, not taken from m_tabPoints, and a missing one gives false although the
// drawing puts a vertex at the centre.
bool CRadar::__bPositionPoint(int nSerie, int nCategorie, double& x, double& y) const {
    double v = 0;
    if (!__bValeur(nSerie, nCategorie, &v)) return false;
    __PointSurAxe(__dAngleAxe(nCategorie), __dConvertitVersEcran(v), x, y);
    return true;
}

bool CRadar::_vbGetInfoPointSerieX(int nSerie, int nCategorie, CAny* pclSortie) {
    double x = 0, y = 0;
    if (!__bPositionPoint(nSerie, nCategorie, x, y)) return false;
    SetEntierRadar(pclSortie, nTronqueRadar(x));
    return true;
}

bool CRadar::_vbGetInfoPointSerieY(int nSerie, int nCategorie, CAny* pclSortie, int) {
    double x = 0, y = 0;
    if (!__bPositionPoint(nSerie, nCategorie, x, y)) return false;
    SetEntierRadar(pclSortie, nTronqueRadar(y));
    return true;
}

// Every axis starts at the centre, so that is the one bound with a single position; any other
// request gives false and leaves the output untouched.
bool CRadar::_vbGetBorneXAxe(int eAxe, int eBorne, CAny* pclSortie) {
    if (eAxe != -10001 || eBorne != -20001) return false;
    SetEntierRadar(pclSortie, m_nCentreX);
    return true;
}

bool CRadar::_vbGetBorneYAxe(int eAxe, int eBorne, CAny* pclSortie) {
    if (eAxe != -10002 || eBorne != -20001) return false;
    SetEntierRadar(pclSortie, m_nCentreY);
    return true;
}
