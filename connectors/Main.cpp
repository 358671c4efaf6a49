// Entry code of the connectors module kv250ggl64 (module 60): its descriptor,
// over the generated language tables (which carry its description and help
// texts), its policy of the base library and the component exports
// (base/component/EntreeModule.h). The counted start and stop and the
// proxies are in connectors/entry/ExportsGGL.cpp.
#include "base/component/EntreeModule.h"
#include "connectors/baselib/PolitiqueGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/lang/TablesGGL.h"

KLL_DEFINE_ENTREE_MODULE(60, CComposanteGGL, gstTablesGGL60, GGL_stGetPolitique, 728, 427)
