// Costs and row estimates of the planner's paths: a table read, nested
// loops of each kind (a FULL join as a LEFT join plus the unmatched rows of
// the other side), and the choice a union path makes between the direct
// form and its two branches.
#include "sql/planner/Path.h"

#include <algorithm>
#include <cstdint>

#include "sql/planner/JoinInfo.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/JoinSelectivity.h"
#include "sql/planner/Restriction.h"
#include "sql/planner/detail/OptionsJointure.h"

// A mark made of all ones, meant to be compared and never followed. It is not null, so code that
// tests only for null would take a union path for a join.
CPath* const CPath::CHEMIN_UNION = reinterpret_cast<CPath*>(~uintptr_t{0});

using planner_detail::bExterne;

namespace {

// Keeps the order of arrival and compares by pointer, so one restriction held by both inputs of a
// join counts once in the selectivity.
void Ajoute(std::vector<CRestriction*>& tab, CRestriction* pcl) {
    if (std::find(tab.begin(), tab.end(), pcl) == tab.end()) tab.push_back(pcl);
}

}  // namespace

void CPath::GetCost(CJoinPlanifier* pclPlan, double& dCout, double& dLignes, double dBorne,
                    const std::vector<CRestriction*>* ptab, int bDecide) {
    const bool bSans = !ptab || ptab->empty();
    // A cached cost is returned whatever dBorne is, even above it, so callers compare the answer
    // with their bound themselves.
    if (bSans && m_dCout != DBL_MAX) {
        dCout = m_dCout;
        dLignes = m_dLignes;
        return;
    }
    if (!m_pclGauche) {
        auto* pclTable = static_cast<CTableInfo*>(m_pclRelation);
        const double dBase = pclTable->dGetBaseCost();
        dCout = dLignes = dBase;
        if (!bSans) {
            // A table's cost and rows are the same number. With 10000 records and a base cost of
            // 500, a selectivity of 0.01 gives 100, while 0.2 would give 2000 and is held at 500:
            // added restrictions never make the read dearer.
            const double s = CJoinSelectivity::dClauseSelectivity(pclPlan, *ptab, pclTable->clGetTableBit()) *
                             static_cast<double>(pclTable->llGetNbRec());
            dCout = dLignes = s > dBase ? dBase : s;
        }
    } else if (bUnion()) {
        static_cast<CUnionPath*>(this)->__GetCostUnion(pclPlan, dBorne, bSans ? nullptr : ptab, bDecide, dCout,
                                                        dLignes);
    } else {
        auto* pclJ = static_cast<CJoinPath*>(this);
        const std::vector<CRestriction*>* p = bSans ? nullptr : ptab;
        if (pclJ->m_eOption == 1) {
            double ca = DBL_MAX, ra = DBL_MAX, cb = DBL_MAX, rb = DBL_MAX;
            pclJ->__GetCostSimpleNestedJoin(pclPlan, 3, m_pclGauche, pclJ->m_pclDroite, dBorne, p, bDecide, ca, ra);
            pclJ->__GetCostSimpleNestedJoin(pclPlan, 5, pclJ->m_pclDroite, m_pclGauche, dBorne, p, bDecide, cb, rb);
            // When either half fails, the join has no cost and dLignes keeps the value the caller
            // gave it. Callers must look at the cost before they use the rows.
            if (ca > dBorne || ca == DBL_MAX || cb > dBorne || cb == DBL_MAX) {
                dCout = DBL_MAX;
            } else {
                dCout = ca + cb;
                dLignes = std::max(ra, rb);
            }
        } else {
            pclJ->__GetCostSimpleNestedJoin(pclPlan, pclJ->m_eOption, m_pclGauche, pclJ->m_pclDroite, dBorne, p,
                                            bDecide, dCout, dLignes);
        }
    }
    // Results under extra restrictions belong to one parent and are not kept. DBL_MAX also means
    // "not computed", so a path given up under a tight bound is computed afresh when asked again.
    if (bSans) {
        m_dCout = dCout;
        m_dLignes = dLignes;
    }
}

void CPath::__GetPhysicalTableId(uint64_t& nTables) const {
    // Bits are added to nTables and none is cleared, which lets the recursion gather both inputs
    // of a join into one set; the first caller starts from 0.
    if (!m_pclGauche) {
        const CFixedBitSet<64u>& cl = static_cast<const CTableInfo*>(m_pclRelation)->clGetTableBit();
        nTables |= cl.dwGetMot(0) | (uint64_t{cl.dwGetMot(1)} << 32);
    } else if (bUnion()) {
        // Every list covers the same tables; a committed decision may have
        // emptied the direct one.
        const auto* pclU = static_cast<const CUnionPath*>(this);
        const CPath* p = pclU->m_clDirect.pclTete ? pclU->m_clDirect.pclTete
                         : pclU->m_clPremier.pclTete ? pclU->m_clPremier.pclTete
                                                     : pclU->m_clSecond.pclTete;
        if (p) p->__GetPhysicalTableId(nTables);
    } else {
        m_pclGauche->__GetPhysicalTableId(nTables);
        static_cast<const CJoinPath*>(this)->m_pclDroite->__GetPhysicalTableId(nTables);
    }
}

bool CJoinPath::bDeepLeft() const {
    return m_pclDroite && m_pclDroite->m_pclRelation->clGetTables().eGetNoOneMulti() == 1;
}

bool CJoinPath::bEquivalent(const CJoinPath& cl) const {
    // x = ((P, Q), R) and y = (P, (Q, R)).
    const auto bAssocie = [](const CJoinPath& x, const CJoinPath& y) {
        // bJointure is false for a table and for a union path, so the casts below only meet real
        // joins.
        if (!x.m_pclGauche || !x.m_pclGauche->bJointure() || !y.m_pclDroite || !y.m_pclDroite->bJointure())
            return false;
        const auto* pclXG = static_cast<const CJoinPath*>(x.m_pclGauche);
        const auto* pclYD = static_cast<const CJoinPath*>(y.m_pclDroite);
        return pclXG->m_pclGauche == y.m_pclGauche && pclXG->m_pclDroite == pclYD->m_pclGauche &&
               x.m_pclDroite == pclYD->m_pclDroite;
    };
    return bAssocie(*this, cl) || bAssocie(cl, *this);
}

void CJoinPath::HasFutureCondition(int& bGauche, int& bDroite) const {
    // The flags are only ever raised, never cleared: the caller sets them to 0 first. A join that
    // lacks an input leaves them as they were.
    if (!m_pclGauche || !m_pclDroite) return;
    const CDynamicBitSet& clG = m_pclGauche->m_pclRelation->clGetTables();
    const CDynamicBitSet& clD = m_pclDroite->m_pclRelation->clGetTables();
    for (CRestriction* r : m_pclRelation->tabGetJoinClauses()) {
        if (r->clGetClauseTables().IsOverlap(clG)) bGauche = 1;
        if (r->clGetClauseTables().IsOverlap(clD)) bDroite = 1;
        if (bGauche && bDroite) return;
    }
}

void CJoinPath::__GetCostSimpleNestedJoin(CJoinPlanifier* pclPlan, int eOption, CPath* pclExterne,
                                          CPath* pclInterne, double dBorne,
                                          const std::vector<CRestriction*>* ptabParent, int bDecide, double& dCout,
                                          double& dLignes) const {
    // The join's own restrictions: those of both inputs that need no table
    // outside this path.
    std::vector<CRestriction*> tabJR;
    const CDynamicBitSet& clIci = m_pclRelation->clGetTables();
    // The path's own two inputs are read here, not pclExterne and pclInterne, so the swapped call
    // for the second half of a FULL join finds the same restrictions in the same order.
    for (CPath* p : {m_pclGauche, m_pclDroite})
        for (CRestriction* r : p->m_pclRelation->tabGetJoinClauses())
            if (r->clGetRequiredTables().IsSubSet(clIci)) Ajoute(tabJR, r);
    if (bExterne(eOption))
        tabJR.erase(std::remove_if(tabJR.begin(), tabJR.end(), [](CRestriction* r) { return r->bPushedDown(); }),
                    tabJR.end());
    const CDynamicBitSet& clInterne = pclInterne->m_pclRelation->clGetTables();
    std::vector<CRestriction*> tabExterne, tabInterne = tabJR;
    if (ptabParent) {
        for (CRestriction* r : *ptabParent) {
            if ((eOption != 1 && eOption != 2 && !r->clGetClauseTables().IsOverlap(clInterne)) ||
                !r->clGetRequiredTables().IsOverlap(clInterne))
                tabExterne.push_back(r);
            else if (eOption == 0 || eOption == 4)
                tabInterne.push_back(r);
        }
    }
    double oc = DBL_MAX, orw = DBL_MAX;
    // The outer input is costed first because its cost and rows fix what may still be spent on the
    // inner one.
    pclExterne->GetCost(pclPlan, oc, orw, dBorne, tabExterne.empty() ? nullptr : &tabExterne, bDecide);
    if (oc > dBorne) {
        dCout = DBL_MAX;
        return;
    }
    double ic = DBL_MAX, ir = DBL_MAX;
    // Kind 5 charges each outer row the inner cost per inner row. With ic 1000, ir 50, orw 10 and
    // oc 10, the cost is 1000 * 10 / 50 + 10 = 210 for 10 rows. The inner input is costed without
    // a bound, since its total is divided afterwards and may well exceed dBorne.
    if (eOption == 5) {
        pclInterne->GetCost(pclPlan, ic, ir, DBL_MAX, tabInterne.empty() ? nullptr : &tabInterne, bDecide);
        if (ic == DBL_MAX) {
            dCout = DBL_MAX;
            return;
        }
        // An inner input estimated at no row: each outer row still costs one
        // read of it (no division by zero).
        dCout = ir > 0 ? ic * orw / ir + oc : ic * orw + oc;
        dLignes = orw;
        return;
    }
    // What is left of the bound is shared among the outer rows, as each one reads the inner input
    // again. With a bound of 100, oc 20 and orw 40, one inner read may cost 2. No outer rows, or
    // no bound, leaves the inner input unlimited and avoids a division by zero.
    const double dBorneInterne = dBorne < DBL_MAX && oc <= dBorne && orw > 0 ? (dBorne - oc) / orw : DBL_MAX;
    pclInterne->GetCost(pclPlan, ic, ir, dBorneInterne, tabInterne.empty() ? nullptr : &tabInterne, bDecide);
    if (ic == DBL_MAX) {
        dCout = DBL_MAX;
        return;
    }
    // Continuing with ic 2, the cost is 2 * 40 + 20 = 100. With ir 0.5 the estimate is 20 rows,
    // but kind 3 raises it to 40, because each outer row comes out at least once, matched or not.
    dCout = ic * orw + oc;
    dLignes = ir * orw;
    if (eOption == 3) dLignes = std::max(dLignes, orw);
}

CPath* __GetCostBranchUnion(CJoinPlanifier* pclPlan, const CListeChemins& cl, double dBorne,
                            const std::vector<CRestriction*>* ptab, int bDecide, double& dCout, double& dLignes) {
    // An empty list, or one where no path has a cost, returns null with DBL_MAX in both results.
    dCout = dLignes = DBL_MAX;
    CPath* pclMeilleur = nullptr;
    for (CPath* p = cl.pclTete; p; p = p->m_pclSuivant) {
        double c = DBL_MAX, r = DBL_MAX;
        p->GetCost(pclPlan, c, r, dBorne, ptab, bDecide);
        if (c < dCout) {
            dCout = c;
            dLignes = r;
            pclMeilleur = p;
            // Each better path tightens the bound, so joins and unions later in the list can stop
            // early. On a tie the earlier path stays.
            dBorne = c;
        }
    }
    return pclMeilleur;
}

void CUnionPath::__GetCostUnion(CJoinPlanifier* pclPlan, double dBorne, const std::vector<CRestriction*>* ptab,
                                int bDecide, double& dCout, double& dLignes) {
    double c1, r1, c2, r2, c3 = DBL_MAX, r3 = DBL_MAX;
    __GetCostBranchUnion(pclPlan, m_clDirect, dBorne, ptab, bDecide, c1, r1);
    // The first branch is useful only if it alone costs no more than the direct form, hence the
    // smaller of the two bounds.
    __GetCostBranchUnion(pclPlan, m_clPremier, std::min(dBorne, c1), ptab, bDecide, c2, r2);
    if (c1 == DBL_MAX && c2 == DBL_MAX) {
        dCout = DBL_MAX;
        return;
    }
    bool bDirect = c2 > c1;
    if (!bDirect) {
        // The second branch gets what the first has left: with a bound of 80, c1 100 and c2 30, it
        // may cost 50.
        __GetCostBranchUnion(pclPlan, m_clSecond, std::min(dBorne, c1) - c2, ptab, bDecide, c3, r3);
        if (c1 == DBL_MAX && c3 == DBL_MAX) {
            dCout = DBL_MAX;
            return;
        }
        // On a tie the union is kept: 30 + 70 against a direct cost of 100 takes the branches, as
        // pclUnion does with the same figures.
        bDirect = c3 > c1 || c2 + c3 > c1;
    }
    if (bDirect) {
        dCout = c1;
        dLignes = r1;
        // Deciding empties the losing lists for good. Code that walks a union path afterwards must
        // accept an empty direct list or two empty branches.
        if (bDecide) m_clPremier = m_clSecond = CListeChemins{};
    } else {
        dCout = c2 + c3;
        // The branch estimates are added up, with nothing taken off for a row that both might
        // deliver.
        dLignes = r2 + r3;
        if (bDecide) m_clDirect = CListeChemins{};
    }
}
