// The shared "not available" stubs of the language tables and the two
// object-free stubs of the DonneeGraphe type.
#include "charts/lang/StubsGRF.h"

#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "charts/binding/DonneeGraphe.h"
#include "charts/entree/ModuleGRF.h"

namespace {

void NonDisponible(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_NON_DISPONIBLE);
}
}  // namespace

extern "C" {
int KLL_GRF_NonDisponible(STKLAppel*, IKLLibrary* piLib, void**) {
    if (piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo6, GRFERR_NON_DISPONIBLE);
    return 0;
}
void KLL_GRF_NonDisponibleMethode(void*, unsigned char**, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
void KLL_GRF_NonDisponibleCopie(void*, void*, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
void KLL_GRF_NonDisponibleLecture(void*, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
IObjetComposante* KLL_GRF_NonDisponibleConstructeur(unsigned char**, CCtxInfo*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}

// ---- The type description is the class's own, which its objects answer ----
ITypeDescription** KLL_CDonneeGraphe_T(ITypeDescription* piType) {
    CDonneeGraphe::ms_piType = piType;
    return &CDonneeGraphe::ms_piType;
}
IObjetComposante* KLL_CDonneeGraphe_GOG(CCtxInfo*, CXError*) { return nullptr; }
}

ITypeDescription* GRF_piTypeDonneeGraphe() { return CDonneeGraphe::ms_piType; }
