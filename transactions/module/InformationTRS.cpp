// The transactions module's information record: its messages, its error
// table, its name and version; its policy of the base library and its plain
// execution object.
#include "base/platform/PolitiqueModule.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "transactions/module/ModuleTRS.h"

// Written by the message packer from transactions/messages.txt and the base
// library's messages. The packer builds each block's index with the table
// (sized from it), so a lookup never builds anything and needs no lock.
extern const STMessageTable gstMessageTable14;

bool bGetResAnsi14(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable14, pstRes); }

namespace {
// Module error number, message, detail id, level.
const STErrorDef gstErrorDef14[] = {
    {TRSERR_CHARGEMENT, 2436, 0, 3},
    {TRSERR_GESTION_INACTIVE, 2438, 0, 3},
    {TRSERR_AUCUNE_TRANSACTION, 2439, 0, 3},
    {TRSERR_LECTURE_DIFFEREE, 2452, 0, 3},
    {TRSERR_ANNULATION, 2510, 0, 3},
    {TRSERR_CONTEXTE, 2511, 0, 3},
    {TRSERR_DEBUT, 2512, 0, 3},
    {TRSERR_OPERATION, 2486, 0, 3},
    {TRSERR_OUVERTURE_JOURNAL, 2513, 0, 3},
    {TRSERR_LISTE_FICHIERS, 3131, 0, 3},
    {TRSERR_BLOCAGE_ANNULATION, 2510, 0, 2},
    {TRSERR_FICHIER_ABSENT, 4350, 0, 3},
    {TRSERR_POINT_SAUVEGARDE, 4830, 0, 3},
    {TRSERR_FICHIER_VERROU, 4843, 0, 3},
    {TRSERR_NOM_8BITS, 7152, 0, 3},
};
static_assert(sizeof(gstErrorDef14) / sizeof(gstErrorDef14[0]) == 15);

STPolitiqueModule stPolitiqueTRS() {
    STPolitiqueModule st;
    st.nModule = TRS_MODULE;
    st.pszNomErreurInterne = TRS_TAG;
    st.nErreurChargementDLL = TRSERR_CHARGEMENT;
    st.pszTagChargementDLL = TRS_TAG;
    return st;
}

// The policy is in force from the library's load on, before the virtual
// machine calls anything.
struct CInstallePolitique14 {
    CInstallePolitique14() { KV_InstallePolitiqueModule(stPolitiqueTRS()); }
} gclPolitique14;
}  // namespace

const _stMyModuleInfo gstMyModuleInfo14 = {
    bGetResAnsi14, nullptr, 0, gstErrorDef14, sizeof(gstErrorDef14) / sizeof(gstErrorDef14[0]),
    TRS_MODULE, TRS_NOM_FICHIER, TRS_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo14; }

// The module's execution object: every virtual operation keeps its base
// behaviour. Final, so that it is destroyed through its own type.
namespace {
class CExecutionTRS final : public CBaseExecutionDLL {};
}  // namespace
KLL_DECLARE_EXECUTION(CExecutionTRS)
