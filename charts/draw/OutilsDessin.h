// Small helpers shared by the layout and drawing code of the chart object:
// pixel rounding of scaled lengths, rectangle sizes, and the conversion of
// a left-top-right-bottom rectangle into the painter's rectangle.
#pragma once
#include <cmath>
#include <cstdint>

#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinGDI.h"
#include "charts/model/BornesGraphe.h"

namespace kvgrfdessin {

// floor(v + 0.5), kept within the 32-bit range (a zoom factor may be anything).
inline int nPixel(double v) {
    const double d = std::floor(v + 0.5);
    if (!(d > INT32_MIN)) return d < 0 ? INT32_MIN : 0;
    return d >= INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

// Sums and differences computed in 64 bits and brought back into range, so
// that a rectangle of absurd size never overflows.
inline int nBorne(int64_t n) {
    return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int>(n);
}
inline int nSomme(int a, int64_t b) { return nBorne(static_cast<int64_t>(a) + b); }

inline int nLargeur(const tagRECT& rc) { return nBorne(static_cast<int64_t>(rc.right) - rc.left); }
inline int nHauteur(const tagRECT& rc) { return nBorne(static_cast<int64_t>(rc.bottom) - rc.top); }

inline tagRECT rcDe(int nGauche, int nHaut, int nDroite, int nBas) {
    tagRECT rc;
    rc.left = nGauche;
    rc.top = nHaut;
    rc.right = nDroite;
    rc.bottom = nBas;
    return rc;
}

inline bool bVide(const tagRECT& rc) { return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0; }

// A coordinate or a size as the painter takes it: within the pixel bound
// (plus or minus 2^30), so that a position plus a size never leaves 32 bits.
inline int32_t nCoordonnee(int64_t n) {
    const int64_t b = kvgrf::nBornePixel();
    return static_cast<int32_t>(n > b ? b : n < -b ? -b : n);
}

// The painter's rectangle of a position and a size.
inline CRectangle2D clRectTaille(int64_t x, int64_t y, int64_t cx, int64_t cy) {
    CRectangle2D r;
    r.x = nCoordonnee(x);
    r.y = nCoordonnee(y);
    r.cx = nCoordonnee(cx);
    r.cy = nCoordonnee(cy);
    return r;
}

// The painter's rectangle (position and size) of a left-top-right-bottom one.
inline CRectangle2D clRect(const tagRECT& rc) {
    return clRectTaille(rc.left, rc.top, static_cast<int64_t>(rc.right) - rc.left,
                        static_cast<int64_t>(rc.bottom) - rc.top);
}

}  // namespace kvgrfdessin
