/*
 * Parses one printf conversion from left to right (position, flags, width, precision, size prefix,
 * letter), with one template serving both the 8-bit and the wide formats. The parser reads through
 * a bounded cursor, then Classe turns the letter and size into the kind of argument to take, or
 * into a refusal state. The remaining functions turn sizes and flags back into text, and scan a
 * whole format for "%n" without going through the parser.
 */
#include "base/platform/ConversionFormat.h"

#include <climits>
#include <type_traits>

namespace {

// A position in the format with its end: pFin, or the terminator when null.
template <typename T>
struct SCurseur {
    const T* p;
    const T* pFin;

    bool bFin() const { return pFin ? p >= pFin : *p == 0; }
    // The character at p + i, 0 past the end (i small: the size prefixes).
    wchar_t c(int i = 0) const {
        // Tests each position from 0 up to i, so a look-ahead of two characters does not read
        // beyond a terminator met on the way.
        for (int k = 0; k <= i; ++k) {
            if (pFin ? p + k >= pFin : p[k] == 0) return 0;
        }
        // Goes through the unsigned type so that an 8-bit character of 0x80 or more does not
        // become a negative wchar_t.
        return static_cast<wchar_t>(static_cast<std::make_unsigned_t<T>>(p[i]));
    }
};

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads decimal digits (at least one); false when the number does not fit an int.
template <typename T>
bool bLitNombre(SCurseur<T>& k, int& n) {
    long long v = 0;
    while (bChiffre(k.c())) {
        v = v * 10 + (k.c() - L'0');
        // Tested after each digit, so v stays far from overflowing: 2147483647 is accepted, while
        // 2147483648 stops with k on its last digit and n untouched.
        if (v > INT_MAX) return false;
        ++k.p;
    }
    n = static_cast<int>(v);
    return true;
}

// "m$" with m >= 1: the position, k moved past it; 0 when absent (k unchanged).
template <typename T>
int nLitPosition(SCurseur<T>& k) {
    if (!bChiffre(k.c()) || k.c() == L'0') return 0;
    // Works on a copy, because digits without a '$' are a width: "12$d" gives 12, but "12d" gives
    // 0 and leaves "12" to be read again. A leading 0 is left for the flags.
    SCurseur<T> q = k;
    int n;
    if (!bLitNombre(q, n) || q.c() != L'$') return 0;
    k.p = q.p + 1;
    return n;
}

unsigned nFlag(wchar_t c) {
    switch (c) {
    case L'-': return FLAGFMT_GAUCHE;
    case L'+': return FLAGFMT_SIGNE;
    case L' ': return FLAGFMT_ESPACE;
    case L'#': return FLAGFMT_ALTERNE;
    case L'0': return FLAGFMT_ZEROS;
    case L'\'': return FLAGFMT_MILLIERS;
    default: return 0;
    }
}

// The size prefix at k, longest spelling first; k moved past it.
template <typename T>
ETailleFormat eLitTaille(SCurseur<T>& k) {
    auto prend = [&](int n, ETailleFormat e) {
        k.p += n;
        return e;
    };
    // The longer spellings are tried first. "I6d" matches neither I64 nor I32, so just the 'I' is
    // taken and '6' is then read as the conversion letter, which Classe refuses.
    switch (k.c()) {
    case L'h': return k.c(1) == L'h' ? prend(2, TAILLEFMT_hh) : prend(1, TAILLEFMT_h);
    case L'l': return k.c(1) == L'l' ? prend(2, TAILLEFMT_ll) : prend(1, TAILLEFMT_l);
    case L'L': return prend(1, TAILLEFMT_L);
    case L'q': return prend(1, TAILLEFMT_q);
    case L'j': return prend(1, TAILLEFMT_j);
    case L'z': return prend(1, TAILLEFMT_z);
    case L'Z': return prend(1, TAILLEFMT_Z);
    case L't': return prend(1, TAILLEFMT_t);
    case L'w': return prend(1, TAILLEFMT_w);
    case L'I':
        if (k.c(1) == L'6' && k.c(2) == L'4') return prend(3, TAILLEFMT_I64);
        if (k.c(1) == L'3' && k.c(2) == L'2') return prend(3, TAILLEFMT_I32);
        return prend(1, TAILLEFMT_I);
    default: return TAILLEFMT_AUCUNE;
    }
}

// Letters of the size prefixes, and 'I' (a flag for the platform).
bool bLettreTaille(wchar_t c) {
    switch (c) {
    case L'h': case L'l': case L'L': case L'q': case L'j': case L'z': case L'Z': case L't': case L'w': case L'I':
        return true;
    default:
        return false;
    }
}

bool bTailleWindowsSeulement(ETailleFormat e) {
    return e == TAILLEFMT_I || e == TAILLEFMT_I32 || e == TAILLEFMT_I64 || e == TAILLEFMT_w;
}

// The table: how the conversion reads its value with the size prefix, or
// CONVFMT_INCONNUE.
void Classe(SConversionFormat& s, EConventionFormat eConvention) {
    const ETailleFormat t = s.eTaille;
    const bool bWindows = eConvention == CONVFMT_WINDOWS;
    auto inconnue = [&] { s.eEtat = CONVFMT_INCONNUE; };
    // Comes before the size tests, so "%Ln" is reported as a write and not as an unknown
    // conversion.
    if (s.cConversion == L'n') {
        s.eEtat = CONVFMT_ECRITURE;  // whatever its size
        return;
    }
    if (!bWindows && bTailleWindowsSeulement(t)) return inconnue();
    switch (s.cConversion) {
    case L'd': case L'i': case L'o': case L'u': case L'x': case L'X':
        switch (t) {
        // Shorter integers are promoted to int in a variable argument list, so h and hh still take
        // an int.
        case TAILLEFMT_AUCUNE: case TAILLEFMT_h: case TAILLEFMT_hh: case TAILLEFMT_I32:
            s.eArgument = ARGFMT_ENTIER;
            return;
        case TAILLEFMT_l: case TAILLEFMT_ll: case TAILLEFMT_q: case TAILLEFMT_j: case TAILLEFMT_z:
        case TAILLEFMT_Z: case TAILLEFMT_t: case TAILLEFMT_I: case TAILLEFMT_I64:
            s.eArgument = ARGFMT_ENTIER64;
            return;
        default:
            return inconnue();  // L, w
        }
    case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
        // Only L makes a long double; Windows ignores the other sizes here,
        // while the platform's printf reads "ll" and "q" as L.
        if (!bWindows && (t == TAILLEFMT_ll || t == TAILLEFMT_q)) return inconnue();
        s.eArgument = t == TAILLEFMT_L ? ARGFMT_REEL_LONG : ARGFMT_REEL;
        return;
    case L'c': case L'C': case L's': case L'S': {
        const bool bMajuscule = s.cConversion == L'C' || s.cConversion == L'S';
        switch (t) {
        // Windows "%s" compares true with false and gives wide; Windows "%S" gives 8-bit. The
        // platform convention gives the opposite for both.
        case TAILLEFMT_AUCUNE: s.bHuitBits = bWindows == bMajuscule; break;
        case TAILLEFMT_h: s.bHuitBits = true; break;
        case TAILLEFMT_l: case TAILLEFMT_w: s.bHuitBits = false; break;
        default: return inconnue();
        }
        // A character travels as an int whichever its width; bHuitBits alone keeps the difference.
        if (s.cConversion == L'c' || s.cConversion == L'C') s.eArgument = ARGFMT_ENTIER;
        else s.eArgument = s.bHuitBits ? ARGFMT_TEXTE_8BITS : ARGFMT_TEXTE;
        return;
    }
    case L'p':
        if (t != TAILLEFMT_AUCUNE) return inconnue();
        s.eArgument = ARGFMT_POINTEUR;
        return;
    case L'%': case L'm':
        if (t != TAILLEFMT_AUCUNE) return inconnue();
        s.eArgument = ARGFMT_AUCUN;
        return;
    default:
        return inconnue();
    }
}

template <typename T>
const T* pLitSpec(const T* p, const T* pFin, EConventionFormat eConvention, SConversionFormat& s) {
    // Clears what an earlier conversion left in a reused structure.
    s = SConversionFormat{};
    SCurseur<T> k{p, pFin};
    auto arret = [&](EEtatConversionFormat e) {
        s.eEtat = e;
        return k.p;
    };
    s.nPosition = nLitPosition(k);
    // Takes the zeros too, so "08" gives the zero flag and a width of 8. A repeated flag sets the
    // same bit again.
    for (unsigned f; (f = nFlag(k.c())) != 0; ++k.p) s.nFlags |= f;
    if (k.c() == L'*') {
        ++k.p;
        // A 0 here means the next argument: "*1$" gives 1 and a plain "*" gives 0.
        s.nLargeurArg = nLitPosition(k);
    } else if (bChiffre(k.c())) {
        if (!bLitNombre(k, s.nLargeur)) return arret(CONVFMT_MALFORMEE);
    }
    if (k.c() == L'.') {
        ++k.p;
        if (k.c() == L'*') {
            ++k.p;
            s.nPrecisionArg = nLitPosition(k);
        } else {
            s.nPrecision = 0;
            // With no digit after the dot, the number reads as 0, so "." alone means a precision
            // of 0 and not none.
            if (!bLitNombre(k, s.nPrecision)) return arret(CONVFMT_MALFORMEE);
        }
    }
    s.eTaille = eLitTaille(k);
    // Must precede the read of the letter: stepping over the terminator would send the caller past
    // the end of the format.
    if (k.bFin()) return arret(CONVFMT_COUPEE);
    s.cConversion = k.c();
    ++k.p;
    // k is already past the letter, so a refused conversion also returns the position after it.
    Classe(s, eConvention);
    return k.p;
}

template <typename T>
bool bEcritArgument(const T* p) {
    if (!p) return false;
    while (*p) {
        if (*p++ != T('%')) continue;
        // Skips both signs of "%%", so that the 'n' of "%%n" counts as plain text.
        if (*p == T('%')) {
            ++p;
            continue;
        }
        for (; *p; ++p) {
            const wchar_t c = static_cast<wchar_t>(static_cast<std::make_unsigned_t<T>>(*p));
            if (c == L'n') return true;
            // The break leaves p on the character that ended the run, so a '%' there opens a new
            // conversion: "%5%n" answers true.
            if (!(bChiffre(c) || nFlag(c) || bLettreTaille(c) || c == L'$' || c == L'*' || c == L'.')) break;
        }
    }
    return false;
}

}  // namespace

const char* FMT_pLitConversion(const char* p, const char* pFin, EConventionFormat eConvention, SConversionFormat& spec) {
    return pLitSpec(p, pFin, eConvention, spec);
}

const wchar_t* FMT_pLitConversion(const wchar_t* p, const wchar_t* pFin, EConventionFormat eConvention,
                            SConversionFormat& spec) {
    return pLitSpec(p, pFin, eConvention, spec);
}

const wchar_t* FMT_pszTaille(ETailleFormat eTaille) {
    // Indexed by the enum's value: the entries must keep the order of ETailleFormat.
    static const wchar_t* const kapsz[] = {L"",  L"h", L"hh", L"l", L"ll", L"L", L"q",   L"j",
                                           L"z", L"Z", L"t",  L"I", L"I32", L"I64", L"w"};
    return eTaille < sizeof(kapsz) / sizeof(kapsz[0]) ? kapsz[eTaille] : L"";
}

// Chooses by the argument kind that Classe set, not by the prefix as written: "I64" on an integer
// becomes "ll", and the "l" of "%lf" is dropped.
const wchar_t* FMT_pszTaillePlateforme(const SConversionFormat& s) {
    switch (s.eArgument) {
    case ARGFMT_ENTIER:
        if (s.cConversion == L'c' || s.cConversion == L'C') return s.bHuitBits ? L"" : L"l";
        if (s.eTaille == TAILLEFMT_h) return L"h";
        if (s.eTaille == TAILLEFMT_hh) return L"hh";
        return L"";
    case ARGFMT_ENTIER64: return L"ll";
    case ARGFMT_REEL_LONG: return L"L";
    case ARGFMT_TEXTE: return L"l";
    default: return L"";
    }
}

void FMT_EcritFlags(wchar_t*& q, unsigned nFlags) {
    // The character at index i stands for bit i, so this order must match the FLAGFMT_ values:
    // 0x11 writes "-0". Up to six characters are written, without a terminator.
    static const wchar_t kszFlags[] = L"-+ #0'";
    for (int i = 0; kszFlags[i]; ++i) {
        if (nFlags & (1u << i)) *q++ = kszFlags[i];
    }
}

bool FMT_bEcritArgument(const char* format) { return bEcritArgument(format); }
bool FMT_bEcritArgument(const wchar_t* format) { return bEcritArgument(format); }
