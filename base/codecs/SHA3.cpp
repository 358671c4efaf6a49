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

inline uint64_t Rotl64(uint64_t x, int n) { return n == 0 ? x : (x << n) | (x >> (64 - n)); }

// Keccak-f[1600]: 24 rounds of theta, rho and pi, chi, iota on lanes
// A[x + 5y].
void KeccakF(uint64_t* A) {
    for (int r = 0; r < 24; ++r) {
        uint64_t C[5], D[5];
        for (int x = 0; x < 5; ++x) C[x] = A[x] ^ A[x + 5] ^ A[x + 10] ^ A[x + 15] ^ A[x + 20];
        for (int x = 0; x < 5; ++x) D[x] = C[(x + 4) % 5] ^ Rotl64(C[(x + 1) % 5], 1);
        for (int i = 0; i < 25; ++i) A[i] ^= D[i % 5];
        // rho and pi: B[y, 2x + 3y] = rot(A[x, y], r[x, y]).
        uint64_t B[25];
        B[0] = A[0];
        B[10] = Rotl64(A[1], 1);
        B[20] = Rotl64(A[2], 62);
        B[5] = Rotl64(A[3], 28);
        B[15] = Rotl64(A[4], 27);
        B[16] = Rotl64(A[5], 36);
        B[1] = Rotl64(A[6], 44);
        B[11] = Rotl64(A[7], 6);
        B[21] = Rotl64(A[8], 55);
        B[6] = Rotl64(A[9], 20);
        B[7] = Rotl64(A[10], 3);
        B[17] = Rotl64(A[11], 10);
        B[2] = Rotl64(A[12], 43);
        B[12] = Rotl64(A[13], 25);
        B[22] = Rotl64(A[14], 39);
        B[23] = Rotl64(A[15], 41);
        B[8] = Rotl64(A[16], 45);
        B[18] = Rotl64(A[17], 15);
        B[3] = Rotl64(A[18], 21);
        B[13] = Rotl64(A[19], 8);
        B[14] = Rotl64(A[20], 18);
        B[24] = Rotl64(A[21], 2);
        B[9] = Rotl64(A[22], 61);
        B[19] = Rotl64(A[23], 56);
        B[4] = Rotl64(A[24], 14);
        for (int y = 0; y < 25; y += 5) {
            for (int x = 0; x < 5; ++x) A[y + x] = B[y + x] ^ (~B[y + (x + 1) % 5] & B[y + (x + 2) % 5]);
        }
        A[0] ^= kRC[r];
    }
}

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
