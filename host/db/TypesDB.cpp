/*
 * Answers questions about item types by number and converts text between wide strings and UTF-8.
 * Two numberings meet here, the engine's and the item types', and the same number can mean
 * different types in each, so a number must go through the mapping for its direction. The
 * functions keep no state. An unknown type gives Aucun, 0 or false rather than an error, and the
 * callers have to test for it.
 */
#include "host/db/TypesDB.h"

#include <limits>

namespace kvdb {

// CModificationTable takes Aucun as the sign of an invalid type, so a number missing here cannot
// be given to an item. Each Entier or NonSigne number also has its range in bBornesEntier; one
// added only here would get 0 from nOctetsType.
EGenre eGenreType(int nType) {
    switch (nType) {
    case 3: case 4: case 5: case 24: case 25: case 33: case 35: case 38: case 42:
        return EGenre::Entier;
    case 8: case 9: case 26: case 27: case 36: case 37: case 43:
        return EGenre::NonSigne;
    case 6: case 7: case 13:
        return EGenre::Reel;
    case 17: case 41:
        return EGenre::Decimal;
    case 10: case 11: case 14: case 34:
        return EGenre::Chiffres;
    case 2: case 12: case 23: case 15: case 29:
        return EGenre::Texte8;
    case 39: case 16: case 40: case 48:
        return EGenre::TexteW;
    case 28: case 18: case 30: case 44: case 45: case 46: case 47:
        return EGenre::Octets;
    default:
        return EGenre::Aucun;
    }
}

// The numberings overlap without agreeing: engine type 24 becomes 34, while item type 24 becomes
// engine type 1.
int nTypeDepuisTypeMoteur(int nTypeMoteur) {
    switch (nTypeMoteur) {
    case 1: return 24;   // automatic identifier on 8 bytes
    case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 11: case 14: case 17:
        return nTypeMoteur;
    case 12: return 36;  // TINYINT UNSIGNED
    case 15: return 29;  // TEXT
    case 18: return 30;  // BLOB
    case 19: return 25;  // BIGINT
    case 20: return 27;  // BIGINT UNSIGNED
    case 22: return 26;  // INTEGER UNSIGNED
    case 23: return 28;  // VARBINARY
    case 24: return 34;  // DATETIME
    case 26: return 12;  // CHAR
    case 27: return 37;  // BOOLEAN
    case 28: return 38;  // automatic identifier on 4 bytes
    case 29: return 39;  // NVARCHAR
    case 30: return 40;  // NTEXT
    case 31: return 41;  // NUMERIC
    case 34: return 44;  // UUID
    case 35: return 46;  // UUID AUTOGENERATE
    case 36: return 45;  // UUID256
    case 37: return 47;  // UUID256 AUTOGENERATE
    case 38: return 48;  // JSON
    default: return 0;
    }
}

// Not an exact inverse of nTypeDepuisTypeMoteur, because several item types share an engine type.
// Types 24 and 33 both give 1, which maps back to 24, and type 8 gives 9, which stays 9.
int nTypeMoteurDepuisType(int nType) {
    switch (nType) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 13: case 14: case 15: case 17:
    case 18:
        return nType;
    case 8: return 9;    // unsigned on 2 bytes
    case 12: return 26;  // CHAR
    case 16: return 30;  // Unicode memo
    case 23: return 21;  // 8-bit text
    case 24: return 1;   // automatic identifier: an 8-byte integer
    case 25: return 19;
    case 26: return 22;
    case 27: return 20;
    case 28: return 23;
    case 29: return 15;
    case 30: return 18;
    case 33: return 1;
    case 34: return 24;
    case 35: return 25;
    case 36: return 12;
    case 37: return 27;
    case 38: return 28;
    case 39: return 29;
    case 40: return 30;
    case 41: return 31;
    case 42: return 32;  // enumeration
    case 43: return 33;  // combination
    case 44: return 34;
    case 45: return 36;
    case 46: return 35;
    case 47: return 37;
    case 48: return 38;
    default: return 0;
    }
}

int nOctetsType(int nType) {
    int64_t nMin = 0;
    uint64_t nMax = 0;
    // The width follows from the upper bound alone, for signed types too: type 3 ends at 32767,
    // above 255 but within 65535, hence 2 bytes. Type 37 ends at 1, hence 1 byte.
    if (bBornesEntier(nType, &nMin, &nMax)) return nMax <= UINT8_MAX ? 1 : nMax <= UINT16_MAX ? 2 : nMax <= UINT32_MAX ? 4 : 8;
    if (nType == 6) return 4;
    if (eGenreType(nType) == EGenre::Reel) return 8;
    // What is left is a fixed-size identifier of 16 or 32 bytes, or 0 for types without a fixed
    // byte width here.
    return nTailleOctetsType(nType);
}

// Covers the same four numbers as the Chiffres kind of eGenreType; the two lists have to stay in
// step.
int nChiffresType(int nType) {
    switch (nType) {
    case 10: return 6;
    case 11: return 9;
    case 14: return 8;
    case 34: return 17;
    default: return 0;
    }
}

// Memo types cut across the kinds: 15 and 29 are Texte8, 16 and 40 TexteW, 18 and 30 Octets.
// CModificationTable relies on this test to keep them out of keys.
bool bMemoType(int nType) {
    return nType == 15 || nType == 16 || nType == 18 || nType == 29 || nType == 30 || nType == 40;
}

int nTailleOctetsType(int nType) {
    if (nType == 44 || nType == 46) return 16;
    if (nType == 45 || nType == 47) return 32;
    return 0;
}

// On false the bounds are not written, so a caller must set them beforehand or ignore them. The
// maximum is unsigned because type 27 reaches UINT64_MAX, beyond int64_t.
bool bBornesEntier(int nType, int64_t* pnMin, uint64_t* pnMax) {
    switch (nType) {
    case 4: *pnMin = INT8_MIN; *pnMax = INT8_MAX; return true;
    case 3: *pnMin = INT16_MIN; *pnMax = INT16_MAX; return true;
    case 5: case 33: case 38: case 42: *pnMin = INT32_MIN; *pnMax = INT32_MAX; return true;
    case 24: case 25: case 35: *pnMin = INT64_MIN; *pnMax = INT64_MAX; return true;
    case 36: *pnMin = 0; *pnMax = UINT8_MAX; return true;
    case 37: *pnMin = 0; *pnMax = 1; return true;
    case 8: case 9: *pnMin = 0; *pnMax = UINT16_MAX; return true;
    case 26: case 43: *pnMin = 0; *pnMax = UINT32_MAX; return true;
    case 27: *pnMin = 0; *pnMax = UINT64_MAX; return true;
    default: return false;
    }
}

// Each wchar_t is taken as a whole code point, so surrogates are refused, not paired. The text is
// built in r and moved out at the end: on failure *ps keeps its content.
bool bVersUTF8(const std::wstring& s, std::string* ps) {
    std::string r;
    for (wchar_t wc : s) {
        uint32_t c = static_cast<uint32_t>(wc);
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (c >> 18));
            r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *ps = std::move(r);
    return true;
}

bool bDepuisUTF8(const std::string& s, std::wstring* ps) {
    std::wstring r;
    size_t i = 0;
    while (i < s.size()) {
        uint8_t b = static_cast<uint8_t>(s[i]);
        uint32_t c;
        int n;
        // n counts the continuation bytes to come. C0 and C1 could only start overlong forms, and
        // F5 upwards would pass U+10FFFF, so neither is accepted as a lead byte.
        if (b < 0x80) { c = b; n = 0; }
        else if (b >= 0xC2 && b < 0xE0) { c = b & 0x1F; n = 1; }
        else if (b >= 0xE0 && b < 0xF0) { c = b & 0x0F; n = 2; }
        else if (b >= 0xF0 && b < 0xF5) { c = b & 0x07; n = 3; }
        else return false;
        // The last continuation byte, at i + n, must lie inside the string. E2 82 alone has size 2
        // and n = 2, so it is refused before the loop reads past the end.
        if (i + static_cast<size_t>(n) >= s.size() && n > 0) return false;
        for (int k = 1; k <= n; ++k) {
            uint8_t t = static_cast<uint8_t>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            // For E2 82 AC, c goes from 2 to 0x82, then to 0x20AC.
            c = (c << 6) | (t & 0x3F);
        }
        // Smallest code point that needs n continuation bytes. E0 80 80 decodes to 0, below 0x800,
        // and is refused as overlong; ED A0 80 gives the surrogate D800 and is refused as well.
        static const uint32_t anMin[] = {0, 0x80, 0x800, 0x10000};
        if (c < anMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        r += static_cast<wchar_t>(c);
        i += n + 1;
    }
    *ps = std::move(r);
    return true;
}

}  // namespace kvdb
