// Size bounds of the charts module, in one place. Each bound is read through
// its function; a test may lower it with the matching hook (never raise it
// above the default) and must put it back with the hook's default.
#pragma once
#include <cstdint>

namespace kvgrf {

// Category, slice and series slots: an index (nIndice of a slice or a
// category) must stay below this.
constexpr int64_t BORNE_SLOTS_DEFAUT = int64_t{1} << 24;
// Cells of a surface grid.
constexpr int64_t BORNE_CELLULES_SURFACE_DEFAUT = int64_t{1} << 22;
// Pixel coordinates stay within plus or minus this.
constexpr int64_t BORNE_PIXEL_DEFAUT = int64_t{1} << 30;
// Rounds of the RC5 cipher.
constexpr int RC5_TOURS_MIN = 1;
constexpr int RC5_TOURS_MAX = 255;
// Decimal counts of value masks.
constexpr int DECIMALES_MIN = 0;
constexpr int DECIMALES_MAX = 15;

namespace detail {
inline int64_t& rnBorneSlots() {
    static int64_t n = BORNE_SLOTS_DEFAUT;
    return n;
}
inline int64_t& rnBorneCellulesSurface() {
    static int64_t n = BORNE_CELLULES_SURFACE_DEFAUT;
    return n;
}
inline int64_t& rnBornePixel() {
    static int64_t n = BORNE_PIXEL_DEFAUT;
    return n;
}
inline int64_t nBorneTest(int64_t n, int64_t nDefaut) { return n > 0 && n < nDefaut ? n : nDefaut; }
}  // namespace detail

inline int64_t nBorneSlots() { return detail::rnBorneSlots(); }
inline int64_t nBorneCellulesSurface() { return detail::rnBorneCellulesSurface(); }
inline int64_t nBornePixel() { return detail::rnBornePixel(); }

// Test hooks: a value from 1 to the default lowers the bound; anything else
// restores the default.
inline void SetBorneSlotsPourTest(int64_t n) { detail::rnBorneSlots() = detail::nBorneTest(n, BORNE_SLOTS_DEFAUT); }
inline void SetBorneCellulesSurfacePourTest(int64_t n) {
    detail::rnBorneCellulesSurface() = detail::nBorneTest(n, BORNE_CELLULES_SURFACE_DEFAUT);
}
inline void SetBornePixelPourTest(int64_t n) { detail::rnBornePixel() = detail::nBorneTest(n, BORNE_PIXEL_DEFAUT); }

// ---- The two range bounds read and lowered the same way ----
// The most rounds of the RC5 cipher and the most decimals of a value mask in
// force; their hooks take a value from the range's minimum to its maximum,
// anything else restores the maximum.
namespace detail {
inline int& rnToursRC5Max() {
    static int n = RC5_TOURS_MAX;
    return n;
}
inline int& rnDecimalesMax() {
    static int n = DECIMALES_MAX;
    return n;
}
inline int nBornePlageTest(int64_t n, int nMin, int nMax) { return n >= nMin && n < nMax ? static_cast<int>(n) : nMax; }
}  // namespace detail
inline int nToursRC5Max() { return detail::rnToursRC5Max(); }
inline int nDecimalesMax() { return detail::rnDecimalesMax(); }
inline void SetToursRC5MaxPourTest(int64_t n) {
    detail::rnToursRC5Max() = detail::nBornePlageTest(n, RC5_TOURS_MIN, RC5_TOURS_MAX);
}
inline void SetDecimalesMaxPourTest(int64_t n) {
    detail::rnDecimalesMax() = detail::nBornePlageTest(n, DECIMALES_MIN, DECIMALES_MAX);
}

}  // namespace kvgrf
