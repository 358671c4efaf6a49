// A painter image for tests that answers every operation with a neutral
// value (1 × 1 pixels, no native image, no animation, nothing loaded or
// saved) and is never destroyed by its count: a test overrides the
// operations it looks at.
#pragma once
#include "base/abi/IImagePNT.h"

namespace kvabitest {

struct CImagePNTNeutre : IImagePNT {
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int nGetLargeurImage() override { return 1; }
    int nGetHauteurImage() override { return 1; }
    IImage* piGetIImage() override { return nullptr; }
    bool bAvecTransparence() override { return false; }
    IInfoAnimationPNT* piGetInfoAnimation() override { return nullptr; }
    IEffetImagePNT* piCreeEffet(void*, int, void*) override { return nullptr; }
    bool bChargeDepuisBuffer(const void*, int, int, int) override { return false; }
    const wchar_t* pszGetFormat() override { return L"PNG"; }
    bool bChargeDepuisRessource(void*, void*, int, const wchar_t*, void*) override { return false; }
    double dGetEchellePixel() override { return 1; }
    bool bChargePourMemoImage(CKLMemoImage*, IImageLoader*, CXError*) override { return false; }
    void SetOptionsSauvegarde(int, int) override {}
    bool bSauveDansBuffer(CKLBIN*, const CParametrageImage*) override { return false; }
    bool bChargeFichier(const wchar_t*, int, CXError*) override { return false; }
    uint32_t crGetCouleurRepresentative() override { return 0; }
    ILecteurPixelsPNT* piGetLecteurPixels(const int*, int) override { return nullptr; }
    IImagePNT* piConvertit(const STDescriptionImagePNT*, int, int, int) override { return nullptr; }
    bool bSauveFichier(const wchar_t*, CXError*) override { return false; }
};

}  // namespace kvabitest
