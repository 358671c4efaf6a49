// The scatter, stock, pie and grParametre functions of the loaded module
// through their stubs, as the virtual machine calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/testing/ModuleGRFEssai.h"

namespace {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

// Calls the module's chart functions by name and checks the error each one raises and the value it
// hands back. SetUp makes the bar chart "g" before each test, and the tests add charts of other
// kinds under their own names. nErreur returns the raised code, 0 for none, and leaves the call's
// result in m_res, so a check on m_res has to come straight after the call it belongs to.
CArgumentPilote TN(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote EN(int64_t n) { return CArgumentPilote::Entier(n); }
CArgumentPilote RN(double d) { return CArgumentPilote::Reel(d); }

class NuageBourseGRFModule : public kvgrftest::CModuleGRFEssai {
protected:
    void SetUp() override {
        CModuleGRFEssai::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this test
        // grCree would run on a module that did not load.
        if (HasFatalFailure()) return;
        ASSERT_EQ(nErreur("grCree", {TN(L"g"), EN(2)}), 0u);
    }
};

TEST_F(NuageBourseGRFModule, ScatterAndStockValuesReadBack) {
    EXPECT_EQ(nErreur("grNuageAjouteDonneeXY", {TN(L"g"), EN(1), RN(1.5), RN(2.5)}), 0u);
    // Here the point's index, 4, is given; the call above gives none and its point reads back at
    // index 1.
    EXPECT_EQ(nErreur("grNuageAjouteDonneeXY", {TN(L"g"), EN(1), EN(4), RN(3.5), RN(4.5)}), 0u);
    struct STCase {
        int nIndice, eCoordonnee;
        double d;
    } cas[] = {{1, 2, 1.5}, {1, 1, 2.5}, {4, 2, 3.5}, {4, 0, 4.5}, {9, 2, 0}};
    // Coordinate 2 reads the first value given and 1 the second; 0 reads the second too, 4.5 at
    // index 4. Index 9 holds no point and reads 0 without raising an error.
    for (const STCase& c : cas) {
        EXPECT_EQ(nErreur("grNuageRecupereDonneeXY", {TN(L"g"), EN(1), EN(c.nIndice), EN(c.eCoordonnee)}), 0u);
        EXPECT_EQ(m_res.dReel, c.d) << c.nIndice << "/" << c.eCoordonnee;
    }
    // Stock series 2 uses series 5 to 8, apart from the scatter's 1 and 2.
    EXPECT_EQ(nErreur("grBourseAjouteDonnee", {TN(L"g"), EN(2), RN(1), RN(2), RN(3), RN(4)}), 0u);
    // The selector does not follow the order of the arguments: 1 reads the last value given, 4,
    // and 2 reads the first, 1.
    EXPECT_EQ(nErreur("grBourseRecupereDonnee", {TN(L"g"), EN(2), EN(1), EN(1)}), 0u);
    EXPECT_EQ(m_res.dReel, 4.0);
    EXPECT_EQ(nErreur("grBourseRecupereDonnee", {TN(L"g"), EN(2), EN(1), EN(2)}), 0u);
    EXPECT_EQ(m_res.dReel, 1.0);
    // Failure words: 0 at once, the refusal through the protocol.
    EXPECT_EQ(nErreur("grNuageAjouteDonneeXY", {TN(L"g"), EN(0), RN(1), RN(2)}), 60003u);
    // Series numbers below 1 are refused with a code that depends on the family: 60003 for the
    // scatter, 60004 for stock.
    EXPECT_EQ(nErreur("grBourseAjouteDonnee", {TN(L"g"), EN(-1), RN(1), RN(2), RN(3), RN(4)}), 60004u);
    EXPECT_EQ(nErreur("grNuageReliePoint", {TN(L"g"), EN(1), EN(0)}), 0u);
    EXPECT_EQ(nErreur("grNuageTaillePoint", {TN(L"h"), EN(3)}), 60006u);
}

TEST_F(NuageBourseGRFModule, PieExplosionByLabelAndSettingsByNumber) {
    ASSERT_EQ(nErreur("grCree", {TN(L"p"), EN(3)}), 0u);
    // No data was added to "p", so the label is accepted before a slice bears it.
    EXPECT_EQ(nErreur("grSecteurPartExcentree", {TN(L"p"), TN(L"Sud"), EN(25)}), 0u);
    EXPECT_EQ(nErreur("grSecteurExcentre", {TN(L"p"), EN(10)}), 0u);
    EXPECT_EQ(nErreur("grSecteurAngleDepart", {TN(L"p"), EN(90)}), 0u);
    EXPECT_EQ(nErreur("grDonutPourcentageTrou", {TN(L"p"), EN(40)}), 0u);
    // Settings by number: an unknown number reads the integer 0, 41 reads
    // nothing; an unknown chart raises 60006.
    EXPECT_EQ(nErreur("grParametre", {TN(L"p"), EN(14)}), 0u);
    EXPECT_EQ(m_res.nEntier, 0);
    // Only the low byte is compared: 8 comes with the integer answer, 12 with the real one below.
    EXPECT_EQ(m_res.wTypeAny & 0xFF, 8);
    EXPECT_EQ(nErreur("grParametre", {TN(L"p"), EN(7)}), 0u);
    EXPECT_EQ(m_res.wTypeAny & 0xFF, 12);
    EXPECT_EQ(m_res.dReel, 16.0);
    // A third argument turns the read into a write; both forms refuse an unknown chart.
    EXPECT_EQ(nErreur("grParametre", {TN(L"p"), EN(7), RN(20.5)}), 0u);
    EXPECT_EQ(nErreur("grParametre", {TN(L"q"), EN(7)}), 60006u);
    EXPECT_EQ(nErreur("grParametre", {TN(L"q"), EN(7), RN(1)}), 60006u);
}

TEST_F(NuageBourseGRFModule, SurfaceHeatMapAnd3DScatterThroughTheirStubs) {
    ASSERT_EQ(nErreur("grCree", {TN(L"h"), EN(37)}), 0u);
    EXPECT_EQ(nErreur("grHMAjouteDonnee", {TN(L"h"), EN(2), EN(3), RN(10)}), 0u);
    // Same cell again: the second value replaces the first, so 30 reads back and not the sum 40.
    EXPECT_EQ(nErreur("grHMAjouteDonnee", {TN(L"h"), EN(2), EN(3), RN(30)}), 0u);
    EXPECT_EQ(nErreur("grHMRecupereDonnee", {TN(L"h"), EN(2), EN(3)}), 0u);
    EXPECT_EQ(m_res.dReel, 30.0);
    // On a bar chart: 60032, nothing added.
    EXPECT_EQ(nErreur("grHMAjouteDonnee", {TN(L"g"), EN(2), EN(3), RN(10)}), 60032u);
    EXPECT_EQ(nErreur("grSurfaceAjouteDonnee", {TN(L"g"), RN(1), RN(2), RN(3)}), 60032u);
    // A value of any type read as a real, and the shared member of the removal.
    EXPECT_EQ(nErreur("grHMCouleur", {TN(L"h"), TN(L"10"), EN(0xFF)}), 0u);
    // The real 10 is accepted here for the colour set with the text "10".
    EXPECT_EQ(nErreur("grHMSupprimeCouleur", {TN(L"h"), RN(10)}), 0u);
    EXPECT_EQ(nErreur("grHMSupprimeCouleur", {TN(L"h")}), 0u);
    // The surface functions accept the heat map, while the bar chart above is refused with 60032.
    EXPECT_EQ(nErreur("grSurfaceMaillage", {TN(L"h"), EN(1)}), 0u);
    EXPECT_EQ(nErreur("grSurfaceSupprimeLibelleGraduation", {TN(L"h")}), 0u);
    ASSERT_EQ(nErreur("grCree", {TN(L"n"), EN(38)}), 0u);
    EXPECT_EQ(nErreur("grNuage3DAjouteDonnee", {TN(L"n"), EN(1), RN(1), RN(2), RN(3)}), 0u);
    EXPECT_EQ(nErreur("grNuage3DAjouteDonnee", {TN(L"n"), EN(0), RN(1), RN(2), RN(3)}), 60004u);
    EXPECT_EQ(nErreur("grNuage3DProjection", {TN(L"n"), EN(1), EN(0), EN(7)}), 0u);
    EXPECT_EQ(nErreur("grNuage3DReliePoint", {TN(L"n"), EN(1)}), 0u);
    EXPECT_EQ(nErreur("grSMNAjouteDonnee", {TN(L"n"), TN(L"a"), RN(-1)}), 0u);
    EXPECT_EQ(nErreur("grSMNPortionRacine", {TN(L"n")}), 0u);
    EXPECT_EQ(m_res.sTexte, L"");
}

}  // namespace
