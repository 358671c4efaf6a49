// Internal helpers shared by the wide and 8-bit string classes (Tstring.cpp,
// TstringAnsi.cpp): the upper bound of a printf result used to size a
// formatted string once, the replace-all builder and the separated-field
// walk. Not for use outside the string classes.
#pragma once
#include <cstdarg>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "XMalloc.h"

namespace tstring_detail {

inline size_t nLongueur(const char* s) { return std::strlen(s); }
inline size_t nLongueur(const wchar_t* s) { return std::wcslen(s); }
inline size_t nLongueurMax(const char* s, size_t n) { return strnlen(s, n); }
inline size_t nLongueurMax(const wchar_t* s, size_t n) { return wcsnlen(s, n); }
inline const char* pszCherche(const char* s, const char* p) { return std::strstr(s, p); }
inline const wchar_t* pszCherche(const wchar_t* s, const wchar_t* p) { return std::wcsstr(s, p); }

// A block for n characters and a terminator, from the throwing allocator.
template <typename T>
T* pxAlloue(size_t n) {
    if (n >= static_cast<size_t>(-1) / sizeof(T) - 1) throw std::bad_alloc();
    return static_cast<T*>(XXMALLOC_pNew_((n + 1) * sizeof(T)));
}
template <typename T>
T* pxRealloue(T* p, size_t n) {
    if (n >= static_cast<size_t>(-1) / sizeof(T) - 1) throw std::bad_alloc();
    return static_cast<T*>(XXMALLOC_pResize_(p, (n + 1) * sizeof(T)));
}

// Whether p lies within the text s of length n (its terminator included);
// compared as addresses since p may belong to any other array.
template <typename T>
bool bDans(const T* p, const T* s, size_t n) {
    if (!s || !p) return false;
    auto a = reinterpret_cast<std::uintptr_t>(p);
    auto b = reinterpret_cast<std::uintptr_t>(s);
    return a >= b && a <= b + n * sizeof(T);
}

// An upper bound of the length of a printf result, read from the format and
// its arguments (which it consumes). Each conversion counts: a character
// max(2, width); a text its length (at least 1, 6 for a null pointer) cut to
// the precision, then at least the width; an integer or pointer
// max(width + precision, 32); a floating value max(width + precision, 512);
// '#' adds 2; "%%" and other characters count 1. A wide format's "s" takes a
// wide text and "S" an 8-bit one (the Windows conventions), an 8-bit
// format's the reverse; "h" selects 8-bit, "l" wide. Returns -1 when the
// format is outside what it can bound: positional arguments, a result past
// INT_MAX; the caller then formats without an estimate. A format whose
// conversions print more than counted here (a "%f" of a huge number with a
// large precision) is caught by the formatter, which then says it did not
// fit.
template <typename T>
int nEstimeLongueurPrintf(const T* f, va_list ap) {
    constexpr bool bLarge = sizeof(T) == sizeof(wchar_t);
    auto chiffre = [](T c) { return c >= '0' && c <= '9'; };
    long long n = 0;
    while (*f) {
        if (*f != '%') {
            ++n;
            ++f;
            continue;
        }
        ++f;
        if (*f == '%') {
            ++n;
            ++f;
            continue;
        }
        if (*f == 0) break;
        {
            const T* q = f;
            while (chiffre(*q)) ++q;
            if (*q == '$' && q != f) return -1;  // positional
        }
        long long w = 0, prec = 0;
        bool bPrecision = false;
        for (;; ++f) {
            if (*f == '#') {
                n += 2;
            } else if (*f == 'I' && ((f[1] == '6' && f[2] == '4') || (f[1] == '3' && f[2] == '2'))) {
                break;
            } else if (*f != '-' && *f != '+' && *f != ' ' && *f != '0' && *f != '\'' && *f != 'I') {
                break;
            }
        }
        if (*f == '*') {
            int v = va_arg(ap, int);
            w = v < 0 ? -static_cast<long long>(v) : v;
            ++f;
        } else {
            while (chiffre(*f)) {
                if (w < INT_MAX) w = w * 10 + (*f - '0');
                ++f;
            }
        }
        if (*f == '.') {
            ++f;
            bPrecision = true;
            if (*f == '*') {
                int v = va_arg(ap, int);
                if (v < 0) bPrecision = false;  // a negative precision is none
                else prec = v;
                ++f;
            } else {
                while (chiffre(*f)) {
                    if (prec < INT_MAX) prec = prec * 10 + (*f - '0');
                    ++f;
                }
            }
        }
        enum { TAILLE_DEFAUT, TAILLE_64, TAILLE_H, TAILLE_L, TAILLE_LD } e = TAILLE_DEFAUT;
        for (bool bSuite = true; bSuite;) {
            switch (*f) {
            case 'F': case 'N': ++f; break;
            case 'L': ++f; e = TAILLE_LD; break;
            case 'h': ++f; e = TAILLE_H; break;
            case 'l':
                ++f;
                e = (e == TAILLE_L) ? TAILLE_64 : TAILLE_L;
                break;
            case 'q': case 'j': case 'z': case 't': ++f; e = TAILLE_64; break;
            case 'I':
                if ((f[1] == '6' && f[2] == '4') || (f[1] == '3' && f[2] == '2')) {
                    e = f[1] == '6' ? TAILLE_64 : TAILLE_DEFAUT;
                    f += 3;
                    break;
                }
                bSuite = false;
                break;
            default: bSuite = false; break;
            }
        }
        const T c = *f;
        if (c == 0) break;
        ++f;
        switch (c) {
        case 'c': case 'C':
            (void)va_arg(ap, int);
            n += w > 2 ? w : 2;
            break;
        case 's': case 'S': {
            bool bTexteLarge = (c == 's') == bLarge;
            if (e == TAILLE_H) bTexteLarge = false;
            if (e == TAILLE_L) bTexteLarge = true;
            const void* p = va_arg(ap, const void*);
            long long l;
            size_t nMax = bPrecision ? static_cast<size_t>(prec) : static_cast<size_t>(-1);
            if (!p) l = 6;
            else if (bTexteLarge) l = static_cast<long long>(wcsnlen(static_cast<const wchar_t*>(p), nMax));
            else l = static_cast<long long>(strnlen(static_cast<const char*>(p), nMax));
            if (l < 1) l = 1;
            if (bPrecision && l > prec) l = prec;
            n += l > w ? l : w;
            break;
        }
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            if (e == TAILLE_64 || e == TAILLE_L) (void)va_arg(ap, long long);
            else (void)va_arg(ap, int);
            n += w + prec > 32 ? w + prec : 32;
            break;
        case 'p':
            (void)va_arg(ap, void*);
            n += w + prec > 32 ? w + prec : 32;
            break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
            if (e == TAILLE_LD) (void)va_arg(ap, long double);
            else (void)va_arg(ap, double);
            n += w + prec > 512 ? w + prec : 512;
            break;
        case 'n':
            (void)va_arg(ap, void*);
            break;
        default:
            break;
        }
        if (n > INT_MAX) return -1;
    }
    return n > INT_MAX ? -1 : static_cast<int>(n);
}

// Builds s (length n) with every occurrence of p (length lp) found at or
// after start, left to right without overlap, replaced by r (length lr):
// trouve(from) gives the next occurrence at or after from, or null. Returns
// a new block (throwing allocator) and its length, or null when p does not
// occur.
template <typename T, typename F>
T* pxRemplaceTout(const T* s, size_t n, size_t start, size_t lp, const T* r, size_t lr, F trouve, size_t& nNouveau) {
    size_t nOcc = 0;
    for (const T* q = trouve(s + start); q; q = trouve(q + lp)) ++nOcc;
    if (nOcc == 0) return nullptr;
    nNouveau = n - nOcc * lp + nOcc * lr;
    T* d = pxAlloue<T>(nNouveau);
    T* o = d;
    std::char_traits<T>::copy(o, s, start);
    o += start;
    const T* pos = s + start;
    for (const T* q = trouve(pos); q; q = trouve(pos)) {
        std::char_traits<T>::copy(o, pos, static_cast<size_t>(q - pos));
        o += q - pos;
        std::char_traits<T>::copy(o, r, lr);
        o += lr;
        pos = q + lp;
    }
    std::char_traits<T>::copy(o, pos, static_cast<size_t>(s + n - pos));
    d[nNouveau] = 0;
    return d;
}

// Field i of s between occurrences of the non-empty separator sep.
template <typename T>
bool bChamp(const T* s, long i, const T* sep, const T** ppDebut, size_t* pn) {
    if (!s || !sep || !*sep || i < 0) return false;
    size_t ls = nLongueur(sep);
    const T* pos = s;
    const T* occ = pszCherche(pos, sep);
    for (long k = 0; k < i; ++k) {
        if (!occ) return false;
        pos = occ + ls;
        occ = pszCherche(pos, sep);
    }
    *ppDebut = pos;
    *pn = occ ? static_cast<size_t>(occ - pos) : nLongueur(pos);
    return true;
}

}  // namespace tstring_detail
