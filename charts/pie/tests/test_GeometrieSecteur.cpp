// The flat pie's geometry against an independent python3 reading of its
// rules (tests/secteur_ref.py): the disc, the hole, each kind's angle origin
// and direction, the slice angles, the explosions and the painting order,
// seen as the wedges the recording painter receives (bounding square, the
// radial points of end and start, fill colour), for pies, donuts and half
// pies at each rotation; and the points and angles the kind answers.
#include <cmath>
#include <random>
#include <cstdio>
#include <sstream>

#include "base/testing/PeerTool.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/pie/tests/EssaiSecteur.h"

namespace essai_geometrie_secteur {
using namespace kvsecteuressai;

struct SCas {
    const char* pszNom;
    int eType;
    double dAngleDegres;
    std::vector<double> valeurs;
    std::vector<int> excentrages;  // per category, 0 none
    int nEpaisseur = 1;
    int bClair = 1;
    int nTrou = -1;  // the chart's hole percentage (-1 unset)
};

const uint32_t kCouleurs[] = {0x0000C0, 0x00A000, 0xC00000, 0x00C0C0, 0xC000C0, 0xC0C000,
                              0x404040, 0x808080, 0x2060A0, 0xA06020, 0x20A060, 0x6020A0};

std::vector<uint32_t> vCouleurs(size_t n) {
    std::vector<uint32_t> v;
    for (size_t i = 0; i < n; ++i) v.push_back(kCouleurs[i % 12]);
    return v;
}

std::string sJsonCas(const SCas& c, const CSecteur& s, const std::vector<std::string>* pLabels = nullptr,
                     const std::vector<CPoint2D>* pPoints = nullptr) {
    std::ostringstream o;
    o.precision(17);
    o << "{\"half\":" << (c.eType == 26 ? 1 : 0) << ",\"angle\":" << s.clGetParamDessin().stDivers.dAngle
      << ",\"values\":[";
    for (size_t i = 0; i < c.valeurs.size(); ++i) o << (i ? "," : "") << c.valeurs[i];
    o << "],\"expl\":[";
    for (size_t i = 0; i < c.valeurs.size(); ++i)
        o << (i ? "," : "") << (i < c.excentrages.size() ? c.excentrages[i] : 0);
    o << "],\"rect\":[7,7,313,233],\"thick\":" << c.nEpaisseur << ",\"lighter\":" << c.bClair
      << ",\"depth\":" << s.nGetProfondeur() << ",\"hole_default\":" << (c.eType == 23 ? 30 : 0)
      << ",\"hole_pct\":" << c.nTrou << ",\"colors\":[";
    const std::vector<uint32_t> v = vCouleurs(c.valeurs.size());
    for (size_t i = 0; i < v.size(); ++i) o << (i ? "," : "") << v[i];
    o << "]";
    if (pPoints) {
        o << ",\"points\":[";
        for (size_t i = 0; i < pPoints->size(); ++i)
            o << (i ? "," : "") << "[" << (*pPoints)[i].x << "," << (*pPoints)[i].y << "]";
        o << "]";
    }
    if (pLabels) {
        o << ",\"labels\":[";
        for (size_t i = 0; i < pLabels->size(); ++i) o << (i ? "," : "") << "\"" << (*pLabels)[i] << "\"";
        o << "]";
    }
    o << "}";
    return o.str();
}

// "box end start colour" of every wedge of the journal, in order.
std::vector<std::string> vPortions(const std::vector<std::string>& v) {
    std::vector<std::string> r;
    for (const std::string& l : vAppels(v, "RemplitPortion")) {
        const size_t nB = l.find("B:0,");
        std::istringstream is(l);
        std::vector<std::string> mots;
        for (std::string m; is >> m;) mots.push_back(m);
        if (nB == std::string::npos || mots.size() < 3) continue;
        const std::string sCouleur = l.substr(nB + 4, 9);
        r.push_back(mots[mots.size() - 3] + " " + mots[mots.size() - 2] + " " + mots[mots.size() - 1] + " " + sCouleur);
    }
    return r;
}

TEST(GeometrieSecteur, PortionsCommeLaReference) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    const std::vector<SCas> cas = {
        {"pie", 0, 0, {10, 20, 30, 40}, {}},
        {"pie turned 100 degrees", 0, 100, {10, 20, 30, 40, 5}, {}},
        {"pie kind 3 (relief of 10), explosions", 3, 30, {5, 15, 25, 35}, {0, 12, 0, 6}},
        {"relief, the big slice split", 3, 0, {10, 80, 10}, {0, 15, 0}},
        {"pie kind 10, thick outline explodes", 10, 0, {3, 1, 4, 1, 5}, {}, 3},
        {"pie without lighter outline", 0, 250, {1, 2, 3}, {}, 3, 0},
        {"mixed signs: absolute values", 0, 0, {10, -20, 30, 0, -5}, {0, 0, 8}},
        {"one slice over half the disc", 0, 300, {70, 10, 20}, {}},
        {"the big slice split, exploded", 0, 0, {10, 80, 10}, {0, 15, 0}},
        {"single category", 0, 0, {42}, {}},
        {"single category turned", 0, 45, {42}, {10}},
        {"donut", 23, 0, {10, 20, 30, 40}, {}},
        {"donut with its own hole", 23, 200, {1, 1, 1, 1, 1, 1}, {0, 0, 9}, 1, 1, 55},
        {"half pie", 26, 0, {10, 20, 30}, {}},
        {"half pie turned a quarter", 26, 90, {10, 20, 30, 40}, {}},
        {"half pie turned a half", 26, 180, {10, 20, 30}, {0, 10}},
        {"half pie turned three quarters", 26, 270, {5, 5, 5, 5, 5}, {}},
        {"half pie turned 30 degrees", 26, 30, {1, 2, 3, 4}, {}},
        {"half pie, one slice", 26, 0, {9}, {}},
        {"many slices", 0, 17, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4}, {0, 0, 0, 5}},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CSecteurEssai e(c.eType);
        ASSERT_NE(e.s, nullptr);
        e.Valeurs(c.valeurs, vCouleurs(c.valeurs.size()));
        e.Param().SetAngle(c.dAngleDegres);
        for (size_t i = 0; i < c.excentrages.size(); ++i)
            if (c.excentrages[i]) e.Param().SetExcentrage(static_cast<int>(i) + 1, c.excentrages[i]);
        e.Param().stDivers.bCarreLegendeClair = c.bClair;
        e.Param().stDivers.n184 = c.nTrou;
        if (c.nEpaisseur != 1)
            e.p->clGetData().bSetEpaisseurTraitSerie(e.p->piGetPaletteCouleur(PROVENANCE_SERIE), 1, c.nEpaisseur,
                                                     c.eType);
        const std::vector<std::string> v = e.Dessine();
        // A grid of points over the picture, the centre and the disc's rim.
        std::vector<CPoint2D> points{CPoint2D(e.s->nGetCentreX(), e.s->nGetCentreY())};
        for (int y = 1; y < 240; y += 13)
            for (int x = 2; x < 320; x += 11) points.emplace_back(x, y);
        for (int k = 0; k < 36; ++k)
            points.emplace_back(
                e.s->nGetCentreX() + static_cast<int>(std::lround(e.s->nGetRayon() * std::sin(k * 0.17453))),
                e.s->nGetCentreY() - static_cast<int>(std::lround(e.s->nGetRayon() * std::cos(k * 0.17453))));
        std::vector<int> touches;
        for (const CPoint2D& pt : points) {
            e.s->_vMiseAJourInfoXY(pt.x, pt.y, -1);
            touches.push_back(e.s->clGetInfoXY().nCategorie);
        }
        std::string out;
        ASSERT_TRUE(bPeerCommande(
            "/usr/bin/python3 " KV_PIE_REF_DIR "/secteur_ref.py '" + sJsonCas(c, *e.s, nullptr, &points) + "'", out));
        std::vector<int> touchesRef;
        std::istringstream is(out);
        std::vector<std::string> attendu;
        for (std::string l; std::getline(is, l);) {
            if (l.rfind("disc ", 0) == 0) {
                int cx, cy, r, h;
                ASSERT_EQ(std::sscanf(l.c_str(), "disc %d %d %d %d", &cx, &cy, &r, &h), 4);
                EXPECT_EQ(e.s->nGetCentreX(), cx);
                EXPECT_EQ(e.s->nGetCentreY(), cy);
                EXPECT_EQ(e.s->nGetRayon(), r);
                EXPECT_EQ(e.s->nGetRayonTrou(), h);
            } else if (l.rfind("face ", 0) == 0) {
                attendu.push_back(l.substr(5));
            } else if (l.rfind("hit ", 0) == 0) {
                touchesRef.push_back(std::atoi(l.c_str() + 4));
            }
        }
        EXPECT_EQ(vPortions(v), attendu);
        ASSERT_EQ(touches.size(), touchesRef.size());
        for (size_t i = 0; i < touches.size(); ++i)
            EXPECT_EQ(touches[i], touchesRef[i]) << "point " << points[i].x << "," << points[i].y;
    }
}

// The points, angles and explosions the kind answers after a drawing.
TEST(GeometrieSecteur, AnglesPointsEtExcentrages) {
    CSecteurEssai e(0);
    e.Valeurs({1, 3});
    e.Dessine();
    // 320 x 240 less the inner margin and the outline: radius 111 at (160, 120).
    ASSERT_EQ(e.s->nGetRayon(), 111);
    EXPECT_DOUBLE_EQ(e.s->dGetTotal(), 4);
    EXPECT_DOUBLE_EQ(e.s->dGetAnglePourValeur(-1, 0), 6.28318530718 / 4);
    // floor(R sin a + 0.5) to the right, floor(R cos a + 0.5) upwards.
    EXPECT_EQ(e.s->stAngleToScreen(0, 0, -1), CPoint2D(160, 9));
    EXPECT_EQ(e.s->stAngleToScreen(1.570796326795, 0, -1), CPoint2D(271, 120));
    EXPECT_EQ(e.s->stAngleToScreen(3.14159265359, 5, 10), CPoint2D(160, 135));
    // 45 degrees at 111: 78.49 -> 78.
    EXPECT_EQ(e.s->stAngleToScreen(0.7853981633975, 0, -1), CPoint2D(238, 42));
    // Explosions: the chart's above 0, else the outline thickness from 2 with
    // the lighter outline, else 0.
    e.Param().SetExcentrage(2, 7);
    e.Dessine();
    EXPECT_EQ(e.s->vnGetExcentrage(2), 7);
    EXPECT_EQ(e.s->vnGetExcentrage(1), 0);
    e.p->clGetData().bSetEpaisseurTraitSerie(e.p->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 4, 0);
    e.Dessine();
    EXPECT_EQ(e.s->vnGetExcentrage(1), 4);
    e.Param().stDivers.bCarreLegendeClair = 0;
    e.Dessine();
    EXPECT_EQ(e.s->vnGetExcentrage(1), 0);
    // The start angle: the chart's, plus three quarters of a turn for a half pie.
    CSecteurEssai d(26);
    d.Param().SetAngle(90);
    d.Dessine();
    EXPECT_DOUBLE_EQ(d.s->vdGetAngle(), d.p->clGetParamDessin().stDivers.dAngle + 4.7123889803850005);
    EXPECT_NEAR(d.p->clGetParamDessin().stDivers.dAngle, 1.5707963, 1e-6);
    d.Valeurs({1, 1});
    d.Dessine();
    EXPECT_DOUBLE_EQ(d.s->dGetAnglePourValeur(1, 0), 3.14159265359 / 2);
}

// "text x y" of every text the journal draws, in order.
std::vector<std::string> vTextesDessines(const std::vector<std::string>& v) {
    std::vector<std::string> r;
    for (const std::string& l : vAppels(v, "DessineTexte")) {
        const size_t a = l.find(" \""), b = l.rfind("\" ");
        if (a == std::string::npos || b == std::string::npos || b <= a) continue;
        int x = 0, y = 0;
        if (std::sscanf(l.c_str() + b + 2, "%d,%d", &x, &y) != 2) continue;
        r.push_back(l.substr(a + 2, b - a - 2) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    return r;
}

// Random pies, donuts and half pies with the three label lines (category
// labels of 0 to 7 letters, whole values of a total of 100, some of them 0,
// narrow slices, explosions, relief): the radius the labels leave, every
// wedge, and every text drawn with its place, against the reference.
TEST(GeometrieSecteur, LibellesCommeLaReference) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    std::mt19937 gen(20270101);
    const int aeTypes[] = {0, 23, 26};
    for (int k = 0; k < 40; ++k) {
        SCas c{"random", aeTypes[k % 3], double(gen() % 360), {}, {}};
        const int n = 1 + static_cast<int>(gen() % 12);
        std::vector<int> parts(static_cast<size_t>(n), 0);
        for (int u = 0; u < 100; ++u) ++parts[gen() % static_cast<unsigned>(n)];
        // A few slices made narrow or empty by moving their share to the last.
        for (int i = 0; i + 1 < n; ++i)
            if (gen() % 3 == 0) {
                const int m = parts[static_cast<size_t>(i)] - static_cast<int>(gen() % 3);
                if (m > 0) parts[static_cast<size_t>(i)] -= m, parts.back() += m;
            }
        std::vector<std::string> labels;
        std::vector<std::wstring> wlabels;
        for (int i = 0; i < n; ++i) {
            c.valeurs.push_back(parts[static_cast<size_t>(i)]);
            c.excentrages.push_back(gen() % 3 == 0 ? static_cast<int>(gen() % 13) : 0);
            std::string t;
            for (unsigned j = 0, m = gen() % 8; j < m; ++j) t += static_cast<char>('a' + gen() % 26);
            labels.push_back(t);
            wlabels.emplace_back(t.begin(), t.end());
        }
        const int nProfondeur = c.eType != 23 && gen() % 3 == 0 ? 8 : 0;
        SCOPED_TRACE(testing::Message() << "case " << k << " kind " << c.eType);
        CSecteurEssai e(c.eType);
        e.Valeurs(c.valeurs, vCouleurs(c.valeurs.size()));
        e.Labels(wlabels);
        e.p->SetComplement(0, 1);
        e.p->SetComplement(1, 1);
        e.p->SetComplement(2, 1);
        e.Param().SetAngle(c.dAngleDegres);
        e.Param().stDivers.nProfondeur3D = nProfondeur;
        for (size_t i = 0; i < c.excentrages.size(); ++i)
            if (c.excentrages[i]) e.Param().SetExcentrage(static_cast<int>(i) + 1, c.excentrages[i]);
        const std::vector<std::string> v = e.Dessine();
        std::string out;
        const std::string sJson = sJsonCas(c, *e.s, &labels);
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " KV_PIE_REF_DIR "/secteur_ref.py '" + sJson + "'", out));
        std::istringstream is(out);
        std::vector<std::string> faces, textes;
        int nRayon = 0;
        for (std::string l; std::getline(is, l);) {
            if (l.rfind("disc ", 0) == 0) {
                int cx, cy, h;
                ASSERT_EQ(std::sscanf(l.c_str(), "disc %d %d %d %d", &cx, &cy, &nRayon, &h), 4);
            } else if (l.rfind("face ", 0) == 0) {
                faces.push_back(l.substr(5));
            } else if (l.rfind("text ", 0) == 0) {
                textes.push_back(l.substr(5));
            }
        }
        EXPECT_EQ(e.s->nGetRayon(), nRayon) << sJson;
        if (nRayon < 1) continue;
        EXPECT_EQ(vPortions(v), faces) << sJson;
        EXPECT_EQ(vTextesDessines(v), textes) << sJson;
    }
}

}  // namespace essai_geometrie_secteur
