// The fuzz targets play the part of a module for the base library: the
// module information record that its error class binds (the base library's
// error definitions, no messages), and the host's string allocator and
// locale service as the module's own.
#include "host/services/HostProgrammeModule.h"

namespace {
constinit const _stMyModuleInfo gstMyModuleInfoFuzz = stInformationProgramme(L"fuzz");
const bool gbServices = bInstalleServicesProgramme();
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoFuzz; }
