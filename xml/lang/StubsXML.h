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

class IObjetCollection;
class IObjetComposante;

// Each calling form has its own stub, of the exact type its caller uses
// (base/abi/KLLClasse.h).
extern "C" {
// Language function: call record, module object, arguments.
int KLL_XML_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
// Methods and setters: object, arguments, context, error.
void KLL_XML_NonDisponibleMethode(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// Copies: object, source, context, error.
void KLL_XML_NonDisponibleCopie(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
// Getters and resets: object, context, error.
void KLL_XML_NonDisponibleLecture(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Arrays: object, context, error; no collection.
IObjetCollection* KLL_XML_NonDisponibleTableau(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Constructors: arguments, context, error; no object.
IObjetComposante* KLL_XML_NonDisponibleConstructeur(unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// Global-object request: context, error.
IObjetComposante* KLL_XML_NonDisponibleGlobal(CCtxInfo* pclCtx, CXError* pclErreur);
// Global-object request of every type without a global object: null, no error.
IObjetComposante* KLL_XML_GOG_Nul(CCtxInfo* pclCtx, CXError* pclErreur);
}
