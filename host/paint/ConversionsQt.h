// From the drawing records (base/gdi) to Qt: pens, brushes, colours, paths,
// matrices, text flags and arc angles. Fields a record's size marker does
// not cover keep their defaults.
#pragma once
#include <QtGui/QBrush>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QTransform>
#include <cstdint>

#include "base/gdi/Rectangle2D.h"

struct CStylo;
struct CBrosseDegrade;
struct CFormatTexte;
class CBrosse;
class CBrosseGenerique;
class CPath;
class CMatrice;

namespace kvpnt {

// -1 and 0xFF000000 mean no colour.
bool bSansCouleur(uint32_t nCouleur);
// The colour's RGB (theme colours resolved), with the opacity.
QColor clQColor(uint32_t nCouleur, int nOpacite = 255);
// #rrggbbaa of a colour and an opacity, or "-" for no colour.
std::string sCouleurHex(uint32_t nCouleur, int nOpacite);

// Null, type 6, no colour or no width: Qt::NoPen.
QPen clQPen(const CStylo* pStylo);
// Whether the record asks for antialiasing.
bool bLisse(const CStylo* pStylo);
// Null, type 3 or no colour: Qt::NoBrush.
QBrush clQBrush(const CBrosse* pBrosse);
QBrush clQBrush(const CBrosseGenerique* pBrosse);
// A linear gradient over the rectangle at the brush's angle.
QBrush clQBrush(const CBrosseDegrade* pBrosse, const CRectangle2D& r);

// False when the path's parameters are truncated.
bool bQPainterPath(const CPath& path, QPainterPath* pResultat);
// A text outline back into a path (moves, lines and cubic curves).
void QPainterPathVersCPath(const QPainterPath& qpath, CPath* pPath);
QTransform clQTransform(const CMatrice& m);
CMatrice clCMatrice(const QTransform& t);

inline QRect clQRect(const CRectangle2D& r) { return QRect(r.x, r.y, r.cx, r.cy); }
inline QPoint clQPoint(const CPoint2D& pt) { return QPoint(pt.x, pt.y); }

// Qt alignment and line flags of a text format (null: left, top, one line).
int nFlagsTexte(const CFormatTexte* pFormat);
// Text colour of a format (black when null), with its opacity.
QColor clCouleurTexte(const CFormatTexte* pFormat);

// Start and span of an arc in 1/16 degree, counter-clockwise from the
// direction of ptDebut to the direction of ptFin seen from the box's
// centre; equal directions give the whole ellipse.
void AnglesArc(const CRectangle2D& rBoite, const CPoint2D& ptDebut, const CPoint2D& ptFin, int* pnDebut,
               int* pnEtendue);

}  // namespace kvpnt
