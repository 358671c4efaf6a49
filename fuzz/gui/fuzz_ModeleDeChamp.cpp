// Fuzzes the control template's record after its type id: the control's
// description, its children's container stream (over a creation function
// that makes a small control for the type ids 2, 3 and 4 and nothing for
// the others) and the super-control block, read by the template of type 43
// (bit 1 of the first byte: 42). First byte: bit 0 packs the record; bit 2
// feeds the rest to the formatting-record skipper instead. Bad data may only
// end in a module error (10011, 10012, 10014, 10084 or a damaged record) with the
// reader inside the data, and every child released (the leak checker). A
// record that reads is saved as a super-control: it starts with 40, the
// template keeps its type, and read back into a template it gives the same
// children and settings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/controles/ModeleDeChamp.h"

int32_t OBJ_hResCreateInstanceModeleDeChampSource(void** ppObjet);
int32_t OBJ_hResCreateInstanceModeleDeChampDest(void** ppObjet);

namespace {

bool bErreurAttendue(const CXError& e) {
    const unsigned n = e.nGetUserErrorCode();
    // 10012: a child of a type the container cannot make.
    const bool b = n == 10011 || n == 10012 || n == 10014 || n == 10084 || n == KVERR_ENREGISTREMENT_ENDOMMAGE;
    if (!b) std::fprintf(stderr, "unexpected error %u\n", n);
    return b;
}

CModeleDeChamp* pclCree(bool bSource) {
    void* pv = nullptr;
    if ((bSource ? OBJ_hResCreateInstanceModeleDeChampSource(&pv) : OBJ_hResCreateInstanceModeleDeChampDest(&pv)) != 0)
        return nullptr;
    return dynamic_cast<CModeleDeChamp*>(static_cast<CObjet*>(pv));
}

bool bMemes(CModeleDeChamp& a, CModeleDeChamp& b) {
    return a.nGetNbChampTotal() == b.nGetNbChampTotal() && a.nGetLargeurTotale() == b.nGetLargeurTotale() &&
           a.nGetHauteurTotale() == b.nGetHauteurTotale() && a.eGetModeAccesDonnees() == b.eGetModeAccesDonnees() &&
           a.bGetUniteMultiplateforme() == b.bGetUniteMultiplateforme();
}

void MiseEnForme(CKVBuffer& b) {
    try {
        CMiseEnFormeChamp::sDeserialiseAVide(b);
    } catch (const CXError& e) {
        VerifieFuzz(bErreurAttendue(e));
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    const bool bSource = (pbyDonnees[0] & 2) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    if (pbyDonnees[0] & 4) {
        MiseEnForme(b);
        return 0;
    }
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampFuzz<4>);
    CModeleDeChamp* pm = pclCree(bSource);
    VerifieFuzz(pm != nullptr);
    bool bLu = true;
    try {
        pm->_vDeserialize(b, COptionsDeserializeObj{});
    } catch (const CXError& e) {
        bLu = false;
        VerifieFuzz(bErreurAttendue(e));
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(pm->dwGetId() == (bSource ? 42u : 43u));
    if (bLu) {
        CKVBuffer t;
        pm->xSaveAsSuperChamp(t);
        VerifieFuzz(t.nGetSize() >= 4);
        int32_t nType = 0;
        std::memcpy(&nType, t.pbyGetData(), 4);
        VerifieFuzz(nType == 40);
        VerifieFuzz(pm->dwGetId() == (bSource ? 42u : 43u));
        CModeleDeChamp* pr = pclCree(false);
        VerifieFuzz(pr != nullptr);
        try {
            pr->xCreateFromSuperChamp(t);
        } catch (const CXError&) {
            VerifieFuzz(false);
        }
        VerifieFuzz(bMemes(*pm, *pr));
        pr->nRelease();
    }
    pm->nRelease();
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
