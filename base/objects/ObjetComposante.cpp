/*
 * Answers the virtual machine's requests on a module object: identity is settled by comparing
 * IObjetComposante addresses, native access by exact type, and dumps and notifications by the
 * companion. The companion pointer and its ownership flag form one state: _bCompagnon creates a
 * companion and owns it, vSetKLObjetComposante stores one without owning it, and _LacheCompagnon
 * resets both. The count in CObjetComposante is atomic, and the release that brings it to 0
 * deletes the object, whose destructor then lets the companion go.
 */
#include "base/objects/ObjetComposante.h"

#include "base/abi/ILiaisonObjet.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"

int CObjetComposanteBase::veGetFamille() { return 5; }

int CObjetComposanteBase::vnGetTypeAccesseur() { return 0; }

bool CObjetComposanteBase::vbEgaliteObjet(IObjetBase* piAutre) {
    if (!piAutre) return false;
    IObjetComposante* pi = piAutre->vpiGetIObjetComposante();
    bool bMeme = pi == pGetIObjetComposante();
    // The query above added a reference, so it is given back whether or not the addresses matched.
    if (pi) pi->vRelease();
    return bMeme;
}

bool CObjetComposanteBase::vbEgaliteObjet(IObjetComposante* piAutre) { return piAutre == pGetIObjetComposante(); }

IKLObjetComposante* CObjetComposanteBase::vpiGetKLObjetComposante() { return m_piKLObjetComposante; }

void CObjetComposanteBase::vSetKLObjetComposante(IKLObjetComposante* piCompagnon) {
    // Without this test, setting the same companion again could release the last reference on it
    // and then store the dead pointer.
    if (piCompagnon == m_piKLObjetComposante) return;
    _LacheCompagnon();
    m_piKLObjetComposante = piCompagnon;
}

CObjetComposanteBase::~CObjetComposanteBase() { _LacheCompagnon(); }

void CObjetComposanteBase::_LacheCompagnon() {
    if (m_bCompagnonCompte && m_piKLObjetComposante) m_piKLObjetComposante->vRelease();
    m_bCompagnonCompte = false;
    m_piKLObjetComposante = nullptr;
}

IObjetComposante* CObjetComposanteBase::vpiGetObjetSynchronisation() { return pGetIObjetComposante(); }

void CObjetComposanteBase::vNotifieLiberationExplicite() {}

bool CObjetComposanteBase::vbGetObjetC(void*& pObjet, ITypeDescription* piType, int n, CXError* pclErreur) {
    pObjet = nullptr;
    // With a companion, the type check below is skipped and left to it.
    if (m_piKLObjetComposante) return m_piKLObjetComposante->bGetObjetC(pObjet, piType, n, pclErreur);
    if (vpiGetTypeReel() != piType) return false;
    pObjet = vpGetObjetC();
    return true;
}

void* CObjetComposanteBase::vpGetSafeObjetC(ITypeDescription* piType) {
    return vpiGetTypeReel() == piType ? vpGetObjetC() : nullptr;
}

size_t CObjetComposanteBase::__vnGetTailleDonnee() { return __vnGetTailleTotale(); }

int CObjetComposanteBase::veDumpMemoire(const wchar_t* pszNom, IDumpMemoire* piDump, void*& pResultat) {
    // A dump uses the companion already present and creates none.
    pResultat = m_piKLObjetComposante ? m_piKLObjetComposante->pDecritObjet(pGetIObjetComposante(), vpiGetTypeReel(),
                                                                            __vnGetTailleDonnee(), pszNom, piDump)
                                      : nullptr;
    return 0;
}

bool CObjetComposanteBase::_bCompagnon() {
    if (!m_piKLObjetComposante && CInformationDLL::ms_piGlobalFactory) {
        m_piKLObjetComposante = CInformationDLL::ms_piGlobalFactory->piCreeKLObjetComposante(pGetIObjetComposante());
        m_bCompagnonCompte = m_piKLObjetComposante != nullptr;
    }
    return m_piKLObjetComposante != nullptr;
}

void CObjetComposanteBase::vNotifieErreurInstance(IVM* piVM, CXError* pclErreur, int n) {
    if (_bCompagnon()) m_piKLObjetComposante->NotifieErreurInstance(piVM, n, pclErreur);
}

void CObjetComposanteBase::vNotifieInstanceOrpheline() {
    if (_bCompagnon()) m_piKLObjetComposante->NotifieInstanceOrpheline();
}

// Relaxed order is enough here because the caller already holds a reference; vRelease uses
// acquire-release so that the deleting thread sees the writes of the others.
int CObjetComposante::vAddRef() { return __atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_RELAXED); }

int CObjetComposante::vRelease() {
    int32_t n = __atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL);
    if (n == 0) delete this;
    return n;
}

IObjetComposante* CObjetComposante::vpiGetIObjetComposante() {
    vAddRef();
    return pGetIObjetComposante();
}
