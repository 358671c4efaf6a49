// The Aztec Code symbology: the value's text (code page 1252 when it fits,
// else UTF-8) through the Aztec builder, the module matrix drawn as squares
// centred in the symbol's rectangle.
#pragma once
#include "barcodes/aztec/AztecCodeEngine.h"
#include "barcodes/symbologie/CodeBarreBase.h"

class CCodeAztecCode : public CCodeBarreBase {
public:
    explicit CCodeAztecCode(CReglagesCodeBarre* pclCodeBarre) : CCodeBarreBase(pclCodeBarre) {}
    ~CCodeAztecCode() override = default;

    unsigned int vnGetOptionsMask() override { return 0xFD80800; }
    int vnGenereSequence() override;
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    // One module of quiet zone on each side.
    static constexpr int ZONE_CALME = 1;
    int _vnUpdateDimensions() override { return _nMajDimensionMatriceCarre(nGetTaille(), ZONE_CALME); }
    int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) override;

    // The value as bytes: code page 1252 when every character has a form
    // there, else UTF-8.
    int __nGenerateBitStream(CKLBIN* pclOctets);
    // The module error of a builder result, its message handed to the object.
    int __nAztecErrToCBError(int nErreur);
    int nGetTaille() const { return m_clAztecCode.m_nSize > 0 ? m_clAztecCode.m_nSize : 0; }

    CAztecCode m_clAztecCode;
};
