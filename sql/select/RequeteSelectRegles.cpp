// Rewrites of a SELECT before it runs: UNION of parts over the same table
// into one statement whose WHERE ORs theirs, MIN and MAX of a key read as
// one record in key order, and the trivial count the engine answers from
// its count of records.
#include <algorithm>

#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/TabCaracOp.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/predicats/OpBetween.h"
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
    // The parts of an implicit union were split from one condition on
    // purpose: they are not merged back.
    if (m_tabUnion.empty() || m_bUnionAll || bUnionImplicite() || vnGetNbTable() != 1 || m_tabSousRequetesFrom.nGetNbElement() > 0 ||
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
    m_nPartiesDistinctes = 0;
}

bool CRequeteSelect::OptimiseMinMax(ITableManager* piGestionnaire, CRequeteSelect** ppclTelQuel) {
    if (ppclTelQuel) *ppclTelQuel = nullptr;
    if (nGetNbRubriqueGroupe() > 0 || vnGetNbTable() != 1 || !tabGetJointures().empty() || !piGestionnaire) return false;
    // HAVING tests the aggregate itself, and a partial result of the
    // statement's own (TOP, LIMIT, OFFSET) applies to its one row: neither
    // survives the read of one record, so such statements stay as written.
    if (pclGetHaving() || ePartiel() != eSELECTPARTIEL_AUCUN || !m_tabUnion.empty()) return false;
    constexpr int OP_MIN = 29, OP_MAX = 30, OP_EVERY = 156;
    int nItem = -1;
    for (int i = m_tabSelect.nGetNbElement() - 1; i >= 0; --i) {
        if (m_tabSelect.pclGet(i)->eGetTypeRubrique() != RUBRIQUE_AGREGAT) continue;
        if (nItem >= 0) return false;  // a second aggregate
        nItem = i;
    }
    if (nItem < 0) return false;
    CInfoSelect* pclItem = m_tabSelect.pclGet(nItem);
    COpExpression* pclAgregat = pclItem->pclGetExpression();
    const int eOp = pclAgregat ? pclAgregat->eGetOp() : -1;
    if (eOp != OP_MIN && eOp != OP_MAX && eOp != OP_EVERY) return false;
    unsigned nCurseur = 0;
    auto* pclArgument = dynamic_cast<COpColonne*>(pclAgregat->pclOperandeSuivant(nCurseur));
    if (!pclArgument || pclArgument->eGetOp() != OPCOL || !pclArgument->pclGetColonne()) return false;
    // The column must be a key of its table.
    const CColonne& clColonne = *pclArgument->pclGetColonne();
    const wchar_t* pszTable = clColonne.pszGetTable();
    if (!pszTable || !*pszTable) pszTable = m_tabFrom.pclGet(0)->pszGetNom();
    CXError clErreur(&gstMyModuleInfo28);
    ITableDesc* piDesc = piGestionnaire->vpiGetDescription(pszTable, &clErreur);
    if (!piDesc) return false;
    IItem* piRubrique = piDesc->piGetItem(clColonne.pszGetNom());
    const bool bCle = piRubrique && (piRubrique->dwGetFlags() & 0xF000) != 0;
    piDesc->vRelease();
    if (!bCle) return false;
    // One record read answers nothing when no record qualifies, where the
    // aggregate answers one row of NULL: the statement as written is kept
    // for that case.
    if (ppclTelQuel) *ppclTelQuel = xpclDuplique();
    // The aggregate's column, found before the item lets its expression go.
    CColonneAgregat* pclColonneAgregat = nullptr;
    for (CColonneAgregat* pcl : m_tabAgregats)
        if (pcl && static_cast<int>(pcl->eGetOp()) == eOp) pclColonneAgregat = pcl;
    // NULL keys are no values of the aggregate (the ascending key order
    // puts them first): the record read must hold one, so the condition
    // gets "column IS NOT NULL" (the key range then starts past them).
    COpExpression* pclNonNul = new COpNull(pclArgument->Duplique(0, 0), 1, this);
    pclNonNul->AddRef();
    if (COpExpression* pclWhere = pclGetWhere()) {
        auto* pclEt = new COpExpression(static_cast<eOPEXPRESSION>(OPAND), pclWhere, pclNonNul, this);
        pclNonNul->dwRelease();
        pclNonNul = pclEt;
        pclNonNul->AddRef();
    }
    pclNonNul->SetRequete(this);
    SetClauseWhere(pclNonNul);
    pclNonNul->dwRelease();
    // The item reads the column itself, under its name; one record in key
    // order answers.
    pclItem->DevientColonne(new CColonne(clColonne));
    AjouteSpecificationTri(nItem + 1, eOp == OP_MAX ? eTRI_DESCENDANT : eTRI_ASCENDANT, nullptr);
    clGetSelectPartiel().SetSelectPartiel(static_cast<eOPTIONSELECTPARTIEL>(1), 1, 0, 0);
    if (pclColonneAgregat) {
        m_tabAgregats.erase(std::find(m_tabAgregats.begin(), m_tabAgregats.end(), pclColonneAgregat));
        pclColonneAgregat->dwRelease();
    }
    return true;
}
