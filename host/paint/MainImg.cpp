#include "host/paint/MainImg.h"

#include <QtGui/QTransform>
#include <cwchar>
#include <cwctype>
#include <string>

#include "host/paint/ImagePNT.h"
#include "host/paint/PaintApi.h"
#include "host/paint/QtApplication.h"

namespace kvpnt {

IImagePNT* CMainImg::piTourneImage(IImagePNT* piImage, double dAngle) {
    auto* pclSource = dynamic_cast<CImagePNT*>(piImage);
    if (!pclSource || pclSource->image().isNull()) return nullptr;
    QTransform clRotation;
    clRotation.rotate(dAngle);
    // The bounding box of the turned picture, checked before anything is
    // allocated (an angle of NaN gives an empty box).
    const QRect r = clRotation.mapRect(QRect(QPoint(0, 0), pclSource->image().size()));
    if (!bTailleAcceptable(r.width(), r.height())) return nullptr;
    const QImage clTournee = pclSource->image()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .transformed(clRotation, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (clTournee.isNull()) return nullptr;
    return new CImagePNT(clTournee);
}

namespace {

// The image type of a decoded format's name.
int nTypeDuFormat(const wchar_t* pszFormat) {
    const std::wstring s = pszFormat ? pszFormat : L"";
    if (s == L"BMP") return IMainIMG::kTYPE_BMP;
    if (s == L"JPEG" || s == L"JPG") return IMainIMG::kTYPE_JPEG;
    if (s == L"GIF") return IMainIMG::kTYPE_GIF;
    if (s == L"PNG") return IMainIMG::kTYPE_PNG;
    return IMainIMG::kTYPE_AUTRE;
}

// True when the name ends with the extension (ASCII, any case).
bool bFinitPar(const wchar_t* pszNom, const wchar_t* pszExtension) {
    if (!pszNom) return false;
    const size_t n = std::wcslen(pszNom), nExt = std::wcslen(pszExtension);
    if (n < nExt) return false;
    for (size_t i = 0; i < nExt; ++i)
        if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(pszNom[n - nExt + i]))) != pszExtension[i]) return false;
    return true;
}

// The loaded image handed out, or null (the image released) when the load
// failed or gave nothing to draw.
IImagePNT* piResultat(CImagePNT* pclImage, bool bCharge, int* pnType) {
    if (!bCharge || pclImage->image().isNull()) {
        pclImage->Release();
        return nullptr;
    }
    if (pnType) *pnType = nTypeDuFormat(pclImage->pszGetFormat());
    return pclImage;
}

}  // namespace

IImagePNT* CMainImg::piChargeImageOctets(const void* pData, int nTaille, const wchar_t* pszNom, int* pnType) {
    if (pnType) *pnType = kTYPE_AUTRE;
    if (!pData || nTaille <= 0) return nullptr;
    bAssureApplicationQt();
    auto* pclImage = new CImagePNT();
    // An SVG document has no signature that the raster readers know: its
    // name says it; every other format is found from the content.
    const int nFormat = bFinitPar(pszNom, L".svg") ? 3 : 0;
    return piResultat(pclImage, pclImage->bChargeDepuisBuffer(pData, nTaille, nFormat, 0), pnType);
}

IImagePNT* CMainImg::piChargeImageFichier(const wchar_t* pszChemin, int* pnType) {
    if (pnType) *pnType = kTYPE_AUTRE;
    if (!pszChemin || !*pszChemin) return nullptr;
    bAssureApplicationQt();
    auto* pclImage = new CImagePNT();
    return piResultat(pclImage, pclImage->bChargeFichier(pszChemin, 0, nullptr), pnType);
}

CMainImg& MainImg() {
    static CMainImg s_cl;
    return s_cl;
}

}  // namespace kvpnt

extern "C" IMainIMG* KVPNT_piGetMainImg() {
    kvpnt::bAssureApplicationQt();
    return &kvpnt::MainImg();
}
