#include "base/format/WinPrintf.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include "base/format/NombresEnC.h"
#include "base/format/detail/ConversionPrintf.h"
#include "base/platform/ConversionFormat.h"
#include "base/text/STRCP1252.h"

namespace {
union UArg {
    int i;
    long long ll;
    double d;
    long double ld;
    void* p;
};

// Formats of this system use a handful of arguments; the platform allows
// more, but a fixed table keeps this path free of allocation.
constexpr int kMaxArgs = 128;

// A conversion and the arguments it takes (-1: none).
struct SSpec {
    SConversionFormat f;
    int nArgLargeur = -1;
    int nArgPrecision = -1;
    int nArg = -1;
};

struct SLecteur {
    int nSuivant = 0;  // next argument of the plain form
    int nMode = 0;     // 0 not yet known, 1 plain, 2 positional
};

// The argument a value or a '*' takes, plain (nPosition 0) or positional.
bool bIndice(SLecteur& l, int nPosition, int& nIndice) {
    int nMode = nPosition > 0 ? 2 : 1;
    if (l.nMode != 0 && l.nMode != nMode) return false;  // the two forms mixed
    l.nMode = nMode;
    nIndice = nPosition > 0 ? nPosition - 1 : l.nSuivant++;
    return nIndice < kMaxArgs;
}

// Reads the specifier after a '%' (p points after it) and advances p past
// its conversion character. False when malformed, outside the reader's
// table, or "%n" (which the Windows runtime disables: it writes through an
// argument).
bool bLitSpec(const wchar_t*& p, SSpec& s, SLecteur& l) {
    p = FMT_pLitConversion(p, nullptr, CONVFMT_WINDOWS, s.f);
    if (!s.f.bValide()) return false;
    if (s.f.nLargeurArg >= 0 && !bIndice(l, s.f.nLargeurArg, s.nArgLargeur)) return false;
    if (s.f.nPrecisionArg >= 0 && !bIndice(l, s.f.nPrecisionArg, s.nArgPrecision)) return false;
    if (s.f.eArgument != ARGFMT_AUCUN) return bIndice(l, s.f.nPosition, s.nArg);
    if (s.f.nPosition > 0) {  // "%1$%" takes nothing but fixes the form
        if (l.nMode == 1) return false;
        l.nMode = 2;
    }
    return true;
}

bool bNote(EArgumentFormat* types, int nIndice, EArgumentFormat e) {
    if (nIndice < 0) return true;
    if (types[nIndice] != ARGFMT_AUCUN && types[nIndice] != e) return false;
    types[nIndice] = e;
    return true;
}

// An 8-bit character in the process's multibyte encoding (LC_CTYPE); a
// byte that is not a character of its own there is read as code page 1252.
wint_t cDecodeHuitBits(int c) {
    const wint_t w = std::btowc(c);
    return w != WEOF ? w : static_cast<wint_t>(STR_FromCP1252(static_cast<unsigned char>(c)));
}

// Decodes the 8-bit text psz (nOctets bytes) in the process's multibyte
// encoding (LC_CTYPE) into w, at most nMax characters; a byte that does not
// decode there (the "C" locale refuses every byte above 0x7F) is read as
// code page 1252 and the decoding goes on after it, so no text is lost.
// Returns the number of characters, at most nOctets.
size_t nDecodeHuitBits(const char* psz, size_t nOctets, size_t nMax, wchar_t* w) {
    std::mbstate_t etat{};
    size_t n = 0;
    size_t i = 0;
    while (i < nOctets && n < nMax) {
        wchar_t c;
        size_t r = std::mbrtowc(&c, psz + i, nOctets - i, &etat);
        if (r == static_cast<size_t>(-1) || r == static_cast<size_t>(-2) || r == 0) {
            c = STR_FromCP1252(static_cast<unsigned char>(psz[i]));
            r = 1;
            etat = std::mbstate_t{};
        }
        w[n++] = c;
        i += r;
    }
    return n;
}

struct SSortie {
    wchar_t* buf;
    size_t cap;  // terminator included
    size_t pos = 0;

    bool bAjoute(const wchar_t* s, size_t n) {
        if (n >= cap - pos) {
            errno = EOVERFLOW;
            return false;
        }
        std::wmemcpy(buf + pos, s, n);
        pos += n;
        return true;
    }
    // One conversion through the platform, straight into the rest of buf.
    // The platform reports a text that does not fit by -1 with errno left
    // alone, any other failure by its own errno: errno is set to nErrnoAvant
    // first (what "%m" prints) so that the two can be told apart.
    template <typename... T>
    bool bFormate(int nErrnoAvant, const wchar_t* mini, T... v) {
        errno = nErrnoAvant;
        int r = std::swprintf(buf + pos, cap - pos, mini, v...);
        if (r < 0) {
            if (errno == nErrnoAvant) errno = EOVERFLOW;
            return false;
        }
        pos += static_cast<size_t>(r);
        return true;
    }
};

// Builds "%<flags><width>.<precision><size><conv>" for the platform.
void ConstruitMini(wchar_t* mini, unsigned nFlags, int nLargeur, int nPrecision, const wchar_t* pszTaille,
                   wchar_t cConv) {
    wchar_t* q = mini;
    *q++ = L'%';
    FMT_EcritFlags(q, nFlags);
    printf_detail::TermineSpec(q, nLargeur, nPrecision, pszTaille, cConv);
}

// One specifier with its arguments resolved. False when it does not fit.
bool bSortSpec(SSortie& o, const SSpec& s, const UArg* args, int nErrno) {
    unsigned nFlags = s.f.nFlags;
    int nLargeur = s.f.nLargeur;
    int nPrecision = s.f.nPrecision;
    if (s.nArgLargeur >= 0) {
        nLargeur = args[s.nArgLargeur].i;
        if (nLargeur < 0) {
            if (nLargeur == INT_MIN) {
                errno = EOVERFLOW;
                return false;
            }
            nFlags |= FLAGFMT_GAUCHE;  // a negative width left-justifies
            nLargeur = -nLargeur;
        }
    }
    if (s.nArgPrecision >= 0) {
        nPrecision = args[s.nArgPrecision].i;
        if (nPrecision < 0) nPrecision = -1;  // a negative precision is none
    }
    wchar_t mini[48];
    const UArg* v = s.nArg >= 0 ? &args[s.nArg] : nullptr;
    const wchar_t* pszTaille = FMT_pszTaillePlateforme(s.f);
    switch (s.f.cConversion) {
    case L'%':
        return o.bAjoute(L"%", 1);
    // Numbers are written as the "C" locale writes them (decimal point '.',
    // no grouping), whatever locale the process has set.
    case L'd': case L'i': case L'o': case L'u': case L'x': case L'X': {
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, pszTaille, s.f.cConversion);
        CLocaleCPourNombre locC;
        return s.f.eArgument == ARGFMT_ENTIER ? o.bFormate(0, mini, v->i) : o.bFormate(0, mini, v->ll);
    }
    case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A': {
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, pszTaille, s.f.cConversion);
        CLocaleCPourNombre locC;
        return s.f.eArgument == ARGFMT_REEL_LONG ? o.bFormate(0, mini, v->ld) : o.bFormate(0, mini, v->d);
    }
    case L'p':
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, L"", L'p');
        return o.bFormate(0, mini, v->p);
    case L'c': case L'C': {
        wint_t c = s.f.bHuitBits ? cDecodeHuitBits(static_cast<unsigned char>(v->i)) : static_cast<wint_t>(v->i);
        ConstruitMini(mini, nFlags, nLargeur, -1, L"l", L'c');
        return o.bFormate(0, mini, c);
    }
    case L's': case L'S': {
        if (!s.f.bHuitBits || v->p == nullptr) {
            // A null 8-bit text prints as a null wide one does.
            ConstruitMini(mini, nFlags, nLargeur, nPrecision, L"l", L's');
            return o.bFormate(0, mini, static_cast<const wchar_t*>(v->p));
        }
        // The precision counts characters: bytes enough for that many.
        const char* psz = static_cast<const char*>(v->p);
        const size_t nMaxCar = nPrecision >= 0 ? static_cast<size_t>(nPrecision) : SIZE_MAX;
        const size_t nOctetsCar = MB_CUR_MAX > 0 ? MB_CUR_MAX : 1;
        size_t n = nPrecision >= 0 && nMaxCar <= SIZE_MAX / nOctetsCar ? strnlen(psz, nMaxCar * nOctetsCar)
                                                                      : std::strlen(psz);
        if (n >= INT_MAX) {
            errno = EOVERFLOW;
            return false;
        }
        wchar_t local[256];
        std::unique_ptr<wchar_t[]> tas;
        wchar_t* w = local;
        if (n >= sizeof(local) / sizeof(local[0])) {
            tas.reset(new (std::nothrow) wchar_t[n + 1]);
            if (!tas) {
                errno = ENOMEM;
                return false;
            }
            w = tas.get();
        }
        w[nDecodeHuitBits(psz, n, nMaxCar, w)] = 0;
        ConstruitMini(mini, nFlags, nLargeur, -1, L"l", L's');
        return o.bFormate(0, mini, static_cast<const wchar_t*>(w));
    }
    case L'm':
        // The caller's errno, whatever happened since.
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, L"", L'm');
        return o.bFormate(nErrno, mini);
    default:
        errno = EINVAL;
        return false;  // unreachable: the first pass refused the rest
    }
}
}  // namespace

int vswprintfWin(wchar_t* buf, size_t count, const wchar_t* format, va_list args) {
    const int nErrno = errno;
    auto refuse = [] {
        errno = EINVAL;
        return -1;
    };
    if (!buf || count == 0) return refuse();
    buf[0] = 0;
    if (!format) return refuse();

    // First pass: the type of each argument, so that they can be taken from
    // the list in order (positional formats may use them in any order).
    EArgumentFormat types[kMaxArgs] = {};
    SLecteur l;
    int nArgs = 0;
    for (const wchar_t* p = format; *p;) {
        if (*p++ != L'%') continue;
        SSpec s;
        if (!bLitSpec(p, s, l)) return refuse();
        if (!bNote(types, s.nArgLargeur, ARGFMT_ENTIER) || !bNote(types, s.nArgPrecision, ARGFMT_ENTIER) ||
            !bNote(types, s.nArg, s.f.eArgument))
            return refuse();
        for (int i : {s.nArgLargeur, s.nArgPrecision, s.nArg}) {
            if (i + 1 > nArgs) nArgs = i + 1;
        }
    }
    UArg valeurs[kMaxArgs];
    va_list ap;
    va_copy(ap, args);
    for (int i = 0; i < nArgs; ++i) {
        switch (types[i]) {
        case ARGFMT_ENTIER: valeurs[i].i = va_arg(ap, int); break;
        case ARGFMT_ENTIER64: valeurs[i].ll = va_arg(ap, long long); break;
        case ARGFMT_REEL: valeurs[i].d = va_arg(ap, double); break;
        case ARGFMT_REEL_LONG: valeurs[i].ld = va_arg(ap, long double); break;
        case ARGFMT_TEXTE: case ARGFMT_TEXTE_8BITS: case ARGFMT_POINTEUR: valeurs[i].p = va_arg(ap, void*); break;
        case ARGFMT_AUCUN:
            // An argument that no specifier uses cannot be stepped over.
            va_end(ap);
            return refuse();
        }
    }
    va_end(ap);

    // Second pass: text and conversions, piece by piece.
    SSortie o{buf, count};
    SLecteur l2;
    for (const wchar_t* p = format; *p;) {
        const wchar_t* q = p;
        while (*q && *q != L'%') ++q;
        if (!o.bAjoute(p, static_cast<size_t>(q - p))) {
            buf[o.pos] = 0;
            return -1;
        }
        if (!*q) break;
        ++q;
        SSpec s;
        bLitSpec(q, s, l2);  // already read once without fault
        if (!bSortSpec(o, s, valeurs, nErrno)) {
            buf[o.pos] = 0;
            return -1;
        }
        p = q;
    }
    buf[o.pos] = 0;
    if (o.pos > INT_MAX) {
        errno = EOVERFLOW;
        return -1;
    }
    errno = nErrno;
    return static_cast<int>(o.pos);
}

int swprintfWin(wchar_t* buf, size_t count, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vswprintfWin(buf, count, format, args);
    va_end(args);
    return n;
}

int vsnwprintfWin(wchar_t* buf, size_t size, const wchar_t* format, va_list args) {
    errno = 0;
    return vswprintfWin(buf, size, format, args);
}

int snwprintfWin(wchar_t* buf, size_t size, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vsnwprintfWin(buf, size, format, args);
    va_end(args);
    return n;
}

int vaswprintf(wchar_t** out, const wchar_t* format, va_list args) {
    if (!out) {
        errno = EINVAL;
        return -1;
    }
    *out = nullptr;
    if (!format) {
        errno = EINVAL;
        return -1;
    }
    const size_t nFormat = std::wcslen(format);
    // The result's length must fit an int, terminator included.
    constexpr size_t kMaxCap = static_cast<size_t>(INT_MAX) + 1;
    size_t nCap = (nFormat & ~static_cast<size_t>(7)) + 8;
    for (;;) {
        if (nCap > kMaxCap) nCap = kMaxCap;
        auto* buf = static_cast<wchar_t*>(std::malloc(nCap * sizeof(wchar_t)));
        if (!buf) {
            errno = ENOMEM;
            return -1;
        }
        va_list ap;
        va_copy(ap, args);
        int r = vsnwprintfWin(buf, nCap, format, ap);
        va_end(ap);
        if (r >= 0) {
            // Hand over an exact block; keep the larger one if shrinking fails.
            if (static_cast<size_t>(r) + 1 < nCap) {
                void* p = std::realloc(buf, (static_cast<size_t>(r) + 1) * sizeof(wchar_t));
                if (p) buf = static_cast<wchar_t*>(p);
            }
            *out = buf;
            errno = 0;
            return r;
        }
        const int nErreur = errno;
        std::free(buf);
        if (nErreur == EOVERFLOW && nCap < kMaxCap) {
            // Doubling keeps the number of attempts logarithmic in the
            // length of the result.
            nCap *= 2;
            continue;
        }
        if (nErreur == EILSEQ && nFormat < kMaxCap) {
            auto* copie = static_cast<wchar_t*>(std::malloc((nFormat + 1) * sizeof(wchar_t)));
            if (!copie) {
                errno = ENOMEM;
                return -1;
            }
            std::wmemcpy(copie, format, nFormat + 1);
            *out = copie;
            errno = EILSEQ;
            return static_cast<int>(nFormat);
        }
        errno = nErreur;
        return -1;
    }
}

int vsznwprintf(wchar_t* buf, size_t n, const wchar_t* format, va_list args) {
    if (!buf || n == static_cast<size_t>(-1)) {
        errno = EINVAL;
        return -1;
    }
    va_list ap;
    va_copy(ap, args);
    int r = vsnwprintfWin(buf, n + 1, format, ap);
    va_end(ap);
    if (r >= 0) return r;
    if (errno == EOVERFLOW) {
        // The whole text, of which the first n characters are kept.
        wchar_t* pTout = nullptr;
        int m = vaswprintf(&pTout, format, args);
        if (m >= 0) {
            size_t k = static_cast<size_t>(m) < n ? static_cast<size_t>(m) : n;
            std::wmemcpy(buf, pTout, k);
            buf[k] = 0;
        }
        std::free(pTout);
        errno = EOVERFLOW;
    }
    buf[n] = 0;
    return -1;
}

int sznwprintf(wchar_t* buf, size_t n, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int r = vsznwprintf(buf, n, format, args);
    va_end(args);
    return r;
}

int vsznwprintfWin(wchar_t* buf, size_t n, const wchar_t* format, va_list args) {
    return vsznwprintf(buf, n, format, args);
}

int sznwprintfWin(wchar_t* buf, size_t n, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int r = vsznwprintf(buf, n, format, args);
    va_end(args);
    return r;
}

int vsznprintf(char* buf, size_t n, const char* format, va_list args) {
    if (!buf || !format || n == static_cast<size_t>(-1)) {
        errno = EINVAL;
        return -1;
    }
    if (FMT_bEcritArgument(format)) {  // "%n" writes through its argument
        buf[0] = 0;
        errno = EINVAL;
        return -1;
    }
    va_list ap;
    va_copy(ap, args);
    int r;
    {
        CNombresEnC nombres;  // numbers as "C" writes them, texts in the process's encoding
        r = std::vsnprintf(buf, n + 1, format, ap);
    }
    va_end(ap);
    buf[n] = 0;
    if (r < 0) {
        buf[0] = 0;
        return -1;
    }
    return static_cast<size_t>(r) > n ? -1 : r;
}

int sznprintf(char* buf, size_t n, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = vsznprintf(buf, n, format, args);
    va_end(args);
    return r;
}

namespace {
// Output of the format rewriting: counts every character, stores those
// that fit.
struct SConversion {
    wchar_t* out;
    size_t size;
    size_t n = 0;
    void Ecrit(wchar_t c) {
        if (out && n < size) out[n] = c;
        ++n;
    }
};

// Writes "m$" (m > 0) or nothing.
void EcritPosition(wchar_t*& q, int m) {
    if (m <= 0) return;
    printf_detail::AjouteNombre(q, m);
    *q++ = L'$';
}

// The conversion for the platform's wide printf, from its '%': the
// same position, flags, width and precision, with the size prefix that
// makes the platform read the argument the way the Windows conventions do.
void EcritSpecPlateforme(wchar_t* q, const SConversionFormat& s) {
    *q++ = L'%';
    EcritPosition(q, s.nPosition);
    FMT_EcritFlags(q, s.nFlags);
    if (s.nLargeurArg >= 0) {
        *q++ = L'*';
        EcritPosition(q, s.nLargeurArg);
    } else if (s.nLargeur >= 0) {
        printf_detail::AjouteNombre(q, s.nLargeur);
    }
    if (s.nPrecisionArg >= 0) {
        *q++ = L'.';
        *q++ = L'*';
        EcritPosition(q, s.nPrecisionArg);
    } else if (s.nPrecision >= 0) {
        *q++ = L'.';
        printf_detail::AjouteNombre(q, s.nPrecision);
    }
    for (const wchar_t* t = FMT_pszTaillePlateforme(s); *t; ++t) *q++ = *t;
    const wchar_t c = s.cConversion;
    *q++ = c == L'S' ? L's' : c == L'C' ? L'c' : c;
    *q = 0;
}

// False for a format with "%n", which is not handed to the platform.
bool bConvertit(const wchar_t* p, SConversion& o) {
    if (FMT_bEcritArgument(p)) return false;
    while (*p) {
        const wchar_t* pDebut = p;
        if (*p++ != L'%') {
            o.Ecrit(*pDebut);
            continue;
        }
        SConversionFormat spec;
        p = FMT_pLitConversion(p, nullptr, CONVFMT_WINDOWS, spec);
        if (!spec.bValide() || spec.eArgument == ARGFMT_AUCUN) {
            // "%%", "%m", and what the reader does not know: as written.
            for (const wchar_t* q = pDebut; q < p; ++q) o.Ecrit(*q);
            continue;
        }
        wchar_t mini[80];
        EcritSpecPlateforme(mini, spec);
        for (const wchar_t* q = mini; *q; ++q) o.Ecrit(*q);
    }
    return true;
}
}  // namespace

int _ConvertFormatWindowsToUnix(const wchar_t* format, wchar_t* out, size_t size) {
    if (!out || size == 0) return -1;
    SConversion o{out, size};
    if ((format && !bConvertit(format, o)) || o.n >= size || o.n > INT_MAX) {
        out[0] = 0;
        return -1;
    }
    out[o.n] = 0;
    return static_cast<int>(o.n);
}

size_t _nCalculeTailleChaineFormattageUnix(const wchar_t* format) {
    SConversion o{nullptr, 0};
    if (format) bConvertit(format, o);
    return o.n + 1;
}
