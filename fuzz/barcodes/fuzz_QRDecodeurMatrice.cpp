// Fuzzes the reading of a sampled QR symbol (version and format
// information, unmasking, codewords, blocks, correction, segments). Input:
// one byte for the dimension (21 + byte mod 157: 21 to 177 modules), then
// the modules, one bit each, row after row (repeated; none: all light).
#include <cstdint>
#include <cstdlib>

#include "barcodes/qrlecture/QRCodeDecoder.h"
#include "fuzz/FuzzServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1) return 0;
    const int d = 21 + pby[0] % 157;
    CQRBitMatrix m(d, d);
    const size_t nOctets = n - 1;
    if (nOctets > 0)
        for (size_t k = 0; k < static_cast<size_t>(d) * d; ++k) {
            const size_t bit = k % (nOctets * 8);
            if ((pby[1 + bit / 8] >> (7 - bit % 8)) & 1) m.Set(static_cast<int>(k % d), static_cast<int>(k / d));
        }
    CQRDecoderResult r;
    const EQRCodeEngineError e = CQRDecoder().eDecode(&r, &m);
    if (e != QRERR_OK && e != QRERR_FORMAT && e != QRERR_CORRECTION) std::abort();
    if (e == QRERR_OK && (d - 17) % 4 != 0) std::abort();
    return 0;
}
