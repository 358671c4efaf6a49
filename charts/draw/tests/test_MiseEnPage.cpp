// The layout of a chart (chart rectangle, title band, legend grid,
// anchoring, warnings) and the shared drawing of the title and the legend,
// drawn into the painter stand-in's recording back end. Whole drawings are
// compared with hand-written logs in charts/tests/golden/; the figures of
// each log are worked out in the test's comment from the layout rules and
// the drawing metrics (title gap 10, legend inner spacing 10, square 10,
// item gap 10). The recording painter measures a text of n characters in a
// font of h pixels as round(0.6 h n) by h (one line per "\n").
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/testing/PeerTool.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/model/Graphe.h"
#include "charts/testing/GrapheCadreEssai.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

using kvgrf_essai::CGrapheCadreEssai;
using kvgrfessai::CApiPeintre;
using kvgrfessai::CSupportDessinEssai;

namespace {

std::string sGolden(const std::string& sNom) { return std::string(KV_GOLDEN_DIR) + "/" + sNom; }

class MiseEnPage : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_clSupport.piMainPnt = api.pfnMainPnt();
        m_pclGraphe = new CGrapheCadreEssai;
        m_pclGraphe->SetNom(L"G");
        m_pclGraphe->SetMainPnt(m_clSupport.piMainPnt);
        m_pclGraphe->SetSupportDessin(&m_clSupport);
    }
    void TearDown() override {
        delete m_pclGraphe;
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    // Three series: Nord red, Sud green, Est blue (colours are 0xBBGGRR).
    void TroisSeries() {
        const wchar_t* noms[] = {L"Nord", L"Sud", L"Est"};
        const uint32_t couleurs[] = {0x0000FF, 0x00FF00, 0xFF0000};
        CData& d = m_pclGraphe->clGetData();
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(d.bAddValeur(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN), i + 1, 10.0 * (i + 1), 2));
            ASSERT_TRUE(d.bSetLabelSerie(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), i + 1, noms[i], 2));
            ASSERT_TRUE(d.bSetCouleurSerie(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), i + 1, couleurs[i], 2));
        }
    }
    std::vector<std::string> Dessine() {
        m_pclGraphe->Dessine(0, 0);
        EXPECT_EQ(m_pclGraphe->nGetErreur(), GRF_CODE_AUCUN);
        return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_clSupport.piPeintre));
    }
    static tagRECT R(int l, int t, int r, int b) { return kvgrfdessin::rcDe(l, t, r, b); }
    static void ExpectRect(const tagRECT& a, const tagRECT& b) {
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.right, b.right);
        EXPECT_EQ(a.bottom, b.bottom);
    }

    CSupportDessinEssai m_clSupport;
    CGrapheCadreEssai* m_pclGraphe = nullptr;
};

// 320 x 240 support: the chart rectangle (0, 0, 320, 240) less the inner
// margin of 7 is (7, 7, 313, 233).
// Title "Ventes" (15 px): 54 x 15; band top 7, bottom min(233, 7 + 15 + 10)
// = 32; drawn centred at the top: x = 7 + (306 - 54) / 2 = 133, y = 7.
// Legend at the right, items Nord 26, Sud 20, Est 20 wide, 11 high (11 px
// font); cell 26 x 11 (at least the square, 10). Start (10, 10), side
// legend + 2 x 10 = (30, 10); one column of three rows: width 30 + (26 + 20
// + 10) = 86, height 10 + 3 x (10 + 11) = 73, which fits the free area
// (306 x 201). Centred: top 32 + (201 - 73) / 2 = 96, bottom 169; right 313,
// left 227, shrunk by 10 on both sides: (237, 96, 303, 169), 66 x 73.
// Items: square left 237 + 10 = 247, text left 257 + 10 = 267, 26 wide;
// rows at 96 + 10 + 21 i: 106, 127, 148, each 11 high, the 10 px square in
// the middle of the row (top + 0).
TEST_F(MiseEnPage, TitleAtTheTopAndLegendAtTheRightByGoldenLog) {
    TroisSeries();
    m_pclGraphe->SetTitre(L"Ventes");
    m_pclGraphe->SetPosLegende(1);
    const auto journal = Dessine();
    kvgrf_essai::CompareJournalDore(journal, "titre_haut_legende_droite.log");
    ExpectRect(m_pclGraphe->GetRectTitreCourant(), R(7, 7, 313, 32));
    ExpectRect(m_pclGraphe->GetRectLegende(), R(237, 96, 303, 169));
    ExpectRect(m_pclGraphe->GetRectZone(0), R(7, 7, 313, 233));
    ExpectRect(m_pclGraphe->GetRectZone(5), R(237, 96, 303, 169));
    ExpectRect(m_pclGraphe->GetRectGrapheFinal(), R(7, 32, 227, 233));
    // The band's height and the legend's width went into both parameter sets.
    for (const CParamGraphe* p : {&m_pclGraphe->clGetParamDessin(), &m_pclGraphe->clGetParamDemande()}) {
        EXPECT_EQ(p->stDivers.anMarges[2], 25);
        EXPECT_EQ(p->stDivers.anMarges[1], 86);
        const int32_t titre[4] = {7, 7, 32, 313}, legende[4] = {96, 237, 169, 303};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p->stDivers.anRectTitre[i], titre[i]);
            EXPECT_EQ(p->stDivers.anRectLegende[i], legende[i]);
        }
    }
}

// Title "Ligne 1\r\nLigne 2" at the bottom: the longest line "Ligne 1\r" is
// 8 characters: 72 x 30 (two lines of 15). Band top max(7, 233 - 30 - 10) =
// 193, bottom 233; drawn centred at the bottom: x = 7 + (306 - 72) / 2 = 124,
// y = 233 - 30 = 203, as a multi-line block. Bottom margin 40.
// Legend at the bottom in one row: start (10, 10 + 20); width 10 + (20 + 26
// + 10) + (20 + 20 + 10) x 2 = 166, height 30 + (10 + 11) = 51. Centred in
// the free width 306: left 7 + 70 = 77, right 243; bottom 193, top 142;
// shrunk by 10 at top and bottom: (77, 152, 243, 183). Squares at 87, 143,
// 193 (previous text's right + 10), texts at 107, 163, 213; rows at 162.
TEST_F(MiseEnPage, TwoLineTitleAtTheBottomAndLegendAtTheBottomByGoldenLog) {
    TroisSeries();
    m_pclGraphe->SetTitre(L"Ligne 1\r\nLigne 2");
    m_pclGraphe->SetPosTitre(4);
    m_pclGraphe->SetPosLegende(4);
    const auto journal = Dessine();
    kvgrf_essai::CompareJournalDore(journal, "titre_bas_legende_bas.log");
    ExpectRect(m_pclGraphe->GetRectTitreCourant(), R(7, 193, 313, 233));
    ExpectRect(m_pclGraphe->GetRectLegende(), R(77, 152, 243, 183));
    EXPECT_EQ(m_pclGraphe->clGetParamDemande().stDivers.anMarges[3], 51);
}

// 320 x 60 support, no title, legend at the right, eight items "Serie1" to
// "Serie8" (40 x 11). Free area (7, 7, 313, 53), 46 high. Columns 1 to 7
// give heights 178, 94, 73, 52, 52, 52, 52 (10 + rows x 21), none within
// 46; at 8 columns the rows fall below 2: back to one column, 100 x 178.
// Taller than the side: top 7, bottom 53; right 313, left 213, shrunk:
// (223, 7, 303, 53). Rows at 17 and 38 end at 28 and 49 (within 53 - 1);
// the third (59 to 70) does not fit and ends the walk: two items drawn.
TEST_F(MiseEnPage, LegendThatOverflowsStopsAtTheFirstItemThatDoesNotFit) {
    m_clSupport.szTaille = tagSIZE{320, 60};
    CData& d = m_pclGraphe->clGetData();
    for (int i = 1; i <= 8; ++i) {
        const std::wstring s = L"Serie" + std::to_wstring(i);
        ASSERT_TRUE(d.bAddValeur(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN), i, i, 2));
        ASSERT_TRUE(d.bSetLabelSerie(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), i, s.c_str(), 2));
        ASSERT_TRUE(d.bSetCouleurSerie(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), i, 0x808080, 2));
    }
    m_pclGraphe->SetPosTitre(0);
    m_pclGraphe->SetPosLegende(1);
    const auto journal = Dessine();
    kvgrf_essai::CompareJournalDore(journal, "legende_debordement.log");
    ExpectRect(m_pclGraphe->GetRectLegende(), R(223, 7, 303, 53));
}

}  // namespace

namespace {

// The legend at each position, no title, in the 320 x 240 chart (free area
// (7, 7, 313, 233), 306 x 226), three items 26, 20, 20 wide.
// Side (1, 2): one column, 86 x 73, centred: top 7 + (226 - 73) / 2 = 83,
// shrunk by 10 left and right. Top and bottom (3, 4): one row, 166 x 51,
// centred: left 7 + (306 - 166) / 2 = 77, shrunk by 10 top and bottom.
struct CasPosition {
    int ePos;
    tagRECT rcLegende;
    tagRECT rcLibre;
    int nMarge;   // index of the margin written (left, right, top, bottom), -1 none
    int nValeur;
};
TEST_F(MiseEnPage, LegendAtEachPositionTakesItsSideAndWritesItsMargin) {
    const CasPosition cas[] = {
        {1, R(237, 83, 303, 156), R(7, 7, 227, 233), 1, 86},
        {2, R(17, 83, 83, 156), R(93, 7, 313, 233), 0, 86},
        {3, R(77, 17, 243, 48), R(7, 58, 313, 233), 2, 51},
        {4, R(77, 192, 243, 223), R(7, 7, 313, 182), 3, 51},
        {0, R(0, 0, 0, 0), R(7, 7, 313, 233), -1, 0},
    };
    TroisSeries();
    m_pclGraphe->SetPosTitre(0);
    for (const CasPosition& c : cas) {
        SCOPED_TRACE(c.ePos);
        for (int i = 0; i < 4; ++i) m_pclGraphe->clGetParamDemande().stDivers.anMarges[i] = -7;
        m_pclGraphe->SetPosLegende(c.ePos);
        Dessine();
        ExpectRect(m_pclGraphe->GetRectLegende(), c.rcLegende);
        ExpectRect(m_pclGraphe->GetRectGrapheFinal(), c.rcLibre);
        for (int i = 0; i < 4; ++i)
            for (const CParamGraphe* p : {&m_pclGraphe->clGetParamDessin(), &m_pclGraphe->clGetParamDemande()})
                EXPECT_EQ(p->stDivers.anMarges[i], i == c.nMarge ? c.nValeur : -7) << i;
    }
}

// The legend alone at the left and at the top, by golden log. Left: the
// rectangle (17, 83, 83, 156) of the table above; squares at 17 + 10 = 27,
// texts at 47 (a column 26 wide), rows at 83 + 10 + 21 i. Top: (77, 17, 243,
// 48), one row: squares at 87, 143, 193, texts at 107, 163, 213, the row at
// 17 + 10 = 27.
TEST_F(MiseEnPage, LegendAtTheLeftAndAtTheTopByGoldenLog) {
    TroisSeries();
    m_pclGraphe->SetPosTitre(0);
    for (const auto& c : {std::make_pair(2, "legende_gauche.log"), std::make_pair(3, "legende_haut.log")}) {
        m_pclGraphe->SetPosLegende(c.first);
        // Each drawing takes a new painter, whose journal starts empty.
        kvgrf_essai::CompareJournalDore(Dessine(), c.second);
    }
}

// Four items of equal size at the right of a chart too low for one column:
// 320 x 80, free (7, 7, 313, 73), 66 high; items "S1".."S4" (13 x 11).
// One column: 10 + 4 x 21 = 94 > 66; two columns of two rows: 52, width
// 30 + 2 x (13 + 30) = 116: two columns.
TEST_F(MiseEnPage, LegendOfFourItemsThatDoNotFitOneColumnBecomesTwoColumnsOfTwoRows) {
    m_clSupport.szTaille = tagSIZE{320, 80};
    CData& d = m_pclGraphe->clGetData();
    for (int i = 1; i <= 4; ++i) {
        const std::wstring s = L"S" + std::to_wstring(i);
        ASSERT_TRUE(d.bAddValeur(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN), i, i, 2));
        ASSERT_TRUE(d.bSetLabelSerie(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), i, s.c_str(), 2));
    }
    m_pclGraphe->SetPosTitre(0);
    m_pclGraphe->SetPosLegende(1);
    const auto journal = Dessine();
    // Centred: top 7 + (66 - 52) / 2 = 14; right 313, left 197, shrunk: (207, 14, 303, 66).
    ExpectRect(m_pclGraphe->GetRectLegende(), R(207, 14, 303, 66));
    // Squares: columns at 207 + 10 + (i mod 2) x (13 + 20 + 10), rows at 14 + 10 + (i / 2) x 21.
    std::vector<std::string> carres;
    for (const auto& l : journal)
        if (l.rfind("RemplitRectangle B:0,", 0) == 0) carres.push_back(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(carres, (std::vector<std::string>{"217,24,10,10", "260,24,10,10", "217,45,10,10", "260,45,10,10"}));
}

// Zones of a 300 x 300 reference area (thirds of 100): a centre on the
// boundary of two thirds is in the first; outside every third, or with bit
// 0x40000000, zone 0.
TEST(ZoneAncrage, CentreAgainstTheThirdsOfTheReferenceArea) {
    struct {
        tagRECT rc;
        int nZone;
    } cas[] = {
        {kvgrfdessin::rcDe(90, 40, 110, 60), 0},      // centre (100, 50): left column, top row
        {kvgrfdessin::rcDe(190, 40, 210, 60), 1},     // (200, 50): middle
        {kvgrfdessin::rcDe(140, 140, 160, 160), 4},   // centre of the area
        {kvgrfdessin::rcDe(240, 240, 260, 260), 8},
        {kvgrfdessin::rcDe(0, 140, 20, 160), 3},
        {kvgrfdessin::rcDe(291, 40, 311, 60), 0},     // (301, 50): beyond the right third
        {kvgrfdessin::rcDe(0x40000000, 0, 0x40000000, 0), 0},
        {kvgrfdessin::rcDe(-50, 240, -30, 260), 0},   // a negative centre has bit 0x40000000 set
    };
    for (const auto& c : cas) EXPECT_EQ(Graphe::__eGetZoneAncrage(c.rc, 300, 300), c.nZone) << c.rc.left;
    // Inclusive on all four sides.
    const tagRECT rc = kvgrfdessin::rcDe(10, 20, 30, 40);
    EXPECT_TRUE(Graphe::__bDansRectangle(10, 20, rc));
    EXPECT_TRUE(Graphe::__bDansRectangle(30, 40, rc));
    EXPECT_FALSE(Graphe::__bDansRectangle(31, 40, rc));
    EXPECT_FALSE(Graphe::__bDansRectangle(10, 19, rc));
}

// Manual layout, reference 320 x 240, drawn 640 x 480 (sx = sy = 2):
// a title rectangle (left 120, top 10, right 200, bottom 30) has its centre
// (160, 20) in the middle third: its left doubles (240), its width stays.
// In the right third (left 250, right 310; centre 280): right = 640 - (320 -
// 310) = 630. In the bottom-left zone (top 200, bottom 230; centre (20,
// 215)): bottom = 480 - (240 - 230) = 470, top 440. In the centre zone both
// edges scale: left 2 x 140, top 2 x 110.
TEST_F(MiseEnPage, ManualRectanglesAreAnchoredByTheirZone) {
    m_clSupport.szTaille = tagSIZE{640, 480};
    STGrapheInfoDivers& d = m_pclGraphe->clGetParamDemande().stDivers;
    d.bDispositionManuelle = 1;
    d.nLargeurRef = 320;
    d.nHauteurRef = 240;
    struct {
        int32_t anTitre[4];  // top, left, bottom, right
        tagRECT rcAttendu;
    } cas[] = {
        {{10, 120, 30, 200}, R(240, 10, 320, 30)},
        {{10, 250, 30, 310}, R(570, 10, 630, 30)},
        {{200, 10, 230, 30}, R(10, 440, 30, 470)},
        {{110, 140, 130, 180}, R(280, 220, 320, 240)},
    };
    for (const auto& c : cas) {
        std::copy(c.anTitre, c.anTitre + 4, d.anRectTitre);
        m_pclGraphe->CopieParamPourDessin();
        tagRECT rc;
        m_pclGraphe->_GetRectTitreManuel(&rc);
        ExpectRect(rc, c.rcAttendu);
    }
}

// A chart rectangle that starts at a negative position is not anchored: the
// manual rectangle stays where it is.
TEST_F(MiseEnPage, NoAnchoringOutsideTheChartRectangle) {
    m_clSupport.bPosition = true;
    m_clSupport.ptPosition = tagPOINT{-5, 0};
    STGrapheInfoDivers& d = m_pclGraphe->clGetParamDemande().stDivers;
    d.bDispositionManuelle = 1;
    d.nLargeurRef = 320;
    d.nHauteurRef = 240;
    const int32_t a[4] = {10, 120, 30, 200};
    std::copy(a, a + 4, d.anRectTitre);
    m_pclGraphe->CopieParamPourDessin();
    tagRECT rc;
    m_pclGraphe->_GetRectTitreManuel(&rc);
    ExpectRect(rc, R(120, 10, 200, 30));
}

// A hand-placed legend with automatic size, reference 320 x 240, at the
// right: placed at (left 200, top 50); the grid of three items (one column,
// 86 x 73) loses one square and one gap in width (66); the free bottom minus
// the inner spacing (230) lies below it, so nothing is cut. Its manual
// rectangle (200, 50) to (300, 120) has its centre (250, 85) in the middle
// row of the right third (zone 5). Drawn at 640 x 480: its right keeps its
// distance to the right edge (640 - (320 - 266) = 586) and its top doubles.
TEST_F(MiseEnPage, ManualLegendWithAutomaticSizeIsAnchored) {
    TroisSeries();
    m_pclGraphe->SetPosTitre(0);
    m_pclGraphe->SetPosLegende(1);
    STGrapheInfoDivers& d = m_pclGraphe->clGetParamDemande().stDivers;
    d.bDispositionManuelle = 1;
    d.nLargeurRef = 320;
    d.nHauteurRef = 240;
    const int32_t a[4] = {50, 200, 120, 300};
    for (const auto& c : {std::make_pair(tagSIZE{320, 240}, R(200, 50, 266, 123)),
                          std::make_pair(tagSIZE{640, 480}, R(520, 100, 586, 173))}) {
        std::copy(a, a + 4, d.anRectLegende);
        m_clSupport.szTaille = c.first;
        Dessine();
        ExpectRect(m_pclGraphe->GetRectLegende(), c.second);
    }
}

// A kind that shows values in its legend, legend at the top in one row:
// no separation, four gaps more: width 10 + (26 + 10) + (20 + 10) x 2 + 40
// = 146, centred: (87, 7) to (233, 58), shrunk: (87, 17, 233, 48). The first
// item's text comes first at 97, its square at 87 + 20 + 26 = 133; the second
// square starts at the first square's right (143), its text at 163; the
// third square at the previous text's right (183), its text at 203. Rows at
// 17 + 10.
class CGrapheValeursEssai final : public kvgrf_essai::CGrapheCadreEssai {
public:
    bool _vbLegendevaleur() override { return true; }
};
TEST_F(MiseEnPage, LegendOfAKindThatShowsValuesPutsEachTextBeforeItsSquare) {
    delete m_pclGraphe;
    m_pclGraphe = new CGrapheValeursEssai;
    m_pclGraphe->SetMainPnt(m_clSupport.piMainPnt);
    m_pclGraphe->SetSupportDessin(&m_clSupport);
    TroisSeries();
    m_pclGraphe->SetPosTitre(0);
    m_pclGraphe->SetPosLegende(3);
    const auto journal = Dessine();
    ExpectRect(m_pclGraphe->GetRectLegende(), R(87, 17, 233, 48));
    std::vector<std::string> carres, textes;
    for (const auto& l : journal) {
        if (l.rfind("RemplitRectangle B:0,", 0) == 0) carres.push_back(l.substr(l.rfind(' ') + 1));
        if (l.rfind("DessineTexte ", 0) == 0) textes.push_back(l.substr(l.rfind(' ') + 1));
    }
    EXPECT_EQ(carres, (std::vector<std::string>{"133,27,10,10", "143,27,10,10", "183,27,10,10"}));
    EXPECT_EQ(textes, (std::vector<std::string>{"97,27,26,11", "163,27,20,11", "203,27,20,11"}));
}

// At edit time an item without a label shows message 6103 with its number
// ("Series 1" in English); at run time it stays empty and draws no text.
TEST_F(MiseEnPage, EmptyLegendItemAtEditTimeShowsItsNumber) {
    ASSERT_TRUE(m_pclGraphe->clGetData().bAddValeur(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 5, 2));
    m_pclGraphe->SetPosTitre(0);
    m_pclGraphe->SetPosLegende(1);
    auto textes = [&]() {
        std::vector<std::string> v;
        for (const auto& l : Dessine())
            if (l.rfind("DessineTexte ", 0) == 0) v.push_back(l);
        return v;
    };
    EXPECT_TRUE(textes().empty());
    m_pclGraphe->SetModeEdition(true);
    const auto v = textes();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0].find("\"Series 1\"") != std::string::npos || v[0].find("\"S\xc3\xa9rie 1\"") != std::string::npos ||
                v[0].find("\"Serie 1\"") != std::string::npos)
        << v[0];
}

// Parameters from the control or the application in every combination
// the layout reads, sizes and factors of absurd magnitude included: the
// drawing ends without overflow (the sanitizers watch) and every rectangle
// it keeps is within 32 bits.
TEST_F(MiseEnPage, AbsurdParametersNeverBreakTheLayout) {
    TroisSeries();
    uint64_t x = 0x9E3779B97F4A7C15ull;
    auto hasard = [&]() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    const int32_t extremes[] = {0, 1, -1, 7, 320, -320, 16384, INT32_MAX, INT32_MIN, INT32_MAX / 2, INT32_MIN / 2};
    auto extreme = [&]() { return extremes[hasard() % (sizeof extremes / sizeof extremes[0])]; };
    const double facteurs[] = {1, 0.5, 2, 1e-9, 1e9, 0, -3};
    for (int i = 0; i < 360; ++i) {
        // The last ones through the raster back end.
        if (i == 300) CApiPeintre::Instance().pfnSetRendu(0);
        STGrapheInfoDivers& d = m_pclGraphe->clGetParamDemande().stDivers;
        d.ePosLegende = static_cast<int32_t>(hasard() % 5);
        d.ePosTitre = (hasard() % 3) == 0 ? 0 : (hasard() % 2 ? 3 : 4);
        d.bDispositionManuelle = static_cast<int32_t>(hasard() % 2);
        d.bMargeInterne = static_cast<int32_t>(hasard() % 2);
        d.bLegendeAutoTaille = static_cast<int32_t>(hasard() % 2);
        d.nLargeurRef = extreme();
        d.nHauteurRef = extreme();
        for (int32_t& n : d.anMarges) n = extreme();
        for (int32_t& n : d.anRectLegende) n = extreme();
        for (int32_t& n : d.anRectTitre) n = extreme();
        m_clSupport.szTaille = i < 300 ? tagSIZE{extreme(), extreme()} : tagSIZE{int32_t(hasard() % 400), int32_t(hasard() % 300)};
        m_clSupport.bPosition = hasard() % 2;
        m_clSupport.ptPosition = tagPOINT{extreme(), extreme()};
        m_clSupport.dZoomX = facteurs[hasard() % 7];
        m_clSupport.dZoomY = facteurs[hasard() % 7];
        m_pclGraphe->SetTitre(hasard() % 2 ? L"Ventes" : L"Ligne 1\r\nLigne 2");
        m_pclGraphe->RAZErreur();
        m_pclGraphe->SetSupportDessin(&m_clSupport);
        Graphe* p = m_pclGraphe;
        Graphe::s_Dessine(p, 0, 0);
        ASSERT_EQ(p, m_pclGraphe);
    }
}

// The automatic legend of random charts (size, position, number and length
// of the item texts) against an independent python3 reading of the layout
// rules (legende_ref.py).
TEST_F(MiseEnPage, AutomaticLegendAgainstAnIndependentReading) {
    uint64_t x = 0x2545F4914F6CDD1Dull;
    auto hasard = [&](uint64_t n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x % n;
    };
    m_pclGraphe->SetPosTitre(0);
    std::string sEntree;
    std::vector<tagRECT> obtenus;
    for (int i = 0; i < 60; ++i) {
        const int W = 120 + static_cast<int>(hasard(500)), H = 60 + static_cast<int>(hasard(400));
        const int ePos = 1 + static_cast<int>(hasard(4));
        const int n = 1 + static_cast<int>(hasard(12));
        m_pclGraphe->SupprimeDonnees();
        sEntree += std::to_string(W) + " " + std::to_string(H) + " " + std::to_string(ePos);
        for (int s = 1; s <= n; ++s) {
            const int nLongueur = 1 + static_cast<int>(hasard(12));
            ASSERT_TRUE(m_pclGraphe->clGetData().bAddValeur(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_DESSIN), s, s, 2));
            ASSERT_TRUE(m_pclGraphe->clGetData().bSetLabelSerie(m_pclGraphe->piGetPaletteCouleur(PROVENANCE_SERIE), s,
                                                                std::wstring(static_cast<size_t>(nLongueur), L'x').c_str(), 2));
            // The recording painter's width of a text of 11 px: round(6.6 n).
            sEntree += " " + std::to_string((66 * nLongueur + 5) / 10);
        }
        sEntree += "\n";
        m_clSupport.szTaille = tagSIZE{W, H};
        m_pclGraphe->SetPosLegende(ePos);
        Dessine();
        obtenus.push_back(m_pclGraphe->GetRectLegende());
    }
    std::ifstream f(KV_LEGENDE_REF);
    std::string sProgramme((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    std::istringstream is(sSortie);
    for (size_t i = 0; i < obtenus.size(); ++i) {
        tagRECT r{};
        ASSERT_TRUE(is >> r.left >> r.top >> r.right >> r.bottom) << i;
        SCOPED_TRACE(i);
        ExpectRect(obtenus[i], r);
    }
}

// Hand-placed title rectangles of random charts (reference size, drawn
// size and position, the rectangle anywhere in and around the reference
// area) anchored as an independent python3 reading of the rules says
// (ancrage_ref.py).
TEST_F(MiseEnPage, AnchoringAgainstAnIndependentReading) {
    uint64_t x = 0xD1B54A32D192ED03ull;
    auto hasard = [&](int64_t a, int64_t b) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<int>(a + static_cast<int64_t>(x % static_cast<uint64_t>(b - a + 1)));
    };
    STGrapheInfoDivers& d = m_pclGraphe->clGetParamDemande().stDivers;
    d.bDispositionManuelle = 1;
    std::string sEntree;
    std::vector<tagRECT> obtenus;
    for (int i = 0; i < 200; ++i) {
        d.nLargeurRef = hasard(30, 600);
        d.nHauteurRef = hasard(30, 600);
        m_clSupport.szTaille = tagSIZE{hasard(1, 1200), hasard(1, 1200)};
        m_clSupport.bPosition = hasard(0, 3) == 0;
        m_clSupport.ptPosition = tagPOINT{hasard(-20, 40), hasard(-20, 40)};
        const int g = hasard(-50, d.nLargeurRef + 50), h = hasard(-50, d.nHauteurRef + 50);
        const int32_t a[4] = {h, g, h + hasard(0, 80), g + hasard(0, 200)};  // top, left, bottom, right
        std::copy(a, a + 4, d.anRectTitre);
        m_pclGraphe->CopieParamPourDessin();
        tagRECT rcGraphe;
        m_pclGraphe->GetGrapheRect(&rcGraphe, 0);
        tagRECT rc;
        m_pclGraphe->_GetRectTitreManuel(&rc);
        obtenus.push_back(rc);
        for (int n : {int(rcGraphe.left), int(rcGraphe.top), int(rcGraphe.right), int(rcGraphe.bottom),
                      int(d.nLargeurRef), int(d.nHauteurRef), a[1], a[0], a[3], a[2]})
            sEntree += std::to_string(n) + " ";
        sEntree += "\n";
    }
    std::ifstream f(KV_ANCRAGE_REF);
    std::string sProgramme((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    std::istringstream is(sSortie);
    for (size_t i = 0; i < obtenus.size(); ++i) {
        tagRECT r{};
        ASSERT_TRUE(is >> r.left >> r.top >> r.right >> r.bottom) << i;
        SCOPED_TRACE(i);
        ExpectRect(obtenus[i], r);
    }
}

}  // namespace
