// The pie and donut functions on the module object by chart name.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"

namespace {

// Each test starts with one chart, "g", created with kind 3. SetUp ends with a discarded nErreur()
// call, so an error left by the creation is not taken for one raised by the test's own calls.
class FonctionsSecteur : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 3);
        nErreur();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CParamGraphe& demande() { return g().clGetParamDemande(); }
};

TEST_F(FonctionsSecteur, StartAngleIsCutToSixteenBits) {
    struct STCase {
        int nDegres;
        double dDegresStockes;  // worked out by hand: int16 cut, then mod 360
    };
    // 65581 keeps its low 16 bits, 45. 40000 becomes 40000 - 65536 = -25536, and adding 71 turns
    // (25560) gives 24. -90 fits in 16 bits and is only brought into range, as 270.
    for (const STCase& c : {STCase{90, 90}, STCase{-90, 270}, STCase{65536 + 45, 45}, STCase{40000, 24},
                            STCase{720, 0}}) {
        grf().grSecteurAngleDepart(L"g", c.nDegres);
        // The angle is stored in radians, so the 24 degrees of the fourth case are compared as
        // about 0.4189.
        EXPECT_NEAR(demande().stDivers.dAngle, c.dDegresStockes * M_PI / 180, 1e-12) << c.nDegres;
    }
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsSecteur, ExplosionsByDefaultByPortionAndByLabel) {
    grf().grSecteurPartExcentree(L"g", 15);
    EXPECT_EQ(demande().stDivers.nExcentrageDefaut, 15);
    // The sign is dropped: -30 is stored as 30.
    grf().grSecteurPartExcentree(L"g", 2, -30);
    EXPECT_EQ(demande().nGetExcentrage(2), 30);
    EXPECT_EQ(demande().nGetExcentrage(1), 15) << "the others keep the default";
    // A label the pie has: its own category.
    grf().grAjouteDonnee(L"g", 1, 1, 5.0);
    grf().grAjouteDonnee(L"g", 1, 2, 6.0);
    g().SetValeurPourLibelleCategorie(L"Nord", 1, 7.0);
    const int cNord = g().clGetData().nGetIndiceCategorie(L"Nord");
    ASSERT_GE(cNord, 0);
    // The label was stored as "Nord" and is asked for as "nord". The look-up ignores case, so the
    // explosion lands on the existing category instead of creating another.
    grf().grSecteurPartExcentree(L"g", L"nord", 40);
    EXPECT_EQ(demande().nGetExcentrage(cNord), 40);
    // A label it does not have: created with value 0 in series 1, exploded.
    grf().grSecteurPartExcentree(L"g", L"Sud", 25);
    const int cSud = g().clGetData().nGetIndiceCategorie(L"Sud");
    ASSERT_GE(cSud, 0);
    EXPECT_NE(cSud, cNord);
    // Starting from -1 shows that the 0 read below was written by the call.
    double d = -1;
    EXPECT_TRUE(g().vbGetValeurPourLibelleCategorie(L"Sud", 1, &d));
    EXPECT_DOUBLE_EQ(d, 0.0);
    EXPECT_EQ(demande().nGetExcentrage(cSud), 25);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsSecteur, DonutHoleAndUnknownChart) {
    grf().grDonutPourcentageTrou(L"g", 35);
    EXPECT_EQ(demande().stDivers.n184, 35);
    grf().grDonutPourcentageTrou(L"inconnu", 35);
    // The error is read after each call, so the second 60006 comes from the label form and not
    // from the donut call.
    EXPECT_EQ(nErreur(), 60006u);
    grf().grSecteurPartExcentree(L"inconnu", L"Sud", 25);
    EXPECT_EQ(nErreur(), 60006u);
}

}  // namespace
