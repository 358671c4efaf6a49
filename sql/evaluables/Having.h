// CHaving: a SELECT's HAVING condition as the grouped access evaluates it on
// each grouped row: an evaluable over a duplicate of the condition, whose
// aggregates read the grouped row's aggregate columns and whose columns its
// grouped items. A copy into another context stays a CHaving.
#pragma once
#include "sql/expressions/ExpEvaluable.h"

class CHaving : public CExpEvaluable {
public:
    // The arguments are the evaluable's: access, condition, prepare, binding
    // mode, preparation hint.
    CHaving(IDataAccessSqlOp* piAcces, COpExpression* pclExpression, int bPrepare, int nMode, int nHint)
        : CExpEvaluable(piAcces, pclExpression, bPrepare, nMode, nHint) {}
    ~CHaving() override = default;

    CExpEvaluable* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                    unsigned nOptions) override;

private:
    CHaving() = default;
};
