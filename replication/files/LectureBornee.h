// Bounded reads of the replication files' headers: every integer and every
// string is read inside the section that holds it, so that a damaged count
// or length fails the read instead of reading past the section.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"

class CLectureBornee {
public:
    CLectureBornee(CKVBuffer& clBuffer, size_t nFin) : m_clBuffer(clBuffer), m_nFin(nFin) {
        if (m_nFin > clBuffer.nGetSize()) m_nFin = clBuffer.nGetSize();
    }
    size_t nReste() const {
        const size_t nPos = m_clBuffer.nGetOffset();
        return nPos < m_nFin ? m_nFin - nPos : 0;
    }
    template <typename T>
    bool bLit(T& v) {
        if (nReste() < sizeof(T)) return false;
        return m_clBuffer.dwGet(&v, sizeof(T)) == sizeof(T);
    }
    bool bLitOctets(void* p, size_t n) { return nReste() >= n && m_clBuffer.dwGet(p, n) == n; }
    bool bSaute(size_t n) {
        if (nReste() < n) return false;
        m_clBuffer.Seek(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
        return true;
    }
    // A stored string; it must end inside the section.
    bool bLitChaine(CTString& s) {
        if (nReste() == 0) return false;
        if (!m_clBuffer.bReadString(s, CKVBuffer::EMTS_AUTOMATIQUE, 1252)) return false;
        return m_clBuffer.nGetOffset() <= m_nFin;
    }
    CKVBuffer& clBuffer() { return m_clBuffer; }
    size_t nGetFin() const { return m_nFin; }

private:
    CKVBuffer& m_clBuffer;
    size_t m_nFin;
};
