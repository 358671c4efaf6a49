// The shared "not available" stubs of the language tables.
#include "xml/lang/StubsXML.h"

#include "base/component/KLL.h"
#include "base/errors/XError.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// A null error object is accepted: nothing is reported then, and the stub still gives its empty
// answer.
void NonDisponible(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
}
}  // namespace

extern "C" {
// This calling form has no error object, so the error goes through the module object. The cast is
// unchecked: piLib must be null or a CKLLibrary. The answer is 0 either way.
int KLL_XML_NonDisponible(STKLAppel*, IKLLibrary* piLib, void**) {
    if (piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
    return 0;
}
void KLL_XML_NonDisponibleMethode(void*, unsigned char**, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
void KLL_XML_NonDisponibleCopie(void*, void*, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
void KLL_XML_NonDisponibleLecture(void*, CCtxInfo*, CXError* pclErreur) { NonDisponible(pclErreur); }
IObjetCollection* KLL_XML_NonDisponibleTableau(void*, CCtxInfo*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}
IObjetComposante* KLL_XML_NonDisponibleConstructeur(unsigned char**, CCtxInfo*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}
IObjetComposante* KLL_XML_NonDisponibleGlobal(CCtxInfo*, CXError* pclErreur) {
    NonDisponible(pclErreur);
    return nullptr;
}
// Null alone does not tell this stub from KLL_XML_NonDisponibleGlobal, which also returns null:
// only the untouched error object does.
IObjetComposante* KLL_XML_GOG_Nul(CCtxInfo*, CXError*) { return nullptr; }
}
