// CTransaction: the transaction object that proxy 141 hands the database
// engine (INQTransaction). It holds the engine context and library shop the
// engine gives it, the switch that keeps the engine's hooks out while the
// module itself works on files, the rollback and recovery flags that the
// file layers read, and the station name written into the log.
//
// A begin keeps the context and log name and first rolls back every
// interrupted transaction of the log; the first operation or savepoint
// writes the start record (locked by this process while the transaction
// lives, which tells others that its owner is alive); each operation on a
// managed file is an operation object (Operation.h) that logs it and saves
// what undoing it needs; the end releases the transaction's log records and
// record locks, the cancel undoes its operations from the last back
// (TransactionFin.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQTransaction.h"
#include "base/abi/INQTransactionUtils.h"
#include "base/component/ProxyDll.h"
#include "transactions/module/ErreurModule14.h"

class CFichierBase;
class CFichierOperation;
class CFichierValeur;
class COperationBase;
class INQDataSourceDescription;
class INQItemDescription;
class INQTransactionUtils;

class CTransaction final : public INQTransaction {
public:
    CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    int nGetVersion() override { return 4; }
    int nGetCompatSince() override { return 4; }
    int nGetDllNum_OBSOLETE() override { return 14; }
    void Release() override;
    int bHTransactionDebut(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                           const wchar_t* pszListeFichier, unsigned nOptions) override;
    int bHTransactionFin(unsigned nFlags) override;
    int bHTransactionAnnule(unsigned nFlags) override;
    int bHGereTransaction(int bActive) override;
    int bOperationNQAvant(int nType, const wchar_t* pszFichier, int64_t llNumEnr, unsigned nFlags) override;
    int bOperationNQApres() override;
    int bOperationNQApresEchec() override;
    void SetLibShopOrNQInstance(ILibShop* piLibShop, void* hInstance) override;
    void SetValeurEnregAvantModif(const void* pEnreg, unsigned nTailleEnreg, const unsigned char* pbyInfo,
                                  unsigned nTailleInfo) override;
    void SetValeurMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) override;
    CXError* pclGetLastError() override { return &m_clDerniereErreur; }
    int bAnnuleTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation) override;
    int bGestionActive(const wchar_t* pszFichier) override;
    int bEnregEnTransaction(const wchar_t* pszFichier, int64_t llNumEnr) override;
    int nChercheTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                                        wchar_t* pszPoste, int nTaillePoste) override;
    void FixeHPoste(const wchar_t* pszPoste) override;
    void SetInfoMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) override;
    int bSetPointDeSauvegarde() override;

    // ---- What the file layers read ----
    INQContextExtended* piGetContexte() const { return m_piContexte; }
    void SetContexte(INQContextExtended* pi) { m_piContexte = pi; }
    ILibShop* piGetLibShop() const { return m_piLibShop; }
    bool bRollbackEnCours() const { return m_bRollback != 0; }
    bool bRecuperationEnCours() const { return m_bRecuperation != 0; }
    void SetRollback(bool b) { m_bRollback = b ? 1 : 0; }
    void SetRecuperation(bool b) { m_bRecuperation = b ? 1 : 0; }
    int nGetIDTransaction() const { return m_nIDTransaction; }
    void SetIDTransaction(int n) { m_nIDTransaction = n; }
    const std::wstring& sGetPoste() const { return m_sPoste; }
    bool bGestion() const { return m_bGestion != 0; }
    const std::wstring& sGetListeFichiers() const { return m_sListeFichiers; }
    void SetListeFichiers(const std::wstring& s) { m_sListeFichiers = s; }

    // The host name cut after 16 bytes (the default station name).
    static std::wstring GetNomLocal();

    // ---- Engine objects from the library shop (null without a shop) ----
    // A new file description (released through its slot 9).
    INQDataSourceDescription* piNouvelleDescriptionFichier();
    // A new item description (released through its slot 9).
    INQItemDescription* piNouvelleDescriptionRubrique();
    // The utilities object, taken (give it back through its slot 7).
    INQTransactionUtils* piGetUtilitaires();
    // The password of a data file for the engine (empty when none).
    std::wstring sGetMotDePasse(const wchar_t* pszFichier);
    // The access constant the engine expects of this caller for passwords.
    static constexpr uint64_t ACCES_MOT_DE_PASSE = NQ_ACCES_MOT_DE_PASSE_TRS;

    // ---- Before-values of the coming operation ----
    // Gives the context the record, memos and memo information kept for
    // the file's record buffer (slots 371, 372, 380).
    void AffecteRubriqueNQAvecTabValeur(const wchar_t* pszFichier);
    void LibereValeursAvant();

    // ---- The table of value files (owned) ----
    // The value file of the source known to the engine under that logical
    // name: one already in the table serving the same source, else a new one
    // (kept even when it could not be made).
    CFichierValeur* pclGetFichierValeurFromLogical(const wchar_t* pszNomLogique);
    // The value file of the source at that path with that GUID; null with
    // the engine's last error in pclErreur when it cannot be made.
    CFichierValeur* pclGetFichierValeurFromPhysical(const wchar_t* pszChemin, const uint8_t abyGUID[16],
                                                    const wchar_t* pszNomLogique, CXError* pclErreur);
    void _FreeTableFichierValeur();
    // The operation log of the transaction under way (null until the
    // recording of operations gives the object one).
    CFichierOperation* pclGetFichierOperation() const { return m_pclFichierOperation; }
    size_t nNbFichierValeur() const { return m_tabFichierValeur.size(); }
    // Deepest nesting of operations kept (a deeper one is refused).
    static constexpr int PROFONDEUR_MAX = 32;
    int nGetProfondeur() const { return static_cast<int>(m_tabPile.size()); }

    // ---- Grouped writes of the engine (context slots 810, 811, 820) ----
    // From its begin to its end or cancel the transaction's writes are a
    // grouped write of the engine by operation: each add, modify, delete or
    // cross-out of a managed file, with the hooks around it, is one engine
    // commit (its data synced), seen by other processes as it ends; the end
    // or cancel syncs it whole. The module's own work (the recovery, the
    // end's release, the cancel's undo) is one grouped write in it, committed
    // where it lets go of something another process may take.
    //   While writes may be uncommitted (in a hook, in the module's work),
    // a lock file let go stays locked until they are committed, and so does
    // a saved value's record deleted: whoever takes either next sees the
    // writes made under it (a file seen empty would be deleted under the
    // writer). Before any wait for another process (a lock file or a record
    // held elsewhere), everything is committed and let go, so that nothing
    // this process holds waits on it.
    bool bDiffereLiberations() const { return m_nDiffere > 0; }
    void DiffereLock(CFichierBase* p);
    void RetireLockDiffere(CFichierBase* p);
    void DiffereDeblocage(CFichierBase* p, int64_t llNumEnr);
    void RetireDeblocagesDifferes(const CFichierBase* p);
    // The records whose unlock was kept, let go now (the engine commits the
    // writes first): before a value file is closed or goes.
    void DebloqueDifferes();
    // Commits the grouped write and lets go what was kept (false, the error
    // in the last error, when the commit fails: what was kept is let go
    // all the same).
    bool bValideEtLibere();
    // Commits the grouped write now (false, the error set, when that fails).
    bool bValide();
    // Before a pause waiting for another process.
    void AvantAttente() { bValideEtLibere(); }

    // ---- End, cancel and recovery (TransactionFin.cpp) ----
    bool RollBack(unsigned nFlags);
    bool bLibereEnregEnTransaction(unsigned nFlags);
    bool bEffecuteOperationsEnFin();
    bool _bAnnuleTransactionInterrompues(const wchar_t* pszFichierOperation);
    int _nChercheTransactionInterrompues(const wchar_t* pszFichierOperation, std::wstring* psPoste);

private:
    ~CTransaction();

    // The record, memos and memo information before an operation.
    struct SValeursAvant {
        std::vector<uint8_t> tabEnreg, tabInfo;
        bool bEnreg = false;
        std::vector<std::vector<uint8_t>> tabMemos;
        std::vector<std::unique_ptr<std::vector<uint8_t>>> tabInfoMemos;  // by memo number, null holes
        bool bVide() const { return !bEnreg && tabMemos.empty() && tabInfoMemos.empty(); }
    };
    // Where the engine's before-values go: those of the operation in
    // progress, or, while one is in progress, those of the coming (nested)
    // one until its before-hook.
    SValeursAvant& _ValeursCibles() { return m_pclOperation ? m_stAttente : m_stAvant; }
    // An operation pushed while a nested one runs.
    struct STInfoOperation {
        std::wstring sFichier;
        COperationBase* pclOperation = nullptr;
        SValeursAvant stAvant;
        int64_t llEnregJournal = -1;
    };
    // Pushes the operation in progress (false at the deepest level).
    bool _bEmpileOperation();
    void _DepileOperation();
    // Ends the operation in progress (its object and before-values freed)
    // and gives back the one it interrupted.
    void _FinOperation();
    bool _bCheckTransactionDebut();
    bool _bVerifieListe(const std::wstring& sListe);
    // One engine context, one transaction object with a log: the log's
    // logical name and its value files' names are fixed, so a second
    // object's would take the first one's place in the context and the first
    // to let go would forget the other's. Takes the context given for the
    // coming work; false with 140002 while a transaction is under way or
    // another object holds a log on that context. An object holds a log
    // only from its begin to its end or cancel.
    bool _bPrendContexte(INQContextExtended* piContexte);
    // A new log object at that path on the object's context, in place of
    // the one held; false with 140002 when another object holds a log on
    // the context.
    bool _bCreeFichierOperation(const std::wstring& sChemin);
    // Frees the log object and lets its context go.
    void _ReleaseFichierOperation();
    bool _bhLitDernierEnregOperation();
    bool _bhLitPrecedentEnregOperation();
    void _FinParcourtEnregOperation();
    // Redoes what a failed rollback undid (the list in the order the
    // operations first took place).
    void _AnnuleRollBack(std::vector<COperationBase*>& tabDefaites);
    // The operation of the log's current record, with the location of its
    // saved value.
    COperationBase* _pclOperationDuJournal();
    // The function's own error into the last error (turned into nErreur).
    void _ErreurJournal(unsigned nErreur, const wchar_t* pszDebug);
    // The first steps of a commit or a rollback: 1 or 0 when it ends there
    // (nothing pending, no transaction), -1 to go on.
    int _nAvantFin();
    // The same, the transaction's grouped write ended when nothing is left
    // under way.
    int _nAvantFinGroupe();
    // At an end or cancel that went through: the grouped write made durable
    // (and begun again for a partial one); false with 140005.
    bool _bFinGroupeTransaction(unsigned nFlags);
    // The last steps: the transaction released unless the end is partial.
    void _TermineFin(unsigned nFlags);
    // After a recovery: when the log holds no record at all (under its lock
    // file, so no transaction can start meanwhile), the value files used
    // hold only values of no transaction (the redo values of a rollback
    // whose process stopped) and go.
    void _SupprimeValeursOrphelines();

    int m_bGestion = 1;  // the switch: management on, and the hooks' re-entrancy guard
    std::wstring m_sListeFichiers;
    unsigned m_nOptions = 0;
    _CXErrorModule14 m_clDerniereErreur;
    INQContextExtended* m_piContexte = nullptr;
    ILibShop* m_piLibShop = nullptr;
    void* m_hInstance = nullptr;
    CProxyDll m_clProxy;  // never loaded by this module; unloaded at destruction
    int m_nIDTransaction = -1;
    int m_bRollback = 0;
    int m_bRecuperation = 0;
    std::wstring m_sPoste;
    SValeursAvant m_stAvant, m_stAttente;
    std::vector<CFichierValeur*> m_tabFichierValeur;
    CFichierOperation* m_pclFichierOperation = nullptr;
    INQContextExtended* m_piContexteJournal = nullptr;  // the context this object's log holds
    std::wstring m_sFichierEnCours;
    COperationBase* m_pclOperation = nullptr;
    std::vector<STInfoOperation> m_tabPile;
    bool m_bPileSaturee = false;  // a nested operation came past the deepest level
    int m_bDebutEnAttente = 0;

    // The engine's grouped write by operation of the transaction (810 mode
    // 1), open from the begin to the end or cancel.
    void _OuvreGroupeTransaction();
    // Ends it, its writes made durable; false with 140005 when that fails.
    bool _bFermeGroupeTransaction();
    bool m_bGroupe = false;
    INQContextExtended* m_piContexteGroupe = nullptr;
    int m_nGroupesTravail = 0;  // whole grouped writes of CTravail open
    // The engine's waits call AvantAttente while a group is open (821).
    void _InstalleAvantAttente(INQContextExtended* pi);
    // Lets go what was kept (after a commit); the lock files deleted unless
    // bSupprimeLocks is false.
    void _LibereDifferes(bool bSupprimeLocks = true);
    // The before-hook of a managed file's operation, in its grouped write.
    int _nOperationNQAvant(int nType, const wchar_t* pszFichier, int64_t llNumEnr, unsigned nFlags);
    // The depth of work whose writes may be uncommitted (a hook, the
    // module's own work); what is let go meanwhile is kept in these lists.
    int m_nDiffere = 0;
    std::vector<CFichierBase*> m_tabLocksDifferes;
    std::vector<std::pair<CFichierBase*, int64_t>> m_tabDeblocagesDifferes;
    // Whether the operation in progress began the deferral (the outermost
    // hook), ended by _FinOperationGroupee.
    bool m_bOperationDifferee = false;
    // A commit of the grouped write failed since the operation or work
    // began (its writes lost); read and cleared at its end.
    bool m_bValidationPerdue = false;
    bool _bSansValidationPerdue();
    void _DebutOperationGroupee();
    bool _bFinOperationGroupee();
    // The module's own work as one whole grouped write (810 mode 0) nested
    // in the transaction's, its lets-go deferred; bFin commits it (false,
    // the last error set, when that fails).
    class CTravail {
    public:
        explicit CTravail(CTransaction* p);
        ~CTravail() { bFin(); }
        bool bFin();
        CTravail(const CTravail&) = delete;
        CTravail& operator=(const CTravail&) = delete;

    private:
        CTransaction* m_p;
        INQContextExtended* m_pi;
        bool m_bGroupe;
        bool m_bFini = false;
    };
};
