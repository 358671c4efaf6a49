// Memory blocks and memory figures of the system layer.
#include <malloc.h>
#include <sys/sysinfo.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/platform/WinApi.h"
#include "base/platform/detail/MemInfo.h"

namespace {
// The bytes malloc hands out beyond the size asked for are kept at zero, so
// that a later GMEM_ZEROINIT growth, which only knows the usable size, never
// shows stale bytes between the old size and the old usable size.
void EffaceReserve(void* p, size_t nSize) {
    const size_t nUtilisable = malloc_usable_size(p);
    if (nUtilisable > nSize) memset(static_cast<char*>(p) + nSize, 0, nUtilisable - nSize);
}
}  // namespace

void* GlobalAlloc(unsigned int nFlags, size_t nSize) {
    void* p = malloc(nSize);
    if (p == nullptr) return nullptr;
    if ((nFlags & GMEM_ZEROINIT) != 0) memset(p, 0, nSize);
    EffaceReserve(p, nSize);
    return p;
}

void* GlobalReAlloc(void* pBlock, size_t nSize, unsigned int nFlags) {
    if ((nFlags & GMEM_MODIFY) != 0) return pBlock;
    // The requested size is not kept: the block's usable size tells where the
    // added bytes begin (the bytes between are zero, see EffaceReserve).
    const size_t nAncien = pBlock != nullptr ? malloc_usable_size(pBlock) : 0;
    void* p = realloc(pBlock, nSize);
    if (p == nullptr) return nullptr;
    if ((nFlags & GMEM_ZEROINIT) != 0 && nSize > nAncien) memset(static_cast<char*>(p) + nAncien, 0, nSize - nAncien);
    EffaceReserve(p, nSize);
    return p;
}

void* GlobalFree(void* pBlock) {
    free(pBlock);
    return nullptr;
}

void* GlobalLock(void* pBlock) { return pBlock; }
bool GlobalUnlock(void*) { return true; }

// ---------------------------------------------------------------------------
// Heap blocks: a 16-byte header holding the size, so the caller's part stays
// 16-aligned as malloc's blocks are.

namespace {

constexpr size_t TAILLE_ENTETE_HEAP = 16;

struct alignas(16) STEnteteHeap {
    uint64_t nTaille;
    uint64_t nReserve;
};
static_assert(sizeof(STEnteteHeap) == TAILLE_ENTETE_HEAP);

void* pEchecHeap(unsigned int nFlags) {
    if ((nFlags & HEAP_GENERATE_EXCEPTIONS) != 0) throw static_cast<unsigned int>(STATUS_NO_MEMORY);
    return nullptr;
}

}  // namespace

void* HeapAlloc(HANDLE, unsigned int nFlags, size_t nSize) {
    if (nSize > SIZE_MAX - TAILLE_ENTETE_HEAP) return pEchecHeap(nFlags);
    auto* pst = static_cast<STEnteteHeap*>((nFlags & HEAP_ZERO_MEMORY) != 0
                                                ? calloc(1, TAILLE_ENTETE_HEAP + nSize)
                                                : malloc(TAILLE_ENTETE_HEAP + nSize));
    if (pst == nullptr) return pEchecHeap(nFlags);
    pst->nTaille = nSize;
    pst->nReserve = 0;
    return pst + 1;
}

void* HeapReAlloc(HANDLE hHeap, unsigned int nFlags, void* pBlock, size_t nSize) {
    if (pBlock == nullptr) return HeapAlloc(hHeap, nFlags, nSize);
    if (nSize > SIZE_MAX - TAILLE_ENTETE_HEAP) return pEchecHeap(nFlags);
    auto* pstAncien = static_cast<STEnteteHeap*>(pBlock) - 1;
    const size_t nAncien = static_cast<size_t>(pstAncien->nTaille);
    auto* pst = static_cast<STEnteteHeap*>(realloc(pstAncien, TAILLE_ENTETE_HEAP + nSize));
    if (pst == nullptr) return pEchecHeap(nFlags);
    pst->nTaille = nSize;
    if ((nFlags & HEAP_ZERO_MEMORY) != 0 && nSize > nAncien)
        memset(reinterpret_cast<char*>(pst + 1) + nAncien, 0, nSize - nAncien);
    return pst + 1;
}

bool HeapFree(HANDLE, unsigned int, void* pBlock) {
    if (pBlock != nullptr) free(static_cast<STEnteteHeap*>(pBlock) - 1);
    return true;
}

HANDLE GetProcessHeap() {
    // Any non-null value: the heap argument is never read.
    static int s_nTas = 0;
    return &s_nTas;
}

void ZeroMemory(void* pBlock, size_t nSize) {
    if (nSize != 0) memset(pBlock, 0, nSize);
}

// ---------------------------------------------------------------------------
// Memory figures

namespace kvsys {

void LitMemInfo(FILE* pf, MEMORYSTATUSEX* pst) {
    uint64_t nTotal = 0, nLibre = 0, nSwapTotal = 0, nSwapLibre = 0;
    char szLigne[256];
    while (fgets(szLigne, sizeof szLigne, pf) != nullptr) {
        unsigned long long n[6] = {};
        if (sscanf(szLigne, "MemTotal: %llu", &n[0]) == 1) nTotal += n[0] * 1024;
        else if (sscanf(szLigne, "MemFree: %llu", &n[0]) == 1) nLibre += n[0] * 1024;
        else if (sscanf(szLigne, "Buffers: %llu", &n[0]) == 1) nLibre += n[0] * 1024;
        else if (sscanf(szLigne, "Cached: %llu", &n[0]) == 1) nLibre += n[0] * 1024;
        else if (sscanf(szLigne, "SwapTotal: %llu", &n[0]) == 1) nSwapTotal += n[0] * 1024;
        else if (sscanf(szLigne, "SwapFree: %llu", &n[0]) == 1) nSwapLibre += n[0] * 1024;
        else if (sscanf(szLigne, "Mem: %llu %llu %llu %llu %llu %llu", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]) == 6) {
            nTotal += n[0];
            nLibre += n[2] + n[4] + n[5];
        } else if (sscanf(szLigne, "Swap: %llu %llu %llu", &n[0], &n[1], &n[2]) == 3) {
            nSwapTotal += n[0];
            nSwapLibre += n[2];
        }
        // A line longer than the buffer goes on in the next read: skip its
        // rest so that it is not taken for a line of its own.
        if (strchr(szLigne, '\n') == nullptr) {
            int c;
            while ((c = fgetc(pf)) != EOF && c != '\n') {
            }
        }
    }
    pst->ullTotalPhys = nTotal;
    pst->ullAvailPhys = nLibre;
    pst->ullTotalPageFile = nSwapTotal;
    pst->ullAvailPageFile = nSwapLibre;
    // Below 100 bytes in all the divisor would be 0: no load then.
    const uint64_t nCentieme = (nTotal + nSwapTotal) / 100;
    pst->dwMemoryLoad =
        nTotal != 0 && nCentieme != 0 ? static_cast<uint32_t>((nTotal + nSwapTotal - nLibre - nSwapLibre) / nCentieme) : 0;
}

}  // namespace kvsys

namespace {
MEMORYSTATUSEX s_stMemoire{};
time_t s_nSecondeMemoire = -1;
}  // namespace

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* pst) {
    if (pst == nullptr) return false;
    const time_t nMaintenant = time(nullptr);
    if (nMaintenant != s_nSecondeMemoire) {
        MEMORYSTATUSEX st{};
        if (FILE* pf = fopen("/proc/meminfo", "re")) {
            kvsys::LitMemInfo(pf, &st);
            fclose(pf);
        } else {
            struct sysinfo stInfo {};
            if (sysinfo(&stInfo) == 0) {
                st.ullTotalPhys = static_cast<uint64_t>(stInfo.totalram) * stInfo.mem_unit;
                st.ullAvailPhys = static_cast<uint64_t>(stInfo.freeram) * stInfo.mem_unit;
                st.ullTotalPageFile = static_cast<uint64_t>(stInfo.totalswap) * stInfo.mem_unit;
                st.ullAvailPageFile = static_cast<uint64_t>(stInfo.freeswap) * stInfo.mem_unit;
            } else {
                st.ullTotalPhys = st.ullAvailPhys = st.ullTotalPageFile = st.ullAvailPageFile = 16777216;
            }
        }
        s_stMemoire = st;
        s_nSecondeMemoire = nMaintenant;
    }
    *pst = s_stMemoire;
    pst->dwLength = sizeof(MEMORYSTATUSEX);
    return true;
}

void GlobalMemoryStatus(MEMORYSTATUS* pst) {
    if (pst == nullptr) return;
    MEMORYSTATUSEX st{};
    GlobalMemoryStatusEx(&st);
    // Figures beyond 32 bits saturate, as on Windows, instead of wrapping.
    auto n32 = [](uint64_t n) { return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n); };
    pst->dwLength = sizeof(MEMORYSTATUS);
    pst->dwMemoryLoad = st.dwMemoryLoad;
    pst->dwTotalPhys = n32(st.ullTotalPhys);
    pst->dwAvailPhys = n32(st.ullAvailPhys);
    pst->dwTotalPageFile = n32(st.ullTotalPageFile);
    pst->dwAvailPageFile = n32(st.ullAvailPageFile);
}
