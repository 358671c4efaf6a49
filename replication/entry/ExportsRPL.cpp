#include "replication/entry/ExportsRPL.h"

#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "replication/entry/NQReplication.h"

namespace {
// The loader calls the start and the stop one at a time: plain counters.
int gnNbInit = 0;
bool gbRessources = false;
}  // namespace

KLL_EXPORT int bExternalInitLibrary(void* hModule) {
    if (gnNbInit++ > 0) return 1;
    gbRessources = DLLRES_bInit(hModule, 0) != 0;
    CKLLibrary::bInit(hModule);
    return 1;
}

KLL_EXPORT void ExternalTermLibrary() {
    if (gnNbInit <= 0) return;
    if (--gnNbInit != 0) return;
    CBaseExecutionDLL::s_TermineDLL();
    CKLLibrary::Term();
    DLLRES_Term();
    gbRessources = false;
}

int RPL_nNbInit() { return gnNbInit; }
bool RPL_bRessourcesDemarrees() { return gbRessources; }

// The base library's shared start and stop are not this module's: its own
// exports above do the work.
bool _bInitOnProcessAttach(void*) { return DLLRES_bInit(nullptr, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    DLLRES_Term();
    return true;
}

// ---- Proxies ----
// The component object (60) is made by the descriptor's factory; 181, 182
// and 183 are new objects for each request (the engine's replication hooks,
// an autonomous synchronisation engine, the export of the replication
// functions). Every other number answers null.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy == RPL_PROXY_NQREPLICATION) return static_cast<INQReplication*>(new CNQReplication());
    if (nProxy == RPL_PROXY_SYNCHRO) return RPL_piCreeSynchro();
    if (nProxy == RPL_PROXY_EXPORT) return RPL_piCreeExportFunction();
    return nullptr;
}
