/*
 * Builds, copies, searches, trims, classifies and converts zero-terminated texts, in 8-bit and
 * wide form. Many public functions are one-line calls into the templates of the first anonymous
 * namespace, so both widths follow the same rules. New texts belong to the caller and are released
 * with free, which STR_Delete and its variants wrap; the bThrow parameter decides whether a failed
 * allocation throws or gives null. Code-page conversions share one helper that measures,
 * allocates, converts, and hands its block over only on success. The last function estimates the
 * length of a printf result by walking the format and its arguments together.
 */
#include "base/text/STR.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <cctype>
#include <new>

#include "base/platform/ConversionFormat.h"
#include "base/platform/XMalloc.h"
#include "base/text/CodePage.h"

namespace {
// Lengths are ints throughout the library: a text that does not fit one is
// treated as out of reach (the allocating functions then fail).
template <typename T>
size_t nLongueur(const T* s) {
    // A null text counts as empty here, which is what lets Assemble take null pieces and
    // DerniereOccurrence a null pattern without tests of their own.
    if (!s) return 0;
    if constexpr (sizeof(T) == 1) return std::strlen(s);
    else return std::wcslen(s);
}

// Reads at most max characters, so s needs no terminator within that range. The bounded copies
// depend on this to accept a piece of a longer text.
template <typename T>
size_t nLongueurMax(const T* s, size_t max) {
    if (!s) return 0;
    if constexpr (sizeof(T) == 1) return strnlen(s, max);
    else return wcsnlen(s, max);
}

// Allocation of n characters and a terminator, throwing or not.
template <typename T, bool bThrow>
T* Alloue(size_t n) {
    // Keeps (n + 1) * sizeof(T) from wrapping around, which would yield a tiny block for a huge n.
    // Only the space is obtained: no terminator is written here, so every caller has to write its
    // own.
    if (n >= SIZE_MAX / sizeof(T) - 1) {
        if constexpr (bThrow) throw std::bad_alloc();
        else return nullptr;
    }
    size_t nOctets = (n + 1) * sizeof(T);
    if constexpr (bThrow) return static_cast<T*>(XXMALLOC_pNew_(nOctets));
    else return static_cast<T*>(XMALLOC_pNew_(nOctets));
}

template <typename T, bool bThrow>
T* Copie(const T* s) {
    // Null in, null out, even in the throwing form. A null result is therefore a failure only when
    // s was not null, a distinction STR_bRedefine tests.
    if (!s) return nullptr;
    size_t n = nLongueur(s);
    T* p = Alloue<T, bThrow>(n);
    if (p) std::memcpy(p, s, (n + 1) * sizeof(T));
    return p;
}

// Makes a block of exactly n + 1 characters, whatever the length of s, and zeroes everything after
// the copied part. With n = 5 and "ab", lu is 2 and the memset clears the 4 remaining cells. A
// null s gives an all-zero block rather than null, and a negative n counts as 0.
template <typename T, bool bThrow>
T* CopieN(int n, const T* s) {
    size_t k = n > 0 ? static_cast<size_t>(n) : 0;
    T* p = Alloue<T, bThrow>(k);
    if (!p) return nullptr;
    size_t lu = nLongueurMax(s, k);
    if (lu) std::memcpy(p, s, lu * sizeof(T));
    std::memset(p + lu, 0, (k + 1 - lu) * sizeof(T));
    return p;
}

// Concatenation of up to three pieces (null pieces count as empty).
template <typename T, bool bThrow>
T* Assemble(const T* a, const T* b, const T* c) {
    const T* morceaux[3] = {a, b, c};
    size_t n[3];
    size_t total = 0;
    for (int i = 0; i < 3; ++i) {
        n[i] = nLongueur(morceaux[i]);
        total += n[i];
    }
    T* p = Alloue<T, bThrow>(total);
    if (!p) return nullptr;
    T* q = p;
    for (int i = 0; i < 3; ++i) {
        // The test skips null pieces, since memcpy must not receive a null pointer even for zero
        // bytes.
        if (n[i]) std::memcpy(q, morceaux[i], n[i] * sizeof(T));
        q += n[i];
    }
    *q = 0;
    return p;
}

// Here n is the full size of the block in characters, terminator included, unlike Alloue, which
// adds a cell. Zero or less asks for one cell. *p is replaced only after the resize succeeds, and
// no terminator is written, so a caller that shrinks a text must end it again.
template <typename T>
bool bRedimensionne(T** p, int n) {
    if (!p) return false;
    size_t k = n > 0 ? static_cast<size_t>(n) : 1;
    if (k > SIZE_MAX / sizeof(T)) return false;
    void* q = XMALLOC_pResize_(*p, k * sizeof(T));
    if (!q) return false;
    *p = static_cast<T*>(q);
    return true;
}

// ---- bounded copies

template <typename T>
int nCopie(T* dst, int cap, const T* src, int n) {
    // Stores at most cap - 1 characters plus a terminator and returns the count without the
    // terminator. An n of -1 means up to the end of src; 0, another negative n or a null src
    // leaves dst empty. With cap = 4 and "abcdef", n = -1 stores "abc" and returns 3, while n = 2
    // stores "ab" and returns 2. Without a usable dst nothing is written.
    if (!dst || cap <= 0) return 0;
    size_t k = 0;
    if (src && (n == -1 || n > 0)) {
        size_t lim = static_cast<size_t>(cap - 1);
        if (n > 0 && static_cast<size_t>(n) < lim) lim = static_cast<size_t>(n);
        k = nLongueurMax(src, lim);
    }
    // memmove: a caller may copy a piece of dst onto itself.
    if (k) std::memmove(dst, src, k * sizeof(T));
    dst[k] = 0;
    return static_cast<int>(k);
}

// Returns the number of characters added, not the new total length. With "ab" in a dst of cap 5
// and "cdef" to add, l is 2, three cells remain, "cd" is added and the result is 2.
template <typename T>
int nAjoute(T* dst, int cap, const T* src, int n) {
    if (!dst || cap <= 0) return 0;
    size_t l = nLongueurMax(dst, static_cast<size_t>(cap));
    // No terminator within cap: there is no end to append to, so dst is left as it is.
    if (l >= static_cast<size_t>(cap)) return 0;
    return nCopie(dst + l, cap - static_cast<int>(l), src, n);
}

template <typename T>
int nCoupe(T* dst, int cap, const T* src) {
    return nCopie(dst, cap, src, -1);
}

// The result never exceeds max, so it fits an int and a text longer than max simply answers max.
template <typename T>
int nLong(const T* s, int max) {
    if (!s || max < 1) return 0;
    return static_cast<int>(nLongueurMax(s, static_cast<size_t>(max)));
}

// ---- searches

template <typename T>
T* Mutable(const T* p) {
    return const_cast<T*>(p);
}

template <typename T>
bool bEgalN(const T* a, const T* b, size_t n) {
    if constexpr (sizeof(T) == 1) return std::strncmp(a, b, n) == 0;
    else return std::wcsncmp(a, b, n) == 0;
}

// Last occurrence of p starting at or before `last` (p of length lp).
template <typename T>
T* DerniereOccurrence(const T* s, int last, const T* p) {
    // Scans backwards from last. Only the start of a match is bounded: it may run on past last,
    // and the comparison stops at the terminator by itself. In "abcabc", searching "bc" from 4
    // gives position 4, and from 3 gives position 1. An empty pattern matches at the starting
    // index.
    if (!s || last < 0) return nullptr;
    size_t lp = nLongueur(p);
    // Never look past the terminator: an index beyond the text is its end.
    size_t i = nLongueurMax(s, static_cast<size_t>(last) + 1);
    if (i > static_cast<size_t>(last)) i = static_cast<size_t>(last);
    for (;;) {
        if (lp == 0 || bEgalN(s + i, p, lp)) return Mutable(s + i);
        if (i == 0) return nullptr;
        --i;
    }
}

// Same clamping as DerniereOccurrence: in "abc" with last = 10, the scan starts at index 3, the
// terminator. Searching for the zero character therefore succeeds when last reaches the end of the
// text.
template <typename T>
T* DernierCar(const T* s, int last, T c) {
    if (!s || last < 0) return nullptr;
    size_t i = nLongueurMax(s, static_cast<size_t>(last) + 1);
    if (i > static_cast<size_t>(last)) i = static_cast<size_t>(last);
    for (;;) {
        if (s[i] == c) return Mutable(s + i);
        if (i == 0) return nullptr;
        --i;
    }
}

// ---- trimming

bool bBlanc(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// Both overloads follow the process locale, so what counts as blank can change with it. The 8-bit
// one goes through unsigned char because isspace is undefined for negative values other than EOF.
bool bBlanc(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

template <typename T>
void SupprimeDroite(T* s) {
    if (!s) return;
    size_t n = nLongueur(s);
    while (n > 0 && bBlanc(s[n - 1])) --n;
    s[n] = 0;
}

template <typename T>
void SupprimeGauche(T* s) {
    if (!s) return;
    size_t i = 0;
    while (s[i] && bBlanc(s[i])) ++i;
    // The + 1 moves the terminator along with the text. memmove is needed because source and
    // destination overlap.
    if (i) std::memmove(s, s + i, (nLongueur(s + i) + 1) * sizeof(T));
}

// Compacts in place: q never gets ahead of p, so no character is overwritten before it has been
// read.
template <typename T>
void SupprimeTous(T* s) {
    if (!s) return;
    T* q = s;
    for (const T* p = s; *p; ++p) {
        if (!bBlanc(*p)) *q++ = *p;
    }
    *q = 0;
}

template <typename T>
void SupprimeDroiteCar(T* s, T c) {
    if (!s) return;
    size_t n = nLongueur(s);
    while (n > 0 && s[n - 1] == c) --n;
    s[n] = 0;
}

template <typename T>
void SupprimeGaucheCar(T* s, T c) {
    // A zero c must be refused: the loop below stops only on a character different from c, so it
    // would otherwise run through the terminator.
    if (!s || c == 0) return;
    size_t i = 0;
    while (s[i] == c) ++i;
    if (i) std::memmove(s, s + i, (nLongueur(s + i) + 1) * sizeof(T));
}

// Fills up to cap - 1 characters, so dst must really hold cap of them. With cap = 5, "ab" and '*'
// the result is "ab**". A text already longer than that is cut at cap - 1.
template <typename T>
void Complete(T* s, int cap, T c) {
    if (!s || cap < 1) return;
    size_t voulu = static_cast<size_t>(cap - 1);
    size_t n = nLongueurMax(s, voulu);
    for (; n < voulu; ++n) s[n] = c;
    s[voulu] = 0;
}

// ---- classes

template <typename T>
bool bRienDeLisible(const T* s) {
    // Null and empty texts count as having nothing to read. The list of blanks is fixed to these
    // four characters, unlike bBlanc, which asks the locale.
    if (!s) return true;
    for (; *s; ++s) {
        if (*s != '\t' && *s != '\n' && *s != '\r' && *s != ' ') return false;
    }
    return true;
}

// Accepts the opening "{\rtf" in either ASCII case, followed by '1' or '{'. Characters are read
// one at a time and the first mismatch returns, so a text shorter than the prefix is never read
// past its terminator.
template <typename T>
bool bRTF(const T* s) {
    if (!s) return false;
    static constexpr char kDebut[] = "{\\rtf";
    for (int i = 0; i < 5; ++i) {
        T c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<T>(c + 32);
        if (c != static_cast<T>(kDebut[i])) return false;
    }
    return s[5] == '1' || s[5] == '{';
}

// ---- conversions

int nPage(int cp) {
    // -1 stands for the current code page. Resolve it through here before comparing pages, as -1
    // equals neither 65001 nor the page it denotes.
    return cp == -1 ? STR_nGetCurrentCodePage() : cp;
}

// Flag 1 (precomposed) is added unless the page is UTF-8.
unsigned int nAvecPrecompose(int cp, unsigned int flags) {
    return cp == 65001 ? flags : (flags | 1u);
}
}  // namespace

// ---------------------------------------------------------------------------
// Heap texts

wchar_t* STR_xpszCreate(int n) { return Alloue<wchar_t, true>(n > 0 ? static_cast<size_t>(n) : 0); }
// The block has room for n characters and a terminator, but this function writes neither: fill it
// before using it as a text.
wchar_t* STR_pszCreate(int n) { return Alloue<wchar_t, false>(n > 0 ? static_cast<size_t>(n) : 0); }
wchar_t* STR_pszCreateW(int n) { return STR_pszCreate(n); }
char* STR_pszCreateA(int n) { return Alloue<char, false>(n > 0 ? static_cast<size_t>(n) : 0); }

template <typename T>
T* STRG_pszCreate(int n) {
    return Alloue<T, false>(n > 0 ? static_cast<size_t>(n) : 0);
}
// The template body is visible only in this source file, so other units can link against these two
// instantiations alone. A further character type needs its own line here.
template char* STRG_pszCreate<char>(int);
template wchar_t* STRG_pszCreate<wchar_t>(int);

wchar_t* STR_xpszCreate(const wchar_t* s) { return Copie<wchar_t, true>(s); }
char* STR_xpszCreateA(const char* s) { return Copie<char, true>(s); }
wchar_t* STR_pszCreate(const wchar_t* s) { return Copie<wchar_t, false>(s); }
wchar_t* STR_pszCreateW(const wchar_t* s) { return Copie<wchar_t, false>(s); }
char* STR_pszCreateA(const char* s) { return Copie<char, false>(s); }

// The unaligned forms read the source character by character through memcpy,
// which is defined at any address.
wchar_t* STR_pszCreateW_UNALIGNED(const void* s) {
    // The first pass finds the length in characters, and the copy takes the terminator with it.
    // Nothing dereferences s as a wchar_t pointer, which would require alignment.
    if (!s) return nullptr;
    const char* p = static_cast<const char*>(s);
    size_t n = 0;
    for (;; ++n) {
        wchar_t c;
        std::memcpy(&c, p + n * sizeof(wchar_t), sizeof(wchar_t));
        if (c == 0) break;
    }
    wchar_t* r = Alloue<wchar_t, false>(n);
    if (r) std::memcpy(r, p, (n + 1) * sizeof(wchar_t));
    return r;
}

// Follows the rules of CopieN for a source at any address: stops at the terminator or after n
// characters, zeroes the rest of the n + 1 cells, and gives an all-zero block for a null source.
wchar_t* STR_pszCreateW_UNALIGNED(int n, const void* s) {
    size_t k = n > 0 ? static_cast<size_t>(n) : 0;
    wchar_t* r = Alloue<wchar_t, false>(k);
    if (!r) return nullptr;
    const char* p = static_cast<const char*>(s);
    size_t i = 0;
    for (; p && i < k; ++i) {
        wchar_t c;
        std::memcpy(&c, p + i * sizeof(wchar_t), sizeof(wchar_t));
        if (c == 0) break;
        r[i] = c;
    }
    for (; i <= k; ++i) r[i] = 0;
    return r;
}

wchar_t* STR_xpszCreate(int n, const wchar_t* s) { return CopieN<wchar_t, true>(n, s); }
wchar_t* STR_pszCreate(int n, const wchar_t* s) { return CopieN<wchar_t, false>(n, s); }
wchar_t* STR_pszCreateW(int n, const wchar_t* s) { return CopieN<wchar_t, false>(n, s); }
char* STR_pszCreateA(int n, const char* s) { return CopieN<char, false>(n, s); }

wchar_t* STR_xpszCreate(const wchar_t* a, const wchar_t* b) { return Assemble<wchar_t, true>(a, b, nullptr); }
wchar_t* STR_pszCreateW(const wchar_t* a, const wchar_t* b) { return Assemble<wchar_t, false>(a, b, nullptr); }
char* STR_pszCreateA(const char* a, const char* b) { return Assemble<char, false>(a, b, nullptr); }
wchar_t* STR_xpszConcat(const wchar_t* a, const wchar_t* b, const wchar_t* c) { return Assemble<wchar_t, true>(a, b, c); }
wchar_t* STR_pszConcat(const wchar_t* a, const wchar_t* b, const wchar_t* c) { return Assemble<wchar_t, false>(a, b, c); }
// The point is placed even when a side is null or empty: a null a with b = "txt" gives ".txt".
wchar_t* STR_xpszConcatPoint(const wchar_t* a, const wchar_t* b) { return Assemble<wchar_t, true>(a, L".", b); }
wchar_t* STR_pszConcatPoint(const wchar_t* a, const wchar_t* b) { return Assemble<wchar_t, false>(a, L".", b); }

wchar_t* STR_xResize(wchar_t** p, int n) {
    if (!bRedimensionne(p, n)) throw std::bad_alloc();
    return *p;
}
bool STR_bResizeW(wchar_t** p, int n) { return bRedimensionne(p, n); }
bool STR_bResizeA(char** p, int n) { return bRedimensionne(p, n); }

// The copy is made before the old text is freed, for two reasons: s may point into *p, and if the
// allocation throws, *p is still intact. A null s leaves *p null.
void STR_xRedefine(wchar_t** p, const wchar_t* s) {
    if (!p) return;
    wchar_t* q = STR_xpszCreate(s);
    std::free(*p);
    *p = q;
}

bool STR_bRedefine(wchar_t** p, const wchar_t* s) {
    if (!p) return false;
    wchar_t* q = STR_pszCreate(s);
    // Fails only when a copy was wanted and could not be made, with *p untouched. A null s is a
    // valid request to clear *p.
    if (s && !q) return false;
    std::free(*p);
    *p = q;
    return true;
}

void STR_Delete(void* p) { std::free(p); }
void STR_DeleteW(wchar_t* p) { std::free(p); }
void STR_DeleteA(char* p) { std::free(p); }

// ---------------------------------------------------------------------------
// Bounded copies

int STR_nCopyW(wchar_t* dst, int cap, const wchar_t* src, int n) { return nCopie(dst, cap, src, n); }
int STR_nCopy(wchar_t* dst, int cap, const wchar_t* src, int n) { return nCopie(dst, cap, src, n); }
int STR_nCopyA(char* dst, int cap, const char* src, int n) { return nCopie(dst, cap, src, n); }
int STR_nCatW(wchar_t* dst, int cap, const wchar_t* src, int n) { return nAjoute(dst, cap, src, n); }
int STR_nCat(wchar_t* dst, int cap, const wchar_t* src, int n) { return nAjoute(dst, cap, src, n); }
int STR_nCatA(char* dst, int cap, const char* src, int n) { return nAjoute(dst, cap, src, n); }
int STR_nCut(wchar_t* dst, int cap, const wchar_t* src) { return nCoupe(dst, cap, src); }
int STR_nCut(char* dst, int cap, const char* src) { return nCoupe(dst, cap, src); }
int STR_nCatCut(wchar_t* dst, int cap, const wchar_t* src) { return nAjoute(dst, cap, src, -1); }
int STR_nLenW(const wchar_t* s, int max) { return nLong(s, max); }
int STR_nLen(const wchar_t* s, int max) { return nLong(s, max); }
int STR_nLenA(const char* s, int max) { return nLong(s, max); }

// ---------------------------------------------------------------------------
// Searches

wchar_t* STR_pszStrnstr(const wchar_t* s, const wchar_t* p, int n) {
    // An empty or null pattern matches at the start, whatever n is, so the result is s itself,
    // null included. The other substring searches below answer the same way.
    if (!p || !*p) return Mutable(s);
    if (!s || n <= 0) return nullptr;
    size_t lp = std::wcslen(p);
    // The n characters are taken as they are, with no search for a terminator, so s must have n
    // readable characters. The 8-bit variants bound themselves with strnlen instead.
    size_t ls = static_cast<size_t>(n);
    if (lp > ls) return nullptr;
    // The first character by wmemchr, then the rest by wmemcmp.
    const wchar_t* q = s;
    // Limits the starts to those where the whole pattern fits, which keeps wmemcmp inside the n
    // characters. With n = 10 and a pattern of 3, starts 0 to 7 are tried.
    const wchar_t* fin = s + (ls - lp) + 1;  // one past the last start
    while (q < fin) {
        q = std::wmemchr(q, p[0], static_cast<size_t>(fin - q));
        if (!q) return nullptr;
        if (std::wmemcmp(q + 1, p + 1, lp - 1) == 0) return Mutable(q);
        ++q;
    }
    return nullptr;
}

char* STR_strnstrA(const char* s, const char* p, int n) {
    if (!p || !*p) return Mutable(s);
    if (!s || n <= 0) return nullptr;
    size_t ls = strnlen(s, static_cast<size_t>(n));
    return static_cast<char*>(memmem(s, ls, p, std::strlen(p)));
}

char* STR_strnistrA(const char* s, const char* p, int n) {
    if (!p || !*p) return Mutable(s);
    if (!s || n <= 0) return nullptr;
    size_t ls = strnlen(s, static_cast<size_t>(n));
    size_t lp = std::strlen(p);
    if (lp > ls) return nullptr;
    // ASCII case only, whatever the process's locale.
    auto bas = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    // For a pattern starting with a letter, c0 and c1 are its two cases. Otherwise they are equal,
    // and both searches below walk through the same positions together.
    const char c0 = bas(p[0]);
    const char c1 = (c0 >= 'a' && c0 <= 'z') ? static_cast<char>(c0 - 32) : c0;
    // Candidates are the positions of the first character in either case,
    // found by memchr; the next position of each case is kept between steps.
    const size_t nDerniers = ls - lp + 1;  // possible starting positions
    const char* prochain[2] = {nullptr, nullptr};
    const char cas[2] = {c0, c1};
    size_t depuis[2] = {0, 0};
    for (;;) {
        for (int k = 0; k < 2; ++k) {
            // Searches again only for a case whose last candidate was used up. A failed search
            // sets depuis to nDerniers, so that case is never scanned again and the text is read
            // at most once per case.
            if (!prochain[k] && depuis[k] < nDerniers)
                prochain[k] = static_cast<const char*>(std::memchr(s + depuis[k], cas[k], nDerniers - depuis[k]));
            if (!prochain[k]) depuis[k] = nDerniers;
        }
        const char* q = prochain[0];
        // Takes the earlier of the two candidates, so the first match in the text is returned
        // whichever case it begins with.
        if (!q || (prochain[1] && prochain[1] < q)) q = prochain[1];
        if (!q) return nullptr;
        size_t k = 1;
        while (k < lp && bas(q[k]) == bas(p[k])) ++k;
        if (k == lp) return Mutable(q);
        for (int i = 0; i < 2; ++i) {
            // After a mismatch, drops the candidate from each case that pointed at it and resumes
            // one character further. When c0 equals c1 both entries are dropped, or the same
            // position would be tried again.
            if (prochain[i] == q) {
                prochain[i] = nullptr;
                depuis[i] = static_cast<size_t>(q - s) + 1;
            }
        }
    }
}

// Case is folded by the process locale here, whereas STR_strnistrA folds ASCII letters only. The
// result can therefore depend on the locale for accented letters.
wchar_t* STR_StrIStr(const wchar_t* s, const wchar_t* p) {
    if (!p || !*p) return Mutable(s);
    if (!s) return nullptr;
    size_t lp = std::wcslen(p);
    // The first character is checked before the whole comparison is run.
    const wint_t c0 = std::towlower(static_cast<wint_t>(p[0]));
    for (const wchar_t* q = s; *q; ++q) {
        if (std::towlower(static_cast<wint_t>(*q)) == c0 && wcsncasecmp(q, p, lp) == 0) return Mutable(q);
    }
    return nullptr;
}

// Finds the last character of s that belongs to set, by keeping the latest hit of a forward scan.
// The loop ends before the terminator, which wcschr would otherwise find in any set.
wchar_t* STRRPBRK(const wchar_t* s, const wchar_t* set) {
    if (!s || !set || !*set) return nullptr;
    const wchar_t* trouve = nullptr;
    for (const wchar_t* q = s; *q; ++q) {
        if (std::wcschr(set, *q)) trouve = q;
    }
    return Mutable(trouve);
}

char* STRRSTRA(const char* s, int last, const char* p) { return DerniereOccurrence(s, last, p); }
wchar_t* STRRSTRW(const wchar_t* s, int last, const wchar_t* p) { return DerniereOccurrence(s, last, p); }
wchar_t* STRRSTR(const wchar_t* s, int last, const wchar_t* p) { return DerniereOccurrence(s, last, p); }
// Overloads of the C library names, told apart by their three arguments: last is the index where
// the backward search starts.
char* strrchr(const char* s, int last, char c) { return DernierCar(s, last, c); }
wchar_t* wcsrchr(const wchar_t* s, int last, wchar_t c) { return DernierCar(s, last, c); }

bool STR_bContainSpace(const wchar_t* s) {
    return s && std::wcschr(s, L' ') != nullptr;
}

// ---------------------------------------------------------------------------
// Trimming, padding and shortening

void STR_SuppressRightSpaces(char* s) { SupprimeDroite(s); }
void STR_SuppressRightSpaces(wchar_t* s) { SupprimeDroite(s); }
void STR_SuppressLeftSpaces(char* s) { SupprimeGauche(s); }
void STR_SuppressLeftSpaces(wchar_t* s) { SupprimeGauche(s); }
void STR_SuppressSideSpaces(char* s) {
    SupprimeDroite(s);
    SupprimeGauche(s);
}
void STR_SuppressSideSpaces(wchar_t* s) {
    SupprimeDroite(s);
    SupprimeGauche(s);
}
void STR_SuppressAllSpacesA(char* s) { SupprimeTous(s); }
void STR_SuppressAllSpacesW(wchar_t* s) { SupprimeTous(s); }
void STR_SuppressRightCar(char* s, char c) { SupprimeDroiteCar(s, c); }
void STR_SuppressRightCar(wchar_t* s, wchar_t c) { SupprimeDroiteCar(s, c); }
void STR_SuppressLeftCar(char* s, char c) { SupprimeGaucheCar(s, c); }
void STR_SuppressLeftCar(wchar_t* s, wchar_t c) { SupprimeGaucheCar(s, c); }
void STR_SuppressSideCar(wchar_t* s, wchar_t c) {
    SupprimeDroiteCar(s, c);
    SupprimeGaucheCar(s, c);
}
void STR_Complete(char* s, int cap, char c) { Complete(s, cap, c); }
void STR_Complete(wchar_t* s, int cap, wchar_t c) { Complete(s, cap, c); }

// dst must hold max + 1 characters. A max under 3 leaves no room for the dots and dst is not
// touched. A text of at most max characters is copied whole, and in that case src may be dst
// itself.
void STR_Ellipsis(wchar_t* dst, const wchar_t* src, int max, eELLIPSISPOSITION pos) {
    if (!dst || max < 3) return;
    if (!src) src = L"";
    size_t m = static_cast<size_t>(max);
    size_t n = std::wcslen(src);
    if (n <= m) {
        std::memmove(dst, src, (n + 1) * sizeof(wchar_t));
        return;
    }
    size_t tete, queue;
    switch (pos) {
    case ELLIPSIS_FIN: tete = m - 3; queue = 0; break;
    // The tail takes the odd character. With max = 10 the head is 3 and the tail 4, and with max =
    // 9 both are 3; head, dots and tail always add up to max.
    case ELLIPSIS_MILIEU: tete = (m - 3) / 2; queue = (m - 2) / 2; break;
    case ELLIPSIS_DEBUT: tete = 0; queue = m - 3; break;
    default: return;
    }
    // dst may not overlap src here: the pieces are assembled in place.
    std::wmemcpy(dst, src, tete);
    std::wmemcpy(dst + tete, L"...", 3);
    std::wmemcpy(dst + tete + 3, src + n - queue, queue);
    dst[tete + 3 + queue] = 0;
}

// Returns a new text the caller frees, even when p does not occur. Null means there was nothing to
// search in or for, since a failed allocation throws.
wchar_t* STR_RemplaceW(const wchar_t* s, const wchar_t* p, const wchar_t* r) {
    if (!s || !*s || !p || !*p) return nullptr;
    if (!r) r = L"";
    size_t ls = std::wcslen(s), lp = std::wcslen(p), lr = std::wcslen(r);
    size_t nb = 0;
    for (const wchar_t* q = std::wcsstr(s, p); q; q = std::wcsstr(q + lp, p)) ++nb;
    // The count must advance exactly like the replacing loop below, past each whole occurrence, or
    // the block would have the wrong size. Replacing "-" by "--" in "a-b-c" gives 5 - 2 * 1 + 2 *
    // 2 = 7.
    size_t total = ls - nb * lp + nb * lr;
    wchar_t* res = Alloue<wchar_t, true>(total);
    wchar_t* o = res;
    const wchar_t* debut = s;
    for (const wchar_t* q = std::wcsstr(s, p); q; q = std::wcsstr(q + lp, p)) {
        size_t k = static_cast<size_t>(q - debut);
        std::wmemcpy(o, debut, k);
        o += k;
        std::wmemcpy(o, r, lr);
        o += lr;
        debut = q + lp;
    }
    size_t reste = ls - static_cast<size_t>(debut - s);
    // Copies what follows the last occurrence, and the + 1 brings the terminator along.
    std::wmemcpy(o, debut, reste + 1);
    return res;
}

// ---------------------------------------------------------------------------
// Character classes

bool bEstUnChiffreA(char c) { return c >= '0' && c <= '9'; }
bool bEstUnChiffreW(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Null and empty texts answer true; callers needing at least one digit must test for that
// themselves.
bool bEstUnNombreEntierNaturel(const wchar_t* s) {
    if (!s) return true;
    for (; *s; ++s) {
        if (!bEstUnChiffreW(*s)) return false;
    }
    return true;
}
// The argument is unsigned: a negative char passed directly becomes a huge value, so it counts as
// extended here and is not below 32 in bUnprintable.
bool bExtendedASCII(unsigned int c) { return c > 127; }
bool bMajusculeA(char c) { return c >= 'A' && c <= 'Z'; }
bool bMajusculeW(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool bMinusculeA(char c) { return c >= 'a' && c <= 'z'; }
bool bMinusculeW(wchar_t c) { return c >= L'a' && c <= L'z'; }
bool bUnprintable(unsigned int c) { return c < 32; }
bool bPonctuation(unsigned int c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 95);
}
bool STR_bNeContientRienDeLisibleA(const char* s) { return bRienDeLisible(s); }
bool STR_bNeContientRienDeLisibleW(const wchar_t* s) { return bRienDeLisible(s); }
bool bEstDuTexteRTF(const char* s) { return bRTF(s); }
bool bEstDuTexteRTF(const wchar_t* s) { return bRTF(s); }
bool bEstDuTexteRTFW(const wchar_t* s) { return bRTF(s); }

bool STR_bIsANSI7(const char* s) {
    if (!s) return true;
    for (; *s; ++s) {
        if (static_cast<unsigned char>(*s) >= 0x80) return false;
    }
    return true;
}
// Examines exactly n bytes without stopping at a zero, so s must have them all. A zero or negative
// n answers true.
bool STR_bIsANSI7(const char* s, int n) {
    if (!s) return true;
    for (int i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    }
    return true;
}
bool STR_bIsANSI7(char c) { return static_cast<unsigned char>(c) < 0x80; }
// Does no check: call it after bEstUnChiffreW. 'A', for instance, would give 17.
int nGetChiffre(wchar_t c) { return static_cast<int>(c - L'0'); }

// ---------------------------------------------------------------------------
// 7-bit conversions and UTF-8 lead bytes

char STR_ToAnsi7(wchar_t c, char dflt) {
    // The lower bound matters where wchar_t is signed, as on Linux: a negative value would
    // otherwise pass and be cut to a char.
    return (c >= 0 && c <= 127) ? static_cast<char>(c) : dflt;
}
wchar_t STR_FromAnsi7(char b, wchar_t dflt) {
    return static_cast<unsigned char>(b) < 0x80 ? static_cast<wchar_t>(b) : dflt;
}
// Expects the first byte of a sequence and does not tell continuation bytes apart: 0x80 to 0xBF
// answer 2, like 0xC0 to 0xDF. The answer is at least 1, so a scan using it always moves forward.
int STR_nGetNbByteUTF8(unsigned char b) {
    if (b < 0x80) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    if (b < 0xFC) return 5;
    if (b < 0xFE) return 6;
    return 1;
}

// ---------------------------------------------------------------------------
// Conversions through the code-page services

namespace {
// A heap copy of src (n characters, -1 up to its terminator, which is then
// converted too) in the other width, through code page cp: conv(page, dst,
// cap) runs the code-page service and with a null dst tells the count it
// needs. An empty src gives an empty block.
template <typename D, typename S, typename F>
bool bConvertitDansTas(const S* src, int n, int cp, D** out, int* len, F conv) {
    // Outputs are cleared before any check, so after a false result the caller has nothing to free
    // and no stale length.
    if (out) *out = nullptr;
    if (len) *len = 0;
    if (!out || !src || n < -1) return false;
    // An empty source is settled without calling the service, where a null count could not be told
    // from a failure.
    if (n == 0) {
        *out = Alloue<D, true>(0);
        **out = 0;
        return true;
    }
    const unsigned int page = static_cast<unsigned int>(nPage(cp));
    // First call measures, second converts with the same source and page. With n = -1 the
    // terminator is part of both counts: "ab" to a wide text gives a length of 3.
    int nBesoin = conv(page, static_cast<D*>(nullptr), 0);
    if (nBesoin <= 0) return false;
    D* p = Alloue<D, true>(static_cast<size_t>(nBesoin));
    int nFait = conv(page, p, nBesoin);
    if (nFait <= 0) {
        std::free(p);
        return false;
    }
    // Alloue reserved one cell beyond nBesoin, so this write stays inside the block even when it
    // was filled completely.
    p[nFait] = 0;
    *out = p;
    if (len) *len = nFait;
    return true;
}
}  // namespace

bool __STR_CharToWChar(const char* src, int n, int cp, wchar_t** out, int* len, unsigned int flags) {
    return bConvertitDansTas(src, n, cp, out, len, [&](unsigned int page, wchar_t* dst, int cap) {
        return MultiByteToWideChar(page, flags, src, n, dst, cap);
    });
}

bool __STR_WCharToChar(const wchar_t* src, int n, char** out, int* len, int cp) {
    return bConvertitDansTas(src, n, cp, out, len, [&](unsigned int page, char* dst, int cap) {
        return WideCharToMultiByte(page, 0, src, n, dst, cap, nullptr, nullptr);
    });
}

// Always reads src as code page 1252, whatever the current page is. The length is dropped, since
// the result carries its own terminator.
bool STR_CharToWChar(wchar_t** out, const char* src) {
    int len;
    return __STR_CharToWChar(src, -1, 1252, out, &len, 9);
}

bool STR_CharToWChar_AnyCodepage(const char* src, int n, int cp, wchar_t** out, int* len, unsigned int flags) {
    // The page is resolved before the flags are chosen, so that a current page of UTF-8 passed as
    // -1 is recognised and does not receive the precomposed flag.
    return __STR_CharToWChar(src, n, cp, out, len, nAvecPrecompose(nPage(cp), flags));
}

bool STR_WCharToChar_AnyCodepage(const wchar_t* src, int n, char** out, int* len, int cp) {
    return __STR_WCharToChar(src, n, out, len, cp);
}

bool STR_CharToChar_AnyCodepage(const char* src, int n, int cpFrom, char** out, int* len, int cpTo) {
    if (out) *out = nullptr;
    if (len) *len = 0;
    if (!out || !src || n < -1) return false;
    // Both pages are resolved first, so -1 and the explicit number of the current page count as
    // the same. The bytes are then copied without being checked against the page, and with n = -1
    // the length is that of strlen.
    if (nPage(cpFrom) == nPage(cpTo)) {
        size_t k = n == -1 ? std::strlen(src) : static_cast<size_t>(n);
        if (k > INT_MAX) return false;
        char* p = Alloue<char, true>(k);
        std::memcpy(p, src, k);
        p[k] = 0;
        *out = p;
        if (len) *len = static_cast<int>(k);
        return true;
    }
    wchar_t* w = nullptr;
    int lw = 0;
    // Different pages go through a wide text. Its length lw is passed on explicitly, so zeros
    // inside the source survive both steps.
    if (!__STR_CharToWChar(src, n, cpFrom, &w, &lw, nAvecPrecompose(nPage(cpFrom), 0))) return false;
    bool b;
    try {
        b = __STR_WCharToChar(w, lw, out, len, cpTo);
    } catch (...) {
        // The output allocation in the second step may throw, and the intermediate text has no
        // other owner.
        std::free(w);
        throw;
    }
    std::free(w);
    return b;
}

wchar_t STR_CharToWChar(char b, unsigned int flags, int cp) {
    wchar_t w = 0;
    // Room is given for one character only. A byte that means nothing alone, such as the first of
    // a two-byte character, does not yield exactly one and becomes '?'.
    int n = MultiByteToWideChar(static_cast<unsigned int>(nPage(cp)), flags, &b, 1, &w, 1);
    return n == 1 ? w : L'?';
}

char STR_WCharToAChar(wchar_t c, unsigned int flags, int cp) {
    // A character may need several bytes in a multi-byte page: only a
    // single-byte result is a character of its own.
    char buf[8] = {};
    int n = WideCharToMultiByte(static_cast<unsigned int>(nPage(cp)), flags, &c, 1, buf, sizeof(buf), nullptr,
                                nullptr);
    return n == 1 ? buf[0] : '?';
}

// Tests by a round trip: s is converted to the page and back, then compared. A character the page
// lacks comes back as something else or fails to convert, and either way the answer is false. Null
// and empty texts are compatible with any page.
bool bAnsiCompatible(const wchar_t* s, int cp) {
    if (!s || !*s) return true;
    char* a = nullptr;
    int la = 0;
    if (!__STR_WCharToChar(s, -1, &a, &la, cp)) return false;
    wchar_t* w = nullptr;
    int lw = 0;
    bool bOk;
    try {
        bOk = __STR_CharToWChar(a, la, cp, &w, &lw, 9);
    } catch (...) {
        std::free(a);
        throw;
    }
    std::free(a);
    if (!bOk) return false;
    // The round trip includes the terminator on both sides.
    size_t n = std::wcslen(s) + 1;
    bool bEgal = static_cast<size_t>(lw) == n && std::wmemcmp(w, s, n) == 0;
    std::free(w);
    return bEgal;
}

bool bLatin1(const wchar_t* s) { return bAnsiCompatible(s, 1252); }

// ---------------------------------------------------------------------------
// Formatted length estimate

namespace {
long long llMax(long long a, long long b) { return a > b ? a : b; }
}  // namespace

// The conversions are read by the library's one reader (ConversionFormat.h):
// wide formats in the Windows conventions of vswprintfWin, 8-bit ones in the
// platform's. Arguments are consumed in order with the types the formatter
// reads, so the estimate never reads a text where something else was
// passed; what it cannot follow that way answers -1.
template <typename T>
int STRG_nCalculeLongueurPrintf(const T* format, va_list args) {
    // Returns an estimate without the terminator: plain characters count one each, and conversions
    // add an amount chosen by argument type. "ab%d" gives 2 + 32 = 34. A null format gives 0, and
    // results are capped at INT_MAX.
    if (!format) return 0;
    constexpr bool bFonctionLarge = sizeof(T) != 1;
    constexpr EConventionFormat eConvention = bFonctionLarge ? CONVFMT_WINDOWS : CONVFMT_PLATEFORME_8BITS;
    long long total = 0;
    const T* p = format;
    while (*p) {
        if (*p != '%') {
            ++total;
            ++p;
            continue;
        }
        SConversionFormat spec;
        // The reader leaves p after the conversion, which is what moves the loop on.
        p = FMT_pLitConversion(p + 1, nullptr, eConvention, spec);
        if (spec.eEtat == CONVFMT_COUPEE) break;  // cut by the end: nothing follows it
        // Positional conversions such as "%1$d" are refused because va_arg can only take arguments
        // in the order they were passed.
        if (!spec.bValide() || spec.bPositionnel()) return -1;
        if (spec.cConversion == '%') {
            ++total;
            continue;
        }

        if (spec.nFlags & FLAGFMT_ALTERNE) total += 2;
        long long largeur = spec.nLargeur > 0 ? spec.nLargeur : 0;
        if (spec.nLargeurArg >= 0) {
            int w = va_arg(args, int);
            // printf reads a negative '*' width as left alignment with the absolute width.
            // Widening before the negation matters, as INT_MIN has no positive int counterpart.
            largeur = w < 0 ? -static_cast<long long>(w) : w;
        }
        long long precision = spec.nPrecision > 0 ? spec.nPrecision : 0;
        bool bPrecision = spec.nPrecision >= 0;
        // Width, then precision, then value: this is the order printf takes its arguments in, and
        // changing it would shift every later va_arg.
        if (spec.nPrecisionArg >= 0) {
            int v = va_arg(args, int);
            bPrecision = v >= 0;  // a negative precision counts as none
            precision = v >= 0 ? v : 0;
        }

        switch (spec.eArgument) {
        case ARGFMT_ENTIER:
            (void)va_arg(args, int);
            if (spec.cConversion == 'c' || spec.cConversion == 'C') total += llMax(2, largeur);
            else total += llMax(largeur + precision, 32);
            break;
        case ARGFMT_ENTIER64:
            (void)va_arg(args, long long);
            total += llMax(largeur + precision, 32);
            break;
        case ARGFMT_POINTEUR:
            (void)va_arg(args, void*);
            total += llMax(largeur + precision, 32);
            break;
        case ARGFMT_REEL:
        case ARGFMT_REEL_LONG:
            // Read with the type that was passed, so that later arguments line up.
            if (spec.eArgument == ARGFMT_REEL_LONG) (void)va_arg(args, long double);
            else (void)va_arg(args, double);
            total += llMax(largeur + precision, 512);
            break;
        case ARGFMT_TEXTE:
        case ARGFMT_TEXTE_8BITS: {
            // An 8-bit text gives at most one wide character per byte; a wide
            // text, at most MB_CUR_MAX bytes per character.
            long long n;
            if (spec.eArgument == ARGFMT_TEXTE) {
                const wchar_t* t = va_arg(args, const wchar_t*);
                // A null text is counted as 6 characters instead of being read.
                n = t ? llMax(static_cast<long long>(std::wcslen(t)), 1) : 6;
                // Done before the precision is applied, because in an 8-bit printf the precision
                // of a wide text limits bytes. With MB_CUR_MAX at 6, five characters count 30, and
                // "%.8ls" brings that down to 8.
                if (!bFonctionLarge) n *= static_cast<long long>(MB_CUR_MAX);
            } else {
                const char* t = va_arg(args, const char*);
                n = t ? llMax(static_cast<long long>(std::strlen(t)), 1) : 6;
            }
            if (bPrecision && n > precision) n = precision;
            total += llMax(n, largeur);
            break;
        }
        default:
            // "%m": the text of errno.
            total += llMax(largeur, 256);
            break;
        }
        // Stops as soon as the total leaves the int range. The test after the loop is still needed
        // for plain characters that follow the last conversion.
        if (total > INT_MAX) return INT_MAX;
    }
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}
template int STRG_nCalculeLongueurPrintf<char>(const char*, va_list);
template int STRG_nCalculeLongueurPrintf<wchar_t>(const wchar_t*, va_list);
