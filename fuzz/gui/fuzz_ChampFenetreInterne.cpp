// Fuzzes the internal window control's record after the control's
// description: version 900 to 999, source mode, source name, independent
// data context, size of the rest, in source mode the children's container
// stream (over a creation function that makes a small control for the type
// ids 2, 3 and 4 and nothing for the others), the settings by version and
// the layouts block with its byte count and table. First byte: bit 0 packs
// the record. Bad data may only end in a module error with the reader
// inside the data, the data-access mode kept within 0..3 and every child
// and layout released (the leak checker). A record that reads writes back
// into bytes that read again to the same settings, children and layouts,
// and end where they were written. (Texts are not compared: a stored string
// that is not valid UTF-8 does not write back to the same bytes.)
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/controles/ChampFenetreInterne.h"

namespace {

bool bLit(CChampFenetreInterne& fi, CKVBuffer& b) {
    try {
        fi.xDeserialiseFenetreInterne(b);
        return true;
    } catch (const CXError&) {
        return false;
    }
}

int nAgencements(const CChampFenetreInterne& fi) {
    const CTableAgencement* pcl = fi.pclGetTableAgencement();
    return pcl && !pcl->bEstvide() ? const_cast<CTableAgencement*>(pcl)->vnGetNbAgencement() : 0;
}

bool bMemes(CChampFenetreInterne& a, CChampFenetreInterne& b) {
    return a.bGetModeSource() == b.bGetModeSource() && a.nGetNbChampTotal() == b.nGetNbChampTotal() &&
           a.bGetContexteIndependant() == b.bGetContexteIndependant() &&
           a.bGetAppliqueGabarit() == b.bGetAppliqueGabarit() && a.bAscenceurAuto() == b.bAscenceurAuto() &&
           a.dwGetMotStockeA() == b.dwGetMotStockeA() && a.bGetSwipeActive() == b.bGetSwipeActive() &&
           a.nGetNbElemSwipeStocke() == b.nGetNbElemSwipeStocke() &&
           a.eGetModeAccesDonnees() == b.eGetModeAccesDonnees() &&
           a.bGetPositonneSurEnregALInit() == b.bGetPositonneSurEnregALInit() &&
           a.bGetUniteMultiplateforme() == b.bGetUniteMultiplateforme() &&
           a.bGetBalayageVertical() == b.bGetBalayageVertical() && a.dwGetMotStockeB() == b.dwGetMotStockeB() &&
           nAgencements(a) == nAgencements(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampFuzz<4>);
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    {
        CChampFenetreInterne fi;
        const bool bLu = bLit(fi, b);
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        VerifieFuzz(fi.eGetModeAccesDonnees() >= 0 && fi.eGetModeAccesDonnees() <= 3);
        if (bLu) {
            CKVBuffer t;
            fi.SerialiseFenetreInterne(t);
            const size_t nEcrit = t.nGetSize();
            t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            CChampFenetreInterne r;
            VerifieFuzz(bLit(r, t));
            VerifieFuzz(t.nGetOffset() == nEcrit);
            VerifieFuzz(bMemes(fi, r));
        }
    }
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
