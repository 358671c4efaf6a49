// Fuzzes the GUI module's caption-frame record readers on arbitrary bytes:
// the first byte chooses plain or packed data (bit 0) and the record kind
// (bit 1: a caption frame with overrides, tag 13204, else a caption frame).
// Bad data may only end in a CXError, never a read past the end or a
// position outside the data. A caption frame that is read writes a record
// that reads back to the same record bytes and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/habillage/CadreLibelle.h"

namespace {

std::vector<uint8_t> OctetsCadreLibelle(const CCadreLibelle& c, bool bSurcharge) {
    CKVBuffer t;
    if (bSurcharge) t << static_cast<const CCadreLibelleAvecSurcharge&>(c);
    else t << c;
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

void LitCadreLibelle(CKVBuffer& b, CCadreLibelle& c, bool bSurcharge) {
    if (bSurcharge)
        static_cast<CCadreLibelleAvecSurcharge&>(c).DeserialiseCadreLibelleAvecSurcharge(b,
                                                                                          static_cast<EFlagMigre20>(1));
    else b >> c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    const bool bSurcharge = (pbyDonnees[0] & 2) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    CCadreLibelleAvecSurcharge c(nullptr);
    if (!bLitFuzz(b, [&] { LitCadreLibelle(b, c, bSurcharge); })) return 0;

    // The layout of whatever was read: positions, margins, reductions and
    // widths from the record only move edges.
    c.SetRect(tagRECT{0, 0, 300, 200});
    tagRECT r0;
    c.GetInternalRect(&r0);
    VerifieFuzz(c.nGetMargeLargeurLibelle() >= 0 && c.nGetMargeHauteurLibelle() >= 0);
    (void)c.nGetProp_LargeurCadre();
    // Merged into a default caption frame as a day's overrides.
    CCadreLibelle cible(nullptr);
    CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(&cible, c);
    cible.SetRect(tagRECT{0, 0, 100, 40});

    const std::vector<uint8_t> v = OctetsCadreLibelle(c, bSurcharge);
    CKVBuffer t;
    t.SetAll(v.data(), v.size());
    CCadreLibelleAvecSurcharge r(nullptr);
    LitCadreLibelle(t, r, bSurcharge);  // a record this writer made reads back without error
    VerifieFuzz(t.nGetOffset() == v.size());
    VerifieFuzz(OctetsCadreLibelle(r, bSurcharge) == v);
    return 0;
}
