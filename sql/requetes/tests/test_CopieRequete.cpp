// Statements as the parse leaves them and as they are copied: the whole text
// of data-definition and transaction statements, CREATE SCHEMA read with its
// elements and not kept, the statement built over a filter condition, and the
// deep copy of a statement into another context.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "sql/analyse/ParserSql.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

class CopieRequete : public CFixtureServicesSQL {};

const wchar_t* pszTexteDe(CCommandeSql* pcl) {
    switch (pcl->eGetType()) {
        case eREQUETE_CREATE_TABLE:
        case eREQUETE_DROP:
        case eREQUETE_ALTER_TABLE:
            return static_cast<CRequeteDefinitionTexte*>(pcl)->clGetTokenTexte().pszGetTexte();
        case eREQUETE_TRANSACTION: return static_cast<CRequeteTransaction*>(pcl)->clGetTokenTexte().pszGetTexte();
        default: return nullptr;
    }
}

// Each statement that is sent on as written gets exactly its own text and
// position; the others keep none.
TEST_F(CopieRequete, TexteDesDefinitions) {
    struct {
        const wchar_t* psz;
        int eType;
        bool bTexte;
    } tCas[] = {
        {L"CREATE TABLE T (A INT, B CHAR(3))", eREQUETE_CREATE_TABLE, true},
        {L"DROP TABLE IF EXISTS T1, T2", eREQUETE_DROP, true},
        {L"ALTER TABLE T ADD c INT", eREQUETE_ALTER_TABLE, true},
        {L"CREATE INDEX IX ON T (a)", eREQUETE_ALTER_TABLE, true},
        {L"COMMIT WORK AND CHAIN", eREQUETE_TRANSACTION, true},
        {L"DROP INDEX IX ON T", eREQUETE_DROP_INDEX, false},
        {L"GRANT SELECT ON T TO U", eREQUETE_GRANT, false},
        {L"SELECT a FROM T", eREQUETE_SELECT, false},
    };
    std::wstring sTout;
    std::vector<int> vDebuts;
    for (const auto& c : tCas) {
        sTout += L"  ";
        vDebuts.push_back(static_cast<int>(sTout.size()));
        sTout += c.psz;
        sTout += L" ;";
    }
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(sTout.c_str()), &cl, 1);
    ASSERT_TRUE(SectionCritique_bParse(&p));
    ASSERT_EQ(p.nGetNbRequete(), static_cast<int>(std::size(tCas)));
    for (size_t i = 0; i < std::size(tCas); ++i) {
        CCommandeSql* pcl = p.pclGetRequete(static_cast<int>(i));
        const std::wstring ws(tCas[i].psz);
        const std::string s(ws.begin(), ws.end());
        EXPECT_EQ(pcl->eGetType(), tCas[i].eType) << s;
        const tagRECT st = pcl->clGetPosition().stGetPosition();
        EXPECT_EQ(st.left, vDebuts[i]) << s;
        EXPECT_EQ(st.right, vDebuts[i] + static_cast<int>(ws.size()) - 1) << s;
        const wchar_t* psz = pszTexteDe(pcl);
        if (tCas[i].bTexte) {
            ASSERT_NE(psz, nullptr) << s;
            EXPECT_EQ(std::wstring(psz), ws);
        } else {
            EXPECT_EQ(psz, nullptr) << s;
        }
    }
}

// CREATE SCHEMA is read whole with its elements, reported at CREATE and not
// kept; what follows it is parsed as usual.
TEST_F(CopieRequete, SchemaAvecElements) {
    const wchar_t* psz =
        L"CREATE SCHEMA AUTHORIZATION x CREATE TABLE T (A INT) CREATE VIEW V AS SELECT A FROM T "
        L"GRANT SELECT ON T TO U CREATE TABLE W AS SELECT A FROM T; SELECT 1; CREATE SCHEMA AUTHORIZATION y";
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    {
        CParserSql p(CXYString<wchar_t>(psz), &cl, 1);
        EXPECT_TRUE(SectionCritique_bParse(&p));
        ASSERT_EQ(p.nGetNbRequete(), 1);
        EXPECT_EQ(p.pclGetRequete(0)->eGetType(), eREQUETE_SELECT);
        EXPECT_EQ(p.pclGetRequete(0)->clGetPosition().stGetPosition().left,
                  static_cast<int>(std::wstring(psz).find(L"SELECT 1")));
        EXPECT_EQ(p.nGetNbRequeteOuverte(), 0);
        EXPECT_TRUE(p.bObjetsVides());  // the elements are freed at once
        EXPECT_EQ(cl.nGetDerniereErreur(), 0);
    }
    // Warnings taken as errors: the parse stops at the first CREATE.
    CSqlErreur cl2(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
    CParserSql p2(CXYString<wchar_t>(psz), &cl2, 1);
    EXPECT_FALSE(SectionCritique_bParse(&p2));
    EXPECT_EQ(cl2.stGetPosition().left, 0);
    EXPECT_EQ(cl2.stGetPosition().right, 5);
    // A schema element that is not a table, view or right is a syntax error.
    CSqlErreur cl3(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p3(CXYString<wchar_t>(L"CREATE SCHEMA AUTHORIZATION x DROP TABLE T"), &cl3, 1);
    EXPECT_FALSE(SectionCritique_bParse(&p3));
    EXPECT_EQ(cl3.nGetDerniereErreur(), 1);
    EXPECT_EQ(cl3.stGetPosition().left, 30);
}

// The filter entry's condition becomes the WHERE clause of a new statement
// the caller owns; without a filter there is none.
TEST_F(CopieRequete, RequeteFiltre) {
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(CXYString<wchar_t>(L"SELECT 1"), &cl, 1);
    p.SetParametresRequete(3, 7, eOPTIMIZER_ANCIEN_LIEN, 0, 1);
    ASSERT_TRUE(SectionCritique_bParse(&p));
    EXPECT_EQ(p.pclGetRequeteFiltre(), nullptr);

    // Leaves that no clause takes yet stay on the array; the condition is
    // taken off it.
    const int nAvant = p.nGetNbOpExpression();
    COpExpression* pclCondition = p.OpExpression_OUT(new COpExpression(OPEGAL, nullptr, nullptr, nullptr));
    p.FiltreComplet(pclCondition);
    EXPECT_EQ(p.nGetNbOpExpression(), nAvant);
    EXPECT_EQ(p.pclGetFiltre(), pclCondition);
    CCommandeSqlWhere* pclFiltre = p.pclGetRequeteFiltre();
    ASSERT_NE(pclFiltre, nullptr);
    EXPECT_EQ(pclFiltre->eGetType(), eREQUETE_AUCUNE);
    EXPECT_EQ(pclFiltre->nGetNiveauClasse(), 2);
    EXPECT_EQ(pclFiltre->pclGetWhere(), pclCondition);
    EXPECT_EQ(pclFiltre->bModeExecution(), 1);
    EXPECT_EQ(pclFiltre->clGetCompatAnsiUnicode().nGetMode(), 3);
    EXPECT_EQ(pclFiltre->nGetFlags() & CCommandeSql::MASQUE_OPTIMIZER, 0x20);
    // Each call gives a new statement; the caller's reference is the only one.
    CCommandeSqlWhere* pclAutre = p.pclGetRequeteFiltre();
    EXPECT_NE(pclAutre, pclFiltre);
    EXPECT_EQ(pclAutre->dwRelease(), 0u);
    EXPECT_EQ(pclFiltre->dwRelease(), 0u);
    // The expression entry keeps its node apart.
    COpExpression* pclExpr = p.OpExpression_OUT(new COpExpression(OPPLUS, nullptr, nullptr, nullptr));
    p.ExpressionSimple(pclExpr);
    EXPECT_EQ(p.pclGetExpressionSimple(), pclExpr);
    EXPECT_EQ(p.pclGetFiltre(), pclCondition);
}

// A lone expression hands its node to the expression entry, and to the
// filter entry too when it is a condition; without the grammar's node, the
// node spanning the text is taken, parentheses around the whole text looked
// through, and a node that spans only part of the text is no answer.
TEST_F(CopieRequete, EntreeExpression) {
    struct {
        const wchar_t* pszTexte;
        int eOp;
        int nDebut, nFin;  // the node's position
        bool bOperande;    // the node gets a first operand
        int nAttendu;      // 1 filter, 2 expression, 0 neither
    } tCas[] = {
        {L"A = 7", OPEGAL, 0, 4, false, 1},
        {L"A OR B", OPOR, 0, 5, false, 1},
        {L"A LIKE 'x'", OPLIKE, 0, 9, false, 1},
        {L"A + 1", OPPLUS, 0, 4, false, 2},
        {L"( (A = 7) )", OPEGAL, 3, 7, false, 1},
        {L"(A + 1)", OPPLUS, 1, 5, false, 2},
        // A = (SELECT ...) tests a value; (SELECT ...) alone is a value.
        {L"A = (SELECT 1)", OPSOUSREQUETE, 0, 13, true, 1},
        {L"(SELECT 1)", OPSOUSREQUETE, 0, 9, false, 2},
        // The OR has no node: the last node is only its right side.
        {L"(A = 1) OR (B = 2)", OPEGAL, 12, 16, false, 0},
        {L"A = 1 AND B = 2", OPEGAL, 10, 14, false, 0},
    };
    for (const auto& c : tCas) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(c.pszTexte), &cl, 1);
        COpExpression* pclOperande = c.bOperande ? new COpExpression(OPCOL, nullptr, nullptr, nullptr) : nullptr;
        auto* pclNoeud = new COpExpression(static_cast<eOPEXPRESSION>(c.eOp), pclOperande, nullptr, nullptr);
        pclNoeud->SetPosition(CInfoToken(c.nDebut, c.nFin));
        p.OpExpression_OUT(pclNoeud);
        const int nFin = static_cast<int>(std::wcslen(c.pszTexte)) - 1;
        ASSERT_TRUE(p.bExpressionEntree(1, SQLLTYPE{0, 0, 0, nFin}));
        EXPECT_TRUE(p.bExpressionLue());
        EXPECT_EQ(p.pclGetFiltre(), c.nAttendu == 1 ? pclNoeud : nullptr) << c.pszTexte;
        EXPECT_EQ(p.pclGetExpressionSimple(), c.nAttendu ? pclNoeud : nullptr) << c.pszTexte;
        // A node handed on leaves the expression array.
        EXPECT_EQ(p.nGetNbOpExpression(), c.nAttendu ? 0 : 1) << c.pszTexte;
    }
}

// A whole parse of a lone value: the node the grammar built for it is the
// evaluable expression, and no filter statement comes out of it.
TEST_F(CopieRequete, ParseValeurSeule) {
    for (const wchar_t* psz : {L"A", L"(A)", L"7"}) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(psz), &cl, 1);
        ASSERT_TRUE(SectionCritique_bParse(&p)) << psz;
        ASSERT_NE(p.pclGetExpressionSimple(), nullptr) << psz;
        EXPECT_EQ(p.pclGetExpressionSimple()->eGetOp(), psz[0] == L'7' ? OPLIT : OPCOL) << psz;
        EXPECT_EQ(p.pclGetFiltre(), nullptr) << psz;
        EXPECT_EQ(p.pclGetRequeteFiltre(), nullptr) << psz;
    }
}

// A deep copy keeps class, kind, level, place, text, settings and flags 0
// and 3; it leaves the search context and the explain flag behind and is
// recorded once in the copy table. Duplicating does the opposite for those.
TEST_F(CopieRequete, CopieContexte) {
    int nContexte = 0;  // stands for a search context
    const CCompatAnsiUnicode clCompat(2, 5);
    auto* pclSource = new CRequeteSelect(1, clCompat, eOPTIMIZER_NOUVEAU, 1, 0);
    pclSource->AddRef();
    pclSource->SetCodeSQLSousRequete(CXYString<wchar_t>(L"SELECT a FROM T"));
    pclSource->SetFlag(CCommandeSql::FLAG_UNION_IMPLICITE, true);
    pclSource->SetFlag(CCommandeSql::FLAG_VERIF_NQ, false);
    pclSource->SetModeExplain();
    pclSource->SetSearchOptimContext(reinterpret_cast<CSearchOptimContext*>(&nContexte));
    pclSource->clGetQuiExecute().m_bServeur = 1;
    pclSource->clGetQuiExecute().m_bDecide = 1;

    CHashTableBounce table;
    InitTableCopieContexte(&table);
    CCommandeSql* pclCopie = pclSource->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_NE(pclCopie, nullptr);
    EXPECT_NE(dynamic_cast<CRequeteSelect*>(pclCopie), nullptr);
    EXPECT_EQ(pclCopie->eGetType(), eREQUETE_SELECT);
    EXPECT_EQ(pclCopie->nGetNiveauClasse(), 2);
    ASSERT_NE(pclCopie->pszGetCodeSQLSousRequete(), nullptr);
    EXPECT_NE(pclCopie->pszGetCodeSQLSousRequete(), pclSource->pszGetCodeSQLSousRequete());
    EXPECT_STREQ(pclCopie->pszGetCodeSQLSousRequete(), L"SELECT a FROM T");
    EXPECT_TRUE(pclCopie->bUnionImplicite());
    EXPECT_FALSE(pclCopie->vbAvecVerifNQ());
    EXPECT_EQ(pclCopie->nGetFlags() & CCommandeSql::FLAG_EXPLAIN, 0);
    EXPECT_EQ(pclCopie->pclGetSearchOptimContext(), nullptr);
    EXPECT_EQ(pclCopie->clGetCompatAnsiUnicode().nGetMode(), 2);
    EXPECT_EQ(pclCopie->clGetCompatAnsiUnicode().nGetVersion(), 5);
    EXPECT_EQ(pclCopie->clGetQuiExecute().m_bServeur, 1u);
    EXPECT_EQ(pclCopie->clGetQuiExecute().m_bDecide, 0);
    // The statement and its face to expression nodes are both recorded.
    EXPECT_EQ(table.dwGetNumElement(), 2u);
    void* pv = nullptr;
    ASSERT_TRUE(table.bGetElement(static_cast<CCommandeSql*>(pclSource), &pv, nullptr));
    EXPECT_EQ(pv, pclCopie);
    ICommandeForOp* piFace = nullptr;
    EXPECT_TRUE(pclSource->bGetInterfaceHashReference(&piFace, &table, 0));
    EXPECT_EQ(piFace, static_cast<ICommandeForOp*>(static_cast<CRequeteSelect*>(pclCopie)));
    // A second copy through the same table adds nothing to it.
    CCommandeSql* pclCopie2 = pclSource->vxpclCopyContext(nullptr, &table, nullptr, 0);
    EXPECT_EQ(table.dwGetNumElement(), 2u);

    // Classes: each copy is of its source's class.
    const CCompatAnsiUnicode c;
    CRequeteInsert ins(0, c, eOPTIMIZER_ANCIEN, 0, 1);
    CRequeteDelete del(0, c, eOPTIMIZER_ANCIEN, 0, 1);
    CRequeteExplain exp(0, c, eOPTIMIZER_ANCIEN, 0);
    CCommandeSql base(0, c, eOPTIMIZER_ANCIEN, 0);
    for (CCommandeSql* pcl : std::initializer_list<CCommandeSql*>{&ins, &del, &exp, &base}) {
        CCommandeSql* pclC = pcl->vxpclCopyContext(nullptr, nullptr, nullptr, 0);
        ASSERT_NE(pclC, nullptr);
        EXPECT_EQ(typeid(*pclC), typeid(*pcl));
        EXPECT_EQ(pclC->eGetType(), pcl->eGetType());
        EXPECT_EQ(pclC->nGetNiveauClasse(), pcl->nGetNiveauClasse());
        EXPECT_EQ(pclC->pszGetCodeSQLSousRequete(), nullptr);
        delete pclC;
    }

    // Duplicating keeps the search context and the explain flag, not the settings.
    CRequeteSelect clDup(0, c, eOPTIMIZER_ANCIEN, 0, 0);
    clDup.xDuplique(pclSource, 0);
    EXPECT_EQ(clDup.pclGetSearchOptimContext(), pclSource->pclGetSearchOptimContext());
    EXPECT_NE(clDup.nGetFlags() & CCommandeSql::FLAG_EXPLAIN, 0);
    EXPECT_EQ(clDup.clGetCompatAnsiUnicode().nGetMode(), 0);

    delete pclCopie2;
    delete pclCopie;
    EXPECT_EQ(pclSource->dwRelease(), 0u);
}

}  // namespace
