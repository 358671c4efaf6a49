// The object factory's entry for the break part (type 65): the part's
// creation function, with the object it makes handed over as the CObjet
// the factory's callers take it for.
#include "gui/table/BlocRuptureZR.h"

int32_t OBJ_hResCreateInstanceRuptureZR(void** ppObjet) {
    if (!ppObjet) return -1;
    void* pv = nullptr;
    const int32_t h = CRuptureZR::hResCreateInstance(&pv);
    // The part's creation function stores its object with code.
    *ppObjet = pv ? static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pv)) : nullptr;
    return h;
}
