#include "barcodes/entree/PolitiqueBARC.h"

#include "barcodes/entree/ModuleBARC.h"
#include "base/platform/PolitiqueModule.h"

namespace {
STPolitiqueModule stPolitiqueBARC() {
    STPolitiqueModule st;
    st.nModule = BARC_MODULE;
    st.bRessourcesExportees = false;
    // Exhausted memory is an error code, never an exception: the module's
    // operations check every append and report it.
    st.bSansExceptionMemoire = true;
    st.pszNomErreurInterne = BARC_NOM_ERREUR_INTERNE;
    // Memo images become bytes without the painter.
    st.bMemoImageSansPeintre = true;
    return st;
}
}  // namespace

const STPolitiqueModule& BARC_stGetPolitique() {
    static const STPolitiqueModule st = stPolitiqueBARC();
    return st;
}
