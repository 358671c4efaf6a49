// Turns the text of a number, already recognised by a scanner (JSON, YAML)
// as an integer or a real, into a value of the narrowest language type that
// holds it. None of these functions checks the syntax: the caller passes a
// well-formed number. Every assignment clears the value's flags (Null and
// database NULL). Each function answers the type it set.
#pragma once

class CAny;

// Integer text: 9 characters or fewer (the sign counts) a 4-byte integer
// (8); 10 to 19 characters an 8-byte integer (9), or a decimal (13) when
// the number lies beyond the 64-bit range; 20 characters or more a decimal
// (13). A decimal that cannot be made (no value factory, more than 38
// digits) leaves an 8-byte real (12).
int ParseEntier(CAny& clValeur, const wchar_t* pszTexte);

// Real text: longer than 10 characters with at most 6 digits after its
// point, a currency value (10) when the currency reading accepts it;
// otherwise an 8-byte real (12) read with the locale-independent reader.
int ParseReel(CAny& clValeur, const wchar_t* pszTexte);

// Always an 8-byte real (12).
int ParseForceReel(CAny& clValeur, const wchar_t* pszTexte);

// A currency value (10); 0, the value untouched, when the text is no
// currency value.
int ParseForceMonetaire(CAny& clValeur, const wchar_t* pszTexte);

// A decimal (13) made through the virtual machine's value factory, from an
// optional sign, digits and an optional point with decimals (at most 38
// digits in all). A text the decimal cannot hold, or no factory, gives an
// 8-byte real (12) instead.
int ParseForceDecimal(CAny& clValeur, const wchar_t* pszTexte);
