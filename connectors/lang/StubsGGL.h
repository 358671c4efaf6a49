// The stubs the language tables point at while the operation behind a row
// lands in a later part of the module: each raises the module's "not
// available" error on the error object its calling form receives (the
// module object's current error for a language function) and answers
// nothing, null or false. Rows without any implementation on this platform
// (the advertising functions and the others of the tables with null
// handlers) have no stub at all. The type-level stubs that need no object
// (type description, global object) are generated with the tables.
#pragma once

struct STKLAppel;
class IKLLibrary;
class CCtxInfo;
class CXError;
class IObjetCollection;
class IObjetComposante;

extern "C" {
// Language function: call record, module object, arguments.
int KLL_GGL_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
// Methods and setters: object, arguments, context, error.
void KLL_GGL_NonDisponibleMethode(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// Copies: destination, source, context, error.
void KLL_GGL_NonDisponibleCopie(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
// Getters and resets: object, context, error.
void KLL_GGL_NonDisponibleLecture(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Array accessors: object, context, error; no collection.
IObjetCollection* KLL_GGL_NonDisponibleTableau(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Constructors: arguments, context, error; no object.
IObjetComposante* KLL_GGL_NonDisponibleConstructeur(unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
}

// The error the shared stubs raise: the module's own "function not
// available" (600021), so that no error is added to the module's table.
constexpr unsigned GGL_ERREUR_NON_DISPONIBLE = 600021;
