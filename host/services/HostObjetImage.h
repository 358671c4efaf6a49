// The painter module's language type Image ("+:061:0:PNT:Image"), as the
// virtual machine makes it for the modules: the global factory answers the
// reference text with TypeImagePNT(), and IVM slot 207 (piCreeObjet) on
// that type gives a new object as an IObjetBase with one reference. Its
// image interface (vpiGetIImageKL, one more reference) takes its content
// from a painter image handle (vSetImage) and the "changed" notice
// (vNotifieModif); it writes its picture into a binary value (PNG, through
// the painter image), so an image memo can take it.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/abi/IImageKL.h"
#include "base/abi/IObjetBase.h"
#include "host/services/HostBoutique.h"

class IImagePNT;

namespace kvhost {

class CHostObjetImage final : public IObjetBase, public IImageKL {
public:
    CHostObjetImage();

    // IObjetBase
    int vAddRef() override { return int(++m_dwRef); }
    int vRelease() override { return int(Release()); }
    IImageKL* vpiGetIImageKL() override;

    // IImageKL
    uint32_t AddRef() override { return ++m_dwRef; }
    uint32_t Release() override;
    int vnGetVersion() override { return 11; }
    bool vbSauveDansBuffer(CKLBIN* pclBuffer) override;
    // Keeps a reference on the painter's image (the caller keeps its own).
    void vSetImage(IImagePNT* piImage) override;
    void vNotifieModif() override { m_nNbModifs++; }

    IImagePNT* piGetImage() const { return m_piImage; }
    int nGetNbModifs() const { return m_nNbModifs; }

private:
    ~CHostObjetImage();
    std::atomic<uint32_t> m_dwRef{1};
    IImagePNT* m_piImage = nullptr;
    std::atomic<int> m_nNbModifs{0};
};

// The type object the global factory answers for "+:061:0:PNT:Image".
CTypeHote* TypeImagePNT();
// A new Image object (the body of IVM slot 207 for that type).
IObjetBase* piCreeObjetImage();
// Live Image objects, for the tests' leak checks.
int nGetNbObjetsImageVivants();

// Test hook: the Image object's picture written as a PNG file at the path
// (whatever its extension); false when the object is not an Image, holds no
// picture or the file cannot be written.
bool bSauveObjetImagePNG(IObjetBase* piObjet, const wchar_t* pszChemin);

// ---- The painter's line and corner types (frame objects) ----
// "+:061:5:PNT:Trait" (colour, thickness, line type; defaults black, 1.0,
// solid 1) and "+:061:6:PNT:Coin" (rounding width and height, 0.0), made by
// slot 207 as their IMosaTrait / IMosaCoin with one reference
// (base/abi/IMosaTrait.h). The owning frame each was told is kept.
CTypeHote* TypeTraitPNT();
CTypeHote* TypeCoinPNT();
void* piCreeObjetTrait();
void* piCreeObjetCoin();
// Live line and corner objects, for the tests' leak checks.
int nGetNbTraitsCoinsVivants();
// While set, the objects made answer no property object (the painter module
// may not give one); for the tests.
void SetTraitsCoinsSansPropriete(bool b);
// ---- end of line and corner types ----

}  // namespace kvhost
