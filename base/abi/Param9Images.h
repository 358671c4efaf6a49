// Parameters of a nine-image decoration: an image cut into a 3 x 3 grid whose
// corners keep their size while the edges and the centre stretch or repeat.
// The drawing subsystem's nine-image decoration stores the same seventeen
// 32-bit values in the same order.
#pragma once
#include <cstddef>
#include <cstdint>

struct STParam9Images {
    // The cutting zone: margins of the grid in the source image.
    int32_t nDecoupeGauche;
    int32_t nDecoupeDroite;
    int32_t nDecoupeHaut;
    int32_t nDecoupeBas;
    // Three further values kept with the zone.
    int32_t anAutre[3];
    // One flag per cell of the grid, row by row: 1 shown, 0 hidden.
    int32_t anVisible[9];
    int32_t nDernier;

    // Empty zone, every cell shown.
    STParam9Images()
        : nDecoupeGauche(0), nDecoupeDroite(0), nDecoupeHaut(0), nDecoupeBas(0), anAutre{0, 0, 0},
          anVisible{1, 1, 1, 1, 1, 1, 1, 1, 1}, nDernier(0) {}
    STParam9Images(const STParam9Images&) = default;
    // Copies all seventeen values.
    STParam9Images& operator=(const STParam9Images&) = default;
};
static_assert(sizeof(STParam9Images) == 17 * 4);
static_assert(offsetof(STParam9Images, anAutre) == 16);
static_assert(offsetof(STParam9Images, anVisible) == 28);
static_assert(offsetof(STParam9Images, nDernier) == 64);
