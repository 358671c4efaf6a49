// The stock bar and candlestick drawers on hand-set axes: the ticks and the
// low-high line, body colours, items out of order, only the first item
// drawn, relief on a chart with depth, bounds, hit tests and tooltips; whole
// charts of both kinds against golden logs.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "charts/drawing/DessinBarCharts.h"
#include "charts/drawing/DessinGrapheComposite.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/testing/GrapheBarresEssai.h"
#include "charts/testing/JournalDoreEssai.h"
#include "charts/testing/ServicesEssai.h"

using kvgrf_essai::CAxesBarresEssai;

using kvgrf_essai::nYEssai;

// One stock bar per category: the open tick left of the centre, the
// low-high line, the close tick right of it, in screen order; an item out
// of order (open above high) is not drawn; series 5 to 8 draw nothing.
TEST(DessinBarCharts, TraitsDUnItemEtItemsIgnores) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    // Low, high, open, close at categories 1 and 2; a second item after.
    const kvgrf_essai::TValeurs v = {{10, 10}, {30, 30}, {15, 35}, {25, 20}, {1, 1}, {90, 90}, {2, 2}, {3, 3}};
    CAxesBarresEssai e(7, v, {7, 7, 7, 7, 7, 7, 7, 7}, 60, 10, true);
    IDessinGrapheAvecAxe* d = e.piDessinDuType(7);
    ASSERT_NE(d, nullptr);
    d->vDessine(e.g);
    // Centre 30, ends at 30 -+ 0.3 x 60 = 12 and 48; the end pixel of each
    // line is drawn again.
    const std::vector<std::string> attendu = {
        "12," + std::to_string(nYEssai(15)) + " 30," + std::to_string(nYEssai(15)),
        "30," + std::to_string(nYEssai(15)) + " 29," + std::to_string(nYEssai(15)),
        "30," + std::to_string(nYEssai(30)) + " 30," + std::to_string(nYEssai(10)),
        "30," + std::to_string(nYEssai(10)) + " 30," + std::to_string(nYEssai(10) - 1),
        "30," + std::to_string(nYEssai(25)) + " 48," + std::to_string(nYEssai(25)),
        "48," + std::to_string(nYEssai(25)) + " 47," + std::to_string(nYEssai(25)),
    };
    EXPECT_EQ(e.LignesSimples(), attendu);
    for (const std::string& s : e.Lignes())
        if (s.rfind("DessineLigne ", 0) == 0) EXPECT_NE(s.find("#c00000ff"), std::string::npos) << s;
}

// Candlestick bodies: a rising day (open 10, close 12) in the chart's
// colour element 7, a falling one (open 12, close 10) in the series colour;
// the shadows reach low and high.
TEST(DessinBarCharts, CorpsDesChandeliers) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    const struct {
        double dDebut, dFin;
        bool bHausse;
    } cas[] = {{10, 12, true}, {12, 10, false}, {11, 11, true}};
    for (const auto& k : cas) {
        CAxesBarresEssai e(6, {{5}, {20}, {k.dDebut}, {k.dFin}}, {6, 6, 6, 6}, 60, 10, true);
        IDessinGrapheAvecAxe* d = e.piDessinDuType(6);
        ASSERT_NE(d, nullptr);
        d->vDessine(e.g);
        const auto barres = e.Barres();
        ASSERT_EQ(barres.size(), 1u) << k.dDebut;
        const uint32_t cr = k.bHausse ? e.g->clGetParamDessin().stDivers.aclCouleurs[7].nGetValeur() : 0x0000C0u;
        if (k.dDebut != k.dFin) {
            EXPECT_EQ(barres[0].sBrosse, kvgrf_essai::sBrosseEssai(cr)) << k.dDebut;
        } else {
            // A flat body is all outline: painted in the shadows' colour.
            const std::vector<std::string> l = e.Lignes();
            const auto it = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("DessineLigne ", 0) == 0; });
            ASSERT_NE(it, l.end());
            const size_t p = it->find("P:0,1,");
            ASSERT_NE(p, std::string::npos) << *it;
            EXPECT_EQ(barres[0].sBrosse, "B:0," + it->substr(p + 6, 9)) << *it;
        }
        EXPECT_EQ(barres[0].rc, (kvgrf_essai::SRectEssai{12, nYEssai(std::max(k.dDebut, k.dFin)), 48,
                                                         nYEssai(std::min(k.dDebut, k.dFin))}));
        const std::vector<std::string> v = e.LignesSimples();
        ASSERT_EQ(v.size(), 4u);
        // The lower shadow, then (after the body) the upper one.
        const std::string sBas = std::to_string(nYEssai(std::min(k.dDebut, k.dFin)));
        const std::string sHaut = std::to_string(nYEssai(std::max(k.dDebut, k.dFin)));
        EXPECT_EQ(v[0], "30," + sBas + " 30," + std::to_string(nYEssai(5)));
        EXPECT_EQ(v[2], "30," + std::to_string(nYEssai(20)) + " 30," + sHaut);
    }
}

// On a chart with depth the ticks and lines are drawn in relief (filled
// bands), never as plain lines.
TEST(DessinBarCharts, ReliefAvecProfondeur) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    CAxesBarresEssai e(7, {{10}, {30}, {15}, {25}}, {7, 7, 7, 7}, 60, 10, true);
    e.g->clGetParamDessin().stDivers.nProfondeur3D = 10;
    e.piDessinDuType(7)->vDessine(e.g);
    EXPECT_TRUE(e.LignesSimples().empty());
    EXPECT_FALSE(e.Barres().empty());
}

// Bounds are the data's own (0 not added); the category axis stands at the
// value minimum. An item out of order is still hit between low and high,
// and its tooltip gives the four values; a second move over it answers
// false.
TEST(DessinBarCharts, BornesToucheEtBulle) {
    CAxesBarresEssai e(7, {{10}, {30}, {35}, {25}}, {7, 7, 7, 7});
    IDessinGrapheAvecAxe* d = e.piDessinDuType(7);
    ASSERT_NE(d, nullptr);
    const auto st = d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
    EXPECT_EQ(st.dMin, 10);
    EXPECT_EQ(st.dMax, 35);
    EXPECT_EQ(d->vdGetPositionOptimaleAxe(e.g, GRF_AXE_CATEGORIES), -50);  // the hand-set axis minimum
    const struct {
        int x;
        double v;
        bool bTouche;
    } cas[] = {{30, 20, true}, {30, 6, true}, {30, 34, true}, {30, 36, false}, {55, 20, true}, {95, 20, false}};
    for (const auto& k : cas) {
        CGrapheInfoXY clInfo;
        d->vGetInfoXY(e.g, CPoint2D(k.x, nYEssai(k.v)), -1, clInfo);
        EXPECT_EQ(clInfo.nSerie, k.bTouche ? 1 : -1) << k.x << "," << k.v;
    }
    e.g->clGetParamDessin().bSetTexte(5, L"[%MIN%] [%MAX%] [%OPEN%] [%CLOSE%]");
    CGrapheInfoXY& clInfo = e.g->clGetInfoXY();
    d->vGetInfoXY(e.g, CPoint2D(30, nYEssai(20)), -1, clInfo);
    CTString s;
    EXPECT_TRUE(d->vbUpdateToolTip(e.g, &s));
    EXPECT_STREQ(s.pszGet(), L"10 30 35 25");
    EXPECT_FALSE(d->vbUpdateToolTip(e.g, &s));
}

// Whole stock-bar and candlestick charts (two items over three
// categories, the second falling) against golden logs.
TEST(DessinBarCharts, GraphesEntiersJournauxGolden) {
    ASSERT_TRUE(kvgrfessai::CApiPeintre::Instance().bPret()) << dlerror();
    const kvgrf_essai::TValeurs v = {{10, 12, 8}, {30, 28, 20}, {15, 26, 18}, {25, 14, 12}};
    for (const int eType : {7, 6}) {
        kvgrf_essai::CDessinBarresEssai m(1, eType, v);
        m.Dessine();
        EXPECT_EQ(m.g->nGetErreur(), GRF_CODE_AUCUN);
        kvgrf_essai::CompareJournalDore(m.Lignes(), eType == 7 ? "barcharts_7.log" : "chandelier_6.log");
    }
}
