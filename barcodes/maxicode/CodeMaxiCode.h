// The MaxiCode symbology: the value's UTF-8 bytes through the MaxiCode
// generator, drawn as hexagons around the ring finder.
#pragma once
#include "barcodes/maxicode/MaxiCodeGenerate.h"
#include "barcodes/symbologie/CodeBarreBase.h"

// vnGenereSequence has to succeed before _vnDessineBarres, which reads the pair table of
// m_clMaxiCode and doesn't build it.
class CCodeMaxiCode : public CCodeBarreBase {
public:
    // After the reset the pair table is all zeros, so drawing at this point would give the rings
    // without hexagons.
    explicit CCodeMaxiCode(CReglagesCodeBarre* pclCodeBarre) : CCodeBarreBase(pclCodeBarre) { m_clMaxiCode.ResetMaxiCode(); }

    unsigned int vnGetOptionsMask() override { return 0xFD80000; }
    int vnGenereSequence() override;
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    int _vnUpdateDimensions() override;
    int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) override;

    int __nMaxiCodeErrToCBError(int nErreur);
    void _Draw_HexagoneSommet(IPeintre* piPeintre, const tagRECT& rcCadre, long nTexte, double x, double y, double e);
    void _Draw_MaxiCodeRond(IPeintre* piPeintre, const tagRECT& rcCadre, long nTexte, double x, double y, double e);

    CMaxiCodeGenerate m_clMaxiCode;
    // After a failed vnGenereSequence this holds the number it returned.
    int32_t m_nErreurMaxiCode = 0;
};
