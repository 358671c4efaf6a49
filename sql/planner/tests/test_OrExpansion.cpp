// An OR across two tables planned as a union: the choice of the conditions
// to expand, the copies of the tables, the union infos, and plans that
// complete through the union levels.
#include <gtest/gtest.h>

#include <string>

#include "sql/expressions/GetSqlFlags.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/JoinUnionInfo.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/tests/FixturePlanificateur.h"

namespace {

class ExpansionOu : public CFixturePlanificateur {
protected:
    static std::wstring Ensemble(const CDynamicBitSet& cl) {
        std::wstring s;
        for (int i = cl.IteratorBegin(); i >= 0; i = cl.IteratorNext(i)) s += std::to_wstring(i);
        return s;
    }
    static std::wstring Texte(COpExpression* e) {
        CXYString<wchar_t> s;
        e->vbGetSQL(&s, nullptr, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
        std::wstring r;
        for (const wchar_t* p = s.pszGet(); p && *p; ++p)
            if (*p != L' ') r += *p;
        return r;
    }
    // a.ID < na OR b.ID < nb: fractions na / 1000 and nb / 100.
    COpExpression* Ou(int na, int nb) {
        return E(OPOR, E(OPINFERIEUR, Col(0, L"ID"), N(na)), E(OPINFERIEUR, Col(1, L"ID"), N(nb)));
    }
};

TEST_F(ExpansionOu, GroupsOfDisjuncts) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    struct Cas {
        const char* pszCas;
        COpExpression* e;
        const wchar_t* pszA;
        const wchar_t* pszB;
        const wchar_t* pszReste;
    } cas[] = {
        {"(a.K = 1 AND a.X = 3) OR b.K = 2",
         E(OPOR, E(OPAND, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"X"), N(3))), E(OPEGAL, Col(1, L"K"), N(2))),
         L"((a.K=1)AND(a.X=3))", L"(b.K=2)", nullptr},
        // The two disjuncts of a merge into one group.
        {"a.K = 1 OR a.X = 2 OR b.K = 3",
         E(OPOR, E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"X"), N(2))), E(OPEGAL, Col(1, L"K"), N(3))),
         L"((a.K=1)OR(a.X=2))", L"(b.K=3)", nullptr},
        {"a.K = 1 OR b.K = 2 OR a.X = 3",
         E(OPOR, E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(1, L"K"), N(2))), E(OPEGAL, Col(0, L"X"), N(3))),
         L"((a.K=1)OR(a.X=3))", L"(b.K=2)", nullptr},
        // The other conjuncts are the rest.
        {"a.K = b.K AND (a.X = 1 OR b.Y = 2)",
         E(OPAND, E(OPEGAL, Col(0, L"K"), Col(1, L"K")), E(OPOR, E(OPEGAL, Col(0, L"X"), N(1)), E(OPEGAL, Col(1, L"Y"), N(2)))),
         L"(a.X=1)", L"(b.Y=2)", L"(a.K=b.K)"},
        // One table: nothing to split.
        {"a.K = 1 OR a.X = 2", E(OPOR, E(OPEGAL, Col(0, L"K"), N(1)), E(OPEGAL, Col(0, L"X"), N(2))), nullptr, nullptr,
         nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        Garde(c.e);
        COpExpression *a = nullptr, *b = nullptr, *pclReste = nullptr;
        const bool bOui = CRestriction::__bSplitClauseOr(c.e, &a, &b, &pclReste);
        EXPECT_EQ(bOui, c.pszA != nullptr);
        if (!bOui) continue;
        EXPECT_EQ(Texte(a), c.pszA);
        EXPECT_EQ(Texte(b), c.pszB);
        EXPECT_EQ(pclReste ? Texte(pclReste) : L"", c.pszReste ? c.pszReste : L"");
        for (COpExpression* p : {a, b, pclReste})
            if (p) p->dwRelease();
    }
}

// a.ID < 101 OR b.ID < 11 (0.1 each): a and b copied twice (2 and 3 for a,
// 4 and 5 for b), one union info with direct alternative, the OR kept on
// the statement's tables; the plan completes with a union path at the top.
// A third table of the statement is copied too.
TEST_F(ExpansionOu, SelectiveOrIsExpandedWithDirectAlternative) {
    struct Cas {
        const wchar_t* pszFrom;
        const wchar_t *pszDirect, *pszPremier, *pszSecond;
        uint32_t nTables;
        const wchar_t* pszNonA;  // NOT a needs what the OR needed, on the second copies
    } cas[] = {
        {L"SELECT * FROM A a, B b", L"01", L"24", L"35", 6, L"35"},
        {L"SELECT * FROM A a, B b, C c", L"012", L"357", L"468", 9, L"46"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszFrom)));
        ASSERT_TRUE(Requete(c.pszFrom));
        m_pclRequete->SetClauseWhere(Garde(Ou(101, 11)));
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        double dLignes = 0;
        CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
        EXPECT_EQ(plan.nGetNbTable(), c.nTables);
        ASSERT_EQ(plan.tabGetUnionInfos().size(), 1u);
        const CJoinUnionInfo* U = plan.tabGetUnionInfos()[0];
        EXPECT_TRUE(U->m_bAvecDirect);
        EXPECT_EQ(Ensemble(U->m_clDirect), c.pszDirect);
        EXPECT_EQ(Ensemble(U->m_clPremier), c.pszPremier);
        EXPECT_EQ(Ensemble(U->m_clSecond), c.pszSecond);
        // The OR stays, no longer a candidate; its split copies follow it:
        // a on the first copies, b on the second, NOT a on the second.
        CRestriction* r = plan.pclGetPremiereRestriction();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->pclGetExpression()->eGetOp(), OPOR);
        EXPECT_FALSE(r->bOrCandidate());
        std::vector<std::wstring> tabRequis;
        for (CRestriction* q = r->m_pclSuivant; q; q = q->m_pclSuivant) tabRequis.push_back(Ensemble(q->clGetRequiredTables()));
        ASSERT_EQ(tabRequis.size(), 3u);
        EXPECT_EQ(tabRequis[0], std::wstring(1, c.pszPremier[0]));
        EXPECT_EQ(tabRequis[1], std::wstring(1, c.pszSecond[1]));
        EXPECT_EQ(tabRequis[2], c.pszNonA);
        // Every copy reads its table's access and physical table.
        for (uint32_t t = c.nTables / 3; t < c.nTables; ++t) {
            CTableInfo* pclCopie = plan.__pclGetTableInfo(static_cast<int>(t));
            const int nPhysique = pclCopie->clGetTableBit().nGetSingleBitIndice();
            EXPECT_EQ(pclCopie->piGetDataAccess(), plan.__pclGetTableInfo(nPhysique)->piGetDataAccess());
            EXPECT_TRUE(plan.mapGetDoublons().at(nPhysique)[t]);
        }
        ASSERT_NE(pcl, nullptr);
        uint64_t n = 0;
        pcl->__GetPhysicalTableId(n);
        EXPECT_EQ(n, (uint64_t{1} << (c.nTables / 3)) - 1);
        bool bUnion = false;
        for (CPath* p = plan.tabGetNiveau(c.nTables - 1)[0]->pclGetPremierChemin(); p; p = p->m_pclSuivant)
            bUnion = bUnion || p->bUnion();
        EXPECT_TRUE(bUnion);
    }
}

// 0.6 + 0.5 reach 1: not expanded, and never examined again.
TEST_F(ExpansionOu, OrSelectingTooMuchStays) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    m_pclRequete->SetClauseWhere(Garde(Ou(601, 51)));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    ASSERT_NE(plan.xPlanifie(0, nullptr, dLignes), nullptr);
    EXPECT_EQ(plan.nGetNbTable(), 2u);
    EXPECT_TRUE(plan.tabGetUnionInfos().empty());
    CRestriction* r = plan.pclGetPremiereRestriction();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->bOrCandidate());
    EXPECT_EQ(r->m_pclSuivant, nullptr);
}

// A table reached through an external connection: one copy, no direct
// alternative, the OR itself destroyed; the plan completes.
TEST_F(ExpansionOu, ExternalTableExpandsWithoutDirectAlternative) {
    kvdb::CGestionnaireTablesDB::SConnexion cnx;
    cnx.nTypeAcces = 2;
    cnx.sServeur = L"serveur";
    m_pGestionnaire->DeclareConnexion(L"Distante", cnx);
    ASSERT_TRUE(m_pGestionnaire->bAssocieTable(L"B", L"Distante"));
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    COpExpression* pclOu = Garde(Ou(601, 51));
    m_pclRequete->SetClauseWhere(pclOu);
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
    EXPECT_EQ(plan.nGetNbTable(), 4u);
    ASSERT_EQ(plan.tabGetUnionInfos().size(), 1u);
    const CJoinUnionInfo* U = plan.tabGetUnionInfos()[0];
    EXPECT_FALSE(U->m_bAvecDirect);
    EXPECT_EQ(Ensemble(U->m_clPremier), L"01");
    EXPECT_EQ(Ensemble(U->m_clSecond), L"23");
    for (CRestriction* r = plan.pclGetPremiereRestriction(); r; r = r->m_pclSuivant)
        EXPECT_NE(r->pclGetExpression(), pclOu);
    ASSERT_NE(pcl, nullptr);
    EXPECT_TRUE(pcl->bUnion());
}

// Two ORs over different pairs of tables: the second is expanded on the
// statement's tables and on the copies the first made; the plan still
// covers the three tables.
TEST_F(ExpansionOu, TwoOrsOverDifferentTables) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    COpExpression* o1 = Ou(101, 11);
    COpExpression* o2 = E(OPOR, E(OPINFERIEUR, Col(1, L"K"), N(2)), E(OPINFERIEUR, Col(2, L"ID"), N(2)));
    m_pclRequete->SetClauseWhere(Garde(E(OPAND, o1, o2)));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* pcl = plan.xPlanifie(0, nullptr, dLignes);
    ASSERT_NE(pcl, nullptr);
    EXPECT_GE(plan.tabGetUnionInfos().size(), 2u);
    uint64_t n = 0;
    pcl->__GetPhysicalTableId(n);
    EXPECT_EQ(n, 7u);
    for (CRestriction* r = plan.pclGetPremiereRestriction(); r; r = r->m_pclSuivant) EXPECT_FALSE(r->bOrCandidate());
}

TEST_F(ExpansionOu, UnionTests) {
    const auto ensemble = [](std::initializer_list<int> l) {
        CDynamicBitSet cl;
        for (int i : l) cl.SetBit(static_cast<uint32_t>(i));
        return cl;
    };
    const CDynamicBitSet S = ensemble({0, 1});
    const CMapCopie m1{{0, 2}, {1, 4}}, m2{{0, 3}, {1, 5}};
    const CJoinUnionInfo avec(S, &m1, m2), sans(S, nullptr, m2);
    EXPECT_EQ(avec.m_nNbTable, 6);
    EXPECT_EQ(sans.m_nNbTable, 4);
    EXPECT_TRUE(avec.bUseWithDirect(ensemble({0, 1, 7})));
    EXPECT_FALSE(avec.bUseWithDirect(ensemble({0, 2})));
    EXPECT_FALSE(sans.bUseWithDirect(ensemble({0, 1})));
    EXPECT_TRUE(avec.bUseWithDirect(ensemble({0, 1}), ensemble({3, 5})));
    EXPECT_FALSE(avec.bUseWithDirect(ensemble({0, 1}), ensemble({0, 1})));
    EXPECT_TRUE(sans.bUseWithoutDirect(ensemble({3, 5})));
    EXPECT_TRUE(sans.bUseWithoutDirect(ensemble({0, 1}), ensemble({3, 5})));
    EXPECT_FALSE(sans.bUseWithoutDirect(ensemble({0, 1, 3, 5}), ensemble({7})));
    EXPECT_FALSE(avec.bUseWithoutDirect(ensemble({0, 1}), ensemble({3, 5})));
    CJoinInfo r01(ensemble({0, 1})), r24(ensemble({2, 4})), r35(ensemble({3, 5})), tout(ensemble({0, 1, 2, 3, 4, 5}));
    CJoinInfoBase *p1 = &r24, *p2 = &r01, *p3 = &r35;
    EXPECT_TRUE(avec.bUseAndOrder(&p1, &p2, &p3));
    EXPECT_EQ(p1, &r01);
    EXPECT_TRUE((p2 == &r24 && p3 == &r35) || (p2 == &r35 && p3 == &r24));
    CJoinInfoBase *q1 = &tout, *q2 = &r24, *q3 = &r35;
    EXPECT_FALSE(avec.bUseAndOrder(&q1, &q2, &q3));
    // Conversions of table sets.
    CDynamicBitSet cl;
    ConvertTableSet(cl, ensemble({0, 1, 9}), &m1);
    EXPECT_EQ(Ensemble(cl), L"249");
    CMapDoublons d{{0, ensemble({0, 2, 3})}, {1, ensemble({1, 4, 5})}};
    ConvertTableSet(cl, ensemble({0, 1}), d, ensemble({3, 5}));
    EXPECT_EQ(Ensemble(cl), L"35");
    CDynamicBitSet clAjout = ensemble({1, 7});
    AddTableSet(clAjout, S, &m1, m2);
    EXPECT_EQ(Ensemble(clAjout), L"1457");
}

}  // namespace
