// The optimizer tree built from the planner's best path: a selection per
// table path, a nested join per join path (a FULL join as its LEFT join
// united with the unmatched rows of the other side), and for a union path
// either its direct form or the union of its two branches, whichever costs
// less. The second input of a full join and the second branch of a union
// read through accesses opened for them, never through the shared ones.
#include <algorithm>
#include <cfloat>

#include "base/abi/IDataAccess.h"
#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/planner/JoinInfo.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/planner/Path.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/detail/OptionsJointure.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoFrom.h"

using planner_detail::bExterne;

namespace {

// Word 0 fills bits 0 to 31 and word 1 bits 32 to 63: table 35 is bit 3 of word 1 and bit 35 of
// the result. The widening to 64 bits has to come before the shift, because shifting a 32-bit
// value by 32 is undefined.
uint64_t qwEnsemble(const CFixedBitSet<64u>& cl) { return cl.dwGetMot(0) | (uint64_t{cl.dwGetMot(1)} << 32); }

// What stays the same through one whole recursive build. bSecond decides how the second half of a
// full join or union reads: at 0 that half is built with bSepare set to 1, otherwise with bSepare
// set to 0.
struct SContexte {
    CJoinPlanifier* pclPlan;
    ITableManager* piManager;
    CCommandeSqlWhere* pclRequete;
    CCorrecteurSqlNQExec* pclCorrecteur;
    int bSecond;
};

COptimizerTree* pclConstruit(const SContexte& x, CPath* p, const std::vector<CInfoRestriction>* ptab,
                             const CDynamicBitSet& clNeeded, int bSepare);

// Destroys a node that has not been handed to a parent yet.
struct SGarde {
    COptimizerTree* p = nullptr;
    // The memory belongs to the planner's region, which runs no destructor, so the destructor is
    // called by hand and nothing is deleted here.
    ~SGarde() {
        if (p) p->~COptimizerTree();
    }
    // Gives up ownership without destroying. Call it only once the node has a new owner, otherwise
    // its destructor is not run.
    COptimizerTree* Lache() {
        COptimizerTree* r = p;
        p = nullptr;
        return r;
    }
};

// A data access of its own on the table, opened as the shared one is.
IDataAccess* piAccesSepare(const SContexte& x, CTableInfo* pclTable) {
    const int t = pclTable->clGetTableBit().nGetSingleBitIndice();
    CInfoFrom* pclFrom = x.pclRequete->vpclGetTable(t);
    const wchar_t* pszNom = pclFrom ? pclFrom->pszNom() : nullptr;
    IDataAccess* pi = CRequeteManager::xpiGetNewDataAccess(
        x.piManager, x.pclRequete, pszNom, pclFrom ? pclFrom->pclGetVues() : nullptr, x.pclCorrecteur, 1, 0, 1);
    if (!pi) {
        _CXErrorModule28 cl(SQLERR_TABLE_SELECTION);
        cl.AddDebugMessagePrintf(L"table <%ls> cannot be opened", pszNom ? pszNom : L"");
        throw cl;
    }
    // From here the function holds a reference on pi, so an exception from any step below must
    // release it before going on to the caller.
    try {
        IDataAccess* piPartage = pclTable->piGetDataAccess();
        if (pi == piPartage) {
            // A FROM sub-query's result is one access under its name: a copy
            // of its rows reads them apart from the shared one, whose filter
            // and position are the other half's.
            CHashTableBounce clCopies;
            auto* piCopie = static_cast<IDataAccess*>(pi->vxpiCopyContext(&clCopies, nullptr, 0));
            if (!piCopie) CJoinPlanifier::s_xErreurInterne(3, L"no copy of a FROM sub-query's result");
            // The reference on the shared access is dropped only once the copy exists, and pi then
            // names the copy. The catch below therefore releases exactly the one that is held at
            // that moment.
            pi->dwRelease();
            pi = piCopie;
        }
        // The alias comes from the shared access when there is one, so both accesses answer to the
        // same name in the query; otherwise it comes from the statement's FROM list.
        pi->xSetAliasNameInQuery(piPartage ? piPartage->pszGetAliasNameInQuery() : x.pclRequete->vpszGetAliasFrom(t));
        // The access is left unopened in the KVREQ mode and when it is a snapshot or a query. In
        // server mode the options carry one more bit, 0x00040000.
        if (!x.pclRequete->vbIsModeSearchOptimKVREQ() && !pi->vbSnapShot() && !pi->vbQuery()) {
            const unsigned nOptions = x.pclRequete->vbIsModeSearchOptimServer() ? 0x40040000u : 0x40000000u;
            CXError clErreur(&gstMyModuleInfo28);
            if (!pi->bHOuvreInterne(static_cast<eACCESSNQ>(0), nOptions, nullptr, 1, &clErreur))
                xThrowErrorSQL(&clErreur, 0);
        }
    } catch (...) {
        pi->dwRelease();
        throw;
    }
    return pi;
}

COptimizerTree* pclSelection(const SContexte& x, CPath* p, const std::vector<CInfoRestriction>* ptab,
                             const CDynamicBitSet& clNeeded, int bSepare) {
    auto* pclTable = static_cast<CTableInfo*>(p->m_pclRelation);
    // A separate access comes with a reference this function must give back; the shared one is
    // borrowed from the table info and is not released here.
    IDataAccess* pi = bSepare ? piAccesSepare(x, pclTable) : pclTable->piGetDataAccess();
    CRegionAllocator& clRegion = x.pclPlan->clGetRegion();
    COptimizerSelection* pcl = nullptr;
    try {
        pcl = clRegion.pclNouveau<COptimizerSelection>(&clRegion, pi, bSepare);
    } catch (...) {
        if (bSepare) pi->dwRelease();
        throw;
    }
    // The local reference ends here, so the node needs one of its own to go on using the access.
    // The table info is attached only to a node that reads the shared access.
    if (bSepare) pi->dwRelease();
    else pcl->SetTable(pclTable);
    SGarde g{pcl};
    // The table's own restrictions come first, then those that the joins above have pushed down to
    // this input; ptab is null when there are none.
    pcl->AddCondition(pclTable->tabGetRestrictions());
    if (ptab) pcl->AddCondition(*ptab);
    pcl->SetProjection(x.pclRequete, qwEnsemble(pclTable->clGetTableBit()), clNeeded);
    return g.Lache();
}

// The join's own restrictions: those of both inputs that need no table
// outside the path, each once, in that order (as the costing takes them).
std::vector<CRestriction*> tabJoinRestrictions(CJoinPath* p) {
    std::vector<CRestriction*> tab;
    const CDynamicBitSet& clIci = p->m_pclRelation->clGetTables();
    // For a join of A and B, a restriction needing A and B that both inputs hold is taken once.
    // One that also needs C is left out here and waits for the join that brings C in. The same
    // selection is made in __GetCostSimpleNestedJoin, and the two must stay in step or the tree
    // built is not the one that was costed.
    for (CPath* q : {p->m_pclGauche, p->m_pclDroite})
        for (CRestriction* r : q->m_pclRelation->tabGetJoinClauses())
            if (r->clGetRequiredTables().IsSubSet(clIci) && std::find(tab.begin(), tab.end(), r) == tab.end())
                tab.push_back(r);
    return tab;
}

COptimizerTree* pclNestedJoin(const SContexte& x, CJoinPath* p, int eOption, CPath* pclExterne, CPath* pclInterne,
                              const std::vector<CInfoRestriction>* ptab, const CDynamicBitSet& clNeeded,
                              int bSepare) {
    CRegionAllocator& clRegion = x.pclPlan->clGetRegion();
    COptimizerJoin* J = clRegion.pclNouveau<COptimizerJoin>(&clRegion, eOption, bSepare);
    SGarde g{J};
    std::vector<CInfoRestriction> tabJointure, tabNoeud;
    for (CRestriction* r : tabJoinRestrictions(p)) {
        // In an outer join a pushed-down restriction must filter the joined rows. Applied to the
        // inner input, it would only turn a match into a non-match, and the outer row would still
        // come out.
        if (bExterne(eOption) && r->bPushedDown()) tabNoeud.push_back({r, J});
        else tabJointure.push_back({r, J});
    }
    // __GetPhysicalTableId only adds bits, so the set has to start empty.
    uint64_t qwTables = 0;
    p->__GetPhysicalTableId(qwTables);
    std::vector<CInfoRestriction> tabExterne, tabInterne;
    const std::vector<CInfoRestriction>* ptabExterne = nullptr;
    // With nothing coming from above, the inner input reads under the join's own restrictions
    // alone and the outer input under none.
    const std::vector<CInfoRestriction>* ptabInterne = &tabJointure;
    if (ptab && !ptab->empty()) {
        const CDynamicBitSet& clInterne = pclInterne->m_pclRelation->clGetTables();
        tabInterne = tabJointure;
        for (const CInfoRestriction& c : *ptab) {
            CRestriction* r = c.pclRestriction;
            // A restriction from above that does not concern the inner tables goes to the outer
            // input, where it cuts rows before the loop. With A outer and B inner, a condition on
            // A alone goes to A. What does touch the inner input stays on this node for an outer
            // join and joins the inner restrictions otherwise. Each entry is passed on whole, so
            // it keeps the node it was paired with.
            if ((eOption != 1 && eOption != 2 && !r->clGetClauseTables().IsOverlap(clInterne)) ||
                !r->clGetRequiredTables().IsOverlap(clInterne))
                tabExterne.push_back(c);
            else if (bExterne(eOption))
                tabNoeud.push_back(c);
            else
                tabInterne.push_back(c);
        }
        ptabExterne = &tabExterne;
        ptabInterne = &tabInterne;
    }
    J->SetFilter(tabNoeud);
    J->SetProjection(x.pclRequete, qwTables, clNeeded);
    // The inputs are asked for this join's projection, read after SetProjection has run, and not
    // for the clNeeded of the parent.
    const CDynamicBitSet clProjection = J->clGetProjection();
    // Each input is guarded as soon as it is built: if the inner one throws, the outer one and the
    // join node are still destroyed.
    SGarde gG{pclConstruit(x, pclExterne, ptabExterne, clProjection, bSepare)};
    SGarde gD{pclConstruit(x, pclInterne, ptabInterne, clProjection, bSepare)};
    J->SetChildren(gG.Lache(), gD.Lache());
    return g.Lache();
}

// Costs a list with bDecide at 0, so choosing a path here empties no list of a nested union path.
// The row estimate is dropped; only the cost and the path matter.
CPath* pclMeilleurDe(const SContexte& x, const CListeChemins& cl, double dBorne, const std::vector<CRestriction*>* ptab,
                     double& dCout) {
    double dLignes = DBL_MAX;
    return __GetCostBranchUnion(x.pclPlan, cl, dBorne, ptab, 0, dCout, dLignes);
}

COptimizerTree* pclUnion(const SContexte& x, CUnionPath* p, const std::vector<CInfoRestriction>* ptab,
                         const CDynamicBitSet& clNeeded, int bSepare) {
    // The costing takes bare restrictions, without the nodes they are paired with. An empty list
    // is passed as null and lets GetCost answer from its cache.
    std::vector<CRestriction*> tabR;
    if (ptab)
        for (const CInfoRestriction& c : *ptab) tabR.push_back(c.pclRestriction);
    const std::vector<CRestriction*>* ptabR = tabR.empty() ? nullptr : &tabR;
    double c1 = DBL_MAX, c2 = DBL_MAX, c3 = DBL_MAX;
    // The choice is made again here because the restrictions from above can change the winner.
    // With 100 for the direct form and 30 for the first branch, the second is sought under a bound
    // of 70: at 60 the union wins with 90, at 80 the direct form is built. If an earlier decision
    // emptied the direct list, c1 stays at DBL_MAX and the branches win; if it emptied the
    // branches, p2 is null and p1 is built.
    CPath* p1 = pclMeilleurDe(x, p->m_clDirect, DBL_MAX, ptabR, c1);
    CPath* p2 = pclMeilleurDe(x, p->m_clPremier, c1, ptabR, c2);
    CPath* p3 = nullptr;
    if (c1 > c2) p3 = pclMeilleurDe(x, p->m_clSecond, c1 - c2, ptabR, c3);
    if (c1 > c2 && p2 && p3 && c2 + c3 <= c1) {
        SGarde g1{pclConstruit(x, p2, ptab, clNeeded, bSepare)};
        SGarde g2{pclConstruit(x, p3, ptab, clNeeded, x.bSecond == 0 ? 1 : 0)};
        CRegionAllocator& clRegion = x.pclPlan->clGetRegion();
        // The guards keep both halves until the constructor has returned; releasing them earlier
        // would leave the halves undestroyed if it threw.
        auto* U = clRegion.pclNouveau<COptimizerUnion>(&clRegion, bSepare, g1.p, g2.p);
        g1.Lache();
        g2.Lache();
        SGarde g{U};
        U->SetProjection(x.pclRequete, U->pclGetPremier()->qwGetTables() | U->pclGetSecond()->qwGetTables(),
                         clNeeded);
        return g.Lache();
    }
    if (!p1) CJoinPlanifier::s_xErreurInterne(3, L"union path without a path to build");
    return pclConstruit(x, p1, ptab, clNeeded, bSepare);
}

COptimizerTree* pclConstruit(const SContexte& x, CPath* p, const std::vector<CInfoRestriction>* ptab,
                             const CDynamicBitSet& clNeeded, int bSepare) {
    if (!p) CJoinPlanifier::s_xErreurInterne(3, L"no path to build");
    // The order of these tests matters. A null left pointer means a table, and the union mark is
    // not a real address, so both cases must be gone before the path is treated as a join and its
    // inputs are followed.
    if (!p->m_pclGauche) return pclSelection(x, p, ptab, clNeeded, bSepare);
    if (p->bUnion()) return pclUnion(x, static_cast<CUnionPath*>(p), ptab, clNeeded, bSepare);
    auto* J = static_cast<CJoinPath*>(p);
    if (J->m_eOption != 1) return pclNestedJoin(x, J, J->m_eOption, J->m_pclGauche, J->m_pclDroite, ptab, clNeeded, bSepare);
    // A FULL join becomes kind 3 with the left input driving, then kind 5 with the inputs swapped.
    // For keys 1, 2 on the left and 2, 3 on the right, the first half gives 1 without a match and
    // 2 with 2, the second gives the unmatched 3.
    SGarde gX{pclNestedJoin(x, J, 3, J->m_pclGauche, J->m_pclDroite, ptab, clNeeded, bSepare)};
    SGarde gY{pclNestedJoin(x, J, 5, J->m_pclDroite, J->m_pclGauche, ptab, clNeeded, x.bSecond == 0 ? 1 : 0)};
    CRegionAllocator& clRegion = x.pclPlan->clGetRegion();
    auto* U = clRegion.pclNouveau<COptimizerUnion>(&clRegion, bSepare, gX.p, gY.p);
    gX.Lache();
    gY.Lache();
    SGarde g{U};
    U->SetProjection(x.pclRequete, U->pclGetPremier()->qwGetTables() | U->pclGetSecond()->qwGetTables(), clNeeded);
    return g.Lache();
}

}  // namespace

COptimizerTree* pclBuildExecTree(CPath* pclChemin, CJoinPlanifier* pclPlan, ITableManager* piManager,
                                 CCommandeSqlWhere* pclRequete, const std::vector<CInfoRestriction>* ptab,
                                 const CDynamicBitSet& clNeeded, int bSepare, int bSecond,
                                 CCorrecteurSqlNQExec* pclCorrecteur) {
    // The context lives on this stack frame and is passed by reference down the recursion, which
    // ends before the function returns.
    const SContexte x{pclPlan, piManager, pclRequete, pclCorrecteur, bSecond};
    return pclConstruit(x, pclChemin, ptab, clNeeded, bSepare);
}

IDataAccess* pclConstruitArbrePlanificateur(CJoinPlanifier* pclPlan, CPath* pclMeilleur, double dLignes,
                                           CTString* psCle, int* pbCleNonGardee,
                                           CCorrecteurSqlNQExec* pclCorrecteur) {
    CCommandeSqlWhere* pclRequete = pclPlan->pclGetRequete();
    ITableManager* piManager = pclPlan->piGetTableManager();
    // Every column access of the statement is delivered.
    CDynamicBitSet clNeeded;
    const int nColonnes = pclRequete->vnGetNbColonne();
    for (int d = 0; d < nColonnes; ++d) clNeeded.SetBit(static_cast<uint32_t>(d));
    // The tree serves only during this function: the guard destroys the root node on return, and
    // also if one of the steps below throws.
    SGarde g{pclBuildExecTree(pclMeilleur, pclPlan, piManager, pclRequete, nullptr, clNeeded, 0, 0, pclCorrecteur)};
    g.p->BuildNexquilTree(pclRequete, piManager);
    g.p->BuildFilter(pclRequete, piManager, psCle, pbCleNonGardee, dLignes, 0);
    g.p->vAddResetFilter(g.p);
    IDataAccess* pi = g.p->piGetDataAccess();
    // This reference is taken before the guard destroys the root, so the access outlives the tree.
    // The caller owns it and must release it; the result can be null.
    if (pi) pi->AddRef();
    return pi;
}
