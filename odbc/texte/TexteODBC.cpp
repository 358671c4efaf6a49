/*
 * Free-standing text helpers for the driver: splitting a text into words or tokens, copying names
 * within a limit, writing date and time values with their separators, and naming ODBC codes. They
 * share no state. ExtractWord and the STRTOK pair keep their place in a variable of the caller,
 * which must be passed unchanged from one call to the next. The token functions also cut the
 * caller's text in place, so it must be writable.
 */
#include "odbc/texte/TexteODBC.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/strings/Tstring.h"
#include "base/text/Echappement.h"
#include "base/values/Any.h"

namespace {

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The characters of s laid over sDefaut from nPosition, at most nNombre.
std::wstring Pose(std::wstring sDefaut, const std::wstring& s, size_t nPosition, size_t nNombre) {
    // Stops at the shortest of the three limits, so the default keeps its length and fills what s
    // lacks.
    for (size_t i = 0; i < nNombre && i < s.size() && nPosition + i < sDefaut.size(); ++i)
        sDefaut[nPosition + i] = s[i];
    return sDefaut;
}

}  // namespace

// pszMot needs room for TAILLE_MOT_MAX characters and the terminator. Characters beyond that are
// consumed but dropped, so the next call starts at the next word. For "my file" in quotes followed
// by x, the first call gives my file and leaves nPosition at 9, the second gives x.
bool ExtractWord(wchar_t* pszMot, const wchar_t* pszTexte, size_t& nPosition) {
    pszMot[0] = 0;
    if (!pszTexte) return false;
    const size_t nTotal = std::wcslen(pszTexte);
    // A position past the end is brought back to it, so a further call returns false.
    size_t i = nPosition < nTotal ? nPosition : nTotal;
    while (i < nTotal && bBlanc(pszTexte[i])) ++i;
    if (i >= nTotal) {
        nPosition = i;
        return false;
    }
    size_t n = 0;
    // Blanks are kept up to the closing quote, or to the end of the text without one. An empty
    // pair of quotes returns true with an empty word, so the result, not the word, tells the end.
    if (pszTexte[i] == L'"') {
        for (++i; i < nTotal && pszTexte[i] != L'"'; ++i)
            if (n < TAILLE_MOT_MAX) pszMot[n++] = pszTexte[i];
        if (i < nTotal) ++i;  // the closing quote
    } else {
        // A quote inside an unquoted word is an ordinary character.
        for (; i < nTotal && !bBlanc(pszTexte[i]); ++i)
            if (n < TAILLE_MOT_MAX) pszMot[n++] = pszTexte[i];
    }
    pszMot[n] = 0;
    nPosition = i;
    return true;
}

// A negative nLongueur means a text ended by its terminator; a positive one is an upper limit, and
// an earlier terminator still ends the name. A null name or a zero length gives an empty result.
void GetTableName(CTString& sOut, const wchar_t* pszNom, long nLongueur) {
    sOut.Vide();
    if (!pszNom || nLongueur == 0) return;
    std::wstring s = nLongueur < 0 ? std::wstring(pszNom) : std::wstring(pszNom, wcsnlen(pszNom, static_cast<size_t>(nLongueur)));
    // The purge works in the buffer and returns the new length; the resize cuts what is left
    // behind it.
    s.resize(nPurgeEscapeUnderscore(s.data(), s.size(), L'\\'));
    sOut = s.c_str();
}

// The length of the stored text decides how much is written: a partial date stays partial, while
// missing parts of a time are filled with zeros. A null or empty value gives the word NULL without
// quotes.
void DateToString(CTString& sOut, const CAny& clValeur, int nTypeRubrique) {
    sOut.Vide();
    CAny c(clValeur);
    const wchar_t* psz = nullptr;
    std::wstring s;
    // A cast result of 100 or more counts as no text, and so ends in NULL below.
    if (!c.bIsNull() && !c.bIsNullBD() && c.__nCastToString(&psz, nullptr) < 100 && psz) s = psz;
    if (s.empty()) {
        sOut = L"NULL";
        return;
    }
    std::wstring r;
    switch (nTypeRubrique) {
        case 10: {
            // The value starts at the two-digit year and the default supplies the 19 before it:
            // "990115" gives 1999-01-15, "9901" gives 1999-01 and "99" gives 1999.
            const std::wstring d = Pose(L"19000101", s, 2, 6);
            r = d.substr(0, 4);
            if (s.size() > 2) r += L"-" + d.substr(4, 2);
            if (s.size() > 4) r += L"-" + d.substr(6, 2);
            break;
        }
        case 14: {
            // Here the year has four digits: "20240115" gives 2024-01-15 and "202401" gives
            // 2024-01.
            const std::wstring d = Pose(L"00000101", s, 0, 8);
            r = d.substr(0, 4);
            if (s.size() >= 5) r += L"-" + d.substr(4, 2);
            if (s.size() >= 7) r += L"-" + d.substr(6, 2);
            break;
        }
        case 11: {
            // "1230" gives 12:30:00. The fraction appears from the seventh character on and is
            // filled to three digits: "1230455" gives 12:30:45.500.
            const std::wstring d = Pose(L"00000000000000000", s, 0, 9);
            r = d.substr(0, 2) + L":" + d.substr(2, 2) + L":" + d.substr(4, 2);
            if (s.size() > 6) r += L"." + d.substr(6, 3);
            break;
        }
        case 24: {
            // A date alone gets a zero time: "20240115" gives 2024-01-15 00:00:00. The fraction
            // needs more than 14 characters.
            const std::wstring d = Pose(L"00000000000000000", s, 0, 17);
            r = d.substr(0, 4) + L"-" + d.substr(4, 2) + L"-" + d.substr(6, 2) + L" " + d.substr(8, 2) + L":" +
                d.substr(10, 2) + L":" + d.substr(12, 2);
            if (s.size() > 14) r += L"." + d.substr(14, 3);
            break;
        }
        // Any other type leaves sOut empty, as cleared at the start.
        default: return;
    }
    sOut = r.c_str();
}

// Later tokens come from STRTOKNEXT with the same pszReste.
wchar_t* STRTOKFIRST(wchar_t* pszTexte, wchar_t*& pszReste, const wchar_t* pszSeparateur) {
    pszReste = pszTexte;
    return STRTOKNEXT(pszReste, pszSeparateur);
}

// The separator is one whole string, not a set of characters as in wcstok, and empty tokens are
// kept: "a,,b" cut at "," gives "a", "", "b", then null. Tokens point into the caller's text and
// live as long as it does.
wchar_t* STRTOKNEXT(wchar_t*& pszReste, const wchar_t* pszSeparateur) {
    wchar_t* pszJeton = pszReste;
    if (!pszJeton) return nullptr;
    // An empty separator would match at once and pszReste would not advance; without a separator
    // the whole rest is the last token.
    wchar_t* p = pszSeparateur && *pszSeparateur ? std::wcsstr(pszJeton, pszSeparateur) : nullptr;
    if (p) {
        *p = 0;
        pszReste = p + std::wcslen(pszSeparateur);
    } else {
        // Marks the end, so that the next call returns null.
        pszReste = nullptr;
    }
    return pszJeton;
}

// pszCible needs nMaximum + 1 characters: "abcdef" with a maximum of 4 writes "abcd" and a
// terminator. The source is read no further than nMaximum and may be null, which gives an empty
// text.
void STRCPYMAX(wchar_t* pszCible, const wchar_t* pszSource, size_t nMaximum) {
    const size_t n = pszSource ? wcsnlen(pszSource, nMaximum) : 0;
    if (n) std::wmemcpy(pszCible, pszSource, n);
    pszCible[n] = 0;
}

const char* pszGetSQLResName(int nCode) {
    switch (nCode) {
        case 0: return "SQL_SUCCESS";
        case 1: return "SQL_SUCCESS_WITH_INFO";
        case 100: return "SQL_NO_DATA_FOUND";
        case -2: return "SQL_INVALID_HANDLE";
        case -1: return "SQL_ERROR";
        default: return "Unknown RetCode";
    }
}

// The index is the info type itself, so the order of the names matters; the null entry holds the
// place of number 16, which has no name here, and keeps SQL_DBMS_NAME at 17.
const char* pszGetInfoTypeName(int nType) {
    static const char* const s_apszNoms[] = {
        "SQL_ACTIVE_CONNECTIONS", "SQL_ACTIVE_STATEMENTS", "SQL_DATA_SOURCE_NAME", "SQL_DRIVER_HDBC",
        "SQL_DRIVER_HENV", "SQL_DRIVER_HSTMT", "SQL_DRIVER_NAME", "SQL_DRIVER_VER", "SQL_FETCH_DIRECTION",
        "SQL_ODBC_API_CONFORMANCE", "SQL_ODBC_VER", "SQL_ROW_UPDATES", "SQL_ODBC_SAG_CLI_CONFORMANCE",
        "SQL_SERVER_NAME", "SQL_SEARCH_PATTERN_ESCAPE", "SQL_ODBC_SQL_CONFORMANCE", nullptr, "SQL_DBMS_NAME",
        "SQL_DBMS_VER", "SQL_ACCESSIBLE_TABLES", "SQL_ACCESSIBLE_PROCEDURES", "SQL_PROCEDURES",
        "SQL_CONCAT_NULL_BEHAVIOR", "SQL_CURSOR_COMMIT_BEHAVIOR", "SQL_CURSOR_ROLLBACK_BEHAVIOR",
        "SQL_DATA_SOURCE_READ_ONLY", "SQL_DEFAULT_TXN_ISOLATION", "SQL_EXPRESSIONS_IN_ORDERBY",
        "SQL_IDENTIFIER_CASE", "SQL_IDENTIFIER_QUOTE_CHAR", "SQL_MAX_COLUMN_NAME_LEN", "SQL_MAX_CURSOR_NAME_LEN",
        "SQL_MAX_OWNER_NAME_LEN", "SQL_MAX_PROCEDURE_NAME_LEN", "SQL_MAX_QUALIFIER_NAME_LEN",
        "SQL_MAX_TABLE_NAME_LEN", "SQL_MULT_RESULT_SETS", "SQL_MULTIPLE_ACTIVE_TXN", "SQL_OUTER_JOINS",
        "SQL_OWNER_TERM", "SQL_PROCEDURE_TERM", "SQL_QUALIFIER_NAME_SEPARATOR", "SQL_QUALIFIER_TERM",
        "SQL_SCROLL_CONCURRENCY", "SQL_SCROLL_OPTIONS", "SQL_TABLE_TERM", "SQL_TXN_CAPABLE", "SQL_USER_NAME",
        "SQL_CONVERT_FUNCTIONS", "SQL_NUMERIC_FUNCTIONS", "SQL_STRING_FUNCTIONS", "SQL_SYSTEM_FUNCTIONS",
        "SQL_TIMEDATE_FUNCTIONS", "SQL_CONVERT_BIGINT", "SQL_CONVERT_BINARY", "SQL_CONVERT_BIT",
        "SQL_CONVERT_CHAR", "SQL_CONVERT_DATE", "SQL_CONVERT_DECIMAL", "SQL_CONVERT_DOUBLE", "SQL_CONVERT_FLOAT",
        "SQL_CONVERT_INTEGER", "SQL_CONVERT_LONGVARCHAR", "SQL_CONVERT_NUMERIC", "SQL_CONVERT_REAL",
        "SQL_CONVERT_SMALLINT", "SQL_CONVERT_TIME", "SQL_CONVERT_TIMESTAMP", "SQL_CONVERT_TINYINT",
        "SQL_CONVERT_VARBINARY", "SQL_CONVERT_VARCHAR", "SQL_CONVERT_LONGVARBINARY", "SQL_TXN_ISOLATION_OPTION",
        "SQL_ODBC_SQL_OPT_IEF", "SQL_CORRELATION_NAME", "SQL_NON_NULLABLE_COLUMNS", "SQL_DRIVER_HLIB",
        "SQL_DRIVER_ODBC_VER", "SQL_LOCK_TYPES", "SQL_POS_OPERATIONS", "SQL_POSITIONED_STATEMENTS",
        "SQL_GETDATA_EXTENSIONS", "SQL_BOOKMARK_PERSISTENCE", "SQL_STATIC_SENSITIVITY", "SQL_FILE_USAGE",
        "SQL_NULL_COLLATION", "SQL_ALTER_TABLE", "SQL_COLUMN_ALIAS", "SQL_GROUP_BY", "SQL_KEYWORDS",
        "SQL_ORDER_BY_COLUMNS_IN_SELECT", "SQL_OWNER_USAGE", "SQL_QUALIFIER_USAGE", "SQL_QUOTED_IDENTIFIER_CASE",
        "SQL_SPECIAL_CHARACTERS", "SQL_SUBQUERIES", "SQL_UNION", "SQL_MAX_COLUMNS_IN_GROUP_BY",
        "SQL_MAX_COLUMNS_IN_INDEX", "SQL_MAX_COLUMNS_IN_ORDER_BY", "SQL_MAX_COLUMNS_IN_SELECT",
        "SQL_MAX_COLUMNS_IN_TABLE", "SQL_MAX_INDEX_SIZE", "SQL_MAX_ROW_SIZE_INCLUDES_LONG", "SQL_MAX_ROW_SIZE",
        "SQL_MAX_STATEMENT_LEN", "SQL_MAX_TABLES_IN_SELECT", "SQL_MAX_USER_NAME_LEN", "SQL_MAX_CHAR_LITERAL_LEN",
        "SQL_TIMEDATE_ADD_INTERVALS", "SQL_TIMEDATE_DIFF_INTERVALS", "SQL_NEED_LONG_DATA_LEN",
        "SQL_MAX_BINARY_LITERAL_LEN", "SQL_LIKE_ESCAPE_CLAUSE", "SQL_QUALIFIER_LOCATION",
    };
    // Ties the table to the limit 114 tested below: a name added or lost stops the build.
    static_assert(sizeof s_apszNoms / sizeof s_apszNoms[0] == 115);
    if (nType < 0 || nType > 114 || !s_apszNoms[nType]) return "Unknown info type";
    return s_apszNoms[nType];
}

bool bNQDriverSpecificQuery(const wchar_t* pszTexte) {
    if (!pszTexte) return false;
    static const wchar_t kOpenFile[] = L"open file";
    // The terminator is compared too, so "OPEN FILE" matches but a text that goes on after it does
    // not. A shorter text differs at its own terminator, which ends the loop before anything past
    // it is read.
    for (size_t i = 0; i < sizeof kOpenFile / sizeof kOpenFile[0]; ++i)
        if (static_cast<wchar_t>(std::towlower(pszTexte[i])) != kOpenFile[i]) return false;
    return true;
}

bool bSaisieMotPasse() { return true; }
// Takes its arguments and writes nothing.
void Trace(const char*, ...) {}
void FillCtrl() {}
void FillCombo() {}
void FillList() {}
// The result of remove is ignored, so an absent file is no error.
void FreeTrace() { std::remove("c:\\ODBC.TRC"); }
