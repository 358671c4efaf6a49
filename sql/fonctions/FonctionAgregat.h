// CFonctionAgregat, the node of one aggregate call of a statement: COUNT,
// SUM, AVG, MIN, MAX, STRING_AGG, the deviations and variances, EVERY,
// JSON_OBJECTAGG and JSON_ARRAYAGG. The node accumulates nothing: its check
// binds it to an aggregate column of its statement (CColonneAgregat), which
// the data layer computes once per group; the statement's preparation binds
// the item of the result that holds that column, and the node's value is
// the item's current value.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"
#include "sql/fonctions/JSONOnNull.h"

class CColonneAgregat;
class IItemData;

// ALL or DISTINCT of an aggregate.
enum eOPTIONSELECT : int32_t { eOPTIONSELECT_DISTINCT = 0, eOPTIONSELECT_ALL = 1 };

class CFonctionAgregat : public COpExpression {
public:
    // COUNT, AVG, SUM, MIN, MAX (COUNT(*): no operand).
    CFonctionAgregat(eOPEXPRESSION eOp, COpExpression* pclOp1, eOPTIONSELECT eOption, ICommandeForOp* piRequete);
    // STRING_AGG (operand 2 the separator, may be null), the deviations and
    // variances, EVERY.
    CFonctionAgregat(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, eOPTIONSELECT eOption,
                     ICommandeForOp* piRequete);
    // JSON_OBJECTAGG (key, value) and JSON_ARRAYAGG (value).
    CFonctionAgregat(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, EJSON_OBJECT_ON_NULL eSurNul,
                     ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionAgregat();
    // Releases the aggregate column.
    ~CFonctionAgregat() override;

    // Whether a kind is one of the aggregates.
    static bool s_bAgregat(int eOp);
    // The result type of an aggregate kind over an operand type (0: none).
    static eNQTYPES s_eTypeResultat(int eOp, eNQTYPES t);

    int32_t nGetOption() const { return m_nOption; }
    CColonneAgregat* pclGetColonneAgregat() const { return m_pclColonne; }
    IItemData* piGetItem() const { return m_piItem; }

    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // The base equality, the same option and equal aggregate columns.
    bool operator==(const COpExpression& cl) const override;
    // Binds the item named after the aggregate column.
    IDataAccess* xpiInitItemData(IDataAccess* piAcces) override;
    // Binds the item named after the aggregate column through the
    // evaluable's data access, when none is bound yet.
    void vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple* pclCondition) override;
    // The aggregate column's preparation, then the node's.
    void InitAnalyse(int n, COpExpression* pclParent) override;
    int wGetTypeCle() const override;
    // Same kind, duplicated operands and option; the aggregate column
    // shared; no item.
    COpExpression* Duplique(int a, int b) const override;
    // Gives this node a column of its own (same kind, name and option) over
    // its own operands, in place of the column it shares; answers the
    // column it shared (null when it had none, or no argument).
    CColonneAgregat* pclPrendColonnePropre();
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // An aggregate in GROUP BY: error 32.
    bool vbVerifieGroupBy(CCorrecteurSql* pclCorrecteur) override;
    // Accepted only as a SELECT column under the checker's flags 0x02 or
    // 0x04; error 60 otherwise.
    bool vbVerifieHaving(CCorrecteurSql* pclCorrecteur) override;
    // The bound item's current value; throws the internal error without an
    // item.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    // The operands replaced by their patched forms, the aggregate column's
    // computed part with them; the node itself stays (null).
    COpExpression* pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) override;
    bool vbConstant(int) const override { return false; }
    bool vbOpDeterministic() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

private:
    int32_t m_nOption = eOPTIONSELECT_ALL;
    CColonneAgregat* m_pclColonne = nullptr;
    IItemData* m_piItem = nullptr;
};
