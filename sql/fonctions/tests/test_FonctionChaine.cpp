// The character-code functions: the worked examples, CHAR and UNICODE
// against SQLite, NULL through every kind, SQL and normalised texts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/text/STRLocale.h"
#include "host/services/HostInfoLocale.h"
#include "sql/fonctions/FonctionChaine.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

// Evaluates one-operand nodes chosen by a numeric kind and compares value, language type, size and
// text. F leaves its node unregistered, so callers wrap it in Garde or pass it to Evalue.
class FonctionChaine : public CFixtureFonctions {
protected:
    CFonctionChaine* F(int eOp, COpExpression* a) {
        return new CFonctionChaine(static_cast<eOPEXPRESSION>(eOp), a, &m_requete);
    }
};

TEST_F(FonctionChaine, WorkedExamples) {
    struct SCas {
        int eOp;
        CAny clArgument;
        const wchar_t* pszAttendu;
        uint16_t wType;  // language type of the result
    };
    // Out-of-range input differs by kind. Kind 150 answers NULL for 256 and -1, still typed
    // ANYTYPE_KLCARA; 121 answers an empty text for a negative count; 92 answers an empty text for
    // -1, typed ANYTYPE_KLDSTRW instead of ANYTYPE_KLDSTRA. The text 4294967296 is 2^32 and gives
    // 1 followed by eight zeros, so the value is not cut to 32 bits.
    const SCas tab[] = {
        {90, Texte(L"A"), L"65", ANYTYPE_KLUI2},
        {90, Texte(L""), L"0", ANYTYPE_KLUI2},
        {90, Texte(L"\u00e9t\u00e9", ANYTYPE_KLDSTRA), L"233", ANYTYPE_KLUI2},
        {108, Texte(L"\u20acx"), L"8364", ANYTYPE_KLUI4},
        {108, Texte(L""), L"0", ANYTYPE_KLUI4},
        {150, Entier(65), L"A", ANYTYPE_KLCARA},
        {150, Entier(256), L"NULL", ANYTYPE_KLCARA},
        {150, Entier(-1), L"NULL", ANYTYPE_KLCARA},
        {92, Entier(255), L"FF", ANYTYPE_KLDSTRA},
        {91, Entier(5), L"101", ANYTYPE_KLDSTRA},
        {93, Entier(8), L"10", ANYTYPE_KLDSTRA},
        {92, Entier(0), L"0", ANYTYPE_KLDSTRA},
        {92, Entier(-1), L"", ANYTYPE_KLDSTRW},
        {92, Texte(L"4294967296"), L"100000000", ANYTYPE_KLDSTRA},
        {121, Entier(3), L"   ", ANYTYPE_KLDSTRA},
        {121, Entier(0), L"", ANYTYPE_KLDSTRA},
        {121, Entier(-2), L"", ANYTYPE_KLDSTRA},
    };
    for (const SCas& c : tab) {
        const CAny cl = Evalue(F(c.eOp, Lit(c.clArgument)));
        EXPECT_EQ(sTexte(cl), c.pszAttendu) << c.eOp << " " << sTexte(c.clArgument);
        EXPECT_EQ(cl.nGetTypeCode(), c.wType) << c.eOp << " " << sTexte(c.clArgument);
    }
}

// Every kind over NULL is NULL of its result's language type.
TEST_F(FonctionChaine, NullGivesNullOfTheResultType) {
    const struct {
        int eOp;
        uint16_t wType;
    } tab[] = {{90, ANYTYPE_KLUI2}, {91, ANYTYPE_KLDSTRW}, {108, ANYTYPE_KLUI4}, {150, ANYTYPE_KLCARA},
               {121, ANYTYPE_KLDSTRA}};
    for (const auto& c : tab) {
        const CAny cl = Evalue(F(c.eOp, Lit(Null())));
        EXPECT_TRUE(cl.bIsNull()) << c.eOp;
        CFonctionChaine* pcl = F(c.eOp, Lit(Null()));
        Garde(pcl);
        // The expected type comes from the item type that a second, unevaluated node announces, so
        // a NULL must agree with what the node declares before it runs.
        const uint16_t wAttendu = CGetType::wGetKLTypeFromNQType(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr));
        EXPECT_EQ(Evalue(F(c.eOp, Lit(Null()))).nGetTypeCode(), wAttendu) << c.eOp;
    }
}

// CHAR of the codes 1-255 (SQLite answers the code point's character, the
// same as ours below 128) and UNICODE of a few texts, against SQLite.
TEST_F(FonctionChaine, CharAndUnicodeAgainstSQLite) {
    for (int n : {1, 32, 48, 65, 97, 126, 127}) {
        const std::string s = sSQLite("char(" + std::to_string(n) + ")");
        EXPECT_EQ(sEtroit(sTexte(Evalue(F(150, Lit(Entier(n)))))), s) << n;
    }
    // UTF-8 bytes of one to four per character. Only the first character counts: "~x" gives 126,
    // the euro sign 8364. The four-byte text is code point 128512, beyond 16 bits, so a result
    // based on a single 16-bit unit would fail.
    for (const char* psz : {"a", "Z", "~x", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3\xa9t\xc3\xa9"}) {
        const std::string sAttendu = sSQLite(std::string("unicode('") + psz + "')");
        const std::wstring w = sLargeDepuisUTF8(psz);
        EXPECT_EQ(sEtroit(sTexte(Evalue(F(108, Lit(Texte(w.c_str())))))), sAttendu) << psz;
    }
}

// CHR: UTF-8 bytes in the UTF-8 character set, else the low byte; both
// sets through a locale service of the host.
TEST_F(FonctionChaine, ChrByCharacterSet) {
    CHostInfoLocale clLocale;
    // The locale service is a global pointer, now aimed at a local object. It has to be put back
    // before clLocale goes out of scope, or later code would use a dead object. The checks in
    // between are EXPECT, not ASSERT, so a failed one still reaches the restoring line.
    IInfoLocale* piAvant = CInformationDLL::ms_piInfoLocale;
    CInformationDLL::ms_piInfoLocale = &clLocale;
    for (int nPage : {65001, 1252}) {
        clLocale.SetCodePage(nPage);
        // 8364 is 0x20AC: under page 65001 it becomes the three bytes E2 82 AC, under 1252 only
        // the low byte AC remains.
        CFonctionChaine* pcl = Garde(F(151, Lit(Entier(8364))));
        CAny cl;
        pcl->Evalue(&cl);
        CAny clOctets = cl;
        std::string s;
        if (nPage == 65001) {
            EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDSTRA);
            const char* psz = nullptr;
            EXPECT_LT(clOctets.nGetPCASTR(&psz), 100);
            // The null guard matters because building a std::string from a null pointer is
            // undefined.
            EXPECT_EQ(std::string(psz ? psz : ""), "\xe2\x82\xac");
            EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_TEXTE);
            EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 7);
            EXPECT_EQ(sTexte(Evalue(F(151, Lit(Entier(0))))), L"");
        } else {
            EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLCARA);
            unsigned char c = 0;
            clOctets.nFillBuffer(&c);
            EXPECT_EQ(c, 0xAC);
            // The declared type and size follow the character set too: a text of size 7 under
            // 65001, a single character of size 1 here.
            EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_CARACTERE);
            EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 1);
        }
    }
    CInformationDLL::ms_piInfoLocale = piAvant;
}

TEST_F(FonctionChaine, TypesSizesAndTexts) {
    CFonctionChaine* pclConstant = Garde(F(121, Lit(Entier(3))));
    EXPECT_EQ(pclConstant->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_TEXTE);
    // With a literal count the size is known in advance, at four bytes per character: 3 * 4 = 12,
    // and (3 + 1) * 4 = 16 when the last argument is 1. Negative and NULL counts are sized as zero
    // characters, leaving (0 + 1) * 4 = 4.
    EXPECT_EQ(pclConstant->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 12);
    EXPECT_EQ(pclConstant->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 16);
    EXPECT_EQ(Garde(F(121, Lit(Entier(-3))))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 4);
    EXPECT_EQ(Garde(F(121, Lit(Null())))->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 4);
    // A column's count changes from row to row, so no length can be fixed beforehand: the node
    // declares a memo of size 8, with key type 0.
    CFonctionChaine* pclColonne = Garde(F(121, Col(L"n", NQTYPE_I4)));
    EXPECT_EQ(pclColonne->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_MEMO_TEXTE);
    EXPECT_EQ(pclColonne->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 8);
    EXPECT_EQ(pclColonne->wGetTypeCle(), 0);

    CFonctionChaine* pcl = Garde(F(92, Lit(Entier(255))));
    CXYString<wchar_t> s;
    EXPECT_TRUE(pcl->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    EXPECT_EQ(std::wstring(s.pszGet()), L"HEX( 255) ");
    // Only the start is compared; unlike the SQL text, the normalised one begins with a space and
    // has none after the parenthesis's name.
    EXPECT_EQ(sNormalise(pcl).substr(0, 5), L" HEX(");
    // A duplicate evaluates alike and shares no node.
    COpExpression* pclCopie = Garde(pcl->Duplique(0, 0));
    EXPECT_NE(pclCopie->pclGetOperande1(), pcl->pclGetOperande1());
    EXPECT_EQ(sTexte(Evalue(pclCopie)), L"FF");
    // The held value.
    EXPECT_TRUE(pcl->bEvalue());
    // The value is read from the node itself, after bEvalue has returned true.
    EXPECT_EQ(sTexte(*pcl->pclGetValeur()), L"FF");
}
