// Drawing record handed to the painter (IPeintre::DessineGlyphes): a run of
// glyphs with their positions.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"

class CDescGlyphe {
public:
    CDescGlyphe() = default;
    virtual ~CDescGlyphe() = default;
    // Every field but the zeroed pointer.
    CDescGlyphe(const CDescGlyphe& o)
        : nTaille(64), pnGlyphes(o.pnGlyphes), pnPositions(o.pnPositions), nNbGlyphes(o.nNbGlyphes),
          pszTexte(o.pszTexte), nLongueurTexte(o.nLongueurTexte), clCouleur(o.clCouleur) {}
    CDescGlyphe& operator=(const CDescGlyphe& o) {
        pnGlyphes = o.pnGlyphes, pnPositions = o.pnPositions, nNbGlyphes = o.nNbGlyphes, pszTexte = o.pszTexte;
        nLongueurTexte = o.nLongueurTexte, clCouleur = o.clCouleur;
        return *this;
    }

    int32_t nTaille = 64;                  // size marker
    const uint16_t* pnGlyphes = nullptr;
    void* pZero = nullptr;                 // zeroed, never copied
    const int32_t* pnPositions = nullptr;
    int32_t nNbGlyphes = 0;
    const wchar_t* pszTexte = nullptr;
    int32_t nLongueurTexte = 0;
    CCouleur clCouleur = CCouleur(0);
};
// With the table pointer first, the marker is at 8 and the colour at 60.
static_assert(sizeof(CDescGlyphe) == 64);
