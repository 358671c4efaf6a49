// Fuzzes the chart style's reader and the colour palette's on arbitrary
// bytes. The first byte tells whether the rest is the buffer's packed
// content (bit 0) and which reader runs (bit 1: the palette with its
// presence flag; otherwise the chart style). Bad data may only end in a
// CXError with the reader inside the data, never
// a read past the end nor a loop sized by a count the bytes do not hold.
// What is read writes a record that reads back without error and ends where
// it was written; from that first rewrite on it is written again byte for
// byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/style/StyleChampGraphe.h"

namespace {

bool bMemesOctets(const CKVBuffer& a, const CKVBuffer& b) {
    return a.nGetSize() == b.nGetSize() && std::memcmp(a.pbyGetData(), b.pbyGetData(), a.nGetSize()) == 0;
}

void LitStyle(CKVBuffer& b) {
    CStyleChampGraphe s;
    if (!bLitFuzz(b, [&] { s.DeSerialize(b); })) return;
    // Whatever was read, every element and font index answers.
    for (int i = -1; i <= GRAPHE_NB_ELEMENT; ++i) (void)s.clGetCouleurElement(i);
    for (int i = -1; i <= GRAPHE_NB_POLICE; ++i) VerifieFuzz((s.pclGetPolice(i) != nullptr) == (i >= 0 && i < 5));
    if (CPaletteDonneCouleur* p = s.pclGetPaletteNoRef()) (void)p->vcrGetCouleur(static_cast<long>(p->vnGetCouleur(0) & 0xFFF));
    s.MigreStyle(nullptr);

    CStyleChampGraphe r, r2;
    CKVBuffer t2, t3;
    RelitFuzz([&](CKVBuffer& e) { s.Serialize(e); }, [&](CKVBuffer& e) { r.DeSerialize(e); });
    r.Serialize(t2);
    t2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    r2.DeSerialize(t2);
    VerifieFuzz(t2.nGetOffset() == t2.nGetSize());
    r2.Serialize(t3);
    VerifieFuzz(bMemesOctets(t2, t3));
}

void LitPalette(CKVBuffer& b) {
    CPaletteDonneCouleur* p = nullptr;
    if (!bLitFuzz(b, [&] { p = CPaletteDonneCouleur::sxclDerialise(b); })) return;
    CPaletteDonneCouleur* r = nullptr;
    RelitFuzz([&](CKVBuffer& e) { CPaletteDonneCouleur::sSerialise(e, p); },
              [&](CKVBuffer& e) { r = CPaletteDonneCouleur::sxclDerialise(e); });
    VerifieFuzz((p == nullptr) == (r == nullptr));
    if (!p) return;
    for (long i = -1; i <= NB_COULEUR_PALETTE; ++i) VerifieFuzz(r->vnGetCouleur(i) == p->vnGetCouleur(i));
    p->Release();
    r->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    if (pbyDonnees[0] & 2) LitPalette(b);
    else LitStyle(b);
    return 0;
}
