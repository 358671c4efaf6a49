/*
 * Keeps one reference on a painter image and saves its picture through that image. Both counting
 * interfaces share one counter, so a reference taken through either may be given back through the
 * other, and the last one deletes the object and lets the painter image go. The PNG hook first has
 * the object fill a binary value, then writes those bytes to the file and frees them.
 */
#include "host/services/HostObjetImage.h"

#include <fstream>

#include "base/abi/IImagePNT.h"
#include "base/abi/IStrMemAlloc.h"
#include "host/services/HostServices.h"
#include "host/services/HostTexte.h"

namespace kvhost {
namespace {
std::atomic<int> gnObjetsImageVivants{0};
}  // namespace

CHostObjetImage::CHostObjetImage() { gnObjetsImageVivants++; }

CHostObjetImage::~CHostObjetImage() {
    if (m_piImage) m_piImage->Release();
    gnObjetsImageVivants--;
}

uint32_t CHostObjetImage::Release() {
    const uint32_t n = --m_dwRef;
    if (n == 0) delete this;
    return n;
}

IImageKL* CHostObjetImage::vpiGetIImageKL() {
    AddRef();
    return this;
}

bool CHostObjetImage::vbSauveDansBuffer(CKLBIN* pclBuffer) {
    if (!m_piImage || !pclBuffer) return false;
    CParametrageImage stParametres;
    return m_piImage->bSauveDansBuffer(pclBuffer, &stParametres);
}

void CHostObjetImage::vSetImage(IImagePNT* piImage) {
    // The new image is counted before the old one is released, so setting the image already held
    // cannot destroy it in between.
    if (piImage) piImage->AddRef();
    if (m_piImage) m_piImage->Release();
    m_piImage = piImage;
}

CTypeHote* TypeImagePNT() {
    static CTypeHote s{L"+:061:0:PNT:Image"};
    return &s;
}

IObjetBase* piCreeObjetImage() { return new CHostObjetImage; }

int nGetNbObjetsImageVivants() { return gnObjetsImageVivants; }

bool bSauveObjetImagePNG(IObjetBase* piObjet, const wchar_t* pszChemin) {
    // The cast also answers null for a null object.
    auto* pObjet = dynamic_cast<CHostObjetImage*>(piObjet);
    if (!pObjet || !pszChemin) return false;
    // A binary value: one pointer to a counted buffer of the host's allocator.
    unsigned char* pData = nullptr;
    bool bOk = pObjet->vbSauveDansBuffer(reinterpret_cast<CKLBIN*>(&pData)) && pData;
    if (bOk) {
        // The length is read from the header that sits just before the bytes.
        const auto* pEntete = reinterpret_cast<const STStrMemHeader*>(pData - sizeof(STStrMemHeader));
        std::ofstream f(sVersUTF8(pszChemin), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(pData), pEntete->nLength);
        bOk = bool(f.flush());
    }
    LibereChaine(pData);
    return bOk;
}

}  // namespace kvhost
