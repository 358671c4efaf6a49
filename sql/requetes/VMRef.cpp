#include "sql/requetes/VMRef.h"

#include "base/abi/INQUtil.h"
#include "base/abi/ITableManager.h"
#include "sql/module/SQLManager.h"

void IVMRef::InitContext(ITableManager* piTableManager) {
    if (!piTableManager || m_pContexteVM) return;
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    if (!piUtil) return;
    m_pContexteVM = piUtil->vpGetContexteVM(piTableManager->vpiGetContexte());
}

IVM* IVMRef::piGetIVM(CXError* pclErreur, const CCompatAnsiUnicode&) {
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    if (!piUtil) return nullptr;
    IVM* piVM = piUtil->vpiGetVM(pclErreur);
    if (!piVM) return nullptr;
    m_idThread = std::this_thread::get_id();
    // The virtual machine interface offers no operation to give it the held
    // context or the ANSI/Unicode settings: the engine hands out the
    // thread's machine already bound to its context.
    return piVM;
}
