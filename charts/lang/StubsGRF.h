// The stubs the language tables point at while the member behind a row is
// not available yet: each raises the module error "not available" (60999)
// on the error object its calling form receives (the module object's
// current error for a language function) and answers nothing. Also the two
// stubs of the DonneeGraphe type that need no object.
#pragma once

struct STKLAppel;
class IKLLibrary;
class CCtxInfo;
class CXError;
class IObjetComposante;
class ITypeDescription;

extern "C" {
// Language function: call record, module object, arguments.
int KLL_GRF_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
// Setters: object, value, context, error.
void KLL_GRF_NonDisponibleMethode(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// Copies: destination, source, context, error.
void KLL_GRF_NonDisponibleCopie(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
// Getters and resets: object, context, error.
void KLL_GRF_NonDisponibleLecture(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Constructors: arguments, context, error; no object.
IObjetComposante* KLL_GRF_NonDisponibleConstructeur(unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);

// DonneeGraphe: keeps the virtual machine's type description for the life
// of the module and answers the address where it is kept.
ITypeDescription** KLL_CDonneeGraphe_T(ITypeDescription* piType);
// DonneeGraphe has no global object.
IObjetComposante* KLL_CDonneeGraphe_GOG(CCtxInfo* pclCtx, CXError* pclErreur);
// ---- The members of DonneeGraphe (charts/binding/DonneeGrapheStubs.cpp) ----
IObjetComposante* KLL_CDonneeGraphe_C_0(unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CDonneeGraphe_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CDonneeGraphe_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CDonneeGraphe_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CDonneeGraphe_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CDonneeGraphe_G_Couleur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CDonneeGraphe_S_Couleur(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
}

// The type description KLL_CDonneeGraphe_T kept (null before).
ITypeDescription* GRF_piTypeDonneeGraphe();
