// The painter's images (IImagePNT) over a QImage in ARGB32 premultiplied,
// the raster back end's own format. IMainPnt::piCreeImageVide makes them
// empty, a painter's surface makes them from its content. An image loads from a file, from bytes
// or from an image memo (through the virtual machine's image loader), reads
// its pixels out as B, G, R, A bytes, converts to four channels and saves in
// the format its file extension names (FormatsImage.h). It describes its
// animation (the frame count of the picture it loaded) and tints, mirrors,
// turns and resizes itself through its effect object. Icons, TIFF pages and
// GIF frames are all kept; a GIF of several frames plays on the GUI thread. Every load checks
// the announced size before decoding; failures put a message in the
// caller's error object.
#pragma once
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "host/paint/FormatsImage.h"

class QMovie;

namespace kvpnt {

class CImagePNT final : public IImagePNT {
public:
    // An empty image (0 x 0) or one holding a copy of the picture, with one
    // reference for the caller.
    CImagePNT();
    explicit CImagePNT(const QImage& clImage);

    uint32_t AddRef() override;
    uint32_t Release() override;
    int nGetLargeurImage() override { return m_clImage.width(); }
    int nGetHauteurImage() override { return m_clImage.height(); }
    // The native image of a multi-image picture (frames counted and chosen
    // through it, format 9 for an icon); null for any other.
    IImage* piGetIImage() override { return _bMultiImage() ? &m_clNatif : nullptr; }
    bool bAvecTransparence() override;
    // A new description (one reference for the caller): animated when the
    // picture loaded had more than one frame.
    IInfoAnimationPNT* piGetInfoAnimation() override;
    // A new effect on this image (one reference for the caller, which keeps
    // the image alive); the arguments are not used.
    IEffetImagePNT* piCreeEffet(void*, int, void*) override;
    // Format 3: an SVG document, rendered at its own size (its format name
    // "SVG", the document kept to render it again at other sizes). Any
    // other format: found from the content. The option is not used.
    bool bChargeDepuisBuffer(const void* pData, int nTaille, int nFormat, int nOption) override;
    // The decoded file's format ("PNG", "BMP", "JPEG", "GIF", "SVG"), empty for a
    // drawn image.
    const wchar_t* pszGetFormat() override { return m_sFormat.c_str(); }
    // A derived copy (converted, greyed, turned) keeps its source's format name.
    void SetFormatDeSource(CImagePNT& clSource) { m_sFormat = clSource.m_sFormat; }
    // A module bitmap by number: pInfoModule is the module's information
    // record (_stMyModuleInfo); the resource is its embedded raw file of
    // type "BIN" named by the decimal number, asked for as "__RT_BITMAP__"
    // (or "BIN"); its bytes are decoded as a file. False with the image
    // unchanged when the module, the number or the type has no such
    // resource or its bytes do not decode.
    bool bChargeDepuisRessource(void* pInfoModule, void*, int nRessource, const wchar_t* pszType, void*) override;
    double dGetEchellePixel() override { return 1.0; }
    // The memo's drawable image when it is one of ours; else through the
    // loader when one is given; else the memo's own bytes or its image file.
    bool bChargePourMemoImage(CKLMemoImage* pclValeur, IImageLoader* piLoader, CXError* pclErreur) override;
    void SetOptionsSauvegarde(int n1, int n2) override;
    // Always PNG, the form an image memo keeps (PNG keeps every pixel and
    // the transparency).
    bool bSauveDansBuffer(CKLBIN* pclBuffer, const CParametrageImage* pstParametres) override;
    // Every mode finds the format from the content.
    bool bChargeFichier(const wchar_t* pszChemin, int nMode, CXError* pclErreur) override;
    // The mean colour of the pixels weighted by their opacity; 0 (black)
    // for an empty or fully transparent image.
    uint32_t crGetCouleurRepresentative() override;
    // Four channels only: in the image's own order (null) or in the order
    // 1, 2, 0, 3, both giving B, G, R, A bytes (not premultiplied). Null for
    // another order, another channel count or an empty image.
    ILecteurPixelsPNT* piGetLecteurPixels(const int* anOrdre, int nCanaux) override;
    // Four channels only. nFlags 1: the pixels are copied, not scaled (a
    // larger size is padded with transparent pixels); otherwise scaled.
    IImagePNT* piConvertit(const STDescriptionImagePNT* pstDescription, int nLargeur, int nHauteur,
                           int nFlags) override;
    bool bSauveFichier(const wchar_t* pszChemin, CXError* pclErreur) override;
    // Each pixel takes its luminance (0.299 R + 0.587 G + 0.114 B) in all
    // three channels and keeps its opacity; null for an empty image.
    IImagePNT* piCopieGrisee() override;
    // The EXIF orientation of the picture loaded, the colour depth
    // Tag 274 only: the orientation (2 to 8) the decoder read from the
    // picture's EXIF data (JPEG); false for an upright picture or none.
    bool bGetTagEXIF(int nTag, int* pnValeur) override;
    // The pixels' depth: 32 (ARGB32 premultiplied).
    int nGetProfondeurCouleur() override { return m_clImage.isNull() ? 32 : m_clImage.depth(); }

    // Multi-image pictures: an icon (any number of sizes), a TIFF of
    // several pages, a GIF of several frames keep every image decoded (the
    // limits applying to each); they have a native image (piGetIImage)
    // through which the frames are counted and chosen, and the one shown
    // is what the picture draws. A GIF of several frames animates (QMovie,
    // on the GUI thread) and calls its source's callbacks at each frame.
    bool bGetEtats(int* pnX, int* pnY) override;
    // The pixels decoded had an alpha layer (drawn images have one).
    bool bCoucheAlpha() override { return m_bCoucheAlpha; }
    bool bCouvre(int nLargeur, int nHauteur) override;
    // The pages of a TIFF or of a PDF document; every other picture has one
    // page (0 when empty).
    int nGetNbPage() override;
    int nGetPageCourante() override { return m_bPages ? m_nFrame : 0; }
    bool bSelectionnePage(int n) override;
    // Any frame of a multi-image picture; frame 0 (or -1) of another.
    bool bSelectionneFrame(int n) override;
    IListeFramesPNT* piGetListeFrames() override;
    // A GIF of several frames only.
    IAnimationPNT* piGetAnimation() override;
    ISourceAnimationPNT* piGetSourceAnimation() override { return m_bAnimee ? &m_clSource : nullptr; }
    IImagePNT* piDuplique() override;
    // The format loaded when this painter writes it (PNG, BMP, JPEG,
    // GIF); PNG for any other picture; empty for an empty one.
    const wchar_t* pszGetFormatSauvegarde() override;
    bool bSauveDansBufferFormat(CKLBIN* pclBuffer, const wchar_t* pszFormat) override;
    bool bSauveDansMemo(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    void SetOptionsChargement(int nFlags, int nLargeur, int nHauteur, double dFacteurDPI) override;

    // The frames kept (empty for a picture of one image) and the one shown.
    const std::vector<CFrameImage>& aGetFrames() const { return m_aFrames; }
    int nGetFrameCourante() const { return m_nFrame; }

    // The pixels, ARGB32 premultiplied (the painters draw from them).
    const QImage& image() const { return m_clImage; }
    QImage& image() { return m_clImage; }
    // Loaded from an SVG document (copies hold pixels only).
    bool bEstSVG() const { return !m_abySVG.isEmpty(); }
    // The SVG document rendered at that size; null when not one or for a
    // size out of the limits.
    QImage clRenduSVG(const QSize& clTaille) const;
    // The last failure of a load or a save (code 0 when none).
    const CErreurImage& clGetDerniereErreur() const { return m_clErreur; }
    const int* anGetOptionsSauvegarde() const { return m_anOptions; }

    // Live images, for the tests' leak checks.
    static int s_nGetNbVivantes();
    // A new picture (one reference) copied from a generic image, when it is
    // the native image of one of these pictures; null for any other image.
    static IImagePNT* spiCopieDepuisIImage(IImage* piImage);

private:
    // The native image: the picture's frames seen as a generic image. Not
    // counted of its own: its Release is the picture's.
    class CNatif final : public IImage {
    public:
        explicit CNatif(CImagePNT* p) : m_p(p) {}
        uint32_t Release() override { return m_p->Release(); }
        void GetTaille(int* pnLargeur, int* pnHauteur) override;
        IImage* piCopie() override;
        IInfoAnimationPNT* piGetInfoAnimation() override { return m_p->piGetInfoAnimation(); }
        void AppliqueStyleImage(const CStyleImage* pclStyle) override;
        bool bAvecTransparence() override { return m_p->bAvecTransparence(); }
        int nGetFormat() override { return m_p->m_nFormat; }
        int nGetNbFrame() override { return std::max<int>(1, int(m_p->m_aFrames.size())); }
        bool bSelectionneFrame(int n) override { return n >= 0 && m_p->bSelectionneFrame(n); }
        CImagePNT* pGetImage() const { return m_p; }

    private:
        CImagePNT* m_p;
    };
    // The callback list of an animated picture, under a recursive lock.
    class CSource final : public ISourceAnimationPNT {
    public:
        void Verrouille() override { m_mutex.lock(); }
        void Deverrouille() override { m_mutex.unlock(); }
        bool bAjouteRappel(IRappelAnimationPNT* piRappel) override;
        bool bRetireRappel(IRappelAnimationPNT* piRappel) override;
        int nGetNbRappel() override;
        // Calls every callback (a callback may remove itself or others).
        void Notifie();
        // Releases every callback.
        void Vide();

    private:
        std::recursive_mutex m_mutex;
        std::vector<IRappelAnimationPNT*> m_apiRappels;  // counted; null: removed while notifying
        int m_nNotifications = 0;
    };
    friend class CNatif;

    ~CImagePNT();
    // Whether the picture holds several images or is an icon.
    bool _bMultiImage() const { return m_aFrames.size() > 1 || m_nFormat == 9; }
    // Keeps every image of the bytes when the format has several.
    void _PrendFrames(const void* pData, int nTaille);
    // A PDF document (ImagePDF.h): its pages sized, the first one rendered
    // and shown, the others rendered when first shown.
    bool _bChargePDF(const void* pData, size_t nTaille);
    // The size of frame n, rendered or not.
    QSize _clTailleFrame(size_t n) const;
    // Frame n exists and has its pixels (a page of a PDF document rendered
    // now when it had none); false otherwise, the error kept.
    bool _bFramePrete(int n);
    void _MontreFrame(int n);
    // The animation: made on the first start, stepped by the GUI thread.
    bool _bDemarreFilm();
    void _ArreteFilm();
    bool _bFilmEnCours() const;
    void _DetruitFilm();
    void _CopieDans(CImagePNT& clCopie) const;
    class CAnimation;
    friend class CAnimation;
    class CListeFrames;
    friend class CListeFrames;

    bool _bEchec(CXError* pclErreur);
    void _Prend(const QImage& clImage, const std::wstring& sFormat, int nNbImages = 1);

    std::atomic<uint32_t> m_dwRef{1};
    QImage m_clImage;
    std::wstring m_sFormat;
    int m_nNbImages = 1;  // frames of the picture loaded
    QByteArray m_abySVG;  // the SVG document loaded, empty otherwise
    CErreurImage m_clErreur;
    int m_anOptions[2] = {0, 0};
    // The EXIF orientation (0: none)
    int m_nOrientationEXIF = 0;

    int m_nFormat = 0;  // the native image's format number (9: an icon)
    bool m_bCoucheAlpha = true;
    std::vector<CFrameImage> m_aFrames;  // every image of a multi-image picture
    int m_nFrame = 0;                    // the one shown
    bool m_bPages = false;               // the frames are pages (TIFF, PDF)
    QByteArray m_abyPDF;                 // the PDF document whose pages these are, empty otherwise
    std::vector<QSize> m_aTaillesPages;  // the size of each page of the PDF document
    bool m_bAnimee = false;              // the frames are an animation (GIF)
    QByteArray m_abyFilm;                // the encoded animation, for the movie
    QMovie* m_pFilm = nullptr;
    int m_nEtatsX = 1, m_nEtatsY = 1;    // state images, from the native image's style
    int m_nFlagsChargement = 0, m_nLargeurMax = 0, m_nHauteurMax = 0;
    double m_dFacteurDPI = 1.0;
    CNatif m_clNatif{this};
    CSource m_clSource;
};

}  // namespace kvpnt
