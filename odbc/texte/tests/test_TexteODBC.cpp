// The driver's text helpers: date escape rewriting for the four target
// bases, the "OPEN FILE" word reader and its bounds, table names, tokens,
// bounded copies, the names of information types (checked against the
// standard header's values) and the LIKE escape converters shared with the
// SQL module.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

#include "base/strings/Tstring.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/text/Echappement.h"
#include "odbc/texte/SQLDateParser.h"
#include "odbc/texte/TexteODBC.h"

namespace {

using TexteODBC = AnyVMTest;

// Each row feeds one text to a parser built for one target base, and the target decides the form
// of the literal: 2024-02-29 becomes a TO_DATE call for Oracle, CONVERT for SQL Server, and bare
// digits in quotes for SQLBASE_NQ. In a timestamp the fraction is padded to three digits, so ".25"
// gives 250 and a missing one gives 000, while the time escape keeps hours and minutes only. One
// replaced escape is enough to get a text back; the escapes that the base does not handle stay in
// it unchanged.
TEST_F(TexteODBC, ParseReplaceDate) {
    const struct {
        eSQLBASE eBase;
        const wchar_t* pszTexte;
        const wchar_t* pszAttendu;  // null: nothing replaced
    } aCas[] = {
        {SQLBASE_ORACLE, L"WHERE d = {d '2024-02-29'}", L"WHERE d = TO_DATE('20240229','YYYYMMDD')"},
        {SQLBASE_ORACLE, L"{d '24-02-29'}", L"TO_DATE('240229','YYMMDD')"},
        {SQLBASE_SQLSERVER, L"x={d '2024-02-29'} AND y={D '20240301'}",
         L"x=CONVERT(datetime,'2024/02/29') AND y=CONVERT(datetime,'2024/03/01')"},
        {SQLBASE_NQ, L"{d '2024-02-29'}", L"'20240229'"},
        {SQLBASE_ACCESS, L"({d '2024-02-29'})", L"('2024-02-29')"},
        // Times and timestamps only for the product's own database.
        {SQLBASE_SQLSERVER, L"{t '10:20:30'}", nullptr},
        {SQLBASE_SQLSERVER, L"{t '10:20:30'} {d '2024-02-29'}", L"{t '10:20:30'} CONVERT(datetime,'2024/02/29')"},
        {SQLBASE_NQ, L"{t '10:20:30.5'}", L"'1020'"},
        {SQLBASE_NQ, L"{ts '2024-02-29 10:20:30.25'}", L"'20240229102030250'"},
        {SQLBASE_NQ, L"{ts '2024-02-29 10:20:30'}", L"'20240229102030000'"},
        {SQLBASE_NQ, L"{ts '2024-02-29'}", nullptr},
        // Other escapes, short dates, an unclosed brace, other bases.
        {SQLBASE_NQ, L"{fn UCASE(x)} {d '2024'}", nullptr},
        {SQLBASE_NQ, L"{d '2024-02-29'", nullptr},
        {SQLBASE_NQ, L"no escape", nullptr},
        {static_cast<eSQLBASE>(7), L"{d '2024-02-29'}", nullptr},
        {SQLBASE_NQ, L"{d '2024-02-29'} {", L"'20240229' {"},
    };
    // A parser is built for each row, so nothing left by one text can reach the next, and the
    // returned text is compared while its parser is still alive.
    for (const auto& c : aCas) {
        CSQLDateParser clParser(c.eBase);
        const wchar_t* psz = clParser.ParseReplaceDate(c.pszTexte);
        // A null result means that nothing was replaced, which differs from returning an unchanged
        // copy; a caller must then go on with its own text.
        if (!c.pszAttendu) {
            EXPECT_EQ(psz, nullptr) << testing::PrintToString(std::wstring(c.pszTexte));
        } else {
            // The assertion has to stop the test here, because building a std::wstring from a null
            // pointer on the next line is undefined.
            ASSERT_NE(psz, nullptr) << testing::PrintToString(std::wstring(c.pszTexte));
            EXPECT_EQ(std::wstring(psz), c.pszAttendu);
        }
    }
}

// Words one by one, quoted words without their quotes, and a word longer
// than the buffer cut at 255 characters while the reading goes past it.
TEST_F(TexteODBC, ExtractWord) {
    // 300 characters exceed the 255 that a word may hold, so this word is cut. The word after it
    // shows that the position moved past all 300 and not just past the 255 kept.
    const std::wstring sLong(300, L'x');
    const std::wstring sTexte = L"OPEN FILE \t\"Mon fichier\"\r\nUSING " + sLong + L" \"sans fin";
    // Eight cells more than the reader may use, filled with '#' beforehand: the cut word takes
    // indexes 0 to 254 and its terminator 255, so index 256 must still hold its '#'.
    wchar_t szMot[TAILLE_MOT_MAX + 1 + 8];
    std::wmemset(szMot, L'#', sizeof szMot / sizeof szMot[0]);
    size_t n = 0;
    const std::wstring aAttendus[] = {L"OPEN", L"FILE", L"Mon fichier", L"USING", sLong.substr(0, 255), L"sans fin"};
    // The position n is carried from one call to the next, so the order of the expected words
    // matters, and a wrong stop after one word would spoil those that follow.
    for (const auto& s : aAttendus) {
        ASSERT_TRUE(ExtractWord(szMot, sTexte.c_str(), n));
        EXPECT_EQ(std::wstring(szMot), s);
    }
    EXPECT_EQ(szMot[TAILLE_MOT_MAX + 1], L'#') << "written past the word buffer";
    EXPECT_FALSE(ExtractWord(szMot, sTexte.c_str(), n));
    EXPECT_EQ(szMot[0], 0);
    // The last word has no closing quote and runs to the end of the text, so the position stops
    // exactly at its length, and the failed call leaves it there.
    EXPECT_EQ(n, sTexte.size());
    n = 0;
    EXPECT_FALSE(ExtractWord(szMot, L" \t ", n));
    EXPECT_FALSE(ExtractWord(szMot, nullptr, n));
    // An empty quoted word is a word.
    n = 0;
    // The return value alone tells an empty word from the end of the text, since the buffer is
    // empty in both cases.
    ASSERT_TRUE(ExtractWord(szMot, L"\"\" b", n));
    EXPECT_EQ(szMot[0], 0);
}

TEST_F(TexteODBC, PetitsOutils) {
    CTString s;
    // The name is MA\_TABLE\X once the C++ escapes are read: the backslash before "_" goes, the
    // one before "X" stays.
    GetTableName(s, L"MA\\_TABLE\\X", -1);
    EXPECT_EQ(std::wstring(s.pszGet()), L"MA_TABLE\\X");
    GetTableName(s, L"ABCDEF", 3);
    EXPECT_EQ(std::wstring(s.pszGet()), L"ABC");
    // A length greater than the name takes the whole name and must not read past its terminator.
    GetTableName(s, L"AB", 10);
    EXPECT_EQ(std::wstring(s.pszGet()), L"AB");
    GetTableName(s, L"AB", 0);
    EXPECT_EQ(std::wstring(s.pszGet()), L"");
    GetTableName(s, nullptr, -1);
    EXPECT_EQ(std::wstring(s.pszGet()), L"");

    wchar_t sz[8];
    std::wmemset(sz, L'#', 8);
    STRCPYMAX(sz, L"ABCDEF", 3);
    EXPECT_EQ(std::wstring(sz), L"ABC");
    // Three characters and the terminator fill indexes 0 to 3, so index 4 is the first cell that
    // the copy must leave alone.
    EXPECT_EQ(sz[4], L'#');
    STRCPYMAX(sz, L"AB", 3);
    EXPECT_EQ(std::wstring(sz), L"AB");

    // The text is a writable array because the tokens are ended inside it; a pointer to a string
    // literal could not be used. The four bars between b and c are two separators in a row, which
    // give an empty token instead of being merged.
    wchar_t szTexte[] = L"a||b||||c";
    wchar_t* pszReste = nullptr;
    EXPECT_EQ(std::wstring(STRTOKFIRST(szTexte, pszReste, L"||")), L"a");
    EXPECT_EQ(std::wstring(STRTOKNEXT(pszReste, L"||")), L"b");
    EXPECT_EQ(std::wstring(STRTOKNEXT(pszReste, L"||")), L"");
    EXPECT_EQ(std::wstring(STRTOKNEXT(pszReste, L"||")), L"c");
    // The rest becomes null as soon as the last token is returned, so a loop can tell the end from
    // an empty token.
    EXPECT_EQ(pszReste, nullptr);
    EXPECT_EQ(STRTOKNEXT(pszReste, L"||"), nullptr);

    EXPECT_TRUE(bNQDriverSpecificQuery(L"open FILE"));
    EXPECT_FALSE(bNQDriverSpecificQuery(L"OPEN FILE x"));
    EXPECT_FALSE(bNQDriverSpecificQuery(L"OPEN"));

    EXPECT_STREQ(pszGetSQLResName(SQL_SUCCESS_WITH_INFO), "SQL_SUCCESS_WITH_INFO");
    // SQL_NO_DATA and the older SQL_NO_DATA_FOUND are the same number, and the older spelling is
    // the one returned.
    EXPECT_STREQ(pszGetSQLResName(SQL_NO_DATA), "SQL_NO_DATA_FOUND");
    EXPECT_STREQ(pszGetSQLResName(SQL_INVALID_HANDLE), "SQL_INVALID_HANDLE");
    // A valid ODBC return code, but one without a name in this function, so it gets the fallback
    // text.
    EXPECT_STREQ(pszGetSQLResName(SQL_NEED_DATA), "Unknown RetCode");
}

// Every name against the standard header's number.
TEST_F(TexteODBC, NomsDesTypesInformation) {
// #x takes the argument as it is spelled, before macro expansion, while the plain x becomes the
// header's number: name and number come from one word and cannot drift apart.
#define KV_INFO(x) {x, #x}
    const struct {
        int n;
        const char* psz;
    } aNoms[] = {
        KV_INFO(SQL_ACTIVE_CONNECTIONS), KV_INFO(SQL_ACTIVE_STATEMENTS), KV_INFO(SQL_DATA_SOURCE_NAME),
        KV_INFO(SQL_DRIVER_HDBC), KV_INFO(SQL_DRIVER_HENV), KV_INFO(SQL_DRIVER_HSTMT), KV_INFO(SQL_DRIVER_NAME),
        KV_INFO(SQL_DRIVER_VER), KV_INFO(SQL_FETCH_DIRECTION), KV_INFO(SQL_ODBC_API_CONFORMANCE),
        KV_INFO(SQL_ODBC_VER), KV_INFO(SQL_ROW_UPDATES), KV_INFO(SQL_ODBC_SAG_CLI_CONFORMANCE),
        KV_INFO(SQL_SERVER_NAME), KV_INFO(SQL_SEARCH_PATTERN_ESCAPE), KV_INFO(SQL_ODBC_SQL_CONFORMANCE),
        KV_INFO(SQL_DBMS_NAME), KV_INFO(SQL_DBMS_VER), KV_INFO(SQL_ACCESSIBLE_TABLES),
        KV_INFO(SQL_ACCESSIBLE_PROCEDURES), KV_INFO(SQL_PROCEDURES), KV_INFO(SQL_CONCAT_NULL_BEHAVIOR),
        KV_INFO(SQL_CURSOR_COMMIT_BEHAVIOR), KV_INFO(SQL_CURSOR_ROLLBACK_BEHAVIOR),
        KV_INFO(SQL_DATA_SOURCE_READ_ONLY), KV_INFO(SQL_DEFAULT_TXN_ISOLATION), KV_INFO(SQL_EXPRESSIONS_IN_ORDERBY),
        KV_INFO(SQL_IDENTIFIER_CASE), KV_INFO(SQL_IDENTIFIER_QUOTE_CHAR), KV_INFO(SQL_MAX_COLUMN_NAME_LEN),
        KV_INFO(SQL_MAX_CURSOR_NAME_LEN), KV_INFO(SQL_MAX_OWNER_NAME_LEN), KV_INFO(SQL_MAX_PROCEDURE_NAME_LEN),
        KV_INFO(SQL_MAX_QUALIFIER_NAME_LEN), KV_INFO(SQL_MAX_TABLE_NAME_LEN), KV_INFO(SQL_MULT_RESULT_SETS),
        KV_INFO(SQL_MULTIPLE_ACTIVE_TXN), KV_INFO(SQL_OUTER_JOINS), KV_INFO(SQL_OWNER_TERM),
        KV_INFO(SQL_PROCEDURE_TERM), KV_INFO(SQL_QUALIFIER_NAME_SEPARATOR), KV_INFO(SQL_QUALIFIER_TERM),
        KV_INFO(SQL_SCROLL_CONCURRENCY), KV_INFO(SQL_SCROLL_OPTIONS), KV_INFO(SQL_TABLE_TERM),
        KV_INFO(SQL_TXN_CAPABLE), KV_INFO(SQL_USER_NAME), KV_INFO(SQL_CONVERT_FUNCTIONS),
        KV_INFO(SQL_NUMERIC_FUNCTIONS), KV_INFO(SQL_STRING_FUNCTIONS), KV_INFO(SQL_SYSTEM_FUNCTIONS),
        KV_INFO(SQL_TIMEDATE_FUNCTIONS), KV_INFO(SQL_CONVERT_BIGINT), KV_INFO(SQL_CONVERT_BINARY),
        KV_INFO(SQL_CONVERT_BIT), KV_INFO(SQL_CONVERT_CHAR), KV_INFO(SQL_CONVERT_DATE), KV_INFO(SQL_CONVERT_DECIMAL),
        KV_INFO(SQL_CONVERT_DOUBLE), KV_INFO(SQL_CONVERT_FLOAT), KV_INFO(SQL_CONVERT_INTEGER),
        KV_INFO(SQL_CONVERT_LONGVARCHAR), KV_INFO(SQL_CONVERT_NUMERIC), KV_INFO(SQL_CONVERT_REAL),
        KV_INFO(SQL_CONVERT_SMALLINT), KV_INFO(SQL_CONVERT_TIME), KV_INFO(SQL_CONVERT_TIMESTAMP),
        KV_INFO(SQL_CONVERT_TINYINT), KV_INFO(SQL_CONVERT_VARBINARY), KV_INFO(SQL_CONVERT_VARCHAR),
        KV_INFO(SQL_CONVERT_LONGVARBINARY), KV_INFO(SQL_TXN_ISOLATION_OPTION), KV_INFO(SQL_ODBC_SQL_OPT_IEF),
        KV_INFO(SQL_CORRELATION_NAME), KV_INFO(SQL_NON_NULLABLE_COLUMNS), KV_INFO(SQL_DRIVER_HLIB),
        KV_INFO(SQL_DRIVER_ODBC_VER), KV_INFO(SQL_LOCK_TYPES), KV_INFO(SQL_POS_OPERATIONS),
        KV_INFO(SQL_POSITIONED_STATEMENTS), KV_INFO(SQL_GETDATA_EXTENSIONS), KV_INFO(SQL_BOOKMARK_PERSISTENCE),
        KV_INFO(SQL_STATIC_SENSITIVITY), KV_INFO(SQL_FILE_USAGE), KV_INFO(SQL_NULL_COLLATION),
        KV_INFO(SQL_ALTER_TABLE), KV_INFO(SQL_COLUMN_ALIAS), KV_INFO(SQL_GROUP_BY), KV_INFO(SQL_KEYWORDS),
        KV_INFO(SQL_ORDER_BY_COLUMNS_IN_SELECT), KV_INFO(SQL_OWNER_USAGE), KV_INFO(SQL_QUALIFIER_USAGE),
        KV_INFO(SQL_QUOTED_IDENTIFIER_CASE), KV_INFO(SQL_SPECIAL_CHARACTERS), KV_INFO(SQL_SUBQUERIES),
        KV_INFO(SQL_UNION), KV_INFO(SQL_MAX_COLUMNS_IN_GROUP_BY), KV_INFO(SQL_MAX_COLUMNS_IN_INDEX),
        KV_INFO(SQL_MAX_COLUMNS_IN_ORDER_BY), KV_INFO(SQL_MAX_COLUMNS_IN_SELECT), KV_INFO(SQL_MAX_COLUMNS_IN_TABLE),
        KV_INFO(SQL_MAX_INDEX_SIZE), KV_INFO(SQL_MAX_ROW_SIZE_INCLUDES_LONG), KV_INFO(SQL_MAX_ROW_SIZE),
        KV_INFO(SQL_MAX_STATEMENT_LEN), KV_INFO(SQL_MAX_TABLES_IN_SELECT), KV_INFO(SQL_MAX_USER_NAME_LEN),
        KV_INFO(SQL_MAX_CHAR_LITERAL_LEN), KV_INFO(SQL_TIMEDATE_ADD_INTERVALS), KV_INFO(SQL_TIMEDATE_DIFF_INTERVALS),
        KV_INFO(SQL_NEED_LONG_DATA_LEN), KV_INFO(SQL_MAX_BINARY_LITERAL_LEN), KV_INFO(SQL_LIKE_ESCAPE_CLAUSE),
        KV_INFO(SQL_QUALIFIER_LOCATION),
    };
#undef KV_INFO
    // The numbers 0 to 114 make 115 values, less the unnamed 16; the count catches a row dropped
    // from the table.
    EXPECT_EQ(sizeof aNoms / sizeof aNoms[0], 114u);
    for (const auto& c : aNoms) EXPECT_STREQ(pszGetInfoTypeName(c.n), c.psz);
    // The gap inside the range, then the first number beyond each end.
    EXPECT_STREQ(pszGetInfoTypeName(16), "Unknown info type");
    EXPECT_STREQ(pszGetInfoTypeName(115), "Unknown info type");
    EXPECT_STREQ(pszGetInfoTypeName(-1), "Unknown info type");
}

// Type 10 has a two-digit year, which is put in the 1900s: "240229" gives 1924-02-29. Dates may
// stop after the year or the month, and the milliseconds appear only when the value has them. An
// empty value gives NULL for a date type, whereas an item type that is not a date gives an empty
// text.
TEST_F(TexteODBC, DateToString) {
    const struct {
        const wchar_t* pszValeur;
        int nType;
        const wchar_t* pszAttendu;
    } aCas[] = {
        {L"240229", 10, L"1924-02-29"}, {L"2402", 10, L"1924-02"},   {L"24", 10, L"1924"},
        {L"20240229", 14, L"2024-02-29"}, {L"202402", 14, L"2024-02"}, {L"2024", 14, L"2024"},
        {L"102030250", 11, L"10:20:30.250"}, {L"102030", 11, L"10:20:30"},
        {L"20240229102030250", 24, L"2024-02-29 10:20:30.250"}, {L"20240229102030", 24, L"2024-02-29 10:20:30"},
        {L"", 14, L"NULL"},  {L"20240229", 3, L""},
    };
    for (const auto& c : aCas) {
        CTString s;
        DateToString(s, AnyW(c.pszValeur), c.nType);
        EXPECT_EQ(std::wstring(s.pszGet()), c.pszAttendu) << c.nType;
    }
}

// The converters the driver shares with the SQL module: e% becomes the
// second, first and third texts, e_ the fifth, fourth and sixth, ee one e.
TEST_F(TexteODBC, EchappementsPartages) {
    // The array form of unique_ptr releases the returned text with delete[]. In the trace, \%
    // becomes "[", "%", "]" and \_ becomes "<", "_", ">", a doubled backslash becomes one, and \x,
    // which is no known escape, keeps its backslash.
    std::unique_ptr<wchar_t[]> p(pszChangeEscape(L"a\\%b\\_c\\\\d\\x", L"%", L"[", L"]", L"_", L"<", L">", L'\\'));
    EXPECT_EQ(std::wstring(p.get()), L"a[%]b<_>c\\d\\x");
    // The quote is doubled, while "%" and "_" each get "!" in front. The new text is built before
    // reset frees the previous one.
    p.reset(pszEscape(L"it's 50%_", 1, 0, 0, 1, 1, 0, 0, 0, L'\'', L'!'));
    EXPECT_EQ(std::wstring(p.get()), L"it''s 50!%!_");
}

}  // namespace
