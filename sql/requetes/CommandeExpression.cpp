/*
 * Presents one data source description as a command over at most one table, whose name and alias
 * are both the description's name. The object counts its own references and holds one on the
 * connection, on the description and on the table it builds at the first request; the destructor
 * gives them back. Copying uses a hash table from source to copy: an empty object registers itself
 * there, then takes over the source's contents.
 */
#include "sql/requetes/CommandeExpression.h"

#include <cwchar>
#include <memory>

#include "base/abi/IAnalyse.h"
#include "base/abi/IDescriptionConnexion.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/containers/HashTableBounce.h"
#include "sql/requetes/InfoFrom.h"

CCommandeExpression::CCommandeExpression(IDescriptionConnexion* piConnexion, INQDataSourceDescription* piDescription,
                                         bool bFlag)
    : m_bFlag(bFlag) {
    // The setter compares with and releases the previous pointer, so m_piDescription must already
    // be null here.
    _SetDescription(piDescription);
    if (piConnexion) piConnexion->AddRef();
    m_piConnexion = piConnexion;
}

CCommandeExpression::CCommandeExpression() = default;

CCommandeExpression::~CCommandeExpression() {
    if (m_pclFrom) m_pclFrom->dwRelease();
    m_tabAccesNQ.Vide();
    if (m_piConnexion) m_piConnexion->Release();
    if (m_piDescription) m_piDescription->vRelease();
}

void CCommandeExpression::vAddRef() { __atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_RELAXED); }

void CCommandeExpression::vRelease() {
    // Just one thread sees the count reach 0, and the acquire-release order makes the other
    // threads' earlier writes visible to it before the delete.
    if (__atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL) == 0) delete this;
}

void CCommandeExpression::_SetDescription(INQDataSourceDescription* pi) {
    if (pi == m_piDescription) return;
    // The new reference is taken before the old one is dropped: if the old description held the
    // last reference on the new one, the reverse order would destroy it.
    if (pi) pi->vAddRef();
    if (m_piDescription) m_piDescription->vRelease();
    m_piDescription = pi;
}

const wchar_t* CCommandeExpression::_pszNomTable() {
    return m_piDescription ? m_piDescription->vpszGetNom() : nullptr;
}

int CCommandeExpression::vnGetNbTable() { return m_piDescription ? 1 : 0; }

const wchar_t* CCommandeExpression::vpszGetNomFrom(int nTable) { return nTable == 0 ? _pszNomTable() : nullptr; }

const wchar_t* CCommandeExpression::vpszGetAliasFrom(int nTable) { return nTable == 0 ? _pszNomTable() : nullptr; }

// The comparison ignores case: for a table "Client", "CLIENT" gives 0 and "Clients" gives -2, as
// does a null name on either side.
int CCommandeExpression::vnNumTable(const wchar_t* pszNom) {
    const wchar_t* pszTable = _pszNomTable();
    return pszTable && pszNom && wcscasecmp(pszTable, pszNom) == 0 ? 0 : -2;
}

// Without a name nothing is stored, so a later call tries again. The caller gets no reference of
// its own: the one taken here is dropped by the destructor.
CInfoFrom* CCommandeExpression::vpclGetTable(int) {
    if (m_pclFrom) return m_pclFrom;
    const wchar_t* pszNom = _pszNomTable();
    if (!pszNom) return nullptr;
    m_pclFrom = new CInfoFrom(pszNom, nullptr, nullptr, nullptr);
    m_pclFrom->AddRef();
    return m_pclFrom;
}

int CCommandeExpression::vnAjouteAccesNQ(const wchar_t* pszAlias, const wchar_t* pszRubrique, int nIndice, int) {
    return m_tabAccesNQ.nAjouteAccesNQ(0, pszAlias, pszRubrique, nIndice);
}

void CCommandeExpression::vxCopyContext(CContext* pclContexte, CCommandeExpression* pclSource,
                                        CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    // Registered before the contents are copied, so a lookup of the source during that work finds
    // this object.
    if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    ICommandeForOp::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    if (pclSource == this) return;
    _SetDescription(pclSource->m_piDescription);
    m_bFlag = pclSource->m_bFlag;
    m_tabAccesNQ.vxCopyContext(pclContexte, pclSource->m_tabAccesNQ, pclTable, piInfo, nOptions);
}

CCommandeExpression* CCommandeExpression::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                           ICopyContextInfo* piInfo, unsigned nOptions) {
    std::unique_ptr<CCommandeExpression> pcl(new CCommandeExpression());
    try {
        pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        // A failed copy reaches the caller as null, not as an exception.
        return nullptr;
    }
    return pcl.release();
}

ICommandeForOp* CCommandeExpression::vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                     unsigned nOptions) {
    return vxpclCopyContext(nullptr, pclTable, piInfo, nOptions);
}

// A null table counts as not found, and the output pointer is then set to null.
bool CCommandeExpression::bGetInterfaceHashReference(ICommandeForOp** ppiCopie, CHashTableBounce* pclTable,
                                                     unsigned) {
    void* pCopie = nullptr;
    const bool bTrouve = pclTable && pclTable->bGetElement(this, &pCopie, nullptr);
    if (ppiCopie) *ppiCopie = bTrouve ? static_cast<ICommandeForOp*>(pCopie) : nullptr;
    return bTrouve;
}

const wchar_t* CCommandeExpressionEdition::_pszNomTable() { return m_piFichier ? m_piFichier->vpszGetNom() : nullptr; }
