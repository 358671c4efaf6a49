#include "charts/entree/PolitiqueGRF.h"

#include "base/platform/PolitiqueModule.h"
#include "charts/entree/ModuleGRF.h"

const STPolitiqueModule& GRF_stGetPolitique() {
    static const STPolitiqueModule st = [] {
        STPolitiqueModule s;
        s.nModule = GRF_MODULE;
        s.bRessourcesExportees = false;
        s.pszNomErreurInterne = GRF_NOM_ERREUR_INTERNE;
        return s;
    }();
    return st;
}
