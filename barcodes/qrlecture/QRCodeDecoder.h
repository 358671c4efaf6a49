// The QR decoding pipeline: black matrix of the bitmap, detection and
// sampling, then the sampled symbol read (version, format, codewords),
// corrected block by block and parsed into text. CQRCodeEngine::
// eDecodeQRCode (declared with the encoder) is this sequence with the
// not-found flag.
#pragma once
#include "barcodes/qr/QRBitMatrix.h"
#include "barcodes/qr/QRCodeEngine.h"
#include "barcodes/qrlecture/QRBinarizer.h"
#include "barcodes/qrlecture/QRDecoderResult.h"

class CQRDecoder {
public:
    // Decodes an already sampled symbol.
    EQRCodeEngineError eDecode(CQRDecoderResult* result, const CQRBitMatrix* bits);
};

class CQRCodeReader {
public:
    EQRCodeEngineError eDecode(CQRDecoderResult* result, CQRBinaryBitmap* bitmap);
    // The two attempts a picture gets: the hybrid binariser, then after a
    // failure the global-histogram one on the same source. The source must
    // be loaded and the caller hold a reference on it; the error of the last attempt is returned.
    static EQRCodeEngineError s_eDecodeSource(CQRDecoderResult* result, CQRLuminanceSource* source);
};
