// A renderer that draws a polyline through 3D vertices (a solid pen of
// width 2 in its colour). The chart kinds of this module do not build one;
// it is kept for callers that draw 3D paths.
#pragma once
#include <vector>

#include "charts/3d/BaseRendu3D.h"
#include "charts/3d/Point3D.h"

class CSpline3D : public CBaseRendu3D {
public:
    CSpline3D() { m_tabSommet.reserve(30); }
    void AjouteSommet(const CSommet& v) { m_tabSommet.push_back(v); }
    int nGetNbSommets() const { return static_cast<int>(m_tabSommet.size()); }
    const CSommet& clGetSommet(int i) const { return m_tabSommet[size_t(i)]; }
    // A fixed depth key (0: the mean depth of the vertices).
    double m_dZMondeFixe = 0;

    void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) override;
    int vnGetPriorite() const override { return 1; }

protected:
    // The vertices carried by W; the depth is the fixed depth when set, else
    // the mean transformed z (0 without vertices).
    void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) override;

private:
    std::vector<CSommet> m_tabSommet;
};
