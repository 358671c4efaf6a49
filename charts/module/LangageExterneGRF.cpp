#include "charts/module/LangageExterneGRF.h"

#include "base/runtime/DLLExecution.h"
#include "charts/entree/ModuleGRF.h"

CLangageExterne gclCtxLe6(&gstMyModuleInfo6);

namespace {
// The loader of this module works on its own context.
const bool gbContexteKVL = (CGestionKVL::s_pContexteModule = &gclCtxLe6,
                            CGestionKVL::s_pfnHandleVM = &CBaseExecutionDLL::s_hGetHinstanceVM, true);
}  // namespace
