// The surface mesh: its height field against tests/surface_ref.py (python3
// and numpy, written from the rules) on a full grid, a sparse grid and a
// random scatter; the grid values' tolerance; the facets' split and colours;
// mesh lines; degenerate grids; the cell bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "charts/3d/Facette.h"
#include "charts/3d/Surface.h"
#include "charts/model/BornesGraphe.h"

namespace essai_surface {

std::string sLire(const char* psz) {
    std::string s;
    FILE* f = std::fopen(psz, "rb");
    if (!f) return s;
    char a[4096];
    size_t n;
    while ((n = std::fread(a, 1, sizeof a, f)) > 0) s.append(a, n);
    std::fclose(f);
    return s;
}

// The reference heights, one row per x value.
std::vector<std::vector<double>> vReference(const std::vector<CPoint3D>& pts) {
    std::ostringstream os;
    os.precision(17);
    for (const CPoint3D& p : pts) os << p.x << ' ' << p.y << ' ' << p.z << '\n';
    std::string out;
    EXPECT_TRUE(bPeerPythonEntree(sLire(KV_SURFACE_REF), os.str(), out)) << out;
    std::istringstream is(out);
    int nX = 0, nZ = 0;
    is >> nX >> nZ;
    std::vector<std::vector<double>> v(static_cast<size_t>(nX), std::vector<double>(static_cast<size_t>(nZ)));
    for (auto& r : v)
        for (double& d : r) is >> d;
    return v;
}

// Heights against the reference; the cells that hold no point (the
// interpolated ones) stay within -0.5 .. 0.5.
void CompareAuReference(const std::vector<CPoint3D>& pts) {
    CSurface s;
    for (const CPoint3D& p : pts) s.AddPoint(p);
    ASSERT_TRUE(s.bConstruitMatriceY());
    const auto ref = vReference(pts);
    ASSERT_EQ(int(ref.size()), s.nGetNbX());
    ASSERT_EQ(int(ref[0].size()), s.nGetNbZ());
    for (int i = 0; i < s.nGetNbX(); ++i)
        for (int j = 0; j < s.nGetNbZ(); ++j) {
            EXPECT_NEAR(s.dGetHauteur(i, j), ref[size_t(i)][size_t(j)], 1e-12) << i << "," << j;
            const bool bMesure = std::any_of(pts.begin(), pts.end(), [&](const CPoint3D& p) {
                return std::fabs(p.x - s.dGetX(i)) < 1e-5 && std::fabs(p.z - s.dGetZ(j)) < 1e-5;
            });
            if (!bMesure) {
                EXPECT_GE(s.dGetHauteur(i, j), -0.5);
                EXPECT_LE(s.dGetHauteur(i, j), 0.5);
            }
        }
}

TEST(Surface, HauteursContreReference) {
    // A full grid: every cell measured, heights kept even beyond 0.5.
    std::vector<CPoint3D> plein;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 5; ++j) plein.emplace_back(i * 0.2 - 0.5, std::sin(i + 2.0 * j) * 0.8, j * 0.25 - 0.5);
    CompareAuReference(plein);
    // A sparse grid: the first cell has no present neighbour yet (0), later
    // cells see it and the cells filled before them.
    std::vector<CPoint3D> creux;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            if ((i + j) % 2 == 0 && !(i <= 1 && j <= 1)) creux.emplace_back(i * 0.1, std::cos(i * 1.3 + j) * 0.45, j * 0.15);
    {
        CSurface s;
        for (const CPoint3D& p : creux) s.AddPoint(p);
        ASSERT_TRUE(s.bConstruitMatriceY());
        EXPECT_EQ(s.dGetHauteur(0, 0), 0.0);
    }
    CompareAuReference(creux);
    // A random scatter: almost every cell interpolated.
    std::mt19937 g(7);
    std::uniform_real_distribution<double> u(-0.5, 0.5);
    std::vector<CPoint3D> nuage;
    for (int k = 0; k < 40; ++k) nuage.emplace_back(u(g), u(g) * 3, u(g));
    CompareAuReference(nuage);
}

// The facets of the built geometry.
std::vector<CFacette*> vFacettes(CSurface& s) {
    std::vector<CFacette*> v;
    for (int i = 0; i < s.vnGetNbElemRendu(); ++i) {
        const CMatrice* pm = nullptr;
        if (auto* f = dynamic_cast<CFacette*>(s.vpclGetElemRendu(i, pm))) v.push_back(f);
    }
    return v;
}

TEST(Surface, ValeursGrilleEtCasDegeneres) {
    CSurface s;
    s.AddPoint({1.000001, 0.1, 0});
    s.AddPoint({1.000005, 0.2, 1});
    s.AddPoint({0.5, 0.3, 0});
    EXPECT_EQ(s.nGetNbX(), 2);  // 1.000001 and 1.000005 are one value
    EXPECT_EQ(s.nGetNbZ(), 2);
    EXPECT_EQ(s.dGetX(0), 0.5);
    // A single point, or points on one x or one z: no cell, no facet.
    struct SCas {
        std::vector<CPoint3D> pts;
    };
    const SCas cas[] = {{{{0, 0, 0}}}, {{{0, 0.1, 0}, {0, 0.2, 1}, {0, 0.3, 2}}}, {{{0, 0.1, 3}, {1, 0.2, 3}}}};
    for (const SCas& c : cas) {
        CSurface d;
        for (const CPoint3D& p : c.pts) d.AddPoint(p);
        d.vCalculeGeometrie();
        EXPECT_EQ(d.vnGetNbElemRendu(), 0);
    }
    // Clear keeps the colour and the mesh option.
    s.m_bMaillage = 1;
    s.m_crSurface = CCouleur(0x123456);
    s.Clear();
    EXPECT_EQ(s.nGetNbX(), 0);
    EXPECT_EQ(s.nGetNbPoints(), 0);
    EXPECT_EQ(s.m_bMaillage, 1);
    EXPECT_EQ(s.m_crSurface.nGetValeur(), 0x123456u);
}

TEST(Surface, FacettesDiagonaleCouleursEtMaillage) {
    // One cell whose P00-P11 diagonal is the steeper: (P00, P01, P11) and
    // (P00, P10, P11); the other way: (P00, P10, P01) and (P10, P01, P11).
    struct SCas {
        double h00, h01, h10, h11;
        bool bDiagonale00_11;
    };
    const SCas cas[] = {{0, 0.1, 0.1, 0.4, true}, {0.2, 0.4, 0, 0.1, false}, {0, 0, 0, 0, false}};
    for (const SCas& c : cas) {
        CSurface s;
        s.AddPoint({0, c.h00, 0});
        s.AddPoint({0, c.h01, 1});
        s.AddPoint({1, c.h10, 0});
        s.AddPoint({1, c.h11, 1});
        s.m_bMaillage = 1;
        s.vCalculeGeometrie();
        const auto f = vFacettes(s);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(s.vnGetNbElemRendu(), 4);  // two facets, two mesh lines
        const CPoint3D P01(0, c.h01, 1), P10(1, c.h10, 0);
        if (c.bDiagonale00_11) {
            EXPECT_TRUE(f[0]->m_pclSommet1->m_clPosition == P01);
            EXPECT_TRUE(f[1]->m_pclSommet1->m_clPosition == P10);
        } else {
            EXPECT_TRUE(f[0]->m_pclSommet1->m_clPosition == P10);
            EXPECT_TRUE(f[1]->m_pclSommet0->m_clPosition == P10);
        }
        EXPECT_EQ(f[0]->m_clCouleurFacette.nGetValeur(), 255u);
    }
    // Height bands colour a cell by the mean of its four heights.
    CSurface s;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) s.AddPoint({double(i), i == 2 ? 0.4 : -0.4, double(j)});
    s.m_clCouleurAltitude.m_eAlgoPalier = CCouleurAltitude::PALIER_INFERIEUR;
    s.m_clCouleurAltitude.AddCouleurAltitude(-1, 0x0000AA);
    s.m_clCouleurAltitude.AddCouleurAltitude(-0.1, 0x00BB00);
    s.vCalculeGeometrie();
    const auto f = vFacettes(s);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0]->m_clCouleurFacette.nGetValeur(), 0x0000AAu);  // mean -0.4
    EXPECT_EQ(f[2]->m_clCouleurFacette.nGetValeur(), 0x00BB00u);  // mean 0: above the last key
    EXPECT_EQ(s.vnGetNbElemRendu(), 4);                             // no mesh line without the option
}

TEST(Surface, BorneDesCellules) {
    // Points with distinct coordinates ask for nX x nZ cells: above the
    // bound nothing is allocated and no facet is built.
    kvgrf::SetBorneCellulesSurfacePourTest(99);
    CSurface s;
    for (int k = 0; k < 10; ++k) s.AddPoint({k * 0.1, 0, k * 0.1});  // 100 cells
    EXPECT_FALSE(s.bConstruitMatriceY());
    EXPECT_TRUE(s.bSurfaceRefusee());
    s.vCalculeGeometrie();
    EXPECT_EQ(s.vnGetNbElemRendu(), 0);
    kvgrf::SetBorneCellulesSurfacePourTest(100);
    s.AddPoint({0, 0, 0});  // a new point forgets the refusal
    EXPECT_TRUE(s.bConstruitMatriceY());
    s.vCalculeGeometrie();
    EXPECT_EQ(s.vnGetNbElemRendu(), 2 * 9 * 9);
    kvgrf::SetBorneCellulesSurfacePourTest(0);
}

}  // namespace essai_surface
