#include "base/text/UTF8.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
int LongueurEncodee(wchar_t c) {
    uint32_t v = static_cast<uint32_t>(c);
    if (v < 0x80) return 1;
    if (v < 0x800) return 2;
    if (v < 0x10000) return 3;
    if (v <= 0x10FFFF) return 4;
    return 1;  // written as '?'
}

// Resolves a -1 count to the length with the terminator; false when the
// arguments give nothing to convert.
template <typename T>
bool bCompte(const T* s, int& n) {
    if (!s || n == 0 || n < -1) return false;
    if (n == -1) {
        size_t len;
        if constexpr (sizeof(T) == 1) len = std::strlen(s);
        else len = std::wcslen(s);
        if (len >= INT_MAX) return false;
        n = static_cast<int>(len) + 1;
    }
    return true;
}

// Reads one character at s[i] with n bytes in all; advances i. Returns false
// when a sequence is cut by the end of the input: c is then '?' and i is n.
bool bLitCaractere(const unsigned char* s, int n, int& i, wchar_t& c) {
    int k = UTF8_nDecodeChar(reinterpret_cast<const char*>(s + i), static_cast<size_t>(n - i), c);
    if (k == 0) {
        i = n;
        return false;
    }
    i += k;
    return true;
}
}  // namespace

int UTF8_nSequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    if (b < 0xFC) return 5;
    return 6;
}

int UTF8_nDecodeChar(const char* s, size_t nLeft, wchar_t& c) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    unsigned char b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b < 0xC0) {  // stray continuation byte
        c = L'?';
        return 1;
    }
    size_t len = static_cast<size_t>(UTF8_nSequenceLength(b));
    if (len > nLeft) {
        c = L'?';
        return 0;
    }
    static constexpr unsigned char kMasque[7] = {0, 0, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    uint32_t v = b & kMasque[len];
    size_t j = 1;
    for (; j < len; ++j) {
        unsigned char nb = p[j];
        if (nb == 0) break;  // the zero stays to be read as a character
        v = (v << 6) | (nb & 0x3F);
    }
    c = static_cast<wchar_t>(v);
    return static_cast<int>(j);
}

int UTF8_nEncodeChar(wchar_t c, char* out) {
    uint32_t v = static_cast<uint32_t>(c);
    if (v < 0x80) {
        out[0] = static_cast<char>(v);
        return 1;
    }
    if (v < 0x800) {
        out[0] = static_cast<char>(0xC0 | (v >> 6));
        out[1] = static_cast<char>(0x80 | (v & 0x3F));
        return 2;
    }
    if (v < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (v >> 12));
        out[1] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (v & 0x3F));
        return 3;
    }
    if (v <= 0x10FFFF) {
        out[0] = static_cast<char>(0xF0 | (v >> 18));
        out[1] = static_cast<char>(0x80 | ((v >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (v & 0x3F));
        return 4;
    }
    out[0] = '?';
    return 1;
}

int UTF8_nEncodedLength(const wchar_t* s, int n) {
    if (!bCompte(s, n)) return 0;
    long long total = 0;
    for (int i = 0; i < n; ++i) total += LongueurEncodee(s[i]);
    return total > INT_MAX ? 0 : static_cast<int>(total);
}

int UTF8_nEncode(const wchar_t* s, int n, char* out, int cap) {
    if (!out || cap == 0) return UTF8_nEncodedLength(s, n);
    if (cap < 0 || !bCompte(s, n)) return 0;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (LongueurEncodee(s[i]) > cap - k) break;  // whole sequences only
        k += UTF8_nEncodeChar(s[i], out + k);
    }
    return k;
}

namespace {
// The decoder's main loop. Sixteen bytes are looked at together: a block
// without a byte of 0x80 or more is widened whole, otherwise its leading
// ASCII bytes are, and the sequences that follow are read with at least six
// bytes ahead, so that no end test is needed there (a zero byte still ends a
// sequence early). The last bytes go through the one-character reader, which
// knows about sequences cut by the end. With bEcrit false it only counts.
template <bool bEcrit>
int nDecodeBoucle(const unsigned char* p, int n, wchar_t* out, int cap) {
    int i = 0;
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (n - i >= 16 && cap - k >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (m == 0 || (m & 0xF) == 0) {
            // At least four ASCII bytes: widen them four at a time.
            const int nA = m == 0 ? 16 : __builtin_ctz(m);
            if constexpr (bEcrit) {
                const __m128i bas = _mm_unpacklo_epi8(v, zero);
                const __m128i haut = _mm_unpackhi_epi8(v, zero);
                __m128i* q = reinterpret_cast<__m128i*>(out + k);
                _mm_storeu_si128(q, _mm_unpacklo_epi16(bas, zero));
                if (nA >= 8) _mm_storeu_si128(q + 1, _mm_unpackhi_epi16(bas, zero));
                if (nA >= 12) _mm_storeu_si128(q + 2, _mm_unpacklo_epi16(haut, zero));
                if (nA == 16) _mm_storeu_si128(q + 3, _mm_unpackhi_epi16(haut, zero));
                for (int j = nA & ~3; j < nA; ++j) out[k + j] = p[i + j];
            }
            i += nA;
            k += nA;
            if (nA == 16) continue;
        }
        // Short ASCII runs and sequences, one character at a time, while six
        // bytes remain (the longest sequence). Branches on the length beat a
        // branch-free step here: the next position would wait on the lead
        // byte's load, where a predicted branch does not.
        while (n - i >= 6 && k < cap) {
            const unsigned b = p[i];
            wchar_t c;
            if (b < 0x80) {
                c = static_cast<wchar_t>(b);
                i += 1;
            } else if (b < 0xC0) {  // stray continuation byte
                c = L'?';
                i += 1;
            } else if (b < 0xE0) {
                const unsigned b1 = p[i + 1];
                if (b1 == 0) {
                    c = static_cast<wchar_t>(b & 0x1F);
                    i += 1;
                } else {
                    c = static_cast<wchar_t>((b & 0x1F) << 6 | (b1 & 0x3F));
                    i += 2;
                }
            } else if (b < 0xF0) {
                const unsigned b1 = p[i + 1];
                const unsigned b2 = p[i + 2];
                if (b1 == 0) {
                    c = static_cast<wchar_t>(b & 0x0F);
                    i += 1;
                } else if (b2 == 0) {
                    c = static_cast<wchar_t>((b & 0x0F) << 6 | (b1 & 0x3F));
                    i += 2;
                } else {
                    c = static_cast<wchar_t>((b & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
                    i += 3;
                }
            } else {
                i += UTF8_nDecodeChar(reinterpret_cast<const char*>(p + i), static_cast<size_t>(n - i), c);
            }
            if constexpr (bEcrit) out[k] = c;
            ++k;
            // Back to the block test once a run of ASCII may have started.
            if (b >= 0x80 && i < n && p[i] < 0x80) break;
        }
    }
#endif
    while (i < n && k < cap) {
        wchar_t c;
        bLitCaractere(p, n, i, c);
        if constexpr (bEcrit) out[k] = c;
        ++k;
    }
    return k;
}
}  // namespace

int UTF8_nDecodedLength(const char* s, int n) {
    if (!bCompte(s, n)) return 0;
    return nDecodeBoucle<false>(reinterpret_cast<const unsigned char*>(s), n, nullptr, INT_MAX);
}

int UTF8_nDecode(const char* s, int n, wchar_t* out, int cap) {
    if (!out || cap == 0) return UTF8_nDecodedLength(s, n);
    if (cap < 0 || !bCompte(s, n)) return 0;
    return nDecodeBoucle<true>(reinterpret_cast<const unsigned char*>(s), n, out, cap);
}
