/*
 * Draws the series triplets of kinds 34 and 38 as 3D content, through a composite that forwards
 * each request to one sub-drawer per kind. vInitRendu must come first: it rebuilds the sub-drawers
 * and links their still empty content objects into the composite's own, and bounds, rendering and
 * hit tests then work on that list. vRenduContenu fills those objects with points converted from
 * data values to scene coordinates. The scatter drawer also keeps a table of projected points for
 * hit tests, valid until the next vInitRendu. The triplet helpers at the top are shared by both
 * kinds, so bounds, rendering and hit tests walk the same points.
 */
#include "charts/3d/DessinGrapheComposite3D.h"

#include <algorithm>
#include <cmath>

#include "charts/drawing/DessinGrapheNuage.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/Graphe3DAvecAxe.h"

namespace {
constexpr int TYPE_SURFACE = 34;
constexpr int TYPE_NUAGE_3D = 38;

// The data point of a triplet at a category; false when one value is missing.
bool bPointTriplet(const Graphe& g, int s, int c, CPoint3D& p) {
    // The reads stop at the first missing value, so on false p may be partly filled and must not
    // be used.
    return g.bGetValeur(s, c, &p.x) && g.bGetValeur(s + 1, c, &p.y) && g.bGetValeur(s + 2, c, &p.z);
}

// Calls f(category, point) for the points of a triplet: the categories from
// the first on, up to the first category where a value is missing.
template <typename F>
void PourChaquePoint(const Graphe& g, int s, F&& f) {
    const int nMin = g.nGetMinCategorie(), nMax = g.nGetMaxCategorie();
    // The 64-bit counter lets the loop end even when nMax is the largest int, where an int counter
    // would overflow.
    for (int64_t c = nMin; c <= nMax; ++c) {
        CPoint3D p;
        // A gap ends the series instead of being skipped: with categories 1 to 5 and no Y at 3,
        // only points 1 and 2 are visited.
        if (!bPointTriplet(g, s, static_cast<int>(c), p)) break;
        f(static_cast<int>(c), p);
    }
}

// Both ends are included, so a point lying exactly on the limit of an axis is kept. A NaN fails
// both comparisons and counts as outside.
bool bDansBornes(double v, double dMin, double dMax) { return v >= dMin && v <= dMax; }

// The bounds of the points of the triplets of a kind, from the drawers' start.
void BornesTriplets(const Graphe& g, int eType, IDessinGrapheAvecAxe3D::STBornes3D& b) {
    // Since maxima start at 0, X values from -5 to -2 give the bounds -5 and 0. Without any point
    // the minimum stays at the largest double, above the maximum.
    b = stBornes3DDepart();
    for (int s : tabTripletsGraphe3D(g, eType))
        PourChaquePoint(g, s, [&](int, const CPoint3D& p) {
            b.dMinX = std::min(b.dMinX, p.x), b.dMaxX = std::max(b.dMaxX, p.x);
            b.dMinY = std::min(b.dMinY, p.y), b.dMaxY = std::max(b.dMaxY, p.y);
            b.dMinZ = std::min(b.dMinZ, p.z), b.dMaxZ = std::max(b.dMaxZ, p.z);
        });
}

struct STPlages {
    double dMinX = 0, dMaxX = 0, dMinY = 0, dMaxY = 0, dMinZ = 0, dMaxZ = 0;
    bool bDedans(const CPoint3D& p) const {
        return bDansBornes(p.x, dMinX, dMaxX) && bDansBornes(p.y, dMinY, dMaxY) && bDansBornes(p.z, dMinZ, dMaxZ);
    }
};

// Reads the ranges of the three axes once per rendering, so that each point costs only six
// comparisons.
STPlages stPlagesVisibles(const CGraphe3DAvecAxe& g) {
    STPlages st;
    g.GetOrigineXReelle(&st.dMinX, &st.dMaxX);
    g.GetOrigineYReelle(&st.dMinY, &st.dMaxY);
    g.GetOrigineZReelle(&st.dMinZ, &st.dMaxZ);
    return st;
}
}  // namespace

// Scans greedily and without overlap. For kinds 38, 38, 38, 38, 34, 34, 34 from series 1, asking
// for 38 gives {1}: series 4 starts no triplet because 5 is of kind 34. Asking for 34 gives {5}.
std::vector<int> tabTripletsGraphe3D(const Graphe& g, int eType) {
    std::vector<int> tab;
    const int nMax = g.nMaxSerie(-1);
    for (int s = std::max(1, g.nMinSerie(-1)); s <= nMax;) {
        if (g.eGetTypeSerie(s) == eType && s + 2 <= nMax && g.eGetTypeSerie(s + 1) == eType &&
            g.eGetTypeSerie(s + 2) == eType) {
            tab.push_back(s);
            s += 3;
        } else {
            ++s;
        }
    }
    return tab;
}

// ---- Composite ----

CDessinGrapheComposite3D::~CDessinGrapheComposite3D() {
    // The linked content objects are members of the sub-drawers, so they are unlinked before the
    // release that may destroy them.
    m_clContenu.SupprimeTout();
    __LibereSousGraphes();
}

bool CDessinGrapheComposite3D::s_bTypeValidePourComposite3D(int eType) {
    return eType == TYPE_SURFACE || eType == TYPE_NUAGE_3D;
}

// The caller receives the drawer with its initial count and must either store it or call vRelease
// on it.
IDessinGrapheAvecAxe3D* CDessinGrapheComposite3D::__piCreeSousGraphe(int eType) {
    if (eType == TYPE_SURFACE) return new CDessinGrapheSurface();
    if (eType == TYPE_NUAGE_3D) return new CDessinGrapheNuage3D();
    return nullptr;
}

IDessinGrapheAvecAxe3D* CDessinGrapheComposite3D::piGetSousGraphe(int i) const {
    return i >= 0 && i < nGetNbSousGraphe() ? m_tabSousGraphe[size_t(i)] : nullptr;
}

// A linear search is enough, as the list holds at most one drawer per kind.
IDessinGrapheAvecAxe3D* CDessinGrapheComposite3D::__pclGetSousGraphe(int eType) const {
    for (IDessinGrapheAvecAxe3D* pi : m_tabSousGraphe)
        if (pi->veGetTypeGraphique() == eType) return pi;
    return nullptr;
}

void CDessinGrapheComposite3D::__LibereSousGraphes() {
    for (IDessinGrapheAvecAxe3D* pi : m_tabSousGraphe) pi->vRelease();
    m_tabSousGraphe.clear();
}

void CDessinGrapheComposite3D::__ConstruitSousGraphes(const CGraphe3DAvecAxe* pclGraphe) {
    // Done before the null test, so a null chart leaves the composite with no sub-drawer.
    __LibereSousGraphes();
    if (!pclGraphe) return;
    // One sub-drawer per kind, made for the first well-formed triplet of it.
    const int nMax = pclGraphe->nMaxSerie(-1);
    for (int s = std::max(1, pclGraphe->nMinSerie(-1)); s <= nMax; ++s) {
        const int eType = pclGraphe->eGetTypeSerie(s);
        // One drawer handles all the triplets of its kind by itself, so later series of a kind
        // already present are passed over.
        if (!s_bTypeValidePourComposite3D(eType) || __pclGetSousGraphe(eType)) continue;
        IDessinGrapheAvecAxe3D* pi = __piCreeSousGraphe(eType);
        if (!pi) continue;
        const int nPas = pi->vnGetPasSerie(pclGraphe, s);
        // The last series of the group must exist before the kinds are compared: with a step of 3
        // and nMax at 5, a group starting at 4 would need series 6 and is rejected.
        bool bComplet = s + nPas - 1 <= nMax;
        for (int k = 1; bComplet && k < nPas; ++k) bComplet = pclGraphe->eGetTypeSerie(s + k) == eType;
        if (bComplet) {
            m_tabSousGraphe.push_back(pi);
            // Together with the loop's own increment this moves past the whole group: from s = 1
            // with a step of 3, s becomes 3 here and 4 on the next turn.
            s += nPas - 1;
        } else {
            // The trial drawer is dropped and the scan resumes at the next series, which may still
            // start a complete group. With kinds 38, 34, 34, 34, series 1 fails and series 2 gives
            // the surface drawer.
            pi->vRelease();
        }
    }
}

void CDessinGrapheComposite3D::vInitRendu(CGraphe3DAvecAxe* pclGraphe) {
    // Must precede the rebuild, which releases the old sub-drawers and with them the objects
    // linked here.
    m_clContenu.SupprimeTout();
    __ConstruitSousGraphes(pclGraphe);
    for (IDessinGrapheAvecAxe3D* pi : m_tabSousGraphe) {
        pi->vInitRendu(pclGraphe);
        // Only the link is made now. The object is filled later by vRenduContenu, so its address
        // has to stay the same in between.
        m_clContenu.AjouteSousObjet(pi->vpiGetObjetContenu());
    }
}

void CDessinGrapheComposite3D::vRenduContenu(CGraphe3DAvecAxe* pclGraphe) {
    for (IDessinGrapheAvecAxe3D* pi : m_tabSousGraphe) pi->vRenduContenu(pclGraphe);
}

void CDessinGrapheComposite3D::vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& b) {
    if (m_tabSousGraphe.empty()) {
        // With nothing to draw the bounds are all zero, not the inverted starting values.
        b = STBornes3D{};
        return;
    }
    b = stBornes3DDepart();
    for (IDessinGrapheAvecAxe3D* pi : m_tabSousGraphe) {
        STBornes3D s{};
        pi->vGetBornes(pclGraphe, s);
        // Takes the union of the sub-drawers' bounds: X from 2 to 8 in one and from 5 to 12 in the
        // other gives 2 to 12. A sub-drawer that found no point returns the starting minimum,
        // which cannot lower the result.
        b.dMinX = std::min(b.dMinX, s.dMinX), b.dMaxX = std::max(b.dMaxX, s.dMaxX);
        b.dMinY = std::min(b.dMinY, s.dMinY), b.dMaxY = std::max(b.dMaxY, s.dMaxY);
        b.dMinZ = std::min(b.dMinZ, s.dMinZ), b.dMaxZ = std::max(b.dMaxZ, s.dMaxZ);
    }
}

int CDessinGrapheComposite3D::vnGetPasSerie(const CGraphe3DAvecAxe* pclGraphe, int nSerie) {
    if (!pclGraphe) return 1;
    IDessinGrapheAvecAxe3D* pi = __pclGetSousGraphe(pclGraphe->eGetTypeSerie(nSerie));
    // A series without a sub-drawer counts as a single one, so a caller stepping through the
    // series still advances.
    return pi ? pi->vnGetPasSerie(pclGraphe, nSerie) : 1;
}

void CDessinGrapheComposite3D::vGetInfoXY(CGraphe3DAvecAxe* pclGraphe, const CPoint2D& pt, int nSerie,
                                          CGrapheInfoXY& clInfo) {
    for (IDessinGrapheAvecAxe3D* pi : m_tabSousGraphe) {
        // Each sub-drawer fills its own fresh record, so a miss, which the scatter writes as -1,
        // does not overwrite clInfo. The first accepted hit wins, in the order the sub-drawers
        // were created.
        CGrapheInfoXY cl(pclGraphe);
        pi->vGetInfoXY(pclGraphe, pt, nSerie, cl);
        if (cl.nSerie != -1 && cl.nCategorie != -1 && (nSerie < 0 || cl.nSerie == nSerie)) {
            clInfo.Copie(cl);
            return;
        }
    }
}

bool CDessinGrapheComposite3D::vbUpdateToolTip(CGraphe3DAvecAxe* pclGraphe, CTString* psTexte) {
    if (!pclGraphe) return false;
    IDessinGrapheAvecAxe3D* pi = __pclGetSousGraphe(pclGraphe->eGetTypeSerie(pclGraphe->clGetInfoXY().nSerie));
    return pi && pi->vbUpdateToolTip(pclGraphe, psTexte);
}

// ---- 3D scatter ----

CDessinGrapheNuage3D::~CDessinGrapheNuage3D() { _Clear(); }

void CDessinGrapheNuage3D::_Clear() {
    m_tabInfoPoint.clear();
    // The container is emptied before the clouds are deleted, so it holds no dangling pointers.
    // The map is the owner of the clouds.
    m_clContenu.SupprimeTout();
    for (auto& [s, pcl] : m_tabNuage) delete pcl;
    m_tabNuage.clear();
}

CNuagePoint3D* CDessinGrapheNuage3D::pclGetNuageExistant(int nSerie) const {
    const auto it = m_tabNuage.find(nSerie);
    return it == m_tabNuage.end() ? nullptr : it->second;
}

// Creates the cloud on first use. A new cloud is entered in the map, which owns it, and in the
// container, which draws it.
CNuagePoint3D* CDessinGrapheNuage3D::_pclGetNuage(int nSerie) {
    if (CNuagePoint3D* pcl = pclGetNuageExistant(nSerie)) return pcl;
    CNuagePoint3D* pcl = new CNuagePoint3D();
    m_tabNuage.emplace(nSerie, pcl);
    m_clContenu.AjouteSousObjet(pcl);
    return pcl;
}

void CDessinGrapheNuage3D::vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& b) {
    if (!pclGraphe) {
        b = stBornes3DDepart();
        return;
    }
    BornesTriplets(*pclGraphe, TYPE_NUAGE_3D, b);
}

void CDessinGrapheNuage3D::vRenduContenu(CGraphe3DAvecAxe* pclGraphe) {
    if (!pclGraphe) return;
    const CGraphe3DAvecAxe& g = *pclGraphe;
    const STPlages st = stPlagesVisibles(g);
    double eX, eY, eZ, pX, pY, pZ;
    g.GetEchelleGraphe(eX, eY, eZ);
    g.GetPasGraphe(pX, pY, pZ);
    // The unit is an eighth of the smallest graduation step in scene units, so points scale with
    // the tightest axis. Steps of 10, 5 and 2 at scales 0.1, 0.1 and 0.5 give 1, 0.5 and 1, so u
    // is 0.0625, and a point of size 4 passes 4 * 0.0625 * 0.25 = 0.0625 below.
    const double u = 0.125 * std::min({std::fabs(pX * eX), std::fabs(pY * eY), std::fabs(pZ * eZ)});
    for (int s : tabTripletsGraphe3D(g, TYPE_NUAGE_3D)) {
        const CCouleurAltitude& clAltitude = g.clGetCouleurAltitude(s);
        const uint32_t crSerie = g._vcrGetCouleurSerie(s);
        PourChaquePoint(g, s, [&](int c, const CPoint3D& p) {
            // Leaves the lambda only: the point is skipped and the walk goes on, unlike a missing
            // value, which ends it.
            if (!st.bDedans(p)) return;
            uint32_t cr = g.crGetCouleurPoint(s, c, false);
            unsigned int n = 0;
            // The altitude colour replaces only a colour equal to that of the series, so a point
            // given a different colour keeps it. The lookup uses the data Z, before conversion to
            // scene coordinates.
            if (clAltitude.bUtiliseCouleurAltitude() && cr == crSerie && clAltitude.bGetCouleurAltitude(p.z, n))
                cr = n;
            const int nTaille = g.nGetTaillePt(s, c);
            // Clamped before the narrowing to 8 bits, where 300 would otherwise wrap to 44.
            const int nOpacite = std::clamp(g.nGetOpaciteSerie(s), 0, 255);
            _pclGetNuage(s)->AddPoint(g.clCalculeCoordonneesReelles(p), CCouleur(cr), static_cast<uint8_t>(nOpacite),
                                      g.eGetTypePoint(s, c), nTaille, nTaille * u * 0.25);
        });
        // Runs for every triplet, even one with no visible point, and creates its cloud if needed.
        _ConfigureProjectionSerie(pclGraphe, s);
    }
}

void CDessinGrapheNuage3D::_ConfigureProjectionSerie(CGraphe3DAvecAxe* pclGraphe, int nSerie) {
    const CGraphe3DAvecAxe& g = *pclGraphe;
    CNuagePoint3D* n = _pclGetNuage(nSerie);
    n->m_eTypeTrait = g.bGetReliePoints(nSerie) ? g.eGetTypeTraitSerie(nSerie) : CNuagePoint3D::TRAIT_AUCUN;
    n->m_crTrait = CCouleur(g._vcrGetCouleurSerie(nSerie));
    n->m_nEpaisseurTrait = g.nGetEpaisseurTraitSerie(nSerie);
    n->m_dPosPlanXY = g.dGetPosZPlanXYCoordonneesReelles();
    n->m_dPosPlanXZ = g.dGetPosYPlanXZCoordonneesReelles();
    n->m_dPosPlanYZ = g.dGetPosXPlanYZCoordonneesReelles();
    // Mode 0 projects nothing, mode 1 every point and mode 2 the clicked point alone. Any other
    // value leaves the cloud's projection settings untouched.
    const int eMode = g.clGetParamDessin().stDivers.eProjection3D;
    const auto Types = [&](bool bAucun) {
        n->m_eTypeProjectionXY = bAucun ? CNuagePoint3D::TRAIT_AUCUN : g.eGetTypeProjectionXYSerie(nSerie);
        n->m_eTypeProjectionXZ = bAucun ? CNuagePoint3D::TRAIT_AUCUN : g.eGetTypeProjectionXZSerie(nSerie);
        n->m_eTypeProjectionYZ = bAucun ? CNuagePoint3D::TRAIT_AUCUN : g.eGetTypeProjectionYZSerie(nSerie);
    };
    if (eMode == 0) {
        Types(true);
    } else if (eMode == 1) {
        Types(false);
        n->SetPointProjectionUnique(nullptr);
    } else if (eMode == 2) {
        const CGrapheInfoXY& clClic = g.clGetInfoClic();
        CPoint3D p;
        // The clicked series must be the X series of this triplet, since hits are recorded under
        // that number. The values are read again because the click may name a point that no longer
        // has all three.
        if (clClic.nSerie == nSerie && clClic.nCategorie != -1 && bPointTriplet(g, nSerie, clClic.nCategorie, p)) {
            Types(false);
            const CPoint3D q = g.clCalculeCoordonneesReelles(p);
            n->SetPointProjectionUnique(&q);
        } else {
            // No clicked point of this series: no projection.
            Types(true);
        }
    }
}

void CDessinGrapheNuage3D::_ConstruitInfoPoint(CGraphe3DAvecAxe* pclGraphe) {
    // The table is built on the first hit test after a drawing and then reused. It is emptied only
    // by _Clear, so the projected positions are those of the view at the time it was built.
    if (!m_tabInfoPoint.empty()) return;
    const CGraphe3DAvecAxe& g = *pclGraphe;
    const CUnivers3D& u = g.clGetUnivers();
    for (int s : tabTripletsGraphe3D(g, TYPE_NUAGE_3D)) {
        // Points outside the visible ranges were not drawn but are still
        // found at their projected positions.
        const IObjet3D* piNuage = pclGetNuageExistant(s);
        // Without a cloud for this triplet, the container serves as the reference object for the
        // projection.
        if (!piNuage) piNuage = &m_clContenu;
        PourChaquePoint(g, s, [&](int c, const CPoint3D& p) {
            const CPoint3D q = g.clCalculeCoordonneesReelles(p);
            const CPoint2D e = u.clGetPos2D(piNuage, q);
            STInfoPointNuage3D st;
            st.nSerie = s;
            st.nCategorie = c;
            st.dZ = u.clGetPos3D(piNuage, q).z;
            st.nXEcran = e.x;
            st.nYEcran = e.y;
            st.ptValeur = p;
            m_tabInfoPoint.push_back(st);
        });
    }
    // The greatest dZ comes first, which decides which point wins where several overlap on screen.
    // The stable sort keeps equal depths in series and category order.
    std::stable_sort(m_tabInfoPoint.begin(), m_tabInfoPoint.end(),
                     [](const STInfoPointNuage3D& a, const STInfoPointNuage3D& b) { return a.dZ > b.dZ; });
}

void CDessinGrapheNuage3D::vGetInfoXY(CGraphe3DAvecAxe* pclGraphe, const CPoint2D& pt, int, CGrapheInfoXY& clInfo) {
    if (!pclGraphe) return;
    _ConstruitInfoPoint(pclGraphe);
    for (const STInfoPointNuage3D& st : m_tabInfoPoint) {
        // Widened to 64 bits before subtracting, so that far-off projected positions do not
        // overflow.
        const int64_t dx = int64_t{st.nXEcran} - pt.x, dy = int64_t{st.nYEcran} - pt.y;
        // Strictly less than 10 pixels away: an offset of (6, 7) gives 85 and hits, (6, 8) gives
        // 100 and misses.
        if (dx * dx + dy * dy < 100) {
            clInfo.nSerie = st.nSerie;
            clInfo.nCategorie = st.nCategorie;
            clInfo.adValeurs[0] = st.ptValeur.x;
            clInfo.adValeurs[1] = st.ptValeur.y;
            clInfo.adValeurs[2] = st.ptValeur.z;
            return;
        }
    }
    // A miss overwrites the whole answer, so no values from an earlier hit remain in the record.
    clInfo.nSerie = -1;
    clInfo.nCategorie = -1;
    clInfo.adValeurs[0] = clInfo.adValeurs[1] = clInfo.adValeurs[2] = 0;
}

bool CDessinGrapheNuage3D::vbUpdateToolTip(CGraphe3DAvecAxe* pclGraphe, CTString* psTexte) {
    if (!pclGraphe) return false;
    const CGrapheInfoXY& cl = pclGraphe->clGetInfoXY();
    if (cl.nSerie == m_nSerieBulle && cl.nCategorie == m_nCategorieBulle) return false;
    if (cl.nSerie != -1 && cl.nCategorie != -1) {
        m_nCategorieBulle = cl.nCategorie;
        // The text is optional: with a null pointer the hovered point is still remembered and the
        // change still reported.
        if (psTexte)
            CDessinGrapheBulle::s_FormateBulleGrapheBulle(pclGraphe, cl.nSerie, cl.nCategorie, cl.adValeurs[0],
                                                          cl.adValeurs[1], cl.adValeurs[2], psTexte);
    }
    m_nSerieBulle = cl.nSerie;
    return true;
}

// ---- Surface ----

void CDessinGrapheSurface::vInitRendu(CGraphe3DAvecAxe* pclGraphe) {
    m_clSurface.Clear();
    if (!pclGraphe) return;
    const STGrapheInfoDivers& d = pclGraphe->clGetParamDessin().stDivers;
    // The mesh-line option and its colour (miscellaneous words 276 and 280).
    m_clSurface.m_bMaillage = d.anReserve272[1] != 0;
    m_clSurface.m_crMaillage = d.cl280;
    const std::vector<int> tab = tabTripletsGraphe3D(*pclGraphe, TYPE_SURFACE);
    // All triplets feed a single surface, so the first one sets its colour.
    if (!tab.empty()) m_clSurface.m_crSurface = CCouleur(pclGraphe->_vcrGetCouleurSerie(tab.front()));
}

void CDessinGrapheSurface::vGetBornes(CGraphe3DAvecAxe* pclGraphe, STBornes3D& b) {
    if (!pclGraphe) {
        b = stBornes3DDepart();
        return;
    }
    BornesTriplets(*pclGraphe, TYPE_SURFACE, b);
}

void CDessinGrapheSurface::vRenduContenu(CGraphe3DAvecAxe* pclGraphe) {
    if (!pclGraphe) return;
    const CGraphe3DAvecAxe& g = *pclGraphe;
    const STPlages st = stPlagesVisibles(g);
    double eX, eY, eZ, pX, pY, pZ;
    g.GetEchelleGraphe(eX, eY, eZ);
    g.GetPositionGraphe(pX, pY, pZ);
    const std::vector<int> tab = tabTripletsGraphe3D(g, TYPE_SURFACE);
    // Cleared first, so that a chart left without surface triplets keeps no altitude colours from
    // before.
    m_clSurface.m_clCouleurAltitude.ClearCouleurAltitudes();
    if (!tab.empty()) {
        m_clSurface.m_clCouleurAltitude = g.clGetCouleurAltitude(tab.front());
        // The surface receives points in scene coordinates, so its altitude colours need the Z
        // scale and position too. The scatter looks its colours up by data Z and needs no such
        // step.
        m_clSurface.m_clCouleurAltitude.AppliqueTransformationAltitude(eZ, pZ);
    }
    for (int s : tab)
        PourChaquePoint(g, s, [&](int, const CPoint3D& p) {
            // Points outside the visible ranges are left out one by one, and the points of all
            // triplets go into the same grid.
            if (st.bDedans(p)) m_clSurface.AddPoint(g.clCalculeCoordonneesReelles(p));
        });
    // A grid above the cell bound is refused here, before the scene asks for
    // its geometry: the chart keeps its axes and planes and records that the
    // series could not be drawn.
    m_clSurface.bConstruitMatriceY();
    if (m_clSurface.bSurfaceRefusee()) pclGraphe->SetErreur(GRF_CODE_SERIES);
}
