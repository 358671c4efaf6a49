// Fuzzes Reed-Solomon decoding of arbitrary blocks. Input: one byte for the
// number of error-correction codewords, one byte selecting the field (even:
// GF(256) of QR Code; odd: the generic GF(64) with generator base 1), then
// the received block. A block reported correct has all its syndromes zero.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "barcodes/qrlecture/QRReedSolomonDecoder.h"
#include "fuzz/FuzzServices.h"

namespace {
void VerifieQR(bool b) {
    if (!b) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 3 || n > 300) return 0;
    const int ec = pby[0];
    if (pby[1] & 1) {
        const CQRGenericGF gf(0x43, 64, 1);
        std::vector<int> mot;
        for (size_t i = 2; i < n; ++i) mot.push_back(pby[i] & 0x3F);
        CQRReedSolomonGenericGFDecoder dec(gf);
        if (dec.__bDecode(&mot, ec) && ec < 63) {
            const CQRGenericGFPoly* p = new CQRGenericGFPoly(&gf, mot);
            for (int i = 0; i < ec; ++i) VerifieQR(p->nEvaluateAt(gf.nExp(1 + i)) == 0);
            const_cast<CQRGenericGFPoly*>(p)->Libere();
        }
        return 0;
    }
    CKLBIN bloc(pby + 2, static_cast<int>(n - 2));
    CQRReedSolomonDecoder dec(0x11D);
    const bool b = dec.bDecode(&bloc, ec);
    VerifieQR(bloc.nGetSize() == static_cast<int>(n - 2));
    if (b && ec < 255) {
        const CQRGF256 field(0x11D);
        const std::vector<int> v(bloc.pGetData(), bloc.pGetData() + bloc.nGetSize());
        const CQRGF256Poly* p = new CQRGF256Poly(&field, v);
        for (int i = 0; i < ec; ++i) VerifieQR(p->nEvaluateAt(field.nExp(i)) == 0);
        const_cast<CQRGF256Poly*>(p)->Libere();
    }
    return 0;
}
