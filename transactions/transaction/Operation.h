// The operations a transaction logs. An operation object stands for one
// database operation on a managed data file, while it runs (made by the
// before-hook, deleted when it ends) and again whenever its log record is
// processed (rollback, release, deferred end, recovery). It writes the
// operation's log record before the operation, saves what undoing it needs
// in the data file's value file, marks the record done afterwards, and
// knows how to undo the operation, redo an undo and give its record back
// for unlocking. COperationBase is any logged operation that is never
// undone (start, savepoint, unknown types); the four subclasses are the
// add, modify, cross-out and delete.
#pragma once
#include <cstdint>
#include <string>

class CFichierValeur;
class CTableEnregALiberer;
class CTransaction;
class CXError;
class INQContextExtended;

class COperationBase {
public:
    // Operation types of the engine's hooks.
    static constexpr int TYPE_AJOUTE = 0;
    static constexpr int TYPE_MODIFIE = 3;
    static constexpr int TYPE_MODIFIE2 = 16;
    static constexpr int TYPE_RAYE = 18;
    static constexpr int TYPE_SUPPRIME = 21;

    // A new object of the class of the type (owned by the caller), which
    // takes the number of the log's current record (-1 without log).
    static COperationBase* pclNewOperation(CTransaction* pclTransaction, int nType, const wchar_t* pszFichier,
                                           int64_t llNumEnr);
    virtual ~COperationBase();
    COperationBase(const COperationBase&) = delete;
    COperationBase& operator=(const COperationBase&) = delete;

    // Before the operation: saves what is needed and writes the log record
    // (false: the engine refuses the operation).
    virtual bool bAvant(CXError*) { return true; }
    // After it succeeded: the log record marked done.
    virtual void Apres() {}
    // After it failed: its log record (and saved value) deleted, so that
    // nothing takes the operation for one that took place.
    virtual void Cancel();
    virtual bool vbDo(CXError*) { return true; }
    virtual bool vbUndo(CXError*) { return true; }
    virtual bool vbRedo(CXError*) { return true; }

    // Where the saved value lies (an object made again from a log record).
    void SetLocalisationValeurSauve(const wchar_t* pszChemin, const uint8_t abyGUID[16], int64_t llValeur);
    // Adds the operation's record to the records to unlock at the end.
    bool bAjouteDebloquageEnregTransaction(CTableEnregALiberer* pclTable);

    int nGetType() const { return m_nType; }
    int64_t llGetNumEnr() const { return m_llNumEnr; }
    int64_t llGetValeurSauve() const { return m_llValeurSauve; }
    // The log record current when the object was made.
    int64_t llGetEnregJournal() const { return m_llEnregJournal; }
    // The operation's own log record (written by bAvant), 0 when none.
    int64_t llGetEnregOperation() const { return m_llEnregOperation; }
    void SetEnregOperation(int64_t ll) { m_llEnregOperation = ll; }
    void SetImbrique(bool b) { m_bImbrique = b ? 1 : 0; }
    // Whether undoing this record is safe although it was never marked done
    // (a process that stopped between the engine's write and the
    // after-hook): the undo then finds what it needs and does nothing more
    // than the operation did.
    virtual bool bAnnulableNonEffectuee() { return false; }

    COperationBase(CTransaction* pclTransaction, int nType, const wchar_t* pszFichier, int64_t llNumEnr);

protected:

    CFichierValeur* _pclGetFichierValeur(CXError* pclErreur);
    void _RecupInfoPhysiqueFichier();
    bool _bSauveContenuFichier(CXError* pclErreur);
    bool _bSauveContenuFichierAvantUndo(CXError* pclErreur);
    bool _bModifieSourceDepuisValeur(CXError* pclErreur);
    bool _bRestaureContenuFichierAvantSuppression(CXError* pclErreur);
    // The same, the failure noted in pclErreur.
    bool _bRestaureAvantSuppression(CXError* pclErreur);
    // The value file, a context error in pclErreur when there is none.
    CFichierValeur* _pclFichierValeurExige(CXError* pclErreur);
    // Deletes the record from its source file (an undo error when that fails).
    bool _bSupprimeDansFichierOrigine(CFichierValeur* p, CXError* pclErreur);
    bool _bCreeOperation(CXError* pclErreur);
    bool _bCreeOperationPuisSauve(CXError* pclErreur);
    void _EnregistreOperation();
    void SupprimeValeurPourRedo();
    // The state of the record in its data file (1 active, 4 deleted, 32
    // crossed out, 0 never written), through its value file; -1 unknown.
    int _nEtatEnreg(CXError* pclErreur);

    int m_nType;
    std::wstring m_sFichier;
    int64_t m_llNumEnr;
    int64_t m_llValeurSauve = 0;
    int64_t m_llValeurRedo = 0;
    int64_t m_llEnregJournal = -1;
    int64_t m_llEnregOperation = 0;
    std::wstring m_sChemin;
    uint8_t m_abyGUID[16] = {};
    INQContextExtended* m_piContexte;
    CTransaction* m_pclTransaction;
    int m_bImbrique = 0;
};

// An operation of a record whose log record is marked done after it, and
// which can be undone unmarked once its value before was saved.
class COperationEnreg : public COperationBase {
public:
    using COperationBase::COperationBase;
    void Apres() override { _EnregistreOperation(); }
    bool bAnnulableNonEffectuee() override { return m_llValeurSauve > 0; }
};

class COperationAjoute final : public COperationEnreg {
public:
    using COperationEnreg::COperationEnreg;
    bool bAvant(CXError* pclErreur) override;
    bool vbUndo(CXError* pclErreur) override;
    bool vbRedo(CXError* pclErreur) override;
    bool bAnnulableNonEffectuee() override { return true; }
};

class COperationModifie final : public COperationEnreg {
public:
    using COperationEnreg::COperationEnreg;
    bool bAvant(CXError* pclErreur) override;
    bool vbUndo(CXError* pclErreur) override;
    bool vbRedo(CXError* pclErreur) override;
};

class COperationRaye final : public COperationEnreg {
public:
    using COperationEnreg::COperationEnreg;
    bool bAvant(CXError* pclErreur) override;
    bool vbUndo(CXError* pclErreur) override;
};

class COperationSupprime final : public COperationEnreg {
public:
    using COperationEnreg::COperationEnreg;
    bool bAvant(CXError* pclErreur) override;
    bool vbUndo(CXError* pclErreur) override;
    bool vbRedo(CXError* pclErreur) override;
};
