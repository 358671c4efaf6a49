// The data-definition statements through the query manager over tables of
// the engine stand-in: what reaches the table manager's view operations, and
// the check with and without a table manager.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IRequeteManager.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/analyse/ParserSql.h"
#include "sql/definition/RequeteCreateTable.h"
#include "sql/definition/RequeteDrop.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/ModuleSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/testing/FixtureBaseSQL.h"

namespace {

using kvabitest::AppelSlot;

// The stand-in's table manager, recording the drops of views.
class CGestionnaireVues final : public kvdb::CGestionnaireTablesDB {
public:
    using CGestionnaireTablesDB::CGestionnaireTablesDB;
    bool vbSupprimeVue(const wchar_t* pszNom, int bSiExiste, int bMaterialisee, int nOption, CXError*) override {
        tabAppels.push_back(std::wstring(pszNom) + L" " + std::to_wstring(bSiExiste) + L" " +
                            std::to_wstring(bMaterialisee) + L" " + std::to_wstring(nOption));
        return true;
    }
    // The names a DROP text is normalised to (others unchanged).
    const wchar_t* vpszGetPhysicalName(const wchar_t* pszNom) override {
        if (std::wcscmp(pszNom, L"a") == 0) return L"TableA";
        if (std::wcscmp(pszNom, L"bb") == 0) return L"B";
        return pszNom;
    }
    std::vector<std::wstring> tabAppels;
};

class ExecutionDefinition : public CFixtureBaseSQL<CGestionnaireVues> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        ChargeTable("table T\nitem ID 25\nitem NOM 2 20\nkey ID unique\n", L"T", "ID,NOM\n1,un\n");
    }
    // Runs a text through the query manager's slot 10; false with the
    // error in m_clErreur.
    bool bExecute(const std::wstring& sTexte) {
        m_clErreur.RAZ();
        CXYString<wchar_t> s(sTexte.c_str());
        IDataAccess* pi = AppelSlot<IDataAccess*>(
            static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur, L"REQ", 0, &CCompatAnsiUnicode::Unicode,
            static_cast<ITableManager*>(m_pGestionnaire.get()), &s, static_cast<INAQueryParametersValue*>(nullptr),
            static_cast<const IQueryExecution*>(nullptr));
        EXPECT_EQ(pi, nullptr);
        return !m_clErreur.bEstErreur() && m_clErreur.nGetUserErrorCode() == 0;
    }
    CRequeteManager m_clManager;
    CXError m_clErreur{&gstMyModuleInfo28};
};

// Views and materialized views go to the table manager with their flags:
// materialized 1 for MATERIALIZED VIEW, option 1 only for CASCADE.
TEST_F(ExecutionDefinition, DropOfViewsPassesItsFlags) {
    ASSERT_TRUE(bExecute(L"DROP MATERIALIZED VIEW IF EXISTS mv1, mv2 CASCADE"));
    ASSERT_TRUE(bExecute(L"DROP VIEW v RESTRICT"));
    const std::vector<std::wstring> tAttendu = {L"mv1 1 1 1", L"mv2 1 1 1", L"v 0 0 0"};
    EXPECT_EQ(m_pGestionnaire->tabAppels, tAttendu);
}

// Without a table manager only the syntax is checked; with one, the
// columns are described and an unknown key column is the internal error
// 16.1 with the column's name.
TEST_F(ExecutionDefinition, CreateTableCheckWithAndWithoutTableManager) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"CREATE TABLE N (A INT, B INT, PRIMARY KEY (C))"), &clErreurs, 1);
    ASSERT_TRUE(SectionCritique_bParse(&p));
    auto* pcl = dynamic_cast<CRequeteCreateTable*>(p.pclGetRequete(0));
    ASSERT_NE(pcl, nullptr);
    EXPECT_TRUE(pcl->bVerification(nullptr));
    ASSERT_NE(pcl->piGetDescription(), nullptr);
    pcl->SetTableManager(m_pGestionnaire.get());
    try {
        pcl->bVerification(nullptr);
        ADD_FAILURE() << "no error";
    } catch (CXError& e) {
        EXPECT_EQ(e.nGetUserErrorCode(), SQLERR_COLONNE_INTROUVABLE);
        EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(L"C"), std::wstring::npos);
    }
    // Through the query manager the same error comes back, nothing created.
    EXPECT_FALSE(bExecute(L"CREATE TABLE N (A INT, B INT, PRIMARY KEY (C))"));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), SQLERR_COLONNE_INTROUVABLE);
    EXPECT_LT(m_pBase->Schema().nTable(L"N"), 0);
    // The same table declared well is created.
    EXPECT_TRUE(bExecute(L"CREATE TABLE N (A INT, B INT, PRIMARY KEY (A))"));
    EXPECT_GE(m_pBase->Schema().nTable(L"N"), 0);
}

// Names are rewritten from the last to the first, so that the earlier
// offsets hold whatever the lengths.
TEST_F(ExecutionDefinition, DropNamesNormalisedBackwards) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    const wchar_t* psz = L"DROP TABLE a, T, bb";
    CParserSql p(CXYString<wchar_t>(psz), &clErreurs, 1);
    ASSERT_TRUE(SectionCritique_bParse(&p));
    auto* pcl = dynamic_cast<CRequeteDrop*>(p.pclGetRequete(0));
    ASSERT_NE(pcl, nullptr);
    CXYString<wchar_t> s(psz);
    pcl->vNormalizeFrom(&s, m_pGestionnaire.get());
    EXPECT_STREQ(s.pszGet(), L"DROP TABLE TableA, T, B");
}

}  // namespace
