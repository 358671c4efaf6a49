// What the driver says of itself, through the manager: SQLGetInfoW's texts
// cut to the buffer with their whole length, its numbers, the values taken
// from the connection (local files and the database server), and
// SQLGetFunctions' answers; an unknown information type is refused by the
// driver with S1C00.
#include "odbc/tests/HarnaisODBC.h"

#include <dlfcn.h>

namespace kvnqotest {
namespace {

class InformationODBC : public CHarnaisODBC {
protected:
    // A text answer as the wide call gives it, into nOctets bytes.
    SQLRETURN nInfoTexte(SQLHDBC h, SQLUSMALLINT nType, SQLSMALLINT nOctets, std::wstring* ps, SQLSMALLINT* pn) {
        SQLWCHAR sz[256];
        std::fill(std::begin(sz), std::end(sz), SQLWCHAR(L'#'));
        const SQLRETURN r = SQLGetInfoW(h, nType, sz, nOctets, pn);
        *ps = std::wstring(reinterpret_cast<wchar_t*>(sz), std::min<size_t>(wcsnlen(reinterpret_cast<wchar_t*>(sz), 256), 256));
        // Nothing written past the buffer.
        EXPECT_EQ(sz[nOctets / sizeof(SQLWCHAR)], SQLWCHAR(L'#'));
        return r;
    }
};

TEST_F(InformationODBC, TextsNumbersAndConnectionValues) {
    SQLHDBC h = hConnexion();
    // The connection succeeds without the manager's own warning: the
    // driver answers its information.
    ASSERT_EQ(nConnecteW(h, L"DSN=kvtest"), SQL_SUCCESS) << sNarrow(Diag(SQL_HANDLE_DBC, h).sMessage);
    std::wstring s;
    SQLSMALLINT n = 0;
    EXPECT_EQ(nInfoTexte(h, SQL_DRIVER_NAME, 12, &s, &n), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(s, L"kv");
    EXPECT_EQ(n, 52);
    EXPECT_EQ(Diag(SQL_HANDLE_DBC, h).sEtat, L"01004");
    EXPECT_EQ(nInfoTexte(h, SQL_DRIVER_VER, 200, &s, &n), SQL_SUCCESS);
    EXPECT_EQ(s, L"25.00.21100");
    EXPECT_EQ(n, 44);
    EXPECT_EQ(nInfoTexte(h, SQL_TABLE_TERM, 200, &s, &n), SQL_SUCCESS);
    EXPECT_EQ(s, L"Tables");
    EXPECT_EQ(n, 24);
    EXPECT_EQ(nInfoTexte(h, SQL_OWNER_TERM, 200, &s, &n), SQL_SUCCESS);
    EXPECT_EQ(s, L"Propri\u00e9taire");
    EXPECT_EQ(nInfoTexte(h, SQL_DATA_SOURCE_NAME, 200, &s, &n), SQL_SUCCESS);
    EXPECT_EQ(s, L"kvtest");
    EXPECT_EQ(nInfoTexte(h, SQL_DATABASE_NAME, 1000, &s, &n), SQL_SUCCESS);
    EXPECT_EQ(s, sLarge(m_sDonnees));
    // The data source's entry of "ODBC Data Sources".
    EXPECT_EQ(nInfoTexte(h, SQL_DBMS_NAME, 200, &s, &n), SQL_SUCCESS);
    EXPECT_EQ(s, L"KV250");
    SQLUINTEGER nValeur = 0;
    EXPECT_EQ(SQLGetInfoW(h, SQL_TXN_ISOLATION_OPTION, &nValeur, sizeof nValeur, &n), SQL_SUCCESS);
    EXPECT_EQ(nValeur, 1u);
    EXPECT_EQ(n, 4);
    SQLUSMALLINT nCourt = 0;
    EXPECT_EQ(SQLGetInfoW(h, SQL_MAX_TABLE_NAME_LEN, &nCourt, sizeof nCourt, &n), SQL_SUCCESS);
    EXPECT_EQ(nCourt, 255);
    EXPECT_EQ(n, 2);
    // The 8-bit call, mapped by the manager onto the wide one.
    SQLCHAR szA[64] = {};
    EXPECT_EQ(SQLGetInfo(h, SQL_SERVER_NAME, szA, sizeof szA, &n), SQL_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(szA)), "NQSQL");
    Libere(h);
}

TEST_F(InformationODBC, UnknownTypesAndFunctions) {
    SQLHDBC h = hConnexion();
    ASSERT_TRUE(SQL_SUCCEEDED(nConnecteW(h, L"DSN=kvtest")));
    SQLUINTEGER n = 0;
    EXPECT_EQ(SQLGetInfoW(h, 4242, &n, sizeof n, nullptr), SQL_ERROR);
    EXPECT_EQ(Diag(SQL_HANDLE_DBC, h).sEtat, L"S1C00");
    SQLUSMALLINT nSupporte = 9;
    EXPECT_EQ(SQLGetFunctions(h, SQL_API_SQLSETPOS, &nSupporte), SQL_SUCCESS);
    EXPECT_EQ(nSupporte, 0);
    EXPECT_EQ(SQLGetFunctions(h, SQL_API_SQLCONNECT, &nSupporte), SQL_SUCCESS);
    EXPECT_EQ(nSupporte, 1);
    Libere(h);

    // The driver's own answers, its entry points called as the manager
    // calls them (the manager answers some of these itself: the driver's
    // handle type, and functions from what the library exports).
    void* hPilote = dlopen(KVNQO_PILOTE_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(hPilote, nullptr) << dlerror();
    auto pfnFonctions = reinterpret_cast<SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLUSMALLINT*)>(
        dlsym(hPilote, "SQLGetFunctions"));
    ASSERT_NE(pfnFonctions, nullptr);
    SQLUSMALLINT ab[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE] = {};
    EXPECT_EQ(pfnFonctions(nullptr, SQL_API_ODBC3_ALL_FUNCTIONS, ab), SQL_SUCCESS);
    EXPECT_EQ(ab[0], 0x3BF0);
    EXPECT_EQ(SQL_FUNC_EXISTS(ab, SQL_API_SQLSETPOS), SQL_FALSE);
    EXPECT_EQ(SQL_FUNC_EXISTS(ab, SQL_API_SQLFETCHSCROLL), SQL_TRUE);
    SQLUSMALLINT a2[100] = {};
    EXPECT_EQ(pfnFonctions(nullptr, SQL_API_ALL_FUNCTIONS, a2), SQL_SUCCESS);
    EXPECT_EQ(a2[SQL_API_SQLTABLES], 1);
    EXPECT_EQ(a2[SQL_API_SQLSETPOS], 0);
    auto pfnInfo = reinterpret_cast<SQLRETURN (*)(SQLHDBC, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*)>(
        dlsym(hPilote, "SQLGetInfoW"));
    ASSERT_NE(pfnInfo, nullptr);
    EXPECT_EQ(pfnInfo(nullptr, SQL_DRIVER_NAME, nullptr, 0, nullptr), SQL_INVALID_HANDLE);
    dlclose(hPilote);
}

}  // namespace
}  // namespace kvnqotest
