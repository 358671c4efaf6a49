// What the filter tests that check selections against SQLite share: one
// table loaded into the engine stand-in with its SQLite copy, an access to
// it, the identifiers SQLite selects for a condition, and the byte form of a
// key value.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <cwchar>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

class CFixtureTableFiltre : public CFixtureNoeuds {
protected:
    // Loads the schema's table from its CSV text into a new folder; call
    // under ASSERT_NO_FATAL_FAILURE.
    void Charge(const char* pszSchema, const wchar_t* pszTable, const std::string& sCSV) {
        char sz[] = "/tmp/kvfilXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sFichierSQLite = m_sDossier + "/copie.db";
        ch.sSchema = pszSchema;
        ch.mapCSV[pszTable] = sCSV;
        m_sTable.assign(pszTable, pszTable + std::wcslen(pszTable));
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, pszTable, &sErr);
        ASSERT_TRUE(m_pAcces) << sErr;
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_db), SQLITE_OK);
    }
    void TearDown() override {
        if (m_db) sqlite3_close(m_db);
        if (m_pAcces) m_pAcces->dwRelease();
        m_pBase.reset();
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
        CFixtureNoeuds::TearDown();
    }
    // The identifiers of the rows SQLite selects for the condition.
    std::set<int64_t> SQLite(const std::string& sCondition) {
        std::set<int64_t> ids;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, ("SELECT ID FROM " + m_sTable + " WHERE " + sCondition).c_str(), -1, &st,
                                     nullptr),
                  SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) ids.insert(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return ids;
    }
    static std::string sOctets(const CAny& cl) {
        kvdb::SValeur v;
        EXPECT_TRUE(kvdb::bValeurDepuisAny(28, cl, &v));
        return v.sOctets;
    }
    static std::string sOctets(const CAny* pcl) { return sOctets(*pcl); }

    std::string m_sDossier;
    std::string m_sTable;
    std::shared_ptr<kvdb::CBase> m_pBase;
    kvdb::CAccesDonneesDB* m_pAcces = nullptr;
    sqlite3* m_db = nullptr;
};
