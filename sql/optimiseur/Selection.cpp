/*
 * Keeps one table's part of a query plan: its own condition, its data access, its record estimate
 * and the join conditions that read it. The access is created on first demand and kept; the
 * estimate binds the own condition to that access and then asks the condition's selector for a
 * count. Join conditions go into a plain and a merged array that grow together, so that one index
 * names the same join in both. The own condition can also move into the merged array, and
 * m_bDeplace then records that its reference belongs to the array, which decides who releases it.
 */
#include "sql/optimiseur/Selection.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/filter/PreFilter.h"
#include "sql/module/ErreurSQL.h"
#include "sql/optimiseur/OutilsOptimiseur.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/InfoFrom.h"

CSelection::CSelection(COpExpression* pclCondition, ICommandeForOp* piRequete)
    : COpUnaire(OPANALYSE_SELECTION, piRequete) {
    if (!pclCondition) return;
    m_pclCondition = new CCondition(pclCondition, 0);
    m_pclCondition->AddRef();
    AjouteTableColonne(pclCondition);
}

CSelection::~CSelection() {
    // Once m_bDeplace is set, the merged array holds the own condition's reference and the loop
    // below releases it; releasing it here as well would drop it twice.
    if (m_pclCondition && !m_bDeplace) m_pclCondition->dwRelease();
    for (auto* ptab : {&m_tabJointure, &m_tabJointureFusion, &m_tabJointureLeft})
        for (CConditionSimple* pcl : *ptab)
            if (pcl) pcl->dwRelease();
    if (m_piDataAccess) m_piDataAccess->dwRelease();
}

// The new condition is complete before the old one is released, so an exception while building it
// leaves the selection as it was. The node's tables and columns are not recomputed from the new
// expression.
void CSelection::xRemplaceCondition(COpExpression* pcl) {
    CCondition* pclNouvelle = nullptr;
    if (pcl) {
        pclNouvelle = new CCondition(pcl, 0);
        pclNouvelle->AddRef();
    }
    if (m_pclCondition && !m_bDeplace) m_pclCondition->dwRelease();
    m_pclCondition = pclNouvelle;
    m_bDeplace = 0;
}

int CSelection::nGetNumTable() const {
    if (!bTableUnique()) xThrowErrorSQL(5, 3, SQLERR_TABLE_SELECTION);
    return nGetPremiereTable();
}

void CSelection::SetDataAccess(IDataAccess* piAcces) {
    // Counting the new access before releasing the old one keeps it alive when both are the same
    // object.
    if (piAcces) piAcces->AddRef();
    if (m_piDataAccess) m_piDataAccess->dwRelease();
    m_piDataAccess = piAcces;
}

IDataAccess* CSelection::pclCreeDataAccess(ITableManager* piGestionnaire, CCorrecteurSqlNQExec*,
                                           int bSansOuverture) {
    // The first successful call decides whether the access is opened: later calls return the
    // stored one whatever bSansOuverture says. The pointer returned carries no extra reference for
    // the caller.
    if (m_piDataAccess) return m_piDataAccess;
    ICommandeForOp* piRequete = pclGetRequete();
    CInfoFrom* pclTable = piRequete->vpclGetTable(nGetNumTable());
    if (!pclTable) xThrowErrorSQL(5, 5, SQLERR_TABLE_SELECTION);
    IDataAccess* pi = optimiseur::xpiNouvelAcces(piGestionnaire, piRequete, pclTable->pszGetNom(),
                                                  pclTable->pclGetVues());
    try {
        const wchar_t* pszAlias = pclTable->pszGetAlias();
        pi->xSetAliasNameInQuery(pszAlias && *pszAlias ? pszAlias : pclTable->pszGetNom());
        if (!bSansOuverture && !pi->vbSnapShot() && !pi->vbQuery()) {
            const int eType = piRequete->eGetType();
            pi->xHOuvre(eType == 1 || eType == 2 ? 0 : 2, 0x40000000u, nullptr);
        }
    } catch (...) {
        // Until it is stored in the member, the access is held only by this local pointer. After a
        // failure the member stays null, so a later call starts afresh.
        pi->dwRelease();
        throw;
    }
    m_piDataAccess = pi;  // the supplier's reference
    return pi;
}

void CSelection::xCalculCoefEfficacite(ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur,
                                       CSearchOptimContext* pclContexte) {
    IDataAccess* pi = pclCreeDataAccess(piGestionnaire, pclCorrecteur, 0);
    if (!m_pclCondition) {
        m_llNbEnr = pi->xllHNbEnr(1, 1);
        return;
    }
    // The condition must be bound to the access before its expression is evaluated and the
    // estimate is taken.
    m_pclCondition->xSetDataAccess(pi, 1, 1);
    if (COpExpression* pcl = m_pclCondition->pclGetExpression()) pcl->bEvalue();
    m_llNbEnr = xllGetNbEnrCondition(pclContexte);
}

int64_t CSelection::xllGetNbEnrCondition(CSearchOptimContext* pclContexte) {
    // Without an access the estimate is 0, with or without a condition. This differs from the
    // initial -1 of m_llNbEnr, which means that no estimate was stored yet.
    if (!m_pclCondition || !m_piDataAccess) return m_piDataAccess ? m_piDataAccess->xllHNbEnr(1, 1) : 0;
    const int nTable = nGetNumTable();
    CInfoFrom* pclTable = pclGetRequete()->vpclGetTable(nTable);
    m_pclCondition->xCreationPreFilter(0, pclContexte, nullptr, pclTable ? pclTable->pclGetHints() : nullptr);
    CPreFilter* pclSelecteur = m_pclCondition->pclGetPreFilter();
    if (!pclSelecteur) return m_piDataAccess->xllHNbEnr(1, 1);
    if (pclSelecteur->bHasConditionInverse()) return 0;
    return pclSelecteur->llGetNbEnr();
}

// ---- Join conditions ----

int CSelection::xnAjouteConditionJointure(CCondition* pclCondition, int bFusion) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (!(piRequete && piRequete->vbIsModeSearchOptimKVREQ()) && !pclCondition->bVerifJointureMultilangue(m_piDataAccess))
        xThrowErrorSQL(5, 1, SQLERR_JOINTURE);
    // Space is reserved in both arrays before any reference is taken, so neither push_back below
    // can throw and leave the arrays out of step. With two joins in each, both get room for a
    // third and the call answers 2.
    m_tabJointure.reserve(m_tabJointure.size() + 1);
    m_tabJointureFusion.reserve(m_tabJointureFusion.size() + 1);
    if (bFusion && m_pclCondition) {
        // The copy has to be taken before Fusionne, which changes pclCondition by merging the own
        // condition into it; the plain array must keep the join alone.
        CConditionSimple* pclCopie = pclCondition->Duplique();
        pclCopie->AddRef();
        try {
            pclCondition->Fusionne(m_pclCondition);
        } catch (...) {
            pclCopie->dwRelease();
            throw;
        }
        m_tabJointure.push_back(pclCopie);
    } else {
        pclCondition->AddRef();
        m_tabJointure.push_back(pclCondition);
    }
    // This reference is the merged array's. Without merging, both arrays hold the same object and
    // each releases it once.
    pclCondition->AddRef();
    m_tabJointureFusion.push_back(pclCondition);
    return static_cast<int>(m_tabJointureFusion.size()) - 1;
}

CCondition* CSelection::pclRetireCondition() {
    // After the move the reference is the merged array's and cannot be handed out. Otherwise the
    // caller takes it over and must release it.
    if (m_bDeplace) return nullptr;
    CCondition* pcl = m_pclCondition;
    m_pclCondition = nullptr;
    return pcl;
}

int CSelection::xnAjouteConditionJointureLeft(CCondition* pclCondition) {
    m_tabJointureLeft.reserve(m_tabJointureLeft.size() + 1);
    pclCondition->AddRef();
    m_tabJointureLeft.push_back(pclCondition);
    return static_cast<int>(m_tabJointureLeft.size()) - 1;
}

void CSelection::xAjouteConditionDansTableau() {
    if (!m_pclCondition || !m_tabJointureFusion.empty()) return;
    // The own condition's reference passes to the array.
    m_tabJointureFusion.push_back(m_pclCondition);
    // Set only after push_back has succeeded, so a failed allocation leaves the selection as
    // owner. m_pclCondition still points to the condition, which stays readable through
    // pclGetCondition.
    m_bDeplace = 1;
}

void CSelection::UpdateDataAccessTerminal(CCondition* pclCondition) {
    for (size_t i = 0; i < m_tabJointureFusion.size(); ++i) {
        if (m_tabJointureFusion[i] != pclCondition) continue;
        // The merged array may be longer than the plain one: an own condition moved into it has no
        // plain counterpart.
        if (i < m_tabJointure.size())
            if (auto* pcl = dynamic_cast<CCondition*>(m_tabJointure[i]))
                pcl->SetDataAccessTerminal(pclCondition->pclGetDataAccessTerminal());
        return;
    }
}

void CSelection::VideTabJointure() {
    m_tabJointure.clear();
    m_tabJointureFusion.clear();
    // The moved condition was not released with the array, so clearing the flag gives its
    // reference back to the selection.
    m_bDeplace = 0;
}

// ---- Copies ----

COpAnalyse* CSelection::Duplique() const {
    auto* pcl = static_cast<CSelection*>(optimiseur::pclNoeudSurCopie(
        m_pclCondition, pclGetRequete(), [](COpExpression* e, ICommandeForOp* r) -> COpAnalyse* {
            return new CSelection(e, r);
        }));
    // The copy shares the access, with a reference of its own, and likewise the join conditions
    // below.
    pcl->SetDataAccess(m_piDataAccess);
    pcl->m_llNbEnr = m_llNbEnr;
    // The copy's own condition is its own, never an entry of the shared
    // arrays: it keeps the moved flag clear so that it is released with it.
    for (CConditionSimple* p : m_tabJointure) {
        if (p) p->AddRef();
        pcl->m_tabJointure.push_back(p);
    }
    for (CConditionSimple* p : m_tabJointureFusion) {
        if (p) p->AddRef();
        pcl->m_tabJointureFusion.push_back(p);
    }
    COpUnaire::DuplicationVers(pcl);
    return pcl;
}

void CSelection::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    COpUnaire::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pcl = dynamic_cast<CSelection*>(pclSource);
    if (!pcl) return;
    try {
        m_llNbEnr = pcl->m_llNbEnr;
        // The flag is copied before the condition because it decides below whether the copy takes
        // its own reference.
        m_bDeplace = pcl->m_bDeplace;
        if (pcl->m_pclCondition) {
            m_pclCondition = static_cast<CCondition*>(
                optimiseur::pclCopieCondition(pcl->m_pclCondition, pclContexte, pclTable, piInfo, nOptions));
            if (m_pclCondition && !m_bDeplace) m_pclCondition->AddRef();
        }
        optimiseur::CopieConditions(&m_tabJointure, pcl->m_tabJointure, pclContexte, pclTable, piInfo, nOptions);
        optimiseur::CopieConditions(&m_tabJointureFusion, pcl->m_tabJointureFusion, pclContexte, pclTable, piInfo,
                                    nOptions);
        optimiseur::CopieConditions(&m_tabJointureLeft, pcl->m_tabJointureLeft, pclContexte, pclTable, piInfo,
                                    nOptions);
    } catch (...) {
        // The copy keeps what it had.
    }
}

COpAnalyse* CSelection::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions) {
    return optimiseur::pclNouvelleCopie(new CSelection(nullptr, nullptr), this, pclContexte, pclTable, piInfo,
                                        nOptions);
}
