// Buffer-level conversions between code pages, UTF-8, UTF-16 and wide text.
// The lenient UTF-8 reader and the encoder are those of UTF8.cpp; code pages
// go through the code-page services (CodePage.h).
#include "base/text/xEmulUnicode.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>

#include "base/platform/UTF8.h"
#include "base/text/CodePage.h"
#include "base/text/detail/CompteTexte.h"
#include "base/text/STR.h"

namespace {

// Bit 7 of each byte of a word, the bit that separates ASCII from the bytes of longer sequences.
constexpr uint64_t kHauts = 0x8080808080808080ULL;
// A one in each byte. Multiplying by it adds the eight bytes of a word into the top byte.
constexpr uint64_t kUns = 0x0101010101010101ULL;
using TMot = uint64_t __attribute__((__may_alias__));

inline bool bSuite(unsigned char b) { return (b & 0xC0) == 0x80; }

// Continuation bytes (10xxxxxx) in a word: bit 7 set, bit 6 clear.
inline int nSuitesMot(uint64_t w) {
    // The shift brings bit 6 of a byte under its bit 7; bits that cross into the next byte land in
    // bit 0 and the mask drops them. A9 (bit 7 set, bit 6 clear) leaves a 1 in its byte, C3 (both
    // set) leaves 0.
    uint64_t m = (w & ~(w << 1) & kHauts) >> 7;
    // The eight bytes are 0 or 1, so their sum is at most 8 and cannot overflow the top byte.
    return static_cast<int>((m * kUns) >> 56);
}
// Exact as a yes or no for the whole word. The borrow of the subtraction can also mark a byte
// above the zero one, so the result must not be used to find the position.
inline bool bZeroDansMot(uint64_t w) { return ((w - kUns) & ~w & kHauts) != 0; }
inline bool bAligne(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 7) == 0; }

// The code page a conversion uses: -1 is the current one.
unsigned nPageEffective(unsigned nCodePage) {
    // 0xFFFFFFFF is -1 as an unsigned value. The other numbers pass through unchanged.
    return nCodePage == 0xFFFFFFFFu ? static_cast<unsigned>(STR_nGetCurrentCodePage()) : nCodePage;
}

// Whether bytes below 0x80 stand for the ASCII characters on their own, so
// that the runs of other bytes can be converted apart: not in the double-byte
// pages whose second bytes go below 0x80, in the 7-bit stateful ISO-2022 page
// or in EBCDIC. Pages unknown to the code-page services convert as 1252.
bool bASCIITransparent(unsigned nCodePage) {
    switch (nCodePage) {
    // In 932 the bytes 83 5C are one character. Split at bytes below 0x80, the 83 would be
    // converted alone and the 5C copied as a backslash.
    case 932:
    case 936:
    case 949:
    case 950:
    case 1047:
    case 1361:
    case 50220:
    case 54936:
        return false;
    default:
        return true;
    }
}

// Temporary wide text of a run converter: on the stack up to 1024 bytes, on
// the heap beyond (null when that fails).
class CTemporaireLarge {
public:
    // The buffer is left uninitialised. p() is null only when the heap allocation failed, which
    // callers test before they write.
    explicit CTemporaireLarge(size_t n) : m_n(n) {
        if (n > kLocal) {
            m_pTas = new (std::nothrow) wchar_t[n];
            m_p = m_pTas;
        }
    }
    // Not copyable: m_p may point into the object's own m_local, and two copies would both delete
    // m_pTas.
    CTemporaireLarge(const CTemporaireLarge&) = delete;
    CTemporaireLarge& operator=(const CTemporaireLarge&) = delete;
    ~CTemporaireLarge() { delete[] m_pTas; }
    wchar_t* p() const { return m_p; }
    size_t n() const { return m_n; }

private:
    // 256 characters where wchar_t has four bytes.
    static constexpr size_t kLocal = 1024 / sizeof(wchar_t);
    wchar_t m_local[kLocal];
    wchar_t* m_pTas = nullptr;
    wchar_t* m_p = m_local;
    size_t m_n;
};

// Resolves n = -1 to the length with the terminator; false when there is
// nothing to convert.
bool bCompteUTF16(const unsigned short* s, int& n) {
    return conversion_detail::bCompteAvecTerminateur(s, n, XALIGN_utf16len, INT_MAX);
}

bool bCompteLarge(const wchar_t* s, int& n) {
    return conversion_detail::bCompteAvecTerminateur(s, n, [](const wchar_t* p) { return std::wcslen(p); }, INT_MAX);
}

// A code point as UTF-16 units; 0 for a value that no unit form holds.
int nUnitesUTF16(wchar_t c) {
    // Must agree with nEcritUTF16, since callers use this count to check the room before writing.
    // A value above 0x10FFFF counts as one unit, the '?' written in its place.
    uint32_t v = static_cast<uint32_t>(c);
    return (v >= 0x10000 && v <= 0x10FFFF) ? 2 : 1;
}

// The caller makes sure of the room, up to two units. A lone surrogate is below 0x10000 and is
// written as it stands.
int nEcritUTF16(wchar_t c, unsigned short* out) {
    uint32_t v = static_cast<uint32_t>(c);
    if (v < 0x10000) {
        out[0] = static_cast<unsigned short>(v);
        return 1;
    }
    if (v <= 0x10FFFF) {
        // 0x1F600 leaves 0xF600: the upper ten bits are 0x3D, giving D83D, and the lower ten
        // 0x200, giving DE00.
        v -= 0x10000;
        out[0] = static_cast<unsigned short>(0xD800 + (v >> 10));
        out[1] = static_cast<unsigned short>(0xDC00 + (v & 0x3FF));
        return 2;
    }
    out[0] = u'?';  // no UTF-16 form, as the UTF-8 encoder does
    return 1;
}

// The character at s[i] of n units, joining a surrogate pair; advances i.
wchar_t cLitUTF16(const unsigned short* s, int n, int& i) {
    // Needs i < n on entry. A surrogate without its partner is returned as it is, so i moves by
    // one there and by two for a pair.
    unsigned short u = s[i++];
    // The i < n test comes before s[i] is read: a high surrogate in the last unit has no partner
    // to look at.
    if (u >= 0xD800 && u <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
        unsigned short b = s[i++];
        // D83D DE00 gives 0x3D * 0x400 + 0x200 + 0x10000 = 0x1F600.
        return static_cast<wchar_t>((u - 0xD800) * 0x400 + (b - 0xDC00) + 0x10000);
    }
    return static_cast<wchar_t>(u);
}

// Position after the sequence at p, within nLeft bytes (SIZE_MAX for a
// zero-terminated text, whose terminator ends every sequence).
const unsigned char* pSuivant(const unsigned char* p, size_t nLeft) {
    // A stray continuation byte takes up to five more with it, so seven bytes 80 make two steps,
    // of six and one. nLeft must be at least 1, or the subtraction on the next line wraps.
    size_t nMax = bSuite(*p) ? 5 : static_cast<size_t>(UTF8_nSequenceLength(*p) - 1);
    if (nMax > nLeft - 1) nMax = nLeft - 1;
    // Starting at 1 moves the position by at least one byte whatever the input, which is what lets
    // the counting loops end.
    size_t k = 1;
    while (k <= nMax && bSuite(p[k])) ++k;
    return p + k;
}

// The bytes a run may still need after filling its output: a run converter
// stops only when the next character does not fit, so with more room than
// the longest character (an ISO-2022 escape and a double byte, a 4-byte
// GB18030 or UTF-8 sequence) left over, the run was complete.
constexpr unsigned long kMargeRun = 16;

using TConvRun = int (*)(unsigned, const char*, unsigned long, char*, unsigned long, unsigned, const char*, int*);

// Shared walk of UTF8ToMultiByte and MultiByteToUTF8 for the pages whose
// ASCII is transparent: bytes below 0x80 are copied, runs of other bytes go
// through pfnRun. Returns the bytes written, or -1 when a run gave nothing;
// bComplet tells whether the whole input was converted.
long lParcoursRuns(TConvRun pfnRun, unsigned nCodePage, const unsigned char* s, unsigned long n, char* out,
                   unsigned long nOut, unsigned nFlags, const char* pszDefault, int* pbDefaultUsed, bool& bComplet) {
    // i is the position in the input and k the one in the output; both stand at the end of a
    // finished run or ASCII byte when the loop starts again.
    unsigned long i = 0, k = 0;
    while (i < n && k < nOut) {
        if (s[i] < 0x80) {
            out[k++] = static_cast<char>(s[i++]);
            continue;
        }
        unsigned long j = i;
        while (j < n && s[j] >= 0x80) ++j;
        const unsigned long nRun = j - i;
        int bUtilise = 0;
        const char* pRun = reinterpret_cast<const char*>(s + i);
        // The loop condition keeps nOut - k above zero. That matters because the run converters
        // take a size of zero as a request to count.
        int r = pfnRun(nCodePage, pRun, nRun, out + k, nOut - k, nFlags, pszDefault, &bUtilise);
        // Zero has two meanings here, and a second call that only counts tells them apart. In
        // 1252, "a" and E9 into two bytes of UTF-8: 'a' is written, the é needs two bytes and one
        // is left, the count is 2, so the walk returns 1 and not a failure.
        if (r <= 0) {
            // Nothing written: the run fails, or its first character does
            // not fit in what is left of the output.
            if (pfnRun(nCodePage, pRun, nRun, nullptr, 0, nFlags, pszDefault, nullptr) <= 0) return -1;
            bComplet = false;
            return static_cast<long>(k);
        }
        if (bUtilise && pbDefaultUsed) *pbDefaultUsed = 1;  // each run clears its own flag
        k += static_cast<unsigned long>(r);
        i = j;
        // A run cut by the end of the output ends the walk: text after it
        // would land behind a hole.
        if (nOut - k <= kMargeRun && pfnRun(nCodePage, pRun, nRun, nullptr, 0, nFlags, pszDefault, nullptr) > r) {
            // With E9 E9 'z' from 1252 into three bytes, the run writes 2 of the 4 bytes it needs.
            // Going on would put the 'z' in the third byte and lose the second é between them.
            bComplet = false;
            return static_cast<long>(k);
        }
    }
    // The loop also ends when the output is exactly full, so only the input position tells whether
    // anything was left over.
    bComplet = i >= n;
    return static_cast<long>(k);
}

}  // namespace

// ---- UTF-8 sequences ----

char* UTF8next(char* p) {
    return const_cast<char*>(UTF8next(static_cast<const char*>(p)));
}

// Moves by the form of the bytes, without decoding: the lead sets how many continuation bytes may
// follow and the first other byte stops the step. On E2 41 it stops at the 'A', whereas
// UTF8_GetNext moves over both bytes.
const char* UTF8next(const char* p) {
    return reinterpret_cast<const char*>(pSuivant(reinterpret_cast<const unsigned char*>(p), SIZE_MAX));
}

int UTF8Len(const char* p) { return static_cast<int>(UTF8next(p) - p); }

// No length limits the reading, so the text must be zero-terminated. UTF8ToWide tests for the
// terminator before it calls this.
wchar_t UTF8_GetNext(const char** pp) {
    wchar_t c;
    *pp += UTF8_nDecodeChar(*pp, SIZE_MAX, c);
    return c;
}

wchar_t UTF8_GetNext(const char** pp, unsigned long* pnLeft) {
    if (*pnLeft == 0) return L'?';
    wchar_t c;
    int k = UTF8_nDecodeChar(*pp, *pnLeft, c);
    // The end of the input cuts the sequence. The count drops to zero while the cursor stays, so a
    // loop on the count ends: E2 82 with two bytes left gives a single '?'.
    if (k == 0) {
        *pnLeft = 0;
        return c;
    }
    // The bytes actually consumed are counted, a stray byte included, so the
    // cursor and the count stay in step.
    *pp += k;
    *pnLeft -= static_cast<unsigned long>(k);
    return c;
}

// Reads through a copy of the pointer, so the caller's position does not move.
wchar_t UTF8ToUTF32(const char* p) {
    const char* q = p;
    return UTF8_GetNext(&q);
}

// n goes in as the bytes available and comes out as the bytes used. A refusal returns 0xFFFFFFFF
// with n = 0, so a caller that advances by n must test for it or it stays in place.
unsigned int UTF8FirstChar(const char* p, int& n) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    int nDispo = n;
    // Cleared before the tests, so that the refusals below need not set it.
    n = 0;
    if (!s || nDispo <= 0) return 0xFFFFFFFFu;
    unsigned b0 = s[0];
    if (b0 < 0x80) {
        n = 1;
        return b0;
    }
    if (nDispo < 2 || !bSuite(s[1])) return 0xFFFFFFFFu;
    // Lead bytes 80 to BF come through here too: 80 80 reads as the value 0 over two bytes.
    if (b0 < 0xE0) {
        n = 2;
        // C3 A9: 3 << 6 is 0xC0, and with 0x29 that gives 0xE9.
        return ((b0 & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    }
    if (nDispo < 3 || !bSuite(s[2])) return 0xFFFFFFFFu;
    if (b0 < 0xF0) {
        n = 3;
        // E2 82 AC: 0x2000, 0x80 and 0x2C give 0x20AC.
        return ((b0 & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    }
    // Leads from F8 up, which the lenient reader accepts as longer forms, are refused here.
    if (b0 >= 0xF8 || nDispo < 4 || !bSuite(s[3])) return 0xFFFFFFFFu;
    n = 4;
    return ((b0 & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
}

// Checks only that each lead has its continuation bytes, so the overlong C0 80 and the surrogate
// ED A0 80 pass. n = -1 measures the text; zero and other negative lengths are valid for a
// non-null s, and a null s only with n = 0.
bool UTF8Valide(const char* s, long n) {
    if (!s) return n == 0;
    if (n == -1) n = static_cast<long>(std::strlen(s));
    if (n < 1) return true;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    long i = 0;
    // A zero ends the check before n: C3 A9 00 80 with n = 4 is valid, as the last byte is not
    // looked at.
    while (i < n && p[i]) {
        unsigned b = p[i];
        int nSuites;
        if (b < 0x80) nSuites = 0;
        else if ((b & 0xE0) == 0xC0) nSuites = 1;
        else if ((b & 0xF0) == 0xE0) nSuites = 2;
        else if ((b & 0xF8) == 0xF0) nSuites = 3;
        else return false;  // stray continuation byte, 0xF8-0xFF
        // Tested before the continuation bytes are read, which keeps the reads within n. E2 82 AC
        // with n = 2 needs two more bytes and has one.
        if (nSuites > n - i - 1) return false;
        for (int j = 1; j <= nSuites; ++j)
            if (!bSuite(p[i + j])) return false;
        i += nSuites + 1;
    }
    return true;
}

// ---- UTF-8 counters ----
// Counted eight bytes at a time once aligned. The word reads may look past
// the terminator, never past the aligned word that holds it (so never into
// another page), which the address checker cannot tell from an overflow.

__attribute__((no_sanitize_address)) size_t StrLenUTF8(const char* s) {
    if (!s) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    size_t n = 0;
    // Byte by byte up to a multiple of 8: the word reads that follow rely on alignment to stay
    // within the page of the terminator.
    for (; !bAligne(p); ++p) {
        if (!*p) return n;
        n += !bSuite(*p);
    }
    for (;; p += 8) {
        // TMot is declared may_alias, which allows these bytes to be read as a 64-bit integer.
        uint64_t w = *reinterpret_cast<const TMot*>(p);
        // A word holding a zero is not counted here, since some of its bytes may lie after the
        // terminator. The byte loop below takes it up again from its start.
        if (bZeroDansMot(w)) break;
        n += static_cast<size_t>(8 - nSuitesMot(w));
    }
    for (; *p; ++p) n += !bSuite(*p);
    return n;
}

// Stops at n bytes or at the first zero, whichever comes first. Unlike StrLenUTF8 it reads a word
// only when all eight bytes are within n.
__attribute__((no_sanitize_address)) int StrNLenUTF8(const char* s, int n) {
    if (!s || n <= 0) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char* pFin = p + n;
    int k = 0;
    for (; p < pFin && !bAligne(p); ++p) {
        if (!*p) return k;
        k += !bSuite(*p);
    }
    for (; pFin - p >= 8; p += 8) {
        uint64_t w = *reinterpret_cast<const TMot*>(p);
        if (bZeroDansMot(w)) break;
        k += 8 - nSuitesMot(w);
    }
    // Takes the last bytes that do not fill a word, as well as the word in which a zero stopped
    // the loop above.
    for (; p < pFin && *p; ++p) k += !bSuite(*p);
    return k;
}

// Counts over exactly n bytes: a zero is one more character here and does not stop the count,
// unlike in StrNLenUTF8.
int NbCharUTF8(const char* s, int n) {
    if (!s || n <= 0) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned char* pFin = p + n;
    int k = 0;
    for (; p < pFin && !bAligne(p); ++p) k += !bSuite(*p);
    for (; pFin - p >= 8; p += 8) k += 8 - nSuitesMot(*reinterpret_cast<const TMot*>(p));
    for (; p < pFin; ++p) k += !bSuite(*p);
    return k;
}

// Counts the steps of UTF8next, not the bytes that start a character. The two differ on malformed
// text: seven bytes 80 give 2 here and 0 in StrLenUTF8.
int UTF8ToWideLen(const char* s) {
    if (!s) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    int k = 0;
    while (*p) {
        p = pSuivant(p, SIZE_MAX);
        ++k;
    }
    return k;
}

unsigned long UTF8ToWideLenTotal(const char* s, unsigned long n) {
    if (!s) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    unsigned long k = 0;
    // i < n gives pSuivant the byte it needs, and n - i keeps a cut sequence inside the input: F0
    // 9F with n = 2 counts as one character. A zero does not end the loop.
    for (unsigned long i = 0; i < n; ++k) i = static_cast<unsigned long>(pSuivant(p + i, n - i) - p);
    return k;
}

int UTF8ByteLen(const wchar_t* s) {
    if (!s) return 0;
    int n = UTF8_nEncodedLength(s, -1);
    // The length asked for with -1 includes the terminator, which is taken off here.
    return n > 0 ? n - 1 : 0;
}

int UTF8ByteLenTotal(const wchar_t* s, int n) {
    if (!s || n < 1) return 0;
    char tampon[4];
    long long total = 0;
    for (int i = 0; i < n; ++i) {
        // A zero within the n characters ends the count and adds its own byte: "ab", a zero and
        // "cd" with n = 5 give 3. Without a zero no terminator is counted.
        if (s[i] == 0) return static_cast<int>(total + 1);
        total += UTF8_nEncodeChar(s[i], tampon);
    }
    // A total that an int cannot hold is returned as 0.
    return total > INT_MAX ? 0 : static_cast<int>(total);
}

// ---- UTF-8 and wide text ----

int UTF8ToWide(wchar_t* out, unsigned long nOut, const char* s) {
    // The result is cut at nOut - 1 characters and always terminated; the value returned leaves
    // the terminator out. "abc" into three places gives "ab" and 2.
    if (!out || nOut == 0) return 0;
    unsigned long k = 0;
    if (s) {
        while (*s && k < nOut - 1) out[k++] = UTF8_GetNext(&s);
    }
    out[k] = 0;
    return static_cast<int>(k);
}

// Adds no terminator of its own. With n = -1 that of the text is converted along with the rest and
// counted, so "ab" gives 3. A missing or empty output returns 0, not the length needed.
int nUTF8ToWide(wchar_t* out, int nOut, const char* s, int n) {
    if (!out || nOut <= 0) return 0;
    return UTF8_nDecode(s, n, out, nOut);
}

// Returns 1 whatever was read, '?' included. Progress shows only in p and nLeft, so a caller loops
// on nLeft.
int nUTF8CharToWide(wchar_t* out, const char*& p, unsigned long& nLeft) {
    *out = UTF8_GetNext(&p, &nLeft);
    return 1;
}

// Has no bound: out must hold UTF8ByteLen(s) + 1 bytes.
int WideToUTF8(char* out, const wchar_t* s) {
    if (!out) return 0;
    int k = 0;
    if (s) {
        for (; *s; ++s) k += UTF8_nEncodeChar(*s, out + k);
    }
    out[k] = 0;
    return k;
}

int WideToUTF8(char* out, unsigned long nOut, const wchar_t* s) {
    if (!out || nOut == 0) return 0;
    int k = 0;
    unsigned long nPlace = nOut - 1;  // the terminator's byte is kept
    if (s && *s && nPlace > 0) {
        size_t len = std::wcslen(s);
        // Only whole characters are written. 'a' and the euro sign need 1 + 3 bytes and the
        // terminator, so with nOut = 4 only the 'a' is kept.
        k = UTF8_nEncode(s, len > INT_MAX ? INT_MAX : static_cast<int>(len), out,
                         nPlace > INT_MAX ? INT_MAX : static_cast<int>(nPlace));
    }
    out[k] = 0;
    return k;
}

// Unlike the bounded WideToUTF8 it reserves nothing for a terminator. The euro sign with n = -1
// fills three bytes and returns 3; with a fourth byte the zero is written and counted too.
int nWideToUTF8(char* out, int nOut, const wchar_t* s, int n) {
    if (!out || nOut <= 0) return 0;
    return UTF8_nEncode(s, n, out, nOut);
}

// out needs five bytes, for the longest sequence and the zero. 0x110000 is written as "?".
int UTF32ToUTF8(wchar_t c, char* out) {
    int k = UTF8_nEncodeChar(c, out);
    out[k] = 0;
    return k;
}

// ---- UTF-16 ----

unsigned long UTF8ToUTF16Len(const char* s, unsigned long n) {
    if (!s) return 0;
    unsigned long k = 0;
    // Ends on malformed input too: the reader either consumes bytes or sets n to zero. A sequence
    // cut by the end counts as the one unit of its '?'.
    while (n > 0) {
        wchar_t c = UTF8_GetNext(&s, &n);
        k += static_cast<unsigned long>(nUnitesUTF16(c));
    }
    return k;
}

unsigned long UTF8ToUTF16(unsigned short* out, unsigned long nOut, const char* s, unsigned long n) {
    if (!out || !s) return 0;
    unsigned long k = 0;
    while (n > 0 && k < nOut) {
        const char* pAvant = s;
        unsigned long nAvant = n;
        wchar_t c = UTF8_GetNext(&s, &n);
        // A surrogate pair is written whole or not at all: U+1F600 with one unit of room writes
        // nothing and returns 0.
        if (static_cast<unsigned long>(nUnitesUTF16(c)) > nOut - k) {
            s = pAvant;
            n = nAvant;
            break;
        }
        k += static_cast<unsigned long>(nEcritUTF16(c, out + k));
    }
    return k;
}

// Without an output, or with nOut = 0, it returns the bytes needed. n = -1 includes the
// terminator: D800 followed by zero gives ED A0 80 00, so 4.
int UTF16ToUtf8(const unsigned short* s, int n, char* out, int nOut) {
    if (!bCompteUTF16(s, n) || nOut < 0) return 0;
    const bool bCompte = !out || nOut == 0;
    char tampon[4];
    // Wider than int, because a unit can take three bytes and the total can pass INT_MAX; it is
    // then returned as 0.
    long long k = 0;
    for (int i = 0; i < n;) {
        wchar_t c = cLitUTF16(s, n, i);
        if (bCompte) {
            k += UTF8_nEncodeChar(c, tampon);
            continue;
        }
        int len = UTF8_nEncodeChar(c, tampon);
        // Encoding into tampon first allows the length to be checked before out is touched, so no
        // partial sequence is written.
        if (len > nOut - k) break;
        std::memcpy(out + k, tampon, static_cast<size_t>(len));
        k += len;
    }
    return k > INT_MAX ? 0 : static_cast<int>(k);
}

int WideCharToUTF16(const wchar_t* s, int n, unsigned short* out, int nOut) {
    if (!bCompteLarge(s, n) || nOut < 0) return 0;
    long long k = 0;
    if (!out || nOut == 0) {
        for (int i = 0; i < n; ++i) k += nUnitesUTF16(s[i]);
        return k > INT_MAX ? 0 : static_cast<int>(k);
    }
    for (int i = 0; i < n; ++i) {
        // 'a' and U+1F600 into two units stop after the 'a', as the pair needs both.
        if (nUnitesUTF16(s[i]) > nOut - k) break;
        k += nEcritUTF16(s[i], out + k);
    }
    return static_cast<int>(k);
}

int UTF16ToWideChar(const unsigned short* s, int n, wchar_t* out, int nOut) {
    if (!bCompteUTF16(s, n) || nOut < 0) return 0;
    // The unit count, an upper bound on the characters: a surrogate pair counts as two here and is
    // written as one.
    if (!out || nOut == 0) return n;
    int k = 0;
    for (int i = 0; i < n && k < nOut;) out[k++] = cLitUTF16(s, n, i);
    return k;
}

int WideCharToUTF32(const wchar_t* s, int n, wchar_t* out, int nOut) {
    if (!bCompteLarge(s, n) || nOut < 0) return 0;
    if (!out || nOut == 0) return n;
    int k = n < nOut ? n : nOut;
    // wchar_t already holds whole code points here, so this is a plain copy, cut at nOut. memmove
    // allows the two buffers to overlap.
    std::memmove(out, s, static_cast<size_t>(k) * sizeof(wchar_t));
    return k;
}

int UTF32ToWideChar(const wchar_t* s, int n, wchar_t* out, int nOut) { return WideCharToUTF32(s, n, out, nOut); }

int MultiByteToUTF16(unsigned nCodePage, unsigned nFlags, const char* s, int n, unsigned short* out, int nOut) {
    nCodePage = nPageEffective(nCodePage);
    // The first call only measures, the second converts into a buffer of that size, and
    // WideCharToUTF16 then writes the units or counts them when there is no output.
    int nLarge = MultiByteToWideChar(nCodePage, nFlags, s, n, nullptr, 0);
    if (nLarge <= 0) return 0;
    CTemporaireLarge tmp(static_cast<size_t>(nLarge));
    if (!tmp.p()) return 0;
    nLarge = MultiByteToWideChar(nCodePage, nFlags, s, n, tmp.p(), nLarge);
    if (nLarge <= 0) return 0;
    return WideCharToUTF16(tmp.p(), nLarge, out, nOut);
}

int UTF16ToMultiByte(unsigned nCodePage, unsigned nFlags, const unsigned short* s, int n, char* out, int nOut,
                     const char* pszDefault, int* pbDefaultUsed) {
    // Cleared before the early returns, so that a failure does not leave the caller's old value in
    // place.
    if (pbDefaultUsed) *pbDefaultUsed = 0;
    nCodePage = nPageEffective(nCodePage);
    if (!bCompteUTF16(s, n)) return 0;
    // n places are enough: a unit gives at most one character, and a pair gives one for two.
    CTemporaireLarge tmp(static_cast<size_t>(n));
    if (!tmp.p()) return 0;
    int nLarge = UTF16ToWideChar(s, n, tmp.p(), n);
    if (nLarge <= 0) return 0;
    return WideCharToMultiByte(nCodePage, nFlags, tmp.p(), nLarge, out, nOut, pszDefault, pbDefaultUsed);
}

int MultiByteToUTF16_CurrentCharset(const char* s, long n, unsigned short* out, long nOut, unsigned nFlags) {
    // The lengths are checked as long values before the casts to int, which could otherwise change
    // them.
    if (n > INT_MAX || nOut > INT_MAX || nOut < 0) return 0;
    return MultiByteToUTF16(static_cast<unsigned>(STR_nGetCurrentCodePage()), nFlags, s, static_cast<int>(n), out,
                            static_cast<int>(nOut));
}

size_t XALIGN_utf16len(const unsigned short* s) {
    if (!s) return 0;
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

int utf16nlen(const unsigned short* s, int n) {
    if (!s || n < 1) return 0;
    int k = 0;
    while (k < n && s[k]) ++k;
    return k;
}

// Stops before the zero and writes neither a terminator nor padding, unlike strncpy. What was in
// out after the copied units stays there.
unsigned short* utf16ncpy(unsigned short* out, const unsigned short* s, unsigned long n) {
    for (unsigned long i = 0; i < n && s[i]; ++i) out[i] = s[i];
    return out;
}

int utf16nicmp(const unsigned short* a, const unsigned short* b, unsigned long n) {
    for (unsigned long i = 0; i < n; ++i) {
        // Case is folded unit by unit and follows the C locale; the halves of a surrogate pair are
        // compared separately.
        wint_t ca = std::towlower(a[i]);
        wint_t cb = std::towlower(b[i]);
        if (ca != cb) return static_cast<int>(ca) - static_cast<int>(cb);
        // Reached only when the two units are equal, so testing a is enough. Without it the loop
        // would read on past both terminators.
        if (a[i] == 0) return 0;  // both ended
    }
    return 0;
}

unsigned short* utf16niutf16(unsigned short* s, const unsigned short* f, unsigned long n) {
    // An empty f is found at the start, before s is looked at, so a null s is then returned as
    // null.
    if (!f || !*f) return s;
    if (!s) return nullptr;
    unsigned long nf = XALIGN_utf16len(f);
    // The match must end within n: if it starts at offset 2 and has two units, n = 4 finds it and
    // n = 3 does not. A zero in s ends the comparison by itself, as f has none in its first nf
    // units.
    for (unsigned long pos = 0; pos < n && s[pos] && n - pos >= nf; ++pos) {
        unsigned long j = 0;
        while (j < nf && std::towlower(s[pos + j]) == std::towlower(f[j])) ++j;
        if (j == nf) return s + pos;
    }
    return nullptr;
}

// ---- Code page and UTF-8 ----

int _UTF8ToMultiByte(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                     unsigned nFlags, const char* pszDefault, int* pbDefaultUsed) {
    if (pbDefaultUsed) *pbDefaultUsed = 0;
    if (!s || n == 0 || n >= INT_MAX || nOut > INT_MAX) return 0;
    // A UTF-8 byte gives at most one character, so n + 1 places hold the whole text.
    CTemporaireLarge tmp(n + 1);
    if (!tmp.p()) return 0;
    int nLarge = UTF8_nDecode(s, static_cast<int>(n), tmp.p(), static_cast<int>(n + 1));
    if (nLarge <= 0) return 0;
    // nOut = 0 passes a null output, which turns the call into a count of the bytes needed;
    // lParcoursRuns relies on this.
    return WideCharToMultiByte(nPageEffective(nCodePage), nFlags, tmp.p(), nLarge, nOut ? out : nullptr,
                               static_cast<int>(nOut), pszDefault, pbDefaultUsed);
}

// bComplet tells a caller whether a larger output could give more. It is false when the output cut
// the text, and true for a finished conversion or for one that failed for a reason other than
// room.
int detail::nUTF8ToMultiByte(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                             unsigned nFlags, const char* pszDefault, int* pbDefaultUsed, bool& bComplet) {
    bComplet = false;
    if (pbDefaultUsed) *pbDefaultUsed = 0;
    if (!out || nOut == 0 || nOut > INT_MAX) return 0;
    if (!s) n = 0;
    nCodePage = nPageEffective(nCodePage);
    if (nCodePage == 65001) {
        // No conversion is needed for 65001, only a copy that keeps a byte for the zero: "abcdef"
        // into four bytes gives "abc", and bComplet is false.
        unsigned long k = n < nOut ? n : nOut - 1;
        std::memmove(out, s ? s : "", k);
        std::memset(out + k, 0, nOut - k);
        bComplet = k == n;
        return static_cast<int>(k);
    }
    long k;
    if (n == 0) {
        k = 0;
        bComplet = true;
    } else if (!bASCIITransparent(nCodePage)) {
        // The text goes through in one piece, since bytes below 0x80 may belong to a character or
        // have another meaning in these pages.
        k = _UTF8ToMultiByte(nCodePage, s, n, out, nOut, nFlags, pszDefault, pbDefaultUsed);
        if (k == 0 && _UTF8ToMultiByte(nCodePage, s, n, nullptr, 0, nFlags, pszDefault, nullptr) <= 0) {
            bComplet = true;  // a failure: a larger output would not help
            return 0;
        }
        // The count is repeated only when little room is left. With more than kMargeRun bytes free
        // the converter cannot have stopped for lack of room.
        bComplet = nOut - static_cast<unsigned long>(k) > kMargeRun ||
                   _UTF8ToMultiByte(nCodePage, s, n, nullptr, 0, nFlags, pszDefault, nullptr) <= k;
    } else {
        k = lParcoursRuns(&_UTF8ToMultiByte, nCodePage, reinterpret_cast<const unsigned char*>(s), n, out, nOut,
                          nFlags, pszDefault, pbDefaultUsed, bComplet);
        if (k < 0) {
            bComplet = true;
            return 0;
        }
    }
    // The zeros also end the text, except when k equals nOut: a full output has no terminator.
    std::memset(out + k, 0, nOut - static_cast<unsigned long>(k));
    return static_cast<int>(k);
}

int UTF8ToMultiByte(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                    unsigned nFlags, const char* pszDefault, int* pbDefaultUsed) {
    bool bComplet;
    return detail::nUTF8ToMultiByte(nCodePage, s, n, out, nOut, nFlags, pszDefault, pbDefaultUsed, bComplet);
}

int UTF8ToMultiByte_CurrentCharset(const char* s, unsigned long n, char* out, unsigned long nOut, unsigned nFlags) {
    return UTF8ToMultiByte(static_cast<unsigned>(STR_nGetCurrentCodePage()), s, n, out, nOut, nFlags, nullptr,
                           nullptr);
}

namespace {
// _MultiByteToUTF8 in the run converters' shape (no default character).
int nRunVersUTF8(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut, unsigned nFlags,
                 const char*, int*) {
    return _MultiByteToUTF8(nCodePage, s, n, out, nOut, nFlags);
}
}  // namespace

int _MultiByteToUTF8(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                     unsigned nFlags) {
    if (!s || n == 0 || n >= INT_MAX || nOut > INT_MAX) return 0;
    CTemporaireLarge tmp(n + 1);
    if (!tmp.p()) return 0;
    int nLarge = MultiByteToWideChar(nPageEffective(nCodePage), nFlags, s, static_cast<int>(n), tmp.p(),
                                     static_cast<int>(n + 1));
    if (nLarge <= 0) return 0;
    // The second half of the conversion takes no flags: nFlags belongs to the reading of the code
    // page.
    return WideCharToMultiByte(65001, 0, tmp.p(), nLarge, nOut ? out : nullptr, static_cast<int>(nOut), nullptr,
                               nullptr);
}

int MultiByteToUTF8(unsigned nCodePage, const char* s, unsigned long n, char* out, unsigned long nOut,
                    unsigned nFlags) {
    if (!out || nOut == 0 || nOut > INT_MAX) return 0;
    if (!s) n = 0;
    nCodePage = nPageEffective(nCodePage);
    if (nCodePage == 65001) {
        // At most nOut - 1 bytes, so that the copy is always terminated.
        unsigned long k = n < nOut - 1 ? n : nOut - 1;
        std::memmove(out, s ? s : "", k);
        std::memset(out + k, 0, nOut - k);
        // The length stops at the first zero although the bytes after it were copied: "ab", a zero
        // and "cd" return 2, with "cd" still in out.
        return static_cast<int>(std::strlen(out));
    }
    long k;
    if (n == 0) {
        k = 0;
    } else if (!bASCIITransparent(nCodePage)) {
        k = _MultiByteToUTF8(nCodePage, s, n, out, nOut, nFlags);
        // Zero with a positive count means that the first character did not fit. That case goes on
        // to the zero fill and leaves an empty text.
        if (k == 0 && _MultiByteToUTF8(nCodePage, s, n, nullptr, 0, nFlags) <= 0) return 0;
    } else {
        bool bComplet;
        k = lParcoursRuns(&nRunVersUTF8, nCodePage, reinterpret_cast<const unsigned char*>(s), n, out, nOut, nFlags,
                          nullptr, nullptr, bComplet);
        if (k < 0) return 0;
    }
    std::memset(out + k, 0, nOut - static_cast<unsigned long>(k));
    return static_cast<int>(k);
}

int MultiByteToUTF8_CurrentCharset(const char* s, unsigned long n, char* out, unsigned long nOut, unsigned nFlags) {
    return MultiByteToUTF8(static_cast<unsigned>(STR_nGetCurrentCodePage()), s, n, out, nOut, nFlags);
}

void WideCharToANSI(char* out, int nOut, const wchar_t* s) {
    if (!out || nOut <= 0) return;
    int k = 0;
    if (s) {
        // Keeps the low byte of each character and uses no code page: U+20AC becomes AC.
        for (; k < nOut - 1 && s[k]; ++k) out[k] = static_cast<char>(s[k]);
    }
    out[k] = 0;
}

void ANSIToWideChar(wchar_t* out, int nOut, const char* s) {
    if (!out || nOut <= 0) return;
    int k = 0;
    if (s) {
        // The byte is widened as a signed value, so E9 becomes -0x17, not U+00E9. Its low byte is
        // still E9, and WideCharToANSI gives it back.
        for (; k < nOut - 1 && s[k]; ++k) out[k] = static_cast<wchar_t>(static_cast<signed char>(s[k]));
    }
    out[k] = 0;
}

// ---- Wide text at any address ----

namespace {
inline uint32_t nLitNonAligne(const char* p) {
    uint32_t c;
    // memcpy reads the four bytes at any address, where a wchar_t pointer would have to be
    // aligned.
    std::memcpy(&c, p, sizeof(c));
    return c;
}
}  // namespace

size_t __UNALIGNED__UNICODE__STRLEN__(const char* p) {
    if (!p) return 0;
    size_t n = 0;
    while (nLitNonAligne(p + n * 4)) ++n;
    return n;
}

char* __UNALIGNED__UNICODE__STRCPY__(char* out, const char* s) {
    size_t n = __UNALIGNED__UNICODE__STRLEN__(s);
    // The + 1 takes the terminator along. out must hold (n + 1) * 4 bytes.
    std::memmove(out, s, (n + 1) * 4);
    return out;
}

// Follows strncpy, in four-byte characters: a shorter text is padded with zeros up to n, and a
// text of n characters or more gets no terminator.
char* __UNALIGNED__UNICODE__STRNCPY__(char* out, const char* s, int n) {
    if (n <= 0) return out;
    size_t i = 0;
    for (; i < static_cast<size_t>(n); ++i) {
        uint32_t c = nLitNonAligne(s + i * 4);
        if (!c) break;
        std::memcpy(out + i * 4, &c, 4);
    }
    // out + i * 4 is the first place not copied. When i has reached n the size is zero and nothing
    // is written.
    std::memset(out + i * 4, 0, (static_cast<size_t>(n) - i) * 4);
    return out;
}
