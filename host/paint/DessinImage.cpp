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
#include <cstdint>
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

// ---- The part drawn straight from the picture when the style changes no pixel ----
// What is drawn of a picture: an image and the rectangle of it to draw. It
// is the picture itself and the part asked when the style's transparency
// and mirrors leave every pixel as it is, else a prepared copy of the part.
struct STPartie {
    QImage image;
    QRect source;
    bool bVide() const { return image.isNull() || source.isEmpty(); }
};

// A colour key of the style: the pixels of that colour (alpha ignored)
// become transparent. A translucent pixel is compared, and kept, as it
// reads once taken out of its premultiplied form and put back.
struct STCle {
    QRgb cle = 0;
    static QRgb sDroit(QRgb p) { return qUnpremultiply(p); }
    // The pixel as keyed: 0 when it matches, else its round trip.
    QRgb nApplique(QRgb p) const {
        const QRgb d = sDroit(p);
        if ((d & 0xFFFFFFu) == (cle & 0xFFFFFFu)) return 0;
        const unsigned a = qAlpha(p);
        return a == 255 || a == 0 ? p : qPremultiply(d);
    }
};

// Whether keying changes some pixel of the rectangle (read only).
bool bCleChange(const QImage& image, const QRect& r, const STCle& c) {
    const int x0 = r.left(), x1 = r.right() + 1;
    const QRgb cle = c.cle & 0xFFFFFFu;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* pLigne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = x0; x < x1; ++x) {
            const QRgb p = pLigne[x];
            // An opaque pixel changes only when it has the key's colour.
            if (p >= 0xFF000000u ? (p & 0xFFFFFFu) == cle : c.nApplique(p) != p) return true;
        }
    }
    return false;
}

// The last keying that changed pixels, kept so that drawing parts of the
// same picture again (panning) keys it once; and the last pictures found
// unchanged by a key. A picture's cache key changes with its pixels.
constexpr int64_t kPIXELS_CACHE_CLE = int64_t(1) << 22;
struct STCacheCle {
    std::mutex mutex;
    qint64 nCleImage = 0;
    QRgb cle = 0;
    QRect zone;
    QImage clTraitee;
    qint64 anInchangees[4] = {0, 0, 0, 0};
    QRgb acleInchangees[4] = {0, 0, 0, 0};
    int nProchaine = 0;
};
STCacheCle& sCacheCle() {
    static STCacheCle s;
    return s;
}

// The part of the picture, made transparent and mirrored as the style says.
STPartie stPrepare(const QImage& image, const QRect& source, const CStyleImage& s) {
    if (image.isNull() || source.isEmpty()) return {};
    const int eTransparence = s.eGetModeTransparence();
    const bool bCle = eTransparence == IMG_TRANSPARENCE_MAGENTA || eTransparence == IMG_TRANSPARENCE_PIXEL_HG;
    // A part reaching out of the picture is a copy (transparent outside);
    // a key reads premultiplied pixels.
    if (!image.rect().contains(source) || (bCle && image.format() != QImage::Format_ARGB32_Premultiplied)) {
        QImage clPart = image.copy(source);
        if (bCle) clPart = std::move(clPart).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRect r = clPart.rect();
        return stPrepare(clPart, r, s);
    }
    STPartie st{image, source};
    if (bCle) {
        STCle c;
        if (eTransparence == IMG_TRANSPARENCE_MAGENTA) {
            // 0x00BBGGRR, theme colours resolved first.
            const unsigned n = static_cast<unsigned>(s.clGetCouleurTransparence()) & 0xFFFFFFu;
            c.cle = qRgb(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
        } else {
            c.cle = source.isEmpty() ? 0 : STCle::sDroit(image.pixel(source.topLeft()));
        }
        const bool bEntiere = source == image.rect();
        STCacheCle& cache = sCacheCle();
        bool bConnue = false;
        {
            std::lock_guard<std::mutex> verrou(cache.mutex);
            for (int i = 0; i < 4 && !bConnue; ++i)
                bConnue = cache.anInchangees[i] == image.cacheKey() && cache.acleInchangees[i] == c.cle;
            if (!bConnue && cache.nCleImage == image.cacheKey() && cache.cle == c.cle && cache.zone.contains(source)) {
                st.image = cache.clTraitee;
                st.source = source.translated(-cache.zone.topLeft());
                bConnue = true;
            }
        }
        if (!bConnue) {
            // A whole picture is keyed whole and kept; a part alone.
            if (!bCleChange(image, source, c)) {
                if (bEntiere) {
                    std::lock_guard<std::mutex> verrou(cache.mutex);
                    cache.anInchangees[cache.nProchaine] = image.cacheKey();
                    cache.acleInchangees[cache.nProchaine] = c.cle;
                    cache.nProchaine = (cache.nProchaine + 1) % 4;
                }
            } else {
                QImage clPart = image.copy(source);
                for (int y = 0; y < clPart.height(); ++y) {
                    auto* pLigne = reinterpret_cast<QRgb*>(clPart.scanLine(y));
                    for (int x = 0, w = clPart.width(); x < w; ++x) pLigne[x] = c.nApplique(pLigne[x]);
                }
                // Kept only while small: the copy outlives the picture.
                if (bEntiere && int64_t(clPart.width()) * clPart.height() <= kPIXELS_CACHE_CLE) {
                    std::lock_guard<std::mutex> verrou(cache.mutex);
                    cache.nCleImage = image.cacheKey();
                    cache.cle = c.cle;
                    cache.zone = source;
                    cache.clTraitee = clPart;
                }
                st.image = std::move(clPart);
                st.source = st.image.rect();
            }
        }
    } else if (eTransparence != IMG_TRANSPARENCE_ALPHA) {
        SignaleMode("transparency", eTransparence);
    }
    if (s.bGetFlipHorizontal() || s.bGetFlipVertical()) {
        st.image = st.image.copy(st.source).mirrored(s.bGetFlipHorizontal(), s.bGetFlipVertical());
        st.source = st.image.rect();
    }
    return st;
}

double dEchelle(double d) { return std::isfinite(d) && d > 0 ? d : 1.0; }

// Draws the prepared part: placed by the mode, turned and faded by the style.
void Dessine(QPainter* p, const STPartie& st, const CStyleImage& s, int eMode, const QRectF& dest) {
    if (st.bVide()) return;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, (static_cast<uint32_t>(s.eGetMode()) & nFLAG_LISSE) != 0);
    if (const int n = s.nGetOpacite(); n >= 0) p->setOpacity(n / 255.0);
    QRectF cible = eMode == IMG_MODE_NORMAL ? QRectF(dest.topLeft(), QSizeF(st.source.size())) : dest;
    if (const int nRotation = s.nGetRotation(); nRotation % 360 != 0) {
        const tagPOINT c = s.GetCentreRotation();
        const QPointF centre = c.x || c.y ? dest.topLeft() + QPointF(c.x, c.y) : cible.center();
        p->translate(centre);
        p->rotate(nRotation);
        p->translate(-centre);
    }
    if (eMode == IMG_MODE_MOSAIQUE) {
        const QImage part = st.source == st.image.rect() ? st.image : st.image.copy(st.source);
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
        p->drawImage(cible, st.image, QRectF(st.source));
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
            Dessine(p, stPrepare(clRendu, clRendu.rect(), s), s, IMG_MODE_ETIRE, QRectF(clQRect(rDest)));
            return PNT_OK;
        }
    }
    Dessine(p, stPrepare(*pImage, rCellule(*pImage, s), s), s, nModeDe(s), QRectF(clQRect(rDest)));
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
    Dessine(p, stPrepare(*pImage, source, s), s, eMode, QRectF(clQRect(rDest)));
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
