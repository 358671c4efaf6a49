// The end of a transaction: commit (release of its log records and record
// locks), cancel (its operations undone from the last back, then the same
// release), the repair of a failed rollback, the deferred end, and the
// search and rollback of interrupted transactions, whose owner stopped.
//
// The commit point of a full release is the start record marked not
// effective, under the log's lock file: from then on the transaction's
// changes stand, and a process that finds the start record of a stopped
// owner so marked only finishes the release. A rollback marks the start
// record last too, once every operation is undone, so the mark means in
// both cases that nothing is left to undo.
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <thread>

#include "base/abi/INQContext.h"
#include "base/errors/XError.h"
#include "transactions/module/ErreurModule14.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/FichierValeur.h"
#include "transactions/transaction/Operation.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/detail/OutilsFichiers.h"

namespace {

constexpr unsigned FLAG_PARTIEL = 0x10000;    // up to the last savepoint; the transaction stays
constexpr unsigned OPTION_FIN_DIFFEREE = 0x10;  // begin option: the deferred end

bool bFichierExiste(const std::wstring& s) {
    std::string u;
    for (wchar_t c : s) {
        const auto n = static_cast<uint32_t>(c);
        if (n < 0x80) {
            u += static_cast<char>(n);
        } else if (n < 0x800) {
            u += static_cast<char>(0xC0 | (n >> 6));
            u += static_cast<char>(0x80 | (n & 0x3F));
        } else if (n < 0x10000) {
            u += static_cast<char>(0xE0 | (n >> 12));
            u += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
            u += static_cast<char>(0x80 | (n & 0x3F));
        } else {
            u += static_cast<char>(0xF0 | (n >> 18));
            u += static_cast<char>(0x80 | ((n >> 12) & 0x3F));
            u += static_cast<char>(0x80 | ((n >> 6) & 0x3F));
            u += static_cast<char>(0x80 | (n & 0x3F));
        }
    }
    struct stat st;
    return ::stat(u.c_str(), &st) == 0;
}

// Operation types whose records a rollback undoes.
bool bTypeAnnulable(int nType) {
    return nType == COperationBase::TYPE_AJOUTE || nType == COperationBase::TYPE_MODIFIE ||
           nType == COperationBase::TYPE_MODIFIE2 || nType == COperationBase::TYPE_RAYE ||
           nType == COperationBase::TYPE_SUPPRIME;
}

}  // namespace

void CTransaction::_ErreurJournal(unsigned nErreur, const wchar_t* pszDebug) {
    m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, nErreur);
    if (pszDebug) m_clDerniereErreur.AddDebugMessageNoFormat(pszDebug);
}

int CTransaction::_nAvantFin() {
    m_clDerniereErreur.RAZ();
    if (m_bDebutEnAttente) {
        // Nothing recorded: the log object goes at once, so that an idle
        // object holds no context.
        m_bDebutEnAttente = 0;
        _ReleaseFichierOperation();
        return 1;
    }
    if (m_nIDTransaction == -1) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_AUCUNE_TRANSACTION);
        return 0;
    }
    if (!m_pclFichierOperation) return 1;
    return -1;
}

void CTransaction::_TermineFin(unsigned nFlags) {
    if (!(nFlags & FLAG_PARTIEL)) {
        _FreeTableFichierValeur();
        _ReleaseFichierOperation();
        m_nIDTransaction = -1;
    }
    m_bGestion = 1;
}

int CTransaction::_nAvantFinGroupe() {
    const int n = _nAvantFin();
    // Nothing under way any more: the transaction's grouped write ends.
    if (n >= 0 && m_nIDTransaction == -1 && !m_bDebutEnAttente && !_bFermeGroupeTransaction()) return 0;
    return n;
}

bool CTransaction::_bFinGroupeTransaction(unsigned nFlags) {
    // The transaction's writes made durable; a partial end's transaction
    // goes on in a new grouped write.
    const bool b = _bFermeGroupeTransaction();
    if (nFlags & FLAG_PARTIEL) _OuvreGroupeTransaction();
    return b;
}

int CTransaction::bHTransactionFin(unsigned nFlags) {
    if (const int n = _nAvantFinGroupe(); n >= 0) return n;
    m_bGestion = 0;
    // The deferred operations, then the release as for any end: the
    // records left would make the next begin take the committed transaction
    // for an interrupted one. One grouped write, committed at the commit
    // point and where it lets go of what others may take.
    bool b;
    {
        CTravail travail(this);
        b = !(m_nOptions & OPTION_FIN_DIFFEREE) || bEffecuteOperationsEnFin();
        b = b && bLibereEnregEnTransaction(nFlags);
        b = travail.bFin() && b;
    }
    if (!b) {
        m_bGestion = 1;
        return 0;
    }
    b = _bFinGroupeTransaction(nFlags);
    _TermineFin(nFlags);
    return b ? 1 : 0;
}

int CTransaction::bHTransactionAnnule(unsigned nFlags) {
    if (const int n = _nAvantFinGroupe(); n >= 0) return n;
    m_bGestion = 0;
    m_bRollback = 1;
    // The undo of every operation and the release: one grouped write.
    bool b;
    {
        CTravail travail(this);
        b = RollBack(nFlags);
        b = travail.bFin() && b;
    }
    m_bRollback = 0;
    if (!b) {
        m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS257");
        // Blocked by another's lock: the transaction stays, to be cancelled
        // again.
        if (m_clDerniereErreur.nGetUserErrorCode() == TRSERR_BLOCAGE_ANNULATION) {
            m_bGestion = 1;
            return 0;
        }
    }
    if (!_bFinGroupeTransaction(nFlags)) b = false;
    _TermineFin(nFlags);
    return b ? 1 : 0;
}

COperationBase* CTransaction::_pclOperationDuJournal() {
    CFichierOperation* pJournal = m_pclFichierOperation;
    std::wstring sNom, sChemin;
    pJournal->GetNomFichier(&sNom);
    pJournal->GetRepEtNomPhysiqueFichier(&sChemin);
    uint8_t abyGUID[16];
    pJournal->GetGUID(abyGUID);
    COperationBase* p =
        COperationBase::pclNewOperation(this, pJournal->nGetTypeOperation(), sNom.c_str(), pJournal->llGetNumEnr());
    p->SetImbrique(pJournal->bGetImbrique());
    p->SetEnregOperation(pJournal->llhNumEnr());
    p->SetLocalisationValeurSauve(sChemin.c_str(), abyGUID, pJournal->llGetIDEnregSauve());
    return p;
}

bool CTransaction::_bhLitDernierEnregOperation() {
    CFichierOperation* pJournal = m_pclFichierOperation;
    if (!pJournal->bHFiltreI4(L"IDTransaction", m_nIDTransaction)) return false;
    if (pJournal->bhLitDernierAvecFiltre(L"IDOperationNQ")) return true;
    for (int nEssai = 1; pJournal->bAttendBlocage(nEssai); ++nEssai)
        if (pJournal->bhLitRechercheDernier(L"IDTransaction", m_nIDTransaction)) return true;
    _ErreurJournal(TRSERR_ANNULATION, nullptr);
    m_clDerniereErreur.AddDebugMessagePrintf(L"bhLitRechercheDernier, ID=%d", m_nIDTransaction);
    return false;
}

bool CTransaction::_bhLitPrecedentEnregOperation() {
    CFichierOperation* pJournal = m_pclFichierOperation;
    if (pJournal->bEssaisBornes([&] { return pJournal->bhLitPrecedent(L"IDOperationNQ"); })) return true;
    // The walk was lost (the log was walked meanwhile): from the last record
    // again, those undone already being skipped.
    if (m_piContexte->vnGetLastErrorCode() == 70019) return _bhLitDernierEnregOperation();
    return false;
}

void CTransaction::_FinParcourtEnregOperation() { m_pclFichierOperation->bHDesactiveFiltre(); }

void CTransaction::_AnnuleRollBack(std::vector<COperationBase*>& tabDefaites) {
    CFichierOperation* pJournal = m_pclFichierOperation;
    // Undone from the last: redone from the first.
    for (auto it = tabDefaites.rbegin(); it != tabDefaites.rend(); ++it) {
        COperationBase* p = *it;
        p->vbRedo(nullptr);
        if (pJournal->bhLitAt(p->llGetEnregOperation())) {
            pJournal->SetbEffectuee(true);
            pJournal->bHModifie_Lock(nullptr);
        }
        delete p;
    }
    tabDefaites.clear();
}

bool CTransaction::RollBack(unsigned nFlags) {
    CFichierOperation* pJournal = m_pclFichierOperation;
    if (!_bhLitDernierEnregOperation()) return false;
    std::vector<COperationBase*> tabDefaites;
    // The log records undone by this run. A walk lost to an undo starts
    // again from the last record and steps over them: while recovering, a
    // record marked not effective is otherwise undone once more (a deleted
    // record put back again as a new one, which loses the walk again), with
    // no end.
    std::set<int64_t> setDefaits;
    // A failure: the operations undone so far are redone, unless recovering
    // (nobody redoes a stopped process's transaction: what is undone stays
    // undone and marked so, and a later recovery goes on).
    auto echec = [&]() {
        _FinParcourtEnregOperation();
        if (m_bRecuperation) {
            for (COperationBase* p : tabDefaites) delete p;
            tabDefaites.clear();
        } else {
            _AnnuleRollBack(tabDefaites);
        }
        return false;
    };
    while (pJournal->bhTrouve()) {
        if (pJournal->nGetIDTransaction() != m_nIDTransaction) break;
        const bool bDejaDefait = setDefaits.count(pJournal->llhNumEnr()) != 0;
        const bool bEffectuee = pJournal->bGetEffectuee() && !bDejaDefait;
        const int nType = pJournal->nGetTypeOperation();
        // Not effective: its operation failed or was undone already. While
        // recovering, also one whose process stopped between the engine's
        // write and the after-hook: undone when the undo is safe.
        if (!bDejaDefait && (bEffectuee || (m_bRecuperation && bTypeAnnulable(nType)))) {
            COperationBase* p = _pclOperationDuJournal();
            std::wstring sChemin;
            pJournal->GetRepEtNomPhysiqueFichier(&sChemin);
            if (!sChemin.empty() && !bFichierExiste(sChemin)) {
                delete p;
                _FinParcourtEnregOperation();
                for (COperationBase* q : tabDefaites) delete q;
                m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_FICHIER_ABSENT, sChemin.c_str());
                return false;
            }
            if (!bEffectuee && !p->bAnnulableNonEffectuee()) {
                delete p;
            } else {
                _CXErrorModule14 clErreur;
                if (!p->vbUndo(&clErreur)) {
                    const int nCode = m_piContexte->vnGetLastErrorCode();
                    m_clDerniereErreur.Copy(clErreur);
                    // The module's error goes on top of the engine's, whose
                    // text (user and system messages) stays.
                    if (nCode == 70015 || nCode == 70010) {
                        m_clDerniereErreur.ChangeUserError(&gstMyModuleInfo14, TRSERR_BLOCAGE_ANNULATION);
                        m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS1094");
                    } else {
                        m_clDerniereErreur.ChangeUserError(&gstMyModuleInfo14, TRSERR_ANNULATION);
                    }
                    m_clDerniereErreur.AddDebugMessagePrintf(L"TRS = %s ", pJournal->sGetChemin().c_str());
                    m_clDerniereErreur.AddDebugMessagePrintf(L"File = %s ", sChemin.c_str());
                    m_clDerniereErreur.AddDebugMessagePrintf(L"llHNumEnr = %d ",
                                                              static_cast<int>(pJournal->llGetNumEnr()));
                    m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS852");
                    delete p;
                    return echec();
                }
                tabDefaites.push_back(p);
                setDefaits.insert(p->llGetEnregOperation());
                // The log's walk may have been used by the undo: its record
                // again, by number.
                pJournal->bhLitAt(p->llGetEnregOperation());
                pJournal->SetbEffectuee(false);
                _CXErrorModule14 clErreurMarque;
                if (!pJournal->bHModifie_Lock(&clErreurMarque)) {
                    m_clDerniereErreur.Copy(clErreurMarque);
                    _ErreurJournal(TRSERR_ANNULATION, nullptr);
                    m_clDerniereErreur.AddDebugMessagePrintf(L"llHNumEnr = %d ",
                                                              static_cast<int>(p->llGetNumEnr()));
                    m_clDerniereErreur.AddDebugMessageNoFormat(L"TRS871");
                    return echec();
                }
            }
        }
        if (bEffectuee && !bTypeAnnulable(nType)) {
            // A start, savepoint or other record: marked not effective.
            pJournal->SetbEffectuee(false);
            _CXErrorModule14 clErreurMarque;
            if (!pJournal->bHModifie_Lock(&clErreurMarque)) {
                m_clDerniereErreur.Copy(clErreurMarque);
                _ErreurJournal(TRSERR_ANNULATION, L"TRS871");
                return echec();
            }
        }
        if (nType == CFichierOperation::TYPE_POINT_SAUVEGARDE && (nFlags & FLAG_PARTIEL)) break;
        if (!_bhLitPrecedentEnregOperation()) {
            _ErreurJournal(TRSERR_ANNULATION, nullptr);
            m_clDerniereErreur.AddDebugMessagePrintf(L"bhLitPrecedent, ID=%d", m_nIDTransaction);
            return echec();
        }
    }
    for (COperationBase* p : tabDefaites) delete p;
    tabDefaites.clear();
    _FinParcourtEnregOperation();
    return bLibereEnregEnTransaction(nFlags);
}

bool CTransaction::bLibereEnregEnTransaction(unsigned nFlags) {
    CFichierOperation* pJournal = m_pclFichierOperation;
    _CXErrorModule14 clErreur;
    if (!pJournal->bLOCK(&clErreur)) {
        m_clDerniereErreur.Copy(clErreur);
        return false;
    }
    const bool bPartiel = (nFlags & FLAG_PARTIEL) != 0;
    // The transaction's records, from the last back (to the last savepoint
    // for a partial release).
    std::vector<int64_t> tabEnreg;
    int64_t llDebut = 0;
    bool bLu = pJournal->bhRechercheDernier(L"IDTransaction", m_nIDTransaction);
    while (bLu && pJournal->bhTrouve() && pJournal->nGetIDTransaction() == m_nIDTransaction) {
        const int nType = pJournal->nGetTypeOperation();
        const int64_t llEnr = pJournal->llhNumEnr();
        if (nType == CFichierOperation::TYPE_DEBUT) {
            // Kept by a partial release: the operations that follow need it.
            if (!bPartiel) llDebut = llEnr;
        } else {
            tabEnreg.push_back(llEnr);
        }
        if (bPartiel && nType == CFichierOperation::TYPE_POINT_SAUVEGARDE) break;
        bLu = pJournal->bhLitPrecedent(L"IDTransaction");
    }
    bool b = bLu;
    // The commit point: the start record marked, nothing left to undo.
    if (b && llDebut > 0 && pJournal->bhLitAt(llDebut) && pJournal->bGetEffectuee()) {
        pJournal->SetbEffectuee(false);
        // Committed with the first writes of the release (the end's grouped
        // write commits before it closes a value file): a process stopped
        // before leaves a transaction to roll back, one stopped after a
        // committed one for the recovery to release.
        b = pJournal->bHModifie_Lock(&clErreur);
    }
    // The saved values first, then (full release) the value files left
    // empty, and only then the log records: while a value file exists, a
    // log record of the transaction names it, and a process stopped in
    // between leaves what the recovery finds and finishes.
    CTableEnregALiberer clALiberer;
    for (size_t i = 0; b && i < tabEnreg.size(); ++i) {
        if (!pJournal->bhLitAt(tabEnreg[i])) {
            b = false;
            break;
        }
        COperationBase* p = _pclOperationDuJournal();
        p->bAjouteDebloquageEnregTransaction(&clALiberer);
        delete p;
        b = pJournal->bhSupprimeValeur(&clErreur);
    }
    if (b && !bPartiel)
        for (CFichierValeur* p : m_tabFichierValeur)
            if (p->bEstOuvert()) p->_bhFerme(nullptr);
    // The log records deleted, their locks let go once committed and before
    // the log's lock file: a process that finds the log empty deletes it,
    // the next one makes it again with numbers from 1, and a lock still held
    // on one of them would refuse that number's add (while this process
    // waits for the lock file to close the log).
    for (size_t i = 0; b && i < tabEnreg.size(); ++i) {
        b = pJournal->bhLitAt(tabEnreg[i]) && pJournal->bhSupprimeCourant();
        if (b) pJournal->LacheEnregSupprime(tabEnreg[i]);
    }
    if (b && llDebut > 0) {
        b = pJournal->bhSupprime(llDebut);
        if (b) pJournal->LacheEnregSupprime(llDebut);
    }
    pJournal->UNLOCK();
    clALiberer.LibereToutLesEnreg();
    if (!b) {
        // Something of the transaction is left: it stays under way and may
        // be ended again.
        if (clErreur.bEstErreur()) m_clDerniereErreur.Copy(clErreur);
        _ErreurJournal(TRSERR_ANNULATION, nullptr);
        m_clDerniereErreur.AddDebugMessagePrintf(L"bLibereEnregEnTransaction, ID=%d", m_nIDTransaction);
        return false;
    }
    return true;
}

bool CTransaction::bEffecuteOperationsEnFin() {
    CFichierOperation* pJournal = m_pclFichierOperation;
    auto echec = [&]() {
        const int nCode = m_piContexte->vnGetLastErrorCode();
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_LECTURE_DIFFEREE, L"IDTransaction",
                                        L"bhLitRecherchePremier", std::to_wstring(nCode).c_str());
        return false;
    };
    if (!pJournal->bhLitRecherchePremier(L"IDTransaction", m_nIDTransaction)) return echec();
    while (pJournal->bhTrouve() && pJournal->nGetIDTransaction() == m_nIDTransaction) {
        if (!pJournal->bGetEffectuee()) {
            COperationBase* p = _pclOperationDuJournal();
            _CXErrorModule14 clErreur;
            const bool b = p->vbDo(&clErreur);
            delete p;
            if (!b) {
                m_clDerniereErreur.Copy(clErreur);
                return false;
            }
            pJournal->SetbEffectuee(true);
            pJournal->bHModifie();
        }
        if (!pJournal->bhLitSuivant(L"IDTransaction")) return echec();
    }
    return true;
}

bool CTransaction::_bAnnuleTransactionInterrompues(const wchar_t* pszFichierOperation) {
    if (!m_piContexte) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
        return false;
    }
    // Declaring the log a second time would take the live one's place.
    if (m_nIDTransaction != -1 || m_bDebutEnAttente) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_GESTION_INACTIVE);
        return false;
    }
    const int bGestion = m_bGestion;
    m_bGestion = 0;
    std::wstring sChemin;
    TRS_GetNomFichierOperation(pszFichierOperation, &sChemin);
    if (!_bCreeFichierOperation(sChemin)) {
        m_bGestion = bGestion;
        return false;
    }
    if (!m_pclFichierOperation->_bhOuvre() && m_piContexte->vnGetLastErrorCode() == 70016) {
        _ReleaseFichierOperation();
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_OUVERTURE_JOURNAL, sChemin.c_str());
        m_bGestion = bGestion;
        return false;
    }
    m_clDerniereErreur.RAZ();
    const int nIDAvant = m_nIDTransaction;
    bool b = true;
    for (;;) {
        const int nID = m_pclFichierOperation->nChercheTransactionInterrompue();
        if (nID == -1) break;
        if (nID == 0) {
            // The engine failed the search: no identifier to roll back.
            _ErreurJournal(TRSERR_ANNULATION, L"nChercheTransactionInterrompue");
            b = false;
            break;
        }
        m_nIDTransaction = nID;
        m_bRecuperation = m_bRollback = 1;
        // Its start record is current: marked not effective, the stopped
        // owner had passed the commit point (or finished its rollback), and
        // only the release is left.
        const bool bEngage = !m_pclFichierOperation->bGetEffectuee();
        b = bEngage ? bLibereEnregEnTransaction(0) : RollBack(0);
        m_bRecuperation = m_bRollback = 0;
        if (!b) break;
    }
    if (b) {
        m_pclFichierOperation->SupprimeDebutsAbandonnes();
        _SupprimeValeursOrphelines();
    }
    _FreeTableFichierValeur();
    _ReleaseFichierOperation();
    m_nIDTransaction = nIDAvant;
    m_bGestion = bGestion;
    return b;
}

void CTransaction::_SupprimeValeursOrphelines() {
    CFichierOperation* pJournal = m_pclFichierOperation;
    if (!pJournal || !pJournal->bEstOuvert() || !pJournal->bLOCK(nullptr)) return;
    if (pJournal->_bEstVide())
        for (CFichierValeur* p : m_tabFichierValeur) p->SupprimeFichier();
    pJournal->UNLOCK();
}

int CTransaction::_nChercheTransactionInterrompues(const wchar_t* pszFichierOperation, std::wstring* psPoste) {
    if (!m_piContexte) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_CONTEXTE);
        return 0;
    }
    // Declaring the log a second time would take the live one's place.
    if (m_nIDTransaction != -1 || m_bDebutEnAttente) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_GESTION_INACTIVE);
        return 0;
    }
    const int bGestion = m_bGestion;
    m_bGestion = 0;
    std::wstring sChemin;
    TRS_GetNomFichierOperation(pszFichierOperation, &sChemin);
    // The object's log slot: an idle log left there would share its
    // logical name with this one, and lose its description when this one
    // goes.
    if (!_bCreeFichierOperation(sChemin)) {
        m_bGestion = bGestion;
        return 0;
    }
    int n = -1;
    if (!m_pclFichierOperation->_bhOuvre() && m_piContexte->vnGetLastErrorCode() == 70016) {
        m_clDerniereErreur.SetUserError(&gstMyModuleInfo14, TRSERR_OUVERTURE_JOURNAL, sChemin.c_str());
    } else {
        n = m_pclFichierOperation->nChercheTransactionInterrompue();
        if (n != -1 && n != 0 && psPoste) m_pclFichierOperation->GetHPoste(psPoste);
    }
    _ReleaseFichierOperation();
    m_bGestion = bGestion;
    return n;
}
