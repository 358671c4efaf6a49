// The PDF417 symbology: the value's elements turned into codewords by the
// six compaction modes (byte, numeric and the four text sub-modes) with a
// look-ahead choosing the cheapest, then the symbol size, the length
// descriptor, the pads and the Reed-Solomon code over GF(929); the rows are
// drawn with their row indicators and a drawn symbol is read back into its
// codewords.
#pragma once
#include <cstdint>

#include "barcodes/symbologie/CodeBarreBase.h"

// The 17-module pattern of every codeword value in the clusters of the rows
// 0, 1 and 2 modulo 3 (entry cluster x 929 + value; first module in bit 16,
// 1 for a bar).
extern const uint32_t PDF417_BITS[3 * 929];

class CCodePDF417 : public CCodeBarreBase {
public:
    enum eCHARACTERSET : int32_t { BC = 0, NC = 1, TC_ALPHA = 2, TC_LOWER = 3, TC_MIXED = 4, TC_PUNCTUATION = 5 };

    // Room of the codeword buffer, the largest symbol the standard allows.
    static constexpr int NB_MAX_CODEWORD = 928;

    explicit CCodePDF417(CReglagesCodeBarre* pclCodeBarre);
    ~CCodePDF417() override;

    unsigned int vnGetOptionsMask() override { return 0xFDF4800; }
    int vnGenereSequence() override;
    int vnGetRectangleMin(int& nLargeur, int& nHauteur) override;
    double vfGetDefaultRowHeight() override { return 4.0; }
    int _vnIsValidValue(int* pnValeur, const wchar_t* pszToken) override;
    int _vnUpdateDimensions() override;
    int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) override;
    int _vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve) override;
    int _vnRetrieveHauteurLigne(int* pnHauteur, int nModule, const int* pnPixels, tagRECT* prcTrouve) override;
    int _vnInitMatrixDimensions(int nModule, int nHauteurLigne, tagRECT* prcTrouve) override;
    int _vnReadMatrix(int nModule, int nHauteurLigne, const int* pnPixels, tagRECT* prcTrouve) override;
    int _vnCommentReadMatrix(CTString* psTexte, int nMode) override;

    static const wchar_t* _pszGetCharsetName(int eMode);

    // ---- Character classes of the text sub-modes ----
    static bool _bNativeTCAlpha(stCARACT st);
    static bool _bNativeTCLower(stCARACT st);
    static bool _bNativeTCMixed(stCARACT st);
    static bool _bNativeTCPunctuation(stCARACT st);
    static int nGetNativeTCAlpha(stCARACT st);
    static int nGetNativeTCLower(stCARACT st);
    static int nGetNativeTCMixed(stCARACT st);
    static int nGetNativeTCPunctuation(stCARACT st);

    // ---- Encoding ----
    int _nGenerateBitStream();
    int _nLookAheadTest(int nDebut, eCHARACTERSET& eMode, int& nFin);
    int _nSetBestCharset(int nDebut, eCHARACTERSET& eMode, int& nFin);
    int _nEncodeUsingBC(int& nIndice, int nFin);
    int _nEncodeUsingNC(int& nIndice, int nFin);
    int _nEncodeUsingAlpha(int& nIndice, eCHARACTERSET& eMode, int nFin);
    int _nEncodeUsingLower(int& nIndice, eCHARACTERSET& eMode, int nFin);
    int _nEncodeUsingMixed(int& nIndice, eCHARACTERSET& eMode, int nFin);
    int _nEncodeUsingPunctuation(int& nIndice, eCHARACTERSET& eMode, int nFin);
    int _nProcessControlCaract(int nIndice, eCHARACTERSET& eMode);
    int _nTextProcessAlienCaract(int nIndice, eCHARACTERSET& eMode);
    int _nPushTextValue(int nValeur);
    int _nEncodeTextValues();
    int _nFlushTexteEncodation();
    int _nNumericCompact(int nIndice, int nFin);
    static double _nGetLatchLen(int eDe, int eVers);
    // Appends one codeword; a full buffer refuses it (message 25002, error 26).
    int _AddDigit(unsigned int nMot);
    int _nPadBitStream(int n);

    // ---- Symbol ----
    int _nDataMatchMatrix(int& nPad);
    int _nCalculateMatrixDimensions(int nBesoin);
    static int _nCalculateECCLevel(int n);
    static int _nGetECCCodewordsNbr(int nNiveau) { return (nNiveau < 0 || nNiveau > 8) ? 512 : 2 << nNiveau; }
    static int _nGetUtilMatrixSize(int nLignes, int nColonnes) { return nLignes * (nColonnes - 4); }
    void _GenerateEC();
    int _nAddEcc() {
        _GenerateEC();
        return 0;
    }
    // The left and right row indicators of row r.
    void _RowIndicators(int r, int& nGauche, int& nDroite) const;
    int _nDessineSequence(IPeintre* piPeintre, const tagRECT& rcCadre, long nTexte, uint32_t nMotif, int nBits, int& x,
                          int nHaut, int nBas);
    int _nReadCodeWord(uint32_t nMotif, int nLigne) const;

    int16_t* m_pnCodeWord = nullptr;
    int32_t m_nNbCodeWord = 0;
    int32_t m_nECCLevel = -1;
    int32_t m_nNbECC = 0;
    int32_t m_tabTextValue[6] = {0, 0, 0, 0, 0, 0};
    int32_t m_nNbTextValue = 0;
    // Room of m_pnCodeWord.
    int32_t m_nTailleBuffer = 0;

private:
    int _nErreurTropLong();
    const wchar_t* _pszToken(int nIndice);
};
