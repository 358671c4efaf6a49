#include "base/containers/SimpleArray.h"

#include <cstring>
#include <new>

#include "base/platform/XMalloc.h"

__CSimpleArray::__CSimpleArray(size_t nTailleItem, uint32_t n) {
    __xSetNumItems(nTailleItem, n, true);
}

__CSimpleArray::~__CSimpleArray() {
    XMALLOC_Del_(m_pItems);
}

void __CSimpleArray::__xSetNumItems(size_t nTailleItem, uint32_t n, bool bZeroNouveaux) {
    if (n == 0) {
        __Delete(nTailleItem);
        return;
    }
    if (nTailleItem != 0 && n > SIZE_MAX / nTailleItem) throw std::bad_alloc();
    m_pItems = XXMALLOC_pResize_(m_pItems, n * nTailleItem);
    if (bZeroNouveaux && n > m_nNbItems)
        std::memset(static_cast<unsigned char*>(m_pItems) + m_nNbItems * nTailleItem, 0,
                    (n - m_nNbItems) * nTailleItem);
    m_nNbItems = m_nNbAlloue = n;
}

void __CSimpleArray::__Delete(size_t) {
    XMALLOC_Del_(m_pItems);
    m_pItems = nullptr;
    m_nNbItems = m_nNbAlloue = 0;
}

bool __CSimpleArray::__Delete(size_t nTailleItem, uint32_t i) {
    if (i >= m_nNbItems) return false;
    if (m_nNbItems == 1) {
        __Delete(nTailleItem);
        return true;
    }
    auto* p = static_cast<unsigned char*>(m_pItems);
    std::memmove(p + i * nTailleItem, p + (i + 1) * nTailleItem, (m_nNbItems - i - 1) * nTailleItem);
    --m_nNbItems;
    return true;
}
