// What the JSON path tests share: the caller's side of the executor
// (variables by name, dates through the SQL date parser), a fixture that
// runs on the engine stand-in's utility with the module's resources, and
// the psql command of the PostgreSQL 15 oracle.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "base/abi/INQUtil.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/resources/accesdllres.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/json/JsonNode.h"
#include "sql/jsonpath/JsonpathExecutor.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"

namespace kvtest {

// A node's JSON text as the node writes it.
inline std::string sDump(const CJsonNodeBase* p) {
    CXYString<char> s;
    p->Dump(s);
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// Variables looked up in a table (none by default), each look-up counted.
class CQueryTest final : public IJsonPathQuery {
public:
    const CJsonNodeBase* pclGetParameterValue(const char* pszNom) override {
        ++m_nAppels;
        auto it = m_tabVariables.find(pszNom);
        return it == m_tabVariables.end() ? nullptr : it->second;
    }
    bool bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt) override {
        return CFonctionDate::bParseDate(pszFormat, pszTexte, dt);
    }
    std::map<std::string, const CJsonNodeBase*> m_tabVariables;
    int m_nAppels = 0;
};

class CFixtureJsonPath : public AnyVMTest {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
    void SetUp() override {
        AnyVMTest::SetUp();
        m_piUtilAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
    }
    void TearDown() override {
        CSQLManager::ms_piNQUtil = m_piUtilAvant;
        AnyVMTest::TearDown();
    }
    // A document read from its text (kept alive with the fixture); null
    // when the text is not JSON.
    const CJsonNodeBase* pclJson(const std::string& s) {
        CXError clErreur(&gstMyModuleInfo28);
        m_tabTextes.push_back(s);
        return JsonNodeParse(m_tabTextes.back().c_str(), clErreur, m_clDocuments);
    }

    kvdb::CNQUtilDB m_util;
    INQUtil* m_piUtilAvant = nullptr;
    CQueryTest m_query;
    std::deque<std::string> m_tabTextes;  // the nodes point into these texts
    CJsonAllocateur m_clDocuments;
    CJsonAllocateur m_clNoeuds;
};

// The psql command on the oracle's "kvjsonpath" database (UTF-8 whatever
// locale the cluster was made in), made on the first call; empty when no
// cluster runs (KV_PG_PORT unset).
inline std::string sPsqlJsonPath() {
    const char* pszPort = std::getenv("KV_PG_PORT");
    if (!pszPort || !*pszPort) return std::string();
    const std::string sPsql = "psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -qAt";
    std::string sSortie;
    bPeerCommande(sPsql + " -c \"CREATE DATABASE kvjsonpath ENCODING 'UTF8' TEMPLATE template0 LC_COLLATE 'C' "
                          "LC_CTYPE 'C'\" 2>/dev/null",
                  sSortie);
    return sPsql + " -d kvjsonpath";
}

}  // namespace kvtest
