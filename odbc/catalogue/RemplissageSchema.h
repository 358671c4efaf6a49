// The rows of the catalogue tables, made from what the engine knows of the
// connected database: the connection's table list, the item and key lists
// of a data file (the context's 785 and 786), the key tests of its item
// descriptions. Each fill answers its rows, one value per column of its
// table in order (CNQOLEDBSchema::gTabSchemas), which the connection writes
// into the table's in-memory data file; a NULL value is a column left unset.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "odbc/catalogue/NQOLEDBSchema.h"

struct CValeurSchema {
    enum eGENRE : int { NUL, TEXTE, ENTIER };
    eGENRE eGenre = NUL;
    std::wstring s;
    int32_t n = 0;
    static CValeurSchema Texte(std::wstring s) { return {TEXTE, std::move(s), 0}; }
    static CValeurSchema Entier(int32_t n) { return {ENTIER, {}, n}; }
    bool operator==(const CValeurSchema&) const = default;
};
using CLigneSchema = std::vector<CValeurSchema>;

// An entry of the connection's table list: type 0 a data file, 1 a view, 2
// a file of the server.
struct STTableConnexion {
    int nType = 0;
    std::wstring sNom;
};

// TABLES: the tables and views the types text asks for, whose names match
// the table pattern (when given and not empty), in the list's order; or the
// one row naming the catalogue when the catalogue name begins with "%" and
// the schema and table names are given and empty.
std::vector<CLigneSchema> NQO_LignesTables(const STParamRemplissageSchema& stRequete,
                                           const std::vector<STTableConnexion>& tabTables,
                                           const std::wstring& sCatalogue);

// TYPEINFO: the rows of the requested data type (NQO_nLignesTypeInfo), with
// the ODBC 3 codes when bODBC3, else the ODBC 2 ones.
std::vector<CLigneSchema> NQO_LignesTypeInfo(int nTypeDonnee, bool bODBC3);

// What the descriptor layer tells of an engine item type: its SQL type
// under the environment's ODBC version, and that SQL type's name.
struct STTypesSQL {
    int (*pfnTypeSQL)(int nTypeMoteur, bool bODBC3) = nullptr;
    const wchar_t* (*pfnNomType)(int nTypeSQL) = nullptr;
};

// COLUMNS: the columns of a table from its item list (the text of 785),
// array items as NAME_1 ... NAME_n. TYPE_NAME is the name of the column's
// SQL type.
std::vector<CLigneSchema> NQO_LignesColonnes(const std::wstring& sTable, const std::wstring& sListeRubriques,
                                             const CTexteSchema& clMotif, bool bODBC3, const STTypesSQL& stTypes);

// SPECIALCOLUMNS: for SQL_BEST_ROWID (1), the first unique key of the key
// list (the text of 786: a key with duplicates does not tell a row); any
// other identifier type, or a table without a unique key, gives no row.
std::vector<CLigneSchema> NQO_LignesColonnesSpeciales(int nTypeIdentifiant, const std::wstring& sListeCles,
                                                      bool bODBC3, const STTypesSQL& stTypes);

// An item of a file description with the answers of its key tests.
struct STRubriqueCle {
    std::wstring sNom;
    bool bCleUnique = false;  // test 29
    bool bCle = false;        // test 30
    bool bCroissante = false;  // test 33 asked with 1
    bool bComposee = false;    // a composite key
};

// PRIMARYKEYS: the first unique key, else the first key, as one row (its
// name upper-cased); none without a key.
std::vector<CLigneSchema> NQO_LignesClePrimaire(const std::wstring& sTable, const std::vector<STRubriqueCle>& tabRubriques);

// STATISTICS: the keys of one item, composite keys left out: only the
// unique ones for SQL_INDEX_UNIQUE (0), every key for another value;
// NON_UNIQUE 0 for a unique key, 1 for a key with duplicates.
std::vector<CLigneSchema> NQO_LignesStatistiques(const std::wstring& sTable, const std::wstring& sCatalogue,
                                                 int nUnique, const std::vector<STRubriqueCle>& tabRubriques);
