// Fuzzes the GUI module's frame record reader on arbitrary bytes, plain or
// packed (first byte, bit 0). Bad data may only end in a CXError (10011 cut
// short, 10014 too old, 10084 too new, or an embedded record's own error),
// never a read past the end, a position outside the data or an allocation
// sized by the bytes. A frame that is read writes a record that reads back
// to the same frame and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/FondDegrade.h"
#include "gui/habillage/Cadre.h"

namespace {

bool bMemeCadre(const CCadre& a, const CCadre& b) {
    CCouleur a1, a2, a3, b1, b2, b3;
    a.GetCouleurs(&a1, &a2, &a3);
    b.GetCouleurs(&b1, &b2, &b3);
    return a.eGetStyle() == b.eGetStyle() && a.nGetEpaisseur() == b.nGetEpaisseur() &&
           a1.nGetValeur() == b1.nGetValeur() && a2.nGetValeur() == b2.nGetValeur() &&
           a3.nGetValeur() == b3.nGetValeur() && a.eGetTypeTrait() == b.eGetTypeTrait() &&
           a.bGetFondDegrade() == b.bGetFondDegrade() && a.nGetNbEtat9Images() == b.nGetNbEtat9Images() &&
           a.nGetLargeurDiametreArrondi() == b.nGetLargeurDiametreArrondi() &&
           a.nGetHauteurDiametreArrondi() == b.nGetHauteurDiametreArrondi() &&
           std::wcscmp(a.pszGetImage(), b.pszGetImage()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);

    CCadre c(CADRE_FOND, 0);
    if (!bLitFuzz(b, [&] { b >> c; })) return 0;

    CKVBuffer t;
    t << c;
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCadre r(CADRE_FOND, 0);
    t >> r;  // a record this writer made reads back without error
    VerifieFuzz(t.nGetOffset() == nEcrit);
    VerifieFuzz(bMemeCadre(c, r));
    return 0;
}
