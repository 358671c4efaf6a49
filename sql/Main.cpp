// Entry code of the SQL module kv250sql64 (module 28): the exports the
// virtual machine looks up by name. The module has no component descriptor
// and no language functions (no InfoComposante): the virtual machine reaches
// it only through the services of pQueryProxy. Its own export list adds
// bDLLCompatible.
#include <cstdint>

#include "base/component/EntreeModule.h"
#include "base/resources/accesdllres.h"
#include "sql/module/ModuleSQL.h"
#include "sql/module/PolitiqueSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SqlSauve.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/types/MapTypeRubrique.h"

KLL_DEFINE_POLITIQUE_MODULE(28, KVSQL_stGetPolitique)

// The shared component frame's hooks (KLLComposante.h). The SQL module
// counts its initialisations itself (ModuleSQL.h); these serve the frame's
// generic code only.
// The first initialisation also builds the item type catalogue, the last
// termination destroys it. A catalogue that cannot be built (out of memory)
// fails the initialisation, which is then undone.
static int _bInitModule() {
    SQL_bExternalInitLibrary();
    // The join planner builds its plans into optimizer trees.
    CJoinPlanifier::ms_pfnConstruit = pclConstruitArbrePlanificateur;
    if (gnNbInit == 1) {
        try {
            TYPERUB_Init();
        } catch (...) {
            SQL_ExternalTermLibrary();
            return 0;
        }
    }
    return 1;
}
static void _TermModule() {
    if (gnNbInit == 1) TYPERUB_Term();
    SQL_ExternalTermLibrary();
}

bool _bInitOnProcessAttach(void*) { return _bInitModule() != 0; }
bool _bTermOnProcessDetach(void*) {
    _TermModule();
    return true;
}
// The saved query (6) and the query manager (30) are made here: they parse
// and run statements, which the module-wide services below them do not link.
static void* _pQueryProxy(int nProxy) {
    if (nProxy == 6) return static_cast<ISqlSauve*>(new CSqlSauve());
    if (nProxy == 30) return static_cast<IRequeteManager*>(new CRequeteManager());
    return SQL_pQueryProxy(nProxy);
}
void* KLL_pQueryOtherProxy(int nProxy) { return _pQueryProxy(nProxy); }

// ---- Exports ----
KLL_EXPORT int CheckVersion() { return KLL_nCheckVersion(); }
KLL_EXPORT int bExternalInitLibrary(void*) { return _bInitModule(); }
KLL_EXPORT void ExternalTermLibrary() { _TermModule(); }
KLL_EXPORT void* pQueryProxy(int n) { return _pQueryProxy(n); }
KLL_EXPORT int Execution(int code, void* info, ...) { return CBaseExecutionDLL::s_nExecution(code, info); }
KLL_EXPORT int bDLLCompatible(unsigned nGenre, unsigned nVersion, unsigned* pnMinimum) {
    return SQL_bDLLCompatible(nGenre, nVersion, pnMinimum);
}
KLL_EXPORT int CommandeComposante(int t, intptr_t a) { return KLL_nCommandeComposante(t, a); }
KLL_EXPORT const void* DLLRES_pLoadResourceModule(const _stMyModuleInfo* i, int t, const wchar_t* n, int* s) {
    return KLL_pLoadResourceModule(i, t, n, s);
}
KLL_EXPORT int DeclareProxy(uint64_t* a, uint16_t* b, uint64_t* c, uint16_t* d) { return KLL_nDeclareProxy(a, b, c, d); }
KLL_EXPORT int bInitKLConvFromVM(void* h, int v, int c) { return KLL_bInitKLConvFromVM(h, v, c); }
KLL_EXPORT int bInitKLCalcFromVM(void* h, int v, int c) { return KLL_bInitKLCalcFromVM(h, v, c); }
