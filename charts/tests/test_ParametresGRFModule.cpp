// grSauveParametre and grChargeParametre in the loaded module, with the real
// XML module in the library shop, as the virtual machine calls them: by chart
// name and through a chart control holding the run-time factory's chart. The
// text written is well formed for xmllint and reads back into another chart;
// a text that is no document raises the module error and answers 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/PeerTool.h"
#include "charts/testing/ModuleGRFEssai.h"
#include "host/driver/ModulesBoutique.h"

namespace grfparametres_module {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

// The fixture's module with the real XML module in the library shop, loaded
// first and unloaded last.
class ParametresGRFModule : public kvgrftest::CModuleGRFEssai {
protected:
    void SetUp() override {
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        CModuleGRFEssai::SetUp();
        if (HasFatalFailure()) return;
        CreeGrapheControle(L"c", 4);
    }
    void TearDown() override {
        CModuleGRFEssai::TearDown();
        kvhost::DechargeModuleBoutique(4);
    }
    // The call's result; false (with the error in m_res) when it raised.
    bool bAppelle(const char* pszFonction, const std::vector<CArgumentPilote>& args) {
        return nErreur(pszFonction, args) == 0u && !m_res.bErreur();
    }
};

TEST_F(ParametresGRFModule, TextWrittenAndReadInBothForms) {
    const CArgumentPilote c = CArgumentPilote::Objet(m_pilote->nGardeControle(&m_clControle));
    ASSERT_TRUE(bAppelle("grCree", {CArgumentPilote::Texte(L"g"), CArgumentPilote::Entier(4)}));
    ASSERT_TRUE(bAppelle("grCree", {CArgumentPilote::Texte(L"h"), CArgumentPilote::Entier(2)}));
    for (const CArgumentPilote& g : {CArgumentPilote::Texte(L"g"), c}) {
        ASSERT_TRUE(bAppelle("grSauveParametre", {g}));
        EXPECT_EQ(m_res.nCode, 19);  // an 8-bit string
        const std::string sTexte = m_res.sOctets;
        std::string sSortie;
        EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --xpath 'string(/Korvan_Graphe/Type)'", sTexte, sSortie))
            << sTexte;
        EXPECT_EQ(sSortie.substr(0, 1), "4");
        for (const CArgumentPilote& h : {CArgumentPilote::Texte(L"h"), c}) {
            ASSERT_TRUE(bAppelle("grChargeParametre", {h, CArgumentPilote::TexteA(sTexte)}));
            EXPECT_EQ(m_res.nEntier, 1);
        }
    }
    // A text that is no document: the module error, and 0.
    for (const CArgumentPilote& g : {CArgumentPilote::Texte(L"g"), c}) {
        EXPECT_FALSE(bAppelle("grChargeParametre", {g, CArgumentPilote::TexteA("<Korvan_Graphe>")}));
        EXPECT_TRUE(m_res.bErreur());
    }
    // A chart that does not exist.
    EXPECT_FALSE(bAppelle("grChargeParametre", {CArgumentPilote::Texte(L"x"), CArgumentPilote::TexteA("<a/>")}));
    EXPECT_EQ(m_res.nErreurCode, 60006u);
}

}  // namespace grfparametres_module
