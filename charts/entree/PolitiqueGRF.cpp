#include "charts/entree/PolitiqueGRF.h"

#include "base/platform/PolitiqueModule.h"
#include "base/resources/accesdllres.h"
#include "charts/entree/ModuleGRF.h"

// ---- The duration letters of the module's resources ----
const wchar_t* GRF_pszLettreDuree(int nUnite) {
    if (nUnite < 0 || nUnite >= GRF_NB_LETTRES_DUREE) return nullptr;
    // At most five characters each; one buffer per thread and unit, read
    // again at each call so that a change of language is followed.
    thread_local wchar_t aszLettres[GRF_NB_LETTRES_DUREE][6];
    wchar_t* psz = aszLettres[nUnite];
    psz[0] = 0;
    const int n = DLLRES_nLoadString(&gstMyModuleInfo6, GRF_RES_LETTRE_DUREE_JOURS + static_cast<unsigned>(nUnite), psz,
                                     6, 0);
    // A missing string: the mask's built-in letter.
    return n > 0 ? psz : nullptr;
}

const STPolitiqueModule& GRF_stGetPolitique() {
    static const STPolitiqueModule st = [] {
        STPolitiqueModule s;
        s.nModule = GRF_MODULE;
        s.bRessourcesExportees = false;
        s.pszNomErreurInterne = GRF_NOM_ERREUR_INTERNE;
        // The masks of this module only format and read values.
        s.bMasquesAffichageSeul = true;
        s.pfnLettreDuree = GRF_pszLettreDuree;
        return s;
    }();
    return st;
}
