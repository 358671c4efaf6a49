// Fuzzes the table column's record alone (versions 601 to 705, the column
// control's record, the block size, the custom formulas, the column style)
// on arbitrary bytes. First byte: bit 0 the rest is packed; bit 1 mode 1 (no
// name nor control); bit 2 the container-column path
// (DeserialiseColConteneurAVide, an edit column); else bits 3 to 5 the
// column's kind (2, 5, 8, 3, 10, 14, 23, 2). A record may only end in a
// CXError with the reader inside the data, at most five formulas read; a
// record that is read writes one whose column fields (mode 1) read back to
// the same bytes, and whose whole form (mode 0, with the control's record)
// reads back, ends where it was written, gives the same column fields and
// writes the same bytes again.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

constexpr int kTYPES[8] = {2, 5, 8, 3, 10, 14, 23, 2};

std::vector<uint8_t> Ecrit(CColonneDeTable& cl, int nMode) { return EcritFuzz(cl, nMode); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const int nMode = (pbyDonnees[0] & 2) ? 1 : 0;
    const bool bConteneur = (pbyDonnees[0] & 4) != 0;
    // The table makes an edit column for a container column it skips.
    const int nType = bConteneur ? 2 : kTYPES[(pbyDonnees[0] >> 3) & 7];
    CTamponFuzz b(pbyDonnees, nTaille);
    auto* pcl = new CColonneDeTable(nullptr, nullptr, nType);
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    const bool bLu = bLitFuzz(b, [&] {
        if (bConteneur)
            pcl->DeserialiseColConteneurAVide(b);
        else
            pcl->_vDeserialize(b, clOptions);
    });
    VerifieFuzz(pcl->nGetNbFormulePerso() <= CColonneDeTable::nMAX_FORMULE);
    VerifieFuzz(pcl->nGetType() == (bConteneur ? 2 : nType));
    if (bLu) {
        // The column's own fields (mode 1: without the control's record)
        // read back to the same bytes.
        const std::vector<uint8_t> v = Ecrit(*pcl, 1);
        auto* pclRelu = new CColonneDeTable(nullptr, nullptr, pcl->nGetType());
        COptionsDeserializeObj clRelu;
        clRelu.nMode = 1;
        RelitFuzz([&](CKVBuffer& t) { t.Set(v.data(), v.size()); },
                  [&](CKVBuffer& t) { pclRelu->_vDeserialize(t, clRelu); });
        VerifieFuzz(Ecrit(*pclRelu, 1) == v);
        pclRelu->nRelease();
        // The whole record (mode 0, with the control's record) reads back
        // as a stored record is read, and writes the same bytes again.
        const std::vector<uint8_t> w = Ecrit(*pcl, 0);
        auto* pclComplet = new CColonneDeTable(nullptr, nullptr, pcl->nGetType());
        {
            RelitFuzz([&](CKVBuffer& t) { t.Set(w.data(), w.size()); },
                      [&](CKVBuffer& t) { pclComplet->_vDeserialize(t, COptionsDeserializeObj{}); });
            VerifieFuzz(Ecrit(*pclComplet, 0) == w);
            VerifieFuzz(Ecrit(*pclComplet, 1) == v);
            // The name as stored (text that was not valid when read is
            // compared in its written form).
            CKVBuffer n1, n2;
            n1 << pcl->clGetNomStandard();
            n2 << pclComplet->clGetNomStandard();
            VerifieFuzz(n1.nGetSize() == n2.nGetSize() &&
                        std::memcmp(n1.pbyGetData(), n2.pbyGetData(), n1.nGetSize()) == 0);
            VerifieFuzz(pclComplet->qwGetID() == pcl->qwGetID());
        }
        pclComplet->nRelease();
    }
    pcl->nRelease();
    return 0;
}
