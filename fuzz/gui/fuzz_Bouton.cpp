// Fuzzes the push button's own record (after the control base's part) on
// arbitrary bytes. Bad data may only end in a CXError with the reader inside
// the data and the button's values unchanged; a record that is read writes
// one that reads back to the same values and ends where it was written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/serial/KVBuffer.h"
#include "gui/controles/Bouton.h"

namespace {

struct STValeursBouton {
    std::wstring sLibelle, sNom, sNomFond;
    int nNbEtat, nNbEtatFond, nType, bOnOff, bFocus;
    bool operator==(const STValeursBouton&) const = default;
};

STValeursBouton stLitBouton(CBouton& c) {
    return {c.pszGetLibelle(),     c.pszGetNomImage(),  c.pszGetNomImageFond(),
            c.nGetPictureCount(),  c.nGetPictureCountFond(), static_cast<int>(c.eGetTypeBouton()),
            c.bEstOnOff() ? 1 : 0, c.bGetPrendFocus() ? 1 : 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    RemplitTamponFuzz(b, false, pbyDonnees, nTaille);
    void* p = nullptr;
    if (CBouton::hResCreateInstance(&p) != 0) abort();
    auto* pcl = dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
    const STValeursBouton stAvant = stLitBouton(*pcl);
    bool bLu = true;
    try {
        pcl->xDeserialiseBouton(b);
    } catch (const CXError&) {
        bLu = false;
        VerifieFuzz(stLitBouton(*pcl) == stAvant);
    }
    VerifieFuzz(b.nGetOffset() <= b.nGetSize());
    if (bLu) {
        const STValeursBouton st = stLitBouton(*pcl);
        VerifieFuzz(st.nNbEtat >= 1 && st.nNbEtat <= 5 && st.nNbEtatFond >= 1 && st.nNbEtatFond <= 5);
        VerifieFuzz(st.nType >= 0 && st.nType <= 4);
        CKVBuffer t;
        pcl->SerialiseBouton(t);
        const size_t nEcrit = t.nGetSize();
        t.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        void* q = nullptr;
        if (CBouton::hResCreateInstance(&q) != 0) abort();
        auto* pclRelu = dynamic_cast<CBouton*>(static_cast<CObjet*>(q));
        pclRelu->xDeserialiseBouton(t);  // a record this writer made reads back
        VerifieFuzz(t.nGetOffset() == nEcrit);
        // A text whose stored bytes are not valid UTF-8 is decoded once into
        // what the writer then stores: texts are compared from the second
        // reading on.
        STValeursBouton stRelu = stLitBouton(*pclRelu);
        VerifieFuzz(stRelu.nNbEtat == st.nNbEtat &&
                    stRelu.nNbEtatFond == st.nNbEtatFond && stRelu.nType == st.nType && stRelu.bOnOff == st.bOnOff &&
                    stRelu.bFocus == st.bFocus);
        CKVBuffer u;
        pclRelu->SerialiseBouton(u);
        u.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        pclRelu->xDeserialiseBouton(u);
        VerifieFuzz(stLitBouton(*pclRelu) == stRelu);
        pclRelu->nRelease();
    }
    pcl->nRelease();
    return 0;
}
