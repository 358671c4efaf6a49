// Entry code of the charts module kv250grf64 (module 6): its descriptor, over
// the generated language tables, its policy of the base library and the
// component exports (base/component/EntreeModule.h). The counted start and
// stop are in charts/module/ExportsGRF.cpp.
#include "base/component/EntreeModule.h"
#include "charts/entree/PolitiqueGRF.h"
#include "charts/lang/TablesGRF.h"
#include "charts/module/GRF.h"

KLL_DEFINE_ENTREE_MODULE(6, CGRF, gstTablesGRF6, GRF_stGetPolitique, 293, 1)
