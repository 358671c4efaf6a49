// The painter's images: an IImagePNT over a QImage (ARGB32 premultiplied
// once drawn or converted). Made empty by IMainPnt::piCreeImageVide and
// from a painter's surface.
#pragma once
#include <QtGui/QImage>
#include <atomic>

#include "base/abi/IImagePNT.h"

namespace kvpnt {

class CImagePNT final : public IImagePNT {
public:
    CImagePNT() = default;
    explicit CImagePNT(QImage image) : m_image(std::move(image)) {}

    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override;
    int nGetLargeurImage() override { return m_image.width(); }
    int nGetHauteurImage() override { return m_image.height(); }
    IImage* piGetIImage() override { return nullptr; }
    bool bAvecTransparence() override;
    IInfoAnimationPNT* piGetInfoAnimation() override { return nullptr; }
    IEffetImagePNT* piCreeEffet(void*, int, void*) override { return nullptr; }
    bool bChargeDepuisBuffer(const void* pData, int nTaille, int nFormat, int nOption) override;
    const wchar_t* pszGetFormat() override { return L""; }
    bool bChargeDepuisRessource(void*, void*, int, const wchar_t*, void*) override { return false; }
    double dGetEchellePixel() override { return 1.0; }
    bool bChargePourMemoImage(CKLMemoImage*, IImageLoader*, CXError*) override { return false; }
    void SetOptionsSauvegarde(int, int) override {}
    bool bSauveDansBuffer(CKLBIN*, const CParametrageImage*) override { return false; }
    bool bChargeFichier(const wchar_t*, int, CXError*) override { return false; }
    uint32_t crGetCouleurRepresentative() override { return 0; }
    ILecteurPixelsPNT* piGetLecteurPixels(const int*, int) override { return nullptr; }
    IImagePNT* piConvertit(const STDescriptionImagePNT*, int, int, int) override { return nullptr; }
    bool bSauveFichier(const wchar_t*, CXError*) override { return false; }

    const QImage& image() const { return m_image; }
    QImage& image() { return m_image; }

private:
    ~CImagePNT() = default;
    QImage m_image;
    std::atomic<uint32_t> m_nRef{1};
};

}  // namespace kvpnt
