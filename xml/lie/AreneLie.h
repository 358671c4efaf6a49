// The memory of the bound objects and of their lists. A bound answer makes
// a few objects per element and frees them all together: each taken from
// the heap alone, their many small blocks had the allocator merge them at
// its next large allocation (the next parse's), a fifth of reading a long
// answer. Here a thread takes them in turn from blocks of 32 KB; a block
// counts the objects it holds and is given back when the last of them is
// freed (on any thread) and its thread has moved to another block: kept by
// the freeing thread for its next blocks (up to 8 MB), else to the heap.
// An object kept after its answer keeps its block. Large objects come from
// the heap; under AddressSanitizer a freed object's bytes are poisoned and
// every block goes back to the heap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace XmlObjectDetail {

// nTaille bytes aligned for any object; never null (std::bad_alloc).
void* pAlloueLie(size_t nTaille);
// Frees a block of pAlloueLie or of a CAreneLie (null: nothing).
void LibereLie(void* p) noexcept;

struct SBlocLie;

// The blocks one thread takes objects from (pAlloueLie keeps one per
// thread). Objects are freed by LibereLie, from any thread, before or after
// the arena; the arena's current block goes when the arena and its last
// object are gone.
class CAreneLie {
public:
    CAreneLie() = default;
    ~CAreneLie();
    CAreneLie(const CAreneLie&) = delete;
    CAreneLie& operator=(const CAreneLie&) = delete;

    // Objects above this size come from the heap.
    static constexpr size_t kOBJET_MAX = 1024;
    static constexpr size_t kBLOC = 32 * 1024;
    void* pAlloue(size_t nTaille);
    // The current block (for the tests), or null.
    const void* pGetBloc() const { return m_pBloc; }

private:
    SBlocLie* m_pBloc = nullptr;
    // The objects taken from the current block since it was begun (or
    // filled again), added to its count when the arena leaves it.
    int64_t m_nPris = 0;
    char* m_pCourant = nullptr;
    char* m_pFin = nullptr;
};

}  // namespace XmlObjectDetail
