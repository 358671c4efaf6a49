// The point cloud of one 3D scatter series: its points (scene positions,
// colours, markers), the line that joins them in order, and the projection
// lines from each point (or from one chosen point) onto the three grid
// planes. Its geometry is rebuilt each time the scene asks for it.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/3d/Objet3D.h"

class CNuagePoint3D : public CObjet3D {
public:
    struct STPointNuage {
        CPoint3D ptPosition;
        CCouleur crCouleur = CCouleur(0xFBADC0DE);
        int32_t eTypePoint = -2;
        int32_t nTaille = 5;
        double dTaille = 0.1;  // scene size of cube and pyramid markers
        uint8_t nOpacite = 255;
    };
    // Marker types built as 3D shapes; any other type is a flat marker.
    enum : int32_t { POINT_CUBE = 6, POINT_PYRAMIDE = 7 };
    // The line type that draws nothing.
    static constexpr int32_t TRAIT_AUCUN = 6;

    void AddPoint(const CPoint3D& ptPosition, CCouleur crCouleur, uint8_t nOpacite, int eTypePoint, int nTaille,
                  double dTaille);
    // With a point, only the cloud's point equal to it (within 1e-5 on each
    // coordinate) gets projection lines; with null, every point does.
    void SetPointProjectionUnique(const CPoint3D* pt);
    int nGetNbPoints() const { return static_cast<int>(m_tabPoint.size()); }
    const STPointNuage& stGetPoint(int i) const { return m_tabPoint[size_t(i)]; }

    void vCalculeGeometrie() override;

    int32_t m_eTypeTrait = TRAIT_AUCUN;
    CCouleur m_crTrait = CCouleur(0);
    int32_t m_nEpaisseurTrait = 1;
    // Line types of the projections, named by the chart's data plane: XY the
    // floor (scene height m_dPosPlanXY), XZ the wall at constant data Y
    // (scene depth m_dPosPlanXZ), YZ the wall at constant data X (scene x
    // m_dPosPlanYZ).
    int32_t m_eTypeProjectionXY = TRAIT_AUCUN;
    int32_t m_eTypeProjectionXZ = TRAIT_AUCUN;
    int32_t m_eTypeProjectionYZ = TRAIT_AUCUN;
    double m_dPosPlanXY = 0;
    double m_dPosPlanXZ = 0;
    double m_dPosPlanYZ = 0;
    int32_t m_bProjectionUnique = 0;
    CPoint3D m_ptProjectionUnique;

private:
    void _DessinePointCube(const STPointNuage& p);
    void _DessinePointPyramide(const STPointNuage& p);
    // Named by the scene plane they project onto.
    void _DessineProjectionXZ(const STPointNuage& p);
    void _DessineProjectionXY(const STPointNuage& p);
    void _DessineProjectionYZ(const STPointNuage& p);
    void __Projection(const STPointNuage& p, const CPoint3D& q, int eTypeTrait);

    std::vector<STPointNuage> m_tabPoint;
};
