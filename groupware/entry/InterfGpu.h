// The groupware interface the virtual machine asks for with proxy 31: one
// per module while it is referenced. It gets a back pointer to the module
// object that bound it. Its services (initialisation from the configuration,
// launch, rights of windows, user information) come with the host
// interface; until then the object only lives and counts.
#pragma once
#include <atomic>

class CCompoGPU;

class CInterfGpu {
public:
    virtual int vAddRef();
    // Deletes the interface at 0 (the next request makes a new one).
    virtual int vRelease();

    // The module's single interface, created when none exists, with one
    // more reference.
    static CInterfGpu* s_piDonne();
    // The live interface, or null (tests).
    static CInterfGpu* s_piCourant();

    void SetComposante(CCompoGPU* pclCompo) { m_pclCompo = pclCompo; }
    CCompoGPU* pclGetComposante() const { return m_pclCompo; }
    int nGetCompte() const { return m_nCompte.load(); }

protected:
    virtual ~CInterfGpu();

private:
    CInterfGpu() = default;
    std::atomic<int> m_nCompte{0};
    CCompoGPU* m_pclCompo = nullptr;
};

// The mobile groupware interface (proxy 32): a new object at each request.
// Its backend settings come with the backend-service calls; until then it
// only lives and counts.
class CGPUMobile {
public:
    CGPUMobile() = default;
    virtual int vAddRef() { return ++m_nCompte; }
    virtual int vRelease();

protected:
    virtual ~CGPUMobile() = default;

private:
    std::atomic<int> m_nCompte{0};
};
