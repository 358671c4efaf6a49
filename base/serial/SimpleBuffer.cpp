#include "base/serial/SimpleBuffer.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/serial/KVBuffer.h"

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

void CSimpleBuffer::TransfertToKVBuffer(CKVBuffer& clBuffer) {
    clBuffer.TransfertMemory(m_pBuffer, static_cast<size_t>(m_nSize));
    m_pBuffer = nullptr;
    m_nSize = 0;
}

void CSimpleBuffer::_AdopteBlocDe(CKVBuffer& clBuffer, void (CKVBuffer::*pfnPrend)(void**, size_t*)) {
    void* pBloc = nullptr;
    size_t n = 0;
    (clBuffer.*pfnPrend)(&pBloc, &n);
    XMALLOC_Del_(m_pBuffer);
    m_pBuffer = pBloc;
    m_nSize = pBloc ? n : 0;
}

void CSimpleBuffer::TransfertUncodedBufferFromKVBuffer(CKVBuffer& clBuffer) {
    _AdopteBlocDe(clBuffer, &CKVBuffer::TakeUncodedMemory);
}

void CSimpleBuffer::TransfertCodedBufferFromKVBuffer(CKVBuffer& clBuffer) {
    _AdopteBlocDe(clBuffer, &CKVBuffer::TakeCodedMemory);
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CSimpleConstBufferBase& clBloc) {
    const uint64_t n = clBloc.nGetSize();
    if (n > UINT32_MAX) throw std::length_error("a byte block of 4 GiB or more has no stored form");
    clBuffer << static_cast<uint32_t>(n);
    if (n) clBuffer.Set(clBloc.pGetBuffer(), static_cast<size_t>(n));
    return clBuffer;
}

namespace {
// Reads the size of a stored block and checks that its bytes are there;
// otherwise the position goes back before the size and the read throws.
uint32_t nLitTailleBloc(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t n;
    clBuffer >> n;
    // While coded the sizes are those of the coded image: bytes that reach
    // into the packed part need the plain form before they can be measured.
    const bool bPlain = !clBuffer.bEstCode() ||
                        clBuffer.nGetOffset() + n <= clBuffer.nGetFirstCodedByte() || clBuffer.__UncodeBuffer();
    if (!bPlain || n > clBuffer.nGetRemaining()) {
        clBuffer.SeekNoResize(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        throw CXErrorModule(L"byte block longer than the data left", KVERR_ENREGISTREMENT_ENDOMMAGE);
    }
    return n;
}

// Skips the n bytes of a block and answers where they lie in plain form.
uint8_t* pbyPasseBloc(CKVBuffer& clBuffer, uint32_t n) {
    const size_t nDebut = clBuffer.nGetOffset();
    clBuffer.SeekNoResize(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
    return clBuffer.pbyGetData() ? clBuffer.pbyGetData() + nDebut : nullptr;
}
}  // namespace

CKVBuffer& operator>>(CKVBuffer& clBuffer, CSimpleBuffer& clBloc) {
    const uint32_t n = nLitTailleBloc(clBuffer);
    clBloc.SetSize(n);
    if (n && !clBuffer.Get(clBloc.pGetBuffer(), n))
        throw CXErrorModule(L"byte block longer than the data left", KVERR_ENREGISTREMENT_ENDOMMAGE);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CSimpleBufferConveyor& clVue) {
    const uint32_t n = nLitTailleBloc(clBuffer);
    clVue.Set(pbyPasseBloc(clBuffer, n), n);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CSimpleConstBufferConveyor& clVue) {
    const uint32_t n = nLitTailleBloc(clBuffer);
    clVue.Set(pbyPasseBloc(clBuffer, n), n);
    return clBuffer;
}
