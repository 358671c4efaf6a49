// The base of every render element of the 3D engine (facets, lines, points,
// contours): its colour and opacity, the depth key of the current drawing
// and how that key is taken from its vertices, and the depth order in which
// the scene paints its elements (painter's algorithm, farthest first).
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"

class CMatrice;
class CUnivers3D;
class IPeintre;

class CBaseRendu3D {
public:
    // How the depth key is taken from the element's vertices; each kind of
    // element reads the value in its own way.
    enum ETypeCalculZMonde : int32_t { ZMONDE_0 = 0, ZMONDE_1 = 1, ZMONDE_2 = 2, ZMONDE_3 = 3 };

    CBaseRendu3D() = default;
    CBaseRendu3D(const CBaseRendu3D&) = default;
    CBaseRendu3D& operator=(const CBaseRendu3D&) = default;
    virtual ~CBaseRendu3D() = default;

    // Paints the element.
    virtual void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) = 0;
    // The tie-break of equal depths: lower paints first.
    virtual int vnGetPriorite() const { return -1; }

    // Transforms the element's vertices with W and writes its own depth key.
    void CalculeCoordonneesMonde(const CMatrice& clW) { _vCalculeCoordonneesMonde(clW, m_dZMonde); }

    // Sort comparison: 0 when either is null; by depth key (not comparable
    // keys count as larger), then by priority.
    static int s_nCompareZ(CBaseRendu3D* const* a, CBaseRendu3D* const* b);

    CCouleur m_clCouleur = CCouleur(0);
    uint8_t m_nOpacite = 255;
    double m_dZMonde = 0;
    ETypeCalculZMonde m_eTypeCalculZMonde = ZMONDE_0;

protected:
    virtual void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) = 0;
};
