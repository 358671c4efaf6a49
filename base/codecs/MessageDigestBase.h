// Common base of the digest objects: the version answers and the reference
// count. The count starts at 0 like every counted object of the library:
// each owner adds a reference and gives it back with Release, and the
// release that brings it to 0 deletes the object.
#pragma once
#include "base/abi/IMessageDigest.h"
#include "base/platform/KVUnknown.h"
#include "base/platform/PolitiqueModule.h"

class CMessageDigestBase : public IMessageDigest, public CKVUnknown {
public:
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override {
        const int n = KV_stGetPolitiqueModule().nModule;
        return n ? n : 1;
    }
    uint32_t Release() override { return CKVUnknown::dwRelease(); }
    uint32_t AddRef() override { return CKVUnknown::AddRef(); }
    void* pQueryProxy(int) override { return nullptr; }
};
