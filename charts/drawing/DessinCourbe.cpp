// The line and area chart drawer: runs of points through a spline, area
// fill down to the value 0 of the series' axis, markers, the legend symbol,
// hit tests and pixel positions.
#include "charts/drawing/DessinCourbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/drawing/Spline.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/IterateurCategorie.h"
#include "charts/model/IterateurSerie.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"


namespace kvgrfcourbe {

// A border colour with this value counts as unset: vDessine then outlines the marker in the
// point's own colour.
constexpr uint32_t kCOULEUR_NON_DEFINIE = 0xFBADC0DEu;
// How a missing value is drawn (any other setting, 0 among them, ends the
// run).
constexpr int kNULLE_SAUTE = 1;
// The missing value becomes a point at 0 and gets a marker like the others, whereas kNULLE_SAUTE
// adds nothing and lets the line join the two neighbours directly.
constexpr int kNULLE_ZERO = 2;

// The clamp comes before the cast because a bare conversion would wrap: 300 would become 44
// instead of 255.
uint8_t nOpacite(int n) { return static_cast<uint8_t>(std::clamp(n, 0, 255)); }

// The category axis is a time axis (its scale found dates or durations).
bool bTemps(const CGraphe2DAvecAxe* pclGraphe) {
    return pclGraphe->bEchelleTemporelle() && pclGraphe->bEchelleTemporelleActive();
}

// The category's position on the category axis: its time on a time axis,
// else its number; false for a category without date or duration on a time
// axis (it has no place there).
bool bXCategorie(const CGraphe2DAvecAxe* pclGraphe, int c, double* px) {
    if (!bTemps(pclGraphe)) {
        *px = c;
        return true;
    }
    return pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, c, *px);
}

// A first..last range widened by n on both sides, within 32 bits.
IDessinGrapheAvecAxe::STBornesEntier stElargi(IDessinGrapheAvecAxe::STBornesEntier st, int n) {
    // The sums are made in 64 bits, so a bound already at the 32-bit limit stays there instead of
    // overflowing.
    st.nPremier = static_cast<int32_t>(std::max<int64_t>(int64_t{st.nPremier} - n, INT32_MIN));
    st.nDernier = static_cast<int32_t>(std::min<int64_t>(int64_t{st.nDernier} + n, INT32_MAX));
    return st;
}

// The series the hit test and pixel positions read: its value at c when it
// has one that is a number.
bool bValeurPoint(const CGraphe2DAvecAxe* pclGraphe, int s, int c, double* pv) {
    // A stored NaN counts as no value, so a point that could not be placed never reaches the
    // distance or pixel computations.
    return pclGraphe->bGetValeur(s, c, pv) && !std::isnan(*pv);
}

// The result, 0 or 1, is passed as the axis number to the screen conversions. A series assigned to
// the secondary axis still falls back to the main one while the chart has no secondary axis.
int bAxeSecondaireSerie(const CGraphe2DAvecAxe* pclGraphe, int s) {
    return pclGraphe->clGetData().bGetAxeSecondaireSerie(s) && pclGraphe->bAxeSecondaire() ? 1 : 0;
}

}  // namespace kvgrfcourbe

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheCourbe::vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) {
    // On a time axis the margin is limited to 32 bits only, so the range may pass the chart's
    // first and last category by up to two.
    if (kvgrfcourbe::bTemps(pclGraphe))
        return kvgrfcourbe::stElargi(_stGetBornesCategorieEchelleTemporelle(pclGraphe), 2);
    const CAxe& clAxe = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES);
    const int nMinC = pclGraphe->nGetMinCategorie();
    const int nMaxC = pclGraphe->nGetMaxCategorie();
    STBornesEntier st{nMinC, nMaxC};
    // The bounds stay doubles until they are known to be finite, since casting an infinite or NaN
    // value to an integer is undefined. For categories 1 to 50 and an axis from 10.4 to 20.7, lo
    // is 11 and hi is 20, which gives the range 9 to 22.
    const double lo = std::ceil(clAxe.dMin);
    const double hi = std::floor(clAxe.dMax);
    // Two more categories beyond each end of a zoomed axis, so that the
    // curve runs on to the plot's edges (where it is clipped).
    if (std::isfinite(lo) && nMinC < lo - 1) st.nPremier = static_cast<int32_t>(std::min(lo - 2, double(nMaxC)));
    if (std::isfinite(hi) && hi + 1 < nMaxC) st.nDernier = static_cast<int32_t>(std::max(hi + 2, double(nMinC)));
    return st;
}

// Counts how many markers, or line thicknesses if those are larger, fit side by side across the
// plot, in the tighter of the two directions. A plot of 600 by 300 with markers of 5 and a line of
// 2 gives min(120, 60) = 60 points.
int CDessinGrapheCourbe::__nGetNbPointOptimalPourDessin(const CGraphe2DAvecAxe* pclGraphe, int nSerie) {
    // The point types -1 and -2 count as having no marker, so only the line thickness limits the
    // number of points.
    const int eType = pclGraphe->eGetTypePoint(nSerie, -1);
    int w = eType == -1 || eType == -2 ? 0 : pclGraphe->nGetTaillePt(nSerie, -1);
    // The floor of 1 keeps the divisions below from dividing by zero.
    w = std::max({w, pclGraphe->nGetEpaisseurTraitSerie(nSerie), 1});
    const tagRECT rc = pclGraphe->clGetRectCourantPrimaire();
    const int64_t nLargeur = int64_t{rc.right} - rc.left;
    const int64_t nHauteur = int64_t{rc.bottom} - rc.top;
    return static_cast<int>(std::clamp<int64_t>(std::min(nLargeur / w, nHauteur / w), INT32_MIN, INT32_MAX));
}

// Each series is drawn in two passes. The category iterator first feeds Ajoute, which fills the
// spline and the three point arrays, while Termine paints each finished run; the markers are then
// drawn from the arrays, so that they lie over every run of their series.
void CDessinGrapheCourbe::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    IPeintre* piPeintre = pclGraphe->piGetPeintre();
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    // An empty range stops here, which also guarantees that the spline below is sized for at least
    // one point.
    if (!piPeintre || nPremiere > nDerniere) return;
    const int eType = veGetTypeGraphique();
    const CData& clData = pclGraphe->clGetData();
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const bool bTemps = kvgrfcourbe::bTemps(pclGraphe);
    const int nMinC = pclGraphe->nGetMinCategorie();
    const int nMaxC = pclGraphe->nGetMaxCategorie();
    const int bBaseHorizontale = pclGraphe->bAxeXHorizontal() ? 1 : 0;
    const int32_t nRendu = p.nRenduStylo;
    // A run never holds more points than the range has categories.
    CSpline clSpline(static_cast<int>(std::min<int64_t>(int64_t{nDerniere} - nPremiere + 1, INT32_MAX)));
    // Three parallel arrays with one entry per accepted point, covering all the runs of the
    // current series. They outlive the spline's content, which is emptied at the end of each run.
    std::vector<CPoint2D> aptPoints;
    std::vector<double> adValeurs;
    std::vector<int> anCategories;

    // From the last series of the kind to the first, so that the first ends
    // on top (the sample series of an empty chart at edit time included).
    for (CIterateurSerie clSeries(pclGraphe, SENS_ARRIERE, eType); clSeries.bIteratorValid();
         clSeries.IteratorNext()) {
        const int s = clSeries.nGetSerie();
        const int bSecondaire = kvgrfcourbe::bAxeSecondaireSerie(pclGraphe, s);
        // Screen position of the value 0 on the series' own axis; the area is filled down to it.
        const int nBase = pclGraphe->nYToScreen(0, bSecondaire);
        const uint32_t crSerie = pclGraphe->_vcrGetCouleurSerie(s);
        const uint8_t nOpaciteSerie = kvgrfcourbe::nOpacite(pclGraphe->nGetOpaciteSerie(s));
        CStylo clStylo(static_cast<ETypeStylo>(pclGraphe->eGetStyleStylo(s)), pclGraphe->nGetEpaisseurTraitSerie(s),
                       CCouleur(crSerie));
        clStylo.nRendu = nRendu;
        // In an area chart the opacity goes to the fill and not to the outline pen.
        if (!m_bAire) clStylo.nOpacite = nOpaciteSerie;
        const CBrosse clBrosse(CCouleur(crSerie).clPlusClair(), nOpaciteSerie);
        CBrosseGenerique clDegrade;
        const bool bDegrade = p.stDivers.bDegrade != 0;
        // The gradient spans the whole plot rectangle in absolute coordinates, so all the runs of
        // a series share one colour scale whatever their own extent. It goes from the series
        // colour at 0 to a lighter one at 1.
        if (bDegrade) {
            const tagRECT rc = pclGraphe->clGetRectCourantPrimaire();
            const CPointF a(rc.left, rc.top);
            const CPointF b = p.bDegradeGaucheDroite ? CPointF(rc.right, rc.top) : CPointF(rc.left, rc.bottom);
            clDegrade.InitBrosseGradientLineaire(CBrosseGenerique::COORD_ABSOLUES, a, b);
            clDegrade.nMode = 2;
            clDegrade.nRendu = nRendu;
            clDegrade.AjouteControle(0, CCouleur(crSerie), nOpaciteSerie);
            clDegrade.AjouteControle(1, CCouleur(crPlusClair(crSerie)), nOpaciteSerie);
        }
        if (m_bAire) {
            pclGraphe->ClipAxeH(0);
            pclGraphe->ClipAxeV(0);
        }
        const int bSpline = pclGraphe->bGetSpline(s) ? 1 : 0;
        const int eNulle = pclGraphe->eGetDessinValeurNulle(s);
        // The run so far: its area (area chart), then its line.
        const auto Termine = [&]() {
            if (m_bAire)
                clSpline.Fill(piPeintre, nullptr, clBrosse, bSpline, 0, nBase, bBaseHorizontale,
                              bDegrade ? &clDegrade : nullptr);
            // Drawn after the fill, which would otherwise cover the inner half of the line.
            clSpline.Draw(piPeintre, clStylo, bSpline, 0);
            // Emptying the spline is what separates two runs; without it the next point would be
            // joined to the last one of this run.
            clSpline.Vide();
        };
        const auto Ajoute = [&](double x, double v, int c) {
            const CPoint2D pt = pclGraphe->stXYToScreen(x, v, bSecondaire);
            // A point the spline refuses is left out of the arrays as well, so it gets no marker
            // and the three arrays keep the same length.
            if (!clSpline.AddPoint(pt.x, pt.y)) return;
            aptPoints.push_back(pt);
            adValeurs.push_back(v);
            anCategories.push_back(c);
        };

        // The wanted number of points lets the chart choose an iterator that thins out a long
        // range. The result may be null, and it must be given back with vRelease after the walk.
        IIterateurCategorie* piIter =
            pclGraphe->DemarreParcoursCategorie(s, nPremiere, nDerniere, __nGetNbPointOptimalPourDessin(pclGraphe, s));
        for (; piIter && piIter->vbIteratorValid(); piIter->vIteratorNext()) {
            const int c = piIter->vnIteratorGetValue();
            double v = 0, x = 0;
            // A category without date or duration has no place on a time
            // axis: it is passed over without ending the run.
            if (!kvgrfcourbe::bXCategorie(pclGraphe, c, &x)) continue;
            const bool bValeur = piIter->vbGetSeriesValue(s, v) && !std::isnan(v);
            // The margin categories of a time axis only add the points they have: a missing value
            // there neither ends the run nor is drawn as 0.
            if (bTemps && (c < nMinC || c > nMaxC)) {
                if (bValeur) Ajoute(x, v, c);
                continue;
            }
            if (bValeur) {
                Ajoute(x, v, c);
            } else if (eNulle == kvgrfcourbe::kNULLE_SAUTE) {
                // Nothing is added and the run goes on: the values 3, missing, 5 give a single
                // segment from 3 to 5.
                continue;
            } else if (eNulle == kvgrfcourbe::kNULLE_ZERO) {
                Ajoute(x, 0, c);
            } else {
                Termine();
            }
        }
        if (piIter) piIter->vRelease();
        // The last run has no missing value after it to end it, so it is painted here.
        Termine();

        // The markers of every drawn point, in the order added.
        for (size_t i = 0; i < aptPoints.size(); ++i) {
            const int c = anCategories[i];
            const uint32_t crPoint = pclGraphe->crGetCouleurPoint(s, c, false);
            uint32_t crBord = clData.crGetCouleurBordurePoint(s, c);
            if (crBord == kvgrfcourbe::kCOULEUR_NON_DEFINIE) crBord = crPoint;
            CStylo clStyloPoint(STYLO_PLEIN, 1, CCouleur(crBord));
            clStyloPoint.nRendu = nRendu;
            // Area markers take the series' opacity, while line markers are filled fully opaque.
            const CBrosse clBrossePoint(CCouleur(crPoint).clPlusClair(), m_bAire ? nOpaciteSerie : uint8_t{255});
            pclGraphe->DessinePoint(s, c, clStyloPoint, clBrossePoint, aptPoints[i].x, aptPoints[i].y, adValeurs[i],
                                    true, -1);
        }
        // The arrays are declared outside the series loop, so they must be emptied or the next
        // series would draw these markers again.
        aptPoints.clear();
        adValeurs.clear();
        anCategories.clear();
        clSpline.Vide();
    }
}

// The chart may be null, in which case x is simply rounded: 2.5 gives 3 and -2.5 gives -3.
int CDessinGrapheCourbe::s_nCalculeCategorieDepuisXGraphe(double x, CGraphe2DAvecAxe* pclGraphe) {
    if (pclGraphe && kvgrfcourbe::bTemps(pclGraphe))
        return pclGraphe->clGetEchelleTemporelle().nGetCategorie(*pclGraphe, x, _s_dPrecisionXTemps(pclGraphe));
    // Rounded half away from zero; -1 (no category) when out of 32 bits.
    const double r = x < 0 ? std::trunc(x - 0.5) : std::trunc(x + 0.5);
    int n = -1;
    if (!kvgrf::bEntierDepuisDouble(r, &n)) return -1;
    return n;
}

// Finds the category from x, keeps the series nearest in pixels there, then checks that its value
// is close enough to the pointer in axis units. clInfo is written only on success, so a miss
// leaves the caller's content as it was.
bool CDessinGrapheCourbe::__bMiseAJourInfoXYCourbe(CGraphe2DAvecAxe* pclGraphe, double x, double yM, double yS,
                                                   CGrapheInfoXY& clInfo) {
    const int c = s_nCalculeCategorieDepuisXGraphe(x, pclGraphe);
    if (c < pclGraphe->nGetMinCategorie() || c > pclGraphe->nGetMaxCategorie()) return false;
    const int eType = veGetTypeGraphique();
    // 0 means that no series has been found yet, which relies on no series having the number 0.
    int nCandidat = 0;
    double dCandidat = 0, dDistance = 0;
    for (CIterateurSerie clSeries(pclGraphe, SENS_AVANT, eType); clSeries.bIteratorValid(); clSeries.IteratorNext()) {
        const int s = clSeries.nGetSerie();
        double v = 0;
        if (!kvgrfcourbe::bValeurPoint(pclGraphe, s, c, &v)) continue;
        const int bSecondaire = kvgrfcourbe::bAxeSecondaireSerie(pclGraphe, s);
        const double dPointeur = bSecondaire ? yS : yM;
        // Distances are compared in pixels because the main and secondary axes may have quite
        // different scales, so their values cannot be compared directly.
        const double d = std::fabs(double(pclGraphe->nYToScreen(v, bSecondaire)) -
                                   double(pclGraphe->nYToScreen(dPointeur, bSecondaire)));
        // The first found, replaced only by a strictly nearer one.
        if (nCandidat == 0 || dDistance > d) {
            nCandidat = s;
            dCandidat = v;
            dDistance = d;
        }
    }
    if (nCandidat == 0) return false;
    const int bSecondaire = kvgrfcourbe::bAxeSecondaireSerie(pclGraphe, nCandidat);
    // The tolerance is half a step of the series' value axis, or a full step on a time axis. With
    // a step of 10, a value of 42 is hit by pointer values strictly between 37 and 47, or between
    // 32 and 52 on a time axis.
    double dTolerance = pclGraphe->clGetAxe(bSecondaire ? GRF_AXE_VALEURS_SECONDAIRE : GRF_AXE_VALEURS).dPas;
    if (!kvgrfcourbe::bTemps(pclGraphe)) dTolerance /= 2;
    dTolerance = std::fabs(dTolerance);
    const double dPointeur = bSecondaire ? yS : yM;
    // Written as a negated comparison so that a NaN on either side counts as a miss.
    if (!(std::fabs(dCandidat - dPointeur) < dTolerance)) return false;
    clInfo.nSerie = nCandidat;
    clInfo.nCategorie = c;
    clInfo.adValeurs[0] = dCandidat;
    return true;
}

// The pointer height is converted on both axes because the series, and so the axis that applies,
// is known only once the hit test has run.
void CDessinGrapheCourbe::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    __bMiseAJourInfoXYCourbe(pclGraphe, pclGraphe->dScreenToX(pt.x), pclGraphe->dScreenToY(pt.y, 0),
                             pclGraphe->dScreenToY(pt.y, 1), clInfo);
}

bool CDessinGrapheCourbe::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance,
                                             int nSerie, int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    // The inherited method sets pt.x and refuses the cases it does not handle; the value position
    // is added below.
    if (!CDessinGrapheAvecAxeXDiscret::vbGetPositionPixel(pclGraphe, eProvenance, nSerie, nCategorie, pt, pclErreur))
        return false;
    // On a time axis the category sits at its time; without one it has no
    // place.
    double x = 0;
    if (kvgrfcourbe::bTemps(pclGraphe)) {
        if (!kvgrfcourbe::bXCategorie(pclGraphe, nCategorie, &x)) return false;
        pt.x = pclGraphe->nXToScreen(x);
    }
    double v = 0;
    if (kvgrfcourbe::bValeurPoint(pclGraphe, nSerie, nCategorie, &v)) {
        pt.y = pclGraphe->nYToScreen(v, pclGraphe->clGetData().bGetAxeSecondaireSerie(nSerie) ? 1 : 0);
        return true;
    }
    // A request for the X position alone succeeds without a value, and pt.y then keeps what the
    // caller put in it.
    if (eProvenance == PROVENANCE_LANGAGE_X) return true;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_POINT_SANS_VALEUR);
    return false;
}

bool CDessinGrapheCourbe::vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) {
    // The area's fill reaches the value 0 and could hide an axis standing there, so the answer
    // does not depend on the chart's depth as it does for the line chart.
    return m_bAire ? true : CDessinGrapheAvecAxeXDiscret::vbDessineAxeSurDonnees(pclGraphe);
}

bool CDessinGrapheCourbe::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    IPeintre* piPeintre = pclGraphe->piGetPeintre();
    if (!piPeintre || !prc) return true;
    const int x = prc->left, y = prc->top;
    // The width is computed in 64 bits and an inverted rectangle gives 0 instead of a negative
    // size.
    const int w = static_cast<int>(std::clamp<int64_t>(int64_t{prc->right} - prc->left, 0, INT32_MAX));
    const int h = static_cast<int>(std::clamp<int64_t>(int64_t{prc->bottom} - prc->top, 0, INT32_MAX));
    const CRectangle2D r(CPoint2D(x, y), w, h);
    const uint32_t crSerie = pclGraphe->_vcrGetCouleurSerie(nItem);
    const int32_t nRendu = pclGraphe->clGetParamDessin().nRenduStylo;
    const uint8_t nOpaciteSerie = kvgrfcourbe::nOpacite(pclGraphe->nGetOpaciteSerie(nItem));
    // The sample line is at least 4 thick so that a thin series stays recognisable in the legend:
    // a thickness of 1 is drawn as 4, while 6 stays 6.
    CStylo clStylo(static_cast<ETypeStylo>(pclGraphe->eGetStyleStylo(nItem)),
                   std::max(pclGraphe->nGetEpaisseurTraitSerie(nItem), 4), CCouleur(crSerie));
    clStylo.nRendu = nRendu;
    if (!m_bAire) clStylo.nOpacite = nOpaciteSerie;
    const CBrosse clBrosse(CCouleur(crSerie).clPlusClair(), nOpaciteSerie);
    const int nCentreY = r.clGetCentre().y;
    // The area's segment runs from the bottom left to the top right corner, the line's along the
    // middle height.
    const CPoint2D a = m_bAire ? CPoint2D(x, kvgrfdessin::nBorne(int64_t{y} + h)) : CPoint2D(x, nCentreY);
    const int nDroite = kvgrfdessin::nBorne(int64_t{x} + w);
    const CPoint2D b = m_bAire ? CPoint2D(nDroite, y) : CPoint2D(nDroite, nCentreY);
    // The replaced clip holds only for the fill and the segment. The marker is drawn after the
    // state is restored, so this rectangle does not cut it.
    piPeintre->SauveEtat();
    piPeintre->ClipRectangle(r, CLIP_REMPLACE);
    if (m_bAire) {
        const CPoint2D apt[3] = {a, b, CPoint2D(b.x, a.y)};
        piPeintre->RemplitPolygone(&clBrosse, nullptr, apt, 3);
    }
    piPeintre->DessineLigne(&clStylo, a, b);
    piPeintre->RestaureEtat();
    CStylo clStyloPoint(STYLO_PLEIN, 1, CCouleur(crSerie));
    clStyloPoint.nRendu = nRendu;
    // The marker is centred in width and sits at the height of the segment's left end, so at
    // mid-height for a line and on the bottom edge for an area. Its size is three sevenths of the
    // width: 28 gives 12.
    pclGraphe->DessinePoint(nItem, 1, clStyloPoint, clBrosse, r.clGetCentre().x, a.y, 0, false,
                            static_cast<int>(int64_t{w} * 3 / 7));
    return true;
}
