// The fixture loader (the kvdbload tool and its C++ entry points): a schema
// text and one CSV text per table become our database, the same data in an
// SQLite file (through libsqlite3) and a PostgreSQL script.
//
// CSV: RFC 4180 fields (',' separated, '"' quoted with "" inside, LF or
// CRLF lines); the first line names the items of the columns (items not
// named take their default, else NULL). An empty unquoted field is NULL, a
// quoted empty field an empty text. Errors give the line and the column.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/BaseDB.h"

namespace kvdb {

// The rows of a CSV text for a table, every item's value in order.
bool bAnalyseCSV(const STable& t, const std::string& sCSV, std::vector<std::vector<SValeur>>* ptabLignes,
                 std::string* psErreur);

struct SChargement {
    std::string sDossier;            // our database (created)
    std::string sSchema;             // schema text
    std::map<std::wstring, std::string> mapCSV;  // table name -> CSV text
    std::string sFichierSQLite;      // when not empty, the SQLite copy
    std::string sFichierPostgreSQL;  // when not empty, the PostgreSQL script
    // Rows given as values rather than as CSV (by table name, after its
    // CSV's): called for each row into *ptab (one value per item of the
    // table, in order), false after the last.
    std::map<std::wstring, std::function<bool(std::vector<SValeur>* ptab)>> mapGenerateurs;
};

// Loads a fixture: all or nothing in our database (one transaction).
std::shared_ptr<CBase> pCharge(const SChargement& ch, std::string* psErreur);

// The seeded generator of the benchmark table "Mesure" (items IDMesure 25,
// Nom 2 30, Ville 2 20, Montant 7, Jour 14; keys IDMesure unique, Nom ci,
// Montant): its schema text and nLignes rows of CSV.
std::string sSchemaGenere();
std::string sCSVGenere(uint64_t nLignes, uint64_t nGraine);

// The seeded generator of the browse fixture "CLIENT" (items IDClient 5,
// Nom 39 40, Ville 39 30; keys IDClient unique, Nom with duplicates):
// IDClient is a permutation of 1..nLignes (its order is not the record
// order), Nom repeats a few hundred accented names, Ville accented towns.
std::string sSchemaClients();
std::string sCSVClients(uint64_t nLignes, uint64_t nGraine);
// The same records as values (for mapGenerateurs), without a CSV text to
// write and read again.
std::function<bool(std::vector<SValeur>*)> GenerateurClients(uint64_t nLignes, uint64_t nGraine);

// The item fixture "ARTICLE" (items IDArticle 5, Libelle 39 40, PRICE_1,
// PRICE_2, PRICE_3 7 (the array item PRICE of three reals, as the data-file
// context reaches it), Remise 7 and Note 39 20 (NULL in some records),
// Ville 39 30, CP 5; keys IDArticle unique, Libelle with duplicates,
// CleLibelleID composite on Libelle and IDArticle): a few fixed rows.
std::string sSchemaArticles();
std::string sCSVArticles();

}  // namespace kvdb
