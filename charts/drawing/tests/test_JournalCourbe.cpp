// The line and area drawer's painter calls, recorded by the painter
// stand-in, on a chart whose axes are set by hand: categories 1 to 6 at x =
// 50 c - 25, values at y = 250 - 2 v on the plot (0, 50)-(300, 250). Two
// series: series 1 has no value at category 3, series 2 has values
// everywhere. The missing-value modes (0 break, 1 skip, 2 as 0) and the area
// chart against golden logs of charts/tests/golden, worked by hand (the
// headers of each log's tests below say what to look for), and the parts
// of the drawer read one by one: runs, markers, gradients, hit tests, pixel
// positions, the category range and the legend symbol.
#include <gtest/gtest.h>

#include <algorithm>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "charts/drawing/DessinCourbe.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/series/Data.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"

namespace essaicourbe {

using kvgrfessai::CApiPeintre;

constexpr double kVALEURS_1[6] = {10, 30, NAN, 50, 20, 40};
constexpr double kVALEURS_2[6] = {60, 70, 80, 70, 60, 50};

class JournalCourbe : public ::testing::Test {
protected:
    void Prepare(int bAire, int eNulle, int nSeries = 2) {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_d = new CDessinGrapheCourbe(bAire);
        p.reset(new CGraphe2DAvecAxe(m_d, DESSIN_COURBE));
        g = p->vpclCastToGraphe2DAvecAxe();
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(320, 300, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        g->SetDestinationPeintre(m_piPeintre);
        const int eType = bAire ? 24 : 2;
        CParamGraphe& prm = g->clGetParamDessin();
        prm.stDivers.eType = eType;
        prm.stDivers.nProfondeur3D = 0;
        prm.stDivers.eDessinValeurNulle = eNulle;
        CData& data = g->clGetData();
        for (int c = 1; c <= 6; ++c) {
            if (!std::isnan(kVALEURS_1[c - 1]))
                data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, kVALEURS_1[c - 1], eType);
            if (nSeries >= 2)
                data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, c, kVALEURS_2[c - 1], eType);
        }
        data.bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 0x0000C0, eType);
        // Round markers of the chart's point size (4).
        data.bSetTypePointSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 0, eType);
        if (nSeries >= 2) data.bSetTypePointSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 0, eType);
        if (nSeries >= 2) data.bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 0xC00000, eType);
        g->MiseAJourSens();
        g->SetRectGraphe(tagRECT{0, 50, 300, 250});
        g->SetOriginePourTest(CPoint2D(0, 250), CPoint2D(300, 250));
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 1, x.dMax = 6, x.dPas = 1, x.dEchelle = 50, x.dOffset = -25;
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = -10, y.dMax = 100, y.dPas = 10, y.dEchelle = -2, y.dOffset = 250;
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
    // The line segments of one pen colour, as "x1,y1 x2,y2".
    // A run is one polyline: its consecutive vertices (collinear points in
    // one direction joined into one segment).
    std::vector<std::string> Segments(const std::string& sCouleur) {
        return kvgrf_essai::SegmentsJournal(Lignes(), sCouleur);
    }

    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    CDessinGrapheCourbe* m_d = nullptr;
    IPeintre* m_piPeintre = nullptr;
};

// Series 1 in red (#c00000 on screen), series 2 in blue (#0000c0).
const std::string kROUGE = "#c00000";
const std::string kBLEU = "#0000c0";


// Mode 0: the gap at category 3 splits series 1 into the runs (25,230)-
// (75,190) and (175,150)-(225,210)-(275,170); series 2 (drawn first, under
// series 1) is one run, whose six points make two straight segments (down
// to (125,90) and up again); markers at the 5 + 6 points drawn.
TEST_F(JournalCourbe, ModeZeroCoupeLaCourbe) {
    Prepare(0, 0);
    m_d->vDessine(g);
    EXPECT_EQ(Segments(kROUGE), (std::vector<std::string>{"25,230 75,190", "175,150 225,210", "225,210 275,170"}));
    EXPECT_EQ(Segments(kBLEU), (std::vector<std::string>{"25,130 125,90", "125,90 275,150"}));
    EXPECT_EQ(Appels("DessinePolyligne").size(), 3u);  // one per run
    const std::vector<std::string> v = Lignes();
    // Series 2 first.
    size_t nBleu = 0, nRouge = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!nBleu && v[i].find(kBLEU) != std::string::npos) nBleu = i + 1;
        if (!nRouge && v[i].find(kROUGE) != std::string::npos) nRouge = i + 1;
    }
    EXPECT_LT(nBleu, nRouge);
    kvgrf_essai::CompareJournalDore(v, "courbe_nulle_0.log");
}

// Mode 1: the line joins categories 2 and 4 over the gap.
TEST_F(JournalCourbe, ModeUnJoindLesVoisins) {
    Prepare(0, 1);
    m_d->vDessine(g);
    EXPECT_EQ(Segments(kROUGE),
              (std::vector<std::string>{"25,230 75,190", "75,190 175,150", "175,150 225,210", "225,210 275,170"}));
    kvgrf_essai::CompareJournalDore(Lignes(), "courbe_nulle_1.log");
}

// Mode 2: the line drops to the base line (y 250) at the gap, where a
// marker is drawn too.
TEST_F(JournalCourbe, ModeDeuxTombeAZero) {
    Prepare(0, 2);
    m_d->vDessine(g);
    EXPECT_EQ(Segments(kROUGE), (std::vector<std::string>{"25,230 75,190", "75,190 125,250", "125,250 175,150",
                                                          "175,150 225,210", "225,210 275,170"}));
    kvgrf_essai::CompareJournalDore(Lignes(), "courbe_nulle_2.log");
}

// The area chart, mode 0: after the clipping along both axes, each run of
// series 1 is filled down to y 250 on its own ([25,250 25,230 75,190
// 75,250] and the three-point run), in the lighter tint with no outline,
// and its line drawn over it opaque.
TEST_F(JournalCourbe, AireParSuite) {
    Prepare(1, 0);
    m_d->vDessine(g);
    const std::vector<std::string> v = Appels("RemplitPolygone");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NE(v[0].find("P:- [25,250 25,130 75,110 125,90 175,110 225,130 275,150 275,250]"), std::string::npos)
        << v[0];
    EXPECT_NE(v[1].find("P:- [25,250 25,230 75,190 75,250]"), std::string::npos) << v[1];
    EXPECT_NE(v[2].find("P:- [175,250 175,150 225,210 275,170 275,250]"), std::string::npos) << v[2];
    EXPECT_EQ(Appels("ClipPolygone").size(), 4u);  // two per series
    kvgrf_essai::CompareJournalDore(Lignes(), "aire_nulle_0.log");
}

// The gradient setting: each run is filled through a path with a linear
// gradient over the plot from its top-left to its top-right corner (mode
// word 2), from the series colour to its lighter tint; no plain polygon.
// With the direction setting off the gradient runs down to the bottom-left
// corner.
TEST_F(JournalCourbe, AireEnDegrade) {
    Prepare(1, 0, 1);
    g->clGetParamDessin().stDivers.bDegrade = 1;
    m_d->vDessine(g);
    EXPECT_TRUE(Appels("RemplitPolygone").empty());
    const std::vector<std::string> v = Appels("RemplitPath");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].rfind("RemplitPath G:l,0,50,300,50;0=#c00000ff;1=", 0), 0u) << v[0];
    EXPECT_NE(v[0].find(",m2"), std::string::npos) << v[0];
    EXPECT_EQ(Segments(kROUGE).size(), 3u);
    // From top to bottom: to the bottom-left corner.
    g->clGetParamDessin().bDegradeGaucheDroite = 0;
    m_d->vDessine(g);
    const std::vector<std::string> w = Appels("RemplitPath");
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2].rfind("RemplitPath G:l,0,50,0,250;", 0), 0u) << w[2];
}

// Series opacity 128: the line chart's pen takes it; the area chart's line
// stays opaque while its fill and its markers' fill take it.
TEST_F(JournalCourbe, OpaciteDeLaSerie) {
    for (const int bAire : {0, 1}) {
        Prepare(bAire, 0, 1);
        g->clGetData().bSetOpaciteSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 128, bAire ? 24 : 2);
        m_d->vDessine(g);
        const std::vector<std::string> l = Appels("DessinePolyligne");
        ASSERT_FALSE(l.empty()) << bAire;
        EXPECT_NE(l[0].find(bAire ? "P:0,1,#c00000ff" : "P:0,1,#c0000080"), std::string::npos) << l[0];
        const std::vector<std::string> m = Appels("RemplitEllipse");
        ASSERT_FALSE(m.empty()) << bAire;
        EXPECT_NE(m[0].find(bAire ? "B:0,#ff404080" : "B:0,#ff4040ff"), std::string::npos) << m[0];
        if (bAire) {
            const std::vector<std::string> a = Appels("RemplitPolygone");
            ASSERT_FALSE(a.empty());
            EXPECT_EQ(a[0].rfind("RemplitPolygone B:0,#ff404080 P:- ", 0), 0u) << a[0];
        }
        TearDown();
    }
}

// A series with no value draws nothing, not even markers; a run of one
// point, smoothed or not, draws its one-pixel mark and its marker.
TEST_F(JournalCourbe, SansValeurEtPointSeul) {
    Prepare(0, 0, 1);
    CData& data = g->clGetData();
    for (int c = 1; c <= 6; ++c) data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, NAN, 2);
    m_d->vDessine(g);
    EXPECT_TRUE(Appels("DessineLigne").empty());
    EXPECT_TRUE(Appels("RemplitEllipse").empty());
    EXPECT_TRUE(Appels("RemplitPolygone").empty());
    data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 4, 50, 2);
    g->clGetParamDessin().stDivers.bLissage = 1;  // smoothing on: still no curve
    m_d->vDessine(g);
    EXPECT_EQ(Segments(kROUGE), (std::vector<std::string>{"175,150 176,150"}));
    EXPECT_EQ(Appels("RemplitEllipse"),
              (std::vector<std::string>{"RemplitEllipse B:0,#ff4040ff P:0,1,#c00000ff,aa 171,146,9,9"}));
}

// Smoothing of one series: series 2 draws the 101 sub-step points of its
// 6 points (20 per interval) as one polyline from its first point to its
// last through each point; series 1 stays straight.
TEST_F(JournalCourbe, LissageParSerie) {
    Prepare(0, 0);
    g->clGetData().bSetLissageSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 1, 2);
    m_d->vDessine(g);
    std::vector<std::string> asSommets;
    for (const std::string& s : Appels("DessinePolyligne"))
        if (s.find(kBLEU) != std::string::npos) asSommets = kvgrf_essai::SommetsPolyligne(s);
    ASSERT_GE(asSommets.size(), 6u);
    EXPECT_LE(asSommets.size(), 101u);
    EXPECT_EQ(asSommets.front(), "25,130");
    EXPECT_EQ(asSommets.back(), "275,150");
    // Each point lies on the path (a vertex, or inside a segment that a
    // straight stretch of the curve made of several sub-steps).
    for (const auto& [x, y] : {std::pair{75, 110}, {125, 90}, {175, 110}, {225, 130}})
        EXPECT_TRUE(kvgrf_essai::bPointSurPolyligne(asSommets, x, y)) << x << "," << y;
    EXPECT_EQ(Segments(kROUGE).size(), 3u);  // series 1 stays straight
}

// Horizontal chart ("AxeXOrizontal" off; categories down the screen at y =
// 50 c - 25, values to the right at x = 50 + 2 v): each point is swapped
// and the area of a run is filled to the vertical base line x 50, its feet
// at (50, y).
TEST_F(JournalCourbe, AireDuGrapheHorizontal) {
    Prepare(1, 0, 1);
    g->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    g->MiseAJourSens();
    CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dEchelle = 2, y.dOffset = 50;
    g->SetOriginePourTest(CPoint2D(50, 0), CPoint2D(50, 0));
    m_d->vDessine(g);
    const std::vector<std::string> v = Appels("RemplitPolygone");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("[50,25 70,25 110,75 50,75]"), std::string::npos) << v[0];
    EXPECT_NE(v[1].find("[50,175 150,175 90,225 130,275 50,275]"), std::string::npos) << v[1];
}

// A series on the secondary axis (mode 1; values 0 at y 200, 1 pixel per
// unit upwards) is drawn and filled against that axis: its base line is
// y 200.
TEST_F(JournalCourbe, SerieSurLAxeSecondaire) {
    Prepare(1, 0, 1);
    g->clGetParamDessin().stDivers.eModeAxeSecondaire = 1;
    g->clGetData().bSetAxeSecondaireSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, true, 24);
    ASSERT_TRUE(g->bAxeSecondaire());
    CAxe& y2 = g->clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE);
    y2.dMin = 0, y2.dMax = 200, y2.dPas = 20, y2.dEchelle = -1, y2.dOffset = 200;
    m_d->vDessine(g);
    const std::vector<std::string> v = Appels("RemplitPolygone");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("[25,200 25,190 75,170 75,200]"), std::string::npos) << v[0];
    // The hit test reads the secondary value for that series (tolerance 10).
    CGrapheInfoXY info;
    EXPECT_TRUE(m_d->__bMiseAJourInfoXYCourbe(g, 2, 0, 39, info));
    EXPECT_FALSE(m_d->__bMiseAJourInfoXYCourbe(g, 2, 30, 0, info));
}

// A time axis: categories 1 to 3 dated 2024-03-01, 03-02 and 03-06 (no
// time of day), the axis over those five days on 300 pixels from x 0: the
// points sit at their time positions (x 0, 60 and 300), not at their
// numbers; the hit test finds a category near its time only.
TEST_F(JournalCourbe, PointsALeurDateSurUnAxeDuTemps) {
    Prepare(0, 1, 1);
    CParamGraphe& prm = g->clGetParamDessin();
    prm.stDivers.bEchelleTemporelle = 1;
    prm.stDivers.nNbNiveauTemps = 1;
    CData& data = g->clGetData();
    for (int c = 4; c <= 6; ++c) data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, NAN, 2);
    CSerieCategories* pc = data.pclGetCategories();
    pc->SetTypeLabel(26);
    const int anJours[3] = {1, 2, 6};
    for (int c = 1; c <= 3; ++c) {
        CDateTimeBase d{};
        d.m_dwDate = uint32_t(anJours[c - 1]) | 3u << 8 | 2024u << 16;
        STValeurEtiquetteCategorie st;
        st.pszTexte = L"x";
        st.pclDateHeure = &d;
        pc->bSetEtiquetteCategorie(c, st);
    }
    CEchelleTemporelle& t = g->clGetEchelleTemporelle();
    ASSERT_TRUE(t.bInitEchelle(*g));
    ASSERT_TRUE(g->bEchelleTemporelleActive());
    const double dJour = 86400000.0;
    ASSERT_EQ(t.dGetXTemps(*g, 3), 5 * dJour);
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    x.dMin = 0, x.dMax = 5 * dJour, x.dPas = dJour, x.dEchelle = 300 / (5 * dJour), x.dOffset = 0;
    g->CalculeCategoriesVisibles();
    m_d->vDessine(g);
    // Series 1: 10 at category 1, 30 at 2, none at 3 (skipped in mode 1).
    data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 3, 20, 2);
    m_d->vDessine(g);
    EXPECT_EQ(Segments(kROUGE), (std::vector<std::string>{"0,230 60,190", "0,230 60,190", "60,190 300,210"}));
    CGrapheInfoXY info;
    EXPECT_TRUE(m_d->__bMiseAJourInfoXYCourbe(g, 5 * dJour - 1000, 21, 21, info));
    EXPECT_EQ(info.nCategorie, 3);
    EXPECT_FALSE(m_d->__bMiseAJourInfoXYCourbe(g, 3 * dJour, 20, 20, info));  // no category near day 4
    CPoint2D pt;
    ASSERT_TRUE(m_d->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 3, pt, nullptr));
    EXPECT_EQ(pt, CPoint2D(300, 210));
}

// Hit tests at category 2 (x 75): series 1 at 30 (y 190), series 2 at 70
// (y 110); the step is 10, so the tolerance is 5.
TEST_F(JournalCourbe, TestsDeTouche) {
    Prepare(0, 0);
    struct {
        double x, y;
        int nSerie;  // -1: no hit
    } cas[] = {
        {2, 31, 1},    {2, 68, 2},      {2.4, 26, 1}, {2, 25, -1},  // exactly half a step away: no hit
        {2, 35.5, -1}, {2, 50, -1},     {0, 30, -1},  {6.6, 40, -1}, {3, 30, -1},  // series 1 has no value at 3
        {3, 79, 2},    {-2.6, 30, -1},
    };
    for (const auto& k : cas) {
        CGrapheInfoXY info;
        const bool b = m_d->__bMiseAJourInfoXYCourbe(g, k.x, k.y, k.y, info);
        EXPECT_EQ(b, k.nSerie != -1) << k.x << " " << k.y;
        if (b) EXPECT_EQ(info.nSerie, k.nSerie) << k.x << " " << k.y;
        if (b) EXPECT_EQ(info.nCategorie, int(std::lround(k.x)));
    }
    // Equal screen distance: the first series in forward order wins.
    g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 5, 56, 2);
    g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, 5, 60, 2);
    CGrapheInfoXY info;
    ASSERT_TRUE(m_d->__bMiseAJourInfoXYCourbe(g, 5, 58, 58, info));
    EXPECT_EQ(info.nSerie, 1);
    EXPECT_EQ(info.adValeurs[0], 56);
    // Through the screen: the pointer at (75, 188) is 31 on the values axis.
    CGrapheInfoXY info2;
    m_d->vGetInfoXY(g, CPoint2D(75, 188), 0, info2);
    EXPECT_EQ(info2.nSerie, 1);
    EXPECT_EQ(info2.nCategorie, 2);
}

// Category at an X value: rounded half away from zero; out of 32 bits none.
TEST_F(JournalCourbe, CategorieDepuisX) {
    Prepare(0, 0);
    const struct {
        double x;
        int c;
    } cas[] = {{2.5, 3}, {2.49, 2}, {-2.5, -3}, {-0.4, 0}, {1e12, -1}, {NAN, -1}, {INFINITY, -1}};
    for (const auto& k : cas) EXPECT_EQ(CDessinGrapheCourbe::s_nCalculeCategorieDepuisXGraphe(k.x, g), k.c) << k.x;
}

// Pixel positions: a point with a value; without one, true for the
// language's X query (Y unchanged), else false with error 60023; a
// horizontal chart refuses the control's request.
TEST_F(JournalCourbe, PositionsPixel) {
    Prepare(0, 0);
    CPoint2D pt;
    EXPECT_TRUE(m_d->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 2, pt, nullptr));
    EXPECT_EQ(pt, CPoint2D(75, 190));
    pt = CPoint2D(0, -7);
    EXPECT_TRUE(m_d->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_LANGAGE_X, 1, 3, pt, nullptr));
    EXPECT_EQ(pt, CPoint2D(125, -7));
    _CXErrorModule6 err;
    EXPECT_FALSE(m_d->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 3, pt, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), int(GRFERR_POINT_SANS_VALEUR));
    g->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    EXPECT_FALSE(m_d->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 2, pt, nullptr));
}

// The category range: the chart's categories when the axis shows them all;
// two more beyond each end of a zoomed axis, within the categories.
TEST_F(JournalCourbe, BornesDesCategories) {
    Prepare(0, 0);
    const struct {
        double dMin, dMax;
        int nPremiere, nDerniere;
    } cas[] = {{1, 6, 1, 6}, {3, 4, 1, 6}, {3.2, 3.8, 2, 5}, {4, 4, 2, 6}, {-5, 20, 1, 6}, {NAN, NAN, 1, 6}};
    for (const auto& k : cas) {
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = k.dMin, x.dMax = k.dMax;
        const auto st = m_d->vstCalculeBornesCategorie(g);
        EXPECT_EQ(st.nPremier, k.nPremiere) << k.dMin << " " << k.dMax;
        EXPECT_EQ(st.nDernier, k.nDerniere) << k.dMin << " " << k.dMax;
    }
}

// Identity answers of the drawer, line and area.
TEST_F(JournalCourbe, Identite) {
    Prepare(1, 0);
    EXPECT_EQ(m_d->veGetTypeGraphique(), 24);
    EXPECT_TRUE(m_d->vbDessineAxeSurDonnees(g));
    EXPECT_FALSE(m_d->vbAfficheZeroOrdonnees(g));
    EXPECT_EQ(m_d->veGetPositionnementValeurs(g), 0);
    EXPECT_EQ(m_d->vnNbBarres(g), 0);
    EXPECT_EQ(m_d->vnGetPasSerie(g, 1), 1);
    CDessinGrapheCourbe l(0);
    EXPECT_EQ(l.veGetTypeGraphique(), 2);
    g->clGetParamDessin().stDivers.nProfondeur3D = 10;
    EXPECT_EQ(l.vbDessineAxeSurDonnees(g), g->nGetProfondeur() == 0);
}

// The legend symbols in the rectangle (100, 40)-(128, 54): the line chart a
// horizontal segment through y 47 with a pen at least 4 wide; the area
// chart the rising diagonal (100, 54)-(128, 40) over its filled triangle;
// both clipped to the rectangle and with a marker of size 12.
TEST_F(JournalCourbe, SymbolesDeLegende) {
    for (const int bAire : {0, 1}) {
        Prepare(bAire, 0);
        const tagRECT rc{100, 40, 128, 54};
        EXPECT_TRUE(m_d->vbTraceCarreLegende(g, 1, &rc));
        const std::vector<std::string> v = Lignes();
        std::vector<std::string> w;
        for (const std::string& s : v)
            if (s.rfind("DessineLigne", 0) == 0 || s.rfind("RemplitPolygone", 0) == 0 || s.rfind("Clip", 0) == 0 ||
                s == "SauveEtat" || s == "RestaureEtat")
                w.push_back(s);
        ASSERT_GE(w.size(), 4u) << bAire;
        EXPECT_EQ(w[0], "SauveEtat");
        EXPECT_EQ(w[1], "ClipRectangle 100,40,28,14 0");
        if (bAire) {
            EXPECT_EQ(w[2], "RemplitPolygone B:0,#ff4040ff P:- [100,54 128,40 128,54]");
            EXPECT_EQ(w[3], "DessineLigne P:0,4,#c00000ff,aa 100,54 128,40");
        } else {
            EXPECT_EQ(w[2], "DessineLigne P:0,4,#c00000ff,aa 100,47 128,47");
        }
        // The marker of size 28 x 3 / 7 = 12 at the centre x 114 and the
        // segment's starting y, after the clipping is restored.
        const std::vector<std::string> m = Appels("RemplitEllipse");
        ASSERT_EQ(m.size(), 1u) << bAire;
        EXPECT_EQ(m[0], std::string("RemplitEllipse B:0,#ff4040ff P:0,1,#c00000ff,aa ") +
                            (bAire ? "102,42,25,25" : "102,35,25,25"));
        EXPECT_EQ(v.back(), m[0]);
        TearDown();
    }
}

// 200 categories on the 300 x 200 plot with markers of 4: 50 points are
// worth drawing. With down-sampling on (the default) series 2 is drawn
// through the sampler's 50 kept categories, so its smoothed line is one
// polyline of at most 20 x 49 + 1 vertices, and 50 markers; with it off,
// every category: at most 20 x 199 + 1 vertices and 200 markers.
TEST_F(JournalCourbe, LissageSurLesPointsEchantillonnes) {
    for (const int bEchantillonnage : {1, 0}) {
        Prepare(0, 1);
        CData& data = g->clGetData();
        for (int c = 1; c <= 200; ++c)
            data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, c, 50 + 40 * std::sin(c * 0.3), 2);
        data.bSetLissageSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 1, 2);
        g->clGetParamDessin().bEchantillonnage = bEchantillonnage;
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 1, x.dMax = 200, x.dEchelle = 1.5, x.dOffset = -0.75;
        g->CalculeCategoriesVisibles();
        ASSERT_EQ(g->nGetDerniereCategorieVisible(), 200);
        ASSERT_EQ(m_d->__nGetNbPointOptimalPourDessin(g, 2), 50);
        g->ViderCacheEchantillons();
        m_d->vDessine(g);
        const int nPoints = bEchantillonnage ? 50 : 200;
        std::vector<std::string> asLignes;
        for (const std::string& s : Appels("DessinePolyligne"))
            if (s.find(kBLEU) != std::string::npos) asLignes.push_back(s);
        ASSERT_EQ(asLignes.size(), 1u) << bEchantillonnage;
        const size_t nSommets = kvgrf_essai::SommetsPolyligne(asLignes[0]).size();
        EXPECT_GE(nSommets, size_t(nPoints)) << bEchantillonnage;
        EXPECT_LE(nSommets, size_t(20 * (nPoints - 1) + 1)) << bEchantillonnage;
        size_t nMarques = 0;
        for (const std::string& s : Appels("RemplitEllipse"))
            if (s.find("P:0,1,#0000c0") != std::string::npos) ++nMarques;
        EXPECT_EQ(nMarques, size_t(nPoints)) << bEchantillonnage;
        TearDown();
    }
}

}  // namespace essaicourbe
