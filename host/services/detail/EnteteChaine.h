// The header in front of a counted buffer of the host's string allocator:
// the buffer handed out points just past it.
#pragma once
#include "base/abi/IStrMemAlloc.h"

inline STStrMemHeader* pEntete(const unsigned char* pData) {
    return reinterpret_cast<STStrMemHeader*>(const_cast<unsigned char*>(pData) - sizeof(STStrMemHeader));
}
