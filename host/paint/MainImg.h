// The image module's stand-in "MainIMG" (IMainIMG, base/abi/IMainIMG.h):
// turns the painter's images. It lives in the painter library, whose images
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
};

// The process's one object.
CMainImg& MainImg();

}  // namespace kvpnt
