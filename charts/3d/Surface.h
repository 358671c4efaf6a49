// The 3D object of a surface chart: scattered scene points (y the height)
// become a height field over the grid of their distinct x and z values;
// cells without a point are filled by inverse-distance interpolation from
// their neighbours; each grid cell gives two triangular facets (split on its
// steeper diagonal), optionally mesh lines, coloured by height bands.
//
// A grid above the module's cell bound (nBorneCellulesSurface) is refused
// before anything is allocated: no geometry, and bSurfaceRefusee() tells
// the drawer so.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/3d/Objet3D.h"
#include "charts/model/CouleurAltitude.h"

class CSurface : public CObjet3D {
public:
    CSurface() = default;
    ~CSurface() override = default;

    // Two grid values are one when they differ by less than 1e-5: 0, else -1
    // or 1 by order.
    static int __snComparaisonDouble(double a, double b);

    // Appends the point, records its x and z among the distinct values and
    // forgets the height field.
    void AddPoint(const CPoint3D& p);
    // No geometry, the identity, no height field, no values and no points;
    // colours, mesh option and height bands stay.
    void Clear();

    void vCalculeGeometrie() override;

    int nGetNbX() const { return static_cast<int>(m_tabX.size()); }
    int nGetNbZ() const { return static_cast<int>(m_tabZ.size()); }
    double dGetX(int i) const { return m_tabX[size_t(i)]; }
    double dGetZ(int j) const { return m_tabZ[size_t(j)]; }
    int nGetNbPoints() const { return static_cast<int>(m_tabPoint.size()); }
    // Builds the height field when needed; false when the grid is refused
    // (above the cell bound) or empty.
    bool bConstruitMatriceY() { return __ConstruitMatriceY(); }
    // Height of cell (i, j) of the built field (0 outside it).
    double dGetHauteur(int i, int j) const;
    // The last build refused the grid as too large.
    bool bSurfaceRefusee() const { return m_bRefusee; }

    CCouleurAltitude m_clCouleurAltitude;  // in scene heights
    int32_t m_bMaillage = 0;
    CCouleur m_crMaillage = CCouleur(0xC0C0C0);
    CCouleur m_crSurface = CCouleur(255);

private:
    struct STCellule {
        int32_t bManquante = 1;
        double dY = 0;
    };
    // Inserts v unless an equal value is there, keeping the ascending order.
    static void __InsereValeur(std::vector<double>& tab, double v);
    // Index of the value equal to v (within 1e-5); -1 when none.
    static int __nCherche(const std::vector<double>& tab, double v);
    double __dGetDistancePlanXZ(int i1, int j1, int i2, int j2) const;
    bool __ConstruitMatriceY();
    void __LibereMatrice();
    STCellule& __Cellule(int i, int j) { return m_tabCellule[size_t(i) * size_t(m_nNbZ) + size_t(j)]; }

    std::vector<double> m_tabX;
    std::vector<double> m_tabZ;
    std::vector<CPoint3D> m_tabPoint;
    // nX rows of nZ cells, row after row; empty until built.
    std::vector<STCellule> m_tabCellule;
    int32_t m_nNbX = 0;
    int32_t m_nNbZ = 0;
    bool m_bConstruite = false;
    bool m_bRefusee = false;
};
