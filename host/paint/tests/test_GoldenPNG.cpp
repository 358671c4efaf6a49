// The golden-picture helper of the tests (host/testsupport/ComparaisonPNG.h),
// which the chart tests use without Qt, on a chart-like scene drawn by the
// raster back end and read through KVPNT_bCopiePixels.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Path.h"
#include "base/gdi/Stylo.h"
#include "host/paint/PaintApi.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace {

using kvtest::SImageRGBA;

// A 320 x 240 scene of what charts draw: a frame, a gradient plot area, a
// three-colour triangle, a gradient disc sector, an antialiased line, a title.
SImageRGBA imgScene() {
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    IPeintre* pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(320, 240, 4, 0);
    KVPNT_SetRendu(-1);
    SImageRGBA img;
    if (!pi) return img;
    const CBrosse blanc(CCouleur(0xFFFFFF));
    CStylo cadre(STYLO_PLEIN, 1, CCouleur(0x000000));
    pi->RemplitRectangle(&blanc, &cadre, CRectangle2D(CPoint2D(0, 0), 320, 240));
    CBrosseDegrade d(CCouleur(0xF0E0D0), CCouleur(0x806040));
    d.dAngle = 90;
    pi->RemplitRectangleDegrade(&d, CRectangle2D(CPoint2D(20, 40), 180, 180));
    const CPoint2D apt[3] = {CPoint2D(40, 200), CPoint2D(180, 200), CPoint2D(110, 60)};
    const uint32_t acr[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    pi->RemplitTriangleDegrade(apt, acr, 220);
    CBrosseGenerique rad(CBrosseGenerique::COORD_ABSOLUES, CPointF(260, 130), 50);
    rad.AjouteControle(0, CCouleur(0xFFFFFF), 255);
    rad.AjouteControle(1, CCouleur(0x2080C0), 255);
    rad.nMode = 2;
    CStylo bord(STYLO_PLEIN, 1, CCouleur(0x404040));
    bord.nRendu = 1;
    pi->RemplitSecteurDegrade(&rad, &bord, CPointF(260, 130), 50, 0.5, 4.0);
    CStylo ligne(STYLO_PLEIN, 2, CCouleur(0x0000C0));
    ligne.nRendu = 1;
    pi->DessineLigne(&ligne, CPoint2D(20, 220), CPoint2D(300, 60));
    IPolice* piPolice = pi->piCreeIPolice();
    CFormatTexte format;
    pi->DessineTexte(piPolice, &format, L"Ventes 2026", CRectangle2D(CPoint2D(10, 5), 300, 30));
    if (piPolice) piPolice->Release();
    int w = 0, h = 0;
    EXPECT_EQ(KVPNT_bCopiePixels(pi, nullptr, 0, &w, &h), 1);
    img.nLargeur = w;
    img.nHauteur = h;
    img.pixels.resize(size_t(w) * h);
    EXPECT_EQ(KVPNT_bCopiePixels(pi, img.pixels.data(), int64_t(img.pixels.size()) - 1, &w, &h), 0) << "too small";
    EXPECT_EQ(KVPNT_bCopiePixels(pi, img.pixels.data(), int64_t(img.pixels.size()), &w, &h), 1);
    pi->Release();
    return img;
}

std::string sDossierTemp() {
    char sz[] = "/tmp/kvpnt_png_XXXXXX";
    const char* p = mkdtemp(sz);
    return p ? p : "/tmp";
}
bool bExiste(const std::string& s) {
    FILE* f = std::fopen(s.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

}  // namespace

TEST(ComparaisonPNG, AllerRetourEtTolerance) {
    const SImageRGBA img = imgScene();
    ASSERT_EQ(img.nLargeur, 320);
    ASSERT_EQ(img.nHauteur, 240);
    // Raw pixels are Qt's, not premultiplied.
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    const std::string sDossier = sDossierTemp();
    const std::string sChemin = sDossier + "/scene.png";
    ASSERT_TRUE(kvtest::bEcritPNG(sChemin, img));
    SImageRGBA relue;
    std::string sErreur;
    ASSERT_TRUE(kvtest::bLitPNG(sChemin, &relue, &sErreur)) << sErreur;
    EXPECT_EQ(relue.pixels, img.pixels);
    // Qt reads the same picture.
    const QImage q = QImage(QString::fromStdString(sChemin)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(q.width(), 320);
    EXPECT_EQ(q.pixel(110, 150), img.nPixel(110, 150));
    // Within 16 a channel passes, 17 counts; 0.2 % of 76800 pixels is 153.6.
    SImageRGBA m = img;
    const auto decale = [](uint32_t& p, int k, int n) {
        const uint32_t c = (p >> k) & 0xFF;
        p = (p & ~(0xFFu << k)) | ((c >= 128 ? c - n : c + n) << k);
    };
    for (int i = 0; i < 153; ++i) decale(m.pixels[size_t(i) * 311], 0, 17);  // blue off by 17
    for (int i = 0; i < 5000; ++i) decale(m.pixels[size_t(i) * 7 + 3], 8, 16);  // green off by exactly 16
    kvtest::SResultatPNG r = kvtest::stCompare(m, img, {}, nullptr);
    EXPECT_EQ(r.nEcartMax, 17);
    EXPECT_EQ(r.nDifferents, 153) << r.sMessage;
    EXPECT_TRUE(r.bEgal) << r.sMessage;
    decale(m.pixels[2], 16, 17);
    r = kvtest::stCompare(m, img, {}, nullptr);
    EXPECT_EQ(r.nDifferents, 154) << r.sMessage;
    EXPECT_FALSE(r.bEgal) << r.sMessage;
    // A different size never passes.
    SImageRGBA petite = img;
    petite.nHauteur = 239;
    petite.pixels.resize(size_t(320) * 239);
    EXPECT_FALSE(kvtest::stCompare(petite, img, {}, nullptr).bEgal);
    KVPNT_SetRendu(-1);
}

// A failing comparison leaves the obtained picture and a difference picture
// beside the output; a missing or damaged golden fails clearly.
TEST(ComparaisonPNG, EchecEcritLesImages) {
    const SImageRGBA img = imgScene();
    const std::string sDossier = sDossierTemp();
    SImageRGBA autre = img;
    for (size_t i = 0; i < autre.pixels.size(); i += 50) autre.pixels[i] = 0xFFFF00FFu;  // magenta: in no scene
    ASSERT_TRUE(kvtest::bEcritPNG(sDossier + "/golden.png", autre));
    const kvtest::SResultatPNG r = kvtest::stCompareAuGoldenPNG(img, sDossier + "/golden.png", sDossier);
    EXPECT_FALSE(r.bEgal);
    EXPECT_TRUE(bExiste(sDossier + "/golden.obtenu.png")) << r.sMessage;
    EXPECT_TRUE(bExiste(sDossier + "/golden.difference.png"));
    SImageRGBA diff;
    std::string sErreur;
    ASSERT_TRUE(kvtest::bLitPNG(sDossier + "/golden.difference.png", &diff, &sErreur));
    EXPECT_EQ(diff.nPixel(0, 0), 0xFFFF0000u) << "a pixel off is red";
    const kvtest::SResultatPNG manque = kvtest::stCompareAuGoldenPNG(img, sDossier + "/absent.png", sDossier);
    EXPECT_FALSE(manque.bEgal);
    EXPECT_NE(manque.sMessage.find("absent.png"), std::string::npos);
    FILE* f = std::fopen((sDossier + "/abime.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
    SImageRGBA x;
    EXPECT_FALSE(kvtest::bLitPNG(sDossier + "/abime.png", &x, &sErreur));
    EXPECT_FALSE(kvtest::bEcritPNG(sDossier + "/vide.png", SImageRGBA()));
}

// The scene against its golden (a regression check: the probes above and in
// test_Raster check the colours themselves).
TEST(ComparaisonPNG, SceneContreSonGolden) {
    const SImageRGBA img = imgScene();
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_PNT_PATH) + "/scene_graphe.png", KV_SORTIE_PNT_PATH);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

// Only a raster painter hands out pixels.
TEST(ComparaisonPNG, PixelsDUnPeintreRasterSeulement) {
    int w = -1, h = -1;
    EXPECT_EQ(KVPNT_bCopiePixels(nullptr, nullptr, 0, &w, &h), 0);
    KVPNT_SetRendu(kvpnt::RENDU_ENREGISTREMENT);
    IPeintre* pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(8, 8, 0, 0);
    KVPNT_SetRendu(-1);
    ASSERT_NE(pi, nullptr);
    uint32_t a[64];
    EXPECT_EQ(KVPNT_bCopiePixels(pi, a, 64, &w, &h), 0);
    EXPECT_EQ(w, -1);
    pi->Release();
}
