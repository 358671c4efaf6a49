// Fuzzes the GUI module's tab style reader on arbitrary bytes. The first
// byte tells whether the rest is the buffer's packed content (bit 0). Bad
// data may only end in a CXError (10011 cut short or overrun, 10014 too
// old, 10084 too new, an embedded record's own error) with the reader at
// the buffer's end, never a read past the end or an allocation sized by the
// bytes. A style that is read writes a record that reads back without error
// and ends where it was written; from that first rewrite on it is written
// again byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StyleOnglet.h"

namespace {

// Writes the style, reads it back into r (no error, to the record's end).
void EcritRelit(const CStyleOnglet& s, CKVBuffer& t, CStyleOnglet& r) {
    s.Serialize(t);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    r.DeSerialize(t);
    VerifieFuzz(t.nGetOffset() == nEcrit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);

    CStyleOnglet s;
    if (!bLitFuzz(b, [&] { s.DeSerialize(b); })) return 0;

    CKVBuffer t, t2, t3;
    CStyleOnglet r, r2;
    EcritRelit(s, t, r);
    EcritRelit(r, t2, r2);
    r2.Serialize(t3);
    VerifieFuzz(t3.nGetSize() == t2.nGetSize() && std::memcmp(t3.pbyGetData(), t2.pbyGetData(), t2.nGetSize()) == 0);
    return 0;
}
