/*
 * Deletes an object on its last release, answering from a local copy of the count.
 */
#include "base/platform/KVUnknown.h"

CKVUnknown::~CKVUnknown() = default;

uint32_t CKVUnknown::dwRelease() {
    uint32_t dw = __atomic_sub_fetch(&m_dwRefCount, 1, __ATOMIC_ACQ_REL);
    if (dw == 0) delete this;
    return dw;
}
