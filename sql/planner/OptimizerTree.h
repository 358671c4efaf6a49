// The optimizer tree the join planner hands to the database engine: one
// COptimizerSelection per table read, one COptimizerJoin per nested join,
// one COptimizerUnion per union of two alternative sub-trees. The planner
// builds it from its best path, then drives three passes on the root, in
// this order: BuildNexquilTree (the engine's join and union accesses),
// BuildFilter (record filters, join filters, read orders), vAddResetFilter
// (outer columns whose change makes an inner access filter again). The
// root's data access is the statement's result. Nodes live in the planner's
// region: the root's destructor releases what the tree holds, the memory
// goes back with the region.
#pragma once
#include <cstdint>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/utilitaires/DynamicBitSet.h"
#include "sql/requetes/EnumInfoRubriqueNop.h"

class CCommandeSqlWhere;
class CCondition;
class CCorrecteurSqlNQExec;
class CExpEvaluable;
class CJoinPlanifier;
class COpExpression;
class COptimizerTree;
class CRegionAllocator;
class CRestriction;
class CTString;
class CTableInfo;
class IDataAccess;
class ITableManager;
struct CPath;

// A condition at a node: the restriction and the node it was attached to,
// whose data access reads the condition's columns of other tables.
struct CInfoRestriction {
    CRestriction* pclRestriction = nullptr;
    COptimizerTree* pclProprietaire = nullptr;
};

// The merged condition of a table's own expressions, in their order, each
// bound to piAcces (a copy of each when bCopie), the merge bound again as a
// whole when bRelie: the condition a selection filters its table with.
// Null for none, else one reference for the caller.
CCondition* xpclConditionTable(const std::vector<COpExpression*>& tab, IDataAccess* piAcces, int bLie, int bCopie,
                               bool bRelie);

class COptimizerTree {
public:
    COptimizerTree() = default;
    virtual ~COptimizerTree();
    COptimizerTree(const COptimizerTree&) = delete;
    COptimizerTree& operator=(const COptimizerTree&) = delete;

    // ---- Virtual operations, in their order ----
    // First pass, children first: the engine's accesses of joins and unions.
    virtual void BuildNexquilTree(CCommandeSqlWhere* pclRequete, ITableManager* piManager) = 0;
    // Second pass: psCle is the parse key the caller wants the result in
    // (may be null); *pbCleNonGardee (when given) becomes 1 when the result
    // will not come in that key's order.
    virtual void BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle,
                             int* pbCleNonGardee, double dTotalLignes, int bDuplique) = 0;
    // Third pass, called with the root.
    virtual void vAddResetFilter(COptimizerTree* pclRacine) = 0;
    // The node's table set becomes T; every column access of clNeeded on a
    // table of T joins the projection, then the columns of the node's
    // conditions. The projection is not cleared first.
    virtual void SetProjection(CCommandeSqlWhere* pclRequete, uint64_t T, const CDynamicBitSet& clNeeded);
    // Looks, from the root, for the join where the selection of tables S
    // (its condition reading the tables R of outer inputs) is read again,
    // and registers there the outer columns to watch. Acc: the left tables
    // met on the way down.
    virtual void _vAddResetFilter(uint64_t S, uint64_t R, uint64_t Acc, COpExpression* pclCondition,
                                  IDataAccess* piAccesSelection) = 0;

    // Appends one condition owned by this node.
    void AddCondition(CRestriction* pcl) { m_tabConditions.push_back({pcl, this}); }

    uint64_t qwGetTables() const { return m_qwTables; }
    const CDynamicBitSet& clGetProjection() const { return m_clProjection; }
    const std::vector<CInfoRestriction>& tabGetConditions() const { return m_tabConditions; }
    IDataAccess* piGetDataAccess() const { return m_piAcces; }
    // The access becomes pi (one reference taken).
    void SetDataAccess(IDataAccess* pi);

protected:
    uint64_t m_qwTables = 0;
    CDynamicBitSet m_clProjection;
    std::vector<CInfoRestriction> m_tabConditions;
    IDataAccess* m_piAcces = nullptr;
};

class COptimizerSelection : public COptimizerTree {
public:
    // The node takes a reference on the access.
    COptimizerSelection(CRegionAllocator* pclRegion, IDataAccess* piAcces, int bSepare);
    ~COptimizerSelection() override;

    void BuildNexquilTree(CCommandeSqlWhere*, ITableManager*) override {}
    void BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle, int* pbCleNonGardee,
                     double dTotalLignes, int bDuplique) override;
    void vAddResetFilter(COptimizerTree* pclRacine) override;
    void _vAddResetFilter(uint64_t, uint64_t, uint64_t, COpExpression*, IDataAccess*) override {}

    // Restrictions owned by this node.
    void AddCondition(const std::vector<CRestriction*>& tab);
    // Pairs kept as they are (with their owners).
    void AddCondition(const std::vector<CInfoRestriction>& tab);
    using COptimizerTree::AddCondition;

    int bGetSepare() const { return m_bSepare; }
    CRegionAllocator* pclGetRegion() const { return m_pclRegion; }
    // The condition the record filter tests (merged); null without one.
    CCondition* pclGetConditionInstallee() const { return m_pclCondition; }

    // Installs the record filter, or the read order when the table has no
    // condition.
    void _SetFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, IDataAccess* piAcces, CTString* psCle,
                    int* pbCleNonGardee, double dTotalLignes, int bDuplique);
    // The conditions as one table condition A (reading this table only,
    // bound to piAcces) and one join condition B (reading other tables,
    // bound to its owner's access when bLie), each null when empty; one
    // reference each for the caller. *pbPreFiltre tells an A that already
    // has its pre-filter: the one the table's costing built on the same
    // conditions and access.
    void __BuildCondition(CCondition*& A, CCondition*& B, IDataAccess* piAcces, int bLie, int bDuplique,
                          bool* pbPreFiltre);
    // The table this selection reads (not for a separate copy of it): its
    // costing's condition may be taken over.
    void SetTable(CTableInfo* pclTable) { m_pclTable = pclTable; }

private:
    CRegionAllocator* m_pclRegion;
    int m_bSepare;
    CCondition* m_pclCondition = nullptr;
    CTableInfo* m_pclTable = nullptr;
};

class COptimizerJoin : public COptimizerTree {
public:
    // Kind: 0 inner, 1 full, 2 right, 3 left, 5 unmatched outer rows; 4
    // (cross) is kept as 0.
    COptimizerJoin(CRegionAllocator* pclRegion, int eOption, int bSepare);
    ~COptimizerJoin() override;

    void BuildNexquilTree(CCommandeSqlWhere* pclRequete, ITableManager* piManager) override;
    void BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle, int* pbCleNonGardee,
                     double dTotalLignes, int bDuplique) override;
    void vAddResetFilter(COptimizerTree* pclRacine) override;
    void _vAddResetFilter(uint64_t S, uint64_t R, uint64_t Acc, COpExpression* pclCondition,
                          IDataAccess* piAccesSelection) override;

    // The children (owned) are set once.
    void SetChildren(COptimizerTree* pclGauche, COptimizerTree* pclDroite);
    // The node's conditions become the array's contents; the array is left
    // empty.
    void SetFilter(std::vector<CInfoRestriction>& tab);
    // The join filter: the conditions folded into one conjunction and
    // evaluated on the join's access.
    void _SetFilter(CCommandeSqlWhere* pclRequete, IDataAccess* piAcces, int bDuplique);

    int eGetOption() const { return m_eOption; }
    int bGetSepare() const { return m_bSepare; }
    CRegionAllocator* pclGetRegion() const { return m_pclRegion; }
    COptimizerTree* pclGetGauche() const { return m_pclGauche; }
    COptimizerTree* pclGetDroite() const { return m_pclDroite; }
    CExpEvaluable* pclGetEvaluateur() const { return m_pclEvaluateur; }

private:
    // Binds the columns of the node's own tables in e to its access: a
    // condition an outer join above handed down reads the rest from that
    // join's row.
    void __LieColonnesPropres(CCommandeSqlWhere* pclRequete, COpExpression* e, IDataAccess* piAcces, int nMode);
    void __AjouteResetEntries(COpExpression* e, uint64_t R, CDynamicBitSet& clCouvertes, IDataAccess* piAccesSelection);

    CRegionAllocator* m_pclRegion;
    int m_bSepare;
    COptimizerTree* m_pclGauche = nullptr;
    COptimizerTree* m_pclDroite = nullptr;
    CExpEvaluable* m_pclEvaluateur = nullptr;
    int m_eOption;
};

class COptimizerUnion : public COptimizerTree {
public:
    // Takes both children over.
    COptimizerUnion(CRegionAllocator* pclRegion, int bSepare, COptimizerTree* pclPremier, COptimizerTree* pclSecond);
    ~COptimizerUnion() override;

    void BuildNexquilTree(CCommandeSqlWhere* pclRequete, ITableManager* piManager) override;
    void BuildFilter(CCommandeSqlWhere* pclRequete, ITableManager* piManager, CTString* psCle, int* pbCleNonGardee,
                     double dTotalLignes, int bDuplique) override;
    void vAddResetFilter(COptimizerTree* pclRacine) override;
    void _vAddResetFilter(uint64_t S, uint64_t R, uint64_t Acc, COpExpression* pclCondition,
                          IDataAccess* piAccesSelection) override;

    COptimizerTree* pclGetPremier() const { return m_pclPremier; }
    COptimizerTree* pclGetSecond() const { return m_pclSecond; }
    int bGetSepare() const { return m_bSepare; }
    CRegionAllocator* pclGetRegion() const { return m_pclRegion; }

private:
    CRegionAllocator* m_pclRegion;
    int m_bSepare;
    COptimizerTree* m_pclPremier;
    COptimizerTree* m_pclSecond;
};

// One node described to the engine: the node's projection (copied), the
// statement whose column accesses it names, and the join kind.
class CEnumInfoRubriqueLight : public CEnumInfoRubriqueNop {
public:
    CEnumInfoRubriqueLight(const CDynamicBitSet& clProjection, CCommandeSqlWhere* pclRequete, int eOption)
        : m_clProjection(clProjection), m_pclRequete(pclRequete), m_eOption(eOption) {}

    // The visible column accesses of the projection, from nIndice on.
    IInfoRubrique* piEnumRubriqueOUT(unsigned& nIndice) override;
    int eGetOptionJointure() override { return m_eOption; }
    // Every column access of the projection, from nIndice on; nIndice is
    // left one past the access returned.
    IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned& nIndice) override;

private:
    CDynamicBitSet m_clProjection;
    CCommandeSqlWhere* m_pclRequete;
    int m_eOption;
};

// ---- Building the tree from the planner's best path ----

// The tree of a path: its restrictions (null for none), the column accesses
// the caller needs, whether the path reads through accesses opened for it
// (bSepare), and the flag passed down unchanged (bSecond: the second input
// of a full join and the second branch of a union get their own accesses
// only while it is 0). The nodes come from the planner's region; on failure
// what was built is destroyed and the error goes on.
COptimizerTree* pclBuildExecTree(CPath* pclChemin, CJoinPlanifier* pclPlan, ITableManager* piManager,
                                 CCommandeSqlWhere* pclRequete, const std::vector<CInfoRestriction>* ptab,
                                 const CDynamicBitSet& clNeeded, int bSepare, int bSecond,
                                 CCorrecteurSqlNQExec* pclCorrecteur);

// The planner's step after the search: the tree of the best path built,
// its three passes run, the root's access answered (one reference) and the
// tree destroyed.
IDataAccess* pclConstruitArbrePlanificateur(CJoinPlanifier* pclPlan, CPath* pclMeilleur, double dLignes,
                                           CTString* psCle, int* pbCleNonGardee,
                                           CCorrecteurSqlNQExec* pclCorrecteur);
