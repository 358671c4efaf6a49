/*
 * Makes on demand, and then keeps, what the statements of a tree lend to their expression nodes: a
 * collator, a stored-procedure access, a virtual machine reference and the cell of the run mark.
 * The stored-procedure access is kept on the main statement and the virtual machine on the top
 * one, found by climbing the parent links, while the collator and the cell stay with the statement
 * asked. vTerm gives back the two engine objects and the destructor releases what is left.
 */
#include "sql/requetes/CommandeForOp.h"

#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/text/STRLocale.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/VMRef.h"

ICommandeForOp::~ICommandeForOp() {
    if (m_piCollator) m_piCollator->vRelease();
    if (m_piStoredProc) m_piStoredProc->vRelease();
    if (m_piVMRef) m_piVMRef->dwRelease();
}

void ICommandeForOp::vTerm(int) {
    IVMRef* piVMRef = m_piVMRef;
    // The field is emptied before its object is released, so a call that comes back here during
    // the release, or the destructor later, finds null and releases nothing twice.
    m_piVMRef = nullptr;
    if (piVMRef) piVMRef->dwRelease();
    ISQLStoredProc* piStoredProc = m_piStoredProc;
    m_piStoredProc = nullptr;
    if (piStoredProc) piStoredProc->vRelease();
}

// An existing cell is written in place, so the nodes that share it see the new mark. Setting 0
// without a cell makes none, since a missing cell already reads as 0.
void ICommandeForOp::SetExecution(uint32_t n) {
    if (m_pExecution) *m_pExecution = n;
    else if (n) m_pExecution = std::make_shared<uint32_t>(n);
}

const std::shared_ptr<uint32_t>& ICommandeForOp::pGetMarqueExecution() {
    if (!m_pExecution) m_pExecution = std::make_shared<uint32_t>(0);
    return m_pExecution;
}

void ICommandeForOp::vxCopyContext(CContext*, ICommandeForOp* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    if (!pclSource->m_piStoredProc) return;
    void* pCopie = nullptr;
    ISQLStoredProc* piCopie = nullptr;
    if (pclTable && pclTable->bGetElement(pclSource->m_piStoredProc, &pCopie, nullptr))
        piCopie = static_cast<ISQLStoredProc*>(pCopie);
    else
        piCopie = pclSource->m_piStoredProc->vxpiCopie(pclTable, piInfo, nOptions);
    // The same pointer changes no count; otherwise the new access is referenced before the old one
    // is released.
    if (piCopie == m_piStoredProc) return;
    if (piCopie) piCopie->vAddRef();
    if (m_piStoredProc) m_piStoredProc->vRelease();
    m_piStoredProc = piCopie;
}

const wchar_t* ICommandeForOp::s_pszLocaleCollation(int nCharset) {
    switch (nCharset) {
        case 128: return L"JA\tJP\t";
        case 129:
        case 130: return L"KO\tKR\t";
        case 134: return L"ZH\tCN\t";
        case 136: return L"ZH\tTW\t";
        case 161: return L"EL\tGR\t";
        case 162: return L"TR\tTR\t";
        case 163: return L"VI\tVN\t";
        case 177: return L"HE\tIL\t";
        case 178: return L"AR\tAE\t";
        case 186: return L"LT\tLT\t";
        case 204: return L"RU\tRU\t";
        case 222: return L"TH\tTH\t";
        case 238: return L"PL\tPL\t";
        default: return L"FR\tFR\t";
    }
}

ICollator* ICommandeForOp::piGetGlobalCollator() {
    if (m_piCollator) return m_piCollator;
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    ICollationFactory* piFabrique = piUtil ? piUtil->vpiGetFabriqueCollation() : nullptr;
    if (!piFabrique) return nullptr;
    // The character set is read only when the collator is made: a later change leaves the kept one
    // as it is. A null result is tried again at the next call.
    m_piCollator = piFabrique->vpiCreeCollator(s_pszLocaleCollation(STR_nGetCurrentChangeCharset()), 0, 1, 0);
    return m_piCollator;
}

ICommandeForOp* ICommandeForOp::_pclRequetePrincipale() {
    ICommandeForOp* pcl = this;
    while (ICommandeForOp* pclPrincipale = pcl->vpclGetRequetePrincipale()) pcl = pclPrincipale;
    return pcl;
}

ICommandeForOp* ICommandeForOp::_pclRequeteHaute() {
    ICommandeForOp* pcl = this;
    while (ICommandeForOp* pclParente = pcl->vpclGetRequetePrincipaleOuParente()) pcl = pclParente;
    return pcl;
}

ISQLStoredProc* ICommandeForOp::piGetSQLSoredProc() {
    ICommandeForOp* pclPrincipale = _pclRequetePrincipale();
    if (!pclPrincipale->m_piStoredProc && CSQLManager::ms_piNQUtil)
        pclPrincipale->m_piStoredProc = CSQLManager::ms_piNQUtil->vpiCreeSQLStoredProc();
    return pclPrincipale->m_piStoredProc;
}

IVMRef* ICommandeForOp::xpiGetProcVM(int bInit) {
    ICommandeForOp* pclHaute = _pclRequeteHaute();
    if (!pclHaute->m_piVMRef) {
        pclHaute->m_piVMRef = new IVMRef();
        pclHaute->m_piVMRef->AddRef();  // the statement's own hold
    }
    // Binding is done at each call with bInit set, also when the reference was made by an earlier
    // call.
    if (bInit) pclHaute->m_piVMRef->InitContext(pclHaute->vpiGetTableManager());
    pclHaute->m_piVMRef->AddRef();
    return pclHaute->m_piVMRef;
}

void ICommandeForOp::ResetVM() {
    if (m_piVMRef) m_piVMRef->Reset();
}
