// Fuzzes the looper's own record on arbitrary bytes: versions 1001 to 1100
// (the 1002 reserved bytes, the two break parts and the breaks section from
// 1003, the settings by version, the size from its own field). Bit 0 of the
// first byte: the rest is packed. Each input is read in options mode 0 and
// in mode 1 into a fresh looper; the controls of the break parts are small
// test controls for the type ids 2 to 10. A record may only end in the size
// check's error (10011), the version check's (10014, 10084), the container
// stream's or the breaks section's (10012, 10013), and a packed input also
// in the buffer's refusal of a damaged coded block (10201), with the reader
// inside the data (a test control's own record may end in any error). A
// record that is read writes one that reads back whole and writes the same
// bytes again.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/table/ChampZoneRepeteeObj.h"

namespace {

CChampZoneRepeteeObj* pclCreeZR() {
    auto* pcl = new CChampZoneRepeteeObj();
    if (pcl->hResInit() < 0) abort();
    return pcl;
}

void Lache(CChampZoneRepeteeObj* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

std::vector<uint8_t> Ecrit(CChampZoneRepeteeObj& cl, int nMode) {
    CKVBuffer t;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl.SerialiseZR(t, clOptions);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

bool bErreurPermise(unsigned nErreur, bool bCode) {
    if (bCode && nErreur == 10201) return true;
    return nErreur == 10011 || nErreur == 10012 || nErreur == 10013 || nErreur == 10014 || nErreur == 10084;
}

void UnMode(const uint8_t* pbyDonnees, size_t nTaille, int nMode) {
    CTamponFuzz b(pbyDonnees, nTaille);
    CChampZoneRepeteeObj* pcl = pclCreeZR();
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    bool bLu = true;
    gbErreurDansChampFuzz = false;
    try {
        pcl->xDeserialiseZR(b, clOptions);
    } catch (const CXError& e) {
        bLu = false;
        const bool bPermise = gbErreurDansChampFuzz || bErreurPermise(e.nGetUserErrorCode(), (pbyDonnees[0] & 1) != 0);
        if (!bPermise) std::fprintf(stderr, "error %u\n", e.nGetUserErrorCode());
        VerifieFuzz(bPermise);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        const std::vector<uint8_t> v = Ecrit(*pcl, nMode);
        CChampZoneRepeteeObj* pclRelu = pclCreeZR();
        RelitFuzz([&](CKVBuffer& t) { t.Set(v.data(), v.size()); },
                  [&](CKVBuffer& t) { pclRelu->xDeserialiseZR(t, clOptions); });
        VerifieFuzz(Ecrit(*pclRelu, nMode) == v);
        VerifieFuzz(pclRelu->eGetModeAncrageColonne() == pcl->eGetModeAncrageColonne());
        VerifieFuzz(pclRelu->nGetOptionConservee(2) == pcl->nGetOptionConservee(2));
        Lache(pclRelu);
    }
    Lache(pcl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampPartieFuzz);
    UnMode(pbyDonnees, nTaille, 0);
    UnMode(pbyDonnees, nTaille, 1);
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
