/*
 * Manages the storage of the packed matrix: sizing, clearing, filling a rectangle and copying.
 * __ReInit alone allocates, and CopyFrom relies on it to match the source's size.
 */
#include "barcodes/qr/QRBitMatrix.h"

#include <cstdlib>
#include <cstring>
#include <new>

CQRBitMatrix::~CQRBitMatrix() { std::free(m_pdwBits); }

void CQRBitMatrix::__ReInit(int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    m_nWidth = width;
    m_nHeight = height;
    // Rounded up to whole words: a width of 33 takes 2 words a row.
    m_nRowSize = (width + 31) / 32;
    const size_t nMots = static_cast<size_t>(m_nRowSize) * static_cast<size_t>(height);
    if (nMots == 0) {
        std::free(m_pdwBits);
        m_pdwBits = nullptr;
        return;
    }
    void* p = std::realloc(m_pdwBits, nMots * sizeof(uint32_t));
    if (!p) throw std::bad_alloc();
    m_pdwBits = static_cast<uint32_t*>(p);
    std::memset(m_pdwBits, 0, nMots * sizeof(uint32_t));
}

void CQRBitMatrix::SetRegion(int left, int top, int width, int height) {
    if (left < 0 || top < 0 || width < 1 || height < 1) return;
    // Summed in 64 bits, since left + width could overflow an int and pass the test.
    if (static_cast<int64_t>(left) + width > m_nWidth || static_cast<int64_t>(top) + height > m_nHeight) return;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) m_pdwBits[y * m_nRowSize + (x >> 5)] |= 1u << (x & 31);
}

void CQRBitMatrix::CopyFrom(const CQRBitMatrix* other) {
    // Without this test a copy onto itself would be cleared by __ReInit before being read.
    if (other == this) return;
    __ReInit(other->m_nWidth, other->m_nHeight);
    if (m_pdwBits)
        std::memcpy(m_pdwBits, other->m_pdwBits, static_cast<size_t>(m_nRowSize) * m_nHeight * sizeof(uint32_t));
}
