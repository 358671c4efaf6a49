// Entry code of the XML module kv250xml64 (module 4): the component
// descriptor, linked into the module's list as the library loads, and the
// exports the virtual machine looks up by name. The module has its own export
// list: no DeclareProxy and no bInitKLCalcFromVM, but the two string
// allocators.
#include <cstddef>

#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/platform/PolitiqueModule.h"
#include "base/text/STR.h"
#include "xml/composante/ComposanteXML.h"
#include "xml/composante/PolitiqueXML.h"
#include "xml/lang/TablesXML.h"

namespace {
const wchar_t* const gapszTexte4[] = {L"", L"", L"", nullptr};
}  // namespace

const wchar_t* const* const __gpszTabDescription_4 = gapszTexte4;
const wchar_t* const* const __gpszTabAide_4 = gapszTexte4;

IKLLibrary* __KLL_COMPOSANTE_FACTORY_4() { return new CComposanteXML(); }

STKLComposante* gpstListeComposante4 = nullptr;

STKLComposante __KLL_COMPOSANTE4 = [] {
    const STTablesXML& t = gstTablesXML4;
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = __gpszTabDescription_4;
    d.ppszAide = __gpszTabAide_4;
    d.pstFonctions = t.pstFonctions;
    d.pstConstantes = t.pstConstantes;
    d.ppszTypeRef = t.ppszTypeRef;
    d.ppstClasses = t.ppstClasses;
    d.pbyBlocNom = t.pbyBlocNom;
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_4;
    d.nModule = 4;
    d.nDeux = 2;
    d.nGenere1 = 272;
    d.nGenere2 = 1;
    d.nNbFonction = t.nNbFonction;
    d.nNbConstante = t.nNbConstante;
    d.nNbTypeRef = t.nNbTypeRef;
    d.nNbClasse = t.nNbClasse;
    // The size of the block actually packed, whatever size another packing had.
    d.nTailleBlocNom = t.nTailleBlocNom;
    d.nSeize = 16;
    d.pstCallbacks = t.pstCallbacks;
    d.nNbCallback = t.nNbCallback;
    return d;
}();

namespace {
// The module's policy of the base library, in force from the library's load
// on, before the virtual machine calls anything.
struct CInstallePolitique4 {
    CInstallePolitique4() { KV_InstallePolitiqueModule(KVXML_stGetPolitique()); }
} gclPolitique4;

// Chained in front of the module's list (which InfoComposante reads), which
// then points to it.
struct CEnregistre4 {
    CEnregistre4() {
        KLL_EnregistreComposante(&__KLL_COMPOSANTE4);
        gpstListeComposante4 = gpstListeComposante;
    }
} gclEnregistre4;
}  // namespace

// ---- Exports ----
KLL_DEFINE_COMMON_EXPORTS()
KLL_EXPORT int bExternalInitLibrary(void* h) {
    KLL_bExternalInitLibrary(h);
    return 1;
}
KLL_EXPORT void ExternalTermLibrary() { KLL_ExternalTermLibrary(); }

// The string allocators, by their C++ names (size_t argument).
template <typename T>
__attribute__((visibility("default"))) T* STRG_pszCreate(size_t n);
template <typename T>
T* STRG_pszCreate(size_t n) {
    return n > static_cast<size_t>(INT32_MAX) ? nullptr : STRG_pszCreate<T>(static_cast<int>(n));
}
template __attribute__((visibility("default"))) char* STRG_pszCreate<char>(size_t);
template __attribute__((visibility("default"))) wchar_t* STRG_pszCreate<wchar_t>(size_t);
