// Internal to the query manager (RequeteManager.cpp,
// RequeteManagerDispatch.cpp): the virtual machine its diagnostics name.
#pragma once
#include "base/abi/INQUtil.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"

namespace execution_detail {

// The virtual machine of the calling thread, for the diagnostics; null
// without the engine's utility.
inline IVM* piGetVM() {
    if (!CSQLManager::ms_piNQUtil) return nullptr;
    CXError clErreur(&gstMyModuleInfo28);
    return CSQLManager::ms_piNQUtil->vpiGetVM(&clErreur);
}

}  // namespace execution_detail
