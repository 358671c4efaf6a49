// Entry code of the bar-code module kv250barc64 (module 40): its descriptor,
// over its language tables, its policy of the base library and the component
// exports (base/component/EntreeModule.h). The module's own counted start
// and stop and its flat exports are in barcodes/exports.
#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/PolitiqueBARC.h"
#include "barcodes/entree/TablesBARC.h"
#include "base/component/EntreeModule.h"

namespace {
// The names block is built once, when the library loads.
STKLTablesModule stTablesBARC() {
    return {.pstFonctions = __gstTabFonction40,
            .nNbFonction = BARC_NB_FONCTION,
            .pstConstantes = __gstTabConstante_40,
            .nNbConstante = BARC_NB_CONSTANTE,
            .ppszTypeRef = __gstTabTypeRef_40,
            .nNbTypeRef = BARC_NB_TYPEREF,
            .ppstClasses = __gpstTabClasse_40,
            .nNbClasse = BARC_NB_CLASSE,
            .pbyBlocNom = BARC_pbyBlocNom(),
            .nTailleBlocNom = BARC_nTailleBlocNom()};
}
}  // namespace

KLL_DEFINE_ENTREE_MODULE(40, CComposanteBARC, stTablesBARC(), BARC_stGetPolitique, 138, 1)
