// The surface and heat-map functions on the module object by chart name:
// which kinds take points, the series they use, the heat map's cell look-up,
// altitude colours, grids, mesh and graduation labels.
#include <gtest/gtest.h>

#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"

namespace {

// Three charts cover the kinds compared here: "s" (34) and "h" (37) take points, while "b" (2) is
// the bar chart that refuses them. The product code is a static shared by the whole process, so
// SetUp saves it and TearDown puts it back, even when a test that changed it stops on a failed
// assertion.
class FonctionsSurface : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        m_nCodeReel = CInformationDLL::ms_nCodeProduitReel;
        grf().grCree(L"s", 34);
        grf().grCree(L"h", 37);
        grf().grCree(L"b", 2);
        nErreur();
    }
    void TearDown() override {
        CInformationDLL::ms_nCodeProduitReel = m_nCodeReel;
        CFixtureGRF::TearDown();
    }
    Graphe& g(const wchar_t* psz) { return *grf().pclGetGraphe(psz); }
    CParamGraphe& demande(const wchar_t* psz) { return g(psz).clGetParamDemande(); }
    int m_nCodeReel = 0;
};

TEST_F(FonctionsSurface, PointsOnlyOnTheirKinds) {
    grf().grSurfaceAjouteDonnee(L"s", 1.0, 2.0, 3.0);
    EXPECT_EQ(nErreur(), 0u);
    // The last argument selects what is read, and not in the order of the added values: 1 gives
    // the first coordinate, 0 the second and 5 the third value.
    EXPECT_DOUBLE_EQ(grf().grSurfaceRecupereDonnee(L"s", 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(grf().grSurfaceRecupereDonnee(L"s", 1, 0), 2.0);
    EXPECT_DOUBLE_EQ(grf().grSurfaceRecupereDonnee(L"s", 1, 5), 3.0);
    // A bar chart takes neither surface nor heat-map points, and reads none.
    grf().grSurfaceAjouteDonnee(L"b", 1.0, 2.0, 3.0);
    EXPECT_EQ(nErreur(), 60032u);
    grf().grHMAjouteDonnee(L"b", 1, 2, 3.0);
    EXPECT_EQ(nErreur(), 60032u);
    // The refusals come before anything is stored. Compare the three slots that a single accepted
    // point creates at the end of this test.
    EXPECT_EQ(g(L"b").clGetData().nGetNbSlots(), 0);
    // A refused read returns 0.0, which a stored value could also be, so only the error tells the
    // two apart.
    EXPECT_DOUBLE_EQ(grf().grSurfaceRecupereDonnee(L"b", 1, 1), 0.0);
    EXPECT_EQ(nErreur(), 60032u);
    // A heat map takes surface points but does not read them back.
    grf().grSurfaceAjouteDonnee(L"h", 1.0, 2.0, 3.0);
    EXPECT_EQ(nErreur(), 0u);
    grf().grSurfaceRecupereDonnee(L"h", 1, 1);
    EXPECT_EQ(nErreur(), 60032u);
    // Product code 30 skips the kind check of the surface points.
    CInformationDLL::ms_nCodeProduitReel = 30;
    grf().grSurfaceAjouteDonnee(L"b", 1.0, 2.0, 3.0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(g(L"b").clGetData().nGetNbSlots(), 3);
}

TEST_F(FonctionsSurface, HeatMapCellsTakeTheirLatestValue) {
    grf().grHMAjouteDonnee(L"h", 2, 3, 10.0);
    grf().grHMAjouteDonnee(L"h", 4, 3, 20.0);
    // This is a second point for cell (2, 3). The look-up must give 30 and not the 10 added first.
    grf().grHMAjouteDonnee(L"h", 2, 3, 30.0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_DOUBLE_EQ(grf().grHMRecupereDonnee(L"h", 2, 3), 30.0);
    EXPECT_DOUBLE_EQ(grf().grHMRecupereDonnee(L"h", 4, 3), 20.0);
    // (3, 2) is (2, 3) with the coordinates swapped. It must read as an empty cell, 0.0 without an
    // error, which would fail if the look-up mixed up the two axes.
    EXPECT_DOUBLE_EQ(grf().grHMRecupereDonnee(L"h", 3, 2), 0.0);
    // A surface point with fractional coordinates falls in the cell of their integer parts.
    grf().grSurfaceAjouteDonnee(L"h", 5.75, -1.5, 7.0);
    EXPECT_DOUBLE_EQ(grf().grHMRecupereDonnee(L"h", 5, -1), 7.0);
    grf().grHMLibelleX(L"h", 2, L"mardi");
    grf().grHMLibelleY(L"h", 3, L"10 h");
    CXYString<wchar_t> s;
    // In the label store, axis 1 holds the X labels and axis 0 the Y labels.
    EXPECT_TRUE(demande(L"h").clLibellesGraduation.bGetLibelleGraduation(1, 2, s));
    EXPECT_STREQ(s.pszGet(), L"mardi");
    EXPECT_TRUE(demande(L"h").clLibellesGraduation.bGetLibelleGraduation(0, 3, s));
    EXPECT_STREQ(s.pszGet(), L"10 h");
}

TEST_F(FonctionsSurface, HeatMapColours) {
    CAny clVide;
    clVide.__SetType(ANYTYPE_KLDSTRW);
    // This reserved text is not read as an altitude. It sends the colour to cl340, and no altitude
    // band is created.
    clVide.SetValueFromUNICODE(L"__grHMCouleurValeursVide__");
    grf().grHMCouleur(L"h", &clVide, 0x808080);
    EXPECT_EQ(demande(L"h").stDivers.cl340.nGetValeur(), 0x808080u);
    EXPECT_FALSE(demande(L"h").clCouleursAltitude.bUtiliseCouleurAltitude());
    CAny clDix;
    clDix.__SetType(ANYTYPE_KLR8);
    const double dDix = 10;
    clDix.SetValue(&dDix);
    grf().grHMCouleur(L"h", &clDix, 0x0000FF);
    // The assertion stops the test before the next line indexes an empty list.
    ASSERT_EQ(demande(L"h").clCouleursAltitude.tabGetBandes().size(), 1u);
    EXPECT_DOUBLE_EQ(demande(L"h").clCouleursAltitude.tabGetBandes()[0].dAltitude, 10.0);
    CAny clMot;
    clMot.__SetType(ANYTYPE_KLDSTRW);
    clMot.SetValueFromUNICODE(L"abc");
    grf().grHMCouleur(L"h", &clMot, 0x00FF00);
    grf().grHMCouleur(L"h", static_cast<CAny*>(nullptr), 0x00FF00);
    // Neither a text without a number nor a null value adds a band or raises an error, so the band
    // at 10 is still the only one.
    EXPECT_EQ(demande(L"h").clCouleursAltitude.tabGetBandes().size(), 1u);
    // Given this colour value, the call removes the band at altitude 10 instead of recolouring it.
    // The cast is there because the value does not fit in a positive int.
    grf().grHMCouleur(L"h", &clDix, static_cast<int>(0xFF000001u));
    EXPECT_FALSE(demande(L"h").clCouleursAltitude.bUtiliseCouleurAltitude());
    // The surface forms on the same altitude colours.
    grf().grSurfaceCouleurAltitude(L"s", 5.0, 0xFF);
    grf().grSurfaceCouleurAltitude(L"s", 8.0, 0xFF00);
    // With an altitude only that band goes, leaving the one at 8. The form without an altitude,
    // below, clears the rest.
    grf().grSurfaceSupprimeCouleurAltitude(L"s", 5.0);
    EXPECT_EQ(demande(L"s").clCouleursAltitude.tabGetBandes().size(), 1u);
    grf().grSurfaceSupprimeCouleurAltitude(L"s");
    EXPECT_FALSE(demande(L"s").clCouleursAltitude.bUtiliseCouleurAltitude());
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsSurface, GridsMeshAndGraduationLabels) {
    struct STCase {
        int eGrille, nIndice;
    };
    // The grid number is not the array index: grids 0 and 1 are stored swapped, at 1 and 0, and 2
    // stays at 2.
    for (const STCase& c : {STCase{1, 0}, STCase{0, 1}, STCase{2, 2}}) {
        demande(L"s").stAxes.anQuadrillage3D[c.nIndice] = 0;
        grf().grSurfaceQuadrillage(L"s", c.eGrille, 1);
        EXPECT_EQ(demande(L"s").stAxes.anQuadrillage3D[c.nIndice], 1) << c.eGrille;
    }
    const STGrapheInfoAxes stAvant = demande(L"s").stAxes;
    // The loop left all three grids at 1, so a 0 written by the unknown grid 3 would show up in
    // the comparison.
    grf().grSurfaceQuadrillage(L"s", 3, 0);
    EXPECT_EQ(std::memcmp(&stAvant, &demande(L"s").stAxes, sizeof stAvant), 0);
    grf().grSurfaceMaillage(L"s", 1, 0x123456);
    EXPECT_EQ(demande(L"s").stDivers.anReserve272[1], 1);
    EXPECT_EQ(demande(L"s").stDivers.cl280.nGetValeur(), 0x123456u);
    // A reference, not a copy, so the counts below follow each call.
    CLibelleGraduation& cl = demande(L"s").clLibellesGraduation;
    grf().grSurfaceLibelleGraduation(L"s", 0, 1.0, L"bas");
    grf().grSurfaceLibelleGraduation(L"s", 0, 2.0, L"haut");
    grf().grSurfaceLibelleGraduation(L"s", 1, 1.0, L"gauche");
    grf().grSurfaceSupprimeLibelleGraduation(L"s", 0, 2.0);
    EXPECT_EQ(cl.vnGetNbLibelleGraduation(0), 1);
    // Without a value, all labels of the given axis go and the other axis keeps its own. Axis 0
    // goes from 2 labels to 1, then 0, while axis 1 stays at 1.
    grf().grSurfaceSupprimeLibelleGraduation(L"s", 0);
    EXPECT_EQ(cl.vnGetNbLibelleGraduation(0), 0);
    EXPECT_EQ(cl.vnGetNbLibelleGraduation(1), 1);
    // Axis -1 is not limited to one axis: it empties axis 1, which the call for axis 0 had left
    // alone.
    grf().grSurfaceSupprimeLibelleGraduation(L"s", -1);
    EXPECT_EQ(cl.vnGetNbLibelleGraduation(1), 0);
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace
