// Point clouds (markers, joining line, projection lines, single projection),
// grid planes (border, grid lines, sides, graduation positions) and the 3D
// polyline, as the render elements they build.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charts/3d/Facette.h"
#include "charts/3d/NuagePoint3D.h"
#include "charts/3d/PlanQuadrille.h"
#include "charts/3d/Spline3D.h"
#include "charts/3d/Trait3D.h"
#include "base/gdi/Matrice.h"

namespace essai_nuage3d {

struct SElements {
    std::vector<CFacette*> facettes;
    std::vector<CTrait3D*> traits;
    std::vector<CRenduPointSimple*> points;
};

SElements stElements(IObjet3D& o) {
    o.vCalculeGeometrie();
    SElements st;
    for (int i = 0; i < o.vnGetNbElemRendu(); ++i) {
        const CMatrice* pm = nullptr;
        CBaseRendu3D* p = o.vpclGetElemRendu(i, pm);
        if (auto* f = dynamic_cast<CFacette*>(p)) st.facettes.push_back(f);
        if (auto* t = dynamic_cast<CTrait3D*>(p)) st.traits.push_back(t);
        if (auto* r = dynamic_cast<CRenduPointSimple*>(p)) st.points.push_back(r);
    }
    return st;
}

TEST(Nuage3D, MarqueursEtLigne) {
    CNuagePoint3D n;
    n.AddPoint({0, 0, 0}, CCouleur(0x804020), 200, 1, 5, 0.1);
    SElements st = stElements(n);
    EXPECT_EQ(st.points.size(), 1u);
    EXPECT_TRUE(st.traits.empty());  // one point: no joining line
    n.m_eTypeTrait = 0;
    n.m_crTrait = CCouleur(0x112233);
    n.AddPoint({0.1, 0.2, 0.3}, CCouleur(0x00FF00), 100, CNuagePoint3D::POINT_CUBE, 5, 0.2);
    n.AddPoint({-0.1, 0, 0.3}, CCouleur(0xFF0000), 100, CNuagePoint3D::POINT_PYRAMIDE, 5, 0.2);
    st = stElements(n);
    EXPECT_EQ(st.points.size(), 1u);
    // Cube: 12 faces and 12 edges; pyramid: 6 faces and 8 edges; 2 joining lines.
    ASSERT_EQ(st.facettes.size(), 18u);
    EXPECT_EQ(st.traits.size(), 12u + 8u + 2u);
    for (CFacette* f : st.facettes) EXPECT_EQ(f->m_nOpaciteFacette, 31);  // not the point's 100
    int nAretes = 0, nLignes = 0;
    for (CTrait3D* t : st.traits) {
        EXPECT_EQ(t->m_nOpacite, 255);
        if (t->m_clCouleur.nGetValeur() == 0x112233u) ++nLignes;
        if (t->m_clCouleur.nGetValeur() == 0x00BF00u || t->m_clCouleur.nGetValeur() == 0xBF0000u) ++nAretes;
    }
    EXPECT_EQ(nLignes, 2);
    EXPECT_EQ(nAretes, 20);  // the darker shade of each marker's colour
    // The cube spans its scene size around the point.
    double xMax = -1;
    for (int k = 0; k < 12; ++k) xMax = std::max(xMax, st.facettes[size_t(k)]->m_pclSommet0->m_clPosition.x);
    EXPECT_DOUBLE_EQ(xMax, 0.2);
}

TEST(Nuage3D, ProjectionsEtProjectionUnique) {
    CNuagePoint3D n;
    n.m_eTypeProjectionXY = 0;  // onto the floor
    n.m_eTypeProjectionYZ = 1;  // onto the wall at constant x
    n.m_dPosPlanXY = -0.5;
    n.m_dPosPlanYZ = 0.5;
    n.AddPoint({0.1, 0.2, 0.3}, CCouleur(0x0000FF), 90, 1, 5, 0.1);
    n.AddPoint({-0.2, 0.1, 0.0}, CCouleur(0x00FF00), 90, 1, 5, 0.1);
    SElements st = stElements(n);
    ASSERT_EQ(st.traits.size(), 4u);
    EXPECT_TRUE(st.traits[0]->m_clFin.m_clPosition == CPoint3D(0.1, -0.5, 0.3));
    EXPECT_EQ(st.traits[0]->m_eTypeStylo, 0);
    EXPECT_EQ(st.traits[0]->m_nOpacite, 90);  // the point's colour and opacity
    EXPECT_TRUE(st.traits[1]->m_clFin.m_clPosition == CPoint3D(0.5, 0.2, 0.3));
    EXPECT_EQ(st.traits[1]->m_eTypeStylo, 1);
    // Single projection: a point 1e-5 off in each coordinate still differs
    // by less than the tolerance only when strictly below it.
    const struct {
        CPoint3D p;
        size_t nTraits;
    } cas[] = {{{0.1 + 0.9e-5, 0.2 - 0.9e-5, 0.3 + 0.9e-5}, 2}, {{0.1 + 2e-5, 0.2, 0.3}, 0}, {{-0.2, 0.1, 0}, 2}};
    for (const auto& c : cas) {
        n.SetPointProjectionUnique(&c.p);
        EXPECT_EQ(stElements(n).traits.size(), c.nTraits);
    }
    n.SetPointProjectionUnique(nullptr);
    EXPECT_EQ(stElements(n).traits.size(), 4u);
}

// The grid lines' varying coordinate along the first dimension.
std::vector<double> vLignesDim1(CPlanQuadrille& p) {
    std::vector<double> v;
    const SElements st = stElements(p);
    for (size_t i = 4; i < st.traits.size(); ++i) v.push_back(st.traits[i]->m_clDebut.m_clPosition.x);
    return v;
}

TEST(PlanQuadrille, BordureGrilleEtCotes) {
    CPlanQuadrille p(CPlanQuadrille::PLAN_Y);
    p.m_bGrilleDim1 = 1;
    const struct {
        double dPas;
        std::vector<double> v;
    } cas[] = {{0.3, {-0.2, 0.1, 0.4}}, {1, {}}, {1.5, {}}, {0.5, {0}}, {0, {}}, {-0.3, {}}};
    for (const auto& c : cas) {
        p.m_dPasDim1 = c.dPas;
        const std::vector<double> v = vLignesDim1(p);
        ASSERT_EQ(v.size(), c.v.size()) << c.dPas;
        for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.v[i], 1e-12);
    }
    // A step far below the plane's size gives at most the line cap.
    p.m_dPasDim1 = 1e-12;
    EXPECT_EQ(int64_t(vLignesDim1(p).size()), CPlanQuadrille::NB_LIGNES_MAX);
    // The border: four segments in the border colour, at the side's height.
    p.m_bGrilleDim1 = 0;
    p.m_crCadre = CCouleur(0x010203);
    for (int bCote : {0, 1}) {
        p.m_bCote = bCote;
        const SElements st = stElements(p);
        ASSERT_EQ(st.traits.size(), 4u);
        EXPECT_EQ(st.traits[0]->m_clCouleur.nGetValeur(), 0x010203u);
        EXPECT_EQ(st.traits[0]->m_nPriorite, -2);
        EXPECT_DOUBLE_EQ(st.traits[0]->m_clDebut.m_clPosition.y, bCote ? 0.5 : -0.5);
        EXPECT_DOUBLE_EQ(p.dGetYRef(), bCote ? -0.5 : 0.5);
        EXPECT_DOUBLE_EQ(p.dGetZRef(), 0);
    }
    // The YZ plane stands at x = 0.5 unless its side flag is set.
    CPlanQuadrille x(CPlanQuadrille::PLAN_X);
    EXPECT_DOUBLE_EQ(stElements(x).traits[0]->m_clDebut.m_clPosition.x, 0.5);
    x.m_dPasDim1 = 0.25;
    x.m_dPasDim2 = 0.5;
    const CPoint3D g1 = x.clGetPosGraduationDim1(2, 99, 0.3), g2 = x.clGetPosGraduationDim2(1, 0.2);
    EXPECT_TRUE(g1 == CPoint3D(0.5001, -0.0001, 0.3));
    EXPECT_TRUE(g2 == CPoint3D(0.5001, 0.2, -0.0001));
    CPlanQuadrille z(CPlanQuadrille::PLAN_Z);
    EXPECT_TRUE(z.clGetPosGraduationDim1(3, 0, 1) == CPoint3D());
    EXPECT_TRUE(z.clGetPosGraduationDim2(3, 1) == CPoint3D());
    z.m_bCote = 1;
    EXPECT_DOUBLE_EQ(z.dGetZRef(), -0.5);
}

TEST(Spline3D, ProfondeurEtPriorite) {
    CMatrice W(4);
    for (int i = 0; i < 4; ++i) W[i][i] = 1;
    CSpline3D s;
    EXPECT_EQ(s.vnGetPriorite(), 1);
    s.CalculeCoordonneesMonde(W);
    EXPECT_EQ(s.m_dZMonde, 0);  // no vertex, no fixed depth: 0, not 0 / 0
    s.AjouteSommet(CSommet({0, 0, -2}));
    s.AjouteSommet(CSommet({1, 0, -3}));
    s.CalculeCoordonneesMonde(W);
    EXPECT_DOUBLE_EQ(s.m_dZMonde, -2.5);
    s.m_dZMondeFixe = -7;
    s.CalculeCoordonneesMonde(W);
    EXPECT_DOUBLE_EQ(s.m_dZMonde, -7);
}

}  // namespace essai_nuage3d
