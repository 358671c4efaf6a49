// A bar chart drawn whole (layout, axes, bars) by the raster back end of
// the painter stand-in: the colour at the centre of every bar, computed from
// the chart's own transforms after the drawing, is its series' colour; the
// gaps the spacing leaves between categories are not; the picture against
// its golden PNG. The same in horizontal bars (kind 27).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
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

// 0x00BBGGRR to the picture's 0xAARRGGBB.
uint32_t argb(uint32_t cr) { return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }

const uint32_t kCouleurs[] = {0x0000C0, 0x00A000, 0xC00000};  // red, green, blue (0x00BBGGRR)

// Three series over four categories, values 10 s + 5 c (series 2 at
// category 3 negative), drawn at 320 x 240 with no title nor legend.
struct CHistoRaster {
    kvgrfessai::CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    SImageRGBA img;
    explicit CHistoRaster(int eType) : p(Graphe::s_pclNewGraphe(eType)) {
        g = p->vpclCastToGraphe2DAvecAxe();
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(0);
        kvgrf_essai::PoseSurSupport(*g, support, L"H");
        g->SetPosLegende(0);
        CData& d = g->clGetData();
        for (int s = 1; s <= 3; ++s) {
            for (int c = 1; c <= 4; ++c) {
                const double v = (s == 2 && c == 3) ? -15.0 : 10.0 * s + 5.0 * c;
                d.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, v, eType);
            }
            d.bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, kCouleurs[s - 1], eType);
        }
        g->Dessine(0, 0);
        api.pfnSetRendu(-1);
        img = imgDe(support.piPeintre);
    }
    // The screen point at the middle of the bar of (s, c), from the chart's
    // transforms and the drawer's layout of the last drawing.
    CPoint2D ptCentre(int s, int c) const {
        const auto* d = static_cast<const CDessinHistogramme*>(g->piGetDessin());
        const double x = g->nXToScreen(c - 0.5) + d->nGetEspacement() + (s - 0.5) * d->dGetLargeurBarre();
        double v = 0;
        g->bGetValeur(s, c, &v);
        const double dBase = std::max(0.0, g->clGetAxe(GRF_AXE_CATEGORIES).dPosition);
        const double y = (g->nYToScreen(dBase, 0) + g->nYToScreen(v, 0)) / 2.0;
        const int nx = static_cast<int>(std::floor(x + 0.5)), ny = static_cast<int>(std::floor(y + 0.5));
        return g->bAxeXHorizontal() ? CPoint2D(nx, ny) : CPoint2D(ny, nx);
    }
};

}  // namespace

TEST(ImageHistogramme, CentresDesBarresEtGolden) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(pfnPixels(), nullptr);
    for (const int eType : {4, 27}) {
        CHistoRaster h(eType);
        ASSERT_EQ(h.img.nLargeur, 320) << eType;
        ASSERT_EQ(h.img.nHauteur, 240) << eType;
        const auto* d = static_cast<const CDessinHistogramme*>(h.g->piGetDessin());
        ASSERT_GT(std::abs(d->dGetLargeurBarre()), 5) << eType;
        for (int c = 1; c <= 4; ++c)
            for (int s = 1; s <= 3; ++s) {
                const CPoint2D pt = h.ptCentre(s, c);
                EXPECT_EQ(h.img.nPixel(pt.x, pt.y), argb(kCouleurs[s - 1]))
                    << "kind " << eType << " series " << s << " category " << c << " at " << pt.x << "," << pt.y;
            }
        // Between two categories (in the spacing when it is kept) no bar colour.
        if (d->nGetEspacement() != 0) {
            const int xg = h.g->nXToScreen(2.5);
            const int yv = h.g->nYToScreen(5, 0);
            const CPoint2D pt = h.g->bAxeXHorizontal() ? CPoint2D(xg, yv) : CPoint2D(yv, xg);
            for (const uint32_t cr : kCouleurs) EXPECT_NE(h.img.nPixel(pt.x, pt.y), argb(cr)) << eType;
        }
        const kvtest::SResultatPNG r = kvtest::stCompareAuGoldenPNG(
            h.img, std::string(KV_GOLDEN_DIR) + (eType == 4 ? "/histogramme_4.png" : "/histogramme_27.png"),
            KV_SORTIE_DIR);
        EXPECT_TRUE(r.bEgal) << r.sMessage;
    }
}

// Data that give no sensible picture still draw a frame and return: every
// value equal, one category, no series, no value at all (empty slots), values of 1e300
// and infinities, categories far apart, a user step of 1e-300 on a range of
// 1e300.
TEST(ImageHistogramme, DonneesAbsurdesDessinentEtRendent) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    struct {
        const char* pszCas;
        std::vector<std::pair<int, double>> valeurs;  // (category, value) of series 1
        double dPasY;
    } cas[] = {
        {"egales", {{1, 5}, {2, 5}, {3, 5}}, 0},
        {"une categorie", {{1, 7}}, 0},
        {"aucune serie", {}, 0},
        {"sans valeur", {{1, NAN}, {2, NAN}}, 0},
        {"immenses", {{1, 1e300}, {2, -1e300}, {3, 1}}, 0},
        {"infinies", {{1, INFINITY}, {2, -INFINITY}}, 0},
        {"eloignees", {{1, 3}, {100000, 4}}, 0},
        {"pas minuscule", {{1, 1e300}, {2, 0}}, 1e-300},
    };
    for (const auto& k : cas) {
        kvgrfessai::CSupportDessinEssai support;
        std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(4));
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(0);
        support.piMainPnt = api.pfnMainPnt();
        p->SetNom(L"A");
        p->SetMainPnt(support.piMainPnt);
        p->SetSupportDessin(&support);
        for (const auto& [c, v] : k.valeurs)
            p->clGetData().bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, c, v, 4);
        if (k.dPasY > 0) p->SetPasY(k.dPasY);
        p->Dessine(0, 0);
        api.pfnSetRendu(-1);
        const SImageRGBA img = imgDe(support.piPeintre);
        EXPECT_EQ(img.nLargeur, 320) << k.pszCas;
    }
}
