// The catalogue tables of the ODBC driver: the eight result sets of the
// catalogue functions (SQLTablesW, SQLColumnsW ... and SQLGetTypeInfoW),
// each an in-memory data file of the engine described once per connection
// with the columns ODBC prescribes and refilled on each call; the type list
// of SQLGetTypeInfoW; the request a catalogue entry point hands its fill;
// and what the fills read of it (table types, table names, type rows, the
// lines of the engine's item lists).
//
// The connection describes the tables from gTabSchemas, finds one by its
// key (NQO_nGetIndexSchema) and runs the fill named by its entry; the fills
// themselves belong to the connection, which holds the engine context.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One column of a catalogue table: its name, engine item type (29 Unicode
// text, 2 text, 3 16-bit integer, 5 32-bit integer), size (given to the
// engine for the two text types only) and identifier (32 upper-case
// hexadecimal digits, distinct for every column of every table).
struct STDescRub {
    const wchar_t* pszNom;
    int nType;
    int nTaille;
    const wchar_t* pszIdentifiant;
};

// The key of a catalogue table (a GUID).
struct STCleSchema {
    uint32_t dw1;
    uint16_t w2;
    uint16_t w3;
    uint8_t aby4[8];
    bool operator==(const STCleSchema&) const = default;
};

// The catalogue tables, in the order of gTabSchemas; also the fill each
// entry names.
enum eNQOSCHEMA : int {
    NQOSCHEMA_TABLES = 0,
    NQOSCHEMA_TYPEINFO = 1,
    NQOSCHEMA_COLUMNS = 2,
    NQOSCHEMA_SPECIALCOLUMNS = 3,
    NQOSCHEMA_PRIMARYKEYS = 4,
    NQOSCHEMA_PROCEDURES = 5,
    NQOSCHEMA_STATISTICS = 6,
    NQOSCHEMA_FOREIGNKEYS = 7,
    NQOSCHEMA_NOMBRE = 8,
};

struct STRemplissageTableSchema {
    const wchar_t* pszNomTable;
    STCleSchema clCle;
    const STDescRub* pstRubriques;
    int nNbRubrique;
    eNQOSCHEMA eRemplissage;
};

// Engine item types of the catalogue columns.
constexpr int NQO_TYPE_TEXTE = 2;
constexpr int NQO_TYPE_ENTIER2 = 3;
constexpr int NQO_TYPE_ENTIER4 = 5;
constexpr int NQO_TYPE_UNICODE = 29;
// The option text of the Unicode columns.
inline constexpr const wchar_t* NQO_OPTION_UNICODE = L"##FASTSORT##";

class CNQOLEDBSchema {
public:
    // The eight tables, their count through nNombre.
    static const STRemplissageTableSchema* pGetTabRemplissageTableSchema(int& nNombre);
    static const STRemplissageTableSchema gTabSchemas[NQOSCHEMA_NOMBRE];
};

// Index of the entry whose key is clCle, -1 when none.
int NQO_nGetIndexSchema(int nNombre, const STRemplissageTableSchema* pTab, const STCleSchema& clCle);

// ---- The type list of SQLGetTypeInfoW ----
struct STSQLTypeInfo {
    int16_t nTypeODBC2;
    const wchar_t* pszNom;
    int16_t nTypeODBC3;
    int32_t nTaille;
};
constexpr int NQO_NB_TYPEINFO = 18;
extern const STSQLTypeInfo gstTabTypeInfo[NQO_NB_TYPEINFO];
// The rows of the type list for a requested data type, as indexes into
// gstTabTypeInfo: 0 (SQL_ALL_TYPES) every entry in order; 1 the first;
// another code the first entry from the second on whose ODBC 2 or ODBC 3
// code it is, none when no entry has it. Answers the count.
int NQO_nLignesTypeInfo(int nTypeDonnee, int anIndices[NQO_NB_TYPEINFO]);

// ---- The request of a catalogue call ----
// An argument text of a catalogue function, with whether it was given at
// all (a null pointer) and its characters as the explicit length said.
struct CTexteSchema {
    bool bDonne = false;
    std::wstring s;
    bool bNonVide() const { return bDonne && !s.empty(); }
};
// The argument text psz of length nLongueur (characters; SQL_NTS, -3: up
// to the terminator). False for another negative length (the entry point
// answers HY090); a null text is "not given" whatever the length.
bool NQO_bTexteArgument(const wchar_t* psz, int nLongueur, CTexteSchema& clTexte);

// STParamRemplissageSchema: what an entry point hands the fill of its table.
struct STParamRemplissageSchema {
    CTexteSchema clCatalogue;
    CTexteSchema clSchema;
    CTexteSchema clTable;
    CTexteSchema clTypesTable;  // SQLTablesW
    int16_t nUnique = 0;        // SQLStatisticsW
    int16_t nTypeIdentifiant = 0;  // SQLSpecialColumnsW
    int16_t nTypeDonnee = 0;    // SQLGetTypeInfoW
    CTexteSchema clColonne;     // SQLColumnsW
};

// A table name as the catalogue functions take it: the text given (its
// explicit length honoured), every "\_" turned into "_" (the rule of
// GetTableName, the driver's text helper, shared through
// base/text/Echappement.h).
std::wstring NQO_sNomTable(const CTexteSchema& clTable);

// Which kinds SQLTablesW lists for its table-types text (bits).
constexpr int NQO_LISTE_TABLES = 1;
constexpr int NQO_LISTE_VUES = 2;
// None or empty: tables; "%": tables and views; otherwise the parts between
// "," each naming TABLE or VIEW (without regard to case, blanks and quotes
// around them ignored). A text naming neither lists nothing.
int NQO_nTypesTablesDemandes(const CTexteSchema& clTypes);

// ---- The engine's item and key lists ----
// The text in upper case (Unicode case, whatever the process's locale).
std::wstring NQO_sMajuscule(std::wstring s);
// The lines of an engine list (separated by CR LF; empty lines left out)
// and the fields of a line (separated by tabs).
std::vector<std::wstring> NQO_LignesListe(const std::wstring& s);
std::vector<std::wstring> NQO_ChampsLigne(const std::wstring& s);
// One line of an item list (HListeRubrique with option 128, upper-cased):
// fields separated by tabs; field 0 the name, 2 the engine type, 3 the
// size, 4 the array dimension, 5 the caption.
struct STLigneRubrique {
    std::wstring sNom;
    int nType = 0;
    int nTaille = 0;
    int nDimension = 0;
    std::wstring sLibelle;
};
// The lines of such a list (lines separated by CR LF; an empty line is
// skipped), upper-cased.
std::vector<STLigneRubrique> NQO_LignesRubriques(const std::wstring& sListe);
// One column row of SQLColumnsW made from an item list: an array item of
// dimension n gives n rows NAME_1 ... NAME_n with the item's position; a
// negative dimension gives none; when the column pattern is given and not
// empty, only the rows whose item name (without the suffix) or whose own
// column name matches it (so that the name a row gives, NAME_2, finds that
// row again).
struct STColonneSchema {
    std::wstring sNom;
    int nType = 0;
    int nTaille = 0;
    std::wstring sLibelle;
    int nPosition = 0;
};
std::vector<STColonneSchema> NQO_ColonnesTable(const std::vector<STLigneRubrique>& aLignes,
                                               const CTexteSchema& clMotif);
