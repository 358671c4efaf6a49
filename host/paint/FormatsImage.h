// Reading and writing pictures for the painter's images. Pictures come from
// outside, and Qt 5 sets no allocation limit on decoding: every load reads
// the size the picture announces first and refuses a picture above
// 16384 px on a side or 2^28 px in total before anything is decoded.
// Saving picks the format from the file extension: PNG, BMP and JPEG
// through Qt, GIF through giflib (EncodeurGif.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <QtGui/QImage>

#include "host/paint/PaintApi.h"

class QByteArray;
class QImageReader;
class QString;

namespace kvpnt {

// What went wrong: a user code (PNTERR_*, host/services/HostImages.h) and a
// message for the caller's error object.
struct CErreurImage {
    uint32_t nCode = 0;
    std::wstring sMessage;
};

// One image of a multi-image picture (an icon's size, a page, an animation
// frame), ARGB32 premultiplied, with the colour depth its file gives it.
struct CFrameImage {
    QImage clImage;
    int nProfondeur = 32;
};

// Most frames kept of one picture; past them (or past 2^28 px for all the
// frames together) the rest is left out.
constexpr int NB_FRAMES_MAX = 1024;

class CFormatsImage {
public:
    // The painter's limits (PaintApi.h): 16384 px a side, 2^28 px in all.
    static constexpr int64_t COTE_MAX = TAILLE_MAX_COTE;
    static constexpr int64_t PIXELS_MAX = TAILLE_MAX_PIXELS;

    // True when a picture of that size may be decoded or made; otherwise
    // false with a message naming the size and the limits.
    static bool bTailleAcceptable(int64_t nLargeur, int64_t nHauteur, CErreurImage& clErreur);

    // Decodes a picture read from a file or from bytes into ARGB32
    // premultiplied; psFormat (when given) receives the format's name in
    // capitals ("PNG"), pnNbImages the frame count of an animated picture
    // (1 for a still one; only the first frame is decoded). False with a
    // message for a missing file, a picture of unknown or unacceptable
    // size, or corrupt data.
    // pbAlpha (when given) receives whether the decoded picture has an alpha
    // layer. nLargeurMax and nHauteurMax above 0: a larger picture is
    // decoded reduced to fit in them, its proportions kept.
    static bool bChargeFichier(const std::wstring& sChemin, QImage& clImage, CErreurImage& clErreur,
                               std::wstring* psFormat = nullptr, int* pnNbImages = nullptr, bool* pbAlpha = nullptr,
                               int nLargeurMax = 0, int nHauteurMax = 0);
    static bool bChargeOctets(const void* pData, size_t nTaille, QImage& clImage, CErreurImage& clErreur,
                              std::wstring* psFormat = nullptr, int* pnNbImages = nullptr, bool* pbAlpha = nullptr,
                              int nLargeurMax = 0, int nHauteurMax = 0);
    // Every image of an encoded picture in file order: the sizes of an
    // icon (their depth from the icon's directory), the pages of a TIFF,
    // the frames of a GIF. Each one's announced and decoded sizes are
    // checked; at most NB_FRAMES_MAX frames and 2^28 px for all. False when
    // not even the first decodes.
    static bool bLitFrames(const void* pData, size_t nTaille, std::vector<CFrameImage>& aFrames,
                           CErreurImage& clErreur, int nLargeurMax = 0, int nHauteurMax = 0);
    // The size a picture of that size is decoded at within the maxima (0:
    // no maximum): reduced to fit, proportions kept, never enlarged.
    static QSize clTailleReduite(const QSize& clTaille, int nLargeurMax, int nHauteurMax);

    // Encodes the picture in the format the extension names (case ignored):
    // "png", "bmp", "jpg"/"jpeg", "gif". Any other extension fails with a
    // message naming it.
    static bool bEncodePourChemin(const QImage& clImage, const std::wstring& sChemin, std::vector<uint8_t>& aby,
                                  CErreurImage& clErreur);
    // Encodes and writes the file.
    static bool bSauveFichier(const QImage& clImage, const std::wstring& sChemin, CErreurImage& clErreur);
    // Encodes as PNG (the form an image memo keeps).
    static bool bEncodePNG(const QImage& clImage, std::vector<uint8_t>& aby, CErreurImage& clErreur);
    // Encodes in the image format number of the saving parameters: 0 BMP,
    // 1 (and -1, the default) PNG, 3 JPEG at the quality given (1 to 100,
    // else 100), 4 GIF. Any other number fails with a message naming it.
    static bool bEncodeFormat(const QImage& clImage, int nFormat, int nQualite, std::vector<uint8_t>& aby,
                              CErreurImage& clErreur);

private:
    static bool _bLit(QImageReader& clLecteur, const std::wstring& sSource, QImage& clImage, CErreurImage& clErreur,
                      std::wstring* psFormat, int* pnNbImages, bool* pbAlpha, int nLargeurMax, int nHauteurMax);
};

}  // namespace kvpnt
