// One of the three grid planes a 3D chart with axes draws behind its data:
// a face of the unit cube (border and grid lines at a step along each of its
// two dimensions), placed on one side or the other of the cube, and the
// scene positions where the chart writes the graduation texts.
#pragma once
#include <cstdint>

#include "charts/3d/Objet3D.h"

class CPlanQuadrille : public CObjet3D {
public:
    // 0 the vertical plane at constant z, 1 the horizontal plane at
    // constant y, 2 the vertical plane at constant x.
    enum EtypePlan : int32_t { PLAN_Z = 0, PLAN_Y = 1, PLAN_X = 2 };

    explicit CPlanQuadrille(EtypePlan eType) : m_eTypePlan(eType) {}
    // Grid lines per dimension at most.
    static constexpr int64_t NB_LIGNES_MAX = 1000;

    // No geometry and the identity transform.
    void Clear();
    // The coordinate of the cube's side opposite the plane: type 1 (y) and
    // type 0 (z) respectively; 0 for the other types.
    double dGetYRef() const;
    double dGetZRef() const;
    // Scene position of the k-th graduation text of the first dimension
    // (types 1 and 2) and of the second dimension (type 2); (0, 0, 0) for the
    // other types. The unnamed double is not used.
    CPoint3D clGetPosGraduationDim1(double k, double, double z) const;
    CPoint3D clGetPosGraduationDim2(double k, double y) const;

    void vCalculeGeometrie() override;

    int32_t m_bGrilleDim1 = 0;
    int32_t m_bGrilleDim2 = 0;
    double m_dPasDim1 = 0;  // scene units; positive whenever the grid is on
    double m_dPasDim2 = 0;
    EtypePlan m_eTypePlan;
    CCouleur m_crCadre = CCouleur(0xC0C0C0);
    CCouleur m_crGrille = CCouleur(0xC0C0C0);
    int32_t m_bCote = 0;
};
