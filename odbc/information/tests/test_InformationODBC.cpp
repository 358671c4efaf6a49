// The information values of SQLGetInfoW and the functions of
// SQLGetFunctions, with the standard codes of iODBC's headers.
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>

#include "odbc/information/InformationODBC.h"

// The tables below count 4 bytes per wide character: the 13 characters of "kv250nqo64.so" make a
// length of 52.
static_assert(sizeof(SQLWCHAR) == sizeof(wchar_t), "the driver's wide characters are iODBC's");

namespace {

// bServeur keeps its default of false, so a test that needs a server sets it itself. The pointers
// aim at string literals and stay valid in each copy returned.
STInfoConnexionODBC clLocal() {
    STInfoConnexionODBC c;
    c.pszDSN = L"kvtest";
    c.pszCatalogue = L"/data/villes";
    c.pszDBMS = L"KV250";
    return c;
}

}  // namespace

TEST(InformationODBC, TextAnswersAreCutToTheBufferWithTheWholeLength) {
    // nOctets is the buffer's size in bytes. nLongueur is the byte length of the uncut text
    // without its terminator, the same whether or not the buffer holds it all.
    struct Cas {
        int nType;
        int nOctets;
        const wchar_t* pszAttendu;
        int nLongueur;
        eNQOINFO eAttendu;
    };
    // Room is counted in whole characters, terminator included. For "Tables", 28 bytes hold the 6
    // letters and the terminator, 27 bytes hold just 6 characters and so give "Table", and 4 bytes
    // hold the terminator alone.
    const Cas cas[] = {
        {SQL_DRIVER_NAME, 12, L"kv", 52, NQOINFO_TRONQUE},
        {SQL_DRIVER_NAME, 200, L"kv250nqo64.so", 52, NQOINFO_OK},
        {SQL_DRIVER_VER, 200, L"25.00.21100", 44, NQOINFO_OK},
        {SQL_TABLE_TERM, 200, L"Tables", 24, NQOINFO_OK},
        {SQL_TABLE_TERM, 28, L"Tables", 24, NQOINFO_OK},
        {SQL_TABLE_TERM, 27, L"Table", 24, NQOINFO_TRONQUE},
        {SQL_TABLE_TERM, 4, L"", 24, NQOINFO_TRONQUE},
        {SQL_OWNER_TERM, 200, L"Propri\u00E9taire", 48, NQOINFO_OK},
        {SQL_SPECIAL_CHARACTERS, 200, L"#$^\"'[]()&\u00B2", 44, NQOINFO_OK},
        {SQL_SEARCH_PATTERN_ESCAPE, 200, L"\\", 4, NQOINFO_OK},
        {SQL_DRIVER_ODBC_VER, 200, L"03.50", 20, NQOINFO_OK},
        {SQL_DATA_SOURCE_NAME, 200, L"kvtest", 24, NQOINFO_OK},
        {SQL_DATABASE_NAME, 200, L"/data/villes", 48, NQOINFO_OK},
        {SQL_DBMS_NAME, 200, L"KV250", 20, NQOINFO_OK},
        {SQL_DBMS_VER, 200, L"20.00.0000", 40, NQOINFO_OK},
        {SQL_USER_NAME, 200, L"", 0, NQOINFO_OK},
        {SQL_CATALOG_NAME, 200, L"N", 4, NQOINFO_OK},
        {SQL_ACCESSIBLE_TABLES, 200, L"Y", 4, NQOINFO_OK},
        {SQL_QUALIFIER_TERM, 200, L"A&nalyse", 32, NQOINFO_OK},
        {SQL_MAX_ROW_SIZE_INCLUDES_LONG, 200, L"N", 4, NQOINFO_OK},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nType << " into " << c.nOctets);
        wchar_t az[64];
        // The filler makes a stray write visible. The last check of the loop reads element nOctets
        // / 4, the first one not wholly inside the buffer: 3 for 12 bytes, 6 for 27, 50 for 200.
        std::fill(std::begin(az), std::end(az), L'#');
        SQLSMALLINT nLongueur = -1;
        EXPECT_EQ(c.eAttendu, NQO_eGetInfo(c.nType, clLocal(), az, c.nOctets, &nLongueur));
        EXPECT_STREQ(c.pszAttendu, az);
        EXPECT_EQ(c.nLongueur, nLongueur);
        // Nothing written past the buffer.
        EXPECT_EQ(L'#', az[c.nOctets / 4 < 63 ? c.nOctets / 4 : 63]);
    }
    // No connection values: empty texts.
    wchar_t az[8] = L"x";
    SQLSMALLINT n = -1;
    // A null pszDSN still belongs to a known type: the result is NQOINFO_OK, not NQOINFO_INCONNU,
    // and the length is written as 0.
    EXPECT_EQ(NQOINFO_OK, NQO_eGetInfo(SQL_DATA_SOURCE_NAME, STInfoConnexionODBC{}, az, sizeof az, &n));
    EXPECT_STREQ(L"", az);
    EXPECT_EQ(0, n);
    // The length alone.
    EXPECT_EQ(NQOINFO_OK, NQO_eGetInfo(SQL_DRIVER_NAME, clLocal(), nullptr, 0, &n));
    // A null buffer of size 0 does not count as a truncation, so a caller can ask for the length
    // first, then allocate 52 bytes plus 4 for the terminator.
    EXPECT_EQ(52, n);
}

TEST(InformationODBC, NumbersHaveTheirStandardWidth) {
    // nLargeur is both the length the call must report and the number of bytes it may write.
    struct Cas {
        int nType;
        int nLargeur;
        uint32_t nValeur;
    };
    const Cas cas[] = {
        {SQL_ACTIVE_CONNECTIONS, 2, 1},  {SQL_ACTIVE_STATEMENTS, 2, 1}, {SQL_TXN_CAPABLE, 2, 2},
        {SQL_IDENTIFIER_CASE, 2, 4},     {SQL_MAX_TABLE_NAME_LEN, 2, 255}, {SQL_MAX_IDENTIFIER_LEN, 2, 255},
        {SQL_QUOTED_IDENTIFIER_CASE, 2, 3}, {SQL_NULL_COLLATION, 2, 0},
        {SQL_FETCH_DIRECTION, 4, 191},   {SQL_SCROLL_OPTIONS, 4, 23},   {SQL_GETDATA_EXTENSIONS, 4, 15},
        {SQL_BOOKMARK_PERSISTENCE, 4, 82}, {SQL_ALTER_TABLE, 4, 1000},  {SQL_SQL92_PREDICATES, 4, 7943},
        {SQL_AGGREGATE_FUNCTIONS, 4, 127}, {SQL_CONVERT_FUNCTIONS, 4, 0}, {SQL_TIMEDATE_FUNCTIONS, 4, 0},
        {SQL_CONVERT_BIGINT, 4, 0x1FFFDFF}, {SQL_CONVERT_LONGVARBINARY, 4, 0x1FFFDFF},
        {SQL_CONVERT_WCHAR, 4, 0x1FFFDFF}, {173 /* SQL_CONVERT_GUID */, 4, 0x1FFFDFF}, {SQL_UNION, 4, 0},
        {SQL_MAX_CHAR_LITERAL_LEN, 4, 0}, {SQL_SUBQUERIES, 4, 31}, {SQL_STATIC_SENSITIVITY, 4, 7},
        // Sixteen bits in the standard: never four bytes into the client's variable.
        {SQL_MAX_COLUMNS_IN_GROUP_BY, 2, 0}, {SQL_MAX_COLUMNS_IN_TABLE, 2, 0},
        {SQL_MAX_TABLES_IN_SELECT, 2, 0}, {SQL_MAX_USER_NAME_LEN, 2, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nType);
        unsigned char ab[8];
        // Eight bytes are twice the widest answer, so the guard byte ab[nLargeur] lies inside the
        // array. A 2-byte type written as 4 bytes would overwrite the 0xAB in ab[2].
        std::memset(ab, 0xAB, sizeof ab);
        SQLSMALLINT nLongueur = -1;
        // The buffer size is given as 0 and the number is still expected: the size limits texts,
        // not numbers.
        EXPECT_EQ(NQOINFO_OK, NQO_eGetInfo(c.nType, clLocal(), ab, 0, &nLongueur));
        EXPECT_EQ(c.nLargeur, nLongueur);
        uint32_t n = 0;
        // Copying nLargeur bytes into a zeroed integer keeps the filler out of the comparison.
        // This gives the right value for 2-byte answers on a little-endian machine.
        std::memcpy(&n, ab, size_t(c.nLargeur));
        EXPECT_EQ(c.nValeur, n);
        EXPECT_EQ(0xAB, ab[c.nLargeur]);
    }
}

TEST(InformationODBC, ConnectionValuesAndUnknownTypes) {
    SQLUINTEGER n = 0;
    SQLSMALLINT nLongueur = 0;
    STInfoConnexionODBC c = clLocal();
    EXPECT_EQ(NQOINFO_OK, NQO_eGetInfo(SQL_TXN_ISOLATION_OPTION, c, &n, 4, &nLongueur));
    EXPECT_EQ(1u, n);
    // This flag is the one thing that differs between the two calls, so it alone moves the answer
    // from 1 to 7.
    c.bServeur = true;
    EXPECT_EQ(NQOINFO_OK, NQO_eGetInfo(SQL_TXN_ISOLATION_OPTION, c, &n, 4, &nLongueur));
    EXPECT_EQ(7u, n);
    // SQL_ASYNC_MODE leaves the length alone.
    n = 5;
    nLongueur = -7;
    EXPECT_EQ(NQOINFO_OK, NQO_eGetInfo(SQL_ASYNC_MODE, c, &n, 4, &nLongueur));
    EXPECT_EQ(0u, n);
    EXPECT_EQ(-7, nLongueur);
    // Both outputs are preset in each pass, because an unknown type must leave the caller's
    // variables as they were. The list includes a negative number, which must be refused like any
    // other unknown type.
    for (int nType : {int(SQL_DRIVER_HDBC), int(SQL_DRIVER_HENV), 4242, -1, 10022}) {
        SCOPED_TRACE(nType);
        n = 0x12345678;
        nLongueur = -7;
        EXPECT_EQ(NQOINFO_INCONNU, NQO_eGetInfo(nType, c, &n, 4, &nLongueur));
        EXPECT_EQ(0x12345678u, n);
        EXPECT_EQ(-7, nLongueur);
    }
}

TEST(InformationODBC, SupportedFunctions) {
    // One function answers 0 and the other 1, which is why the same pair serves below to check the
    // single-flag form.
    EXPECT_EQ(0, SQLGetFunctionUnique(SQL_API_SQLSETPOS));
    EXPECT_EQ(1, SQLGetFunctionUnique(SQL_API_SQLFETCHSCROLL));
    for (int n : {SQL_API_SQLBROWSECONNECT, SQL_API_SQLCOLUMNPRIVILEGES, SQL_API_SQLSETSCROLLOPTIONS,
                  SQL_API_SQLALLOCCONNECT, SQL_API_SQLPARAMOPTIONS, 10, 1013, 1015, 1022})
        EXPECT_EQ(0, SQLGetFunctionUnique(n)) << n;
    for (int n : {SQL_API_SQLBINDCOL, SQL_API_SQLDISCONNECT, SQL_API_SQLEXECDIRECT, SQL_API_SQLTABLES,
                  SQL_API_SQLPRIMARYKEYS, SQL_API_SQLBINDPARAMETER, SQL_API_SQLALLOCHANDLE,
                  SQL_API_SQLGETSTMTATTR, SQL_API_SQLGETDIAGREC, SQL_API_SQLENDTRAN,
                  // what the manager maps onto SQLBindParameter and the attributes
                  SQL_API_SQLSETPARAM, SQL_API_SQLBINDPARAM, SQL_API_SQLGETCONNECTOPTION, SQL_API_SQLGETSTMTOPTION, SQL_API_SQLSETCONNECTOPTION,
                  SQL_API_SQLSETSTMTOPTION})
        EXPECT_EQ(1, SQLGetFunctionUnique(n)) << n;

    // One flag.
    SQLUSMALLINT n = 7;
    // n starts at 7, so reading 0 proves that the flag was written and not merely left alone.
    NQO_GetFunctions(SQL_API_SQLSETPOS, &n);
    EXPECT_EQ(0, n);
    NQO_GetFunctions(SQL_API_SQLFETCHSCROLL, &n);
    EXPECT_EQ(1, n);
    // The 100 flags of ODBC 2.
    SQLUSMALLINT an[101];
    // The array has one entry more than the 100 flags; an[100] must keep its filler.
    std::fill(std::begin(an), std::end(an), 0xEEEE);
    NQO_GetFunctions(SQL_API_ALL_FUNCTIONS, an);
    EXPECT_EQ(0xEEEE, an[100]);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(SQLGetFunctionUnique(i), an[i]) << i;
    // The ODBC 3 bitmap, read back through the standard macro.
    SQLUSMALLINT ab[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE + 1];
    std::fill(std::begin(ab), std::end(ab), 0xEEEE);
    NQO_GetFunctions(SQL_API_ODBC3_ALL_FUNCTIONS, ab);
    // Word 0 covers functions 0 to 15. 0x3BF0 has bits 4 to 9 and 11 to 13 set; bit 10 is clear,
    // in line with the 0 expected for function 10 above.
    EXPECT_EQ(0x3BF0, ab[0]);
    EXPECT_EQ(0xEEEE, ab[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE]);
    // 4000 is 250 words of 16 bits, so the loop reads the whole bitmap, including the bits of
    // numbers that name no function, and compares each with the single answer.
    for (int i = 0; i < 4000; ++i)
        EXPECT_EQ(i < 16 * SQL_API_ODBC3_ALL_FUNCTIONS_SIZE && SQLGetFunctionUnique(i) == 1,
                  i < 16 * SQL_API_ODBC3_ALL_FUNCTIONS_SIZE && SQL_FUNC_EXISTS(ab, i) == SQL_TRUE)
            << i;
    // There is nothing to compare here: the test passes if the call returns without writing
    // through the null pointer.
    NQO_GetFunctions(SQL_API_ALL_FUNCTIONS, nullptr);
}
