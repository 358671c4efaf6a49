#include "base/platform/XMalloc.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int gnEchecsProgrammes = 0;

bool bEchecProgramme() {
    if (gnEchecsProgrammes <= 0) return false;
    --gnEchecsProgrammes;
    return true;
}
}  // namespace

void XMALLOC_EchoueProchains(int n) { gnEchecsProgrammes = n; }

void* XMALLOC_pNew_(size_t nSize) {
    if (bEchecProgramme()) return nullptr;
    return std::malloc(nSize);
}

void* XXMALLOC_pNew_(size_t nSize) {
    if (bEchecProgramme()) throw std::bad_alloc();
    void* p = std::malloc(nSize);
    // malloc(0) may legitimately answer null: that is not a failure.
    if (!p && nSize != 0) throw std::bad_alloc();
    if (!p) p = std::malloc(1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* XMALLOC_pResize_(void* pBlock, size_t nSize) {
    // realloc(p, 0) frees p and answers null, which the callers would take
    // for a failure and then free or keep using the block: ask for one byte.
    if (nSize == 0) nSize = 1;
    if (bEchecProgramme()) return nullptr;
    return pBlock ? std::realloc(pBlock, nSize) : std::malloc(nSize);
}

void* XXMALLOC_pResize_(void* pBlock, size_t nSize) {
    void* p = XMALLOC_pResize_(pBlock, nSize);
    if (!p) throw std::bad_alloc();
    return p;
}

void XMALLOC_Del_(void* pBlock) {
    if (pBlock) std::free(pBlock);
}
