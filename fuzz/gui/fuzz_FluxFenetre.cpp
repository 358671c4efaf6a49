// Fuzzes the GUI module's skip of the named window-stream records that a
// window description carries, on arbitrary bytes, as the window reader runs
// it: records one after the other until the data ends or one is refused.
// The first byte chooses how the rest is loaded: plain, or as the packed
// content of a file (pack method and first coded byte), which the reader
// unpacks when it needs bytes past the first coded one. Bad data may only end
// in a CXError: never a read past the end, a position outside the data or
// before the record's start, nor data grown by a size the bytes do not hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzTampon.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/FluxFenetre.h"

namespace {
using B = CKVBuffer;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const uint8_t* pbyCorps = pbyDonnees + 1;
    const size_t nCorps = nTaille - 1;

    const auto eMethode = static_cast<B::eBUFFER_PACKMETHOD>(byConfig % 3);
    B b(eMethode, 0, 64);
    b.DefineFirstCodedByte((byConfig >> 2) & 15);
    RemplitTamponFuzz(b, eMethode != B::eBUFFER_PACKMETHOD_AUCUNE && (byConfig & 0x40), pbyCorps, nCorps);

    // Each record that is accepted consumes at least its version and size
    // (8 bytes), so the loop ends with the data.
    while (b.nGetRemaining() > 0) {
        const size_t nDebut = b.nGetOffset();
        bool bRefuse = false;
        try {
            xDeserialiseAVideFluxFenetre(&b);
        } catch (const CXError&) {
            bRefuse = true;
        }
        // Plain data keeps its size: no seek past its end grew it. (Packed
        // data has its unpacked size once decoded.)
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        if (eMethode == B::eBUFFER_PACKMETHOD_AUCUNE) VerifieFuzz(b.nGetSize() == nCorps);
        VerifieFuzz(b.nGetOffset() >= nDebut);
        if (bRefuse) break;
        VerifieFuzz(b.nGetOffset() >= nDebut + 8);
    }
    return 0;
}
