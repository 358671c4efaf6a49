// TOP, BOTTOM and LIMIT of a SELECT: their SQL text with numbers and with
// parameters, and the replacement of parameters by their values (a NULL count
// switches the clause off, a NULL offset is 0, anything but an integer of 0
// or more is error 61 at the parameter).
#include <gtest/gtest.h>

#include <string>

#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/tests/FixtureOperandes.h"

namespace {

// Each test sets a clause through SetSelectPartiel, with plain numbers or with parameter
// expressions, then looks at its text or its state. Replacement matches the values of a
// CParameterValueSet to the parameters by name and turns the expressions into numbers inside the
// clause. The small CAny builders supply integer, text, real and NULL values for it. When a value
// is refused, the error position tells which of the two parameters was at fault.
class InfoSelectPartiel : public CFixtureOperandes {};

COpExpression* pclParam(unsigned n, const wchar_t* pszNom, int nDebut) {
    // The end column is inclusive: {n} starting at 6 covers 6 to 8.
    CInfoToken cl(nDebut, nDebut + static_cast<int>(std::wcslen(pszNom)) - 1);
    return new COpParametre(n, pszNom, ePARAM_NOMME, &cl);
}

// Both writers run on the same string whatever the option is. Each must answer true even when it
// has nothing to write, and a TOP clause must keep its text through the LIMIT call.
std::wstring TexteClause(CInfoSelectPartiel& cl) {
    CXYString<wchar_t> s;
    EXPECT_TRUE(cl.bGetSQL_TopBottom(&s));
    EXPECT_TRUE(cl.bGetSQL_Limit(&s, CGetSqlFlags()));
    return s.pszGet();
}

TEST_F(InfoSelectPartiel, SqlText) {
    struct Cas {
        eOPTIONSELECTPARTIEL e;
        // The two LIMIT forms order their numbers differently: count 10 with offset 20 gives LIMIT
        // 20,10, while the OFFSET form writes the count first. An offset of 0 is still written, as
        // in LIMIT 0,10.
        int nNb, nOffset, bPourcent;
        const wchar_t* pszAttendu;
    } tab[] = {
        {eSELECTPARTIEL_AUCUN, 5, 0, 0, L""},
        {eSELECTPARTIEL_TOP, 5, 0, 0, L"TOP 5 "},
        {eSELECTPARTIEL_TOP, 5, 0, 1, L"TOP 5 PERCENT "},
        {eSELECTPARTIEL_BOTTOM, 3, 0, 0, L"BOTTOM 3 "},
        {eSELECTPARTIEL_LIMIT, 10, 0, 0, L"LIMIT 0,10 "},
        {eSELECTPARTIEL_LIMIT, 10, 20, 0, L"LIMIT 20,10 "},
        {eSELECTPARTIEL_LIMIT_OFFSET, 10, 5, 0, L"LIMIT 10  OFFSET 5"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszAttendu)));
        CInfoSelectPartiel cl;
        cl.SetSelectPartiel(c.e, c.nNb, c.nOffset, c.bPourcent);
        // The comparison is exact, spaces included, because the spacing differs between forms:
        // OFFSET 5 ends without a space, OFFSET {o} with one.
        EXPECT_EQ(TexteClause(cl), c.pszAttendu);
        // A copy writes the same text.
        CInfoSelectPartiel clCopie;
        clCopie.CopieSimple(cl);
        EXPECT_EQ(TexteClause(clCopie), c.pszAttendu);
    }
    // Parameters write their own text in place of the numbers.
    CInfoSelectPartiel cl;
    cl.SetSelectPartiel(eSELECTPARTIEL_LIMIT_OFFSET, pclParam(1, L"{n}", 6), pclParam(2, L"{o}", 17), 0);
    EXPECT_EQ(TexteClause(cl), L"LIMIT {n}   OFFSET {o} ");
    CInfoSelectPartiel clCopie;
    clCopie.CopieSimple(cl);
    // The copy has a parameter object of its own, so the pointers differ while the text is the
    // same.
    EXPECT_NE(clCopie.pclGetNbEnreg(), cl.pclGetNbEnreg());
    EXPECT_EQ(TexteClause(clCopie), L"LIMIT {n}   OFFSET {o} ");
    CInfoSelectPartiel clTop;
    clTop.SetSelectPartiel(eSELECTPARTIEL_TOP, pclParam(1, L"{n}", 4), 0, 1);
    EXPECT_EQ(TexteClause(clTop), L"TOP {n}  PERCENT ");
}

CAny Entier(int n) {
    CAny cl;
    // The type is set first, since SetValue is given only the address of the value.
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return cl;
}
CAny ChaineW(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}
CAny Reel(double d) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLR8);
    cl.SetValue(&d);
    return cl;
}
CAny Nul() {
    // The value stays a typed integer 0; the added flag alone makes it NULL.
    CAny cl = Entier(0);
    cl.AjouteFlags(ANY_FLAG_NULL);
    return cl;
}

// LIMIT {n} OFFSET {o} (the count at column 6, the offset at 17) with
// values given by name; a missing value is a NULL one.
TEST_F(InfoSelectPartiel, ParameterReplacement) {
    struct Cas {
        const char* pszNom;
        const CAny* pclNb;
        // Must not be null, as the loop dereferences it. A null pclNb, by contrast, means that no
        // value named n is supplied.
        const CAny* pclOffset;
        bool bOk;
        eOPTIONSELECTPARTIEL eApres;
        // Read only for rows that succeed; the loop leaves a failing row before comparing them.
        int nNb, nOffset;
        int nErreur, nColonne;
    };
    const CAny cl10 = Entier(10), cl5 = Entier(5), clNul = Nul(), clMoins = Entier(-1), clAbc = ChaineW(L"abc"),
               cl37 = Reel(3.7), clTexte7 = ChaineW(L"7");
    const Cas tab[] = {
        {"numbers", &cl10, &cl5, true, eSELECTPARTIEL_LIMIT_OFFSET, 10, 5, 0, 0},
        {"text number", &clTexte7, &cl5, true, eSELECTPARTIEL_LIMIT_OFFSET, 7, 5, 0, 0},
        {"null count: off, offset not read", &clNul, &clAbc, true, eSELECTPARTIEL_AUCUN, 0, 0, 0, 0},
        {"missing count", nullptr, &cl5, true, eSELECTPARTIEL_AUCUN, 0, 0, 0, 0},
        {"null offset: from the start", &cl10, &clNul, true, eSELECTPARTIEL_LIMIT_OFFSET, 10, 0, 0, 0},
        {"negative count", &clMoins, &cl5, false, eSELECTPARTIEL_LIMIT_OFFSET, 0, 0, 61, 6},
        {"text count", &clAbc, &cl5, false, eSELECTPARTIEL_LIMIT_OFFSET, 0, 0, 61, 6},
        {"negative offset", &cl10, &clMoins, false, eSELECTPARTIEL_LIMIT_OFFSET, 10, 0, 61, 17},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CInfoSelectPartiel cl;
        cl.SetSelectPartiel(eSELECTPARTIEL_LIMIT_OFFSET, pclParam(1, L"{n}", 6), pclParam(2, L"{o}", 17), 0);
        CAny clNb = c.pclNb ? *c.pclNb : CAny(), clOffset = *c.pclOffset;
        CParameterValueSet clValeurs;
        // The value's name has no braces: n supplies the parameter written {n}.
        if (c.pclNb) clValeurs.AjouteValeurNom(L"n", &clNb);
        clValeurs.AjouteValeurNom(L"o", &clOffset);
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        // The count is settled before the offset. With a NULL count the clause is switched off and
        // the text abc given as offset raises no error.
        EXPECT_EQ(cl.bRemplaceParametre(clValeurs, &clErreur), c.bOk);
        // A refused value leaves the option as it was, LIMIT_OFFSET.
        EXPECT_EQ(cl.eGetOption(), c.eApres);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.nErreur);
        if (c.nErreur) {
            EXPECT_EQ(clErreur.stGetPosition().left, c.nColonne);
            continue;
        }
        // Success drops both parameter expressions, and the plain numbers take over, 0 and 0 when
        // the clause was switched off.
        EXPECT_EQ(cl.pclGetNbEnreg(), nullptr);
        EXPECT_EQ(cl.pclGetOffset(), nullptr);
        EXPECT_EQ(cl.nGetNbEnreg(), c.nNb);
        EXPECT_EQ(cl.nGetOffset(), c.nOffset);
    }
}

// A real count takes the base library's conversion to a 4-byte integer.
TEST_F(InfoSelectPartiel, RealCountConverts) {
    // The expected count is computed by the same conversion instead of being written as 3 or 4, so
    // the test does not depend on how 3.7 is rounded.
    CAny clAttendu = Reel(3.7);
    ASSERT_LT(clAttendu.__nCastTo(ANYTYPE_KLI4, nullptr, 1), 100);
    int nAttendu = -1;
    ASSERT_LT(clAttendu.nGetI4(&nAttendu), 100);
    CInfoSelectPartiel cl;
    cl.SetSelectPartiel(eSELECTPARTIEL_TOP, pclParam(1, L"{n}", 4), 0, 0);
    CAny clValeur = Reel(3.7);
    CParameterValueSet clValeurs;
    clValeurs.AjouteValeurNom(L"n", &clValeur);
    EXPECT_TRUE(cl.bRemplaceParametre(clValeurs, nullptr));
    EXPECT_EQ(cl.nGetNbEnreg(), nAttendu);
}

// The count and offset as expressions: a literal for a number (0 without
// offset), the parameter itself otherwise.
TEST_F(InfoSelectPartiel, CountAndOffsetExpressions) {
    CInfoSelectPartiel cl;
    cl.SetSelectPartiel(eSELECTPARTIEL_TOP, 8, 0, 0);
    // Both getters hand the caller a reference, which the loop gives back with dwRelease.
    const std::pair<COpExpression*, int> tab[] = {{cl.piGetPartielNbElement(), 8}, {cl.piGetPartielOffset(), 0}};
    for (const auto& [pclExp, nAttendu] : tab) {
        CAny clValeur;
        pclExp->Evalue(&clValeur);
        int n = -1;
        EXPECT_LT(clValeur.nGetI4(&n), 100);
        EXPECT_EQ(n, nAttendu);
        pclExp->dwRelease();
    }
    COpExpression* pclP = pclParam(1, L"{n}", 4);
    cl._SetNbEnreg(pclP);
    COpExpression* pcl = cl.piGetPartielNbElement();
    EXPECT_EQ(pcl, pclP);
    // One reference belongs to the clause and one to the caller of piGetPartielNbElement; the
    // release below returns only the caller's.
    EXPECT_EQ(pclP->dwGetRefCount(), 2u);
    pcl->dwRelease();
}

}  // namespace
