// The engine stand-in's item types and in-memory values.
//
// Item type codes are those of the product's database (2 to 48); the
// stand-in groups them by how it stores, compares and reads them back:
//   signed integers  3 4 5 24 25 33 35 38 42    (35, a duration, in ms)
//   unsigned         8 9 26 27 36 37 43         (37, a boolean, 0 or 1)
//   reals            6 7 13
//   decimals         17 41                      (exact digits)
//   fixed digits     10 (YYMMDD) 11 (HHMMSSmmm) 14 (YYYYMMDD)
//                    34 (YYYYMMDDHHMMSSmmm)
//   8-bit texts      2 12 23 15 29               (code page 1252)
//   wide texts       39 16 40 48
//   bytes            28 18 30 44 45 46 47
// Memos (15 16 18 29 30 40) live in the table's memo store, never in a key.
#pragma once
#include <cstdint>
#include <string>

namespace kvdb {

enum class EGenre : uint8_t { Aucun, Entier, NonSigne, Reel, Decimal, Chiffres, Texte8, TexteW, Octets };

// The stand-in's item type of a type code of the engine's own enumeration
// (_eHITEMTYPE: what a SQL statement's column types give, 19 BIGINT, 24
// DATETIME, 29 NVARCHAR, 31 NUMERIC ...); 0 when the code has no item type.
int nTypeDepuisTypeMoteur(int nTypeMoteur);
// The engine's own type code (1 to 38, as nTypeDepuisTypeMoteur reads them;
// what item descriptions and value objects of the context answer) of an
// item type; 0 when it has none.
int nTypeMoteurDepuisType(int nType);
// The size in bytes of an item type's values as the engine gives it: a
// number's own size, 0 for variable-length values (texts, bytes).
int nOctetsType(int nType);
// The storage group of an item type, EGenre::Aucun when the code is unknown.
EGenre eGenreType(int nType);
// The number of digits of a fixed-digits type (0 for others).
int nChiffresType(int nType);
// Whether an item type is a memo (kept outside the record).
bool bMemoType(int nType);
// The fixed size of a byte type (UUIDs), 0 when variable.
int nTailleOctetsType(int nType);
// Bounds of the integer types (for the loader's range checks).
bool bBornesEntier(int nType, int64_t* pnMin, uint64_t* pnMax);

// A value as the stand-in holds it. Texts are wide (8-bit texts are
// restricted to what code page 1252 holds); decimals and fixed digits are
// their digit texts; bytes are raw.
struct SValeur {
    EGenre eGenre = EGenre::Aucun;  // Aucun: NULL
    int64_t nEntier = 0;
    uint64_t nNonSigne = 0;
    double dReel = 0;
    std::wstring sTexte;  // Texte8, TexteW, Decimal, Chiffres
    std::string sOctets;  // Octets

    bool bNull() const { return eGenre == EGenre::Aucun; }
    static SValeur Null() { return {}; }
    static SValeur Entier(int64_t n) { SValeur v; v.eGenre = EGenre::Entier; v.nEntier = n; return v; }
    static SValeur NonSigne(uint64_t n) { SValeur v; v.eGenre = EGenre::NonSigne; v.nNonSigne = n; return v; }
    static SValeur Reel(double d) { SValeur v; v.eGenre = EGenre::Reel; v.dReel = d; return v; }
    static SValeur Texte(EGenre e, std::wstring s) { SValeur v; v.eGenre = e; v.sTexte = std::move(s); return v; }
    static SValeur Octets(std::string s) { SValeur v; v.eGenre = EGenre::Octets; v.sOctets = std::move(s); return v; }
    bool operator==(const SValeur&) const = default;
};

// Wide text to UTF-8 and back; false for a code point UTF-8 cannot hold
// (surrogates, above U+10FFFF) or a malformed sequence.
bool bVersUTF8(const std::wstring& s, std::string* ps);
bool bDepuisUTF8(const std::string& s, std::wstring* ps);

}  // namespace kvdb
