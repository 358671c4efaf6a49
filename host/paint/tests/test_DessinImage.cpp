// Images drawn by image style on the raster back end, against golden
// pictures computed without Qt by images/make_goldens.py (one per display
// mode and transparency mode, and one for mirroring, rotation and opacity),
// within a small tolerance per channel.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <filesystem>
#include <functional>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "host/paint/PaintApi.h"
#include "host/paint/tests/PaintTestOutils.h"

namespace {

// The golden pictures are found from the path the compiler was given for this source, so they are
// read from the source tree at run time and must still be there when the test runs.
const std::filesystem::path g_repImages = std::filesystem::path(__FILE__).parent_path() / "images";

// The differences beyond the tolerance, as "x,y" lines (colours compared
// only where a pixel is not transparent).
std::string sEcarts(const QImage& obtenu, const QImage& attendu, int nTolerance = 2) {
    // Sizes are compared first because the loops index both pictures with the coordinates of the
    // expected one.
    if (obtenu.size() != attendu.size()) return "sizes differ";
    std::string s;
    for (int y = 0; y < attendu.height(); ++y)
        for (int x = 0; x < attendu.width(); ++x) {
            // pixelColor gives straight, not premultiplied, components, so both pictures are
            // compared in the same form whatever their storage format.
            const QColor a = obtenu.pixelColor(x, y), b = attendu.pixelColor(x, y);
            bool bEcart = std::abs(a.alpha() - b.alpha()) > nTolerance;
            // Colours count only when both pixels have some opacity. With a tolerance of 2, an
            // alpha of 0 against an expected 1 passes, and the meaningless colour of the clear
            // pixel is ignored.
            if (b.alpha() > 0 && a.alpha() > 0)
                bEcart = bEcart || std::abs(a.red() - b.red()) > nTolerance ||
                         std::abs(a.green() - b.green()) > nTolerance || std::abs(a.blue() - b.blue()) > nTolerance;
            if (bEcart)
                s += std::to_string(x) + "," + std::to_string(y) + " " + a.name(QColor::HexArgb).toStdString() +
                     " for " + b.name(QColor::HexArgb).toStdString() + "\n";
        }
    // An empty string means a match, so comparing the result with "" makes a failure print the
    // list of differing pixels.
    return s;
}

TEST(DessinImage, ModesEtTransparences) {
    IMainPnt* piMain = KVPNT_piGetMainPnt();
    ASSERT_NE(piMain, nullptr);
    IImagePNT* piImage = piMain->piCreeImageVide();
    ASSERT_NE(piImage, nullptr);
    ASSERT_TRUE(piImage->bChargeFichier((g_repImages / "etats.png").wstring().c_str(), 2, nullptr));

    // fnStyle runs after the settings common to the cases, so a case can override them, as the two
    // keyed transparencies do.
    struct Cas {
        const char* pszGolden;
        CRectangle2D rDest;
        std::function<void(CStyleImage&)> fnStyle;
    };
    const Cas cas[] = {
        {"mode1_alpha", CRectangle2D(CPoint2D(2, 2), 10, 8), [](CStyleImage&) {}},
        {"mode3_etire", CRectangle2D(CPoint2D(0, 0), 16, 12), [](CStyleImage& s) { s.SetMode(IMG_MODE_ETIRE), s.nSetCurrentImage(2); }},
        {"mode4_mosaique", CRectangle2D(CPoint2D(0, 0), 16, 12),
         [](CStyleImage& s) { s.SetMode(IMG_MODE_MOSAIQUE), s.SetEchellePerso(2, 1); }},
        {"mode4_repetitions", CRectangle2D(CPoint2D(0, 0), 16, 12),
         [](CStyleImage& s) { s.SetMode(IMG_MODE_MOSAIQUE), s.SetEchellePerso(2, 1), s.SetNbRepetition(1, 2); }},
        {"mode6_image", CRectangle2D(CPoint2D(4, 0), 8, 4), [](CStyleImage& s) { s.SetMode(IMG_MODE_ANIMATION), s.nSetCurrentImage(2); }},
        {"transparence2_magenta", CRectangle2D(CPoint2D(0, 0), 4, 4),
         [](CStyleImage& s) { s.SetModeTransparence(IMG_TRANSPARENCE_MAGENTA); }},
        {"transparence3_pixel", CRectangle2D(CPoint2D(0, 0), 4, 4),
         [](CStyleImage& s) { s.SetModeTransparence(IMG_TRANSPARENCE_PIXEL_HG); }},
        {"miroir_rotation_opacite", CRectangle2D(CPoint2D(4, 4), 4, 4),
         [](CStyleImage& s) { s.SetFlipHorizontal(true), s.SetRotation(90), s.SetOpacite(128); }},
        // A mode this painter does not draw: as mode 1.
        {"mode1_alpha", CRectangle2D(CPoint2D(2, 2), 10, 8), [](CStyleImage& s) { s.SetMode(static_cast<eIMG_MODE>(2)); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszGolden);
        // A new style for each case keeps the mode, scale or rotation of one case from reaching
        // the next.
        CStyleImageLocal s;
        s.SetNbImageEtat(2, 1);
        s.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
        c.fnStyle(s);
        // The raster choice surrounds the creation of the painter and is put back to -1 before the
        // assertion that can leave the test, so it does not carry over to painters created later.
        KVPNT_SetRendu(kvpnt::RENDU_RASTER);
        IPeintre* pi = piMain->piCreePeintreHorsEcran(16, 12, 4, 0);
        KVPNT_SetRendu(-1);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi->DessineImage(piImage, &s, c.rDest), PNT_OK);
        // The off-screen drawing is ended before its picture is read below.
        pi->TermineDessinHorsEcran();
        const QImage attendu((g_repImages / (std::string(c.pszGolden) + ".png")).c_str());
        // A golden picture that is missing or unreadable loads as a null image, and stops the test
        // here instead of showing up as a size difference.
        ASSERT_FALSE(attendu.isNull());
        // The picture is reached through the painter, so it is compared before the painter is
        // released.
        EXPECT_EQ(sEcarts(*KVPNT_pGetImage(pi), attendu), "");
        pi->Release();
    }

    // A part of the picture: stretched over the destination, clipped to the visible rectangle.
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    IPeintre* pi = piMain->piCreePeintreHorsEcran(16, 12, 4, 0);
    KVPNT_SetRendu(-1);
    ASSERT_NE(pi, nullptr);
    CStyleImageLocal s;
    s.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
    // The 4 x 4 source part starting at x = 4 is stretched 4 times across and 3 times down to fill
    // 16 x 12, while the last rectangle lets through just the left 8 columns.
    EXPECT_EQ(pi->DessineImagePartieVisible(piImage, &s, CRectangle2D(CPoint2D(4, 0), 4, 4), CRectangle2D(CPoint2D(0, 0), 16, 12),
                                            CRectangle2D(CPoint2D(0, 0), 8, 12)),
              PNT_OK);
    pi->TermineDessinHorsEcran();
    const QImage& image = *KVPNT_pGetImage(pi);
    // Pixel (6, 6) comes from source x = 4 + 6 / 4 = 5.5 and y = 6 / 3 = 2, inside the second
    // state.
    EXPECT_EQ(kvpnttest::nPixel(image, 6, 6), 0xFF0000FFu);  // blue, from the second state
    // x = 12 is within the destination but beyond the 8 visible columns, so the pixel keeps the
    // clear value the surface started with.
    EXPECT_EQ(kvpnttest::nPixel(image, 12, 6), 0u);          // outside the visible part
    // A null picture is answered with an error code. The pixel checks come first, so this call
    // cannot affect them.
    EXPECT_EQ(pi->DessineImage(nullptr, &s, CRectangle2D(CPoint2D(0, 0), 4, 4)), PNT_ERREUR);
    pi->Release();
    piImage->Release();
    piMain->ReleaseMainPnt();
}

// Theme colours resolve through the Qt application palette, not a fixed one.
TEST(DessinImage, CouleurDuThemeSelonLaPalette) {
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    // One pixel is enough, since the test resolves colours and draws nothing.
    IPeintre* pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(1, 1, 4, 0);
    KVPNT_SetRendu(-1);
    ASSERT_NE(pi, nullptr);
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette avant = QGuiApplication::palette();
    QPalette p = avant;
    // The three components differ from one another, so swapping red and blue in the conversion
    // would be noticed.
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    p.setColor(QPalette::Highlight, QColor(0xAB, 0xCD, 0xEF));
    QGuiApplication::setPalette(p);
    EPaletteRole eRole;
    ASSERT_TRUE(CCouleur::s_bGetRolePalette(CCouleur::SysFondFenetre.nGetValeur(), &eRole));
    // The role found for the system colour is cast straight to Qt's enumeration, so the numbers of
    // eRole have to agree with those of QPalette::ColorRole.
    const QColor c = p.color(static_cast<QPalette::ColorRole>(eRole));
    EXPECT_EQ(pi->crResoutCouleur(CCouleur::SysFondFenetre.nGetValeur()),
              uint32_t(c.red() | c.green() << 8 | c.blue() << 16));
    // Red is in the low byte of a resolved colour: AB, CD, EF in the palette become 0xEFCDAB.
    EXPECT_EQ(pi->crResoutCouleur(CCouleur::SysSelected.nGetValeur()), 0xEFCDABu);
    // A plain colour value does not go through the palette and comes back unchanged.
    EXPECT_EQ(pi->crResoutCouleur(0x010203), 0x010203u);
    QGuiApplication::setPalette(avant);
    pi->Release();
}

}  // namespace
