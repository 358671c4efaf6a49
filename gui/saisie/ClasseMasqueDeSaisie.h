// The module's class table (one class, the input mask object MasqueDeSaisie)
// and the glue functions its record points at. The virtual machine calls
// them with the native object (what vpGetObjetC answers), the running call's
// context and its error object.
#pragma once
#include "base/abi/KLLDescriptor.h"

class CCtxInfo;
class CXError;
class IObjetComposante;
class ITypeDescription;

extern "C" {
// Keeps the type description in CMosaMasqueDeSaisie::ms_piType; the address
// of that static.
ITypeDescription** KLL_CMosaMasqueDeSaisie_T(ITypeDescription* piType);
// The type has no global object: null.
IObjetComposante* KLL_CMosaMasqueDeSaisie_GOG(CCtxInfo* pclCtx, CXError* pclErreur);
// A new object's dynamic-object interface (one reference), null when none
// was made.
IObjetComposante* KLL_CMosaMasqueDeSaisie_C_0(unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
// The destination takes the source's five procedures.
void KLL_CMosaMasqueDeSaisie_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
// Back to the empty state.
void KLL_CMosaMasqueDeSaisie_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
// Getters hand the member's procedure back through the context (type code
// 0x8D, no reference given); setters take the procedure slot 0 points at.
void KLL_CMosaMasqueDeSaisie_G_formateEnSaisie(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_G_valideEnSaisie(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_G_valideEnSortie(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_G_formateEnEntree(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_G_formateEnSortie(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_S_formateEnSaisie(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                               CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_S_valideEnSaisie(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                              CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_S_valideEnSortie(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                              CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_S_formateEnEntree(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                               CXError* pclErreur);
void KLL_CMosaMasqueDeSaisie_S_formateEnSortie(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                               CXError* pclErreur);
}

// The class record of MasqueDeSaisie and the module's class table (one entry).
extern const STKLOClasse KLL_CMosaMasqueDeSaisie;
extern const STKLOClasse* const __gpstTabClasse_1[];
// Its number of entries, which the generated descriptor is given too.
constexpr int KVGUI_NB_CLASSE = 1;
