// Bars of aggregated categories, recorded by the painter stand-in on a chart
// whose axes are set by hand: 100 categories on 300 pixels, two series;
// the groups of ten categories each give one bar per series with the sum,
// mean, minimum or maximum of their values; bounds, labels and hit tests
// read the same aggregated values.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "charts/axes/EchelleTemporelleCalcul.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/GrapheBarresEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"

// Kept apart from the other tests built in the same unity batch.
namespace essaiagrege {

namespace {

using kvgrfessai::CApiPeintre;

struct SRectAgrege {
    int l, t, r, b;
    bool operator==(const SRectAgrege&) const = default;
};
std::ostream& operator<<(std::ostream& o, const SRectAgrege& r) {
    return o << "(" << r.l << "," << r.t << "," << r.r << "," << r.b << ")";
}

// Series 1 holds c, series 2 holds 2c (series 2 misses category 15);
// categories 1 to 100 at 3 pixels each with category 0.5 at x 0; values 0
// at y 250, one pixel per 10 units upwards; step 10, spacing 10.
class HistogrammeAgrege : public ::testing::Test {
protected:
    void Prepare(int eAlgo) {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(320, 300, 0, 0);
        ASSERT_NE(m_piPeintre, nullptr);
        g->SetDestinationPeintre(m_piPeintre);
        CData& data = g->clGetData();
        for (int s = 1; s <= 2; ++s)
            for (int c = 1; c <= 100; ++c)
                if (!(s == 2 && c == 15)) data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, s * c, 4);
        CParamGraphe& p = g->clGetParamDessin();
        p.stDivers.nProfondeur3D = 0;
        p.stDivers.nEspacement = 10;
        p.stDivers.eAgregationBarres = eAlgo;
        g->MiseAJourSens();
        g->SetRectGraphe(tagRECT{0, 50, 300, 250});
        g->SetOriginePourTest(CPoint2D(0, 250), CPoint2D(300, 250));
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 1, x.dMax = 100, x.dPas = 10, x.dEchelle = 3, x.dOffset = -1.5;
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = 0, y.dMax = 2000, y.dPas = 100, y.dEchelle = -0.1, y.dOffset = 250;
        g->CalculeCategoriesVisibles();
        g->ViderCacheEchantillons();
        d->vAjusteParams(g);
    }
    void TearDown() override {
        g->SetDestinationPeintre(nullptr);
        if (m_piPeintre) m_piPeintre->Release();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    // The bars painted, polygons or fills (charts/testing/GrapheBarresEssai.h).
    std::vector<SRectAgrege> Barres() {
        std::vector<SRectAgrege> v;
        for (const auto& b : kvgrf_essai::vBarresJournal(kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_piPeintre))))
            v.push_back({b.rc.l, b.rc.t, b.rc.r, b.rc.b});
        return v;
    }
    // The aggregate of series s over categories a to a + nb - 1.
    static double dAttendu(int eAlgo, int s, int a, int nb = 10) {
        double dSomme = 0, dMin = 1e300, dMax = -1e300;
        int n = 0;
        for (int c = a; c < a + nb; ++c) {
            if (s == 2 && c == 15) continue;
            const double v = s * c;
            dSomme += v, ++n, dMin = std::min(dMin, v), dMax = std::max(dMax, v);
        }
        switch (eAlgo) {
            case 1:
                return dSomme;
            case 2:
                return dSomme / n;
            case 3:
                return dMin;
            default:
                return dMax;
        }
    }

    std::unique_ptr<Graphe> p{Graphe::s_pclNewGraphe(4)};
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    CDessinHistogramme* d = static_cast<CDessinHistogramme*>(g->piGetDessin());
    IPeintre* m_piPeintre = nullptr;
};

}  // namespace

// Spacing 10 leaves bars of (3 - 20) / 2 pixels: with aggregation the bar
// takes a group's width, step x scale / bars = 15 pixels, without spacing;
// groups of ten categories are 30 pixels apart and each group's bars start
// at its first category. At category 91 what is left (27 pixels) is shorter
// than the distance and joins: the last group is 81 to 100.
TEST_F(HistogrammeAgrege, TenGroupsOfTenForEachAlgorithm) {
    for (int eAlgo : {1, 2, 3, 4}) {
        SCOPED_TRACE(eAlgo);
        Prepare(eAlgo);
        EXPECT_TRUE(d->vbDonneesAgregees(g));
        EXPECT_EQ(d->dGetLargeurBarre(), 15);
        EXPECT_EQ(d->nGetEspacement(), 0);
        CApiPeintre::Instance().pfnJournal(m_piPeintre);  // empties the log
        d->vDessine(g);
        std::vector<SRectAgrege> attendu;
        for (int k = 0; k < 9; ++k)
            for (int s = 1; s <= 2; ++s) {
                const int l = 30 * k + 15 * (s - 1);
                const int y =
                    static_cast<int>(std::floor(250 - 0.1 * dAttendu(eAlgo, s, 10 * k + 1, k == 8 ? 20 : 10) + 0.5));
                attendu.push_back({l, std::min(y, 250), l + 15, std::max(y, 250)});
            }
        EXPECT_EQ(Barres(), attendu);
        // The values bounds are those of the groups (0 always inside).
        g->ViderCacheEchantillons();
        const auto st = d->vstCalculeBornesOptimales(g, GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMin, 0);
        EXPECT_EQ(st.dMax, dAttendu(eAlgo, 2, 81, 20));
        TearDown();
        m_piPeintre = nullptr;
    }
}

// The hit test finds the group under the point, the series by the place in
// the group's bars, and answers the group's category and aggregated value.
TEST_F(HistogrammeAgrege, HitTestReadsTheAggregatedValue) {
    Prepare(1);
    d->vDessine(g);
    struct Cas {
        int x, y, nSerie, nCategorie;
        double dValeur;
    } cas[] = {
        {95, 240, 1, 36, dAttendu(1, 1, 31)},       // group 31..40, first bar
        {110, 240, 2, 36, dAttendu(1, 2, 31)},      // second bar
        {20, 245, 2, 6, dAttendu(1, 2, 1)},         // series 2 misses 15, not in this group
        {50, 245, 2, 16, dAttendu(1, 2, 11)},       // group 11..20 without category 15
        {265, 100, 2, 91, dAttendu(1, 2, 81, 20)},  // the last group's bars, 240 to 270
    };
    for (const Cas& c : cas) {
        CGrapheInfoXY clInfo(g);
        d->vGetInfoXY(g, CPoint2D(c.x, c.y), -1, clInfo);
        EXPECT_EQ(clInfo.nSerie, c.nSerie) << c.x;
        EXPECT_EQ(clInfo.nCategorie, c.nCategorie) << c.x;
        EXPECT_EQ(clInfo.adValeurs[0], c.dValeur) << c.x;
    }
    // Above the bar, or beyond the categories: no hit.
    for (const CPoint2D& pt : {CPoint2D(95, 10), CPoint2D(400, 240), CPoint2D(-50, 240), CPoint2D(285, 240)}) {
        CGrapheInfoXY clInfo(g);
        d->vGetInfoXY(g, pt, -1, clInfo);
        EXPECT_EQ(clInfo.nSerie, -1) << pt.x;
    }
}

// Without aggregation the bars are those of the plain drawer.
TEST_F(HistogrammeAgrege, NoAlgorithmDrawsEveryCategory) {
    Prepare(0);
    EXPECT_FALSE(d->vbDonneesAgregees(g));
    d->vDessine(g);
    EXPECT_EQ(Barres().size(), 199u);  // 2 x 100 less the missing value
}

// Date-only categories, one a day at 20 pixels a day: a day's slot less
// the spacing in time units, (86400000 - 10 / scale) x scale / 2 = 5 pixels
// per bar with the spacing kept; each day is its own group and its bars
// start at the day's time.
TEST(HistogrammeAgregeTemps, BarsOfDateOnlyCategories) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    CApiPeintre& api = CApiPeintre::Instance();
    api.pfnSetRendu(1);
    IPeintre* piPeintre = api.pfnMainPnt()->piCreePeintreHorsEcran(320, 300, 0, 0);
    ASSERT_NE(piPeintre, nullptr);
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(4));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    auto* d = static_cast<CDessinHistogramme*>(g->piGetDessin());
    g->SetDestinationPeintre(piPeintre);
    CParamGraphe& prm = g->clGetParamDessin();
    prm.stDivers.bEchelleTemporelle = 1;
    prm.stDivers.nNbNiveauTemps = 1;
    prm.stDivers.nProfondeur3D = 0;
    prm.stDivers.nEspacement = 10;
    CSerieCategories* pc = g->clGetData().pclGetCategories();
    pc->SetTypeLabel(24);
    for (int c = 1; c <= 5; ++c) {
        kvgrftemps::STDateHeure st;
        st.nAnnee = 2024, st.nMois = 3, st.nJour = c;
        const kvgrftemps::STDateHeure t = kvgrftemps::stDepuisMs(kvgrftemps::nVersMs(st));
        CDateTimeBase dt{};
        dt.m_dwDate = uint32_t(t.nJour) | uint32_t(t.nMois) << 8 | uint32_t(t.nAnnee) << 16;
        STValeurEtiquetteCategorie e;
        e.pszTexte = L"j";
        e.pclDateHeure = &dt;
        pc->bSetEtiquetteCategorie(c, e);
        for (int s = 1; s <= 2; ++s)
            g->clGetData().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, 10 * s + c, 4);
    }
    ASSERT_TRUE(g->clGetEchelleTemporelle().bInitEchelle(*g));
    ASSERT_EQ(g->clGetEchelleTemporelle().eGetModeLibelle(), CEchelleTemporelle::LIBELLE_DATE);
    g->MiseAJourSens();
    g->SetRectGraphe(tagRECT{0, 50, 300, 250});
    g->SetOriginePourTest(CPoint2D(0, 250), CPoint2D(300, 250));
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    x.dMin = 0, x.dMax = 4 * 86400000.0, x.dPas = 86400000.0, x.dEchelle = 20 / 86400000.0, x.dOffset = 10;
    CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dMin = 0, y.dMax = 100, y.dPas = 10, y.dEchelle = -2, y.dOffset = 250;
    g->CalculeCategoriesVisibles();
    EXPECT_EQ(g->nGetPremiereCategorieVisible(), 1);
    EXPECT_EQ(g->nGetDerniereCategorieVisible(), 5);
    g->ViderCacheEchantillons();
    d->vAjusteParams(g);
    EXPECT_NEAR(d->dGetLargeurBarre(), 5, 1e-9);
    EXPECT_EQ(d->nGetEspacement(), 10);
    d->vDessine(g);
    std::vector<SRectAgrege> v, attendu;
    for (const std::string& s : kvgrfessai::vLignes(api.pfnJournal(piPeintre))) {
        if (s.rfind("RemplitPolygone", 0) != 0) continue;
        const size_t n = s.rfind('[');
        int px[4], py[4];
        if (n == std::string::npos || std::sscanf(s.c_str() + n, "[%d,%d %d,%d %d,%d %d,%d]", &px[0], &py[0], &px[1],
                                                  &py[1], &px[2], &py[2], &px[3], &py[3]) != 8)
            continue;
        v.push_back({std::min({px[0], px[1], px[2], px[3]}), std::min({py[0], py[1], py[2], py[3]}),
                     std::max({px[0], px[1], px[2], px[3]}), std::max({py[0], py[1], py[2], py[3]})});
    }
    for (int c = 1; c <= 5; ++c)
        for (int s = 1; s <= 2; ++s) {
            const int l = 10 + 20 * (c - 1) + 5 * (s - 1);
            attendu.push_back({l, 250 - 2 * (10 * s + c), l + 5, 250});
        }
    EXPECT_EQ(v, attendu);
    // The second bar of 3 March (x 55 to 60).
    CGrapheInfoXY clInfo(g);
    d->vGetInfoXY(g, CPoint2D(57, 240), -1, clInfo);
    EXPECT_EQ(clInfo.nSerie, 2);
    EXPECT_EQ(clInfo.nCategorie, 3);
    EXPECT_EQ(clInfo.adValeurs[0], 23);
    CPoint2D pt;
    EXPECT_TRUE(d->vbGetPositionPixel(g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 3, pt, nullptr));
    EXPECT_EQ(pt.x, 50);
    g->SetDestinationPeintre(nullptr);
    piPeintre->Release();
    api.pfnSetRendu(-1);
}

}  // namespace essaiagrege
