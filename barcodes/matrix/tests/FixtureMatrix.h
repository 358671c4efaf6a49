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
#include "barcodes/symbologie/tests/SymbologieEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/testing/PeerTool.h"

namespace matrixessai {

class CTestMatrix : public barcessai::CTestCodeBarre {
protected:
    void SetUp() override {
        CTestCodeBarre::SetUp();
        CCodeBarre::s_SetFabriqueSymbologie(nullptr);
        char szModele[] = "/tmp/kvmatXXXXXX";
        const char* psz = mkdtemp(szModele);
        ASSERT_NE(psz, nullptr);
        m_sDossier = psz;
    }
    void TearDown() override {
        std::string sSortie;
        if (!std::getenv("KV_GARDE_IMAGES")) bPeerCommande("rm -rf '" + m_sDossier + "'", sSortie);
        CTestCodeBarre::TearDown();
    }
    IMainPnt* piMain() {
        return static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    }
    // Paints the object on a white raster picture of w x h pixels; null on failure.
    IImagePNT* piPeint(ICodeBarre* pi, int w, int h) {
        setenv(kvpnt::ENV_RENDU, "raster", 1);
        IPeintre* piP = piMain()->piCreePeintreHorsEcran(w, h, 0, 0);
        setenv(kvpnt::ENV_RENDU, "enregistrement", 1);
        if (!piP) return nullptr;
        const CBrosse clBlanc{CCouleur(0xFFFFFF)};
        piP->RemplitRectangle(&clBlanc, nullptr, CRectangle2D(0, 0, w, h));
        const int n = pi->nPaintPeintre(piP, 0);
        IImagePNT* piImage = n == 0 ? piP->piGetImageSurface() : nullptr;
        piP->Release();
        return piImage;
    }
    bool bPeintPNG(ICodeBarre* pi, int w, int h, const std::string& sFichier) {
        IImagePNT* piImage = piPeint(pi, w, h);
        const std::wstring ws(sFichier.begin(), sFichier.end());
        const bool b = piImage && piImage->bSauveFichier(ws.c_str(), nullptr);
        if (piImage) piImage->Release();
        return b;
    }
    // The painted picture as 0xRRGGBB values, row after row.
    std::vector<int> vPixels(ICodeBarre* pi, int w, int h) {
        std::vector<int> v;
        IImagePNT* piImage = piPeint(pi, w, h);
        if (!piImage) return v;
        static const int anOrdre[4] = {1, 2, 0, 3};
        ILecteurPixelsPNT* piL = piImage->piGetLecteurPixels(anOrdre, 4);
        if (piL && piL->bDebuteLecture()) {
            v.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t aby[4] = {};
                    piL->bLitPixel(x, y, aby);
                    v[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                        (aby[2] << 16) | (aby[1] << 8) | aby[0];
                }
            piL->TermineLecture();
        }
        if (piL) piL->Release();
        piImage->Release();
        return v;
    }
    std::string m_sDossier;
};

inline std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

inline std::string sEtroit(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

inline std::vector<std::string> vLignes(const std::string& s) {
    std::vector<std::string> v;
    size_t debut = 0;
    while (debut < s.size()) {
        size_t fin = s.find('\n', debut);
        if (fin == std::string::npos) fin = s.size();
        v.push_back(s.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return v;
}

// ZXingReader: a line 'Text: "..."' per symbol read.
inline std::multiset<std::string> msTextesZXing(const std::string& sSortie) {
    std::multiset<std::string> ms;
    for (const std::string& sLigne : vLignes(sSortie)) {
        if (sLigne.rfind("Text:", 0) != 0) continue;
        const size_t n = sLigne.find('"'), m = sLigne.rfind('"');
        if (n != std::string::npos && m > n) ms.insert(sLigne.substr(n + 1, m - n - 1));
    }
    return ms;
}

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
