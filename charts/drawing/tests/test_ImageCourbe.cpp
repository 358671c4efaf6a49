// Line and area charts drawn whole (layout, axes, curves) through the
// composite drawer by the raster back end of the painter stand-in: probed at
// points computed from the chart's transforms after the drawing (the middle
// of a thick line segment in its series' colour; inside an area its lighter
// tint; the gap of a broken line empty), then against golden PNGs
// (charts/tests/golden/courbe_2.png, aire_24.png). Absurd data draw and
// return.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essaiimagecourbe {

using kvgrfessai::CApiPeintre;
using kvgrfessai::imgDe;
using kvtest::SImageRGBA;

// 0x00BBGGRR to the picture's 0xAARRGGBB.
uint32_t argb(uint32_t cr) { return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }

const uint32_t kCouleurs[] = {0x0000C0, 0xC00000};  // red, blue (0x00BBGGRR)
// Series 1 misses category 4 (its line breaks there).
const double kValeurs[2][7] = {{10, 40, 25, NAN, 35, 15, 30}, {60, 55, 70, 80, 65, 75, 50}};

struct CCourbeRaster {
    kvgrfessai::CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    SImageRGBA img;
    explicit CCourbeRaster(int eType) : p(Graphe::s_pclNewGraphe(eType)) {
        g = p->vpclCastToGraphe2DAvecAxe();
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(0);
        kvgrf_essai::PoseSurSupport(*g, support, L"C");
        g->SetPosLegende(0);
        CData& d = g->clGetData();
        for (int s = 1; s <= 2; ++s) {
            for (int c = 1; c <= 7; ++c)
                if (!std::isnan(kValeurs[s - 1][c - 1]))
                    d.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, kValeurs[s - 1][c - 1], eType);
            d.bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, kCouleurs[s - 1], eType);
            d.bSetEpaisseurTraitSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, 5, eType);
        }
        g->Dessine(0, 0);
        api.pfnSetRendu(-1);
        img = imgDe(support.piPeintre);
    }
    // The screen point at a fraction t from category c to c + 1 of series s.
    CPoint2D ptSegment(int s, int c, double t) const {
        const double a = kValeurs[s - 1][c - 1], b = kValeurs[s - 1][c];
        const double x = (1 - t) * g->nXToScreen(c) + t * g->nXToScreen(c + 1);
        const double y = (1 - t) * g->nYToScreen(a, 0) + t * g->nYToScreen(b, 0);
        return CPoint2D(int(std::floor(x + 0.5)), int(std::floor(y + 0.5)));
    }
};


TEST(ImageCourbe, LignesAiresEtGolden) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    for (const int eType : {2, 24}) {
        CCourbeRaster h(eType);
        ASSERT_NE(h.g->piGetDessin(), nullptr) << eType;
        ASSERT_EQ(h.img.nLargeur, 320) << eType;
        ASSERT_EQ(h.img.nHauteur, 240) << eType;
        // The middle of every segment of series 2 (drawn under series 1,
        // which it never crosses) in its colour; series 1 where it has runs.
        for (int c = 1; c <= 6; ++c) {
            const CPoint2D pt = h.ptSegment(2, c, 0.5);
            EXPECT_EQ(h.img.nPixel(pt.x, pt.y), argb(kCouleurs[1])) << eType << " series 2 at " << c;
        }
        for (const int c : {1, 2, 5, 6}) {
            const CPoint2D pt = h.ptSegment(1, c, 0.5);
            EXPECT_EQ(h.img.nPixel(pt.x, pt.y), argb(kCouleurs[0])) << eType << " series 1 at " << c;
        }
        // In the gap of series 1 (between categories 3 and 5) at its height
        // there is no red line.
        const int xGap = h.g->nXToScreen(4);
        const int yGap = h.g->nYToScreen(30, 0);
        EXPECT_NE(h.img.nPixel(xGap, yGap), argb(kCouleurs[0])) << eType;
        if (eType == 24) {
            // Under series 1's first run (value 10 to 40) at value 5: its
            // lighter tint (0xFF4040 on screen); in the gap at value 5 the
            // lighter blue of series 2's area.
            const int x = (h.g->nXToScreen(1) + h.g->nXToScreen(2)) / 2;
            EXPECT_EQ(h.img.nPixel(x, h.g->nYToScreen(5, 0)), 0xFFFF4040u);
            EXPECT_EQ(h.img.nPixel(xGap, h.g->nYToScreen(5, 0)), 0xFF4040FFu);
        }
        const kvtest::SResultatPNG r = kvtest::stCompareAuGoldenPNG(
            h.img, std::string(KV_GOLDEN_DIR) + (eType == 2 ? "/courbe_2.png" : "/aire_24.png"), KV_SORTIE_DIR);
        EXPECT_TRUE(r.bEgal) << r.sMessage;
    }
}

// Data that give no sensible picture still draw and return: no value at
// all, one point with smoothing on, values of 1e300 and infinities, values
// that are not numbers, categories far apart, a zero range.
TEST(ImageCourbe, DonneesAbsurdesDessinentEtRendent) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    struct {
        const char* pszCas;
        std::vector<std::pair<int, double>> valeurs;  // (category, value) of series 1
    } cas[] = {
        {"aucune valeur", {}},
        {"point seul", {{1, 7}}},
        {"immenses", {{1, 1e300}, {2, -1e300}, {3, 1}}},
        {"infinies", {{1, INFINITY}, {2, -INFINITY}, {3, 2}}},
        {"pas des nombres", {{1, NAN}, {2, 3}, {3, NAN}}},
        {"eloignees", {{1, 3}, {100000, 4}}},
        {"egales", {{1, 5}, {2, 5}, {3, 5}}},
    };
    for (const int eType : {2, 24})
        for (const auto& k : cas) {
            kvgrfessai::CSupportDessinEssai support;
            std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(eType));
            CApiPeintre& api = CApiPeintre::Instance();
            api.pfnSetRendu(0);
            support.piMainPnt = api.pfnMainPnt();
            p->SetNom(L"A");
            p->SetMainPnt(support.piMainPnt);
            p->SetSupportDessin(&support);
            p->clGetParamDessin().stDivers.bLissage = 1;
            for (const auto& [c, v] : k.valeurs)
                p->clGetData().bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, v, eType);
            p->Dessine(0, 0);
            api.pfnSetRendu(-1);
            const SImageRGBA img = imgDe(support.piPeintre);
            EXPECT_EQ(img.nLargeur, 320) << k.pszCas << " " << eType;
        }
}

// An empty line or area chart at edit time draws its sample series: lines
// in pens of the chart's rendering flag, and for the area chart the runs'
// polygons.
TEST(ImageCourbe, DonneesExemplesEnEdition) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    for (const int eType : {2, 24}) {
        kvgrfessai::CSupportDessinEssai support;
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(1);
        support.piMainPnt = api.pfnMainPnt();
        std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(eType));
        p->SetNom(L"E");
        p->SetModeEdition(true);
        p->SetMainPnt(support.piMainPnt);
        p->SetSupportDessin(&support);
        p->SetPosLegende(0);
        p->Dessine(0, 0);
        api.pfnSetRendu(-1);
        size_t nLignes = 0, nAires = 0;
        for (const std::string& s : kvgrfessai::vLignes(api.pfnJournal(support.piPeintre))) {
            if (s.rfind("DessinePolyligne ", 0) == 0 && s.find(",aa ") != std::string::npos) ++nLignes;
            if (s.rfind("RemplitPolygone ", 0) == 0 && s.find(" P:- ") != std::string::npos) ++nAires;
        }
        EXPECT_GT(nLignes, 0u) << eType;
        if (eType == 24) EXPECT_GT(nAires, 0u);
    }
}

}  // namespace essaiimagecourbe
