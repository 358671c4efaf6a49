// Fuzzes the reader of the nine-image decoration's record (embedded in the
// style records of compiled windows) on arbitrary bytes. The first byte
// chooses whether the rest is the packed content of a buffer (bit 0); the
// rest holds records one after the other, read until the data ends or one
// is refused. Bad data may only end in the module's error 10011 (cut short)
// with the reader at the data's end and the decoration unchanged. A record
// read is written again (version 701) and reads back to the same
// decoration and the same bytes; its margins then go through the scaling,
// DeplacePoint and the repaint zones, which must not overflow whatever
// they hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/habillage/Decor9Images.h"

namespace {

std::vector<uint8_t> EcritDecor9(const CDecor9Images& d) {
    CKVBuffer b;
    b << d;
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

void ExploiteDecor9(CDecor9Images& d) {
    const std::vector<uint8_t> ecrit = EcritDecor9(d);
    VerifieFuzz(ecrit.size() == 68);
    CKVBuffer b;
    b.SetAll(ecrit.data(), ecrit.size());
    CDecor9Images r;
    try {
        b >> r;
    } catch (const CXError&) {
        VerifieFuzz(false);
    }
    VerifieFuzz(b.nGetRemaining() == 0 && r.bEstEgalA(&d) && EcritDecor9(r) == ecrit);

    CDecor9Images c;
    c.CopieFrom(&d);
    VerifieFuzz(c.bEstEgalA(&d));
    tagRECT st;
    d.GetZoneDecoupage(&st);
    for (int nDPI : {72, 120, 144}) {
        d.ChangeTailleDestPourGrandePolice(nDPI, 0);
        tagRECT astZones[6];
        VerifieFuzz(d.nGetZonesARedessiner(100, 80, 50, 300, astZones) <= 6);
        d.stGetRectCentre({0, 0, 100, 100});
    }
    d.ChangeTailleDestPourGrandePolice(96, 96);
    const tagPOINT apt[] = {{st.left, st.top}, {st.right, st.bottom}, {50, 50}, {INT32_MAX, INT32_MIN}};
    for (const tagPOINT& pt : apt) {
        tagPOINT ptSortie;
        d.DeplacePoint(pt, &ptSortie, 100, 100, 200, 50);
        d.DeplacePoint(pt, &ptSortie, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX);
    }
    d.bBordCompletementAffiche(INT32_MAX, INT32_MAX);
    d.bZoneCentralAffichee(INT32_MIN);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const bool bPacke = (pbyDonnees[0] & 1) != 0;
    CKVBuffer b(bPacke ? CKVBuffer::eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET : CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0,
                64);
    RemplitTamponFuzz(b, bPacke, pbyDonnees + 1, nTaille - 1);
    while (b.nGetRemaining() > 0) {
        const size_t nAvant = b.nGetOffset();
        CDecor9Images d;
        d.SetZoneDecoupage({1, 2, 3, 4});
        const std::vector<uint8_t> avant = EcritDecor9(d);
        try {
            b >> d;
        } catch (const CXError& e) {
            VerifieFuzz(bPacke || e.nGetUserErrorCode() == 10011);
            VerifieFuzz(bPacke || b.nGetRemaining() == 0);
            VerifieFuzz(EcritDecor9(d) == avant);
            break;
        }
        VerifieFuzz(bPacke || b.nGetOffset() == nAvant + 68);
        ExploiteDecor9(d);
    }
    return 0;
}
