// The bitwise functions and operators against python3's integers, with the
// width and signedness rules written out in python: result types, shifts
// past the width, complements of unsigned types, NULLs, the check's refusal
// of non-integers and the SQL text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionBit.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

namespace {

// Operation kinds that F casts to eOPEXPRESSION. The python script in AgainstPython spells out the
// same numbers, so a renumbering here has to be repeated there.
constexpr int BITAND = 172, BITOR = 173, BITXOR = 174, BITNOT = 175, BITANDNOT = 176, ET = 177, OU = 178, OUX = 179,
              NON = 180, GAUCHE = 181, DROITE = 182;

// Ties one integer type together for both sides of a comparison: the item type goes to the leaf,
// the language type to the value, the width in bits and the sign to python. The four must agree,
// or the node and python would work on different operands.
struct STypeEntier {
    eNQTYPES eNQ;
    uint16_t wKL;
    int nLargeur;
    bool bSigne;
};
constexpr STypeEntier I1{NQTYPE_I1, ANYTYPE_KLI1, 8, true}, UI1{NQTYPE_UI1, ANYTYPE_KLUI1, 8, false},
                      I2{NQTYPE_I2, ANYTYPE_KLI2, 16, true}, UI2{NQTYPE_UI2, ANYTYPE_KLUI2, 16, false},
                      I4{NQTYPE_I4, ANYTYPE_KLI4, 32, true}, UI4{NQTYPE_UI4, ANYTYPE_KLUI4, 32, false},
                      I8{NQTYPE_I8, ANYTYPE_KLI8, 64, true}, UI8{NQTYPE_UI8, ANYTYPE_KLUI8, 64, false};

}  // namespace

// Builds typed integer leaves with E, joins them into a bitwise node with F and turns a result
// back into decimal text with sEntier, so that it can be compared with python's output or a
// literal.
class FonctionBit : public CFixtureFonctions {
protected:
    // A column value of an integer type.
    CFeuille* E(const STypeEntier& t, int64_t n) {
        CAny cl;
        cl.__SetType(t.wKL);
        const uint64_t u = static_cast<uint64_t>(n);
        // SetValue gets only an address here, so the bits are first cut into a variable exactly as
        // wide as the type set above. For UI1, -1 is stored as 255; for I1 the same byte reads as
        // -1.
        switch (t.nLargeur) {
            case 8: { const uint8_t x = static_cast<uint8_t>(u); cl.SetValue(&x); break; }
            case 16: { const uint16_t x = static_cast<uint16_t>(u); cl.SetValue(&x); break; }
            case 32: { const uint32_t x = static_cast<uint32_t>(u); cl.SetValue(&x); break; }
            default: cl.SetValue(&u); break;
        }
        return new CFeuille(cl, t.eNQ, &m_requete);
    }
    CFonctionBit* F(int eOp, COpExpression* a, COpExpression* b = nullptr) {
        return Garde(new CFonctionBit(static_cast<eOPEXPRESSION>(eOp), a, b, &m_requete));
    }
    // The check's diagnostic (0 when it passes).
    // The value as a decimal text of a signed or unsigned integer.
    static std::string sEntier(const CAny& cl) {
        // NULL is answered before the bits are read, so it can't be mistaken for a zero.
        if (cl.bIsNull()) return "NULL";
        uint64_t u = 0;
        cl.nGetBitField_64(u);
        const unsigned t = cl.nGetTypeCode();
        // Relies on the signed type codes being contiguous from ANYTYPE_KLI1 to ANYTYPE_KLI8; a
        // code outside that range is printed as unsigned.
        const bool bSigne = t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLI8;
        if (!bSigne) {
            const int w = t == ANYTYPE_KLUI1 ? 8 : t == ANYTYPE_KLUI2 ? 16 : t == ANYTYPE_KLUI4 ? 32 : 64;
            // Drops bits above the type's width, so a UI1 held as 0xFFFFFFFE prints 254. Width 64
            // is left out because shifting a 64-bit value by 64 is undefined in C++.
            if (w < 64) u &= (1ull << w) - 1;
            return std::to_string(u);
        }
        // No mask here: a narrow signed value has to arrive sign-extended to 64 bits for -2 to
        // print as "-2".
        return std::to_string(static_cast<int64_t>(u));
    }
};

// Every kind over a table of typed operands; python applies the rules: the
// result width is the larger operand width and signed only when both are,
// shifts and complements keep operand 1's type, shift counts are taken
// modulo the width.
TEST_F(FonctionBit, AgainstPython) {
    struct SCas {
        int eOp;
        STypeEntier ta;
        int64_t a;
        STypeEntier tb;
        int64_t b;
    };
    // Rows sit on the edges of the rules. UI1 1 shifted left by 9 uses 9 % 8 = 1 and gives 2; UI1
    // 0x81 shifted by 1 gives 0x102, cut to 2; I2 0x4000 shifted by 1 becomes -32768. I4 -8 OU UI4
    // 1 is unsigned, 4294967289. The complement rows carry a second operand that only fills the
    // python line.
    const SCas tab[] = {
        {BITAND, I4, 12, I4, 10},        {BITOR, I4, 12, I4, 10},        {BITXOR, I4, 12, I4, 10},
        {BITANDNOT, I4, 12, I4, 10},     {BITAND, UI1, 12, UI2, 10},     {ET, I4, -1, I2, -2},
        {OU, I4, -8, UI4, 1},            {OUX, I1, -1, I1, 1},           {BITAND, I8, -1, UI1, 255},
        {BITOR, UI8, -1, I8, 0},         {BITXOR, I2, 0x7fff, I4, -1},   {BITNOT, UI1, 0, UI1, 0},
        {BITNOT, I4, 0, I4, 0},          {NON, UI2, 1, UI2, 0},          {NON, I8, 5, I8, 0},
        {NON, UI8, 0, UI8, 0},           {GAUCHE, UI1, 1, I4, 9},        {GAUCHE, UI1, 0x81, I4, 1},
        {DROITE, I4, -8, I4, 1},         {DROITE, UI4, 0x80000000, I4, 31}, {DROITE, I1, -128, I4, 7},
        {GAUCHE, I8, 1, I4, 63},         {GAUCHE, I8, 1, I4, 64},        {DROITE, UI2, 0x8000, I4, 17},
        {GAUCHE, I2, 0x4000, I4, 1},     {DROITE, I8, INT64_MIN, I4, 63},
    };
    // One line of seven numbers per row, in table order; the answers come back in that order and
    // are matched by position.
    std::string sEntree;
    for (const SCas& c : tab)
        sEntree += std::to_string(c.eOp) + " " + std::to_string(c.a) + " " + std::to_string(c.ta.nLargeur) + " " +
                   std::to_string(c.ta.bSigne) + " " + std::to_string(c.b) + " " + std::to_string(c.tb.nLargeur) +
                   " " + std::to_string(c.tb.bSigne) + "\n";
    // Python integers have no width, so cut wraps the operands before the operation and the result
    // after it: cut(-1, 8, 0) is 255. A signed operand stays negative after cut, which makes >> an
    // arithmetic shift, -8 >> 1 = -4.
    const char* pszPython =
        "import sys\n"
        "def cut(v, w, s):\n"
        "    v &= (1 << w) - 1\n"
        "    return v - (1 << w) if s and v >> (w - 1) else v\n"
        "for l in sys.stdin:\n"
        "    op, a, wa, sa, b, wb, sb = map(int, l.split())\n"
        "    a = cut(a, wa, sa); b = cut(b, wb, sb)\n"
        "    if op in (175, 180):\n"
        "        r, w, s = ~a, wa, sa\n"
        "    elif op in (181, 182):\n"
        "        n = b % wa\n"
        "        r = a << n if op == 181 else a >> n\n"
        "        w, s = wa, sa\n"
        "    else:\n"
        "        w, s = max(wa, wb), sa and sb\n"
        "        r = {172: a & b, 177: a & b, 173: a | b, 178: a | b, 174: a ^ b, 179: a ^ b, 176: a & ~b}[op]\n"
        "    print(cut(r, w, s), w, int(s))\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(pszPython, sEntree, sSortie));
    std::istringstream is(sSortie);
    int nLigne = 0;
    for (const SCas& c : tab) {
        ++nLigne;
        std::string sAttendu;
        // If python printed too few lines, sAttendu stays empty, which sEntier never returns, so
        // the row fails.
        int w = 0, s = 0;
        is >> sAttendu >> w >> s;
        const bool bUn = c.eOp == BITNOT || c.eOp == NON;
        CFonctionBit* pcl = F(c.eOp, E(c.ta, c.a), bUn ? nullptr : E(c.tb, c.b));
        ASSERT_EQ(nVerifie(pcl), 0) << "case " << nLigne;
        CAny cl;
        pcl->Evalue(&cl);
        EXPECT_EQ(sEntier(cl), sAttendu) << "case " << nLigne;
        // Equal text doesn't prove an equal type, since 8 prints alike as I4 or UI8. The sign is
        // therefore taken from the value's language type and the width from the node's item type.
        const unsigned t = cl.nGetTypeCode();
        EXPECT_EQ(t >= ANYTYPE_KLI1 && t <= ANYTYPE_KLI8, s != 0) << "case " << nLigne;
        EXPECT_EQ(CFonctionBit::s_nTailleEntier(pcl->eGetTypeNQ()) * 8, w) << "case " << nLigne;
    }
}

TEST_F(FonctionBit, ResultTypes) {
    struct SCas {
        eNQTYPES a, b, r;
    };
    // At equal width the unsigned type wins, I4 with UI4 giving UI4. The automatic identifiers
    // lead to UI8 whatever their own size, even IDAUTO4 beside I1.
    const SCas tab[] = {
        {NQTYPE_I4, NQTYPE_I2, NQTYPE_I4},       {NQTYPE_I4, NQTYPE_UI4, NQTYPE_UI4},
        {NQTYPE_UI1, NQTYPE_UI2, NQTYPE_UI2},    {NQTYPE_IDAUTO4, NQTYPE_I1, NQTYPE_UI8},
        {NQTYPE_IDAUTO8, NQTYPE_I8, NQTYPE_UI8}, {NQTYPE_I1, NQTYPE_I1, NQTYPE_I1},
        {NQTYPE_I8, NQTYPE_I2, NQTYPE_I8},
    };
    for (const SCas& c : tab) EXPECT_EQ(CFonctionBit::s_eTypeResultat(c.a, c.b), c.r) << c.a << " " << c.b;
}

TEST_F(FonctionBit, NullsErrorsAndText) {
    // A NULL operand gives NULL.
    CFonctionBit* pcl = F(BITAND, E(I4, 1), new CFeuille(Null(), NQTYPE_I4, &m_requete));
    ASSERT_EQ(nVerifie(pcl), 0);
    EXPECT_TRUE(Evalue(pcl).bIsNull());
    // Evaluates a duplicate rather than the node itself, so the copy must carry its kind and both
    // operands: 12 & 10 = 8.
    EXPECT_EQ(sEntier(Evalue(F(BITAND, Lit(Entier(12)), Lit(Entier(10)))->Duplique(0, 0))), "8");
    EXPECT_TRUE(Evalue(F(NON, new CFeuille(Null(), NQTYPE_I4, &m_requete))).bIsNull());
    // A text or real column is refused at check time.
    EXPECT_EQ(nVerifie(F(BITAND, Col(L"t", NQTYPE_TEXTE), E(I4, 1))), 88);
    EXPECT_EQ(nVerifie(F(GAUCHE, E(I4, 1), Col(L"r", NQTYPE_R8))), 88);
    // A value that is no integer at run time throws.
    CFonctionBit* pclTexte = F(NON, new CFeuille(Texte(L"x"), NQTYPE_I4, &m_requete));
    // The leaf is declared I4 but holds a text, so only evaluation can find the mismatch. Evalue
    // reports it by throwing, bEvalue by returning false.
    CAny cl;
    EXPECT_THROW(pclTexte->Evalue(&cl), _CXErrorModule28);
    EXPECT_FALSE(pclTexte->bEvalue());
    // A text that reads as a number is accepted: 12 | 3 = 15.
    CFonctionBit* pclNombre = F(BITOR, new CFeuille(Texte(L"12"), NQTYPE_I4, &m_requete), E(I4, 3));
    EXPECT_EQ(sEntier(Evalue(pclNombre)), "15");
    EXPECT_THROW(Evalue(F(BITOR, new CFeuille(Texte(L"douze"), NQTYPE_I4, &m_requete), E(I4, 3))),
                 _CXErrorModule28);
    // A negative count shifts the other way.
    EXPECT_EQ(sEntier(Evalue(F(GAUCHE, E(I4, 8), E(I4, -2)))), "2");
    // 1 shifted left by 3 is 8. Negative counts stay out of the python table, whose b % wa would
    // turn -2 into 30 for a 32-bit operand.
    EXPECT_EQ(sEntier(Evalue(F(DROITE, E(UI1, 1), E(I4, -3)))), "8");

    struct STexte {
        int eOp;
        const wchar_t* pszSQL;
    };
    // Spacing is part of the expected text, as the comparison is exact: the named kinds print as
    // calls, the others as operators in parentheses with a trailing space.
    const STexte tab[] = {
        {BITAND, L"BITAND( a , b )"}, {BITANDNOT, L"BITANDNOT( a , b )"}, {BITNOT, L"BITNOT( a )"},
        {NON, L"( ~ a ) "},           {GAUCHE, L"(  a << b ) "},          {OU, L"(  a | b ) "},
    };
    for (const STexte& c : tab) {
        const bool bUn = c.eOp == BITNOT || c.eOp == NON;
        CFonctionBit* pclT = F(c.eOp, Col(L"a", NQTYPE_I4), bUn ? nullptr : Col(L"b", NQTYPE_I4));
        CXYString<wchar_t> s;
        EXPECT_TRUE(pclT->vbGetSQL(&s, nullptr, CGetSqlFlags{}));
        EXPECT_STREQ(s.pszGet(), c.pszSQL);
    }
}
