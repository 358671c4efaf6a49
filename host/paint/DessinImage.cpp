// The raster back end's images drawn by image style (base/gdi/StyleImage.h):
// display modes 1 (as is, at the destination's top-left), 3 (stretched), 4
// (tiled at the custom scale, the repetitions bounding the tiles) and 6 (one
// frame of the state grid, stretched); the current image of the state grid;
// transparency 1 (the image's alpha), 2 (the transparent colour as a key)
// and 3 (the top-left pixel's colour as a key); mirroring, rotation in
// degrees about the centre of the drawn rectangle (or the style's centre,
// from the destination's top-left) and opacity. Other modes draw as mode 1
// and are reported once on stderr. The flag 0x200000 of the mode asks for
// smooth scaling.
#include <QtGui/QPainter>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include "base/gdi/StyleImage.h"
#include "host/paint/ConversionsQt.h"
#include "host/paint/ImagePNT.h"
#include "host/paint/PeintreRaster.h"

namespace kvpnt {
namespace {

constexpr uint32_t nFLAG_LISSE = 0x200000;

QImage* pImageDe(IImagePNT* piImage) {
    auto* p = dynamic_cast<CImagePNT*>(piImage);
    return p && !p->image().isNull() ? &p->image() : nullptr;
}

// Reports a mode this painter draws otherwise, once per value.
void SignaleMode(const char* pszGenre, int n) {
    static std::mutex s_mutex;
    static std::set<std::pair<const char*, int>> s_vus;
    std::lock_guard<std::mutex> verrou(s_mutex);
    if (s_vus.insert({pszGenre, n}).second)
        std::fprintf(stderr, "kv250pnt64: image %s %d drawn as the default\n", pszGenre, n);
}

int nModeDe(const CStyleImage& s) {
    const int n = static_cast<int>(static_cast<uint32_t>(s.eGetMode()) & 0xFFFF);
    if (n == IMG_MODE_NORMAL || n == IMG_MODE_ETIRE || n == IMG_MODE_MOSAIQUE || n == IMG_MODE_ANIMATION) return n;
    SignaleMode("display mode", n);
    return IMG_MODE_NORMAL;
}

// The part of the picture, made transparent and mirrored as the style says.
QImage clPrepare(const QImage& image, const QRect& source, const CStyleImage& s) {
    QImage part = image.copy(source);
    const int eTransparence = s.eGetModeTransparence();
    if (eTransparence == IMG_TRANSPARENCE_MAGENTA || eTransparence == IMG_TRANSPARENCE_PIXEL_HG) {
        part = part.convertToFormat(QImage::Format_ARGB32);
        QRgb cle;
        if (eTransparence == IMG_TRANSPARENCE_MAGENTA) {
            // 0x00BBGGRR, theme colours resolved first.
            const unsigned c = static_cast<unsigned>(s.clGetCouleurTransparence()) & 0xFFFFFFu;
            cle = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        } else {
            cle = part.isNull() ? 0 : part.pixel(0, 0);
        }
        for (int y = 0; y < part.height(); ++y) {
            auto* pLigne = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                if ((pLigne[x] & 0xFFFFFFu) == (cle & 0xFFFFFFu)) pLigne[x] = 0;
        }
        part = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else if (eTransparence != IMG_TRANSPARENCE_ALPHA) {
        SignaleMode("transparency", eTransparence);
    }
    if (s.bGetFlipHorizontal() || s.bGetFlipVertical()) part = part.mirrored(s.bGetFlipHorizontal(), s.bGetFlipVertical());
    return part;
}

double dEchelle(double d) { return std::isfinite(d) && d > 0 ? d : 1.0; }

// Draws the prepared part: placed by the mode, turned and faded by the style.
void Dessine(QPainter* p, const QImage& part, const CStyleImage& s, int eMode, const QRectF& dest) {
    if (part.isNull()) return;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, (static_cast<uint32_t>(s.eGetMode()) & nFLAG_LISSE) != 0);
    if (const int n = s.nGetOpacite(); n >= 0) p->setOpacity(n / 255.0);
    QRectF cible = eMode == IMG_MODE_NORMAL ? QRectF(dest.topLeft(), QSizeF(part.size())) : dest;
    if (const int nRotation = s.nGetRotation(); nRotation % 360 != 0) {
        const tagPOINT c = s.GetCentreRotation();
        const QPointF centre = c.x || c.y ? dest.topLeft() + QPointF(c.x, c.y) : cible.center();
        p->translate(centre);
        p->rotate(nRotation);
        p->translate(-centre);
    }
    if (eMode == IMG_MODE_MOSAIQUE) {
        double sx = 1, sy = 1;
        if (s.bEchellePerso()) s.GetEchellePerso(&sx, &sy);
        const double w = std::max(1.0, part.width() * dEchelle(sx)), h = std::max(1.0, part.height() * dEchelle(sy));
        const QImage tuile = part.scaled(int(std::lround(w)), int(std::lround(h)), Qt::IgnoreAspectRatio,
                                         p->testRenderHint(QPainter::SmoothPixmapTransform) ? Qt::SmoothTransformation
                                                                                              : Qt::FastTransformation);
        // The repetitions bound the tiles; 0 fills the destination.
        QRectF zone = dest;
        if (s.nGetNbRepetitionX() > 0) zone.setWidth(std::min(dest.width(), s.nGetNbRepetitionX() * double(tuile.width())));
        if (s.nGetNbRepetitionY() > 0)
            zone.setHeight(std::min(dest.height(), s.nGetNbRepetitionY() * double(tuile.height())));
        QBrush brosse(tuile);
        brosse.setTransform(QTransform::fromTranslate(dest.left(), dest.top()));
        p->fillRect(zone, brosse);
    } else {
        p->drawImage(cible, part, QRectF(part.rect()));
    }
    p->restore();
}

// The current image's cell of the state grid.
QRect rCellule(const QImage& image, const CStyleImage& s) {
    const int nX = std::max(s.nGetNbEtatX(), 1), nY = std::max(s.nGetNbEtatY(), 1);
    const int w = image.width() / nX, h = image.height() / nY;
    return QRect(s.nGetCurrentImageX() * w, s.nGetCurrentImageY() * h, w, h);
}

const CStyleImageLocal g_styleDefaut;

}  // namespace

int CPeintreRaster::DessineImage(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rDest) {
    QImage* pImage = pImageDe(piImage);
    QPainter* p = pImage ? pPainter() : nullptr;
    if (!p) return PNT_ERREUR;
    const CStyleImage& s = pStyle ? *pStyle : g_styleDefaut;
    // An SVG image stretched whole is rendered again at the destination's size.
    auto* pSVG = dynamic_cast<CImagePNT*>(piImage);
    if (pSVG && pSVG->bEstSVG() && nModeDe(s) == IMG_MODE_ETIRE && s.nGetNbEtatX() <= 1 && s.nGetNbEtatY() <= 1) {
        const QImage clRendu = pSVG->clRenduSVG(clQRect(rDest).size());
        if (!clRendu.isNull()) {
            Dessine(p, clPrepare(clRendu, clRendu.rect(), s), s, IMG_MODE_ETIRE, QRectF(clQRect(rDest)));
            return PNT_OK;
        }
    }
    Dessine(p, clPrepare(*pImage, rCellule(*pImage, s), s), s, nModeDe(s), QRectF(clQRect(rDest)));
    return PNT_OK;
}

int CPeintreRaster::DessineImagePartie(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                                       const CRectangle2D& rDest) {
    QImage* pImage = pImageDe(piImage);
    QPainter* p = pImage ? pPainter() : nullptr;
    if (!p) return PNT_ERREUR;
    const CStyleImage& s = pStyle ? *pStyle : g_styleDefaut;
    // The part given replaces the state grid; it is stretched over the
    // destination unless the style tiles.
    const int eMode = nModeDe(s) == IMG_MODE_MOSAIQUE ? IMG_MODE_MOSAIQUE : IMG_MODE_ETIRE;
    const QRect source = clQRect(rSource).intersected(pImage->rect());
    if (source.isEmpty()) return PNT_OK;
    Dessine(p, clPrepare(*pImage, source, s), s, eMode, QRectF(clQRect(rDest)));
    return PNT_OK;
}

int CPeintreRaster::DessineImagePartieVisible(IImagePNT* piImage, const CStyleImage* pStyle,
                                              const CRectangle2D& rSource, const CRectangle2D& rDest,
                                              const CRectangle2D& rVisible) {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    p->save();
    p->setClipRect(clQRect(rVisible), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const int n = DessineImagePartie(piImage, pStyle, rSource, rDest);
    p->restore();
    return n;
}

}  // namespace kvpnt
