// The module information and base-library services of a host program that
// runs SQL texts (kvsql, the module tests): its own errors carry no
// messages; its strings use the host's allocator.
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {
bool bAucunMessage(STRessourceModule*) { return false; }
const STErrorDef gstErrorDefKvsql[] = {KLL_ERRORDEF_BASE};
const _stMyModuleInfo gstMyModuleInfoKvsql = {
    bAucunMessage, nullptr, 0, gstErrorDefKvsql, sizeof(gstErrorDefKvsql) / sizeof(gstErrorDefKvsql[0]),
    0, L"kvsql", L"",
};

const bool gbServices = [] {
    static CHostInfoLocale locale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    return true;
}();
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoKvsql; }
