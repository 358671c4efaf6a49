// The link's module state shared by its source files: the library handle,
// the bound entry points and the current context.
#pragma once
#include "base/abi/KLExterne.h"

struct STPointsKLE {
#define KLE_MEMBRE(r, nom, params) PFN_##nom nom;
    KLE_POINTS_ENTREE(KLE_MEMBRE)
#undef KLE_MEMBRE
};

extern void* ghKVVM;            // non-null once bound
extern STPointsKLE gstKLE;      // null where the library lacks the name
extern STKLEContexte* gpstKLECtx;

// pCtx, or the current context for null.
inline STKLEContexte* pKVCtxOuCourant(STKLEContexte* pCtx) { return pCtx ? pCtx : gpstKLECtx; }

// Calls a bound entry point: KV_NON_LIE when nothing is bound, nManque when
// the library lacks it.
template <typename PFN, typename... A>
int nKVAppelPoint(PFN pfn, int nManque, A... a) {
    if (!ghKVVM) return 9;
    if (!pfn) return nManque;
    return pfn(a...);
}
template <typename PFN, typename... A>
void* pKVAppelPoint(PFN pfn, A... a) {
    if (!ghKVVM || !pfn) return nullptr;
    return pfn(a...);
}
template <typename PFN, typename... A>
void KVAppelPoint(PFN pfn, A... a) {
    if (ghKVVM && pfn) pfn(a...);
}
