/*
 * Turns a QImage into GIF bytes held in memory, in two phases. The first builds a palette index
 * for each pixel and the colour table, exact when the opaque colours fit and through giflib's
 * quantizer otherwise, with the transparent entry appended last. The second hands both to giflib,
 * whose output callback appends to the caller's vector. Giflib's calls follow the order of the
 * stream: screen, transparency extension, image descriptor, lines, close.
 */
#include "host/paint/EncodeurGif.h"

#include <gif_lib.h>

#include <QImage>
#include <cstring>
#include <unordered_map>

namespace kvpnt {
namespace {

// Giflib's output callback; UserData is the vector given to EGifOpen. The full count is returned
// because giflib takes a shorter one as a write failure.
int EcritOctets(GifFileType* pGif, const GifByteType* pby, int n) {
    auto* paby = static_cast<std::vector<uint8_t>*>(pGif->UserData);
    paby->insert(paby->end(), pby, pby + n);
    return n;
}

// Giflib gives a null pointer for a code it has no text for; only the prefix remains then.
std::wstring sErreurGif(int nErreur) {
    const char* psz = GifErrorString(nErreur);
    std::wstring s = L"Écriture GIF impossible : ";
    for (; psz && *psz; psz++) s += static_cast<wchar_t>(static_cast<unsigned char>(*psz));
    return s;
}

// Smallest power of two (at least 2) that holds n entries: GIF colour
// tables have 2^k entries.
int nTailleTable(int n) {
    // 5 entries give 8, 256 give 256, and 1 gives 2.
    int nTaille = 2;
    while (nTaille < n) nTaille *= 2;
    return nTaille;
}

}  // namespace

bool CEncodeurGif::bEncode(const QImage& clImage, std::vector<uint8_t>& aby, std::wstring& sErreur) {
    aby.clear();
    if (clImage.isNull() || clImage.width() <= 0 || clImage.height() <= 0) {
        sErreur = L"Écriture GIF impossible : l'image est vide.";
        return false;
    }
    if (clImage.width() > 0xFFFF || clImage.height() > 0xFFFF) {
        sErreur = L"Écriture GIF impossible : une image GIF a au plus 65535 pixels de côté.";
        return false;
    }
    const QImage clArgb = clImage.convertToFormat(QImage::Format_ARGB32);
    const int nLargeur = clArgb.width(), nHauteur = clArgb.height();
    const size_t nPixels = size_t(nLargeur) * size_t(nHauteur);

    // Opaque colours in order of first appearance, and whether any pixel is
    // fully transparent.
    std::vector<uint32_t> adwPixels(nPixels);
    for (int y = 0; y < nHauteur; y++)
        std::memcpy(&adwPixels[size_t(y) * nLargeur], clArgb.constScanLine(y), size_t(nLargeur) * 4);
    bool bTransparent = false;
    std::unordered_map<uint32_t, int> mapCouleurs;
    std::vector<uint32_t> adwPalette;
    for (uint32_t dw : adwPixels) {
        if ((dw >> 24) == 0) {
            bTransparent = true;
            continue;
        }
        // Collection stops at 257 colours, enough to know that they do not fit, so a photo does
        // not fill the map. emplace inserts only an unseen colour, whose index is the palette's
        // size before the push.
        if (adwPalette.size() <= 256 && mapCouleurs.emplace(dw & 0xFFFFFF, int(adwPalette.size())).second)
            adwPalette.push_back(dw & 0xFFFFFF);
    }
    // One entry stays free for the transparent index.
    const int nMaxCouleurs = bTransparent ? 255 : 256;

    std::vector<GifByteType> abyIndex(nPixels);
    std::vector<GifColorType> astCouleurs;
    if (int(adwPalette.size()) <= nMaxCouleurs) {
        for (uint32_t dw : adwPalette)
            astCouleurs.push_back({GifByteType(dw >> 16), GifByteType(dw >> 8), GifByteType(dw)});
        // The palette fits here, so every opaque colour is in the map. Transparent pixels keep 0
        // for now and get their index below.
        for (size_t i = 0; i < nPixels; i++)
            if (adwPixels[i] >> 24) abyIndex[i] = GifByteType(mapCouleurs[adwPixels[i] & 0xFFFFFF]);
    } else {
        // Transparent pixels take the colour of the first opaque one so that
        // they do not pull a palette entry of their own.
        uint32_t dwRemplacement = 0;
        for (uint32_t dw : adwPixels)
            if (dw >> 24) {
                dwRemplacement = dw;
                break;
            }
        std::vector<GifByteType> abyR(nPixels), abyG(nPixels), abyB(nPixels);
        for (size_t i = 0; i < nPixels; i++) {
            const uint32_t dw = (adwPixels[i] >> 24) ? adwPixels[i] : dwRemplacement;
            abyR[i] = GifByteType(dw >> 16);
            abyG[i] = GifByteType(dw >> 8);
            abyB[i] = GifByteType(dw);
        }
        // On entry the number of colours allowed, on return the number used, hence the second
        // resize.
        int nTaille = nMaxCouleurs;
        astCouleurs.resize(256);
        if (GifQuantizeBuffer(unsigned(nLargeur), unsigned(nHauteur), &nTaille, abyR.data(), abyG.data(),
                              abyB.data(), abyIndex.data(), astCouleurs.data()) != GIF_OK) {
            sErreur = L"Écriture GIF impossible : la réduction des couleurs a échoué.";
            return false;
        }
        astCouleurs.resize(size_t(nTaille));
    }
    int nIndexTransparent = -1;
    if (bTransparent) {
        // The entry follows the last colour and is at most 255, since the palette was held to 255
        // colours. It has to be added before the padding below.
        nIndexTransparent = int(astCouleurs.size());
        astCouleurs.push_back({0, 0, 0});
        for (size_t i = 0; i < nPixels; i++)
            if ((adwPixels[i] >> 24) == 0) abyIndex[i] = GifByteType(nIndexTransparent);
    }
    const int nEntrees = nTailleTable(int(astCouleurs.size()));
    // GifMakeMapObject accepts only power-of-two sizes: 5 colours are padded with black to 8.
    astCouleurs.resize(size_t(nEntrees), GifColorType{0, 0, 0});
    ColorMapObject* pstTable = GifMakeMapObject(nEntrees, astCouleurs.data());
    if (!pstTable) {
        sErreur = L"Écriture GIF impossible : mémoire insuffisante.";
        return false;
    }

    int nErreur = 0;
    GifFileType* pGif = EGifOpen(&aby, EcritOctets, &nErreur);
    if (!pGif) {
        GifFreeMapObject(pstTable);
        sErreur = sErreurGif(nErreur);
        return false;
    }
    bool bOk = true;
    EGifSetGifVersion(pGif, true);
    // The screen and the image descriptors copy the table.
    bOk = EGifPutScreenDesc(pGif, nLargeur, nHauteur, pstTable->BitsPerPixel, 0, pstTable) == GIF_OK;
    GifFreeMapObject(pstTable);
    if (bOk && bTransparent) {
        GraphicsControlBlock stGcb{};
        stGcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        stGcb.UserInputFlag = false;
        stGcb.DelayTime = 0;
        stGcb.TransparentColor = nIndexTransparent;
        GifByteType abyExt[4];
        const size_t nExt = EGifGCBToExtension(&stGcb, abyExt);
        bOk = EGifPutExtension(pGif, GRAPHICS_EXT_FUNC_CODE, int(nExt), abyExt) == GIF_OK;
    }
    if (bOk) bOk = EGifPutImageDesc(pGif, 0, 0, nLargeur, nHauteur, false, nullptr) == GIF_OK;
    for (int y = 0; bOk && y < nHauteur; y++)
        bOk = EGifPutLine(pGif, &abyIndex[size_t(y) * nLargeur], nLargeur) == GIF_OK;
    // Read before the close, which frees pGif.
    if (!bOk) nErreur = pGif->Error;
    int nErreurFin = 0;
    // Closing writes the GIF trailer, so its failure counts too, but an earlier error is the one
    // reported.
    if (EGifCloseFile(pGif, &nErreurFin) != GIF_OK && bOk) {
        bOk = false;
        nErreur = nErreurFin;
    }
    if (!bOk) {
        // The callback may already have appended part of a stream; the caller gets none of it.
        aby.clear();
        sErreur = sErreurGif(nErreur);
    }
    return bOk;
}

}  // namespace kvpnt
