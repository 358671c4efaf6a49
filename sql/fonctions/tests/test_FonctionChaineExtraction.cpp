// Substring, pad, concatenation, trim, replace, translate and overlay: the
// worked examples as one table, compared with SQLite where its functions
// agree (substr, replace, trim, ltrim, rtrim and || on ASCII texts); wide
// texts, typing, SQL texts and the bounds of the results.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "sql/fonctions/FonctionChaineExtraction.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/operandes/ListesAnalyse.h"

namespace {

// An argument of the table: absent, NULL, a number or an 8-bit text.
struct SArg {
    // ABSENT and NUL must stay apart: the first leaves the operand out, the second passes a
    // literal NULL. ABSENT is the default, so {} in a row means no operand.
    enum { ABSENT, NUL, NOMBRE, TEXTE } e = ABSENT;
    int n = 0;
    const wchar_t* psz = nullptr;
    SArg() = default;
    // The constructors are implicit so that rows can mix bare numbers and texts. A bare 0 matches
    // int exactly and is the number zero, never a null pointer.
    SArg(int v) : e(NOMBRE), n(v) {}
    // A null pointer is NULL and not ABSENT, which is why rows write SArg(nullptr) for it.
    SArg(const wchar_t* p) : e(p ? TEXTE : NUL), psz(p) {}
};

}  // namespace

class FonctionChaineExtraction : public CFixtureFonctions {
protected:
    // ABSENT falls to the default branch and gives a null pointer, the same value X uses for
    // operands that are not passed.
    COpExpression* Arg(const SArg& a) {
        switch (a.e) {
            case SArg::NUL: return Lit(Null());
            case SArg::NOMBRE: return Lit(Entier(a.n));
            case SArg::TEXTE: return Lit(Texte(a.psz, ANYTYPE_KLDSTRA));
            default: return nullptr;
        }
    }
    CFonctionChaineExtraction* X(int eOp, COpExpression* a, COpExpression* b = nullptr, COpExpression* c = nullptr,
                                 COpExpression* d = nullptr) {
        return new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(eOp), a, b, c, d, &m_requete);
    }
    // Code 88 is the list form of concatenation: the first operand is passed alone and the others
    // through a CParameterList. The first element is read without a test, so the list must hold at
    // least one argument.
    CFonctionChaineExtraction* Concat(std::initializer_list<SArg> args) {
        auto* pclListe = new CParameterList;
        auto it = args.begin();
        COpExpression* pclPremier = Arg(*it++);
        for (; it != args.end(); ++it) pclListe->AddParameter(Arg(*it));
        return new CFonctionChaineExtraction(static_cast<eOPEXPRESSION>(88), pclPremier, pclListe, &m_requete);
    }
};

TEST_F(FonctionChaineExtraction, WorkedExamplesAgainstSQLite) {
    // Substring starts count from 1. With code 51 a start of 0 reads as 1, so 0 with length 2
    // gives "ab"; -2 counts from the end and gives "ef"; -7 lies before the first character and
    // gives an empty text. Negative lengths give an empty text as well. Padding "x" to 6 with "ab"
    // needs five characters, hence "ababa" before it or "babab"-free "ababa" after it. A target
    // shorter than the text keeps its first characters on both sides, and an empty filler means
    // spaces.
    struct SCas {
        int eOp;
        SArg a, b, c, d;
        const wchar_t* pszAttendu;  // null: NULL
        const char* pszSQLite;      // the same in SQLite, when it agrees
    };
    // Codes 52, 53 and 146 strip a set of characters, so "xa" takes "xxabc" down to "bc". Codes 81
    // to 83 strip a whole string, so "ab" leaves the "xa" of "abxa". Replacement resumes after
    // each match: "aaaa" with "aa" to "b" is "bb". Translate drops a character without a
    // counterpart and uses the first of two duplicates, so "aab" with "aa" to "xy" is "xxb".
    // Overlay replaces as many characters as it inserts unless a length is given; length 0 only
    // inserts, and a start of 0 reads as 1.
    const SCas tab[] = {
        {42, L"abcdef", 0, {}, {}, L"", nullptr},
        {42, L"abcdef", -1, {}, {}, L"", nullptr},
        {42, L"abcdef", 10, {}, {}, L"abcdef", nullptr},
        {42, L"abcdef", 3, {}, {}, L"abc", "substr('abcdef',1,3)"},
        {43, L"abcdef", 2, {}, {}, L"ef", "substr('abcdef',-2)"},
        {42, SArg(nullptr), 3, {}, {}, nullptr, nullptr},
        {42, L"abc", SArg(nullptr), {}, {}, nullptr, nullptr},
        {51, L"abcdef", 0, 2, {}, L"ab", nullptr},
        {51, L"abcdef", -2, {}, {}, L"ef", "substr('abcdef',-2)"},
        {51, L"abcdef", -7, {}, {}, L"", nullptr},
        {51, L"abcdef", 7, {}, {}, L"", "substr('abcdef',7)"},
        {51, L"abcdef", 2, 0, {}, L"", "substr('abcdef',2,0)"},
        {51, L"abcdef", 2, -1, {}, L"", nullptr},
        {76, L"abcdef", 2, 3, {}, L"bcd", "substr('abcdef',2,3)"},
        {50, L"abcdef", 3, {}, {}, L"cdef", "substr('abcdef',3)"},
        {44, L"abcdef", 2, 100, {}, L"bcdef", "substr('abcdef',2,100)"},
        {51, L"", 1, 2, {}, L"", "substr('',1,2)"},
        {86, L"x", 6, L"ab", {}, L"ababax", nullptr},
        {87, L"x", 6, L"ab", {}, L"xababa", nullptr},
        {86, L"abcdef", 3, {}, {}, L"abc", nullptr},
        {87, L"abcdef", 3, {}, {}, L"abc", nullptr},
        {86, L"x", 3, L"", {}, L"  x", nullptr},
        {86, L"x", 0, L"ab", {}, L"", nullptr},
        {86, L"x", 3, SArg(nullptr), {}, nullptr, nullptr},
        {149, L"ab", L"cd", {}, {}, L"abcd", "'ab' || 'cd'"},
        {149, L"ab", SArg(nullptr), {}, {}, nullptr, "'ab' || NULL"},
        {52, L"xxabc", L"x", {}, {}, L"abc", "ltrim('xxabc','x')"},
        {52, L"xxabc", L"xa", {}, {}, L"bc", "ltrim('xxabc','xa')"},
        {52, L"xxx", L"x", {}, {}, L"", "ltrim('xxx','x')"},
        {52, L"abc", L"", {}, {}, L"abc", "ltrim('abc','')"},
        {53, L"   ", {}, {}, {}, L"", "rtrim('   ')"},
        {53, L"abcxx", L"x", {}, {}, L"abc", "rtrim('abcxx','x')"},
        {80, L"  a b  ", {}, {}, {}, L"a b", "trim('  a b  ')"},
        {146, L"  a b  ", {}, {}, {}, L"a b", "trim('  a b  ')"},
        {146, L"xyaxy", L"xy", {}, {}, L"a", "trim('xyaxy','xy')"},
        {146, L"abc", L"", {}, {}, L"abc", nullptr},
        {82, L"ababxab", L"ab", {}, {}, L"xab", nullptr},
        {83, L"xabab", L"ab", {}, {}, L"x", nullptr},
        {81, L"abxa", L"ab", {}, {}, L"xa", nullptr},
        {81, L"abab", L"ab", {}, {}, L"", nullptr},
        {80, L"abc", SArg(nullptr), {}, {}, nullptr, "trim('abc',NULL)"},
        {84, L"aaaa", L"aa", L"b", {}, L"bb", "replace('aaaa','aa','b')"},
        {84, L"abc", L"b", {}, {}, L"ac", nullptr},
        {84, L"abc", L"", L"x", {}, L"abc", "replace('abc','','x')"},
        {84, L"abcabc", L"bc", L"XYZ", {}, L"aXYZaXYZ", "replace('abcabc','bc','XYZ')"},
        {84, L"abc", SArg(nullptr), L"x", {}, nullptr, "replace('abc',NULL,'x')"},
        {85, L"abcabc", L"ab", L"x", {}, L"xcxc", nullptr},
        {85, L"aab", L"aa", L"xy", {}, L"xxb", nullptr},
        {147, L"abcdef", L"XY", 3, {}, L"abXYef", nullptr},
        {147, L"abcdef", L"XY", 3, 0, L"abXYcdef", nullptr},
        {147, L"abcdef", L"XY", 7, {}, L"abcdefXY", nullptr},
        {147, L"abcdef", L"XY", 0, {}, L"XYcdef", nullptr},
        {147, L"abcdef", L"XY", 3, 100, L"abXY", nullptr},
        {147, L"", L"XY", 3, {}, L"XY", nullptr},
    };
    for (const SCas& c : tab) {
        const CAny cl = Evalue(X(c.eOp, Arg(c.a), Arg(c.b), Arg(c.c), Arg(c.d)));
        // sTexte writes a null value as "NULL", so the expected side takes the same form.
        const std::wstring sAttendu = c.pszAttendu ? c.pszAttendu : L"NULL";
        const std::string sCas = std::to_string(c.eOp) + " " + sEtroit(c.a.psz ? c.a.psz : L"");
        EXPECT_EQ(sTexte(cl), sAttendu) << sCas;
        // SQLite is compared with the expected text and not with the node's result. This checks
        // the table itself, and a row without an SQLite text rests on its written value alone.
        if (c.pszSQLite) {
            EXPECT_EQ(sSQLite(c.pszSQLite), sEtroit(sAttendu)) << c.pszSQLite;
        }
    }
    // The number is turned into text inside the list.
    EXPECT_EQ(sTexte(Evalue(Concat({L"a", L"b", 3}))), L"ab3");
    // One NULL makes the whole concatenation NULL, wherever it stands in the list.
    EXPECT_EQ(sTexte(Evalue(Concat({L"a", nullptr, L"b"}))), L"NULL");
    EXPECT_EQ(sSQLite("'a' || NULL || 'b'"), "NULL");
}

// A length from a column read row by row, NULL in a column, and TRANSLATE's
// two lookups (a map for long inputs) giving the same text.
TEST_F(FonctionChaineExtraction, OperandsReadAtEachRow) {
    // A leaf, unlike a literal, can change its value between two evaluations, so it plays the
    // column. The node must read it again each time: a length kept from the first call would still
    // give "ab" after the change to 4.
    CFeuille* pclN = new CFeuille(Entier(2), NQTYPE_I4, &m_requete);
    CFonctionChaineExtraction* pcl = Garde(X(42, Arg(L"abcdef"), pclN));
    CAny cl;
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"ab");
    pclN->m_clValeur = Entier(4);
    pcl->Evalue(&cl);
    EXPECT_EQ(sTexte(cl), L"abcd");
    // The same cl is used again on purpose: the NULL has to replace the "abcd" left by the call
    // before.
    pclN->m_clValeur = Null();
    pcl->Evalue(&cl);
    EXPECT_TRUE(cl.bIsNull());

    std::wstring sLong, sAttendu;
    // The input grows to 240 characters, long enough to count as a long input. Each "abcabc"
    // becomes "xcxc", because b has no counterpart in "x" and is dropped.
    for (int i = 0; i < 40; ++i) {
        sLong += L"abcabc";
        sAttendu += L"xcxc";
    }
    EXPECT_EQ(sTexte(Evalue(X(85, Arg(sLong.c_str()), Arg(L"ab"), Arg(L"x")))), sAttendu);
    // In "baab" the second a and the second b repeat earlier letters, so only b to x and a to y
    // may count, exactly as with "ba" and "xy". A map that let later entries overwrite earlier
    // ones would give z and w instead.
    EXPECT_EQ(sTexte(Evalue(X(85, Arg(sLong.c_str()), Arg(L"baab"), Arg(L"xyzw")))),
              sTexte(Evalue(X(85, Arg(sLong.c_str()), Arg(L"ba"), Arg(L"xy")))));
}

// Wide texts count characters; the result keeps the wide type.
TEST_F(FonctionChaineExtraction, WideTexts) {
    auto Large = [&](const wchar_t* psz) { return new CFeuille(Texte(psz), NQTYPE_TEXTE_UNICODE, &m_requete); };
    CFonctionChaineExtraction* pcl = X(42, Large(L"\u00e9t\u00e9"), Arg(2));
    const CAny cl = Evalue(pcl);
    EXPECT_EQ(sTexte(cl), L"\u00e9t");
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_TEXTE_UNICODE);
    // The size follows the constant length of two characters, not the three characters of the
    // source.
    EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 8);
    EXPECT_EQ(sTexte(Evalue(X(51, Large(L"\u20ac\u00e9\u00e8x"), Arg(2), Arg(2)))), L"\u00e9\u00e8");
    // The filler is an 8-bit literal and the text is wide, so the filler has to be widened before
    // the two are joined. The same holds for both operands of the replacement below.
    EXPECT_EQ(sTexte(Evalue(X(86, Large(L"\u00e9"), Arg(3), Arg(L"\u00e0")))), L"\u00e0\u00e0\u00e9");
    EXPECT_EQ(sTexte(Evalue(X(84, Large(L"\u00e9a\u00e9"), Arg(L"\u00e9"), Arg(L"e")))), L"eae");
}

TEST_F(FonctionChaineExtraction, TypesFoldingAndTexts) {
    // Only types are asked for here; none of these nodes is evaluated, so the number 3 can serve
    // as second operand for every code. Code 42 keeps the column's type even when the length
    // varies, since it can only shorten the text. Code 86 becomes a memo when its length is not
    // constant, and 84 always does because a replacement can lengthen the text. An integer column
    // gives a plain text.
    struct {
        int eOp;
        eNQTYPES eTexte;
        bool bConstant;
        eNQTYPES eAttendu;
    } tab[] = {
        {42, NQTYPE_TEXTE, true, NQTYPE_TEXTE},          {42, NQTYPE_TEXTE, false, NQTYPE_TEXTE},
        {42, NQTYPE_MEMO_TEXTE, false, NQTYPE_MEMO_TEXTE}, {84, NQTYPE_TEXTE, true, NQTYPE_MEMO_TEXTE},
        {84, NQTYPE_TEXTE_UNICODE, true, NQTYPE_MEMO_UNICODE}, {86, NQTYPE_TEXTE, true, NQTYPE_TEXTE},
        {86, NQTYPE_TEXTE, false, NQTYPE_MEMO_TEXTE},    {52, NQTYPE_MEMO_UNICODE, true, NQTYPE_MEMO_UNICODE},
        {52, NQTYPE_I4, true, NQTYPE_TEXTE},
    };
    for (const auto& c : tab) {
        COpExpression* pclDeux =
            c.bConstant ? Arg(3) : static_cast<COpExpression*>(new CFeuille(Entier(3), NQTYPE_I4, &m_requete));
        CFonctionChaineExtraction* pcl = Garde(X(c.eOp, Col(L"t", c.eTexte), pclDeux));
        EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), c.eAttendu) << c.eOp << " " << c.eTexte;
    }
    // A constant length or start leaves the operand walk and is written as a
    // number; each SUBSTRING form keeps its syntax.
    CFonctionChaineExtraction* pclFrom = Garde(X(76, Col(L"s", NQTYPE_TEXTE), Arg(2), Arg(3)));
    CFonctionChaineExtraction* pclVirgule = Garde(X(51, Col(L"s", NQTYPE_TEXTE), Arg(2), Arg(3)));
    // The constants are folded into the node as numbers, where both the SQL text and the size find
    // them.
    EXPECT_EQ(pclFrom->nGetVal1(), 2);
    EXPECT_EQ(pclFrom->nGetVal2(), 3);
    unsigned n = 0;
    // Each call moves n on, so the order of these two lines matters: the column comes first, then
    // null, since 2 and 3 are no longer operands.
    EXPECT_NE(pclFrom->vpclGetOperande(n), nullptr);
    EXPECT_EQ(pclFrom->vpclGetOperande(n), nullptr);
    EXPECT_NE(sNormalise(pclFrom).find(L" SUBSTRING("), std::wstring::npos);
    EXPECT_NE(sNormalise(pclFrom).find(L" FROM 2 FOR 3)"), std::wstring::npos);
    EXPECT_NE(sNormalise(pclVirgule).find(L",2,3)"), std::wstring::npos);
    EXPECT_EQ(pclFrom->eGetTypeNQ(nullptr, &m_requete, nullptr), NQTYPE_TEXTE);
    // The column's own size plays no part: the constant length 3 bounds the result.
    EXPECT_EQ(pclFrom->nGetTaillePhysique(nullptr, &m_requete, nullptr, 0), 3);
    CXYString<wchar_t> s;
    EXPECT_TRUE(Garde(X(82, Col(L"s", NQTYPE_TEXTE), Arg(L"ab")))->vbGetSQL(&s, nullptr, CGetSqlFlags()));
    EXPECT_EQ(std::wstring(s.pszGet()).substr(0, 14), L"TRIM(LEADING  ");
    // Duplicates and equality.
    COpExpression* pclCopie = Garde(pclFrom->Duplique(0, 0));
    EXPECT_TRUE(bEgaux(pclCopie, pclFrom));
    // Both nodes read the same column with 2 and 3 and differ only in their code, 76 against 51,
    // so equality must compare the code as well.
    EXPECT_FALSE(bEgaux(pclCopie, pclVirgule));
    // The list form needs its own check: a copy that lost the parameter list would give "a" and
    // not "ab".
    EXPECT_EQ(sTexte(Evalue(Garde(Concat({L"a", L"b"}))->Duplique(0, 0))), L"ab");
}

// Results beyond the string limit are a module error, not an allocation.
TEST_F(FonctionChaineExtraction, BoundedResults) {
    try {
        // Without a filler operand the padding is spaces; the limit must hold on this path as well
        // as with the two-character filler below.
        Evalue(X(86, Arg(L"x"), Arg(INT_MAX)));
        ADD_FAILURE() << "nothing thrown";
    } catch (_CXErrorModule28&) {
    }
    EXPECT_THROW(Evalue(X(87, Arg(L"x"), Arg(INT_MAX), Arg(L"ab"))), _CXErrorModule28);
    // A negative length is settled as empty before any subtraction. INT_MIN less the text's length
    // of 1 would overflow.
    EXPECT_EQ(sTexte(Evalue(X(86, Arg(L"x"), Arg(INT_MIN)))), L"");
    // The held value of a node whose result is too large is a failed
    // evaluation, not an exception.
    CFonctionChaineExtraction* pclTropLong = Garde(X(86, Arg(L"x"), Arg(INT_MAX)));
    EXPECT_FALSE(pclTropLong->bEvalue());
    // The same node with a small length succeeds, which ties the failure above to the size of the
    // result.
    EXPECT_TRUE(Garde(X(86, Arg(L"x"), Arg(3)))->bEvalue());
}
