// The pass-through filter hands the engine its condition as a read-only
// view: the node kinds and operands of the parsed condition.
#include <gtest/gtest.h>

#include "base/abi/IExpEvaluable.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/filter/FilterADO.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class VueFiltreADO : public CFixtureTablesSQL {};

TEST_F(VueFiltreADO, ConditionSeenThroughItsView) {
    auto* pcl = new CFilterADO;
    pcl->AddRef();
    EXPECT_EQ(pcl->pclGetExpressionFiltre(), nullptr);  // nothing parsed yet
    pcl->xInit(m_pGestionnaire.get(), L"Client", L"Ville = 'Lyon' AND IDClient > 1");
    IExpOpExpression* pi = pcl->pclGetExpressionFiltre();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->eGetTypeExpression(), OPAND);
    IExpOpExpression* piGauche = pi->piGetOperande1();
    ASSERT_NE(piGauche, nullptr);
    EXPECT_EQ(piGauche->eGetTypeExpression(), OPEGAL);
    piGauche->Release();
    // Each call gives a view of the caller's own.
    IExpOpExpression* pi2 = pcl->pclGetExpressionFiltre();
    EXPECT_NE(pi2, pi);
    pi2->Release();
    pi->Release();
    EXPECT_EQ(pcl->dwRelease(), 0u);
}

}  // namespace
