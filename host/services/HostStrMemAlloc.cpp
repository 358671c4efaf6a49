#include "host/services/HostStrMemAlloc.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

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
// One thread's counts for the host's instance. Only the thread itself
// writes them (a relaxed load and store, no locked add); a read of the
// totals loads them from any thread. Constant-initialised and trivially
// destroyed, so reaching them costs no guard, even during the process's exit.
struct STCompteursFil {
    std::atomic<long> nVivants{0};
    std::atomic<long> nAppels{0};
    STCompteursFil* pSuivant = nullptr;
    STCompteursFil* pPrecedent = nullptr;
    bool bInscrit = false;
};

// The threads' counters in use, and the counts of the threads that ended.
// All constant-initialised: alive from the first allocation to the end.
constinit std::mutex gVerrouFils;
constinit STCompteursFil* gpFils = nullptr;
constinit long gnVivantsFinis = 0;
constinit long gnAppelsFinis = 0;
constinit pthread_key_t gCleFin{};
constinit bool gbCleFin = false;

// The default thread-storage model: the library is also opened late, by a
// driver a driver manager loads (kv250nqo64.so), where the static room glibc
// keeps for late libraries may already be taken.
thread_local constinit STCompteursFil tlsCompteurs;

// At a thread's end its counts join those of the ended threads.
void FinFil(void* p) {
    auto* c = static_cast<STCompteursFil*>(p);
    std::lock_guard<std::mutex> verrou(gVerrouFils);
    gnVivantsFinis += c->nVivants.load(std::memory_order_relaxed);
    gnAppelsFinis += c->nAppels.load(std::memory_order_relaxed);
    c->nVivants.store(0, std::memory_order_relaxed);
    c->nAppels.store(0, std::memory_order_relaxed);
    if (c->pPrecedent) c->pPrecedent->pSuivant = c->pSuivant;
    else gpFils = c->pSuivant;
    if (c->pSuivant) c->pSuivant->pPrecedent = c->pPrecedent;
    c->pSuivant = c->pPrecedent = nullptr;
    c->bInscrit = false;  // a later string of this thread's end inscribes it again
}

void Inscrit(STCompteursFil& c) {
    std::lock_guard<std::mutex> verrou(gVerrouFils);
    if (!gbCleFin) gbCleFin = pthread_key_create(&gCleFin, FinFil) == 0;
    c.pSuivant = gpFils;
    c.pPrecedent = nullptr;
    if (gpFils) gpFils->pPrecedent = &c;
    gpFils = &c;
    c.bInscrit = true;
    // The main thread's end runs no key destructor: its counters stay
    // inscribed, in memory that lasts as long as the process.
    if (gbCleFin) pthread_setspecific(gCleFin, &c);
}

// One count of the threads in use plus the ended threads' (nFinis, read under the lock).
long nSommeFils(std::atomic<long> STCompteursFil::*pCompteur, const long& nFinis) {
    std::lock_guard<std::mutex> verrou(gVerrouFils);
    long n = nFinis;
    for (const STCompteursFil* c = gpFils; c; c = c->pSuivant) n += (c->*pCompteur).load(std::memory_order_relaxed);
    return n;
}

void Ajoute(std::atomic<long>& n, long d) { n.store(n.load(std::memory_order_relaxed) + d, std::memory_order_relaxed); }
}  // namespace

CHostStrMemAlloc& CHostStrMemAlloc::s_Instance() {
    static CHostStrMemAlloc instance(true);
    return instance;
}

void CHostStrMemAlloc::Compte(long nVivants, long nAppels) {
    if (!m_bCompteParFil) {
        if (nVivants) m_nVivants.fetch_add(nVivants, std::memory_order_relaxed);
        if (nAppels) m_nAppels.fetch_add(nAppels, std::memory_order_relaxed);
        return;
    }
    STCompteursFil& c = tlsCompteurs;
    if (!c.bInscrit) [[unlikely]]
        Inscrit(c);
    if (nVivants) Ajoute(c.nVivants, nVivants);
    if (nAppels) Ajoute(c.nAppels, nAppels);
}

long CHostStrMemAlloc::nGetNbBufferVivant() const {
    return m_bCompteParFil ? nSommeFils(&STCompteursFil::nVivants, gnVivantsFinis) : m_nVivants.load();
}

long CHostStrMemAlloc::nGetNbAppel() const {
    return m_bCompteParFil ? nSommeFils(&STCompteursFil::nAppels, gnAppelsFinis) : m_nAppels.load();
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
    Compte(-1, 0);
}

int CHostStrMemAlloc::nAllocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) {
    Compte(0, 1);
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
    Compte(1, 0);
    return STRMEM_OK;
}

int CHostStrMemAlloc::nReallocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) {
    if (!*ppData) return nAllocStrMem(ppData, nBytes, nOptions);
    Compte(0, 1);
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
