// The drawing primitives every chart kind shares, each drawn into a
// recording painter and checked call by call: point markers, gradient
// rectangles, relief bands, legend squares, turned texts; and one raster
// drawing probed at pixels computed here (the legend square's centre, the
// background just outside the legend).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Stylo.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/model/Graphe.h"
#include "charts/testing/GrapheCadreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"

using kvgrf_essai::CGrapheCadreEssai;
using kvgrfessai::CApiPeintre;

namespace {

class Primitives : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(200, 100, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        m_clGraphe.SetDestinationPeintre(m_piPeintre);
    }
    void TearDown() override {
        m_clGraphe.SetDestinationPeintre(nullptr);
        if (m_piPeintre) m_piPeintre->Release();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    // The lines drawn since the last call.
    std::vector<std::string> Lignes() {
        auto v = kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_piPeintre));
        std::vector<std::string> nouvelles(v.begin() + static_cast<long>(m_nVues), v.end());
        m_nVues = v.size();
        return nouvelles;
    }

    IPeintre* m_piPeintre = nullptr;
    CGrapheCadreEssai m_clGraphe;
    size_t m_nVues = 0;
};

// Markers of radius 3 at (10, 20): circle in the box (7, 17) to (14, 24),
// diamond, triangle, square, cross; types 9, -1 and -2 draw nothing.
TEST_F(Primitives, PointMarkersByType) {
    const CBrosse clBrosse{CCouleur(0x0000FF)};
    const CStylo clStylo(STYLO_PLEIN, 1, CCouleur(0));
    const std::string B = "B:0,#ff0000ff", P = "P:0,1,#000000ff";
    const struct {
        int eType;
        std::vector<std::string> attendu;
    } cas[] = {
        {0, {"RemplitEllipse " + B + " " + P + " 7,17,7,7"}},
        {5, {"RemplitEllipse " + B + " " + P + " 7,17,7,7"}},
        {1, {"RemplitPolygone " + B + " " + P + " [7,20 10,17 13,20 10,23]"}},
        {2, {"RemplitPolygone " + B + " " + P + " [7,23 10,17 13,23]"}},
        {7, {"RemplitPolygone " + B + " " + P + " [7,23 10,17 13,23]"}},
        {3, {"RemplitPolygone " + B + " " + P + " [7,17 13,17 13,23 7,23]"}},
        {6, {"RemplitPolygone " + B + " " + P + " [7,17 13,17 13,23 7,23]"}},
        {4, {"DessineLigne " + P + " 7,17 13,23", "DessineLigne " + P + " 7,23 13,17"}},
        {9, {}},
        {-1, {}},
        {-2, {}},
    };
    for (const auto& c : cas) {
        Graphe::s_DessinePoint(m_piPeintre, c.eType, clBrosse, clStylo, CPoint2D(10, 20), 3);
        EXPECT_EQ(Lignes(), c.attendu) << c.eType;
    }
    // Without a painter nothing happens.
    Graphe::s_DessinePoint(nullptr, 0, clBrosse, clStylo, CPoint2D(10, 20), 3);
}

// A gradient rectangle needs left < right and top < bottom; vertical runs
// at 90 degrees. A rectangle is a four-point polygon; a relief band is the
// polygon raised by the depth (kind 4 draws with depth 10).
TEST_F(Primitives, GradientRectanglesPolygonsAndReliefBands) {
    m_clGraphe.DegradeRect(10, 10, 0, 20, CCouleur(0), CCouleur(0xFFFFFF), true, 255);
    m_clGraphe.DegradeRect(10, 20, 5, 5, CCouleur(0), CCouleur(0xFFFFFF), true, 255);
    EXPECT_TRUE(Lignes().empty());
    m_clGraphe.DegradeRect(10, 30, 0, 20, CCouleur(0), CCouleur(0xFFFFFF), true, 128);
    m_clGraphe.DegradeRect(10, 30, 0, 20, CCouleur(0), CCouleur(0xFFFFFF), false, 255);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"RemplitRectangleDegrade #00000080,#ffffff80,90 10,0,20,20",
                                                  "RemplitRectangleDegrade #000000ff,#ffffffff,0 10,0,20,20"}));
    m_clGraphe.Rectangle(CStylo(STYLO_PLEIN, 2, CCouleur(0)), CBrosse(CCouleur(0xFF)), 1, 2, 30, 40);
    EXPECT_EQ(Lignes(), std::vector<std::string>{"RemplitPolygone B:0,#ff0000ff P:0,2,#000000ff [1,2 30,2 30,40 1,40]"});
    m_clGraphe.clGetParamDessin().stDivers.nProfondeur3D = 10;
    m_clGraphe.DessineLigneRelief(0, 50, 40, 60, CCouleur(0xFF), CCouleur(0), 200);
    EXPECT_EQ(Lignes(),
              std::vector<std::string>{"RemplitPolygone B:0,#ff0000c8 P:0,1,#000000ff [0,50 10,40 50,50 40,60]"});
}

// The legend square of a colour: solid without gradient, outlined in the
// lighter shade (word 188) or element colour 4; with gradient, from twice
// lighter to the colour (kind 24: the reverse), or with word 200 from the
// lighter shade along the category axis, at the series opacity.
TEST_F(Primitives, LegendSquareColoursAndGradients) {
    STGrapheInfoDivers& d = m_clGraphe.clGetParamDessin().stDivers;
    const tagRECT rc = kvgrfdessin::rcDe(5, 5, 15, 15);
    d.bDegrade = 0;
    m_clGraphe.TraceCarreLegendeCouleur(1, &rc, 0x000080);
    d.bCarreLegendeClair = 0;
    m_clGraphe.TraceCarreLegendeCouleur(1, &rc, 0x000080);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"RemplitRectangle B:0,#800000ff P:0,1,#c04040ff 5,5,10,10",
                                                  "RemplitRectangle B:0,#800000ff P:0,1,#c0c0c0ff 5,5,10,10"}));
    d.bDegrade = 1;
    d.bCarreLegendeClair = 1;
    d.bDegradeCarreLegende = 0;
    d.nOpaciteDefaut = 200;
    // 0x000080 lighter: 0x4040C0; twice: 0x8080FF.
    m_clGraphe.TraceCarreLegendeCouleur(1, &rc, 0x000080);
    d.eType = 24;
    m_clGraphe.TraceCarreLegendeCouleur(1, &rc, 0x000080);
    d.bDegradeCarreLegende = 1;
    d.bHorizontalCategorie = 0;
    m_clGraphe.TraceCarreLegendeCouleur(1, &rc, 0x000080);
    EXPECT_EQ(Lignes(), (std::vector<std::string>{
                            "RemplitRectangleDegrade #ff8080c8,#800000c8,0 5,5,10,10",
                            "DessineContourRectangle P:0,1,#c04040ff 5,5,10,10",
                            "RemplitRectangleDegrade #800000c8,#ff8080c8,0 5,5,10,10",
                            "DessineContourRectangle P:0,1,#c04040ff 5,5,10,10",
                            "RemplitRectangleDegrade #c04040c8,#800000c8,90 5,5,10,10",
                            "DessineContourRectangle P:0,1,#c04040ff 5,5,10,10",
                        }));
}

// Texts placed by their alignment bits around a point, measured without
// drawing, and turned by 90 degrees: the box exchanges width and height and
// the turned font draws from the box's bottom-left corner; every box drawn
// widens the text bounds.
TEST_F(Primitives, TextAlignmentMeasureAndTurnedText) {
    IPolice* piPolice = m_clGraphe.piCreePoliceGraphe(&m_clGraphe.clGetParamDessin().astPolices[1].stLogFont, 1);
    ASSERT_NE(piPolice, nullptr);
    Lignes();
    // "Mois" in 15 px: 36 x 15.
    tagSIZE sz{};
    EXPECT_EQ(m_clGraphe.DessineTexteGraphe(piPolice, CCouleur(0), L"Mois", 100, 50, 0, GRF_ALIGN_DROITE | GRF_ALIGN_BAS, 1, &sz), 15);
    EXPECT_EQ(sz.cx, 36);
    m_clGraphe.DessineTexteGraphe(piPolice, CCouleur(0), L"Mois", 100, 50, 0, GRF_ALIGN_CENTRE_H | GRF_ALIGN_CENTRE_V, 1);
    STDessinTexteGraphe st;
    st.piPolice = piPolice;
    st.pszTexte = L"Mois";
    st.rcCible = kvgrfdessin::rcDe(10, 10, 10, 10);
    EXPECT_EQ(m_clGraphe.DessineTexteGrapheEx(st, GRF_TEXTE_MESURE, &sz), 15);
    st.bHorizontal = 0;
    EXPECT_EQ(m_clGraphe.DessineTexteGrapheEx(st, GRF_TEXTE_DESSINE, &sz), 36);
    EXPECT_EQ(sz.cx, 15);
    const auto lignes = Lignes();
    std::vector<std::string> textes;
    for (const auto& l : lignes)
        if (l.rfind("DessineTexte ", 0) == 0) textes.push_back(l);
    ASSERT_EQ(textes.size(), 3u);
    EXPECT_NE(textes[0].find("\"Mois\" 64,35,36,15"), std::string::npos) << textes[0];
    EXPECT_NE(textes[1].find("\"Mois\" 82,43,36,15"), std::string::npos) << textes[1];
    EXPECT_NE(textes[2].find(",900 "), std::string::npos) << textes[2];
    EXPECT_NE(textes[2].find("\"Mois\" 10,46,36,15"), std::string::npos) << textes[2];
    const tagRECT& rcTextes = m_clGraphe.GetRectTextes();
    EXPECT_EQ(rcTextes.left, 10);
    EXPECT_EQ(rcTextes.top, 10);
    EXPECT_EQ(rcTextes.right, 118);
    EXPECT_EQ(rcTextes.bottom, 58);
    piPolice->Release();
}

// A point of series 1 (marker type 3, the square) with the chart's point
// size 4: radius 4 (larger than the line thickness); its value drawn at
// (x + 5, y + 5), or left of the point (x - 4 - text width) when it would
// pass the free area's right edge.
TEST_F(Primitives, PointWithItsMarkerAndItsValue) {
    CData& d = m_clGraphe.clGetData();
    ASSERT_TRUE(d.bAddValeur(m_clGraphe.piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 12.5, 2));
    ASSERT_TRUE(d.bSetTypePointSerie(m_clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE), 1, 3, 2));
    CParamGraphe& p = m_clGraphe.clGetParamDessin();
    p.stDivers.nTaillePt = 4;
    p.anComplements[0] = 1;
    m_clGraphe.rcGetLibre() = kvgrfdessin::rcDe(0, 0, 200, 100);
    const CBrosse clBrosse{CCouleur(0x0000FF)};
    const CStylo clStylo(STYLO_PLEIN, 1, CCouleur(0));
    m_clGraphe.DessinePoint(1, 1, clStylo, clBrosse, 50, 50, 12.5, true, 0);
    auto l = Lignes();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "RemplitPolygone B:0,#ff0000ff P:0,1,#000000ff [46,46 54,46 54,54 46,54]");
    auto position = [](const std::vector<std::string>& v) {
        for (const auto& s : v)
            if (s.rfind("DessineTexte ", 0) == 0) return s.substr(s.rfind(' ') + 1);
        return std::string();
    };
    const std::string sPos = position(l);
    ASSERT_EQ(sPos.rfind("55,55,", 0), 0u) << sPos;
    const int w = std::stoi(sPos.substr(6));
    // Near the right edge: to the left of the point.
    m_clGraphe.rcGetLibre().right = 60;
    m_clGraphe.DessinePoint(1, 1, clStylo, clBrosse, 50, 50, 12.5, true, 0);
    EXPECT_EQ(position(Lignes()).rfind(std::to_string(50 - 4 - w) + ",55,", 0), 0u);
    // Without the value shown: the marker alone.
    m_clGraphe.DessinePoint(1, 1, clStylo, clBrosse, 50, 50, 12.5, false, 0);
    EXPECT_EQ(Lignes().size(), 1u);
    // No point size: no marker; the radius is then the line thickness (1)
    // and the value goes at (x + 2, y + 2).
    p.stDivers.nTaillePt = 0;
    m_clGraphe.rcGetLibre().right = 200;
    m_clGraphe.DessinePoint(1, 1, clStylo, clBrosse, 50, 50, 12.5, false, 0);
    EXPECT_TRUE(Lignes().empty());
    m_clGraphe.DessinePoint(1, 1, clStylo, clBrosse, 50, 50, 12.5, true, 0);
    l = Lignes();
    EXPECT_EQ(l.front().rfind("piCreeIPolice", 0), 0u);
    EXPECT_EQ(position(l).rfind("52,52,", 0), 0u) << position(l);
}

// Drawn through the raster back end: the pixel at the centre of the legend
// square is the
// series colour; just outside the legend nothing is drawn.
TEST(PrimitivesRaster, LegendSquareAndBackgroundByPixelProbes) {
    CApiPeintre& api = CApiPeintre::Instance();
    ASSERT_TRUE(api.bPret()) << dlerror();
    api.pfnSetRendu(0);
    CGrapheCadreEssai g;
    g.SetMainPnt(api.pfnMainPnt());
    g.clGetParamDemande().stRectDestination = tagRECT{0, 0, 320, 240};
    ASSERT_TRUE(g.clGetData().bAddValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 1, 2));
    ASSERT_TRUE(g.clGetData().bSetLabelSerie(g.piGetPaletteCouleur(PROVENANCE_SERIE), 1, L"Nord", 2));
    ASSERT_TRUE(g.clGetData().bSetCouleurSerie(g.piGetPaletteCouleur(PROVENANCE_SERIE), 1, 0x0000FF, 2));
    g.SetPosTitre(0);
    g.SetPosLegende(1);
    g.CopieParamPourDessin();
    IImagePNT* pi = g.piEnregistreImage(tagSIZE{320, 240});
    api.pfnSetRendu(-1);
    ASSERT_NE(pi, nullptr);
    // The raster back end measures with the real face: the square's place
    // comes from the legend's rectangle. One side item in one row: the
    // legend is 10 + (10 + row height) high; the square sits 10 in from the
    // left, in the middle of its row, 10 below the top.
    const tagRECT rcL = g.GetRectLegende();
    const int nLigne = rcL.bottom - rcL.top - 20;
    ASSERT_GE(nLigne, 10);
    const int x = rcL.left + 10 + 5, y = rcL.top + 10 + (nLigne - 10) / 2 + 5;
    ILecteurPixelsPNT* piLecteur = pi->piGetLecteurPixels(nullptr, 4);
    ASSERT_NE(piLecteur, nullptr);
    ASSERT_TRUE(piLecteur->bDebuteLecture());
    uint8_t p[4] = {};
    ASSERT_TRUE(piLecteur->bLitPixel(x, y, p));
    EXPECT_EQ(p[2], 255);  // red (B, G, R, A)
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[3], 255);
    // Outside the legend, left of its frame: nothing drawn (transparent).
    ASSERT_TRUE(piLecteur->bLitPixel(rcL.left - 5, y, p));
    EXPECT_EQ(p[3], 0);
    piLecteur->TermineLecture();
    piLecteur->Release();
    pi->Release();
}

}  // namespace
