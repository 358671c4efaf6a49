// The language's Currency value, CMoney: a fixed-point decimal with six
// decimal places held as an 80-bit two's-complement integer R (the value is
// R / 1,000,000), and the free functions that create, convert, compare,
// round and compute with it. Operations take caller-owned values, change the
// first argument in place and return it, or return null (false) when the
// result does not fit or cannot be computed; there is no error object.
#pragma once
#include <cstdint>

// Five 16-bit words, least significant first, so that the ten bytes are a
// little-endian 80-bit integer; the sign is bit 15 of the last word.
struct CMoney {
    uint16_t m_awMot[5];
};
static_assert(sizeof(CMoney) == 10, "a currency value is ten bytes");

// Wide characters a text form needs, its terminating zero included: the
// decimal text is at most 26 characters ("-604462909807314587.353088"), the
// hexadecimal 20 and the octal 27.
constexpr int MONETAIRE_TAILLE_CHAINE = 27;
constexpr int MONETAIRE_TAILLE_CHAINE_HEXA = 21;
constexpr int MONETAIRE_TAILLE_CHAINE_OCTALE = 28;

// Bounds: R = -2^79 (bytes 0-8 zero, byte 9 0x80) and R = 2^79 - 1.
void SetMonetaireToMin(CMoney* pstValeur);
void SetMonetaireToMax(CMoney* pstValeur);

// --- Arithmetic ---------------------------------------------------------

// Two's-complement negation (the smallest value negates to itself).
CMoney* NegMonetaire(CMoney* pstValeur);
// Negates a negative value (the smallest value stays as it is).
CMoney* pstAbsMonetaire(CMoney* pstValeur);

// a = a + b (a and b may be the same object). Null on overflow: operands of
// one sign giving a result of the other, or two negative operands summing to
// the smallest value; a then holds the 80-bit wrapped sum.
CMoney* pstAddMonetaire(CMoney* a, const CMoney* b);
// a = a - b, with the overflow rules of the addition; a holds the wrapped
// difference on overflow.
CMoney* pstSubMonetaire(CMoney* a, const CMoney* b);
// a = a * b / 10^6, rounded half away from zero. Null when |result| does not
// fit in 79 bits; a then holds its own absolute value.
CMoney* pstMulMonetaire(CMoney* a, const CMoney* b);
// a = a * 10^6 / b, rounded half away from zero. Null when b is zero (a
// unchanged). A quotient wider than 80 bits keeps its low 80 bits.
CMoney* pstDivMonetaire(CMoney* a, const CMoney* b);

// Add or subtract one unit (R +- 10^6); always true, the sum wraps.
bool bIncrementeMonetaire(CMoney* pstValeur);
bool bDecrementeMonetaire(CMoney* pstValeur);
// Multiplies a non-negative value by 10; false (value unchanged) when the
// result would reach the sign bit.
bool bMul10Monetaire(CMoney* pstValeur);
// Replaces the value by |value| * wMultiplicateur + (cChiffre - '0') with the
// input's sign; false (value unchanged) when that leaves 79 bits.
bool bMulMonetaireWord(CMoney* pstValeur, uint16_t wMultiplicateur, wchar_t cChiffre);

// --- Conversions from other types ------------------------------------------

// The integer times 10^6. Null (value unchanged) outside the range, which
// only 64-bit integers beyond about 6.04e17 in magnitude can reach.
CMoney* pstInt32VersMonetaire(CMoney* pstValeur, int n);
CMoney* pstTresLongVersMonetaire(CMoney* pstValeur, int64_t ll);
CMoney* pstTresLongSansSigneVersMonetaire(CMoney* pstValeur, uint64_t ull);

// Reads a decimal number: blanks (U+0020) skipped, an optional sign ('+',
// '-', U+FF0B, U+FF0D), digits, then a '.' followed by a digit starts the
// decimals, of which six are taken and the rest ignored (not rounded). The
// first character outside that form ends the number (no digits gives 0).
// Null (value unchanged) when |R| reaches 2^79.
CMoney* pstChaineVersMonetaire(CMoney* pstValeur, const wchar_t* pszTexte);

// Sets the value from x through x's text with six decimals (as "%.6f" writes
// it, rounded to the nearest at the sixth decimal). Returns pstValeur, or
// null when x is not finite or its magnitude reaches 2^79 / 10^6 (outside the
// currency range); the value is then left unchanged.
CMoney* pstDoubleVersMonetaire(CMoney* pstValeur, double x);

// Reads R itself (unscaled) from hexadecimal text: blanks skipped, the text
// upper-cased in place (ASCII letters), then at most 20 hexadecimal digits
// (further ones ignored). No digits gives 0. Never null.
CMoney* pstChaineHexaVersMonetaire(CMoney* pstValeur, wchar_t* pszTexte);

// --- Conversions to other types ----------------------------------------

// The decimal text: '-' for negative values, the integer part ("0" when
// empty), '.' and the decimals without trailing zeros (no '.' when none are
// left). The buffer holds MONETAIRE_TAILLE_CHAINE wide characters.
wchar_t* pszMonetaireVersChaineC(wchar_t* pszBuffer, const CMoney* pstValeur);
// R in upper-case hexadecimal (two's complement, leading zeros removed, "0"
// for zero); the buffer holds MONETAIRE_TAILLE_CHAINE_HEXA wide characters.
wchar_t* pszMonetaireVersChaineHexa(wchar_t* pszBuffer, const CMoney* pstValeur);
// R in octal as 27 digits of the sign-extended 81-bit value, leading zeros
// removed ("0" for zero); the buffer holds MONETAIRE_TAILLE_CHAINE_OCTALE.
wchar_t* pszMonetaireVersChaineOctale(wchar_t* pszBuffer, const CMoney* pstValeur);

// The value as a double: its exact decimal text read back as a number
// (correctly rounded). Never fails.
double dMonetaireVersDouble(const CMoney* pstValeur);

// R / 10^6 rounded half away from zero, as its low 32 or 64 bits.
int lMonetaireVersInt32(const CMoney* pstValeur);
int64_t lMonetaireVersTresLong(const CMoney* pstValeur);
uint64_t lMonetaireVersTresLongSansSigne(const CMoney* pstValeur);
// The integral part, truncated toward zero (2.999999 gives 2, -2.5 gives -2).
// False (*pn unchanged) when it does not fit a 32-bit integer.
bool bMonetaireVersInt32(const CMoney* pstValeur, int* pn);
// The same in 64 bits, where it always fits.
bool bMonetaireVersTresLong(const CMoney* pstValeur, int64_t* pll);
// The rounded quotient of lMonetaireVersTresLongSansSigne (a negative amount
// gives its two's complement); false unless its 80-bit top word is 0 or
// 0xFFFF, which always holds for a currency value.
bool bMonetaireVersTresLongSansSigne(const CMoney* pstValeur, uint64_t* pull);

// The 10-byte database key: the most significant byte with its top bit
// flipped, then bytes 8 down to 0. Keys compared as unsigned byte strings
// sort like the values.
void MonetaireVersCleNQ(void* pKey, const CMoney* pstValeur);

// --- Comparison and tests ------------------------------------------------

// -1, 0 or 1 as a is below, equal to or above b; a null a counts as greater,
// a null b as smaller.
int nCmpMonetaire(const CMoney* a, const CMoney* b);
// Compares with the integer n (as a currency amount).
int nCmpMonetaireEtInt32(const CMoney* a, int n);
bool bMonetaireZero(const CMoney* pstValeur);

// --- Rounding and parts ----------------------------------------------------

// Rounds to 0-5 decimals, half away from zero. Other counts (above 5, or
// negative) leave the value unchanged. Null (value unchanged) when the
// rounded amount leaves the range.
CMoney* pstArrMonetaire(CMoney* pstValeur, int nDecimales);
// Rounds toward plus (Sup) or minus (Inf) infinity to 0-5 decimals; counts
// above 5 leave the value unchanged. Null (value unchanged) when the rounded
// amount leaves the range.
CMoney* pstArrMonetaireSup(CMoney* pstValeur, int nDecimales);
CMoney* pstArrMonetaireInf(CMoney* pstValeur, int nDecimales);
CMoney* _pstArrMonetaireInfSup(CMoney* pstValeur, unsigned nDecimales, bool bVersMoins);
// The largest whole amount not above the value (-3.25 gives -4); null (value
// unchanged) for the few values below the smallest whole amount.
CMoney* pstEntMonetaire(CMoney* pstValeur);
// The decimals of the value's text as a non-negative amount below 1 (-3.25
// gives 0.25).
CMoney* pstDecMonetaire(CMoney* pstValeur);
