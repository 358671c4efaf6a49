// Fuzzes the attribute's record (versions 1000 to 1099, the identity
// fields, the record size, the data-item switch, the displayed item, the
// bound control's name and property) on arbitrary bytes. First byte: bit 0
// the rest is packed; bit 1 mode 1 (no name nor identifier). A record may
// only end in a CXError with the reader inside the data, and a refused
// record changes nothing; a record that is read writes one that reads back
// to the same fields and the same bytes (names that were not valid text
// when read are compared in that written form), its size field counting itself
// and the fields after it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/tablelogic/AttributZR.h"

namespace {

std::vector<uint8_t> Ecrit(CAttributBase& cl, int nMode) { return EcritFuzz(cl, nMode); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const int nMode = (pbyDonnees[0] & 2) ? 1 : 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    auto* pcl = new CAttributZR(nullptr, nullptr);
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    const bool bLu = bLitFuzz(b, [&] { pcl->_vDeserialize(b, clOptions); });
    if (!bLu) {
        VerifieFuzz(pcl->nGetProprieteAssociee() == 1);
        VerifieFuzz(!pcl->bGetLieeRubrique());
        VerifieFuzz(*pcl->pszGetNomChampAssocie() == 0);
    } else {
        const std::vector<uint8_t> v = Ecrit(*pcl, nMode);
        // The size field stands right after the version in mode 1.
        if (nMode == 1) {
            uint32_t n = 0;
            std::memcpy(&n, v.data() + 4, 4);
            VerifieFuzz(n == v.size() - 4);
        }
        auto* pclRelu = new CAttributZR(nullptr, nullptr);
        RelitFuzz([&](CKVBuffer& t) { t.Set(v.data(), v.size()); },
                  [&](CKVBuffer& t) { pclRelu->_vDeserialize(t, clOptions); });
        VerifieFuzz(pclRelu->nGetProprieteAssociee() == pcl->nGetProprieteAssociee());
        VerifieFuzz(pclRelu->bGetLieeRubrique() == pcl->bGetLieeRubrique());
        VerifieFuzz(Ecrit(*pclRelu, nMode) == v);
        pclRelu->nRelease();
    }
    pcl->nRelease();
    return 0;
}
