// Statements on a table of a pass-through connection, run through the host's
// SQL session: the engine stand-in ties the table to a connection over an
// SQLite file, the module sends the statement there, and the rows must be
// SQLite's own answer to the same text. The local data file of the same name
// holds another row, so a statement run locally by mistake shows.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/kvsql/SessionSQL.h"
#include "sql/testing/FixtureSessionSQL.h"

namespace {

using Lignes = std::vector<std::vector<std::optional<std::string>>>;

class PassThroughSQL : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table P\nitem ID 25\nitem NOM 2 20\nitem SOLDE 7\nkey ID unique\n"
                     "table L\nitem ID 25\nitem LIB 2 20\nkey ID unique\n";
        ch.mapCSV[L"P"] = "ID,NOM,SOLDE\n99,local,0.5\n";
        // A local data file only, for statements that run here.
        ch.mapCSV[L"L"] = "ID,LIB\n2,deux\n3,trois\n99,local\n";
        Charge(ch);
        if (HasFatalFailure()) return;
        m_sSQLite = m_sDossier + "/distante.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_sSQLite.c_str(), &db), SQLITE_OK);
        const int n = sqlite3_exec(db,
                                   "CREATE TABLE P (ID INTEGER PRIMARY KEY, NOM TEXT, SOLDE REAL);"
                                   "INSERT INTO P VALUES (1, 'O''Hara', 10.5), (2, 'Smith', NULL),"
                                   " (3, 'O''Hara', -2.25), (4, 'Zoé', 7.75);",
                                   nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(n, SQLITE_OK);
        OuvreSession();
        if (HasFatalFailure()) return;
        Connexion(0, 0);
    }
    // The connection of table P, of access kind 4 (neither data files nor
    // a database server: passed through), with its provider.
    void Connexion(int nProvider, int nVersion) {
        m_pSession->Gestionnaire().DeclareConnexion(L"Distante", {4, nProvider, nVersion, L"", m_sSQLite});
        ASSERT_TRUE(m_pSession->Gestionnaire().bAssocieTable(L"P", L"Distante"));
    }
    Lignes tabSQLite(const std::string& sTexte) {
        Lignes tab;
        sqlite3* db = nullptr;
        sqlite3_open(m_sSQLite.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sTexte.c_str(), -1, &st, nullptr), SQLITE_OK) << sTexte;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            tab.emplace_back();
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* p = sqlite3_column_text(st, i);
                tab.back().push_back(p ? std::optional<std::string>(reinterpret_cast<const char*>(p)) : std::nullopt);
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return tab;
    }
    Lignes tabModule(const std::string& sTexte, std::wstring* psErreur = nullptr, int nFlags = 0) {
        kvhost::SResultatSQL r = m_pSession->Execute(kvhost::sLarge(sTexte), nFlags);
        if (psErreur) *psErreur = r.sErreur;
        EXPECT_TRUE(r.bOk || psErreur) << sTexte << ": " << kvhost::sUTF8(r.sErreur);
        Lignes tab;
        for (const auto& ligne : r.tabLignes) {
            tab.emplace_back();
            for (const auto& v : ligne)
                tab.back().push_back(v ? std::optional<std::string>(kvhost::sUTF8(*v)) : std::nullopt);
        }
        return tab;
    }

    std::string m_sSQLite;
};

// SELECT with WHERE, ORDER BY, grouping and UNION, by the new method (the
// parser information of the text) and by the old one (the statement's own
// description), which the connection's provider decides.
TEST_F(PassThroughSQL, SelectGivesSQLiteRows) {
    const struct {
        const char* pszTexte;
        bool bTrie;  // compared in the order given
    } tCas[] = {
        {"SELECT ID, NOM, SOLDE FROM P WHERE SOLDE > 0 ORDER BY ID DESC", true},
        {"SELECT ID, NOM FROM P WHERE NOM = 'O''Hara' OR SOLDE IS NULL", false},
        // The NULL literal reaches the other database as NULL: beside =, as
        // a LIKE pattern and for ESCAPE NULL (written back as LIKE NULL).
        {"SELECT ID FROM P WHERE NOM LIKE NULL OR NOT (NOM NOT LIKE 'O%' ESCAPE NULL) OR ID = 2", false},
        {"SELECT ID FROM P WHERE NOM = NULL OR ID = 2", false},
        {"SELECT NOM, COUNT(*) AS N FROM P GROUP BY NOM ORDER BY NOM", true},
        {"SELECT ID FROM P WHERE NOM = 'O''Hara' UNION SELECT ID FROM P WHERE ID > 2", false},
        {"SELECT NOM FROM P WHERE ID < 3 UNION ALL SELECT NOM FROM P WHERE ID > 2", false},
        {"SELECT ID, NOM FROM P WHERE ID < 3 UNION ALL SELECT ID, NOM FROM P WHERE ID > 1 ORDER BY ID DESC", true},
        {"SELECT NOM FROM P UNION SELECT NOM FROM P WHERE ID = 2 ORDER BY NOM", true},
        {"SELECT ID FROM P WHERE ID < 3 UNION ALL SELECT ID FROM P WHERE ID > 1 ORDER BY ID LIMIT 3 OFFSET 1", true},
        // Chains read left to right: UNION drops the repeats of every part
        // before it, UNION ALL after it keeps them.
        {"SELECT NOM FROM P UNION ALL SELECT NOM FROM P UNION SELECT NOM FROM P WHERE ID > 1 UNION ALL SELECT NOM FROM P",
         false},
        {"SELECT ID FROM P UNION SELECT ID FROM P UNION ALL SELECT ID FROM P WHERE ID > 1 ORDER BY ID", true},
    };
    const struct {
        int nProvider, nVersion;
    } tProviders[] = {{0, 0}, {15, 3}, {15, 2}, {101, 9}};
    // Under every optimizer version (flags 0x80: 0, 0x4000000: 1, none: 2)
    // the other database runs the statement.
    for (const auto& p : tProviders) {
        Connexion(p.nProvider, p.nVersion);
        for (const auto& c : tCas) {
            const Lignes tabSQ = tabSQLite(c.pszTexte);
            ASSERT_FALSE(tabSQ.empty()) << c.pszTexte;
            for (int nFlags : {0, 0x80, 0x4000000}) {
                SCOPED_TRACE(std::string(c.pszTexte) + " / provider " + std::to_string(p.nProvider) + "." +
                             std::to_string(p.nVersion) + " / flags " + std::to_string(nFlags));
                Lignes tabAttendu = tabSQ;
                Lignes tabLu = tabModule(c.pszTexte, nullptr, nFlags);
                if (!c.bTrie) {
                    std::sort(tabAttendu.begin(), tabAttendu.end());
                    std::sort(tabLu.begin(), tabLu.end());
                }
                EXPECT_EQ(tabLu, tabAttendu);
            }
        }
    }
}

// UPDATE, INSERT and DELETE write into the other database.
TEST_F(PassThroughSQL, WritesGoToTheOtherDatabase) {
    for (const char* psz : {"UPDATE P SET SOLDE = 1.5 WHERE ID = 2",
                            "INSERT INTO P (ID, NOM, SOLDE) VALUES (5, 'Lee', 3.25)",
                            "DELETE FROM P WHERE NOM = 'O''Hara'"}) {
        kvhost::SResultatSQL r = m_pSession->Execute(kvhost::sLarge(psz));
        EXPECT_TRUE(r.bOk) << psz << ": " << kvhost::sUTF8(r.sErreur);
    }
    const Lignes tabAttendu = {{"2", "Smith", "1.5"}, {"4", "Zoé", "7.75"}, {"5", "Lee", "3.25"}};
    EXPECT_EQ(tabSQLite("SELECT ID, NOM, SOLDE FROM P ORDER BY ID"), tabAttendu);
    // The old method writes the same way.
    Connexion(17, 4);
    kvhost::SResultatSQL r = m_pSession->Execute(L"DELETE FROM P WHERE ID = 5");
    EXPECT_TRUE(r.bOk) << kvhost::sUTF8(r.sErreur);
    EXPECT_EQ(tabSQLite("SELECT COUNT(*) FROM P"), Lignes{{"2"}});
}

// EXPLAIN of a statement passed through is the other database's own plan.
TEST_F(PassThroughSQL, ExplainIsTheOtherDatabasePlan) {
    const char* pszTexte = "EXPLAIN SELECT ID FROM P WHERE ID = 2";
    const Lignes tabAttendu = tabSQLite(pszTexte);
    ASSERT_FALSE(tabAttendu.empty());
    EXPECT_EQ(tabModule(pszTexte), tabAttendu);
    // By the statement's own description too.
    Connexion(101, 0);
    EXPECT_EQ(tabModule(pszTexte), tabAttendu);
}

// A text the other database refuses is an error of the statement, and the
// session goes on.
TEST_F(PassThroughSQL, TextRefusedByTheOtherDatabaseIsAnError) {
    std::wstring sErreur;
    EXPECT_TRUE(tabModule("SELECT TOP 2 ID FROM P", &sErreur).empty());
    EXPECT_FALSE(sErreur.empty());
    EXPECT_EQ(tabModule("SELECT COUNT(*) FROM P"), Lignes{{"4"}});
}

}  // namespace

namespace {

// A statement run here over a FROM sub-query that the other database runs:
// its conditions on the sub-query's columns keep the rows they match.
TEST_F(PassThroughSQL, ConditionOverSubQueryOfTheOtherDatabase) {
    for (const char* psz : {"SELECT s.ID, s.NOM FROM (SELECT ID, NOM FROM P) s WHERE s.ID = 2",
                            "SELECT s.NOM FROM (SELECT ID, NOM FROM P WHERE ID > 1) s WHERE s.ID = 3",
                            "SELECT s.ID FROM (SELECT ID, NOM FROM P) s WHERE s.NOM = 'O''Hara' AND s.ID >= 2",
                            "SELECT s.ID FROM (SELECT ID FROM P) s WHERE s.ID IN (1, 4)"}) {
        for (int nFlags : {0, 0x80, 0x4000000}) {
            SCOPED_TRACE(std::string(psz) + " / flags " + std::to_string(nFlags));
            Lignes tabAttendu = tabSQLite(psz);
            ASSERT_FALSE(tabAttendu.empty());
            Lignes tabLu = tabModule(psz, nullptr, nFlags);
            std::sort(tabAttendu.begin(), tabAttendu.end());
            std::sort(tabLu.begin(), tabLu.end());
            EXPECT_EQ(tabLu, tabAttendu);
        }
    }
    // Beside a local table, the statement runs here over the rows the
    // other database gave for the sub-query.
    const struct {
        const char* pszTexte;
        Lignes tabAttendu;
    } tCas[] = {
        {"SELECT s.ID, L.LIB FROM (SELECT ID FROM P) s, L WHERE s.ID = L.ID AND s.ID = 2", {{"2", "deux"}}},
        {"SELECT s.ID, L.LIB FROM (SELECT ID FROM P) s JOIN L ON L.ID = s.ID", {{"2", "deux"}, {"3", "trois"}}},
        {"SELECT s.NOM FROM L, (SELECT ID, NOM FROM P) s WHERE s.ID = 3 AND L.ID = s.ID", {{"O'Hara"}}},
    };
    for (const auto& c : tCas) {
        SCOPED_TRACE(c.pszTexte);
        Lignes tabLu = tabModule(c.pszTexte);
        std::sort(tabLu.begin(), tabLu.end());
        EXPECT_EQ(tabLu, c.tabAttendu);
    }
}

}  // namespace
