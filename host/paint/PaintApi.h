// What the host and the tests see of the painter stand-in kv250pnt64.so:
// the device context record that modules pass through untouched, the size
// limits of images and off-screen painters, the back ends, and the
// library's C exports (the library shop's entry and the test API).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class IMainIMG;
class IMainPnt;
class IPeintre;
class QImage;

namespace kvpnt {

// Largest image or off-screen painter: 16384 px on a side, 2^28 px in all.
constexpr int64_t TAILLE_MAX_COTE = 16384;
constexpr int64_t TAILLE_MAX_PIXELS = int64_t(1) << 28;
// Whether an image of that size may be made; false for empty or absurd sizes.
inline bool bTailleAcceptable(int64_t nLargeur, int64_t nHauteur) {
    return nLargeur > 0 && nHauteur > 0 && nLargeur <= TAILLE_MAX_COTE && nHauteur <= TAILLE_MAX_COTE &&
           nLargeur * nHauteur <= TAILLE_MAX_PIXELS;
}

// The two back ends of a painter.
enum ERendu : int {
    RENDU_RASTER = 0,        // a QImage (ARGB32 premultiplied) drawn with QPainter
    RENDU_ENREGISTREMENT = 1, // one text line per call
};

// The environment variable that chooses the back end of the painters
// IMainPnt makes ("raster" or "enregistrement"), for kvrun.
constexpr const char* ENV_RENDU = "KV_PEINTRE";

// A device context: what IMainPnt::piCreePeintrePeripherique draws on.
// Either an image (raster) or a journal the recording painter appends its
// lines to. Anything without the signature is refused.
struct STContextePNT {
    static constexpr uint32_t SIGNATURE = 0x4B564443;  // "KVDC"
    uint32_t nSignature = SIGNATURE;
    QImage* pImage = nullptr;
    std::vector<std::string>* pJournal = nullptr;
};

}  // namespace kvpnt

// The library's exports (C names, looked up with dlsym by the shop).
extern "C" {
// The painter's main object (one per process), with the Qt application made
// when there is none.
__attribute__((visibility("default"))) IMainPnt* KVPNT_piGetMainPnt();
// The image module's stand-in (one per process), answered by the shop for
// "MainIMG".
__attribute__((visibility("default"))) IMainIMG* KVPNT_piGetMainImg();
// The back end of the painters made from now on (kvpnt::ERendu); -1 goes
// back to the environment variable's choice.
__attribute__((visibility("default"))) void KVPNT_SetRendu(int eRendu);
// A painter's back end, its image (raster, else null), and its journal
// (recording: lines separated by '\n'; else empty). The text stays valid
// until the painter changes.
__attribute__((visibility("default"))) int KVPNT_nGetRendu(IPeintre* piPeintre);
__attribute__((visibility("default"))) QImage* KVPNT_pGetImage(IPeintre* piPeintre);
__attribute__((visibility("default"))) const char* KVPNT_pszGetJournal(IPeintre* piPeintre);
// The pixels of a raster painter (0xAARRGGBB, not premultiplied, row by
// row) copied into pPixels of nCapacite words, its size into *pnLargeur and
// *pnHauteur; the drawing so far is ended first. With pPixels null only the
// size. 0 for another back end or too small a buffer.
__attribute__((visibility("default"))) int KVPNT_bCopiePixels(IPeintre* piPeintre, uint32_t* pPixels,
                                                               int64_t nCapacite, int* pnLargeur, int* pnHauteur);
// Why the last painter asked of IMainPnt was not made ("" when it was).
__attribute__((visibility("default"))) const char* KVPNT_pszGetDerniereErreur();
}
