// The one conversion of a double position to a pixel of the charts module:
// floor(v + 0.5), kept within plus or minus the pixel bound so that absurd
// values (1e300, infinities, the end of a zero range) draw something wrong
// looking instead of overflowing a 32-bit integer. Every drawing of the
// module converts through these two functions.
#pragma once
#include <cmath>
#include <cstdint>

#include "charts/model/BornesGraphe.h"

namespace kvgrf {

// The pixel of v; not a number gives false (no point) and leaves *pn as it is.
inline bool bPixelDepuisDouble(double v, int32_t* pn) {
    if (std::isnan(v)) return false;
    const double dBorne = static_cast<double>(nBornePixel());
    // Bounded first (the bound is a whole number, so the floor of the
    // bounded value is the bounded floor), then floored by truncation
    // corrected below zero: the same value as std::floor, without its call.
    double d = v + 0.5;
    if (d > dBorne) d = dBorne;
    if (d < -dBorne) d = -dBorne;
    int32_t n = static_cast<int32_t>(d);
    if (static_cast<double>(n) > d) --n;
    *pn = n;
    return true;
}

// The same where the caller needs a pixel in every case: not a number gives
// the negative bound, far outside any picture.
inline int32_t nPixelDepuisDouble(double v) {
    int32_t n = -static_cast<int32_t>(nBornePixel());
    bPixelDepuisDouble(v, &n);
    return n;
}

}  // namespace kvgrf

namespace kvgrf {

// v truncated toward zero, kept within the pixel bound, for the geometry
// that truncates rather than rounds (the 3D projection); not a number gives
// 0.
inline int32_t nPixelTronqueDepuisDouble(double v) {
    if (std::isnan(v)) return 0;
    const double dBorne = static_cast<double>(nBornePixel());
    double d = std::trunc(v);
    if (d > dBorne) d = dBorne;
    if (d < -dBorne) d = -dBorne;
    return static_cast<int32_t>(d);
}

// A pixel plus an offset, within the bound.
inline int32_t nPixelDecale(int32_t n, int64_t nDecalage) {
    const int64_t nBorne = nBornePixel();
    const int64_t v = int64_t{n} + nDecalage;
    return static_cast<int32_t>(v > nBorne ? nBorne : v < -nBorne ? -nBorne : v);
}

}  // namespace kvgrf
