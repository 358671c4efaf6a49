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

protected:
    ~IMainIMG() = default;
};
