// A fuzz input's body put into a serialisation buffer as a reader meets it:
// either as the buffer's coded content (bytes the reader must unpack first)
// or as plain data; and the check that stops a run on a broken promise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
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

// The inputs the record harnesses take: at least the selector byte, at most
// 64 KiB.
inline bool bTailleFuzz(size_t n) { return n >= 1 && n <= (1u << 16); }

// A record harness's input as its reader meets it: bit 0 of the first byte
// asks for the coded form (LZW) of the rest, otherwise the rest is plain
// data. The input holds at least one byte (bTailleFuzz).
class CTamponFuzz : public CKVBuffer {
public:
    CTamponFuzz(const uint8_t* pbyDonnees, size_t nTaille)
        : CKVBuffer((pbyDonnees[0] & 1) ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0,
                    64) {
        RemplitTamponFuzz(*this, (pbyDonnees[0] & 1) != 0, pbyDonnees + 1, nTaille - 1);
    }
};

// Runs the reader: false when it ends in a CXError (bad data). Either way
// the reader stays inside the data.
template <class F>
bool bLitFuzz(CKVBuffer& b, F&& fnLit) {
    try {
        fnLit();
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return false;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    return true;
}

// What the writer makes (fnEcrit into a new buffer) the reader (fnRelit)
// takes back without error, ending where the writer ended.
template <class FE, class FR>
void RelitFuzz(FE&& fnEcrit, FR&& fnRelit) {
    CKVBuffer t;
    fnEcrit(t);
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    fnRelit(t);
    VerifieFuzz(t.nGetOffset() == nEcrit);
}
