// The shapes of the catalogue tables against a real driver: the SQLite ODBC
// driver, through iODBC's manager, answers the same eight catalogue calls
// on a small database; its result columns (names, order, SQL types read by
// SQLDescribeCol) are compared with the columns the catalogue tables are
// described with. The driver manager reads a temporary odbc.ini and
// odbcinst.ini (ODBCINI, ODBCINSTINI, HOME), so no user file takes part.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/tests/DossierDB.h"
#include "odbc/catalogue/NQOLEDBSchema.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_FUITES_PAIR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_FUITES_PAIR 1
#endif
#endif
#ifdef KV_FUITES_PAIR
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// An environment variable set for the test and put back after it.
class CVariable {
public:
    CVariable(const CVariable&) = delete;
    CVariable& operator=(const CVariable&) = delete;
    CVariable(const char* pszNom, const std::string& sValeur) : m_sNom(pszNom) {
        const char* p = std::getenv(pszNom);
        m_bAvant = p != nullptr;
        if (p) m_sAvant = p;
        ::setenv(pszNom, sValeur.c_str(), 1);
    }
    ~CVariable() {
        if (m_bAvant) ::setenv(m_sNom.c_str(), m_sAvant.c_str(), 1);
        else ::unsetenv(m_sNom.c_str());
    }

private:
    std::string m_sNom, m_sAvant;
    bool m_bAvant = false;
};

struct STColonnePair {
    std::string sNom;
    int nType;
};

// The SQL type a catalogue column's engine type reads as: texts, 16-bit and
// 32-bit integers.
int nTypeAttendu(int nTypeMoteur) {
    switch (nTypeMoteur) {
        case NQO_TYPE_ENTIER2: return SQL_SMALLINT;
        case NQO_TYPE_ENTIER4: return SQL_INTEGER;
        default: return SQL_VARCHAR;
    }
}
int nCategorie(int nTypeSQL) {
    switch (nTypeSQL) {
        case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR: case SQL_WCHAR: case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return SQL_VARCHAR;
        default: return nTypeSQL;
    }
}

class FormesSQLiteODBC : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(KV_SQLITEODBC_PATH).empty()) GTEST_SKIP() << "no SQLite ODBC driver (libsqliteodbc)";
        const std::string d = m_clDossier.s();
        ASSERT_FALSE(d.empty());
        std::ofstream(d + "/odbcinst.ini") << "[SQLite3]\nDriver=" << KV_SQLITEODBC_PATH << "\n";
        std::ofstream(d + "/odbc.ini") << "[ODBC Data Sources]\nsqlite=SQLite3\n[sqlite]\nDriver=SQLite3\nDatabase="
                                       << d << "/essai.db\n";
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open((d + "/essai.db").c_str(), &db));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
                                          "CREATE TABLE client(id INTEGER PRIMARY KEY, nom VARCHAR(30), ville TEXT);"
                                          "CREATE INDEX client_ville ON client(ville);"
                                          "CREATE TABLE commande(id INTEGER PRIMARY KEY, client INTEGER REFERENCES client(id));",
                                          nullptr, nullptr, nullptr));
        sqlite3_close(db);
        m_aVariables.push_back(std::make_unique<CVariable>("ODBCINI", d + "/odbc.ini"));
        m_aVariables.push_back(std::make_unique<CVariable>("ODBCINSTINI", d + "/odbcinst.ini"));
        m_aVariables.push_back(std::make_unique<CVariable>("HOME", d));
#ifdef KV_FUITES_PAIR
        // What the peer driver and the manager keep past their unload is
        // theirs, not this system's.
        __lsan_disable();
        m_bFuitesCoupees = true;
#endif
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnect(m_hDbc, nullptr, (SQLCHAR*)"DSN=sqlite", SQL_NTS, nullptr, 0, nullptr,
                                                   SQL_DRIVER_NOPROMPT)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt)));
    }
    void TearDown() override {
        if (m_hStmt) SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
        if (m_hDbc) {
            SQLDisconnect(m_hDbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        }
        if (m_hEnv) SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
        m_aVariables.clear();
#ifdef KV_FUITES_PAIR
        if (m_bFuitesCoupees) __lsan_enable();
#endif
    }
    // The result columns of the call just made, then the statement closed.
    std::vector<STColonnePair> Colonnes() {
        std::vector<STColonnePair> v;
        SQLSMALLINT n = 0;
        SQLNumResultCols(m_hStmt, &n);
        for (SQLSMALLINT i = 1; i <= n; ++i) {
            SQLCHAR sz[128] = {};
            SQLSMALLINT nLongueur = 0, nType = 0, nChiffres = 0, nNul = 0;
            SQLULEN nTaille = 0;
            SQLDescribeCol(m_hStmt, i, sz, sizeof sz, &nLongueur, &nType, &nTaille, &nChiffres, &nNul);
            v.push_back({reinterpret_cast<char*>(sz), nType});
        }
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
        return v;
    }
    CDossierDB m_clDossier;
    std::vector<std::unique_ptr<CVariable>> m_aVariables;
    SQLHENV m_hEnv = SQL_NULL_HENV;
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    bool m_bFuitesCoupees = false;
};

}  // namespace

TEST_F(FormesSQLiteODBC, CatalogueTablesHaveTheColumnsOfARealDriver) {
    SQLCHAR* pszClient = (SQLCHAR*)"client";
    std::map<eNQOSCHEMA, std::vector<STColonnePair>> formes;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)));
    formes[NQOSCHEMA_TABLES] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetTypeInfo(m_hStmt, SQL_ALL_TYPES)));
    formes[NQOSCHEMA_TYPEINFO] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLColumns(m_hStmt, nullptr, 0, nullptr, 0, pszClient, SQL_NTS, nullptr, 0)));
    formes[NQOSCHEMA_COLUMNS] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSpecialColumns(m_hStmt, SQL_BEST_ROWID, nullptr, 0, nullptr, 0, pszClient, SQL_NTS,
                                                SQL_SCOPE_SESSION, SQL_NULLABLE)));
    formes[NQOSCHEMA_SPECIALCOLUMNS] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLPrimaryKeys(m_hStmt, nullptr, 0, nullptr, 0, pszClient, SQL_NTS)));
    formes[NQOSCHEMA_PRIMARYKEYS] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLProcedures(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0)));
    formes[NQOSCHEMA_PROCEDURES] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLStatistics(m_hStmt, nullptr, 0, nullptr, 0, pszClient, SQL_NTS, SQL_INDEX_ALL,
                                            SQL_QUICK)));
    formes[NQOSCHEMA_STATISTICS] = Colonnes();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLForeignKeys(m_hStmt, nullptr, 0, nullptr, 0, pszClient, SQL_NTS, nullptr, 0, nullptr,
                                             0, nullptr, 0)));
    formes[NQOSCHEMA_FOREIGNKEYS] = Colonnes();

    // Where the two drivers part, as the ODBC standard reads: NUM_PREC_RADIX
    // of SQLColumns is a SMALLINT there and 32 bits here; SQLite gives
    // CHAR_OCTET_LENGTH and ORDINAL_POSITION (INTEGER in the standard) and
    // the counts of SQLProcedures 16 bits, DECIMAL_DIGITS of
    // SQLSpecialColumns (SMALLINT in the standard) 32 bits, and adds a
    // ninth column NULLABLE to SQLSpecialColumns; ORDINAL_POSITION of
    // SQLStatistics is a SMALLINT there (and in the standard), 32 bits here.
    const std::map<std::pair<int, std::string>, int> ecarts = {
        {{NQOSCHEMA_COLUMNS, "NUM_PREC_RADIX"}, SQL_SMALLINT},
        {{NQOSCHEMA_COLUMNS, "CHAR_OCTET_LENGTH"}, SQL_SMALLINT},
        {{NQOSCHEMA_COLUMNS, "ORDINAL_POSITION"}, SQL_SMALLINT},
        {{NQOSCHEMA_SPECIALCOLUMNS, "DECIMAL_DIGITS"}, SQL_INTEGER},
        {{NQOSCHEMA_PROCEDURES, "NUM_INPUT_PARAMS"}, SQL_SMALLINT},
        {{NQOSCHEMA_PROCEDURES, "NUM_OUTPUT_PARAMS"}, SQL_SMALLINT},
        {{NQOSCHEMA_PROCEDURES, "NUM_RESULT_SETS"}, SQL_SMALLINT},
        {{NQOSCHEMA_STATISTICS, "ORDINAL_POSITION"}, SQL_SMALLINT},
    };
    for (const auto& [e, pair] : formes) {
        const STRemplissageTableSchema& t = CNQOLEDBSchema::gTabSchemas[e];
        SCOPED_TRACE(testing::Message() << std::wstring(t.pszNomTable));
        const size_t nPair = e == NQOSCHEMA_SPECIALCOLUMNS && pair.size() == 9 ? 8 : pair.size();
        ASSERT_EQ(size_t(t.nNbRubrique), nPair);
        for (int i = 0; i < t.nNbRubrique; ++i) {
            const std::wstring w = t.pstRubriques[i].pszNom;
            const std::string sNom(w.begin(), w.end());
            EXPECT_EQ(sNom, pair[size_t(i)].sNom) << "column " << i + 1;
            const auto it = ecarts.find({e, sNom});
            const int nAttenduPair = it != ecarts.end() ? it->second : nTypeAttendu(t.pstRubriques[i].nType);
            EXPECT_EQ(nCategorie(nAttenduPair), nCategorie(pair[size_t(i)].nType)) << sNom;
        }
    }
}
