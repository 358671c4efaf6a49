// The information values and the supported functions of the driver.
#include "odbc/information/InformationODBC.h"

#include <cstring>
#include <cwchar>

namespace {

enum eGENRE : int {
    GENRE_E16,    // a 16-bit number
    GENRE_E32,    // a 32-bit number
    GENRE_TEXTE,  // a fixed text
    GENRE_CONNEXION,  // a text or number from the connection
};

struct STInfo {
    int nType;
    eGENRE eGenre;
    uint32_t nValeur;
    const wchar_t* pszTexte;
};

// The driver's version text "%02d.%02d.%02d%02d" of 25, 0, 211, 0.
constexpr const wchar_t* PSZ_VERSION = L"25.00.21100";
// Number sign, dollar sign, circumflex accent, double quote, apostrophe,
// square brackets, parentheses, ampersand, superscript two.
constexpr const wchar_t* PSZ_SPECIAUX = L"#$^\"'[]()&\u00B2";

// Information types by their standard numbers. The ranges of 32-bit
// answers are in stGetInfo below.
constexpr STInfo gstInfos[] = {
    {0, GENRE_E16, 1, nullptr},      // SQL_ACTIVE_CONNECTIONS
    {1, GENRE_E16, 1, nullptr},      // SQL_ACTIVE_STATEMENTS
    {118, GENRE_E16, 1, nullptr},    // SQL_SQL_CONFORMANCE
    {2, GENRE_CONNEXION, 0, nullptr},  // SQL_DATA_SOURCE_NAME
    {6, GENRE_TEXTE, 0, L"kv250nqo64.so"},  // SQL_DRIVER_NAME
    {7, GENRE_TEXTE, 0, PSZ_VERSION},       // SQL_DRIVER_VER
    {8, GENRE_E32, 191, nullptr},    // SQL_FETCH_DIRECTION
    {9, GENRE_E16, 2, nullptr},      // SQL_ODBC_API_CONFORMANCE
    {23, GENRE_E16, 2, nullptr},     // SQL_CURSOR_COMMIT_BEHAVIOR
    {24, GENRE_E16, 2, nullptr},     // SQL_CURSOR_ROLLBACK_BEHAVIOR
    {46, GENRE_E16, 2, nullptr},     // SQL_TXN_CAPABLE
    {74, GENRE_E16, 2, nullptr},     // SQL_CORRELATION_NAME
    {84, GENRE_E16, 2, nullptr},     // SQL_FILE_USAGE
    {88, GENRE_E16, 2, nullptr},     // SQL_GROUP_BY
    {114, GENRE_E16, 2, nullptr},    // SQL_QUALIFIER_LOCATION
    {13, GENRE_TEXTE, 0, L"NQSQL"},  // SQL_SERVER_NAME
    {14, GENRE_TEXTE, 0, L"\\"},     // SQL_SEARCH_PATTERN_ESCAPE
    {15, GENRE_E16, 0, nullptr},     // SQL_ODBC_SQL_CONFORMANCE
    {22, GENRE_E16, 0, nullptr},     // SQL_CONCAT_NULL_BEHAVIOR
    {26, GENRE_E16, 0, nullptr},     // SQL_DEFAULT_TXN_ISOLATION
    {32, GENRE_E16, 0, nullptr},     // SQL_MAX_OWNER_NAME_LEN
    {34, GENRE_E16, 0, nullptr},     // SQL_MAX_QUALIFIER_NAME_LEN
    {75, GENRE_E16, 0, nullptr},     // SQL_NON_NULLABLE_COLUMNS
    {85, GENRE_E16, 0, nullptr},     // SQL_NULL_COLLATION
    {16, GENRE_CONNEXION, 0, nullptr},  // SQL_DATABASE_NAME
    {17, GENRE_CONNEXION, 0, nullptr},  // SQL_DBMS_NAME
    {18, GENRE_TEXTE, 0, L"20.00.0000"},  // SQL_DBMS_VER
    {19, GENRE_TEXTE, 0, L"Y"},      // SQL_ACCESSIBLE_TABLES
    {20, GENRE_TEXTE, 0, L"Y"},      // SQL_ACCESSIBLE_PROCEDURES
    {27, GENRE_TEXTE, 0, L"Y"},      // ORDER BY on computed terms
    {36, GENRE_TEXTE, 0, L"Y"},      // SQL_MULT_RESULT_SETS
    {37, GENRE_TEXTE, 0, L"Y"},      // SQL_MULTIPLE_ACTIVE_TXN
    {73, GENRE_TEXTE, 0, L"Y"},      // SQL_ODBC_SQL_OPT_IEF
    {87, GENRE_TEXTE, 0, L"Y"},      // SQL_COLUMN_ALIAS
    {111, GENRE_TEXTE, 0, L"Y"},     // SQL_NEED_LONG_DATA_LEN
    {113, GENRE_TEXTE, 0, L"Y"},     // SQL_LIKE_ESCAPE_CLAUSE
    {21, GENRE_TEXTE, 0, L"N"},      // SQL_PROCEDURES
    {25, GENRE_TEXTE, 0, L"N"},      // SQL_DATA_SOURCE_READ_ONLY
    {38, GENRE_TEXTE, 0, L"N"},      // SQL_OUTER_JOINS
    {90, GENRE_TEXTE, 0, L"N"},      // SQL_ORDER_BY_COLUMNS_IN_SELECT
    {10003, GENRE_TEXTE, 0, L"N"},   // SQL_CATALOG_NAME
    {28, GENRE_E16, 4, nullptr},     // SQL_IDENTIFIER_CASE: mixed
    {29, GENRE_TEXTE, 0, L"\""},     // SQL_IDENTIFIER_QUOTE_CHAR
    {30, GENRE_E16, 255, nullptr},   // SQL_MAX_COLUMN_NAME_LEN
    {31, GENRE_E16, 255, nullptr},   // SQL_MAX_CURSOR_NAME_LEN
    {33, GENRE_E16, 255, nullptr},   // SQL_MAX_PROCEDURE_NAME_LEN
    {35, GENRE_E16, 255, nullptr},   // SQL_MAX_TABLE_NAME_LEN
    {10005, GENRE_E16, 255, nullptr},  // SQL_MAX_IDENTIFIER_LEN
    {39, GENRE_TEXTE, 0, L"Propri\u00E9taire"},  // SQL_OWNER_TERM
    {40, GENRE_TEXTE, 0, L"stored procedure"},   // SQL_PROCEDURE_TERM
    {41, GENRE_TEXTE, 0, L"~"},      // SQL_QUALIFIER_NAME_SEPARATOR
    {42, GENRE_TEXTE, 0, L"A&nalyse"},  // SQL_QUALIFIER_TERM
    {43, GENRE_E32, 1, nullptr},     // SQL_SCROLL_CONCURRENCY
    {78, GENRE_E32, 1, nullptr},     // SQL_LOCK_TYPES
    {44, GENRE_E32, 23, nullptr},    // SQL_SCROLL_OPTIONS
    {45, GENRE_TEXTE, 0, L"Tables"},  // SQL_TABLE_TERM
    {47, GENRE_TEXTE, 0, L""},       // SQL_USER_NAME
    {89, GENRE_TEXTE, 0, L""},       // SQL_KEYWORDS
    {72, GENRE_CONNEXION, 0, nullptr},  // SQL_TXN_ISOLATION_OPTION
    {77, GENRE_TEXTE, 0, L"03.50"},  // SQL_DRIVER_ODBC_VER
    {79, GENRE_E32, 31, nullptr},    // SQL_POS_OPERATIONS
    {95, GENRE_E32, 31, nullptr},    // SQL_SUBQUERIES
    {81, GENRE_E32, 15, nullptr},    // SQL_GETDATA_EXTENSIONS
    {146, GENRE_E32, 15, nullptr},   // SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1
    {150, GENRE_E32, 15, nullptr},   // SQL_KEYSET_CURSOR_ATTRIBUTES1
    {167, GENRE_E32, 15, nullptr},   // SQL_STATIC_CURSOR_ATTRIBUTES1
    {82, GENRE_E32, 82, nullptr},    // SQL_BOOKMARK_PERSISTENCE
    {83, GENRE_E32, 7, nullptr},     // SQL_STATIC_SENSITIVITY
    {144, GENRE_E32, 7, nullptr},    // SQL_DYNAMIC_CURSOR_ATTRIBUTES1
    {86, GENRE_E32, 1000, nullptr},  // SQL_ALTER_TABLE
    {93, GENRE_E16, 3, nullptr},     // SQL_QUOTED_IDENTIFIER_CASE: case-sensitive
    {94, GENRE_TEXTE, 0, PSZ_SPECIAUX},  // SQL_SPECIAL_CHARACTERS
    {160, GENRE_E32, 7943, nullptr},  // SQL_SQL92_PREDICATES
    {169, GENRE_E32, 127, nullptr},   // SQL_AGGREGATE_FUNCTIONS
    {80, GENRE_E32, 0, nullptr},     // SQL_POSITIONED_STATEMENTS
    {91, GENRE_E32, 0, nullptr},     // SQL_OWNER_USAGE
    {92, GENRE_E32, 0, nullptr},     // SQL_QUALIFIER_USAGE
    {112, GENRE_E32, 0, nullptr},    // SQL_MAX_BINARY_LITERAL_LEN
    {115, GENRE_E32, 0, nullptr},    // SQL_OJ_CAPABILITIES
    {145, GENRE_E32, 0, nullptr},    // SQL_DYNAMIC_CURSOR_ATTRIBUTES2
    {151, GENRE_E32, 0, nullptr},    // SQL_KEYSET_CURSOR_ATTRIBUTES2
    {161, GENRE_E32, 0, nullptr},    // SQL_SQL92_RELATIONAL_JOIN_OPERATORS
    {168, GENRE_E32, 0, nullptr},    // SQL_STATIC_CURSOR_ATTRIBUTES2
    {173, GENRE_E32, 0x1FFFDFF, nullptr},  // SQL_CONVERT_GUID
    // SQL_UNION (96) to SQL_MAX_CHAR_LITERAL_LEN (108) answer 0. The
    // standard gives seven of them 16 bits, and one is a "Y"/"N" text: a
    // 32-bit write would run past the client's variable.
    {97, GENRE_E16, 0, nullptr},     // SQL_MAX_COLUMNS_IN_GROUP_BY
    {98, GENRE_E16, 0, nullptr},     // SQL_MAX_COLUMNS_IN_INDEX
    {99, GENRE_E16, 0, nullptr},     // SQL_MAX_COLUMNS_IN_ORDER_BY
    {100, GENRE_E16, 0, nullptr},    // SQL_MAX_COLUMNS_IN_SELECT
    {101, GENRE_E16, 0, nullptr},    // SQL_MAX_COLUMNS_IN_TABLE
    {103, GENRE_TEXTE, 0, L"N"},     // SQL_MAX_ROW_SIZE_INCLUDES_LONG
    {106, GENRE_E16, 0, nullptr},    // SQL_MAX_TABLES_IN_SELECT
    {107, GENRE_E16, 0, nullptr},    // SQL_MAX_USER_NAME_LEN
};

constexpr int SQL_TXN_ISOLATION_OPTION = 72;
constexpr int SQL_ASYNC_MODE = 10021;

bool bCherche(int nType, STInfo& st) {
    for (const STInfo& s : gstInfos)
        if (s.nType == nType) {
            st = s;
            return true;
        }
    // SQL_CONVERT_FUNCTIONS (48) to SQL_TIMEDATE_FUNCTIONS (52), SQL_UNION
    // (96) to SQL_MAX_CHAR_LITERAL_LEN (108) (those of the table aside).
    if ((nType >= 48 && nType <= 52) || (nType >= 96 && nType <= 108)) {
        st = {nType, GENRE_E32, 0, nullptr};
        return true;
    }
    // SQL_CONVERT_BIGINT (53) to SQL_CONVERT_LONGVARBINARY (71), SQL_CONVERT_WCHAR
    // (122) to SQL_CONVERT_WVARCHAR (126): every conversion but to LONGVARCHAR.
    if ((nType >= 53 && nType <= 71) || (nType >= 122 && nType <= 126)) {
        st = {nType, GENRE_E32, 0x1FFFDFF, nullptr};
        return true;
    }
    return false;
}

const wchar_t* pszConnexion(int nType, const STInfoConnexionODBC& c) {
    const wchar_t* psz = nullptr;
    switch (nType) {
        case 2: psz = c.pszDSN; break;
        case 16: psz = c.pszCatalogue; break;
        case 17: psz = c.pszDBMS; break;
        default: return nullptr;
    }
    return psz ? psz : L"";
}

}  // namespace

const wchar_t* NQO_pszInfoTexte(int nType, const STInfoConnexionODBC& clConnexion) {
    STInfo st{};
    if (!bCherche(nType, st)) return nullptr;
    if (st.eGenre == GENRE_TEXTE) return st.pszTexte;
    if (st.eGenre == GENRE_CONNEXION) return pszConnexion(nType, clConnexion);
    return nullptr;
}

eNQOINFO NQO_eGetInfo(int nType, const STInfoConnexionODBC& clConnexion, void* pValeur, int nTailleOctets,
                      int16_t* pnLongueur) {
    if (nType == SQL_ASYNC_MODE) {
        // SQL_AM_NONE; the length is not written.
        if (pValeur) std::memset(pValeur, 0, 4);
        return NQOINFO_OK;
    }
    STInfo st{};
    if (!bCherche(nType, st)) return NQOINFO_INCONNU;
    if (nType == SQL_TXN_ISOLATION_OPTION) st = {nType, GENRE_E32, clConnexion.bServeur ? 7u : 1u, nullptr};
    const wchar_t* psz = st.eGenre == GENRE_TEXTE ? st.pszTexte : pszConnexion(nType, clConnexion);
    if (st.eGenre == GENRE_E16) {
        const uint16_t n = uint16_t(st.nValeur);
        if (pValeur) std::memcpy(pValeur, &n, 2);
        if (pnLongueur) *pnLongueur = 2;
        return NQOINFO_OK;
    }
    if (st.eGenre == GENRE_E32) {
        const uint32_t n = st.nValeur;
        if (pValeur) std::memcpy(pValeur, &n, 4);
        if (pnLongueur) *pnLongueur = 4;
        return NQOINFO_OK;
    }
    const size_t nCaracteres = wcslen(psz);
    const size_t nOctets = nCaracteres * sizeof(wchar_t);
    if (pnLongueur) *pnLongueur = int16_t(nOctets > 0x7FFF ? 0x7FFF : nOctets);
    if (!pValeur) return NQOINFO_OK;
    const size_t nPlace = nTailleOctets > 0 ? size_t(nTailleOctets) / sizeof(wchar_t) : 0;
    if (nPlace == 0) return nCaracteres ? NQOINFO_TRONQUE : NQOINFO_OK;
    const size_t nCopie = nCaracteres < nPlace ? nCaracteres : nPlace - 1;
    wchar_t* pszSortie = static_cast<wchar_t*>(pValeur);
    std::memcpy(pszSortie, psz, nCopie * sizeof(wchar_t));
    pszSortie[nCopie] = 0;
    return nCopie < nCaracteres ? NQOINFO_TRONQUE : NQOINFO_OK;
}

// ---- Functions ----

int SQLGetFunctionUnique(int nFonction) {
    // Functions the manager maps onto the driver's are reported as there:
    // an application told they are missing would not call them. 22
    // (SQLSetParam) and 1002 (SQLBindParam) are SQLBindParameter; 42, 46,
    // 50 and 51 the ODBC 2 option functions (SQLGetConnectOption,
    // SQLGetStmtOption, SQLSetConnectOption, SQLSetStmtOption), the
    // connection and statement attributes. SQLParamOptions (64) is not:
    // arrays of parameters are refused.
    struct { int nDebut, nFin; } static constexpr astPlages[] = {
        {4, 9},      {11, 13},    {16, 21},    {22, 22},    {40, 41},    {42, 42},   {43, 45},
        {46, 46},    {47, 49},    {50, 51},    {52, 54},    {57, 63},    {65, 67},   {70, 72},
        {1001, 1001}, {1002, 1002}, {1003, 1012}, {1014, 1014}, {1016, 1021},
    };
    for (const auto& p : astPlages)
        if (nFonction >= p.nDebut && nFonction <= p.nFin) return 1;
    return 0;
}

void NQO_GetFunctions(int nFonction, uint16_t* pnSupporte) {
    if (!pnSupporte) return;
    if (nFonction == NQO_API_ALL_FUNCTIONS) {
        for (int i = 0; i < 100; ++i) pnSupporte[i] = uint16_t(SQLGetFunctionUnique(i));
        return;
    }
    if (nFonction == NQO_API_ODBC3_ALL_FUNCTIONS) {
        std::memset(pnSupporte, 0, NQO_API_ODBC3_ALL_FUNCTIONS_SIZE * sizeof(uint16_t));
        for (int i = 0; i <= 1025 && i / 16 < NQO_API_ODBC3_ALL_FUNCTIONS_SIZE; ++i)
            if (SQLGetFunctionUnique(i)) pnSupporte[i / 16] = uint16_t(pnSupporte[i / 16] | (1u << (i % 16)));
        return;
    }
    *pnSupporte = uint16_t(SQLGetFunctionUnique(nFonction));
}
