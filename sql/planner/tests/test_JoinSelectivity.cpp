// Selectivity estimates over the stand-in's key statistics: the fraction
// each condition shape keeps, worked out by hand from the tables' data.
#include <gtest/gtest.h>

#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/JoinSelectivity.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/tests/FixturePlanificateur.h"

namespace {

class Selectivite : public CFixturePlanificateur {};

TEST_F(Selectivite, ShapesOfConditions) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    for (int t = 0; t < 2; ++t)
        plan.__pclGetTableInfo(t)->InitBaseTableCost(&plan, m_pclRequete, plan.clGetToutesTables());
    const double SANS = CJoinSelectivity::SANS_ESTIMATION;
    struct Cas {
        const char* pszCas;
        COpExpression* e;
        double dAttendu;
    } cas[] = {
        // A unique key: one record of 1000, whatever the statistics say.
        {"a.ID = 5", E(OPEGAL, Col(0, L"ID"), N(5)), 0.001},
        // K holds 200 values of 5 records each.
        {"a.K = 5", E(OPEGAL, Col(0, L"K"), N(5)), 0.005},
        {"a.X > 5 (no key)", E(OPSUPERIEUR, Col(0, L"X"), N(5)), SANS},
        {"a.K > 150", E(OPSUPERIEUR, Col(0, L"K"), N(150)), 0.245},
        // Commuted: a.K < 195 has values 0 to 194 (K = 0 for 5 records).
        {"195 > a.K", E(OPSUPERIEUR, N(195), Col(0, L"K")), 0.975},
        {"a.K <> 5", E(OPDIFFERENT, Col(0, L"K"), N(5)), 0.995},
        {"NOT a.K = 5", E(OPNOT, E(OPEGAL, Col(0, L"K"), N(5))), 0.995},
        {"a.ID IN (1, 2, 3)", In(Col(0, L"ID"), {1, 2, 3}), 0.003},
        {"a.ID NOT IN (1, 2, 3)", In(Col(0, L"ID"), {1, 2, 3}, true), 0.997},
        {"a.K BETWEEN 10 AND 19", Between(Col(0, L"K"), 10, 19), 0.05},
        {"a.K NOT BETWEEN 10 AND 19", Between(Col(0, L"K"), 10, 19, true), 0.95},
        {"a.X BETWEEN 1 AND 2 (no key)", Between(Col(0, L"X"), 1, 2), SANS},
        // No estimate for one side of AND: the other side.
        {"a.X = 1 AND a.K = 5", E(OPAND, E(OPEGAL, Col(0, L"X"), N(1)), E(OPEGAL, Col(0, L"K"), N(5))), 0.005},
        {"a.K = 1 OR a.ID = 2", E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"ID"), N(2))), 0.006},
        // A sum that reaches 1 is no estimate.
        {"a.K > 5 OR a.K < 100", E(OPOR, E(OPSUPERIEUR, Col(0, L"K"), N(5)), E(OPINFERIEUR, Col(0, L"K"), N(100))),
         SANS},
        {"a.X = 1 OR a.K = 5", E(OPOR, E(OPEGAL, Col(0, L"X"), N(1)), E(OPEGAL, Col(0, L"K"), N(5))), SANS},
        {"TRUE", Bool(1), 1.0},
        {"FALSE", Bool(0), 0.0},
        {"NULL", Null(), 0.0},
        // Joins: a unique key on the other side gives one of its records.
        {"a.K = b.ID", E(OPEGAL, Col(0, L"K"), Col(1, L"ID")), 0.01},
        {"b.ID = a.K", E(OPEGAL, Col(1, L"ID"), Col(0, L"K")), 0.01},
        // Neither side unique: the distinct values of the left column.
        {"a.K = b.K", E(OPEGAL, Col(0, L"K"), Col(1, L"K")), 0.005},
        {"b.K = a.K", E(OPEGAL, Col(1, L"K"), Col(0, L"K")), 0.05},
        // The first component of a composite key is a key with neither
        // range statistics nor distinct count of its own: 10 / records.
        {"a.P = 3", E(OPEGAL, Col(0, L"P"), N(3)), 0.01},
        {"a.P > 3", E(OPSUPERIEUR, Col(0, L"P"), N(3)), 1.0 / 3.0},
        {"a.Q = 1 (second component)", E(OPEGAL, Col(0, L"Q"), N(1)), SANS},
        // No column on either side.
        {"1 = 5", E(OPEGAL, N(1), N(5)), SANS},
    };
    CFixedBitSet<64u> S;
    S.SetBit(0);
    S.SetBit(1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        Garde(c.e);
        EXPECT_NEAR(CJoinSelectivity::dClauseSelectivity(&plan, c.e, S), c.dAttendu, 1e-12);
    }
    // A column of a table outside S is not a column to estimate.
    CFixedBitSet<64u> S1;
    S1.SetBit(1);
    EXPECT_EQ(CJoinSelectivity::dClauseSelectivity(&plan, cas[1].e, S1), SANS);
    // Two columns with the same operator and value are cached apart.
    double d1 = 0, d2 = 0;
    ASSERT_TRUE(plan.bGetStatRange(OPINFERIEUR, 0, cas[1].e->pclGetOperande1()->clGetColonnes().nGetSingleBitIndice(),
                                   cas[0].e->pclGetOperande2()->pclGetValeur(), d1));
    ASSERT_TRUE(plan.bGetStatRange(OPINFERIEUR, 0, cas[0].e->pclGetOperande1()->clGetColonnes().nGetSingleBitIndice(),
                                   cas[0].e->pclGetOperande2()->pclGetValeur(), d2));
    EXPECT_NEAR(d1, 0.025, 1e-12);  // K < 5: values 0 to 4
    EXPECT_NEAR(d2, 0.004, 1e-12);  // ID < 5
}

TEST_F(Selectivite, ListsOfRestrictions) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    plan.__pclGetTableInfo(0)->InitBaseTableCost(&plan, m_pclRequete, plan.clGetToutesTables());
    CDynamicBitSet vide;
    const auto restriction = [&](COpExpression* e) {
        return CRestriction::pclMakeRestrictInfo(&plan, Garde(e), 1, 0, 0, vide, vide, 0);
    };
    CRestriction* pclSans = restriction(E(OPEGAL, Col(0, L"X"), N(1)));
    CRestriction* pclK = restriction(E(OPEGAL, Col(0, L"K"), N(1)));
    CRestriction* pclID = restriction(E(OPINFERIEUR, Col(0, L"ID"), N(101)));
    const CFixedBitSet<64u>& S = plan.clGetToutesTables();
    EXPECT_EQ(CJoinSelectivity::dClauseSelectivity(&plan, std::vector<CRestriction*>{}, S), 1.0);
    EXPECT_EQ(CJoinSelectivity::dClauseSelectivity(&plan, std::vector<CRestriction*>{pclSans}, S), 1.0);
    EXPECT_NEAR(CJoinSelectivity::dClauseSelectivity(&plan, std::vector<CRestriction*>{pclSans, pclK, pclID}, S),
                0.005 * 0.1, 1e-12);
}

}  // namespace
