// The scatter and stock functions on the module object by chart name: the
// underlying series each application series uses, the colour a new scatter
// series takes, and the failure words.
#include <gtest/gtest.h>

#include <climits>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"

namespace {

// Checks how scatter and stock series share one series set. Scatter series n uses series 2n-1 for
// x and 2n for y; stock series n uses the four from 4n-3 to 4n. The tests write through the module
// object on a chart of kind 2, then read either through the matching function or directly from the
// set, which shows where each value really went.
class FonctionsNuageBourse : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        nErreur();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CData& data() { return g().clGetData(); }
    IPaletteCouleurGraphe* palette() { return g().piGetPaletteCouleur(PROVENANCE_SERIE); }
    // The colour of series n: its own, else palette colour 0.
    uint32_t crSerie(int n) { return data().crGetCouleurSerie(palette(), n, 1); }
    // Reports a missing value with its series and point, then lets the test go on with whatever d
    // holds.
    double dValeur(int n, int c) {
        double d = -1;
        EXPECT_TRUE(data().bGetValeur(n, c, &d)) << n << "," << c;
        return d;
    }
};

TEST_F(FonctionsNuageBourse, ScatterValuesGoToTwoSeriesAndReadBackByCoordinate) {
    // Without a point number the values are appended, so these two calls fill points 1 and 2 of
    // series 3 and 4.
    grf().grNuageAjouteDonneeXY(L"g", 2, 1.5, 10.0);
    grf().grNuageAjouteDonneeXY(L"g", 2, 2.5, 20.0);
    EXPECT_DOUBLE_EQ(dValeur(3, 2), 2.5);
    EXPECT_DOUBLE_EQ(dValeur(4, 2), 20.0);
    grf().grNuageAjouteDonneeXY(L"g", 2, 5, 7.0, 70.0);
    EXPECT_DOUBLE_EQ(dValeur(3, 5), 7.0);
    EXPECT_DOUBLE_EQ(dValeur(4, 5), 70.0);
    EXPECT_DOUBLE_EQ(grf().grNuageRecupereDonneeXY(L"g", 2, 1, 2), 1.5);
    EXPECT_DOUBLE_EQ(grf().grNuageRecupereDonneeXY(L"g", 2, 1, 1), 10.0);
    // Only coordinate 2 reads x. Any other code tried here, 1 or 9, reads y.
    EXPECT_DOUBLE_EQ(grf().grNuageRecupereDonneeXY(L"g", 2, 1, 9), 10.0);
    // A point that doesn't exist reads as 0.0 and raises nothing.
    EXPECT_DOUBLE_EQ(grf().grNuageRecupereDonneeXY(L"g", 2, 99, 2), 0.0);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsNuageBourse, NewScatterSeriesTakesItsPaletteColourOnce) {
    // Series 3 is stored in 5 and 6 and takes palette colour 2, its own number less one.
    grf().grNuageAjouteDonneeXY(L"g", 3, 1.0, 2.0);
    EXPECT_EQ(crSerie(5), palette()->vcrGetCouleur(2));
    // Not the colour the series set gives series 5 of its own accord.
    EXPECT_NE(palette()->vcrGetCouleur(2), palette()->vcrGetCouleur(4));
    grf().grNuageCouleurSerie(L"g", 3, 0x123456);
    EXPECT_EQ(crSerie(5), 0x123456u);
    EXPECT_EQ(crSerie(6), 0x123456u);
    // Six series exist: further values leave the colour alone.
    grf().grNuageAjouteDonneeXY(L"g", 3, 3.0, 4.0);
    // Both forms are tried, with and without a point number, since either could set the colour
    // again.
    grf().grNuageAjouteDonneeXY(L"g", 3, 4, 3.0, 4.0);
    EXPECT_EQ(crSerie(5), 0x123456u);
    grf().grNuageEtiquetteSerie(L"g", 3, L"mesures");
    EXPECT_STREQ(data().pszGetLabelSerie(5), L"mesures");
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsNuageBourse, SeriesNumbersOutOfRange) {
    // The member nErreur is the expected code, distinct from the fixture's function nErreur()
    // called in the checks.
    struct STCase {
        int nSerie;
        unsigned nErreur;
    };
    // 0 raises 60003 at once; numbers the series set cannot hold are its
    // refusal, raised by the protocol; no value is stored either way.
    for (const STCase& c : {STCase{0, 60003}, STCase{-2, 60004}, STCase{INT_MAX, 60004}, STCase{INT_MIN, 60004}}) {
        SCOPED_TRACE(c.nSerie);
        grf().grNuageAjouteDonneeXY(L"g", c.nSerie, 1.0, 2.0);
        EXPECT_EQ(nErreur(), c.nErreur);
        grf().grNuageAjouteDonneeXY(L"g", c.nSerie, 1, 1.0, 2.0);
        EXPECT_EQ(nErreur(), c.nErreur);
        grf().grBourseAjouteDonnee(L"g", c.nSerie, 1.0, 2.0, 3.0, 4.0);
        EXPECT_EQ(nErreur(), c.nErreur);
        grf().grBourseAjouteDonnee(L"g", c.nSerie, 1, 1.0, 2.0, 3.0, 4.0);
        EXPECT_EQ(nErreur(), c.nErreur);
        // The readers raise an error only for series 0. For the other numbers they answer 0.0 in
        // silence, although the writers refuse them.
        EXPECT_DOUBLE_EQ(grf().grNuageRecupereDonneeXY(L"g", c.nSerie, 1, 2), 0.0);
        EXPECT_EQ(nErreur(), c.nErreur == 60003 ? 60003u : 0u);
        EXPECT_DOUBLE_EQ(grf().grBourseRecupereDonnee(L"g", c.nSerie, 1, 2), 0.0);
        EXPECT_EQ(nErreur(), c.nErreur == 60003 ? 60003u : 0u);
        // A refused write must not leave empty series behind.
        EXPECT_EQ(data().nGetNbSlots(), 0);
    }
    grf().grNuageAjouteDonneeXY(L"inconnu", 1, 1.0, 2.0);
    EXPECT_EQ(nErreur(), 60006u);
}

TEST_F(FonctionsNuageBourse, ScatterLinksAndPointSize) {
    grf().grNuageReliePoint(L"g", 0);
    EXPECT_EQ(g().clGetParamDemande().stDivers.bReliePoints, 0);
    grf().grNuageReliePoint(L"g", 1);
    EXPECT_EQ(g().clGetParamDemande().stDivers.bReliePoints, 1);
    grf().grNuageAjouteDonneeXY(L"g", 2, 1.0, 2.0);
    // With a series number the setting goes to that series, here 3 in the set, and not to the
    // chart's default. 0 is stored as 2 and 1 as 1.
    grf().grNuageReliePoint(L"g", 2, 0);
    EXPECT_EQ(data().eGetReliePointSerie(3), 2);
    grf().grNuageReliePoint(L"g", 2, 1);
    EXPECT_EQ(data().eGetReliePointSerie(3), 1);
    // The size is limited: 50 becomes 20.
    grf().grNuageTaillePoint(L"g", 50);
    EXPECT_EQ(g().clGetParamDemande().stDivers.nTaillePt, 20);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsNuageBourse, StockValuesInFourSeries) {
    grf().grBourseAjouteDonnee(L"g", 2, 1.0, 2.0, 3.0, 4.0);
    // Stock series 2 starts at 4*2-3 = 5, so series 5 to 8 receive 1.0 to 4.0 in the order of the
    // arguments.
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(dValeur(5 + i, 1), 1.0 + i);
    grf().grBourseAjouteDonnee(L"g", 1, 3, 10.0, 20.0, 30.0, 40.0);
    struct STCase {
        int eValeur;
        double d;
    };
    // Codes 2, 3 and 4 read the first three values in the order they were given, and 1 reads the
    // fourth. Codes outside 1 to 4 also read the fourth, hence 40 for 0 and 5.
    for (const STCase& c : {STCase{2, 10}, STCase{3, 20}, STCase{4, 30}, STCase{1, 40}, STCase{0, 40}, STCase{5, 40}})
        EXPECT_DOUBLE_EQ(grf().grBourseRecupereDonnee(L"g", 1, 3, c.eValeur), c.d) << c.eValeur;
    EXPECT_DOUBLE_EQ(grf().grBourseRecupereDonnee(L"g", 2, 1, 1), 4.0);
    EXPECT_DOUBLE_EQ(grf().grBourseRecupereDonnee(L"g", 2, 9, 1), 0.0);
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace
