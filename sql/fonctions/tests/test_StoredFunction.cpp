// Stored functions: accepted in a statement the server runs and written
// back as their bare name and arguments, refused with error 34 in a local
// statement, equal names ignoring case, copies, and a local evaluation that
// ends in an orderly error.
#include <gtest/gtest.h>

#include <string>

#include "base/containers/HashTableBounce.h"
#include "sql/fonctions/StoredFunction.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/operandes/ListesAnalyse.h"

class StoredFunction : public CFixtureFonctions {
protected:
    CStoredFunction* F(const wchar_t* pszNom, std::initializer_list<COpExpression*> args) {
        auto* pclListe = new CParameterList;
        for (COpExpression* pcl : args) pclListe->AddParameter(pcl);
        return Garde(new CStoredFunction(L"base", L"dbo", pszNom, pclListe, &m_requete));
    }
    int nVerifie(COpExpression* pcl) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        return pcl->bVerifie(&clCorrecteur, 0) ? 0 : clErreurs.nGetDerniereErreur();
    }
    static std::wstring sSQL(COpExpression* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
        return s.pszGet() ? s.pszGet() : L"";
    }
};

TEST_F(StoredFunction, ServerOnly) {
    // An argument that would not check: a column of no known table.
    CStoredFunction* pcl = F(L"Total", {Col(L"inconnue", NQTYPE_I4), Lit(Entier(2))});
    m_requete.m_bServeur = true;
    EXPECT_EQ(nVerifie(pcl), 0);
    const std::wstring s = sSQL(pcl);
    EXPECT_EQ(s.find(L"dbo"), std::wstring::npos) << sEtroit(s);
    EXPECT_EQ(s.rfind(L" Total (", 0), 0u) << sEtroit(s);
    EXPECT_EQ(s.substr(s.size() - 2), L" )");
    m_requete.m_bServeur = false;
    EXPECT_EQ(nVerifie(F(L"Total", {Lit(Entier(1))})), 34);
    EXPECT_FALSE(pcl->vbOpDeterministic());
}

TEST_F(StoredFunction, EqualityCopiesAndLocalEvaluation) {
    CStoredFunction* a = F(L"Total", {Lit(Entier(1))});
    CStoredFunction* b = F(L"TOTAL", {Lit(Entier(1))});
    CStoredFunction* c = F(L"Total", {Lit(Entier(2))});
    EXPECT_TRUE(bEgaux(a, b));
    EXPECT_FALSE(bEgaux(a, c));
    auto* pclCopie = static_cast<CStoredFunction*>(Garde(a->Duplique(0, 0)));
    EXPECT_TRUE(bEgaux(a, pclCopie));
    EXPECT_EQ(std::wstring(pclCopie->pszGetProprietaire()), L"dbo");
    CHashTableBounce clTable;
    InitTableCopieContexte(&clTable);
    COpExpression* pclCtx = Garde(a->vxpclCopyContext(nullptr, &clTable, nullptr, 0));
    EXPECT_TRUE(bEgaux(a, pclCtx));
    // Run locally there is no procedure: an orderly error, every time.
    CAny cl;
    EXPECT_THROW(a->Evalue(&cl), _CXErrorModule28);
    EXPECT_THROW(a->Evalue(&cl), _CXErrorModule28);
    EXPECT_FALSE(a->bEvalue());
    unsigned n = 0, nOperandes = 0;
    while (a->vppclGetOperande(n)) ++nOperandes;
    EXPECT_EQ(nOperandes, 1u);
}

namespace {
// A call whose result the test sets.
class CAppelTest final : public CGenericFunction {
public:
    CAppelTest(ICommandeForOp* pi) : CGenericFunction(static_cast<eOPEXPRESSION>(74), L"f", nullptr, pi) {}
    void _xEvalue(CAny* pcl) override { *pcl = m_cl; }
    CAny m_cl;
};
}  // namespace

// A negated call reads as a boolean: 0 is true, 5 false, a text true, NULL
// stays NULL.
TEST_F(StoredFunction, NegatedCallIsABoolean) {
    auto* pcl = Garde(new CAppelTest(&m_requete));
    pcl->vNegation();
    auto Lit = [&](const CAny& v) {
        pcl->m_cl = v;
        CAny cl;
        pcl->Evalue(&cl);
        return cl;
    };
    int n = -1;
    EXPECT_EQ(Lit(Entier(0)).nGetI4(&n), 0);
    EXPECT_EQ(n, 1);
    Lit(Entier(5)).nGetI4(&n);
    EXPECT_EQ(n, 0);
    Lit(Texte(L"abc")).nGetI4(&n);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(Lit(Null()).bIsNull());
}
