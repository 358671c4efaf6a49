// Fuzzes the column-title frame's extra-information record (versions 14022
// to 14024, newer ones by their size) on arbitrary bytes: the first byte
// chooses plain or packed data (bit 0). Bad data may only end in a CXError
// with the reader inside the data. A record that is read writes one that
// reads back to the same settings and bytes, ending where it was written.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StyleTable.h"

namespace {

std::vector<uint8_t> Octets(const CadreTitreColonne& c) {
    CKVBuffer t;
    c.SerialiseInfoSuppl14(t);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    CadreTitreColonne c;
    c.SetTailleUniquePictoKV(5);
    if (!bLitFuzz(b, [&] { c.DeserialiseInfoSuppl14(b); })) {
        // A refused record takes nothing.
        VerifieFuzz(c.nGetTailleUniquePictoKV() == 5);
        return 0;
    }
    VerifieFuzz(c.nGetTailleUniquePictoKV() >= 0);
    // The sheet cells of whatever was read stay inside the sheet.
    const int n = c.nGetTailleUniquePictoKV();
    const int nL = n > 0 && n < 1000 ? 5 * n : 33, nH = n > 0 && n < 1000 ? 6 * n : 53;
    if (c.bAppliquePlanchePicto(nL, nH, false)) {
        for (int e = 0; e <= CadreTitreColonne::PICTO_FILTRE; ++e) {
            tagRECT r{};
            if (c.bGetRectSourcePicto(static_cast<CadreTitreColonne::EPicto>(e), 3, nL, nH, false, &r))
                VerifieFuzz(r.left >= 0 && r.top >= 0 && r.right <= nL && r.bottom <= nH);
        }
    }

    const std::vector<uint8_t> v = Octets(c);
    CKVBuffer t;
    t.SetAll(v.data(), v.size());
    CadreTitreColonne r;
    r.DeserialiseInfoSuppl14(t);  // a record this writer made reads back without error
    VerifieFuzz(t.nGetOffset() == v.size());
    VerifieFuzz(Octets(r) == v);
    return 0;
}
