// The unit tests play the part of a module: they provide the hooks that a
// module's entry code gives the base library, with counters the lifecycle
// tests read.
#include "base/testing/ModuleHooks.h"

#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"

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

// The test binary's messages are the test module's (module 99) packed with
// the base library's.
extern const STMessageTable gstMessageTable99;
namespace {
bool bGetResAnsiTest(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable99, pstRes); }
const char gszRessourceTest[] = "ressource de test";
const STRessourceEmbarquee gstRessourceTest[] = {{7, L"TEST", gszRessourceTest, sizeof(gszRessourceTest)}};
const STErrorDef gstErrorDefTest[] = {
    KLL_ERRORDEF_BASE,
    {TEST_ERR_FICHIER, 1001, TEST_ERR_FICHIER, 3},
    {TEST_ERR_PRIX, 1003, 0, 2},
    {TEST_ERR_TERMINE, 1008, 0, 0x10001},
    {TEST_ERR_EFFACE, 1008, 0, 1},
    {TEST_ERR_SANS_TEXTE, 4242, 0, 3},
    {TEST_ERR_TEXTE, 1009, 0, 3},
};
}  // namespace

const _stMyModuleInfo gstMyModuleInfoTest = {
    bGetResAnsiTest, gstRessourceTest, 1, gstErrorDefTest, sizeof(gstErrorDefTest) / sizeof(gstErrorDefTest[0]),
    99, L"kvbase_tests", L"25.0",
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoTest; }
