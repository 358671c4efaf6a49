// Entry code of the connectors module kv250ggl64 (module 60): the component
// descriptor, linked into the module's list as the library loads, the
// module's policy of the base library, and the component exports the
// virtual machine looks up by name. The counted start and stop and the
// proxies are in connectors/entry/ExportsGGL.cpp.
#include <cstddef>

#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/platform/PolitiqueModule.h"
#include "connectors/baselib/PolitiqueGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/lang/TablesGGL.h"

IKLLibrary* __KLL_COMPOSANTE_FACTORY_60() { return new CComposanteGGL(); }

STKLComposante* gpstListeComposante60 = nullptr;

STKLComposante __KLL_COMPOSANTE60 = [] {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_60;
    d.nModule = 60;
    d.nDeux = 2;
    d.nGenere1 = 728;
    d.nGenere2 = 427;
    d.nSeize = 16;
    // The language tables, with the counts of what was generated.
    const STTablesGGL& t = gstTablesGGL60;
    d.ppszDescription = t.ppszDescription;
    d.ppszAide = t.ppszAide;
    d.pstFonctions = t.pstFonctions;
    d.pstConstantes = t.pstConstantes;
    d.ppszTypeRef = t.ppszTypeRef;
    d.ppstClasses = t.ppstClasses;
    d.pbyBlocNom = t.pbyBlocNom;
    d.nNbFonction = t.nNbFonction;
    d.nNbConstante = t.nNbConstante;
    d.nNbTypeRef = t.nNbTypeRef;
    d.nNbClasse = t.nNbClasse;
    d.nTailleBlocNom = t.nTailleBlocNom;
    d.pstCallbacks = t.pstCallbacks;
    d.nNbCallback = t.nNbCallback;
    return d;
}();

namespace {
// The module's policy of the base library, in force from the library's load on.
struct CInstallePolitique60 {
    CInstallePolitique60() { KV_InstallePolitiqueModule(GGL_stGetPolitique()); }
} gclPolitique60;

// Chained in front of the module's list (which InfoComposante reads).
struct CEnregistre60 {
    CEnregistre60() {
        KLL_EnregistreComposante(&__KLL_COMPOSANTE60);
        gpstListeComposante60 = gpstListeComposante;
    }
} gclEnregistre60;
}  // namespace

KLL_DEFINE_COMMON_EXPORTS()
