// CAST: the worked examples (date completion, cuts to the declared size,
// decimals), each target's language type, the checks of the declared size,
// NULL and buffers.
#include <gtest/gtest.h>

#include <string>

#include "sql/expressions/SQLType.h"
#include "sql/fonctions/FonctionCast.h"
#include "sql/types/ConversionTypes.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

// Builds CAST nodes from numeric target codes and runs them through the check, the evaluation and
// the type and text queries. C doesn't register its node, so callers pass it to Garde, Evalue or
// nErreurVerifie.
class FonctionCast : public CFixtureFonctions {
protected:
    // Built as the grammar builds it, from the parsed SQL type.
    CFonctionCast* C(COpExpression* a, int eCible, int nTaille = 0, int nDecimales = 0) {
        // The node takes over the new CSQLType and destroys it, so nothing here may keep or delete
        // that pointer.
        return new CFonctionCast(static_cast<eOPEXPRESSION>(135), a, new CSQLType(eCible, nTaille, nDecimales),
                                 &m_requete);
    }
    // The error the check raises (0: accepted).
    int nErreurVerifie(CFonctionCast* pcl) {
        Garde(pcl);
        // A fresh error object for each call, so that the code returned below belongs to this
        // check alone.
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        return pcl->bVerifie(&clCorrecteur, 0) ? 0 : clErreurs.nGetDerniereErreur();
    }
};

TEST_F(FonctionCast, WorkedExamples) {
    struct SCas {
        CAny clArgument;
        int eCible, nTaille, nDecimales;
        std::wstring sAttendu;
        uint16_t wType;
    };
    // Sizes cut only some targets: with size 3, 2 and 29 shorten "abcdef" or its like, while 15
    // and 30 keep the whole text. Decimals are truncated, not rounded. 99999999.999 with precision
    // 10 and 2 decimals shows why it matters: rounding would give 100000000.00, eleven digits,
    // where truncation gives 99999999.99, which fits.
    const SCas tab[] = {
        {Texte(L"2024", ANYTYPE_KLDSTRA), 14, 0, 0, sTexte(Valeur(L"20240101", ANYTYPE_KLDATEA)), ANYTYPE_KLDATEA},
        {Texte(L"202403"), 14, 0, 0, sTexte(Valeur(L"20240301", ANYTYPE_KLDATEA)), ANYTYPE_KLDATEA},
        {Texte(L"20240305"), 14, 0, 0, sTexte(Valeur(L"20240305", ANYTYPE_KLDATEA)), ANYTYPE_KLDATEA},
        {Texte(L"abcdef"), 2, 3, 0, L"abc", ANYTYPE_KLDSTRA},
        {Texte(L"ab"), 2, 3, 0, L"ab", ANYTYPE_KLDSTRA},
        {Texte(L"\u00e9t\u00e9s"), 29, 3, 0, L"\u00e9t\u00e9", ANYTYPE_KLDSTRW},
        {Texte(L"abcdef"), 15, 3, 0, L"abcdef", ANYTYPE_KLDSTRA},
        {Texte(L"abcdef"), 30, 3, 0, L"abcdef", ANYTYPE_KLDSTRW},
        {Texte(L"42"), 5, 0, 0, L"42", ANYTYPE_KLI4},
        {Reel(7.0), 19, 0, 0, L"7", ANYTYPE_KLI8},
        {Texte(L"123.456"), 31, 10, 2, L"123.45", ANYTYPE_KLDECIMAL},
        {Texte(L"-1.5"), 31, 10, 3, L"-1.5", ANYTYPE_KLDECIMAL},
        {Texte(L"99999999.999"), 31, 10, 2, L"99999999.99", ANYTYPE_KLDECIMAL},
        {Null(), 2, 3, 0, L"NULL", 0},
        {Null(), 31, 10, 2, L"NULL", 0},
    };
    for (const SCas& c : tab) {
        CAny cl;
        // An unexpected conversion error is recorded against its row and the loop goes on, so one
        // bad row doesn't hide the rest.
        try {
            cl = Evalue(C(Lit(c.clArgument), c.eCible, c.nTaille, c.nDecimales));
        } catch (_CXErrorModule28& e) {
            ADD_FAILURE() << sEtroit(sTexte(c.clArgument)) << " AS " << c.eCible << ": " << e.nGetUserErrorCode();
            continue;
        }
        EXPECT_EQ(sTexte(cl), c.sAttendu) << sEtroit(sTexte(c.clArgument)) << " AS " << c.eCible;
        // Zero marks the NULL rows, whose language type is left unchecked.
        if (c.wType) {
            EXPECT_EQ(cl.nGetTypeCode(), c.wType) << sEtroit(sTexte(c.clArgument)) << " AS " << c.eCible;
        }
    }
}

// Binary targets: a buffer keeps its bytes; the binary target is cut, the
// binary memo is not.
TEST_F(FonctionCast, BuffersAndBinaries) {
    // The zero byte in second place shows whether lengths are kept: code that treated the buffer
    // as a C string would stop after "a".
    const char aby[] = {'a', 0, 'b', 'c', 'd'};
    CAny clBuffer;
    clBuffer.__SetType(ANYTYPE_KLBUFFER);
    clBuffer.SetValue(aby, 5);
    // Asks for the size first, then fills a string of that length, so embedded zeros survive. An
    // empty value skips the fill.
    auto Octets = [](const CAny& cl) {
        TAILLEANY n = 0;
        cl.nGetUtilDataSize(&n);
        std::string s(static_cast<size_t>(n), '\0');
        if (n) cl.nFillUtilDataBuffer(s.data());
        return s;
    };
    // Target 18 gets the default size 0 and still keeps all five bytes. Target 23 below obeys its
    // size literally: 3 keeps 'a', 0, 'b', and 0 keeps nothing.
    const CAny cl18 = Evalue(C(Lit(clBuffer), 18));
    EXPECT_EQ(cl18.nGetTypeCode(), ANYTYPE_KLBIN);
    EXPECT_EQ(Octets(cl18), std::string(aby, 5));
    EXPECT_EQ(Octets(Evalue(C(Lit(clBuffer), 23, 3))), std::string(aby, 3));
    EXPECT_EQ(Octets(Evalue(C(Lit(clBuffer), 23, 0))), "");
}

TEST_F(FonctionCast, ChecksTypesAndSizes) {
    // For the decimal target, 39 digits, or 6 decimals in a precision of 5, give error 50, while
    // precision 0 passes as undeclared. A negative size gives 51 for the text targets 2 and 29 but
    // is accepted for 5.
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 31, 10, 2)), 0);
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 31, 39, 2)), 50);
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 31, 5, 6)), 50);
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 31, 0, 0)), 0);
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 2, -1, 0)), 51);
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 29, -1, 0)), 51);
    EXPECT_EQ(nErreurVerifie(C(Lit(Entier(1)), 5, -1, 0)), 0);

    // An undeclared precision takes 18 bytes, more than the 16 of precision 38. The text sizes
    // count one character beyond the declared length: 10 + 1 = 11 for target 2, and (10 + 1) * 2 =
    // 22 for target 29.
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 31, 0, 0))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 18);
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 31, 38, 0))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 16);
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 31, 1, 0))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 1);
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 2, 10))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 11);
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 29, 10))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 22);
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 14))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 9);

    // Each target's item type and language type; targets without one give 0.
    const struct {
        int eCible;
        eNQTYPES eNQ;
        uint16_t wKL;
    } tab[] = {{2, NQTYPE_TEXTE, ANYTYPE_KLDSTRA},      {12, NQTYPE_UI1, ANYTYPE_KLUI1},
               {15, NQTYPE_MEMO_TEXTE, ANYTYPE_KLDSTRA}, {18, NQTYPE_MEMO_BINAIRE, ANYTYPE_KLBIN},
               {24, NQTYPE_DATEHEURE, ANYTYPE_KLDATETIME}, {29, NQTYPE_TEXTE_UNICODE, ANYTYPE_KLDSTRW},
               {31, NQTYPE_NUMERIQUE, ANYTYPE_KLDECIMAL}, {37, NQTYPE_UUID256_AUTO, ANYTYPE_KLUUID_256},
               {38, NQTYPE_JSON, ANYTYPE_KLDSTRA},       {8, NQTYPE_AUCUN, 0},
               {40, NQTYPE_AUCUN, 0}};
    for (const auto& c : tab) {
        CFonctionCast* pcl = Garde(C(Lit(Entier(1)), c.eCible, 4));
        EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), c.eNQ) << c.eCible;
        EXPECT_EQ(pcl->vwGetKLType(nullptr), c.wKL) << c.eCible;
    }
}

TEST_F(FonctionCast, TextsEqualityAndCopies) {
    CFonctionCast* pcl = Garde(C(Col(L"c", NQTYPE_TEXTE), 31, 10, 2));
    CXYString<wchar_t> s;
    EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    const std::wstring sSQL = s.pszGet();
    // Only the frame of the text is fixed, its start, the AS and its end; the spelling of the type
    // in between is left open.
    EXPECT_EQ(sSQL.substr(0, 6), L"CAST( ");
    EXPECT_NE(sSQL.find(L" AS "), std::wstring::npos);
    EXPECT_EQ(sSQL.substr(sSQL.size() - 3), L" ) ");
    COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
    EXPECT_TRUE(bEgaux(pclCopie, pcl));
    // Decimals and target take part in equality. The declared size of a text target doesn't:
    // target 2 with size 10 equals target 2 with size 5.
    EXPECT_FALSE(bEgaux(Garde(C(Col(L"c", NQTYPE_TEXTE), 31, 10, 3)), pcl));
    EXPECT_FALSE(bEgaux(Garde(C(Col(L"c", NQTYPE_TEXTE), 2, 10, 2)), pcl));
    EXPECT_TRUE(bEgaux(Garde(C(Col(L"c", NQTYPE_TEXTE), 2, 10)), Garde(C(Col(L"c", NQTYPE_TEXTE), 2, 5))));
    // The answer follows the target rather than the operand: an integer literal cast to 7 is not
    // precise, an R8 column cast to 5 is.
    EXPECT_FALSE(Garde(C(Lit(Entier(1)), 7))->vbPrecise());
    EXPECT_TRUE(Garde(C(Col(L"c", NQTYPE_R8), 5))->vbPrecise());
    // A value that does not convert is a module error.
    EXPECT_THROW(Evalue(C(Lit(Texte(L"abc")), 5)), _CXErrorModule28);
    // So is a decimal whose integer digits do not fit the declared precision.
    EXPECT_THROW(Evalue(C(Lit(Texte(L"123.4")), 31, 4, 2)), _CXErrorModule28);
    // The text that makes Evalue throw makes bEvalue return false. After a true return the
    // converted value is held in the node and read through pclGetValeur.
    CFonctionCast* pclErreur = Garde(C(Lit(Texte(L"abc")), 5));
    EXPECT_FALSE(pclErreur->bEvalue());
    CFonctionCast* pclBon = Garde(C(Lit(Texte(L"12")), 5));
    EXPECT_TRUE(pclBon->bEvalue());
    EXPECT_EQ(sTexte(*pclBon->pclGetValeur()), L"12");
}


// The node takes the parsed type over: it reads its target, size and
// decimals, then destroys it (so it leaves the parser's list of loose
// objects), as the node built from the plain values would be.
TEST_F(FonctionCast, BuiltFromAParsedType) {
    CZList clObjets;
    auto* pclType = new CSQLType(31, 10, 2);
    // Linking the type into a list makes its destruction visible: the list can be alone again only
    // once the type has left it. pclType must not be used after the constructor call.
    clObjets.InsereApres(pclType);
    CFonctionCast* pcl = Garde(new CFonctionCast(static_cast<eOPEXPRESSION>(135), Lit(Texte(L"1.239")), pclType,
                                                 &m_requete));
    EXPECT_TRUE(clObjets.bSeul());
    EXPECT_EQ(pcl->eGetCible(), 31);
    EXPECT_EQ(pcl->nGetTailleDeclaree(), 10);
    EXPECT_EQ(pcl->nGetPartieDecimale(), 2);
    EXPECT_EQ(pcl->eGetTypeNQ(), NQTYPE_NUMERIQUE);
    // The second constructor takes target, size and decimals directly; both ways must give equal
    // nodes.
    CFonctionCast* pclValeurs = Garde(new CFonctionCast(static_cast<eOPEXPRESSION>(135), Lit(Texte(L"1.239")),
                                                        static_cast<_eHITEMTYPE>(31), 10, 2, &m_requete));
    EXPECT_TRUE(bEgaux(pcl, pclValeurs));
    EXPECT_EQ(sTexte(Evalue(pcl)), L"1.23");
    // A target without a database type gives no type.
    EXPECT_EQ(Garde(C(Lit(Entier(1)), 8))->eGetTypeNQ(), NQTYPE_AUCUN);
}
