// The pie kinds drawn whole by the raster back end of the painter stand-in:
// the colour in the middle of every slice (computed from the kind's own
// disc and angles after the drawing) is the slice's colour, a donut's hole
// and the outside of a half pie show the background; the pictures against
// golden PNGs (charts/tests/golden/secteur_*.png). Absurd data draw and
// return.
#include <cmath>
#include <limits>

#include "charts/pie/tests/EssaiSecteur.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essai_image_secteur {
using namespace kvsecteuressai;

// 0x00BBGGRR to the picture's 0xAARRGGBB.
uint32_t argb(uint32_t cr) { return 0xFF000000u | ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF); }

const std::vector<uint32_t> kCouleurs = {0x0000C0, 0x00A000, 0xC00000, 0x00C0C0, 0xC000C0};

// The pixel at angle a and distance r from the centre moved by the slice's
// explosion.
CPoint2D ptMilieu(const CSecteur& s, double a, double r, int e) {
    const double x = s.nGetCentreX() + (r + e) * std::sin(a), y = s.nGetCentreY() - (r + e) * std::cos(a);
    return CPoint2D(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void VerifieMilieux(CSecteurEssai& e, const kvtest::SImageRGBA& img, size_t n) {
    const CSecteur& s = *e.s;
    double a = s.vdGetAngle();
    const double r = (s.nGetRayon() + s.nGetRayonTrou()) / 2.0;
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        ASSERT_TRUE(s.bGetValeur(1, static_cast<int>(i) + 1, &v));
        const double da = s.dGetAnglePourValeur(v, 1);
        const CPoint2D pt = ptMilieu(s, a + da / 2, r, s.vnGetExcentrage(static_cast<int>(i) + 1));
        EXPECT_EQ(img.nPixel(pt.x, pt.y), argb(kCouleurs[i])) << "slice " << i + 1 << " at " << pt.x << "," << pt.y;
        a += da;
    }
}

void Golden(const kvtest::SImageRGBA& img, const char* pszNom) {
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/" + pszNom, KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

TEST(ImageSecteur, SecteurDonutDemiSecteur) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    {
        CSecteurEssai e(0, 0);
        e.Valeurs({10, 20, 30, 25, 15}, kCouleurs);
        e.Param().SetExcentrage(2, 10);
        e.p->SetPosLegende(1);
        e.Dessine();
        const kvtest::SImageRGBA img = e.Image();
        ASSERT_EQ(img.nLargeur, 320);
        VerifieMilieux(e, img, 5);
        Golden(img, "secteur.png");
    }
    {
        CSecteurEssai e(23, 0);
        e.Valeurs({10, 20, 30, 25, 15}, kCouleurs);
        e.Dessine();
        const kvtest::SImageRGBA img = e.Image();
        VerifieMilieux(e, img, 5);
        // The hole shows the (transparent) background.
        EXPECT_EQ(img.nPixel(e.s->nGetCentreX(), e.s->nGetCentreY()) >> 24, 0u);
        Golden(img, "secteur_donut.png");
    }
    {
        CSecteurEssai e(26, 0);
        e.Valeurs({10, 20, 30}, kCouleurs);
        e.Dessine();
        const kvtest::SImageRGBA img = e.Image();
        VerifieMilieux(e, img, 3);
        // Below the flat side nothing is painted.
        EXPECT_EQ(img.nPixel(e.s->nGetCentreX(), e.s->nGetCentreY() + 20) >> 24, 0u);
        Golden(img, "secteur_demi.png");
    }
    {
        // Relief: the faces keep their colours in the middle of each slice.
        CSecteurEssai e(0, 0);
        e.Valeurs({25, 25, 50}, kCouleurs);
        e.Param().stDivers.nProfondeur3D = 12;
        e.Param().SetExcentrage(3, 8);
        e.Dessine();
        const kvtest::SImageRGBA img = e.Image();
        VerifieMilieux(e, img, 3);
        Golden(img, "secteur_relief.png");
    }
}

// Gradient faces land on their slices: red-dominant pixels in the red
// slice (0 to 90 degrees), green-dominant ones in the green slice.
TEST(ImageSecteur, DegradeSurSesParts) {
    CSecteurEssai e(0, 0);
    e.Valeurs({1, 3}, {0x0000C0, 0x00C000});
    e.Param().stDivers.bDegrade = 1;
    e.Dessine();
    const kvtest::SImageRGBA img = e.Image();
    ASSERT_EQ(img.nLargeur, 320);
    const auto rouge = [](uint32_t p) { return (p >> 16) & 0xFF; };
    const auto vert = [](uint32_t p) { return (p >> 8) & 0xFF; };
    for (const double r : {0.3, 0.6, 0.9}) {
        const CPoint2D a = ptMilieu(*e.s, 0.7853981633975, r * e.s->nGetRayon(), 0);
        const CPoint2D b = ptMilieu(*e.s, 3.9269908169875, r * e.s->nGetRayon(), 0);
        EXPECT_GT(rouge(img.nPixel(a.x, a.y)), vert(img.nPixel(a.x, a.y))) << r;
        EXPECT_GT(vert(img.nPixel(b.x, b.y)), rouge(img.nPixel(b.x, b.y))) << r;
        EXPECT_EQ(img.nPixel(a.x, a.y) >> 24, 0xFFu) << r;
    }
}

// Values and rectangles that give no sensible pie: nothing is painted that
// could overflow, and every drawing returns.
TEST(ImageSecteur, DonneesAbsurdes) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> cas = {
        {1e308, 1e308, 1e308},  // the total is beyond doubles: nothing drawn
        {nan, 1, 2},            // a value that is not a number counts as missing
        {inf, 1},
        {-inf},
        {1e-300, 1e300},  // a slice of no width
        {0, 0, 5},        // one slice of 100 %
        {-3, -4},
    };
    for (int eType : {0, 23, 26}) {
        for (const auto& v : cas) {
            CSecteurEssai e(eType, 0);
            e.Valeurs(v);
            e.p->SetComplement(0, 1);
            e.p->SetComplement(1, 1);
            e.Dessine();
            EXPECT_TRUE(std::isfinite(e.s->dGetTotal()));
            e.s->_vMiseAJourInfoXY(160, 120, -1);
        }
    }
    // An angle that is not a number, a negative depth, an outline thicker
    // than the disc, a zoom that is not a number: drawn and returned.
    for (int eType : {0, 23, 26}) {
        CSecteurEssai b(eType, 0);
        b.Valeurs({1, 2, 3});
        b.p->SetComplement(0, 1);
        b.Param().stDivers.dAngle = nan;
        b.Dessine();
        b.Param().stDivers.dAngle = 1e300;
        b.Param().stDivers.nProfondeur3D = -50;
        b.p->clGetData().bSetEpaisseurTraitSerie(b.p->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 5000, eType);
        b.Dessine();
        b.Param().dFacteurZoomX = nan;
        b.Dessine();
        b.s->_vMiseAJourInfoXY(0, 0, -1);
    }
    // A hole of 1000 %: as wide as the disc, no wider.
    CSecteurEssai t(23, 0);
    t.Valeurs({1, 2});
    t.Param().stDivers.n184 = 1000;
    t.Dessine();
    EXPECT_EQ(t.s->nGetRayonTrou(), t.s->nGetRayon());
    // A support of 1 x 1, a zoom of 1e6 on the labels, a depth far beyond the
    // rectangle, explosions at their bound.
    CSecteurEssai e(0, 0, 1, 1);
    e.Valeurs({1, 2, 3});
    e.Dessine();
    CSecteurEssai z(0, 0);
    z.Valeurs({1, 2, 3});
    z.p->SetComplement(2, 1);
    z.Param().dFacteurZoomX = 1e6;
    z.Param().stDivers.nProfondeur3D = 1 << 29;
    for (int c = 1; c <= 3; ++c) z.Param().SetExcentrage(c, 100);
    z.Dessine();
    EXPECT_LT(z.s->nGetRayon(), 1);
}

}  // namespace essai_image_secteur
