// Conversions through the Euro checked against python3's decimal
// (ROUND_HALF_UP at the sixth decimal on each step), the convertible amount,
// the exchange-rate table and its look-up in the stand-in rate library, and
// the number text formatter against the worked results.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/dates/Euro.h"
#include "base/dates/FmtNum.h"
#include "base/testing/PeerTool.h"

namespace {

// Exercises money conversion between rates, an amount that can become invalid, the table of rates,
// and a formatter that rewrites number text in place. Amounts enter as wide text and come back as
// narrow text, so results are compared as exact decimal strings. Rates are integers in millionths
// of a currency unit per Euro, and a conversion divides by the source rate, then multiplies by the
// target rate. In the python comparison, cases and answers are matched by order alone, so both
// sets of loops must nest identically.
std::string sEtroitEuro(const wchar_t* psz) {
    std::string s;
    for (; *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// Widens byte by byte, which is right for the ASCII digits, signs and points used here but would
// split a multibyte character.
std::wstring sLargeEuro(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// EXPECT is used because gtest's ASSERT macros need a function returning void; after a failed
// parse the caller still receives m.
CMoney MontantEuro(const wchar_t* psz) {
    CMoney m;
    EXPECT_NE(pstChaineVersMonetaire(&m, psz), nullptr);
    return m;
}

// The returned std::string owns a copy, so nothing points into the local buffer after the return.
std::string sTexteEuro(const CMoney& m) {
    wchar_t sz[MONETAIRE_TAILLE_CHAINE];
    return sEtroitEuro(pszMonetaireVersChaineC(sz, &m));
}

TEST(Euro, WorkedFrancConversion) {
    const CMoney cent = MontantEuro(L"100");
    CMoney euros, retour;
    ASSERT_TRUE(bChangeDevise_MONETAIRE(cent, &euros, 6559570, TAUX_EURO));
    EXPECT_EQ(sTexteEuro(euros), "15.244902");
    ASSERT_TRUE(bChangeDevise_MONETAIRE(euros, &retour, TAUX_EURO, 6559570));
    // 15.244902 * 6.559570 = 100.0000018, rounded to 100.000002: the rounding of the first step is
    // not recovered on the way back.
    EXPECT_EQ(sTexteEuro(retour), "100.000002");
    // Equal rates copy, a zero rate fails the Euro step.
    CMoney m = MontantEuro(L"7");
    // Equality is decided before the rates are looked at, so 0 to 0 succeeds although a zero rate
    // otherwise fails.
    EXPECT_TRUE(bChangeDevise_MONETAIRE(cent, &m, 0, 0));
    EXPECT_EQ(sTexteEuro(m), "100");
    // Set to 7 again, since the copy above left 100; otherwise an untouched result could not be
    // told from a copied one.
    m = MontantEuro(L"7");
    EXPECT_FALSE(bChangeDevise_MONETAIRE(cent, &m, 0, TAUX_EURO));
    EXPECT_FALSE(bVersEuro_MONETAIRE(cent, &m, 0));
    EXPECT_EQ(sTexteEuro(m), "7") << "a failed conversion leaves the result";
}

TEST(Euro, ConversionsAgainstPython) {
    // 604462909807314587.353087 is 2^79 - 1 millionths, the largest magnitude the python check
    // accepts; one millionth either side of zero tests rounding to nothing.
    const char* const amounts[] = {"100", "0.01", "-250.5", "123456789.123456", "0.000001", "-0.000001",
                                   "999999999", "604462909807314587.353087", "-604462909807314587.353087",
                                   "1000000000000"};
    // 1 and 4294967295 are the ends of the nonzero uint32_t range: dividing by the first
    // multiplies the amount by a million.
    const uint32_t rates[] = {TAUX_EURO, 6559570, 1955830, 40339900, 1, 999999, 4294967295u, 0};
    std::string sEntree;
    // 10 amounts by 8 by 8 rates give 640 lines, one case per line.
    for (const char* a : amounts)
        for (uint32_t r1 : rates)
            for (uint32_t r2 : rates) sEntree += std::string(a) + " " + std::to_string(r1) + " " + std::to_string(r2) + "\n";
    // One word is printed per input line. An excess in the Euro step prints "wrap", one in the
    // second step "fail". The precision of 100 digits keeps the division from rounding noticeably
    // before the explicit rounding to six places.
    const char* kPython = R"(
import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP
getcontext().prec = 100
M = Decimal(10) ** 6
def six(x):
    return x.quantize(Decimal('0.000001'), rounding=ROUND_HALF_UP)
def fits(x):
    return abs(x * M) < 2**79
for line in sys.stdin:
    a, r1, r2 = line.split()
    a, r1, r2 = Decimal(a), int(r1), int(r2)
    if r1 == r2:
        print(a); continue
    e = a
    if r1 != 10**6:
        if r1 == 0:
            print('fail'); continue
        e = six(a / (Decimal(r1) / M))
        if not fits(e):
            print('wrap'); continue
    x = e
    if r2 != 10**6:
        x = six(e * (Decimal(r2) / M))
        if not fits(x):
            print('fail'); continue
    print(x)
)";
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(kPython, sEntree, out));
    const std::vector<std::string> attendus = Mots(out);
    size_t i = 0;
    for (const char* a : amounts) {
        for (uint32_t r1 : rates) {
            for (uint32_t r2 : rates) {
                // Stops the test if python printed too few words, before the index below runs past
                // the end.
                ASSERT_LT(i, attendus.size());
                // The index advances before the "wrap" skip, so a skipped case does not shift the
                // answers that follow.
                std::string sAttendu = attendus[i++];
                if (sAttendu == "wrap") continue;  // a Euro amount over 80 bits: not detected
                // python keeps six decimals after a step, as in "100.000000". The test for a point
                // protects whole numbers: equal rates print "100" as given, and trimming it would
                // leave "1".
                if (sAttendu != "fail" && sAttendu.find('.') != std::string::npos) {
                    while (sAttendu.back() == '0') sAttendu.pop_back();
                    if (sAttendu.back() == '.') sAttendu.pop_back();
                }
                // Decimal keeps the sign of a negative amount rounded to zero: "-0.000000" is
                // trimmed to "-0", while our text for zero has no sign.
                if (sAttendu == "-0") sAttendu = "0";
                CMoney res = MontantEuro(L"0");
                const bool b = bChangeDevise_MONETAIRE(MontantEuro(sLargeEuro(a).c_str()), &res, r1, r2);
                EXPECT_EQ(b ? sTexteEuro(res) : "fail", sAttendu) << a << " from " << r1 << " to " << r2;
            }
        }
    }
}

TEST(Euro, ConvertibleAmount) {
    CMonetaireConvertible cl;
    EXPECT_TRUE(cl.bEstInvalide()) << "a new amount is invalid";
    wchar_t sz[MONETAIRE_TAILLE_CHAINE];
    EXPECT_FALSE(cl.bVersChaine(sz));
    // Invalidity passes through a conversion even when both rates are good.
    EXPECT_TRUE(cl.Converti(6559570, TAUX_EURO).bEstInvalide());

    ASSERT_TRUE(cl.bDepuisChaine(L"100"));
    // The conversion returns a new amount and leaves cl at 100, which the subtraction below relies
    // on.
    CMonetaireConvertible clEuro = cl.Converti(6559570, TAUX_EURO);
    ASSERT_TRUE(clEuro.bVersChaine(sz));
    EXPECT_EQ(sEtroitEuro(sz), "15.244902");
    EXPECT_TRUE(cl.Converti(0, TAUX_EURO).bEstInvalide()) << "a zero rate fails";

    CMonetaireConvertible clAutre;
    ASSERT_TRUE(clAutre.bDepuisChaine(L"0.5"));
    // Subtraction works in place and returns its own object on success: cl goes from 100 to 99.5.
    EXPECT_EQ(cl.Soustrait(&clAutre), &cl);
    ASSERT_TRUE(cl.bVersChaine(sz));
    EXPECT_EQ(sEtroitEuro(sz), "99.5");

    // Subtracting an invalid amount, or overflowing, makes it invalid.
    CMonetaireConvertible clInvalide;
    EXPECT_EQ(cl.Soustrait(&clInvalide), nullptr);
    EXPECT_TRUE(cl.bEstInvalide());
    // One less than this is -604462909807314588, past the lower limit near
    // -604462909807314587.353. The successful read also makes cl usable again after the failure
    // above.
    ASSERT_TRUE(cl.bDepuisChaine(L"-604462909807314587"));
    ASSERT_TRUE(clAutre.bDepuisChaine(L"1"));
    EXPECT_EQ(cl.Soustrait(&clAutre), nullptr);
    EXPECT_TRUE(cl.bEstInvalide());

    // Starting from a valid 3 shows that a failed read invalidates the amount instead of keeping
    // the old one.
    ASSERT_TRUE(cl.bDepuisChaine(L"3"));
    EXPECT_FALSE(cl.bDepuisChaine(L"999999999999999999999"));
    EXPECT_TRUE(cl.bEstInvalide());
}

TEST(Euro, RateTable) {
    CTauxDeChange cl;
    // The -1 does not mean a broken table: it stays valid with no entries, and look-ups answer
    // TAUX_INVALIDE or null.
    EXPECT_EQ(cl.nInit(), -1);
    EXPECT_TRUE(cl.bIsValid()) << "an empty table is valid";
    EXPECT_EQ(cl.dwGetTaux(DEVISE_COURANTE, 1), TAUX_INVALIDE);
    EXPECT_EQ(cl.pszGetNom(0, 1), nullptr);
    EXPECT_TRUE(cl.bDeviseEstValide(DEVISE_COURANTE));
    EXPECT_FALSE(cl.bDeviseEstValide(0));

    // The count bounds every access by index, so it must agree with the size of both arrays:
    // entries 0 to 2 are accepted and 3 is refused.
    cl.m_wNbDevise = 3;
    cl.m_pdwTaux = static_cast<uint32_t*>(std::malloc(3 * sizeof(uint32_t)));
    cl.m_aszNom = static_cast<wchar_t(*)[DEVISE_TAILLE_NOM]>(std::malloc(3 * sizeof *cl.m_aszNom));
    EXPECT_TRUE(cl.bChange(0, TAUX_EURO, L"Euro"));
    EXPECT_TRUE(cl.bChange(1, 6559570, L"FrancFrancais"));
    EXPECT_TRUE(cl.bChange(2, 1955830, L"DEM"));
    EXPECT_FALSE(cl.bChange(3, 1, L"X")) << "no entry past the count";
    // DEVISE_COURANTE resolves through these two: a second argument of 1 picks m_wDevise1 (entry
    // 2, 1955830), and 0 picks m_wDevise2 (entry 1, 6559570).
    cl.m_wDevise1 = 2;
    cl.m_wDevise2 = 1;
    EXPECT_TRUE(cl.bIsValid());
    EXPECT_EQ(sEtroitEuro(cl.pszGetNom(1, 0)), "FrancFr") << "names are cut to 7 characters";
    // Case is ignored, but the whole stored name must match. "DE" does not find "DEM", and the
    // long name is not cut before comparing, so it misses "FrancFr".
    EXPECT_EQ(cl.wNomVersNumero(L"francfr"), 1);
    EXPECT_EQ(cl.wNomVersNumero(L"dem"), 2);
    EXPECT_EQ(cl.wNomVersNumero(L"DE"), DEVISE_INVALIDE);
    EXPECT_EQ(cl.wNomVersNumero(L"Francfrancais"), DEVISE_INVALIDE);
    EXPECT_EQ(cl.dwGetTaux(DEVISE_COURANTE, 1), 1955830u);
    EXPECT_EQ(cl.dwGetTaux(DEVISE_COURANTE, 0), 6559570u);
    EXPECT_EQ(cl.dwGetTaux(3, 0), TAUX_INVALIDE);
    EXPECT_EQ(cl.dwGetTaux(DEVISE_INVALIDE, 0), TAUX_INVALIDE);
    EXPECT_EQ(sEtroitEuro(cl.pszGetNom(DEVISE_COURANTE, 1)), "DEM");
    // With entries present an index out of range gives an empty text, whereas the empty table
    // above gave a null pointer.
    EXPECT_EQ(sEtroitEuro(cl.pszGetNom(7, 1)), "");
    EXPECT_EQ(wcslen(cl.pszGetNom(DEVISE_INVALIDE, 1)), 0u);
    EXPECT_TRUE(cl.bDeviseEstValide(2));
    EXPECT_FALSE(cl.bDeviseEstValide(3));
    cl.m_pdwTaux[0] = 999999;
    EXPECT_FALSE(cl.bIsValid()) << "entry 0 must be the Euro";
    cl.Term();
    EXPECT_EQ(cl.wGetNombreDeDevise(), 0);
    EXPECT_EQ(cl.m_pdwTaux, nullptr);
    // A second call on the emptied table must be harmless, as the count is 0 and the rate pointer
    // null.
    cl.Term();
    EURO_Term();
}

TEST(Euro, RateLibraryLookUp) {
    EXPECT_EQ(CTauxDeChange::pRecupTaux(nullptr), nullptr);
    void* hSans = dlopen(KV_TESTMOD_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(hSans, nullptr) << dlerror();
    EXPECT_EQ(CTauxDeChange::pRecupTaux(hSans), nullptr) << "a library without the export";
    dlclose(hSans);

    void* h = dlopen(KV_TAUX_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    // dlsym returns an untyped pointer, so this signature must match the exported function; the
    // null check comes before the first call.
    auto pfChoisit = reinterpret_cast<void (*)(int)>(dlsym(h, "KVTAUX_ChoisitTable"));
    ASSERT_NE(pfChoisit, nullptr);
    CTauxDeChange* p = CTauxDeChange::pRecupTaux(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->wGetNombreDeDevise(), 0) << "empty by default";
    EXPECT_TRUE(p->bIsValid());
    EXPECT_EQ(p->dwGetTaux(DEVISE_COURANTE, 1), TAUX_INVALIDE);

    pfChoisit(1);
    // The table is fetched again after each switch rather than reusing the earlier pointer.
    p = CTauxDeChange::pRecupTaux(h);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->wGetNombreDeDevise(), 3);
    EXPECT_TRUE(p->bIsValid());
    EXPECT_EQ(p->dwGetTaux(0, 1), TAUX_EURO);
    // The index comes from the name, in lower case here, and then selects the rate, so look-up and
    // conversion are tested as one chain.
    const uint16_t wFranc = p->wNomVersNumero(L"frf");
    ASSERT_NE(wFranc, DEVISE_INVALIDE);
    CMoney euros;
    ASSERT_TRUE(bChangeDevise_MONETAIRE(MontantEuro(L"100"), &euros, p->dwGetTaux(wFranc, 1), p->dwGetTaux(0, 1)));
    EXPECT_EQ(sTexteEuro(euros), "15.244902");
    // Selects the empty table again, since the choice is state held by the loaded library. No
    // table pointer is used after dlclose.
    pfChoisit(0);
    EXPECT_EQ(CTauxDeChange::pRecupTaux(h)->wGetNombreDeDevise(), 0);
    dlclose(h);
}

// FmtNum(text, width, decimals, significant, alignment, expand, strip).
TEST(FmtNum, WorkedResults) {
    // Rounding goes half away from zero, so 9.995 with 2 decimals gives 10.00, and a result of
    // zero loses its minus sign. Significant digits apply before padding: 123.456 with 4 digits
    // and 2 decimals becomes 123.5, then 123.50.
    struct Cas {
        const wchar_t* psz;
        // -1 leaves width or decimals unset, and 0 does so for significant digits. Alignment 0
        // pads on the left, 1 on the right, 2 not at all. A result wider than the width becomes
        // "*E*".
        int nLargeur, nDecimales, nSignificatifs, nAlignement, bExpand, bStrip;
        // Stripping comes after padding: "12.000" in width 8 is first "  12.000", then "  12",
        // shorter than the width asked for.
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"1.5e-1", -1, -1, 0, 2, 1, 0, L"0.15"},
        {L"1.5e2", -1, -1, 0, 2, 1, 0, L"150"},
        {L"123.456", -1, 2, 4, 2, 0, 0, L"123.50"},
        {L"0.004", -1, 2, 0, 2, 0, 0, L"0.00"},
        {L"-0.004", -1, 2, 0, 2, 0, 0, L"0.00"},
        {L"12345", 3, 0, 0, 2, 0, 0, L"*E*"},
        {L"42", 5, -1, 0, 0, 0, 0, L"   42"},
        {L"42", 5, -1, 0, 1, 0, 0, L"42   "},
        {L"42", 5, -1, 0, 2, 0, 0, L"42"},
        {L"  +7  ", -1, -1, 0, 2, 0, 0, L"7"},
        {L"1.5e2", -1, 2, 0, 2, 0, 0, L"1.50e2"},
        {L"1.5E+02", -1, -1, 0, 2, 0, 0, L"1.5e+02"},
        {L"15e-1", -1, -1, 0, 2, 1, 0, L"1.5"},
        {L"-1.5e-2", -1, -1, 0, 2, 1, 0, L"-0.015"},
        {L"1.5e2", 2, -1, 0, 2, 1, 0, L"*E*"},
        {L"3,14159", -1, 2, 0, 2, 0, 0, L"3,14"},
        {L"9.995", -1, 2, 0, 2, 0, 0, L"10.00"},
        {L"-9.995", -1, 0, 0, 2, 0, 0, L"-10"},
        {L"99.96", -1, -1, 3, 2, 0, 0, L"100"},
        {L"0.0012345", -1, -1, 2, 2, 0, 0, L"0.0012"},
        {L"12", -1, 3, 0, 2, 0, 0, L"12.000"},
        {L"12.", -1, 2, 0, 2, 0, 0, L"12.00"},
        {L"12.50", -1, -1, 0, 2, 0, 0, L"12.5"},
        {L"12.000", -1, -1, 0, 2, 0, 0, L"12"},
        {L"1200", -1, -1, 0, 2, 0, 0, L"1200"},
        {L"12.500", -1, 3, 0, 2, 0, 1, L"12.5"},
        {L"12.000", 8, 3, 0, 0, 0, 1, L"  12"},
        {L"-0.0", -1, -1, 0, 2, 0, 0, L"0"},
    };
    for (const Cas& c : cas) {
        // The text is rewritten in place and may grow, so the buffer has the full size rather than
        // that of the input.
        wchar_t sz[FMTNUM_LONGUEUR_MAX + 1];
        std::wcscpy(sz, c.psz);
        FmtNum(sz, c.nLargeur, c.nDecimales, c.nSignificatifs, c.nAlignement, c.bExpand, c.bStrip);
        EXPECT_EQ(std::wstring(sz), c.pszAttendu) << sEtroitEuro(c.psz);
    }
}

// Whatever the width, decimals or exponent, the buffer of 80 wide characters
// is never passed.
TEST(FmtNum, StaysInItsBuffer) {
    struct Cas {
        const wchar_t* psz;
        int nLargeur, nDecimales, nAlignement, bExpand;
    } cas[] = {
        {L"42", 500, -1, 0, 0}, {L"42", 500, -1, 1, 0}, {L"1", -1, 500, 2, 0}, {L"1", 200, 200, 1, 0},
        {L"1e99999999999", -1, -1, 2, 1}, {L"1e-99999", -1, -1, 2, 1}, {L"1.5e-60", -1, 10, 2, 1},
    };
    for (const Cas& c : cas) {
        // Both arrays have the same element type, so the guard directly follows the text and
        // catches a write past its end.
        struct {
            wchar_t sz[FMTNUM_LONGUEUR_MAX + 1];
            wchar_t szGarde[8];
        } tampon;
        std::wmemset(tampon.szGarde, L'#', 8);
        std::wcscpy(tampon.sz, c.psz);
        FmtNum(tampon.sz, c.nLargeur, c.nDecimales, 0, c.nAlignement, c.bExpand, 0);
        EXPECT_LE(std::wcslen(tampon.sz), static_cast<size_t>(FMTNUM_LONGUEUR_MAX)) << sEtroitEuro(c.psz);
        EXPECT_EQ(std::wstring(tampon.szGarde, 8), L"########") << sEtroitEuro(c.psz);
    }
    wchar_t sz[FMTNUM_LONGUEUR_MAX + 1];
    std::wcscpy(sz, L"42");
    FmtNum(sz, 500, -1, 0, 0, 0, 0);
    // A width of 500 is cut to 79 characters rather than reported as "*E*".
    EXPECT_EQ(std::wcslen(sz), static_cast<size_t>(FMTNUM_LONGUEUR_MAX));
    std::wcscpy(sz, L"1e99");
    FmtNum(sz, -1, -1, 0, 2, 1, 0);
    EXPECT_EQ(std::wstring(sz), L"1" + std::wstring(49, L'0')) << "the expansion stops past 49 characters";
    // A longer text given by the caller comes back as "*E*" when the result
    // would not fit 79 characters.
    std::wstring sLong(100, L'7');
    FmtNum(sLong.data(), -1, -1, 0, 2, 0, 0);
    // Going through c_str() stops at the new terminator; sLong itself still has a size of 100 and
    // would not compare equal.
    EXPECT_EQ(std::wstring(sLong.c_str()), L"*E*");
}

// The increment carries leftwards over the point, and adds a digit when it runs out: "1.99" gives
// "2.00", "-9.9" gives "-10.0". Digits right of the position stay, a non-digit there is skipped
// ("12.5x" gives "12.6x"), and text without digits is unchanged.
TEST(FmtNum, CharacterHelpers) {
    struct Cas {
        const wchar_t* psz;
        int nPosition;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"999", 2, L"1000"}, {L"1.99", 3, L"2.00"}, {L"-9.9", 3, L"-10.0"}, {L"129", 1, L"139"},
        {L"12.5x", 4, L"12.6x"}, {L"abc", 2, L"abc"},
    };
    for (const Cas& c : cas) {
        // Larger than any input, because a carry can lengthen the text: "999" becomes "1000".
        wchar_t sz[16];
        std::wcscpy(sz, c.psz);
        FmtInc(sz, c.nPosition);
        EXPECT_EQ(std::wstring(sz), c.pszAttendu) << sEtroitEuro(c.psz);
    }
    wchar_t sz[16] = L"1234";
    FmtInsCar(sz, 2, L'.');
    EXPECT_EQ(std::wstring(sz), L"12.34");
    // A position past the end appends instead of leaving a gap.
    FmtInsCar(sz, 40, L'0');
    EXPECT_EQ(std::wstring(sz), L"12.340");
    FmtSupCar(sz, 0);
    EXPECT_EQ(std::wstring(sz), L"2.340");
    // Position 5 is the terminator of "2.340", so nothing is removed.
    FmtSupCar(sz, 5);
    EXPECT_EQ(std::wstring(sz), L"2.340");
}

}  // namespace
