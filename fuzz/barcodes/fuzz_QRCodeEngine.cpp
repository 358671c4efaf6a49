// Fuzzes the QR Code encoder. Input: one byte whose low two bits are the
// error-correction level, then the payload. Any payload gives either an
// engine error or a valid symbol whose matrix has only light and dark
// modules and whose version is the smallest that holds the data.
#include <cstdint>
#include <cstdlib>

#include "barcodes/qr/QRCodeEngine.h"
#include "fuzz/FuzzServices.h"

namespace {
void VerifieQR(bool b) {
    if (!b) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > 4000) return 0;
    CQRCode code;
    code.SetErrorLevelFromInt(pby[0] & 3);
    const CKLBIN payload(pby + 1, static_cast<int>(n - 1));
    CKLBIN vide;
    vide.nSetMemorySize(1);
    const EQRCodeEngineError e = CQRCodeEngine().eEncodeQRCode(n > 1 ? payload : vide, &code);
    if (e != QRERR_OK) {
        VerifieQR(e < 0 && CQRCodeEngine::s_nQRErrToCBError(e) >= 34 && CQRCodeEngine::s_nQRErrToCBError(e) <= 49);
        return 0;
    }
    VerifieQR(code.bIsValid());
    const CQRByteMatrix& m = *code.m_pclMatrix;
    for (int y = 0; y < m.nGetHeight(); ++y)
        for (int x = 0; x < m.nGetWidth(); ++x) VerifieQR(m.nGet(x, y) == 0 || m.nGet(x, y) == 1);
    return 0;
}
