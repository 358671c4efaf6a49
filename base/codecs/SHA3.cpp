#include "base/codecs/SHA3.h"

#include <cstring>

namespace {

constexpr uint64_t kRC[24] = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000,
    0x000000000000808b, 0x0000000080000001, 0x8000000080008081, 0x8000000000008009,
    0x000000000000008a, 0x0000000000000088, 0x0000000080008009, 0x000000008000000a,
    0x000000008000808b, 0x800000000000008b, 0x8000000000008089, 0x8000000000008003,
    0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};

inline uint64_t Rotl64(uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }  // 0 < n < 64

// Keccak-f[1600]: 24 rounds of theta, rho and pi, chi, iota on lanes
// A[x + 5y]. The lanes are worked in locals, every loop unrolled, so that the
// compiler keeps them in registers.
#define KV_KECCAK_RHOPI(d, s, r) B[d] = Rotl64(S[s], r);
void KeccakF(uint64_t* A) {
    uint64_t S[25];
    std::memcpy(S, A, sizeof(S));
    for (int r = 0; r < 24; ++r) {
        uint64_t C[5], D[5], B[25];
#pragma GCC unroll 5
        for (int x = 0; x < 5; ++x) C[x] = S[x] ^ S[x + 5] ^ S[x + 10] ^ S[x + 15] ^ S[x + 20];
        D[0] = C[4] ^ Rotl64(C[1], 1);
        D[1] = C[0] ^ Rotl64(C[2], 1);
        D[2] = C[1] ^ Rotl64(C[3], 1);
        D[3] = C[2] ^ Rotl64(C[4], 1);
        D[4] = C[3] ^ Rotl64(C[0], 1);
#pragma GCC unroll 25
        for (int i = 0; i < 25; ++i) S[i] ^= D[i % 5];
        // rho and pi: B[y, 2x + 3y] = rot(A[x, y], r[x, y]).
        B[0] = S[0];
        KV_KECCAK_RHOPI(10, 1, 1) KV_KECCAK_RHOPI(20, 2, 62) KV_KECCAK_RHOPI(5, 3, 28) KV_KECCAK_RHOPI(15, 4, 27)
        KV_KECCAK_RHOPI(16, 5, 36) KV_KECCAK_RHOPI(1, 6, 44) KV_KECCAK_RHOPI(11, 7, 6) KV_KECCAK_RHOPI(21, 8, 55)
        KV_KECCAK_RHOPI(6, 9, 20) KV_KECCAK_RHOPI(7, 10, 3) KV_KECCAK_RHOPI(17, 11, 10) KV_KECCAK_RHOPI(2, 12, 43)
        KV_KECCAK_RHOPI(12, 13, 25) KV_KECCAK_RHOPI(22, 14, 39) KV_KECCAK_RHOPI(23, 15, 41) KV_KECCAK_RHOPI(8, 16, 45)
        KV_KECCAK_RHOPI(18, 17, 15) KV_KECCAK_RHOPI(3, 18, 21) KV_KECCAK_RHOPI(13, 19, 8) KV_KECCAK_RHOPI(14, 20, 18)
        KV_KECCAK_RHOPI(24, 21, 2) KV_KECCAK_RHOPI(9, 22, 61) KV_KECCAK_RHOPI(19, 23, 56) KV_KECCAK_RHOPI(4, 24, 14)
#pragma GCC unroll 5
        for (int y = 0; y < 25; y += 5) {
            S[y + 0] = B[y + 0] ^ (~B[y + 1] & B[y + 2]);
            S[y + 1] = B[y + 1] ^ (~B[y + 2] & B[y + 3]);
            S[y + 2] = B[y + 2] ^ (~B[y + 3] & B[y + 4]);
            S[y + 3] = B[y + 3] ^ (~B[y + 4] & B[y + 0]);
            S[y + 4] = B[y + 4] ^ (~B[y + 0] & B[y + 1]);
        }
        S[0] ^= kRC[r];
    }
    std::memcpy(A, S, sizeof(S));
}
#undef KV_KECCAK_RHOPI

// A digest length whose rate leaves no room in the state makes an inert
// object (the standard lengths all fit).
bool bLongueurValide(uint32_t nBits) { return nBits / 8 >= 1 && nBits / 8 <= 99; }

}  // namespace

CSHA3::CSHA3(uint32_t nBits)
    : m_nRate(bLongueurValide(nBits) ? 200 - 2 * (nBits / 8) : 0),
      m_pbyBloc(m_nRate ? new uint8_t[m_nRate] : nullptr),
      m_nBits(bLongueurValide(nBits) ? nBits : 0) {
    Reset();
}

CSHA3::~CSHA3() { delete[] m_pbyBloc; }

void CSHA3::Reset() {
    std::memset(m_aqwEtat, 0, sizeof(m_aqwEtat));
    if (m_pbyBloc) std::memset(m_pbyBloc, 0, m_nRate);
    m_nPartiel = 0;
}

void CSHA3::Absorbe(const uint8_t* pBloc) {
    const uint32_t nLanes = m_nRate / 8;
    for (uint32_t i = 0; i < nLanes; ++i) {
        uint64_t q;
        std::memcpy(&q, pBloc + 8 * i, 8);  // lanes are little-endian
        m_aqwEtat[i] ^= q;
    }
    for (uint32_t i = nLanes * 8; i < m_nRate; ++i) m_aqwEtat[i / 8] ^= uint64_t(pBloc[i]) << (8 * (i % 8));
    KeccakF(m_aqwEtat);
}

void CSHA3::AddData(const void* pData, uint32_t dwCount) {
    if (m_nRate == 0) return;
    const uint8_t* p = static_cast<const uint8_t*>(pData);
    size_t n = dwCount;
    if (m_nPartiel > 0) {
        const size_t nPris = n < m_nRate - m_nPartiel ? n : m_nRate - m_nPartiel;
        std::memcpy(m_pbyBloc + m_nPartiel, p, nPris);
        m_nPartiel += uint32_t(nPris);
        p += nPris;
        n -= nPris;
        if (m_nPartiel < m_nRate) return;
        Absorbe(m_pbyBloc);
        m_nPartiel = 0;
    }
    for (; n >= m_nRate; n -= m_nRate, p += m_nRate) Absorbe(p);
    if (n > 0) {
        std::memcpy(m_pbyBloc, p, n);
        m_nPartiel = uint32_t(n);
    }
}

bool CSHA3::FinalDigest(uint8_t* pOut) {
    if (m_nRate == 0) return false;
    // SHA-3 suffix and padding: 0x06 after the data, 0x80 in the last byte;
    // both in one byte (0x86) when a single byte is free.
    std::memset(m_pbyBloc + m_nPartiel, 0, m_nRate - m_nPartiel);
    m_pbyBloc[m_nPartiel] = 0x06;
    m_pbyBloc[m_nRate - 1] |= 0x80;
    Absorbe(m_pbyBloc);
    const uint32_t nOctets = m_nBits / 8;
    for (uint32_t i = 0; i < nOctets; ++i) pOut[i] = uint8_t(m_aqwEtat[i / 8] >> (8 * (i % 8)));
    Reset();
    return true;
}
