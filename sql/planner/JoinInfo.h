// The relations of the join planner: a set of tables of the statement with
// the candidate paths that produce their joined rows. CTableInfo is the
// relation of one table: it opens the table's data access once, answers the
// statistics questions of the estimates (record and distinct counts, keys,
// range fractions) through caches, and computes the table's base cost.
// CJoinInfo is a relation of several tables made while the levels are
// built. Both keep the join clauses that still point outside them, their
// table set, their path list and their links in a level.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/utilitaires/DynamicBitSet.h"
#include "base/values/Any.h"
#include "sql/planner/Path.h"

class CCommandeSqlWhere;
class CCondition;
class CCorrecteurSqlNQExec;
class CJoinPlanifier;
class CRestriction;
class IDataAccess;
class ITableManager;
struct COutterJoinInfo;
struct CJoinUnionInfo;

class CJoinInfoBase {
public:
    CJoinInfoBase() = default;
    explicit CJoinInfoBase(const CDynamicBitSet& clTables) : m_clTables(clTables) {}
    CJoinInfoBase(const CJoinInfoBase&) = delete;
    CJoinInfoBase& operator=(const CJoinInfoBase&) = delete;

    const CDynamicBitSet& clGetTables() const { return m_clTables; }
    const std::vector<CRestriction*>& tabGetJoinClauses() const { return m_tabJoinClauses; }
    std::vector<CRestriction*>& tabGetJoinClauses() { return m_tabJoinClauses; }
    CPath* pclGetPremierChemin() const { return m_pclChemins; }
    uint64_t nGetNbChemin() const { return m_nNbChemin; }
    void PushPath(CPath* pcl) {
        pcl->m_pclSuivant = m_pclChemins;
        m_pclChemins = pcl;
        ++m_nNbChemin;
    }

    // Whether a join clause of the relation with fewer of them (this one on
    // a tie) needs only tables of the two relations.
    bool bHaveRelevantJoinClause(const CJoinInfoBase& cl) const;
    // The path of least cost (the first met on ties); null without path.
    CPath* pclGetBestPath(CJoinPlanifier* pclPlan);
    // Pruning of one relation of a level.
    void RemoveRedundantPath(CJoinPlanifier* pclPlan);
    void RemoveWorsePath(CJoinPlanifier* pclPlan);
    void LimitNumberOfPath(CJoinPlanifier* pclPlan, unsigned long n);

    // Links in the list of one level.
    CJoinInfoBase* m_pclSuivantNiveau = nullptr;
    CJoinInfoBase* m_pclPrecedentNiveau = nullptr;

protected:
    void __KeepOnlyBestJoin(CJoinPlanifier* pclPlan);
    void __RemoveWorsePath(CJoinPlanifier* pclPlan);

    std::vector<CRestriction*> m_tabJoinClauses;
    CDynamicBitSet m_clTables;
    CPath* m_pclChemins = nullptr;
    uint64_t m_nNbChemin = 0;
};

class CJoinInfo : public CJoinInfoBase {
public:
    explicit CJoinInfo(const CDynamicBitSet& clTables) : CJoinInfoBase(clTables) {}
    // The join clauses of both inputs that still need a table outside this
    // relation, each once.
    void BuildFutureJoinRestriction(const CJoinInfoBase& clGauche, const CJoinInfoBase& clDroite);
    // One join path per pair of paths of the two inputs, of the outer
    // join's kind (inner without one); an inner join also tries the inverse
    // order when the planner says so.
    void AddJoinPath(CJoinPlanifier* pclPlan, CJoinInfoBase& clGauche, CJoinInfoBase& clDroite,
                     const COutterJoinInfo* pclOJ);
    // One union path over the path lists of the relations given (the
    // direct one may be absent).
    void AddUnionPath(CJoinPlanifier* pclPlan, CJoinInfoBase* pclDirect, CJoinInfoBase& clPremier,
                      CJoinInfoBase& clSecond, const CJoinUnionInfo* pclUnion);
};

class CTableInfo : public CJoinInfoBase {
public:
    CTableInfo();
    ~CTableInfo();

    // Table t of the statement: its bit, its data access (opened here) and
    // its own table path. A table that cannot be opened throws the module
    // error.
    void xInitTable(CJoinPlanifier* pclPlan, CCommandeSqlWhere* pclRequete, ITableManager* piManager, int t,
                    int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur);
    // Copy t of the table pclCopie reads: same physical bit and access.
    void xInitTable(CJoinPlanifier* pclPlan, ITableManager* piManager, int t, CTableInfo* pclCopie);
    // The record count and the base cost (rows left by the table's own
    // restrictions).
    void InitBaseTableCost(CJoinPlanifier* pclPlan, CCommandeSqlWhere* pclRequete,
                           const CFixedBitSet<64u>& clToutes);

    bool bIsKey(CJoinPlanifier* pclPlan, int nColonne, int& bUnique);
    int64_t llGetTableNbDistinct(CJoinPlanifier* pclPlan, int nColonne);
    bool bGetStatRange(CJoinPlanifier* pclPlan, int nColonne, int eOp, const CAny* pclValeur, double& dSelectivite);
    bool bGetStatRange(CJoinPlanifier* pclPlan, int nColonne, const CAny* pclMin, const CAny* pclMax,
                       double& dSelectivite);
    // The table item behind a statement column access (aliases resolved);
    // null without one.
    const wchar_t* __pszGetItemName(CJoinPlanifier* pclPlan, int nColonne);

    IDataAccess* piGetDataAccess() const { return m_piAcces; }
    const CFixedBitSet<64u>& clGetTableBit() const { return m_clTableBit; }
    std::vector<CRestriction*>& tabGetRestrictions() { return m_tabRestrictions; }
    double dGetBaseCost() const { return m_dBaseCost; }
    int64_t llGetNbRec() const { return m_llNbRec; }
    CTablePath& clGetCheminTable() { return m_clChemin; }
    // The table condition the base cost was estimated with, pre-filter
    // built, when it is the one a selection of the table would build: the
    // same restrictions in the same order, the same access and the same
    // binding of the merge (bRelie). Its reference passes to the caller,
    // once; null otherwise.
    CCondition* pclPrendConditionCout(const std::vector<CRestriction*>& tab, IDataAccess* piAcces, bool bRelie);

    // The range cache's key.
    struct __CCacheStatRange {
        int eOp = 0;
        CAny clValeur1;
        CAny clValeur2;
        int nColonne = 0;
        bool operator==(const __CCacheStatRange& cl) const;
        uint32_t dwGetHash() const;
    };

private:
    struct SHash {
        size_t operator()(const __CCacheStatRange& cl) const { return cl.dwGetHash(); }
    };
    bool _bStatRange(CJoinPlanifier* pclPlan, __CCacheStatRange&& clCle, const CAny* pclMin, bool bMinInclus,
                     const CAny* pclMax, bool bMaxInclus, double& dSelectivite);
    double __dComputeBaseTableCost(CJoinPlanifier* pclPlan, CCommandeSqlWhere* pclRequete,
                                   const CFixedBitSet<64u>& clToutes);

    CTablePath m_clChemin;
    CFixedBitSet<64u> m_clTableBit;
    std::vector<CRestriction*> m_tabRestrictions;
    IDataAccess* m_piAcces = nullptr;
    double m_dBaseCost = -1.0;
    int64_t m_llNbRec = -1;
    CDynamicBitSet m_clCacheCle;
    std::unordered_map<int, int64_t> m_mapDistinct;
    std::unordered_map<__CCacheStatRange, double, SHash> m_mapStatRange;
    // The costing's condition, kept for the table's selection.
    CCondition* m_pclConditionCout = nullptr;
    std::vector<CRestriction*> m_tabRestrictionsCout;
    bool m_bConditionCoutRelie = false;
};
