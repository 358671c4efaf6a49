// The aggregate node: result types by kind and operand type, the checks of
// where an aggregate may stand (32, 29, 49, 60, 70 and the server's own
// judgement), the binding to the statement's aggregate columns (one column
// per kind, operands and option), the SQL text and normal form, equality
// and duplicates.
#include <gtest/gtest.h>

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"

namespace {

constexpr int AVG = 27, SUM = 28, MIN = 29, MAX = 30, COUNT = 31, STRING_AGG = 136, STDDEV = 137, VAR_SAMP = 142,
              EVERY = 156, JSON_OBJECTAGG = 185, JSON_ARRAYAGG = 187;

}  // namespace

class FonctionAgregat : public CFixtureFonctions {
protected:
    void SetUp() override {
        CFixtureFonctions::SetUp();
        m_pclSelect = new CCommandeSqlRub(eREQUETE_SELECT, 0, CCompatAnsiUnicode{}, eOPTIMIZER_ANCIEN, 0, 1);
        m_pclSelect->AddRef();
    }
    void TearDown() override {
        // The statement's columns hold the operands: released before the
        // fixture counts the live strings.
        m_pclSelect->dwRelease();
        CFixtureFonctions::TearDown();
    }
    ICommandeForOp* Req() { return static_cast<ICommandeForOp*>(m_pclSelect); }
    COpColonne* C(const wchar_t* psz, eNQTYPES e) {
        auto* pcl = new COpColonne(CColonne(psz), Req());
        pcl->SetTypeNQ(e);
        return pcl;
    }
    CFonctionAgregat* A(int eOp, COpExpression* a, int nOption = eOPTIONSELECT_ALL, COpExpression* b = nullptr) {
        if (eOp == JSON_OBJECTAGG || eOp == JSON_ARRAYAGG)
            return Garde(new CFonctionAgregat(static_cast<eOPEXPRESSION>(eOp), a, b,
                                              static_cast<EJSON_OBJECT_ON_NULL>(nOption), Req()));
        return Garde(new CFonctionAgregat(static_cast<eOPEXPRESSION>(eOp), a, b, static_cast<eOPTIONSELECT>(nOption),
                                          Req()));
    }
    int nVerifie(COpExpression* pcl, uint8_t nFlags = CCorrecteurSql::FLAG_GROUP_BY_VERIF) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs, nFlags);
        return pcl->bVerifie(&clCorrecteur, 0) ? 0 : clErreurs.nGetDerniereErreur();
    }
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags{}));
        return s.pszGet() ? s.pszGet() : L"";
    }
    CCommandeSqlRub* m_pclSelect = nullptr;
};

TEST_F(FonctionAgregat, ResultTypes) {
    struct SCas {
        int eOp;
        eNQTYPES t, r;
    };
    const SCas tab[] = {
        {AVG, NQTYPE_NUMERIQUE, NQTYPE_NUMERIQUE},  {AVG, NQTYPE_I4, NQTYPE_R8},       {AVG, NQTYPE_DATE, NQTYPE_AUCUN},
        {AVG, NQTYPE_UUID, NQTYPE_AUCUN},           {SUM, NQTYPE_IDAUTO8, NQTYPE_I8},  {SUM, NQTYPE_I1, NQTYPE_I8},
        {SUM, NQTYPE_UI1, NQTYPE_UI8},              {SUM, NQTYPE_ENUMERATION, NQTYPE_UI8}, {SUM, NQTYPE_R4, NQTYPE_R8},
        {SUM, NQTYPE_TEXTE, NQTYPE_R8},             {SUM, NQTYPE_MONETAIRE, NQTYPE_MONETAIRE},
        {SUM, NQTYPE_NUMERIQUE, NQTYPE_NUMERIQUE},  {SUM, NQTYPE_COMBINAISON, NQTYPE_COMBINAISON},
        {SUM, NQTYPE_DATEHEURE, NQTYPE_AUCUN},      {MIN, NQTYPE_IDAUTO8, NQTYPE_I8},  {MIN, NQTYPE_IDAUTO4, NQTYPE_I4},
        {MAX, NQTYPE_DATE, NQTYPE_DATE},            {COUNT, NQTYPE_TEXTE, NQTYPE_I4},  {COUNT, NQTYPE_AUCUN, NQTYPE_I4},
        {STRING_AGG, NQTYPE_TEXTE_UNICODE, NQTYPE_MEMO_UNICODE}, {STRING_AGG, NQTYPE_I4, NQTYPE_MEMO_TEXTE},
        {STDDEV, NQTYPE_I4, NQTYPE_R8},             {VAR_SAMP, NQTYPE_HEURE, NQTYPE_AUCUN},
        {EVERY, NQTYPE_I4, NQTYPE_BOOLEEN},         {JSON_ARRAYAGG, NQTYPE_I4, NQTYPE_JSON},
        {JSON_OBJECTAGG, NQTYPE_TEXTE, NQTYPE_JSON},
    };
    for (const SCas& c : tab) EXPECT_EQ(CFonctionAgregat::s_eTypeResultat(c.eOp, c.t), c.r) << c.eOp << " " << c.t;
}

TEST_F(FonctionAgregat, Checks) {
    // Where aggregates are refused, and inside GROUP BY.
    EXPECT_EQ(nVerifie(A(SUM, C(L"x", NQTYPE_I4)), CCorrecteurSql::FLAG_GROUP_BY), 32);
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clCorrecteur(&clErreurs);
    EXPECT_FALSE(A(SUM, C(L"x", NQTYPE_I4))->vbVerifieGroupBy(&clCorrecteur));
    EXPECT_EQ(clErreurs.nGetDerniereErreur(), 32);
    // An aggregate of an aggregate; only the top operand is looked at.
    EXPECT_EQ(nVerifie(A(SUM, A(SUM, C(L"x", NQTYPE_I4)))), 29);
    EXPECT_EQ(nVerifie(A(SUM, Op(OPPLUS, Lit(Entier(1)), A(SUM, C(L"x", NQTYPE_I4))))), 0);
    // The separator must be constant; JSON_OBJECTAGG's value need not be.
    EXPECT_EQ(nVerifie(A(STRING_AGG, C(L"t", NQTYPE_TEXTE), eOPTIONSELECT_ALL, C(L"s", NQTYPE_TEXTE))), 49);
    EXPECT_EQ(nVerifie(A(STRING_AGG, C(L"t", NQTYPE_TEXTE), eOPTIONSELECT_ALL, Lit(Texte(L";")))), 0);
    EXPECT_EQ(nVerifie(A(JSON_OBJECTAGG, C(L"k", NQTYPE_TEXTE), JSON_ON_NULL_AUCUN, C(L"v", NQTYPE_I4))), 0);
    // No result type: 70, unless the database server runs the statement
    // and the checker leaves the judgement to it.
    EXPECT_EQ(nVerifie(A(AVG, C(L"d", NQTYPE_DATE))), 70);
    EXPECT_EQ(nVerifie(A(SUM, C(L"h", NQTYPE_HEURE))), 70);
    // HAVING: a SELECT column under the flags 0x02 or 0x04, else 60.
    CSqlErreur clErreursH(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurNoeuds clHaving(&clErreursH, 0x02);
    EXPECT_FALSE(A(SUM, C(L"x", NQTYPE_I4))->vbVerifieHaving(&clHaving));
    EXPECT_EQ(clErreursH.nGetDerniereErreur(), 60);
    // COUNT(*) types as a 4-byte integer.
    CFonctionAgregat* pclCompte = A(COUNT, nullptr);
    EXPECT_EQ(nVerifie(pclCompte), 0);
    EXPECT_EQ(pclCompte->eGetTypeNQ(), NQTYPE_I4);
    EXPECT_FALSE(pclCompte->vbConstant(1));
    EXPECT_FALSE(pclCompte->vbOpDeterministic());
}

TEST_F(FonctionAgregat, ServerJudgesTypes) {
    // A statement run whole on the server, through the node test statement.
    m_requete.m_bServeur = true;
    auto* pcl = Garde(new CFonctionAgregat(static_cast<eOPEXPRESSION>(AVG), Col(L"d", NQTYPE_DATE),
                                           eOPTIONSELECT_ALL, &m_requete));
    EXPECT_EQ(nVerifie(pcl), 0);
    EXPECT_EQ(nVerifie(pcl, CCorrecteurSql::FLAG_GROUP_BY_VERIF | CCorrecteurSql::FLAG_EXECUTION_CLIENT), 70);
}

TEST_F(FonctionAgregat, ColumnsByKindOperandsAndOption) {
    CFonctionAgregat* pclSomme1 = A(SUM, C(L"x", NQTYPE_I4));
    CFonctionAgregat* pclSomme2 = A(SUM, C(L"x", NQTYPE_I4));
    CFonctionAgregat* pclDistincte = A(SUM, C(L"x", NQTYPE_I4), eOPTIONSELECT_DISTINCT);
    CFonctionAgregat* pclDistincte2 = A(SUM, C(L"x", NQTYPE_I4), eOPTIONSELECT_DISTINCT);
    CFonctionAgregat* pclAutre = A(SUM, C(L"y", NQTYPE_I4));
    CFonctionAgregat* pclMax = A(MAX, C(L"x", NQTYPE_I4));
    for (CFonctionAgregat* pcl : {pclSomme1, pclSomme2, pclDistincte, pclDistincte2, pclAutre, pclMax})
        ASSERT_EQ(nVerifie(pcl), 0);
    EXPECT_EQ(pclSomme1->pclGetColonneAgregat(), pclSomme2->pclGetColonneAgregat());
    EXPECT_NE(pclSomme1->pclGetColonneAgregat(), pclDistincte->pclGetColonneAgregat());
    EXPECT_NE(pclSomme1->pclGetColonneAgregat(), pclAutre->pclGetColonneAgregat());
    EXPECT_NE(pclSomme1->pclGetColonneAgregat(), pclMax->pclGetColonneAgregat());
    // Each column answers its option to the data layer.
    EXPECT_EQ(pclSomme1->pclGetColonneAgregat()->eGetOption(), 1);
    EXPECT_EQ(pclDistincte->pclGetColonneAgregat()->eGetOption(), 0);
    EXPECT_EQ(pclDistincte->pclGetColonneAgregat()->eGetOpExpression(), SUM);
    // A check again binds the same column.
    CColonneAgregat* pclAvant = pclSomme1->pclGetColonneAgregat();
    ASSERT_EQ(nVerifie(pclSomme1), 0);
    EXPECT_EQ(pclSomme1->pclGetColonneAgregat(), pclAvant);
    // Equality: same option and equal columns.
    EXPECT_TRUE(bEgaux(pclSomme1, pclSomme2));
    EXPECT_FALSE(bEgaux(pclSomme1, pclDistincte));
    // A duplicate shares the column and has no item.
    auto* pclCopie = static_cast<CFonctionAgregat*>(Garde(pclDistincte->Duplique(0, 0)));
    EXPECT_EQ(pclCopie->pclGetColonneAgregat(), pclDistincte->pclGetColonneAgregat());
    EXPECT_EQ(pclCopie->nGetOption(), eOPTIONSELECT_DISTINCT);
    EXPECT_EQ(pclCopie->piGetItem(), nullptr);
    // The JSON aggregates keep their ON NULL clause on their column.
    CFonctionAgregat* pclJSON = A(JSON_ARRAYAGG, C(L"x", NQTYPE_I4), JSON_ON_NULL_NULL);
    ASSERT_EQ(nVerifie(pclJSON), 0);
    EXPECT_EQ(pclJSON->pclGetColonneAgregat()->eGetJSONOnNull(), 2);
    EXPECT_EQ(pclJSON->pclGetColonneAgregat()->eGetOption(), 1);
    // Without a bound item the value cannot be read.
    CAny cl;
    EXPECT_THROW(pclSomme1->Evalue(&cl), _CXErrorModule28);
}

TEST_F(FonctionAgregat, SQLTextAndNormalForm) {
    struct SCas {
        int eOp;
        bool bOperande;
        int nOption;
        bool bSecond;
        const wchar_t* pszSQL;
        const wchar_t* pszNormal;
    };
    const SCas tab[] = {
        {COUNT, false, 1, false, L"COUNT( * ) ", L" COUNT(* )"},
        {SUM, true, 0, false, L"SUM( DISTINCT  x ) ", L" SUM(DISTINCT  [x] )"},
        {AVG, true, 1, false, L"AVG(  x ) ", L" AVG( [x] )"},
        {STRING_AGG, true, 1, true, L"STRING_AGG(  x ,  L';') ", L" STRING_AGG( [x], L';' )"},
        {JSON_ARRAYAGG, true, 2, false, L"JSON_ARRAYAGG(  x  NULL ON NULL) ", L"  [x]NULL ON NULL"},
        {JSON_OBJECTAGG, true, 1, true, L"JSON_OBJECTAGG(  x  VALUE  L';' ABSENT ON NULL) ",
         L"  [x] VALUE  L';'ABSENT ON NULL"},
    };
    for (const SCas& c : tab) {
        CFonctionAgregat* pcl = A(c.eOp, c.bOperande ? C(L"x", NQTYPE_I4) : nullptr, c.nOption,
                                  c.bSecond ? Lit(Texte(L";")) : nullptr);
        EXPECT_EQ(sSQL(pcl), c.pszSQL) << c.eOp;
        EXPECT_EQ(sNormalise(pcl), c.pszNormal) << c.eOp;
    }
}

// The aggregate column's argument as the data layer reads it: an evaluable
// over a duplicate of the argument, handed out with a reference of its own,
// prepared with the node; the second argument as a new evaluable each time;
// a merged sub-query's new argument gets a new evaluable; copies copy it.
TEST_F(FonctionAgregat, ArgumentEvaluables) {
    auto Trois = [this] { return Op(0, Lit(Entier(1)), Lit(Entier(2))); };
    CFonctionAgregat* pclSomme = A(SUM, Op(0, C(L"Montant", NQTYPE_I4), Trois()));
    CFonctionAgregat* pclListe = A(STRING_AGG, C(L"Produit", NQTYPE_TEXTE), eOPTIONSELECT_ALL, Trois());
    ASSERT_EQ(nVerifie(pclSomme), 0);
    ASSERT_EQ(nVerifie(pclListe), 0);
    CColonneAgregat* pclColonne = pclSomme->pclGetColonneAgregat();
    CColonneCalcAgregat* pclArgument = pclColonne->pclGetArgument();
    ASSERT_NE(pclArgument, nullptr);
    CExpEvaluable* pclEvaluable = pclArgument->pclGetEvaluable();
    ASSERT_NE(pclEvaluable, nullptr);
    EXPECT_NE(pclEvaluable->pclGetExpression(), pclSomme->pclGetOperande1()) << "a duplicate";

    // Preparing the node prepares its column: the evaluable's constant
    // sub-tree and the separator become literals.
    pclSomme->InitAnalyse(0, nullptr);
    pclListe->InitAnalyse(0, nullptr);
    EXPECT_EQ(pclEvaluable->pclGetExpression()->pclGetOperande2()->eGetOp(), OPLIT);
    COpExpression* pclSeparateur = pclListe->pclGetColonneAgregat()->pclGetArgument()->pclGetSecond();
    ASSERT_NE(pclSeparateur, nullptr);
    EXPECT_EQ(pclSeparateur->eGetOp(), OPLIT);

    // Each caller gets its own reference on the same evaluable.
    IInfoRubrique* piColonne = pclColonne;
    IExpEvaluable* pi1 = piColonne->piGetNewColonneCalcule(nullptr);
    IExpEvaluable* pi2 = piColonne->piGetNewColonneCalcule(nullptr);
    EXPECT_EQ(pi1, static_cast<IExpEvaluable*>(pclEvaluable));
    EXPECT_EQ(pi1, pi2);
    pi1->dwRelease();
    pi2->dwRelease();
    EXPECT_EQ(piColonne->piGetNewColonneCalcule(nullptr), static_cast<IExpEvaluable*>(pclEvaluable));
    pclEvaluable->dwRelease();

    // The second argument: null without one; otherwise a new evaluable.
    EXPECT_EQ(piColonne->piGetNewAggExpresion2(nullptr), nullptr);
    IInfoRubrique* piListe = pclListe->pclGetColonneAgregat();
    IExpEvaluable* piSep1 = piListe->piGetNewAggExpresion2(nullptr);
    IExpEvaluable* piSep2 = piListe->piGetNewAggExpresion2(nullptr);
    ASSERT_NE(piSep1, nullptr);
    EXPECT_NE(piSep1, piSep2);
    CAny cl;
    EXPECT_TRUE(piSep1->bEvalue(&cl));
    EXPECT_EQ(sTexte(cl), L"3");
    piSep1->dwRelease();
    piSep2->dwRelease();

    // COUNT(*) has no argument, so nothing to evaluate per record.
    CFonctionAgregat* pclCompte = A(COUNT, nullptr);
    ASSERT_EQ(nVerifie(pclCompte), 0);
    EXPECT_EQ(static_cast<IInfoRubrique*>(pclCompte->pclGetColonneAgregat())->piGetNewColonneCalcule(nullptr), nullptr);

    // A copy of the node copies the evaluable.
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    auto* pclCopie = static_cast<CFonctionAgregat*>(Garde(pclSomme->vxpclCopyContext(nullptr, &table, nullptr, 0)));
    CExpEvaluable* pclEvaluableCopie = pclCopie->pclGetColonneAgregat()->pclGetArgument()->pclGetEvaluable();
    ASSERT_NE(pclEvaluableCopie, nullptr);
    EXPECT_NE(pclEvaluableCopie, pclEvaluable);
    EXPECT_EQ(sNormalise(pclEvaluableCopie->pclGetExpression()), sNormalise(pclEvaluable->pclGetExpression()));

    // A merged sub-query's new argument: a new evaluable over it.
    COpColonne* pclAutre = Garde(C(L"Autre", NQTYPE_I4));
    pclArgument->PatchAferMergeSubQuery(pclAutre, nullptr);
    ASSERT_NE(pclArgument->pclGetEvaluable(), nullptr);
    EXPECT_EQ(sNormalise(pclArgument->pclGetEvaluable()->pclGetExpression()), sNormalise(pclAutre));
}
