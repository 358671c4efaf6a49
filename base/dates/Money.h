// The language's Currency value, CMoney: a fixed-point decimal with six
// decimal places held as an 80-bit two's-complement integer R (the value is
// R / 1,000,000). This file gives the value's layout and the two conversions
// with doubles that the value holders need; the rest of the currency library
// (arithmetic, text forms, rounding) builds on the same layout.
#pragma once
#include <cstdint>

// Five 16-bit words, least significant first, so that the ten bytes are a
// little-endian 80-bit integer; the sign is bit 15 of the last word.
struct CMoney {
    uint16_t m_awMot[5];
};
static_assert(sizeof(CMoney) == 10, "a currency value is ten bytes");

// The value as a double: its exact decimal text read back as a number
// (correctly rounded). Never fails.
double dMonetaireVersDouble(const CMoney* pstValeur);

// Sets the value from x through x's text with six decimals (as "%.6f" writes
// it, rounded to the nearest at the sixth decimal). Returns pstValeur, or
// null when x is not finite or its magnitude reaches 2^79 / 10^6 (outside the
// currency range); the value is then left unchanged.
CMoney* pstDoubleVersMonetaire(CMoney* pstValeur, double x);
