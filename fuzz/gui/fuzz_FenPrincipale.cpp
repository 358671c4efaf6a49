// Fuzzes the GUI module's window record reader (CFenPrincipale::xCree: the
// framing, the window part of every version, the controls, the menus) on
// arbitrary bytes. The first byte chooses the reader's options (bit 0: the
// description only, no controls and no menus). Bad data may only end in a
// module error (the window's own: 10011 cut, damaged or a count the bytes
// cannot hold, 10013 a wrong kind or a packed part that does not unpack,
// 10014 too old, 10084 too new; or a sub-record's), never a read past the end or
// an allocation sized by what the bytes claim; the window, read or not, is
// released whole (the leak checker).
#include <cstdint>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    COptionsDeserializeObj clOptions;
    clOptions.nMode = (pbyDonnees[0] & 1) ? 1 : 0;
    CKVBuffer b;
    b.SetAll(pbyDonnees + 1, nTaille - 1);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CFenPrincipale* pclFen = new CFenPrincipale();
    try {
        pclFen->_vDeserializeFen(b, clOptions);
        if (clOptions.nMode == 1) VerifieFuzz(pclFen->nGetNbChamp() == 0 && pclFen->nGetNbMenuContextuel() == 0);
    } catch (const CXError&) {
        // Any module error: those of the window's reader and of the
        // sub-records' readers (styles, decorations, menus, controls).
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    pclFen->nRelease();
    return 0;
}
