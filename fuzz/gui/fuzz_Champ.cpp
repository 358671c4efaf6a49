// Fuzzes the control base's record reader (CChamp::_vDeserialize) and its
// Style setter (CChamp::_SetPropStyle) on arbitrary bytes, through a test
// control without screen. The first byte chooses: bit 0 the Style setter
// (else the record), bit 1 for the setter packs the rest first as the
// property's value is packed (so the type id and the style record behind it
// are reached), else hands the bytes as they are.
// The record: bad data may only end in a module error (10011 cut or
// damaged, 10014 too old, 10084 too new; a sub-record of another class may
// also end in the buffer's own damaged-record error) with the reader inside
// the data and never before the size word; a record that reads writes back
// into bytes that read again and write back the same.
// The setter: bad data may only end in error 10677, the style unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"

namespace {

class CChampFuzzEnreg final : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override {
        return nullptr;
    }
};

std::vector<uint8_t> Ecrit(CChamp& c) {
    CKVBuffer b;
    c._vSerialize(b, COptionsSerializeObj{1});
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

std::vector<uint8_t> Style(CChamp& c) {
    CKVBuffer b;
    c._vSauvePropStyle(b);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

void Enregistrement(const uint8_t* p, size_t n) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, p, n);
    CChampFuzzEnreg c;
    bool bLu = true;
    try {
        c._vDeserialize(b, COptionsDeserializeObj{});
    } catch (const CXError& e) {
        bLu = false;
        const unsigned nCode = e.nGetUserErrorCode();
        VerifieFuzz(nCode == 10011 || nCode == 10014 || nCode == 10084 || nCode == KVERR_ENREGISTREMENT_ENDOMMAGE);
        // Never before the size word (after the version).
        VerifieFuzz(n < 4 || b.nGetOffset() >= 4);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (!bLu) return;
    const std::vector<uint8_t> v1 = Ecrit(c);
    CKVBuffer b2;
    b2.SetAll(v1.data(), v1.size());
    b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampFuzzEnreg d;
    try {
        d._vDeserialize(b2, COptionsDeserializeObj{1});
    } catch (const CXError&) {
        VerifieFuzz(false);
    }
    VerifieFuzz(b2.nGetRemaining() == 0);
    const std::vector<uint8_t> v2 = Ecrit(d);
    CKVBuffer b3;
    b3.SetAll(v2.data(), v2.size());
    b3.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampFuzzEnreg e;
    e._vDeserialize(b3, COptionsDeserializeObj{1});
    VerifieFuzz(Ecrit(e) == v2);
}

void ProprieteStyle(const uint8_t* p, size_t n, bool bPacke) {
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLBIN);
    if (bPacke) {
        CKVBuffer k(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 64);
        if (n) k.Set(p, n);
        k.__CodeBuffer();
        if (k.nGetSize()) clValeur.SetValue(k.pbyGetData(), static_cast<TAILLEANY>(k.nGetSize()));
    } else if (n) {
        clValeur.SetValue(p, static_cast<TAILLEANY>(n));
    }
    CChampFuzzEnreg c;
    c.hResCreateStyle();
    const std::vector<uint8_t> avant = Style(c);
    try {
        c._SetPropStyle(clValeur, 0);
    } catch (const CXError& e) {
        VerifieFuzz(e.nGetUserErrorCode() == 10677);
        VerifieFuzz(Style(c) == avant);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    if (byConfig & 1)
        ProprieteStyle(pbyDonnees + 1, nTaille - 1, (byConfig & 2) != 0);
    else
        Enregistrement(pbyDonnees + 1, nTaille - 1);
    return 0;
}
