// The rewrite rules, as (condition, resulting tree) rows, and the nodes'
// own operations: the table of a selection, join conditions handed to a
// selection, the outer-join kind of a join.
#include <gtest/gtest.h>

#include "sql/module/ErreurSQL.h"
#include "sql/optimiseur/tests/FixtureOptimiseur.h"

namespace {

// The class adds nothing of its own: the tests use the fixture's expression builders, its dump
// helpers and its request object m_requete, on which the selections and joins below are
// constructed.
class RegleAnalyse : public CFixtureOptimiseur {};

// Each row's condition goes through Prepare and Analyse, and the resulting tree is compared as
// text, so the order of union branches and of merged conditions matters as much as their content.
TEST_F(RegleAnalyse, ConditionsToTrees) {
    struct Cas {
        const char* pszQuoi;
        std::function<COpExpression*()> f;
        // In the dump, S1{c} is a selection on table 1 with condition c, U(...) a union, and
        // P12[j](...) a product over tables 1 and 2 with join condition j. The four places in the
        // parentheses stand for tables 0 to 3, with - where a table has no selection, as in
        // P23[](-,-,S2{...},S3{...}).
        const char* pszArbre;
    };
    // The rows hold builders, not expressions, so nothing is allocated until a row runs. An AND
    // over a union is distributed: (T1.a = 1 OR T2.b = 2) AND T3.c = 3 gives one P13 and one P23
    // branch, each with its own copy of the T3 selection.
    const Cas cas[] = {
        {"one table, AND", [&] { return ET(E(1, L"a", 1), E(1, L"b", 2)); }, "S1{((T1.a = 1) AND (T1.b = 2))}"},
        {"two tables, AND", [&] { return ET(E(1, L"a", 1), E(2, L"b", 2)); },
         "P12[](-,S1{(T1.a = 1)},S2{(T2.b = 2)},-)"},
        {"join and selection", [&] { return ET(J(1, L"a", 2, L"a"), E(1, L"b", 1)); },
         "P12[(T1.a = T2.a)](-,S1{(T1.b = 1)},-,-)"},
        {"selection merged at its entry", [&] { return ET(ET(J(1, L"a", 2, L"a"), E(1, L"b", 1)), E(1, L"c", 2)); },
         "P12[(T1.a = T2.a)](-,S1{((T1.b = 1) AND (T1.c = 2))},-,-)"},
        {"one table, OR", [&] { return OU(E(1, L"a", 1), E(1, L"a", 2)); }, "S1{((T1.a = 1) OR (T1.a = 2))}"},
        {"two tables, OR", [&] { return OU(E(1, L"a", 1), E(2, L"b", 2)); }, "U(S1{(T1.a = 1)},S2{(T2.b = 2)})"},
        {"AND over a union", [&] { return ET(OU(E(1, L"a", 1), E(2, L"b", 2)), E(3, L"c", 3)); },
         "U(P13[](-,S1{(T1.a = 1)},-,S3{(T3.c = 3)}),P23[](-,-,S2{(T2.b = 2)},S3{(T3.c = 3)}))"},
        {"same tables, joins AND-ed", [&] { return ET(J(1, L"a", 2, L"a"), J(1, L"b", 2, L"b")); },
         "P12[((T1.a = T2.a) AND (T1.b = T2.b))](-,-,-,-)"},
        {"product AND union", [&] { return ET(J(1, L"a", 2, L"a"), OU(E(1, L"b", 1), E(3, L"c", 3))); },
         "U(P12[(T1.a = T2.a)](-,S1{(T1.b = 1)},-,-),P123[(T1.a = T2.a)](-,-,-,S3{(T3.c = 3)}))"},
        {"union AND product, as product AND union",
         [&] { return ET(OU(E(1, L"b", 1), E(3, L"c", 3)), J(1, L"a", 2, L"a")); },
         "U(P12[(T1.a = T2.a)](-,S1{(T1.b = 1)},-,-),P123[(T1.a = T2.a)](-,-,-,S3{(T3.c = 3)}))"},
        {"product OR union, the product appended as a branch",
         [&] { return OU(J(1, L"a", 2, L"a"), OU(E(1, L"b", 1), E(3, L"c", 3))); },
         "U(S1{(T1.b = 1)},S3{(T3.c = 3)},P12[(T1.a = T2.a)](-,-,-,-))"},
        {"union OR product, likewise", [&] { return OU(OU(E(1, L"b", 1), E(3, L"c", 3)), J(1, L"a", 2, L"a")); },
         "U(S1{(T1.b = 1)},S3{(T3.c = 3)},P12[(T1.a = T2.a)](-,-,-,-))"},
        {"union AND union",
         [&] { return ET(OU(E(1, L"a", 1), E(2, L"b", 2)), OU(E(1, L"c", 3), E(3, L"d", 4))); },
         "U(S1{((T1.a = 1) AND (T1.c = 3))},P13[](-,S1{(T1.a = 1)},-,S3{(T3.d = 4)}),"
         "P12[](-,S1{(T1.c = 3)},S2{(T2.b = 2)},-),P23[](-,-,S2{(T2.b = 2)},S3{(T3.d = 4)}))"},
        {"selection OR union, merged into its table's branch",
         [&] { return OU(OU(E(1, L"a", 1), E(2, L"b", 2)), E(1, L"c", 3)); },
         "U(S1{((T1.a = 1) OR (T1.c = 3))},S2{(T2.b = 2)})"},
        {"selection OR product", [&] { return OU(E(1, L"a", 1), J(1, L"b", 2, L"b")); },
         "U(P12[(T1.b = T2.b)](-,-,-,-),S1{(T1.a = 1)})"},
        {"union OR union", [&] { return OU(OU(E(1, L"a", 1), E(2, L"b", 2)), OU(E(2, L"c", 3), E(3, L"d", 4))); },
         "U(S1{(T1.a = 1)},S2{((T2.b = 2) OR (T2.c = 3))},S3{(T3.d = 4)})"},
        {"product OR product", [&] { return OU(J(1, L"a", 2, L"a"), J(2, L"b", 3, L"b")); },
         "U(P12[(T1.a = T2.a)](-,-,-,-),P23[(T2.b = T3.b)](-,-,-,-))"},
    };
    for (const Cas& c : cas) {
        COpExpression* pcl = Prepare(c.f());
        // The tree belongs to the caller, and the smart pointer frees it before the next row
        // starts.
        std::unique_ptr<COpAnalyse> p(pcl->Analyse());
        EXPECT_EQ(sDump(p.get()), c.pszArbre) << c.pszQuoi;
    }
    // A condition without a table holds for every table.
    std::unique_ptr<COpAnalyse> pc(Prepare(Op(OPEGAL, Lit(Entier(1)), Lit(Entier(1))))->Analyse());
    // The comparison 1 = 1 names no column, so the tree reports tables 0 to 3, the same four that
    // have a place in a product's dump.
    EXPECT_EQ(sTables(pc.get()), "0123");
}

// The selections get their tables by hand and have no condition, so only the table sets decide the
// result. A null second selection counts as being on the same table.
TEST_F(RegleAnalyse, SameTableTest) {
    CSelection s1(nullptr, &m_requete), s12(nullptr, &m_requete), s2(nullptr, &m_requete);
    s1.AjouteTable(1);
    s12.AjouteTable(1);
    s12.AjouteTable(2);
    s2.AjouteTable(2);
    EXPECT_TRUE(SelectionSurMemeTable(&s1, nullptr));
    EXPECT_TRUE(SelectionSurMemeTable(&s1, &s12)) << "true at the first table both hold";
    EXPECT_FALSE(SelectionSurMemeTable(&s1, &s2));
    // Both hold table 2, yet the answer is false, because table 1 is met first and only s12 has
    // it. The test is therefore not a plain "do the sets intersect".
    EXPECT_FALSE(SelectionSurMemeTable(&s2, &s12)) << "false at table 1, held by one only";
}

// Merging two selections of one table needs both conditions: a selection
// without one there is the module's internal error, the inputs freed.
TEST_F(RegleAnalyse, MergeOfASelectionWithoutCondition) {
    for (int eOp : {OPAND, OPOR}) {
        // Both operands are raw pointers handed to CreeOperateur, which frees them even when it
        // raises the error; deleting them here as well would free them twice.
        auto* pclSans = Selection(1);
        auto* pclAvec = new CSelection(Prepare(E(1, L"a", 1)), &m_requete);
        EXPECT_EQ(nErreur([&] { delete CreeOperateur(eOp, pclSans, pclAvec); }), unsigned(SQLERR_INTERNE)) << eOp;
    }
    // An operator that is neither AND nor OR gives a null result here instead of an error.
    EXPECT_EQ(CreeOperateur(OPEGAL, nullptr, nullptr), nullptr);
}

TEST_F(RegleAnalyse, SelectionTableAndJoinConditions) {
    // A selection over a condition on two tables has no one table.
    CSelection clDeux(Prepare(J(1, L"a", 2, L"a")), &m_requete);
    // Two tables and no table at all raise the same error code, so a caller cannot tell the two
    // cases apart by the code.
    EXPECT_EQ(nErreur([&] { clDeux.nGetNumTable(); }), unsigned(SQLERR_TABLE_SELECTION));
    CSelection clAucune(nullptr, &m_requete);
    EXPECT_EQ(nErreur([&] { clAucune.nGetNumTable(); }), unsigned(SQLERR_TABLE_SELECTION));

    // With bFusion set, the selection's own condition is merged into the join condition it
    // receives; without it, the join condition stays as it was. Both modes put one entry in each
    // array.
    for (int bFusion : {1, 0}) {
        CSelection cl(Prepare(E(1, L"b", 1)), &m_requete);
        EXPECT_EQ(cl.nGetNumTable(), 1);
        auto* pclJointure = new CCondition(Prepare(J(1, L"a", 2, L"a")), 1);
        // This extra reference belongs to the test and keeps pclJointure readable after the
        // selection has taken it; the dwRelease at the end of the loop body gives it back.
        pclJointure->AddRef();
        EXPECT_EQ(cl.xnAjouteConditionJointure(pclJointure, bFusion), 0);
        ASSERT_EQ(cl.tabGetJointure().size(), 1u);
        ASSERT_EQ(cl.tabGetJointureFusion().size(), 1u);
        EXPECT_EQ(cl.tabGetJointureFusion()[0], pclJointure);
        // Merging changes the object passed in, which becomes ((T1.a = T2.a) AND (T1.b = 1)). The
        // plain array needs its own copy, or it would show the selection's condition too.
        if (bFusion) {
            EXPECT_NE(cl.tabGetJointure()[0], pclJointure) << "a copy in the plain array";
            EXPECT_EQ(sCondition(cl.tabGetJointure()[0]->pclGetExpression()), "(T1.a = T2.a)");
            EXPECT_EQ(sCondition(pclJointure->pclGetExpression()), "((T1.a = T2.a) AND (T1.b = 1))");
        } else {
            // Nothing is modified in this mode, so both arrays can point to the same object.
            EXPECT_EQ(cl.tabGetJointure()[0], pclJointure);
            EXPECT_EQ(sCondition(pclJointure->pclGetExpression()), "(T1.a = T2.a)");
        }
        // A duplicate shares the entries; emptied arrays keep them alive.
        std::unique_ptr<COpAnalyse> pDup(cl.Duplique());
        auto* pclDup = static_cast<CSelection*>(pDup.get());
        EXPECT_EQ(pclDup->tabGetJointureFusion()[0], pclJointure);
        // Unlike the shared join entries, the selection's own condition is a separate object in
        // the duplicate.
        EXPECT_NE(pclDup->pclGetCondition(), cl.pclGetCondition());
        // The dump shows only the own condition; join conditions held in the arrays do not appear
        // in it.
        EXPECT_EQ(sDump(pclDup), "S1{(T1.b = 1)}");
        pclJointure->dwRelease();
    }

    // The own condition moved into the merged array is released once.
    CSelection clDeplace(Prepare(E(1, L"b", 1)), &m_requete);
    clDeplace.xAjouteConditionDansTableau();
    EXPECT_TRUE(clDeplace.bConditionDeplacee());
    ASSERT_EQ(clDeplace.tabGetJointureFusion().size(), 1u);
    // The array entry and the own condition are now one object reachable by two routes, and
    // bConditionDeplacee tells the destructor's side of the code about it.
    EXPECT_EQ(clDeplace.tabGetJointureFusion()[0], clDeplace.pclGetCondition());
    // No check follows: the duplicate is taken in the moved state so that its destruction and then
    // that of clDeplace both run at the end of the test.
    std::unique_ptr<COpAnalyse> pDup(clDeplace.Duplique());
}

// The third argument of C marks a column. The expected kinds are 0 for inner, 2 when table 1 is
// marked, 3 when table 2 is marked, and 1 when both are.
TEST_F(RegleAnalyse, OuterJoinKindFromMarks) {
    struct Cas {
        const char* pszQuoi;
        std::function<COpExpression*()> f;
        int eJointure;  // -1: error 28000014
    } cas[] = {
        {"no mark", [&] { return Op(OPEGAL, C(1, L"x"), C(2, L"x")); }, 0},
        {"left marked", [&] { return Op(OPEGAL, C(1, L"x", true), C(2, L"x")); }, 2},
        {"right marked", [&] { return Op(OPEGAL, C(1, L"x"), C(2, L"x", true)); }, 3},
        {"both marked", [&] { return Op(OPEGAL, C(1, L"x", true), C(2, L"x", true)); }, 1},
        {"second written the other way round",
         [&] {
             // The mark is on the right of the second comparison but still on table 1, so both
             // comparisons agree on kind 2: sides go by table, not by written position.
             return ET(Op(OPEGAL, C(1, L"x", true), C(2, L"x")), Op(OPEGAL, C(2, L"y"), C(1, L"y", true)));
         },
         2},
        {"marks on both sides", [&] {
             // The first comparison asks for kind 2 and the second for kind 3; no single join
             // satisfies both, hence the error.
             return ET(Op(OPEGAL, C(1, L"x", true), C(2, L"x")), Op(OPEGAL, C(1, L"y"), C(2, L"y", true)));
         },
         -1},
        {"an inner comparison makes the join inner",
         [&] { return ET(Op(OPEGAL, C(1, L"x", true), C(2, L"x")), Op(OPEGAL, C(1, L"y"), C(2, L"y"))); }, 0},
        {"a full mark gives way to the other kind",
         [&] {
             // The first comparison alone would give 1 and the second gives 3; the one-sided kind
             // wins.
             return ET(Op(OPEGAL, C(1, L"x", true), C(2, L"x", true)), Op(OPEGAL, C(1, L"y"), C(2, L"y", true)));
         },
         3},
        {"one column only", [&] { return E(1, L"x", 1); }, 0},
        // A marked part on one kept table (an ON part of the kept side)
        // leaves the kind to the join's comparison, before or after it;
        // unmarked, it still makes the join inner.
        {"a marked part on the kept table",
         [&] {
             // The second part touches table 1 only, so its mark does not conflict with the 3
             // given by the first comparison.
             return ET(Op(OPEGAL, C(1, L"x"), C(2, L"x", true)), Op(OPEGAL, C(1, L"y", true), Lit(Entier(4))));
         },
         3},
        {"a marked part on the kept table first",
         [&] {
             // Here the single-table part comes first and must not settle the kind before the real
             // join comparison is read.
             return ET(Op(OPEGAL, C(1, L"y", true), C(1, L"z", true)), Op(OPEGAL, C(1, L"x", true), C(2, L"x")));
         },
         2},
        {"an unmarked part on the kept table",
         [&] { return ET(Op(OPEGAL, C(1, L"x"), C(2, L"x", true)), Op(OPEGAL, C(1, L"y"), C(1, L"z"))); }, 0},
    };
    for (const Cas& c : cas) {
        CJointure cl(Prepare(c.f()), &m_requete);
        if (c.eJointure < 0)
            EXPECT_EQ(nErreur([&] { cl.eGetOptionJointure(); }), unsigned(SQLERR_JOINTURE_EXTERNE)) << c.pszQuoi;
        else
            EXPECT_EQ(cl.eGetOptionJointure(), c.eJointure) << c.pszQuoi;
    }
}

}  // namespace
