// Lays out a QR Code symbol (function patterns, type and version
// information, masked data) and scores a laid-out symbol by the four mask
// penalty rules.
#pragma once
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

class CQRMaskUtil {
public:
    explicit CQRMaskUtil(const CQRByteMatrix* pMatrix) : m_pMatrix(pMatrix) {}
    int nApplyMaskPenaltyRule1() const { return __nApplyMaskPenaltyRule1Internal(true) + __nApplyMaskPenaltyRule1Internal(false); }
    int nApplyMaskPenaltyRule2() const;
    int nApplyMaskPenaltyRule3() const;
    int nApplyMaskPenaltyRule4() const;
    int __nApplyMaskPenaltyRule1Internal(bool bRows) const;
    static bool s_bGetDataMaskBit(int mask, int x, int y);
    static bool s_bIsValidMaskPattern(int mask) { return mask >= 0 && mask <= 7; }

private:
    const CQRByteMatrix* m_pMatrix;
};
