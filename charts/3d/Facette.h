// A facet: the triangle every surface of the 3D engine is made of. It
// points at three vertices of its object (possibly shared), keeps its own
// normal as a vertex (position: the normal in object coordinates; world
// position: the rotated normal), and paints itself as vertex markers, a
// wire frame or a shaded triangle.
#pragma once
#include <cstdint>

#include "charts/3d/BaseRendu3D.h"
#include "charts/3d/Point3D.h"

class CFacette : public CBaseRendu3D {
public:
    // Computes the unnormalised normal (P1 - P0) x (P0 - P2) from the three
    // vertices and hands it to each of them. A facet missing a vertex keeps
    // a zero normal.
    void CalculeNormale();
    void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) override;
    // Back-facing when the normal points away from the direction d.
    void SetDirectionObservation(const CPoint3D& d) {
        m_bArriere = dProduitScalaire(m_clNormale.m_clPosition, d) < 0 ? 1 : 0;
    }
    bool bFacetteArriere() const { return m_bArriere != 0; }

    CSommet* m_pclSommet0 = nullptr;
    CSommet* m_pclSommet1 = nullptr;
    CSommet* m_pclSommet2 = nullptr;
    CSommet m_clNormale;
    CCouleur m_clCouleurFacette = CCouleur(COULEUR_INDEFINIE);
    uint8_t m_nOpaciteFacette = 255;
    int32_t m_bArriere = 0;

protected:
    void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) override;
};
