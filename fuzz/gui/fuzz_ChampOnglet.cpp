// Fuzzes the tab control's own record (versions 601 to 701, its panes with
// their controls). First byte: bit 0 packs the record, bit 1 reads it in
// mode 1 (no panes allowed). A record may only end in a CXError with the
// reader inside the data and no pane left behind; the pane count never
// makes more panes than the bytes can hold. One that is read writes a
// record that reads back to the same panes and ends where it was written.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampOnglet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    const int nMode = (pbyDonnees[0] & 2) ? 1 : 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    CChampOnglet o;
    try {
        o.xDeserialiseOnglet(b, nMode);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        VerifieFuzz(o.vnGetNbVoletEx(0) == 0);
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(static_cast<size_t>(o.vnGetNbVoletEx(0)) * CChampOnglet::TAILLE_MIN_VOLET <= b.nGetSize());

    CKVBuffer t;
    o.SerialiseOnglet(t, 0);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampOnglet r;
    r.xDeserialiseOnglet(t, 0);
    VerifieFuzz(t.nGetOffset() == nEcrit);
    VerifieFuzz(r.vnGetNbVoletEx(0) == o.vnGetNbVoletEx(0));
    VerifieFuzz(r.nGetHauteurBouton() == o.nGetHauteurBouton() && r.eGetPosBouton() == o.eGetPosBouton());
    return 0;
}
