// The join planner: its run, the restrictions made from the WHERE clause
// and the join trees, the outer-join records, and the level-by-level search.
#include "sql/planner/JoinPlanifier.h"

#include <algorithm>
#include <cfloat>
#include <unordered_set>

#include <cstdio>
#include <cwchar>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/planner/Restriction.h"
#include "sql/requetes/CommandeSql.h"

// This hook turns the chosen path into a data access. While it is null, xRun still does the whole
// planning and then throws SQLERR_NON_DISPONIBLE, so an error found while planning comes out
// first.
CJoinPlanifier::PFNCONSTRUIT CJoinPlanifier::ms_pfnConstruit = nullptr;

namespace {

const wchar_t* const gpszModule = L"KV250SQL";
const wchar_t* const gpszVersion = L"25.0.480.1";

CDynamicBitSet clEnsemble(const CFixedBitSet<64u>& cl) { return CDynamicBitSet(cl); }

}  // namespace

// ---- Outer-join records ----

COutterJoinInfo::~COutterJoinInfo() {
    // These references were taken by SetConjonctions. The records are built in the planner's
    // region and destroyed by explicit calls, from __FreeAll or from a failed construction, so
    // this loop is where the expressions are let go.
    for (COpExpression* p : m_tabConjonctions) p->dwRelease();
}

void COutterJoinInfo::SetConjonctions(const std::vector<COpExpression*>& tab) {
    // The new expressions are referenced before the old ones are released, so an expression
    // present in both lists cannot drop to zero references in between.
    for (COpExpression* p : tab) p->AddRef();
    for (COpExpression* p : m_tabConjonctions) p->dwRelease();
    m_tabConjonctions = tab;
}

// Widens the record in place when an expansion duplicates some of its tables but not the entire
// join. pmap1 is null when the union has no direct alternative, because then a single set of
// copies exists.
void COutterJoinInfo::AddDuplicateTable(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2) {
    for (CDynamicBitSet* p : {&m_clMinGauche, &m_clMinDroite, &m_clGauche, &m_clDroite, &m_clInternes})
        AddTableSet(*p, S, pmap1, map2);
}

// Makes the same outer join over the copies: the five table sets are converted through the map,
// while the ON conjuncts are the same expression objects, with one more reference each. The caller
// must put the result in m_tabOJ, since __FreeAll destroys the records it finds there.
COutterJoinInfo* COutterJoinInfo::pclGetDuplicate(CJoinPlanifier* pclPlan, const CMapCopie& map) const {
    auto* J = pclPlan->clGetRegion().pclNouveau<COutterJoinInfo>();
    try {
        ConvertTableSet(J->m_clMinGauche, m_clMinGauche, &map);
        ConvertTableSet(J->m_clMinDroite, m_clMinDroite, &map);
        ConvertTableSet(J->m_clGauche, m_clGauche, &map);
        ConvertTableSet(J->m_clDroite, m_clDroite, &map);
        ConvertTableSet(J->m_clInternes, m_clInternes, &map);
        J->m_eOption = m_eOption;
        J->m_bDelayUpperJoins = m_bDelayUpperJoins;
        J->m_bLeftStrict = m_bLeftStrict;
        J->SetConjonctions(m_tabConjonctions);
    } catch (...) {
        // The record is not in m_tabOJ yet, so nobody else would release its conjuncts. Its memory
        // stays in the region until the plan is freed.
        J->~COutterJoinInfo();
        throw;
    }
    return J;
}

// ---- Life ----

CJoinPlanifier::CJoinPlanifier(CCommandeSqlWhere* pclRequete, ITableManager* piManager)
    : m_piManager(piManager), m_pclRequete(pclRequete) {}

CJoinPlanifier::~CJoinPlanifier() {
    // After xRun the lists are already empty and this call finds nothing to destroy; it matters
    // when xPlanifie was used without xRun. The result is not part of what __FreeAll drops, hence
    // its separate release.
    __FreeAll();
    if (m_piResultat) m_piResultat->dwRelease();
}

// Does not return, and callers count on it: xPlanifie reads its best path just after the test that
// calls this. With sub-code 3 the text begins "IEKV250SQL=18.3", followed by the module and
// version lines.
void CJoinPlanifier::s_xErreurInterne(unsigned nSousCode, const wchar_t* pszDebug) {
    wchar_t sz[160];
    std::swprintf(sz, sizeof sz / sizeof *sz, L"IE%ls=%u.%u\r\nModule=<%ls>\r\nVersion=<%ls>", gpszModule, 18u,
                  nSousCode, gpszModule, gpszVersion);
    _CXErrorModule28 cl(sz, SQLERR_INTERNE);
    if (pszDebug) cl.AddDebugMessageNoFormat(pszDebug);
    throw cl;
}

// The result outlives the plan: tables, relations, paths and restrictions are freed on success and
// on failure alike, so the access built by the hook must not keep pointers to them.
void CJoinPlanifier::xRun(CTString* psCle, int* pbCleNonGardee, int bForceWrite,
                          CCorrecteurSqlNQExec* pclCorrecteur) {
    try {
        double dLignes = 0;
        CPath* pclMeilleur = xPlanifie(bForceWrite, pclCorrecteur, dLignes);
        if (!ms_pfnConstruit) throw _CXErrorModule28(SQLERR_NON_DISPONIBLE);
        IDataAccess* pi = ms_pfnConstruit(this, pclMeilleur, dLignes, psCle, pbCleNonGardee, pclCorrecteur);
        // The planner owns one reference on its result. A different access replaces the old one
        // and brings its own reference; if the hook hands back the access already held, the extra
        // reference is dropped so that the count does not grow at each run.
        if (pi != m_piResultat) {
            if (m_piResultat) m_piResultat->dwRelease();
            m_piResultat = pi;
        } else if (pi) {
            pi->dwRelease();
        }
    } catch (...) {
        __FreeAll();
        throw;
    }
    __FreeAll();
}

// The order matters. Outer joins are simplified before the trees are read, because the records
// copy each join's option. The OR expansion comes before the base costs, because it adds tables
// and restrictions that must be costed too. The returned path belongs to the pools or to a table
// and is valid until __FreeAll.
CPath* CJoinPlanifier::xPlanifie(int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur, double& dLignes) {
    xInitTables(bForceWrite, pclCorrecteur);
    __SimplifyOuterJoin();
    __DeconstructJoinTree();
    __ExpandOrJoin();
    // With a single table there is no join order to compare, so its base cost is not computed
    // here.
    if (!m_bUneTable)
        for (CTableInfo* pcl : m_tabTableInfo) pcl->InitBaseTableCost(this, m_pclRequete, m_clToutes);
    __ConstructJoinTree();
    // The last level holds the relation of all the tables. For one table this is level 0, the
    // table itself; without tables there is no level, and the run ends with internal error 3.
    CJoinInfoBase* pclDernier = m_tabNiveaux.empty() ? nullptr : m_tabNiveaux.back().pclTete;
    CPath* pclMeilleur = pclDernier ? pclDernier->pclGetBestPath(this) : nullptr;
    if (!pclMeilleur) s_xErreurInterne(3, L"failed to find best path");
    dLignes = pclMeilleur->m_dLignes;
    return pclMeilleur;
}

void CJoinPlanifier::xInitTables(int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur) {
    const int n = m_pclRequete->vnGetNbTable();
    // Table sets of expressions hold table numbers 0 to 63.
    if (n > 64) s_xErreurInterne(1, L"more than 64 tables");
    // The limit of 64 concerns the tables of the statement. The copies made by __ExpandOrJoin are
    // numbered from this counter on, so three tables give copies 3, 4 and so on; m_clToutes keeps
    // the original tables alone.
    m_nNbTable = static_cast<uint32_t>(n);
    m_clToutes.ClearAlBits();
    for (int t = 0; t < n; ++t) m_clToutes.SetBit(t);
    m_bUneTable = n < 2;
    for (int t = 0; t < n; ++t) {
        // Listed first, so that a failure to open it still frees it.
        m_tabTableInfo.push_back(m_clRegion.pclNouveau<CTableInfo>());
        m_tabTableInfo.back()->xInitTable(this, m_pclRequete, m_piManager, t, bForceWrite, pclCorrecteur);
    }
}

// The region and the pools give back memory without running destructors, so the objects that own
// references are destroyed by hand first. Each list is emptied afterwards, which lets the function
// run again from the destructor or after a failed run.
void CJoinPlanifier::__FreeAll() {
    for (CTableInfo* pcl : m_tabTableInfo) pcl->~CTableInfo();
    m_tabTableInfo.clear();
    // The keys of the map point to table sets stored inside the relations themselves. Once a
    // relation is destroyed its key dangles, so no lookup may take place between this loop and the
    // clear.
    for (auto& [pclCle, pclRel] : m_mapJoinRel) {
        pclRel->~CJoinInfo();
        m_poolRelations.Rend(pclRel);
    }
    m_mapJoinRel.clear();
    for (COutterJoinInfo* pcl : m_tabOJ) pcl->~COutterJoinInfo();
    m_tabOJ.clear();
    for (CJoinUnionInfo* pcl : m_tabUnion) pcl->~CJoinUnionInfo();
    m_tabUnion.clear();
    m_mapDoublons.clear();
    // The links are inside the restrictions, so the head moves to the next one before the current
    // one is destroyed.
    while (CRestriction* r = m_pclRestrictionTete) {
        m_pclRestrictionTete = r->m_pclSuivant;
        r->~CRestriction();
    }
    m_pclRestrictionQueue = nullptr;
    m_tabNiveaux.clear();
    m_nNiveau = 0;
    // Join and union paths are not destroyed one by one: they disappear with their pools. The
    // table paths are members of the CTableInfo objects and went with them above.
    m_poolJointures.Libere();
    m_poolUnions.Libere();
    m_poolRelations.Libere();
    m_clRegion.Libere();
}

// ---- Statistics ----

int64_t CJoinPlanifier::llGetNbRec(int t) {
    CTableInfo* pcl = __pclGetTableInfo(t);
    // The value -1 means unknown: either no such table, or a table whose count has not been set
    // yet, as m_llNbRec starts at -1.
    return pcl ? pcl->llGetNbRec() : -1;
}

int64_t CJoinPlanifier::llGetNbDistinct(int t, int nColonne) {
    CTableInfo* pcl = __pclGetTableInfo(t);
    return pcl ? pcl->llGetTableNbDistinct(this, nColonne) : -1;
}

// For an unknown table the answer is false and dSel keeps its former value, so callers must test
// the result before they use the selectivity.
bool CJoinPlanifier::bGetStatRange(int eOp, int t, int nColonne, const CAny* pclValeur, double& dSel) {
    CTableInfo* pcl = __pclGetTableInfo(t);
    return pcl && pcl->bGetStatRange(this, nColonne, eOp, pclValeur, dSel);
}

bool CJoinPlanifier::bGetStatRange(int t, int nColonne, const CAny* pclMin, const CAny* pclMax, double& dSel) {
    CTableInfo* pcl = __pclGetTableInfo(t);
    return pcl && pcl->bGetStatRange(this, nColonne, pclMin, pclMax, dSel);
}

bool CJoinPlanifier::bIsKey(int t, int nColonne, int& bUnique) {
    // Cleared first so that an unknown table gives "not a key, not unique" and not whatever the
    // caller's variable held.
    bUnique = 0;
    CTableInfo* pcl = __pclGetTableInfo(t);
    return pcl && pcl->bIsKey(this, nColonne, bUnique);
}

bool CJoinPlanifier::bIsUniqueKey(int t, int nColonne) {
    int bUnique = 0;
    return bIsKey(t, nColonne, bUnique) && bUnique;
}

bool CJoinPlanifier::__bGetDataAccessAndItem(int t, int nColonne, IDataAccess** ppiAcces, const wchar_t** ppszItem) {
    CTableInfo* pcl = __pclGetTableInfo(t);
    if (!pcl || !pcl->piGetDataAccess()) return false;
    *ppiAcces = pcl->piGetDataAccess();
    *ppszItem = pcl->__pszGetItemName(this, nColonne);
    // A column without an item name, null or empty, counts as a failure, but both outputs have
    // been written by then. The return value decides whether they may be used.
    return *ppszItem && **ppszItem;
}

// Tells whether one of the tables is reported as external by the table manager under its FROM
// name. The first match is enough; without a manager, or for a table without a name, the answer
// stays false.
bool CJoinPlanifier::bUseAN(const CFixedBitSet<64u>& clTables) {
    if (!m_piManager) return false;
    for (int t = 0; t < 64; ++t) {
        if (!clTables[t]) continue;
        const wchar_t* psz = m_pclRequete->vpszGetNomFrom(t);
        if (psz && m_piManager->vbTableExterne(psz)) return true;
    }
    return false;
}

// ---- Paths ----

CJoinPath* CJoinPlanifier::pclCreateJoinPath(CJoinInfoBase* pclProprietaire, int eOption, CPath* pclGauche,
                                             CPath* pclDroite) {
    // The path records its owner but is not linked into the owner's list, which PushPath does.
    // Until then it must be pushed or given back through FreePath, or it occupies the pool until
    // the plan is freed.
    auto* pcl = new (m_poolJointures.pPrend()) CJoinPath;
    pcl->m_pclRelation = pclProprietaire;
    pcl->m_pclGauche = pclGauche;
    pcl->m_pclDroite = pclDroite;
    pcl->m_eOption = static_cast<uint8_t>(eOption);
    return pcl;
}

CUnionPath* CJoinPlanifier::pclCreateUnionPath(CJoinInfoBase* pclProprietaire, const CListeChemins* pclDirect,
                                               const CListeChemins& clPremier, const CListeChemins& clSecond) {
    auto* pcl = new (m_poolUnions.pPrend()) CUnionPath;
    pcl->m_pclRelation = pclProprietaire;
    // A union has no left and right input. This marker takes the place of the left path, and the
    // real inputs are the two or three path lists; without a direct alternative, m_clDirect stays
    // as constructed.
    pcl->m_pclGauche = CPath::CHEMIN_UNION;
    if (pclDirect) pcl->m_clDirect = *pclDirect;
    pcl->m_clPremier = clPremier;
    pcl->m_clSecond = clSecond;
    return pcl;
}

void CJoinPlanifier::FreePath(CPath* pcl) {
    if (!pcl) return;
    // A path must return to the pool it came from, and its kind tells which. The path of a table
    // lives inside its CTableInfo, belongs to neither pool and must not be passed here.
    if (pcl->bJointure()) m_poolJointures.Rend(pcl);
    else m_poolUnions.Rend(pcl);
}

// ---- Restrictions ----

void CJoinPlanifier::RegisterRestriction(CRestriction* pcl) {
    // Appended at the tail, so a walk from the head meets the older restrictions first.
    // __CreateUnionOrJoin depends on this: it notes the tail before it makes duplicates and stops
    // there.
    pcl->m_pclSuivant = nullptr;
    pcl->m_pclPrecedent = m_pclRestrictionQueue;
    if (m_pclRestrictionQueue) m_pclRestrictionQueue->m_pclSuivant = pcl;
    else m_pclRestrictionTete = pcl;
    m_pclRestrictionQueue = pcl;
}

// Cuts a condition into conjuncts that can be placed separately. Each entry put in tab carries a
// reference that the caller releases. A null condition adds nothing.
void CJoinPlanifier::__SplitCondition(std::vector<COpExpression*>& tab, COpExpression* e) {
    if (!e) return;
    if (e->eGetOp() == OPAND) {
        COpExpression* a = e->pclGetOperande1();
        COpExpression* b = e->pclGetOperande2();
        // An AND is cut when an operand is itself an AND or when the sides use different tables.
        // "A.x=1 AND B.y=2" gives two conjuncts, one per table; "A.x=1 AND A.y=2" stays whole, as
        // both halves would go to the same place.
        if (a && b && (a->eGetOp() == OPAND || b->eGetOp() == OPAND || a->qwGetTables() != b->qwGetTables())) {
            __SplitCondition(tab, a);
            __SplitCondition(tab, b);
            return;
        }
        __AddConditionToArray(tab, e);
        return;
    }
    if (e->eGetOp() == OPOR) {
        std::vector<COpExpression*> tabOu;
        FlattenOr(tabOu, e);
        // An OR is kept as one conjunct unless distributing it over an inner AND gives parts with
        // different table sets.
        if (!__bSplitConditionOr(tab, tabOu)) __AddConditionToArray(tab, e);
        return;
    }
    __AddConditionToArray(tab, e);
}

// Applies "D OR (l AND r)" = "(D OR l) AND (D OR r)" when this helps placement. For "A.x=1 OR
// (A.y=2 AND B.z=3)" the parts are "A.x=1 OR A.y=2", which needs A alone and can filter it early,
// and "A.x=1 OR B.z=3". Returns false, with tab untouched, when no disjunct qualifies.
bool CJoinPlanifier::__bSplitConditionOr(std::vector<COpExpression*>& tab, const std::vector<COpExpression*>& D) {
    for (size_t i = 0; i < D.size(); ++i) {
        COpExpression* Di = D[i];
        if (Di->eGetOp() != OPAND || !Di->pclGetOperande1() || !Di->pclGetOperande2()) continue;
        uint64_t nAutres = 0;
        for (size_t j = 0; j < D.size(); ++j)
            if (j != i) nAutres |= D[j]->qwGetTables();
        COpExpression* l = Di->pclGetOperande1();
        COpExpression* r = Di->pclGetOperande2();
        // If both parts would need the same tables, the split would only evaluate D twice. "A.x=1
        // OR (A.y=2 AND A.z=3)" is left alone for this reason.
        if ((l->qwGetTables() | nAutres) == (r->qwGetTables() | nAutres)) continue;
        std::vector<COpExpression*> tabL, tabR;
        for (size_t j = 0; j < D.size(); ++j)
            if (j != i) {
                tabL.push_back(D[j]);
                tabR.push_back(D[j]);
            }
        tabL.push_back(l);
        tabR.push_back(r);
        for (const auto* ptab : {&tabL, &tabR}) {
            // Each part may contain another AND worth distributing, so it is tried again first.
            // Only a part that cannot be split further is rebuilt as an OR and stored.
            if (__bSplitConditionOr(tab, *ptab)) continue;
            COpExpression* pcl = pclUnFlattenOr(*ptab, 0);
            __AddConditionToArray(tab, pcl);
            // The array has taken what it needs, so the reference that came from pclUnFlattenOr is
            // dropped.
            pcl->dwRelease();
        }
        return true;
    }
    return false;
}

// Keeps at most one entry per table set: a conjunct over tables already present is joined to that
// entry with an AND. Conjuncts over {A}, {A,B} and {A} leave two entries. Conditions without
// tables are grouped in the same way under the empty set.
void CJoinPlanifier::__AddConditionToArray(std::vector<COpExpression*>& tab, COpExpression* e) {
    for (COpExpression*& pcl : tab) {
        if (pcl->qwGetTables() != e->qwGetTables()) continue;
        auto* pclEt = new COpExpression(OPAND, pcl, e, pcl->pclGetRequete());
        pclEt->AddRef();
        pclEt->AjouteTableColonne(pcl);
        pclEt->AjouteTableColonne(e);
        // The array's reference on the old entry is released after the new AND has been built over
        // it, then the slot takes the AND with the reference added above.
        pcl->dwRelease();
        pcl = pclEt;
        return;
    }
    e->AddRef();
    tab.push_back(e);
}

void CJoinPlanifier::__DistributeConditionToRelations(COpExpression* e, int bSousJointureExterne,
                                                      CDynamicBitSet clPortee, const CDynamicBitSet* pclPorteeOJ,
                                                      const CDynamicBitSet* pclNonNull, int bOrCandidate) {
    CDynamicBitSet clTables(e->clGetTables());
    int bConstante = 0;
    // A condition without tables still needs a place. In the ON of an outer join it takes that
    // join's scope. Elsewhere it is marked constant and covers the scope received, widened to the
    // whole statement when no outer join lies above.
    if (clTables.IsEmpty()) {
        if (pclPorteeOJ) {
            clTables = *pclPorteeOJ;
        } else {
            bConstante = 1;
            if (!bSousJointureExterne) clPortee = clEnsemble(m_clToutes);
            clTables = clPortee;
        }
        bOrCandidate = 0;
    }
    CDynamicBitSet clNullable;
    int bPushedDown = 1, bDelayed = 0;
    // An ON condition that touches the preserved side must be evaluated at the join itself. With
    // "A LEFT JOIN B ON A.x=1", filtering A beforehand would lose rows that the join must keep
    // with nulls, so the required tables become {A,B} and bPushedDown is 0. "B.y=2" in the same ON
    // misses this branch and can filter B early.
    if (pclNonNull && clTables.IsOverlap(*pclNonNull)) {
        bDelayed = bCheckOuterJoinDelay(clTables, clNullable, 0) ? 1 : 0;
        if (pclPorteeOJ) {
            clTables = *pclPorteeOJ;
            bOrCandidate = 0;
        }
        bPushedDown = 0;
    } else {
        bDelayed = bCheckOuterJoinDelay(clTables, clNullable, 1) ? 1 : 0;
    }
    CRestriction* r = CRestriction::pclMakeRestrictInfo(this, e, bPushedDown, bDelayed, bConstante, clTables,
                                                        clNullable, bOrCandidate);
    __DistributeRestrictinfoToRelations(r);
}

// Widens clTables until it holds both minimal sides of each outer join whose nullable side it
// touches, and returns whether it grew. For "WHERE B.y=2" over "A LEFT JOIN B", {B} becomes {A,B},
// clNullable is {B} and the answer is true: the filter has to wait for the join.
bool CJoinPlanifier::bCheckOuterJoinDelay(CDynamicBitSet& clTables, CDynamicBitSet& clNullable, int bPushedDown) {
    if (m_tabOJ.empty()) {
        clNullable.ClearAlBits();
        return false;
    }
    const CDynamicBitSet clEntree = clTables;
    CDynamicBitSet w = clTables;
    clNullable = CDynamicBitSet();
    bool bElargi = false, bAjoute = true;
    // Tables brought in by one join may touch the nullable side of another one already passed, so
    // the list is walked again until nothing is added. The set only grows, which ends the loop.
    while (bAjoute) {
        bAjoute = false;
        for (COutterJoinInfo* J : m_tabOJ) {
            const bool bComplete = J->m_eOption == eJOINTURE_COMPLETE;
            if (!w.IsOverlap(J->m_clMinDroite) && !(bComplete && w.IsOverlap(J->m_clMinGauche))) continue;
            if (!J->m_clMinGauche.IsSubSet(w) || !J->m_clMinDroite.IsSubSet(w)) {
                w.Union(J->m_clMinGauche);
                w.Union(J->m_clMinDroite);
                bElargi = bAjoute = true;
            }
            clNullable.Union(J->m_clMinDroite);
            if (bComplete) clNullable.Union(J->m_clMinGauche);
            // Remembers that a condition from above waits for this join. __ConstructOutterJoinInfo
            // reads the flag when the join lies in the right side of a higher one, and then keeps
            // the two in order.
            if (bPushedDown && !bComplete && w.IsOverlap(J->m_clMinGauche)) J->m_bDelayUpperJoins = 1;
        }
    }
    // clNullable reports the nullable tables among those the caller gave, not the ones added by
    // the widening.
    clNullable.Intersection(clEntree);
    clTables = w;
    return bElargi;
}

// The required tables decide, not the ones the clause mentions. With one table the restriction
// filters that table; with several it is listed as a join clause on each of them. A filter on B
// delayed to {A,B} is therefore a join clause of both A and B.
void CJoinPlanifier::__DistributeRestrictinfoToRelations(CRestriction* r) {
    const CDynamicBitSet& cl = r->clGetRequiredTables();
    switch (cl.eGetNoOneMulti()) {
        case 1:
            if (CTableInfo* pcl = __pclGetTableInfo(cl.nGetSingleBitIndice())) pcl->tabGetRestrictions().push_back(r);
            break;
        case 2:
            for (int t = cl.IteratorBegin(); t >= 0; t = cl.IteratorNext(t))
                if (CTableInfo* pcl = __pclGetTableInfo(t)) pcl->tabGetJoinClauses().push_back(r);
            break;
        default: break;
    }
}

// The exact reverse of the distribution: the required tables tell which lists hold r, so they must
// not have changed since. It must run before r is destroyed, as those lists hold plain pointers.
void CJoinPlanifier::__RemoveRestrictinfoFromRelations(CRestriction* r) {
    const auto retire = [r](std::vector<CRestriction*>& tab) {
        for (auto it = tab.begin(); it != tab.end(); ++it)
            if (*it == r) {
                tab.erase(it);
                return;
            }
    };
    const CDynamicBitSet& cl = r->clGetRequiredTables();
    for (int t = cl.IteratorBegin(); t >= 0; t = cl.IteratorNext(t)) {
        CTableInfo* pcl = __pclGetTableInfo(t);
        if (!pcl) continue;
        if (cl.eGetNoOneMulti() == 1) retire(pcl->tabGetRestrictions());
        else retire(pcl->tabGetJoinClauses());
    }
}

// ---- Join trees ----

void CJoinPlanifier::__SimplifyOuterJoin() {
    if (m_pclRequete->vnGetNbTable() < 2) return;
    const std::vector<CJointureParser*> tab = m_pclRequete->tabGetJointures();
    bool bExterne = false;
    for (CJointureParser* pcl : tab) bExterne = bExterne || (pcl && pcl->bExterne());
    if (!bExterne) return;
    COpExpression* pclWhere = m_pclRequete->pclGetWhere();
    // S holds the tables FindNonNullableTableId finds in the WHERE clause, and is 0 without one.
    // The idea is that "WHERE B.y=2" rejects the rows that "A LEFT JOIN B" would complete with
    // nulls, so the outer join then gives the same result as an inner one.
    const uint64_t S = pclWhere ? pclWhere->FindNonNullableTableId() : 0;
    for (CJointureParser* pcl : tab)
        if (pcl) pcl->SimplifyOuterJoin(S);
}

void CJoinPlanifier::__DeconstructJoinTree() {
    // The join trees come before the WHERE clause, because bCheckOuterJoinDelay must find the
    // outer-join records in m_tabOJ when the WHERE conjuncts are placed.
    for (CJointureParser* pcl : m_pclRequete->tabGetJointures()) {
        if (!pcl) continue;
        CDynamicBitSet clTables, clInternes;
        __DeconstructJoinTree(pcl, 0, clTables, clInternes);
    }
    std::vector<COpExpression*> tab;
    try {
        __SplitCondition(tab, m_pclRequete->pclGetWhere());
        __DistributeWhere(tab);
    } catch (...) {
        for (COpExpression* c : tab) c->dwRelease();
        throw;
    }
    for (COpExpression* c : tab) c->dwRelease();
}

void CJoinPlanifier::__DeconstructJoinTreeChild(CJointureParser* pcl, bool bGauche, int bSousJointureExterne,
                                                CDynamicBitSet& clTables, CDynamicBitSet& clInternes) {
    // A leaf adds its table number to the side, and a negative number is ignored. Leaves add
    // nothing to clInternes, which is filled by the inner joins found below.
    const bool bTable = bGauche ? pcl->vbFilsGaucheEstTable() : pcl->vbFilsDroiteEstTable();
    if (bTable) {
        const int n = bGauche ? pcl->nGetGauche() : pcl->nGetDroite();
        if (n >= 0) clTables.SetBit(static_cast<uint32_t>(n));
        return;
    }
    if (CJointureParser* pclFils = bGauche ? pcl->pclGetGauche() : pcl->pclGetDroite())
        __DeconstructJoinTree(pclFils, bSousJointureExterne, clTables, clInternes);
}

// Works bottom-up: the children are read first, so their outer joins are already in m_tabOJ when
// this join computes its minimal sides. The flag bSousJointureExterne is 1 when going down into a
// side that can be completed with nulls: both sides of a full join, one side of a left or right
// join.
void CJoinPlanifier::__DeconstructJoinTree(CJointureParser* pcl, int bSousJointureExterne, CDynamicBitSet& clTables,
                                           CDynamicBitSet& clInternes) {
    CDynamicBitSet L, R, Li, Ri, clNonNull;
    eOPTIONJOINTURE eOption = pcl->eGetOption();
    bool bNonNull = false;
    switch (eOption) {
        case eJOINTURE_COMPLETE:
            __DeconstructJoinTreeChild(pcl, true, 1, L, Li);
            __DeconstructJoinTreeChild(pcl, false, 1, R, Ri);
            clTables.Union(L, R);
            clInternes.Union(Li, Ri);
            clNonNull = clTables;
            bNonNull = true;
            break;
        case eJOINTURE_GAUCHE:
            __DeconstructJoinTreeChild(pcl, true, bSousJointureExterne, L, Li);
            __DeconstructJoinTreeChild(pcl, false, 1, R, Ri);
            clTables.Union(L, R);
            clInternes.Union(Li, Ri);
            clNonNull = L;
            bNonNull = true;
            break;
        case eJOINTURE_DROITE:
            // A RIGHT join left as it is: its right side is the preserved one.
            __DeconstructJoinTreeChild(pcl, true, 1, R, Ri);
            __DeconstructJoinTreeChild(pcl, false, bSousJointureExterne, L, Li);
            clTables.Union(L, R);
            clInternes.Union(Li, Ri);
            clNonNull = L;
            bNonNull = true;
            // The sides were exchanged above, the left child having gone into R, so the join
            // continues as a left join. The records therefore hold left or full joins, and the
            // search has no right join to handle.
            eOption = eJOINTURE_GAUCHE;
            break;
        default:
            __DeconstructJoinTreeChild(pcl, true, bSousJointureExterne, L, Li);
            __DeconstructJoinTreeChild(pcl, false, bSousJointureExterne, R, Ri);
            clTables.Union(L, R);
            // Under an inner or cross join the tables are tied together: clInternes becomes the
            // full set, so that an outer join above can keep them together in its minimal right
            // side. The outer cases just pass up what their children found.
            clInternes = clTables;
            break;
    }
    std::vector<COpExpression*> tabConj;
    COutterJoinInfo* J = nullptr;
    try {
        __SplitCondition(tabConj, pcl->pclGetCondition());
        CDynamicBitSet clPorteeOJ;
        if (bNonNull) {
            J = __pclMakeOuterJoinInfo(L, R, clInternes, eOption, tabConj);
            clPorteeOJ.Union(J->m_clMinGauche, J->m_clMinDroite);
        }
        // An OR may be considered for expansion into a union when it comes from the ON of an inner
        // or cross join, not from that of an outer join.
        const int bOr = eOption == eJOINTURE_INTERNE || eOption == eJOINTURE_CROISEE;
        for (COpExpression* c : tabConj)
            __DistributeConditionToRelations(c, bSousJointureExterne, clTables, J ? &clPorteeOJ : nullptr,
                                             bNonNull ? &clNonNull : nullptr, bOr);
    } catch (...) {
        // The record goes into the list even on failure, so that __FreeAll destroys it and its
        // conjuncts are released.
        if (J) m_tabOJ.push_back(J);
        for (COpExpression* c : tabConj) c->dwRelease();
        throw;
    }
    // Listed only now, after its own ON conjuncts have been placed. Were it in m_tabOJ earlier,
    // bCheckOuterJoinDelay would see it and widen "B.y=2" from the ON of "A LEFT JOIN B" to {A,B},
    // so the condition could no longer filter B before the join.
    if (J) m_tabOJ.push_back(J);
    for (COpExpression* c : tabConj) c->dwRelease();
}

COutterJoinInfo* CJoinPlanifier::__pclMakeOuterJoinInfo(CDynamicBitSet& clGauche, CDynamicBitSet& clDroite,
                                                        CDynamicBitSet& clInternes, eOPTIONJOINTURE eOption,
                                                        const std::vector<COpExpression*>& tabConj) {
    auto* J = m_clRegion.pclNouveau<COutterJoinInfo>();
    try {
        __ConstructOutterJoinInfo(J, clGauche, clDroite, clInternes, eOption, tabConj);
    } catch (...) {
        // Nothing else refers to the record yet, so it is destroyed here to release the conjuncts
        // it may have taken.
        J->~COutterJoinInfo();
        throw;
    }
    return J;
}

// Computes the minimal sides: the tables that must be present on each side before the join may be
// done. Smaller sets leave the search more orders. m_tabOJ must already hold the outer joins found
// below this one.
void CJoinPlanifier::__ConstructOutterJoinInfo(COutterJoinInfo* J, CDynamicBitSet& clGauche,
                                               CDynamicBitSet& clDroite, CDynamicBitSet& clInternes,
                                               eOPTIONJOINTURE eOption, const std::vector<COpExpression*>& tabConj) {
    J->m_clGauche = clGauche;
    J->m_clDroite = clDroite;
    J->m_clInternes = clInternes;
    J->m_eOption = eOption;
    J->m_bDelayUpperJoins = 0;
    J->SetConjonctions(tabConj);
    if (eOption == eJOINTURE_COMPLETE) {
        // A full join completes both sides with nulls, so nothing may move across it: the minimal
        // sides are the complete ones.
        J->m_clMinGauche = clGauche;
        J->m_clMinDroite = clDroite;
        J->m_bLeftStrict = 0;
        return;
    }
    uint64_t nQ = 0, nT = 0;
    for (COpExpression* c : tabConj) {
        nQ |= c->qwGetTables();
        nT |= c->FindNonNullableTableId();
    }
    const auto ensemble = [](uint64_t n) {
        CDynamicBitSet cl;
        for (int i = 0; i < 64; ++i)
            if (n & (uint64_t{1} << i)) cl.SetBit(static_cast<uint32_t>(i));
        return cl;
    };
    const CDynamicBitSet Q = ensemble(nQ), T = ensemble(nT);
    J->m_bLeftStrict = T.IsOverlap(clGauche) ? 1 : 0;
    // Starts from the tables the ON condition mentions. For "(A LEFT JOIN B ON A.x=B.x) LEFT JOIN
    // C ON B.y=C.y", the upper join gets {B} on the left and {C} on the right, which allows B and
    // C to be joined before A.
    J->m_clMinGauche.Intersection(Q, clGauche);
    CDynamicBitSet QI;
    QI.Union(Q, clInternes);
    J->m_clMinDroite.Intersection(QI, clDroite);
    for (COutterJoinInfo* O : m_tabOJ) {
        if (O == J || O->m_eOption == eJOINTURE_COMPLETE) continue;
        // A lower outer join on the left must come first if the ON condition uses its nullable
        // side and would accept nulls from it. In the example above the equality rejects a null B,
        // so {B} stays; with a condition that accepts it, the left minimum becomes {A,B}.
        if (clGauche.IsOverlap(O->m_clDroite) && Q.IsOverlap(O->m_clDroite) && !T.IsOverlap(O->m_clMinDroite)) {
            J->m_clMinGauche.Union(O->m_clGauche);
            J->m_clMinGauche.Union(O->m_clDroite);
        }
        // Likewise for a lower join on the right. In "A LEFT JOIN (B LEFT JOIN C ON B.x=C.x) ON
        // A.y=B.y" the minimum stays {B}. With "ON A.y=C.y" it becomes {B,C}, because the
        // condition needs the result of the lower join.
        if (clDroite.IsOverlap(O->m_clDroite) &&
            (Q.IsOverlap(O->m_clDroite) || !O->m_bLeftStrict || O->m_bDelayUpperJoins)) {
            J->m_clMinDroite.Union(O->m_clGauche);
            J->m_clMinDroite.Union(O->m_clDroite);
        }
    }
    // An ON condition that names no table of a side, such as a constant, would leave that minimum
    // empty and the join without order. The whole side is required instead.
    if (J->m_clMinGauche.IsEmpty()) J->m_clMinGauche = clGauche;
    if (J->m_clMinDroite.IsEmpty()) J->m_clMinDroite = clDroite;
}

// ---- The search ----

CJoinInfo* CJoinPlanifier::__pclFindJoinRel(const CDynamicBitSet& clTables) const {
    // The key is the address of a table set, and callers look up with the address of a local set.
    // The map must therefore hash and compare the sets pointed to, not the pointers.
    auto it = m_mapJoinRel.find(&clTables);
    return it == m_mapJoinRel.end() ? nullptr : it->second;
}

// The two orders of a pair are worth trying for a pair of tables. On higher levels they are tried
// when the tables contain both minimal sides of an outer join.
bool CJoinPlanifier::bNeedInverseJoin(const CDynamicBitSet& clTables) const {
    if (m_nNiveau < 2) return true;
    for (const COutterJoinInfo* J : m_tabOJ)
        if (J->m_clMinGauche.IsSubSet(clTables) && J->m_clMinDroite.IsSubSet(clTables)) return true;
    return false;
}

bool CJoinPlanifier::bOverInnerUnderNotNullable(const CDynamicBitSet& clTables) const {
    // One outer join is enough to answer false: when one of its minimal sides lies within the
    // tables, or when the tables touch a side it can complete with nulls. Without outer joins the
    // answer is true.
    for (const COutterJoinInfo* J : m_tabOJ) {
        if (J->m_clMinGauche.IsSubSet(clTables) || J->m_clMinDroite.IsSubSet(clTables) ||
            J->m_clMinDroite.IsOverlap(clTables) ||
            (J->m_eOption == eJOINTURE_COMPLETE && J->m_clMinGauche.IsOverlap(clTables)))
            return false;
    }
    return true;
}

std::vector<CJoinInfoBase*> CJoinPlanifier::tabGetNiveau(size_t n) const {
    // Returns a copy of the level as it stands, so callers can add relations to a level while they
    // walk it. A level number out of range gives an empty list.
    std::vector<CJoinInfoBase*> tab;
    if (n >= m_tabNiveaux.size()) return tab;
    for (CJoinInfoBase* p = m_tabNiveaux[n].pclTete; p; p = p->m_pclSuivantNiveau) tab.push_back(p);
    return tab;
}

void CJoinPlanifier::_AjouteNiveau(size_t n, CJoinInfoBase* pcl) {
    SNiveau& niv = m_tabNiveaux[n];
    // Both links are set again from scratch, since __LimiteRelationsNiveau puts relations back
    // that were already linked.
    pcl->m_pclSuivantNiveau = nullptr;
    pcl->m_pclPrecedentNiveau = niv.pclQueue;
    if (niv.pclQueue) niv.pclQueue->m_pclSuivantNiveau = pcl;
    else niv.pclTete = pcl;
    niv.pclQueue = pcl;
    ++niv.nNombre;
}

// Level k holds the relations of k + 1 tables, and level 0 the tables themselves, copies included:
// four tables give levels 0 to 3. Each level is built from the lower ones, so it must be limited
// and pruned before the next one starts.
void CJoinPlanifier::__ConstructJoinTree() {
    const size_t m = m_tabTableInfo.size();
    m_tabNiveaux.assign(m, SNiveau{});
    for (CTableInfo* pcl : m_tabTableInfo) _AjouteNiveau(0, pcl);
    for (size_t k = 1; k < m; ++k) {
        m_nNiveau = k;
        __ConstructLevelJoinTree();
        if (k < m - 1) __LimiteRelationsNiveau();
        // The pair level keeps all its paths for the levels above, and on the last one the best
        // path is chosen directly, so neither is pruned here.
        if (k == 1 || k == m - 1) continue;
        for (CJoinInfoBase* R : tabGetNiveau(k)) {
            R->RemoveRedundantPath(this);
            R->RemoveWorsePath(this);
        }
        __LimitNumberOfPath();
    }
    // The relation of all the tables is unique. None, or more than one, means that the search
    // failed, and this is reported as internal error 2.
    if (m && m_tabNiveaux[m - 1].nNombre != 1) s_xErreurInterne(2);
}

void CJoinPlanifier::__LimiteRelationsNiveau() {
    SNiveau& niv = m_tabNiveaux[m_nNiveau];
    // With outer joins or unions, legality may leave few ways to reach the last level, and a
    // costly relation dropped here might be one of them. The level is then left whole.
    if (niv.nNombre <= NB_RELATIONS_NIVEAU || !m_tabOJ.empty() || !m_tabUnion.empty()) return;
    // Each relation by the cost of its best path; the level keeps the
    // cheapest, in their order on it (the others stay in the pools, freed
    // with the plan, and are no longer joined).
    std::vector<std::pair<double, CJoinInfoBase*>> tab;
    tab.reserve(niv.nNombre);
    for (CJoinInfoBase* R : tabGetNiveau(m_nNiveau)) {
        CPath* p = R->pclGetBestPath(this);
        tab.emplace_back(p ? p->dGetCost(this, DBL_MAX, 1) : DBL_MAX, R);
    }
    // A relation without a path has cost DBL_MAX and goes last. The stable sort makes the level
    // order decide between equal costs, so the choice is repeatable.
    std::stable_sort(tab.begin(), tab.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::unordered_set<CJoinInfoBase*> gardees;
    for (size_t i = 0; i < NB_RELATIONS_NIVEAU; ++i) gardees.insert(tab[i].second);
    const std::vector<CJoinInfoBase*> tabAvant = tabGetNiveau(m_nNiveau);
    // The level is emptied and filled again from the list taken just before; the old links cannot
    // be followed while _AjouteNiveau rewrites them.
    niv = SNiveau{};
    for (CJoinInfoBase* R : tabAvant)
        if (gardees.count(R)) _AjouteNiveau(m_nNiveau, R);
}

// First extends the relations of the previous level by one table. Pairs of larger relations, then
// unions, then products without a join clause follow as needed. A level left empty is an error
// only without outer joins and unions, since with them a size may have no legal relation.
void CJoinPlanifier::__ConstructLevelJoinTree() {
    const size_t k = m_nNiveau;
    const std::vector<CJoinInfoBase*> tab0 = tabGetNiveau(0);
    const std::vector<CJoinInfoBase*> tabPrec = tabGetNiveau(k - 1);
    for (CJoinInfoBase* R : tabPrec) {
        std::vector<CJoinInfoBase*> tabCandidats;
        if (k == 1) {
            // For pairs of tables, only those after R on the level are candidates, so that A with
            // B is not tried again as B with A.
            for (CJoinInfoBase* p = R->m_pclSuivantNiveau; p; p = p->m_pclSuivantNiveau) tabCandidats.push_back(p);
        } else {
            tabCandidats = tab0;
        }
        if (!R->tabGetJoinClauses().empty() || __bHasJoinOrderRestriction(R)) __MakeRelsByClauseJoins(R, tabCandidats);
        else __MakeRelsByClauseLessJoins(R, tabCandidats);
    }
    // Joining two relations that both have several tables is tried if adding one table gave
    // nothing, or if outer joins may require it.
    if (m_tabNiveaux[k].nNombre == 0 || !m_tabOJ.empty()) {
        // Levels i and j satisfy i + j = k - 1, so the sizes add up to k + 1 tables. For k = 4
        // (five tables), i = 1 and j = 2 join a pair with a triple; for k = 3 both are 1, and only
        // the relations after R are taken.
        for (size_t i = 1; k - 1 >= 2 * i; ++i) {
            const size_t j = k - 1 - i;
            for (CJoinInfoBase* R : tabGetNiveau(i)) {
                if (R->tabGetJoinClauses().empty() && !__bHasJoinOrderRestriction(R)) continue;
                std::vector<CJoinInfoBase*> tabCandidats;
                if (j == i) {
                    for (CJoinInfoBase* p = R->m_pclSuivantNiveau; p; p = p->m_pclSuivantNiveau)
                        tabCandidats.push_back(p);
                } else {
                    tabCandidats = tabGetNiveau(j);
                }
                for (CJoinInfoBase* O : tabCandidats)
                    if (!R->clGetTables().IsOverlap(O->clGetTables()) &&
                        (R->bHaveRelevantJoinClause(*O) || __bHaveJoinOrderRestriction(R, O)))
                        __MakeJoinRel(R, O);
            }
        }
    }
    if (!m_tabUnion.empty()) __ConstructLevelUnionTree();
    // Last resort: nothing could be joined through a clause, so products are accepted. Legality is
    // still checked for each pair.
    if (m_tabNiveaux[k].nNombre == 0)
        for (CJoinInfoBase* R : tabPrec) __MakeRelsByClauseLessJoins(R, tab0);
    if (m_tabNiveaux[k].nNombre == 0 && m_tabOJ.empty() && m_tabUnion.empty()) s_xErreurInterne(1);
}

void CJoinPlanifier::__MakeRelsByClauseJoins(CJoinInfoBase* R, const std::vector<CJoinInfoBase*>& tabCandidats) {
    for (CJoinInfoBase* O : tabCandidats)
        if (!R->clGetTables().IsOverlap(O->clGetTables()) &&
            (R->bHaveRelevantJoinClause(*O) || __bHaveJoinOrderRestriction(R, O)))
            __MakeJoinRel(R, O);
}

void CJoinPlanifier::__MakeRelsByClauseLessJoins(CJoinInfoBase* R, const std::vector<CJoinInfoBase*>& tabCandidats) {
    // The overlap test is the only filter here: two relations that share a table cannot be joined,
    // whereas a missing clause is accepted.
    for (CJoinInfoBase* O : tabCandidats)
        if (!R->clGetTables().IsOverlap(O->clGetTables())) __MakeJoinRel(R, O);
}

void CJoinPlanifier::__MakeJoinRel(CJoinInfoBase* R1, CJoinInfoBase* R2) {
    CDynamicBitSet U;
    U.Union(R1->clGetTables(), R2->clGetTables());
    const COutterJoinInfo* pclOJ = nullptr;
    int bSwap = 0;
    // An illegal pair is dropped without an error, as another order may reach the same tables.
    // When bSwap is set, the second relation holds the preserved side of the outer join and
    // becomes the left input.
    if (!__bIsJoinLegal(R1, R2, U, &pclOJ, &bSwap)) return;
    __BuildJoinRel(U, bSwap ? R2 : R1, bSwap ? R1 : R2, pclOJ);
}

// Several pairs can lead to the same tables: AB with C, and A with BC. The first creates the
// relation and the later ones only add their paths to it, so they compete within a single
// relation.
void CJoinPlanifier::__BuildJoinRel(const CDynamicBitSet& U, CJoinInfoBase* pclGauche, CJoinInfoBase* pclDroite,
                                    const COutterJoinInfo* pclOJ) {
    CJoinInfo* pcl = __pclFindJoinRel(U);
    if (!pcl) {
        void* p = m_poolRelations.pPrend();
        try {
            pcl = new (p) CJoinInfo(U);
        } catch (...) {
            m_poolRelations.Rend(p);
            throw;
        }
        try {
            pcl->BuildFutureJoinRestriction(*pclGauche, *pclDroite);
            // The key points to the set inside the relation, not to the local U, and stays valid
            // as long as the relation does. Linking into the level comes after the steps that can
            // throw, so a failure leaves no trace of the relation there.
            m_mapJoinRel.emplace(&pcl->clGetTables(), pcl);
        } catch (...) {
            pcl->~CJoinInfo();
            m_poolRelations.Rend(p);
            throw;
        }
        _AjouteNiveau(m_nNiveau, pcl);
    }
    pcl->AddJoinPath(this, *pclGauche, *pclDroite, pclOJ);
}

// Checks a pair against the outer joins, then against the unions. On success it gives the outer
// join to perform, or null for an inner one, and whether the inputs must be exchanged. On refusal
// the two outputs are not written.
bool CJoinPlanifier::__bIsJoinLegal(const CJoinInfoBase* R1, const CJoinInfoBase* R2, const CDynamicBitSet& U,
                                    const COutterJoinInfo** ppclOJ, int* pbSwap) const {
    const COutterJoinInfo* pclOJ = nullptr;
    int bSwap = 0;
    bool bInterneValide = true;
    const CDynamicBitSet& T1 = R1->clGetTables();
    const CDynamicBitSet& T2 = R2->clGetTables();
    for (const COutterJoinInfo* J : m_tabOJ) {
        const CDynamicBitSet& ML = J->m_clMinGauche;
        const CDynamicBitSet& MR = J->m_clMinDroite;
        // The join J does not matter for this pair in three cases: its nullable side is not
        // touched, the pair lies entirely inside that side, or one of the inputs has already
        // performed it.
        if (!MR.IsOverlap(U) || U.IsSubSet(MR) || (ML.IsSubSet(T1) && MR.IsSubSet(T1)) ||
            (ML.IsSubSet(T2) && MR.IsSubSet(T2)))
            continue;
        // The pair has the minimal sides of J on opposite inputs, so joining it performs J. A pair
        // can perform one outer join; if a second one matches, the pair is refused.
        if (ML.IsSubSet(T1) && MR.IsSubSet(T2)) {
            if (pclOJ) return false;
            pclOJ = J;
            bSwap = 0;
        } else if (ML.IsSubSet(T2) && MR.IsSubSet(T1)) {
            if (pclOJ) return false;
            pclOJ = J;
            bSwap = 1;
        } else if (!(T1.IsOverlap(MR) && T2.IsOverlap(MR))) {
            // The pair touches the nullable side of J but does not perform it. With J = "A LEFT
            // JOIN B", joining B to C before A is refused. If both inputs hold tables of that
            // side, the join takes place within it and remains possible.
            bInterneValide = false;
        }
    }
    if (!pclOJ && !bInterneValide) return false;
    // The tables of a union join only as a whole, or inside one of its
    // alternatives.
    for (const CJoinUnionInfo* V : m_tabUnion) {
        const CDynamicBitSet& A = V->m_clToutes;
        // Take a union with alternatives {A,B} and {C,D}: A with B passes as part of one
        // alternative, A with C is refused, and E can be joined once an input holds all four
        // tables.
        if (!A.IsOverlap(U) || A.IsSubSet(T1) || A.IsSubSet(T2) || U.IsSubSet(V->m_clPremier) ||
            U.IsSubSet(V->m_clSecond) || (V->m_bAvecDirect && U.IsSubSet(V->m_clDirect)))
            continue;
        return false;
    }
    *ppclOJ = pclOJ;
    *pbSwap = bSwap;
    return true;
}

bool CJoinPlanifier::__bHasJoinOrderRestriction(const CJoinInfoBase* R) const {
    const CDynamicBitSet& T = R->clGetTables();
    for (const COutterJoinInfo* J : m_tabOJ) {
        // An outer join entirely inside the relation, or entirely outside it, imposes nothing. One
        // that is partly inside makes the relation a candidate for joins even without a join
        // clause.
        const bool bDedans = J->m_clMinGauche.IsSubSet(T) && J->m_clMinDroite.IsSubSet(T);
        const bool bDehors = !J->m_clMinGauche.IsOverlap(T) && !J->m_clMinDroite.IsOverlap(T);
        if (!bDedans && !bDehors) return true;
    }
    return false;
}

bool CJoinPlanifier::__bHaveJoinOrderRestriction(const CJoinInfoBase* R1, const CJoinInfoBase* R2) const {
    const CDynamicBitSet& T1 = R1->clGetTables();
    const CDynamicBitSet& T2 = R2->clGetTables();
    for (const COutterJoinInfo* J : m_tabOJ) {
        // The pair can perform this outer join, perhaps without a clause between them. It is
        // proposed only if neither input has a legal join by clause with some table, so that
        // clause joins are preferred. The first outer join that matches gives the answer.
        if ((J->m_clMinGauche.IsSubSet(T1) && J->m_clMinDroite.IsSubSet(T2)) ||
            (J->m_clMinGauche.IsSubSet(T2) && J->m_clMinDroite.IsSubSet(T1)))
            return !__bHasLegalJoinClause(R1) && !__bHasLegalJoinClause(R2);
    }
    return false;
}

bool CJoinPlanifier::__bHasLegalJoinClause(const CJoinInfoBase* R) const {
    for (const CTableInfo* T : m_tabTableInfo) {
        // Only single tables are tried as partners, which answers whether the relation can still
        // grow by a clause without walking the other levels.
        if (T->clGetTables().IsOverlap(R->clGetTables()) || !T->bHaveRelevantJoinClause(*R)) continue;
        CDynamicBitSet U;
        U.Union(T->clGetTables(), R->clGetTables());
        const COutterJoinInfo* pclOJ = nullptr;
        int bSwap = 0;
        if (__bIsJoinLegal(T, R, U, &pclOJ, &bSwap)) return true;
    }
    return false;
}

unsigned long CJoinPlanifier::__nCapNiveau() const {
    std::vector<uint64_t> tab;
    for (CJoinInfoBase* R : tabGetNiveau(m_nNiveau)) tab.push_back(R->nGetNbChemin());
    return s_nCapChemins(tab);
}

// Finds a common cap on the paths per relation that brings the level's total near the budget.
// Small relations keep all their paths: for counts 10000, 10000 and 10, a cap of 2495 leaves 2495
// + 2495 + 10 = 5000. Returns 0, meaning no limit, when the total is under the budget.
unsigned long CJoinPlanifier::s_nCapChemins(const std::vector<uint64_t>& tabNombres) {
    uint64_t P = 0;
    for (uint64_t n : tabNombres) P += n;
    if (P < NB_CHEMIN_NIVEAU || tabNombres.empty()) return 0;
    // Binary search on the cap. The lower bound is an equal share of the budget, with which the
    // total cannot exceed it; the upper bound is the whole budget for one relation.
    unsigned long lo = NB_CHEMIN_NIVEAU / tabNombres.size(), hi = NB_CHEMIN_NIVEAU, mid = 0;
    for (;;) {
        mid = (lo + hi) / 2;
        uint64_t s = 0;
        for (uint64_t n : tabNombres) s += n < mid ? n : mid;
        // Any total in this window is close enough. If the search ends without reaching it, the
        // last cap tried is used.
        if (s >= 4991 && s <= 5009) break;
        if (s < NB_CHEMIN_NIVEAU) lo = mid + 1;
        else if (mid == 0) break;
        else hi = mid - 1;
        if (hi < lo) break;
    }
    // A cap of 0 would be read as "no limit" by __LimitNumberOfPath, so the least cap returned is
    // 1.
    return mid ? mid : 1;
}

void CJoinPlanifier::__LimitNumberOfPath() {
    const unsigned long nCap = __nCapNiveau();
    if (!nCap) return;
    for (CJoinInfoBase* R : tabGetNiveau(m_nNiveau)) R->LimitNumberOfPath(this, nCap);
}

// ---- OR expansion into unions ----

void CJoinPlanifier::_SupprimeRestriction(CRestriction* r) {
    // Unlinks r and destroys it. The table lists must have let go of it first, through
    // __RemoveRestrictinfoFromRelations, as nothing here checks them.
    if (r->m_pclPrecedent) r->m_pclPrecedent->m_pclSuivant = r->m_pclSuivant;
    else m_pclRestrictionTete = r->m_pclSuivant;
    if (r->m_pclSuivant) r->m_pclSuivant->m_pclPrecedent = r->m_pclPrecedent;
    else m_pclRestrictionQueue = r->m_pclPrecedent;
    r->~CRestriction();
}

int CJoinPlanifier::_nCopieTable(int t) {
    // Tables are listed in number order, and each copy takes the next number as it is appended, so
    // number and position stay equal. The source is fetched before the list grows; this is fine
    // because the list holds pointers, not the tables.
    const int c = static_cast<int>(m_nNbTable++);
    CTableInfo* pclSource = __pclGetTableInfo(t);
    m_tabTableInfo.push_back(m_clRegion.pclNouveau<CTableInfo>());
    m_tabTableInfo.back()->xInitTable(this, m_piManager, c, pclSource);
    // The entry of the physical table the copy reads.
    m_mapDoublons[pclSource->clGetTableBit().nGetSingleBitIndice()].SetBit(static_cast<uint32_t>(c));
    return c;
}

void CJoinPlanifier::__ExpandOrJoin() {
    // Each table starts as its own only double. _nCopieTable then adds the numbers of the copies
    // to the entry of the table they read.
    for (uint32_t t = 0; t < m_nNbTable; ++t) {
        CDynamicBitSet cl;
        cl.SetBit(t);
        m_mapDoublons[static_cast<int>(t)] = cl;
    }
    for (CRestriction* r = m_pclRestrictionTete; r;) {
        // Noted before the expansion, because r may be destroyed by it and its links with it.
        CRestriction* pclAvant = r->m_pclPrecedent;
        COpExpression *a = nullptr, *b = nullptr, *pclReste = nullptr;
        int bUnion = 0;
        if (!r->bHasUsefullJoinOr(this, &a, &b, &pclReste, &bUnion)) {
            r = r->m_pclSuivant;
            continue;
        }
        try {
            // S is the whole set of tables to duplicate, which can be larger than the tables of
            // the OR itself.
            const CDynamicBitSet S = __FindTabletDuplicateUnion(r->clGetRequiredTables());
            if (bUnion) __CreateUnionOrJoin(S, r, a, b, pclReste);
            else __CreateDirectAndUnionOrJoin(S, r, a, b, pclReste);
        } catch (...) {
            for (COpExpression* p : {a, b, pclReste})
                if (p) p->dwRelease();
            throw;
        }
        // The expressions obtained from bHasUsefullJoinOr are released here and, on failure, in
        // the handler above; the restrictions made from them must hold references of their own.
        for (COpExpression* p : {a, b, pclReste})
            if (p) p->dwRelease();
        // Without direct alternative r is gone: go on after its predecessor.
        if (bUnion) r = pclAvant ? pclAvant->m_pclSuivant : m_pclRestrictionTete;
        else r = r->m_pclSuivant;
    }
}

// Starts from all the tables and narrows to the nullable side, or the union alternative, that
// contains T. For an OR over {B,C} in "A LEFT JOIN (B JOIN C)", S is {B,C}: A is not duplicated
// and the union stays under the outer join.
CDynamicBitSet CJoinPlanifier::__FindTabletDuplicateUnion(const CDynamicBitSet& T) const {
    CDynamicBitSet R;
    R.SetBitsInterval(0, m_nNbTable);
    for (const COutterJoinInfo* J : m_tabOJ) {
        if (T.IsSubSet(J->m_clMinDroite)) R.Intersection(J->m_clMinDroite);
        else if (J->m_eOption == eJOINTURE_COMPLETE && T.IsSubSet(J->m_clMinGauche)) R.Intersection(J->m_clMinGauche);
    }
    for (const CJoinUnionInfo* U : m_tabUnion)
        for (const CDynamicBitSet* p : {&U->m_clDirect, &U->m_clPremier, &U->m_clSecond})
            if (!p->IsEmpty() && T.IsSubSet(*p)) R.Intersection(*p);
    return R;
}

// Replaces r by a union of two alternatives. The original tables keep the first one, with
// condition a; one set of copies carries the second, with condition b. The remaining part of r, if
// there is one, is applied to both.
void CJoinPlanifier::__CreateUnionOrJoin(const CDynamicBitSet& S, CRestriction* r, COpExpression* a, COpExpression* b,
                                         COpExpression* pclReste) {
    CMapCopie map;
    CDynamicBitSet clCopies;
    for (int t = S.IteratorBegin(); t >= 0; t = S.IteratorNext(t)) {
        const int c = _nCopieTable(t);
        map[t] = c;
        clCopies.SetBit(static_cast<uint32_t>(c));
    }
    const auto distribue = [this](CRestriction* q) {
        if (q) __DistributeRestrictinfoToRelations(q);
    };
    // Duplicates are registered at the tail during the walk, so the walk ends at the tail noted on
    // entry. The next link is read before r is destroyed.
    CRestriction* pclDernier = m_pclRestrictionQueue;
    for (CRestriction* q = m_pclRestrictionTete; q;) {
        CRestriction* pclSuivant = q->m_pclSuivant;
        const bool bFin = q == pclDernier;
        if (q->clGetClauseTables().IsOverlap(S)) {
            if (q == r) {
                __RemoveRestrictinfoFromRelations(r);
                distribue(r->pclGetDuplicateSplit(this, a, S, nullptr, m_mapDoublons, map, 0));
                if (pclReste) distribue(r->pclGetDuplicateSplit(this, pclReste, S, nullptr, m_mapDoublons, map, 0));
                distribue(r->pclGetDuplicateSplit(this, b, S, &clCopies, m_mapDoublons, map, 0));
                if (pclReste)
                    distribue(r->pclGetDuplicateSplit(this, pclReste, S, &clCopies, m_mapDoublons, map, 0));
                // Rows for which a and b both hold fit the two alternatives. The second one
                // therefore also receives a, this time with the last argument at 1.
                distribue(r->pclGetDuplicateSplit(this, a, S, &clCopies, m_mapDoublons, map, 1));
                _SupprimeRestriction(r);
            } else {
                // The other restrictions on S stay on the original tables and gain a counterpart
                // on the copies, so both alternatives are filtered and joined alike.
                distribue(q->pclGetDuplicate(this, S, map));
            }
        }
        if (bFin) break;
        q = pclSuivant;
    }
    __AddUnionToOrdreRestriction(S, nullptr, map);
    __AddRestrictionUnion(S, nullptr, map);
}

// Keeps r on the original tables as a direct alternative and adds two others on separate copies,
// one with a and one with b. With S = {0,1} in a two-table statement, the copies are {2,4} for the
// first and {3,5} for the second, because the numbers are handed out table by table.
void CJoinPlanifier::__CreateDirectAndUnionOrJoin(const CDynamicBitSet& S, CRestriction* r, COpExpression* a,
                                                  COpExpression* b, COpExpression* pclReste) {
    CMapCopie map1, map2;
    CDynamicBitSet clPremiers, clSeconds;
    for (int t = S.IteratorBegin(); t >= 0; t = S.IteratorNext(t)) {
        const int c1 = _nCopieTable(t);
        map1[t] = c1;
        clPremiers.SetBit(static_cast<uint32_t>(c1));
        const int c2 = _nCopieTable(t);
        map2[t] = c2;
        clSeconds.SetBit(static_cast<uint32_t>(c2));
    }
    const auto distribue = [this](CRestriction* q) {
        if (q) __DistributeRestrictinfoToRelations(q);
    };
    // This walk has no end mark, so restrictions registered during it are reached too. They are
    // passed over as long as their clause tables are copies, outside S.
    for (CRestriction* q = m_pclRestrictionTete; q; q = q->m_pclSuivant) {
        if (!q->clGetClauseTables().IsOverlap(S)) continue;
        if (q == r) {
            distribue(r->pclGetDuplicateSplit(this, a, S, &clPremiers, m_mapDoublons, map1, 0));
            if (pclReste) distribue(r->pclGetDuplicateSplit(this, pclReste, S, &clPremiers, m_mapDoublons, map1, 0));
            distribue(r->pclGetDuplicateSplit(this, b, S, &clSeconds, m_mapDoublons, map2, 0));
            if (pclReste) distribue(r->pclGetDuplicateSplit(this, pclReste, S, &clSeconds, m_mapDoublons, map2, 0));
            distribue(r->pclGetDuplicateSplit(this, a, S, &clSeconds, m_mapDoublons, map2, 1));
        } else {
            distribue(q->pclGetDuplicate(this, S, map1));
            distribue(q->pclGetDuplicate(this, S, map2));
        }
    }
    // r survives in the direct alternative. Clearing its flag keeps it from being taken as a
    // candidate for expansion again.
    r->ClearOrCandidate();
    __AddUnionToOrdreRestriction(S, &map1, map2);
    __AddRestrictionUnion(S, &map1, map2);
}

void CJoinPlanifier::__AddUnionToOrdreRestriction(const CDynamicBitSet& S, const CMapCopie* pmap1,
                                                  const CMapCopie& map2) {
    // Walked by index because the list grows inside the loop. The duplicates appended are met
    // later, but their minimal sides are made of copies and do not touch S, so they are left as
    // they are.
    for (size_t i = 0; i < m_tabOJ.size(); ++i) {
        COutterJoinInfo* J = m_tabOJ[i];
        // An outer join entirely within S takes place inside each alternative, so every set of
        // copies needs its own record. One that is partly inside stays single and is widened to
        // the copies, since it applies to the result of the union.
        if (J->m_clMinGauche.IsSubSet(S) && J->m_clMinDroite.IsSubSet(S)) {
            if (pmap1) m_tabOJ.push_back(J->pclGetDuplicate(this, *pmap1));
            m_tabOJ.push_back(m_tabOJ[i]->pclGetDuplicate(this, map2));
        } else if (J->m_clMinGauche.IsOverlap(S) || J->m_clMinDroite.IsOverlap(S)) {
            J->AddDuplicateTable(S, pmap1, map2);
        }
    }
}

void CJoinPlanifier::__AddRestrictionUnion(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2) {
    // Room is made first so that the push cannot fail once the record exists; otherwise the record
    // would be in no list and its destructor would not run.
    m_tabUnion.reserve(m_tabUnion.size() + 1);
    m_tabUnion.push_back(m_clRegion.pclNouveau<CJoinUnionInfo>(S, pmap1, map2));
}

bool CJoinPlanifier::__bInUnionWithDirect(const CDynamicBitSet& T) const {
    for (const CJoinUnionInfo* U : m_tabUnion)
        if (U->bUseWithDirect(T)) return true;
    return false;
}

bool CJoinPlanifier::__bInUnionWithDirect(const CDynamicBitSet& T1, const CDynamicBitSet& T2) const {
    for (const CJoinUnionInfo* U : m_tabUnion)
        if (U->bUseWithDirect(T1, T2)) return true;
    return false;
}

bool CJoinPlanifier::__bInUnionWithoutDirect(const CDynamicBitSet& T) const {
    for (const CJoinUnionInfo* U : m_tabUnion)
        if (U->bUseWithoutDirect(T)) return true;
    return false;
}

// Finds or creates the relation of a union on the current level. It may already exist, made by
// another union or an earlier call, and then it just receives one more path.
CJoinInfo* CJoinPlanifier::_pclRelationUnion(const CDynamicBitSet& U) {
    if (CJoinInfo* pcl = __pclFindJoinRel(U)) return pcl;
    void* p = m_poolRelations.pPrend();
    CJoinInfo* pcl = nullptr;
    try {
        pcl = new (p) CJoinInfo(U);
    } catch (...) {
        m_poolRelations.Rend(p);
        throw;
    }
    try {
        m_mapJoinRel.emplace(&pcl->clGetTables(), pcl);
    } catch (...) {
        pcl->~CJoinInfo();
        m_poolRelations.Rend(p);
        throw;
    }
    _AjouteNiveau(m_nNiveau, pcl);
    return pcl;
}

void CJoinPlanifier::__ConstructLevelUnionTree() {
    const size_t k = m_nNiveau;
    // The alternatives of a union have the same size, one copy per table. A union of two can thus
    // fill level k when k + 1 is even: for k = 3, four tables, both inputs are pairs from level 1.
    if (k % 2 == 1) {
        const std::vector<CJoinInfoBase*> tab = tabGetNiveau((k + 1) / 2 - 1);
        for (size_t i = 0; i < tab.size(); ++i) {
            if (!__bInUnionWithoutDirect(tab[i]->clGetTables())) continue;
            for (size_t j = i + 1; j < tab.size(); ++j) __ConstructLevelUnionTreeWithoutDirect(tab[i], tab[j]);
        }
    }
    // The same with three alternatives: k + 1 must be a multiple of three. For k = 5, six tables,
    // the inputs are three pairs from level 1. The tests on one and then two relations avoid
    // walking the third loop for nothing.
    if ((k + 1) % 3 == 0) {
        const std::vector<CJoinInfoBase*> tab = tabGetNiveau((k + 1) / 3 - 1);
        for (size_t i = 0; i < tab.size(); ++i) {
            if (!__bInUnionWithDirect(tab[i]->clGetTables())) continue;
            for (size_t j = i + 1; j < tab.size(); ++j) {
                if (!__bInUnionWithDirect(tab[i]->clGetTables(), tab[j]->clGetTables())) continue;
                for (size_t l = j + 1; l < tab.size(); ++l)
                    __ConstructLevelUnionTreeWithDirect(tab[i], tab[j], tab[l]);
            }
        }
    }
}

void CJoinPlanifier::__ConstructLevelUnionTreeWithoutDirect(CJoinInfoBase* R1, CJoinInfoBase* R2) {
    for (const CJoinUnionInfo* U : m_tabUnion) {
        // More than one union may accept the pair, and each adds its own path to the same
        // relation.
        if (!U->bUseWithoutDirect(R1->clGetTables(), R2->clGetTables())) continue;
        CDynamicBitSet T;
        T.Union(R1->clGetTables(), R2->clGetTables());
        _pclRelationUnion(T)->AddUnionPath(this, nullptr, *R1, *R2, U);
    }
}

void CJoinPlanifier::__ConstructLevelUnionTreeWithDirect(CJoinInfoBase* R1, CJoinInfoBase* R2, CJoinInfoBase* R3) {
    for (const CJoinUnionInfo* U : m_tabUnion) {
        // Takes the three relations by address and puts them in the order of the alternatives,
        // since the loops above present them in level order. Afterwards R1 is the direct
        // alternative and R2 and R3 are the first and second copies, as AddUnionPath expects.
        if (!U->bUseAndOrder(&R1, &R2, &R3)) continue;
        CDynamicBitSet T;
        T.Union(R1->clGetTables(), R2->clGetTables());
        T.Union(R3->clGetTables());
        _pclRelationUnion(T)->AddUnionPath(this, R1, *R2, *R3, U);
    }
}
