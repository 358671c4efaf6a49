/*
 * Fills the module's policy once, at the first request, and gives every caller that same constant
 * object.
 */
#include "sql/module/PolitiqueSQL.h"

#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "sql/module/ErreurSQL.h"

namespace {

// A failed stream's error, thrown as the module's own.
[[noreturn]] void LeveErreurFlux28(const CXError& clErreur) {
    _CXErrorModule28 clModule;
    // Copying into the module's type lets handlers of _CXErrorModule28 catch an error that began
    // as a plain CXError.
    clModule.vCopy(&clErreur);
    throw clModule;
}

STPolitiqueModule stPolitiqueSQL() {
    STPolitiqueModule st;
    st.nModule = 28;
    st.pszNomErreurInterne = L"KV250SQL";
    st.bMemoImageSansPeintre = true;
    st.pfnLeveErreurFlux = LeveErreurFlux28;
    st.bCompresseurPartage = true;
    st.bInfoFichierParException = true;
    return st;
}

}  // namespace

const STPolitiqueModule& KVSQL_stGetPolitique() {
    static const STPolitiqueModule st = stPolitiqueSQL();
    return st;
}
