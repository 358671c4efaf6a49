// Sub-queries inside expressions. COpSousRequete (kind 58) holds the inner
// SELECT, the data access that reads its rows and the data access of the
// query that contains it (through which a correlated inner statement sees
// the outer row); every sub-query node derives from it. COpExpSousRequete is
// a sub-query used as a value: its single row and column read into the node.
//
// When the inner view runs: a sub-query that does not depend on the outer
// row and whose data access is a snapshot runs its view once for the whole
// statement; a correlated one runs it again (after a filter reset) every
// time; a data access that is no snapshot is read again without a view run.
#pragma once
#include <cstdint>
#include <vector>

#include "base/values/Any.h"
#include "sql/analyse/InfoToken.h"
#include "sql/expressions/OpExpression.h"

class CRequeteManager;
class CRequeteSelect;
class IDataAccess;
class IItemData;
class ITableManager;

class COpSousRequete : public COpExpression {
public:
    // The kind of sub-query node (its mode).
    enum : int32_t {
        eSR_AUCUN = -1,
        eSR_COMPARAISON = 0,
        eSR_EXISTS = 1,
        eSR_ALL = 2,
        eSR_ANY = 3,
        eSR_VALEUR = 4,
    };
    // State flags.
    static constexpr uint8_t ETAT_EXECUTE = 0x01;  // run at least once
    static constexpr uint8_t ETAT_VUE = 0x02;      // the view was run
    static constexpr uint8_t ETAT_COPIE = 0x04;    // carried by the value form's context copy

    // Kind 58 over pclOperande (the tested expression, may be null), one
    // reference on pclInterne. With a statement, the outer data access is
    // the statement's current one and the node registers with it.
    COpSousRequete(COpExpression* pclOperande, CRequeteSelect* pclInterne, ICommandeForOp* piRequete);
    // An empty node a context copy fills.
    COpSousRequete();
    ~COpSousRequete() override;

    void vxNormalize(CXYString<wchar_t>*, CTabValParser*) const override {}
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    void vNegation() override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // The sub-query gives one column (a value, or the values IN and the
    // quantified comparisons test): else error 69 at stPosition.
    bool bUneColonne(CCorrecteurSql* pclCorrecteur, const tagRECT& stPosition) const;
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) override;
    void RemplieParamSousRequetes(CCommandeSqlRub* pclRequete) override;
    void GetTableDependancy(std::vector<CXYString<wchar_t>>& tab);
    void ConvertTableToPhysicalName(ITableManager* piManager, int n) override;
    void ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) override;
    bool vbConstant(int) const override { return false; }
    bool vbOpDeterministic() const override { return false; }
    // The tables and columns of the operand, and the outer tables the inner
    // statement reads: the node is evaluated only once they have a row.
    void InitAnalyse(int n, COpExpression* pclParent) override;
    // A node listed by one statement that moves to another (the condition
    // of a duplicate, whose nodes are made for the source) is listed by the
    // new one, which makes and hands over its data access, and no more by
    // the former one.
    void SetRequete(ICommandeForOp* piRequete) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpSousRequete* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // Called once a new inner data access is stored; nothing here.
    virtual void _xInit() {}
    // Runs the inner view when it must (see the file's head).
    virtual void _ExecuteVue();

    // Builds the inner data access through the query manager (nothing when
    // the outer statement runs by pass-through to another database).
    void xCreeDataAccessSousRequete(CRequeteManager* pclManager, int nFlags, ITableManager* piTables);
    // The query manager's dispatcher, registered by the area that runs the
    // statements (the areas below it do not link it): the data access of a
    // statement under a name, the caller owning one reference.
    using PFNACCESREQUETE = IDataAccess* (*)(CRequeteManager* pclManager, const wchar_t* pszNom,
                                             const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piTables,
                                             CRequeteSelect* pclRequete);
    static PFNACCESREQUETE ms_pfnAccesRequete;
    // The outer data access; the inner one, when there is one, binds its
    // remaining items.
    void SetDataAccessPrincipale(IDataAccess* piPrincipale);
    // Stores an inner data access (one reference taken, the former one
    // released) and clears the view flag.
    void SetDataAccessSousRequete(IDataAccess* piAcces);
    // Ends the inner statement.
    void vTerm();
    // On an error path: lets go of the inner data access, and those of the
    // inner statement's own sub-queries.
    void LacheAccesSousRequete();

    CRequeteSelect* pclGetRequeteInterne() const { return m_pclInterne; }
    int32_t eGetTypeSousRequete() const { return m_eTypeSR; }
    IDataAccess* piGetDataAccessSousRequete() const { return m_piAcces; }
    IDataAccess* piGetDataAccessPrincipale() const { return m_piPrincipale; }
    uint8_t nGetEtat() const { return m_nEtat; }
    // The name the inner statement takes: "SOUSREQUETE_%p" of the node.
    CXYString<wchar_t> sNomSousRequete() const;
    // True when the inner statement reads a column of an outer query.
    bool bCorrelee() const;

protected:
    // Reads the single row of the inner result through its item: false when
    // there is none; several rows throw error 28000006.
    bool _bLitValeurUnique(IItemData* piItem, int nIndice, CAny* pclValeur);

    CRequeteSelect* m_pclInterne = nullptr;
    int32_t m_eTypeSR = eSR_AUCUN;
    IDataAccess* m_piAcces = nullptr;
    IDataAccess* m_piPrincipale = nullptr;
    uint8_t m_nEtat = 0;
    // The statement whose list holds the node, until that statement ends it.
    ICommandeForOp* m_piInscription = nullptr;
    // The inner statement is this node's alone (a duplicate made by
    // Duplique): the node ends it when it goes (see ~COpSousRequete).
    bool m_bInternePropre = false;
    void SetInternePropre() { m_bInternePropre = m_pclInterne != nullptr; }
};

class COpExpSousRequete : public COpSousRequete {
public:
    COpExpSousRequete(CRequeteSelect* pclInterne, ICommandeForOp* piRequete, const CInfoToken& clPosition);
    COpExpSousRequete();
    ~COpExpSousRequete() override = default;

    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                         IDataAccessSqlOp* piAcces) override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    // The common check, then exactly one select item (error 69).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // The sub-query's single value; NULL when it returns no row, error
    // 28000006 when it returns several. Without an inner data access the
    // output is left as it is.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void _xInit() override {}
    void _ExecuteVue() override;
    using COpSousRequete::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpExpSousRequete* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    const CAny& clGetValeurSousRequete() const { return m_clValeurSR; }
    const CInfoToken& clGetPosition() const { return m_clPosition; }

private:
    // Reads the value again from the inner data access.
    void _xInitData();

    CAny m_clValeurSR;
    CInfoToken m_clPosition;
};
