// A chart's title and legend drawn by the raster back end (320 x 240): the
// colours at positions computed from the layout's rectangles, and the whole
// picture against its golden PNG (host/testsupport/ComparaisonPNG.h, no Qt
// here; the pixels come from the painter stand-in's KVPNT_bCopiePixels).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/testing/GrapheCadreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace {

using kvgrfessai::CApiPeintre;
using kvtest::SImageRGBA;

using kvgrfessai::imgDe;
using kvgrfessai::pfnPixels;

}  // namespace

namespace {
// A chart of three series (Nord red, Sud green, Est blue) with the title
// "Ventes", drawn by the raster back end with the legend at nPosition.
struct CGrapheRaster {
    kvgrfessai::CSupportDessinEssai support;
    kvgrf_essai::CGrapheCadreEssai g;
    SImageRGBA img;
    explicit CGrapheRaster(int nPosition) {
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(0);
        kvgrf_essai::PoseSurSupport(g, support, L"G");
        const wchar_t* noms[] = {L"Nord", L"Sud", L"Est"};
        const uint32_t couleurs[] = {0x0000FF, 0x00FF00, 0xFF0000};  // 0x00BBGGRR
        CData& d = g.clGetData();
        for (int i = 0; i < 3; ++i) {
            d.bAddValeur(g.piGetPaletteCouleur(PROVENANCE_DESSIN), i + 1, 10.0 * (i + 1), 2);
            d.bSetLabelSerie(g.piGetPaletteCouleur(PROVENANCE_SERIE), i + 1, noms[i], 2);
            d.bSetCouleurSerie(g.piGetPaletteCouleur(PROVENANCE_SERIE), i + 1, couleurs[i], 2);
        }
        g.SetTitre(L"Ventes");
        g.SetPosLegende(nPosition);
        g.Dessine(0, 0);
        api.pfnSetRendu(-1);
        img = imgDe(support.piPeintre);
    }
};
}  // namespace

// At each position the legend's squares stand 10 px inside its left side,
// the first 10 px below its top (its centre red), the others following down
// a column (right and left) or along a row (top and bottom), in the series'
// order; nothing is drawn just outside the legend's left side.
TEST(ImageGraphe, LegendeAChaquePosition) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(pfnPixels(), nullptr);
    for (const int nPosition : {1, 2, 3, 4}) {
        CGrapheRaster c(nPosition);
        ASSERT_EQ(c.g.nGetErreur(), GRF_CODE_AUCUN) << nPosition;
        ASSERT_EQ(c.img.nLargeur, 320);
        const tagRECT rl = c.g.GetRectLegende();
        ASSERT_GT(rl.right - rl.left, 20) << nPosition;
        EXPECT_EQ(c.img.nPixel(rl.left + 15, rl.top + 15), 0xFFFF0000u) << nPosition;
        const bool bColonne = nPosition == 1 || nPosition == 2;
        std::vector<uint32_t> suite;
        const int nFin = bColonne ? rl.bottom : rl.right;
        for (int k = bColonne ? rl.top : rl.left; k < nFin; ++k) {
            const uint32_t p = bColonne ? c.img.nPixel(rl.left + 15, k) : c.img.nPixel(k, rl.top + 15);
            if ((p == 0xFFFF0000u || p == 0xFF00FF00u || p == 0xFF0000FFu) && (suite.empty() || suite.back() != p))
                suite.push_back(p);
        }
        EXPECT_EQ(suite, (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu})) << nPosition;
        if (rl.left >= 5) EXPECT_EQ(c.img.nPixel(rl.left - 5, rl.top + 15) >> 24, 0u) << nPosition;
    }
    // The legend at the bottom against its golden too.
    CGrapheRaster bas(4);
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(bas.img, std::string(KV_GOLDEN_DIR) + "/titre_haut_legende_bas.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

// The legend at the right (the layout test's chart): the title's rectangle
// holds dark text pixels, nothing is drawn below the title band, and the
// picture matches its golden.
TEST(ImageGraphe, TitreEtLegendeParSondesEtGolden) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(pfnPixels(), nullptr);
    CGrapheRaster c(1);
    ASSERT_EQ(c.g.nGetErreur(), GRF_CODE_AUCUN);
    const kvgrf_essai::CGrapheCadreEssai& g = c.g;
    const SImageRGBA& img = c.img;
    ASSERT_EQ(img.nLargeur, 320);
    ASSERT_EQ(img.nHauteur, 240);
    const tagRECT rt = g.GetRectTitreCourant();
    int nSombres = 0;
    for (int y = rt.top; y < rt.bottom; ++y)
        for (int xx = rt.left; xx < rt.right; ++xx) {
            const uint32_t p = img.nPixel(xx, y);
            nSombres += (p >> 24) > 128 && (p & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && ((p >> 16) & 0xFF) < 100;
        }
    EXPECT_GT(nSombres, 20) << "the title's text";
    EXPECT_EQ(img.nPixel(160, rt.bottom + 3) >> 24, 0u) << "below the title band";

    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/titre_haut_legende_droite.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}
