// INSERT, UPDATE, DELETE and transactions through the host's SQL session:
// refusals leave the table as it was, the checks' errors come back with
// their codes, a second process sees committed rows only, and writes
// through views and FROM sub-queries leave the rows SQLite's writes on the
// table leave.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"
#include "sql/testing/FixtureSessionSQL.h"

namespace {

class EcritureSQL : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema =
            "table Piece\nitem IDPiece 25\nitem Nom 2 30\nitem Qte 25 default=5\nkey IDPiece unique\nkey Nom\n"
            "table Jauge\nitem IDJauge 25\nitem Petit 3\nitem Mesure 7\nkey IDJauge unique\n";
        ch.mapCSV[L"Piece"] = "IDPiece,Nom,Qte\n1,Axe,10\n2,Roue,4\n";
        ch.mapCSV[L"Jauge"] = "IDJauge,Petit,Mesure\n1,32000,1.5\n";
        std::string sErr;
        {
            std::shared_ptr<kvdb::CBase> pBase;
            Charge(ch, &pBase);
            if (HasFatalFailure()) return;
            // Views that cannot be written through.
            for (const auto& [psz, pszTexte] : {std::pair{L"PieceNoms", L"SELECT DISTINCT Nom FROM Piece"},
                                                std::pair{L"PieceDouble", L"SELECT Qte * 2 AS Q, Nom FROM Piece"}}) {
                kvdb::CBase::SVue vue;
                vue.sNom = psz;
                vue.sTexte = pszTexte;
                ASSERT_TRUE(pBase->bEcritVue(vue, false, &sErr)) << sErr;
            }
        }
        m_sBase = ch.sDossier;
        OuvreSession();
    }
    std::wstring sTable() { return kvhost::sFormate(m_pSession->Execute(L"SELECT IDPiece, Nom, Qte FROM Piece ORDER BY IDPiece")); }
    // The rows another process reads (the kvsql command over the folder).
    std::string sAutreProcessus() { return sSortieKvsql(m_sBase, "SELECT IDPiece FROM Piece ORDER BY IDPiece"); }
    std::string m_sBase;
};

TEST_F(EcritureSQL, RefusedStatementsLeaveTheTableAsItWas) {
    const std::wstring sAvant = sTable();
    struct {
        const wchar_t* psz;
        const wchar_t* pszErreur;  // the SQL error the message names, or empty
        const wchar_t* pszLieu = L"";  // the text the message marks, or empty
    } tCas[] = {
        // A unique key taken by the second of three rows: nothing is written.
        {L"INSERT INTO Piece (IDPiece, Nom) VALUES (3, 'Vis'), (1, 'Clou'), (4, 'Ecrou')", L""},
        {L"UPDATE Piece SET IDPiece = 2 WHERE IDPiece = 1", L""},
        {L"UPDATE Piece SET Qte = 1, QTE = 2", L"SQL 27"},
        {L"INSERT INTO Piece (IDPiece, Nom) VALUES (3, 'a'), (4)", L"SQL 75"},
        // Text that the 8-bit item's code page (1252) cannot hold, refused by
        // the item's name, never written as '?'; the row before it neither.
        {L"INSERT INTO Piece (IDPiece, Nom) VALUES (3, 'Écrou €'), (4, '\u0141\u00f3d\u017a')", L"item Nom of Piece"},
        {L"UPDATE Piece SET Nom = '\u6771\u4eac' WHERE IDPiece = 2", L"item Nom of Piece"},
        {L"INSERT INTO Piece (IDPiece, Nom, Qte) VALUES (3, 'a')", L"SQL 28"},
        {L"INSERT INTO Piece VALUES (3, 'a')", L"SQL 28"},
        // Through views that cannot be written back to the table.
        {L"UPDATE PieceNoms SET Nom = 'x'", L"SQL 74"},
        {L"UPDATE PieceDouble SET Q = 4", L"SQL 74"},
        {L"INSERT INTO PieceNoms (Nom) VALUES ('x')", L"SQL 74"},
        // No column list: the check gives the view's columns, then refuses
        // the view.
        {L"INSERT INTO PieceNoms VALUES ('x')", L"SQL 74"},
        // The computed column of a view, at the assignment or INSERT column
        // that writes it.
        {L"UPDATE PieceDouble SET Nom = 'x', Q = 4", L"SQL 74", L">>>>Q<<<< = 4"},
        {L"INSERT INTO PieceDouble (Nom, Q) VALUES ('x', 1)", L"SQL 74", L">>>>Q<<<<) VALUES"},
        // A column of the table that the view does not show.
        {L"UPDATE PieceDouble SET Qte = 4", L"<Qte> n'appartient pas au fichier <PieceDouble>", L">>>>Qte<<<<"},
        {L"INSERT INTO PieceDouble (Nom, IDPiece) VALUES ('x', 7)",
         L"<IDPiece> n'appartient pas au fichier <PieceDouble>", L">>>>IDPiece<<<<"},
    };
    for (const auto& c : tCas) {
        const kvhost::SResultatSQL r = m_pSession->Execute(c.psz);
        EXPECT_FALSE(r.bOk) << kvhost::sUTF8(c.psz);
        for (const wchar_t* psz : {c.pszErreur, c.pszLieu})
            EXPECT_NE(r.sErreur.find(psz), std::wstring::npos) << kvhost::sUTF8(c.psz) << ": " << kvhost::sUTF8(r.sErreur);
        EXPECT_EQ(sTable(), sAvant) << kvhost::sUTF8(c.psz);
    }
}

// Values computed for each record written go to the item as its kind and
// range take them: a literal on either side, a NULL operand, an integer
// into a real, a result past a 16-bit item's range refused (the record
// left as it was).
TEST_F(EcritureSQL, ComputedValuesTakeTheItemsKindAndRange) {
    const struct {
        const wchar_t* psz;
        bool bOk;
        const wchar_t* pszApres;  // Petit|Mesure after it
    } tCas[] = {
        {L"UPDATE Jauge SET Petit = Petit + 767, Mesure = Mesure + 1", true, L"32767|2.5"},
        {L"UPDATE Jauge SET Petit = Petit + 1", false, L"32767|2.5"},
        {L"UPDATE Jauge SET Petit = 1 - Petit - 2, Mesure = 2 * Mesure", true, L"-32768|5"},
        {L"UPDATE Jauge SET Petit = Petit - 1", false, L"-32768|5"},
        {L"UPDATE Jauge SET Petit = Petit + 32768, Mesure = Petit + 0", true, L"0|-32768"},
        {L"UPDATE Jauge SET Petit = NULL", true, L"NULL|-32768"},
        {L"UPDATE Jauge SET Mesure = 1 + Petit, Petit = Petit * 2", true, L"NULL|NULL"},
    };
    for (const auto& c : tCas) {
        const kvhost::SResultatSQL r = m_pSession->Execute(c.psz);
        EXPECT_EQ(r.bOk, c.bOk) << kvhost::sUTF8(c.psz) << ": " << kvhost::sUTF8(r.sErreur);
        if (!c.bOk)
            EXPECT_NE(r.sErreur.find(L"out of the range of item Petit"), std::wstring::npos) << kvhost::sUTF8(r.sErreur);
        EXPECT_EQ(kvhost::sFormate(m_pSession->Execute(L"SELECT Petit, Mesure FROM Jauge")),
                  std::wstring(L"Petit|Mesure\n") + c.pszApres + L"\n")
            << kvhost::sUTF8(c.psz);
    }
}

TEST_F(EcritureSQL, DefaultTakesTheItemsDefault) {
    ASSERT_TRUE(m_pSession->Execute(L"INSERT INTO Piece (IDPiece, Nom, Qte) VALUES (3, 'Vis', DEFAULT)").bOk);
    ASSERT_TRUE(m_pSession->Execute(L"INSERT INTO Piece (Nom, IDPiece) VALUES ('Clou', 4)").bOk);
    EXPECT_EQ(sTable(), L"IDPiece|Nom|Qte\n1|Axe|10\n2|Roue|4\n3|Vis|5\n4|Clou|5\n");
}

TEST_F(EcritureSQL, SecondProcessSeesCommittedRowsOnly) {
    ASSERT_EQ(sAutreProcessus(), "IDPiece\n1\n2\n");
    ASSERT_TRUE(m_pSession->Execute(L"BEGIN").bOk);
    ASSERT_TRUE(m_pSession->Execute(L"INSERT INTO Piece (IDPiece, Nom) VALUES (3, 'Vis')").bOk);
    // The writer sees its own rows, the other process does not yet.
    EXPECT_EQ(sTable(), L"IDPiece|Nom|Qte\n1|Axe|10\n2|Roue|4\n3|Vis|5\n");
    EXPECT_EQ(sAutreProcessus(), "IDPiece\n1\n2\n");
    ASSERT_TRUE(m_pSession->Execute(L"COMMIT").bOk);
    EXPECT_EQ(sAutreProcessus(), "IDPiece\n1\n2\n3\n");
    // Rolled back: gone for both.
    ASSERT_TRUE(m_pSession->Execute(L"START TRANSACTION ISOLATION LEVEL SERIALIZABLE").bOk);
    ASSERT_TRUE(m_pSession->Execute(L"DELETE FROM Piece").bOk);
    EXPECT_EQ(sTable(), L"IDPiece|Nom|Qte\n");
    ASSERT_TRUE(m_pSession->Execute(L"ROLLBACK").bOk);
    EXPECT_EQ(sTable(), L"IDPiece|Nom|Qte\n1|Axe|10\n2|Roue|4\n3|Vis|5\n");
    EXPECT_EQ(sAutreProcessus(), "IDPiece\n1\n2\n3\n");
    // COMMIT without a transaction is the engine's refusal.
    EXPECT_FALSE(m_pSession->Execute(L"COMMIT").bOk);
}

// SQLite's answer to a query in the session's text form: the column names,
// then each row, values separated by '|', NULL written as such.
std::string sLignesSQLite(sqlite3* db, const char* psz) {
    sqlite3_stmt* p = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, psz, -1, &p, nullptr), SQLITE_OK) << psz;
    std::string s;
    for (int i = 0; p && i < sqlite3_column_count(p); ++i) s += (i ? "|" : "") + std::string(sqlite3_column_name(p, i));
    s += "\n";
    while (p && sqlite3_step(p) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(p); ++i) {
            const auto* pszV = reinterpret_cast<const char*>(sqlite3_column_text(p, i));
            s += (i ? "|" : "") + std::string(pszV ? pszV : "NULL");
        }
        s += "\n";
    }
    sqlite3_finalize(p);
    return s;
}

// Writes through views and FROM sub-queries of every shape that reads one
// table back, under each optimizer version (0x80: 0, 0x4000000: 1, none: 2).
// Each statement runs here and its equivalent on the table in SQLite (which
// writes through no view); the tables must then hold the same rows.
class EcritureVuesSQL : public CFixtureSessionSQL, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table Piece\nitem IDPiece 25\nitem Nom 2 30\nitem Qte 25\nkey IDPiece unique\nkey Nom\n";
        ch.mapCSV[L"Piece"] = "IDPiece,Nom,Qte\n1,Axe,10\n2,Roue,4\n3,Vis,50\n4,Clou,2\n5,Ecrou,7\n";
        ch.sFichierSQLite = m_sDossier + "/copie.sqlite";
        std::shared_ptr<kvdb::CBase> pBase;
        Charge(ch, &pBase);
        if (HasFatalFailure()) return;
        std::string sErr;
        const std::pair<const wchar_t*, const wchar_t*> tVues[] = {
            {L"PieceStock", L"SELECT IDPiece, Nom, Qte FROM Piece WHERE Qte > 3"},
            // A view read under another name.
            {L"PieceAutre", L"SELECT p.IDPiece AS Code, p.Nom FROM PieceStock p WHERE p.Nom <> 'Roue'"},
            // A FROM sub-query.
            {L"PieceSous",
             L"SELECT s.IDPiece, s.Nom AS Libelle FROM (SELECT IDPiece, Nom, Qte FROM Piece WHERE Qte < 50) s "
             L"WHERE s.IDPiece > 1"},
            // A partial result.
            {L"PieceTop", L"SELECT TOP 2 IDPiece, Nom, Qte FROM Piece WHERE Qte > 0 ORDER BY Qte DESC"},
            {L"PieceLimite", L"SELECT IDPiece, Nom FROM Piece ORDER BY IDPiece LIMIT 2 OFFSET 1"},
            {L"PieceDerniere", L"SELECT TOP 1 s.IDPiece AS Code, s.Nom FROM PieceStock s ORDER BY s.IDPiece DESC"},
            // Sub-queries of its own, one of them correlated.
            {L"PieceListe", L"SELECT IDPiece, Nom FROM Piece WHERE IDPiece IN (SELECT IDPiece FROM Piece WHERE Qte >= 10)"},
            {L"PieceMax",
             L"SELECT a.IDPiece, a.Nom FROM Piece a WHERE a.Qte < (SELECT MAX(b.Qte) FROM Piece b WHERE b.IDPiece > a.IDPiece)"},
            // Cannot be written through, nor anything over them.
            {L"PieceNoms", L"SELECT DISTINCT Nom FROM Piece"},
            {L"PieceSurNoms", L"SELECT n.Nom FROM PieceNoms n"},
            {L"PieceSurCalcul", L"SELECT s.Double FROM (SELECT Qte * 2 AS Double FROM Piece) s"},
        };
        for (const auto& [psz, pszTexte] : tVues) {
            kvdb::CBase::SVue vue;
            vue.sNom = psz;
            vue.sTexte = pszTexte;
            ASSERT_TRUE(pBase->bEcritVue(vue, false, &sErr)) << sErr;
        }
        pBase.reset();
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_db), SQLITE_OK);
        OuvreSession();
    }
    void TearDown() override {
        if (m_db) sqlite3_close(m_db);
        CFixtureSessionSQL::TearDown();
    }
    int nFlags() const { return GetParam() == 0 ? 0x80 : GetParam() == 1 ? 0x4000000 : 0; }
    std::string sNotre() {
        return kvhost::sUTF8(kvhost::sFormate(
            m_pSession->Execute(L"SELECT IDPiece, Nom, Qte FROM Piece ORDER BY IDPiece", nFlags())));
    }
    std::string sSQLite() { return sLignesSQLite(m_db, "SELECT IDPiece, Nom, Qte FROM Piece ORDER BY IDPiece"); }
    sqlite3* m_db = nullptr;
};

TEST_P(EcritureVuesSQL, WritesThroughViewsAsSQLiteOnTheTable) {
    const std::pair<const wchar_t*, const char*> tCas[] = {
        {L"UPDATE PieceAutre SET Nom = 'Axe2' WHERE Code = 1",
         "UPDATE Piece SET Nom = 'Axe2' WHERE Qte > 3 AND Nom <> 'Roue' AND IDPiece = 1"},
        {L"DELETE FROM PieceAutre WHERE Code IN (2, 4)", ""},  // neither shown: nothing
        {L"INSERT INTO PieceAutre (Code, Nom) VALUES (6, 'Lime')", "INSERT INTO Piece (IDPiece, Nom) VALUES (6, 'Lime')"},
        {L"UPDATE PieceSous SET Libelle = 'Sous' WHERE IDPiece < 5",
         "UPDATE Piece SET Nom = 'Sous' WHERE Qte < 50 AND IDPiece > 1 AND IDPiece < 5"},
        {L"INSERT INTO PieceSous (Libelle, IDPiece) VALUES ('Scie', 7)",
         "INSERT INTO Piece (Nom, IDPiece) VALUES ('Scie', 7)"},
        {L"DELETE FROM PieceSous WHERE IDPiece = 4", "DELETE FROM Piece WHERE Qte < 50 AND IDPiece = 4"},
        {L"UPDATE PieceTop SET Qte = Qte + 1",
         "UPDATE Piece SET Qte = Qte + 1 WHERE IDPiece IN (SELECT IDPiece FROM Piece WHERE Qte > 0 ORDER BY Qte DESC "
         "LIMIT 2)"},
        {L"DELETE FROM PieceTop WHERE Nom = 'Vis'",
         "DELETE FROM Piece WHERE Nom = 'Vis' AND IDPiece IN (SELECT IDPiece FROM Piece WHERE Qte > 0 ORDER BY Qte "
         "DESC LIMIT 2)"},
        {L"INSERT INTO PieceTop (IDPiece, Nom, Qte) VALUES (8, 'Pince', 1)",
         "INSERT INTO Piece (IDPiece, Nom, Qte) VALUES (8, 'Pince', 1)"},
        {L"UPDATE PieceLimite SET Nom = 'Lim' WHERE IDPiece > 2",
         "UPDATE Piece SET Nom = 'Lim' WHERE IDPiece > 2 AND IDPiece IN (SELECT IDPiece FROM Piece ORDER BY IDPiece "
         "LIMIT 2 OFFSET 1)"},
        {L"UPDATE PieceDerniere SET Nom = 'Derniere'",
         "UPDATE Piece SET Nom = 'Derniere' WHERE IDPiece IN (SELECT IDPiece FROM Piece WHERE Qte > 3 ORDER BY "
         "IDPiece DESC LIMIT 1)"},
        {L"UPDATE PieceListe SET Nom = 'Liste'",
         "UPDATE Piece SET Nom = 'Liste' WHERE IDPiece IN (SELECT IDPiece FROM Piece WHERE Qte >= 10)"},
        {L"DELETE FROM PieceMax WHERE IDPiece < 3",
         "DELETE FROM Piece AS a WHERE a.Qte < (SELECT MAX(b.Qte) FROM Piece b WHERE b.IDPiece > a.IDPiece) AND "
         "IDPiece < 3"},
        {L"UPDATE (SELECT p.IDPiece, p.Nom FROM PieceStock p) s SET Nom = 'Sq' WHERE s.IDPiece = 5",
         "UPDATE Piece SET Nom = 'Sq' WHERE Qte > 3 AND IDPiece = 5"},
        {L"UPDATE (SELECT t.IDPiece AS Id, t.Qte FROM (SELECT IDPiece, Qte FROM Piece WHERE Qte > 1) t) s "
         L"SET Qte = Qte * 10 WHERE s.Id >= 7",
         "UPDATE Piece SET Qte = Qte * 10 WHERE Qte > 1 AND IDPiece >= 7"},
    };
    for (const auto& [psz, pszSQLite] : tCas) {
        const kvhost::SResultatSQL r = m_pSession->Execute(psz, nFlags());
        EXPECT_TRUE(r.bOk) << kvhost::sUTF8(psz) << ": " << kvhost::sUTF8(r.sErreur);
        char* pszErreur = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, pszSQLite, nullptr, nullptr, &pszErreur), SQLITE_OK) << pszSQLite;
        sqlite3_free(pszErreur);
        EXPECT_EQ(sNotre(), sSQLite()) << kvhost::sUTF8(psz);
    }
}

TEST_P(EcritureVuesSQL, ViewsOverUnwritableOnesAreRefused) {
    const std::string sAvant = sNotre();
    for (const wchar_t* psz : {L"UPDATE PieceSurNoms SET Nom = 'x'", L"INSERT INTO PieceSurNoms (Nom) VALUES ('x')",
                               L"DELETE FROM PieceSurNoms", L"UPDATE PieceSurCalcul SET Double = 1",
                               L"INSERT INTO PieceSurCalcul (Double) VALUES (1)",
                               L"UPDATE (SELECT n.Nom FROM PieceNoms n) s SET Nom = 'x'"}) {
        const kvhost::SResultatSQL r = m_pSession->Execute(psz, nFlags());
        EXPECT_FALSE(r.bOk) << kvhost::sUTF8(psz);
        EXPECT_NE(r.sErreur.find(L"SQL 74"), std::wstring::npos) << kvhost::sUTF8(psz) << ": " << kvhost::sUTF8(r.sErreur);
        EXPECT_EQ(sNotre(), sAvant) << kvhost::sUTF8(psz);
    }
}

INSTANTIATE_TEST_SUITE_P(Optimiseurs, EcritureVuesSQL, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "V" + std::to_string(i.param); });

// Writes and reads selected by one comparison of an integer key with a
// literal, read along that key, on a key holding NULLs, negative numbers
// and both ends of the 8-byte integers: the rows each statement reaches are
// SQLite's.
class EcritureCleEntiereSQL : public CFixtureSessionSQL {
protected:
    void SetUp() override {
        CFixtureSessionSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        ch.sSchema = "table M\nitem ID 25\nitem A 25\nitem V 25\nkey ID unique\nkey A\n";
        // 300 rows, A from -25 to 24 (a small range of it read by its key),
        // NULL on every seventh row, the two extremes once each.
        std::string sCSV = "ID,A,V\n";
        for (int i = 1; i <= 300; ++i) {
            std::string sA = i % 7 == 0 ? "" : std::to_string((i * 37) % 50 - 25);
            if (i == 100) sA = "9223372036854775807";
            if (i == 200) sA = "-9223372036854775808";
            sCSV += std::to_string(i) + "," + sA + "," + std::to_string(i * 10) + "\n";
        }
        ch.mapCSV[L"M"] = sCSV;
        ch.sFichierSQLite = m_sDossier + "/copie.sqlite";
        Charge(ch);
        if (HasFatalFailure()) return;
        ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &m_db), SQLITE_OK);
        OuvreSession();
    }
    void TearDown() override {
        if (m_db) sqlite3_close(m_db);
        CFixtureSessionSQL::TearDown();
    }
    std::string sNotre(const wchar_t* psz) { return kvhost::sUTF8(kvhost::sFormate(m_pSession->Execute(psz))); }
    std::string sSQLite(const char* psz) { return sLignesSQLite(m_db, psz); }
    sqlite3* m_db = nullptr;
};

TEST_F(EcritureCleEntiereSQL, ComparisonsWithALiteralReachSQLitesRows) {
    const char* const tCas[] = {
        "UPDATE M SET V = V + 1 WHERE A <= 3",
        "UPDATE M SET V = V + 2 WHERE A < -23",
        "UPDATE M SET V = V + 4 WHERE -24 >= A",
        "UPDATE M SET V = V + 8 WHERE 23 < A",
        "UPDATE M SET V = V + 16 WHERE A >= 24",
        "UPDATE M SET V = V + 32 WHERE A <= -9223372036854775808",
        "UPDATE M SET V = V + 64 WHERE ID <= 4",
        "UPDATE M SET V = V + 128 WHERE 296 < ID",
        "DELETE FROM M WHERE A > 9223372036854775806",
        "DELETE FROM M WHERE A < -9223372036854775807",
    };
    const wchar_t* const pszTable = L"SELECT ID, A, V FROM M ORDER BY ID";
    for (const char* psz : tCas) {
        const std::wstring s(psz, psz + std::strlen(psz));
        const kvhost::SResultatSQL r = m_pSession->Execute(s);
        EXPECT_TRUE(r.bOk) << psz << ": " << kvhost::sUTF8(r.sErreur);
        char* pszErreur = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, psz, nullptr, nullptr, &pszErreur), SQLITE_OK) << psz;
        sqlite3_free(pszErreur);
        EXPECT_EQ(sNotre(pszTable), sSQLite("SELECT ID, A, V FROM M ORDER BY ID")) << psz;
    }
    // Reads: the same rows, NULLs left out.
    for (const char* psz : {"SELECT ID FROM M WHERE A < -22 ORDER BY ID", "SELECT ID FROM M WHERE -24 >= A ORDER BY ID",
                            "SELECT ID FROM M WHERE A > 22 ORDER BY ID", "SELECT ID FROM M WHERE A <= 3 ORDER BY ID",
                            "SELECT COUNT(*) AS n FROM M WHERE A < -20"}) {
        const std::wstring s(psz, psz + std::strlen(psz));
        EXPECT_EQ(sNotre(s.c_str()), sSQLite(psz)) << psz;
    }
}

}  // namespace
