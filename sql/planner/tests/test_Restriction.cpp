// WHERE and ON conditions split into conjuncts and distributed to the
// tables and joins they concern; outer joins delaying them.
#include <gtest/gtest.h>

#include <string>

#include "sql/expressions/GetSqlFlags.h"
#include "sql/operandes/JointureParser.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/tests/FixturePlanificateur.h"

namespace {

class Restrictions : public CFixturePlanificateur {
protected:
    static std::wstring SansBlanc(const wchar_t* psz) {
        std::wstring r;
        for (const wchar_t* p = psz; p && *p; ++p)
            if (*p != L' ') r += *p;
        return r;
    }
    static std::wstring Texte(COpExpression* e) {
        CXYString<wchar_t> s;
        e->vbGetSQL(&s, nullptr, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
        return SansBlanc(s.pszGet());
    }
    static std::wstring Ensemble(const CDynamicBitSet& cl) {
        std::wstring s;
        for (int i = cl.IteratorBegin(); i >= 0; i = cl.IteratorNext(i)) s += std::to_wstring(i);
        return s;
    }
    // The restrictions of each table, then its join clauses, as
    // "t: own | joins" with the required tables of each.
    static std::wstring Repartition(CJoinPlanifier& plan) {
        std::wstring s;
        for (uint32_t t = 0; t < plan.nGetNbTable(); ++t) {
            CTableInfo* pcl = plan.__pclGetTableInfo(static_cast<int>(t));
            s += std::to_wstring(t) + L":";
            for (CRestriction* r : pcl->tabGetRestrictions()) s += L" " + Ensemble(r->clGetRequiredTables());
            s += L" |";
            for (CRestriction* r : pcl->tabGetJoinClauses()) s += L" " + Ensemble(r->clGetRequiredTables());
            s += L"; ";
        }
        return s;
    }
    // The join of the statement (a single root) gets condition pcl.
    void On(CJointureParser* pclJointure, COpExpression* pcl) {
        Garde(pcl);
        pclJointure->AjouteCondition(nullptr, pcl);
    }
};

TEST_F(Restrictions, ConjunctsOnePerTableSet) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    struct Cas {
        const char* pszCas;
        COpExpression* e;
        std::vector<std::wstring> tabAttendu;
    } cas[] = {
        {"a.K = 1 AND a.X = 2 AND b.K = 3",
         E(OPAND, E(OPAND, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"X"), N(2))), E(OPEGAL, Col(1, L"K"), N(3))),
         {L"( ( a.K = 1 ) AND ( a.X = 2 ) )", L"( b.K = 3 )"}},
        // (l AND r) OR c splits into (c OR l) AND (c OR r) when that
        // separates tables.
        {"(a.K = 1 AND b.K = 2) OR a.K = 3",
         E(OPOR, E(OPAND, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(1, L"K"), N(2))), E(OPEGAL, Col(0, L"K"), N(3))),
         {L"( ( a.K = 3 ) OR ( a.K = 1 ) )", L"( ( a.K = 3 ) OR ( b.K = 2 ) )"}},
        {"a.K = 1 OR a.X = 2", E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"X"), N(2))),
         {L"( ( a.K = 1 ) OR ( a.X = 2 ) )"}},
        // The same tables on both sides of AND stay one conjunct.
        {"a.K = b.K AND a.X = b.Y",
         E(OPAND, E(OPEGAL, Col(0, L"K"), Col(1, L"K")), E(OPEGAL, Col(0, L"X"), Col(1, L"Y"))),
         {L"( ( a.K = b.K ) AND ( a.X = b.Y ) )"}},
        // Conjuncts of the same tables are merged where the first one was.
        {"a.K = 1 AND (b.K = 2 AND a.X = 3)",
         E(OPAND, E(OPEGAL, Col(0, L"K"), N(1)), E(OPAND, E(OPEGAL, Col(1, L"K"), N(2)), E(OPEGAL, Col(0, L"X"), N(3)))),
         {L"( ( a.K = 1 ) AND ( a.X = 3 ) )", L"( b.K = 2 )"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        Garde(c.e);
        std::vector<COpExpression*> tab;
        plan.__SplitCondition(tab, c.e);
        std::vector<std::wstring> tabTextes;
        for (COpExpression* p : tab) {
            tabTextes.push_back(Texte(p));
            p->dwRelease();
        }
        std::vector<std::wstring> tabAttendus;
        for (const std::wstring& sAttendu : c.tabAttendu) tabAttendus.push_back(SansBlanc(sAttendu.c_str()));
        EXPECT_EQ(tabTextes, tabAttendus);
    }
}

TEST_F(Restrictions, WhereConjunctsGoToTheirTables) {
    struct Cas {
        const char* pszCas;
        std::function<COpExpression*()> e;
        const wchar_t* pszRepartition;
    };
    const Cas cas[] = {
        {"one table each", [&] { return E(OPAND, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(1, L"K"), N(3))); },
         L"0: 0 |; 1: 1 |; 2: |; "},
        // A join clause of each of its tables.
        {"a join", [&] { return E(OPAND, E(OPEGAL, Col(0, L"K"), Col(1, L"ID")), E(OPEGAL, Col(2, L"K"), N(1))); },
         L"0: | 01; 1: | 01; 2: 2 |; "},
        // A condition that reads no table needs every table.
        {"constant", [&] { return E(OPEGAL, N(1), N(1)); }, L"0: | 012; 1: | 012; 2: | 012; "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
        COpExpression* e = Garde(c.e());
        m_pclRequete->SetClauseWhere(e);
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xInitTables(0, nullptr);
        plan.__SimplifyOuterJoin();
        plan.__DeconstructJoinTree();
        EXPECT_EQ(Repartition(plan), c.pszRepartition);
        for (CRestriction* r = plan.pclGetPremiereRestriction(); r; r = r->m_pclSuivant) {
            EXPECT_TRUE(r->bPushedDown());
            EXPECT_FALSE(r->bDelayed());
            EXPECT_EQ(r->bConstant(), r->clGetClauseTables().IsEmpty());
        }
    }
}

TEST_F(Restrictions, OrOverTwoTablesIsACandidateForUnions) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    CDynamicBitSet vide;
    struct Cas {
        const char* pszCas;
        COpExpression* e;
        bool bCandidat;
    } cas[] = {
        {"a.K = 1 OR b.K = 2", E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(1, L"K"), N(2))), true},
        {"a.K = 1 OR a.X = 2", E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"X"), N(2))), false},
        // Over three tables: never.
        {"a.K = 1 OR b.K = c.K", E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(1, L"K"), Col(2, L"K"))), false},
        // Both operands on the same two tables: looked for inside.
        {"(a.K = 1 OR b.K = 2) OR (a.K = b.K)",
         E(OPOR, E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(1, L"K"), N(2))),
           E(OPEGAL, Col(0, L"K"), Col(1, L"K"))),
         true},
        {"a.K = b.K AND (a.X = 1 OR b.K = 2)",
         E(OPAND, E(OPEGAL, Col(0, L"K"), Col(1, L"K")), E(OPOR, E(OPEGAL, Col(0, L"X"), N(1)), E(OPEGAL, Col(1, L"K"), N(2)))),
         true},
        {"a.K = b.K", E(OPEGAL, Col(0, L"K"), Col(1, L"K")), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        Garde(c.e);
        CRestriction* r = CRestriction::pclMakeRestrictInfo(&plan, c.e, 1, 0, 0, vide, vide, 1);
        EXPECT_EQ(r->bOrCandidate(), c.bCandidat);
        EXPECT_EQ(r->clGetRequiredTables(), r->clGetClauseTables());
        EXPECT_FALSE(CRestriction::pclMakeRestrictInfo(&plan, c.e, 1, 0, 0, vide, vide, 0)->bOrCandidate());
    }
}

// a LEFT JOIN b ON a.K = b.K: the ON conjunct is attached to the outer join
// (not pushed down, it needs a and b); a WHERE condition on b that NULL
// satisfies keeps the outer join and waits for it: it needs a and b, and b
// is nullable for it. A WHERE condition that rejects NULL on b makes the
// join inner.
TEST_F(Restrictions, OuterJoinsDelayRestrictions) {
    struct Cas {
        const char* pszCas;
        std::function<COpExpression*()> where;
        bool bExterne;
    };
    const Cas cas[] = {
        {"b.Y IS NULL", [&] { return E(OPNULL, Col(1, L"Y")); }, true},
        {"b.Y = 1", [&] { return E(OPEGAL, Col(1, L"Y"), N(1)); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        ASSERT_TRUE(Requete(L"SELECT * FROM A a LEFT JOIN B b ON {p}"));
        CJointureParser* pclJ = m_pclRequete->tabGetJointures()[0];
        On(pclJ, E(OPEGAL, Col(0, L"K"), Col(1, L"K")));
        COpExpression* pclWhere = Garde(c.where());
        m_pclRequete->SetClauseWhere(pclWhere);
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xInitTables(0, nullptr);
        plan.__SimplifyOuterJoin();
        plan.__DeconstructJoinTree();
        ASSERT_EQ(plan.tabGetOuterJoinInfos().size(), c.bExterne ? 1u : 0u);
        CRestriction* pclOn = plan.pclGetPremiereRestriction();
        ASSERT_TRUE(pclOn && pclOn->m_pclSuivant);
        CRestriction* pclW = pclOn->m_pclSuivant;
        EXPECT_EQ(pclOn->pclGetExpression()->eGetOp(), OPEGAL);
        EXPECT_EQ(Ensemble(pclOn->clGetRequiredTables()), L"01");
        EXPECT_EQ(Ensemble(pclW->clGetClauseTables()), L"1");
        if (!c.bExterne) {
            EXPECT_EQ(pclJ->eGetOption(), eJOINTURE_INTERNE);
            EXPECT_TRUE(pclOn->bPushedDown());
            EXPECT_EQ(Ensemble(pclW->clGetRequiredTables()), L"1");
            EXPECT_FALSE(pclW->bDelayed());
            EXPECT_EQ(Repartition(plan), L"0: | 01; 1: 1 | 01; ");
            continue;
        }
        const COutterJoinInfo* J = plan.tabGetOuterJoinInfos()[0];
        EXPECT_EQ(J->m_eOption, eJOINTURE_GAUCHE);
        EXPECT_EQ(Ensemble(J->m_clMinGauche), L"0");
        EXPECT_EQ(Ensemble(J->m_clMinDroite), L"1");
        EXPECT_TRUE(J->m_bLeftStrict);
        EXPECT_FALSE(pclOn->bPushedDown());
        EXPECT_TRUE(pclW->bPushedDown());
        EXPECT_TRUE(pclW->bDelayed());
        EXPECT_EQ(Ensemble(pclW->clGetRequiredTables()), L"01");
        EXPECT_EQ(Ensemble(pclW->clGetNullableTables()), L"1");
        EXPECT_TRUE(J->m_bDelayUpperJoins);
        // Neither is a restriction of one table.
        EXPECT_EQ(Repartition(plan), L"0: | 01 01; 1: | 01 01; ");
    }
}

// a LEFT JOIN (b JOIN c ON b.K = c.K) ON a.K = b.K: the inner join below the
// optional side counts whole.
TEST_F(Restrictions, MinimalSidesOfAnOuterJoin) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a LEFT JOIN (B b JOIN C c ON {p}) ON {q}"));
    CJointureParser* pclJ = m_pclRequete->tabGetJointures()[0];
    ASSERT_TRUE(pclJ->pclGetDroite());
    On(pclJ->pclGetDroite(), E(OPEGAL, Col(1, L"K"), Col(2, L"K")));
    On(pclJ, E(OPEGAL, Col(0, L"K"), Col(1, L"K")));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    plan.__SimplifyOuterJoin();
    plan.__DeconstructJoinTree();
    ASSERT_EQ(plan.tabGetOuterJoinInfos().size(), 1u);
    const COutterJoinInfo* J = plan.tabGetOuterJoinInfos()[0];
    EXPECT_EQ(Ensemble(J->m_clMinGauche), L"0");
    EXPECT_EQ(Ensemble(J->m_clMinDroite), L"12");
    EXPECT_EQ(Ensemble(J->m_clInternes), L"12");
    // The inner join's condition is pushed down below the outer join.
    CRestriction* r = plan.pclGetPremiereRestriction();
    ASSERT_TRUE(r);
    EXPECT_EQ(Ensemble(r->clGetRequiredTables()), L"12");
    EXPECT_TRUE(r->bPushedDown());
    ASSERT_TRUE(r->m_pclSuivant);
    EXPECT_EQ(Ensemble(r->m_pclSuivant->clGetRequiredTables()), L"012");
    EXPECT_FALSE(r->m_pclSuivant->bPushedDown());
}

}  // namespace
