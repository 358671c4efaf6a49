// The stubs the language tables point at while the member behind a row is
// not available yet: each raises the module error "not available" on the
// error object its calling form receives (the module object's current error
// for a language function) and answers nothing.
#pragma once
#include <cstdint>

struct STKLAppel;
class IKLLibrary;
class CCtxInfo;
class CXError;
class ITypeDescription;

// Module error raised by the stubs below.
inline constexpr unsigned kXML_ERR_NON_DISPONIBLE = 40999;

extern "C" {
// Language function: call record, module object, arguments.
int KLL_XML_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
// Methods, setters, direct setters and copies: object, arguments or source, context, error.
void* KLL_XML_NonDisponibleObjet4(void* pObjet, void* pArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// Getters, arrays, resets and constructors: object or arguments, context, error.
void* KLL_XML_NonDisponibleObjet3(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Global-object request: context, error.
void* KLL_XML_NonDisponibleGlobal(CCtxInfo* pclCtx, CXError* pclErreur);
// Global-object request of every type without a global object: null, no error.
void* KLL_XML_GOG_Nul(CCtxInfo* pclCtx, CXError* pclErreur);
}
