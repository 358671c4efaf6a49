// The composite drawer: one drawer per series kind present, rebuilt before
// every drawing; each operation asks the reference drawer, the drawer of a
// series, every drawer, or combines their answers.
#include "charts/drawing/DessinGrapheComposite.h"

#include <algorithm>
#include <cfloat>

#include "charts/drawing/DessinBarCharts.h"
#include "charts/drawing/DessinCourbe.h"
#include "charts/drawing/DessinGrapheNuage.h"
#include "charts/drawing/DessinHistoEmpile.h"
#include "charts/drawing/DessinHistoMinMax.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/drawing/DessinWaterfall.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/IterateurSerie.h"

namespace kvgrf_composite {
// Marks "no colour". It equals the literal that CDessinGrapheAvecAxeBase returns for both colour
// queries, so a drawer that keeps those defaults is recognised as giving no answer. If one value
// changes, the other has to follow.
constexpr uint32_t kCOULEUR_COMPOSITE_NON_DEFINIE = 0xFBADC0DEu;
}  // namespace kvgrf_composite
using kvgrf_composite::kCOULEUR_COMPOSITE_NON_DEFINIE;

CDessinGrapheComposite::~CDessinGrapheComposite() { __VideSousGraphes(); }

// Works as a pair with __piCreeSousGraphe. A kind listed here but not created there is skipped by
// the null test of the build; a kind created there but not listed here is never built.
bool CDessinGrapheComposite::s_bTypeValidePourComposite(int eType) {
    switch (eType) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 24:
    case 32:
    case 35: return true;
    default: return false;
    }
}

// The new drawer comes with a count of 1, which belongs to the caller: the build either stores it
// in the table or releases it. Kinds 2 and 24 share one class and differ only by the constructor
// argument.
IDessinGrapheAvecAxe* CDessinGrapheComposite::__piCreeSousGraphe(int eType) {
    switch (eType) {
    case 1: return new CDessinHistogramme();
    case 2: return new CDessinGrapheCourbe(0);
    case 5: return new CDessinGrapheNuage();
    case 24: return new CDessinGrapheCourbe(1);
    case 32: return new CDessinGrapheBulle();
    case 6: return new CDessinChandelier();
    case 7: return new CDessinBarCharts();
    case 8: return new CDessinHistoMinMax();
    case 9: return new CDessinHistoEmpile();
    case 35: return new CDessinWaterfall();
    default: return nullptr;
    }
}

// Gives null outside 0 to size - 1. No reference is added, so the pointer is borrowed and stops
// being usable once the table is rebuilt, unless the caller counts it itself.
IDessinGrapheAvecAxe* CDessinGrapheComposite::piGetSousGraphe(int64_t i) const {
    if (i < 0 || i >= static_cast<int64_t>(m_tabSousGraphes.size())) return nullptr;
    return m_tabSousGraphes[static_cast<size_t>(i)];
}

// The search relies on each drawer reporting the kind it was created for: the curve drawer made
// for 24 is found only if it answers 24, not 2. The one-drawer-per-kind test of the build depends
// on this too.
IDessinGrapheAvecAxe* CDessinGrapheComposite::__pclGetSousGraphe(int eType) const {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes)
        if (pi->veGetTypeGraphique() == eType) return pi;
    return nullptr;
}

// Null means a null chart or a series whose kind has no drawer in the table. Each caller turns it
// into its own neutral answer.
IDessinGrapheAvecAxe* CDessinGrapheComposite::__pclGetDessinPourSerie(const CGraphe2DAvecAxe* pclGraphe,
                                                                      int nSerie) const {
    if (!pclGraphe) return nullptr;
    return __pclGetSousGraphe(pclGraphe->eGetTypeSerie(nSerie));
}

void CDessinGrapheComposite::__VideSousGraphes() {
    std::vector<IDessinGrapheAvecAxe*> tab;
    // The table is emptied and the reference cleared before the first release, so while drawers
    // are being destroyed no member still points at them.
    tab.swap(m_tabSousGraphes);
    m_piReference = nullptr;
    for (IDessinGrapheAvecAxe* pi : tab) pi->vRelease();
}

void CDessinGrapheComposite::__ConstruitSousGraphes(const CGraphe2DAvecAxe* pclGraphe) {
    // Building walks the chart's series and queries new drawers, which can lead back to this
    // object. A nested build would empty the table that the outer one is filling.
    if (m_bConstruction) return;
    __VideSousGraphes();
    if (!pclGraphe) return;
    m_bConstruction = true;
    // Series one by one: the chart's series step is asked of this drawer,
    // which has no drawer to answer it while it builds them.
    CIterateurSerie clSeries(pclGraphe, SENS_AVANT, -1);
    clSeries.SetPasUnitaire(true);
    while (clSeries.bIteratorValid()) {
        const int s = clSeries.nGetSerie();
        const int t = pclGraphe->eGetTypeSerie(s);
        // A kind that already has its drawer is passed over, so the table holds one drawer per
        // kind, in the order in which the kinds first appear with a complete group. That order
        // later decides drawing and hit priority.
        if (!s_bTypeValidePourComposite(t) || __pclGetSousGraphe(t)) {
            clSeries.IteratorNext();
            continue;
        }
        IDessinGrapheAvecAxe* pi = __piCreeSousGraphe(t);
        if (!pi) {
            clSeries.IteratorNext();
            continue;
        }
        // A group of k series needs the k - 1 series after s, all of kind t.
        const int k = pi->vnGetPasSerie(pclGraphe, s);
        // Example with s = 2 and k = 4: series 3, 4 and 5 must follow and be of kind t. If 4 is of
        // another kind, the walk stops there, the drawer is dropped and the outer loop resumes at
        // 4. With k = 1 the inner loop does not run and the group is complete at once.
        bool bComplet = true;
        clSeries.IteratorNext();
        for (int j = 1; j < k; ++j) {
            // The numbers must be consecutive, so a series skipped by the iterator also breaks the
            // group. The sum is done in 64 bits because s + j could overflow an int.
            if (!clSeries.bIteratorValid() || int64_t{clSeries.nGetSerie()} != int64_t{s} + j ||
                pclGraphe->eGetTypeSerie(clSeries.nGetSerie()) != t) {
                // The series that breaks the group is looked at again for
                // its own kind.
                bComplet = false;
                break;
            }
            clSeries.IteratorNext();
        }
        if (!bComplet) {
            // Brings the count from 1 to 0 and destroys the drawer. As nothing was stored for kind
            // t, a later series of that kind can still start a complete group.
            pi->vRelease();
            continue;
        }
        m_tabSousGraphes.push_back(pi);
    }
    m_bConstruction = false;
}

// Takes the first drawer that has bars, otherwise the first of the table. With a curve drawer
// followed by a histogram drawer reporting 2 bars, the histogram becomes the reference. The
// pointer is borrowed from the table and has to be chosen again after each rebuild, which clears
// it.
void CDessinGrapheComposite::__ChoisitGrapheReference(CGraphe2DAvecAxe* pclGraphe) {
    m_piReference = nullptr;
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        if (pi->vnNbBarres(pclGraphe) > 0) {
            m_piReference = pi;
            return;
        }
    }
    if (!m_tabSousGraphes.empty()) m_piReference = m_tabSousGraphes.front();
}

void CDessinGrapheComposite::vPrepareDessin(CGraphe2DAvecAxe* pclGraphe) {
    // The order matters: the reference is picked among the new drawers, and only then does each of
    // them receive its own preparation. Drawers from the previous drawing are released here, along
    // with any state they kept.
    __ConstruitSousGraphes(pclGraphe);
    __ChoisitGrapheReference(pclGraphe);
    // Each drawer's own first call of the drawing.
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) pi->vPrepareDessin(pclGraphe);
}

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheComposite::vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe,
                                                                                       eGRAPHEAXE eAxe) {
    // Without this exit the inverted starting bounds below would be returned as if they were data
    // bounds.
    if (m_tabSousGraphes.empty()) return {};
    // Inverted start, so the first drawer's bounds replace both values. [0, 10] and [-5, 8]
    // combine into [-5, 10].
    STBornesDouble st{DBL_MAX, -DBL_MAX};
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        const STBornesDouble b = pi->vstCalculeBornesOptimales(pclGraphe, eAxe);
        st.dMin = std::min(st.dMin, b.dMin);
        st.dMax = std::max(st.dMax, b.dMax);
    }
    return st;
}

IDessinGrapheAvecAxe::STPas CDessinGrapheComposite::vstCalculePas(CGraphe2DAvecAxe* pclGraphe) {
    STPas st;
    bool bPremier = true;
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        const STPas p = pi->vstCalculePas(pclGraphe);
        // The first answer is the starting point because STPas starts at 0, and a minimum taken
        // against 0 could never rise to a real positive step. After that each of the three steps
        // is reduced on its own, so the result may mix steps from several drawers.
        if (bPremier) {
            st = p;
            bPremier = false;
            continue;
        }
        st.dPasX = std::min(st.dPasX, p.dPasX);
        st.dPasY = std::min(st.dPasY, p.dPasY);
        st.dPasY2 = std::min(st.dPasY2, p.dPasY2);
    }
    return st;
}

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheComposite::vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe,
                                                                                         eGRAPHEAXE eAxe,
                                                                                         STBornesDouble& stBornes) {
    if (m_tabSousGraphes.empty()) return {};
    // The bounds pass from drawer to drawer, each starting from what the previous ones rounded.
    // Example: [0.3, 9.7] becomes [0, 10] with indices 0 to 10 from the first; the second receives
    // [0, 10] and answers [0, 12] with 0 to 12; the result is [0, 12] and 0 to 12.
    STBornesDouble stCumul = stBornes;
    STBornesEntier stRes{};
    bool bPremier = true;
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        // Each drawer rewrites a copy, so one that narrows the bounds cannot undo the widening of
        // those before it.
        STBornesDouble stCopie = stCumul;
        const STBornesEntier r = pi->vstCalculeBornesGraduations(pclGraphe, eAxe, stCopie);
        // The first drawer's rounding replaces the caller's bounds even where it is narrower; the
        // later ones can only widen it.
        if (bPremier) {
            stCumul = stCopie;
            stRes = r;
            bPremier = false;
            continue;
        }
        stCumul.dMin = std::min(stCumul.dMin, stCopie.dMin);
        stCumul.dMax = std::max(stCumul.dMax, stCopie.dMax);
        stRes.nPremier = std::min(stRes.nPremier, r.nPremier);
        stRes.nDernier = std::max(stRes.nDernier, r.nDernier);
    }
    stBornes = stCumul;
    return stRes;
}

// An axis has a single position, which cannot be merged from several answers, so the reference
// decides alone.
double CDessinGrapheComposite::vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    return m_piReference ? m_piReference->vdGetPositionOptimaleAxe(pclGraphe, eAxe) : 0;
}

IDessinGrapheAvecAxe::STBornesEntier CDessinGrapheComposite::vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) {
    STBornesEntier st{};
    bool bPremier = true;
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        const STBornesEntier b = pi->vstCalculeBornesCategorie(pclGraphe);
        // Seeding with the first range keeps the initial 0 out of the minimum, since categories
        // are numbered from 1. Ranges 1 to 12 and 3 to 15 give 1 to 15; with no drawer the result
        // is 0 to 0.
        if (bPremier) {
            st = b;
            bPremier = false;
            continue;
        }
        st.nPremier = std::min(st.nPremier, b.nPremier);
        st.nDernier = std::max(st.nDernier, b.nDernier);
    }
    return st;
}

// As the reference is by preference a drawer with bars, its placement applies to the whole chart,
// curves included.
int CDessinGrapheComposite::veGetPositionnementValeurs(CGraphe2DAvecAxe* pclGraphe) {
    return m_piReference ? m_piReference->veGetPositionnementValeurs(pclGraphe) : 0;
}

void CDessinGrapheComposite::vAjusteParams(CGraphe2DAvecAxe* pclGraphe) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) pi->vAjusteParams(pclGraphe);
}

double CDessinGrapheComposite::vdGetOffsetGraduationsX(CGraphe2DAvecAxe* pclGraphe) {
    return m_piReference ? m_piReference->vdGetOffsetGraduationsX(pclGraphe) : 0;
}

// Drawn in table order, so where shapes overlap, a later drawer paints over an earlier one.
void CDessinGrapheComposite::vDessine(CGraphe2DAvecAxe* pclGraphe) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) pi->vDessine(pclGraphe);
}

void CDessinGrapheComposite::vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) pi->vDessineValeurs(pclGraphe);
}

IDessinGrapheAvecAxe::STBornesDouble CDessinGrapheComposite::vstGetBornesValeurs(const CGraphe2DAvecAxe* pclGraphe,
                                                                                 eGRAPHEAXE eAxe) const {
    // Same union as for the optimal bounds. A drawer that answers the default {0, 0} takes part
    // like the others: with {5, 20} it gives {0, 20}.
    if (m_tabSousGraphes.empty()) return {};
    STBornesDouble st{DBL_MAX, -DBL_MAX};
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        const STBornesDouble b = pi->vstGetBornesValeurs(pclGraphe, eAxe);
        st.dMin = std::min(st.dMin, b.dMin);
        st.dMax = std::max(st.dMax, b.dMax);
    }
    return st;
}

void CDessinGrapheComposite::vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice,
                                                 int nNiveau, const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) {
    if (!m_piReference || !psTexte) return;
    m_piReference->vGetTexteGraduation(pclGraphe, psTexte, nIndice, nNiveau, pclMasque, eAxe);
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        // Tested before each drawer, so a text written by the reference ends the loop at once and
        // the others serve only as fallbacks. A text left filled from before the call counts as an
        // answer too.
        if (psTexte->nTaille() > 0) return;
        if (pi != m_piReference) pi->vGetTexteGraduation(pclGraphe, psTexte, nIndice, nNiveau, pclMasque, eAxe);
    }
}

// Position i x step wins as soon as one drawer uses it; the ceil(minimum) form needs the agreement
// of all, and is also the answer with no drawer.
int CDessinGrapheComposite::veGetTypeCalculPosGraduation(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes)
        if (pi->veGetTypeCalculPosGraduation(pclGraphe, eAxe) == 0) return 0;
    return 1;
}

void CDessinGrapheComposite::vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                                        CGrapheInfoXY& clInfo) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        // Each drawer fills a fresh result, so a miss leaves neither partial data for the next one
        // nor any change in clInfo. The first drawer with a hit wins, without comparing distances
        // with the others.
        CGrapheInfoXY clEssai(pclGraphe);
        pi->vGetInfoXY(pclGraphe, pt, nFiltreSerie, clEssai);
        if (clEssai.nSerie == -1 || clEssai.nCategorie == -1) continue;
        // A negative filter accepts every series. Otherwise a drawer's answer for another series
        // is discarded and the search goes on.
        if (nFiltreSerie >= 0 && clEssai.nSerie != nFiltreSerie) continue;
        clInfo.Copie(clEssai);
        return;
    }
}

bool CDessinGrapheComposite::vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance,
                                                int nSerie, int nCategorie, CPoint2D& pt, CXError* pclErreur) {
    if (IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, nSerie))
        return pi->vbGetPositionPixel(pclGraphe, eProvenance, nSerie, nCategorie, pt, pclErreur);
    // The error is set here only when the series has no drawer; in the other case the drawer
    // reports its own. The caller may pass no error object.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_INFO_INDISPONIBLE);
    return false;
}

int CDessinGrapheComposite::vnGetTailleGraduationDefaut(CGraphe2DAvecAxe* pclGraphe,
                                                        Graphe::CGrapheMasqueAuto& clMasque) {
    return m_piReference ? m_piReference->vnGetTailleGraduationDefaut(pclGraphe, clMasque) : 0;
}

// The walk advances by the chart's series step, which comes back to vnGetPasSerie, so a group
// counts once: one curve plus a group of 4 series gives 2 items.
int CDessinGrapheComposite::vnGetNbItemLegende(const CGraphe2DAvecAxe* pclGraphe) {
    int n = 0;
    for (CIterateurSerie clSeries(pclGraphe, SENS_AVANT, -1); clSeries.bIteratorValid(); clSeries.IteratorNext()) ++n;
    return n;
}

// Items are identified by series number, not by rank. With a curve at 0, a group of 4 at 1 and a
// curve at 5, the successive answers from -1 are 0, 1, 5 and then -1 for the end.
int CDessinGrapheComposite::vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) {
    for (CIterateurSerie clSeries(pclGraphe, SENS_AVANT, -1); clSeries.bIteratorValid(); clSeries.IteratorNext())
        if (clSeries.nGetSerie() > nItem) return clSeries.nGetSerie();
    return -1;
}

const wchar_t* CDessinGrapheComposite::vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) {
    IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, nItem);
    return pi ? pi->vpzGetItemLegende(pclGraphe, nItem) : L"";
}

bool CDessinGrapheComposite::vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) {
    return m_piReference && m_piReference->vbDessineAxeSurDonnees(pclGraphe);
}

bool CDessinGrapheComposite::vbAfficheZeroOrdonnees(CGraphe2DAvecAxe* pclGraphe) {
    return m_piReference && m_piReference->vbAfficheZeroOrdonnees(pclGraphe);
}

double CDessinGrapheComposite::vdOffsetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, double dValeur, eGRAPHEAXE eAxe,
                                                       int nNiveau) {
    return m_piReference ? m_piReference->vdOffsetTexteGraduation(pclGraphe, dValeur, eAxe, nNiveau) : 0;
}

bool CDessinGrapheComposite::vbValeursXY(CGraphe2DAvecAxe* pclGraphe) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes)
        if (pi->vbValeursXY(pclGraphe)) return true;
    return false;
}

int CDessinGrapheComposite::vnNbBarres(CGraphe2DAvecAxe* pclGraphe) {
    // A histogram with 2 bars followed by superposed bars gives 2, not a larger sum. Superposed
    // bars count when nothing precedes them, otherwise a chart made of them alone would have no
    // slot.
    int64_t n = 0;
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        // Superposed bars share the slots of the bars before them.
        if (pi->vbBarresSuperposees() && n != 0) continue;
        n += pi->vnNbBarres(pclGraphe);
    }
    // The sum is kept in 64 bits and clamped, so it cannot wrap to a wrong sign when converted.
    return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// One drawer with side by side bars is enough for false; an empty table gives true.
bool CDessinGrapheComposite::vbBarresSuperposees() {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes)
        if (!pi->vbBarresSuperposees()) return false;
    return true;
}

bool CDessinGrapheComposite::vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) {
    if (!pclGraphe) return false;
    // The series comes from the chart's current hit information, so that has to be up to date
    // before the call. A series without a drawer yields false and leaves the text untouched.
    IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, pclGraphe->clGetInfoXY().nSerie);
    return pi && pi->vbUpdateToolTip(pclGraphe, psTexte);
}

int CDessinGrapheComposite::vnGetCategorieFromScreen(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt) {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        const int n = pi->vnGetCategorieFromScreen(pclGraphe, pt);
        // -1 is the base class's "no category" answer; the first drawer that gives anything else
        // settles it.
        if (n != -1) return n;
    }
    return -1;
}

int CDessinGrapheComposite::vnGetPasSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie) const {
    // The chart may walk its series before its first drawing; the drawers
    // are then built at once (not while they are being built: the walk that
    // builds them goes series by series).
    if (m_tabSousGraphes.empty() && pclGraphe && !m_bConstruction) {
        auto* pclCeci = const_cast<CDessinGrapheComposite*>(this);
        pclCeci->__ConstruitSousGraphes(pclGraphe);
        // The build has just cleared the reference, so it is chosen at once. These drawers have
        // not received vPrepareDessin; the next drawing replaces them with new ones that do.
        pclCeci->__ChoisitGrapheReference(const_cast<CGraphe2DAvecAxe*>(pclGraphe));
    }
    IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, nSerie);
    // A series without a drawer advances by 1, so a walk over the series still moves past kinds
    // the composite does not handle.
    return pi ? pi->vnGetPasSerie(pclGraphe, nSerie) : 1;
}

bool CDessinGrapheComposite::vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) {
    IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, nItem);
    return pi && pi->vbTraceCarreLegende(pclGraphe, nItem, prc);
}

bool CDessinGrapheComposite::vbCalculeValeurAnim(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                                                 double* pdValeur) const {
    IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, nSerie);
    return pi && pi->vbCalculeValeurAnim(pclGraphe, nSerie, nCategorie, pdValeur);
}

uint32_t CDessinGrapheComposite::vcrGetCouleurCategorieWaterfall(const CGraphe2DAvecAxe* pclGraphe, int nSerie,
                                                                 int nCategorie) {
    // All drawers are asked, whatever the kind of nSerie, and the first real colour wins.
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes) {
        const uint32_t cr = pi->vcrGetCouleurCategorieWaterfall(pclGraphe, nSerie, nCategorie);
        if (cr != kCOULEUR_COMPOSITE_NON_DEFINIE) return cr;
    }
    return kCOULEUR_COMPOSITE_NON_DEFINIE;
}

double CDessinGrapheComposite::vdGetValeurGlobaleCategorie(CGraphe2DAvecAxe* pclGraphe, int nCategorie) {
    return m_piReference ? m_piReference->vdGetValeurGlobaleCategorie(pclGraphe, nCategorie) : 0;
}

const wchar_t* CDessinGrapheComposite::vcszGetFormatBulleCategorieDefaut(const CGraphe2DAvecAxe* pclGraphe) const {
    // Without a reference the answer is null, whereas the base default is an empty text, so a
    // caller can meet both.
    return m_piReference ? m_piReference->vcszGetFormatBulleCategorieDefaut(pclGraphe) : nullptr;
}

uint32_t CDessinGrapheComposite::vcrGetCouleurDonneeHeatMap(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie) {
    // Unlike the waterfall colour, only the drawer of the series is asked.
    IDessinGrapheAvecAxe* pi = __pclGetDessinPourSerie(pclGraphe, nSerie);
    return pi ? pi->vcrGetCouleurDonneeHeatMap(pclGraphe, nSerie, nCategorie) : kCOULEUR_COMPOSITE_NON_DEFINIE;
}

bool CDessinGrapheComposite::vbDonneesAgregees(const CGraphe2DAvecAxe* pclGraphe) const {
    for (IDessinGrapheAvecAxe* pi : m_tabSousGraphes)
        if (pi->vbDonneesAgregees(pclGraphe)) return true;
    return false;
}
