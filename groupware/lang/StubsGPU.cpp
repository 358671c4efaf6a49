/*
 * Raises one fixed error on the module object, skips a null one, answers 0.
 */
#include "groupware/lang/StubsGPU.h"

#include "base/component/KLL.h"
#include "groupware/entry/ModuleGPU.h"

extern "C" int KLL_GPU_NonDisponible(STKLAppel*, IKLLibrary* piLib, void**) {
    if (piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo2, GPUERR_NON_DISPONIBLE);
    return 0;
}
