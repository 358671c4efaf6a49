// Context copies of the date, date-part, bit and aggregate nodes: every
// operand copied, the part and the option kept, the copy evaluating as the
// source, and an aggregate column shared in the source shared in the copy.
#include <gtest/gtest.h>

#include "base/containers/HashTableBounce.h"
#include "base/dates/DateTimeBase.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctions/FonctionBit.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/fonctions/FonctionDatePart.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"

// Copies date, date-part, bit and aggregate nodes through a context table and compares the copies
// with their source or with a known value. Copie uses a table of its own unless the caller passes
// one; a passed table carries what earlier copies recorded into later ones, so two aggregates on
// one column end up on one copied column. Aggregates go through bVerifie before being copied,
// because that check binds them to their column.
class CopiesDatesBitsAgregats : public CFixtureFonctions {
protected:
    COpExpression* Copie(COpExpression* pcl, CHashTableBounce* pclTable = nullptr) {
        Garde(pcl);
        CHashTableBounce table;
        InitTableCopieContexte(&table);
        COpExpression* pclCopie = pcl->vxpclCopyContext(nullptr, pclTable ? pclTable : &table, nullptr, 0);
        EXPECT_NE(pclCopie, nullptr);
        return pclCopie ? Garde(pclCopie) : pcl;
    }
    static CAny Date(int y, int m, int d, int h = 0) {
        CDateTime dt;
        dt.Set(y, m, d, h, 0, 0, 0);
        CAny cl;
        cl.__SetType(ANYTYPE_KLDATETIME);
        cl.SetValue(&dt);
        return cl;
    }
    static std::wstring sNombre(const CAny& cl) { return sTexte(cl); }
};

TEST_F(CopiesDatesBitsAgregats, EveryNode) {
    // NEW_TIME: three operands, each a copy of its own.
    auto* pclNT = new CFonctionDate(static_cast<eOPEXPRESSION>(102), Lit(Date(2021, 5, 7, 1)), Lit(Texte(L"EST")),
                                    Lit(Texte(L"PST")), &m_requete);
    auto* pclNTCopie = static_cast<CFonctionDate*>(Copie(pclNT));
    ASSERT_NE(pclNTCopie->pclGetOperande3(), nullptr);
    EXPECT_NE(pclNTCopie->pclGetOperande3(), pclNT->pclGetOperande3());
    // The expected text comes from the source node, so this tests the copy and not the time zone
    // conversion itself.
    EXPECT_EQ(sTexte(Evalue(pclNTCopie)), sTexte(Evalue(pclNT)));
    // DATETIMEFROMPARTS: seven operands.
    COpExpression* tab7[] = {Lit(Entier(2021)), Lit(Entier(5)), Lit(Entier(7)), Lit(Entier(23)),
                             Lit(Entier(59)),   Lit(Entier(58)), Lit(Entier(999))};
    auto* pcl7 = new CFonctionDate7(static_cast<eOPEXPRESSION>(197), tab7, &m_requete);
    COpExpression* pcl7Copie = Copie(pcl7);
    unsigned n = 0, nOperandes = 0;
    // The body never changes n, so vpclGetOperande itself has to advance it and return null after
    // the last operand. k restarts at 0 for each copied operand, which compares all 7 x 7 = 49
    // pairs.
    while (COpExpression* pcl = pcl7Copie->vpclGetOperande(n)) {
        ++nOperandes;
        unsigned k = 0;
        while (COpExpression* pclSource = pcl7->vpclGetOperande(k)) EXPECT_NE(pcl, pclSource);
    }
    // Without this count, a copy that lost its operands would pass the loop with no comparison
    // made.
    EXPECT_EQ(nOperandes, 7u);
    EXPECT_EQ(sTexte(Evalue(pcl7Copie)), sTexte(Evalue(pcl7)));
    // The part goes with the copy.
    auto* pclPart = new CFonctionDatePart(static_cast<eOPEXPRESSION>(199), CFonctionDatePart::DP_QQ,
                                          Lit(Date(2021, 8, 1)), nullptr, &m_requete);
    auto* pclPartCopie = static_cast<CFonctionDatePart*>(Copie(pclPart));
    EXPECT_EQ(pclPartCopie->eGetPartie(), CFonctionDatePart::DP_QQ);
    // 1 August lies in the third quarter, months 7 to 9.
    EXPECT_EQ(sNombre(Evalue(pclPartCopie)), L"3");
    // Bits.
    COpExpression* pclBit =
        Copie(new CFonctionBit(static_cast<eOPEXPRESSION>(176), Lit(Entier(12)), Lit(Entier(10)), &m_requete));
    // In binary 12 is 1100 and 10 is 1010; the result 0100 is the bit set in the first and clear
    // in the second.
    EXPECT_EQ(sNombre(Evalue(pclBit)), L"4");
}

TEST_F(CopiesDatesBitsAgregats, AggregateColumnsStayShared) {
    auto* pclSelect = new CCommandeSqlRub(eREQUETE_SELECT, 0, CCompatAnsiUnicode{}, eOPTIMIZER_ANCIEN, 0, 1);
    pclSelect->AddRef();
    {
        auto* piRequete = static_cast<ICommandeForOp*>(pclSelect);
        // Each call makes a new operand x, so a and b have no node in common: the column they
        // share comes from matching kind, operand and option.
        auto Somme = [&](eOPTIONSELECT e) {
            auto* pcl = new COpColonne(CColonne(L"x"), piRequete);
            pcl->SetTypeNQ(NQTYPE_I4);
            return Garde(new CFonctionAgregat(static_cast<eOPEXPRESSION>(28), pcl, e, piRequete));
        };
        CFonctionAgregat* a = Somme(eOPTIONSELECT_ALL);
        CFonctionAgregat* b = Somme(eOPTIONSELECT_ALL);
        CFonctionAgregat* c = Somme(eOPTIONSELECT_DISTINCT);
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        for (CFonctionAgregat* pcl : {a, b, c}) ASSERT_TRUE(pcl->bVerifie(&clCorrecteur, 0));
        // One table serves all three copies; with a table per copy, ac and bc would each get a
        // column of their own.
        CHashTableBounce table;
        InitTableCopieContexte(&table);
        auto* ac = static_cast<CFonctionAgregat*>(Copie(a, &table));
        auto* bc = static_cast<CFonctionAgregat*>(Copie(b, &table));
        auto* cc = static_cast<CFonctionAgregat*>(Copie(c, &table));
        ASSERT_NE(ac->pclGetColonneAgregat(), nullptr);
        EXPECT_NE(ac->pclGetColonneAgregat(), a->pclGetColonneAgregat());
        EXPECT_EQ(ac->pclGetColonneAgregat(), bc->pclGetColonneAgregat());
        EXPECT_NE(ac->pclGetColonneAgregat(), cc->pclGetColonneAgregat());
        // The option is held on the column, which answers 0 for DISTINCT, and on the node; both
        // must survive the copy.
        EXPECT_EQ(cc->pclGetColonneAgregat()->eGetOption(), 0);
        EXPECT_EQ(cc->nGetOption(), eOPTIONSELECT_DISTINCT);
        EXPECT_TRUE(bEgaux(ac, a));
    }
    pclSelect->dwRelease();
}
