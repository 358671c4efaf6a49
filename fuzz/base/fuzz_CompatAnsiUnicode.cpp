// Fuzzes the reader of the stored compatibility record: records are read one
// after the other from the data. A damaged record may only end in CXError,
// never an access outside the data or a position past its end; each record
// read, written back and read again gives the same mode and version.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/utilitaires/CompatAnsiUnicode.h"

namespace {
void Verifie(bool b) {
    if (!b) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKVBufferMark b;
    b.SetAll(data, size);
    try {
        for (int i = 0; i < 64 && b.nGetRemaining() > 0; ++i) {
            const size_t nAvant = b.nGetOffset();
            CCompatAnsiUnicode lu;
            lu.Deserialise(b);
            Verifie(b.nGetOffset() <= b.nGetSize());
            if (b.nGetOffset() == nAvant) break;
            CKVBufferMark copie;
            lu.Serialise(copie);
            copie.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            CCompatAnsiUnicode relu;
            relu.Deserialise(copie);
            Verifie(relu.nGetMode() == lu.nGetMode() && relu.nGetVersion() == lu.nGetVersion());
            Verifie(copie.nGetOffset() == copie.nGetSize());
        }
    } catch (CXError&) {
    }
    return 0;
}
