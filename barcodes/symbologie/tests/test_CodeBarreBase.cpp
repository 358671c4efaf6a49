/*
 * Checks the symbology base through a small test symbology: splitting a value into elements,
 * converting and refusing characters, laying the symbol out, drawing its text and bars, and
 * reading pixels back. Most tests run a table of cases through one symbology object, so each case
 * sets again the options, rectangle or error text it depends on. Refusals are checked twice, by
 * the returned code and by the text left in the settings object. Drawing is checked through the
 * journal of a recording painter, whose lines are compared with coordinates worked out by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "barcodes/symbologie/CodeBarreBase.h"
#include "barcodes/symbologie/tests/SymbologieEssai.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinGDI.h"

using barcessai::CReglagesEssai;
using barcessai::CSymbologieEssai;
using barcessai::g_stEssai;

namespace {

// The elements as "c65" (character), "w-5" (control word), "v128" (value).
std::string sElements(const CCodeBarreBase& cl) {
    // The element's kind indexes "cwv", so the kinds must stay numbered from 0 in the order
    // character, control word, value. A separator goes before each element but the first, and an
    // empty value gives an empty string.
    std::string s;
    for (int i = 0; i < cl.m_tabCaract.nGetNbElement(); ++i) {
        const auto& st = cl.m_tabCaract[i];
        s += (i ? " " : "") + std::string(1, "cwv"[st.eType]) + std::to_string(st.nValeur);
    }
    return s;
}

std::wstring sRepete(wchar_t c, int n) { return std::wstring(static_cast<size_t>(n), c); }

// The fixture's SetUp restores the default test settings before each test, so a change to
// g_stEssai never reaches the next one.
class SymbologieBase : public barcessai::CTestCodeBarre {
protected:
    // Declared before the symbology because m_cl is built with its address, and destroyed after it
    // for the same reason.
    CReglagesEssai m_clReglages;
    CSymbologieEssai m_cl{&m_clReglages};
};

}  // namespace

TEST_F(SymbologieBase, DecoupageDeLaValeur) {
    struct Cas {
        std::wstring sValeur;
        unsigned int nOptions;
        int nResultat;
        std::string sElements;     // when the result is 0
        std::wstring sTexte;       // m_sTexte when the result is 0
        std::wstring sJeton;       // in the error text otherwise
    };
    const unsigned int MOTS = CB_OPT_MOTS_CONTROLE;
    // The text keeps only characters written plainly, so "<asc=65>x" gives two elements but the
    // text "x". A doubled "<" counts as one plain character. Numbers stop at 255, and a token at
    // 255 characters: 256 zeros are refused and the error quotes the first 255. Case matters for
    // NUL, which is character 0 in capitals and control word -4 in small letters.
    const std::vector<Cas> acas = {
        {L"AB<<C", MOTS, 0, "c65 c66 c60 c67", L"AB<C", L""},
        {L"<FNC1>01", MOTS, 0, "w-5 c48 c49", L"01", L""},
        {L"<FNC1>01", 0, 0, "c60 c70 c78 c67 c49 c62 c48 c49", L"<FNC1>01", L""},
        // The manual character sets and the raw codewords imply control words.
        {L"<FNC1>", CB_OPT_JEU_MANUEL, 0, "w-5", L"", L""},
        {L"<FNC1>", CB_OPT_BRUT, 0, "w-5", L"", L""},
        {L"<128>", MOTS, 0, "v128", L"", L""},
        {L"<256>", MOTS, CB_ERR_CARACTERE, "", L"", L"256"},
        {L"<99999999999>", MOTS, CB_ERR_CARACTERE, "", L"", L"99999999999"},
        {L"<12a>", MOTS, CB_ERR_CARACTERE, "", L"", L"12a"},
        {L"<asc=255>", MOTS, 0, "c255", L"", L""},
        {L"<asc=65>x", MOTS, 0, "c65 c120", L"x", L""},
        {L"<asc=1000>", MOTS, CB_ERR_CARACTERE, "", L"", L"asc=1000"},
        {L"<asc=-1>", MOTS, CB_ERR_CARACTERE, "", L"", L"asc=-1"},
        {L"<start a>", MOTS, 0, "w-13", L"", L""},
        {L"<NUL>", MOTS, 0, "c0", L"", L""},
        {L"<nul>", MOTS, 0, "w-4", L"", L""},
        {L"<reader init>", MOTS, 0, "w-34", L"", L""},
        {L"A<B", MOTS, CB_ERR_CARACTERE, "", L"", L"B"},
        {L"<" + sRepete(L'0', 255) + L">", MOTS, 0, "v0", L"", L""},
        {L"<" + sRepete(L'0', 256) + L">", MOTS, CB_ERR_CARACTERE, "", L"", sRepete(L'0', 255)},
        // "<>" has no number to read.
        {L"a<>b", MOTS, CB_ERR_CARACTERE, "", L"", L""},
        {L"", MOTS, 0, "", L"", L""},
    };
    for (const Cas& c : acas) {
        // Cut to 20 characters because two of the values hold more than 250.
        SCOPED_TRACE(std::string(c.sValeur.begin(), c.sValeur.begin() + std::min<size_t>(c.sValeur.size(), 20)));
        // Emptied so that a message left by an earlier case cannot satisfy the search below.
        m_clReglages.SetLastErrorMessage(L"");
        // The options come before the value because they decide how it is split: the same
        // "<FNC1>01" gives three elements with control words and eight without.
        m_cl.SetOptions(c.nOptions);
        EXPECT_EQ(m_cl.nSetChaine(c.sValeur.c_str()), c.nResultat);
        if (c.nResultat == 0) {
            EXPECT_EQ(sElements(m_cl), c.sElements);
            EXPECT_EQ(std::wstring(m_cl.m_sTexte.pszGet()), c.sTexte);
            // Both arrays run in step, one entry per element, even where an element such as a
            // control word adds nothing to the text.
            EXPECT_EQ(m_cl.m_tabTexteCaract.nGetNbElement(), m_cl.m_tabCaract.nGetNbElement());
        } else {
            // Message 28262 quotes the token between "<" and ">".
            EXPECT_NE(std::wstring(m_clReglages.pszErreur()).find(L"<" + c.sJeton + L">"), std::wstring::npos)
                << std::string(c.sJeton.begin(), c.sJeton.end());
        }
    }
}

// A long value is split in time linear in its length (40,000 characters in
// well under 2 s, even under the address sanitizer), into the same elements
// and text as its parts.
TEST_F(SymbologieBase, DecoupageDUneLongueValeur) {
    // Mostly plain characters, with a control word, a doubled "<" and a value.
    const std::wstring sLettres = L"abcdefghijklmnopqrstuvwxyz0123456789";
    // One pattern is 36 plain characters, then "<FNC1>", "<<" and "<65>": 48 characters of value,
    // 39 elements and 37 characters of text. The loop stops after 834 patterns, at 40,032
    // characters.
    std::string sElementsMotif;
    for (wchar_t c : sLettres) sElementsMotif += "c" + std::to_string(int(c)) + " ";
    sElementsMotif += "w-5 c60 v65";
    std::wstring sValeur, sTexte;
    std::string sAttendu;
    while (sValeur.size() < 40000) {
        // In "<<<65>" the first two signs must pair up as a plain "<", leaving "<65>" as a value.
        sValeur += sLettres + L"<FNC1><<<65>";
        sTexte += sLettres + L"<";
        sAttendu += (sAttendu.empty() ? "" : " ") + sElementsMotif;
    }
    m_cl.SetOptions(CB_OPT_MOTS_CONTROLE);
    // A steady clock, since a change of the system time during the split would distort a
    // wall-clock measure.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(m_cl.nSetChaine(sValeur.c_str()), 0);
    const double dSecondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(dSecondes, 2.0);
    EXPECT_EQ(sElements(m_cl), sAttendu);
    EXPECT_EQ(std::wstring(m_cl.m_sTexte.pszGet()), sTexte);
    EXPECT_EQ(m_cl.m_tabTexteCaract.nGetNbElement(), m_cl.m_tabCaract.nGetNbElement());
    // A second value replaces the first; an error keeps the text read so far.
    ASSERT_EQ(m_cl.nSetChaine(L"xy"), 0);
    EXPECT_EQ(sElements(m_cl), "c120 c121");
    EXPECT_EQ(std::wstring(m_cl.m_sTexte.pszGet()), L"xy");
    // "zz" names no control word, so the split stops there and the "c" after it is never added.
    EXPECT_EQ(m_cl.nSetChaine(L"ab<zz>c"), CB_ERR_CARACTERE);
    EXPECT_EQ(std::wstring(m_cl.m_sTexte.pszGet()), L"ab");
}

TEST_F(SymbologieBase, ValeurAvantDecoupageEtNomsDesElements) {
    // Before any value the text is empty, never an unset pointer.
    EXPECT_STREQ(m_cl.m_pszChaine, L"");
    EXPECT_STREQ(CCodeBarreBase::_pszGetCtrlWordName(-34), L"READER INIT");
    EXPECT_STREQ(CCodeBarreBase::_pszGetCtrlWordName(-4), L"NUL");
    // The names are reached by negative numbers, with -34 still named. Numbers on either side of
    // the range, -35 and 0, give a null pointer, which a caller has to test before using the name.
    EXPECT_EQ(CCodeBarreBase::_pszGetCtrlWordName(-35), nullptr);
    EXPECT_EQ(CCodeBarreBase::_pszGetCtrlWordName(0), nullptr);
    const CCodeBarreBase::stCARACT a = {CCodeBarreBase::CARACT_CARACTERE, 'A'}, b = {CCodeBarreBase::CARACT_CARACTERE, 'B'};
    // The second element is optional: a null pointer leaves the first one alone in the text.
    EXPECT_STREQ(m_cl._pszGetCaract(&a, &b), L"AB");
    EXPECT_STREQ(m_cl._pszGetCaract(&a, nullptr), L"A");
}

TEST_F(SymbologieBase, CaracteresRefusesEtCodePage1252) {
    using C = CCodeBarreBase;
    struct Cas {
        C::stCARACT st;
        const wchar_t* pszRendu;
    };
    // A refused element is shown in the form a reader can recognise: a control character or a
    // value in hexadecimal (200 is 0xC8), a printable character as itself, a control word by its
    // name.
    const Cas acas[] = {
        {{C::CARACT_CARACTERE, 9}, L"<0x9>"},
        {{C::CARACT_CARACTERE, 0xE9}, L"<\u00e9>"},
        {{C::CARACT_MOT_CONTROLE, -34}, L"<READER INIT>"},
        {{C::CARACT_VALEUR, 200}, L"<0xC8>"},
    };
    for (const Cas& c : acas) {
        EXPECT_EQ(m_cl._nInvalidCaract(c.st), CB_ERR_CARACTERE);
        EXPECT_NE(std::wstring(m_clReglages.pszErreur()).find(c.pszRendu), std::wstring::npos) << c.st.nValeur;
    }
    // The conversion goes through code page 1252 and not a plain cut to 8 bits: the euro sign,
    // 0x20AC, becomes 0x80, where a cut would give 0xAC. A character the page lacks, such as
    // 0x4E00, is refused.
    unsigned char by = 0;
    EXPECT_EQ(m_cl._nGetValueLatin1(&by, {C::CARACT_CARACTERE, 0xE9}), 0);
    EXPECT_EQ(by, 0xE9);
    EXPECT_EQ(m_cl._nGetValueLatin1(&by, {C::CARACT_CARACTERE, 0x20AC}), 0);  // the euro sign
    EXPECT_EQ(by, 0x80);
    EXPECT_EQ(m_cl._nGetValueLatin1(&by, {C::CARACT_CARACTERE, 0x4E00}), CB_ERR_CARACTERE);
    // Unlike the Latin-1 conversion, whose output is a byte, this one writes an int, so a control
    // word can come through as its negative number and stay distinct from the byte values.
    int n = -1;
    EXPECT_EQ(m_cl._nGetValueBinary(&n, {C::CARACT_MOT_CONTROLE, -5}), 0);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(m_cl._nGetValueBinary(&n, {C::CARACT_CARACTERE, 0x20AC}), 0);
    EXPECT_EQ(n, 0x80);
}

TEST_F(SymbologieBase, MessageIntrouvableOuVide) {
    // This number cannot be loaded, so the text comes from the fallback that names it, and the
    // returned pointer is that same text.
    EXPECT_STREQ(m_clReglages.pszSetLastErrorMessage(99999), L"Impossible de charger la ressource 99999");
    m_clReglages.SetMatrixDimensions(-3, 5);
    m_clReglages.nInvalidCaractHexa(255);
    EXPECT_NE(std::wstring(m_clReglages.pszErreur()).find(L"<0xFF>"), std::wstring::npos);
}

// ---- Layout ----

TEST_F(SymbologieBase, AlignementDansLaDestination) {
    struct Cas {
        int nLargeur, nDestination;
        unsigned int nOptions;
        int nGauche;
    };
    // The centred offset is the free space divided by 2 with the fraction dropped toward zero: 199
    // / 2 gives 99, 201 / 2 gives 100, -1 / 2 gives 0 and -3 / 2 gives -1. Rounding down instead
    // would move the last two cases one pixel further left. Without a horizontal option the symbol
    // stays at the left edge.
    const Cas acas[] = {
        {101, 300, CB_OPT_ALIGNH_CENTRE, 99},
        {100, 301, CB_OPT_ALIGNH_CENTRE, 100},
        {101, 300, CB_OPT_ALIGNH_DROITE, 199},
        {101, 300, CB_OPT_ALIGNH_GAUCHE, 0},
        {101, 300, 0, 0},
        // Wider than the destination: moved left by half the excess.
        {301, 300, CB_OPT_ALIGNH_CENTRE, 0},
        {303, 300, CB_OPT_ALIGNH_CENTRE, -1},
    };
    for (const Cas& c : acas) {
        // The module count is still 0 here, so the test symbology lays out a plain rectangle of
        // this size instead of a square matrix.
        g_stEssai.nLargeur = c.nLargeur;
        g_stEssai.nHauteur = 50;
        ASSERT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, c.nDestination, 151}, c.nOptions | CB_OPT_ALIGNV_BAS), 0);
        EXPECT_EQ(m_cl.m_rcCodeBarre.left, c.nGauche) << c.nLargeur << " in " << c.nDestination;
        EXPECT_EQ(m_cl.m_rcCodeBarre.right - m_cl.m_rcCodeBarre.left, c.nLargeur);
        // Aligned to the bottom: 151 - 50 = 101, whatever the width.
        EXPECT_EQ(m_cl.m_rcCodeBarre.top, 101);
    }
}

TEST_F(SymbologieBase, MatriceCarreeEtDestinationSansPlace) {
    // The quiet zone counts on both sides, so the symbol spans 21 + 2 * 4 = 29 modules.
    g_stEssai.nModules = 21;
    g_stEssai.nZone = 4;
    ASSERT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, 200, 150}, 0), 0);
    EXPECT_EQ(m_cl.m_nLargeurBarre, 5);  // 150 / 29
    EXPECT_EQ(m_cl.m_rcCodeBarre.right, 145);
    EXPECT_EQ(m_cl.m_rcCodeBarre.bottom, 145);
    // The destination is again 200 by 150, now starting at (10, 20). The free space is 55 across
    // and 5 down, so the corner is at 10 + 27 = 37 and 20 + 2 = 22.
    ASSERT_EQ(m_cl.nCalculateDimensions(tagRECT{10, 20, 210, 170}, CB_OPT_ALIGNH_CENTRE | CB_OPT_ALIGNV_CENTRE), 0);
    EXPECT_EQ(m_cl.m_rcCodeBarre.left, 37);
    EXPECT_EQ(m_cl.m_rcCodeBarre.top, 22);

    // 28 pixels cannot hold 29 modules of one pixel, so the layout fails instead of returning a
    // module width of 0 as a success.
    EXPECT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, 28, 200}, 0), CB_ERR_PLACE);
    EXPECT_NE(std::wstring(m_clReglages.pszErreur()), L"");
    // The automatic destination needs the automatic-rectangle flag.
    EXPECT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, -1, -1}, 0), CB_ERR_PLACE);
    m_cl.vSetCalculRectAuto(1);
    // With both sides automatic the module is one pixel and the symbol takes its own size, 29
    // pixels, which leaves centring no space to share out.
    ASSERT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, -1, -1}, CB_OPT_ALIGNH_CENTRE | CB_OPT_ALIGNV_CENTRE), 0);
    EXPECT_EQ(m_cl.m_nLargeurBarre, 1);
    EXPECT_EQ(m_cl.m_rcCodeBarre.left, 0);
    EXPECT_EQ(m_cl.m_rcCodeBarre.right, 29);
    // One automatic side: the module comes from the other one.
    ASSERT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, -1, 58}, 0), 0);
    EXPECT_EQ(m_cl.m_nLargeurBarre, 2);
    // The flag stays set on the object until it is cleared, so it is removed before testing that a
    // height of 0 is refused.
    m_cl.vSetCalculRectAuto(0);
    EXPECT_EQ(m_cl.nCalculateDimensions(tagRECT{0, 0, 100, 0}, 0), CB_ERR_PLACE);
}

TEST_F(SymbologieBase, MatriceRectangulaire) {
    // The rectangle is both input and output: the call reads the space available from it and
    // writes the symbol's size back. That is why it is filled in again before each later call.
    m_cl.m_rcCodeBarre = {0, 0, 40, 20};
    ASSERT_EQ(m_cl._nMajDimensionMatriceRectangulaire(10, 5), 0);
    EXPECT_EQ(m_cl.m_nLargeurBarre, 4);
    EXPECT_EQ(m_cl.m_rcCodeBarre.right, 40);
    EXPECT_EQ(m_cl.m_rcCodeBarre.bottom, 20);
    // A module width given by the object must fit.
    m_clReglages.SetRowWidth(3);
    // The width of 3 replaces the 4 that would fit, giving 10 * 3 = 30 by 5 * 3 = 15.
    m_cl.m_rcCodeBarre = {0, 0, 40, 20};
    ASSERT_EQ(m_cl._nMajDimensionMatriceRectangulaire(10, 5), 0);
    EXPECT_EQ(m_cl.m_rcCodeBarre.right, 30);
    EXPECT_EQ(m_cl.m_rcCodeBarre.bottom, 15);
    // Turned, the symbol needs 5 * 3 = 15 across and 10 * 3 = 30 down, more than the 20 available.
    // The refusal also sets the module width to 0.
    m_cl.SetOptions(CB_OPT_VERTICAL);
    m_cl.m_rcCodeBarre = {0, 0, 40, 20};
    EXPECT_EQ(m_cl._nMajDimensionMatriceRectangulaire(10, 5), CB_ERR_PLACE);
    EXPECT_EQ(m_cl.m_nLargeurBarre, 0);
    // A width of 0 gives the choice back to the layout: the smaller of 40 / 5 = 8 and 20 / 10 = 2.
    m_clReglages.SetRowWidth(0);
    m_cl.m_rcCodeBarre = {0, 0, 40, 20};
    ASSERT_EQ(m_cl._nMajDimensionMatriceRectangulaire(10, 5), 0);  // turned: 5 across, 10 down
    EXPECT_EQ(m_cl.m_nLargeurBarre, 2);
    EXPECT_EQ(m_cl.m_rcCodeBarre.right, 10);
    EXPECT_EQ(m_cl.m_rcCodeBarre.bottom, 20);
}

TEST_F(SymbologieBase, OrientationsDuCadre) {
    struct Cas {
        unsigned int nOptions;
        tagRECT rcAttendu;
    };
    // Frame 100 x 40, the rectangle (10, 5, 20, 15), text offset 3, the
    // symbol at (7, 2).
    const Cas acas[] = {
        {0, {17, 7, 27, 17}},
        {CB_OPT_VERTICAL, {12, 82, 22, 92}},
        {CB_OPT_RETOURNE, {87, 30, 97, 40}},
        {CB_OPT_VERTICAL | CB_OPT_RETOURNE, {35, 12, 45, 22}},
    };
    // Each result is the turned rectangle plus the symbol's corner. For the vertical case, left is
    // 5 + 7 = 12 and top is 100 - 20 + 2 = 82. The text offset is added only with CB_OPT_RETOURNE:
    // downwards when it stands alone, top being 40 - 15 + 2 + 3 = 30, and to the right when
    // combined with vertical, left being 40 - 15 + 7 + 3 = 35.
    for (const Cas& c : acas) {
        m_cl.SetOptions(c.nOptions);
        m_cl.m_rcCodeBarre = {7, 2, 107, 42};
        tagRECT rc = {10, 5, 20, 15};
        m_cl._CalcRelOriginRect(&rc, tagRECT{0, 0, 100, 40}, 3);
        EXPECT_EQ(rc.left, c.rcAttendu.left) << c.nOptions;
        EXPECT_EQ(rc.top, c.rcAttendu.top) << c.nOptions;
        EXPECT_EQ(rc.right, c.rcAttendu.right) << c.nOptions;
        EXPECT_EQ(rc.bottom, c.rcAttendu.bottom) << c.nOptions;
    }
    tagRECT rc = {10, 5, 20, 15};
    // The bare rotation adds neither the symbol's corner nor the text offset: left is 40 - 15 = 25
    // and top is the old left, 10.
    CCodeBarreBase::_Rotate270(tagRECT{0, 0, 100, 40}, rc);
    EXPECT_EQ(rc.left, 25);
    EXPECT_EQ(rc.top, 10);
}

// ---- Text band ----

TEST_F(SymbologieBase, BandeDeTexteEtPolice) {
    m_cl.m_rcCodeBarre = {0, 0, 300, 100};
    // The factor divides the symbol's height: 100 / 6.92 is about 14.4, cut to 14. Taking off the
    // margin of 1 gives the 13 expected of the fonts below.
    EXPECT_EQ(m_cl._nGetHauteurPolice(static_cast<double>(6.92f)), 14);
    EXPECT_EQ(m_cl._vnGetHauteurMargePoliceBarre(), 1);
    IPeintre* pi = piPeintre();
    ASSERT_NE(pi, nullptr);
    int bVide = 0;
    for (const bool bChiffres : {false, true}) {
        g_stEssai.bChiffres = bChiffres;
        IPolice* piPolice = m_cl._hCreateFont(pi, static_cast<double>(6.92f), &bVide, L"AB", 300);
        ASSERT_NE(piPolice, nullptr);
        tagLOGFONTW st = {};
        piPolice->GetLogFontIPolice(&st);
        // The sign carries meaning in a LOGFONT: a positive height is that of the character cell,
        // a negative one that of the characters without internal leading. Digit-only symbologies
        // get the second kind.
        EXPECT_EQ(st.lfHeight, bChiffres ? -13 : 13);
        EXPECT_EQ(st.lfWeight, 400);
        piPolice->Release();
    }
    // Eight letters are wider than 20 pixels: the font shrinks until they fit.
    g_stEssai.bChiffres = false;
    IPolice* piPolice = m_cl._hCreateFont(pi, static_cast<double>(6.92f), &bVide, L"ABCDEFGH", 20);
    ASSERT_NE(piPolice, nullptr);
    tagLOGFONTW st = {};
    piPolice->GetLogFontIPolice(&st);
    EXPECT_GT(st.lfHeight, 0);
    EXPECT_LT(st.lfHeight, 13);
    CSize2D cl;
    // Measured with the same painter and font, since a smaller height alone would not prove that
    // the text fits.
    pi->MesureTexte(piPolice, L"ABCDEFGH", &cl);
    EXPECT_LE(cl.cx, 20);
    piPolice->Release();
    // A band too thin for a font: no font, no error.
    m_cl.m_rcCodeBarre = {0, 0, 300, 6};
    EXPECT_EQ(m_cl._hCreateFont(pi, 6.92, &bVide, L"AB", 300), nullptr);
    EXPECT_EQ(bVide, 1);
    EXPECT_EQ(m_cl._nEcrireChaine(pi, 6.92), 0);
    // An unusable factor is an error even though the band is too thin for any text.
    EXPECT_EQ(m_cl._nEcrireChaine(pi, 0.5), CB_ERR_FACTEUR);
    pi->Release();
}

TEST_F(SymbologieBase, TexteDuSymboleVerticalRetourne) {
    // The options are set before the value, because without CB_OPT_MOTS_CONTROLE the split would
    // take "<FNC1>" as six plain characters.
    m_cl.SetOptions(CB_OPT_VERTICAL | CB_OPT_RETOURNE | CB_OPT_MOTS_CONTROLE);
    ASSERT_EQ(m_cl.nSetChaine(L"AB<FNC1>"), 0);
    // The symbol is 100 wide and 300 high. Its text band runs along the 100-pixel side, so the
    // font is again 14 - 1 = 13 high.
    m_cl.m_rcCodeBarre = {10, 20, 110, 320};
    IPeintre* pi = piPeintre();
    ASSERT_NE(pi, nullptr);
    ASSERT_EQ(m_cl.vnDessine(pi, static_cast<double>(6.92f)), 0);
    // The journal belongs to the fixture, so its lines can still be read once the painter is
    // released.
    pi->Release();
    // The value as handed over, control words included, with escapement
    // 2700, turned around its anchor (10 + 13, 20).
    const auto asChemin = asLignes("CalculePathTexte");
    ASSERT_EQ(asChemin.size(), 1u);
    EXPECT_NE(asChemin[0].find(",13,400,2700 \"AB<FNC1>\""), std::string::npos) << asChemin[0];
    ASSERT_EQ(asLignes("MultiplieTransformation").size(), 1u);
    const auto asTexte = asLignes("RemplitPathTexte");
    ASSERT_EQ(asTexte.size(), 1u);
    EXPECT_NE(asTexte[0].find(") 23,"), std::string::npos) << asTexte[0];
    EXPECT_EQ(asLignes("RestaureEtat").size(), 1u);
    // Then the bars: the frame's corner module, turned to the bottom right.
    const auto asBarres = asLignes("RemplitRectangle");
    ASSERT_EQ(asBarres.size(), 1u);
    // The test symbology's module is 2 wide and 3 high; a quarter turn makes it 3 by 2. It touches
    // the right edge, so its left is 110 - 3 = 107, and its top is the symbol's, 20.
    EXPECT_NE(asBarres[0].find(" 107,20,3,2"), std::string::npos) << asBarres[0];
}

// ---- Read-back ----

TEST_F(SymbologieBase, RelectureDeBase) {
    struct Cas {
        std::vector<int> anPixels;
        int nHauteur, nLargeur;
        int nCouleur;
        tagRECT rcTrouve;  // left, top, right, bottom
    };
    // Pixels are stored row by row: in the second picture index 4 with a width of 3 is row 1,
    // column 1. The edges found in the first two pictures are inclusive, so a single pixel has
    // equal left and right.
    const Cas acas[] = {
        // The first pixel differs from all others: the bars are the others.
        {{5, 9, 9, 9, 9, 9}, 2, 3, 9, {1, 0, 2, 1}},
        {{0, 0, 0, 0, 7, 0, 0, 0, 0}, 3, 3, 7, {1, 1, 1, 1}},
        // A bar found at column 0 of the last row stands for the whole picture.
        {{0, 0, 7, 0}, 2, 2, 7, {0, 1, 2, 2}},
    };
    for (const Cas& c : acas) {
        CTString s;
        // This call has to come first although the base can decode nothing and reports an error:
        // it leaves the picture's size in the object, and _nRetrieveDimension receives only the
        // pixels.
        EXPECT_EQ(m_cl.vnLire(&s, c.anPixels.data(), c.nHauteur, c.nLargeur, 0), CB_ERR_LECTURE);
        EXPECT_NE(std::wstring(m_clReglages.pszErreur()), L"");
        // No expected edge is -2, so one the search leaves unwritten shows up as a mismatch.
        tagRECT rc = {-2, -2, -2, -2};
        ASSERT_EQ(m_cl._nRetrieveDimension(&rc, c.anPixels.data()), 0);
        EXPECT_EQ(m_cl.m_nCouleurPixel, c.nCouleur);
        EXPECT_EQ(rc.left, c.rcTrouve.left);
        EXPECT_EQ(rc.top, c.rcTrouve.top);
        EXPECT_EQ(rc.right, c.rcTrouve.right);
        EXPECT_EQ(rc.bottom, c.rcTrouve.bottom);
    }
}

TEST_F(SymbologieBase, RelectureRefuseLesImagesVidesOuDemesurees) {
    // One pixel only: a size that would make the read-back walk past it is
    // refused before any pixel is read.
    const int nPixel = 3;
    // The last pair has a product of 2 to the power 32, which wraps to 0 in 32 bits, so a check on
    // the product alone could let it through. Each side has to be checked by itself.
    const std::pair<int, int> aTailles[] = {{0, 1}, {1, 0}, {-1, 5}, {5, -1}, {16385, 1}, {1, 16385}, {0x10000, 0x10000}};
    for (const auto& [h, w] : aTailles) {
        CTString s;
        // Emptied in each round, so a text found afterwards was written by this refusal.
        m_clReglages.SetLastErrorMessage(L"");
        EXPECT_EQ(m_cl.vnLire(&s, &nPixel, h, w, 0), CB_ERR_LECTURE) << h << "x" << w;
        EXPECT_NE(std::wstring(m_clReglages.pszErreur()), L"");
    }
    CTString s;
    // The size is valid here, so only the null picture can cause the refusal.
    EXPECT_EQ(m_cl.vnLire(&s, nullptr, 1, 1, 0), CB_ERR_LECTURE);
    // The pixel reader takes its bounds from this rectangle. With one pixel, index 1 is already
    // outside and gives -1 without touching the memory behind it.
    m_cl.m_rcCodeBarre = {0, 0, 1, 1};
    EXPECT_EQ(m_cl._nPixel(&nPixel, 0, 0), 3);
    EXPECT_EQ(m_cl._nPixel(&nPixel, 1, 0), -1);
}
