// A bit set of any size: the bits as 32-bit words, kept inside the object
// for up to 96 bits and in a block of their own beyond.
#pragma once
#include <cstdint>

template <typename T>
class CXYString;

class CDynamicBitSet {
public:
    CDynamicBitSet() = default;
    explicit CDynamicBitSet(uint32_t nNbBit) { Resize(nNbBit); }
    CDynamicBitSet(const CDynamicBitSet& cl);
    CDynamicBitSet& operator=(const CDynamicBitSet& cl);
    ~CDynamicBitSet();

    uint32_t nGetNbBit() const { return m_nNbBit; }
    // Sets the number of bits, keeping the bits below both sizes; new bits are clear.
    void Resize(uint32_t nNbBit);
    // Sets bit n, growing the set when n is beyond its size.
    void SetBit(uint32_t n);
    bool operator[](uint32_t n) const;

    // The numbers of the set bits in increasing order, in decimal, separated
    // by "," with no blank; the empty set gives the empty text.
    void ToString(CXYString<wchar_t>& sTexte) const;

private:
    static constexpr uint32_t kNbMotInterne = 3;
    static uint32_t s_nNbMot(uint32_t nNbBit) { return (nNbBit + 31) / 32; }
    uint32_t* _pMots() { return m_nNbBit > kNbMotInterne * 32 ? m_pnBloc : m_anMot; }
    const uint32_t* _pMots() const { return m_nNbBit > kNbMotInterne * 32 ? m_pnBloc : m_anMot; }

    uint32_t m_nNbBit = 0;
    uint32_t m_anMot[kNbMotInterne] = {};
    uint32_t* m_pnBloc = nullptr;  // beyond 96 bits
};
