// Internal to the counted strings and binary values (kldstr.cpp, KLBIN.cpp):
// keeps a host buffer alive while an argument that points into it is read.
#pragma once
#include <cstdint>

#include "base/strings/kldstr.h"

namespace strmem_detail {

// Holding the extra reference also makes the buffer count as shared, so the
// operation builds its result in a new buffer instead of moving or
// overwriting the one the argument lives in.
class CGardeBuffer {
public:
    CGardeBuffer() = default;
    CGardeBuffer(const CGardeBuffer&) = delete;
    CGardeBuffer& operator=(const CGardeBuffer&) = delete;
    ~CGardeBuffer() { CBaseStrMem::s_ReleaseStrMem(m_pData); }

    // Takes a reference on pBuffer (a host buffer, or null) when pArgument
    // points into it; one buffer at most is kept.
    void Garde(const void* pBuffer, const void* pArgument) {
        if (m_pData || !pBuffer || !pArgument) return;
        auto debut = reinterpret_cast<uintptr_t>(pBuffer);
        auto p = reinterpret_cast<uintptr_t>(pArgument);
        // The capacity plus the zero word that always follows it.
        uintptr_t fin = debut + CBaseStrMem::s_pEntete(pBuffer)->nCapacity + 4;
        if (p < debut || p >= fin) return;
        m_pData = static_cast<unsigned char*>(const_cast<void*>(pBuffer));
        CBaseStrMem::s_AddRef(m_pData);
    }

private:
    unsigned char* m_pData = nullptr;
};

}  // namespace strmem_detail
