// Drawing records handed to the painter (base/abi/IPeintre.h): the pen
// CStylo. Like the other records it starts with a size marker, and the
// painter honours a field only when the marker covers it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"

enum ETypeStylo : int32_t { STYLO_PLEIN = 0, STYLO_TIRET = 1, STYLO_POINTILLE = 2, STYLO_AUCUN = 6 };

struct CStylo {
    int32_t nTaille = 72;                    // size marker
    int32_t eType = STYLO_PLEIN;
    int32_t nLargeur = 1;
    CCouleur clCouleur = CCouleur(0);        // black
    int32_t nRendu = 0;                      // rendering flag: 1 asks for antialiasing
    uint8_t nOpacite = 255;
    int32_t eTerminaison = 0;                // end cap
    int32_t eJointure = 2;
    double dLimitePointe = 10.0;             // miter limit (from marker 33)
    int32_t eTerminaisonTiret = 0;
    const double* pdTirets = nullptr;        // dash lengths, not owned (from marker 57)
    int32_t nNbTirets = 0;
    double dLargeurF = 1.0;                  // fractional width (from marker 65)

    CStylo() = default;
    CStylo(ETypeStylo e, int nLarg, CCouleur cl) : eType(e), nLargeur(nLarg), clCouleur(cl), dLargeurF(nLarg) {}
};
static_assert(offsetof(CStylo, nRendu) == 16);
static_assert(offsetof(CStylo, nOpacite) == 20);
static_assert(offsetof(CStylo, eJointure) == 28);
static_assert(offsetof(CStylo, dLimitePointe) == 32);
static_assert(offsetof(CStylo, pdTirets) == 48);
static_assert(offsetof(CStylo, dLargeurF) == 64);
static_assert(sizeof(CStylo) == 72);
