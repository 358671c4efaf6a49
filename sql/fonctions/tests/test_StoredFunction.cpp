// Stored functions: accepted in a statement the server runs and written
// back as their bare name and arguments, refused with error 34 in a local
// statement, equal names ignoring case, copies, a local evaluation that
// ends in an orderly error, and the functions the engine binds run locally.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IVM.h"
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

namespace {
class CVMAppel final : public IVM {};

int nCodeErreur(const std::function<void()>& f) {
    try {
        f();
    } catch (_CXErrorModule28& e) {
        return static_cast<int>(e.nGetUserErrorCode());
    }
    return 0;
}
}  // namespace

// A function the engine knows is bound at the check: its description types
// the node, and a local evaluation runs it on the statement's virtual
// machine with values and columns as arguments, the result converted to
// the described type.
TEST_F(StoredFunction, FunctionsTheEngineBindsRunLocally) {
    CVMAppel vm;
    std::vector<std::pair<int, const void*>> tabVus;
    int nAppels = 0;
    m_util.EnregistreFonctionStockee(L"Double", ANYTYPE_KLI4,
                                     [&](IVM* piVM, int n, const STArgumentProcedure* p, CAny* r) {
                                         ++nAppels;
                                         EXPECT_EQ(piVM, &vm);
                                         tabVus.clear();
                                         for (int i = 0; i < n; ++i) tabVus.push_back({p[i].nGenre, p[i].pValeur});
                                         int v = 0;
                                         if (n > 0 && p[0].nGenre == 0) static_cast<const CAny*>(p[0].pValeur)->nGetINT(&v);
                                         // A text: the node converts it to the described type.
                                         r->__SetType(ANYTYPE_KLDSTRW);
                                         r->SetValueFromUNICODE(std::to_wstring(2 * v).c_str());
                                     });
    COpColonne* pclColonne = Col(L"c", NQTYPE_I4);
    CStoredFunction* pcl = F(L"double", {Op(0, Lit(Entier(20)), Lit(Entier(1))), pclColonne});
    EXPECT_EQ(pcl->vwGetKLType(nullptr), 0);
    EXPECT_TRUE(pcl->vbTypeDynamique());
    m_requete.m_bServeur = true;
    ASSERT_EQ(nVerifie(pcl), 0);
    m_requete.m_bServeur = false;
    ASSERT_NE(pcl->piGetProcedure(), nullptr);
    EXPECT_EQ(pcl->vwGetKLType(nullptr), ANYTYPE_KLI4);
    EXPECT_FALSE(pcl->vbTypeDynamique());

    // Without a virtual machine the call is refused with the module's error.
    CAny r;
    EXPECT_THROW(pcl->Evalue(&r), _CXErrorModule28);
    EXPECT_EQ(nAppels, 0);
    m_util.SetVM(&vm);
    auto Entier4 = [](const CAny& cl) {
        int v = -1;
        EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
        cl.nGetINT(&v);
        return v;
    };
    pcl->Evalue(&r);
    EXPECT_EQ(Entier4(r), 42);
    ASSERT_EQ(tabVus.size(), 2u);
    EXPECT_EQ(tabVus[0].first, 0);
    EXPECT_EQ(tabVus[1].first, 1);
    EXPECT_EQ(tabVus[1].second, pclColonne);

    // A duplicate shares the binding; a context copy has its own copy of it.
    auto* pclDuplique = static_cast<CStoredFunction*>(Garde(pcl->Duplique(0, 0)));
    EXPECT_EQ(pclDuplique->piGetProcedure(), pcl->piGetProcedure());
    pclDuplique->Evalue(&r);
    EXPECT_EQ(Entier4(r), 42);
    CHashTableBounce clTable;
    InitTableCopieContexte(&clTable);
    auto* pclCopie = static_cast<CStoredFunction*>(Garde(pcl->vxpclCopyContext(nullptr, &clTable, nullptr, 0)));
    ASSERT_NE(pclCopie->piGetProcedure(), nullptr);
    EXPECT_NE(pclCopie->piGetProcedure(), pcl->piGetProcedure());
    EXPECT_EQ(pclCopie->nGetIndice(), pcl->nGetIndice());
    EXPECT_EQ(pclCopie->vwGetKLType(nullptr), ANYTYPE_KLI4);
    pclCopie->Evalue(&r);
    EXPECT_EQ(Entier4(r), 42);
    EXPECT_EQ(nAppels, 3);

    // A function that calls its own node again: the recursion error, and the
    // guard is down again afterwards.
    CStoredFunction* pclRecursif = F(L"Encore", {});
    int nProfondeur = 0;
    m_util.EnregistreFonctionStockee(L"Encore", ANYTYPE_KLI4, [&](IVM*, int, const STArgumentProcedure*, CAny* pr) {
        if (++nProfondeur == 1) pclRecursif->Evalue(pr);
        int z = 0;
        pr->__SetType(ANYTYPE_KLI4);
        pr->SetValue(&z);
    });
    EXPECT_EQ(nCodeErreur([&] { pclRecursif->Evalue(&r); }), SQLERR_APPEL_RECURSIF);
    nProfondeur = 1;
    EXPECT_EQ(nCodeErreur([&] { pclRecursif->Evalue(&r); }), 0);
    // A name the engine does not know is still the server's alone.
    EXPECT_EQ(nCodeErreur([&] { F(L"Inconnue", {})->Evalue(&r); }), SQLERR_NON_DISPONIBLE);
    m_util.SetVM(nullptr);
}
