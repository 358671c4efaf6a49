// Incremental message digest as other modules call it. The slot order is
// fixed: the six version slots, the two destructor slots, then the digest
// operations from slot 8.
#pragma once
#include <cstdint>

#include "base/abi/VMServices.h"

class IMessageDigest : public IStdVersion {
public:
    virtual ~IMessageDigest() = default;                          // slots 6, 7
    virtual uint32_t Release() = 0;                               // slot 8
    virtual uint32_t AddRef() = 0;                                // slot 9
    virtual void* pQueryProxy(int nProxy) = 0;                    // slot 10
    // Feeds dwCount bytes into the running message.
    virtual void AddData(const void* pData, uint32_t dwCount) = 0;  // slot 11
    // Finishes the message, writes dwGetDigestSize() bytes to pOut and starts
    // a new message. False (nothing written) for an object with no valid
    // method.
    virtual bool FinalDigest(uint8_t* pOut) = 0;                  // slot 12
    virtual void Reset() = 0;                                     // slot 13
    virtual uint32_t dwGetBlockSize() { return 64; }              // slot 14
    // Digest size in bytes; 0 for an object with no valid method.
    virtual uint32_t dwGetDigestSize() = 0;                       // slot 15
    virtual bool bHasKey() { return false; }                      // slot 16
    virtual void SetKey(const void*, uint32_t) {}                 // slot 17
};

namespace MessageDigestSlot {
enum : int {
    nGetVersion = 0,
    nGetCompatSince = 1,
    nGetDllNum_OBSOLETE = 2,
    Release = 8,
    AddRef = 9,
    pQueryProxy = 10,
    AddData = 11,
    FinalDigest = 12,
    Reset = 13,
    dwGetBlockSize = 14,
    dwGetDigestSize = 15,
    bHasKey = 16,
    SetKey = 17,
};
}  // namespace MessageDigestSlot
