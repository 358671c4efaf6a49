// The catalogue functions and the type list through the manager over the
// driver's fixture as data files (Releve, its Temperature an array item of
// dimension 3; Ville: IDVille a unique key, Nom a key with duplicates,
// Habitants): each answers a result set read like a query's.
#include <string>
#include <vector>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

class CatalogueODBC : public CHarnaisODBC {
protected:
    void SetUp() override {
        CHarnaisODBC::SetUp();
        Connecte();
    }
    void TearDown() override {
        Deconnecte();
        CHarnaisODBC::TearDown();
    }
    void Connecte() {
        m_hDbc = hConnexion();
        ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(m_hDbc, L"DSN=kvtest"))) << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt), SQL_SUCCESS);
    }
    void Deconnecte() {
        if (m_hStmt) SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
        if (m_hDbc) Libere(m_hDbc);
        m_hStmt = SQL_NULL_HSTMT;
        m_hDbc = SQL_NULL_HDBC;
    }
    // The result's column names.
    std::vector<std::wstring> Colonnes() {
        SQLSMALLINT n = 0;
        EXPECT_EQ(SQLNumResultCols(m_hStmt, &n), SQL_SUCCESS);
        std::vector<std::wstring> v;
        for (SQLUSMALLINT i = 1; i <= n; ++i) {
            SQLWCHAR sz[64] = {};
            SQLSMALLINT nLongueur = 0;
            EXPECT_EQ(SQLDescribeColW(m_hStmt, i, sz, 64, &nLongueur, nullptr, nullptr, nullptr, nullptr), SQL_SUCCESS);
            v.push_back(reinterpret_cast<wchar_t*>(sz));
        }
        return v;
    }
    // The rows of the given columns (1-based), values joined by "|", NULL
    // for a null value; the cursor closed after.
    std::vector<std::string> Lignes(std::vector<SQLUSMALLINT> colonnes) {
        std::vector<std::string> v;
        SQLRETURN r;
        while ((r = SQLFetch(m_hStmt)) == SQL_SUCCESS) {
            std::string s;
            for (SQLUSMALLINT c : colonnes) {
                SQLWCHAR sz[600] = {};
                SQLLEN n = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_hStmt, c, SQL_C_WCHAR, sz, sizeof(sz), &n)));
                if (!s.empty() || c != colonnes.front()) s += "|";
                s += n == SQL_NULL_DATA ? "NULL" : sNarrow(reinterpret_cast<wchar_t*>(sz));
            }
            v.push_back(s);
        }
        EXPECT_EQ(r, SQL_NO_DATA) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
        EXPECT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
        return v;
    }
    std::string sDiagStmt() { return sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat); }
    std::string sMessageStmt() { return sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage); }
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
};

TEST_F(CatalogueODBC, TablesByTypes) {
    struct {
        const wchar_t* pszTypes;
        std::vector<std::string> lignes;
    } const cas[] = {
        {nullptr, {"Releve|TABLE", "Ville|TABLE"}},
        {L"VIEW", {}},
        {L"TABLE,VIEW", {"Releve|TABLE", "Ville|TABLE"}},
        {L"'view', 'table'", {"Releve|TABLE", "Ville|TABLE"}},
        {L"%", {"Releve|TABLE", "Ville|TABLE"}},
    };
    for (const auto& c : cas) {
        ASSERT_EQ(SQLTablesW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, c.pszTypes ? W(c.pszTypes) : nullptr, SQL_NTS),
                  SQL_SUCCESS)
            << sMessageStmt();
        EXPECT_EQ(Colonnes(), (std::vector<std::wstring>{L"TABLE_CAT", L"TABLE_SCHEM", L"TABLE_NAME", L"TABLE_TYPE",
                                                         L"REMARKS"}));
        EXPECT_EQ(Lignes({3, 4}), c.lignes) << (c.pszTypes ? sNarrow(c.pszTypes) : "null");
    }
    // A name pattern, with case.
    ASSERT_EQ(SQLTablesW(m_hStmt, nullptr, 0, nullptr, 0, W(L"V_l%"), SQL_NTS, nullptr, 0), SQL_SUCCESS);
    EXPECT_EQ(Lignes({3}), std::vector<std::string>{"Ville"});
    ASSERT_EQ(SQLTablesW(m_hStmt, nullptr, 0, nullptr, 0, W(L"VILLE"), SQL_NTS, nullptr, 0), SQL_SUCCESS);
    EXPECT_EQ(Lignes({3}), std::vector<std::string>{});
    // The catalogue alone: one row naming it.
    ASSERT_EQ(SQLTablesW(m_hStmt, W(L"%"), SQL_NTS, W(L""), 0, W(L""), 0, nullptr, 0), SQL_SUCCESS);
    EXPECT_EQ(Lignes({1, 2, 3, 4}), std::vector<std::string>{m_sDonnees + "|||"});
    // A bad length is the application's error (the manager may answer it
    // first, in its own form).
    EXPECT_EQ(SQLTablesW(m_hStmt, W(L"%"), -7, nullptr, 0, nullptr, 0, nullptr, 0), SQL_ERROR);
    EXPECT_TRUE(sDiagStmt() == "HY090" || sDiagStmt() == "S1090") << sDiagStmt();
}

TEST_F(CatalogueODBC, ColumnsWithTheirSQLTypeNames) {
    ASSERT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, nullptr, 0), SQL_SUCCESS)
        << sMessageStmt();
    EXPECT_EQ(Colonnes().size(), 18u);
    // COLUMN_NAME, DATA_TYPE, TYPE_NAME, ORDINAL_POSITION, IS_NULLABLE.
    const std::vector<std::string> lignes = Lignes({3, 4, 5, 6, 17, 18});
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0], "Ville|IDVILLE|-5|BIGINT|1|YES");
    EXPECT_EQ(lignes[1], "Ville|NOM|1|CHAR|2|YES");
    EXPECT_EQ(lignes[2], "Ville|HABITANTS|-5|BIGINT|3|YES");
    // The column pattern; a table name whose explicit length is shorter
    // than its text.
    ASSERT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"VilleXYZ"), 5, W(L"N%"), SQL_NTS), SQL_SUCCESS)
        << sMessageStmt();
    EXPECT_EQ(Lignes({3, 4}), std::vector<std::string>{"Ville|NOM"});
    // No table: the application's error; an unknown one the engine's.
    EXPECT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_ERROR);
    EXPECT_EQ(sDiagStmt(), "HY009");
    EXPECT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Personne"), SQL_NTS, nullptr, 0), SQL_ERROR);
    EXPECT_EQ(sDiagStmt(), "HY000");
}

// An array item of dimension 3: one row an element, NAME_1 to NAME_3, at the
// item's one ordinal position; the column pattern finds them by the item's
// name or each by its own.
TEST_F(CatalogueODBC, ArrayItemOfDimensionThree) {
    ASSERT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Releve"), SQL_NTS, nullptr, 0), SQL_SUCCESS)
        << sMessageStmt();
    // COLUMN_NAME, DATA_TYPE, TYPE_NAME, SQL_DATA_TYPE, ORDINAL_POSITION.
    EXPECT_EQ(Lignes({4, 5, 6, 14, 17}),
              (std::vector<std::string>{"IDRELEVE|-5|BIGINT|-5|1", "TEMPERATURE_1|8|DOUBLE|8|2",
                                        "TEMPERATURE_2|8|DOUBLE|8|2", "TEMPERATURE_3|8|DOUBLE|8|2",
                                        "REMARQUE|-1|LONGVARCHAR|-1|3"}));
    const struct {
        const wchar_t* pszMotif;
        std::vector<std::string> colonnes;
    } cas[] = {
        {L"TEMPERATURE", {"TEMPERATURE_1", "TEMPERATURE_2", "TEMPERATURE_3"}},
        {L"T%", {"TEMPERATURE_1", "TEMPERATURE_2", "TEMPERATURE_3"}},
        {L"TEMPERATURE_2", {"TEMPERATURE_2"}},
        {L"%\\_3", {"TEMPERATURE_3"}},
        {L"Temperature", {}},
    };
    for (const auto& c : cas) {
        ASSERT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Releve"), SQL_NTS, W(c.pszMotif), SQL_NTS),
                  SQL_SUCCESS)
            << sMessageStmt();
        EXPECT_EQ(Lignes({4}), c.colonnes) << sNarrow(c.pszMotif);
    }
}

TEST_F(CatalogueODBC, KeysStatisticsAndSpecialColumns) {
    ASSERT_EQ(SQLPrimaryKeysW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS), SQL_SUCCESS) << sMessageStmt();
    EXPECT_EQ(Colonnes().size(), 6u);
    EXPECT_EQ(Lignes({3, 4, 5, 6}), std::vector<std::string>{"Ville|IDVILLE|1|IDVILLE"});
    // NON_UNIQUE, INDEX_NAME: the unique keys, then every key.
    ASSERT_EQ(SQLStatisticsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, SQL_INDEX_UNIQUE, 0), SQL_SUCCESS)
        << sMessageStmt();
    EXPECT_EQ(Colonnes().size(), 13u);
    EXPECT_EQ(Lignes({4, 6}), std::vector<std::string>{"0|IDVille"});
    ASSERT_EQ(SQLStatisticsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, SQL_INDEX_ALL, 0), SQL_SUCCESS);
    EXPECT_EQ(Lignes({4, 6}), (std::vector<std::string>{"0|IDVille", "1|Nom"}));
    EXPECT_EQ(SQLStatisticsW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, SQL_INDEX_ALL, 0), SQL_ERROR);
    // The best row identifier: the unique key; other identifier types none.
    ASSERT_EQ(SQLSpecialColumnsW(m_hStmt, SQL_BEST_ROWID, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, 0, 0),
              SQL_SUCCESS)
        << sMessageStmt();
    EXPECT_EQ(Colonnes().size(), 8u);
    EXPECT_EQ(Lignes({2, 3}), std::vector<std::string>{"IDVILLE|-5"});
    ASSERT_EQ(SQLSpecialColumnsW(m_hStmt, SQL_ROWVER, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, 0, 0), SQL_SUCCESS);
    EXPECT_EQ(Lignes({2}), std::vector<std::string>{});
}

TEST_F(CatalogueODBC, ProceduresAndForeignKeysAreEmptyWithTheirColumns) {
    ASSERT_EQ(SQLProceduresW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0), SQL_SUCCESS) << sMessageStmt();
    EXPECT_EQ(Colonnes(), (std::vector<std::wstring>{L"PROCEDURE_CAT", L"PROCEDURE_SCHEM", L"PROCEDURE_NAME",
                                                     L"NUM_INPUT_PARAMS", L"NUM_OUTPUT_PARAMS", L"NUM_RESULT_SETS",
                                                     L"REMARKS", L"PROCEDURE_TYPE"}));
    EXPECT_EQ(Lignes({1}), std::vector<std::string>{});
    for (int i = 0; i < 2; ++i) {  // the second from the connection's cached table
        ASSERT_EQ(SQLForeignKeysW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, nullptr, 0, nullptr, 0,
                                  nullptr, 0),
                  SQL_SUCCESS)
            << sMessageStmt();
        EXPECT_EQ(Colonnes(),
                  (std::vector<std::wstring>{L"PKTABLE_CAT", L"PKTABLE_SCHEM", L"PKTABLE_NAME", L"PKCOLUMN_NAME",
                                             L"FKTABLE_CAT", L"FKTABLE_SCHEM", L"FKTABLE_NAME", L"FKCOLUMN_NAME",
                                             L"KEY_SEQ", L"UPDATE_RULE", L"DELETE_RULE", L"FK_NAME", L"PK_NAME",
                                             L"DEFERRABILITY"}));
        EXPECT_EQ(Lignes({1}), std::vector<std::string>{});
    }
    EXPECT_EQ(SQLProceduresW(SQL_NULL_HSTMT, nullptr, 0, nullptr, 0, nullptr, 0), SQL_INVALID_HANDLE);
    // Privileges and procedure columns: not supported, naming the function.
    EXPECT_EQ(SQLTablePrivilegesW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS), SQL_ERROR);
    SDiag d = Diag(SQL_HANDLE_STMT, m_hStmt);
    EXPECT_EQ(d.sEtat, L"IM001");
    EXPECT_NE(d.sMessage.find(L"SQLTablePrivileges"), std::wstring::npos) << sNarrow(d.sMessage);
    EXPECT_EQ(SQLColumnPrivilegesW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Ville"), SQL_NTS, nullptr, 0), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"IM001");
    EXPECT_EQ(SQLProcedureColumnsW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"IM001");
}

TEST_F(CatalogueODBC, TypeInfoOfDatesUnderBothVersions) {
    // TYPE_NAME, DATA_TYPE, COLUMN_SIZE, SQL_DATA_TYPE.
    for (SQLSMALLINT nType : {SQL_TYPE_DATE, SQL_DATE}) {
        ASSERT_EQ(SQLGetTypeInfoW(m_hStmt, nType), SQL_SUCCESS) << sMessageStmt();
        EXPECT_EQ(Colonnes().size(), 19u);
        EXPECT_EQ(Lignes({1, 2, 3, 16}), std::vector<std::string>{"DATE|91|8|91"}) << nType;
    }
    ASSERT_EQ(SQLGetTypeInfoW(m_hStmt, SQL_ALL_TYPES), SQL_SUCCESS);
    EXPECT_EQ(Lignes({1}).size(), 18u);
    ASSERT_EQ(SQLGetTypeInfoW(m_hStmt, SQL_INTERVAL_DAY), SQL_SUCCESS);
    EXPECT_EQ(Lignes({1}), std::vector<std::string>{});
    // Under ODBC 2 the same row has the ODBC 2 code.
    Deconnecte();
    ASSERT_EQ(SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), 0), SQL_SUCCESS);
    Connecte();
    for (SQLSMALLINT nType : {SQL_TYPE_DATE, SQL_DATE}) {
        ASSERT_EQ(SQLGetTypeInfoW(m_hStmt, nType), SQL_SUCCESS) << sMessageStmt();
        EXPECT_EQ(Lignes({1, 2, 3, 16}), std::vector<std::string>{"DATE|9|8|9"}) << nType;
    }
}

// Two statements of one connection share a catalogue file: the later call
// refills it, the earlier result keeps the rows it was given.
TEST_F(CatalogueODBC, TwoStatementsShareOneTable) {
    SQLHSTMT h2 = SQL_NULL_HSTMT;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &h2), SQL_SUCCESS);
    ASSERT_EQ(SQLTablesW(m_hStmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0), SQL_SUCCESS) << sMessageStmt();
    ASSERT_EQ(SQLTablesW(h2, nullptr, 0, nullptr, 0, nullptr, 0, W(L"VIEW"), SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(SQLFetch(h2), SQL_NO_DATA);
    EXPECT_EQ(Lignes({3}), (std::vector<std::string>{"Releve", "Ville"}));
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_STMT, h2), SQL_SUCCESS);
}

// Accented names (a data folder of their own): a table and its items listed
// and described in wide text.
TEST_F(CatalogueODBC, AccentedNames) {
    Deconnecte();
    std::filesystem::remove_all(m_sDonnees);
    Ecrit(m_sDossier + "/societe.txt", "table Soci\xc3\xa9t\xc3\xa9\nitem Nom 2 30\nitem R\xc3\xa9" "f 25\nkey R\xc3\xa9" "f unique\n");
    ASSERT_EQ(sExecute(std::string(KVNQO_KVDBLOAD) + " '" + m_sDonnees + "' '" + m_sDossier + "/societe.txt' --data-files 2>&1"),
              "");
    Connecte();
    ASSERT_EQ(SQLTablesW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Soci%"), SQL_NTS, nullptr, 0), SQL_SUCCESS)
        << sMessageStmt();
    SQLWCHAR sz[64] = {};
    SQLLEN n = 0;
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLGetData(m_hStmt, 3, SQL_C_WCHAR, sz, sizeof(sz), &n), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), L"Soci\u00e9t\u00e9");
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_NO_DATA);
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
    ASSERT_EQ(SQLColumnsW(m_hStmt, nullptr, 0, nullptr, 0, W(L"Soci\u00e9t\u00e9"), SQL_NTS, W(L"R%"), SQL_NTS),
              SQL_SUCCESS)
        << sMessageStmt();
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLGetData(m_hStmt, 4, SQL_C_WCHAR, sz, sizeof(sz), &n), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), L"R\u00c9F");
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_NO_DATA);
    // In 8-bit form through the manager's test program: Latin-1 bytes, as
    // the driver gives every 8-bit text.
    const std::string s = sIodbctest("DSN=kvtest", "tables\nquit\n");
    EXPECT_NE(s.find("|Soci\xe9t\xe9"), std::string::npos) << s;
}

// The manager's own test program lists the tables and the catalogues
// (catalogue "%", empty schema and table: the one row naming it).
TEST_F(CatalogueODBC, IodbctestListsTablesAndCatalogues) {
    const std::string s = sIodbctest("DSN=kvtest", "tables\nqualifiers\nquit\n");
    EXPECT_NE(s.find("|Ville     |TABLE     |"), std::string::npos) << s;
    const size_t n = s.find("SQL>", s.find("|Ville"));
    ASSERT_NE(n, std::string::npos) << s;
    const std::string sCatalogues = s.substr(n);
    EXPECT_NE(sCatalogues.find(m_sDonnees + "|"), std::string::npos) << s;
    EXPECT_NE(sCatalogues.find("returned 1 rows"), std::string::npos) << s;
    EXPECT_EQ(sCatalogues.find("Ville"), std::string::npos) << s;
}

}  // namespace
}  // namespace kvnqotest
