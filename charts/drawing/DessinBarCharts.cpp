// The stock bar and candlestick drawers: items of four values per
// category, ticks, shadows and bodies, hit tests and stock tooltips.
#include "charts/drawing/DessinBarCharts.h"

#include <algorithm>
#include <cmath>

#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/OutilsGraphe.h"

using namespace kvgrf;

namespace {
// Ticks and bodies reach this far around a category, in categories.
constexpr double kDEMI_LARGEUR_ITEM = 0.3;
// Indexes into the chart's aclCouleurs table: the outline when bCarreLegendeClair is off, and the
// body of a rising candle.
constexpr int kELEMENT_BORDURE = 6;
constexpr int kELEMENT_HAUSSE = 7;

// The chart's line operations draw from the first position to the second
// in the axis's own direction (they turn them round on a backward axis):
// the two ends are handed over in that order, whichever the caller gives.
void LigneX(CGraphe2DAvecAxe* g, int a, int b, int at, const CCouleur& l, const CCouleur& r, const CCouleur& e) {
    // For a = 40 and b = 10 this hands over 10 then 40, or 40 then 10 when the category direction
    // is 0.
    int p = std::min(a, b), q = std::max(a, b);
    if (g->nGetSensCategorie() == 0) std::swap(p, q);
    g->DessineLigneX(p, q, at, l, r, e);
}
// The same for a vertical stroke, except that the direction tested is the value axis's.
void LigneY(CGraphe2DAvecAxe* g, int a, int b, int at, const CCouleur& l, const CCouleur& r, const CCouleur& e) {
    int p = std::min(a, b), q = std::max(a, b);
    if (g->nGetSensValeurs() == 0) std::swap(p, q);
    g->DessineLigneY(p, q, at, l, r, e);
}
}  // namespace

// Refreshes the tooltip text only when the item found differs from the one remembered in the
// chart. False means the same item, with psTexte untouched. True means the remembered item was
// replaced; if the series or category found is -1, no text is formatted and the previous category
// is kept. Without bOuvertureFermeture, the third and fourth values are passed as 0.
bool bMiseAJourBulleBourse(const CDessinGrapheAvecBarres& clDessin, CGraphe2DAvecAxe* pclGraphe, CTString* psTexte,
                           bool bOuvertureFermeture) {
    const CGrapheInfoXY& clInfo = pclGraphe->clGetInfoXY();
    if (clInfo.nSerie == pclGraphe->nGetSerieInfo() && clInfo.nCategorie == pclGraphe->nGetCategorieInfo())
        return false;
    int nCategorie = pclGraphe->nGetCategorieInfo();
    if (clInfo.nSerie != -1 && clInfo.nCategorie != -1) {
        nCategorie = clInfo.nCategorie;
        clDessin.FormateBulleBourse(pclGraphe, clInfo.nSerie, nCategorie, clInfo.adValeurs[0], clInfo.adValeurs[1],
                                    bOuvertureFermeture ? clInfo.adValeurs[2] : 0,
                                    bOuvertureFermeture ? clInfo.adValeurs[3] : 0, psTexte);
    }
    pclGraphe->SetInfoXY(clInfo.nSerie, nCategorie);
    return true;
}

IDessinGrapheAvecAxe::STBornesDouble CDessinBarCharts::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                eGRAPHEAXE eAxe) {
    if (eAxe != GRF_AXE_VALEURS) return CDessinGrapheAvecBarres::vstCalculeBornesOptimales(pclGraphe, eAxe);
    const double dMin = pclGraphe->dGetMinValeur(), dMax = pclGraphe->dGetMaxValeur();
    // Written as a negation so that a NaN bound is caught along with a minimum above the maximum;
    // both give the empty range 0 to 0.
    if (!(dMin <= dMax)) return {0, 0};
    return {dMin, dMax};
}

// The category axis sits at the lower bound of the value axis, so that bound must be set before
// this is asked.
double CDessinBarCharts::vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    if (eAxe == GRF_AXE_CATEGORIES) return pclGraphe->clGetAxe(GRF_AXE_VALEURS).dMin;
    return CDessinGrapheAvecBarres::vdGetPositionOptimaleAxe(pclGraphe, eAxe);
}

// An item is spread over four consecutive series: nSerie = 5 reads series 5, 6, 7 and 8 at one
// category, giving low, high, start and end in that order. One missing or NaN value rejects the
// whole item, and ad may then be partly filled, so callers must not use it after false.
bool CDessinBarCharts::_s_bValeurs(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double ad[4]) {
    if (nSerie < 1) return false;
    for (int i = 0; i < 4; ++i)
        if (!pclGraphe->bGetValeur(nSerie + i, nCategorie, &ad[i]) || std::isnan(ad[i])) return false;
    return true;
}

// Start and end must both lie within low and high, limits included, so a flat item passes. 10, 20,
// 12, 18 is accepted; 10, 20, 9, 18 is refused because the start is below the low.
bool CDessinBarCharts::_s_bOrdonnees(const double ad[4]) {
    const double dBas = ad[0], dHaut = ad[1], dDebut = ad[2], dFin = ad[3];
    return dBas <= dHaut && dBas <= dDebut && dDebut <= dHaut && dBas <= dFin && dFin <= dHaut;
}

// Gives the screen positions of the centre and both ends of an item. On a plain axis category 4
// spans 3.7 to 4.3; on a time axis with a step of 10 the reach is 3 units either side. An unusable
// step gives a reach of 0, which puts all three positions on the centre. False means the time
// scale has no place for the category.
bool CDessinBarCharts::_s_bPositionsX(const CGraphe2DAvecAxe* pclGraphe, int nCategorie, int& x, int& nGauche,
                                      int& nDroite) {
    double dCentre = nCategorie, dDemi = kDEMI_LARGEUR_ITEM;
    if (pclGraphe->bEchelleTemporelleActive()) {
        if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, nCategorie, dCentre)) return false;
        // On a time axis the item reaches the same fraction of a graduation step.
        const double dPas = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dPas;
        dDemi = std::isfinite(dPas) && dPas > 0 ? kDEMI_LARGEUR_ITEM * dPas : 0;
    }
    x = pclGraphe->nXToScreen(dCentre);
    nGauche = pclGraphe->nXToScreen(dCentre - dDemi);
    nDroite = pclGraphe->nXToScreen(dCentre + dDemi);
    return true;
}

// Draws one item per visible category, using the first series of this chart type as the start of
// the group of four; 0 means there is none. Colours are worked out once here and passed to each
// item.
void CDessinBarCharts::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    const int s = nPremiereSerieDuType(pclGraphe, veGetTypeGraphique());
    if (s == 0) return;
    const STGrapheInfoDivers& d = pclGraphe->clGetParamDessin().stDivers;
    const uint32_t crCouleur = pclGraphe->_vcrGetCouleurSerie(s);
    const uint32_t crBordure = d.bCarreLegendeClair ? crPlusClair(crCouleur) : d.aclCouleurs[kELEMENT_BORDURE].nGetValeur();
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (nPremiere > nDerniere) return;
    const bool bNaturel = pclGraphe->nGetSensCategorie() != 0;
    // The 64-bit counter keeps the difference of two extreme category numbers from overflowing.
    // With 3 to 6 visible, a backward axis draws 6, 5, 4, 3.
    for (int64_t i = 0; i <= int64_t{nDerniere} - nPremiere; ++i) {
        const int c = static_cast<int>(bNaturel ? nPremiere + i : nDerniere - i);
        _vDessineBarCharts(pclGraphe, s, c, crCouleur, crBordure);
    }
}

void CDessinBarCharts::_vDessineBarCharts(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                          uint32_t crCouleur, uint32_t crBordure) {
    double ad[4];
    // An incomplete or inconsistent item is skipped whole, never drawn in part.
    if (!_s_bValeurs(pclGraphe, nSerie, nCategorie, ad) || !_s_bOrdonnees(ad)) return;
    int x = 0, nGauche = 0, nDroite = 0;
    if (!_s_bPositionsX(pclGraphe, nCategorie, x, nGauche, nDroite)) return;
    const int yBas = pclGraphe->nYToScreen(ad[0], 0), yHaut = pclGraphe->nYToScreen(ad[1], 0);
    const int yDebut = pclGraphe->nYToScreen(ad[2], 0), yFin = pclGraphe->nYToScreen(ad[3], 0);
    const CCouleur cl(crCouleur), clBord(crBordure);
    // The start value's tick runs from nGauche to the stem and the end value's tick from the stem
    // to nDroite, so the side tells them apart.
    auto Ouverture = [&] { LigneX(pclGraphe, nGauche, x, yDebut, cl, cl.clPlusClair(), clBord); };
    auto Fermeture = [&] { LigneX(pclGraphe, x, nDroite, yFin, cl, cl.clPlusClair(), clBord); };
    // Screen order: the tick nearer the start of the category axis first.
    if (pclGraphe->nGetSensCategorie() != 0) {
        Ouverture();
        LigneY(pclGraphe, yBas, yHaut, x, cl, cl.clPlusFonce(), clBord);
        Fermeture();
    } else {
        Fermeture();
        LigneY(pclGraphe, yBas, yHaut, x, cl, cl.clPlusFonce(), clBord);
        Ouverture();
    }
}

// Finds the item under a screen point by turning the point back into axis units. On a miss it
// returns without writing clInfo, so the caller's initial contents stand.
void CDessinBarCharts::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    const double x = pclGraphe->dScreenToX(pt.x);
    int c = 0;
    if (pclGraphe->bEchelleTemporelleActive())
        c = pclGraphe->clGetEchelleTemporelle().nGetCategorie(*pclGraphe, x, _s_dPrecisionXTemps(pclGraphe));
    else if (!bEntierDepuisDouble(std::floor(x + 0.5), &c))
        return;
    if (c < pclGraphe->nGetMinCategorie() || c > pclGraphe->nGetMaxCategorie()) return;
    const int s = nPremiereSerieDuType(pclGraphe, veGetTypeGraphique());
    double ad[4];
    if (s == 0 || !_s_bValeurs(pclGraphe, s, c, ad)) return;
    // Half a graduation of tolerance makes short items reachable: with a step of 10, an item from
    // 20 to 30 answers from 15 to 35. The absolute value keeps the margin positive for a negative
    // step.
    const double t = std::fabs(pclGraphe->clGetAxe(GRF_AXE_VALEURS).dPas / 2);
    const double y = pclGraphe->dScreenToY(pt.y, 0);
    // The first two values may come in either order, since _s_bOrdonnees is not consulted here.
    // The negated form also rejects a NaN position.
    if (!(std::min(ad[0], ad[1]) - t <= y && y <= std::max(ad[0], ad[1]) + t)) return;
    clInfo.nSerie = s;
    clInfo.nCategorie = c;
    for (int i = 0; i < 4; ++i) clInfo.adValeurs[i] = ad[i];
}

bool CDessinBarCharts::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    return bMiseAJourBulleBourse(*this, pclGraphe, psTexte, true);
}

// The candlestick form of an item: it passes the same checks as the plain bar, but start and end
// bound a filled body instead of being ticks.
void CDessinChandelier::_vDessineBarCharts(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                           uint32_t crCouleur, uint32_t crBordure) {
    double ad[4];
    if (!_s_bValeurs(pclGraphe, nSerie, nCategorie, ad) || !_s_bOrdonnees(ad)) return;
    int x = 0, nGauche = 0, nDroite = 0;
    if (!_s_bPositionsX(pclGraphe, nCategorie, x, nGauche, nDroite)) return;
    // Equal start and end count as rising. Start 12 and end 18 give a body from 12 to 18 in the
    // rising colour; 18 and 12 give the same body in the series colour.
    const bool bHausse = ad[2] <= ad[3];
    const CCouleur clCorps =
        bHausse ? pclGraphe->clGetParamDessin().stDivers.aclCouleurs[kELEMENT_HAUSSE] : CCouleur(crCouleur);
    const double dCorpsBas = bHausse ? ad[2] : ad[3];
    const double dCorpsHaut = bHausse ? ad[3] : ad[2];
    const int yBas = pclGraphe->nYToScreen(ad[0], 0), yHaut = pclGraphe->nYToScreen(ad[1], 0);
    const int yCorpsBas = pclGraphe->nYToScreen(dCorpsBas, 0), yCorpsHaut = pclGraphe->nYToScreen(dCorpsHaut, 0);
    const CCouleur clBord(crBordure);
    const CCouleur clRelief(crPlusFonce(clCorps.nGetValeur()));
    // Clamped before narrowing, since 300 would otherwise wrap round to 44.
    const uint8_t nOpacite = static_cast<uint8_t>(std::clamp(pclGraphe->nGetOpaciteSerie(nSerie), 0, 255));
    // The shadows stop at the body's edges instead of crossing it, so no line shows through a body
    // drawn at partial opacity.
    auto OmbreBasse = [&] { LigneY(pclGraphe, yBas, yCorpsBas, x, clBord, clRelief, clBord); };
    auto OmbreHaute = [&] { LigneY(pclGraphe, yCorpsHaut, yHaut, x, clBord, clRelief, clBord); };
    auto Corps = [&] {
        pclGraphe->DessineRectangleXY(nGauche, yCorpsBas, nDroite, yCorpsHaut, clCorps, clBord, nOpacite);
    };
    // Pieces are painted from the low end to the high end, or the reverse when the value direction
    // is 0, with the body between the shadows either way.
    if (pclGraphe->nGetSensValeurs() != 0) {
        OmbreBasse();
        Corps();
        OmbreHaute();
    } else {
        OmbreHaute();
        Corps();
        OmbreBasse();
    }
}
