// Fuzzes the readers of the painter's rectangles and sizes in marked
// sections: the first byte chooses the reader of each step, and the readers
// run in turn over the rest. A record cut short must answer false with the
// value unchanged and the reader within the data; nothing may read past it.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "base/gdi/Rectangle2D.h"
#include "base/serial/KVBuffer.h"

namespace {
void Verifie(bool b) {
    if (!b) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1) return 0;
    const uint8_t byChoix = pData[0];
    CKVBuffer clBuffer;
    clBuffer.SetAll(pData + 1, nTaille - 1);
    for (int i = 0; i < 16 && clBuffer.nGetOffset() < clBuffer.nGetSize(); ++i) {
        const size_t nAvant = clBuffer.nGetOffset();
        CXErrorModule clErreur;
        if ((byChoix >> (i % 8)) & 1) {
            const CRectangle2D clTemoin(CPoint2D(-7, 7), 70, -70);
            CRectangle2D r = clTemoin;
            if (!r.bDeserialise(clBuffer, &clErreur)) Verifie(r == clTemoin);
        } else {
            const CSize2D clTemoin(-9, 9);
            CSize2D sz = clTemoin;
            if (!sz.bDeserialise(clBuffer, &clErreur)) Verifie(sz == clTemoin);
        }
        Verifie(clBuffer.nGetOffset() <= clBuffer.nGetSize());
        if (clBuffer.nGetOffset() == nAvant) break;  // a zero-length section: nothing more to read
    }
    return 0;
}
