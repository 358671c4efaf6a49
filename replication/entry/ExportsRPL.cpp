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
// The component object (60) is made by the descriptor's factory; 181 is a
// new object of the engine's replication hooks for each request. The
// export of the replication functions (183) and the autonomous
// synchronisation engine (182) are not carried yet: they answer null, like
// every number the module does not serve.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy == RPL_PROXY_NQREPLICATION) return static_cast<INQReplication*>(new CNQReplication());
    return nullptr;
}
