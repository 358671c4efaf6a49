/*
 * Reads and writes pictures through libpng's simplified interface and compares them pixel by
 * pixel. The golden comparison loads the reference, has the two pictures compared, and on failure
 * saves the picture obtained, plus a difference picture when one could be made. An empty
 * difference picture is the signal between these steps: it means that no pixel comparison took
 * place. When the update variable is set, the golden is replaced and nothing is compared.
 */
#include "host/testsupport/ComparaisonPNG.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kvtest {
namespace {

// With both sides at the limit, 16384 * 16384 is exactly 2^28 pixels, or 1 GiB at four bytes each.
// The products are taken in 64 bits so that they cannot wrap before the test.
constexpr int64_t COTE_MAX = 16384;
constexpr int64_t PIXELS_MAX = int64_t(1) << 28;

struct SFichier {
    FILE* f = nullptr;
    ~SFichier() {
        if (f) std::fclose(f);
    }
};

// "/a/menu.png" gives "menu". The ending is matched in lower case only, and a file named just
// ".png" keeps its name.
std::string sNomDe(const std::string& sChemin) {
    const size_t n = sChemin.find_last_of('/');
    std::string s = n == std::string::npos ? sChemin : sChemin.substr(n + 1);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.resize(s.size() - 4);
    return s;
}

}  // namespace

// *pImage is filled only at the very end, so a failed read leaves it as it was.
bool bLitPNG(const std::string& sChemin, SImageRGBA* pImage, std::string* psErreur) {
    std::string sErreur;
    // Returns false so that each failure can report and leave in one statement; the reason is
    // optional.
    const auto echec = [&](const std::string& s) {
        if (psErreur) *psErreur = sChemin + ": " + s;
        return false;
    };
    if (!pImage) return echec("no picture to fill");
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng requires the structure to be zeroed and its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, sChemin.c_str()))
        return echec(image.message[0] ? image.message : "cannot be read");
    // Only the header has been read here. The size is checked before the pixel buffer is
    // allocated, so a damaged header cannot ask for a huge one.
    if (image.width == 0 || image.height == 0 || image.width > COTE_MAX || image.height > COTE_MAX ||
        int64_t(image.width) * image.height > PIXELS_MAX) {
        // The read has begun but will not be finished, so libpng's state has to be freed by hand.
        png_image_free(&image);
        return echec("size out of bounds");
    }
    // BGRA bytes in memory are 0xAARRGGBB words on this (little-endian) machine.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
        const std::string s = image.message;
        png_image_free(&image);
        return echec(s.empty() ? "damaged" : s);
    }
    pImage->nLargeur = static_cast<int>(image.width);
    pImage->nHauteur = static_cast<int>(image.height);
    pImage->pixels = std::move(pixels);
    return true;
}

// A pixel count that does not match the sides is refused, since libpng would read beyond the
// buffer.
bool bEcritPNG(const std::string& sChemin, const SImageRGBA& source) {
    if (source.nLargeur <= 0 || source.nHauteur <= 0 ||
        source.pixels.size() != static_cast<size_t>(source.nLargeur) * source.nHauteur)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.nLargeur);
    image.height = static_cast<png_uint_32>(source.nHauteur);
    image.format = PNG_FORMAT_BGRA;
    const int n = png_image_write_to_file(&image, sChemin.c_str(), 0, source.pixels.data(), source.nLargeur * 4, nullptr);
    png_image_free(&image);
    return n != 0;
}

SResultatPNG stCompare(const SImageRGBA& image, const SImageRGBA& reference, const STolerancePNG& tolerance,
                       SImageRGBA* pDifference) {
    SResultatPNG r;
    // Pictures of different sizes are not compared pixel by pixel, and *pDifference is left
    // untouched.
    if (image.nLargeur != reference.nLargeur || image.nHauteur != reference.nHauteur ||
        image.pixels.size() != reference.pixels.size()) {
        r.sMessage = "size " + std::to_string(image.nLargeur) + "x" + std::to_string(image.nHauteur) +
                     ", golden " + std::to_string(reference.nLargeur) + "x" + std::to_string(reference.nHauteur);
        // Counts the larger picture as wholly different: 10x10 against 10x12 gives 120.
        r.nDifferents = static_cast<int>(std::max(image.pixels.size(), reference.pixels.size()));
        return r;
    }
    if (pDifference) {
        pDifference->nLargeur = image.nLargeur;
        pDifference->nHauteur = image.nHauteur;
        pDifference->pixels.assign(image.pixels.size(), 0);
    }
    int nPremierX = -1, nPremierY = -1;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t a = image.pixels[i], b = reference.pixels[i];
        // The pixel's difference is that of its worst channel, alpha included. 0xFF102030 against
        // 0xFF102850 differs by 8 in green and 32 in blue, so it counts as 32.
        int nEcart = 0;
        for (int k = 0; k < 32; k += 8)
            nEcart = std::max(nEcart, std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)));
        r.nEcartMax = std::max(r.nEcartMax, nEcart);
        // A difference equal to the tolerance still passes: with 16, a channel may be off by 16
        // but not by 17.
        const bool bHors = nEcart > tolerance.nEcartCanal;
        if (bHors) {
            // Keeps the first pixel in row order; at width 100, index 205 is column 5 of row 2.
            if (r.nDifferents == 0) {
                nPremierX = static_cast<int>(i % image.nLargeur);
                nPremierY = static_cast<int>(i / image.nLargeur);
            }
            ++r.nDifferents;
        }
        if (pDifference) {
            // The channel sum is at most 765, so the grey runs from 64 to 191: it fits in a byte
            // and the red marks stand out.
            const uint32_t g = (((a >> 16) & 0xFF) + ((a >> 8) & 0xFF) + (a & 0xFF)) / 6 + 64;  // a pale grey
            pDifference->pixels[i] = bHors ? 0xFFFF0000u : (0xFF000000u | g << 16 | g << 8 | g);
        }
    }
    // The limit is compared unrounded. 900 pixels at 0.002 allow 1.8, so one pixel off passes and
    // two fail; the message shows it rounded down, as 1.
    const double dPermis = tolerance.dPartPixels * static_cast<double>(image.pixels.size());
    r.bEgal = r.nDifferents <= dPermis;
    char sz[200];
    std::snprintf(sz, sizeof sz, "%d pixel(s) off by more than %d (at most %.0f allowed), largest difference %d",
                  r.nDifferents, tolerance.nEcartCanal, std::floor(dPermis), r.nEcartMax);
    r.sMessage = sz;
    if (r.nDifferents > 0) r.sMessage += ", first at " + std::to_string(nPremierX) + "," + std::to_string(nPremierY);
    return r;
}

SResultatPNG stCompareAuGoldenPNG(const SImageRGBA& image, const std::string& sCheminGolden,
                                  const std::string& sDossierSortie, const STolerancePNG& tolerance) {
    const char* pszMaj = std::getenv("KV_UPDATE_GOLDEN");
    if (pszMaj && std::strcmp(pszMaj, "1") == 0) {
        SResultatPNG r;
        r.bEcrit = bEcritPNG(sCheminGolden, image);
        r.bEgal = r.bEcrit;
        r.sMessage = r.bEcrit ? "golden written: " + sCheminGolden : "cannot write " + sCheminGolden;
        return r;
    }
    SImageRGBA reference;
    std::string sErreur;
    SImageRGBA difference;
    SResultatPNG r;
    // When the golden cannot be read, r keeps its default of not equal and the reason becomes the
    // message, so the files are written below as for a mismatch.
    if (bLitPNG(sCheminGolden, &reference, &sErreur)) {
        r = stCompare(image, reference, tolerance, &difference);
    } else {
        r.sMessage = sErreur;
    }
    if (!r.bEgal) {
        const std::string sBase = sDossierSortie + "/" + sNomDe(sCheminGolden);
        bEcritPNG(sBase + ".obtenu.png", image);
        // Empty when the golden was unreadable or of another size; then only the picture obtained
        // is written.
        if (!difference.pixels.empty()) bEcritPNG(sBase + ".difference.png", difference);
        r.sMessage += "; written: " + sBase + ".obtenu.png" + (difference.pixels.empty() ? "" : ", .difference.png");
    }
    return r;
}

}  // namespace kvtest
