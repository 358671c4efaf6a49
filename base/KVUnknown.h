// TEMPORARY stand-in until the serialisation buffer's reference-counted base lands.
#pragma once
#include <cstdint>
// Counts references atomically and deletes the object at zero; a new one starts at zero, so AddRef
// must come before the first dwRelease.
class CKVUnknown {
public:
    CKVUnknown() : m_nRefCount(0) {}
    CKVUnknown(const CKVUnknown&) = delete;
    CKVUnknown& operator=(const CKVUnknown&) = delete;
    virtual ~CKVUnknown() = default;
    virtual unsigned int dwRelease() {
        const unsigned int n = __atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL);
        if (n == 0) delete this;
        // The local n stays valid after the delete.
        return n;
    }
    void AddRef() { __atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_RELAXED); }
protected:
    unsigned int m_nRefCount;
};
