// Colour palettes that give series their default colours.
#pragma once
#include <cstdint>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "base/objects/AddRefRelease.h"

// Palette kinds (EPaletteCouleur): 1 the 11-colour palette, any other value
// the 12-colour one.
enum EPaletteCouleur : int { PALETTE_GRF_CLASSIQUE = 0, PALETTE_GRF_MODERNE = 1 };

class CPaletteCouleurGrapheLegacy : public CImplInterfaceAddRefRelease<IPaletteCouleurGraphe, CAddRefRelease> {
public:
    explicit CPaletteCouleurGrapheLegacy(int ePalette) { _Init(ePalette); }
    ~CPaletteCouleurGrapheLegacy() override = default;

    // Entry (index + 1) modulo the table size: index 0 gives the second
    // colour; a negative index counts back from the end.
    unsigned int vcrGetCouleur(long nIndice) override;
    int nGetTaille() const { return m_nTaille; }

    static const unsigned int ms_tabCouleurs11[11];
    static const unsigned int ms_tabCouleurs12[12];

private:
    void _Init(int ePalette);
    const unsigned int* m_pTable = nullptr;
    int m_nTaille = 0;
};
