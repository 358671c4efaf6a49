// The QR Code encoder: a payload of bytes into a finished symbol (mode and
// version choice, padding, Reed-Solomon blocks and interleaving, mask choice
// by penalty) left in a CQRCode.
#pragma once
#include <cstdint>

#include "barcodes/qr/QRByteMatrix.h"
#include "barcodes/qr/QRCodeBitArray.h"
#include "barcodes/qr/QRVersion.h"
#include "base/strings/KLBIN.h"

enum EQRCodeEngineError : int32_t {
    QRERR_OK = 0,
    QRERR_SANS_CONTENU = -1,
    QRERR_CARACTERE = -2,
    QRERR_TROP_LONG = -3,
    QRERR_CAPACITE = -4,
    QRERR_LONGUEUR_BITS = -5,
    QRERR_SOMME_BLOCS = -6,
    QRERR_BLOC = -7,
    QRERR_EC_BLOCS = -8,
    QRERR_9 = -9,
    QRERR_TOTAL_BLOCS = -10,
    QRERR_INVALIDE = -11,
    // A block whose Reed-Solomon encoding failed.
    QRERR_REED_SOLOMON = -12,
    // Decoding: no usable black point in the picture's histogram.
    QRERR_POINT_NOIR = -31,
    // Decoding: no symbol found, or its sampling leaves the picture (also a
    // non-finite coordinate from a degenerate picture).
    QRERR_NON_TROUVE = -32,
    // Decoding: unreadable version, format, codewords or segments.
    QRERR_FORMAT = -33,
    // Decoding: a block has more errors than it can correct.
    QRERR_CORRECTION = -34,
};

class CQRDecoderResult;
class CQRBinaryBitmap;

class CQRCode {
public:
    CQRCode() { __Reset(); }
    CQRCode(const CQRCode&) = delete;
    CQRCode& operator=(const CQRCode&) = delete;
    ~CQRCode() { __Reset(); }

    void __Reset();
    void SetErrorLevel(EQRCodeErrorLevel level);
    void SetErrorLevelFromInt(int level);
    CQRByteMatrix* Engine_pclCreateMatrix(int width, int height);
    bool bIsValid() const;

    EQRCodeErrorLevel m_eErrorLevel = QR_LEVEL_L;
    int32_t m_eMode = -1;
    int32_t m_nVersion = -1;
    int32_t m_nNumTotalBytes = -1;
    int32_t m_nNumDataBytes = -1;
    int32_t m_nNumRSBlocks = -1;
    int32_t m_nNumECBytes = -1;
    int32_t m_nMatrixWidth = -1;
    int32_t m_nMaskPattern = -1;
    CQRByteMatrix* m_pclMatrix = nullptr;
};

class CQRCodeEngine {
public:
    EQRCodeEngineError eEncodeQRCode(const CKLBIN& payload, CQRCode* code);
    // Decodes the symbol in the picture behind the bitmap (binarisation,
    // detection, reading, correction, parsing). notFound, when given, is 1
    // on entry and 0 once a symbol has been found and sampled. Defined with
    // the decoder (barcodes/qrlecture).
    EQRCodeEngineError eDecodeQRCode(CQRDecoderResult* result, CQRBinaryBitmap* bitmap, int* notFound);
    static int s_nQRErrToCBError(EQRCodeEngineError error);

    EQRCodeEngineError __eCalculeModeFromData(const CKLBIN& payload, EQRCodeTypeData* mode);
    EQRCodeEngineError __eAppendBytes(const CKLBIN& payload, EQRCodeTypeData mode, CQRCodeBitArray* bits);
    EQRCodeEngineError __eAppendBytes_Numeric(const CKLBIN& payload, CQRCodeBitArray* bits);
    EQRCodeEngineError __eAppendBytes_AlphaNum(const CKLBIN& payload, CQRCodeBitArray* bits);
    EQRCodeEngineError __eAppendBytes_BYTE8Bits(const CKLBIN& payload, CQRCodeBitArray* bits);
    EQRCodeEngineError __eAppendBytes_Kanji(const CKLBIN& payload, CQRCodeBitArray* bits);
    static int __nGetAlphaNumericCode(int c);
    EQRCodeEngineError __eInitQRCode(int numInputBytes, CQRCode* code);
    EQRCodeEngineError __eAppendModeInfo(EQRCodeTypeData mode, CQRCodeBitArray* bits);
    EQRCodeEngineError __eAppendLengthInfo(int numLetters, int version, EQRCodeTypeData mode, CQRCodeBitArray* bits);
    EQRCodeEngineError __eTerminateBits(int numDataBytes, CQRCodeBitArray* bits);
    EQRCodeEngineError __eGetNumDataBytesAndNumECBytesForBlockID(int numTotalBytes, int numDataBytes, int numRSBlocks,
                                                                 int blockID, int* numDataBytesInBlock,
                                                                 int* numECBytesInBlock);
    EQRCodeEngineError __eInterleaveWithECBytes(const CQRCodeBitArray& bits, int numTotalBytes, int numDataBytes,
                                                int numRSBlocks, CQRCodeBitArray* result);
    int __nChooseMaskPattern(const CQRCodeBitArray& bits, EQRCodeErrorLevel level, int version);
    static int __nCalculateMaskPenalty(const CQRByteMatrix& matrix);
};
