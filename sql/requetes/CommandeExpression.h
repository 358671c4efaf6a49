// The statement of a stand-alone expression (a filter or computed expression
// over one data source, parsed without any SQL statement around it): it
// offers exactly one table, the data source, collects the data-file columns
// the expression reads and answers every other statement question with a
// neutral value. CCommandeExpression serves at run time over a data-source
// description and a connection; CCommandeExpressionEdition at edit time over
// a file description of the project's data description.
#pragma once
#include <cstdint>

#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/InfoAccesNQ.h"

class IFichierGenerique;
class INQDataSourceDescription;

class CCommandeExpression : public ICommandeForOp {
public:
    // One reference taken on the description and on the connection when
    // given; the count is 0: the creator takes the first reference.
    CCommandeExpression(IDescriptionConnexion* piConnexion, INQDataSourceDescription* piDescription, bool bFlag);
    // Everything null or empty, flag false (the target of a copy).
    CCommandeExpression();
    ~CCommandeExpression() override;

    void vAddRef() override;
    // At 0 the object deletes itself.
    void vRelease() override;
    int nGetRefCount() const { return __atomic_load_n(&m_nRefCount, __ATOMIC_ACQUIRE); }

    // ---- The single table ----
    int vnGetNbTable() override;
    // The FROM item whatever the number asked; made on the first request
    // from the table's name (its alias is the name), null without a table.
    CInfoFrom* vpclGetTable(int nTable) override;
    const wchar_t* vpszGetNomFrom(int nTable) override;
    const wchar_t* vpszGetAliasFrom(int nTable) override;
    // 0 for the table's name ignoring case; -2 for any other name.
    int vnNumTable(const wchar_t* pszNom) override;
    int vnNumTableParNom(const wchar_t* pszNom) override { return vnNumTable(pszNom); }
    int vnNumParAliasPuisNom(const wchar_t* pszNom) override { return vnNumTable(pszNom); }

    // ---- Data-file columns, all of table 0 ----
    // The column's number, a new one when it is not in the list yet.
    int vnAjouteAccesNQ(const wchar_t* pszAlias, const wchar_t* pszRubrique, int nIndice, int bExterne) override;
    int vnGetNbColonne() override { return m_tabAccesNQ.nGetNbElement(); }
    CInfoAccesNQ* vpclGetAccesNQ(int nColonne) override { return m_tabAccesNQ.pclGet(nColonne); }
    int vnNumTableAccesNQ(int) override { return 0; }

    IDescriptionConnexion* vpiGetConnexion() override { return m_piConnexion; }
    CCompatAnsiUnicode vclGetCompatAnsiUnicode() override { return CCompatAnsiUnicode::Unicode; }

    // ---- Neutral answers ----
    int eGetType() override { return 0; }
    bool vbModeExecution() override { return true; }
    bool vbAvecVerifNQ() override { return true; }
    bool vbIsModeSearchOptimKVREQ() override { return false; }
    bool vbIsModeSearchOptimServer() override { return false; }
    bool vbOldQueryOptimizer() override { return false; }
    bool vbOldQueryOptimizerWithoutLink() override { return false; }
    bool vbIsTousLiterauxUnicode() override { return false; }
    bool vbRequeteUnion() override { return false; }
    bool vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql*, const wchar_t*, const wchar_t*, int*) override {
        return false;
    }
    bool vbExecuteADO() override { return false; }
    bool vbExecuteOnNexquilServer() override { return false; }
    bool vbIsAliasColonne(int) override { return false; }
    int vnGetNbColonneSELECT() override { return 0; }
    int vnGetNumColonneSELECT(const CColonne*) override { return -1; }
    int vnGetNumColonneSELECT(const COpExpression*) override { return -1; }
    ITableManager* vpiGetTableManager() override { return nullptr; }
    CTableauSousRequete* vpclGetTabSub() override { return nullptr; }
    ICommandeForOp* vpclGetRequetePrincipale() override { return nullptr; }
    ICommandeForOp* vpclGetRequetePrincipaleOuParente() override { return nullptr; }
    IDataAccess* pclGetDataAccess() override { return nullptr; }
    CInfoSelect* vpclGetInfoSelect(int) override { return nullptr; }
    const wchar_t* vpszGetNomAlias(int) override { return nullptr; }
    const wchar_t* vpszGetAliasTableFromRubrique(const wchar_t*) override { return nullptr; }
    const wchar_t* vpszGetNomFromAlias(const wchar_t*, const wchar_t*) override { return nullptr; }
    CColonneAgregat* vpclRechercheColonneAgregat(eOPEXPRESSION, COpExpression*, COpExpression*) override {
        return nullptr;
    }
    // The object passed is neither kept nor referenced.
    void vSetCorrelation(int) override {}
    void vxAjouteColonneAgregat(CColonneAgregat*) override {}
    void vAjouteSousRequete(COpSousRequete*) override {}

    // ---- Copies ----
    // A new plain expression command filled by vxCopyContext (null when the
    // copy failed); an edition command copies into a plain one too.
    ICommandeForOp* vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) override;
    virtual CCommandeExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                  ICopyContextInfo* piInfo, unsigned nOptions);
    // Records (source, this) unless the source is recorded; copies the
    // interface part, shares the source's data source, copies the flag and
    // the columns. The connection and the FROM item are not copied.
    virtual void vxCopyContext(CContext* pclContexte, CCommandeExpression* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    using ICommandeForOp::vxCopyContext;
    bool bGetInterfaceHashReference(ICommandeForOp** ppiCopie, CHashTableBounce* pclTable, unsigned nOptions) override;

    bool bGetFlag() const { return m_bFlag; }
    INQDataSourceDescription* piGetDescription() const { return m_piDescription; }

protected:
    // The table's name: the data source's; null without one.
    virtual const wchar_t* _pszNomTable();

private:
    void _SetDescription(INQDataSourceDescription* pi);

    int32_t m_nRefCount = 0;
    INQDataSourceDescription* m_piDescription = nullptr;
    IDescriptionConnexion* m_piConnexion = nullptr;
    CTableauAccesNQ m_tabAccesNQ;
    CInfoFrom* m_pclFrom = nullptr;
    bool m_bFlag = false;
};

// The edit-time form: the table is a file of the project's data description
// (not owned, no reference taken); no data source, no connection.
class CCommandeExpressionEdition : public CCommandeExpression {
public:
    explicit CCommandeExpressionEdition(IFichierGenerique* piFichier) : m_piFichier(piFichier) {}
    ~CCommandeExpressionEdition() override = default;

    int vnGetNbTable() override { return m_piFichier ? 1 : 0; }

protected:
    const wchar_t* _pszNomTable() override;

private:
    IFichierGenerique* m_piFichier;
};
