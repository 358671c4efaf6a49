// Fuzzes three small readers of the window record on arbitrary bytes: the
// window's plane names, the colour palette (with its presence flag) and the
// skip of a pull-to-refresh description. The first byte chooses the reader
// (bits 0-1: 0 and 3 planes, 1 palette, 2 pull-to-refresh) and whether the
// rest is the buffer's packed content (bit 2). Bad data may only end in a
// CXError: never a read past the end, a position outside the data, nor an
// array sized by a count the bytes do not hold. What is read writes a record
// that reads back to the same colours, or to names that write the same
// bytes again, and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/composante/PullToRefresh.h"
#include "gui/draw/PaletteDonneCouleur.h"

namespace {

void LitPlans(CKVBuffer& b) {
    CPlanDeLaFenetre t;
    try {
        t.deserialise(b);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    CKVBuffer e;
    t.serialise(e);
    const size_t nEcrit = e.nGetSize();
    e.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPlanDeLaFenetre r;
    r.deserialise(e);
    VerifieFuzz(e.nGetOffset() == nEcrit);
    VerifieFuzz(r.vngetOccurrence() == t.vngetOccurrence());
    // Written again, the same bytes. (The names themselves may differ from
    // the first reading: the buffer's string codec writes a character it
    // cannot encode as "?".)
    CKVBuffer e2;
    r.serialise(e2);
    VerifieFuzz(e2.nGetSize() == nEcrit && std::memcmp(e2.pbyGetData(), e.pbyGetData(), nEcrit) == 0);
    for (int i = 1; i <= r.vngetOccurrence(); ++i) {
        // A named plane is found by its own name or by an earlier plane of
        // the same standard name, never by a later one.
        if (*r.vpszgetNomPlan(i)) {
            const int n = r.ngetNumPlanFromName(r.vpszgetNomPlan(i));
            VerifieFuzz(n == -1 || (n >= 1 && n <= i));
        }
    }
}

void LitPalette(CKVBuffer& b) {
    CPaletteDonneCouleur* p = nullptr;
    try {
        p = CPaletteDonneCouleur::sxclDerialise(b);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    CKVBuffer e;
    CPaletteDonneCouleur::sSerialise(e, p);
    const size_t nEcrit = e.nGetSize();
    e.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPaletteDonneCouleur* r = CPaletteDonneCouleur::sxclDerialise(e);
    VerifieFuzz(e.nGetOffset() == nEcrit);
    VerifieFuzz((p == nullptr) == (r == nullptr));
    if (p) {
        for (long i = 0; i < p->vnGetNbCouleur(); ++i) VerifieFuzz(r->vnGetCouleur(i) == p->vnGetCouleur(i));
        // Any index of its series gives a colour without reading outside it.
        (void)p->vcrGetCouleur(static_cast<long>(p->vnGetCouleur(0) & 0xFFFF));
        p->Release();
        r->Release();
    }
}

void SautePullToRefresh(CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    try {
        CPullToRefresh::sDeserialiseAVide(b);
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return;
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    VerifieFuzz(b.nGetOffset() >= nDebut + 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const bool bCode = (byConfig & 4) != 0;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);
    switch (byConfig & 3) {
        case 1: LitPalette(b); break;
        case 2: SautePullToRefresh(b); break;
        default: LitPlans(b); break;
    }
    return 0;
}
