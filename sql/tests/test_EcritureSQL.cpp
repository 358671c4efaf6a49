// INSERT, UPDATE, DELETE and transactions through the host's SQL session:
// refusals leave the table as it was, the checks' errors come back with
// their codes, and a second process sees committed rows only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
            "table Piece\nitem IDPiece 25\nitem Nom 2 30\nitem Qte 25 default=5\nkey IDPiece unique\nkey Nom\n";
        ch.mapCSV[L"Piece"] = "IDPiece,Nom,Qte\n1,Axe,10\n2,Roue,4\n";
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
    std::string sAutreProcessus() {
        const std::string sCommande = std::string(KV_KVSQL_PATH) + " " + KV_SQLMOD_PATH + " " + m_sBase +
                                      " 'SELECT IDPiece FROM Piece ORDER BY IDPiece' 2>&1";
        std::string s;
        if (FILE* p = ::popen(sCommande.c_str(), "r")) {
            char sz[256];
            while (std::fgets(sz, sizeof sz, p)) s += sz;
            ::pclose(p);
        }
        return s;
    }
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

}  // namespace
