// The one reader of a printf conversion ("%-08.3I64d",
// "%2$*1$s" ...) that every formatter of the library uses: the Windows-style
// wide printf (WinPrintf.h), the inserts of FormatMessageWin, the formatted
// length estimate (STRG_nCalculeLongueurPrintf) and the signature that
// compares message formats (FormatSignature.h). It tells how a conversion
// reads its argument, so that all of them take the same arguments from the
// same list, and what lies outside its table, which all of them refuse.
#pragma once
#include <cstdint>

// How a conversion reads its value from the argument list.
enum EArgumentFormat : uint8_t {
    ARGFMT_AUCUN = 0,     // nothing ("%%", "%m")
    ARGFMT_ENTIER,        // int (also characters, '*' widths and precisions)
    ARGFMT_ENTIER64,      // 64-bit integer
    ARGFMT_REEL,          // double
    ARGFMT_REEL_LONG,     // long double
    ARGFMT_TEXTE,         // wide text
    ARGFMT_TEXTE_8BITS,   // 8-bit text
    ARGFMT_POINTEUR,      // %p
};

// The size prefix as written.
enum ETailleFormat : uint8_t {
    TAILLEFMT_AUCUNE = 0,
    TAILLEFMT_h, TAILLEFMT_hh, TAILLEFMT_l, TAILLEFMT_ll, TAILLEFMT_L, TAILLEFMT_q, TAILLEFMT_j,
    TAILLEFMT_z, TAILLEFMT_Z, TAILLEFMT_t, TAILLEFMT_I, TAILLEFMT_I32, TAILLEFMT_I64, TAILLEFMT_w,
};

// Whose conventions the format follows.
enum EConventionFormat : uint8_t {
    // The library's wide printf, after Windows: "%s" and "%c" wide, "%S" and
    // "%C" 8-bit; the sizes I (64-bit here), I32, I64 and w are known.
    CONVFMT_WINDOWS,
    // The platform's own 8-bit printf: "%s" and "%c" 8-bit, "%S" and "%C"
    // wide. The Windows-only sizes (I, I32, I64, w), and "ll" or "q" on a
    // floating conversion (a long double for the platform, a double for
    // Windows), are outside its table.
    CONVFMT_PLATEFORME_8BITS,
};

enum EEtatConversionFormat : uint8_t {
    CONVFMT_VALIDE = 0,
    CONVFMT_INCONNUE,   // a size prefix or conversion outside the table
    CONVFMT_ECRITURE,   // "%n": it writes through its argument, refused by every formatter
    CONVFMT_COUPEE,     // the format ends inside the conversion
    CONVFMT_MALFORMEE,  // a width, precision or position that does not fit an int
};

// Flags, one bit each.
enum : unsigned {
    FLAGFMT_GAUCHE = 1u << 0,    // '-'
    FLAGFMT_SIGNE = 1u << 1,     // '+'
    FLAGFMT_ESPACE = 1u << 2,    // ' '
    FLAGFMT_ALTERNE = 1u << 3,   // '#'
    FLAGFMT_ZEROS = 1u << 4,     // '0'
    FLAGFMT_MILLIERS = 1u << 5,  // '\''
};

struct SConversionFormat {
    int nPosition = 0;          // the value's argument of "%m$" (1-based); 0: the next one
    unsigned nFlags = 0;        // FLAGFMT_*
    int nLargeur = -1;          // written width; -1 none
    int nLargeurArg = -1;       // '*' width: -1 none, 0 the next argument, m for "*m$"
    int nPrecision = -1;        // written precision ("." alone: 0); -1 none
    int nPrecisionArg = -1;     // '*' precision, as nLargeurArg
    ETailleFormat eTaille = TAILLEFMT_AUCUNE;
    wchar_t cConversion = 0;    // 0 when the format ends first
    EArgumentFormat eArgument = ARGFMT_AUCUN;
    bool bHuitBits = false;     // s, S, c, C: an 8-bit text or character (else wide)
    EEtatConversionFormat eEtat = CONVFMT_VALIDE;

    bool bValide() const { return eEtat == CONVFMT_VALIDE; }
    // A value, width or precision taken by its "m$" position.
    bool bPositionnel() const { return nPosition > 0 || nLargeurArg > 0 || nPrecisionArg > 0; }
};

// Reads the conversion that starts at p, just after its '%', up to pFin
// (null: up to the terminator). Returns the position after its conversion
// character, or where the reading stopped (the end for CONVFMT_COUPEE). A
// "%%" reads as the conversion '%'.
const char* FMT_pLitConversion(const char* p, const char* pFin, EConventionFormat eConvention, SConversionFormat& spec);
const wchar_t* FMT_pLitConversion(const wchar_t* p, const wchar_t* pFin, EConventionFormat eConvention,
                            SConversionFormat& spec);

// The size prefix as written ("I64", "hh" ...).
const wchar_t* FMT_pszTaille(ETailleFormat eTaille);

// The size prefix the platform's wide printf needs to read the value the
// way the conversion reads it: "ll" for a 64-bit integer, "h" or "hh"
// kept for the narrowing of an int, "L" for a long double, "l" for a wide
// text or character and none for an 8-bit one.
const wchar_t* FMT_pszTaillePlateforme(const SConversionFormat& spec);

// Writes the flags from q and moves q past them.
void FMT_EcritFlags(wchar_t*& q, unsigned nFlags);

// Whether the format holds a "%n" as the platform's printf would read it:
// after a '%', any run of flags, digits, '$', '*', '.' and size letters
// followed by 'n'. Broader than FMT_pLitConversion on purpose: formats handed
// to the platform as they stand are checked with it.
bool FMT_bEcritArgument(const char* format);
bool FMT_bEcritArgument(const wchar_t* format);
