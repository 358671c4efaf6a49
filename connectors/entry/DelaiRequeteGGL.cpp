#include "connectors/entry/DelaiRequeteGGL.h"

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

bool CDelaiRequeteGGL::bExpire(CXError* pclErreur) const {
    const auto nEcoule =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_tDebut).count();
    if (nEcoule < m_nDelaiMs) return false;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_CONNEXION_IMPOSSIBLE);
    return true;
}
