// The n-ary nodes of the older optimizer's tree: the product of the
// selections of a conjunction with the join conditions that link several
// tables (CNCartesien, one operand entry per table of the statement), and
// the union of the branches of a disjunction (CNUnion). Their decomposition
// (DecoupeJointure) turns each product into two-operand joins and products.
#pragma once
#include <vector>

#include "sql/noeuds/OpAnalyse.h"

class CSelection;

class CNCartesien : public COpNaire {
public:
    // An operand entry per table of the statement, all empty.
    explicit CNCartesien(ICommandeForOp* piRequete);
    ~CNCartesien() override;

    // Puts s at the entry of its table (error 28000008 unless it has exactly
    // one) and takes its tables.
    void BrancheSelection(CSelection* pclSelection);
    // A join condition with the same table set as e is AND-ed with e (and
    // analysed again); otherwise e is appended (one reference). The node
    // takes e's columns.
    void AjouteJointure(COpExpression* pclCondition);
    // Each of the other product's join conditions added as above, in order;
    // the other product is left without any.
    void AjouteJointure(CNCartesien* pclAutre);
    int nGetNbJointure() const { return static_cast<int>(m_tabJointures.size()); }
    // Two-operand joins over the selections, ordered through the pre-joins,
    // and products for the tables no join reaches. The product itself is
    // left to the caller.
    COpAnalyse* DecoupeJointure(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                CSearchOptimContext* pclContexte) override;
    COpExpression* pclGetJointure(int i) const {
        return i >= 0 && i < nGetNbJointure() ? m_tabJointures[static_cast<size_t>(i)] : nullptr;
    }

    COpAnalyse* Duplique() const override;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override;

private:
    CNCartesien() = default;  // empty operand array, for copies
    std::vector<COpExpression*> m_tabJointures;  // one reference each
};

class CNUnion : public COpNaire {
public:
    explicit CNUnion(ICommandeForOp* piRequete) : COpNaire(OPANALYSE_UNION, piRequete) {}
    // A union of the decomposed branches, each completed with a product for
    // every table of the union it lacks.
    COpAnalyse* DecoupeJointure(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                CSearchOptimContext* pclContexte) override;
    COpAnalyse* Duplique() const override;
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override;
};

// ---- Rewrite rules ----
// Each rule takes over its two trees (reused in the result or deleted) and
// answers the combined tree; a pair of kinds outside the rules gives null.
// AND of two trees (selections of one table merge, the rest gather in one
// n-ary product, AND distributes over the branches of unions).
COpAnalyse* RegleET(COpAnalyse* a, COpAnalyse* b);
// OR of two trees (selections of one table merge, the rest become branches
// of one union).
COpAnalyse* RegleOU(COpAnalyse* a, COpAnalyse* b);
// RegleET for 24, RegleOU for 25, null for another kind.
COpAnalyse* CreeOperateur(int eOp, COpAnalyse* a, COpAnalyse* b);
// True when either node is absent; else, scanning the statement's tables
// upward, false at the first table only one holds, true at the first both
// hold, true at the end.
bool SelectionSurMemeTable(const COpAnalyse* a, const COpAnalyse* b);
