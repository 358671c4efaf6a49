// Relations of the join planner: opening a table once, its statistics with
// their caches, its base cost from its own restrictions, the join paths of
// a pair of relations, and the pruning of a relation's path list.
#include "sql/planner/JoinInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/text/STRLocale.h"
#include "base/values/AnyCalc.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/filter/PreFilter.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "base/abi/INQUtil.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/JoinSelectivity.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/planner/Restriction.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/requetes/InfoFrom.h"

// ---- Any relation ----

bool CJoinInfoBase::bHaveRelevantJoinClause(const CJoinInfoBase& cl) const {
    // Only the shorter clause list is scanned, which relies on a clause that links the two
    // relations being listed in both of them.
    const CJoinInfoBase& clMoins = m_tabJoinClauses.size() <= cl.m_tabJoinClauses.size() ? *this : cl;
    CDynamicBitSet U;
    // A clause counts once all its tables are in the union. For relations {1} and {2}, a clause on
    // {1,2} qualifies, while one on {1,2,3} must wait for a larger join.
    U.Union(m_clTables, cl.m_clTables);
    for (CRestriction* r : clMoins.m_tabJoinClauses)
        if (r->clGetRequiredTables().IsSubSet(U)) return true;
    return false;
}

CPath* CJoinInfoBase::pclGetBestPath(CJoinPlanifier* pclPlan) {
    // An empty list gives null, and a single path is returned without being costed.
    if (!m_pclChemins || !m_pclChemins->m_pclSuivant) return m_pclChemins;
    double dBorne = DBL_MAX;
    CPath* pclMeilleur = nullptr;
    for (CPath* p = m_pclChemins; p; p = p->m_pclSuivant) {
        // The best cost so far is passed down as a bound. The comparison after it is strict, so on
        // equal costs the earlier path wins, and the result is null if no cost is below DBL_MAX.
        const double c = p->dGetCost(pclPlan, dBorne, 1);
        if (c < dBorne) {
            dBorne = c;
            pclMeilleur = p;
        }
    }
    return pclMeilleur;
}

// Among equivalent join paths one survives, with preference for a deep-left one. With A and B not
// deep-left and C deep-left, all equivalent and in that order, A first removes B, then meets C and
// is removed itself, leaving C. Paths that are not joins are left alone.
void CJoinInfoBase::RemoveRedundantPath(CJoinPlanifier* pclPlan) {
    // ppP points at the link that leads to the current path, so the head and inner nodes are
    // unlinked the same way.
    CPath** ppP = &m_pclChemins;
    while (*ppP) {
        CPath* P = *ppP;
        if (!P->bJointure()) {
            ppP = &P->m_pclSuivant;
            continue;
        }
        bool bRetireP = false;
        // Only later paths are examined; earlier survivors have already been compared with this
        // one.
        CPath** ppQ = &P->m_pclSuivant;
        while (*ppQ) {
            CPath* Q = *ppQ;
            if (!Q->bJointure() || !static_cast<CJoinPath*>(Q)->bEquivalent(*static_cast<CJoinPath*>(P))) {
                ppQ = &Q->m_pclSuivant;
                continue;
            }
            // Q wins even when P is deep-left too, so the last deep-left path of an equivalent set
            // is the one that stays.
            if (static_cast<CJoinPath*>(Q)->bDeepLeft()) {
                bRetireP = true;
                break;
            }
            *ppQ = Q->m_pclSuivant;
            // The count has to follow each unlinking, since the other pruning methods use it to
            // decide whether to work at all.
            --m_nNbChemin;
            pclPlan->FreePath(Q);
        }
        if (bRetireP) {
            *ppP = P->m_pclSuivant;
            --m_nNbChemin;
            pclPlan->FreePath(P);
            // ppP stays where it is because its link already leads to the next path; advancing
            // here would skip one.
            continue;
        }
        ppP = &P->m_pclSuivant;
    }
}

void CJoinInfoBase::RemoveWorsePath(CJoinPlanifier* pclPlan) {
    // When the planner's test holds for these tables, a single join path is kept for the whole
    // relation. Otherwise paths compete only within groups that share a side.
    if (pclPlan->bOverInnerUnderNotNullable(m_clTables)) __KeepOnlyBestJoin(pclPlan);
    else __RemoveWorsePath(pclPlan);
}

// Keeps the cheapest join path together with each path that is not a join. The list is rebuilt by
// pushing at the front, so the survivors come out in reverse order.
void CJoinInfoBase::__KeepOnlyBestJoin(CJoinPlanifier* pclPlan) {
    if (m_nNbChemin < 2) return;
    double dBorne = DBL_MAX;
    CPath* pclMeilleur = nullptr;
    for (CPath* p = m_pclChemins; p; p = p->m_pclSuivant) {
        if (!p->bJointure()) continue;
        const double c = p->dGetCost(pclPlan, dBorne, 0);
        // The first join path is elected whatever its cost, even one not below DBL_MAX, so the
        // relation cannot lose all its join paths. The bound itself only moves down: costs 40, 55,
        // 25 give bounds 40, 40, 25.
        if (!pclMeilleur || c < dBorne) {
            pclMeilleur = p;
            if (c < dBorne) dBorne = c;
        }
    }
    CPath* pclListe = nullptr;
    uint64_t n = 0;
    for (CPath* p = m_pclChemins; p;) {
        // The successor is read first, because the path is about to be freed or relinked.
        CPath* pclSuivant = p->m_pclSuivant;
        if (p->bJointure() && p != pclMeilleur) {
            pclPlan->FreePath(p);
        } else {
            p->m_pclSuivant = pclListe;
            pclListe = p;
            ++n;
        }
        p = pclSuivant;
    }
    m_pclChemins = pclListe;
    m_nNbChemin = n;
}

// Paths are taken from the old list one at a time, compared with those still in it, and the
// survivors are moved to a new list. A path can be dropped only in favour of a cheaper or equal
// one that shares a child with it.
void CJoinInfoBase::__RemoveWorsePath(CJoinPlanifier* pclPlan) {
    if (m_nNbChemin < 2) return;
    CPath* pclNouvelle = nullptr;
    uint64_t nNouvelle = 0;
    // This overwrites the path's link, so a path must be unlinked from the old list before it is
    // pushed.
    const auto pousse = [&](CPath* p) {
        p->m_pclSuivant = pclNouvelle;
        pclNouvelle = p;
        ++nNouvelle;
    };
    while (m_pclChemins) {
        CPath* P = m_pclChemins;
        m_pclChemins = P->m_pclSuivant;
        // A path that is not a join, or one with nothing left behind it, has no competitor and is
        // kept uncosted.
        if (!P->bJointure() || !m_pclChemins) {
            pousse(P);
            continue;
        }
        // The two flags tell whether the left and the right side still have a condition to come.
        // With both set, neither side may be swapped for another on cost alone, so the path is
        // kept.
        int bG = 0, bD = 0;
        static_cast<CJoinPath*>(P)->HasFutureCondition(bG, bD);
        if (bG && bD) {
            pousse(P);
            continue;
        }
        auto* pclP = static_cast<CJoinPath*>(P);
        std::vector<CPath*> tabGroupe{P};
        CPath** ppQ = &m_pclChemins;
        while (*ppQ) {
            CPath* Q = *ppQ;
            // Paths that are not joins are moved to the new list as they are met, so the outer
            // loop does not see them again.
            if (!Q->bJointure()) {
                *ppQ = Q->m_pclSuivant;
                pousse(Q);
                continue;
            }
            auto* pclQ = static_cast<CJoinPath*>(Q);
            // With no future condition on the left, paths with the same right child compete; the
            // right side works likewise. Membership is judged against P alone: with both flags
            // clear, P = (A,B), (C,B) and (A,D) form one group, although the last two share no
            // child.
            if ((!bG && pclQ->bSameRight(*pclP)) || (!bD && pclQ->bSameLeft(*pclP))) {
                *ppQ = Q->m_pclSuivant;
                tabGroupe.push_back(Q);
                continue;
            }
            ppQ = &Q->m_pclSuivant;
        }
        // A group of one needs no costing.
        if (tabGroupe.size() == 1) {
            pousse(P);
            continue;
        }
        double dBorne = DBL_MAX;
        CPath* pclMeilleur = nullptr;
        for (CPath* p : tabGroupe) {
            const double c = p->dGetCost(pclPlan, dBorne, 0);
            // As in __KeepOnlyBestJoin, the first member is elected unconditionally, so each group
            // leaves exactly one path.
            if (!pclMeilleur || c < dBorne) {
                pclMeilleur = p;
                if (c < dBorne) dBorne = c;
            }
        }
        for (CPath* p : tabGroupe) {
            if (p == pclMeilleur) pousse(p);
            else pclPlan->FreePath(p);
        }
    }
    // The old list is empty by now, each of its paths having been either pushed or freed.
    m_pclChemins = pclNouvelle;
    m_nNbChemin = nNouvelle;
}

// Keeps the n cheapest paths of whatever type; a list of n or fewer is left in its present order
// and is not costed.
void CJoinInfoBase::LimitNumberOfPath(CJoinPlanifier* pclPlan, unsigned long n) {
    if (m_nNbChemin <= n) return;
    struct SCout {
        double dCout;
        CPath* pcl;
    };
    std::vector<SCout> tab;
    tab.reserve(m_nNbChemin);
    // The bound is DBL_MAX here, not the best cost so far, because the ranking needs a comparable
    // cost for each path. Costs are stored so that sorting does not compute them again.
    for (CPath* p = m_pclChemins; p; p = p->m_pclSuivant) tab.push_back({p->dGetCost(pclPlan, DBL_MAX, 0), p});
    // A stable sort keeps paths of equal cost in their list order, which makes the choice at the
    // cut repeatable.
    std::stable_sort(tab.begin(), tab.end(), [](const SCout& a, const SCout& b) { return a.dCout < b.dCout; });
    for (size_t i = n; i < tab.size(); ++i) pclPlan->FreePath(tab[i].pcl);
    m_pclChemins = nullptr;
    m_nNbChemin = 0;
    // Runs from the dearest survivor to the cheapest, index 2, 1, 0 for n = 3, so the cheapest is
    // pushed last. Testing before decrementing keeps the unsigned index from wrapping in the body.
    for (size_t i = std::min<size_t>(n, tab.size()); i-- > 0;) PushPath(tab[i].pcl);
}

// ---- Join relations ----

void CJoinInfo::BuildFutureJoinRestriction(const CJoinInfoBase& clGauche, const CJoinInfoBase& clDroite) {
    // Clauses not yet covered by this relation's tables are carried up for later joins, so
    // m_clTables must already be set. Joining {1} and {2}, a clause on {1,2} is left out and one
    // on {1,3} is carried. A clause on {1,2,3} found in both inputs is added once.
    for (const CJoinInfoBase* pcl : {&clGauche, &clDroite})
        for (CRestriction* r : pcl->tabGetJoinClauses())
            if (!r->clGetRequiredTables().IsSubSet(m_clTables) &&
                std::find(m_tabJoinClauses.begin(), m_tabJoinClauses.end(), r) == m_tabJoinClauses.end())
                m_tabJoinClauses.push_back(r);
}

void CJoinInfo::AddJoinPath(CJoinPlanifier* pclPlan, CJoinInfoBase& clGauche, CJoinInfoBase& clDroite,
                            const COutterJoinInfo* pclOJ) {
    const int eOption = pclOJ ? pclOJ->m_eOption : 0;
    // The swapped order is tried for inner joins only: exchanging the sides of an outer join would
    // change which table keeps its unmatched rows.
    const bool bInverse = eOption == 0 && pclPlan->bNeedInverseJoin(m_clTables);
    // Each left path is paired with each right path: 2 and 3 paths give 6 joins, or 12 when the
    // swapped order is added. This growth is what the pruning methods above hold down.
    for (CPath* L = clGauche.pclGetPremierChemin(); L; L = L->m_pclSuivant)
        for (CPath* R = clDroite.pclGetPremierChemin(); R; R = R->m_pclSuivant) {
            PushPath(pclPlan->pclCreateJoinPath(this, eOption, L, R));
            if (bInverse) PushPath(pclPlan->pclCreateJoinPath(this, eOption, R, L));
        }
}

void CJoinInfo::AddUnionPath(CJoinPlanifier* pclPlan, CJoinInfoBase* pclDirect, CJoinInfoBase& clPremier,
                             CJoinInfoBase& clSecond, const CJoinUnionInfo*) {
    // Passes a relation's paths as a head pointer and a count; the paths themselves are not
    // copied.
    const auto liste = [](const CJoinInfoBase& cl) { return CListeChemins{cl.pclGetPremierChemin(), cl.nGetNbChemin()}; };
    CListeChemins clDirect;
    if (pclDirect) clDirect = liste(*pclDirect);
    // One path covers the whole union, whatever the number of input paths. A null first list means
    // that there is no direct relation.
    PushPath(pclPlan->pclCreateUnionPath(this, pclDirect ? &clDirect : nullptr, liste(clPremier), liste(clSecond)));
}

// ---- Table relations ----

CTableInfo::CTableInfo() { m_clChemin.m_pclRelation = this; }

CTableInfo::~CTableInfo() {
    // The condition's items are the access's: released first.
    if (m_pclConditionCout) m_pclConditionCout->dwRelease();
    if (m_piAcces) m_piAcces->dwRelease();
}

CCondition* CTableInfo::pclPrendConditionCout(const std::vector<CRestriction*>& tab, IDataAccess* piAcces,
                                              bool bRelie) {
    // The condition is handed over only if it was built for the same access, the same binding mode
    // and the same restrictions in the same order. On any difference it stays here and the caller
    // gets null.
    if (!m_pclConditionCout || piAcces != m_piAcces || bRelie != m_bConditionCoutRelie || tab != m_tabRestrictionsCout)
        return nullptr;
    CCondition* pcl = m_pclConditionCout;
    // Ownership passes to the caller, so the pointer is cleared to keep the destructor from
    // releasing it; a second call returns null.
    m_pclConditionCout = nullptr;
    m_tabRestrictionsCout.clear();
    return pcl;
}

void CTableInfo::xInitTable(CJoinPlanifier* pclPlan, CCommandeSqlWhere* pclRequete, ITableManager* piManager, int t,
                            int bForceWrite, CCorrecteurSqlNQExec* pclCorrecteur) {
    (void)pclPlan;
    m_clTables.SetBit(static_cast<uint32_t>(t));
    m_clTableBit.SetBit(t);
    CInfoFrom* pclFrom = pclRequete->vpclGetTable(t);
    const wchar_t* pszNom = pclFrom ? pclFrom->pszNom() : nullptr;
    // The new access is obtained before the old one is released, so an exception from this call
    // leaves the relation with the access it had.
    IDataAccess* pi = CRequeteManager::xpiGetNewDataAccess(piManager, pclRequete, pszNom,
                                                           pclFrom ? pclFrom->pclGetVues() : nullptr, pclCorrecteur,
                                                           0, 1, 0);
    if (m_piAcces) m_piAcces->dwRelease();
    m_piAcces = pi;
    // A table the manager does not know cannot be planned (the check
    // refuses such a statement before; a table gone since then ends here).
    if (!m_piAcces) {
        _CXErrorModule28 cl(SQLERR_INTERNE);
        cl.AddDebugMessagePrintf(L"table <%ls> cannot be opened", pszNom ? pszNom : L"");
        throw cl;
    }
    m_piAcces->xSetAliasNameInQuery(pclRequete->vpszGetAliasFrom(t));
    // The table is not opened in the KVREQ search mode, nor when the access is a snapshot or a
    // query.
    if (!pclRequete->vbIsModeSearchOptimKVREQ() && !m_piAcces->vbSnapShot() && !m_piAcces->vbQuery()) {
        const int eType = pclRequete->eGetType();
        // Type 1 or 2 without bForceWrite gives mode 0; type 1 with bForceWrite, or another type,
        // gives mode 2.
        const auto eMode = static_cast<eACCESSNQ>((eType == 1 || eType == 2) && !bForceWrite ? 0 : 2);
        const unsigned nOptions = pclRequete->vbIsModeSearchOptimServer() ? 0x40040000u : 0x40000000u;
        CXError clErreur(&gstMyModuleInfo28);
        // The error is collected in clErreur and raised from there, so the path below is not
        // pushed for a table that failed to open.
        if (!m_piAcces->bHOuvreInterne(eMode, nOptions, nullptr, 1, &clErreur)) xThrowErrorSQL(&clErreur, 0);
    }
    // This path is a member of the relation, bound to it by the constructor, so it lives exactly
    // as long as the relation.
    PushPath(&m_clChemin);
}

void CTableInfo::xInitTable(CJoinPlanifier*, ITableManager*, int t, CTableInfo* pclCopie) {
    m_clTables.SetBit(static_cast<uint32_t>(t));
    // The copy gets its own number t in m_clTables but keeps the source's table bit, which is the
    // index used to look the table up in the statement. The source must therefore be initialised
    // first.
    m_clTableBit = pclCopie->m_clTableBit;
    m_piAcces = pclCopie->m_piAcces;
    // Both relations now hold the access, and each destructor releases its own reference.
    if (m_piAcces) m_piAcces->AddRef();
    PushPath(&m_clChemin);
}

void CTableInfo::InitBaseTableCost(CJoinPlanifier* pclPlan, CCommandeSqlWhere* pclRequete,
                                   const CFixedBitSet<64u>& clToutes) {
    // Set before the cost, since __dComputeBaseTableCost starts from this count. Without an access
    // the count is 0.
    m_llNbRec = m_piAcces ? m_piAcces->xllHNbEnr(1, 1) : 0;
    m_dBaseCost = m_tabRestrictions.empty() ? static_cast<double>(m_llNbRec)
                                            : __dComputeBaseTableCost(pclPlan, pclRequete, clToutes);
}

// Estimates the rows left by the table's restrictions in two stages: those of the table itself are
// measured by a pre-filter, and those coming from the main query are then applied as a selectivity
// factor.
double CTableInfo::__dComputeBaseTableCost(CJoinPlanifier* pclPlan, CCommandeSqlWhere* pclRequete,
                                           const CFixedBitSet<64u>& clToutes) {
    std::vector<CRestriction*> tabPrincipale;
    std::vector<COpExpression*> tabTable;
    double dLignes = static_cast<double>(m_llNbRec);
    // A condition left from an earlier costing that nobody took is dropped first.
    if (m_pclConditionCout) m_pclConditionCout->dwRelease();
    m_pclConditionCout = nullptr;
    m_tabRestrictionsCout.clear();
    for (CRestriction* r : m_tabRestrictions) {
        COpExpression* e = r->pclGetExpression();
        if (e->vbFromMainQuery()) {
            tabPrincipale.push_back(r);
            continue;
        }
        tabTable.push_back(e);
        // Kept in the same order as the expressions, because pclPrendConditionCout compares the
        // two lists position by position.
        m_tabRestrictionsCout.push_back(r);
    }
    if (!tabTable.empty()) {
        // Built as the table's selection builds its condition (bound to the
        // table's access, merged in the same order), so that the selection
        // can take it over with its pre-filter; on copies of the
        // expressions, as a separate read takes them (binding the
        // restrictions' own nodes this early left the plan of an OR across
        // tables reading items of an access already freed).
        const bool bRelie = m_tabRestrictions.size() > 1;
        // The binding flag counts main-query restrictions too: one own restriction and one from
        // the main query already make it true.
        CCondition* pclCondition = xpclConditionTable(tabTable, m_piAcces, 1, 1, bRelie);
        int64_t n = -1;
        try {
            const int nTable = m_clTableBit.nGetSingleBitIndice();
            CInfoFrom* pclFrom = pclRequete->vpclGetTable(nTable);
            pclCondition->xCreationPreFilter(0, nullptr, nullptr, pclFrom ? pclFrom->pclGetHints() : nullptr);
            if (CPreFilter* pclPre = pclCondition->pclGetPreFilter()) {
                const int nPlages = pclPre->nGetNbPlage();
                // Several ranges cost a little more than their rows: 3 ranges holding 100 rows
                // give 100 + 2 * 2 = 104.
                n = nPlages > 1 ? pclPre->llGetNbEnrTotal() + 2 * static_cast<int64_t>(nPlages - 1)
                                : pclPre->llGetNbEnr();
            }
        } catch (...) {
            // The member does not own the condition yet, so it is released here before the
            // exception goes on, and the restriction list is emptied to match.
            pclCondition->dwRelease();
            m_tabRestrictionsCout.clear();
            throw;
        }
        // A negative n means no pre-filter or no estimate, and the whole table is counted.
        dLignes = n < 0 ? static_cast<double>(m_llNbRec) : static_cast<double>(n);
        m_pclConditionCout = pclCondition;
        m_bConditionCoutRelie = bRelie;
    }
    if (!tabPrincipale.empty())
        dLignes = std::ceil(dLignes * CJoinSelectivity::dClauseSelectivity(pclPlan, tabPrincipale, clToutes));
    // A zero estimate becomes 1e-10, so a restricted table does not end up with a cost of exactly
    // zero.
    return dLignes == 0 ? 1e-10 : dLignes;
}

const wchar_t* CTableInfo::__pszGetItemName(CJoinPlanifier* pclPlan, int nColonne) {
    CCommandeSqlWhere* pclRequete = pclPlan->pclGetRequete();
    CInfoAccesNQ* pclAcces = pclRequete->vpclGetAccesNQ(nColonne);
    if (!pclAcces) return nullptr;
    const wchar_t* psz = pclRequete->vpszGetNomFromAlias(pclAcces->pszGetNomRubrique(), pclAcces->pszGetNomFichier());
    // When the alias lookup finds nothing, the column's own name is used. An empty name is
    // returned as null, so callers have a single case to test.
    if (!psz || !*psz) psz = pclAcces->pszGetNomRubrique();
    return psz && *psz ? psz : nullptr;
}

int64_t CTableInfo::llGetTableNbDistinct(CJoinPlanifier* pclPlan, int nColonne) {
    auto it = m_mapDistinct.find(nColonne);
    if (it != m_mapDistinct.end()) return it->second;
    int64_t n = -1;
    const wchar_t* pszItem = __pszGetItemName(pclPlan, nColonne);
    if (pszItem && m_piAcces) {
        // A negative number of duplicates means that no statistic is available, and the result
        // stays -1.
        const int64_t dup = m_piAcces->xllStatNbDDuplicates(pszItem);
        if (dup >= 0) {
            int64_t nRec = m_piAcces->xllStatNbRecord(pszItem);
            if (nRec == -1) nRec = m_llNbRec;
            // Distinct values are records less duplicates: 1000 and 400 give 600. With 300 records
            // and 400 duplicates the figures contradict each other and the result is unknown.
            n = nRec < dup ? -1 : nRec - dup;
        }
    }
    // An unknown result is cached too, so the statistics are not asked for again.
    m_mapDistinct.emplace(nColonne, n);
    return n;
}

bool CTableInfo::bIsKey(CJoinPlanifier* pclPlan, int nColonne, int& bUnique) {
    bUnique = 0;
    // Must come before the conversion to unsigned, which would turn a negative column into a huge
    // bit index.
    if (nColonne < 0) return false;
    // Each column has three bits: answer known, is a key, is unique. Column 4 uses bits 12, 13 and
    // 14.
    const auto c = static_cast<uint32_t>(nColonne) * 3;
    if (m_clCacheCle[c]) {
        bUnique = m_clCacheCle[c + 2] ? 1 : 0;
        return m_clCacheCle[c + 1];
    }
    // Marked as known at once, so each early return below is remembered as "not a key".
    m_clCacheCle.SetBit(c);
    const wchar_t* pszItem = __pszGetItemName(pclPlan, nColonne);
    if (!pszItem || !m_piAcces) return false;
    IItemData* piItem = m_piAcces->piGetItemData(pszItem);
    if (!piItem) return false;
    if (piItem->nGetTypeCle() != 0) {
        IItem* piDesc = piItem->piGetItem();
        const uint32_t dw = piDesc ? piDesc->dwGetFlags() : 0;
        // Either bit of the mask makes the key unique; without a description the flags are 0 and
        // it is not.
        bUnique = (dw & 0xC000) ? 1 : 0;
        m_clCacheCle.SetBit(c + 1);
        if (bUnique) m_clCacheCle.SetBit(c + 2);
        return true;
    }
    // The description is the caller's to release.
    ITableDesc* piTable = m_piAcces->piGetTableDesc();
    bool bCle = false;
    // A column that is no key itself still counts when it is the first component of a composite
    // key. bUnique stays 0 then, as uniqueness of the whole key says nothing about its first part.
    for (int i = 0; piTable && !bCle && i < piTable->nGetNbCle(); ++i) {
        IItem* piCle = piTable->piGetCle(i);
        if (!piCle || !piCle->bComposee() || piCle->nGetNbComposante() < 1) continue;
        IItem* piPremier = piCle->piGetComposante(0);
        bCle = piPremier && STR_nCompareW(piPremier->pszGetNom(), pszItem, 3) == 0;
    }
    if (piTable) piTable->vRelease();
    if (bCle) m_clCacheCle.SetBit(c + 1);
    return bCle;
}

bool CTableInfo::__CCacheStatRange::operator==(const __CCacheStatRange& cl) const {
    if (eOp != cl.eOp || nColonne != cl.nColonne) return false;
    int n = 0;
    // A failed comparison and an unequal result are treated alike; only a pair of NULLs can still
    // match.
    if (nEgalite(clValeur1, cl.clValeur1, &n, 0) != 0 || !n) {
        // Two NULL values stand for the same key.
        if (!(clValeur1.bIsNull() && cl.clValeur1.bIsNull())) return false;
    }
    // The second value is filled for BETWEEN only, so it is ignored for the other operators.
    if (eOp != OPBETWEEN) return true;
    // Reset so that the result of the first comparison cannot pass for that of the second.
    n = 0;
    if (nEgalite(clValeur2, cl.clValeur2, &n, 0) != 0 || !n) return clValeur2.bIsNull() && cl.clValeur2.bIsNull();
    return true;
}

uint32_t CTableInfo::__CCacheStatRange::dwGetHash() const {
    uint32_t h = static_cast<uint32_t>(eOp);
    const auto ajoute = [&h](const CAny& cl) {
        TAILLEANY n = 0;
        // A value with no data, or one whose size cannot be read, adds nothing to the hash, so
        // NULL keys that compare equal also hash alike.
        if (cl.nGetDataSize(&n) != 0 || n <= 0) return;
        std::vector<unsigned char> tab(static_cast<size_t>(n));
        if (cl.nFillDataBuffer(tab.data()) != 0) return;
        h += static_cast<uint32_t>(n);
        // At most 50 bytes are added: 12 words of 4 bytes, then 2 single bytes. Longer values that
        // differ only after that collide, and operator== separates them, as it does for equal
        // bounds on different columns.
        const size_t nMax = std::min<size_t>(tab.size(), 50);
        size_t i = 0;
        for (; i + 4 <= nMax; i += 4) {
            uint32_t w;
            // Copied because the buffer position need not be aligned for a 32-bit read.
            std::memcpy(&w, &tab[i], 4);
            h += w;
        }
        for (; i < nMax; ++i) h += tab[i];
    };
    ajoute(clValeur1);
    if (eOp == OPBETWEEN) ajoute(clValeur2);
    return h;
}

bool CTableInfo::_bStatRange(CJoinPlanifier* pclPlan, __CCacheStatRange&& clCle, const CAny* pclMin,
                             bool bMinInclus, const CAny* pclMax, bool bMaxInclus, double& dSelectivite) {
    auto it = m_mapStatRange.find(clCle);
    if (it != m_mapStatRange.end()) {
        dSelectivite = it->second;
        // -1.0 is the stored mark for "no statistic", so a cached failure returns false without a
        // new query.
        return it->second != -1.0;
    }
    double d = -1.0;
    const wchar_t* pszItem = __pszGetItemName(pclPlan, clCle.nColonne);
    if (pszItem && m_piAcces) {
        // ESTATEQ 0 takes the bound in.
        const int64_t r = m_piAcces->vxllStatNbRecordRange(
            pszItem, pclMin, static_cast<IDataAccess::ESTATEQ>(bMinInclus ? 0 : 1), pclMax,
            static_cast<IDataAccess::ESTATEQ>(bMaxInclus ? 0 : 1), static_cast<IDataAccess::ESTATINC>(0), 0, 0);
        if (r != -1) {
            int64_t n = m_piAcces->xllStatNbRecord(pszItem);
            // The live record count replaces a missing statistic. The fraction is range over
            // total, so 250 of 1000 gives 0.25, and an empty table gives no answer rather than a
            // division by zero.
            if (n == -1) n = m_piAcces->xllHNbEnr(1, 1);
            if (n > 0) d = static_cast<double>(r) / static_cast<double>(n);
        }
    }
    // The key is moved into the map, so it must not be read after this line.
    m_mapStatRange.emplace(std::move(clCle), d);
    dSelectivite = d;
    return d != -1.0;
}

bool CTableInfo::bGetStatRange(CJoinPlanifier* pclPlan, int nColonne, int eOp, const CAny* pclValeur,
                               double& dSelectivite) {
    const CAny* pclMin = nullptr;
    const CAny* pclMax = nullptr;
    bool bMinInclus = false, bMaxInclus = false;
    // Turns a comparison into a range: equality on v becomes v to v with both ends included, while
    // a < 10 has no lower bound and an upper bound of 10 left out. Other operators return false
    // and are not cached.
    switch (eOp) {
        case OPEGAL:
        case OPEGALSOUPLE:
        case OPEGALTRESSOUPLE: pclMin = pclMax = pclValeur, bMinInclus = bMaxInclus = true; break;
        case OPINFERIEUR: pclMax = pclValeur; break;
        case OPINFERIEUREGAL: pclMax = pclValeur, bMaxInclus = true; break;
        case OPSUPERIEUR: pclMin = pclValeur; break;
        case OPSUPERIEUREGAL: pclMin = pclValeur, bMinInclus = true; break;
        default: return false;
    }
    __CCacheStatRange cl;
    cl.eOp = eOp;
    if (pclValeur) cl.clValeur1 = *pclValeur;
    cl.nColonne = nColonne;
    return _bStatRange(pclPlan, std::move(cl), pclMin, bMinInclus, pclMax, bMaxInclus, dSelectivite);
}

bool CTableInfo::bGetStatRange(CJoinPlanifier* pclPlan, int nColonne, const CAny* pclMin, const CAny* pclMax,
                               double& dSelectivite) {
    __CCacheStatRange cl;
    // This operator makes both bounds part of the cache key, so BETWEEN 1 AND 5 and BETWEEN 1 AND
    // 9 are stored apart.
    cl.eOp = OPBETWEEN;
    if (pclMin) cl.clValeur1 = *pclMin;
    if (pclMax) cl.clValeur2 = *pclMax;
    cl.nColonne = nColonne;
    return _bStatRange(pclPlan, std::move(cl), pclMin, true, pclMax, true, dSelectivite);
}
