// The small geometry values in which drawing code talks to the painter
// (IPeintre, base/abi/IPeintre.h): integer points, sizes and rectangles held
// as position and size, and their double-precision forms. Rectangles and
// sizes are stored in marked sections of a serialisation buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/platform/WinGDI.h"

class CKVBuffer;
class CXError;
class CTString;

// A screen point.
struct CPoint2D {
    int32_t x = 0;
    int32_t y = 0;
    CPoint2D() = default;
    CPoint2D(int32_t nX, int32_t nY) : x(nX), y(nY) {}
    bool operator==(const CPoint2D&) const = default;
};
static_assert(sizeof(CPoint2D) == 8);

// A point of doubles.
struct CPointF {
    double x = 0;
    double y = 0;
    CPointF() = default;
    CPointF(double dX, double dY) : x(dX), y(dY) {}
    bool operator==(const CPointF&) const = default;
};
static_assert(sizeof(CPointF) == 16);

// A size of doubles.
struct CSizeF {
    double cx = 0;
    double cy = 0;
    CSizeF() = default;
    CSizeF(double dCx, double dCy) : cx(dCx), cy(dCy) {}
    bool operator==(const CSizeF&) const = default;
};
static_assert(sizeof(CSizeF) == 16);

// An integer size.
struct CSize2D {
    int32_t cx = 0;
    int32_t cy = 0;
    CSize2D() = default;
    CSize2D(int32_t nCx, int32_t nCy) : cx(nCx), cy(nCy) {}
    bool operator==(const CSize2D&) const = default;

    // Marked section: version 1, width, height.
    void Serialise(CKVBuffer& clBuffer) const;
    // False with error 10011 (when an error object is given) and the size
    // unchanged when the section or the buffer ends before the fields.
    bool bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur = nullptr);
};
static_assert(sizeof(CSize2D) == 8);

// A rectangle of doubles: x, y, width, height.
struct CRectF {
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
    CRectF() = default;
    CRectF(double dX, double dY, double dCx, double dCy) : x(dX), y(dY), cx(dCx), cy(dCy) {}
    bool operator==(const CRectF&) const = default;
    // Empty when both the width and the height are 0 (a row of no height
    // still has its place on the other axis).
    bool bEstVide() const { return cx == 0 && cy == 0; }
    // The point lies in the rectangle: left and top edges included, right
    // and bottom edges excluded.
    bool bContientPointDemiOuvert(const CPointF& pt) const {
        return x <= pt.x && pt.x < x + cx && y <= pt.y && pt.y < y + cy;
    }
};
static_assert(sizeof(CRectF) == 32);

// Coordinate equality: exact for integers, within 0.000001 for doubles.
inline bool __bCoordEqualG(int a, int b) { return a == b; }
inline bool __bCoordEqualG(double a, double b) {
    const double d = a - b;
    return d > -0.000001 && d < 0.000001;
}

// An integer rectangle held as position and size. Right = x + width and
// bottom = y + height; the tests of contact and containment take the edges
// as part of the rectangle.
struct CRectangle2D {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;  // width
    int32_t cy = 0;  // height

    CRectangle2D() = default;
    // From left, top, right and bottom.
    CRectangle2D(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas) { Set(nGauche, nHaut, nDroite, nBas); }
    CRectangle2D(const CPoint2D& pt, int32_t nLargeur, int32_t nHauteur) { Set(pt, nLargeur, nHauteur); }
    CRectangle2D(const tagPOINT& pt, int32_t nLargeur, int32_t nHauteur) { Set(pt, nLargeur, nHauteur); }
    CRectangle2D(const tagPOINT& pt, const tagSIZE& sz) { Set(pt, sz); }
    explicit CRectangle2D(const tagRECT& r) { Set(r); }
    // Each value rounded as floor(v + 0.5), width and height independently.
    explicit CRectangle2D(const CRectF& r) { Set(r); }

    void Set(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas);
    void Set(const CPoint2D& pt, int32_t nLargeur, int32_t nHauteur) { x = pt.x, y = pt.y, cx = nLargeur, cy = nHauteur; }
    void Set(const tagPOINT& pt, int32_t nLargeur, int32_t nHauteur) { x = pt.x, y = pt.y, cx = nLargeur, cy = nHauteur; }
    void Set(const tagPOINT& pt, const tagSIZE& sz) { Set(pt, sz.cx, sz.cy); }
    void Set(const tagRECT& r) { Set(r.left, r.top, r.right, r.bottom); }
    void Set(const CRectF& r);
    // Moves the position, keeping the size.
    void SetGauche(int32_t nX) { x = nX; }
    void SetHaut(int32_t nY) { y = nY; }

    // right = x + width, bottom = y + height.
    void GetRECT(tagRECT& r) const;
    // Halves truncated toward zero.
    CPoint2D clGetCentre() const { return CPoint2D(x + cx / 2, y + cy / 2); }

    // Overlap or contact along an edge or a corner.
    bool bIntersecte(const CRectangle2D& r) const;
    bool bIntersecte(const CRectF& r) const;
    // A real overlap: contact is not enough.
    bool bIntersecteStrict(const CRectangle2D& r) const;
    // The intersection into clSortie when they overlap strictly.
    bool bIntersecteStrictEx(CRectangle2D& clSortie, const CRectangle2D& r) const;
    // Edges included.
    bool bContientPoint(const CPoint2D& pt) const { return x <= pt.x && pt.x <= x + cx && y <= pt.y && pt.y <= y + cy; }
    bool bContientRectangle(const CRectangle2D& r) const {
        return bContientPoint(CPoint2D(r.x, r.y)) && bContientPoint(CPoint2D(r.x + r.cx, r.y + r.cy));
    }
    bool bEstVide() const { return cx < 1 || cy < 1; }
    bool bEstNull() const { return x == 0 && y == 0 && cx == 0 && cy == 0; }
    bool bEstEgal(const CRectangle2D& r) const { return *this == r; }
    bool operator==(const CRectangle2D&) const = default;

    void InflateRect(int32_t dx, int32_t dy) { x -= dx, y -= dy, cx += 2 * dx, cy += 2 * dy; }
    void DeflateRect(int32_t dx, int32_t dy) { InflateRect(-dx, -dy); }
    void Offset(int32_t dx, int32_t dy) { x += dx, y += dy; }

    // b when a is null (all four 0), a when b is null, else the smallest
    // rectangle holding both.
    static CRectangle2D s_clUnion(const CRectangle2D& a, const CRectangle2D& b);
    // The smallest rectangle holding both, without the null rule.
    CRectangle2D clCalculRectangleEnglobant(const CRectangle2D& r) const;
    // The intersection when both have a positive size and overlap strictly;
    // else all zero.
    static CRectangle2D s_clIntersect(const CRectangle2D& a, const CRectangle2D& b);

    // "x,y,width,height".
    void GetDebugString(CTString& sTexte) const;

    // Marked section: version 1, x, y, width, height.
    void Serialise(CKVBuffer& clBuffer) const;
    // False with error 10011 (when an error object is given) and the
    // rectangle unchanged when the section or the buffer ends before the
    // fields.
    bool bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur = nullptr);
};
static_assert(sizeof(CRectangle2D) == 16);
static_assert(offsetof(CRectangle2D, cx) == 8);
