// A SELECT as the definition of a view written through (error 74 when an
// INSERT or an UPDATE cannot write back to one data file), and the SELECT
// that gives way to its only FROM sub-query before planning.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/testing/FixtureSelectSQL.h"

namespace {

// The engine's checker, with the column ID of every table one that an
// INSERT must give a value to.
class CCorrecteurIDObligatoire : public CCorrecteurSqlNQExec {
public:
    using CCorrecteurSqlNQExec::CCorrecteurSqlNQExec;
    bool bInsertDoitAvoirUneValeur(int i) override {
        wchar_t sz[257] = {0};
        GetNomColonne(i, sz);
        return std::wcscmp(sz, L"ID") == 0;
    }
};

class RequeteSelectVue : public CFixtureSelectSQL<> {
protected:
    void SetUp() override {
        CFixtureSelectSQL::SetUp();
        if (HasFatalFailure()) return;
        ChargeTablesTU();
    }

    // The SELECT of a text, checked over the tables.
    PSelect Select(const std::string& s) { return SelectVerifie(s); }
};

// Each row: the view's text, the columns an INSERT gives (null: an UPDATE)
// or the columns an UPDATE sets, whether the write is accepted, and for a
// refusal the column where the error is placed.
TEST_F(RequeteSelectVue, UpdatableViewCheck) {
    using V = std::vector<const wchar_t*>;
    struct Cas {
        const char* pszVue;
        bool bInsert;
        V tabColonnes;
        bool bAccepte;
        int nColonneErreur;
    };
    const Cas tab[] = {
        {"SELECT ID, K FROM T", false, {L"K"}, true, 0},
        {"SELECT ID, K FROM T", true, {L"ID", L"K"}, true, 0},
        // An INSERT must give ID a value, under the name the view shows it.
        {"SELECT ID, K FROM T", true, {L"K"}, false, 0},
        {"SELECT ID AS Code, K FROM T", true, {L"Code"}, true, 0},
        {"SELECT K AS ID, ID AS K FROM T", true, {L"ID"}, false, 0},
        {"SELECT T.ID, U.K FROM T, U", false, {L"K"}, false, 25},
        {"SELECT ID FROM T UNION SELECT ID FROM U", false, {L"ID"}, false, 0},
        {"SELECT K, COUNT(*) AS N FROM T GROUP BY K", false, {L"K"}, false, 0},
        {"SELECT MAX(K) AS M FROM T", false, {L"M"}, false, 0},
        {"SELECT DISTINCT K FROM T", false, {L"K"}, false, 0},
        // A computed column may not be written; the others may.
        {"SELECT ID, K + 1 AS K1 FROM T", false, {L"ID", L"K1"}, false, 40},
        {"SELECT ID, K + 1 AS K1 FROM T", false, {L"ID"}, true, 0},
        {"SELECT ID, K + 1 AS K1 FROM T", true, {L"ID", L"K1"}, false, 40},
        // No FROM: the pseudo-table.
        {"SELECT 1 AS A", false, {L"A"}, false, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszVue);
        PSelect p = Select(c.pszVue);
        ASSERT_TRUE(p);
        p->SetFlagRub(CCommandeSqlRub::RUB_VUE, true);
        p->SetNomRequete(L"VUE");
        std::vector<CRequeteSelect::SColonneEcrite> tabEcrites;
        int nColonne = 0;
        for (const wchar_t* psz : c.tabColonnes) {
            CRequeteSelect::SColonneEcrite e;
            e.pszNom = psz;
            nColonne += 20;
            e.stPosition = tagRECT{nColonne, 1, nColonne + 2, 1};
            tabEcrites.push_back(e);
        }
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurIDObligatoire clCorrecteur(&clErreur, m_pGestionnaire.get());
        const int b = c.bInsert ? p->bVerifieVueUpdatable(&clCorrecteur, &tabEcrites, nullptr)
                                : p->bVerifieVueUpdatable(&clCorrecteur, nullptr, &tabEcrites);
        EXPECT_EQ(b != 0, c.bAccepte);
        if (c.bAccepte) continue;
        EXPECT_EQ(clErreur.nGetDerniereErreur(), 74);
        EXPECT_EQ(clErreur.stGetPosition().left, c.nColonneErreur);
    }
    // A statement that defines no view is never refused.
    PSelect p = Select("SELECT T.ID, U.K FROM T, U");
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurIDObligatoire clCorrecteur(&clErreur, m_pGestionnaire.get());
    EXPECT_TRUE(p->bVerifieVueUpdatable(&clCorrecteur, nullptr, nullptr));
}

// The statement gives way to its sub-query (one the statement cannot take
// in: here with DISTINCT, TOP or UNION) only when it just renames and orders
// the sub-query's columns; the sub-query then takes its names, its column
// order and its ORDER BY in front of its own.
TEST_F(RequeteSelectVue, MergeDown) {
    struct Cas {
        const char* psz;
        bool bFusion;
    };
    const Cas tab[] = {
        {"SELECT ID, K FROM (SELECT DISTINCT ID, K FROM T) S", true},
        {"SELECT ID, K FROM (SELECT DISTINCT ID, K FROM T) S WHERE K = 1", false},
        {"SELECT DISTINCT ID, K FROM (SELECT DISTINCT ID, K FROM T) S", false},
        {"SELECT ID FROM (SELECT DISTINCT ID, K FROM T) S", false},
        {"SELECT ID, K + 1 AS K FROM (SELECT DISTINCT ID, K FROM T) S", false},
        {"SELECT ID, K FROM (SELECT DISTINCT ID, K FROM T) S, U", false},
        {"SELECT ID, K FROM (SELECT ID, K FROM T UNION SELECT ID, K FROM U) S ORDER BY ID", false},
        {"SELECT ID, K FROM (SELECT ID, K FROM T UNION SELECT ID, K FROM U) S", true},
        // The sub-query's TOP keeps its own order.
        {"SELECT ID, K FROM (SELECT TOP 1 ID, K FROM T) S ORDER BY K DESC", false},
        {"SELECT ID, K FROM (SELECT TOP 1 ID, K FROM T) S", true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        PSelect p = Select(c.psz);
        ASSERT_TRUE(p);
        CRequeteSelect* pcl = p->vpclMergeSubQuery();
        EXPECT_EQ(pcl != p.get(), c.bFusion);
    }

    // X, a sort key the statement does not select, is its hidden item.
    PSelect p = Select("SELECT K, ID FROM (SELECT DISTINCT ID, K, X FROM T) S ORDER BY K DESC, X");
    ASSERT_TRUE(p);
    p->SetNomRequete(L"HAUT");
    CRequeteSelect* pclSous = p->vpclMergeSubQuery();
    ASSERT_NE(pclSous, p.get());
    EXPECT_STREQ(pclSous->pszGetNomRequete(), L"HAUT");
    ASSERT_EQ(pclSous->clGetTableauSelect().nGetNbElement(), 3);
    EXPECT_STREQ(pclSous->clGetTableauSelect().pclGet(0)->pszGetNom(), L"K");
    EXPECT_STREQ(pclSous->clGetTableauSelect().pclGet(1)->pszGetNom(), L"ID");
    EXPECT_STREQ(pclSous->clGetTableauSelect().pclGet(2)->pszGetNom(), L"X");
    CTableauTri* pclTri = pclSous->pclGetTableauTri();
    ASSERT_TRUE(pclTri);
    ASSERT_EQ(pclTri->nGetNbElement(), 2);
    EXPECT_EQ(pclTri->pclGet(0)->nGetNumColonne(), 0);
    EXPECT_EQ(pclTri->pclGet(0)->eGetSensTri(), eTRI_DESCENDANT);
    EXPECT_EQ(pclTri->pclGet(1)->nGetNumColonne(), 2);
    EXPECT_EQ(p->pclGetTableauTri()->nGetNbElement(), 0);
}

}  // namespace
