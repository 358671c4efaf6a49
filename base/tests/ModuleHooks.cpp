// The unit tests play the part of a module: they provide the hooks that a
// module's entry code gives the base library, with counters the lifecycle
// tests read.
#include "ModuleHooks.h"

#include "KLLComposante.h"

CTestHooks gclTestHooks;

namespace {
class CExecutionTest final : public CBaseExecutionDLL {
public:
    int vbInitialiseDLL() override {
        ++gclTestHooks.nInitialiseDLL;
        return gclTestHooks.bInitialiseDLL ? 1 : 0;
    }
    void vSetUtilisation(unsigned a, unsigned b) override {
        gclTestHooks.nUtilisation1 = a;
        gclTestHooks.nUtilisation2 = b;
    }
    void vTermineDLL() override { ++gclTestHooks.nTermineDLL; }
    void vChangeLangue() override { ++gclTestHooks.nChangeLangue; }
    int vbInitialiseTypeMOSA(CXError*) override {
        ++gclTestHooks.nInitialiseTypeMOSA;
        return 1;
    }
};
}  // namespace

KLL_DECLARE_EXECUTION(CExecutionTest)

bool _bInitOnProcessAttach(void*) {
    ++gclTestHooks.nInitOnProcessAttach;
    return gclTestHooks.bInitOnProcessAttach;
}
bool _bTermOnProcessDetach(void*) {
    ++gclTestHooks.nTermOnProcessDetach;
    CBaseExecutionDLL::s_TermineDLL();
    return true;
}
void* KLL_pQueryOtherProxy(int) { return nullptr; }
