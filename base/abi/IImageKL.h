// The objects an image memo (CKLMemoImage) can take its bytes from, besides
// files and the painter's drawable images: the language's image object
// `IImageKL`, a binary source `ISourceBinaire` and the virtual machine's
// image loader `IImageLoader`. They are implemented outside the base library
// (host/services has logging stand-ins). Their tables are used by position;
// the orders below were chosen once, here.
#pragma once
#include <cstdint>

class CKLBIN;  // one pointer to a counted buffer, see IImagePNT.h
class CKLMemoImage;
class CXError;
class IImagePNT;
class ISupportDessinGraphe;

// An image object of the application language (counted).
class IImageKL {
public:
    // 0, 1: take and give back one reference; return the new count.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2: the interface version; slot 3 exists only from version 8 on.
    virtual int vnGetVersion() = 0;
    // 3: writes the image into the binary value; true on success.
    virtual bool vbSauveDansBuffer(CKLBIN* pclBuffer) = 0;
    // 4: the object's content becomes a copy of the painter's image (an
    // image handle, e.g. a painter surface's image); the caller keeps its
    // reference. Null empties the object.
    virtual void vSetImage(IImagePNT* piImage) = 0;
    // 5: the object is told that its content changed.
    virtual void vNotifieModif() = 0;
    // ---- The drawing support of an image control ----
    // 6 (placed once): from version 10, the drawing support a chart draws
    // through (one reference for the caller); null when there is none.
    virtual ISupportDessinGraphe* vpiGetSupportDessinGraphe() { return nullptr; }

protected:
    ~IImageKL() = default;
};

// An object that can fill a binary value (counted).
class ISourceBinaire {
public:
    // 0, 1: take and give back one reference; return the new count.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2: fills the binary value; true on success.
    virtual bool vbRemplitBuffer(CKLBIN* pclBuffer) = 0;

protected:
    ~ISourceBinaire() = default;
};

// The virtual machine's loader of the application's image files.
class IImageLoader {
public:
    // 0: reads the file named by the path into the binary value; false with
    // the error filled when it cannot.
    virtual bool bChargeFichier(const wchar_t* pszChemin, CKLBIN* pclBuffer, CXError* pclErreur) = 0;
    // 1: hands the bytes of an image memo to a painter image, which decodes
    // them; false with the error filled when there are none or they do not load.
    virtual bool bChargeMemoImage(CKLMemoImage* pclValeur, IImagePNT* piImage, CXError* pclErreur) = 0;

protected:
    ~IImageLoader() = default;
};
