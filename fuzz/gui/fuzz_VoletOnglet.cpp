// Fuzzes the tab pane's record reader (CVoletOnglet::_vDeserialize) on
// arbitrary bytes: the version word (601, 602, or the start of a record
// without version), caption, image name, initial state, second text,
// initial visibility and the pane's controls as a container stream, over
// a creation function that makes a small control for the type ids 2 and
// 3 and nothing for the others. Bad data may only end in a module error
// with the reader inside the data; a refused record leaves the pane as it
// was (no field changed, no control kept, every control released: the
// leak checker). A record that reads writes back (version 602) into bytes
// that read again to the same fields and controls of the same types.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/VoletOnglet.h"

namespace {

bool bLitVolet(CVoletOnglet& v, CKVBuffer& b) {
    try {
        v._vDeserialize(b);
        return true;
    } catch (const CXError&) {
        return false;
    }
}

std::vector<int> TypesVolet(CVoletOnglet& v) {
    std::vector<int> t;
    for (int i = 0; i < v.nGetNbChamp(); ++i) t.push_back(v.pclGetChamp(i)->nGetIDObjet());
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampFuzz<3>);
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    {
        CVoletOnglet clVolet(nullptr, 0);
        clVolet.SetLibelleDirect(L"AVANT");
        const bool bLu = bLitVolet(clVolet, b);
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        if (!bLu) {
            VerifieFuzz(clVolet.sGetLibelle().bEstEgal(L"AVANT"));
            VerifieFuzz(clVolet.sGetImage().nTaille() == 0 && clVolet.sGetTexte2().nTaille() == 0);
            VerifieFuzz(clVolet.nGetEtatInitial() == 0 && clVolet.bGetVisibleInitial());
            VerifieFuzz(clVolet.nGetNbChamp() == 0);
        } else {
            CKVBuffer t;
            clVolet._vSerialize(t);
            t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            CVoletOnglet clCopie(nullptr, 0);
            VerifieFuzz(bLitVolet(clCopie, t));
            VerifieFuzz(t.nGetOffset() == t.nGetSize());
            VerifieFuzz(clCopie.nGetEtatInitial() == clVolet.nGetEtatInitial());
            VerifieFuzz(clCopie.bGetVisibleInitial() == clVolet.bGetVisibleInitial());
            VerifieFuzz(TypesVolet(clCopie) == TypesVolet(clVolet));
        }
    }
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
