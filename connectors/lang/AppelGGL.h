// What the generated calling stubs of the connectors functions use: the
// module object behind the call, the readers of the frame's slots and the
// hand-back of a result through the call record.
//
// The frame holds one address per declared parameter. A slot that holds no
// address is an argument the stub cannot read: the stub raises 600048 with
// the argument's number and answers the empty result, without calling the
// operation.
#pragma once
#include <cstdint>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"

inline CComposanteGGL* GGL_pclModule(IKLLibrary* piLib) {
    return piLib ? static_cast<CComposanteGGL*>(static_cast<CKLLibrary*>(piLib)) : nullptr;
}

// A boolean or a 32-bit integer.
inline bool GGL_bLitEntier(void** pp, int j, int& n) {
    if (!pp || !pp[j]) return false;
    n = *static_cast<const int*>(pp[j]);
    return true;
}

// An integer of pointer width (0x0E).
inline bool GGL_bLitEntier64(void** pp, int j, long& n) {
    if (!pp || !pp[j]) return false;
    n = static_cast<long>(*static_cast<const int64_t*>(pp[j]));
    return true;
}

// A value of any type: the slot is the value itself, null for an argument
// the call left out (the operation decides what that means).
inline bool GGL_bLitAny(void** pp, int j, const CAny*& pclValeur) {
    if (!pp) return false;
    pclValeur = static_cast<const CAny*>(pp[j]);
    return true;
}

// An argument the stub cannot read: error 600048 with its 1-based number,
// the empty result.
inline int GGL_nArgumentInattendu(CComposanteGGL* pclGGL, int nArgument) {
    pclGGL->RaiseError(&gstMyModuleInfo60, GGLERR_PARAMETRE, nArgument);
    return 0;
}

// Hands the result at pValeur back with its code; the virtual machine copies
// it during the call (the stub's own reference goes with its local).
inline void GGL_Rend(STKLAppel* pstAppel, const void* pValeur, int nCode) {
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, pValeur, nCode);
}
