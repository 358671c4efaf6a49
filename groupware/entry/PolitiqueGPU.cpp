/*
 * Builds the module's policy on the first call and returns a reference to that one object,
 * unchanged, on this and every later call.
 */
#include "groupware/entry/PolitiqueGPU.h"

#include "base/platform/PolitiqueModule.h"
#include "groupware/entry/ModuleGPU.h"

const STPolitiqueModule& GPU_stGetPolitique() {
    static const STPolitiqueModule st = [] {
        STPolitiqueModule s;
        s.nModule = GPU_MODULE;
        s.bRessourcesExportees = true;
        s.pszNomErreurInterne = GPU_TAG;
        s.nErreurChargementDLL = GPUERR_CHARGEMENT;
        s.pszTagChargementDLL = GPU_TAG;
        return s;
    }();
    return st;
}
