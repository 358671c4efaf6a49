// Fuzzes the reader of a main window's status-bar record (CBarreMessage and
// its cells, CCaseStatusBar) on arbitrary bytes, plain or packed (first
// byte, bit 0). Bad data may only end in a CXError (10011 cut short or a
// size that does not match, 10014 too old, 10084 too new, an embedded
// caption's or image style's own error, or the buffer's), never a read
// past the end, a position outside the data, or one object per announced
// cell beyond what the bytes can hold. The bar never keeps a cell.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/BarreMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);

    CBarreMessage clBarre(nullptr);
    try {
        b >> clBarre;
    } catch (const CXError&) {
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(clBarre.nGetNbCase() == 0);
    return 0;
}
