#include "connectors/baselib/PolitiqueGGL.h"

#include "base/platform/PolitiqueModule.h"
#include "connectors/entry/ModuleGGL.h"

namespace {
STPolitiqueModule stPolitiqueGGL() {
    STPolitiqueModule st;
    st.nModule = GGL_MODULE;
    // No embedded resource: every resource request answers "not found".
    st.bRessourcesExportees = false;
    // Internal-error reports name "KVGGL" (with the version of the module's
    // information record).
    st.pszNomErreurInterne = GGL_TAG;
    // Memo images become bytes without the painter.
    st.bMemoImageSansPeintre = true;
    // The module has no link to the virtual machine's factory, hence no
    // decimal values.
    st.bSansDecimal = true;
    st.bConversionSansFactory = true;
    st.nErreurChargementDLL = GGLERR_CHARGEMENT_DLL;
    st.pszTagChargementDLL = GGL_TAG;
    return st;
}
}  // namespace

const STPolitiqueModule& GGL_stGetPolitique() {
    static const STPolitiqueModule st = stPolitiqueGGL();
    return st;
}
