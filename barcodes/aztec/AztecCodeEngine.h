// The Aztec Code symbol builder: the high-level bit stream stuffed into
// words, the smallest compact or full symbol that holds it with its
// error-correction words, the mode message, the finder and the reference
// grid, left as a module matrix in a CAztecCode.
#pragma once
#include <cstdint>

#include "barcodes/qr/QRByteMatrix.h"
#include "barcodes/qr/QRCodeBitArray.h"
#include "base/strings/KLBIN.h"

// Results of the builder.
enum : int {
    AZERR_OK = 0,
    AZERR_SANS_DONNEES = -1,        // no data
    AZERR_COUCHES = -40,            // requested layers out of range
    AZERR_COUCHES_PLEINES = -41,    // data too large for the requested layers
    AZERR_TROP_LONG = -42,          // data too large for any symbol
    AZERR_REED_SOLOMON = -43,       // check words not computed
    AZERR_MEMOIRE = -44,            // memory exhausted (raised by the symbology)
};

class CAztecCode {
public:
    CAztecCode() { __Reset(); }
    CAztecCode(const CAztecCode&) = delete;
    CAztecCode& operator=(const CAztecCode&) = delete;
    ~CAztecCode() { __Reset(); }

    void __Reset();
    bool bIsValid() const;
    // 1 for a dark module; 0 outside the matrix.
    int nGet(int x, int y) const;

    int32_t m_bCompact = 0;
    int32_t m_nSize = -1;
    int32_t m_nLayers = -1;
    int32_t m_nCodeWords = -1;
    CQRByteMatrix* m_pclMatrix = nullptr;
};

class CAztecCodeEngine {
public:
    // 0 or an AZERR_ value. Layers: 0 automatic, -n a compact symbol of n
    // layers, n a full symbol of n layers. May throw std::bad_alloc.
    static int eEncodeAztecCode(const CKLBIN& bytes, int nPercent, int nLayers, CAztecCode* pOut);

    // The error-correction percentage of a bar-code object's level.
    static int s_nConvertErrorCode(int nLevel);
    // The module error of a builder result.
    static int s_nAztecErrToCBError(int nErreur);

    static int nTotalBitsInLayer(int nLayers, bool bCompact);
    static void stuffBits(CQRCodeBitArray* pOut, const CQRCodeBitArray& in, int nWordSize);
    // False when the Reed-Solomon encoder refuses the words.
    static bool generateCheckWords(const CQRCodeBitArray& bits, int nTotalBits, int nWordSize, CQRCodeBitArray* pOut);
    static bool generateModeMessage(bool bCompact, int nLayers, int nMessageWords, CQRCodeBitArray* pOut);
    static void drawModeMessage(CQRByteMatrix* pMatrix, bool bCompact, int nSize, const CQRCodeBitArray& modeMessage);
    static void drawBullsEye(CQRByteMatrix* pMatrix, int nCentre, int nSize);
};
