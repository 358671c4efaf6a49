// The min-max bar drawer: floating bars between two series, their labels,
// hit tests, tooltips and positions.
#include "charts/drawing/DessinHistoMinMax.h"

#include <algorithm>
#include <cmath>

#include "charts/drawing/DessinBarCharts.h"
#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"

using namespace kvgrf;

namespace {
// The series of this kind are found through nPremiereSerieDuType; drawing, labels and the hit test
// take the first one as the minimum and series s + 1 as the maximum.
constexpr int kTYPE_SERIE_MINMAX = 8;
constexpr int kTEXTE_MASQUE_VALEURS_MINMAX = 7;

// The minimum and maximum of the bar at c (series s and s + 1).
bool bMinMax(const CGraphe2DAvecAxe* pclGraphe, int s, int c, double& dMin, double& dMax) {
    // Series numbers start at 1, so the 0 that stands for "no such series" fails here before a
    // value is read. NaN counts as missing. The order of the two values is not checked: callers
    // that need the minimum at or below the maximum test it themselves. On a false return dMin may
    // already have been written.
    return s >= 1 && pclGraphe->bGetValeur(s, c, &dMin) && pclGraphe->bGetValeur(s + 1, c, &dMax) &&
           !std::isnan(dMin) && !std::isnan(dMax);
}
}  // namespace

IDessinGrapheAvecAxe::STBornesDouble CDessinHistoMinMax::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                  eGRAPHEAXE eAxe) {
    // The bar chart's bounds serve the other axes. On the value axis a floating bar has no base at
    // 0, so the data's own range is enough.
    if (eAxe != GRF_AXE_VALEURS) return CDessinHistogramme::vstCalculeBornesOptimales(pclGraphe, eAxe);
    const double dMin = pclGraphe->dGetMinValeur(), dMax = pclGraphe->dGetMaxValeur();
    // Written as a negation so that a NaN bound also ends in (0, 0).
    if (!(dMin <= dMax)) return {0, 0};
    return {dMin, dMax};
}

double CDessinHistoMinMax::vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    // The value axis need not contain 0: with values from 50 to 80 on it, the category axis stands
    // at 50.
    if (eAxe == GRF_AXE_CATEGORIES) return pclGraphe->clGetAxe(GRF_AXE_VALEURS).dMin;
    return CDessinGrapheAvecAxeBase::vdGetPositionOptimaleAxe(pclGraphe, eAxe);
}

void CDessinHistoMinMax::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    const int s = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_MINMAX);
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    // Series 0 means the chart has no series of this kind; a first category above the last means
    // that none is visible.
    if (s == 0 || nPremiere > nDerniere) return;
    const STGrapheInfoDivers& d = pclGraphe->clGetParamDessin().stDivers;
    const uint32_t crCouleur = pclGraphe->_vcrGetCouleurSerie(s);
    const uint32_t crBordure = d.bCarreLegendeClair ? crPlusClair(crCouleur) : d.aclCouleurs[6].nGetValeur();
    const bool bNaturel = pclGraphe->nGetSensCategorie() != 0;
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    // x is the bar's starting edge. Walking backwards it starts from the far edge of the last
    // category, with the bar's own width taken off as well, because DessineBarre adds the width
    // again.
    double x = bNaturel ? pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement
                        : pclGraphe->nXToScreen(nDerniere + 0.5) - m_nEspacement - m_dLargeurBarre;
    // One bar with its spacing on both sides fills a category: spacing 4 and width 32 give a step
    // of 40 pixels.
    const double dPas = 2.0 * m_nEspacement + m_dLargeurBarre;
    // The counter has 64 bits so that neither the difference of the two bounds nor the last
    // increment can overflow an int.
    for (int64_t i = 0; i <= int64_t{nDerniere} - nPremiere; ++i) {
        const int c = static_cast<int>(bNaturel ? nPremiere + i : nDerniere - i);
        if (bTemps) {
            double t = 0;
            // A category without a time is skipped. Nothing drifts, since on a time axis x is
            // computed afresh for the next one.
            if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, c, t)) continue;
            x = pclGraphe->nXToScreen(t);
        }
        DessineBarre(pclGraphe, s, c, x, crCouleur, crBordure);
        // The step is taken even when DessineBarre drew nothing, so a missing value leaves a gap
        // and the later bars keep their places.
        if (!bTemps) x += bNaturel ? dPas : -dPas;
    }
}

void CDessinHistoMinMax::DessineBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double x,
                                      uint32_t crCouleur, uint32_t crBordure) {
    double dMin = 0, dMax = 0;
    // Equal values pass this test and give a bar with both ends on the same pixel.
    if (!bMinMax(pclGraphe, nSerie, nCategorie, dMin, dMax) || dMin > dMax) return;
    // Clamped before the narrowing: 256 would otherwise wrap to 0 and make the bar vanish.
    const uint8_t nOpacite = static_cast<uint8_t>(std::clamp(pclGraphe->nGetOpaciteSerie(nSerie), 0, 255));
    // Both ends are placed on the primary value axis (last argument 0), as in the labels and the
    // hit test.
    pclGraphe->DessineRectangleXY(nPixelDepuisDouble(x), pclGraphe->nYToScreen(dMin, 0),
                                  nPixelDepuisDouble(x + m_dLargeurBarre), pclGraphe->nYToScreen(dMax, 0),
                                  CCouleur(crCouleur), CCouleur(crBordure), nOpacite);
}

void CDessinHistoMinMax::vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) {
    const int s = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_MINMAX);
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    // The first series of the pair decides for both labels. This test comes before the font is
    // created, so leaving here has nothing to release.
    if (s == 0 || nPremiere > nDerniere || !pclGraphe->bGetComplement(s, 0)) return;
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    // The centre of the first bar. Labels are placed in forward order in both axis directions; on
    // a backward axis the spacing and the width are negative and carry x the right way.
    double x = pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement + m_dLargeurBarre / 2;
    // x moves in the loop header, so the continue statements below still advance it by one
    // category.
    for (int64_t c64 = nPremiere; c64 <= nDerniere; ++c64, x += 2.0 * m_nEspacement + m_dLargeurBarre) {
        const int c = static_cast<int>(c64);
        double xLibelle = x;
        // On a time axis the labels follow the bars to their times.
        if (bTemps) {
            double t = 0;
            if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, c, t)) continue;
            xLibelle = pclGraphe->nXToScreen(t) + m_dLargeurBarre / 2;
        }
        double dMin = 0, dMax = 0;
        // The same condition as in DessineBarre, so a bar that is not drawn gets no label.
        if (!bMinMax(pclGraphe, s, c, dMin, dMax) || dMin > dMax) continue;
        CTString sMin, sMax;
        pclGraphe->ConstruitEtFormateValeurDirect(dMin, &sMin, kTEXTE_MASQUE_VALEURS_MINMAX, -1);
        pclGraphe->ConstruitEtFormateValeurDirect(dMax, &sMax, kTEXTE_MASQUE_VALEURS_MINMAX, -1);
        DessineValeur(pclGraphe, piPolice, pclGraphe->nYToScreen(dMin, 0), pclGraphe->nYToScreen(dMax, 0),
                      nPixelDepuisDouble(xLibelle), sMin.pszGet(), sMax.pszGet());
    }
    // The loop skips with continue rather than return, so this release is reached whenever a font
    // was created.
    if (piPolice) piPolice->Release();
}

void CDessinHistoMinMax::DessineValeur(CGraphe2DAvecAxe* pclGraphe, IPolice* piPolice, int nFinMin, int nFinMax,
                                       int nPosition, const wchar_t* pszMin, const wchar_t* pszMax) {
    // m is the gap between label and bar end. d, the chart's depth, is added only above or right
    // of the bar, where the text must clear the relief.
    const int m = pclGraphe->nGetMargeLabel();
    const int d = pclGraphe->nGetProfondeur();
    const CCouleur clCouleur = pclGraphe->clGetParamDessin().astPolices[GRF_POLICE_VALEURS].clCouleur;
    if (pclGraphe->bAxeXHorizontal()) {
        // The lower end's label below it, the upper end's above it.
        const bool bHaut = pclGraphe->bAxeVVersHaut();
        const wchar_t* pszBas = bHaut ? pszMin : pszMax;
        const wchar_t* pszHaut = bHaut ? pszMax : pszMin;
        // Example with the axis upwards, minimum at pixel 300, maximum at 100, m = 4 and d = 0:
        // the minimum is written from 304 down and the maximum ends at 96. On a downward axis
        // texts and ends swap together.
        const int nBas = bHaut ? nFinMin : nFinMax, nHaut = bHaut ? nFinMax : nFinMin;
        pclGraphe->DessineTexteGraphe(piPolice, clCouleur, pszBas, nPosition, nBas + m, 0,
                                      GRF_ALIGN_CENTRE_H | GRF_ALIGN_HAUT, 1);
        pclGraphe->DessineTexteGraphe(piPolice, clCouleur, pszHaut, nPosition, nHaut - m - d, 0,
                                      GRF_ALIGN_CENTRE_H | GRF_ALIGN_BAS, 1);
    } else {
        // The left end's label left of it, the right end's right of it.
        const bool bDroite = pclGraphe->bAxeHVersDroite();
        const wchar_t* pszGauche = bDroite ? pszMin : pszMax;
        const wchar_t* pszDroite = bDroite ? pszMax : pszMin;
        // Example with the axis to the right, minimum at 50, maximum at 200, m = 4 and d = 6: the
        // texts go at 46 and 210.
        const int nGauche = bDroite ? nFinMin : nFinMax, nDroite = bDroite ? nFinMax : nFinMin;
        pclGraphe->DessineTexteGraphe(piPolice, clCouleur, pszGauche, nGauche - m, nPosition, 0,
                                      GRF_ALIGN_DROITE | GRF_ALIGN_CENTRE_V, 1);
        pclGraphe->DessineTexteGraphe(piPolice, clCouleur, pszDroite, nDroite + m + d, nPosition, 0,
                                      GRF_ALIGN_GAUCHE | GRF_ALIGN_CENTRE_V, 1);
    }
}

void CDessinHistoMinMax::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    const double x = pclGraphe->dScreenToX(pt.x);
    const double y = pclGraphe->dScreenToY(pt.y, 0);
    int c = 0;
    if (pclGraphe->bEchelleTemporelleActive())
        c = pclGraphe->clGetEchelleTemporelle().nGetCategorie(*pclGraphe, x, _s_dPrecisionXTemps(pclGraphe));
    else if (!bEntierDepuisDouble(std::floor(x + 0.5), &c))
        return;
    // Applies to both ways of finding c, so a place outside the chart's categories gives no hit.
    if (c < pclGraphe->nGetMinCategorie() || c > pclGraphe->nGetMaxCategorie()) return;
    const int s = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_MINMAX);
    double a = 0, b = 0;
    if (!bMinMax(pclGraphe, s, c, a, b)) return;
    const double t = std::fabs(pclGraphe->clGetAxe(GRF_AXE_VALEURS).dPas / 2);
    // Half a graduation step is added at both ends so that a very short bar can still be hit:
    // values 10 and 20 with a step of 5 accept y from 7.5 to 22.5. The negated form also rejects a
    // NaN y.
    if (!(std::min(a, b) - t <= y && y <= std::max(a, b) + t)) return;
    // clInfo is written only once the bar is hit; the earlier returns leave it as the caller gave
    // it.
    clInfo.nSerie = s;
    clInfo.nCategorie = c;
    clInfo.adValeurs[0] = a;
    clInfo.adValeurs[1] = b;
}

bool CDessinHistoMinMax::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    return bMiseAJourBulleBourse(*this, pclGraphe, psTexte, false);
}

bool CDessinHistoMinMax::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance,
                                            int nSerie, int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    // This skips the bar chart's own version, which places a point among side-by-side bars of kind
    // 1. The result of this call is kept except for pt.y, replaced below.
    if (!CDessinGrapheAvecAxeXDiscret::vbGetPositionPixel(pclGraphe, eProvenance, nSerie, nCategorie, pt, pclErreur))
        return false;
    // The pair is read from the real series number, while the call above takes nSerie as received.
    const int s = pclGraphe->nGetNumSerieReel(nSerie);
    double a = 0, b = 0;
    if (!bMinMax(pclGraphe, s, nCategorie, a, b)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_POINT_SANS_VALEUR);
        return false;
    }
    // Halfway between the ends: values 10 and 20 give the pixel of 15.
    pt.y = pclGraphe->nYToScreen((a + b) / 2, 0);
    return true;
}

bool CDessinHistoMinMax::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    // The value is the one the bar chart drawer uses for an undefined point colour.
    pclGraphe->TraceCarreLegendeCouleur(nItem, prc, 0xFBADC0DEu);
    return true;
}
