// The minimal reference-counted base of the library's counted objects
// (serialisation buffers, error objects, locks, streams...): a virtual table
// and a 32-bit count that changes atomically. The count starts at 0; each
// owner adds one reference and gives it back with dwRelease, and the release
// that brings the count to 0 deletes the object.
#pragma once
#include <cstdint>

class CKVUnknown {
public:
    CKVUnknown() = default;
    // A copy is a new object: it starts with no reference of its own.
    CKVUnknown(const CKVUnknown&) noexcept {}
    CKVUnknown& operator=(const CKVUnknown&) noexcept { return *this; }
    virtual ~CKVUnknown();

    // Drops one reference; deletes the object when the count reaches 0.
    // Returns the new count.
    virtual uint32_t dwRelease();

    // Adds one reference; returns the new count.
    uint32_t AddRef() { return __atomic_add_fetch(&m_dwRefCount, 1, __ATOMIC_RELAXED); }
    uint32_t dwGetRefCount() const { return __atomic_load_n(&m_dwRefCount, __ATOMIC_ACQUIRE); }

protected:
    explicit CKVUnknown(uint32_t dwRefCount) noexcept : m_dwRefCount(dwRefCount) {}

private:
    uint32_t m_dwRefCount = 0;
};
