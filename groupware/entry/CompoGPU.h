// The groupware module object (proxy 60): the object the virtual machine
// calls the groupware language through. Outside backend-service mode it
// binds the module's groupware interface (proxy 31) when the virtual
// machine has set it up. It also owns the link to the module's embedded
// compiled libraries (s_bInitLEOk), set up once for the whole module.
#pragma once
#include "base/component/KLL.h"

class CInterfGpu;
class CLangageExterne;

class CCompoGPU : public CKLLibrary {
public:
    CCompoGPU() = default;
    ~CCompoGPU() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 2; }

    // 1 is the element walk, not carried yet: null, as in backend-service
    // mode; null for every other number.
    void* pQueryProxy(int nProxy) override;
    // Backend-service mode: true, nothing bound. Otherwise binds the
    // groupware interface (proxy 31) and gives it a back pointer; false
    // when none comes back.
    int bFinInit() override;

    CInterfGpu* piGetInterfGpu() const { return m_piInterfGpu; }
    void SetInterfGpu(CInterfGpu* pi) { m_piInterfGpu = pi; }

    // Makes sure the external-language link to the embedded libraries is
    // up: binds the virtual machine's entry points, creates the "KVGPU"
    // context and, in backend-service mode, opens the desktop library (8117,
    // or 8119 in the English version). False, flag left clear, when a step
    // fails: the next call tries again.
    static bool s_bInitLEOk();
    // Backend-service mode: opens the desktop library and answers whether
    // that worked; otherwise true without opening anything.
    static bool __s_bChargeKVL();
    static int ms_bInitLEOk;

private:
    static bool __s_bInitKV();
    CInterfGpu* m_piInterfGpu = nullptr;
};

// The module's one external-language context, through which the embedded
// libraries' procedures run.
extern CLangageExterne gclCtxLe2;
// The number of the desktop library for the current language.
int GPU_nRessourceBureau();
