/*
 * Enciphers buffers in place with RC5 on 8-byte blocks and a 4-bit version of the rounds on the
 * remaining bytes. Setting a key stores it through the base class and expands it into the table
 * that Crypt and Uncrypt read, so without a table both leave the buffer alone. Passwords go
 * through the base class's text conversion and come back to the hash here. Blocks and trailing
 * bytes form one chain, each depending on the ciphertext before it, so a buffer must be deciphered
 * from its start.
 */
#include "base/codecs/CryptRC5.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The RC5 magic constants for 32-bit words.
constexpr uint32_t P32 = 0xB7E15163u;
constexpr uint32_t Q32 = 0x9E3779B9u;

// Put together byte by byte, so neither the alignment of p nor the machine's byte order affects
// the stored format.
uint32_t dwLitLE(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void EcritLE(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

uint64_t qwLitLE(const uint8_t* p) { return uint64_t(dwLitLE(p)) | (uint64_t(dwLitLE(p + 4)) << 32); }

void EcritLE64(uint8_t* p, uint64_t v) {
    EcritLE(p, uint32_t(v));
    EcritLE(p + 4, uint32_t(v >> 32));
}

// Rotations of a 4-bit value by 0 to 3.
inline unsigned Rol4(unsigned v, unsigned n) { return ((v << n) | (v >> (4 - n))) & 0xF; }
// Undoes Rol4 for the same n: 9 rotated left by 1 is 3, and 3 rotated right by 1 is 9. For n = 0
// the mask removes the part shifted by 4.
inline unsigned Ror4(unsigned v, unsigned n) { return ((v >> n) | (v << (4 - n))) & 0xF; }

// One 64-byte block of the password hash: SHA-0's compression over
// little-endian words, its message expansion without rotation.
void CompressePassword(uint32_t h[5], const uint8_t* pBloc) {
    uint32_t w[80];
    for (int k = 0; k < 16; ++k) w[k] = dwLitLE(pBloc + 4 * k);
    for (int k = 16; k < 80; ++k) w[k] = w[k - 3] ^ w[k - 8] ^ w[k - 14] ^ w[k - 16];
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int k = 0; k < 80; ++k) {
        uint32_t f, K;
        if (k < 20) {
            f = (b & c) | (~b & d);
            K = 0x5A827999u;
        } else if (k < 40) {
            f = b ^ c ^ d;
            K = 0x6ED9EBA1u;
        } else if (k < 60) {
            f = (b & c) | (b & d) | (c & d);
            K = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            K = 0xCA62C1D6u;
        }
        const uint32_t t = std::rotl(a, 5) + f + e + w[k] + K;
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

}  // namespace

CCryptRC5::CCryptRC5(int nRounds) : m_nRounds(nRounds) {
    if (!bRoundsValid(nRounds))
        throw std::invalid_argument("RC5: " + std::to_string(nRounds) + " rounds, outside 1 to 255");
}

CCryptRC5::~CCryptRC5() { std::free(m_pdwS); }

bool CCryptRC5::bExpandKey() {
    // Freed and set to null first, so a failed allocation leaves no table of the previous key
    // behind.
    std::free(m_pdwS);
    m_pdwS = nullptr;
    // Two words for the start and two for each round: 34 words for 16 rounds.
    const int t = 2 * m_nRounds + 2;
    auto* S = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size_t(t)));
    if (!S) return false;
    uint32_t L[4];
    for (int j = 0; j < 4; ++j) L[j] = dwLitLE(m_abyKey + 4 * j);
    S[0] = P32;
    for (int i = 1; i < t; ++i) S[i] = S[i - 1] + Q32;
    uint32_t A = 0, B = 0;
    int i = 0, j = 0;
    // Three passes over S while L goes round in fours: with 34 words, 102 steps. A and B carry
    // over between steps, and the second line needs the A just computed.
    for (int k = 0; k < 3 * t; ++k) {
        A = S[i] = std::rotl(S[i] + A + B, 3);
        B = L[j] = std::rotl(L[j] + A + B, int((A + B) & 31));
        i = (i + 1) % t;
        j = (j + 1) % 4;
    }
    m_pdwS = S;
    return true;
}

bool CCryptRC5::bSetCryptKey(const void* pMaterial, int nLength) {
    CCrypt::bSetCryptKey(pMaterial, nLength);
    return bExpandKey();
}

bool CCryptRC5::bSetCryptKey(const uint8_t abyKey[16]) {
    if (!abyKey) return false;
    // The table is tested as well as the key: after a failed allocation the key is already stored,
    // and equality alone would answer true with nothing to cipher with.
    if (m_pdwS && std::memcmp(abyKey, m_abyKey, sizeof m_abyKey) == 0) return true;
    CCrypt::bSetCryptKey(abyKey);
    return bExpandKey();
}

bool CCryptRC5::bSetPassword(const wchar_t* pszText) {
    uint8_t abyKey[16];
    // The base class converts the text, then calls the virtual BuildCryptKeyBinary, so the hash of
    // this class makes the key.
    BuildCryptKey(abyKey, pszText);
    return bSetCryptKey(abyKey);
}

bool CCryptRC5::bSetPasswordAnsi(const char* pszText) {
    uint8_t abyKey[16];
    BuildCryptKeyAnsi(abyKey, pszText);
    return bSetCryptKey(abyKey);
}

void CCryptRC5::Crypt(void* pBuffer, int nLength, const uint8_t* pbyKey) {
    // The key passed stays the object's key for later calls. The answer is not read because a
    // failed expansion leaves no table, which the next line catches.
    if (pbyKey) bSetCryptKey(pbyKey);
    if (!m_pdwS || !pBuffer || nLength <= 0) return;
    const uint32_t* S = m_pdwS;
    const int r = m_nRounds;
    auto* p = static_cast<uint8_t*>(pBuffer);
    const size_t nBlocs = size_t(nLength) / 8;
    uint64_t V = 0;
    for (size_t k = 0; k < nBlocs; ++k, p += 8) {
        // V is the previous enciphered block, zero for the first one.
        const uint64_t X = qwLitLE(p) ^ V;
        // A is the high word, bytes 4 to 7 of the block, and B the low one. Swapping them would
        // change the stored format.
        uint32_t A = uint32_t(X >> 32) + S[0];
        uint32_t B = uint32_t(X) + S[1];
        for (int i = 1; i <= r; ++i) {
            A = std::rotl(A ^ B, int(B & 31)) + S[2 * i];
            B = std::rotl(B ^ A, int(A & 31)) + S[2 * i + 1];
        }
        V = (uint64_t(A) << 32) | B;
        EcritLE64(p, V);
    }
    // The trailing bytes, chained from the low byte of the last block.
    unsigned c = unsigned(V & 0xFF);
    // A length of 20 gives two blocks and 4 bytes here. Below 8 bytes no block ran, so the chain
    // starts from 0.
    for (int k = 0; k < (nLength & 7); ++k, ++p) {
        const unsigned x = c ^ *p;
        // a is the high half of the byte and b the low half; of each table word just the low 4
        // bits count.
        unsigned a = ((x >> 4) + (S[0] & 0xFF)) & 0xF;
        unsigned b = (x + (S[1] & 0xFF)) & 0xF;
        for (int i = 1; i <= r; ++i) {
            a = (Rol4(a ^ b, b & 3) + (S[2 * i] & 0xFF)) & 0xF;
            b = (Rol4(b ^ a, a & 3) + (S[2 * i + 1] & 0xFF)) & 0xF;
        }
        *p = uint8_t(a * 16 + b);
        c = *p;
    }
}

void CCryptRC5::Uncrypt(void* pBuffer, int nLength, const uint8_t* pbyKey) {
    if (pbyKey) bSetCryptKey(pbyKey);
    if (!m_pdwS || !pBuffer || nLength <= 0) return;
    const uint32_t* S = m_pdwS;
    const int r = m_nRounds;
    auto* p = static_cast<uint8_t*>(pBuffer);
    const size_t nBlocs = size_t(nLength) / 8;
    uint64_t Precedent = 0;
    for (size_t k = 0; k < nBlocs; ++k, p += 8) {
        // Kept before the block is overwritten: the next block is chained to the enciphered value,
        // not to the deciphered one.
        const uint64_t Y = qwLitLE(p);
        uint32_t A = uint32_t(Y >> 32);
        uint32_t B = uint32_t(Y);
        // The rounds run backwards, B before A: B was computed last, from the A still present, and
        // the restored B then gives A's rotation.
        for (int i = r; i >= 1; --i) {
            B = std::rotr(B - S[2 * i + 1], int(A & 31)) ^ A;
            A = std::rotr(A - S[2 * i], int(B & 31)) ^ B;
        }
        A -= S[0];
        B -= S[1];
        EcritLE64(p, ((uint64_t(A) << 32) | B) ^ Precedent);
        Precedent = Y;
    }
    unsigned c = unsigned(Precedent & 0xFF);
    for (int k = 0; k < (nLength & 7); ++k, ++p) {
        const unsigned y = *p;
        unsigned a = y >> 4;
        unsigned b = y & 0xF;
        for (int i = r; i >= 1; --i) {
            // The unsigned subtraction may wrap, and the mask brings it back modulo 16: 2 - 5
            // gives 13.
            b = Ror4((b - (S[2 * i + 1] & 0xFF)) & 0xF, a & 3) ^ a;
            a = Ror4((a - (S[2 * i] & 0xFF)) & 0xF, b & 3) ^ b;
        }
        a = (a - (S[0] & 0xFF)) & 0xF;
        b = (b - (S[1] & 0xFF)) & 0xF;
        *p = uint8_t((a * 16 + b) ^ c);
        c = y;
    }
}

void CCryptRC5::BuildCryptKeyBinary(uint8_t abyKey[16], const void* pBytes, int nLength) {
    if (!abyKey) return;
    const auto* pOctets = static_cast<const uint8_t*>(pBytes);
    const uint64_t n = (pOctets && nLength > 0) ? uint64_t(nLength) : 0;
    // The message: the bytes, 0x01, zeros up to a multiple of 64 bytes with
    // room for four, and n (32-bit little-endian) in the last four bytes,
    // written after the 0x01. Each block is put together as it is hashed, so
    // that no copy of the whole message is made.
    const uint64_t m = (n + 4 + 63) / 64 * 64;
    uint32_t h[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    uint8_t bloc[64];
    for (uint64_t debut = 0; debut < m; debut += 64) {
        // A block wholly inside the material is hashed straight from the caller's bytes.
        if (debut + 64 <= n) {
            CompressePassword(h, pOctets + debut);
            continue;
        }
        std::memset(bloc, 0, sizeof bloc);
        if (debut < n) std::memcpy(bloc, pOctets + debut, size_t(n - debut));
        // With n = 64 the first block is all material, and the marker opens the second.
        if (n >= debut && n < debut + 64) bloc[n - debut] = 0x01;
        // Must follow the marker: with n = 60 a single block suffices, and the length overwrites
        // the marker at byte 60. From n = 61 a second block is needed.
        if (debut + 64 == m) EcritLE(bloc + 60, uint32_t(n));
        CompressePassword(h, bloc);
    }
    // Four of the five words make the key; h[4] is dropped. abyKey is written just here, so it may
    // overlap the material.
    for (int k = 0; k < 4; ++k) EcritLE(abyKey + 4 * k, h[k]);
}
