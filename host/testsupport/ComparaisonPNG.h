// Golden pictures of the tests, without Qt: pictures read and written as PNG
// (libpng) and compared under a tolerance. A test hands its picture (pixels
// 0xAARRGGBB, not premultiplied, row by row) and the golden's path; on a
// difference the picture and a difference picture are written into the
// output folder (the build's), named after the golden. Goldens are written
// only when KV_UPDATE_GOLDEN=1 is set by hand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

struct SImageRGBA {
    int nLargeur = 0;
    int nHauteur = 0;
    std::vector<uint32_t> pixels;  // nLargeur * nHauteur, 0xAARRGGBB
    uint32_t nPixel(int x, int y) const { return pixels[static_cast<size_t>(y) * nLargeur + x]; }
};

// Reads an 8-bit PNG of any colour kind into four channels; false (with the
// reason) for a missing, damaged or too large file (16384 px a side, 2^28 px).
bool bLitPNG(const std::string& sChemin, SImageRGBA* pImage, std::string* psErreur);
// Writes the picture as an 8-bit RGBA PNG; false when it cannot.
bool bEcritPNG(const std::string& sChemin, const SImageRGBA& image);

// How far two pictures may differ: each channel within nEcartCanal, and at
// most dPartPixels (a fraction) of the pixels beyond it.
struct STolerancePNG {
    int nEcartCanal = 16;
    double dPartPixels = 0.002;
};

struct SResultatPNG {
    bool bEgal = false;      // within the tolerance (or the golden was written)
    bool bEcrit = false;     // KV_UPDATE_GOLDEN=1: the golden was written instead
    int nDifferents = 0;     // pixels beyond the channel tolerance
    int nEcartMax = 0;       // the largest channel difference
    std::string sMessage;    // what differs, and where the pictures were written
};

// The pixels of two pictures of the same size beyond the tolerance (a
// difference picture too, when pDifference is given: red where a pixel is
// off, the picture's grey elsewhere).
SResultatPNG stCompare(const SImageRGBA& image, const SImageRGBA& reference, const STolerancePNG& tolerance,
                       SImageRGBA* pDifference);

// Compares with the golden sCheminGolden; on a difference (or a golden that
// cannot be read) writes <name>.obtenu.png and <name>.difference.png into
// sDossierSortie. With KV_UPDATE_GOLDEN=1 writes the golden instead.
SResultatPNG stCompareAuGoldenPNG(const SImageRGBA& image, const std::string& sCheminGolden,
                                  const std::string& sDossierSortie, const STolerancePNG& tolerance = {});

}  // namespace kvtest
