// Fuzzes the static text's own record (versions 1 to 101, the skipped
// kind-2/3 block, the mask value as a number or a text) on arbitrary bytes,
// plain or packed (first byte, bit 0). Bad data may only end in a CXError
// with the reader inside the data; a record that is read writes one that
// reads back to the same static text and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampLibelle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    CChampLibelle s;
    if (!bLitFuzz(b, [&] { s.DeserializeInfosLibelle(b); })) return 0;
    VerifieFuzz(s.eGetTypeLibFormate() >= 0 && s.eGetTypeLibFormate() <= 5);

    CChampLibelle r;
    // A record this writer made reads back without error.
    RelitFuzz([&](CKVBuffer& t) { s.SerializeInfosLibelle(t); },
              [&](CKVBuffer& t) { r.DeserializeInfosLibelle(t); });
    VerifieFuzz(r.eGetTypeLibFormate() == s.eGetTypeLibFormate());
    VerifieFuzz(r.bGetUtf8() == s.bGetUtf8());
    VerifieFuzz(r.bEstLibelleFormate() == s.bEstLibelleFormate());
    const double a = r._dGetPoliceTailleMin(), c = s._dGetPoliceTailleMin();
    VerifieFuzz(a == c || (a != a && c != c));
    if (s.bEstLibelleFormate()) VerifieFuzz(r.bGetVideSiZero() == s.bGetVideSiZero());
    return 0;
}
