// Fuzzes a looper's whole record as a window's container holds it after
// the type id: the control-common record with the looper's style, the
// list's and the table's records (the attributes, no breaks section), the
// looper's own record (versions 1001 to 1100, its break levels with the
// controls of their parts) and the row template's container with its
// controls. Bit 0 of the first byte: the rest is packed. The controls are
// the module's own: edit (2), static text (3), check box (5) and image (8);
// other type ids are refused. A record may only end in a CXError with the
// reader inside the data; a record that is read writes one that reads back
// whole, to the same template, attributes and breaks, and that is written
// again the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampImage.h"
#include "gui/table/ChampZoneRepeteeObj.h"

namespace {

void Lache(CChamp* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

template <class T>
T* pclInit(T* pcl) {
    if (pcl->hResInit() < 0) abort();
    return pcl;
}

// The image's creation here (the factory has none for it yet), the edit, the static text and the check box from the factory.
CChamp* pclCreeChampZRFuzz(int nId) {
    if (nId == 8) return pclInit(new CChampImage());
    if (nId != 2 && nId != 3 && nId != 5) return nullptr;
    void* p = nullptr;
    if (CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &p) < 0 || !p) return nullptr;
    return dynamic_cast<CChamp*>(static_cast<CObjet*>(p));
}

std::vector<uint8_t> Ecrit(CChampZoneRepeteeObj& cl) {
    CKVBuffer t;
    cl._vSerialize(t, COptionsSerializeObj{});
    // The type id the container writes first is not the looper's own.
    return std::vector<uint8_t>(t.pbyGetData() + 4, t.pbyGetData() + t.nGetSize());
}

struct CForme {
    int nModele, nAttributs, nRuptures;
    bool operator==(const CForme&) const = default;
};
CForme Forme(CChampZoneRepeteeObj& cl) {
    return {cl.rclGetModele().nGetNbChamp(), cl.nGetNbAttribut(), cl.nGetNbRupture()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CComposanteOBJ::s_pclGetApplicationQT();
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampZRFuzz);
    CTamponFuzz b(pbyDonnees, nTaille);
    auto* pcl = pclInit(new CChampZoneRepeteeObj());
    const bool bLu = bLitFuzz(b, [&] { pcl->_vDeserialize(b, COptionsDeserializeObj{}); });
    if (bLu) {
        // A first pass may drop what the writer does not keep; the record
        // it writes is then written again unchanged.
        std::vector<uint8_t> v = Ecrit(*pcl);
        const CForme stForme = Forme(*pcl);
        for (int nPasse = 0; nPasse < 2; ++nPasse) {
            auto* pclRelu = pclInit(new CChampZoneRepeteeObj());
            RelitFuzz([&](CKVBuffer& t) { t.SetAll(v.data(), v.size()); },
                      [&](CKVBuffer& t) { pclRelu->_vDeserialize(t, COptionsDeserializeObj{}); });
            VerifieFuzz(Forme(*pclRelu) == stForme);
            const std::vector<uint8_t> vRelu = Ecrit(*pclRelu);
            if (nPasse == 1) VerifieFuzz(vRelu == v);
            v = vRelu;
            Lache(pclRelu);
        }
    }
    Lache(pcl);
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    return 0;
}
