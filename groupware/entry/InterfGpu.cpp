#include "groupware/entry/InterfGpu.h"

#include "groupware/entry/CompoGPU.h"

namespace {
// Set up on the thread that first asks, as the module's other singletons.
CInterfGpu* gpiInterfGpu = nullptr;
}  // namespace

CInterfGpu::~CInterfGpu() {
    if (gpiInterfGpu == this) gpiInterfGpu = nullptr;
    if (m_pclCompo && m_pclCompo->piGetInterfGpu() == this) m_pclCompo->SetInterfGpu(nullptr);
}

int CInterfGpu::vAddRef() { return ++m_nCompte; }

int CInterfGpu::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

CInterfGpu* CInterfGpu::s_piDonne() {
    if (!gpiInterfGpu) gpiInterfGpu = new CInterfGpu();
    gpiInterfGpu->vAddRef();
    return gpiInterfGpu;
}

CInterfGpu* CInterfGpu::s_piCourant() { return gpiInterfGpu; }

int CGPUMobile::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}
