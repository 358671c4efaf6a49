// How the language's entries of the web-service client objects read their
// argument and hand back a value: the first argument as a text (empty when
// absent) or as a plain value, a text or an integer returned to the caller's
// context.
#pragma once
#include <cstring>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/strings/kldstr.h"

namespace kvstubsclient {

constexpr int kENTIER = 8, kTEXTE = 16, kDUREE = 27;

inline const wchar_t* pszArg(unsigned char** ppArgs) {
    const auto* ps = ppArgs && ppArgs[0] ? reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0]) : nullptr;
    return ps && ps->pszGet() ? ps->pszGet() : L"";
}
template <class V>
V vArg(unsigned char** ppArgs) {
    V v{};
    if (ppArgs && ppArgs[0]) std::memcpy(&v, ppArgs[0], sizeof v);
    return v;
}
inline void RenvoieTexte(const std::wstring& s, CCtxInfo* pclCtx) {
    CXYString<wchar_t> cl(s.c_str());
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kTEXTE);
}
inline void RenvoieEntier(int n, CCtxInfo* pclCtx) {
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}

}  // namespace kvstubsclient
