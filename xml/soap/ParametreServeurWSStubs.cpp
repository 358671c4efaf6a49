// The language's entries into wsParamètre and wsRetour: type, constructor,
// copy, reset and SourceXML (binary). The server of the virtual machine sets
// the request through the direct setter of wsParamètre.
#include "base/abi/CtxInfo.h"
#include "base/component/KLL.h"
#include "xml/soap/ParametreServeurWS.h"
#include "xml/soap/detail/CodesStubs.h"

namespace {
// The pointer must be the address of the CMessageServeurWS part, as vpGetObjetC returns it, since
// a cast from void* adjusts nothing.
CMessageServeurWS* pclMessage(void* p) { return static_cast<CMessageServeurWS*>(p); }

void RenvoieSource(void* pObjet, CCtxInfo* pclCtx) {
    // The value returned is a local CKLBIN sharing the object's bytes. Without a context there is
    // nowhere to return it.
    CKLBIN cl = pclMessage(pObjet)->clGetSourceXML();
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
void FixeSource(void* pObjet, unsigned char** ppArgs) {
    // The first argument slot points to a CKLBIN. A missing array or slot empties the source
    // instead of leaving it unchanged.
    pclMessage(pObjet)->SetSourceXML(ppArgs && ppArgs[0] ? *reinterpret_cast<const CKLBIN*>(ppArgs[0]) : CKLBIN());
}
}  // namespace

extern "C" {

// Stores the description that vpiGetTypeReel gives for this type, which is null until this entry
// has run, and returns the address of that static.
ITypeDescription** KLL_CParametreServeurWS_T(ITypeDescription* piType) {
    CParametreServeurWS::ms_piType = piType;
    return &CParametreServeurWS::ms_piType;
}
IObjetComposante* KLL_CParametreServeurWS_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return CParametreServeurWS::s_pclCreeObjet()->pGetIObjetComposante();
}
void KLL_CParametreServeurWS_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    // A null source stays null through the cast, and CopieObjet then leaves the object as it is.
    pclMessage(pObjet)->CopieObjet(pclMessage(pSource));
}
void KLL_CParametreServeurWS_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclMessage(pObjet)->RAZObjet(); }
void KLL_CParametreServeurWS_G_SourceXML(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieSource(pObjet, pclCtx); }
void KLL_CParametreServeurWS_FS_SourceXML(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    FixeSource(pObjet, ppArgs);
}

// The second type has its own static, so registering one type leaves the other's description
// alone.
ITypeDescription** KLL_CRetourServeurWS_T(ITypeDescription* piType) {
    CRetourServeurWS::ms_piType = piType;
    return &CRetourServeurWS::ms_piType;
}
IObjetComposante* KLL_CRetourServeurWS_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return CRetourServeurWS::s_pclCreeObjet()->pGetIObjetComposante();
}
void KLL_CRetourServeurWS_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    pclMessage(pObjet)->CopieObjet(pclMessage(pSource));
}
void KLL_CRetourServeurWS_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclMessage(pObjet)->RAZObjet(); }
void KLL_CRetourServeurWS_G_SourceXML(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieSource(pObjet, pclCtx); }
void KLL_CRetourServeurWS_S_SourceXML(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    FixeSource(pObjet, ppArgs);
}
}
