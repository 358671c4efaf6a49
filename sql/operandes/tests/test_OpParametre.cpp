#include <gtest/gtest.h>

#include <string>

#include "base/strings/kldstr.h"
#include "base/containers/HashTableBounce.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/tests/FixtureOperandes.h"

namespace {

CAny TexteP(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

class OpParametre : public CFixtureOperandes {};

TEST_F(OpParametre, TexteSQLDeChaqueForme) {
    struct Cas {
        const wchar_t* pszNom;
        ePARAMTYPE e;
        const wchar_t* pszAttendu;
    } tab[] = {
        {L"{p}", ePARAM_NOMME, L"{p} "},   {L"{p}", ePARAM_COMMENCE, L"{p}% "},
        {L"{p}", ePARAM_CONTIENT, L"%{p}% "}, {L"{p}", ePARAM_TERMINE, L"%{p} "},
        {nullptr, ePARAM_ODBC, L"?"},
    };
    for (const Cas& c : tab) {
        COpParametre cl(1, c.pszNom, c.e, nullptr);
        CXYString<wchar_t> s;
        EXPECT_TRUE(cl.vbGetSQL(&s, nullptr, CGetSqlFlags()));
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
    }
}

TEST_F(OpParametre, ValeursParPositionEtParNom) {
    CAny a = TexteP(L"un"), b = TexteP(L"deux"), c = TexteP(L"trois");
    CParameterValueSet clPos;
    clPos.AjouteValeurPosition(&a);
    clPos.AjouteValeurPosition(&b);
    clPos.AjouteValeurPosition(&c);
    COpParametre p3(3, nullptr, ePARAM_ODBC, nullptr), p4(4, nullptr, ePARAM_ODBC, nullptr);
    EXPECT_EQ(p3.pclGetValueParam(clPos), &c);
    EXPECT_EQ(p4.pclGetValueParam(clPos), nullptr);
    EXPECT_EQ(clPos.pclGetValueByOrdinal(0), nullptr);
    EXPECT_TRUE(clPos.bUtilise());

    // By name: case and accents play no part, nor the braces written.
    CParameterValueSet clNom;
    clNom.AjouteValeurNom(L"Client", &a);
    COpParametre pNom(1, L"{CLIÉNT}", ePARAM_NOMME, nullptr);
    EXPECT_EQ(pNom.pclGetValueParam(clNom), &a);
    COpParametre pAutre(2, L"{autre}", ePARAM_NOMME, nullptr);
    EXPECT_EQ(pAutre.pclGetValueParam(clNom), nullptr);

    // Without a table, the source answers.
    struct CSource : ISourceValeurParametre {
        CAny* pcl;
        std::wstring sDemande;
        CAny* pclGetValeur(const wchar_t* psz) override {
            sDemande = psz;
            return pcl;
        }
    } clSource;
    clSource.pcl = &b;
    CParameterValueSet clParSource;
    clParSource.SetSource(&clSource);
    EXPECT_EQ(pAutre.pclGetValueParam(clParSource), &b);
    EXPECT_EQ(clSource.sDemande, L"autre");
}

TEST_F(OpParametre, RemplacementParUnLitteralDuTypeAttendu) {
    CAny cl12 = TexteP(L"12");
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"p", &cl12);
    COpParametre p(1, L"{p}", ePARAM_NOMME, nullptr);
    p.bVerifie(NQTYPE_I4);  // compared with a 4-byte integer column
    COpExpression* pclLit = p.pclRemplaceParametre(clValeurs, nullptr, 1);
    ASSERT_TRUE(pclLit);
    pclLit->AddRef();
    EXPECT_EQ(pclLit->eGetOp(), OPLIT);
    EXPECT_EQ(pclLit->pclGetValeur()->nGetTypeCode(), ANYTYPE_KLI4);
    int n = 0;
    pclLit->pclGetValeur()->nGetINT(&n);
    EXPECT_EQ(n, 12);
    pclLit->dwRelease();

    // Without a type, a wide date becomes 8-bit date text.
    CAny clDate = TexteP(L"20240131");
    clDate.__nCastTo(ANYTYPE_KLDATEW, nullptr, 1);
    if (clDate.nGetTypeCode() == ANYTYPE_KLDATEW) {
        COpParametre pDate(1, L"{d}", ePARAM_NOMME, nullptr);
        CAny clCopie(clDate);
        pDate._TransformeNQTypeKLType(clCopie);
        EXPECT_EQ(clCopie.nGetTypeCode(), ANYTYPE_KLDATEA);
    }
}

TEST_F(OpParametre, SansValeurLaConditionTombeOuErreur42) {
    CParameterValueSet clVide;
    clVide.AjouteValeurNom(L"autre", nullptr);
    CAny clNull = TexteP(L"");
    clNull.SetNull();
    CParameterValueSet clAvecNull;
    clAvecNull.AjouteValeurNom(L"p", &clNull);
    COpParametre p(1, L"{p}", ePARAM_NOMME, nullptr);
    CGestionErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    // Not required: no literal and no error, for a missing and a NULL value.
    EXPECT_EQ(p.pclRemplaceParametre(clVide, &clErreurs, 0), nullptr);
    EXPECT_EQ(p.pclRemplaceParametre(clAvecNull, &clErreurs, 0), nullptr);
    EXPECT_FALSE(clErreurs.bErreurEnCours());

    // A parameter that drops out takes its AND branch with it.
    CAny clUn = TexteP(L"x");
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"q", &clUn);
    auto* pclP = new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr);
    auto* pclQ = new COpParametre(2, L"{q}", ePARAM_NOMME, nullptr);
    auto* pclEt = new COpExpression(OPAND, pclP, pclQ, nullptr);
    COpExpression* pclRacine = pclEt;
    pclRacine->AddRef();
    ASSERT_TRUE(COpExpression::bRemplaceParametreComplet(&pclRacine, clValeurs, &clErreurs, 0));
    ASSERT_TRUE(pclRacine);
    EXPECT_EQ(pclRacine->eGetOp(), OPLIT);
    pclRacine->dwRelease();

    // Required: error 42.
    EXPECT_EQ(p.pclRemplaceParametre(clAvecNull, &clErreurs, 1), nullptr);
    EXPECT_TRUE(clErreurs.bErreurEnCours());
    EXPECT_EQ(clErreurs.nGetDerniereErreur(), 42);
}

// A parameter copied with its statement is still replaced by its value.
TEST_F(OpParametre, CopieDeContexteGardeNomEtNumero) {
    auto* p = new COpParametre(2, L"{Client}", ePARAM_CONTIENT, nullptr);
    p->AddRef();
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    COpExpression* pclCopie = p->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_TRUE(pclCopie);
    pclCopie->AddRef();
    auto* pclParam = static_cast<COpParametre*>(pclCopie);
    EXPECT_EQ(pclParam->eGetOp(), OPPARAM);
    EXPECT_EQ(pclParam->nGetNumero(), 2u);
    EXPECT_STREQ(pclParam->pszGetNom(), L"{Client}");
    EXPECT_EQ(pclParam->eGetTypeParam(), ePARAM_CONTIENT);
    CAny cl = TexteP(L"x");
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"client", &cl);
    COpExpression* pclLit = pclParam->pclRemplaceParametre(clValeurs, nullptr, 1);
    ASSERT_TRUE(pclLit);
    pclLit->AddRef();
    EXPECT_EQ(pclLit->eGetOp(), OPLIT);
    pclLit->dwRelease();
    pclCopie->dwRelease();
    p->dwRelease();
}

}  // namespace
