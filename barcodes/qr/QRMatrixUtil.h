// Lays out a QR Code symbol (function patterns, type and version
// information, masked data) and scores a laid-out symbol by the four mask
// penalty rules.
#pragma once
#include <cstdint>
#include <vector>

#include "barcodes/qr/QRByteMatrix.h"
#include "barcodes/qr/QRCodeBitArray.h"
#include "barcodes/qr/QRVersion.h"

class CQRMatrixUtil {
public:
    explicit CQRMatrixUtil(CQRByteMatrix* pMatrix) : m_pMatrix(pMatrix) {}
    // A mask of -1 places the data unmasked.
    void BuildMatrix(const CQRCodeBitArray& bits, EQRCodeErrorLevel level, int version, int mask);

    void __embedBasicPatterns(int version);
    void __embedTypeInfo(EQRCodeErrorLevel level, int mask);
    void __maybeEmbedVersionInfo(int version);
    void __embedDataBits(const CQRCodeBitArray& bits, int mask);
    void __embedPositionDetectionPatternsAndSeparators();
    void __maybeEmbedPositionAdjustmentPatterns(int version);
    void __embedTimingPatterns();
    void __embedPositionDetectionPattern(int x, int y);
    void __embedHorizontalSeparationPattern(int x, int y);
    void __embedVerticalSeparationPattern(int x, int y);
    void __embedPositionAdjustmentPattern(int x, int y);
    static void __MakeTypeInfoBits(EQRCodeErrorLevel level, int mask, CQRCodeBitArray* bits);
    static void __MakeVersionInfoBits(int version, CQRCodeBitArray* bits);
    static int __nCalculateBCHCode(int value, int poly);
    static int __nFindMSBSet(int value);
    bool __bMatrixValueIsEmpty(int x, int y) const { return m_pMatrix->nGet(x, y) == -1; }
    bool __bMatrixValueIsValid(int x, int y) const {
        const int v = m_pMatrix->nGet(x, y);
        return v == 0 || v == 1 || v == -1;
    }

private:
    CQRByteMatrix* m_pMatrix;
};

// The mask penalties of a laid-out symbol. Each row and each column is held
// as two bit sets (its dark modules, its light ones), made once: every rule
// is then a few shifts, ands and bit counts per line, which the choice of
// the mask runs eight times per symbol.
class CQRMaskUtil {
public:
    explicit CQRMaskUtil(const CQRByteMatrix* pMatrix);
    // An empty symbol of that size (every module light), its lines then
    // given by PoseLigne.
    CQRMaskUtil(int nLargeur, int nHauteur);
    // Words of a line's bit set.
    int nMots() const { return m_nMots; }
    // Line i (a row, or a column) from its dark modules; the others of the
    // line are light.
    void PoseLigne(bool bRows, int i, const uint64_t* pSombres);
    // The four rules' total.
    int nPenalite() const {
        return nApplyMaskPenaltyRule1() + nApplyMaskPenaltyRule2() + nApplyMaskPenaltyRule3() + nApplyMaskPenaltyRule4();
    }
    int nApplyMaskPenaltyRule1() const { return __nApplyMaskPenaltyRule1Internal(true) + __nApplyMaskPenaltyRule1Internal(false); }
    int nApplyMaskPenaltyRule2() const;
    int nApplyMaskPenaltyRule3() const;
    int nApplyMaskPenaltyRule4() const;
    int __nApplyMaskPenaltyRule1Internal(bool bRows) const;
    static bool s_bGetDataMaskBit(int mask, int x, int y);
    static bool s_bIsValidMaskPattern(int mask) { return mask >= 0 && mask <= 7; }

private:
    // Line i's set of one colour: bit j is module j along the line (bits past
    // the line's end are 0).
    const uint64_t* pLigne(bool bRows, bool bSombre, int i) const {
        return &(bRows ? m_tabLignes : m_tabColonnes)[(static_cast<size_t>(i) * 2 + (bSombre ? 1 : 0)) * m_nMots];
    }
    int m_nLargeur = 0, m_nHauteur = 0, m_nMots = 0;
    std::vector<uint64_t> m_tabLignes, m_tabColonnes;
};
