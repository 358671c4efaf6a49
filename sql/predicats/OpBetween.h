// The small predicate nodes: value [NOT] BETWEEN low AND high (kept as one
// node when the statement's written form is kept; read by the evaluable
// adapter, which hands the bounds to the database engine), operand IS [NOT]
// NULL (evaluated by the base node) and the numbered EXISTS condition.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

class COpBetween : public COpExpression {
public:
    // Bit 0 of nFlags builds NOT BETWEEN; one reference taken on each bound.
    COpBetween(COpExpression* pclValeur, COpExpression* pclMin, COpExpression* pclMax, int nFlags);
    ~COpBetween() override;
    // 0: the value; then the lower bound; then the upper bound.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // The value, then each bound with the value's item type as the hint a
    // parameter takes its type from; the value must compare with both.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    virtual COpExpression* pclGetBorneMin() const { return m_pclMin; }
    virtual COpExpression* pclGetBorneMax() const { return m_pclMax; }
    // value >= low AND value <= high (NOT BETWEEN: the negation), in three
    // values: a record filter evaluates the node kept in the written form.
    void Evalue(CAny* pclResultat) override;
    // A copy with its own value and bounds.
    COpExpression* Duplique(int a, int b) const override;

private:
    COpExpression* m_pclMin;
    COpExpression* m_pclMax;
    // The two comparisons the evaluation runs, made at the first one.
    COpExpression* m_pclSupEgal = nullptr;
    COpExpression* m_pclInfEgal = nullptr;
};

class COpNull : public COpExpression {
public:
    // Bit 0 of nFlags builds IS NOT NULL.
    COpNull(COpExpression* pclOperande, int nFlags, ICommandeForOp* piRequete);
    COpNull(unsigned short w, int nFlags, ICommandeForOp* piRequete);
    COpNull();
    ~COpNull() override = default;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // Same kind, same negation, equal operands.
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // A selection over the node itself.
    COpAnalyse* Analyse() const override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpNull* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
};

class COpExists : public COpExpression {
public:
    // A number and the negation (bit 0 of nFlags); no operands.
    COpExists(int nNumero, int nFlags);
    COpExists();
    ~COpExists() override = default;
    void vxNormalize(CXYString<wchar_t>*, CTabValParser*) const override {}
    COpExpression* Duplique(int a, int b) const override;
    // A selection over a duplicate of the node.
    COpAnalyse* Analyse() const override;
    bool vbConstant(int) const override { return false; }
    bool vbOpDeterministic() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpExists* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    int nGetNumero() const { return m_nNumero; }

private:
    int32_t m_nNumero = 0;
};
