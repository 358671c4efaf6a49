// The stacked bar drawer: piles of segments, their labels and totals, the
// two piles of kind 40, hit tests within a pile and segment positions.
#include "charts/drawing/DessinHistoEmpile.h"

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

using namespace kvgrf;

namespace {

constexpr int kTYPE_SERIE_EMPILE = 9;
// Stands for "no colour set": DessineSerie keeps the colour it already has when a point colour or
// point border query returns this value.
constexpr uint32_t kCOULEUR_EMPILE_NON_DEFINIE = 0xFBADC0DEu;
constexpr int kTEXTE_MASQUE_VALEURS_EMPILE = 7;

// Secondary-axis modes 2 and 3 keep the series of the secondary axis in a
// pile of their own.
bool bPilesSeparees(const CGraphe2DAvecAxe* pclGraphe) {
    const int e = pclGraphe->eGetAxeSecondaire();
    return e == 2 || e == 3;
}

// Outside modes 2 and 3 this is false even for a series placed on the secondary axis, so every
// stacked series then shares the main pile.
bool bSurPileSecondaire(const CGraphe2DAvecAxe* pclGraphe, int nSerie) {
    return bPilesSeparees(pclGraphe) && pclGraphe->clGetData().bGetAxeSecondaireSerie(nSerie);
}

// The stacked series in series order.
std::vector<int> anSeriesEmpilees(const CGraphe2DAvecAxe* pclGraphe) {
    // The list comes out in ascending series number; vbGetPositionPixel relies on that to stop at
    // the series it looks for. A first series below 1 ends the loop at once and gives an empty
    // list.
    std::vector<int> v;
    const int nMaxS = pclGraphe->nMaxSerie(-1);
    for (int s = pclGraphe->nMinSerie(-1); s >= 1 && s <= nMaxS; ++s)
        if (bSerieDuType(pclGraphe, s, kTYPE_SERIE_EMPILE)) v.push_back(s);
    return v;
}

// NaN and infinite values count as absent: added once to a running total, either would spoil the
// position of every later segment in the pile.
bool bValeur(const CGraphe2DAvecAxe* pclGraphe, int s, int c, double& v) {
    return pclGraphe->bGetValeur(s, c, &v) && std::isfinite(v);
}

// The direction of the pile of the series kept by the filter in category
// c: the sign of its first non-zero value (what the drawing follows),
// upwards when there is none.
template <class F>
double dSensPile(const CGraphe2DAvecAxe* pclGraphe, const std::vector<int>& anSeries, int c, F bGarde) {
    // A zero has no sign, so it is passed over: values 0, -3, 5 give -1, and the pile runs down to
    // -8. Callers add fabs(v) times this result, which matches the drawing's running total without
    // repeating its sign rule.
    for (int s : anSeries) {
        double v = 0;
        if (!bGarde(s) || !bValeur(pclGraphe, s, c, v) || v == 0) continue;
        return v < 0 ? -1.0 : 1.0;
    }
    return 1.0;
}

}  // namespace

// With a total of 5, a value of -3 is added as 3 and the total becomes 8. While the total is still
// 0 the value keeps its sign, so the first non-zero value decides the direction.
double CDessinHistoEmpile::s_dValeurDansPile(double dTotal, double v) {
    if (dTotal != 0 && ((dTotal > 0) != (v > 0)) && v != 0) return -v;
    return v;
}

IDessinGrapheAvecAxe::STBornesDouble CDessinHistoEmpile::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                  eGRAPHEAXE eAxe) {
    // True when the secondary axis is asked for and has piles of its own. Any other request that
    // is not for the main value axis goes to the bar chart drawer.
    const bool bPilesAPart = eAxe == GRF_AXE_VALEURS_SECONDAIRE && bPilesSeparees(pclGraphe);
    if (eAxe != GRF_AXE_VALEURS && !bPilesAPart) return CDessinHistogramme::vstCalculeBornesOptimales(pclGraphe, eAxe);
    // The bounds of the final values: the axis stays still while the bars grow.
    const CSansEtapeAnim clFinale(pclGraphe);
    if (vbDonneesAgregees(pclGraphe)) vAjusteParams(pclGraphe);
    const std::vector<int> anSeries = anSeriesEmpilees(pclGraphe);
    const bool bSeparees = bPilesSeparees(pclGraphe);
    // An inverted start range lets the first total replace both ends. If no category is walked the
    // range stays inverted, which the test after the loop detects.
    double dBas = DBL_MAX, dHaut = -DBL_MAX;
    IIterateurCategorie* pi =
        _piParcoursCategories(pclGraphe, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie());
    for (; pi && pi->vbIteratorValid(); pi->vIteratorNext()) {
        double t = 0, t2 = 0;
        for (int s : anSeries) {
            double v = 0;
            if (!pi->vbGetSeriesValue(s, v) || !std::isfinite(v)) continue;
            // A reference, so that the sign rule reads, and the addition updates, the total of the
            // same pile.
            double& p = bSurPileSecondaire(pclGraphe, s) ? t2 : t;
            p += s_dValeurDansPile(p, v);
        }
        if (!bPilesAPart) {
            dBas = std::min(dBas, t);
            dHaut = std::max(dHaut, t);
        }
        // In the separate modes the second pile counts for both axes, while the first pile counts
        // for the main axis alone.
        if (bSeparees) {
            dBas = std::min(dBas, t2);
            dHaut = std::max(dHaut, t2);
        }
    }
    if (pi) pi->vRelease();
    pclGraphe->ViderCacheEchantillons();
    // The secondary axis of separate piles holds its piles and its values.
    if (bPilesAPart) {
        const STBornesDouble st = CDessinHistogramme::vstCalculeBornesOptimales(pclGraphe, eAxe);
        dBas = std::min(dBas, st.dMin);
        dHaut = std::max(dHaut, st.dMax);
    }
    // No category at all: an empty axis rather than an inverted range.
    if (!(dBas <= dHaut)) return {0, 0};
    // Every pile starts at 0: the axis holds 0 also when all piles go down.
    return {std::min(dBas, 0.0), std::max(dHaut, 0.0)};
}

void CDessinHistoEmpile::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (nPremiere > nDerniere) return;
    const std::vector<int> anSeries = anSeriesEmpilees(pclGraphe);
    if (anSeries.empty()) return;
    IIterateurCategorie* piIter = _piParcoursCategories(pclGraphe, nPremiere, nDerniere);
    if (!piIter) return;
    const bool bNaturel = pclGraphe->nGetSensCategorie() != 0;
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    if (!bNaturel) piIter->vReverse(1);
    double x = bNaturel ? pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement
                        : pclGraphe->nXToScreen(nDerniere + 0.5) - m_nEspacement - m_dLargeurBarre;
    // Distance between the starts of neighbouring bars, with the spacing counted on both sides: a
    // spacing of 4 and a width of 20 give 28.
    const double dPas = 2.0 * m_nEspacement + m_dLargeurBarre;
    for (; piIter->vbIteratorValid(); piIter->vIteratorNext()) {
        // A pile at its category's time, or at the start of its group.
        if (!_bDebutCategorie(pclGraphe, piIter, bNaturel, bTemps, x)) continue;
        // Each pile starts from index 0 with both totals at 0. The iterator supplies the values,
        // so aggregated categories are drawn from the same kind of walk as the one that computed
        // the bounds.
        DessineSerie(pclGraphe, anSeries, 0, piIter, x, 0, 0);
        // The continue above skips this step, so without a time scale x moves on after a drawn
        // pile and not for every category the iterator visits.
        if (!bTemps) x += bNaturel ? dPas : -dPas;
    }
    piIter->vRelease();
}

// Works in two passes: the first turns values into segments with their start in the pile, the
// second paints them. The painting order depends on the sign each value takes in its pile, so
// nothing can be painted before the list is built. The totals are copies, and the caller's stay
// unchanged.
void CDessinHistoEmpile::DessineSerie(CGraphe2DAvecAxe* pclGraphe, const std::vector<int>& anSeries, size_t i,
                                      IIterateurCategorie* piIterateur, double x, double dTotal,
                                      double dTotalSecondaire) {
    // dDebut is the pile's total before the segment and v its signed height after the sign rule,
    // so the segment spans dDebut to dDebut + v on the axis chosen by bSecondaire.
    struct SSegment {
        int nSerie;
        int bSecondaire;
        double dDebut, v;
        bool bValeur;
        bool bDevantDAbord;  // painted before the segments after it
    };
    std::vector<SSegment> aSegments;
    const bool bSensValeurs = pclGraphe->nGetSensValeurs() != 0;
    for (; i < anSeries.size(); ++i) {
        const int s = anSeries[i];
        const bool bSecondaire = bSurPileSecondaire(pclGraphe, s);
        double& t = bSecondaire ? dTotalSecondaire : dTotal;
        double v = 0;
        const bool bAvecValeur = piIterateur->vbGetSeriesValue(s, v) && std::isfinite(v);
        if (!bAvecValeur) v = 0;
        // The sign rule needs the total from before this value, so it comes ahead of the addition.
        // Values 5, -3, 2 give the segments 0 to 5, 5 to 8 and 8 to 10.
        v = s_dValeurDansPile(t, v);
        aSegments.push_back({s, bSecondaire ? 1 : 0, t, v, bAvecValeur, bSensValeurs != (v < 0)});
        t += v;
    }
    // The walk of the piles: a segment whose value direction is on is
    // painted before the following ones, any other after them; so the
    // on segments are painted in order, then the others backwards.
    std::vector<const SSegment*> aOrdre;
    // The pointers refer to elements of aSegments, which must not grow from here on. With
    // bSensValeurs on, a pile of positive values is painted first to last and a pile of negative
    // ones last to first.
    for (const SSegment& seg : aSegments)
        if (seg.bDevantDAbord) aOrdre.push_back(&seg);
    for (auto it = aSegments.rbegin(); it != aSegments.rend(); ++it)
        if (!it->bDevantDAbord) aOrdre.push_back(&*it);

    const STGrapheInfoDivers& d = pclGraphe->clGetParamDessin().stDivers;
    const CData& clData = pclGraphe->clGetData();
    const int c = piIterateur->vnIteratorGetValue();
    const int nGauche = nPixelDepuisDouble(x);
    const int nDroite = nPixelDepuisDouble(x + m_dLargeurBarre);
    for (const SSegment* seg : aOrdre) {
        // Missing and zero values have no height to paint; they were kept in the list without
        // moving the total.
        if (!seg->bValeur || seg->v == 0) continue;
        const int s = seg->nSerie;
        uint32_t crCouleur = pclGraphe->_vcrGetCouleurSerie(s);
        // A point's own colour replaces that of its series. This is settled before the border,
        // because the lighter border is derived from the final bar colour.
        const uint32_t crPoint = pclGraphe->crGetCouleurPoint(s, c, true);
        if (crPoint != kCOULEUR_EMPILE_NON_DEFINIE) crCouleur = crPoint;
        uint32_t crBordure = d.bCarreLegendeClair ? crPlusClair(crCouleur) : d.aclCouleurs[6].nGetValeur();
        const uint32_t crBordurePoint = clData.crGetCouleurBordurePoint(s, c);
        if (crBordurePoint != kCOULEUR_EMPILE_NON_DEFINIE) crBordure = crBordurePoint;
        const int y1 = pclGraphe->nYToScreen(seg->dDebut, seg->bSecondaire);
        const int y2 = pclGraphe->nYToScreen(seg->dDebut + seg->v, seg->bSecondaire);
        // Clamped before the cast: 300 would otherwise wrap to 44 and make an opaque series almost
        // transparent.
        const uint8_t nOpacite = static_cast<uint8_t>(std::clamp(pclGraphe->nGetOpaciteSerie(s), 0, 255));
        // A series with an image name is drawn from its image, and the border colour worked out
        // above is then not used.
        const wchar_t* pszImage = clData.pszGetNomImageSerie(s);
        if (pszImage && *pszImage)
            pclGraphe->DessineRectangleXY9Images(nGauche, y1, nDroite, y2, CCouleur(crCouleur), pszImage,
                                                 clData.stGetParam9ImagesSerie(s), nOpacite);
        else
            pclGraphe->DessineRectangleXY(nGauche, y1, nDroite, y2, CCouleur(crCouleur), CCouleur(crBordure), nOpacite);
    }
}

void CDessinHistoEmpile::vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) {
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (nPremiere > nDerniere) return;
    const std::vector<int> anSeries = anSeriesEmpilees(pclGraphe);
    if (anSeries.empty()) return;
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const bool bZeros = pclGraphe->bGetComplement(-1, 3);
    const bool bTotaux = pclGraphe->bGetComplement(-1, 0);
    // Kind 40 with one or two series shows its totals only.
    const bool bSegments = !(p.stDivers.eType == 40 && anSeries.size() <= 2);
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    // One font serves all the labels of this call and is released after the loop, so any new early
    // exit below must release it too.
    IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    // Here x is the middle of the bar, whereas vDessine keeps the bar's start.
    double x = pclGraphe->nXToScreen(nPremiere - 0.5) + m_nEspacement + m_dLargeurBarre / 2;
    // The 64-bit counter lets the loop end even when the last category is the largest int, where
    // incrementing an int would overflow.
    for (int64_t c64 = nPremiere; c64 <= nDerniere; ++c64) {
        const int c = static_cast<int>(c64);
        if (bTemps) {
            double t = 0;
            // A category without a place on the time scale gets neither segment labels nor totals.
            if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, c, t)) continue;
            x = pclGraphe->nXToScreen(t) + m_dLargeurBarre / 2;
        }
        double t1 = 0, t2 = 0;
        for (int s : anSeries) {
            const bool bSecondaire = bSurPileSecondaire(pclGraphe, s);
            double& t = bSecondaire ? t2 : t1;
            double v = 0;
            // Every value takes its place in the pile, labelled or not, so
            // that a label sits on its own segment.
            if (!bValeur(pclGraphe, s, c, v)) continue;
            v = s_dValeurDansPile(t, v);
            t += v;
            if (!pclGraphe->bGetComplement(s, 0) || !bSegments || (v == 0 && !bZeros)) continue;
            // t already includes v, so the middle lies half a value back: with a total of 8 after
            // adding 3, the label sits at 6.5.
            const int y = pclGraphe->nYToScreen(t - v / 2, bSecondaire ? 1 : 0);
            if (!__bValeurVisible(pclGraphe, x, y)) continue;
            CTString sTexte;
            pclGraphe->ConstruitEtFormateValeurDirect(v, &sTexte, kTEXTE_MASQUE_VALEURS_EMPILE, -1);
            DessineValeur(pclGraphe, piPolice, nPixelDepuisDouble(x), y, sTexte.pszGet());
        }
        if (bTotaux) {
            const struct {
                double dTotal;
                int bSecondaire;
                bool bEcrit;
            } ast[] = {{t1, 0, true}, {t2, 1, bPilesSeparees(pclGraphe) && t2 > 0}};
            for (const auto& st : ast) {
                if (!st.bEcrit) continue;
                const int y = pclGraphe->nYToScreen(st.dTotal, st.bSecondaire);
                if (!__bValeurVisible(pclGraphe, x, y)) continue;
                CTString sTexte;
                pclGraphe->ConstruitEtFormateValeurDirect(st.dTotal, &sTexte, kTEXTE_MASQUE_VALEURS_EMPILE, -1);
                // The qualified call selects the bar chart drawer's placement. Unqualified, it
                // would reach this class's DessineValeur, which centres the text on the anchor
                // instead of setting it beyond the bar.
                CDessinHistogramme::DessineValeur(pclGraphe, piPolice, nPixelDepuisDouble(x), y, sTexte.pszGet());
            }
        }
        if (!bTemps) x += m_dLargeurBarre + 2.0 * m_nEspacement;
    }
    if (piPolice) piPolice->Release();
}

void CDessinHistoEmpile::DessineValeur(CGraphe2DAvecAxe* pclGraphe, IPolice* piPolice, int nPosition, int nValeur,
                                       const wchar_t* pszTexte) {
    const CCouleur clCouleur = pclGraphe->clGetParamDessin().astPolices[GRF_POLICE_VALEURS].clCouleur;
    const bool bH = pclGraphe->bAxeXHorizontal();
    // Positions arrive in axis terms; when the category axis is vertical the two are swapped to
    // give screen x and y.
    pclGraphe->DessineTexteGraphe(piPolice, clCouleur, pszTexte, bH ? nPosition : nValeur, bH ? nValeur : nPosition,
                                  0, GRF_ALIGN_CENTRE_H | GRF_ALIGN_CENTRE_V, 1);
}

bool CDessinHistoEmpile::__bValeurVisible(CGraphe2DAvecAxe* pclGraphe, double x, double y) {
    const STGrapheInfoAxes& a = pclGraphe->clGetParamDessin().stAxes;
    const double dX = pclGraphe->dScreenToX(nPixelDepuisDouble(x));
    // The pixel is read back on the main axis (0) for labels of either pile, so one pair of fixed
    // Y bounds applies to both.
    const double dY = pclGraphe->dScreenToY(nPixelDepuisDouble(y), 0);
    if (a.bBornesYDefinies && (dY < a.dMinY || dY > a.dMaxY)) return false;
    if (a.bMinXDefini && dX < a.dMinX - 0.5) return false;
    if (a.bMaxXDefini && dX > a.dMaxX) return false;
    return true;
}

void CDessinHistoEmpile::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    const double x = pclGraphe->dScreenToX(pt.x);
    double y = pclGraphe->dScreenToY(pt.y, 0);
    const bool bSeparees = bPilesSeparees(pclGraphe);
    // With two piles, below 0 is the secondary axis's pile.
    const bool bSecondaire = bSeparees && y < 0;
    // The side of 0 is decided on the main axis, then y is read again on the secondary one,
    // because the segments of that pile are measured in its units.
    if (bSecondaire) y = pclGraphe->dScreenToY(pt.y, 1);
    auto bGarde = [&](int s) { return !bSeparees || bSurPileSecondaire(pclGraphe, s) == bSecondaire; };

    int c = 0;
    const bool bTemps = pclGraphe->bEchelleTemporelleActive();
    if (bTemps) {
        c = pclGraphe->clGetEchelleTemporelle().nGetCategorie(*pclGraphe, x, _s_dPrecisionXTemps(pclGraphe));
    } else if (!bEntierDepuisDouble(std::floor(x + 0.5), &c)) {
        return;
    }
    if (c < pclGraphe->nGetMinCategorie() || c > pclGraphe->nGetMaxCategorie()) return;
    if (!bTemps) {
        const double dEchelle = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dEchelle;
        if (dEchelle == 0 || !std::isfinite(dEchelle)) return;
        // u is the place within the category, from 0 to 1, and d the spacing in the same unit.
        // With a scale of 40 and a spacing of 4, d is 0.1 and a hit needs u from 0.1 up to, but
        // not including, 0.9.
        const double u = x + 0.5 - c;
        const double d = m_nEspacement / dEchelle;
        if (!(d <= u && u < 1 - d)) return;
    }
    const std::vector<int> anSeries = anSeriesEmpilees(pclGraphe);
    const double dSens = dSensPile(pclGraphe, anSeries, c, bGarde);
    double e = 0;
    int nTrouvee = 0, nDerniere = 0;
    double dTrouvee = 0, dDerniere = 0;
    bool bDernierDeLaPile = true;
    // Walks outwards from 0 with e as the end of the last segment taken. For values 5, -3, 2 and y
    // = 6, the first ends at 5 and is passed, the second ends at 8 and is found, and the third
    // shows that the found one is not the last of the pile.
    for (int s : anSeries) {
        double v = 0;
        if (!bGarde(s) || !bValeur(pclGraphe, s, c, v)) continue;
        const double dFin = e + std::fabs(v) * dSens;
        const bool bAuDela = dSens > 0 ? y > dFin : y < dFin;
        if (bAuDela) {
            nDerniere = s;
            dDerniere = v;
            e = dFin;
        } else if (nTrouvee != 0) {
            bDernierDeLaPile = false;
            break;
        } else {
            nTrouvee = s;
            dTrouvee = v;
            e = dFin;
        }
    }
    if (nTrouvee == 0) {
        // Beyond the pile: its top segment.
        nTrouvee = nDerniere;
        dTrouvee = dDerniere;
    }
    if (nTrouvee == 0) return;
    // Half a graduation step of tolerance around the pile's end, so that a short or flat pile can
    // still be hit: with a step of 2, a pile ending at 10 answers to y between 9 and 11.
    const double t = std::fabs(pclGraphe->clGetAxe(bSecondaire ? GRF_AXE_VALEURS_SECONDAIRE : GRF_AXE_VALEURS).dPas) / 2;
    // Inside the pile means on its side of 0.
    const bool bDedans = std::fabs(e) > std::fabs(y) && (e > 0 ? y >= 0 : y <= 0);
    if (!((bDernierDeLaPile && std::fabs(e - y) < t) || bDedans)) return;
    // The value reported is the one from the data, with its own sign, even if the pile added it
    // negated. On a miss nothing is written.
    clInfo.adValeurs[0] = dTrouvee;
    clInfo.nSerie = nTrouvee;
    clInfo.nCategorie = c;
}

bool CDessinHistoEmpile::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance,
                                            int nSerie, int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    // The base class does its own checks and fills pt first; below, pt.y alone is replaced by the
    // middle of the segment.
    if (!CDessinGrapheAvecAxeXDiscret::vbGetPositionPixel(pclGraphe, eProvenance, nSerie, nCategorie, pt, pclErreur))
        return false;
    const std::vector<int> anSeries = anSeriesEmpilees(pclGraphe);
    double v = 0;
    if (!bSerieDuType(pclGraphe, nSerie, kTYPE_SERIE_EMPILE) || !bValeur(pclGraphe, nSerie, nCategorie, v)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_POINT_SANS_VALEUR);
        return false;
    }
    if (v == 0 && eProvenance == PROVENANCE_CONTROLE) return false;
    const bool bSecondaire = bSurPileSecondaire(pclGraphe, nSerie);
    auto bGarde = [&](int s) { return !bPilesSeparees(pclGraphe) || bSurPileSecondaire(pclGraphe, s) == bSecondaire; };
    const double dSens = dSensPile(pclGraphe, anSeries, nCategorie, bGarde);
    double dDebut = 0;
    // Sums the segments of the same pile that come before nSerie. For values 5, -3, 2 the third
    // series starts at 8 and its middle is 9.
    for (int s : anSeries) {
        double w = 0;
        if (s >= nSerie) break;
        if (bGarde(s) && bValeur(pclGraphe, s, nCategorie, w)) dDebut += std::fabs(w) * dSens;
    }
    // On the axis its segment is drawn against.
    pt.y = pclGraphe->nYToScreen(dDebut + std::fabs(v) * dSens / 2, bSecondaire ? 1 : 0);
    return true;
}

double CDessinHistoEmpile::vdGetValeurGlobaleCategorie(CGraphe2DAvecAxe* pclGraphe, int nCategorie) {
    const std::vector<int> anSeries = anSeriesEmpilees(pclGraphe);
    // The filter keeps every series, so the first non-zero value of either pile gives the sign of
    // the whole: 5 on the main axis and -3 on the secondary give 8.
    const double dSens = dSensPile(pclGraphe, anSeries, nCategorie, [](int) { return true; });
    double dTotal = 0;
    for (int s : anSeries) {
        double v = 0;
        if (bValeur(pclGraphe, s, nCategorie, v)) dTotal += std::fabs(v) * dSens;
    }
    return dTotal;
}

bool CDessinHistoEmpile::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    pclGraphe->TraceCarreLegendeCouleur(nItem, prc, _crGetCouleurBarre(pclGraphe, nItem));
    return true;
}
