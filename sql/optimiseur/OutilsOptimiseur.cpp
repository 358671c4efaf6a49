/*
 * Opens table accesses, compares names and carries out the copies of conditions and nodes. The
 * context copies share one hash table from source address to copy: pclCopieCondition answers a
 * copy already registered there, and pclNouvelleCopie registers a node before filling it, so that
 * references back to the source can be resolved during the fill.
 */
#include "sql/optimiseur/OutilsOptimiseur.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "base/text/STRLocale.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CommandeSql.h"

namespace optimiseur {

IDataAccess* xpiNouvelAcces(ITableManager* piGestionnaire, ICommandeForOp* piRequete, const wchar_t* pszTable,
                            const CTableauView* pclVues) {
    // A missing manager and an access that comes back null raise the same error, so callers need
    // not test the result.
    if (!piGestionnaire) xThrowErrorSQL(5, 6, SQLERR_REQUETE, L"", L"");
    // The query manager's supplier: sub-query results, DUAL, then tables.
    IDataAccess* pi = CRequeteManager::xpiGetNewDataAccess(piGestionnaire, dynamic_cast<CCommandeSqlRub*>(piRequete),
                                                           pszTable, pclVues, nullptr, 0, 1, 0);
    if (pi) return pi;
    xThrowErrorSQL(5, 6, SQLERR_REQUETE, L"", L"");
}

bool bMemeNom(const wchar_t* psz1, const wchar_t* psz2) {
    // With a null on either side the pointers themselves are compared: two nulls match, a null and
    // a name do not.
    if (!psz1 || !psz2) return psz1 == psz2;
    return STR_nUpCompareW(psz1, psz2, 0x002) == 0;
}

CConditionSimple* pclCopieCondition(CConditionSimple* pclSource, CContext* pclContexte, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    if (!pclSource) return nullptr;
    void* pCopie = nullptr;
    // A condition shared by several nodes is thus copied once and stays shared in the copy.
    if (pclTable->bGetElement(pclSource, &pCopie, nullptr)) return static_cast<CConditionSimple*>(pCopie);
    return pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
}

void CopieConditions(std::vector<CConditionSimple*>* ptabCible, const std::vector<CConditionSimple*>& tabSource,
                     CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    for (CConditionSimple* pcl : tabSource) {
        CConditionSimple* pclCopie = pclCopieCondition(pcl, pclContexte, pclTable, piInfo, nOptions);
        ptabCible->reserve(ptabCible->size() + 1);
        // A null condition or a null copy still takes a slot, so the positions appended match
        // those of the source.
        if (pclCopie) pclCopie->AddRef();
        ptabCible->push_back(pclCopie);
    }
}

COpAnalyse* pclNoeudSurCopie(const CCondition* pclCondition, ICommandeForOp* piRequete,
                             COpAnalyse* (*fabrique)(COpExpression*, ICommandeForOp*)) {
    COpExpression* pclExpression = nullptr;
    if (pclCondition && pclCondition->pclGetExpression()) {
        pclExpression = pclCondition->pclGetExpression()->Duplique(0, 0);
        // This reference keeps the copy alive while fabrique runs; both ways out below give it
        // back.
        pclExpression->AddRef();
    }
    COpAnalyse* pcl = nullptr;
    try {
        pcl = fabrique(pclExpression, piRequete);
    } catch (...) {
        if (pclExpression) pclExpression->dwRelease();
        throw;
    }
    if (pclExpression) pclExpression->dwRelease();
    return pcl;
}

COpAnalyse* pclNouvelleCopie(COpAnalyse* pclCopie, COpAnalyse* pclSource, CContext* pclContexte,
                             CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        void* pDeja = nullptr;
        // A pair already registered for the source stays; the new node is filled all the same.
        if (!pclTable->bGetElement(pclSource, &pDeja, nullptr)) pclTable->xAddElement(pclSource, pclCopie);
    } catch (...) {
        delete pclCopie;
        return nullptr;
    }
    pclCopie->vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    return pclCopie;
}

}  // namespace optimiseur
