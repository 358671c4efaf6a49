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

}  // namespace kvdb
