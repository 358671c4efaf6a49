// The bar chart drawer: layout of the bars in each category, the bars, the
// value labels, the legend picture, hit tests and pixel positions.
#include "charts/drawing/DessinHistogramme.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/drawing/OutilsDessinAxe.h"
// ---- The drawers the registry below hands out ----
#include "charts/drawing/DessinGrapheComposite.h"
#include "charts/drawing/DessinGrapheNuage.h"
#include "charts/drawing/DessinHeatMap.h"
#include "charts/drawing/DessinHistoEmpile.h"
#include "charts/entree/ModuleGRF.h"
// ---- The module's error object, which the file used without including ----
#include "charts/entree/ErreurModule6.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"

using namespace kvgrf;

namespace {

// The series of kind 1 the bars are drawn for, in series order.
constexpr int kTYPE_SERIE_BARRES = 1;
// The value crGetCouleurPoint and crGetCouleurBordurePoint are compared with in vDessine: when
// they return it, the point has no colour of its own and the series' colour stays.
constexpr uint32_t kCOULEUR_POINT_NON_DEFINIE = 0xFBADC0DEu;
// The stock-item tooltip when neither the point nor the chart gives one.
constexpr unsigned kMSG_BULLE_BOURSE_BARRES = 5636;
constexpr int kTEXTE_BULLE_BOURSE_BARRES = 5;
constexpr int kTEXTE_MASQUE_VALEURS_BARRES = 7;

void RemplaceMarqueBulle(CTString& s, const wchar_t* pszQuoi, const wchar_t* pszPar) {
    if (s.nNbOcc(pszQuoi) > 0) s.Remplace(pszQuoi, pszPar, 0);
}

}  // namespace

// ---- CDessinGrapheAvecBarres ----

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheAvecBarres::vstCalculeBornesGraduations(
    CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe, STBornesDouble& stBornes) {
    // Only the category axis is handled here, where the graduations have to cover whole
    // categories.
    if (eAxe != GRF_AXE_CATEGORIES)
        return CDessinGrapheAvecAxeXDiscret::vstCalculeBornesGraduations(pclGraphe, eAxe, stBornes);
    const CAxe& clAxe = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES);
    const double s = clAxe.dPas;
    // The step is a divisor below, and a NaN or infinite bound could not become a graduation
    // count. The negated test also catches a NaN step.
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(clAxe.dMin) || !std::isfinite(clAxe.dMax)) return {0, 0};
    const double a = std::ceil(clAxe.dMin);
    const double b = std::floor(clAxe.dMax);
    // n is the index of the last graduation, counted from 0. Categories 1 to 10 with a step of 3
    // give ceil(10 / 3) - 1 = 3, hence graduations 0 to 3.
    double n = std::ceil((b - a + 1) / s) - 1;
    // Also covers an empty range, whose n would be negative, and limits n before it is converted
    // to an integer.
    n = std::clamp(n, 0.0, static_cast<double>(nMaxGraduations(pclGraphe, GRF_AXE_CATEGORIES)));
    const STGrapheInfoAxes& stAxes = pclGraphe->clGetParamDessin().stAxes;
    // Bounds fixed by the user or by the time scale stay.
    (void)stAxes;
    if (!pclGraphe->bOrigineXMin()) stBornes.dMin = a;
    // The upper bound is stretched to complete the last step: in the example above (3 + 1) * 3 + 1
    // - 1 = 12, so the last graduation covers 10 to 12.
    if (!pclGraphe->bOrigineXMax()) stBornes.dMax = (n + 1) * s + a - 1;
    return {0, static_cast<int32_t>(n)};
}

void CDessinGrapheAvecBarres::FormateBulleBourse(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double dMin,
                                                 double dMax, double dDebut, double dFin, CTString* psTexte) const {
    // The text is chosen in the order point, chart, module message, and the marks in it are then
    // replaced. Each mark has a French and an English form.
    if (!psTexte) return;
    const wchar_t* pszCategorie = pclGraphe->pszGetLabelCategorie(nCategorie);
    if (!pszCategorie) pszCategorie = L"";
    const wchar_t* psz = pclGraphe->clGetData().pszGetBulle(nSerie, nCategorie);
    if (!psz || !*psz) psz = pclGraphe->clGetParamDessin().pszGetTexte(kTEXTE_BULLE_BOURSE_BARRES);
    if (psz && *psz) {
        psTexte->Set(psz);
        const wchar_t* pszSerie = pclGraphe->clGetData().pszGetLabelSerie(nSerie);
        if (!pszSerie) pszSerie = L"";
        // The names go in before the values, and only into a custom text; the module message
        // receives the category as a parameter instead.
        RemplaceMarqueBulle(*psTexte, L"[%SERIE%]", pszSerie);
        RemplaceMarqueBulle(*psTexte, L"[%SERIES%]", pszSerie);
        RemplaceMarqueBulle(*psTexte, L"[%CATEGORIE%]", pszCategorie);
        RemplaceMarqueBulle(*psTexte, L"[%CATEGORY%]", pszCategorie);
    } else {
        _CXErrorModule6 clMessage;
        // The line break is passed only along with a category name, so an unnamed category does
        // not leave an empty first line.
        clMessage.AddUserMessage(&gstMyModuleInfo6, kMSG_BULLE_BOURSE_BARRES, pszCategorie, *pszCategorie ? L"\r\n" : L"");
        psTexte->Set(clMessage.pszGetUserMessage());
    }
    const struct {
        const wchar_t* pszMarque;
        double dValeur;
    } astValeurs[] = {{L"[%MIN%]", dMin},   {L"[%MAX%]", dMax},   {L"[%DEBUT%]", dDebut},
                      {L"[%OPEN%]", dDebut}, {L"[%FIN%]", dFin}, {L"[%CLOSE%]", dFin}};
    for (const auto& st : astValeurs) {
        // A value is formatted only if its mark occurs. This loop runs for the module message too,
        // so that text can hold the same value marks.
        if (psTexte->nNbOcc(st.pszMarque) == 0) continue;
        CTString sValeur;
        pclGraphe->ConstruitEtFormateValeurDirect(st.dValeur, &sValeur, kTEXTE_MASQUE_VALEURS_BARRES, -1);
        psTexte->Remplace(st.pszMarque, sValeur.pszGet(), 0);
    }
}

// ---- CDessinHistogramme ----

IDessinGrapheAvecAxe::STBornesDouble CDessinHistogramme::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                  eGRAPHEAXE eAxe) {
    // These bounds remain the answer for the other axes, for bars that are not aggregated, and
    // when the groups hold no usable value.
    STBornesDouble st = CDessinGrapheAvecBarres::vstCalculeBornesOptimales(pclGraphe, eAxe);
    // The values of aggregated categories are what the bars show.
    const int eAlgo = _eGetAlgoAgregation(pclGraphe);
    if (eAxe != GRF_AXE_VALEURS || eAlgo == AGREGATION_AUCUNE) return st;
    // _nDistanceAgregation derives the size of a group from m_dLargeurBarre, so the width must be
    // set before the walk starts.
    if (vbDonneesAgregees(pclGraphe)) vAjusteParams(pclGraphe);  // the groups need the bar width
    // The walk covers the chart's whole category range, not just the visible part.
    IIterateurCategorie* pi =
        _piParcoursCategories(pclGraphe, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie());
    // Starting from 0 keeps the base of the bars in the range: values from 5 to 12 still give a
    // lower bound of 0.
    double dBas = 0, dHaut = -DBL_MAX;
    bool bValeur = false;
    const int nMinS = pclGraphe->nMinSerie(-1), nMaxS = pclGraphe->nMaxSerie(-1);
    for (; pi && pi->vbIteratorValid(); pi->vIteratorNext())
        for (int s = nMinS; s >= 1 && s <= nMaxS; ++s) {
            double v = 0;
            // A single infinite value would make the axis range useless, so it is passed over like
            // a missing one.
            if (!bSerieDuType(pclGraphe, s, kTYPE_SERIE_BARRES) || !pi->vbGetSeriesValue(s, v) || !std::isfinite(v))
                continue;
            dBas = std::min(dBas, v);
            dHaut = std::max(dHaut, v);
            bValeur = true;
        }
    if (pi) pi->vRelease();
    // The sampler caches by series. The samples of this walk, made over the full range with the
    // width of the moment, are dropped so that a later walk does not pick them up.
    pclGraphe->ViderCacheEchantillons();
    // Without any value the discrete bounds stand (not an inverted range).
    if (!bValeur) return st;
    st.dMin = dBas;
    st.dMax = dHaut;
    return st;
}

// Series of other kinds in a mixed chart take no place among the bars.
int CDessinHistogramme::vnNbBarres(CGraphe2DAvecAxe* pclGraphe) { return pclGraphe->nNbSerie(kTYPE_SERIE_BARRES); }

bool CDessinHistogramme::vbDonneesAgregees(const CGraphe2DAvecAxe* pclGraphe) const {
    return _eGetAlgoAgregation(pclGraphe) != AGREGATION_AUCUNE;
}

// ---- Aggregated categories ----
bool CDessinHistogramme::CSourceAgregation::vbGetPositionEcran(int, int nCategorie, CPoint2D& pt) const {
    // Gives the sampler the place of a category along the category axis; the other coordinate is a
    // constant 0. Without an active time scale the category number is the axis value itself.
    if (pclGraphe == nullptr) return false;
    double x = nCategorie;
    // On a time axis a category whose time cannot be found has no position, which is reported as
    // false rather than as a place at its number.
    if (pclGraphe->bEchelleTemporelleActive() &&
        !pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, nCategorie, x))
        return false;
    pt = CPoint2D(pclGraphe->nXToScreen(x), 0);
    return true;
}

bool CDessinHistogramme::CSourceAgregation::vbGetValeur(int nSerie, int nCategorie, double& dValeur) const {
    // Values come from the chart unchanged; combining them into groups is left to the sampler.
    return pclGraphe != nullptr && pclGraphe->vbGetValeur(nSerie, nCategorie, &dValeur);
}

int CDessinHistogramme::_nDistanceAgregation(CGraphe2DAvecAxe* pclGraphe) {
    // The width in pixels of one category's bars: 3 bars of width -2.5 (backward axis) give 7.5,
    // rounded down to 7.
    const double d = std::floor(std::fabs(pclGraphe->nNbBarresTotales() * m_dLargeurBarre));
    // The distance is at least 1. NaN fails both comparisons and also ends up as 1, as does a
    // width too large for an int.
    return d >= 1 && d < INT32_MAX ? static_cast<int>(d) : 1;
}

IIterateurCategorie* CDessinHistogramme::_piParcoursCategories(CGraphe2DAvecAxe* pclGraphe, int nPremiere,
                                                              int nDerniere) {
    // Drawing, labels, hit tests and the aggregated bounds all take their categories from here, so
    // they see the same groups. The iterator may be null, and the caller releases it with
    // vRelease.
    const int eAlgo = _eGetAlgoAgregation(pclGraphe);
    const int nMinS = pclGraphe->nMinSerie(-1);
    if (eAlgo == AGREGATION_AUCUNE) return pclGraphe->DemarreParcoursCategorie(nMinS, nPremiere, nDerniere, 0);
    // The sampler receives the address of this member, so the source outlives this call. There is
    // one per drawer: the next aggregated walk sets its chart again.
    m_clSourceAgregation.pclGraphe = pclGraphe;
    // Keyed by the first series of bars: the sampler caches by series, and
    // another drawer of a mixed chart may sample its own first series.
    const int nSerieCle = pclGraphe->nMinSerie(kTYPE_SERIE_BARRES);
    // Without any series of bars the key falls back to the chart's first series.
    return pclGraphe->vpiGetEchantilloneur()->vpiAgrege(static_cast<EAlgoAgregationEchantillon>(eAlgo),
                                                        &m_clSourceAgregation, nSerieCle >= 1 ? nSerieCle : nMinS,
                                                        nPremiere, nDerniere, _nDistanceAgregation(pclGraphe));
}

int CDessinHistogramme::_eGetAlgoAgregation(const CGraphe2DAvecAxe* pclGraphe) const {
    const int e = pclGraphe->clGetParamDessin().stDivers.eAgregationBarres;
    // On a chart with a time scale the setting 0 becomes algorithm 1, so its bars are aggregated
    // without being asked to be. Code that needs the algorithm must call this method instead of
    // reading the setting.
    if (e == 0 && pclGraphe->bEchelleTemporelle()) return 1;
    return e;
}

double CDessinHistogramme::__dCalculeTailleMinBarreAgregee(CGraphe2DAvecAxe* pclGraphe) {
    // Date-only categories give a day's slot, time-only a second's.
    const double dEchelle = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dEchelle;
    // Returns a width in axis units, which the caller multiplies by the scale. The scale is tested
    // first because it divides the spacing.
    if (pclGraphe->bEchelleTemporelleActive() && dEchelle != 0 && std::isfinite(dEchelle)) {
        const int eMode = pclGraphe->clGetEchelleTemporelle().eGetModeLibelle();
        // One spacing is taken off the day's 86400000 ms. With 0.000001 pixel per ms and a spacing
        // of 2 this leaves 84400000, or 84.4 pixels for the whole group.
        if (eMode == CEchelleTemporelle::LIBELLE_DATE) return 86400000.0 - m_nEspacement / dEchelle;
        if (eMode == CEchelleTemporelle::LIBELLE_HEURE) return 1000.0 - m_nEspacement / dEchelle;
    }
    // A side effect the caller relies on: where the slot is simply the axis step, no spacing is
    // kept around the bars.
    m_nEspacement = 0;
    return pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dPas;
}

void CDessinHistogramme::vAjusteParams(CGraphe2DAvecAxe* pclGraphe) {
    const double dEchelle = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dEchelle;
    // Without a usable scale the bars get no width. The hit test of aggregated bars refuses a zero
    // width before dividing by it.
    if (!std::isfinite(dEchelle)) {
        m_dLargeurBarre = 0;
        m_nEspacement = 0;
        return;
    }
    m_nEspacement = pclGraphe->nGetEspacement();
    // Spacing and width take the sign of the scale, so adding them to a screen position moves
    // towards higher categories in both axis directions.
    if (!(dEchelle > 0)) m_nEspacement = -m_nEspacement;
    // At least 1, because the count divides the width just below.
    const int nBarres = std::max(1, pclGraphe->nNbBarresTotales());
    // Scale 50, spacing 5 and 4 bars give (50 - 10) / 4 = 10; with scale -50 the spacing is -5 and
    // the width -10.
    m_dLargeurBarre = (dEchelle - 2.0 * m_nEspacement) / nBarres;
    // The product checks that the width still has the sign of the scale. Scale 6 with spacing 10
    // and one bar gives -14: wide enough, but turned over because the spacing exceeds the cell, so
    // it is refused.
    if (std::fabs(m_dLargeurBarre) >= 5 && m_dLargeurBarre * dEchelle >= 0) return;
    // Aggregated bars take the width of a group.
    if (_eGetAlgoAgregation(pclGraphe) != AGREGATION_AUCUNE) {
        // The call may set m_nEspacement to 0, so the spacing must be read after it, not before.
        m_dLargeurBarre = __dCalculeTailleMinBarreAgregee(pclGraphe) * dEchelle / nBarres;
        if (std::fabs(m_dLargeurBarre) >= 5) return;
        m_nEspacement = 0;
        // Computed again because the spacing is part of the slot width: with 0 the group gets the
        // full day or second.
        m_dLargeurBarre = __dCalculeTailleMinBarreAgregee(pclGraphe) * dEchelle / nBarres;
        return;
    }
    // Bars too narrow for the spacing: the spacing goes.
    m_nEspacement = 0;
    // Scale 12, spacing 3 and 4 bars would give 1.5 pixels; without the spacing the bars are 3
    // pixels wide.
    m_dLargeurBarre = dEchelle / nBarres;
}

void CDessinHistogramme::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    const IDessinGrapheAvecAxe::STBornesEntier stCat{pclGraphe->nGetPremiereCategorieVisible(),
                                                     pclGraphe->nGetDerniereCategorieVisible()};
    if (stCat.nPremier > stCat.nDernier) return;
    const double dAxe = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dPosition;
    // Bars rise from the category axis when it stands above 0, otherwise from 0: a position of 10
    // gives a base of 10, a position of -5 a base of 0.
    const double dBase = dAxe > 0 ? dAxe : 0;
    const STGrapheInfoDivers& d = pclGraphe->clGetParamDessin().stDivers;
    const uint32_t crBordureGraphe = d.aclCouleurs[6].nGetValeur();
    const bool bBordureClaire = d.bCarreLegendeClair != 0;
    const CData& clData = pclGraphe->clGetData();
    const int nMinS = pclGraphe->nMinSerie(-1);
    const int nMaxS = pclGraphe->nMaxSerie(-1);
    const bool bNaturel = pclGraphe->nGetSensCategorie() != 0;

    // What every bar of a series shares, in the order the series are walked.
    std::vector<STSerieBarres> aSeries;
    // On a backward axis the series are walked from last to first, matching the direction in which
    // x moves below. Gathering them once spares these lookups for each category.
    for (int i = 0; nMinS >= 1 && i <= nMaxS - nMinS; ++i) {
        const int s = bNaturel ? nMinS + i : nMaxS - i;
        if (!bSerieDuType(pclGraphe, s, kTYPE_SERIE_BARRES)) continue;
        STSerieBarres st;
        st.nSerie = s;
        st.bSecondaire = clData.bGetAxeSecondaireSerie(s) ? 1 : 0;
        // The same base value can fall on different pixels on the two value axes, so it is
        // converted per series.
        st.nBase = pclGraphe->nYToScreen(dBase, st.bSecondaire);
        st.crCouleur = pclGraphe->_vcrGetCouleurSerie(s);
        st.crBordure = bBordureClaire ? crPlusClair(st.crCouleur) : crBordureGraphe;
        st.nOpacite = static_cast<uint8_t>(std::clamp(pclGraphe->nGetOpaciteSerie(s), 0, 255));
        const wchar_t* pszImage = clData.pszGetNomImageSerie(s);
        // An empty name is stored as null, so the drawing code has just a pointer to test.
        st.pszImage = pszImage && *pszImage ? pszImage : nullptr;
        aSeries.push_back(st);
    }
    IPaletteCouleurGraphe* piPalette = pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN);

    // Aggregated groups when an algorithm is in force.
    IIterateurCategorie* piIter = _piParcoursCategories(pclGraphe, stCat.nPremier, stCat.nDernier);
    if (!piIter) return;
    // Narrow bars wait to be painted once per pixel, except on a chart in
    // relief, whose bars each draw their faces after them.
    m_bBarresEtroites = pclGraphe->piGetPeintre() != nullptr && pclGraphe->nGetProfondeur() == 0;
    // The categories must come in the same order as the positions: x starts below at the last
    // visible one.
    if (!bNaturel) piIter->vReverse(1);
    double x = bNaturel ? pclGraphe->nXToScreen(stCat.nPremier - 0.5) + m_nEspacement
                        : pclGraphe->nXToScreen(stCat.nDernier + 0.5) - m_nEspacement - m_dLargeurBarre;
    // On a backward axis the width and spacing are themselves negative, so the minus sign makes x
    // grow across the screen.
    const double dPasBarre = bNaturel ? m_dLargeurBarre : -m_dLargeurBarre;
    const double dPasCategorie = bNaturel ? 2.0 * m_nEspacement : -2.0 * m_nEspacement;
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    for (; piIter->vbIteratorValid(); piIter->vIteratorNext()) {
        // For a group this is the category it stands at; the point colours below are looked up
        // there.
        const int c = piIter->vnIteratorGetValue();
        // Bars at the category's time, or at the start of their group.
        if (!_bDebutCategorie(pclGraphe, piIter, bNaturel, bTemps, x)) continue;
        for (const STSerieBarres& st : aSeries) {
            // The point's own colours, each bar starting again from its
            // series' (its outline the lighter tint of its own fill).
            uint32_t crCouleur = st.crCouleur, crBordure = st.crBordure;
            // The lookup is made again for each bar, since a point may override the colour of its
            // series.
            const uint32_t crPoint = clData.crGetCouleurPoint(piPalette, st.nSerie, c, true, st.nSerie);
            if (crPoint != kCOULEUR_POINT_NON_DEFINIE) {
                crCouleur = crPoint;
                if (bBordureClaire) crBordure = crPlusClair(crCouleur);
            }
            // The outline colour set on the point comes last and so wins over both the chart's
            // outline and the lighter tint.
            const uint32_t crBordurePoint = clData.crGetCouleurBordurePoint(st.nSerie, c);
            if (crBordurePoint != kCOULEUR_POINT_NON_DEFINIE) crBordure = crBordurePoint;
            double v = 0;
            // A series without a value draws nothing, yet x moves on below, so the next series
            // keeps its own slot.
            if (piIter->vbGetSeriesValue(st.nSerie, v)) _DessineBarreSerie(pclGraphe, st, v, x, crCouleur, crBordure);
            x += dPasBarre;
        }
        // On a time axis _bDebutCategorie sets x from the category's time, so there is no spacing
        // to add up.
        if (!bTemps) x += dPasCategorie;
    }
    piIter->vRelease();
    // Paints the narrow bars still waiting at the end of the walk; without this call the last run
    // of them would be missing.
    m_clBarresEtroites.Peint(*pclGraphe);
    // Queuing holds for this walk only; with the flag down, bars are painted at once.
    m_bBarresEtroites = false;
}

void CDessinHistogramme::_DessineBarreSerie(CGraphe2DAvecAxe* pclGraphe, const STSerieBarres& st, double dValeur,
                                            double x, uint32_t crCouleur, uint32_t crBordure) {
    if (std::isnan(dValeur)) return;  // no point
    const int y = pclGraphe->nYToScreen(dValeur, st.bSecondaire);
    // The two edges are converted separately from the exact position, so conversion errors do not
    // add up along a row of bars.
    const int nGauche = nPixelDepuisDouble(x);
    const int nDroite = nPixelDepuisDouble(x + m_dLargeurBarre);
    // A bar at most two pixels across the category axis (thousands of
    // categories on a few thousand pixels, many on each pixel line).
    if (m_bBarresEtroites && !st.pszImage && std::abs(int64_t{nDroite} - nGauche) <= 1) {
        // The bar's pixels on the screen, the axes turned for horizontal bars.
        const bool bH = pclGraphe->bAxeXHorizontal();
        // Along the category axis a bar runs from nGauche to nDroite, along the value axis from
        // nBase to y. Which pair is horizontal depends on the orientation of the chart.
        const int x1 = bH ? nGauche : st.nBase, x2 = bH ? nDroite : y;
        const int y1 = bH ? st.nBase : nGauche, y2 = bH ? y : nDroite;
        // Negative values and backward axes give the corners in reverse, so they are put in order
        // first.
        const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
        if (Graphe::bToutEnContour(l, t, r, b, CCouleur(crBordure))) {
            // Only the outline colour is kept, which is enough because bToutEnContour has found no
            // room for a fill.
            m_clBarresEtroites.Ajoute(l, t, r, b, crBordure);
            return;
        }
    }
    // Anything else is painted over the narrow bars before it.
    m_clBarresEtroites.Peint(*pclGraphe);
    // A series with an image is drawn with it and has no outline colour; the others get a filled,
    // outlined rectangle.
    if (st.pszImage)
        pclGraphe->DessineRectangleXY9Images(nGauche, st.nBase, nDroite, y, CCouleur(crCouleur), st.pszImage,
                                             pclGraphe->clGetData().stGetParam9ImagesSerie(st.nSerie), st.nOpacite);
    else
        pclGraphe->DessineRectangleXY(nGauche, st.nBase, nDroite, y, CCouleur(crCouleur), CCouleur(crBordure),
                                      st.nOpacite);
}

// ---- Where the bars of the current item start ----
bool CDessinHistogramme::_bDebutCategorie(CGraphe2DAvecAxe* pclGraphe, IIterateurCategorie* piIter, bool bNaturel,
                                          bool bTemps, double& x) {
    const int c = piIter->vnIteratorGetValue();
    int a = 0, e = 0;
    // The range is half open: a is the group's first category and e the one after its last, hence
    // the e - 1 below.
    const bool bGroupe = piIter->vbGetCategorieRange(a, e);
    if (bTemps) {
        // A category's bars start at its time (its graduation text sits half
        // a step on, over them); a group's start at its first category's
        // time, not at the middle category it stands at, which would draw
        // them half a group late.
        double t = 0;
        // False is returned only here, for a category without a time; the caller then skips the
        // whole item. A range with no category in it falls back to c.
        if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, bGroupe && e > a ? a : c, t)) return false;
        x = pclGraphe->nXToScreen(t);
        if (!bNaturel) x -= m_dLargeurBarre;
        return true;
    }
    // Group 4 to 7 comes as a = 4 and e = 8: forwards it starts at the left edge of its cells,
    // 3.5, backwards at 7.5.
    if (bGroupe && e > a) {
        // Each group from its own first category: no drift from groups of
        // unequal sizes.
        x = bNaturel ? pclGraphe->nXToScreen(a - 0.5) + m_nEspacement
                     : pclGraphe->nXToScreen(e - 1 + 0.5) - m_nEspacement - m_dLargeurBarre;
    }
    // For a plain category x is left alone: it is the running position kept by the caller, which
    // must therefore have advanced it.
    return true;
}

void CDessinHistogramme::DessineBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double x, int nBase,
                                      uint32_t crCouleur, uint32_t crBordure, int bSecondaire) {
    double v = 0;
    // This overload reads the category's own value from the chart; the one taking an iterator gets
    // the group's value when the bars are aggregated.
    if (!pclGraphe->bGetValeur(nSerie, nCategorie, &v)) return;
    __DessineBarre(pclGraphe, v, bSecondaire, nSerie, x, nBase, crCouleur, crBordure);
}

void CDessinHistogramme::DessineBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie, IIterateurCategorie* piIterateur,
                                      double x, int nBase, uint32_t crCouleur, uint32_t crBordure, int bSecondaire) {
    double v = 0;
    // Without an iterator or a value nothing is drawn, and x is the caller's to advance.
    if (!piIterateur || !piIterateur->vbGetSeriesValue(nSerie, v)) return;
    __DessineBarre(pclGraphe, v, bSecondaire, nSerie, x, nBase, crCouleur, crBordure);
}

void CDessinHistogramme::__DessineBarre(CGraphe2DAvecAxe* pclGraphe, double dValeur, int bSecondaire, int nSerie,
                                        double x, int nBase, uint32_t crCouleur, uint32_t crBordure) {
    // Paints at once, without the queue of narrow bars used by _DessineBarreSerie, and looks up
    // the series' opacity and image on each call.
    if (std::isnan(dValeur)) return;  // no point
    const int y = pclGraphe->nYToScreen(dValeur, bSecondaire);
    const int nGauche = nPixelDepuisDouble(x);
    const int nDroite = nPixelDepuisDouble(x + m_dLargeurBarre);
    int nOpacite = pclGraphe->nGetOpaciteSerie(nSerie);
    // Brought into 0 to 255 before the narrowing to a byte, so that 256 does not turn into 0.
    nOpacite = std::clamp(nOpacite, 0, 255);
    const CData& clData = pclGraphe->clGetData();
    const wchar_t* pszImage = clData.pszGetNomImageSerie(nSerie);
    if (pszImage && *pszImage)
        pclGraphe->DessineRectangleXY9Images(nGauche, nBase, nDroite, y, CCouleur(crCouleur), pszImage,
                                             clData.stGetParam9ImagesSerie(nSerie), static_cast<uint8_t>(nOpacite));
    else
        pclGraphe->DessineRectangleXY(nGauche, nBase, nDroite, y, CCouleur(crCouleur), CCouleur(crBordure),
                                      static_cast<uint8_t>(nOpacite));
}

void CDessinHistogramme::vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) {
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (nPremiere > nDerniere) return;
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const CData& clData = pclGraphe->clGetData();
    const int nMinS = pclGraphe->nMinSerie(-1);
    const int nMaxS = pclGraphe->nMaxSerie(-1);
    IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    // The same walk as in vDessine, so an aggregated bar is labelled with the value of its group.
    IIterateurCategorie* piIter = _piParcoursCategories(pclGraphe, nPremiere, nDerniere);
    // From the centre of the first bar, in forward order whatever the axis
    // direction (on a backward axis scale, spacing and width are negative).
    double x = pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement + m_dLargeurBarre / 2;
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    for (; piIter && piIter->vbIteratorValid(); piIter->vIteratorNext()) {
        // Labels over the bars of a time axis or of a group.
        double xDebut = x - m_dLargeurBarre / 2;
        // The running x is a centre while _bDebutCategorie works with a starting edge: half a
        // width is taken off before the call and put back after it. For a plain category the two
        // cancel out.
        if (!_bDebutCategorie(pclGraphe, piIter, true, bTemps, xDebut)) continue;
        x = xDebut + m_dLargeurBarre / 2;
        for (int s = nMinS; s >= 1 && s <= nMaxS; ++s) {
            if (!bSerieDuType(pclGraphe, s, kTYPE_SERIE_BARRES)) continue;
            double v = 0;
            // A series marked for the secondary axis counts as such only if the chart has that
            // axis.
            const bool bSecondaire = clData.bGetAxeSecondaireSerie(s) && pclGraphe->bAxeSecondaire();
            const CAxe& clAxe = pclGraphe->clGetAxe(bSecondaire ? GRF_AXE_VALEURS_SECONDAIRE : GRF_AXE_VALEURS);
            // A value outside its axis gets no label, as the bar's end is not in view. NaN fails
            // these comparisons too and needs no test of its own.
            if (pclGraphe->bGetComplement(s, 0) && piIter->vbGetSeriesValue(s, v) && v >= clAxe.dMin &&
                v <= clAxe.dMax) {
                CTString sTexte;
                pclGraphe->ConstruitEtFormateValeurDirect(v, &sTexte, kTEXTE_MASQUE_VALEURS_BARRES, -1);
                DessineValeur(pclGraphe, piPolice, nPixelDepuisDouble(x), pclGraphe->nYToScreen(v, bSecondaire),
                              sTexte.pszGet());
            }
            // Advances for each series of bars, labelled or not, so that a hidden label does not
            // shift the following ones.
            x += m_dLargeurBarre;
        }
        if (!bTemps) x += 2.0 * m_nEspacement;
    }
    if (piIter) piIter->vRelease();
    // Both the iterator and the font may be null, and both are released after the loop, which has
    // no early return.
    if (piPolice) piPolice->Release();
}

void CDessinHistogramme::DessineValeur(CGraphe2DAvecAxe* pclGraphe, IPolice* piPolice, int nPosition, int nFin,
                                       const wchar_t* pszTexte) {
    const int m = pclGraphe->nGetMargeLabel();
    const int d = pclGraphe->nGetProfondeur();
    const CCouleur clCouleur = pclGraphe->clGetParamDessin().astPolices[GRF_POLICE_VALEURS].clCouleur;
    int x, y, nPlacement;
    if (pclGraphe->bAxeXHorizontal()) {
        // The side is chosen in pixels by comparing the bar's end with the axis origin. Origin
        // 300, end 120, m = 4 and no depth put the text at 116, above the bar; an end at 360 puts
        // it at 364, below.
        const int nOrigine = pclGraphe->nGetPosBasOrigineAxeDonnee();
        x = nPosition;
        // A bar ending exactly on the origin has no side of its own, so the direction of the axis
        // decides.
        if (nFin > nOrigine || (nFin == nOrigine && !pclGraphe->bAxeVVersHaut())) {
            y = nFin + m;
            nPlacement = GRF_ALIGN_CENTRE_H | GRF_ALIGN_HAUT;  // below the end
        } else {
            // The depth is taken off only on this side, where the relief would cover the text.
            y = nFin - m - d;
            nPlacement = GRF_ALIGN_CENTRE_H | GRF_ALIGN_BAS;  // above the end
        }
    } else {
        const int nOrigine = pclGraphe->nGetPosGaucheOrigineAxeDonnee();
        y = nPosition;
        if (nFin < nOrigine || (nFin == nOrigine && !pclGraphe->bAxeHVersDroite())) {
            x = nFin - 3 * m;
            nPlacement = GRF_ALIGN_DROITE | GRF_ALIGN_CENTRE_V;  // left of the end
        } else {
            // The gap here is three margins: end 250, m = 4 and a depth of 5 give 267.
            x = nFin + 3 * m + d;
            nPlacement = GRF_ALIGN_GAUCHE | GRF_ALIGN_CENTRE_V;  // right of the end
        }
    }
    pclGraphe->DessineTexteGraphe(piPolice, clCouleur, pszTexte, x, y, 0, nPlacement, 1);
}

void CDessinHistogramme::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    // The height is converted on both value axes because the series, and with it its axis, is
    // known only later. Without a hit clInfo stays unchanged.
    __bMiseAJourInfoXYHisto(pclGraphe, pclGraphe->dScreenToX(pt.x), pclGraphe->dScreenToY(pt.y, 0),
                            pclGraphe->dScreenToY(pt.y, 1), clInfo);
}

// ---- The hit test of aggregated bars (and of bars on a time axis) ----
bool CDessinHistogramme::_bInfoXYAgrege(CGraphe2DAvecAxe* pclGraphe, double x, double y, double ySecondaire,
                                        CGrapheInfoXY& clInfo) {
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    int nCategorie = -1;
    if (bTemps) {
        nCategorie = pclGraphe->clGetEchelleTemporelle().nGetCategorie(*pclGraphe, x, _s_dPrecisionXTemps(pclGraphe));
        // Between categories: the bars start at a category's time, so the
        // place is looked up among the bars of every group below.
    } else if (!bEntierDepuisDouble(std::floor(x + 0.5), &nCategorie)) {
        return false;
    }
    const int nMinC = pclGraphe->nGetMinCategorie(), nMaxC = pclGraphe->nGetMaxCategorie();
    const int n = pclGraphe->nNbSerie(kTYPE_SERIE_BARRES);
    // Signed like the bar width: on a backward axis the distance from the group's start is
    // negative as well, so their quotient still runs from 0 to 1.
    const double dLargeurBarres = n * m_dLargeurBarre;
    // The total width is a divisor below, so zero and non-finite widths end here, before an
    // iterator needs releasing.
    if (n <= 0 || dLargeurBarres == 0 || !std::isfinite(dLargeurBarres)) return false;
    const double px = pclGraphe->nXToScreen(x);
    IIterateurCategorie* pi = _piParcoursCategories(pclGraphe, nMinC, nMaxC);
    bool bTrouve = false;
    int nSlot = -1;
    double p = -1;
    for (; pi && pi->vbIteratorValid(); pi->vIteratorNext()) {
        double xDebut = 0;
        // The forward placement is asked for whatever the axis direction, so x is the starting
        // edge of the group's first series.
        if (!_bDebutCategorie(pclGraphe, pi, true, bTemps, xDebut)) continue;
        int a = 0, e = 0;
        const bool bGroupe = pi->vbGetCategorieRange(a, e);
        // The place within the group's bars, 0 to 1.
        const double q = (px - xDebut) / dLargeurBarres;
        // On a time axis the pixel place itself must lie within the bars; otherwise the group is
        // chosen by category number and the place is checked after the loop.
        const bool bDans = bTemps ? (q >= 0 && q < 1) : (bGroupe && a <= nCategorie && nCategorie < e);
        if (!bDans) continue;
        bTrouve = true;
        nSlot = pi->vnIteratorGetValue();
        p = q;
        // The iterator has to stay on this group, because the series value is read from it below.
        break;
    }
    // Off a time axis this is where a place in the spacing beside the bars is turned down.
    if (!bTrouve || !(p >= 0 && p < 1)) {
        if (pi) pi->vRelease();
        return false;
    }
    // With 3 bars of 20 pixels starting at 100, pixel 150 gives p = 50 / 60 and floor(2.5) = 2,
    // the third bar.
    const int nRang = std::clamp(static_cast<int>(std::floor(n * p)), 0, n - 1);
    int nSerie = 0;
    // Turns the rank into a series number by counting only the series of bars, since other kinds
    // may stand between them.
    for (int s = pclGraphe->nMinSerie(-1), k = 0; s >= 1 && s <= pclGraphe->nMaxSerie(-1); ++s) {
        if (!bSerieDuType(pclGraphe, s, kTYPE_SERIE_BARRES)) continue;
        if (k++ == nRang) {
            nSerie = s;
            break;
        }
    }
    double dValeur = 0;
    // Read before the release just below, which ends the use of the iterator. A rank without a
    // series or a value gives no hit.
    const bool bValeur = nSerie != 0 && pi->vbGetSeriesValue(nSerie, dValeur) && !std::isnan(dValeur);
    pi->vRelease();
    if (!bValeur) return false;
    const bool bSecondaire = pclGraphe->clGetData().bGetAxeSecondaireSerie(nSerie) && pclGraphe->bAxeSecondaire();
    const double t =
        std::fabs(pclGraphe->clGetAxe(bSecondaire ? GRF_AXE_VALEURS_SECONDAIRE : GRF_AXE_VALEURS).dPas) / 2;
    const double yy = bSecondaire ? ySecondaire : y;
    // The bar is widened by half a graduation step at both ends: value 8 with a step of 2 accepts
    // -1 to 9, value -8 accepts -9 to 1. A bar of value 0 can thus be hit as well.
    const bool bTouche = dValeur >= 0 ? (-t < yy && yy < dValeur + t) : (dValeur - t < yy && yy < t);
    if (!bTouche) return false;
    clInfo.adValeurs[0] = dValeur;
    clInfo.nSerie = nSerie;
    // The category reported for a group is the one it stands at, not the one under the pointer.
    clInfo.nCategorie = nSlot;
    return true;
}

bool CDessinHistogramme::__bMiseAJourInfoXYHisto(CGraphe2DAvecAxe* pclGraphe, double x, double y, double ySecondaire,
                                                 CGrapheInfoXY& clInfo) {
    // Groups span several categories, so the cell arithmetic below would not fit them.
    if (_eGetAlgoAgregation(pclGraphe) != AGREGATION_AUCUNE)
        return _bInfoXYAgrege(pclGraphe, x, y, ySecondaire, clInfo);
    int nCategorie = 0;
    if (!bEntierDepuisDouble(std::floor(x + 0.5), &nCategorie)) return false;
    if (nCategorie < pclGraphe->nGetMinCategorie() || nCategorie > pclGraphe->nGetMaxCategorie()) return false;
    const double dEchelle = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dEchelle;
    if (dEchelle == 0 || !std::isfinite(dEchelle)) return false;
    // Cells are centred on their number: x = 3.2 belongs to category 3, whose cell starts at 2.5,
    // and gives u = 0.7.
    const double u = x + 0.5 - nCategorie;  // place within the cell, 0 to 1
    // Uses the spacing left by vAjusteParams, which has the sign of the scale, so d is positive in
    // both axis directions.
    const double d = m_nEspacement / dEchelle;  // the spacing in units
    if (!(d <= u && u < 1 - d)) return false;
    // The series whose bar holds the place: the bars share the cell without
    // its spacing at both ends.
    const int n = pclGraphe->nNbSerie(kTYPE_SERIE_BARRES);
    if (n <= 0) return false;
    // With n = 2, d = 0.1 and u = 0.7 the result is floor(2 * 0.6 / 0.8) = 1, the second bar. The
    // clamp holds a rounding error at the edge within the existing bars.
    const int nRang = std::clamp(static_cast<int>(std::floor(n * (u - d) / (1 - 2 * d))), 0, n - 1);
    int nSerie = 0;
    for (int s = pclGraphe->nMinSerie(-1), k = 0; s >= 1 && s <= pclGraphe->nMaxSerie(-1); ++s) {
        if (!bSerieDuType(pclGraphe, s, kTYPE_SERIE_BARRES)) continue;
        if (k++ == nRang) {
            nSerie = s;
            break;
        }
    }
    if (nSerie == 0) return false;
    double dValeur = 0;
    // The value is the category's own, as no aggregation is in force here.
    if (!pclGraphe->bGetValeur(nSerie, nCategorie, &dValeur) || std::isnan(dValeur)) return false;
    const bool bSecondaire = pclGraphe->clGetData().bGetAxeSecondaireSerie(nSerie) && pclGraphe->bAxeSecondaire();
    const double t =
        std::fabs(pclGraphe->clGetAxe(bSecondaire ? GRF_AXE_VALEURS_SECONDAIRE : GRF_AXE_VALEURS).dPas) / 2;
    const double yy = bSecondaire ? ySecondaire : y;
    const bool bTouche = dValeur >= 0 ? (-t < yy && yy < dValeur + t) : (dValeur - t < yy && yy < t);
    if (!bTouche) return false;
    clInfo.adValeurs[0] = dValeur;
    clInfo.nSerie = nSerie;
    clInfo.nCategorie = nCategorie;
    return true;
}

bool CDessinHistogramme::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance,
                                            int nSerie, int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    // For a request from the control, positions are given only when the category axis is
    // horizontal.
    if (!pclGraphe->bAxeXHorizontal() && eProvenance == PROVENANCE_CONTROLE) return false;
    const int n = pclGraphe->nNbSerie(kTYPE_SERIE_BARRES);
    const double dEchelle = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dEchelle;
    double dTemps = 0;
    if (pclGraphe->bEchelleTemporelleActive()) {
        // On a time axis, at the category's time.
        if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, nCategorie, dTemps)) return false;
        // pt.x is written before the value is checked, so a false return can leave it changed.
        pt.x = pclGraphe->nXToScreen(dTemps);
    } else if (n > 0 && dEchelle != 0 && std::isfinite(dEchelle)) {
        int nRang = 1;
        for (int s = pclGraphe->nMinSerie(-1); s >= 1 && s < nSerie && s <= pclGraphe->nMaxSerie(-1); ++s)
            if (bSerieDuType(pclGraphe, s, veGetTypeGraphique())) ++nRang;
        const double d = m_nEspacement / dEchelle;
        // The inverse of the hit test. Category 3, d = 0.1, two bars and rank 2 give 3 + 0.1 + 1.5
        // * 0.8 / 2 - 0.5 = 3.2, the centre of the second bar.
        pt.x = pclGraphe->nXToScreen(nCategorie + d + (nRang - 0.5) * (1 - 2 * d) / n - 0.5);
    } else {
        pt.x = pclGraphe->nXToScreen(nCategorie);
    }
    double v = 0;
    if (!pclGraphe->bGetValeur(nSerie, nCategorie, &v) || std::isnan(v)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_POINT_SANS_VALEUR);
        return false;
    }
    const int bSecondaire = pclGraphe->clGetData().bGetAxeSecondaireSerie(nSerie) ? 1 : 0;
    // Half the value is the middle of a bar that rises from 0: a value of 8 gives the pixel of 4.
    pt.y = pclGraphe->nYToScreen(v / 2, bSecondaire);
    return true;
}

double CDessinHistogramme::vdOffsetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, double dValeur, eGRAPHEAXE eAxe,
                                                   int nNiveau) {
    // Moves the first-level texts half a step on, over bars that start at the category's time:
    // with a step of 1, 5 becomes 5.5. The other levels and axes keep their place.
    if (eAxe == GRF_AXE_CATEGORIES && nNiveau == 0 && pclGraphe->bEchelleTemporelle())
        return dValeur + 0.5 * pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dPas;
    return dValeur;
}

int CDessinHistogramme::vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) {
    if (pclGraphe->clGetParamDessin().stDivers.eType != 27)
        return CDessinGrapheAvecBarres::vnGetItemLegendeSuivant(pclGraphe, nItem);
    // Backwards: the bars of a horizontal bar chart run from the last series
    // at the top to the first at the bottom.
    const int nMinS = pclGraphe->nMinSerie(-1);
    // Item 0 starts the walk and -1 ends it: with three series of bars the calls return 3, 2, 1
    // and then -1. The 64-bit type keeps the subtraction from overflowing.
    int64_t n = nItem == 0 ? pclGraphe->nMaxSerie(-1) : int64_t{nItem} - 1;
    for (; n >= nMinS && n >= 1; --n)
        if (bSerieDuType(pclGraphe, static_cast<int>(n), veGetTypeGraphique())) return static_cast<int>(n);
    return -1;
}

uint32_t CDessinHistogramme::_crGetCouleurBarre(CGraphe2DAvecAxe* pclGraphe, int nSerie) {
    return pclGraphe->_vcrGetCouleurSerie(nSerie);
}

bool CDessinHistogramme::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    IPeintre* piPeintre = pclGraphe->piGetPeintre();
    // A missing rectangle or painter still returns true, though nothing is drawn.
    if (!prc) return true;
    const int w = prc->right - prc->left;
    const int h = prc->bottom - prc->top;
    const int m = std::min(w, h);
    // The unit of height, a third of the smaller side rounded up. A side of 18 gives 20 / 3 = 6,
    // hence bars 6, 12 and 18 high.
    const int a = m > 0 ? (m + 2) / 3 : 0;
    const int b = w / 3;
    // Centres the picture when the rectangle is taller than wide: width 18 and height 30 give an
    // offset of 6.
    const int o = std::max(0, (h - m) / 2);
    if (!piPeintre) return true;
    int nOpacite = std::clamp(pclGraphe->nGetOpaciteSerie(nItem), 0, 255);
    const CBrosse clBrosse(CCouleur(_crGetCouleurBarre(pclGraphe, nItem)), static_cast<uint8_t>(nOpacite));
    const int x = prc->left, y = prc->top;
    // The tops are 2a, a and 0 below the offset and the heights a, 2a and 3a, so the three bars
    // end on the same line. One pixel separates neighbours.
    const CRectangle2D ar[3] = {CRectangle2D(CPoint2D(x, y + o + 2 * a), b, a),
                                CRectangle2D(CPoint2D(x + b + 1, y + o + a), b, 2 * a),
                                CRectangle2D(CPoint2D(x + 2 * b + 2, y + o), b, 3 * a)};
    for (const CRectangle2D& r : ar) piPeintre->RemplitRectangle(&clBrosse, nullptr, r);
    return true;
}

IDessinGrapheAvecAxe* pclNouveauDessinGrapheAvecAxe(int eTypeGraphique) {
    // Each call creates a new drawer, which then belongs to the caller. Kind 27 shares the class
    // of kind 4; its legend order is the difference made in vnGetItemLegendeSuivant.
    if (eTypeGraphique == 4 || eTypeGraphique == 27) return new CDessinHistogramme();
    if (eTypeGraphique == 28 || eTypeGraphique == 40) return new CDessinHistoEmpile();
    // The bubble chart and the mixed kinds.
    if (eTypeGraphique == 32) return new CDessinGrapheBulle();
    if (eTypeGraphique == 37) return new CDessinHeatMap();
    // Kind 8 is among these: asked for as a chart type, it yields the composite drawer and not the
    // min-max one.
    switch (eTypeGraphique) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 24:
    case 35: return new CDessinGrapheComposite();
    default: break;
    }
    // An unknown kind gives null, which the caller must test for.
    return nullptr;
}
