/*
 * Turns a list of 3D vertices into one open line on screen, in two passes: the depth pass stores
 * the transformed position of each vertex, and the drawing pass projects those stored positions,
 * so it must run second.
 */
#include "charts/3d/Spline3D.h"

#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/3d/Univers3D.h"

void CSpline3D::_vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) {
    double s = 0;
    for (CSommet& v : m_tabSommet) {
        CUnivers3D::s_TransformeSommet(clW, &v, 0);
        s += v.m_clPositionMonde.z;
    }
    // Zero stands for "not fixed"; vertices at depths 2, 4 and 9 then give 5.
    if (m_dZMondeFixe != 0)
        dZ = m_dZMondeFixe;
    else
        dZ = m_tabSommet.empty() ? 0 : s / double(m_tabSommet.size());
}

void CSpline3D::vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) {
    if (!piPeintre || m_tabSommet.empty()) return;
    std::vector<CPoint2D> tab;
    tab.reserve(m_tabSommet.size());
    for (const CSommet& v : m_tabSommet) tab.push_back(clUnivers.clConvertitEcran(v.m_clPositionMonde));
    CStylo clStylo(STYLO_PLEIN, 2, m_clCouleur);
    clStylo.nRendu = 1;
    piPeintre->DessinePolyligne(&clStylo, tab.data(), static_cast<int>(tab.size()));
}
