// Reading a sampled QR symbol: version information (versions 7 to 40) and
// format information (level and mask, with up to 3 wrong bits, masked or
// not), removal of the data mask, the codewords in zigzag order, and their
// split into the Reed-Solomon blocks of the version and level.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "barcodes/qr/QRBitMatrix.h"
#include "barcodes/qr/QRCodeEngine.h"
#include "base/strings/KLBIN.h"

class CQRFormatInformation {
public:
    CQRFormatInformation() = default;
    // From the 5 data bits: level bits 4-3 (0 M, 1 L, 2 H, 3 Q), mask bits 2-0.
    explicit CQRFormatInformation(int dataBits);
    // Tries the two copies as read, then both with the format mask removed.
    static bool s_bDecodeFormatInformation(CQRFormatInformation* result, int first, int second);
    static bool _s_bDoDecodeFormatInformation(CQRFormatInformation* result, int bits1, int bits2);
    static int s_nNumBitsDiffering(unsigned a, unsigned b);
    static EQRCodeErrorLevel __eGetErrorCorrectionLevelFromBits(int bits);
    // The 15-bit sequence written in a symbol for 5 data bits (0 to 31).
    static int s_nFormatSequence(int dataBits);

    EQRCodeErrorLevel eLevel = QR_LEVEL_L;
    uint8_t byDataMask = 0;
};

class CQRDataMask : public CKVUnknown {
public:
    // i the row, j the column.
    virtual bool vbIsMasked(int i, int j) const = 0;
    // A new mask holding one reference, or null outside 0 to 7.
    static CQRDataMask* s_pclForReference(int reference);
    void UnmaskBitMatrix(CQRBitMatrix* bits, int dimension) const;
};

class CQRDataBlock {
public:
    CQRDataBlock(int dataCount, const CKLBIN& codewords) : m_nNumDataCodewords(dataCount), m_clCodewords(codewords) {}
    virtual ~CQRDataBlock() = default;
    int nGetNumDataCodewords() const { return m_nNumDataCodewords; }
    CKLBIN* pclGetCodewords() { return &m_clCodewords; }
    const CKLBIN& clGetCodewords() const { return m_clCodewords; }

    using Tableau = std::vector<std::unique_ptr<CQRDataBlock>>;
    // The blocks of the version and level, each with data then
    // error-correction codewords; blocks are zero-filled and their count
    // returned (0 for a level outside 0 to 3).
    static int s_nInitDataBlockSize(Tableau* blocks, const CQRVersion* version, EQRCodeErrorLevel level);
    // De-interleaves the raw codewords of a symbol into its blocks; false
    // when the count is not the version's.
    static bool s_GetDataBlocks(Tableau* blocks, const CKLBIN& codewords, const CQRVersion* version,
                                EQRCodeErrorLevel level);

private:
    int32_t m_nNumDataCodewords;
    CKLBIN m_clCodewords;
};

class CQRBitMatrixParser {
public:
    explicit CQRBitMatrixParser(const CQRBitMatrix* bits) { m_clMatrix.CopyFrom(bits); }
    ~CQRBitMatrixParser();
    CQRBitMatrixParser(const CQRBitMatrixParser&) = delete;
    CQRBitMatrixParser& operator=(const CQRBitMatrixParser&) = delete;

    // Owned by the parser; null when unreadable.
    CQRVersion* pclReadVersion();
    CQRFormatInformation* pclReadFormatInformation();
    // Unmasks the matrix and reads every codeword: 0 or -33. Called once.
    EQRCodeEngineError eReadCodewords(CKLBIN* codewords);
    bool __bCheckMatrixDimension() const;

private:
    CQRFormatInformation* m_pclFormat = nullptr;
    CQRVersion* m_pclVersion = nullptr;
    CQRBitMatrix m_clMatrix;
};
