// The composite drawer of the mixed charts: the drawers it builds from the
// series kinds (order, groups, kinds without a drawer), the reference drawer,
// the routing of the operations, and whole drawings: a chart mixing bars, a
// line and an area against a golden log, a bubble chart and a scatter chart
// drawn by the raster back end against golden PNGs.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/testing/AnyEssai.h"
#include "charts/drawing/DessinCourbe.h"
#include "charts/drawing/DessinGrapheComposite.h"
#include "charts/drawing/DessinGrapheNuage.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/series/Data.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "charts/testing/SupportGrapheEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essaicomposite {

using kvgrfessai::CApiPeintre;
inline CAny AnyWComposite(const wchar_t* psz) { return AnyW(psz); }

// A mixed chart of the chart kind whose series s has kind aeTypes[s - 1]
// (-1: the chart's kind) and the value 10 s + c at categories 1 to 4.
struct CMixte {
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    CDessinGrapheComposite* d = nullptr;
    CMixte(int eTypeGraphe, const std::vector<int>& aeTypes) : p(Graphe::s_pclNewGraphe(eTypeGraphe)) {
        g = p->vpclCastToGraphe2DAvecAxe();
        d = static_cast<CDessinGrapheComposite*>(g->piGetDessin());
        CData& data = g->clGetData();
        for (size_t i = 0; i < aeTypes.size(); ++i) {
            const int s = static_cast<int>(i) + 1;
            for (int c = 1; c <= 4; ++c)
                data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, 10.0 * s + c, eTypeGraphe);
            if (aeTypes[i] != -1) data.bSetTypeSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, aeTypes[i], eTypeGraphe);
        }
    }
    // The kinds of the drawers, in array order.
    std::vector<int> Types() const {
        std::vector<int> v;
        for (int i = 0; i < d->nGetNbSousGraphe(); ++i) v.push_back(d->piGetSousGraphe(i)->veGetTypeGraphique());
        return v;
    }
};

}  // namespace essaicomposite

using namespace essaicomposite;

// The factory gives the mixed kinds the composite drawer and the bubble
// chart its own drawer.
TEST(DessinGrapheComposite, FabriqueParType) {
    for (int e : {1, 2, 5, 6, 7, 8, 9, 24, 35}) {
        std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(e));
        ASSERT_NE(dynamic_cast<CDessinGrapheComposite*>(p->vpclCastToGraphe2DAvecAxe()->piGetDessin()), nullptr) << e;
    }
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(32));
    EXPECT_NE(dynamic_cast<CDessinGrapheBulle*>(p->vpclCastToGraphe2DAvecAxe()->piGetDessin()), nullptr);
    for (int e = -2; e <= 41; ++e)
        EXPECT_EQ(CDessinGrapheComposite::s_bTypeValidePourComposite(e),
                  e == 1 || e == 2 || e == 5 || e == 6 || e == 7 || e == 8 || e == 9 || e == 24 || e == 32 || e == 35)
            << e;
}

// One drawer per kind in the order of the kinds' first series; curves then
// bars: the bar drawer is the reference although the curves come first.
// Without bars the reference is the first drawer.
TEST(DessinGrapheComposite, SousGraphesEtReference) {
    struct {
        std::vector<int> aeTypes;
        std::vector<int> aeAttendus;
        int eReference;  // -1: none
    } cas[] = {
        {{2, 1, 24, 2, 1}, {2, 1, 24}, 1},
        {{2, 24}, {2, 24}, 2},
        {{-1, -1}, {2}, 2},                  // every series of the chart's kind (2)
        {{5, 5, 1}, {5, 1}, 1},              // a scatter group, then bars
        {{1, 5}, {1}, 1},                    // a scatter series without its Y partner
        {{5, 1, 5, 5}, {1, 5}, 1},           // the bar series breaks the first group and is taken for itself
        {{32, 32, 32, 2}, {32, 2}, 32},
        {{32, 32, 2}, {2}, 2},               // two of three bubble series
        {{6, 7, 8, 9, 35, 3, 0}, {9, 35}, 9},  // incomplete stock and min-max groups, kinds not accepted
        {{6, 6, 6, 6, 7, 7, 7, 7, 8, 8}, {6, 7, 8}, 8},  // whole groups; the min-max bars lay the bars out
        {{}, {}, -1},
    };
    for (const auto& c : cas) {
        CMixte m(2, c.aeTypes);
        ASSERT_NE(m.d, nullptr);
        m.d->vPrepareDessin(m.g);
        EXPECT_EQ(m.Types(), c.aeAttendus) << ::testing::PrintToString(c.aeTypes);
        IDessinGrapheAvecAxe* piRef = m.d->__piGetGrapheReference();
        EXPECT_EQ(piRef ? piRef->veGetTypeGraphique() : -1, c.eReference) << ::testing::PrintToString(c.aeTypes);
    }
}

// Reading past the end answers null and does not grow the array.
TEST(DessinGrapheComposite, LecturePasseLaFinSansCroissance) {
    CMixte m(2, {2, 1});
    m.d->vPrepareDessin(m.g);
    ASSERT_EQ(m.d->nGetNbSousGraphe(), 2);
    for (int64_t i : {int64_t{2}, int64_t{1000}, int64_t{1} << 40, int64_t{-1}}) EXPECT_EQ(m.d->piGetSousGraphe(i), nullptr);
    EXPECT_EQ(m.d->nGetNbSousGraphe(), 2);
    // A series whose kind has no drawer gets the defaults.
    CXError clErreur(&gstMyModuleInfo6);
    CPoint2D pt;
    CMixte n(2, {2, 7});
    n.d->vPrepareDessin(n.g);
    EXPECT_FALSE(n.d->vbGetPositionPixel(n.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 2, 1, pt, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(GRFERR_INFO_INDISPONIBLE));
    EXPECT_STREQ(n.d->vpzGetItemLegende(n.g, 2), L"");
    EXPECT_EQ(n.d->vnGetPasSerie(n.g, 2), 1);
    EXPECT_FALSE(n.d->vbTraceCarreLegende(n.g, 2, nullptr));
    EXPECT_EQ(n.d->vcrGetCouleurDonneeHeatMap(n.g, 2, 1), 0xFBADC0DEu);
}

// A chart whose series are all of one kind answers as that drawer alone,
// except for its kind (-1), the value legend (false) and the mixed-kind
// question (true).
TEST(DessinGrapheComposite, UnSeulTypeCommeSonDessin) {
    CMixte m(2, {1, 1, 1});
    m.d->vPrepareDessin(m.g);
    ASSERT_EQ(m.Types(), std::vector<int>{1});
    IDessinGrapheAvecAxe* pi = m.d->piGetSousGraphe(0);
    for (eGRAPHEAXE e : {GRF_AXE_VALEURS, GRF_AXE_CATEGORIES, GRF_AXE_VALEURS_SECONDAIRE}) {
        const auto a = m.d->vstCalculeBornesOptimales(m.g, e), b = pi->vstCalculeBornesOptimales(m.g, e);
        EXPECT_EQ(a.dMin, b.dMin) << e;
        EXPECT_EQ(a.dMax, b.dMax) << e;
        EXPECT_EQ(m.d->veGetTypeCalculPosGraduation(m.g, e), pi->veGetTypeCalculPosGraduation(m.g, e)) << e;
    }
    EXPECT_EQ(m.d->vnNbBarres(m.g), pi->vnNbBarres(m.g));
    EXPECT_EQ(m.d->veGetPositionnementValeurs(m.g), 1);
    EXPECT_EQ(m.d->vdGetOffsetGraduationsX(m.g), 0.5);
    EXPECT_EQ(m.d->vbBarresSuperposees(), false);
    EXPECT_EQ(m.d->veGetTypeGraphique(), -1);
    EXPECT_FALSE(m.d->vbLegendeValeur(m.g));
    EXPECT_TRUE(m.d->vbEstMultiType(m.g));
    EXPECT_EQ(m.d->vnGetNbItemLegende(m.g), 3);
}

// The bar count adds the drawers' counts (curves add none); the value-pair
// question is true once any drawer takes X values.
TEST(DessinGrapheComposite, BarresEtValeursXY) {
    CMixte m(2, {2, 1, 1, 24});
    m.d->vPrepareDessin(m.g);
    EXPECT_EQ(m.d->vnNbBarres(m.g), 2);
    EXPECT_FALSE(m.d->vbValeursXY(m.g));
    CMixte n(2, {2, 5, 5});
    n.d->vPrepareDessin(n.g);
    EXPECT_EQ(n.d->vnNbBarres(n.g), 0);
    EXPECT_TRUE(n.d->vbValeursXY(n.g));
    EXPECT_FALSE(n.d->vbBarresSuperposees());
    // Without drawers: superposed (true), graduations by index (1), no bars.
    CMixte v(2, {});
    v.d->vPrepareDessin(v.g);
    EXPECT_TRUE(v.d->vbBarresSuperposees());
    EXPECT_EQ(v.d->veGetTypeCalculPosGraduation(v.g, GRF_AXE_VALEURS), 1);
    EXPECT_EQ(v.d->vnNbBarres(v.g), 0);
    IDessinGrapheAvecAxe::STBornesDouble st{3, 4};
    EXPECT_EQ(v.d->vstCalculeBornesGraduations(v.g, GRF_AXE_VALEURS, st).nDernier, 0);
    EXPECT_EQ(st.dMin, 3);
    EXPECT_EQ(st.dMax, 4);
}

// The series step and the legend walk before any drawing: the drawers are
// built on the first question; a scatter group is one legend item.
TEST(DessinGrapheComposite, PasDeSerieEtLegendeAvantLeDessin) {
    CMixte m(2, {1, 5, 5, 2});
    EXPECT_EQ(m.d->nGetNbSousGraphe(), 0);
    EXPECT_EQ(m.d->vnGetPasSerie(m.g, 2), 2);
    EXPECT_EQ(m.Types(), (std::vector<int>{1, 5, 2}));
    EXPECT_EQ(m.d->vnGetPasSerie(m.g, 1), 1);
    EXPECT_EQ(m.d->vnGetNbItemLegende(m.g), 3);
    EXPECT_EQ(m.d->vnGetItemLegendeSuivant(m.g, 0), 1);
    EXPECT_EQ(m.d->vnGetItemLegendeSuivant(m.g, 1), 2);
    EXPECT_EQ(m.d->vnGetItemLegendeSuivant(m.g, 2), 4);
    EXPECT_EQ(m.d->vnGetItemLegendeSuivant(m.g, 4), -1);
}

namespace essaicomposite {

// A mixed chart drawn whole on a 320 x 240 support: series 1 bars (red),
// series 2 a line (green), series 3 an area (blue), values 10 s + c (series
// 2 drops to 5 at category 3) over categories 1 to 4, no legend.
struct CDessinMixte {
    kvgrfessai::CSupportDessinEssai support;
    std::unique_ptr<Graphe> p;
    CGraphe2DAvecAxe* g = nullptr;
    CDessinMixte(int eRendu, int eTypeGraphe, const std::vector<int>& aeTypes,
                 const std::vector<std::vector<double>>& aadValeurs) {
        CApiPeintre& api = CApiPeintre::Instance();
        api.pfnSetRendu(eRendu);
        p.reset(Graphe::s_pclNewGraphe(eTypeGraphe));
        g = p->vpclCastToGraphe2DAvecAxe();
        kvgrf_essai::PoseSurSupport(*g, support, L"M");
        g->SetPosLegende(0);
        const uint32_t couleurs[] = {0x0000C0, 0x00A000, 0xC00000, 0x808000, 0x008080, 0x800080};
        CData& d = g->clGetData();
        for (size_t i = 0; i < aadValeurs.size(); ++i) {
            const int s = static_cast<int>(i) + 1;
            for (size_t c = 0; c < aadValeurs[i].size(); ++c)
                d.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, static_cast<int>(c) + 1, aadValeurs[i][c],
                             eTypeGraphe);
            if (i < aeTypes.size() && aeTypes[i] != -1)
                d.bSetTypeSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, aeTypes[i], eTypeGraphe);
            d.bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, couleurs[i % 6], eTypeGraphe);
        }
        g->Dessine(0, 0);
        api.pfnSetRendu(-1);
    }
    std::vector<std::string> Lignes() const {
        return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(support.piPeintre));
    }
};

}  // namespace essaicomposite

// Bars, a line and an area in one chart: the drawers draw in the order of
// their first series (bars, then the line, then the area, each over the
// one before); the bars, the reference drawer, lay the categories out
// (values between graduations: category c spans 72 pixels from
// 24 + 72 (c - 1)), and the curves' points sit at the categories' centres
// (60, 132, 205, 277), inside the bars (34-86, 106-159, ...). The whole
// journal against charts/tests/golden/composite_barres_courbe_aire.log.
TEST(DessinGrapheComposite, BarresCourbeAireParJournalGolden) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CDessinMixte m(1, 1, {1, 2, 24}, {{11, 12, 13, 14}, {21, 22, 5, 24}, {31, 32, 33, 34}});
    EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
    const std::vector<std::string> v = m.Lignes();
    // The first bar, the first line and the area fill in that order.
    size_t nBarre = v.size(), nLigne = v.size(), nAire = v.size();
    for (size_t i = 0; i < v.size(); ++i) {
        if (nBarre == v.size() && v[i].rfind("RemplitPolygone B:0,#c00000ff", 0) == 0) nBarre = i;
        if (nLigne == v.size() && v[i].rfind("DessinePolyligne P:0,1,#00a000ff", 0) == 0) nLigne = i;
        // The area is filled one shade lighter than its blue.
        if (nAire == v.size() && v[i].rfind("RemplitPolygone B:0,#4040ffff", 0) == 0) nAire = i;
    }
    EXPECT_LT(nBarre, nLigne);
    EXPECT_LT(nLigne, nAire);
    EXPECT_LT(nAire, v.size());
    const auto* d = static_cast<CDessinGrapheComposite*>(m.g->piGetDessin());
    ASSERT_EQ(d->nGetNbSousGraphe(), 3);
    EXPECT_EQ(d->__piGetGrapheReference()->veGetTypeGraphique(), 1);
    kvgrf_essai::CompareJournalDore(v, "composite_barres_courbe_aire.log");
}

namespace essaicomposite {
uint32_t argbComposite(uint32_t cr) { return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }
}  // namespace essaicomposite

// A bubble chart drawn whole by the raster back end: the pixel at each
// bubble's centre (from the chart's transforms after the drawing) has the
// bubble's colour; the picture against charts/tests/golden/bulles_3.png.
TEST(DessinGrapheComposite, BullesEnImageGolden) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    // Group 1 (series 1-3) red, group 2 (series 4-6) yellow-green.
    CDessinMixte m(0, 32, {}, {{2, 5, 8}, {20, 50, 30}, {4, 1, 2}, {6, 3}, {60, 10}, {3, 1}});
    EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
    const kvtest::SImageRGBA img = kvgrfessai::imgDe(m.support.piPeintre);
    ASSERT_EQ(img.nLargeur, 320);
    ASSERT_EQ(img.nHauteur, 240);
    const struct {
        double x, y;
        uint32_t cr;
    } centres[] = {{2, 20, 0x0000C0}, {5, 50, 0x0000C0}, {8, 30, 0x0000C0}, {6, 60, 0x808000}, {3, 10, 0x808000}};
    for (const auto& c : centres) {
        const CPoint2D pt = m.g->stXYToScreen(c.x, c.y, 0);
        EXPECT_EQ(img.nPixel(pt.x, pt.y), argbComposite(c.cr)) << c.x << "," << c.y << " at " << pt.x << "," << pt.y;
    }
    // Axes take room for the largest bubble beyond the largest values.
    EXPECT_GT(m.g->clGetAxe(GRF_AXE_CATEGORIES).dMax, 8);
    EXPECT_GT(m.g->clGetAxe(GRF_AXE_VALEURS).dMax, 60);
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/bulles_3.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

// A scatter chart (two groups) drawn whole by the raster back end: the
// marker of every point in its colour; against charts/tests/golden/nuage_2.png.
TEST(DessinGrapheComposite, NuageEnImageGolden) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CDessinMixte m(0, 5, {}, {{1, 2, 3, 4}, {10, 40, 20, 30}, {5, 6, 7, 8}, {50, 45, 60, 70}});
    EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
    const kvtest::SImageRGBA img = kvgrfessai::imgDe(m.support.piPeintre);
    ASSERT_EQ(img.nLargeur, 320);
    const double ax[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}}, ay[2][4] = {{10, 40, 20, 30}, {50, 45, 60, 70}};
    const uint32_t cr[2] = {0x0000C0, 0xC00000};
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 4; ++c) {
            const CPoint2D pt = m.g->stXYToScreen(ax[k][c], ay[k][c], 0);
            EXPECT_EQ(img.nPixel(pt.x, pt.y), argbComposite(cr[k])) << k << " " << c;
        }
    EXPECT_EQ(m.g->clGetAxe(GRF_AXE_CATEGORIES).dMin, 0);  // all X positive: the axis starts at 0
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/nuage_2.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

// The hit test asks each drawer into a fresh record; a wanted series
// skips the hits on other series found by an earlier drawer.
TEST(DessinGrapheComposite, ToucheAvecSerieVoulue) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    // Series 1 a line, series 2 and 3 a scatter group whose first point lies
    // on the line's first point (X 1, value 11).
    CDessinMixte m(1, 2, {2, 5, 5}, {{11, 12, 13, 14}, {1, 3}, {11, 40}});
    auto* d = static_cast<CDessinGrapheComposite*>(m.g->piGetDessin());
    ASSERT_EQ(d->nGetNbSousGraphe(), 2);
    const CPoint2D pt = m.g->stXYToScreen(1, 11, 0);
    CGrapheInfoXY a(m.g);
    d->vGetInfoXY(m.g, pt, -1, a);
    EXPECT_EQ(a.nSerie, 1);  // the line's drawer comes first
    CGrapheInfoXY b(m.g);
    d->vGetInfoXY(m.g, pt, 2, b);
    EXPECT_EQ(b.nSerie, 2);
    EXPECT_EQ(b.nCategorie, 1);
    CGrapheInfoXY c(m.g);
    d->vGetInfoXY(m.g, pt, 3, c);  // nobody hits series 3: unchanged
    EXPECT_EQ(c.nSerie, -1);
    // The tooltip of the hovered series comes from its drawer: the
    // scatter's "X, Y" form for series 2.
    CGrapheInfoXY& h = m.g->clGetInfoXY();
    h.Copie(b);
    CTString sTexte;
    EXPECT_TRUE(d->vbUpdateToolTip(m.g, &sTexte));
    EXPECT_STREQ(sTexte.pszGet(), L"1\n11");
    EXPECT_FALSE(d->vbUpdateToolTip(m.g, &sTexte));  // the same item again
}

// The drawers are made afresh at every drawing: a series that changed kind
// gets the drawer of its new kind.
TEST(DessinGrapheComposite, ReconstruitAChaqueDessin) {
    CMixte m(2, {2, 2});
    m.d->vPrepareDessin(m.g);
    IDessinGrapheAvecAxe* piAvant = m.d->piGetSousGraphe(0);
    ASSERT_EQ(m.Types(), std::vector<int>{2});
    m.g->clGetData().bSetTypeSerie(m.g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 1, 2);
    m.d->vPrepareDessin(m.g);
    EXPECT_EQ(m.Types(), (std::vector<int>{2, 1}));
    EXPECT_EQ(m.d->__piGetGrapheReference()->veGetTypeGraphique(), 1);
    (void)piAvant;  // released by the rebuild (the leak checker watches)
}

// Combined answers: bounds are the smallest low and largest high of the
// drawers; steps the smallest of each; graduation bounds handed from drawer
// to drawer, the index range the widest. Bars (values 11 to 14, categories
// 1 to 4) with a scatter group (X 0.5 and 7, Y -3 and 12).
TEST(DessinGrapheComposite, ReponsesCombinees) {
    CMixte m(2, {1, 5, 5});
    m.g->clGetData().bSetValeur(m.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, 1, 0.5, 2);
    m.g->clGetData().bSetValeur(m.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, 2, 7, 2);
    m.g->clGetData().bSetValeur(m.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 3, 1, -3, 2);
    m.g->clGetData().bSetValeur(m.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 3, 2, 12, 2);
    for (int c = 3; c <= 4; ++c) {
        m.g->clGetData().bSetValeur(m.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 2, c, 1, 2);
        m.g->clGetData().bSetValeur(m.g->piGetPaletteCouleur(PROVENANCE_DESSIN), 3, c, 1, 2);
    }
    m.g->SetRectGraphe(tagRECT{0, 0, 300, 200});
    m.d->vPrepareDessin(m.g);
    ASSERT_EQ(m.Types(), (std::vector<int>{1, 5}));
    IDessinGrapheAvecAxe* piBarres = m.d->piGetSousGraphe(0);
    IDessinGrapheAvecAxe* piNuage = m.d->piGetSousGraphe(1);
    for (eGRAPHEAXE e : {GRF_AXE_CATEGORIES, GRF_AXE_VALEURS}) {
        const auto a = piBarres->vstCalculeBornesOptimales(m.g, e), b = piNuage->vstCalculeBornesOptimales(m.g, e);
        const auto c = m.d->vstCalculeBornesOptimales(m.g, e);
        EXPECT_EQ(c.dMin, std::min(a.dMin, b.dMin)) << e;
        EXPECT_EQ(c.dMax, std::max(a.dMax, b.dMax)) << e;
    }
    EXPECT_EQ(m.d->vstCalculeBornesOptimales(m.g, GRF_AXE_CATEGORIES).dMax, 7);  // the scatter's X
    EXPECT_EQ(m.d->vstCalculeBornesOptimales(m.g, GRF_AXE_VALEURS).dMin, -3);    // the scatter's Y
    // Graduation bounds of the values axis with a step of 5: each drawer
    // rounds what the one before left.
    CAxe& y = m.g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dPas = 5;
    IDessinGrapheAvecAxe::STBornesDouble st{-3, 14};
    const auto r = m.d->vstCalculeBornesGraduations(m.g, GRF_AXE_VALEURS, st);
    EXPECT_EQ(st.dMin, -5);
    EXPECT_EQ(st.dMax, 15);
    EXPECT_EQ(r.nPremier, -1);
    EXPECT_EQ(r.nDernier, 3);
    // X positions: 1 when every drawer places graduations by index, but the
    // scatter places them by value (0).
    EXPECT_EQ(m.d->veGetTypeCalculPosGraduation(m.g, GRF_AXE_CATEGORIES), 0);
}

// Graduation texts: the reference drawer (bars: the category label) writes
// first; when it leaves the text empty the next drawer (the scatter: the
// value) is asked.
TEST(DessinGrapheComposite, TexteGraduationReferencePuisPremier) {
    CMixte m(2, {1, 5, 5});
    m.g->SetLabelCategorie(1, AnyWComposite(L"Jan"));
    m.d->vPrepareDessin(m.g);
    CAxe& x = m.g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    // Graduations by value (the scatter's way): index 0 is the minimum 1,
    // index 2 the value 2.
    x.dMin = 1, x.dMax = 4, x.dPas = 1, x.nPremiereGraduation = 0, x.nDerniereGraduation = 4;
    CTString s;
    m.d->vGetTexteGraduation(m.g, &s, 0, 0, nullptr, GRF_AXE_CATEGORIES);
    EXPECT_STREQ(s.pszGet(), L"Jan");
    s.Vide();
    m.d->vGetTexteGraduation(m.g, &s, 2, 0, nullptr, GRF_AXE_CATEGORIES);
    // No label at category 2: the scatter's text of the value 2 (no mask given).
    EXPECT_EQ(std::wcstod(s.pszGet(), nullptr), 2.0) << s.pszGet();
    // Without drawers nothing is written.
    CMixte v(2, {});
    v.d->vPrepareDessin(v.g);
    CTString t;
    v.d->vGetTexteGraduation(v.g, &t, 0, 0, nullptr, GRF_AXE_CATEGORIES);
    EXPECT_EQ(t.nTaille(), 0);
    v.d->vGetTexteGraduation(v.g, nullptr, 0, 0, nullptr, GRF_AXE_CATEGORIES);
}

// An empty chart at edit time shows its sample data: four sample series
// make two scatter groups (their joining lines; the sample series have no
// marker type of their own), and one bubble group (the fourth series left
// over).
TEST(DessinGrapheComposite, DonneesExemplesEnEdition) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    for (const int eType : {5, 32}) {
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
        const std::vector<std::string> v = kvgrfessai::vLignes(api.pfnJournal(support.piPeintre));
        size_t nPoints = 0;
        for (const std::string& s : v)
            if (s.rfind("RemplitEllipse", 0) == 0 || s.rfind("RemplitPath", 0) == 0 ||
                (s.rfind("DessinePolyligne ", 0) == 0 && s.find(",aa ") != std::string::npos))
                ++nPoints;
        EXPECT_GT(nPoints, 0u) << eType;
    }
}

// Data that give no sensible picture still draw and return, as scatter and
// as bubbles (whole drawings, recording back end): no series, one point,
// all points equal, values of plus and minus 1e300 and the largest double,
// sizes of 1e300 and of the smallest double.
TEST(DessinGrapheComposite, NuageEtBullesAbsurdesDessinentEtRendent) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    const double M = 1.7976931348623157e308;
    const struct {
        const char* pszCas;
        std::vector<std::vector<double>> aad;
    } cas[] = {
        {"no series", {}},
        {"one point", {{3}, {4}, {5}}},
        {"all equal", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}},
        {"1e300", {{1e300, -1e300, 1}, {-1e300, 1e300, 1}, {1e300, 1, 4.9e-324}}},
        {"largest double", {{M, -M}, {M, -M}, {M, M}}},
        {"tiny sizes", {{1, 2}, {1, 2}, {4.9e-324, 4.9e-324}}},
    };
    for (const auto& c : cas) {
        for (const int eType : {5, 32}) {
            CDessinMixte m(1, eType, {}, c.aad);
            EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN) << c.pszCas << " " << eType;
            EXPECT_FALSE(m.Lignes().empty()) << c.pszCas << " " << eType;
            CGrapheInfoXY cl(m.g);
            m.g->piGetDessin()->vGetInfoXY(m.g, CPoint2D(100, 100), -1, cl);
        }
    }
}
