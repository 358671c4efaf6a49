// Fuzzes the edit control's record: a valid control-common record (written
// once by a new edit) followed by arbitrary bytes as the edit part (versions
// 601 to 710, the old value types, the currency manager, the sized block
// and the calendar blocks, the mask built from what was read). First byte:
// bit 0 the coded form (LZW) of the whole, bit 1 the record read in mode 1
// (no name, no calendar block expected), else in mode 0 as a stored window's
// control is (with its name, the calendar blocks after a calendar button).
// Bad data may only end in a CXError with the reader inside the data; a
// part that is read writes one that reads back without error, ends where
// it was written and writes the same bytes again; the whole record (mode 0)
// written then reads back the same way and writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/saisie/ChampSaisie.h"

namespace {

CSaisie* pclCreeSaisieFuzz() {
    void* p = nullptr;
    if (CSaisie::hResCreateInstance(&p) != 0) abort();
    return dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
}

// The control-common record of a new edit in the given mode, without the
// type id (the container reads it; mode 1 writes none, nor the name).
std::vector<uint8_t> EnteteDe(int nMode) {
    CSaisie* pcl = pclCreeSaisieFuzz();
    CKVBuffer b;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    pcl->CChamp::_vSerialize(b, clOptions);
    const size_t nId = nMode == 1 ? 0 : 4;
    std::vector<uint8_t> r(b.pbyGetData() + nId, b.pbyGetData() + b.nGetSize());
    pcl->nRelease();
    return r;
}

const std::vector<uint8_t>& EnteteFuzz(int nMode) {
    static const std::vector<uint8_t> v0 = EnteteDe(0), v1 = EnteteDe(1);
    return nMode == 1 ? v1 : v0;
}

std::vector<uint8_t> Ecrit(CSaisie* pcl) {
    CKVBuffer t;
    pcl->SerialiseSaisie(t);
    return std::vector<uint8_t>(t.pbyGetData(), t.pbyGetData() + t.nGetSize());
}

// The whole record in mode 0, without the type id.
std::vector<uint8_t> EcritComplet(CSaisie* pcl) {
    CKVBuffer t;
    pcl->_vSerialize(t, COptionsSerializeObj{});
    return std::vector<uint8_t>(t.pbyGetData() + 4, t.pbyGetData() + t.nGetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const int nMode = (pbyDonnees[0] & 2) ? 1 : 0;
    std::vector<uint8_t> v = EnteteFuzz(nMode);
    v.insert(v.end(), pbyDonnees + 1, pbyDonnees + nTaille);
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, v.data(), v.size());
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    CSaisie* pcl = pclCreeSaisieFuzz();
    if (bLitFuzz(b, [&] { pcl->_vDeserialize(b, clOptions); })) {
        VerifieFuzz(pcl->eGetTypeSaisie() >= TYPESAISIE_TEXTE && pcl->eGetTypeSaisie() <= TYPESAISIE_DUREE);
        // The writer's part carries the calendar blocks a mode 0 reader
        // expects.
        CSaisie* pclRelu = pclCreeSaisieFuzz();
        RelitFuzz([&](CKVBuffer& t) { pcl->SerialiseSaisie(t); },
                  [&](CKVBuffer& t) { pclRelu->xDeserialiseSaisie(t, false); });
        VerifieFuzz(pclRelu->eGetTypeSaisie() == pcl->eGetTypeSaisie());
        VerifieFuzz(pclRelu->wGetTypeKL() == pcl->wGetTypeKL());
        // From the first written record on, writing is stable.
        const std::vector<uint8_t> vUn = Ecrit(pclRelu);
        CSaisie* pclTroisieme = pclCreeSaisieFuzz();
        CKVBuffer t;
        t.SetAll(vUn.data(), vUn.size());
        pclTroisieme->xDeserialiseSaisie(t, false);
        VerifieFuzz(Ecrit(pclTroisieme) == vUn);
        pclTroisieme->nRelease();
        pclRelu->nRelease();
        // The whole record, read back as a stored window's control is (or
        // as a run-time copy, read the same way), writes the same bytes.
        const std::vector<uint8_t> w = EcritComplet(pcl);
        CSaisie* pclComplet = pclCreeSaisieFuzz();
        RelitFuzz([&](CKVBuffer& t) { t.Set(w.data(), w.size()); },
                  [&](CKVBuffer& t) { pclComplet->_vDeserialize(t, COptionsDeserializeObj{}); });
        VerifieFuzz(pclComplet->eGetTypeSaisie() == pcl->eGetTypeSaisie());
        VerifieFuzz(EcritComplet(pclComplet) == w);
        pclComplet->nRelease();
    }
    pcl->nRelease();
    return 0;
}
