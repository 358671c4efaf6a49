// Rewrites of a SELECT before it runs: UNION of parts over the same table
// into one statement whose WHERE ORs theirs, and the trivial count the
// engine answers from its count of records.
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"

namespace {

// The aggregate operators this file looks at.
constexpr int OP_COUNT = 31;
// The kind of a SELECT item that is an aggregate.
constexpr int RUBRIQUE_AGREGAT = 2;

}  // namespace

bool CRequeteSelect::bCountTrivial() {
    if (pclGetWhere() || pclGetHaving() || nGetNbRubriqueGroupe() > 0 || vnGetNbTable() > 1) return false;
    if (m_tabSelect.nGetNbElement() != 1 || m_tabAgregats.size() != 1) return false;
    CInfoSelect* pcl = m_tabSelect.pclGet(0);
    if (!pcl || pcl->eGetTypeRubrique() != RUBRIQUE_AGREGAT || !pcl->pclGetExpression() ||
        pcl->pclGetExpression()->eGetOp() != OP_COUNT)
        return false;
    // The option of the aggregate's column: 0 DISTINCT.
    CColonneAgregat* pclAgregat = m_tabAgregats[0];
    return pclAgregat && pclAgregat->eGetOp() == OP_COUNT && pclAgregat->eGetOption() != 0;
}

bool CRequeteSelect::__bUnionOptimisable() {
    if (m_tabUnion.empty() || m_bUnionAll || vnGetNbTable() != 1 || m_tabSousRequetesFrom.nGetNbElement() > 0 ||
        !m_tabAgregats.empty() || pclGetHaving() || nGetNbRubriqueGroupe() > 0)
        return false;
    CInfoFrom* pclTable = m_tabFrom.pclGet(0);
    if (!pclTable || pclTable->bEstSousRequete()) return false;
    for (int i = 0; i < m_tabSelect.nGetNbElement(); ++i)
        if (m_tabSelect.pclGet(i)->eGetTypeRubrique() == RUBRIQUE_AGREGAT) return false;
    for (CRequeteSelect* pcl : m_tabUnion) {
        if (!pcl->m_tabUnion.empty() || pcl->vnGetNbTable() != 1 || pcl->m_tabSousRequetesFrom.nGetNbElement() > 0 ||
            !pclTable->bSameTable(pcl->m_tabFrom.pclGet(0)) || !m_tabSelect.bEstEgal(pcl->m_tabSelect) ||
            pcl->pclGetHaving() || pcl->nGetNbRubriqueGroupe() > 0 || !pcl->m_tabAgregats.empty())
            return false;
    }
    return true;
}

void CRequeteSelect::vOptimiseUnion(ITableManager*) {
    if (!__bUnionOptimisable()) return;
    bool bToutesWhere = pclGetWhere() != nullptr;
    for (CRequeteSelect* pcl : m_tabUnion) bToutesWhere = bToutesWhere && pcl->pclGetWhere();
    if (bToutesWhere) {
        COpExpression* pclOu = pclGetWhere();
        pclOu->AddRef();
        for (CRequeteSelect* pcl : m_tabUnion) {
            auto* pclNouveau = new COpExpression(static_cast<eOPEXPRESSION>(OPOR), pclOu, pcl->pclGetWhere(), this);
            pclNouveau->AddRef();
            pclOu->dwRelease();
            pclOu = pclNouveau;
            // The part's sub-queries of its condition now belong here.
            for (auto it = pcl->m_tabOpSousRequetes.rbegin(); it != pcl->m_tabOpSousRequetes.rend(); ++it)
                m_tabOpSousRequetes.push_back(*it);
            pcl->m_tabOpSousRequetes.clear();
        }
        pclOu->SetRequete(this);
        SetClauseWhere(pclOu);
        pclOu->dwRelease();
    } else {
        // A part without condition takes every record.
        SetClauseWhere(nullptr);
    }
    SetDistinct(true);
    for (CRequeteSelect* pcl : m_tabUnion) {
        pcl->vTerm(1);
        pcl->dwRelease();
    }
    m_tabUnion.clear();
}
