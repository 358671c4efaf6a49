// Entry code of the charts module kv250grf64 (module 6): the component
// descriptor, linked into the module's list as the library loads, the
// module's policy of the base library, and the component exports the
// virtual machine looks up by name. The counted start and stop are in
// charts/module/ExportsGRF.cpp.
#include <cstddef>

#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/platform/PolitiqueModule.h"
#include "charts/entree/PolitiqueGRF.h"
#include "charts/lang/TablesGRF.h"
#include "charts/module/GRF.h"

namespace {
const wchar_t* const gapszTexte6[] = {L"", L"", L"", nullptr};
}  // namespace

const wchar_t* const* const __gpszTabDescription_6 = gapszTexte6;
const wchar_t* const* const __gpszTabAide_6 = gapszTexte6;

IKLLibrary* __KLL_COMPOSANTE_FACTORY_6() { return new CGRF(); }

STKLComposante* gpstListeComposante6 = nullptr;

STKLComposante __KLL_COMPOSANTE6 = [] {
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = __gpszTabDescription_6;
    d.ppszAide = __gpszTabAide_6;
    d.pfnFactory = __KLL_COMPOSANTE_FACTORY_6;
    d.nModule = 6;
    d.nDeux = 2;
    d.nGenere1 = 293;
    d.nGenere2 = 1;
    d.nSeize = 16;
    // The language tables, with the counts of what was generated.
    const STTablesGRF& t = gstTablesGRF6;
    d.pstFonctions = t.pstFonctions;
    d.pstConstantes = t.pstConstantes;
    d.pstProprietes = t.pstProprietes;
    d.pbyAccesPropriete = t.pbyAccesPropriete;
    d.ppstChamps = t.ppstChamps;
    d.ppszTypeRef = t.ppszTypeRef;
    d.ppstClasses = t.ppstClasses;
    d.pbyBlocNom = t.pbyBlocNom;
    d.nNbFonction = t.nNbFonction;
    d.nNbConstante = t.nNbConstante;
    d.nNbPropriete = t.nNbPropriete;
    d.nNbLigneAcces = t.nNbChamp;
    d.nNbChamp = t.nNbChamp;
    d.nNbTypeRef = t.nNbTypeRef;
    d.nNbClasse = t.nNbClasse;
    // The length of the block this module packs.
    d.nTailleBlocNom = t.nTailleBlocNom;
    return d;
}();

namespace {
// The module's policy of the base library, in force from the library's load on.
struct CInstallePolitique6 {
    CInstallePolitique6() { KV_InstallePolitiqueModule(GRF_stGetPolitique()); }
} gclPolitique6;

// Chained in front of the module's list (which InfoComposante reads).
struct CEnregistre6 {
    CEnregistre6() {
        KLL_EnregistreComposante(&__KLL_COMPOSANTE6);
        gpstListeComposante6 = gpstListeComposante;
    }
} gclEnregistre6;
}  // namespace

KLL_DEFINE_COMMON_EXPORTS()
