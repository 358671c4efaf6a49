/*
 * Computes SHA-3 digests with the sponge construction: message bytes are XORed into the first
 * m_nRate bytes of a 200-byte state, and the Keccak permutation mixes the whole state after each
 * block. AddData collects bytes into blocks and hands full ones to Absorbe; FinalDigest pads the
 * last block, absorbs it, copies the digest from the state and resets the object for another
 * message. A rate of zero marks an inert object, which both calls test first. On x86-64 the
 * permutation is picked at run time from two builds of one body.
 */
#include "base/codecs/SHA3.h"

#include <cstring>

#if defined(__x86_64__)
#include "base/platform/Processeur.h"
#endif

namespace {

// Iota constants, one per round, XORed into lane 0. They make the rounds differ from one another,
// so their order matters.
constexpr uint64_t kRC[24] = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000,
    0x000000000000808b, 0x0000000080000001, 0x8000000080008081, 0x8000000000008009,
    0x000000000000008a, 0x0000000000000088, 0x0000000080008009, 0x000000008000000a,
    0x000000008000808b, 0x800000000000008b, 0x8000000000008089, 0x8000000000008003,
    0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};

// With n = 0 the right shift would be by 64, which is undefined; lane 0, whose rotation is zero,
// is therefore written without a call.
inline uint64_t Rotl64(uint64_t x, int n) { return (x << n) | (x >> (64 - n)); }  // 0 < n < 64

// Keccak-f[1600]: 24 rounds of theta, rho and pi, chi, iota on lanes
// A[x + 5y]. The 25 lanes live in locals (two rounds a turn, from a to e and
// back) so that the compiler keeps them in registers.
__attribute__((always_inline)) inline void KeccakCorps(uint64_t* A) {
    uint64_t a0 = A[0], a1 = A[1], a2 = A[2], a3 = A[3], a4 = A[4], a5 = A[5], a6 = A[6], a7 = A[7],
        a8 = A[8], a9 = A[9], a10 = A[10], a11 = A[11], a12 = A[12], a13 = A[13], a14 = A[14], a15 = A[15],
        a16 = A[16], a17 = A[17], a18 = A[18], a19 = A[19], a20 = A[20], a21 = A[21], a22 = A[22],
        a23 = A[23], a24 = A[24];
    uint64_t e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15, e16, e17, e18, e19, e20,
        e21, e22, e23, e24;
    uint64_t b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15, b16, b17, b18, b19, b20,
        b21, b22, b23, b24;
    uint64_t c0, c1, c2, c3, c4, d0, d1, d2, d3, d4;
    // The first half of each turn reads a and writes e, the second reads e and writes a. As 24 is
    // even, the result always ends in a.
    for (int r = 0; r < 24; r += 2) {
        // Theta: c holds the parity of each column x, and d the value XORed into all five lanes of
        // that column. All of c must be taken before any lane changes.
        c0 = a0 ^ a5 ^ a10 ^ a15 ^ a20;
        c1 = a1 ^ a6 ^ a11 ^ a16 ^ a21;
        c2 = a2 ^ a7 ^ a12 ^ a17 ^ a22;
        c3 = a3 ^ a8 ^ a13 ^ a18 ^ a23;
        c4 = a4 ^ a9 ^ a14 ^ a19 ^ a24;
        d0 = c4 ^ Rotl64(c1, 1);
        d1 = c0 ^ Rotl64(c2, 1);
        d2 = c1 ^ Rotl64(c3, 1);
        d3 = c2 ^ Rotl64(c4, 1);
        d4 = c3 ^ Rotl64(c0, 1);
        // Rho and pi in one step: lane x + 5y is rotated and moved to y + 5((2x + 3y) mod 5). For
        // example a6 (x = 1, y = 1) goes to b1, rotated by 44.
        b0 = a0 ^ d0;
        b10 = Rotl64(a1 ^ d1, 1);
        b20 = Rotl64(a2 ^ d2, 62);
        b5 = Rotl64(a3 ^ d3, 28);
        b15 = Rotl64(a4 ^ d4, 27);
        b16 = Rotl64(a5 ^ d0, 36);
        b1 = Rotl64(a6 ^ d1, 44);
        b11 = Rotl64(a7 ^ d2, 6);
        b21 = Rotl64(a8 ^ d3, 55);
        b6 = Rotl64(a9 ^ d4, 20);
        b7 = Rotl64(a10 ^ d0, 3);
        b17 = Rotl64(a11 ^ d1, 10);
        b2 = Rotl64(a12 ^ d2, 43);
        b12 = Rotl64(a13 ^ d3, 25);
        b22 = Rotl64(a14 ^ d4, 39);
        b23 = Rotl64(a15 ^ d0, 41);
        b8 = Rotl64(a16 ^ d1, 45);
        b18 = Rotl64(a17 ^ d2, 15);
        b3 = Rotl64(a18 ^ d3, 21);
        b13 = Rotl64(a19 ^ d4, 8);
        b14 = Rotl64(a20 ^ d0, 18);
        b24 = Rotl64(a21 ^ d1, 2);
        b9 = Rotl64(a22 ^ d2, 61);
        b19 = Rotl64(a23 ^ d3, 56);
        b4 = Rotl64(a24 ^ d4, 14);
        // Chi mixes each row of five lanes from b alone. Writing over b here would feed changed
        // lanes to the rest of the row.
        e0 = b0 ^ (~b1 & b2);
        e1 = b1 ^ (~b2 & b3);
        e2 = b2 ^ (~b3 & b4);
        e3 = b3 ^ (~b4 & b0);
        e4 = b4 ^ (~b0 & b1);
        e5 = b5 ^ (~b6 & b7);
        e6 = b6 ^ (~b7 & b8);
        e7 = b7 ^ (~b8 & b9);
        e8 = b8 ^ (~b9 & b5);
        e9 = b9 ^ (~b5 & b6);
        e10 = b10 ^ (~b11 & b12);
        e11 = b11 ^ (~b12 & b13);
        e12 = b12 ^ (~b13 & b14);
        e13 = b13 ^ (~b14 & b10);
        e14 = b14 ^ (~b10 & b11);
        e15 = b15 ^ (~b16 & b17);
        e16 = b16 ^ (~b17 & b18);
        e17 = b17 ^ (~b18 & b19);
        e18 = b18 ^ (~b19 & b15);
        e19 = b19 ^ (~b15 & b16);
        e20 = b20 ^ (~b21 & b22);
        e21 = b21 ^ (~b22 & b23);
        e22 = b22 ^ (~b23 & b24);
        e23 = b23 ^ (~b24 & b20);
        e24 = b24 ^ (~b20 & b21);
        e0 ^= kRC[r];
        // The odd round r + 1: same steps and same rotations, with a and e exchanged.
        c0 = e0 ^ e5 ^ e10 ^ e15 ^ e20;
        c1 = e1 ^ e6 ^ e11 ^ e16 ^ e21;
        c2 = e2 ^ e7 ^ e12 ^ e17 ^ e22;
        c3 = e3 ^ e8 ^ e13 ^ e18 ^ e23;
        c4 = e4 ^ e9 ^ e14 ^ e19 ^ e24;
        d0 = c4 ^ Rotl64(c1, 1);
        d1 = c0 ^ Rotl64(c2, 1);
        d2 = c1 ^ Rotl64(c3, 1);
        d3 = c2 ^ Rotl64(c4, 1);
        d4 = c3 ^ Rotl64(c0, 1);
        b0 = e0 ^ d0;
        b10 = Rotl64(e1 ^ d1, 1);
        b20 = Rotl64(e2 ^ d2, 62);
        b5 = Rotl64(e3 ^ d3, 28);
        b15 = Rotl64(e4 ^ d4, 27);
        b16 = Rotl64(e5 ^ d0, 36);
        b1 = Rotl64(e6 ^ d1, 44);
        b11 = Rotl64(e7 ^ d2, 6);
        b21 = Rotl64(e8 ^ d3, 55);
        b6 = Rotl64(e9 ^ d4, 20);
        b7 = Rotl64(e10 ^ d0, 3);
        b17 = Rotl64(e11 ^ d1, 10);
        b2 = Rotl64(e12 ^ d2, 43);
        b12 = Rotl64(e13 ^ d3, 25);
        b22 = Rotl64(e14 ^ d4, 39);
        b23 = Rotl64(e15 ^ d0, 41);
        b8 = Rotl64(e16 ^ d1, 45);
        b18 = Rotl64(e17 ^ d2, 15);
        b3 = Rotl64(e18 ^ d3, 21);
        b13 = Rotl64(e19 ^ d4, 8);
        b14 = Rotl64(e20 ^ d0, 18);
        b24 = Rotl64(e21 ^ d1, 2);
        b9 = Rotl64(e22 ^ d2, 61);
        b19 = Rotl64(e23 ^ d3, 56);
        b4 = Rotl64(e24 ^ d4, 14);
        a0 = b0 ^ (~b1 & b2);
        a1 = b1 ^ (~b2 & b3);
        a2 = b2 ^ (~b3 & b4);
        a3 = b3 ^ (~b4 & b0);
        a4 = b4 ^ (~b0 & b1);
        a5 = b5 ^ (~b6 & b7);
        a6 = b6 ^ (~b7 & b8);
        a7 = b7 ^ (~b8 & b9);
        a8 = b8 ^ (~b9 & b5);
        a9 = b9 ^ (~b5 & b6);
        a10 = b10 ^ (~b11 & b12);
        a11 = b11 ^ (~b12 & b13);
        a12 = b12 ^ (~b13 & b14);
        a13 = b13 ^ (~b14 & b10);
        a14 = b14 ^ (~b10 & b11);
        a15 = b15 ^ (~b16 & b17);
        a16 = b16 ^ (~b17 & b18);
        a17 = b17 ^ (~b18 & b19);
        a18 = b18 ^ (~b19 & b15);
        a19 = b19 ^ (~b15 & b16);
        a20 = b20 ^ (~b21 & b22);
        a21 = b21 ^ (~b22 & b23);
        a22 = b22 ^ (~b23 & b24);
        a23 = b23 ^ (~b24 & b20);
        a24 = b24 ^ (~b20 & b21);
        a0 ^= kRC[r + 1];
    }
    A[0] = a0; A[1] = a1; A[2] = a2; A[3] = a3; A[4] = a4; A[5] = a5; A[6] = a6; A[7] = a7; A[8] = a8;
    A[9] = a9; A[10] = a10; A[11] = a11; A[12] = a12; A[13] = a13; A[14] = a14; A[15] = a15; A[16] = a16;
    A[17] = a17; A[18] = a18; A[19] = a19; A[20] = a20; A[21] = a21; A[22] = a22; A[23] = a23; A[24] = a24;
}

#if defined(__x86_64__)
// With BMI1/BMI2 (andn, rorx) the same rounds take fewer instructions.
__attribute__((target("bmi,bmi2"))) void KeccakFBmi(uint64_t* A) { KeccakCorps(A); }
// The body is forced inline so that each wrapper compiles it for its own instruction set; both
// give the same result.
void KeccakFPortable(uint64_t* A) { KeccakCorps(A); }
void KeccakF(uint64_t* A) {
    // The processor is asked on the first digest, not when the library loads.
    if (kvprocesseur::Jeux().bBmi1 && kvprocesseur::Jeux().bBmi2) KeccakFBmi(A);
    else KeccakFPortable(A);
}
#else
void KeccakF(uint64_t* A) { KeccakCorps(A); }
#endif

// A digest length whose rate leaves no room in the state makes an inert
// object (the standard lengths all fit).
bool bLongueurValide(uint32_t nBits) { return nBits / 8 >= 1 && nBits / 8 <= 99; }

}  // namespace

// The rate is 200 bytes less twice the digest: 256 bits give 200 - 64 = 136, 512 bits give 72. A
// length of 100 bytes would bring it to zero. m_pbyBloc is sized from m_nRate, so m_nRate must
// stay declared before it.
CSHA3::CSHA3(uint32_t nBits)
    : m_nRate(bLongueurValide(nBits) ? 200 - 2 * (nBits / 8) : 0),
      m_pbyBloc(m_nRate ? new uint8_t[m_nRate] : nullptr),
      m_nBits(bLongueurValide(nBits) ? nBits : 0) {
    Reset();
}

CSHA3::~CSHA3() { delete[] m_pbyBloc; }

// Also runs on an inert object, whose block is null, since the constructor calls it in every case.
void CSHA3::Reset() {
    std::memset(m_aqwEtat, 0, sizeof(m_aqwEtat));
    if (m_pbyBloc) std::memset(m_pbyBloc, 0, m_nRate);
    m_nPartiel = 0;
}

// pBloc must hold m_nRate bytes; it may be the caller's own data, at any alignment, hence the
// memcpy.
void CSHA3::Absorbe(const uint8_t* pBloc) {
    const uint32_t nLanes = m_nRate / 8;
    for (uint32_t i = 0; i < nLanes; ++i) {
        uint64_t q;
        std::memcpy(&q, pBloc + 8 * i, 8);  // lanes are little-endian
        m_aqwEtat[i] ^= q;
    }
    // Bytes beyond the last whole lane. The four standard rates (144, 136, 104, 72) are multiples
    // of 8 and leave none; a 200-bit digest has a rate of 150, so bytes 144 to 149 go into lane
    // 18.
    for (uint32_t i = nLanes * 8; i < m_nRate; ++i) m_aqwEtat[i / 8] ^= uint64_t(pBloc[i]) << (8 * (i % 8));
    KeccakF(m_aqwEtat);
}

// On return m_nPartiel is always below m_nRate. With a rate of 136, 100 bytes waiting and 300 fed,
// 36 complete the block, 136 are absorbed straight from the input and 128 wait.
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
        // The input ran out before the block was full; going on would absorb it incomplete.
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

// pOut must have room for m_nBits / 8 bytes.
bool CSHA3::FinalDigest(uint8_t* pOut) {
    if (m_nRate == 0) return false;
    // SHA-3 suffix and padding: 0x06 after the data, 0x80 in the last byte;
    // both in one byte (0x86) when a single byte is free.
    std::memset(m_pbyBloc + m_nPartiel, 0, m_nRate - m_nPartiel);
    // A byte is always free here, because AddData absorbs a block as soon as it is full. A message
    // of exactly one block thus gets a second one made of padding alone.
    m_pbyBloc[m_nPartiel] = 0x06;
    m_pbyBloc[m_nRate - 1] |= 0x80;
    Absorbe(m_pbyBloc);
    const uint32_t nOctets = m_nBits / 8;
    // Lanes are read out low byte first. One pass is enough for the standard lengths, as the
    // digest is shorter than the rate (64 bytes against 72 for SHA3-512).
    for (uint32_t i = 0; i < nOctets; ++i) pOut[i] = uint8_t(m_aqwEtat[i / 8] >> (8 * (i % 8)));
    Reset();
    return true;
}
