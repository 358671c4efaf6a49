// Bars narrower than their outline, through the raster back end of the
// painter stand-in. Below two pixels across (or along) a bar has no pixel
// inside its one-pixel outline, so the bar drawer paints it as one aligned
// fill of the outline's colour, and paints of a run of such bars only what
// later bars leave showing. The pictures must stay those of the bars drawn
// as filled and outlined polygons:
// - one rectangle at a time, against the polygon the painter paints for it
//   (corners in any order, brushes opaque, translucent, hatched or none);
// - whole bar charts of 1,000 and 10,000 categories against golden pictures
//   made when every bar was a polygon, pixel for pixel: bars of 1.5, 1, 0.47,
//   0.1 and 0.02 pixels, heights of 0 to the whole plot on both sides of the
//   axis and missing values, the light outline, the chart's border colour, a
//   point's own colours, a translucent series, a secondary axis, horizontal
//   bars and a backward category axis.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "charts/drawing/DessinHistogramme.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace {

using kvgrfessai::CApiPeintre;
using kvtest::SImageRGBA;

// A raster painter of that size over a light grey ground (so that a pixel
// painted where the polygons paint none shows), or null.
IPeintre* piPeintreRaster(int nLargeur, int nHauteur) {
    CApiPeintre& api = CApiPeintre::Instance();
    api.pfnSetRendu(0);
    IPeintre* pi = api.pfnMainPnt()->piCreePeintreHorsEcran(nLargeur, nHauteur, 0, 0);
    api.pfnSetRendu(-1);
    if (!pi) return nullptr;
    const CBrosse clFond(CCouleur(0xE0E0E0));
    pi->RemplitRectangle(&clFond, nullptr, CRectangle2D(0, 0, nLargeur, nHauteur));
    return pi;
}

// One case of a whole bar chart: n categories by 3 series over nLong pixels
// along the category axis, values -20 to 100 over nCourt pixels.
struct SCasGraphe {
    const char* pszNom;    // the golden is "barres_etroites_<name>.png"
    int nCategories;
    int nLong, nCourt;
    bool bHorizontal = false;    // kind 27: categories down the picture
    bool bInverse = false;       // backward category axis
    bool bBordureGraphe = false; // light outline off: the chart's border colour
    bool bSecondaire = false;    // series 3 on a secondary axis of 0 to 200 (horizontal bars have one)
};

// Value of series s at category c: heights from 0 to the whole plot, some
// negative, every 23rd of series 2 missing, every 29th of series 1 exactly 0.
double dValeur(int s, int c) {
    if (s == 2 && c % 23 == 0) return NAN;
    if (s == 1 && c % 29 == 0) return 0;
    const int k = (c * 37 + s * 11) % 121;
    return k - 20;
}

// The bars of the case drawn by the bar drawer on a raster picture, the
// axes set as a drawing leaves them.
SImageRGBA imgBarres(const SCasGraphe& k) {
    std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(k.bHorizontal ? 27 : 4));
    CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
    auto* d = static_cast<CDessinHistogramme*>(g->piGetDessin());
    CData& data = g->clGetData();
    for (int s = 1; s <= 3; ++s)
        for (int c = 1; c <= k.nCategories; ++c)
            data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_DESSIN), s, c, dValeur(s, c), 4);
    // A point's own colours: series 2 every 7th point, its border every 11th
    // (a colour that is no plain one among them), a translucent series 3.
    for (int c = 7; c <= k.nCategories; c += 7) data.bSetCouleurPoint(2, c, 0x008080);
    for (int c = 11; c <= k.nCategories; c += 11)
        data.bSetCouleurBordurePoint(2, c, c % 2 ? 0x202020u : 0xFFFFFFFFu);
    data.bSetOpaciteSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 3, 128, 4);
    CParamGraphe& prm = g->clGetParamDessin();
    prm.stDivers.nProfondeur3D = 0;
    if (k.bBordureGraphe) {
        prm.stDivers.bCarreLegendeClair = 0;
        prm.stDivers.aclCouleurs[6] = CCouleur(0x303030);
    }
    if (k.bHorizontal) prm.stDivers.bHorizontalCategorie = 0;
    if (k.bInverse) {
        if (k.bHorizontal)
            prm.stDivers.bVerticalVersHaut = 0;
        else
            prm.stDivers.bHorizontalVersDroite = 0;
    }
    if (k.bSecondaire) {
        data.bSetAxeSecondaireSerie(g->piGetPaletteCouleur(PROVENANCE_SERIE), 3, true, 4);
        prm.stDivers.eModeAxeSecondaire = 1;
    }
    g->MiseAJourSens();
    const int nLargeur = k.bHorizontal ? k.nCourt : k.nLong, nHauteur = k.bHorizontal ? k.nLong : k.nCourt;
    IPeintre* pi = piPeintreRaster(nLargeur, nHauteur);
    if (!pi) return {};
    g->SetDestinationPeintre(pi);
    g->SetRectGraphe(tagRECT{0, 0, nLargeur, nHauteur});
    // Categories along the long side (from its far end on a backward axis
    // or for horizontal bars, whose categories run upwards); values from
    // -20 at one end of the short side to 100 at the other.
    CAxe& x = g->clGetAxeNoConst(GRF_AXE_CATEGORIES);
    const double dEchelle = double(k.nLong) / k.nCategories;
    const bool bDepuisLaFin = k.bInverse != k.bHorizontal;
    x.dMin = 1, x.dMax = k.nCategories, x.dPas = 1;
    x.dEchelle = bDepuisLaFin ? -dEchelle : dEchelle;
    x.dOffset = bDepuisLaFin ? k.nLong + 0.5 * dEchelle : -0.5 * dEchelle;
    const double dValeurs = (k.nCourt - 2) / 120.0;
    for (const int eAxe : {GRF_AXE_VALEURS, GRF_AXE_VALEURS_SECONDAIRE}) {
        const double f = eAxe == GRF_AXE_VALEURS ? 1 : 0.5;  // the secondary axis: 0 to 200
        CAxe& y = g->clGetAxeNoConst(eAxe);
        y.dMin = eAxe == GRF_AXE_VALEURS ? -20 : 0, y.dMax = eAxe == GRF_AXE_VALEURS ? 100 : 200, y.dPas = 10;
        y.dEchelle = k.bHorizontal ? f * dValeurs : -f * dValeurs;
        y.dOffset = k.bHorizontal ? 1 + 20 * dValeurs : k.nCourt - 1 - 20 * dValeurs;
    }
    g->CalculeCategoriesVisibles();
    d->vAjusteParams(g);
    d->vDessine(g);
    g->SetDestinationPeintre(nullptr);
    SImageRGBA img = kvgrfessai::imgDe(pi);
    pi->Release();
    return img;
}

}  // namespace

// One rectangle of every size up to no inside and beyond, corners given in
// either order, drawn by the chart's rectangle against the polygon filled
// and outlined (over a gradient when the chart asks for one) that drew it
// before: the same pixels. Only rectangles without inside, outlined in a
// plain colour, take the aligned fill.
TEST(BarresEtroites, RectangleCommeLePolygone) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    const struct {
        const char* pszFond;
        uint32_t crFond;
        uint8_t nOpacite;
        bool bDegrade;
    } fonds[] = {{"opaque", 0x0000C0, 255, false},
                 {"translucent", 0x0000C0, 100, false},
                 {"no colour", 0xFFFFFFFF, 255, false},
                 {"gradient", 0x0000C0, 255, true}};
    const int kCote = 20, k0 = 7;
    for (const auto& f : fonds)
        for (int dx = 0; dx <= 6; ++dx)
            for (int dy = 0; dy <= 6; ++dy)
                for (const bool bInverse : {false, true}) {
                    const std::string sCas = std::string(f.pszFond) + " " + std::to_string(dx + 1) + "x" +
                                             std::to_string(dy + 1) + (bInverse ? " reversed" : "");
                    const CCouleur clBord(0x00A000);
                    EXPECT_EQ(Graphe::bToutEnContour(k0, k0, k0 + dx, k0 + dy, clBord), (dx <= 1 || dy <= 1) && dx + dy > 0)
                        << sCas;
                    SImageRGBA img[2];
                    for (int n = 0; n < 2; ++n) {
                        std::unique_ptr<Graphe> p(Graphe::s_pclNewGraphe(4));
                        CGraphe2DAvecAxe* g = p->vpclCastToGraphe2DAvecAxe();
                        g->clGetParamDessin().stDivers.nProfondeur3D = 0;
                        g->clGetParamDessin().stDivers.bDegrade = f.bDegrade;
                        g->clGetParamDessin().stDivers.bDegradeCarreLegende = 0;
                        IPeintre* pi = piPeintreRaster(kCote, kCote);
                        ASSERT_NE(pi, nullptr);
                        g->SetDestinationPeintre(pi);
                        const int l = k0, t = k0, r = k0 + dx, b = k0 + dy;
                        if (n == 0) {
                            // Before: the polygon, over the gradient of a chart that asks for one.
                            const CStylo clStylo(STYLO_PLEIN, 1, clBord);
                            CBrosse clBrosse(CCouleur(f.crFond), f.nOpacite);
                            if (f.bDegrade) {
                                g->DegradeRect(l, r, t, b, CCouleur(f.crFond).clPlusClair().clPlusClair(),
                                               CCouleur(f.crFond), false, f.nOpacite);
                                clBrosse.eType = CBrosse::BROSSE_AUCUNE;
                            }
                            const CPoint2D apt[4] = {CPoint2D(l, t), CPoint2D(r, t), CPoint2D(r, b), CPoint2D(l, b)};
                            pi->RemplitPolygone(&clBrosse, &clStylo, apt, 4);
                        } else if (bInverse) {
                            g->DessineRectangle(r, b, l, t, CCouleur(f.crFond), clBord, f.nOpacite);
                        } else {
                            g->DessineRectangle(l, t, r, b, CCouleur(f.crFond), clBord, f.nOpacite);
                        }
                        g->SetDestinationPeintre(nullptr);
                        img[n] = kvgrfessai::imgDe(pi);
                        pi->Release();
                    }
                    ASSERT_EQ(img[0].pixels.size(), size_t(kCote * kCote)) << sCas;
                    EXPECT_EQ(img[1].pixels, img[0].pixels) << sCas;
                }
    // An outline of a theme colour or of no colour keeps the polygon.
    EXPECT_FALSE(Graphe::bToutEnContour(0, 0, 0, 10, CCouleur(0xFFFFFFFFu)));
    EXPECT_FALSE(Graphe::bToutEnContour(0, 0, 1, 10, CCouleur(COULEUR_INDEFINIE)));
}

// Whole bar charts against the pictures of their bars drawn as polygons,
// without any tolerance.
TEST(BarresEtroites, GraphesCommeAvecDesPolygones) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    const SCasGraphe cas[] = {
        // 1.5 pixels per bar: bars of two and three pixels across, the latter
        // with an inside, painted as polygons between the others.
        {"1000_1v5", 1000, 4500, 60},
        {"1000_1", 1000, 3000, 60},
        {"1000_0v47", 1000, 1400, 60},
        {"10000_0v1", 10000, 3000, 60},
        {"10000_0v02", 10000, 600, 60},
        {"1000_0v47_bordure", 1000, 1400, 60, false, false, true},
        {"10000_0v1_horizontales_secondaire", 10000, 3000, 60, true, false, false, true},
        {"10000_0v1_inverse", 10000, 3000, 60, false, true},
        {"1000_1_horizontales", 1000, 3000, 60, true},
        {"10000_0v1_horizontales_inverse", 10000, 3000, 60, true, true},
    };
    const kvtest::STolerancePNG exact{0, 0.0};
    for (const SCasGraphe& k : cas) {
        const SImageRGBA img = imgBarres(k);
        ASSERT_GT(img.nLargeur, 0) << k.pszNom;
        const kvtest::SResultatPNG r = kvtest::stCompareAuGoldenPNG(
            img, std::string(KV_GOLDEN_DIR) + "/barres_etroites_" + k.pszNom + ".png", KV_SORTIE_DIR, exact);
        EXPECT_TRUE(r.bEgal) << k.pszNom << ": " << r.sMessage;
    }
}
