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
#include "base/values/TabAny.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/IdentificationGGL.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"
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

// ---- The identity functions' parameters and results ----
// A binary string (a CKLBIN in the slot), copied: the buffer is shared.
inline bool GGL_bLitBinaire(void** pp, int j, CKLBIN& cl) {
    if (!pp || !pp[j]) return false;
    cl = *static_cast<const CKLBIN*>(pp[j]);
    return true;
}

// A counted string (a CXYString<wchar_t> in the slot), copied: shared.
inline bool GGL_bLitChaine(void** pp, int j, CXYString<wchar_t>& s) {
    if (!pp || !pp[j]) return false;
    s = *static_cast<const CXYString<wchar_t>*>(pp[j]);
    return true;
}

// A list of values (the record in the slot).
inline bool GGL_bLitListe(void** pp, int j, STTabAny& st) {
    if (!pp || !pp[j]) return false;
    st = *static_cast<const STTabAny*>(pp[j]);
    if (st.nNbAny < 0 || (st.nNbAny > 0 && !st.pclAny)) st = STTabAny{nullptr, 0};
    return true;
}

// A procedure (its interface in the slot), not counted.
inline bool GGL_bLitProcedure(void** pp, int j, IAppelMethode*& pi) {
    if (!pp || !pp[j]) return false;
    pi = *static_cast<IAppelMethode* const*>(pp[j]);
    return true;
}

// An object of the module: the slot is the object itself, null for a null
// argument (the operation reports it).
template <typename T>
inline bool GGL_bLitObjet(void** pp, int j, T*& p) {
    if (!pp) return false;
    p = static_cast<T*>(pp[j]);
    return true;
}

// A new object handed over with its reference (null as it is); without a
// machine to take it, the reference is given back.
template <typename T>
inline void GGL_RendObjet(STKLAppel* pstAppel, T* p, int nCode) {
    IObjetComposante* pi = p ? p->pGetIObjetComposante() : nullptr;
    if (pstAppel && pstAppel->piVM) {
        if (pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, nCode) == 0) return;
    }
    if (p) p->vRelease();
}

// The token functions' multiple values: three (token, refresh token, date
// and time) or two (token, date and time), built in the call's result.
inline void GGL_RendMultiple(STKLAppel* pstAppel, const STResultatToken& st, int nNbValeur) {
    if (!pstAppel || !pstAppel->piVM) return;
    IVM* piVM = pstAppel->piVM;
    void* pMultiple = piVM->piNouveauMultiple(pstAppel->nSlotResultat, nNbValeur);
    if (!pMultiple) return;
    int i = 0;
    piVM->bSetValeurMultiple(pMultiple, i++, &st.clToken, 0x1C);
    if (nNbValeur > 2) piVM->bSetValeurMultiple(pMultiple, i++, &st.clRefreshToken, 0x1C);
    piVM->bSetValeurMultiple(pMultiple, i, &st.clDate, 0x1A);
}

// Hands the result at pValeur back with its code; the virtual machine copies
// it during the call (the stub's own reference goes with its local).
inline void GGL_Rend(STKLAppel* pstAppel, const void* pValeur, int nCode) {
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, pValeur, nCode);
}
