/*
 * Drives one call in steps: the first push, SetCallingObject or bExecute arms the callback through
 * the virtual __vbInitVMPourAppel, and later steps reuse the machine it stored. Pushes go through
 * _bEmpile, whose count tells bExecute how many parameters to pass and AnnuleExecution how many to
 * drop. The thread form overrides only the arming step, so pushing and running are shared code.
 */
#include "base/callbacks/Callback.h"

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"

CCallback::~CCallback() {
    _SetAppelMethode(nullptr);
    __LibereVMPourAppel();
}

// Takes over one reference of piMethode (the caller's), releasing the
// procedure held before.
void CCallback::_SetAppelMethode(IAppelMethode* piMethode) {
    // The new pointer is in place before the old reference goes, so the member never designates a
    // released procedure.
    IAppelMethode* piAvant = m_piAppelMethode;
    m_piAppelMethode = piMethode;
    if (piAvant) piAvant->nRelease();
}

bool CCallback::bInit(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur) {
    if (!pszNom || !*pszNom || !piVM) return false;
    CXErrorModule clErreurLocale;
    // A failed search still replaces the procedure held: the null answer goes through
    // _SetAppelMethode and leaves the callback empty.
    IAppelMethode* piTrouve = piVM->piTrouveProcedure(pszNom, nullptr, pclErreur ? pclErreur : &clErreurLocale);
    _SetAppelMethode(piTrouve);  // the answer carries the reference we keep
    return m_piAppelMethode && m_piAppelMethode->bValide();
}

bool CCallback::bInitFromAny(const CAny& clValeur, CXError*) {
    // The value keeps its own reference; the callback takes one of its own
    // since it releases what it holds.
    IAppelMethode* piMethode = clValeur.piGetTraitement();
    if (piMethode) piMethode->nAddRef();
    _SetAppelMethode(piMethode);
    return m_piAppelMethode && m_piAppelMethode->bValide();
}

bool CCallback::bInitFromAppelMethode(IAppelMethode* piMethode) {
    if (piMethode) piMethode->nAddRef();  // before the release: it may be the one held
    _SetAppelMethode(piMethode);
    return m_piAppelMethode && m_piAppelMethode->bValide();
}

bool CCallback::__vbInitVMPourAppel(CXError* pclErreur) {
    // Keeps all the steps of one call on the same machine; parameters pushed earlier are on this
    // one.
    if (m_piVMPourAppel) return true;
    if (!m_piAppelMethode) return false;
    IVM* piVM = m_piAppelMethode->piGetVMPourAppel(pclErreur);
    if (m_piVMPourAppel && m_piVMPourAppel != piVM) m_piVMPourAppel->LibereVMPourAppel();
    m_piVMPourAppel = piVM;
    return m_piVMPourAppel != nullptr;
}

template <typename F>
bool CCallback::_bEmpile(CXError* pclErreur, F&& fEmpile) {
    // A failed push leaves the machine held and the count unchanged: of three pushes where the
    // second fails, m_nNbParametre ends at 2. The caller can then go on or drop them with
    // AnnuleExecution.
    if (!__vbInitVMPourAppel(pclErreur)) return false;
    if (!fEmpile(m_piVMPourAppel)) return false;
    ++m_nNbParametre;
    return true;
}

bool CCallback::bEmpileChaineX(const wchar_t* psz, CXError* pclErreur) {
    return _bEmpile(pclErreur, [&](IVM* piVM) { return piVM->bEmpileChaine(psz, pclErreur) != 0; });
}

bool CCallback::bEmpileChaineX_Cur(const wchar_t* psz, CXError* pclErreur) {
    return _bEmpile(pclErreur, [&](IVM* piVM) { return piVM->bEmpileChaine_Cur(psz, pclErreur) != 0; });
}

bool CCallback::bEmpileEntier(int n, CXError* pclErreur) {
    return _bEmpile(pclErreur, [&](IVM* piVM) { return piVM->bEmpileEntier(n, pclErreur) != 0; });
}

bool CCallback::bEmpileAny(const CAny* pclValeur, CXError* pclErreur) {
    return _bEmpile(pclErreur, [&](IVM* piVM) {
        if (pclValeur) return piVM->bEmpileAny(pclValeur, pclErreur) != 0;
        // A null pointer still fills a parameter position, so the ones after it keep their rank.
        CAny clNull;
        clNull.SetNull();
        return piVM->bEmpileAny(&clNull, pclErreur) != 0;
    });
}

bool CCallback::bEmpileChamp(IObjetAPCode* piChamp, CXError* pclErreur) {
    return _bEmpile(pclErreur, [&](IVM* piVM) { return piVM->bEmpileChamp(piChamp, pclErreur) != 0; });
}

bool CCallback::bEmpileTableau(IKLTableau* piTableau, CXError* pclErreur) {
    // Returns before arming, so neither the count nor the machine changes.
    if (!piTableau) return true;
    return _bEmpile(pclErreur, [&](IVM* piVM) { return piVM->bEmpileTableau(piTableau, pclErreur) != 0; });
}

bool CCallback::SetCallingObject(IObjetAPCode* piObjet, CXError* pclErreur) {
    if (!__vbInitVMPourAppel(pclErreur)) return false;
    return m_piVMPourAppel->bSetCallingObject(piObjet, pclErreur) != 0;
}

bool CCallback::bExecute(CAny* pclResultat, CXError* pclErreur) {
    if (!__vbInitVMPourAppel(pclErreur)) return false;
    m_piVMPourAppel->PrepareAppel();
    if (pclResultat) m_piVMPourAppel->SetResultatAppel(pclResultat);
    // Reached when the machine was armed earlier and the procedure has since been replaced by
    // null.
    if (!m_piAppelMethode) return false;
    const bool bResultat = m_piAppelMethode->bAppelle(m_nNbParametre, pclErreur) != 0;
    // Done whether or not the call succeeded, so the next call counts from 0.
    m_nNbParametre = 0;
    __LibereVMPourAppel();
    return bResultat;
}

void CCallback::AnnuleExecution() {
    if (m_nNbParametre > 0 && m_piVMPourAppel) {
        // Must precede the hand-back, which forgets the machine the parameters are on.
        m_piVMPourAppel->DepileParametres(m_nNbParametre);
        m_nNbParametre = 0;
    }
    __LibereVMPourAppel();
}

void CCallback::__LibereVMPourAppel() {
    // Clearing the member first makes a second call do nothing. The parameter count is left to the
    // callers.
    IVM* piVM = m_piVMPourAppel;
    m_piVMPourAppel = nullptr;
    if (piVM) piVM->LibereVMPourAppel();
}

// ---- The thread form ----
CCallbackThread::~CCallbackThread() {
    IVM* piVM = m_piVMThread;
    m_piVMThread = nullptr;
    // The thread's virtual machine is also the one of a call in progress:
    // handed back once, here.
    if (m_piVMPourAppel == piVM) m_piVMPourAppel = nullptr;
    if (piVM) piVM->LibereVMPourAppel();
}

bool CCallbackThread::__vbInitVMPourAppel(CXError*) {
    if (m_piVMPourAppel) return true;
    if (!m_piAppelMethode) return false;
    // Without a thread virtual machine there is nothing to push on.
    if (!m_piVMThread) return false;
    m_piVMPourAppel = m_piVMThread;
    // Runs once per call, at its first step, since the test above returns early while the machine
    // is armed.
    m_piVMPourAppel->PrepareNouvelAppel();
    return true;
}

bool CCallbackThread::bInitThread(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur, eCTE eKind) {
    if (!pszNom || !piVM) return false;
    IVM* piThread = piVM->piGetVMThread(static_cast<int>(eKind), pszNom, &m_piAppelMethode, pclErreur);
    // The machine fills in m_piAppelMethode itself. When the answer differs from the machine held,
    // null included, the old one is handed back, after m_piVMPourAppel stops pointing at it.
    if (m_piVMThread && m_piVMThread != piThread) {
        if (m_piVMPourAppel == m_piVMThread) m_piVMPourAppel = nullptr;
        m_piVMThread->LibereVMPourAppel();
    }
    m_piVMThread = piThread;
    return m_piVMThread != nullptr;
}

// ---- The form initialised from a method-call object ----
int CCallbackFS::bInitFromAppelMethode(IAppelMethode* piMethode) {
    if (!piMethode) return 0;
    // The qualifier is needed: this method hides the base one and would otherwise call itself.
    // Null returned earlier, so here it leaves the procedure held in place, whereas the base form
    // would release it.
    return CCallback::bInitFromAppelMethode(piMethode) ? 1 : 0;
}

IVM* CCallbackFS::piGetvmOrigineC() const {
    return m_piAppelMethode ? m_piAppelMethode->piGetVMOrigine() : nullptr;
}
