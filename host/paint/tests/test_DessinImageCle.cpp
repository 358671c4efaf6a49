// Colour keys drawn straight from the picture: the raster back end draws a
// picture keyed by its transparent colour or its top-left pixel exactly as
// a keyed copy of the part drawn over the destination would look, whether
// the key matches pixels or none, for the whole picture, drawn again (from
// what the first drawing kept), and for parts of it.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "host/paint/PaintApi.h"

namespace {

// The keyed part as the pixels' straight form gives it: the part copied,
// made straight, the key's pixels cleared, made premultiplied again.
QImage clReference(const QImage& image, const QRect& source, int eTransparence, QRgb cleMagenta) {
    QImage part = image.copy(source).convertToFormat(QImage::Format_ARGB32);
    const QRgb cle = eTransparence == IMG_TRANSPARENCE_MAGENTA ? cleMagenta : part.pixel(0, 0);
    for (int y = 0; y < part.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((p[x] & 0xFFFFFFu) == (cle & 0xFFFFFFu)) p[x] = 0;
    }
    return part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A 40 x 30 picture of opaque, translucent and clear pixels, some magenta,
// the top-left pixel's colour repeated; or without any magenta.
QImage clPicture(bool bMagenta) {
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int a = (x * 7 + y * 13) % 5 == 0 ? 255 * ((x + y) % 3) / 2 : 255;
            image.setPixel(x, y, qRgba((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256, a));
        }
    if (bMagenta)
        for (int i = 0; i < 30; i += 3) image.setPixel(i, i, qRgba(255, 0, 255, i % 2 ? 255 : 128));
    for (int i = 5; i < 40; i += 6) image.setPixel(i, 2, image.pixel(0, 0));
    return image;
}

IImagePNT* piCharge(IMainPnt* piMain, const QImage& image) {
    QByteArray ab;
    QBuffer tampon(&ab);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    IImagePNT* pi = piMain->piCreeImageVide();
    if (pi && !pi->bChargeDepuisBuffer(ab.constData(), ab.size(), 2, 0)) {
        pi->Release();
        return nullptr;
    }
    return pi;
}

// What the painter draws of a part of the picture stretched over 60 x 45.
QImage clDessine(IMainPnt* piMain, IImagePNT* piImage, const CStyleImage& s, const QRect* pSource) {
    KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    IPeintre* pi = piMain->piCreePeintreHorsEcran(60, 45, 4, 0);
    KVPNT_SetRendu(-1);
    if (!pi) return QImage();
    const CRectangle2D rDest(CPoint2D(0, 0), 60, 45);
    if (pSource)
        pi->DessineImagePartie(piImage, &s, CRectangle2D(CPoint2D(pSource->x(), pSource->y()), pSource->width(),
                                                         pSource->height()), rDest);
    else
        pi->DessineImage(piImage, &s, rDest);
    pi->TermineDessinHorsEcran();
    QImage clRendu = *KVPNT_pGetImage(pi);
    pi->Release();
    return clRendu;
}

QImage clAttendu(const QImage& part) {
    QImage image(60, 45, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter p(&image);
    p.drawImage(QRectF(0, 0, 60, 45), part, QRectF(part.rect()));
    return image;
}

TEST(DessinImageCle, CommeLaCopieCleeDeLaPartie) {
    IMainPnt* piMain = KVPNT_piGetMainPnt();
    ASSERT_NE(piMain, nullptr);
    const QRgb cleMagenta = qRgb(255, 0, 255);
    for (bool bMagenta : {true, false}) {
        const QImage clSource = clPicture(bMagenta);
        IImagePNT* piImage = piCharge(piMain, clSource);
        ASSERT_NE(piImage, nullptr);
        const QImage clDecodee = clSource.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int eTransparence : {int(IMG_TRANSPARENCE_MAGENTA), int(IMG_TRANSPARENCE_PIXEL_HG)}) {
            CStyleImageLocal s;
            s.SetMode(IMG_MODE_ETIRE);
            s.SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(eTransparence));
            const QRect entiere = clDecodee.rect(), partie(7, 4, 20, 15), bord(30, 20, 10, 10);
            // Whole twice (the second from what the first kept), then parts.
            for (const QRect* pr : {&entiere, &entiere, &partie, &bord, &partie}) {
                SCOPED_TRACE(std::to_string(bMagenta) + " " + std::to_string(eTransparence) + " " +
                             std::to_string(pr->x()) + "," + std::to_string(pr->y()));
                const QImage clObtenu = clDessine(piMain, piImage, s, pr == &entiere ? nullptr : pr);
                EXPECT_EQ(clObtenu, clAttendu(clReference(clDecodee, *pr, eTransparence, cleMagenta)));
            }
        }
        piImage->Release();
    }
    piMain->ReleaseMainPnt();
}

}  // namespace
