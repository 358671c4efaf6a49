// Comparisons with a sub-query: value op (SELECT ...) with a sub-query of
// at most one row (COpSRComp), and EXISTS / NOT EXISTS (COpSRExists). Both
// answer the boolean item type; EXISTS is never NULL.
#pragma once
#include "sql/sousrequetes/OpSousRequete.h"

class IItemData;

class COpSRComp : public COpSousRequete {
public:
    // The result of the sub-query has no row.
    static constexpr uint8_t ETAT_VIDE = 0x04;

    // The tested value, the comparison kind (=, <>, <, <=, >, >=, ~=, ~~),
    // the sub-query and the statement; mode 0.
    COpSRComp(COpExpression* pclValeur, eOPEXPRESSION eOpComp, CRequeteSelect* pclInterne, ICommandeForOp* piRequete);
    COpSRComp();
    ~COpSRComp() override = default;

    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 4; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    // NULL on an empty result (no value), as when the tested value or the
    // sub-query's value is NULL; else the comparison. Several rows: error
    // 28000006.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return NQTYPE_BOOLEEN; }
    bool bEvalue() override;
    // The common check, then one column in the sub-query (error 69 at the
    // comparison), for IN, ANY and ALL as for a plain comparison.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    // Finds the result column, runs the sub-query when it is not up to date
    // and reads its single value.
    void _xInit() override;
    // _xInit when the sub-query is correlated or has not been run.
    void _ExecuteVue() override;
    using COpSousRequete::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpSRComp* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // The tested value compared with the sub-query's value by the operator.
    virtual bool _bCompare(const CAny& clValeur);

    eOPEXPRESSION eGetOpComparaison() const { return m_eOpComp; }
    const CAny& clGetValeurSousRequete() const { return m_clValeurSR; }

protected:
    // The operator's text in a normalised text ("IN", "NOT IN" or its spelling).
    const wchar_t* _pszOperateurNormalise() const;
    // Result column of the first select item and the sub-query run when not
    // up to date (steps shared with ANY and ALL); false without a column.
    bool _bPrepare();

    eOPEXPRESSION m_eOpComp = OPEGAL;
    CAny m_clValeurSR;
    IItemData* m_piColonne = nullptr;
    int m_nIndice = -1;
};

// value op ANY / SOME / ALL (SELECT ...), and IN / NOT IN (SELECT ...),
// which are = ANY and <> ALL with the IN mark. = ANY and <> ALL seek the
// value in the result column's key; the other forms walk the result in key
// order and stop at the first deciding row. The answer is three-valued:
// over no row ANY is false and ALL true, whatever the tested value; else a
// NULL tested value, or a NULL row where no other row decides, answers NULL.
class COpSRCompAnyAll : public COpSRComp {
public:
    // Written as IN or NOT IN.
    static constexpr uint8_t ETAT_IN = 0x08;

    // Mode 2 (ALL) when bAll is non-zero, else 3 (ANY); bit 0 of nIn is the
    // IN mark.
    COpSRCompAnyAll(COpExpression* pclValeur, eOPEXPRESSION eOpComp, int bAll, int nIn, CRequeteSelect* pclInterne,
                    ICommandeForOp* piRequete);
    COpSRCompAnyAll();
    ~COpSRCompAnyAll() override = default;

    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    void Evalue(CAny* pclResultat) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    // The result column and the run; no row is read.
    void _xInit() override;
    bool _bCompare(const CAny& clValeur) override;
    // = ANY (and IN) over an independent sub-query: run once and replaced
    // by an IN list of the values found (without repeats from a snapshot,
    // every row in key order otherwise), or by false where false counts as
    // NULL when there is no row.
    COpExpression* pclInitAnalyse(int n, COpExpression* pclParent) override;
    bool bIn() const { return (m_nEtat & ETAT_IN) != 0; }

private:
    COpExpression* _pclRemplaceSnapshot(COpExpression* pclParent);
    COpExpression* _pclRemplaceParcours(COpExpression* pclParent);
    COpExpression* _pclRemplaceVide(COpExpression* pclParent);
    class COpIn* _pclNouveauIn() const;
    bool _bCherche(const CAny& x);
    bool _bAnyOrdonne(const CAny& x, eOPEXPRESSION eOp);
    // 1 true, 0 false, -1 NULL.
    int _nCompare(const CAny& x);
    // The same by reading every row, in whatever order the access gives.
    int _nParcoursComplet(const CAny& x);
    // Whether the result has no row (CONTENU_VIDE) and a NULL row
    // (CONTENU_NULL); kept while an independent result does not change.
    static constexpr int8_t CONTENU_VIDE = 0x01;
    static constexpr int8_t CONTENU_NULL = 0x02;
    int8_t _nContenu();
    int8_t m_nContenu = -1;
};

class COpSRExists : public COpSousRequete {
public:
    COpSRExists(CRequeteSelect* pclInterne, ICommandeForOp* piRequete);
    COpSRExists();
    ~COpSRExists() override = default;

    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 4; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    // NOT EXISTS.
    void vNegation() override;
    // The base's sets, and the outer tables the sub-query reads.
    void InitAnalyse(int n, COpExpression* pclParent) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void _xInit() override {}
    bool bNegation() const { return (m_nFlagsB & FLAGB_NEGATION) != 0; }

private:
    bool _bExiste();
};
