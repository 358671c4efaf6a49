// The waterfall drawer on hand-set axes: the bars of total and subtotal
// categories, their kinds and colours, bounds under animation, reads past
// the computed categories, labels, hit tests and positions; a whole
// waterfall chart against a golden log and a golden PNG.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>

#include "base/errors/XError.h"
#include "charts/drawing/DessinWaterfall.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/testing/GrapheBarresEssai.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

using kvgrf_essai::CAxesBarresEssai;
using kvgrf_essai::nYEssai;

namespace {

using SBarre = CDessinWaterfall::STBarreCategorie;

// A waterfall of one series with the values and category types given.
struct CWaterfallEssai : CAxesBarresEssai {
    CDessinWaterfall* d = nullptr;
    CWaterfallEssai(const std::vector<double>& ad, const std::vector<int>& aeCategories, bool bPeintre = false)
        : CAxesBarresEssai(35, {ad}, {}, 60, 10, bPeintre) {
        for (size_t i = 0; i < aeCategories.size(); ++i)
            if (aeCategories[i] != 0) g->clGetData().bSetTypeCategorieWaterfall(static_cast<int>(i) + 1, aeCategories[i]);
        Axes(60);
        d = static_cast<CDessinWaterfall*>(piDessinDuType(35));
        if (d) d->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS);
    }
};

}  // namespace

// The worked cases: 10, 5, -3 then a total (0-10, 10-15, 15-12, 0-12 of
// kinds 1, 3, 4, 1); then a subtotal, the section after the first category
// summing 2 from the second bar's start (10-12), of the rising kind while
// subtotals have no colour of their own; a falling section starts from the
// high end of its first bar; the values the bars stand for.
TEST(DessinWaterfall, BarresTotauxEtSousTotaux) {
    const struct {
        std::vector<double> ad;
        std::vector<int> aeCategories;
        std::vector<SBarre> attendu;
        std::vector<double> adValeurs;
    } cas[] = {
        {{10, 5, -3, 0}, {0, 0, 0, 1}, {{0, 10, 1, 0}, {10, 15, 3, 0}, {15, 12, 4, 0}, {0, 12, 1, 0}}, {10, 5, -3, 12}},
        {{10, 5, -3, 0}, {0, 0, 0, 2}, {{0, 10, 1, 0}, {10, 15, 3, 0}, {15, 12, 4, 0}, {10, 12, 3, 0}}, {10, 5, -3, 2}},
        {{10, -5, -3, 0}, {0, 0, 0, 2}, {{0, 10, 1, 0}, {10, 5, 4, 0}, {5, 2, 4, 0}, {5, -3, 4, 1}}, {10, -5, -3, -8}},
        {{4, 0, 6, 0}, {0, 1, 0, 1}, {{0, 4, 1, 0}, {0, 4, 1, 0}, {4, 10, 3, 0}, {0, 10, 1, 0}}, {4, 4, 6, 10}},
    };
    for (const auto& k : cas) {
        CWaterfallEssai e(k.ad, k.aeCategories);
        ASSERT_NE(e.d, nullptr);
        ASSERT_EQ(e.d->nGetNbBarres(), static_cast<int>(k.attendu.size()));
        for (size_t i = 0; i < k.attendu.size(); ++i) {
            SBarre st;
            const int c = static_cast<int>(i) + 1;
            ASSERT_TRUE(e.d->bGetBarre(c, st));
            EXPECT_EQ(st.dBas, k.attendu[i].dBas) << c;
            EXPECT_EQ(st.dHaut, k.attendu[i].dHaut) << c;
            EXPECT_EQ(st.eType, k.attendu[i].eType) << c;
            EXPECT_EQ(st.bNegatif, k.attendu[i].bNegatif) << c;
            EXPECT_EQ(e.d->dValeurBarre(e.g, c, st), k.adValeurs[i]) << c;
        }
    }
    // A colour for subtotals gives them their own kind.
    CWaterfallEssai e({10, 5, -3, 0}, {0, 0, 0, 2});
    e.g->clGetParamDessin().stDivers.aclWaterfall[2] = CCouleur(0x123456);
    e.d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
    SBarre st;
    ASSERT_TRUE(e.d->bGetBarre(4, st));
    EXPECT_EQ(st.eType, CDessinWaterfall::WATERFALL_SOUS_TOTAL);
}

// Bounds take both ends of every bar (a falling bar below all starts
// included); no category answers (0, 0); under animation the axis keeps
// the bounds of the final values while the bars follow the current step.
TEST(DessinWaterfall, BornesEtAnimation) {
    {
        CWaterfallEssai e({10, -20}, {});
        const auto st = e.d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMin, -10);
        EXPECT_EQ(st.dMax, 10);
    }
    {
        CDessinWaterfall d;
        std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(35));
        const auto st = d.vstCalculeBornesOptimales(p->vpclCastToGraphe2DAvecAxe(), GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMin, 0);
        EXPECT_EQ(st.dMax, 0);
    }
    CWaterfallEssai e({10, 5}, {});
    e.g->vSauveAnciennesValeurs();
    CData& data = e.g->clGetData();
    data.bSetValeur(e.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 1, 20, 35);
    data.bSetValeur(e.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 2, 10, 35);
    e.g->SetNbEtapeAnim(10);
    for (const int nEtape : {0, 5, 9}) {
        e.g->SetEtapeAnimCourante(nEtape);
        const auto st = e.d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMin, 0) << nEtape;
        EXPECT_EQ(st.dMax, 30) << nEtape;
        EXPECT_EQ(e.g->nGetEtapeAnimCourante(), nEtape);
        SBarre b;
        ASSERT_TRUE(e.d->bGetBarre(1, b));
        EXPECT_DOUBLE_EQ(b.dHaut, 10 + nEtape);  // halfway from 10 to 20 at step 5
    }
}

// Categories outside the last computation have no bar and never grow the
// array, however far they lie.
TEST(DessinWaterfall, LecturesHorsDesCategoriesSansCroissance) {
    CWaterfallEssai e({10, 5, 2}, {});
    ASSERT_EQ(e.d->nGetNbBarres(), 3);
    SBarre st;
    for (const int c : {0, -5, 4, 2000000000, std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(e.d->bGetBarre(c, st)) << c;
        EXPECT_EQ(e.d->vcrGetCouleurCategorieWaterfall(e.g, 1, c), 0xFBADC0DEu) << c;
        CPoint2D pt;
        EXPECT_FALSE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_LANGAGE_Y, 1, c, pt, nullptr));
    }
    EXPECT_EQ(e.d->nGetNbBarres(), 3);
    // A category two thousand million on is refused by the series (slot
    // bound): the bars stay those of the categories the chart holds.
    EXPECT_FALSE(e.g->clGetData().bSetValeur(e.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, 2000000000, 4, 35));
    e.d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
    EXPECT_EQ(e.d->nGetNbBarres(), 3);
}

// The bars in their kinds' colours (first and totals, rising, falling),
// a point's own colour first; the labels at the bars' ends.
TEST(DessinWaterfall, CouleursEtLibelles) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    CWaterfallEssai e({10, 5, -3, 0, 7}, {0, 0, 0, 1, 0}, true);
    e.g->clGetData().bSetCouleurPoint(1, 5, 0x00FFFF);
    e.d->vDessine(e.g);
    const auto barres = e.Barres();
    const uint32_t couleurs[] = {0xBD814F, 0x59BB9B, 0x0000FF, 0xBD814F, 0x00FFFF};
    const double extremites[][2] = {{0, 10}, {10, 15}, {15, 12}, {0, 12}, {12, 19}};
    ASSERT_EQ(barres.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(barres[i].sBrosse, kvgrf_essai::sBrosseEssai(couleurs[i])) << i;
        const int l = 60 * i + 10;
        const int a = nYEssai(extremites[i][0]), b = nYEssai(extremites[i][1]);
        EXPECT_EQ(barres[i].rc, (kvgrf_essai::SRectEssai{l, std::min(a, b), l + 40, std::max(a, b)})) << i;
    }
    e.g->clGetParamDessin().anComplements[0] = 1;
    e.d->vDessineValeurs(e.g);
    std::vector<std::string> textes;
    for (const std::string& s : e.Lignes())
        if (s.rfind("DessineTexte ", 0) == 0) textes.push_back(s.substr(s.find('"', s.find("T:"))));
    ASSERT_EQ(textes.size(), 5u);
    const char* attendu[] = {"\"10\"", "\"5\"", "\"-3\"", "\"12\"", "\"7\""};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(textes[i].substr(0, textes[i].find(' ')), attendu[i]) << i;
}

// Hits within half a vertical step of a bar, whatever its direction;
// positions at the bar's middle.
TEST(DessinWaterfall, ToucheEtPosition) {
    CWaterfallEssai e({10, 5, -3, 0}, {0, 0, 0, 1});
    const struct {
        int x;
        double v;
        int nCategorie;  // -1: no hit
        double dValeur;
    } cas[] = {{30, 5, 1, 10}, {30, 14, 1, 10}, {30, 16, -1, 0}, {150, 13, 3, -3}, {150, 7.5, 3, -3},
               {150, 6.5, -1, 0}, {210, 6, 4, 12}, {400, 5, -1, 0}};
    for (const auto& k : cas) {
        CGrapheInfoXY clInfo;
        e.d->vGetInfoXY(e.g, CPoint2D(k.x, nYEssai(k.v)), -1, clInfo);
        EXPECT_EQ(clInfo.nCategorie, k.nCategorie) << k.x << "," << k.v;
        if (k.nCategorie == -1) continue;
        EXPECT_EQ(clInfo.nSerie, 1);
        EXPECT_EQ(clInfo.adValeurs[0], k.dValeur);
    }
    CPoint2D pt;
    ASSERT_TRUE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 3, pt, nullptr));
    EXPECT_EQ(pt.x, 150);
    EXPECT_EQ(pt.y, nYEssai(13.5));
    CXError clErreur(&gstMyModuleInfo6);
    EXPECT_FALSE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 9, pt, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(GRFERR_POINT_SANS_VALEUR));
}

namespace {
uint32_t argbWaterfallEssai(uint32_t cr) {
    return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
}
}  // namespace

// A waterfall chart drawn whole: 8, 4, -6, a subtotal, 5, a total. The
// recorded calls against charts/tests/golden/waterfall_35.log; by the
// raster back end, every bar's middle in its kind's colour, the picture
// against charts/tests/golden/waterfall_35.png.
TEST(DessinWaterfall, GrapheEntierJournalEtImageGolden) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    const kvgrf_essai::TValeurs v = {{8, 4, -6, 0, 5, 0}};
    auto Types = [](CGraphe2DAvecAxe* g) {
        g->clGetData().bSetTypeCategorieWaterfall(4, 2);
        g->clGetData().bSetTypeCategorieWaterfall(6, 1);
    };
    {
        kvgrf_essai::CDessinBarresEssai m(1, 35, v);
        Types(m.g);
        m.Dessine();
        EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
        kvgrf_essai::CompareJournalDore(m.Lignes(), "waterfall_35.log");
    }
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    kvgrf_essai::CDessinBarresEssai m(0, 35, v);
    Types(m.g);
    m.Dessine();
    const kvtest::SImageRGBA img = kvgrfessai::imgDe(m.support.piPeintre);
    ASSERT_EQ(img.nLargeur, 320);
    // Bars 0-8, 8-12, 12-6, 8-6 (the section 4 - 6 from the second bar's
    // start), 6-11, 0-11.
    const struct {
        int c;
        double dMilieu;
        uint32_t cr;
    } milieux[] = {{1, 4, 0xBD814F}, {2, 10, 0x59BB9B}, {3, 9, 0x0000FF},
                   {4, 7, 0x0000FF}, {5, 8.5, 0x59BB9B}, {6, 5.5, 0xBD814F}};
    for (const auto& k : milieux) {
        const CPoint2D pt = m.g->stXYToScreen(k.c, k.dMilieu, 0);
        EXPECT_EQ(img.nPixel(pt.x, pt.y), argbWaterfallEssai(k.cr)) << k.c << " at " << pt.x << "," << pt.y;
    }
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/waterfall_35.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}
