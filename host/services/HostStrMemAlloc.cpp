#include "host/services/HostStrMemAlloc.h"

#include <cstdlib>
#include <cstring>

#include "host/services/detail/EnteteChaine.h"

namespace {
constexpr unsigned long kEntete = sizeof(STStrMemHeader);
constexpr unsigned long kZeroFinal = 4;

// Small buffers get 16-byte granules; larger ones a quarter more than asked,
// which keeps a run of appends linear overall.
unsigned long nArrondi(unsigned long n, unsigned long nAncien) {
    unsigned long c = n;
    if (nAncien && n > nAncien) {
        unsigned long g = nAncien + nAncien / 2;
        if (g > c) c = g;
    }
    c = (c + 15) & ~15UL;
    if (c > CHostStrMemAlloc::kTailleMax) c = n;
    return c;
}
}  // namespace

CHostStrMemAlloc& CHostStrMemAlloc::s_Instance() {
    static CHostStrMemAlloc instance;
    return instance;
}

void CHostStrMemAlloc::EchoueProchains(int nCount, int nCode) {
    m_nCodeEchec = nCode;
    m_nEchecs = nCount;
}

int CHostStrMemAlloc::nEchecProgramme() {
    int n = m_nEchecs.load();
    while (n > 0) {
        if (m_nEchecs.compare_exchange_weak(n, n - 1)) return m_nCodeEchec.load();
    }
    return 0;
}

void CHostStrMemAlloc::ReleaseStrMem(unsigned char* pData) {
    if (!pData) return;
    std::free(pEntete(pData));
    m_nVivants.fetch_sub(1, std::memory_order_relaxed);
}

int CHostStrMemAlloc::nAllocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) {
    m_nAppels.fetch_add(1, std::memory_order_relaxed);
    m_nDernieresOptions.store(nOptions, std::memory_order_relaxed);
    if (int e = nEchecProgramme()) return e;
    if (nBytes > kTailleMax) return STRMEM_NOMEMORY;
    unsigned long cap = nArrondi(nBytes, 0);
    auto* h = static_cast<STStrMemHeader*>(std::malloc(kEntete + cap + kZeroFinal));
    if (!h) return STRMEM_NOMEMORY;
    h->nFlags = 0;
    h->nRefCount = 1;
    h->nCapacity = static_cast<unsigned>(cap);
    h->nLength = 0;
    unsigned char* data = reinterpret_cast<unsigned char*>(h + 1);
    std::memset(data, 0, kZeroFinal);
    std::memset(data + cap, 0, kZeroFinal);
    *ppData = data;
    m_nVivants.fetch_add(1, std::memory_order_relaxed);
    return STRMEM_OK;
}

int CHostStrMemAlloc::nReallocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) {
    if (!*ppData) return nAllocStrMem(ppData, nBytes, nOptions);
    m_nAppels.fetch_add(1, std::memory_order_relaxed);
    m_nDernieresOptions.store(nOptions, std::memory_order_relaxed);
    if (int e = nEchecProgramme()) return e;
    if (nBytes > kTailleMax) return STRMEM_NOMEMORY;
    STStrMemHeader* old = pEntete(*ppData);
    if (nBytes <= old->nCapacity) return STRMEM_OK;
    unsigned long cap = nArrondi(nBytes, old->nCapacity);
    auto* h = static_cast<STStrMemHeader*>(std::realloc(old, kEntete + cap + kZeroFinal));
    if (!h) return STRMEM_NOMEMORY;  // the old buffer stays valid
    h->nCapacity = static_cast<unsigned>(cap);
    unsigned char* data = reinterpret_cast<unsigned char*>(h + 1);
    std::memset(data + cap, 0, kZeroFinal);
    *ppData = data;
    return STRMEM_OK;
}
