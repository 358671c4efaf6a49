/*
 * Carries out the logging, undo and redo of single record operations. The before-step looks up the
 * value file's path and GUID, adds a log record and, where old content will be needed, saves it in
 * the value file and writes the value's number into the record. The after-step or Cancel finds
 * that record again by the number kept at its creation. Undo and redo go through the same value
 * file, found by path and GUID once these are known and by logical name before that. The log and
 * value file objects belong to the transaction, so it must outlive the operations made for it.
 */
#include "transactions/transaction/Operation.h"

#include <cstring>

#include "base/abi/INQContext.h"
#include "base/errors/XError.h"
#include "transactions/module/ErreurModule14.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/FichierValeur.h"
#include "transactions/transaction/Transaction.h"

namespace {

// The engine's error after a failed call: its own object when it keeps one,
// else the module's error of the kind given, with the engine's code in the
// debug texts.
void ErreurMoteur(INQContextExtended* pi, CXError* pclErreur, unsigned nErreurModule) {
    // Without an error object there is nothing to fill, so callers may pass on a null pclErreur
    // unchecked.
    if (!pclErreur) return;
    const int nCode = pi ? pi->vnGetLastErrorCode() : 0;
    if (CXError* pe = pi ? pi->vpclGetLastError() : nullptr) {
        pclErreur->Copy(*pe);
        return;
    }
    pclErreur->SetUserError(&gstMyModuleInfo14, nErreurModule);
    pclErreur->AddDebugMessagePrintf(L"engine error %d", nCode);
}

}  // namespace

// Types 3 and 16 both give a modify. An unknown type still gives a usable object: the base class,
// whose before-step writes no log record and whose undo and redo succeed without doing anything.
COperationBase* COperationBase::pclNewOperation(CTransaction* pclTransaction, int nType, const wchar_t* pszFichier,
                                                int64_t llNumEnr) {
    switch (nType) {
        case TYPE_AJOUTE: return new COperationAjoute(pclTransaction, nType, pszFichier, llNumEnr);
        case TYPE_MODIFIE:
        case TYPE_MODIFIE2: return new COperationModifie(pclTransaction, nType, pszFichier, llNumEnr);
        case TYPE_RAYE: return new COperationRaye(pclTransaction, nType, pszFichier, llNumEnr);
        case TYPE_SUPPRIME: return new COperationSupprime(pclTransaction, nType, pszFichier, llNumEnr);
        default: return new COperationBase(pclTransaction, nType, pszFichier, llNumEnr);
    }
}

COperationBase::COperationBase(CTransaction* pclTransaction, int nType, const wchar_t* pszFichier, int64_t llNumEnr)
    : m_nType(nType),
      m_sFichier(pszFichier ? pszFichier : L""),
      m_llNumEnr(llNumEnr),
      m_piContexte(pclTransaction->piGetContexte()),
      m_pclTransaction(pclTransaction) {
    // Taken now because the log object is shared: a later read or add moves its current record,
    // and the number could no longer be asked for.
    if (CFichierOperation* pJournal = pclTransaction->pclGetFichierOperation())
        m_llEnregJournal = pJournal->bEstOuvert() ? pJournal->llhNumEnr() : -1;
}

// Deleting the redo value goes through the transaction's value files, so an operation must be
// destroyed before they are.
COperationBase::~COperationBase() { SupprimeValeurPourRedo(); }

// Once the path set here is not empty, _pclGetFichierValeur looks for the value file by path and
// GUID instead of by logical name. All 16 bytes are copied without a check, so abyGUID may not be
// null.
void COperationBase::SetLocalisationValeurSauve(const wchar_t* pszChemin, const uint8_t abyGUID[16],
                                                int64_t llValeur) {
    m_llValeurSauve = llValeur;
    m_sChemin = pszChemin ? pszChemin : L"";
    std::memcpy(m_abyGUID, abyGUID, 16);
}

CFichierValeur* COperationBase::_pclGetFichierValeur(CXError* pclErreur) {
    if (!m_sChemin.empty())
        return m_pclTransaction->pclGetFichierValeurFromPhysical(m_sChemin.c_str(), m_abyGUID, m_sFichier.c_str(),
                                                                 pclErreur);
    CFichierValeur* p = m_pclTransaction->pclGetFichierValeurFromLogical(m_sFichier.c_str());
    // A value file whose source the engine does not know serves nothing.
    return p && !p->sGetCheminSource().empty() ? p : nullptr;
}

// Fills in path and GUID so that the log record can name the value file before anything is saved.
// When no value file is found both stay as they were, and the record is written all the same.
void COperationBase::_RecupInfoPhysiqueFichier() {
    m_llValeurSauve = 0;
    CFichierValeur* p = _pclGetFichierValeur(nullptr);
    if (!p) return;
    std::memcpy(m_abyGUID, p->pbyGetGUID(), 16);
    m_sChemin = p->sGetCheminSource();
}

// Saves the record's present content and leaves the value's number in m_llValeurSauve, which stays
// 0 on any failure. The lock covers both the opening or creation of the value file and the write
// into it, so each way out after bLOCK must unlock.
bool COperationBase::_bSauveContenuFichier(CXError* pclErreur) {
    m_llValeurSauve = 0;
    CFichierValeur* p = _pclGetFichierValeur(pclErreur);
    if (!p || !p->bLOCK(pclErreur)) return false;
    if (!p->bHDecritOuvreEtCreationSiInexistant(pclErreur)) {
        p->UNLOCK();
        return false;
    }
    // A separate error object, copied to the caller's only when the save failed.
    _CXErrorModule14 clErreur;
    const bool b = p->bFichierVersValeur(0, &m_llValeurSauve, &clErreur);
    p->UNLOCK();
    if (!b) {
        if (pclErreur) pclErreur->Copy(clErreur);
        return false;
    }
    std::memcpy(m_abyGUID, p->pbyGetGUID(), 16);
    m_sChemin = p->sGetCheminSource();
    return true;
}

bool COperationBase::_bSauveContenuFichierAvantUndo(CXError* pclErreur) {
    CFichierValeur* p = _pclGetFichierValeur(pclErreur);
    if (!p || !p->bHDecritOuvreEtCreationSiInexistant(pclErreur)) return false;
    // A second undo would overwrite m_llValeurRedo and leave the earlier value in the file with no
    // number pointing to it, so that value is deleted first.
    SupprimeValeurPourRedo();
    _CXErrorModule14 clErreur;
    return p->bEnregFichierVersValeur(m_llNumEnr, &m_llValeurRedo, &clErreur);
}

// Writes the value numbered m_llValeurSauve over the existing record m_llNumEnr. Undo and redo
// share it: redo first puts the redo value's number into m_llValeurSauve. For a record that was
// deleted, _bRestaureContenuFichierAvantSuppression is used instead.
bool COperationBase::_bModifieSourceDepuisValeur(CXError* pclErreur) {
    CFichierValeur* p = _pclGetFichierValeur(pclErreur);
    if (!p) {
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"OPB288");
        return false;
    }
    if (!p->bHDecritEtOuvreSiNecessaire()) {
        ErreurMoteur(m_piContexte, pclErreur, TRSERR_CONTEXTE);
        if (pclErreur) {
            pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
            pclErreur->AddDebugMessageNoFormat(L"OPB299");
        }
        return false;
    }
    if (!p->bValeurVersFichier(m_llValeurSauve, m_llNumEnr, m_bImbrique)) {
        ErreurMoteur(m_piContexte, pclErreur, TRSERR_ANNULATION);
        if (pclErreur) {
            pclErreur->AddDebugMessagePrintf(L"Fic=<%s>", m_sChemin.c_str());
            pclErreur->AddDebugMessageNoFormat(L"OPB312");
        }
        return false;
    }
    return true;
}

bool COperationBase::_bRestaureContenuFichierAvantSuppression(CXError* pclErreur) {
    // Returns false so that a failed check can set its error and leave in one statement.
    auto erreur = [&](const wchar_t* pszDebug) {
        if (pclErreur) {
            pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
            pclErreur->AddDebugMessageNoFormat(pszDebug);
        }
        return false;
    };
    // Saved values have numbers above 0; 0 means that none was taken. Here that is an error, so
    // callers for which a missing value is normal test for it beforehand.
    if (m_llValeurSauve <= 0) return erreur(L"OPB333");
    CFichierValeur* p = _pclGetFichierValeur(pclErreur);
    if (!p) return erreur(L"OPB338");
    if (!p->bLOCK(pclErreur)) return false;
    if (!p->bHDecritEtOuvreSiNecessaire()) {
        p->UNLOCK();
        return erreur(L"OPB349");
    }
    // The call receives the address of a copy, so m_llNumEnr keeps the logged number whatever is
    // written there.
    int64_t llEnr = m_llNumEnr;
    const bool b = p->bRemetValeurSupprimeeDansFichier(m_llValeurSauve, &llEnr, m_bImbrique);
    p->UNLOCK();
    if (!b) {
        ErreurMoteur(m_piContexte, pclErreur, TRSERR_ANNULATION);
        if (pclErreur) {
            pclErreur->AddDebugMessageNoFormat(L"OPB360");
            pclErreur->AddDebugMessagePrintf(L"Fic=<%s>", m_sChemin.c_str());
        }
    }
    return b;
}

// Fills the shared log object field by field, then adds it as one record, not yet marked done. In
// _bCreeOperationPuisSauve the value number logged here is still 0, because
// _RecupInfoPhysiqueFichier has just reset it.
bool COperationBase::_bCreeOperation(CXError* pclErreur) {
    CFichierOperation* pJournal = m_pclTransaction->pclGetFichierOperation();
    if (!pJournal) return false;
    pJournal->SetIDTransaction(m_pclTransaction->nGetIDTransaction());
    pJournal->SetHPoste(m_pclTransaction->sGetPoste().c_str());
    pJournal->SetTypeOperation(m_nType);
    pJournal->SetbEffectuee(false);
    if (!pJournal->bSetNomFichier(m_sFichier.c_str(), pclErreur)) return false;
    pJournal->SetNumEnr(m_llNumEnr);
    pJournal->SetIDEnregSauve(m_llValeurSauve);
    if (!pJournal->bSetRepEtNomPhysiqueFichier(m_sChemin.c_str(), pclErreur)) return false;
    pJournal->SetGUID(m_abyGUID);
    pJournal->SetImbrique(m_bImbrique != 0);
    if (!pJournal->bHAjoute(pclErreur)) {
        ErreurMoteur(m_piContexte, pclErreur, TRSERR_OPERATION);
        return false;
    }
    // Read straight after the add, while the new record is still the current one. Marking done,
    // cancelling and the nesting code find the record again by this number.
    m_llEnregOperation = pJournal->llhNumEnr();
    return true;
}

// The log record first, naming the value file but no value yet; then the
// save; then the value's number into the record. Saved the other way round,
// a process stopped between creating the value file and adding the record
// would leave a value file that no log record names and no recovery finds.
// A record without a value number is not undone (the engine's write comes
// after this hook).
bool COperationBase::_bCreeOperationPuisSauve(CXError* pclErreur) {
    _RecupInfoPhysiqueFichier();
    if (!_bCreeOperation(pclErreur)) return false;
    // Cancel removes the record just added, so a refused operation leaves no trace in the log.
    if (!_bSauveContenuFichier(pclErreur)) {
        Cancel();
        return false;
    }
    // The record is read again by number before the change, so that the update does not depend on
    // where the log stands after the save.
    CFichierOperation* pJournal = m_pclTransaction->pclGetFichierOperation();
    if (pJournal->bhLitAt(m_llEnregOperation) && pJournal->bhTrouve()) {
        pJournal->SetIDEnregSauve(m_llValeurSauve);
        if (pJournal->bHModifie()) return true;
    }
    ErreurMoteur(m_piContexte, pclErreur, TRSERR_OPERATION);
    // Cancel deletes the value that the log record names, but the update naming this one has just
    // failed. The value is therefore deleted here by its own number, after ErreurMoteur has picked
    // up the engine's error and before further calls can replace it.
    if (CFichierValeur* p = _pclGetFichierValeur(nullptr)) p->bhSupprimeValeur(m_llValeurSauve);
    m_llValeurSauve = 0;
    Cancel();
    return false;
}

// Without a log record (number 0) nothing is marked, and a failed read or update is not reported
// to the caller.
void COperationBase::_EnregistreOperation() {
    CFichierOperation* pJournal = m_pclTransaction->pclGetFichierOperation();
    if (!pJournal || m_llEnregOperation <= 0 || !pJournal->bhLitAt(m_llEnregOperation)) return;
    pJournal->SetbEffectuee(true);
    pJournal->bHModifie();
}

void COperationBase::Cancel() {
    CFichierOperation* pJournal = m_pclTransaction->pclGetFichierOperation();
    if (!pJournal || m_llEnregOperation <= 0 || !pJournal->bhLitAt(m_llEnregOperation)) return;
    // The number is cleared only once the record is gone: a second Cancel then does nothing, while
    // one after a failed delete tries again.
    if (pJournal->bhSupprimeAvecValeur(nullptr)) m_llEnregOperation = 0;
}

// The number is forgotten even when the value file cannot be opened, so the delete is attempted
// once at most. With 0 the value file is not even looked up, which keeps the destructor cheap for
// operations never undone.
void COperationBase::SupprimeValeurPourRedo() {
    if (m_llValeurRedo == 0) return;
    if (CFichierValeur* p = _pclGetFichierValeur(nullptr))
        if (p->bHDecritEtOuvreSiNecessaire()) p->bhSupprimeValeur(m_llValeurRedo);
    m_llValeurRedo = 0;
}

int COperationBase::_nEtatEnreg(CXError* pclErreur) {
    CFichierValeur* p = _pclGetFichierValeur(pclErreur);
    int nEtat = -1;
    // nEtat starts at -1, so a missing value file, a failed call and a state left unset all give
    // the same answer: unknown.
    if (!p || !m_piContexte->vbHEtat(&nEtat, p->sGetNomSource().c_str(), m_llNumEnr)) return -1;
    return nEtat;
}

bool COperationBase::bAjouteDebloquageEnregTransaction(CTableEnregALiberer* pclTable) {
    // An operation without a file or with a record number of 0 or less, such as a savepoint logged
    // with -1, has nothing to unlock and counts as success. False means that the record exists but
    // its value file could not be found.
    if ((m_sChemin.empty() && m_sFichier.empty()) || m_llNumEnr <= 0) return true;
    CFichierValeur* p = _pclGetFichierValeur(nullptr);
    if (!p) return false;
    pclTable->AjouteEnregALiberer(p, m_llNumEnr);
    return true;
}

CFichierValeur* COperationBase::_pclFichierValeurExige(CXError* pclErreur) {
    CFichierValeur* p = _pclGetFichierValeur(pclErreur);
    if (!p && pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
        pclErreur->AddDebugMessageNoFormat(L"OAJ60");
    }
    return p;
}

bool COperationBase::_bSupprimeDansFichierOrigine(CFichierValeur* p, CXError* pclErreur) {
    // p is used unchecked: callers get it from _pclFichierValeurExige and stop when it is null.
    if (!p->bhSupprimeDansFichierOrigine(m_llNumEnr)) {
        ErreurMoteur(m_piContexte, pclErreur, TRSERR_ANNULATION);
        if (pclErreur) pclErreur->AddDebugMessagePrintf(L"OAJ75:Undo m_llRecNum=%d", static_cast<int>(m_llNumEnr));
        return false;
    }
    return true;
}

bool COperationBase::_bRestaureAvantSuppression(CXError* pclErreur) {
    if (!_bRestaureContenuFichierAvantSuppression(pclErreur)) {
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"OSU49::vbUndo");
        return false;
    }
    return true;
}

// ---- Add ----

bool COperationAjoute::bAvant(CXError* pclErreur) {
    // An added record has no earlier content, so the log record carries only the file, the record
    // number and a value number of 0.
    _RecupInfoPhysiqueFichier();
    return _bCreeOperation(pclErreur);
}

bool COperationAjoute::vbUndo(CXError* pclErreur) {
    CFichierValeur* p = _pclFichierValeurExige(pclErreur);
    if (!p) return false;
    // Undone already, or never written (a process that stopped before the
    // write): nothing left to delete.
    const int nEtat = _nEtatEnreg(pclErreur);
    // State 4 (deleted) or 0 (never written) ends here as a success. State 1 goes on to the
    // delete, and so does -1, since an unknown state does not prove that the record is gone.
    if (nEtat >= 0 && nEtat != 1) return true;
    // No redo value while recovering: nobody will redo a dead process's
    // transaction.
    if (!m_pclTransaction->bRecuperationEnCours() && !_bSauveContenuFichierAvantUndo(pclErreur)) return false;
    return _bSupprimeDansFichierOrigine(p, pclErreur);
}

bool COperationAjoute::vbRedo(CXError* pclErreur) {
    // No redo value means that the undo deleted nothing or ran during recovery, so there is no
    // record to bring back.
    if (m_llValeurRedo == 0) return true;
    // The restore reads m_llValeurSauve, so the redo value takes its place. m_llValeurRedo keeps
    // the number too, and the value is deleted by the next undo's save or by the destructor.
    m_llValeurSauve = m_llValeurRedo;
    return _bRestaureAvantSuppression(pclErreur);
}

// ---- Modify ----

bool COperationModifie::bAvant(CXError* pclErreur) {
    // A modify whose content before could not be saved could never be
    // undone: refused, as a cross-out is.
    return _bCreeOperationPuisSauve(pclErreur);
}

bool COperationModifie::vbUndo(CXError* pclErreur) {
    // The content about to be overwritten is what a redo will need, so it is saved before the old
    // content is written back. If that save fails, the undo stops with the record untouched.
    if (!m_pclTransaction->bRecuperationEnCours() && !_bSauveContenuFichierAvantUndo(pclErreur)) return false;
    if (!_bModifieSourceDepuisValeur(pclErreur)) {
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"OMO47:Undo");
        return false;
    }
    return true;
}

bool COperationModifie::vbRedo(CXError* pclErreur) {
    if (m_llValeurRedo == 0) return true;
    // _bModifieSourceDepuisValeur writes the value that m_llValeurSauve names; from here on that
    // is the content the undo replaced.
    m_llValeurSauve = m_llValeurRedo;
    if (!_bModifieSourceDepuisValeur(pclErreur)) {
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"OMO73:Redo");
        return false;
    }
    return true;
}

// ---- Cross-out ----

bool COperationRaye::bAvant(CXError* pclErreur) { return _bCreeOperationPuisSauve(pclErreur); }

bool COperationRaye::vbUndo(CXError* pclErreur) {
    // No redo value is taken here: this class keeps the base vbRedo, which does nothing.
    if (!_bModifieSourceDepuisValeur(pclErreur)) {
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"COperationRaye::vbUndo");
        return false;
    }
    return true;
}

// ---- Delete ----

bool COperationSupprime::bAvant(CXError* pclErreur) {
    int nEtat = 0;
    // Only a state read successfully as 4 skips the save. When the state cannot be read, the
    // content is saved as for a live record.
    if (m_piContexte->vbHEtat(&nEtat, m_sFichier.c_str(), m_llNumEnr) && nEtat == 4) {
        // Already deleted: nothing to save, nothing to put back.
        _RecupInfoPhysiqueFichier();
        return _bCreeOperation(pclErreur);
    }
    return _bCreeOperationPuisSauve(pclErreur);
}

bool COperationSupprime::vbUndo(CXError* pclErreur) {
    // The before-step logged a record that was already deleted and saved no value, so there is
    // nothing to put back.
    if (m_llValeurSauve <= 0) return true;
    if (m_pclTransaction->bRecuperationEnCours()) {
        // A record live at its number is back already: the undo of a process
        // that stopped before marking it, or a delete that never took place
        // (no add gives a deleted record's number to another record).
        const int nEtat = _nEtatEnreg(pclErreur);
        if (nEtat == 1 || nEtat == 0) return true;
    }
    return _bRestaureAvantSuppression(pclErreur);
}

bool COperationSupprime::vbRedo(CXError* pclErreur) {
    CFichierValeur* p = _pclFichierValeurExige(pclErreur);
    if (!p) return false;
    // The content saved before the first delete is still named by m_llValeurSauve, so this delete
    // can be undone again without a new save.
    return _bSupprimeDansFichierOrigine(p, pclErreur);
}
