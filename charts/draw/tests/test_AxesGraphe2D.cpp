// The frame services of the 2D chart with axes drawn into the recording
// painter and checked call by call against hand-worked figures: flat and
// relief lines (cut where they pass behind an axis), ticks on each side,
// axis lines with their hit-test zones, the values grid, the plot clipping,
// rectangles in chart coordinates, the nine-image fallback; and whole
// drawings of charts without data or with absurd bounds, which draw their
// frame and return.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/values/Any.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

using kvgrfessai::CApiPeintre;
using kvgrfessai::CSupportDessinEssai;

namespace {

// Plot (20, 10) to (180, 90); origin at its bottom left; values 0 to 100
// over the plot's height (0 at y 90, 100 at y 10), graduations every 25.
class AxesGraphe2D : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(200, 100, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        m_clGraphe.SetDestinationPeintre(m_piPeintre);
        m_clGraphe.SetRectGraphe(tagRECT{20, 10, 180, 90});
        m_clGraphe.SetOriginePourTest(CPoint2D(20, 90), CPoint2D(180, 90));
        CAxe& y = m_clGraphe.clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = 0, y.dMax = 100, y.dPas = 25, y.nPremiereGraduation = 0, y.nDerniereGraduation = 4;
        y.dEchelle = -0.8, y.dOffset = 90;
        Param().stDivers.nProfondeur3D = 0;
    }
    void TearDown() override {
        m_clGraphe.SetDestinationPeintre(nullptr);
        if (m_piPeintre) m_piPeintre->Release();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    CParamGraphe& Param() { return m_clGraphe.clGetParamDessin(); }
    // The calls recorded since the last look.
    std::vector<std::string> Lignes() {
        auto v = kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_piPeintre));
        std::vector<std::string> nouvelles(v.begin() + static_cast<long>(m_nVues), v.end());
        m_nVues = v.size();
        return nouvelles;
    }

    IPeintre* m_piPeintre = nullptr;
    CGraphe2DAvecAxe m_clGraphe{DESSIN_HISTOGRAMME};
    size_t m_nVues = 0;
};

const std::string NOIR = "P:0,1,#000000ff";

// Flat lines: the segment, then its last pixel; an empty or reversed range
// draws nothing.
TEST_F(AxesGraphe2D, FlatLinesDrawTheirEndPixel) {
    m_clGraphe.DessineLigneH(10, 50, 80, CCouleur(0), CCouleur(0), CCouleur(0));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"DessineLigne " + NOIR + " 10,80 50,80",
                                                  "DessineLigne " + NOIR + " 50,80 49,80"}));
    m_clGraphe.DessineLigneV(15, 40, 70, CCouleur(0), CCouleur(0), CCouleur(0));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"DessineLigne " + NOIR + " 70,15 70,40",
                                                  "DessineLigne " + NOIR + " 70,40 70,39"}));
    m_clGraphe.DessineLigneH(50, 50, 80, CCouleur(0), CCouleur(0), CCouleur(0));
    m_clGraphe.DessineLigneV(40, 15, 70, CCouleur(0), CCouleur(0), CCouleur(0));
    EXPECT_TRUE(Lignes().empty());
}

// Depth 5. A horizontal line at y 40 from x 10 to 50 passes behind the
// vertical axis at x 20: the segment right of the axis first, then the axis
// band is cut out and the segment left of it follows. A vertical line at x
// 100 from y 20 to 95 crosses the horizontal axis at y 90 likewise.
TEST_F(AxesGraphe2D, ReliefLinesAreCutAtTheAxes) {
    Param().stDivers.nProfondeur3D = 5;
    const std::string B = "B:0,#000000ff";
    m_clGraphe.DessineLigneH(10, 50, 40, CCouleur(0), CCouleur(0), CCouleur(0));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{
                            "SauveEtat",
                            "RemplitPolygone " + B + " " + NOIR + " [20,40 25,35 55,35 50,40]",
                            "ClipPolygone [20,10 26,5 26,85 20,90] 1",
                            "RemplitPolygone " + B + " " + NOIR + " [10,40 15,35 25,35 20,40]",
                            "RestaureEtat",
                        }));
    m_clGraphe.DessineLigneV(20, 95, 100, CCouleur(0), CCouleur(0), CCouleur(0));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{
                            "SauveEtat",
                            "RemplitPolygone " + B + " " + NOIR + " [100,20 105,15 105,85 100,90]",
                            "ClipPolygone [20,91 25,85 185,85 180,91] 1",
                            "RemplitPolygone " + B + " " + NOIR + " [100,90 105,85 105,90 100,95]",
                            "RestaureEtat",
                        }));
    // A line at or below the horizontal axis takes the axis band out first.
    m_clGraphe.DessineLigneH(100, 150, 90, CCouleur(0), CCouleur(0), CCouleur(0));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{
                            "SauveEtat",
                            "ClipPolygone [20,91 25,85 185,85 180,91] 1",
                            "RemplitPolygone " + B + " " + NOIR + " [100,90 105,85 155,85 150,90]",
                            "RestaureEtat",
                        }));
}

// Default ticks are 3 pixels long and point away from the texts; level
// ticks have their length, start at their offset and point toward the
// texts; a secondary default tick in mode 1 points the other way.
TEST_F(AxesGraphe2D, TicksPointAwayFromOrTowardTheTexts) {
    const struct {
        int bVertical, nLongueur, nOffset;
        std::string attendu;
    } cas[] = {
        // Across the horizontal axis at y 90, texts below: up from 87 to 90.
        {0, 0, 0, "50,87 50,90"},
        // A level tick 12 long, 4 from the axis, toward the texts below.
        {0, 12, 4, "50,94 50,106"},
        // Across the vertical axis at x 20, texts left: right from 20 to 23.
        {1, 0, 0, "20,50 23,50"},
        {1, 6, 2, "12,50 18,50"},
    };
    for (const auto& c : cas) {
        m_clGraphe.DessineTrait(c.bVertical, 50, 0, 0, c.nLongueur, c.nOffset);
        const auto v = Lignes();
        ASSERT_EQ(v.size(), 2u) << c.attendu;
        EXPECT_EQ(v[0], "DessineLigne " + NOIR + " " + c.attendu);
    }
}

// Axis lines of a flat chart whose category axis is horizontal: the
// category axis along y 90, the values axis along x 20; each stores its
// rectangle grown by 4 as zone 3 (horizontal) or 4 (vertical).
TEST_F(AxesGraphe2D, AxisLinesAndTheirZones) {
    m_clGraphe.DessineAxe();
    EXPECT_EQ(Lignes(), (std::vector<std::string>{
                            "DessineLigne " + NOIR + " 20,90 180,90",
                            "DessineLigne " + NOIR + " 180,90 179,90",
                            "DessineLigne " + NOIR + " 20,10 20,90",
                            "DessineLigne " + NOIR + " 20,90 20,89",
                        }));
    const tagRECT& h = m_clGraphe.GetRectZone(3);
    const tagRECT& v = m_clGraphe.GetRectZone(4);
    EXPECT_EQ((std::vector<int>{h.left, h.top, h.right, h.bottom}), (std::vector<int>{16, 86, 184, 94}));
    EXPECT_EQ((std::vector<int>{v.left, v.top, v.right, v.bottom}), (std::vector<int>{16, 6, 24, 94}));
    EXPECT_FALSE(m_clGraphe.bDessinAxeEnCours());
    // Both switches off: nothing.
    Param().stAxes.bGraduationsXVisibles = 0;
    Param().stAxes.bGraduationsYVisibles = 0;
    m_clGraphe.DessineAxe();
    EXPECT_TRUE(Lignes().empty());
}

// Flat values grid: one straight line per graduation, at y 90, 70, 50, 30
// and 10, in the grid colour (0xC8C8C8).
TEST_F(AxesGraphe2D, FlatValuesGridIsStraightLines) {
    m_clGraphe.DessineQuadrillageY();
    const std::string G = "DessineLigne P:0,1,#c8c8c8ff ";
    EXPECT_EQ(Lignes(), (std::vector<std::string>{G + "20,90 180,90", G + "20,70 180,70", G + "20,50 180,50",
                                                  G + "20,30 180,30", G + "20,10 180,10"}));
    // With depth 5 each line runs to the back plane: (20, 70), (25, 65), (185, 65).
    Param().stDivers.nProfondeur3D = 5;
    m_clGraphe.DessineQuadrillageY();
    const auto v = Lignes();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[2], G + "20,70 25,65");
    EXPECT_EQ(v[3], G + "25,65 185,65");
}

// A step fixed far too small for its range never asks for more lines than
// the plot has pixels.
TEST_F(AxesGraphe2D, AbsurdGraduationCountIsBounded) {
    CAxe& y = m_clGraphe.clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dMax = 1e300, y.dPas = 1e-300, y.nDerniereGraduation = INT32_MAX, y.dEchelle = -80 / 1e300;
    m_clGraphe.DessineQuadrillageY();
    m_clGraphe.DessineTraitY();
    const auto v = Lignes();
    EXPECT_LE(v.size(), 2u * (160 + 80 + 2) * 2);
    EXPECT_FALSE(v.empty());
}

// The plot clip with depth 5: (20, 5) to (186, 91); rectangles are ordered,
// filled and outlined; without a nine-image drawer a bar falls back to a
// plain rectangle with a black border.
TEST_F(AxesGraphe2D, ClipAndRectangles) {
    Param().stDivers.nProfondeur3D = 5;
    const tagRECT rc{20, 10, 180, 90};
    m_clGraphe.ClipRect(&rc);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"ClipRectangle 20,5,166,86 0"}));
    Param().stDivers.nProfondeur3D = 0;
    m_clGraphe.DessineRectangle(50, 80, 40, 20, CCouleur(0x0000FF), CCouleur(0), 255);
    EXPECT_EQ(Lignes(),
              (std::vector<std::string>{"RemplitPolygone B:0,#ff0000ff " + NOIR + " [40,20 50,20 50,80 40,80]"}));
    // Chart coordinates with the category axis vertical: x and y exchange.
    Param().stDivers.bHorizontalCategorie = 0;
    m_clGraphe.DessineRectangleXY(20, 40, 80, 50, CCouleur(0x0000FF), CCouleur(0), 255);
    EXPECT_EQ(Lignes(),
              (std::vector<std::string>{"RemplitPolygone B:0,#ff0000ff " + NOIR + " [40,20 50,20 50,80 40,80]"}));
    Param().stDivers.bHorizontalCategorie = 1;
    // The settings are not read on the fallback path.
    alignas(16) unsigned char abParam[256]{};
    m_clGraphe.DessineRectangleXY9Images(40, 20, 50, 80, CCouleur(0x00FF00), L"barre.png",
                                         *reinterpret_cast<const STParam9Images*>(abParam), 128);
    const auto v = Lignes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].rfind("RemplitPolygone B:0,#00ff0080 " + NOIR, 0), 0u) << v[0];
}

// Whole drawings on the default 640 x 480 chart: no series, or values
// bounds of plus and minus 1e300, draw the frame, the grids and both axis
// lines (the category axis across the plot, the values axis along its left
// side) and return.
TEST_F(AxesGraphe2D, DrawingWithoutDataDrawsAFrame) {
    const auto Contient = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (double dBorne : {0.0, 1e300}) {
        m_clGraphe.clGetParamDemande().stAxes.bBornesYDefinies = dBorne != 0;
        m_clGraphe.clGetParamDemande().stAxes.dMinY = -dBorne;
        m_clGraphe.clGetParamDemande().stAxes.dMaxY = dBorne;
        m_clGraphe.CopieParamPourDessin();
        m_clGraphe.Draw();
        const auto v = Lignes();
        // Values from -1e300 to 1e300 put the category axis at 0, halfway
        // between y 25 (under the empty title's band) and 479.
        const std::string y = dBorne == 0 ? "479" : "252";
        EXPECT_TRUE(Contient(v, "DessineLigne " + NOIR + " 0," + y + " 639," + y)) << dBorne;
        EXPECT_TRUE(Contient(v, "DessineLigne " + NOIR + " 0,25 0,479")) << dBorne;
        EXPECT_TRUE(Contient(v, "DessineLigne P:0,1,#c8c8c8ff 0,479 639,479")) << dBorne;
        // Saved and restored states pair up.
        EXPECT_EQ(std::count(v.begin(), v.end(), "SauveEtat"), std::count(v.begin(), v.end(), "RestaureEtat"));
    }
    // Neither grid flag: neither the grids nor the frame (no grid colour at all).
    m_clGraphe.clGetParamDemande().stAxes.bQuadrillageVertical = 0;
    m_clGraphe.clGetParamDemande().stAxes.bQuadrillageHorizontal = 0;
    m_clGraphe.CopieParamPourDessin();
    m_clGraphe.Draw();
    const auto v = Lignes();
    EXPECT_TRUE(
        std::none_of(v.begin(), v.end(), [](const std::string& l) { return l.find("#c8c8c8") != std::string::npos; }));
    EXPECT_TRUE(Contient(v, "DessineLigne " + NOIR + " 0,25 0,479"));
}

// Graduation texts: along a horizontal axis with the texts below, centred
// at the position 4 pixels under the axis; with the texts above, bottom
// aligned 4 pixels over it; an empty text draws nothing.
TEST_F(AxesGraphe2D, GraduationTextPositions) {
    CAxe& x = m_clGraphe.clGetAxeNoConst(GRF_AXE_CATEGORIES);
    CGraphe2DAvecAxe::STDescDessinGraduation st;
    st.pszTexte = L"25";
    st.nPosition = 70;
    tagSIZE sz{0, 0};
    m_clGraphe.DessineGraduation(x, st, GRF_TEXTE_MESURE, &sz);
    EXPECT_TRUE(Lignes().size() >= 1);
    ASSERT_GT(sz.cx, 0);
    m_clGraphe.DessineGraduation(x, st, GRF_TEXTE_DESSINE, nullptr);
    const tagRECT& rc = m_clGraphe.GetRectTextes();
    EXPECT_EQ(rc.left, 70 - sz.cx / 2);
    EXPECT_EQ(rc.top, 94);
    st.pszTexte = L"";
    Lignes();
    m_clGraphe.DessineGraduation(x, st, GRF_TEXTE_DESSINE, nullptr);
    EXPECT_TRUE(Lignes().empty());
}

// Axis titles: the category title (texts below) takes a band as thick as
// its text plus 5 off the plot's bottom and is written at the bottom of the
// saved rectangle, its strip stored as zone 1; the values title (texts
// left) takes its band off the left and its strip is zone 2.
TEST_F(AxesGraphe2D, AxisTitlesTakeTheirBandsAndZones) {
    ASSERT_TRUE(Param().bSetTexte(1, L"Mois"));
    ASSERT_TRUE(Param().bSetTexte(2, L"Ventes"));
    const tagRECT rcSauve{20, 10, 180, 90};
    m_clGraphe.AjusteTitreAxe();
    const tagRECT P = m_clGraphe.rcGetRectGraphe();
    m_clGraphe.DessineTitreAxe(rcSauve);
    const tagRECT& z1 = m_clGraphe.GetRectZone(1);
    const tagRECT& z2 = m_clGraphe.GetRectZone(2);
    const int h = z1.bottom - z1.top;
    ASSERT_GT(h, 0);
    EXPECT_EQ((std::vector<int>{z1.left, z1.bottom, z1.right}), (std::vector<int>{P.left, 90, P.right}));
    EXPECT_EQ(P.bottom, 90 - h - 5);
    const int e = z2.right - z2.left;
    EXPECT_EQ(e, h);
    EXPECT_EQ((std::vector<int>{z2.left, z2.top, z2.bottom}), (std::vector<int>{20, P.top, P.bottom}));
    EXPECT_EQ(P.left, 20 + e + 5);
    EXPECT_EQ(P.top, 10);
    EXPECT_EQ(P.right, 180);
}

// A rectangle with relief (depth 5): the face, then the top face along its
// top edge and the right face along its right edge, each a relief band in
// its own saved state (neither crosses an axis here).
TEST_F(AxesGraphe2D, ReliefRectangleHasTopAndRightFaces) {
    Param().stDivers.nProfondeur3D = 5;
    m_clGraphe.DessineRectangle(40, 20, 50, 80, CCouleur(0x0000FF), CCouleur(0), 255);
    const auto v = Lignes();
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0], "RemplitPolygone B:0,#ff0000ff " + NOIR + " [40,20 50,20 50,80 40,80]");
    const auto Finit = [](const std::string& l, const std::string& s) {
        return l.size() >= s.size() && l.compare(l.size() - s.size(), s.size(), s) == 0;
    };
    EXPECT_EQ(v[1], "SauveEtat");
    EXPECT_TRUE(Finit(v[2], NOIR + " [40,20 45,15 55,15 50,20]")) << v[2];
    EXPECT_EQ(v[3], "RestaureEtat");
    EXPECT_TRUE(Finit(v[5], NOIR + " [50,20 55,15 55,75 50,80]")) << v[5];
    // The faces are a lighter and a darker shade of the fill.
    EXPECT_EQ(v[2].find("#ff0000ff"), std::string::npos);
    EXPECT_EQ(v[5].find("#ff0000ff"), std::string::npos);
}

// Secondary mode 2 (two-sided bars, category axis vertical): the values
// lines run from the plot's left to the leftmost origin x (80) at the
// origin's y (90) and from the rightmost origin x (100) to the plot's right
// at the secondary origin's y (10); category lines at both origins' x.
TEST_F(AxesGraphe2D, SecondaryMode2AxisLines) {
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(40));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 1, 5, 40));
    ASSERT_TRUE(g->clGetData().bSetAxeSecondaireSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, true, 40));
    g->CopieParamPourDessin();
    g->clGetParamDessin().stDivers.eModeAxeSecondaire = 2;
    g->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    g->clGetParamDessin().stDivers.nProfondeur3D = 0;
    ASSERT_EQ(g->eGetAxeSecondaire(), 2);
    g->SetDestinationPeintre(m_piPeintre);
    g->SetRectGraphe(tagRECT{20, 10, 180, 90});
    g->SetOriginePourTest(CPoint2D(100, 90), CPoint2D(80, 10));
    Lignes();
    g->DessineAxe();
    const std::string L = "DessineLigne " + NOIR + " ";
    EXPECT_EQ(Lignes(), (std::vector<std::string>{L + "20,90 80,90", L + "80,90 79,90", L + "100,10 180,10",
                                                   L + "180,10 179,10", L + "80,10 80,90", L + "80,90 80,89",
                                                   L + "100,10 100,90", L + "100,90 100,89"}));
    g->SetDestinationPeintre(nullptr);
}

// Category ticks with a second graduation level (as a time scale adds):
// categories 1 to 3 at x 50, 100, 150 with default ticks (up, texts
// below); level 0 is 20 pixels thick, level 1 12: separators across the
// plot at y 90 + 20 = 110 and, after the last level, 110 + 12 = 122; the
// level's first graduation gets no tick, the next ones a 12 pixel tick
// from 110 to 122, toward the texts.
TEST_F(AxesGraphe2D, SecondLevelTicksAndSeparators) {
    CAxe& x = m_clGraphe.clGetAxeNoConst(GRF_AXE_CATEGORIES);
    x.dMin = 1, x.dMax = 3, x.dPas = 1, x.nPremiereGraduation = 1, x.nDerniereGraduation = 3;
    x.dEchelle = 50, x.dOffset = 0;
    x.nTailleNiveau0 = 20;
    IIterateurGraduation* pi = new CIterateurGraduationSimple(1, 3, 1);
    x.AddNiveau(CSousAxe(pi, 12));
    pi->vRelease();
    m_clGraphe.DessineTraitX();
    const std::string L = "DessineLigne " + NOIR + " ";
    EXPECT_EQ(Lignes(), (std::vector<std::string>{
                            L + "50,87 50,90", L + "50,90 50,89", L + "100,87 100,90", L + "100,90 100,89",
                            L + "150,87 150,90", L + "150,90 150,89", L + "20,110 180,110", L + "180,110 179,110",
                            L + "20,122 180,122", L + "180,122 179,122", L + "100,110 100,122", L + "100,122 100,121",
                            L + "150,110 150,122", L + "150,122 150,121"}));
}

// ---- Whole drawings of a bar chart against golden logs ----

class DessinBarres : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_clSupport.piMainPnt = api.pfnMainPnt();
    }
    void TearDown() override {
        m_p.reset();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    // A chart of the kind, three series (Nord red, Sud green, Est blue) over
    // categories 1 to 10, value of series s at category c: 10 s + c (times
    // nSigne), no legend.
    void Cree(int eType, double dSigne) {
        m_p.reset(Graphe::s_pclNewGraphe(eType));
        m_p->SetNom(L"G");
        m_p->SetMainPnt(m_clSupport.piMainPnt);
        m_p->SetSupportDessin(&m_clSupport);
        m_p->SetPosLegende(0);
        const uint32_t couleurs[] = {0x0000FF, 0x00FF00, 0xFF0000};
        CData& d = m_p->clGetData();
        for (int s = 1; s <= 3; ++s) {
            for (int c = 1; c <= 10; ++c)
                ASSERT_TRUE(
                    d.bSetValeur(m_p->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, dSigne * (10.0 * s + c), 4));
            ASSERT_TRUE(d.bSetCouleurSerie(m_p->piGetPaletteCouleur(PROVENANCE_SERIE), s, couleurs[s - 1], 4));
        }
    }
    std::vector<std::string> Dessine() {
        m_p->Dessine(0, 0);
        EXPECT_EQ(m_p->nGetErreur(), GRF_CODE_AUCUN);
        return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_clSupport.piPeintre));
    }

    CSupportDessinEssai m_clSupport;
    std::unique_ptr<Graphe> m_p;
};

// 320 x 240 support: chart rectangle (7, 7, 313, 233) after the inner
// margin; no title, no legend; relief depth 10 (the default). Values 11 to
// 40: graduations 0 to 40 every 5. The values texts ("0" 7 wide, "40" 13
// wide) go left of the values axis, right-aligned 4 pixels from it: the
// widest passes the plot's left by 13 + 4 = 17, so the plot starts at 24;
// value 0 lies on the plot's bottom, and "0" (11 high) centred on it passes
// the chart's bottom 233 by 6, so the bottom is 227 and "0" is drawn at
// y 227 - 11 / 2 = 222, right edge 24 - 4 = 20, so x 13. Bars: 10 categories over 289 pixels,
// 28.9 per category; (28.9 - 2 x 10) / 3 < 5, so the spacing of 10 goes and
// each bar is 28.9 / 3 wide: series 1 of category 1 from 24 to 34 (rounded).
TEST_F(DessinBarres, VerticalBarsByGoldenLog) {
    Cree(4, 1);
    const auto v = Dessine();
    const auto Contient = [&](const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    EXPECT_TRUE(Contient("DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"0\" 13,222,7,11"));
    EXPECT_TRUE(Contient("RemplitPolygone B:0,#ff0000ff P:0,1,#ff4040ff [24,173 34,173 34,227 24,227]"));
    // The data clip of the plot (24, 32, 313, 227) with the depth: from
    // (24, 22) to (324, 228).
    EXPECT_TRUE(Contient("ClipRectangle 24,22,300,206 0"));
    kvgrf_essai::CompareJournalDore(v, "barres_3x10.log");
}

// The same chart with horizontal bars (kind 27) and with negative values.
TEST_F(DessinBarres, HorizontalAndNegativeBarsByGoldenLog) {
    Cree(27, 1);
    kvgrf_essai::CompareJournalDore(Dessine(), "barres_3x10_horizontales.log");
    Cree(4, -1);
    kvgrf_essai::CompareJournalDore(Dessine(), "barres_3x10_negatives.log");
}

// A backward category axis (categories run right to left): category 1's
// group at the right end, series 1 rightmost. The values axis stands half
// a category before category 1, the plot's right side (x 296), and its
// texts go to its right (the backward axis inverts the side), left-aligned
// at 296 + 4 + depth 10 = 310 on the back plane (y less the depth): "0"
// centred on 233 - 10 = 223, so y 218. They may reach the chart's right
// plus the depth (323), which the fitting allows.
TEST_F(DessinBarres, BackwardCategoryAxisByGoldenLog) {
    Cree(4, 1);
    m_p->SetOrientation(1, 2, 3);
    const auto v = Dessine();
    const auto Contient = [&](const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    EXPECT_TRUE(Contient("RemplitPolygone B:0,#ff0000ff P:0,1,#ff4040ff [286,179 296,179 296,233 286,233]"));
    EXPECT_TRUE(Contient("DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"0\" 310,218,7,11"));
    kvgrf_essai::CompareJournalDore(v, "barres_3x10_categories_inversees.log");
}

// Horizontal bars (kind 27) with series 3 on a secondary axis (mode 1):
// a second values axis line on the other side of the plot, its ticks
// pointing the other way and its texts on the other side.
TEST_F(DessinBarres, SecondaryAxisMode1ByGoldenLog) {
    Cree(27, 1);
    ASSERT_TRUE(m_p->clGetData().bSetAxeSecondaireSerie(m_p->piGetPaletteCouleur(PROVENANCE_SERIE), 3, true, 4));
    m_p->CopieParamPourDessin();
    ASSERT_EQ(m_p->eGetAxeSecondaire(), 1);
    const auto v = Dessine();
    const auto Contient = [&](const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    // Plot (10, 47, 306, 218) once the texts are fitted (the empty title's
    // band leaves 32 at the top; the secondary texts 11 high, bottom-aligned
    // 4 above the secondary line, reach 17, 15 above it). Values axis along
    // y 218, secondary along y 47; at value 0 (x 10) the
    // primary tick points up, 215 to 218, the secondary one down, 47 to 50.
    EXPECT_TRUE(Contient("DessineLigne " + NOIR + " 10,218 306,218"));
    EXPECT_TRUE(Contient("DessineLigne " + NOIR + " 10,47 306,47"));
    EXPECT_TRUE(Contient("DessineLigne " + NOIR + " 10,215 10,218"));
    EXPECT_TRUE(Contient("DessineLigne " + NOIR + " 10,47 10,50"));
    // Secondary "0" centred on x 10, its bottom 4 above the line: (7, 32).
    EXPECT_TRUE(Contient("DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"0\" 7,32,7,11"));
    kvgrf_essai::CompareJournalDore(v, "barres_3x10_secondaire_1.log");
}

// Values graduations fixed at every unit for 0 to 40 over the plot's 195
// pixels (32 to 227) lie under 5 pixels apart: each is compared with the
// one before it, written or not, so the drawing writes only the first,
// "0" (the fitting pass, over a taller plot, may write others).
TEST_F(DessinBarres, CloseValuesGraduationsWriteOnlyTheFirst) {
    Cree(4, 1);
    m_p->SetPasY(1);
    const auto v = Dessine();
    const auto itClip = std::find(v.begin(), v.end(), "ClipRectangle 24,22,300,206 0");
    ASSERT_NE(itClip, v.end());
    std::vector<std::string> asTextes;
    for (auto it = itClip; it != v.end(); ++it)
        if (it->rfind("DessineTexte", 0) == 0) asTextes.push_back(*it);
    EXPECT_EQ(asTextes,
              (std::vector<std::string>{"DessineTexte F:\"Arial\",11,0,0 T:0,0,0,0,#000000ff \"0\" 13,222,7,11"}));
}

// Bad input: all-equal values, a single category, no series, negative
// values (or both signs) on a logarithmic axis, values of 1e300 and a step
// of 1e-300 the application fixed: each drawing draws its frame (the values axis along
// the plot's left side from the plot's top), leaves no pending error and
// pairs every saved painter state with a restore.
TEST_F(DessinBarres, BadInputDrawsAFrameAndReturns) {
    const struct {
        const char* pszCas;
        void (*pfnPrepare)(Graphe&);
    } cas[] = {
        {"all equal",
         [](Graphe& g) {
             for (int s = 1; s <= 3; ++s)
                 for (int c = 1; c <= 10; ++c)
                     g.clGetData().bSetValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, 7, 4);
         }},
        {"one category",
         [](Graphe& g) {
             g.SupprimeDonnees();
             g.clGetData().bSetValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 1, 5, 4);
         }},
        {"no series", [](Graphe& g) { g.SupprimeDonnees(); }},
        {"negative on a logarithmic axis",
         [](Graphe& g) {
             g.clGetParamDemande().stDivers.bLogarithmique = 1;
             for (int s = 1; s <= 3; ++s)
                 for (int c = 1; c <= 10; ++c)
                     g.clGetData().bSetValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, -100.0 * c * s, 4);
         }},
        {"both signs on a logarithmic axis",
         [](Graphe& g) {
             g.clGetParamDemande().stDivers.bLogarithmique = 1;
             for (int c = 1; c <= 10; ++c)
                 g.clGetData().bSetValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, -100.0 * c, 4);
         }},
        {"1e300 and a step of 1e-300",
         [](Graphe& g) {
             g.clGetData().bSetValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), 2, 5, 1e300, 4);
             g.SetPasY(1e-300);
         }},
    };
    for (const auto& c : cas) {
        Cree(4, 1);
        c.pfnPrepare(*m_p);
        const auto v = Dessine();
        EXPECT_EQ(std::count(v.begin(), v.end(), "SauveEtat"), std::count(v.begin(), v.end(), "RestaureEtat"))
            << c.pszCas;
        EXPECT_TRUE(std::any_of(v.begin(), v.end(),
                                [](const std::string& l) { return l.rfind("DessineLigne P:0,1,#c8c8c8ff", 0) == 0; }))
            << c.pszCas;
        EXPECT_LT(v.size(), 20000u) << c.pszCas;
    }
}

// Manual layout: title and legend come after the data and the texts.
TEST_F(DessinBarres, ManualLayoutDrawsTitleAfterTheData) {
    Cree(4, 1);
    m_p->SetTitre(L"Ventes");
    m_p->clGetParamDemande().stDivers.bDispositionManuelle = 1;
    const auto v = Dessine();
    const auto itBarre = std::find_if(v.begin(), v.end(), [](const std::string& l) {
        return l.rfind("RemplitPolygone B:0,#ff0000ff", 0) == 0;
    });
    const auto itTitre = std::find_if(v.begin(), v.end(), [](const std::string& l) {
        return l.rfind("DessineTexte", 0) == 0 && l.find("\"Ventes\"") != std::string::npos;
    });
    ASSERT_NE(itBarre, v.end());
    ASSERT_NE(itTitre, v.end());
    EXPECT_LT(itBarre - v.begin(), itTitre - v.begin());
    EXPECT_EQ(std::count(v.begin(), v.end(), "SauveEtat"), std::count(v.begin(), v.end(), "RestaureEtat"));
}

// Category labels A to J on the bar chart; a second level walking every
// fifth graduation from the first (categories 1 and 6, as a time scale's
// months over its days) writes the label of 1 centred between categories 1
// and 6 and that of 6 between 6 and the last graduation, one level further
// from the axis than level 0.
TEST_F(DessinBarres, SecondLevelTextsAreCentredBetweenTheirGraduations) {
    Cree(4, 1);
    const wchar_t* noms[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J"};
    for (int c = 1; c <= 10; ++c) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValueFromUNICODE(noms[c - 1]);
        m_p->SetLabelCategorie(c, cl);
    }
    const auto v = Dessine();
    EXPECT_NE(std::find_if(v.begin(), v.end(), [](const std::string& l) { return l.find(" \"J\" ") != std::string::npos; }),
              v.end());
    CGraphe2DAvecAxe* g = m_p->vpclCastToGraphe2DAvecAxe();
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    ASSERT_EQ(g->dGradX(x.nPremiereGraduation), 1);
    IIterateurGraduation* pi = new CIterateurGraduationSimple(x.nPremiereGraduation, x.nDerniereGraduation, 5);
    x.AddNiveau(CSousAxe(pi, 15));
    pi->vRelease();
    const size_t nAvant = v.size();
    g->SetDestinationPeintre(m_clSupport.piPeintre);
    g->DessineGraduationX();
    g->SetDestinationPeintre(nullptr);
    const auto w = kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_clSupport.piPeintre));
    std::vector<std::string> asNiveau;
    const int yNiveau = g->ptGetOrigine().y + 4 + x.nGetPositionNiveauPixel(1);
    for (size_t i = nAvant; i < w.size(); ++i)
        if (w[i].rfind("DessineTexte", 0) == 0 && w[i].find("," + std::to_string(yNiveau) + ",") != std::string::npos)
            asNiveau.push_back(w[i]);
    ASSERT_EQ(asNiveau.size(), 2u);
    EXPECT_NE(asNiveau[0].find(" \"A\" "), std::string::npos);
    EXPECT_NE(asNiveau[1].find(" \"F\" "), std::string::npos);
    // "A" centred on the middle of categories 1 and 6.
    const int xMilieu = (g->nXToScreen(1) + g->nXToScreen(6)) / 2;
    const size_t nGuillemet = asNiveau[0].rfind("\" ");
    const int xTexte = std::stoi(asNiveau[0].substr(nGuillemet + 2));
    const int nLarge = std::stoi(asNiveau[0].substr(asNiveau[0].find(',', asNiveau[0].find(',', nGuillemet) + 1) + 1));
    EXPECT_EQ(xTexte, xMilieu - nLarge / 2) << asNiveau[0];
}

}  // namespace
