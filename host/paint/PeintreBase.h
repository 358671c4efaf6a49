// What both painter back ends share: the reference count, the back end's
// kind, the drawing-sequence count and the surface object.
#pragma once
#include <atomic>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "host/paint/PaintApi.h"

namespace kvpnt {

class CPeintreBase : public IPeintre {
public:
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override;
    ISurfacePNT* piGetSurface() override;
    int OuvreDessin() override;
    int FermeDessin() override;

    virtual ERendu eGetRendu() const = 0;
    // The native object the surface hands out.
    virtual void* pGetNatif() = 0;

protected:
    virtual ~CPeintreBase() = default;
    int m_nDessinsOuverts = 0;

private:
    std::atomic<uint32_t> m_nRef{1};
};

// The painter behind an interface of ours; null for any other.
CPeintreBase* pPeintreDe(IPeintre* piPeintre);

}  // namespace kvpnt
