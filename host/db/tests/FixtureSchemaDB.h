// The small table T of the schema-change tests, created with its four rows
// in a stored database and in an SQLite memory database beside it.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/db/BaseDB.h"

namespace kvdbtest {

using namespace kvdb;

const char* const kszSchemaT =
    "table T\n"
    "item id 4\n"
    "item nom 2 30\n"
    "item n 4\n"
    "key id unique\n";

// The rows of the fixture (id, nom, n); NULL as nullptr.
struct SLigneT {
    int id;
    const char* nom;
    const char* n;
};
const SLigneT kaLignesT[] = {{1, "12", "5"}, {2, "abc", nullptr}, {3, nullptr, "-7"}, {4, "40", "0"}};

inline SValeur TexteS(const char* p) { return p ? SValeur::Texte(EGenre::Texte8, std::wstring(p, p + strlen(p))) : SValeur(); }
inline SValeur EntierS(const char* p) { return p ? SValeur::Entier(std::stoll(p)) : SValeur(); }

inline std::shared_ptr<CBase> pFixtureSchema(const std::string& sDossier, sqlite3** ppDb) {
    std::string sErr;
    auto p = CBase::Cree(sDossier, kszSchemaT, &sErr);
    EXPECT_TRUE(p) << sErr;
    CEcriture e(p);
    sqlite3_open(":memory:", ppDb);
    sqlite3_exec(*ppDb, "CREATE TABLE T(id INTEGER UNIQUE, nom TEXT, n INTEGER)", nullptr, nullptr, nullptr);
    for (const SLigneT& l : kaLignesT) {
        EXPECT_TRUE(e.bAjoute(0, {SValeur::Entier(l.id), TexteS(l.nom), EntierS(l.n)})) << e.sErreur();
        std::string s = "INSERT INTO T VALUES(" + std::to_string(l.id) + "," +
                        (l.nom ? "'" + std::string(l.nom) + "'" : "NULL") + "," + (l.n ? l.n : "NULL") + ")";
        sqlite3_exec(*ppDb, s.c_str(), nullptr, nullptr, nullptr);
    }
    EXPECT_TRUE(e.bValide());
    return p;
}

}  // namespace kvdbtest
