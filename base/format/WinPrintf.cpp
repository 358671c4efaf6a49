#include "base/format/WinPrintf.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include "base/format/detail/ConversionPrintf.h"
#include "base/text/STRCP1252.h"

namespace {
enum EArg : unsigned char { ARG_AUCUN, ARG_INT, ARG_LLONG, ARG_DOUBLE, ARG_LDOUBLE, ARG_PTR };
enum ELong : unsigned char { LG_AUCUNE, LG_HH, LG_H, LG_L, LG_LL, LG_BIGL, LG_J, LG_Z, LG_T };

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

constexpr wchar_t kFlags[] = L"-+ #0'I";

struct SSpec {
    unsigned nFlags = 0;     // bit i: kFlags[i]
    int nLargeur = -1;       // -1: none
    int nArgLargeur = -1;    // argument of a '*' width
    int nPrecision = -1;     // -1: none
    int nArgPrecision = -1;  // argument of a '*' precision
    ELong eLong = LG_AUCUNE;
    wchar_t cConv = 0;
    int nArg = -1;  // argument of the value
};

struct SLecteur {
    int nSuivant = 0;  // next argument of the plain form
    int nMode = 0;     // 0 not yet known, 1 plain, 2 positional
};

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads decimal digits; false when the number does not fit an int.
bool bLitNombre(const wchar_t*& p, int& n) {
    long long v = 0;
    while (bChiffre(*p)) {
        v = v * 10 + (*p++ - L'0');
        if (v > INT_MAX) return false;
    }
    n = static_cast<int>(v);
    return true;
}

// "m$" after a '*' or at the start of a specifier: the 1-based argument.
// Returns 0 when there is none (p unchanged), -1 when malformed.
int nLitPosition(const wchar_t*& p) {
    const wchar_t* q = p;
    if (!bChiffre(*q) || *q == L'0') return 0;
    int n;
    if (!bLitNombre(q, n) || *q != L'$') return 0;
    p = q + 1;
    return n;
}

// The argument a value or a '*' takes, plain or positional.
bool bIndice(SLecteur& l, int nPosition, int& nIndice) {
    int nMode = nPosition > 0 ? 2 : 1;
    if (l.nMode != 0 && l.nMode != nMode) return false;  // the two forms mixed
    l.nMode = nMode;
    nIndice = nPosition > 0 ? nPosition - 1 : l.nSuivant++;
    return nIndice < kMaxArgs;
}

EArg eTypeValeur(const SSpec& s) {
    switch (s.cConv) {
    case L'd': case L'i': case L'o': case L'u': case L'x': case L'X':
        return (s.eLong == LG_AUCUNE || s.eLong == LG_HH || s.eLong == LG_H) ? ARG_INT : ARG_LLONG;
    case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
        return s.eLong == LG_BIGL ? ARG_LDOUBLE : ARG_DOUBLE;
    case L'c': case L'C':
        return ARG_INT;
    case L's': case L'S': case L'p': case L'n':
        return ARG_PTR;
    default:
        return ARG_AUCUN;  // '%', 'm' and unknown conversions take nothing
    }
}

// The Windows size prefixes "I64" (64-bit) and "I32" (32-bit).
bool bTailleWindows(const wchar_t* p) {
    return p[0] == L'I' && ((p[1] == L'6' && p[2] == L'4') || (p[1] == L'3' && p[2] == L'2'));
}

// Reads the specifier after a '%' (p points after it) and advances p past
// its conversion character. False when malformed.
bool bLitSpec(const wchar_t*& p, SSpec& s, SLecteur& l) {
    int nPosition = nLitPosition(p);
    for (const wchar_t* f; *p && (f = std::wcschr(kFlags, *p)) != nullptr; ++p) {
        if (bTailleWindows(p)) break;  // "I64" and "I32" are sizes, not the 'I' flag
        s.nFlags |= 1u << (f - kFlags);
    }
    if (*p == L'*') {
        ++p;
        if (!bIndice(l, nLitPosition(p), s.nArgLargeur)) return false;
    } else if (bChiffre(*p)) {
        if (!bLitNombre(p, s.nLargeur)) return false;
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            ++p;
            if (!bIndice(l, nLitPosition(p), s.nArgPrecision)) return false;
        } else {
            s.nPrecision = 0;
            if (!bLitNombre(p, s.nPrecision)) return false;
        }
    }
    switch (*p) {
    case L'h':
        ++p;
        if (*p == L'h') ++p, s.eLong = LG_HH;
        else s.eLong = LG_H;
        break;
    case L'l':
        ++p;
        if (*p == L'l') ++p, s.eLong = LG_LL;
        else s.eLong = LG_L;
        break;
    case L'q': ++p; s.eLong = LG_LL; break;
    case L'I':
        if (bTailleWindows(p)) {
            s.eLong = p[1] == L'6' ? LG_LL : LG_AUCUNE;
            p += 3;
        }
        break;
    case L'L': ++p; s.eLong = LG_BIGL; break;
    case L'j': ++p; s.eLong = LG_J; break;
    case L'z': case L'Z': ++p; s.eLong = LG_Z; break;
    case L't': ++p; s.eLong = LG_T; break;
    default: break;
    }
    if (*p == 0) return false;  // a specifier cut by the end of the format
    s.cConv = *p++;
    if (eTypeValeur(s) != ARG_AUCUN) {
        if (!bIndice(l, nPosition, s.nArg)) return false;
    } else if (nPosition > 0) {
        if (l.nMode == 1) return false;
        l.nMode = 2;
    }
    return true;
}

bool bNote(EArg* types, int nIndice, EArg e) {
    if (nIndice < 0) return true;
    if (types[nIndice] != ARG_AUCUN && types[nIndice] != e) return false;
    types[nIndice] = e;
    return true;
}

// Whether 8-bit (true) or wide (false) is meant by a text or character
// conversion, after the Windows rules of a wide format.
bool bEstHuitBits(const SSpec& s) {
    if (s.eLong == LG_H) return true;
    if (s.eLong == LG_L) return false;
    return s.cConv == L'S' || s.cConv == L'C';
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
    for (int i = 0; kFlags[i]; ++i) {
        if (nFlags & (1u << i)) *q++ = kFlags[i];
    }
    printf_detail::TermineSpec(q, nLargeur, nPrecision, pszTaille, cConv);
}

const wchar_t* pszTaille(ELong e) {
    switch (e) {
    case LG_HH: return L"hh";
    case LG_H: return L"h";
    case LG_L: return L"l";
    case LG_LL: return L"ll";
    case LG_BIGL: return L"L";
    case LG_J: return L"j";
    case LG_Z: return L"z";
    case LG_T: return L"t";
    default: return L"";
    }
}

// One specifier with its arguments resolved. False when it does not fit.
bool bSortSpec(SSortie& o, const SSpec& s, const UArg* args, int nErrno) {
    unsigned nFlags = s.nFlags;
    int nLargeur = s.nLargeur;
    int nPrecision = s.nPrecision;
    if (s.nArgLargeur >= 0) {
        nLargeur = args[s.nArgLargeur].i;
        if (nLargeur < 0) {
            if (nLargeur == INT_MIN) {
                errno = EOVERFLOW;
                return false;
            }
            nFlags |= 1u;  // a negative width left-justifies
            nLargeur = -nLargeur;
        }
    }
    if (s.nArgPrecision >= 0) {
        nPrecision = args[s.nArgPrecision].i;
        if (nPrecision < 0) nPrecision = -1;  // a negative precision is none
    }
    wchar_t mini[48];
    const UArg* v = s.nArg >= 0 ? &args[s.nArg] : nullptr;
    switch (s.cConv) {
    case L'%':
        return o.bAjoute(L"%", 1);
    case L'd': case L'i': case L'o': case L'u': case L'x': case L'X':
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, pszTaille(s.eLong), s.cConv);
        return eTypeValeur(s) == ARG_INT ? o.bFormate(0, mini, v->i) : o.bFormate(0, mini, v->ll);
    case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, pszTaille(s.eLong), s.cConv);
        return s.eLong == LG_BIGL ? o.bFormate(0, mini, v->ld) : o.bFormate(0, mini, v->d);
    case L'p':
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, L"", L'p');
        return o.bFormate(0, mini, v->p);
    case L'c': case L'C': {
        wint_t c = bEstHuitBits(s) ? static_cast<wint_t>(STR_FromCP1252(static_cast<unsigned char>(v->i)))
                                   : static_cast<wint_t>(v->i);
        ConstruitMini(mini, nFlags, nLargeur, -1, L"l", L'c');
        return o.bFormate(0, mini, c);
    }
    case L's': case L'S': {
        if (!bEstHuitBits(s) || v->p == nullptr) {
            // A null 8-bit text prints as a null wide one does.
            ConstruitMini(mini, nFlags, nLargeur, nPrecision, L"l", L's');
            return o.bFormate(0, mini, static_cast<const wchar_t*>(v->p));
        }
        const char* psz = static_cast<const char*>(v->p);
        size_t n = nPrecision >= 0 ? strnlen(psz, static_cast<size_t>(nPrecision)) : std::strlen(psz);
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
        int k = n ? STR_CP1252ToWideChar(psz, static_cast<int>(n), w, static_cast<int>(n)) : 0;
        w[k] = 0;
        ConstruitMini(mini, nFlags, nLargeur, -1, L"l", L's');
        return o.bFormate(0, mini, static_cast<const wchar_t*>(w));
    }
    case L'n': {
        long long n = static_cast<long long>(o.pos);
        switch (s.eLong) {
        case LG_HH: *static_cast<signed char*>(v->p) = static_cast<signed char>(n); break;
        case LG_H: *static_cast<short*>(v->p) = static_cast<short>(n); break;
        case LG_L: *static_cast<long*>(v->p) = static_cast<long>(n); break;
        case LG_LL: *static_cast<long long*>(v->p) = n; break;
        case LG_J: *static_cast<intmax_t*>(v->p) = n; break;
        case LG_Z: *static_cast<size_t*>(v->p) = static_cast<size_t>(n); break;
        case LG_T: *static_cast<ptrdiff_t*>(v->p) = static_cast<ptrdiff_t>(n); break;
        default: *static_cast<int*>(v->p) = static_cast<int>(n); break;
        }
        return true;
    }
    case L'm':
        // The caller's errno, whatever happened since.
        ConstruitMini(mini, nFlags, nLargeur, nPrecision, L"", L'm');
        return o.bFormate(nErrno, mini);
    default:
        errno = EINVAL;
        return false;  // unreachable: unknown conversions are copied as text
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
    EArg types[kMaxArgs] = {};
    SLecteur l;
    int nArgs = 0;
    for (const wchar_t* p = format; *p;) {
        if (*p++ != L'%') continue;
        SSpec s;
        if (!bLitSpec(p, s, l)) return refuse();
        if (!bNote(types, s.nArgLargeur, ARG_INT) || !bNote(types, s.nArgPrecision, ARG_INT) ||
            !bNote(types, s.nArg, eTypeValeur(s)))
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
        case ARG_INT: valeurs[i].i = va_arg(ap, int); break;
        case ARG_LLONG: valeurs[i].ll = va_arg(ap, long long); break;
        case ARG_DOUBLE: valeurs[i].d = va_arg(ap, double); break;
        case ARG_LDOUBLE: valeurs[i].ld = va_arg(ap, long double); break;
        case ARG_PTR: valeurs[i].p = va_arg(ap, void*); break;
        case ARG_AUCUN:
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
        const wchar_t* pDebut = q++;
        SSpec s;
        bLitSpec(q, s, l2);  // already read once without fault
        bool bOk = eTypeValeur(s) != ARG_AUCUN || s.cConv == L'%' || s.cConv == L'm'
                       ? bSortSpec(o, s, valeurs, nErrno)
                       : o.bAjoute(pDebut, static_cast<size_t>(q - pDebut));  // unknown: as written
        if (!bOk) {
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
    va_list ap;
    va_copy(ap, args);
    int r = std::vsnprintf(buf, n + 1, format, ap);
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

bool bDansSpecifieur(wchar_t c) {
    return bChiffre(c) || (c != 0 && std::wcschr(L"$-+ #'I*.", c) != nullptr);
}

void Convertit(const wchar_t* p, SConversion& o) {
    while (*p) {
        wchar_t c = *p++;
        o.Ecrit(c);
        if (c != L'%') continue;
        if (*p == L'%') {  // a doubled percent sign converts nothing
            o.Ecrit(*p++);
            continue;
        }
        while (bDansSpecifieur(*p)) o.Ecrit(*p++);
        switch (*p) {
        case L's': o.Ecrit(L'l'); o.Ecrit(L's'); ++p; break;
        case L'S': o.Ecrit(L's'); ++p; break;
        case L'c': o.Ecrit(L'l'); o.Ecrit(L'c'); ++p; break;
        case L'C': o.Ecrit(L'c'); ++p; break;
        case L'h':
            if (p[1] == L's' || p[1] == L'S') {
                o.Ecrit(L's');
                p += 2;
            } else if (p[1] == L'c' || p[1] == L'C') {
                o.Ecrit(L'c');
                p += 2;
            } else {
                o.Ecrit(*p++);  // "hd" and the like: copied as they stand
                if (*p) o.Ecrit(*p++);
            }
            break;
        case L'l':
            if (p[1] == L's' || p[1] == L'S') {
                o.Ecrit(L'l');
                o.Ecrit(L's');
                p += 2;
            } else if (p[1] == L'c' || p[1] == L'C') {
                o.Ecrit(L'l');
                o.Ecrit(L'c');
                p += 2;
            }
            break;  // other sizes and conversions are copied by the loop
        default:
            break;
        }
    }
}
}  // namespace

int _ConvertFormatWindowsToUnix(const wchar_t* format, wchar_t* out, size_t size) {
    if (!out || size == 0) return -1;
    SConversion o{out, size};
    if (format) Convertit(format, o);
    if (o.n >= size || o.n > INT_MAX) {
        out[0] = 0;
        return -1;
    }
    out[o.n] = 0;
    return static_cast<int>(o.n);
}

size_t _nCalculeTailleChaineFormattageUnix(const wchar_t* format) {
    SConversion o{nullptr, 0};
    if (format) Convertit(format, o);
    return o.n + 1;
}
