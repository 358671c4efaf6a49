// Code 39 and Code 93 (with their Full ASCII forms), Codabar, Code 11,
// Interleaved 2 of 5 and MSI: linear symbologies whose chain is the value's
// characters between a start and a stop symbol, with an optional check
// character, and whose text is written as a whole under the bars.
#pragma once
#include "barcodes/lineaire/CodeBarreBase1D.h"

class CCodeTypeCode39 : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;
    unsigned int vnGetOptionsMask() override { return 0x7FD88000u; }
    double vfGetDefaultRatio() override { return 3.0; }
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    int _nAddCheckDigitSymbol();
    // The row of the Full ASCII table of a character (its code), or -1.
    static int _nGetIndiceTraduction(stCARACT st);
};

class CCodeTypeCode93 : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;
    unsigned int vnGetOptionsMask() override { return 0x7FD80000u; }
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    int _nAddCheckDigitSymbol();
    static int _nGetIndiceTraduction(stCARACT st) { return CCodeTypeCode39::_nGetIndiceTraduction(st); }
};

class CCodeTypeCodabar : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;
    unsigned int vnGetOptionsMask() override { return 0x3FD80000u; }
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    // Puts the default start and stop "A" around a value that lacks them.
    int _nCheckChaine();
    int _nCalculeCheckDigit();
};

class CCodeTypeCode11 : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;
    bool bChiffresUniquement() override { return true; }
    unsigned int vnGetOptionsMask() override { return 0x3FD80000u; }
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    int _nAddCheckDigitSymbol();
};

class CCodeTypeInter2of5 : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;
    bool bChiffresUniquement() override { return true; }
    unsigned int vnGetOptionsMask() override { return 0x3FD88000u; }
    double vfGetDefaultRatio() override { return 2.0; }
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    // The check digit character of the value's digits.
    wchar_t _nCalculeCheckDigit();
    int _nAddSymboleFrom2Caractere(int nPremier, int nSecond);
};

class CCodeTypeMSI : public CCodeBarreBase1D {
public:
    using CCodeBarreBase1D::CCodeBarreBase1D;
    using CCodeBarreBase1D::_nLoadJeuDeCaractere;
    bool bChiffresUniquement() override { return true; }
    unsigned int vnGetOptionsMask() override { return 0x1FD91000u; }
    int _vnGetLargeurBarre1() override { return 2; }
    int _vnCreateChaineSymbole() override;
    int _nLoadJeuDeCaractere() override;
    int _nAddCheckDigitSymbol();
};
