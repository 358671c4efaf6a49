// What the drawers read of each series: the series' own setting, or the
// chart-wide setting of the drawing parameters when the series has none;
// the series counts and drawn positions; the secondary-axis mode.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/model/Palette.h"
#include "charts/series/Data.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/ServicesEssai.h"

namespace {

using PGraphe = std::unique_ptr<Graphe>;

// The palette handed to each series setter of CData in these tests. It is asked from the chart
// itself, so a setter must be given the palette of the chart whose data it changes.
IPaletteCouleurGraphe* Palette(Graphe& g) { return g.piGetPaletteCouleur(PROVENANCE_SERIE); }

// A palette whose colour tells the index asked.
class CPaletteIndexee : public IPaletteCouleurGraphe {
public:
    // The count starts at 1 for the test's own hold, and a release only decrements it. The object
    // lives on the stack of a test, so it must never delete itself when the chart lets go of it.
    int vAddRef() override { return ++nCompte; }
    int vRelease() override { return --nCompte; }
    // The index is added to 0x100, so the colour read back gives the index the chart computed:
    // 0x101 means index 1 was asked. The offset also keeps index 0 distinct from a plain zero
    // colour.
    unsigned int vcrGetCouleur(long i) override { return 0x100u + static_cast<unsigned>(i); }
    int nCompte = 1;
};

// One reading: what series 2 is given (nothing when null), what the chart
// says, and the answer expected.
struct STCasLecture {
    const char* pszNom;
    // Brings a fresh chart to the state of the case, through the series data, the drawing
    // parameters or both.
    std::function<void(Graphe&)> prepare;
    // Takes the chart as const, so a reading cannot change what it reads. Booleans are turned into
    // int by the cases, so that one table can hold every kind of answer.
    std::function<int(const Graphe&)> lit;
    int nAttendu;
};

}  // namespace

// Each case pairs a state with one getter. Series 2 is the one set while series 1 is left out, so
// the getters are also read across a hole. The last argument of the setters repeats the kind the
// chart was created with, here 2.
TEST(GrapheSeries, LecturesAvecRepliSurLeGraphe) {
    // Turns a CData setter into a preparation step that fails the test if the setter refuses.
    // ASSERT_TRUE leaves only the lambda, so the reading of that case still runs afterwards.
    auto serie = [](std::function<bool(CData&, IPaletteCouleurGraphe*)> f) {
        return [f](Graphe& g) { ASSERT_TRUE(f(g.clGetData(), Palette(g))); };
    };
    // Writes the chart-wide side directly in the drawing parameters, with no setter and no check
    // in between.
    auto divers = [](std::function<void(STGrapheInfoDivers&)> f) {
        return [f](Graphe& g) { f(g.clGetParamDessin().stDivers); };
    };
    // Runs both steps in the order given. They are captured by value because the temporaries
    // passed in are gone by the time the case runs.
    auto et = [](std::function<void(Graphe&)> a, std::function<void(Graphe&)> b) {
        return [a, b](Graphe& g) { a(g), b(g); };
    };
    // A series that exists with no setting of its own (its colour set).
    auto existe = serie([](CData& d, IPaletteCouleurGraphe* p) { return d.bSetCouleurSerie(p, 2, 0x10, 2); });
    // Worked values: 300 is 0x12C and its low byte 0x2C is 44; size 7 at zoom 1.5 is 10.5, cut to
    // 10. An unset size at the same zoom gives 6 because a new chart holds 4. Cases that set only
    // one side lean on such defaults: smoothing off, advanced smoothing on, points joined,
    // complement switches off. Changing a default of a new chart therefore changes answers here.
    const STCasLecture cas[] = {
        // Opacity: negative gives the chart's default (byte at 112).
        {"opacity absent", divers([](auto& s) { s.nOpaciteDefaut = 200; }),
         [](const Graphe& g) { return g.nGetOpaciteSerie(2); }, 200},
        {"opacity unset", et(existe, divers([](auto& s) { s.nOpaciteDefaut = 90; })),
         [](const Graphe& g) { return g.nGetOpaciteSerie(2); }, 90},
        {"opacity 0", serie([](CData& d, auto* p) { return d.bSetOpaciteSerie(p, 2, 0, 2); }),
         [](const Graphe& g) { return g.nGetOpaciteSerie(2); }, 0},
        {"opacity 300 keeps its low byte", serie([](CData& d, auto* p) { return d.bSetOpaciteSerie(p, 2, 300, 2); }),
         [](const Graphe& g) { return g.nGetOpaciteSerie(2); }, 44},
        // Null values: -1 the chart's (word at 192).
        {"null values unset", et(existe, divers([](auto& s) { s.eDessinValeurNulle = 2; })),
         [](const Graphe& g) { return g.eGetDessinValeurNulle(2); }, 2},
        {"null values own 0", et(serie([](CData& d, auto* p) { return d.bSetDessinValeursNullesSerie(p, 2, 0, 2); }),
                                 divers([](auto& s) { s.eDessinValeurNulle = 2; })),
         [](const Graphe& g) { return g.eGetDessinValeurNulle(2); }, 0},
        // Smoothing: -1 the chart's (60), 1 yes, any other no.
        {"spline unset, chart on", divers([](auto& s) { s.bLissage = 1; }),
         [](const Graphe& g) { return int(g.bGetSpline(2)); }, 1},
        {"spline 1, chart off", serie([](CData& d, auto* p) { return d.bSetLissageSerie(p, 2, 1, 2); }),
         [](const Graphe& g) { return int(g.bGetSpline(2)); }, 1},
        {"spline 2, chart on", et(serie([](CData& d, auto* p) { return d.bSetLissageSerie(p, 2, 2, 2); }),
                                  divers([](auto& s) { s.bLissage = 1; })),
         [](const Graphe& g) { return int(g.bGetSpline(2)); }, 0},
        {"spline of the chart", divers([](auto& s) { s.bLissage = 1; }),
         [](const Graphe& g) { return int(g.bGetSpline(-1)); }, 1},
        // Joined points: 0 the chart's (56), 1 yes, other no.
        {"joined unset, chart off", et(existe, divers([](auto& s) { s.bReliePoints = 0; })),
         [](const Graphe& g) { return int(g.bGetReliePoints(2)); }, 0},
        {"joined 1, chart off", et(serie([](CData& d, auto* p) { return d.bSetReliePointSerie(p, 2, 1, 2); }),
                                   divers([](auto& s) { s.bReliePoints = 0; })),
         [](const Graphe& g) { return int(g.bGetReliePoints(2)); }, 1},
        {"joined 2, chart on", serie([](CData& d, auto* p) { return d.bSetReliePointSerie(p, 2, 2, 2); }),
         [](const Graphe& g) { return int(g.bGetReliePoints(2)); }, 0},
        // Point size: 0 or less the chart's (52), times the horizontal zoom, truncated.
        {"size unset, zoom 1.5", [](Graphe& g) { g.clGetParamDessin().dFacteurZoomX = 1.5; },
         [](const Graphe& g) { return g.nGetTaillePt(2, -1); }, 6},
        {"size 7, zoom 1.5", et(serie([](CData& d, auto* p) { return d.bSetTaillePointSerie(p, 2, 7, 2); }),
                                [](Graphe& g) { g.clGetParamDessin().dFacteurZoomX = 1.5; }),
         [](const Graphe& g) { return g.nGetTaillePt(2, -1); }, 10},
        {"size 0", serie([](CData& d, auto* p) { return d.bSetTaillePointSerie(p, 2, 0, 2); }),
         [](const Graphe& g) { return g.nGetTaillePt(2, -1); }, 4},
        {"size of one point", et(serie([](CData& d, auto* p) { return d.bSetTaillePointSerie(p, 2, 7, 2); }),
                                 [](Graphe& g) { ASSERT_TRUE(g.clGetData().bSetTaillePoint(2, 3, 9)); }),
         [](const Graphe& g) { return g.nGetTaillePt(2, 3); }, 9},
        {"size of the chart", divers([](auto& s) { s.nTaillePt = 11; }),
         [](const Graphe& g) { return g.nGetTaillePt(-1, -1); }, 11},
        // An absurd zoom factor stays within 32 bits.
        {"size, zoom 1e12", [](Graphe& g) { g.clGetParamDessin().dFacteurZoomX = 1e12; },
         [](const Graphe& g) { return g.nGetTaillePt(2, -1); }, INT32_MAX},
        {"size, zoom -1e12", [](Graphe& g) { g.clGetParamDessin().dFacteurZoomX = -1e12; },
         [](const Graphe& g) { return g.nGetTaillePt(2, -1); }, INT32_MIN},
        {"size, zoom NaN", [](Graphe& g) { g.clGetParamDessin().dFacteurZoomX = std::nan(""); },
         [](const Graphe& g) { return g.nGetTaillePt(2, -1); }, 0},
        // Complements: 0 no, 1 yes, otherwise the chart's switch; others false.
        {"complement unset, chart on", [](Graphe& g) { g.clGetParamDessin().anComplements[2] = 1; },
         [](const Graphe& g) { return int(g.bGetComplement(2, 2)); }, 1},
        {"complement 0, chart on", et(serie([](CData& d, auto* p) { return d.bSetComplementSerie(p, 2, 2, 0, 2); }),
                                      [](Graphe& g) { g.clGetParamDessin().anComplements[2] = 1; }),
         [](const Graphe& g) { return int(g.bGetComplement(2, 2)); }, 0},
        {"complement 1, chart off", serie([](CData& d, auto* p) { return d.bSetComplementSerie(p, 2, 0, 1, 2); }),
         [](const Graphe& g) { return int(g.bGetComplement(2, 0)); }, 1},
        {"complement 4", serie([](CData& d, auto* p) { return d.bSetComplementSerie(p, 2, 4, 1, 2); }),
         [](const Graphe& g) { return int(g.bGetComplement(2, 4)); }, 0},
        {"complement -1", nullptr, [](const Graphe& g) { return int(g.bGetComplement(-1, -1)); }, 0},
        // Marker: -2 gives 0 on a kind 5 or 38 chart or series, else stays.
        {"marker -2 on kind 2", existe, [](const Graphe& g) { return g.eGetTypePoint(2, -1); }, -2},
        {"marker -2 on kind 5", et(existe, divers([](auto& s) { s.eType = 5; })),
         [](const Graphe& g) { return g.eGetTypePoint(2, -1); }, 0},
        {"marker -2 of a kind-38 series", serie([](CData& d, auto* p) { return d.bSetTypeSerie(p, 2, 38, 2); }),
         [](const Graphe& g) { return g.eGetTypePoint(2, 4); }, 0},
        {"marker of one point", et(existe, [](Graphe& g) { ASSERT_TRUE(g.clGetData().bSetTypePoint(2, 4, 3)); }),
         [](const Graphe& g) { return g.eGetTypePoint(2, 4); }, 3},
        {"marker of an absent series", nullptr, [](const Graphe& g) { return g.eGetTypePoint(2, -1); }, -1},
        // Kind: the series' own, else the drawn kind.
        {"kind unset", et(serie([](CData& d, auto* p) { return d.bSetTypeSerie(p, 2, -1, 2); }),
                          divers([](auto& s) { s.eType = 24; })),
         [](const Graphe& g) { return g.eGetTypeSerie(2); }, 24},
        {"kind own", serie([](CData& d, auto* p) { return d.bSetTypeSerie(p, 2, 6, 2); }),
         [](const Graphe& g) { return g.eGetTypeSerie(2); }, 6},
        {"kind of a sample series", [](Graphe& g) { g.SetModeEdition(true), g.clGetParamDessin().stDivers.eType = 9; },
         [](const Graphe& g) { return g.eGetTypeSerie(3); }, 9},
        // Lines: solid for an absent series; projections 6 (none).
        {"line absent", nullptr, [](const Graphe& g) { return g.eGetTypeTraitSerie(2); }, 0},
        {"line dotted", serie([](CData& d, auto* p) { return d.bSetTypeTraitSerie(p, 2, 2, 2); }),
         [](const Graphe& g) { return g.eGetStyleStylo(2); }, 2},
        {"projection absent", nullptr, [](const Graphe& g) { return g.eGetTypeProjectionXZSerie(2); }, 6},
        {"projection own", serie([](CData& d, auto* p) { return d.bSetTypeProjectionYZSerie(p, 2, 1, 2); }),
         [](const Graphe& g) { return g.eGetTypeProjectionYZSerie(2); }, 1},
        // Advanced smoothing: a series with a line type, else the chart's (268).
        {"advanced, solid series, chart on", existe, [](const Graphe& g) { return int(g.bGetAdvancedSpline(2)); }, 1},
        {"advanced, solid series, chart off", et(existe, divers([](auto& s) { s.bLissageAvance = 0; })),
         [](const Graphe& g) { return int(g.bGetAdvancedSpline(2)); }, 0},
        {"advanced, dashed series, chart off",
         et(serie([](CData& d, auto* p) { return d.bSetTypeTraitSerie(p, 2, 1, 2); }),
            divers([](auto& s) { s.bLissageAvance = 0; })),
         [](const Graphe& g) { return int(g.bGetAdvancedSpline(2)); }, 1},
    };
    for (const STCasLecture& c : cas) {
        // A new chart for each case, so that no setting leaks from one row to the next.
        PGraphe g(Graphe::s_pclNewGraphe(2));
        // Calling an empty std::function throws, hence the test before the call.
        if (c.prepare) c.prepare(*g);
        // EXPECT rather than ASSERT: the remaining rows still run after a mismatch, and the name
        // tells which one failed.
        EXPECT_EQ(c.nAttendu, c.lit(*g)) << c.pszNom;
    }
}

// The product code overrides both the series' line type and the chart's switch. Code 7 is the
// control: same chart, same series, and the answer is yes.
TEST(GrapheSeries, LissageAvanceJamaisPourLesCodesProduit6Et30) {
    // The product code is a static shared by every test of the program, so the value found is kept
    // to be put back at the end.
    const int nAvant = CInformationDLL::ms_nCodeProduitExecution;
    for (int nCode : {6, 30, 7}) {
        CInformationDLL::ms_nCodeProduitExecution = nCode;
        PGraphe g(Graphe::s_pclNewGraphe(2));
        // Line type 1 is enough on its own to turn advanced smoothing on for a series, so a
        // negative answer below can only come from the product code.
        ASSERT_TRUE(g->clGetData().bSetTypeTraitSerie(Palette(*g), 1, 1, 2));
        EXPECT_EQ(nCode == 7, g->bGetAdvancedSpline(1)) << nCode;
        // Series -1 reads the chart's own setting, which is on in a new chart.
        EXPECT_EQ(nCode == 7, g->bGetAdvancedSpline(-1)) << nCode;
    }
    CInformationDLL::ms_nCodeProduitExecution = nAvant;
}

// The getter returns a reference, so comparing addresses tells which object was chosen, even if
// two band sets held the same content.
TEST(GrapheSeries, CouleursAltitudeDeLaSerieOuDuGraphe) {
    PGraphe g(Graphe::s_pclNewGraphe(34));
    g->clGetParamDessin().clCouleursAltitude.AddCouleurAltitude(1, 0xAA);
    // No series, a series without bands: the chart's.
    EXPECT_EQ(&g->clGetCouleurAltitude(1), &g->clGetParamDessin().clCouleursAltitude);
    // Asking for the bands to modify them gives a usable object for a series that had none. That
    // alone does not switch the reading over: the object is still empty, so the chart's bands stay
    // in force.
    CCouleurAltitude* p = g->pclGetCouleurAltitudeSeriePourModif(1);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(&g->clGetCouleurAltitude(1), &g->clGetParamDessin().clCouleursAltitude);
    // The first band makes the series' own set win, and the getter then returns this very object,
    // not a copy.
    p->AddCouleurAltitude(5, 0xBB);
    EXPECT_EQ(&g->clGetCouleurAltitude(1), p);
    // Series -1 stands for the chart and is not affected by the bands given to series 1.
    EXPECT_EQ(&g->clGetCouleurAltitude(-1), &g->clGetParamDessin().clCouleursAltitude);
    // A series number the set refuses: null and 60004.
    EXPECT_EQ(nullptr, g->pclGetCouleurAltitudeSeriePourModif(0));
    EXPECT_EQ(GRF_CODE_SERIES, g->nGetErreur());
}

// Order of choice for a colour: the series' own, then the palette. What changes with a custom
// palette is the index: the drawn position instead of the series number.
TEST(GrapheSeries, CouleurDeSerieEtPalettePersonnalisee) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CData& d = g->clGetData();
    // Series 2 and 3 with no colour of their own (series 1 a hole).
    for (int n : {2, 3}) ASSERT_TRUE(d.bSetCouleurSerie(Palette(*g), n, 0xFFFFFFFFu, 2));
    ASSERT_TRUE(d.bSetCouleurSerie(Palette(*g), 4, 0x123456, 2));
    // Taken before the custom palette is installed, as the value expected from the default one.
    IPaletteCouleurGraphe* piDefaut = g->piGetPaletteCouleur(PROVENANCE_DESSIN);
    // The default palette goes by the series number less one: series 3 reads index 2, although it
    // is only the second series drawn.
    EXPECT_EQ(piDefaut->vcrGetCouleur(2), g->_vcrGetCouleurSerie(3));
    EXPECT_EQ(0x123456u, g->_vcrGetCouleurSerie(4));
    // A custom palette colours the drawn series in order: series 3 is the
    // second drawn one.
    CPaletteIndexee p;
    g->SetPaletteCouleur(&p);
    // Series 1 is a hole, so series 2 is the first one drawn and reads index 0.
    EXPECT_EQ(0x100u, g->_vcrGetCouleurSerie(2));
    EXPECT_EQ(0x101u, g->_vcrGetCouleurSerie(3));
    // The custom palette does not replace a colour set on the series itself.
    EXPECT_EQ(0x123456u, g->_vcrGetCouleurSerie(4));
    // A series that is not drawn keeps its own number.
    EXPECT_EQ(0x100u + 6, g->_vcrGetCouleurSerie(7));
    // The palette is declared after the chart and so is destroyed first. It is detached here so
    // that the chart does not keep a pointer to a dead object.
    g->SetPaletteCouleur(nullptr);
}

// Two numberings are at work: the real number, which counts holes, and the drawn position, which
// skips them. Both start at 1.
TEST(GrapheSeries, ComptesEtPositionsDesSeries) {
    PGraphe g(Graphe::s_pclNewGraphe(1));  // composite: mixes kinds
    CData& d = g->clGetData();
    // Series 2, 3 and 5 (holes at 1 and 4) of kinds 1, -1 then 24.
    ASSERT_TRUE(d.bSetTypeSerie(Palette(*g), 2, 1, 1));
    ASSERT_TRUE(d.bSetTypeSerie(Palette(*g), 3, -1, 1));
    EXPECT_FALSE(g->bEstComposite());  // kind -1 does not count
    ASSERT_TRUE(d.bSetTypeSerie(Palette(*g), 5, 24, 1));
    EXPECT_TRUE(g->bEstComposite());
    // Counts the series that exist, 2, 3 and 5, whereas the next line gives the highest number,
    // holes included.
    EXPECT_EQ(3, g->nNbReelSerie());
    EXPECT_EQ(5, g->nNbSerie(-1));
    // On a chart that mixes kinds, a given kind counts only its own series, so a kind nobody uses
    // gives 0.
    EXPECT_EQ(1, g->nNbSerie(24));
    EXPECT_EQ(0, g->nNbSerie(9));
    // Real number to drawn position: series 5 is the third one drawn. A hole, a number past the
    // end, zero or a negative number gives 0, which is never a valid position.
    struct {
        int n, nVirtuel;
    } const positions[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 3}, {6, 0}, {0, 0}, {-3, 0}};
    for (auto c : positions) EXPECT_EQ(c.nVirtuel, g->nGetNumSerieVirtuel(c.n)) << c.n;
    // The way back, from position to real number: position 3 gives series 5. Here the failure
    // value is -1, not 0 as in the other direction.
    struct {
        int nPosition, nReel;
    } const reels[] = {{1, 2}, {2, 3}, {3, 5}, {4, -1}, {0, -1}, {-1, -1}};
    for (auto c : reels) EXPECT_EQ(c.nReel, g->nGetNumSerieReel(c.nPosition)) << c.nPosition;

    // A pie does not mix kinds: the range of the kind's first and last series.
    PGraphe s(Graphe::s_pclNewGraphe(0));
    // Series 1 and 4 get kind 0, series 2 gets kind 24, and 3 stays a hole.
    for (int n : {1, 2, 4}) ASSERT_TRUE(s->clGetData().bSetTypeSerie(Palette(*s), n, n == 2 ? 24 : 0, 0));
    // Two kinds are present, yet the answer is no, because the chart's own kind does not allow
    // mixing.
    EXPECT_FALSE(s->bEstComposite());
    EXPECT_EQ(1, s->nNbSerie(24));
    // Kind 0 runs from series 1 to series 4, so 4 - 1 + 1 = 4, although only two series have that
    // kind. Kind 24 starts and ends at series 2, which gives 1.
    EXPECT_EQ(4, s->nNbSerie(0));
    EXPECT_EQ(4, s->nNbSerie(9));  // no series of the kind: 1 to the table size

    // An empty chart at edit time shows four sample series.
    PGraphe e(Graphe::s_pclNewGraphe(2));
    EXPECT_EQ(0, e->nNbSerie(-1));
    // The samples are only counted in edit mode: the same empty chart gave 0 just before.
    e->SetModeEdition(true);
    EXPECT_EQ(4, e->nMaxSerie(-1));
    EXPECT_EQ(4, e->nNbSerie(-1));
}

// The stored mode is a wish; the answer also depends on the chart's kind and on whether a series
// really uses the secondary axis.
TEST(GrapheSeries, ModeAxeSecondaire) {
    // Without a series on the secondary axis the answer is 0, even with mode 2 stored on kind 40.
    // Kinds 0, 4 and 32 give 0 even with one. Otherwise it is 1, except that kind 40 keeps a
    // stored 3; the same 3 on kind 27 comes back as 1.
    struct {
        int eType, nModeStocke;
        bool bSecondaire;
        int nAttendu;
    } const cas[] = {
        {2, 0, true, 1}, {2, 0, false, 0}, {24, 0, true, 1}, {27, 3, true, 1}, {40, 3, true, 3},
        {40, 0, true, 1}, {40, 2, false, 0}, {0, 0, true, 0}, {4, 0, true, 0},
        {5, 0, true, 1},  // kind 5 is drawn by the composite, which mixes kinds
        {32, 0, true, 0},
    };
    for (const auto& c : cas) {
        PGraphe g(Graphe::s_pclNewGraphe(c.eType));
        g->clGetParamDessin().stDivers.eModeAxeSecondaire = c.nModeStocke;
        // Series 1 is explicitly kept on the main axis, so series 2 alone decides the answer.
        ASSERT_TRUE(g->clGetData().bSetAxeSecondaireSerie(Palette(*g), 1, false, c.eType));
        ASSERT_TRUE(g->clGetData().bSetAxeSecondaireSerie(Palette(*g), 2, c.bSecondaire, c.eType));
        EXPECT_EQ(c.nAttendu, g->eGetAxeSecondaire()) << c.eType << " " << c.bSecondaire;
    }
}

// These setters return nothing: a refusal by the series set shows only in the chart's error code,
// which must be read after the call.
TEST(GrapheSeries, SetteursTransmisAuJeuDeSeries) {
    PGraphe g(Graphe::s_pclNewGraphe(38));
    // Series 3 has not been created beforehand; the setter is enough to make it readable.
    g->SetReliePoints(3, 1);
    g->SetTypeProjectionXYSerie(3, 0);
    g->SetTypeProjectionXZSerie(3, 1);
    g->SetTypeProjectionYZSerie(3, 2);
    EXPECT_EQ(GRF_CODE_AUCUN, g->nGetErreur());
    EXPECT_TRUE(g->bGetReliePoints(3));
    // An absent series reads 6, so reading 0 proves that the value was stored.
    EXPECT_EQ(0, g->eGetTypeProjectionXYSerie(3));
    EXPECT_EQ(1, g->eGetTypeProjectionXZSerie(3));
    EXPECT_EQ(2, g->eGetTypeProjectionYZSerie(3));
    // Series 0 is refused by the set: 60004.
    g->SetTypeProjectionXYSerie(0, 1);
    EXPECT_EQ(GRF_CODE_SERIES, g->nGetErreur());
    // The error is cleared so that the next check sees the refusal of series -2 and not the one
    // left by series 0.
    g->RAZErreur();
    g->SetReliePoints(-2, 1);
    EXPECT_EQ(GRF_CODE_SERIES, g->nGetErreur());
}

TEST(GrapheSeries, LibellesDeCategorieLusSurLaSerie1) {
    // The value and the point colour of series 1 at the labelled category.
    PGraphe g(Graphe::s_pclNewGraphe(2));
    // The category is named by its label only. The readings below find it again whatever the case
    // of the letters.
    g->SetValeurPourLibelleCategorie(L"Nord", 1, 12.5);
    g->SetCouleurPourLibelleCategorie(L"Nord", 1, 0x00FF00);
    // Starting values that differ from the expected ones, so a getter that returned true without
    // writing would be caught.
    double d = -1;
    uint32_t cr = 0;
    EXPECT_TRUE(g->vbGetValeurPourLibelleCategorie(L"nord", 1, &d));
    EXPECT_EQ(12.5, d);
    EXPECT_TRUE(g->vbGetCouleurPourLibelleCategorie(L"NORD", 1, &cr));
    EXPECT_EQ(0x00FF00u, cr);
    // Another series asked still reads series 1 there.
    g->SetValeurPourLibelleCategorie(L"Nord", 2, 99);
    EXPECT_TRUE(g->vbGetValeurPourLibelleCategorie(L"Nord", 2, &d));
    EXPECT_EQ(12.5, d);
    EXPECT_TRUE(g->vbGetCouleurPourLibelleCategorie(L"Nord", 2, &cr));
    EXPECT_EQ(0x00FF00u, cr);
    EXPECT_FALSE(g->vbGetValeurPourLibelleCategorie(L"Sud", 1, &d));
    // An unknown label overwrites the result with 0 instead of leaving the earlier 12.5, so
    // callers must rely on the returned flag.
    EXPECT_EQ(0, d);
    EXPECT_FALSE(g->vbGetCouleurPourLibelleCategorie(L"Sud", 1, &cr));
    // The colour is overwritten too, with a fixed value that is not 0.
    EXPECT_EQ(0xFBADC0DEu, cr);
}

TEST(GrapheSeries, GenreDesLibellesEtNiveauxDeTemps) {
    // The two answers are never both true. Types 24 to 26 and 128 to 129 are date or time labels,
    // 27 alone is a duration, and 110 and 130 are neither; 130 checks the upper edge of the second
    // range.
    struct {
        uint16_t wType;
        bool bDateHeure, bDuree;
    } const cas[] = {{110, false, false}, {24, true, false}, {25, true, false}, {26, true, false},
                     {27, false, true},   {128, true, false}, {129, true, false}, {130, false, false}};
    for (const auto& c : cas) {
        PGraphe g(Graphe::s_pclNewGraphe(2));
        g->clGetData().pclGetCategories()->SetTypeLabel(c.wType);
        EXPECT_EQ(c.bDateHeure, g->bLabelDateHeure()) << c.wType;
        EXPECT_EQ(c.bDuree, g->bLabelDuree()) << c.wType;
    }
    // Like the product code, the active version is a shared static, kept here and put back after
    // the loop.
    const uint32_t nAvant = CInformationDLL::ms_dwVersionActive;
    PGraphe g(Graphe::s_pclNewGraphe(2));
    g->clGetParamDessin().stDivers.nNbNiveauTemps = 3;
    for (uint32_t v : {22u, 23u}) {
        CInformationDLL::ms_dwVersionActive = v;
        // Below version 23 the scale has one level whatever is stored; from 23 on, the stored 3 is
        // used. 22 and 23 sit on either side of the limit.
        EXPECT_EQ(v < 23 ? 1 : 3, g->nGetNbNiveauEchelleTemporelle()) << v;
    }
    CInformationDLL::ms_dwVersionActive = nAvant;
}

TEST(GrapheSeries, AnciennesValeurs) {
    PGraphe g(Graphe::s_pclNewGraphe(2));
    CData& d = g->clGetData();
    ASSERT_TRUE(d.bSetValeur(Palette(*g), 1, 2, 5, 2));
    double v = -1;
    // Nothing has been saved yet, so there is no old value even though the current one exists.
    EXPECT_FALSE(g->bGetAncienneValeur(1, 2, &v));
    // Takes the snapshot. It must come before the value changes: 5 is kept here, and the 8 written
    // next does not alter it.
    g->vSauveAnciennesValeurs();
    ASSERT_TRUE(d.bSetValeur(Palette(*g), 1, 2, 8, 2));
    EXPECT_TRUE(g->bGetAncienneValeur(1, 2, &v));
    EXPECT_EQ(5, v);
    // A null result pointer is refused, even where an old value exists.
    EXPECT_FALSE(g->bGetAncienneValeur(1, 2, nullptr));
    // Series 3 had no value when the snapshot was taken.
    EXPECT_FALSE(g->bGetAncienneValeur(3, 2, &v));
}

namespace {
// A kind that draws its series four by four (as a stock chart does).
class CGrapheParQuatre : public CGraphe2DAvecAxe {
public:
    CGrapheParQuatre() : CGraphe2DAvecAxe(DESSIN_COMPOSITE) {}
    // The step is the same for any kind asked, so the chart needs four series to make up one drawn
    // item.
    int vnGetPasSerie(int) const override { return 4; }
};
}  // namespace

TEST(GrapheSeries, DonneesPresentesParElementDessine) {
    // Built directly rather than through the factory, which takes a kind number and knows nothing
    // of this local class.
    CGrapheParQuatre g;
    EXPECT_FALSE(g.bIsThereData());
    g.SetModeEdition(true);
    EXPECT_TRUE(g.bIsThereData());  // the sample data
    // Edit mode is left again, otherwise the sample data would hide whether real data is present.
    g.SetModeEdition(false);
    // Three series of values do not make one drawn item of four; four do.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(g.clGetData().bSetValeur(Palette(g), n, 1, n, 1));
    EXPECT_FALSE(g.bIsThereData());
    ASSERT_TRUE(g.clGetData().bSetValeur(Palette(g), 4, 1, 4, 1));
    EXPECT_TRUE(g.bIsThereData());
    // One series of a kind drawing one by one is enough.
    PGraphe u(Graphe::s_pclNewGraphe(2));
    // The factory's chart of kind 2 keeps its own step, so a single value in series 1 is enough.
    ASSERT_TRUE(u->clGetData().bSetValeur(Palette(*u), 1, 1, 3, 2));
    EXPECT_TRUE(u->bIsThereData());
}
