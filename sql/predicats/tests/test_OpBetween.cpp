// BETWEEN, IS NULL and EXISTS: IS NULL against SQLite, the text forms, the
// check of a parameter bound with the tested value's type, equality and
// copies.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "sql/filter/Condition.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/optimiseur/Selection.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/noeuds/tests/OracleSQLite.h"
#include "sql/operandes/OpParametre.h"
#include "sql/predicats/OpBetween.h"

// Fixture that adds an error collector and a corrector to the node helpers, for the tests that run
// bVerifie or compare generated SQL.
class Between : public CFixtureNoeuds {
protected:
    Between() : m_erreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr), m_correcteur(&m_erreurs) {}
    // The text is generated with a null data access target and default flags, so the expected
    // strings below hold for that case only.
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
        return s.pszGet();
    }
    // Declared before the corrector, which receives its address: members are built in declaration
    // order and destroyed in reverse, so the collector outlives its user.
    CSqlErreur m_erreurs;
    CCorrecteurNoeuds m_correcteur;
};

// IS NULL and IS NOT NULL never give NULL, against SQLite.
TEST_F(Between, IsNullAgainstSQLite) {
    // Each row pairs a literal as SQLite reads it with the same value for the node; the two must
    // stay in step. The 0 row checks that a false value is not taken for NULL.
    const struct {
        const char* pszSQL;
        CAny cl;
    } tab[] = {{"NULL", Null()}, {"1", Entier(1)}, {"0", Entier(0)}, {"''", Texte(L"")}};
    for (const auto& c : tab) {
        for (int bNon : {0, 1}) {
            const std::string sAttendu = sSQLite(std::string(c.pszSQL) + (bNon ? " IS NOT NULL" : " IS NULL"));
            EXPECT_EQ(sBooleen(Evalue(new COpNull(Lit(c.cl), bNon, &m_requete))), sAttendu) << c.pszSQL << bNon;
        }
    }
}

TEST_F(Between, TextForms) {
    // The last argument, 1, builds the negated form.
    auto* pcl = Garde(new COpBetween(Col(L"a", NQTYPE_I4), Lit(Entier(1)), Lit(Entier(5)), 1));
    const std::wstring s = sSQL(pcl);
    EXPECT_EQ(s.substr(0, 2), L"( ");
    EXPECT_EQ(s.substr(s.size() - 3), L" ) ");
    // If NOT BETWEEN were missing, find would return npos, the largest value, and the comparison
    // would fail.
    EXPECT_LT(s.find(L"NOT BETWEEN"), s.find(L" AND "));
    EXPECT_EQ(sNormalise(pcl), L" [a] NOT BETWEEN  1 AND  5");
    EXPECT_EQ(pcl->pclGetBorneMin()->eGetOp(), OPLIT);
    // The operand call advances the cursor itself and returns null after the last one, so the loop
    // counts the tested value and the two bounds.
    unsigned n = 0, nOperandes = 0;
    while (pcl->vppclGetOperande(n)) ++nOperandes;
    EXPECT_EQ(nOperandes, 3u);
    auto* pclNull = Garde(new COpNull(Col(L"a", NQTYPE_I4), 1, &m_requete));
    EXPECT_EQ(sSQL(pclNull), L" a IS NOT NULL ");
    EXPECT_EQ(sNormalise(pclNull), L" [a] IS NOT NULL");
}

// A parameter bound takes the tested value's item type.
TEST_F(Between, ParameterBoundTakesTheValueType) {
    auto* pclParam = new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr);
    // The column is R8 and the other bound an integer, so the type expected below can only come
    // from the tested value, not from the neighbouring bound.
    auto* pcl = Garde(new COpBetween(Col(L"a", NQTYPE_R8), pclParam, Lit(Entier(5)), 0));
    pcl->SetRequete(&m_requete);
    // The check has to run before the parameter's type is read, since the test looks at the type
    // it leaves there.
    EXPECT_TRUE(pcl->bVerifie(&m_correcteur, 0));
    EXPECT_EQ(pclParam->eGetTypeNQ(), NQTYPE_R8);
}

TEST_F(Between, NullNodeEqualityAndCopies) {
    auto* x = Garde(new COpNull(Col(L"x", NQTYPE_I4), 0, &m_requete));
    auto* x2 = Garde(new COpNull(Col(L"x", NQTYPE_I4), 0, &m_requete));
    auto* y = Garde(new COpNull(Col(L"y", NQTYPE_I4), 0, &m_requete));
    auto* xNon = Garde(new COpNull(Col(L"x", NQTYPE_I4), 1, &m_requete));
    // The comparison goes through the base type, whose virtual operator takes any expression; x
    // and y differ by column only, x and xNon by negation only.
    const COpExpression& rx = *x;
    EXPECT_TRUE(rx == *x2);
    EXPECT_FALSE(rx == *y);
    EXPECT_FALSE(rx == *xNon);
    // The negated node is the one copied, so a copy that lost its negation would fail both the
    // equality and the text comparison.
    COpExpression* pclCopie = Garde(xNon->Duplique(0, 0));
    EXPECT_TRUE(static_cast<const COpExpression&>(*pclCopie) == *xNon);
    EXPECT_EQ(sSQL(pclCopie), sSQL(xNon));
    // The selection's condition must point at x itself, not at a copy. The test deletes the
    // selection, while x stays held by the fixture.
    COpAnalyse* pclSelection = x->Analyse();
    EXPECT_EQ(static_cast<CSelection*>(pclSelection)->pclGetCondition()->pclGetExpression(), x);
    delete pclSelection;
    auto* pclExists = Garde(new COpExists(7, 1));
    auto* pclCopieExists = static_cast<COpExists*>(Garde(pclExists->Duplique(0, 0)));
    EXPECT_EQ(pclCopieExists->nGetNumero(), 7);
    // An EXISTS node must not be reported as constant, although it is built here from two plain
    // numbers.
    EXPECT_FALSE(pclExists->vbConstant(1));
    EXPECT_EQ(sNormalise(pclExists), L"");
}

// BETWEEN and NOT BETWEEN kept as written evaluate in three values as SQLite
// does (a NULL value or bound gives NULL unless the other side already
// fails), and a copy keeps its bounds and evaluates alike.
TEST_F(Between, EvaluationAgainstSQLiteAndCopies) {
    // Reversed bounds are not swapped: 3 BETWEEN 5 AND 1 is false and its negation true. With a
    // NULL lower bound, 3 against an upper bound of 5 stays NULL, but 6 already fails 6 <= 5, so
    // BETWEEN is false and NOT BETWEEN true.
    const struct {
        const char *pszValeur, *pszBas, *pszHaut;
        CAny v, b, h;
    } tab[] = {
        {"3", "1", "5", Entier(3), Entier(1), Entier(5)},   {"1", "1", "5", Entier(1), Entier(1), Entier(5)},
        {"5", "1", "5", Entier(5), Entier(1), Entier(5)},   {"0", "1", "5", Entier(0), Entier(1), Entier(5)},
        {"6", "1", "5", Entier(6), Entier(1), Entier(5)},   {"3", "5", "1", Entier(3), Entier(5), Entier(1)},
        {"NULL", "1", "5", Null(), Entier(1), Entier(5)},   {"3", "NULL", "5", Entier(3), Null(), Entier(5)},
        {"6", "NULL", "5", Entier(6), Null(), Entier(5)},   {"0", "1", "NULL", Entier(0), Entier(1), Null()},
    };
    for (const auto& c : tab) {
        for (int bNon : {0, 1}) {
            const std::string sTexte = std::string(c.pszValeur) + (bNon ? " NOT BETWEEN " : " BETWEEN ") + c.pszBas +
                                       " AND " + c.pszHaut;
            // A new node is built for each row and each sign, so no value kept by an earlier
            // evaluation can reach the next case.
            auto* pcl = Garde(new COpBetween(Lit(c.v), Lit(c.b), Lit(c.h), bNon));
            pcl->SetRequete(&m_requete);
            const std::string sAttendu = sSQLite(sTexte);
            EXPECT_EQ(sBooleen(Evalue(pcl)), sAttendu) << sTexte;
            // The copy is taken after the original has been evaluated and gets no SetRequete call
            // of its own, so it must print and evaluate alike from what Duplique carried over.
            COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
            EXPECT_EQ(sSQL(pclCopie), sSQL(pcl)) << sTexte;
            EXPECT_EQ(sBooleen(Evalue(pclCopie)), sAttendu) << sTexte << " (copy)";
        }
    }
}
