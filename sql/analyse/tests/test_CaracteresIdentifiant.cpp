// Identifier characters of the application language and the ends of its
// tokens.
#include <gtest/gtest.h>

#include "sql/analyse/CaracteresIdentifiant.h"

namespace {

TEST(CaracteresIdentifiant, Classes) {
    // In each row bInterdit is the opposite of bSuivant, and bPremier implies bSuivant. The rows
    // that may follow but not start an identifier are digits, ASCII or fullwidth (0xFF10).
    struct Cas {
        wchar_t c;
        bool bPremier, bSuivant, bInterdit;
    } aCas[] = {
        {L'a', true, true, false},   {L'Z', true, true, false},   {L'_', true, true, false},
        {L'!', true, true, false},   {L'#', true, true, false},   {L'@', true, true, false},
        {L'0', false, true, false},  {L'9', false, true, false},  {L' ', false, false, true},
        {L'-', false, false, true},  {L'"', false, false, true},  {0xB0, true, true, false},
        {0xD7, false, false, true},  {0xF7, false, false, true},  {0xE9, true, true, false},
        {0xFF21, true, true, false}, {0xFF10, false, true, false}, {0xFF0D, false, false, true},
        {0xFF65, true, true, false}, {0xFFA0, false, false, true},  {0xFF9E, false, false, true},
        {0x2026, false, false, true}, {0x3002, false, false, true}, {0x4E2D, true, true, false},
        {0x0416, true, true, false},
    };
    for (const Cas& c : aCas) {
        // The cast prints the character's code in hexadecimal when a row fails, which identifies
        // the row even for characters a console can't show.
        EXPECT_EQ(bCaractereIdentifiantPremier(c.c), c.bPremier) << std::hex << int(c.c);
        EXPECT_EQ(bCaractereIdentifiantSuivant(c.c), c.bSuivant) << std::hex << int(c.c);
        EXPECT_EQ(bCaractereIdentifiantInterdit(c.c), c.bInterdit) << std::hex << int(c.c);
    }
    // A whole name must pass both rules: "1Name" fails on its first character, "a b" on the space
    // inside it. Empty and null texts are refused, not treated as trivially valid.
    EXPECT_TRUE(bIdentifiantValide(L"Name_1"));
    EXPECT_FALSE(bIdentifiantValide(L"1Name"));
    EXPECT_FALSE(bIdentifiantValide(L""));
    EXPECT_FALSE(bIdentifiantValide(nullptr));
    EXPECT_FALSE(bIdentifiantValide(L"a b"));
}

TEST(CaracteresIdentifiant, DelimiteAndEllipsis) {
    // nDebut and nLongueur locate the identifier around nPos. In "a.bc+d", position 3 extends back
    // to the dot and forward to the plus, giving start 2 and length 2; with "." as an extra
    // character the run becomes "a.bc", start 0 and length 4. A run that starts with a digit, such
    // as "12", is refused.
    struct Cas {
        const wchar_t* psz;
        int nPos;
        const wchar_t* pszExtra;
        bool b;
        int nDebut, nLongueur;
    } aCas[] = {
        {L"a.bc+d", 3, nullptr, true, 2, 2},
        {L"a.bc+d", 2, nullptr, true, 2, 2},
        {L"abc", 0, nullptr, true, 0, 3},
        {L"abc", 2, nullptr, true, 0, 3},
        {L"a.bc+d", 3, L".", true, 0, 4},
        {L"+12", 2, nullptr, false, -1, 0},
        {L"x 12", 3, nullptr, false, -1, 0},
        {L"abc", -1, nullptr, false, -1, 0},
    };
    for (const Cas& c : aCas) {
        // 99 is a result no row expects, so the refused rows prove that the outputs are
        // overwritten with -1 and 0 even on failure.
        int nDebut = 99, nLongueur = 99;
        EXPECT_EQ(bDelimiteIdentifiant(c.psz, c.nPos, nDebut, nLongueur, c.pszExtra), c.b) << c.nPos;
        EXPECT_EQ(nDebut, c.nDebut);
        EXPECT_EQ(nLongueur, c.nLongueur);
    }
    // A single U+2026 is enough, while full stops must come in threes: "ab..c" gives null. The
    // three may be ideographic, or mix ASCII and fullwidth forms as in p3. The result points at
    // the first character of the ellipsis.
    const wchar_t* p1 = L"abc\x2026";
    EXPECT_EQ(pszGetPointSuspension(p1), p1 + 3);
    EXPECT_EQ(pszGetPointSuspension(L"ab..c"), nullptr);
    const wchar_t* p2 = L"ab\x3002\x3002\x3002";
    EXPECT_EQ(pszGetPointSuspension(p2), p2 + 2);
    const wchar_t* p3 = L"x.\xFF0E.";
    EXPECT_EQ(pszGetPointSuspension(p3), p3 + 1);
}

TEST(CaracteresIdentifiant, TokenEnds) {
    using namespace KLangage::Token;
    // nFin is the offset just past the token. A doubled quote doesn't close a text, so "a""b" with
    // its outer quotes ends at 6. The flags change how far a token runs: "nom.champ+1" ends at 3
    // with 0 and at 9 with 1.
    struct Cas {
        const wchar_t* psz;
        TypeContenuChaine::Type eContexte;
        unsigned nFlags;
        int nFin;
        EType eType;
    } aCas[] = {
        {L"\"a\"\"b\" + 1", TypeContenuChaine::eCODE, 0, 6, eTEXTE_GUILLEMETS},
        {L"'it''s'x", TypeContenuChaine::eCODE, 0, 7, eNOM_OU_TEXTE},
        {L"\x201C" L"a\x201D" L"b", TypeContenuChaine::eCODE, 0, 3, eTEXTE_GUILLEMETS},
        {L"\x300C" L"a\x300D", TypeContenuChaine::eCODE, 0, 3, eNOM_OU_TEXTE},
        {L"\"abc", TypeContenuChaine::eCODE, 0, 4, eAUCUN},
        {L"\x08" L"ab\x08" L"c", TypeContenuChaine::eCODE, 0, 4, eNOM_OU_TEXTE},
        {L"\x08" L"ab", TypeContenuChaine::eCODE, 0, 0, eAUCUN},
        {L"1 000,5", TypeContenuChaine::eCODE, 0, 5, eNOMBRE},
        {L"0x1F_FF+", TypeContenuChaine::eCODE, 0, 7, eNOMBRE},
        {L"1.5e-3x", TypeContenuChaine::eCODE, 0, 6, eNOMBRE},
        {L"12 ", TypeContenuChaine::eCODE, 0, 2, eNOMBRE},
        {L"3 h 20 min", TypeContenuChaine::eCODE, 2, 10, eDUREE},
        {L"3 h 20 min", TypeContenuChaine::eCODE, 0, 1, eNOMBRE},
        {L"nom.champ+1", TypeContenuChaine::eCODE, 0, 3, eNOM_OU_TEXTE},
        {L"nom.champ+1", TypeContenuChaine::eCODE, 1, 9, eNOM_OU_TEXTE},
        {L"d'abord", TypeContenuChaine::eCODE, 0, 2, eNOM_OU_TEXTE},
        {L"+x", TypeContenuChaine::eCODE, 0, 0, eAUCUN},
        {L"9a", TypeContenuChaine::eIDENTIFIANT, 0, 2, eNOM_OU_TEXTE},
    };
    for (const Cas& c : aCas) {
        // Starting from a type other than eAUCUN shows that the call sets the type even when it
        // recognises no token.
        EType e = eNOMBRE;
        const wchar_t* p = pszGetFinCorrespondant(c.psz, e, c.eContexte, c.nFlags);
        EXPECT_EQ(p - c.psz, c.nFin) << static_cast<int>(&c - aCas);
        EXPECT_EQ(e, c.eType) << static_cast<int>(&c - aCas);
    }
}

}  // namespace
