// The raster back end, checked pixel by pixel: fills, clip modes, saved
// states, transformations, text, and the sizes an off-screen painter refuses.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/Stylo.h"
#include "host/paint/PaintApi.h"
#include "host/paint/tests/PaintTestOutils.h"

namespace {

using kvpnttest::nCompte;
using kvpnttest::nPixel;

constexpr uint32_t ROUGE = 0xFFFF0000u, BLEU = 0xFF0000FFu, BLANC = 0xFFFFFFFFu, TRANSPARENT = 0;
// CCouleur values are 0x00BBGGRR.
const CBrosse g_brosseRouge(CCouleur(0x0000FF));
const CBrosse g_brosseBleue(CCouleur(0xFF0000));
const CBrosse g_brosseBlanche(CCouleur(0xFFFFFF));

// An off-screen raster painter of the size, and its image.
struct CRaster {
    IPeintre* pi = nullptr;
    QImage* pImage = nullptr;
    CRaster(int w, int h) {
        KVPNT_SetRendu(kvpnt::RENDU_RASTER);
        pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(w, h, 4, 0);
        KVPNT_SetRendu(-1);
        if (pi) pImage = KVPNT_pGetImage(pi);
    }
    ~CRaster() {
        if (pi) pi->Release();
    }
    // The image as drawn so far.
    QImage Image() {
        pi->TermineDessinHorsEcran();
        return *pImage;
    }
};

TEST(PeintreRaster, RemplissageNetSansLissage) {
    CRaster r(10, 8);
    ASSERT_NE(r.pi, nullptr);
    EXPECT_EQ(KVPNT_nGetRendu(r.pi), kvpnt::RENDU_RASTER);
    EXPECT_EQ(r.pImage->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(r.pi->RemplitRectangle(&g_brosseRouge, nullptr, CRectangle2D(CPoint2D(2, 1), 5, 4)), PNT_OK);
    // A diagonal line without the rendering flag: only pure pixels.
    CStylo stylo(STYLO_PLEIN, 1, CCouleur(0xFF0000));
    r.pi->DessineLigne(&stylo, CPoint2D(0, 7), CPoint2D(7, 0));
    const QImage image = r.Image();
    EXPECT_EQ(nCompte(image, QRect(2, 1, 5, 4), ROUGE) + nCompte(image, QRect(2, 1, 5, 4), BLEU), 20);
    EXPECT_EQ(nPixel(image, 1, 1), TRANSPARENT);
    EXPECT_EQ(nPixel(image, 7, 1), TRANSPARENT);
    EXPECT_EQ(nPixel(image, 6, 6), TRANSPARENT);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t n = nPixel(image, x, y);
            EXPECT_TRUE(n == ROUGE || n == BLEU || n == TRANSPARENT) << x << "," << y << " " << std::hex << n;
        }
    // The line's pixels from (0, 7) up to (7, 0), its end left out as an
    // aliased line does.
    EXPECT_EQ(nCompte(image, image.rect(), BLEU), 7);
    EXPECT_EQ(nPixel(image, 0, 7), BLEU);
    // With the flag, the line's edges are blended.
    CRaster r2(10, 8);
    stylo.nRendu = 1;
    r2.pi->DessineLigne(&stylo, CPoint2D(0, 0), CPoint2D(9, 3));
    const QImage image2 = r2.Image();
    int nMelanges = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) nMelanges += qAlpha(nPixel(image2, x, y)) != 0 && qAlpha(nPixel(image2, x, y)) != 255;
    EXPECT_GT(nMelanges, 0);
}

// A 10 x 10 white painter; the clip is set, then red fills everything.
TEST(PeintreRaster, ModesDeClip) {
    const CRectangle2D tout(0, 0, 10, 10), a(0, 0, 6, 10), b(4, 0, 10, 10);
    struct Cas {
        const char* psz;
        void (*pfnClip)(IPeintre*, const CRectangle2D&, const CRectangle2D&);
        int nRougesAttendus;   // red pixels
        QPoint ptRouge, ptBlanc;
    } cas[] = {
        {"remplace", [](IPeintre* p, const CRectangle2D& a, const CRectangle2D& b) {
             p->ClipRectangle(a, CLIP_REMPLACE);
             p->ClipRectangle(b, CLIP_REMPLACE);
         }, 60, {5, 0}, {3, 0}},
        {"intersecte", [](IPeintre* p, const CRectangle2D& a, const CRectangle2D& b) {
             p->ClipRectangle(a, CLIP_REMPLACE);
             p->ClipRectangle(b, CLIP_INTERSECTE);
         }, 20, {4, 5}, {6, 5}},
        {"intersecte sans clip", [](IPeintre* p, const CRectangle2D& a, const CRectangle2D&) {
             p->ClipRectangle(a, CLIP_INTERSECTE);
         }, 60, {5, 5}, {6, 5}},
        {"exclut", [](IPeintre* p, const CRectangle2D& a, const CRectangle2D&) {
             p->ClipRectangle(a, CLIP_EXCLUT);
         }, 40, {6, 5}, {5, 5}},
        {"exclut dans un clip", [](IPeintre* p, const CRectangle2D& a, const CRectangle2D& b) {
             p->ClipRectangle(b, CLIP_REMPLACE);
             p->ClipRectangle(a, CLIP_EXCLUT);
         }, 40, {9, 9}, {4, 4}},
        {"ellipse exclue", [](IPeintre* p, const CRectangle2D&, const CRectangle2D&) {
             p->ClipEllipse(CRectangle2D(0, 0, 10, 10), CLIP_EXCLUT);
         }, -1, {0, 0}, {5, 5}},
        {"polygone", [](IPeintre* p, const CRectangle2D&, const CRectangle2D&) {
             const CPoint2D apt[4] = {{0, 0}, {3, 0}, {3, 10}, {0, 10}};
             p->ClipPolygone(apt, 4, CLIP_REMPLACE);
         }, 30, {2, 9}, {3, 0}},
        {"path", [](IPeintre* p, const CRectangle2D&, const CRectangle2D&) {
             CPath path;
             const CPointF apt[4] = {{0, 0}, {10, 0}, {10, 2}, {0, 2}};
             path.AjoutePolygone(apt, 4);
             p->ClipPath(&path, CLIP_REMPLACE);
         }, 20, {9, 1}, {9, 2}},
    };
    for (const Cas& c : cas) {
        CRaster r(10, 10);
        r.pi->RemplitRectangle(&g_brosseBlanche, nullptr, tout);
        c.pfnClip(r.pi, a, b);
        r.pi->RemplitRectangle(&g_brosseRouge, nullptr, tout);
        const QImage image = r.Image();
        if (c.nRougesAttendus >= 0) {
            EXPECT_EQ(nCompte(image, image.rect(), ROUGE), c.nRougesAttendus) << c.psz;
        }
        EXPECT_EQ(nPixel(image, c.ptRouge.x(), c.ptRouge.y()), ROUGE) << c.psz;
        EXPECT_EQ(nPixel(image, c.ptBlanc.x(), c.ptBlanc.y()), BLANC) << c.psz;
    }
}

TEST(PeintreRaster, SauveEtRestaureClipEtTransformation) {
    CRaster r(10, 10);
    CMatrice m;
    m.clTranslation(5, 0);
    r.pi->SauveEtat();
    r.pi->ClipRectangle(CRectangle2D(0, 0, 2, 2), CLIP_REMPLACE);
    r.pi->SetTransformation(&m);
    r.pi->RestaureEtat();
    // Neither the clip nor the translation survive.
    r.pi->RemplitRectangle(&g_brosseRouge, nullptr, CRectangle2D(0, 0, 3, 3));
    const QImage image = r.Image();
    EXPECT_EQ(nCompte(image, image.rect(), ROUGE), 9);
    EXPECT_EQ(nPixel(image, 2, 2), ROUGE);
}

TEST(PeintreRaster, Transformations) {
    // Translation then a multiplied scale: the scale applies first.
    CRaster r(20, 20);
    CMatrice t, e;
    t.clTranslation(10, 5);
    e.clEchelle(2, 3);
    r.pi->SetTransformation(&t);
    r.pi->MultiplieTransformation(&e);
    r.pi->RemplitRectangle(&g_brosseRouge, nullptr, CRectangle2D(0, 0, 2, 2));
    QImage image = r.Image();
    EXPECT_EQ(nCompte(image, image.rect(), ROUGE), 4 * 6);
    EXPECT_EQ(nPixel(image, 10, 5), ROUGE);
    EXPECT_EQ(nPixel(image, 13, 10), ROUGE);
    EXPECT_EQ(nPixel(image, 14, 5), TRANSPARENT);
    // Setting replaces: back to the identity.
    CRaster r2(20, 20);
    r2.pi->SetTransformation(&t);
    const CMatrice id = CMatrice::clGetMatriceIdentite(3);
    r2.pi->SetTransformation(&id);
    r2.pi->RemplitRectangle(&g_brosseRouge, nullptr, CRectangle2D(0, 0, 2, 2));
    image = r2.Image();
    EXPECT_EQ(nPixel(image, 0, 0), ROUGE);
    EXPECT_EQ(nCompte(image, image.rect(), ROUGE), 4);
}

TEST(PeintreRaster, TexteDansSonRectangle) {
    CRaster r(120, 40);
    IPolice* piPolice = r.pi->piCreeIPolice();
    tagLOGFONTW lf = {};
    lf.lfHeight = -16;
    lf.lfWeight = 400;
    std::wcscpy(lf.lfFaceName, L"OCR-B");  // not installed: drawn as DejaVu Sans
    piPolice->SetLogFontIPolice(&lf);
    CFormatTexte format(ALIGNH_GAUCHE, ALIGNV_HAUT);
    format.clCouleur = CCouleur(0xFF0000);
    const CRectangle2D rect(CPoint2D(10, 5), 100, 30);
    EXPECT_EQ(r.pi->DessineTexte(piPolice, &format, L"Bar 123", rect), PNT_OK);
    CSize2D taille;
    EXPECT_EQ(r.pi->MesureTexte(piPolice, L"Bar 123", &taille), PNT_OK);
    const QImage image = r.Image();
    // Text pixels are plain blue (no smoothing asked) and stay in the box.
    const int nDans = nCompte(image, QRect(10, 5, 100, 30), BLEU);
    EXPECT_GT(nDans, 40);
    EXPECT_EQ(nCompte(image, image.rect(), BLEU), nDans);
    EXPECT_EQ(nCompte(image, image.rect(), TRANSPARENT) + nDans, 120 * 40);
    EXPECT_GT(taille.cx, 40);
    EXPECT_LT(taille.cx, 100);
    EXPECT_GE(taille.cy, 16);
    // The face: only exact names of installed faces exist.
    EXPECT_TRUE(r.pi->bPoliceExiste(L"DejaVu Sans"));
    EXPECT_FALSE(r.pi->bPoliceExiste(L"OCR-B"));
    EXPECT_FALSE(r.pi->bPoliceExiste(L"dejavu sans"));
    // The outline of a text is not empty and has the text's size.
    CPath path;
    double w = 0, h = 0;
    EXPECT_EQ(r.pi->CalculePathTexte(piPolice, L"Bar", &path, &w, &h), PNT_OK);
    EXPECT_GT(path.aeGetCommandes().size(), 3u);
    EXPECT_GT(w, 10);
    EXPECT_GE(h, 16);
    piPolice->Release();
}

// Wedges run counter-clockwise from the direction of the start point to
// that of the end point, seen from the box's centre.
TEST(PeintreRaster, PortionsDansLeSensTrigonometrique) {
    struct Cas {
        CPoint2D ptDebut, ptFin;
        QPoint ptDedans, ptDehors;
    } cas[] = {
        {{20, 10}, {10, 0}, {14, 6}, {6, 14}},    // east to north: the upper right quarter
        {{10, 0}, {20, 10}, {6, 14}, {14, 6}},    // north to east: three quarters, not the upper right
        {{0, 10}, {20, 10}, {10, 15}, {10, 5}},   // west to east: the lower half
    };
    for (const Cas& c : cas) {
        CRaster r(20, 20);
        EXPECT_EQ(r.pi->RemplitPortion(&g_brosseRouge, nullptr, CRectangle2D(0, 0, 20, 20), c.ptDebut, c.ptFin), PNT_OK);
        const QImage image = r.Image();
        EXPECT_EQ(nPixel(image, c.ptDedans.x(), c.ptDedans.y()), ROUGE) << c.ptDebut.x << "," << c.ptDebut.y;
        EXPECT_EQ(nPixel(image, c.ptDehors.x(), c.ptDehors.y()), TRANSPARENT) << c.ptDebut.x << "," << c.ptDebut.y;
    }
}

TEST(PeintreRaster, ContourDeTexteRempli) {
    CRaster r(80, 30);
    CPath path;
    double w = 0, h = 0;
    ASSERT_EQ(r.pi->CalculePathTexte(nullptr, L"HI", &path, &w, &h), PNT_OK);
    CBrosseGenerique brosse(CCouleur(0xFF0000), 255);
    brosse.nRendu = 0;
    // The outline stands on its baseline: filled with the baseline at y = 25,
    // capitals lie above row 25 and right of x = 40, within the text's height.
    EXPECT_EQ(r.pi->RemplitPathTexte(&path, CPointF(40, 25), &brosse), PNT_OK);
    const QImage image = r.Image();
    const int nDessus = nCompte(image, QRect(40, 25 - int(h), int(w) + 1, int(h)), BLEU);
    EXPECT_GT(nDessus, 10);
    EXPECT_EQ(nCompte(image, image.rect(), BLEU), nDessus);
    EXPECT_EQ(nCompte(image, QRect(0, 25, 80, 5), TRANSPARENT), 80 * 5);
    EXPECT_EQ(nCompte(image, QRect(0, 0, 40, 30), TRANSPARENT), 40 * 30);
}

TEST(PeintreRaster, SurfaceEtImage) {
    CRaster r(6, 4);
    r.pi->RemplitRectangle(&g_brosseRouge, nullptr, CRectangle2D(0, 0, 6, 4));
    ISurfacePNT* piSurface = r.pi->piGetSurface();
    ASSERT_NE(piSurface, nullptr);
    EXPECT_EQ(piSurface->piGetNatif(), r.pImage);
    IImagePNT* piImage = piSurface->piGetImage();
    piSurface->Release();
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(piImage->nGetLargeurImage(), 6);
    EXPECT_EQ(piImage->nGetHauteurImage(), 4);
    // The copy is drawn back on another painter.
    CRaster r2(6, 4);
    EXPECT_EQ(r2.pi->DessineImage(piImage, nullptr, CRectangle2D(0, 0, 6, 4)), PNT_OK);
    piImage->Release();
    EXPECT_EQ(nCompte(r2.Image(), QRect(0, 0, 6, 4), ROUGE), 24);
    EXPECT_EQ(r.pi->nGetOpacitePixel(CPoint2D(1, 1)), 255);
    EXPECT_EQ(r.pi->nGetOpacitePixel(CPoint2D(99, 1)), 0);
}

TEST(PeintreRaster, ContexteSurUneImage) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    kvpnt::STContextePNT stContexte;
    stContexte.pImage = &image;
    IPeintre* pi = KVPNT_piGetMainPnt()->piCreePeintrePeripherique(&stContexte, 0);
    ASSERT_NE(pi, nullptr);
    pi->RemplitRectangle(&g_brosseBleue, nullptr, CRectangle2D(0, 0, 2, 2));
    pi->Release();  // ends the painting; the image stays the caller's
    EXPECT_EQ(nCompte(image, image.rect(), BLEU), 4);
    EXPECT_EQ(nPixel(image, 3, 3), BLANC);
}

TEST(PeintreRaster, TaillesRefusees) {
    struct Cas {
        int w, h;
        bool bAccepte;
    } cas[] = {{0, 10, false},          {10, -1, false},         {16385, 1, false}, {1, 16385, false},
               {16384, 16385, false},   {INT32_MIN, 2, false},   {16384, 1, true},  {1, 16384, true}};
    for (const Cas& c : cas) {
        IPeintre* pi = KVPNT_piGetMainPnt()->piCreePeintreHorsEcran(c.w, c.h, 4, 0);
        EXPECT_EQ(pi != nullptr, c.bAccepte) << c.w << " x " << c.h;
        if (pi) pi->Release();
        if (!c.bAccepte) {
            EXPECT_NE(std::string(KVPNT_pszGetDerniereErreur()).find("refused"), std::string::npos);
        }
    }
    // The total limit: 2^28 px is the most, one row more is refused.
    EXPECT_TRUE(kvpnt::bTailleAcceptable(16384, 16384));
    EXPECT_FALSE(kvpnt::bTailleAcceptable(16384 + 1, 16384));
    EXPECT_TRUE(kvpnt::bTailleAcceptable(16384, 1 << 14));
    EXPECT_FALSE(kvpnt::bTailleAcceptable(int64_t(1) << 20, 1 << 9));
}

TEST(PeintreRaster, ApplicationQtCreeeUneFois) {
    KVPNT_piGetMainPnt();
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(pApp, nullptr);
    KVPNT_piGetMainPnt();
    EXPECT_EQ(QCoreApplication::instance(), pApp);
    EXPECT_EQ(QGuiApplication::platformName(), QString("offscreen"));
}

}  // namespace

namespace {
// The colour a three-colour triangle gives the pixel (x, y), worked out here
// by solving p = a + s (b - a) + t (c - a) at the pixel's centre, over a
// white background at the opacity. Colours are 0xRRGGBB.
uint32_t nAttenduGouraud(const CPoint2D* pt, const uint32_t* anRgb, int nOpacite, int x, int y) {
    const double px = x + 0.5 - pt[0].x, py = y + 0.5 - pt[0].y;
    const double ux = pt[1].x - pt[0].x, uy = pt[1].y - pt[0].y, vx = pt[2].x - pt[0].x, vy = pt[2].y - pt[0].y;
    const double det = ux * vy - vx * uy;
    const double s = (px * vy - vx * py) / det, t = (ux * py - px * uy) / det;
    const double w[3] = {1 - s - t, s, t};
    uint32_t n = 0xFF000000u;
    for (int k = 16; k >= 0; k -= 8) {
        double c = 0;
        for (int i = 0; i < 3; ++i) c += w[i] * ((anRgb[i] >> k) & 0xFF);
        const double a = nOpacite / 255.0;
        n |= static_cast<uint32_t>(std::lround(a * c + (1 - a) * 255)) << k;
    }
    return n;
}
bool bProche(uint32_t a, uint32_t b, int nTolerance) {
    for (int k = 0; k < 32; k += 8)
        if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > nTolerance) return false;
    return true;
}
}  // namespace

// Gouraud: the three vertex colours interpolated across the triangle, never
// one flat colour; at the opacity over what is below; clipped.
TEST(PeintreRaster, TriangleTroisCouleurs) {
    const CPoint2D apt[3] = {CPoint2D(10, 10), CPoint2D(90, 10), CPoint2D(10, 90)};
    // CCouleur values (0x00BBGGRR) of red, green and blue, and their RGB.
    const uint32_t acr[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    const uint32_t anRgb[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (const int nOpacite : {255, 128}) {
        CRaster r(100, 100);
        ASSERT_NE(r.pi, nullptr);
        r.pi->RemplitRectangle(&g_brosseBlanche, nullptr, CRectangle2D(CPoint2D(0, 0), 100, 100));
        EXPECT_EQ(r.pi->RemplitTriangleDegrade(apt, acr, static_cast<uint8_t>(nOpacite)), PNT_OK);
        const QImage image = r.Image();
        // Next to the three vertices, at the centroid, and on an edge's middle.
        const int aProbes[][2] = {{10, 10}, {88, 10}, {10, 88}, {36, 36}, {49, 10}, {10, 49}, {48, 49}};
        for (const auto& pr : aProbes) {
            EXPECT_TRUE(bProche(nPixel(image, pr[0], pr[1]), nAttenduGouraud(apt, anRgb, nOpacite, pr[0], pr[1]), 2))
                << std::hex << nPixel(image, pr[0], pr[1]) << " at " << std::dec << pr[0] << "," << pr[1]
                << " opacity " << nOpacite;
        }
        // The colours really change across it.
        EXPECT_NE(nPixel(image, 12, 12), nPixel(image, 36, 36));
        // Outside the triangle the background stays.
        EXPECT_EQ(nPixel(image, 80, 80), BLANC);
        EXPECT_EQ(nPixel(image, 5, 5), BLANC);
    }
    // Clipping applies; a flat triangle draws nothing; bad arguments fail.
    CRaster r(100, 100);
    r.pi->ClipRectangle(CRectangle2D(CPoint2D(0, 0), 30, 100), CLIP_REMPLACE);
    EXPECT_EQ(r.pi->RemplitTriangleDegrade(apt, acr, 255), PNT_OK);
    const CPoint2D aplat[3] = {CPoint2D(0, 50), CPoint2D(50, 50), CPoint2D(99, 50)};
    EXPECT_EQ(r.pi->RemplitTriangleDegrade(aplat, acr, 255), PNT_OK);
    EXPECT_EQ(r.pi->RemplitTriangleDegrade(nullptr, acr, 255), PNT_ERREUR);
    EXPECT_EQ(r.pi->RemplitTriangleDegrade(apt, nullptr, 255), PNT_ERREUR);
    // Vertices far away: refused by the size limits, never a huge allocation.
    const CPoint2D aloin[3] = {CPoint2D(-2000000000, 0), CPoint2D(2000000000, 0), CPoint2D(0, 2000000000)};
    EXPECT_EQ(r.pi->RemplitTriangleDegrade(aloin, acr, 255), PNT_ERREUR);
    const QImage image = r.Image();
    EXPECT_NE(qAlpha(nPixel(image, 20, 20)), 0);
    EXPECT_EQ(qAlpha(nPixel(image, 40, 20)), 0) << "outside the clip";
}

// Translucent triangles sharing edges (a square cut along its diagonal, the
// other way round too) cover each pixel once: no seam of double opacity,
// no gap.
TEST(PeintreRaster, TrianglesJointifsSansCouture) {
    const uint32_t acr[3] = {0x0000FF, 0x0000FF, 0x0000FF};
    for (const bool bDiagonaleInverse : {false, true}) {
        CRaster r(40, 40);
        const CPoint2D a(5, 5), b(35, 5), c(35, 35), d(5, 35);
        const CPoint2D t1[3] = {a, b, bDiagonaleInverse ? d : c};
        const CPoint2D t2[3] = {bDiagonaleInverse ? b : a, c, d};
        // One triangle clockwise, the other counter-clockwise.
        const CPoint2D t2Inverse[3] = {t2[0], t2[2], t2[1]};
        EXPECT_EQ(r.pi->RemplitTriangleDegrade(t1, acr, 128), PNT_OK);
        EXPECT_EQ(r.pi->RemplitTriangleDegrade(t2Inverse, acr, 128), PNT_OK);
        const QImage image = r.Image();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool bDedans = x >= 5 && x < 35 && y >= 5 && y < 35;
                ASSERT_EQ(qAlpha(nPixel(image, x, y)), bDedans ? 128 : 0) << x << "," << y << " " << bDiagonaleInverse;
            }
    }
}

namespace {
// The RGB of a pixel, and the mix of two colours at t (0: a, 1: b).
uint32_t nRgb(const QImage& image, int x, int y) { return nPixel(image, x, y) & 0xFFFFFFu; }
uint32_t nMelange(uint32_t a, uint32_t b, double t) {
    uint32_t n = 0;
    for (int k = 0; k <= 16; k += 8)
        n |= static_cast<uint32_t>(std::lround((1 - t) * ((a >> k) & 0xFF) + t * ((b >> k) & 0xFF))) << k;
    return n;
}
}  // namespace

// What the chart drawers fill with gradients: the rectangle gradient at an
// angle with its extra colours, the generic brush's linear and radial
// gradients on paths and disc sectors (mode word 2 as 0), and the rendering
// flags of brushes and pens.
TEST(PeintreRaster, DegradesDesGraphes) {
    constexpr uint32_t R = 0xFF0000, V = 0x00FF00, B = 0x0000FF;
    {
        CRaster r(101, 101);
        CBrosseDegrade d(CCouleur(0x0000FF), CCouleur(0xFF0000));  // red to blue, left to right
        EXPECT_EQ(r.pi->RemplitRectangleDegrade(&d, CRectangle2D(CPoint2D(0, 0), 101, 10)), PNT_OK);
        d.dAngle = 90;  // top to bottom, green in the middle
        d.SetCouleurSuppl(0, CCouleur(0x00FF00), 50);
        EXPECT_EQ(r.pi->RemplitRectangleDegrade(&d, CRectangle2D(CPoint2D(0, 20), 10, 81)), PNT_OK);
        const QImage image = r.Image();
        EXPECT_TRUE(bProche(nRgb(image, 0, 5), R, 6));
        EXPECT_TRUE(bProche(nRgb(image, 100, 5), B, 6));
        EXPECT_TRUE(bProche(nRgb(image, 50, 5), nMelange(R, B, 0.5), 6)) << std::hex << nRgb(image, 50, 5);
        EXPECT_TRUE(bProche(nRgb(image, 5, 20), R, 8));
        EXPECT_TRUE(bProche(nRgb(image, 5, 60), V, 8)) << std::hex << nRgb(image, 5, 60);
        EXPECT_TRUE(bProche(nRgb(image, 5, 100), B, 8));
    }
    for (const int nMode : {0, 2}) {
        CRaster r(100, 100);
        CPath carre;
        carre.AjouteRectangle(CRectangle2D(CPoint2D(0, 0), 100, 40));
        CBrosseGenerique lin(CBrosseGenerique::COORD_ABSOLUES, CPointF(0, 0), CPointF(100, 0));
        lin.AjouteControle(0, CCouleur(0x0000FF), 255);
        lin.AjouteControle(1, CCouleur(0xFF0000), 255);
        lin.nMode = nMode;
        EXPECT_EQ(r.pi->RemplitPath(&lin, &carre), PNT_OK);
        // A radial gradient on a quarter disc, counter-clockwise from 3 o'clock.
        CBrosseGenerique rad(CBrosseGenerique::COORD_ABSOLUES, CPointF(50, 70), 30);
        rad.AjouteControle(0, CCouleur(0x00FF00), 255);
        rad.AjouteControle(1, CCouleur(0xFF0000), 255);
        rad.nMode = nMode;
        EXPECT_EQ(r.pi->RemplitSecteurDegrade(&rad, nullptr, CPointF(50, 70), 30, 0, 3.14159265359 / 2), PNT_OK);
        const QImage image = r.Image();
        for (const int x : {10, 25, 75, 90})
            EXPECT_TRUE(bProche(nRgb(image, x, 20), nMelange(R, B, (x + 0.5) / 100), 6))
                << std::hex << nRgb(image, x, 20) << " at " << std::dec << x << " mode " << nMode;
        // Green at the centre, half way to blue 15 px out, nothing below the centre.
        EXPECT_TRUE(bProche(nRgb(image, 51, 69), V, 20)) << std::hex << nRgb(image, 51, 69);
        const double t = std::hypot(60.5 - 50, 59.5 - 70) / 30;
        EXPECT_TRUE(bProche(nRgb(image, 60, 59), nMelange(V, B, t), 8)) << std::hex << nRgb(image, 60, 59);
        EXPECT_EQ(qAlpha(nPixel(image, 60, 80)), 0);
        EXPECT_EQ(qAlpha(nPixel(image, 40, 60)), 0);
    }
    // Rendering flags: without them a filled path and a pen leave only pure
    // pixels; with them the edges are smoothed.
    for (const int nRendu : {0, 1}) {
        CRaster r(60, 60);
        CPath tri;
        const CPointF apt[3] = {CPointF(0, 0), CPointF(59, 10), CPointF(10, 59)};
        tri.AjoutePolygone(apt, 3);
        CBrosseGenerique plein(CCouleur(0x0000FF), 255);
        plein.nRendu = nRendu;
        r.pi->RemplitPath(&plein, &tri);
        CStylo stylo(STYLO_PLEIN, 1, CCouleur(0xFF0000));
        stylo.nRendu = nRendu;
        r.pi->DessineLigne(&stylo, CPoint2D(0, 59), CPoint2D(59, 30));
        const QImage image = r.Image();
        int nPartiels = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const int a = qAlpha(nPixel(image, x, y));
                nPartiels += a != 0 && a != 255;
            }
        if (nRendu == 0)
            EXPECT_EQ(nPartiels, 0);
        else
            EXPECT_GT(nPartiels, 20);
    }
}

// Disc sectors and gradients of absurd sizes: refused or clipped, never a
// hang or a crash.
TEST(PeintreRaster, SecteursEtDegradesHorsLimites) {
    CRaster r(50, 50);
    CBrosseGenerique rad(CBrosseGenerique::COORD_ABSOLUES, CPointF(25, 25), 1e300);
    rad.AjouteControle(0, CCouleur(0x00FF00), 255);
    rad.AjouteControle(1, CCouleur(0xFF0000), 255);
    for (const double dRayon : {std::numeric_limits<double>::infinity(), std::nan(""), -1.0})
        EXPECT_EQ(r.pi->RemplitSecteurDegrade(&rad, nullptr, CPointF(25, 25), dRayon, 0, 1), PNT_ERREUR) << dRayon;
    // A gradient radius of 1e300 (Qt's gradient fill crashes on it): the first stop everywhere.
    EXPECT_EQ(r.pi->RemplitSecteurDegrade(&rad, nullptr, CPointF(25, 25), 1e12, 0, 6.28318530718), PNT_OK);
    EXPECT_EQ(nPixel(r.Image(), 25, 25), 0xFF00FF00u);
    // A centre 1e300 away: the last stop (blue); not a number: nothing.
    CRaster r2(50, 50);
    rad.InitBrosseGradientRadial(CBrosseGenerique::COORD_ABSOLUES, CPointF(1e300, 0), 10);
    CPath carre;
    carre.AjouteRectangle(CRectangle2D(CPoint2D(0, 0), 10, 10));
    EXPECT_EQ(r2.pi->RemplitPath(&rad, &carre), PNT_OK);
    EXPECT_EQ(nPixel(r2.Image(), 5, 5), 0xFF0000FFu);
    rad.InitBrosseGradientRadial(CBrosseGenerique::COORD_ABSOLUES, CPointF(std::nan(""), 0), 10);
    CPath autre;
    autre.AjouteRectangle(CRectangle2D(CPoint2D(40, 0), 10, 10));
    EXPECT_EQ(r2.pi->RemplitPath(&rad, &autre), PNT_OK);
    EXPECT_EQ(qAlpha(nPixel(r2.Image(), 45, 5)), 0);
    EXPECT_EQ(r.pi->RemplitSecteurDegrade(&rad, nullptr, CPointF(25, 25), 20, 0, std::nan("")), PNT_ERREUR);
    CBrosseDegrade d(CCouleur(0x0000FF), CCouleur(0xFF0000));
    d.dAngle = 1e300;
    EXPECT_EQ(r.pi->RemplitRectangleDegrade(&d, CRectangle2D(CPoint2D(-2000000000, -2000000000), 2000000000, 2000000000)),
              PNT_OK);
    const QImage image = r.Image();
    EXPECT_NE(qAlpha(nPixel(image, 25, 25)), 0);
}
