// Entry code of the groupware module kv250gpu64 (module 2): the component
// descriptor, linked into the module's list as the library loads, the
// module's policy of the base library, and the component exports the
// virtual machine looks up by name. The counted start and stop and the
// proxies are in groupware/entry/ExportsGPU.cpp. The module does not export
// the calculation link (bInitKLCalcFromVM).
//
// The language tables (functions, the callback, constants, type references,
// classes and the names block) are generated from groupware/lang/tables.txt;
// the descriptor takes their addresses and counts from gstTablesGPU2.
#include <cstddef>

#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/platform/PolitiqueModule.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/entry/PolitiqueGPU.h"
#include "groupware/lang/TablesGPU.h"

namespace {
const wchar_t* const gapszTexte2[] = {L"", L"", L"", nullptr};
}  // namespace

const wchar_t* const* const __gpszTabDescription_2 = gapszTexte2;
const wchar_t* const* const __gpszTabAide_2 = gapszTexte2;

// Creates a module object exactly as pQueryProxy(60) does.
IKLLibrary* __KLL_COMPOSANTE_FACTORY_2() { return new CCompoGPU(); }

STKLComposante* gpstListeComposante2 = nullptr;

STKLComposante __KLL_COMPOSANTE2 = [] {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = __gpszTabDescription_2;
    d.ppszAide = __gpszTabAide_2;
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_2;
    d.nModule = GPU_MODULE;
    d.nDeux = 2;
    d.nGenere1 = 276;
    d.nGenere2 = 1;
    d.nSeize = 16;
    const STTablesGPU& t = gstTablesGPU2;
    d.pstFonctions = t.pstFonctions;
    d.nNbFonction = t.nNbFonction;
    d.pstCallbacks = t.pstCallbacks;
    d.nNbCallback = t.nNbCallback;
    d.pstConstantes = t.pstConstantes;
    d.nNbConstante = t.nNbConstante;
    d.ppszTypeRef = t.ppszTypeRef;
    d.nNbTypeRef = t.nNbTypeRef;
    d.ppstClasses = t.ppstClasses;
    d.nNbClasse = t.nNbClasse;
    d.pbyBlocNom = t.pbyBlocNom;
    d.nTailleBlocNom = t.nTailleBlocNom;
    return d;
}();

namespace {
// The module's policy of the base library, in force from the library's load on.
struct CInstallePolitique2 {
    CInstallePolitique2() { KV_InstallePolitiqueModule(GPU_stGetPolitique()); }
} gclPolitique2;

// Chained in front of the module's list (which InfoComposante reads).
struct CEnregistre2 {
    CEnregistre2() {
        KLL_EnregistreComposante(&__KLL_COMPOSANTE2);
        gpstListeComposante2 = gpstListeComposante;
    }
} gclEnregistre2;
}  // namespace

KLL_DEFINE_COMMON_EXPORTS()
KLL_EXPORT int DeclareProxy(uint64_t* a, uint16_t* b, uint64_t* c, uint16_t* d) { return KLL_nDeclareProxy(a, b, c, d); }
