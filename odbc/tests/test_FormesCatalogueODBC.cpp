// The result-set shapes of the catalogue functions and the type list against
// a real driver, live: one client, through one manager, makes the same call
// on this driver and on the SQLite ODBC driver over the same fixture (the
// SQLite copy kvdbload writes) and reads each result's columns with
// SQLNumResultCols and SQLDescribeColW. The names (as ODBC 3 gives them)
// and their order must be the same; where the SQL types differ, or SQLite
// adds a column of its own, the difference is in the table below with the
// reason ODBC allows it, and every difference listed must still be seen.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

struct SColonneDecrite {
    std::string sNom;
    SQLSMALLINT nType = 0;
};

// The columns of the statement's result, then the result closed.
std::vector<SColonneDecrite> FormeResultat(SQLHSTMT h) {
    std::vector<SColonneDecrite> v;
    SQLSMALLINT n = 0;
    EXPECT_EQ(SQLNumResultCols(h, &n), SQL_SUCCESS);
    for (SQLUSMALLINT i = 1; i <= n; ++i) {
        SQLWCHAR sz[128] = {};
        SQLSMALLINT nLongueur = 0, nType = 0, nChiffres = 0, nNul = 0;
        SQLULEN nTaille = 0;
        EXPECT_EQ(SQLDescribeColW(h, i, sz, 128, &nLongueur, &nType, &nTaille, &nChiffres, &nNul), SQL_SUCCESS);
        v.push_back({sNarrow(reinterpret_cast<wchar_t*>(sz)), nType});
    }
    EXPECT_EQ(SQLFreeStmt(h, SQL_CLOSE), SQL_SUCCESS);
    return v;
}

// The calls compared, each on the towns' table where it takes one.
struct SAppel {
    const char* pszFonction;
    SQLRETURN (*pfn)(SQLHSTMT);
};
const SAppel gtabAppels[] = {
    {"SQLTables", [](SQLHSTMT h) { return SQLTablesW(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }},
    {"SQLColumns",
     [](SQLHSTMT h) { return SQLColumnsW(h, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, nullptr, 0); }},
    {"SQLStatistics",
     [](SQLHSTMT h) {
         return SQLStatisticsW(h, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, SQL_INDEX_ALL, SQL_QUICK);
     }},
    {"SQLPrimaryKeys", [](SQLHSTMT h) { return SQLPrimaryKeysW(h, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS); }},
    {"SQLForeignKeys",
     [](SQLHSTMT h) {
         return SQLForeignKeysW(h, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, nullptr, 0, nullptr, 0, nullptr, 0);
     }},
    {"SQLSpecialColumns",
     [](SQLHSTMT h) {
         return SQLSpecialColumnsW(h, SQL_BEST_ROWID, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, SQL_SCOPE_SESSION,
                                   SQL_NULLABLE);
     }},
    {"SQLProcedures", [](SQLHSTMT h) { return SQLProceduresW(h, nullptr, 0, nullptr, 0, nullptr, 0); }},
    {"SQLProcedureColumns",
     [](SQLHSTMT h) { return SQLProcedureColumnsW(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0); }},
    {"SQLGetTypeInfo", [](SQLHSTMT h) { return SQLGetTypeInfoW(h, SQL_ALL_TYPES); }},
};

// A column whose SQL type differs: this driver's type, SQLite's, and why
// ODBC lets both stand (a client's binding converts between the integer
// types, and between the character types). An empty column name stands
// for every text column of every call.
struct SEcart {
    const char* pszFonction;
    const char* pszColonne;
    SQLSMALLINT nTypeKV, nTypeSQLite;
    const char* pszRaison;
};
const SEcart gtabEcarts[] = {
    {"", "", SQL_CHAR, SQL_VARCHAR,
     "the engine's text items are described as CHAR, SQLite's as VARCHAR; both character types, the values unpadded"},
    {"SQLColumns", "NUM_PREC_RADIX", SQL_INTEGER, SQL_SMALLINT, "a 32-bit column here; SMALLINT in the standard"},
    {"SQLColumns", "CHAR_OCTET_LENGTH", SQL_INTEGER, SQL_SMALLINT, "INTEGER in the standard; SQLite's is 16 bits"},
    {"SQLColumns", "ORDINAL_POSITION", SQL_INTEGER, SQL_SMALLINT, "INTEGER in the standard; SQLite's is 16 bits"},
    {"SQLStatistics", "ORDINAL_POSITION", SQL_INTEGER, SQL_SMALLINT, "a 32-bit column here; SMALLINT in the standard"},
    {"SQLSpecialColumns", "DECIMAL_DIGITS", SQL_SMALLINT, SQL_INTEGER, "SMALLINT in the standard; SQLite's is 32 bits"},
    {"SQLProcedures", "NUM_INPUT_PARAMS", SQL_INTEGER, SQL_SMALLINT, "a column the standard reserves, of no set type"},
    {"SQLProcedures", "NUM_OUTPUT_PARAMS", SQL_INTEGER, SQL_SMALLINT, "a column the standard reserves, of no set type"},
    {"SQLProcedures", "NUM_RESULT_SETS", SQL_INTEGER, SQL_SMALLINT, "a column the standard reserves, of no set type"},
};
// Columns SQLite adds after the standard ones (ODBC allows a driver its
// own trailing columns).
const std::set<std::pair<std::string, std::string>> gsetColonnesSQLite = {{"SQLSpecialColumns", "NULLABLE"}};
// Calls this driver does not support, answered IM001: it has no stored
// procedures (SQLProcedures is always empty), so no procedure columns.
const std::set<std::string> gsetNonSupportees = {"SQLProcedureColumns"};

bool bTexte(SQLSMALLINT n) { return n == SQL_CHAR || n == SQL_VARCHAR || n == SQL_WCHAR || n == SQL_WVARCHAR; }

class FormesCatalogueODBC : public CHarnaisODBC {
protected:
    // A statement on a new connection to the data source.
    SQLHSTMT hInstruction(const wchar_t* pszSource) {
        SQLHDBC h = hConnexion();
        EXPECT_TRUE(SQL_SUCCEEDED(nConnecteW(h, std::wstring(L"DSN=") + pszSource)))
            << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
        m_tabConnexions.push_back(h);
        SQLHSTMT hStmt = SQL_NULL_HSTMT;
        EXPECT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, h, &hStmt), SQL_SUCCESS);
        return hStmt;
    }
    void TearDown() override {
        {
            SSansControleFuites s;
            for (SQLHDBC h : m_tabConnexions) Libere(h);
        }
        CHarnaisODBC::TearDown();
    }
    std::vector<SQLHDBC> m_tabConnexions;
};

TEST_F(FormesCatalogueODBC, ShapesAgainstTheSQLiteDriver) {
    if (std::string(KVNQO_SQLITEODBC).empty()) GTEST_SKIP() << "no SQLite ODBC driver (libsqliteodbc)";
    std::filesystem::remove_all(m_sDonnees);
    ChargeVilles(m_sDonnees, true, m_sDossier + "/bench.db");
    SSansControleFuites s;
    const SQLHSTMT hKV = hInstruction(L"kvtest");
    const SQLHSTMT hSQLite = hInstruction(L"sqlite");
    std::set<std::tuple<std::string, std::string>> setEcartsVus;
    for (const SAppel& a : gtabAppels) {
        SCOPED_TRACE(a.pszFonction);
        ASSERT_EQ(a.pfn(hSQLite), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, hSQLite).sMessage);
        const std::vector<SColonneDecrite> tabSQLite = FormeResultat(hSQLite);
        if (gsetNonSupportees.count(a.pszFonction)) {
            EXPECT_EQ(a.pfn(hKV), SQL_ERROR);
            EXPECT_EQ(Diag(SQL_HANDLE_STMT, hKV).sEtat, L"IM001");
            continue;
        }
        ASSERT_EQ(a.pfn(hKV), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, hKV).sMessage);
        const std::vector<SColonneDecrite> tabKV = FormeResultat(hKV);
        ASSERT_FALSE(tabKV.empty());
        for (size_t i = 0; i < tabSQLite.size(); ++i) {
            if (i >= tabKV.size()) {
                EXPECT_TRUE(gsetColonnesSQLite.count({a.pszFonction, tabSQLite[i].sNom}))
                    << "SQLite's column " << i + 1 << " " << tabSQLite[i].sNom;
                setEcartsVus.insert({a.pszFonction, "+" + tabSQLite[i].sNom});
                continue;
            }
            const SColonneDecrite& k = tabKV[i];
            const SColonneDecrite& q = tabSQLite[i];
            EXPECT_EQ(k.sNom, q.sNom) << "column " << i + 1;
            if (k.nType == q.nType) continue;
            const SEcart* pEcart = nullptr;
            for (const SEcart& e : gtabEcarts)
                if ((a.pszFonction == std::string(e.pszFonction) && k.sNom == e.pszColonne) ||
                    (!*e.pszFonction && bTexte(k.nType) && bTexte(q.nType)))
                    pEcart = &e;
            ASSERT_NE(pEcart, nullptr) << k.sNom << ": " << k.nType << " here, " << q.nType << " in SQLite";
            EXPECT_EQ(k.nType, pEcart->nTypeKV) << k.sNom;
            EXPECT_EQ(q.nType, pEcart->nTypeSQLite) << k.sNom;
            setEcartsVus.insert({pEcart->pszFonction, pEcart->pszColonne});
        }
        EXPECT_LE(tabKV.size(), tabSQLite.size());
    }
    for (const SEcart& e : gtabEcarts) EXPECT_TRUE(setEcartsVus.count({e.pszFonction, e.pszColonne})) << e.pszColonne;
    for (const auto& [f, c] : gsetColonnesSQLite) EXPECT_TRUE(setEcartsVus.count({f, "+" + c})) << c;
}

}  // namespace
}  // namespace kvnqotest
