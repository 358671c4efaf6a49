// The second module of the bar-code parameter tests (ModuleParamEssai.h).
#include "barcodes/testing/ModuleParamEssai.h"

#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"

namespace {

void Initialise(IStrMemAlloc* piAlloc) { CInformationModule::ms_piStrMemAlloc = piAlloc; }

CParamCodeBarre* pclCree() { return new CParamCodeBarre(); }

CParamCodeBarre* pclCreeCopie(const CParamCodeBarre* pclSource) { return new CParamCodeBarre(pclSource); }

bool bCopie(CParamCodeBarre* pclCible, const CParamCodeBarre* pclSource) {
    return pclCible->CParamCodeBarre::bCopy(pclSource);
}

void Detruit(CParamCodeBarre* pcl) { delete pcl; }

const STModuleParamEssai gstModule = {Initialise, pclCree, pclCreeCopie, bCopie, Detruit};

}  // namespace

// The library's information record, which the base library's code reaches
// for error objects; the parameter set raises none, so it has no messages.
const _stMyModuleInfo gstMyModuleInfoParamEssai = {nullptr, nullptr, 0, nullptr, 0, 94, L"kvparamessai.so", L"1"};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoParamEssai; }

extern "C" __attribute__((visibility("default"))) const STModuleParamEssai* pstGetModuleParamEssai() {
    return &gstModule;
}
