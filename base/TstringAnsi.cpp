// CTStringAnsi: the 8-bit twin of CTString (declared in Tstring.h).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "CodePage.h"
#include "DLLExecution.h"
#include "STR.h"
#include "Tstring.h"
#include "detail/TstringOutils.h"

using namespace tstring_detail;

namespace {
// Shared empty text that stands for a null m_psz or a null argument. It is static storage, so it
// must not end up in m_psz, which is released with free.
const char kVideA[1] = {0};

unsigned int nPageReelle(unsigned int cp) {
    // A cp of -1 asks for the current code page, and 1252 is used when that lookup gives zero or
    // less.
    if (cp != static_cast<unsigned int>(-1)) return cp;
    int n = STR_nGetCurrentCodePage();
    return n > 0 ? static_cast<unsigned int>(n) : 1252u;
}

// s (n characters, -1: all) converted to code page cp, in a new block with
// its length in nOut; null when s is null or empty or does not convert.
char* pxConvertit(const wchar_t* s, int n, unsigned int cp, size_t& nOut) {
    if (!s || n < -1 || n == 0) return nullptr;
    if (n == -1) n = static_cast<int>(wcsnlen(s, INT_MAX));
    if (n == 0) return nullptr;
    cp = nPageReelle(cp);
    // The first call only measures and the second one writes. Because n is passed explicitly, the
    // converter adds no terminator, so it is written by hand at p[w]. As in the rest of the class,
    // the size given to pxAlloue leaves the terminator out.
    int k = WideCharToMultiByte(cp, 0, s, n, nullptr, 0, nullptr, nullptr);
    if (k <= 0) return nullptr;
    char* p = pxAlloue<char>(static_cast<size_t>(k));
    int w = WideCharToMultiByte(cp, 0, s, n, p, k, nullptr, nullptr);
    if (w <= 0) {
        std::free(p);
        return nullptr;
    }
    p[w] = 0;
    nOut = static_cast<size_t>(w);
    return p;
}
}  // namespace

// The setters read m_psz and free it, so the field must already be null when a constructor body
// starts.
CTStringAnsi::CTStringAnsi(const char* s) { Set(s); }
CTStringAnsi::CTStringAnsi(const CTStringAnsi& s) { Set(s.m_psz); }
CTStringAnsi::CTStringAnsi(const wchar_t* s) { _Set(s, -1, 1252); }
CTStringAnsi::~CTStringAnsi() { std::free(m_psz); }

CTStringAnsi& CTStringAnsi::operator=(const CTStringAnsi& s) {
    if (this != &s) Set(s.m_psz);
    return *this;
}
// Takes over the block instead of copying it. Setting s.m_psz to null keeps the two destructors
// from freeing the same block.
CTStringAnsi& CTStringAnsi::operator=(CTStringAnsi&& s) noexcept {
    if (this != &s) {
        std::free(m_psz);
        m_psz = s.m_psz;
        s.m_psz = nullptr;
    }
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(const char* s) {
    Set(s);
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(char* s) {
    Set(static_cast<const char*>(s));
    return *this;
}
CTStringAnsi& CTStringAnsi::operator=(char c) {
    Set(c);
    return *this;
}

bool CTStringAnsi::bDansBloc(const char* p) const { return m_psz && bDans(p, m_psz, std::strlen(m_psz)); }

// Gives a block for n characters. With an unchanged length it is the current block; otherwise it
// is a new one and m_psz is left alone, so the caller must compare the pointers, then free the old
// block and store the new one.
char* CTStringAnsi::pszPrepare(int nAncien, int n) {
    if (m_psz && nAncien == n) return m_psz;
    return pxAlloue<char>(static_cast<size_t>(n));
}

// The conversion ends before the old block is freed, so s may be read until then. A failed or
// empty conversion leaves the string null.
void CTStringAnsi::_Set(const wchar_t* s, int n, unsigned int cp) {
    size_t k = 0;
    char* p = pxConvertit(s, n, cp, k);
    std::free(m_psz);
    m_psz = p;
}

void CTStringAnsi::Set(const char* s) {
    if (s == m_psz) return;
    Set(s, INT_MAX);
}

// Copies at most n characters: "abcdef" with n = 3 gives k = min(6, 3) = 3 and stores "abc". Null,
// empty or n <= 0 empties the string. s must be zero-terminated even when n is shorter, since its
// whole length is measured first.
void CTStringAnsi::Set(const char* s, int n) {
    if (!s || n <= 0 || !*s) {
        Vide();
        return;
    }
    size_t len = std::strlen(s);
    size_t k = std::min(len, static_cast<size_t>(n));
    if (s == m_psz && k == len) return;
    // When s points into this string's own text, the copy goes to a separate block and the old one
    // is freed only afterwards, so s stays readable during the copy.
    char* p = bDansBloc(s) ? pxAlloue<char>(k) : pszPrepare(nTaille(), static_cast<int>(k));
    std::memmove(p, s, k);
    p[k] = 0;
    if (p != m_psz) {
        std::free(m_psz);
        m_psz = p;
    }
}

void CTStringAnsi::Set(char c) {
    if (c == 0) {
        Vide();
        return;
    }
    char s[2] = {c, 0};
    Set(s);
}

CTStringAnsi& CTStringAnsi::Vide() {
    std::free(m_psz);
    m_psz = nullptr;
    return *this;
}

// Takes ownership of p, which must come from the malloc family because it is later released with
// free. Passing the current block again must do nothing, or it would be freed while still in use.
void CTStringAnsi::SetBuffer(char* p) {
    if (p == m_psz) return;
    std::free(m_psz);
    m_psz = p;
}

void CTStringAnsi::_SetBufferSize(unsigned long n) { m_psz = pxRealloue(m_psz, n); }

// Never returns null, so the comparison methods can use the result directly. The pointer is good
// only until the text is next changed or freed.
const char* CTStringAnsi::pszGet() const { return m_psz ? m_psz : kVideA; }

int CTStringAnsi::nTaille() const { return m_psz ? static_cast<int>(std::strlen(m_psz)) : 0; }

unsigned char CTStringAnsi::cGetChar(int i) const {
    return m_psz && i >= 0 ? static_cast<unsigned char>(m_psz[i]) : 0;
}

void CTStringAnsi::SetChar(int i, char c) {
    // The terminator cannot be overwritten by another character, which would leave the text
    // without an end. Writing zero inside the text shortens it.
    if (!m_psz || i < 0 || (m_psz[i] == 0 && c != 0)) return;
    m_psz[i] = c;
}

namespace {
char* pxAjouteA(char* p, size_t n, const char* s, size_t l) {
    // s may lie inside p, and the reallocation may move that block, so its offset is kept rather
    // than its address. With p = "abc", s = p + 1 and l = 2, d is 1 and the copy reads q + 1,
    // giving "abcbc".
    std::ptrdiff_t d = bDans(s, p, n) ? s - p : -1;
    char* q = pxRealloue(p, n + l);
    std::memcpy(q + n, d >= 0 ? q + d : s, l);
    q[n + l] = 0;
    return q;
}
}  // namespace

void CTStringAnsi::Add(const char* s) {
    if (!s || !*s) return;
    m_psz = pxAjouteA(m_psz, static_cast<size_t>(nTaille()), s, std::strlen(s));
}

void CTStringAnsi::Add(const char* s, int n) {
    if (!s || n < 1) return;
    // n may count the terminator: one trailing zero is dropped, so the three bytes 'a', 'b', 0 add
    // "ab".
    if (s[n - 1] == 0) --n;
    if (nTaille() == 0) {
        // An empty block when nothing is left, as the wide string's binary
        // copy would give.
        char* p = pxAlloue<char>(static_cast<size_t>(n));
        std::memcpy(p, s, static_cast<size_t>(n));
        p[n] = 0;
        std::free(m_psz);
        m_psz = p;
        return;
    }
    if (n == 0) return;
    m_psz = pxAjouteA(m_psz, static_cast<size_t>(nTaille()), s, static_cast<size_t>(n));
}

void CTStringAnsi::Add(char c) {
    if (c == 0) return;
    char s[2] = {c, 0};
    Add(s);
}

// Appends the converted text through a temporary block that is freed here. When nothing converts,
// the string stays unchanged.
void CTStringAnsi::Add(const wchar_t* s, unsigned int cp) {
    size_t k = 0;
    char* p = pxConvertit(s, -1, cp, k);
    if (!p) return;
    m_psz = pxAjouteA(m_psz, static_cast<size_t>(nTaille()), p, k);
    std::free(p);
}

CTStringAnsi CTStringAnsi::operator+(const char* s) const {
    CTStringAnsi r(*this);
    r.Add(s);
    return r;
}

void CTStringAnsi::Insert(char c) {
    if (nTaille() == 0) {
        Set(c);
        return;
    }
    char s[2] = {c, 0};
    Insert(s, 1, 0);
}

// n = -1 takes all of s, and pos is clamped to the text. Inserting "XY" at 2 in "abcd" copies
// "ab", then "XY", then the last 4 - 2 + 1 = 3 bytes, which carry the terminator: "abXYcd".
// Building in a new block lets s point into the current text.
void CTStringAnsi::Insert(const char* s, int n, int pos) {
    if (!s || !*s || n < -1) return;
    size_t k = n == -1 ? std::strlen(s) : strnlen(s, static_cast<size_t>(n));
    if (k == 0) return;
    const size_t len = static_cast<size_t>(nTaille());
    if (len == 0) {
        Set(s, static_cast<int>(k));
        return;
    }
    size_t at = pos < 0 ? 0 : std::min(static_cast<size_t>(pos), len);
    char* p = pxAlloue<char>(len + k);
    std::memcpy(p, m_psz, at);
    std::memcpy(p + at, s, k);
    std::memcpy(p + at + k, m_psz + at, len - at + 1);
    std::free(m_psz);
    m_psz = p;
}

int CTStringAnsi::FormatV(const char* format, va_list args) {
    if (!format) {
        Vide();
        return -1;
    }
    va_list ap;
    va_copy(ap, args);
    int nEstime = STRG_nCalculeLongueurPrintf(format, ap);
    va_end(ap);
    // The platform's formatter, bounded by the block: it tells the length it
    // needed, so a short estimate costs one more pass instead of an overrun.
    size_t nCap = nEstime >= 0 ? static_cast<size_t>(nEstime) : 255;
    for (int essai = 0; essai < 2; ++essai) {
        char* p = pxAlloue<char>(nCap);
        // Formatting consumes the argument list, so each pass needs its own copy. If the estimate
        // is 3 and the text needs 10, the first pass returns 10, nCap becomes 10 and the second
        // pass fits.
        va_copy(ap, args);
        int r = std::vsnprintf(p, nCap + 1, format, ap);
        va_end(ap);
        if (r < 0) {
            std::free(p);
            Vide();
            return r;
        }
        if (static_cast<size_t>(r) <= nCap) {
            if (static_cast<size_t>(r) < nCap) {
                // Gives back the unused end of the block. If the shrink fails, p is still valid
                // and is kept at its larger size.
                void* q = std::realloc(p, static_cast<size_t>(r) + 1);
                if (q) p = static_cast<char*>(q);
            }
            // The old text is freed only once formatting has succeeded, so an argument may be this
            // string's own pszGet().
            std::free(m_psz);
            m_psz = p;
            return r;
        }
        std::free(p);
        nCap = static_cast<size_t>(r);
    }
    Vide();
    return -1;
}

int CTStringAnsi::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = FormatV(format, args);
    va_end(args);
    return r;
}

void CTStringAnsi::Tronque(int i) {
    // strnlen stops after i characters, so this checks that i is within the text without reading
    // past the end. For "abc" and i = 5 it returns 3 and nothing is cut.
    if (m_psz && i >= 0 && strnlen(m_psz, static_cast<size_t>(i)) == static_cast<size_t>(i)) m_psz[i] = 0;
}

void CTStringAnsi::Coupe(int start, int n) {
    if (!m_psz || start < 0 || n <= 0) return;
    size_t len = std::strlen(m_psz), s = static_cast<size_t>(start);
    if (s >= len) return;
    // Comparing n with len - s avoids the overflow that start + n could cause. A count that
    // reaches the end simply cuts the text at start.
    if (static_cast<size_t>(n) >= len - s) {
        m_psz[s] = 0;
        return;
    }
    // The ranges overlap, hence memmove. Removing 2 characters at 1 from "abcdef" moves 6 - 1 - 2
    // + 1 = 4 bytes, terminator included, and leaves "adef".
    std::memmove(m_psz + s, m_psz + s + n, len - s - static_cast<size_t>(n) + 1);
}

// Brings the text to exactly n characters, cutting it or padding it with c: "ab" with n = 5 and
// '.' becomes "ab...".
void CTStringAnsi::Complete(int n, char c) {
    if (n < 0) return;
    size_t len = static_cast<size_t>(nTaille()), k = static_cast<size_t>(n);
    if (len >= k) {
        if (m_psz) m_psz[k] = 0;
        return;
    }
    m_psz = pxRealloue(m_psz, k);
    std::memset(m_psz + len, c, k - len);
    m_psz[k] = 0;
}

void CTStringAnsi::Trim() { STR_SuppressSideSpaces(m_psz); }

void CTStringAnsi::LTrim(char c) {
    if (c) STR_SuppressLeftCar(m_psz, c);
}

void CTStringAnsi::RTrim(char c) {
    if (c) STR_SuppressRightCar(m_psz, c);
}

void CTStringAnsi::SansEspace() { RTrim(' '); }

void CTStringAnsi::Majuscule() {
    if (!m_psz) return;
    // toupper is undefined for negative values, hence the cast for bytes above 127. It works byte
    // by byte under the process's locale.
    for (char* p = m_psz; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void CTStringAnsi::Minuscule() {
    if (!m_psz) return;
    for (char* p = m_psz; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

void CTStringAnsi::MapStringEx(unsigned int flags) {
    if (!m_psz || !CInformationDLL::ms_piInfoLocale) return;
    int len = static_cast<int>(std::strlen(m_psz));
    int k = STR_nMapStringEx(flags, m_psz, len + 1, m_psz, len);
    if (k >= 0 && k <= len) m_psz[k] = 0;
}

CTStringAnsi CTStringAnsi::clGauche(int n) const {
    CTStringAnsi r;
    if (n > 0) r.Set(m_psz, n);
    return r;
}

CTStringAnsi CTStringAnsi::clDroite(int n) const {
    CTStringAnsi r;
    int len = nTaille();
    if (n <= 0 || len == 0) return r;
    // The last 2 characters of "abcdef" start at m_psz + 6 - 2, giving "ef".
    r.Set(n >= len ? m_psz : m_psz + len - n);
    return r;
}

CTStringAnsi CTStringAnsi::clMilieu(int start, int n) const {
    CTStringAnsi r;
    // A null text has length 0, so the test on start covers it too. An n that runs past the end is
    // capped by Set.
    if (start < 0 || n <= 0 || start >= nTaille()) return r;
    r.Set(m_psz + start, n);
    return r;
}

CTStringAnsi CTStringAnsi::clMilieu(int start) const {
    CTStringAnsi r;
    if (start < 0 || start >= nTaille()) return r;
    r.Set(m_psz + start);
    return r;
}

// Returns the leading run of characters found in set, not a yes or no: "12a3" with "0123456789"
// gives "12". It is empty when the first character is not in set.
CTStringAnsi CTStringAnsi::clContientUniquement(const char* set) const {
    CTStringAnsi r;
    if (m_psz && set) r.Set(m_psz, static_cast<int>(std::strspn(m_psz, set)));
    return r;
}

// start may equal the length but not exceed it, and the result counts from the beginning of the
// text, not from start. Zero is refused because strchr would find the terminator.
int CTStringAnsi::nPos(char c, int start) const {
    if (!m_psz || c == 0 || start < 0 || strnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start))
        return -1;
    const char* q = std::strchr(m_psz + start, c);
    return q ? static_cast<int>(q - m_psz) : -1;
}

int CTStringAnsi::nPos(const char* p, int start) const {
    if (!m_psz || !p || start < 0 || strnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start))
        return -1;
    // An empty p matches at once, so the result is start itself, whereas nRPos and nUpPos answer
    // -1 for it.
    const char* q = std::strstr(m_psz + start, p);
    return q ? static_cast<int>(q - m_psz) : -1;
}

int CTStringAnsi::nRPos(char c) const {
    if (!m_psz || c == 0) return -1;
    const char* q = std::strrchr(m_psz, c);
    return q ? static_cast<int>(q - m_psz) : -1;
}

int CTStringAnsi::nRPos(const char* p) const {
    if (!m_psz || !p || !*p) return -1;
    size_t len = std::strlen(m_psz), lp = std::strlen(p);
    if (lp > len) return -1;
    // Tries positions from len - lp down to 0. The decrement happens inside the test because i is
    // unsigned and could never become negative. For "ab" in "abab", i starts at 3, and position 2
    // matches first.
    for (size_t i = len - lp + 1; i-- > 0;) {
        if (std::memcmp(m_psz + i, p, lp) == 0) return static_cast<int>(i);
    }
    return -1;
}

int CTStringAnsi::nUpPos(const char* p, int start) const {
    if (!m_psz || !p || !*p || start < 0 || strnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start))
        return -1;
    size_t lp = std::strlen(p);
    for (const char* s = m_psz + start; *s; ++s) {
        size_t k = 0;
        while (k < lp && s[k] &&
               std::toupper(static_cast<unsigned char>(s[k])) == std::toupper(static_cast<unsigned char>(p[k])))
            ++k;
        if (k == lp) return static_cast<int>(s - m_psz);
    }
    return -1;
}

int CTStringAnsi::nPosParmi(const char* set) const {
    if (!m_psz || !set) return -1;
    const char* q = std::strpbrk(m_psz, set);
    return q ? static_cast<int>(q - m_psz) : -1;
}

int CTStringAnsi::nNbOcc(const char* p) const {
    if (!m_psz || !p || !*p) return 0;
    size_t lp = std::strlen(p);
    int n = 0;
    // Jumps over each match, so occurrences do not overlap: "aa" counts 2 in "aaaa". An empty p is
    // refused above because the search would never advance.
    for (const char* q = std::strstr(m_psz, p); q; q = std::strstr(q + lp, p)) ++n;
    return n;
}

bool CTStringAnsi::bEstEgal(const char* s) const { return std::strcmp(pszGet(), s ? s : kVideA) == 0; }

bool CTStringAnsi::bCommencePar(const char* p) const {
    return p && std::strncmp(pszGet(), p, std::strlen(p)) == 0;
}

bool CTStringAnsi::bTerminePar(const char* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::strlen(p);
    // The length test must come first, or the subtraction would wrap and point outside the text.
    // An empty p is accepted as an ending.
    return lp <= len && std::memcmp(pszGet() + len - lp, p, lp) == 0;
}

bool CTStringAnsi::bEstEgalI(const char* s) const { return strcasecmp(pszGet(), s ? s : kVideA) == 0; }

bool CTStringAnsi::bCommenceParI(const char* p) const {
    return p && strncasecmp(pszGet(), p, std::strlen(p)) == 0;
}

bool CTStringAnsi::bTermineParI(const char* p) const {
    if (!p) return false;
    size_t len = static_cast<size_t>(nTaille()), lp = std::strlen(p);
    return lp <= len && strcasecmp(pszGet() + len - lp, p) == 0;
}

void CTStringAnsi::Remplace(const char* p, const char* r) {
    if (!m_psz || !p || !*p) return;
    if (!r) r = kVideA;
    size_t len = std::strlen(m_psz), lp = std::strlen(p), lr = std::strlen(r), n = 0;
    // A null r deletes the matches. A null result from the replacement keeps the current block;
    // otherwise the new block takes its place.
    char* q = pxRemplaceTout(m_psz, len, 0, lp, r, lr, [p](const char* s) { return std::strstr(s, p); }, n);
    if (!q) return;
    std::free(m_psz);
    m_psz = q;
}

void CTStringAnsi::Remplace(char a, char b, int start) {
    if (!m_psz || start < 0 || a == 0) return;
    if (strnlen(m_psz, static_cast<size_t>(start)) < static_cast<size_t>(start)) return;
    // With b zero the text ends at the first replaced character, though the loop still runs on to
    // the old terminator.
    for (char* q = m_psz + start; *q; ++q) {
        if (*q == a) *q = b;
    }
}

// Replaces n characters at start: in "abcdef", start 1, n 2 and "XYZ" give 6 - 2 + 3 = 7
// characters, "aXYZdef". n = 0 inserts and start equal to the length appends, but an empty text is
// left unchanged.
void CTStringAnsi::Remplace(int start, int n, const char* r) {
    if (!m_psz || start < 0 || n < 0) return;
    size_t len = std::strlen(m_psz);
    if (len == 0 || static_cast<size_t>(start) > len || static_cast<size_t>(n) > len - static_cast<size_t>(start))
        return;
    if (!r) r = kVideA;
    size_t lr = std::strlen(r), s = static_cast<size_t>(start), k = static_cast<size_t>(n);
    char* q = pxAlloue<char>(len - k + lr);
    std::memcpy(q, m_psz, s);
    std::memcpy(q + s, r, lr);
    std::memcpy(q + s + lr, m_psz + s + k, len - s - k + 1);
    std::free(m_psz);
    m_psz = q;
}

// *start points into this string's own block and the field is not zero-terminated, so the caller
// needs *len and must finish with it before the text changes. On failure neither output is
// written.
bool CTStringAnsi::bExtraitChainePos(int i, const char* sep, const char** start, int* len) const {
    const char* d;
    size_t n;
    if (!bChamp(m_psz, i, sep, &d, &n)) return false;
    if (start) *start = d;
    if (len) *len = static_cast<int>(n);
    return true;
}

bool CTStringAnsi::bExtraitChaine(int i, const char* sep, CTStringAnsi* out) const {
    const char* d;
    size_t n;
    if (!out || !bChamp(m_psz, i, sep, &d, &n)) return false;
    // out may be this very string, since Set copies a source lying in its own block before freeing
    // it.
    out->Set(d, static_cast<int>(n));
    return true;
}
