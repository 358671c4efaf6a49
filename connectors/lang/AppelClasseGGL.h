// What the hand-written stubs of the module's types use: the readers of
// the arguments a method or a property setter finds in its frame, and the
// hand-back of a result through the call context.
#pragma once
#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

class CGoogleConnexion;
class IAppelMethode;

namespace gglclasse {

// Result codes: a boolean, an integer, a counted wide string, a binary
// string, a value of any type, an array.
constexpr int kBOOLEEN = 0x01, kENTIER = 0x08, kCHAINE = 0x10, kBINAIRE = 0x1C, kANY = 0x1F, kTABLEAU = 0x70;
constexpr int kREEL = 0x0C, kDATEHEURE = 0x1A;

// ---- Arguments ----
// A text (0x7A): the frame slot holds the address of the characters.
inline const wchar_t* pszTexte(unsigned char** pp, int j) {
    if (!pp || !pp[j]) return L"";
    const wchar_t* psz = *reinterpret_cast<const wchar_t* const*>(pp[j]);
    return psz ? psz : L"";
}
// A counted wide string (0x10, 0x79, 0x82): the slot holds the string object.
inline CXYString<wchar_t> sChaine(unsigned char** pp, int j) {
    return pp && pp[j] ? *reinterpret_cast<const CXYString<wchar_t>*>(pp[j]) : CXYString<wchar_t>();
}
// A binary string (0x1C): the slot holds the binary object.
inline CKLBIN clBinaire(unsigned char** pp, int j) { return pp && pp[j] ? *reinterpret_cast<const CKLBIN*>(pp[j]) : CKLBIN(); }
// A counted 8-bit string (0x13).
inline CXYString<char> sChaine8(unsigned char** pp, int j) {
    return pp && pp[j] ? *reinterpret_cast<const CXYString<char>*>(pp[j]) : CXYString<char>();
}
inline int nEntier(unsigned char** pp, int j) { return pp && pp[j] ? *reinterpret_cast<const int*>(pp[j]) : 0; }
// A procedure (0x8D) and an array (0x70): the slot holds the interface.
inline IAppelMethode* piProcedure(unsigned char** pp, int j) {
    return pp && pp[j] ? *reinterpret_cast<IAppelMethode* const*>(pp[j]) : nullptr;
}
inline IKLTableau* piTableau(unsigned char** pp, int j) { return pp && pp[j] ? *reinterpret_cast<IKLTableau* const*>(pp[j]) : nullptr; }
// A value of any type (0x1F): the slot is the value.
inline const CAny* pclAny(unsigned char** pp, int j) { return pp ? reinterpret_cast<const CAny*>(pp[j]) : nullptr; }

// ---- Results ----
inline void RenvoieChaine(CCtxInfo* pclCtx, const CXYString<wchar_t>& s, int nCode = kCHAINE) {
    if (pclCtx) pclCtx->nRenvoieValeur(&s, nCode);
}
inline void RenvoieBooleen(CCtxInfo* pclCtx, bool b) {
    const int n = b ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kBOOLEEN);
}
inline void RenvoieEntier(CCtxInfo* pclCtx, int n) {
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
// The connection a gglConnexion member stub is called on, and the machine
// of a call.
inline CGoogleConnexion* pclCnx(void* p) { return static_cast<CGoogleConnexion*>(p); }
inline IVM* piVMDe(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }
// The type code of gglAuteur (its type reference in the high 16 bits).
constexpr int kAUTEUR = 0x001F006F;
// An object handed over with its reference (given back when the machine
// refuses it); a null object is handed over as null.
inline void RenvoieObjet(CCtxInfo* pclCtx, IObjetComposante* pi, int nCode) {
    if (!pi) {
        if (pclCtx) pclCtx->nRenvoieValeur(&pi, nCode);
        return;
    }
    if (!pclCtx || !pclCtx->piGetVM() || pclCtx->nRenvoieValeur(&pi, nCode) != 0) pi->vRelease();
}
// An array handed over likewise.
inline void RenvoieTableau(CCtxInfo* pclCtx, IKLTableau* pi) {
    if (!pi) {
        if (pclCtx) pclCtx->nRenvoieValeur(&pi, kTABLEAU);
        return;
    }
    if (!pclCtx || !pclCtx->piGetVM() || pclCtx->nRenvoieValeur(&pi, kTABLEAU) != 0) pi->dwRelease();
}

}  // namespace gglclasse
