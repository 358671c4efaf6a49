/*
 * Implements the quote and escape helpers once, as templates over the character type; the char and
 * wchar_t functions at the end only forward to them. The copying templates write to a second
 * buffer without checking its size, so the allocating variants first compute a worst case. The
 * purging ones work in place, since they can only shorten the text. Apart from
 * nTPurgeEscapeUnderscore, which goes by a count, the scans rely on the terminator: a look ahead
 * from the last character reads the zero, which completes no pair.
 */
#include "base/text/Echappement.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

template <typename T>
size_t nLongueurEchappement(const T* p) {
    size_t n = 0;
    while (p[n]) ++n;
    return n;
}

// The branches run from most to least specific: an e with its follower is taken as a unit before a
// lone e, and e before the plain backslash, so when e is itself a backslash bBackslashes has no
// effect. A source pair gives at most 4 characters and a single one at most 2. d must not overlap
// s, because the output can run ahead of the reading.
template <typename T>
void TEscape(const T* s, T* d, int bQuotes, int bBackslashes, int bEscapes, int bPercents, int bUnderscores,
             int bEscPourcent, int bEscSouligne, int bEscEscape, T q, T e) {
    while (*s) {
        T c = *s;
        if (c == T('\'')) {
            if (bQuotes) *d++ = q;
            *d++ = c;
            ++s;
        } else if (c == e && s[1] == T('%')) {
            // With a backslash as e and the three flags set, \% becomes \\\%: one e protects the
            // e, another the percent sign. Without bEscPourcent the pair passes unchanged,
            // whatever the other flags say.
            if (bEscPourcent) {
                if (bEscapes) *d++ = e;
                *d++ = e;
                if (bPercents) *d++ = e;
            } else {
                *d++ = e;
            }
            *d++ = T('%');
            s += 2;
        } else if (c == e && s[1] == T('_')) {
            if (bEscSouligne) {
                if (bEscapes) *d++ = e;
                *d++ = e;
                if (bUnderscores) *d++ = e;
            } else {
                *d++ = e;
            }
            *d++ = T('_');
            s += 2;
        } else if (c == e && s[1] == e) {
            int n = (bEscapes && bEscEscape) ? 4 : 2;
            for (int i = 0; i < n; ++i) *d++ = e;
            s += 2;
        } else if (c == e) {
            if (bEscapes) *d++ = e;
            *d++ = e;
            ++s;
        } else if (c == T('\\')) {
            if (bBackslashes) *d++ = T('\\');
            *d++ = c;
            ++s;
        } else if (c == T('%')) {
            if (bPercents) *d++ = e;
            *d++ = c;
            ++s;
        } else if (c == T('_')) {
            if (bUnderscores) *d++ = e;
            *d++ = c;
            ++s;
        } else {
            *d++ = c;
            ++s;
        }
    }
    *d = 0;
}

// Removes the character at index i, shifting the rest left.
template <typename T>
void Retire(T* p, size_t i, size_t& n) {
    // For "abc" with i = 1 and n = 3, two elements move, c and the zero. The ranges overlap, hence
    // memmove.
    std::memmove(p + i, p + i + 1, (n - i) * sizeof(T));  // the terminating zero moves too
    --n;
}

template <typename T>
void TPurgeQuote(T* p, int bBackslash, T quote) {
    if (!p) return;
    size_t n = nLongueurEchappement(p);
    if (n < 2) return;
    // Walks from the last character towards the first; index 0 has no
    // preceding character.
    long i = static_cast<long>(n) - 1;
    while (i >= 1) {
        if (p[i] == quote && (p[i - 1] == quote || (bBackslash && p[i - 1] == T('\\')))) {
            Retire(p, static_cast<size_t>(i - 1), n);
            // Steps over the quote just kept, so it cannot pair again: three quotes become two,
            // and four become two. From i = 1 this reaches -1, which is why i is signed.
            i -= 2;
        } else {
            --i;
        }
    }
}

// Goes left to right, as the first e of a run governs the next character. With a backslash as e,
// \\% becomes \%: the kept backslash is stepped over and not matched against the percent sign.
template <typename T>
void TPurgeEscape(T* p, T e) {
    if (!p) return;
    size_t n = nLongueurEchappement(p);
    for (size_t i = 0; i + 1 < n + 1 && p[i];) {
        if (p[i] == e && (p[i + 1] == e || p[i + 1] == T('_') || p[i + 1] == T('%'))) {
            Retire(p, i, n);
            ++i;  // the kept character is not examined again
        } else {
            ++i;
        }
    }
}

// j never passes i, so writing in place overwrites only what has been read. No terminator is
// added: the caller must use the returned length. With a backslash as e, the 4 characters A\_B
// give A_B and 3.
template <typename T>
size_t nTPurgeEscapeUnderscore(T* p, size_t n, T e) {
    if (!p) return 0;
    size_t j = 0;
    for (size_t i = 0; i < n; ++i)
        if (!(p[i] == e && i + 1 < n && p[i + 1] == T('_'))) p[j++] = p[i];
    return j;
}

// A run of three e becomes two: the first pair collapses and the last has no partner.
template <typename T>
void TPurgeEscapeEscape(T* p, T e) {
    if (!p) return;
    size_t n = nLongueurEchappement(p);
    for (size_t i = 0; i < n;) {
        if (p[i] == e && p[i + 1] == e) {
            Retire(p, i, n);
            ++i;
        } else {
            ++i;
        }
    }
}

// Returns the new end without terminating, so calls can be chained; null counts as empty.
template <typename T>
T* Ecrit(T* d, const T* psz) {
    if (psz)
        while (*psz) *d++ = *psz++;
    return d;
}

// With a backslash as e, "[" before, "%" as the percent text and "]" after, 50\% becomes 50[%].
// Wildcards without e in front are copied unchanged.
template <typename T>
void TChangeEscape(const T* s, T* d, const T* pP, const T* pAvP, const T* pApP, const T* pS, const T* pAvS,
                   const T* pApS, T e) {
    while (*s) {
        if (*s == e && s[1] == T('%')) {
            d = Ecrit(Ecrit(Ecrit(d, pAvP), pP), pApP);
            s += 2;
        } else if (*s == e && s[1] == T('_')) {
            d = Ecrit(Ecrit(Ecrit(d, pAvS), pS), pApS);
            s += 2;
        } else if (*s == e && s[1] == e) {
            *d++ = e;
            s += 2;
        } else {
            *d++ = *s++;
        }
    }
    *d = 0;
}

template <typename T>
size_t nLong(const T* p) {
    return p ? nLongueurEchappement(p) : 0;
}

template <typename T>
T* TpszChangeEscape(const T* s, const T* pP, const T* pAvP, const T* pApP, const T* pS, const T* pAvS,
                    const T* pApS, T e) {
    if (!s) return nullptr;
    // Worst case: every character a replaced wildcard (two source characters
    // for one replacement) or copied as is.
    size_t nRemplace = std::max(nLong(pP) + nLong(pAvP) + nLong(pApP), nLong(pS) + nLong(pAvS) + nLong(pApS));
    size_t n = nLongueurEchappement(s);
    // The 1 covers copied characters when the replacements are all null or empty. 50\% with a
    // 3-character replacement reserves 4 x 3 + 1 = 13.
    size_t nMax = n * std::max<size_t>(1, nRemplace) + 1;
    T* pRes = new T[nMax];
    TChangeEscape(s, pRes, pP, pAvP, pApP, pS, pAvS, pApS, e);
    return pRes;
}

template <typename T>
T* TpszEscape(const T* s, int a, int b, int c, int dd, int ee, int f, int g, int h, T q, T e) {
    if (!s) return nullptr;
    // Each source character gives at most four output characters only for a
    // pair (ee: four for two); two per character otherwise.
    size_t n = nLongueurEchappement(s);
    // Escapes into a worst-case buffer, then copies into one of exact length; unique_ptr releases
    // the first even if the second allocation throws.
    std::unique_ptr<T[]> tmp(new T[2 * n + 2]);
    TEscape(s, tmp.get(), a, b, c, dd, ee, f, g, h, q, e);
    size_t nRes = nLongueurEchappement(tmp.get());
    T* pRes = new T[nRes + 1];
    std::memcpy(pRes, tmp.get(), (nRes + 1) * sizeof(T));
    return pRes;
}

}  // namespace

void Escape(const char* s, char* d, int a, int b, int c, int dd, int e1, int f, int g, int h, char q, char e) {
    TEscape(s, d, a, b, c, dd, e1, f, g, h, q, e);
}
void Escape(const wchar_t* s, wchar_t* d, int a, int b, int c, int dd, int e1, int f, int g, int h, wchar_t q,
            wchar_t e) {
    TEscape(s, d, a, b, c, dd, e1, f, g, h, q, e);
}
char* pszEscape(const char* s, int a, int b, int c, int dd, int e1, int f, int g, int h, char q, char e) {
    return TpszEscape(s, a, b, c, dd, e1, f, g, h, q, e);
}
wchar_t* pszEscape(const wchar_t* s, int a, int b, int c, int dd, int e1, int f, int g, int h, wchar_t q,
                   wchar_t e) {
    return TpszEscape(s, a, b, c, dd, e1, f, g, h, q, e);
}
void PurgeQuote(char* p, int b) { TPurgeQuote(p, b, '\''); }
void PurgeQuote(wchar_t* p, int b) { TPurgeQuote(p, b, L'\''); }
// The 0 leaves a backslash before a double quote alone.
void PurgeDoubleQuote(char* p) { TPurgeQuote(p, 0, '"'); }
void PurgeDoubleQuote(wchar_t* p) { TPurgeQuote(p, 0, L'"'); }
void PurgeEscape(char* p, char e) { TPurgeEscape(p, e); }
void PurgeEscape(wchar_t* p, wchar_t e) { TPurgeEscape(p, e); }
size_t nPurgeEscapeUnderscore(char* p, size_t n, char e) { return nTPurgeEscapeUnderscore(p, n, e); }
size_t nPurgeEscapeUnderscore(wchar_t* p, size_t n, wchar_t e) { return nTPurgeEscapeUnderscore(p, n, e); }
void PurgeEscapeEscape(char* p, char e) { TPurgeEscapeEscape(p, e); }
void PurgeEscapeEscape(wchar_t* p, wchar_t e) { TPurgeEscapeEscape(p, e); }
// The quote pass works on what the backslash pass left: a\\b''c becomes a\b''c, then a\b'c.
void PurgeEscapeBackSlash(char* p) {
    TPurgeEscapeEscape(p, '\\');
    TPurgeQuote(p, 1, '\'');
}
void PurgeEscapeBackSlash(wchar_t* p) {
    TPurgeEscapeEscape(p, L'\\');
    TPurgeQuote(p, 1, L'\'');
}
void ChangeEscape(const char* s, char* d, const char* a, const char* b, const char* c, const char* dd,
                  const char* e1, const char* f, char e) {
    TChangeEscape(s, d, a, b, c, dd, e1, f, e);
}
void ChangeEscape(const wchar_t* s, wchar_t* d, const wchar_t* a, const wchar_t* b, const wchar_t* c,
                  const wchar_t* dd, const wchar_t* e1, const wchar_t* f, wchar_t e) {
    TChangeEscape(s, d, a, b, c, dd, e1, f, e);
}
char* pszChangeEscape(const char* s, const char* a, const char* b, const char* c, const char* dd, const char* e1,
                      const char* f, char e) {
    return TpszChangeEscape(s, a, b, c, dd, e1, f, e);
}
wchar_t* pszChangeEscape(const wchar_t* s, const wchar_t* a, const wchar_t* b, const wchar_t* c,
                         const wchar_t* dd, const wchar_t* e1, const wchar_t* f, wchar_t e) {
    return TpszChangeEscape(s, a, b, c, dd, e1, f, e);
}
