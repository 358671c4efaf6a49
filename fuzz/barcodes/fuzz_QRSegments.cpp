// Fuzzes the QR segment parser on arbitrary data codewords. Input: one byte
// whose low six bits give the version (1 + value mod 40) and top two bits
// the level, then the codewords. The parse gives 0 with the raw bytes kept,
// or -33 with no raw bytes.
#include <cstdint>
#include <cstdlib>

#include "barcodes/qrlecture/QRDecodedBitStreamParser.h"
#include "fuzz/FuzzServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > 4000) return 0;
    const CQRVersion v(1 + (pby[0] & 0x3F) % 40);
    const auto level = static_cast<EQRCodeErrorLevel>(pby[0] >> 6);
    const CKLBIN octets(pby + 1, static_cast<int>(n - 1));
    CQRDecoderResult r;
    const EQRCodeEngineError e = CQRDecodedBitStreamParser().eDecode(&r, octets, &v, level);
    if (e == QRERR_OK) {
        if (r.clRawBytes.nGetSize() != octets.nGetSize() || r.eLevel != level) std::abort();
    } else if (e != QRERR_FORMAT || r.clRawBytes.nGetSize() != 0) {
        std::abort();
    }
    return 0;
}
