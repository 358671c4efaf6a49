// The leaf of the older optimizer's analysis tree: a selection over one
// table with the table's own condition, the join conditions that read the
// table (plain, and merged with the own condition) and the conditions of
// the left outer joins, the table's data access and its record estimate.
// The statement hands the join conditions down to the selections once the
// tree is decomposed into two-operand joins (CJointure).
#pragma once
#include <cstdint>
#include <vector>

#include "sql/noeuds/OpAnalyse.h"

class CCondition;
class CConditionSimple;

class CSelection : public COpUnaire {
public:
    // With a condition: the own condition is a new CCondition over it and
    // the node takes its tables and columns. Without: a selection made for
    // a table without condition (the caller gives the table).
    CSelection(COpExpression* pclCondition, ICommandeForOp* piRequete);
    ~CSelection() override;

    // The node's one table; error 28000008 when it has none or several.
    int nGetNumTable() const;
    CCondition* pclGetCondition() const { return m_pclCondition; }
    // The own condition handed out with its reference (null when there is
    // none or it already went into the merged array); the selection then
    // reads its table without it.
    CCondition* pclRetireCondition();
    // The own condition becomes a new CCondition over pcl (none when null),
    // before it moves into the merged array.
    void xRemplaceCondition(COpExpression* pcl);
    IDataAccess* piGetDataAccess() const { return m_piDataAccess; }
    int64_t llGetNbEnr() const { return m_llNbEnr; }
    bool bConditionDeplacee() const { return m_bDeplace != 0; }

    // The table's access, made once over the statement's table entry, with
    // the table's alias; opened unless bSansOuverture or the access is a
    // snapshot or a query.
    IDataAccess* pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                   int bSansOuverture) override;
    // The record estimate after the own condition (the whole table without
    // condition).
    void xCalculCoefEfficacite(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                               CSearchOptimContext* pclContexte);
    // The estimate of the own condition's key-range selector: 0 when it
    // holds an inverse condition; the table's count without selector.
    int64_t xllGetNbEnrCondition(CSearchOptimContext* pclContexte);
    // Replaces the access (counted).
    void SetDataAccess(IDataAccess* piAcces);

    // ---- Join conditions ----
    // Adds a join that reads this table; error 28000010 when the language
    // check refuses it. With bFusion and an own condition the plain array
    // holds a copy of c and the merged array c, which absorbs the own
    // condition; else both hold c. Answers the index in the merged array.
    int xnAjouteConditionJointure(CCondition* pclCondition, int bFusion);
    int xnAjouteConditionJointureLeft(CCondition* pclCondition);
    // Moves the own condition into a new merged array (once).
    void xAjouteConditionDansTableau();
    // c's terminal access given to the entry of the plain array at c's
    // index in the merged array.
    void UpdateDataAccessTerminal(CCondition* pclCondition);
    // Empties both join arrays without releasing their entries.
    void VideTabJointure();
    const std::vector<CConditionSimple*>& tabGetJointure() const { return m_tabJointure; }
    const std::vector<CConditionSimple*>& tabGetJointureFusion() const { return m_tabJointureFusion; }
    const std::vector<CConditionSimple*>& tabGetJointureLeft() const { return m_tabJointureLeft; }

    COpAnalyse* Duplique() const override;
    void vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    COpAnalyse* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) override;

private:
    IDataAccess* m_piDataAccess = nullptr;  // one reference
    int64_t m_llNbEnr = -1;
    CCondition* m_pclCondition = nullptr;  // one reference
    std::vector<CConditionSimple*> m_tabJointure;        // one reference each
    std::vector<CConditionSimple*> m_tabJointureFusion;  // one reference each
    std::vector<CConditionSimple*> m_tabJointureLeft;    // one reference each
    int m_bDeplace = 0;
};
