// A bump allocator over a chain of malloc'ed blocks, freed all at once by
// its destructor. The first 8 bytes of each block link it to the block that
// was current before it; nothing is freed piecemeal. A request too large for
// one block gets a block of its own, linked just behind the current block,
// which stays current. With an alignment of 8, the position is rounded up to
// a multiple of 8 after each request; with 1, bytes are packed. A block the
// system refuses throws std::bad_alloc, the allocator unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

struct CMallocAllocator {
    static void* pAlloue(size_t n) { return std::malloc(n); }
    static void Libere(void* p) { std::free(p); }
};

template <size_t BlockSize, size_t Alignment, typename TBase = CMallocAllocator>
class CBlockAllocator {
    static_assert(BlockSize > 64 && BlockSize % 8 == 0, "a block holds its link and the first offset");
    static_assert(Alignment == 1 || Alignment == 8, "packed or 8-byte aligned");

public:
    static constexpr size_t TAILLE_LIEN = sizeof(void*);
    // The first position of the first block.
    static constexpr size_t DEBUT_PREMIER = 64;

    CBlockAllocator() = default;
    CBlockAllocator(const CBlockAllocator&) = delete;
    CBlockAllocator& operator=(const CBlockAllocator&) = delete;
    ~CBlockAllocator() { LibereTout(); }

    void* Allocate(unsigned long n) {
        if (!m_pBloc) {
            char* p = _pNouveauBloc(BlockSize, nullptr);
            m_pBloc = p;
            m_pPosition = p + DEBUT_PREMIER;
        }
        if (n > BlockSize - TAILLE_LIEN) {
            // A block of its own, behind the current one.
            char* p = _pNouveauBloc(n + TAILLE_LIEN, _pLien(m_pBloc));
            _pLien(m_pBloc) = p;
            return p + TAILLE_LIEN;
        }
        if (n > static_cast<size_t>(m_pBloc + BlockSize - m_pPosition)) {
            char* p = _pNouveauBloc(BlockSize, m_pBloc);
            m_pBloc = p;
            m_pPosition = p + TAILLE_LIEN;
        }
        char* pResultat = m_pPosition;
        m_pPosition += n;
        if constexpr (Alignment > 1) {
            const uintptr_t u = reinterpret_cast<uintptr_t>(m_pPosition);
            m_pPosition += (Alignment - u % Alignment) % Alignment;
        }
        return pResultat;
    }

    // Frees every block; the allocator is empty again.
    void LibereTout() {
        for (char* p = m_pBloc; p;) {
            char* pSuivant = _pLien(p);
            TBase::Libere(p);
            p = pSuivant;
        }
        m_pBloc = nullptr;
        m_pPosition = nullptr;
    }

    // The blocks of the chain (diagnostics).
    size_t nGetNbBlocs() const {
        size_t n = 0;
        for (char* p = m_pBloc; p; p = _pLien(p)) ++n;
        return n;
    }
    // The bytes left in the current block.
    size_t nGetReste() const { return m_pBloc ? static_cast<size_t>(m_pBloc + BlockSize - m_pPosition) : 0; }

private:
    static char*& _pLien(char* pBloc) { return *reinterpret_cast<char**>(pBloc); }
    static char* _pNouveauBloc(size_t n, char* pLien) {
        char* p = static_cast<char*>(TBase::pAlloue(n));
        if (!p) throw std::bad_alloc();
        _pLien(p) = pLien;
        return p;
    }

    char* m_pBloc = nullptr;
    char* m_pPosition = nullptr;
};
