// Drawing record handed to the painter (base/abi/IPeintre.h): how a text is
// laid out in a rectangle. Starts with its size marker; the painter honours
// a field only when the marker covers it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"

enum EAlignementH : int32_t { ALIGNH_GAUCHE = 0, ALIGNH_CENTRE = 1, ALIGNH_DROITE = 2 };
enum EAlignementV : int32_t { ALIGNV_HAUT = 0, ALIGNV_CENTRE = 1, ALIGNV_BAS = 2 };

struct CFormatTexte {
    int32_t nTaille = 80;                  // size marker
    int32_t eAlignementV = ALIGNV_HAUT;
    int32_t eAlignementH = ALIGNH_GAUCHE;
    int32_t bMultiLigne = 1;
    int32_t bRetourLigne = 0;              // word wrap
    int32_t anOption[3] = {1, 0, 0};
    CCouleur clCouleur = CCouleur(0);
    uint8_t nOpacite = 255;                // from marker 44
    int32_t bGereEtCommercial = 0;         // '&' marks the underlined letter (from marker 44)
    int32_t bTabulationsVariables = 0;     // from marker 45
    int32_t nTailleTabulations = -1;       // from marker 49
    int32_t nNbPositionsTabulation = 0;    // from marker 53
    const int32_t* pnPositionsTabulation = nullptr;  // not owned (from marker 57)
    int32_t nCodePage = -1;                // from marker 65
    int32_t nEspacementCaracteres = -1;    // from marker 69
    const int32_t* pnEspacements = nullptr;          // not owned (from marker 73)

    CFormatTexte(EAlignementH eH = ALIGNH_GAUCHE, EAlignementV eV = ALIGNV_HAUT) : eAlignementV(eV), eAlignementH(eH) {}
    void SetOpacite(uint8_t n) { if (nTaille >= 44) nOpacite = n; }
    // The opacity, or -1 when the marker does not cover it.
    int nGetOpacite() const { return nTaille >= 44 ? nOpacite : -1; }
};
static_assert(offsetof(CFormatTexte, clCouleur) == 32);
static_assert(offsetof(CFormatTexte, bGereEtCommercial) == 40);
static_assert(offsetof(CFormatTexte, pnPositionsTabulation) == 56);
static_assert(offsetof(CFormatTexte, pnEspacements) == 72);
static_assert(sizeof(CFormatTexte) == 80);
