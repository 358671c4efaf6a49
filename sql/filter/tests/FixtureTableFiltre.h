// What the filter tests that check selections against SQLite share: one
// table loaded into the engine stand-in with its SQLite copy (or the usual
// table T), an access to it, the identifiers the engine reads through the
// access and those SQLite selects for a condition, and the byte form of a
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
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/tests/AppelSlot.h"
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
    // Table T: ID a unique key, A and B keys, X no key, and the further keys
    // given; nEnr records, A of 10 values, B of 5, X of 3. Call under
    // ASSERT_NO_FATAL_FAILURE.
    void ChargeT(int nEnr, const std::string& sAutresCles = "") {
        std::string sCSV = "ID,A,B,X\n";
        for (int i = 1; i <= nEnr; ++i)
            sCSV += std::to_string(i) + "," + std::to_string(i % 10) + "," + std::to_string(i % 5) + "," +
                    std::to_string(i % 3) + "\n";
        const std::string sSchema =
            "table T\nitem ID 25\nitem A 25\nitem B 25\nitem X 25\nkey ID unique\nkey A\nkey B\n" + sAutresCles;
        ASSERT_NO_FATAL_FAILURE(Charge(sSchema.c_str(), L"T", sCSV));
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
    // The identifiers the engine reads through the access (through the
    // filter it holds), in their order (backwards when asked).
    std::vector<int64_t> tabParcours(bool bArriere = false) {
        using kvabitest::AppelSlot;
        std::vector<int64_t> r;
        IItemData* piID = m_pAcces->piGetItemData(L"ID");
        AppelSlot<void>(m_pAcces, bArriere ? 39 : 38, static_cast<const wchar_t*>(nullptr), 0u);
        while (!AppelSlot<bool>(m_pAcces, 44)) {
            CAny v;
            piID->bGetValeur(&v, -1, 0u);
            int64_t n = 0;
            v.nGetINT_64(&n);
            r.push_back(n);
            AppelSlot<void>(m_pAcces, bArriere ? 41 : 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
        }
        return r;
    }
    // The identifiers of the rows SQLite selects for the condition, in the
    // order given.
    std::vector<int64_t> tabSQLite(const std::string& sCondition, const std::string& sTri) {
        std::vector<int64_t> r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db,
                                     ("SELECT ID FROM " + m_sTable + " WHERE " + sCondition + " ORDER BY " + sTri).c_str(),
                                     -1, &st, nullptr),
                  SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) r.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return r;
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
