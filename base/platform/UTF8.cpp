#include "base/platform/UTF8.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "base/platform/detail/UTF8Voie.h"

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>

#include "base/platform/Processeur.h"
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
        // A run of ASCII characters (most of a statement or a name) copied
        // byte for byte, as far as the room goes.
        if (static_cast<uint32_t>(s[i]) < 0x80) {
            const int nFin = std::min(n, i + (cap - k));
            while (i < nFin && static_cast<uint32_t>(s[i]) < 0x80) out[k++] = static_cast<char>(s[i++]);
            if (i == n || k == cap) break;
        }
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
// It takes 32 bytes at a time and decodes them only where their lead and
// continuation bytes are well placed: each lead of C0-F7 followed by exactly
// the continuation bytes its length asks for, no stray continuation byte, no
// five- or six-byte form. There the lenient reading takes the same bytes for
// each character and joins their bits the same way (overlong forms,
// surrogates and values up to 0x1FFFFF included), so the output is the
// scalar loop's. Any other block is refused and goes through the scalar loop.
//
// Each character is produced at its last byte: the 32-bit lane of byte j
// takes bytes j-3..j, those before the character's lead are cleared by its
// length, the 6-bit groups are joined by two multiply-adds and the marker
// bits taken off, then the lanes of the last bytes are packed together. A
// character that straddles two blocks is produced by the second one, so the
// blocks go at fixed steps whatever the characters.

#define KV_CIBLE_AVX2 __attribute__((target("avx2,bmi,popcnt,lzcnt")))

// Input bytes a block needs from its start (it reads up to byte 36), and
// output places (it writes up to 32 characters). Blocks store their lanes by
// eight, up to 7 places past the characters written, while the margins of
// the second pair hold: those places are then overwritten by the next
// characters decoded, as the margins leave at least 48 bytes (so at least 8
// characters, one per six bytes at worst) and 16 places after the block.
// Closer to the end, the lanes are stored under a mask, only those written.
constexpr int kLuAVX2 = 40;
constexpr int kEcritAVX2 = 32;
constexpr int kAvanceAVX2 = 80;
constexpr int kPlaceAVX2 = 48;

struct STablesBlocs {
    // Positions of the bits set in a byte, ascending, padded with 0: the
    // lanes to keep for a byte of the last-byte mask.
    uint8_t pos[256][8];
    // By the count d of continuation bytes in a character, indexed by -d
    // modulo 8 (0, 7, 6, 5): the bytes of the lane to keep, and the marker
    // bits that the multiply-adds join with the payload (C0 80, E0 80 80,
    // F0 80 80 80).
    alignas(32) uint32_t garde[8];
    alignas(32) uint32_t marques[8];
    // Thresholds of the block test, one byte repeated: a byte above BF, DF,
    // EF asks for a continuation byte 1, 2, 3 bytes on; above F7, a five-
    // or six-byte form.
    alignas(32) uint8_t seuilBF[32];
    alignas(32) uint8_t seuilDF[32];
    alignas(32) uint8_t seuilEF[32];
    alignas(32) uint8_t seuilF7[32];
};

constexpr STablesBlocs TablesBlocs() {
    STablesBlocs t{};
    for (int m = 0; m < 256; ++m) {
        int c = 0;
        for (int b = 0; b < 8; ++b)
            if (m >> b & 1) t.pos[m][c++] = static_cast<uint8_t>(b);
    }
    for (int j = 0; j < 32; ++j) {
        t.seuilBF[j] = 0xBF;
        t.seuilDF[j] = 0xDF;
        t.seuilEF[j] = 0xEF;
        t.seuilF7[j] = 0xF7;
    }
    t.garde[0] = 0xFF000000u;
    t.garde[7] = 0xFFFF0000u;
    t.garde[6] = 0xFFFFFF00u;
    t.garde[5] = 0xFFFFFFFFu;
    t.marques[7] = 0xC0u << 6 | 0x80u;
    t.marques[6] = 0xE0u << 12 | 0x80u << 6 | 0x80u;
    t.marques[5] = 0xF0u << 18 | 0x80u << 12 | 0x80u << 6 | 0x80u;
    return t;
}

alignas(64) constexpr STablesBlocs gTablesBlocs = TablesBlocs();

// A constant of the tables, read where it is used. The block loop needs
// more constants than there are registers: the thresholds of the block test
// are read through pTables(), which hides the tables' contents from the
// compiler, so that it reads them from memory instead of building them
// again from immediates (three instructions each) in every block; the
// others stay in registers (measured: both ways round are slower).
KV_CIBLE_AVX2 inline __m256i Constante(const void* p) { return _mm256_load_si256(static_cast<const __m256i*>(p)); }

inline const STablesBlocs* pTables() {
    const STablesBlocs* t = &gTablesBlocs;
    __asm__("" : "+r"(t));
    return t;
}

// Eight lanes: the characters whose last byte is among bytes 8g..8g+7 of
// the block at b (the set bits of fin), written at out; moins holds, for
// each of these bytes, minus the continuation bytes of its character so far
// (widened to 32 bits). With bExact, nothing is written past those
// characters. Returns the character count.
template <bool bExact>
KV_CIBLE_AVX2 inline int nHuit(const STablesBlocs* t, const unsigned char* b, unsigned fin, __m256i moins, wchar_t* out) {
    // Lane l takes the bytes l-3..l (source byte 0 is block byte 8g-3).
    const __m256i src = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b - 3)));
    const __m256i fenetre = _mm256_setr_epi8(0, 1, 2, 3, 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 4, 5, 6, 7, 5, 6, 7, 8, 6,
                                             7, 8, 9, 7, 8, 9, 10);
    const __m256i garde = Constante(gTablesBlocs.garde);
    const __m256i marques = Constante(gTablesBlocs.marques);
    __m256i v = _mm256_and_si256(_mm256_shuffle_epi8(src, fenetre), _mm256_permutevar8x32_epi32(garde, moins));
    // 64*b0 + b1 and 64*b2 + b3, then 4096 * the first + the second.
    v = _mm256_madd_epi16(_mm256_maddubs_epi16(v, _mm256_set1_epi16(0x0140)), _mm256_set1_epi32(0x00011000));
    v = _mm256_sub_epi32(v, _mm256_permutevar8x32_epi32(marques, moins));
    const __m256i idx = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t->pos[fin])));
    v = _mm256_permutevar8x32_epi32(v, idx);
    const int nCar = __builtin_popcount(fin);
    if constexpr (bExact)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out),
                               _mm256_cmpgt_epi32(_mm256_set1_epi32(nCar), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)), v);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    return nCar;
}

// Decodes the block at q (q >= 3), whose byte 0 starts a character or was
// checked as the previous block's byte 32: adds its characters at out + k
// and moves i to the first character not produced. False when the block is
// refused (nothing written, i and k unchanged).
template <bool bEcrit, bool bExact>
KV_CIBLE_AVX2 inline bool bBloc(const STablesBlocs* t, const unsigned char* p, int q, wchar_t* out, int& i, int& k) {
    const __m256i suiteMax = _mm256_set1_epi8(-64);  // continuation bytes are below, as signed bytes
    const unsigned char* b = p + q;
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 1));
    if (_mm256_movemask_epi8(_mm256_or_si256(v, u)) == 0) {
        // 33 ASCII bytes: the block and the next one's first byte.
        if constexpr (bEcrit) {
            for (int g = 0; g < 4; ++g)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 8 * g),
                                    _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 8 * g))));
        }
        k += 32;
        i = q + 32;
        return true;
    }
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b - 1));
    const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b - 2));
    // Block bytes 1 to 32: each must be a continuation byte exactly when a
    // lead one, two or three bytes before asks for it (C0-FF, E0-FF,
    // F0-FF), and may not be F8-FF.
    const __m256i suite = _mm256_cmpgt_epi8(suiteMax, u);
    const __m256i attendu =
        _mm256_or_si256(_mm256_or_si256(_mm256_subs_epu8(v, Constante(t->seuilBF)), _mm256_subs_epu8(v1, Constante(t->seuilDF))),
                        _mm256_or_si256(_mm256_subs_epu8(v2, Constante(t->seuilEF)), _mm256_subs_epu8(u, Constante(t->seuilF7))));
    const __m256i faute = _mm256_xor_si256(_mm256_cmpgt_epi8(attendu, _mm256_setzero_si256()), suite);
    if (!_mm256_testz_si256(faute, faute)) return false;
    // Last bytes of characters: those followed by a start.
    const unsigned fin = ~static_cast<unsigned>(_mm256_movemask_epi8(suite));
    if constexpr (bEcrit) {
        // Minus the continuation bytes that end at each byte (0 to 3).
        const __m256i s0 = _mm256_cmpgt_epi8(suiteMax, v);
        const __m256i s1 = _mm256_and_si256(s0, _mm256_cmpgt_epi8(suiteMax, v1));
        const __m256i s2 = _mm256_and_si256(s1, _mm256_cmpgt_epi8(suiteMax, v2));
        const __m256i moins = _mm256_add_epi8(_mm256_add_epi8(s0, s1), s2);
        const __m128i bas = _mm256_castsi256_si128(moins);
        const __m128i haut = _mm256_extracti128_si256(moins, 1);
        k += nHuit<bExact>(t, b, fin & 0xFF, _mm256_cvtepu8_epi32(bas), out + k);
        k += nHuit<bExact>(t, b + 8, fin >> 8 & 0xFF, _mm256_cvtepu8_epi32(_mm_srli_si128(bas, 8)), out + k);
        k += nHuit<bExact>(t, b + 16, fin >> 16 & 0xFF, _mm256_cvtepu8_epi32(haut), out + k);
        k += nHuit<bExact>(t, b + 24, fin >> 24, _mm256_cvtepu8_epi32(_mm_srli_si128(haut, 8)), out + k);
    } else {
        k += __builtin_popcount(fin);
    }
    // The next character to produce starts after the block's last end.
    i = q + 32 - static_cast<int>(_lzcnt_u32(fin));
    return true;
}

// Decodes blocks from i (>= 3: the three bytes before are read) while the
// input and the output leave the room above, at fixed steps of 32 bytes. A
// character that straddles two blocks is produced by the second one.
// Returns false when a block is refused (i and k are then at the first
// character not produced), true when the room ran out.
template <bool bEcrit>
KV_CIBLE_AVX2 bool bBlocsAVX2(const unsigned char* p, int n, int& iRef, wchar_t* out, int cap, int& kRef) {
    int i = iRef;
    int k = kRef;
    // The first block must start on a character that the blocks can read
    // (a stray continuation byte or a five- or six-byte lead there is the
    // scalar loop's), and the bytes before it, which the scalar loop read,
    // may not ask for continuation bytes inside the block (E0-FF one byte
    // before, F0-FF two bytes before): those could be stray ones.
    if (i < 3 || (p[i] & 0xC0) == 0x80 || p[i] >= 0xF8 || p[i - 1] >= 0xE0 || p[i - 2] >= 0xF0) return false;
    const STablesBlocs* t = pTables();
    bool bFin = true;
    int q = i;
    for (; n - q >= kAvanceAVX2 && cap - k >= kPlaceAVX2; q += 32) {
        if (!bBloc<bEcrit, false>(t, p, q, out, i, k)) {
            bFin = false;
            break;
        }
    }
    for (; bFin && n - q >= kLuAVX2 && cap - k >= kEcritAVX2; q += 32) {
        if (!bBloc<bEcrit, true>(t, p, q, out, i, k)) bFin = false;
    }
    iRef = i;
    kRef = k;
    return bFin;
}

bool bMachineAVX2() {
    const kvprocesseur::SJeux& j = kvprocesseur::Jeux();
    return j.bAvx2 && j.bBmi1 && j.bPopcnt && j.bLzcnt;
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
        while (n - i >= kLuAVX2 && cap - k >= kEcritAVX2) {
            if (bBlocsAVX2<bEcrit>(p, n, i, out, cap, k)) break;
            // A refused block: 64 bytes without the vector decoder (at the
            // start, the three bytes a block reads before it).
            DecodeSSE2<bEcrit>(p, n, i, out, cap, k, i < 3 ? 3 : i + 64);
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

std::wstring UTF8_sDecodeValide(const char* s, size_t n) {
    std::wstring r;
    if (!s) return r;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    r.reserve(n);
    size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            r += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        // The sequence's length and the range of its second byte, which
        // rules out overlong forms (E0, F0), surrogates (ED) and values past
        // U+10FFFF (F4); the other continuation bytes are 80-BF.
        size_t nLong = 0;
        unsigned char nMin = 0x80, nMax = 0xBF;
        uint32_t c = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            nLong = 2, c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            nLong = 3, c = b & 0x0F;
            if (b == 0xE0) nMin = 0xA0;
            if (b == 0xED) nMax = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            nLong = 4, c = b & 0x07;
            if (b == 0xF0) nMin = 0x90;
            if (b == 0xF4) nMax = 0x8F;
        }
        size_t k = 1;
        for (; nLong && k < nLong && i + k < n; ++k) {
            const unsigned char t = p[i + k];
            if (t < (k == 1 ? nMin : 0x80) || t > (k == 1 ? nMax : 0xBF)) break;
            c = (c << 6) | (t & 0x3F);
        }
        if (nLong && k == nLong) {
            r += static_cast<wchar_t>(c);
        } else {
            // The lead byte and the continuation bytes that fitted: one
            // replacement; the byte that did not fit starts again.
            r += static_cast<wchar_t>(0xFFFD);
        }
        i += k;
    }
    return r;
}

std::string UTF8_sEncodeValide(const wchar_t* psz) {
    std::string s;
    if (!psz) return s;
    char sz[4];
    for (; *psz; ++psz) {
        const uint32_t c = static_cast<uint32_t>(*psz);
        const bool bValide = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        s.append(sz, static_cast<size_t>(UTF8_nEncodeChar(bValide ? *psz : static_cast<wchar_t>(0xFFFD), sz)));
    }
    return s;
}
