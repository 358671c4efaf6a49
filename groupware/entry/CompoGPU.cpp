/*
 * Ties the module object to the groupware interface and brings up the external-language link. The
 * interface is held per object, from bFinInit to the destructor, while the link and its flag are
 * shared by the whole module. Backend-service mode binds no interface and opens the desktop
 * library instead.
 */
#include "groupware/entry/CompoGPU.h"

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/EnumereElement.h"
#include "groupware/session/Groupware.h"

CLangageExterne gclCtxLe2(&gstMyModuleInfo2);
int CCompoGPU::ms_bInitLEOk = 0;

int GPU_nRessourceBureau() { return CGroupware::ms_bVersionUS ? nRESSOURCE_GPU_US_KVL : nRESSOURCE_GPU_KVL; }

CCompoGPU::~CCompoGPU() {
    // The reference taken by bFinInit is dropped with the module object, so
    // that the interface goes when its last holder does.
    if (CInterfGpu* pi = m_piInterfGpu) {
        m_piInterfGpu = nullptr;
        // The interface may point back to another module object by now, and that link must stay.
        if (pi->pclGetComposante() == this) pi->SetComposante(nullptr);
        pi->Release();
    }
}

void* CCompoGPU::pQueryProxy(int nProxy) {
    if (nProxy != 1 || GPU_bModeServiceBackend()) return nullptr;
    return static_cast<IEnumereElement*>(new CEnumereElement(this));
}

int CCompoGPU::bFinInit() {
    if (GPU_bModeServiceBackend()) return 1;
    auto* pi = static_cast<CInterfGpu*>(KLL_pQueryOtherProxy(31));
    if (!pi) return 0;
    // The old reference goes only after the new one is held, so binding the same interface again
    // cannot destroy it.
    if (m_piInterfGpu) m_piInterfGpu->Release();
    m_piInterfGpu = pi;
    pi->SetComposante(this);
    return 1;
}

bool CCompoGPU::__s_bInitKV() {
    if (CLangageExterne::nKVInitDirect(CBaseExecutionDLL::s_hGetHinstanceVM()) != 0) return false;
    return gclCtxLe2.nKVInit(0, 1, L"KVGPU") == 0;
}

bool CCompoGPU::s_bInitLEOk() {
    // The flag is set after the last step, so a failure makes the next call repeat them all.
    if (ms_bInitLEOk) return true;
    if (!__s_bInitKV()) return false;
    if (GPU_bModeServiceBackend() && gclCtxLe2.nKVOuvreKVLResEx(ghInstanceDll2, GPU_nRessourceBureau(), 1) != 0)
        return false;
    ms_bInitLEOk = 1;
    return true;
}

bool CCompoGPU::__s_bChargeKVL() {
    // Neither reads nor sets the flag: each call in this mode opens the library again.
    if (!GPU_bModeServiceBackend()) return true;
    return gclCtxLe2.nKVOuvreKVLResEx(ghInstanceDll2, GPU_nRessourceBureau(), 1) == 0;
}
