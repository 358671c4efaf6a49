// Fuzzes the edit control's record: a valid control-common record (written
// once by a new edit) followed by arbitrary bytes as the edit part (versions
// 601 to 710, the old value types, the currency manager, the sized block
// and the calendar blocks, the mask built from what was read). First byte:
// bit 0 the coded form (LZW) of the whole, bit 1 a run-time copy (no
// calendar block expected). Bad data may only end in a CXError with the
// reader inside the data; a part that is read writes one that reads back
// without error, ends where it was written and writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "base/fuzz/FuzzServices.h"
#include "base/fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/saisie/ChampSaisie.h"

namespace {

CSaisie* pclCreeSaisieFuzz() {
    void* p = nullptr;
    if (CSaisie::hResCreateInstance(&p) != 0) abort();
    return dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
}

// The control-common record of a new edit, without type id nor name (mode 1).
const std::vector<uint8_t>& EnteteFuzz() {
    static const std::vector<uint8_t> v = [] {
        CSaisie* pcl = pclCreeSaisieFuzz();
        CKVBuffer b;
        COptionsSerializeObj clOptions;
        clOptions.nMode = 1;
        pcl->CChamp::_vSerialize(b, clOptions);
        std::vector<uint8_t> r(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
        pcl->nRelease();
        return r;
    }();
    return v;
}

std::vector<uint8_t> Ecrit(CSaisie* pcl) {
    CKVBuffer t;
    pcl->SerialiseSaisie(t);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    std::vector<uint8_t> v = EnteteFuzz();
    v.insert(v.end(), pbyDonnees + 1, pbyDonnees + nTaille);
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, v.data(), v.size());
    COptionsDeserializeObj clOptions;
    clOptions.nMode = 1;
    clOptions.bCopie = (pbyDonnees[0] & 2) != 0;
    CSaisie* pcl = pclCreeSaisieFuzz();
    if (bLitFuzz(b, [&] { pcl->_vDeserialize(b, clOptions); })) {
        VerifieFuzz(pcl->eGetTypeSaisie() >= TYPESAISIE_TEXTE && pcl->eGetTypeSaisie() <= TYPESAISIE_DUREE);
        CSaisie* pclRelu = pclCreeSaisieFuzz();
        RelitFuzz([&](CKVBuffer& t) { pcl->SerialiseSaisie(t); },
                  [&](CKVBuffer& t) { pclRelu->xDeserialiseSaisie(t, true); });
        VerifieFuzz(pclRelu->eGetTypeSaisie() == pcl->eGetTypeSaisie());
        VerifieFuzz(pclRelu->wGetTypeKL() == pcl->wGetTypeKL());
        // From the first written record on, writing is stable.
        const std::vector<uint8_t> vUn = Ecrit(pclRelu);
        CSaisie* pclTroisieme = pclCreeSaisieFuzz();
        CKVBuffer t;
        t.SetAll(vUn.data(), vUn.size());
        pclTroisieme->xDeserialiseSaisie(t, true);
        VerifieFuzz(Ecrit(pclTroisieme) == vUn);
        pclTroisieme->nRelease();
        pclRelu->nRelease();
    }
    pcl->nRelease();
    return 0;
}
