#include "base/text/UTF8.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "base/text/detail/UTF8Voie.h"

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#define KV_UTF8_AVX2 1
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
// One character read at p[i] by the lenient rules, with at least six bytes
// ahead so that no end test is needed (a zero byte still ends a sequence
// early). Branches on the length beat a branch-free step here: the next
// position would wait on the lead byte's load, where a predicted branch does
// not.
inline wchar_t cLitSequence(const unsigned char* p, int& i) {
    const unsigned b = p[i];
    if (b < 0x80) {
        i += 1;
        return static_cast<wchar_t>(b);
    }
    if (b < 0xC0) {  // stray continuation byte
        i += 1;
        return L'?';
    }
    if (b < 0xE0) {
        const unsigned b1 = p[i + 1];
        if (b1 == 0) {
            i += 1;
            return static_cast<wchar_t>(b & 0x1F);
        }
        i += 2;
        return static_cast<wchar_t>((b & 0x1F) << 6 | (b1 & 0x3F));
    }
    if (b < 0xF0) {
        const unsigned b1 = p[i + 1];
        const unsigned b2 = p[i + 2];
        if (b1 == 0) {
            i += 1;
            return static_cast<wchar_t>(b & 0x0F);
        }
        if (b2 == 0) {
            i += 2;
            return static_cast<wchar_t>((b & 0x0F) << 6 | (b1 & 0x3F));
        }
        i += 3;
        return static_cast<wchar_t>((b & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
    }
    wchar_t c;
    i += UTF8_nDecodeChar(reinterpret_cast<const char*>(p + i), 6, c);
    return c;
}

// The baseline loop, from i until i reaches iFin or fewer than 16 bytes or
// 16 places are left. Sixteen bytes are looked at together: a block without
// a byte of 0x80 or more is widened whole, otherwise its leading ASCII bytes
// are, and the sequences that follow are read one at a time. With bEcrit
// false it only counts. Writes nothing past the characters it counts.
template <bool bEcrit>
void DecodeSSE2(const unsigned char* p, int n, int& iRef, wchar_t* out, int cap, int& kRef, int iFin) {
#if defined(__SSE2__)
    int i = iRef;
    int k = kRef;
    const __m128i zero = _mm_setzero_si128();
    while (i < iFin && n - i >= 16 && cap - k >= 16) {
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
        // Short ASCII runs and sequences, while six bytes remain (the
        // longest sequence).
        while (n - i >= 6 && k < cap && i < iFin) {
            const unsigned b = p[i];
            const wchar_t c = cLitSequence(p, i);
            if constexpr (bEcrit) out[k] = c;
            ++k;
            // Back to the block test once a run of ASCII may have started.
            if (b >= 0x80 && i < n && p[i] < 0x80) break;
        }
    }
    iRef = i;
    kRef = k;
#else
    (void)p, (void)n, (void)iRef, (void)out, (void)cap, (void)kRef, (void)iFin;
#endif
}

#if defined(KV_UTF8_AVX2)
// ---- The vector decoder (AVX2) ----
//
// It takes 64 bytes at a time and decodes them only where their lead and
// continuation bytes are well placed: each lead of C0-F7 followed by exactly
// the continuation bytes its length asks for, no stray continuation byte, no
// five- or six-byte form. There the lenient reading takes the same bytes for
// each character and joins their bits the same way (overlong forms,
// surrogates and values up to 0x1FFFFF included), so the output is the
// scalar loop's. Any other block is refused and goes through the scalar loop.
//
// A block is cut into four windows of at most 15 bytes, each ending where a
// character starts, so that no window splits a character. In a window the
// positions of the character starts are gathered from a table per byte of
// the start mask; each character's bytes are then shuffled, last byte first,
// into a 32-bit lane (bytes of the previous character zeroed), their marker
// bits taken off, and the 6-bit groups joined by two multiply-adds.

#define KV_CIBLE_AVX2 __attribute__((target("avx2,bmi,popcnt,lzcnt")))

// Input bytes a block needs ahead of its start, and output places: a block
// reads 64 bytes, consumes up to 60 and writes up to 60 characters plus 16
// (a window stores whole 8-lane vectors). The places past the characters a
// block writes are overwritten by the next characters decoded: the margins
// leave at least 68 bytes (so at least 11 characters, one per six bytes at
// worst) and 36 places after a block, more than the 7 places it may spoil.
constexpr int kAvanceAVX2 = 128;
constexpr int kPlaceAVX2 = 96;

struct STablesBlocs {
    // Positions of the bits set in a byte, ascending, padded with 8.
    uint8_t pos[256][8];
    // Joins the positions of two bytes of a mask (the second's placed in
    // the upper half, 8 added): for c bits set in the first byte, its c
    // positions, then the second byte's.
    uint8_t joint[9][16];
};

constexpr STablesBlocs TablesBlocs() {
    STablesBlocs t{};
    for (int m = 0; m < 256; ++m) {
        int c = 0;
        for (int b = 0; b < 8; ++b)
            if (m >> b & 1) t.pos[m][c++] = static_cast<uint8_t>(b);
        for (; c < 8; ++c) t.pos[m][c] = 8;
    }
    for (int c = 0; c <= 8; ++c)
        for (int j = 0; j < 16; ++j)
            t.joint[c][j] = static_cast<uint8_t>(j < c ? j : j - c < 8 ? 8 + j - c : 0x80);
    return t;
}

alignas(64) constexpr STablesBlocs gTablesBlocs = TablesBlocs();

#define KV_X2(...) _mm256_setr_epi8(__VA_ARGS__, __VA_ARGS__)

// The marker bits of each byte, by its high nibble: subtracting them leaves
// the payload (ASCII 7 bits, continuation 6, leads 5, 4 or 3).
KV_CIBLE_AVX2 inline __m256i Charge(const unsigned char* q) {
    const __m256i w = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
    const __m256i kMarques = KV_X2(0, 0, 0, 0, 0, 0, 0, 0, char(0x80), char(0x80), char(0x80), char(0x80),
                                   char(0xC0), char(0xC0), char(0xE0), char(0xF0));
    const __m256i nib = _mm256_and_si256(_mm256_srli_epi16(w, 4), _mm256_set1_epi8(0x0F));
    return _mm256_sub_epi8(w, _mm256_shuffle_epi8(kMarques, nib));
}

// Eight characters of a window: d holds the start positions (both halves),
// entry r the start of the r-th character and entry r+1 the next one's;
// pDebut and pSuivant pick, for each byte of a lane, the start of its
// character and of the next one; w is the window's payload in both halves.
KV_CIBLE_AVX2 inline void Tour(__m256i d, __m256i w, __m256i pDebut, __m256i pSuivant, wchar_t* out) {
    const __m256i debut = _mm256_shuffle_epi8(d, pDebut);
    // Lane byte t takes the byte t places before the character's last one.
    const __m256i brut = _mm256_sub_epi8(_mm256_shuffle_epi8(d, pSuivant), _mm256_set1_epi32(0x04030201));
    // Before the start: index with the top bit set, which gives zero.
    const __m256i idx = _mm256_or_si256(brut, _mm256_cmpgt_epi8(debut, brut));
    const __m256i g = _mm256_shuffle_epi8(w, idx);
    // b0 + 64*b1 and b2 + 64*b3, then the low pair + 4096 * the high pair.
    const __m256i paires = _mm256_maddubs_epi16(g, _mm256_set1_epi16(0x4001));
    const __m256i v = _mm256_madd_epi16(paires, _mm256_set1_epi32(0x10000001));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
}

// Decodes the window at q: m has bit j set for each character starting at
// j, up to the bit of the character that follows the window (at most bit
// 15). Writes the window's characters, and junk up to 16 places; returns the
// character count.
KV_CIBLE_AVX2 inline int nFenetre(const unsigned char* q, unsigned m, wchar_t* out) {
    const unsigned m0 = m & 0xFF;
    const unsigned m1 = m >> 8;
    const int nCar = __builtin_popcount(m) - 1;
    const __m128i bas = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(gTablesBlocs.pos[m0]));
    const __m128i haut = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(gTablesBlocs.pos[m1])),
                                      _mm_set1_epi8(8));
    const __m128i joint = _mm_load_si128(reinterpret_cast<const __m128i*>(gTablesBlocs.joint[__builtin_popcount(m0)]));
    const __m256i d = _mm256_broadcastsi128_si256(_mm_shuffle_epi8(_mm_unpacklo_epi64(bas, haut), joint));
    const __m256i w = Charge(q);
    Tour(d, w,
         _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7),
         _mm256_setr_epi8(1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8),
         out);
    if (nCar > 8)
        Tour(d, w,
             _mm256_setr_epi8(8, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14,
                              14, 14, 14, 15, 15, 15, 15),
             _mm256_setr_epi8(9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14,
                              15, 15, 15, 15, char(0x80), char(0x80), char(0x80), char(0x80)),
             out + 8);
    return nCar;
}

// Masks of 32 bytes: character starts (ASCII or lead), bytes of E0 or more,
// of F0 or more, of F8 or more.
struct SMasques {
    uint64_t debut, e0, f0, f8;
};

KV_CIBLE_AVX2 inline SMasques Masques(__m256i v) {
    const __m256i x = _mm256_xor_si256(v, _mm256_set1_epi8(char(0x80)));  // signed order of the unsigned bytes
    return {
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(v, _mm256_set1_epi8(-65)))),
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(x, _mm256_set1_epi8(0x5F)))),
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(x, _mm256_set1_epi8(0x6F)))),
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(x, _mm256_set1_epi8(0x77)))),
    };
}

// End of the window that starts at o: the last character start in o+1 ..
// o+15 (o itself when there is none).
KV_CIBLE_AVX2 inline int nFinFenetre(uint64_t debut, int o) {
    return o + 63 - static_cast<int>(_lzcnt_u64(((debut >> o) & 0xFFFE) | 1));
}

// Decodes blocks from i while the input and the output leave the margins
// above. Returns false when a block is refused
// (i and k are then at its start), true when the margins ran out.
template <bool bEcrit>
KV_CIBLE_AVX2 bool bBlocsAVX2(const unsigned char* p, int n, int& iRef, wchar_t* out, int cap, int& kRef) {
    int i = iRef;
    int k = kRef;
    bool bFin = true;
    while (n - i >= kAvanceAVX2 && cap - k >= kPlaceAVX2) {
        const unsigned char* q = p + i;
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        const unsigned h0 = static_cast<unsigned>(_mm256_movemask_epi8(v0));
        if (h0 == 0) {  // 32 ASCII bytes
            if constexpr (bEcrit) {
                for (int j = 0; j < 4; ++j)
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 8 * j),
                                        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + 8 * j))));
            }
            i += 32;
            k += 32;
            continue;
        }
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
        const SMasques a = Masques(v0);
        const SMasques b = Masques(v1);
        const uint64_t debut = a.debut | b.debut << 32;
        const uint64_t suite = ~debut;  // continuation bytes
        const uint64_t hors = (static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(v1))) << 32 | h0);
        // Bytes that must be continuation bytes: one after each lead, two
        // after E0-FF, three after F0-FF.
        const uint64_t attendu = (debut & hors) << 1 | (a.e0 | b.e0 << 32) << 2 | (a.f0 | b.f0 << 32) << 3;
        const int o1 = nFinFenetre(debut, 0);
        const int o2 = nFinFenetre(debut, o1);
        const int o3 = nFinFenetre(debut, o2);
        const int o4 = nFinFenetre(debut, o3);
        // A window with no start after its first byte stops the others at
        // the same place: o4 == o3. Up to o4 the continuation bytes must be
        // exactly the expected ones (a character cut at o4 would expect one
        // there), and no lead byte may start a five- or six-byte form.
        const uint64_t f8 = a.f8 | b.f8 << 32;
        if (o4 == o3 || (((attendu ^ suite) & ((uint64_t{2} << o4) - 1)) | (f8 & ((uint64_t{1} << o4) - 1))) != 0) {
            bFin = false;
            break;
        }
        if constexpr (bEcrit) {
            k += nFenetre(q, static_cast<unsigned>(debut & ((2u << o1) - 1)), out + k);
            k += nFenetre(q + o1, static_cast<unsigned>((debut >> o1) & ((2u << (o2 - o1)) - 1)), out + k);
            k += nFenetre(q + o2, static_cast<unsigned>((debut >> o2) & ((2u << (o3 - o2)) - 1)), out + k);
            k += nFenetre(q + o3, static_cast<unsigned>((debut >> o3) & ((2u << (o4 - o3)) - 1)), out + k);
        } else {
            k += __builtin_popcountll(debut & ((uint64_t{1} << o4) - 1));
        }
        i += o4;
    }
    iRef = i;
    kRef = k;
    return bFin;
}

#undef KV_X2

bool bMachineAVX2() {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("bmi") || !__builtin_cpu_supports("popcnt"))
        return false;
    unsigned a, b, c, d;
    // LZCNT (ABM) is reported in the extended leaf, bit 5 of ECX.
    return __get_cpuid(0x80000001, &a, &b, &c, &d) && (c & (1u << 5)) != 0;
}
#else
bool bMachineAVX2() { return false; }
#endif

utf8_detail::EVoie eVoieMachine() {
    static const utf8_detail::EVoie e = bMachineAVX2() ? utf8_detail::EVoie::AVX2 : utf8_detail::EVoie::SSE2;
    return e;
}

// The path in use; -1 until the first call picks the machine's.
std::atomic<int> gnVoie{-1};

utf8_detail::EVoie eVoieCourante() {
    int v = gnVoie.load(std::memory_order_relaxed);
    if (v < 0) {
        v = static_cast<int>(eVoieMachine());
        gnVoie.store(v, std::memory_order_relaxed);
    }
    return static_cast<utf8_detail::EVoie>(v);
}

// The decoder's main loop: vector blocks where the processor has them and
// the text is well-formed, the baseline loop elsewhere (for a while after a
// refused block), the one-character reader for the last bytes, which knows
// about sequences cut by the end. With bEcrit false it only counts.
template <bool bEcrit>
int nDecodeBoucle(const unsigned char* p, int n, wchar_t* out, int cap) {
    int i = 0;
    int k = 0;
#if defined(KV_UTF8_AVX2)
    if (eVoieCourante() == utf8_detail::EVoie::AVX2) {
        while (n - i >= kAvanceAVX2 && cap - k >= kPlaceAVX2) {
            if (bBlocsAVX2<bEcrit>(p, n, i, out, cap, k)) break;
            // A refused block: 64 bytes without the vector decoder.
            DecodeSSE2<bEcrit>(p, n, i, out, cap, k, i + 64);
        }
    }
#endif
    DecodeSSE2<bEcrit>(p, n, i, out, cap, k, n);
    while (i < n && k < cap) {
        wchar_t c;
        bLitCaractere(p, n, i, c);
        if constexpr (bEcrit) out[k] = c;
        ++k;
    }
    return k;
}
}  // namespace

namespace utf8_detail {
EVoie eVoie() { return eVoieCourante(); }

bool bForceVoie(EVoie e) {
    if (e == EVoie::AVX2 && eVoieMachine() != EVoie::AVX2) return false;
    gnVoie.store(static_cast<int>(e), std::memory_order_relaxed);
    return true;
}

void RetablitVoie() { gnVoie.store(static_cast<int>(eVoieMachine()), std::memory_order_relaxed); }
}  // namespace utf8_detail

int UTF8_nDecodedLength(const char* s, int n) {
    if (!bCompte(s, n)) return 0;
    return nDecodeBoucle<false>(reinterpret_cast<const unsigned char*>(s), n, nullptr, INT_MAX);
}

int UTF8_nDecode(const char* s, int n, wchar_t* out, int cap) {
    if (!out || cap == 0) return UTF8_nDecodedLength(s, n);
    if (cap < 0 || !bCompte(s, n)) return 0;
    return nDecodeBoucle<true>(reinterpret_cast<const unsigned char*>(s), n, out, cap);
}
