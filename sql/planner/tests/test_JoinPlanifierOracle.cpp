// Outer joins written with the (+) marker in WHERE: the outer-join infos
// the planner makes of them and how it splits the WHERE conjuncts.
#include <gtest/gtest.h>

#include <string>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/tests/FixturePlanificateur.h"

namespace {

class JointureOracle : public CFixturePlanificateur {
protected:
    // Column of table t written with the (+) marker.
    COpExpression* Plus(int t, const wchar_t* pszItem) {
        auto* pcl = static_cast<COpColonne*>(Col(t, pszItem));
        pcl->clGetColonne().SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
        return pcl;
    }
    static std::wstring Ensemble(const CDynamicBitSet& cl) {
        std::wstring s;
        for (int i = cl.IteratorBegin(); i >= 0; i = cl.IteratorNext(i)) s += std::to_wstring(i);
        return s;
    }
    // The outer-join infos of the WHERE clause after the planning.
    std::vector<std::wstring> Infos(COpExpression* pclWhere, std::vector<const COutterJoinInfo*>* ptab = nullptr) {
        m_pclRequete->SetClauseWhere(Garde(pclWhere));
        m_pPlan = std::make_unique<CJoinPlanifier>(m_pclRequete, m_pGestionnaire.get());
        double dLignes = 0;
        m_pPlan->xPlanifie(0, nullptr, dLignes);
        std::vector<std::wstring> r;
        for (const COutterJoinInfo* J : m_pPlan->tabGetOuterJoinInfos()) {
            r.push_back(std::to_wstring(J->m_eOption) + L":" + Ensemble(J->m_clGauche) + L"/" + Ensemble(J->m_clDroite) +
                        L":" + std::to_wstring(J->m_tabConjonctions.size()));
            if (ptab) ptab->push_back(J);
        }
        return r;
    }
    void TearDown() override {
        m_pPlan.reset();
        CFixturePlanificateur::TearDown();
    }
    std::unique_ptr<CJoinPlanifier> m_pPlan;
};

// kind:left/right:conjuncts for the marked comparisons of the edge list.
TEST_F(JointureOracle, InfosOfMarkedComparisons) {
    struct Cas {
        const char* pszCas;
        std::function<COpExpression*()> e;
        std::vector<std::wstring> tabInfos;
    };
    const Cas cas[] = {
        {"a.K = b.K(+)", [&] { return E(OPEGAL, Col(0, L"K"), Plus(1, L"K")); }, {L"3:0/1:1"}},
        {"a.K(+) = b.K", [&] { return E(OPEGAL, Plus(0, L"K"), Col(1, L"K")); }, {L"3:1/0:1"}},
        {"a.K(+) = b.K(+)", [&] { return E(OPEGAL, Plus(0, L"K"), Plus(1, L"K")); }, {L"1:0/1:1"}},
        {"a.K = b.K(+) AND a.P = b.Y(+)",
         [&] { return E(OPAND, E(OPEGAL, Col(0, L"K"), Plus(1, L"K")), E(OPEGAL, Col(0, L"P"), Plus(1, L"Y"))); },
         {L"3:0/1:2"}},
        {"a.K + c.K = b.K(+): three tables, no info",
         [&] { return E(OPEGAL, E(OPPLUS, Col(0, L"K"), Col(2, L"K")), Plus(1, L"K")); }, {}},
        {"no marker", [&] { return E(OPEGAL, Col(0, L"K"), Col(1, L"K")); }, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
        m_pclRequete->SetClauseWhere(nullptr);
        EXPECT_EQ(Infos(E(OPAND, c.e(), E(OPEGAL, Col(1, L"ID"), Col(2, L"ID")))), c.tabInfos);
    }
}

// Two marked conjuncts over the same tables: one info holding both, the
// later one first.
TEST_F(JointureOracle, SameSidesShareOneInfoLaterConjunctFirst) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    COpExpression* c1 = E(OPEGAL, Col(0, L"K"), Plus(1, L"K"));
    COpExpression* c2 = E(OPEGAL, Col(0, L"P"), Plus(1, L"Y"));
    std::vector<const COutterJoinInfo*> tab;
    EXPECT_EQ(Infos(E(OPAND, c1, c2), &tab), std::vector<std::wstring>{L"3:0/1:2"});
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0]->m_tabConjonctions[0], c2);
    EXPECT_EQ(tab[0]->m_tabConjonctions[1], c1);
    // Both are outer-join conditions (not pushed down); the minimal sides
    // are the two tables.
    EXPECT_EQ(Ensemble(tab[0]->m_clMinGauche), L"0");
    EXPECT_EQ(Ensemble(tab[0]->m_clMinDroite), L"1");
    for (CRestriction* r = m_pPlan->pclGetPremiereRestriction(); r; r = r->m_pclSuivant) EXPECT_FALSE(r->bPushedDown());
}

// The split of the WHERE conjuncts: an AND of a marked and an unmarked
// comparison gives each to its side; a node whose parts are its own
// operands is kept whole.
TEST_F(JointureOracle, SplitOfMarkedConjuncts) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    COpExpression* m1 = E(OPEGAL, Col(0, L"K"), Plus(1, L"K"));
    COpExpression* m2 = E(OPEGAL, Col(0, L"P"), Plus(1, L"Y"));
    COpExpression* u = E(OPEGAL, Col(1, L"Y"), N(1));
    COpExpression* pclEtMarque = Garde(E(OPAND, m1, m2));
    COpExpression* pclMixte = Garde(E(OPAND, pclEtMarque, u));
    COpExpression *pclAvec = nullptr, *pclSans = nullptr;
    plan.__SplitWhereOracle(pclMixte, pclAvec, pclSans);
    EXPECT_EQ(pclAvec, pclEtMarque);
    EXPECT_EQ(pclSans, u);
    pclAvec->dwRelease();
    pclSans->dwRelease();
    plan.__SplitWhereOracle(pclEtMarque, pclAvec, pclSans);
    EXPECT_EQ(pclAvec, pclEtMarque);
    EXPECT_EQ(pclSans, nullptr);
    pclAvec->dwRelease();
    CDynamicBitSet cl;
    CJoinPlanifier::__GetOracleNullableTable(cl, pclMixte);
    EXPECT_EQ(Ensemble(cl), L"1");
}

}  // namespace
