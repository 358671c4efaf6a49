// The scatter and bubble drawers: data bounds of both value axes, the
// points (markers and joining lines) and the bubbles with their labels, hit
// tests, pixel positions, tooltips, the bubble legend symbol and animation.
#include "charts/drawing/DessinGrapheNuage.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/abi/IGraphe.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Path.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/platform/WinGDI.h"
#include "charts/drawing/OutilsDessinAxe.h"
#include "charts/drawing/Spline.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/IterateurCategorie.h"
#include "charts/model/IterateurSerie.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/PixelGraphe.h"
#include "charts/series/Data.h"



// File-local helpers in a namespace of their own (the area compiles as one unit).
namespace kvgrf_nuage {

// The kind numbers given to the series walks: 5 takes the scatter groups of two series (X, value),
// 32 the bubble groups of three (X, value, size). Drawing, bounds and hit tests of a drawer pass
// the same kind, so they see the same points.
constexpr int kTYPE_NUAGE = 5;
constexpr int kTYPE_BULLE = 32;
// A marker colour read from the chart, compared for equality before use. A scatter marker whose
// border has this value takes the point's fill colour, and a bubble whose point has it takes the
// colour of its series.
constexpr uint32_t kCOULEUR_NON_DEFINIE = 0xFBADC0DEu;
// Indexes given to pszGetTexte to fetch the chart's own tooltip text, one for scatter points and
// one for bubbles.
constexpr int kTEXTE_BULLE_NUAGE = 6;
constexpr int kTEXTE_BULLE_BULLE = 11;

// Restores the chart's animation step when the bounds are read with final
// values.
class CSansAnimation {
public:
    // A current step of -1 means there is nothing to suspend, and then neither the constructor nor
    // the destructor touches the chart. Otherwise the step is remembered and set to -1 for the
    // life of the object, so it must be a named local that covers the whole reading of the values.
    explicit CSansAnimation(Graphe* pclGraphe) : m_pclGraphe(pclGraphe), m_nEtape(pclGraphe->nGetEtapeAnimCourante()) {
        if (m_nEtape != -1) m_pclGraphe->SetEtapeAnimCourante(-1);
    }
    ~CSansAnimation() {
        // A step equal to the step count would end the animation: such a
        // step cannot have been current.
        if (m_nEtape != -1 && m_nEtape != m_pclGraphe->nGetNbEtapeAnim()) m_pclGraphe->SetEtapeAnimCourante(m_nEtape);
    }
    // Not copyable: a second copy would put the step back a second time, possibly while the first
    // still needs it at -1.
    CSansAnimation(const CSansAnimation&) = delete;
    CSansAnimation& operator=(const CSansAnimation&) = delete;

private:
    Graphe* m_pclGraphe;
    int m_nEtape;
};

// The values of the nPas series of the group starting at s at the current
// category: false when one is missing or is not a finite number.
bool bValeursGroupe(const IIterateurCategorie* piIter, int s, int nPas, double* pd) {
    // pd must have room for nPas values. They are written as they are read, so after a false
    // answer the array may hold a mix of new and old numbers and must not be used.
    for (int i = 0; i < nPas; ++i) {
        // The sum is made in 64 bits because s + i could overflow an int: with s at INT32_MAX, the
        // second series of the group would already be out of range.
        if (int64_t{s} + i > INT32_MAX) return false;
        if (!piIter->vbGetSeriesValue(s + i, pd[i]) || !std::isfinite(pd[i])) return false;
    }
    return true;
}

// The same for one category without an iterator (queries outside a drawing).
bool bValeursGroupe(const CGraphe2DAvecAxe* pclGraphe, int s, int c, int nPas, double* pd) {
    // Series numbers start at 1 here. A caller passing on a number that could not be resolved to a
    // series gets false before the chart is asked for a value.
    if (s < 1) return false;
    for (int i = 0; i < nPas; ++i) {
        if (int64_t{s} + i > INT32_MAX) return false;
        if (!pclGraphe->vbGetValeur(s + i, c, &pd[i]) || !std::isfinite(pd[i])) return false;
    }
    return true;
}

// Calls f(s, c, values) for every point of every group of the kind, groups
// forwards (or backwards), categories first to last in increasing order.
// f answers false to stop the walk.
template <class F>
void ParcourtPoints(const CGraphe2DAvecAxe* pclGraphe, int eType, int nPas, bool bArriere, int nPremiere,
                    int nDerniere, F&& f) {
    // An empty category range ends the walk before any iterator is created, so f is not called and
    // the callers keep their starting values.
    if (nPremiere > nDerniere) return;
    CIterateurSerie clSeries(pclGraphe, bArriere ? SENS_ARRIERE : SENS_AVANT, eType);
    for (; clSeries.bIteratorValid(); clSeries.IteratorNext()) {
        const int s = clSeries.nGetSerie();
        // s is taken as the first series of its group, so bValeursGroupe reads X from s, the value
        // from s + 1 and, for bubbles, the size from s + 2. These land in ad[0], ad[1] and ad[2];
        // a group of more than three series would overrun the array.
        IIterateurCategorie* piIter = pclGraphe->DemarreParcoursCategorie(s, nPremiere, nDerniere, 0);
        if (!piIter) return;
        bool bContinue = true;
        double ad[3] = {0, 0, 0};
        for (; bContinue && piIter->vbIteratorValid(); piIter->vIteratorNext())
            if (bValeursGroupe(piIter, s, nPas, ad)) bContinue = f(s, piIter->vnIteratorGetValue(), ad);
        // Released here both when the categories run out and when f has asked to stop, which is
        // why the inner loop ends through bContinue instead of returning directly.
        piIter->vRelease();
        if (!bContinue) return;
    }
}

// Smallest and largest X (axis 1) or Y (axis 0) of every group over every
// category, each widened to hold 0.
IDessinGrapheAvecAxe::STBornesDouble stBornesXY(const CGraphe2DAvecAxe* pclGraphe, int eType, int nPas,
                                                eGRAPHEAXE eAxe) {
    // The extremes start inverted, so the first point replaces both. With no point at all they
    // stay at DBL_MAX and -DBL_MAX, and the tests against 0 below turn them into {0, 0}. Points
    // from 3 to 8 give {0, 8}, and points from -5 to -2 give {-5, 0}.
    double dMin = DBL_MAX, dMax = -DBL_MAX;
    // Position in the group's values: 0 is X, measured along the category axis, and 1 is the
    // value.
    const int i = eAxe == GRF_AXE_CATEGORIES ? 0 : 1;
    ParcourtPoints(pclGraphe, eType, nPas, false, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie(),
                   [&](int, int, const double* ad) {
                       dMin = std::min(dMin, ad[i]);
                       dMax = std::max(dMax, ad[i]);
                       return true;
                   });
    IDessinGrapheAvecAxe::STBornesDouble st;
    st.dMin = dMin < 0 ? dMin : 0;
    st.dMax = dMax > 0 ? dMax : 0;
    return st;
}

// The pixel point of (X, value) in the pointer's terms: the chart hands the
// hit tests a pointer whose coordinates are along the category axis, then
// along the values axis (exchanged on a chart whose category axis is
// vertical), so the points are compared in the same terms.
CPoint2D ptAxes(const CGraphe2DAvecAxe* pclGraphe, double x, double v, int nAxe) {
    return CPoint2D(pclGraphe->nXToScreen(x), pclGraphe->nYToScreen(v, nAxe));
}

// An integer position kept within the module's pixel bound.
int nPx(int64_t v) { return kvgrf::nPixelDepuisDouble(static_cast<double>(v)); }

// Only the first series of a group is asked, so the whole group is placed against one value axis:
// 1 for the secondary, 0 for the main one.
int nAxeSerie(const CGraphe2DAvecAxe* pclGraphe, int s) { return pclGraphe->clGetData().bGetAxeSecondaireSerie(s) ? 1 : 0; }

uint8_t nOpacite(const Graphe* pclGraphe, int s) {
    // Clamped before narrowing to 8 bits: an opacity of 300 becomes 255, where a bare cast would
    // wrap it to 44, and -1 becomes 0 instead of 255.
    return static_cast<uint8_t>(std::clamp(pclGraphe->nGetOpaciteSerie(s), 0, 255));
}

int nRenduStylo(const Graphe* pclGraphe) { return pclGraphe->clGetParamDessin().nRenduStylo; }

void Remplace(CTString& s, const wchar_t* pszQuoi, const wchar_t* pszPar) {
    // The text is rewritten only if the marker occurs in it, and a null replacement removes the
    // marker.
    if (s.nNbOcc(pszQuoi) > 0) s.Remplace(pszQuoi, pszPar ? pszPar : L"", 0);
}

// The text of a point's tooltip before its values are put in: the chart's
// own text with the label markers replaced, else the default form.
void TexteBulleXY(const Graphe* pclGraphe, int nSerie, int nCategorie, int eTexte, const wchar_t* pszFormat,
                  CTString* psTexte) {
    const wchar_t* L = pclGraphe->clGetData().pszGetLabelSerie(nSerie);
    const wchar_t* K = pclGraphe->pszGetLabelCategorie(nCategorie);
    if (!L) L = L"";
    if (!K) K = L"";
    const wchar_t* pszPerso = pclGraphe->clGetParamDessin().pszGetTexte(eTexte);
    // An empty text counts as no text, so the default form is used. In the chart's own text the
    // label markers exist in two spellings, both accepted; the value markers are left in place for
    // the caller.
    if (pszPerso && *pszPerso) {
        psTexte->Set(pszPerso);
        Remplace(*psTexte, L"[%SERIE%]", L);
        Remplace(*psTexte, L"[%SERIES%]", L);
        Remplace(*psTexte, L"[%CATEGORIE%]", K);
        Remplace(*psTexte, L"[%CATEGORY%]", K);
        return;
    }
    // pszFormat must take exactly four strings: a line break and the series label, then a line
    // break and the category label. An empty label also drops its line break, so no blank line is
    // left. The doubled percent signs of the format come out single, which produces the [%X%]
    // markers replaced afterwards.
    psTexte->printf(pszFormat, *L ? L"\r\n" : L"", L, *K ? L"\r\n" : L"", K);
}

// The tooltip rule of both drawers: nothing to rebuild for the item of the
// last tooltip; a valid hovered item becomes the last category and gets its
// text; the hovered series always becomes the last series.
template <class F>
bool bMiseAJourBulle(CGraphe2DAvecAxe* pclGraphe, F&& fFormate) {
    const CGrapheInfoXY& clInfo = pclGraphe->clGetInfoXY();
    // Both series and category must match the last tooltip for the update to be skipped. False
    // tells the caller nothing changed, and psTexte is left as it was.
    if (clInfo.nSerie == pclGraphe->nGetSerieInfo() && clInfo.nCategorie == pclGraphe->nGetCategorieInfo())
        return false;
    // When no item is hovered, the category kept is the previous one while the series becomes -1.
    // The answer is still true, because the hovered item did change, but fFormate is not called
    // and the text is not written.
    int nCategorie = pclGraphe->nGetCategorieInfo();
    if (clInfo.nSerie != -1 && clInfo.nCategorie != -1) {
        nCategorie = clInfo.nCategorie;
        fFormate(clInfo);
    }
    pclGraphe->SetInfoXY(clInfo.nSerie, nCategorie);
    return true;
}

// The screen point of (group, category): X and Y of the group, both finite.
bool bPointGroupe(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, tagPOINT* ppt, CXError* pclErreur) {
    // The number received is first converted by the chart; the values and the axis are then looked
    // up with the converted number, not with nSerie.
    const int s = pclGraphe->nGetNumSerieReel(nSerie);
    double ad[2] = {0, 0};
    if (!bValeursGroupe(pclGraphe, s, nCategorie, 2, ad)) {
        // The error object is optional. A missing or non-finite X or value reports
        // GRFERR_POINT_SANS_VALEUR and leaves *ppt unchanged.
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_POINT_SANS_VALEUR);
        return false;
    }
    const CPoint2D pt = pclGraphe->stXYToScreen(ad[0], ad[1], nAxeSerie(pclGraphe, s));
    if (ppt) {
        ppt->x = pt.x;
        ppt->y = pt.y;
    }
    return true;
}

}  // namespace kvgrf_nuage


// ---- CDessinGrapheNuage ----

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheNuage::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                   eGRAPHEAXE eAxe) {
    if (eAxe != GRF_AXE_CATEGORIES && eAxe != GRF_AXE_VALEURS) return {};
    // Each call measures one axis and stores the result in the matching pair of members, which
    // vstGetBornesValeurs later returns without walking the data again. Both axes must therefore
    // have been computed before both can be read back. All categories count, not just the visible
    // ones.
    const STBornesDouble st = kvgrf_nuage::stBornesXY(pclGraphe, kvgrf_nuage::kTYPE_NUAGE, 2, eAxe);
    if (eAxe == GRF_AXE_CATEGORIES) {
        m_dMinX = st.dMin;
        m_dMaxX = st.dMax;
    } else {
        m_dMinY = st.dMin;
        m_dMaxY = st.dMax;
    }
    return st;
}

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheNuage::vstGetBornesValeurs(const CGraphe2DAvecAxe*,
                                                                             eGRAPHEAXE eAxe) const {
    if (eAxe == GRF_AXE_CATEGORIES) return {m_dMinX, m_dMaxX};
    if (eAxe == GRF_AXE_VALEURS) return {m_dMinY, m_dMaxY};
    return {};
}

// Each series is walked once over the visible categories: markers go out point by point, while the
// joined points pile up in clSpline and are drawn as a line when their run ends. The same spline
// object serves every series, so it is emptied at each start and after each run.
void CDessinGrapheNuage::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    IPeintre* piPeintre = pclGraphe->piGetPeintre();
    const int nPremiere = pclGraphe->nGetPremiereCategorieVisible();
    const int nDerniere = pclGraphe->nGetDerniereCategorieVisible();
    if (!piPeintre || nPremiere > nDerniere) return;
    const CData& clData = pclGraphe->clGetData();
    const int nRendu = kvgrf_nuage::nRenduStylo(pclGraphe);
    // One run holds at most the categories drawn.
    CSpline clSpline(static_cast<int>(std::min<int64_t>(int64_t{nDerniere} - nPremiere + 1, INT32_MAX)));
    CIterateurSerie clSeries(pclGraphe, SENS_AVANT, kvgrf_nuage::kTYPE_NUAGE);
    for (; clSeries.bIteratorValid(); clSeries.IteratorNext()) {
        const int s = clSeries.nGetSerie();
        CStylo clLigne(static_cast<ETypeStylo>(pclGraphe->eGetTypeTraitSerie(s)), pclGraphe->nGetEpaisseurTraitSerie(s),
                       CCouleur(pclGraphe->_vcrGetCouleurSerie(s)));
        clLigne.nOpacite = kvgrf_nuage::nOpacite(pclGraphe, s);
        clLigne.nRendu = nRendu;
        const bool bRelie = pclGraphe->bGetReliePoints(s);
        const int bLisse = pclGraphe->bGetSpline(s) ? 1 : 0;
        const int nAxe = kvgrf_nuage::nAxeSerie(pclGraphe, s);
        clSpline.Vide();
        IIterateurCategorie* piIter = pclGraphe->DemarreParcoursCategorie(s, nPremiere, nDerniere, 0);
        if (!piIter) return;
        double ad[2] = {0, 0};
        // This walk is written out instead of going through ParcourtPoints because it must see the
        // missing points, which that helper skips silently. With values at categories 1, 2, 4 and
        // 5, the gap at 3 yields two separate lines, 1 to 2 and 4 to 5.
        for (; piIter->vbIteratorValid(); piIter->vIteratorNext()) {
            const int c = piIter->vnIteratorGetValue();
            if (!kvgrf_nuage::bValeursGroupe(piIter, s, 2, ad)) {
                // A missing point ends the run.
                if (bRelie) clSpline.Draw(piPeintre, clLigne, bLisse, 0);
                clSpline.Vide();
                continue;
            }
            const CPoint2D P = pclGraphe->stXYToScreen(ad[0], ad[1], nAxe);
            // A point enters the run only if the series joins its points; otherwise the spline
            // stays empty and just the markers are drawn.
            if (bRelie) clSpline.AddPoint(P.x, P.y);
            const uint32_t crPoint = pclGraphe->crGetCouleurPoint(s, c, false);
            uint32_t crBord = clData.crGetCouleurBordurePoint(s, c);
            // An undefined border colour follows the fill, so the marker looks uniform; this must
            // be settled before the pen is made.
            if (crBord == kvgrf_nuage::kCOULEUR_NON_DEFINIE) crBord = crPoint;
            CStylo clMarque(STYLO_PLEIN, 1, CCouleur(crBord));
            clMarque.nRendu = nRendu;
            const CBrosse clBrosse(CCouleur(crPoint), kvgrf_nuage::nOpacite(pclGraphe, s));
            pclGraphe->DessinePoint(s, c, clMarque, clBrosse, P.x, P.y, 0, false, -1);
        }
        piIter->vRelease();
        // The last run has no missing point after it to trigger its drawing, so it is drawn here.
        if (bRelie) clSpline.Draw(piPeintre, clLigne, bLisse, 0);
        clSpline.Vide();
    }
}

// Works in two stages: the point nearest to the pointer in pixels is found first, then it is
// accepted only if it lies close enough in axis units. On every early exit clInfo is left as the
// caller prepared it.
void CDessinGrapheNuage::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    bool bCandidat = false;
    double dMeilleure = 0;
    int nSerie = -1, nCategorie = -1;
    double dX = 0, dY = 0;
    kvgrf_nuage::ParcourtPoints(pclGraphe, kvgrf_nuage::kTYPE_NUAGE, 2, false, pclGraphe->nGetPremiereCategorieVisible(),
                   pclGraphe->nGetDerniereCategorieVisible(), [&](int s, int c, const double* ad) {
                       const CPoint2D P = kvgrf_nuage::ptAxes(pclGraphe, ad[0], ad[1], kvgrf_nuage::nAxeSerie(pclGraphe, s));
                       const double dx = double(P.x) - pt.x, dy = double(P.y) - pt.y;
                       const double d2 = dx * dx + dy * dy;
                       // Squared distances are enough to rank the points, so no root is taken. The
                       // comparison is strict: of two points at the same distance, the first one
                       // walked is kept.
                       if (!bCandidat || d2 < dMeilleure) {
                           bCandidat = true;
                           dMeilleure = d2;
                           nSerie = s;
                           nCategorie = c;
                           dX = ad[0];
                           dY = ad[1];
                       }
                       return true;
                   });
    if (!bCandidat) return;
    const double dPointeurX = pclGraphe->dScreenToX(pt.x);
    const double dPointeurY = pclGraphe->dScreenToY(pt.y, 0);
    // The tolerance is half a graduation step on each axis, taken as an absolute value. With a
    // step of 10 along X, a point at 42 is accepted for a pointer from just above 37 to just below
    // 47. A step of 0 accepts nothing, as the comparison is strict.
    const double tX = std::fabs(pclGraphe->clGetAxe(GRF_AXE_CATEGORIES).dPas) / 2;
    const double tY = std::fabs(pclGraphe->clGetAxe(GRF_AXE_VALEURS).dPas) / 2;
    if (!(std::fabs(dX - dPointeurX) < tX && std::fabs(dY - dPointeurY) < tY)) return;
    clInfo.nSerie = nSerie;
    clInfo.nCategorie = nCategorie;
    clInfo.adValeurs[0] = dX;
    clInfo.adValeurs[1] = dY;
}

bool CDessinGrapheNuage::_bGetInfoPointSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                             tagPOINT* ppt, CXError* pclErreur) const {
    return kvgrf_nuage::bPointGroupe(pclGraphe, nSerie, nCategorie, ppt, pclErreur);
}

bool CDessinGrapheNuage::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo, int nSerie,
                                            int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    // The result goes through a local point so that pt changes only on success.
    tagPOINT p{0, 0};
    if (!_bGetInfoPointSerie(pclGraphe, nSerie, nCategorie, &p, pclErreur)) return false;
    pt = CPoint2D(p.x, p.y);
    return true;
}

void CDessinGrapheNuage::_FormateBulleNuage(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie, double dX,
                                            double dY, CTString* psTexte) const {
    if (!psTexte) return;
    // The frame of the text comes first, with its [%X%] and [%Y%] markers, and the formatted
    // values are put in afterwards. A text of the chart's own that omits a marker simply does not
    // show that value.
    kvgrf_nuage::TexteBulleXY(pclGraphe, nSerie, nCategorie, kvgrf_nuage::kTEXTE_BULLE_NUAGE, L"[%%X%%]\n[%%Y%%]%s%s%s%s", psTexte);
    CTString sX, sY;
    pclGraphe->ConstruitEtFormateValeurDirect(dX, &sX, GRF_TEXTE_MASQUE_VALEURS, -1);
    pclGraphe->ConstruitEtFormateValeurDirect(dY, &sY, GRF_TEXTE_MASQUE_VALEURS, -1);
    kvgrf_nuage::Remplace(*psTexte, L"[%X%]", sX.pszGet());
    kvgrf_nuage::Remplace(*psTexte, L"[%Y%]", sY.pszGet());
}

bool CDessinGrapheNuage::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    return kvgrf_nuage::bMiseAJourBulle(pclGraphe, [&](const CGrapheInfoXY& clInfo) {
        _FormateBulleNuage(pclGraphe, clInfo.nSerie, clInfo.nCategorie, clInfo.adValeurs[0], clInfo.adValeurs[1],
                           psTexte);
    });
}

// ---- CDessinGrapheBulle ----

double CDessinGrapheBulle::__dCalculeRayonMaxBulle(const CGraphe2DAvecAxe* pclGraphe) const {
    const tagRECT& rc = pclGraphe->GetRectGrapheFinal();
    // The shorter side of the chart's final rectangle sets the scale, so the bubbles keep their
    // proportion whatever its shape. In a rectangle of 600 by 400 at 100 percent, the largest
    // radius is 400 / 10 = 40 pixels; at 50 percent it is 20.
    const double dCote = std::min(double(rc.right) - rc.left, double(rc.bottom) - rc.top);
    return pclGraphe->clGetParamDessin().nPourcentageTailleBulle / 100.0 * (dCote / 10.0);
}

double CDessinGrapheBulle::__dCalculeRayonBulle(const CGraphe2DAvecAxe* pclGraphe, double dZ) const {
    // Without a positive size there is no scale for the radii.
    if (!(m_dMaxZ > 0) || !std::isfinite(dZ)) return 0;
    // The share of the largest size, from which the radius follows by mode. With a largest radius
    // of 40 and a size of 25 out of 100, q is 0.25: the default mode makes the radius proportional
    // and gives 10, mode 1 makes the area proportional and gives 20, and mode 2 makes the volume
    // proportional and gives about 25.2.
    const double q = dZ / m_dMaxZ;
    // A size below 0 has no bubble (the root of a negative area or volume).
    if (!(q > 0)) return 0;
    const double R = m_dRayonMax;
    double r = 0;
    switch (pclGraphe->clGetParamDessin().eModeTailleBulle) {
    case 1: r = std::sqrt(q * R * 3.14159265359 * R / 3.14159265359); break;
    case 2: r = std::pow(q * (4.188790204786667 * R * R * R) * 3.0 / 12.56637061436, 1.0 / 3); break;
    default: r = q * R; break;
    }
    // An overflow in the products above can give an infinite or undefined radius; it becomes 0, so
    // callers receive a finite radius that is not negative.
    return std::isfinite(r) && r > 0 ? r : 0;
}

void CDessinGrapheBulle::__CalculeBorneZ(CGraphe2DAvecAxe* pclGraphe) {
    // Sizes are read with the animation suspended, so the scale of the radii does not shift from
    // one frame to the next. The animated sizes are then measured against that fixed maximum.
    kvgrf_nuage::CSansAnimation clSans(pclGraphe);
    double dMin = DBL_MAX, dMax = -DBL_MAX;
    // Every category is read, not only the visible ones, so a bubble keeps its radius when the
    // visible range moves.
    kvgrf_nuage::ParcourtPoints(pclGraphe, kvgrf_nuage::kTYPE_BULLE, 3, false, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie(),
                   [&](int, int, const double* ad) {
                       dMin = std::min(dMin, ad[2]);
                       dMax = std::max(dMax, ad[2]);
                       return true;
                   });
    m_dMinZ = dMin < 0 ? dMin : 0;
    // A maximum of 0 means no positive size exists. Drawing, hit testing and the radius
    // calculation all test for it, which also avoids a division by zero.
    m_dMaxZ = dMax > 0 ? dMax : 0;
}

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheBulle::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                   eGRAPHEAXE eAxe) {
    if (eAxe != GRF_AXE_CATEGORIES && eAxe != GRF_AXE_VALEURS) return {};
    // Covers the rest of the method, including the walk over the data; the step comes back on
    // return.
    kvgrf_nuage::CSansAnimation clSans(pclGraphe);
    // The plain bounds, with the smallest value kept to place the lower end.
    double lo = DBL_MAX, hi = -DBL_MAX;
    const int i = eAxe == GRF_AXE_CATEGORIES ? 0 : 1;
    kvgrf_nuage::ParcourtPoints(pclGraphe, kvgrf_nuage::kTYPE_BULLE, 3, false, pclGraphe->nGetMinCategorie(), pclGraphe->nGetMaxCategorie(),
                   [&](int, int, const double* ad) {
                       lo = std::min(lo, ad[i]);
                       hi = std::max(hi, ad[i]);
                       return true;
                   });
    const double lo2 = lo < 0 ? lo : 0;
    const double hi2 = hi > 0 ? hi : 0;
    if (eAxe == GRF_AXE_CATEGORIES) {
        m_dMinX = lo2;
        m_dMaxX = hi2;
    } else {
        m_dMinY = lo2;
        m_dMaxY = hi2;
    }
    CAxe& clAxe = pclGraphe->clGetAxeNoConst(eAxe);
    // The plain bounds are put on the axis before CalculeOrigine, and the scale and ends are read
    // from the axis only after it. The radius can be turned into axis units only with a scale that
    // goes with these bounds, so this order must be kept.
    clAxe.dMin = lo2;
    clAxe.dMax = hi2;
    pclGraphe->CalculeOrigine();
    // The largest radius in axis units (none on an axis without a scale).
    double m = std::fabs(__dCalculeRayonMaxBulle(pclGraphe) / clAxe.dEchelle);
    if (!std::isfinite(m)) m = 0;
    STBornesDouble st;
    // The lower end moves down only if a largest bubble centred on the smallest value could cross
    // 0. With a radius worth 5 units and an axis starting at 0, a smallest value of 3 lowers the
    // end to -5, while a smallest value of 20 leaves it at 0. The upper end gets the margin in all
    // cases.
    st.dMin = m >= lo ? clAxe.dMin - m : lo2;
    st.dMax = clAxe.dMax + m;
    // Widening bounds that are already huge can overflow to infinity; the ends are brought back to
    // the largest finite numbers.
    if (!std::isfinite(st.dMin)) st.dMin = -DBL_MAX;
    if (!std::isfinite(st.dMax)) st.dMax = DBL_MAX;
    return st;
}

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheBulle::vstGetBornesValeurs(const CGraphe2DAvecAxe*,
                                                                             eGRAPHEAXE eAxe) const {
    // Returns the bounds of the data alone, without the margin that vstCalculeBornesOptimales adds
    // for the radius.
    if (eAxe == GRF_AXE_CATEGORIES) return {m_dMinX, m_dMaxX};
    if (eAxe == GRF_AXE_VALEURS) return {m_dMinY, m_dMaxY};
    return {};
}

void CDessinGrapheBulle::__DessineBulle(CGraphe2DAvecAxe* pclGraphe, double dRayon, const CPoint2D& M,
                                        uint32_t crCouleur, uint8_t nOpaciteBulle) {
    IPeintre* piPeintre = pclGraphe->piGetPeintre();
    // Written as a negated comparison so that a NaN radius is refused together with the negative
    // ones. A radius of 0 passes.
    if (!piPeintre || !(dRayon >= 0) || !std::isfinite(dRayon)) return;
    // The box, the contour and the two-colour disc use this integer radius, while the light-spot
    // gradient keeps the exact one.
    const int ri = kvgrf::nTronque(dRayon);
    const CRectangle2D S(kvgrf_nuage::nPx(int64_t{M.x} - ri), kvgrf_nuage::nPx(int64_t{M.y} - ri), kvgrf_nuage::nPx(int64_t{M.x} + ri),
                         kvgrf_nuage::nPx(int64_t{M.y} + ri));
    CPath clContour;
    clContour.AjouteArc(S.x, S.y, S.cx, S.cy, 0, 360);
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const int nRendu = p.nRenduStylo;
    // Gradients need a target that renders them: a surface without a native
    // device draws through the painter's own means, and the back ends' native
    // images render gradients.
    const bool bRiche = true;
    const CCouleur cl(crCouleur);
    if (bRiche && p.stDivers.bDegrade) {
        ISupportDessinGraphe* piSupport = pclGraphe->piGetSupportDessin();
        // Only a support that says it lacks gradients takes the two-colour path. With no support
        // object at all, the light-spot gradient below is used.
        if (piSupport && !piSupport->vbSupporteDegrade()) {
            // Two colours over the disc, then its outline.
            CBrosseGenerique clDisque;
            clDisque.InitBrosseGradientRadial(CBrosseGenerique::COORD_ABSOLUES, CPointF(M.x, M.y), ri);
            clDisque.AjouteControle(0, CCouleur(crPlusClair(crPlusClair(crCouleur))), nOpaciteBulle);
            clDisque.AjouteControle(1, cl, nOpaciteBulle);
            clDisque.nMode = 2;
            clDisque.nRendu = nRendu;
            piPeintre->RemplitSecteurDegrade(&clDisque, nullptr, CPointF(M.x, M.y), ri, 0.0, 6.28318530718);
            CStylo clBord(STYLO_PLEIN, 1, cl);
            clBord.nRendu = 1;
            piPeintre->DessineContourEllipse(&clBord, S);
        } else {
            // The light spot up and to the left of the centre.
            CBrosseGenerique clRadial;
            // For a radius of 40 centred at (200, 100), the gradient starts at (180, 80) and has a
            // radius of 54. Its colours go from lighter at 0 through the bubble's own at 0.25 to
            // darker at 0.75 and darker still at 1, and the fill is limited to the circular
            // contour.
            clRadial.InitBrosseGradientRadial(CBrosseGenerique::COORD_ABSOLUES,
                                              CPointF(M.x - dRayon / 2, M.y - dRayon / 2), 1.35 * dRayon);
            clRadial.AjouteControle(0, CCouleur(crPlusClair(crCouleur)), nOpaciteBulle);
            clRadial.AjouteControle(0.25, cl, nOpaciteBulle);
            clRadial.AjouteControle(0.75, CCouleur(crPlusFonce(crCouleur)), nOpaciteBulle);
            clRadial.AjouteControle(1, CCouleur(crPlusFonce(crPlusFonce(crCouleur))), nOpaciteBulle);
            clRadial.nMode = 2;
            clRadial.nRendu = nRendu;
            piPeintre->RemplitPath(&clRadial, &clContour);
        }
        return;
    }
    // Plain fill for charts without the gradient option. The outline is a darker shade of the
    // bubble's colour or a fixed colour of the chart, depending on the option tested below.
    const CBrosse clBrosse(cl, nOpaciteBulle);
    const uint32_t crBord =
        p.stDivers.bCarreLegendeClair ? crPlusFonce(crCouleur) : p.stDivers.aclCouleurs[6].nGetValeur();
    CStylo clStylo(STYLO_PLEIN, 1, CCouleur(crBord));
    clStylo.nRendu = nRendu;
    piPeintre->RemplitEllipse(&clBrosse, &clStylo, S);
}

void CDessinGrapheBulle::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    // The size bounds and the largest radius are refreshed before anything is drawn, because
    // __dCalculeRayonBulle reads both members. They are updated even when there is no painter, and
    // the hit test later uses the same values, so what responds to the pointer matches what was
    // drawn.
    __CalculeBorneZ(pclGraphe);
    m_dRayonMax = __dCalculeRayonMaxBulle(pclGraphe);
    IPeintre* piPeintre = pclGraphe->piGetPeintre();
    // No positive size: no bubble can be sized; the axes stay.
    if (!piPeintre || !(m_dMaxZ > 0)) return;
    const CParamGraphe& p = pclGraphe->clGetParamDessin();
    const STGrapheInfoPolice& stPolice = p.astPolices[GRF_POLICE_VALEURS];
    // One font serves all the labels of this drawing; it is created before the walk and released
    // after it.
    IPolice* piPolice = pclGraphe->piCreePoliceGraphe(&stPolice.stLogFont, 1.0);
    kvgrf_nuage::ParcourtPoints(
        pclGraphe, kvgrf_nuage::kTYPE_BULLE, 3, false, pclGraphe->nGetPremiereCategorieVisible(),
        pclGraphe->nGetDerniereCategorieVisible(), [&](int s, int c, const double* ad) {
            uint32_t crCouleur = pclGraphe->crGetCouleurPoint(s, c, false);
            if (crCouleur == kvgrf_nuage::kCOULEUR_NON_DEFINIE) crCouleur = pclGraphe->_vcrGetCouleurSerie(s);
            const CPoint2D M = pclGraphe->stXYToScreen(ad[0], ad[1], kvgrf_nuage::nAxeSerie(pclGraphe, s));
            // The bubble goes first and its own labels after it, so the text lies over its disc.
            __DessineBulle(pclGraphe, __dCalculeRayonBulle(pclGraphe, ad[2]), M, crCouleur, kvgrf_nuage::nOpacite(pclGraphe, s));
            // The category label over the value, the block centred on the bubble.
            CTString sValeur;
            // Both sizes start at zero, so a text that is not shown takes no room in the block.
            tagSIZE szValeur{0, 0}, szCategorie{0, 0};
            const bool bValeur = pclGraphe->bGetComplement(s, 0);
            if (bValeur) {
                pclGraphe->ConstruitEtFormateValeurDirect(ad[2], &sValeur, GRF_TEXTE_MASQUE_VALEURS, -1);
                Graphe::GetTextSize(piPeintre, piPolice, sValeur.pszGet(), &szValeur);
            }
            const wchar_t* pszCategorie = pclGraphe->pszGetLabelCategorie(c);
            const bool bCategorie = pclGraphe->bGetComplement(s, 2) && pszCategorie && *pszCategorie;
            if (bCategorie) Graphe::GetTextSize(piPeintre, piPolice, pszCategorie, &szCategorie);
            // With the centre at 100, a category label 12 high and a value 14 high, the block
            // starts at 100 - 13 = 87: the category goes at 87 and the value at 99. A value alone
            // starts at 93. The sums are in 64 bits and come back into range through nPx.
            int64_t y = int64_t{M.y} - (int64_t{szValeur.cy} + szCategorie.cy) / 2;
            if (bCategorie) {
                pclGraphe->DessineTexteGraphe(piPolice, stPolice.clCouleur, pszCategorie,
                                              kvgrf_nuage::nPx(int64_t{M.x} - szCategorie.cx / 2), kvgrf_nuage::nPx(y), 0, 0, 1);
                y += szCategorie.cy;
            }
            if (bValeur)
                pclGraphe->DessineTexteGraphe(piPolice, stPolice.clCouleur, sValeur.pszGet(),
                                              kvgrf_nuage::nPx(int64_t{M.x} - szValeur.cx / 2), kvgrf_nuage::nPx(y), 0, 0, 1);
            return true;
        });
    if (piPolice) piPolice->Release();
}

void CDessinGrapheBulle::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    // Bubbles that could not be sized were not drawn and are not hit.
    if (!(m_dMaxZ > 0)) return;
    // The groups are walked backwards, the reverse of the drawing order, so where bubbles of two
    // groups overlap, the group drawn later is found first.
    kvgrf_nuage::ParcourtPoints(pclGraphe, kvgrf_nuage::kTYPE_BULLE, 3, true, pclGraphe->nGetPremiereCategorieVisible(),
                   pclGraphe->nGetDerniereCategorieVisible(), [&](int s, int c, const double* ad) {
                       const CPoint2D M = kvgrf_nuage::ptAxes(pclGraphe, ad[0], ad[1], kvgrf_nuage::nAxeSerie(pclGraphe, s));
                       const double dx = double(M.x) - pt.x, dy = double(M.y) - pt.y;
                       // True here means "not this one, go on". A pointer exactly on the rim
                       // counts as inside. The radius is computed as for drawing, from the size as
                       // currently read.
                       if (std::sqrt(dx * dx + dy * dy) > __dCalculeRayonBulle(pclGraphe, ad[2])) return true;
                       clInfo.nSerie = s;
                       clInfo.nCategorie = c;
                       clInfo.adValeurs[0] = ad[0];
                       clInfo.adValeurs[1] = ad[1];
                       clInfo.adValeurs[2] = ad[2];
                       // Stops the walk at the first bubble hit, so a later one cannot overwrite
                       // the answer. With no hit, clInfo is left unchanged.
                       return false;
                   });
}

bool CDessinGrapheBulle::_bGetInfoPointSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                             tagPOINT* ppt, CXError* pclErreur) const {
    return kvgrf_nuage::bPointGroupe(pclGraphe, nSerie, nCategorie, ppt, pclErreur);
}

bool CDessinGrapheBulle::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo, int nSerie,
                                            int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    tagPOINT p{0, 0};
    if (!_bGetInfoPointSerie(pclGraphe, nSerie, nCategorie, &p, pclErreur)) return false;
    pt = CPoint2D(p.x, p.y);
    return true;
}

void CDessinGrapheBulle::s_FormateBulleGrapheBulle(const Graphe* pclGraphe, int nSerie, int nCategorie, double dX,
                                                   double dY, double dZ, CTString* psTexte) {
    // Static and taking the base chart, so the text can be built without a drawer; everything it
    // needs comes in as arguments.
    if (!pclGraphe || !psTexte) return;
    kvgrf_nuage::TexteBulleXY(pclGraphe, nSerie, nCategorie, kvgrf_nuage::kTEXTE_BULLE_BULLE, L"([%%X%%];[%%Y%%]): [%%Z%%]%s%s%s%s", psTexte);
    CTString sX, sY, sZ;
    // X and Y are formatted with the mask of the ordinates and the size with the mask of the
    // values, unlike the scatter tooltip, which uses the values mask for both of its numbers.
    pclGraphe->ConstruitEtFormateValeurDirect(dX, &sX, GRF_TEXTE_MASQUE_ORDONNEES, -1);
    pclGraphe->ConstruitEtFormateValeurDirect(dY, &sY, GRF_TEXTE_MASQUE_ORDONNEES, -1);
    pclGraphe->ConstruitEtFormateValeurDirect(dZ, &sZ, GRF_TEXTE_MASQUE_VALEURS, -1);
    kvgrf_nuage::Remplace(*psTexte, L"[%X%]", sX.pszGet());
    kvgrf_nuage::Remplace(*psTexte, L"[%Y%]", sY.pszGet());
    kvgrf_nuage::Remplace(*psTexte, L"[%Z%]", sZ.pszGet());
}

bool CDessinGrapheBulle::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    // The lambda runs only for a valid hovered item, during the call itself, so capturing psTexte
    // and the chart by reference is enough.
    return kvgrf_nuage::bMiseAJourBulle(pclGraphe, [&](const CGrapheInfoXY& clInfo) {
        s_FormateBulleGrapheBulle(pclGraphe, clInfo.nSerie, clInfo.nCategorie, clInfo.adValeurs[0],
                                  clInfo.adValeurs[1], clInfo.adValeurs[2], psTexte);
    });
}

bool CDessinGrapheBulle::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    // Without a rectangle nothing is drawn, yet the answer is the same as after drawing.
    if (!prc) return true;
    const int64_t w = int64_t{prc->right} - prc->left, h = int64_t{prc->bottom} - prc->top;
    const CPoint2D M(kvgrf_nuage::nPx(prc->left + w / 2), kvgrf_nuage::nPx(prc->top + h / 2));
    // The disc fits the shorter side: a rectangle of 30 by 20 gives a radius of 10. An inverted
    // rectangle would give a negative radius, which is raised to 0.
    const int64_t r = std::max<int64_t>(0, std::min(w, h) / 2);
    // Uses the same routine as the chart's bubbles, so the legend follows the gradient and outline
    // options. nItem serves directly as the series number for colour and opacity.
    __DessineBulle(pclGraphe, static_cast<double>(r), M, pclGraphe->_vcrGetCouleurSerie(nItem),
                   kvgrf_nuage::nOpacite(pclGraphe, nItem));
    return true;
}

bool CDessinGrapheBulle::vbCalculeValeurAnim(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                             double* pdValeur) const {
    // Groups take three consecutive series counted from 1, so multiples of 3 are sizes: in series
    // 4, 5 and 6, the last is the size and the first two are X and the value.
    if (!pdValeur || nSerie % 3 == 0) return false;  // a size: interpolated by the chart
    const CData& clData = pclGraphe->clGetData();
    double dAncienne = 0;
    // A point that had a value before is left to the chart as well. Only an X or a value with no
    // predecessor is answered here, since there is no earlier position to start from; the result
    // then tells whether the data holds a value at all.
    if (clData.bGetAncienneValeur(nSerie, nCategorie, &dAncienne)) return false;
    // A new point: its final place at once.
    return clData.bGetValeur(nSerie, nCategorie, pdValeur);
}
