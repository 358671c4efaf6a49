// The fuzz targets play the part of a module for the base library: the
// module information record that its error class binds (the base library's
// error definitions, no messages), and the host's string allocator and
// locale service as the module's own.
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace {
bool bAucunMessage(STRessourceModule*) { return false; }
const STErrorDef gstErrorDefFuzz[] = {KLL_ERRORDEF_BASE};
const _stMyModuleInfo gstMyModuleInfoFuzz = {
    bAucunMessage, nullptr, 0, gstErrorDefFuzz, sizeof(gstErrorDefFuzz) / sizeof(gstErrorDefFuzz[0]),
    0, L"fuzz", L"",
};

const bool gbServices = [] {
    static CHostInfoLocale locale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    return true;
}();
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoFuzz; }
