// The bar drawer's painter calls, recorded by the painter stand-in, on a
// chart whose axes are set by hand: the bars of the spacing case (10
// categories on 300 pixels, 3 series, spacing 10: bars of 10 pixels), the
// order of painting on a backward category axis, and the sides of the value
// labels of positive and negative bars.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"

namespace {

using kvgrfessai::CApiPeintre;

struct SRect {
    int l, t, r, b;
    bool operator==(const SRect&) const = default;
};
std::ostream& operator<<(std::ostream& o, const SRect& r) {
    return o << "(" << r.l << "," << r.t << "," << r.r << "," << r.b << ")";
}

// Three series (value 10 s + c, series 2 at category 3 at -7) over
// categories 1 to 10; categories at nEchelle pixels each with category 0.5
// at x 0 (or at x 300 for a backward axis); values 0 at y 250, 2 pixels per
// unit upwards; flat, spacing 10.
class JournalHistogramme : public ::testing::Test {
protected:
    void Prepare(double dEchelle, bool bNegatif = false) {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(320, 300, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        g->SetDestinationPeintre(m_piPeintre);
        CData& data = g->clGetData();
        for (int s = 1; s <= 3; ++s)
            for (int c = 1; c <= 10; ++c)
                data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c,
                                bNegatif && s == 2 && c == 3 ? -7.0 : 10.0 * s + c, 4);
        CParamGraphe& p = g->clGetParamDessin();
        p.stDivers.nProfondeur3D = 0;
        p.stDivers.nEspacement = 10;
        if (dEchelle < 0) p.stDivers.bHorizontalVersDroite = 0;
        g->MiseAJourSens();
        g->SetRectGraphe(tagRECT{0, 50, 300, 250});
        g->SetOriginePourTest(CPoint2D(0, 250), CPoint2D(300, 250));
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 1, x.dMax = 10, x.dPas = 1, x.dEchelle = dEchelle;
        x.dOffset = dEchelle > 0 ? -0.5 * dEchelle : 300 - 0.5 * dEchelle;
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = -10, y.dMax = 100, y.dPas = 10, y.dEchelle = -2, y.dOffset = 250;
        g->CalculeCategoriesVisibles();
        d->vAjusteParams(g);
    }
    void TearDown() override {
        g->SetDestinationPeintre(nullptr);
        if (m_piPeintre) m_piPeintre->Release();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    std::vector<std::string> Lignes() { return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_piPeintre)); }
    // The rectangles of the filled four-point polygons, in painting order.
    std::vector<SRect> Barres() {
        std::vector<SRect> v;
        for (const std::string& s : Lignes()) {
            if (s.rfind("RemplitPolygone", 0) != 0) continue;
            const size_t n = s.rfind('[');
            int x[4], y[4];
            if (n == std::string::npos ||
                std::sscanf(s.c_str() + n, "[%d,%d %d,%d %d,%d %d,%d]", &x[0], &y[0], &x[1], &y[1], &x[2], &y[2],
                            &x[3], &y[3]) != 8)
                continue;
            v.push_back({std::min({x[0], x[1], x[2], x[3]}), std::min({y[0], y[1], y[2], y[3]}),
                         std::max({x[0], x[1], x[2], x[3]}), std::max({y[0], y[1], y[2], y[3]})});
        }
        return v;
    }

    std::unique_ptr<Graphe> p{Graphe::s_pclNewGraphe(4)};
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    CDessinHistogramme* d = static_cast<CDessinHistogramme*>(g->piGetDessin());
    IPeintre* m_piPeintre = nullptr;
};

}  // namespace

// 10 categories on 300 pixels with 3 series and a spacing of 10: the
// spacing goes, the bars are 10 pixels wide and touch, each from the axis
// (y 250) to its value, outlined in a lighter tint of its fill.
TEST_F(JournalHistogramme, EspacementAbandonneBarresDeDix) {
    Prepare(30);
    EXPECT_EQ(d->dGetLargeurBarre(), 10);
    EXPECT_EQ(d->nGetEspacement(), 0);
    d->vDessine(g);
    std::vector<SRect> attendu;
    for (int c = 1; c <= 10; ++c)
        for (int s = 1; s <= 3; ++s) {
            const int l = 30 * (c - 1) + 10 * (s - 1);
            attendu.push_back({l, 250 - 2 * (10 * s + c), l + 10, 250});
        }
    EXPECT_EQ(Barres(), attendu);
    const std::vector<std::string> v = Lignes();
    ASSERT_FALSE(v.empty());
    EXPECT_NE(v.front().find("B:0,#d79df8ff P:0,1,#ffddffff"), std::string::npos) << v.front();
}

// Backward category axis: the last category's last series is painted first
// and sits at the left end; the bars still follow each other on screen.
TEST_F(JournalHistogramme, AxeInverseDernierePeinteDAbord) {
    Prepare(-30);
    EXPECT_EQ(d->dGetLargeurBarre(), -10);
    d->vDessine(g);
    std::vector<SRect> attendu;
    for (int k = 0; k < 30; ++k) {
        const int c = 10 - k / 3, s = 3 - k % 3;
        attendu.push_back({10 * k, 250 - 2 * (10 * s + c), 10 * k + 10, 250});
    }
    EXPECT_EQ(Barres(), attendu);
}

// Series 2 of 3 shows its values: each label is centred over its own bar,
// above a positive bar's end and below a negative one, at the label margin;
// the same on a backward axis.
TEST_F(JournalHistogramme, LibellesDesValeursAuDessusEtAuDessous) {
    for (const double dEchelle : {60.0, -60.0}) {
        Prepare(dEchelle, true);
        g->clGetData().bSetComplementSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 0, 1, 4);
        const int m = g->nGetMargeLabel();
        d->vDessineValeurs(g);
        std::vector<std::string> textes;
        int c = 0;
        for (const std::string& s : Lignes()) {
            if (s.rfind("DessineTexte ", 0) != 0) continue;
            ++c;
            int x = 0, y = 0, w = 0, h = 0;
            const size_t n = s.rfind(' ');
            ASSERT_EQ(std::sscanf(s.c_str() + n + 1, "%d,%d,%d,%d", &x, &y, &w, &h), 4) << s;
            const double dCentre = dEchelle > 0 ? 60 * (c - 1) + 10 + d->dGetLargeurBarre() * 1.5
                                                : 300 - 60 * (c - 1) - 10 - 40.0 / 3 * 1.5;
            EXPECT_LE(std::abs(x + w / 2.0 - dCentre), 1.0) << s;
            if (c == 3) {
                EXPECT_EQ(y, 250 + 14 + m) << s;  // below the end of -7 (y 264)
            } else {
                EXPECT_EQ(y + h, 250 - 2 * (20 + c) - m) << s;
            }
        }
        EXPECT_EQ(c, 10) << dEchelle;
        TearDown();
        p.reset(Graphe::s_pclNewGraphe(4));
        g = p->vpclCastToGraphe2DAvecAxe();
        d = static_cast<CDessinHistogramme*>(g->piGetDessin());
        m_piPeintre = nullptr;
    }
}

// The legend picture of three rising bars in a 20 x 12 rectangle at (100,
// 40): m = 12, a = 4, b = 6, o = 0: bars (100, 48) 6 x 4, (107, 44) 6 x 8 and
// (114, 40) 6 x 12, filled without pen in the series' colour.
TEST_F(JournalHistogramme, CarreDeLegendeEnTroisBarres) {
    Prepare(30);
    g->clGetData().bSetCouleurSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 0x0000FF, 4);
    const tagRECT rc{100, 40, 120, 52};
    EXPECT_TRUE(d->vbTraceCarreLegende(g, 2, &rc));
    std::vector<std::string> v;
    for (const std::string& s : Lignes())
        if (s.rfind("RemplitRectangle", 0) == 0) v.push_back(s);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], "RemplitRectangle B:0,#ff0000ff P:- 100,48,6,4");
    EXPECT_EQ(v[1], "RemplitRectangle B:0,#ff0000ff P:- 107,44,6,8");
    EXPECT_EQ(v[2], "RemplitRectangle B:0,#ff0000ff P:- 114,40,6,12");
}

// A series on the secondary axis (mode 1, values 0 at y 250 and 1 pixel per
// unit upwards) has its bar from the secondary axis's 0 to its value there.
// Of the bar kinds, the horizontal bar chart (27) has a secondary axis; the
// drawer works in axis terms, so the axes are left upright here.
TEST_F(JournalHistogramme, BarreSurLAxeSecondaire) {
    Prepare(30);
    g->clGetParamDessin().stDivers.eType = 27;
    g->clGetData().bSetAxeSecondaireSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 3, true, 4);
    g->clGetParamDessin().stDivers.eModeAxeSecondaire = 1;
    ASSERT_TRUE(g->bAxeSecondaire());
    CAxe& y2 = g->clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE);
    y2.dMin = 0, y2.dMax = 200, y2.dPas = 20, y2.dEchelle = -1, y2.dOffset = 250;
    d->vAjusteParams(g);
    d->vDessine(g);
    const std::vector<SRect> v = Barres();
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[0], (SRect{0, 250 - 2 * 11, 10, 250}));   // series 1, main axis
    EXPECT_EQ(v[2], (SRect{20, 250 - 31, 30, 250}));      // series 3 (31), secondary axis
    EXPECT_EQ(v[29], (SRect{290, 250 - 40, 300, 250}));
}

// Horizontal bars ("AxeXOrizontal" off; values 0 at x 50, 2 pixels per unit
// to the right): a positive bar's label starts 3 margins right of its end,
// a negative one's ends 3 margins left of it, centred on the bar's middle.
TEST_F(JournalHistogramme, LibellesDesBarresHorizontales) {
    Prepare(60, true);
    g->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    g->MiseAJourSens();
    CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dEchelle = 2, y.dOffset = 50;
    g->SetOriginePourTest(CPoint2D(50, 0), CPoint2D(50, 0));
    g->clGetData().bSetComplementSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 2, 0, 1, 4);
    const int m = g->nGetMargeLabel();
    d->vDessineValeurs(g);
    int c = 0;
    for (const std::string& s : Lignes()) {
        if (s.rfind("DessineTexte ", 0) != 0) continue;
        ++c;
        int x = 0, yy = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &x, &yy, &w, &h), 4) << s;
        EXPECT_LE(std::abs(yy + h / 2.0 - (60 * (c - 1) + 10 + 40.0 / 3 * 1.5)), 1.0) << s;
        if (c == 3)
            EXPECT_EQ(x + w, 50 - 14 - 3 * m) << s;  // -7 ends at x 36
        else
            EXPECT_EQ(x, 50 + 2 * (20 + c) + 3 * m) << s;
    }
    EXPECT_EQ(c, 10);
}

// A point's own colour replaces its series' colour (and its lighter
// outline); a point's own border colour replaces the outline; the next bar
// starts again from its series.
TEST_F(JournalHistogramme, CouleursDuPoint) {
    Prepare(30);
    CData& data = g->clGetData();
    data.bSetCouleurPoint(1, 1, 0x000080);        // dark red
    data.bSetCouleurBordurePoint(1, 2, 0x00FF00);  // green border
    d->vDessine(g);
    std::vector<std::string> v;
    for (const std::string& s : Lignes())
        if (s.rfind("RemplitPolygone", 0) == 0) v.push_back(s.substr(0, s.find(" [")));
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[0], "RemplitPolygone B:0,#800000ff P:0,1,#c04040ff");  // (1, 1)
    EXPECT_EQ(v[3], "RemplitPolygone B:0,#d79df8ff P:0,1,#00ff00ff");  // (1, 2)
    EXPECT_EQ(v[6], "RemplitPolygone B:0,#d79df8ff P:0,1,#ffddffff");  // (1, 3)
}
