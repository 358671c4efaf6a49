#include "charts/module/ExportsGRF.h"

#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/module/InterfaceGRF.h"
#include "charts/module/LangageExterneGRF.h"

namespace {
// The loader calls the start and the stop one at a time: a plain counter.
int gnNbInit = 0;

// Proxy of the chart gate (the GUI objects module asks for it as "GrfGate").
constexpr int PROXY_GATE = 42;
}  // namespace

KLL_EXPORT int bExternalInitLibrary(void* hModule) {
    if (gnNbInit++ > 0) return 1;
    DLLRES_bInit(nullptr, 0);
    CKLLibrary::bInit(hModule);
    return 1;
}

KLL_EXPORT void ExternalTermLibrary() {
    if (gnNbInit <= 0) return;
    if (--gnNbInit != 0) return;
    // The module's external-language context ends while the machine is there.
    gclCtxLe6.KVTerm();
    VideChaineErreur();
    CBaseExecutionDLL::s_TermineDLL();
    CKLLibrary::Term();
    DLLRES_Term();
}

int GRF_nNbInit() { return gnNbInit; }

// The base library's shared start and stop are not this module's: its own
// exports above do the work.
bool _bInitOnProcessAttach(void*) { return DLLRES_bInit(nullptr, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    DLLRES_Term();
    return true;
}

// ---- Proxies ----
// The module object (60) is made by the descriptor's factory; proxy 42 is a
// new chart gate (freed by its Release); any other number answers null.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy == PROXY_GATE) return static_cast<IGrfGate*>(new CGrfGate());
    return nullptr;
}
