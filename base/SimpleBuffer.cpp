#include "SimpleBuffer.h"

#include <cstring>
#include <new>

#include "XMalloc.h"

namespace {
void* pAlloue(uint64_t nSize) {
    if (nSize > SIZE_MAX) throw std::bad_alloc();
    return XXMALLOC_pNew_(static_cast<size_t>(nSize));
}
}  // namespace

CSimpleBuffer::CSimpleBuffer(uint64_t nSize) {
    SetSize(nSize);
}

CSimpleBuffer::CSimpleBuffer(const void* pData, uint64_t nSize) {
    CopyBuffer(pData, nSize);
}

CSimpleBuffer::CSimpleBuffer(const CSimpleBuffer* pOther) {
    if (pOther) CopyBuffer(pOther->m_pBuffer, pOther->m_nSize);
}

CSimpleBuffer::~CSimpleBuffer() {
    if (m_pBuffer) XMALLOC_Del_(m_pBuffer);
}

void CSimpleBuffer::SetSize(uint64_t nSize) {
    if (nSize == m_nSize) return;
    // The new block is taken first, so a failure leaves the buffer as it was.
    void* pNouveau = nSize ? pAlloue(nSize) : nullptr;
    XMALLOC_Del_(m_pBuffer);
    m_pBuffer = pNouveau;
    m_nSize = nSize;
}

void CSimpleBuffer::CopyBuffer(const void* pData, uint64_t nSize) {
    if (nSize == 0 || !pData) {
        SetSize(0);
        return;
    }
    // Bytes inside the own block are set aside before SetSize frees it.
    void* pCopie = nullptr;
    const auto a = reinterpret_cast<uintptr_t>(pData);
    const auto d = reinterpret_cast<uintptr_t>(m_pBuffer);
    if (m_pBuffer && a >= d && a < d + m_nSize) {
        pCopie = pAlloue(nSize);
        std::memcpy(pCopie, pData, static_cast<size_t>(nSize));
        pData = pCopie;
    }
    SetSize(nSize);
    // A derived SetSize may keep a block of its own size: never write past it.
    const uint64_t n = nSize <= m_nSize ? nSize : m_nSize;
    if (m_pBuffer && n) std::memcpy(m_pBuffer, pData, static_cast<size_t>(n));
    XMALLOC_Del_(pCopie);
}
