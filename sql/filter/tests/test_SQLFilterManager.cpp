// The module's filter manager (proxy 31) and SQL manager (proxy 32) hand
// out record filters and pass-through filters; the engine stand-in fills a
// record filter from the filter manager with an application's filter, and
// reads the table through it.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ISQLManager.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/strings/kldstr.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabValParser.h"
#include "sql/filter/Filter.h"
#include "sql/filter/FilterADO.h"
#include "sql/filter/tests/FixtureTableFiltre.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/ModuleSQL.h"

using kvabitest::AppelSlot;

namespace {

class GestionnaireFiltres : public CFixtureTableFiltre {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        ASSERT_NO_FATAL_FAILURE(ChargeT(30));
        m_piFiltres = static_cast<ISQLFilterManager*>(SQL_pQueryProxy(31));
        ASSERT_NE(m_piFiltres, nullptr);
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        m_pAcces->SetGestionnaireFiltres(m_piFiltres, m_pGestionnaire.get());
    }
    void TearDown() override {
        if (m_pAcces) m_pAcces->vxSetFilter(nullptr, 0, 0);
        if (m_piFiltres) m_piFiltres->Release();
        CFixtureTableFiltre::TearDown();
        m_pGestionnaire.reset();
    }
    // The application's filter as the engine sets it (slot 67): the browse
    // key, or null with the error filled.
    const wchar_t* pszFiltre(const wchar_t* pszTexte, CXError* pclErreur) {
        CXYString<wchar_t> s(pszTexte);
        return AppelSlot<const wchar_t*>(static_cast<IDataAccess*>(m_pAcces), 67, &s, 0, pclErreur);
    }

    ISQLFilterManager* m_piFiltres = nullptr;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

TEST_F(GestionnaireFiltres, ProxiesHandOutRecordAndPassThroughFilters) {
    // A record filter over the access, and an empty one: without a reference.
    auto* piFiltre = AppelSlot<ISQLFilter*>(m_piFiltres, SQLFILTERMGR_SLOT_NEWFILTER_ACCES,
                                            static_cast<ITableManager*>(m_pGestionnaire.get()),
                                            static_cast<IDataAccess*>(m_pAcces));
    ASSERT_NE(dynamic_cast<CFilter*>(piFiltre), nullptr);
    EXPECT_EQ(piFiltre->AddRef(), 1u);
    EXPECT_EQ(AppelSlot<int>(piFiltre, 28), 1);    // interface version
    EXPECT_TRUE(AppelSlot<bool>(piFiltre, 19));    // no condition yet
    EXPECT_EQ(piFiltre->dwRelease(), 0u);
    auto* piVide = AppelSlot<ISQLFilter*>(m_piFiltres, SQLFILTERMGR_SLOT_NEWFILTER);
    ASSERT_NE(dynamic_cast<CFilter*>(piVide), nullptr);
    EXPECT_EQ(piVide->AddRef(), 1u);
    EXPECT_EQ(piVide->dwRelease(), 0u);

    // A pass-through filter from the filter manager comes without a
    // reference, from the SQL manager with one.
    auto* piInfo = AppelSlot<ISQLParserInformation*>(m_piFiltres, SQLFILTERMGR_SLOT_NEWPARSERINFO);
    ASSERT_NE(dynamic_cast<CFilterADO*>(piInfo), nullptr);
    EXPECT_EQ(piInfo->AddRef(), 1u);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piInfo, 5), L"");
    EXPECT_EQ(piInfo->dwRelease(), 0u);
    void* piSQL = SQL_pQueryProxy(32);
    ASSERT_NE(piSQL, nullptr);
    auto* piInfo2 = AppelSlot<ISQLParserInformation*>(static_cast<ISQLManager*>(piSQL), SQLMGR_SLOT_NEWPARSERINFO);
    ASSERT_NE(dynamic_cast<CFilterADO*>(piInfo2), nullptr);
    EXPECT_EQ(piInfo2->dwRelease(), 0u);
    static_cast<ISQLManager*>(piSQL)->Release();
}

// A condition text that does not parse: the engine gets 56000001 with the
// parser's message and the position of the fault, and keeps no filter.
TEST_F(GestionnaireFiltres, ConditionTextThatDoesNotParse) {
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszPosition;  // top, left, bottom, right
    } cas[] = {
        {L"A = = 3", L"0\t4\t0\t4"},
        // The end of the text: an empty span just past it.
        {L"A = 3 AND", L"0\t9\t0\t8"},
    };
    for (const auto& c : cas) {
        CXError e(nullptr);
        EXPECT_EQ(pszFiltre(c.pszTexte, &e), nullptr) << c.pszTexte;
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_FILTRE) << c.pszTexte;
        ASSERT_NE(e.pszGetUserMessage(), nullptr) << c.pszTexte;
        EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(L"SQL"), std::wstring::npos) << c.pszTexte;
        const void* p = nullptr;
        ASSERT_TRUE(e.bGetInfo(EIT_POSITION_ERREUR, &p)) << c.pszTexte;
        EXPECT_STREQ(static_cast<const wchar_t*>(p), c.pszPosition) << c.pszTexte;
        EXPECT_EQ(AppelSlot<ISQLFilter*>(static_cast<IDataAccess*>(m_pAcces), 47), nullptr) << c.pszTexte;
    }
}

// Application filters set through the engine: the records it reads, in
// their order, are those SQLite selects for the same condition; a filter
// over a missing item is a clean error.
TEST_F(GestionnaireFiltres, ApplicationFiltersAgainstSQLite) {
    struct {
        const wchar_t* pszTexte;
        const char* pszSQL;
    } cas[] = {
        {L"A = 7", "A = 7"},
        {L"A = 7 OR A = 2", "A = 7 OR A = 2"},
        {L"(B = 2) AND X = 1", "B = 2 AND X = 1"},
        {L"X = 1", "X = 1"},
        {L"A > 3 AND A <= 6 OR B = 0", "A > 3 AND A <= 6 OR B = 0"},
    };
    for (const auto& c : cas) {
        CXError e(nullptr);
        const wchar_t* pszCle = pszFiltre(c.pszTexte, &e);
        ASSERT_NE(pszCle, nullptr) << c.pszSQL;
        // Read along the browse key the filter answers.
        const std::string sCle(pszCle, pszCle + std::wcslen(pszCle));
        EXPECT_EQ(tabParcours(), tabSQLite(c.pszSQL, sCle.empty() ? "ID" : sCle + ", ID")) << c.pszSQL;
    }
    CXError e(nullptr);
    EXPECT_EQ(pszFiltre(L"Z = 1", &e), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_FILTRE);
}

// The pass-through filter's normalised text holds each literal where its
// value record says, and parses again; its expression view is that of the
// condition.
TEST_F(GestionnaireFiltres, PassThroughNormalisedTextAndValues) {
    static const COpExpression* s_pclVu = nullptr;
    const auto pfnAvant = CFilterADO::ms_pfnVue;
    CFilterADO::ms_pfnVue = [](const COpExpression* pcl) {
        s_pclVu = pcl;
        return reinterpret_cast<IExpOpExpression*>(uintptr_t{0x10});
    };
    auto* pcl = new CFilterADO;
    pcl->AddRef();
    pcl->xInit(m_pGestionnaire.get(), L"T", L"A = 7 OR B <> 22");
    const std::wstring sCondition = pcl->pszGetCondition();
    CTabValParser* pclValeurs = pcl->pclGetTabValParser();
    ASSERT_EQ(pclValeurs->nGetNbValeur(), 2) << sCondition;
    // A bare literal's record gives the place just past its text and its
    // length.
    const wchar_t* apszLitteral[] = {L"7", L"22"};
    for (int i = 0; i < 2; ++i) {
        const CValParser* pclV = pclValeurs->pclGetValeur(i);
        const int nDebut = pclV->nGetPosition() - pclV->nGetLongueur();
        ASSERT_GE(nDebut, 0) << sCondition;
        EXPECT_EQ(sCondition.substr(static_cast<size_t>(nDebut), static_cast<size_t>(pclV->nGetLongueur())),
                  apszLitteral[i])
            << sCondition;
    }
    EXPECT_EQ(pcl->pclGetExpressionFiltre(), reinterpret_cast<IExpOpExpression*>(uintptr_t{0x10}));
    ASSERT_NE(s_pclVu, nullptr);
    EXPECT_EQ(s_pclVu->eGetOp(), OPOR);
    // A missing item: 56000001 and no statement left.
    unsigned nCode = 0;
    try {
        pcl->xInit(m_pGestionnaire.get(), L"T", L"Z = 1");
    } catch (_CXErrorModule28& e) {
        nCode = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nCode, SQLERR_FILTRE);
    EXPECT_EQ(pcl->pclGetExpressionFiltre(), nullptr);
    pcl->dwRelease();
    CFilterADO::ms_pfnVue = pfnAvant;
}

}  // namespace
