// Entry code of the replication module kv250rpl64 (module 18): its
// descriptor, over the generated language tables, its policy of the base
// library and the component exports (base/component/EntreeModule.h), with
// the calculation link. The counted start and stop and the proxies are in
// replication/entry/ExportsRPL.cpp.
#include "base/component/EntreeModule.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/lang/TablesRPL.h"

// The factory creates a component object exactly as pQueryProxy(60) does.
KLL_DEFINE_ENTREE_MODULE(18, CComposanteRPL, gstTablesRPL18, RPL_stGetPolitique, 1, 1)
KLL_EXPORT int bInitKLCalcFromVM(void* h, int v, int c) { return KLL_bInitKLCalcFromVM(h, v, c); }
