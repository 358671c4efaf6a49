// What the generated calling stubs of the chart functions use: the module
// object behind the call, the readers of the frame's slots, the chart
// interface of a chart-control argument, and the hand-back of a result.
//
// The frame holds one address per declared parameter. A slot that holds no
// address is an argument the stub cannot read: the stub raises 60003 and
// answers the empty result, without calling the member. A null text becomes
// the empty text, so that no member receives a null chart or face name.
#pragma once
#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/module/GRF.h"
#include "base/abi/IImageKL.h"
#include "base/abi/IObjetAPCodeGenerique.h"

inline CGRF* GRF_pclModule(IKLLibrary* piLib) {
    return piLib ? static_cast<CGRF*>(static_cast<CKLLibrary*>(piLib)) : nullptr;
}

inline bool GRF_bLitEntier(void** pp, int j, int& n) {
    if (!pp || !pp[j]) return false;
    n = *static_cast<const int*>(pp[j]);
    return true;
}

inline bool GRF_bLitReel(void** pp, int j, double& d) {
    if (!pp || !pp[j]) return false;
    d = *static_cast<const double*>(pp[j]);
    return true;
}

inline bool GRF_bLitTexte(void** pp, int j, const wchar_t*& psz) {
    if (!pp || !pp[j]) return false;
    psz = *static_cast<const wchar_t* const*>(pp[j]);
    if (!psz) psz = L"";
    return true;
}

// An 8-bit text (the frame slot holds its address); null reads empty.
inline bool GRF_bLitTexteA(void** pp, int j, const char*& psz) {
    if (!pp || !pp[j]) return false;
    psz = *static_cast<const char* const*>(pp[j]);
    if (!psz) psz = "";
    return true;
}

// A shared wide string (the frame slot holds the string object): its text,
// the empty text when it holds none.
inline bool GRF_bLitChaine(void** pp, int j, const wchar_t*& psz) {
    if (!pp || !pp[j]) return false;
    psz = static_cast<const CXYString<wchar_t>*>(pp[j])->pszGet();
    return true;
}

// A value of any type: the slot is the value itself, null for an argument
// the call left out (the member decides what that means).
inline bool GRF_bLitAny(void** pp, int j, CAny*& pclValeur) {
    if (!pp) return false;
    pclValeur = static_cast<CAny*>(pp[j]);
    return true;
}

// A font description or a duration: the slot is the value itself.
inline bool GRF_bLitPolice(void** pp, int j, const CDescPolice*& pclPolice) {
    if (!pp || !pp[j]) return false;
    pclPolice = static_cast<const CDescPolice*>(pp[j]);
    return true;
}

inline bool GRF_bLitDuree(void** pp, int j, const CDureeBase*& pclDuree) {
    if (!pp || !pp[j]) return false;
    pclDuree = static_cast<const CDureeBase*>(pp[j]);
    return true;
}

// The chart interface of a chart-control argument; a null reference (or a
// missing slot) gives a null interface, which the member answers emptily.
inline IGraphe* GRF_piGrapheArg(void** pp, int j) { return pp ? GRF_piGrapheDeControle(pp[j]) : nullptr; }

// ---- Object arguments ----
// The interface an object argument's frame slot points at (a control's
// language object, an image object); a null reference or a missing slot
// gives null, which the member refuses itself.
template <typename T>
inline T* GRF_pObjetArg(void** pp, int j) {
    return pp && pp[j] ? *static_cast<T* const*>(pp[j]) : nullptr;
}

// An argument the stub cannot read: the module's error, the empty result.
inline int GRF_nArgumentInattendu(CGRF* pclGRF) {
    pclGRF->RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
    return 0;
}

// Hands the result at pValeur back with its code; the virtual machine copies
// it during the call (a value of any type or a string: the stub's own
// reference goes with its local, also when the hand-back throws).
inline void GRF_Rend(STKLAppel* pstAppel, const void* pValeur, int nCode) {
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, pValeur, nCode);
}
