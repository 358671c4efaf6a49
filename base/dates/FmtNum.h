// Reformatting of a number written as text (from a double or a currency
// value) to a number of decimals, significant digits, a width and an
// alignment, in place, for the numeric input masks. The separator is '.'
// or ','.
#pragma once

// Longest text FmtNum leaves in its buffer (the buffer holds one more wide
// character for the terminating zero).
constexpr int FMTNUM_LONGUEUR_MAX = 79;

// Inserts c at nPosition (appends when at or past the end); the buffer must
// have room for one more character.
void FmtInsCar(wchar_t* pszTexte, int nPosition, wchar_t c);
// Removes the character at nPosition (nothing when past the end).
void FmtSupCar(wchar_t* pszTexte, int nPosition);
// Adds one to the decimal number written in pszDebut up to and including
// nPosition: non-digits are skipped, '9's carry; when every digit carried a
// '1' is inserted before the leftmost one (room for one more character).
void FmtInc(wchar_t* pszDebut, int nPosition);

// Reformats the number in pszBuffer in place:
// - nLargeur: -1 for no width; otherwise a longer result becomes "*E*" and a
//   shorter one is padded with blanks (on the right for nAlignement 1, on the
//   left for 0, not at all otherwise), never beyond FMTNUM_LONGUEUR_MAX;
// - nDecimales: -1 removes trailing zeros of the decimals; 0 or more cuts
//   (rounding half up) or pads the decimals to that count;
// - nSignificatifs: above 0, the digits kept from the first digit 1-9 on,
//   rounded half up, the later ones written '0';
// - bDevelopperExposant: an exponent ("1.5e-1") is applied to the digits;
//   otherwise it is kept after them;
// - bSupprimeZeros: trailing zeros after a '.' and a '.' left last go.
// A result longer than FMTNUM_LONGUEUR_MAX also becomes "*E*". The buffer
// holds FMTNUM_LONGUEUR_MAX + 1 wide characters, or the text given.
void FmtNum(wchar_t* pszBuffer, int nLargeur, int nDecimales, int nSignificatifs, int nAlignement,
            int bDevelopperExposant, int bSupprimeZeros);
