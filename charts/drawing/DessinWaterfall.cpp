// The waterfall drawer: running totals, total and subtotal categories,
// colours by bar kind, labels, hit tests and positions.
#include "charts/drawing/DessinWaterfall.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"
#include "charts/series/SerieCategories.h"

using namespace kvgrf;

namespace {
constexpr int kTYPE_SERIE_WATERFALL = 35;
// Marks a category for which neither a point colour nor a kind colour was found. vDessine tests
// for it and falls back to the series colour.
constexpr uint32_t kCOULEUR_WATERFALL_NON_DEFINIE = 0xFBADC0DEu;
// A kind's colour of -3: the kind has no colour of its own.
constexpr uint32_t kCOULEUR_WATERFALL_SANS = 0xFFFFFFFDu;
constexpr int kTEXTE_MASQUE_VALEURS_WATERFALL = 7;
// The category types of the chart's category series.
constexpr int kCATEGORIE_TOTAL = 1;
constexpr int kCATEGORIE_SOUS_TOTAL = 2;

// Without a category series every category reads as 0, an ordinary value, so no total or subtotal
// bar appears.
int eTypeCategorie(const CGraphe2DAvecAxe* pclGraphe, int c) {
    CSerieCategories* pcl = pclGraphe->clGetData().pclGetCategories();
    return pcl ? pcl->eGetTypeCategorieWaterfall(c) : 0;
}

// An index outside the colour table reads as "no colour of its own" and never reaches the array.
uint32_t crCouleurType(const CGraphe2DAvecAxe* pclGraphe, int eType) {
    if (eType < 0 || eType >= GRF_NB_COULEURS_WATERFALL) return kCOULEUR_WATERFALL_SANS;
    return pclGraphe->clGetParamDessin().stDivers.aclWaterfall[eType].nGetValeur();
}

// The value of the waterfall series at c at the current animation step;
// 0 when it has none.
double dValeurCategorie(const CGraphe2DAvecAxe* pclGraphe, int s, int c) {
    double v = 0;
    // A missing or non-finite value counts as 0, so its bar is flat and the running total goes on
    // unchanged. A NaN let through here would spread to the bars that build on that total. The s <
    // 1 test covers a chart with no series of this kind.
    if (s < 1 || !pclGraphe->_vCalculeValeurAnim(s, c, &v) || !std::isfinite(v)) return 0;
    return v;
}
}  // namespace

bool CDessinWaterfall::bGetBarre(int nCategorie, STBarreCategorie& st) const {
    // The bars are stored from m_nPremiereCategorie on, so with a first category of 3, category 5
    // is at index 2. The subtraction is done in 64 bits because the difference of two ints can
    // overflow. On false, st is left as it was.
    const int64_t i = int64_t{nCategorie} - m_nPremiereCategorie;
    if (i < 0 || i >= static_cast<int64_t>(m_tabBarres.size())) return false;
    st = m_tabBarres[static_cast<size_t>(i)];
    return true;
}

// Rebuilds m_tabBarres in one pass, one bar per category in order, and returns the lowest and
// highest bar ends. dCumul is the running total, dSection the sum since the last total or
// subtotal. Values 10, 5, -3, then a subtotal and a total give the bars 0 to 10, 10 to 15, 15 to
// 12, 10 to 12 and 0 to 12.
IDessinGrapheAvecAxe::STBornesDouble CDessinWaterfall::__stCalculeBarres(CGraphe2DAvecAxe* pclGraphe) {
    m_tabBarres.clear();
    const int nPremiere = pclGraphe->nGetMinCategorie();
    const int nDerniere = pclGraphe->nGetMaxCategorie();
    m_nPremiereCategorie = nPremiere;
    const int s = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_WATERFALL);
    const bool bSousTotalSansCouleur = crCouleurType(pclGraphe, WATERFALL_SOUS_TOTAL) == kCOULEUR_WATERFALL_SANS;
    double dBas = DBL_MAX, dHaut = -DBL_MAX;
    // On an empty range the count could be negative and turn into a huge size_t, hence the test.
    if (nPremiere <= nDerniere) m_tabBarres.reserve(static_cast<size_t>(int64_t{nDerniere} - nPremiere + 1));
    double dCumul = 0, dSection = 0;
    // The last total or subtotal met, or the first category before there is one; the current
    // section starts at k + 1.
    int64_t k = nPremiere;
    // A 64-bit counter ends the loop even when nDerniere is INT32_MAX, where an int would
    // overflow.
    for (int64_t c64 = nPremiere; c64 <= nDerniere; ++c64) {
        const int c = static_cast<int>(c64);
        STBarreCategorie st;
        const int eType = eTypeCategorie(pclGraphe, c);
        if (eType == kCATEGORIE_TOTAL) {
            // A total stands on 0 and only shows dCumul without changing it, so the next bar
            // carries on from the same level. It also closes the section.
            st.dBas = 0;
            st.dHaut = dCumul;
            dSection = 0;
            k = c;
            st.eType = WATERFALL_TOTAL;
        } else if (eType == kCATEGORIE_SOUS_TOTAL) {
            // The section runs from the bar after the last total or subtotal.
            STBarreCategorie stDebut;
            double b = 0;
            if (k + 1 <= INT32_MAX && bGetBarre(static_cast<int>(k + 1), stDebut))
                b = dValeurCategorie(pclGraphe, s, static_cast<int>(k + 1)) >= 0 ? stDebut.dBas : stDebut.dHaut;
            st.dBas = b;
            st.dHaut = b + dSection;
            st.bNegatif = dSection < 0;
            dCumul = b + dSection;
            dSection = 0;
            k = c;
            // Without a subtotal colour the type stays 0, and the bar takes the rise or fall
            // colour further down.
            st.eType = c == nPremiere ? WATERFALL_TOTAL : bSousTotalSansCouleur ? 0 : WATERFALL_SOUS_TOTAL;
        } else {
            const double v = dValeurCategorie(pclGraphe, s, c);
            // The first category is the opening level, not part of a section: with 10, 5, -3 the
            // section's sum is 2, not 12.
            if (c != nPremiere) dSection += v;
            // dBas is where the bar starts and dHaut where it ends, not the lower and the upper
            // value: after a total of 15, a value of -3 gives dBas 15 and dHaut 12. Code that
            // needs an ordered pair has to take the min and max.
            st.dBas = dCumul;
            st.dHaut = dCumul + v;
            dCumul += v;
            st.eType = c == nPremiere ? WATERFALL_TOTAL : 0;
        }
        // A type still at 0 is settled by direction; a flat bar counts as WATERFALL_AUTRE, not as
        // a rise.
        if (st.eType == 0) st.eType = st.dHaut > st.dBas ? WATERFALL_HAUSSE : WATERFALL_AUTRE;
        // Both ends count: a falling bar reaches below its start.
        dBas = std::min({dBas, st.dBas, st.dHaut});
        dHaut = std::max({dHaut, st.dBas, st.dHaut});
        m_tabBarres.push_back(st);
    }
    // With no category the two limits keep their starting values, so the test fails and the bounds
    // are 0 and 0.
    if (!(dBas <= dHaut)) return {0, 0};
    return {dBas, dHaut};
}

// Computing the value axis bounds also fills m_tabBarres, which drawing, labels, hit tests and
// positions read, so it has to come before them.
IDessinGrapheAvecAxe::STBornesDouble CDessinWaterfall::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                eGRAPHEAXE eAxe) {
    if (eAxe != GRF_AXE_VALEURS) return CDessinHistogramme::vstCalculeBornesOptimales(pclGraphe, eAxe);
    STBornesDouble stFinales;
    {
        // The axis of the final values: it stays still while the bars grow.
        const CSansEtapeAnim clFinale(pclGraphe);
        stFinales = __stCalculeBarres(pclGraphe);
        // Without an animation the final bars are already the ones to draw. Otherwise the second
        // pass must come last, outside the scope of clFinale, so that m_tabBarres ends up with the
        // current step and not the final values.
        if (!clFinale.bAnimation()) return stFinales;
    }
    __stCalculeBarres(pclGraphe);  // the bars of the current step
    return stFinales;
}

double CDessinWaterfall::vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    // The category axis sits at the bottom of the value range, not at 0, so bars below 0 stay on
    // the same side of it as the others.
    if (eAxe == GRF_AXE_CATEGORIES) return pclGraphe->clGetAxe(GRF_AXE_VALEURS).dMin;
    return CDessinGrapheAvecAxeBase::vdGetPositionOptimaleAxe(pclGraphe, eAxe);
}

// A colour set on the point wins over the colour of the bar's kind. With neither, or with no bar
// computed for the category, the caller gets the undefined marker and chooses its own colour.
uint32_t CDessinWaterfall::vcrGetCouleurCategorieWaterfall(const CGraphe2DAvecAxe* pclGraphe, int nSerie,
                                                           int nCategorie) {
    if (nSerie < 1) nSerie = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_WATERFALL);
    if (nSerie >= 1) {
        const uint32_t crPoint = pclGraphe->crGetCouleurPoint(nSerie, nCategorie, true);
        if (crPoint != kCOULEUR_WATERFALL_NON_DEFINIE) return crPoint;
    }
    STBarreCategorie st;
    if (!bGetBarre(nCategorie, st)) return kCOULEUR_WATERFALL_NON_DEFINIE;
    const uint32_t cr = crCouleurType(pclGraphe, st.eType);
    return cr == kCOULEUR_WATERFALL_SANS ? kCOULEUR_WATERFALL_NON_DEFINIE : cr;
}

// The number shown for a bar in labels and hit tests. A subtotal gives its section's sum, not the
// level reached: a bar from 10 to 12 reads 2. An ordinary category gives its own value.
double CDessinWaterfall::dValeurBarre(const CGraphe2DAvecAxe* pclGraphe, int nCategorie,
                                      const STBarreCategorie& st) const {
    switch (eTypeCategorie(pclGraphe, nCategorie)) {
    case kCATEGORIE_SOUS_TOTAL: {
        // The section's sum, with its sign.
        const double d = std::fabs(st.dHaut - st.dBas);
        return st.bNegatif ? -d : d;
    }
    case kCATEGORIE_TOTAL: return st.dHaut != 0 ? st.dHaut : st.dBas;
    default: return dValeurCategorie(pclGraphe, nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_WATERFALL), nCategorie);
    }
}

void CDessinWaterfall::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    const int s = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_WATERFALL);
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (s == 0 || nPremiere > nDerniere) return;
    const STGrapheInfoDivers& d = pclGraphe->clGetParamDessin().stDivers;
    const uint32_t crSerie = pclGraphe->_vcrGetCouleurSerie(s);
    // Clamped before the cast, since 256 would otherwise wrap to 0 and make the bars vanish.
    const uint8_t nOpacite = static_cast<uint8_t>(std::clamp(pclGraphe->nGetOpaciteSerie(s), 0, 255));
    const bool bNaturel = pclGraphe->nGetSensCategorie() != 0;
    // The walk goes from left to right on screen in both directions. On a backward axis it starts
    // at the last category, and spacing and width are negative: with a left edge at 0, spacing -5
    // and width -30, x starts at 35, the bar covers 35 to 5, and the next x is 75.
    double x = bNaturel ? pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement
                        : pclGraphe->nXToScreen(nDerniere + 0.5) - m_nEspacement - m_dLargeurBarre;
    const double dPas = 2.0 * m_nEspacement + m_dLargeurBarre;
    for (int64_t i = 0; i <= int64_t{nDerniere} - nPremiere; ++i, x += bNaturel ? dPas : -dPas) {
        const int c = static_cast<int>(bNaturel ? nPremiere + i : nDerniere - i);
        uint32_t crCouleur = vcrGetCouleurCategorieWaterfall(pclGraphe, s, c);
        if (crCouleur == kCOULEUR_WATERFALL_NON_DEFINIE) crCouleur = crSerie;
        const uint32_t crBordure = d.bCarreLegendeClair ? crPlusClair(crCouleur) : d.aclCouleurs[6].nGetValeur();
        DessineBarreWaterfall(pclGraphe, c, x, crCouleur, crBordure, nOpacite);
    }
}

void CDessinWaterfall::DessineBarreWaterfall(CGraphe2DAvecAxe* pclGraphe, int nCategorie, double x,
                                             uint32_t crCouleur, uint32_t crBordure, uint8_t nOpacite) {
    STBarreCategorie st;
    if (!bGetBarre(nCategorie, st)) return;  // not computed: no bar
    // The corners are passed as they come: a falling bar starts above its end, and a backward axis
    // gives a negative width.
    pclGraphe->DessineRectangleXY(nPixelDepuisDouble(x), pclGraphe->nYToScreen(st.dBas, 0),
                                  nPixelDepuisDouble(x + m_dLargeurBarre), pclGraphe->nYToScreen(st.dHaut, 0),
                                  CCouleur(crCouleur), CCouleur(crBordure), nOpacite);
}

void CDessinWaterfall::vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) {
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (nPremiere > nDerniere || !pclGraphe->bGetComplement(-1, 0)) return;
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const CAxe& clAxe = pclGraphe->clGetAxe(GRF_AXE_VALEURS);
    IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    // The middle of the first bar. Spacing and width carry the sign of the axis, so this walk
    // needs no separate case for a backward one.
    double x = pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement + m_dLargeurBarre / 2;
    for (int64_t c64 = nPremiere; c64 <= nDerniere; ++c64, x += 2.0 * m_nEspacement + m_dLargeurBarre) {
        const int c = static_cast<int>(c64);
        STBarreCategorie st;
        // The label is placed at dHaut, so a bar whose end lies outside the axis gets none, even
        // if part of it is visible. The loop still advances x for a skipped category.
        if (!bGetBarre(c, st) || !(st.dHaut >= clAxe.dMin && st.dHaut <= clAxe.dMax)) continue;
        CTString sTexte;
        pclGraphe->ConstruitEtFormateValeurDirect(dValeurBarre(pclGraphe, c, st), &sTexte,
                                                  kTEXTE_MASQUE_VALEURS_WATERFALL, -1);
        CDessinHistogramme::DessineValeur(pclGraphe, piPolice, nPixelDepuisDouble(x),
                                          pclGraphe->nYToScreen(st.dHaut, 0), sTexte.pszGet());
    }
    if (piPolice) piPolice->Release();
}

void CDessinWaterfall::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    int c = 0;
    // Rounds to the category whose cell holds the point: 2.4 gives 2 and 2.5 gives 3. On any miss
    // clInfo is left untouched.
    if (!bEntierDepuisDouble(std::floor(pclGraphe->dScreenToX(pt.x) + 0.5), &c)) return;
    if (c < pclGraphe->nGetMinCategorie() || c > pclGraphe->nGetMaxCategorie()) return;
    STBarreCategorie st;
    if (!bGetBarre(c, st)) return;
    const double y = pclGraphe->dScreenToY(pt.y, 0);
    // Half an axis step of tolerance on both sides keeps flat or very thin bars reachable: with a
    // step of 10, a bar from 10 to 12 answers from 5 to 17.
    const double t = std::fabs(pclGraphe->clGetAxe(GRF_AXE_VALEURS).dPas / 2);
    if (!(std::min(st.dBas, st.dHaut) - t <= y && y <= std::max(st.dBas, st.dHaut) + t)) return;
    clInfo.nSerie = nPremiereSerieDuType(pclGraphe, kTYPE_SERIE_WATERFALL);
    clInfo.nCategorie = c;
    clInfo.adValeurs[0] = dValeurBarre(pclGraphe, c, st);
}

bool CDessinWaterfall::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                                          int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    // The base call fills pt first; only y is then replaced, by the middle of the bar, so a bar
    // from 10 to 12 is placed at 11.
    if (!CDessinGrapheAvecAxeXDiscret::vbGetPositionPixel(pclGraphe, eProvenance, nSerie, nCategorie, pt, pclErreur))
        return false;
    STBarreCategorie st;
    if (nCategorie < pclGraphe->nGetMinCategorie() || nCategorie > pclGraphe->nGetMaxCategorie() ||
        !bGetBarre(nCategorie, st)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_POINT_SANS_VALEUR);
        return false;
    }
    pt.y = pclGraphe->nYToScreen((st.dBas + st.dHaut) / 2, 0);
    return true;
}

bool CDessinWaterfall::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    pclGraphe->TraceCarreLegendeCouleur(nItem, prc, kCOULEUR_WATERFALL_NON_DEFINIE);
    return true;
}
