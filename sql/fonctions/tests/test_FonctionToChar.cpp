// TO_CHAR: the date and number model analyses, the NLS step, the formatting
// of dates and of number values of every type, and the node's check,
// typing, evaluation, SQL text and copies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionToChar.h"
#include "sql/fonctions/tests/FixtureFonctions.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/OpParametre.h"

namespace {

using F = CFonctionToChar;
using Bloc = F::CDateParsing;

// One element as a text "code/case/spell-out", literals as "'text'", FF as
// "FF<precision>": the block read back in model order.
std::vector<std::string> Elements(const Bloc& cl) {
    // The literal area has no index: pLit is a cursor that moves on only for an element that owns
    // bytes there. A literal owns its text with the closing null, FF owns one byte of precision,
    // and the others own nothing. A wrong step would misread the elements that follow.
    std::vector<std::string> v;
    const unsigned char* pLit = cl.pGetLitteraux();
    for (uint32_t i = 0; i < cl.nGetNbElements(); ++i) {
        const Bloc::CFormatDate& e = cl.pGetElements()[i];
        if (e.eGetCode() == F::DATE_LITTERAL) {
            std::string s = "'";
            for (wchar_t c;; pLit += sizeof c) {
                // The area is a plain byte sequence, and the single byte of an FF can leave the
                // next literal at an address not aligned for wchar_t. Copying the bytes avoids
                // reading through a misaligned pointer.
                std::memcpy(&c, pLit, sizeof c);
                if (!c) break;
                // A character outside ASCII is reduced to '?', so "année" reads back as 'ann?e'.
                s += c < 128 ? static_cast<char>(c) : '?';
            }
            // Steps over the closing null, which an empty literal has too: the model made of two
            // double quotes gives one element '' and four bytes of literals.
            pLit += sizeof(wchar_t);
            v.push_back(s + "'");
        } else if (e.eGetCode() == F::DATE_FF) {
            // The byte is promoted to int before it becomes text, so a precision of 6 is written
            // as FF6 and not as a control character. FF with no digit is stored as 6.
            v.push_back("FF" + std::to_string(*pLit++));
        } else {
            // The three parts are the element code, the case (0 upper, 1 lower, 2 initial capital)
            // and the suffix (1 for TH, 3 for SP, 5 for both in either order). DDTH therefore
            // reads 8/0/1 and fmDay reads 7/2/0.
            v.push_back(std::to_string(e.eGetCode()) + "/" + std::to_string(e.eGetCasse()) + "/" +
                        std::to_string(e.nGetEpellation()));
        }
    }
    return v;
}

// Strings need the module's services.
class FonctionToCharDate : public CFixtureFonctions {};

// The expected elements are in model order, and the model is accepted whole or not at all. Text
// between keywords becomes a literal of its own, while FM and FX leave no element behind.
TEST_F(FonctionToCharDate, ModelsAnalysedIntoElements) {
    struct Cas {
        const wchar_t* pszModele;
        std::vector<std::string> attendu;
        int nLitteraux;
        int bFillMode;
    };
    // nLitteraux counts bytes with a four-byte wchar_t. A "-" takes 4 for the character and 4 for
    // its null, so DD-MON-YYYY needs 16; "Week" takes 5 * 4 = 20 and the space after it 8 more. An
    // FF adds a single byte, which makes SS.FF9 8 + 1 = 9.
    const Cas cas[] = {
        {L"DD-MON-YYYY", {"8/0/0", "'-'", "22/0/0", "'-'", "32/0/0"}, 16, 0},
        {L"fmDay", {"7/2/0"}, 0, 1},
        {L"DAY", {"7/0/0"}, 0, 0},
        {L"day", {"7/1/0"}, 0, 0},
        {L"\"Week\" WW", {"'Week'", "' '", "36/0/0"}, 20 + 8, 0},
        {L"yyyy-mm-dd", {"32/1/0", "'-'", "21/1/0", "'-'", "8/1/0"}, 16, 0},
        {L"YYYY-MM-DD\"T\"HH24", {"32/0/0", "'-'", "21/0/0", "'-'", "8/0/0", "'T'", "13/0/0"}, 24, 0},
        {L"FF", {"FF6"}, 1, 0},
        {L"FF3", {"FF3"}, 1, 0},
        {L"SS.FF9", {"26/0/0", "'.'", "FF9"}, 9, 0},
        {L"DDTH", {"8/0/1"}, 0, 0},
        {L"DDSP", {"8/0/3"}, 0, 0},
        {L"DDSPTH", {"8/0/5"}, 0, 0},
        {L"DDthsp", {"8/0/5"}, 0, 0},
        {L"HH24 HH12 HH", {"13/0/0", "' '", "12/0/0", "' '", "12/0/0"}, 16, 0},
        {L"RR", {"34/0/0"}, 0, 0},
        {L"FXYYYYFX", {"32/0/0"}, 0, 0},
        {L"FMDDfm", {"8/0/0"}, 0, 1},
        {L"\"\"", {"''"}, 4, 0},
        {L"", {}, 0, 0},
        // Longer keywords win over their prefixes; A.M. and B.C. keep their points.
        {L"Y,YYY SYYYY SYEAR SSSSS", {"28/0/0", "' '", "31/0/0", "' '", "30/0/0", "' '", "27/0/0"}, 24, 0},
        {L"A.M. P.M. B.C. A.D. AM BC", {"3/0/0", "' '", "3/0/0", "' '", "1/0/0", "' '", "1/0/0", "' '", "2/0/0",
                                        "' '", "0/0/0"}, 40, 0},
        {L"MONTH MON MM MI", {"23/0/0", "' '", "22/0/0", "' '", "21/0/0", "' '", "20/0/0"}, 24, 0},
        {L"IYYY IYY IY IW I J Q RM X W CC SCC DDD DY D",
         {"15/0/0", "' '", "16/0/0", "' '", "17/0/0", "' '", "14/0/0", "' '", "18/0/0", "' '", "19/0/0", "' '",
          "24/0/0", "' '", "25/0/0", "' '", "38/0/0", "' '", "37/0/0", "' '", "4/0/0", "' '", "5/0/0", "' '",
          "9/0/0", "' '", "10/0/0", "' '", "6/0/0"},
         14 * 8, 0},
        // A one-letter keyword takes its case from what follows it.
        {L"Dy Dd D-", {"10/2/0", "' '", "8/2/0", "' '", "6/0/0", "'-'"}, 24, 0},
        {L"Month mONTH", {"23/2/0", "' '", "23/1/0"}, 8, 0},
    };
    for (const Cas& c : cas) {
        F cl;
        // An ASSERT is needed here because the model pointer is dereferenced on the next line, and
        // it can be null on an object that has accepted no model.
        ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(c.pszModele))) << c.pszModele;
        const Bloc& b = *cl.pclGetModeleDate();
        EXPECT_EQ(Elements(b), c.attendu) << c.pszModele;
        // The size is two bytes per element plus the literal area. DD-MON-YYYY has 5 elements, so
        // it is 10 + 16 = 26.
        EXPECT_EQ(b.nGetTaille(), static_cast<int>(2 * c.attendu.size()) + c.nLitteraux);
        // FMDDfm still expects 1: a second FM does not switch fill mode off again.
        EXPECT_EQ(b.m_bFillMode, c.bFillMode);
        EXPECT_EQ(b.m_bUnicode, 0);
    }
}

// A refused model must leave the object as it was. The list covers an unquoted T, a quote left
// open, a TH or SP suffix on an element that takes none, a precision of 0, and text that is no
// keyword.
TEST_F(FonctionToCharDate, InvalidModelsKeepThePreviousOne) {
    F cl;
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"YYYY")));
    // The address itself is kept, so the comparison below proves that the earlier block is still
    // installed, not merely that an equal one replaced it.
    const Bloc* pAvant = cl.pclGetModeleDate();
    for (const wchar_t* psz : {L"YYYY-MM-DDTHH24", L"\"open", L"DAYTH", L"MONSP", L"FF0", L"YEARth", L"XSP",
                               L"AMTH", L"DD1", L"ZZ", L"A.B."}) {
        EXPECT_FALSE(cl.__bParseFormatDate(CXYString<wchar_t>(psz))) << psz;
        EXPECT_EQ(cl.pclGetModeleDate(), pAvant);
    }
}

// One accented character in a quoted literal is enough to set the flag, which later decides
// between 8-bit and wide results. It belongs to the model: the same object goes back to 0 once a
// model with a plain literal is analysed.
TEST_F(FonctionToCharDate, UnicodeFlagFromQuotedLiterals) {
    F cl;
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"\"ann\u00e9e\" YYYY")));
    EXPECT_EQ(cl.pclGetModeleDate()->m_bUnicode, 1);
    EXPECT_EQ(Elements(*cl.pclGetModeleDate()), (std::vector<std::string>{"'ann?e'", "' '", "32/0/0"}));
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"\"year\" YYYY")));
    EXPECT_EQ(cl.pclGetModeleDate()->m_bUnicode, 0);
}

TEST_F(FonctionToCharDate, KeywordLookupAndSuffixes) {
    // The lookup takes the pointer by reference and moves it past the keyword it found. From
    // "hH24x" the first call gives HH24 whatever the case and stops on the x, which the second
    // call then reads as X.
    const wchar_t* p = L"hH24x";
    EXPECT_EQ(F::__eGetDateKeyWord(p), F::DATE_HH24);
    EXPECT_EQ(*p, L'x');
    EXPECT_EQ(F::__eGetDateKeyWord(p), F::DATE_X);
    const wchar_t* q = L"kk";
    EXPECT_EQ(F::__eGetDateKeyWord(q), F::DATE_AUCUN);
    // When no keyword matches, the pointer must not move, so a caller can still look at the
    // character that was refused.
    EXPECT_EQ(*q, L'k');
    // Only letters match their lower case: "a.m." is A.M.; "y.yyy" is no Y,YYY.
    q = L"a.m.";
    EXPECT_EQ(F::__eGetDateKeyWord(q), F::DATE_AM_POINTS);
    q = L"y.yyy";
    EXPECT_EQ(F::__eGetDateKeyWord(q), F::DATE_Y);

    struct Cas {
        const wchar_t* psz;
        int n;
        int nAvance;
    };
    // nAvance is the number of characters consumed. "spth" and "THSP" both give 5 and move by 4;
    // "st" is no suffix, gives 0 and must leave the pointer where it was.
    for (const Cas& c : {Cas{L"spth", 5, 4}, Cas{L"THSP", 5, 4}, Cas{L"Sp", 3, 2}, Cas{L"tH", 1, 2},
                         Cas{L"st", 0, 0}, Cas{L"", 0, 0}}) {
        const wchar_t* r = c.psz;
        EXPECT_EQ(F::__eParseSpellOut(r), c.n);
        EXPECT_EQ(r - c.psz, c.nAvance);
    }
    // The case is read from the start of the keyword: a lower-case first letter settles it, and an
    // upper-case one is told apart by the letter after it. A lone D counts as upper case.
    EXPECT_EQ(F::__eParseCase(L"dd"), F::CASSE_MINUSCULES);
    EXPECT_EQ(F::__eParseCase(L"Dd"), F::CASSE_INITIALE);
    EXPECT_EQ(F::__eParseCase(L"DD"), F::CASSE_MAJUSCULES);
    EXPECT_EQ(F::__eParseCase(L"D"), F::CASSE_MAJUSCULES);
}

TEST_F(FonctionToCharDate, NlsNeedsAndSpelledOut) {
    struct Cas {
        const wchar_t* psz;
        int bLangue, bNumerique;
        bool bEpelle;
    };
    // A language is needed for day and month names, for the era and for numbers in words. The
    // numeric symbols are needed for the group separator of Y,YYY and for the decimal separator
    // that X writes. AM needs neither, and DDSP Y,YYY needs both.
    const Cas cas[] = {
        {L"YYYY-MM-DD HH24:MI:SS", 0, 0, false}, {L"MON", 1, 0, false},   {L"Day", 1, 0, false},
        {L"BC", 1, 0, false},                    {L"A.D.", 1, 0, false},  {L"AM", 0, 0, false},
        {L"Year", 1, 0, true},                   {L"SYEAR", 1, 0, true},  {L"DDth", 1, 0, true},
        {L"Y,YYY", 0, 1, false},                 {L"HH24XMI", 0, 1, false}, {L"DDSP Y,YYY", 1, 1, true},
    };
    for (const Cas& c : cas) {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(c.psz)));
        // Both start at 0 because NeedNLS raises a flag and never lowers one; a value left over
        // from an earlier model would look like a need of this one.
        int bLangue = 0, bNumerique = 0;
        cl.pclGetModeleDate()->NeedNLS(bLangue, bNumerique);
        EXPECT_EQ(bLangue, c.bLangue) << c.psz;
        EXPECT_EQ(bNumerique, c.bNumerique) << c.psz;
        EXPECT_EQ(cl.__bDateFormatHasSpelledOut(), c.bEpelle) << c.psz;
        // The flags are only ever set.
        int bUn = 1, bDeux = 1;
        // Both flags go in as 1 and must come out as 1 even for a model that needs nothing, such
        // as the first case. A sum below 2 would show that one had been cleared.
        cl.pclGetModeleDate()->NeedNLS(bUn, bDeux);
        EXPECT_EQ(bUn + bDeux, 2);
    }
}

// The size is the longest text the model can give plus 1 for the closing null. Elements that are
// written in words, such as YEAR, count for nothing here, so YEAR SYEAR comes to 1 for the space
// and 1 for the null.
TEST_F(FonctionToCharDate, ResultSize) {
    struct Cas {
        const wchar_t* psz;
        int nTaille;
    };
    // YYYY-MM-DD HH24:MI:SS has 14 digits and 5 separators, so 19 + 1 = 20. FF counts 6 digits by
    // default, so FF FF2 is 6 + 2 + 1 + 1 = 10. With an accented literal the whole sum, null
    // included, is multiplied by 4: (1 + 1 + 2 + 1) * 4 = 20 bytes.
    const Cas cas[] = {
        {L"", 1},
        {L"YYYY-MM-DD HH24:MI:SS", 4 + 1 + 2 + 1 + 2 + 1 + 2 + 1 + 2 + 1 + 2 + 1},
        {L"D I Q Y W X", 11 + 1},
        {L"AD AM CC SCC DD HH IW IY MI MM SS RR WW", 13 * 2 + 12 + 1},
        {L"DDD IYY YYY", 9 + 2 + 1},
        {L"A.D. A.M. IYYY RM SYYYY YYYY", 5 * 4 + 5 + 5 + 1},  // SYYYY: a space for the sign and 4 digits
        {L"SSSSS Y,YYY J", 17 + 2 + 1},
        {L"YEAR SYEAR", 1 + 1},
        {L"FF FF2", 8 + 1 + 1},
        {L"\"at\" HH", 2 + 1 + 2 + 1},
        {L"\"\u00e0\" HH", (1 + 1 + 2 + 1) * 4},
    };
    for (const Cas& c : cas) {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(c.psz)));
        EXPECT_EQ(cl.__nGetTaillePhysiqueDate(), c.nTaille) << c.psz;
    }
    // Names count with the widths the NLS step sets.
    F cl;
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"DAY DY MONTH MON")));
    // Before the NLS step the four name widths are 0, so only the three spaces and the null are
    // left.
    EXPECT_EQ(cl.__nGetTaillePhysiqueDate(), 3 + 1);
    // The reference points into the live model. The size is worked out again at the next call from
    // the widths written here: 9 + 3 + 9 + 3 = 24, then 3 spaces and the null, 28 in all.
    Bloc& b = *cl.pclGetModeleDate();
    b.m_nLargeurDay = 9;
    b.m_nLargeurDy = 3;
    b.m_nLargeurMonth = 9;
    b.m_nLargeurMon = 3;
    EXPECT_EQ(cl.__nGetTaillePhysiqueDate(), 24 + 3 + 1);
}

// The default model must be the one that DD MON YYYY would give: 5 elements of 2 bytes, then two
// space literals of 8 bytes each.
TEST_F(FonctionToCharDate, DefaultModelAndCopy) {
    F cl;
    cl.__DefaultDateFormat();
    const Bloc& b = *cl.pclGetModeleDate();
    EXPECT_EQ(Elements(b), (std::vector<std::string>{"8/0/0", "' '", "22/0/0", "' '", "32/0/0"}));
    EXPECT_EQ(b.nGetTaille(), 10 + 16);
    EXPECT_EQ(b.m_bFillMode + b.m_bUnicode + b.m_nLargeurDay + b.m_nLargeurMon, 0);

    Bloc* pCopie = b.pclDuplique();
    ASSERT_NE(pCopie, nullptr);
    // The elements and literals follow the header in the same block, so the comparison runs over
    // sizeof(Bloc) plus nGetTaille() bytes. Comparing the header alone would miss a copy that lost
    // its tail.
    EXPECT_EQ(std::memcmp(pCopie, &b, sizeof(Bloc) + static_cast<size_t>(b.nGetTaille())), 0);
    // The copy belongs to the caller and is given back through Detruit, not through delete.
    Bloc::Detruit(pCopie);
}

}  // namespace

namespace {

using Nombre = F::CNumberParsing;

class FonctionToCharNombre : public CFixtureFonctions {};

// The integer part of a number model is stored from the units digit leftwards, with G kept as a
// lower-case g. 9G99 is held as 99g9 and 0999 as 9990, so digits can be matched with positions
// starting from the decimal point.
TEST_F(FonctionToCharNombre, ModelsAnalysedIntoTheRecord) {
    // Decimal element, sign, end currency, kinds bits, modes bits, V digits,
    // shown decimals, decimal positions, zero-filled positions, integer
    // positions, integer model.
    struct Cas {
        const wchar_t* psz;
        int nDecimale, nSigne, nMonnaie, nGenres, nModes, nV, nAffichees, nDecimales, nZero, nEntieres;
        const char* pszEntier;
    };
    // Zero-filled positions run from the leftmost 0 down to the units: 0999 has 4, 9909 has 2,
    // 9,990 has 1. FM9.99 shows no forced decimals, while FM9.90 shows 2 because its last 0 must
    // be written; without FM the two decimals of 9.99 are both shown.
    const Cas cas[] = {
        {L"999,999.99", 1, 0, 0, 0, 0, 0, 2, 2, 0, 6, "999,999"},
        {L"9G99", 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, "99g9"},
        {L"0999", 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, "9990"},
        {L"9909", 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, "9099"},
        {L"FM9.90", 1, 0, 0, 0, 4, 0, 2, 2, 0, 1, "9"},
        {L"FM9.99", 1, 0, 0, 0, 4, 0, 0, 2, 0, 1, "9"},
        {L"9.99", 1, 0, 0, 0, 0, 0, 2, 2, 0, 1, "9"},
        {L"S999", 0, 5, 0, 0, 0, 0, 0, 0, 0, 3, "999"},
        {L"999S", 0, 4, 0, 0, 0, 0, 0, 0, 0, 3, "999"},
        {L"MI999", 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, "999"},
        {L"999MI", 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, "999"},
        {L"999PR", 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, "999"},
        {L"fmS99", 0, 5, 0, 0, 4, 0, 0, 0, 0, 2, "99"},
        {L"Sfm99", 0, 5, 0, 0, 4, 0, 0, 0, 0, 2, "99"},
        {L"L999.99", 1, 0, 3, 0, 0, 0, 2, 2, 0, 3, "999"},
        {L"999L99", 4, 0, 0, 0, 0, 0, 2, 2, 0, 3, "999"},
        {L"999U", 0, 0, 5, 0, 0, 0, 0, 0, 0, 3, "999"},
        {L"C9D99", 2, 0, 1, 0, 0, 0, 2, 2, 0, 1, "9"},
        {L"99C9", 3, 0, 0, 0, 0, 0, 1, 1, 0, 2, "99"},
        {L"99V99", 0, 0, 0, 0, 0, 2, 0, 0, 2, 2, "99"},
        {L"0V999", 0, 0, 0, 0, 0, 3, 0, 0, 3, 1, "0"},
        {L"B$9,990", 0, 0, 0, 0x08, 8, 0, 0, 0, 1, 4, "099,9"},
        {L"RN", 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, ""},
        {L"rn", 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, ""},
        {L"FMRN", 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, ""},
        {L"0XXX", 0, 0, 0, 0x40, 0, 0, 0, 0, 4, 4, ""},
        {L"xxXX", 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 4, ""},
        {L"9.99EEEE", 1, 0, 0, 0x10, 0, 0, 2, 2, 0, 0, ""},
        {L"0.9eeee", 1, 0, 0, 0x30, 0, 0, 1, 1, 0, 0, ""},
        {L"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
    };
    for (const Cas& c : cas) {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(c.psz))) << c.psz;
        const Nombre& n = *cl.pclGetModeleNombre();
        EXPECT_EQ(n.eGetDecimale(), c.nDecimale) << c.psz;
        EXPECT_EQ(n.eGetSigne(), c.nSigne) << c.psz;
        EXPECT_EQ(n.eGetMonnaie(), c.nMonnaie) << c.psz;
        // The mask drops the low three bits, since the place of an end currency is already checked
        // through eGetMonnaie. The remaining bits tell the kinds apart: $ gives 0x08, EEEE 0x10
        // and 0x20 more with a leading 0, hexadecimal 0x40 and 0x80 more in lower case.
        EXPECT_EQ(n.m_nMonnaieGenres & 0xF8, c.nGenres) << c.psz;
        // The modes add up as bits: RN is 1, its lower-case form adds 2, FM is 4 and B is 8. FMRN
        // therefore expects 5 and rn expects 3.
        EXPECT_EQ(n.m_nModes, c.nModes) << c.psz;
        // The digits after V are counted apart from the integer positions, but they do count as
        // zero-filled ones: 99V99 has 2 integer positions, 2 digits after V and 2 zero-filled
        // positions.
        EXPECT_EQ(n.m_nChiffresV, c.nV) << c.psz;
        EXPECT_EQ(n.m_nDecimalesAffichees, c.nAffichees) << c.psz;
        EXPECT_EQ(n.m_nPositionsDecimales, c.nDecimales) << c.psz;
        EXPECT_EQ(n.m_nPositionsZero, c.nZero) << c.psz;
        // Hexadecimal models count their positions here but keep no integer model, so 0XXX gives 4
        // and an empty string. Scientific models leave the count at 0.
        EXPECT_EQ(n.m_nPositionsEntieres, c.nEntieres) << c.psz;
        EXPECT_STREQ(n.pszGetModeleEntier(), c.pszEntier) << c.psz;
        EXPECT_EQ(n.m_bUnicode, 0);
    }
}

// The refusals fall into groups: a sign or a currency given twice or in the middle, two decimal
// elements, RN or X mixed with elements of another kind, EEEE without an integer digit or with a
// group separator, and unknown letters. A B, $ or V may also appear just once.
TEST_F(FonctionToCharNombre, InvalidModels) {
    for (const wchar_t* psz :
         {L"S999S", L"MI999MI", L"S999MI", L"S999PR", L"MI999PR", L"999SPR", L"9S99", L"9MI9", L"C999U", L"L99C",
          L"99.9D9", L"9.9.9", L"RN9", L"SRN", L"RNEEEE", L"X0X", L"9XX", L"XX.X", L"XXMI", L"LXX",
          L"XXEEEE", L"X9", L".99EEEE", L"EEEE", L"9,999EEEE", L"TM", L"9A9", L"BB99", L"$$9", L"9V9V9", L"9V0",
          L"9.9G", L"\u00e99"}) {
        F cl;
        EXPECT_FALSE(cl.__bParseFormatNumber(CXYString<wchar_t>(psz))) << psz;
        // Each object is new, so a null model here shows that a refused analysis installs nothing,
        // not even a partly filled record.
        EXPECT_EQ(cl.pclGetModeleNombre(), nullptr) << psz;
    }
}

TEST_F(FonctionToCharNombre, NlsNeeds) {
    struct Cas {
        const wchar_t* psz;
        int bNumerique, bMonnaie, bISO;
    };
    // The letters D and G ask for the numeric symbols, while a plain '.' or ',' stands for itself.
    // L and U need the local currency and C the ISO one, even when the currency takes the place of
    // the decimal separator, as in 9L9.
    const Cas cas[] = {
        {L"999.99", 0, 0, 0}, {L"9D9", 1, 0, 0}, {L"9G999", 1, 0, 0}, {L"9,999", 0, 0, 0},
        {L"L99", 0, 1, 0},    {L"99U", 0, 1, 0}, {L"9L9", 0, 1, 0},  {L"9U9", 0, 1, 0},
        {L"C99", 0, 0, 1},    {L"99C", 0, 0, 1}, {L"9C9", 0, 0, 1},  {L"L9G9D9", 1, 1, 0},
    };
    for (const Cas& c : cas) {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(c.psz))) << c.psz;
        int a = 0, b = 0, d = 0;
        cl.pclGetModeleNombre()->NeedNLS(a, b, d);
        EXPECT_EQ(a, c.bNumerique) << c.psz;
        EXPECT_EQ(b, c.bMonnaie) << c.psz;
        EXPECT_EQ(d, c.bISO) << c.psz;
    }
}

// A text longer than the declared size would not fit the room reserved for it, so the size may
// exceed the need but must never fall below it. The last 1 of each sum is the closing null.
TEST_F(FonctionToCharNombre, ResultSizeHoldsTheLongestText) {
    struct Cas {
        const wchar_t* psz;
        int nTaille;
    };
    // RN reserves 15 characters because the longest numeral up to 3999 is MMMDCCCLXXXVIII (3888),
    // and the row of # for a number out of range is just as long. With 2 more and the null the
    // size is 18.
    const Cas cas[] = {
        {L"RN", 15 + 2 + 1},
        {L"0XXX", 4 + 2 + 1},
        {L"9.99EEEE", 2 + 6 + 2 + 1},
        {L"999.99", 3 + 2 + 1 + 2 + 1},
        {L"999PR", 3 + 1 + 3 + 1},
        // " 9,999,999.99" is 13 characters: the separators count (one to spare).
        {L"9,999,999.99", 15},
        {L"$999", 3 + 1 + 2 + 1 + 1},
    };
    for (const Cas& c : cas) {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(c.psz))) << c.psz;
        EXPECT_EQ(cl.__nGetTaillePhysiqueNumber(), c.nTaille) << c.psz;
    }
    // Currencies count with the strings the NLS step puts in.
    F cl;
    ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"99C99")));
    // The currency string is put in by hand here, without the NLS step. EUR adds its 3 characters
    // to the 4 digits: 4 + 1 + 2 + 3 + 1 = 11.
    cl.pclGetModeleNombre()->m_sMonnaieISO = L"EUR";
    EXPECT_EQ(cl.__nGetTaillePhysiqueNumber(), 4 + 1 + 2 + 3 + 1);
    // A currency at an end fills its 10 (ISO: 7) columns outside fill mode.
    ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"L99")));
    // CHF has 3 characters but the column is 10 wide, so the size is 2 + 1 + 2 + 10 + 1 = 16. In
    // fill mode, below, only the 3 characters count and the size falls to 9.
    cl.pclGetModeleNombre()->m_sMonnaieLocale = L"CHF";
    EXPECT_EQ(cl.__nGetTaillePhysiqueNumber(), 2 + 1 + 2 + 10 + 1);
    ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"FML99")));
    // The model is fetched again and its currency set again, because the analysis just above
    // installed another model; a pointer kept from before it must not be used.
    cl.pclGetModeleNombre()->m_sMonnaieLocale = L"CHF";
    EXPECT_EQ(cl.__nGetTaillePhysiqueNumber(), 2 + 1 + 2 + 3 + 1);
    // The digits after V count.
    ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"9V99.9")));
    EXPECT_EQ(cl.__nGetTaillePhysiqueNumber(), 1 + 2 + 1 + 1 + 2 + 1);
}

TEST_F(FonctionToCharNombre, DefaultModelCopyAndOneModelAtATime) {
    F cl;
    // The default number model is fill mode with 1000 positions on each side of the point, wide
    // enough for ordinary numbers to be written whole: 1234 gives "1234" and 2.5 gives "2.5" with
    // no padding.
    cl.__DefaultNumberFormat();
    const Nombre& n = *cl.pclGetModeleNombre();
    EXPECT_EQ(n.m_nModes, Nombre::MODE_FM);
    EXPECT_EQ(n.m_nPositionsEntieres, 1000);
    EXPECT_EQ(n.m_nPositionsDecimales, 1000);
    EXPECT_EQ(n.m_nDecimaleSigne + n.m_nMonnaieGenres + n.m_nChiffresV + n.m_nPositionsZero, 0);

    ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"L9G990D99")));
    cl.pclGetModeleNombre()->m_sMonnaieLocale = L"kr";
    Nombre* pCopie = cl.pclGetModeleNombre()->pclDuplique();
    ASSERT_NE(pCopie, nullptr);
    // L9G990D99 has the integer part 9G990, stored backwards as 099g9, with one zero-filled
    // position at the units.
    EXPECT_STREQ(pCopie->pszGetModeleEntier(), "099g9");
    EXPECT_EQ(pCopie->m_nPositionsZero, 1);
    // The copy has its own record but shares the text buffer of the currency through a reference
    // count, hence the same address and a count of 2.
    EXPECT_EQ(pCopie->m_sMonnaieLocale.pGetData(), cl.pclGetModeleNombre()->m_sMonnaieLocale.pGetData());
    EXPECT_EQ(pCopie->m_sMonnaieLocale.nGetRefCount(), 2);
    // Detruit must release the strings of the copy as well as its memory. If it freed the memory
    // alone, the count below would stay at 2 and the buffer would never be freed.
    Nombre::Detruit(pCopie);
    EXPECT_EQ(cl.pclGetModeleNombre()->m_sMonnaieLocale.nGetRefCount(), 1);

    // A date model replaces the number model, and the reverse.
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"YYYY")));
    // An object holds one model at a time, and code that asks for the other kind must be ready for
    // a null pointer. This check and the one below cover both directions.
    EXPECT_EQ(cl.pclGetModeleNombre(), nullptr);
    ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"99")));
    EXPECT_EQ(cl.pclGetModeleDate(), nullptr);
}

}  // namespace

namespace {

class FonctionToCharNLS : public CFixtureFonctions {};

// The reader reports two separate things: whether the text is well formed, and whether the name
// was given. A missing name is no error (true, with bDonne at 0), and an empty quoted value still
// counts as given.
TEST_F(FonctionToCharNLS, OneParameterRead) {
    struct Cas {
        const wchar_t* pszTexte;
        const wchar_t* pszNom;
        bool bOk;
        int bDonne;
        const wchar_t* pszValeur;
    };
    // The name must match as a whole, so NLS_ISO_CURRENCY does not answer for NLS_CURRENCY. A
    // quoted value ends at its quote, while an unquoted one runs on to the end of the text and
    // gives "EUR x". A colon for the equals sign, an open quote or a name with no value makes the
    // text invalid.
    const Cas cas[] = {
        {L"NLS_CURRENCY = 'EUR'", L"NLS_CURRENCY", true, 1, L"EUR"},
        {L"nls_currency\t=\t'EUR' NLS_NUMERIC_CHARACTERS=',.'", L"NLS_CURRENCY", true, 1, L"EUR"},
        {L"NLS_NUMERIC_CHARACTERS=',.' NLS_CURRENCY = EUR x", L"NLS_CURRENCY", true, 1, L"EUR x"},
        {L"NLS_CURRENCY = ''", L"NLS_CURRENCY", true, 1, L""},
        {L"NLS_ISO_CURRENCY = 'France'", L"NLS_CURRENCY", true, 0, L""},
        {L"", L"NLS_CURRENCY", true, 0, L""},
        {L"NLS_CURRENCY : 'EUR'", L"NLS_CURRENCY", false, 0, L""},
        {L"NLS_CURRENCY = 'EUR", L"NLS_CURRENCY", false, 0, L""},
        {L"NLS_CURRENCY", L"NLS_CURRENCY", false, 0, L""},
    };
    for (const Cas& c : cas) {
        int bDonne = 0;
        CXYString<wchar_t> sValeur;
        EXPECT_EQ(F::__bNLSValue(CXYString<wchar_t>(c.pszTexte), c.pszNom, bDonne, sValeur), c.bOk) << c.pszTexte;
        EXPECT_EQ(bDonne, c.bDonne) << c.pszTexte;
        EXPECT_EQ(std::wstring(sValeur.pszGet()), c.pszValeur) << c.pszTexte;
    }
}

TEST_F(FonctionToCharNLS, ModelsCompletedFromParametersAndSymbols) {
    // The cases below that lack a parameter read it from the symbols of this manager, so without
    // it they would have nothing to fall back on.
    ASSERT_NE(F::__piGetUnicodeManager(), nullptr);
    {
        // Nothing needed: nothing obtained, nothing changed.
        F cl;
        ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"999.99")));
        ASSERT_TRUE(cl.__bAppliqueNLS(nullptr));
        // Symbols are obtained on demand. A '.' in the model is written as it stands, so a null
        // pointer here shows that no lookup was made.
        EXPECT_EQ(cl.piGetSymboles(), nullptr);
        EXPECT_EQ(cl.cGetSeparateurDecimal(), L'.');
    }
    {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"L9G999D99")));
        const CXYString<wchar_t> s(L"NLS_NUMERIC_CHARACTERS = ',.' NLS_CURRENCY = 'EUR'");
        ASSERT_TRUE(cl.__bAppliqueNLS(&s));
        EXPECT_EQ(cl.cGetSeparateurDecimal(), L',');
        EXPECT_EQ(cl.cGetSeparateurGroupe(), L'.');
        EXPECT_EQ(std::wstring(cl.pclGetModeleNombre()->m_sMonnaieLocale.pszGet()), L"EUR");
        EXPECT_EQ(cl.piGetSymboles(), nullptr);  // everything was given
    }
    {
        F cl;
        ASSERT_TRUE(cl.__bParseFormatNumber(CXYString<wchar_t>(L"C999D99")));
        // No numeric characters are given, so the separators come from the symbols of the French
        // language, although the model is a number model. The ISO currency is given as the English
        // name of a country and becomes its code, GBP.
        const CXYString<wchar_t> s(L"NLS_DATE_LANGUAGE = 'French' NLS_ISO_CURRENCY = 'United Kingdom'");
        ASSERT_TRUE(cl.__bAppliqueNLS(&s));
        EXPECT_EQ(std::wstring(cl.pclGetModeleNombre()->m_sMonnaieISO.pszGet()), L"GBP");
        ASSERT_NE(cl.piGetSymboles(), nullptr);
        CXYString<wchar_t> sDecimal;
        cl.piGetSymboles()->vGetSeparateurDecimal(&sDecimal);
        // The separator is compared first with what the symbols report and then with the comma
        // itself, so a wrong choice of language cannot pass by agreeing with itself.
        EXPECT_EQ(cl.cGetSeparateurDecimal(), sDecimal.pszGet()[0]);
        EXPECT_EQ(cl.cGetSeparateurDecimal(), L',');
    }
    {
        // French month names: widths from the symbols; a name with an accent
        // makes the result Unicode text.
        F cl;
        ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"DD MONTH YYYY")));
        const CXYString<wchar_t> s(L"NLS_DATE_LANGUAGE = 'french'");
        ASSERT_TRUE(cl.__bAppliqueNLS(&s));
        // bAnsi starts at 1 so that the 0 expected for French, which has names such as "février"
        // and "août", must have been written by the call.
        int nAbrege = 0, nComplet = 0, bAnsi = 1;
        cl.piGetSymboles()->vGetLargeursMois(&nAbrege, &nComplet, &bAnsi);
        EXPECT_EQ(cl.pclGetModeleDate()->m_nLargeurMonth, nComplet);
        EXPECT_EQ(cl.pclGetModeleDate()->m_nLargeurMon, nAbrege);
        // The two flags have opposite senses: names that do not all fit 8-bit text (bAnsi 0) make
        // the model Unicode (1), which also changes the unit of its size to four bytes a
        // character.
        EXPECT_EQ(cl.pclGetModeleDate()->m_bUnicode, bAnsi == 0 ? 1 : 0);
        EXPECT_EQ(nComplet, 9);  // "septembre"
    }
    {
        // The era as French names it ("ap. J.-C.") fits the size the model
        // announces, with or without points.
        for (const wchar_t* pszModele : {L"AD YYYY", L"A.D. YYYY", L"fmyaD,"}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(pszModele)));
            F cl;
            ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(pszModele)));
            const CXYString<wchar_t> s(L"NLS_DATE_LANGUAGE = 'french'");
            ASSERT_TRUE(cl.__bAppliqueNLS(&s));
            CDateTime d;
            d.Set(2024, 12, 31, 23, 59, 59, 999);
            // The closing null is added because the declared size includes it; the comparison that
            // follows can then allow equality.
            const int64_t n = cl.__FormatDate(d).nGetLength() + 1;
            // A Unicode model announces bytes at four per character, so the length must be brought
            // to the same unit. Comparing the bare length would let a size four times too small
            // pass.
            EXPECT_LE(cl.pclGetModeleDate()->m_bUnicode ? 4 * n : n, cl.__nGetTaillePhysiqueDate());
        }
    }
}

TEST_F(FonctionToCharNLS, Error59Cases) {
    struct Cas {
        const wchar_t* pszModele;
        bool bDate;
        const wchar_t* pszNLS;
        bool bOk;
    };
    // NLS_NUMERIC_CHARACTERS must hold exactly two characters, so both ',' and ',.;' are refused.
    // The same unknown language passes with YYYY and fails with MONTH, since only the second looks
    // it up.
    const Cas cas[] = {
        {L"9G999D99", false, L"NLS_NUMERIC_CHARACTERS = ',.;'", false},
        {L"9G999D99", false, L"NLS_NUMERIC_CHARACTERS = ','", false},
        {L"L999", false, L"NLS_CURRENCY : 'EUR'", false},
        {L"L999", false, L"NLS_CURRENCY = 'EUR", false},
        // An unknown language or territory counts only when it is needed.
        {L"YYYY", true, L"NLS_DATE_LANGUAGE = 'Klingon'", true},
        {L"MONTH", true, L"NLS_DATE_LANGUAGE = 'Klingon'", false},
        {L"999", false, L"NLS_ISO_CURRENCY = 'Atlantis'", true},
        {L"C999", false, L"NLS_ISO_CURRENCY = 'Atlantis'", false},
        // A syntax error counts even in a parameter that is not needed.
        {L"999", false, L"NLS_DATE_LANGUAGE 'French'", false},
    };
    for (const Cas& c : cas) {
        F cl;
        ASSERT_TRUE(c.bDate ? cl.__bParseFormatDate(CXYString<wchar_t>(c.pszModele))
                            : cl.__bParseFormatNumber(CXYString<wchar_t>(c.pszModele)));
        const CXYString<wchar_t> s(c.pszNLS);
        EXPECT_EQ(cl.__bAppliqueNLS(&s), c.bOk) << c.pszModele << " " << c.pszNLS;
    }
}

}  // namespace

namespace {

// Date formatting without the engine's symbols (built-in English names and
// plain digits) unless a test installs them.
class FonctionToCharFormatDate : public CFixtureFonctions {
protected:
    // The model analysed and completed as the check does it, without a
    // Unicode manager.
    static void Prepare(F& cl, const wchar_t* pszModele) {
        ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(pszModele))) << pszModele;
        // The manager is a static shared by the whole program. It is taken away just for the NLS
        // step, which makes that step use the built-in names and separators.
        INQUtil* piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = nullptr;
        const bool b = cl.__bAppliqueNLS(nullptr);
        // Restored before the result is asserted: an ASSERT that fails returns from this function
        // at once, and the tests that follow would then run without a manager.
        CSQLManager::ms_piNQUtil = piAvant;
        ASSERT_TRUE(b);
    }
    static CDateTime Date(int a, int m, int j, int h = 0, int mi = 0, int s = 0, int ms = 0) {
        CDateTime d;
        d.Set(a, m, j, h, mi, s, ms);
        return d;
    }
    static std::wstring sFormate(const wchar_t* pszModele, const CDateTime& d) {
        F cl;
        Prepare(cl, pszModele);
        // The text is copied into the std::wstring while the temporary string returned by
        // __FormatDate is still alive; keeping the bare pointer would leave it dangling.
        return cl.__FormatDate(d).pszGet();
    }
};

TEST_F(FonctionToCharFormatDate, ElementsWithoutSymbols) {
    struct Cas {
        const wchar_t* pszModele;
        CDateTime d;
        const wchar_t* pszAttendu;
    };
    const CDateTime t = Date(2024, 3, 5, 13, 7, 9, 45);  // a Tuesday
    // Some values worked out: SSSSS is 13 * 3600 + 7 * 60 + 9 = 47229, DDD is 31 + 29 + 5 = 65,
    // and WW is (65 - 1) / 7 + 1 = 10. Weeks start on Monday, so Sunday 10 March is day 7. The
    // year 2000 still belongs to century 20, and 1 January 2021 falls in ISO week 53 of 2020.
    const Cas cas[] = {
        {L"DD-MON-YYYY HH24:MI:SS.FF3", t, L"05-MAR-2024 13:07:09.045"},
        {L"HH:MI AM", Date(2024, 3, 5, 0, 30), L"12:30 AM"},
        {L"HH:MI AM", Date(2024, 3, 5, 12, 0), L"12:00 PM"},
        {L"hh12 a.m.", Date(2024, 3, 5, 12, 0), L"12 P.M."},
        {L"Month|", t, L"March    |"},
        {L"fmMonth|", t, L"March|"},
        {L"fmDD", t, L"5"},
        {L"DAY Dy day", t, L"TUESDAY   Tue tuesday  "},
        {L"CC", Date(2000, 6, 1), L"20"},
        {L"CC", Date(2001, 6, 1), L"21"},
        {L"D", Date(2024, 3, 10), L"7"},
        {L"D", Date(2024, 3, 11), L"1"},
        {L"RM", Date(2024, 8, 1), L"VIII"},
        {L"RM|", t, L"III |"},
        {L"rm|", t, L"iii |"},
        {L"Rm", Date(2024, 8, 1), L"Viii"},
        {L"RM-YYYY", t, L"III -2024"},
        {L"Y,YYY", t, L"2,024"},
        {L"YYYY YYY YY Y", Date(1987, 1, 1), L"1987 987 87 7"},
        {L"DDD", t, L"065"},
        {L"DDD", Date(2024, 1, 5), L"005"},
        {L"FF", t, L"045000"},
        {L"FF1", t, L"0"},
        {L"DDTH DDSP", t, L"5 5"},  // plain digits, no suffix, unpadded
        {L"Q WW W", t, L"1 10 1"},
        {L"IW IYYY IYY IY I", Date(2021, 1, 1), L"53 2020 020 20 0"},
        {L"J", Date(2024, 3, 5), L"2460375"},
        {L"SSSSS", t, L"47229"},
        {L"AD BC A.D. b.c. Ad", t, L"AD AD A.D. a.d. Ad"},
        {L"HH24XMI", t, L"13.07"},
        {L"\"Q\"Q \"\"YYYY", t, L"Q1 2024"},
        {L"SYYYY", t, L" 2024"},
        {L"YEAR", t, L"2024"},
    };
    for (const Cas& c : cas) EXPECT_EQ(sFormate(c.pszModele, c.d), c.pszAttendu) << c.pszModele;
}

TEST_F(FonctionToCharFormatDate, SeparatorsAndNullDate) {
    F cl;
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"Y,YYY HH24XMI")));
    // The decimal separator comes first and the group separator second: the comma shows up in
    // 13,07 and the point in 2.024. The call stands in for the NLS step, which this object never
    // goes through.
    cl.SetSeparateurs(L',', L'.');
    EXPECT_EQ(std::wstring(cl.__FormatDate(Date(2024, 3, 5, 13, 7)).pszGet()), L"2.024 13,07");

    // A date of all zeros: no names, Roman month, quarter or calendar numbers.
    CDateTime d;
    d.InitDate();
    // Nine elements come out empty and also unpadded, so nothing but the nine bars is left before
    // the time. Hours and minutes have a meaning at zero and are written as 00:00.
    EXPECT_EQ(sFormate(L"DAY|MON|RM|Q|D|DDD|IW|J|WW|HH24:MI", d), L"|||||||||00:00");
}

TEST_F(FonctionToCharFormatDate, NamesFromLocalizedSymbols) {
    F cl;
    ASSERT_TRUE(cl.__bParseFormatDate(CXYString<wchar_t>(L"Day DD Month YYYY, DDSP")));
    const CXYString<wchar_t> s(L"NLS_DATE_LANGUAGE = 'English'");
    ASSERT_TRUE(cl.__bAppliqueNLS(&s));
    // With symbols installed DDSP is written in words, FIVE, where the built-in path gives the
    // plain digit 5. The names are padded to the widest one, 9 characters: "Tuesday" gets 2 spaces
    // and "March" gets 4 before the space of the model itself.
    ASSERT_NE(cl.piGetSymboles(), nullptr);
    EXPECT_EQ(std::wstring(cl.__FormatDate(Date(2024, 3, 5)).pszGet()),
              L"Tuesday   05 March     2024, FIVE");
}

}  // namespace

namespace {

// The rows of data/to_char.tsv: every row against its expected text, and the
// PostgreSQL rows against PostgreSQL 15's to_char when the fixture cluster
// runs (KV_PG_PORT).
class ToCharOracle : public CFixtureFonctions {
protected:
    // The members follow the order of the columns in the file, and Lignes() fills them by
    // position, so a change of order must be made in both.
    struct SLigne {
        std::string sValeur, sModele, sNLS, sAttendu, sOracle;
    };
    static std::vector<SLigne> Lignes() {
        std::vector<SLigne> v;
        // The data file is looked for next to this source, by the path known at compile time, so
        // the source tree must still be in place when the test runs.
        const std::string sChemin = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/data/to_char.tsv";
        FILE* f = std::fopen(sChemin.c_str(), "rb");
        // A file that cannot be opened gives an empty list and no message; the callers assert that
        // the list is not empty, which turns this into a failure.
        if (!f) return v;
        // A row with its line end must fit in 1023 bytes, as fgets would return the rest of a
        // longer one as a separate row.
        char sz[1024];
        while (std::fgets(sz, sizeof sz, f)) {
            std::string s(sz);
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
            if (s.empty() || s[0] == '#') continue;
            std::vector<std::string> c;
            // The split keeps empty fields, which a row without NLS text depends on: a value, a
            // model, two tabs in a row, a text and "pg" still make five columns. The last field
            // has no tab after it and ends the loop.
            for (size_t i = 0;;) {
                const size_t j = s.find('\t', i);
                c.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
                if (j == std::string::npos) break;
                i = j + 1;
            }
            // A row with any other number of columns is left out without a message, so an edited
            // row that seems to have no effect should be checked for its tabs.
            if (c.size() == 5) v.push_back({c[0], c[1], c[2], c[3], c[4]});
        }
        std::fclose(f);
        return v;
    }
    static std::wstring sLarge(const std::string& s) {
        CXYString<wchar_t> w;
        w.nAffecteUTF8(s.data(), static_cast<int>(s.size()));
        return w.pszGet();
    }
    // Characters outside ASCII become '?', and the expected column is compared after this step, so
    // a row with such a character must have '?' in its expected text.
    static std::string sEtroit(const std::wstring& s) {
        std::string r;
        for (wchar_t c : s) r += c < 128 ? static_cast<char>(c) : '?';
        return r;
    }
    // A value with a ':' is a timestamp, any other a number.
    static bool bDate(const SLigne& l) { return l.sValeur.find(':') != std::string::npos; }
    // A refused model or NLS text comes back as a marker in angle brackets instead of stopping the
    // test. The comparison then fails with the row named and the remaining rows are still run.
    static std::string sNotre(const SLigne& l) {
        if (!bDate(l)) {
            F cl;
            if (!cl.__bParseFormatNumber(CXYString<wchar_t>(sLarge(l.sModele).c_str()))) return "<invalid model>";
            const CXYString<wchar_t> sNLS(sLarge(l.sNLS).c_str());
            if (!cl.__bAppliqueNLS(&sNLS)) return "<error 59>";
            // The value as SQL's numeric type, through the whole number path.
            CAny clValeur = Valeur(sLarge(l.sValeur).c_str(), ANYTYPE_KLDECIMAL);
            int bZero = 0;
            return sEtroit(cl.__FormatNumber(clValeur, bZero).pszGet());
        }
        int a = 0, m = 0, j = 0, h = 0, mi = 0, s = 0;
        // A field that cannot be read keeps its 0, so a timestamp such as "2024-03-05 13:07" has 0
        // seconds. Fractions of a second are not read, and the milliseconds passed below are 0.
        std::sscanf(l.sValeur.c_str(), "%d-%d-%d %d:%d:%d", &a, &m, &j, &h, &mi, &s);
        CDateTime d;
        d.Set(a, m, j, h, mi, s, 0);
        F cl;
        if (!cl.__bParseFormatDate(CXYString<wchar_t>(sLarge(l.sModele).c_str()))) return "<invalid model>";
        const CXYString<wchar_t> sNLS(sLarge(l.sNLS).c_str());
        // The engine's symbols are those of English, as PostgreSQL's names.
        const CXYString<wchar_t> sLangue(L"NLS_DATE_LANGUAGE = 'English' ");
        // The language is put in front of the parameters of the row, and the space that ends it
        // keeps the two apart once they are joined.
        CXYString<wchar_t> sTout(sLangue);
        sTout.nConcat(sNLS);
        if (!cl.__bAppliqueNLS(&sTout)) return "<error 59>";
        return sEtroit(cl.__FormatDate(d).pszGet());
    }
};

TEST_F(ToCharOracle, RowsGiveTheirExpectedText) {
    const std::vector<SLigne> v = Lignes();
    // Without this check a missing data file would leave the loop with nothing to do, and the test
    // would pass without comparing anything.
    ASSERT_FALSE(v.empty());
    for (const SLigne& l : v) EXPECT_EQ(sNotre(l), l.sAttendu) << l.sModele << " on " << l.sValeur;
}

TEST_F(ToCharOracle, PostgreSQLRows) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctions.pg test)";
    std::vector<SLigne> v;
    // The server is asked only about the rows marked "pg"; the others are held to their expected
    // text by the test above.
    for (const SLigne& l : Lignes())
        if (l.sOracle == "pg") v.push_back(l);
    ASSERT_FALSE(v.empty());
    std::string sRequete = "SELECT ";
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) sRequete += ", ";
        // The brackets mark where each text starts and ends, so leading and trailing spaces, which
        // TO_CHAR pads with, survive the trip through psql. The NLS column is not sent: a "pg" row
        // must give the same text under the server's own settings.
        sRequete += "'[' || to_char(" +
                    (bDate(v[i]) ? "timestamp '" + v[i].sValeur + "'" : "numeric '" + v[i].sValeur + "'") + ", '" +
                    v[i].sModele + "') || ']'";
    }
    // In a file the query needs no shell quoting, which matters for models that hold double quotes
    // around a literal. The process id in the name keeps two runs at the same time apart.
    std::string sFichier = "/tmp/kv_tochar_" + std::to_string(getpid()) + ".sql";
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs((sRequete + ";\n").c_str(), f);
    std::fclose(f);
    std::string sSortie;
    // The outcome is kept in b so that the temporary file is removed before the ASSERT, which
    // would otherwise return and leave it behind.
    const bool b = bPeerCommande("psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -At -F '\t' -f " + sFichier,
                                 sSortie);
    std::remove(sFichier.c_str());
    ASSERT_TRUE(b) << sRequete;
    std::vector<std::string> tabPG;
    // The search assigns i inside the condition, so the loop stops when no '[' is left and goes on
    // after each ']'. A text that held a bracket itself would be cut in the wrong place.
    for (size_t i = 0; (i = sSortie.find('[', i)) != std::string::npos;) {
        const size_t j = sSortie.find(']', i);
        ASSERT_NE(j, std::string::npos) << sSortie;
        tabPG.push_back(sSortie.substr(i + 1, j - i - 1));
        i = j + 1;
    }
    // Equal counts are needed before the rows are paired by index, as a lost column would shift
    // the later ones or read past the end of tabPG.
    ASSERT_EQ(tabPG.size(), v.size()) << sSortie;
    for (size_t i = 0; i < v.size(); ++i) {
        // The first comparison checks the data file against the server and the second checks our
        // own text. Which of the two fails tells a wrong row in the file from a wrong result in
        // the formatting.
        EXPECT_EQ(v[i].sAttendu, tabPG[i]) << v[i].sModele << " on " << v[i].sValeur;
        EXPECT_EQ(sNotre(v[i]), tabPG[i]) << v[i].sModele << " on " << v[i].sValeur;
    }
}

}  // namespace

namespace {

class FonctionToCharRomain : public CFixtureFonctions {
protected:
    // A direct cast is enough because the letters of Roman numerals are ASCII.
    static std::string sEtroitRomain(const CXYString<wchar_t>& s) {
        std::string r;
        for (const wchar_t* p = s.pszGet(); *p; ++p) r += static_cast<char>(*p);
        return r;
    }
};

// Against python3's reading of the standard Roman numerals (roman numerals
// rebuilt from their symbol values), over the whole range.
TEST_F(FonctionToCharRomain, IntegersToRoman) {
    // 1994 is taken from the largest value down: 1000 gives M, 900 CM, 90 XC and 4 IV, hence
    // MCMXCIV. The largest number that can be written is 3999.
    EXPECT_EQ(std::wstring(F::__IntegerToRoman(1994, F::FORMATCASE_MAJUSCULES).pszGet()), L"MCMXCIV");
    EXPECT_EQ(std::wstring(F::__IntegerToRoman(1994, F::FORMATCASE_MINUSCULES).pszGet()), L"mcmxciv");
    EXPECT_EQ(std::wstring(F::__IntegerToRoman(3999, F::FORMATCASE_MAJUSCULES).pszGet()), L"MMMCMXCIX");
    for (int n : {0, 4000, -1})
        EXPECT_EQ(std::wstring(F::__IntegerToRoman(n, F::FORMATCASE_MAJUSCULES).pszGet()), std::wstring(15, L'#')) << n;
    std::string sNotre;
    // One numeral per line from 1 upwards and no numbers beside them: the script takes the
    // position in the list as the expected value, so the order and the starting point matter.
    for (int n = 1; n <= 3999; ++n) sNotre += sEtroitRomain(F::__IntegerToRoman(n, F::FORMATCASE_MAJUSCULES)) + "\n";
    // The script makes two checks, because one is not enough. lit() adds up the symbols and
    // subtracts one that stands before a larger one (IX is -1 + 10), but it would also accept IIII
    // as 4. ecrit() rebuilds the standard form and catches that.
    const std::string sProgramme =
        "v = {'I':1,'V':5,'X':10,'L':50,'C':100,'D':500,'M':1000}\n"
        "def lit(s):\n"
        "    t = 0\n"
        "    for i, c in enumerate(s):\n"
        "        t += -v[c] if i + 1 < len(s) and v[s[i+1]] > v[c] else v[c]\n"
        "    return t\n"
        "def ecrit(n):\n"
        "    r = ''\n"
        "    for val, sym in [(1000,'M'),(900,'CM'),(500,'D'),(400,'CD'),(100,'C'),(90,'XC'),(50,'L'),(40,'XL'),"
        "(10,'X'),(9,'IX'),(5,'V'),(4,'IV'),(1,'I')]:\n"
        "        while n >= val: r += sym; n -= val\n"
        "    return r\n"
        "import sys\n"
        "l = sys.stdin.read().split()\n"
        "print(sum(1 for i, s in enumerate(l) if lit(s) != i + 1 or ecrit(i + 1) != s))\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sNotre, sSortie));
    // The script prints how many numerals are wrong, so a failure shows their number and not which
    // ones they are.
    EXPECT_EQ(sSortie, "0\n");
}

}  // namespace

namespace {

class FonctionToCharNombreTexte : public CFixtureFonctions {
protected:
    // Runs the two text steps directly on a decimal text, without the last trimming of fill mode
    // that __FormatNumber does. That is why FM99.90 still has its leading space here (" 12.30"),
    // while the tests on values expect none.
    static std::wstring sFormate(const char* pszValeur, const wchar_t* pszModele, const wchar_t* pszNLS = nullptr,
                                 int* pbZero = nullptr) {
        F cl;
        if (!cl.__bParseFormatNumber(CXYString<wchar_t>(pszModele))) return L"<invalid model>";
        const CXYString<wchar_t> s(pszNLS ? pszNLS : L"");
        INQUtil* piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = nullptr;  // the built-in defaults
        const bool b = cl.__bAppliqueNLS(pszNLS ? &s : nullptr);
        // The shared manager is put back before the early return below, so a refused NLS text does
        // not leave it cleared for the next test.
        CSQLManager::ms_piNQUtil = piAvant;
        if (!b) return L"<error 59>";
        int bZero = 0;
        CXYString<wchar_t> r = cl.__FormatNumberDecimalTexte(pszValeur, bZero);
        // The currency goes in after the digits, on the same text. Without this call the models
        // with L, C, U or $ would come out with no currency.
        cl.__FormatNumberCurrency(r);
        // The zero flag is written only at the end, so after an "<invalid model>" or "<error 59>"
        // the caller's variable still has its old value.
        if (pbZero) *pbZero = bZero;
        return r.pszGet();
    }
};

TEST_F(FonctionToCharNombreTexte, DigitModels) {
    struct Cas {
        const char* pszValeur;
        const wchar_t* pszModele;
        const wchar_t* pszNLS;
        const wchar_t* pszAttendu;
    };
    // The width follows from the model and not from the value: 999 has 3 positions and one for the
    // sign, and 12345 gives 4 times '#'. PR reserves two brackets, so the same value gives 5.
    // Rounding comes before the check of the width: 9.96 in 9.9 becomes 10.0, needs a second
    // integer digit and overflows.
    const Cas cas[] = {
        {"1234.567", L"9,999.99", nullptr, L" 1,234.57"},
        {"-5", L"999", nullptr, L"  -5"},
        {"5", L"999MI", nullptr, L"  5 "},
        {"-5", L"999MI", nullptr, L"  5-"},
        {"0.5", L"9.99", nullptr, L"  .50"},
        {"0", L"9.99", nullptr, L"  .00"},
        {"0", L"0.99", nullptr, L" 0.00"},
        {"0", L"999", nullptr, L"   0"},
        {"007", L"999", nullptr, L"  07"},  // one zero of a text kept before the digit
        {"12345", L"999", nullptr, L"####"},
        {"12345", L"999PR", nullptr, L"#####"},
        {"1.5E+10", L"999", nullptr, L"####"},
        {"12.5", L"99.9", nullptr, L" 12.5"},
        {"12.5", L"9.9", nullptr, L"####"},
        {"0", L"B999", nullptr, L"    "},
        {"-5", L"S999", nullptr, L"  -5"},
        {"5", L"S999", nullptr, L"  +5"},
        {"5", L"999S", nullptr, L"  5+"},
        {"-5", L"999PR", nullptr, L"  <5>"},
        {"5", L"999PR", nullptr, L"   5 "},
        {"1.5", L"99V9", nullptr, L"  15"},
        {"1234.56", L"9,999V99", nullptr, L" 1,23456"},
        {"1.25", L"9.9", nullptr, L" 1.3"},
        {"9.96", L"9.9", nullptr, L"####"},  // rounded into a second integer digit
        {"99.96", L"99.9", nullptr, L"####"  L"#"},
        {"1234", L"9G999", L"NLS_NUMERIC_CHARACTERS = ',.'", L" 1.234"},
        {"1.5", L"9D9", L"NLS_NUMERIC_CHARACTERS = ',.'", L" 1,5"},
        {"5", L"9,999", nullptr, L"    5"},  // no separator in the padding
        {"5", L"0,009", nullptr, L" 0,005"},
        {"1234567", L"9,999,999", nullptr, L" 1,234,567"},
        {"5", L"$999", nullptr, L"   $5"},
        {"5", L"L999", L"NLS_CURRENCY = '$'", L"            $5"},
        {"5", L"FML999", L"NLS_CURRENCY = '$'", L"   $5"},  // fill mode trims later
        {"5", L"999C", nullptr, L"       5USD"},
        {"1.5", L"9L9", L"NLS_CURRENCY = 'EUR'", L" 1EUR5"},
        {"12.3", L"FM99.90", nullptr, L" 12.30"},
        {"12", L"FM99.99", nullptr, L" 12."},
    };
    for (const Cas& c : cas) EXPECT_EQ(sFormate(c.pszValeur, c.pszModele, c.pszNLS), c.pszAttendu) << c.pszModele << " " << c.pszValeur;
    int bZero = 0;
    // The flag tells that the value itself is zero, whatever its number of decimals: "0.00" sets
    // it, "0.01" does not.
    sFormate("0.00", L"9.99", nullptr, &bZero);
    EXPECT_EQ(bZero, 1);
    sFormate("0.01", L"9.99", nullptr, &bZero);
    EXPECT_EQ(bZero, 0);
}

}  // namespace

namespace {

// Number values of every language type written by the models of every kind,
// with the built-in NLS defaults.
class FonctionToCharValeur : public CFixtureFonctions {
protected:
    // Gives the tests values beyond the signed 64-bit range, up to 18446744073709551615, which
    // need their own type code to avoid being read as negative.
    static CAny NonSigne8(uint64_t n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLUI8);
        cl.SetValue(&n);
        return cl;
    }
    static CAny Signe8(int64_t n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI8);
        cl.SetValue(&n);
        return cl;
    }
    // Takes the whole path of a value, from reading its type to the trimming of fill mode, so 5 in
    // FM999 gives "5" with no spaces. The value is passed by copy, which keeps the table of cases
    // unchanged whatever the formatting does with it.
    static std::wstring sFormate(CAny cl, const wchar_t* pszModele, const wchar_t* pszNLS, int* pbZero = nullptr) {
        F f;
        if (!f.__bParseFormatNumber(CXYString<wchar_t>(pszModele))) return L"<invalid model>";
        const CXYString<wchar_t> s(pszNLS ? pszNLS : L"");
        INQUtil* piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = nullptr;
        const bool b = f.__bAppliqueNLS(pszNLS ? &s : nullptr);
        // Put back before the early return, as the pointer is shared with the other tests.
        CSQLManager::ms_piNQUtil = piAvant;
        if (!b) return L"<error 59>";
        int bZero = 0;
        const CXYString<wchar_t> r = f.__FormatNumber(cl, bZero);
        if (pbZero) *pbZero = bZero;
        return r.pszGet();
    }
};

TEST_F(FonctionToCharValeur, EveryKindOfModel) {
    struct Cas {
        CAny cl;
        const wchar_t* pszModele;
        const wchar_t* pszNLS;
        const wchar_t* pszAttendu;
    };
    // The cases keep only the address of this text, so it has to be declared before the table and
    // live as long as it.
    const std::wstring sDieses15(15, L'#');
    // Scientific notation rounds and then normalises again: 99999 in 9.9EEEE is 9.9999, rounds to
    // 10.0 and is written 1.0E+05. Hexadecimal rounds to an integer first, so 254.5 gives FF, but
    // a negative value is refused even when it would round to 0, as with -0.2. Roman numerals
    // round too (3.6 gives IV) and are padded to 15 columns.
    const Cas cas[] = {
        // Digits, from the value's text.
        {Reel(1234.567), L"9,999.99", nullptr, L" 1,234.57"},
        {Valeur(L"12.5", ANYTYPE_KLCY), L"99.99", nullptr, L" 12.50"},
        {Valeur(L"-0.5", ANYTYPE_KLDECIMAL), L"9.9", nullptr, L" -.5"},
        {NonSigne8(18446744073709551615ull), L"99999999999999999999", nullptr, L" 18446744073709551615"},
        {Signe8(-42), L"S0000", nullptr, L"-0042"},
        {Texte(L" 12"), L"999", nullptr, L"  12"},
        {Texte(L"abc"), L"999", nullptr, L"####"},
        {Entier(5), L"FM999", nullptr, L"5"},
        {Entier(-5), L"FM999", nullptr, L"-5"},
        {Reel(0.5), L"FM9.99", nullptr, L".5"},
        {Entier(0), L"FM9.99", nullptr, L"0."},
        {Entier(5), L"FML999", L"NLS_CURRENCY = '$'", L"$5"},
        {Entier(5), L"FM999C", nullptr, L"5USD"},
        // Blank when zero.
        {Entier(0), L"B999", nullptr, L"    "},
        {Entier(0), L"FMB999", nullptr, L""},
        {Entier(7), L"B999", nullptr, L"   7"},
        {Entier(0), L"BXX", nullptr, L"   "},
        // Scientific.
        {Reel(12345.678), L"9.99EEEE", nullptr, L" 1.23E+04"},
        {Entier(99999), L"9.9EEEE", nullptr, L" 1.0E+05"},
        {Entier(0), L"9.9EEEE", nullptr, L"  .0E+00"},
        {Entier(0), L"0.9EEEE", nullptr, L" 0.0E+00"},
        {Entier(-12), L"9.9EEEE", nullptr, L"-1.2E+01"},
        {NonSigne8(18446744073709551615ull), L"9.99EEEE", nullptr, L" 1.84E+19"},
        {Valeur(L"-0.00125", ANYTYPE_KLDECIMAL), L"9.99EEEE", nullptr, L"-1.25E-03"},
        {Valeur(L"123.4500", ANYTYPE_KLDECIMAL), L"9.9EEEE", nullptr, L" 1.2E+02"},
        {Reel(0.00125), L"9.9EEEE", nullptr, L" 1.3E-03"},
        {Reel(9.96), L"9.9EEEE", nullptr, L" 1.0E+01"},
        {Reel(1.5e300), L"9EEEE", nullptr, L" 2.E+300"},
        {Reel(-0.095), L"9.9EEEE", nullptr, L"-9.5E-02"},
        {Reel(0.0996), L"9.9EEEE", nullptr, L" 1.0E-01"},
        {Entier(5), L"S9.9EEEE", nullptr, L"+5.0E+00"},
        {Reel(1.5), L"9D9EEEE", L"NLS_NUMERIC_CHARACTERS = ',.'", L" 1,5E+00"},
        {Entier(5), L"FM9.9EEEE", nullptr, L"5.0E+00"},
        {Texte(L"abc"), L"9.9EEEE", nullptr, L"#######"},
        // Hexadecimal.
        {Entier(255), L"XX", nullptr, L" FF"},
        {Entier(255), L"xx", nullptr, L" ff"},
        {Entier(255), L"0XXX", nullptr, L" 00FF"},
        {Entier(255), L"FMXXXX", nullptr, L"FF"},
        {Entier(256), L"XX", nullptr, L"###"},
        {Entier(-1), L"XX", nullptr, L"###"},
        {Reel(254.5), L"XX", nullptr, L" FF"},
        {Reel(-0.2), L"XX", nullptr, L"###"},
        {Valeur(L"255.4", ANYTYPE_KLDECIMAL), L"xxx", nullptr, L"  ff"},
        {Valeur(L"-1", ANYTYPE_KLDECIMAL), L"XX", nullptr, L"###"},
        {NonSigne8(18446744073709551615ull), L"XXXXXXXXXXXXXXXX", nullptr, L" FFFFFFFFFFFFFFFF"},
        {Texte(L"0x1F"), L"XX", nullptr, L" 1F"},
        {Texte(L"017"), L"XX", nullptr, L"  F"},  // octal, as an integer literal
        {Texte(L"12a"), L"XX", nullptr, L"###"},
        {Texte(L"-3"), L"XX", nullptr, L"###"},
        {Texte(L""), L"XX", nullptr, L"###"},
        // Roman.
        {Entier(1994), L"RN", nullptr, L"        MCMXCIV"},
        {Entier(1994), L"FMrn", nullptr, L"mcmxciv"},
        {Reel(3.6), L"RN", nullptr, L"             IV"},
        {Texte(L"12"), L"fmRN", nullptr, L"XII"},
        {Entier(0), L"RN", nullptr, sDieses15.c_str()},
        {Entier(4000), L"RN", nullptr, sDieses15.c_str()},
        {Entier(-4), L"FMRN", nullptr, sDieses15.c_str()},
        {Texte(L"4.5"), L"RN", nullptr, sDieses15.c_str()},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(sFormate(c.cl, c.pszModele, c.pszNLS), c.pszAttendu)
            << sEtroit(c.pszModele) << " on " << sEtroit(sTexte(c.cl));
    int bZero = 0;
    sFormate(Entier(0), L"FMB999", nullptr, &bZero);
    // FMB999 on zero ends as an empty text and reports it through the flag. B999 keeps its four
    // blanks and reports 0, so the flag cannot be used as a test for a zero value.
    EXPECT_EQ(bZero, 1);
    sFormate(Entier(0), L"B999", nullptr, &bZero);
    EXPECT_EQ(bZero, 0);  // set only when the text is emptied
}

TEST_F(FonctionToCharValeur, UnsignedIntegerOfAValue) {
    struct Cas {
        CAny cl;
        uint64_t n;
        int bInvalide;
    };
    // Halves round up, 2.5 to 3 and 7.5 to 8, whatever the type of the value. 18446744073709551616
    // is one more than 64 bits can hold and is refused. Text is read like an integer literal, so
    // 0x10 is 16 and 010 is 8, and anything left after the digits, as in "10 apples", makes it
    // invalid.
    const Cas cas[] = {
        {NonSigne8(18446744073709551615ull), 18446744073709551615ull, 0},
        {Signe8(-1), 0, 1},
        {Entier(42), 42, 0},
        {Reel(2.5), 3, 0},
        {Reel(2.49), 2, 0},
        {Reel(-0.4), 0, 1},
        {Reel(1e30), 0, 1},
        {Valeur(L"7.5", ANYTYPE_KLCY), 8, 0},
        {Valeur(L"2.5", ANYTYPE_KLDECIMAL), 3, 0},
        {Valeur(L"2.4999", ANYTYPE_KLDECIMAL), 2, 0},
        {Valeur(L"-0.4", ANYTYPE_KLDECIMAL), 0, 1},
        {Valeur(L"18446744073709551616", ANYTYPE_KLDECIMAL), 0, 1},
        {Texte(L"0x10"), 16, 0},
        {Texte(L"010"), 8, 0},
        {Texte(L"10"), 10, 0},
        {Texte(L"-10"), 0, 1},
        {Texte(L"10 apples"), 0, 1},
        {Texte(L"99999999999999999999999"), 0, 1},
        {Null(), 0, 1},
    };
    for (const Cas& c : cas) {
        // Starting from -1 shows that the call writes the flag in both cases, for a good value (0)
        // as well as for a bad one (1).
        int bInvalide = -1;
        EXPECT_EQ(F::nAnyToUnsignedInteger(c.cl, &bInvalide), c.n) << sEtroit(sTexte(c.cl));
        EXPECT_EQ(bInvalide, c.bInvalide) << sEtroit(sTexte(c.cl));
    }
}

// The node: the check's choice of model and its errors, typing, evaluation,
// SQL text, comparison and copies.
class FonctionToCharNoeud : public CFixtureFonctions {
protected:
    F* T(COpExpression* pclValeur, const wchar_t* pszModele = nullptr, const wchar_t* pszNLS = nullptr) {
        // A null pointer leaves the operand out altogether, which is not the same as an empty
        // text. The node is returned without an owner: the caller must pass it to Garde or to
        // nErreurVerifie, which does so.
        return new F(pclValeur, pszModele ? Lit(Texte(pszModele)) : nullptr, pszNLS ? Lit(Texte(pszNLS)) : nullptr,
                     &m_requete);
    }
    // The error the check raises (0: accepted); an error is raised at the
    // TO_CHAR token.
    int nErreurVerifie(F* pcl) {
        // The fixture takes the node over here, so a caller must not guard it a second time.
        Garde(pcl);
        // The token gets a position made of four different numbers, so an error reported at a
        // default position, or with its fields in another order, cannot match by chance.
        pcl->SetTokenOp(CInfoToken(3, 7, 2, 14));
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        if (pcl->bVerifie(&clCorrecteur, 0)) return 0;
        // The error must point at TO_CHAR itself and not at the faulty operand; the position is
        // compared even though the caller asks only for the error number.
        const tagRECT st = clErreurs.stGetPosition(), stToken = CInfoToken(3, 7, 2, 14).stGetPosition();
        EXPECT_EQ(std::memcmp(&st, &stToken, sizeof st), 0) << "error " << clErreurs.nGetDerniereErreur();
        return clErreurs.nGetDerniereErreur();
    }
    static CAny Date(const wchar_t* psz) { return Valeur(psz, ANYTYPE_KLDATEA); }
    static CAny DateHeure(const wchar_t* psz) { return Valeur(psz, ANYTYPE_KLDATETIME); }
};

TEST_F(FonctionToCharNoeud, CheckChoosesTheModel) {
    struct Cas {
        CAny cl;
        const wchar_t* pszModele;
        const wchar_t* pszNLS;
        int nErreur;
        int eOp;
        uint16_t wKL;
        int eTypeNQ;
        const wchar_t* pszAttendu;
    };
    // A number or a date settles the kind of model by its type, 143 for a number and 144 for a
    // date. A text leaves the choice to the model: "12" with 999 is a number, "20240305" with YYYY
    // a date. A model that fits neither the value nor its own syntax is error 58, and a bad NLS
    // text is error 59.
    const Cas cas[] = {
        {Entier(5), L"999", nullptr, 0, 143, ANYTYPE_KLDSTRA, 2, L"   5"},
        {Entier(1234), nullptr, nullptr, 0, 143, ANYTYPE_KLDSTRA, 2, L"1234"},
        {Reel(2.5), nullptr, nullptr, 0, 143, ANYTYPE_KLDSTRA, 2, L"2.5"},
        {Date(L"20240305"), L"DD/MM/YYYY", nullptr, 0, 144, ANYTYPE_KLDSTRA, 2, L"05/03/2024"},
        {DateHeure(L"20240305140709000"), L"HH24:MI", nullptr, 0, 144, ANYTYPE_KLDSTRA, 2, L"14:07"},
        {Date(L"20240305"), nullptr, nullptr, 0, 144, ANYTYPE_KLDSTRA, 2, nullptr},
        {Date(L"20240305"), L"YEAR", nullptr, 0, 144, ANYTYPE_KLDSTRA, 29, nullptr},
        {Date(L"20240305"), L"\"\u00e9t\u00e9\" YYYY", nullptr, 0, 144, ANYTYPE_KLDSTRW, 39,
         L"\u00e9t\u00e9 2024"},
        {Texte(L"12"), L"999", nullptr, 0, 143, ANYTYPE_KLDSTRA, 2, L"  12"},
        {Texte(L"20240305"), L"YYYY", nullptr, 0, 144, ANYTYPE_KLDSTRA, 2, nullptr},
        {Texte(L"7", ANYTYPE_KLDSTRA), L"0009", nullptr, 0, 143, ANYTYPE_KLDSTRA, 2, L" 0007"},
        {Entier(1234), L"9G999", L"NLS_NUMERIC_CHARACTERS = ',.'", 0, 143, ANYTYPE_KLDSTRA, 2, L" 1.234"},
        // Errors.
        {Booleen(1), L"999", nullptr, 58, 0, 0, 0, nullptr},
        {Entier(5), L"YYYY", nullptr, 58, 0, 0, 0, nullptr},
        {Date(L"20240305"), L"999", nullptr, 58, 0, 0, 0, nullptr},
        {Texte(L"5"), L"9A9", nullptr, 58, 0, 0, 0, nullptr},
        {Entier(5), L"999", L"NLS_NUMERIC_CHARACTERS = ','", 59, 0, 0, 0, nullptr},
        {Entier(5), L"L999", L"NLS_CURRENCY : 'EUR'", 59, 0, 0, 0, nullptr},
    };
    // Without a model, a date is written as by 'DD MON YYYY' (the month's
    // name in the current locale's language).
    F* pclDefaut = T(Lit(Date(L"20240305")));
    F* pclExplicite = T(Lit(Date(L"20240305")), L"DD MON YYYY");
    // The check has to come before the evaluation, since it is the step that analyses the model,
    // or installs the default one, and settles the kind of operation.
    ASSERT_EQ(nErreurVerifie(pclDefaut), 0);
    ASSERT_EQ(nErreurVerifie(pclExplicite), 0);
    EXPECT_EQ(sTexte(Evalue(pclDefaut)), sTexte(Evalue(pclExplicite)));
    for (const Cas& c : cas) {
        const std::string sCas = sEtroit(sTexte(c.cl)) + " / " + (c.pszModele ? sEtroit(c.pszModele) : "-");
        F* pcl = T(Lit(c.cl), c.pszModele, c.pszNLS);
        ASSERT_EQ(nErreurVerifie(pcl), c.nErreur) << sCas;
        // A refused node has no model to evaluate or to measure, so the remaining checks apply to
        // accepted cases only.
        if (c.nErreur) continue;
        EXPECT_EQ(pcl->eGetOp(), c.eOp) << sCas;
        EXPECT_EQ(pcl->vwGetKLType(nullptr), c.wKL) << sCas;
        EXPECT_EQ(pcl->eGetTypeNQ(nullptr, &m_requete, nullptr), c.eTypeNQ) << sCas;
        const CAny r = Evalue(pcl);
        // The value must have the very type the node announced before evaluation, otherwise a
        // caller that prepared for 8-bit text could receive wide text.
        EXPECT_EQ(r.nGetTypeCode(), c.wKL) << sCas;
        EXPECT_FALSE(r.bIsNull()) << sCas;
        // A null pszAttendu leaves the text itself unchecked, while its type and the fact that it
        // is not NULL are still verified above.
        if (c.pszAttendu) EXPECT_EQ(sTexte(r), c.pszAttendu) << sCas;
        // The declared size holds the text (8-bit, or 4 bytes a character).
        const int nTaille = pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1);
        // Counts the closing null: "   5" takes 5 bytes as 8-bit text, and the same text in wide
        // characters would take 5 * sizeof(wchar_t).
        const size_t nOctets = (sTexte(r).size() + 1) * (c.wKL == ANYTYPE_KLDSTRW ? sizeof(wchar_t) : 1);
        // Two cases are left out: a node with no model of its own, and one whose type is a memo,
        // where the text has no fixed bound to compare with.
        if (c.pszModele && c.eTypeNQ != NQTYPE_MEMO_TEXTE) EXPECT_GE(static_cast<size_t>(nTaille), nOctets) << sCas;
    }
}

TEST_F(FonctionToCharNoeud, ConstantsParametersAndNull) {
    // A model that is not a constant: error 56.
    F* pclColonne = new F(Lit(Entier(5)), Col(L"m", NQTYPE_TEXTE), nullptr, &m_requete);
    EXPECT_EQ(nErreurVerifie(pclColonne), 56);
    // The NLS operand follows the same rule as the model, although the model itself is a valid
    // constant here.
    F* pclNLSColonne = new F(Lit(Entier(5)), Lit(Texte(L"999")), Col(L"n", NQTYPE_TEXTE), &m_requete);
    EXPECT_EQ(nErreurVerifie(pclNLSColonne), 56);
    // A parameter: accepted unanalysed; with no model it writes NULL.
    F* pclParam = new F(Lit(Entier(5)), new COpParametre(1, L"?", ePARAM_ODBC, nullptr), nullptr, &m_requete);
    EXPECT_EQ(nErreurVerifie(pclParam), 0);
    EXPECT_EQ(pclParam->pclGetModeleNombre(), nullptr);
    EXPECT_EQ(pclParam->pclGetModeleDate(), nullptr);
    EXPECT_TRUE(Evalue(pclParam).bIsNull());
    // A NULL value gives a NULL text.
    for (const wchar_t* pszModele : {L"999", L"RN", L"XX", L"9EEEE"}) {
        // The value is made an integer first and set to NULL afterwards, so it keeps its type and
        // the check can still choose a number model.
        CAny clNullEntier = Entier(0);
        clNullEntier.SetNull();
        F* pclNull = T(Lit(clNullEntier), pszModele);
        ASSERT_EQ(nErreurVerifie(pclNull), 0);
        const CAny r = Evalue(pclNull);
        EXPECT_TRUE(r.bIsNull()) << sEtroit(pszModele);
        // A NULL result still has the text type the node announces, not the type of its operand.
        EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLDSTRA);
    }
    CAny clDateNull = Date(L"20240305");
    clDateNull.SetNull();
    F* pclDateNull = T(Lit(clDateNull), L"DD");
    ASSERT_EQ(nErreurVerifie(pclDateNull), 0);
    EXPECT_TRUE(Evalue(pclDateNull).bIsNull());
}

TEST_F(FonctionToCharNoeud, SqlTextComparisonAndCopies) {
    F* pcl = T(Lit(Entier(1234)), L"9G999", L"NLS_NUMERIC_CHARACTERS = ',.'");
    ASSERT_EQ(nErreurVerifie(pcl), 0);
    auto Sql = [](COpExpression* p) {
        CXYString<wchar_t> s;
        p->vbGetSQL(&s, nullptr, CGetSqlFlags());
        return std::wstring(s.pszGet());
    };
    // The expected text is put together from what the operands write for themselves, so the test
    // depends on the name, the separators and the order, but not on how a literal is quoted.
    const std::wstring sAttendu = L"TO_CHAR( " + Sql(pcl->pclGetOperande1()) + L" , " + Sql(pcl->pclGetOperande2()) +
                                  L" , " + Sql(pcl->pclGetNLS()) + L" ) ";
    EXPECT_EQ(Sql(pcl), sAttendu);
    // This node is never checked, which shows that the SQL text comes from the operands and not
    // from an analysed model. With no second operand, no comma is written either.
    F* pclSansModele = Garde(T(Lit(Entier(1))));
    EXPECT_EQ(Sql(pclSansModele), L"TO_CHAR( " + Sql(pclSansModele->pclGetOperande1()) + L" ) ");
    const std::wstring sNormal = sNormalise(pcl);
    EXPECT_EQ(sNormal.substr(0, 9), L"TO_CHAR( ");
    EXPECT_EQ(sNormal.substr(sNormal.size() - 2), L" )");

    // Operands walked in order: value, model, NLS.
    unsigned nCurseur = 0;
    // The cursor is passed by reference and moved on by the call, so four identical calls give the
    // three operands and then a null pointer that ends the walk.
    EXPECT_EQ(*pcl->vppclGetOperande(nCurseur), pcl->pclGetOperande1());
    EXPECT_EQ(*pcl->vppclGetOperande(nCurseur), pcl->pclGetOperande2());
    EXPECT_EQ(*pcl->vppclGetOperande(nCurseur), pcl->pclGetNLS());
    EXPECT_EQ(pcl->vppclGetOperande(nCurseur), nullptr);

    // Equality takes the NLS operand in.
    F* pclMeme = Garde(T(Lit(Entier(1234)), L"9G999", L"NLS_NUMERIC_CHARACTERS = ',.'"));
    F* pclAutre = Garde(T(Lit(Entier(1234)), L"9G999", L"NLS_NUMERIC_CHARACTERS = '.,'"));
    F* pclSans = Garde(T(Lit(Entier(1234)), L"9G999"));
    EXPECT_TRUE(bEgaux(pcl, pclMeme));
    EXPECT_FALSE(bEgaux(pcl, pclAutre));
    // Tested in both directions, because the NLS operand can be missing on either side and the
    // comparison has to cope with each.
    EXPECT_FALSE(bEgaux(pcl, pclSans));
    EXPECT_FALSE(bEgaux(pclSans, pcl));

    // A duplicate and a context copy write as the source, with their own
    // model, after the source is gone.
    COpExpression* pclDuplique = pcl->Duplique(0, 0);
    CHashTableBounce table;
    // The table must be set up before the context copy receives it.
    InitTableCopieContexte(&table);
    COpExpression* pclCopie = pcl->vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_NE(pclCopie, nullptr);
    Garde(pclDuplique);
    Garde(pclCopie);
    // Different addresses show that nothing is borrowed from the source: a shared model or operand
    // would be left dangling once the source is released below.
    EXPECT_NE(static_cast<F*>(pclDuplique)->pclGetModeleNombre(), pcl->pclGetModeleNombre());
    EXPECT_NE(static_cast<F*>(pclCopie)->pclGetNLS(), pcl->pclGetNLS());
    EXPECT_TRUE(bEgaux(pclDuplique, pcl));
    EXPECT_TRUE(bEgaux(pclCopie, pcl));
    F* pclDate = T(Lit(Date(L"20240305")), L"fmDD Month", L"NLS_DATE_LANGUAGE = 'English'");
    ASSERT_EQ(nErreurVerifie(pclDate), 0);
    COpExpression* pclDateCopie = Garde(pclDate->Duplique(0, 0));
    // The duplicate is not checked again, so the kind of operation chosen by the check (144, a
    // date) has to be copied with it.
    EXPECT_EQ(pclDateCopie->eGetOp(), 144);
    // The two sources are released here by hand, before the copies are evaluated, so that a copy
    // still leaning on its source would fail.
    for (COpExpression* p : m_tabGardes)
        if (p == pcl || p == pclDate) p->dwRelease();
    // The released nodes must also leave the fixture's list, or they would be released once more
    // at the end of the test. Only the addresses are compared, so nothing reads the nodes that are
    // gone.
    std::erase_if(m_tabGardes, [&](COpExpression* p) { return p == pcl || p == pclDate; });
    EXPECT_EQ(sTexte(Evalue(pclDuplique)), L" 1.234");
    EXPECT_EQ(sTexte(Evalue(pclCopie)), L" 1.234");
    // The language and fill mode were settled by the check on the source. The copy still writes
    // the English name and the unpadded 5, so the analysed state was carried over and not just the
    // operands.
    EXPECT_EQ(sTexte(Evalue(pclDateCopie)), L"5 March");
}

}  // namespace

namespace {

// Whatever the value, the text fits the size the node declares.
TEST_F(FonctionToCharValeur, TextsFitTheDeclaredSize) {
    // The models mix what adds width: signs, brackets, currencies at the ends and in place of the
    // point, digits after V, exponents and group separators. The empty model is there too, as it
    // still has a size to declare.
    const wchar_t* const tabModeles[] = {
        L"9V99.9", L"99V99", L"L999", L"999L", L"C99.99", L"FMC99", L"U9G999D99", L"S9,999.99", L"999PR",
        L"$9,999MI", L"9.99EEEE", L"$9D9EEEEMI", L"9L9EEEE", L"XXXX", L"0XX", L"RN", L"B9.9", L"0.00", L"",
        L"99.99C", L"FML999.99PR",
    };
    // The values are the ends of each type, numbers that round into one more digit, such as 9.95,
    // and exponents of three digits. The lowest integers are written as a subtraction because
    // their absolute value is not a valid literal of the signed type.
    const CAny tabValeurs[] = {
        Reel(1.5e300), Reel(-1.5e-300), Reel(-9.95), Reel(0), Entier(-2147483647 - 1), Entier(9999),
        NonSigne8(18446744073709551615ull), Signe8(-9223372036854775807ll - 1),
        Valeur(L"-99999999999999999999.99999", ANYTYPE_KLDECIMAL), Valeur(L"9.95", ANYTYPE_KLDECIMAL),
        Texte(L"12.995"), Texte(L"-0.005"), Texte(L"1e5"), Valeur(L"-922337203685477.5808", ANYTYPE_KLCY),
    };
    for (const wchar_t* pszNLS : {static_cast<const wchar_t*>(nullptr), L"NLS_CURRENCY = 'Fr.' NLS_ISO_CURRENCY = 'France'"}) {
        for (const wchar_t* pszModele : tabModeles) {
            F f;
            ASSERT_TRUE(f.__bParseFormatNumber(CXYString<wchar_t>(pszModele))) << sEtroit(pszModele);
            const CXYString<wchar_t> s(pszNLS ? pszNLS : L"");
            ASSERT_TRUE(f.__bAppliqueNLS(pszNLS ? &s : nullptr)) << sEtroit(pszModele);
            // The size is taken after the NLS step, as the currency strings that step puts in are
            // part of it. It is taken once for each model, since it must hold for whatever value
            // follows.
            const int nTaille = f.__nGetTaillePhysiqueNumber();
            for (const CAny& v : tabValeurs) {
                // The formatting gets a copy, so each model sees the same unchanged values.
                CAny cl(v);
                int bZero = 0;
                const CXYString<wchar_t> r = f.__FormatNumber(cl, bZero);
                // Strictly less, because the length leaves out the closing null that the declared
                // size includes; an equal length would have no room for it.
                EXPECT_LT(r.nGetLength(), nTaille) << sEtroit(pszModele) << " on " << sEtroit(sTexte(v)) << ": ["
                                                    << sEtroit(r.pszGet()) << "]";
            }
        }
    }
}

}  // namespace
