// Fuzzes the super-control's own record after the control's description:
// its children's container stream (over a creation function that makes a
// small control for the type ids 2, 3 and 4 and nothing for the others),
// then the super-control block (marker 0xDB3450A5, versions 1201 to 1301,
// size, texts, scroll-bar flag, totals, data-access mode, units). First
// byte: bit 0 packs the record. Bad data may only end in a module error
// with the reader inside the data, the data-access mode kept within 0..3
// and every child released (the leak checker). A record that reads writes
// back into bytes that read again to the same settings and children, and
// end where they were written. (Texts are not compared: a stored string
// that is not valid UTF-8 does not write back to the same bytes.)
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/controles/SuperChamp.h"

namespace {

// The super-control's part after the control's description, as its
// reader reads it.
bool bLit(CSuperChamp& sc, CKVBuffer& b) {
    try {
        sc.xDeserialiseConteneur(b, 0, COptionsDeserializeConteneur{});
        sc.xDeserialiseBlocSuperChamp(b);
        return true;
    } catch (const CXError&) {
        return false;
    }
}

bool bMemes(CSuperChamp& a, CSuperChamp& b) {
    return a.nGetNbChampTotal() == b.nGetNbChampTotal() && a.nGetLargeurTotale() == b.nGetLargeurTotale() &&
           a.nGetHauteurTotale() == b.nGetHauteurTotale() && a.eGetModeAccesDonnees() == b.eGetModeAccesDonnees() &&
           a.bGetUniteMultiplateforme() == b.bGetUniteMultiplateforme() &&
           // Bars on over totals of -1 (a record before 1202) are written
           // as they are and read back off: nothing larger to scroll.
           (a.bAscenceurAuto() == b.bAscenceurAuto() || (a.nGetLargeurTotale() == -1 && a.nGetHauteurTotale() == -1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampFuzz<4>);
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    {
        CSuperChamp sc;
        const bool bLu = bLit(sc, b);
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        VerifieFuzz(sc.eGetModeAccesDonnees() >= 0 && sc.eGetModeAccesDonnees() <= 3);
        if (bLu) {
            CKVBuffer t;
            sc.SerializeConteneur(t, COptionsSerializeConteneur{});
            sc.SerialiseBlocSuperChamp(t);
            const size_t nEcrit = t.nGetSize();
            t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            CSuperChamp r;
            VerifieFuzz(bLit(r, t));
            VerifieFuzz(t.nGetOffset() == nEcrit);
            VerifieFuzz(bMemes(sc, r));
        }
    }
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
