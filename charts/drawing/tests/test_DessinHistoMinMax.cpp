// The min-max bar drawer on hand-set axes: floating bars and their labels,
// a minimum above its maximum, bounds, hit tests, tooltips and positions;
// a whole min-max chart against a golden log.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "base/errors/XError.h"
#include "charts/drawing/DessinHistoMinMax.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/testing/GrapheBarresEssai.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

#include <limits>

using kvgrf_essai::CAxesBarresEssai;
using kvgrf_essai::nYEssai;

namespace {
// Minimum then maximum series: 2-8, then 5 over 3 (no bar), then -4-6.
const kvgrf_essai::TValeurs kMINMAX = {{2, 5, -4}, {8, 3, 6}};
}  // namespace

// A bar from the minimum to the maximum in each category, none where the
// minimum is above the maximum; the labels below the lower end and above
// the upper one, none for that category either.
TEST(DessinHistoMinMax, BarresEtLibelles) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    CAxesBarresEssai e(8, kMINMAX, {8, 8}, 60, 10, true);
    auto* d = static_cast<CDessinHistoMinMax*>(e.piDessinDuType(8));
    ASSERT_NE(d, nullptr);
    d->vDessine(e.g);
    const auto barres = e.Barres();
    ASSERT_EQ(barres.size(), 2u);
    EXPECT_EQ(barres[0].rc, (kvgrf_essai::SRectEssai{10, nYEssai(8), 50, nYEssai(2)}));
    EXPECT_EQ(barres[1].rc, (kvgrf_essai::SRectEssai{130, nYEssai(6), 170, nYEssai(-4)}));
    e.g->clGetData().bSetComplementSerie(e.g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 0, 1, 8);
    d->vDessineValeurs(e.g);
    const int m = e.g->nGetMargeLabel();
    std::vector<std::string> v;
    for (const std::string& s : e.Lignes()) {
        if (s.rfind("DessineTexte ", 0) != 0) continue;
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &x, &y, &w, &h), 4);
        const size_t q = s.find('"', s.find("T:"));
        // The text, its centre across and the side of the anchor it sits on.
        v.push_back(s.substr(q, s.find('"', q + 1) - q + 1) + " " + std::to_string(x + w / 2) + " " +
                    (y == nYEssai(2) + m || y == nYEssai(-4) + m ? "below" : y + h == nYEssai(8) - m || y + h == nYEssai(6) - m ? "above" : std::to_string(y)));
    }
    const std::vector<std::string> attendu = {"\"2\" 30 below", "\"8\" 30 above", "\"-4\" 150 below", "\"6\" 150 above"};
    EXPECT_EQ(v, attendu);
}

// Bounds are the data's (0 not added); hits between the two values within
// half a step; the tooltip gives min and max; the position is the middle.
TEST(DessinHistoMinMax, BornesToucheBulleEtPosition) {
    CAxesBarresEssai e(8, kMINMAX, {8, 8});
    auto* d = static_cast<CDessinHistoMinMax*>(e.piDessinDuType(8));
    ASSERT_NE(d, nullptr);
    const auto st = d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
    EXPECT_EQ(st.dMin, -4);
    EXPECT_EQ(st.dMax, 8);
    const struct {
        int x;
        double v;
        int nCategorie;
    } cas[] = {{30, 5, 1}, {30, 12, 1}, {30, 14, -1}, {90, 4, 2}, {150, -8, 3}, {150, -10, -1}, {700, 0, -1}};
    for (const auto& k : cas) {
        CGrapheInfoXY clInfo;
        d->vGetInfoXY(e.g, CPoint2D(k.x, nYEssai(k.v)), -1, clInfo);
        EXPECT_EQ(clInfo.nCategorie, k.nCategorie) << k.x << "," << k.v;
    }
    e.g->clGetParamDessin().bSetTexte(5, L"[%MIN%]/[%MAX%]/[%OPEN%]");
    d->vGetInfoXY(e.g, CPoint2D(150, nYEssai(0)), -1, e.g->clGetInfoXY());
    CTString s;
    EXPECT_TRUE(d->vbUpdateToolTip(e.g, &s));
    EXPECT_STREQ(s.pszGet(), L"-4/6/0");
    EXPECT_FALSE(d->vbUpdateToolTip(e.g, &s));
    CPoint2D pt;
    ASSERT_TRUE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 3, pt, nullptr));
    EXPECT_EQ(pt.x, 150);
    EXPECT_EQ(pt.y, nYEssai(1));
    CXError clErreur(&gstMyModuleInfo6);
    EXPECT_FALSE(d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 7, pt, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(GRFERR_POINT_SANS_VALEUR));
}

// A whole min-max chart against charts/tests/golden/minmax_8.log.
TEST(DessinHistoMinMax, GrapheEntierJournalGolden) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    kvgrf_essai::CDessinBarresEssai m(1, 8, kMINMAX);
    m.Dessine();
    EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
    kvgrf_essai::CompareJournalDore(m.Lignes(), "minmax_8.log");
}

// Data that give no sensible picture still draw and return, for every bar
// kind of these drawers (whole drawings by the raster back end): no value,
// one value, huge and infinite values, the largest doubles piled up.
TEST(DessinHistoMinMax, BarresAbsurdesDessinentEtRendent) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    constexpr double NV = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    constexpr double M = std::numeric_limits<double>::max();
    const kvgrf_essai::TValeurs cas[] = {
        {{NV, NV}, {NV, NV}, {NV, NV}, {NV, NV}},
        {{7}},
        {{1e300, -1e300, 1}, {-1e300, 1e300, 2}, {1e300, 1e300, 3}, {1, 2, 3}},
        {{INF, -INF}, {-INF, INF}, {INF, 1}, {1, -INF}},
        {{M, M, M}, {M, -M, M}, {M, M, -M}, {-M, M, M}},
    };
    for (const int eType : {9, 28, 40, 6, 7, 8, 35})
        for (const auto& v : cas) {
            kvgrf_essai::CDessinBarresEssai m(0, eType, v);
            if (eType == 35) m.g->clGetData().bSetTypeCategorieWaterfall(2, 2);
            m.Dessine();
            const kvtest::SImageRGBA img = kvgrfessai::imgDe(m.support.piPeintre);
            EXPECT_EQ(img.nLargeur, 320) << eType << " " << ::testing::PrintToString(v);
            // The hit test and the positions answer too.
            m.g->_vMiseAJourInfoXY(160, 120, -1);
            CPoint2D pt;
            m.g->vbGetPositionEcran(1, 1, pt);
        }
}
