// A fuzz input's body put into a serialisation buffer as a reader meets it:
// either as the buffer's coded content (bytes the reader must unpack first)
// or as plain data; and the check that stops a run on a broken promise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/serial/KVBuffer.h"

inline void RemplitTamponFuzz(CKVBuffer& b, bool bCode, const uint8_t* p, size_t n) {
    if (bCode) {
        b.SetCodedSize(n);
        if (n) std::memcpy(b.pbyGetData(), p, n);
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    } else {
        b.SetAll(p, n);
    }
}

inline void VerifieFuzz(bool b) {
    if (!b) std::abort();
}
