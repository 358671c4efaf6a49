// The stacked bar drawer: piles and their direction, painting order, bounds,
// segment labels and totals, hit tests within a pile and pixel positions on
// hand-set axes; a whole stacked chart against a golden log and a golden PNG.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "base/errors/XError.h"
#include "charts/drawing/DessinGrapheComposite.h"
#include "charts/drawing/DessinHistoEmpile.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/testing/GrapheBarresEssai.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

using kvgrf_essai::CAxesBarresEssai;
using kvgrf_essai::SRectEssai;
using kvgrf_essai::nYEssai;

namespace {

constexpr double NV = std::numeric_limits<double>::quiet_NaN();

// Category 1 piles 5, -2, 3 upwards; category 2 piles -4, 1, 2 downwards.
const kvgrf_essai::TValeurs kPILES = {{5, -4}, {-2, 1}, {3, 2}};

CDessinHistoEmpile* pEmpile(const CAxesBarresEssai& e) {
    return static_cast<CDessinHistoEmpile*>(e.g->piGetDessin());
}


}  // namespace

// Values 5, -2, 3 pile to 10 (the -2 drawn as +2); -4, 1, 2 pile down to -7.
// Upwards segments are painted from the first series, downwards ones from
// the last (farthest from the viewer first); a backward value axis turns
// both orders round.
TEST(DessinHistoEmpile, PilesSensEtOrdreDePeinture) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    for (const bool bValeursVersHaut : {true, false}) {
        CAxesBarresEssai e(40, kPILES, {}, 60, 10, true);
        e.g->clGetParamDessin().stDivers.bVerticalVersHaut = bValeursVersHaut;
        e.g->MiseAJourSens();
        CDessinHistoEmpile* d = pEmpile(e);
        ASSERT_EQ(d->dGetLargeurBarre(), 40);
        d->vDessine(e.g);
        struct SSeg {
            int c, s;
            double a, b;
        };
        const SSeg haut[] = {{1, 1, 0, 5}, {1, 2, 5, 7}, {1, 3, 7, 10}};
        const SSeg bas[] = {{2, 3, -5, -7}, {2, 2, -4, -5}, {2, 1, 0, -4}};
        std::vector<SRectEssai> attendu;
        auto Ajoute = [&](const SSeg& g) {
            const int l = 60 * (g.c - 1) + 10;
            attendu.push_back({l, std::min(nYEssai(g.a), nYEssai(g.b)), l + 40, std::max(nYEssai(g.a), nYEssai(g.b))});
        };
        if (bValeursVersHaut) {
            for (const SSeg& g : haut) Ajoute(g);
            for (const SSeg& g : bas) Ajoute(g);
        } else {
            for (int i = 2; i >= 0; --i) Ajoute(haut[i]);
            for (int i = 2; i >= 0; --i) Ajoute(bas[i]);
        }
        std::vector<SRectEssai> peints;
        for (const auto& b : e.Barres()) peints.push_back(b.rc);
        EXPECT_EQ(peints, attendu) << bValeursVersHaut;
        EXPECT_EQ(d->vdGetValeurGlobaleCategorie(e.g, 1), 10);
        EXPECT_EQ(d->vdGetValeurGlobaleCategorie(e.g, 2), -7);
    }
}

// The value bounds are the pile totals with 0 inside; without any value the
// axis is empty (0, 0), never an inverted range. A second category whose
// first value is missing piles by its first value.
TEST(DessinHistoEmpile, BornesDesPiles) {
    const struct {
        kvgrf_essai::TValeurs aad;
        double dMin, dMax;
    } cas[] = {
        {kPILES, -7, 10},
        {{{5, 6}, {3, 1}}, 0, 8},
        {{{-5}, {-3}}, -8, 0},
        {{{NV, NV}, {-2, 4}}, -2, 4},
        {{{0, 0}}, 0, 0},
    };
    for (const auto& k : cas) {
        CAxesBarresEssai e(40, k.aad);
        const auto st = pEmpile(e)->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMin, k.dMin) << ::testing::PrintToString(k.aad);
        EXPECT_EQ(st.dMax, k.dMax) << ::testing::PrintToString(k.aad);
    }
    CDessinHistoEmpile d;
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(40));
    const auto st = d.vstCalculeBornesOptimales(p->vpclCastToGraphe2DAvecAxe(), GRF_AXE_VALEURS);
    EXPECT_EQ(st.dMin, 0);
    EXPECT_EQ(st.dMax, 0);
}

namespace {
// The centres of the texts written, in order.
std::vector<std::pair<int, int>> CentresTextesEmpile(const CAxesBarresEssai& e) {
    std::vector<std::pair<int, int>> v;
    for (const std::string& s : e.Lignes()) {
        if (s.rfind("DessineTexte ", 0) != 0) continue;
        int x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &x, &y, &w, &h) == 4)
            v.emplace_back(x + w / 2, y + h / 2);
    }
    return v;
}
}  // namespace

// Kind 40 with two series writes only the totals; with three the segments
// too. A segment's label sits at the middle of its own segment also when the
// series below shows none; a label outside fixed vertical bounds is left out.
TEST(DessinHistoEmpile, LibellesDesSegmentsEtTotaux) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    {
        CAxesBarresEssai e(40, {{5, -4}, {-2, 1}}, {}, 60, 10, true);
        e.g->clGetParamDessin().anComplements[0] = 1;
        pEmpile(e)->vDessineValeurs(e.g);
        EXPECT_EQ(CentresTextesEmpile(e).size(), 2u);
    }
    {
        CAxesBarresEssai e(40, kPILES, {}, 60, 10, true);
        e.g->clGetParamDessin().anComplements[0] = 1;
        pEmpile(e)->vDessineValeurs(e.g);
        EXPECT_EQ(CentresTextesEmpile(e).size(), 8u);
    }
    for (const bool bBornes : {false, true}) {
        CAxesBarresEssai e(40, kPILES, {}, 60, 10, true);
        e.g->clGetData().bSetComplementSerie(e.g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 0, 1, 40);
        e.g->clGetData().bSetComplementSerie(e.g->piGetPaletteCouleur(PROVENANCE_SERIE), 3, 0, 1, 40);
        STGrapheInfoAxes& a = e.g->clGetParamDessin().stAxes;
        a.bBornesYDefinies = bBornes, a.dMinY = -10, a.dMaxY = 7;
        pEmpile(e)->vDessineValeurs(e.g);
        const auto v = CentresTextesEmpile(e);
        // Series 2 at 6 and series 3 at 8.5 over category 1, at -4.5 and
        // -6 under category 2; 8.5 is above the fixed maximum.
        std::vector<std::pair<int, int>> attendu = {{30, nYEssai(6)}, {30, nYEssai(8.5)}, {90, nYEssai(-4.5)}, {90, nYEssai(-6)}};
        if (bBornes) attendu.erase(attendu.begin() + 1);
        ASSERT_EQ(v.size(), attendu.size()) << bBornes;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_NEAR(v[i].first, attendu[i].first, 1) << i;
            EXPECT_NEAR(v[i].second, attendu[i].second, 1) << i;
        }
    }
}

// Hit tests inside, on top of and beyond a pile, in the spacing, and on
// the far side of 0 from a pile.
TEST(DessinHistoEmpile, ToucheDansLaPile) {
    CAxesBarresEssai e(40, kPILES);
    CDessinHistoEmpile* d = pEmpile(e);
    const struct {
        int x;
        double v;
        int nSerie;  // 0: no hit
        double dValeur;
    } cas[] = {
        {30, 3, 1, 5},   {30, 6, 2, -2},  {30, 9, 3, 3},   {30, 11, 3, 3},  // just above the top, within half a step
        {30, 14.5, 3, 3}, {30, 16, 0, 0}, {30, -3, 0, 0},  {30, 0.5, 1, 5},
        {90, -2, 1, -4}, {90, -4.5, 2, 1}, {90, -9, 3, 2}, {90, 3, 0, 0},   // above 0 over a downward pile
        {65, 3, 0, 0},                                                      // in the spacing of category 2
        {700, 3, 0, 0},                                                     // past the last category
    };
    for (const auto& k : cas) {
        CGrapheInfoXY clInfo;
        d->vGetInfoXY(e.g, CPoint2D(k.x, nYEssai(k.v)), -1, clInfo);
        if (k.nSerie == 0) {
            EXPECT_EQ(clInfo.nSerie, -1) << k.x << "," << k.v;
            continue;
        }
        EXPECT_EQ(clInfo.nSerie, k.nSerie) << k.x << "," << k.v;
        EXPECT_EQ(clInfo.nCategorie, k.x / 60 + 1) << k.x << "," << k.v;
        EXPECT_EQ(clInfo.adValeurs[0], k.dValeur) << k.x << "," << k.v;
    }
}

// The middle of a segment; a missing value fails with 60023; a value 0
// asked by the control fails, by the language it answers.
TEST(DessinHistoEmpile, PositionDuMilieuDuSegment) {
    CAxesBarresEssai e(40, {{5, -4}, {-2, 1}, {3, 0}, {NV, 2}});
    CDessinHistoEmpile* d = pEmpile(e);
    CPoint2D pt;
    ASSERT_TRUE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 2, 1, pt, nullptr));
    EXPECT_EQ(pt.x, 30);
    EXPECT_EQ(pt.y, nYEssai(6));
    ASSERT_TRUE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 2, 2, pt, nullptr));
    EXPECT_EQ(pt.y, nYEssai(-4.5));
    EXPECT_FALSE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 3, 2, pt, nullptr));
    EXPECT_TRUE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_LANGAGE_Y, 3, 2, pt, nullptr));
    CXError clErreur(&gstMyModuleInfo6);
    EXPECT_FALSE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 4, 1, pt, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(GRFERR_POINT_SANS_VALEUR));
    EXPECT_STREQ(d->vcszGetFormatBulleCategorieDefaut(e.g), L"[%CATEGORIE%] - [%VALEUR%]");
}

// Kind 40 in secondary-axis mode 2: the series of the secondary axis make a
// pile of their own from 0 against that axis, with its own total; in mode 1
// every series joins the one pile.
TEST(DessinHistoEmpile, DeuxPilesDuType40) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    for (const int eMode : {2, 1}) {
        CAxesBarresEssai e(40, {{5}, {3}, {4}}, {}, 60, 10, true);
        e.g->clGetData().bSetAxeSecondaireSerie(e.g->piGetPaletteCouleur(PROVENANCE_SERIE), 3, true, 40);
        e.g->clGetParamDessin().stDivers.eModeAxeSecondaire = eMode;
        e.g->clGetParamDessin().anComplements[0] = 1;
        ASSERT_EQ(e.g->eGetAxeSecondaire(), eMode);
        // The secondary axis as the main one: 0 at y 250, 2 pixels per unit.
        CAxe& y2 = e.g->clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE);
        y2.dMin = -50, y2.dMax = 100, y2.dPas = 10, y2.dEchelle = -2, y2.dOffset = 250;
        CDessinHistoEmpile* d = pEmpile(e);
        d->vDessine(e.g);
        std::vector<SRectEssai> peints;
        for (const auto& b : e.Barres()) peints.push_back(b.rc);
        const int y3 = eMode == 2 ? 0 : 8;
        const std::vector<SRectEssai> attendu = {
            {10, nYEssai(5), 50, nYEssai(0)}, {10, nYEssai(8), 50, nYEssai(5)}, {10, nYEssai(y3 + 4), 50, nYEssai(y3)}};
        EXPECT_EQ(peints, attendu) << eMode;
        const auto st = d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMax, eMode == 2 ? 8 : 12);
        d->vDessineValeurs(e.g);
        // Three segment labels, the main total, and the secondary total in mode 2.
        EXPECT_EQ(CentresTextesEmpile(e).size(), eMode == 2 ? 5u : 4u) << eMode;
    }
    // The secondary axis holds the secondary pile (4 and 4), not only its values.
    CAxesBarresEssai e(40, {{5}, {1}, {4}, {4}});
    for (const int s : {3, 4}) e.g->clGetData().bSetAxeSecondaireSerie(e.g->piGetPaletteCouleur(PROVENANCE_SERIE), s, true, 40);
    e.g->clGetParamDessin().stDivers.eModeAxeSecondaire = 2;
    const auto st = pEmpile(e)->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS_SECONDAIRE);
    EXPECT_EQ(st.dMin, 0);
    EXPECT_EQ(st.dMax, 8);
}

namespace {
uint32_t argbEmpileEssai(uint32_t cr) { return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }
const kvgrf_essai::TValeurs kGRAPHE = {{5, 8, -3, 6}, {-2, 4, -2, 3}, {3, 2, -1, 5}};
}  // namespace

// A stacked chart (mixed kind 9) drawn whole: the recorded calls against
// charts/tests/golden/empile_9.log; by the raster back end, the pixel at
// the middle of every segment has its series' colour, and the picture
// against charts/tests/golden/empile_9.png.
TEST(DessinHistoEmpile, GrapheEntierJournalEtImageGolden) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    {
        kvgrf_essai::CDessinBarresEssai m(1, 9, kGRAPHE);
        m.Dessine();
        EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
        kvgrf_essai::CompareJournalDore(m.Lignes(), "empile_9.log");
    }
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    kvgrf_essai::CDessinBarresEssai m(0, 9, kGRAPHE);
    m.Dessine();
    const kvtest::SImageRGBA img = kvgrfessai::imgDe(m.support.piPeintre);
    ASSERT_EQ(img.nLargeur, 320);
    for (int c = 1; c <= 4; ++c) {
        double t = 0;
        for (int s = 1; s <= 3; ++s) {
            const double v = CDessinHistoEmpile::s_dValeurDansPile(t, kGRAPHE[s - 1][c - 1]);
            const CPoint2D pt = m.g->stXYToScreen(c, t + v / 2, 0);
            t += v;
            EXPECT_EQ(img.nPixel(pt.x, pt.y), argbEmpileEssai(kvgrf_essai::kCOULEURS_BARRES_ESSAI[s - 1]))
                << c << "," << s << " at " << pt.x << "," << pt.y;
        }
    }
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/empile_9.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}
