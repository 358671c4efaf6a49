// The option set of automatic application features (FAA) that a window or
// control switches off: 128 bits as two 64-bit words, low word (bits 0 to
// 63) first. Window descriptions store a set either as its low word alone or
// whole, as a count of set bits followed by their numbers.
#pragma once
#include <cstddef>
#include <cstdint>

class CKVBuffer;

class CBitOptionFaa {
public:
    constexpr CBitOptionFaa() = default;
    constexpr CBitOptionFaa(uint64_t nBas, uint64_t nHaut) : m_nBas(nBas), m_nHaut(nHaut) {}

    // Copies another set.
    void Set(const CBitOptionFaa& cl) { *this = cl; }
    // Add / remove the bits of another set (the 1Bit forms are meant for a
    // set of one bit, the Multi forms for any set: both do the same).
    void Set1Bit(const CBitOptionFaa& cl) { SetMultiBit(cl); }
    void SetMultiBit(const CBitOptionFaa& cl) {
        m_nBas |= cl.m_nBas;
        m_nHaut |= cl.m_nHaut;
    }
    void Raz1Bit(const CBitOptionFaa& cl) { RazMultiBit(cl); }
    void RazMultiBit(const CBitOptionFaa& cl) {
        m_nBas &= ~cl.m_nBas;
        m_nHaut &= ~cl.m_nHaut;
    }
    // True when the two sets share a bit.
    bool bBitMis(const CBitOptionFaa& cl) const { return (m_nBas & cl.m_nBas) || (m_nHaut & cl.m_nHaut); }
    // True when the low word shares a bit with the mask.
    bool bBit64Mis(uint64_t nMasque) const { return (m_nBas & nMasque) != 0; }
    // The number of set bits.
    int _nGetNbbBitA1() const;

    // The low word alone, 8 bytes little-endian; reading leaves the high
    // word as it was.
    void Serialize64Low(CKVBuffer& clBuffer) const;
    void DeSerialize64Low(CKVBuffer& clBuffer);
    // The whole set: one byte, the count of set bits, then one byte per set
    // bit, its number, in ascending order. Reading starts from the empty set;
    // a number b above 63 sets bit b modulo 64 of the high word. Truncated
    // data throws the buffer's error (the set then holds what was read).
    void SerializeAll(CKVBuffer& clBuffer) const;
    void DeserializeAll(CKVBuffer& clBuffer);

    static const CBitOptionFaa sZero;

    uint64_t m_nBas = 0;   // bits 0 to 63
    uint64_t m_nHaut = 0;  // bits 64 to 127
};
static_assert(sizeof(CBitOptionFaa) == 16);
static_assert(offsetof(CBitOptionFaa, m_nHaut) == 8);

// A set built from its words.
class CBitOptionFaa64 : public CBitOptionFaa {
public:
    constexpr explicit CBitOptionFaa64(uint64_t nBas, uint64_t nHaut = 0) : CBitOptionFaa(nBas, nHaut) {}
};

// The set of bit n alone (n from 0 to 127; in the high word from 64).
class CBitOptionFaaPow2 : public CBitOptionFaa {
public:
    constexpr explicit CBitOptionFaaPow2(unsigned n)
        : CBitOptionFaa(n < 64 ? uint64_t{1} << n : 0, n < 64 ? 0 : uint64_t{1} << (n % 64)) {}
};
