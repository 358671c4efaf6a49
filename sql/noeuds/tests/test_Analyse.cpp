// Relational analysis nodes: the tree of a condition, completion with
// products, projections, depths and duplicates.
#include <gtest/gtest.h>

#include <string>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"

// Turns conditions into trees of selections, products and unions, and compares their shapes as
// short texts. A condition is built on the fixture's statement (3 tables, 6 columns), prepared
// when it has columns, then analysed. The test holds the root of a resulting tree in a unique_ptr,
// while Garde keeps the conditions those trees point to until TearDown.
class Analyse : public CFixtureNoeuds {
protected:
    // The tree's shape: S<tables> for a selection, X(l, r) for a product,
    // J<tables>[conditions](children) for an n-ary product, U(...) for a union.
    static std::string sForme(const COpAnalyse* p) {
        auto sTables = [](const COpAnalyse* q) {
            std::string s;
            for (int i = 0; i < 64; ++i)
                if (q->bTable(i)) s += std::to_string(i);
            return s;
        };
        // A selection prints its tables only: a child set under it does not show in the text.
        if (auto* s = dynamic_cast<const CSelection*>(p)) return "S" + sTables(s);
        if (auto* x = dynamic_cast<const CCartesien*>(p))
            return "X(" + sForme(x->GetOperande(0)) + "," + sForme(x->GetOperande(1)) + ")";
        if (auto* n = dynamic_cast<const COpNaire*>(p)) {
            std::string s = dynamic_cast<const CNUnion*>(p) ? "U(" : "J" + sTables(p) + "(";
            // Replaces the prefix chosen just above, because only this class can give the number
            // of join conditions.
            if (auto* j = dynamic_cast<const CNCartesien*>(p)) s = "J" + sTables(p) + "[" + std::to_string(j->nGetNbJointure()) + "](";
            for (int i = 0; i < n->nGetNbOperande(); ++i) s += (i ? "," : "") + sForme(n->GetOperande(i));
            return s + ")";
        }
        return "?";
    }
    COpExpression* Comp(int nTable) {
        return Garde(Op(OPEGAL, Col(L"c", NQTYPE_I4, nTable), Lit(Entier(1))));
    }
    // Works on the tree in place: the caller goes on with the same root and calls Analyse() on it
    // next.
    void Prepare(COpExpression* pcl) { pcl->InitAnalyse(0, nullptr); }
};

TEST_F(Analyse, ConditionToAnalysisTree) {
    COpExpression* pclEt = Garde(Op(OPAND, Comp(0), Op(OPOR, Comp(1), Op(OPEGAL, Col(L"x", NQTYPE_I4, 0),
                                                                           Col(L"y", NQTYPE_I4, 2)))));
    Prepare(pclEt);
    std::unique_ptr<COpAnalyse> p(pclEt->Analyse());
    // AND gives a product over tables 0, 1 and 2 without a join condition of its own. OR gives the
    // union, and x = y, which spans tables 0 and 2, becomes a childless product holding one join
    // condition.
    EXPECT_EQ(sForme(p.get()), "J012[0](S0,U(S1,J02[1]()))");
    // A condition without a table holds for every table.
    COpExpression* pclConstante = Garde(Op(OPEGAL, Lit(Entier(1)), Lit(Entier(1))));
    std::unique_ptr<COpAnalyse> pc(pclConstante->Analyse());
    EXPECT_EQ(sForme(pc.get()), "S012");
}

TEST_F(Analyse, CompletionWithProducts) {
    auto* pclSelection = new CSelection(nullptr, &m_requete);
    pclSelection->AjouteTable(0);
    std::unique_ptr<COpAnalyse> p(pclSelection->CompleteTable());
    EXPECT_EQ(sForme(p.get()), "X(X(S0,S1),S2)");
    // Two nested products above the selection S0 make three levels.
    EXPECT_EQ(p->CalcProfondeur(), 3);

    auto* pclTout = new CNCartesien(&m_requete);
    for (int i = 0; i < 3; ++i) pclTout->AjouteTable(i);
    std::unique_ptr<COpAnalyse> pt(pclTout->CompleteTable());
    // The pointer comes back unchanged, so pt is the single owner of pclTout.
    EXPECT_EQ(pt.get(), pclTout) << "a tree over every table is its own completion";

    // Against another tree: a duplicate, completed with the other's tables only.
    CSelection clAutre(nullptr, &m_requete);
    clAutre.AjouteTable(2);
    CSelection clUn(nullptr, &m_requete);
    clUn.AjouteTable(1);
    std::unique_ptr<COpAnalyse> pd(clUn.CompleteTable(&clAutre));
    // Table 0 is in neither tree and stays out. clUn is on the stack, so pd must receive a new
    // tree that it can delete.
    EXPECT_EQ(sForme(pd.get()), "X(S1,S2)");
}

TEST_F(Analyse, ProjectionStopsAtTheStatementsMark) {
    // Columns 0 to 5: column c is on table c / 2.
    CDynamicBitSet clColonnes(6);
    // Column 4 is left out, so table 2 offers column 5 alone; columns 0 and 1 belong to table 0,
    // which the product below does not cover.
    for (uint32_t c : {0u, 1u, 2u, 3u, 5u}) clColonnes.SetBit(c);
    auto* pclS1 = new CSelection(nullptr, &m_requete);
    pclS1->AjouteTable(1);
    auto* pclS2 = new CSelection(nullptr, &m_requete);
    pclS2->AjouteTable(2);
    CCartesien clProduit(&m_requete);
    clProduit.SetOperande(0, pclS1);
    clProduit.SetOperande(1, pclS2);
    clProduit.AjouteTable(pclS1);
    clProduit.AjouteTable(pclS2);
    clProduit.DefinitProjection(clColonnes, nullptr);
    auto Colonnes = [](const COpAnalyse* p) {
        std::string s;
        unsigned n = 0;
        // n carries the position from one call to the next and must start at 0; a negative answer
        // ends the list.
        for (int c; (c = p->nEnumColonneProjection(n)) >= 0;) s += std::to_string(c);
        return s;
    };
    EXPECT_EQ(Colonnes(&clProduit), "235");
    EXPECT_EQ(Colonnes(pclS1), "23");
    EXPECT_EQ(Colonnes(pclS2), "5");

    // Column 3 now answers -2 instead of table 1, so column 2 is kept and 3 is dropped although
    // its bit is set.
    m_requete.m_nColonneArret = 3;
    CSelection clSel(nullptr, &m_requete);
    clSel.AjouteTable(1);
    clSel.DefinitProjection(clColonnes, nullptr);
    EXPECT_EQ(Colonnes(&clSel), "2") << "the -2 table stops the definition";
}

TEST_F(Analyse, OperandsDepthAndDuplicates) {
    auto* pclFils = new CSelection(nullptr, &m_requete);
    pclFils->AjouteTable(0);
    CSelection clUnaire(nullptr, &m_requete);
    clUnaire.SetOperande(0, pclFils);
    // A selection has one child and answers it whatever the index.
    EXPECT_EQ(clUnaire.GetOperande(5), pclFils);
    EXPECT_EQ(clUnaire.CalcProfondeur(), 2);

    CNCartesien clN(&m_requete);
    COpExpression* pclJointure = Comp(1);
    clN.AjouteJointure(pclJointure);
    auto* pclA = new CSelection(nullptr, &m_requete);
    pclA->AjouteTable(1);
    clN.AjouteOperande(pclA);
    std::unique_ptr<COpAnalyse> pDup(clN.Duplique());
    auto* pclDup = dynamic_cast<CNCartesien*>(pDup.get());
    ASSERT_NE(pclDup, nullptr);
    EXPECT_NE(pclDup->GetOperande(0), pclA) << "children are duplicated";
    // Unlike the children, the join condition is shared: the duplicate points to the same node.
    EXPECT_EQ(pclDup->pclGetJointure(0), pclJointure);
    // The test never calls AjouteTable on clN, so table 1 reached it through the added condition
    // or child.
    EXPECT_TRUE(pclDup->bTable(1));
    EXPECT_EQ(CCartesien(&m_requete).GetOperande(0), nullptr);
}

// Context copy: the same shape with new nodes; the conditions are copied
// through the copy table, so a condition shared in the source stays shared.
TEST_F(Analyse, ContextCopy) {
    COpExpression* pclCommune = Comp(1);
    COpExpression* pclEt = Garde(Op(OPAND, Comp(0), Op(OPOR, pclCommune, Op(OPEGAL, Col(L"x", NQTYPE_I4, 0),
                                                                              Col(L"y", NQTYPE_I4, 2)))));
    Prepare(pclEt);
    std::unique_ptr<COpAnalyse> p(pclEt->Analyse());
    auto* pclSel = new CSelection(pclCommune, &m_requete);
    pclSel->AjouteTable(1);
    // Appended after S0 and the union, hence index 2 below; the cast holds because an AND root is
    // an n-ary product.
    static_cast<COpNaire*>(p.get())->AjouteOperande(pclSel);
    CHashTableBounce table;
    // The table must be initialised before the first copy, and the same one serves both copies in
    // this test.
    InitTableCopieContexte(&table);
    std::unique_ptr<COpAnalyse> pc(p->vxpclCopyContext(nullptr, &table, nullptr, 0));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(sForme(pc.get()), sForme(p.get()));
    auto* pclN = static_cast<COpNaire*>(pc.get());
    auto* pclCopieSel = dynamic_cast<CSelection*>(pclN->GetOperande(2));
    auto* pclUnion = static_cast<COpNaire*>(pclN->GetOperande(1));
    auto* pclCopieSel1 = dynamic_cast<CSelection*>(pclUnion->GetOperande(0));
    ASSERT_TRUE(pclCopieSel && pclCopieSel1);
    EXPECT_NE(pclCopieSel->pclGetCondition(), pclCommune);
    EXPECT_EQ(pclCopieSel->pclGetCondition(), pclCopieSel1->pclGetCondition()) << "shared in the source, shared in the copy";
    EXPECT_EQ(sNormalise(pclCopieSel->pclGetCondition()), sNormalise(pclCommune));

    CTTableau<COpAnalyse*> tabSource, tabCible;
    tabSource.xAjoute(p.get());
    tabSource.xAjoute(nullptr);
    xCopyArrayCOpAnalyse(&tabCible, tabSource, nullptr, &table, nullptr, 0);
    ASSERT_EQ(tabCible.nGetNbElement(), 2);
    // The tree was already copied through this table, so the array receives that copy, still owned
    // by pc, and the null entry keeps its place.
    EXPECT_EQ(tabCible[0], pc.get()) << "the copy table's copy";
    EXPECT_EQ(tabCible[1], nullptr);
}
