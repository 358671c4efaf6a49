// Fuzzes the scroll bar's own record (after the control base's part) on
// arbitrary bytes. Bad data may only end in a CXError (10011 cut short or a
// size that does not match, 10014 too old, 10084 too new) with the reader
// inside the data and the scroll bar unchanged; a record that is read writes
// one that reads back to the same values and ends where it was written.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/Ascenseur.h"

namespace {

struct STValeurs {
    int nMin, nMax, nPage, nAvance, bVertical;
    long nPremier, nIntervalle;
    bool operator==(const STValeurs&) const = default;
};

STValeurs stLit(const CAscenseur& c) {
    STValeurs st{};
    c.GetRange(&st.nMin, &st.nMax, &st.nPage);
    st.nAvance = c.nGetAvance();
    st.bVertical = c.bIsVertical() ? 1 : 0;
    c.GetRepetitionTime(&st.nPremier, &st.nIntervalle);
    return st;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    auto* pcl = new CAscenseur(1);
    const STValeurs stAvant = stLit(*pcl);
    bool bLu = true;
    try {
        pcl->xDeserialiseAscenseur(b);
    } catch (const CXError& e) {
        bLu = false;
        const unsigned nCode = e.nGetUserErrorCode();
        VerifieFuzz(nCode == 10011 || nCode == 10014 || nCode == 10084);
        VerifieFuzz(stLit(*pcl) == stAvant);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        const STValeurs st = stLit(*pcl);
        VerifieFuzz(st.nMax >= st.nMin && st.nPage != 0 && st.nAvance > 0);
        CKVBuffer t;
        pcl->SerialiseAscenseur(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        auto* pclRelu = new CAscenseur(0);
        pclRelu->xDeserialiseAscenseur(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        VerifieFuzz(stLit(*pclRelu) == st);
        // The geometry stays within the bar whatever the values.
        pclRelu->SetSize(20, 200);
        pclRelu->SetPos(pclRelu->nGetMax());
        VerifieFuzz(pclRelu->nGetValueFromPos(5, 199) <= pclRelu->nGetMax());
        pclRelu->nRelease();
    }
    pcl->nRelease();
    return 0;
}
