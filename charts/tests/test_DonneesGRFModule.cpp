// The data functions of the loaded module through their stubs, as the
// virtual machine calls them: each failure word once, a source read from
// the call's further arguments, and the DonneeGraphe type through its
// class stubs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/testing/ModuleGRFEssai.h"

namespace {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

CArgumentPilote TD(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote ED(int64_t n) { return CArgumentPilote::Entier(n); }
CArgumentPilote RD(double d) { return CArgumentPilote::Reel(d); }

class DonneesGRFModule : public kvgrftest::CModuleGRFEssai {
protected:
    void SetUp() override {
        CModuleGRFEssai::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(nErreur("grCree", {TD(L"g"), ED(2)}), 0u);
    }
    double dValeur(int nSerie, int nCategorie) {
        EXPECT_EQ(nErreur("grRecupereDonnee", {TD(L"g"), ED(nSerie), ED(nCategorie)}), 0u);
        return m_res.dReel;
    }
};

TEST_F(DonneesGRFModule, FailureWords) {
    // Raised at once: nothing added.
    EXPECT_EQ(nErreur("grAjouteDonnee", {TD(L"g"), ED(0), RD(5)}), 60003u);
    EXPECT_EQ(nErreur("grRecupereDonnee", {TD(L"g"), ED(0), ED(1)}), 60003u);
    EXPECT_EQ(m_res.dReel, 0.0);
    // Pending, raised at the end: a category past the slot bound.
    EXPECT_EQ(nErreur("grAjouteDonnee", {TD(L"g"), ED(1), ED(2000000000), RD(1)}), 60004u);
    // Without protocol: the refusal waits for the next function that has it.
    EXPECT_EQ(nErreur("grAjouteDonneeTemporelle", {TD(L"g"), ED(0), TD(L"20240105"), RD(1)}), 0u);
    EXPECT_EQ(nErreur("grEtiquetteSerie", {TD(L"g"), ED(1), TD(L"Ventes")}), 60004u);
    EXPECT_EQ(nErreur("grEtiquetteSerie", {TD(L"g"), ED(1), TD(L"Ventes")}), 0u);
    // The user error of a removal.
    EXPECT_EQ(nErreur("grSupprimeSerie", {TD(L"g"), ED(0), ED(-1)}), 60033u);
    // Unknown chart.
    EXPECT_EQ(nErreur("grAjouteDonnee", {TD(L"h"), ED(1), RD(5)}), 60006u);
}

// Through a control without a chart: the empty results, nothing raised.
TEST_F(DonneesGRFModule, AControlWithoutAChartAnswersEmptily) {
    kvhost::CControleGrapheDouble clControle;
    const CArgumentPilote c = CArgumentPilote::Objet(m_pilote->nGardeControle(&clControle));
    EXPECT_EQ(nErreur("grAjouteDonnee", {c, ED(0), RD(5)}), 0u);
    EXPECT_EQ(nErreur("grRecupereDonnee", {c, ED(0), ED(1)}), 0u);
    EXPECT_EQ(m_res.dReel, 0.0);
    EXPECT_EQ(nErreur("grSourceSerie", {c, ED(1), ED(6)}), 0u);
    EXPECT_EQ(m_res.nEntier, 0);
    EXPECT_EQ(nErreur("grEpaisseurTrait", {c, ED(1), ED(-1)}), 0u);
}

TEST_F(DonneesGRFModule, ValuesThroughTheStubs) {
    ASSERT_EQ(nErreur("grAjouteDonnee", {TD(L"g"), ED(1), ED(3), RD(2.5)}), 0u);
    ASSERT_EQ(nErreur("grIncrementeDonnee", {TD(L"g"), ED(1), ED(3), RD(0.25)}), 0u);
    EXPECT_DOUBLE_EQ(dValeur(1, 3), 2.75);
    ASSERT_EQ(nErreur("grAjouteDonnee", {TD(L"g"), ED(2), RD(8)}), 0u);
    EXPECT_DOUBLE_EQ(dValeur(2, 1), 8.0);
    ASSERT_EQ(nErreur("grEpaisseurTrait", {TD(L"g"), ED(2), ED(3)}), 0u);
    ASSERT_EQ(nErreur("grEpaisseurTrait", {TD(L"g"), ED(2)}), 0u);
    EXPECT_EQ(m_res.nEntier, 3);
    EXPECT_EQ(nErreur("grEpaisseurTrait", {TD(L"g"), ED(2), ED(-1)}), 60011u);
    // -1 empties, -2 removes.
    ASSERT_EQ(nErreur("grSupprimeSerie", {TD(L"g"), ED(-1)}), 0u);
    EXPECT_DOUBLE_EQ(dValeur(1, 3), 0.0);
    ASSERT_EQ(nErreur("grEpaisseurTrait", {TD(L"g"), ED(2)}), 0u);
    EXPECT_EQ(m_res.nEntier, 3);
    ASSERT_EQ(nErreur("grSupprimeSerie", {TD(L"g"), ED(-2)}), 0u);
    ASSERT_EQ(nErreur("grEpaisseurTrait", {TD(L"g"), ED(2)}), 0u);
    EXPECT_EQ(m_res.nEntier, 0);
    // Category labels come back as text.
    ASSERT_EQ(nErreur("grEtiquetteCategorie", {TD(L"g"), ED(1), TD(L"Janvier")}), 0u);
    ASSERT_EQ(nErreur("grEtiquetteCategorie", {TD(L"g"), ED(1)}), 0u);
    EXPECT_EQ(m_res.sTexte, L"Janvier");
    EXPECT_EQ(nErreur("grBulle", {TD(L"g"), ED(7), TD(L"x")}), 60010u);
}

TEST_F(DonneesGRFModule, SourceKindsAndTheirTexts) {
    EXPECT_EQ(nErreur("grSourceSerie", {TD(L"g"), ED(1), ED(6)}), 60030u);
    EXPECT_EQ(m_res.nEntier, 0);
    EXPECT_EQ(nErreur("grSourceSerie", {TD(L"g"), ED(1), ED(0), TD(L"1;2;3")}), 0u);
    EXPECT_EQ(m_res.nEntier, 1);
    EXPECT_EQ(nErreur("grSourceEtiquetteCategorie", {TD(L"g"), ED(0), TD(L"a;b")}), 0u);
    EXPECT_EQ(m_res.nEntier, 1);
}

TEST_F(DonneesGRFModule, DonneeGrapheThroughItsStubs) {
    const int nClasse = m_pilote->nClasse("DonnéeGraphe");
    ASSERT_GE(nClasse, 0);
    CResultatPilote r;
    std::string sErreur;
    ASSERT_TRUE(m_pilote->bCree("DonnéeGraphe", r, sErreur)) << sErreur;
    const int o = r.nObjet;
    ASSERT_NE(o, 0);
    // Unbound: reads 0, writes nothing.
    ASSERT_TRUE(m_pilote->bEcritPropriete(o, "Valeur", RD(3), false, r, sErreur)) << sErreur;
    ASSERT_TRUE(m_pilote->bLitPropriete(o, "Valeur", r, sErreur)) << sErreur;
    EXPECT_EQ(r.dReel, 0.0);
    ASSERT_TRUE(m_pilote->bEcritPropriete(o, "Couleur", ED(0x123456), false, r, sErreur)) << sErreur;
    ASSERT_TRUE(m_pilote->bLitPropriete(o, "Couleur", r, sErreur)) << sErreur;
    EXPECT_EQ(r.nEntier, 0);
    ASSERT_TRUE(m_pilote->bCree("DonnéeGraphe", r, sErreur)) << sErreur;
    EXPECT_TRUE(m_pilote->bCopie(r.nObjet, o, r, sErreur)) << sErreur;
    EXPECT_TRUE(m_pilote->bRAZ(o, r, sErreur)) << sErreur;
}

}  // namespace
