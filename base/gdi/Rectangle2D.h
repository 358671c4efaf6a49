// The small geometry values in which drawing code talks to the painter
// (IPeintre, base/abi/IPeintre.h): integer points, sizes and rectangles held
// as position and size, and their double-precision forms.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/platform/WinGDI.h"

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
};
static_assert(sizeof(CPointF) == 16);

// A size of doubles.
struct CSizeF {
    double cx = 0;
    double cy = 0;
};

// An integer size.
struct CSize2D {
    int32_t cx = 0;
    int32_t cy = 0;
    CSize2D() = default;
    CSize2D(int32_t nCx, int32_t nCy) : cx(nCx), cy(nCy) {}
    bool operator==(const CSize2D&) const = default;
};
static_assert(sizeof(CSize2D) == 8);

// A rectangle of doubles: x, y, width, height.
struct CRectF {
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
};
static_assert(sizeof(CRectF) == 32);

// An integer rectangle held as position and size.
struct CRectangle2D {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;  // width
    int32_t cy = 0;  // height

    CRectangle2D() = default;
    // From left, top, right and bottom.
    CRectangle2D(int32_t nGauche, int32_t nHaut, int32_t nDroite, int32_t nBas)
        : x(nGauche), y(nHaut), cx(nDroite - nGauche), cy(nBas - nHaut) {}
    CRectangle2D(const CPoint2D& pt, int32_t nLargeur, int32_t nHauteur) : x(pt.x), y(pt.y), cx(nLargeur), cy(nHauteur) {}
    explicit CRectangle2D(const tagRECT& r) : CRectangle2D(r.left, r.top, r.right, r.bottom) {}

    // Halves truncated toward zero.
    CPoint2D clGetCentre() const { return CPoint2D(x + cx / 2, y + cy / 2); }
    // Edges included.
    bool bContientPoint(const CPoint2D& pt) const { return x <= pt.x && pt.x <= x + cx && y <= pt.y && pt.y <= y + cy; }
    bool bEstVide() const { return cx < 1 || cy < 1; }
    bool operator==(const CRectangle2D&) const = default;
};
static_assert(sizeof(CRectangle2D) == 16);
static_assert(offsetof(CRectangle2D, cx) == 8);
