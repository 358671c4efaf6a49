// The memory of the node objects of one document. Reading a long answer
// makes a node object for most of its elements and frees them all together
// just before the document: each taken from the heap alone, their many
// blocks had the allocator merge them again at the next large allocation.
// Here they come from blocks of 32 KB that the document owns: a freed
// object's room is taken again by the next object of the document, and the
// blocks go back to the heap at once when the document and the last of its
// node objects are gone (each object holds a count on the store, so that an
// object kept after its document stays valid). Under AddressSanitizer a
// freed object's room is poisoned and never taken again.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

class CReserveNoeudsXML {
public:
    // A new store, held once by its maker.
    static CReserveNoeudsXML* s_pclCree();
    CReserveNoeudsXML(const CReserveNoeudsXML&) = delete;
    CReserveNoeudsXML& operator=(const CReserveNoeudsXML&) = delete;

    static constexpr size_t kBLOC = 32 * 1024;
    // Objects above this size come from the heap.
    static constexpr size_t kOBJET_MAX = 1024;

    // nTaille bytes aligned for any object, from the store when pclReserve
    // is given (one count taken on it), else from the heap; never null
    // (std::bad_alloc).
    static void* s_pAlloue(CReserveNoeudsXML* pclReserve, size_t nTaille);
    // Frees a block of s_pAlloue (null: nothing), from any thread.
    static void s_Libere(void* p) noexcept;
    // The store a block of s_pAlloue came from, or null (the heap).
    static CReserveNoeudsXML* s_pclDe(const void* p) noexcept;

    // Drops the maker's hold.
    void Lache() noexcept;
    // The blocks taken from the heap so far (for the tests).
    size_t nGetNbBlocs() const { return m_nBlocs; }

private:
    CReserveNoeudsXML() = default;
    ~CReserveNoeudsXML();
    void* _pAlloue(size_t nTaille);
    // Gives a room back; true when it was the store's last hold.
    bool _bLibere(void* pEntete, size_t nTaille) noexcept;

    // Taken for the counts, the room and the free rooms, held for a few
    // pointer writes (one lock per object made or freed, no other atomic
    // operation).
    std::atomic<bool> m_bPris{false};
    // The maker's hold and one count per live object.
    int64_t m_nTenues = 1;
    void _Prend() noexcept;
    void _Lache() noexcept { m_bPris.store(false, std::memory_order_release); }
    // The free rooms, by size: objects of one class have one size, so a
    // few lists of one size each cover them (others go to the bump room).
    static constexpr int kNB_TAILLES = 4;
    struct SLibres {
        size_t nTaille = 0;
        void* pPremier = nullptr;
    };
    SLibres m_aLibres[kNB_TAILLES];
    char* m_pCourant = nullptr;
    char* m_pFin = nullptr;
    // The blocks, chained by their first word.
    void* m_pBlocs = nullptr;
    size_t m_nBlocs = 0;
};
