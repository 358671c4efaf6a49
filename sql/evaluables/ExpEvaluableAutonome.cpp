/*
 * Makes an expression that belongs to no statement evaluable, by giving it a command of its own
 * and pointing its nodes at that command. A constructor adopts the expression and creates the
 * command; bVerifieEtInitialise then checks the tree, computes its digits and binds it when it
 * gets an access, and bEvalue resets the command's virtual machine before each evaluation. A
 * context copy rebuilds the same pair, with the copied nodes redirected to the copied command. The
 * nodes hold no reference on the command, so it must outlive the expression.
 */
#include "sql/evaluables/ExpEvaluableAutonome.h"

#include <memory>

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/CommandeExpression.h"
#include "sql/requetes/CorrecteurSql.h"

CExpEvaluableAutonome::CExpEvaluableAutonome(INQDataSourceDescription* piSource, IDescriptionConnexion* piConnexion,
                                             COpExpression* pclExpression, bool bFlag)
    : CExpEvaluable(pclExpression, 0) {
    _SetCommande(new CCommandeExpression(piConnexion, piSource, bFlag));
    // The command must exist before this call, which changes the caller's own nodes, since the
    // base constructor used here makes no duplicate.
    if (m_pclExpression) m_pclExpression->SetRequete(m_pclCommande);
}

CExpEvaluableAutonome::CExpEvaluableAutonome(IFichierGenerique* piFichier, COpExpression* pclExpression)
    : CExpEvaluable(pclExpression, 0) {
    _SetCommande(new CCommandeExpressionEdition(piFichier));
    if (m_pclExpression) m_pclExpression->SetRequete(m_pclCommande);
}

CExpEvaluableAutonome::~CExpEvaluableAutonome() {
    // The nodes do not count their statement: the expression goes first.
    _SetExpression(nullptr);
    // The base destructor clears the expression once more, finds it already null and does nothing.
    _SetCommande(nullptr);
}

void CExpEvaluableAutonome::_SetCommande(CCommandeExpression* pcl) {
    if (pcl == m_pclCommande) return;
    if (pcl) pcl->vAddRef();
    if (m_pclCommande) m_pclCommande->vRelease();
    m_pclCommande = pcl;
}

// The base passes this command to the size, enumeration and combination queries.
ICommandeForOp* CExpEvaluableAutonome::_piGetRequetePropre() const { return m_pclCommande; }

bool CExpEvaluableAutonome::bEvalue(CAny* pclResultat) {
    if (m_pclCommande) m_pclCommande->ResetVM();
    return CExpEvaluable::bEvalue(pclResultat);
}

bool CExpEvaluableAutonome::bVerifieEtInitialise(CCorrecteurSql* pclCorrecteur, IDataAccessSqlOp* piAcces) {
    // With no expression the answer is true and nothing is done: a given access is not even
    // stored.
    if (!m_pclExpression) return true;
    // A failed check stops before the digits are computed and before any binding.
    if (!m_pclExpression->bVerifie(pclCorrecteur, 0)) return false;
    m_pclExpression->InitializeIntegerAndDecimalPart(pclCorrecteur, m_pclCommande, piAcces);
    if (piAcces) xInit(piAcces);
    return true;
}

// This is an overload, not an override: the third parameter is a CExpEvaluableAutonome. A call
// must pass the source under that type to copy the command too; with a CExpEvaluable source,
// overload resolution picks the base version.
void CExpEvaluableAutonome::vxCopyContext(CContext* pclContexte, CExpEvaluableAutonome* pclSource,
                                          CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    CExpEvaluable::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    CCommandeExpression* pclCommande = pclSource->m_pclCommande;
    if (!pclCommande) return;
    ICommandeForOp* piCopie = nullptr;
    if (!pclCommande->bGetInterfaceHashReference(&piCopie, pclTable, nOptions) || !piCopie)
        piCopie = pclCommande->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    // The cast relies on the table pairing an expression command with a copy of the same class.
    _SetCommande(static_cast<CCommandeExpression*>(piCopie));
    // The expression was copied before its statement: its nodes still name
    // the source's command, which may go before this copy does.
    if (m_pclExpression) m_pclExpression->SetRequete(m_pclCommande);
}

CExpEvaluable* CExpEvaluableAutonome::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                       ICopyContextInfo* piInfo, unsigned nOptions) {
    std::unique_ptr<CExpEvaluableAutonome> pcl(new CExpEvaluableAutonome());
    try {
        pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        // A failed copy is reported as null rather than by an exception, and the partly filled
        // object is destroyed by the unique_ptr.
        return nullptr;
    }
    return pcl.release();
}
