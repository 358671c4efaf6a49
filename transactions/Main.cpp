// Entry code of the transactions module kv250trs64 (module 14): the exports
// the virtual machine looks up by name. The module has no component
// descriptor and no language tables (no InfoComposante, no
// bInitKLCalcFromVM): the database engine reaches it only through proxy 141,
// the transaction object, which it declares with DeclareProxy.
#include <cstdint>

#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "transactions/module/ModuleTRS.h"
#include "transactions/transaction/Transaction.h"

// The shared component frame's hooks (KLLComposante.h): the first
// initialisation starts the resource access, the last termination ends the
// execution object and the resource access.
bool _bInitOnProcessAttach(void*) {
    DLLRES_bInit(nullptr, 0);
    return true;
}
bool _bTermOnProcessDetach(void*) {
    CBaseExecutionDLL::s_TermineDLL();
    DLLRES_Term();
    return true;
}
// Proxy 141: a new transaction object per call, destroyed by its Release.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy != TRS_PROXY_TRANSACTION) return nullptr;
    return static_cast<INQTransaction*>(new CTransaction());
}

// ---- Exports ----
KLL_EXPORT int CheckVersion() { return KLL_nCheckVersion(); }
// Every call answers true (the resource access cannot fail to start).
KLL_EXPORT int bExternalInitLibrary(void* h) {
    KLL_bExternalInitLibrary(h);
    return 1;
}
KLL_EXPORT void ExternalTermLibrary() { KLL_ExternalTermLibrary(); }
KLL_EXPORT void* pQueryProxy(int n) { return n == 60 ? nullptr : KLL_pQueryOtherProxy(n); }
KLL_EXPORT int Execution(int code, void* info, ...) { return CBaseExecutionDLL::s_nExecution(code, info); }
KLL_EXPORT int CommandeComposante(int t, intptr_t a) { return KLL_nCommandeComposante(t, a); }
KLL_EXPORT const void* DLLRES_pLoadResourceModule(const _stMyModuleInfo* i, int t, const wchar_t* n, int* s) {
    return KLL_pLoadResourceModule(i, t, n, s);
}
KLL_EXPORT int DeclareProxy(uint64_t* a, uint16_t* b, uint64_t* c, uint16_t* d) { return TRS_nDeclareProxy(a, b, c, d); }
KLL_EXPORT int bInitKLConvFromVM(void* h, int v, int c) { return KLL_bInitKLConvFromVM(h, v, c); }
