// The packed module or pixel matrix of the QR decoder (one bit a cell, set =
// dark, 32 cells a word, rows of whole words). It holds the black matrix of a
// picture, the sampled symbol and the function-pattern mask of a version.
// Every access checks its coordinates: a cell outside reads light and is
// never written, so hostile pictures cannot make a read leave the array.
#pragma once
#include <cstdint>

#include "base/platform/KVUnknown.h"

class CQRBitMatrix : public CKVUnknown {
public:
    CQRBitMatrix() { __ReInit(0, 0); }
    CQRBitMatrix(int width, int height) { __ReInit(width, height); }
    CQRBitMatrix(const CQRBitMatrix&) = delete;
    CQRBitMatrix& operator=(const CQRBitMatrix&) = delete;
    ~CQRBitMatrix() override;

    // Stores the size and clears every cell; a negative size is taken as 0.
    void __ReInit(int width, int height);
    int nGetWidth() const { return m_nWidth; }
    int nGetHeight() const { return m_nHeight; }
    int nGetRowSize() const { return m_nRowSize; }
    bool bContient(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    bool bGet(int x, int y) const {
        return bContient(x, y) && ((m_pdwBits[y * m_nRowSize + (x >> 5)] >> (x & 31)) & 1) != 0;
    }
    void Set(int x, int y) {
        if (bContient(x, y)) m_pdwBits[y * m_nRowSize + (x >> 5)] |= 1u << (x & 31);
    }
    void Flip(int x, int y) {
        if (bContient(x, y)) m_pdwBits[y * m_nRowSize + (x >> 5)] ^= 1u << (x & 31);
    }
    // Sets the rectangle; nothing when it is empty or does not fit whole.
    void SetRegion(int left, int top, int width, int height);
    void CopyFrom(const CQRBitMatrix* other);
    const uint32_t* pdwGetBits() const { return m_pdwBits; }

private:
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nRowSize = 0;
    uint32_t* m_pdwBits = nullptr;
};
