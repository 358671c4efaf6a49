/*
 * Turns the drawing structures (colours, pens, brushes, paths, matrices, text formats) into the Qt
 * classes that paint them, and turns paths and matrices back. Colours of pens, brushes, gradient
 * stops and text all pass through clQColor, and the brush and path conversions take their matrices
 * through clQTransform. The functions share no changing state and can be called in any order. A
 * null pen or brush becomes a Qt object that draws nothing, while a null text format becomes
 * black, left-aligned, single-line text.
 */
#include "host/paint/ConversionsQt.h"

#include <QtGui/QGradient>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/Stylo.h"

namespace kvpnt {

// Tests the raw word, so callers ask before clQColor, whose result no longer tells which raw value
// it came from.
bool bSansCouleur(uint32_t nCouleur) { return nCouleur == 0xFFFFFFFFu || nCouleur == 0xFF000000u; }

QColor clQColor(uint32_t nCouleur, int nOpacite) {
    // A theme colour is resolved through the application palette.
    const uint32_t rgb = static_cast<unsigned int>(CCouleur(nCouleur));
    // Red is the low byte: a resolved 0x00112233 gives red 0x33, green 0x22, blue 0x11. QColor is
    // invalid with a component outside 0 to 255, hence the clamp: an opacity of 300 counts as 255.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF, std::clamp(nOpacite, 0, 255));
}

// Writes red, green, blue, then alpha last, unlike Qt's own #AARRGGBB names: opaque pure red is
// #ff0000ff.
std::string sCouleurHex(uint32_t nCouleur, int nOpacite) {
    if (bSansCouleur(nCouleur)) return "-";
    const QColor c = clQColor(nCouleur, nOpacite);
    char sz[16];
    std::snprintf(sz, sizeof sz, "#%02x%02x%02x%02x", c.red(), c.green(), c.blue(), c.alpha());
    return sz;
}

// The width test matters because Qt draws a pen of width 0 as a one-pixel line instead of drawing
// nothing.
QPen clQPen(const CStylo* p) {
    if (!p || p->eType == STYLO_AUCUN || p->nLargeur <= 0 || bSansCouleur(p->clCouleur.nGetValeur()))
        return QPen(Qt::NoPen);
    const double dLargeur = p->dGetLargeurF();
    QPen pen(QBrush(clQColor(p->clCouleur.nGetValeur(), p->nOpacite)), dLargeur);
    pen.setStyle(p->eType == STYLO_TIRET ? Qt::DashLine : p->eType == STYLO_POINTILLE ? Qt::DotLine : Qt::SolidLine);
    // Cap and join are always set, since Qt's defaults (square cap, bevel join) differ from the
    // fallbacks chosen here.
    pen.setCapStyle(p->eTerminaison == 1 ? Qt::SquareCap : p->eTerminaison == 2 ? Qt::RoundCap : Qt::FlatCap);
    const int eJointure = p->eGetTypeJointureStylo();
    pen.setJoinStyle(eJointure == 0 || eJointure == 3 ? Qt::MiterJoin : eJointure == 1 ? Qt::BevelJoin : Qt::RoundJoin);
    pen.setMiterLimit(p->dGetLimitePointe());
    // The size is tested first, so the dash fields of a pen whose nTaille is 56 or less are never
    // read.
    if (p->nTaille > 56 && p->pdTirets && p->nNbTirets > 0 && p->nNbTirets <= 64) {
        QVector<qreal> ad;
        for (int i = 0; i < p->nNbTirets; ++i) ad.append(p->pdTirets[i]);
        // Qt needs an even number of dash and gap lengths, so the last is repeated: 4, 2, 1
        // becomes 4, 2, 1, 1.
        if (ad.size() % 2) ad.append(ad.back());
        // This also switches the pen to Qt's custom dash style, overriding the style set above;
        // lengths count in pen widths.
        pen.setDashPattern(ad);
    }
    return pen;
}

bool bLisse(const CStylo* p) { return p && p->nRendu != 0; }

QBrush clQBrush(const CBrosse* p) {
    if (!p || p->eType == CBrosse::BROSSE_AUCUNE || bSansCouleur(p->clCouleur.nGetValeur())) return QBrush(Qt::NoBrush);
    const QColor c = clQColor(p->clCouleur.nGetValeur(), p->nOpacite);
    if (p->eType == CBrosse::BROSSE_HACHUREE && p->eHachures != 6) {
        // Indexed by eHachures, so the order must follow its values 0 to 5; any other value falls
        // through to the solid brush.
        static const Qt::BrushStyle s_ae[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        if (p->eHachures >= 0 && p->eHachures < 6) return QBrush(c, s_ae[p->eHachures]);
    }
    return QBrush(c);
}

namespace {
// Qt ignores a stop outside 0 to 1, so such a stop is moved to the nearer end. A stop at a
// position already set replaces its colour: with stops at 1.0 and then 1.2, the second one shows.
void AjouteArrets(QGradient& g, const CBrosseGenerique& b) {
    for (const auto& pc : b.aclControles)
        g.setColorAt(std::clamp(pc.dOffset, 0.0, 1.0), clQColor(pc.clCouleur.nGetValeur(), pc.nOpacite));
}
}  // namespace

QBrush clQBrush(const CBrosseGenerique* p) {
    if (!p) return QBrush(Qt::NoBrush);
    QBrush brush;
    if (p->eType == CBrosseGenerique::GRADIENT_LINEAIRE) {
        QLinearGradient g(p->clPoint1.x, p->clPoint1.y, p->clPoint2.x, p->clPoint2.y);
        AjouteArrets(g, *p);
        brush = QBrush(g);
    } else if (p->eType == CBrosseGenerique::GRADIENT_RADIAL) {
        // Radial gradients of absurd sizes.
        // Qt's gradient fill squares the distances and crashes once they
        // overflow (a radius or centre of 1e300, infinite or not a number):
        // not a number or infinite fills nothing; a radius beyond any
        // surface shows its first stop everywhere, a centre beyond any
        // surface (for a radius within it) its last.
        const double cx = p->clPoint1.x, cy = p->clPoint1.y, r = p->dRayon;
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return QBrush(Qt::NoBrush);
        constexpr double LIMITE = 1e15;
        if (r > LIMITE || std::abs(cx) > LIMITE || std::abs(cy) > LIMITE) {
            // Picks the stop with the lowest offset when the radius is too large, otherwise the
            // highest; on equal offsets the first in the list stays. The radius decides when both
            // it and the centre exceed the limit.
            const CBrosseGenerique::CPointControle* pc = nullptr;
            for (const auto& c : p->aclControles)
                if (!pc || (r > LIMITE ? c.dOffset < pc->dOffset : c.dOffset > pc->dOffset)) pc = &c;
            if (!pc) return QBrush(Qt::NoBrush);
            return QBrush(clQColor(pc->clCouleur.nGetValeur(), pc->nOpacite));
        }
        QRadialGradient g(cx, cy, r);
        AjouteArrets(g, *p);
        brush = QBrush(g);
    } else {
        if (bSansCouleur(p->clCouleur.nGetValeur())) return QBrush(Qt::NoBrush);
        return QBrush(clQColor(p->clCouleur.nGetValeur(), p->nOpacite));
    }
    // Only gradients get here, as plain colours have returned already. Their points stay in their
    // own coordinates and Qt applies the matrix when painting.
    if (!p->clTransformation.bIsMatriceIdentite()) brush.setTransform(clQTransform(p->clTransformation));
    return brush;
}

QBrush clQBrush(const CBrosseDegrade* p, const CRectangle2D& r) {
    if (!p) return QBrush(Qt::NoBrush);
    // The gradient runs through the centre at the angle (degrees, clockwise
    // on the screen from left to right) and spans the rectangle's extent
    // along that direction.
    const double a = p->dAngle * std::numbers::pi / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    // Half the rectangle's projection on the direction. For 100 by 50, angle 0 gives 50 (left edge
    // to right edge), 90 gives 25 (top to bottom) and 45 about 53, which just reaches the corners.
    const double demi = (std::abs(dx) * r.cx + std::abs(dy) * r.cy) / 2.0;
    const double cx = r.x + r.cx / 2.0, cy = r.y + r.cy / 2.0;
    QLinearGradient g(cx - dx * demi, cy - dy * demi, cx + dx * demi, cy + dy * demi);
    g.setColorAt(0, clQColor(p->clDebut.nGetValeur(), p->nOpaciteDebut));
    g.setColorAt(1, clQColor(p->clFin.nGetValeur(), p->nOpaciteFin));
    // Zero to two extra colours whatever the field holds, so the loop reads at most two entries: 3
    // gives one, 7 gives two.
    const int nSuppl = std::clamp(p->nNbCouleur, 2, 4) - 2;
    for (int i = 0; i < nSuppl; ++i)
        g.setColorAt(std::clamp(p->anPosition[i], 0, 100) / 100.0, clQColor(p->aclSuppl[i].nGetValeur()));
    return QBrush(g);
}

// Builds into a local path and writes *pResultat only on success; on false the caller's path is
// unchanged.
bool bQPainterPath(const CPath& path, QPainterPath* pResultat) {
    QPainterPath q;
    q.setFillRule(Qt::WindingFill);
    const auto& ae = path.aeGetCommandes();
    const auto& ad = path.adGetParametres();
    // Read position in the parameters, shared by all commands: each must advance it by exactly
    // what it consumed, or the following ones read the wrong numbers.
    size_t i = 0;
    bool bNouveau = true;
    auto bLit = [&](size_t n) { return i + n <= ad.size(); };
    // Brings the path to a segment's start: a move when a figure begins, otherwise a line, which
    // bridges any gap left after the previous segment.
    auto Va = [&](double x, double y) {
        if (bNouveau) q.moveTo(x, y); else q.lineTo(x, y);
        bNouveau = false;
    };
    for (int32_t e : ae) {
        switch (e) {
            case CPath::CMD_DEBUT: bNouveau = true; break;
            case CPath::CMD_FERME:
            case CPath::CMD_FERMECONTOUR: q.closeSubpath(); bNouveau = true; break;
            case CPath::CMD_LIGNE:
                if (!bLit(4)) return false;
                Va(ad[i], ad[i + 1]);
                q.lineTo(ad[i + 2], ad[i + 3]);
                i += 4;
                break;
            case CPath::CMD_ARC: {
                if (!bLit(6)) return false;
                // Angles clockwise on the screen are Qt's negative angles.
                const QRectF r(ad[i], ad[i + 1], ad[i + 2], ad[i + 3]);
                // Without this move, arcTo would draw a line from the current point to the arc's
                // start; inside an open figure that joining line is wanted.
                if (bNouveau) q.arcMoveTo(r, -ad[i + 4]);
                q.arcTo(r, -ad[i + 4], -ad[i + 5]);
                bNouveau = false;
                i += 6;
                break;
            }
            case CPath::CMD_BEZIER:
                if (!bLit(8)) return false;
                Va(ad[i], ad[i + 1]);
                q.cubicTo(ad[i + 2], ad[i + 3], ad[i + 4], ad[i + 5], ad[i + 6], ad[i + 7]);
                i += 8;
                break;
            case CPath::CMD_LIGNES:
            case CPath::CMD_POLYGONE: {
                if (!bLit(1)) return false;
                const double dn = ad[i];
                // The negated test also refuses a count that is not a number. The upper bound
                // comes before the cast, which is undefined for huge values, and keeps 2 * n from
                // overflowing.
                if (!(dn >= 0) || dn > static_cast<double>(ad.size())) return false;
                const size_t n = static_cast<size_t>(dn);
                ++i;
                if (!bLit(2 * n)) return false;
                // A polygon starts its own figure even if one is open, while CMD_LIGNES continues
                // the open one.
                if (e == CPath::CMD_POLYGONE) bNouveau = true;
                for (size_t k = 0; k < n; ++k) Va(ad[i + 2 * k], ad[i + 2 * k + 1]);
                if (e == CPath::CMD_POLYGONE && n > 0) q.closeSubpath(), bNouveau = true;
                i += 2 * n;
                break;
            }
            // The number of parameters of an unknown command cannot be told, so nothing after it
            // could be read reliably.
            default: return false;
        }
    }
    // In modes 0 and 1 the path's matrix has no effect, even when it is not the identity.
    if (path.m_nModeRemplissage >= 2 && !path.m_clTransformation.bIsMatriceIdentite())
        q = clQTransform(path.m_clTransformation).map(q);
    *pResultat = q;
    return true;
}

// Qt keeps arcs as cubic curves, so an arc converted by bQPainterPath comes back as Bezier
// segments.
void QPainterPathVersCPath(const QPainterPath& qpath, CPath* pPath) {
    pPath->VidePath();
    QPointF courant;
    for (int k = 0; k < qpath.elementCount(); ++k) {
        const QPainterPath::Element el = qpath.elementAt(k);
        if (el.isMoveTo()) {
            // Each move ends the figure before it; the last figure is ended after the loop.
            if (k > 0) pPath->FermePath();
            pPath->DebutePath();
            courant = el;
        } else if (el.isLineTo()) {
            pPath->AjouteLigne(CPointF(courant.x(), courant.y()), CPointF(el.x, el.y));
            courant = el;
        } else if (el.isCurveTo() && k + 2 < qpath.elementCount()) {
            // Qt stores a cubic as three consecutive elements: first control point, second control
            // point, end. The other two are skipped below once read.
            const QPainterPath::Element c2 = qpath.elementAt(k + 1), fin = qpath.elementAt(k + 2);
            pPath->AjouteBezier(CPointF(courant.x(), courant.y()), CPointF(el.x, el.y), CPointF(c2.x, c2.y),
                                CPointF(fin.x, fin.y));
            courant = fin;
            k += 2;
        }
    }
    if (qpath.elementCount() > 0) pPath->FermePath();
}

// Transposed, because Qt multiplies row vectors: the translation in m[0][2] and m[1][2] lands in
// Qt's m31 and m32.
QTransform clQTransform(const CMatrice& m) {
    return QTransform(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

// Transposes back, so clQTransform followed by this returns the same matrix.
CMatrice clCMatrice(const QTransform& t) {
    const double ad[9] = {t.m11(), t.m21(), t.m31(), t.m12(), t.m22(), t.m32(), t.m13(), t.m23(), t.m33()};
    return CMatrice(3, ad);
}

int nFlagsTexte(const CFormatTexte* p) {
    if (!p) return Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    int n = p->eAlignementH == ALIGNH_CENTRE ? Qt::AlignHCenter : p->eAlignementH == ALIGNH_DROITE ? Qt::AlignRight
                                                                                                : Qt::AlignLeft;
    n |= p->eAlignementV == ALIGNV_CENTRE ? Qt::AlignVCenter : p->eAlignementV == ALIGNV_BAS ? Qt::AlignBottom
                                                                                              : Qt::AlignTop;
    // Independent of the wrapping flag below: both can be set together.
    if (!p->bMultiLigne) n |= Qt::TextSingleLine;
    if (p->bRetourLigne) n |= Qt::TextWordWrap;
    // '&' marks the underlined letter; a format older than the field always
    // handles it.
    if (p->bGetGereEtCommercial()) n |= Qt::TextShowMnemonic;
    return n;
}

QColor clCouleurTexte(const CFormatTexte* p) {
    if (!p) return QColor(0, 0, 0);
    const int nOpacite = p->nGetOpacite();
    // A negative opacity counts as opaque; clQColor alone would clamp it to 0 and make the text
    // invisible.
    return clQColor(p->clCouleur.nGetValeur(), nOpacite < 0 ? 255 : nOpacite);
}

// Gives the counter-clockwise arc from a to b in sixteenths of a degree, the unit of QPainter's
// arc calls. Only the directions from the centre count, so the points need not lie on the ellipse.
void AnglesArc(const CRectangle2D& r, const CPoint2D& a, const CPoint2D& b, int* pnDebut, int* pnEtendue) {
    const double cx = r.x + r.cx / 2.0, cy = r.y + r.cy / 2.0;
    // Screen y grows downwards: counter-clockwise angles use -dy.
    auto angle = [&](const CPoint2D& p) { return std::atan2(-(p.y - cy), p.x - cx) * 180.0 / std::numbers::pi; };
    const double d = angle(a);
    // Brought into the range above 0 up to 360. From the right (0 degrees) to the top (90) the
    // extent is 90, or 1440 sixteenths; from top to right, -90 becomes 270. Two points in the same
    // direction give 360, the whole ellipse.
    double e = angle(b) - d;
    while (e <= 0) e += 360.0;
    while (e > 360.0) e -= 360.0;
    *pnDebut = static_cast<int>(std::lround(d * 16));
    *pnEtendue = static_cast<int>(std::lround(e * 16));
}

}  // namespace kvpnt
