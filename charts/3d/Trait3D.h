// The render elements of the 3D engine other than facets: a line between
// two vertices, a proxy that paints the one of two candidate lines facing
// outward (the silhouette of a curved wall), a marker at a vertex and a
// polygon outline. Each holds copies of its vertices.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/3d/BaseRendu3D.h"
#include "charts/3d/Point3D.h"

class CTrait3D : public CBaseRendu3D {
public:
    CTrait3D() = default;
    // The ends, priority, width, pen type and fixed-depth flag; the fixed
    // depth value becomes 0 and the base part keeps its defaults.
    CTrait3D(const CTrait3D& o);
    // Both ends, priority, width, pen type, fixed-depth flag, colour and
    // opacity (not the fixed depth value nor the depth rule).
    CTrait3D& operator=(const CTrait3D& o);

    void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) override;
    int vnGetPriorite() const override { return m_nPriorite; }
    // Fixes the depth key.
    void SetZMonde(double dZ) {
        m_bZMondeFixe = 1;
        m_dZMondeFixe = dZ;
    }

    CSommet m_clDebut;
    CSommet m_clFin;
    int32_t m_nPriorite = -1;
    int32_t m_bZMondeFixe = 0;
    double m_dZMondeFixe = 0;
    int32_t m_nEpaisseur = 2;
    int32_t m_eTypeStylo = 0;

protected:
    void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) override;
};

class CProxyTrait3D : public CBaseRendu3D {
public:
    // 0 paints the candidate farther from the reference on screen, any other
    // value the nearer one.
    enum EAlgoDessin : int32_t { PLUS_LOIN = 0, PLUS_PROCHE = 1 };

    void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) override;
    int vnGetPriorite() const override;
    // Which candidates vDessine paints: bit 0 A, bit 1 B.
    int nChoixTraits(const CUnivers3D& clUnivers) const;

    CTrait3D m_clTraitA;
    CTrait3D m_clTraitB;
    EAlgoDessin m_eAlgoDessin = PLUS_LOIN;
    CSommet m_clReference;

protected:
    void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) override;
};

class CRenduPointSimple : public CBaseRendu3D {
public:
    void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) override;
    int vnGetPriorite() const override { return 1; }
    void SetSommet(const CSommet& v, int eTypePoint, int nTaille) {
        m_clSommet = v;
        m_eTypePoint = eTypePoint;
        m_nTaille = nTaille;
    }

    CSommet m_clSommet;
    int32_t m_eTypePoint = 4;
    int32_t m_nTaille = 5;

protected:
    void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) override;
};

class CContour3D : public CBaseRendu3D {
public:
    void vDessine(const CUnivers3D& clUnivers, IPeintre* piPeintre) override;
    void AjouteSommet(const CSommet& v) { m_tabSommet.push_back(v); }

    std::vector<CSommet> m_tabSommet;
    double m_dZMondeFixe = 0;  // 0: none

protected:
    void _vCalculeCoordonneesMonde(const CMatrice& clW, double& dZ) override;
};
