// The painter module's drawable images as the base library reaches them: the
// painter's main object `IMainPnt` ("MainPnt", proxy 47 of module 61, asked
// of the library shop), its images `IImagePNT` with their animation
// descriptions `IInfoAnimationPNT` and effects `IEffetImagePNT`, and the
// image-loading and saving record `CParametrageImage` handed to an image that saves
// itself. The painter lies outside this system; host/paint is its stand-in
// (host/services has a small in-memory one).
//
// The tables are used by position. The painter fixes the order of the
// operations the controls use (IImagePNT slots 0-11, IMainPnt slots 0-8,
// the animation description's three).
// The three operations an image memo needs when it turns an image into bytes
// have no position fixed elsewhere; they are placed once, here, right after
// the last fixed one: slots 12-14.
#pragma once
#include <cstddef>
#include <cstdint>

class CKLMemoImage;
class CStyleImage;
class CXError;
class INQContextExtended;
// The effects' rotation answers an image
class IImagePNT;
class IImageLoader;
class IPeintre;
class QPaintDevice;

// A binary value (CKLBIN) crosses this boundary as what it is: one pointer
// to the first byte of a counted buffer of the shared string allocator
// (IStrMemAlloc.h). The painter fills one by releasing the buffer it points
// to and storing a buffer of its own there, with one reference.
class CKLBIN;

// Image-loading and saving parameters. Like every drawing record handed to
// the painter, it starts with its size, and the painter honours only the
// fields that size covers: the background colour from 37, the page
// collection from 49, the palette from 57.
struct CParametrageImage {
    int32_t nTaille = 72;                  // size marker of the record
    int32_t nFormat = -1;                  // image index; -1 the image's own
    uint32_t crCouleurTransparente = 0xFF00FF;
    int32_t anOptionFormat[3] = {0, 0, 0};
    int64_t nOptionFormat64 = 0;
    int32_t nModeTransparence = 2;
    uint32_t crFond = 0;                   // background colour
    uint8_t nOpaciteTransparence = 255;    // opacity of the transparent colour
    uint8_t nSeuilTransparence = 0;        // transparency threshold
    void* pCollectionPages = nullptr;      // pages of a multi-page format, not owned
    uint32_t* pPalette = nullptr;          // owned array (new[]) of RGBQUAD entries, null without palette
    int32_t nNbCouleurPalette = 0;

    CParametrageImage() = default;
    ~CParametrageImage() { delete[] pPalette; }
    CParametrageImage(const CParametrageImage& st) { *this = st; }
    // The fields the source's marker covers; the palette is copied.
    CParametrageImage& operator=(const CParametrageImage& st) {
        if (this == &st) return *this;
        nTaille = st.nTaille;
        nFormat = st.nFormat;
        crCouleurTransparente = st.crCouleurTransparente;
        for (int i = 0; i < 3; ++i) anOptionFormat[i] = st.anOptionFormat[i];
        nOptionFormat64 = st.nOptionFormat64;
        nModeTransparence = st.nModeTransparence;
        if (st.nTaille >= 37) {
            crFond = st.crFond;
            nOpaciteTransparence = st.nOpaciteTransparence;
            nSeuilTransparence = st.nSeuilTransparence;
        }
        if (st.nTaille >= 49) pCollectionPages = st.pCollectionPages;
        if (st.nTaille >= 57) SetPalette(st.pPalette, st.nNbCouleurPalette);
        return *this;
    }

    // 0xFBADC0DE (unset) below marker 37.
    uint32_t crGetCouleurFond() const { return nTaille >= 37 ? crFond : 0xFBADC0DEu; }
    void SetCouleurFond(uint32_t cr) {
        if (nTaille >= 37) crFond = cr;
    }
    int nGetOpaciteCouleurTransparence() const { return nOpaciteTransparence; }
    void SetOpaciteCouleurTransparence(uint8_t n) { nOpaciteTransparence = n; }
    int nGetSeuilTransparence() const { return nSeuilTransparence; }
    void SetSeuilTransparence(uint8_t n) { nSeuilTransparence = n; }
    void* piGetCollectionPage() const { return nTaille >= 49 ? pCollectionPages : nullptr; }
    const uint32_t* pstGetPalette() const { return nTaille >= 57 ? pPalette : nullptr; }
    // Frees the old copy and keeps the count; copies the entries when given.
    void SetPalette(const uint32_t* pEntrees, int nNb) {
        delete[] pPalette;
        pPalette = nullptr;
        nNbCouleurPalette = nNb;
        if (pEntrees && nNb > 0) {
            pPalette = new uint32_t[static_cast<size_t>(nNb)];
            for (int i = 0; i < nNb; ++i) pPalette[i] = pEntrees[i];
        }
    }
};
static_assert(offsetof(CParametrageImage, crCouleurTransparente) == 8);
static_assert(offsetof(CParametrageImage, nOptionFormat64) == 24);
static_assert(offsetof(CParametrageImage, nModeTransparence) == 32);
static_assert(offsetof(CParametrageImage, crFond) == 36);
static_assert(offsetof(CParametrageImage, nOpaciteTransparence) == 40);
static_assert(offsetof(CParametrageImage, nSeuilTransparence) == 41);
static_assert(offsetof(CParametrageImage, pCollectionPages) == 48);
static_assert(offsetof(CParametrageImage, pPalette) == 56);
static_assert(offsetof(CParametrageImage, nNbCouleurPalette) == 64);
static_assert(sizeof(CParametrageImage) == 72);

// The animation description of an image (counted), answered by
// IImage::piGetInfoAnimation and IImagePNT::piGetInfoAnimation.
class IInfoAnimationPNT {
public:
    // 0: non-zero when the image is animated.
    virtual int bEstAnime() = 0;
    // 1: the number of frames (1 for a still image).
    virtual int nGetNbImages() = 0;
    // 2: gives back one reference; returns the new count.
    virtual uint32_t Release() = 0;

protected:
    ~IInfoAnimationPNT() = default;
};

// An effect on the pixels of the image that made it (counted), from
// IImagePNT::piCreeEffet. The painter names its operation and its release
// but fixes no order: the operation first and Release last, as in the
// animation description, was chosen once, here.
class IEffetImagePNT {
public:
    // 0: tints the image with a CCouleur value (0x00BBGGRR): every pixel that
    // is not fully transparent takes the colour at its own opacity.
    virtual void AppliqueCouleur(uint32_t crCouleur) = 0;
    // 1: gives back one reference; returns the new count.
    virtual uint32_t Release() = 0;
    // The effects that put an image read with an EXIF orientation upright
    // 2 (placed once, after 1): mirrors the image in place, nSens 1 left to
    // right, 2 top to bottom; false when the painter does not (the default).
    virtual bool bMiroir(int nSens) { return false; }
    // 3: a new image (counted) holding the image turned by dAngle degrees,
    // counter-clockwise for a positive angle, the uncovered area in the
    // background colour crFond (CCouleur 0x00BBGGRR), nQualite 2 the
    // smooth rendering; null when the painter makes none (the default).
    virtual IImagePNT* piRotation(double dAngle, uint32_t crFond, int nQualite) { return nullptr; }
    // ---- The resize effect ----
    // 4 (placed once, after 3): a new image (counted) holding the image
    // scaled smoothly to that size; null for an empty image or a size past
    // the painter's limits (the default). The effect made with kind 9
    // (IImagePNT::piCreeEffet) is the one the callers ask it of.
    virtual IImagePNT* piRedimensionne(int nLargeur, int nHauteur) { return nullptr; }

protected:
    ~IEffetImagePNT() = default;
};

// A generic image (counted).
class IImage {
public:
    // 0
    virtual uint32_t Release() = 0;
    // 1: width and height in pixels.
    virtual void GetTaille(int* pnLargeur, int* pnHauteur) = 0;
    // 2: a new copy (counted).
    virtual IImage* piCopie() = 0;
    // 3: a counted animation description (released by the caller), or null.
    virtual IInfoAnimationPNT* piGetInfoAnimation() = 0;
    // ---- The image's style, format and frames ----
    // 4 (placed once, after 3): takes the state-image counts across and down
    // of the style (the picture reports them, IImagePNT slot 23); null
    // forgets them.
    virtual void AppliqueStyleImage(const CStyleImage* pclStyle) {}
    // 5: whether some pixels of the current frame are not opaque.
    virtual bool bAvecTransparence() { return false; }
    // 6: the format number: 1 BMP, 2 PNG, 3 SVG, 4 JPEG, 5 GIF, 6 TIFF,
    // 9 an icon; 0 another or none.
    virtual int nGetFormat() { return 0; }
    // 7: the frames it holds (icon sizes, pages, animation frames); 1 for
    // a still image.
    virtual int nGetNbFrame() { return 1; }
    // 8: shows frame n (from 0); false, the frame unchanged, out of range.
    virtual bool bSelectionneFrame(int n) { return false; }

protected:
    ~IImage() = default;
};

// ---- Frame lists, animation and its source ----
// The frames of a multi-image picture (counted), from
// IImagePNT::piGetListeFrames: a cursor over the frames that leaves the
// picture's own frame alone.
class IListeFramesPNT {
public:
    // 0: gives back one reference; returns the new count.
    virtual uint32_t Release() = 0;
    // 1: the number of frames.
    virtual int nGetNbFrame() = 0;
    // 2: moves the cursor to frame n (from 0); false, the cursor unchanged,
    // out of range.
    virtual bool bSelectionneFrame(int n) = 0;
    // 3, 4: the size in pixels and the colour depth in bits per pixel of
    // the frame under the cursor (frame 0 at first).
    virtual void GetTailleFrame(int* pnLargeur, int* pnHauteur) = 0;
    virtual int nGetProfondeurFrame() = 0;

protected:
    ~IListeFramesPNT() = default;
};

// The running of an animated picture (counted), from
// IImagePNT::piGetAnimation. It steps on the GUI thread's timers: the
// picture's pixels become each frame in turn.
class IAnimationPNT {
public:
    // 0: gives back one reference; returns the new count.
    virtual uint32_t Release() = 0;
    // 1: whether it is running.
    virtual bool bEnCours() = 0;
    // 2: stops it on the current frame.
    virtual void Arrete() = 0;
    // 3: starts it (from the current frame); false when it cannot run.
    virtual bool bDemarre() = 0;

protected:
    ~IAnimationPNT() = default;
};

// A callback an animation calls at each new frame (counted): the owner's
// repaint. It holds what it needs alive (a control's reference) until the
// animation source releases it.
class IRappelAnimationPNT {
public:
    // 0: a new frame is in the picture's pixels (GUI thread, the source's
    // list locked).
    virtual void OnNouvelleImage() = 0;
    // 1: gives back one reference; returns the new count.
    virtual uint32_t Release() = 0;

protected:
    ~IRappelAnimationPNT() = default;
};

// The callback list of an animated picture (not counted: it lives as long
// as its picture; a holder keeps a reference on the picture). The list has
// a lock that may be taken again by the thread holding it.
class ISourceAnimationPNT {
public:
    // 0, 1: take and give back the list's lock.
    virtual void Verrouille() = 0;
    virtual void Deverrouille() = 0;
    // 2: adds a callback; the list takes over the caller's reference (and
    // releases it at once when the callback is null or already listed:
    // false).
    virtual bool bAjouteRappel(IRappelAnimationPNT* piRappel) = 0;
    // 3: removes a callback and releases the list's reference; false when
    // it is not listed.
    virtual bool bRetireRappel(IRappelAnimationPNT* piRappel) = 0;
    // 4: the number of callbacks listed.
    virtual int nGetNbRappel() = 0;

protected:
    ~ISourceAnimationPNT() = default;
};

// The description of the pixels of a new image, filled by the painter
// (IMainPnt::bRemplitDescriptionImage) and handed to IImagePNT::piConvertit.
struct STDescriptionImagePNT {
    int32_t nTaille = 16;    // size marker of the record
    int32_t nCanaux = 4;     // channels per pixel
    int32_t nLargeur = 0;
    int32_t nHauteur = 0;
};
static_assert(sizeof(STDescriptionImagePNT) == 16);

// Reads the pixels of an image (counted). Each pixel is read as one byte per
// channel, in the channel order the reader was asked for.
class ILecteurPixelsPNT {
public:
    // 0, 1: take and give back one reference; return the new count.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2: starts reading; false when the pixels cannot be read.
    virtual bool bDebuteLecture() = 0;
    // 3: the channels of pixel (x, y) into pbyPixel (one byte per channel);
    // false outside the image.
    virtual bool bLitPixel(int x, int y, uint8_t* pbyPixel) = 0;
    // 4
    virtual void TermineLecture() = 0;

protected:
    ~ILecteurPixelsPNT() = default;
};

// A drawable image of the painter (counted).
class IImagePNT {
public:
    // 0, 1: take and give back one reference; return the new count.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2, 3: size in pixels.
    virtual int nGetLargeurImage() = 0;
    virtual int nGetHauteurImage() = 0;
    // 4: the native image, without a new reference; null when there is none.
    virtual IImage* piGetIImage() = 0;
    // 5: whether some pixels are transparent or translucent.
    virtual bool bAvecTransparence() = 0;
    // 6: a counted animation description (released by the caller), or null.
    virtual IInfoAnimationPNT* piGetInfoAnimation() = 0;
    // 7: a counted effect object (released by the caller), or null.
    virtual IEffetImagePNT* piCreeEffet(void* p1, int n, void* p2) = 0;
    // 8: loads the image from n bytes of an encoded image (format 2, option 0).
    virtual bool bChargeDepuisBuffer(const void* pData, int nTaille, int nFormat, int nOption) = 0;
    // 9: the format name ("SVG" for a vector image).
    virtual const wchar_t* pszGetFormat() = 0;
    // 10: loads a resource of a module.
    virtual bool bChargeDepuisRessource(void* pInfoModule, void* p1, int nRessource, const wchar_t* pszType,
                                        void* p2) = 0;
    // 11: the pixel scale, 1.0 for an ordinary image.
    virtual double dGetEchellePixel() = 0;
    // 12: loads the image an image memo stands for, through the loader
    // (may be null); false when nothing loads, with the reason in the error
    // object when one is given.
    virtual bool bChargePourMemoImage(CKLMemoImage* pclValeur, IImageLoader* piLoader, CXError* pclErreur) = 0;
    // 13: two settings the painter applies before the image saves itself
    // for a memo (the memo passes 1 and 1); their effect is the painter's.
    virtual void SetOptionsSauvegarde(int n1, int n2) = 0;
    // 14: encodes the image into the binary value with the parameters.
    virtual bool bSauveDansBuffer(CKLBIN* pclBuffer, const CParametrageImage* pstParametres) = 0;
    // 15: loads the file at the path (mode 2: the format from its content);
    // false with the error filled when it cannot.
    virtual bool bChargeFichier(const wchar_t* pszChemin, int nMode, CXError* pclErreur) = 0;
    // 16: a representative colour of the image (CCouleur value 0x00BBGGRR).
    virtual uint32_t crGetCouleurRepresentative() = 0;
    // 17: a pixel reader (counted) giving the channels in the order asked
    // (anOrdre of nCanaux indexes; null for the image's own order), or null
    // when the image cannot give them so.
    virtual ILecteurPixelsPNT* piGetLecteurPixels(const int* anOrdre, int nCanaux) = 0;
    // 18: a new image (counted) of the description, holding this image's
    // pixels at the size given (nFlags 1: converted, not scaled); null on failure.
    virtual IImagePNT* piConvertit(const STDescriptionImagePNT* pstDescription, int nLargeur, int nHauteur,
                                   int nFlags) = 0;
    // 19: saves the image to the path in the format its extension names;
    // false with the error filled when it cannot.
    virtual bool bSauveFichier(const wchar_t* pszChemin, CXError* pclErreur) = 0;
    // 20: a new image (counted) holding a greyed copy of this image, the
    // look of a disabled pictogram; null when the painter makes none (the
    // default, for images that do not grey themselves).
    virtual IImagePNT* piCopieGrisee() { return nullptr; }
    // The EXIF data and the colour depth of an image
    // 21 (placed once, after 20): the integer value of the EXIF tag nTag of
    // the picture loaded (274: the orientation) into *pnValeur; false when
    // the picture gives no such tag (the default).
    virtual bool bGetTagEXIF(int nTag, int* pnValeur) { return false; }
    // 22: the colour depth in bits per pixel as the image reports it (the
    // default: 32, four channels of 8 bits).
    virtual int nGetProfondeurCouleur() { return 32; }
    // ---- State images, multi-image pictures, animation, copies, saving, loading ----
    // 23 (placed once, after 22, like all that follow): whether the picture
    // holds several state images (a grid of the style its native image was
    // given), with the counts across and down (1 and 1 when it does not).
    virtual bool bGetEtats(int* pnX, int* pnY) {
        if (pnX) *pnX = 1;
        if (pnY) *pnY = 1;
        return false;
    }
    // 24: whether the pixels carry an alpha layer (the picture's format has
    // one, whatever the pixels hold).
    virtual bool bCoucheAlpha() { return false; }
    // 25: whether the picture covers an interior of that size: at least as
    // wide and as high.
    virtual bool bCouvre(int nLargeur, int nHauteur) { return false; }
    // 26, 27: the number of pages (1 for a picture of one page, 0 for an
    // empty one) and the page shown (from 0).
    virtual int nGetNbPage() { return 0; }
    virtual int nGetPageCourante() { return 0; }
    // 28: shows page n (from 0): accepted or not (the page unchanged).
    virtual bool bSelectionnePage(int n) { return false; }
    // 29: shows frame n of a multi-image picture (from 0); -1 when no frame
    // fits the caller: the smallest is shown. Accepted or not.
    virtual bool bSelectionneFrame(int n) { return false; }
    // 30: a cursor over the frames (counted), or null for a picture of one
    // frame.
    virtual IListeFramesPNT* piGetListeFrames() { return nullptr; }
    // 31: the animation of an animated picture (counted), or null.
    virtual IAnimationPNT* piGetAnimation() { return nullptr; }
    // 32: the callback list of an animated picture (not counted), or null.
    virtual ISourceAnimationPNT* piGetSourceAnimation() { return nullptr; }
    // 33: a new picture (counted) holding a copy of this one, its frames
    // and pages included; null for an empty picture.
    virtual IImagePNT* piDuplique() { return nullptr; }
    // 34: the name of the format the picture saves itself in ("PNG",
    // "BMP", "JPEG", "GIF"), empty when it cannot save.
    virtual const wchar_t* pszGetFormatSauvegarde() { return L""; }
    // 35: encodes the picture in the format named (null or empty: the
    // format to save in) into the binary value.
    virtual bool bSauveDansBufferFormat(CKLBIN* pclBuffer, const wchar_t* pszFormat) { return false; }
    // 36: writes the picture (PNG) into memo item pszRubrique of data file
    // pszFichier through the database context; false, nothing written, when
    // it cannot encode or the engine refuses.
    virtual bool bSauveDansMemo(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                const wchar_t* pszRubrique) {
        return false;
    }
    // 37: the options of the loads that follow (bChargeDepuisBuffer,
    // bChargeFichier): nFlags 1 the bytes are decoded where they are (no
    // copy made to decode), 2 the picture is decoded reduced to fit
    // nLargeur x nHauteur (never enlarged); dFacteurDPI scales the size of
    // vector pictures, -1 being the screen's.
    virtual void SetOptionsChargement(int nFlags, int nLargeur, int nHauteur, double dFacteurDPI) {}

protected:
    ~IImagePNT() = default;
};

// The painter's main object, asked of the library shop for each use and
// given back with ReleaseMainPnt.
class IMainPnt {
public:
    // 0
    virtual int nGetVersionMainPnt() = 0;
    // 1: gives the object back after a use.
    virtual void ReleaseMainPnt() = 0;
    // 2: an off-screen painter of a size (counted), or null.
    virtual IPeintre* piCreePeintreHorsEcran(int nLargeur, int nHauteur, int nTypePeripherique, uint32_t dwFlags) = 0;
    // 3: a new, empty image with one reference for the caller.
    virtual IImagePNT* piCreeImageVide() = 0;
    // 4: an image object around a generic image.
    virtual IImagePNT* piCreeImageDepuisIImage(IImage* piImage) = 0;
    // 5: a painter on a device context (the host's record, passed through
    // untouched by the modules).
    virtual IPeintre* piCreePeintrePeripherique(void* pPeripherique, uint32_t dwFlags) = 0;
    // 6
    virtual bool bGDIPlusDisponible() = 0;
    // 7: a font service (counted), or null.
    virtual void* piCreePoliceService() = 0;
    // 8: a virtual drawing zone: an off-screen IPeintre (counted, released
    // as a painter), or null.
    virtual void* piCreeZoneDessinVirtuelle() = 0;
    // 9: a painter on a Qt paint device (counted), or null.
    virtual IPeintre* piCreePeintreQt(QPaintDevice* pDevice, uint32_t dwFlags) = 0;
    // 10: fills the description of a new image of nCanaux channels and of
    // the size; false when the painter cannot make one.
    virtual bool bRemplitDescriptionImage(STDescriptionImagePNT* pstDescription, int nCanaux, int nLargeur,
                                          int nHauteur) = 0;
    // 11: why the last painter asked of this object was not made, for the
    // caller's error object ("" when it was).
    virtual const wchar_t* pszGetDerniereErreur() = 0;

protected:
    ~IMainPnt() = default;
};

// How the painter is found in the library shop.
constexpr int PROXY_MAINPNT = 47;
constexpr int MODULE_PEINTRE = 61;
constexpr const wchar_t* NOM_MAINPNT = L"MainPnt";
