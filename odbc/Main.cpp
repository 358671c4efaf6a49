// Entry code of the ODBC driver kv250nqo64: the component interface of the
// base library that the virtual machine may call (the driver registers as
// module 401), and the driver's own initialisation and termination. The
// ODBC entry points are in api/; the start-up that runs when the manager
// loads the library is in demarrage/.
#include <cstdint>

#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "odbc/chargement/MainCommun401.h"

// The shared component frame's hooks (KLLComposante.h): the driver runs its
// own common initialisation (MainCommun401.h).
bool _bInitOnProcessAttach(void* h) { return CMainCommun401::bInitLibraryCommon(h) != 0; }
bool _bTermOnProcessDetach(void*) { return CMainCommun401::bTermLibraryCommon() != 0; }
void* KLL_pQueryOtherProxy(int) { return nullptr; }

KLL_EXPORT int bInitLibrary(void* h) { return CMainCommun401::bInitLibraryCommon(h); }
KLL_EXPORT int TermLibrary() { return CMainCommun401::bTermLibraryCommon(); }
KLL_EXPORT int CheckVersion() { return KLL_nCheckVersion(); }
KLL_EXPORT int Execution(int code, void* info, ...) { return CBaseExecutionDLL::s_nExecution(code, info); }
KLL_EXPORT int CommandeComposante(int t, intptr_t a) { return KLL_nCommandeComposante(t, a); }
KLL_EXPORT const void* DLLRES_pLoadResourceModule(const _stMyModuleInfo* i, int t, const wchar_t* n, int* s) {
    return KLL_pLoadResourceModule(i, t, n, s);
}
KLL_EXPORT int DeclareProxy(uint64_t* a, uint16_t* b, uint64_t* c, uint16_t* d) { return KLL_nDeclareProxy(a, b, c, d); }
KLL_EXPORT int bInitKLConvFromVM(void* h, int v, int c) { return KLL_bInitKLConvFromVM(h, v, c); }
KLL_EXPORT int bInitKLCalcFromVM(void* h, int v, int c) { return KLL_bInitKLCalcFromVM(h, v, c); }
