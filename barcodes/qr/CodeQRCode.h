// The QR Code symbology: the value's text (code page 932 when it fits, else
// UTF-8) through the QR engine, the module matrix drawn as squares with an
// optional picture in its centre.
#pragma once
#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/symbologie/CodeBarreBase.h"

class CCodeQRCode : public CCodeBarreBase {
public:
    explicit CCodeQRCode(CReglagesCodeBarre* pclCodeBarre) : CCodeBarreBase(pclCodeBarre) {}
    ~CCodeQRCode() override;

    unsigned int vnGetOptionsMask() override { return 0xFD80800; }
    int vnGenereSequence() override;
    int vnSetImage(IImagePNT* piImage) override;
    int vnSetProportionImage(double d) override {
        m_dProportionImage = d;
        return 0;
    }
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    // One module of quiet zone on each side.
    static constexpr int ZONE_CALME = 1;
    int _vnUpdateDimensions() override { return _nMajDimensionMatriceCarre(nGetTaille(), ZONE_CALME); }
    int _vnDimensionMinBarre() override { return 2; }
    int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) override;

    // The value as bytes: code page 932 when every character has a form
    // there, else UTF-8.
    int __nGenerateBitStream(CKLBIN* pclOctets);
    int __nQRErrToCBError(EQRCodeEngineError e);
    int nGetTaille() const { return m_clQRCode.m_nMatrixWidth > 0 ? m_clQRCode.m_nMatrixWidth : 0; }

    CQRCode m_clQRCode;
    IImagePNT* m_piImage = nullptr;
    double m_dProportionImage = 0;
};

// The module message of a module error number, as the object's last error
// text (nothing for 0). Shared by the matrix symbologies.
void BARC_SetMessageErreurModule(CReglagesCodeBarre* pclCodeBarre, int nErreur);
