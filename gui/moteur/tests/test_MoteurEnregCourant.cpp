// What a list browsing a data file asks of the adapter about the current
// record, against the engine stand-in on the item fixture (ARTICLE) and its
// SQLite copy: items named with an element index ("PRICE[2]") read through
// the file or the current record with their null indicators, bad indexes
// and unknown items, the indicator about the current record, the browse
// bracket, composite keys, the status call, the whole record, positions as
// values.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace kvmoteurenregtest {

const auto* gpServicesEnreg = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

std::wstring sTexte(const CAny& a) {
    CXYString<wchar_t> s;
    if (a.__nFillString(s, nullptr) != 0) return L"<?>";
    return s.pszGet() ? s.pszGet() : L"";
}

class MoteurEnregCourant : public kvmoteuressai::CMoteurEssai {
protected:
    void SetUp() override {
        CMoteurEssai::SetUp();
        ASSERT_TRUE(bChargeArticles()) << m_sErreur;
        m_clMoteur = CMoteurNQ(piContexte());
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pdb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        if (m_pdb) sqlite3_close(m_pdb);
        m_clMoteur = CMoteurNQ();
        CMoteurEssai::TearDown();
    }
    // SQLite's value of a column of a record: whether NULL, as a real.
    bool bNullSQLite(int64_t nRowid, const std::string& sColonne, double* pd = nullptr) {
        sqlite3_stmt* pst = nullptr;
        const std::string s = "SELECT " + sColonne + " FROM ARTICLE WHERE rowid = " + std::to_string(nRowid);
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, s.c_str(), -1, &pst, nullptr), SQLITE_OK) << s;
        bool bNull = true;
        if (pst && sqlite3_step(pst) == SQLITE_ROW) {
            bNull = sqlite3_column_type(pst, 0) == SQLITE_NULL;
            if (pd) *pd = sqlite3_column_double(pst, 0);
        }
        sqlite3_finalize(pst);
        return bNull;
    }
    std::vector<int64_t> Rowids() {
        std::vector<int64_t> tab;
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, "SELECT rowid FROM ARTICLE ORDER BY rowid", -1, &pst, nullptr), SQLITE_OK);
        while (pst && sqlite3_step(pst) == SQLITE_ROW) tab.push_back(sqlite3_column_int64(pst, 0));
        sqlite3_finalize(pst);
        return tab;
    }

    CMoteurNQ m_clMoteur;
    sqlite3* m_pdb = nullptr;
};

// Item names with an element index, as window records and the language give
// them: only digits between brackets that end the name.
TEST(MoteurIndice, ItemNamesSplitIntoNameAndElement) {
    struct SCas {
        const wchar_t* psz;
        bool bBon;
        const wchar_t* pszNom;
        int nIndice;
    };
    for (const SCas& c : {SCas{L"PRICE[2]", true, L"PRICE", 2}, SCas{L"PRICE", true, L"PRICE", -1},
                          SCas{L"PRICE[0]", true, L"PRICE", 0}, SCas{L"PRICE[007]", true, L"PRICE", 7},
                          SCas{L"PRICE[-1]", false}, SCas{L"PRICE[x]", false}, SCas{L"PRICE[2", false},
                          SCas{L"PRICE[2]x", false}, SCas{L"PRICE[]", false}, SCas{L"PRICE[ 2]", false},
                          SCas{L"PRICE[+2]", false}, SCas{L"PRICE[2147483648]", false}, SCas{L"[2]", false},
                          SCas{L"PRICE]", false}, SCas{L"PRICE[1][2]", false},
                          SCas{L"PRICE][2]", false}}) {
        SCOPED_TRACE(std::string(c.psz, c.psz + std::wcslen(c.psz)));
        std::wstring sNom = L"x";
        int n = 99;
        ASSERT_EQ(CMoteurNQ::sbDecoupeIndice(c.psz, &sNom, &n), c.bBon);
        // A refused name leaves the outputs alone.
        EXPECT_EQ(sNom, c.bBon ? c.pszNom : L"x");
        EXPECT_EQ(n, c.bBon ? c.nIndice : 99);
    }
    EXPECT_TRUE(CMoteurNQ::sbDecoupeIndice(L"PRICE[2147483647]", nullptr, nullptr));
    EXPECT_FALSE(CMoteurNQ::sbDecoupeIndice(nullptr, nullptr, nullptr));
}

// Every element of PRICE and the nullable items of every record, through
// the file and through the record, agree with SQLite's row, NULLs included.
TEST_F(MoteurEnregCourant, ElementsAndNullsOfEveryRecordAgreeWithSQLite) {
    const std::vector<int64_t> tabRowids = Rowids();
    ASSERT_EQ(tabRowids.size(), 6u);
    struct SRubrique {
        const wchar_t* pszNom;
        const char* pszColonne;
    };
    const SRubrique katab[] = {{L"PRICE[1]", "PRICE_1"}, {L"PRICE[2]", "PRICE_2"}, {L"PRICE[3]", "PRICE_3"},
                               {L"PRICE", "PRICE_1"},    {L"Remise", "Remise"},    {L"CP", "CP"}};
    for (int64_t n : tabRowids) {
        ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", n));
        for (const SRubrique& r : katab)
            for (bool bParEnreg : {false, true}) {
                SCOPED_TRACE(std::to_string(n) + " " + r.pszColonne + (bParEnreg ? " by record" : ""));
                CAny a;
                int nErreur = -1;
                ASSERT_TRUE(m_clMoteur.bLitRubrique(L"ARTICLE", r.pszNom, bParEnreg, true, &a, &nErreur));
                EXPECT_EQ(nErreur, CMoteurNQ::LECTURE_OK);
                double d = 0;
                const bool bNull = bNullSQLite(n, r.pszColonne, &d);
                EXPECT_EQ(a.bIsNull(), bNull);
                double dLu = 0;
                if (!bNull) {
                    int64_t nLu = 0;
                    if (a.nGetREAL(&dLu) != 0) {
                        ASSERT_EQ(a.nGetINT_64(&nLu), 0);
                        dLu = static_cast<double>(nLu);
                    }
                    EXPECT_EQ(dLu, d);
                }
            }
    }
    // A NULL text and an empty one are not the same (Note of record 1 is
    // "", of record 3 NULL).
    CAny a;
    ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", 1));
    ASSERT_TRUE(m_clMoteur.bLitRubrique(L"ARTICLE", L"Note", false, true, &a));
    EXPECT_FALSE(a.bIsNull());
    EXPECT_EQ(sTexte(a), L"");
    ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", 3));
    ASSERT_TRUE(m_clMoteur.bLitRubrique(L"ARTICLE", L"Note", false, true, &a));
    EXPECT_TRUE(a.bIsNull());
    EXPECT_TRUE(bNullSQLite(3, "Note"));
}

// Bad indexes never read outside the item, unknown items are told apart
// from failed reads, and a read through the record needs one.
TEST_F(MoteurEnregCourant, BadIndexesUnknownItemsAndNoCurrentRecord) {
    ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", 2));
    struct SCas {
        const wchar_t* pszNom;
        int nErreur;
        int nMoteur;  // the engine's last error (-1: not looked at)
    };
    for (const SCas& c : {SCas{L"PRICE[4]", CMoteurNQ::LECTURE_ECHEC, kvdb::CContexteDB::nERREUR_INDICE},
                          SCas{L"PRICE[0]", CMoteurNQ::LECTURE_ECHEC, kvdb::CContexteDB::nERREUR_INDICE},
                          SCas{L"Remise[2]", CMoteurNQ::LECTURE_ECHEC, kvdb::CContexteDB::nERREUR_INDICE},
                          SCas{L"PRICE[-1]", CMoteurNQ::LECTURE_INDICE, -1},
                          SCas{L"PRICE[x]", CMoteurNQ::LECTURE_INDICE, -1},
                          SCas{L"Absent", CMoteurNQ::LECTURE_INCONNUE, kvdb::CContexteDB::nERREUR_SANS_CLE},
                          SCas{L"Absent[1]", CMoteurNQ::LECTURE_INCONNUE, kvdb::CContexteDB::nERREUR_SANS_CLE}}) {
        SCOPED_TRACE(std::string(c.pszNom, c.pszNom + std::wcslen(c.pszNom)));
        CAny a;
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(L"untouched");
        int nErreur = -1;
        EXPECT_FALSE(m_clMoteur.bLitRubrique(L"ARTICLE", c.pszNom, false, true, &a, &nErreur));
        EXPECT_EQ(nErreur, c.nErreur);
        if (c.nMoteur >= 0) EXPECT_EQ(m_clMoteur.nDerniereErreur(), c.nMoteur);
        EXPECT_EQ(sTexte(a), L"untouched");
        EXPECT_FALSE(m_clMoteur.sDerniereErreur().empty() && c.nMoteur > 0);
    }
    // Out of range: through the record no read, through the file the buffer.
    ASSERT_TRUE(m_clMoteur.bLitDernier(L"ARTICLE", L"IDArticle"));
    ASSERT_TRUE(m_clMoteur.bLitSuivant(L"ARTICLE", L"IDArticle"));
    ASSERT_TRUE(m_clMoteur.bEnDehors(L"ARTICLE"));
    CAny a;
    int nErreur = -1;
    EXPECT_FALSE(m_clMoteur.bLitRubrique(L"ARTICLE", L"Libelle", true, true, &a, &nErreur));
    EXPECT_EQ(nErreur, CMoteurNQ::LECTURE_ECHEC);
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_SANS_POSITION);
    EXPECT_TRUE(m_clMoteur.bLitRubrique(L"ARTICLE", L"Libelle", false, true, &a, &nErreur));
    // Without a context nothing is read.
    CMoteurNQ clVide;
    EXPECT_FALSE(clVide.bLitRubrique(L"ARTICLE", L"Libelle", false, true, &a, &nErreur));
    EXPECT_EQ(nErreur, CMoteurNQ::LECTURE_INCONNUE);
}

// The record-level calls: the indicator (1 when not set), the bracket
// closed on every path, composite keys, the status call, the whole record,
// positions as values.
TEST_F(MoteurEnregCourant, RecordLevelCalls) {
    bool bReussi = false;
    ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", 4));
    EXPECT_EQ(m_clMoteur.nIndicateurEnregCourant(L"ARTICLE", &bReussi), 1);
    EXPECT_TRUE(bReussi);
    ASSERT_TRUE(m_clMoteur.bSupprime(L"ARTICLE", 0));
    EXPECT_EQ(m_clMoteur.nIndicateurEnregCourant(L"ARTICLE"), 4);
    EXPECT_EQ(m_clMoteur.nIndicateurEnregCourant(L"ABSENT", &bReussi), 1);
    EXPECT_FALSE(bReussi);
    EXPECT_EQ(CMoteurNQ().nIndicateurEnregCourant(L"ARTICLE", &bReussi), 1);
    EXPECT_FALSE(bReussi);
    // The bracket.
    int nVM = 0, nFenetre = 0;
    IVM* pVM = reinterpret_cast<IVM*>(&nVM);
    {
        CCrochetParcoursNQ clCrochet(m_clMoteur, pVM, &nFenetre);
        EXPECT_TRUE(clCrochet.bCommence());
        EXPECT_EQ(m_pContexte->nParcoursVMOuverts(), 1u);
        CCrochetParcoursNQ clSans(m_clMoteur, nullptr, &nFenetre);
        EXPECT_FALSE(clSans.bCommence());
    }
    EXPECT_EQ(m_pContexte->nParcoursVMOuverts(), 0u);
    EXPECT_EQ(m_pContexte->nParcoursVMDebutes(), 1);
    // Composite keys and the array's dimension.
    EXPECT_TRUE(m_clMoteur.bEstCleComposee(L"ARTICLE", L"CleLibelleID"));
    EXPECT_FALSE(m_clMoteur.bEstCleComposee(L"ARTICLE", L"Libelle"));
    EXPECT_FALSE(m_clMoteur.bEstCleComposee(L"ARTICLE", L"Absent"));
    EXPECT_EQ(m_clMoteur.InfoRubrique(L"ARTICLE", L"PRICE").nDimension(), 3);
    EXPECT_EQ(m_clMoteur.InfoRubrique(L"ARTICLE", L"PRICE").sNom(), L"PRICE");
    // The status call leaves the last error.
    EXPECT_FALSE(m_clMoteur.bLit(L"ARTICLE", 4));
    const int nAppels = m_pContexte->nAppelsStatut();
    m_clMoteur.Statut();
    EXPECT_EQ(m_pContexte->nAppelsStatut(), nAppels + 1);
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_INTROUVABLE);
    // The whole record.
    ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", 2));
    CAny a;
    ASSERT_TRUE(m_clMoteur.bEnregCourant(L"ARTICLE", &a));
    EXPECT_EQ(sTexte(a), L"2\tTable\t100\t\t120.5\t5\tneuve\tLyon\t69");
    // Positions as values: back on record 2 from elsewhere; -1 is none.
    const int64_t nPosition = m_clMoteur.nSauvePositionFichier(L"ARTICLE");
    ASSERT_NE(nPosition, CMoteurNQ::POSITION_FICHIER_AUCUNE);
    ASSERT_TRUE(m_clMoteur.bLit(L"ARTICLE", 6));
    ASSERT_TRUE(m_clMoteur.bRetourPositionFichier(L"ARTICLE", nPosition));
    EXPECT_EQ(m_clMoteur.nNumEnr(L"ARTICLE"), 2);
    EXPECT_FALSE(m_clMoteur.bRetourPositionFichier(L"ARTICLE", CMoteurNQ::POSITION_FICHIER_AUCUNE));
    EXPECT_EQ(m_clMoteur.nSauvePositionFichier(L"ABSENT"), CMoteurNQ::POSITION_FICHIER_AUCUNE);
    // A memo from a file that cannot be read: refused.
    EXPECT_FALSE(m_clMoteur.bEcritMemoDepuisFichier(L"ARTICLE", L"Note", L"/nonexistent/kv/memo.bin"));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_MEMO);
}

}  // namespace kvmoteurenregtest
