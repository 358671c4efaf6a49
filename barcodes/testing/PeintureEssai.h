// What the symbology tests that draw real pictures share: bar-code objects
// painted by the raster painter on white, saved as PNG for the peer readers
// or read back as pixel values, in a folder of their own that is removed
// afterwards (kept when KV_GARDE_IMAGES is set), and the texts the peers print.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "barcodes/symbologie/tests/SymbologieEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/testing/PeerTool.h"

namespace barcessai {

class CTestPeinture : public CTestCodeBarre {
protected:
    void SetUp() override {
        CTestCodeBarre::SetUp();
        CCodeBarre::s_SetFabriqueSymbologie(nullptr);
        char szModele[] = "/tmp/kvbcXXXXXX";
        const char* psz = mkdtemp(szModele);
        ASSERT_NE(psz, nullptr);
        m_sDossier = psz;
    }
    void TearDown() override {
        std::string sSortie;
        if (!m_sDossier.empty() && !std::getenv("KV_GARDE_IMAGES")) bPeerCommande("rm -rf '" + m_sDossier + "'", sSortie);
        CTestCodeBarre::TearDown();
    }
    const std::string& sDossier() const { return m_sDossier; }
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
    // Paints the object on white and saves the picture as PNG.
    bool bPeintPNG(ICodeBarre* pi, int w, int h, const std::string& sFichier) {
        IImagePNT* piImage = piPeint(pi, w, h);
        const std::wstring ws(sFichier.begin(), sFichier.end());
        const bool b = piImage && piImage->bSauveFichier(ws.c_str(), nullptr);
        if (piImage) piImage->Release();
        return b;
    }
    bool bPeintPNG(ICodeBarre* pi, int nCote, const std::string& sFichier) { return bPeintPNG(pi, nCote, nCote, sFichier); }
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

}  // namespace barcessai
