// Decimal digits in wide texts: the small tests and conversions that the
// date and time string functions (DatHeur.h) and the date masks use on typed
// text. A '-' counts only where the caller allows a sign.
#pragma once

// True for '0'-'9', and for '-' when bAvecMoins is non-zero.
bool bCaractereNumerique(wchar_t c, int bAvecMoins);

// True when the first nNombre characters of psz are digits ('-' accepted at
// the first position when bAvecMoins is non-zero). The terminator is not a
// digit, so a shorter text is refused; a null text is refused.
bool bChaineNumerique(const wchar_t* psz, unsigned nNombre, int bAvecMoins);

// When the first character of psz is a digit (or an allowed '-'), stores the
// value of the leading decimal number in *pnValeur and returns true ("-"
// alone is 0); false otherwise (*pnValeur unchanged). A number beyond the
// 32-bit range is held at INT_MAX or INT_MIN.
bool bChaineVersEntier(const wchar_t* psz, int* pnValeur, int bAvecMoins);
