// COpFullText, the full-text predicate MATCH (column, ...) AGAINST (text)
// and its ALL form: the search runs in the database engine over one
// full-text index of one table; the node evaluates to the relevance the
// engine's search object gives for the current record (an 8-byte real).
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

class CListeOpColonne;
class IOpFullText;

class COpFullText : public COpExpression {
public:
    static constexpr int NOM_MAX = 256;

    // Takes over the column list; one reference on the search operand.
    COpFullText(CListeOpColonne* pclColonnes, COpExpression* pclRecherche, int bTout, ICommandeForOp* piRequete);
    ~COpFullText() override;

    CAny* pclGetValeur() override;
    eNQTYPES eGetTypeNQ() const override { return NQTYPE_R8; }
    // The columns, then the search operand.
    COpExpression* vpclGetOperande(unsigned& nCurseur) const override;
    // The search operand only: rewrites never reach the columns.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 8; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    int wGetTypeCle() const override { return 0; }
    // Duplicates share the search object.
    COpExpression* Duplique(int a, int b) const override;
    // Finds the index through the checker: the index over exactly the
    // columns (all of one table), or, for a single name that is no column,
    // the index of that name among the FROM tables. Statements run by the
    // database server or passed through answer true (the index is theirs).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // The base preparation, then the tables and columns of the columns
    // (by the node's table name when known, else by each column's table).
    void InitAnalyse(int n, COpExpression* pclParent) override;
    // The relevance of the current record, 0.0 without a search object.
    void Evalue(CAny* pclResultat) override;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {
        return m_eTypeNQ = NQTYPE_R8;
    }
    bool bEvalue() override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpFullText* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // The search object, made by the data access on first use with the
    // search text of that moment (empty while the operand is a parameter).
    IOpFullText* piGetOpFullTextNQ(IDataAccessSqlOp* piAcces);
    // Bound for an evaluable expression: the search object over the
    // evaluable's data access (a planner condition makes it over its own,
    // see CConditionSimple). The columns are not bound.
    void vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple* pclCondition) override;
    // The table and index the checker's look-up found (at most 256
    // characters each).
    void SetIndex(const wchar_t* pszTable, const wchar_t* pszIndex);
    const wchar_t* pszGetTable() const { return m_szTable; }
    const wchar_t* pszGetIndex() const { return m_szIndex; }
    int bGetTout() const { return m_bTout; }
    CListeOpColonne* pclGetColonnes() const { return m_pclColonnes; }

private:
    COpFullText();

    CListeOpColonne* m_pclColonnes = nullptr;
    COpExpression* m_pclRecherche = nullptr;
    int32_t m_bTout = 0;
    IOpFullText* m_piFullText = nullptr;
    wchar_t m_szTable[NOM_MAX + 1] = {};
    wchar_t m_szIndex[NOM_MAX + 1] = {};
};
