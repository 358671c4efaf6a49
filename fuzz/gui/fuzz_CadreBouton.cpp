// Fuzzes the GUI module's button and tab frame readers on arbitrary bytes,
// plain or packed (first byte, bit 0; bits 1-3 choose the reader): the
// button frame of the four-state numbering (style version 272) and of the
// seven older states (271), the tab-button frame, the pictogram frame and a
// free position of a button's icon or caption. Bad data may only end in a
// CXError (10011 cut short, a frame's 10014 or 10084, or an embedded
// record's own error), never a read past the end. What is read writes a
// record that reads back without error and ends where it was written.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/CadreBouton.h"
#include "gui/style/CadreBtnOnglet.h"
#include "gui/style/CadrePicto.h"
#include "gui/style/InfoPosLibreBtn.h"
#include "gui/style/Style.h"

namespace {

// Reads what the selector names from b; false when the reader refused it.
bool bLit(int nLecteur, CKVBuffer& b, CCadreBouton& clBouton, CCadreBtnOnglet& clOnglet, CCadrePicto& clPicto,
          CInfoPosLibreBtn& clPos) {
    try {
        CStyle clStyle;
        switch (nLecteur) {
        case 0: clBouton.DeserialiseCadreBtn(b, 272, clStyle); break;
        case 1: clBouton.DeserialiseCadreBtn(b, 271, clStyle); break;
        case 2: b >> clOnglet; break;
        case 3: b >> clPicto; break;
        default: clPos.DeserialiseIPLN(b); break;
        }
    } catch (const CXError&) {
        VerifieFuzz(b.nGetOffset() <= b.nGetSize());
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bCode = (pbyDonnees[0] & 1) != 0;
    const int nLecteur = ((pbyDonnees[0] >> 1) & 7) % 5;
    CKVBuffer b(bCode ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, bCode, pbyDonnees + 1, nTaille - 1);

    CCadreBouton clBouton;
    CCadreBtnOnglet clOnglet;
    CCadrePicto clPicto;
    CInfoPosLibreBtn clPos;
    if (!bLit(nLecteur, b, clBouton, clOnglet, clPicto, clPos)) return 0;
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());

    // Written again (a button frame in the four-state numbering), read back.
    CKVBuffer t;
    switch (nLecteur) {
    case 0: case 1: t << clBouton; break;
    case 2: t << clOnglet; break;
    case 3: t << clPicto; break;
    default: clPos.SerialiseIPLN(t); break;
    }
    const size_t nEcrit = t.nGetSize();
    t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CCadreBouton rBouton;
    CCadreBtnOnglet rOnglet;
    CCadrePicto rPicto;
    CInfoPosLibreBtn rPos;
    VerifieFuzz(bLit(nLecteur == 1 ? 0 : nLecteur, t, rBouton, rOnglet, rPicto, rPos));
    VerifieFuzz(t.nGetOffset() == nEcrit);
    return 0;
}
