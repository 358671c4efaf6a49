/*
 * Assembles codewords bit by bit and reads them back as bytes. Words are added filled with zeros,
 * so appending only has to set the 1 bits.
 */
#include "barcodes/qr/QRCodeBitArray.h"

void CQRCodeBitArray::Reset() {
    if (m_nBits == 0 && m_tabMots.empty()) return;
    m_nBits = 0;
    m_tabMots.assign(10, 0);
}

void CQRCodeBitArray::__EnsureCapacity(int bits) {
    if (static_cast<long>(m_tabMots.size()) * 32 < bits) m_tabMots.resize((bits + 31) / 32, 0);
}

void CQRCodeBitArray::AppendBit(int bit) {
    __EnsureCapacity(m_nBits + 1);
    if (bit) m_tabMots[m_nBits / 32] |= static_cast<int>(1u << (m_nBits % 32));
    ++m_nBits;
}

// Most significant bit first: value 5 on 4 bits appends 0, 1, 0, 1. ToBytes reads in the same
// order, so a byte appended on a byte boundary comes back unchanged.
void CQRCodeBitArray::AppendBits(int value, int count) {
    __EnsureCapacity(m_nBits + count);
    for (int i = count - 1; i >= 0; --i) AppendBit((value >> i) & 1);
}

void CQRCodeBitArray::AppendQRCodeBitArray(const CQRCodeBitArray& other) {
    const int n = other.m_nBits;
    __EnsureCapacity(m_nBits + n);
    for (int i = 0; i < n; ++i) AppendBit(other.bGet(i));
}

int CQRCodeBitArray::bGet(int index) const {
    if (index < 0 || index / 32 >= static_cast<int>(m_tabMots.size())) return 0;
    return (static_cast<unsigned>(m_tabMots[index / 32]) >> (index % 32)) & 1;
}

// Sizes the output to offset + numBytes. Bits past the end of the array read as 0 through bGet.
void CQRCodeBitArray::ToBytes(int bitOffset, CKLBIN* out, int offset, int numBytes) const {
    out->nSetSize(offset + numBytes);
    unsigned char* p = out->pGetBuffer();
    if (!p) return;
    for (int j = 0; j < numBytes; ++j) {
        int v = 0;
        for (int b = 0; b < 8; ++b) v = (v << 1) | bGet(bitOffset + 8 * j + b);
        p[offset + j] = static_cast<unsigned char>(v);
    }
}

void CQRCodeBitArray::XOr(const CQRCodeBitArray& other) {
    // Arrays with different word counts are left untouched.
    if (m_tabMots.empty() || m_tabMots.size() != other.m_tabMots.size()) return;
    for (size_t i = 0; i < m_tabMots.size(); ++i) m_tabMots[i] ^= other.m_tabMots[i];
}
