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
    // The drawing scale its surfaces answer (1 until one sets it).
    double dGetEchelleDessin() const { return m_dEchelleDessin; }
    void SetEchelleDessin(double d) {
        if (d > 0 && d < 1e6) m_dEchelleDessin = d;
    }

protected:
    virtual ~CPeintreBase() = default;
    int m_nDessinsOuverts = 0;
    std::atomic<double> m_dEchelleDessin{1.0};

private:
    std::atomic<uint32_t> m_nRef{1};
};

// The painter behind an interface of ours; null for any other.
CPeintreBase* pPeintreDe(IPeintre* piPeintre);

// Checks the arguments of a surface copy (IPeintre::CopieSurface): a source,
// an opacity from 0 to 255, a record null or of at least 8 bytes whose mode
// is 0 or 1 (*pnMode, 0 for a null record).
bool bModeCopieSurface(ISurfacePNT* piSource, const void* pParametres, int nOpacite, int* pnMode);

}  // namespace kvpnt
