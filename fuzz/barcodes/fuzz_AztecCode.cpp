// Fuzzes the Aztec Code builder. Input: one byte of error-correction level
// (as the bar-code object's, signed), one byte of requested layers (signed:
// negative compact, 0 automatic), then the payload. Any payload gives an
// error of the builder's list or a valid symbol: its size follows from its
// layers, its data words fit the symbol (64 at most in a compact one) and
// the finder's centre and orientation marks are dark.
#include <cstdint>
#include <cstdlib>

#include "barcodes/aztec/AztecCodeEngine.h"
#include "fuzz/FuzzServices.h"

namespace {
void VerifieAztec(bool b) {
    if (!b) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 2 || n > 4000) return 0;
    const int nPourcent = CAztecCodeEngine::s_nConvertErrorCode(static_cast<int8_t>(pby[0]));
    const int nCouches = static_cast<int8_t>(pby[1]) % 40;
    const CKLBIN payload(pby + 2, static_cast<int>(n - 2));
    CAztecCode code;
    const int e = CAztecCodeEngine::eEncodeAztecCode(payload, nPourcent, nCouches, &code);
    if (e != AZERR_OK) {
        VerifieAztec(e == AZERR_SANS_DONNEES || e == AZERR_COUCHES || e == AZERR_COUCHES_PLEINES || e == AZERR_TROP_LONG);
        VerifieAztec(e != AZERR_SANS_DONNEES || n == 2);
        VerifieAztec(e != AZERR_TROP_LONG || nCouches == 0);
        VerifieAztec(!code.bIsValid());
        return 0;
    }
    VerifieAztec(code.bIsValid());
    const int L = code.m_nLayers;
    if (nCouches != 0) VerifieAztec(L == (nCouches < 0 ? -nCouches : nCouches) && code.m_bCompact == (nCouches < 0));
    const int nBase = (code.m_bCompact ? 11 : 14) + 4 * L;
    const int nTaille = code.m_bCompact ? nBase : nBase + 1 + 2 * ((nBase / 2 - 1) / 15);
    VerifieAztec(code.m_nSize == nTaille && code.m_pclMatrix->nGetWidth() == nTaille);
    const int w = L <= 2 ? 6 : L <= 8 ? 8 : L <= 22 ? 10 : 12;
    const int nBits = ((code.m_bCompact ? 88 : 112) + 16 * L) * L;
    VerifieAztec(code.m_nCodeWords >= 1 && code.m_nCodeWords < nBits / w);
    if (code.m_bCompact) VerifieAztec(L <= 4 && code.m_nCodeWords <= 64);
    const int c = nTaille / 2, s = code.m_bCompact ? 5 : 7;
    VerifieAztec(code.nGet(c, c) && !code.nGet(c + 1, c) && code.nGet(c - s, c - s) && code.nGet(c + s, c + s - 1));
    for (int y = 0; y < nTaille; ++y)
        for (int x = 0; x < nTaille; ++x) VerifieAztec(code.m_pclMatrix->nGet(x, y) == 0 || code.m_pclMatrix->nGet(x, y) == 1);
    return 0;
}
