// Entry code of the groupware module kv250gpu64 (module 2): its descriptor,
// over the language tables generated from groupware/lang/tables.txt, its
// policy of the base library and the component exports
// (base/component/EntreeModule.h), with the proxy declarations; the module
// does not export the calculation link (bInitKLCalcFromVM). The counted
// start and stop and the proxies are in groupware/entry/ExportsGPU.cpp.
#include "base/component/EntreeModule.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/entry/PolitiqueGPU.h"
#include "groupware/lang/TablesGPU.h"

static_assert(GPU_MODULE == 2);
// The factory creates a module object exactly as pQueryProxy(60) does.
KLL_DEFINE_ENTREE_MODULE(2, CCompoGPU, gstTablesGPU2, GPU_stGetPolitique, 276, 1)
KLL_EXPORT int DeclareProxy(uint64_t* a, uint16_t* b, uint64_t* c, uint16_t* d) { return KLL_nDeclareProxy(a, b, c, d); }
