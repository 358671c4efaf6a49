// Internal helpers shared by the wide and 8-bit string classes (Tstring.cpp,
// TstringAnsi.cpp): exact blocks from the throwing allocator, the
// replace-all builder and the separated-field walk. Not for use outside the
// string classes.
#pragma once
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
