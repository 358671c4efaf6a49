// The 3D scatter functions on the module object by chart name: the three
// underlying series, the settings on the first one, and the failure order.
#include <gtest/gtest.h>

#include <climits>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"

namespace {

// Checks that series n of a 3D scatter chart is stored as three series of the chart's set, 3n-2,
// 3n-1 and 3n, one for each coordinate: series 2 uses 4, 5 and 6. Each test adds values or
// settings through the module object and reads them back from the chart and its series set.
// kSANS_COULEUR stands for the colour argument when a point gets none of its own.
constexpr int kSANS_COULEUR = static_cast<int>(0xFBADC0DEu);

class FonctionsNuage3D : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 38);
        nErreur();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CData& data() { return g().clGetData(); }
    // A failed read is reported with its series and point but doesn't stop the test; -1 is only
    // the starting value.
    double dValeur(int n, int c) {
        double d = -1;
        EXPECT_TRUE(data().bGetValeur(n, c, &d)) << n << "," << c;
        return d;
    }
};

TEST_F(FonctionsNuage3D, ValuesColourAndPointSettings) {
    grf().grNuage3DAjouteDonnee(L"g", 2, 1.0, 2.0, 3.0, kSANS_COULEUR, -2);
    EXPECT_DOUBLE_EQ(dValeur(4, 1), 1.0);
    EXPECT_DOUBLE_EQ(dValeur(5, 1), 2.0);
    EXPECT_DOUBLE_EQ(dValeur(6, 1), 3.0);
    IPaletteCouleurGraphe* pi = g().piGetPaletteCouleur(PROVENANCE_SERIE);
    // With no colour given, series 4 shows palette colour 3.
    EXPECT_EQ(data().crGetCouleurSerie(pi, 4, 1), pi->vcrGetCouleur(3));
    // The point colour and type go to the last point of series 3n-2.
    grf().grNuage3DAjouteDonnee(L"g", 2, 4.0, 5.0, 6.0, 0x112233, 3);
    EXPECT_EQ(g().crGetCouleurPoint(4, 2, true), 0x112233u);
    EXPECT_EQ(data().eGetTypePoint(4, 2), 3);
    // The first point, added without a colour, must not take that of the second.
    EXPECT_NE(g().crGetCouleurPoint(4, 1, true), 0x112233u);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsNuage3D, RefusedValuesAreRaisedBeforeThePointSettings) {
    // 3n-2 gives -2 for 0 and -14 for -4, and for INT_MAX the product doesn't fit in an int.
    for (int n : {0, -4, INT_MAX}) {
        SCOPED_TRACE(n);
        grf().grNuage3DAjouteDonnee(L"g", n, 1.0, 2.0, 3.0, 0x112233, 3);
        EXPECT_EQ(nErreur(), 60004u);
    }
    EXPECT_EQ(g().nGetErreur(), 60000) << "reset after being raised";
    // The colour and point type passed with the refused values must not create a series either.
    EXPECT_EQ(data().nGetNbSlots(), 0);
}

TEST_F(FonctionsNuage3D, LinksProjectionsAndAltitudeColours) {
    grf().grNuage3DAjouteDonnee(L"g", 1, 1.0, 2.0, 3.0, kSANS_COULEUR, -2);
    grf().grNuage3DReliePoint(L"g", 1, 0);
    EXPECT_EQ(data().eGetReliePointSerie(1), 2);
    struct STCase {
        int eStyle, eTrait;
    };
    // Styles 2 to 4 are stored less one; 1 and the unknown 9 both give line type 0. Each of them
    // also links the points again after style 0.
    for (const STCase& c : {STCase{2, 1}, STCase{3, 2}, STCase{4, 3}, STCase{1, 0}, STCase{9, 0}}) {
        grf().grNuage3DReliePoint(L"g", 1, c.eStyle);
        EXPECT_EQ(data().eGetReliePointSerie(1), 1);
        EXPECT_EQ(data().eGetTypeTraitSerie(1), c.eTrait) << c.eStyle;
    }
    struct STProjection {
        int ePlan, eStyle, eStylo;
    };
    // Style 0 is stored as 6, styles 2 and 4 as 1 and 3, and 7 falls back to 0.
    for (const STProjection& c : {STProjection{0, 7, 0}, STProjection{0, 0, 6}, STProjection{1, 2, 1},
                                  STProjection{2, 4, 3}}) {
        grf().grNuage3DProjection(L"g", 1, c.ePlan, c.eStyle);
        const int e = c.ePlan == 0   ? g().eGetTypeProjectionXYSerie(1)
                      : c.ePlan == 1 ? g().eGetTypeProjectionXZSerie(1)
                                     : g().eGetTypeProjectionYZSerie(1);
        EXPECT_EQ(e, c.eStylo) << c.ePlan << "/" << c.eStyle;
    }
    grf().grNuage3DCouleurAltitude(L"g", 1, 0xFF0000, 10.0);
    grf().grNuage3DCouleurAltitude(L"g", 1, 0x00FF00, 20.0);
    ASSERT_NE(data().pclGetCouleurAltitudeSerie(1), nullptr);
    EXPECT_EQ(data().pclGetCouleurAltitudeSerie(1)->tabGetBandes().size(), 2u);
    grf().grNuage3DSupprimeCouleurAltitude(L"g", 1, 10.0);
    EXPECT_EQ(data().pclGetCouleurAltitudeSerie(1)->tabGetBandes().size(), 1u);
    // Without an altitude the remaining colours are dropped too, but the object stays and can
    // still be queried.
    grf().grNuage3DSupprimeCouleurAltitude(L"g", 1);
    EXPECT_FALSE(data().pclGetCouleurAltitudeSerie(1)->bUtiliseCouleurAltitude());
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace
