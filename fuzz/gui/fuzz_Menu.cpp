// Fuzzes the GUI module's menu record reader on arbitrary bytes, plain or
// packed (first byte, bit 0), with names (mode 0) or without (mode 1,
// first byte bit 1). Bad data may only end in a CXError (10011 cut short,
// too many entries for the bytes left or submenus nested too deep, 10014
// too old, 10084 too new), never a read past the end or an allocation sized
// by the bytes. A menu that is read writes a record that reads back whole
// and writes the same bytes again.
#include <cstdint>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/menu/Menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    COptionsDeserializeObj clLecture;
    clLecture.nMode = (pbyDonnees[0] & 2) ? 1 : 0;
    COptionsSerializeObj clEcriture;
    clEcriture.nMode = clLecture.nMode;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    CMenu* m = new CMenu();
    bool bLu = true;
    try {
        m->_vDeserialize(b, clLecture);
    } catch (const CXError&) {
        bLu = false;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        CKVBuffer t;
        m->_vSerialize(t, clEcriture);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CMenu* r = new CMenu();
        r->_vDeserialize(t, clLecture);  // a record this writer made reads back without error
        VerifieFuzz(t.nGetOffset() == nEcrit);
        CKVBuffer u;
        r->_vSerialize(u, clEcriture);
        VerifieFuzz(u.nGetSize() == nEcrit && std::memcmp(u.pbyGetData(), t.pbyGetData(), nEcrit) == 0);
        r->vRelease();
    }
    m->vRelease();
    return 0;
}
