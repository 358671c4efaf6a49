/*
 * Holds one counted reference to a virtual machine array: bAlloue replaces it, the destructor
 * gives it back, and the AddRef getters take a further reference for the caller to release.
 */
#include "base/containers/BaseTableauKL.h"

#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"

CBaseTableauKL::~CBaseTableauKL() {
    if (m_piTableau) m_piTableau->dwRelease();
}

bool CBaseTableauKL::bAlloue(int n, int nModeAgrandissement, IVM* piVM, CXError* pclErreur) {
    if (m_piTableau) {
        IKLTableau* pi = m_piTableau;
        // Cleared before the release, so the early returns below leave the wrapper empty instead
        // of pointing at an array it gave up.
        m_piTableau = nullptr;
        pi->dwReleaseErreur(pclErreur);
    }
    if (!piVM) return false;
    m_piTableau = piVM->piNouveauTableau(nModeAgrandissement);
    if (!m_piTableau) return false;
    return m_piTableau->bAlloueElements(m_nTypeElement, n, piVM, pclErreur);
}

IKLTableau* CBaseTableauKL::piGetIKLTableauAddRef() {
    if (m_piTableau) m_piTableau->dwAddRef();
    return m_piTableau;
}

const IKLTableau* CBaseTableauKL::piGetIKLTableauAddRef() const {
    if (m_piTableau) m_piTableau->dwAddRef();
    return m_piTableau;
}

CBaseTableauKL& CBaseTableauKL::operator=(const CBaseTableauKL& clAutre) {
    if (this != &clAutre && m_piTableau) m_piTableau->bCopie(clAutre.m_piTableau, 0, 0);
    return *this;
}
