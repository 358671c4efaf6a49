/*
 * Counts references to the identity service and forwards each creation to a factory table that
 * other code registers, answering null while the table or its entry is missing.
 */
#include "connectors/entry/GglAuth.h"

#include <atomic>

namespace {
std::atomic<const CGglAuth::STFabriques*> gpstFabriques{nullptr};
}  // namespace

int CGglAuth::Release() {
    // fetch_sub returns the count before the subtraction, hence the extra 1.
    const int n = m_nCompte.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
}

int CGglAuth::AddRef() { return m_nCompte.fetch_add(1) + 1; }

IObjetComposante* CGglAuth::vpiCreeFacebookSession(IVM* piVM, CXError* pclErreur) {
    const STFabriques* pst = gpstFabriques.load();
    return pst && pst->pfnFacebookSession ? pst->pfnFacebookSession(piVM, pclErreur) : nullptr;
}

IObjetComposante* CGglAuth::vpiCreeOpenIDParamsMOSA() {
    const STFabriques* pst = gpstFabriques.load();
    return pst && pst->pfnOpenIDParams ? pst->pfnOpenIDParams() : nullptr;
}

IObjetComposante* CGglAuth::vpiCreeOpenIDIdentiteMOSA() {
    const STFabriques* pst = gpstFabriques.load();
    return pst && pst->pfnOpenIDIdentite ? pst->pfnOpenIDIdentite() : nullptr;
}

// Only the pointer is kept, so the table must outlive its registration.
void CGglAuth::s_EnregistreFabriques(const STFabriques* pst) { gpstFabriques.store(pst); }
