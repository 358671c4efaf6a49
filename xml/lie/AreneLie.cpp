#include "xml/lie/AreneLie.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KV_LIE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_LIE_ASAN 1
#endif
#endif
#ifdef KV_LIE_ASAN
#include <sanitizer/asan_interface.h>
#define KV_LIE_EMPOISONNE(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV_LIE_DESEMPOISONNE(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV_LIE_EMPOISONNE(p, n) ((void)(p), (void)(n))
#define KV_LIE_DESEMPOISONNE(p, n) ((void)(p), (void)(n))
#endif

namespace XmlObjectDetail {

// A block: its count, then its objects. While an arena takes objects from
// it the count holds kJETON for the arena, less each object freed; when
// the arena leaves it, the objects it took are added and kJETON taken off,
// so that it holds the live objects. An arena's objects are counted by the
// arena alone, a thread's frees in one block added at once (SAreneFil):
// one locked add per object made and per object freed was about a
// twentieth of reading a long answer.
struct SBlocLie {
    std::atomic<int64_t> nVivants{0};
};

namespace {

// Each object is preceded by its block (null: an object of the heap) and
// its size, padded so that the object keeps the heap's alignment. Under
// AddressSanitizer a freed object's bytes are poisoned until the block is
// filled again: a use after its release is reported as on the heap.
constexpr size_t kENTETE = alignof(std::max_align_t);
static_assert(kENTETE >= sizeof(void*) + sizeof(size_t));
constexpr size_t kDEBUT = (sizeof(SBlocLie) + kENTETE - 1) / kENTETE * kENTETE;

// The emptied blocks kept by a thread for its next objects (up to 8 MB):
// a long answer's objects fill as many blocks again as the last one's gave
// back, which the heap would hand out cold, each large request having it
// merge its small free blocks first. Up to 2 MB, the blocks of an answer
// of 2,000 records beyond it went back to the heap after each answer,
// which then handed the top of its memory back to the system more often
// than not, and the next answer's parse touched those pages anew. None
// under AddressSanitizer, where every block goes back to the heap.
struct SBlocsLibres {
    static constexpr int kMAX = 256;
    void* ap[kMAX];
    int n = 0;
    bool bFini = false;
    ~SBlocsLibres() {
        bFini = true;
        while (n > 0) std::free(ap[--n]);
    }
};
thread_local SBlocsLibres tl_BlocsLibres;

// Above any count of objects a block can hold.
constexpr int64_t kJETON = int64_t{1} << 40;

// Takes n off the block's count; the last gives the block back.
void Rend(SBlocLie* p, int64_t n) noexcept {
    if (p->nVivants.fetch_sub(n, std::memory_order_acq_rel) == n) {
        p->~SBlocLie();
#ifndef KV_LIE_ASAN
        SBlocsLibres& l = tl_BlocsLibres;
        if (!l.bFini && l.n < SBlocsLibres::kMAX) {
            l.ap[l.n++] = p;
            return;
        }
#endif
        std::free(p);
    }
}

void VideRendus() noexcept;

void* pNouveauBloc() {
    // The thread's last frees may empty a block it can take again.
    VideRendus();
#ifndef KV_LIE_ASAN
    SBlocsLibres& l = tl_BlocsLibres;
    if (l.n > 0) return l.ap[--l.n];
#endif
    return std::malloc(CAreneLie::kBLOC);
}

void* pTas(size_t nTaille) {
    char* p = static_cast<char*>(::operator new(kENTETE + nTaille));
    SBlocLie* pAucun = nullptr;
    std::memcpy(p, &pAucun, sizeof pAucun);
    return p + kENTETE;
}

// The thread's arena and its frees not yet taken off their block's count:
// those of one block, added until it frees in another block, takes a new
// block or ends. Objects made after its end (by other thread-local
// destructors) come from the heap, and their frees are taken off at once.
struct SAreneFil {
    CAreneLie clArene;
    SBlocLie* pRendus = nullptr;
    int64_t nRendus = 0;
    bool bFini = false;
    void Vide() noexcept {
        if (!pRendus) return;
        SBlocLie* p = pRendus;
        pRendus = nullptr;
        Rend(p, nRendus);
        nRendus = 0;
    }
    ~SAreneFil() {
        Vide();
        bFini = true;
    }
};
thread_local SAreneFil tl_Arene;

void VideRendus() noexcept {
    SAreneFil& a = tl_Arene;
    if (!a.bFini) a.Vide();
}

}  // namespace

CAreneLie::~CAreneLie() {
    if (m_pBloc) Rend(m_pBloc, kJETON - m_nPris);
}

void* CAreneLie::pAlloue(size_t nTaille) {
    if (nTaille > kOBJET_MAX) return pTas(nTaille);
    const size_t n = kENTETE + (nTaille + kENTETE - 1) / kENTETE * kENTETE;
    if (m_pBloc && static_cast<size_t>(m_pFin - m_pCourant) < n) {
        // Every object of the full block gone (this thread's frees counted
        // first): it is filled again from its start.
        VideRendus();
        if (m_nPris == kJETON - m_pBloc->nVivants.load(std::memory_order_acquire)) {
            m_pCourant = reinterpret_cast<char*>(m_pBloc) + kDEBUT;
            m_pBloc->nVivants.store(kJETON, std::memory_order_relaxed);
            m_nPris = 0;
        }
    }
    if (!m_pBloc || static_cast<size_t>(m_pFin - m_pCourant) < n) {
        void* pMemoire = pNouveauBloc();
        if (!pMemoire) throw std::bad_alloc();
        if (m_pBloc) Rend(m_pBloc, kJETON - m_nPris);
        m_pBloc = new (pMemoire) SBlocLie;
        m_pBloc->nVivants.store(kJETON, std::memory_order_relaxed);
        m_nPris = 0;
        m_pCourant = static_cast<char*>(pMemoire) + kDEBUT;
        m_pFin = static_cast<char*>(pMemoire) + kBLOC;
    }
    char* p = m_pCourant;
    m_pCourant += n;
    KV_LIE_DESEMPOISONNE(p, n);
    ++m_nPris;
    SBlocLie* pBloc = m_pBloc;
    std::memcpy(p, &pBloc, sizeof pBloc);
    std::memcpy(p + sizeof pBloc, &n, sizeof n);
    return p + kENTETE;
}

void* pAlloueLie(size_t nTaille) {
    SAreneFil& a = tl_Arene;
    if (!a.bFini) return a.clArene.pAlloue(nTaille);
    return pTas(nTaille);
}

void LibereLie(void* p) noexcept {
    if (!p) return;
    char* pDebut = static_cast<char*>(p) - kENTETE;
    SBlocLie* pBloc;
    std::memcpy(&pBloc, pDebut, sizeof pBloc);
    if (!pBloc) {
        ::operator delete(pDebut);
        return;
    }
    size_t n;
    std::memcpy(&n, pDebut + sizeof pBloc, sizeof n);
    KV_LIE_EMPOISONNE(pDebut, n);
    SAreneFil& a = tl_Arene;
    if (a.bFini) {
        Rend(pBloc, 1);
        return;
    }
    if (a.pRendus != pBloc) {
        a.Vide();
        a.pRendus = pBloc;
    }
    // The block's last objects (as far as its count tells without a locked
    // read): taken off now, so that the block goes back when its last
    // object is freed, as the heap's next large blocks expect. Given back
    // later, the heap placed the next parse's buffers past it and handed
    // their pages back to the system after each answer.
    if (++a.nRendus == pBloc->nVivants.load(std::memory_order_relaxed)) a.Vide();
}

}  // namespace XmlObjectDetail
