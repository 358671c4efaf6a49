#include "charts/3d/PlanQuadrille.h"

#include <cmath>

namespace {
// Grid lines stop at the plane's far edge; a step that is not a positive
// number gives none (it would never reach the edge), and a step so small
// that it would give more than NB_LIGNES_MAX lines gives only those.
template <typename F>
void PourChaqueLigne(double dPas, F&& f) {
    if (!(dPas > 0) || !std::isfinite(dPas)) return;
    for (int64_t k = 1; k <= CPlanQuadrille::NB_LIGNES_MAX; ++k) {
        const double t = double(k) * dPas - 0.5;
        if (!(t < 0.5)) break;
        f(t);
    }
}
}  // namespace

void CPlanQuadrille::Clear() {
    NettoieObjet();
    SetIdentite();
}

double CPlanQuadrille::dGetYRef() const { return m_eTypePlan == PLAN_Y ? (m_bCote ? -0.5 : 0.5) : 0; }

double CPlanQuadrille::dGetZRef() const { return m_eTypePlan == PLAN_Z ? (m_bCote ? -0.5 : 0.5) : 0; }

CPoint3D CPlanQuadrille::clGetPosGraduationDim1(double k, double, double z) const {
    const double t = k * m_dPasDim1 - 0.5 - 0.0001;
    if (m_eTypePlan == PLAN_Y) return CPoint3D(t, m_bCote ? 0.5001 : -0.5001, z);
    if (m_eTypePlan == PLAN_X) return CPoint3D(m_bCote ? -0.5001 : 0.5001, t, z);
    return CPoint3D();
}

CPoint3D CPlanQuadrille::clGetPosGraduationDim2(double k, double y) const {
    if (m_eTypePlan != PLAN_X) return CPoint3D();
    return CPoint3D(m_bCote ? -0.5001 : 0.5001, y, k * m_dPasDim2 - 0.5 - 0.0001);
}

void CPlanQuadrille::vCalculeGeometrie() {
    NettoieObjet();
    if (m_eTypePlan != PLAN_Z && m_eTypePlan != PLAN_Y && m_eTypePlan != PLAN_X) return;
    const double c = m_eTypePlan == PLAN_X ? (m_bCote ? -0.5 : 0.5) : (m_bCote ? 0.5 : -0.5);
    // The plane's point of coordinates (u, v) in its two dimensions.
    const auto P = [&](double u, double v) {
        switch (m_eTypePlan) {
            case PLAN_Z: return CPoint3D(u, v, c);
            case PLAN_Y: return CPoint3D(u, c, v);
            default: return CPoint3D(c, u, v);
        }
    };
    const auto Segment = [&](const CPoint3D& a, const CPoint3D& b, CCouleur cl) {
        _AjouteTrait(CSommet(a), CSommet(b), cl, 255, -2, -1.0, 1, CBaseRendu3D::ZMONDE_3, 0);
    };
    const CPoint3D coin[4] = {P(-0.5, -0.5), P(-0.5, 0.5), P(0.5, 0.5), P(0.5, -0.5)};
    for (int i = 0; i < 4; ++i) Segment(coin[i], coin[(i + 1) % 4], m_crCadre);
    if (m_bGrilleDim1) PourChaqueLigne(m_dPasDim1, [&](double t) { Segment(P(t, -0.5), P(t, 0.5), m_crGrille); });
    if (m_bGrilleDim2) PourChaqueLigne(m_dPasDim2, [&](double t) { Segment(P(-0.5, t), P(0.5, t), m_crGrille); });
}
