// What the language stubs of the document area share: reading their
// arguments (a text, the namespace object of an object argument), the type
// codes of their results, and handing a namespace object back to the virtual
// machine.
#pragma once
#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetBase.h"
#include "base/strings/kldstr.h"
#include "xml/document/XMLNameSpaceMosa.h"

namespace kvxmlstubs {

// Type code of an xmlNamespace result: type reference 5 of the module's table.
constexpr int kTYPE_XMLNAMESPACE = 111 | (5 << 16);
// Type codes of a boolean and a text result.
constexpr int kBOOLEEN = 1, kTEXTE = 16;

// The text of the first argument, the empty text when there is none.
inline const wchar_t* pszTexte(unsigned char** ppArgs) {
    return ppArgs && ppArgs[0] ? reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0])->pszGet() : L"";
}

// The namespace object of an object argument, or null.
inline CXMLNameSpaceMosa* pclNsArgument(unsigned char** ppArgs) {
    if (!ppArgs || !ppArgs[0]) return nullptr;
    IObjetComposante* pi = *reinterpret_cast<IObjetComposante**>(ppArgs[0]);
    return pi ? static_cast<CXMLNameSpaceMosa*>(pi->vpGetObjetC()) : nullptr;
}

// Hands a namespace object (with its reference) to the caller; without a
// virtual machine to take it, the reference is given back.
inline void RenvoieNamespace(CXMLNameSpaceMosa* p, CCtxInfo* pclCtx) {
    IObjetComposante* pi = p ? p->pGetIObjetComposante() : nullptr;
    if (pclCtx && pclCtx->piGetVM()) {
        pclCtx->nRenvoieValeur(&pi, kTYPE_XMLNAMESPACE);
        return;
    }
    if (p) p->vRelease();
}

}  // namespace kvxmlstubs
