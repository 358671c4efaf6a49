// The shared "not available" stubs of the language tables.
#include "connectors/lang/StubsGGL.h"

#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "connectors/entry/ModuleGGL.h"

namespace {
void NonDisponible(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGL_ERREUR_NON_DISPONIBLE);
}
}  // namespace

extern "C" {
int KLL_GGL_NonDisponible(STKLAppel*, IKLLibrary* piLib, void**) {
    if (piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo60, GGL_ERREUR_NON_DISPONIBLE);
    return 0;
}
void KLL_GGL_NonDisponibleMethode(void*, unsigned char**, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
void KLL_GGL_NonDisponibleCopie(void*, void*, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
void KLL_GGL_NonDisponibleLecture(void*, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
IObjetCollection* KLL_GGL_NonDisponibleTableau(void*, CCtxInfo*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}
IObjetComposante* KLL_GGL_NonDisponibleConstructeur(unsigned char**, CCtxInfo*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}
}
