// Simplification and normal forms: trees before and after preparation as
// normalised texts, the disjunctive form and its size cap, non-nullable
// tables, FALSE as good as NULL, negation.
#include <gtest/gtest.h>

#include <functional>

#include "sql/noeuds/tests/FixtureNoeuds.h"

// Each test builds its trees by hand through small helpers that make a new leaf on every call, so
// a column used twice in a tree is two nodes. The fixture's Op and Lit join these leaves into
// trees. The code under test is then checked by comparing the normalised text of the result, its
// flags or its table bits. Where a transformation takes the tree itself, the text before it is
// read first, and the reference counts are balanced around the call.
class Simplification : public CFixtureNoeuds {
protected:
    COpColonne* a() { return Col(L"a", NQTYPE_I4, 0); }
    COpColonne* nom() { return Col(L"nom", NQTYPE_TEXTE, 0); }
    // The name hides the fixture's Entier, which makes the value; the qualified call reaches that
    // one, where a plain call would name this method again.
    COpExpression* Entier(int n) { return Lit(CFixtureNoeuds::Entier(n)); }
};

// Preparation for execution, before and after, as normalised texts.
TEST_F(Simplification, PreparedTreesBeforeAndAfter) {
    struct SCas {
        COpExpression* pcl;
        const wchar_t* pszAvant;
        const wchar_t* pszApres;
    };
    // A comparison yields 0 or 1, so testing it for = 0 gives its negation, and testing it for > 5
    // folds to 0. Constants move to the right side: 5 > [a] - 1 turns round to [a] < 6, and
    // dividing by -2 flips < 10 into > -5. A factor of 0 can't be divided out, so that row stays
    // unchanged, as does 10 - [a], where the column is the part subtracted.
    const SCas tab[] = {
        {Op(OPPLUS, Entier(1), Entier(2)), L" ( 1 + 2 )", L" 3"},
        {Op(OPPLUS, a(), Entier(2)), L" ( [a] + 2 )", L" ( [a] + 2 )"},
        {Op(OPEGAL, Op(OPEGAL, a(), Entier(1)), Entier(0)), L" ( ( [a] = 1 ) = 0 )", L" ( [a] <> 1 )"},
        {Op(OPSUPERIEUR, Op(OPEGAL, a(), Entier(1)), Entier(5)), L" ( ( [a] = 1 ) > 5 )", L" 0"},
        {Op(OPDIFFERENT, Op(OPEGAL, a(), Entier(1)), Entier(0)), L" ( ( [a] = 1 ) <> 0 )", L" ( [a] = 1 )"},
        {Op(OPINFERIEUREGAL, Op(OPEGAL, a(), Entier(1)), Entier(3)), L" ( ( [a] = 1 ) <= 3 )", L" 1"},
        {Op(OPINFERIEUR, Op(OPMOINSUNAIRE, a()), Entier(5)), L" ( - [a] < 5 )", L" ( [a] > -5 )"},
        {Op(OPINFERIEUR, Op(OPMULTIPLIE, a(), Entier(-2)), Entier(10)), L" ( ( [a] * -2 ) < 10 )", L" ( [a] > -5 )"},
        {Op(OPINFERIEUR, Op(OPMULTIPLIE, a(), Entier(0)), Entier(10)), L" ( ( [a] * 0 ) < 10 )",
         L" ( ( [a] * 0 ) < 10 )"},
        {Op(OPINFERIEUR, Op(OPMOINS, Entier(10), a()), Entier(3)), L" ( ( 10 - [a] ) < 3 )",
         L" ( ( 10 - [a] ) < 3 )"},
        {Op(OPINFERIEUR, Op(OPMOINS, a(), Entier(10)), Entier(3)), L" ( ( [a] - 10 ) < 3 )", L" ( [a] < 13 )"},
        {Op(OPSUPERIEUR, Entier(5), Op(OPMOINS, a(), Entier(1))), L" ( 5 > ( [a] - 1 ) )", L" ( [a] < 6 )"},
        {Op(OPEGAL, Op(OPDIVISE, a(), Entier(4)), Entier(2)), L" ( ( [a] / 4 ) = 2 )", L" ( [a] = 8 )"},
        {Op(OPDIFFERENT, nom(), Lit(Texte(L"", ANYTYPE_KLDSTRA))), L" ( [nom] <> '' )", L" ( [nom] > '' )"},
        {Op(OPDIFFERENT, a(), Col(L"b", NQTYPE_I4, 1)), L" ( [a] <> [b] )", L" ( ( [a] > [b] ) OR ( [a] < [b] ) )"},
        {Op(OPAND, Op(OPEGAL, a(), Entier(1)), Lit(Booleen(1))), L" ( ( [a] = 1 ) AND 1 )", L" ( [a] = 1 )"},
        {Op(OPAND, Lit(Booleen(0)), Op(OPEGAL, a(), Entier(1))), L" ( 0 AND ( [a] = 1 ) )", L" 0"},
        {Op(OPOR, Op(OPEGAL, a(), Entier(1)), Lit(Booleen(1))), L" ( ( [a] = 1 ) OR 1 )", L" 1"},
        {Op(OPOR, Op(OPEGAL, a(), Entier(1)), Lit(Booleen(0))), L" ( ( [a] = 1 ) OR 0 )", L" ( [a] = 1 )"},
        // A NULL constant decides nothing: x AND NULL is FALSE or NULL.
        {Op(OPAND, Op(OPEGAL, a(), Entier(1)), Lit(Null())), L" ( ( [a] = 1 ) AND NULL )",
         L" ( ( [a] = 1 ) AND NULL )"},
        {Op(OPPLUSUNAIRE, a()), L" + [a]", L" [a]"},
    };
    for (const SCas& c : tab) {
        // This text must be read before sPrepare gets the same tree.
        EXPECT_EQ(sNormalise(c.pcl), c.pszAvant);
        // A narrow stream would not print the wide text as characters, so it is copied character
        // by character; the texts are plain ASCII and lose nothing.
        EXPECT_EQ(sPrepare(c.pcl), c.pszApres) << std::string(c.pszAvant, c.pszAvant + std::wcslen(c.pszAvant));
    }
}

// Outside execution (a statement only analysed), comparisons keep their
// form; constants still fold.
TEST_F(Simplification, ComparisonsAreRewrittenOnlyForExecution) {
    // The flag must be cleared before sPrepare runs; with it set, the first tree below becomes [a]
    // < 13 and the second splits into two comparisons joined by OR.
    m_requete.m_bExecution = false;
    EXPECT_EQ(sPrepare(Op(OPINFERIEUR, Op(OPMOINS, a(), Entier(10)), Entier(3))), L" ( ( [a] - 10 ) < 3 )");
    EXPECT_EQ(sPrepare(Op(OPDIFFERENT, a(), Col(L"b", NQTYPE_I4, 1))), L" ( [a] <> [b] )");
    EXPECT_EQ(sPrepare(Op(OPMULTIPLIE, Entier(6), Entier(7))), L" 42");
}

// Negation: De Morgan for AND and OR, the negated kind for comparisons; the
// operands of a comparison keep their values.
TEST_F(Simplification, Negation) {
    COpExpression* pcl =
        Garde(Op(OPAND, Op(OPEGAL, a(), Entier(1)), Op(OPOR, Op(OPINFERIEUR, a(), Entier(2)), Op(OPNOT, Op(OPSUPERIEUR, a(), Entier(3))))));
    pcl->vNegation();
    // The NOT node stays and the negation passes to its operand: NOT ( [a] > 3 ) becomes NOT ( [a]
    // <= 3 ), which again means [a] > 3.
    EXPECT_EQ(sNormalise(pcl), L" ( ( [a] <> 1 ) OR ( ( [a] >= 2 ) AND NOT ( [a] <= 3 ) ) )");
    // The NVL node is held in its own variable so that its flags can be read after its parent is
    // negated.
    COpExpression* pclNvl = Op(OPNVL, a(), Entier(0));
    COpExpression* pclComp = Garde(Op(OPEGAL, pclNvl, Entier(1)));
    pclComp->vNegation();
    EXPECT_EQ(pclComp->eGetOp(), OPDIFFERENT);
    EXPECT_FALSE(pclNvl->nGetFlagsB() & COpExpression::FLAGB_NEGATION) << "NVL keeps its value";
}

namespace {
// (x1 AND (l1 OR m1)) OR (x2 AND (l2 OR m2)) OR ...: n disjunctions in
// conjunction, each doubling only its own branch.
COpExpression* pclBranches(Simplification* pT, int n, std::function<COpExpression*(int)> f) {
    COpExpression* pcl = nullptr;
    for (int i = 0; i < n; ++i) {
        COpExpression* pclBranche = f(i);
        // The chain leans left: three branches give ((b0 OR b1) OR b2), and a single branch comes
        // back without an OR.
        pcl = pcl ? new COpExpression(OPOR, pcl, pclBranche, nullptr) : pclBranche;
    }
    return pcl;
}
}  // namespace

// The disjunctive form: converted below 20 disjunctions in conjunction; at
// 20 the condition is left as it is and marked.
TEST_F(Simplification, DisjunctiveFormAndItsCap) {
    auto Comp = [&](int eOp, int n) { return Op(eOp, a(), Entier(n)); };
    COpExpression* pcl = Op(OPAND, Op(OPOR, Comp(OPEGAL, 1), Comp(OPEGAL, 2)), Comp(OPSUPERIEUR, 3));
    // This reference is balanced by the dwRelease on the node returned, which may not be the root
    // passed in; the release comes after Garde has received that node.
    pcl->AddRef();
    COpExpression* pclForme = Garde(COpExpression::s_xpclFormeDisjonctive(pcl));
    pclForme->dwRelease();
    // The comparison with 3 is copied into both branches, one for each side of the OR.
    EXPECT_EQ(sNormalise(pclForme),
              L" ( ( ( [a] > 3 ) AND ( [a] = 1 ) ) OR ( ( [a] > 3 ) AND ( [a] = 2 ) ) )");
    EXPECT_TRUE(pclForme->bEstUnArbreHomogene(1) || pclForme->eGetOp() == OPOR);

    // These two sizes sit on either side of the cap.
    for (int n : {19, 20}) {
        COpExpression* pclRacine = pclBranches(this, n, [&](int i) {
            return Op(OPAND, Comp(OPEGAL, i), Op(OPOR, Comp(OPINFERIEUR, 100 + i), Comp(OPSUPERIEUR, 200 + i)));
        });
        pclRacine->AddRef();
        size_t nFeuilles = 0, nDisjonctions = 0;
        pclRacine->__CountDNF(nFeuilles, nDisjonctions, 0, 0);
        // Only the OR below each AND counts: the n - 1 ORs that join the branches add nothing.
        EXPECT_EQ(nDisjonctions, static_cast<size_t>(n));
        // Taken before the conversion, so that the refused tree can be compared with its earlier
        // form.
        const std::wstring sAvant = sNormalise(pclRacine);
        COpExpression* pclResultat = Garde(COpExpression::s_xpclFormeDisjonctive(pclRacine));
        pclResultat->dwRelease();
        if (n == 19) {
            EXPECT_FALSE(pclResultat->nGetFlagsB() & COpExpression::FLAGB_TROP_GRAND_DISJONCTIF);
            // An OR of 38 ANDs, each of two comparisons.
            std::function<int(const COpExpression*)> nEt = [&](const COpExpression* p) -> int {
                if (p->eGetOp() == OPOR) return nEt(p->pclGetOperande1()) + nEt(p->pclGetOperande2());
                // Any other shape adds 1000, so one misplaced node pushes the total past the
                // expected 38.
                return p->eGetOp() == OPAND && p->bEstUnArbreHomogene(0) ? 1 : 1000;
            };
            // Each of the 19 branches splits in two, [a] = i being paired with each side of its
            // OR.
            EXPECT_EQ(nEt(pclResultat), 38);
        } else {
            EXPECT_TRUE(pclResultat->nGetFlagsB() & COpExpression::FLAGB_TROP_GRAND_DISJONCTIF);
            EXPECT_EQ(sNormalise(pclResultat), sAvant) << "left as it was";
        }
    }
}

// The tables a condition makes non-nullable, and FALSE as good as NULL.
TEST_F(Simplification, NonNullableTablesAndFalseAsNull) {
    auto t1a = [&] { return Op(OPEGAL, Col(L"a", NQTYPE_I4, 1), Entier(1)); };
    auto t2b = [&] { return Op(OPEGAL, Col(L"b", NQTYPE_I4, 2), Entier(2)); };
    // Bit n stands for table n. An OR keeps just the tables that both sides require, here none in
    // common, while the AND below unites bits 1 and 2 into 0b110.
    EXPECT_EQ(Garde(Op(OPOR, t1a(), t2b()))->FindNonNullableTableId(), 0u);
    EXPECT_EQ(Garde(Op(OPAND, t1a(), t2b()))->FindNonNullableTableId(), 0b110u);
    // IS NULL can hold on a row of NULLs, so it excludes nothing; its negation does.
    EXPECT_EQ(Garde(Op(OPNULL, Col(L"a", NQTYPE_I4, 1)))->FindNonNullableTableId(), 0u);
    COpExpression* pclNonNull = Garde(Op(OPNULL, Col(L"a", NQTYPE_I4, 1)));
    pclNonNull->vNegation();
    EXPECT_EQ(pclNonNull->FindNonNullableTableId(), 0b10u) << "IS NOT NULL";
    // NVL replaces the NULL with 0, so the column's table may still be NULL.
    EXPECT_EQ(Garde(Op(OPNVL, Col(L"a", NQTYPE_I4, 1), Entier(0)))->FindNonNullableTableId(), 0u);
    // The left side requires table 1 and the right side tables 1 and 2; their common part is bit
    // 1.
    EXPECT_EQ(Garde(Op(OPOR, t1a(), Op(OPAND, t1a(), t2b())))->FindNonNullableTableId(), 0b10u);

    // The inner nodes are kept in variables because the question concerns a node's place under a
    // given root.
    COpExpression* pclFeuille = t1a();
    COpExpression* pclNot = t2b();
    COpExpression* pclRacine = Garde(Op(OPAND, Op(OPOR, pclFeuille, Entier(0)), Op(OPNOT, pclNot)));
    EXPECT_TRUE(pclFeuille->bReturningFalseEquivalentToNull(pclRacine));
    EXPECT_TRUE(pclRacine->bReturningFalseEquivalentToNull(pclRacine));
    // NOT turns FALSE into TRUE but leaves NULL as NULL, so here the two can't be exchanged.
    EXPECT_FALSE(pclNot->bReturningFalseEquivalentToNull(pclRacine)) << "under NOT";
    // An equal comparison built separately is refused: the node itself must be in the tree, not
    // just its like.
    EXPECT_FALSE(Garde(t1a())->bReturningFalseEquivalentToNull(pclRacine)) << "not in the tree";
}
