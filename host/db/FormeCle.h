// Key forms: byte strings whose memcmp order is the order of the key.
//
// Each component is a one-byte marker (0x00 NULL, 0x01 a value) followed
// by the value's body:
//   signed integers  8 bytes big-endian, sign bit flipped
//   unsigned         8 bytes big-endian
//   reals            IEEE-754 bits, all flipped when negative, else the sign
//                    bit set (-0 is stored as +0; NaN is refused upstream)
//   decimals         a sign byte, a biased exponent and the digits
//   fixed digits     the digit characters themselves
//   texts and bytes  the folded code units (8-bit texts as code page 1252
//                    bytes), each escaped so that 0x00 never appears inside,
//                    then a 0x00 terminator: a shorter text sorts before any
//                    longer one it begins, so composite keys keep prefix
//                    order. Units 0-0x7E take one byte (unit + 1), units up
//                    to 0x3F7E two (0x80 + high six bits, low byte), higher
//                    ones five (0xFF, 4 bytes big-endian): U+FFFFFFFF is
//                    the highest unit of all.
// A descending component is complemented whole, marker included (0xFF
// NULL, 0xFE a value). So NULL sorts first in an ascending component and
// last in a descending one: a key read in its order meets the NULLs first
// ascending and last descending, and so does an ascending key read
// backwards (ORDER BY ... DESC through a key), as SQLite orders NULLs.
//
// Folding (texts only, by the key's options): trailing spaces of padded
// texts dropped; CI upper-cases (a-z, the Latin-1 letters, oe, s and z
// with caron), AI removes accents of those letters, PI drops ASCII punctuation.
// The highest unit (0xFF in an 8-bit text, U+FFFFFFFF in a wide one) is
// never changed by folding, so it stays highest.
//
// Key forms longer than LMDB's 511-byte key limit are never stored: a key
// whose items could give a longer form is declared like any other, a value
// whose form is longer is refused when it is written, and a search for such
// a value finds nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/db/TypesDB.h"

namespace kvdb {

enum : uint32_t {
    PLIAGE_CI = 1,  // case-insensitive
    PLIAGE_AI = 2,  // accent-insensitive
    PLIAGE_PI = 4,  // punctuation-insensitive
};

constexpr size_t TAILLE_MAX_FORME_CLE = 511;

// One component of a key: its item type, folding and direction.
struct SComposanteCle {
    int nType = 0;
    uint32_t dwPliage = 0;
    bool bDescendant = false;
};

// Folds one wide text in place by the options (8-bit flag: the text is a
// code page 1252 text, whose highest unit is 0xFF).
void PlieTexte(std::wstring& s, uint32_t dwPliage, bool b8Bits);

// Code page 1252, by the engine's own table (the engine library does not
// link the base library): the byte of a character, -1 when it has none; the
// character of a byte (the five bytes the page leaves undefined give the
// code point of the same value).
int nOctet1252(uint32_t c);
uint32_t cDepuis1252(uint8_t b);

// Appends the key form of one component. False when the value cannot be
// put in that type's key form (a text outside code page 1252 for an 8-bit
// type, wrong kind of value).
bool bAjouteForme(std::string& sForme, const SComposanteCle& stComp, const SValeur& v);

// bAjouteForme for a text (n wide characters at psz, not NULL) of an 8-bit
// or wide item, read in place and folded on the fly: what a comparison asks
// for each row it reads. False, sForme unchanged, where bAjouteForme fails.
bool bAjouteFormeTexte(std::string& sForme, const SComposanteCle& stComp, const wchar_t* psz, size_t n);

// Compares the form bAjouteFormeTexte would make of a stored text (the
// nTexte bytes of a record's text: UTF-8, units beyond U+10FFFF as 0xF8 and
// four bytes) under an ascending component with a key form, in memcmp
// order then the shorter first, without making the form: *pnOrdre -1, 0
// or 1. False, *pnOrdre untouched, where bAjouteFormeTexte would fail or
// the value's text would not be all of it (U+0000 inside), and for a
// damaged text or a descending component.
bool bCompareFormeTexteStocke(const SComposanteCle& stComp, const uint8_t* pTexte, size_t nTexte,
                              const uint8_t* pForme, size_t nForme, int* pnOrdre);

// The key form of a list of components (values may be fewer than the
// components: the form of the leading ones).
bool bFormeCle(std::string* psForme, const std::vector<SComposanteCle>& tabComp, const std::vector<SValeur>& tabVal);

// Key conversion mode 1: the highest key form that begins with the values
// given (the last one a prefix of a text): the prefix's form without its
// terminator, padded with 0xFF up to the longest key form. Every key form
// beginning with those values sorts at or below it.
bool bFormeCleMaximale(std::string* psForme, const std::vector<SComposanteCle>& tabComp,
                       const std::vector<SValeur>& tabVal);

// The generic-search prefix: the form of the values, the last text without
// its terminator (a key beginning with the text begins with this form).
bool bFormeCleGenerique(std::string* psForme, const std::vector<SComposanteCle>& tabComp,
                        const std::vector<SValeur>& tabVal);

// The longest key form the components can give, for texts of at most
// anTaille[i] characters (0 for a component with no size bound).
size_t nTailleMaxForme(const std::vector<SComposanteCle>& tabComp, const std::vector<uint32_t>& tabTaille);

// Turns a decimal text ("-12.50", "3", ".5") into its canonical form
// ("-12.5", "3", "0.5"); false when it is no decimal.
bool bDecimalCanonique(const std::wstring& s, std::wstring* psCanon);

}  // namespace kvdb
