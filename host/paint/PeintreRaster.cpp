/*
 * Draws through one QPainter, on a QImage of its own or on a device lent by the caller. pPainter()
 * opens the painter at the first call that needs it and leaves it open, so clip, transformation
 * and saved states carry over from call to call. A null surface, TermineDessinHorsEcran or the
 * destructor ends it, and the next drawing call starts again from Qt's default state. Most shapes
 * go through pPrepare, which sets pen, brush and smoothing afresh; several outlines are the
 * matching fill with a null brush. Clips meet in ClipParPath and drawn texts in DessineTexteDans.
 */
#include "host/paint/PeintreRaster.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/Stylo.h"
#include "host/paint/ConversionsQt.h"
#include "host/paint/PaintApi.h"
#include "host/paint/ImagePNT.h"
#include "host/paint/PolicePNT.h"
#include "host/paint/QtApplication.h"

namespace kvpnt {
namespace {

// A null array or a count of zero or less gives an empty polygon. The order of the points is kept,
// since it defines the edges.
QPolygon clQPolygon(const CPoint2D* pPoints, int nNb) {
    QPolygon poly;
    if (!pPoints || nNb <= 0) return poly;
    poly.reserve(nNb);
    for (int i = 0; i < nNb; ++i) poly.append(QPoint(pPoints[i].x, pPoints[i].y));
    return poly;
}

// Null becomes a null QString. bPoliceExiste relies on this; the text methods refuse a null text
// before they get here.
QString sQt(const wchar_t* psz) { return psz ? QString::fromWCharArray(psz) : QString(); }

}  // namespace

CPeintreRaster::CPeintreRaster(int nLargeur, int nHauteur)
    : m_image(nLargeur, nHauteur, QImage::Format_ARGB32_Premultiplied) {
    // QImage leaves the pixels of a new image uninitialised, so without this fill the surface
    // would start with random content. A size Qt refuses gives a null image, which pPainter()
    // later reports as a failure.
    m_image.fill(Qt::transparent);
    m_pImage = &m_image;
    m_pDevice = &m_image;
}

// The device stays the caller's and must live until the painter on it has ended. Only a QImage
// also sets m_pImage, which nGetOpacitePixel and piGetImageSurface need; devType() is what
// justifies the static_cast.
CPeintreRaster::CPeintreRaster(QPaintDevice* pDevice) : m_pDevice(pDevice) {
    if (pDevice && pDevice->devType() == QInternal::Image) m_pImage = static_cast<QImage*>(pDevice);
}

CPeintreRaster::~CPeintreRaster() {
    // Qt requires a painter to end before its device goes away. Ending it here does so while
    // m_image still exists, whatever the order in which the members are declared.
    if (m_painter.isActive()) m_painter.end();
}

// Returns the open painter with its current state, or opens it. Null means that there is no usable
// device, so callers must test the result before drawing.
QPainter* CPeintreRaster::pPainter() {
    if (!m_painter.isActive()) {
        // The null tests come first so that begin() is not tried on a missing device or an image
        // without pixels. begin() can still fail, for instance when another painter is active on
        // the same device.
        if (!m_pDevice || (m_pImage && m_pImage->isNull()) || !m_painter.begin(m_pDevice)) return nullptr;
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    return &m_painter;
}

// Overwrites the pen, brush and smoothing left by earlier calls, including those set by
// SelectionneStylo and SelectionneBrosse. Clip, transformation, font and the stack of saved states
// are left as they are.
QPainter* CPeintreRaster::pPrepare(const QPen& pen, const QBrush& brush, bool bLisse) {
    QPainter* p = pPainter();
    if (!p) return nullptr;
    p->setPen(pen);
    p->setBrush(brush);
    p->setRenderHint(QPainter::Antialiasing, bLisse);
    return p;
}

int CPeintreRaster::SetSurfaceActive(ISurfacePNT* piSurface) {
    // Null hands the device over to someone else; a surface takes it back.
    if (!piSurface) {
        // Qt allows one active painter per device, so ours must end before another can begin. Its
        // clip, transformation and saved states are lost with it.
        if (m_painter.isActive()) m_painter.end();
        return PNT_OK;
    }
    // piSurface serves only as a non-null signal here: the painter reopens on the device given at
    // construction.
    return pPainter() ? PNT_OK : PNT_ERREUR;
}

int CPeintreRaster::DessineLigne(const CStylo* pStylo, const CPoint2D& a, const CPoint2D& b) {
    QPainter* p = pPrepare(clQPen(pStylo), Qt::NoBrush, bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    p->drawLine(clQPoint(a), clQPoint(b));
    return PNT_OK;
}

int CPeintreRaster::DessineContourRectangle(const CStylo* pStylo, const CRectangle2D& r) {
    // With no brush the fill method draws just the outline, so both share the same pen and edge
    // rules.
    return RemplitRectangle(nullptr, pStylo, r);
}

int CPeintreRaster::RemplitRectangle(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) {
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    // The pen is read back from the painter, so the choice follows what clQPen made of the stylo,
    // a null one included.
    if (p->pen().style() == Qt::NoPen) {
        // A fill alone covers exactly the rectangle's pixels.
        p->fillRect(clQRect(r), p->brush());
    } else {
        // Qt's outline reaches past the rectangle on the right and at the bottom: a QRect of 10 x
        // 5 with an unsmoothed 1 pixel pen touches 11 x 6 pixels.
        p->drawRect(clQRect(r));
    }
    return PNT_OK;
}

int CPeintreRaster::RemplitRectangleDegrade(const CBrosseDegrade* pBrosse, const CRectangle2D& r) {
    if (!pBrosse) return PNT_ERREUR;
    // pPrepare is not needed because fillRect takes its brush as an argument. The painter's own
    // pen and brush stay unchanged.
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    p->fillRect(clQRect(r), clQBrush(pBrosse, r));
    return PNT_OK;
}

// Interpolates three corner colours pixel by pixel into a temporary image, then draws that image
// once. Both arrays must hold three entries. The opacity applies to the whole triangle.
int CPeintreRaster::RemplitTriangleDegrade(const CPoint2D* pPoints, const uint32_t* pCouleurs, uint8_t nOpacite) {
    if (!pPoints || !pCouleurs) return PNT_ERREUR;
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    // The vertices turned so that the edge functions are positive inside.
    struct SSommet {
        double x, y;
        QColor c;
    } s[3];
    for (int i = 0; i < 3; ++i) s[i] = {double(pPoints[i].x), double(pPoints[i].y), clQColor(pCouleurs[i], 255)};
    // Twice the signed area, positive when the corners run clockwise on a screen whose y grows
    // downwards. For (0,0), (4,0), (0,4) it is 4 x 4 - 0 x 0 = 16.
    double dAire = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (dAire == 0 || nOpacite == 0) return PNT_OK;  // a flat triangle covers no pixel
    if (dAire < 0) {
        // Swapping two corners reverses the winding and flips only the sign of the area, so
        // negating dAire is enough. The colour is part of SSommet and moves with its corner.
        std::swap(s[1], s[2]);
        dAire = -dAire;
    }
    // The pixels of the bounding box, within the painter's size limits.
    const int64_t nGauche = static_cast<int64_t>(std::floor(std::min({s[0].x, s[1].x, s[2].x})));
    const int64_t nHaut = static_cast<int64_t>(std::floor(std::min({s[0].y, s[1].y, s[2].y})));
    const int64_t nDroite = static_cast<int64_t>(std::ceil(std::max({s[0].x, s[1].x, s[2].x})));
    const int64_t nBas = static_cast<int64_t>(std::ceil(std::max({s[0].y, s[1].y, s[2].y})));
    // Tested before the image is allocated and before the casts to int. The 64-bit differences
    // matter: from -2000000000 to 2000000000 the width is 4000000000, which an int cannot hold.
    if (!bTailleAcceptable(nDroite - nGauche, nBas - nHaut)) return PNT_ERREUR;
    QImage image(static_cast<int>(nDroite - nGauche), static_cast<int>(nBas - nHaut), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Edge a -> b as seen from the pixel centre (px, py): positive inside.
    // A centre exactly on an edge belongs to the triangle only for a top or
    // left edge, so that triangles sharing an edge (a surface's mesh) cover
    // each pixel once and a translucent mesh shows no seams.
    const auto bordHautGauche = [](const SSommet& a, const SSommet& b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Valid only for the winding fixed above: there a top edge runs to the right and a left
        // edge runs upwards. Two triangles sharing an edge walk it in opposite directions, so just
        // one of them owns it. From (4,0) to (0,4) dy is 4 and the edge is not owned; from (0,4)
        // to (4,0) dy is -4 and it is.
        return (dy == 0 && dx > 0) || dy < 0;
    };
    // Entry k is the edge facing corner k, the same order as in e[] below; the two must change
    // together.
    const bool abHautGauche[3] = {bordHautGauche(s[1], s[2]), bordHautGauche(s[2], s[0]), bordHautGauche(s[0], s[1])};
    const double a = nOpacite / 255.0;
    for (int y = 0; y < image.height(); ++y) {
        auto* pLigne = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double py = static_cast<double>(nHaut + y) + 0.5;
        for (int x = 0; x < image.width(); ++x) {
            const double px = static_cast<double>(nGauche + x) + 0.5;
            // Twice the areas of the sub-triangles facing each vertex.
            const double e[3] = {(s[2].x - s[1].x) * (py - s[1].y) - (s[2].y - s[1].y) * (px - s[1].x),
                                 (s[0].x - s[2].x) * (py - s[2].y) - (s[0].y - s[2].y) * (px - s[2].x),
                                 (s[1].x - s[0].x) * (py - s[0].y) - (s[1].y - s[0].y) * (px - s[0].x)};
            bool bDedans = true;
            // Corners are whole numbers and centres end in .5, so the comparison with 0 is exact
            // as long as the products fit a double's precision.
            for (int k = 0; k < 3 && bDedans; ++k) bDedans = e[k] > 0 || (e[k] == 0 && abHautGauche[k]);
            if (!bDedans) continue;
            // Barycentric weights of the pixel's centre.
            const double w[3] = {e[0] / dAire, e[1] / dAire, e[2] / dAire};
            // Mixes one channel of the three corners and scales it by the opacity, because the
            // image format expects channels no larger than alpha. Red 255 in all corners at
            // opacity 128 gives 255 x 128 / 255 = 128, equal to alpha.
            const auto canal = [&](int (QColor::*f)() const) {
                return (w[0] * (s[0].c.*f)() + w[1] * (s[1].c.*f)() + w[2] * (s[2].c.*f)()) * a;
            };
            // Premultiplied by the opacity.
            pLigne[x] = qRgba(static_cast<int>(std::lround(canal(&QColor::red))),
                              static_cast<int>(std::lround(canal(&QColor::green))),
                              static_cast<int>(std::lround(canal(&QColor::blue))), static_cast<int>(nOpacite));
        }
    }
    // Drawing through the painter, and not writing into the device, keeps the current clip and
    // transformation in force.
    p->drawImage(QPointF(static_cast<double>(nGauche), static_cast<double>(nHaut)), image);
    return PNT_OK;
}

int CPeintreRaster::DessineContourPolygone(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) {
    return RemplitPolygone(nullptr, pStylo, pPoints, nNb);
}

int CPeintreRaster::RemplitPolygone(const CBrosse* pBrosse, const CStylo* pStylo, const CPoint2D* pPoints, int nNb) {
    if (!pPoints || nNb < 1) return PNT_ERREUR;
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    // drawPolygon joins the last point to the first and fills by Qt's default odd-even rule, so a
    // region enclosed twice stays empty.
    p->drawPolygon(clQPolygon(pPoints, nNb));
    return PNT_OK;
}

int CPeintreRaster::DessineContourEllipse(const CStylo* pStylo, const CRectangle2D& r) {
    return RemplitEllipse(nullptr, pStylo, r);
}

int CPeintreRaster::RemplitEllipse(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) {
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    p->drawEllipse(clQRect(r));
    return PNT_OK;
}

int CPeintreRaster::DessineArc(const CStylo* pStylo, const CRectangle2D& rBoite, const CPoint2D& ptDebut,
                               const CPoint2D& ptFin) {
    QPainter* p = pPrepare(clQPen(pStylo), Qt::NoBrush, bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    int nDebut, nEtendue;
    // drawArc reads both values in sixteenths of a degree, positive anticlockwise: a quarter turn
    // is 90 x 16 = 1440. The pie and chord methods below rely on the same unit.
    AnglesArc(rBoite, ptDebut, ptFin, &nDebut, &nEtendue);
    p->drawArc(clQRect(rBoite), nDebut, nEtendue);
    return PNT_OK;
}

int CPeintreRaster::RemplitPortion(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                                   const CPoint2D& ptDebut, const CPoint2D& ptFin) {
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    int nDebut, nEtendue;
    AnglesArc(rBoite, ptDebut, ptFin, &nDebut, &nEtendue);
    // A pie closes the arc through the centre of the box, whereas the chord in RemplitCorde joins
    // its two ends directly.
    p->drawPie(clQRect(rBoite), nDebut, nEtendue);
    return PNT_OK;
}

int CPeintreRaster::RemplitCorde(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                                 const CPoint2D& ptDebut, const CPoint2D& ptFin) {
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    int nDebut, nEtendue;
    AnglesArc(rBoite, ptDebut, ptFin, &nDebut, &nEtendue);
    p->drawChord(clQRect(rBoite), nDebut, nEtendue);
    return PNT_OK;
}

int CPeintreRaster::DessineTexteDans(IPolice* piPolice, const QRectF& r, int nFlags, const QColor& couleur,
                                     const wchar_t* psz) {
    if (!psz) return PNT_ERREUR;
    // Qt's fonts need an application object, so it must exist before the font is built or any text
    // is drawn.
    if (!bAssureApplicationQt()) return PNT_ERREUR;
    QPainter* p = pPrepare(QPen(couleur), Qt::NoBrush, false);
    if (!p) return PNT_ERREUR;
    p->setFont(clQFontDe(piPolice));
    // lfEscapement counts tenths of a degree, anticlockwise: 900 is 90 degrees. QPainter::rotate
    // turns clockwise for positive angles, hence the minus sign below.
    const double dAngle = stLogFontDe(piPolice).lfEscapement / 10.0;
    if (dAngle == 0) {
        p->drawText(r, nFlags, sQt(psz));
        return PNT_OK;
    }
    // The escapement turns the text about its top-left corner.
    p->save();
    // The translation must come before the rotation. The other way round, the corner itself would
    // swing about the painter's origin and the text would land elsewhere.
    p->translate(r.topLeft());
    p->rotate(-dAngle);
    // The corner is now the origin, so the rectangle restarts at (0,0) with its size unchanged;
    // using r here would apply its offset twice.
    p->drawText(QRectF(QPointF(0, 0), r.size()), nFlags, sQt(psz));
    p->restore();
    return PNT_OK;
}

int CPeintreRaster::DessineTexte(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                                 const CRectangle2D& r) {
    return DessineTexteDans(piPolice, QRectF(clQRect(r)), nFlagsTexte(pFormat), clCouleurTexte(pFormat), pszTexte);
}

int CPeintreRaster::DessineTexteAuPoint(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                                        const CPoint2D& pt) {
    // The box has no size, so the point acts as the text's top-left corner, and TextDontClip is
    // what lets the text show outside it. TextSingleLine keeps line breaks from starting new
    // lines.
    return DessineTexteDans(piPolice, QRectF(pt.x, pt.y, 0, 0),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                            clCouleurTexte(pFormat), pszTexte);
}

// Combines a path in current coordinates with the clip in force. An unknown mode returns an error
// and leaves the clip as it was.
int CPeintreRaster::ClipParPath(const QPainterPath& path, int nMode) {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    switch (nMode) {
        case CLIP_REMPLACE: p->setClipPath(path, Qt::ReplaceClip); return PNT_OK;
        case CLIP_INTERSECTE:
            // Without a clip, the whole device counts as the current one, so intersecting amounts
            // to setting the path.
            p->setClipPath(path, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            return PNT_OK;
        case CLIP_EXCLUT: {
            QPainterPath base;
            if (p->hasClipping()) {
                base = p->clipPath();
            } else {
                // The whole device, in the current coordinates.
                QPainterPath tout;
                tout.addRect(QRectF(0, 0, m_pDevice->width(), m_pDevice->height()));
                // The device rectangle is in device pixels, while clip paths are read in current
                // coordinates, so it goes through the inverse transformation. With a translation
                // of (10,0), a device 100 wide becomes x from -10 to 90.
                base = p->transform().inverted().map(tout);
            }
            // The base already contains the old clip, so the result replaces it.
            p->setClipPath(base.subtracted(path), Qt::ReplaceClip);
            return PNT_OK;
        }
        default: return PNT_ERREUR;
    }
}

int CPeintreRaster::ClipRectangle(const CRectangle2D& r, int nMode) {
    QPainterPath path;
    path.addRect(QRectF(clQRect(r)));
    return ClipParPath(path, nMode);
}

int CPeintreRaster::ClipPolygone(const CPoint2D* pPoints, int nNb, int nMode) {
    if (!pPoints || nNb < 1) return PNT_ERREUR;
    QPainterPath path;
    path.addPolygon(QPolygonF(clQPolygon(pPoints, nNb)));
    path.closeSubpath();
    return ClipParPath(path, nMode);
}

int CPeintreRaster::ClipEllipse(const CRectangle2D& r, int nMode) {
    QPainterPath path;
    path.addEllipse(QRectF(clQRect(r)));
    return ClipParPath(path, nMode);
}

int CPeintreRaster::ClipPath(const CPath* pPath, int nMode) {
    QPainterPath path;
    if (!pPath || !bQPainterPath(*pPath, &path)) return PNT_ERREUR;
    return ClipParPath(path, nMode);
}

int CPeintreRaster::SauveEtat() {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    // Qt stacks the whole state: pen, brush, font, clip and transformation. The stack belongs to
    // the open painter, so the matching RestaureEtat must come before the painter is ended.
    p->save();
    return PNT_OK;
}

int CPeintreRaster::RestaureEtat() {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    p->restore();
    return PNT_OK;
}

int CPeintreRaster::MesureTexte(IPolice* piPolice, const wchar_t* pszTexte, CSize2D* pTaille) {
    if (!pszTexte || !pTaille || !bAssureApplicationQt()) return PNT_ERREUR;
    QFontMetrics fm(clQFontDe(piPolice));
    // Measures the advance on one line, with no wrapping. The height below is the font's, so it
    // does not depend on the text, even an empty one. No painter is opened, so measuring also
    // works while the device is handed over.
    pTaille->cx = fm.horizontalAdvance(sQt(pszTexte));
    pTaille->cy = fm.height();
    return PNT_OK;
}

int CPeintreRaster::MesureTexteFormate(IPolice* piPolice, const CFormatTexte* pFormat, const CRectangle2D& r,
                                       const wchar_t* pszTexte, CSize2D* pTaille, int) {
    if (!pszTexte || !pTaille || !bAssureApplicationQt()) return PNT_ERREUR;
    QFontMetrics fm(clQFontDe(piPolice));
    // Unlike MesureTexte, this lays the text out in the rectangle with the format's flags, so
    // wrapping counts. The result may be larger than r, and only its size is reported, not its
    // position.
    const QRect b = fm.boundingRect(clQRect(r), nFlagsTexte(pFormat), sQt(pszTexte));
    pTaille->cx = b.width();
    pTaille->cy = b.height();
    return PNT_OK;
}

IPolice* CPeintreRaster::piCreeIPolice() { return new CPolicePNT; }

int CPeintreRaster::DessinePixel(const CStylo* pStylo, const CPoint2D& pt) {
    if (!pStylo || bSansCouleur(pStylo->clCouleur.nGetValeur())) return PNT_ERREUR;
    // The pen is built from colour and opacity alone, so the stylo's width and style play no part.
    // Without a colour there is nothing to draw, and the test above returns an error.
    QPainter* p = pPrepare(QPen(clQColor(pStylo->clCouleur.nGetValeur(), pStylo->nOpacite)), Qt::NoBrush, false);
    if (!p) return PNT_ERREUR;
    p->drawPoint(clQPoint(pt));
    return PNT_OK;
}

int CPeintreRaster::DessineContourRectangleArrondi(const CStylo* pStylo, const CRectangle2D& r, int nCoin) {
    return RemplitRectangleArrondi(nullptr, pStylo, r, nCoin);
}

int CPeintreRaster::RemplitRectangleArrondi(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r,
                                            int nCoin) {
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    // nCoin is the corner's radius on both axes, not its diameter: 6 rounds off a 6 x 6 area at
    // each corner.
    p->drawRoundedRect(clQRect(r), nCoin, nCoin);
    return PNT_OK;
}

// DessineImage, DessineImagePartie, DessineImagePartieVisible: DessinImage.cpp.

int CPeintreRaster::SelectionneBrosse(const CBrosse* pBrosse) {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    // Lasts only until the next call that goes through pPrepare, or until a restored state brings
    // back an older brush.
    p->setBrush(clQBrush(pBrosse));
    return PNT_OK;
}

int CPeintreRaster::SelectionneStylo(const CStylo* pStylo) {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    p->setPen(clQPen(pStylo));
    return PNT_OK;
}

int CPeintreRaster::SelectionnePolice(IPolice* piPolice) {
    // The application is checked first because a font cannot be built without it; if that fails,
    // the painter is not even opened.
    QPainter* p = bAssureApplicationQt() ? pPainter() : nullptr;
    if (!p) return PNT_ERREUR;
    p->setFont(clQFontDe(piPolice));
    return PNT_OK;
}

int CPeintreRaster::DessineContourPath(const CStylo* pStylo, const CPath* pPath) {
    QPainterPath path;
    if (!pPath || !bQPainterPath(*pPath, &path)) return PNT_ERREUR;
    QPainter* p = pPrepare(clQPen(pStylo), Qt::NoBrush, bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    // strokePath draws with the pen it is given, so the inside of the path stays unfilled even
    // when the path is closed.
    p->strokePath(path, p->pen());
    return PNT_OK;
}

int CPeintreRaster::RemplitPath(const CBrosseGenerique* pBrosse, const CPath* pPath) {
    QPainterPath path;
    if (!pBrosse || !pPath || !bQPainterPath(*pPath, &path)) return PNT_ERREUR;
    // The smoothing of a fill comes from the brush's nRendu, as there is no stylo to ask.
    QPainter* p = pPrepare(Qt::NoPen, clQBrush(pBrosse), pBrosse->nRendu != 0);
    if (!p) return PNT_ERREUR;
    p->fillPath(path, p->brush());
    return PNT_OK;
}

int CPeintreRaster::SetTransformation(const CMatrice* pMatrice) {
    QPainter* p = pPainter();
    if (!p) return PNT_ERREUR;
    // Replaces the current transformation instead of adding to it; null goes back to the identity.
    // A clip already set stays where it is on the device.
    p->setTransform(pMatrice ? clQTransform(*pMatrice) : QTransform());
    return PNT_OK;
}

int CPeintreRaster::MultiplieTransformation(const CMatrice* pMatrice) {
    QPainter* p = pPainter();
    if (!p || !pMatrice) return PNT_ERREUR;
    // The new matrix applies first, then the one already set. With a translation of (10,0) in
    // force, a scale by 2 takes x = 5 to 10 and then to 20.
    p->setTransform(clQTransform(*pMatrice), true);
    return PNT_OK;
}

int CPeintreRaster::DessinePolyligne(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) {
    if (!pPoints || nNb < 1) return PNT_ERREUR;
    QPainter* p = pPrepare(clQPen(pStylo), Qt::NoBrush, bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    // Unlike a polygon, the line stays open: the last point is not joined to the first.
    p->drawPolyline(clQPolygon(pPoints, nNb));
    return PNT_OK;
}

uint32_t CPeintreRaster::crResoutCouleur(uint32_t nCouleur) {
    bAssureApplicationQt();  // the palette provider comes with the application
    // The mask keeps the low 24 bits, so anything in the top byte of the colour is dropped from
    // the result.
    return static_cast<unsigned int>(CCouleur(nCouleur)) & 0xFFFFFFu;
}

int CPeintreRaster::nGetOpacitePixel(const CPoint2D& pt) {
    // valid() also rejects negative coordinates. The result 0 means either a fully transparent
    // pixel or one that cannot be read, such as on a device that is not an image.
    if (!m_pImage || !m_pImage->valid(pt.x, pt.y)) return 0;
    return qAlpha(m_pImage->pixel(pt.x, pt.y));
}

int CPeintreRaster::RemplitSecteurDegrade(const CBrosseGenerique* pBrosse, const CStylo* pStylo,
                                          const CPointF& ptCentre, double dRayon, double dDebut, double dFin) {
    // A radius or angles that are not finite numbers are refused.
    if (!pBrosse || !(dRayon >= 0) || !std::isfinite(dRayon) || !std::isfinite(dDebut) || !std::isfinite(dFin))
        return PNT_ERREUR;
    QPainter* p = pPrepare(clQPen(pStylo), clQBrush(pBrosse), pBrosse->nRendu != 0 || bLisse(pStylo));
    if (!p) return PNT_ERREUR;
    // Turns radians into Qt's sixteenths of a degree: pi / 2 becomes 90 x 16 = 1440.
    const double k = 180.0 / std::numbers::pi * 16.0;
    // Qt wants the enclosing box: centre (50,40) and radius 10 give a square of side 20 at
    // (40,30). The second angle is a span, so an end smaller than the start sweeps clockwise.
    p->drawPie(QRectF(ptCentre.x - dRayon, ptCentre.y - dRayon, 2 * dRayon, 2 * dRayon),
               static_cast<int>(std::lround(dDebut * k)), static_cast<int>(std::lround((dFin - dDebut) * k)));
    return PNT_OK;
}

int CPeintreRaster::CopieSurface(ISurfacePNT* piSource, const CRectangle2D& rSource, const CRectangle2D& rDest,
                                 const void* pParametres, int, int nOpacite) {
    int nMode = 0;
    if (!bModeCopieSurface(piSource, pParametres, nOpacite, &nMode)) return PNT_ERREUR;
    // Empty rectangles count as success with nothing to copy. Leaving here also protects the
    // divisions by rSource below and happens before an image is obtained that would have to be
    // released.
    if (rSource.cx <= 0 || rSource.cy <= 0 || rDest.cx <= 0 || rDest.cy <= 0) return PNT_OK;
    IImagePNT* piImage = piSource->piGetImage();
    // The pixels are reachable only through CImagePNT, so another implementation of the interface
    // yields null and the copy fails.
    auto* pImage = dynamic_cast<CImagePNT*>(piImage);
    QPainter* p = pImage ? pPainter() : nullptr;
    int nRetour = PNT_ERREUR;
    if (p) {
        // Cuts the request down to the pixels that exist. If none remain, the call succeeds
        // without drawing.
        const QRect source = clQRect(rSource).intersected(pImage->image().rect());
        nRetour = PNT_OK;
        if (!source.isEmpty()) {
            p->save();
            // Mode 0 overwrites the target, transparency included; other modes blend over it. The
            // save and restore around this keep mode, opacity and smoothing from leaking into
            // later calls.
            p->setCompositionMode(nMode == 0 ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
            p->setOpacity(nOpacite / 255.0);
            p->setRenderHint(QPainter::SmoothPixmapTransform, source.size() != clQRect(rDest).size());
            // The part of the source rectangle that exists lands where it
            // would in the whole target rectangle.
            const double kx = double(rDest.cx) / rSource.cx, ky = double(rDest.cy) / rSource.cy;
            // For a source from x = -10, 100 wide, and a target from 0, 200 wide, kx is 2. The
            // existing pixels start at 0, so they land at (0 + 10) x 2 = 20 and, being 90 wide,
            // fill 180, up to the target's edge at 200.
            const QRectF cible(rDest.x + (source.x() - rSource.x) * kx, rDest.y + (source.y() - rSource.y) * ky,
                               source.width() * kx, source.height() * ky);
            p->drawImage(cible, pImage->image(), source);
            p->restore();
        }
    }
    // Reached on success and on failure alike, so the image obtained above is given back in both
    // cases.
    if (piImage) piImage->Release();
    return nRetour;
}

IImagePNT* CPeintreRaster::piGetImageSurface() {
    if (!m_pImage || m_pImage->isNull()) return nullptr;
    // The deep copy separates the result from the surface: later drawing does not change it, and
    // it can outlive this object.
    return new CImagePNT(m_pImage->copy());
}

bool CPeintreRaster::bPoliceExiste(const wchar_t* pszNom) { return bFaceInstallee(sQt(pszNom)); }

int CPeintreRaster::CalculePathTexte(IPolice* piPolice, const wchar_t* pszTexte, CPath* pPath, double* pdLargeur,
                                     double* pdHauteur) {
    if (!pszTexte || !pPath || !bAssureApplicationQt()) return PNT_ERREUR;
    const QFont font = clQFontDe(piPolice);
    QFontMetricsF fm(font);
    QPainterPath qpath;
    // The outline's origin is the left end of the baseline: the glyphs rise
    // above y = 0 by up to the ascent and descend below it. Callers place the
    // baseline (a text's top plus its ascent) where they fill it.
    qpath.addText(0, 0, font, sQt(pszTexte));
    // Converts the outline into the caller's path. Width and height are optional outputs and may
    // be null; no painter is needed.
    QPainterPathVersCPath(qpath, pPath);
    if (pdLargeur) *pdLargeur = fm.horizontalAdvance(sQt(pszTexte));
    if (pdHauteur) *pdHauteur = fm.height();
    return PNT_OK;
}

int CPeintreRaster::RemplitPathTexte(const CPath* pPath, const CPointF& ptPosition, const CBrosseGenerique* pBrosse) {
    QPainterPath path;
    if (!pBrosse || !pPath || !bQPainterPath(*pPath, &path)) return PNT_ERREUR;
    QPainter* p = pPrepare(Qt::NoPen, clQBrush(pBrosse), pBrosse->nRendu != 0);
    if (!p) return PNT_ERREUR;
    // ptPosition is where the path's origin goes, the left end of the baseline for paths from
    // CalculePathTexte. A text whose top is at y = 100 with an ascent of 16 is placed at y = 116.
    p->fillPath(path.translated(ptPosition.x, ptPosition.y), p->brush());
    return PNT_OK;
}

// Opens the painter at once, so that an unusable device shows up here and not at the first shape.
int CPeintreRaster::DebuteDessinHorsEcran() { return pPainter() ? PNT_OK : PNT_ERREUR; }

int CPeintreRaster::TermineDessinHorsEcran() {
    // Ending the painter frees the device for others. Ending twice is harmless, and a later
    // drawing call reopens it with default state.
    if (m_painter.isActive()) m_painter.end();
    return PNT_OK;
}

}  // namespace kvpnt
