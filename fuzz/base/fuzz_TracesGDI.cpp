// Fuzzes the readers of the drawing records that compiled windows store
// (pens, brushes, text formats) on arbitrary bytes, records one after the
// other until the data ends. The first byte chooses the reader. A refused
// record may only answer false: never a read past the data, the position
// outside it or back before the record, and the value left as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Stylo.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"

namespace {
void Verifie(bool b) {
    if (!b) abort();
}

// Reads one record into a value; a refused record leaves it unchanged
// (compared on its stored form, written before and after).
template <typename T>
bool bLitUn(CKVBuffer& b, T& v) {
    CKVBuffer avant, apres;
    v.Serialise(avant);
    CXError e(KLL_pstGetMyModuleInfo());
    const bool bLu = v.bDeserialise(b, &e);
    if (!bLu) {
        v.Serialise(apres);
        Verifie(avant.nGetSize() == apres.nGetSize() &&
                std::memcmp(avant.pbyGetData(), apres.pbyGetData(), avant.nGetSize()) == 0);
        // The error is reported (the GUI's codes have no definition in this
        // program's module: the object is then only set fatal).
        Verifie(e.eGetErrorLevel() != ERRORLEVEL_AUCUNE);
    }
    return bLu;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    CKVBuffer b;
    b.SetAll(pbyDonnees + 1, nTaille - 1);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStylo clStylo;
    CBrosse clBrosse;
    CFormatTexte clFormat;
    const int32_t anPositions[4] = {1, 2, 3, 4};
    clFormat.SetTabPositionTabulations(anPositions, 4);
    while (b.nGetRemaining() > 0) {
        const size_t nDebut = b.nGetOffset();
        bool bLu;
        switch (pbyDonnees[0] % 3) {
            case 0: bLu = bLitUn(b, clStylo); break;
            case 1: bLu = bLitUn(b, clBrosse); break;
            default:
                bLu = bLitUn(b, clFormat);
                // The count never outgrows the array the format was given.
                Verifie(clFormat.nGetNbPositionsTabulation() >= 0 && clFormat.nGetNbPositionsTabulation() <= 4);
                break;
        }
        Verifie(b.nGetOffset() <= b.nGetSize() && b.nGetSize() == nTaille - 1);
        // Every record, accepted or not, moves on by its length word at least.
        Verifie(b.nGetOffset() >= nDebut + 4 || b.nGetOffset() == b.nGetSize());
        if (!bLu) break;
    }
    return 0;
}
