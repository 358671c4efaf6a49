// A condition of the statement as the join planner applies it: one conjunct
// of the WHERE clause or of an ON clause, with the tables it reads, the
// tables that must be joined before it applies (outer joins may widen
// them), the tables an outer join below may make null, and whether it may
// be applied as soon as its tables are there (pushed down). A restriction
// of one table shapes that table's access; one of several is a join clause
// of each. Restrictions live in the planner's region and its list.
#pragma once
#include <cstddef>
#include <vector>

#include "base/utilitaires/DynamicBitSet.h"
#include "sql/planner/JoinUnionInfo.h"

class CJoinPlanifier;
class COpExpression;

class CRestriction {
public:
    CRestriction() = default;
    ~CRestriction();
    CRestriction(const CRestriction&) = delete;
    CRestriction& operator=(const CRestriction&) = delete;

    // A new restriction over e (one reference taken), registered with the
    // planner. An empty required set means the tables e reads.
    static CRestriction* pclMakeRestrictInfo(CJoinPlanifier* pclPlan, COpExpression* e, int bPushedDown,
                                             int bDelayed, int bConstant, CDynamicBitSet& clRequired,
                                             CDynamicBitSet& clNullable, int bOrCandidate);
    // Whether e holds an OR over two tables whose operands read different
    // tables (an OR the planner may split into a union).
    static bool __bHasClauseOrOnDifferentTable(const COpExpression* e, int bDansOr, int& bStop);

    COpExpression* pclGetExpression() const { return m_pclExpression; }
    const CDynamicBitSet& clGetClauseTables() const { return m_clClauseTables; }
    const CDynamicBitSet& clGetNullableTables() const { return m_clNullableTables; }
    const CDynamicBitSet& clGetRequiredTables() const { return m_clRequiredTables; }
    bool bPushedDown() const { return m_bPushedDown != 0; }
    bool bDelayed() const { return m_bDelayed != 0; }
    bool bConstant() const { return m_bConstant != 0; }
    bool bOrCandidate() const { return m_bOrCandidate != 0; }

    // ---- OR expansion ----
    // Whether this restriction is an OR worth computing as a union: its two
    // groups of disjuncts a and b and the other conjuncts (null when none),
    // counted references for the caller; *pbUnion when a table is reached
    // through an external connection (no direct alternative then). When
    // not, the OR-candidate flag is cleared.
    bool bHasUsefullJoinOr(CJoinPlanifier* pclPlan, COpExpression** ppA, COpExpression** ppB, COpExpression** ppReste,
                           int* pbUnion);
    static bool __bSplitClauseOr(COpExpression* e, COpExpression** ppA, COpExpression** ppB, COpExpression** ppReste);
    bool __bOrExpansionUsefull(CJoinPlanifier* pclPlan, COpExpression* a, COpExpression* b);
    static bool __bNeedUnionForAN(CJoinPlanifier* pclPlan, COpExpression* a, COpExpression* b);
    // A copy on the copies of S (null when it reads no table of S),
    // registered.
    CRestriction* pclGetDuplicate(CJoinPlanifier* pclPlan, const CDynamicBitSet& S, const CMapCopie& map);
    // A restriction for part e of this one on the target's tables (S when
    // none), or for NOT e on the copies of the map; null when this one reads
    // no table of S. The OR-candidate flag is cleared afterwards.
    CRestriction* pclGetDuplicateSplit(CJoinPlanifier* pclPlan, COpExpression* e, const CDynamicBitSet& S,
                                       const CDynamicBitSet* pclCible, const CMapDoublons& mapDoublons,
                                       const CMapCopie& map, int bNegation);
    void ClearOrCandidate() { m_bOrCandidate = 0; }

    CRestriction* m_pclSuivant = nullptr;
    CRestriction* m_pclPrecedent = nullptr;

private:
    // A new registered restriction over e (one reference taken) with this
    // one's four flags.
    CRestriction* _pclCopieDrapeaux(CJoinPlanifier* pclPlan, COpExpression* e) const;

    COpExpression* m_pclExpression = nullptr;
    int m_bPushedDown = 0;
    int m_bDelayed = 0;
    int m_bConstant = 0;
    int m_bOrCandidate = 0;
    CDynamicBitSet m_clClauseTables;
    CDynamicBitSet m_clNullableTables;
    CDynamicBitSet m_clRequiredTables;
};

// Operands of a chain of OR (or AND) nodes, left to right.
void FlattenOr(std::vector<COpExpression*>& tab, COpExpression* e);
void FlattenAnd(std::vector<COpExpression*>& tab, COpExpression* e);
// x[n] OR (x[n+1] OR (...)): a new tree (one reference for the caller) whose
// nodes use what their operands use; at least two elements.
COpExpression* pclUnFlattenOr(const std::vector<COpExpression*>& tab, size_t n);
// The groups of disjuncts of e by the tables they read (counted
// references), then groups of the same tables merged into one OR.
void FlattenOr_Table(std::vector<COpExpression*>& tab, COpExpression* e);
void FusionOr_Table(std::vector<COpExpression*>& tab);
// The same with AND: the element itself (one more reference) for one, null
// for none.
COpExpression* pclUnFlattenAnd(const std::vector<COpExpression*>& tab, size_t n);
