// What the generated calling stubs of the groupware language use: the module
// object behind the call, the readers of the frame's slots, the hand-back of
// a result through the call record and, for the two classes, the accessors
// of their property fields.
//
// The frame holds one address per declared parameter. A slot that holds no
// address is an argument the stub cannot read: the stub answers the empty
// result without calling the method. Texts of codes 121 and 130 reach the
// method as the empty text when the frame gives a null pointer; the other
// texts (69, 122, 127, 131) reach it as received, null included.
#pragma once
#include <cstdint>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/objects/KLUtilisateur.h"

inline CCompoGPU* GPU_pclCompo(IKLLibrary* piLib) {
    return piLib ? static_cast<CCompoGPU*>(static_cast<CKLLibrary*>(piLib)) : nullptr;
}

// ---- Arguments ----
// A boolean or a 32-bit integer.
inline bool GPU_bLitEntier(void** pp, int j, int& n) {
    if (!pp || !pp[j]) return false;
    n = *static_cast<const int*>(pp[j]);
    return true;
}
// A wide text, the empty text for a null pointer (121, 130).
inline bool GPU_bLitTexte(void** pp, int j, const wchar_t*& psz) {
    if (!pp || !pp[j]) return false;
    psz = *static_cast<const wchar_t* const*>(pp[j]);
    if (!psz) psz = CXYString<wchar_t>::ChaineVide;
    return true;
}
// A wide text as received, null included (69, 122, 127, 131).
inline bool GPU_bLitTexteTel(void** pp, int j, const wchar_t*& psz) {
    if (!pp || !pp[j]) return false;
    psz = *static_cast<const wchar_t* const*>(pp[j]);
    return true;
}
// A binary string (a CKLBIN in the slot), copied: the bytes are shared and
// released with the stub's local.
inline bool GPU_bLitBinaire(void** pp, int j, CKLBIN& cl) {
    if (!pp || !pp[j]) return false;
    cl = *static_cast<const CKLBIN*>(pp[j]);
    return true;
}
// A procedure (its interface in the slot), not counted.
inline bool GPU_bLitProcedure(void** pp, int j, IAppelMethode*& pi) {
    if (!pp || !pp[j]) return false;
    pi = *static_cast<IAppelMethode* const*>(pp[j]);
    return true;
}
// An object: the slot is the object itself, null for a null argument.
template <typename T>
inline T* GPU_pLitObjet(void** pp, int j) {
    return pp ? static_cast<T*>(pp[j]) : nullptr;
}

// ---- Results ----
// Hands the value at pValeur back with its code; the virtual machine copies
// it during the call (the stub's own reference goes with its local).
inline void GPU_Rend(STKLAppel* pstAppel, const void* pValeur, int nCode) {
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, pValeur, nCode);
}
// An object's component part handed over with the reference the method gave
// (null as it is); the reference is given back when nobody takes it.
inline void GPU_RendObjetComposante(STKLAppel* pstAppel, IObjetComposante* pi, int nCode) {
    if (pstAppel && pstAppel->piVM && pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, nCode) == 0)
        return;
    if (pi) pi->vRelease();
}
template <typename T>
inline void GPU_RendObjet(STKLAppel* pstAppel, T* p, int nCode) {
    GPU_RendObjetComposante(pstAppel, p ? p->pGetIObjetComposante() : nullptr, nCode);
}
// A language array the virtual machine made for the call (null as it is).
inline void GPU_RendTableau(STKLAppel* pstAppel, IKLTableau* pi, int nCode) { GPU_Rend(pstAppel, &pi, nCode); }
// Several values: the holder the method asked for the call (slot 273) and
// filled (slot 254) is already the call's result; handing anything more
// through slot 133 would replace it.
inline void GPU_RendMultiple(STKLAppel*, void*, int) {}

// ---- Property fields of the two classes ----
// The getter hands the field through the context (slot 181); a string goes
// as a counted reference of the stub's, released afterwards.
template <typename T>
inline void GPU_RenvoiePropriete(CCtxInfo* pclCtx, const T& v, int nCode) {
    const T copie = v;
    if (pclCtx) pclCtx->nRenvoieValeur(&copie, nCode);
}
// The setter stores the value at the first argument's address: 32 bits for
// booleans and integers, 64 for the identifier, a shared string for texts.
template <typename T>
inline void GPU_EcritPropriete(unsigned char** ppArgs, T& champ) {
    if (ppArgs && ppArgs[0]) champ = *reinterpret_cast<const T*>(ppArgs[0]);
}
