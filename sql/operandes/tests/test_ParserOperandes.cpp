#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/tests/FixtureOperandes.h"

namespace {

class ParserOperandes : public CFixtureOperandes {};

// A parse and the nodes its actions built, in text order.
struct CAnalyse {
    explicit CAnalyse(const std::wstring& s, int bParametres = 1, int bUnicode = 1)
        : clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr),
          clParser(CXYString<wchar_t>(s.c_str()), &clErreurs, bUnicode) {
        clParser.SetParametresAutorises(bParametres);
        bOk = SectionCritique_bParse(&clParser);
    }
    template <typename T>
    std::vector<T*> Noeuds(int eOp) const {
        std::vector<T*> v;
        for (int i = 0; i < clParser.nGetNbOpExpression(); ++i) {
            if (clParser.pclGetOpExpression(i)->eGetOp() == eOp) v.push_back(static_cast<T*>(clParser.pclGetOpExpression(i)));
        }
        return v;
    }
    CSqlErreur clErreurs;
    CParserSql clParser;
    bool bOk;
};

TEST_F(ParserOperandes, ColonnesQualifieesIndiceesEtDelimitees) {
    CAnalyse a(L"SELECT a FROM T WHERE tab.col = 1 AND col = [My Col] AND \"a\"\"b\" = T.x(+)");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    const auto v = a.Noeuds<COpColonne>(OPCOL);
    struct Attendu {
        const wchar_t* pszTable;
        const wchar_t* pszNom;
        int nIndice;
        bool bJointure;
    } tab[] = {{L"", L"a", -1, false},      {L"tab", L"col", -1, false}, {L"", L"col", -1, false},
               {L"", L"My Col", -1, false}, {L"", L"a\"b", -1, false},  {L"T", L"x", -1, true}};
    ASSERT_EQ(v.size(), std::size(tab));
    for (size_t i = 0; i < v.size(); ++i) {
        const CColonne& c = v[i]->clGetColonne();
        EXPECT_STREQ(c.pszGetTable(), tab[i].pszTable) << i;
        EXPECT_STREQ(c.pszGetNom(), tab[i].pszNom) << i;
        EXPECT_EQ(c.nGetIndice(), tab[i].nIndice) << i;
        EXPECT_EQ(c.bFlag(CColonne::FLAG_JOINTURE_EXTERNE), tab[i].bJointure) << i;
    }
    // tab.col: the position runs from the table to the column name.
    EXPECT_EQ(v[1]->clGetPosition().m_nColonneDebut, 22);
    EXPECT_EQ(v[1]->clGetPosition().m_nColonneFin, 28);
}

TEST_F(ParserOperandes, NomQualifieEtDelimiteurs) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"base:tab.col"), &cl, 1);
    const SQLLTYPE stBase{0, 0, 0, 4}, stTable{0, 5, 0, 8}, stNom{0, 9, 0, 11};
    CNomage* pcl = p.CreeNomage(&stBase, &stTable, stNom, 2, 1);
    EXPECT_STREQ(pcl->pszGetBase(), L"base");
    EXPECT_STREQ(pcl->pszGetTable(), L"tab");
    EXPECT_STREQ(pcl->pszGetNom(), L"col");
    EXPECT_EQ(pcl->clGetPositionBase().m_nColonneFin, 3);
    EXPECT_EQ(pcl->clGetPositionTable().m_nColonneFin, 7);
    EXPECT_EQ(pcl->nGetIndice(), 2);
    // A column may not name a database: error 47.
    EXPECT_EQ(p.CreeColonne(pcl), nullptr);
    EXPECT_EQ(cl.nGetDerniereErreur(), 47);

    struct {
        const wchar_t* psz;
        const wchar_t* pszAttendu;
    } tab[] = {{L"[My Col]", L"My Col"}, {L"\"a\"\"b\"", L"a\"b"}, {L"plain", L"plain"}, {L"[", L"["}};
    for (auto& c : tab) {
        std::wstring s = c.psz;
        EXPECT_STREQ(CParserSql::pszPurgeCrochetQuote(s.data()), c.pszAttendu);
    }
}

// Every value written by LiteralVersSQL and read again by the parse gives an
// equal literal: quotes and backslashes doubled, L'...' for wide texts. (A
// negative number reads as a minus over its literal, and UNHEX('..') as the
// function call.)
TEST_F(ParserOperandes, AllerRetourDesLitteraux) {
    const std::vector<CAny> v = {AnyI4(42), AnyI4(0), AnyI8(9000000000LL), AnyR8(12.5),
                                 AnyW(L"it's", ANYTYPE_KLPSTRW), AnyW(L"a\\b''c", ANYTYPE_KLPSTRW),
                                 AnyW(L"", ANYTYPE_KLPSTRW)};
    for (const CAny& cl : v) {
        CXYString<wchar_t> s;
        s.nConcat(L"SELECT a FROM T WHERE a =");
        COpLitteral::LiteralVersSQL(0, &cl, &s, nullptr, nullptr, 0);
        CAnalyse a(s.pszGet());
        ASSERT_TRUE(a.bOk) << s.pszGet() << " " << a.clErreurs.pszGetMessage();
        const auto vLit = a.Noeuds<COpLitteral>(OPLIT);
        ASSERT_EQ(vLit.size(), 1u) << s.pszGet();
        COpLitteral clAttendu(cl, 0, 0, nullptr);
        EXPECT_EQ(vLit[0]->vwGetKLType(), cl.nGetTypeCode()) << s.pszGet();
        EXPECT_TRUE(vLit[0]->operator==(clAttendu)) << s.pszGet();
    }
}

TEST_F(ParserOperandes, LitterauxNullEtPositions) {
    CAnalyse a(L"SELECT a FROM T WHERE a = NULL OR b = 'x'");
    ASSERT_TRUE(a.bOk);
    const auto v = a.Noeuds<COpLitteral>(OPLIT);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0]->pclGetValeur()->bIsNull());
    EXPECT_EQ(v[1]->clGetPosition().m_nColonneDebut, 38);
    EXPECT_EQ(v[1]->clGetTokenExpression().m_nColonneFin, 40);
}

TEST_F(ParserOperandes, ParametresNumerotesDansLOrdreDuTexte) {
    CAnalyse a(L"SELECT a FROM T WHERE a = {a} AND b = ? AND c = {a}");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    const auto v = a.Noeuds<COpParametre>(OPPARAM);
    ASSERT_EQ(v.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(v[i]->nGetNumero(), i + 1);
    EXPECT_STREQ(v[0]->pszGetNom(), L"{a}");
    EXPECT_EQ(v[1]->eGetTypeParam(), ePARAM_ODBC);
    EXPECT_STREQ(v[1]->pszGetNom(), L"");
    // With values by position, the third takes the third value.
    CAny x = AnyI4(1), y = AnyI4(2), z = AnyI4(3);
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurPosition(&x);
    clValeurs.AjouteValeurPosition(&y);
    clValeurs.AjouteValeurPosition(&z);
    EXPECT_EQ(v[2]->pclGetValueParam(clValeurs), &z);

    // Parameters not allowed: error 43, no parameter built.
    CAnalyse b(L"SELECT a FROM T WHERE a = {a}", 0);
    EXPECT_FALSE(b.bOk);
    EXPECT_EQ(b.clErreurs.nGetDerniereErreur(), 43);
    EXPECT_EQ(b.clParser.nGetNbParametre(), 0u);
    EXPECT_TRUE(b.Noeuds<COpParametre>(OPPARAM).empty());
}

TEST_F(ParserOperandes, ListeDeLitterauxDeIN) {
    CAnalyse a(L"SELECT a FROM T WHERE a IN (1, {p}, 'x', -2)");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    // The parameter went into the list: it is no longer a loose node.
    EXPECT_TRUE(a.Noeuds<COpParametre>(OPPARAM).empty());
    EXPECT_EQ(a.clParser.nGetNbParametre(), 1u);

    // The list itself, built as the grammar builds it.
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"1, {p}, 'x'"), &cl, 1);
    STParseNumber stUn{};
    stUn.u.n32 = 1;
    const SQLLTYPE l1{0, 0, 0, 0}, l2{0, 3, 0, 5}, l3{0, 8, 0, 10};
    CTableauLitteral* pclListe = p.CreeListeElement(p.CreeLitteralNombre(stUn, 0), l1);
    pclListe = p.UpdateListeElement(pclListe, p.CreeListe(p.CreeParametre(L"{p}", 0, l2, l2)), l2);
    pclListe = p.UpdateListeElement(pclListe, p.CreeLitteral(L"'x'", 0), l3);
    ASSERT_EQ(pclListe->nGetNbElement(), 3);
    EXPECT_TRUE(pclListe->clGetElement(0).pclValeur);
    EXPECT_EQ(pclListe->clGetElement(1).pclValeur, nullptr);
    ASSERT_TRUE(pclListe->clGetElement(1).pclParametre);
    EXPECT_EQ(pclListe->clGetElement(1).pclParametre->nGetNumero(), 1u);
    EXPECT_EQ(pclListe->clGetElement(2).clPosition.m_nColonneDebut, 8);
    EXPECT_EQ(p.nGetNbOpExpression(), 0);
}

TEST_F(ParserOperandes, ListesDeColonnesEtNomsDeFonction) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"a, b"), &cl, 1);
    const SQLLTYPE la{0, 0, 0, 0}, lb{0, 3, 0, 3};
    // USING (a, b): operands over the columns, each with its position.
    CListeOpColonne* pclListe = p.CreeListeOpColonne(p.CreeColonne(L"a", la), la);
    p.AjouteListeOpColonne(pclListe, p.CreeColonne(L"b", lb), lb);
    ASSERT_EQ(pclListe->nGetNbElement(), 2);
    EXPECT_STREQ(pclListe->pclGetElement(1)->clGetColonne().pszGetNom(), L"b");
    EXPECT_EQ(pclListe->pclGetElement(1)->clGetTokenExpression().m_nColonneDebut, 3);
    std::unique_ptr<CListeOpColonne> pDup(pclListe->Duplique());
    ASSERT_EQ(pDup->nGetNbElement(), 2);
    EXPECT_NE(pDup->pclGetElement(0), pclListe->pclGetElement(0));
    EXPECT_TRUE(pDup->pclGetElement(0)->operator==(*pclListe->pclGetElement(0)));
    // INSERT (a, b): owned column references.
    CListeColonne* pclColonnes = p.CreeListeColonne(p.CreeColonne(L"a", la));
    p.AjouteListeColonne(pclColonnes, p.CreeColonne(L"b", lb));
    EXPECT_EQ(pclColonnes->nGetNbElement(), 2);
    // A function name carries no index: error 48.
    CNomage* pclNom = p.CreeNomage(nullptr, nullptr, la, 3, 0);
    EXPECT_FALSE(pclNom->bVerifieFonction(&p));
    EXPECT_EQ(cl.nGetDerniereErreur(), 48);
    CTableauResultat tab;
    tab.AjouteChaine(L"texte");
    tab.AjouteChaine(nullptr);
    EXPECT_STREQ(tab[0], L"texte");
    EXPECT_STREQ(tab[1], L"");
}

}  // namespace
