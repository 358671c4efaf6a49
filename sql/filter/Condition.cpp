#include "sql/filter/Condition.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "base/abi/ITableDesc.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeForOp.h"

namespace {

// A copy of the node with one reference for the caller.
COpExpression* pclCopie(const COpExpression* pcl) {
    if (!pcl) return nullptr;
    COpExpression* p = pcl->Duplique(0, 1);
    if (p) p->AddRef();
    return p;
}

// AND(pcl, copy of pclAutre) in pcl's statement; the reference on pcl passes
// to the new node.
COpExpression* pclEt(COpExpression* pcl, const COpExpression* pclAutre) {
    COpExpression* pclDroite = pclCopie(pclAutre);
    auto* pclEt = new COpExpression(OPAND, pcl, pclDroite, pcl->pclGetRequete());
    pclEt->AddRef();
    pcl->dwRelease();
    if (pclDroite) pclDroite->dwRelease();
    return pclEt;
}

}  // namespace

CConditionSimple::CConditionSimple(IDataAccess* piDataAccess, COpExpression* pclExpression)
    : m_pclExpression(pclExpression), m_piDataAccess(piDataAccess) {
    if (m_pclExpression) m_pclExpression->AddRef();
}

CConditionSimple::~CConditionSimple() {
    if (m_pclExpression) m_pclExpression->dwRelease();
    if (m_pclExpressionOrigine) m_pclExpressionOrigine->dwRelease();
}

CConditionSimple* CConditionSimple::Duplique() const {
    CConditionSimple* pcl = _pclNouveau();
    DupliqueVers(pcl);
    return pcl;
}

void CConditionSimple::DupliqueVers(CConditionSimple* pclCible) const {
    COpExpression* pclOrigine = pclCopie(m_pclExpressionOrigine);
    COpExpression* pclExpression = pclCopie(m_pclExpression);
    if (pclCible->m_pclExpressionOrigine) pclCible->m_pclExpressionOrigine->dwRelease();
    if (pclCible->m_pclExpression) pclCible->m_pclExpression->dwRelease();
    pclCible->m_pclExpressionOrigine = pclOrigine;
    pclCible->m_pclExpression = pclExpression;
    pclCible->m_piDataAccess = m_piDataAccess;
}

void CConditionSimple::Fusionne(COpExpression* pclExpression, int bFormeDisjonctive) {
    if (m_pclExpression) {
        m_pclExpression = pclEt(m_pclExpression, pclExpression);
        if (m_pclExpressionOrigine) {
            m_pclExpressionOrigine = pclEt(m_pclExpressionOrigine, pclExpression);
            m_pclExpressionOrigine->vReinitProjection();
        }
    } else {
        m_pclExpression = pclCopie(pclExpression);
    }
    if (bFormeDisjonctive && m_pclExpression)
        m_pclExpression = COpExpression::s_xpclFormeDisjonctive(m_pclExpression);  // the reference passes
}

IItemData* CConditionSimple::pclGetItemData(int nColonne) const {
    for (size_t i = 0; i < m_tabItemData.size() && i < m_tabIndiceColonne.size(); ++i)
        if (m_tabIndiceColonne[i] == nColonne) return m_tabItemData[i];
    return nullptr;
}

namespace {

// Node kinds whose result has no trailing-space issue: their branch ends.
bool bFinDeBranche(COpExpression* pcl) {
    const int e = pcl->eGetOp();
    if (e == 53 || e == 80 || e == 81 || e == 83) return true;  // RTRIM, TRIM, TRIM BOTH, TRIM TRAILING
    if ((e >= 59 && e <= 72) || (e >= 110 && e <= 116) || (e >= 127 && e <= 129) || e == 134 || e == 170)
        return true;  // numeric functions, MD5, SHA, SHA1, ATAN2, RAND
    if (e == 135) {  // a CAST to a text type is walked through
        const int t = pcl->vwGetKLType(nullptr);
        return !((t >= 16 && t <= 25) || t == 81 || t == 110 || t == 128 || t == 129 || t == 134);
    }
    return false;
}

void RecupEspace(COpExpression* pcl, int* pbEspace, int* pbSansEspace, int* pnTaille) {
    while (pcl) {
        if (*pbEspace && *pbSansEspace && !pnTaille) return;
        if (bFinDeBranche(pcl)) return;
        if (pcl->eGetOp() == OPCOL) {
            IItemData* piItem = static_cast<COpColonne*>(pcl)->piGetItemData();
            IItem* piDesc = piItem ? piItem->piGetItem() : nullptr;
            const int t = piDesc ? piDesc->nGetTypeRubrique() : 0;
            if (t != 2 && t != 10 && t != 11 && t != 14 && t != 23) return;
            IDataAccess* piAcces = piItem->piGetDataAccess();
            ITableDesc* piTable = piAcces ? piAcces->piGetTableDesc() : nullptr;
            INQDatabaseDesc* piBase = piTable ? piTable->piGetDatabaseDesc() : nullptr;
            const bool bAvecEspaces = piBase && piBase->vbTexteFixeAvecEspaces();
            if (piTable) piTable->vRelease();  // the caller's reference
            if (bAvecEspaces) {
                *pbEspace = 1;
                INAItemDescription* piNA = piDesc->piGetDescription();
                const int n = piNA ? piNA->nGetTaille(-1) : 0;
                if (pnTaille && n > *pnTaille) *pnTaille = n;
            } else {
                *pbSansEspace = 1;
            }
            return;
        }
        RecupEspace(pcl->pclGetOperande1(), pbEspace, pbSansEspace, pnTaille);
        pcl = pcl->pclGetOperande2();
    }
}

}  // namespace

void CConditionSimple::s_RecupTypeRubriqueEspace(COpExpression* pclExpression, int* pbEspace, int* pbSansEspace,
                                                 int* pnTaille) {
    RecupEspace(pclExpression, pbEspace, pbSansEspace, pnTaille);
}

CCondition::CCondition(COpExpression* pclExpression, int bJointure)
    : CConditionSimple(pclExpression),
      m_bJointure(bJointure),
      m_bFromMainQuery(pclExpression && pclExpression->vbFromMainQuery()) {}

void CCondition::DupliqueVers(CConditionSimple* pclCible) const {
    CConditionSimple::DupliqueVers(pclCible);
    if (auto* pcl = dynamic_cast<CCondition*>(pclCible)) {
        pcl->m_piDataAccessTerminal = m_piDataAccessTerminal;
        pcl->m_bJointure = m_bJointure;
        pcl->m_bFromMainQuery = m_bFromMainQuery;
    }
}

namespace {

bool bColonneDe(const COpExpression* pcl, IItemData* piItem) {
    return pcl && pcl->eGetOp() == OPCOL && static_cast<const COpColonne*>(pcl)->piGetItemData() == piItem;
}

// A node holds the item when it is a column bound to it, or, outside the
// comparisons, when such a column occurs below it.
bool bContient(const COpExpression* pcl, IItemData* piItem) {
    if (!pcl) return false;
    if (pcl->eGetOp() == OPCOL) return bColonneDe(pcl, piItem);
    if (pcl->eGetOp() >= 9 && pcl->eGetOp() <= 23) return false;
    return bContient(pcl->pclGetOperande1(), piItem) || bContient(pcl->pclGetOperande2(), piItem);
}

const COpExpression* pclColonneJointure(const COpExpression* n, IItemData* piItem) {
    while (n) {
        const COpExpression* l = n->pclGetOperande1();
        const COpExpression* r = n->pclGetOperande2();
        if (l && r && bContient(l, piItem)) {
            if (r->eGetOp() == OPCOL) return r;
            if (const COpExpression* p = pclColonneJointure(r, piItem)) return p;
            if (const COpExpression* p = r->vpclGetPremiereColonne()) return p;
            n = l;
        } else if (l && r && bContient(r, piItem)) {
            if (l->eGetOp() == OPCOL) return l;
            if (const COpExpression* p = pclColonneJointure(l, piItem)) return p;
            if (const COpExpression* p = l->vpclGetPremiereColonne()) return p;
            n = r;
        } else if (l && l->eGetOp() == OPCOL) {
            if (!r || r->eGetOp() == OPCOL) return nullptr;
            n = r;
        } else {
            if (l)
                if (const COpExpression* p = pclColonneJointure(l, piItem)) return p;
            if (!r || r->eGetOp() == OPCOL) return nullptr;
            n = r;
        }
    }
    return nullptr;
}

// Every text column's data access has the character set *pnLangue holds
// (-1: not known yet, the first one sets it).
bool bMemeLangue(const COpExpression* pcl, int64_t* pnLangue) {
    if (!pcl) return true;
    if (pcl->eGetOp() == OPCOL) {
        IItemData* piItem = static_cast<const COpColonne*>(pcl)->piGetItemData();
        IItem* piDesc = piItem ? piItem->piGetItem() : nullptr;
        const int t = piDesc ? piDesc->nGetTypeRubrique() : 0;
        if (t != 2 && t != 10 && t != 11 && t != 12 && t != 14 && t != 23) return true;
        IDataAccess* piAcces = piItem->piGetDataAccess();
        if (!piAcces) return true;
        const int64_t n = piAcces->vxdwGetCharset();
        if (*pnLangue == -1) *pnLangue = n;
        return *pnLangue == n;
    }
    return bMemeLangue(pcl->pclGetOperande1(), pnLangue) && bMemeLangue(pcl->pclGetOperande2(), pnLangue);
}

}  // namespace

IItemData* CConditionSimple::piGetItemDataJointure(IItemData* piItem) const {
    const COpExpression* p = pclColonneJointure(m_pclExpression, piItem);
    return p && p->eGetOp() == OPCOL ? static_cast<const COpColonne*>(p)->piGetItemData() : nullptr;
}

bool CCondition::bVerifJointureMultilangue(IDataAccess*) const {
    ICommandeForOp* piRequete = m_pclExpression ? m_pclExpression->pclGetRequete() : nullptr;
    if (piRequete && !piRequete->vbAvecVerifNQ()) return true;
    int64_t nLangue = -1;
    return bMemeLangue(m_pclExpression, &nLangue);
}

namespace {

// The table's copy of a node, made when missing; one reference for the caller.
COpExpression* pclCopieContexte(COpExpression* pcl, CContext* pclContexte, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    if (!pcl) return nullptr;
    void* pCopie = nullptr;
    COpExpression* p = pclTable->bGetElement(pcl, &pCopie, nullptr)
                           ? static_cast<COpExpression*>(pCopie)
                           : pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    if (p) p->AddRef();
    return p;
}

}  // namespace

void CConditionSimple::vxCopyContext(CContext* pclContexte, CConditionSimple* pclSource, CHashTableBounce* pclTable,
                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pCopie = nullptr;
    if (!pclTable->bGetElement(pclSource, &pCopie, nullptr)) pclTable->xAddElement(pclSource, this);
    try {
        COpExpression* pcl = pclCopieContexte(pclSource->m_pclExpression, pclContexte, pclTable, piInfo, nOptions);
        if (m_pclExpression) m_pclExpression->dwRelease();
        m_pclExpression = pcl;
        pcl = pclCopieContexte(pclSource->m_pclExpressionOrigine, pclContexte, pclTable, piInfo, nOptions);
        if (m_pclExpressionOrigine) m_pclExpressionOrigine->dwRelease();
        m_pclExpressionOrigine = pcl;
        m_piDataAccess = nullptr;
        if (IDataAccess* piSource = pclSource->m_piDataAccess) {
            IDataAccessSqlOp* piCopie = nullptr;
            if (!piSource->bGetInterfaceHashReference(&piCopie, pclTable, nOptions))
                piCopie = piSource->vxpiCopyContext(pclTable, piInfo, nOptions);
            m_piDataAccess = static_cast<IDataAccess*>(piCopie);
        }
        m_tabIndiceColonne = pclSource->m_tabIndiceColonne;
        m_tabItemData.assign(pclSource->m_tabItemData.size(), nullptr);
        if (!m_tabItemData.empty() && CSQLManager::ms_piNQUtil)
            CSQLManager::ms_piNQUtil->vxCopieTabItemData(m_tabItemData.data(), pclSource->m_tabItemData.data(),
                                                         static_cast<int>(m_tabItemData.size()), pclTable, piInfo,
                                                         nOptions);
        m_tabColonneRestante = pclSource->m_tabColonneRestante;
    } catch (...) {
        m_tabIndiceColonne.clear();  // the bindings are not usable without their columns
    }
}

CConditionSimple* CConditionSimple::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    CConditionSimple* pcl = _pclNouveau();
    try {
        pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        delete pcl;
        return nullptr;
    }
    return pcl;
}

void CConditionSimple::xCopyArrayCConditionSimple(CTTableau<CConditionSimple*>* ptabCible,
                                                  const CTTableau<CConditionSimple*>& tabSource,
                                                  CContext* pclContexte, CHashTableBounce* pclTable,
                                                  ICopyContextInfo* piInfo, unsigned nOptions, int bAddRef) {
    for (int i = 0; i < tabSource.nGetNbElement(); ++i) {
        CConditionSimple* pclSource = tabSource[i];
        CConditionSimple* pclCopie = nullptr;
        if (pclSource) {
            void* pCopie = nullptr;
            pclCopie = pclTable->bGetElement(pclSource, &pCopie, nullptr)
                           ? static_cast<CConditionSimple*>(pCopie)
                           : pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        }
        if (pclCopie && bAddRef) pclCopie->AddRef();
        try {
            ptabCible->xInsere(pclCopie, i);
        } catch (...) {
            if (pclCopie && bAddRef) pclCopie->dwRelease();
            throw;
        }
    }
}

void CCondition::vxCopyContext(CContext* pclContexte, CConditionSimple* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    CConditionSimple::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pcl = dynamic_cast<CCondition*>(pclSource);
    if (!pcl) return;
    m_bJointure = pcl->m_bJointure;
    m_bFromMainQuery = pcl->m_bFromMainQuery;
    m_piDataAccessTerminal = nullptr;
    if (IDataAccess* piSource = pcl->m_piDataAccessTerminal) {
        try {
            IDataAccessSqlOp* piCopie = nullptr;
            if (!piSource->bGetInterfaceHashReference(&piCopie, pclTable, nOptions))
                piCopie = piSource->vxpiCopyContext(pclTable, piInfo, nOptions);
            m_piDataAccessTerminal = static_cast<IDataAccess*>(piCopie);
        } catch (...) {
        }
    }
}
