// What the tests of the matrix symbologies share: bar-code objects painted
// by the raster painter on white, saved as PNG for the peer readers or read
// back as an array of pixel values, and the texts ZXingReader prints.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "barcodes/exports/ExportsBARC.h"
#include "barcodes/testing/PeintureEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/testing/PeerTool.h"

namespace matrixessai {

class CTestMatrix : public barcessai::CTestPeinture {};

using barcessai::msTextesZXing;
using barcessai::sEtroit;
using barcessai::sLarge;
using barcessai::vLignes;

// A zint symbol dumped as rows of modules ('1' a dark module), drawn as
// pixels of nModule x nModule (nHauteur pixel lines a row) with a margin of
// nMarge pixels.
inline std::vector<int> vImageZint(const std::vector<std::string>& asRangs, int nModule, int nHauteur, int nMarge,
                                   int& w, int& h) {
    const int nLargeur = asRangs.empty() ? 0 : static_cast<int>(asRangs[0].size());
    w = nLargeur * nModule + 2 * nMarge;
    h = static_cast<int>(asRangs.size()) * nHauteur + 2 * nMarge;
    std::vector<int> v(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFF);
    for (size_t r = 0; r < asRangs.size(); ++r)
        for (int x = 0; x < nLargeur; ++x) {
            if (asRangs[r][static_cast<size_t>(x)] != '1') continue;
            for (int dy = 0; dy < nHauteur; ++dy)
                for (int dx = 0; dx < nModule; ++dx)
                    v[static_cast<size_t>(nMarge + static_cast<int>(r) * nHauteur + dy) * static_cast<size_t>(w) +
                      static_cast<size_t>(nMarge + x * nModule + dx)] = 0;
        }
    return v;
}

// zint --dump prints each row as hexadecimal digits (4 modules each, the
// last digit padded); the rows as '0'/'1' texts of nLargeur modules.
inline std::vector<std::string> vRangsZint(const std::string& sSortie, int nLargeur) {
    std::vector<std::string> v;
    for (const std::string& sLigne : vLignes(sSortie)) {
        std::string sBits;
        for (char c : sLigne) {
            if (c == ' ') continue;
            const int n = std::stoi(std::string(1, c), nullptr, 16);
            for (int b = 3; b >= 0; --b) sBits += (n >> b) & 1 ? '1' : '0';
        }
        if (!sBits.empty()) v.push_back(sBits.substr(0, static_cast<size_t>(nLargeur)));
    }
    return v;
}

}  // namespace matrixessai
