// The groupware module's counted start and stop, its execution object and
// its answers to proxy requests other than the module object (60).
#include <type_traits>

#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ExportsGPU.h"
#include "groupware/entry/GPUMobile.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/pages/PageGate.h"

void* ghInstanceDll2 = nullptr;

namespace {
// The loader calls the start and the stop one at a time: a plain counter.
int gnNbInit = 0;
}  // namespace

// The module's execution object: at the last use it ends the
// external-language link when it was set up.
class CGpuExecutionDLL final : public CBaseExecutionDLL {
public:
    int vbInitialiseDLL() override { return 1; }
    void vTermineDLL() override {
        if (CCompoGPU::ms_bInitLEOk) gclCtxLe2.KVTerm();
        if (gpIPageGate) PAGE_Term();
    }
};
KLL_DECLARE_EXECUTION(CGpuExecutionDLL)

KLL_EXPORT int bExternalInitLibrary(void* hModule) {
    if (gnNbInit++ > 0) return 1;
    ghInstanceDll2 = hModule;
    DLLRES_bInit(hModule, 0);
    return CKLLibrary::bInit(hModule);
}

KLL_EXPORT void ExternalTermLibrary() {
    if (gnNbInit <= 0) return;
    if (--gnNbInit != 0) return;
    CBaseExecutionDLL::s_TermineDLL();
    CKLLibrary::Term();
    DLLRES_Term();
}

int GPU_nNbInit() { return gnNbInit; }

// The base library's shared start and stop are not this module's: its own
// exports above do the work.
bool _bInitOnProcessAttach(void*) { return DLLRES_bInit(nullptr, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    DLLRES_Term();
    return true;
}

// 31: the module's single groupware interface, one more reference per
// request; 32: a new mobile interface with one reference; any other number
// answers null.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy == GPU_PROXY_INTERFACE) return CInterfGpu::s_piDonne();
    if (nProxy == GPU_PROXY_MOBILE) {
        auto* p = new CGPUMobile();
        p->AddRef();
        return static_cast<IGPUMobile*>(p);
    }
    return nullptr;
}
