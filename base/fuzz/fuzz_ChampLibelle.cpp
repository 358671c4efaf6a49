// Fuzzes the static text's own record (versions 1 to 101, the skipped
// kind-2/3 block, the mask value as a number or a text) on arbitrary bytes,
// plain or packed (first byte, bit 0). Bad data may only end in a CXError
// with the reader inside the data; a record that is read writes one that
// reads back to the same static text and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/fuzz/FuzzServices.h"
#include "base/fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampLibelle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    CChampLibelle s;
    try {
        s.DeserializeInfosLibelle(b);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(s.eGetTypeLibFormate() >= 0 && s.eGetTypeLibFormate() <= 5);

    CKVBuffer t;
    s.SerializeInfosLibelle(t);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampLibelle r;
    r.DeserializeInfosLibelle(t);  // a record this writer made reads back without error
    VerifieFuzz(t.nGetOffset() == nEcrit);
    VerifieFuzz(r.eGetTypeLibFormate() == s.eGetTypeLibFormate());
    VerifieFuzz(r.bGetUtf8() == s.bGetUtf8());
    VerifieFuzz(r.bEstLibelleFormate() == s.bEstLibelleFormate());
    const double a = r._dGetPoliceTailleMin(), c = s._dGetPoliceTailleMin();
    VerifieFuzz(a == c || (a != a && c != c));
    if (s.bEstLibelleFormate()) VerifieFuzz(r.bGetVideSiZero() == s.bGetVideSiZero());
    return 0;
}
