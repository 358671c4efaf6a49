#include "xml/document/ReserveNoeudsXML.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define KV_RESERVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_RESERVE_ASAN 1
#endif
#endif
#ifdef KV_RESERVE_ASAN
#include <sanitizer/asan_interface.h>
#define KV_RESERVE_EMPOISONNE(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KV_RESERVE_DESEMPOISONNE(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KV_RESERVE_EMPOISONNE(p, n) ((void)(p), (void)(n))
#define KV_RESERVE_DESEMPOISONNE(p, n) ((void)(p), (void)(n))
#endif

namespace {

// Each object is preceded by its store (null: an object of the heap) and
// the size of its room, padded so that the object keeps the heap's
// alignment.
constexpr size_t kENTETE = alignof(std::max_align_t);
static_assert(kENTETE >= sizeof(void*) + sizeof(size_t));

void EcritEntete(char* p, CReserveNoeudsXML* pclReserve, size_t nTaille) {
    std::memcpy(p, &pclReserve, sizeof pclReserve);
    std::memcpy(p + sizeof pclReserve, &nTaille, sizeof nTaille);
}

// The blocks of the stores freed on a thread, kept for the thread's next
// documents (up to 2 MB): a long answer's store is freed with its document
// and the next answer's asks for as many blocks again, which the heap would
// hand out cold after merging its small free blocks at their release (none
// under AddressSanitizer).
struct SBlocsGardes {
    static constexpr size_t kMAX = 64;
    void* pPremier = nullptr;
    size_t n = 0;
    bool bFini = false;
    ~SBlocsGardes() {
        bFini = true;
        while (pPremier) {
            void* p = pPremier;
            KV_RESERVE_DESEMPOISONNE(p, sizeof pPremier);
            std::memcpy(&pPremier, p, sizeof pPremier);
            std::free(p);
        }
        n = 0;
    }
    void* pPrend() {
        void* p = pPremier;
        if (p) {
            KV_RESERVE_DESEMPOISONNE(p, sizeof pPremier);
            std::memcpy(&pPremier, p, sizeof pPremier);
            --n;
        }
        return p;
    }
    bool bGarde(void* p) {
#ifdef KV_RESERVE_ASAN
        // Under AddressSanitizer every block goes back to the heap: a use
        // after its store is reported there, and the leak check sees it.
        (void)p;
        return false;
#endif
        if (bFini || n >= kMAX) return false;
        std::memcpy(p, &pPremier, sizeof pPremier);
        KV_RESERVE_EMPOISONNE(p, CReserveNoeudsXML::kBLOC);
        pPremier = p;
        ++n;
        return true;
    }
};
thread_local SBlocsGardes tl_BlocsGardes;

}  // namespace

CReserveNoeudsXML* CReserveNoeudsXML::s_pclCree() { return new CReserveNoeudsXML(); }

CReserveNoeudsXML::~CReserveNoeudsXML() {
    SBlocsGardes& g = tl_BlocsGardes;
    for (void* p = m_pBlocs; p;) {
        void* pSuivant;
        KV_RESERVE_DESEMPOISONNE(p, sizeof pSuivant);
        std::memcpy(&pSuivant, p, sizeof pSuivant);
        if (!g.bGarde(p)) std::free(p);
        p = pSuivant;
    }
}

void CReserveNoeudsXML::_Prend() noexcept {
    while (m_bPris.exchange(true, std::memory_order_acquire)) {
        while (m_bPris.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
}

void CReserveNoeudsXML::Lache() noexcept {
    _Prend();
    const bool bFin = --m_nTenues == 0;
    _Lache();
    if (bFin) delete this;
}

void* CReserveNoeudsXML::_pAlloue(size_t nTaille) {
    char* p = nullptr;
    _Prend();
#ifndef KV_RESERVE_ASAN
    for (SLibres& l : m_aLibres) {
        if (l.nTaille == nTaille && l.pPremier) {
            p = static_cast<char*>(l.pPremier);
            std::memcpy(&l.pPremier, p, sizeof l.pPremier);
            break;
        }
    }
#endif
    if (!p) {
        if (static_cast<size_t>(m_pFin - m_pCourant) < nTaille) {
            char* pBloc = static_cast<char*>(tl_BlocsGardes.pPrend());
            if (!pBloc) pBloc = static_cast<char*>(std::malloc(kBLOC));
            if (!pBloc) {
                _Lache();
                throw std::bad_alloc();
            }
            std::memcpy(pBloc, &m_pBlocs, sizeof m_pBlocs);
            m_pBlocs = pBloc;
            ++m_nBlocs;
            // The chain's word, then rooms on the heap's alignment.
            m_pCourant = pBloc + kENTETE;
            m_pFin = pBloc + kBLOC;
            KV_RESERVE_EMPOISONNE(m_pCourant, static_cast<size_t>(m_pFin - m_pCourant));
        }
        p = m_pCourant;
        m_pCourant += nTaille;
    }
    ++m_nTenues;
    _Lache();
    KV_RESERVE_DESEMPOISONNE(p, nTaille);
    return p;
}

bool CReserveNoeudsXML::_bLibere(void* pEntete, size_t nTaille) noexcept {
    _Prend();
#ifdef KV_RESERVE_ASAN
    // Never taken again: a use after the release is reported as on the heap.
    KV_RESERVE_EMPOISONNE(pEntete, nTaille);
#else
    SLibres* pLibres = nullptr;
    for (SLibres& l : m_aLibres) {
        if (l.nTaille == nTaille) {
            pLibres = &l;
            break;
        }
        if (!pLibres && l.nTaille == 0) pLibres = &l;
    }
    // A size beyond the few lists: its room stays unused until the store goes.
    if (pLibres) {
        pLibres->nTaille = nTaille;
        std::memcpy(pEntete, &pLibres->pPremier, sizeof pLibres->pPremier);
        pLibres->pPremier = pEntete;
    }
#endif
    const bool bFin = --m_nTenues == 0;
    _Lache();
    return bFin;
}

void* CReserveNoeudsXML::s_pAlloue(CReserveNoeudsXML* pclReserve, size_t nTaille) {
    const size_t n = kENTETE + (nTaille + kENTETE - 1) / kENTETE * kENTETE;
    char* p;
    if (pclReserve && nTaille <= kOBJET_MAX) {
        p = static_cast<char*>(pclReserve->_pAlloue(n));
    } else {
        pclReserve = nullptr;
        p = static_cast<char*>(::operator new(n));
    }
    EcritEntete(p, pclReserve, n);
    return p + kENTETE;
}

CReserveNoeudsXML* CReserveNoeudsXML::s_pclDe(const void* p) noexcept {
    if (!p) return nullptr;
    CReserveNoeudsXML* pcl;
    std::memcpy(&pcl, static_cast<const char*>(p) - kENTETE, sizeof pcl);
    return pcl;
}

void CReserveNoeudsXML::s_Libere(void* p) noexcept {
    if (!p) return;
    char* pEntete = static_cast<char*>(p) - kENTETE;
    CReserveNoeudsXML* pclReserve;
    size_t n;
    std::memcpy(&pclReserve, pEntete, sizeof pclReserve);
    std::memcpy(&n, pEntete + sizeof pclReserve, sizeof n);
    if (!pclReserve) {
        ::operator delete(pEntete);
        return;
    }
    if (pclReserve->_bLibere(pEntete, n)) delete pclReserve;
}
