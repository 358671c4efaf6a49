#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/Litteral.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/tests/FixtureOperandes.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoParam.h"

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
    // The columns of the first statement's SELECT items (the statement
    // takes their nodes), then those of the column nodes left in the array.
    std::vector<const CColonne*> Colonnes() const {
        std::vector<const CColonne*> v;
        if (clParser.nGetNbRequete() > 0) {
            if (auto* p = dynamic_cast<CCommandeSqlRub*>(clParser.pclGetRequete(0))) {
                for (int i = 0; i < p->clGetTableauSelect().nGetNbElement(); ++i)
                    if (const CColonne* c = p->clGetTableauSelect().pclGet(i)->pclGetColonne()) v.push_back(c);
            }
        }
        for (COpColonne* pcl : Noeuds<COpColonne>(OPCOL)) v.push_back(&pcl->clGetColonne());
        return v;
    }
    CSqlErreur clErreurs;
    CParserSql clParser;
    bool bOk;
};

TEST_F(ParserOperandes, ColonnesQualifieesIndiceesEtDelimitees) {
    // A delimited table name loses its brackets or quotes as a column name does.
    CAnalyse a(L"SELECT a FROM T WHERE tab.col = 1 AND col = [My Col] AND \"a\"\"b\" = T.x(+) AND "
               L"\"T\".\"c\"\"d\" = [U].[e f]");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    const auto v = a.Colonnes();
    struct Attendu {
        const wchar_t* pszTable;
        const wchar_t* pszNom;
        int nIndice;
        bool bJointure;
    } tab[] = {{L"", L"a", -1, false},      {L"tab", L"col", -1, false}, {L"", L"col", -1, false},
               {L"", L"My Col", -1, false}, {L"", L"a\"b", -1, false},  {L"T", L"x", -1, true},
               {L"T", L"c\"d", -1, false}, {L"U", L"e f", -1, false}};
    ASSERT_EQ(v.size(), std::size(tab));
    for (size_t i = 0; i < v.size(); ++i) {
        const CColonne& c = *v[i];
        EXPECT_STREQ(c.pszGetTable(), tab[i].pszTable) << i;
        EXPECT_STREQ(c.pszGetNom(), tab[i].pszNom) << i;
        EXPECT_EQ(c.nGetIndice(), tab[i].nIndice) << i;
        EXPECT_EQ(c.bFlag(CColonne::FLAG_JOINTURE_EXTERNE), tab[i].bJointure) << i;
    }
    // tab.col: the position runs from the table to the column name.
    const auto vNoeuds = a.Noeuds<COpColonne>(OPCOL);
    EXPECT_EQ(vNoeuds[0]->clGetPosition().m_nColonneDebut, 22);
    EXPECT_EQ(vNoeuds[0]->clGetPosition().m_nColonneFin, 28);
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
    // The values of IN (...) are value nodes, which the IN action of the
    // operator area (not linked here) takes: until then the parameter is a
    // node of the array, registered once.
    EXPECT_EQ(a.Noeuds<COpParametre>(OPPARAM).size(), 1u);
    EXPECT_EQ(a.clParser.nGetNbParametre(), 1u);

    // The literal list of x op ANY | ALL (...), built as the grammar builds
    // it.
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

namespace {

// The statement reading a parameter registers it: a node of its own with the
// number, name and kind, in text order across the whole text, and each
// sub-query holds the parameters written in it. A copy keeps them.
TEST_F(ParserOperandes, ParametresEnregistresDansLaRequete) {
    CAnalyse a(L"SELECT a FROM T WHERE a = {a} AND b IN (SELECT c FROM U WHERE c = {p}) AND d = ?");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    ASSERT_EQ(a.clParser.nGetNbRequete(), 1);
    auto* pclReq = static_cast<CCommandeSqlRub*>(a.clParser.pclGetRequete(0));
    ASSERT_EQ(pclReq->nGetNbParam(), 2);
    EXPECT_EQ(pclReq->nGetNbParamPropre(), 2);
    EXPECT_EQ(pclReq->pclGetParam(0)->nGetNumero(), 1u);
    EXPECT_STREQ(pclReq->pszGetNomParam(0), L"{a}");
    EXPECT_EQ(pclReq->pclGetParam(1)->nGetNumero(), 3u);
    EXPECT_EQ(pclReq->pclGetParam(1)->eGetTypeParam(), ePARAM_ODBC);
    EXPECT_EQ(pclReq->pclGetParam(2), nullptr);
    EXPECT_EQ(pclReq->pszGetNomParam(-1), nullptr);
    // The registered node is the statement's own, not the tree's.
    EXPECT_NE(pclReq->pclGetParam(0), a.Noeuds<COpParametre>(OPPARAM)[0]);
    unsigned n = 0;
    EXPECT_STREQ(pclReq->pszEnumNomParametre(n), L"{a}");
    EXPECT_STREQ(pclReq->pszEnumNomParametre(n), L"");
    EXPECT_EQ(pclReq->pszEnumNomParametre(n), nullptr);
    EXPECT_EQ(n, 2u);

    ASSERT_EQ(a.clParser.nGetNbSousRequete(), 1);
    auto* pclSous = static_cast<CCommandeSqlRub*>(a.clParser.pclGetSousRequete(0));
    ASSERT_EQ(pclSous->nGetNbParam(), 1);
    EXPECT_EQ(pclSous->pclGetParam(0)->nGetNumero(), 2u);
    EXPECT_STREQ(pclSous->pszGetNomParam(0), L"{p}");

    // The copy carries the parameters and the entries.
    pclReq->clGetTableauParam().xAjoute(new CInfoParam(L"p", 7, nullptr));
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    CCommandeSql* pclCopie = pclReq->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_NE(pclCopie, nullptr);
    auto* pclCopieRub = static_cast<CCommandeSqlRub*>(pclCopie);
    ASSERT_EQ(pclCopieRub->nGetNbParam(), 2);
    EXPECT_NE(pclCopieRub->pclGetParam(0), pclReq->pclGetParam(0));
    EXPECT_EQ(pclCopieRub->pclGetParam(1)->nGetNumero(), 3u);
    EXPECT_EQ(pclCopieRub->nGetNbParamPropre(), 2);
    ASSERT_EQ(pclCopieRub->clGetTableauParam().nGetNbElement(), 1);
    EXPECT_STREQ(pclCopieRub->clGetTableauParam()[0]->pszGetNom(), L"p");
    EXPECT_EQ(pclCopieRub->clGetTableauParam()[0]->nGetValeur(), 7);
    EXPECT_NE(pclCopieRub->clGetTableauParam()[0], pclReq->clGetTableauParam()[0]);
    delete pclCopie;
}

// A parameter entry keeps at most 256 characters of its name; its value and
// sub-query are links the copy maps through the copy table.
TEST_F(ParserOperandes, EntreeDeParametre) {
    const std::wstring sLong(300, L'x');
    CInfoParam clLong(sLong.c_str(), 1, nullptr);
    EXPECT_EQ(std::wstring(clLong.pszGetNom()), std::wstring(256, L'x'));
    CInfoParam clVide(nullptr, 0, nullptr);
    EXPECT_STREQ(clVide.pszGetNom(), L"");

    CLitteral clValeur(AnyI4(5)), clValeurCopiee(AnyI4(5));
    CInfoParam clSource(L"n", 2, nullptr);
    clSource.SetValeur(&clValeur);
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    table.xAddElement(&clValeur, &clValeurCopiee);
    std::unique_ptr<CInfoParam> pCopie(clSource.vxpclCopyContext(nullptr, &table, nullptr, 0));
    EXPECT_EQ(pCopie->GetValeur(), &clValeurCopiee);
    EXPECT_STREQ(pCopie->pszGetNom(), L"n");
    // Without a table the link stays the source's.
    std::unique_ptr<CInfoParam> pCopie2(clSource.vxpclCopyContext(nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(pCopie2->GetValeur(), &clValeur);
}

}  // namespace

namespace {

// Right after a name, "[" before an integer is a subscript: col[2] and
// T.x[3] are indexed columns (blanks between allowed); anywhere else "[" still
// opens a bracketed name, also right after a comma or an operator that
// follows a name, and right after a name when no integer follows.
TEST_F(ParserOperandes, ColonnesIndiceesDansLeTexte) {
    CAnalyse a(L"SELECT a, [b c] FROM T WHERE col[2] = 1 AND T.x [3] = [My Col] AND d = 1 AND e[1] > [f]");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    const auto v = a.Colonnes();
    struct Attendu {
        const wchar_t* pszTable;
        const wchar_t* pszNom;
        int nIndice;
    } tab[] = {{L"", L"a", -1}, {L"", L"b c", -1},   {L"", L"col", 2}, {L"T", L"x", 3},
               {L"", L"My Col", -1}, {L"", L"d", -1}, {L"", L"e", 1},  {L"", L"f", -1}};
    ASSERT_EQ(v.size(), std::size(tab));
    for (size_t i = 0; i < v.size(); ++i) {
        const CColonne& c = *v[i];
        EXPECT_STREQ(c.pszGetTable(), tab[i].pszTable) << i;
        EXPECT_STREQ(c.pszGetNom(), tab[i].pszNom) << i;
        EXPECT_EQ(c.nGetIndice(), tab[i].nIndice) << i;
    }
    // A subscript must be an integer.
    CAnalyse b(L"SELECT a FROM T WHERE col['x'] = 1");
    EXPECT_FALSE(b.bOk);
    // A bracketed name that is not an integer may follow a name: an alias.
    CAnalyse c(L"SELECT a [b c], T.x [y] FROM T [t1] WHERE z [ 1 ] = 2");
    ASSERT_TRUE(c.bOk) << c.clErreurs.pszGetMessage();
    const auto vc = c.Noeuds<COpColonne>(OPCOL);
    ASSERT_FALSE(vc.empty());
    EXPECT_STREQ(vc.back()->clGetColonne().pszGetNom(), L"z");
    EXPECT_EQ(vc.back()->clGetColonne().nGetIndice(), 1);
    // A word the grammar also takes as a name carries a subscript as well.
    CAnalyse d(L"SELECT a FROM T WHERE date[2] = 1 AND abs [3] = 2");
    ASSERT_TRUE(d.bOk) << d.clErreurs.pszGetMessage();
    const auto vd = d.Colonnes();
    ASSERT_EQ(vd.size(), 3u);
    EXPECT_EQ(vd[1]->nGetIndice(), 2);
    EXPECT_EQ(vd[2]->nGetIndice(), 3);
}

}  // namespace
