// The twelve linear symbologies through the bar-code object: check
// characters, chains, refused values, layout, drawing and read-back.
#include <array>
#include <cstdio>

#include "barcodes/lineaire/CodeTypeCode128.h"
#include "barcodes/lineaire/CodeTypeUpc.h"
#include "barcodes/lineaire/tests/FixtureLineaire.h"

using namespace lineaire;

namespace {

// Asks for the check character where the symbology leaves it optional, as in Code 39 or
// Interleaved 2 of 5; the EAN and UPC cases get theirs without it.
constexpr unsigned int CTRL = CB_OPT_CONTROLE;

// The chain as the values of its symbols (their rows in the character set).
std::string sValeurs(CCodeBarre& cl) {
    // The chain exists once nInit has succeeded. If the cast fails, the loop condition stops on
    // the null pointer and the empty string makes the caller's comparison fail instead of
    // crashing.
    auto* p = dynamic_cast<CCodeBarreBase1D*>(cl.pclGetSymbologie());
    std::string s;
    for (int i = 0; p && i < p->m_clChaine.nGetNbSymbole(); ++i) {
        if (i) s += ",";
        s += std::to_string(p->m_clJeuDeCaractere.nGetIndiceSymbole(p->m_clChaine.pclGetSymboleByIndice(i)->pszGetChaineLettre()));
    }
    return s;
}

}  // namespace

TEST_F(CTestLineaire, CaracteresDeVerification) {
    // pszTexte is the check text and nCheck its value in the character set: for Code 39, A, B and
    // C are 10, 11 and 12, their sum 33 modulo 43 is 33, which is X. An empty value sums to 0 and
    // still gets a check character. Code 93 has two check characters, "+6", and nCheck is the
    // value of the first, 41 for "+".
    struct {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        unsigned int dwOptions;
        const wchar_t* pszTexte;
        int nCheck;
    } const atCas[] = {
        {CB_EAN13, L"400638133393", 0, L"1", 1},
        {CB_UPCA, L"03600029145", 0, L"2", 2},
        {CB_UPCE, L"04210000526", 0, L"4", 4},
        {CB_EAN8, L"9638507", 0, L"4", 4},
        {CB_CODE39, L"ABC", CTRL, L"X", 33},
        {CB_CODE39, L"", CTRL, L"0", 0},
        {CB_CODE93, L"TEST93", CTRL, L"+6", 41},
        {CB_CODABAR, L"1234", CTRL, L"6", 6},
        {CB_CODE11, L"123-45", 0, L"5", 5},
        {CB_INTER2OF5, L"123", CTRL, L"6", 6},
        {CB_MSI, L"1234", 0, L"4", 4},
        {CB_CODE128, L"ABC123456", 0, L"6", 22},
        {CB_EAN128, L"0101234567890128", 0, nullptr, -1},
    };
    for (const auto& c : atCas) {
        CCodeBarre cl(0);
        ASSERT_EQ(cl.nInit(c.eType, c.pszValeur, tagRECT{0, 0, 2000, 100}, c.dwOptions, 0, 0), 0) << sEtroit(c.pszValeur);
        // A null text marks a case that only has to be accepted by nInit, here the EAN-128 one.
        if (!c.pszTexte) continue;
        EXPECT_EQ(std::wstring(cl.pszGetCheckDigits()), c.pszTexte) << sEtroit(c.pszValeur);
        EXPECT_EQ(cl.nGetCheckDigit(), c.nCheck) << sEtroit(c.pszValeur);
    }
    // Code 11: a second check character K beyond 10 data characters
    // (C = 9, K = 6 for 123-4567890, as zint computes them).
    CCodeBarre cl(0);
    ASSERT_EQ(cl.nInit(CB_CODE11, L"123-4567890", tagRECT{0, 0, 2000, 100}, 0, 0, 0), 0);
    // The value has 11 characters, dash included, one more than the limit for a single check
    // character. Only the number of check characters is tested.
    EXPECT_EQ(std::wstring(cl.pszGetCheckDigits()).size(), 2u);
}

TEST_F(CTestLineaire, ChainesDeSymboles) {
    const unsigned int MOTS = CB_OPT_MOTS_CONTROLE;
    // The Code 128 check character is the start value plus each value times its position, modulo
    // 103. For 12345 the odd last digit leaves set C through 101, then 5 is 21: 105 + 12x1 + 34x2
    // + 101x3 + 21x4 = 572, and 572 - 5x103 = 57, the value before STOP (106). With CB_OPT_BRUT
    // neither check character nor STOP is added.
    struct {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        unsigned int dwOptions;
        const char* pszValeurs;  // the symbols' values
    } const atCas[] = {
        // Code 128: the sets chosen, the check character, STOP.
        {CB_CODE128, L"ABC123456", 0, "103,33,34,35,99,12,34,56,22,106"},
        {CB_CODE128, L"1234", 0, "105,12,34,82,106"},
        {CB_CODE128, L"12345", 0, "105,12,34,101,21,57,106"},
        {CB_CODE128, L"abc", 0, "104,65,66,67,90,106"},
        {CB_CODE128, L"A12345", 0, "103,33,17,99,23,45,63,106"},
        {CB_CODE128, L"a\tb", 0, "104,65,101,73,100,66,84,106"},
        {CB_CODE128, L"<START B>12<CODE C>34", MOTS, "104,17,18,99,34,75,106"},
        {CB_CODE128, L"<START A>AB<CODE C>12", CB_OPT_JEU_MANUEL, "103,33,34,99,12,34,106"},
        {CB_CODE128, L"<START A>AB", CB_OPT_BRUT, "103,33,34"},
        {CB_EAN128, L"0101234567890128", 0, "105,102,1,1,23,45,67,89,1,28,63,106"},
        // Code 39: the value's own asterisks, the check character, Full ASCII.
        {CB_CODE39, L"ABC", 0, "43,10,11,12,43"},
        {CB_CODE39, L"*ABC*", 0, "43,10,11,12,43"},
        {CB_CODE39, L"*ABC*", CTRL, "43,43,10,11,12,43,33,43"},
        {CB_CODE39, L"a", CB_OPT_JEU_ETENDU, "43,41,10,43"},
        {CB_CODE93, L"a", CB_OPT_JEU_ETENDU, "47,46,10,47,48"},
        // Codabar: A as default start and stop.
        {CB_CODABAR, L"1234", 0, "16,1,2,3,4,16"},
        {CB_CODABAR, L"B12C", 0, "17,1,2,18"},
        // Interleaved 2 of 5: pairs 01 23, or 12 36 with the check digit.
        {CB_INTER2OF5, L"123", 0, "10,0,2,11"},
        {CB_INTER2OF5, L"123", CTRL, "10,1,3,11"},
        {CB_INTER2OF5, L"", CTRL, "10,0,11"},
        // MSI: no check digit with bit 16, no STOP with bit 12.
        {CB_MSI, L"1234", 0, "10,1,2,3,4,4,11"},
        {CB_MSI, L"1234", CB_OPT_BRUT, "10,1,2,3,4,11"},
        {CB_MSI, L"1234", CB_OPT_SANS_STOP, "10,1,2,3,4,4"},
        // Code 11: START, data, C, START.
        {CB_CODE11, L"123-45", 0, "11,1,2,3,10,4,5,5,11"},
        // UPC-E 04210000526: digits 425261, no check symbol.
        {CB_UPCE, L"04210000526", CB_OPT_BARRES_SEULES, "10,4,2,5,2,6,1,13"},
    };
    for (const auto& c : atCas) {
        CCodeBarre cl(0);
        ASSERT_EQ(cl.nInit(c.eType, c.pszValeur, tagRECT{0, 0, 4000, 100}, c.dwOptions, 0, 0), 0)
            << sEtroit(c.pszValeur) << " " << sEtroit(cl.pszGetLastErrorMessage());
        // Interleaved 2 of 5 gives one number per pair, the pair's first digit: 123 is padded to
        // 01 23 and shows as 0,2 between start 10 and stop 11. With the check digit 6 the pairs
        // are 12 36, shown as 1,3.
        EXPECT_EQ(sValeurs(cl), c.pszValeurs) << sEtroit(c.pszValeur) << " " << c.dwOptions;
    }
}

TEST_F(CTestLineaire, ValeursRefusees) {
    // A superfluous digit is not treated alike everywhere: UPC-A refuses a twelfth digit even when
    // it is the right check digit, as in 036000291452, while EAN-13 refuses a thirteenth only when
    // it is wrong. Add-ons of 1, 3 or 7 digits are refused. 01234567890 has no UPC-E short form,
    // hence its own code 15.
    struct {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        unsigned int dwOptions;
        int nErreur;
        const char* pszMessage;  // a piece of the last-error text
    } const atCas[] = {
        {CB_EAN13, L"4006381333932", 0, 7, "12"},
        {CB_EAN13, L"40063813339", 0, 6, "12"},
        {CB_EAN13, L"40063813339A", 0, 2, "A"},
        {CB_UPCA, L"036000291452", 0, 7, "11"},
        {CB_UPCA, L"12345678901+1", 0, 6, "11"},
        {CB_UPCA, L"12345678901+123", 0, 7, "11"},
        {CB_UPCA, L"12345678901+1234567", 0, 7, "11"},
        {CB_UPCE, L"01234567890", 0, 15, "UPC-E"},
        {CB_UPCE, L"21234500005", 0, 5, "2"},
        {CB_CODE39, L"abc", 0, 2, "a"},
        {CB_CODE39, L"\u00e9", CB_OPT_JEU_ETENDU, 2, "\xc3\xa9"},
        {CB_INTER2OF5, L"12A", 0, 2, "A"},
        {CB_CODE128, L"A\u00e9", 0, 2, "\xc3\xa9"},
        {CB_CODE128, L"<START C>123", CB_OPT_JEU_MANUEL, 2, "CODE C"},
        {CB_CODE128, L"<START C>1A", CB_OPT_JEU_MANUEL, 2, "1A"},
        {CB_MSI, L"12-3", 0, 2, "-"},
    };
    for (const auto& c : atCas) {
        CCodeBarre cl(0);
        EXPECT_EQ(cl.nInit(c.eType, c.pszValeur, tagRECT{0, 0, 4000, 100}, c.dwOptions, 0, 0), c.nErreur)
            << sEtroit(c.pszValeur);
        const std::wstring w = cl.pszGetLastErrorMessage();
        std::string s;
        // The expected pieces are UTF-8 bytes, so the wide message is encoded before the search:
        // U+00E9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Characters from U+0800 up
        // become a question mark.
        for (wchar_t x : w) {
            if (x < 0x80) s += static_cast<char>(x);
            else if (x < 0x800) s += static_cast<char>(0xC0 | (x >> 6)), s += static_cast<char>(0x80 | (x & 0x3F));
            else s += '?';
        }
        EXPECT_NE(s.find(c.pszMessage), std::string::npos) << sEtroit(c.pszValeur) << ": " << s;
    }
    // A thirteenth EAN-13 digit that is the check digit gives the same symbol.
    CCodeBarre a(0), b(0);
    ASSERT_EQ(a.nInit(CB_EAN13, L"400638133393", tagRECT{0, 0, 400, 100}, 0, 0, 0), 0);
    ASSERT_EQ(b.nInit(CB_EAN13, L"4006381333931", tagRECT{0, 0, 400, 100}, 0, 0, 0), 0);
    // Equal modules show that the given check digit is compared with the computed one and not
    // encoded a second time; the first refused case above, ending in 2, is the mismatch.
    EXPECT_EQ(sModules(a), sModules(b));
}
