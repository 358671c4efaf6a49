// Statements through the manager over the towns' data files (4 towns):
// texts run through the engine context's table manager and the SQL
// module, row counts, parameters bound and put at execution, the driver's
// "OPEN FILE" command.
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

class InstructionsODBC : public CHarnaisODBC {
protected:
    void SetUp() override {
        CHarnaisODBC::SetUp();
        m_hDbc = hConnexion();
        ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(m_hDbc, L"DSN=kvtest"))) << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hAutre), SQL_SUCCESS);
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hStmt), SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sEtat) << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
    }
    void TearDown() override {
        if (m_hStmt) SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
        if (m_hAutre) SQLFreeHandle(SQL_HANDLE_STMT, m_hAutre);
        if (m_hDbc) Libere(m_hDbc);
        CHarnaisODBC::TearDown();
    }
    SQLRETURN nDirect(const std::wstring& s, SQLINTEGER nLongueur = SQL_NTS, SQLHSTMT h = SQL_NULL_HSTMT) {
        return SQLExecDirectW(h ? h : m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), nLongueur);
    }
    SQLLEN nLignes(SQLHSTMT h = SQL_NULL_HSTMT) {
        SQLLEN n = -2;
        EXPECT_EQ(SQLRowCount(h ? h : m_hStmt, &n), SQL_SUCCESS);
        return n;
    }
    // The records a text writes or deletes (run on the second statement,
    // so that the first keeps its text), -100 when it fails.
    SQLLEN nAffectes(const std::wstring& s) {
        const SQLRETURN r = nDirect(s, SQL_NTS, m_hAutre);
        EXPECT_EQ(r, SQL_SUCCESS) << sNarrow(s) << ": " << sNarrow(Diag(SQL_HANDLE_STMT, m_hAutre).sEtat) << " "
                                  << sNarrow(Diag(SQL_HANDLE_STMT, m_hAutre).sMessage);
        return r == SQL_SUCCESS ? nLignes(m_hAutre) : -100;
    }
    // The integer of a query's one row (-1 when it fails).
    SQLINTEGER nValeur(const std::wstring& s, SQLHSTMT h) {
        SQLINTEGER n = -1;
        SQLLEN nIndicateur = 0;
        EXPECT_EQ(nDirect(s, SQL_NTS, h), SQL_SUCCESS) << sNarrow(s) << ": " << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
        EXPECT_EQ(SQLFetch(h), SQL_SUCCESS);
        EXPECT_EQ(SQLGetData(h, 1, SQL_C_SLONG, &n, sizeof n, &nIndicateur), SQL_SUCCESS);
        SQLFreeStmt(h, SQL_CLOSE);
        return n;
    }
    // The stand-in's server folder: its version, its one login and a
    // database "compta" of the towns' data files; its path.
    std::string sServeurCompta() {
        const std::string sServeur = m_sDossier + "/serveur";
        std::filesystem::create_directories(sServeur);
        Ecrit(sServeur + "/version.txt", "17.0\n");
        Ecrit(sServeur + "/utilisateurs.txt", "admin=s\xC3\xA9" "cret\n");
        ChargeVilles(sServeur + "/compta", true);
        return sServeur;
    }
    SQLHDBC m_hDbc = SQL_NULL_HDBC;
    SQLHSTMT m_hStmt = SQL_NULL_HSTMT;
    SQLHSTMT m_hAutre = SQL_NULL_HSTMT;  // a second statement of the connection
};

TEST_F(InstructionsODBC, RowCountsOfUpdateAndDeleteAndExplicitLengths) {
    EXPECT_EQ(nAffectes(L"UPDATE Ville SET Habitants = 1 WHERE IDVille <= 2"), 2);
    // Only the given characters are the text: "3" and not "39".
    const std::wstring s = L"DELETE FROM Ville WHERE IDVille = 39";
    ASSERT_EQ(nDirect(s, static_cast<SQLINTEGER>(s.size() - 1)), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nLignes(), 1);
    EXPECT_EQ(nAffectes(L"UPDATE Ville SET Habitants = 2"), 3);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE IDVille = 1000"), 0);
    EXPECT_EQ(SQLMoreResults(m_hStmt), SQL_NO_DATA);
    // A negative length other than SQL_NTS.
    EXPECT_EQ(nDirect(s, -7), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat.substr(2), L"090");
}

TEST_F(InstructionsODBC, NativeTextAndWhatIsNotSupported) {
    SQLWCHAR sz[16] = {};
    SQLINTEGER n = 0;
    const std::wstring s = L"SELECT ? FROM Ville";
    // Only the given characters.
    EXPECT_EQ(SQLNativeSqlW(m_hDbc, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), 8, sz, 16, &n),
              SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), L"SELECT ?");
    // Cut to the buffer, terminated, its whole length given.
    EXPECT_EQ(SQLNativeSqlW(m_hDbc, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS, sz, 8, &n),
              SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(sz)), L"SELECT ");
    EXPECT_EQ(n, static_cast<SQLINTEGER>(s.size()));
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS);
    SQLSMALLINT nType = 0;
    EXPECT_EQ(SQLDescribeParam(m_hStmt, 1, &nType, nullptr, nullptr, nullptr), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"IM001");
}

TEST_F(InstructionsODBC, EngineErrorGivesTheEnginesTextAndTheSQL) {
    EXPECT_EQ(nDirect(L"UPDATE Absente SET x = 1"), SQL_ERROR);
    const SDiag d = Diag(SQL_HANDLE_STMT, m_hStmt);
    EXPECT_EQ(d.sEtat, L"01000");
    EXPECT_NE(d.sMessage.find(L"UPDATE Absente SET x = 1"), std::wstring::npos) << sNarrow(d.sMessage);
    // A SELECT holds a result: its row count.
    EXPECT_EQ(nDirect(L"SELECT Nom FROM Ville"), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nLignes(), 4);
}

// EXPLAIN: one column "EXPLAIN" when prepared, and when run one row, the
// plan as an XML document under the root "explain" (well formed for
// xmllint), whatever the statement explained; a write explained is planned
// and never run. The text of a parameter goes into the explained statement.
TEST_F(InstructionsODBC, ExplainGivesThePlanAsItsOneRow) {
    const auto sPlan = [&](SQLHSTMT h) {
        std::wstring s;
        EXPECT_EQ(SQLFetch(h), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
        SQLWCHAR sz[8192] = {};
        SQLLEN n = 0;
        EXPECT_EQ(SQLGetData(h, 1, SQL_C_WCHAR, sz, sizeof sz, &n), SQL_SUCCESS);
        s = reinterpret_cast<wchar_t*>(sz);
        EXPECT_EQ(n, static_cast<SQLLEN>(s.size() * sizeof(SQLWCHAR)));
        EXPECT_EQ(SQLFetch(h), SQL_NO_DATA);
        SQLFreeStmt(h, SQL_CLOSE);
        return s;
    };
    const std::wstring sDebut = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<explain>";
    const std::wstring sPrepare = L"EXPLAIN SELECT Nom FROM Ville WHERE IDVille = 2 ORDER BY Nom";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sPrepare.c_str())), SQL_NTS),
              SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    SQLSMALLINT nColonnes = 0;
    EXPECT_EQ(SQLNumResultCols(m_hStmt, &nColonnes), SQL_SUCCESS);
    EXPECT_EQ(nColonnes, 1);
    SQLWCHAR szNom[32] = {};
    SQLSMALLINT nLongueur = 0;
    EXPECT_EQ(SQLDescribeColW(m_hStmt, 1, szNom, 32, &nLongueur, nullptr, nullptr, nullptr, nullptr), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"EXPLAIN");
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    const std::wstring sSelect = sPlan(m_hStmt);
    EXPECT_EQ(sSelect.rfind(sDebut, 0), 0u) << sNarrow(sSelect);
    for (const wchar_t* psz : {L"<sort keys=\"Nom+\">", L"<query name=\"__EXPLAIN__\">", L"<table name=\"Ville\""})
        EXPECT_NE(sSelect.find(psz), std::wstring::npos) << sNarrow(psz) << "\n" << sNarrow(sSelect);
    Ecrit(m_sDossier + "/plan.xml", sNarrow(sSelect));
    EXPECT_EQ(sExecute("xmllint --noout '" + m_sDossier + "/plan.xml' 2>&1"), "");

    for (const wchar_t* psz : {L"EXPLAIN UPDATE Ville SET Nom = 'Paris' WHERE IDVille = 2",
                               L"EXPLAIN DELETE FROM Ville", L"EXPLAIN INSERT INTO Ville (IDVille, Nom) VALUES (9, 'Tours')"}) {
        ASSERT_EQ(nDirect(psz), SQL_SUCCESS) << sNarrow(psz) << ": " << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
        const std::wstring s = sPlan(m_hStmt);
        EXPECT_EQ(s.rfind(sDebut, 0), 0u) << sNarrow(psz) << "\n" << sNarrow(s);
        EXPECT_NE(s.find(L"<table name=\"Ville\""), std::wstring::npos) << sNarrow(psz) << "\n" << sNarrow(s);
    }
    ASSERT_EQ(nDirect(L"SELECT Nom FROM Ville ORDER BY IDVille"), SQL_SUCCESS);
    std::wstring sNoms;
    while (SQLFetch(m_hStmt) == SQL_SUCCESS) {
        char sz[16] = {};
        EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof sz, nullptr), SQL_SUCCESS);
        sNoms += sLarge(sz) + L" ";
    }
    EXPECT_EQ(sNoms, L"Lyon Nantes Arles Brest ");
    SQLFreeStmt(m_hStmt, SQL_CLOSE);

    // A parameter's value in the explained statement's condition.
    const std::wstring sParametre = L"EXPLAIN SELECT Nom FROM Ville WHERE Nom = ?";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sParametre.c_str())), SQL_NTS),
              SQL_SUCCESS);
    char szVille[] = "Brest";
    SQLLEN nIndicateur = SQL_NTS;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, szVille, sizeof szVille,
                               &nIndicateur),
              SQL_SUCCESS);
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    const std::wstring s = sPlan(m_hStmt);
    EXPECT_NE(s.find(L"<table name=\"Ville\""), std::wstring::npos) << sNarrow(s);
}

TEST_F(InstructionsODBC, LastAutomaticIdentifierOutsideLiterals) {
    // No automatic identifier given yet: 0; the literal stays as it is.
    EXPECT_EQ(nAffectes(L"UPDATE Ville SET Nom = 'SQL.IdAuto' WHERE IDVille > SQL.IdAuto AND IDVille < 3"), 2);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Nom = 'SQL.IdAuto'"), 2);
}

TEST_F(InstructionsODBC, MarkersInsideLiteralsAreNoParameters) {
    const std::wstring s = L"SELECT Nom FROM Ville WHERE Nom <> '?' AND IDVille = ? AND \"Nom\" <> 'l''?'";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS);
    SQLSMALLINT n = -1;
    EXPECT_EQ(SQLNumParams(m_hStmt, &n), SQL_SUCCESS);
    EXPECT_EQ(n, 1);
    // Executed without its value bound.
    EXPECT_EQ(SQLExecute(m_hStmt), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"07002");
    // Bound, in a text the SQL module does not parse: its message.
    SQLINTEGER nId = 1;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, 0, nullptr),
              SQL_SUCCESS);
    EXPECT_EQ(nDirect(L"SELECT Nom FROM Ville WHERE IDVille = ? AND"), SQL_ERROR);
    const SDiag d = Diag(SQL_HANDLE_STMT, m_hStmt);
    EXPECT_EQ(d.sEtat, L"HY090");
    EXPECT_FALSE(d.sMessage.empty());
}

TEST_F(InstructionsODBC, BoundTextsStayData) {
    // A quote, a comment and a "?" in a bound text, 8-bit and wide.
    SQLINTEGER nId = 10;
    char szNom[] = "'; DELETE FROM Ville; --?";
    SQLLEN nNts = SQL_NTS;
    const std::wstring sInsere = L"INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (?, ?, NULL)";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sInsere.c_str())), SQL_NTS),
              SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, 0, nullptr),
              SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 30, 0, szNom, sizeof(szNom), &nNts),
              SQL_SUCCESS);
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nLignes(), 1);
    // Executed again with other values: a wide accented text.
    nId = 11;
    wchar_t szLarge[] = L"Besançon 'l''?'";
    ASSERT_EQ(SQLBindParameter(m_hStmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 30, 0, szLarge, sizeof(szLarge),
                               &nNts),
              SQL_SUCCESS);
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nAffectes(L"UPDATE Ville SET Habitants = 0"), 6);
    // The texts were stored as they were: each found again whole.
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Nom = '''; DELETE FROM Ville; --?'"), 1);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Nom = 'Besançon ''l''''?'''"), 1);
    // A NULL through the indicator.
    SQLLEN nNul = SQL_NULL_DATA;
    nId = 12;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 30, 0, szNom, 0, &nNul),
              SQL_SUCCESS);
    ASSERT_EQ(SQLExecDirectW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sInsere.c_str())), SQL_NTS),
              SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Nom IS NULL AND IDVille = 12"), 1);
}

// A NULL bound through the indicator is the SQL NULL wherever its marker
// stands: a condition on it holds for no row (it does not drop out of the
// WHERE, which would write every row), an assignment writes NULL.
TEST_F(InstructionsODBC, NullParameterIsTheSQLNull) {
    // The rows a text writes with its integer parameters (value, indicator).
    const auto nEcrites = [&](const std::wstring& s, std::vector<std::pair<SQLINTEGER, SQLLEN>> tab) -> SQLLEN {
        EXPECT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS),
                  SQL_SUCCESS);
        for (size_t i = 0; i < tab.size(); ++i)
            EXPECT_EQ(SQLBindParameter(m_hStmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SLONG,
                                       SQL_INTEGER, 0, 0, &tab[i].first, 0, &tab[i].second),
                      SQL_SUCCESS);
        EXPECT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
        return nLignes();
    };
    EXPECT_EQ(nEcrites(L"DELETE FROM Ville WHERE IDVille = ?", {{0, SQL_NULL_DATA}}), 0);
    EXPECT_EQ(nAffectes(L"UPDATE Ville SET Nom = Nom"), 4);
    EXPECT_EQ(nEcrites(L"UPDATE Ville SET Habitants = ? WHERE IDVille = ?", {{0, SQL_NULL_DATA}, {2, 0}}), 1);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Habitants IS NULL AND IDVille IN (2, 4)"), 2);
    // In arithmetic too: a sum with NULL is NULL, so no row holds the
    // condition (nor NOT LIKE NULL, nor NOT IN a list holding NULL), and a
    // product with NULL writes NULL.
    EXPECT_EQ(nEcrites(L"DELETE FROM Ville WHERE IDVille + ? > 0", {{0, SQL_NULL_DATA}}), 0);
    EXPECT_EQ(nEcrites(L"DELETE FROM Ville WHERE Nom NOT LIKE ? OR IDVille NOT IN (?, 7)",
                       {{0, SQL_NULL_DATA}, {0, SQL_NULL_DATA}}),
              0);
    EXPECT_EQ(nEcrites(L"UPDATE Ville SET Habitants = ? * Habitants WHERE IDVille = ?", {{0, SQL_NULL_DATA}, {3, 0}}),
              1);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Habitants IS NULL"), 1);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE IDVille = 1"), 1);
}

// A prepared SELECT run again with another value reads that value's rows;
// a text that holds a quote and a "?" is compared as it is.
TEST_F(InstructionsODBC, PreparedSelectRunsWithEachValue) {
    const std::wstring s = L"SELECT Nom FROM Ville WHERE IDVille >= ? AND Nom <> ? ORDER BY Nom";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS);
    SQLINTEGER nId = 0;
    char szNom[16] = "Brest";
    SQLLEN nNts = SQL_NTS;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, 0, nullptr),
              SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 15, 0, szNom, 16, &nNts),
              SQL_SUCCESS);
    const auto tabNoms = [&] {
        std::wstring sLus;
        EXPECT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
        SQLWCHAR sz[32];
        SQLLEN n = 0;
        while (SQLFetch(m_hStmt) == SQL_SUCCESS) {
            EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_WCHAR, sz, sizeof sz, &n), SQL_SUCCESS);
            sLus += reinterpret_cast<wchar_t*>(sz) + std::wstring(L" ");
        }
        SQLFreeStmt(m_hStmt, SQL_CLOSE);
        return sLus;
    };
    nId = 2;
    EXPECT_EQ(tabNoms(), L"Arles Nantes ");
    nId = 1;
    std::strcpy(szNom, "Lyon' OR '?'='?");
    EXPECT_EQ(tabNoms(), L"Arles Brest Lyon Nantes ");
}

TEST_F(InstructionsODBC, DataAtExecutionInPieces) {
    const std::wstring sInsere = L"INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (20, ?, ?)";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sInsere.c_str())), SQL_NTS),
              SQL_SUCCESS);
    int nJeton1 = 0, nJeton2 = 0;
    SQLLEN nExec = SQL_DATA_AT_EXEC, nExec2 = SQL_LEN_DATA_AT_EXEC(0);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 30, 0, &nJeton1, 0, &nExec),
              SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0, &nJeton2, 0, &nExec2),
              SQL_SUCCESS);
    // Out of sequence.
    EXPECT_EQ(SQLPutData(m_hStmt, const_cast<char*>("x"), 1), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat.substr(2), L"010");
    EXPECT_EQ(SQLExecute(m_hStmt), SQL_NEED_DATA);
    SQLPOINTER pJeton = nullptr;
    ASSERT_EQ(SQLParamData(m_hStmt, &pJeton), SQL_NEED_DATA);
    EXPECT_EQ(pJeton, &nJeton1);
    wchar_t szPiece1[] = L"Saint-", szPiece2[] = L"Étienne";
    EXPECT_EQ(SQLPutData(m_hStmt, szPiece1, SQL_NTS), SQL_SUCCESS);
    EXPECT_EQ(SQLPutData(m_hStmt, szPiece2, static_cast<SQLLEN>(std::wcslen(szPiece2) * sizeof(wchar_t))), SQL_SUCCESS);
    ASSERT_EQ(SQLParamData(m_hStmt, &pJeton), SQL_NEED_DATA) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat)
                                                             << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(pJeton, &nJeton2);
    EXPECT_EQ(SQLPutData(m_hStmt, const_cast<char*>("1720"), 4), SQL_SUCCESS);
    EXPECT_EQ(SQLPutData(m_hStmt, const_cast<char*>("00"), SQL_NTS), SQL_SUCCESS);
    ASSERT_EQ(SQLParamData(m_hStmt, &pJeton), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nLignes(), 1);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE Nom = 'Saint-Étienne' AND Habitants = 172000"), 1);
    // A negative length other than the markers gives the sequence up.
    EXPECT_EQ(SQLExecute(m_hStmt), SQL_NEED_DATA);
    ASSERT_EQ(SQLParamData(m_hStmt, &pJeton), SQL_NEED_DATA);
    EXPECT_EQ(SQLPutData(m_hStmt, szPiece2, -5), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"HY090");
    EXPECT_EQ(SQLParamData(m_hStmt, &pJeton), SQL_ERROR);
    // A sequence given up by SQLCancel: the bindings stay, the values go.
    EXPECT_EQ(SQLExecute(m_hStmt), SQL_NEED_DATA);
    EXPECT_EQ(SQLCancel(m_hStmt), SQL_SUCCESS);
    EXPECT_EQ(SQLParamData(m_hStmt, &pJeton), SQL_ERROR);
    EXPECT_EQ(SQLExecute(m_hStmt), SQL_NEED_DATA);
    // (The manager frees no statement waiting for data.)
    EXPECT_EQ(SQLCancel(m_hStmt), SQL_SUCCESS);
}

// A text item of a table has its declared size (Nom: 30 characters) once
// prepared and once run, whatever its values; an expression, for which the
// SQL module declares none, has its longest value's; no size is below a
// value of the result (a union's second part may hold longer texts).
TEST_F(InstructionsODBC, TextColumnsHaveTheirDeclaredSize) {
    const auto nTaille = [&](SQLUSMALLINT nColonne) {
        SQLWCHAR sz[64];
        SQLSMALLINT nLongueur = 0, nType = 0, nDecimales = 0, nNullable = 0;
        SQLULEN n = 0;
        EXPECT_EQ(SQLDescribeColW(m_hStmt, nColonne, sz, 64, &nLongueur, &nType, &n, &nDecimales, &nNullable),
                  SQL_SUCCESS);
        EXPECT_EQ(nType, SQL_CHAR);
        SQLLEN nAttribut = 0;
        EXPECT_EQ(SQLColAttributeW(m_hStmt, nColonne, SQL_DESC_LENGTH, nullptr, 0, nullptr, &nAttribut), SQL_SUCCESS);
        EXPECT_EQ(static_cast<SQLULEN>(nAttribut), n);
        return n;
    };
    const std::wstring s = L"SELECT Nom, Nom || '-' || Nom AS E FROM Ville";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nTaille(1), 30u);
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nTaille(1), 30u);
    EXPECT_EQ(nTaille(2), std::wcslen(L"Nantes-Nantes"));
    SQLFreeStmt(m_hStmt, SQL_CLOSE);
    const std::wstring sLong = L"a text of more than thirty characters";
    ASSERT_EQ(nDirect(L"SELECT Nom FROM Ville UNION SELECT '" + sLong + L"' FROM Ville"), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nTaille(1), sLong.size());
    SQLFreeStmt(m_hStmt, SQL_CLOSE);
    // A text memo is a long type: its column size is the longest there is,
    // prepared and executed.
    const std::wstring sMemo = L"SELECT Remarque FROM Releve";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sMemo.c_str())), SQL_NTS),
              SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    for (int nFois = 0; nFois < 2; ++nFois) {
        SQLSMALLINT nType = 0;
        SQLULEN n = 0;
        EXPECT_EQ(SQLDescribeColW(m_hStmt, 1, nullptr, 0, nullptr, &nType, &n, nullptr, nullptr), SQL_SUCCESS);
        EXPECT_EQ(nType, SQL_LONGVARCHAR);
        EXPECT_EQ(n, 2147483647u) << nFois;
        ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    }
}

TEST_F(InstructionsODBC, OpenFileCommand) {
    struct {
        const wchar_t* pszTexte;
        SQLRETURN nRetour;
        const wchar_t* pszEtat;
        const wchar_t* pszMessage;  // a part of the diagnostic's message
    } cas[] = {
        {L"OPEN FILE Ville", SQL_SUCCESS, L"", L""},
        {L"open file \"Ville\" USING secret", SQL_SUCCESS, L"", L""},
        {L"OPEN FILE Absente", SQL_ERROR, L"08001", L""},
        {L"OPEN FILE Ville COLOR red", SQL_ERROR, L"08001", L"COLOR"},
        {L"OPEN FILE", SQL_ERROR, L"08001", L""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(nDirect(c.pszTexte), c.nRetour) << sNarrow(c.pszTexte);
        if (c.nRetour == SQL_SUCCESS) continue;
        const SDiag d = Diag(SQL_HANDLE_STMT, m_hStmt);
        EXPECT_EQ(d.sEtat, c.pszEtat) << sNarrow(c.pszTexte);
        EXPECT_NE(d.sMessage.find(c.pszMessage), std::wstring::npos) << sNarrow(d.sMessage);
    }
}

// "OPEN FILE ... SERVER": the file opened through a connection to the
// stand-in's server folder that the command's words describe. Once opened
// the name is the server's file (what SQL then writes there leaves the
// local file alone); a result read before stays whole.
TEST_F(InstructionsODBC, OpenFileThroughAServer) {
    const std::string sServeur = sServeurCompta();
    ASSERT_EQ(nDirect(L"SELECT Nom FROM Ville ORDER BY Nom"), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    const std::wstring sSur = L" SERVER \"" + sLarge(sServeur) + L"\" DATABASE ";
    struct {
        std::wstring sTexte;
        const wchar_t* pszMessage;  // a part of the refusal's message; null: opened
    } cas[] = {
        {L"OPEN FILE Ville" + sSur + L"compta USER admin PWD faux-mot-7", L"refused"},
        {L"OPEN FILE Ville" + sSur + L"absente USER admin PWD sécret", L"absente"},
        {L"OPEN FILE Absente" + sSur + L"compta USER admin PWD sécret", L"Absente"},
        {L"OPEN FILE Ville SERVER", L""},
        {L"open file \"Ville\"" + sSur + L"compta USER admin PWD sécret ENCRYPTION RC5_16", nullptr},
    };
    for (const auto& c : cas) {
        const SQLRETURN r = nDirect(c.sTexte, SQL_NTS, m_hAutre);
        const SDiag d = Diag(SQL_HANDLE_STMT, m_hAutre);
        EXPECT_EQ(r, c.pszMessage ? SQL_ERROR : SQL_SUCCESS) << sNarrow(c.sTexte) << ": " << sNarrow(d.sMessage);
        if (!c.pszMessage) continue;
        EXPECT_EQ(d.sEtat, L"08001") << sNarrow(c.sTexte);
        EXPECT_NE(d.sMessage.find(c.pszMessage), std::wstring::npos) << sNarrow(d.sMessage);
        // No password in any diagnostic.
        EXPECT_EQ(d.sMessage.find(L"faux-mot"), std::wstring::npos) << sNarrow(d.sMessage);
        EXPECT_EQ(d.sMessage.find(L"sécret"), std::wstring::npos) << sNarrow(d.sMessage);
    }
    SQLSMALLINT nColonnes = -1;
    EXPECT_EQ(SQLNumResultCols(m_hAutre, &nColonnes), SQL_SUCCESS);
    EXPECT_EQ(nColonnes, 0);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE IDVille = 1"), 1);
    const auto nVilles = [&](SQLHSTMT h) { return nValeur(L"SELECT COUNT(*) FROM Ville", h); };
    EXPECT_EQ(nVilles(m_hAutre), 3);
    // A second connection over the local files, whose description gives
    // the words the command leaves out.
    SQLHDBC h2 = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h2, L"DSN=kvtest;Database=compta;UID=admin;PWD=sécret")))
        << sNarrow(Diag(SQL_HANDLE_DBC, h2).sMessage);
    SQLHSTMT hLocal = SQL_NULL_HSTMT;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, h2, &hLocal), SQL_SUCCESS);
    EXPECT_EQ(nVilles(hLocal), 4);
    EXPECT_EQ(nDirect(L"OPEN FILE Ville SERVER " + sLarge(sServeur), SQL_NTS, hLocal), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, hLocal).sMessage);
    EXPECT_EQ(nVilles(hLocal), 3);
    SQLFreeHandle(SQL_HANDLE_STMT, hLocal);
    Libere(h2);
    // The result of the local file, read before the name moved.
    std::wstring sNoms;
    while (SQLFetch(m_hStmt) == SQL_SUCCESS) {
        SQLWCHAR sz[32] = {};
        SQLLEN n = 0;
        EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_WCHAR, sz, sizeof sz, &n), SQL_SUCCESS);
        sNoms += reinterpret_cast<wchar_t*>(sz) + std::wstring(L" ");
    }
    EXPECT_EQ(sNoms, L"Arles Brest Lyon Nantes ");
    EXPECT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
}

// Once "OPEN FILE ... SERVER" moved Ville to the server's database while
// Releve stays a local file, each statement reaches each file in its own
// database (one statement reads the one and writes the other), and a
// transaction holds the writes of both.
TEST_F(InstructionsODBC, StatementsOverTheFilesOfTwoDatabases) {
    const std::string sServeur = sServeurCompta();
    ASSERT_EQ(nDirect(L"OPEN FILE Ville SERVER \"" + sLarge(sServeur) + L"\" DATABASE compta USER admin PWD sécret"),
              SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    ASSERT_EQ(SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_SUCCESS);
    for (const bool bValide : {false, true}) {
        SCOPED_TRACE(bValide ? "commit" : "rollback");
        EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE IDVille = 1"), 1);
        EXPECT_EQ(nAffectes(L"INSERT INTO Releve (IDReleve, Temperature_1) SELECT IDVille, Habitants FROM Ville"), 3);
        EXPECT_EQ(nValeur(L"SELECT COUNT(*) FROM Releve", m_hStmt), 3);
        EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, m_hDbc, bValide ? SQL_COMMIT : SQL_ROLLBACK), SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
        EXPECT_EQ(nValeur(L"SELECT COUNT(*) FROM Ville", m_hStmt), bValide ? 3 : 4);
        EXPECT_EQ(nValeur(L"SELECT COUNT(*) FROM Releve", m_hStmt), bValide ? 3 : 0);
    }
    EXPECT_EQ(nValeur(L"SELECT COUNT(*) FROM Ville, Releve WHERE Releve.IDReleve = Ville.IDVille AND "
                      L"Releve.Temperature_1 = Ville.Habitants",
                      m_hStmt),
              2);
    // The local files, as a second connection over them sees them: the
    // towns untouched, the copied rows there.
    SQLHDBC h2 = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h2, L"DSN=kvtest"))) << sNarrow(Diag(SQL_HANDLE_DBC, h2).sMessage);
    SQLHSTMT hLocal = SQL_NULL_HSTMT;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, h2, &hLocal), SQL_SUCCESS);
    EXPECT_EQ(nValeur(L"SELECT COUNT(*) FROM Ville", hLocal), 4);
    EXPECT_EQ(nValeur(L"SELECT COUNT(*) FROM Releve", hLocal), 3);
    SQLFreeHandle(SQL_HANDLE_STMT, hLocal);
    Libere(h2);
}

// Autocommit off: a row written and rolled back is gone for a second
// connection, one written and committed is there.
TEST_F(InstructionsODBC, TransactionsSeenByASecondConnection) {
    SQLHDBC h2 = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h2, L"DSN=kvtest"))) << sNarrow(Diag(SQL_HANDLE_DBC, h2).sMessage);
    SQLHSTMT hLecture = SQL_NULL_HSTMT;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, h2, &hLecture), SQL_SUCCESS);
    const auto nVilles = [&](int nId = 50) {
        SQLINTEGER n = -1;
        SQLLEN nIndicateur = 0;
        const std::wstring s = L"SELECT COUNT(*) FROM Ville WHERE IDVille = " + std::to_wstring(nId);
        EXPECT_EQ(nDirect(s, SQL_NTS, hLecture), SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_STMT, hLecture).sMessage);
        EXPECT_EQ(SQLFetch(hLecture), SQL_SUCCESS);
        EXPECT_EQ(SQLGetData(hLecture, 1, SQL_C_SLONG, &n, sizeof n, &nIndicateur), SQL_SUCCESS);
        SQLFreeStmt(hLecture, SQL_CLOSE);
        return n;
    };
    const std::wstring sInsere = L"INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (50, 'Tours', 136000)";
    ASSERT_EQ(SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_SUCCESS);
    EXPECT_EQ(nAffectes(sInsere), 1);
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_ROLLBACK), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
    EXPECT_EQ(nVilles(), 0);
    EXPECT_EQ(nAffectes(sInsere), 1);
    EXPECT_EQ(SQLEndTran(SQL_HANDLE_DBC, m_hDbc, SQL_COMMIT), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_DBC, m_hDbc).sMessage);
    EXPECT_EQ(nVilles(), 1);
    // Back to autocommit: what the open transaction holds is committed, and
    // stays once the connection is gone.
    EXPECT_EQ(nAffectes(L"INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (51, 'Blois', 46000)"), 1);
    EXPECT_EQ(SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
              SQL_SUCCESS);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE IDVille = 50"), 1);
    EXPECT_EQ(nVilles(), 0);
    SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
    SQLFreeHandle(SQL_HANDLE_STMT, m_hAutre);
    m_hStmt = m_hAutre = SQL_NULL_HSTMT;
    Libere(m_hDbc);
    m_hDbc = SQL_NULL_HDBC;
    EXPECT_EQ(nVilles(51), 1);
    // A transaction left open at the disconnection is undone.
    m_hDbc = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(m_hDbc, L"DSN=kvtest")));
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &m_hAutre), SQL_SUCCESS);
    ASSERT_EQ(SQLSetConnectAttrW(m_hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_SUCCESS);
    EXPECT_EQ(nAffectes(L"DELETE FROM Ville WHERE IDVille = 51"), 1);
    SQLFreeHandle(SQL_HANDLE_STMT, m_hAutre);
    m_hAutre = SQL_NULL_HSTMT;
    Libere(m_hDbc);
    m_hDbc = SQL_NULL_HDBC;
    EXPECT_EQ(nVilles(51), 1);
    SQLFreeHandle(SQL_HANDLE_STMT, hLecture);
    Libere(h2);
}

}  // namespace
}  // namespace kvnqotest
