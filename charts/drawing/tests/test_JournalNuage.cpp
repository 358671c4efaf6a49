// The scatter and bubble drawers on charts whose axes are set by hand, their
// painter calls recorded by the painter stand-in: X at x = 30 X, values at
// y = 250 - 2 Y on the plot (0, 50)-(300, 250), final rectangle 300 x 200
// (so the largest bubble's radius is 20 pixels at 100 percent).
//
// Scatter: group A (series 1, 2) has the points (1, 10), (2, 40), no Y at
// category 3, (4, 30), (5, 20); group B (series 3, 4) has (6, 50), (7, 60),
// an infinite X at category 3, (8, 80), (9, 90). On screen A is (30, 230),
// (60, 170) | (120, 190), (150, 210) and B is (180, 150), (210, 130) |
// (240, 90), (270, 70): each group's line breaks at category 3.
//
// Bubbles: one group (series 1, 2, 3) with (2, 20) size 4, (5, 50) size 1,
// (8, 30) size 0 and (3, 60) size -2: Z maximum 4, so in the default area
// mode the radii are 20 sqrt(z / 4): 20, 10, 0 and 0.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/testing/AnyEssai.h"
#include "charts/drawing/DessinGrapheNuage.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/series/Data.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"

namespace essainuage {

using kvgrfessai::CApiPeintre;
constexpr double kINF = std::numeric_limits<double>::infinity();
constexpr double kNAN = std::numeric_limits<double>::quiet_NaN();

struct SPoint {
    int c;
    double x, y, z;
};

class JournalNuage : public ::testing::Test {
protected:
    // A chart of kind 5 (scatter) or 32 (bubbles) around its own drawer.
    void Prepare(int eType) {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        if (eType == 5) {
            m_n = new CDessinGrapheNuage();
            p.reset(new CGraphe2DAvecAxe(m_n, DESSIN_COMPOSITE));
        } else {
            m_b = new CDessinGrapheBulle();
            p.reset(new CGraphe2DAvecAxe(m_b, DESSIN_BULLE));
        }
        g = p->vpclCastToGraphe2DAvecAxe();
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(320, 300, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        g->SetDestinationPeintre(m_piPeintre);
        m_eType = eType;
        CParamGraphe& prm = g->clGetParamDessin();
        prm.stDivers.eType = eType;
        prm.stDivers.nProfondeur3D = 0;
        g->MiseAJourSens();
        g->SetRectGraphe(tagRECT{0, 50, 300, 250});
        g->SetRectGrapheFinal(tagRECT{0, 50, 300, 250});
        g->SetOriginePourTest(CPoint2D(0, 250), CPoint2D(300, 250));
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 0, x.dMax = 10, x.dPas = 1, x.dEchelle = 30, x.dOffset = 0;
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = 0, y.dMax = 100, y.dPas = 10, y.dEchelle = -2, y.dOffset = 250;
    }
    void Valeur(int s, int c, double v) {
        ASSERT_TRUE(g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, v, m_eType));
    }
    void Couleur(int s, uint32_t cr) {
        g->clGetData().bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, cr, m_eType);
    }
    // The scatter data of the header (Y missing at A3, X infinite at B3).
    void DonneesNuage() {
        const SPoint a[] = {{1, 1, 10, 0}, {2, 2, 40, 0}, {3, 3, kNAN, 0}, {4, 4, 30, 0}, {5, 5, 20, 0}};
        const SPoint b[] = {{1, 6, 50, 0}, {2, 7, 60, 0}, {3, kINF, 70, 0}, {4, 8, 80, 0}, {5, 9, 90, 0}};
        for (const SPoint& pt : a) {
            Valeur(1, pt.c, pt.x);
            if (!std::isnan(pt.y)) Valeur(2, pt.c, pt.y);
        }
        for (const SPoint& pt : b) {
            Valeur(3, pt.c, pt.x);
            Valeur(4, pt.c, pt.y);
        }
        Couleur(1, 0x0000C0);
        Couleur(3, 0xC00000);
        g->CalculeCategoriesVisibles();
    }
    void DonneesBulles(const std::vector<SPoint>& v) {
        for (const SPoint& pt : v) {
            Valeur(1, pt.c, pt.x);
            Valeur(2, pt.c, pt.y);
            Valeur(3, pt.c, pt.z);
        }
        Couleur(1, 0x0000C0);
        g->CalculeCategoriesVisibles();
    }
    void TearDown() override {
        if (g) g->SetDestinationPeintre(nullptr);
        if (m_piPeintre) m_piPeintre->Release();
        m_piPeintre = nullptr;
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    std::vector<std::string> Lignes() { return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_piPeintre)); }
    std::vector<std::string> Appels(const std::string& sMot) {
        std::vector<std::string> v;
        for (const std::string& s : Lignes())
            if (s.rfind(sMot + " ", 0) == 0) v.push_back(s);
        return v;
    }
    // The last field of each call (its geometry).
    std::vector<std::string> Geometries(const std::string& sMot) {
        std::vector<std::string> v;
        for (const std::string& s : Appels(sMot)) v.push_back(s.substr(s.rfind(' ') + 1));
        return v;
    }
    CGrapheInfoXY Touche(int x, int y) {
        CGrapheInfoXY cl(g);
        if (m_n) m_n->vGetInfoXY(g, CPoint2D(x, y), -1, cl);
        if (m_b) m_b->vGetInfoXY(g, CPoint2D(x, y), -1, cl);
        return cl;
    }

    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    CDessinGrapheNuage* m_n = nullptr;
    CDessinGrapheBulle* m_b = nullptr;
    IPeintre* m_piPeintre = nullptr;
    int m_eType = 5;
};

const std::vector<SPoint> kBULLES = {{1, 2, 20, 4}, {2, 5, 50, 1}, {3, 8, 30, 0}, {4, 3, 60, -2}};

}  // namespace essainuage

using namespace essainuage;

// ---- Scatter ----

// Bounds of both value axes over every group and category: 0 is always
// inside; a missing or infinite value takes no part; without any point the
// bounds are (0, 0).
TEST_F(JournalNuage, BornesNuageAvecZero) {
    Prepare(5);
    DonneesNuage();
    auto st = m_n->vstCalculeBornesOptimales(g, GRF_AXE_CATEGORIES);
    EXPECT_EQ(st.dMin, 0);  // every X positive: the axis starts at 0
    EXPECT_EQ(st.dMax, 9);  // the infinite X of B3 is skipped
    st = m_n->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS);
    EXPECT_EQ(st.dMin, 0);
    EXPECT_EQ(st.dMax, 90);  // B3's Y has no X: not a point
    EXPECT_EQ(m_n->vstGetBornesValeurs(g, GRF_AXE_CATEGORIES).dMax, 9);
    EXPECT_EQ(m_n->vstGetBornesValeurs(g, GRF_AXE_VALEURS).dMax, 90);
    st = m_n->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS_SECONDAIRE);
    EXPECT_EQ(st.dMin, 0);
    EXPECT_EQ(st.dMax, 0);
    // All negative: the axes end at 0.
    Valeur(1, 1, -3);
    Valeur(2, 1, -70);
    EXPECT_EQ(m_n->vstCalculeBornesOptimales(g, GRF_AXE_CATEGORIES).dMin, -3);
    EXPECT_EQ(m_n->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS).dMin, -70);
}

TEST_F(JournalNuage, BornesNuageSansPoint) {
    Prepare(5);
    Valeur(1, 1, 5);  // an X without its Y
    const auto st = m_n->vstCalculeBornesOptimales(g, GRF_AXE_CATEGORIES);
    EXPECT_EQ(st.dMin, 0);
    EXPECT_EQ(st.dMax, 0);
}

// The drawing against its golden log (charts/tests/golden/nuage_2_groupes.log):
// group A then B; each point's marker (a disc of half-size 4: a 9-pixel
// square from the point less 4) is drawn as its point comes, in the point's
// colour with a pen of the same colour; each run's line (series colour, 1
// pixel) after the run's markers: A's runs (30,230)-(60,170) and
// (120,190)-(150,210), B's (180,150)-(210,130) and (240,90)-(270,70). The
// missing Y of A3 and the infinite X of B3 draw nothing.
TEST_F(JournalNuage, DessinNuageParJournalGolden) {
    Prepare(5);
    DonneesNuage();
    m_n->vDessine(g);
    const std::vector<std::string> vEllipses = Geometries("RemplitEllipse");
    const std::vector<std::string> vAttendu = {"26,226,9,9", "56,166,9,9", "116,186,9,9", "146,206,9,9",
                                               "176,146,9,9", "206,126,9,9", "236,86,9,9", "266,66,9,9"};
    EXPECT_EQ(vEllipses, vAttendu);
    std::vector<std::string> vLignes;
    for (const std::string& s : Lignes())
        if (s.rfind("DessineLigne ", 0) == 0 || s.rfind("DessinePolyligne ", 0) == 0) vLignes.push_back(s);
    ASSERT_EQ(vLignes.size(), 4u);
    EXPECT_NE(vLignes[0].find("#c00000ff"), std::string::npos) << vLignes[0];
    EXPECT_NE(vLignes[0].find("30,230"), std::string::npos) << vLignes[0];
    EXPECT_NE(vLignes[0].find("60,170"), std::string::npos) << vLignes[0];
    EXPECT_NE(vLignes[1].find("120,190"), std::string::npos) << vLignes[1];
    EXPECT_NE(vLignes[3].find("#0000c0ff"), std::string::npos) << vLignes[3];
    EXPECT_NE(vLignes[3].find("270,70"), std::string::npos) << vLignes[3];
    kvgrf_essai::CompareJournalDore(Lignes(), "nuage_2_groupes.log");
}

// A series that does not join its points draws its markers only; one point
// with smoothing on draws its marker and no curve (the spline's one-pixel
// mark of a run of one point, under the marker).
TEST_F(JournalNuage, SansLigneEtPointSeulLisse) {
    Prepare(5);
    DonneesNuage();
    g->SetReliePoints(1, 2);  // group A: not joined
    m_n->vDessine(g);
    EXPECT_EQ(Appels("RemplitEllipse").size(), 8u);
    size_t nLignes = 0;
    for (const std::string& s : Lignes())
        if ((s.rfind("DessineLigne ", 0) == 0 || s.rfind("DessinePolyligne ", 0) == 0)) ++nLignes;
    EXPECT_EQ(nLignes, 2u);  // B's two runs only
    TearDown();
    Prepare(5);
    Valeur(1, 1, 4);
    Valeur(2, 1, 40);
    g->clGetParamDessin().stDivers.bLissage = 1;
    g->CalculeCategoriesVisibles();
    m_n->vDessine(g);
    // The marker, and the spline's one-pixel mark of a run of one point.
    EXPECT_EQ(Geometries("RemplitEllipse"), std::vector<std::string>{"116,166,9,9"});
    std::vector<std::string> v;
    for (const std::string& s : Lignes())
        if (s.rfind("DessineLigne ", 0) == 0 || s.rfind("DessinePolyligne ", 0) == 0) v.push_back(s);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find(" 120,170 121,170"), std::string::npos) << v[0];
}

// The nearest point is the candidate; a hit needs it strictly within half a
// step of the pointer on both axes (X step 1: 30 pixels, Y step 10: 20
// pixels, so 15 and 10 pixels).
TEST_F(JournalNuage, ToucheNuageLePlusProcheStrict) {
    Prepare(5);
    DonneesNuage();
    struct {
        int x, y;
        int nSerie, nCategorie;
    } cas[] = {
        {62, 172, 1, 2},   // A2 (60, 170)
        {178, 152, 3, 1},  // B1 (180, 150)
        {60, 160, -1, -1},  // 10 pixels above A2: Y 5 away, not strictly below 5
        {60, 161, 1, 2},   // 9 pixels: hit
        {45, 170, -1, -1},  // X 0.5 away from A2: not strictly below 0.5
        {90, 240, -1, -1},  // nearest A1/A2 far on both axes
    };
    for (const auto& c : cas) {
        const CGrapheInfoXY cl = Touche(c.x, c.y);
        EXPECT_EQ(cl.nSerie, c.nSerie) << c.x << "," << c.y;
        EXPECT_EQ(cl.nCategorie, c.nCategorie) << c.x << "," << c.y;
    }
    const CGrapheInfoXY cl = Touche(62, 172);
    EXPECT_EQ(cl.adValeurs[0], 2);
    EXPECT_EQ(cl.adValeurs[1], 40);
}

// Pixel positions of points by drawn position; a point without its Y gives
// user error 60023.
TEST_F(JournalNuage, PositionPixelNuage) {
    Prepare(5);
    DonneesNuage();
    CPoint2D pt;
    EXPECT_TRUE(m_n->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 3, 4, pt, nullptr));
    EXPECT_EQ(pt, CPoint2D(240, 90));
    CXError clErreur(&gstMyModuleInfo6);
    EXPECT_FALSE(m_n->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 3, pt, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<int>(GRFERR_POINT_SANS_VALEUR));
    EXPECT_FALSE(m_n->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 99, 1, pt, nullptr));
}

// Tooltips: the default form with the labels on their own lines; a custom
// text keeps every bracket but the named markers; the same item again
// changes nothing; moving off every point keeps the last category.
TEST_F(JournalNuage, BulleNuage) {
    Prepare(5);
    DonneesNuage();
    g->clGetData().bSetLabelSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, L"Ventes", 5);
    CTString s;
    m_n->_FormateBulleNuage(g, 1, 2, 2, 40, &s);
    EXPECT_STREQ(s.pszGet(), L"2\n40\r\nVentes");
    ASSERT_TRUE(g->clGetParamDessin().bSetTexte(6, L"[%SERIE%] [%CATEGORY%] [%X%]/[%Y%] [%Z%] [%AUTRE%]"));
    m_n->_FormateBulleNuage(g, 1, 2, 3, -1, &s);
    EXPECT_STREQ(s.pszGet(), L"Ventes  3/-1 [%Z%] [%AUTRE%]");

    CGrapheInfoXY& cl = g->clGetInfoXY();
    cl.nSerie = 1, cl.nCategorie = 2, cl.adValeurs[0] = 2, cl.adValeurs[1] = 40;
    CTString t;
    EXPECT_TRUE(m_n->vbUpdateToolTip(g, &t));
    EXPECT_STREQ(t.pszGet(), L"Ventes  2/40 [%Z%] [%AUTRE%]");
    EXPECT_EQ(g->nGetSerieInfo(), 1);
    EXPECT_EQ(g->nGetCategorieInfo(), 2);
    EXPECT_FALSE(m_n->vbUpdateToolTip(g, &t));
    cl.nSerie = -1, cl.nCategorie = -1;
    EXPECT_TRUE(m_n->vbUpdateToolTip(g, &t));
    EXPECT_EQ(g->nGetSerieInfo(), -1);
    EXPECT_EQ(g->nGetCategorieInfo(), 2);
}

// ---- Bubbles ----

// The radius by mode for Rmax 20: areas (q 0.25 gives half), volumes (q
// 0.125 gives half), radii (q 0.25 gives a quarter); the percentage scales
// Rmax; negative and non-finite sizes get no radius.
TEST_F(JournalNuage, RayonDesBullesParMode) {
    Prepare(32);
    DonneesBulles({{1, 1, 1, 8}});
    m_b->vDessine(g);
    ASSERT_EQ(m_b->dGetMaxZ(), 8);
    ASSERT_EQ(m_b->dGetRayonMax(), 20);
    struct {
        int eMode;
        double z, r;
    } cas[] = {{1, 2, 10}, {1, 8, 20}, {2, 1, 10}, {2, 8, 20}, {0, 2, 5}, {3, 4, 10},
               {1, -1, 0}, {2, -8, 0}, {0, -2, 0}, {1, kNAN, 0}, {1, 0, 0}};
    for (const auto& c : cas) {
        g->clGetParamDessin().eModeTailleBulle = c.eMode;
        EXPECT_NEAR(m_b->__dCalculeRayonBulle(g, c.z), c.r, 1e-9) << c.eMode << " " << c.z;
    }
    g->clGetParamDessin().nPourcentageTailleBulle = 50;
    EXPECT_EQ(m_b->__dCalculeRayonMaxBulle(g), 10);
}

// The drawing against its golden log (charts/tests/golden/bulles.log),
// flat (no gradient): each bubble an ellipse in the square of its
// truncated radius about its centre, filled with the colour, outlined one
// shade darker: (60, 210) radius 20, (150, 150) radius 10, (240, 190) and
// (90, 130) radius 0.
TEST_F(JournalNuage, DessinBullesParJournalGolden) {
    Prepare(32);
    DonneesBulles(kBULLES);
    m_b->vDessine(g);
    EXPECT_EQ(m_b->dGetMinZ(), -2);
    EXPECT_EQ(m_b->dGetMaxZ(), 4);
    const std::vector<std::string> v = Appels("RemplitEllipse");
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].substr(v[0].rfind(' ') + 1), "40,190,40,40");
    EXPECT_EQ(v[1].substr(v[1].rfind(' ') + 1), "140,140,20,20");
    EXPECT_EQ(v[2].substr(v[2].rfind(' ') + 1), "240,190,0,0");
    EXPECT_NE(v[0].find("B:0,#c00000ff P:0,1,#800000ff"), std::string::npos) << v[0];
    kvgrf_essai::CompareJournalDore(Lignes(), "bulles.log");
}

// The gradient setting: a radial gradient fills the bubble's outline path,
// centred up and to the left of the centre (M - r/2), radius 1.35 r, four
// stops; with a support that renders no gradients, a two-colour disc and
// its outline.
TEST_F(JournalNuage, BullesEnDegrade) {
    Prepare(32);
    DonneesBulles({{1, 2, 20, 4}});
    g->clGetParamDessin().stDivers.bDegrade = 1;
    m_b->vDessine(g);
    const std::vector<std::string> v = Appels("RemplitPath");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("G:r,50,200,27"), std::string::npos) << v[0];
    EXPECT_EQ(Appels("RemplitEllipse").size(), 0u);
}

// A drawing support that renders no gradients.
class CSupportSansDegrade final : public ISupportDessinGraphe {
public:
    bool vbGetFacteurConversion(int, double* pdX, double* pdY) override {
        if (pdX) *pdX = 1;
        if (pdY) *pdY = 1;
        return true;
    }
    void AddRefSupport() override { ++m_nRef; }
    uint32_t dwReleaseSupport() override { return static_cast<uint32_t>(--m_nRef); }
    bool vbSupporteDegrade() override { return false; }

private:
    int m_nRef = 1;
};

TEST_F(JournalNuage, BullesEnDegradeSansSupportDesDegrades) {
    Prepare(32);
    DonneesBulles({{1, 2, 20, 4}});
    CSupportSansDegrade clSupport;
    g->clGetParamDessin().SetSupportDessin(&clSupport);
    g->clGetParamDessin().stDivers.bDegrade = 1;
    m_b->vDessine(g);
    // The disc of centre (60, 210) and radius 20 from two colours (the
    // colour lightened twice to the colour), then its outline in the colour.
    const std::vector<std::string> v = Appels("RemplitSecteurDegrade");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("G:r,60,210,20;0=#ff8080ff;1=#c00000ff"), std::string::npos) << v[0];
    EXPECT_NE(v[0].find(" 60,210 20 0 6.28"), std::string::npos) << v[0];
    const std::vector<std::string> w = Appels("DessineContourEllipse");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("#c00000ff"), std::string::npos) << w[0];
    EXPECT_NE(w[0].find("40,190,40,40"), std::string::npos) << w[0];
    EXPECT_TRUE(Appels("RemplitPath").empty());
    g->clGetParamDessin().SetSupportDessin(nullptr);
}

// Labels: the category label over the value, the block centred on the
// bubble, each text centred on its x.
TEST_F(JournalNuage, LibellesDesBulles) {
    Prepare(32);
    DonneesBulles({{1, 2, 20, 4}});
    g->SetLabelCategorie(1, AnyW(L"Lyon"));
    g->clGetData().bSetComplementSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 0, 1, 32);
    g->clGetData().bSetComplementSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 2, 1, 32);
    m_b->vDessine(g);
    const std::vector<std::string> v = Appels("DessineTexte");
    ASSERT_EQ(v.size(), 2u);
    int x[2], y[2], w[2], h[2];
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(std::sscanf(v[i].c_str() + v[i].rfind(' ') + 1, "%d,%d,%d,%d", &x[i], &y[i], &w[i], &h[i]), 4)
            << v[i];
    EXPECT_NE(v[0].find("\"Lyon\""), std::string::npos) << v[0];
    EXPECT_NE(v[1].find("\"4\""), std::string::npos) << v[1];
    EXPECT_EQ(y[0], 210 - (h[0] + h[1]) / 2);
    EXPECT_EQ(y[1], y[0] + h[0]);
    EXPECT_EQ(x[0], 60 - w[0] / 2);
    EXPECT_EQ(x[1], 60 - w[1] / 2);
}

// Every size 0 or below: no scale for the radii; nothing is drawn and
// nothing is hit (the axes are the chart's).
TEST_F(JournalNuage, TaillesNullesNiBulleNiTouche) {
    Prepare(32);
    DonneesBulles({{1, 2, 20, 0}, {2, 5, 50, -3}});
    m_b->vDessine(g);
    EXPECT_EQ(m_b->dGetMaxZ(), 0);
    EXPECT_TRUE(Appels("RemplitEllipse").empty());
    EXPECT_TRUE(Appels("RemplitPath").empty());
    EXPECT_EQ(Touche(60, 210).nSerie, -1);
}

// Hit test: a bubble exactly one radius away is hit (<=); one pixel more is
// not; the later group is asked first.
TEST_F(JournalNuage, ToucheBulleAuRayon) {
    Prepare(32);
    DonneesBulles(kBULLES);
    // A second group over the first bubble: series 4, 5, 6 at (2, 20), size 4.
    Valeur(4, 1, 2);
    Valeur(5, 1, 20);
    Valeur(6, 1, 4);
    m_b->vDessine(g);
    const CGrapheInfoXY cl = Touche(80, 210);  // 20 pixels right of (60, 210)
    EXPECT_EQ(cl.nSerie, 4);
    EXPECT_EQ(cl.nCategorie, 1);
    EXPECT_EQ(cl.adValeurs[2], 4);
    EXPECT_EQ(Touche(81, 210).nSerie, -1);
    // (CGrapheInfoXY's assignment clears the result: a new record each time.)
    const CGrapheInfoXY cl2 = Touche(150, 160);  // (150, 150) radius 10
    EXPECT_EQ(cl2.nSerie, 1);
    EXPECT_EQ(cl2.nCategorie, 2);
    EXPECT_EQ(Touche(150, 161).nSerie, -1);
}

// Bounds widened by the largest radius in axis units (20 pixels: 2/3 of an
// X unit, 10 Y units); the lower end only when the smallest value lies
// within one radius above zero or below it.
TEST_F(JournalNuage, BornesDesBullesElargies) {
    Prepare(32);
    DonneesBulles(kBULLES);
    const auto stX = m_b->vstCalculeBornesOptimales(g, GRF_AXE_CATEGORIES);
    // The axis scale is recomputed from the plot for X 0 to 8: 300 / 8.
    const double mX = 20 / std::fabs(g->clGetAxe(GRF_AXE_CATEGORIES).dEchelle);
    EXPECT_EQ(m_b->dGetMaxX(), 8);
    EXPECT_NEAR(stX.dMax, 8 + mX, 1e-9);
    EXPECT_EQ(stX.dMin, 0);  // smallest X 2 lies beyond one radius
    const auto stY = m_b->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS);
    const double mY = 20 / std::fabs(g->clGetAxe(GRF_AXE_VALEURS).dEchelle);
    EXPECT_NEAR(stY.dMax, 60 + mY, 1e-9);
    EXPECT_EQ(stY.dMin, 0);
    // A smallest X of 0.1 lies within a radius: the lower end gets room too.
    Valeur(1, 1, 0.1);
    const auto st = m_b->vstCalculeBornesOptimales(g, GRF_AXE_CATEGORIES);
    EXPECT_LT(st.dMin, 0);
}

// Tooltip of a bubble: "([%X%];[%Y%]): [%Z%]" and the labels; the custom
// text is chart text 11.
TEST_F(JournalNuage, BulleDesBulles) {
    Prepare(32);
    DonneesBulles(kBULLES);
    g->SetLabelCategorie(1, AnyW(L"Lyon"));
    CTString s;
    CDessinGrapheBulle::s_FormateBulleGrapheBulle(g, 1, 1, 2, 20, 4, &s);
    EXPECT_STREQ(s.pszGet(), L"(2;20): 4\r\nLyon");
    ASSERT_TRUE(g->clGetParamDessin().bSetTexte(11, L"[%Z%] @ [%CATEGORIE%]"));
    CDessinGrapheBulle::s_FormateBulleGrapheBulle(g, 1, 1, 2, 20, 4, &s);
    EXPECT_STREQ(s.pszGet(), L"4 @ Lyon");
}

// Animation: a size is interpolated by the chart; a new X or Y (no old
// value) keeps its final value; an X with an old value is interpolated.
TEST_F(JournalNuage, AnimationDesBulles) {
    Prepare(32);
    DonneesBulles(kBULLES);
    double v = -1;
    EXPECT_FALSE(m_b->vbCalculeValeurAnim(g, 3, 1, &v));
    EXPECT_TRUE(m_b->vbCalculeValeurAnim(g, 1, 1, &v));
    EXPECT_EQ(v, 2);
    g->vSauveAnciennesValeurs();
    EXPECT_FALSE(m_b->vbCalculeValeurAnim(g, 2, 1, &v));
    EXPECT_FALSE(m_b->vbCalculeValeurAnim(g, 1, 1, nullptr));
}

// The legend symbol: one bubble in the series' colour centred in the
// rectangle, radius half its smaller side.
TEST_F(JournalNuage, SymboleDeLegendeBulle) {
    Prepare(32);
    DonneesBulles(kBULLES);
    const tagRECT rc{100, 40, 120, 52};
    EXPECT_TRUE(m_b->vbTraceCarreLegende(g, 1, &rc));
    EXPECT_EQ(Geometries("RemplitEllipse"), std::vector<std::string>{"104,40,12,12"});
}

// Not a number and infinities in X, Y or the size: those points are
// skipped (not drawn, not hit, no part in the bounds); the others are.
TEST_F(JournalNuage, ValeursNonFiniesIgnorees) {
    for (const int eType : {5, 32}) {
        Prepare(eType);
        const SPoint v[] = {{1, kNAN, 10, 1}, {2, 3, -kINF, 1}, {3, kINF, kINF, 1}, {4, 4, 40, 2}, {5, 2, kNAN, 1}};
        for (const SPoint& pt : v) {
            Valeur(1, pt.c, pt.x);
            Valeur(2, pt.c, pt.y);
            if (eType == 32) Valeur(3, pt.c, pt.c == 2 ? kNAN : pt.z);
        }
        g->CalculeCategoriesVisibles();
        IDessinGrapheAvecAxe* d = eType == 5 ? static_cast<IDessinGrapheAvecAxe*>(m_n) : m_b;
        const auto stX = d->vstCalculeBornesOptimales(g, GRF_AXE_CATEGORIES);
        const auto stY = d->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS);
        EXPECT_TRUE(std::isfinite(stX.dMin) && std::isfinite(stX.dMax)) << eType;
        EXPECT_TRUE(std::isfinite(stY.dMin) && std::isfinite(stY.dMax)) << eType;
        if (eType == 5) {
            EXPECT_EQ(stX.dMax, 4);
            EXPECT_EQ(stY.dMax, 40);
        }
        // The axes back to the hand-set transform for the drawing.
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 0, x.dMax = 10, x.dPas = 1, x.dEchelle = 30, x.dOffset = 0;
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = 0, y.dMax = 100, y.dPas = 10, y.dEchelle = -2, y.dOffset = 250;
        d->vDessine(g);
        const std::vector<std::string> vE = Geometries("RemplitEllipse");
        ASSERT_EQ(vE.size(), 1u) << eType;  // only (4, 40)
        EXPECT_EQ(vE[0], eType == 5 ? "116,166,9,9" : "100,150,40,40") << eType;
        EXPECT_EQ(Touche(120, 170).nCategorie, 4) << eType;
        TearDown();
        m_n = nullptr;
        m_b = nullptr;
    }
}

// The legend of a bubble chart lists one item per group of three series.
TEST_F(JournalNuage, LegendeUnItemParGroupe) {
    Prepare(32);
    DonneesBulles(kBULLES);
    for (int s = 4; s <= 6; ++s) Valeur(s, 1, 1);
    EXPECT_EQ(m_b->vnGetItemLegendeSuivant(g, 0), 1);
    EXPECT_EQ(m_b->vnGetItemLegendeSuivant(g, 1), 4);
    EXPECT_EQ(m_b->vnGetItemLegendeSuivant(g, 4), -1);
}

// On a chart whose category axis is vertical the chart hands the hit test
// the pointer in axis terms (exchanged): the point A2 drawn at the screen
// point (170, 60), and the first bubble drawn at (210, 60), are found from
// those screen points.
TEST_F(JournalNuage, ToucheSurGrapheTourne) {
    for (const int eType : {5, 32}) {
        Prepare(eType);
        if (eType == 5)
            DonneesNuage();
        else
            DonneesBulles(kBULLES);
        g->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
        g->MiseAJourSens();
        if (eType == 32) m_b->vDessine(g);
        // A2 at (60, 170) in axis terms; the first bubble at (60, 210).
        const double x = 2, y = eType == 5 ? 40 : 20;
        const int nCategorie = eType == 5 ? 2 : 1;
        const CPoint2D pt = g->stXYToScreen(x, y, 0);
        ASSERT_EQ(pt, CPoint2D(g->nYToScreen(y, 0), g->nXToScreen(x))) << eType;
        CAny cl;
        EXPECT_TRUE(g->clGetInfoXY().bGetInfoXY(pt.x, pt.y, GRF_INFOXY_CATEGORIE, &cl, nullptr)) << eType;
        EXPECT_EQ(g->clGetInfoXY().nCategorie, nCategorie) << eType;
        EXPECT_EQ(g->clGetInfoXY().nSerie, 1) << eType;
        TearDown();
        m_n = nullptr;
        m_b = nullptr;
    }
}
