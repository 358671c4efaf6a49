// The Data Matrix ECC 200 symbology: the value's elements turned into
// codewords by the six encodation modes (ASCII, C40, Text, X12, EDIFACT,
// Base 256) with a look-ahead choosing among them, the symbol size, the pads
// and the Reed-Solomon code over GF(256); the module grid comes from CMatrix
// and is drawn as squares, and a drawn symbol is read back into its
// codewords.
#pragma once
#include <cstdint>

#include "barcodes/datamatrix/Matrix.h"
#include "barcodes/symbologie/CodeBarreBase.h"

class CCodeDataMatrix : public CCodeBarreBase {
public:
    enum eCHARACTERSET : int32_t { ASCII = 0, C40 = 1, TEXT = 2, X12 = 3, EDIFACT = 4, BASE256 = 5 };

    // Room of the codeword buffer.
    static constexpr int NB_MAX_CODEWORD = 2592;

    explicit CCodeDataMatrix(CReglagesCodeBarre* pclCodeBarre);
    ~CCodeDataMatrix() override;

    unsigned int vnGetOptionsMask() override { return 0xFDF0000; }
    int vnGenereSequence() override;
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    int vnGetPossibleMatrixDimensions(CTString* psListe) override;
    int _vnUpdateDimensions() override;
    int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) override;
    int _vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve) override;
    int _vnInitMatrixDimensions(int nModule, int nHauteurLigne, tagRECT* prcTrouve) override;
    int _vnReadMatrix(int nModule, int nHauteurLigne, const int* pnPixels, tagRECT* prcTrouve) override;
    int _vnCommentReadMatrix(CTString* psTexte, int nMode) override;

    static int _ASCII2Charset(int eMode);

    // ---- Character classes ----
    static bool _bNativeC40(stCARACT st);
    static bool _bNativeText(stCARACT st);
    static bool _bNativeX12(stCARACT st);
    static bool _bNativeEDF(stCARACT st);
    static int _nGetValueX12(stCARACT st);

    // ---- Encoding ----
    int _nGenerateBitStream();
    int _nLookAheadTest(int nDebut, eCHARACTERSET& eMode, int& nFin);
    int _nSetBestCharset(int nDebut, eCHARACTERSET& eMode, int& nFin);
    int _nEncodeUsingASCII(int& nIndice, eCHARACTERSET& eMode);
    int _nEncodeUsingC40(int& nIndice, eCHARACTERSET& eMode);
    int _nEncodeUsingX12(int& nIndice, eCHARACTERSET& eMode);
    int _nEncodeUsingEdifact(int& nIndice, eCHARACTERSET& eMode);
    int _nEncodeUsingBase256(int& nIndice, eCHARACTERSET& eMode, int nLongueur);
    // The C40 or Text values of one element (shifts included), at most 4.
    int _nValeursC40(stCARACT st, bool bText, int* pnValeurs, int& nNb);
    bool _bEndOfStringSwitchFromEdifactToASCII_NoUnlatch(int nIndice);
    // Appends one codeword; past 2592 nothing is written (message 25032, error 30).
    int _AddDigit(unsigned int nMot);
    int _AddC40Digits(int a, int b, int c);
    int _nGetRemainingDataCodewords(int nPlus, int& nReste);
    int _nDataMatchMatrix(int& nPad, int& nEcc, int& nBlocs);
    int _nPadBitStream(int n, eCHARACTERSET eMode);
    int _nAddEcc(int nEcc, int nBlocs);

    unsigned char* m_pbyCodeWord = nullptr;
    int32_t m_nNbCodeWord = 0;
    CMatrix m_clMatrix;
    int32_t m_nNbECC = 0;

private:
    const wchar_t* _pszToken(int nIndice);
    // Encodes the elements from nIndice up to nFin (excluded) in ASCII.
    int _nEncodeEnASCII(int& nIndice, int nFin);
    // The size asked for by the bar-code object, read at the first
    // generation: the size this symbology reports back is not a request.
    bool m_bDemandeLue = false;
    int32_t m_nLignesDemandees = 0;
    int32_t m_nColonnesDemandees = 0;
};
