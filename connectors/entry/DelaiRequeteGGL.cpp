/*
 * Stamps a steady clock when it sets the service's time-out, then measures a failed request
 * against that stamp to choose which error it reports.
 */
#include "connectors/entry/DelaiRequeteGGL.h"

#include <algorithm>

#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ModuleGGL.h"

namespace {
constexpr unsigned kERR_CONNEXION_IMPOSSIBLE = 600004;
}

CDelaiRequeteGGL::CDelaiRequeteGGL(IHTTP* piHTTP)
    : m_tDebut(std::chrono::steady_clock::now()), m_nDelaiMs(GGL_nGetDelaiRequeteMs()) {
    if (piHTTP) piHTTP->SetTimeOut(m_nDelaiMs);
}

bool CDelaiRequeteGGL::s_bDelaiAtteint(long long nEcouleUs, int nDelaiMs) {
    const long long nDelaiUs = static_cast<long long>(nDelaiMs) * 1000;
    // With 30000 ms the allowance is 300000 µs, so 29700000 µs counts as reached; with 50 ms the
    // 1000 µs floor applies, giving 49000.
    return nEcouleUs >= nDelaiUs - std::max<long long>(1000, nDelaiUs / 100);
}

bool CDelaiRequeteGGL::bExpire(CXError* pclErreur) const {
    const auto nEcoule =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_tDebut).count();
    if (!s_bDelaiAtteint(nEcoule, m_nDelaiMs)) return false;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_CONNEXION_IMPOSSIBLE);
    return true;
}
