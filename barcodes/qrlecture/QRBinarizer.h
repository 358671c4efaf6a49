// Binarisers of the QR decoder: from the grey picture of a luminance source
// to the black matrix (CQRBitMatrix, set = dark). The global-histogram
// binariser uses one black point for the whole picture; the hybrid one a
// local threshold per 8 x 8 block (pictures of 40 pixels or more on both
// sides). CQRBinaryBitmap holds the binariser of the current attempt.
#pragma once
#include <cstdint>

#include "barcodes/qr/QRBitMatrix.h"
#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRLuminanceSource.h"

class CQRBinarizer : public CKVUnknown {
public:
    // Takes a reference on the source until destruction.
    explicit CQRBinarizer(CQRLuminanceSource* source);
    ~CQRBinarizer() override;
    virtual EQRCodeEngineError veGetBlackMatrix(CQRBitMatrix* matrix) = 0;
    CQRLuminanceSource* pclGetSource() const { return m_pclSource; }

protected:
    CQRLuminanceSource* m_pclSource;
};

class CQRGlobalHistogramBinarizer : public CQRBinarizer {
public:
    explicit CQRGlobalHistogramBinarizer(CQRLuminanceSource* source) : CQRBinarizer(source) {}
    ~CQRGlobalHistogramBinarizer() override;
    // -31 (matrix unchanged) when the histogram has no two peaks more than
    // two buckets apart.
    EQRCodeEngineError veGetBlackMatrix(CQRBitMatrix* matrix) override;

    void __InitArrays(int width);
    // The black point between the two highest peaks of the 32 buckets.
    static EQRCodeEngineError __eEstimateBlackPoint(const int* buckets, int* level);

protected:
    int* m_pnBuckets = nullptr;
};

class CQRHybridBinarizer : public CQRGlobalHistogramBinarizer {
public:
    explicit CQRHybridBinarizer(CQRLuminanceSource* source) : CQRGlobalHistogramBinarizer(source) {}
    EQRCodeEngineError veGetBlackMatrix(CQRBitMatrix* matrix) override;

    static void __CalculateBlackPoints(int* levels, const unsigned char* grey, int blockColumns, int blockRows,
                                       int width, int height);
    static void __CalculateThresholdForBlock(const unsigned char* grey, int blockColumns, int blockRows, int width,
                                             int height, const int* levels, CQRBitMatrix* matrix);
    static void __Threshold8x8Block(const unsigned char* grey, int left, int top, int threshold, int rowLength,
                                    CQRBitMatrix* matrix);
};

class CQRBinaryBitmap {
public:
    explicit CQRBinaryBitmap(CQRBinarizer* binarizer) { SetBinarizer(binarizer); }
    CQRBinaryBitmap(const CQRBinaryBitmap&) = delete;
    CQRBinaryBitmap& operator=(const CQRBinaryBitmap&) = delete;
    // Releases the current binariser (if any) and holds a reference on the new one.
    void SetBinarizer(CQRBinarizer* binarizer);
    CQRBinarizer* pclGetBinarizer() const { return m_pclBinarizer; }
    EQRCodeEngineError eGetBlackMatrix(CQRBitMatrix* matrix) {
        return m_pclBinarizer ? m_pclBinarizer->veGetBlackMatrix(matrix) : QRERR_NON_TROUVE;
    }

private:
    CQRBinarizer* m_pclBinarizer = nullptr;
};
