#include "base/text/STRCP1252.h"

#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Code points of bytes 0x80-0x9F. The five bytes that the Windows table
// leaves undefined keep their own value on purpose (iconv and most codecs
// reject them): texts stored by earlier versions hold such bytes and must
// read back the same. They do not convert back (see STR_bIsCp1252).
constexpr wchar_t kHaut[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

bool bVersCP1252(wchar_t c, unsigned char& b) {
    if ((c >= 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF)) {
        b = static_cast<unsigned char>(c);
        return true;
    }
    if (c < 0x100) return false;  // U+0080-U+009F and negative values
    for (int i = 0; i < 32; ++i) {
        if (kHaut[i] == c) {
            b = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}
}  // namespace

wchar_t STR_FromCP1252(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kHaut[b - 0x80] : static_cast<wchar_t>(b);
}

char STR_ToCP1252(wchar_t c, char dflt, int* pUsed) {
    unsigned char b;
    if (bVersCP1252(c, b)) return static_cast<char>(b);
    if (pUsed) *pUsed = 1;
    return dflt;
}

int STR_CP1252ToWideChar(const char* src, int n, wchar_t* dst, int cap) {
    if (!src || n == 0 || n < -1 || cap < 0) return 0;
    if (n == -1) {
        size_t len = std::strlen(src) + 1;
        if (len > 0x7FFFFFFF) return 0;
        n = static_cast<int>(len);
    }
    if (!dst || cap == 0) return n;
    const int k = n < cap ? n : cap;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: every byte widens to itself except 0x80-0x9F,
    // which the table then puts right.
    const __m128i zero = _mm_setzero_si128();
    const __m128i limite = _mm_set1_epi8(static_cast<char>(0xA0));
    for (; k - i >= 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i bas = _mm_unpacklo_epi8(v, zero);
        const __m128i haut = _mm_unpackhi_epi8(v, zero);
        __m128i* q = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(q, _mm_unpacklo_epi16(bas, zero));
        _mm_storeu_si128(q + 1, _mm_unpackhi_epi16(bas, zero));
        _mm_storeu_si128(q + 2, _mm_unpacklo_epi16(haut, zero));
        _mm_storeu_si128(q + 3, _mm_unpackhi_epi16(haut, zero));
        // As signed bytes, 0x80-0x9F are exactly those below 0xA0 (-96).
        for (unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, limite))); m; m &= m - 1) {
            const int j = i + __builtin_ctz(m);
            dst[j] = kHaut[static_cast<unsigned char>(src[j]) - 0x80];
        }
    }
#endif
    for (; i < k; ++i) dst[i] = STR_FromCP1252(static_cast<unsigned char>(src[i]));
    return k;
}

int STR_WideCharToCP1252(const wchar_t* src, int n, char* dst, int cap, const char* pDefault, int* pUsed) {
    if (pUsed) *pUsed = 0;
    if (!src || n == 0 || n < -1 || cap < 0) return 0;
    if (n == -1) {
        size_t len = std::wcslen(src) + 1;
        if (len > 0x7FFFFFFF) return 0;
        n = static_cast<int>(len);
    }
    if (!dst || cap == 0) {
        // Counting only: still tell the caller whether the default would be used.
        if (pUsed) {
            for (int i = 0; i < n; ++i) {
                if (!STR_bIsCp1252(src[i])) {
                    *pUsed = 1;
                    break;
                }
            }
        }
        return n;
    }
    const char cDefaut = pDefault ? *pDefault : '?';
    int k = n < cap ? n : cap;
    for (int i = 0; i < k; ++i) {
        unsigned char b;
        if (bVersCP1252(src[i], b)) {
            dst[i] = static_cast<char>(b);
        } else {
            dst[i] = cDefaut;
            if (pUsed) *pUsed = 1;
        }
    }
    return k;
}

bool STR_bIsCp1252(wchar_t c) {
    unsigned char b;
    return bVersCP1252(c, b);
}

bool STR_bIsCp1252(wchar_t c, unsigned char* pByte) {
    unsigned char b;
    if (!bVersCP1252(c, b)) return false;
    if (pByte) *pByte = b;
    return true;
}

bool STR_bIsCp1252(const wchar_t* s) {
    if (!s) return true;
    for (; *s; ++s) {
        if (!STR_bIsCp1252(*s)) return false;
    }
    return true;
}
