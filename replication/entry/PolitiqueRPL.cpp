#include "replication/entry/PolitiqueRPL.h"

#include "base/objgui/LiaisonOBJ.h"
#include "base/platform/PolitiqueModule.h"
#include "base/runtime/DLLExecution.h"
#include "replication/entry/ModuleRPL.h"

const STPolitiqueModule& RPL_stGetPolitique() {
    static const STPolitiqueModule st = [] {
        STPolitiqueModule s;
        s.nModule = RPL_MODULE;
        s.bRessourcesExportees = false;
        s.pszNomErreurInterne = RPL_NOM_ERREUR_INTERNE;
        // Description files are project element files with sub-elements.
        s.bSousElementsProjet = true;
        return s;
    }();
    return st;
}

const STModuleOBJ& RPL_stModuleOBJ() {
    static const STModuleOBJ st = {&gstMyModuleInfo18, RPL_NOM_FICHIER, RPL_VERSION, RPL_FICHIER_OBJ,
                                   RPL_VERSION_OBJ_MIN};
    return st;
}

// The module's single execution object: the base library's, with nothing
// of its own and no recycled blocks.
namespace {
class CExecutionRPL final : public CBaseExecutionDLL {};
}  // namespace
KLL_DECLARE_EXECUTION(CExecutionRPL)
