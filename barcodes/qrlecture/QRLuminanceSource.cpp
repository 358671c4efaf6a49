/*
 * Turns a picture into one block of 8-bit grey values, which the rest of the reader fetches by row
 * or as a whole. The picture source gets an image from the painter, fills it by name or by value,
 * opens a pixel reader on it and converts pixel by pixel. Size and buffer are stored only after
 * the last pixel, so a failed load leaves the previous state. The grey source copies its buffer on
 * construction, and its load merely reports whether that worked.
 */
#include "barcodes/qrlecture/QRLuminanceSource.h"

#include <cstring>

#include "base/abi/IImagePNT.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/KLMemoImage.h"

const unsigned char* CQRLuminanceSource::vpbyGetRow(int y) const {
    if (!m_pbyGris || y < 0 || y >= m_nHeight) return nullptr;
    // Both factors are widened first, so the offset of a large picture does not overflow an int.
    return m_pbyGris.get() + static_cast<size_t>(y) * static_cast<size_t>(m_nWidth);
}

unsigned char CQRKLMemoImageLuminanceSource::s_byGris(const uint8_t* p) {
    // A transparent pixel shows the white page it is printed on.
    const unsigned a = p[3];
    unsigned c[3];
    // Adding 127 rounds to the nearest value. Alpha 0 gives 255 and alpha 255 the colour itself;
    // black at alpha 128 gives (32385 + 127) / 255 = 127.
    for (int i = 0; i < 3; ++i) c[i] = (p[i] * a + 255u * (255u - a) + 127u) / 255u;
    // The weights add up to 1024, so white stays exactly 255 and the result fits a byte.
    return static_cast<unsigned char>((117u * c[0] + 601u * c[1] + 306u * c[2] + 512u) / 1024u);
}

namespace {
// The caller checks for null and gives the result back with ReleaseMainPnt.
IMainPnt* s_piMainPnt(CXError* error) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piShop) return nullptr;
    return static_cast<IMainPnt*>(piShop->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, error));
}

// Releases what the load obtained, whatever way it ends.
struct SRessources {
    IImagePNT* piImage = nullptr;
    ILecteurPixelsPNT* piLecteur = nullptr;
    bool bLecture = false;
    ~SRessources() {
        if (piLecteur) {
            // Reading is ended only if it was begun, and the reader goes before the image it came
            // from.
            if (bLecture) piLecteur->TermineLecture();
            piLecteur->Release();
        }
        if (piImage) piImage->Release();
    }
};
}  // namespace

bool CQRKLMemoImageLuminanceSource::vbLoad(IVM* vm, CXError* error) {
    static const int anBGRA[4] = {1, 2, 0, 3};
    if (!m_pclImage) return false;
    IMainPnt* piMain = s_piMainPnt(error);
    if (!piMain) return false;
    SRessources r;
    r.piImage = piMain->piCreeImageVide();
    // Given back at once, so that from here on only r holds something to release.
    piMain->ReleaseMainPnt();
    if (!r.piImage) return false;

    const wchar_t* pszNom = m_pclImage->pszGetNomImage();
    bool bCharge = pszNom && pszNom[0] && r.piImage->bChargeFichier(pszNom, 2, error);
    if (!bCharge) {
        IImageLoader* piLoader = vm ? vm->piGetImageLoader() : nullptr;
        bCharge = r.piImage->bChargePourMemoImage(m_pclImage, piLoader, error);
    }
    if (!bCharge) return false;
    // An error of the first attempt does not outlive a successful second one.
    if (error) error->RAZ();

    r.piLecteur = r.piImage->piGetLecteurPixels(anBGRA, 4);
    // An image that offers no reader as loaded is converted at the same size and asked again.
    if (!r.piLecteur) {
        IMainPnt* piMain2 = s_piMainPnt(error);
        if (!piMain2) return false;
        STDescriptionImagePNT stDesc;
        const int w = r.piImage->nGetLargeurImage(), h = r.piImage->nGetHauteurImage();
        IImagePNT* piNouvelle = nullptr;
        if (piMain2->bRemplitDescriptionImage(&stDesc, 4, w, h)) piNouvelle = r.piImage->piConvertit(&stDesc, w, h, 1);
        piMain2->ReleaseMainPnt();
        if (!piNouvelle) return false;
        // The old image is released only once the new one exists, so r owns exactly one at any
        // time.
        r.piImage->Release();
        r.piImage = piNouvelle;
        if (ILecteurPixelsPNT* pi = r.piImage->piGetLecteurPixels(nullptr, 4)) pi->Release();
        r.piLecteur = r.piImage->piGetLecteurPixels(anBGRA, 4);
        if (!r.piLecteur) return false;
    }
    if (!r.piLecteur->bDebuteLecture()) return false;
    r.bLecture = true;
    const int w = r.piImage->nGetLargeurImage(), h = r.piImage->nGetHauteurImage();
    // The painter refuses pictures above its limits when it loads them; an
    // empty one has nothing to decode.
    if (w <= 0 || h <= 0) return false;
    std::unique_ptr<unsigned char[]> pby(new unsigned char[static_cast<size_t>(w) * static_cast<size_t>(h)]);
    uint8_t aby[4];
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // A pixel that cannot be read counts as opaque white, grey 255.
            if (!r.piLecteur->bLitPixel(x, y, aby)) std::memset(aby, 0xFF, sizeof aby);
            pby[static_cast<size_t>(y) * w + x] = s_byGris(aby);
        }
    m_pbyGris = std::move(pby);
    m_nWidth = w;
    m_nHeight = h;
    return true;
}

CQRGreyLuminanceSource::CQRGreyLuminanceSource(const unsigned char* grey, int width, int height) {
    if (!grey || width <= 0 || height <= 0) return;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    m_pbyGris.reset(new unsigned char[n]);
    std::memcpy(m_pbyGris.get(), grey, n);
    m_nWidth = width;
    m_nHeight = height;
}
