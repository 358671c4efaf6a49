// FROM sub-queries merged up into the statement that reads them, seen in
// the statement's text written again after the merge, and what is left a
// sub-query.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/testing/FixtureSelectSQL.h"

namespace {

class RequeteSelectFusion : public CFixtureSelectSQL<> {
protected:
    void SetUp() override {
        CFixtureSelectSQL::SetUp();
        if (HasFatalFailure()) return;
        ChargeTablesTU();
    }

    // The SELECT of a text, checked over the tables.
    PSelect Select(const std::string& s, int nOptimiseur = eOPTIMIZER_NOUVEAU) { return SelectVerifie(s, nOptimiseur); }

    // The text of a statement on one line.
    static std::string sTexte(CRequeteSelect* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->bGetSQL(&s, CGetSqlFlags(0)));
        std::string r;
        for (const wchar_t* p = s.pszGet(); p && *p; ++p)
            if (*p != L'\r') r += *p == L'\n' ? ' ' : static_cast<char>(*p);
        return r;
    }

    // The merged statement's text (the statement itself stays the one run).
    std::string sFusion(const std::string& s, int nOptimiseur = eOPTIMIZER_NOUVEAU) {
        PSelect p = Select(s, nOptimiseur);
        if (!p) return "";
        CRequeteSelect* pcl = p->vpclMergeSubQuery();
        EXPECT_EQ(pcl, p.get());
        return sTexte(pcl);
    }
};

// Each row: a statement and its text once its sub-queries are merged:
// columns of the sub-query become its items' columns or expressions, the
// statement's condition comes before the sub-query's.
TEST_F(RequeteSelectFusion, MergedUp) {
    struct Cas {
        const char* psz;
        const char* pszFusion;
    };
    const Cas tab[] = {
        {"SELECT ID, K FROM (SELECT ID, K FROM T WHERE X = 'a') S WHERE ID > 0",
         "SELECT T.ID  , T.K   FROM T  WHERE ( (  T.ID >  0) AND (  T.X =  'a') ) "},
        // An expression of the sub-query read by WHERE and ORDER BY; the
        // statement's other table keeps its columns.
        {"SELECT S.ID, U.K FROM (SELECT ID, K + 1 AS K1 FROM T) S, U WHERE S.K1 = U.K ORDER BY S.K1",
         "SELECT T.ID  , U.K   FROM U , T  WHERE ( (  T.K +  1) =  U.K )  ORDER BY (  T.K +  1)  "},
        // Item aliases: an expression item keeps its name.
        {"SELECT S.K1 AS Z, S.ID FROM (SELECT ID, K * 2 AS K1 FROM T) S",
         "SELECT (  T.K *  2)  AS Z , T.ID   FROM T "},
        {"SELECT S.K1, S.ID FROM (SELECT ID, K * 2 AS K1 FROM T) S",
         "SELECT (  T.K *  2)  AS K1 , T.ID   FROM T "},
        // The sub-query's condition stays on the optional side of an outer
        // join: in its ON condition, or in WHERE when the sub-query is the
        // side whose rows are kept.
        {"SELECT T.ID, S.K FROM T LEFT OUTER JOIN (SELECT ID, K FROM U WHERE K > 1) S ON T.ID = S.ID",
         "SELECT T.ID  , U.K   FROM T  LEFT OUTER JOIN U ON ( (  T.ID =  U.ID ) AND (  U.K >  1) ) "},
        {"SELECT S.ID FROM (SELECT ID, K FROM U WHERE K > 1) S LEFT OUTER JOIN T ON S.ID = T.ID",
         "SELECT U.ID   FROM U  LEFT OUTER JOIN T ON (  U.ID =  T.ID )  WHERE (  U.K >  1) "},
        // Several tables in a joined sub-query: their CROSS join takes its
        // place.
        {"SELECT T.ID, S.K FROM T INNER JOIN (SELECT A.ID, B.K FROM U A, U B WHERE A.ID = B.ID) S ON T.ID = S.ID",
         "SELECT T.ID  , B.K   FROM T  INNER JOIN (U A  CROSS JOIN U B )ON ( (  T.ID =  A.ID ) AND (  A.ID =  B.ID ) ) "},
        // The joins of a sub-query that no join holds come with it.
        {"SELECT S.ID FROM (SELECT A.ID FROM U A INNER JOIN U B ON A.ID = B.K) S, T WHERE S.ID = T.K",
         "SELECT A.ID   FROM U A  INNER JOIN U B ON (  A.ID =  B.K ) , T  WHERE (  A.ID =  T.K ) "},
        {"SELECT S.K, COUNT(*) FROM (SELECT K FROM T) S GROUP BY S.K HAVING COUNT(*) > 1",
         "SELECT T.K  , COUNT( * )   FROM T  GROUP BY T.K   HAVING ( COUNT( * ) >  1) "},
        // T read under its own name beside another read of T: each name
        // still tells one read.
        {"SELECT S.ID FROM (SELECT ID FROM T) S, T X", "SELECT T.ID   FROM T X , T "},
        {"SELECT S.ID FROM (SELECT ID FROM T) S, (SELECT DISTINCT ID FROM T) V",
         "SELECT T.ID   FROM (SELECT DISTINCT ID   FROM T ) V , T "},
        // Nested sub-queries, merged from the top.
        {"SELECT Y.ID FROM (SELECT Z.ID FROM (SELECT ID FROM T WHERE K = 1) Z WHERE Z.ID > 0) Y",
         "SELECT T.ID   FROM T  WHERE ( (  T.ID >  0) AND (  T.K =  1) ) "},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        EXPECT_EQ(sFusion(c.psz), c.pszFusion);
    }
}

// What is left a sub-query: one that groups, aggregates, makes distinct,
// cuts or unites its rows; one with a condition under a FULL join; one whose
// table names clash with the statement's or whose statement marks an outer
// join with (+); one a correlated sub-query of the
// statement reads; one with sub-queries of its own; and none under the older
// optimizer, on the server or through a pass-through connection.
TEST_F(RequeteSelectFusion, LeftAsSubQuery) {
    const char* tab[] = {
        "SELECT S.ID FROM (SELECT DISTINCT ID FROM T) S, U WHERE S.ID = U.ID",
        "SELECT S.ID FROM (SELECT TOP 1 ID FROM T) S, U",
        "SELECT S.K FROM (SELECT K FROM T GROUP BY K) S, U",
        "SELECT S.N FROM (SELECT COUNT(*) AS N FROM T) S, U",
        "SELECT S.N FROM (SELECT K, COUNT(*) AS N FROM T GROUP BY K HAVING COUNT(*) > 1) S, U",
        "SELECT S.ID FROM (SELECT ID FROM T UNION SELECT ID FROM U) S, U V",
        "SELECT T.ID, S.K FROM T FULL OUTER JOIN (SELECT ID, K FROM U WHERE K > 1) S ON T.ID = S.ID",
        "SELECT S.ID FROM (SELECT ID FROM T) S, T",
        // An outer join written with (+) in WHERE.
        "SELECT S.ID FROM (SELECT ID FROM T WHERE K = 1) S, U WHERE S.ID = U.ID (+)",
        "SELECT S.ID FROM (SELECT ID FROM T) S WHERE EXISTS (SELECT 1 FROM U WHERE U.ID = S.ID)",
        // Sub-queries of the sub-query's own expressions.
        "SELECT S.N FROM (SELECT ID, (SELECT MAX(K) FROM U) AS N FROM T) S, U V",
        "SELECT S.ID FROM (SELECT ID FROM T WHERE ID IN (SELECT ID FROM U)) S, U V WHERE S.ID = V.ID",
    };
    for (const char* psz : tab) {
        SCOPED_TRACE(psz);
        EXPECT_NE(sFusion(psz).find("(SELECT"), std::string::npos);
    }
    // Without a condition, a FULL join takes the sub-query's table.
    EXPECT_EQ(sFusion("SELECT T.ID, S.K FROM T FULL OUTER JOIN (SELECT ID, K FROM U) S ON T.ID = S.ID"),
              "SELECT T.ID  , U.K   FROM T  FULL OUTER JOIN U ON (  T.ID =  U.ID ) ");

    const char* pszTexte = "SELECT S.ID FROM (SELECT ID FROM T WHERE K = 1) S, U WHERE S.ID = U.ID";
    for (int nOptimiseur : {eOPTIMIZER_ANCIEN, eOPTIMIZER_ANCIEN_LIEN}) {
        SCOPED_TRACE(nOptimiseur);
        EXPECT_NE(sFusion(pszTexte, nOptimiseur).find("(SELECT"), std::string::npos);
    }
    for (bool bServeur : {true, false}) {
        SCOPED_TRACE(bServeur);
        PSelect p = Select(pszTexte);
        ASSERT_TRUE(p);
        CQuiExecute& cl = p->clGetQuiExecute();
        cl.m_bLocal = 0;
        (bServeur ? cl.m_bServeur : cl.m_bPassThrough) = 1;
        EXPECT_EQ(p->vpclMergeSubQuery(), p.get());
        EXPECT_NE(sTexte(p.get()).find("(SELECT"), std::string::npos);
    }
}

// The columns registered again after the merge keep what the check found
// (type, size): the result's items describe themselves as before.
TEST_F(RequeteSelectFusion, ItemsKeepTheirDescriptions) {
    PSelect p = Select("SELECT S.X, S.ID, U.K FROM (SELECT ID, X FROM T WHERE K = 1) S, U WHERE S.ID = U.ID");
    ASSERT_TRUE(p);
    CTableauSelect& tab = p->clGetTableauSelect();
    std::vector<std::pair<int, int>> tabAvant;
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        tabAvant.emplace_back(tab.pclGet(i)->eGetTypeNQ(), tab.pclGet(i)->nGetTaillePhysique());
    EXPECT_EQ(tabAvant[0].second, 20);
    EXPECT_EQ(p->vpclMergeSubQuery(), p.get());
    ASSERT_EQ(sTexte(p.get()), "SELECT T.X  , T.ID  , U.K   FROM U , T  WHERE ( (  T.ID =  U.ID ) AND (  T.K =  1) ) ");
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tab.pclGet(i)->eGetTypeNQ(), tabAvant[static_cast<size_t>(i)].first);
        EXPECT_EQ(tab.pclGet(i)->nGetTaillePhysique(), tabAvant[static_cast<size_t>(i)].second);
    }
    // Every data-file column names a table of the merged FROM list.
    const CTableauAccesNQ& tabAcces = p->clGetTableauAccesNQ();
    for (int i = 0; i < tabAcces.nGetNbElement(); ++i) {
        SCOPED_TRACE(i);
        const int t = tabAcces.pclGet(i)->nGetTable();
        ASSERT_GE(t, 0);
        EXPECT_STREQ(p->vpszGetAliasFrom(t), tabAcces.pclGet(i)->pszGetNomFichier());
    }
}

// The sub-query's parameters go with its condition: the merged statement
// names them, and a copy of it takes their values.
TEST_F(RequeteSelectFusion, ParametersFollowTheCondition) {
    PSelect p = Select("SELECT S.ID FROM (SELECT ID FROM T WHERE K = {pk}) S, U WHERE U.ID = S.ID");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->vpclMergeSubQuery(), p.get());
    ASSERT_EQ(p->nGetNbParam(), 1);
    EXPECT_STREQ(p->pszGetNomParam(0), L"{pk}");
    CRequeteSelect* pclCopie = p->xpclDuplique();
    CAny v = AnyI4(7);
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurPosition(&v);
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    EXPECT_TRUE(pclCopie->bRemplaceParamArbre(clValeurs, &clErreurs));
    EXPECT_NE(sTexte(pclCopie).find("T.K =  7"), std::string::npos) << sTexte(pclCopie);
    pclCopie->vTerm(1);
    pclCopie->dwRelease();

    // A parameter without value took its condition away before the merge:
    // the statement still names it.
    PSelect q = Select("SELECT S.ID FROM (SELECT ID FROM T WHERE K = {pk}) S, U WHERE U.ID = S.ID");
    ASSERT_TRUE(q);
    CParameterValueSet clAucune;
    EXPECT_TRUE(q->bRemplaceParamArbre(clAucune, &clErreurs));
    EXPECT_EQ(q->vpclMergeSubQuery(), q.get());
    EXPECT_EQ(sTexte(q.get()), "SELECT T.ID   FROM U , T  WHERE (  U.ID =  T.ID ) ");
    ASSERT_EQ(q->nGetNbParam(), 1);
    EXPECT_STREQ(q->pszGetNomParam(0), L"{pk}");
}

}  // namespace
