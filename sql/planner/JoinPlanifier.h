// The cost-based join planner of statements over tables under the new
// query optimizer. It turns every WHERE and ON conjunct into a restriction
// distributed to the tables and joins it concerns, gives each table a
// relation with its data access and base cost, then searches level by
// level (level k: the relations of k + 1 tables) the ways of joining them,
// keeping and pruning candidate paths, down to the one relation over all
// tables whose cheapest path is built into the engine's join tree. All it
// allocates (table infos, restrictions, outer-join infos, paths, relations)
// comes from its own region and pools, freed together when xRun ends or
// throws.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/utilitaires/DynamicBitSet.h"
#include "sql/operandes/JointureParser.h"
#include "sql/planner/JoinInfo.h"
#include "sql/planner/JoinUnionInfo.h"
#include "sql/planner/PoolPlanificateur.h"

class CCommandeSqlWhere;
class CCorrecteurSqlNQExec;
class COpExpression;
class CRestriction;
class CTString;
class IDataAccess;
class ITableManager;

// One outer join as the planner sees it: the tables each side needs before
// the join may be done (minimal sides), the sides as written, the inner
// tables below it, its kind (1 full, 3 left; 0 only for the local record of
// an inner join) and its ON conjuncts (counted references).
struct COutterJoinInfo {
    COutterJoinInfo() = default;
    ~COutterJoinInfo();
    COutterJoinInfo(const COutterJoinInfo&) = delete;
    COutterJoinInfo& operator=(const COutterJoinInfo&) = delete;
    void SetConjonctions(const std::vector<COpExpression*>& tab);

    CDynamicBitSet m_clMinGauche;
    CDynamicBitSet m_clMinDroite;
    CDynamicBitSet m_clGauche;
    CDynamicBitSet m_clDroite;
    CDynamicBitSet m_clInternes;
    eOPTIONJOINTURE m_eOption = eJOINTURE_INTERNE;
    int m_bDelayUpperJoins = 0;
    int m_bLeftStrict = 0;
    std::vector<COpExpression*> m_tabConjonctions;

    // The copies (by each map given) of its tables that lie in S added to
    // its five sets.
    void AddDuplicateTable(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2);
    // A copy whose five sets are converted by the map, sharing the ON
    // conjuncts.
    COutterJoinInfo* pclGetDuplicate(CJoinPlanifier* pclPlan, const CMapCopie& map) const;
};

class CJoinPlanifier {
public:
    // The limit of paths kept over one level.
    static constexpr unsigned NB_CHEMIN_NIVEAU = 5000;
    // The limit of relations kept on one level when no outer join or
    // union orders the search: many tables joined on one another make every
    // subset of them a relation, far too many to build (the cheapest are
    // kept, each level still built from them and the single tables).
    static constexpr size_t NB_RELATIONS_NIVEAU = 100;

    // The tree building of the chosen path sits in an area above this one,
    // which sets it when it is loaded: it answers the data access of the
    // plan (one reference) and may fill the key. Without it xRun plans, then
    // refuses with the module's "not available" error.
    using PFNCONSTRUIT = IDataAccess* (*)(CJoinPlanifier* pclPlan, CPath* pclMeilleur, double dLignes, CTString* psCle,
                                         int* pbCleNonGardee, CCorrecteurSqlNQExec* pclCorrecteur);
    static PFNCONSTRUIT ms_pfnConstruit;

    CJoinPlanifier(CCommandeSqlWhere* pclRequete, ITableManager* piManager);
    ~CJoinPlanifier();
    CJoinPlanifier(const CJoinPlanifier&) = delete;
    CJoinPlanifier& operator=(const CJoinPlanifier&) = delete;

    // Plans and builds; the result is piGetDataAccess(). Throws the module
    // error after freeing everything, the result then unset.
    void xRun(CTString* psCle, int* pbCleNonGardee, int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur);
    // The planning alone (steps of xRun before the tree): the best path of
    // the relation over all tables and its rows. What it allocated stays
    // until __FreeAll (or the destructor).
    CPath* xPlanifie(int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur, double& dLignes);
    // Its first step: a table info per table of the statement, each table
    // opened.
    void xInitTables(int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur);
    IDataAccess* piGetDataAccess() const { return m_piResultat; }

    // ---- Statistics for the estimates, forwarded to table infos ----
    int64_t llGetNbRec(int t);
    int64_t llGetNbDistinct(int t, int nColonne);
    bool bGetStatRange(int eOp, int t, int nColonne, const CAny* pclValeur, double& dSel);
    bool bGetStatRange(int t, int nColonne, const CAny* pclMin, const CAny* pclMax, double& dSel);
    bool bIsKey(int t, int nColonne, int& bUnique);
    bool bIsUniqueKey(int t, int nColonne);
    CTableInfo* __pclGetTableInfo(int t) const {
        return t >= 0 && static_cast<size_t>(t) < m_tabTableInfo.size() ? m_tabTableInfo[static_cast<size_t>(t)]
                                                                           : nullptr;
    }
    bool __bGetDataAccessAndItem(int t, int nColonne, IDataAccess** ppiAcces, const wchar_t** ppszItem);

    // Whether one of the tables is reached through an external connection
    // (the table manager's test on its FROM name).
    bool bUseAN(const CFixedBitSet<64u>& clTables);

    // ---- Paths ----
    CJoinPath* pclCreateJoinPath(CJoinInfoBase* pclProprietaire, int eOption, CPath* pclGauche, CPath* pclDroite);
    CUnionPath* pclCreateUnionPath(CJoinInfoBase* pclProprietaire, const CListeChemins* pclDirect,
                                   const CListeChemins& clPremier, const CListeChemins& clSecond);
    void FreePath(CPath* pcl);

    // ---- Restrictions ----
    void RegisterRestriction(CRestriction* pcl);
    CRestriction* pclGetPremiereRestriction() const { return m_pclRestrictionTete; }
    CRegionAllocator& clGetRegion() { return m_clRegion; }
    // The conjuncts of e appended to tab (counted references), one per set
    // of tables read.
    void __SplitCondition(std::vector<COpExpression*>& tab, COpExpression* e);
    bool __bSplitConditionOr(std::vector<COpExpression*>& tab, const std::vector<COpExpression*>& tabOu);
    void __AddConditionToArray(std::vector<COpExpression*>& tab, COpExpression* e);
    // One conjunct made a restriction and distributed.
    void __DistributeConditionToRelations(COpExpression* e, int bSousJointureExterne, CDynamicBitSet clPortee,
                                          const CDynamicBitSet* pclPorteeOJ, const CDynamicBitSet* pclNonNull,
                                          int bOrCandidate);
    bool bCheckOuterJoinDelay(CDynamicBitSet& clTables, CDynamicBitSet& clNullable, int bPushedDown);
    void __DistributeRestrictinfoToRelations(CRestriction* pcl);
    void __RemoveRestrictinfoFromRelations(CRestriction* pcl);

    // ---- Join trees and outer joins ----
    void __SimplifyOuterJoin();
    void __DeconstructJoinTree();
    void __DeconstructJoinTree(CJointureParser* pcl, int bSousJointureExterne, CDynamicBitSet& clTables,
                               CDynamicBitSet& clInternes);
    COutterJoinInfo* __pclMakeOuterJoinInfo(CDynamicBitSet& clGauche, CDynamicBitSet& clDroite,
                                            CDynamicBitSet& clInternes, eOPTIONJOINTURE eOption,
                                            const std::vector<COpExpression*>& tabConj);
    void __ConstructOutterJoinInfo(COutterJoinInfo* pcl, CDynamicBitSet& clGauche, CDynamicBitSet& clDroite,
                                   CDynamicBitSet& clInternes, eOPTIONJOINTURE eOption,
                                   const std::vector<COpExpression*>& tabConj);
    const std::vector<COutterJoinInfo*>& tabGetOuterJoinInfos() const { return m_tabOJ; }

    // ---- Outer joins written with the (+) marker in WHERE ----
    // The WHERE conjuncts distributed: the marked ones as outer-join
    // conditions (then one outer-join info per pair of tables they join),
    // the others after them.
    void __DistributeWhere(const std::vector<COpExpression*>& tab);
    // Marked conjuncts to tabAvec, the others to tabSans (references
    // taken); a marked AND is split the same way.
    void __SplitWhereOracle(const std::vector<COpExpression*>& tab, std::vector<COpExpression*>& tabAvec,
                            std::vector<COpExpression*>& tabSans);
    // One node: each part null when empty, one reference each.
    void __SplitWhereOracle(COpExpression* e, COpExpression*& pclAvec, COpExpression*& pclSans);
    // The tables of every column below e, and those of the marked ones.
    static void __ParseOracleExpression(CFixedBitSet<64u>& clTables, CFixedBitSet<64u>& clMarquees,
                                        const COpExpression* e);
    // The tables of the marked columns of e added to clTables.
    static void __GetOracleNullableTable(CDynamicBitSet& clTables, const COpExpression* e);
    // The outer-join infos of the marked comparisons of e (through its AND
    // and OR nodes).
    void __ParserOracleJoinInfo(COpExpression* e);
    // Whether a column node, or any operand below e, carries the marker.
    static bool s_bHasOraclePlus(const COpExpression* e);

    // ---- OR expansion into unions ----
    void __ExpandOrJoin();
    CDynamicBitSet __FindTabletDuplicateUnion(const CDynamicBitSet& T) const;
    void __CreateUnionOrJoin(const CDynamicBitSet& S, CRestriction* r, COpExpression* a, COpExpression* b,
                             COpExpression* pclReste);
    void __CreateDirectAndUnionOrJoin(const CDynamicBitSet& S, CRestriction* r, COpExpression* a, COpExpression* b,
                                      COpExpression* pclReste);
    void __AddUnionToOrdreRestriction(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2);
    void __AddRestrictionUnion(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2);
    const std::vector<CJoinUnionInfo*>& tabGetUnionInfos() const { return m_tabUnion; }
    const CMapDoublons& mapGetDoublons() const { return m_mapDoublons; }
    void AppendOuterJoinInfo(COutterJoinInfo* pcl) { m_tabOJ.push_back(pcl); }
    bool __bInUnionWithDirect(const CDynamicBitSet& T) const;
    bool __bInUnionWithDirect(const CDynamicBitSet& T1, const CDynamicBitSet& T2) const;
    bool __bInUnionWithoutDirect(const CDynamicBitSet& T) const;

    // ---- The search ----
    CJoinInfo* __pclFindJoinRel(const CDynamicBitSet& clTables) const;
    bool bNeedInverseJoin(const CDynamicBitSet& clTables) const;
    bool bOverInnerUnderNotNullable(const CDynamicBitSet& clTables) const;
    void __ConstructJoinTree();
    // The relations of level n in their order.
    std::vector<CJoinInfoBase*> tabGetNiveau(size_t n) const;
    size_t nGetNbNiveau() const { return m_tabNiveaux.size(); }
    // The cap of paths per relation that keeps the current level near the
    // limit; 0 when the level is under it.
    unsigned long __nCapNiveau() const;
    // The same cap for relations holding these numbers of paths.
    static unsigned long s_nCapChemins(const std::vector<uint64_t>& tabNombres);
    void __LimitNumberOfPath();

    uint32_t nGetNbTable() const { return m_nNbTable; }
    const CFixedBitSet<64u>& clGetToutesTables() const { return m_clToutes; }
    CCommandeSqlWhere* pclGetRequete() const { return m_pclRequete; }
    ITableManager* piGetTableManager() const { return m_piManager; }
    // Paths of the pools still taken (what the pruning has not given back).
    size_t nGetNbCheminPris() const { return m_poolJointures.nGetNbPris() + m_poolUnions.nGetNbPris(); }

    // Everything allocated by the planning given back.
    void __FreeAll();

    // The internal error 18.n as the module error 28000018.
    [[noreturn]] static void s_xErreurInterne(unsigned nSousCode, const wchar_t* pszDebug = nullptr);

private:
    struct SNiveau {
        CJoinInfoBase* pclTete = nullptr;
        CJoinInfoBase* pclQueue = nullptr;
        size_t nNombre = 0;
    };
    struct SHashEnsemble {
        size_t operator()(const CDynamicBitSet* p) const { return p->dwGetHash(); }
    };
    struct SEgalEnsemble {
        bool operator()(const CDynamicBitSet* a, const CDynamicBitSet* b) const { return *a == *b; }
    };

    void _AjouteNiveau(size_t n, CJoinInfoBase* pcl);
    void __LimiteRelationsNiveau();
    void __ConstructLevelJoinTree();
    void __MakeRelsByClauseJoins(CJoinInfoBase* R, const std::vector<CJoinInfoBase*>& tabCandidats);
    void __MakeRelsByClauseLessJoins(CJoinInfoBase* R, const std::vector<CJoinInfoBase*>& tabCandidats);
    void __MakeJoinRel(CJoinInfoBase* R1, CJoinInfoBase* R2);
    void __BuildJoinRel(const CDynamicBitSet& U, CJoinInfoBase* pclGauche, CJoinInfoBase* pclDroite,
                        const COutterJoinInfo* pclOJ);
    bool __bIsJoinLegal(const CJoinInfoBase* R1, const CJoinInfoBase* R2, const CDynamicBitSet& U,
                        const COutterJoinInfo** ppclOJ, int* pbSwap) const;
    bool __bHasJoinOrderRestriction(const CJoinInfoBase* R) const;
    bool __bHaveJoinOrderRestriction(const CJoinInfoBase* R1, const CJoinInfoBase* R2) const;
    bool __bHasLegalJoinClause(const CJoinInfoBase* R) const;
    // A copy of table t as a new table number.
    int _nCopieTable(int t);
    // r taken out of the list and destroyed.
    void _SupprimeRestriction(CRestriction* r);
    void __ConstructLevelUnionTree();
    void __ConstructLevelUnionTreeWithoutDirect(CJoinInfoBase* R1, CJoinInfoBase* R2);
    void __ConstructLevelUnionTreeWithDirect(CJoinInfoBase* R1, CJoinInfoBase* R2, CJoinInfoBase* R3);
    CJoinInfo* _pclRelationUnion(const CDynamicBitSet& U);
    void __DeconstructJoinTreeChild(CJointureParser* pcl, bool bGauche, int bSousJointureExterne,
                                    CDynamicBitSet& clTables, CDynamicBitSet& clInternes);

    ITableManager* m_piManager;
    CCommandeSqlWhere* m_pclRequete;
    IDataAccess* m_piResultat = nullptr;
    int m_bUneTable = 0;
    std::vector<CTableInfo*> m_tabTableInfo;
    CFixedBitSet<64u> m_clToutes;
    uint32_t m_nNbTable = 0;
    std::vector<SNiveau> m_tabNiveaux;
    size_t m_nNiveau = 0;
    std::unordered_map<const CDynamicBitSet*, CJoinInfo*, SHashEnsemble, SEgalEnsemble> m_mapJoinRel;
    std::vector<COutterJoinInfo*> m_tabOJ;
    std::vector<CJoinUnionInfo*> m_tabUnion;
    CMapDoublons m_mapDoublons;
    CRestriction* m_pclRestrictionTete = nullptr;
    CRestriction* m_pclRestrictionQueue = nullptr;
    CRegionAllocator m_clRegion;
    CPoolSlots<CJoinPath> m_poolJointures;
    CPoolSlots<CUnionPath> m_poolUnions;
    CPoolSlots<CJoinInfo> m_poolRelations;
};
