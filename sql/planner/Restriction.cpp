// Restrictions: their record, the OR-candidate test, and the flattening of
// AND and OR chains the splitting into conjuncts uses.
#include "sql/planner/Restriction.h"

#include "sql/expressions/OpExpression.h"
#include "sql/planner/JoinPlanifier.h"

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

bool CRestriction::__bHasClauseOrOnDifferentTable(const COpExpression* e, int bDansOr, int& bStop) {
    for (;;) {
        if (!e) return false;
        const int nTables = e->clGetTables().nGetNbBit();
        if (e->eGetOp() == OPOR) {
            if (nTables != 1 && nTables != 2) {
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
    COpExpression* pclReste = pclRefait(tab, n + 1, eOp);
    auto* pcl = new COpExpression(static_cast<eOPEXPRESSION>(eOp), tab[n], pclReste, tab[n]->pclGetRequete());
    pcl->AddRef();
    pclReste->dwRelease();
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
