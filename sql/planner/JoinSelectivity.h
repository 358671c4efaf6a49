// The fraction of rows a condition keeps, for the join planner: from the
// shape of the condition, the keys of the tables and the engine's key
// statistics, asked through the planner. 3.0 stands for no estimate (every
// test for it is "greater than 2").
#pragma once
#include <vector>

#include "base/utilitaires/DynamicBitSet.h"

class CJoinPlanifier;
class COpExpression;
class CRestriction;

class CJoinSelectivity {
public:
    static constexpr double SANS_ESTIMATION = 3.0;

    static double dClauseSelectivity(CJoinPlanifier* pclPlan, const COpExpression* e, const CFixedBitSet<64u>& S);
    // The conditions of a list combined as for AND (those without estimate
    // skipped); 1.0 when the list is empty or none has an estimate.
    static double dClauseSelectivity(CJoinPlanifier* pclPlan, const std::vector<CRestriction*>& tab,
                                     const CFixedBitSet<64u>& S);
    static double __dFilterCompSelectivity(CJoinPlanifier* pclPlan, int eOp, const COpExpression* pclGauche,
                                           const COpExpression* pclDroite, const CFixedBitSet<64u>& S);
    static double __dFilterRangeSelectivity(CJoinPlanifier* pclPlan, const COpExpression* pclColonne,
                                            const COpExpression* pclMin, const COpExpression* pclMax,
                                            const CFixedBitSet<64u>& S);
    // a AND b: the other when one has no estimate, else the product.
    static double dEt(double a, double b);
};
