// The part of a bar-code object that its symbology reads and reports to:
// the settings (ratio, row height, module width, correction level, colours),
// the last-error text, the check characters and the symbol size chosen.
// The bar-code object (barcodes/objet/CodeBarre.h) derives from it, so the
// symbologies, which sit below the object, reach their owner through it.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"

class CReglagesCodeBarre {
public:
    CReglagesCodeBarre() = default;
    CReglagesCodeBarre(const CReglagesCodeBarre&) = delete;
    CReglagesCodeBarre& operator=(const CReglagesCodeBarre&) = delete;

    // The current type (eTYPECODEBARRE), 0 before one is set.
    int eGetTypeCodeBarre() const { return m_eTypeCodeBarre; }
    int nGetErrorCorrectionLevel() const { return m_nErrorCorrectionLevel; }
    double fGetRowHeight() const { return m_dRowHeight; }
    int nGetRowWidth() const { return m_nRowWidth; }
    double fGetRatio() const { return m_dRatio; }
    unsigned int nGetCouleurBarre() const { return m_clCouleurBarre; }
    unsigned int nGetCouleurFond() const { return m_clCouleurFond; }

    // The symbol size asked for (rows, columns; 0 for automatic).
    void GetMatrixDimensions(int* pnNbRow, int* pnNbCol) const {
        if (pnNbRow) *pnNbRow = m_nNbRow;
        if (pnNbCol) *pnNbCol = m_nNbCol;
    }
    // Stores the absolute values (a symbology records the size it chose).
    void SetMatrixDimensions(int nNbRow, int nNbCol);
    void SetCheckDigit(int n) { m_nCheckDigit = n; }
    void AddCheckDigit(wchar_t c) { m_sCheckDigits.Add(c); }
    void AddCheckDigits(const wchar_t* psz) { m_sCheckDigits.Add(psz); }
    // Appends the number written "<%d>".
    void AddCheckDigitNum(int n);

    // Replaces the last-error text.
    void SetLastErrorMessage(const wchar_t* psz) { m_sLastErrorMessage = psz; }
    // Formats message nMessage of the module with the arguments into the
    // last-error text; a missing or empty message leaves a text naming it.
    // Returns the text.
    const wchar_t* pszSetLastErrorMessage(unsigned int nMessage, ...);
    // Message 28262 with the token; result 2.
    int nInvalidCaract(const wchar_t* pszToken);
    // Message 25000 with the token and the character set or mode refusing it; result 2.
    int nInvalidCaract(const wchar_t* pszToken, const wchar_t* pszJeu);
    // Message 28262 with the one character c; result 2.
    int nInvalidCaractASCII(int c);
    // Message 28262 with n written "0x%X"; result 2.
    int nInvalidCaractHexa(int n);
    // Exhausted memory while building the symbol: the last-error text says
    // so and the result is CB_ERR_MEMOIRE.
    int nMemoireInsuffisante();

protected:
    int32_t m_eTypeCodeBarre = 0;
    CTString m_sChaine;
    CTString m_sLastErrorMessage;
    CTString m_sCheckDigits;
    int32_t m_nCheckDigit = 0;
    int32_t m_nNbRow = 0;
    int32_t m_nNbCol = 0;
    int32_t m_nErrorCorrectionLevel = -1;
    double m_dRowHeight = 0;
    int32_t m_nRowWidth = 0;
    double m_dRatio = 0;
    uint32_t m_clCouleurFond = 0xFFFFFF;
    uint32_t m_clCouleurBarre = 0;
};
