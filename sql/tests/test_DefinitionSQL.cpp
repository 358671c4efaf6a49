// Data-definition scripts run through the host's SQL session over the
// "villes" fixture and, text for text, in SQLite over its copy of the same
// fixture: the tables' shapes (our engine's description against SQLite's
// PRAGMA table_info) and contents agree, and refusals come back at their
// clause.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/AccesTable.h"
#include "host/db/BaseDB.h"
#include "host/db/FormeCle.h"
#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"
#include "sql/testing/FixtureSessionSQL.h"

namespace fs = std::filesystem;

namespace {

// One column as both sides describe it.
struct SColonne {
    std::string sNom;
    int nType;  // the engine's item type
    bool bNonNull;
    bool operator==(const SColonne&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SColonne& c) {
    return os << c.sNom << ":" << c.nType << (c.bNonNull ? " NOT NULL" : "");
}

// The engine's item type of a declared SQLite type (the types the scripts
// use).
int nTypeDeclare(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.rfind("VARCHAR", 0) == 0 || s.rfind("CHAR(", 0) == 0) return 2;
    if (s == "INTEGER" || s == "INT") return 5;
    if (s == "BIGINT") return 25;
    if (s.rfind("NVARCHAR", 0) == 0) return 39;
    if (s.rfind("NUMERIC", 0) == 0) return 41;
    if (s == "DATETIME") return 34;
    if (s == "BOOLEAN") return 37;
    if (s == "SMALLINT") return 3;
    if (s == "REAL" || s == "DOUBLE PRECISION") return 7;
    if (s == "FLOAT") return 6;
    if (s == "DATE") return 14;
    return -1;
}

class DefinitionSQL : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        const fs::path source = fs::path(KV_SOURCE_DIR) / "sql/tests/fixtures/villes";
        kvdb::SChargement ch;
        ch.sFichierSQLite = (fs::path(m_sDossier) / "base.sqlite").string();
        std::ifstream in(source / "schema.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        ch.sSchema = ss.str();
        std::ifstream csv(source / "Ville.csv");
        std::stringstream ssCSV;
        ssCSV << csv.rdbuf();
        ch.mapCSV[L"Ville"] = ssCSV.str();
        Charge(ch);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_pDb), SQLITE_OK);
        OuvreSession();
        if (HasFatalFailure()) return;
        std::string sErr;
        m_pBase = kvdb::CBase::Ouvre(ch.sDossier, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
    }
    void TearDown() override {
        m_pSession.reset();
        m_pBase.reset();
        if (m_pDb) sqlite3_close(m_pDb);
        CFixtureSessionSQL::TearDown();
    }

    kvhost::SResultatSQL Nous(const std::string& s) { return m_pSession->Execute(kvhost::sLarge(s)); }
    bool bSQLite(const std::string& s, std::string* psErr = nullptr) {
        char* psz = nullptr;
        const bool b = sqlite3_exec(m_pDb, s.c_str(), nullptr, nullptr, &psz) == SQLITE_OK;
        if (psErr) *psErr = psz ? psz : "";
        sqlite3_free(psz);
        return b;
    }
    // Runs a statement on both sides; both must accept it.
    void LesDeux(const std::string& s) {
        const kvhost::SResultatSQL r = Nous(s);
        EXPECT_TRUE(r.bOk) << s << ": " << kvhost::sUTF8(r.sErreur);
        std::string sErr;
        EXPECT_TRUE(bSQLite(s, &sErr)) << s << ": " << sErr;
    }

    std::vector<SColonne> ColonnesSQLite(const std::string& sTable) {
        std::vector<SColonne> tab;
        sqlite3_stmt* p = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pDb, ("PRAGMA table_info(" + sTable + ")").c_str(), -1, &p, nullptr), SQLITE_OK);
        while (sqlite3_step(p) == SQLITE_ROW) {
            const char* pszType = reinterpret_cast<const char*>(sqlite3_column_text(p, 2));
            tab.push_back({reinterpret_cast<const char*>(sqlite3_column_text(p, 1)), nTypeDeclare(pszType ? pszType : ""),
                           sqlite3_column_int(p, 3) != 0});
        }
        sqlite3_finalize(p);
        return tab;
    }
    std::vector<SColonne> ColonnesNous(const std::string& sTable) {
        std::vector<SColonne> tab;
        const kvdb::SSchema& s = m_pBase->Schema();
        const int n = s.nTable(kvhost::sLarge(sTable));
        if (n < 0) return tab;
        for (const kvdb::SRubrique& r : s.tabTables[static_cast<size_t>(n)].tabRubriques)
            tab.push_back({kvhost::sUTF8(r.sNom), r.nType, r.bNonNull});
        return tab;
    }
    // The rows of a query on both sides, values joined by "|".
    std::vector<std::string> LignesSQLite(const std::string& s) {
        std::vector<std::string> tab;
        sqlite3_stmt* p = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pDb, s.c_str(), -1, &p, nullptr), SQLITE_OK) << s;
        while (p && sqlite3_step(p) == SQLITE_ROW) {
            std::string l;
            for (int c = 0; c < sqlite3_column_count(p); ++c) {
                const char* psz = reinterpret_cast<const char*>(sqlite3_column_text(p, c));
                l += (c ? "|" : "") + std::string(psz ? psz : "NULL");
            }
            tab.push_back(l);
        }
        sqlite3_finalize(p);
        return tab;
    }
    std::vector<std::string> LignesNous(const std::string& s) {
        std::vector<std::string> tab;
        const kvhost::SResultatSQL r = Nous(s);
        EXPECT_TRUE(r.bOk) << s << ": " << kvhost::sUTF8(r.sErreur);
        for (const auto& ligne : r.tabLignes) {
            std::string l;
            for (size_t c = 0; c < ligne.size(); ++c) l += (c ? "|" : "") + (ligne[c] ? kvhost::sUTF8(*ligne[c]) : "NULL");
            tab.push_back(l);
        }
        return tab;
    }
    // bTypes false for a table of the fixture, whose SQLite copy declares
    // types of its own.
    void MemeForme(const std::string& sTable, bool bTypes = true) {
        std::vector<SColonne> tabNous = ColonnesNous(sTable), tabSQLite = ColonnesSQLite(sTable);
        if (!bTypes) {
            for (SColonne& c : tabNous) c.nType = 0;
            for (SColonne& c : tabSQLite) c.nType = 0;
        }
        EXPECT_EQ(tabNous, tabSQLite) << sTable;
    }
    int nTypeNous(const std::string& sTable, const std::string& sColonne) {
        for (const SColonne& c : ColonnesNous(sTable))
            if (c.sNom == sColonne) return c.nType;
        return -1;
    }
    void MemesLignes(const std::string& s) { EXPECT_EQ(LignesNous(s), LignesSQLite(s)) << s; }

    sqlite3* m_pDb = nullptr;
    std::shared_ptr<kvdb::CBase> m_pBase;
};

TEST_F(DefinitionSQL, CreateTableWithKeysAndDefaults) {
    LesDeux("CREATE TABLE Pays (IDPays INTEGER PRIMARY KEY, Nom VARCHAR(40) NOT NULL DEFAULT 'x', "
            "Code CHAR(3) UNIQUE, Surface REAL, Fondation DATE)");
    MemeForme("Pays");
    MemesLignes("SELECT IDPays, Nom FROM Pays");
    // The keys the statement declares.
    const kvdb::SSchema& s = m_pBase->Schema();
    const kvdb::STable& t = s.tabTables[static_cast<size_t>(s.nTable(L"Pays"))];
    ASSERT_GE(t.nCle(L"IDPays"), 0);
    EXPECT_TRUE(t.tabCles[static_cast<size_t>(t.nCle(L"IDPays"))].bUnique);
    ASSERT_GE(t.nCle(L"Code"), 0);
    EXPECT_TRUE(t.tabCles[static_cast<size_t>(t.nCle(L"Code"))].bUnique);
    // Rows written by INSERT: the defaults show where nothing was given.
    LesDeux("INSERT INTO Pays (IDPays, Code) VALUES (1, 'FRA')");
    LesDeux("INSERT INTO Pays (IDPays, Nom, Code, Surface) VALUES (2, 'Italie', 'ITA', 301.5)");
    MemesLignes("SELECT IDPays, Nom, Code, Surface FROM Pays ORDER BY IDPays");
    // A composite primary key gets a name of its own.
    LesDeux("CREATE TABLE Jumelage (A INTEGER, B INTEGER, PRIMARY KEY (A, B))");
    const kvdb::STable& j = s.tabTables[static_cast<size_t>(s.nTable(L"Jumelage"))];
    ASSERT_EQ(j.tabCles.size(), 1u);
    EXPECT_EQ(j.tabCles[0].sNom, L"pk_1");
    EXPECT_EQ(j.tabCles[0].tabRubriques.size(), 2u);
    // A table that exists already.
    const kvhost::SResultatSQL rDeja = Nous("CREATE TABLE Ville (X INTEGER)");
    EXPECT_FALSE(rDeja.bOk);
    EXPECT_NE(rDeja.sErreur.find(L"Ville"), std::wstring::npos) << kvhost::sUTF8(rDeja.sErreur);
    EXPECT_FALSE(bSQLite("CREATE TABLE Ville (X INTEGER)"));
    // The engine refuses the creation inside a transaction: its own text
    // (the context's last error object) comes back.
    ASSERT_TRUE(Nous("BEGIN").bOk);
    const kvhost::SResultatSQL rTransaction = Nous("CREATE TABLE Dedans (X INTEGER)");
    EXPECT_FALSE(rTransaction.bOk);
    EXPECT_NE(rTransaction.sErreur.find(L"cannot be created inside a transaction"), std::wstring::npos)
        << kvhost::sUTF8(rTransaction.sErreur);
    EXPECT_TRUE(Nous("ROLLBACK").bOk);
}

// The column types whose codes differ between the statement and the
// stored description: an 8-byte integer keeps values past 32 bits, a
// Unicode text its accents.
TEST_F(DefinitionSQL, CreateTableWithWideAndExactTypes) {
    LesDeux("CREATE TABLE Mesure (ID BIGINT PRIMARY KEY, Nom NVARCHAR(12), Valeur NUMERIC(10, 2), "
            "Le DATETIME, Ok BOOLEAN)");
    MemeForme("Mesure");
    LesDeux("INSERT INTO Mesure (ID, Nom) VALUES (9000000000, '\xC3\x89t\xC3\xA9')");
    LesDeux("INSERT INTO Mesure (ID, Nom) VALUES (-9000000001, 'x')");
    MemesLignes("SELECT ID, Nom FROM Mesure ORDER BY ID");
}

TEST_F(DefinitionSQL, AlterTableChangesShapeAndKeepsContents) {
    LesDeux("ALTER TABLE Ville ADD Region VARCHAR(20)");
    MemeForme("Ville", false);
    EXPECT_EQ(nTypeNous("Ville", "Region"), 2);
    MemesLignes("SELECT IDVille, Nom, Habitants, Region FROM Ville ORDER BY IDVille");
    LesDeux("ALTER TABLE Ville RENAME COLUMN Habitants TO Population");
    MemeForme("Ville", false);
    MemesLignes("SELECT IDVille, Population FROM Ville ORDER BY IDVille");
    LesDeux("ALTER TABLE Ville DROP COLUMN Region");
    MemeForme("Ville", false);
    MemesLignes("SELECT * FROM Ville ORDER BY IDVille");
    // A type change (SQLite has none: its table is rebuilt by hand).
    const kvhost::SResultatSQL r = Nous("ALTER TABLE Ville ALTER Population TYPE INTEGER");
    ASSERT_TRUE(r.bOk) << kvhost::sUTF8(r.sErreur);
    ASSERT_TRUE(bSQLite("CREATE TABLE V2 (IDVille INTEGER, Nom VARCHAR(30), Population INTEGER);"
                        "INSERT INTO V2 SELECT * FROM Ville; DROP TABLE Ville; ALTER TABLE V2 RENAME TO Ville"));
    EXPECT_EQ(nTypeNous("Ville", "Population"), 5);
    MemeForme("Ville", false);
    MemesLignes("SELECT * FROM Ville ORDER BY IDVille");
    // CREATE INDEX and DROP INDEX on the altered table.
    LesDeux("CREATE INDEX IXPop ON Ville (Population)");
    const kvdb::SSchema& s = m_pBase->Schema();
    EXPECT_GE(s.tabTables[static_cast<size_t>(s.nTable(L"Ville"))].nCle(L"IXPop"), 0);
    // SQLite's DROP INDEX names no table.
    EXPECT_TRUE(Nous("DROP INDEX IXPop ON Ville").bOk);
    EXPECT_TRUE(bSQLite("DROP INDEX IXPop"));
    EXPECT_LT(s.tabTables[static_cast<size_t>(s.nTable(L"Ville"))].nCle(L"IXPop"), 0);
    EXPECT_TRUE(Nous("DROP INDEX IF EXISTS IXPop ON Ville").bOk);
}

// A DEFAULT given as an expression is kept as the constant it denotes,
// as SQLite keeps it; one that is no constant (or does not fit its item)
// is refused at its column with the engine's reason.
TEST_F(DefinitionSQL, DefaultExpressionsBecomeConstants) {
    LesDeux("CREATE TABLE Tarif (Id INTEGER, Prix REAL DEFAULT (5.5 * 3), Code VARCHAR(10) DEFAULT ('a' || 'b'), "
            "N INTEGER DEFAULT (-(1 + 2) * 4), Vide INTEGER DEFAULT (NULL))");
    LesDeux("INSERT INTO Tarif (Id) VALUES (1)");
    MemesLignes("SELECT Id, Prix, Code, N, Vide FROM Tarif");
    // ALTER TABLE sets one (SQLite has no SET DEFAULT).
    ASSERT_TRUE(Nous("ALTER TABLE Tarif ALTER COLUMN N SET DEFAULT 40 + 2").bOk);
    ASSERT_TRUE(Nous("INSERT INTO Tarif (Id) VALUES (2)").bOk);
    EXPECT_EQ(LignesNous("SELECT N FROM Tarif WHERE Id = 2"), (std::vector<std::string>{"42"}));
    struct SRefus {
        const char* pszTexte;
        const wchar_t* pszRaison;
    };
    for (const SRefus& c : {SRefus{"CREATE TABLE R1 (A DATE DEFAULT CURRENT_DATE)", L"CURRENT_DATE is not a constant"},
                            SRefus{"CREATE TABLE R2 (A INTEGER DEFAULT (1 / 0))", L"division by zero"},
                            SRefus{"CREATE TABLE R3 (A SMALLINT DEFAULT (50000 * 2))", L"out of range"},
                            SRefus{"CREATE TABLE R5 (A INTEGER DEFAULT (7 / 2))", L"not an integer"},
                            SRefus{"CREATE TABLE R4 (A DATE DEFAULT '2024-05-01')", L"8-digit date"},
                            SRefus{"ALTER TABLE Tarif ALTER COLUMN N SET DEFAULT UPPER('x')", L"UPPER is not a constant"}}) {
        const kvhost::SResultatSQL r = Nous(c.pszTexte);
        EXPECT_FALSE(r.bOk) << c.pszTexte;
        EXPECT_NE(r.sErreur.find(c.pszRaison), std::wstring::npos) << c.pszTexte << ": " << kvhost::sUTF8(r.sErreur);
    }
    EXPECT_LT(m_pBase->Schema().nTable(L"R1"), 0);
}

// CREATE INDEX with AI folds accents and keeps punctuation, PI the
// reverse: a search through each key (the range of one folded value, then
// of a prefix) finds the records whose text folds to it.
TEST_F(DefinitionSQL, IndexFoldsAccentsOrPunctuation) {
    ASSERT_TRUE(Nous("CREATE TABLE Mot (Id INTEGER, T VARCHAR(20))").bOk);
    const kvhost::SResultatSQL r =
        Nous("INSERT INTO Mot VALUES (1, '\u00e9t\u00e9'), (2, 'e-t-e'), (3, 'ete'), (4, '\u00e9tf'), (5, 'e.t.d')");
    ASSERT_TRUE(r.bOk) << kvhost::sUTF8(r.sErreur);
    for (const char* psz : {"CREATE INDEX IXAI ON Mot (T AI)", "CREATE INDEX IXPI ON Mot (T PI)",
                            "CREATE INDEX IXTout ON Mot (T CI AI PI)"}) {
        const kvhost::SResultatSQL rIndex = Nous(psz);
        ASSERT_TRUE(rIndex.bOk) << psz << ": " << kvhost::sUTF8(rIndex.sErreur);
    }
    std::string sErr;
    std::unique_ptr<kvdb::CAccesTable> p = kvdb::CAccesTable::Ouvre(m_pBase, L"Mot", &sErr);
    ASSERT_TRUE(p) << sErr;
    const kvdb::STable& t = p->Table();
    ASSERT_GE(t.nCle(L"IXAI"), 0);
    ASSERT_GE(t.nCle(L"IXPI"), 0);
    ASSERT_GE(t.nCle(L"IXTout"), 0);
    EXPECT_EQ(t.tabCles[static_cast<size_t>(t.nCle(L"IXAI"))].dwPliage, uint32_t{kvdb::PLIAGE_AI});
    EXPECT_EQ(t.tabCles[static_cast<size_t>(t.nCle(L"IXPI"))].dwPliage, uint32_t{kvdb::PLIAGE_PI});
    auto trouves = [&](const wchar_t* pszCle, const wchar_t* pszValeur, bool bGenerique) {
        std::vector<int64_t> tab;
        const int nCle = t.nCle(pszCle);
        const std::vector<kvdb::SValeur> tabV{kvdb::SValeur::Texte(kvdb::EGenre::Texte8, pszValeur)};
        for (bool b = p->bRecherche(nCle, tabV, bGenerique); b && p->bTrouve(); b = p->bSuivant())
            tab.push_back(p->Valeur(0).nEntier);
        std::sort(tab.begin(), tab.end());
        return tab;
    };
    using V = std::vector<int64_t>;
    EXPECT_EQ(trouves(L"IXAI", L"ete", false), (V{1, 3}));
    EXPECT_EQ(trouves(L"IXPI", L"ete", false), (V{2, 3}));
    EXPECT_EQ(trouves(L"IXTout", L"ETE", false), (V{1, 2, 3}));
    EXPECT_EQ(trouves(L"IXAI", L"et", true), (V{1, 3, 4}));
    EXPECT_EQ(trouves(L"IXPI", L"et", true), (V{2, 3, 5}));
}

TEST_F(DefinitionSQL, DropWithAndWithoutIfExists) {
    LesDeux("CREATE TABLE A1 (X INTEGER)");
    LesDeux("CREATE TABLE A2 (X INTEGER)");
    // A missing name fails the check: nothing is dropped.
    EXPECT_FALSE(Nous("DROP TABLE A1, Absente").bOk);
    EXPECT_GE(m_pBase->Schema().nTable(L"A1"), 0);
    // IF EXISTS drops what is there.
    EXPECT_TRUE(Nous("DROP TABLE IF EXISTS Absente, A1").bOk);
    EXPECT_TRUE(bSQLite("DROP TABLE IF EXISTS Absente; DROP TABLE IF EXISTS A1"));
    EXPECT_LT(m_pBase->Schema().nTable(L"A1"), 0);
    LesDeux("DROP TABLE A2");
    EXPECT_LT(m_pBase->Schema().nTable(L"A2"), 0);
    EXPECT_EQ(LignesSQLite("SELECT name FROM sqlite_master WHERE name IN ('A1', 'A2')").size(), 0u);
}

TEST_F(DefinitionSQL, CreateTableAsSelect) {
    // The query's rows under its column names, then rows added by INSERT.
    LesDeux("CREATE TABLE Grandes AS SELECT IDVille, Nom FROM Ville WHERE Habitants > 100000");
    MemeForme("Grandes", false);
    MemesLignes("SELECT IDVille, Nom FROM Grandes ORDER BY IDVille");
    LesDeux("INSERT INTO Grandes (IDVille, Nom) VALUES (90, 'Paris')");
    MemesLignes("SELECT IDVille, Nom FROM Grandes ORDER BY IDVille");

    // The names in parentheses rename the first select-list columns (SQLite
    // has no such list: there, the same names as aliases); an expression
    // and a grouped query give their rows as well.
    const kvhost::SResultatSQL rNoms =
        Nous("CREATE TABLE Noms (Numero, Ville) AS SELECT IDVille, Nom, Habitants * 2 AS Fois2 FROM Ville");
    ASSERT_TRUE(rNoms.bOk) << kvhost::sUTF8(rNoms.sErreur);
    ASSERT_TRUE(
        bSQLite("CREATE TABLE Noms AS SELECT IDVille AS Numero, Nom AS Ville, Habitants * 2 AS Fois2 FROM Ville"));
    MemeForme("Noms", false);
    MemesLignes("SELECT Numero, Ville, Fois2 FROM Noms ORDER BY Numero");
    LesDeux("CREATE TABLE Compte AS SELECT COUNT(*) AS N, MAX(Habitants) AS M FROM Ville");
    MemesLignes("SELECT N, M FROM Compte");

    // WITH NO DATA: the shape without rows (SQLite has no such clause).
    const kvhost::SResultatSQL rVide = Nous("CREATE TABLE Vide AS SELECT IDVille, Nom FROM Ville WITH NO DATA");
    ASSERT_TRUE(rVide.bOk) << kvhost::sUTF8(rVide.sErreur);
    EXPECT_EQ(ColonnesNous("Vide").size(), 2u);
    EXPECT_TRUE(LignesNous("SELECT IDVille FROM Vide").empty());

    // A repeated column keeps its values under a name of its own (SQLite
    // names it "Nom:1").
    ASSERT_TRUE(Nous("CREATE TABLE Deux AS SELECT Nom, Nom FROM Ville").bOk);
    ASSERT_TRUE(bSQLite("CREATE TABLE Deux AS SELECT Nom, Nom FROM Ville"));
    EXPECT_EQ(ColonnesNous("Deux").size(), 2u);
    EXPECT_EQ(LignesNous("SELECT * FROM Deux ORDER BY Nom"), LignesSQLite("SELECT * FROM Deux ORDER BY Nom"));

    // A name in use is refused and the table keeps its rows.
    EXPECT_FALSE(Nous("CREATE TABLE Ville AS SELECT Nom FROM Ville").bOk);
    EXPECT_FALSE(bSQLite("CREATE TABLE Ville AS SELECT Nom FROM Ville"));
    MemeForme("Ville", false);
    MemesLignes("SELECT IDVille, Nom, Habitants FROM Ville ORDER BY IDVille");
}

// Refusals: the message names the clause's line and column.
TEST_F(DefinitionSQL, RefusalsAtTheirClause) {
    struct {
        const char* pszTexte;
        const char* pszClause;  // where the error is placed
    } tCas[] = {
        {"CREATE TABLE T (A INTEGER, B INTEGER, A VARCHAR(5))", "A VARCHAR(5)"},
        {"ALTER TABLE Ville ADD X INTEGER, ADD X INTEGER", "X INTEGER"},
        {"ALTER TABLE Ville ADD Y INTEGER, DROP COLUMN Absente", "Absente"},
        {"ALTER TABLE Ville ADD INDEX IX2 (Nom, Absente)", "IX2"},
        {"DROP INDEX Absent ON Ville", "Absent"},
    };
    for (const auto& c : tCas) {
        const kvhost::SResultatSQL r = Nous(c.pszTexte);
        EXPECT_FALSE(r.bOk) << c.pszTexte;
        EXPECT_FALSE(bSQLite(c.pszTexte)) << c.pszTexte;
        const std::string sTexte = c.pszTexte;
        // The second occurrence for a duplicate, else the first.
        size_t n = sTexte.find(c.pszClause);
        if (sTexte.find(c.pszClause, n + 1) != std::string::npos) n = sTexte.find(c.pszClause, n + 1);
        // "column N" (or "colonne N" in the French messages).
        const std::string sErreur = kvhost::sUTF8(r.sErreur);
        const std::string sColonne = "olumn " + std::to_string(n + 1) + " ";
        const std::string sColonneFr = "olonne " + std::to_string(n + 1) + " ";
        EXPECT_TRUE(sErreur.find(sColonne) != std::string::npos || sErreur.find(sColonneFr) != std::string::npos)
            << c.pszTexte << ": " << kvhost::sUTF8(r.sErreur);
    }
    // Nothing of a refused ALTER TABLE reached the table.
    MemeForme("Ville", false);
}

}  // namespace
