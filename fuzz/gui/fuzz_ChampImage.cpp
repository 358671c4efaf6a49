// Fuzzes the image control's own record (versions 1 to 105, the sized block
// from version 5) on arbitrary bytes.
// Bad data may only end in a CXError with the reader inside the data and
// the control's values unchanged; a record that is read writes one that
// reads back to the same values and ends where it was written.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/ChampImage.h"

namespace {

struct STValeursImage {
    int bClic, nX, nY, nL, nH, nTypeAnim, bAnim, bPrio, nA, nB, bAsc, bExif, bTache, nRetrait, bEdit, bDecor;
    uint32_t dwMode;
    bool operator==(const STValeursImage&) const = default;
};

STValeursImage stLit(CChampImage& c) {
    return {c.bGereClic(),          c.nGetXSource(),       c.nGetYSource(),      c.nGetLargeurSource(),
            c.nGetHauteurSource(),  c.nGetTypeAnimation(), c.bAnimationInitiale(), c.bPrioritaireEveSourisStocke(),
            c.nGetReserveA(),       c.nGetReserveB(),      c.bAscenceurAuto(),   c.bOrientationEXIF(),
            c.bChargementTache(),   c.nGetRetraitColonne(), c.bImageEditable(),  c.bAvecDecor9Images(),
            c.eGetModeAffichage()};
}

CChampImage* pclNouveau() {
    void* p = nullptr;
    if (CChampImage::hResCreateInstance(&p) != 0) abort();
    return dynamic_cast<CChampImage*>(static_cast<CObjet*>(p));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    CChampImage* pcl = pclNouveau();
    const STValeursImage stAvant = stLit(*pcl);
    bool bLu = true;
    try {
        pcl->xDeserialiseImage(b);
    } catch (const CXError&) {
        bLu = false;
        VerifieFuzz(stLit(*pcl) == stAvant);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        const STValeursImage st = stLit(*pcl);
        VerifieFuzz(st.nTypeAnim != 0);
        VerifieFuzz(!pcl->bGetTabStop());
        CKVBuffer t;
        pcl->SerialiseImage(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CChampImage* pclRelu = pclNouveau();
        pclRelu->xDeserialiseImage(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(stLit(*pclRelu) == st);
        pclRelu->nRelease();
    }
    pcl->nRelease();
    return 0;
}
