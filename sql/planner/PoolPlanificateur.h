// The planner's memory: a region allocator whose blocks are freed all at
// once when planning ends, and pools of fixed-size slots (paths, join
// relations) taken from blocks of at most 4096 bytes, each block linked to
// the previous one, with a free list through the slots given back; a few
// freed blocks of 4096 bytes are kept for the next plans. Nothing
// here runs a destructor: the owner destroys what it built before it gives
// the memory back.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "base/runtime/GardeBlocs.h"

// Blocks of 4096 bytes, the size both allocators below take: each plan takes
// a few and gives them back when it ends; a few freed ones are kept for the
// next plans (CGardeBlocs).
namespace blocsplanificateur {

constexpr size_t TAILLE = 4096;

inline CGardeBlocs<8> gclGardes;

// A block of TAILLE bytes; null when the system has none.
inline void* pPrend() {
    if (void* p = gclGardes.pPrend()) return p;
    return std::malloc(TAILLE);
}
// A block of TAILLE bytes given back.
inline void Rend(void* p) { gclGardes.Rend(p); }

}  // namespace blocsplanificateur

class CRegionAllocator {
public:
    static constexpr size_t TAILLE_BLOC = 4096;
    CRegionAllocator() = default;
    ~CRegionAllocator() { Libere(); }
    CRegionAllocator(const CRegionAllocator&) = delete;
    CRegionAllocator& operator=(const CRegionAllocator&) = delete;

    // n bytes aligned for any object; a request larger than a block gets a
    // block of its own. Throws std::bad_alloc.
    void* pAlloue(size_t n) {
        n = (n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (!m_pBloc || m_nUtilise + n > m_nCapacite) _NouveauBloc(n);
        void* p = reinterpret_cast<char*>(m_pBloc) + ENTETE + m_nUtilise;
        m_nUtilise += n;
        return p;
    }
    template <class T, class... A>
    T* pclNouveau(A&&... args) {
        return new (pAlloue(sizeof(T))) T(std::forward<A>(args)...);
    }
    // Every block back to the system.
    void Libere() {
        while (m_pBloc) {
            SBloc* p = m_pBloc->pPrecedent;
            if (m_pBloc->nTaille == blocsplanificateur::TAILLE) blocsplanificateur::Rend(m_pBloc);
            else std::free(m_pBloc);
            m_pBloc = p;
        }
        m_nUtilise = m_nCapacite = 0;
    }
    size_t nGetNbBloc() const {
        size_t n = 0;
        for (const SBloc* p = m_pBloc; p; p = p->pPrecedent) ++n;
        return n;
    }

private:
    struct SBloc {
        SBloc* pPrecedent;
        size_t nTaille;  // bytes of the block, its header included
    };
    static constexpr size_t ENTETE = alignof(std::max_align_t) > sizeof(SBloc) ? alignof(std::max_align_t) : sizeof(SBloc);
    void _NouveauBloc(size_t n) {
        const size_t nCapacite = n + ENTETE > TAILLE_BLOC ? n : TAILLE_BLOC - ENTETE;
        const size_t nTaille = ENTETE + nCapacite;
        auto* p = static_cast<SBloc*>(nTaille == blocsplanificateur::TAILLE ? blocsplanificateur::pPrend()
                                                                            : std::malloc(nTaille));
        if (!p) throw std::bad_alloc();
        p->pPrecedent = m_pBloc;
        p->nTaille = nTaille;
        m_pBloc = p;
        m_nUtilise = 0;
        m_nCapacite = nCapacite;
    }
    SBloc* m_pBloc = nullptr;
    size_t m_nUtilise = 0;
    size_t m_nCapacite = 0;
};

// Slots for objects of type T: as many as fit in a block of 4096 bytes
// after the link to the previous block (one at least).
template <class T>
class CPoolSlots {
public:
    CPoolSlots() = default;
    ~CPoolSlots() { Libere(); }
    CPoolSlots(const CPoolSlots&) = delete;
    CPoolSlots& operator=(const CPoolSlots&) = delete;

    // Raw memory for one T (from the free list first).
    void* pPrend() {
        if (!m_pLibre) _NouveauBloc();
        SSlot* p = m_pLibre;
        m_pLibre = p->pSuivant;
        ++m_nPris;
        return p;
    }
    // A slot given back (its object destroyed by the caller, when needed).
    void Rend(void* p) {
        if (!p) return;
        auto* s = static_cast<SSlot*>(p);
        s->pSuivant = m_pLibre;
        m_pLibre = s;
        --m_nPris;
    }
    void Libere() {
        while (m_pBloc) {
            SBloc* p = m_pBloc->pPrecedent;
            if (TAILLE_BLOC_SLOTS == blocsplanificateur::TAILLE) blocsplanificateur::Rend(m_pBloc);
            else std::free(m_pBloc);
            m_pBloc = p;
        }
        m_pLibre = nullptr;
        m_nPris = 0;
    }
    // Slots taken and not given back.
    size_t nGetNbPris() const { return m_nPris; }

private:
    union SSlot {
        SSlot* pSuivant;
        alignas(T) unsigned char a[sizeof(T)];
    };
    struct SBloc {
        SBloc* pPrecedent;
    };
    static constexpr size_t ENTETE = (sizeof(SBloc) + alignof(SSlot) - 1) / alignof(SSlot) * alignof(SSlot);
    static constexpr size_t NB_SLOT = (4096 - ENTETE) / sizeof(SSlot) ? (4096 - ENTETE) / sizeof(SSlot) : 1;
    // A block that fits in 4096 bytes takes 4096 (the size that is kept).
    static constexpr size_t TAILLE_BLOC_SLOTS = ENTETE + NB_SLOT * sizeof(SSlot) < blocsplanificateur::TAILLE
                                                    ? blocsplanificateur::TAILLE
                                                    : ENTETE + NB_SLOT * sizeof(SSlot);
    void _NouveauBloc() {
        auto* p = static_cast<SBloc*>(TAILLE_BLOC_SLOTS == blocsplanificateur::TAILLE ? blocsplanificateur::pPrend()
                                                                                      : std::malloc(TAILLE_BLOC_SLOTS));
        if (!p) throw std::bad_alloc();
        p->pPrecedent = m_pBloc;
        m_pBloc = p;
        auto* s = reinterpret_cast<SSlot*>(reinterpret_cast<char*>(p) + ENTETE);
        for (size_t i = NB_SLOT; i-- > 0;) {
            s[i].pSuivant = m_pLibre;
            m_pLibre = &s[i];
        }
    }
    SBloc* m_pBloc = nullptr;
    SSlot* m_pLibre = nullptr;
    size_t m_nPris = 0;
};
