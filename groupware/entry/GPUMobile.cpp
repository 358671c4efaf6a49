#include "groupware/entry/GPUMobile.h"

#include <atomic>

#include "groupware/entry/CompoGPU.h"
#include "groupware/store/BaaSAppelKL.h"

namespace {
std::atomic<int> gnVivants{0};
}  // namespace

CGPUMobile::CGPUMobile() { ++gnVivants; }

CGPUMobile::~CGPUMobile() {
    // The callbacks' references go with the array (each slot cleared before
    // its release).
    m_tabOnValideConnexion.SupprimeTout();
    --gnVivants;
}

int CGPUMobile::s_nGetNbVivants() { return gnVivants.load(); }

int CGPUMobile::AddRef() { return ++m_nCompte; }

int CGPUMobile::Release() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

bool CGPUMobile::vbInit(const STGPUBaaS& stParametres) const {
    if (!CCompoGPU::s_bInitLEOk()) return false;
    CBaaSAppelKL::s_Init(stParametres);
    return true;
}

bool CGPUMobile::vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                                const wchar_t* pszConfiguration) const {
    return CBaaSAppelKL::s_bEnumereDroit(ppszElement, peEtat, pszFenetre, pszConfiguration);
}

bool CGPUMobile::vbAutoriseElement(const wchar_t* pszElement, const wchar_t* psz2) const {
    return CBaaSAppelKL::s_bAutoriseElement(pszElement, psz2);
}
