// Internal helpers shared by the wide and 8-bit string classes (Tstring.cpp,
// TstringAnsi.cpp): the algorithms both classes run on their one block, once
// for either character width. Each works on the block pointer itself (null
// for the empty text) and keeps the classes' rules: exact blocks from the
// throwing allocator, texts that may point into the block they replace,
// indexes checked against the text. Not for use outside the string classes.
#pragma once
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <string>

#include "base/platform/XMalloc.h"
#include "base/text/STR.h"

namespace tstring_detail {

// ---------------------------------------------------------------------------
// The C library by width

inline size_t nLongueur(const char* s) { return std::strlen(s); }
inline size_t nLongueur(const wchar_t* s) { return std::wcslen(s); }
inline size_t nLongueurMax(const char* s, size_t n) { return strnlen(s, n); }
inline size_t nLongueurMax(const wchar_t* s, size_t n) { return wcsnlen(s, n); }
inline const char* pszCherche(const char* s, const char* p) { return std::strstr(s, p); }
inline const wchar_t* pszCherche(const wchar_t* s, const wchar_t* p) { return std::wcsstr(s, p); }
inline const char* pszCar(const char* s, char c) { return std::strchr(s, c); }
inline const wchar_t* pszCar(const wchar_t* s, wchar_t c) { return std::wcschr(s, c); }
inline const char* pszDernierCar(const char* s, char c) { return std::strrchr(s, c); }
inline const wchar_t* pszDernierCar(const wchar_t* s, wchar_t c) { return std::wcsrchr(s, c); }
inline const char* pszParmi(const char* s, const char* set) { return std::strpbrk(s, set); }
inline const wchar_t* pszParmi(const wchar_t* s, const wchar_t* set) { return std::wcspbrk(s, set); }
// The character in upper case by the platform's toupper/towupper.
inline int nMajuscule(char c) { return std::toupper(static_cast<unsigned char>(c)); }
inline wint_t nMajuscule(wchar_t c) { return std::towupper(static_cast<wint_t>(c)); }

// A code page as the conversions take it: -1 is the locale service's
// current one (1252 without a service).
inline unsigned int nPageReelle(unsigned int cp) {
    if (cp != static_cast<unsigned int>(-1)) return cp;
    int n = STR_nGetCurrentCodePage();
    return n > 0 ? static_cast<unsigned int>(n) : 1252u;
}

// ---------------------------------------------------------------------------
// Blocks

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

// The block p (room for more) cut down to n characters and a terminator;
// p itself when the heap cannot shrink it.
template <typename T>
T* pxAjuste(T* p, size_t n) {
    void* q = std::realloc(p, (n + 1) * sizeof(T));
    return q ? static_cast<T*>(q) : p;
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

template <typename T>
size_t nTailleBloc(const T* psz) {
    return psz ? nLongueur(psz) : 0;
}

template <typename T>
bool bDansBloc(const T* psz, const T* p) {
    return psz && bDans(p, psz, nLongueur(psz));
}

// A block for a new text of n characters: the current one when it already
// has that length and the new text does not come from it (bAlias), else a
// new one. Keeps nothing.
template <typename T>
T* pxBlocPour(T* psz, size_t n, bool bAlias) {
    if (!bAlias && psz && nLongueur(psz) == n) return psz;
    return pxAlloue<T>(n);
}

// psz takes the block p (a heap block, or null), freeing its own unless it
// is the same.
template <typename T>
void Adopte(T*& psz, T* p) {
    if (p == psz) return;
    std::free(psz);
    psz = p;
}

// psz takes the other's block; the other becomes empty.
template <typename T>
void Prend(T*& psz, T*& autre) {
    if (&psz == &autre) return;
    std::free(psz);
    psz = autre;
    autre = nullptr;
}

// Writes c at i (within the text, its terminator included); c over the
// terminator would leave the text unterminated and is refused.
template <typename T>
void EcritCar(T* psz, long i, T c) {
    if (!psz || i < 0 || (psz[i] == 0 && c != 0)) return;
    psz[i] = c;
}

// ---------------------------------------------------------------------------
// Setting, appending, inserting

// psz becomes the k characters at s (k > 0) and a terminator; s may point
// into the block.
template <typename T>
void Copie(T*& psz, const T* s, size_t k) {
    if (s == psz && k == nLongueur(psz)) return;
    T* p = pxBlocPour(psz, k, bDansBloc(psz, s));
    std::char_traits<T>::move(p, s, k);
    p[k] = 0;
    Adopte(psz, p);
}

// psz becomes the first n characters of s (all of s when it is shorter);
// nothing to copy (null s, n or s empty) frees the block.
template <typename T>
void Affecte(T*& psz, const T* s, size_t n) {
    size_t k = s ? nLongueurMax(s, n) : 0;
    if (k == 0) Adopte(psz, static_cast<T*>(nullptr));
    else Copie(psz, s, k);
}

// Appends the parts to the block p holding a text of length n; parts may
// point into p (they are found again after the block moves).
template <typename T>
T* pxAjoute(T* p, size_t n, const T* const* parts, const size_t* lens, int nParts) {
    size_t total = n;
    std::ptrdiff_t decalages[3];
    for (int i = 0; i < nParts; ++i) {
        total += lens[i];
        decalages[i] = bDans(parts[i], p, n) ? parts[i] - p : -1;
    }
    T* q = pxRealloue(p, total);
    T* o = q + n;
    for (int i = 0; i < nParts; ++i) {
        const T* src = decalages[i] >= 0 ? q + decalages[i] : parts[i];
        if (lens[i]) std::char_traits<T>::copy(o, src, lens[i]);
        o += lens[i];
    }
    *o = 0;
    return q;
}

// Appends the l characters at s, which may point into the block.
template <typename T>
void Ajoute(T*& psz, const T* s, size_t l) {
    psz = pxAjoute(psz, nTailleBloc(psz), &s, &l, 1);
}

// Inserts the first n characters of s (-1: all) at index pos (negative: the
// start; past the end appends). Into an empty text, s is copied.
template <typename T>
void Insere(T*& psz, const T* s, int n, int pos) {
    if (!s || !*s || n < -1) return;
    size_t k = n == -1 ? nLongueur(s) : nLongueurMax(s, static_cast<size_t>(n));
    if (k == 0) return;
    const size_t len = nTailleBloc(psz);
    if (len == 0) {
        Copie(psz, s, k);
        return;
    }
    size_t at = pos < 0 ? 0 : (static_cast<size_t>(pos) < len ? static_cast<size_t>(pos) : len);
    T* p = pxAlloue<T>(len + k);
    std::char_traits<T>::copy(p, psz, at);
    std::char_traits<T>::copy(p + at, s, k);
    std::char_traits<T>::copy(p + at + k, psz + at, len - at + 1);
    Adopte(psz, p);
}

// Inserts c at the start; into an empty text c is set (0 then frees the
// block).
template <typename T>
void InsereCar(T*& psz, T c) {
    const T s[2] = {c, 0};
    if (nTailleBloc(psz) == 0) Affecte(psz, s, 1);
    else Insere(psz, s, 1, 0);
}

// The part of src from start, at most n characters, into the empty dst;
// nothing when start lies outside the text or n <= 0.
template <typename T>
void Extrait(T*& dst, const T* src, long start, long n) {
    if (!src || start < 0 || n <= 0 || static_cast<size_t>(start) >= nLongueur(src)) return;
    Affecte(dst, src + start, static_cast<size_t>(n));
}

// The last n characters of src (all of it when it is shorter) into the
// empty dst.
template <typename T>
void ExtraitFin(T*& dst, const T* src, long n) {
    long len = static_cast<long>(nTailleBloc(src));
    Extrait(dst, src, n >= len ? 0 : len - n, n);
}

// The length STRG_nCalculeLongueurPrintf estimates for format, on a copy of
// args (which stays unread).
template <typename T>
int nEstimeFormat(const T* format, va_list args) {
    va_list ap;
    va_copy(ap, args);
    int n = STRG_nCalculeLongueurPrintf(format, ap);
    va_end(ap);
    return n;
}

// ---------------------------------------------------------------------------
// Cutting and padding, in place

// Cuts the text at i when i lies within it.
template <typename T>
void Tronque(T* psz, long i) {
    if (psz && i >= 0 && nLongueurMax(psz, static_cast<size_t>(i)) == static_cast<size_t>(i)) psz[i] = 0;
}

// Removes n characters from start (to the end when fewer are left).
template <typename T>
void Coupe(T* psz, long start, long n) {
    if (!psz || start < 0 || n <= 0) return;
    size_t len = nLongueur(psz), s = static_cast<size_t>(start);
    if (s >= len) return;
    if (static_cast<size_t>(n) >= len - s) {
        psz[s] = 0;
        return;
    }
    std::char_traits<T>::move(psz + s, psz + s + n, len - s - static_cast<size_t>(n) + 1);
}

// Pads with c, or cuts, to exactly n characters.
template <typename T>
void Complete(T*& psz, long n, T c) {
    if (n < 0) return;
    size_t len = nTailleBloc(psz), k = static_cast<size_t>(n);
    if (len >= k) {
        if (psz) psz[k] = 0;
        return;
    }
    psz = pxRealloue(psz, k);
    std::char_traits<T>::assign(psz + len, k - len, c);
    psz[k] = 0;
}

// Maps the text in place through the locale service (which must be set).
template <typename T>
void Mappe(T* psz, unsigned int flags) {
    if (!psz) return;
    int len = static_cast<int>(nLongueur(psz));
    int k = STR_nMapStringEx(flags, psz, len + 1, psz, len);
    if (k >= 0 && k <= len) psz[k] = 0;
}

// ---------------------------------------------------------------------------
// Searching (-1: not found)

template <typename T>
long nIndex(const T* psz, const T* q) {
    return q ? static_cast<long>(q - psz) : -1;
}

// Whether start lies within the text (its end included).
template <typename T>
bool bDebutValide(const T* psz, long start) {
    return psz && start >= 0 && nLongueurMax(psz, static_cast<size_t>(start)) == static_cast<size_t>(start);
}

// The first occurrence of p (length lp) at or after s ignoring case by the
// platform's toupper/towupper.
template <typename T>
const T* pszChercheI(const T* s, const T* p, size_t lp) {
    for (; *s; ++s) {
        size_t k = 0;
        while (k < lp && s[k] && nMajuscule(s[k]) == nMajuscule(p[k])) ++k;
        if (k == lp) return s;
    }
    return lp == 0 ? s : nullptr;
}

template <typename T>
long nPosCar(const T* psz, T c, long start) {
    if (c == 0 || !bDebutValide(psz, start)) return -1;
    return nIndex(psz, pszCar(psz + start, c));
}

template <typename T>
long nPosTexte(const T* psz, const T* p, long start) {
    if (!p || !bDebutValide(psz, start)) return -1;
    return nIndex(psz, pszCherche(psz + start, p));
}

template <typename T>
long nPosTexteI(const T* psz, const T* p, long start) {
    if (!p || !*p || !bDebutValide(psz, start)) return -1;
    return nIndex(psz, pszChercheI(psz + start, p, nLongueur(p)));
}

template <typename T>
long nRPosCar(const T* psz, T c) {
    if (!psz || c == 0) return -1;
    return nIndex(psz, pszDernierCar(psz, c));
}

template <typename T>
long nRPosTexte(const T* psz, const T* p) {
    if (!psz || !p || !*p) return -1;
    size_t len = nLongueur(psz), lp = nLongueur(p);
    if (lp > len) return -1;
    for (size_t i = len - lp + 1; i-- > 0;) {
        if (std::char_traits<T>::compare(psz + i, p, lp) == 0) return static_cast<long>(i);
    }
    return -1;
}

template <typename T>
long nPosParmiTexte(const T* psz, const T* set) {
    if (!psz || !set) return -1;
    return nIndex(psz, pszParmi(psz, set));
}

// Occurrences of p without overlap.
template <typename T>
long nCompte(const T* psz, const T* p) {
    if (!psz || !p || !*p) return 0;
    size_t lp = nLongueur(p);
    long n = 0;
    for (const T* q = pszCherche(psz, p); q; q = pszCherche(q + lp, p)) ++n;
    return n;
}

// Whether the text s (never null) starts or ends with p (null: false).
template <typename T>
bool bCommence(const T* s, const T* p) {
    if (!p) return false;
    size_t lp = nLongueur(p);
    return nLongueurMax(s, lp) == lp && std::char_traits<T>::compare(s, p, lp) == 0;
}
template <typename T>
bool bTermine(const T* s, const T* p) {
    if (!p) return false;
    size_t len = nLongueur(s), lp = nLongueur(p);
    return lp <= len && std::char_traits<T>::compare(s + len - lp, p, lp) == 0;
}

// ---------------------------------------------------------------------------
// Replacing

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

// Every occurrence of the non-empty p at or after start (within the text)
// becomes r (null: empty); bSansCasse ignores case by the platform's
// toupper/towupper.
template <typename T>
void RemplaceTout(T*& psz, const T* p, const T* r, long start, bool bSansCasse) {
    if (!psz || !p || !*p || start < 0) return;
    size_t len = nLongueur(psz);
    if (static_cast<size_t>(start) > len) return;
    static const T kVide[1] = {0};
    if (!r) r = kVide;
    size_t lp = nLongueur(p), lr = nLongueur(r), n = 0;
    auto trouve = [p, lp, bSansCasse](const T* s) { return bSansCasse ? pszChercheI(s, p, lp) : pszCherche(s, p); };
    T* q = pxRemplaceTout(psz, len, static_cast<size_t>(start), lp, r, lr, trouve, n);
    if (q) Adopte(psz, q);
}

// Every a (not 0) at or after start (within the text) becomes b.
template <typename T>
void RemplaceCar(T* psz, T a, T b, long start) {
    if (a == 0 || !bDebutValide(psz, start)) return;
    for (T* q = psz + start; *q; ++q) {
        if (*q == a) *q = b;
    }
}

// The k characters at s of the text psz (length len, both within it) become
// the lr characters at r, in a new block.
template <typename T>
void Substitue(T*& psz, size_t len, size_t s, size_t k, const T* r, size_t lr) {
    T* q = pxAlloue<T>(len - k + lr);
    std::char_traits<T>::copy(q, psz, s);
    std::char_traits<T>::copy(q + s, r, lr);
    std::char_traits<T>::copy(q + s + lr, psz + s + k, len - s - k + 1);
    Adopte(psz, q);
}

// The n characters at start (within a non-empty text) become r (null:
// empty).
template <typename T>
void RemplacePlage(T*& psz, long start, long n, const T* r) {
    if (!psz || start < 0 || n < 0) return;
    size_t len = nLongueur(psz);
    if (len == 0 || static_cast<size_t>(start) > len || static_cast<size_t>(n) > len - static_cast<size_t>(start))
        return;
    static const T kVide[1] = {0};
    if (!r) r = kVide;
    Substitue(psz, len, static_cast<size_t>(start), static_cast<size_t>(n), r, nLongueur(r));
}

// ---------------------------------------------------------------------------
// Separated fields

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

// Field i: where it starts and its length, each output optional.
template <typename T, typename N>
bool bChampPos(const T* s, long i, const T* sep, const T** ppDebut, N* pn) {
    const T* d;
    size_t n;
    if (!bChamp(s, i, sep, &d, &n)) return false;
    if (ppDebut) *ppDebut = d;
    if (pn) *pn = static_cast<N>(n);
    return true;
}

// Field i copied into dst (which may be s's own block).
template <typename T>
bool bChampCopie(const T* s, long i, const T* sep, T*& dst) {
    const T* d;
    size_t n;
    if (!bChamp(s, i, sep, &d, &n)) return false;
    Affecte(dst, d, n);
    return true;
}

}  // namespace tstring_detail
