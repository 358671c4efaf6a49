// Run-time schema changes of the stored database: new tables, new layouts
// of a table (records compared with SQLite after its own ALTER TABLE),
// drops, views, and references to a table staying valid while the schema
// grows.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/db/BaseDB.h"
#include "host/db/tests/FixtureSchemaDB.h"

using namespace kvdb;
using namespace kvdbtest;

namespace {

// The table's records in order, one line each, values as text.
std::string sDumpT(CBase& b, const std::wstring& sTable) {
    int nT = b.Schema().nTable(sTable);
    if (nT < 0) return "<none>";
    // shared_from_this() requires b to be owned by a shared_ptr already. The CEcriture is used
    // here just to read: nothing is added and bValide() is not called.
    CEcriture e(b.shared_from_this());
    const STable& t = b.Schema().tabTables[nT];
    std::string s;
    // Item names are narrowed character by character, which is exact for the ASCII names these
    // tests use. The header is part of the dump so that a renamed or dropped column shows up as a
    // difference too.
    for (const SRubrique& r : t.tabRubriques) s += std::string(r.sNom.begin(), r.sNom.end()) + "|";
    s += "\n";
    MDB_cursor* pc = nullptr;
    mdb_cursor_open(e.pTxn(), b.dbiEnregistrements(nT), &pc);
    MDB_val k, v;
    // LMDB walks the keys in their stored order, and this has to agree with the ORDER BY rowid of
    // the SQLite dump for the two texts to be comparable. On an empty table MDB_FIRST returns a
    // non-zero code and the loop body is skipped.
    for (int rc = mdb_cursor_get(pc, &k, &v, MDB_FIRST); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT)) {
        std::vector<SValeur> tabV;
        EXPECT_TRUE(e.bLitEnregistrement(nT, nNumero(k.mv_data), &tabV));
        for (const SValeur& x : tabV) s += (x.bNull() ? "NULL" : sTexteValeur(x)) + "|";
        s += "\n";
    }
    // LMDB wants a cursor of a write transaction closed while that transaction is still live, so
    // this comes before e goes out of scope.
    mdb_cursor_close(pc);
    return s;
}

// Produces the same text format as sDumpT, so that the two can be compared with a plain string
// equality: names then values, a '|' after each, one line per row, as in "id|nom|n|" followed by
// "2|abc|NULL|".
std::string sDumpSQLiteT(sqlite3* pDb, const char* pszTable) {
    sqlite3_stmt* pSt = nullptr;
    std::string s;
    sqlite3_prepare_v2(pDb, ("SELECT * FROM " + std::string(pszTable) + " ORDER BY rowid").c_str(), -1, &pSt,
                       nullptr);
    // Column names are known once the statement is prepared, before any step, so the header is
    // written even when the table has no rows.
    for (int i = 0; i < sqlite3_column_count(pSt); ++i) s += std::string(sqlite3_column_name(pSt, i)) + "|";
    s += "\n";
    while (sqlite3_step(pSt) == SQLITE_ROW) {
        // The type is asked before the text because sqlite3_column_text may convert the value,
        // after which the type is no longer defined. A NULL would give a null pointer as text,
        // hence the separate branch; integers come out in decimal, such as "-7".
        for (int i = 0; i < sqlite3_column_count(pSt); ++i)
            s += sqlite3_column_type(pSt, i) == SQLITE_NULL
                     ? std::string("NULL|")
                     : std::string(reinterpret_cast<const char*>(sqlite3_column_text(pSt, i))) + "|";
        s += "\n";
    }
    // The statement must be finalized before the caller closes the connection: sqlite3_close
    // refuses with SQLITE_BUSY while one is outstanding.
    sqlite3_finalize(pSt);
    return s;
}

// A new layout given as schema lines for T, with the old item feeding each
// new item, and SQLite's own statements for the same change.
struct SCasAlter {
    const char* pszNom;
    // Describes the whole new table, not just the difference; the test parses it and takes the
    // first table found.
    const char* pszSchema;
    // One entry per new item, in the new order: the index of the old item that supplies its
    // values, or -1 for an item with no predecessor. With {0, 1, 2, -1} the fourth item is new;
    // {0, 1} keeps the first two and drops the third.
    std::vector<int> tabSource;
    // Left empty for the refused cases, where it is not executed.
    const char* pszSQLite;
    bool bAccepte;
};

// Each case starts from the fixture's T, whose rows are 1|12|5, 2|abc|NULL, 3|NULL|-7 and 4|40|0.
// The refusals depend on them: 'abc' has no integer value, n is NULL in row 2, and a unique key on
// a new item with default 1 would meet the value 1 four times. Changing the fixture's rows can
// therefore change which cases must fail.
const SCasAlter kaCasAlter[] = {
    {"add column with default", "table T\nitem id 4\nitem nom 2 30\nitem n 4\nitem c 4 default=7\nkey id unique\n",
     {0, 1, 2, -1}, "ALTER TABLE T ADD COLUMN c INTEGER DEFAULT 7", true},
    {"add column without default", "table T\nitem id 4\nitem nom 2 30\nitem n 4\nitem c 2 10\nkey id unique\n",
     {0, 1, 2, -1}, "ALTER TABLE T ADD COLUMN c TEXT", true},
    {"drop column", "table T\nitem id 4\nitem nom 2 30\nkey id unique\n", {0, 1},
     "ALTER TABLE T DROP COLUMN n", true},
    {"rename column", "table T\nitem id 4\nitem libelle 2 30\nitem n 4\nkey id unique\n", {0, 1, 2},
     "ALTER TABLE T RENAME COLUMN nom TO libelle", true},
    {"integer to text", "table T\nitem id 4\nitem nom 2 30\nitem n 2 10\nkey id unique\n", {0, 1, 2},
     "CREATE TABLE T2(id INTEGER UNIQUE, nom TEXT, n TEXT);"
     "INSERT INTO T2 SELECT id, nom, CAST(n AS TEXT) FROM T ORDER BY rowid;"
     "DROP TABLE T; ALTER TABLE T2 RENAME TO T",
     true},
    {"text to integer refused on 'abc'", "table T\nitem id 4\nitem nom 4\nitem n 4\nkey id unique\n", {0, 1, 2},
     "", false},
    {"add NOT NULL column with default",
     "table T\nitem id 4\nitem nom 2 30\nitem n 4\nitem c 4 default=3 notnull\nkey id unique\n", {0, 1, 2, -1},
     "ALTER TABLE T ADD COLUMN c INTEGER NOT NULL DEFAULT 3", true},
    {"add NOT NULL column without default refused",
     "table T\nitem id 4\nitem nom 2 30\nitem n 4\nitem c 4 notnull\nkey id unique\n", {0, 1, 2, -1}, "", false},
    {"NOT NULL on an item holding NULL refused",
     "table T\nitem id 4\nitem nom 2 30\nitem n 4 notnull\nkey id unique\n", {0, 1, 2}, "", false},
    {"new unique key on values that repeat refused",
     "table T\nitem id 4\nitem nom 2 30\nitem n 4\nitem c 4 default=1\nkey id unique\nkey c unique\n",
     {0, 1, 2, -1}, "", false},
};

}  // namespace

TEST(SchemaDB, AlterComparedWithSQLite) {
    for (const SCasAlter& c : kaCasAlter) {
        SCOPED_TRACE(c.pszNom);
        // A new directory and fixture for each case, so that one layout change does not become the
        // starting point of the next.
        CDossierDB d;
        sqlite3* pDb = nullptr;
        auto p = pFixtureSchema(d.s(), &pDb);
        std::string sAvant = sDumpT(*p, L"T");
        SSchema s;
        std::string sErr;
        ASSERT_TRUE(bAnalyseSchema(c.pszSchema, &s, &sErr)) << sErr;
        // The parsed description is moved into the call, so s is not used again in this iteration.
        bool b = p->bModifieTable(p->Schema().nTable(L"T"), std::move(s.tabTables[0]), c.tabSource, &sErr);
        ASSERT_EQ(b, c.bAccepte) << sErr;
        if (c.bAccepte) {
            ASSERT_EQ(sqlite3_exec(pDb, c.pszSQLite, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
            std::string sApresAlter = sDumpT(*p, L"T");
            // Guards the comparison below: two dumps that had both lost their rows would be equal
            // and prove nothing.
            EXPECT_EQ(std::count(sApresAlter.begin(), sApresAlter.end(), '\n'), 5);  // header and four rows
            EXPECT_EQ(sApresAlter, sDumpSQLiteT(pDb, "T"));
        } else {
            EXPECT_FALSE(sErr.empty());
            EXPECT_EQ(sDumpT(*p, L"T"), sAvant);  // nothing changed
        }
        // The same content after the database is opened again (the
        // catalogue's schema text and sub-databases follow the change).
        std::string sApres = sDumpT(*p, L"T");
        int nT = p->Schema().nTable(L"T");
        // Our reference is released before OublieTout(), so that the Ouvre below works from the
        // file and not from the schema held in memory.
        p.reset();
        CBase::OublieTout();
        auto p2 = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p2) << sErr;
        EXPECT_EQ(sDumpT(*p2, L"T"), sApres);
        (void)nT;
        // A unique key still refuses a duplicate after the change.
        CEcriture e(p2);
        // The row needs one value per item of the new layout, whose number differs from case to
        // case. Item 0 is id in all of them, it keeps its unique key, and the value 1 is already
        // in the first row.
        std::vector<SValeur> tabV(p2->Schema().tabTables[p2->Schema().nTable(L"T")].tabRubriques.size());
        tabV[0] = SValeur::Entier(1);
        EXPECT_FALSE(e.bAjoute(p2->Schema().nTable(L"T"), tabV));
        sqlite3_close(pDb);
    }
}

TEST(SchemaDB, CreateDropAndReferencesStayValid) {
    CDossierDB d;
    sqlite3* pDb = nullptr;
    auto p = pFixtureSchema(d.s(), &pDb);
    sqlite3_close(pDb);
    // Both the address of the description and that of its name's characters are kept: the first
    // would change if the container moved its elements while growing, the second if the name were
    // copied or assigned anew. Code such as sDumpT holds a reference of this kind while it works.
    // Neither may be used once p is released.
    const STable& tAvant = p->Schema().tabTables[0];
    const wchar_t* pszNom = tAvant.sNom.c_str();
    std::string sErr;
    // Many tables added: the first table's description does not move.
    for (int i = 0; i < 150; ++i) {
        // A fresh SSchema each time, because its table is moved out by the creation below.
        SSchema s;
        std::string sTexte = "table N" + std::to_string(i) + "\nitem a 4\nkey a unique\n";
        ASSERT_TRUE(bAnalyseSchema(sTexte, &s, &sErr));
        ASSERT_TRUE(p->bCreeTable(std::move(s.tabTables[0]), &sErr)) << sErr;
    }
    EXPECT_EQ(&p->Schema().tabTables[0], &tAvant);
    EXPECT_EQ(tAvant.sNom.c_str(), pszNom);
    // A name taken, by a table or a view, is refused.
    {
        SSchema s;
        // The existing table is N5: the lower-case name checks that names are compared without
        // regard to case.
        ASSERT_TRUE(bAnalyseSchema("table n5\nitem a 4\n", &s, &sErr));
        EXPECT_FALSE(p->bCreeTable(std::move(s.tabTables[0]), &sErr));
    }
    {
        // The block ends e before the next dump opens a CEcriture of its own, since LMDB allows
        // one write transaction at a time.
        CEcriture e(p);
        ASSERT_TRUE(e.bAjoute(p->Schema().nTable(L"N7"), {SValeur::Entier(3)}));
        ASSERT_TRUE(e.bValide());
    }
    EXPECT_EQ(sDumpT(*p, L"N7"), "a|\n3|\n");
    // Drop: gone by name, its old index still a valid description; a
    // table of the same name made again starts empty with its own keys.
    int nN7 = p->Schema().nTable(L"N7");
    ASSERT_TRUE(p->bSupprimeTable(nN7, &sErr)) << sErr;
    EXPECT_LT(p->Schema().nTable(L"N7"), 0);
    EXPECT_EQ(p->Schema().tabTables[nN7].sNom, L"N7");
    // The index still has a description, yet it no longer stands for a live table, so a second
    // drop must fail.
    EXPECT_FALSE(p->bSupprimeTable(nN7, &sErr));
    {
        SSchema s;
        // The new N7 differs from the old in both type and key, text without uniqueness in place
        // of a unique integer. A leftover of the old table would show as a row "3" or as a refusal
        // of the second "x".
        ASSERT_TRUE(bAnalyseSchema("table N7\nitem a 2 5\nkey a\n", &s, &sErr));
        ASSERT_TRUE(p->bCreeTable(std::move(s.tabTables[0]), &sErr)) << sErr;
        CEcriture e(p);
        ASSERT_TRUE(e.bAjoute(p->Schema().nTable(L"N7"), {TexteS("x")}));
        ASSERT_TRUE(e.bAjoute(p->Schema().nTable(L"N7"), {TexteS("x")}));  // duplicates allowed now
        ASSERT_TRUE(e.bValide());
    }
    EXPECT_EQ(sDumpT(*p, L"N7"), "a|\nx|\nx|\n");
    // Inside a long transaction a schema change is refused.
    int nProprio = 0;
    // The address of nProprio names the owner of the transaction; the same pointer has to be given
    // to bFinTransaction.
    ASSERT_TRUE(p->bDebutTransaction(&nProprio, &sErr)) << sErr;
    EXPECT_FALSE(p->bSupprimeTable(p->Schema().nTable(L"N7"), &sErr));
    ASSERT_TRUE(p->bFinTransaction(&nProprio, false, &sErr));
    // Everything as it was after reopening.
    p.reset();
    CBase::OublieTout();
    auto p2 = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(p2) << sErr;
    EXPECT_EQ(sDumpT(*p2, L"N7"), "a|\nx|\nx|\n");
    // N149 is the last of the 150 tables, numbered from 0.
    EXPECT_GE(p2->Schema().nTable(L"N149"), 0);
}

// An open database has room for the sub-databases of its file and a margin:
// past it a new table is refused with a reason, nothing half made, and the
// database opened again (its file now holding more sub-databases than the
// first reserve of an open) takes new tables again.
TEST(SchemaDB, TablesPastTheReserveOfAnOpenDatabase) {
    CDossierDB d;
    sqlite3* pDb = nullptr;
    auto p = pFixtureSchema(d.s(), &pDb);
    sqlite3_close(pDb);
    std::string sErr;
    // sErr is captured by reference, so after a refusal it holds the reason for the caller to
    // examine. EXPECT_TRUE is used because ASSERT_TRUE returns without a value and cannot stand in
    // a lambda that returns bool.
    auto bCree = [&](CBase& b, const std::string& sNomTable) {
        SSchema s;
        EXPECT_TRUE(bAnalyseSchema("table " + sNomTable + "\nitem a 4\nkey a unique\n", &s, &sErr));
        return b.bCreeTable(std::move(s.tabTables[0]), &sErr);
    };
    // Counts the successes and, since the loop stops at the first refusal, is also the number of
    // the refused name. If N0 to N149 were made and N150 refused, it would be 150: N150 must then
    // be absent and N149 present after reopening. The bound of 1000 ends the loop should no
    // refusal come, and the checks then fail.
    int nFaites = 0;
    while (nFaites < 1000 && bCree(*p, "N" + std::to_string(nFaites))) ++nFaites;
    // The message must tell the caller that opening the database again is the way out.
    EXPECT_NE(sErr.find("reopen"), std::string::npos) << sErr;
    EXPECT_GT(nFaites, 100);
    EXPECT_LT(nFaites, 1000);
    EXPECT_LT(p->Schema().nTable(L"N" + std::to_wstring(nFaites)), 0);
    {
        // A refused creation must leave the database usable: a record still goes into an existing
        // table and is committed.
        CEcriture e(p);
        ASSERT_TRUE(e.bAjoute(p->Schema().nTable(L"N0"), {SValeur::Entier(5)}));
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    p.reset();
    // Two rounds, so that the second opens a file that already contains a table added after the
    // first reopening. At the end of each round e is destroyed before p2, in reverse order of
    // declaration, and both are gone before the next OublieTout().
    for (int nFois = 0; nFois < 2; ++nFois) {
        CBase::OublieTout();
        auto p2 = CBase::Ouvre(d.s(), &sErr);
        ASSERT_TRUE(p2) << sErr;
        EXPECT_EQ(sDumpT(*p2, L"N0"), "a|\n5|\n");
        EXPECT_GE(p2->Schema().nTable(L"N" + std::to_wstring(nFaites - 1)), 0);
        ASSERT_TRUE(bCree(*p2, "Apres" + std::to_string(nFois))) << sErr;
        CEcriture e(p2);
        ASSERT_TRUE(e.bAjoute(p2->Schema().nTable(L"Apres" + std::to_wstring(nFois)), {SValeur::Entier(nFois)}));
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    CBase::OublieTout();
    auto p3 = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(p3) << sErr;
    EXPECT_EQ(sDumpT(*p3, L"Apres0"), "a|\n0|\n");
    EXPECT_EQ(sDumpT(*p3, L"Apres1"), "a|\n1|\n");
    // The fixture's own table has to come through the failed creation and the reopenings with its
    // rows intact.
    EXPECT_EQ(sDumpT(*p3, L"T"), "id|nom|n|\n1|12|5|\n2|abc|NULL|\n3|NULL|-7|\n4|40|0|\n");
}

TEST(SchemaDB, Views) {
    CDossierDB d;
    sqlite3* pDb = nullptr;
    auto p = pFixtureSchema(d.s(), &pDb);
    sqlite3_close(pDb);
    std::string sErr;
    CBase::SVue v;
    v.sNom = L"V";
    v.sIdentifiant = L"1234-ab";
    v.bMaterialisee = true;
    v.bAvecDonnees = false;
    v.sTexte = L"SELECT T.id FROM T WHERE T.n > 0";
    v.tabDependances = {L"T"};
    ASSERT_TRUE(p->bEcritVue(v, false, &sErr)) << sErr;
    // The second argument allows replacement: with false an existing name is refused, with true,
    // as further down, the stored view is overwritten.
    EXPECT_FALSE(p->bEcritVue(v, false, &sErr));  // exists
    CBase::SVue lu;
    // The view was written as V and is read as v, so this lookup ignores case as well.
    ASSERT_TRUE(p->bLitVue(L"v", &lu));
    EXPECT_EQ(lu.sTexte, v.sTexte);
    EXPECT_EQ(lu.sIdentifiant, L"1234-ab");
    EXPECT_TRUE(lu.bMaterialisee);
    EXPECT_FALSE(lu.bAvecDonnees);
    EXPECT_EQ(lu.tabDependances, v.tabDependances);
    v.sTexte = L"SELECT T.nom FROM T";
    ASSERT_TRUE(p->bEcritVue(v, true, &sErr)) << sErr;  // ALTER VIEW
    ASSERT_TRUE(p->bLitVue(L"V", &lu));
    EXPECT_EQ(lu.sTexte, v.sTexte);
    // Tables and views share one set of names, so this is refused although no view is called T.
    v.sNom = L"T";
    EXPECT_FALSE(p->bEcritVue(v, false, &sErr));  // a table's name
    // The second argument plays the part of IF EXISTS: the missing W is an error with false and a
    // success with true.
    EXPECT_FALSE(p->bSupprimeVue(L"W", false, &sErr));
    EXPECT_TRUE(p->bSupprimeVue(L"W", true, &sErr));
    EXPECT_TRUE(p->bSupprimeVue(L"V", false, &sErr));
    EXPECT_FALSE(p->bLitVue(L"V", &lu));
}

// ALTER TABLE scripts applied to a modifiable copy, then to the database,
// against the same script in SQLite.
#include <functional>

#include "host/db/ModificationTable.h"
#include "host/db/tests/DossierDB.h"

namespace {
using FAction = std::function<bool(CModificationTable&, std::string*)>;
// Fills in name, type and size and leaves the rest of the item at its defaults; a caller wanting a
// default value sets it afterwards. The size stays 0 for an integer, while text gives one, as in
// the layouts above.
SRubrique RubriqueT(const wchar_t* psz, int nType, uint32_t nTaille = 0) {
    SRubrique r;
    r.sNom = psz;
    r.nType = nType;
    r.nTaille = nTaille;
    return r;
}
struct SScriptAlter {
    const char* pszNom;
    // Run in order on the same copy, so an action sees the effect of those before it: a key can be
    // dropped first and its item next.
    std::vector<FAction> tabActions;
    const char* pszSQLite;  // null: refused by our engine (at the last action or when applied)
};
}  // namespace

TEST(SchemaDB, AlterScriptsThroughModifiableCopy) {
    const SScriptAlter aScripts[] = {
        {"add, rename, drop",
         {[](CModificationTable& m, std::string* e) {
              // The default must also fill the four existing rows, as SQLite's ADD COLUMN does.
              SRubrique r = RubriqueT(L"c", 4);
              r.bDefaut = true;
              r.vDefaut = SValeur::Entier(7);
              return m.bAjouteRubrique(r, CModificationTable::ECle::Aucune, e);
          },
          [](CModificationTable& m, std::string* e) { return m.bRenomme(L"nom", L"libelle", e); },
          [](CModificationTable& m, std::string* e) { return m.bSupprimeRubrique(L"n", false, e); }},
         "ALTER TABLE T ADD COLUMN c INTEGER DEFAULT 7; ALTER TABLE T RENAME COLUMN nom TO libelle;"
         "ALTER TABLE T DROP COLUMN n"},
        {"type change then new unique key",
         {[](CModificationTable& m, std::string* e) { return m.bChangeType(L"n", 2, 10, e); },
          [](CModificationTable& m, std::string* e) {
              // The flag beside the item name asks for descending order, matching n DESC in the
              // SQLite script. The key can be unique because n, once text, holds "5", "-7" and "0"
              // and a single NULL.
              return m.bAjouteIndex(L"kn", {{L"n", true}}, true, 0, e);
          }},
         "CREATE TABLE T2(id INTEGER UNIQUE, nom TEXT, n TEXT);"
         "INSERT INTO T2 SELECT id, nom, CAST(n AS TEXT) FROM T ORDER BY rowid;"
         "DROP TABLE T; ALTER TABLE T2 RENAME TO T; CREATE UNIQUE INDEX kn ON T(n DESC)"},
        {"drop a key, then its item",
         {[](CModificationTable& m, std::string* e) { return m.bSupprimeIndex(L"id", false, e); },
          [](CModificationTable& m, std::string* e) { return m.bSupprimeRubrique(L"id", false, e); }},
         "CREATE TABLE T2(nom TEXT, n INTEGER); INSERT INTO T2 SELECT nom, n FROM T ORDER BY rowid;"
         "DROP TABLE T; ALTER TABLE T2 RENAME TO T"},
        {"item of a composite key refused",
         {[](CModificationTable& m, std::string* e) { return m.bAjouteIndex(L"kc", {{L"nom", false}, {L"n", false}}, false, 0, e); },
          [](CModificationTable& m, std::string* e) { return m.bSupprimeRubrique(L"n", false, e); }},
         nullptr},
        {"unknown item refused, IF EXISTS accepted",
         {[](CModificationTable& m, std::string* e) { return m.bSupprimeRubrique(L"zz", true, e); },
          [](CModificationTable& m, std::string* e) { return m.bSupprimeRubrique(L"zz", false, e); }},
         nullptr},
        {"rename onto an existing item refused",
         {[](CModificationTable& m, std::string* e) { return m.bRenomme(L"nom", L"N", e); }}, nullptr},
        {"text to integer refused when applied",
         {[](CModificationTable& m, std::string* e) { return m.bChangeType(L"nom", 4, 0, e); }}, nullptr},
    };
    for (const SScriptAlter& sc : aScripts) {
        SCOPED_TRACE(sc.pszNom);
        CDossierDB d;
        sqlite3* pDb = nullptr;
        auto p = pFixtureSchema(d.s(), &pDb);
        std::string sAvant = sDumpT(*p, L"T"), sErr;
        CModificationTable m;
        // The copy is asked for as "t" while the table is T, another check that case does not
        // matter.
        ASSERT_TRUE(m.bCopie(*p, L"t", &sErr)) << sErr;
        bool bBon = true;
        for (size_t i = 0; bBon && i < sc.tabActions.size(); ++i) {
            bBon = sc.tabActions[i](m, &sErr);
            // Only the last action of a script may be refused. For the unknown item, the IF EXISTS
            // form at i = 0 must pass, as 1 is not 2, and the plain form at i = 1 may fail, as 2
            // equals 2.
            if (!bBon) EXPECT_EQ(i + 1, sc.tabActions.size()) << "refused early: " << sErr;
        }
        // Some refusals depend on the stored rows and not on the layout, such as 'abc' becoming an
        // integer, so a script whose actions all passed can still fail here.
        if (bBon) bBon = m.bApplique(*p, &sErr);
        if (sc.pszSQLite) {
            ASSERT_TRUE(bBon) << sErr;
            ASSERT_EQ(sqlite3_exec(pDb, sc.pszSQLite, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
            EXPECT_EQ(sDumpT(*p, L"T"), sDumpSQLiteT(pDb, "T"));
        } else {
            EXPECT_FALSE(bBon);
            EXPECT_FALSE(sErr.empty());
            // Edits are made on the copy, so the stored table must be the same whether the refusal
            // came from an action or from bApplique.
            EXPECT_EQ(sDumpT(*p, L"T"), sAvant);
        }
        sqlite3_close(pDb);
    }
    // A copy taken before another change of the table is refused.
    CDossierDB d;
    sqlite3* pDb = nullptr;
    auto p = pFixtureSchema(d.s(), &pDb);
    sqlite3_close(pDb);
    std::string sErr;
    // Both copies start from the same state of T. m2 has no edit of its own, so its refusal can
    // come only from the table having changed under it when m1 was applied.
    CModificationTable m1, m2;
    ASSERT_TRUE(m1.bCopie(*p, L"T", &sErr));
    ASSERT_TRUE(m2.bCopie(*p, L"T", &sErr));
    ASSERT_TRUE(m1.bSupprimeRubrique(L"n", false, &sErr));
    ASSERT_TRUE(m1.bApplique(*p, &sErr)) << sErr;
    EXPECT_FALSE(m2.bApplique(*p, &sErr));
}

// A schema changed by another process (a table made, another dropped): this
// process takes the change in before its own, whose catalogue then keeps
// both; a data file's table made there is found here by name.
#include <sys/wait.h>

TEST(SchemaDB, ChangeByAnotherProcessIsTakenIn) {
    CDossierDB d;
    sqlite3* pDb = nullptr;
    auto p = pFixtureSchema(d.s(), &pDb);
    sqlite3_close(pDb);
    // Confirms that this process has loaded a schema with T before the child changes the file, so
    // that it really holds an outdated view later.
    ASSERT_GE(p->Schema().nTable(L"T"), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // An LMDB environment must not be used across a fork, so the child leaves the inherited p
        // alone and opens the database for itself.
        CBase::OublieTout();
        std::string sErr;
        auto pEnfant = CBase::Ouvre(d.s(), &sErr);
        SSchema s;
        // Each step runs only if the one before succeeded. The outcome reaches the parent through
        // the exit status, since a gtest failure recorded in the child would be lost with it.
        bool b = pEnfant && bAnalyseSchema("table DeLEnfant\nitem a 4\n", &s, &sErr) &&
                 pEnfant->bCreeTable(std::move(s.tabTables[0]), &sErr) &&
                 pEnfant->bSupprimeTable(pEnfant->Schema().nTable(L"T"), &sErr);
        // The block closes e before the child leaves by _exit, which runs no destructors: the
        // child's copies of d and p are left alone, and the directory stays for the parent.
        if (b) {
            CEcriture e(pEnfant);
            b = e.bAjoute(pEnfant->Schema().nTable(L"DeLEnfant"), {SValeur::Entier(42)}) && e.bValide();
        }
        ::_exit(b ? 0 : 1);
    }
    int nStatut = 0;
    // Waiting for the child's end ensures that its changes are committed before this process makes
    // its own.
    ASSERT_EQ(::waitpid(pid, &nStatut, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0);
    std::string sErr;
    SSchema s;
    ASSERT_TRUE(bAnalyseSchema("table DuParent\nitem a 4\n", &s, &sErr));
    EXPECT_TRUE(p->bCreeTable(std::move(s.tabTables[0]), &sErr)) << sErr;
    // This process did not drop T itself; the name disappears because the creation just above took
    // in the other process's catalogue first.
    EXPECT_LT(p->Schema().nTable(L"T"), 0);
    // Looked up by name in p after the creation; an index from the child belongs to the child's
    // own schema.
    const int nEnfant = p->Schema().nTable(L"DeLEnfant");
    ASSERT_GE(nEnfant, 0);
    {
        std::vector<SValeur> tab;
        CEcriture e(p);
        // Record numbers start at 1, so this is the single record the child added.
        ASSERT_TRUE(e.bLitEnregistrement(nEnfant, 1, &tab)) << e.sErreur();
        ASSERT_EQ(tab.size(), 1u);
        EXPECT_EQ(tab[0].nEntier, 42);
    }
    p.reset();
    CBase::OublieTout();
    auto p2 = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(p2) << sErr;
    EXPECT_GE(p2->Schema().nTable(L"DeLEnfant"), 0);
    EXPECT_GE(p2->Schema().nTable(L"DuParent"), 0);
    EXPECT_LT(p2->Schema().nTable(L"T"), 0);
}
