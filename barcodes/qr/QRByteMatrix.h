// The module grid of a QR Code symbol (-1 empty, 0 light, 1 dark), row-major.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

class CQRByteMatrix {
public:
    // Cells not initialised: the builder clears them.
    CQRByteMatrix(int width, int height) : m_nWidth(width), m_nHeight(height), m_pby(new signed char[static_cast<size_t>(width) * height]) {}
    CQRByteMatrix(const CQRByteMatrix&) = delete;
    CQRByteMatrix& operator=(const CQRByteMatrix&) = delete;
    ~CQRByteMatrix() {
        delete[] m_pby;
        m_nWidth = m_nHeight = 0;
    }
    int nGetWidth() const { return m_nWidth; }
    int nGetHeight() const { return m_nHeight; }
    int nGet(int x, int y) const { return m_pby[x + y * m_nWidth]; }
    void Set(int x, int y, int v) { m_pby[x + y * m_nWidth] = static_cast<signed char>(v); }
    // The cells of a matrix of the same size.
    void CopieDe(const CQRByteMatrix& o) {
        std::memcpy(m_pby, o.m_pby, static_cast<size_t>(m_nWidth) * m_nHeight);
    }
    void Clear(char value) {
        for (long i = 0, n = static_cast<long>(m_nWidth) * m_nHeight; i < n; ++i) m_pby[i] = static_cast<signed char>(value);
    }

private:
    int32_t m_nWidth;
    int32_t m_nHeight;
    signed char* m_pby;
};
