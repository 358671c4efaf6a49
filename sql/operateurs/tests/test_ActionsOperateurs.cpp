// The operator and predicate nodes the grammar builds, read from SQL text:
// for each form the class and kind of the node and the SQL text it writes
// back; the LIKE rewrites of the engine's comparisons; the forms the
// execution mode writes otherwise; IN lists; positions; errors 44 and 45.
#include <gtest/gtest.h>

#include "sql/fonctions/FonctionPhonetique.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operateurs/tests/FixtureOperateurs.h"
#include "sql/predicats/OpIn.h"
#include "sql/predicats/OpLike.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/sousrequetes/OpSRComp.h"

namespace {

class ActionsOperateurs : public CFixtureOperateurs {};

struct STForme {
    const wchar_t* pszTexte;
    int bExecution;
    int eOp;
    const char* pszClasse;
    const wchar_t* pszSQL;
};

}  // namespace

TEST_F(ActionsOperateurs, FormesNoeudsEtTexteSQL) {
    const STForme tab[] = {
        // Arithmetic, grouping by precedence, unary forms.
        {L"1 + 2 * 3", 0, 0, "COpExpression", L"(1+ (2* 3))"},
        {L"(a - 1) / b", 0, 5, "COpExpression", L"((a - 1) / b)"},
        {L"-a", 0, 3, "COpExpression", L"-(a)"},
        {L"+a", 0, 1, "COpExpression", L"+(a)"},
        // Comparisons and logic: AND binds tighter than XOR, XOR than OR.
        {L"a = 1 AND b <> 2 OR c < 3 XOR d >= 4", 0, 25, "COpExpression",
         L"(((a = 1) AND (b <> 2)) OR ((c < 3) XOR (d >= 4)))"},
        {L"a <= 1", 0, 12, "COpExpression", L"(a <= 1)"},
        {L"a > 1", 0, 13, "COpExpression", L"(a > 1)"},
        {L"NOT a = 1", 0, 26, "COpExpression", L"NOT((a = 1))"},
        // The engine's comparisons become LIKE.
        {L"a ]= 'Du'", 0, 32, "COpLike", L"a LIKE 'Du%'"},
        {L"a ] 'ont'", 0, 32, "COpLike", L"a LIKE '%ont%'"},
        {L"a ~] 'ont'", 0, 32, "COpLike", L"a LIKE '%ont%'"},
        {L"a ~= 'x'", 0, 32, "COpLike", L"a LIKE 'x'"},
        {L"a ~~ 'x'", 0, 32, "COpLike", L"a LIKE 'x'"},
        {L"a ]= 'O''Brien'", 0, 32, "COpLike", L"a LIKE 'O\\'Brien%'"},
        {L"a ]= 'x_%'", 0, 32, "COpLike", L"a LIKE 'x_%%'"},
        // In execution mode ~= and ~~ stay comparisons of their own kind.
        {L"a ~= 'x'", 1, 19, "COpExpression", L"(a ~= L'x')"},
        {L"a ~~ 'x'", 1, 21, "COpExpression", L"(a ~~ L'x')"},
        // BETWEEN kept, or two comparisons in execution mode; NOT folded.
        {L"a BETWEEN 1 AND 5", 0, 23, "COpBetween", L"(a BETWEEN 1 AND 5)"},
        {L"a NOT BETWEEN 1 AND 5", 0, 23, "COpBetween", L"(a NOT BETWEEN 1 AND 5)"},
        {L"a BETWEEN 1 AND 5", 1, 24, "COpExpression", L"((a >= 1) AND (a <= 5))"},
        {L"a NOT BETWEEN 1 AND 5", 1, 25, "COpExpression", L"((a < 1) OR (a > 5))"},
        {L"NOT a = 1", 1, 10, "COpExpression", L"(a <> 1)"},
        // IS NULL, IS JSON.
        {L"a IS NULL", 0, 33, "COpNull", L"a IS NULL"},
        {L"a IS NOT NULL", 0, 33, "COpNull", L"a IS NOT NULL"},
        {L"a IS JSON OBJECT", 0, 188, "COpIsJSON", L"a IS JSON OBJECT"},
        {L"a IS NOT JSON SCALAR", 0, 188, "COpIsJSON", L"a IS NOT JSON SCALAR"},
        {L"a IS NOT JSON", 0, 188, "COpIsJSON", L"a IS NOT JSON"},
        // LIKE with its pattern forms.
        {L"a NOT LIKE 'a_c' ESCAPE '#'", 0, 32, "COpLike", L"a NOT LIKE 'a_c' ESCAPE '#'"},
        {L"a LIKE ''", 0, 32, "COpLike", L"a LIKE ''"},
        {L"a LIKE UPPER('ab%')", 0, 32, "COpLike", L"a LIKE 'AB%'"},
        {L"a LIKE LOWER(L'AB%')", 0, 32, "COpLike", L"a LIKE 'ab%'"},
        {L"a LIKE {p}", 0, 32, "COpLike", L"a LIKE {p}"},
        // IN and the quantified comparisons over lists.
        {L"a IN (1, {p}, 3)", 0, 22, "COpIn", L"a IN (1, {p} , 3)"},
        {L"a NOT IN (1, -2)", 0, 22, "COpIn", L"a NOT IN (1, -2)"},
        {L"a IN 5", 0, 22, "COpIn", L"a IN (5)"},
        {L"a = SOME (1, 2)", 0, 22, "COpIn", L"a IN (1, 2)"},
        {L"a <> ALL (1, 2)", 0, 22, "COpIn", L"a NOT IN (1, 2)"},
        {L"a > ANY (1, 2)", 0, 25, "COpExpression", L"((a > 1) OR (a > 2))"},
        {L"a = ALL (1, 2)", 0, 24, "COpExpression", L"((a = 1) AND (a = 2))"},
        // Regular expressions, SOUNDS LIKE.
        {L"a REGEXP 'x'", 0, 152, "COpRegExp", L"(a REGEXP L'x')"},
        {L"a NOT RLIKE 'x'", 0, 153, "COpRegExp", L"(a NOT RLIKE L'x')"},
        {L"a ~ 'x'", 0, 154, "COpRegExp", L"(a ~ L'x')"},
        {L"a !~ 'x'", 0, 154, "COpRegExp", L"(a !~ L'x')"},
        {L"a SOUND LIKE b", 0, 9, "COpExpression", L"(SOUNDEX(a) = SOUNDEX(b))"},
        // The operators built as functions.
        {L"a || 'x'", 0, 149, "CFonctionChaineExtraction", L"a || L'x'"},
        {L"a & 3", 0, 177, "CFonctionBit", L"(a & 3)"},
        {L"a | 3", 0, 178, "CFonctionBit", L"(a | 3)"},
        {L"a ^ 3", 0, 179, "CFonctionBit", L"(a ^ 3)"},
        {L"~a", 0, 180, "CFonctionBit", L"(~ a)"},
        {L"a << 2", 0, 181, "CFonctionBit", L"(a << 2)"},
        {L"a >> 2", 0, 182, "CFonctionBit", L"(a >> 2)"},
        {L"7 % 3", 0, 66, "CFonctionMath", L"MOD(7, 3)"},
        // Full-text match.
        {L"MATCH (a, t.b) AGAINST ('x')", 0, 105, "COpFullText", L"MATCH (a , t.b) AGAINST (L'x')"},
        {L"MATCH (a) AGAINST ALL ({p})", 0, 105, "COpFullText", L"MATCH (a) AGAINST ALL ({p})"},
    };
    for (const STForme& f : tab) {
        const STAnalyse st = Analyse(f.pszTexte, f.bExecution);
        const std::string sCas = std::string(CWString_To_UTF8(f.pszTexte).pszGet()) + (f.bExecution ? " (execution)" : "");
        ASSERT_TRUE(st.bOk) << sCas << " error " << st.nErreur;
        COpExpression* pcl = st.Noeud();
        ASSERT_NE(pcl, nullptr) << sCas;
        EXPECT_EQ(pcl->eGetOp(), f.eOp) << sCas;
        EXPECT_EQ(sClasse(pcl), f.pszClasse) << sCas;
        EXPECT_EQ(sSQL(pcl), f.pszSQL) << sCas;
        // The lone expression holds its node; nothing is left in the array.
        EXPECT_EQ(st.pParser->nGetNbOpExpression(), 0) << sCas;
    }
}

// The pattern, escape character and case rule of each LIKE the rewrites
// and the LIKE forms build.
TEST_F(ActionsOperateurs, MotifsLike) {
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszMotif;
        wchar_t cEscape;
        int bCasse;
        bool bNegation;
    } tab[] = {
        {L"a ]= 'Du'", L"Du%", L'\\', 0, false},
        {L"a ] 'ont'", L"%ont%", L'\\', 1, false},   {L"a ~] 'ont'", L"%ont%", L'\\', 0, false},
        {L"a ]= 'O''Brien'", L"O\\'Brien%", L'\\', 0, false},
        {L"a LIKE ''", L"", L'\\', 0, false},        {L"a NOT LIKE 'a_c' ESCAPE '#'", L"a_c", L'#', 0, true},
        {L"a LIKE 'it''s'", L"it''s", L'\\', 0, false},
    };
    for (const auto& c : tab) {
        const STAnalyse st = Analyse(c.pszTexte);
        const std::string sCas = CWString_To_UTF8(c.pszTexte).pszGet();
        auto* pcl = dynamic_cast<COpLike*>(st.Noeud());
        ASSERT_NE(pcl, nullptr) << sCas;
        EXPECT_STREQ(pcl->pszLikeFormat(), c.pszMotif) << sCas;
        EXPECT_EQ(pcl->cGetEscape(), c.cEscape) << sCas;
        EXPECT_EQ(pcl->bCaseSensitive(), c.bCasse) << sCas;
        EXPECT_EQ((pcl->nGetFlagsB() & COpExpression::FLAGB_NEGATION) != 0, c.bNegation) << sCas;
    }
}

// Literals and parameter copies in list order; the tested value is a
// duplicate of the one written.
TEST_F(ActionsOperateurs, ListeIn) {
    const STAnalyse st = Analyse(L"a NOT IN (1, {p}, 'z')");
    auto* pcl = dynamic_cast<COpIn*>(st.Noeud());
    ASSERT_NE(pcl, nullptr);
    EXPECT_NE(pcl->nGetFlagsB() & COpExpression::FLAGB_NEGATION, 0);
    ASSERT_EQ(pcl->nGetNbItem(), 3);
    EXPECT_EQ(sClasse(pcl->pclGetItem(0)), "COpLitteral");
    EXPECT_EQ(sClasse(pcl->pclGetItem(1)), "COpParametre");
    EXPECT_EQ(sClasse(pcl->pclGetItem(2)), "COpLitteral");
    // Each literal carries its own position in the text.
    EXPECT_EQ(pcl->pclGetItem(0)->clGetPosition().m_nColonneDebut, 10);
    EXPECT_EQ(pcl->pclGetItem(2)->clGetTokenExpression().m_nColonneDebut, 18);
    EXPECT_EQ(pcl->pclGetItem(2)->clGetTokenExpression().m_nColonneFin, 20);
}

// The node's expression position spans the whole form, parentheses
// included; the operator position is the operator's; LIKE knows where its
// pattern and escape stand.
TEST_F(ActionsOperateurs, Positions) {
    {
        const STAnalyse st = Analyse(L"(a + b) * c");
        COpExpression* pcl = st.Noeud();
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneDebut, 0);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneFin, 10);
        EXPECT_EQ(pcl->clGetTokenOp().m_nColonneDebut, 8);
        COpExpression* pclGauche = pcl->pclGetOperande1();
        EXPECT_EQ(pclGauche->clGetTokenExpression().m_nColonneDebut, 0);
        EXPECT_EQ(pclGauche->clGetTokenExpression().m_nColonneFin, 6);
        EXPECT_EQ(pclGauche->clGetTokenOp().m_nColonneDebut, 3);
    }
    {
        const STAnalyse st = Analyse(L"nom LIKE 'x%' ESCAPE '!'");
        auto* pcl = dynamic_cast<COpLike*>(st.Noeud());
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneFin, 23);
        EXPECT_EQ(pcl->clGetPositionEscape().m_nColonneDebut, 21);
        EXPECT_EQ(pcl->clGetPositionEscape().m_nColonneFin, 23);
        EXPECT_EQ(pcl->pclLikeFormatExpression()->clGetPosition().m_nColonneDebut, 9);
    }
    {
        // The rewritten pattern stands where "nom LIKE 'Du%'" would write it.
        const STAnalyse st = Analyse(L"nom ]= 'Du'");
        auto* pcl = dynamic_cast<COpLike*>(st.Noeud());
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->pclLikeFormatExpression()->clGetPosition().m_nColonneDebut, 9);
        EXPECT_EQ(pcl->pclLikeFormatExpression()->clGetPosition().m_nColonneFin, 13);
    }
}

// The percent forms of a parameter pattern, and the comparisons a search
// context asks for instead of LIKE over a plain parameter.
TEST_F(ActionsOperateurs, LikeParametre) {
    int nContexte = 0;  // the context is opaque to the parser: any address
    auto* pclRecherche = reinterpret_cast<CSearchOptimContext*>(&nContexte);
    const struct {
        const wchar_t* pszTexte;
        bool bRecherche;
        const char* pszClasse;
        int eOp;
        int eTypeParametre;  // of the LIKE's parameter, -1 when no LIKE
        const wchar_t* pszSQL;
    } tab[] = {
        {L"a LIKE {p}%", false, "COpLike", 32, 1, nullptr},
        {L"a LIKE %{p}%", false, "COpLike", 32, 2, nullptr},
        {L"a NOT LIKE %{p}", false, "COpLike", 32, 3, nullptr},
        {L"a LIKE ?", false, "COpLike", 32, 4, nullptr},
        {L"a LIKE {p}", true, "COpExpression", 9, -1, L"(a = {p})"},
        {L"a LIKE ?", true, "COpExpression", 9, -1, L"(a = ?)"},
        {L"a NOT LIKE {p}", true, "COpExpression", 10, -1, L"(a <> {p})"},
        {L"a LIKE {p}%", true, "COpExpression", 24, -1, L"((a >= {p}%) AND (a < {p}%))"},
        {L"a NOT LIKE {p}%", true, "COpLike", 32, 1, nullptr},
        {L"a LIKE %{p}%", true, "COpLike", 32, 2, nullptr},
    };
    for (const auto& c : tab) {
        const STAnalyse st = Analyse(c.pszTexte, 0, c.bRecherche ? pclRecherche : nullptr);
        const std::string sCas = std::string(CWString_To_UTF8(c.pszTexte).pszGet()) + (c.bRecherche ? " (search)" : "");
        ASSERT_TRUE(st.bOk) << sCas << " error " << st.nErreur;
        COpExpression* pcl = st.Noeud();
        ASSERT_NE(pcl, nullptr) << sCas;
        EXPECT_EQ(sClasse(pcl), c.pszClasse) << sCas;
        EXPECT_EQ(pcl->eGetOp(), c.eOp) << sCas;
        if (auto* pclLike = dynamic_cast<COpLike*>(pcl)) {
            auto* pclParametre = dynamic_cast<COpParametre*>(pclLike->pclGetLikeExpression());
            ASSERT_NE(pclParametre, nullptr) << sCas;
            EXPECT_EQ(static_cast<int>(pclParametre->eGetTypeParam()), c.eTypeParametre) << sCas;
        }
        if (c.pszSQL) {
            EXPECT_EQ(sSQL(pcl), c.pszSQL) << sCas;
        }
        EXPECT_EQ(st.pParser->nGetNbOpExpression(), 0) << sCas;
    }
}

// SOUNDS LIKE compares the phonetic codes of both sides, by the form's kind.
TEST_F(ActionsOperateurs, SoundLike) {
    for (int eOp : {95, 96}) {
        const STAnalyse st = Analyse(eOp == 95 ? L"a SOUND LIKE b" : L"a SOUND2 LIKE b");
        COpExpression* pcl = st.Noeud();
        ASSERT_NE(pcl, nullptr);
        ASSERT_EQ(pcl->eGetOp(), OPEGAL);
        for (COpExpression* pclCote : {pcl->pclGetOperande1(), pcl->pclGetOperande2()}) {
            ASSERT_NE(dynamic_cast<CFonctionPhonetique*>(pclCote), nullptr);
            EXPECT_EQ(pclCote->eGetOp(), eOp);
        }
    }
}

// The engine's comparisons need a literal on the right: error 45 for the
// starts-with forms, 44 for the contains forms, raised at the current token
// (the end of the text here, or the word read after the operand).
TEST_F(ActionsOperateurs, Erreurs) {
    const struct {
        const wchar_t* pszTexte;
        int nErreur, nDebut;
    } tab[] = {
        {L"nom ]= prenom", 45, 13},       {L"nom ~= prenom", 45, 13},
        {L"nom ~~ prenom AND x = 1", 45, 14}, {L"nom ] prenom", 44, 12}, {L"nom ~] prenom", 44, 13},
        // A quantified list with an engine comparison has no node.
        {L"nom ]= ANY ('a')", 1, 15},
        // Syntax: a LIKE pattern is a string, UPPER or LOWER of a string,
        // or a parameter; comparisons do not chain.
        {L"nom LIKE prenom", 1, 9}, {L"nom LIKE UPPER(prenom)", 1, 15}, {L"a = b = c", 1, 6},
    };
    for (const auto& c : tab) {
        const STAnalyse st = Analyse(c.pszTexte);
        const std::string sCas = CWString_To_UTF8(c.pszTexte).pszGet();
        EXPECT_FALSE(st.bOk) << sCas;
        EXPECT_EQ(st.nErreur, c.nErreur) << sCas;
        EXPECT_EQ(st.nDebut, c.nDebut) << sCas;
    }
    // In execution mode ~= is a comparison of its own: any right operand.
    EXPECT_TRUE(Analyse(L"nom ~= prenom", 1).bOk);
}

// In a statement the operator nodes reach its clauses, and the sub-query
// predicates hold the sub-query read inside them.
TEST_F(ActionsOperateurs, DansUneRequete) {
    const STAnalyse st =
        Analyse(L"SELECT a + 1 AS x FROM T WHERE a ]= 'k' AND (b IN (SELECT c FROM U) OR EXISTS (SELECT 1 FROM V))");
    ASSERT_TRUE(st.bOk) << st.nErreur;
    ASSERT_EQ(st.pParser->nGetNbRequete(), 1);
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(st.pParser->pclGetRequete(0));
    ASSERT_NE(pclSelect, nullptr);
    COpExpression* pclWhere = pclSelect->pclGetWhere();
    ASSERT_NE(pclWhere, nullptr);
    ASSERT_EQ(pclWhere->eGetOp(), OPAND);
    EXPECT_EQ(sClasse(pclWhere->pclGetOperande1()), "COpLike");
    COpExpression* pclOu = pclWhere->pclGetOperande2();
    ASSERT_EQ(pclOu->eGetOp(), OPOR);
    auto* pclAny = dynamic_cast<COpSRCompAnyAll*>(pclOu->pclGetOperande1());
    ASSERT_NE(pclAny, nullptr);
    EXPECT_TRUE(pclAny->bIn());
    EXPECT_EQ(pclAny->eGetOpComparaison(), OPEGAL);
    EXPECT_EQ(sClasse(pclOu->pclGetOperande2()), "COpSRExists");
    CXYString<wchar_t> s;
    ASSERT_TRUE(pclSelect->vbGetSQL(&s, 0));
    EXPECT_NE(std::wstring(s.pszGet()).find(L"LIKE 'k%'"), std::wstring::npos) << CWString_To_UTF8(s.pszGet()).pszGet();
}

// A sub-query used as a value: its node stands for the whole parenthesised
// form, its own position is the SELECT's.
TEST_F(ActionsOperateurs, SousRequeteValeur) {
    const STAnalyse st = Analyse(L"SELECT a FROM T WHERE a = (SELECT b FROM U) + 1");
    ASSERT_TRUE(st.bOk) << st.nErreur;
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(st.pParser->pclGetRequete(0));
    ASSERT_NE(pclSelect, nullptr);
    COpExpression* pclWhere = pclSelect->pclGetWhere();
    ASSERT_NE(pclWhere, nullptr);
    ASSERT_EQ(pclWhere->eGetOp(), OPEGAL);
    COpExpression* pclPlus = pclWhere->pclGetOperande2();
    ASSERT_EQ(pclPlus->eGetOp(), OPPLUS);
    COpExpression* pclSous = pclPlus->pclGetOperande1();
    EXPECT_EQ(sClasse(pclSous), "COpExpSousRequete");
    EXPECT_EQ(pclSous->clGetTokenExpression().m_nColonneDebut, 26);
    EXPECT_EQ(pclSous->clGetTokenExpression().m_nColonneFin, 42);
}
