// The module information and base-library services of a host program that
// runs SQL texts (kvsql, the module tests): its own errors carry no
// messages; its strings use the host's allocator.
#include "host/services/HostProgrammeModule.h"

namespace {
constinit const _stMyModuleInfo gstMyModuleInfoKvsql = stInformationProgramme(L"kvsql");
const bool gbServices = bInstalleServicesProgramme();
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoKvsql; }
