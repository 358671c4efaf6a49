// CSpline: its curvatures and smoothed points against python3's
// scipy.interpolate.CubicSpline(bc_type="natural") over the point index (X
// and Y separately), and its painter calls (lines, the one-pixel mark, the
// area polygon or gradient path) recorded by the painter stand-in.
#include <gtest/gtest.h>

#include <algorithm>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Stylo.h"
#include "base/testing/PeerTool.h"
#include "charts/drawing/Spline.h"
#include "charts/testing/JournalDoreEssai.h"
#include "host/charts/PeintreEssai.h"


namespace essaispline {

using kvgrfessai::CApiPeintre;

struct SPoints {
    std::vector<int> x, y;
};

// Point sets: collinear and evenly spaced, a zigzag, a loop back in X,
// far and negative coordinates, a long wave, pseudo-random sets.
std::vector<SPoints> JeuxDePoints() {
    std::vector<SPoints> v;
    v.push_back({{0, 10, 20}, {5, 15, 25}});
    v.push_back({{0, 30, 60, 90, 120}, {100, 20, 140, 0, 100}});
    v.push_back({{10, 50, 30, 80}, {10, 10, 60, 20}});
    v.push_back({{-1000000, 0, 1000000, 2000000}, {-300000, 700000, -50000, 1}});
    v.push_back({{0, 7}, {3, -11}});
    SPoints w;
    for (int i = 0; i < 40; ++i) {
        w.x.push_back(i * 13);
        w.y.push_back(int(200 + 150 * std::sin(i * 0.7)) + (i % 3) * 17);
    }
    v.push_back(w);
    // Pseudo-random sets (a fixed linear congruential sequence) of 3 to 60
    // points anywhere within +-5000.
    uint32_t r = 12345;
    const auto Suivant = [&r]() {
        r = r * 1103515245u + 12345u;
        return int((r >> 8) % 10001) - 5000;
    };
    for (const int n : {3, 17, 60}) {
        SPoints a;
        for (int i = 0; i < n; ++i) {
            a.x.push_back(Suivant());
            a.y.push_back(Suivant());
        }
        v.push_back(a);
    }
    return v;
}

// For each set: the second derivatives at the points, then the values at
// every sub-step i / 20, X then Y.
const char* kREFERENCE = R"(
import sys, numpy as np
from scipy.interpolate import CubicSpline
for ligne in sys.stdin:
    xs, ys = [list(map(int, p.split(','))) for p in ligne.split()]
    n = len(xs)
    t = np.arange(n, dtype=float)
    u = np.arange(20 * (n - 1) + 1) / 20.0
    out = []
    for v in (xs, ys):
        s = CubicSpline(t, np.array(v, dtype=float), bc_type="natural")
        out.append(' '.join(repr(float(c)) for c in s(t, 2)))
        out.append(' '.join(repr(float(c)) for c in s(u)))
    print('|'.join(out))
)";

std::vector<double> Nombres(const std::string& s) {
    std::vector<double> v;
    std::istringstream is(s);
    double d;
    while (is >> d) v.push_back(d);
    return v;
}

std::vector<std::string> Champs(const std::string& s, char c) {
    std::vector<std::string> v;
    size_t n = 0;
    for (;;) {
        const size_t f = s.find(c, n);
        v.push_back(s.substr(n, f == std::string::npos ? std::string::npos : f - n));
        if (f == std::string::npos) break;
        n = f + 1;
    }
    return v;
}


// Curvatures within 1e-9 (relative) of scipy's second derivatives, and
// every sub-step point equal to floor(scipy + 0.5), except where scipy's
// value lies within 1e-6 of a rounding tie.
TEST(Spline, CommeCubicSplineNaturelDeScipy) {
    const std::vector<SPoints> jeux = JeuxDePoints();
    std::string entree;
    for (const SPoints& p : jeux) {
        std::string a, b;
        for (size_t i = 0; i < p.x.size(); ++i) {
            a += (i ? "," : "") + std::to_string(p.x[i]);
            b += (i ? "," : "") + std::to_string(p.y[i]);
        }
        entree += a + " " + b + "\n";
    }
    std::string sortie;
    ASSERT_TRUE(bPeerPythonEntree(kREFERENCE, entree, sortie)) << sortie;
    const std::vector<std::string> lignes = Champs(sortie, '\n');
    ASSERT_GE(lignes.size(), jeux.size());
    for (size_t j = 0; j < jeux.size(); ++j) {
        const SPoints& p = jeux[j];
        const int n = int(p.x.size());
        CSpline s(n);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(s.AddPoint(p.x[size_t(i)], p.y[size_t(i)]));
        s.CalculeCoeff();
        const std::vector<std::string> f = Champs(lignes[j], '|');
        ASSERT_EQ(f.size(), 4u) << lignes[j];
        const std::vector<double> cx = Nombres(f[0]), vx = Nombres(f[1]), cy = Nombres(f[2]), vy = Nombres(f[3]);
        ASSERT_EQ(cx.size(), size_t(n));
        ASSERT_EQ(vx.size(), size_t(20 * (n - 1) + 1));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(s.dGetCourbureX(i), cx[size_t(i)], 1e-9 * (1 + std::fabs(cx[size_t(i)]))) << j << " " << i;
            EXPECT_NEAR(s.dGetCourbureY(i), cy[size_t(i)], 1e-9 * (1 + std::fabs(cy[size_t(i)]))) << j << " " << i;
        }
        EXPECT_EQ(s.dGetCourbureX(0), 0);
        EXPECT_EQ(s.dGetCourbureY(n - 1), 0);
        int nEgalites = 0;
        for (int i = 0; i <= 20 * (n - 1); ++i) {
            int x = 0, y = 0;
            s.GetPoint(i, 20, 20.0, &x, &y);
            const auto Verifie = [&](double dRef, int nObtenu, const char* pszAxe) {
                const double r = dRef + 0.5;
                if (std::fabs(r - std::round(r)) < 1e-6) return;  // a tie: either side
                ++nEgalites;
                EXPECT_EQ(nObtenu, int(std::floor(r))) << "set " << j << " step " << i << " " << pszAxe;
            };
            Verifie(vx[size_t(i)], x, "x");
            Verifie(vy[size_t(i)], y, "y");
        }
        EXPECT_GT(nEgalites, 20 * (n - 1)) << j;
        // Every added point is met exactly at its sub-step.
        for (int i = 0; i < n; ++i) {
            int x = 0, y = 0;
            s.GetPoint(20 * i, 20, 20.0, &x, &y);
            EXPECT_EQ(x, p.x[size_t(i)]);
            EXPECT_EQ(y, p.y[size_t(i)]);
        }
    }
}

// Three collinear, evenly spaced points: zero curvature, the 41 points on
// the line; rounding of ties is floor(v + 0.5) (2.5 gives 3, -2.5 gives -2).
TEST(Spline, DroiteEtArrondiDesDemis) {
    CSpline s(3);
    s.AddPoint(0, 0), s.AddPoint(20, 40), s.AddPoint(40, 80);
    s.CalculeCoeff();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.dGetCourbureX(i), 0);
        EXPECT_EQ(s.dGetCourbureY(i), 0);
    }
    for (int i = 0; i <= 40; ++i) {
        int x = 0, y = 0;
        s.GetPoint(i, 20, 20.0, &x, &y);
        EXPECT_EQ(x, i);
        EXPECT_EQ(y, 2 * i);
    }
    CSpline d(2);
    d.AddPoint(0, 0), d.AddPoint(5, -5);
    int x = 0, y = 0;
    d.GetPoint(10, 20, 20.0, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -2);
}

// A full spline refuses more points; a negative capacity holds none; a new
// run starts from 0 in the same arrays; points at the pixel bound neither
// wrap nor leave it.
TEST(Spline, CapaciteEtNouvelleSuite) {
    CSpline s(2);
    EXPECT_TRUE(s.AddPoint(1, 1));
    EXPECT_TRUE(s.AddPoint(2, 2));
    EXPECT_FALSE(s.AddPoint(3, 3));
    EXPECT_EQ(s.nGetNbPoint(), 2);
    s.Vide();
    EXPECT_TRUE(s.AddPoint(9, 8));
    EXPECT_EQ(s.nGetX(0), 9);
    EXPECT_EQ(s.nGetNbPoint(), 1);
    // Points at the pixel bound, alternating: the second differences fit
    // (64 bits), the smoothed curve overshoots and is kept within the bound.
    CSpline b(5);
    for (int i = 0; i < 5; ++i) b.AddPoint(i % 2 ? (1 << 30) : -(1 << 30), i % 2 ? -(1 << 30) : (1 << 30));
    b.CalculeCoeff();
    // Second differences -4B, 4B, -4B (B = 2^30): curvatures -60B/7, 72B/7, -60B/7.
    const double B = double(1 << 30);
    EXPECT_NEAR(b.dGetCourbureX(1), -60 * B / 7, 1e-3);
    EXPECT_NEAR(b.dGetCourbureX(2), 72 * B / 7, 1e-3);
    EXPECT_NEAR(b.dGetCourbureY(2), -72 * B / 7, 1e-3);
    for (int i = 0; i <= 80; ++i) {
        int x = 0, y = 0;
        b.GetPoint(i, 20, 20.0, &x, &y);
        EXPECT_LE(std::abs(int64_t{x}), int64_t{1} << 30) << i;
        EXPECT_LE(std::abs(int64_t{y}), int64_t{1} << 30) << i;
    }
    CSpline n(-5);
    EXPECT_EQ(n.nGetCapacite(), 0);
    EXPECT_FALSE(n.AddPoint(0, 0));
    int x = -1, y = -1;
    n.GetPoint(0, 20, 20.0, &x, &y);  // no point: no read
    EXPECT_EQ(x, 0);
}


class JournalSpline : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_pi = api.pfnMainPnt()->piCreePeintreHorsEcran(200, 200, 0, 0);
        ASSERT_NE(m_pi, nullptr);
    }
    void TearDown() override {
        if (m_pi) m_pi->Release();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    // The journal's lines that start with the word.
    std::vector<std::string> Appels(const std::string& sMot) {
        std::vector<std::string> v;
        for (const std::string& s : kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_pi)))
            if (s.rfind(sMot + " ", 0) == 0) v.push_back(s);
        return v;
    }
    IPeintre* m_pi = nullptr;
    CStylo m_stylo{STYLO_PLEIN, 2, CCouleur(0x0000FF)};
    CBrosse m_brosse{CCouleur(0x00FF00)};
};


// Lines: none for no point, the one-pixel mark for one; otherwise one
// polyline per run: the two points even when smoothed, the 41 sub-step
// points of three smoothed ones through the middle point and ending on the
// last, the points themselves without smoothing. Repeated vertices and
// vertices that only lengthen the segment before them are left out (the
// path is the same).
TEST_F(JournalSpline, LignesSelonLeNombreDePoints) {
    CSpline s(4);
    s.Draw(m_pi, m_stylo, 1, 0);
    EXPECT_TRUE(Appels("DessineLigne").empty());
    EXPECT_TRUE(Appels("DessinePolyligne").empty());
    s.AddPoint(10, 20);
    s.Draw(m_pi, m_stylo, 1, 0);
    std::vector<std::string> v = Appels("DessineLigne");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "DessineLigne P:0,2,#ff0000ff 10,20 11,20");
    s.AddPoint(50, 60);
    s.Draw(m_pi, m_stylo, 1, 0);
    v = Appels("DessinePolyligne");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "DessinePolyligne P:0,2,#ff0000ff [10,20 50,60]");
    s.AddPoint(90, 20);
    s.Draw(m_pi, m_stylo, 1, 0);
    v = Appels("DessinePolyligne");
    ASSERT_EQ(v.size(), 2u);
    const std::vector<std::string> asSommets = kvgrf_essai::SommetsPolyligne(v[1]);
    ASSERT_GE(asSommets.size(), 3u);
    EXPECT_LE(asSommets.size(), 41u);
    EXPECT_EQ(asSommets.front(), "10,20");
    EXPECT_EQ(asSommets.back(), "90,20");
    // Every sub-step point of the curve (the middle point among them) lies
    // on the drawn path, and every vertex is one of them: the points left
    // out continue a segment in its direction.
    std::vector<std::string> asTous;
    for (int i = 0; i <= 40; ++i) {
        int x = 0, y = 0;
        s.GetPoint(i, 20, 20.0, &x, &y);
        asTous.push_back(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(kvgrf_essai::bPointSurPolyligne(asSommets, x, y)) << asTous.back() << " " << v[1];
    }
    for (const std::string& sSommet : asSommets)
        EXPECT_NE(std::find(asTous.begin(), asTous.end(), sSommet), asTous.end()) << sSommet;
    s.Draw(m_pi, m_stylo, 0, 0);
    v = Appels("DessinePolyligne");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2], "DessinePolyligne P:0,2,#ff0000ff [10,20 50,60 90,20]");
    EXPECT_EQ(Appels("DessineLigne").size(), 1u);
    // Collinear and repeated points: one segment from the first to the last.
    CSpline d(5);
    for (int i = 0; i < 4; ++i) d.AddPoint(10 + 10 * i, 10 + 10 * i);
    d.AddPoint(40, 40);
    d.Draw(m_pi, m_stylo, 0, 0);
    v = Appels("DessinePolyligne");
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[3], "DessinePolyligne P:0,2,#ff0000ff [10,10 40,40]");
    // A turn back along the same line is kept.
    d.Vide();
    d.AddPoint(10, 10), d.AddPoint(30, 10), d.AddPoint(20, 10);
    d.Draw(m_pi, m_stylo, 0, 0);
    v = Appels("DessinePolyligne");
    EXPECT_EQ(v.back(), "DessinePolyligne P:0,2,#ff0000ff [10,10 30,10 20,10]");
    // All points equal: a two-vertex polyline of no length.
    d.Vide();
    d.AddPoint(7, 8), d.AddPoint(7, 8);
    d.Draw(m_pi, m_stylo, 0, 0);
    EXPECT_EQ(Appels("DessinePolyligne").back(), "DessinePolyligne P:0,2,#ff0000ff [7,8 7,8]");
}

// Areas: nothing below two points; two points smoothed give a
// quadrilateral; three smoothed give 43 vertices from foot to foot; a
// vertical base line puts the feet at (base, y); a gradient brush fills a
// path through the same vertices.
TEST_F(JournalSpline, AiresPolygonesEtChemins) {
    CSpline s(3);
    s.AddPoint(10, 20);
    s.Fill(m_pi, nullptr, m_brosse, 1, 0, 100, 1, nullptr);
    EXPECT_TRUE(Appels("RemplitPolygone").empty());
    s.AddPoint(50, 60);
    s.Fill(m_pi, nullptr, m_brosse, 1, 0, 100, 1, nullptr);
    std::vector<std::string> v = Appels("RemplitPolygone");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], "RemplitPolygone B:0,#00ff00ff P:- [10,100 10,20 50,60 50,100]");
    s.Fill(m_pi, nullptr, m_brosse, 0, 0, 5, 0, nullptr);
    v = Appels("RemplitPolygone");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1], "RemplitPolygone B:0,#00ff00ff P:- [5,20 10,20 50,60 5,60]");
    s.AddPoint(90, 20);
    s.Fill(m_pi, nullptr, m_brosse, 1, 0, 100, 1, nullptr);
    v = Appels("RemplitPolygone");
    ASSERT_EQ(v.size(), 3u);
    const std::string& p = v[2];
    const std::string sPoints = p.substr(p.find('[') + 1, p.find(']') - p.find('[') - 1);
    const std::vector<std::string> sommets = Champs(sPoints, ' ');
    ASSERT_EQ(sommets.size(), 43u);
    EXPECT_EQ(sommets.front(), "10,100");
    EXPECT_EQ(sommets[1], "10,20");
    EXPECT_EQ(sommets[41], "90,20");
    EXPECT_EQ(sommets.back(), "90,100");

    CBrosseGenerique g;
    g.InitBrosseGradientLineaire(CBrosseGenerique::COORD_ABSOLUES, CPointF(0, 0), CPointF(100, 0));
    s.Fill(m_pi, nullptr, m_brosse, 0, 0, 100, 1, &g);
    EXPECT_EQ(Appels("RemplitPolygone").size(), 3u);
    v = Appels("RemplitPath");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("C:1[5](5 10 100 10 20 50 60 90 20 90 100)"), std::string::npos) << v[0];
}

}  // namespace essaispline
