#include "base/gdi/Rectangle.h"

#include <cstring>

#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"

using kvgeom::nAjoute;
using kvgeom::nRetire;

CRectangle CPointXY::operator+(const tagRECT* pr) const {
    CRectangle r(pr);
    r.OffsetRect(x, y);
    return r;
}

CRectangle CPointXY::operator-(const tagRECT* pr) const {
    CRectangle r(pr);
    r.OffsetRect(nRetire(0, x), nRetire(0, y));
    return r;
}

CPointXY CRectangle::stCentre() const {
    // Sums in 64 bits so that wide rectangles do not overflow; C++ division
    // rounds toward zero.
    return CPointXY(static_cast<int32_t>((static_cast<int64_t>(left) + right) / 2),
                    static_cast<int32_t>((static_cast<int64_t>(top) + bottom) / 2));
}

void CRectangle::InflateRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = nRetire(left, l), top = nRetire(top, t), right = nAjoute(right, r), bottom = nAjoute(bottom, b);
}

void CRectangle::DeflateRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = nAjoute(left, l), top = nAjoute(top, t), right = nRetire(right, r), bottom = nRetire(bottom, b);
}

void CRectangle::OffsetRect(int32_t dx, int32_t dy) {
    left = nAjoute(left, dx), right = nAjoute(right, dx);
    top = nAjoute(top, dy), bottom = nAjoute(bottom, dy);
}

bool CRectangle::IntersectRect(const tagRECT* a, const tagRECT* b) {
    // Copies first: a or b may be this rectangle.
    tagRECT ra = *a, rb = *b;
    return ::IntersectRect(this, &ra, &rb);
}

bool CRectangle::UnionRect(const tagRECT* a, const tagRECT* b) {
    tagRECT ra = *a, rb = *b;
    return ::UnionRect(this, &ra, &rb);
}

bool CRectangle::SubtractRect(const tagRECT* a, const tagRECT* b) {
    tagRECT ra = *a, rb = *b;
    return ::SubtractRect(this, &ra, &rb);
}

bool CRectangle::SubtractRect(const tagRECT* b) { return SubtractRect(this, b); }

bool CRectangle::bIntersectWithRect(const tagRECT& rc) const {
    tagRECT rIgnore;
    return ::IntersectRect(&rIgnore, this, &rc);
}

CRectangle& CRectangle::operator&=(const tagRECT& rc) {
    IntersectRect(this, &rc);
    return *this;
}

CRectangle& CRectangle::operator|=(const tagRECT& rc) {
    UnionRect(this, &rc);
    return *this;
}

namespace {
void EcritDeux(CKVBuffer& clBuffer, int32_t a, int32_t b) {
    clBuffer << a;
    clBuffer << b;
}

// Both values or none: nothing is read when fewer than 8 bytes remain.
void LitDeux(CKVBuffer& clBuffer, int32_t& a, int32_t& b) {
    int32_t an[2];
    if (!clBuffer.Get(an, sizeof(an))) return;
    a = an[0], b = an[1];
}
}  // namespace

CKVBuffer& operator<<(CKVBuffer& clBuffer, const tagSIZE& sz) {
    EcritDeux(clBuffer, sz.cx, sz.cy);
    return clBuffer;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const tagPOINT& pt) {
    EcritDeux(clBuffer, pt.x, pt.y);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, tagSIZE& sz) {
    LitDeux(clBuffer, sz.cx, sz.cy);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, tagPOINT& pt) {
    LitDeux(clBuffer, pt.x, pt.y);
    return clBuffer;
}
