// Context copies of the string-function nodes: every operand copied (a node
// shared in the source stays shared), folded values and constants kept, the
// copy evaluating as the source.
#include <gtest/gtest.h>

#include "base/containers/HashTableBounce.h"
#include "sql/fonctions/FonctionCast.h"
#include "sql/fonctions/FonctionChaine2.h"
#include "sql/fonctions/FonctionChaineExtraction.h"
#include "sql/fonctions/FonctionChaineTaillePosition.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/operandes/ListesAnalyse.h"

// Checks that copying a function node through a context table gives a separate tree that keeps the
// source's values. Nodes are built by operator number and sent through Copie, then the copy is
// examined by equality, operands, folded values or evaluated text, depending on the case. Copie
// hands both source and copy to Garde, and its table lives for one call, so two calls share no
// copied node.
class CopiesContexte : public CFixtureFonctions {
protected:
    COpExpression* Copie(COpExpression* pcl) {
        Garde(pcl);
        CHashTableBounce table;
        InitTableCopieContexte(&table);
        COpExpression* pclCopie = pcl->vxpclCopyContext(nullptr, &table, nullptr, 0);
        EXPECT_NE(pclCopie, nullptr);
        // A null copy has already been reported; handing back the source lets the rest of the test
        // run without dereferencing null.
        return pclCopie ? Garde(pclCopie) : pcl;
    }
    COpExpression* T(const wchar_t* psz) { return Lit(Texte(psz, ANYTYPE_KLDSTRA)); }
};

TEST_F(CopiesContexte, EveryFamily) {
    // OVERLAY with a start and a length that are not constant: four operands.
    auto* pclDebut = new CFeuille(Entier(3), NQTYPE_I4, &m_requete);
    // Start 3 with length 0 removes nothing and inserts XY before the third character: ab, XY,
    // cdef.
    auto* pclOverlay = new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(147), T(L"abcdef"), T(L"XY"),
                                                     Lit(Entier(3)), Lit(Entier(0)), &m_requete);
    COpExpression* pclCopie = Copie(pclOverlay);
    EXPECT_TRUE(bEgaux(pclCopie, pclOverlay));
    EXPECT_EQ(sTexte(Evalue(pclCopie)), L"abXYcdef");
    // A literal start is held as a number, which the copy must carry over.
    EXPECT_EQ(static_cast<CFonctionChaineExtraction*>(pclCopie)->nGetVal1(), 3);
    // A non-constant start stays an operand of the copy, a copy of its own.
    auto* pclMid = new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(51), T(L"abcdef"), pclDebut,
                                                 Lit(Entier(2)), nullptr, &m_requete);
    auto* pclMidCopie = static_cast<CFonctionChaineExtraction*>(Copie(pclMid));
    EXPECT_NE(pclMidCopie->pclGetOperande2(), nullptr);
    // Pointer inequality shows that the copy has its own leaf instead of pointing into the
    // source's tree.
    EXPECT_NE(pclMidCopie->pclGetOperande2(), pclDebut);
    EXPECT_EQ(pclMidCopie->nGetVal2(), 2);
    // CONCAT's list.
    auto* pclListe = new CParameterList;
    pclListe->AddParameter(T(L"b"));
    pclListe->AddParameter(T(L"c"));
    COpExpression* pclConcat =
        Copie(new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(88), T(L"a"), pclListe, &m_requete));
    EXPECT_EQ(sTexte(Evalue(pclConcat)), L"abc");

    // "an" occurs in "banana" at positions 2 and 4; the second occurrence, searching from 1, gives
    // 4.
    auto* pclInstr = new CFonctionChaineTaillePosition(static_cast<eOPEXPRESSION>(56), T(L"banana"), T(L"an"),
                                                       Lit(Entier(1)), Lit(Entier(2)), &m_requete);
    COpExpression* pclInstrCopie = Copie(pclInstr);
    EXPECT_TRUE(bEgaux(pclInstrCopie, pclInstr));
    EXPECT_EQ(sTexte(Evalue(pclInstrCopie)), L"4");

    auto* pclSplit = new CFonctionChaine2(static_cast<eOPEXPRESSION>(126), T(L"a,b,c"), T(L","), Lit(Entier(3)),
                                          &m_requete);
    COpExpression* pclSplitCopie = Copie(pclSplit);
    EXPECT_NE(static_cast<CFonctionChaine2*>(pclSplitCopie)->pclGetOperande3(), pclSplit->pclGetOperande3());
    EXPECT_EQ(sTexte(Evalue(pclSplitCopie)), L"c");

    // Length 3 cuts abcdef to abc, so a copy that lost the length would show in the text.
    auto* pclCast = new CFonctionCast(static_cast<eOPEXPRESSION>(135), T(L"abcdef"), static_cast<_eHITEMTYPE>(2), 3, 0,
                                      &m_requete);
    COpExpression* pclCastCopie = Copie(pclCast);
    EXPECT_TRUE(bEgaux(pclCastCopie, pclCast));
    EXPECT_EQ(sTexte(Evalue(pclCastCopie)), L"abc");
}
