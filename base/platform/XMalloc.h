// Allocation wrappers of the base library. The X forms report failure by a
// null pointer; the XX forms never return null and throw std::bad_alloc
// instead. Every block comes from the process heap, so `free` (or
// XMALLOC_Del_) releases it whichever wrapper handed it out.
#pragma once
#include <cstddef>

// malloc; null when memory runs out.
void* XMALLOC_pNew_(size_t nSize);
// malloc; throws std::bad_alloc when memory runs out.
void* XXMALLOC_pNew_(size_t nSize);
// realloc (malloc for a null block); null on failure, the block then left as
// it was. A size of 0 keeps a one-byte block instead of freeing it, so that
// a null result always means failure.
void* XMALLOC_pResize_(void* pBlock, size_t nSize);
// The same, throwing std::bad_alloc on failure (the block is left as it was).
void* XXMALLOC_pResize_(void* pBlock, size_t nSize);
// Frees a block; null is allowed.
void XMALLOC_Del_(void* pBlock);

// Test knob: the next n allocations and resizes of the calling thread
// through these wrappers fail as if memory had run out (0 disarms).
void XMALLOC_EchoueProchains(int n);
