// The image module's main interface, "MainIMG" (proxy 1 of component 25 in
// the library shop): the operations on pictures that the modules ask of the
// image module. The module lies outside this system (the host's stand-in is
// host/paint/MainImg.h); the slot order is this system's own.
#pragma once

class IImagePNT;

class IMainIMG {
public:
    static constexpr int kPROXY = 1;
    static constexpr int kCOMPOSANTE = 25;
    // The version the stand-in answers and versioned queries ask for.
    static constexpr int kVERSION = 2;
    static constexpr const wchar_t* kNOM = L"MainIMG";

    // 0
    virtual int nGetVersionMainIMG() = 0;
    // 1: gives the interface back after a use.
    virtual void ReleaseMainIMG() = 0;
    // 2: a new image (one reference for the caller): piImage turned by
    // dAngle degrees about its centre, clockwise on screen (y downward),
    // in an image the size of the turned picture's bounding box, the
    // corners left transparent. Null for a null or empty image, an image
    // this module cannot read, or a result past the image size limits.
    virtual IImagePNT* piTourneImage(IImagePNT* piImage, double dAngle) = 0;

    // The image types that the factory below reports (the numbers the
    // connectors map to MIME types); any other picture it reads is
    // kTYPE_AUTRE.
    static constexpr int kTYPE_AUTRE = 0;
    static constexpr int kTYPE_BMP = 1;
    static constexpr int kTYPE_JPEG = 2;
    static constexpr int kTYPE_GIF = 3;
    static constexpr int kTYPE_PNG = 8;

    // 3: a new image (one reference for the caller) decoded from nTaille
    // bytes; pszNom (may be null) is the picture's name, whose extension
    // tells what the content cannot (".svg" for an SVG document). *pnType
    // (when given) receives the image type, kTYPE_AUTRE on failure. Null
    // for no bytes, corrupt data or a picture past the image size limits
    // (16384 px a side, 2^28 px in all), refused before decoding.
    virtual IImagePNT* piChargeImageOctets(const void* pData, int nTaille, const wchar_t* pszNom, int* pnType) = 0;
    // 4: the same from the file at pszChemin; null when it cannot be read.
    virtual IImagePNT* piChargeImageFichier(const wchar_t* pszChemin, int* pnType) = 0;

protected:
    ~IMainIMG() = default;
};
