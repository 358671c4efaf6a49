// Restrictions: their record, the OR-candidate test, and the flattening of
// AND and OR chains the splitting into conjuncts uses.
#include "sql/planner/Restriction.h"

#include "sql/expressions/OpExpression.h"
#include "sql/planner/JoinSelectivity.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/predicats/OpBetween.h"

// Builds the restrictions of the join planner and finds the ORs it may compute as a union of two
// branches. Each restriction holds one counted reference on its expression, which the destructor
// gives back, and is registered with the planner when it is made. A cheap test at creation sets
// the OR-candidate flag; bHasUsefullJoinOr later does the real split and clears the flag when that
// leads nowhere. The split regroups the disjuncts by the tables they read, and
// pclGetDuplicateSplit makes the restriction of a branch or of its complement.
CRestriction::~CRestriction() {
    if (m_pclExpression) m_pclExpression->dwRelease();
}

CRestriction* CRestriction::pclMakeRestrictInfo(CJoinPlanifier* pclPlan, COpExpression* e, int bPushedDown,
                                                 int bDelayed, int bConstant, CDynamicBitSet& clRequired,
                                                 CDynamicBitSet& clNullable, int bOrCandidate) {
    auto* r = pclPlan->clGetRegion().pclNouveau<CRestriction>();
    r->m_pclExpression = e;
    e->AddRef();
    pclPlan->RegisterRestriction(r);
    if (bOrCandidate) {
        int bStop = 0;
        r->m_bOrCandidate = __bHasClauseOrOnDifferentTable(e, 0, bStop) ? 1 : 0;
    }
    r->m_bPushedDown = bPushedDown;
    r->m_bDelayed = bDelayed;
    r->m_bConstant = bConstant;
    r->m_clNullableTables = clNullable;
    r->m_clClauseTables = CDynamicBitSet(e->clGetTables());
    r->m_clRequiredTables = clRequired.IsEmpty() ? r->m_clClauseTables : clRequired;
    return r;
}

// Walks down left operands by recursion and right operands by the loop. "a.x = 1 OR b.y = 2"
// answers true since its sides read different tables; "a.x = b.x OR a.y = b.y" answers false, both
// sides reading the same two. bDansOr is set below an OR, where an AND over several tables ends
// that branch instead of being searched.
bool CRestriction::__bHasClauseOrOnDifferentTable(const COpExpression* e, int bDansOr, int& bStop) {
    for (;;) {
        if (!e) return false;
        const int nTables = e->clGetTables().nGetNbBit();
        if (e->eGetOp() == OPOR) {
            if (nTables != 1 && nTables != 2) {
                // An OR over no table or more than two ends the whole search: bStop carries this
                // up through the callers, so conjuncts further right are not looked at.
                bStop = 1;
                return false;
            }
            if (nTables == 1) return false;
            const COpExpression* a = e->pclGetOperande1();
            const COpExpression* b = e->pclGetOperande2();
            if (a && b && a->qwGetTables() != b->qwGetTables()) return true;
            if (__bHasClauseOrOnDifferentTable(a, 1, bStop)) return true;
            if (bStop) return false;
            e = b;
            bDansOr = 1;
            continue;
        }
        if (nTables <= 1) return false;
        if (bDansOr || e->eGetOp() != OPAND) return false;
        if (__bHasClauseOrOnDifferentTable(e->pclGetOperande1(), 0, bStop)) return true;
        if (bStop) return false;
        e = e->pclGetOperande2();
    }
}

namespace {

// The entries are borrowed: no reference is taken, so they live only as long as the tree of e. A
// null operand adds nothing.
void Aplatit(std::vector<COpExpression*>& tab, COpExpression* e, int eOp) {
    if (!e) return;
    if (e->eGetOp() != eOp) {
        tab.push_back(e);
        return;
    }
    Aplatit(tab, e->pclGetOperande1(), eOp);
    Aplatit(tab, e->pclGetOperande2(), eOp);
}

COpExpression* pclRefait(const std::vector<COpExpression*>& tab, size_t n, int eOp) {
    if (n >= tab.size()) return nullptr;
    if (n + 1 == tab.size()) {
        tab[n]->AddRef();
        return tab[n];
    }
    // The tail is built first, so x, y, z gives x op (y op z). The new node holds its own
    // reference on the tail, which is why the one returned by the recursion is released once the
    // node exists.
    COpExpression* pclReste = pclRefait(tab, n + 1, eOp);
    auto* pcl = new COpExpression(static_cast<eOPEXPRESSION>(eOp), tab[n], pclReste, tab[n]->pclGetRequete());
    pcl->AddRef();
    pclReste->dwRelease();
    // The node's table set comes from these calls; the grouping and splitting of ORs compare those
    // sets.
    pcl->AjouteTableColonne(tab[n]);
    pcl->AjouteTableColonne(pcl->pclGetOperande2());
    return pcl;
}

}  // namespace

void FlattenOr(std::vector<COpExpression*>& tab, COpExpression* e) { Aplatit(tab, e, OPOR); }
void FlattenAnd(std::vector<COpExpression*>& tab, COpExpression* e) { Aplatit(tab, e, OPAND); }
COpExpression* pclUnFlattenOr(const std::vector<COpExpression*>& tab, size_t n) { return pclRefait(tab, n, OPOR); }
COpExpression* pclUnFlattenAnd(const std::vector<COpExpression*>& tab, size_t n) {
    return pclRefait(tab, n, OPAND);
}

// ---- OR expansion ----

void FlattenOr_Table(std::vector<COpExpression*>& tab, COpExpression* e) {
    const auto ajoute = [&tab](COpExpression* p) {
        p->AddRef();
        tab.push_back(p);
    };
    if (e->eGetOp() != OPOR || !e->pclGetOperande1() || !e->pclGetOperande2()) {
        ajoute(e);
        return;
    }
    COpExpression* a = e->pclGetOperande1();
    COpExpression* b = e->pclGetOperande2();
    const bool bMemes = a->qwGetTables() == b->qwGetTables();
    // An OR stays whole when both sides read the same tables and neither is an OR, or when it
    // reads one table. (a1 OR b1) OR (a2 OR b2) has equal sets on both sides but is still opened,
    // giving a1, b1, a2, b2, which FusionOr_Table then merges into a1 OR a2 and b1 OR b2.
    if ((bMemes && a->eGetOp() != OPOR && b->eGetOp() != OPOR) || (bMemes && e->bTableUnique())) {
        ajoute(e);
        return;
    }
    for (COpExpression* p : {a, b}) {
        if (p->eGetOp() == OPOR) FlattenOr_Table(tab, p);
        else ajoute(p);
    }
}

void FusionOr_Table(std::vector<COpExpression*>& tab) {
    for (size_t i = 0; i < tab.size(); ++i)
        for (size_t j = i + 1; j < tab.size();) {
            if (tab[j]->qwGetTables() != tab[i]->qwGetTables()) {
                ++j;
                continue;
            }
            auto* pcl = new COpExpression(OPOR, tab[i], tab[j], tab[i]->pclGetRequete());
            pcl->AddRef();
            pcl->AjouteTableColonne(tab[i]);
            pcl->AjouteTableColonne(tab[j]);
            // The merged node keeps both operands alive, so the references of the array can go;
            // the array now owns the one on pcl.
            tab[i]->dwRelease();
            tab[j]->dwRelease();
            tab[i] = pcl;
            // j is not advanced: the erase moves the next entry into its place. The merged entry
            // reads the same tables as before, so the comparisons already made for i still hold.
            tab.erase(tab.begin() + static_cast<long>(j));
        }
}

bool CRestriction::__bSplitClauseOr(COpExpression* e, COpExpression** ppA, COpExpression** ppB,
                                    COpExpression** ppReste) {
    std::vector<COpExpression*> tabConj;
    if (e->eGetOp() == OPAND) FlattenAnd(tabConj, e);
    else tabConj.push_back(e);
    for (size_t k = 0; k < tabConj.size(); ++k) {
        COpExpression* K = tabConj[k];
        if (K->eGetOp() != OPOR) continue;
        std::vector<COpExpression*> tabGroupes;
        FlattenOr_Table(tabGroupes, K);
        FusionOr_Table(tabGroupes);
        const bool bChoisi = tabGroupes.size() == 2 && tabGroupes[0]->qwGetTables() != K->qwGetTables() &&
                             tabGroupes[1]->qwGetTables() != K->qwGetTables();
        if (!bChoisi) {
            for (COpExpression* p : tabGroupes) p->dwRelease();
            continue;
        }
        *ppA = tabGroupes[0];
        *ppB = tabGroupes[1];
        std::vector<COpExpression*> tabAutres;
        for (size_t j = 0; j < tabConj.size(); ++j)
            if (j != k) tabAutres.push_back(tabConj[j]);
        if (!tabAutres.empty()) *ppReste = pclUnFlattenAnd(tabAutres, 0);
        return true;
    }
    return false;
}

bool CRestriction::__bNeedUnionForAN(CJoinPlanifier* pclPlan, COpExpression* a, COpExpression* b) {
    return pclPlan->bUseAN(a->clGetTables()) || pclPlan->bUseAN(b->clGetTables());
}

bool CRestriction::__bOrExpansionUsefull(CJoinPlanifier* pclPlan, COpExpression* a, COpExpression* b) {
    const double sa = CJoinSelectivity::dClauseSelectivity(pclPlan, a, a->clGetTables());
    const double sb = CJoinSelectivity::dClauseSelectivity(pclPlan, b, b->clGetTables());
    // Selectivities of 0.3 and 0.6 pass, 0.5 and 0.5 do not. Written as a negation, the test also
    // refuses a NaN.
    if (!(sa + sb < 1.0)) return false;
    for (COpExpression* p : {a, b}) {
        CDynamicBitSet clTables(p->clGetTables()), clNullable;
        pclPlan->bCheckOuterJoinDelay(clTables, clNullable, m_bPushedDown);
        // A branch that, after the outer join check, still needs all the tables the whole
        // restriction requires could not be applied any earlier, so splitting gains nothing.
        if (clTables == m_clRequiredTables) return false;
    }
    return true;
}

bool CRestriction::bHasUsefullJoinOr(CJoinPlanifier* pclPlan, COpExpression** ppA, COpExpression** ppB,
                                     COpExpression** ppReste, int* pbUnion) {
    *ppA = *ppB = *ppReste = nullptr;
    *pbUnion = 0;
    if (!m_bOrCandidate) return false;
    if (__bSplitClauseOr(m_pclExpression, ppA, ppB, ppReste)) {
        *pbUnion = __bNeedUnionForAN(pclPlan, *ppA, *ppB) ? 1 : 0;
        // A union needed for an external connection is accepted without weighing its selectivity.
        if (*pbUnion || __bOrExpansionUsefull(pclPlan, *ppA, *ppB)) return true;
    }
    // A split that was found but rejected still holds references; they are released here and the
    // outputs set back to null, so the caller owns something only on true.
    for (COpExpression** pp : {ppA, ppB, ppReste}) {
        if (*pp) (*pp)->dwRelease();
        *pp = nullptr;
    }
    m_bOrCandidate = 0;
    return false;
}

// The three table sets stay empty here; each caller fills them with its own translation.
CRestriction* CRestriction::_pclCopieDrapeaux(CJoinPlanifier* pclPlan, COpExpression* e) const {
    auto* r = pclPlan->clGetRegion().pclNouveau<CRestriction>();
    r->m_pclExpression = e;
    e->AddRef();
    pclPlan->RegisterRestriction(r);
    r->m_bPushedDown = m_bPushedDown;
    r->m_bDelayed = m_bDelayed;
    r->m_bConstant = m_bConstant;
    r->m_bOrCandidate = m_bOrCandidate;
    return r;
}

CRestriction* CRestriction::pclGetDuplicate(CJoinPlanifier* pclPlan, const CDynamicBitSet& S, const CMapCopie& map) {
    if (!m_clClauseTables.IsOverlap(S)) return nullptr;
    // The copy shares the same expression, with one more reference; only the table sets are
    // translated to the copies.
    CRestriction* r = _pclCopieDrapeaux(pclPlan, m_pclExpression);
    ConvertTableSet(r->m_clClauseTables, m_clClauseTables, &map);
    ConvertTableSet(r->m_clNullableTables, m_clNullableTables, &map);
    ConvertTableSet(r->m_clRequiredTables, m_clRequiredTables, &map);
    return r;
}

namespace {

// (NOT e) OR (e IS NULL), a new tree with one reference for the caller.
COpExpression* pclPasVrai(COpExpression* e) {
    COpExpression* pclNon = e->Duplique(0, 0);
    pclNon->AddRef();
    COpExpression* pclOu = nullptr;
    try {
        pclNon->vNegation();
        // A second copy of e is needed, since vNegation has changed the first in place.
        COpExpression* pclCopie = e->Duplique(0, 0);
        auto* pclInconnu = new COpNull(pclCopie, 0, e->pclGetRequete());
        pclInconnu->AjouteTableColonne(pclCopie);
        pclOu = new COpExpression(OPOR, pclNon, pclInconnu, e->pclGetRequete());
        pclOu->AddRef();
        pclOu->AjouteTableColonne(pclNon);
        pclOu->AjouteTableColonne(pclInconnu);
    } catch (...) {
        pclNon->dwRelease();
        throw;
    }
    pclNon->dwRelease();
    return pclOu;
}

}  // namespace

CRestriction* CRestriction::pclGetDuplicateSplit(CJoinPlanifier* pclPlan, COpExpression* e, const CDynamicBitSet& S,
                                                 const CDynamicBitSet* pclCible, const CMapDoublons& mapDoublons,
                                                 const CMapCopie& map, int bNegation) {
    if (!m_clClauseTables.IsOverlap(S)) return nullptr;
    CRestriction* r = nullptr;
    if (bNegation) {
        // The second branch takes the rows where e is not true: NOT e, or e
        // unknown (NOT e alone would lose the rows where e is NULL, which
        // the OR selects through its other side).
        COpExpression* pclNon = pclPasVrai(e);
        try {
            r = _pclCopieDrapeaux(pclPlan, pclNon);
        } catch (...) {
            pclNon->dwRelease();
            throw;
        }
        // The restriction took its own reference, so the one from pclPasVrai is given back, as on
        // the failure path above.
        pclNon->dwRelease();
        // The complement keeps the table sets of the whole restriction, translated by the map,
        // whereas the other branch works them out from e alone.
        ConvertTableSet(r->m_clClauseTables, m_clClauseTables, &map);
        ConvertTableSet(r->m_clNullableTables, m_clNullableTables, &map);
        ConvertTableSet(r->m_clRequiredTables, m_clRequiredTables, &map);
    } else {
        r = _pclCopieDrapeaux(pclPlan, e);
        const CDynamicBitSet& clCible = pclCible ? *pclCible : S;
        const CDynamicBitSet clTablesE(e->clGetTables());
        ConvertTableSet(r->m_clClauseTables, clTablesE, mapDoublons, clCible);
        // w starts as the tables e reads and, after the check, serves as the required set, so the
        // check must come before both conversions below. clTablesE stays apart so that the clause
        // tables remain those e itself reads.
        CDynamicBitSet w = clTablesE, clNullable;
        pclPlan->bCheckOuterJoinDelay(w, clNullable, m_bPushedDown);
        ConvertTableSet(r->m_clNullableTables, clNullable, mapDoublons, clCible);
        ConvertTableSet(r->m_clRequiredTables, w, mapDoublons, clCible);
    }
    // Cleared on this restriction only, after the flags were copied; a call that returned null at
    // the overlap test leaves it unchanged.
    m_bOrCandidate = 0;
    return r;
}
