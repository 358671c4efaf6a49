// Fuzzes the QR decoding pipeline on arbitrary grey pictures. Input: width
// and height (16-bit little-endian each, taken modulo 512, plus 1), one
// byte whose bit 0 puts the global-histogram binariser first, then the grey
// values row after row (repeated over the picture; none: white). Any
// picture gives a decoding or one of the decoder's errors, and the same
// picture decodes the same way twice.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "barcodes/qrlecture/QRCodeDecoder.h"
#include "fuzz/FuzzServices.h"

namespace {
void VerifieQR(bool b) {
    if (!b) std::abort();
}
bool bErreurConnue(EQRCodeEngineError e) {
    return e == QRERR_OK || e == QRERR_TROP_LONG || e == QRERR_POINT_NOIR || e == QRERR_NON_TROUVE ||
           e == QRERR_FORMAT || e == QRERR_CORRECTION;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 5) return 0;
    const int w = 1 + (pby[0] | pby[1] << 8) % 512, h = 1 + (pby[2] | pby[3] << 8) % 512;
    const bool bGlobalDabord = pby[4] & 1;
    std::vector<unsigned char> gris(static_cast<size_t>(w) * h, 255);
    if (n > 5)
        for (size_t i = 0; i < gris.size(); ++i) gris[i] = pby[5 + i % (n - 5)];
    auto* src = new CQRGreyLuminanceSource(gris.data(), w, h);
    src->AddRef();
    VerifieQR(src->vbLoad(nullptr, nullptr));
    CQRDecoderResult r1, r2;
    EQRCodeEngineError e[2];
    for (int k = 0; k < 2; ++k) {
        CQRBinarizer* b = (k == 0) == bGlobalDabord ? static_cast<CQRBinarizer*>(new CQRGlobalHistogramBinarizer(src))
                                                    : new CQRHybridBinarizer(src);
        CQRBinaryBitmap bitmap(b);
        int nFlag = -1;
        e[k] = CQRCodeEngine().eDecodeQRCode(&r1, &bitmap, &nFlag);
        VerifieQR(bErreurConnue(e[k]));
        VerifieQR(nFlag == 0 || nFlag == 1);
        VerifieQR(e[k] != QRERR_OK || nFlag == 0);
        if (e[k] == QRERR_OK) {
            // Decoding is a function of the picture.
            CQRBinaryBitmap bitmap2(b);
            VerifieQR(CQRCodeReader().eDecode(&r2, &bitmap2) == QRERR_OK);
            VerifieQR(CKLBIN::nCompare(&r1.clRawBytes, &r2.clRawBytes) == 0 && r1.eLevel == r2.eLevel);
            bitmap2.SetBinarizer(nullptr);
        }
        bitmap.SetBinarizer(nullptr);
    }
    VerifieQR(bErreurConnue(CQRCodeReader::s_eDecodeSource(&r1, src)));
    src->dwRelease();
    return 0;
}
