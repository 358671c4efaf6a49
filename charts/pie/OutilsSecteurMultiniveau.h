// What the multi-level pie's drawing code shares: the full-precision pi of
// its angles, the truncation of screen coordinates within the module's pixel
// bound, and the chart settings it reads.
#pragma once
#include <cmath>
#include <cstdint>

#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"

namespace kvgrf_smn {

constexpr double PI_PLEIN = 3.141592653589793;
constexpr double TOUR = 6.28318530718;
constexpr double QUART_TOUR = 1.570796326795;

// v truncated toward zero, kept within the module's pixel bound; not a
// number gives 0 (a point nobody sees, never a wrapped-round integer).
inline int32_t nTronquePixel(double v) {
    if (std::isnan(v)) return 0;
    const double dBorne = static_cast<double>(kvgrf::nBornePixel());
    double d = std::trunc(v);
    if (d > dBorne) d = dBorne;
    if (d < -dBorne) d = -dBorne;
    return static_cast<int32_t>(d);
}

// An integer kept within the pixel bound.
inline int32_t nBornePixel64(int64_t n) {
    const int64_t nBorne = kvgrf::nBornePixel();
    return static_cast<int32_t>(n > nBorne ? nBorne : n < -nBorne ? -nBorne : n);
}

// The two text options of the pie family, as the flat pie reads them: labels
// around the pie, labels drawn even when they overlap.
inline bool bOptionLabelsAutour(const Graphe& g) { return g.clGetParamDessin().stDivers.n208 != 0; }
inline bool bOptionLabelsChevauchement(const Graphe& g) { return g.clGetParamDessin().stDivers.n212 != 0; }
inline int nTerminaisonTrait(const Graphe& g) { return g.clGetParamDessin().eTerminaisonTrait; }

}  // namespace kvgrf_smn
