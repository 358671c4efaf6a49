// Entry code of the bar-code module kv250barc64 (module 40): the component
// descriptor, linked into the module's list as the library loads, and the
// component exports the virtual machine looks up by name. The module's own
// counted start and stop and its flat exports are in barcodes/exports.
#include <cstddef>

#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/PolitiqueBARC.h"
#include "barcodes/entree/TablesBARC.h"
#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/platform/PolitiqueModule.h"

namespace {
const wchar_t* const gapszTexte40[] = {L"", L"", L"", nullptr};
}  // namespace

IKLLibrary* __KLL_COMPOSANTE_FACTORY_40() { return new CComposanteBARC(); }

STKLComposante __KLL_COMPOSANTE40 = [] {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = gapszTexte40;
    d.ppszAide = gapszTexte40;
    d.pstFonctions = __gstTabFonction40;
    d.pstConstantes = __gstTabConstante_40;
    d.ppszTypeRef = __gstTabTypeRef_40;
    d.ppstClasses = __gpstTabClasse_40;
    d.pbyBlocNom = BARC_pbyBlocNom();
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_40;
    d.nModule = 40;
    d.nDeux = 2;
    d.nGenere1 = 138;
    d.nGenere2 = 1;
    d.nNbFonction = BARC_NB_FONCTION;
    d.nNbConstante = BARC_NB_CONSTANTE;
    d.nNbTypeRef = BARC_NB_TYPEREF;
    d.nNbClasse = BARC_NB_CLASSE;
    // The length of the block this module packs.
    d.nTailleBlocNom = BARC_nTailleBlocNom();
    d.nSeize = 16;
    return d;
}();

namespace {
struct CInstallePolitique40 {
    CInstallePolitique40() { KV_InstallePolitiqueModule(BARC_stGetPolitique()); }
} gclPolitique40;

struct CEnregistre40 {
    CEnregistre40() { KLL_EnregistreComposante(&__KLL_COMPOSANTE40); }
} gclEnregistre40;
}  // namespace

KLL_DEFINE_COMMON_EXPORTS()
