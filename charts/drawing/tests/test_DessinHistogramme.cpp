// The bar drawer on a chart whose axes are set by hand (no layout): bar
// width and spacing, graduation bounds of the category axis, hit tests and
// pixel positions at computed points, the legend walk and the stock
// tooltip's placeholders.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "charts/drawing/DessinHistogramme.h"
#include "charts/drawing/OutilsDessinAxe.h"
#include "base/testing/AnyEssai.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"

namespace {

// A bar chart of three series (value of series s at category c: 10 s + c)
// over categories 1 to 10. Category axis: nEchelle pixels per category,
// category 0.5 at pixel 0; values axis: 0 at y 250, 2 pixels per unit
// upwards, step 10.
struct CBarresEssai {
    std::unique_ptr<Graphe> p{Graphe::s_pclNewGraphe(4)};
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    CDessinHistogramme* d = static_cast<CDessinHistogramme*>(g->piGetDessin());

    explicit CBarresEssai(double dEchelle = 60, int nEspacement = 10, int nSeries = 3) {
        CData& data = g->clGetData();
        for (int s = 1; s <= nSeries; ++s) {
            for (int c = 1; c <= 10; ++c) data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, 10.0 * s + c, 4);
            const wchar_t* noms[] = {L"Nord", L"Sud", L"Est", L"Ouest"};
            data.bSetLabelSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), s, noms[(s - 1) % 4], 4);
        }
        g->clGetParamDessin().stDivers.nEspacement = nEspacement;
        g->SetRectGraphe(tagRECT{0, 50, 600, 250});
        Echelle(dEchelle);
        CAxe& y = g->clGetAxeNoConst(GRF_AXE_VALEURS);
        y.dMin = 0;
        y.dMax = 100;
        y.dPas = 10;
        y.dEchelle = -2;
        y.dOffset = 250;
    }
    void Echelle(double dEchelle) {
        CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 1;
        x.dMax = 10;
        x.dPas = 1;
        x.dEchelle = dEchelle;
        x.dOffset = -0.5 * dEchelle;
        d->vAjusteParams(g);
    }
};

}  // namespace

// The spacing stays while it leaves bars of 5 pixels or more; otherwise it
// goes and the bars fill the cell. Backward axes give negative widths.
TEST(DessinHistogramme, LargeurEtEspacement) {
    struct {
        double dEchelle;
        int nEspacement, nSeries;
        double dLargeur;
        int nEspacementFinal;
    } cas[] = {
        {30, 10, 3, 10, 0},             // (30 - 20) / 3 < 5: the spacing is dropped
        {60, 10, 3, 40.0 / 3, 10},      // kept
        {-30, 10, 3, -10, 0},           // backward, dropped
        {-60, 10, 3, -40.0 / 3, -10},   // backward, kept with the scale's sign
        {12, 0, 3, 4, 0},               // narrow bars without spacing stay narrow
        {60, 30, 3, 20, 0},             // nothing left between the spacings
        {45, 10, 1, 25, 10},
    };
    for (const auto& k : cas) {
        CBarresEssai e(k.dEchelle, k.nEspacement, k.nSeries);
        EXPECT_NEAR(e.d->dGetLargeurBarre(), k.dLargeur, 1e-9) << k.dEchelle << " " << k.nEspacement;
        EXPECT_EQ(e.d->nGetEspacement(), k.nEspacementFinal) << k.dEchelle << " " << k.nEspacement;
    }
    // No series at all: no division by zero.
    CBarresEssai vide(30, 10, 0);
    EXPECT_TRUE(std::isfinite(vide.d->dGetLargeurBarre()));
}

// Categories 1 to 10: n = ceil(10 / step) - 1, high bound (n + 1) step.
TEST(DessinHistogramme, BornesGraduationsCategories) {
    struct {
        double dPas;
        int nDerniere;
        double dMax;
    } cas[] = {{1, 9, 10}, {3, 3, 12}, {4, 2, 12}, {10, 0, 10}, {20, 0, 20}};
    for (const auto& k : cas) {
        CBarresEssai e;
        e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES).dPas = k.dPas;
        IDessinGrapheAvecAxe::STBornesDouble st{1, 10};
        const auto r = e.d->vstCalculeBornesGraduations(e.g, GRF_AXE_CATEGORIES, st);
        EXPECT_EQ(r.nPremier, 0) << k.dPas;
        EXPECT_EQ(r.nDernier, k.nDerniere) << k.dPas;
        EXPECT_EQ(st.dMin, 1) << k.dPas;
        EXPECT_EQ(st.dMax, k.dMax) << k.dPas;
    }
    // A user maximum stays; a step that is no positive number gives one graduation.
    CBarresEssai e;
    e.g->clGetParamDessin().stAxes.bMaxXDefini = 1;
    e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES).dPas = 4;
    IDessinGrapheAvecAxe::STBornesDouble st{1, 10};
    e.d->vstCalculeBornesGraduations(e.g, GRF_AXE_CATEGORIES, st);
    EXPECT_EQ(st.dMax, 10);
    for (const double dPas : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES).dPas = dPas;
        const auto r = e.d->vstCalculeBornesGraduations(e.g, GRF_AXE_CATEGORIES, st);
        EXPECT_EQ(r.nDernier, 0) << dPas;
    }
}

// Scale 60, spacing 10, three bars of 40/3 pixels: category 2's cell runs
// from x 60 to 120, its bars from 70 (series 1), 83.3 (2) and 96.7 (3) to
// 110. Values: series s at category 2 is 10 s + 2, drawn from y 250 up.
TEST(DessinHistogramme, TestDeToucheAuxPointsCalcules) {
    CBarresEssai e;
    struct {
        int x, y;
        int nSerie;  // 0: no hit
    } cas[] = {
        {65, 240, 0},   // in the spacing at the start of the cell
        {115, 240, 0},  // in the spacing at its end
        {71, 240, 1},  {80, 240, 1},  // the whole first bar, up to its right edge
        {86, 240, 2},  {95, 240, 2},  {98, 240, 3}, {109, 240, 3},
        {80, 250 - 2 * 12 + 2, 1},    // just below the top of series 1 (12)
        {80, 250 - 2 * 12 - 8, 1},    // within half a step above it
        {80, 250 - 2 * 18, 0},        // beyond half a step (t = 5)
        {80, 258, 1},                 // within half a step below 0
        {80, 262, 0},                 // further below
        {-100, 240, 0},               // before the first category
        {700, 240, 0},                // after the last
    };
    for (const auto& k : cas) {
        CGrapheInfoXY info;
        e.d->vGetInfoXY(e.g, CPoint2D(k.x, k.y), -1, info);
        if (k.nSerie == 0) {
            EXPECT_EQ(info.nSerie, -1) << k.x << "," << k.y;
            EXPECT_TRUE(std::isnan(info.adValeurs[0])) << k.x << "," << k.y;
            continue;
        }
        EXPECT_EQ(info.nSerie, k.nSerie) << k.x << "," << k.y;
        EXPECT_EQ(info.nCategorie, 2) << k.x << "," << k.y;
        EXPECT_EQ(info.adValeurs[0], 10.0 * k.nSerie + 2) << k.x << "," << k.y;
    }
    // A zero scale (no drawing yet) hits nothing.
    e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES).dEchelle = 0;
    CGrapheInfoXY info;
    e.d->vGetInfoXY(e.g, CPoint2D(80, 240), -1, info);
    EXPECT_EQ(info.nSerie, -1);
}

// The middle of each bar, and of its height.
TEST(DessinHistogramme, PositionPixelAuMilieuDesBarres) {
    CBarresEssai e;
    struct {
        int nSerie, nCategorie, x, y;
    } cas[] = {{1, 2, 77, 250 - 12}, {2, 2, 90, 250 - 22}, {3, 2, 103, 250 - 32}, {1, 10, 557, 250 - 20}};
    for (const auto& k : cas) {
        CPoint2D pt;
        ASSERT_TRUE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, k.nSerie, k.nCategorie,
                                            pt, nullptr));
        EXPECT_EQ(pt.x, k.x) << k.nSerie << "/" << k.nCategorie;
        EXPECT_EQ(pt.y, k.y) << k.nSerie << "/" << k.nCategorie;
    }
    // No value there: refused with 60023.
    _CXErrorModule6 clErreur;
    CPoint2D pt;
    EXPECT_FALSE(
        e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 2, 11, pt, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 60023u);
    // A turned chart refuses the control's request, answers the language's.
    e.g->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    EXPECT_FALSE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_CONTROLE, 1, 2, pt, nullptr));
    EXPECT_TRUE(e.d->vbGetPositionPixel(e.g, IDessinGrapheAvecAxe::PROVENANCE_LANGAGE_X, 1, 2, pt, nullptr));
}

// Upright bars list the series forwards; horizontal bars (kind 27) from the
// last to the first, as they appear from top to bottom.
TEST(DessinHistogramme, LegendeInverseeEnBarresHorizontales) {
    for (const int eType : {4, 27}) {
        CBarresEssai e;
        e.g->clGetParamDessin().stDivers.eType = eType;
        std::vector<int> items;
        for (int i = 0, n = 0; (i = e.d->vnGetItemLegendeSuivant(e.g, i)) != -1 && n < 10; ++n) items.push_back(i);
        EXPECT_EQ(items, eType == 4 ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{3, 2, 1})) << eType;
        EXPECT_EQ(e.d->vnGetNbItemLegende(e.g), 3);
        EXPECT_STREQ(e.d->vpzGetItemLegende(e.g, 2), L"Sud");
    }
}

// Every occurrence of each placeholder is replaced; the point's own text
// comes before the chart's format.
TEST(DessinHistogramme, BulleBoursePlaceholdersEnDouble) {
    CBarresEssai e;
    e.g->clGetParamDessin().bSetTexte(5, L"[%SERIE%]/[%SERIES%] [%CATEGORIE%] [%MIN%]-[%MAX%] [%MIN%] [%OPEN%][%DEBUT%] [%CLOSE%]");
    CTString s;
    e.d->FormateBulleBourse(e.g, 1, 2, 1, 5, 2, 4, &s);
    EXPECT_STREQ(s.pszGet(), L"Nord/Nord  1-5 1 22 4");
    e.g->clGetData().bSetBulle(1, 2, L"[%FIN%] et [%FIN%]");
    e.d->FormateBulleBourse(e.g, 1, 2, 1, 5, 2, 4, &s);
    EXPECT_STREQ(s.pszGet(), L"4 et 4");
}

// The reference count starts at 1; the last release destroys the drawer.
TEST(DessinHistogramme, CompteDeReferences) {
    IDessinGrapheAvecAxe* pi = pclNouveauDessinGrapheAvecAxe(27);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vAddRef(), 2);
    EXPECT_EQ(pi->vRelease(), 1);
    EXPECT_EQ(pi->vRelease(), 0);  // destroyed (the leak checker sees the rest)
    EXPECT_EQ(pclNouveauDessinGrapheAvecAxe(0), nullptr);
}

namespace {
CAny clTexte(const wchar_t* psz) { return AnyW(psz); }
}  // namespace

// Horizontal steps on a plot 60 pixels wide over categories 1 to 7 labelled
// A, five empty labels, B: a step of 0 shows every category; -1 computes
// the step from the pixel spacing (the same step as without labels, above
// 1 on so narrow a plot); a user step of 2.4 acts as 2, one of 0.3 (0 once
// rounded) is automatic.
TEST(DessinHistogramme, PasHorizontal) {
    struct {
        double dPas;
        bool bLibelles;
        double dAttendu;  // 0: the step from the pixel spacing
    } cas[] = {{0, true, 1}, {-1, true, 0}, {2.4, true, 2}, {0, false, 0}, {0.3, false, 0}};
    double dPixels = 0;
    for (const auto& k : cas) {
        CBarresEssai e;
        e.g->SetRectGraphe(tagRECT{0, 0, 60, 200});
        if (k.bLibelles) {
            e.g->SetLabelCategorie(1, clTexte(L"A"));
            e.g->SetLabelCategorie(7, clTexte(L"B"));
        }
        CAxe& x = e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        x.dMin = 1, x.dMax = 7;
        STGrapheInfoAxes& a = e.g->clGetParamDessin().stAxes;
        a.bPasXAuto = 0;
        a.dPasX = k.dPas;
        const double dPas = e.d->vstCalculePas(e.g).dPasX;
        if (k.dAttendu > 0) {
            EXPECT_EQ(dPas, k.dAttendu) << k.dPas << " " << k.bLibelles;
            continue;
        }
        EXPECT_GT(dPas, 1) << k.dPas << " " << k.bLibelles;
        EXPECT_EQ(std::floor(dPas), dPas);
        if (dPixels == 0) dPixels = dPas;
        EXPECT_EQ(dPas, dPixels) << k.dPas << " " << k.bLibelles;
    }
}

// The value axis always holds 0: all positive values start it at 0, all
// negative values end it there; no value at all gives (0, 0).
TEST(DessinHistogramme, BornesValeursContiennentZero) {
    struct {
        double dDecalage;
        double dMin, dMax;
    } cas[] = {{0, 0, 40}, {-100, -89, 0}};
    for (const auto& k : cas) {
        CBarresEssai e(60, 10, 0);
        for (int s = 1; s <= 3; ++s)
            for (int c = 1; c <= 10; ++c)
                e.g->clGetData().bSetValeur(e.g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, 10.0 * s + c + k.dDecalage,
                                            4);
        const auto st = e.d->vstCalculeBornesOptimales(e.g, GRF_AXE_VALEURS);
        EXPECT_EQ(st.dMin, k.dMin) << k.dDecalage;
        EXPECT_EQ(st.dMax, k.dMax) << k.dDecalage;
        const auto stX = e.d->vstCalculeBornesOptimales(e.g, GRF_AXE_CATEGORIES);
        EXPECT_EQ(stX.dMin, 1);
        EXPECT_EQ(stX.dMax, 10);
    }
    CBarresEssai vide(60, 10, 0);
    const auto st = vide.d->vstCalculeBornesOptimales(vide.g, GRF_AXE_VALEURS);
    EXPECT_EQ(st.dMin, 0);
    EXPECT_EQ(st.dMax, 0);
}

// Neither the point nor the chart gives a stock tooltip: the module's text
// with the category label, then the four values.
TEST(DessinHistogramme, BulleBourseParDefaut) {
    CBarresEssai e;
    e.g->SetLabelCategorie(2, clTexte(L"Mars"));
    e.g->clGetParamDessin().bSetTexte(5, L"");
    CTString s;
    e.d->FormateBulleBourse(e.g, 1, 2, 1, 5, 2, 4, &s);
    const std::wstring t = s.pszGet();
    EXPECT_EQ(t.rfind(L"Mars\r\n", 0), 0u) << std::string(t.begin(), t.end());
    for (const wchar_t* psz : {L"1", L"5", L"2", L"4"}) EXPECT_NE(t.find(psz), std::wstring::npos);
    EXPECT_EQ(t.find(L"[%"), std::wstring::npos);
}

// A second move over the same bar does not rebuild the tooltip; a move to
// an empty place (series and category -1) keeps the last category.
TEST(DessinHistogramme, BulleReconstruiteSeulementAuChangement) {
    CBarresEssai e;
    CGrapheInfoXY& info = e.g->clGetInfoXY();
    e.d->vGetInfoXY(e.g, CPoint2D(90, 240), -1, info);  // series 2, category 2
    ASSERT_EQ(info.nSerie, 2);
    CTString s;
    EXPECT_TRUE(e.d->vbUpdateToolTip(e.g, &s));
    EXPECT_GT(s.nTaille(), 0);
    EXPECT_EQ(e.g->nGetSerieInfo(), 2);
    EXPECT_EQ(e.g->nGetCategorieInfo(), 2);
    EXPECT_FALSE(e.d->vbUpdateToolTip(e.g, &s));
    info.SetValeurInvalide();
    EXPECT_TRUE(e.d->vbUpdateToolTip(e.g, &s));
    EXPECT_EQ(e.g->nGetSerieInfo(), -1);
    EXPECT_EQ(e.g->nGetCategorieInfo(), 2);
}

// Value bounds rounded out to whole steps, and the graduation indexes; a
// step that would give more graduations than the axis has pixels, or that
// is no positive finite number, keeps the bounds and gives one graduation.
TEST(DessinHistogramme, ArrondiDesGraduationsBorne) {
    struct {
        double s, dMin, dMax;
        double dMinAttendu, dMaxAttendu;
        int nPremier, nDernier;
    } cas[] = {
        {10, 3, 47, 0, 50, 0, 5},
        {25, -30, 80, -50, 100, -2, 4},
        {0.5, -0.2, 0.2, -0.5, 0.5, -1, 1},
        {1e-300, 0, 1e300, 0, 1e300, 0, 0},  // 1e600 graduations: refused
        {1, 0, 1000, 0, 1000, 0, 0},         // 1000 graduations on 200 pixels: refused
        {1, 0, 200, 0, 200, 0, 200},         // one per pixel: kept
        {double(NAN), 1, 2, 1, 2, 0, 0},
        {-5, 1, 2, 1, 2, 0, 0},
        {10, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, 0, 0},
    };
    for (const auto& k : cas) {
        IDessinGrapheAvecAxe::STBornesDouble st{k.dMin, k.dMax};
        const auto r = kvgrf::stArrondiGraduations(k.s, st, 200);
        EXPECT_EQ(st.dMin, k.dMinAttendu) << k.s << " " << k.dMax;
        EXPECT_EQ(st.dMax, k.dMaxAttendu) << k.s << " " << k.dMax;
        EXPECT_EQ(r.nPremier, k.nPremier) << k.s << " " << k.dMax;
        EXPECT_EQ(r.nDernier, k.nDernier) << k.s << " " << k.dMax;
    }
}

// The discrete rule of the category axis (curves): categories 1 to 10 with
// step 4 give indexes 0 to 3 and high bound 13 with the round-up setting,
// 0 to 2 and 9 without it.
TEST(DessinHistogramme, BornesGraduationsDiscretesArrondi) {
    for (const bool bArrondi : {true, false}) {
        CBarresEssai e;
        e.g->clGetParamDessin().stAxes.n96 = bArrondi ? 1 : 0;
        e.g->clGetAxeNoConst(GRF_AXE_CATEGORIES).dPas = 4;
        IDessinGrapheAvecAxe::STBornesDouble st{1, 10};
        const auto r = e.d->CDessinGrapheAvecAxeXDiscret::vstCalculeBornesGraduations(e.g, GRF_AXE_CATEGORIES, st);
        EXPECT_EQ(r.nPremier, 0);
        EXPECT_EQ(r.nDernier, bArrondi ? 3 : 2);
        EXPECT_EQ(st.dMin, 1);
        EXPECT_EQ(st.dMax, bArrondi ? 13 : 9);
    }
}
