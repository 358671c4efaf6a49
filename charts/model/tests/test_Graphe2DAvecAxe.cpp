// The model side of the 2D chart with axes: screen transforms, their
// inverses, origins, split rectangles, label sides, graduation values and
// the bounded graduation count; the pixel helper; the hit-test result, the
// simple category walk and animation values.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "charts/entree/ErreurModule6.h"
#include "base/values/Any.h"
#include "charts/drawing/DessinGrapheAvecAxe.h"
#include "charts/format/MasqueAutoGraphe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/GrapheTypes.h"
#include "charts/model/IterateurCategorie.h"
#include "charts/model/PixelGraphe.h"
#include "base/testing/PeerTool.h"
#include "charts/testing/ServicesEssai.h"

namespace {

// A drawer of the smallest kind: the base rules, values between
// graduations (bars) or on them as asked, one series per item.
class CDessinEssai2D : public CDessinGrapheAvecAxeBase {
public:
    explicit CDessinEssai2D(int ePositionnement) : m_ePositionnement(ePositionnement) {}
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe*, eGRAPHEAXE) override { return {}; }
    int veGetPositionnementValeurs(CGraphe2DAvecAxe*) override { return m_ePositionnement; }
    void vDessine(CGraphe2DAvecAxe*) override {}
    STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe*, eGRAPHEAXE) const override { return {}; }
    int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe*, eGRAPHEAXE) override { return 0; }
    void vGetInfoXY(CGraphe2DAvecAxe*, const CPoint2D& pt, int, CGrapheInfoXY& cl) override {
        ++nRecherches;
        cl.nSerie = 1;
        cl.nCategorie = pt.x;
        cl.adValeurs[0] = 2.5;
    }
    bool vbGetPositionPixel(const CGraphe2DAvecAxe*, EProvenanceInfo, int, int, CPoint2D&, CXError*) override {
        return false;
    }
    bool vbValeursXY(CGraphe2DAvecAxe*) override { return false; }
    int vnNbBarres(CGraphe2DAvecAxe*) override { return 1; }
    bool vbBarresSuperposees() override { return false; }
    bool vbUpdateToolTip(CGraphe2DAvecAxe*, CTString*) override { return false; }
    int vnGetPasSerie(const CGraphe2DAvecAxe*, int) const override { return 1; }
    int veGetTypeGraphique() override { return 4; }
    int nRecherches = 0;

private:
    int m_ePositionnement;
};

// A chart of kind 4 over the plot rectangle (10, 20, 310, 220): 300 wide,
// 200 high.
struct STGraphe {
    explicit STGraphe(int ePositionnement, int eType = 4) : pclDessin(new CDessinEssai2D(ePositionnement)) {
        pcl = std::make_unique<CGraphe2DAvecAxe>(pclDessin, DESSIN_HISTOGRAMME);
        pcl->clGetParamDessin().stDivers.eType = eType;
        pcl->SetRectGraphe(tagRECT{10, 20, 310, 220});
    }
    void Bornes(double dXMin, double dXMax, double dYMin, double dYMax) {
        CAxe& x = pcl->clGetAxeNoConst(GRF_AXE_CATEGORIES);
        CAxe& y = pcl->clGetAxeNoConst(GRF_AXE_VALEURS);
        x.dMin = dXMin, x.dMax = dXMax, y.dMin = dYMin, y.dMax = dYMax;
    }
    // Crossings then origin, as a drawing computes them.
    void Origine() {
        pcl->CalculeAxeX();
        pcl->CalculeAxeY();
        pcl->CalculeOrigine();
    }
    CDessinEssai2D* pclDessin;
    std::unique_ptr<CGraphe2DAvecAxe> pcl;
};

}  // namespace

// floor(v + 0.5), within plus or minus 2^30; not a number is no point.
TEST(Graphe2DAvecAxe, ConversionPixelArrondiEtBornee) {
    const struct {
        double v;
        int32_t n;
    } cas[] = {{2.5, 3},   {-2.5, -2}, {2.49, 2}, {-0.5, 0}, {1e300, 1 << 30}, {-1e300, -(1 << 30)},
               {INFINITY, 1 << 30}, {-INFINITY, -(1 << 30)}, {2147483647.0, 1 << 30}};
    for (const auto& c : cas) EXPECT_EQ(kvgrf::nPixelDepuisDouble(c.v), c.n) << c.v;
    int32_t n = 7;
    EXPECT_FALSE(kvgrf::bPixelDepuisDouble(std::numeric_limits<double>::quiet_NaN(), &n));
    EXPECT_EQ(n, 7);
}

// Bars from category 1 to 10 over 300 pixels: 30 pixels a category, the
// first half a category from the left edge; values 0 to 100 over 200
// pixels upwards. The origin stands at the plot's left bottom corner.
TEST(Graphe2DAvecAxe, TransformeLineaireEtOrigine) {
    STGraphe g(1);
    g.Bornes(1, 10, 0, 100);
    g.Origine();
    const CGraphe2DAvecAxe& c = *g.pcl;
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_CATEGORIES).dEchelle, 30);
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_CATEGORIES).dOffset, -5);
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_VALEURS).dEchelle, -2);
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_VALEURS).dOffset, 220);
    EXPECT_EQ(c.nXToScreen(1), 25);
    EXPECT_EQ(c.nXToScreen(10), 295);
    EXPECT_EQ(c.nYToScreen(50, 0), 120);
    EXPECT_EQ(c.ptGetOrigine(), CPoint2D(10, 220));
    // The category axis vertical: the same transforms, the point swapped.
    g.pcl->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    g.pcl->CalculeOrigine();
    // Categories now run along the height (bottom up), values along the width.
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_CATEGORIES).dEchelle, -20);
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_VALEURS).dEchelle, 3);
    EXPECT_EQ(c.stXYToScreen(1, 50, 0), CPoint2D(160, 210));
    // One category only: the whole width for it.
    g.pcl->clGetParamDessin().stDivers.bHorizontalCategorie = 1;
    g.Bornes(3, 3, 0, 100);
    g.pcl->CalculeOrigine();
    EXPECT_DOUBLE_EQ(c.clGetAxe(GRF_AXE_CATEGORIES).dEchelle, 300);
    EXPECT_EQ(c.nXToScreen(3), 160);
}

// Linear and logarithmic transforms and their inverses: a value goes to its
// pixel and back (to the pixel's precision).
TEST(Graphe2DAvecAxe, AllerRetourLineaireEtLogarithmique) {
    STGraphe g(0);
    const struct {
        bool bLog;
        double dMin, dMax, v;
        int nPixel;
    } cas[] = {
        {false, 0, 100, 0, 220},   {false, 0, 100, 100, 20},  {false, 0, 100, 37, 146},
        {false, -50, 50, 0, 120},  {false, -50, 50, -50, 220}, {true, 1, 1000, 1, 220},
        {true, 1, 1000, 10, 153},  {true, 1, 1000, 1000, 20},  {true, 1, 1000, 100, 87},
        // L(0) = -1: the position of 0.1; a negative value is placed at its
        // magnitude.
        {true, 1, 1000, 0, 287},   {true, 1, 1000, -10, 153},
    };
    for (const auto& c : cas) {
        g.pcl->clGetParamDessin().stDivers.bLogarithmique = c.bLog;
        g.Bornes(0, 10, c.dMin, c.dMax);
        g.pcl->CalculeOrigine();
        const int n = g.pcl->nYToScreen(c.v, 0);
        EXPECT_EQ(n, c.nPixel) << c.v << (c.bLog ? " log" : "");
        const double dRetour = g.pcl->dScreenToY(n, 0);
        const double dAttendu = c.bLog ? (c.v == 0 ? 0.1 : std::fabs(c.v)) : c.v;
        const double dTolerance = c.bLog ? dAttendu * 0.04 : 0.5;
        EXPECT_NEAR(dRetour, dAttendu, dTolerance) << c.v;
    }
    for (int x : {10, 40, 160, 310}) EXPECT_EQ(g.pcl->nXToScreen(g.pcl->dScreenToX(x)), x);
}

// The secondary flag reads the secondary axis only when the chart shows one.
TEST(Graphe2DAvecAxe, SansAxeSecondaireLeFlagLitLAxeDesValeurs) {
    STGraphe g(0);
    g.Bornes(0, 10, 0, 100);
    g.pcl->CalculeOrigine();
    CAxe& s = g.pcl->clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE);
    s.dEchelle = 0.001, s.dOffset = 1e9;  // never computed: would be garbage
    EXPECT_DOUBLE_EQ(g.pcl->dScreenToY(120, 1), 50);
    EXPECT_EQ(g.pcl->nYToScreen(50, 1), 120);
    // Zero scales answer 0 from the inverse conversions.
    g.pcl->clGetAxeNoConst(GRF_AXE_CATEGORIES).dEchelle = 0;
    g.pcl->clGetAxeNoConst(GRF_AXE_VALEURS).dEchelle = 0;
    EXPECT_EQ(g.pcl->dScreenToX(100), 0);
    EXPECT_EQ(g.pcl->dScreenToY(100, 0), 0);
    // Absurd bounds and values: pixels stay within the bound.
    g.Bornes(0, 1e-300, -1e300, 1e300);
    g.pcl->CalculeOrigine();
    EXPECT_EQ(g.pcl->nXToScreen(1e300), 1 << 30);
    EXPECT_EQ(g.pcl->nYToScreen(INFINITY, 0), -(1 << 30));
    EXPECT_EQ(g.pcl->nYToScreen(NAN, 0), -(1 << 30));
}

// Equal scales: on a plot wider than high with equal ranges, the
// horizontal scale comes down to the vertical one; signs are kept.
TEST(Graphe2DAvecAxe, EchellesEgales) {
    STGraphe g(0);
    g.Bornes(0, 10, 0, 10);
    g.pcl->clGetParamDessin().stDivers.n344 = 1;
    g.pcl->CalculeOrigine();
    EXPECT_DOUBLE_EQ(g.pcl->clGetAxe(GRF_AXE_CATEGORIES).dEchelle, 20);
    EXPECT_DOUBLE_EQ(g.pcl->clGetAxe(GRF_AXE_VALEURS).dEchelle, -20);
    g.pcl->clGetParamDessin().stDivers.n344 = 0;
    g.pcl->CalculeOrigine();
    EXPECT_DOUBLE_EQ(g.pcl->clGetAxe(GRF_AXE_CATEGORIES).dEchelle, 30);
}

// Secondary mode 2 on the two-sided bar chart: the plot split in halves;
// values-axis 10 at b0 and 110 at b1 of the top half, secondary 10 at q1
// and 110 at q0 of the bottom half, mirroring each other.
TEST(Graphe2DAvecAxe, AxeSecondaireModeDeuxMiroir) {
    STGraphe g(0, 40);
    CGraphe2DAvecAxe& c = *g.pcl;
    c.clGetParamDessin().stDivers.eModeAxeSecondaire = 2;
    ASSERT_TRUE(c.clGetData().bSetValeur(c.piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1, 5, -1));
    ASSERT_TRUE(c.clGetData().bSetAxeSecondaireSerie(c.piGetPaletteCouleur(PROVENANCE_SERIE), 1, true, -1));
    ASSERT_EQ(c.eGetAxeSecondaire(), 2);
    g.Bornes(0, 10, 10, 110);
    c.clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE).dMin = 10;
    c.clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE).dMax = 110;
    // Before the origins are known: halves of the 200 pixels.
    const tagRECT rcP = c.clGetRectCourantPrimaire(), rcQ = c.clGetRectCourantSecondaire();
    EXPECT_EQ(rcP.top, 20);
    EXPECT_EQ(rcP.bottom, 120);
    EXPECT_EQ(rcQ.top, 120);
    EXPECT_EQ(rcQ.bottom, 220);
    c.CalculeOrigine();
    EXPECT_EQ(c.nYToScreen(10, 0), 120);  // b0: bottom of the top half
    EXPECT_EQ(c.nYToScreen(110, 0), 20);  // b1
    EXPECT_EQ(c.nYToScreen(10, 1), 120);  // q1: top of the bottom half
    EXPECT_EQ(c.nYToScreen(110, 1), 220);  // q0
    EXPECT_NEAR(c.dScreenToY(170, 1), 60, 1e-9);
    // Once the origins are known, each half ends at its origin.
    c.SetOriginePourTest(CPoint2D(10, 118), CPoint2D(10, 123));
    EXPECT_EQ(c.clGetRectCourantPrimaire().bottom, 118);
    EXPECT_EQ(c.clGetRectCourantSecondaire().top, 123);
    EXPECT_EQ(c.nGetPosBasOrigineAxeDonnee(), 123);
    EXPECT_EQ(c.nGetPosHautOrigineAxeDonnee(), 118);
    // Categories vertical: the values axis takes the right half, the
    // secondary axis the left one.
    c.clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    c.SetOriginePourTest(CPoint2D(0, 0), CPoint2D(0, 0));
    const tagRECT rcPV = c.clGetRectCourantPrimaire(), rcQV = c.clGetRectCourantSecondaire();
    EXPECT_EQ(rcPV.left, 160);
    EXPECT_EQ(rcPV.right, 310);
    EXPECT_EQ(rcQV.left, 10);
    EXPECT_EQ(rcQV.right, 160);
}

// The values axis at the category maximum (-20002) with bars from 1 to
// 10: it stands at category 11 and its texts go to the right.
TEST(Graphe2DAvecAxe, AxeDesValeursAuMaximumEtCotesDesTextes) {
    STGraphe g(1);
    g.Bornes(1, 10, 0, 100);
    g.pcl->clGetParamDessin().stAxes.nPositionAxeAutre = GRF_POSITION_AXE_MAX;
    g.Origine();
    EXPECT_DOUBLE_EQ(g.pcl->clGetAxe(GRF_AXE_VALEURS).dPosition, 11);
    g.pcl->CalculePositionGraduation();
    EXPECT_TRUE(g.pcl->bGetLabelsADroite());
    EXPECT_FALSE(g.pcl->bGetLabelsAuDessus());
    // The category axis at the values maximum: its texts above.
    g.pcl->clGetParamDessin().stAxes.nPositionAxeAutre = 0;
    g.pcl->clGetParamDessin().stAxes.nPositionAxe1 = GRF_POSITION_AXE_MAX;
    g.Origine();
    g.pcl->CalculePositionGraduation();
    EXPECT_TRUE(g.pcl->bGetLabelsAuDessus());
    EXPECT_FALSE(g.pcl->bGetLabelsADroite());
    // Values running down invert the side.
    g.pcl->clGetParamDessin().stDivers.bVerticalVersHaut = 0;
    g.pcl->CalculePositionGraduation();
    EXPECT_FALSE(g.pcl->bGetLabelsAuDessus());
}

// Logarithmic graduations: one per decade from the range of logarithms.
TEST(Graphe2DAvecAxe, GraduationsLogarithmiques) {
    STGraphe g(0);
    g.pcl->clGetParamDessin().stDivers.bLogarithmique = 1;
    CAxe& y = g.pcl->clGetAxeNoConst(GRF_AXE_VALEURS);
    const struct {
        double dMin, dMax;
        int nPremiere, nDerniere, i;
        double dAttendu;
    } cas[] = {{1, 1000, 0, 3, 1, 10}, {1, 1000, 0, 3, 2, 100}, {1, 1000, 0, 3, 3, 1000},
               {1, 500, 0, 2, 1, 10},  {1, 1000, 0, 3, 0, 1},   {5, 5, 0, 0, 0, 5}};
    for (const auto& c : cas) {
        y.dMin = c.dMin, y.dMax = c.dMax, y.nPremiereGraduation = c.nPremiere, y.nDerniereGraduation = c.nDerniere;
        EXPECT_DOUBLE_EQ(g.pcl->dGradY(c.i, 0), c.dAttendu) << c.dMax << " " << c.i;
    }
    // Linear: i x step between the ends.
    g.pcl->clGetParamDessin().stDivers.bLogarithmique = 0;
    y.dMin = -3, y.dMax = 47, y.dPas = 10, y.nPremiereGraduation = -1, y.nDerniereGraduation = 5;
    EXPECT_DOUBLE_EQ(g.pcl->dGradY(-1, 0), -3);
    EXPECT_DOUBLE_EQ(g.pcl->dGradY(2, 0), 20);
    EXPECT_DOUBLE_EQ(g.pcl->dGradY(5, 0), 47);
}

// A step fixed at 1e-300 on a range of 1e300 would ask for 1e600
// graduations: the count stays within the axis's pixels.
TEST(Graphe2DAvecAxe, NombreDeGraduationsBorne) {
    STGraphe g(0);
    g.Bornes(0, 10, -1e300, 1e300);
    CAxe& y = g.pcl->clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dPas = 1e-300;
    g.pcl->CalculeGraduationY();
    const int64_t nNb = int64_t(y.nDerniereGraduation) - y.nPremiereGraduation;
    EXPECT_GE(nNb, 1);
    EXPECT_LE(nNb, 200);
    EXPECT_TRUE(std::isfinite(y.dPas));
    // A sound step keeps its graduations.
    g.Bornes(0, 10, 0, 100);
    y.dPas = 20;
    g.pcl->CalculeGraduationY();
    EXPECT_EQ(y.nPremiereGraduation, 0);
    EXPECT_EQ(y.nDerniereGraduation, 5);
}

// The simple walk: forwards, reversed, and stopping at the 32-bit end.
TEST(Graphe2DAvecAxe, ParcoursSimpleDesCategories) {
    STGraphe g(1);
    auto parcours = [](IIterateurCategorie* pi) {
        std::vector<int> v;
        for (; pi->vbIteratorValid() && v.size() < 10; pi->vIteratorNext()) v.push_back(pi->vnIteratorGetValue());
        return v;
    };
    IIterateurCategorie* pi = g.pcl->DemarreParcoursCategorie(1, 1, 3, 0);
    EXPECT_EQ(parcours(pi), (std::vector<int>{1, 2, 3}));
    pi->vReverse(1);
    EXPECT_EQ(parcours(pi), (std::vector<int>{3, 2, 1}));
    int a = 0, b = 0;
    EXPECT_FALSE(pi->vbGetCategorieRange(a, b));
    pi->vRelease();
    pi = g.pcl->DemarreParcoursCategorie(1, INT32_MAX - 1, INT32_MAX, 0);
    EXPECT_EQ(parcours(pi), (std::vector<int>{INT32_MAX - 1, INT32_MAX}));
    pi->vRelease();
    pi = g.pcl->DemarreParcoursCategorie(1, INT32_MIN, INT32_MIN + 1, 0);
    pi->vReverse(1);
    EXPECT_EQ(parcours(pi), (std::vector<int>{INT32_MIN + 1, INT32_MIN}));
    pi->vRelease();
    // An empty range gives nothing.
    pi = g.pcl->DemarreParcoursCategorie(1, 5, 4, 0);
    EXPECT_TRUE(parcours(pi).empty());
    pi->vRelease();
}

// With 4 animation steps at step 2 a value going from 10 to 20 is drawn as
// 15; the last step ends the animation and keeps the values.
TEST(Graphe2DAvecAxe, ValeursAnimees) {
    STGraphe g(1);
    CGraphe2DAvecAxe& c = *g.pcl;
    IPaletteCouleurGraphe* p = c.piGetPaletteCouleur(PROVENANCE_SERIE);
    ASSERT_TRUE(c.clGetData().bSetValeur(p, 1, 1, 10, -1));
    c.vSauveAnciennesValeurs();
    ASSERT_TRUE(c.clGetData().bSetValeur(p, 1, 1, 20, -1));
    c.SetNbEtapeAnim(4);
    c.SetEtapeAnimCourante(2);
    double d = 0;
    ASSERT_TRUE(c._vCalculeValeurAnim(1, 1, &d));
    EXPECT_DOUBLE_EQ(d, 15);
    // A series without previous value starts from 0.
    ASSERT_TRUE(c.clGetData().bSetValeur(p, 2, 1, 8, -1));
    ASSERT_TRUE(c._vCalculeValeurAnim(2, 1, &d));
    EXPECT_DOUBLE_EQ(d, 4);
    c.SetEtapeAnimCourante(4);
    EXPECT_EQ(c.nGetEtapeAnimCourante(), -1);
    ASSERT_TRUE(c._vCalculeValeurAnim(1, 1, &d));
    EXPECT_DOUBLE_EQ(d, 20);
    EXPECT_FALSE(c._vCalculeValeurAnim(3, 1, &d));
}

// The hit-test result: the current information before any search fails
// with 60026; the value of a third series on a one-series kind with 60029;
// the same point is not searched twice.
TEST(Graphe2DAvecAxe, InformationSousUnPoint) {
    STGraphe g(1);
    CGrapheInfoXY& info = g.pcl->clGetInfoXY();
    CAny cl;
    _CXErrorModule6 err;
    EXPECT_FALSE(info.bGetInfoXYCourant(GRF_INFOXY_SERIE, &cl, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), GRFERR_INFOXY_SANS_RECHERCHE);
    _CXErrorModule6 err2;
    EXPECT_FALSE(info.bGetInfoXY(5, 6, GRF_INFOXY_VALEUR3, &cl, &err2));
    EXPECT_EQ(err2.nGetUserErrorCode(), unsigned(GRFERR_INFO_INDISPONIBLE));
    EXPECT_FALSE(info.bGetInfoXY(5, 6, GRF_INFOXY_LABEL, &cl, nullptr));
    EXPECT_FALSE(info.bGetInfoXY(5, 6, 7, &cl, nullptr));
    ASSERT_TRUE(info.bGetInfoXY(5, 6, GRF_INFOXY_CATEGORIE, &cl, nullptr));
    int32_t n = 0;
    cl.nGetI4(&n);
    EXPECT_EQ(n, 5);
    ASSERT_TRUE(info.bGetInfoXY(5, 6, GRF_INFOXY_VALEUR1, &cl, nullptr));
    double d = 0;
    cl.nGetREAL(&d);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_EQ(g.pclDessin->nRecherches, 1);
    ASSERT_TRUE(info.bGetInfoXYCourant(GRF_INFOXY_SERIE, &cl, nullptr));
    cl.nGetI4(&n);
    EXPECT_EQ(n, 1);
    // The category axis vertical: x and y exchanged.
    g.pcl->clGetParamDessin().stDivers.bHorizontalCategorie = 0;
    ASSERT_TRUE(info.bGetInfoXY(5, 6, GRF_INFOXY_CATEGORIE, &cl, nullptr));
    cl.nGetI4(&n);
    EXPECT_EQ(n, 6);
}

// The automatic values step, the graduation numbers, the widened bounds and
// their pixels over a table of ranges, against a python3 reading of the
// step rule, the graduation rounding and the screen transform.
TEST(Graphe2DAvecAxe, PasEtGraduationsContrePython) {
    const double cas[][2] = {{0, 100},     {0, 1},       {-37, 1234}, {0.001, 0.0042}, {-5e6, 3e7},
                             {0, 7},       {-1, -0.25},  {0, 1e300},  {-123.456, 0.5}, {2, 3},
                             {1e-9, 2e-9}, {-1e12, 1e12}};
    std::ostringstream nous, args;
    nous.precision(17);
    args.precision(17);
    for (const auto& c : cas) {
        STGraphe g(0);
        CGraphe2DAvecAxe& gr = *g.pcl;
        // One value that is not whole: no whole steps.
        ASSERT_TRUE(gr.clGetData().bSetValeur(gr.piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1, 0.5, -1));
        gr.clGetParamDessin().bSetTexte(GRF_TEXTE_MASQUE_ORDONNEES, nullptr);
        g.Bornes(1, 10, c[0], c[1]);
        gr.CalculePas();
        gr.CalculeGraduationY();
        gr.CalculeOrigine();
        const CAxe& y = gr.clGetAxe(GRF_AXE_VALEURS);
        nous << y.dPas << " " << y.nPremiereGraduation << " " << y.nDerniereGraduation << " " << y.dMin << " "
             << y.dMax << " " << gr.nYToScreen(y.dMin, 0) << " " << gr.nYToScreen(y.dMax, 0) << " "
             << gr.nYToScreen((c[0] + c[1]) / 2, 0) << "\n";
        args << " " << c[0] << " " << c[1] << " " << (gr.bGetPasOptimiseY() ? 1 : 0);
    }
    std::vector<std::string> python;
    ASSERT_TRUE(bPeerPythonMots(
        "import math, sys\n"
        "def pas2(e, m, dix):\n"
        "    e = abs(e)\n"
        "    if not (e > 0) or math.isinf(e): return 1.0\n"
        "    p = math.pow(10.0, math.ceil(math.log10(m / (5 * e))))\n"
        "    if e * p > m: return p\n"
        "    if e * 2 * p > m: return 2 * p\n"
        "    if dix and not (e * 5 * p > m): return 10 * p\n"
        "    return 5 * p\n"
        "def pas(r, m, l, dix): return 1.0 if r == 0 else pas2(l / r, m, dix)\n"
        "def px(v): return math.floor(v + 0.5)\n"
        "a = sys.argv[1:]\n"
        "for i in range(0, len(a), 3):\n"
        "    lo, hi, dix = float(a[i]), float(a[i + 1]), int(a[i + 2])\n"
        "    s = pas(hi - lo, 25, 200, dix)\n"
        "    n0, n1 = math.floor(lo / s), math.ceil(hi / s)\n"
        "    lo2, hi2 = n0 * s, n1 * s\n"
        "    e = -200 / (hi2 - lo2) if hi2 > lo2 else -200.0\n"
        "    o = 220 - lo2 * e\n"
        "    print(repr(s), n0, n1, repr(lo2), repr(hi2), px(lo2 * e + o), px(hi2 * e + o), px((lo + hi) / 2 * e + o))\n",
        args.str(), python));
    std::istringstream a(nous.str());
    size_t i = 0;
    for (std::string m; a >> m; ++i) {
        ASSERT_LT(i, python.size());
        if (i % 8 == 0 || (i % 8 >= 3 && i % 8 <= 4)) {
            const double x = std::stod(m), yp = std::stod(python[i]);
            EXPECT_NEAR(x, yp, 1e-12 * std::fabs(yp)) << "mot " << i;
        } else {
            EXPECT_EQ(m, python[i]) << "mot " << i;
        }
    }
    EXPECT_EQ(i, python.size());
}

// User bounds over the drawer's: the category bounds (each end moves the
// other when they cross), values bounds with a maximum below the minimum,
// the secondary range following a values change in proportion, and the
// shared range of the two-sided bar chart.
TEST(Graphe2DAvecAxe, BornesUtilisateur) {
    const struct {
        const char* pszNom;
        int eType;
        int bMinX, bMaxX;
        double dMinX, dMaxX;
        int bY;
        double dMinY, dMaxY;
        double aAttendu[6];  // Xmin, Xmax, Ymin, Ymax, Smin, Smax
    } cas[] = {
        {"max X", 27, 0, 1, 0, 5, 0, 0, 0, {1, 5, 0, 100, 0, 10}},
        {"min X", 27, 1, 0, 7, 0, 0, 0, 0, {7, 10, 0, 100, 0, 10}},
        {"min X above max X", 27, 1, 1, 7, 3, 0, 0, 0, {7, 7, 0, 100, 0, 10}},
        {"Y max below min", 4, 0, 0, 0, 0, 1, 5, 2, {1, 10, 5, 5, 0, 10}},
        {"secondary follows", 27, 0, 0, 0, 0, 1, 0, 50, {1, 10, 0, 50, 0, 5}},
        {"two-sided shared", 40, 0, 0, 0, 0, 0, 0, 0, {1, 10, -20, 100, -20, 100}},
    };
    for (const auto& c : cas) {
        STGraphe g(1, c.eType);
        CGraphe2DAvecAxe& gr = *g.pcl;
        IPaletteCouleurGraphe* p = gr.piGetPaletteCouleur(PROVENANCE_SERIE);
        ASSERT_TRUE(gr.clGetData().bSetValeur(p, 1, 1, 5, -1));
        ASSERT_TRUE(gr.clGetData().bSetAxeSecondaireSerie(p, 1, true, -1));
        STGrapheInfoAxes& st = gr.clGetParamDessin().stAxes;
        st.bMinXDefini = c.bMinX, st.dMinX = c.dMinX, st.bMaxXDefini = c.bMaxX, st.dMaxX = c.dMaxX;
        st.bBornesYDefinies = c.bY, st.dMinY = c.dMinY, st.dMaxY = c.dMaxY;
        g.Bornes(1, 10, 0, 100);
        CAxe& s = gr.clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE);
        s.dMin = c.eType == 40 ? -20 : 0;
        s.dMax = c.eType == 40 ? 50 : 10;
        gr.ChangeBorne();
        const double aLu[6] = {gr.clGetAxe(1).dMin, gr.clGetAxe(1).dMax, gr.clGetAxe(0).dMin,
                               gr.clGetAxe(0).dMax, s.dMin, s.dMax};
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(aLu[i], c.aAttendu[i]) << c.pszNom << " " << i;
    }
}

// Secondary mode 1: a second scale over the same plot, its crossing half a
// category right of the last bar; the origin's category follows the
// values-axis crossing half a category to the left.
TEST(Graphe2DAvecAxe, AxeSecondaireModeUn) {
    STGraphe g(1, 27);
    CGraphe2DAvecAxe& c = *g.pcl;
    IPaletteCouleurGraphe* p = c.piGetPaletteCouleur(PROVENANCE_SERIE);
    ASSERT_TRUE(c.clGetData().bSetValeur(p, 1, 1, 5, -1));
    ASSERT_TRUE(c.clGetData().bSetAxeSecondaireSerie(p, 1, true, -1));
    ASSERT_EQ(c.eGetAxeSecondaire(), 1);
    c.clGetParamDessin().stDivers.bHorizontalCategorie = 1;
    g.Bornes(1, 10, 0, 100);
    c.clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE).dMin = 0;
    c.clGetAxeNoConst(GRF_AXE_VALEURS_SECONDAIRE).dMax = 10;
    g.Origine();
    // The secondary axis stands at the category maximum: x 295 + 15.
    EXPECT_EQ(c.ptGetOrigineSecondaire(), CPoint2D(310, 220));
    EXPECT_EQ(c.ptGetOrigine(), CPoint2D(10, 220));
    EXPECT_EQ(c.nYToScreen(5, 1), 120);
    EXPECT_EQ(c.nYToScreen(5, 0), 210);
    EXPECT_NEAR(c.dScreenToY(120, 1), 5, 1e-12);
}

// Screen points back to chart values by kind, and the axis ends in pixels
// as the language's point query asks them.
TEST(Graphe2DAvecAxe, PointEcranVersGrapheEtBornesEnPixels) {
    STGraphe g(1);
    g.Bornes(1, 10, 0, 100);
    g.Origine();
    CGraphe2DAvecAxe& c = *g.pcl;
    const struct {
        int eType;
        bool bRepond;
        double dAttendu;
    } cas[] = {{GRF_COORD_X, true, 3.5}, {GRF_COORD_Y, true, 40}, {GRF_COORD_Y_SECONDAIRE, true, 40},
               {GRF_COORD_CATEGORIE, true, 4}, {0, false, 0}, {-5, false, 0}};
    for (const auto& k : cas) {
        double d = -1;
        EXPECT_EQ(c.vbCoordEcranVersGraphe(CPoint2D(100, 140), k.eType, d), k.bRepond) << k.eType;
        if (k.bRepond) EXPECT_DOUBLE_EQ(d, k.dAttendu) << k.eType;
    }
    // Category -2.5 is category -3 (halves away from 0), 2.5 is 3.
    double d = 0;
    ASSERT_TRUE(c.vbCoordEcranVersGraphe(CPoint2D(-80, 0), GRF_COORD_CATEGORIE, d));
    EXPECT_EQ(d, -3);
    ASSERT_TRUE(c.vbCoordEcranVersGraphe(CPoint2D(70, 0), GRF_COORD_CATEGORIE, d));
    EXPECT_EQ(d, 3);
    const struct {
        int nSerie, nCategorie;
        bool bRepond;
        int32_t n;
    } bornes[] = {{-10001, -20001, true, 25}, {-10001, -20002, true, 295}, {-10002, -20001, true, 220},
                  {-10002, -20002, true, 20},  {-10001, 3, false, 0}};
    for (const auto& b : bornes) {
        CAny cl;
        _CXErrorModule6 err;
        EXPECT_EQ(c.bGetInfoPointSerie(0, 0, b.nSerie, b.nCategorie, &cl, &err), b.bRepond) << b.nSerie;
        if (!b.bRepond) continue;
        int32_t n = 0;
        cl.nGetI4(&n);
        EXPECT_EQ(n, b.n) << b.nSerie << " " << b.nCategorie;
    }
}

namespace {
// The model steps of one drawing, in the drawing's order, on the bar
// chart that the factory builds (its real drawer).
void EtapesModele(CGraphe2DAvecAxe& c) {
    c.CopieParamPourDessin();
    c.SetRectGraphe(tagRECT{10, 20, 310, 220});
    c.SetOriginePourTest(CPoint2D(0, 0), CPoint2D(0, 0));
    c.CalculeBornes();
    c.ChangeBorne();
    c.CalculePas();
    c.CalculeGraduationX();
    c.CalculeGraduationY();
    c.CalculeAxeX();
    c.CalculeAxeY();
    c.CalculeCategoriesVisibles();
    c.CalculeOrigine();
    c.CalculePositionGraduation();
}
}  // namespace

// Bad data on the factory's bar chart: all-equal values, one category, no
// series, every value missing, a logarithmic axis with negative values,
// categories far apart, absurd values. Each gives finite scales or bounded
// pixels, a bounded graduation count, and no crash.
TEST(Graphe2DAvecAxe, DonneesDefavorables) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* pszNom;
        bool bLog;
        std::vector<std::array<double, 3>> valeurs;  // series, category, value
        double dPas = 0;  // user step of both axes; 0 automatic
        double dBorneY = 0;  // user values bounds [b, b] when not 0
    } cas[] = {
        {"equal", false, {{1, 1, 7}, {1, 2, 7}, {1, 3, 7}}},
        {"one category", false, {{1, 4, 3}}},
        {"no series", false, {}},
        {"all missing", false, {{1, 1, NaN}, {1, 2, NaN}}},
        {"log negative", true, {{1, 1, -50}, {1, 2, 0}, {1, 3, 200}}},
        {"far apart", false, {{1, 1, 2}, {1, 8000000, 5}}},
        {"absurd", false, {{1, 1, 1e300}, {1, 2, -1e300}, {2, 1, 1e-300}}},
        // The step the application fixed at 1e-300 (and 1e-300 across the
        // categories) on a range of 1e300.
        {"tiny user step", false, {{1, 1, 1e300}, {1, 2, -1e300}}, 1e-300},
        // User values bounds of one value far from 0.
        {"far empty user range", false, {{1, 1, 3}}, 0, 1e300},
        {"far empty user range, log", true, {{1, 1, 3}}, 0, -1e300},
    };
    for (const auto& k : cas) {
        std::unique_ptr<Graphe> pg(Graphe::s_pclNewGraphe(4));
        CGraphe2DAvecAxe* pc = pg->vpclCastToGraphe2DAvecAxe();
        ASSERT_NE(pc, nullptr);
        IPaletteCouleurGraphe* p = pc->piGetPaletteCouleur(PROVENANCE_SERIE);
        for (const auto& v : k.valeurs)
            if (!std::isnan(v[2])) pc->clGetData().bSetValeur(p, int(v[0]), int(v[1]), v[2], -1);
        pc->clGetParamDemande().stDivers.bLogarithmique = k.bLog;
        if (k.dBorneY != 0) pc->SetOrigine(k.dBorneY, k.dBorneY, 0);
        if (k.dPas != 0) {
            pc->SetPasY(k.dPas);
            pc->SetPasX(k.dPas);
        }
        EtapesModele(*pc);
        for (int eAxe : {0, 1}) {
            const CAxe& a = pc->clGetAxe(eAxe);
            EXPECT_FALSE(std::isnan(a.dEchelle)) << k.pszNom << " " << eAxe;
            EXPECT_LE(int64_t(a.nDerniereGraduation) - a.nPremiereGraduation, 300) << k.pszNom << " " << eAxe;
            EXPECT_GE(int64_t(a.nDerniereGraduation) - a.nPremiereGraduation, 0) << k.pszNom << " " << eAxe;
        }
        const int nBorne = 1 << 30;
        for (double v : {0.0, 1.0, -1.0, 1e300, -1e300}) {
            EXPECT_LE(std::abs(int64_t(pc->nYToScreen(v, 0))), nBorne) << k.pszNom;
            EXPECT_LE(std::abs(int64_t(pc->nXToScreen(v))), nBorne) << k.pszNom;
        }
    }
}

// Margins scaled by the zoom factor, the minimum category spacing by label
// orientation, and the standard graduation size from a graduation text.
TEST(Graphe2DAvecAxe, Tailles) {
    STGraphe g(1);
    CGraphe2DAvecAxe& c = *g.pcl;
    c.clGetParamDessin().dFacteurZoomX = 2.6;
    EXPECT_EQ(c.nGetMargeTexteGraduation(), 10);
    EXPECT_EQ(c.nGetPreferredSizeGradXPixel(), 52);
    // Automatic (0) and vertical (2) labels keep the spacing; horizontal
    // labels (1) measure the widest one with its margins (no painter here:
    // the margins alone, at least the spacing).
    for (const auto& k : {std::array<int, 3>{0, 25, 25}, {2, 25, 25}, {1, 25, 25}, {1, 5, 20}}) {
        c.clGetParamDessin().stAxes.eOrientationLibellesX = k[0];
        EXPECT_EQ(c.nGetMinPixelGradX(k[1], nullptr), k[2]) << k[0] << " " << k[1];
    }
    // The values graduation 1 of 0..100 by 20 is "20": 1 + 2 characters.
    CAxe& y = c.clGetAxeNoConst(GRF_AXE_VALEURS);
    y.dMin = 0, y.dMax = 100, y.dPas = 20, y.nPremiereGraduation = 0, y.nDerniereGraduation = 5;
    Graphe::CGrapheMasqueAuto clMasque(&c, GRF_TEXTE_MASQUE_ORDONNEES, nullptr);
    EXPECT_EQ(c.nGetTailleGraduationStandard(clMasque), 3);
}

// The category axis keeps an end the user fixed and takes the widened
// graduation end otherwise.
TEST(Graphe2DAvecAxe, GraduationsXGardentLesBornesUtilisateur) {
    for (bool bUtilisateur : {false, true}) {
        std::unique_ptr<Graphe> pg(Graphe::s_pclNewGraphe(4));
        CGraphe2DAvecAxe& c = *pg->vpclCastToGraphe2DAvecAxe();
        IPaletteCouleurGraphe* p = c.piGetPaletteCouleur(PROVENANCE_SERIE);
        for (int k = 1; k <= 10; ++k) ASSERT_TRUE(c.clGetData().bSetValeur(p, 1, k, k * 1.5, -1));
        c.SetPasX(4);
        if (bUtilisateur) {
            c.clGetParamDemande().stAxes.bMaxXDefini = 1;
            c.clGetParamDemande().stAxes.dMaxX = 8.6;
        }
        EtapesModele(c);
        const CAxe& x = c.clGetAxe(GRF_AXE_CATEGORIES);
        EXPECT_EQ(x.dMin, 1);
        EXPECT_EQ(x.dPas, 4);
        // Bars 1 to 10 by 4: graduations 0..2 (ten slots in three groups of
        // four), widened to 12; bars 1 to 8.6: 0..1, the user's 8.6 kept.
        EXPECT_EQ(x.dMax, bUtilisateur ? 8.6 : 12) << bUtilisateur;
        EXPECT_EQ(x.nPremiereGraduation, 0);
        EXPECT_EQ(x.nDerniereGraduation, bUtilisateur ? 1 : 2) << bUtilisateur;
    }
}
