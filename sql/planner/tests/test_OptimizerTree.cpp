// The optimizer tree over the engine stand-in: rows of planned statements
// read through the root's access against SQLite over the same data, the
// shape of the built tree (kinds, conditions, join filters, unions), the
// read order of tables without condition, the engine's description of a
// node by raw slot, and correlated re-filtering counted by a proxy.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/strings/Tstring.h"
#include "sql/acces/DataAccessProxy.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/filter/Condition.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/OpColonne.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/tests/FixturePlanificateur.h"

using kvabitest::AppelSlot;

namespace {

// A table access that counts and records what the tree asks of it, and may
// answer fixed record counts.
class CAccesCompteur : public IDataAccessProxy {
public:
    explicit CAccesCompteur(IDataAccess* pi) : IDataAccessProxy(pi) {}
    void vxResetFilter(int n) override {
        ++m_nReset;
        IDataAccessProxy::vxResetFilter(n);
    }
    int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) override {
        auto it = m_mapNbEnr.find(nMode);
        return it != m_mapNbEnr.end() ? it->second : IDataAccessProxy::xllHNbEnr(nMode, nOptions);
    }
    void xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) override {
        m_sAppels += L"key(" + std::wstring(pszCle ? pszCle : L"null") + L"," + std::to_wstring(eOrdre) + L")";
        IDataAccessProxy::xSetQueryParseKey(pszCle, eOrdre);
    }
    void xSetQueryParseSequential() override {
        m_sAppels += L"sequential";
        IDataAccessProxy::xSetQueryParseSequential();
    }
    int m_nReset = 0;
    std::map<unsigned, int64_t> m_mapNbEnr;
    std::wstring m_sAppels;
};

class ArbreOptimiseur : public CFixturePlanificateur {
protected:
    void SetUp() override {
        CFixturePlanificateur::SetUp();
        m_pfnAvant = CJoinPlanifier::ms_pfnConstruit;
        CJoinPlanifier::ms_pfnConstruit = pclConstruitArbrePlanificateur;
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        std::string s =
            "CREATE TABLE A(ID,K,P,Q,X); CREATE TABLE B(ID,K,Y); CREATE TABLE C(ID,K,Z); CREATE TABLE D(ID,K);"
            "CREATE TABLE E(ID,K);";
        for (int i = 1; i <= 1000; ++i)
            s += "INSERT INTO A VALUES(" + std::to_string(i) + "," + std::to_string(i % 200) + "," +
                 std::to_string(i % 7) + "," + std::to_string(i % 3) + "," + std::to_string(i % 10) + ");";
        for (auto [t, n, nK, bAutre] : {std::tuple{"B", 100, 20, true}, std::tuple{"C", 10, 5, true},
                                        std::tuple{"D", 5, 5, false}, std::tuple{"E", 5, 5, false}})
            for (int i = 1; i <= n; ++i)
                s += std::string("INSERT INTO ") + t + " VALUES(" + std::to_string(i) + "," + std::to_string(i % nK) +
                     (bAutre ? "," + std::to_string(i % 4) : "") + ");";
        ASSERT_EQ(sqlite3_exec(m_db, s.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(m_db);
        CJoinPlanifier::ms_pfnConstruit = m_pfnAvant;
        CFixturePlanificateur::TearDown();
    }

    // The rows of SQLite's query, each "v1,v2,..." with N for NULL, sorted.
    std::vector<std::string> SQLite(const std::string& sRequete) {
        std::vector<std::string> r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sRequete.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string l;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (i) l += ",";
                l += sqlite3_column_type(st, i) == SQLITE_NULL ? "N" : std::to_string(sqlite3_column_int64(st, i));
            }
            r.push_back(l);
        }
        sqlite3_finalize(st);
        std::sort(r.begin(), r.end());
        return r;
    }
    // The rows read through an access: the columns (alias, item), sorted.
    static std::vector<std::string> Lignes(IDataAccess* pi,
                                           const std::vector<std::pair<const wchar_t*, const wchar_t*>>& tabCol) {
        std::vector<IItemData*> tabItem;
        for (auto [pszF, pszR] : tabCol) {
            tabItem.push_back(pi->vpiQuery_GetItemData(pszF, pszR, static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0)));
            EXPECT_NE(tabItem.back(), nullptr) << "no column " << pszR;
            if (!tabItem.back()) return {};
        }
        std::vector<std::string> r;
        pi->xParseFirst(nullptr, 0);
        while (!pi->bGetHEnDehors()) {
            std::string l;
            for (size_t i = 0; i < tabItem.size(); ++i) {
                CAny v;
                tabItem[i]->bGetValeur(&v, -1, 0);
                int64_t n = 0;
                if (i) l += ",";
                if (v.bIsNull() || v.wGetType() == ANYTYPE_VIDE) {
                    l += "N";
                } else {
                    v.nGetINT_64(&n);
                    l += std::to_string(n);
                }
            }
            r.push_back(l);
            pi->xParseNext(nullptr, 0, 0);
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    // The statement planned and built: its rows.
    std::vector<std::string> Execute(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& tabCol,
                                     CTString* psCle = nullptr, int* pbCleNonGardee = nullptr) {
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xRun(psCle, pbCleNonGardee, 0, nullptr);
        IDataAccess* pi = plan.piGetDataAccess();
        EXPECT_NE(pi, nullptr);
        return pi ? Lignes(pi, tabCol) : std::vector<std::string>{};
    }
    COpExpression* Et(std::initializer_list<COpExpression*> tab) {
        COpExpression* e = nullptr;
        for (COpExpression* p : tab) e = e ? E(OPAND, e, p) : p;
        return e;
    }
    // The ON condition of the statement's first join.
    void On(COpExpression* pcl) { m_pclRequete->tabGetJointures()[0]->AjouteCondition(nullptr, Garde(pcl)); }
    // Every column of the statement, as a projection reads them.
    CDynamicBitSet ToutesColonnes() const {
        CDynamicBitSet cl;
        for (int d = 0; d < m_pclRequete->vnGetNbColonne(); ++d) cl.SetBit(static_cast<uint32_t>(d));
        return cl;
    }

    CJoinPlanifier::PFNCONSTRUIT m_pfnAvant = nullptr;
    sqlite3* m_db = nullptr;
};

using SCol = std::pair<const wchar_t*, const wchar_t*>;

// Inner joins written in WHERE, over two and three tables, with conditions
// on one table and on two; a cartesian product.
TEST_F(ArbreOptimiseur, InnerJoinRowsAgainstSQLite) {
    {
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
        m_pclRequete->SetClauseWhere(
            Garde(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"ID")), E(OPEGAL, Col(1, L"Y"), N(1))})));
        EXPECT_EQ(Execute({{L"a", L"ID"}, {L"b", L"ID"}}),
                  SQLite("SELECT a.ID, b.ID FROM A a, B b WHERE a.K = b.ID AND b.Y = 1"));
    }
    {
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
        m_pclRequete->SetClauseWhere(Garde(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"ID")),
                                               E(OPEGAL, Col(1, L"K"), Col(2, L"ID")), E(OPEGAL, Col(2, L"Z"), N(2)),
                                               E(OPINFERIEUR, Col(0, L"X"), Col(2, L"K"))})));
        EXPECT_EQ(Execute({{L"a", L"ID"}, {L"b", L"ID"}, {L"c", L"ID"}}),
                  SQLite("SELECT a.ID, b.ID, c.ID FROM A a, B b, C c WHERE a.K = b.ID AND b.K = c.ID AND c.Z = 2 "
                         "AND a.X < c.K"));
    }
    {
        ASSERT_TRUE(Requete(L"SELECT * FROM D d, E e"));
        EXPECT_EQ(Execute({{L"d", L"ID"}, {L"e", L"ID"}}), SQLite("SELECT d.ID, e.ID FROM D d, E e"));
    }
}

// Outer joins: a LEFT join keeps the unmatched rows; a WHERE condition on
// the optional side makes it inner; a FULL join adds the unmatched rows of
// both sides (the second half reading its own accesses).
TEST_F(ArbreOptimiseur, OuterJoinRowsAgainstSQLite) {
    struct Cas {
        const wchar_t* pszTexte;
        std::function<void()> conditions;
        std::vector<SCol> tabCol;
        const char* pszSQLite;
    };
    const Cas cas[] = {
        {L"SELECT * FROM B b LEFT JOIN C c ON {p}",
         [&] {
             On(E(OPEGAL, Col(0, L"K"), Col(1, L"ID")));
         },
         {{L"b", L"ID"}, {L"c", L"ID"}},
         "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID"},
        {L"SELECT * FROM B b LEFT JOIN C c ON {p}",
         [&] {
             On(E(OPEGAL, Col(0, L"K"), Col(1, L"ID")));
             m_pclRequete->SetClauseWhere(Garde(E(OPEGAL, Col(1, L"Z"), N(1))));
         },
         {{L"b", L"ID"}, {L"c", L"ID"}},
         "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID WHERE c.Z = 1"},
        {L"SELECT * FROM B b LEFT JOIN C c ON {p}",
         [&] {
             On(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"ID")), E(OPEGAL, Col(1, L"Z"), N(1))}));
         },
         {{L"b", L"ID"}, {L"c", L"ID"}},
         "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID AND c.Z = 1"},
        // An ON condition on the preserved side removes no row of it.
        {L"SELECT * FROM B b LEFT JOIN C c ON {p}",
         [&] {
             On(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"ID")), E(OPEGAL, Col(0, L"Y"), N(1))}));
         },
         {{L"b", L"ID"}, {L"c", L"ID"}},
         "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID AND b.Y = 1"},
        {L"SELECT * FROM C c RIGHT JOIN B b ON {p}",
         [&] {
             On(E(OPEGAL, Col(1, L"K"), Col(0, L"ID")));
         },
         {{L"b", L"ID"}, {L"c", L"ID"}},
         "SELECT b.ID, c.ID FROM C c RIGHT JOIN B b ON b.K = c.ID"},
        // A left join over a left join: the second reads the first's
        // optional side.
        {L"SELECT * FROM B b LEFT JOIN C c ON {p} LEFT JOIN D d ON {q}",
         [&] {
             CJointureParser* pclJ = m_pclRequete->tabGetJointures()[0];
             pclJ->pclGetGauche()->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(0, L"K"), Col(1, L"ID"))));
             pclJ->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(1, L"K"), Col(2, L"ID"))));
         },
         {{L"b", L"ID"}, {L"c", L"ID"}, {L"d", L"ID"}},
         "SELECT b.ID, c.ID, d.ID FROM B b LEFT JOIN C c ON b.K = c.ID LEFT JOIN D d ON c.K = d.ID"},
        {L"SELECT * FROM C c FULL OUTER JOIN D d ON {p}",
         [&] {
             On(E(OPEGAL, Col(0, L"K"), Col(1, L"ID")));
         },
         {{L"c", L"ID"}, {L"d", L"ID"}},
         "SELECT c.ID, d.ID FROM C c FULL OUTER JOIN D d ON c.K = d.ID"},
        {L"SELECT * FROM A a LEFT JOIN (B b JOIN C c ON {p}) ON {q}",
         [&] {
             CJointureParser* pclJ = m_pclRequete->tabGetJointures()[0];
             pclJ->pclGetDroite()->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(1, L"K"), Col(2, L"ID"))));
             pclJ->AjouteCondition(nullptr, Garde(E(OPEGAL, Col(0, L"ID"), Col(1, L"ID"))));
         },
         {{L"a", L"ID"}, {L"b", L"ID"}, {L"c", L"ID"}},
         "SELECT a.ID, b.ID, c.ID FROM A a LEFT JOIN (B b JOIN C c ON b.K = c.ID) ON a.ID = b.ID"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszSQLite);
        ASSERT_TRUE(Requete(c.pszTexte));
        c.conditions();
        EXPECT_EQ(Execute(c.tabCol), SQLite(c.pszSQLite));
    }
}

// IS NULL on the optional side keeps the left join and must apply after
// it: the unmatched rows of b are what it selects. The planner puts it on
// the join as its join filter, tested on the joined rows; the ON condition
// goes to c's record filter.
TEST_F(ArbreOptimiseur, IsNullOnTheOptionalSideAppliesAfterTheLeftJoin) {
    ASSERT_TRUE(Requete(L"SELECT * FROM B b LEFT JOIN C c ON {p}"));
    On(E(OPEGAL, Col(0, L"K"), Col(1, L"ID")));
    COpExpression* pclC = Col(1, L"Z");
    auto* pcl = new COpNull(pclC, 0, m_pclRequete);
    pcl->AjouteTableColonne(pclC);
    m_pclRequete->SetClauseWhere(Garde(pcl));
    EXPECT_EQ(Execute({{L"b", L"ID"}, {L"c", L"ID"}}),
              SQLite("SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID WHERE c.Z IS NULL"));
}

// An OR across two tables with a key on each side planned as a union of
// its branches a and (b AND NOT a): no row lost, none given twice; the
// expanded form is built when it is cheaper.
TEST_F(ArbreOptimiseur, OrAcrossTwoTablesAsAUnion) {
    struct Cas {
        int na, nb;
        const char* pszSQLite;
    };
    const Cas cas[] = {
        {5, 7, "SELECT a.ID, b.ID FROM A a, B b WHERE a.K = b.K AND (a.ID < 5 OR b.ID < 7)"},
        {30, 3, "SELECT a.ID, b.ID FROM A a, B b WHERE a.K = b.K AND (a.ID < 30 OR b.ID < 3)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszSQLite);
        ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
        m_pclRequete->SetClauseWhere(Garde(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"K")),
                                               E(OPOR, E(OPINFERIEUR, Col(0, L"ID"), N(c.na)),
                                                 E(OPINFERIEUR, Col(1, L"ID"), N(c.nb)))})));
        {
            CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
            double dLignes = 0;
            CPath* p = plan.xPlanifie(0, nullptr, dLignes);
            const CDynamicBitSet clTout = ToutesColonnes();
            COptimizerTree* T =
                pclBuildExecTree(p, &plan, m_pGestionnaire.get(), m_pclRequete, nullptr, clTout, 0, 0, nullptr);
            EXPECT_NE(dynamic_cast<COptimizerUnion*>(T), nullptr);
            EXPECT_EQ(T->qwGetTables(), 3u);
            T->~COptimizerTree();
            // A committed decision for the expanded form drops the direct
            // list: the union still reads both tables, built from its
            // branches.
            ASSERT_TRUE(p->bUnion());
            static_cast<CUnionPath*>(p)->m_clDirect = CListeChemins{};
            uint64_t n = 0;
            p->__GetPhysicalTableId(n);
            EXPECT_EQ(n, 3u);
            T = pclBuildExecTree(p, &plan, m_pGestionnaire.get(), m_pclRequete, nullptr, clTout, 0, 0, nullptr);
            EXPECT_NE(dynamic_cast<COptimizerUnion*>(T), nullptr);
            EXPECT_EQ(T->qwGetTables(), 3u);
            T->~COptimizerTree();
        }
        EXPECT_EQ(Execute({{L"a", L"ID"}, {L"b", L"ID"}}), SQLite(c.pszSQLite));
    }
    // A third table joined to b: copied too, under the union.
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b, C c"));
    m_pclRequete->SetClauseWhere(Garde(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"K")),
                                           E(OPOR, E(OPINFERIEUR, Col(0, L"ID"), N(5)),
                                             E(OPINFERIEUR, Col(1, L"ID"), N(7))),
                                           E(OPEGAL, Col(2, L"K"), Col(1, L"Y"))})));
    EXPECT_EQ(Execute({{L"a", L"ID"}, {L"b", L"ID"}, {L"c", L"ID"}}),
              SQLite("SELECT a.ID, b.ID, c.ID FROM A a, B b, C c WHERE a.K = b.K AND (a.ID < 5 OR b.ID < 7) "
                     "AND c.K = b.Y"));
}

// Outer joins written with (+) in WHERE read as the LEFT and FULL joins
// SQLite is given by hand.
TEST_F(ArbreOptimiseur, PlusMarkerRowsAgainstSQLite) {
    const auto plus = [&](int t, const wchar_t* psz) {
        auto* pcl = static_cast<COpColonne*>(Col(t, psz));
        pcl->clGetColonne().SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
        return static_cast<COpExpression*>(pcl);
    };
    struct Cas {
        const wchar_t* pszTexte;
        std::function<COpExpression*()> e;
        std::vector<SCol> tabCol;
        const char* pszSQLite;
    };
    const Cas cas[] = {
        {L"SELECT * FROM B b, C c", [&] { return E(OPEGAL, Col(0, L"K"), plus(1, L"ID")); },
         {{L"b", L"ID"}, {L"c", L"ID"}}, "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID"},
        {L"SELECT * FROM B b, C c",
         [&] { return Et({E(OPEGAL, Col(0, L"K"), plus(1, L"ID")), E(OPEGAL, plus(1, L"Z"), N(1))}); },
         {{L"b", L"ID"}, {L"c", L"ID"}}, "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID AND c.Z = 1"},
        {L"SELECT * FROM B b, C c",
         [&] { return Et({E(OPEGAL, Col(0, L"K"), plus(1, L"ID")), E(OPEGAL, Col(0, L"Y"), N(1))}); },
         {{L"b", L"ID"}, {L"c", L"ID"}}, "SELECT b.ID, c.ID FROM B b LEFT JOIN C c ON b.K = c.ID WHERE b.Y = 1"},
        {L"SELECT * FROM C c, D d", [&] { return E(OPEGAL, plus(0, L"K"), plus(1, L"ID")); },
         {{L"c", L"ID"}, {L"d", L"ID"}}, "SELECT c.ID, d.ID FROM C c FULL OUTER JOIN D d ON c.K = d.ID"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszSQLite);
        ASSERT_TRUE(Requete(c.pszTexte));
        m_pclRequete->SetClauseWhere(Garde(c.e()));
        EXPECT_EQ(Execute(c.tabCol), SQLite(c.pszSQLite));
    }
}

// Correlated re-filtering: the inner table's condition reads the outer
// table's column; the join re-filters the inner access each time that
// column changes, and only then. C read by K gives the runs 0,0,1,1,...
TEST_F(ArbreOptimiseur, InnerAccessFiltersAgainWhenTheOuterColumnChanges) {
    struct Cas {
        const char* pszSQLite;
        std::function<COpExpression*()> e;
        int bJointure, nReset;
    };
    const Cas cas[] = {
        {"SELECT c.ID, e.ID FROM C c, E e WHERE e.ID > c.K", [&] { return E(OPSUPERIEUR, Col(1, L"ID"), Col(0, L"K")); },
         1, 5},
        {"SELECT c.ID, e.ID FROM C c, E e WHERE e.ID > c.K AND e.K <> 3",
         [&] { return Et({E(OPSUPERIEUR, Col(1, L"ID"), Col(0, L"K")), E(OPDIFFERENT, Col(1, L"K"), N(3))}); }, 1, 5},
        // A condition of e alone registers no reset entry.
        {"SELECT c.ID, e.ID FROM C c, E e WHERE e.ID > 2", [&] { return E(OPSUPERIEUR, Col(1, L"ID"), N(2)); }, 0,
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszSQLite);
        ASSERT_TRUE(Requete(L"SELECT * FROM C c, E e"));
        COpExpression* e = Garde(c.e());
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xInitTables(0, nullptr);
        CDynamicBitSet clReq, clNul;
        CRestriction* r = CRestriction::pclMakeRestrictInfo(&plan, e, 1, 0, 0, clReq, clNul, 0);
        CRegionAllocator& clRegion = plan.clGetRegion();
        auto* pclCompteur = new CAccesCompteur(plan.__pclGetTableInfo(1)->piGetDataAccess());
        pclCompteur->AddRef();
        const CDynamicBitSet clTout = ToutesColonnes();
        auto* J = clRegion.pclNouveau<COptimizerJoin>(&clRegion, 0, 0);
        auto* G =
            clRegion.pclNouveau<COptimizerSelection>(&clRegion, plan.__pclGetTableInfo(0)->piGetDataAccess(), 0);
        auto* D = clRegion.pclNouveau<COptimizerSelection>(&clRegion, pclCompteur, 0);
        D->AddCondition(std::vector<CInfoRestriction>{{r, J}});
        J->SetProjection(m_pclRequete, 3, clTout);
        G->SetProjection(m_pclRequete, 1, J->clGetProjection());
        D->SetProjection(m_pclRequete, 2, J->clGetProjection());
        J->SetChildren(G, D);
        // c is read by K: its values come in runs 0,0,1,1,...,4,4.
        CTString sCle(L"K");
        int bNonGardee = 0;
        J->BuildNexquilTree(m_pclRequete, m_pGestionnaire.get());
        J->BuildFilter(m_pclRequete, m_pGestionnaire.get(), &sCle, &bNonGardee, 50, 0);
        J->vAddResetFilter(J);
        ASSERT_NE(D->pclGetConditionInstallee(), nullptr);
        EXPECT_EQ(D->pclGetConditionInstallee()->vbIsJointure(), c.bJointure);
        EXPECT_EQ(Lignes(J->piGetDataAccess(), {{L"c", L"ID"}, {L"e", L"ID"}}), SQLite(c.pszSQLite));
        EXPECT_EQ(pclCompteur->m_nReset, c.nReset);
        EXPECT_EQ(bNonGardee, 0);
        J->~COptimizerJoin();
        pclCompteur->dwRelease();
    }
}

// A union whose engine access cannot be made (a column in neither side)
// throws the module error with the engine's message; the tree is then
// destroyed whole.
TEST_F(ArbreOptimiseur, UnionAccessRefusedThrows) {
    ASSERT_TRUE(Requete(L"SELECT * FROM D d, E e"));
    Garde(Col(1, L"ID"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    CRegionAllocator& clRegion = plan.clGetRegion();
    IDataAccess* pi = plan.__pclGetTableInfo(0)->piGetDataAccess();
    auto* U = clRegion.pclNouveau<COptimizerUnion>(&clRegion, 0,
                                                   clRegion.pclNouveau<COptimizerSelection>(&clRegion, pi, 0),
                                                   clRegion.pclNouveau<COptimizerSelection>(&clRegion, pi, 0));
    const CDynamicBitSet clTout = ToutesColonnes();
    // e's columns asked of a union of two reads of d.
    U->SetProjection(m_pclRequete, 3, clTout);
    try {
        U->BuildNexquilTree(m_pclRequete, m_pGestionnaire.get());
        ADD_FAILURE() << "no error";
    } catch (const _CXErrorModule28& e) {
        const wchar_t* psz = e.pszGetSystemErrorMessage();
        EXPECT_TRUE(psz && std::wcsstr(psz, L"column")) << (psz ? "message" : "no message");
    }
    EXPECT_EQ(U->piGetDataAccess(), nullptr);
    U->~COptimizerUnion();
}

// A table without condition nor forced index: the caller's key when there
// is one; else sequential reading when the records times 2.7 exceed the
// record slots, else no key in ascending order.
TEST_F(ArbreOptimiseur, ReadOrderOfATableWithoutCondition) {
    struct Cas {
        const wchar_t* pszRequete;
        const wchar_t* pszCle;
        int64_t nEnr, nSlots;
        const wchar_t* pszAppels;
    };
    const Cas cas[] = {
        {L"SELECT * FROM B b", nullptr, 1000, 20, L"sequential"},
        {L"SELECT * FROM B b", nullptr, 5, 20, L"key(null,1010)"},
        {L"SELECT * FROM B b", L"K", 1000, 20, L"key(K,1010)"},
        // 10 rows wanted of 1000: 10 records read, 27 > 20.
        {L"SELECT TOP 10 * FROM B b ORDER BY b.K", nullptr, 1000, 20, L"sequential"},
        // 27 < 100: read in the ORDER BY key; without the partial result
        // 2700 > 100.
        {L"SELECT TOP 10 * FROM B b ORDER BY b.K", nullptr, 1000, 100, L"key(K,1010)"},
        {L"SELECT * FROM B b ORDER BY b.K", nullptr, 1000, 100, L"sequential"},
        {L"SELECT * FROM B b ORDER BY b.K", nullptr, 10, 100, L"key(K,1010)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nEnr << " " << c.nSlots);
        ASSERT_TRUE(Requete(c.pszRequete));
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        plan.xInitTables(0, nullptr);
        auto* pclCompteur = new CAccesCompteur(plan.__pclGetTableInfo(0)->piGetDataAccess());
        pclCompteur->AddRef();
        pclCompteur->m_mapNbEnr = {{1u, c.nEnr}, {8u, c.nSlots}};
        CRegionAllocator& clRegion = plan.clGetRegion();
        auto* S = clRegion.pclNouveau<COptimizerSelection>(&clRegion, pclCompteur, 0);
        S->SetProjection(m_pclRequete, 1, CDynamicBitSet());
        CTString sCle(c.pszCle);
        int bNonGardee = 0;
        S->BuildNexquilTree(m_pclRequete, m_pGestionnaire.get());
        S->BuildFilter(m_pclRequete, m_pGestionnaire.get(), &sCle, &bNonGardee, 1000, 0);
        EXPECT_EQ(pclCompteur->m_sAppels, c.pszAppels);
        EXPECT_EQ(bNonGardee, 0);
        S->~COptimizerSelection();
        pclCompteur->dwRelease();
    }
}

// A table without condition whose hints force an index gets a record
// filter reading through the hinted index.
TEST_F(ArbreOptimiseur, ForcedIndexWithoutConditionGivesAFilter) {
    // (The stand-in's keys are not of the kind the hint check wants.)
    ASSERT_TRUE(Requete(L"SELECT * FROM B b FORCE INDEX (K)", false));
    ASSERT_NE(m_pclRequete->vpclGetTable(0)->pclGetHints(), nullptr);
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    auto* pclCompteur = new CAccesCompteur(plan.__pclGetTableInfo(0)->piGetDataAccess());
    pclCompteur->AddRef();
    CRegionAllocator& clRegion = plan.clGetRegion();
    auto* S = clRegion.pclNouveau<COptimizerSelection>(&clRegion, pclCompteur, 0);
    S->SetProjection(m_pclRequete, 1, CDynamicBitSet());
    S->BuildFilter(m_pclRequete, m_pGestionnaire.get(), nullptr, nullptr, 100, 0);
    EXPECT_EQ(pclCompteur->m_sAppels, L"");
    ISQLFilter* pi = pclCompteur->piGetFilter();
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(pi->pszGetParseKey(), L"K");
    EXPECT_EQ(S->pclGetConditionInstallee(), nullptr);
    S->~COptimizerSelection();
    pclCompteur->dwRelease();
}

// The built tree of a three-table join: the join with three conditions
// installs AND(AND(c1, c2), c3) as its filter; a condition of one table
// stays a plain condition with key ranges.
TEST_F(ArbreOptimiseur, JoinFilterFoldsItsConditionsLeftToRight) {
    ASSERT_TRUE(Requete(L"SELECT * FROM D d, E e"));
    COpExpression* c1 = Garde(E(OPINFERIEUR, Col(0, L"ID"), Col(1, L"ID")));
    COpExpression* c2 = Garde(E(OPDIFFERENT, Col(0, L"K"), Col(1, L"K")));
    COpExpression* c3 = Garde(E(OPINFERIEUREGAL, Col(0, L"ID"), Col(1, L"K")));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    const CDynamicBitSet clTout = ToutesColonnes();
    CRegionAllocator& clRegion = plan.clGetRegion();
    auto* J = clRegion.pclNouveau<COptimizerJoin>(&clRegion, 4, 0);
    EXPECT_EQ(J->eGetOption(), 0);
    std::vector<CInfoRestriction> tab;
    for (COpExpression* c : {c1, c2, c3}) {
        CDynamicBitSet clReq, clNul;
        tab.push_back({CRestriction::pclMakeRestrictInfo(&plan, c, 1, 0, 0, clReq, clNul, 0), J});
    }
    J->SetFilter(tab);
    EXPECT_TRUE(tab.empty());
    auto* G = clRegion.pclNouveau<COptimizerSelection>(&clRegion, plan.__pclGetTableInfo(0)->piGetDataAccess(), 0);
    auto* D = clRegion.pclNouveau<COptimizerSelection>(&clRegion, plan.__pclGetTableInfo(1)->piGetDataAccess(), 0);
    J->SetProjection(m_pclRequete, 3, clTout);
    G->SetProjection(m_pclRequete, 1, J->clGetProjection());
    D->SetProjection(m_pclRequete, 2, J->clGetProjection());
    J->SetChildren(G, D);
    J->BuildNexquilTree(m_pclRequete, m_pGestionnaire.get());
    J->BuildFilter(m_pclRequete, m_pGestionnaire.get(), nullptr, nullptr, 25, 0);
    J->vAddResetFilter(J);
    ASSERT_NE(J->pclGetEvaluateur(), nullptr);
    COpExpression* e = J->pclGetEvaluateur()->pclGetExpression();
    ASSERT_EQ(e->eGetOp(), OPAND);
    ASSERT_EQ(e->pclGetOperande1()->eGetOp(), OPAND);
    EXPECT_EQ(e->pclGetOperande1()->pclGetOperande1()->eGetOp(), OPINFERIEUR);
    EXPECT_EQ(e->pclGetOperande1()->pclGetOperande2()->eGetOp(), OPDIFFERENT);
    EXPECT_EQ(e->pclGetOperande2()->eGetOp(), OPINFERIEUREGAL);
    EXPECT_EQ(Lignes(J->piGetDataAccess(), {{L"d", L"ID"}, {L"e", L"ID"}}),
              SQLite("SELECT d.ID, e.ID FROM D d, E e WHERE d.ID < e.ID AND d.K <> e.K AND d.ID <= e.K"));
    J->~COptimizerJoin();
}

// The planner's own tree for a two-table join and a one-table condition:
// the table's condition is plain (key ranges), the join's is on the inner
// table, owned by the join.
TEST_F(ArbreOptimiseur, BuiltTreeOfTheBestPath) {
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    m_pclRequete->SetClauseWhere(
        Garde(Et({E(OPEGAL, Col(0, L"K"), Col(1, L"ID")), E(OPEGAL, Col(1, L"K"), N(2))})));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* p = plan.xPlanifie(0, nullptr, dLignes);
    const CDynamicBitSet clTout = ToutesColonnes();
    COptimizerTree* T =
        pclBuildExecTree(p, &plan, m_pGestionnaire.get(), m_pclRequete, nullptr, clTout, 0, 0, nullptr);
    auto* J = dynamic_cast<COptimizerJoin*>(T);
    ASSERT_NE(J, nullptr);
    EXPECT_EQ(J->eGetOption(), 0);
    EXPECT_EQ(J->qwGetTables(), 3u);
    EXPECT_TRUE(J->tabGetConditions().empty());
    auto* G = dynamic_cast<COptimizerSelection*>(J->pclGetGauche());
    auto* D = dynamic_cast<COptimizerSelection*>(J->pclGetDroite());
    ASSERT_TRUE(G && D);
    // b drives (its condition leaves 5 rows), a is probed by the join
    // condition.
    EXPECT_EQ(G->qwGetTables(), 2u);
    EXPECT_EQ(D->qwGetTables(), 1u);
    ASSERT_EQ(D->tabGetConditions().size(), 1u);
    EXPECT_EQ(D->tabGetConditions()[0].pclProprietaire, J);
    T->BuildNexquilTree(m_pclRequete, m_pGestionnaire.get());
    T->BuildFilter(m_pclRequete, m_pGestionnaire.get(), nullptr, nullptr, dLignes, 0);
    T->vAddResetFilter(T);
    ASSERT_NE(G->pclGetConditionInstallee(), nullptr);
    EXPECT_EQ(G->pclGetConditionInstallee()->vbIsJointure(), 0);
    // b is read through its key K, on the range of the value 2.
    ISQLFilter* piFiltre = G->piGetDataAccess()->piGetFilter();
    ASSERT_NE(piFiltre, nullptr);
    EXPECT_STREQ(piFiltre->pszGetParseKey(), L"K");
    EXPECT_EQ(piFiltre->nGetNbInterval(), 1);
    ASSERT_NE(D->pclGetConditionInstallee(), nullptr);
    EXPECT_EQ(D->pclGetConditionInstallee()->vbIsJointure(), 1);
    EXPECT_EQ(Lignes(T->piGetDataAccess(), {{L"a", L"ID"}, {L"b", L"ID"}}),
              SQLite("SELECT a.ID, b.ID FROM A a, B b WHERE a.K = b.ID AND b.K = 2"));
    // a is probed through its key K: for each b row, one range, the value
    // of the outer row (no scan of a).
    ISQLFilter* piInterieur = D->piGetDataAccess()->piGetFilter();
    ASSERT_NE(piInterieur, nullptr);
    EXPECT_STREQ(piInterieur->pszGetParseKey(), L"K");
    EXPECT_EQ(piInterieur->nGetNbInterval(), 1);
    T->~COptimizerTree();
}

// A FULL join: the union of its LEFT join and of the unmatched rows of the
// other side (kind 5, inputs swapped), the second half reading through
// accesses opened for it.
TEST_F(ArbreOptimiseur, FullJoinTreeReadsItsSecondHalfThroughItsOwnAccesses) {
    ASSERT_TRUE(Requete(L"SELECT * FROM C c FULL OUTER JOIN D d ON {p}"));
    On(E(OPEGAL, Col(0, L"K"), Col(1, L"ID")));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    double dLignes = 0;
    CPath* p = plan.xPlanifie(0, nullptr, dLignes);
    const CDynamicBitSet clTout = ToutesColonnes();
    COptimizerTree* T =
        pclBuildExecTree(p, &plan, m_pGestionnaire.get(), m_pclRequete, nullptr, clTout, 0, 0, nullptr);
    auto* U = dynamic_cast<COptimizerUnion*>(T);
    ASSERT_NE(U, nullptr);
    auto* X = dynamic_cast<COptimizerJoin*>(U->pclGetPremier());
    auto* Y = dynamic_cast<COptimizerJoin*>(U->pclGetSecond());
    ASSERT_TRUE(X && Y);
    EXPECT_EQ(X->eGetOption(), 3);
    EXPECT_EQ(Y->eGetOption(), 5);
    EXPECT_EQ(X->pclGetGauche()->qwGetTables(), Y->pclGetDroite()->qwGetTables());
    EXPECT_EQ(X->pclGetDroite()->qwGetTables(), Y->pclGetGauche()->qwGetTables());
    EXPECT_EQ(X->bGetSepare(), 0);
    EXPECT_EQ(Y->bGetSepare(), 1);
    for (COptimizerTree* pcl : {Y->pclGetGauche(), Y->pclGetDroite()}) {
        auto* S = dynamic_cast<COptimizerSelection*>(pcl);
        ASSERT_NE(S, nullptr);
        EXPECT_EQ(S->bGetSepare(), 1);
        for (int t = 0; t < 2; ++t) EXPECT_NE(S->piGetDataAccess(), plan.__pclGetTableInfo(t)->piGetDataAccess());
    }
    T->~COptimizerTree();
}

// A FULL join with an empty table, on either side: every row of the other
// side comes out, completed with NULLs.
TEST_F(ArbreOptimiseur, FullJoinWithAnEmptyTable) {
    kvdb::SChargement ch;
    ch.sDossier = m_sDossier + "/vide";
    ch.sSchema = "table C\nitem ID 25\nitem K 25\nkey ID unique\ntable V\nitem ID 25\nitem K 25\nkey ID unique\n";
    ch.mapCSV[L"C"] = "ID,K\n1,1\n2,2\n3,7\n";
    ch.mapCSV[L"V"] = "ID,K\n";
    std::string sErr;
    auto pBase = kvdb::pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(pBase);
    m_pBase = pBase;
    for (const char* psz : {"C c FULL OUTER JOIN V v ON {p}", "V v FULL OUTER JOIN C c ON {p}"}) {
        SCOPED_TRACE(psz);
        ASSERT_TRUE(Requete(L"SELECT * FROM " + std::wstring(psz, psz + std::strlen(psz))));
        const bool bCPremier = psz[0] == 'C';
        On(E(OPEGAL, Col(bCPremier ? 0 : 1, L"K"), Col(bCPremier ? 1 : 0, L"ID")));
        {
            // The unmatched half probes the empty table (inner estimate 0):
            // a finite cost, not a division by zero.
            CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
            double dLignes = 0;
            CPath* p = plan.xPlanifie(0, nullptr, dLignes);
            ASSERT_NE(p, nullptr);
            const double d = p->dGetCost(&plan, DBL_MAX, 0);
            EXPECT_TRUE(std::isfinite(d)) << d;
            EXPECT_LT(d, DBL_MAX);
        }
        EXPECT_EQ(Execute({{L"c", L"ID"}, {L"v", L"ID"}}), (std::vector<std::string>{"1,N", "2,N", "3,N"}));
    }
}

// The OR expansion over columns holding NULLs: a row where the first
// branch's condition is unknown and the second's true is selected by the
// OR and must come out of the second branch.
TEST_F(ArbreOptimiseur, OrExpansionKeepsRowsWhereTheFirstBranchIsUnknown) {
    kvdb::SChargement ch;
    ch.sDossier = m_sDossier + "/nuls";
    ch.sSchema = "table A\nitem ID 25\nitem X 25\nkey ID unique\nkey X\n"
                 "table B\nitem ID 25\nitem Y 25\nkey ID unique\nkey Y\n";
    std::string sA = "ID,X\n", sB = "ID,Y\n";
    for (int i = 1; i <= 200; ++i) {
        sA += std::to_string(i) + "," + (i % 10 == 0 ? std::string() : std::to_string(i)) + "\n";
        sB += std::to_string(i) + "," + std::to_string(i) + "\n";
    }
    ch.mapCSV[L"A"] = sA;
    ch.mapCSV[L"B"] = sB;
    std::string sErr;
    auto pBase = kvdb::pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(pBase);
    m_pBase = pBase;
    ASSERT_TRUE(Requete(L"SELECT * FROM A a, B b"));
    // a.X = 3 OR b.Y = 10: row 3 by a, row 10 by b (its X is NULL).
    m_pclRequete->SetClauseWhere(Garde(Et({E(OPEGAL, Col(0, L"ID"), Col(1, L"ID")),
                                           E(OPOR, E(OPEGAL, Col(0, L"X"), N(3)), E(OPEGAL, Col(1, L"Y"), N(10)))})));
    {
        CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
        double dLignes = 0;
        CPath* p = plan.xPlanifie(0, nullptr, dLignes);
        EXPECT_TRUE(p->bUnion());
    }
    EXPECT_EQ(Execute({{L"a", L"ID"}, {L"b", L"ID"}}), (std::vector<std::string>{"10,10", "3,3"}));
}

// A union root: both sides read, the key flag set; its engine access is
// named after the node.
TEST_F(ArbreOptimiseur, UnionRootSetsTheKeyFlag) {
    ASSERT_TRUE(Requete(L"SELECT * FROM B b"));
    CJoinPlanifier plan(m_pclRequete, m_pGestionnaire.get());
    plan.xInitTables(0, nullptr);
    CDynamicBitSet clReq, clNul;
    COpExpression* e1 = Garde(E(OPINFERIEUR, Col(0, L"ID"), N(4)));
    COpExpression* e2 = Garde(E(OPSUPERIEUR, Col(0, L"ID"), N(97)));
    CRegionAllocator& clRegion = plan.clGetRegion();
    auto* S1 = clRegion.pclNouveau<COptimizerSelection>(&clRegion, plan.__pclGetTableInfo(0)->piGetDataAccess(), 0);
    S1->AddCondition(CRestriction::pclMakeRestrictInfo(&plan, e1, 1, 0, 0, clReq, clNul, 0));
    CTString sNom(L"B");
    IDataAccess* piSepare = CRequeteManager::xpiGetNewDataAccess(m_pGestionnaire.get(), m_pclRequete, L"B", nullptr,
                                                                 nullptr, 1, 0, 1);
    ASSERT_NE(piSepare, nullptr);
    piSepare->xSetAliasNameInQuery(L"b");
    auto* S2 = clRegion.pclNouveau<COptimizerSelection>(&clRegion, piSepare, 1);
    piSepare->dwRelease();
    CDynamicBitSet clReq2, clNul2;
    S2->AddCondition(CRestriction::pclMakeRestrictInfo(&plan, e2, 1, 0, 0, clReq2, clNul2, 0));
    const CDynamicBitSet clTout = ToutesColonnes();
    S1->SetProjection(m_pclRequete, 1, clTout);
    S2->SetProjection(m_pclRequete, 1, clTout);
    auto* U = clRegion.pclNouveau<COptimizerUnion>(&clRegion, 0, S1, S2);
    U->SetProjection(m_pclRequete, 1, clTout);
    CTString sCle(L"K");
    int bNonGardee = 0;
    U->BuildNexquilTree(m_pclRequete, m_pGestionnaire.get());
    U->BuildFilter(m_pclRequete, m_pGestionnaire.get(), &sCle, &bNonGardee, 100, 0);
    U->vAddResetFilter(U);
    EXPECT_EQ(bNonGardee, 1);
    EXPECT_EQ(Lignes(U->piGetDataAccess(), {{L"b", L"ID"}}), SQLite("SELECT ID FROM B WHERE ID < 4 OR ID > 97"));
    U->~COptimizerUnion();
}

// The node's description as the engine reads it, by raw slot: the
// projection's accesses in order (slot 21), the visible ones (slot 0), the
// join kind (slot 17), and nothing from the other slots.
TEST_F(ArbreOptimiseur, NodeDescriptionBySlot) {
    ASSERT_TRUE(Requete(L"SELECT * FROM D d, E e"));
    Garde(Col(0, L"ID"));
    Garde(Col(1, L"K"));
    Garde(Col(0, L"K"));
    ASSERT_GE(m_pclRequete->vnGetNbColonne(), 3);
    CDynamicBitSet clProj;
    clProj.SetBit(0);
    clProj.SetBit(2);
    CEnumInfoRubriqueLight cl(clProj, m_pclRequete, 3);
    IEnumInfoRubrique* pi = &cl;
    unsigned n = 0;
    EXPECT_EQ(AppelSlot<IInfoRubrique*>(pi, 21, &n), m_pclRequete->vpclGetAccesNQ(0));
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(AppelSlot<IInfoRubrique*>(pi, 21, &n), m_pclRequete->vpclGetAccesNQ(2));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(AppelSlot<IInfoRubrique*>(pi, 21, &n), nullptr);
    n = 1;
    EXPECT_EQ(AppelSlot<IInfoRubrique*>(pi, 0, &n), m_pclRequete->vpclGetAccesNQ(2));
    EXPECT_EQ(AppelSlot<int>(pi, 17), 3);
    for (int nSlot : {1, 2, 3, 5, 7, 8, 15, 16}) {
        unsigned m = 0;
        EXPECT_EQ(AppelSlot<IInfoRubrique*>(pi, nSlot, &m), nullptr) << nSlot;
    }
    EXPECT_EQ(AppelSlot<int>(pi, 4), 0);
    EXPECT_EQ(AppelSlot<void*>(pi, 18), nullptr);
    EXPECT_EQ(AppelSlot<bool>(pi, 12), false);
}

}  // namespace
