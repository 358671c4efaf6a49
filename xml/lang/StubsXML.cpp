// The shared "not available" stubs of the language tables.
#include "xml/lang/StubsXML.h"

#include "base/component/KLL.h"
#include "base/errors/XError.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
void* pNonDisponible(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
    return nullptr;
}
}  // namespace

extern "C" {
int KLL_XML_NonDisponible(STKLAppel*, IKLLibrary* piLib, void**) {
    if (piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
    return 0;
}
void* KLL_XML_NonDisponibleObjet4(void*, void*, CCtxInfo*, CXError* pclErreur) { return pNonDisponible(pclErreur); }
void* KLL_XML_NonDisponibleObjet3(void*, CCtxInfo*, CXError* pclErreur) { return pNonDisponible(pclErreur); }
void* KLL_XML_NonDisponibleGlobal(CCtxInfo*, CXError* pclErreur) { return pNonDisponible(pclErreur); }
void* KLL_XML_GOG_Nul(CCtxInfo*, CXError*) { return nullptr; }
}
