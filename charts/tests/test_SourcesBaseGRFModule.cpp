// Series read from the database through the loaded module's language
// functions, as an application reads them: the virtual machine's database
// context is the engine stand-in over a fixture loaded by the fixture loader
// (charts/tests/fixtures/mesures), whose saved queries the real SQL module
// runs (the host's SQL session). The chart asks the machine for the context
// itself; nothing is set on the chart.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "charts/testing/MesuresEssai.h"
#include "charts/testing/ModuleGRFEssai.h"
#include "host/kvsql/ExecuteurRequetesSQL.h"
#include "host/kvsql/SessionSQL.h"
#include "host/services/HostServices.h"

namespace {

using kvhost::CArgumentPilote;

CArgumentPilote TB(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote EB(int64_t n) { return CArgumentPilote::Entier(n); }

// The fixture in a fresh folder, its data file declared as "RELEVE" in the
// engine's context, the SQL session over the same database running the
// context's saved queries, and that context given to the virtual machine.
class SourcesBaseGRFModule : public kvgrftest::CModuleGRFEssai {
protected:
    void SetUp() override {
        CModuleGRFEssai::SetUp();
        if (HasFatalFailure()) return;
        std::string sErreur;
        ASSERT_TRUE(m_clMesures.bCharge(&sErreur)) << sErreur;
        m_pSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, m_clMesures.sDossierBase(), sErreur);
        ASSERT_TRUE(m_pSession) << sErreur;
        m_pExecuteur = std::make_unique<kvhost::CExecuteurRequetesSQL>(*m_pSession);
        m_pContexte = std::make_unique<kvdb::CContexteDB>(m_clMesures.pBase());
        m_pContexte->SetExecuteurRequetes(m_pExecuteur.get());
        ASSERT_TRUE(m_clMesures.bDeclare(*m_pContexte));
        kvhost::VM().SetContexteBase(m_pContexte.get());
        ASSERT_EQ(nErreur("grCree", {TB(L"g"), EB(2)}), 0u);
        const std::string sImage = m_clMesures.sDossier() + "/g.png";
        ASSERT_EQ(nErreur("grDestinationBMP", {TB(L"g"), TB(std::wstring(sImage.begin(), sImage.end()).c_str())}), 0u);
    }
    void TearDown() override {
        // The module (its charts and their references on the context) goes first.
        kvhost::VM().SetContexteBase(nullptr);
        CModuleGRFEssai::TearDown();
        m_pContexte.reset();
        m_pExecuteur.reset();
        m_pSession.reset();
    }
    // The values of series n (0 for a category without value).
    std::vector<double> Valeurs(int nSerie, int nCategories) {
        std::vector<double> tab;
        for (int c = 1; c <= nCategories; ++c) {
            EXPECT_EQ(nErreur("grRecupereDonnee", {TB(L"g"), EB(nSerie), EB(c)}), 0u);
            tab.push_back(m_res.dReel);
        }
        return tab;
    }
    unsigned nSource(int nSerie, const wchar_t* pszFichier, const wchar_t* pszRubrique, const wchar_t* pszCle = L"") {
        return nErreur("grSourceSerie", {TB(L"g"), EB(nSerie), EB(2), TB(pszFichier), TB(pszRubrique), TB(pszCle)});
    }
    // A drawing refreshes the series from their sources.
    unsigned nRafraichit() { return nErreur("grDessine", {TB(L"g")}); }

    kvgrftest::CMesuresEssai m_clMesures;
    std::unique_ptr<kvhost::CSessionSQL> m_pSession;
    std::unique_ptr<kvhost::CExecuteurRequetesSQL> m_pExecuteur;
    std::unique_ptr<kvdb::CContexteDB> m_pContexte;
};

// A data file and a query over it, both read through the language: the
// data file in its default key order (IDReleve), the query in the order its
// text gives, its values those the SQL module computed.
TEST_F(SourcesBaseGRFModule, ADataFileAndAQueryGiveTheirValues) {
    ASSERT_TRUE(m_pContexte->bSauveRequete(L"REQ_CHAUD", L"SELECT IDReleve, Temp * 10 AS Dixiemes FROM RELEVE "
                                                         L"WHERE Temp > 0 ORDER BY Temp DESC"));
    EXPECT_EQ(m_pContexte->vnHTypeFichier(L"REQ_CHAUD"), 8);
    EXPECT_EQ(m_pContexte->vnHTypeFichier(L"RELEVE"), 0);
    ASSERT_EQ(nSource(1, L"RELEVE", L"Temp"), 0u);
    ASSERT_EQ(nSource(2, L"REQ_CHAUD", L"Dixiemes"), 0u);
    ASSERT_EQ(nRafraichit(), 0u);
    EXPECT_EQ(Valeurs(1, 3), (std::vector<double>{5, -1, 2}));
    const std::vector<double> tab = Valeurs(2, 3);
    EXPECT_EQ(tab[0], 50);
    EXPECT_EQ(tab[1], 20);
    EXPECT_EQ(tab[2], 0) << "two rows only";
    // The query's browse key, one of its columns: its order.
    ASSERT_EQ(nSource(3, L"REQ_CHAUD", L"Dixiemes", L"IDReleve"), 0u);
    ASSERT_EQ(nRafraichit(), 0u);
    EXPECT_EQ(Valeurs(3, 2), (std::vector<double>{50, 20}));
}

// What an application can get wrong: each refused with the chart's error,
// the engine's reason named where it has one; the chart keeps working.
TEST_F(SourcesBaseGRFModule, BadSourcesAreRefusedWithTheirReason) {
    ASSERT_TRUE(m_pContexte->bSauveRequete(L"REQ_FAUSSE", L"SELECT Absente FROM RELEVE"));
    ASSERT_TRUE(m_pContexte->bSauveRequete(L"REQ_TEXTE", L"SELECT Station FROM RELEVE ORDER BY IDReleve"));
    EXPECT_EQ(nSource(1, L"REQ_INCONNUE", L"X"), 60017u);
    EXPECT_EQ(nSource(1, L"RELEVE", L"Absente"), 60018u);
    EXPECT_EQ(nSource(1, L"REQ_FAUSSE", L"Absente"), 60017u);
    EXPECT_NE(m_res.sErreurMessage.find(L"Absente"), std::wstring::npos) << m_res.sErreurMessage;
    // A query over texts: no value is a number, none is kept.
    ASSERT_EQ(nSource(2, L"REQ_TEXTE", L"Station"), 0u);
    EXPECT_EQ(nRafraichit(), 0u);
    EXPECT_EQ(Valeurs(2, 3), (std::vector<double>{0, 0, 0}));
    // An item the query does not give.
    EXPECT_EQ(nSource(3, L"REQ_TEXTE", L"Temp"), 60018u);
    ASSERT_EQ(nSource(1, L"RELEVE", L"Pluie"), 0u);
    ASSERT_EQ(nRafraichit(), 0u);
    EXPECT_EQ(Valeurs(1, 3), (std::vector<double>{4, 1.25, 0}));
}

}  // namespace
