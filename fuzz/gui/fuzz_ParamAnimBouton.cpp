// Fuzzes the reader of a button's image animation parameters on arbitrary
// bytes. Bad data may only make the reader answer false (10013 for a count
// other than 5 or a step count past the bound, 10011 for a block cut short
// or longer than its size), leaving the parameters as they were. Parameters
// that are read write a block that reads back to the same values.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzTampon.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/AnimImageBouton.h"

namespace {

bool bMemes(CParamAnimBouton& a, CParamAnimBouton& b) {
    for (int k = 1; k <= CParamAnimBouton::nNB_ETATS; ++k) {
        IParamAnimBouton1Etat* x = a.piGetAnimParEtat(k);
        IParamAnimBouton1Etat* y = b.piGetAnimParEtat(k);
        if (x->nNbGetEtapesY() != y->nNbGetEtapesY() || x->bGetAllerRetour() != y->bGetAllerRetour() ||
            x->bGetBoucle() != y->bGetBoucle() || x->nGetDuree() != y->nGetDuree())
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    CSimpleBuffer clBloc(pbyDonnees, nTaille);
    CParamAnimBouton clLu;
    CParamAnimBouton clNeuf;
    if (!clLu.bDesesialise(clBloc)) {
        VerifieFuzz(bMemes(clLu, clNeuf));  // a refused block changes nothing
        return 0;
    }
    for (int k = 1; k <= CParamAnimBouton::nNB_ETATS; ++k) {
        IParamAnimBouton1Etat* pi = clLu.piGetAnimParEtat(k);
        VerifieFuzz(pi->nNbGetEtapesY() >= 0 && pi->nNbGetEtapesY() <= CParamAnimBouton1Etat::nMAX_ETAPES);
        VerifieFuzz(pi->nGetDuree() >= 0);
    }
    CSimpleBuffer clEcrit;
    clLu.Serialise(&clEcrit);
    CParamAnimBouton clRelu;
    VerifieFuzz(clRelu.bDesesialise(clEcrit));
    VerifieFuzz(bMemes(clLu, clRelu));
    return 0;
}
