// Statement attributes and parameters as applications of both ODBC versions
// reach them through the manager over the towns' data files (Lyon 1,
// Nantes 2, Arles 3, Brest 4): the attributes whose value is the
// driver's, parameter arrays refused, an ODBC 2 application's SQLSetParam
// and SQLParamOptions, SQLGetFunctions on the option functions, and an
// application's descriptor set record by record (SQLSetDescRec).
#include <cstring>
#include <string>

#include "odbc/tests/HarnaisODBC.h"

namespace kvnqotest {
namespace {

SQLCHAR* A(const char* psz) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(psz)); }

using OptionsParametresODBC = CHarnaisInstructionODBC;

// The cursor's nature, row and length limits and time-out are the
// driver's: whatever is set, the value read is the driver's.
TEST_F(OptionsParametresODBC, AttributesWhoseValueIsTheDrivers) {
    const struct {
        SQLINTEGER nAttribut;
        SQLULEN nDonne, nLu;
    } cas[] = {
        {SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC, SQL_CURSOR_DYNAMIC},
        {SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY, SQL_CURSOR_DYNAMIC},
        {SQL_ATTR_MAX_LENGTH, 0, 512},
        {SQL_ATTR_MAX_LENGTH, 100, 512},
        {SQL_ATTR_MAX_ROWS, 2, 0},
        {SQL_ATTR_QUERY_TIMEOUT, 30, 0},
        {SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK, SQL_CONCUR_READ_ONLY},
        {SQL_ATTR_RETRIEVE_DATA, SQL_RD_OFF, SQL_RD_ON},
        {SQL_ATTR_CURSOR_SENSITIVITY, SQL_INSENSITIVE, SQL_UNSPECIFIED},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(SQLSetStmtAttrW(m_hStmt, c.nAttribut, reinterpret_cast<SQLPOINTER>(c.nDonne), 0), SQL_SUCCESS)
            << c.nAttribut;
        SQLULEN n = 12345;
        EXPECT_EQ(SQLGetStmtAttrW(m_hStmt, c.nAttribut, &n, 0, nullptr), SQL_SUCCESS) << c.nAttribut;
        EXPECT_EQ(n, c.nLu) << c.nAttribut;
    }
    // MAX_ROWS changes nothing: every town is read.
    ASSERT_EQ(SQLExecDirectW(m_hStmt, W(L"SELECT IDVille FROM Ville"), SQL_NTS), SQL_SUCCESS);
    int nLignes = 0;
    while (SQLFetch(m_hStmt) == SQL_SUCCESS) ++nLignes;
    EXPECT_EQ(nLignes, 4);
}

// A statement runs once with one value per parameter: a parameter set of
// more than one row is refused, never run with its first row alone.
TEST_F(OptionsParametresODBC, ParameterArraysAreRefused) {
    for (const SQLULEN nTaille : {2ul, 10ul}) {
        EXPECT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(nTaille), 0), SQL_ERROR);
        const SDiag d = Diag(SQL_HANDLE_STMT, m_hStmt);
        EXPECT_EQ(d.sEtat, L"S1C00");
        EXPECT_NE(d.sMessage.find(std::to_wstring(SQL_ATTR_PARAMSET_SIZE)), std::wstring::npos) << sNarrow(d.sMessage);
    }
    SQLULEN n = 0;
    EXPECT_EQ(SQLGetStmtAttrW(m_hStmt, SQL_ATTR_PARAMSET_SIZE, &n, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0), SQL_SUCCESS);
    // The statement still runs with its one row of values.
    SQLINTEGER nId = 3;
    ASSERT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, 0, nullptr),
              SQL_SUCCESS);
    ASSERT_EQ(SQLExecDirectW(m_hStmt, W(L"SELECT Nom FROM Ville WHERE IDVille = ?"), SQL_NTS), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    SQLCHAR sz[16] = {};
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof sz, nullptr), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(sz), "Arles");
    // The same through SQLBindParam, which the manager maps onto
    // SQLBindParameter.
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
    nId = 4;
    ASSERT_EQ(SQLBindParam(m_hStmt, 1, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, nullptr), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, m_hStmt).sMessage);
    ASSERT_EQ(SQLExecDirectW(m_hStmt, W(L"SELECT Nom FROM Ville WHERE IDVille = ?"), SQL_NTS), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLGetData(m_hStmt, 1, SQL_C_CHAR, sz, sizeof sz, nullptr), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(sz), "Brest");
    // An array size given through the parameter descriptor is refused when
    // the statement runs, and nothing runs.
    SQLHDESC hAPD = nullptr;
    ASSERT_EQ(SQLGetStmtAttrW(m_hStmt, SQL_ATTR_APP_PARAM_DESC, &hAPD, 0, nullptr), SQL_SUCCESS);
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescFieldW(hAPD, 0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(3), 0)));
    ASSERT_EQ(SQLFreeStmt(m_hStmt, SQL_CLOSE), SQL_SUCCESS);
    nId = 1;
    EXPECT_EQ(SQLExecDirectW(m_hStmt, W(L"UPDATE Ville SET Habitants = 0 WHERE IDVille = ?"), SQL_NTS), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"S1C00");
    ASSERT_EQ(SQLSetDescFieldW(hAPD, 0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0), SQL_SUCCESS);
    ASSERT_EQ(SQLExecDirectW(m_hStmt, W(L"SELECT Habitants FROM Ville WHERE IDVille = ?"), SQL_NTS), SQL_SUCCESS);
    SQLBIGINT nHabitants = 0;
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    ASSERT_EQ(SQLGetData(m_hStmt, 1, SQL_C_SBIGINT, &nHabitants, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nHabitants, 522000);
    // A bound buffer length that is no ODBC marker stays refused.
    EXPECT_EQ(SQLBindParameter(m_hStmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_CHAR, 30, 0, sz, -5, nullptr), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, m_hStmt).sEtat, L"HY090");
}

// An ODBC 2 application: parameters bound with SQLSetParam (texts without
// a length, which the manager hands over with SQL_SETPARAM_VALUE_MAX, and
// integers), SQLParamOptions of one row and of three, and the option
// functions reported as there.
TEST_F(OptionsParametresODBC, ODBC2ApplicationParametersAndOptions) {
    SQLHENV hEnv = nullptr;
    SQLHDBC hDbc = nullptr;
    ConnecteODBC2(&hEnv, &hDbc);
    if (HasFatalFailure()) return;
    SQLHSTMT h = nullptr;
    ASSERT_EQ(SQLAllocStmt(hDbc, &h), SQL_SUCCESS);
    ASSERT_EQ(SQLPrepare(h, A("SELECT IDVille FROM Ville WHERE Nom = ? OR IDVille = ? ORDER BY IDVille"), SQL_NTS),
              SQL_SUCCESS);
    char szNom[31] = "Brest";
    SQLINTEGER nId = 2;
    ASSERT_EQ(SQLSetParam(h, 1, SQL_C_CHAR, SQL_CHAR, 30, 0, szNom, nullptr), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
    ASSERT_EQ(SQLSetParam(h, 2, SQL_C_SLONG, SQL_INTEGER, 0, 0, &nId, nullptr), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
    auto sIds = [&]() {
        std::string s;
        EXPECT_EQ(SQLExecute(h), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
        SQLINTEGER n = 0;
        while (SQLFetch(h) == SQL_SUCCESS) {
            EXPECT_EQ(SQLGetData(h, 1, SQL_C_SLONG, &n, 0, nullptr), SQL_SUCCESS);
            s += std::to_string(n) + " ";
        }
        EXPECT_EQ(SQLFreeStmt(h, SQL_CLOSE), SQL_SUCCESS);
        return s;
    };
    EXPECT_EQ(sIds(), "2 4 ");
    // The values of the moment of each run; a quote in a text stays data.
    std::strcpy(szNom, "L'yon");
    nId = 1;
    EXPECT_EQ(sIds(), "1 ");

    SQLULEN nTraites = 77;
    EXPECT_EQ(SQLParamOptions(h, 3, &nTraites), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_STMT, h).sEtat, L"S1C00");
    EXPECT_EQ(SQLParamOptions(h, 1, &nTraites), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_STMT, h).sMessage);
    EXPECT_EQ(sIds(), "1 ");

    // The option functions and SQLSetParam work through the manager, and
    // are said to; SQLParamOptions, whose arrays are refused, is not.
    for (SQLUSMALLINT nFonction : {SQL_API_SQLGETCONNECTOPTION, SQL_API_SQLGETSTMTOPTION, SQL_API_SQLSETCONNECTOPTION,
                                   SQL_API_SQLSETSTMTOPTION, SQL_API_SQLSETPARAM, SQL_API_SQLBINDPARAM}) {
        for (SQLHDBC hC : {hDbc, m_hDbc}) {
            SQLUSMALLINT n = 9;
            EXPECT_EQ(SQLGetFunctions(hC, nFonction, &n), SQL_SUCCESS);
            EXPECT_EQ(n, SQL_TRUE) << nFonction << (hC == hDbc ? " (ODBC 2)" : " (ODBC 3)");
        }
    }
    SQLUSMALLINT tab[100] = {};
    EXPECT_EQ(SQLGetFunctions(hDbc, SQL_API_ALL_FUNCTIONS, tab), SQL_SUCCESS);
    EXPECT_EQ(tab[SQL_API_SQLSETSTMTOPTION], SQL_TRUE);
    EXPECT_EQ(tab[SQL_API_SQLPARAMOPTIONS], SQL_FALSE);
    SQLULEN nOption = 0;
    EXPECT_EQ(SQLSetStmtOption(h, SQL_ROWSET_SIZE, 2), SQL_SUCCESS);
    EXPECT_EQ(SQLGetStmtOption(h, SQL_ROWSET_SIZE, &nOption), SQL_SUCCESS);
    EXPECT_EQ(nOption, 2u);
    EXPECT_EQ(SQLFreeStmt(h, SQL_DROP), SQL_SUCCESS);
    LibereODBC2(hEnv, hDbc);
}

// An application's descriptor set record by record, then a statement's
// row descriptor: the fetch fills the buffers its records give.
TEST_F(OptionsParametresODBC, DescriptorSetByRecordsIsTheRowDescriptor) {
    SQLHDESC hDesc = nullptr;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DESC, m_hDbc, &hDesc), SQL_SUCCESS);
    SQLINTEGER nId = 0;
    SQLLEN nLongueurId = 0, nIndId = 0, nLongueurNom = 0, nIndNom = 0;
    char szNom[8] = {};
    ASSERT_EQ(SQLSetDescRec(hDesc, 1, SQL_C_SLONG, 0, sizeof nId, 0, 0, &nId, &nLongueurId, &nIndId), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_DESC, hDesc).sMessage);
    ASSERT_EQ(SQLSetDescRec(hDesc, 2, SQL_C_CHAR, 0, sizeof szNom, 0, 0, szNom, &nLongueurNom, &nIndNom), SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_DESC, hDesc).sMessage);
    // The verbose date and time type with its code is the concise type.
    SQL_TIMESTAMP_STRUCT st{};
    ASSERT_EQ(SQLSetDescRec(hDesc, 3, SQL_DATETIME, SQL_CODE_TIMESTAMP, sizeof st, 0, 0, &st, nullptr, nullptr),
              SQL_SUCCESS)
        << sNarrow(Diag(SQL_HANDLE_DESC, hDesc).sMessage);
    SQLSMALLINT nType = 0, nCount = 0;
    EXPECT_EQ(SQLGetDescFieldW(hDesc, 3, SQL_DESC_CONCISE_TYPE, &nType, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nType, SQL_C_TYPE_TIMESTAMP);
    EXPECT_EQ(SQLSetDescFieldW(hDesc, 1, SQL_DESC_DATETIME_INTERVAL_CODE, reinterpret_cast<SQLPOINTER>(SQL_CODE_DATE), 0),
              SQL_SUCCESS);
    EXPECT_EQ(SQLGetDescFieldW(hDesc, 1, SQL_DESC_CONCISE_TYPE, &nType, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nType, SQL_C_SLONG);
    EXPECT_EQ(SQLSetDescFieldW(hDesc, 0, SQL_DESC_COUNT, reinterpret_cast<SQLPOINTER>(2), 0), SQL_SUCCESS);
    EXPECT_EQ(SQLGetDescFieldW(hDesc, 0, SQL_DESC_COUNT, &nCount, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nCount, 2);
    // A read-only field is refused, with its message, and makes no record.
    EXPECT_EQ(SQLSetDescFieldW(hDesc, 9, SQL_DESC_NULLABLE, reinterpret_cast<SQLPOINTER>(SQL_NO_NULLS), 0), SQL_ERROR);
    const SDiag d = Diag(SQL_HANDLE_DESC, hDesc);
    EXPECT_EQ(d.sEtat, L"HY091");
    EXPECT_FALSE(d.sMessage.empty());
    EXPECT_EQ(SQLGetDescFieldW(hDesc, 0, SQL_DESC_COUNT, &nCount, 0, nullptr), SQL_SUCCESS);
    EXPECT_EQ(nCount, 2);

    ASSERT_EQ(SQLSetStmtAttrW(m_hStmt, SQL_ATTR_APP_ROW_DESC, hDesc, 0), SQL_SUCCESS);
    ASSERT_EQ(SQLExecDirectW(m_hStmt, W(L"SELECT IDVille, Nom FROM Ville WHERE IDVille >= 2 ORDER BY IDVille"), SQL_NTS),
              SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS);
    EXPECT_EQ(nId, 2);
    EXPECT_STREQ(szNom, "Nantes");
    EXPECT_EQ(nIndNom, 6);
    // The buffer's length is the record's: a name cut to 3 characters.
    ASSERT_EQ(SQLSetDescRec(hDesc, 2, SQL_C_CHAR, 0, 4, 0, 0, szNom, nullptr, &nIndNom), SQL_SUCCESS);
    EXPECT_EQ(SQLFetch(m_hStmt), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(nId, 3);
    EXPECT_STREQ(szNom, "Arl");
    EXPECT_EQ(nIndNom, 5);
    SQLFreeStmt(m_hStmt, SQL_CLOSE);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DESC, hDesc), SQL_SUCCESS);
}

}  // namespace
}  // namespace kvnqotest
