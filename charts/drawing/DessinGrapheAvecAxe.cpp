// The defaults of the 2D drawers: bounds, steps, graduation bounds and
// texts, axis positions, legend walk, tooltips and category lookups.
#include "charts/drawing/DessinGrapheAvecAxe.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/model/Graphe2DAvecAxe.h"
// ---- The series walk of the legend ----
#include "charts/model/IterateurSerie.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"
#include "base/abi/IPeintre.h"

using namespace kvgrf;

namespace {

// Warnings of the automatic steps (raised, never stopping the drawing).
constexpr int kWRN_PAS_X_DESSIN = GRFWRN_PAS_X;
constexpr int kWRN_PAS_Y_DESSIN = GRFWRN_PAS_Y;

// The user step of an axis as the drawers read it: 0 when the step is
// automatic (the stored word), -1 when the automatic step is not optimised.
double dPasUtilisateurDessin(int32_t bAuto, double dPas) {
    // The value -1 is tested first and so wins over the automatic flag. A user step of 0 comes out
    // as 0 too and is therefore treated as automatic.
    if (dPas == -1) return -1;
    return bAuto ? 0 : dPas;
}

int nHauteurRectDessin(const tagRECT& rc) { return rc.bottom - rc.top; }
int nLargeurRectDessin(const tagRECT& rc) { return rc.right - rc.left; }

// The step rule over an axis's range; a range that is not finite (values
// of absurd size) is taken as the largest double.
double dPasAxeDessin(const CAxe& clAxe, int nMinPixels, int nLongueur, int bEntiers, int bOptimise,
               const wchar_t* pszMasque) {
    // Two finite bounds can still overflow when subtracted: 1e308 minus -1e308 is infinite. The
    // check also catches a NaN bound.
    double dPlage = clAxe.dMax - clAxe.dMin;
    if (!std::isfinite(dPlage)) dPlage = DBL_MAX;
    return CGraphe2DAvecAxe::s_dCalcPas(dPlage, nMinPixels, nLongueur, bEntiers, bOptimise, pszMasque);
}

}  // namespace

// ---- CDessinGrapheAvecAxeBase ----

void CDessinGrapheAvecAxeBase::_UpdateFacteurConversion(const CGraphe2DAvecAxe* pclGraphe) {
    // The factors are copied from the drawing parameters on every step computation, because the
    // minimum pixel gaps are scaled by them and the zoom may have changed since the last call.
    m_dFacteurConversionX = pclGraphe->clGetParamDessin().dFacteurZoomX;
    m_dFacteurConversionY = pclGraphe->clGetParamDessin().dFacteurZoomY;
}

// For each axis a user step is taken as it is, while 0 and -1 both go through s_dCalcPas with a
// minimum gap in pixels and the axis length. The steps are only returned; this method does not
// store them in the axes.
IDessinGrapheAvecAxe::STPas CDessinGrapheAvecAxeBase::vstCalculePas(CGraphe2DAvecAxe* pclGraphe) {
    _UpdateFacteurConversion(pclGraphe);
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const int bEntiers = pclGraphe->clGetData().bToutEntier() ? 1 : 0;
    const wchar_t* pszMasque = p.pszGetTexte(GRF_TEXTE_MASQUE_ORDONNEES);
    const tagRECT rcP = pclGraphe->clGetRectCourantPrimaire();
    STPas st;
    const double dPasX = dPasUtilisateurDessin(p.stAxes.bPasXAuto, p.stAxes.dPasX);
    if (dPasX == 0 || dPasX == -1) {
        // The label font is created only to measure the smallest gap between graduations, and it
        // must be released once the step is known.
        IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
        // The warning does not interrupt anything: the step is still computed, with the
        // optimisation flag passed on as off.
        if (!pclGraphe->bGetPasOptimiseX()) pclGraphe->LeveWarningExec(kWRN_PAS_X_DESSIN, 0);
        const int nMin = pclGraphe->nGetMinPixelGradX(nTronque(25 * m_dFacteurConversionY), piPolice);
        st.dPasX = dPasAxeDessin(pclGraphe->clGetAxe(GRF_AXE_CATEGORIES), nMin, nLargeurRectDessin(rcP), bEntiers,
                           pclGraphe->bGetPasOptimiseX(), nullptr);
        if (piPolice) piPolice->Release();
    } else {
        st.dPasX = dPasX;
    }
    const double dPasY = dPasUtilisateurDessin(p.stAxes.bPasYAuto, p.stAxes.dPasY);
    if (dPasY == 0 || dPasY == -1) {
        if (!pclGraphe->bGetPasOptimiseY()) pclGraphe->LeveWarningExec(kWRN_PAS_Y_DESSIN, 0);
        // The minimum gap grows with the zoom factor: 25 pixels at a factor of 1, 50 at a factor
        // of 2.
        st.dPasY = dPasAxeDessin(pclGraphe->clGetAxe(GRF_AXE_VALEURS), nTronque(25 * m_dFacteurConversionY), nHauteurRectDessin(rcP),
                           bEntiers, pclGraphe->bGetPasOptimiseY(), pszMasque);
    } else {
        st.dPasY = dPasY;
    }
    // Without a secondary axis dPasY2 keeps the value STPas gives it by default.
    if (pclGraphe->bAxeSecondaire()) {
        const double dPas2 = dPasUtilisateurDessin(p.stAxesSecondaire.bPasYAuto, p.stAxesSecondaire.dPasY);
        if (dPas2 == 0 || dPas2 == -1)
            st.dPasY2 = dPasAxeDessin(pclGraphe->clGetAxe(GRF_AXE_VALEURS_SECONDAIRE), nTronque(25 * m_dFacteurConversionY),
                                nHauteurRectDessin(pclGraphe->clGetRectCourantSecondaire()), bEntiers,
                                pclGraphe->bGetPasOptimiseY(), pszMasque);
        else
            st.dPasY2 = dPas2;
    }
    return st;
}

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheAvecAxeBase::vstCalculeBornesGraduations(
    CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe, STBornesDouble& stBornes) {
    // The step is read from the axis itself, so it must have been computed and stored there before
    // the graduation bounds are asked for.
    const double s = pclGraphe->clGetAxe(eAxe).dPas;
    return stArrondiGraduations(s, stBornes, nLongueurAxePixels(pclGraphe, eAxe));
}

double CDessinGrapheAvecAxeBase::vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    // The position of an axis is a value on the axis it crosses: the category axis is placed on
    // the main value axis, and both value axes on the category axis.
    const CAxe& clAutre = pclGraphe->clGetAxe(eAxe == GRF_AXE_CATEGORIES ? GRF_AXE_VALEURS : GRF_AXE_CATEGORIES);
    // In this mode the secondary axis goes to the largest category bound, the far side of the
    // plot. Taking the larger of the two bounds keeps that true if they are reversed.
    if (eAxe == GRF_AXE_VALEURS_SECONDAIRE && pclGraphe->eGetAxeSecondaire() == 1)
        return std::max(clAutre.dMin, clAutre.dMax);
    // The axis stands at 0 when the other axis contains it, otherwise at the nearest bound: a
    // range of -5 to 10 gives 0, 3 to 10 gives 3, and -10 to -2 gives -2.
    return std::min(clAutre.dMax, std::max(clAutre.dMin, 0.0));
}

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheAvecAxeBase::vstCalculeBornesCategorie(
    CGraphe2DAvecAxe* pclGraphe) {
    return {pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie()};
}

void CDessinGrapheAvecAxeBase::vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int,
                                                   const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) {
    if (!psTexte) return;
    // An axis that matches none of the cases is formatted as 0.
    double v = 0;
    switch (eAxe) {
    case GRF_AXE_CATEGORIES: v = pclGraphe->dGradX(nIndice); break;
    case GRF_AXE_VALEURS: v = pclGraphe->dGradY(nIndice, 0); break;
    case GRF_AXE_VALEURS_SECONDAIRE: v = pclGraphe->dGradY(nIndice, 1); break;
    default: break;
    }
    pclGraphe->ConstruitEtFormateValeur(v, psTexte, pclMasque, -1);
}

int CDessinGrapheAvecAxeBase::vnGetNbItemLegende(const CGraphe2DAvecAxe* pclGraphe) {
    return pclGraphe->nNbSerie(veGetTypeGraphique());
}

// Callers step through the legend by passing back the last item received. The walk restarts on
// each call and returns the first series number above nItem, so no state is kept: with series 2, 5
// and 9, item 2 gives 5 and item 9 gives -1.
int CDessinGrapheAvecAxeBase::vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) {
    const int eType = veGetTypeGraphique();
    // The series walk of the kind, a group of series (scatter,
    // bubbles) counting once; series the set does not hold are no item.
    for (CIterateurSerie clSeries(pclGraphe, SENS_AVANT, eType); clSeries.bIteratorValid(); clSeries.IteratorNext()) {
        const int n = clSeries.nGetSerie();
        if (n > nItem && bSerieDuType(pclGraphe, n, eType)) return n;
    }
    return -1;
}

const wchar_t* CDessinGrapheAvecAxeBase::vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) {
    return pclGraphe->clGetData().pszGetLabelSerie(nItem);
}

bool CDessinGrapheAvecAxeBase::vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) {
    // The axis goes over the data only on a chart without depth.
    return pclGraphe->nGetProfondeur() == 0;
}

// ---- CDessinGrapheAvecAxeXDiscret ----

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheAvecAxeXDiscret::vstCalculeBornesOptimales(
    CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    STBornesDouble st;
    switch (eAxe) {
    case GRF_AXE_CATEGORIES: {
        // A time axis runs from the first to the last time.
        if (pclGraphe->bEchelleTemporelleActive()) {
            const CEchelleTemporelle& clT = pclGraphe->clGetEchelleTemporelle();
            // Returned directly, because the value 0 has no meaning on a time axis and must not be
            // brought into its range.
            st.dMin = clT.dGetXTempsDebut();
            st.dMax = clT.dGetXTempsFin();
            return st;
        }
        const int nPremiere = pclGraphe->nGetMinCategorie();
        const int nDerniere = pclGraphe->nGetMaxCategorie();
        // The axis starts at 1 even when the first category is higher, while a first category of 0
        // or below is kept. The end is never placed before the start, so a chart whose last
        // category is 0 and first is 1 gets the range 1 to 1.
        st.dMin = nPremiere >= 1 ? 1 : nPremiere;
        st.dMax = nDerniere > st.dMin ? nDerniere : st.dMin;
        return st;
    }
    case GRF_AXE_VALEURS:
        // With a secondary axis each value axis gets bounds of its own; otherwise the chart's
        // overall minimum and maximum serve.
        if (pclGraphe->bAxeSecondaire()) {
            st = stBornesValeursAxe(pclGraphe, false);
        } else {
            st.dMin = pclGraphe->dGetMinValeur();
            st.dMax = pclGraphe->dGetMaxValeur();
        }
        break;
    case GRF_AXE_VALEURS_SECONDAIRE: st = stBornesValeursAxe(pclGraphe, true); break;
    default: return st;
    }
    // Both value axes pass through here, unlike the category axis, which has already returned.
    return stAvecZero(st);
}

// Unlike the base version, this one keeps the category step to whole categories and measures
// lengths according to the chart's orientation, since the category axis may be vertical.
IDessinGrapheAvecAxe::STPas CDessinGrapheAvecAxeXDiscret::vstCalculePas(CGraphe2DAvecAxe* pclGraphe) {
    _UpdateFacteurConversion(pclGraphe);
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const int bEntiers = pclGraphe->clGetData().bToutEntier() ? 1 : 0;
    const wchar_t* pszMasque = p.pszGetTexte(GRF_TEXTE_MASQUE_ORDONNEES);
    const bool bHorizontal = pclGraphe->bAxeXHorizontal();
    const tagRECT rcP = pclGraphe->clGetRectCourantPrimaire();
    STPas st;

    // Horizontal: whole user steps; a run of more than three empty labels
    // among named categories shows every category.
    double dPasX = std::nearbyint(dPasUtilisateurDessin(p.stAxes.bPasXAuto, p.stAxes.dPasX));
    bool bFixe = false;
    // Only a step of 0 takes this shortcut; with -1 the step is still computed from the available
    // space.
    if (dPasX == 0 && !pclGraphe->bEchelleTemporelle() && bLongueSuiteLibellesVides(pclGraphe)) {
        st.dPasX = 1;
        bFixe = true;
    }
    if (!bFixe) {
        // The user step was rounded before this test, so a step of 0.4 has become 0 and is handled
        // as automatic.
        if ((dPasX == 0 || dPasX == -1) && pclGraphe->bEchelleTemporelleActive()) {
            // A time axis steps by whole time units.
            st.dPasX = pclGraphe->clGetEchelleTemporelle().dCalculePasGraduationMin(*pclGraphe);
            // Testing for "not above 0" instead of "0 or below" also catches NaN. A fallback of 1
            // keeps a usable step in every case.
            if (!(st.dPasX > 0) || !std::isfinite(st.dPasX)) st.dPasX = 1;
        } else if (dPasX == 0 || dPasX == -1) {
            IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
            if (!pclGraphe->bGetPasOptimiseX()) pclGraphe->LeveWarningExec(kWRN_PAS_X_DESSIN, 0);
            // Labels side by side on a horizontal axis need room for their measured width, whereas
            // stacked labels only need a small fixed gap scaled by the zoom.
            const int nMin = bHorizontal
                                 ? pclGraphe->nGetMinPixelGradX(nTronque(20 * m_dFacteurConversionX), piPolice)
                                 : nTronque(10 * m_dFacteurConversionX);
            st.dPasX = dPasAxeDessin(pclGraphe->clGetAxe(GRF_AXE_CATEGORIES), nMin, bHorizontal ? nLargeurRectDessin(rcP) : nHauteurRectDessin(rcP),
                               bEntiers, pclGraphe->bGetPasOptimiseX(), nullptr);
            if (piPolice) piPolice->Release();
            // A step below 1 would put several graduations on the same category; a NaN step is
            // replaced as well.
            if (!(st.dPasX >= 1)) st.dPasX = 1;
        } else {
            // The sign of a user step is dropped, so -3 becomes 3. The value -1 never gets here,
            // as it asks for an automatic step.
            st.dPasX = std::fabs(dPasX);
        }
    }

    // Vertical and secondary along the length of the values direction.
    const int nLongueur = bHorizontal ? nHauteurRectDessin(rcP) : nLargeurRectDessin(rcP);
    const double dPasY = dPasUtilisateurDessin(p.stAxes.bPasYAuto, p.stAxes.dPasY);
    if (dPasY == 0 || dPasY == -1) {
        if (!pclGraphe->bGetPasOptimiseY()) pclGraphe->LeveWarningExec(kWRN_PAS_Y_DESSIN, 0);
        st.dPasY = dPasAxeDessin(pclGraphe->clGetAxe(GRF_AXE_VALEURS), nTronque(25 * m_dFacteurConversionY), nLongueur,
                           bEntiers, pclGraphe->bGetPasOptimiseY(), pszMasque);
    } else {
        // A user step on the value axis is kept as entered, fractions included, without the
        // rounding applied to categories.
        st.dPasY = dPasY;
    }
    if (pclGraphe->bAxeSecondaire()) {
        // The secondary step is measured on the secondary rectangle, along the same direction as
        // the main values.
        const tagRECT rcS = pclGraphe->clGetRectCourantSecondaire();
        const double dPas2 = dPasUtilisateurDessin(p.stAxesSecondaire.bPasYAuto, p.stAxesSecondaire.dPasY);
        if (dPas2 == 0 || dPas2 == -1)
            st.dPasY2 = dPasAxeDessin(pclGraphe->clGetAxe(GRF_AXE_VALEURS_SECONDAIRE), nTronque(25 * m_dFacteurConversionY),
                                bHorizontal ? nHauteurRectDessin(rcS) : nLargeurRectDessin(rcS), bEntiers, pclGraphe->bGetPasOptimiseY(),
                                pszMasque);
        else
            st.dPasY2 = dPas2;
    }
    return st;
}

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheAvecAxeXDiscret::vstCalculeBornesGraduations(
    CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe, STBornesDouble& stBornes) {
    // Only the category axis needs graduations on whole categories; the value axes follow the base
    // rule.
    if (eAxe != GRF_AXE_CATEGORIES) return CDessinGrapheAvecAxeBase::vstCalculeBornesGraduations(pclGraphe, eAxe, stBornes);
    const CAxe& clAxe = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES);
    const double s = clAxe.dPas;
    // Without a usable step or range the single graduation 0 is returned and stBornes keeps what
    // the caller gave. The checks also keep the division below meaningful.
    if (!(s > 0) || !std::isfinite(s) || !std::isfinite(clAxe.dMin) || !std::isfinite(clAxe.dMax)) return {0, 0};
    const double a = std::ceil(clAxe.dMin);
    const double b = std::floor(clAxe.dMax);
    const double q = (b - a) / s;
    // Rounding up lets the last graduation pass the end of the axis, rounding down keeps it
    // inside. From 1 to 10 with a step of 4, q is 2.25: three intervals end at 13, two end at 9.
    double n = bArrondiGraduationsCategorie(pclGraphe) ? std::ceil(q) : std::floor(q);
    // The lower limit handles an axis that holds no whole category: from 3.2 to 3.8, a is 4 and b
    // is 3, so q is negative and n becomes 0. The upper limit bounds the number of graduations and
    // is applied before the cast to 32 bits.
    n = std::clamp(n, 0.0, static_cast<double>(nMaxGraduations(pclGraphe, GRF_AXE_CATEGORIES)));
    stBornes.dMin = a;
    stBornes.dMax = a + n * s;
    // Both ends are graduation indices and both are included, so n intervals give n + 1
    // graduations.
    return {0, static_cast<int32_t>(n)};
}

// ---- The categories of a time axis within its range ----
IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheAvecAxeXDiscret::_stGetBornesCategorieEchelleTemporelle(
    CGraphe2DAvecAxe* pclGraphe) {
    // One search runs forward to the first category at or after the axis start, the other backward
    // to the last one at or before its end. With times 10, 20, 30 and 40 on categories 1 to 4 and
    // an axis from 15 to 35, the result is 2 to 3.
    const CAxe& clAxe = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES);
    const CEchelleTemporelle& clT = pclGraphe->clGetEchelleTemporelle();
    const int nMinC = pclGraphe->nGetMinCategorie();
    const int nMaxC = pclGraphe->nGetMaxCategorie();
    STBornesEntier st{nMinC, nMaxC};
    [[maybe_unused]] bool bPremier = false;
    // The counter has 64 bits so that the loop still ends when the last category is the largest
    // 32-bit integer.
    for (int64_t c = nMinC; c <= nMaxC; ++c) {
        double t = 0;
        // A category without a time cannot be a bound and is passed over.
        if (!clT.bGetXTemps(*pclGraphe, static_cast<int>(c), t)) continue;
        if (t >= clAxe.dMin) {
            st.nPremier = static_cast<int32_t>(c);
            bPremier = true;
            break;
        }
    }
    bool bDernier = false;
    for (int64_t c = nMaxC; c >= nMinC; --c) {
        double t = 0;
        if (!clT.bGetXTemps(*pclGraphe, static_cast<int>(c), t)) continue;
        if (t <= clAxe.dMax) {
            st.nDernier = static_cast<int32_t>(c);
            bDernier = true;
            break;
        }
    }
    if (!bDernier) st.nDernier = nMaxC;
    return st;
}

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheAvecAxeXDiscret::vstCalculeBornesCategorie(
    CGraphe2DAvecAxe* pclGraphe) {
    if (pclGraphe->bEchelleTemporelleActive()) return _stGetBornesCategorieEchelleTemporelle(pclGraphe);
    const CAxe& clAxe = pclGraphe->clGetAxe(GRF_AXE_CATEGORIES);
    const int nMinC = pclGraphe->nGetMinCategorie();
    const int nMaxC = pclGraphe->nGetMaxCategorie();
    // The range holds the whole categories inside the axis, limited to those of the chart: an axis
    // from 2.3 to 7.8 gives 3 to 7. An axis lying between two categories, such as 2.3 to 2.8,
    // gives 3 to 2, a range with nothing in it.
    const double dPremiere = std::max(std::ceil(clAxe.dMin), static_cast<double>(nMinC));
    const double dDerniere = std::min(std::floor(clAxe.dMax), static_cast<double>(nMaxC));
    STBornesEntier st{nMinC, nMaxC};
    // Each bound is also held to the opposite end of the chart's categories, so an axis lying
    // entirely outside them still gives a value that fits in 32 bits. A bound that is not finite
    // leaves the full range on its side.
    if (std::isfinite(dPremiere)) st.nPremier = static_cast<int32_t>(std::min(dPremiere, static_cast<double>(nMaxC)));
    if (std::isfinite(dDerniere)) st.nDernier = static_cast<int32_t>(std::max(dDerniere, static_cast<double>(nMinC)));
    return st;
}

void CDessinGrapheAvecAxeXDiscret::vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice,
                                                       int nNiveau, const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) {
    // The time axis writes its own texts.
    if (eAxe == GRF_AXE_CATEGORIES && pclGraphe->bEchelleTemporelleActive()) {
        if (psTexte)
            pclGraphe->clGetEchelleTemporelle().GetTexteGraduation(*pclGraphe, psTexte, pclGraphe->dGradX(nIndice),
                                                                   nNiveau);
        return;
    }
    // Value axes are written as numbers, and so is a category axis whose time scale is set but not
    // active.
    if (eAxe != GRF_AXE_CATEGORIES || pclGraphe->bEchelleTemporelle()) {
        CDessinGrapheAvecAxeBase::vGetTexteGraduation(pclGraphe, psTexte, nIndice, nNiveau, pclMasque, eAxe);
        return;
    }
    if (!psTexte) return;
    int nCategorie = 0;
    // A graduation that cannot be expressed as a category number gets an empty text, so that no
    // earlier content of psTexte remains.
    if (!bEntierDepuisDouble(pclGraphe->dGradX(nIndice), &nCategorie)) {
        psTexte->Vide();
        return;
    }
    psTexte->Set(pclGraphe->pszGetLabelCategorie(nCategorie));
}

bool CDessinGrapheAvecAxeXDiscret::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance,
                                                      int, int nCategorie, CPoint2D& pt, CXError*) {
    // Controls can only be placed along a horizontal category axis; other requests go on.
    if (!pclGraphe->bAxeXHorizontal() && eProvenance == PROVENANCE_CONTROLE) return false;
    // On a time axis at the category's time.
    if (pclGraphe->bEchelleTemporelleActive()) {
        double t = 0;
        if (!pclGraphe->clGetEchelleTemporelle().bGetXTemps(*pclGraphe, nCategorie, t)) return false;
        pt.x = pclGraphe->nXToScreen(t);
        return true;
    }
    // Only pt.x is set here. The value position is left to the derived drawers, as the curve
    // drawer does in its own version.
    pt.x = pclGraphe->nXToScreen(nCategorie);
    return true;
}

bool CDessinGrapheAvecAxeXDiscret::vbValeursXY(CGraphe2DAvecAxe* pclGraphe) { return pclGraphe->bEchelleTemporelle(); }

int CDessinGrapheAvecAxeXDiscret::vnGetCategorieFromScreen(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt) {
    int n = -1;
    // The category whose time is within an eighth of a step.
    if (pclGraphe->bEchelleTemporelleActive())
        return pclGraphe->clGetEchelleTemporelle().nGetCategorie(*pclGraphe, pclGraphe->dScreenToX(pt.x),
                                                                _s_dPrecisionXTemps(pclGraphe));
    // Halves are rounded upwards, so 2.5 gives 3 and -2.5 gives -2. The result is not checked
    // against the chart's categories, so the caller must do that.
    if (!bEntierDepuisDouble(std::floor(pclGraphe->dScreenToX(pt.x) + 0.5), &n)) return -1;
    return n;
}

double CDessinGrapheAvecAxeXDiscret::_s_dPrecisionXTemps(const CGraphe2DAvecAxe* pclGraphe) {
    // The tolerance follows the graduation step: with a step of 24 time units, a pointer within 3
    // units of a category's time is accepted.
    return pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dPas / 8;
}

// Rebuilds the text only when the pointed item has changed, comparing the current hit with the
// item remembered by the chart. False means that the text was left untouched.
bool CDessinGrapheAvecAxeXDiscret::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    if (!psTexte) return false;
    const CGrapheInfoXY& clInfo = pclGraphe->clGetInfoXY();
    // The same item as the last tooltip: nothing to rebuild.
    if (psTexte->nTaille() > 0 && clInfo.nSerie == pclGraphe->nGetSerieInfo() &&
        clInfo.nCategorie == pclGraphe->nGetCategorieInfo())
        return false;
    // The category remembered from the last tooltip is used when the hit does not name both a
    // series and a category. It must be read before SetInfoXY replaces it.
    int nCategorie = pclGraphe->nGetCategorieInfo();
    if (clInfo.nSerie != -1 && clInfo.nCategorie != -1) nCategorie = clInfo.nCategorie;
    const int nSerie = clInfo.nSerie;
    // Remembering the item here is what lets the next call for the same item return early.
    pclGraphe->SetInfoXY(nSerie, nCategorie);
    double dValeur = clInfo.adValeurs[0];
    // A hit that carries no value has its value looked up in the chart's data instead.
    if (std::isnan(dValeur)) pclGraphe->bGetValeur(nSerie, nCategorie, &dValeur);
    pclGraphe->FormateBulle(false, nSerie, nCategorie, dValeur, psTexte);
    return true;
}
