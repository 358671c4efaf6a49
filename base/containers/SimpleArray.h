// The minimal resizable array of items of the string and message tables:
// the item size is not stored but passed to every operation. Items are raw
// bytes; memory comes from XMalloc.h and running out throws std::bad_alloc.
#pragma once
#include <cstddef>
#include <cstdint>

class __CSimpleArray {
public:
    // n zeroed items.
    __CSimpleArray(size_t nTailleItem, uint32_t n);
    ~__CSimpleArray();
    __CSimpleArray(const __CSimpleArray&) = delete;
    __CSimpleArray& operator=(const __CSimpleArray&) = delete;

    // Reallocates to n items, zeroing the added ones when asked; 0 frees.
    // Count and allocated count both become n.
    void __xSetNumItems(size_t nTailleItem, uint32_t n, bool bZeroNouveaux);
    // Frees the items.
    void __Delete(size_t nTailleItem);
    // Removes item i, moving the following ones down; removing the only item
    // frees the memory. False for an index outside the array.
    bool __Delete(size_t nTailleItem, uint32_t i);

    void* pGetItems() const { return m_pItems; }
    uint32_t nGetNbItems() const { return m_nNbItems; }
    uint32_t nGetNbAlloue() const { return m_nNbAlloue; }

protected:
    void* m_pItems = nullptr;
    uint32_t m_nNbItems = 0;
    uint32_t m_nNbAlloue = 0;
};
static_assert(sizeof(__CSimpleArray) == 16);
