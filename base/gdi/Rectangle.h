// Points, sizes and rectangles in screen pixels: thin value types over the
// Windows records (tagPOINT, tagSIZE, tagRECT) that every control and drawing
// routine passes around. Rectangles keep the Windows conventions (right and
// bottom outside) and combine through the system layer's rectangle functions.
// Arithmetic is on 32-bit signed values and wraps as the Windows calls do.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"

class CKVBuffer;

namespace kvgeom {
// 32-bit sums and differences that wrap instead of overflowing.
inline int32_t nAjoute(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t nRetire(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace kvgeom

class CRectangle;

// A point; converts freely with tagPOINT and tagSIZE (same layout).
class CPointXY : public tagPOINT {
public:
    // Leaves the coordinates unset.
    CPointXY() {}
    CPointXY(int32_t nX, int32_t nY) : tagPOINT{nX, nY} {}
    CPointXY(const tagPOINT& pt) : tagPOINT(pt) {}
    CPointXY(const tagSIZE& sz) : tagPOINT{sz.cx, sz.cy} {}

    void SetPoint(int32_t nX, int32_t nY) { x = nX, y = nY; }
    void Offset(int32_t dx, int32_t dy) { x = kvgeom::nAjoute(x, dx), y = kvgeom::nAjoute(y, dy); }
    void Offset(const tagPOINT& pt) { Offset(pt.x, pt.y); }
    void Offset(const tagSIZE& sz) { Offset(sz.cx, sz.cy); }

    bool operator==(const tagPOINT& pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(const tagPOINT& pt) const { return !(*this == pt); }

    CPointXY& operator+=(const tagSIZE& sz) { Offset(sz); return *this; }
    CPointXY& operator-=(const tagSIZE& sz) { Offset(kvgeom::nRetire(0, sz.cx), kvgeom::nRetire(0, sz.cy)); return *this; }
    CPointXY& operator+=(const tagPOINT& pt) { Offset(pt); return *this; }
    CPointXY& operator-=(const tagPOINT& pt) { Offset(kvgeom::nRetire(0, pt.x), kvgeom::nRetire(0, pt.y)); return *this; }

    CPointXY operator+(const tagSIZE& sz) const { CPointXY r(*this); return r += sz; }
    CPointXY operator-(const tagSIZE& sz) const { CPointXY r(*this); return r -= sz; }
    CPointXY operator+(const tagPOINT& pt) const { CPointXY r(*this); return r += pt; }
    CPointXY operator-(const tagPOINT& pt) const { CPointXY r(*this); return r -= pt; }
    CPointXY operator-() const { return CPointXY(kvgeom::nRetire(0, x), kvgeom::nRetire(0, y)); }

    // The rectangle moved by this point, or by its opposite.
    CRectangle operator+(const tagRECT* pr) const;
    CRectangle operator-(const tagRECT* pr) const;
};
static_assert(sizeof(CPointXY) == sizeof(tagPOINT));

// A size, laid out like tagSIZE.
class CDimension : public tagSIZE {
public:
    // Leaves the values unset.
    CDimension() {}
    CDimension(int32_t nLargeur, int32_t nHauteur) : tagSIZE{nLargeur, nHauteur} {}
};
static_assert(sizeof(CDimension) == sizeof(tagSIZE));

// A rectangle: one tagRECT with the Windows rectangle arithmetic.
class CRectangle : public tagRECT {
public:
    // Leaves the coordinates unset.
    CRectangle() {}
    CRectangle(int32_t l, int32_t t, int32_t r, int32_t b) : tagRECT{l, t, r, b} {}
    CRectangle(const tagRECT& rc) : tagRECT(rc) {}
    explicit CRectangle(const tagRECT* prc) : tagRECT(*prc) {}
    CRectangle(const tagPOINT& ptHautGauche, const tagPOINT& ptBasDroite)
        : tagRECT{ptHautGauche.x, ptHautGauche.y, ptBasDroite.x, ptBasDroite.y} {}
    CRectangle(const tagPOINT& ptHautGauche, const tagSIZE& sz)
        : tagRECT{ptHautGauche.x, ptHautGauche.y, kvgeom::nAjoute(ptHautGauche.x, sz.cx),
                  kvgeom::nAjoute(ptHautGauche.y, sz.cy)} {}

    int32_t Width() const { return kvgeom::nRetire(right, left); }
    int32_t Height() const { return kvgeom::nRetire(bottom, top); }
    tagSIZE Size() const { return tagSIZE{Width(), Height()}; }
    CPointXY TopLeft() const { return CPointXY(left, top); }
    // Integer division rounds toward zero: the centre of (-3, -3, 0, 0) is (-1, -1).
    CPointXY stCentre() const;

    operator tagRECT*() { return this; }
    operator const tagRECT*() const { return this; }

    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool PtInRect(const tagPOINT& pt) const { return PtInRect(pt.x, pt.y); }
    bool PtInRect(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { left = l, top = t, right = r, bottom = b; }
    void SetRect(const tagPOINT& ptHautGauche, const tagPOINT& ptBasDroite) {
        SetRect(ptHautGauche.x, ptHautGauche.y, ptBasDroite.x, ptBasDroite.y);
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const tagRECT* prc) { *static_cast<tagRECT*>(this) = *prc; }
    bool EqualRect(const tagRECT* prc) const {
        return left == prc->left && top == prc->top && right == prc->right && bottom == prc->bottom;
    }
    CRectangle& operator=(const tagRECT& rc) { CopyRect(&rc); return *this; }
    bool operator==(const tagRECT& rc) const { return EqualRect(&rc); }
    bool operator!=(const tagRECT& rc) const { return !EqualRect(&rc); }

    // Left and top move out by dx, dy; right and bottom by the same.
    void InflateRect(int32_t dx, int32_t dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(const tagSIZE& sz) { InflateRect(sz.cx, sz.cy); }
    // left -= l, top -= t, right += r, bottom += b.
    void InflateRect(const tagRECT* prc) { InflateRect(prc->left, prc->top, prc->right, prc->bottom); }
    void InflateRect(int32_t l, int32_t t, int32_t r, int32_t b);
    void DeflateRect(int32_t dx, int32_t dy) { DeflateRect(dx, dy, dx, dy); }
    void DeflateRect(const tagSIZE& sz) { DeflateRect(sz.cx, sz.cy); }
    void DeflateRect(const tagRECT* prc) { DeflateRect(prc->left, prc->top, prc->right, prc->bottom); }
    void DeflateRect(int32_t l, int32_t t, int32_t r, int32_t b);
    void OffsetRect(int32_t dx, int32_t dy);
    void OffsetRect(const tagPOINT& pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(const tagSIZE& sz) { OffsetRect(sz.cx, sz.cy); }

    // The system layer's rectangle functions, the result stored here; each
    // answers what the Windows call answers (false for an empty result).
    bool IntersectRect(const tagRECT* a, const tagRECT* b);
    bool UnionRect(const tagRECT* a, const tagRECT* b);
    bool SubtractRect(const tagRECT* a, const tagRECT* b);
    // This rectangle minus b.
    bool SubtractRect(const tagRECT* b);
    // Whether this rectangle and rc intersect; this rectangle is unchanged.
    bool bIntersectWithRect(const tagRECT& rc) const;

    CRectangle& operator+=(const tagPOINT& pt) { OffsetRect(pt); return *this; }
    CRectangle& operator-=(const tagPOINT& pt) {
        OffsetRect(kvgeom::nRetire(0, pt.x), kvgeom::nRetire(0, pt.y));
        return *this;
    }
    CRectangle& operator+=(const tagSIZE& sz) { OffsetRect(sz); return *this; }
    CRectangle& operator-=(const tagSIZE& sz) {
        OffsetRect(kvgeom::nRetire(0, sz.cx), kvgeom::nRetire(0, sz.cy));
        return *this;
    }
    CRectangle& operator+=(const tagRECT* prc) { InflateRect(prc); return *this; }
    CRectangle& operator-=(const tagRECT* prc) { DeflateRect(prc); return *this; }
    CRectangle& operator&=(const tagRECT& rc);
    CRectangle& operator|=(const tagRECT& rc);

    CRectangle operator+(const tagPOINT& pt) const { CRectangle r(*this); return r += pt; }
    CRectangle operator-(const tagPOINT& pt) const { CRectangle r(*this); return r -= pt; }
    CRectangle operator+(const tagSIZE& sz) const { CRectangle r(*this); return r += sz; }
    CRectangle operator-(const tagSIZE& sz) const { CRectangle r(*this); return r -= sz; }
    CRectangle operator+(const tagRECT* prc) const { CRectangle r(*this); return r += prc; }
    CRectangle operator-(const tagRECT* prc) const { CRectangle r(*this); return r -= prc; }
    CRectangle operator&(const tagRECT& rc) const { CRectangle r(*this); return r &= rc; }
    CRectangle operator|(const tagRECT& rc) const { CRectangle r(*this); return r |= rc; }
};
static_assert(sizeof(CRectangle) == sizeof(tagRECT));

// Sizes and points in serialisation buffers: two 32-bit signed values (cx
// then cy, x then y), 8 bytes. Reading takes nothing, and leaves the value
// alone, when fewer than 8 bytes remain.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const tagSIZE& sz);
CKVBuffer& operator<<(CKVBuffer& clBuffer, const tagPOINT& pt);
CKVBuffer& operator>>(CKVBuffer& clBuffer, tagSIZE& sz);
CKVBuffer& operator>>(CKVBuffer& clBuffer, tagPOINT& pt);
