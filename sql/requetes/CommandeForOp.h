// The statement as its expression nodes and clause items see it
// (ICommandeForOp): its tables, columns, select list, aggregates and
// sub-queries, its mode and place of execution, and the services shared by
// a statement tree: the global collator, the stored-procedure access of the
// main statement and the virtual machine reference of the top statement.
// The statements with columns and the stand-alone expression contexts
// implement the operations; the interface keeps the services.
#pragma once
#include <cstdint>
#include <memory>

#include "base/utilitaires/CompatAnsiUnicode.h"
#include "sql/expressions/TabCaracOp.h"

class CColonne;
class CColonneAgregat;
class CContext;
class CCorrecteurSql;
class CHashTableBounce;
class CInfoAccesNQ;
class CInfoFrom;
class CInfoSelect;
class COpExpression;
class COpSousRequete;
class CTableauSousRequete;
class ICollator;
class ICopyContextInfo;
class IDataAccess;
class IDescriptionConnexion;
class ISQLStoredProc;
class ITableManager;
class IVMRef;

class ICommandeForOp {
public:
    ICommandeForOp() = default;
    ICommandeForOp(const ICommandeForOp&) = delete;
    ICommandeForOp& operator=(const ICommandeForOp&) = delete;

    // ---- Virtual operations, in their order ----
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // Destroys the collator and gives back the stored-procedure access and
    // the virtual machine reference.
    virtual ~ICommandeForOp();
    // Gives back the virtual machine reference and the stored-procedure access.
    virtual void vTerm(int);
    virtual int eGetType() = 0;
    virtual ITableManager* vpiGetTableManager() = 0;
    virtual bool vbIsModeSearchOptimKVREQ() = 0;
    virtual bool vbIsModeSearchOptimServer() = 0;
    virtual bool vbModeExecution() = 0;
    virtual bool vbOldQueryOptimizer() = 0;
    virtual bool vbOldQueryOptimizerWithoutLink() = 0;
    virtual bool vbAvecVerifNQ() = 0;
    virtual bool vbIsTousLiterauxUnicode() = 0;
    virtual bool vbRequeteUnion() = 0;
    virtual bool vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql* pclCorrecteur, const wchar_t* pszTable,
                                                     const wchar_t* pszColonne, int* pnTable) = 0;
    virtual void vSetCorrelation(int nTable) = 0;
    virtual int vnGetNbTable() = 0;
    virtual CInfoFrom* vpclGetTable(int nTable) = 0;
    virtual const wchar_t* vpszGetNomFrom(int nTable) = 0;
    virtual const wchar_t* vpszGetAliasFrom(int nTable) = 0;
    virtual int vnNumTable(const wchar_t* pszNom) = 0;
    virtual int vnNumTableParNom(const wchar_t* pszNom) = 0;
    virtual int vnNumParAliasPuisNom(const wchar_t* pszNom) = 0;
    virtual int vnGetNbColonne() = 0;
    virtual bool vbExecuteADO() = 0;
    virtual bool vbExecuteOnNexquilServer() = 0;
    virtual CTableauSousRequete* vpclGetTabSub() = 0;
    virtual int vnNumTableAccesNQ(int nColonne) = 0;
    virtual int vnGetNbColonneSELECT() = 0;
    virtual int vnGetNumColonneSELECT(const CColonne* pclColonne) = 0;
    virtual int vnGetNumColonneSELECT(const COpExpression* pclExpression) = 0;
    virtual bool vbIsAliasColonne(int nColonne) = 0;
    virtual const wchar_t* vpszGetNomAlias(int nColonne) = 0;
    virtual const wchar_t* vpszGetAliasTableFromRubrique(const wchar_t* pszRubrique) = 0;
    virtual CInfoSelect* vpclGetInfoSelect(int nColonne) = 0;
    virtual int vnAjouteAccesNQ(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nTable, int nOption) = 0;
    virtual CInfoAccesNQ* vpclGetAccesNQ(int nColonne) = 0;
    virtual const wchar_t* vpszGetNomFromAlias(const wchar_t* pszRubrique, const wchar_t* pszFichier) = 0;
    // The statement this one is a sub-query of; null for the main statement.
    virtual ICommandeForOp* vpclGetRequetePrincipale() = 0;
    // The main statement or the statement that holds this one; null at the top.
    virtual ICommandeForOp* vpclGetRequetePrincipaleOuParente() = 0;
    virtual IDataAccess* pclGetDataAccess() = 0;
    virtual CCompatAnsiUnicode vclGetCompatAnsiUnicode() = 0;
    virtual CColonneAgregat* vpclRechercheColonneAgregat(eOPEXPRESSION eOp, COpExpression* pclExpression1,
                                                         COpExpression* pclExpression2) = 0;
    virtual void vxAjouteColonneAgregat(CColonneAgregat* pclColonne) = 0;
    virtual void vAjouteSousRequete(COpSousRequete* pclSousRequete) = 0;
    virtual IDescriptionConnexion* vpiGetConnexion() { return nullptr; }
    // Calls of language procedures are refused unless a statement allows them.
    virtual bool vbDroitFonctionKL() { return false; }
    virtual bool vbUseTablePhysicalName() { return false; }
    virtual bool bDistinct() { return false; }
    virtual ICommandeForOp* vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                            unsigned nOptions) = 0;
    virtual bool bGetInterfaceHashReference(ICommandeForOp** ppiCopie, CHashTableBounce* pclTable,
                                            unsigned nOptions) = 0;
    // Records (source, copy) in the copy table unless the source is there;
    // the copy shares the stored-procedure access already copied for the
    // source's, or has the source's copy itself. Collator and virtual
    // machine reference are not copied: each copy makes its own on demand.
    virtual void vxCopyContext(CContext* pclContexte, ICommandeForOp* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // ---- Services of the statement tree ----
    // The collator of the base library's current character set, made once
    // by the engine's collation factory; null when the engine has none.
    ICollator* piGetGlobalCollator();
    // The main statement's stored-procedure access, made once by the engine.
    ISQLStoredProc* piGetSQLSoredProc();
    // The top statement's virtual machine reference with one reference for
    // the caller, made once; bInit binds it first to the top statement's
    // table manager.
    IVMRef* xpiGetProcVM(int bInit);
    void ResetVM();

    // The collation locale of a character set number ("FR\tFR\t" for any
    // set without its own).
    static const wchar_t* s_pszLocaleCollation(int nCharset);

    // The mark the statement holds while the older optimizer runs its
    // optimisation pass: the key-range selectors made then choose their
    // best key afresh over every candidate's records of all its ranges.
    bool bPasseOptimisation() const { return m_bPasseOptimisation; }
    void SetPasseOptimisation(bool b) { m_bPasseOptimisation = b; }

    // The mark of the statement tree's current run (0 before any): a run
    // from the top gives every statement of the tree a new one, so that the
    // column nodes bound in a former run, over data accesses since released,
    // count as unbound and are bound afresh (see COpColonne). The mark is
    // kept in a cell the bound nodes share, which outlives the statement:
    // a node may be evaluated after its statement is gone.
    uint32_t nGetExecution() const { return m_pExecution ? *m_pExecution : 0; }
    void SetExecution(uint32_t n);
    // The cell of the mark (made at the first call).
    const std::shared_ptr<uint32_t>& pGetMarqueExecution();

private:
    ICommandeForOp* _pclRequetePrincipale();
    ICommandeForOp* _pclRequeteHaute();

    ICollator* m_piCollator = nullptr;
    ISQLStoredProc* m_piStoredProc = nullptr;
    IVMRef* m_piVMRef = nullptr;
    bool m_bPasseOptimisation = false;
    std::shared_ptr<uint32_t> m_pExecution;
};
