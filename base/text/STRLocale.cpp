#include "base/text/STRLocale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "base/abi/IInfoLocale.h"
#include "base/platform/XMalloc.h"
#include "base/runtime/DLLExecution.h"
#include "base/text/CodePage.h"
#include "base/text/Langue.h"
#include "base/text/STR.h"

namespace {
// Comparison flags: ignore case (0x001) and ignore accents (0x002).
constexpr unsigned int kSouple = 0x003;
constexpr unsigned int kOptionLocaleInverse = 0x80000000;

IInfoLocale& riService() {
    IInfoLocale* pi = CInformationDLL::ms_piInfoLocale;
    if (!pi) {
        // A module that calls the locale layer before the virtual machine
        // handed its service over is broken: stop with a clear message
        // rather than call through null.
        std::fputs("base: locale service used before it was set\n", stderr);
        std::abort();
    }
    return *pi;
}

// The locale identifier to pass on: the default one, or the current one when
// the caller asks for it (the bit itself is not passed on).
unsigned int nLCIDPour(IInfoLocale& loc, unsigned int& flags, unsigned int lcidDefaut) {
    if (flags & STR_FLAG_LOCALE_COURANTE) {
        flags &= ~STR_FLAG_LOCALE_COURANTE;
        return loc.nGetCurrentLCID();
    }
    return lcidDefaut;
}

int nSigne(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

template <typename T>
int nLongueurInt(const T* s) {
    if (!s) return 0;
    if constexpr (sizeof(T) == 1) return static_cast<int>(std::strlen(s));
    else return static_cast<int>(std::wcslen(s));
}

template <typename T>
int nLongueurMaxInt(const T* s, int max) {
    if (!s || max < 1) return 0;
    if constexpr (sizeof(T) == 1) return static_cast<int>(strnlen(s, static_cast<size_t>(max)));
    else return static_cast<int>(wcsnlen(s, static_cast<size_t>(max)));
}

// A length of -1 means up to the terminator; a null text is empty.
template <typename T>
int nLongueurDonnee(const T* s, int n) {
    if (!s) return 0;
    return n < 0 ? nLongueurInt(s) : n;
}

template <typename T>
const T* pszVide() {
    if constexpr (sizeof(T) == 1) return "";
    else return L"";
}

// The service's mapping operations by width.
int nMappe(IInfoLocale& loc, unsigned lcid, unsigned flags, char* out, int cap, const char* in, int n) {
    return loc.nMapStringA(lcid, flags, out, cap, in, n);
}
int nMappe(IInfoLocale& loc, unsigned lcid, unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    return loc.nMapStringW(lcid, flags, out, cap, in, n);
}
int nMappeFlags(IInfoLocale& loc, unsigned flags, char* out, int cap, const char* in, int n) {
    return loc.nMapStringFlagsA(flags, out, cap, in, n);
}
int nMappeFlags(IInfoLocale& loc, unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    return loc.nMapStringFlagsW(flags, out, cap, in, n);
}
int nCompare(IInfoLocale& loc, unsigned lcid, unsigned flags, const char* a, int la, const char* b, int lb) {
    return loc.nCompareStringA(lcid, flags, a, la, b, lb);
}
int nCompare(IInfoLocale& loc, unsigned lcid, unsigned flags, const wchar_t* a, int la, const wchar_t* b, int lb) {
    return loc.nCompareStringW(lcid, flags, a, la, b, lb);
}

// The mapping of one character: an output of two characters cleared first
// and an input of length 1. False when it maps to nothing.
template <typename T, typename F>
bool bMappeUn(T c, T& out, F mappe) {
    T buf[2] = {0, 0};
    int r = mappe(buf, &c);
    out = buf[0];
    return r != 0 && buf[0] != 0;
}

// Maps the n characters of s (-1: up to its terminator) one by one in place
// through mappe (see bMappeUn); a character that maps to nothing is kept.
template <typename T, typename F>
T* pszMappeParCaractere(T* s, int n, F mappe) {
    if (n < 0) n = nLongueurInt(s);
    for (int i = 0; i < n; ++i) {
        T m;
        if (bMappeUn(s[i], m, mappe)) s[i] = m;
    }
    return s;
}

// Character-by-character case change of the 8-bit forms (0x0400) and the
// wide ones (the service's own locale).
char* CasseA(char* s, int n, unsigned flags) {
    if (!s) return s;
    IInfoLocale& loc = riService();
    return pszMappeParCaractere(s, n, [&](char* o, const char* c) {
        return loc.nMapStringA(LCID_KV_USER_DEFAULT, flags, o, 2, c, 1);
    });
}

wchar_t* CasseW(wchar_t* s, int n, unsigned flags) {
    if (!s) return s;
    IInfoLocale& loc = riService();
    return pszMappeParCaractere(s, n, [&](wchar_t* o, const wchar_t* c) {
        return loc.nMapStringFlagsW(flags, o, 2, c, 1);
    });
}

template <typename T>
int nMapCar(unsigned flags, T* out, T c) {
    IInfoLocale& loc = riService();
    unsigned lcid = nLCIDPour(loc, flags, LCID_KV_FRENCH);
    T m;
    bool b = bMappeUn(c, m, [&](T* o, const T* pc) { return nMappe(loc, lcid, flags, o, 2, pc, 1); });
    if (out) *out = b ? m : 0;
    return b ? 1 : 0;
}

template <typename T>
int nCreeMappe(unsigned flags, T** out, const T* src) {
    if (!out) return 0;
    *out = nullptr;
    if (!src) src = pszVide<T>();
    IInfoLocale& loc = riService();
    unsigned f = flags;
    unsigned lcid = nLCIDPour(loc, f, LCID_KV_FRENCH);
    // The count is asked with the same locale and flags as the mapping itself.
    int nBesoin = nMappe(loc, lcid, f, nullptr, 0, src, -1);
    if (nBesoin < 0) nBesoin = 0;
    T* p = static_cast<T*>(XMALLOC_pNew_((static_cast<size_t>(nBesoin) + 1) * sizeof(T)));
    if (!p) return 0;
    int n = nBesoin > 0 ? nMappe(loc, lcid, f, p, nBesoin, src, -1) : 0;
    if (n < 0 || n > nBesoin) n = 0;
    p[n] = 0;
    *out = p;
    return n;
}

template <bool bThrow>
wchar_t* CreeStandard(const wchar_t* s) {
    if (!s) return nullptr;
    size_t n = std::wcslen(s);
    size_t nOctets = (n + 1) * sizeof(wchar_t);
    wchar_t* p = static_cast<wchar_t*>(bThrow ? XXMALLOC_pNew_(nOctets) : XMALLOC_pNew_(nOctets));
    if (!p) return nullptr;
    // The capacity leaves the terminator's place free.
    int k = STR_nMapStringEx(kSouple, p, static_cast<int>(n), s, static_cast<int>(n));
    if (k < 0 || static_cast<size_t>(k) > n) k = 0;
    p[k] = 0;
    return p;
}

template <typename T>
int nNCompare(IInfoLocale& loc, const T* a, const T* b, int n, unsigned flags) {
    unsigned lcid = nLCIDPour(loc, flags, LCID_KV_FRENCH);
    int la = nLongueurMaxInt(a, n), lb = nLongueurMaxInt(b, n);
    return nSigne(nCompare(loc, lcid, flags, a ? a : pszVide<T>(), la, b ? b : pszVide<T>(), lb));
}

template <typename T>
bool bChiffre(T c) { return c >= '0' && c <= '9'; }
// Tab, line feed, vertical tab, form feed, carriage return and space.
template <typename T>
bool bBlancAscii(T c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

template <typename T>
int nChiffres(const T* s, int i, int n) {
    int k = i;
    while (k < n && bChiffre(s[k])) ++k;
    return k - i;
}

template <typename T>
int nNonChiffres(const T* s, int i, int n) {
    int k = i;
    while (k < n && !bChiffre(s[k])) ++k;
    return k - i;
}

template <typename T>
int nRespecteNumerique(IInfoLocale& loc, const T* a, int la, const T* b, int lb, unsigned flags) {
    la = nLongueurDonnee(a, la);
    lb = nLongueurDonnee(b, lb);
    const bool bLocale = (flags & STR_FLAG_LEXICO) != 0;
    int i = 0, j = 0, nDepartage = 0;
    while (i < la && j < lb) {
        int da = nChiffres(a, i, la), db = nChiffres(b, j, lb);
        if (da > 0 && db > 0) {
            // The longer run must open with as many zeros as it has extra
            // digits; otherwise it is the greater number.
            if (da != db) {
                const T* p = da > db ? a + i : b + j;
                int nExtra = da > db ? da - db : db - da;
                for (int k = 0; k < nExtra; ++k) {
                    if (p[k] != '0') return da > db ? 1 : -1;
                }
                if (nDepartage == 0) nDepartage = da > db ? -1 : 1;
                if (da > db) i += nExtra;
                else j += nExtra;
            }
            int n = da < db ? da : db;
            int r = std::memcmp(a + i, b + j, static_cast<size_t>(n) * sizeof(T));
            if (r != 0) return r;
            i += n;
            j += n;
            continue;
        }
        if constexpr (sizeof(T) == 1) {
            int r = bLocale ? STRG_nCompareCharLexico(loc, a[i], b[j], flags)
                            : static_cast<int>(static_cast<unsigned char>(a[i])) -
                                  static_cast<int>(static_cast<unsigned char>(b[j]));
            if (r != 0) return r;
            ++i;
            ++j;
        } else {
            if (da > 0 || db > 0) {
                // A digit against another character decides at once.
                return bLocale ? STRG_nCompareCharLexico(loc, a[i], b[j], flags)
                               : std::memcmp(a + i, b + j, sizeof(T));
            }
            int na = nNonChiffres(a, i, la), nb = nNonChiffres(b, j, lb);
            if (bLocale) {
                int r = STRG_nCompareStringLexico(loc, a + i, na, b + j, nb, flags);
                if (r != 0) return r;
            } else {
                int n = na < nb ? na : nb;
                int r = std::memcmp(a + i, b + j, static_cast<size_t>(n) * sizeof(T));
                if (r != 0) return r;
                if (na != nb) return na > nb ? 1 : -1;
            }
            i += na;
            j += nb;
        }
    }
    if (i < la) return 1;
    if (j < lb) return -1;
    return nDepartage;
}

template <typename T>
int nPrepare(IInfoLocale& loc, int o, const T* src, int n, T* dst, int cap) {
    if (!dst || cap < 1) return 0;
    n = nLongueurDonnee(src, n);
    int debut = 0, fin = n;
    if (o & STR_OPT_SANS_ESPACES_COTES) {
        while (debut < fin && bBlancAscii(src[debut])) ++debut;
        while (fin > debut && bBlancAscii(src[fin - 1])) --fin;
    }
    int k = fin - debut;
    unsigned flags = OptionKL2FlagSTR(o);
    if (flags != 0) {
        // The capacity leaves the terminator's place free.
        k = k > 0 ? nMappeFlags(loc, flags, dst, cap - 1, src + debut, k) : 0;
        if (k < 0) k = 0;
        if (k > cap - 1) k = cap - 1;
    } else {
        if (k > cap - 1) k = cap - 1;
        if (k > 0) std::memmove(dst, src + debut, static_cast<size_t>(k) * sizeof(T));
    }
    if (o & STR_OPT_SANS_ESPACES_INTERNES) {
        int premier = 0, dernier = k - 1;
        while (premier < k && bBlancAscii(dst[premier])) ++premier;
        while (dernier >= 0 && bBlancAscii(dst[dernier])) --dernier;
        if (dernier > premier) {
            int w = premier + 1;
            for (int r = premier + 1; r < dernier; ++r) {
                if (!bBlancAscii(dst[r])) dst[w++] = dst[r];
            }
            int nFin = k - dernier;  // the last non-blank and what follows it
            std::memmove(dst + w, dst + dernier, static_cast<size_t>(nFin) * sizeof(T));
            k = w + nFin;
        }
    }
    dst[k] = 0;
    return k;
}

// A working copy: on the stack up to 16 KiB, on the heap beyond, released on
// every path.
template <typename T>
class CTamponPrepare {
public:
    explicit CTamponPrepare(int n) {
        size_t nOctets = (static_cast<size_t>(n) + 1) * sizeof(T);
        if (nOctets <= sizeof(m_local)) {
            m_p = m_local;
        } else {
            m_p = static_cast<T*>(XXMALLOC_pNew_(nOctets));
            m_bTas = true;
        }
    }
    ~CTamponPrepare() {
        if (m_bTas) std::free(m_p);
    }
    CTamponPrepare(const CTamponPrepare&) = delete;
    CTamponPrepare& operator=(const CTamponPrepare&) = delete;
    T* p() { return m_p; }

private:
    T m_local[0x4000 / sizeof(T)];
    T* m_p;
    bool m_bTas = false;
};

template <typename T>
int nChaineCompare(IInfoLocale& loc, const T* a, int la, const T* b, int lb, int o) {
    la = nLongueurDonnee(a, la);
    lb = nLongueurDonnee(b, lb);
    CTamponPrepare<T> ta(la), tb(lb);
    int na = nPrepare(loc, o, a ? a : pszVide<T>(), la, ta.p(), la + 1);
    int nb = nPrepare(loc, o, b ? b : pszVide<T>(), lb, tb.p(), lb + 1);
    const T* pa = ta.p();
    const T* pb = tb.p();
    if (o & STR_OPT_ORDRE_LOCALE) {
        if (o & STR_OPT_NUMERIQUE)
            return nRespecteNumerique(loc, pa, na, pb, nb, STR_FLAG_LOCALE_COURANTE | STR_FLAG_LEXICO);
        if constexpr (sizeof(T) == 1) {
            int n = na < nb ? na : nb;
            for (int i = 0; i < n; ++i) {
                int r = STRG_nCompareCharLexico(loc, pa[i], pb[i], STR_FLAG_LOCALE_COURANTE);
                if (r != 0) return r;
            }
            return na > nb ? 1 : na < nb ? -1 : 0;
        } else {
            unsigned flags = STR_FLAG_LOCALE_COURANTE | (static_cast<unsigned>(o) & kOptionLocaleInverse);
            return STRG_nCompareStringLexico(loc, pa, na, pb, nb, flags);
        }
    }
    if (o & STR_OPT_NUMERIQUE) return nRespecteNumerique(loc, pa, na, pb, nb, 0);
    int n = na < nb ? na : nb;
    int r = std::memcmp(pa, pb, static_cast<size_t>(n) * sizeof(T));
    if (r != 0) return r;
    return na > nb ? 1 : na < nb ? -1 : 0;
}
}  // namespace

// ---------------------------------------------------------------------------
// Access to the service

IInfoLocale* STR_piGetInfoLocale() { return CInformationDLL::ms_piInfoLocale; }

int STR_nGetCurrentCodePage() {
    IInfoLocale* pi = CInformationDLL::ms_piInfoLocale;
    return pi ? pi->nGetCurrentCodePage() : 0;
}

unsigned int STR_nGetCurrentLCID() { return riService().nGetCurrentLCID(); }
unsigned int STR_nGetSafeCurrentLCID() { return riService().nGetSafeCurrentLCID(); }

int STR_nGetCurrentChangeCharset() {
    int n = riService().nGetCurrentChangeCharset();
    return n == 127 ? 0 : n;
}

int STR_nGetCurrentChangeCharsetInterne() { return riService().nGetCurrentChangeCharset(); }

IInfoLocale& STRG_riPrepareInfoLocalePourAppelsMultiples() { return riService().riPrepareForMultipleCalls(); }

// ---------------------------------------------------------------------------
// Case mapping

char* STR_ToUpper(char* s) { return CasseA(s, -1, LCMAP_KV_UPPER); }
wchar_t* STR_ToUpper(wchar_t* s) { return CasseW(s, -1, LCMAP_KV_UPPER); }
char* STR_ToUpperBuff(char* s, int n) { return CasseA(s, n < 0 ? 0 : n, LCMAP_KV_UPPER); }
wchar_t* STR_ToUpperBuff(wchar_t* s, int n) { return CasseW(s, n < 0 ? 0 : n, LCMAP_KV_UPPER); }
char* STR_ToLower(char* s) { return CasseA(s, -1, LCMAP_KV_LOWER); }
wchar_t* STR_ToLower(wchar_t* s) { return CasseW(s, -1, LCMAP_KV_LOWER); }
char* STR_ToLowerBuff(char* s, int n) { return CasseA(s, n < 0 ? 0 : n, LCMAP_KV_LOWER); }
wchar_t* STR_ToLowerBuff(wchar_t* s, int n) { return CasseW(s, n < 0 ? 0 : n, LCMAP_KV_LOWER); }

int STR_nMapStringEx(unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n) {
    IInfoLocale* pi = CInformationDLL::ms_piInfoLocale;
    if (!pi) return 0;
    unsigned int lcid = nLCIDPour(*pi, flags, LCID_KV_FRENCH);
    return pi->nMapStringW(lcid, flags, dst, cap, src, n);
}

int STR_nMapStringEx(unsigned int flags, char* dst, int cap, const char* src, int n) {
    IInfoLocale* pi = CInformationDLL::ms_piInfoLocale;
    if (!pi) return 0;
    unsigned int lcid = nLCIDPour(*pi, flags, LCID_KV_FRENCH);
    return pi->nMapStringA(lcid, flags, dst, cap, src, n);
}

int STR_nMapStringEx_LCID(unsigned int lcid, unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n) {
    return riService().nMapStringW(lcid, flags, dst, cap, src, n);
}
int STR_nMapStringEx_LCID(unsigned int lcid, unsigned int flags, char* dst, int cap, const char* src, int n) {
    return riService().nMapStringA(lcid, flags, dst, cap, src, n);
}
int STR_nMapStringEx_Charset(int charset, unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n) {
    return STR_nMapStringEx_LCID(wGetLanguageID(charset), flags, dst, cap, src, n);
}
int STR_nMapStringEx_Charset(int charset, unsigned int flags, char* dst, int cap, const char* src, int n) {
    return STR_nMapStringEx_LCID(wGetLanguageID(charset), flags, dst, cap, src, n);
}

int STR_nGetMapStringLenEx(unsigned int flags, const wchar_t* src, int n) {
    return riService().nMapStringW(LCID_KV_FRENCH, flags, nullptr, 0, src, n) + 1;
}
int STR_nGetMapStringLenEx(unsigned int flags, const char* src, int n) {
    return riService().nMapStringA(LCID_KV_FRENCH, flags, nullptr, 0, src, n) + 1;
}

int STR_nCreateMapString(unsigned int flags, wchar_t** out, const wchar_t* src) { return nCreeMappe(flags, out, src); }
int STR_nCreateMapString(unsigned int flags, char** out, const char* src) { return nCreeMappe(flags, out, src); }

wchar_t* STR_xpszCreateStandard(const wchar_t* s) { return CreeStandard<true>(s); }
wchar_t* STR_pszCreateStandard(const wchar_t* s) { return CreeStandard<false>(s); }

int STR_nMapCharEx(unsigned int flags, wchar_t* out, wchar_t c) { return nMapCar(flags, out, c); }
int STR_nMapCharEx(unsigned int flags, char* out, char c) { return nMapCar(flags, out, c); }
int STR_nMapCharExANSI(unsigned int flags, char* out, char c) { return nMapCar(flags, out, c); }
int STR_nMapCharIgnoreCaseAccent(wchar_t* out, wchar_t c) { return nMapCar(kSouple, out, c); }

int STR_MapStringSortEx(char* dst, int cap, const char* src, int n, int bCurrent) {
    IInfoLocale& loc = riService();
    unsigned lcid = bCurrent ? loc.nGetCurrentLCID() : LCID_KV_FRENCH;
    return loc.nMapStringSortA(lcid, dst, cap, src, n);
}

int STR_MapStringSortEx_Charset(int charset, char* dst, int cap, const char* src, int n) {
    return riService().nMapStringSortA(wGetLanguageID(charset), dst, cap, src, n);
}

bool STRG_bWhiteCharOrPunct(IInfoLocale& locale, char c) {
    char m;
    return !bMappeUn(c, m, [&](char* o, const char* pc) {
        return locale.nMapStringA(LCID_KV_FRENCH, LCMAP_KV_NOPUNCT, o, 2, pc, 1);
    });
}

bool STRG_bWhiteCharOrPunct(IInfoLocale& locale, wchar_t c) {
    wchar_t m;
    return !bMappeUn(c, m, [&](wchar_t* o, const wchar_t* pc) {
        return locale.nMapStringW(LCID_KV_USER_DEFAULT, LCMAP_KV_NOPUNCT, o, 2, pc, 1);
    });
}

// ---------------------------------------------------------------------------
// Comparisons

int STR_nCompareW(const wchar_t* a, const wchar_t* b, unsigned int flags) {
    IInfoLocale& loc = riService();
    if (!a) a = L"";
    if (!b) b = L"";
    if (flags & STR_FLAG_LOCALE_COURANTE)
        return loc.nCompareStringCurrentW(flags & ~STR_FLAG_LOCALE_COURANTE, a, -1, b, -1);
    return loc.nCompareStringW(LCID_KV_USER_DEFAULT, flags, a, -1, b, -1);
}

int STR_nCompareA(const char* a, const char* b, unsigned int flags) {
    IInfoLocale& loc = riService();
    if (!a) a = "";
    if (!b) b = "";
    flags |= STR_FLAG_ANSI;
    if (flags & STR_FLAG_LOCALE_COURANTE)
        return loc.nCompareStringCurrentA(flags & ~STR_FLAG_LOCALE_COURANTE, a, -1, b, -1);
    return loc.nCompareStringA(LCID_KV_USER_DEFAULT, flags, a, -1, b, -1);
}

int STR_nUpCompareW(const wchar_t* a, const wchar_t* b, unsigned int flags) { return STR_nCompareW(a, b, flags | 0x001); }
int STR_nUpCompareA(const char* a, const char* b, unsigned int flags) { return STR_nCompareA(a, b, flags | 0x001); }
int STR_nAcCompare(const wchar_t* a, const wchar_t* b, unsigned int flags) { return STR_nCompareW(a, b, flags | 0x002); }

int STR_nNullCompare(const wchar_t* a, const wchar_t* b, unsigned int flags) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    return STR_nCompareW(a, b, flags);
}

int STR_nEmptyNullCompare(const wchar_t* a, const wchar_t* b, unsigned int flags) {
    bool bVideA = !a || !*a, bVideB = !b || !*b;
    if (bVideA && bVideB) return 0;
    if (!b) return 1;
    return STR_nCompareW(a, b, flags);
}

template <typename T>
int STR_nNCompare(const T* a, const T* b, int n, unsigned int flags) {
    return nNCompare(riService(), a, b, n, flags);
}
template int STR_nNCompare<char>(const char*, const char*, int, unsigned int);
template int STR_nNCompare<wchar_t>(const wchar_t*, const wchar_t*, int, unsigned int);

int STR_nNullNCompare(const wchar_t* a, const wchar_t* b, int n, unsigned int flags) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    return STR_nNCompare<wchar_t>(a, b, n, flags);
}

template <typename T>
int __STR_CompareStringEx(unsigned int flags, const T* a, int la, const T* b, int lb) {
    if (!a) a = pszVide<T>(), la = 0;
    if (!b) b = pszVide<T>(), lb = 0;
    return nSigne(nCompare(riService(), LCID_KV_FRENCH, flags, a, la, b, lb)) + 2;
}
template int __STR_CompareStringEx<char>(unsigned int, const char*, int, const char*, int);
template int __STR_CompareStringEx<wchar_t>(unsigned int, const wchar_t*, int, const wchar_t*, int);

bool STR_bDebut(const wchar_t* prefix, const wchar_t* s) {
    int lp = nLongueurInt(prefix);
    if (lp == 0) return true;
    if (nLongueurMaxInt(s, lp) < lp) return false;
    return STR_nNCompare<wchar_t>(prefix, s, lp, kSouple) == 0;
}

wchar_t* STR_pszUpStrstr(const wchar_t* s, const wchar_t* p) {
    if (!s) return nullptr;
    if (!p || !*p) return const_cast<wchar_t*>(s);
    size_t ls = std::wcslen(s), lp = std::wcslen(p);
    if (lp > ls) return nullptr;
    // Each character of both texts is mapped once.
    wchar_t* m = static_cast<wchar_t*>(XMALLOC_pNew_((ls + lp) * sizeof(wchar_t)));
    if (!m) return nullptr;
    wchar_t* ms = m;
    wchar_t* mp = m + ls;
    auto majuscule = [](wchar_t c) {
        wchar_t u;
        return STR_nMapCharEx(LCMAP_KV_UPPER, &u, c) ? u : c;
    };
    for (size_t i = 0; i < ls; ++i) ms[i] = majuscule(s[i]);
    for (size_t i = 0; i < lp; ++i) mp[i] = majuscule(p[i]);
    const wchar_t* trouve = nullptr;
    for (size_t i = 0; i + lp <= ls; ++i) {
        if (std::wmemcmp(ms + i, mp, lp) == 0) {
            trouve = s + i;
            break;
        }
    }
    std::free(m);
    return const_cast<wchar_t*>(trouve);
}

int STRG_nCompareCharLexico(IInfoLocale& locale, char a, char b, unsigned int flags) {
    unsigned lcid = nLCIDPour(locale, flags, LCID_KV_USER_DEFAULT);
    return locale.nCompareStringA(lcid, flags | STR_FLAG_LEXICO, &a, 1, &b, 1);
}

int STRG_nCompareCharLexico(IInfoLocale& locale, wchar_t a, wchar_t b, unsigned int flags) {
    unsigned lcid = nLCIDPour(locale, flags, LCID_KV_USER_DEFAULT);
    return locale.nCompareStringW(lcid, flags | STR_FLAG_LEXICO, &a, 1, &b, 1);
}

int STRG_nCompareStringLexico(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb,
                              unsigned int flags) {
    unsigned lcid = nLCIDPour(locale, flags, LCID_KV_USER_DEFAULT);
    return locale.nCompareStringW(lcid, flags | STR_FLAG_LEXICO, a ? a : L"", a ? la : 0, b ? b : L"", b ? lb : 0);
}

int STRG_nCompareCharSouple(IInfoLocale& locale, wchar_t a, wchar_t b) {
    return nSigne(locale.nCompareStringW(LCID_KV_USER_DEFAULT, kSouple, &a, 1, &b, 1));
}

int STRG_nCompareCharSouple(IInfoLocale& locale, char a, char b) {
    return nSigne(locale.nCompareStringA(LCID_KV_FRENCH, kSouple, &a, 1, &b, 1));
}

int STRG_nCompareStringSouple(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb) {
    return locale.nCompareStringW(LCID_KV_USER_DEFAULT, kSouple, a ? a : L"", a ? la : 0, b ? b : L"", b ? lb : 0);
}

int STRG_nCompareStringSouple(IInfoLocale& locale, const char* a, int la, const char* b, int lb) {
    return locale.nCompareStringA(LCID_KV_FRENCH, kSouple, a ? a : "", a ? la : 0, b ? b : "", b ? lb : 0);
}

// clang-format off
const unsigned char pToNoAccentUpper_Latin1[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 'A',  'B',  'C',  'D',  'E',  'F',  'G',  'H',  'I',  'J',  'K',  'L',  'M',  'N',  'O',
    'P',  'Q',  'R',  'S',  'T',  'U',  'V',  'W',  'X',  'Y',  'Z',  0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 'S',  0x8B, 0x8C, 0x8D, 'Z',  0x8F,
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 'S',  0x9B, 0x8C, 0x9D, 'Z',  'Y',
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
    'A',  'A',  'A',  'A',  'A',  'A',  0xC6, 'C',  'E',  'E',  'E',  'E',  'I',  'I',  'I',  'I',
    0xD0, 'N',  'O',  'O',  'O',  'O',  'O',  0xD7, 'O',  'U',  'U',  'U',  'U',  'Y',  0xDE, 0xDF,
    'A',  'A',  'A',  'A',  'A',  'A',  0xC6, 'C',  'E',  'E',  'E',  'E',  'I',  'I',  'I',  'I',
    0xD0, 'N',  'O',  'O',  'O',  'O',  'O',  0xF7, 'O',  'U',  'U',  'U',  'U',  'Y',  0xDE, 'Y',
};
// clang-format on

int STR_nCmpLogiqueAnsiFast(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        if (!*a) return *b ? -1 : 0;
        if (!*b) return 1;
        unsigned char x = pToNoAccentUpper_Latin1[static_cast<unsigned char>(*a)];
        unsigned char y = pToNoAccentUpper_Latin1[static_cast<unsigned char>(*b)];
        if (x != y) return x < y ? -1 : 1;
    }
}

int STRG_nCompareRespecteNumerique(IInfoLocale& locale, const char* a, int la, const char* b, int lb,
                                   unsigned int flags) {
    return nRespecteNumerique(locale, a, la, b, lb, flags);
}

int STRG_nCompareRespecteNumerique(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb,
                                   unsigned int flags) {
    return nRespecteNumerique(locale, a, la, b, lb, flags);
}

unsigned int OptionKL2FlagSTR(int o) {
    unsigned f = (o & STR_OPT_SANS_PONCTUATION) ? static_cast<unsigned>(LCMAP_KV_NOPUNCT) : 0u;
    if (o & STR_OPT_SANS_ACCENT) f |= LCMAP_KV_NOACCENT;
    if (o & STR_OPT_MINUSCULE) return f | LCMAP_KV_LOWER;
    if (o & (STR_OPT_SANS_CASSE | STR_OPT_SANS_CASSE2)) f |= LCMAP_KV_UPPER;
    return f;
}

int STR_PrepareChaineA(int options, const char* src, int n, char* dst, int cap) {
    return nPrepare(riService(), options, src, n, dst, cap);
}

int STR_PrepareChaineW(int options, const wchar_t* src, int n, wchar_t* dst, int cap) {
    return nPrepare(riService(), options, src, n, dst, cap);
}

int STRG_nChaineCompare(IInfoLocale& locale, const char* a, int la, const char* b, int lb, int options) {
    return nChaineCompare(locale, a, la, b, lb, options);
}

int STRG_nChaineCompare(IInfoLocale& locale, const wchar_t* a, int la, const wchar_t* b, int lb, int options) {
    return nChaineCompare(locale, a, la, b, lb, options);
}

int STR_ChaineCompareA(const char* a, int la, const char* b, int lb, int options) {
    return nChaineCompare(STRG_riPrepareInfoLocalePourAppelsMultiples(), a, la, b, lb, options);
}

int STR_ChaineCompareW(const wchar_t* a, int la, const wchar_t* b, int lb, int options) {
    return nChaineCompare(STRG_riPrepareInfoLocalePourAppelsMultiples(), a, la, b, lb, options);
}

// ---------------------------------------------------------------------------
// Conversions that use the current code page

bool STR_CharToWChar_CurrentCharset(wchar_t** out, const char* src, unsigned int flags, int n) {
    if (!src) {
        if (out) *out = nullptr;
        return out != nullptr;
    }
    int len;
    return __STR_CharToWChar(src, n, STR_nGetCurrentCodePage(), out, &len, flags);
}

wchar_t STR_CharToWChar_CurrentCharset(char b, unsigned int flags) {
    return STR_CharToWChar(b, flags, STR_nGetCurrentCodePage());
}

bool STR_WCharToChar_CurrentCharset(char** out, const wchar_t* src, int n) {
    int len;
    return __STR_WCharToChar(src, n, out, &len, STR_nGetCurrentCodePage());
}
