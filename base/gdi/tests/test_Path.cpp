// Paths: the commands and parameters appended, translation, copies and
// transfers, the rounded-rectangle builders and the Bezier form of arcs,
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/gdi/Path.h"

namespace {
using VD = std::vector<double>;
using VC = std::vector<int32_t>;
}  // namespace

TEST(Path, TranslationCopieEtTransfert) {
    CPath p;
    const CPoint2D apt[2] = {{1, 2}, {3, 4}};
    const CPointF aptF[1] = {{0.5, 0.5}};
    p.DebutePath();
    p.AjouteLigne(1, 2, 3, 4);
    p.AjouteArc(0, 0, 10, 20, 45, 90);
    p.AjouteQuadBezier(CPointF(0, 0), CPointF(3, 3), CPointF(6, 0));
    p.AjouteLignes2D(apt, 2);
    p.AjoutePolygone(aptF, 1);
    p.AjouteRectangle(CRectangle2D(CPoint2D(1, 1), 2, 3));
    p.FermePathContour();
    EXPECT_EQ(p.aeGetCommandes(), (VC{0, 2, 3, 4, 5, 6, 6, 7}));
    // The quadratic's controls at 2/3 toward the control point from each end.
    EXPECT_EQ(VD(p.adGetParametres().begin() + 10, p.adGetParametres().begin() + 18), (VD{0, 0, 2, 2, 4, 2, 6, 0}));

    p.TranslatePath(10, 100);
    EXPECT_EQ(p.adGetParametres(), (VD{11, 102, 13, 104,                           // line
                                       10, 100, 10, 20, 45, 90,                     // arc: position only
                                       10, 100, 12, 102, 14, 102, 16, 100,          // Bezier
                                       2, 11, 102, 13, 104,                         // chain: the count stays
                                       1, 10.5, 100.5,                              // polygon
                                       4, 11, 101, 13, 101, 13, 104, 11, 104}));   // rectangle, clockwise

    // A copy takes the transformation only from a path of fill mode 2 or more.
    p.m_nMot = 7;
    p.m_clTransformation.clTranslation(5, 5);
    CPath q(p);
    EXPECT_EQ(q.adGetParametres(), p.adGetParametres());
    EXPECT_EQ(q.m_nMot, 7);
    EXPECT_EQ(q.clGetTransformation(), p.m_clTransformation);
    p.m_nModeRemplissage = 1;
    CPath r;
    r = p;
    EXPECT_TRUE(r.m_clTransformation.bIsMatriceIdentite());
    EXPECT_TRUE(p.clGetTransformation().bIsMatriceIdentite());
    // A transfer empties the source and keeps the target's transformation.
    CPath t;
    t.m_clTransformation.clEchelle(2, 2);
    t.TransfertFrom(q);
    EXPECT_TRUE(q.aeGetCommandes().empty());
    EXPECT_TRUE(q.adGetParametres().empty());
    EXPECT_EQ(t.aeGetCommandes().size(), 8u);
    EXPECT_EQ(t.m_clTransformation[0][0], 2);
    CPath m(std::move(t));
    EXPECT_EQ(m.aeGetCommandes().size(), 8u);
    EXPECT_EQ(m.m_nMot, 7);
    m.VidePath();
    EXPECT_TRUE(m.aeGetCommandes().empty());
}

TEST(Path, RectanglesArrondis) {
    struct Cas {
        CRectangle2D r;
        int nRayon;
        VC ae;
        VD adDebut;  // the first parameters
    } const acas[] = {
        // Every edge long enough: four arcs and four edges.
        {CRectangle2D(CPoint2D(0, 0), 100, 40), 5, {0, 3, 2, 3, 2, 3, 2, 3, 2, 1}, {0, 0, 10, 10, 180, 90, 5, 0, 90, 0}},
        // Too short for the vertical edges (the radius is not below 40 / 4).
        {CRectangle2D(CPoint2D(0, 0), 100, 40), 12, {0, 3, 2, 3, 3, 2, 3, 1}, {0, 0, 24, 24, 180, 90, 12, 0, 76, 0}},
        // A radius above half the side: half the side, no straight edge.
        {CRectangle2D(CPoint2D(10, 10), 40, 40), 50, {0, 3, 3, 3, 3, 1},
         {10, 10, 40, 40, 180, 90, 10, 10, 40, 40, 270, 90, 10, 10, 40, 40, 0, 90, 10, 10, 40, 40, 90, 90}},
    };
    for (const Cas& c : acas) {
        CPath p;
        CPath::s_CalculePathRectangleArrondi(p, c.r, c.nRayon);
        EXPECT_EQ(p.aeGetCommandes(), c.ae) << c.nRayon;
        EXPECT_EQ(VD(p.adGetParametres().begin(), p.adGetParametres().begin() + c.adDebut.size()), c.adDebut)
            << c.nRayon;
    }
    // Elliptical corners: no start command; edges only when longer than 0.00001.
    CPath p;
    CPath::s_CalculePathRectangleArrondi(p, CRectangle2D(CPoint2D(0, 0), 100, 40), 20.0, 10.0);
    EXPECT_EQ(p.aeGetCommandes(), (VC{2, 3, 2, 3, 2, 3, 2, 3, 1}));
    EXPECT_EQ(VD(p.adGetParametres().begin(), p.adGetParametres().begin() + 10), (VD{10, 0, 90, 0, 80, 0, 20, 10, 270, 90}));
    p.VidePath();
    CPath::s_CalculePathRectangleArrondi(p, CRectangle2D(CPoint2D(0, 0), 20, 40), 20.0, 10.0);
    EXPECT_EQ(p.aeGetCommandes(), (VC{3, 2, 3, 3, 2, 3, 1}));
}

TEST(Path, ArcEnBezier) {
    // A quarter of the circle in (0,0)-(2,2), then the same turned the other way.
    const double k = 4.0 / 3.0 * std::sin(M_PI / 4) / (1 + std::cos(M_PI / 4));
    struct Cas {
        double dDebut, dBalayage;
        std::vector<CPointF> apt;
    } const acas[] = {
        {0, 90, {{2, 1}, {2, 1 + k}, {1 + k, 2}, {1, 2}}},
        {0, -90, {{2, 1}, {2, 1 - k}, {1 + k, 0}, {1, 0}}},
    };
    for (const Cas& c : acas) {
        std::vector<CPointF> apt;
        CPath::s_ArcToBezier(CPointF(0, 0), CPointF(2, 2), c.dDebut, c.dBalayage, apt);
        ASSERT_EQ(apt.size(), c.apt.size()) << c.dBalayage;
        for (size_t i = 0; i < apt.size(); ++i) {
            EXPECT_NEAR(apt[i].x, c.apt[i].x, 1e-12) << c.dBalayage << " " << i;
            EXPECT_NEAR(apt[i].y, c.apt[i].y, 1e-12) << c.dBalayage << " " << i;
        }
    }
    // A whole turn: four segments with the circle's constant.
    std::vector<CPointF> apt;
    CPath::s_ArcToBezier(CPointF(0, 0), CPointF(2, 2), 30, 360, apt);
    ASSERT_EQ(apt.size(), 16u);
    EXPECT_NEAR(apt[15].x, apt[0].x, 1e-12);
    EXPECT_NEAR(apt[15].y, apt[0].y, 1e-12);
    // On an ellipse the angles are visible angles: the ends are seen from
    // the centre at 45 and 135 degrees.
    apt.clear();
    CPath::s_ArcToBezier(CPointF(0, 0), CPointF(4, 2), 45, 90, apt);
    ASSERT_EQ(apt.size(), 4u);
    EXPECT_NEAR(apt[0].x - 2, apt[0].y - 1, 1e-12);
    EXPECT_NEAR(apt[3].x - 2, -(apt[3].y - 1), 1e-12);
    EXPECT_NEAR(std::pow((apt[3].x - 2) / 2, 2) + std::pow(apt[3].y - 1, 2), 1, 1e-12);
    // A flat box gives nothing rather than undefined points.
    apt.clear();
    CPath::s_ArcToBezier(CPointF(0, 0), CPointF(4, 0), 10, 90, apt);
    EXPECT_TRUE(apt.empty());
}
