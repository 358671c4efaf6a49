// Fuzzes the progress bar's own record (versions 1 to 101, the sized block
// from version 3) on arbitrary bytes, plain or packed (first byte, bit 0).
// Bad data may only end in a CXError with the reader inside the data and
// the gauge unchanged; a record that is read writes one that reads back to
// the same gauge and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampJauge.h"

namespace {

bool bMemeReel(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    CChampJauge s;
    try {
        s.xDeserialiseJauge(b);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        VerifieFuzz(s.dGetMax() == 100 && s.dGetMin() == 0 && s.nGetTypeJauge() == 0);
        return 0;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(s.nGetPourcentage() >= -100 && s.nGetPourcentage() <= 100);
    VerifieFuzz(s.nGetDeltaAltitudeAiguille() >= 0);

    CChampJauge r;
    // A record this writer made reads back without error.
    RelitFuzz([&](CKVBuffer& t) { s.SerialiseJauge(t); },
              [&](CKVBuffer& t) { r.xDeserialiseJauge(t); });
    VerifieFuzz(bMemeReel(r.dGetMax(), s.dGetMax()) && bMemeReel(r.dGetMin(), s.dGetMin()));
    VerifieFuzz(bMemeReel(r.dGetValeur(), s.dGetValeur()));
    VerifieFuzz(r.nGetPourcentage() == s.nGetPourcentage());
    VerifieFuzz(r.nGetTypeJauge() == s.nGetTypeJauge() && r.bGetModeLCD() == s.bGetModeLCD());
    VerifieFuzz(r.nGetSymetrique() == s.nGetSymetrique() && r.bGetVertical() == s.bGetVertical());
    VerifieFuzz(r.nGetDeltaAltitudeAiguille() == s.nGetDeltaAltitudeAiguille());
    return 0;
}
