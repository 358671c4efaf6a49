// Entry code of the replication module kv250rpl64 (module 18): the component
// descriptor, linked into the module's list as the library loads, the
// module's policy of the base library, and the component exports the
// virtual machine looks up by name. The counted start and stop and the
// proxies are in replication/entry/ExportsRPL.cpp.
#include <cstddef>

#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/platform/PolitiqueModule.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/lang/TablesRPL.h"

namespace {
const wchar_t* const gapszTexte18[] = {L"", L"", L"", nullptr};
}  // namespace

const wchar_t* const* const __gpszTabDescription_18 = gapszTexte18;
const wchar_t* const* const __gpszTabAide_18 = gapszTexte18;

// Creates a component object exactly as pQueryProxy(60) does.
IKLLibrary* __KLL_COMPOSANTE_FACTORY_18() { return new CComposanteRPL(); }

STKLComposante* gpstListeComposante18 = nullptr;

STKLComposante __KLL_COMPOSANTE18 = [] {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = __gpszTabDescription_18;
    d.ppszAide = __gpszTabAide_18;
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_18;
    d.nModule = 18;
    d.nDeux = 2;
    d.nGenere1 = 1;
    d.nGenere2 = 1;
    d.nSeize = 16;
    const STTablesRPL& t = gstTablesRPL18;
    d.pstFonctions = t.pstFonctions;
    d.pstConstantes = t.pstConstantes;
    d.pstVariables = t.pstVariables;
    d.pbyBlocNom = t.pbyBlocNom;
    d.nNbFonction = t.nNbFonction;
    d.nNbConstante = t.nNbConstante;
    d.nNbVariable = t.nNbVariable;
    d.nTailleBlocNom = t.nTailleBlocNom;
    d.pstCallbacks = t.pstCallbacks;
    d.nNbCallback = t.nNbCallback;
    return d;
}();

namespace {
// The module's policy of the base library, in force from the library's load on.
struct CInstallePolitique18 {
    CInstallePolitique18() { KV_InstallePolitiqueModule(RPL_stGetPolitique()); }
} gclPolitique18;

// Chained in front of the module's list (which InfoComposante reads).
struct CEnregistre18 {
    CEnregistre18() {
        KLL_EnregistreComposante(&__KLL_COMPOSANTE18);
        gpstListeComposante18 = gpstListeComposante;
    }
} gclEnregistre18;
}  // namespace

KLL_DEFINE_COMMON_EXPORTS()
KLL_EXPORT int bInitKLCalcFromVM(void* h, int v, int c) { return KLL_bInitKLCalcFromVM(h, v, c); }
