// The catalogue tables' columns, keys and type list, and the readers of a
// catalogue request.
#include "odbc/catalogue/NQOLEDBSchema.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "base/text/Echappement.h"
#include "odbc/catalogue/CorrespondanceLike.h"

namespace {

// ---- Column identifiers ----
// "4B564E514F" (the driver's mark), sixteen zeros, the table's and the
// column's numbers in two hexadecimal digits each, "00": distinct for every
// column of every table, fixed for the life of the driver.
constexpr int NB_RUBRIQUES_MAX = 19;
// Each slot holds 32 digits and a terminator. Every table gets 19 slots, the width of the largest
// one, gstTypeInfo; the slots past the end of a shorter table are filled as well but nothing
// points at them.
struct CIdentifiants {
    wchar_t asz[NQOSCHEMA_NOMBRE][NB_RUBRIQUES_MAX][33];
};
// Runs at compile time, so an index out of bounds here is a compile error. Table 2, column 10
// gives the mark, sixteen zeros, then "02", "0A" and "00".
constexpr CIdentifiants clGenereIdentifiants() {
    CIdentifiants r{};
    constexpr const wchar_t* pszHex = L"0123456789ABCDEF";
    for (int t = 0; t < NQOSCHEMA_NOMBRE; ++t)
        for (int c = 0; c < NB_RUBRIQUES_MAX; ++c) {
            wchar_t* p = r.asz[t][c];
            const wchar_t* pszMarque = L"4B564E514F";
            int i = 0;
            for (; pszMarque[i]; ++i) p[i] = pszMarque[i];
            // The mark leaves i at 10, so this fills positions 10 to 25, the sixteen zeros. A mark
            // of another length would change the number of zeros but not the place of the table
            // and column digits.
            for (; i < 26; ++i) p[i] = L'0';
            p[26] = pszHex[t >> 4];
            p[27] = pszHex[t & 15];
            p[28] = pszHex[c >> 4];
            p[29] = pszHex[c & 15];
            p[30] = L'0';
            p[31] = L'0';
            p[32] = 0;
        }
    return r;
}
// Must be an object with static storage: the column tables below are constexpr and keep pointers
// into it, which also stay valid for the whole run.
constexpr CIdentifiants gclIdentifiants = clGenereIdentifiants();
#define ID(t, c) gclIdentifiants.asz[t][c]

// Short names that keep the rows below readable. In these rows the integer types carry size 0,
// since only the text types have a size to give.
constexpr int U = NQO_TYPE_UNICODE, T = NQO_TYPE_TEXTE, I2 = NQO_TYPE_ENTIER2, I4 = NQO_TYPE_ENTIER4;

// In each of these tables the first argument of ID is the table's eNQOSCHEMA value and the second
// the column's place in the array. Inserting a column in the middle and renumbering the rest would
// change the identifiers of the columns after it.
constexpr STDescRub gstTables[] = {
    {L"TABLE_CAT", U, 512, ID(0, 0)},   {L"TABLE_SCHEM", U, 512, ID(0, 1)}, {L"TABLE_NAME", U, 512, ID(0, 2)},
    {L"TABLE_TYPE", U, 512, ID(0, 3)},  {L"REMARKS", T, 512, ID(0, 4)},
};
// Its nineteen columns use up NB_RUBRIQUES_MAX. A twentieth needs that constant raised first, or
// ID indexes past the row and the initialiser no longer compiles.
constexpr STDescRub gstTypeInfo[] = {
    {L"TYPE_NAME", U, 512, ID(1, 0)},          {L"DATA_TYPE", I2, 0, ID(1, 1)},
    {L"COLUMN_SIZE", I4, 0, ID(1, 2)},         {L"LITERAL_PREFIX", U, 512, ID(1, 3)},
    {L"LITERAL_SUFFIX", U, 512, ID(1, 4)},     {L"CREATE_PARAMS", U, 512, ID(1, 5)},
    {L"NULLABLE", I2, 0, ID(1, 6)},            {L"CASE_SENSITIVE", I2, 0, ID(1, 7)},
    {L"SEARCHABLE", I2, 0, ID(1, 8)},          {L"UNSIGNED_ATTRIBUTE", I2, 0, ID(1, 9)},
    {L"FIXED_PREC_SCALE", I2, 0, ID(1, 10)},   {L"AUTO_UNIQUE_VALUE", I2, 0, ID(1, 11)},
    {L"LOCAL_TYPE_NAME", U, 512, ID(1, 12)},   {L"MINIMUM_SCALE", I2, 0, ID(1, 13)},
    {L"MAXIMUM_SCALE", I2, 0, ID(1, 14)},      {L"SQL_DATA_TYPE", I2, 0, ID(1, 15)},
    {L"SQL_DATETIME_SUB", I2, 0, ID(1, 16)},   {L"NUM_PREC_RADIX", I4, 0, ID(1, 17)},
    {L"INTERVAL_PRECISION", I2, 0, ID(1, 18)},
};
constexpr STDescRub gstColumns[] = {
    {L"TABLE_CAT", U, 512, ID(2, 0)},          {L"TABLE_SCHEM", U, 512, ID(2, 1)},
    {L"TABLE_NAME", U, 512, ID(2, 2)},         {L"COLUMN_NAME", U, 512, ID(2, 3)},
    {L"DATA_TYPE", I2, 0, ID(2, 4)},           {L"TYPE_NAME", U, 512, ID(2, 5)},
    {L"COLUMN_SIZE", I4, 0, ID(2, 6)},         {L"BUFFER_LENGTH", I4, 0, ID(2, 7)},
    {L"DECIMAL_DIGITS", I2, 0, ID(2, 8)},      {L"NUM_PREC_RADIX", I4, 0, ID(2, 9)},
    {L"NULLABLE", I2, 0, ID(2, 10)},           {L"REMARKS", T, 512, ID(2, 11)},
    {L"COLUMN_DEF", U, 512, ID(2, 12)},        {L"SQL_DATA_TYPE", I2, 0, ID(2, 13)},
    {L"SQL_DATETIME_SUB", I2, 0, ID(2, 14)},   {L"CHAR_OCTET_LENGTH", I4, 0, ID(2, 15)},
    {L"ORDINAL_POSITION", I4, 0, ID(2, 16)},   {L"IS_NULLABLE", T, 50, ID(2, 17)},
};
constexpr STDescRub gstSpecialColumns[] = {
    {L"SCOPE", I2, 0, ID(3, 0)},         {L"COLUMN_NAME", U, 512, ID(3, 1)}, {L"DATA_TYPE", I2, 0, ID(3, 2)},
    {L"TYPE_NAME", U, 512, ID(3, 3)},    {L"COLUMN_SIZE", I4, 0, ID(3, 4)},  {L"BUFFER_LENGTH", I4, 0, ID(3, 5)},
    {L"DECIMAL_DIGITS", I2, 0, ID(3, 6)}, {L"PSEUDO_COLUMN", I2, 0, ID(3, 7)},
};
constexpr STDescRub gstPrimaryKeys[] = {
    {L"TABLE_CAT", U, 512, ID(4, 0)},   {L"TABLE_SCHEM", U, 512, ID(4, 1)}, {L"TABLE_NAME", U, 512, ID(4, 2)},
    {L"COLUMN_NAME", U, 512, ID(4, 3)}, {L"KEY_SEQ", I2, 0, ID(4, 4)},      {L"PK_NAME", U, 512, ID(4, 5)},
};
constexpr STDescRub gstProcedures[] = {
    {L"PROCEDURE_CAT", U, 512, ID(5, 0)},   {L"PROCEDURE_SCHEM", U, 512, ID(5, 1)},
    {L"PROCEDURE_NAME", U, 512, ID(5, 2)},  {L"NUM_INPUT_PARAMS", I4, 0, ID(5, 3)},
    {L"NUM_OUTPUT_PARAMS", I4, 0, ID(5, 4)}, {L"NUM_RESULT_SETS", I4, 0, ID(5, 5)},
    {L"REMARKS", T, 512, ID(5, 6)},          {L"PROCEDURE_TYPE", I2, 0, ID(5, 7)},
};
constexpr STDescRub gstStatistics[] = {
    {L"TABLE_CAT", U, 512, ID(6, 0)},       {L"TABLE_SCHEM", U, 512, ID(6, 1)},
    {L"TABLE_NAME", U, 512, ID(6, 2)},      {L"NON_UNIQUE", I2, 0, ID(6, 3)},
    {L"INDEX_QUALIFIER", U, 512, ID(6, 4)}, {L"INDEX_NAME", U, 512, ID(6, 5)},
    {L"TYPE", I2, 0, ID(6, 6)},             {L"ORDINAL_POSITION", I4, 0, ID(6, 7)},
    {L"COLUMN_NAME", U, 512, ID(6, 8)},     {L"ASC_OR_DESC", T, 1, ID(6, 9)},
    {L"CARDINALITY", I4, 0, ID(6, 10)},     {L"PAGES", I4, 0, ID(6, 11)},
    {L"FILTER_CONDITION", T, 512, ID(6, 12)},
};
// The text type is not uniform here: FKTABLE_CAT, FKTABLE_NAME, FKCOLUMN_NAME and FK_NAME are T
// while their primary key counterparts are U, so a column's type has to be read from its own
// entry.
constexpr STDescRub gstForeignKeys[] = {
    {L"PKTABLE_CAT", U, 512, ID(7, 0)},    {L"PKTABLE_SCHEM", U, 512, ID(7, 1)},
    {L"PKTABLE_NAME", U, 512, ID(7, 2)},   {L"PKCOLUMN_NAME", U, 512, ID(7, 3)},
    {L"FKTABLE_CAT", T, 512, ID(7, 4)},    {L"FKTABLE_SCHEM", U, 512, ID(7, 5)},
    {L"FKTABLE_NAME", T, 512, ID(7, 6)},   {L"FKCOLUMN_NAME", T, 512, ID(7, 7)},
    {L"KEY_SEQ", I2, 0, ID(7, 8)},         {L"UPDATE_RULE", I2, 0, ID(7, 9)},
    {L"DELETE_RULE", I2, 0, ID(7, 10)},    {L"FK_NAME", T, 512, ID(7, 11)},
    {L"PK_NAME", U, 512, ID(7, 12)},       {L"DEFERRABILITY", I2, 0, ID(7, 13)},
};
#undef ID

// Takes the array by reference so that its length comes from its type: a column added to a table
// is counted without further change, and a plain pointer is refused by the compiler.
template <size_t N>
constexpr int nNb(const STDescRub (&)[N]) {
    return int(N);
}
// The table's number goes into both w3 and the last byte, the only parts that differ between keys:
// clCle(3) has w3 0x4003 and ends in 0x03.
constexpr STCleSchema clCle(int i) {
    return {0x4B564E51u, 0x0DBC, uint16_t(0x4000 + i), {0x80, 0x4E, 0x51, 0x4F, 0x53, 0x43, 0x48, uint8_t(i)}};
}

}  // namespace

// One number ties each row together: its index, the argument of clCle, the table number inside its
// columns' identifiers and its eNQOSCHEMA value are equal. Moving or inserting a row means
// changing all four.
const STRemplissageTableSchema CNQOLEDBSchema::gTabSchemas[NQOSCHEMA_NOMBRE] = {
    {L"__ODBC_SQL_TABLES__", clCle(0), gstTables, nNb(gstTables), NQOSCHEMA_TABLES},
    {L"__ODBC_SQL_TYPEINFO__", clCle(1), gstTypeInfo, nNb(gstTypeInfo), NQOSCHEMA_TYPEINFO},
    {L"__ODBC_SQL_COLUMNS__", clCle(2), gstColumns, nNb(gstColumns), NQOSCHEMA_COLUMNS},
    {L"__ODBC_SQL_SPECIALCOLUMNS__", clCle(3), gstSpecialColumns, nNb(gstSpecialColumns),
     NQOSCHEMA_SPECIALCOLUMNS},
    {L"__ODBC_SQL_PRIMARYKEYS__", clCle(4), gstPrimaryKeys, nNb(gstPrimaryKeys), NQOSCHEMA_PRIMARYKEYS},
    {L"__ODBC_SQL_PROCEDURES__", clCle(5), gstProcedures, nNb(gstProcedures), NQOSCHEMA_PROCEDURES},
    {L"__ODBC_SQL_STATISTICS__", clCle(6), gstStatistics, nNb(gstStatistics), NQOSCHEMA_STATISTICS},
    {L"__ODBC_SQL_FOREIGNKEYS__", clCle(7), gstForeignKeys, nNb(gstForeignKeys), NQOSCHEMA_FOREIGNKEYS},
};

// The array is static and constant: the caller keeps the pointer as long as it likes and frees
// nothing.
const STRemplissageTableSchema* CNQOLEDBSchema::pGetTabRemplissageTableSchema(int& nNombre) {
    nNombre = NQOSCHEMA_NOMBRE;
    return gTabSchemas;
}

int NQO_nGetIndexSchema(int nNombre, const STRemplissageTableSchema* pTab, const STCleSchema& clCle) {
    if (!pTab) return -1;
    // Keys are compared on all their fields, and the first equal one wins. A count of zero or less
    // skips the loop and ends in -1.
    for (int i = 0; i < nNombre; ++i)
        if (pTab[i].clCle == clCle) return i;
    return -1;
}

// The type list; BIGINT keeps the column size 4 that clients have always
// been given.
const STSQLTypeInfo gstTabTypeInfo[NQO_NB_TYPEINFO] = {
    {1, L"CHAR", 1, 0},          {12, L"VARCHAR", 12, 0},       {8, L"DOUBLE PRECISION", 8, 8},
    {4, L"INTEGER", 4, 4},       {5, L"SMALLINT", 5, 2},        {-6, L"TINYINT", -6, 1},
    {-5, L"BIGINT", -5, 4},      {7, L"REAL", 7, 4},            {9, L"DATE", 91, 8},
    {10, L"TIME", 92, 4},        {2, L"DECIMAL", 2, 4},         {-2, L"BINARY", -2, 0},
    {-4, L"BLOB", -4, 0},        {6, L"FLOAT", 6, 4},           {-1, L"CLOB", -1, 0},
    {-9, L"NVARCHAR", -9, 0},    {-10, L"NCLOB", -10, 0},       {-11, L"UUID", -11, 0},
};

int NQO_nLignesTypeInfo(int nTypeDonnee, int anIndices[NQO_NB_TYPEINFO]) {
    if (nTypeDonnee == 0) {
        for (int i = 0; i < NQO_NB_TYPEINFO; ++i) anIndices[i] = i;
        return NQO_NB_TYPEINFO;
    }
    // Code 1 is answered directly with entry 0, CHAR, which is why the search below can start at
    // entry 1.
    if (nTypeDonnee == 1) {
        anIndices[0] = 0;
        return 1;
    }
    // Either code finds the entry: 9 and 91 both give index 8, DATE. The search stops at the first
    // hit, so a specific code never gives more than one row.
    for (int i = 1; i < NQO_NB_TYPEINFO; ++i)
        if (gstTabTypeInfo[i].nTypeODBC2 == nTypeDonnee || gstTabTypeInfo[i].nTypeODBC3 == nTypeDonnee) {
            anIndices[0] = i;
            return 1;
        }
    // Nothing was written to anIndices; only the first entries, as many as the count answered, are
    // meaningful.
    return 0;
}

bool NQO_bTexteArgument(const wchar_t* psz, int nLongueur, CTexteSchema& clTexte) {
    // Cleared before any test, so a reused object keeps nothing of an earlier call, even when the
    // answer is false.
    clTexte = CTexteSchema{};
    // Comes before the length is looked at, because a null text is accepted with any length,
    // negative ones included.
    if (!psz) return true;
    if (nLongueur == -3)
        nLongueur = int(wcslen(psz));
    else if (nLongueur < 0)
        return false;
    // A text of length 0 is given yet empty: bDonne is true while bNonVide() is false.
    clTexte.bDonne = true;
    // Copies exactly nLongueur characters, so with an explicit length the caller's text needs no
    // terminator.
    clTexte.s.assign(psz, size_t(nLongueur));
    return true;
}

std::wstring NQO_sNomTable(const CTexteSchema& clTable) {
    std::wstring s = clTable.s;
    // The escapes are removed in place in the copy, and the length answered cuts off what is left
    // over at the end: "A\_B" goes from four characters to "A_B", three.
    s.resize(nPurgeEscapeUnderscore(s.data(), s.size(), L'\\'));
    return s;
}

std::wstring NQO_sMajuscule(std::wstring s) {
    // Unicode case whatever the process's locale (the C locale of a client
    // would leave accented letters as they are: "RéF").
    static const locale_t hUnicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // Maps one character to one character, so the text keeps its length. If the locale could not
    // be created, the process's own locale decides the case.
    for (wchar_t& c : s) c = wchar_t(hUnicode ? towupper_l(wint_t(c), hUnicode) : std::towupper(wint_t(c)));
    return s;
}

std::vector<std::wstring> NQO_LignesListe(const std::wstring& s) {
    std::vector<std::wstring> a;
    size_t d = 0;
    // For "A", CR LF, CR LF, "B", d goes 0, 3, 5, 8 and the lines are "A" and "B".
    while (d < s.size()) {
        size_t f = s.find(L"\r\n", d);
        // The last line needs no CR LF after it.
        if (f == std::wstring::npos) f = s.size();
        if (f > d) a.push_back(s.substr(d, f - d));
        // After the last line d lies beyond the end of the text; the loop's test stops there
        // before substr could be given that position.
        d = f + 2;
    }
    return a;
}

std::vector<std::wstring> NQO_ChampsLigne(const std::wstring& s) {
    std::vector<std::wstring> a;
    size_t d = 0;
    for (;;) {
        const size_t f = s.find(L'\t', d);
        // Empty fields are kept, unlike empty lines, because callers find a field by its number:
        // "A", tab, tab, "3" gives "A", "" and "3". An empty text gives one empty field.
        a.push_back(s.substr(d, f == std::wstring::npos ? f : f - d));
        if (f == std::wstring::npos) return a;
        d = f + 1;
    }
}

namespace {

// A part of the table-types text without the blanks and quotes around it.
std::wstring sPartieNette(const std::wstring& s) {
    // Trims from both ends in any mix of the four characters, so " 'VIEW' " becomes "VIEW". A text
    // made only of them leaves d equal to f and gives an empty result.
    size_t d = 0, f = s.size();
    auto bBord = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\'' || c == L'"'; };
    while (d < f && bBord(s[d])) ++d;
    while (f > d && bBord(s[f - 1])) --f;
    return s.substr(d, f - d);
}

}  // namespace

int NQO_nTypesTablesDemandes(const CTexteSchema& clTypes) {
    if (!clTypes.bNonVide()) return NQO_LISTE_TABLES;
    // Only a "%" standing alone has this meaning. As one part of a list it names neither kind and
    // adds nothing.
    if (sPartieNette(clTypes.s) == L"%") return NQO_LISTE_TABLES | NQO_LISTE_VUES;
    int n = 0;
    size_t d = 0;
    for (;;) {
        const size_t f = clTypes.s.find(L',', d);
        const std::wstring sPartie = NQO_sMajuscule(sPartieNette(clTypes.s.substr(d, f == std::wstring::npos ? f : f - d)));
        // The word is searched for inside the part, so "SYSTEM TABLE" also asks for tables. The
        // bits add up over the parts: "'TABLE','VIEW'" gives 1 | 2 = 3.
        if (sPartie.find(L"TABLE") != std::wstring::npos) n |= NQO_LISTE_TABLES;
        if (sPartie.find(L"VIEW") != std::wstring::npos) n |= NQO_LISTE_VUES;
        if (f == std::wstring::npos) break;
        d = f + 1;
    }
    return n;
}

namespace {

// A decimal field of a list line; 0 when it is not a number.
int nChamp(const std::wstring& s) {
    wchar_t* pFin = nullptr;
    // Reading stops at the first character that is not part of the number, so "12AB" gives 12.
    const long n = wcstol(s.c_str(), &pFin, 10);
    if (pFin == s.c_str()) return 0;
    // A long can be wider than an int, so larger values are held at the limits instead of being
    // cut by the conversion. The lower limit is -0x7FFFFFFF, the mirror of the upper one.
    if (n > 0x7FFFFFFFL) return 0x7FFFFFFF;
    if (n < -0x7FFFFFFFL) return -0x7FFFFFFF;
    return int(n);
}

}  // namespace

std::vector<STLigneRubrique> NQO_LignesRubriques(const std::wstring& sListe) {
    std::vector<STLigneRubrique> a;
    // The whole list is upper-cased before it is split, so captions are changed along with names.
    for (const std::wstring& sLigne : NQO_LignesListe(NQO_sMajuscule(sListe))) {
        std::vector<std::wstring> aChamps = NQO_ChampsLigne(sLigne);
        // Pads short lines so that fields 0 to 5 can be read without a check. A missing number is
        // then an empty field, which nChamp turns into 0; longer lines keep their extra fields,
        // which are not used.
        aChamps.resize(std::max<size_t>(aChamps.size(), 6));
        a.push_back({aChamps[0], nChamp(aChamps[2]), nChamp(aChamps[3]), nChamp(aChamps[4]), aChamps[5]});
    }
    return a;
}

std::vector<STColonneSchema> NQO_ColonnesTable(const std::vector<STLigneRubrique>& aLignes,
                                               const CTexteSchema& clMotif) {
    std::vector<STColonneSchema> a;
    int nPosition = 0;
    for (const STLigneRubrique& l : aLignes) {
        // Counted before any item is left out, so a position is the item's place in the full list:
        // if the second of three items is skipped, the third still has position 3.
        ++nPosition;
        // Dimensions 0 and 1 both mean a simple item, which gives one row without a suffix.
        const int n = l.nDimension == 0 ? 1 : l.nDimension;
        if (n < 0) continue;
        auto bMotif = [&](const std::wstring& s) {
            // The pattern is used as it stands, escapes included, and the match respects case;
            // names built by NQO_LignesRubriques are in upper case, so the pattern must be too in
            // order to find them.
            return NQO_eMatchTextLike(s.data(), s.data() + s.size(), clMotif.s.data(),
                                      clMotif.s.data() + clMotif.s.size()) == NQOLIKE_OUI;
        };
        // The emptiness test is needed because an empty pattern matches only an empty name. When
        // the item's own name matches, all its elements are listed without further tests.
        const bool bRubrique = !clMotif.bNonVide() || bMotif(l.sNom);
        for (int k = 1; k <= n; ++k) {
            std::wstring sColonne = n == 1 ? l.sNom : l.sNom + L"_" + std::to_wstring(k);
            // Reached with bRubrique false only when the item's name failed. A simple item has no
            // other name to try; an array NAME of dimension 3 with the pattern "NAME\_2" keeps
            // just k = 2.
            if (!bRubrique && (n == 1 || !bMotif(sColonne))) continue;
            // The elements of an array differ only in name: type, size, caption and position are
            // those of the item.
            a.push_back({std::move(sColonne), l.nType, l.nTaille, l.sLibelle, nPosition});
        }
    }
    return a;
}
