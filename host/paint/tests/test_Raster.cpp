// The raster back end, checked pixel by pixel: fills, clip modes, saved
// states, transformations, text, and the sizes an off-screen painter refuses.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <cwchar>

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
