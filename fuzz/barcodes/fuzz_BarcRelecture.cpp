// Fuzzes the start of the bar-code read-back: the search of the symbol's
// bounds in a picture of pixel values. Input: height and width (16 bits
// each, little-endian), then the pixel values (one byte each, repeated to
// fill the picture). A picture of at most 65536 pixels is read from an
// array of exactly its size; a larger one is handed over with a single
// pixel and must be refused before any pixel is read (any read past that
// pixel is an out-of-bounds access the sanitizer reports).
#include <cstdint>
#include <vector>

#include "fuzz/barcodes/FuzzSymbologie.h"

using fuzzbarc::Verifie;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 4) return 0;
    const int nHauteur = static_cast<int16_t>(pby[0] | (pby[1] << 8));
    const int nLargeur = static_cast<int16_t>(pby[2] | (pby[3] << 8));
    const bool bLisible = nHauteur > 0 && nLargeur > 0 && int64_t(nHauteur) * nLargeur <= 65536;
    const bool bRefusee = nHauteur <= 0 || nLargeur <= 0 || nHauteur > CB_LECTURE_COTE_MAX ||
                          nLargeur > CB_LECTURE_COTE_MAX ||
                          int64_t(nHauteur) * nLargeur > CB_LECTURE_PIXELS_MAX;
    if (!bLisible && !bRefusee) return 0;
    std::vector<int> anPixels(bLisible ? static_cast<size_t>(nHauteur) * static_cast<size_t>(nLargeur) : 1, 0);
    for (size_t i = 0; n > 4 && i < anPixels.size(); ++i) anPixels[i] = pby[4 + i % (n - 4)];
    fuzzbarc::CReglagesFuzz clReglages;
    fuzzbarc::CSymbologieFuzz cl(&clReglages);
    CTString s;
    Verifie(cl.vnLire(&s, anPixels.data(), nHauteur, nLargeur, 0) == CB_ERR_LECTURE);
    Verifie(*clReglages.pszErreur() != 0);
    if (!bLisible) return 0;
    tagRECT rc = {0, 0, 0, 0};
    Verifie(cl._nRetrieveDimension(&rc, anPixels.data()) == 0);
    // The bounds found lie in the picture (or stand for the whole of it).
    Verifie(rc.left >= -1 && rc.left < nLargeur);
    Verifie(rc.right >= -1 && rc.right <= nLargeur);
    Verifie(rc.bottom <= nHauteur);
    return 0;
}
