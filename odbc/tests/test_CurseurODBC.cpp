// Result sets through the manager over the towns' data files (Lyon,
// Nantes, Arles, Brest whose population is NULL): their columns, rowsets
// bound column-wise and row-wise, every fetch orientation, bookmarks and
// SQLGetData in pieces.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

// Fixture for the result-set tests: they share the statement handle m_hStmt, run a text on it
// through Execute or Villes, then fetch and compare buffers, indicators and diagnostics.
// Attributes, column bindings and parameter bindings stay on the handle from one Execute to the
// next, so a test that changes the rowset size or binds its own arrays has to undo that before
// fetching in another shape. The buffers are locals, and the statement keeps their addresses, so
// they must live until the last fetch that uses them.
class CurseurODBC : public CHarnaisInstructionODBC {
protected:
    // Runs a text (the cursor left open before it closed first).
    void Execute(const std::wstring& s) {
        // SQL_CLOSE succeeds when no cursor is open, so Execute can be the first call of a test.
        // It closes the cursor but keeps bindings and attributes; SQL_UNBIND and SQL_RESET_PARAMS
        // are separate requests.
        ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
        // The cast from wchar_t to SQLWCHAR needs the two types to have the same width. Only
        // SQL_SUCCESS passes, so a warning fails too. ASSERT leaves Execute alone, not the test
        // that called it, which goes on to its next line.
        ASSERT_EQ(SQLExecDirectW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS),
                  SQL_SUCCESS)
            << sNarrow(s) << ": " << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    }
    // The ORDER BY makes a row's position equal to its IDVille: Lyon is 1, Nantes 2, Arles 3,
    // Brest 4. The fetch tests count on this when they compare an absolute position with the
    // identifier read. The columns are numbered in the order of the SELECT list, from 1.
    void Villes() { Execute(L"SELECT IDVille, Nom, Habitants FROM Ville ORDER BY IDVille"); }
};

// Describes the same three columns twice, by SQLDescribeColW and by SQLColAttributeW, and checks
// that the two agree. nType carries the type of column 1 from the first half to the last
// comparison of the second, so a call added between them must not overwrite it.
TEST_F(CurseurODBC, ColumnsDescribed) {
    Villes();
    SQLSMALLINT nColonnes = 0;
    EXPECT_EQ(SQLNumResultCols(m_hStmt, &nColonnes), SQL_SUCCESS);
    EXPECT_EQ(nColonnes, 3);
    SQLWCHAR szNom[64] = {};
    // -1 is none of the values SQL_NO_NULLS, SQL_NULLABLE or SQL_NULLABLE_UNKNOWN, so a
    // nullability the driver did not write cannot pass for one.
    SQLSMALLINT nLongueur = 0, nType = 0, nDecimales = -1, nNullable = -1;
    SQLULEN nTaille = 0;
    // The buffer length of SQLDescribeColW counts characters (64), and so does the length it
    // returns: 3 for "Nom". SQLColAttributeW further down counts bytes for both.
    ASSERT_EQ(SQLDescribeColW(m_hStmt, 2, szNom, 64, &nLongueur, &nType, &nTaille, &nDecimales, &nNullable),
              SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"Nom");
    EXPECT_EQ(nLongueur, 3);
    // The test leaves open which character type the driver picks; it only requires a text type
    // whose size can hold the longest name.
    EXPECT_TRUE(nType == SQL_VARCHAR || nType == SQL_WVARCHAR || nType == SQL_CHAR || nType == SQL_WCHAR) << nType;
    EXPECT_GE(nTaille, 6u);  // "Nantes"
    EXPECT_EQ(nNullable, SQL_NULLABLE);
    ASSERT_EQ(SQLDescribeColW(m_hStmt, 1, szNom, 64, &nLongueur, &nType, &nTaille, &nDecimales, &nNullable),
              SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"IDVille");
    EXPECT_TRUE(nType == SQL_BIGINT || nType == SQL_INTEGER) << nType;
    // A name cut to its buffer, its whole length given.
    EXPECT_EQ(SQLDescribeColW(m_hStmt, 1, szNom, 3, &nLongueur, nullptr, nullptr, nullptr, nullptr),
              SQL_SUCCESS_WITH_INFO);
    // Three characters of room hold two letters and the terminator, hence "ID"; the length given
    // is still the 7 of "IDVille", which tells the caller how large a buffer to bring.
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"ID");
    EXPECT_EQ(nLongueur, 7);
    // The result has columns 1 to 3, so 4 is an invalid descriptor index. &nType is passed here
    // too, and the later comparison with the concise type relies on the failed call leaving it as
    // it was.
    EXPECT_EQ(SQLDescribeColW(m_hStmt, 4, szNom, 64, &nLongueur, &nType, &nTaille, &nDecimales, &nNullable),
              SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"07009");
    // Through the column attributes.
    SQLLEN n = 0;
    // SQL_DESC_COUNT belongs to the whole result, not to a column; the column number 1 has no
    // influence on the answer.
    EXPECT_EQ(SQLColAttributeW(m_hStmt, 1, SQL_DESC_COUNT, nullptr, 0, nullptr, &n), SQL_SUCCESS);
    EXPECT_EQ(n, 3);
    SQLSMALLINT nOctets = 0;
    // This call takes and returns bytes: "Habitants" is 9 letters, so nOctets is 9 times the size
    // of SQLWCHAR, without the terminator. Passing 64 here would mean 64 bytes, not 64 characters.
    EXPECT_EQ(SQLColAttributeW(m_hStmt, 3, SQL_DESC_NAME, szNom, sizeof(szNom), &nOctets, nullptr), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"Habitants");
    EXPECT_EQ(nOctets, static_cast<SQLSMALLINT>(9 * sizeof(SQLWCHAR)));
    EXPECT_EQ(SQLColAttributeW(m_hStmt, 1, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &n), SQL_SUCCESS);
    EXPECT_EQ(n, nType);
    // No result set: no columns.
    Execute(L"UPDATE Ville SET Habitants = 1 WHERE IDVille = 1000");
    // A statement without a result set is no error for SQLNumResultCols: it succeeds with 0, which
    // is how a caller tells an UPDATE from a SELECT.
    EXPECT_EQ(SQLNumResultCols(m_hStmt, &nColonnes), SQL_SUCCESS);
    EXPECT_EQ(nColonnes, 0);
}

// Goes through prepare, describe, bind, execute and fetch, then runs the same prepared text with a
// second value. The parameter is bound once; what changes between the runs is the variable behind
// it.
TEST_F(CurseurODBC, PreparedThenDescribedThenRun) {
    const std::wstring s = L"SELECT Nom, IDVille FROM Ville WHERE IDVille > ? ORDER BY IDVille";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    // Described before it runs.
    SQLSMALLINT nColonnes = 0, nType = 0;
    EXPECT_EQ(SQLNumResultCols(m_hStmt, &nColonnes), SQL_SUCCESS);
    EXPECT_EQ(nColonnes, 2);
    SQLWCHAR szNom[16] = {};
    EXPECT_EQ(SQLDescribeColW(m_hStmt, 2, szNom, 16, nullptr, &nType, nullptr, nullptr, nullptr), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"IDVille");
    EXPECT_TRUE(nType == SQL_BIGINT || nType == SQL_INTEGER) << nType;
    // SQLBindParameter keeps the address of nMin and the value is read at SQLExecute. With 2 the
    // query gives towns 3 and 4, so the first row is Arles. nMin must therefore still exist at the
    // second execution.
    SQLINTEGER nMin = 2;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nMin, 0, nullptr),
              SQL_SUCCESS);
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    char sz[16] = {};
    SQLLEN nInd = 0;
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof(sz), &nInd), SQL_SUCCESS);
    EXPECT_STREQ(sz, "Arles");
    // Run again with another value, after the cursor is closed.
    ASSERT_EQ(SQLCloseCursor(m_hStmt), SQL_SUCCESS);
    // No new binding is needed: the next SQLExecute reads 3 from the same address, only Brest is
    // left, and the second fetch finds no data.
    nMin = 3;
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof(sz), &nInd), SQL_SUCCESS);
    EXPECT_STREQ(sz, "Brest");
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_NO_DATA);
    // A text the SQL module does not parse is refused when prepared.
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
    const std::wstring sFaux = L"SELECT Nom FROM Ville WHERE";
    EXPECT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sFaux.c_str())), SQL_NTS), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"HY090");
}

// Asks for more rows than there are, with one array per column. A rowset filled in part is still
// SQL_SUCCESS; the rows fetched and the status array tell which entries count.
TEST_F(CurseurODBC, ColumnWiseArrayOfTenOnFourRows) {
    Villes();
    SQLINTEGER tabId[10] = {};
    SQLCHAR tabNom[10][8] = {};
    SQLLEN tabIndId[10] = {}, tabIndNom[10] = {}, tabIndHab[10] = {};
    SQLBIGINT tabHab[10] = {};
    SQLUSMALLINT tabStatuts[10] = {};
    // 99 is neither of the counts expected later (4, then 0), so the checks show that the driver
    // wrote the counter at both fetches.
    SQLULEN nLus = 99;
    // The integer travels in the pointer argument itself. The size takes effect at the next fetch,
    // so it may be set after the query has run, but the arrays bound below and the status array
    // must have room for 10 rows.
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(10), 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_STATUS_PTR, tabStatuts, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROWS_FETCHED_PTR, &nLus, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, tabId, 0, tabIndId), SQL_SUCCESS);
    // Binding by column is the default: row i of a text column lies at the bound address plus i
    // times the buffer length. The 8 given here must therefore match the second dimension of
    // tabNom, or the names would land between the rows.
    ASSERT_EQ(SQLBindCol(m_hStmt, 2, SQL_C_CHAR, tabNom, 8, tabIndNom), SQL_SUCCESS);
    ASSERT_EQ(SQLBindCol(m_hStmt, 3, SQL_C_SBIGINT, tabHab, 0, tabIndHab), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    EXPECT_EQ(nLus, 4u);
    const char* tabNoms[] = {"Lyon", "Nantes", "Arles", "Brest"};
    // Three values for four rows: the population of Brest is NULL, so the loop below compares
    // tabHab for the first three rows only and the fourth is judged by its indicator.
    const SQLBIGINT tabHabitants[] = {522000, 320000, 51000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabStatuts[i], SQL_ROW_SUCCESS) << i;
        EXPECT_EQ(tabId[i], i + 1);
        EXPECT_STREQ(reinterpret_cast<char*>(tabNom[i]), tabNoms[i]);
        // For a text the indicator holds its length in bytes without the terminator: 4 for "Lyon",
        // 6 for "Nantes".
        EXPECT_EQ(tabIndNom[i], static_cast<SQLLEN>(std::strlen(tabNoms[i])));
        if (i < 3) EXPECT_EQ(tabHab[i], tabHabitants[i]);
    }
    EXPECT_EQ(tabIndHab[3], SQL_NULL_DATA);
    for (int i = 4; i < 10; ++i) EXPECT_EQ(tabStatuts[i], SQL_ROW_NOROW) << i;
    // The first rowset took all four rows, so the next fetch finds none and sets the counter back
    // to 0; a loop over nLus after it would do nothing.
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_NO_DATA);
    EXPECT_EQ(nLus, 0u);
    // Closed, then no cursor to close.
    EXPECT_EQ(SQLCloseCursor(m_hStmt), SQL_SUCCESS);
    // Unlike SQLFreeStmt with SQL_CLOSE, SQLCloseCursor demands an open cursor and answers an
    // invalid cursor state the second time.
    EXPECT_EQ(SQLCloseCursor(m_hStmt), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"24000");
}

// Binds one array of structures rather than one array per column, and cuts names that are too
// long. It shows the three places where a cut is told: the return code, the status of the row and
// the indicator.
TEST_F(CurseurODBC, RowWiseWithTruncation) {
    Villes();
    // One row of the rowset. Its size, padding included, is the step from one row to the next:
    // with an SQLLEN of 8 bytes and an SQLWCHAR of 4, it is 48 bytes. Fields may be added freely
    // as long as the step is taken from sizeof.
    struct SLigne {
        SQLINTEGER nId;
        SQLLEN nIndId;
        SQLWCHAR szNom[5];
        SQLLEN nIndNom;
    } tab[3] = {};
    SQLUSMALLINT tabStatuts[3] = {};
    SQLULEN nLus = 0;
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(sizeof(SLigne)), 0),
              SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(3), 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_STATUS_PTR, tabStatuts, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROWS_FETCHED_PTR, &nLus, 0), SQL_SUCCESS);
    // Only the addresses within tab[0] are given; for row i the driver adds i times the bind type
    // to the data address and to the indicator address alike.
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, &tab[0].nId, 0, &tab[0].nIndId), SQL_SUCCESS);
    // The buffer length is in bytes even for wide characters, so sizeof is right here where a
    // count of 5 would leave room for less.
    ASSERT_EQ(SQLBindCol(m_hStmt, 2, SQL_C_WCHAR, tab[0].szNom, sizeof(tab[0].szNom), &tab[0].nIndNom), SQL_SUCCESS);
    // "Nantes" and "Arles" do not fit in 4 characters and a terminator.
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"01004");
    EXPECT_EQ(nLus, 3u);
    EXPECT_EQ(tab[0].nId, 1);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(tab[0].szNom)), L"Lyon");
    EXPECT_EQ(tabStatuts[0], SQL_ROW_SUCCESS);
    EXPECT_EQ(tab[1].nId, 2);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(tab[1].szNom)), L"Nant");
    // The indicator gives the whole length, 6 characters in bytes, though only the 4 of "Nant"
    // were kept. Comparing it with the buffer's size shows the cut and the room needed.
    EXPECT_EQ(tab[1].nIndNom, static_cast<SQLLEN>(6 * sizeof(SQLWCHAR)));
    // The cut marks its own row; the row of Lyon in the same rowset stays SQL_ROW_SUCCESS although
    // the call as a whole returned a warning.
    EXPECT_EQ(tabStatuts[1], SQL_ROW_SUCCESS_WITH_INFO);
    EXPECT_EQ(tab[2].nId, 3);
    // The last rowset holds one row ("Brest" cut too).
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS_WITH_INFO);
    // Four rows by rowsets of three: 1 to 3, then 4 alone. Only tab[0] belongs to this rowset, so
    // the other two entries must not be read as rows.
    EXPECT_EQ(nLus, 1u);
    EXPECT_EQ(tab[0].nId, 4);
    EXPECT_EQ(tabStatuts[1], SQL_ROW_NOROW);
}

TEST_F(CurseurODBC, EveryOrientationAndBookmarks) {
    // Bookmarks have to be asked for before the cursor is opened, hence this comes before Villes.
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_USE_BOOKMARKS, reinterpret_cast<SQLPOINTER>(SQL_UB_VARIABLE), 0),
              SQL_SUCCESS);
    Villes();
    SQLINTEGER nId = 0, nSignet = 0;
    SQLLEN nInd = 0, nIndSignet = 0;
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, &nId, 0, &nInd), SQL_SUCCESS);
    // Column 0 is the bookmark column. Being bound, nSignet is rewritten by each successful fetch.
    // The buffer takes a bookmark the size of an SQLINTEGER.
    ASSERT_EQ(SQLBindCol(m_hStmt, 0, SQL_C_VARBOOKMARK, &nSignet, sizeof(nSignet), &nIndSignet), SQL_SUCCESS);
    // One walk, not separate cases: each row starts where the one before left the cursor, so their
    // order matters. From row 3, RELATIVE 2 aims at row 5 and leaves the cursor after the end,
    // which is why PRIOR then gives 4. ABSOLUTE -5 on four rows leaves it before the start, from
    // where RELATIVE 2 gives row 2.
    struct {
        SQLSMALLINT nOrientation;
        SQLLEN nDecalage;
        SQLRETURN nRetour;
        SQLINTEGER nId;  // the row then current
    } cas[] = {
        {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 1},     {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 2},
        {SQL_FETCH_LAST, 0, SQL_SUCCESS, 4},     {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 3},
        {SQL_FETCH_FIRST, 0, SQL_SUCCESS, 1},    {SQL_FETCH_PRIOR, 0, SQL_NO_DATA, 0},
        {SQL_FETCH_NEXT, 0, SQL_SUCCESS, 1},     {SQL_FETCH_ABSOLUTE, 3, SQL_SUCCESS, 3},
        {SQL_FETCH_ABSOLUTE, -1, SQL_SUCCESS, 4}, {SQL_FETCH_RELATIVE, -2, SQL_SUCCESS, 2},
        {SQL_FETCH_RELATIVE, 1, SQL_SUCCESS, 3}, {SQL_FETCH_RELATIVE, 2, SQL_NO_DATA, 0},
        {SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 4},    {SQL_FETCH_ABSOLUTE, 5, SQL_NO_DATA, 0},
        {SQL_FETCH_ABSOLUTE, 0, SQL_NO_DATA, 0}, {SQL_FETCH_ABSOLUTE, -5, SQL_NO_DATA, 0},
        {SQL_FETCH_RELATIVE, 2, SQL_SUCCESS, 2},
    };
    int i = 0;
    for (const auto& c : cas) {
        // Set back to 0, which is no town's identifier, so that a value left by the previous case
        // cannot satisfy this one.
        nId = 0;
        EXPECT_EQ(SQLFetchScroll(m_hStmt, c.nOrientation, c.nDecalage), c.nRetour) << "case " << i;
        if (c.nRetour == SQL_SUCCESS) EXPECT_EQ(nId, c.nId) << "case " << i;
        ++i;
    }
    // The bookmark of row 3, and fetches from it.
    ASSERT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_ABSOLUTE, 3), SQL_SUCCESS);
    // Copied before the cursor moves: the fetch of the first row overwrites nSignet with that
    // row's bookmark.
    const SQLINTEGER nSignetTrois = nSignet;
    ASSERT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_FIRST, 0), SQL_SUCCESS);
    SQLINTEGER nSignetLu = 0;
    SQLLEN nIndLu = 0;
    EXPECT_EQ(SQLGetData(m_hStmt, 0, SQL_C_VARBOOKMARK, &nSignetLu, sizeof(nSignetLu), &nIndLu), SQL_SUCCESS);
    EXPECT_NE(nSignetLu, nSignetTrois);
    // The statement keeps the address, not the bookmark, and reads it at each SQL_FETCH_BOOKMARK;
    // nSignetTrois must outlive the three fetches below.
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_FETCH_BOOKMARK_PTR, const_cast<SQLINTEGER*>(&nSignetTrois), 0),
              SQL_SUCCESS);
    // The offset counts rows from the bookmark, not from the current row: 0 gives row 3, -1 gives
    // row 2, and 2 aims at row 5, past the end. The middle fetch moving the cursor changes nothing
    // for the last.
    EXPECT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_BOOKMARK, 0), SQL_SUCCESS);
    EXPECT_EQ(nId, 3);
    EXPECT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_BOOKMARK, -1), SQL_SUCCESS);
    EXPECT_EQ(nId, 2);
    EXPECT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_BOOKMARK, 2), SQL_NO_DATA);
}

// Reads one text by successive SQLGetData calls on the same column, then checks what ends such a
// reading: another column, another row, a NULL, a value out of range and a column that does not
// exist.
TEST_F(CurseurODBC, GetDataInPieces) {
    Execute(L"INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (5, 'Grenoble', 158000)");
    // The descending order brings the town just inserted first, then Brest, whose NULL population
    // serves the second row.
    Execute(L"SELECT Nom, Habitants FROM Ville WHERE IDVille = 5 OR IDVille = 4 ORDER BY IDVille DESC");
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    char sz[4] = {};
    SQLLEN nInd = 0;
    // Four bytes hold three letters and the terminator. The indicator tells what was left before
    // the call: 8 for "Grenoble", 5 after "Gre", 2 after "nob". The last piece fits and returns
    // SQL_SUCCESS; one call more returns SQL_NO_DATA.
    struct {
        SQLRETURN nRetour;
        const char* pszLu;
        SQLLEN nInd;
    } cas[] = {
        {SQL_SUCCESS_WITH_INFO, "Gre", 8},
        {SQL_SUCCESS_WITH_INFO, "nob", 5},
        {SQL_SUCCESS, "le", 2},
        {SQL_NO_DATA, nullptr, 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof(sz), &nInd), c.nRetour);
        // The last case brings no text, so sz and nInd are not compared.
        if (!c.pszLu) continue;
        EXPECT_STREQ(sz, c.pszLu);
        EXPECT_EQ(nInd, c.nInd);
    }
    SQLDOUBLE d = 0;
    EXPECT_EQ(SQLGetData(m_hStmt, 2, SQL_C_DOUBLE, &d, 0, &nInd), SQL_SUCCESS);
    EXPECT_EQ(d, 158000.0);
    // The next row: a NULL, and a column read again from its start.
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    // Column 2 is read before column 1, so the test needs a driver that takes columns in any
    // order. A NULL is a success told by the indicator alone; d is not to be read after it.
    EXPECT_EQ(SQLGetData(m_hStmt, 2, SQL_C_DOUBLE, &d, 0, &nInd), SQL_SUCCESS);
    EXPECT_EQ(nInd, SQL_NULL_DATA);
    char szNom[16] = {};
    EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, szNom, sizeof(szNom), &nInd), SQL_SUCCESS);
    EXPECT_STREQ(szNom, "Brest");
    // A number that does not fit the type.
    SQLSCHAR nPetit = 0;
    Execute(L"SELECT Habitants FROM Ville WHERE IDVille = 1");
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    // The population of Lyon, 522000, is outside the -128 to 127 of a signed byte: the driver must
    // refuse it rather than give its low byte.
    EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_STINYINT, &nPetit, 0, &nInd), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"22003");
    // The query has a single column, so 3 is an invalid index. The column is checked on the row
    // already fetched, and the error before it does not prevent the call.
    EXPECT_EQ(SQLGetData(m_hStmt, 3, SQL_C_CHAR, szNom, sizeof(szNom), &nInd), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"07009");
}

}  // namespace
}  // namespace kvnqotest

namespace kvnqotest {
namespace {

// Shows that SQLBindCol and the descriptor fields are two ways to the same state: a binding made
// by one is read by the other, and a copy of the descriptor carries the bindings to another
// statement.
TEST_F(CurseurODBC, DescriptorFieldsCountsAndCopies) {
    Villes();
    SQLINTEGER nId = 0;
    SQLLEN nInd = 0;
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, &nId, 0, &nInd), SQL_SUCCESS);
    SQLHDESC hARD = nullptr, hIRD = nullptr;
    ASSERT_EQ(SQLGetStmtAttrW(m_hStmt, SQL_ATTR_APP_ROW_DESC, &hARD, 0, nullptr), SQL_SUCCESS);
    ASSERT_EQ(SQLGetStmtAttrW(m_hStmt, SQL_ATTR_IMP_ROW_DESC, &hIRD, 0, nullptr), SQL_SUCCESS);
    SQLSMALLINT nCount = 0, nType = 0;
    // Record 0 is the header. One column bound gives a count of 1 in the application's row
    // descriptor, while the implementation's descriptor below counts the 3 columns of the result.
    EXPECT_EQ(SQLGetDescFieldW(hARD, 0, SQL_DESC_COUNT, &nCount, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(SQLGetDescFieldW(hARD, 1, SQL_DESC_CONCISE_TYPE, &nType, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nType, SQL_C_SLONG);
    SQLPOINTER p = nullptr;
    EXPECT_EQ(SQLGetDescFieldW(hARD, 1, SQL_DESC_DATA_PTR, &p, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(p, &nId);
    // The IRD: the result's columns, read only.
    EXPECT_EQ(SQLGetDescFieldW(hIRD, 0, SQL_DESC_COUNT, &nCount, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nCount, 3);
    SQLWCHAR szNom[16] = {};
    SQLINTEGER nOctets = 0;
    EXPECT_EQ(SQLGetDescFieldW(hIRD, 2, SQL_DESC_NAME, szNom, sizeof(szNom), &nOctets), SQL_SUCCESS);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"Nom");
    EXPECT_EQ(SQLSetDescFieldW(hIRD, 1, SQL_DESC_OCTET_LENGTH, reinterpret_cast<SQLPOINTER>(4), 0), SQL_ERROR);
    // Record 5 lies beyond the count of 1, which is SQL_NO_DATA and not an error; a caller can
    // walk the records until it gets it.
    EXPECT_EQ(SQLGetDescFieldW(hARD, 5, SQL_DESC_CONCISE_TYPE, &nType, 0, nullptr), SQL_NO_DATA);
    // The second column bound through the descriptor's fields.
    SQLCHAR szVille[16] = {};
    SQLLEN nIndVille = 0;
    // The type comes first because setting it puts the fields that depend on it back to their
    // defaults, and the data pointer comes last because it is what makes the column bound. A
    // length set before the type could be lost.
    ASSERT_EQ(SQLSetDescFieldW(hARD, 2, SQL_DESC_CONCISE_TYPE, reinterpret_cast<SQLPOINTER>(SQL_C_CHAR), 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetDescFieldW(hARD, 2, SQL_DESC_OCTET_LENGTH, reinterpret_cast<SQLPOINTER>(sizeof(szVille)), 0),
              SQL_SUCCESS);
    ASSERT_EQ(SQLSetDescFieldW(hARD, 2, SQL_DESC_INDICATOR_PTR, &nIndVille, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetDescFieldW(hARD, 2, SQL_DESC_DATA_PTR, szVille, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    // One fetch fills both buffers, the one bound by SQLBindCol and the one bound field by field.
    EXPECT_EQ(nId, 1);
    EXPECT_STREQ(reinterpret_cast<char*>(szVille), "Lyon");

    // A copy in an application's descriptor, the row descriptor of a
    // second statement: it reads into the same buffers.
    SQLHDESC hExplicite = nullptr;
    // An explicit descriptor belongs to the connection, not to a statement, which is why it can be
    // given to h2.
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DESC, m_hDbc, &hExplicite), SQL_SUCCESS);
    // The copy takes the buffer addresses, not what the buffers hold, so a fetch on h2 writes into
    // nId and szVille of this test. The implementation's row descriptor is refused as a target,
    // being read only.
    ASSERT_EQ(SQLCopyDesc(hARD, hExplicite), SQL_SUCCESS);
    EXPECT_EQ(SQLCopyDesc(hARD, hIRD), SQL_ERROR);
    SQLHSTMT h2 = nullptr;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, m_hDbc, &h2), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(h2, SQL_ATTR_APP_ROW_DESC, hExplicite, 0), SQL_SUCCESS);
    const std::wstring s = L"SELECT IDVille, Nom FROM Ville WHERE IDVille = 3";
    ASSERT_EQ(SQLExecDirectW(h2, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(h2), SQL_SUCCESS);
    // nId held 1 from the fetch on the first statement; 3 proves that h2, on which SQLBindCol was
    // not called, went through the copied bindings.
    EXPECT_EQ(nId, 3);
    EXPECT_STREQ(reinterpret_cast<char*>(szVille), "Arles");
    // SQLCancel keeps the application's descriptor.
    EXPECT_EQ(SQLCancel(h2), SQL_SUCCESS);
    SQLHDESC hLu = nullptr;
    ASSERT_EQ(SQLGetStmtAttrW(h2, SQL_ATTR_APP_ROW_DESC, &hLu, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(hLu, hExplicite);
    // Freed, the statement goes back to its own.
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DESC, hExplicite), SQL_SUCCESS);
    ASSERT_EQ(SQLGetStmtAttrW(h2, SQL_ATTR_APP_ROW_DESC, &hLu, 0, nullptr), SQL_SUCCESS);
    EXPECT_NE(hLu, hExplicite);
    SQLGetDescFieldW(hLu, 0, SQL_DESC_COUNT, &nCount, 0, nullptr);
    // nCount last held 3, so 0 was really read: the statement's own row descriptor has none of the
    // bindings the freed one had.
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_STMT, h2), SQL_SUCCESS);
}

// Describes one DATE column from two environments, one for each ODBC version, and expects the type
// code of that version. The value read must be the same in both.
TEST_F(CurseurODBC, DatesByTheODBCVersion) {
    Execute(L"CREATE TABLE Fete (IDFete INTEGER, Jour DATE)");
    Execute(L"INSERT INTO Fete (IDFete, Jour) VALUES (1, '2024-07-14')");
    struct {
        SQLINTEGER nVersion;
        SQLSMALLINT nType;
    } cas[] = {{SQL_OV_ODBC3, SQL_TYPE_DATE}, {SQL_OV_ODBC2, SQL_DATE}};
    for (const auto& c : cas) {
        // The version is a property of the environment and has to be set before a connection is
        // allocated on it, so each case builds its own chain of environment, connection and
        // statement rather than using the fixture's.
        SQLHENV hEnv = nullptr;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv), SQL_SUCCESS);
        ASSERT_EQ(SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(c.nVersion)), 0),
                  SQL_SUCCESS);
        SQLHDBC hDbc = nullptr;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc), SQL_SUCCESS);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnectW(hDbc, nullptr, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(L"DSN=kvtest")),
                                                    SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)));
        SQLHSTMT h = nullptr;
        ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h), SQL_SUCCESS);
        const std::wstring s = L"SELECT Jour FROM Fete";
        ASSERT_EQ(SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS), SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
        SQLSMALLINT nType = 0;
        EXPECT_EQ(SQLDescribeColW(h, 1, nullptr, 0, nullptr, &nType, nullptr, nullptr, nullptr), SQL_SUCCESS);
        EXPECT_EQ(nType, c.nType) << c.nVersion;
        ASSERT_EQ(SQLFetch(h), SQL_SUCCESS);
        SQL_DATE_STRUCT d = {};
        SQLLEN nInd = 0;
        // SQL_C_TYPE_DATE is asked for in both versions, so the ODBC 2 environment must accept the
        // ODBC 3 code as well.
        EXPECT_EQ(SQLGetData(h, 1, SQL_C_TYPE_DATE, &d, sizeof(d), &nInd), SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
        EXPECT_EQ(d.year, 2024);
        EXPECT_EQ(d.month, 7);
        EXPECT_EQ(d.day, 14);
        char sz[16] = {};
        // The column has just been read as a structure; the test expects it to be readable again
        // as a text.
        EXPECT_EQ(SQLGetData(h, 1, SQL_C_CHAR, sz, sizeof(sz), &nInd), SQL_SUCCESS);
        EXPECT_STREQ(sz, "2024-07-14");
        // Released from the inside out: a connection must be disconnected before it is freed, and
        // an environment cannot be freed while it has connections.
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        SQLDisconnect(hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
        SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
    }
}

}  // namespace
}  // namespace kvnqotest

namespace kvnqotest {
namespace {

// iodbctest (ANSI calls the manager maps onto the W functions) runs a query
// and prints its rows, each column as wide as its size (Nom: a text of 30
// characters); NULL as its stars.
TEST_F(CurseurODBC, IodbctestSession) {
    const std::string s = sIodbctest("DSN=kvtest", "SELECT Nom, Habitants FROM Ville ORDER BY Nom\nquit\n");
    // Builds a printed row as iodbctest shows it: "Arles" is filled with 25 spaces up to 30, then
    // comes the bar and the population. The name is taken by value since resize changes it.
    const auto sLigne = [](std::string sNom, const char* pszHabitants) {
        sNom.resize(30, ' ');
        return sNom + "|" + pszHabitants;
    };
    // The rows are searched for one by one in the whole output, which also holds the program's
    // other text; their order is not checked.
    EXPECT_NE(s.find(sLigne("Arles", "51000")), std::string::npos) << s;
    EXPECT_NE(s.find(sLigne("Brest", "*********")), std::string::npos) << s;
    EXPECT_NE(s.find(sLigne("Nantes", "320000")), std::string::npos) << s;
    EXPECT_NE(s.find("result set 1 returned 4 rows"), std::string::npos) << s;
}

}  // namespace
}  // namespace kvnqotest

namespace kvnqotest {
namespace {

// Two thousand towns written through a prepared INSERT with accented names,
// read back by rowsets of 100, in wide and 8-bit forms.
TEST_F(CurseurODBC, ThousandsOfRowsWithAccents) {
    const std::wstring sInsere = L"INSERT INTO Ville (IDVille, Nom, Habitants) VALUES (?, ?, ?)";
    ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sInsere.c_str())), SQL_NTS),
              SQL_SUCCESS);
    SQLINTEGER nId = 0;
    SQLBIGINT nHabitants = 0;
    wchar_t szNom[32] = {};
    // The indicator of the name stays SQL_NTS, so the driver measures the text by its terminator
    // at each execution. The names need it: "Bourg-lès-100" has 13 characters, "Bourg-lès-1000"
    // has 14.
    SQLLEN nNts = SQL_NTS, nIndHab = 0;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, 0, nullptr), SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 30, 0, szNom, sizeof(szNom), &nNts),
              SQL_SUCCESS);
    ASSERT_EQ(SQLBindParameter(m_hStmt, 3, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &nHabitants, 0, &nIndHab),
              SQL_SUCCESS);
    // nId is both the loop counter and the buffer of parameter 1, so advancing the loop changes
    // the identifier inserted without binding again.
    for (nId = 100; nId < 2100; ++nId) {
        std::swprintf(szNom, 32, L"Bourg-lès-%d", static_cast<int>(nId));
        nHabitants = nId * 10;
        // One town in seven gets a NULL population, the first being 105. The indicator decides:
        // with SQL_NULL_DATA the number in nHabitants is ignored.
        nIndHab = nId % 7 == 0 ? SQL_NULL_DATA : 0;
        ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS) << nId << ": " << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    }
    // Drops the addresses of the INSERT's variables; the SELECT that follows has no parameter.
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_RESET_PARAMS), SQL_SUCCESS);
    Execute(L"SELECT IDVille, Nom, Habitants FROM Ville WHERE IDVille >= 100 ORDER BY IDVille");
    SQLLEN nLignes = 0;
    EXPECT_EQ(SQLRowCount(m_hStmt, &nLignes), SQL_SUCCESS);
    // Identifiers 100 to 2099 are 2000 rows. ODBC leaves the row count of a SELECT to the driver;
    // this test requires the exact number before the first fetch.
    EXPECT_EQ(nLignes, 2000);
    SQLINTEGER tabId[100] = {};
    SQLWCHAR tabNom[100][32] = {};
    SQLBIGINT tabHab[100] = {};
    SQLLEN tabIndNom[100] = {}, tabIndHab[100] = {};
    SQLULEN nLus = 0;
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(100), 0), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROWS_FETCHED_PTR, &nLus, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, tabId, 0, nullptr), SQL_SUCCESS);
    // The step between names is the size of one row of the array in bytes, not its 32 characters.
    ASSERT_EQ(SQLBindCol(m_hStmt, 2, SQL_C_WCHAR, tabNom, sizeof(tabNom[0]), tabIndNom), SQL_SUCCESS);
    ASSERT_EQ(SQLBindCol(m_hStmt, 3, SQL_C_SBIGINT, tabHab, 0, tabIndHab), SQL_SUCCESS);
    int nTotal = 0, nRowsets = 0;
    bool bJuste = true;
    // A rowset with a warning would end the loop as well as the end of data does; the totals
    // checked afterwards would then fall short.
    while (SQLFetch(m_hStmt) == SQL_SUCCESS) {
        ++nRowsets;
        for (SQLULEN i = 0; i < nLus; ++i, ++nTotal) {
            wchar_t szAttendu[32];
            std::swprintf(szAttendu, 32, L"Bourg-lès-%d", 100 + nTotal);
            // Gathers the comparisons in one flag. nTotal runs on across rowsets, so 100 + nTotal
            // is the identifier expected: at nTotal 5 it is 105, a NULL judged by the indicator
            // only, and at 6 it is 106 with a population of 1060.
            bJuste = bJuste && tabId[i] == 100 + nTotal && std::wstring(reinterpret_cast<wchar_t*>(tabNom[i])) == szAttendu &&
                     ((100 + nTotal) % 7 == 0 ? tabIndHab[i] == SQL_NULL_DATA : tabHab[i] == (100 + nTotal) * 10);
        }
    }
    EXPECT_TRUE(bJuste);
    EXPECT_EQ(nTotal, 2000);
    // 2000 rows by 100 make 20 full rowsets; the fetch after them returns SQL_NO_DATA and is not
    // counted.
    EXPECT_EQ(nRowsets, 20);
    // The 8-bit form: the driver gives Latin-1 bytes.
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_UNBIND), SQL_SUCCESS);
    // Both are undone before the next query: with the arrays unbound and a rowset of one row,
    // SQLGetData reads the single row fetched.
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0), SQL_SUCCESS);
    Execute(L"SELECT Nom FROM Ville WHERE IDVille = 100");
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    char sz[32] = {};
    SQLLEN nInd = 0;
    ASSERT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof(sz), &nInd), SQL_SUCCESS);
    // The accented letter is the single byte E8, so the text has 13 bytes, as many as it has
    // characters.
    EXPECT_EQ(std::string(sz), "Bourg-l\xE8s-100");
}

}  // namespace
}  // namespace kvnqotest

namespace kvnqotest {
namespace {

// SQLExtendedFetch, the ODBC 2 fetch: rowsets of SQL_ROWSET_SIZE rows, the
// rows fetched and a status per row in the call's own outputs (and in the
// statement's row status array), every orientation it takes; a bookmark
// fetch takes the bookmark as its offset.
TEST_F(CurseurODBC, ExtendedFetchRowsetsOfOneAndTen) {
    // Set before the first Villes, because bookmarks cannot be switched on under an open cursor.
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_USE_BOOKMARKS, reinterpret_cast<SQLPOINTER>(SQL_UB_ON), 0),
              SQL_SUCCESS);
    SQLINTEGER tabId[10] = {};
    SQLLEN tabInd[10] = {};
    SQLUSMALLINT tabStatuts[10] = {}, tabStatutsAttribut[10] = {};
    // Bound before any query has run. The binding lasts through the two runs of Villes below,
    // since Execute closes the cursor without unbinding.
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, tabId, 0, tabInd), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_STATUS_PTR, tabStatutsAttribut, 0), SQL_SUCCESS);
    // Again a walk in order, restarted when the size changes. With 10 rows asked of 4, LAST would
    // start before row 1 and so starts at 1; ABSOLUTE 3 gives rows 3 and 4; PRIOR from there is
    // held at row 1. The bookmark cases count on a bookmark being the row's number: 2 gives rows 2
    // to 4.
    struct {
        SQLULEN nTaille;  // SQL_ROWSET_SIZE, set when the case changes it
        SQLUSMALLINT nOrientation;
        SQLLEN nDecalage;
        SQLRETURN nRetour;
        SQLULEN nLus;
        SQLINTEGER nPremier;  // the rowset's first town
    } cas[] = {
        {1, SQL_FETCH_NEXT, 0, SQL_SUCCESS, 1, 1},      {1, SQL_FETCH_NEXT, 0, SQL_SUCCESS, 1, 2},
        {1, SQL_FETCH_LAST, 0, SQL_SUCCESS, 1, 4},      {1, SQL_FETCH_NEXT, 0, SQL_NO_DATA, 0, 0},
        {1, SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 1, 4},     {1, SQL_FETCH_FIRST, 0, SQL_SUCCESS, 1, 1},
        {1, SQL_FETCH_PRIOR, 0, SQL_NO_DATA, 0, 0},     {1, SQL_FETCH_ABSOLUTE, 3, SQL_SUCCESS, 1, 3},
        {1, SQL_FETCH_RELATIVE, -1, SQL_SUCCESS, 1, 2}, {1, SQL_FETCH_BOOKMARK, 4, SQL_SUCCESS, 1, 4},
        {1, SQL_FETCH_ABSOLUTE, 5, SQL_NO_DATA, 0, 0},  {1, SQL_FETCH_ABSOLUTE, -1, SQL_SUCCESS, 1, 4},
        {10, SQL_FETCH_FIRST, 0, SQL_SUCCESS, 4, 1},    {10, SQL_FETCH_NEXT, 0, SQL_NO_DATA, 0, 0},
        {10, SQL_FETCH_LAST, 0, SQL_SUCCESS, 4, 1},     {10, SQL_FETCH_ABSOLUTE, 3, SQL_SUCCESS, 2, 3},
        {10, SQL_FETCH_PRIOR, 0, SQL_SUCCESS, 4, 1},    {10, SQL_FETCH_RELATIVE, 2, SQL_SUCCESS, 2, 3},
        {10, SQL_FETCH_BOOKMARK, 2, SQL_SUCCESS, 3, 2}, {10, SQL_FETCH_ABSOLUTE, 0, SQL_NO_DATA, 0, 0},
    };
    // 0 is the size of no case, so the first one sets the attribute and runs the query.
    SQLULEN nTaille = 0;
    int i = 0;
    for (const auto& c : cas) {
        if (c.nTaille != nTaille) {
            nTaille = c.nTaille;
            // SQLExtendedFetch takes its size from SQL_ROWSET_SIZE, not from
            // SQL_ATTR_ROW_ARRAY_SIZE. The query is run again so that the new size starts from
            // before the first row.
            ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ROWSET_SIZE, reinterpret_cast<SQLPOINTER>(nTaille), 0), SQL_SUCCESS);
            Villes();
        }
        // The outputs are wiped before each call, the statuses with 99, which is no row status, so
        // that leftovers of the previous rowset cannot pass.
        std::fill(std::begin(tabId), std::end(tabId), 0);
        std::fill(std::begin(tabStatuts), std::end(tabStatuts), 99);
        std::fill(std::begin(tabStatutsAttribut), std::end(tabStatutsAttribut), 99);
        SQLULEN nLus = 99;
        EXPECT_EQ(SQLExtendedFetch(m_hStmt, c.nOrientation, c.nDecalage, &nLus, tabStatuts), c.nRetour)
            << "case " << i << ": " << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
        EXPECT_EQ(nLus, c.nLus) << "case " << i;
        for (SQLULEN r = 0; r < nTaille; ++r) {
            // Entries past the rows fetched must be written as SQL_ROW_NOROW, even when the call
            // returns SQL_NO_DATA and no row at all was read.
            const SQLUSMALLINT nStatut = r < c.nLus ? SQL_ROW_SUCCESS : SQL_ROW_NOROW;
            EXPECT_EQ(tabStatuts[r], nStatut) << "case " << i << ", row " << r;
            EXPECT_EQ(tabStatutsAttribut[r], nStatut) << "case " << i << ", row " << r;
            if (r < c.nLus) EXPECT_EQ(tabId[r], c.nPremier + static_cast<SQLINTEGER>(r)) << "case " << i << ", row " << r;
        }
        ++i;
    }
    // Null outputs are left alone; an orientation that does not exist is
    // refused; an empty result has no rows.
    EXPECT_EQ(SQLExtendedFetch(m_hStmt, SQL_FETCH_FIRST, 0, nullptr, nullptr), SQL_SUCCESS);
    // The size is still 10, so the fetch without outputs brought four rows into the bound array,
    // which had been wiped for the last case.
    EXPECT_EQ(tabId[3], 4);
    // (the manager answers this one itself, in its ODBC 2 form S1106)
    EXPECT_EQ(SQLExtendedFetch(m_hStmt, 42, 0, nullptr, nullptr), SQL_ERROR);
    // Dropping the first two characters makes the ODBC 2 state S1106 and the ODBC 3 state HY106
    // compare alike.
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat.substr(2), L"106");
    Execute(L"SELECT IDVille FROM Ville WHERE IDVille > 100");
    SQLULEN nLus = 99;
    EXPECT_EQ(SQLExtendedFetch(m_hStmt, SQL_FETCH_NEXT, 0, &nLus, tabStatuts), SQL_NO_DATA);
    EXPECT_EQ(nLus, 0u);
}

// An ODBC 2 application's rowsets: SQL_ROWSET_SIZE set and read with the
// statement options and SQLExtendedFetch, on an environment and connection
// of the manager's ODBC 2 calls.
TEST_F(CurseurODBC, ExtendedFetchFromAnODBC2Application) {
    SQLHENV hEnv = nullptr;
    SQLHDBC hDbc = nullptr;
    // A fatal failure inside the helper returns only from the helper; the check on the next line
    // is what stops this test before it uses null handles.
    ConnecteODBC2(&hEnv, &hDbc);
    if (HasFatalFailure()) return;
    SQLHSTMT h = nullptr;
    ASSERT_EQ(SQLAllocStmt(hDbc, &h), SQL_SUCCESS);
    ASSERT_EQ(SQLSetStmtOption(h, SQL_ROWSET_SIZE, 3), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
    SQLULEN nTaille = 0;
    EXPECT_EQ(SQLGetStmtOption(h, SQL_ROWSET_SIZE, &nTaille), SQL_SUCCESS);
    EXPECT_EQ(nTaille, 3u);
    // A rowset of no row is the driver's refusal; the size stays.
    EXPECT_EQ(SQLSetStmtOption(h, SQL_ROWSET_SIZE, 0), SQL_ERROR);
    // The class is left out of the comparison, as S1 and HY name the same error in the two
    // versions.
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, h).sEtat.substr(2), L"024");
    // Options the driver keeps no use for are taken all the same.
    EXPECT_EQ(SQLSetStmtOption(h, SQL_MAX_ROWS, 2), SQL_SUCCESS);
    // Being taken does not mean being applied: in spite of the maximum of 2 rows above, the
    // fetches below bring 3 rows and then 1.
    EXPECT_EQ(SQLSetStmtOption(h, SQL_QUERY_TIMEOUT, 30), SQL_SUCCESS);
    // The ODBC 2 scrolling options are not the driver's: its own refusal.
    EXPECT_EQ(SQLSetScrollOptions(h, SQL_CONCUR_READ_ONLY, SQL_SCROLL_STATIC, 3), SQL_ERROR);
    // Read at once, because the next call on this statement clears its diagnostics.
    const SDiag d = Diag(SQL_HANDLE_STMT, h);
    EXPECT_EQ(d.sEtat, L"IM001");
    EXPECT_NE(d.sMessage.find(L"SQLSetScrollOptions"), std::wstring::npos) << sNarrow(d.sMessage);
    // Neither the refused size of 0 nor the refused scrolling options may have touched the 3 set
    // earlier; the fetches below depend on it.
    EXPECT_EQ(SQLGetStmtOption(h, SQL_ROWSET_SIZE, &nTaille), SQL_SUCCESS);
    EXPECT_EQ(nTaille, 3u);
    ASSERT_EQ(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("SELECT Nom FROM Ville ORDER BY IDVille")),
                            SQL_NTS),
              SQL_SUCCESS);
    // Three entries for the rowset of 3, with 8 bytes a name, the step given to SQLBindCol.
    SQLCHAR tabNom[3][8] = {};
    SQLLEN tabInd[3] = {};
    ASSERT_EQ(SQLBindCol(h, 1, SQL_C_CHAR, tabNom, 8, tabInd), SQL_SUCCESS);
    SQLULEN nLus = 0;
    SQLUSMALLINT tabStatuts[3] = {};
    ASSERT_EQ(SQLExtendedFetch(h, SQL_FETCH_NEXT, 0, &nLus, tabStatuts), SQL_SUCCESS);
    EXPECT_EQ(nLus, 3u);
    EXPECT_STREQ(reinterpret_cast<char*>(tabNom[2]), "Arles");
    ASSERT_EQ(SQLExtendedFetch(h, SQL_FETCH_NEXT, 0, &nLus, tabStatuts), SQL_SUCCESS);
    EXPECT_EQ(nLus, 1u);
    EXPECT_STREQ(reinterpret_cast<char*>(tabNom[0]), "Brest");
    EXPECT_EQ(tabStatuts[0], SQL_ROW_SUCCESS);
    EXPECT_EQ(tabStatuts[1], SQL_ROW_NOROW);
    EXPECT_EQ(SQLExtendedFetch(h, SQL_FETCH_NEXT, 0, &nLus, tabStatuts), SQL_NO_DATA);
    // SQL_DROP frees the handle itself, not just the cursor. It comes before the connection is
    // released and h is not to be used after it.
    EXPECT_EQ(SQLFreeStmt(h, SQL_DROP), SQL_SUCCESS);
    LibereODBC2(hEnv, hDbc);
}

// SQLSetPos on a read-only cursor: SQL_POSITION makes a row of the rowset
// the one SQLGetData reads; every other operation is not supported, nor is
// SQLBulkOperations. What SQLGetFunctions says of them.
TEST_F(CurseurODBC, SetPosPositionsAndRefusesTheRest) {
    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(10), 0), SQL_SUCCESS);
    Villes();
    SQLINTEGER tabId[10] = {};
    ASSERT_EQ(SQLBindCol(m_hStmt, 1, SQL_C_SLONG, tabId, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(SQLSetPos(m_hStmt, 1, SQL_POSITION, SQL_LOCK_NO_CHANGE), SQL_ERROR);  // no rowset yet
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"24000");
    // (the manager refuses SQLFetchScroll after SQLFetch on a statement)
    ASSERT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_NEXT, 0), SQL_SUCCESS);
    // The current row's name (its identifier read first, so that the name
    // is read whole each time).
    auto sNom = [&]() {
        // Without the identifier read between, a refused SQLSetPos, which leaves the row where it
        // was, would make this a second reading of the same name, and SQLGetData would answer
        // SQL_NO_DATA.
        char sz[16] = {};
        SQLINTEGER nId = 0;
        EXPECT_EQ(SQLGetData(m_hStmt, 1, SQL_C_SLONG, &nId, 0, nullptr), SQL_SUCCESS);
        EXPECT_EQ(SQLGetData(m_hStmt, 2, SQL_C_CHAR, sz, sizeof sz, nullptr), SQL_SUCCESS);
        return std::to_string(nId) + " " + sz;
    };
    // A fetch makes the first row of its rowset the current one, with no SQLSetPos needed.
    EXPECT_EQ(sNom(), "1 Lyon");
    // The cases follow one another on one rowset. Row 5 is refused although the rowset has room
    // for 10, since only 4 rows were fetched. A refusal leaves the current row alone, so Brest is
    // read until the last case moves to row 1.
    struct {
        SQLSETPOSIROW nLigne;
        SQLUSMALLINT nOperation;
        SQLRETURN nRetour;
        const wchar_t* pszEtat;
        const char* pszNom;  // the town SQLGetData then reads
    } cas[] = {
        {3, SQL_POSITION, SQL_SUCCESS, L"", "3 Arles"},
        {4, SQL_POSITION, SQL_SUCCESS, L"", "4 Brest"},
        {5, SQL_POSITION, SQL_ERROR, L"HY107", "4 Brest"},
        {0, SQL_POSITION, SQL_ERROR, L"HY109", "4 Brest"},
        {2, SQL_REFRESH, SQL_ERROR, L"IM001", "4 Brest"},
        {2, SQL_UPDATE, SQL_ERROR, L"IM001", "4 Brest"},
        {2, SQL_DELETE, SQL_ERROR, L"IM001", "4 Brest"},
        {1, SQL_POSITION, SQL_SUCCESS, L"", "1 Lyon"},
    };
    int i = 0;
    for (const auto& c : cas) {
        EXPECT_EQ(SQLSetPos(m_hStmt, c.nLigne, c.nOperation, SQL_LOCK_NO_CHANGE), c.nRetour) << "case " << i;
        // The state is read before sNom runs, as its SQLGetData calls would replace the
        // diagnostics of SQLSetPos.
        if (c.nRetour != SQL_SUCCESS) EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, c.pszEtat) << "case " << i;
        EXPECT_EQ(sNom(), c.pszNom) << "case " << i;
        ++i;
    }
    // The comma operator makes the refused SQLSetPos run first and gives the value of Diag, read
    // right after it.
    const SDiag d = (SQLSetPos(m_hStmt, 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE), Diag(SQL_HANDLE_STMT, m_hStmt));
    EXPECT_NE(d.sMessage.find(L"SQLSetPos"), std::wstring::npos) << sNarrow(d.sMessage);
    // A new rowset reads its first row again.
    ASSERT_EQ(SQLSetPos(m_hStmt, 2, SQL_POSITION, SQL_LOCK_NO_CHANGE), SQL_SUCCESS);
    ASSERT_EQ(SQLFetchScroll(m_hStmt, SQL_FETCH_ABSOLUTE, 2), SQL_SUCCESS);
    // The new rowset starts at town 2. Had the position 2 of the old rowset carried over, this
    // would read Arles.
    EXPECT_EQ(sNom(), "2 Nantes");
    EXPECT_EQ(SQLBulkOperations(m_hStmt, SQL_ADD), SQL_ERROR);
    const SDiag dBulk = Diag(SQL_HANDLE_STMT, m_hStmt);
    EXPECT_EQ(dBulk.sEtat, L"IM001");
    EXPECT_NE(dBulk.sMessage.find(L"SQLBulkOperations"), std::wstring::npos) << sNarrow(dBulk.sMessage);

    // SQLSetPos and SQLBulkOperations must be reported as not supported, though SQLSetPos does
    // answer SQL_POSITION.
    const struct {
        SQLUSMALLINT nFonction, nSupporte;
    } fonctions[] = {{SQL_API_SQLEXTENDEDFETCH, 1}, {SQL_API_SQLSETPOS, 0}, {SQL_API_SQLBULKOPERATIONS, 0}};
    for (const auto& f : fonctions) {
        // 9 is neither of the two answers expected, so an output left unwritten is noticed.
        SQLUSMALLINT n = 9;
        EXPECT_EQ(SQLGetFunctions(m_hDbc, f.nFonction, &n), SQL_SUCCESS);
        EXPECT_EQ(n, f.nSupporte) << f.nFonction;
    }
}

// A prepared statement stays described when its cursor is closed, until it
// is prepared again.
TEST_F(CurseurODBC, PreparedStatementDescribedAfterClose) {
    // Returns nothing, as ASSERT requires; the lambda below returns a value and so can only use
    // EXPECT.
    auto Prepare = [&](const std::wstring& s) {
        ASSERT_EQ(SQLPrepareW(m_hStmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(s.c_str())), SQL_NTS),
                  SQL_SUCCESS)
            << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    };
    auto nColonnes = [&]() {
        // -1 cannot be a column count, so a failed call does not look like a statement without
        // columns.
        SQLSMALLINT n = -1;
        EXPECT_EQ(SQLNumResultCols(m_hStmt, &n), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
        return n;
    };
    Prepare(L"SELECT Nom, Habitants FROM Ville ORDER BY IDVille");
    // Two passes, one for each way of closing. SQL_CLOSE + 100 is only a mark for the pass that
    // uses SQLCloseCursor and is not handed to ODBC. The second pass executes without preparing
    // again, which shows that the first close kept the statement prepared.
    for (SQLUSMALLINT nFermeture : {SQL_CLOSE, SQL_CLOSE + 100}) {
        ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS);
        ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
        if (nFermeture == SQL_CLOSE) ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
        else ASSERT_EQ(SQLCloseCursor(m_hStmt), SQL_SUCCESS);
        // The cursor is closed here, so the count and the description below come from the
        // preparation and not from an open result.
        EXPECT_EQ(nColonnes(), 2);
        SQLWCHAR szNom[16] = {};
        SQLSMALLINT nType = 0;
        EXPECT_EQ(SQLDescribeColW(m_hStmt, 2, szNom, 16, nullptr, &nType, nullptr, nullptr, nullptr), SQL_SUCCESS);
        EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(szNom)), L"Habitants");
        EXPECT_TRUE(nType == SQL_BIGINT || nType == SQL_INTEGER) << nType;
    }
    // Prepared again as a statement without a result set: no columns, run
    // or closed.
    Prepare(L"UPDATE Ville SET Habitants = 1 WHERE IDVille = 1000");
    // Preparing the UPDATE must replace the two columns of the SELECT; the count is asked before
    // it runs and again after the close, to show that neither brings them back.
    EXPECT_EQ(nColonnes(), 0);
    ASSERT_EQ(SQLExecute(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
    EXPECT_EQ(nColonnes(), 0);
}

}  // namespace
}  // namespace kvnqotest
