// Byte blocks with their size. `CSimpleBuffer` owns its block (from
// XMalloc.h, so the serialisation buffer can adopt it); the conveyors are
// views over bytes that someone else owns and never free anything. Running
// out of memory throws std::bad_alloc.
//
// Stored form in a serialisation buffer: a 32-bit byte count, then the bytes.
#pragma once
#include <cstddef>
#include <cstdint>

class CKVBuffer;

// A pointer and a size, read-only.
class CSimpleConstBufferBase {
public:
    const void* pGetBuffer() const { return m_pBuffer; }
    uint64_t nGetSize() const { return m_nSize; }

protected:
    CSimpleConstBufferBase() = default;
    CSimpleConstBufferBase(const void* pBuffer, uint64_t nSize) : m_pBuffer(const_cast<void*>(pBuffer)), m_nSize(nSize) {}

    void* m_pBuffer = nullptr;
    uint64_t m_nSize = 0;
};
static_assert(sizeof(CSimpleConstBufferBase) == 16);

// The same with write access to the bytes.
class CSimpleBufferBase : public CSimpleConstBufferBase {
public:
    using CSimpleConstBufferBase::pGetBuffer;
    void* pGetBuffer() { return m_pBuffer; }

protected:
    CSimpleBufferBase() = default;
    CSimpleBufferBase(void* pBuffer, uint64_t nSize) : CSimpleConstBufferBase(pBuffer, nSize) {}
};

// An owned block of bytes. Its destructor frees only a non-null block, so a
// derived view may clear the pointer before it runs.
class CSimpleBuffer : public CSimpleBufferBase {
public:
    CSimpleBuffer() = default;
    // nSize bytes, contents undefined.
    explicit CSimpleBuffer(uint64_t nSize);
    // A copy of the bytes.
    CSimpleBuffer(const void* pData, uint64_t nSize);
    // A copy of other's bytes (empty for null).
    explicit CSimpleBuffer(const CSimpleBuffer* pOther);
    CSimpleBuffer(const CSimpleBuffer&) = delete;
    CSimpleBuffer& operator=(const CSimpleBuffer&) = delete;
    virtual ~CSimpleBuffer();

    // When the size changes, frees the block and allocates one of the new
    // size (the contents are not kept; 0 leaves no block).
    virtual void SetSize(uint64_t nSize);
    // SetSize, then a copy of the bytes (which may lie in the own block); a
    // null source empties the buffer.
    void CopyBuffer(const void* pData, uint64_t nSize);

    // Hands the block to the serialisation buffer, which adopts it as its
    // content; this buffer is left empty.
    void TransfertToKVBuffer(CKVBuffer& clBuffer);
    // Frees the own block and takes the serialisation buffer's plain / coded
    // content, which leaves that buffer empty. When the serialisation buffer
    // cannot be brought to that form the exception goes on and this buffer
    // keeps its block.
    void TransfertUncodedBufferFromKVBuffer(CKVBuffer& clBuffer);
    void TransfertCodedBufferFromKVBuffer(CKVBuffer& clBuffer);

private:
    // Frees the own block and adopts the one pfnPrend takes out of clBuffer.
    void _AdopteBlocDe(CKVBuffer& clBuffer, void (CKVBuffer::*pfnPrend)(void**, size_t*));
};
static_assert(sizeof(CSimpleBuffer) == 24);

// The simple buffer as the generators hold it: the same virtual operations
// (the two destructors, SetSize), nothing more.
class CSimpleBufferExt : public CSimpleBuffer {
public:
    using CSimpleBuffer::CSimpleBuffer;
};

// Views over bytes owned elsewhere.
class CSimpleBufferConveyor : public CSimpleBufferBase {
public:
    CSimpleBufferConveyor() = default;
    CSimpleBufferConveyor(void* pBuffer, uint64_t nSize) : CSimpleBufferBase(pBuffer, nSize) {}
    void Set(void* pBuffer, uint64_t nSize) {
        m_pBuffer = pBuffer;
        m_nSize = nSize;
    }
};

class CSimpleConstBufferConveyor : public CSimpleConstBufferBase {
public:
    CSimpleConstBufferConveyor() = default;
    CSimpleConstBufferConveyor(const void* pBuffer, uint64_t nSize) : CSimpleConstBufferBase(pBuffer, nSize) {}
    void Set(const void* pBuffer, uint64_t nSize) {
        m_pBuffer = const_cast<void*>(pBuffer);
        m_nSize = nSize;
    }
};

// Writes the 32-bit size and the bytes; a block of 4 GiB or more has no
// stored form and throws std::length_error, nothing written.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CSimpleConstBufferBase& clBloc);
// Read the size, then the bytes: copied into a simple buffer; for a conveyor
// the view points at the bytes inside the serialisation buffer (valid until
// it next changes) and they are skipped. A size larger than the data left
// throws the module error (KVERR_ENREGISTREMENT_ENDOMMAGE), the position
// back before the size.
CKVBuffer& operator>>(CKVBuffer& clBuffer, CSimpleBuffer& clBloc);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CSimpleBufferConveyor& clVue);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CSimpleConstBufferConveyor& clVue);
