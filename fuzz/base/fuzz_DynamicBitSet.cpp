// Fuzzes the reader of a stored bit set: sets are read one after the other
// from the data. A damaged count may only make the read fail, never an
// allocation beyond the data or a read past its end; each set read, written
// back and read again is equal to itself, hashes alike, and its operations
// with the set read before it keep their invariants.
#include <cstdint>
#include <cstdlib>

#include "base/serial/KVBuffer.h"
#include "base/utilitaires/DynamicBitSet.h"

namespace {
void Verifie(bool b) {
    if (!b) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CKVBuffer b;
    b.Set(data, size);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDynamicBitSet precedent;
    for (int i = 0; i < 16 && b.nGetRemaining() > 0; ++i) {
        CDynamicBitSet lu;
        if (!lu.Deserialise(b)) break;
        Verifie(b.nGetOffset() <= size);
        CKVBuffer copie;
        lu.Serialise(copie);
        copie.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CDynamicBitSet relu;
        Verifie(relu.Deserialise(copie));
        Verifie(relu == lu && relu.dwGetHash() == lu.dwGetHash() && relu.nGetTaille() == lu.nGetTaille());
        CDynamicBitSet u, n;
        u.Union(lu, precedent);
        n.Intersection(lu, precedent);
        Verifie(lu.IsSubSet(u) && precedent.IsSubSet(u) && n.IsSubSet(lu) && n.IsSubSet(precedent));
        Verifie(u.nGetNbBit() + n.nGetNbBit() == lu.nGetNbBit() + precedent.nGetNbBit());
        Verifie(lu.IsOverlap(precedent) == !n.IsEmpty());
        precedent = lu;
    }
    return 0;
}
