// A block's size word, written as a placeholder where the block starts
// and patched once the block is complete: the size counts from the word's
// own first byte to the end of the block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/serial/KVBuffer.h"

class CTailleEcrite {
public:
    explicit CTailleEcrite(CKVBuffer& clBuffer) : m_clBuffer(clBuffer), m_nPos(clBuffer.nGetOffset()) {
        clBuffer << uint32_t{0};
    }
    // Writes the size and leaves the writer at the block's end.
    void Patche() {
        const size_t nFin = m_clBuffer.nGetOffset();
        m_clBuffer.Seek(static_cast<long>(m_nPos), CKVBuffer::eBUFFER_SEEK_DEBUT);
        m_clBuffer << static_cast<uint32_t>(nFin - m_nPos);
        m_clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }

private:
    CKVBuffer& m_clBuffer;
    size_t m_nPos;
};
