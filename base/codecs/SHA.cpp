/*
 * Computes SHA-1, SHA-256, double SHA-256, SHA-384 and SHA-512 digests over data fed in pieces.
 * AddData counts the bytes, completes a partly filled block in m_abyBloc, hands whole blocks to
 * Compresse and keeps the rest. FinalDigest pads through Termine, writes the state big-endian and
 * resets the object for the next message. Compresse picks, at each call, a portable routine or one
 * built on processor instructions; both read and write the state in the same word order, so they
 * can alternate within one message. The flag that permits the processor routines is shared by all
 * CSHA objects.
 */
#include "base/codecs/SHA.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>

#include "base/platform/Processeur.h"
#endif

namespace {

// One constant per round. CompresseSHA256Proc loads four at a time from kK256 + 4 * i with i up to
// 15, so the order and the exact length of 64 matter to it too.
constexpr uint32_t kK256[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Shared by SHA-384 and SHA-512. PlanSHA512x2 reads it in pairs, the last one at 2 * 39 = 78,
// which ends exactly at entry 79.
constexpr uint64_t kK512[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

// n must stay between 1 and 31 here and 1 and 63 in the 64-bit form: n = 0 would shift by the full
// width, which is undefined in C++.
inline uint32_t Rotr32(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
inline uint32_t Rotl32(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline uint64_t Rotr64(uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

// The memcpy allows p to have any alignment, which matters because AddData passes the caller's own
// buffer down. On a little-endian machine the bytes 61 62 63 80 give 0x61626380.
inline uint32_t LitBE32(const uint8_t* p) {
    uint32_t x;
    std::memcpy(&x, p, 4);
    return __builtin_bswap32(x);
}
inline uint64_t LitBE64(const uint8_t* p) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    return __builtin_bswap64(x);
}
// Inverse of LitBE32: x is swapped first, so that its high byte lands at p[0].
inline void EcritBE32(uint8_t* p, uint32_t x) {
    x = __builtin_bswap32(x);
    std::memcpy(p, &x, 4);
}
inline void EcritBE64(uint8_t* p, uint64_t x) {
    x = __builtin_bswap64(x);
    std::memcpy(p, &x, 8);
}

// h holds five words and is updated after each block, so the blocks of one call chain exactly as
// they would over several calls.
void CompresseSHA1(uint32_t* h, const uint8_t* p, size_t nBlocs) {
    for (; nBlocs > 0; --nBlocs, p += 64) {
        uint32_t w[16];
        for (int i = 0; i < 16; ++i) w[i] = LitBE32(p + 4 * i);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
// Sixteen words are enough because a schedule word depends on those 3, 8, 14 and 16 places back,
// and adding 13, 8, 2 and 0 modulo 16 reaches them. For i = 16 it reads w[13], w[8], w[2] and
// w[0], then overwrites w[0], which no later round needs.
#define KV_SHA1_W(i) (w[(i) & 15] = Rotl32(w[((i) + 13) & 15] ^ w[((i) + 8) & 15] ^ w[((i) + 2) & 15] ^ w[(i) & 15], 1))
// x must be evaluated exactly once, since KV_SHA1_W changes w. t is computed before the moves
// because it needs the old a to e.
#define KV_SHA1_R(f, k, x)                                   \
    {                                                        \
        const uint32_t t = Rotl32(a, 5) + (f) + e + (k) + (x); \
        e = d;                                               \
        d = c;                                               \
        c = Rotl32(b, 30);                                   \
        b = a;                                               \
        a = t;                                               \
    }
        // The first 16 rounds take the message words as loaded. Rounds 16 to 19 keep the same
        // function and constant but need computed words, hence the separate loop.
        for (int i = 0; i < 16; ++i) KV_SHA1_R((b & c) | (~b & d), 0x5a827999u, w[i]);
        for (int i = 16; i < 20; ++i) KV_SHA1_R((b & c) | (~b & d), 0x5a827999u, KV_SHA1_W(i));
        for (int i = 20; i < 40; ++i) KV_SHA1_R(b ^ c ^ d, 0x6ed9eba1u, KV_SHA1_W(i));
        // Majority of b, c and d: a result bit is 1 when at least two of the three are 1.
        for (int i = 40; i < 60; ++i) KV_SHA1_R((b & c) | (d & (b | c)), 0x8f1bbcdcu, KV_SHA1_W(i));
        for (int i = 60; i < 80; ++i) KV_SHA1_R(b ^ c ^ d, 0xca62c1d6u, KV_SHA1_W(i));
#undef KV_SHA1_R
#undef KV_SHA1_W
        // The block's result is added to the state it started from; the sum is the starting state
        // of the next block.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
}

void CompresseSHA256(uint32_t* h, const uint8_t* p, size_t nBlocs) {
    for (; nBlocs > 0; --nBlocs, p += 64) {
        uint32_t w[16];
        uint32_t s[8];
        std::memcpy(s, h, sizeof(s));
        // Eight rounds per step with the working variables renamed instead of
        // moved.
#define KV_S256_R(a, b, c, d, e, f, g, hh, i, x)                                              \
    {                                                                                         \
        const uint32_t t1 = hh + (Rotr32(e, 6) ^ Rotr32(e, 11) ^ Rotr32(e, 25)) +             \
                            (g ^ (e & (f ^ g))) + kK256[i] + (x);                              \
        const uint32_t t2 = (Rotr32(a, 2) ^ Rotr32(a, 13) ^ Rotr32(a, 22)) + ((a & b) | (c & (a | b))); \
        d += t1;                                                                              \
        hh = t1 + t2;                                                                         \
    }
// The += supplies the word 16 places back, which is the old content of the slot. The offsets 14, 9
// and 1 stand for 2, 7 and 15 places back: i = 16 adds terms from w[14], w[9] and w[1] to w[0].
#define KV_S256_W(i)                                                                                 \
    (w[(i) & 15] += (Rotr32(w[((i) + 14) & 15], 17) ^ Rotr32(w[((i) + 14) & 15], 19) ^ (w[((i) + 14) & 15] >> 10)) + \
                    w[((i) + 9) & 15] +                                                              \
                    (Rotr32(w[((i) + 1) & 15], 7) ^ Rotr32(w[((i) + 1) & 15], 18) ^ (w[((i) + 1) & 15] >> 3)))
// A round changes just the variables in the d and hh places. Shifting the names by one makes the
// new hh the next round's a, and after eight rounds the names are back where they began, so rounds
// must be run in whole groups of eight.
#define KV_S256_8(i, X)                                              \
    KV_S256_R(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], i + 0, X(i + 0)) \
    KV_S256_R(s[7], s[0], s[1], s[2], s[3], s[4], s[5], s[6], i + 1, X(i + 1)) \
    KV_S256_R(s[6], s[7], s[0], s[1], s[2], s[3], s[4], s[5], i + 2, X(i + 2)) \
    KV_S256_R(s[5], s[6], s[7], s[0], s[1], s[2], s[3], s[4], i + 3, X(i + 3)) \
    KV_S256_R(s[4], s[5], s[6], s[7], s[0], s[1], s[2], s[3], i + 4, X(i + 4)) \
    KV_S256_R(s[3], s[4], s[5], s[6], s[7], s[0], s[1], s[2], i + 5, X(i + 5)) \
    KV_S256_R(s[2], s[3], s[4], s[5], s[6], s[7], s[0], s[1], i + 6, X(i + 6)) \
    KV_S256_R(s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[0], i + 7, X(i + 7))
// Stores the word as well as returning it, because the schedule from round 16 on is built from w.
#define KV_S256_LIT(i) (w[i] = LitBE32(p + 4 * (i)))
        KV_S256_8(0, KV_S256_LIT)
        KV_S256_8(8, KV_S256_LIT)
        for (int j = 16; j < 64; j += 8) {
            KV_S256_8(j, KV_S256_W)
        }
#undef KV_S256_LIT
#undef KV_S256_8
#undef KV_S256_W
#undef KV_S256_R
        for (int i = 0; i < 8; ++i) h[i] += s[i];
    }
}

// The 80 rounds of one SHA-512 block over its message schedule with the
// round constants already added (wk[i] = K[i] + W[i]).
#define KV_S512_R(a, b, c, d, e, f, g, hh, x)                                                       \
    {                                                                                               \
        const uint64_t t1 = hh + (Rotr64(e, 14) ^ Rotr64(e, 18) ^ Rotr64(e, 41)) + (g ^ (e & (f ^ g))) + (x); \
        const uint64_t ab = a ^ b; /* the next round's b ^ c */                                     \
        const uint64_t t2 = (Rotr64(a, 28) ^ Rotr64(a, 34) ^ Rotr64(a, 39)) + (b ^ (ab & bc));     \
        bc = ab;                                                                                    \
        d += t1;                                                                                    \
        hh = t1 + t2;                                                                               \
    }
// X(i) must yield the message word with its round constant already added, unlike KV_S256_8, whose
// round adds the constant itself. A variable named bc must be in scope and is carried from round
// to round.
#define KV_S512_8(i, X)                                                \
    KV_S512_R(s0, s1, s2, s3, s4, s5, s6, s7, X(i + 0)) \
    KV_S512_R(s7, s0, s1, s2, s3, s4, s5, s6, X(i + 1)) \
    KV_S512_R(s6, s7, s0, s1, s2, s3, s4, s5, X(i + 2)) \
    KV_S512_R(s5, s6, s7, s0, s1, s2, s3, s4, X(i + 3)) \
    KV_S512_R(s4, s5, s6, s7, s0, s1, s2, s3, X(i + 4)) \
    KV_S512_R(s3, s4, s5, s6, s7, s0, s1, s2, X(i + 5)) \
    KV_S512_R(s2, s3, s4, s5, s6, s7, s0, s1, X(i + 6)) \
    KV_S512_R(s1, s2, s3, s4, s5, s6, s7, s0, X(i + 7))

// Forced inlining lets the same source be compiled inside ToursSHA512Bmi2 with that function's
// instruction set.
__attribute__((always_inline)) inline void ToursSHA512(uint64_t* h, const uint64_t* wk) {
    uint64_t s0 = h[0], s1 = h[1], s2 = h[2], s3 = h[3], s4 = h[4], s5 = h[5], s6 = h[6], s7 = h[7];
    // Majority is computed as b ^ ((a ^ b) & (b ^ c)). Since a becomes b and b becomes c, this
    // round's a ^ b is the next one's b ^ c, and only the first needs computing here. With bits a
    // = 1, b = 0, c = 1 the formula gives 0 ^ (1 & 1) = 1.
    uint64_t bc = s1 ^ s2;
#define KV_S512_WK(i) wk[i]
    for (int j = 0; j < 80; j += 8) {
        KV_S512_8(j, KV_S512_WK)
    }
#undef KV_S512_WK
    h[0] += s0; h[1] += s1; h[2] += s2; h[3] += s3;
    h[4] += s4; h[5] += s5; h[6] += s6; h[7] += s7;
}

// Portable form: the schedule is computed alongside the rounds.
void CompresseSHA512(uint64_t* h, const uint8_t* p, size_t nBlocs) {
    for (; nBlocs > 0; --nBlocs, p += 128) {
        uint64_t w[16];
        uint64_t s0 = h[0], s1 = h[1], s2 = h[2], s3 = h[3], s4 = h[4], s5 = h[5], s6 = h[6], s7 = h[7];
        uint64_t bc = s1 ^ s2;
// The constant is added outside the assignment, so w keeps plain schedule words. If it were stored
// with them, later words derived from w would be wrong.
#define KV_S512_W(i)                                                                                 \
    (w[(i) & 15] += (Rotr64(w[((i) + 14) & 15], 19) ^ Rotr64(w[((i) + 14) & 15], 61) ^ (w[((i) + 14) & 15] >> 6)) + \
                    w[((i) + 9) & 15] +                                                              \
                    (Rotr64(w[((i) + 1) & 15], 1) ^ Rotr64(w[((i) + 1) & 15], 8) ^ (w[((i) + 1) & 15] >> 7))) + kK512[i]
#define KV_S512_LIT(i) (w[i] = LitBE64(p + 8 * (i))) + kK512[i]
        KV_S512_8(0, KV_S512_LIT)
        KV_S512_8(8, KV_S512_LIT)
        for (int j = 16; j < 80; j += 8) {
            KV_S512_8(j, KV_S512_W)
        }
#undef KV_S512_LIT
#undef KV_S512_W
        h[0] += s0; h[1] += s1; h[2] += s2; h[3] += s3;
        h[4] += s4; h[5] += s5; h[6] += s6; h[7] += s7;
    }
}

#if defined(__x86_64__)
// Enables these instructions for single functions, so the rest of the code does not require them.
// Functions marked this way may run only once bAvx2Permis() has answered true.
#define KV_CIBLE_AVX2 __attribute__((target("avx2,bmi2")))

// sigma0 and sigma1 of the schedule on four 64-bit words (AVX2 has no 64-bit
// rotation: shifts and ors).
KV_CIBLE_AVX2 inline __m256i Sigma0x4(__m256i x) {
    // Rotations right by 1 and 8 and a plain shift by 7. Each rotation pairs a right shift by n
    // with a left shift by 64 - n.
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_or_si256(_mm256_srli_epi64(x, 1), _mm256_slli_epi64(x, 63)),
                                             _mm256_or_si256(_mm256_srli_epi64(x, 8), _mm256_slli_epi64(x, 56))),
                            _mm256_srli_epi64(x, 7));
}
KV_CIBLE_AVX2 inline __m256i Sigma1x4(__m256i x) {
    // Rotations right by 19 and 61 and a plain shift by 6; the left shifts are 64 - 19 = 45 and 64
    // - 61 = 3.
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_or_si256(_mm256_srli_epi64(x, 19), _mm256_slli_epi64(x, 45)),
                                             _mm256_or_si256(_mm256_srli_epi64(x, 61), _mm256_slli_epi64(x, 3))),
                            _mm256_srli_epi64(x, 6));
}

// The message schedules of two blocks at once, constants added: the low
// 128-bit lane carries two words of the first block, the high lane the same
// two words of the second (per-lane byte alignment keeps the blocks apart).
KV_CIBLE_AVX2 void PlanSHA512x2(const uint8_t* p1, const uint8_t* p2, uint64_t* wk1, uint64_t* wk2) {
    // Reverses the bytes within each 64-bit word but leaves the two words of a lane in order:
    // result byte 0 comes from source byte 7, byte 8 from byte 15.
    const __m256i inverse = _mm256_set_epi64x(0x08090a0b0c0d0e0fLL, 0x0001020304050607LL,
                                              0x08090a0b0c0d0e0fLL, 0x0001020304050607LL);
    // x[k] holds words 2k and 2k + 1 of both blocks, so 40 vectors cover the 80 rounds.
    __m256i x[40];
    for (int k = 0; k < 8; ++k) {
        const __m256i v = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1 + 16 * k))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p2 + 16 * k)), 1);
        x[k] = _mm256_shuffle_epi8(v, inverse);
    }
    // With t = 2k, the alignments join the upper word of one pair to the lower word of the next.
    // For k = 8, w15 is (W[1], W[2]) taken from x[0] and x[1], and w7 is (W[9], W[10]) taken from
    // x[4] and x[5].
    for (int k = 8; k < 40; ++k) {
        // (W[t], W[t+1]) = (W[t-16], W[t-15]) + sigma0(W[t-15], W[t-14])
        //   + (W[t-7], W[t-6]) + sigma1(W[t-2], W[t-1]): the two words of a
        // pair do not depend on each other.
        const __m256i w15 = _mm256_alignr_epi8(x[k - 7], x[k - 8], 8);
        const __m256i w7 = _mm256_alignr_epi8(x[k - 3], x[k - 4], 8);
        x[k] = _mm256_add_epi64(_mm256_add_epi64(x[k - 8], Sigma0x4(w15)),
                                _mm256_add_epi64(w7, Sigma1x4(x[k - 1])));
    }
    for (int k = 0; k < 40; ++k) {
        // The same two constants go into both lanes, since both blocks are at the same round. They
        // are added in a separate pass because the schedule above must be built from words without
        // them.
        const __m256i v = _mm256_add_epi64(
            x[k], _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kK512 + 2 * k))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wk1 + 2 * k), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wk2 + 2 * k), _mm256_extracti128_si256(v, 1));
    }
}

KV_CIBLE_AVX2 void ToursSHA512Bmi2(uint64_t* h, const uint64_t* wk) { ToursSHA512(h, wk); }

KV_CIBLE_AVX2 void CompresseSHA512Avx2(uint64_t* h, const uint8_t* p, size_t nBlocs) {
    alignas(32) uint64_t wk1[80], wk2[80];
    // Only the schedules are independent of each other. The rounds of the second block start from
    // the state left by the first, so these two calls must stay in this order.
    for (; nBlocs >= 2; nBlocs -= 2, p += 256) {
        PlanSHA512x2(p, p + 128, wk1, wk2);
        ToursSHA512Bmi2(h, wk1);
        ToursSHA512Bmi2(h, wk2);
    }
    if (nBlocs == 1) {
        // An odd last block is given as both inputs, so nothing past the end of the data is read.
        // The schedule in wk2 is then ignored.
        PlanSHA512x2(p, p, wk1, wk2);
        ToursSHA512Bmi2(h, wk1);
    }
}

// Both are required because KV_CIBLE_AVX2 lets the compiler use either set anywhere in the marked
// functions.
bool bAvx2() { return kvprocesseur::Jeux().bAvx2 && kvprocesseur::Jeux().bBmi2; }
#endif

// Whether the processor's own paths may run (s_bUtiliseInstructions); the
// processor is asked on the first digest, not when the library loads.
bool s_bInstructionsPermises = true;

// The processor's SHA instructions (x86-64 SHA extensions), when it has
// them, for SHA-1 and SHA-256; the portable rounds above otherwise.
#if defined(__x86_64__)
bool bInstructionsSHA() {
    const kvprocesseur::SJeux& j = kvprocesseur::Jeux();
    // The three features tested match the list in KV_CIBLE_SHA; a feature added there has to be
    // tested here too.
    return s_bInstructionsPermises && j.bSse41 && j.bSsse3 && j.bSha;
}
bool bAvx2Permis() { return s_bInstructionsPermises && bAvx2(); }

#define KV_CIBLE_SHA __attribute__((target("sha,sse4.1,ssse3")))

KV_CIBLE_SHA void CompresseSHA256Proc(uint32_t* h, const uint8_t* p, size_t nBlocs) {
    // Swaps the bytes of each 32-bit word and keeps the four words in order.
    const __m128i masque = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));        // A B C D
    __m128i etat1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4));  // E F G H
    // The round instruction wants the state as ABEF and CDGH, highest word first. The regrouping
    // is done once before the loop and undone once after it, not for each block.
    t = _mm_shuffle_epi32(t, 0xB1);
    etat1 = _mm_shuffle_epi32(etat1, 0x1B);
    __m128i etat0 = _mm_alignr_epi8(t, etat1, 8);  // ABEF
    etat1 = _mm_blend_epi16(etat1, t, 0xF0);       // CDGH
    for (; nBlocs > 0; --nBlocs, p += 64) {
        const __m128i sauve0 = etat0, sauve1 = etat1;
        __m128i w[4];
        // i counts groups of four rounds, and w holds the last 16 schedule words as four vectors
        // reused in turn.
        for (int i = 0; i < 16; ++i) {
            if (i < 4) {
                w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), masque);
            } else {
                // The alignment by 4 bytes picks the words 7 places back: for i = 4 it gives W[9]
                // to W[12] from w[2] and w[3]. The msg2 step then adds the sigma1 terms, including
                // those that depend on words of the same group.
                const __m128i x = _mm_add_epi32(_mm_sha256msg1_epu32(w[i & 3], w[(i + 1) & 3]),
                                                _mm_alignr_epi8(w[(i + 3) & 3], w[(i + 2) & 3], 4));
                w[i & 3] = _mm_sha256msg2_epu32(x, w[(i + 3) & 3]);
            }
            __m128i m = _mm_add_epi32(w[i & 3], _mm_loadu_si128(reinterpret_cast<const __m128i*>(kK256 + 4 * i)));
            // Each instruction performs two rounds with the two low words of m, which is why the
            // high pair is moved down in between. After two rounds the old ABEF is the new CDGH,
            // so the two registers swap roles and no copy is needed.
            etat1 = _mm_sha256rnds2_epu32(etat1, etat0, m);
            m = _mm_shuffle_epi32(m, 0x0E);
            etat0 = _mm_sha256rnds2_epu32(etat0, etat1, m);
        }
        etat0 = _mm_add_epi32(etat0, sauve0);
        etat1 = _mm_add_epi32(etat1, sauve1);
    }
    t = _mm_shuffle_epi32(etat0, 0x1B);       // FEBA
    etat1 = _mm_shuffle_epi32(etat1, 0xB1);   // DCHG
    etat0 = _mm_blend_epi16(t, etat1, 0xF0);  // DCBA
    etat1 = _mm_alignr_epi8(etat1, t, 8);     // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), etat0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), etat1);
}

// Four rounds of SHA-1 with round function F, message words w (4 words).
// eSuivant receives ABCD before the rounds: the next group's E comes from it.
template <int F>
KV_CIBLE_SHA inline void QuatreToursSHA1(__m128i& abcd, __m128i& e, __m128i w, bool bPremier) {
    // In the first group e is the real E and is simply added. Later e holds the ABCD from before
    // the previous group, whose A must be rotated by 30 to serve as E, and sha1nexte does that
    // while adding w.
    const __m128i eEntree = bPremier ? _mm_add_epi32(e, w) : _mm_sha1nexte_epu32(e, w);
    // Must come before the next line, which overwrites abcd.
    e = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, eEntree, F);
}

KV_CIBLE_SHA void CompresseSHA1Proc(uint32_t* h, const uint8_t* p, size_t nBlocs) {
    // Reverses all 16 bytes, which both swaps each word and puts the first message word in the
    // highest place, where the SHA-1 instructions expect it.
    const __m128i masque = _mm_set_epi64x(0x0001020304050607ULL, 0x08090a0b0c0d0e0fULL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1B);
    // E travels in the highest word; the other three stay 0 so that they add nothing to the
    // message words.
    __m128i e0 = _mm_set_epi32(int(h[4]), 0, 0, 0);
    for (; nBlocs > 0; --nBlocs, p += 64) {
        const __m128i sauveAbcd = abcd, sauveE = e0;
        __m128i w[4];
        __m128i e = e0;
        for (int i = 0; i < 20; ++i) {
            if (i < 4) {
                w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), masque);
            } else {
                // Combines the words 16, 14 and 8 places back, then msg2 brings in those 3 places
                // back and rotates. For i = 4 the inputs are w[0], w[1], w[2] and w[3] in that
                // order.
                w[i & 3] = _mm_sha1msg2_epu32(
                    _mm_xor_si128(_mm_sha1msg1_epu32(w[i & 3], w[(i + 1) & 3]), w[(i + 2) & 3]), w[(i + 3) & 3]);
            }
            // Five groups of four rounds make the 20 rounds of each function. The number is a
            // template argument because the instruction needs it as a compile-time constant.
            if (i < 5) QuatreToursSHA1<0>(abcd, e, w[i & 3], i == 0);
            else if (i < 10) QuatreToursSHA1<1>(abcd, e, w[i & 3], false);
            else if (i < 15) QuatreToursSHA1<2>(abcd, e, w[i & 3], false);
            else QuatreToursSHA1<3>(abcd, e, w[i & 3], false);
        }
        // e still holds the state from before the last four rounds; its A, rotated by 30, is the
        // final E, and the same instruction adds the E saved at the start of the block.
        e0 = _mm_sha1nexte_epu32(e, sauveE);
        abcd = _mm_add_epi32(abcd, sauveAbcd);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1B));
    h[4] = uint32_t(_mm_extract_epi32(e0, 3));
}
#else
// Gives s_bUtiliseInstructions an answer on other processors, where Compresse has just the
// portable routines.
bool bInstructionsSHA() { return false; }
#endif

}  // namespace

// The flag governs the AVX2 path as well, but the result tells whether the SHA instructions were
// usable before the call. It is therefore false on a processor without them, whatever the flag
// was.
bool CSHA::s_bUtiliseInstructions(bool bOui) {
    const bool bAvant = bInstructionsSHA();
    s_bInstructionsPermises = bOui;
    return bAvant;
}

CSHA::CSHA(int32_t eMethod) : m_eMethod(eMethod) { Reset(); }

void CSHA::Reset() {
    static constexpr uint32_t kH1[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    static constexpr uint32_t kH256[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    static constexpr uint64_t kH384[8] = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17,
                                          0x152fecd8f70e5939, 0x67332667ffc00b31, 0x8eb44a8768581511,
                                          0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
    static constexpr uint64_t kH512[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                          0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                          0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
    // Cleared first because the 32-bit methods, and above all SHA-1 with its five words, load less
    // than the full state. A method not listed below keeps a zero state.
    std::memset(m_aqw, 0, sizeof(m_aqw));
    switch (m_eMethod) {
        case eSHA_1: std::memcpy(m_adw, kH1, sizeof(kH1)); break;
        case eSHA_256:
        case eSHA_256_DOUBLE: std::memcpy(m_adw, kH256, sizeof(kH256)); break;
        case eSHA_384: std::memcpy(m_aqw, kH384, sizeof(kH384)); break;
        case eSHA_512: std::memcpy(m_aqw, kH512, sizeof(kH512)); break;
        default: break;
    }
    m_qwNbOctetsBas = 0;
    m_qwNbOctetsHaut = 0;
    m_nPartiel = 0;
}

// AddData and Termine both take their block limits from this, so it must agree with the block size
// of the routine that Compresse chooses.
uint32_t CSHA::dwGetBlockSize() { return bBloc128() ? 128 : 64; }

uint32_t CSHA::dwGetDigestSize() {
    switch (m_eMethod) {
        case eSHA_1: return 20;
        case eSHA_256:
        case eSHA_256_DOUBLE: return 32;
        case eSHA_384: return 48;
        case eSHA_512: return 64;
        default: return 0;
    }
}

// pBloc must hold nBlocs whole blocks. Methods not named in the switch go to the 64-bit routines,
// so AddData and FinalDigest check bValide() before any data gets here.
void CSHA::Compresse(const uint8_t* pBloc, size_t nBlocs) {
    switch (m_eMethod) {
#if defined(__x86_64__)
        case eSHA_1:
            if (bInstructionsSHA()) CompresseSHA1Proc(m_adw, pBloc, nBlocs);
            else CompresseSHA1(m_adw, pBloc, nBlocs);
            break;
        case eSHA_256:
        case eSHA_256_DOUBLE:
            if (bInstructionsSHA()) CompresseSHA256Proc(m_adw, pBloc, nBlocs);
            else CompresseSHA256(m_adw, pBloc, nBlocs);
            break;
#else
        case eSHA_1: CompresseSHA1(m_adw, pBloc, nBlocs); break;
        case eSHA_256:
        case eSHA_256_DOUBLE: CompresseSHA256(m_adw, pBloc, nBlocs); break;
#endif
#if defined(__x86_64__)
        default:
            if (bAvx2Permis()) CompresseSHA512Avx2(m_aqw, pBloc, nBlocs);
            else CompresseSHA512(m_aqw, pBloc, nBlocs);
            break;
#else
        default: CompresseSHA512(m_aqw, pBloc, nBlocs); break;
#endif
    }
}

void CSHA::AddData(const void* pData, uint32_t dwCount) {
    // A zero count returns before pData is used, so the pointer does not matter in that case.
    if (!bValide() || dwCount == 0) return;
    const uint8_t* p = static_cast<const uint8_t*>(pData);
    const uint64_t qwAvant = m_qwNbOctetsBas;
    m_qwNbOctetsBas += dwCount;
    // The byte count is 128 bits wide in two halves. An unsigned sum smaller than its old value
    // has wrapped, so one is carried: 0xFFFFFFFFFFFFFFFF plus 1 gives 0 and raises the high half.
    if (m_qwNbOctetsBas < qwAvant) ++m_qwNbOctetsHaut;
    const uint32_t nBloc = dwGetBlockSize();
    size_t n = dwCount;
    if (m_nPartiel > 0) {
        // Takes no more than the open block lacks. With 64-byte blocks, 60 bytes waiting and 100
        // arriving, 4 complete the block, the next 64 are compressed directly and 32 are kept.
        const size_t nPris = n < nBloc - m_nPartiel ? n : nBloc - m_nPartiel;
        std::memcpy(m_abyBloc + m_nPartiel, p, nPris);
        m_nPartiel += uint32_t(nPris);
        p += nPris;
        n -= nPris;
        if (m_nPartiel < nBloc) return;
        Compresse(m_abyBloc, 1);
        m_nPartiel = 0;
    }
    if (n >= nBloc) {
        const size_t nBlocs = n / nBloc;
        // Whole blocks are read straight from the caller's memory; handing them over together is
        // what lets the AVX2 routine work on pairs.
        Compresse(p, nBlocs);
        p += nBlocs * nBloc;
        n -= nBlocs * nBloc;
    }
    if (n > 0) {
        // Any earlier partial block has been completed by now, so the rest starts at offset 0. It
        // is shorter than a block, which keeps m_nPartiel below nBloc between calls.
        std::memcpy(m_abyBloc, p, n);
        m_nPartiel = uint32_t(n);
    }
}

// Pads the running message and writes its digest (method 4: the first pass).
void CSHA::Termine(uint8_t* pOut) {
    const uint32_t nBloc = dwGetBlockSize();
    const uint32_t nLongueur = bBloc128() ? 16 : 8;
    // There is room for this byte because AddData never leaves a full block waiting.
    m_abyBloc[m_nPartiel++] = 0x80;
    // The length field no longer fits, so this block is closed with zeros and another one carries
    // the length. For SHA-256, 55 message bytes give 56 here and fit in one block, while 56 give
    // 57 and need two.
    if (m_nPartiel > nBloc - nLongueur) {
        std::memset(m_abyBloc + m_nPartiel, 0, nBloc - m_nPartiel);
        Compresse(m_abyBloc, 1);
        m_nPartiel = 0;
    }
    std::memset(m_abyBloc + m_nPartiel, 0, nBloc - m_nPartiel);
    // Length in bits, big-endian, in the last 8 or 16 bytes.
    const uint64_t qwBitsBas = m_qwNbOctetsBas << 3;
    // Multiplying by 8 pushes the top three bits of the low half into the high one: 2^61 bytes
    // give a low part of 0 and a high part of 1.
    const uint64_t qwBitsHaut = (m_qwNbOctetsHaut << 3) | (m_qwNbOctetsBas >> 61);
    EcritBE64(m_abyBloc + nBloc - 8, qwBitsBas);
    if (nLongueur == 16) EcritBE64(m_abyBloc + nBloc - 16, qwBitsHaut);
    Compresse(m_abyBloc, 1);
    if (bBloc128()) {
        // SHA-384 runs on eight words but outputs the first six, 48 bytes.
        const int nMots = m_eMethod == eSHA_384 ? 6 : 8;
        for (int i = 0; i < nMots; ++i) EcritBE64(pOut + 8 * i, m_aqw[i]);
    } else {
        const int nMots = m_eMethod == eSHA_1 ? 5 : 8;
        for (int i = 0; i < nMots; ++i) EcritBE32(pOut + 4 * i, m_adw[i]);
    }
}

// pOut must have room for dwGetDigestSize() bytes. When the method is not valid, false is returned
// and pOut is left untouched.
bool CSHA::FinalDigest(uint8_t* pOut) {
    if (!bValide()) return false;
    Termine(pOut);
    if (m_eMethod == eSHA_256_DOUBLE) {
        uint8_t abyPremier[32];
        std::memcpy(abyPremier, pOut, 32);
        // The state and byte count still belong to the first message. Without this reset the
        // second pass would continue it, instead of hashing a new message of 32 bytes whose length
        // field is 256 bits.
        Reset();
        AddData(abyPremier, 32);
        Termine(pOut);
    }
    Reset();
    return true;
}
