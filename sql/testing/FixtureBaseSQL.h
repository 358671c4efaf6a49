// Tables of the engine stand-in for the SQL module's area tests: the
// engine's utility installed as the module's, a scratch folder, the tables
// a test loads in it and the table manager over them; everything given
// back (and the module's utility restored) at the end of each test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/resources/accesdllres.h"
#include "base/testing/AnyVMTestOutils.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/module/SQLManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"

// TGestionnaire: the table manager made over the loaded tables (the
// engine's own, or a test's class derived from it).
template <typename TGestionnaire = kvdb::CGestionnaireTablesDB>
class CFixtureBaseSQL : public AnyVMTest {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }

    void SetUp() override {
        AnyVMTest::SetUp();
        m_piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
        char sz[] = "/tmp/kvsqlXXXXXX";
        const char* psz = ::mkdtemp(sz);
        ASSERT_TRUE(psz) << "mkdtemp";
        m_sDossier = psz;
    }
    void TearDown() override {
        if (m_bPlanificateur) CJoinPlanifier::ms_pfnConstruit = m_pfnAvant;
        m_bPlanificateur = false;
        m_pGestionnaire.reset();
        m_pBase.reset();
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
        CSQLManager::ms_piNQUtil = m_piAvant;
        AnyVMTest::TearDown();
    }

    // Loads the tables of ch (schema and CSV texts) into the scratch folder
    // and makes the table manager over them; a failed load fails the test
    // (callers check HasFatalFailure() before going on).
    void ChargeTables(kvdb::SChargement& ch) {
        ch.sDossier = m_sDossier + "/base";
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pGestionnaire = std::make_unique<TGestionnaire>(m_pBase);
    }
    // One table: its schema text and its CSV rows, loaded as above.
    void ChargeTable(const char* pszSchema, const wchar_t* pszTable, const char* pszCSV) {
        kvdb::SChargement ch;
        ch.sSchema = pszSchema;
        ch.mapCSV[pszTable] = pszCSV;
        ChargeTables(ch);
    }

    // The local SELECT path builds its accesses through the planner until
    // the end of the test.
    void ActivePlanificateur() {
        if (!m_bPlanificateur) m_pfnAvant = CJoinPlanifier::ms_pfnConstruit;
        m_bPlanificateur = true;
        CJoinPlanifier::ms_pfnConstruit = pclConstruitArbrePlanificateur;
    }

    kvdb::CNQUtilDB m_util;
    INQUtil* m_piAvant = nullptr;
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<TGestionnaire> m_pGestionnaire;

private:
    bool m_bPlanificateur = false;
    CJoinPlanifier::PFNCONSTRUIT m_pfnAvant = nullptr;
};
