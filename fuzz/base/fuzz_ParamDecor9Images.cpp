// Fuzzes the reader of the nine-image parameter record's stored form (a
// marked section) on arbitrary bytes, as the first byte's bit 0 frames them
// (coded or plain). Records are read one after the other until the data
// ends: each read stays inside the data, ends at its section's end, and
// either fills the record or leaves it as it was. A record read is written
// again and reads back to the same record; its margins go through the
// geometry questions and the nine-part cutting, which must not overflow.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTampon.h"
#include "base/gdi/ParamDecor9Images.h"
#include "base/serial/KVBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    CTamponFuzz b(pbyDonnees, nTaille);
    for (int nTour = 0; nTour < 4096 && b.nGetRemaining() > 0; ++nTour) {
        const size_t nAvant = b.nGetOffset();
        CParamDecor9Images p;
        CParamDecor9Images a;
        a = p;
        if (!bLitFuzz(b, [&] { b >> p; })) break;
        // Always forward (a section of length 0 or cut short ends at the data's end).
        VerifieFuzz(b.nGetOffset() > nAvant || b.nGetOffset() == b.nGetSize());
        RelitFuzz([&](CKVBuffer& t) { t << p; },
                  [&](CKVBuffer& t) {
                      CParamDecor9Images r;
                      t >> r;
                      VerifieFuzz(r.bEstEgalA(&p));
                  });
        p.bZoneCentralAffichee(INT32_MIN);
        p.bBordCompletementAffiche(INT32_MAX, INT32_MIN);
        p.bToutesImageVisible();
        const int64_t anSource[4] = {p.nGauche, p.nHaut, p.nDroite, p.nBas};
        C9Parties st;
        st.Calcule(0, 0, 64, 32, anSource, INT32_MAX, INT32_MIN, anSource);
        for (int n = 0; n < CParamDecor9Images::NB_PARTIES; ++n) {
            st.rSource(n);
            st.rDest(n);
        }
        if (b.nGetOffset() == nAvant) break;
    }
    return 0;
}
