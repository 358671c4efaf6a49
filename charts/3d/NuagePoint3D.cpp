/*
 * Turns a list of stored points into render elements: a marker per point, lines joining successive
 * points, and projection lines onto the grid planes. AddPoint and SetPointProjectionUnique just
 * record data; vCalculeGeometrie discards the previous elements and builds them all again from
 * that data. The elements themselves are created and owned through the CObjet3D building methods.
 */
#include "charts/3d/NuagePoint3D.h"

#include "charts/model/OutilsGraphe.h"

// The order of the calls matters, since the joining line follows it. A point added after
// vCalculeGeometrie has no elements until the next rebuild.
void CNuagePoint3D::AddPoint(const CPoint3D& ptPosition, CCouleur crCouleur, uint8_t nOpacite, int eTypePoint,
                             int nTaille, double dTaille) {
    STPointNuage st;
    st.ptPosition = ptPosition;
    st.crCouleur = crCouleur;
    st.nOpacite = nOpacite;
    st.eTypePoint = eTypePoint;
    st.nTaille = nTaille;
    st.dTaille = dTaille;
    m_tabPoint.push_back(st);
}

// The point is copied, so the caller's need not outlive the call. If no point of the cloud equals
// it, no projection line is drawn; if several do, each gets its own.
void CNuagePoint3D::SetPointProjectionUnique(const CPoint3D* pt) {
    m_bProjectionUnique = pt ? 1 : 0;
    m_ptProjectionUnique = pt ? *pt : CPoint3D();
}

void CNuagePoint3D::vCalculeGeometrie() {
    NettoieObjet();
    for (size_t i = 0; i < m_tabPoint.size(); ++i) {
        const STPointNuage& p = m_tabPoint[i];
        // Cubes and pyramids are sized by dTaille in scene units, flat markers by nTaille.
        if (p.eTypePoint == POINT_CUBE)
            _DessinePointCube(p);
        else if (p.eTypePoint == POINT_PYRAMIDE)
            _DessinePointPyramide(p);
        else
            _AjoutePointSimple(CSommet(p.ptPosition), p.crCouleur, p.nOpacite, p.eTypePoint, p.nTaille);
        // Each point is joined to the one before it, so N points give N - 1 lines and a single
        // point gives none.
        if (i > 0 && m_eTypeTrait != TRAIT_AUCUN)
            _AjouteTrait(CSommet(m_tabPoint[i - 1].ptPosition), CSommet(p.ptPosition), m_crTrait, 255, -1, -1.0,
                         m_nEpaisseurTrait, CBaseRendu3D::ZMONDE_0, m_eTypeTrait);
        if (!m_bProjectionUnique || p.ptPosition == m_ptProjectionUnique) {
            _DessineProjectionXZ(p);
            _DessineProjectionXY(p);
            _DessineProjectionYZ(p);
        }
    }
}

// Draws from the point to q, its foot on the plane, in the point's own colour and opacity but with
// the cloud's line thickness.
void CNuagePoint3D::__Projection(const STPointNuage& p, const CPoint3D& q, int eTypeTrait) {
    if (eTypeTrait == TRAIT_AUCUN) return;
    _AjouteTrait(CSommet(p.ptPosition), CSommet(q), p.crCouleur, p.nOpacite, -1, -1.0, m_nEpaisseurTrait,
                 CBaseRendu3D::ZMONDE_0, eTypeTrait);
}

// Just the scene height changes: with m_dPosPlanXY at -0.5, the point (0.2, 0.3, -0.1) is joined
// to (0.2, -0.5, -0.1). The fields are named by data plane and the method by scene plane, so XZ
// here goes with XY there.
void CNuagePoint3D::_DessineProjectionXZ(const STPointNuage& p) {
    __Projection(p, CPoint3D(p.ptPosition.x, m_dPosPlanXY, p.ptPosition.z), m_eTypeProjectionXY);
}

void CNuagePoint3D::_DessineProjectionXY(const STPointNuage& p) {
    __Projection(p, CPoint3D(p.ptPosition.x, p.ptPosition.y, m_dPosPlanXZ), m_eTypeProjectionXZ);
}

void CNuagePoint3D::_DessineProjectionYZ(const STPointNuage& p) {
    __Projection(p, CPoint3D(m_dPosPlanYZ, p.ptPosition.y, p.ptPosition.z), m_eTypeProjectionYZ);
}

namespace {
// The faces of a marker shape are translucent; their edges opaque and darker.
constexpr uint8_t OPACITE_FACE_MARQUEUR = 31;
}  // namespace

// Corners 0 to 3 go round the side z - h, and corner i + 4 faces corner i on the side z + h; both
// tables below rely on this. A dTaille of 0.1 puts the sides 0.05 from the centre.
void CNuagePoint3D::_DessinePointCube(const STPointNuage& p) {
    const double h = p.dTaille / 2, x = p.ptPosition.x, y = p.ptPosition.y, z = p.ptPosition.z;
    const CSommet V[8] = {CSommet({x - h, y - h, z - h}), CSommet({x + h, y - h, z - h}),
                          CSommet({x + h, y + h, z - h}), CSommet({x - h, y + h, z - h}),
                          CSommet({x - h, y - h, z + h}), CSommet({x + h, y - h, z + h}),
                          CSommet({x + h, y + h, z + h}), CSommet({x - h, y + h, z + h})};
    // Two triangles per side, six sides. The indices -1 passed with them keep the vertices
    // unshared, so a cube adds 36 vertices.
    static const int s_aFaces[12][3] = {{0, 1, 3}, {1, 2, 3}, {0, 1, 4}, {1, 5, 4}, {2, 3, 7}, {2, 6, 7},
                                        {0, 3, 4}, {3, 7, 4}, {1, 5, 2}, {2, 5, 6}, {7, 6, 4}, {4, 5, 6}};
    for (const auto& f : s_aFaces)
        _AjouteFacette(p.crCouleur, OPACITE_FACE_MARQUEUR, V[f[0]], V[f[1]], V[f[2]], -1, -1, -1,
                       CBaseRendu3D::ZMONDE_1);
    // Just the twelve true edges are listed; the diagonals that split the sides into triangles are
    // not outlined.
    static const int s_aAretes[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {3, 7}, {2, 6}, {0, 4}, {1, 5}};
    const CCouleur clArete(crPlusFonce(p.crCouleur.nGetValeur()));
    for (const auto& a : s_aAretes)
        _AjouteTrait(V[a[0]], V[a[1]], clArete, 255, 1, -1.0, 1, CBaseRendu3D::ZMONDE_2, 0);
}

void CNuagePoint3D::_DessinePointPyramide(const STPointNuage& p) {
    const double h = p.dTaille / 2, x = p.ptPosition.x, y = p.ptPosition.y, z = p.ptPosition.z;
    // The apex, then the base's four corners.
    const CSommet V[5] = {CSommet({x, y + h, z}), CSommet({x + h, y - h, z - h}), CSommet({x + h, y - h, z + h}),
                          CSommet({x - h, y - h, z + h}), CSommet({x - h, y - h, z - h})};
    // Four sides meeting at the apex, then two triangles for the square base.
    static const int s_aFaces[6][3] = {{0, 1, 2}, {0, 3, 2}, {0, 3, 4}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}};
    for (const auto& f : s_aFaces)
        _AjouteFacette(p.crCouleur, OPACITE_FACE_MARQUEUR, V[f[0]], V[f[1]], V[f[2]], -1, -1, -1,
                       CBaseRendu3D::ZMONDE_1);
    static const int s_aAretes[8][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 3}, {3, 4}, {4, 1}};
    const CCouleur clArete(crPlusFonce(p.crCouleur.nGetValeur()));
    for (const auto& a : s_aAretes)
        _AjouteTrait(V[a[0]], V[a[1]], clArete, 255, 1, -1.0, 1, CBaseRendu3D::ZMONDE_2, 0);
}
