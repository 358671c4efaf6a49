// Analysis nodes: completion with products, projections, depths,
// duplicates and context copies.
#include <gtest/gtest.h>

#include <string>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/optimiseur/tests/FixtureOptimiseur.h"

// Checks the analysis nodes directly on small trees built by hand, without parsing a statement.
// Expected shapes are compared through the text dump, while pointer comparisons tell whether a
// node was reused, duplicated or shared. The statement comes from the node fixture, and the
// expected results rest on its three tables.
class Analyse : public CFixtureNoeuds {
protected:
    static std::string sForme(const COpAnalyse* p) { return sDump(p); }
    COpExpression* Comp(int nTable) {
        return Garde(Op(OPEGAL, Col(L"c", NQTYPE_I4, nTable), Lit(Entier(1))));
    }
    void Prepare(COpExpression* pcl) { pcl->InitAnalyse(0, nullptr); }
};

TEST_F(Analyse, CompletionWithProducts) {
    auto* pclSelection = pclSelectionSur(0, &m_requete);
    // The completed tree takes the selection in as its deepest left operand, so the result is the
    // one pointer to own from here on.
    std::unique_ptr<COpAnalyse> p(pclSelection->CompleteTable());
    EXPECT_EQ(sForme(p.get()), "X(X(S0,S1),S2)");
    // The depth counts nodes on the longest path: outer product, inner product, selection.
    EXPECT_EQ(p->CalcProfondeur(), 3);

    auto* pclTout = new CNCartesien(&m_requete);
    for (int i = 0; i < 3; ++i) pclTout->AjouteTable(i);
    std::unique_ptr<COpAnalyse> pt(pclTout->CompleteTable());
    // Nothing is missing, so the same node comes back and pt alone owns it.
    EXPECT_EQ(pt.get(), pclTout) << "a tree over every table is its own completion";

    // Against another tree: a duplicate, completed with the other's tables only.
    CSelection clAutre(nullptr, &m_requete);
    clAutre.AjouteTable(2);
    CSelection clUn(nullptr, &m_requete);
    clUn.AjouteTable(1);
    // Both selections are on the stack, so the result has to be a separate tree that pd can
    // delete. Table 0 is in neither selection and stays out of the product.
    std::unique_ptr<COpAnalyse> pd(clUn.CompleteTable(&clAutre));
    EXPECT_EQ(sForme(pd.get()), "X(S1,S2)");
}

TEST_F(Analyse, ProjectionStopsAtTheStatementsMark) {
    // Columns 0 to 5: column c is on table c / 2.
    CDynamicBitSet clColonnes(6);
    // Column 4 is left out, so table 2 should be given column 5 alone.
    for (uint32_t c : {0u, 1u, 2u, 3u, 5u}) clColonnes.SetBit(c);
    auto* pclS1 = pclSelectionSur(1, &m_requete);
    auto* pclS2 = pclSelectionSur(2, &m_requete);
    CCartesien clProduit(&m_requete);
    clProduit.SetOperande(0, pclS1);
    clProduit.SetOperande(1, pclS2);
    // The product's own table set is filled from its operands before the projection is defined.
    clProduit.AjouteTable(pclS1);
    clProduit.AjouteTable(pclS2);
    clProduit.DefinitProjection(clColonnes, nullptr);
    auto Colonnes = [](const COpAnalyse* p) {
        std::string s;
        unsigned n = 0;
        // n is the cursor that the enumeration moves forward; a negative column ends the loop.
        for (int c; (c = p->nEnumColonneProjection(n)) >= 0;) s += std::to_string(c);
        return s;
    };
    // Columns 0 and 1 belong to table 0, which the product does not read, so they are dropped;
    // each operand then keeps just its own table's share.
    EXPECT_EQ(Colonnes(&clProduit), "235");
    EXPECT_EQ(Colonnes(pclS1), "23");
    EXPECT_EQ(Colonnes(pclS2), "5");

    // Table 1 has columns 2 and 3, and both were kept above; with the mark at 3, the definition
    // ends after column 2.
    m_requete.m_nColonneArret = 3;
    CSelection clSel(nullptr, &m_requete);
    clSel.AjouteTable(1);
    clSel.DefinitProjection(clColonnes, nullptr);
    EXPECT_EQ(Colonnes(&clSel), "2") << "the -2 table stops the definition";
}

TEST_F(Analyse, OperandsDepthAndDuplicates) {
    auto* pclFils = pclSelectionSur(0, &m_requete);
    CSelection clUnaire(nullptr, &m_requete);
    clUnaire.SetOperande(0, pclFils);
    // A unary node has one child and returns it whatever the index.
    EXPECT_EQ(clUnaire.GetOperande(5), pclFils);
    EXPECT_EQ(clUnaire.CalcProfondeur(), 2);

    CNCartesien clN(&m_requete);
    COpExpression* pclJointure = Comp(1);
    clN.AjouteJointure(pclJointure);
    auto* pclA = pclSelectionSur(1, &m_requete);
    // The selection goes into the entry of its own table, here entry 1, while entries 0 and 2 stay
    // empty.
    clN.BrancheSelection(pclA);
    std::unique_ptr<COpAnalyse> pDup(clN.Duplique());
    auto* pclDup = dynamic_cast<CNCartesien*>(pDup.get());
    ASSERT_NE(pclDup, nullptr);
    EXPECT_EQ(pclDup->nGetNbOperande(), 3) << "one entry per table";
    EXPECT_NE(pclDup->GetOperande(1), pclA) << "children are duplicated";
    // Equal dumps show that the empty entries, the table set and the join condition came through,
    // while the pointer checks around it show that the nodes are new.
    EXPECT_EQ(sDump(pclDup), sDump(&clN));
    EXPECT_NE(pclDup->pclGetJointure(0), pclJointure) << "join conditions are copied";
    EXPECT_TRUE(pclDup->bTable(1));
    // An operand that was never set reads as null.
    EXPECT_EQ(CCartesien(&m_requete).GetOperande(0), nullptr);
}

// Context copy: the same shape with new nodes; the conditions are copied
// through the copy table, so an expression shared in the source stays
// shared, and a join's joined selection is the copy of its operand.
TEST_F(Analyse, ContextCopy) {
    // This one node goes into two selections of the union below, which is what lets the test see
    // whether sharing survives the copy.
    COpExpression* pclCommune = Comp(1);
    Prepare(pclCommune);
    COpExpression* pclLien = Garde(Op(OPEGAL, Col(L"x", NQTYPE_I4, 0), Col(L"y", NQTYPE_I4, 2)));
    Prepare(pclLien);
    auto* pclJointure = new CJointure(pclLien, &m_requete);
    auto* pclS0 = new CSelection(Comp(0), &m_requete);
    auto* pclS2 = pclSelectionSur(2, &m_requete);
    pclJointure->SetOperande(0, pclS0);
    pclJointure->SetOperande(1, pclS2);
    // The joined selection is the same node as operand 1, so a copy has to redirect this second
    // pointer as well, or it would still point into the source tree.
    pclJointure->SetSelectionJointure(pclS2, 0);
    CNUnion clUnion(&m_requete);
    clUnion.AjouteOperande(new CSelection(pclCommune, &m_requete));
    clUnion.AjouteOperande(new CSelection(pclCommune, &m_requete));
    clUnion.AjouteOperande(pclJointure);
    CHashTableBounce table;
    // The table is initialised before the first copy and then used for both copies below, so it
    // remembers which source node gave which copy.
    InitTableCopieContexte(&table);
    std::unique_ptr<COpAnalyse> pc(clUnion.vxpclCopyContext(nullptr, &table, nullptr, 0));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(sForme(pc.get()), sForme(&clUnion));
    auto* pclN = static_cast<COpNaire*>(pc.get());
    auto* pclCopie1 = dynamic_cast<CSelection*>(pclN->GetOperande(0));
    auto* pclCopie2 = dynamic_cast<CSelection*>(pclN->GetOperande(1));
    auto* pclCopieJ = dynamic_cast<CJointure*>(pclN->GetOperande(2));
    // Stops the test here if a node has the wrong type, since the lines below dereference all
    // three.
    ASSERT_TRUE(pclCopie1 && pclCopie2 && pclCopieJ);
    COpExpression* pclE1 = pclCopie1->pclGetCondition()->pclGetExpression();
    EXPECT_NE(pclE1, pclCommune);
    EXPECT_EQ(pclE1, pclCopie2->pclGetCondition()->pclGetExpression()) << "shared in the source, shared in the copy";
    // The copy is another node, yet it normalises to the same text as its source.
    EXPECT_EQ(sNormalise(pclE1), sNormalise(pclCommune));
    EXPECT_EQ(pclCopieJ->pclGetSelectionJointure(), pclCopieJ->GetOperande(1));
    EXPECT_EQ(pclCopieJ->nGetIndiceJointure(), 0);
    // A duplicate's joined selection is the duplicate's own operand too.
    std::unique_ptr<COpAnalyse> pd(pclJointure->Duplique());
    auto* pclDupJ = static_cast<CJointure*>(pd.get());
    EXPECT_EQ(pclDupJ->pclGetSelectionJointure(), pclDupJ->GetOperande(1));
    EXPECT_EQ(sForme(pclDupJ), sForme(pclJointure));

    CTTableau<COpAnalyse*> tabSource, tabCible;
    tabSource.xAjoute(&clUnion);
    tabSource.xAjoute(nullptr);
    // The union was already copied through this table, so its entry receives the existing copy
    // instead of a second tree. That copy still belongs to pc and must not be deleted through
    // tabCible; the null entry keeps its place.
    xCopyArrayCOpAnalyse(&tabCible, tabSource, nullptr, &table, nullptr, 0);
    ASSERT_EQ(tabCible.nGetNbElement(), 2);
    EXPECT_EQ(tabCible[0], pc.get()) << "the copy table's copy";
    EXPECT_EQ(tabCible[1], nullptr);
}
