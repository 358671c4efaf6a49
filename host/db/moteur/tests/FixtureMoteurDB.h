// The fixture of the query-side tests: a small customer and order database
// loaded into our engine and, the same rows, into SQLite, which answers the
// same questions as the oracle. Accesses are opened and walked by slot.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/testing/TestSupport.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdbtest {

using kvabitest::AppelSlot;

// A value as the tests compare it: NULL, an integer, a real or a text.
inline std::string sValeur(const CAny& a) {
    if (a.bIsNull() || a.bIsNullBD()) return "NULL";
    uint8_t n = a.nGetTypeCode();
    if (n == ANYTYPE_KLR8 || n == ANYTYPE_KLR4) {
        double d = 0;
        a.nGetREAL(&d);
        char sz[64];
        std::snprintf(sz, sizeof sz, "%.6g", d);
        return sz;
    }
    const wchar_t* psz = nullptr;
    if (a.nGetPCWSTR(&psz) == 0 && psz) {
        std::string s;
        for (const wchar_t* p = psz; *p; ++p) {
            if (*p < 0x80) s += static_cast<char>(*p);
            else if (*p < 0x800) s += static_cast<char>(0xC0 | (*p >> 6)), s += static_cast<char>(0x80 | (*p & 0x3F));
            else s += static_cast<char>(0xE0 | (*p >> 12)), s += static_cast<char>(0x80 | ((*p >> 6) & 0x3F)),
                 s += static_cast<char>(0x80 | (*p & 0x3F));
        }
        return s;
    }
    int64_t i = 0;
    if (a.nGetINT_64(&i) == 0) return std::to_string(i);
    return "?";
}

// A base loaded from a schema and CSV texts (table name -> CSV) into a
// fresh folder under /tmp, with its SQLite copy open as the oracle.
class CBaseEssaiDB {
protected:
    // Call under ASSERT_NO_FATAL_FAILURE.
    void ChargeBase(const std::string& sSchema, std::map<std::wstring, std::string> mapCSV) {
        char sz[] = "/tmp/kvdbqXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        kvdb::SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sFichierSQLite = m_sDossier + "/oracle.sqlite";
        ch.sSchema = sSchema;
        ch.mapCSV = std::move(mapCSV);
        std::string sErr;
        m_pBase = kvdb::pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_pSQLite), SQLITE_OK);
    }
    // Closes the oracle, drops the base and removes the folder.
    void LibereBase() {
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        m_pBase.reset();
        if (!m_sDossier.empty()) std::filesystem::remove_all(m_sDossier);
    }
    std::string m_sDossier;
    std::shared_ptr<kvdb::CBase> m_pBase;
    sqlite3* m_pSQLite = nullptr;
};

class FixtureMoteurDB : public CFixtureServices, protected CBaseEssaiDB {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        ASSERT_NO_FATAL_FAILURE(ChargeBase(
            "table Client\nitem IDClient 25\nitem Nom 2 30\nitem Ville 39 20\nitem Solde 7\n"
            "key IDClient unique\nkey Nom ci ai\nkey Ville\n"
            "table Commande\nitem IDCommande 25\nitem IDClient 25\nitem Montant 7\nitem Produit 2 20\n"
            "key IDCommande unique\nkey IDClient\n",
            {{L"Client",
              "IDClient,Nom,Ville,Solde\n1,Martin,Lyon,10.5\n2,\xC3\x89mile,Paris,-3\n3,Durand,,0\n4,MARTIN,Lyon,7.25\n"
              "5,Zo\xC3\xA9,Nice,\n6,Martinez,Paris,100\n7,Bernard,Lyon,12\n8,Petit,,3\n"},
             {L"Commande",
              "IDCommande,IDClient,Montant,Produit\n10,1,5,Pomme\n11,1,7.5,Poire\n12,2,3,Pomme\n13,4,10,Kiwi\n"
              "14,4,,Pomme\n15,6,2.5,Poire\n16,99,8,Kiwi\n17,7,1,Pomme\n18,7,4,Kiwi\n19,,6,Poire\n"}}));
    }
    void TearDown() override {
        // Views first: they hold references on what they read.
        for (auto it = m_tabAcces.rbegin(); it != m_tabAcces.rend(); ++it) EXPECT_EQ((*it)->dwRelease(), 0u);
        LibereBase();
        CFixtureServices::TearDown();
    }
    // A table access released at the end of the test.
    kvdb::CAccesDonneesDB* pTable(const wchar_t* pszNom) {
        std::string sErr;
        kvdb::CAccesDonneesDB* p = kvdb::CAccesDonneesDB::pOuvre(m_pBase, pszNom, &sErr);
        EXPECT_TRUE(p) << sErr;
        m_tabAcces.push_back(p);
        return p;
    }
    // The rows of an SQL query in SQLite, each as its values joined by "|".
    std::vector<std::string> tabSQLite(const std::string& sSQL) {
        std::vector<std::string> r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pSQLite, sSQL.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(m_pSQLite);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string s;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) s += "|";
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: s += "NULL"; break;
                case SQLITE_INTEGER: s += std::to_string(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: {
                    char sz[64];
                    std::snprintf(sz, sizeof sz, "%.6g", sqlite3_column_double(st, i));
                    s += sz;
                    break;
                }
                default: s += reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                }
            }
            r.push_back(s);
        }
        sqlite3_finalize(st);
        return r;
    }
    // The rows of an access walked by slots 38, 40 and 44, the named items
    // read through slots 3 (on the access) and 10 (on the item).
    static std::vector<std::string> tabLignes(IDataAccess* pi, const std::vector<const wchar_t*>& tabItems,
                                              bool bArriere = false) {
        std::vector<std::string> r;
        std::vector<IItemData*> items;
        for (const wchar_t* psz : tabItems) {
            IItemData* p = AppelSlot<IItemData*>(pi, 3, psz);
            EXPECT_TRUE(p) << "no item";
            if (!p) return r;
            items.push_back(p);
        }
        AppelSlot<void>(pi, bArriere ? 39 : 38, static_cast<const wchar_t*>(nullptr), 0u);
        while (!AppelSlot<bool>(pi, 44)) {
            std::string s;
            for (size_t i = 0; i < items.size(); ++i) {
                CAny v;
                if (i) s += "|";
                s += AppelSlot<bool>(items[i], 10, &v, -1, 0u) ? sValeur(v) : "?";
            }
            r.push_back(s);
            AppelSlot<void>(pi, bArriere ? 41 : 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
        }
        return r;
    }

    std::vector<IDataAccess*> m_tabAcces;
};

}  // namespace kvdbtest
