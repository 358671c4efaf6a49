// The level search of the join planner over tables of the engine stand-in:
// the relations each level holds, the join paths of outer joins, pruning,
// the path limit, the best path, the internal errors, and everything freed
// when a run ends or fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/abi/IDataAccess.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/JointureParser.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/tests/FixturePlanificateur.h"

namespace {

class Planificateur : public CFixturePlanificateur {
protected:
    void TearDown() override {
        CJoinPlanifier::ms_pfnConstruit = nullptr;
        CFixturePlanificateur::TearDown();
    }
    static std::wstring Ensemble(const CDynamicBitSet& cl) {
        std::wstring s;
        for (int i = cl.IteratorBegin(); i >= 0; i = cl.IteratorNext(i)) s += std::to_wstring(i);
        return s;
    }
    // The table sets of the relations of a level, in level order.
    static std::vector<std::wstring> Niveau(const CJoinPlanifier& plan, size_t n) {
        std::vector<std::wstring> v;
        for (CJoinInfoBase* p : plan.tabGetNiveau(n)) v.push_back(Ensemble(p->clGetTables()));
        return v;
    }
    // The least cost of a relation's paths, every path costed to the end.
    static double dMoinsCher(CJoinPlanifier& plan, CJoinInfoBase* R) {
        double d = DBL_MAX;
        for (CPath* p = R->pclGetPremierChemin(); p; p = p->m_pclSuivant) d = std::min(d, p->dGetCost(&plan, DBL_MAX, 0));
        return d;
    }
    // WHERE the AND of equalities t1.c1 = t2.c2.
    void Where(const std::vector<std::tuple<int, const wchar_t*, int, const wchar_t*>>& tab) {
        COpExpression* e = nullptr;
        for (const auto& [t1, c1, t2, c2] : tab) {
            COpExpression* pcl = E(OPEGAL, Col(t1, c1), Col(t2, c2));
            e = e ? E(OPAND, e, pcl) : pcl;
        }
        m_pclRequete->SetClauseWhere(Garde(e));
    }
};

TEST_F(Planificateur, OneTableIsOneLevelWithoutBaseCost) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
    ASSERT_EQ(plan.nGetNbNiveau(), 1u);
    EXPECT_EQ(Niveau(plan, 0), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(pcl, &plan.__pclGetTableInfo(0)->clGetCheminTable());
    EXPECT_EQ(plan.__pclGetTableInfo(0)->dGetBaseCost(), -1.0);
}

// Levels: a join condition between a and b, none touching c: level 1 holds
// {a, b} only; c then joins it without condition.
TEST_F(Planificateur, LevelsFollowTheJoinConditions) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    Where({{0, L"K", 1, L"ID"}});
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
    EXPECT_EQ(Niveau(plan, 1), std::vector<std::wstring>{L"01"});
    EXPECT_EQ(Niveau(plan, 2), std::vector<std::wstring>{L"012"});
    // Both orders of the inner join at the first level.
    EXPECT_EQ(plan.tabGetNiveau(1)[0]->nGetNbChemin(), 2u);
    CJoinInfoBase* R = plan.tabGetNiveau(2)[0];
    EXPECT_EQ(pcl->m_dCout, dMoinsCher(plan, R));
    uint64_t n = 0;
    pcl->__GetPhysicalTableId(n);
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(dLignes, pcl->m_dLignes);
    // The base costs: the record counts (no restriction of one table).
    EXPECT_EQ(plan.__pclGetTableInfo(0)->dGetBaseCost(), 1000.0);
    EXPECT_EQ(plan.__pclGetTableInfo(2)->dGetBaseCost(), 10.0);
}

// Without any condition every pair is a Cartesian product. A relation's
// paths limited to its own count stay as they are; fewer keeps the cheapest
// in ascending cost and gives the others back.
TEST_F(Planificateur, CartesianProductsWithoutConditions) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    plan.xPlanifie(0, nullptr, dLignes);
    EXPECT_EQ(Niveau(plan, 1), (std::vector<std::wstring>{L"01", L"02", L"12"}));
    EXPECT_EQ(Niveau(plan, 2), std::vector<std::wstring>{L"012"});
    EXPECT_DOUBLE_EQ(dLignes, 1000.0 * 100 * 10);
    CJoinInfoBase* R = plan.tabGetNiveau(2)[0];
    // LimitNumberOfPath: n paths are kept as they are; fewer keeps the
    // cheapest in ascending cost.
    const uint64_t n = R->nGetNbChemin();
    ASSERT_GT(n, 3u);
    CPath* pclTete = R->pclGetPremierChemin();
    R->LimitNumberOfPath(&plan, static_cast<unsigned long>(n));
    EXPECT_EQ(R->pclGetPremierChemin(), pclTete);
    const size_t nPris = plan.nGetNbCheminPris();
    const double dMin = dMoinsCher(plan, R);
    R->LimitNumberOfPath(&plan, 2);
    ASSERT_EQ(R->nGetNbChemin(), 2u);
    EXPECT_EQ(plan.nGetNbCheminPris(), nPris - (n - 2));
    CPath* p1 = R->pclGetPremierChemin();
    EXPECT_EQ(p1->m_dCout, dMin);
    EXPECT_LE(p1->m_dCout, p1->m_pclSuivant->m_dCout);
}

// The base cost of a table is the rows left by its own restrictions: by
// its key ranges, 1e-10 when they select nothing.
TEST_F(Planificateur, BaseCostFromTheTablesOwnRestrictions) {
    struct Cas {
        const char* pszCas;
        std::function<COpExpression*()> e;
        double dCout;
    };
    const Cas cas[] = {
        {"a.K = 5", [&] { return E(OPEGAL, Col(0, L"K"), N(5)); }, 5},
        {"a.ID < 101", [&] { return E(OPINFERIEUR, Col(0, L"ID"), N(101)); }, 100},
        {"a.K = 5 AND a.K = 6", [&] { return E(OPAND, E(OPEGAL, Col(0, L"K"), N(5)), E(OPEGAL, Col(0, L"K"), N(6))); },
         1e-10},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
        m_pclRequete->SetClauseWhere(Garde(E(OPAND, c.e(), E(OPEGAL, Col(0, L"K"), Col(1, L"ID")))));
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        double dLignes = 0;
        plan.xPlanifie(0, nullptr, dLignes);
        EXPECT_EQ(plan.__pclGetTableInfo(0)->dGetBaseCost(), c.dCout);
        EXPECT_EQ(plan.__pclGetTableInfo(1)->dGetBaseCost(), 100.0);
    }
}

// a LEFT JOIN b: every join path has a path of a as its outer input and the
// left outer kind; the reverse order is not tried.
TEST_F(Planificateur, LeftJoinPathsKeepTheirOrder) {
    ASSERT_TRUE(Requete(L"SELECT * FROM B b LEFT JOIN A a ON {p}"));
    CJointureParser* pclJ = m_pclRequete->tabGetJointures()[0];
    pclJ->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(0, L"K"), Col(1, L"K"))));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    plan.xPlanifie(0, nullptr, dLignes);
    CJoinInfoBase* R = plan.tabGetNiveau(1)[0];
    ASSERT_EQ(R->nGetNbChemin(), 1u);
    auto* pcl = static_cast<CJoinPath*>(R->pclGetPremierChemin());
    ASSERT_TRUE(pcl->bJointure());
    EXPECT_EQ(pcl->m_eOption, eJOINTURE_GAUCHE);
    EXPECT_EQ(pcl->m_pclGauche, &plan.__pclGetTableInfo(0)->clGetCheminTable());
    // Every row of b stays: 100 rows at least.
    EXPECT_GE(dLignes, 100.0);
}

// a LEFT JOIN (b JOIN c ON b.K = c.ID) ON a.K = b.K: a may not be joined to b
// alone; b and c are joined first, then a to them by the left join.
TEST_F(Planificateur, OuterJoinOverAnInnerJoinWaitsForIt) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a LEFT JOIN (B b JOIN C c ON {p}) ON {q}"));
    CJointureParser* pclJ = m_pclRequete->tabGetJointures()[0];
    pclJ->pclGetDroite()->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(1, L"K"), Col(2, L"ID"))));
    pclJ->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(0, L"K"), Col(1, L"K"))));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
    EXPECT_EQ(Niveau(plan, 1), std::vector<std::wstring>{L"12"});
    EXPECT_EQ(Niveau(plan, 2), std::vector<std::wstring>{L"012"});
    CJoinInfoBase* R = plan.tabGetNiveau(2)[0];
    for (CPath* p = R->pclGetPremierChemin(); p; p = p->m_pclSuivant) {
        ASSERT_TRUE(p->bJointure());
        EXPECT_EQ(static_cast<CJoinPath*>(p)->m_eOption, eJOINTURE_GAUCHE);
        EXPECT_EQ(p->m_pclGauche, &plan.__pclGetTableInfo(0)->clGetCheminTable());
    }
    EXPECT_EQ(pcl->m_pclRelation, R);
    // Every row of a stays.
    EXPECT_GE(dLignes, 1000.0);
}

// A chain of five tables: every level holds the connected sets only, and
// the best path is the cheapest of the last relation.
TEST_F(Planificateur, ChainOfFiveTables) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c, D d, E e"));
    Where({{0, L"K", 1, L"ID"}, {1, L"K", 2, L"ID"}, {2, L"K", 3, L"ID"}, {3, L"K", 4, L"ID"}});
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
    EXPECT_EQ(Niveau(plan, 1), (std::vector<std::wstring>{L"01", L"12", L"23", L"34"}));
    EXPECT_EQ(Niveau(plan, 2), (std::vector<std::wstring>{L"012", L"123", L"234"}));
    EXPECT_EQ(Niveau(plan, 3), (std::vector<std::wstring>{L"0123", L"1234"}));
    EXPECT_EQ(Niveau(plan, 4), std::vector<std::wstring>{L"01234"});
    CJoinInfoBase* R = plan.tabGetNiveau(4)[0];
    EXPECT_EQ(pcl->m_dCout, dMoinsCher(plan, R));
}

// Pruning of one relation over a, b, c holding ((a, b), c), (a, (b, c)) and
// a union path: the two associations are redundant and the left-deep one
// stays, whatever their order; the union path is never pruned; without
// outer joins only the cheapest join path is kept beside it.
TEST_F(Planificateur, PruningOfOneRelation) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    for (bool bProfondEnTete : {true, false}) {
        SCOPED_TRACE(bProfondEnTete);
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xInitTables(0, nullptr);
        for (int t = 0; t < 3; ++t)
            plan.__pclGetTableInfo(t)->InitBaseTableCost(&plan, m_pclRequete, plan.clGetToutesTables());
        const auto ensemble = [](std::initializer_list<int> l) {
            CDynamicBitSet cl;
            for (int i : l) cl.SetBit(static_cast<uint32_t>(i));
            return cl;
        };
        CPath* pa = &plan.__pclGetTableInfo(0)->clGetCheminTable();
        CPath* pb = &plan.__pclGetTableInfo(1)->clGetCheminTable();
        CPath* pc = &plan.__pclGetTableInfo(2)->clGetCheminTable();
        CJoinInfo ab(ensemble({0, 1})), bc(ensemble({1, 2})), abc(ensemble({0, 1, 2}));
        CJoinPath* pab = plan.pclCreateJoinPath(&ab, 0, pa, pb);
        ab.PushPath(pab);
        CJoinPath* pbc = plan.pclCreateJoinPath(&bc, 0, pb, pc);
        bc.PushPath(pbc);
        CJoinPath* pProfond = plan.pclCreateJoinPath(&abc, 0, pab, pc);
        CJoinPath* pAutre = plan.pclCreateJoinPath(&abc, 0, pa, pbc);
        ASSERT_TRUE(pProfond->bDeepLeft());
        ASSERT_FALSE(pAutre->bDeepLeft());
        ASSERT_TRUE(pProfond->bEquivalent(*pAutre) && pAutre->bEquivalent(*pProfond));
        ASSERT_FALSE(pProfond->bEquivalent(*pProfond));
        CUnionPath* pUnion = plan.pclCreateUnionPath(&abc, nullptr, CListeChemins{}, CListeChemins{});
        // Pushed at the head: the last pushed comes first.
        abc.PushPath(pUnion);
        abc.PushPath(bProfondEnTete ? pAutre : pProfond);
        abc.PushPath(bProfondEnTete ? pProfond : pAutre);
        const size_t nPris = plan.nGetNbCheminPris();
        abc.RemoveRedundantPath(&plan);
        ASSERT_EQ(abc.nGetNbChemin(), 2u);
        EXPECT_EQ(abc.pclGetPremierChemin(), pProfond);
        EXPECT_EQ(abc.pclGetPremierChemin()->m_pclSuivant, pUnion);
        EXPECT_EQ(plan.nGetNbCheminPris(), nPris - 1);

        // Two join paths of different costs and the union path: the
        // cheaper join path stays, with the union path.
        CJoinPath* pCher = plan.pclCreateJoinPath(&abc, 0, pc, pab);
        abc.PushPath(pCher);
        const double dProfond = pProfond->dGetCost(&plan, DBL_MAX, 0);
        const double dCher = pCher->dGetCost(&plan, DBL_MAX, 0);
        ASSERT_NE(dProfond, dCher);
        abc.RemoveWorsePath(&plan);
        ASSERT_EQ(abc.nGetNbChemin(), 2u);
        bool bUnion = false, bJointure = false;
        for (CPath* p = abc.pclGetPremierChemin(); p; p = p->m_pclSuivant) {
            bUnion = bUnion || p == pUnion;
            bJointure = bJointure || p == (dProfond < dCher ? static_cast<CPath*>(pProfond) : pCher);
        }
        EXPECT_TRUE(bUnion && bJointure);
    }
}

// A set of tables uses an external connection when one of its tables is
// tied to a server connection.
TEST_F(Planificateur, TablesReachedThroughAConnection) {
    kvdb::CGestionnaireTablesDB::SConnexion cnx;
    cnx.nTypeAcces = 2;
    cnx.sServeur = L"serveur";
    m_pGestionnaire->DeclareConnexion(L"Distante", cnx);
    ASSERT_TRUE(m_pGestionnaire->bAssocieTable(L"B", L"Distante"));
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b", false));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    CFixedBitSet<64u> a, ab;
    a.SetBit(0);
    ab.SetBit(0);
    ab.SetBit(1);
    EXPECT_FALSE(plan.bUseAN(a));
    EXPECT_TRUE(plan.bUseAN(ab));
}

// The per-relation cap keeps a level near 5000 paths.
TEST(PlanificateurLimite, BisectionOfThePathCap) {
    EXPECT_EQ(CJoinPlanifier::s_nCapChemins({3000, 2000, 1000}), 2003u);
    EXPECT_EQ(CJoinPlanifier::s_nCapChemins({2000, 2000, 999}), 0u);
    EXPECT_EQ(CJoinPlanifier::s_nCapChemins({10000}), 5000u);
    // Many small relations: the cap may not go below one path each.
    EXPECT_GE(CJoinPlanifier::s_nCapChemins(std::vector<uint64_t>(6000, 2)), 1u);
}

TEST_F(Planificateur, InternalErrorsAreModuleError28000018) {
    for (unsigned n : {1u, 2u, 3u}) {
        try {
            CJoinPlanifier::s_xErreurInterne(n, n == 3 ? L"failed to find best path" : nullptr);
        } catch (const _CXErrorModule28& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), 28000018u);
            const std::wstring s = e.pszGetDebugMessage() ? e.pszGetDebugMessage() : L"";
            EXPECT_NE(s.find(L"IEKV250SQL=18." + std::to_wstring(n) + L"\r\nModule=<KV250SQL>\r\nVersion=<25.0.480.1>"),
                      std::wstring::npos);
            EXPECT_EQ(s.find(L"failed to find best path") != std::wstring::npos, n == 3);
        }
    }
}

// A run hands the best path to the tree builder and keeps the access it
// gives; without builder it refuses; in every case the planner's memory is
// given back when the run ends.
TEST_F(Planificateur, RunHandsTheBestPathToTheBuilder) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    Where({{0, L"K", 1, L"ID"}});
    {
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        try {
            plan.xRun(nullptr, nullptr, 0, nullptr);
            ADD_FAILURE() << "no builder";
        } catch (const _CXErrorModule28& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_NON_DISPONIBLE));
        }
        EXPECT_EQ(plan.piGetDataAccess(), nullptr);
        EXPECT_EQ(plan.nGetNbCheminPris(), 0u);
        EXPECT_EQ(plan.__pclGetTableInfo(0), nullptr);
    }
    static uint64_t s_nTables;
    CJoinPlanifier::ms_pfnConstruit = [](CJoinPlanifier* pclPlan, CPath* pcl, double, CTString*, int*,
                                         CCorrecteurSqlNQExec*) -> IDataAccess* {
        s_nTables = 0;
        pcl->__GetPhysicalTableId(s_nTables);
        IDataAccess* pi = pclPlan->__pclGetTableInfo(0)->piGetDataAccess();
        pi->AddRef();
        return pi;
    };
    IDataAccess* pi = nullptr;
    {
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xRun(nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(s_nTables, 3u);
        pi = plan.piGetDataAccess();
        ASSERT_NE(pi, nullptr);
        pi->AddRef();
        EXPECT_EQ(plan.nGetNbCheminPris(), 0u);
    }
    // The planner gave its own reference back; the caller's remains.
    EXPECT_EQ(pi->dwRelease(), 0u);
}

// A table that cannot be opened (unknown, or a name the engine refuses)
// fails the run with everything freed and no access.
TEST_F(Planificateur, TableThatCannotBeOpened) {
    const std::wstring sLong(300, L'N');
    for (const std::wstring& sTable : {std::wstring(L"Inconnue"), sLong}) {
        SCOPED_TRACE(std::string(sTable.begin(), sTable.begin() + 8));
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, " + sTable + L" x", false));
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        bool bErreur = false;
        try {
            plan.xRun(nullptr, nullptr, 0, nullptr);
        } catch (const _CXErrorModule28& e) {
            bErreur = true;
            // The engine's refusal comes with its text.
            if (sTable == sLong) EXPECT_NE(e.pszGetSystemErrorMessage(), nullptr);
            else EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_INTERNE));
        }
        EXPECT_TRUE(bErreur);
        EXPECT_EQ(plan.piGetDataAccess(), nullptr);
        EXPECT_EQ(plan.__pclGetTableInfo(0), nullptr);
    }
}

// Planning time of chains (t(i).K = t(i+1).ID) and stars (t0.K = t(i).ID)
// of 8, 12 and 16 tables, printed for the record.
TEST_F(Planificateur, PlanningTimeOfChainsAndStars) {
    for (const char* pszForme : {"chain", "star"}) {
        for (int n : {8, 12, 16}) {
            std::wstring s = L"SELECT * FROM ";
            for (int i = 0; i < n; ++i) s += (i ? L", C t" : L"C t") + std::to_wstring(i);
            ASSERT_TRUE(Requete(s));
            std::vector<std::tuple<int, const wchar_t*, int, const wchar_t*>> tab;
            for (int i = 1; i < n; ++i) tab.emplace_back(pszForme[0] == 'c' ? i - 1 : 0, L"K", i, L"ID");
            Where(tab);
            CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
            double dLignes = 0;
            const auto t0 = std::chrono::steady_clock::now();
            CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ASSERT_NE(pcl, nullptr);
            uint64_t nTables = 0;
            pcl->__GetPhysicalTableId(nTables);
            EXPECT_EQ(nTables, (uint64_t{1} << n) - 1);
            std::printf("planning %s of %d tables: %.1f ms, %zu paths kept\n", pszForme, n, ms,
                        plan.nGetNbCheminPris());
            RecordProperty(std::string(pszForme) + "_" + std::to_string(n) + "_ms", static_cast<int>(ms));
        }
    }
}

}  // namespace
