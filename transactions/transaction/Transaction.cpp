/*
 * Runs a transaction on an engine context, from its begin through the engine's before and after
 * hooks to savepoints and the search for interrupted transactions. Beginning only prepares the
 * log; the first managed operation or savepoint writes the start record and obtains the
 * identifier. Each before-hook makes an operation object, which the matching after-hook or failure
 * hook ends, and nested operations push the outer one onto a stack. m_bGestion is set to 0 around
 * the object's own file work so that this work is not logged in turn. Engine writes are grouped,
 * and locks let go meanwhile are kept in lists until the group's writes are committed.
 */
#include "transactions/transaction/Transaction.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQTransactionUtils.h"
#include "base/strings/kldstr.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/FichierValeur.h"
#include "transactions/transaction/Operation.h"

#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>

namespace {

// The engine contexts on which a transaction object holds a log, and which
// object (contexts may live on several threads of the engine).
std::mutex gclMutexContextesTRS;
// Returns a reference to the shared map, so gclMutexContextesTRS must be held for as long as the
// result or an iterator into it is used.
std::map<const INQContextExtended*, const CTransaction*>& ContextesAvecJournalTRS() {
    static std::map<const INQContextExtended*, const CTransaction*> s_map;
    return s_map;
}

// Whether another object than pclMoi holds a log on the context.
bool bContextePrisParUnAutreTRS(const INQContextExtended* pi, const CTransaction* pclMoi) {
    std::lock_guard<std::mutex> garde(gclMutexContextesTRS);
    auto& m = ContextesAvecJournalTRS();
    auto it = m.find(pi);
    return it != m.end() && it->second != pclMoi;
}

// The second loop stops at d, so a string of blanks gives d == f and an empty result.
std::wstring sSansBlancsListe(const std::wstring& s) {
    size_t d = 0, f = s.size();
    while (d < f && std::iswspace(s[d])) ++d;
    while (f > d && std::iswspace(s[f - 1])) --f;
    return s.substr(d, f - d);
}
}  // namespace

CTransaction::CTransaction() : m_sPoste(GetNomLocal()) { m_clProxy.Vide(); }

CTransaction::~CTransaction() {
    // A transaction still open, or begun with nothing recorded yet, is rolled back; this comes
    // first because it needs the log and the value files deleted below.
    if (m_nIDTransaction != -1 || m_bDebutEnAttente) bHTransactionAnnule(0);
    const int bGestion = m_bGestion;
    m_bGestion = 0;
    // Whatever is still kept is committed and let go before the files go;
    // the thread's grouped write ends with the object.
    bValideEtLibere();
    _bFermeGroupeTransaction();
    // Operations go before the value files, because their destructor may still delete a redo value
    // there. The stack owns the outer operations of a nesting, so they are deleted with it.
    delete m_pclOperation;
    m_pclOperation = nullptr;
    for (STInfoOperation& st : m_tabPile) delete st.pclOperation;
    m_tabPile.clear();
    _FreeTableFichierValeur();
    _ReleaseFichierOperation();
    m_bGestion = bGestion;
    m_clProxy.Unload();
}

void CTransaction::_ReleaseFichierOperation() {
    const int bGestion = m_bGestion;
    m_bGestion = 0;
    delete m_pclFichierOperation;
    m_pclFichierOperation = nullptr;
    m_bGestion = bGestion;
    // The context the log was registered on is remembered separately, because _bPrendContexte may
    // have changed m_piContexte since. The entry is erased only when it names this object, so
    // another object's claim is left alone.
    if (m_piContexteJournal) {
        std::lock_guard<std::mutex> garde(gclMutexContextesTRS);
        auto& m = ContextesAvecJournalTRS();
        if (auto it = m.find(m_piContexteJournal); it != m.end() && it->second == this) m.erase(it);
        m_piContexteJournal = nullptr;
    }
}

namespace {
void ErreurContextePrisTRS(_CXErrorModule14& clErreur) {
    clErreur.SetUserError(&gstMyModuleInfo14, TRSERR_GESTION_INACTIVE);
    clErreur.AddDebugMessageNoFormat(L"TRS: another transaction object holds an operation log on this context");
}
}  // namespace

bool CTransaction::_bPrendContexte(INQContextExtended* piContexte) {
    // Under way: its context and log stay as they are.
    if (m_nIDTransaction != -1 || m_bDebutEnAttente) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_GESTION_INACTIVE);
        return false;
    }
    // This is an early refusal, not a claim. Another thread may register the context after this
    // test, so _bCreeFichierOperation checks again while it registers.
    if (piContexte && bContextePrisParUnAutreTRS(piContexte, this)) {
        ErreurContextePrisTRS(m_clDerniereErreur);
        return false;
    }
    m_piContexte = piContexte;
    return true;
}

bool CTransaction::_bCreeFichierOperation(const std::wstring& sChemin) {
    // Called before the lock is taken: it locks the same mutex, which is not recursive.
    _ReleaseFichierOperation();
    {
        std::lock_guard<std::mutex> garde(gclMutexContextesTRS);
        auto& m = ContextesAvecJournalTRS();
        // emplace leaves an existing entry as it is and returns it, so test and claim are one step
        // under the lock. Two objects racing for one context cannot both pass.
        auto [it, bNouveau] = m.emplace(m_piContexte, this);
        if (!bNouveau && it->second != this) {
            ErreurContextePrisTRS(m_clDerniereErreur);
            return false;
        }
        // Noted before the log object is made, so that the next _ReleaseFichierOperation withdraws
        // the claim even if the constructor throws.
        m_piContexteJournal = m_piContexte;
    }
    m_pclFichierOperation = new CFichierOperation(this, sChemin.c_str());
    return true;
}

// The object must have been made with new, and the caller may not touch it afterwards.
void CTransaction::Release() { delete this; }

void CTransaction::_OuvreGroupeTransaction() {
    // When the engine refuses the group, m_bGroupe stays false and _DebutOperationGroupee
    // postpones nothing. The context is kept beside the flag so that the group is closed where it
    // was opened, whatever m_piContexte has become.
    if (!m_bGroupe && m_piContexte && m_piContexte->vbHDebutEcritureGroupee(1)) {
        m_bGroupe = true;
        m_piContexteGroupe = m_piContexte;
        _InstalleAvantAttente(m_piContexte);
    }
}

void CTransaction::_InstalleAvantAttente(INQContextExtended* pi) {
    // The engine's own waits (a record locked elsewhere) let go what this
    // object keeps, as the module's do; removed once no group is open.
    if (m_bGroupe || m_nGroupesTravail > 0)
        pi->vSetAvantAttente([](void* p) { static_cast<CTransaction*>(p)->AvantAttente(); }, this);
    else
        pi->vSetAvantAttente(nullptr, nullptr);
}

namespace {
void ErreurValidationTRS(_CXErrorModule14& clErreur, INQContextExtended* pi) {
    if (CXError* pe = pi ? pi->vpclGetLastError() : nullptr) clErreur.Copy(*pe);
    clErreur.ChangeUserError(&gstMyModuleInfo14, TRSERR_ANNULATION);
    clErreur.AddDebugMessageNoFormat(L"TRS: the engine could not commit the transaction's writes");
}
}  // namespace

bool CTransaction::_bFermeGroupeTransaction() {
    if (!m_bGroupe) return true;
    // Cleared before _InstalleAvantAttente, which reads the flag to decide whether the wait
    // callback stays or is removed.
    m_bGroupe = false;
    INQContextExtended* pi = m_piContexteGroupe;
    m_piContexteGroupe = nullptr;
    _InstalleAvantAttente(pi);
    if (pi->vbHFinEcritureGroupee()) return true;
    ErreurValidationTRS(m_clDerniereErreur, pi);
    return false;
}

// The list holds plain pointers and owns nothing. A file object that goes away must first be taken
// out with RetireLockDiffere, or _LibereDifferes would call into a deleted object.
void CTransaction::DiffereLock(CFichierBase* p) { m_tabLocksDifferes.push_back(p); }

void CTransaction::RetireLockDiffere(CFichierBase* p) {
    std::erase(m_tabLocksDifferes, p);
}

void CTransaction::DiffereDeblocage(CFichierBase* p, int64_t llNumEnr) {
    m_tabDeblocagesDifferes.emplace_back(p, llNumEnr);
}

void CTransaction::RetireDeblocagesDifferes(const CFichierBase* p) {
    // One file may have several records waiting, so every pair that names it is removed.
    std::erase_if(m_tabDeblocagesDifferes, [p](const auto& e) { return e.first == p; });
}

void CTransaction::DebloqueDifferes() {
    // The list is moved out first: a call that postpones or withdraws an unlock while the loop
    // runs then changes the member, not the vector being walked. The clear gives the moved-from
    // member a known empty state.
    std::vector<std::pair<CFichierBase*, int64_t>> tab = std::move(m_tabDeblocagesDifferes);
    m_tabDeblocagesDifferes.clear();
    for (const auto& [p, llNumEnr] : tab) p->DebloqueEnreg(llNumEnr);
}

void CTransaction::_LibereDifferes(bool bSupprimeLocks) {
    // Record unlocks go first, then the locks of the files, each list emptied before its calls are
    // made.
    DebloqueDifferes();
    std::vector<CFichierBase*> tab = std::move(m_tabLocksDifferes);
    m_tabLocksDifferes.clear();
    for (CFichierBase* p : tab) p->RelacheLockDiffere(bSupprimeLocks);
}

bool CTransaction::bValide() {
    // With no group open, or no context, there is nothing to commit and the answer is true.
    if (!(m_bGroupe || m_nGroupesTravail > 0) || !m_piContexte || m_piContexte->vbHValideEcritureGroupee()) return true;
    ErreurValidationTRS(m_clDerniereErreur, m_piContexte);
    // The writes since the last commit are lost: the operation or work
    // under way fails at its end, even when the failed commit was one
    // before a wait.
    m_bValidationPerdue = true;
    return false;
}

bool CTransaction::_bSansValidationPerdue() {
    // Reading the flag also resets it, so a call decides the outcome of the work ending now and
    // leaves the next one a fresh start.
    const bool b = !m_bValidationPerdue;
    m_bValidationPerdue = false;
    return b;
}

bool CTransaction::bValideEtLibere() {
    // What was kept is let go even when the commit failed; the result speaks only of the commit.
    const bool b = bValide();
    _LibereDifferes();
    return b;
}

void CTransaction::_DebutOperationGroupee() {
    // Only the outermost operation starts postponing. An operation in progress or a filled stack
    // means that this one is nested and belongs to the outer one's commit.
    if (!m_bGroupe || m_bOperationDifferee || m_pclOperation || !m_tabPile.empty()) return;
    m_bOperationDifferee = true;
    ++m_nDiffere;
}

bool CTransaction::_bFinOperationGroupee() {
    // After a nested operation the outer one is current again, so nothing is committed until the
    // outermost has ended.
    if (!m_bOperationDifferee || m_pclOperation || !m_tabPile.empty()) return true;
    m_bOperationDifferee = false;
    // m_nDiffere also counts open CTravail objects. If an operation ends inside one, the count
    // goes from 2 to 1 and both the commit and the release are left to the CTravail.
    if (--m_nDiffere > 0) return true;
    // The operation's writes, hooks and engine write together, committed
    // before anything it let go is taken by another process; its lock files
    // stay on disk for the next operation (creating and deleting them costs
    // more than the operation's own writes), the end deletes them.
    const bool b = bValide() && _bSansValidationPerdue();
    _LibereDifferes(false);
    return b;
}

CTransaction::CTravail::CTravail(CTransaction* p)
    : m_p(p), m_pi(p->m_piContexte), m_bGroupe(m_pi && m_pi->vbHDebutEcritureGroupee(0)) {
    // If the engine opened no group the counters stay untouched, and bFin then just reports
    // success.
    if (!m_bGroupe) return;
    ++m_p->m_nGroupesTravail;
    ++m_p->m_nDiffere;
    m_p->_InstalleAvantAttente(m_pi);
}

bool CTransaction::CTravail::bFin() {
    // A second call changes no counter and returns true, so only the first result tells whether
    // the commit succeeded.
    if (m_bFini || !m_bGroupe) return m_bFini = true;
    m_bFini = true;
    // Lowered before _InstalleAvantAttente, which keeps the wait callback only while a group is
    // still counted.
    --m_p->m_nGroupesTravail;
    --m_p->m_nDiffere;
    m_p->_InstalleAvantAttente(m_pi);
    // Committed (synced whole when no other group is open), then what was
    // kept let go.
    bool b = m_pi->vbHFinEcritureGroupee();
    if (!b) ErreurValidationTRS(m_p->m_clDerniereErreur, m_pi);
    // Only the last one to finish lets go what was kept; an inner CTravail leaves it to the outer
    // one.
    if (m_p->m_nDiffere == 0) {
        m_p->_LibereDifferes();
        // _bSansValidationPerdue stands on the left so that the lost-commit flag is reset even
        // when b is already false.
        b = m_p->_bSansValidationPerdue() && b;
    }
    return b;
}

std::wstring CTransaction::GetNomLocal() {
    char sz[256] = {};
    // The buffer starts zeroed and its last byte is withheld from the call, so the name ends in a
    // zero even when cut short. An error gives an empty name.
    if (gethostname(sz, sizeof sz - 1) != 0) return {};
    // Keeps at most 16 characters: a host name of 20 loses its last 4.
    sz[16] = 0;
    // Host names are ASCII (letters, digits, "-" and "."): each byte is its
    // character.
    std::wstring s;
    for (const char* p = sz; *p; ++p) s += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return s;
}

// Returns 1 once the log object is ready, or 0 with the reason in m_clDerniereErreur. Interrupted
// transactions of the same log are rolled back first, and a failure there refuses the new one. No
// start record is written yet: m_nIDTransaction stays -1 and m_bDebutEnAttente is set until the
// first operation or savepoint.
int CTransaction::bHTransactionDebut(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                                     const wchar_t* pszListeFichier, unsigned nOptions) {
    m_clDerniereErreur.RAZ();
    // Off, or a transaction under way: beginning another would drop its log.
    if (!m_bGestion || m_nIDTransaction != -1) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_GESTION_INACTIVE);
        m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS84");
        return 0;
    }
    // Begun with nothing recorded: begun again, its log let go on its own
    // context.
    m_bDebutEnAttente = 0;
    _ReleaseFichierOperation();
    _bFermeGroupeTransaction();
    if (!_bPrendContexte(piContexte)) return 0;
    bool bRecupere;
    {
        // The rollbacks of the log's interrupted transactions: one grouped
        // write, made durable before this transaction starts.
        CTravail travail(this);
        bRecupere = _bAnnuleTransactionInterrompues(pszFichierOperation);
        // bFin stands first so that the group is closed and its result known even when the
        // rollback failed.
        bRecupere = travail.bFin() && bRecupere;
    }
    if (!bRecupere) {
        m_clDerniereErreur.AddUserMessageFirst(&gstMyModuleInfo14, 2512);
        return 0;
    }
    m_nOptions = nOptions;
    if (pszListeFichier) {
        if (!_bVerifieListe(pszListeFichier)) {
            m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS137");
            return 0;
        }
        m_sListeFichiers = pszListeFichier;
    }
    m_bGestion = 0;
    // An exception while the log is made must not leave m_bGestion at 0, since the hooks would
    // then let every operation through unlogged.
    try {
        std::wstring sChemin;
        TRS_GetNomFichierOperation(pszFichierOperation, &sChemin);
        if (!_bCreeFichierOperation(sChemin)) {
            m_bGestion = 1;
            return 0;
        }
    } catch (...) {
        m_bGestion = 1;
        throw;
    }
    m_bDebutEnAttente = 1;
    m_bGestion = 1;
    // Opened after the log is in place and outside the recovery's own group, which has already
    // been committed.
    _OuvreGroupeTransaction();
    return 1;
}

// Checks each name of the comma-separated list with the engine, without its leading minus. L"A,
// -B" gives \"A\" and then \"B\": the comma at 1 moves nDebut to 2, and the end at 5 moves it to
// 6, past the size. Empty elements are skipped, and without a context the list is accepted
// unchecked.
bool CTransaction::_bVerifieListe(const std::wstring& sListe) {
    if (!m_piContexte) return true;
    size_t nDebut = 0;
    while (nDebut <= sListe.size()) {
        size_t nFin = sListe.find(L',', nDebut);
        if (nFin == std::wstring::npos) nFin = sListe.size();
        std::wstring sElement = sSansBlancsListe(sListe.substr(nDebut, nFin - nDebut));
        if (!sElement.empty() && sElement[0] == L'-') sElement.erase(0, 1);
        if (!sElement.empty() && !m_piContexte->vbHVerifieNomFichier(sElement.c_str())) {
            m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_LISTE_FICHIERS, sElement.c_str());
            return false;
        }
        nDebut = nFin + 1;
    }
    return true;
}

// Writes the postponed start record. Operations and savepoints call it first; once the start is
// written, or when none is pending, it returns true at once.
bool CTransaction::_bCheckTransactionDebut() {
    if (!m_bDebutEnAttente) return true;
    CFichierOperation* pJournal = m_pclFichierOperation;
    if (!pJournal) return false;
    const int bGestion = m_bGestion;
    m_bGestion = 0;
    // Puts m_bGestion back on each way out. It is declared before the unlocking guard and so
    // destroyed after it, which means that the unlock still runs with logging off.
    struct SRetablit {
        CTransaction* p;
        int b;
        ~SRetablit() { p->m_bGestion = b; }
    } retablit{this, bGestion};
    _CXErrorModule14 clErreur;
    auto echec = [&](const wchar_t* pszDebug) {
        // The cause (the engine's or the lock file's error) stays under the
        // module's.
        m_clDerniereErreur.Copy(clErreur);
        m_clDerniereErreur.ChangeUserError(&gstMyModuleInfo14, TRSERR_DEBUT);
        m_clDerniereErreur.AddDebugMessageNoFormat(pszDebug);
        return false;
    };
    if (!pJournal->bLOCK(&clErreur)) return echec(L"TRS138");
    struct SDeverrouille {
        CFichierOperation* p;
        ~SDeverrouille() { p->UNLOCK(); }
    } deverrouille{pJournal};
    // The start is given up only when two attempts in a row fail.
    if (!pJournal->bHOuvreEtCreationSiInexistant(0) && !pJournal->bHOuvreEtCreationSiInexistant(0))
        return echec(L"TRS138");
    pJournal->SetTypeOperation(CFichierOperation::TYPE_DEBUT);
    // The transaction takes its identifier from this very record, which has none before it is
    // added. It is written with 0 and not done, then read back and updated with its identifier and
    // the done mark.
    pJournal->SetIDTransaction(0);
    pJournal->SetbEffectuee(false);
    pJournal->SetHPoste(m_sPoste.c_str());
    pJournal->bSetNomFichier(L"", nullptr);
    pJournal->bSetRepEtNomPhysiqueFichier(L"", nullptr);
    pJournal->SetNumEnr(0);
    pJournal->SetIDEnregSauve(0);
    pJournal->SetImbrique(false);
    if (!pJournal->bHAjoute(&clErreur)) return echec(L"TRS145");
    int nID = 0;
    if (!pJournal->bGetIDOperationNQ(&nID, &clErreur) || !pJournal->SetIDTransaction(nID) ||
        !pJournal->SetbEffectuee(true) || !pJournal->bHModifie()) {
        // A start record without its identifier would name no transaction:
        // it goes.
        pJournal->bhSupprime(0);
        return echec(L"TRS161");
    }
    // From here on the transaction counts as open: the identifier is no longer -1 and later calls
    // skip the start.
    m_nIDTransaction = nID;
    m_bDebutEnAttente = 0;
    return true;
}

int CTransaction::bHGereTransaction(int bActive) {
    m_bGestion = bActive;
    return 1;
}

int CTransaction::bOperationNQAvant(int nType, const wchar_t* pszFichier, int64_t llNumEnr, unsigned nFlags) {
    if (!bGestionActive(pszFichier)) {
        // Before-values given for an unmanaged file serve nothing.
        _ValeursCibles() = SValeursAvant{};
        return 1;
    }
    // From here to the after-hook (or to a refusal, which has none) the
    // operation's writes are one engine commit.
    _DebutOperationGroupee();
    const int n = _nOperationNQAvant(nType, pszFichier, llNumEnr, nFlags);
    // No current operation means that this one was refused or not logged, so no after-hook will
    // close its commit. When a nested operation is refused the outer one is current again, and the
    // commit stays open for it.
    if (!m_pclOperation) _bFinOperationGroupee();
    return n;
}

int CTransaction::_nOperationNQAvant(int nType, const wchar_t* pszFichier, int64_t llNumEnr, unsigned nFlags) {
    if (!_bCheckTransactionDebut()) return 0;
    // Without a transaction the operation is allowed and simply not logged.
    if (m_nIDTransaction == -1) return 1;
    if (m_pclOperation) {
        // Nested in the operation in progress: past the deepest level kept,
        // refused (the outer one would be lost).
        if (!_bEmpileOperation()) {
            // The values given for the refused nested operation are dropped, so that they cannot
            // be taken for those of a later one.
            m_stAttente = SValeursAvant{};
            m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_OPERATION);
            m_clDerniereErreur.AddDebugMessagePrintf(L"nesting deeper than %d", PROFONDEUR_MAX);
            return 0;
        }
    }
    m_sFichierEnCours = pszFichier;
    m_pclOperation = COperationBase::pclNewOperation(this, nType, pszFichier, llNumEnr);
    // bAvant writes to the log and the value file. With m_bGestion at 0, a hook raised by those
    // writes passes bOperationNQAvant without being logged.
    m_bGestion = 0;
    m_pclOperation->SetImbrique((nFlags & 0x4000000) != 0);
    bool b;
    try {
        b = m_pclOperation->bAvant(&m_clDerniereErreur);
    } catch (...) {
        m_bGestion = 1;
        throw;
    }
    if (!b) {
        // A refusal needs an error: when bAvant gave none, a general one is set.
        if (!m_clDerniereErreur.bEstErreur()) m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_OPERATION);
        // Refused: the engine will not run it, nor call an after-hook.
        _FinOperation();
    }
    m_bGestion = 1;
    return b ? 1 : 0;
}

int CTransaction::bOperationNQApres() {
    // With no logged operation in progress there is nothing to end, and the engine is told to go
    // on.
    if (!m_pclOperation || !bGestionActive(m_sFichierEnCours.c_str()) || m_nIDTransaction == -1) return 1;
    m_bGestion = 0;
    m_pclOperation->Apres();
    _FinOperation();
    m_bGestion = 1;
    // The log record was marked done before this commit, so the mark and the operation's writes go
    // together. 0 tells the engine that they could not be committed.
    return _bFinOperationGroupee() ? 1 : 0;
}

int CTransaction::bOperationNQApresEchec() {
    if (!m_pclOperation || !bGestionActive(m_sFichierEnCours.c_str()) || m_nIDTransaction == -1) return 1;
    m_bGestion = 0;
    // Must come before _FinOperation, which deletes the object holding the number of the log
    // record.
    m_pclOperation->Cancel();
    _FinOperation();
    m_bGestion = 1;
    _bFinOperationGroupee();
    return 1;
}

void CTransaction::_FinOperation() {
    delete m_pclOperation;
    m_pclOperation = nullptr;
    m_sFichierEnCours.clear();
    // The ended operation's values go before _DepileOperation, which puts the outer one's back
    // into the same m_stAvant; in the other order the outer values would be lost.
    LibereValeursAvant();
    if (!m_tabPile.empty()) _DepileOperation();
}

bool CTransaction::_bEmpileOperation() {
    // Nothing has been moved yet, so a refusal leaves the outer operation fully in place.
    if (m_tabPile.size() >= static_cast<size_t>(PROFONDEUR_MAX)) return false;
    STInfoOperation st;
    st.sFichier = std::move(m_sFichierEnCours);
    st.pclOperation = m_pclOperation;
    st.stAvant = std::move(m_stAvant);
    // The number of the outer operation's own log record, which _DepileOperation needs to move
    // that record behind the nested one's.
    st.llEnregJournal = m_pclOperation ? m_pclOperation->llGetEnregOperation() : -1;
    m_tabPile.push_back(std::move(st));
    // The stack entry now owns the object; the next current operation must not overwrite or delete
    // it.
    m_pclOperation = nullptr;
    m_sFichierEnCours.clear();
    // The nested operation's values, given while the outer one was current.
    m_stAvant = std::move(m_stAttente);
    m_stAttente = SValeursAvant{};
    return true;
}

void CTransaction::_DepileOperation() {
    // The stack may not be empty: _FinOperation checks this before calling.
    STInfoOperation st = std::move(m_tabPile.back());
    m_tabPile.pop_back();
    m_sFichierEnCours = std::move(st.sFichier);
    m_pclOperation = st.pclOperation;
    m_stAvant = std::move(st.stAvant);
    CFichierOperation* pJournal = m_pclFichierOperation;
    // A number of 0 or less means that the outer operation has no log record to move.
    if (!pJournal || !m_pclOperation || st.llEnregJournal <= 0) return;
    // The outer operation's record goes after the nested one's: a copy under
    // a new identifier replaces it, and the outer after-step marks the copy.
    const int bGestion = m_bGestion;
    m_bGestion = 0;
    // Reading the record loads its fields into the log object, and the add writes them out again
    // as a new one. With outer record 7 and nested record 8 the copy becomes 9 and 7 is deleted.
    // The copy is made first, so an interruption leaves the record twice rather than not at all.
    if (pJournal->bhLitAt(st.llEnregJournal) && pJournal->bHAjoute(nullptr)) {
        m_pclOperation->SetEnregOperation(pJournal->llhNumEnr());
        pJournal->bhSupprime(st.llEnregJournal);
    }
    m_bGestion = bGestion;
}

void CTransaction::SetLibShopOrNQInstance(ILibShop* piLibShop, void* hInstance) {
    m_piLibShop = piLibShop;
    m_hInstance = hInstance;
}

void CTransaction::SetValeurEnregAvantModif(const void* pEnreg, unsigned nTaille, const unsigned char* pbyInfo,
                                            unsigned nTailleInfo) {
    if (!m_bGestion) return;
    SValeursAvant& st = _ValeursCibles();
    const auto* p = static_cast<const uint8_t*>(pEnreg);
    // A null pointer gives an empty vector whatever the size says, because the length added to it
    // is then 0.
    st.tabEnreg.assign(p, p + (p ? nTaille : 0));
    st.tabInfo.assign(pbyInfo, pbyInfo + (pbyInfo ? nTailleInfo : 0));
    // Tells that a record was given, which an empty vector could not show;
    // AffecteRubriqueNQAvecTabValeur does nothing without it.
    st.bEnreg = true;
}

void CTransaction::SetValeurMemoAvantModif(int, const void* pData, unsigned nTaille) {
    if (!m_bGestion) return;
    // Memos are taken in the order the engine gives them.
    const auto* p = static_cast<const uint8_t*>(pData);
    _ValeursCibles().tabMemos.emplace_back(p, p + (p ? nTaille : 0));
}

void CTransaction::SetInfoMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) {
    if (!m_bGestion || nMemo < 0) return;
    auto& tab = _ValeursCibles().tabInfoMemos;
    // Fills skipped positions with null pointers so that the entry lands at its own index: with an
    // empty table and nMemo 2, entries 0 and 1 are null and the data goes to 2. Readers must
    // therefore test each entry.
    if (tab.size() < static_cast<size_t>(nMemo)) tab.resize(static_cast<size_t>(nMemo));
    const auto* p = static_cast<const uint8_t*>(pData);
    tab.push_back(std::make_unique<std::vector<uint8_t>>(p, p + (p ? nTaille : 0)));
}

void CTransaction::AffecteRubriqueNQAvecTabValeur(const wchar_t* pszFichier) {
    if (!m_stAvant.bEnreg || !m_piContexte) return;
    const SValeursAvant& st = m_stAvant;
    m_piContexte->vbHSetEnregAvant(pszFichier, st.tabEnreg.data(), static_cast<unsigned>(st.tabEnreg.size()),
                                   st.tabInfo.data(), static_cast<unsigned>(st.tabInfo.size()));
    // Memos are numbered by their place in tabMemos. The extra information is passed on only where
    // an entry exists at the same index and is not null.
    for (size_t i = 0; i < st.tabMemos.size(); ++i) {
        m_piContexte->vbHSetMemoAvant(pszFichier, static_cast<int>(i), st.tabMemos[i].data(),
                                      static_cast<unsigned>(st.tabMemos[i].size()));
        if (i < st.tabInfoMemos.size() && st.tabInfoMemos[i])
            m_piContexte->vbHSetInfoMemoAvant(pszFichier, static_cast<int>(i), st.tabInfoMemos[i]->data(),
                                              static_cast<unsigned>(st.tabInfoMemos[i]->size()));
    }
}

void CTransaction::LibereValeursAvant() { m_stAvant = SValeursAvant{}; }

INQDataSourceDescription* CTransaction::piNouvelleDescriptionFichier() {
    if (!m_piLibShop) return nullptr;
    _CXErrorModule14 e;
    auto* pi = static_cast<INQDataSourceDescription*>(m_piLibShop->pQueryInterface(
        74, TRS_COMPOSANTE_MOTEUR, 0x130001, 1, L"NQDataSourceDescription", TRS_MODULE, &e));
    // The added reference belongs to the caller, who must release it. Null is returned when there
    // is no component source or the query gives nothing.
    if (pi) pi->vAddRef();
    return pi;
}

INQItemDescription* CTransaction::piNouvelleDescriptionRubrique() {
    if (!m_piLibShop) return nullptr;
    _CXErrorModule14 e;
    auto* pi = static_cast<INQItemDescription*>(
        m_piLibShop->pQueryInterface(75, TRS_COMPOSANTE_MOTEUR, 0x1B0001, 1, L"NQItemDescription", TRS_MODULE, &e));
    if (pi) pi->vAddRefDescription();
    return pi;
}

INQTransactionUtils* CTransaction::piGetUtilitaires() {
    if (!m_piLibShop) return nullptr;
    _CXErrorModule14 e;
    auto* pi = static_cast<INQTransactionUtils*>(
        m_piLibShop->pQueryInterface(79, TRS_COMPOSANTE_MOTEUR, 1, 1, L"NQTransactionUtils", TRS_MODULE, &e));
    // As with the descriptions, the caller receives a reference to release; sGetMotDePasse does so
    // after use.
    if (pi) pi->vAddRef();
    return pi;
}

std::wstring CTransaction::sGetMotDePasse(const wchar_t* pszFichier) {
    std::wstring s;
    if (INQTransactionUtils* pi = piGetUtilitaires()) {
        // Copied into s before the release, since the returned text may not outlive the object
        // that gave it. No password, or no utilities object, gives an empty string.
        if (const wchar_t* psz = pi->vpszGetMotDePasse(m_piContexte, pszFichier, ACCES_MOT_DE_PASSE)) s = psz;
        pi->vRelease();
    }
    return s;
}

// Never returns null: when the name cannot be resolved, the new object is kept and returned all
// the same, and _pclGetFichierValeur recognises it by its empty source path. A resolved file that
// is already in the table gives the existing object, and the new one is deleted. The table owns
// what is returned.
CFichierValeur* CTransaction::pclGetFichierValeurFromLogical(const wchar_t* pszNomLogique) {
    auto* p = new CFichierValeur(this);
    const bool b = p->bCreeDepuisNomLogique(pszNomLogique);
    if (b)
        for (CFichierValeur* pAutre : m_tabFichierValeur)
            if (pAutre->bEstAssocieAuMemeFichier(p)) {
                delete p;
                return pAutre;
            }
    m_tabFichierValeur.push_back(p);
    return p;
}

// Path and GUID are enough to search the table, so an object is made only when none matches.
// Unlike the lookup by logical name, a failure gives null, leaves the table unchanged and copies
// the engine's error when there is one.
CFichierValeur* CTransaction::pclGetFichierValeurFromPhysical(const wchar_t* pszChemin, const uint8_t abyGUID[16],
                                                              const wchar_t* pszNomLogique, CXError* pclErreur) {
    for (CFichierValeur* p : m_tabFichierValeur)
        if (p->bEstAssocieAuFichierPhysique(pszChemin, abyGUID)) return p;
    auto* p = new CFichierValeur(this);
    if (!p->bCreeDepuisNomPhysique(pszChemin, pszNomLogique)) {
        if (pclErreur && m_piContexte)
            if (CXError* pe = m_piContexte->vpclGetLastError()) pclErreur->Copy(*pe);
        delete p;
        return nullptr;
    }
    m_tabFichierValeur.push_back(p);
    return p;
}

void CTransaction::_FreeTableFichierValeur() {
    // Pointers handed out by the two lookups are invalid after this, so operations that might
    // still use them must be gone.
    for (CFichierValeur* p : m_tabFichierValeur) delete p;
    m_tabFichierValeur.clear();
}

int CTransaction::bAnnuleTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation) {
    m_clDerniereErreur.RAZ();
    if (!_bPrendContexte(piContexte)) return 0;
    CTravail travail(this);
    const bool b = _bAnnuleTransactionInterrompues(pszFichierOperation);
    // The group is closed first, whatever the rollback gave; success needs both.
    return travail.bFin() && b ? 1 : 0;
}

namespace {
std::wstring sSansBlancs(const std::wstring& s) {
    size_t d = 0, f = s.size();
    while (d < f && std::iswspace(s[d])) ++d;
    while (f > d && std::iswspace(s[f - 1])) --f;
    return s.substr(d, f - d);
}
// Compares without regard to case. Both strings must end together: \"ab\" against \"abc\" stops at
// index 2, where b still has a character, and is unequal.
bool bEgalI(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return i == a.size() && !b[i];
}
}  // namespace

// Tells whether operations on the file are to be logged; without a list, every named file is. The
// first matching element decides, and its minus excludes the file. A file not listed is managed
// only if the list holds an exclusion: with L"-A" file B is managed, with L"A" it is not, and with
// L"A,-B" file C is.
int CTransaction::bGestionActive(const wchar_t* pszFichier) {
    if (!m_bGestion || !pszFichier || !*pszFichier) return 0;
    if (m_sListeFichiers.empty()) return 1;
    bool bExclusion = false;
    size_t nDebut = 0;
    while (nDebut <= m_sListeFichiers.size()) {
        size_t nFin = m_sListeFichiers.find(L',', nDebut);
        if (nFin == std::wstring::npos) nFin = m_sListeFichiers.size();
        std::wstring sElement = sSansBlancs(m_sListeFichiers.substr(nDebut, nFin - nDebut));
        bool bMoins = false;
        if (!sElement.empty() && sElement[0] == L'-') {
            sElement.erase(0, 1);
            bMoins = bExclusion = true;
        }
        if (bEgalI(sElement, pszFichier)) return bMoins ? 0 : 1;
        nDebut = nFin + 1;
    }
    return bExclusion ? 1 : 0;
}

// Looks through the log records of the current transaction for one on this record number and file.
// The search moves the log's current record, so code that needs a certain record must read it
// again by number, as the operations do.
int CTransaction::bEnregEnTransaction(const wchar_t* pszFichier, int64_t llNumEnr) {
    if (m_nIDTransaction == -1) return 0;
    // With logging off the log is not searched, and the record is taken to be in the transaction.
    if (!m_bGestion) return 1;
    CFichierOperation* pJournal = m_pclFichierOperation;
    if (!pJournal || !pJournal->bEstOuvert() || !pszFichier) return 0;
    m_bGestion = 0;
    const int nLongueur = static_cast<int>(std::wcslen(pszFichier));
    bool bTrouve = false;
    for (bool b = pJournal->bhLitRecherchePremier(L"IDTransaction", m_nIDTransaction);
         b && !bTrouve && pJournal->bhTrouve() && pJournal->nGetIDTransaction() == m_nIDTransaction;
         b = pJournal->bhLitSuivant(L"IDTransaction")) {
        // The number is compared first, so the file name is fetched only for records that can
        // match.
        if (pJournal->llGetNumEnr() != llNumEnr) continue;
        std::wstring sNom;
        pJournal->GetNomFichier(&sNom);
        bTrouve = CXYString<wchar_t>::__s_nCompareSouple(sNom.c_str(), static_cast<int>(sNom.size()), pszFichier,
                                                          nLongueur, CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
    }
    m_bGestion = 1;
    return bTrouve ? 1 : 0;
}

int CTransaction::nChercheTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                                                  wchar_t* pszPoste, int nTaillePoste) {
    m_clDerniereErreur.RAZ();
    if (!_bPrendContexte(piContexte)) return 0;
    std::wstring sPoste;
    const int n = _nChercheTransactionInterrompues(pszFichierOperation, &sPoste);
    // The buffer is written only when the search did not give -1. The name is cut to fit and
    // always ended: a size of 4 turns \"ABCDEF\" into \"ABC\" and a zero.
    if (n != -1 && pszPoste && nTaillePoste > 0) {
        const size_t nCopie = std::min(sPoste.size(), static_cast<size_t>(nTaillePoste - 1));
        std::wmemcpy(pszPoste, sPoste.c_str(), nCopie);
        pszPoste[nCopie] = 0;
    }
    return n;
}

void CTransaction::FixeHPoste(const wchar_t* pszPoste) { m_sPoste = pszPoste ? pszPoste : L""; }

int CTransaction::bSetPointDeSauvegarde() {
    if (!m_bGestion) return 1;
    // A savepoint may be the first thing recorded, so the pending start record is written before
    // it.
    if (!_bCheckTransactionDebut()) return 0;
    if (m_nIDTransaction == -1) return 1;
    CFichierOperation* pJournal = m_pclFichierOperation;
    m_bGestion = 0;
    _CXErrorModule14 clErreur;
    // The log object is shared with the operations and an add writes the fields it holds, so each
    // one is set anew. Otherwise the savepoint would carry the file, value or GUID of the last
    // operation.
    pJournal->SetImbrique(false);
    pJournal->SetIDTransaction(m_nIDTransaction);
    pJournal->SetHPoste(m_sPoste.c_str());
    pJournal->SetTypeOperation(CFichierOperation::TYPE_POINT_SAUVEGARDE);
    pJournal->bSetNomFichier(L"", nullptr);
    // A savepoint concerns no record; bAjouteDebloquageEnregTransaction skips numbers of 0 or
    // less.
    pJournal->SetNumEnr(-1);
    pJournal->SetIDEnregSauve(0);
    pJournal->bSetRepEtNomPhysiqueFichier(L"", nullptr);
    const uint8_t abyVide[16] = {};
    pJournal->SetGUID(abyVide);
    pJournal->SetbEffectuee(true);
    const bool b = pJournal->bHAjoute(&clErreur);
    // Restored before the result is looked at, so that the failure path also leaves logging on.
    m_bGestion = 1;
    if (!b) {
        m_clDerniereErreur.Copy(clErreur);
        m_clDerniereErreur.ChangeUserError(&gstMyModuleInfo14, TRSERR_POINT_SAUVEGARDE);
        m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS146");
        return 0;
    }
    return 1;
}
