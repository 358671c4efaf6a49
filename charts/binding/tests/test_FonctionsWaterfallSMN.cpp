// The waterfall, multi-level pie and comparative functions on the module
// object by chart name.
#include <gtest/gtest.h>

#include <string>

#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"
#include "host/services/HostVM.h"

namespace {

// Each test gets a fresh chart "g" linked to m_vm with run-time warnings enabled, so a test can
// check both the module's error code and the warnings raised.
class FonctionsWaterfallSMN : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        nErreur();
        m_vm.SetAvertissementsExec(true);
        g().DupliqueVM(&m_vm);
    }
    void TearDown() override {
        // The chart is looked up with a null test, as a test may have removed it. The link is cut
        // before the base TearDown because m_vm belongs to this fixture and is destroyed before
        // the base part.
        if (Graphe* p = grf().pclGetGraphe(L"g")) p->DupliqueVM(nullptr);
        CFixtureGRF::TearDown();
    }
    // Dereferences the lookup directly, so it may be called only while "g" exists.
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    // Returns the codes in the order raised; comparing the whole list catches an extra warning as
    // well as a missing one.
    std::vector<unsigned> anAvertissements() const {
        std::vector<unsigned> an;
        for (const auto& a : m_vm.Avertissements()) an.push_back(a.nCode);
        return an;
    }
    kvhost::CHostVM m_vm;
};

TEST_F(FonctionsWaterfallSMN, WaterfallTypesAndColours) {
    grf().grAjouteDonnee(L"g", 1, 1, 10.0);
    grf().grWaterfallTypeCategorie(L"g", 1, 1);
    EXPECT_EQ(nErreur(), 0u);
    // A category the series set cannot hold: its refusal, through the protocol.
    grf().grWaterfallTypeCategorie(L"g", 2000000000, 1);
    EXPECT_EQ(nErreur(), 60004u);
    grf().grWaterfallCouleur(L"g", 2, 0x00FF00);
    EXPECT_EQ(g().clGetParamDemande().stDivers.aclWaterfall[2].nGetValeur(), 0x00FF00u);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsWaterfallSMN, MultiLevelPortionsByPath) {
    grf().grSMNAjouteDonnee(L"g", L"Europe", 12.0);
    EXPECT_TRUE(anAvertissements().empty());
    EXPECT_DOUBLE_EQ(grf().grSMNRecupereDonnee(L"g", L"Europe"), 12.0);
    // Negative: warning 60104, and the value is still stored.
    grf().grSMNAjouteDonnee(L"g", L"Asie", -3.0);
    EXPECT_EQ(anAvertissements(), std::vector<unsigned>{60104});
    EXPECT_DOUBLE_EQ(grf().grSMNRecupereDonnee(L"g", L"Asie"), -3.0);
    // A path that was not added reads as 0.0 and raises no error, as the check of nErreur below
    // confirms; an unknown chart also reads 0.0 but sets 60006.
    EXPECT_DOUBLE_EQ(grf().grSMNRecupereDonnee(L"g", L"Afrique"), 0.0);
    grf().grSMNCouleurPortion(L"g", L"Europe", 0x0000FF);
    uint32_t cr = 0;
    EXPECT_TRUE(g().vbGetCouleurPourLibelleCategorie(L"Europe", 1, &cr));
    EXPECT_EQ(cr, 0x0000FFu);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_DOUBLE_EQ(grf().grSMNRecupereDonnee(L"inconnu", L"Europe"), 0.0);
    EXPECT_EQ(nErreur(), 60006u);
}

TEST_F(FonctionsWaterfallSMN, RootPortionIsReadBeforeItChanges) {
    // Building a std::wstring from a null pointer is undefined, so null is mapped to the empty
    // string first.
    auto sTexte = [](const wchar_t* psz) { return std::wstring(psz ? psz : L""); };
    EXPECT_EQ(sTexte(grf().grSMNPortionRacine(L"g", static_cast<const wchar_t*>(nullptr)).pszGet()), L"");
    EXPECT_EQ(sTexte(grf().grSMNPortionRacine(L"g", L"Europe").pszGet()), L"") << "the drawn root, none yet";
    EXPECT_EQ(sTexte(g().clGetParamDemande().sRacineSunburst.pszGet()), L"Europe");
    // Takes the place of a drawing: the requested root becomes the drawn one, which is what the
    // next call returns while it clears the request.
    g().CopieParamPourDessin();
    EXPECT_EQ(sTexte(grf().grSMNPortionRacine(L"g", L"").pszGet()), L"Europe");
    EXPECT_EQ(sTexte(g().clGetParamDemande().sRacineSunburst.pszGet()), L"") << "an empty path clears it";
    EXPECT_EQ(sTexte(grf().grSMNPortionRacine(L"inconnu", L"x").pszGet()), L"");
    EXPECT_EQ(nErreur(), 60006u);
}

TEST_F(FonctionsWaterfallSMN, ComparativeSidesAndPendingErrorReset) {
    grf().grAjouteDonnee(L"g", 2, 1, 1.0);
    // A pending error left before is dropped: the call starts from none.
    g().SetErreur(60003);
    grf().grComparatifPositionSerie(L"g", 2, 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_TRUE(g().clGetData().bGetAxeSecondaireSerie(2));
    // Position 1 undoes position 2, so the series leaves the secondary axis again.
    grf().grComparatifPositionSerie(L"g", 2, 1);
    EXPECT_FALSE(g().clGetData().bGetAxeSecondaireSerie(2));
    grf().grComparatifPositionSerie(L"g", -1, 2);
    EXPECT_EQ(nErreur(), 60004u);
}

}  // namespace
