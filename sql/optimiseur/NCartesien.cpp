/*
 * Holds the construction, merging and copying of the two n-ary nodes. Selections go to the operand
 * entry of their table, while join conditions are kept apart in m_tabJointures, where a condition
 * over the same tables as an earlier one is merged into it. Each non-null entry there owns one
 * reference, given back by the destructor. A node is copied either alone through Duplique or as
 * part of a context copy, which passes through the shared copy table.
 */
#include "sql/optimiseur/NCartesien.h"

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/optimiseur/OutilsOptimiseur.h"
#include "sql/optimiseur/Selection.h"
#include "sql/requetes/CommandeForOp.h"

CNCartesien::CNCartesien(ICommandeForOp* piRequete) : COpNaire(OPANALYSE_JOINTURE, piRequete) {
    // Entries are numbered by table, up to NB_TABLE_MAX; a null statement leaves the array empty.
    const int n = piRequete ? piRequete->vnGetNbTable() : 0;
    for (int i = 0; i < n && i < NB_TABLE_MAX; ++i) AjouteOperande(nullptr);
}

CNCartesien::~CNCartesien() {
    for (COpExpression* pcl : m_tabJointures)
        if (pcl) pcl->dwRelease();
}

void CNCartesien::BrancheSelection(CSelection* pclSelection) {
    const int n = pclSelection->nGetNumTable();
    AjouteTable(pclSelection);
    SetOperande(n, pclSelection);
}

void CNCartesien::AjouteJointure(COpExpression* pclCondition) {
    if (!pclCondition) return;
    // Conditions over tables {0,1}, {0,2} and again {0,1} end as two entries, the third AND-ed
    // into the first. Null entries are passed over.
    for (COpExpression*& pclJointure : m_tabJointures) {
        if (!pclJointure || pclJointure->qwGetTables() != pclCondition->qwGetTables()) continue;
        auto* pclEt = new COpExpression(OPAND, pclJointure, pclCondition, pclJointure->pclGetRequete());
        pclEt->AddRef();
        COpExpression* pclAnalyse = pclEt->pclInitAnalyse(0, nullptr);
        if (pclAnalyse != pclEt) {
            // The analysis may answer another node than the AND. It is referenced before the AND
            // is released, in case it was reached through it.
            pclAnalyse->AddRef();
            pclEt->dwRelease();
        }
        pclJointure->dwRelease();
        pclJointure = pclAnalyse;
        AjouteColonne(pclCondition);
        return;
    }
    // Room is made before the reference is taken, so a failed allocation leaks nothing.
    m_tabJointures.reserve(m_tabJointures.size() + 1);
    pclCondition->AddRef();
    m_tabJointures.push_back(pclCondition);
    AjouteColonne(pclCondition);
}

void CNCartesien::AjouteJointure(CNCartesien* pclAutre) {
    for (COpExpression*& pcl : pclAutre->m_tabJointures) {
        if (!pcl) continue;
        AjouteJointure(pcl);
        // AjouteJointure has taken its own reference. Emptying the entry at once keeps the other
        // product's destructor from releasing it again if a later condition throws.
        pcl->dwRelease();
        pcl = nullptr;
    }
    pclAutre->m_tabJointures.clear();
}

COpAnalyse* CNCartesien::Duplique() const {
    // The constructor taking a statement would already have put in empty entries.
    auto* pcl = new CNCartesien();
    try {
        COpNaire::DuplicationVers(pcl);
        for (COpExpression* pclJointure : m_tabJointures) {
            COpExpression* pclCopie = pclJointure->Duplique(0, 0);
            pclCopie->AddRef();
            pcl->AjouteJointure(pclCopie);
            pclCopie->dwRelease();
        }
    } catch (...) {
        delete pcl;
        throw;
    }
    return pcl;
}

void CNCartesien::vxCopyContext(CContext* pclContexte, COpAnalyse* pclSource, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    COpNaire::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pcl = dynamic_cast<CNCartesien*>(pclSource);
    // A source of another kind passes on its COpNaire part only.
    if (!pcl) return;
    try {
        for (COpExpression* pclJointure : pcl->m_tabJointures) {
            COpExpression* pclCopie = COpExpression::s_pclCopieDansContexte(pclJointure, pclContexte, pclTable,
                                                                           piInfo, nOptions);
            if (!pclCopie) continue;
            m_tabJointures.reserve(m_tabJointures.size() + 1);
            pclCopie->AddRef();
            m_tabJointures.push_back(pclCopie);
        }
    } catch (...) {
        // The copy keeps what it had.
    }
}

COpAnalyse* CNCartesien::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                          ICopyContextInfo* piInfo, unsigned nOptions) {
    return optimiseur::pclNouvelleCopie(new CNCartesien(), this, pclContexte, pclTable, piInfo, nOptions);
}

COpAnalyse* CNUnion::Duplique() const {
    auto* pcl = new CNUnion(pclGetRequete());
    try {
        COpNaire::DuplicationVers(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
    return pcl;
}

COpAnalyse* CNUnion::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                      unsigned nOptions) {
    // Built without a statement: its content comes from vxCopyContext, which pclNouvelleCopie
    // runs.
    return optimiseur::pclNouvelleCopie(new CNUnion(nullptr), this, pclContexte, pclTable, piInfo, nOptions);
}
