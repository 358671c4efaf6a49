// A growable array of bits in which QR and Aztec codewords are assembled.
// Bit k is bit k mod 32 (from the least significant) of word k / 32; bits at
// or past the count are always 0.
#pragma once
#include <vector>

#include "base/strings/KLBIN.h"

class CQRCodeBitArray {
public:
    CQRCodeBitArray() = default;
    void Reset();
    int nGetSize() const { return m_nBits; }
    int nGetSizeInBytes() const { return (m_nBits + 7) / 8; }
    void AppendBit(int bit);
    void AppendBits(int value, int count);
    void AppendQRCodeBitArray(const CQRCodeBitArray& other);
    // Bit index; 0 for an index outside the array.
    int bGet(int index) const;
    void ToBytes(int bitOffset, CKLBIN* out, int offset, int numBytes) const;
    void XOr(const CQRCodeBitArray& other);
    int nGetWordCount() const { return static_cast<int>(m_tabMots.size()); }

private:
    void __EnsureCapacity(int bits);
    std::vector<int> m_tabMots;
    int m_nBits = 0;
};
