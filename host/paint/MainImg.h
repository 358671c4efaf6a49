// The image module's stand-in "MainIMG" (IMainIMG, base/abi/IMainIMG.h):
// turns the painter's images and loads pictures into them. It lives in the painter library, whose images
// it reads, and the host's library shop answers "MainIMG" with it.
#pragma once

#include "base/abi/IMainIMG.h"

namespace kvpnt {

class CMainImg final : public IMainIMG {
public:
    int nGetVersionMainIMG() override { return kVERSION; }
    void ReleaseMainIMG() override {}
    // QImage::transformed with smooth filtering on a copy in ARGB32
    // premultiplied, so the uncovered corners stay transparent. Only images
    // of this library (kvpnt::CImagePNT) are read.
    IImagePNT* piTourneImage(IImagePNT* piImage, double dAngle) override;
    // Loaded as the painter's images are (kvpnt::CImagePNT: the format from
    // the content, the size checked before decoding); the type follows the
    // decoded format's name.
    IImagePNT* piChargeImageOctets(const void* pData, int nTaille, const wchar_t* pszNom, int* pnType) override;
    IImagePNT* piChargeImageFichier(const wchar_t* pszChemin, int* pnType) override;
};

// The process's one object.
CMainImg& MainImg();

}  // namespace kvpnt
