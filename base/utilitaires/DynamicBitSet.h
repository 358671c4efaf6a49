// Bit sets of table and column numbers. CDynamicBitSet has any size: the
// bits as 32-bit words, kept inside the object for up to 96 bits and in a
// block of their own beyond. CFixedBitSet<N> is a plain N-bit value (the
// 64 tables a statement may have). Bit i lives in word i / 32 at position
// i % 32. Words past a set's size read as 0: sets of different sizes
// holding the same bits are equal and hash alike.
#pragma once
#include <cstdint>

#include "base/platform/Moveable.h"

template <typename T>
class CXYString;
class CKVBuffer;

template <unsigned N>
class CFixedBitSet {
public:
    static constexpr unsigned kNbMot = (N + 31) / 32;

    CFixedBitSet() = default;

    void SetBit(int i) {
        if (i >= 0 && static_cast<unsigned>(i) < N) m_anMot[i / 32] |= uint32_t{1} << (i % 32);
    }
    void ClearBit(int i) {
        if (i >= 0 && static_cast<unsigned>(i) < N) m_anMot[i / 32] &= ~(uint32_t{1} << (i % 32));
    }
    bool operator[](int i) const {
        return i >= 0 && static_cast<unsigned>(i) < N && ((m_anMot[i / 32] >> (i % 32)) & 1);
    }
    void ClearAlBits() {
        for (uint32_t& w : m_anMot) w = 0;
    }
    bool IsEmpty() const {
        for (uint32_t w : m_anMot)
            if (w) return false;
        return true;
    }
    int nGetNbBit() const {
        int n = 0;
        for (uint32_t w : m_anMot) n += __builtin_popcount(w);
        return n;
    }
    // 0 none, 1 exactly one, 2 several set bits.
    int eGetNoOneMulti() const {
        const int n = nGetNbBit();
        return n > 1 ? 2 : n;
    }
    // The lowest set bit, -1 when the set is empty.
    int nGetSingleBitIndice() const {
        for (unsigned w = 0; w < kNbMot; ++w)
            if (m_anMot[w]) return static_cast<int>(w * 32) + __builtin_ctz(m_anMot[w]);
        return -1;
    }
    bool operator==(const CFixedBitSet& cl) const {
        for (unsigned w = 0; w < kNbMot; ++w)
            if (m_anMot[w] != cl.m_anMot[w]) return false;
        return true;
    }
    bool operator!=(const CFixedBitSet& cl) const { return !(*this == cl); }
    bool IsSubSet(const CFixedBitSet& cl) const {
        for (unsigned w = 0; w < kNbMot; ++w)
            if (m_anMot[w] & ~cl.m_anMot[w]) return false;
        return true;
    }
    bool IsOverlap(const CFixedBitSet& cl) const {
        for (unsigned w = 0; w < kNbMot; ++w)
            if (m_anMot[w] & cl.m_anMot[w]) return true;
        return false;
    }
    CFixedBitSet& Union(const CFixedBitSet& cl) {
        for (unsigned w = 0; w < kNbMot; ++w) m_anMot[w] |= cl.m_anMot[w];
        return *this;
    }
    CFixedBitSet& Intersection(const CFixedBitSet& cl) {
        for (unsigned w = 0; w < kNbMot; ++w) m_anMot[w] &= cl.m_anMot[w];
        return *this;
    }
    CFixedBitSet& Subtract(const CFixedBitSet& cl) {
        for (unsigned w = 0; w < kNbMot; ++w) m_anMot[w] &= ~cl.m_anMot[w];
        return *this;
    }
    // Same hash as a CDynamicBitSet holding the same bits.
    uint32_t dwGetHash() const {
        unsigned nFin = kNbMot;
        while (nFin && !m_anMot[nFin - 1]) --nFin;
        uint32_t h = 5381;
        for (unsigned w = 0; w < nFin; ++w) h = h * 33 + m_anMot[w];
        return h;
    }
    uint32_t dwGetMot(unsigned w) const { return w < kNbMot ? m_anMot[w] : 0; }
    void SetMot(unsigned w, uint32_t n) {
        if (w < kNbMot) m_anMot[w] = n;
    }

private:
    uint32_t m_anMot[kNbMot] = {};
};
static_assert(sizeof(CFixedBitSet<64u>) == 8);

class CDynamicBitSet {
public:
    CDynamicBitSet() = default;
    explicit CDynamicBitSet(uint32_t nNbBit) { Resize(nNbBit); }
    CDynamicBitSet(const CDynamicBitSet& cl);
    CDynamicBitSet& operator=(const CDynamicBitSet& cl);
    // Take over the other set's storage; the source is left with 0 bits.
    CDynamicBitSet(moveable_t<CDynamicBitSet> cl);
    CDynamicBitSet& operator=(moveable_t<CDynamicBitSet> cl);
    // A 64-bit set with the fixed set's two words.
    explicit CDynamicBitSet(const CFixedBitSet<64u>& cl);
    // The size becomes exactly 64 and the words are copied.
    CDynamicBitSet& operator=(const CFixedBitSet<64u>& cl);
    ~CDynamicBitSet();

    // The number of bits the set has room for (its size).
    uint32_t nGetTaille() const { return m_nNbBit; }
    // The number of set bits.
    uint32_t nGetNbBit() const;

    // Sets the number of bits, keeping the words below both sizes; new words
    // are clear, and so are the bits of a shrunk last word past the size.
    void Resize(uint32_t nNbBit);
    // Sets the size to n without keeping the bits (the caller writes every
    // word next).
    void __SetSize(uint32_t nNbBit);
    // Resize(n) when the set has fewer than n bits.
    void __CheckSize(uint32_t nNbBit) {
        if (m_nNbBit < nNbBit) Resize(nNbBit);
    }
    // Sets (clears) bit n, growing the set when n is beyond its size.
    void SetBit(uint32_t n);
    void ClearBit(uint32_t n);
    // Sets bits nPremier to nPremier + nNombre - 1, growing as needed.
    void SetBitsInterval(uint32_t nPremier, uint32_t nNombre);
    // Bit n, 0 at or past the size (the set does not grow).
    bool operator[](uint32_t n) const;
    // All words 0; the size does not change.
    void ClearAlBits();

    bool IsEmpty() const;
    // 0 when no bit is set, 1 when exactly one is, 2 when several are.
    int eGetNoOneMulti() const;
    // The lowest set bit, -1 when the set is empty.
    int nGetSingleBitIndice() const;
    // Iteration over the set bits: IteratorBegin() then IteratorNext(d)
    // until -1.
    int IteratorBegin() const { return _nSuivant(0); }
    int IteratorNext(int d) const { return d < 0 ? -1 : _nSuivant(static_cast<uint32_t>(d) + 1); }

    bool operator==(const CDynamicBitSet& cl) const;
    bool operator!=(const CDynamicBitSet& cl) const { return !(*this == cl); }
    // Every set bit of this set is set in cl.
    bool IsSubSet(const CDynamicBitSet& cl) const;
    // The sets share a set bit.
    bool IsOverlap(const CDynamicBitSet& cl) const;

    // Grows to cl's size when smaller and ORs cl in.
    CDynamicBitSet& Union(const CDynamicBitSet& cl);
    // Grows to at least 64 bits and ORs the fixed set in.
    CDynamicBitSet& Union(const CFixedBitSet<64u>& cl);
    // this = a OR b (grows to the larger size; words past both are cleared).
    CDynamicBitSet& Union(const CDynamicBitSet& a, const CDynamicBitSet& b);
    // ANDs cl in; words past cl's size are cleared; the size is kept.
    CDynamicBitSet& Intersection(const CDynamicBitSet& cl);
    // this = a AND b (grows to the smaller size; words past it are cleared).
    CDynamicBitSet& Intersection(const CDynamicBitSet& a, const CDynamicBitSet& b);
    // Clears every bit set in cl.
    CDynamicBitSet& Subtract(const CDynamicBitSet& cl);

    // 5381, then hash * 33 + word up to the last non-zero word.
    uint32_t dwGetHash() const;

    // The number of bits (32-bit) then the words, little-endian.
    void Serialise(CKVBuffer& clBuffer) const;
    // False when the buffer ends before the set does (the set is then empty).
    bool Deserialise(CKVBuffer& clBuffer);

    // The numbers of the set bits in increasing order, in decimal, separated
    // by "," with no blank; the empty set gives the empty text.
    void ToString(CXYString<wchar_t>& sTexte) const;

    uint32_t dwGetMot(uint32_t w) const { return w < s_nNbMot(m_nNbBit) ? _pMots()[w] : 0; }

private:
    static constexpr uint32_t kNbMotInterne = 3;
    static uint32_t s_nNbMot(uint32_t nNbBit) { return static_cast<uint32_t>((uint64_t{nNbBit} + 31) / 32); }
    uint32_t* _pMots() { return m_nNbBit > kNbMotInterne * 32 ? m_pnBloc : m_anMot; }
    const uint32_t* _pMots() const { return m_nNbBit > kNbMotInterne * 32 ? m_pnBloc : m_anMot; }
    int _nSuivant(uint32_t nDepuis) const;

    uint32_t m_nNbBit = 0;
    uint32_t m_anMot[kNbMotInterne] = {};
    uint32_t* m_pnBloc = nullptr;  // beyond 96 bits
};
