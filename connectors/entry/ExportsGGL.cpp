#include "connectors/entry/ExportsGGL.h"

#include <atomic>

#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/objects/GenerateurID.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/GglAuth.h"
#include "connectors/oauth/PersistanceConnexion.h"

namespace {
// The loader calls the start and the stop one at a time: a plain counter.
int gnNbInit = 0;
// The generator kind of the module's 64-bit identifiers.
constexpr uint32_t kGENERATEUR_GGL = 0xD0000000u;
// The identity service.
constexpr int kPROXY_AUTH = 1;

std::atomic<void (*)()> gpfnNettoyageConnexions{nullptr};
}  // namespace

// The module's execution object: nothing of its own to release, and the
// module's types need no initialisation beyond their tables.
class CDLLExecutionGGL final : public CBaseExecutionDLL {
public:
    void vTermineDLL() override {}
    int vbInitialiseTypeMOSA(CXError*) override { return 1; }
};
KLL_DECLARE_EXECUTION(CDLLExecutionGGL)

KLL_EXPORT int bExternalInitLibrary(void* hModule) {
    if (gnNbInit++ > 0) return 1;
    DLLRES_bInit(hModule, 0);
    CKLLibrary::bInit(hModule);
    gInitGenerator(static_cast<eIdGenerator>(kGENERATEUR_GGL));
    return 1;
}

KLL_EXPORT void ExternalTermLibrary() {
    if (gnNbInit <= 0) return;
    if (--gnNbInit != 0) return;
    // In this order: the saved connections, the execution objects, the
    // language binding, the resource layer.
    CPersistanceConnexion::Cleanup();
    if (void (*pfn)() = gpfnNettoyageConnexions.load()) pfn();
    CBaseExecutionDLL::s_TermineDLL();
    CComposanteGGL::s_LibereServicesOrphelins();
    CKLLibrary::Term();
    DLLRES_Term();
}

int GGL_nNbInit() { return gnNbInit; }

void GGL_SetNettoyageConnexions(void (*pfn)()) { gpfnNettoyageConnexions.store(pfn); }

// The base library's shared start and stop are not this module's: its own
// exports above do the work.
bool _bInitOnProcessAttach(void*) { return DLLRES_bInit(nullptr, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    DLLRES_Term();
    return true;
}

// ---- Proxies ----
// The module object (60) is made by the descriptor's factory; 1 is a new
// identity service with one reference; any other number answers null.
void* KLL_pQueryOtherProxy(int nProxy) {
    if (nProxy == kPROXY_AUTH) return static_cast<IGglAuth*>(new CGglAuth());
    return nullptr;
}
