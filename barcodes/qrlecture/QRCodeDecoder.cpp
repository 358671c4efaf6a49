/*
 * Runs the decoding steps in order and stops at the first error. A picture becomes a black matrix,
 * the detector samples the symbol out of it, and the sampled modules become codewords, corrected
 * blocks and finally text.
 */
#include "barcodes/qrlecture/QRCodeDecoder.h"

#include "barcodes/qrlecture/QRBitMatrixParser.h"
#include "barcodes/qrlecture/QRDecodedBitStreamParser.h"
#include "barcodes/qrlecture/QRDetector.h"
#include "barcodes/qrlecture/QRReedSolomonDecoder.h"

// The version and format pointers belong to the parser, so it has to live until the text has been
// decoded.
EQRCodeEngineError CQRDecoder::eDecode(CQRDecoderResult* result, const CQRBitMatrix* bits) {
    CQRBitMatrixParser parser(bits);
    const CQRVersion* pVersion = parser.pclReadVersion();
    if (!pVersion) return QRERR_FORMAT;
    const CQRFormatInformation* pFormat = parser.pclReadFormatInformation();
    if (!pFormat) return QRERR_FORMAT;
    const EQRCodeErrorLevel eLevel = pFormat->eLevel;
    CKLBIN codewords;
    EQRCodeEngineError e = parser.eReadCodewords(&codewords);
    if (e != QRERR_OK) return e;
    CQRDataBlock::Tableau blocks;
    if (!CQRDataBlock::s_GetDataBlocks(&blocks, codewords, pVersion, eLevel)) return QRERR_FORMAT;
    int nTotal = 0;
    for (const auto& b : blocks) nTotal += b->nGetNumDataCodewords();
    CKLBIN data;
    data.nSetSize(nTotal);
    CQRReedSolomonDecoder rs(PRIMITIVE_QR);
    int n = 0;
    for (const auto& b : blocks) {
        CKLBIN* pMots = b->pclGetCodewords();
        const int nDonnees = b->nGetNumDataCodewords();
        // One block that cannot be repaired fails the whole symbol. Only the data part of each
        // block is passed on, in block order.
        if (!rs.bDecode(pMots, pMots->nGetSize() - nDonnees)) return QRERR_CORRECTION;
        for (int i = 0; i < nDonnees; ++i) data.pGetBuffer()[n++] = pMots->pGetData()[i];
    }
    return CQRDecodedBitStreamParser().eDecode(result, data, pVersion, eLevel);
}

EQRCodeEngineError CQRCodeEngine::eDecodeQRCode(CQRDecoderResult* result, CQRBinaryBitmap* bitmap, int* notFound) {
    // Stays 1 until detection has succeeded, so a caller can tell a picture without a symbol from
    // a symbol that could not be read.
    if (notFound) *notFound = 1;
    CQRBitMatrix clNoir;
    EQRCodeEngineError e = bitmap->eGetBlackMatrix(&clNoir);
    if (e != QRERR_OK) return e;
    CQRDetectorResult detection;
    e = CQRDetector().eDetect(&detection, &clNoir);
    if (e != QRERR_OK) return e;
    clNoir.__ReInit(0, 0);
    if (notFound) *notFound = 0;
    return CQRDecoder().eDecode(result, &detection.clBits);
}

EQRCodeEngineError CQRCodeReader::eDecode(CQRDecoderResult* result, CQRBinaryBitmap* bitmap) {
    return CQRCodeEngine().eDecodeQRCode(result, bitmap, nullptr);
}

EQRCodeEngineError CQRCodeReader::s_eDecodeSource(CQRDecoderResult* result, CQRLuminanceSource* source) {
    auto* pHybride = new CQRHybridBinarizer(source);
    CQRBinaryBitmap bitmap(pHybride);
    int nFlag = 0;
    EQRCodeEngineError e = CQRCodeEngine().eDecodeQRCode(result, &bitmap, &nFlag);
    if (e != QRERR_OK) {
        // The bitmap holds the only reference on a new binariser, so replacing the hybrid one also
        // frees it.
        bitmap.SetBinarizer(new CQRGlobalHistogramBinarizer(source));
        e = CQRCodeEngine().eDecodeQRCode(result, &bitmap, nullptr);
    }
    // Needed on every path: the bitmap has no destructor that would release its binariser.
    bitmap.SetBinarizer(nullptr);
    return e;
}
