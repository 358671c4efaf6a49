// What the generated calling stubs of the replication functions use: the
// component object behind the call, the readers of the frame's slots and
// the hand-back of a result.
//
// The frame holds one address per declared parameter. A slot that holds no
// address is an argument the stub cannot read: the stub answers the empty
// result without calling the member. A null text becomes the empty text.
#pragma once
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/values/Any.h"
#include "replication/entry/ComposanteRPL.h"

inline CComposanteRPL* RPL_pclComposante(IKLLibrary* piLib) {
    return piLib ? static_cast<CComposanteRPL*>(static_cast<CKLLibrary*>(piLib)) : nullptr;
}

inline bool RPL_bLitEntier(void** pp, int j, int& n) {
    if (!pp || !pp[j]) return false;
    n = *static_cast<const int*>(pp[j]);
    return true;
}

inline bool RPL_bLitTexte(void** pp, int j, const wchar_t*& psz) {
    if (!pp || !pp[j]) return false;
    psz = *static_cast<const wchar_t* const*>(pp[j]);
    if (!psz) psz = L"";
    return true;
}

// ---- Procedure ----
// A procedure given to the function (may be null); the frame keeps its
// reference, whoever stores it takes its own.
inline bool RPL_bLitProcedure(void** pp, int j, IAppelMethode*& pi) {
    if (!pp || !pp[j]) return false;
    pi = *static_cast<IAppelMethode* const*>(pp[j]);
    return true;
}

// ---- Further arguments ----
// The arguments of a call that follow its declared parameters (the list
// form of a syntax): nValeur of the call is their total number, and the
// machine reads each one (IVM 211, with the call's context word).
class RPL_CSuite {
public:
    int nNombre() const { return static_cast<int>(m_tab.size()); }
    const CAny* pclValeurs() const { return m_tab.empty() ? nullptr : m_tab.data(); }
    std::vector<CAny> m_tab;
};
// False when the machine cannot give one of them (nothing is called).
inline bool RPL_bLitSuite(STKLAppel* pstAppel, int nDeclares, RPL_CSuite& suite) {
    if (!pstAppel || !pstAppel->piVM) return false;
    const int nTotal = static_cast<int>(pstAppel->nValeur);
    for (int n = nDeclares + 1; n <= nTotal; ++n) {
        suite.m_tab.emplace_back();
        if (!pstAppel->piVM->bLitArgument(n, pstAppel->nSlotResultat, &suite.m_tab.back(), nullptr)) return false;
    }
    return true;
}

// Hands the result at pValeur back with its code (1 boolean, 8 integer, 31
// a value of any type); the virtual machine copies it during the call.
inline void RPL_Rend(STKLAppel* pstAppel, const void* pValeur, int nCode) {
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, pValeur, nCode);
}
