// The computed columns of a statement's result.
#include "sql/evaluables/ColonneCalcule.h"

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/expressions/CopieContexte.h"

// A null item is accepted: the base then gets no expression, both setters see null against null
// and do nothing, and the object stays empty. Otherwise the base prepares the item's expression
// and keeps a duplicate, while the statement is read from the item's own expression.
CColonneCalcule::CColonneCalcule(IDataAccessSqlOp* piAcces, CInfoSelect* pclItem)
    : CExpEvaluable(piAcces, pclItem ? pclItem->pclGetExpression() : nullptr, 1, 0, 0) {
    _SetItem(pclItem);
    COpExpression* pcl = pclItem ? pclItem->pclGetExpression() : nullptr;
    _SetRequete(pcl ? pcl->pclGetRequete() : nullptr);
}

CColonneCalcule::~CColonneCalcule() {
    _SetRequete(nullptr);
    _SetItem(nullptr);
}

// The new item is referenced before the old one is released, so an item reachable only through the
// old one survives the exchange. Passing null just drops the reference, which is how the
// destructor uses it.
void CColonneCalcule::_SetItem(CInfoSelect* pclItem) {
    if (pclItem == m_pclItem) return;
    if (pclItem) pclItem->AddRef();
    if (m_pclItem) m_pclItem->dwRelease();
    m_pclItem = pclItem;
}

void CColonneCalcule::_SetRequete(ICommandeForOp* piRequete) {
    if (piRequete == m_piRequete) return;
    if (piRequete) piRequete->vAddRef();
    if (m_piRequete) m_piRequete->vRelease();
    m_piRequete = piRequete;
}

void CColonneCalcule::vxCopyContext(CContext* pclContexte, CExpEvaluable* pclSource, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    CExpEvaluable::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // A source that is a plain evaluable has no item or statement to give, so only the base part
    // is copied.
    auto* pcl = dynamic_cast<CColonneCalcule*>(pclSource);
    if (!pcl) return;
    if (pcl->m_pclItem) {
        void* pCopie = nullptr;
        // The table is asked first, so an item already copied in this pass is shared by its users
        // instead of being copied twice.
        CInfoSelect* pclItem = pclTable->bGetElement(pcl->m_pclItem, &pCopie, nullptr)
                                   ? static_cast<CInfoSelect*>(pCopie)
                                   : static_cast<CInfoSelect*>(pcl->m_pclItem->vxpclCopyContextAlt(pclTable, piInfo,
                                                                                                  nOptions));
        _SetItem(pclItem);
    }
    if (pcl->m_piRequete) {
        ICommandeForOp* piRequete = nullptr;
        // A lookup that answers true but yields a null pointer counts as not found, and the
        // statement is copied.
        if (!pcl->m_piRequete->bGetInterfaceHashReference(&piRequete, pclTable, nOptions) || !piRequete)
            piRequete = pcl->m_piRequete->vxpiCopyContext(pclTable, piInfo, nOptions);
        _SetRequete(piRequete);
    }
}

CExpEvaluable* CColonneCalcule::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CColonneCalcule(), pclContexte, this, pclTable, piInfo, nOptions);
}
