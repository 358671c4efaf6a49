// The language's entries into gglConnexion: its type description,
// constructor, copy and reset, its six properties, and the methods whose
// operations the connection has (GglConnecte, GglDeconnecte). Each stub
// takes its arguments out of the frame and hands the result back through
// the call context; it decides nothing.
#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/lang/AppelClasseGGL.h"

namespace {
using namespace gglclasse;
CGoogleConnexion* pclGgl(void* p) { return static_cast<CGoogleConnexion*>(p); }
IVM* piVM(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }
}  // namespace

extern "C" {

ITypeDescription** KLL_CGoogleConnexion_T(ITypeDescription* piType) {
    CGoogleConnexion::ms_piType = piType;
    return &CGoogleConnexion::ms_piType;
}
IObjetComposante* KLL_CGoogleConnexion_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CGoogleConnexion* pcl = CGoogleConnexion::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CGoogleConnexion_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclGgl(pObjet)->CopieObjet(pclCtx, pclErreur, pclGgl(pSource));
}
void KLL_CGoogleConnexion_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclGgl(pObjet)->RAZObjet(pclCtx, pclErreur);
}

// ---- Properties ----
void KLL_CGoogleConnexion_G_Email(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pclGgl(pObjet)->sGetEmail().pszGet()));
}
void KLL_CGoogleConnexion_S_Email(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclGgl(pObjet)->SetEmail(pszTexte(ppArgs, 0));
}
// The password and the application name are no longer used: read empty,
// written to nothing.
void KLL_CGoogleConnexion_G_MotDePasse(void*, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, CXYString<wchar_t>()); }
void KLL_CGoogleConnexion_S_MotDePasse(void*, unsigned char**, CCtxInfo*, CXError*) {}
void KLL_CGoogleConnexion_G_NomApplication(void*, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>());
}
void KLL_CGoogleConnexion_S_NomApplication(void*, unsigned char**, CCtxInfo*, CXError*) {}
void KLL_CGoogleConnexion_G_ClientID(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pclGgl(pObjet)->sGetClientID().pszGet()));
}
void KLL_CGoogleConnexion_S_ClientID(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclGgl(pObjet)->SetClientID(pszTexte(ppArgs, 0));
}
void KLL_CGoogleConnexion_G_ClientSecret(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pclGgl(pObjet)->sGetClientSecret().pszGet()));
}
void KLL_CGoogleConnexion_S_ClientSecret(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclGgl(pObjet)->SetClientSecret(pszTexte(ppArgs, 0));
}
void KLL_CGoogleConnexion_G_RefreshTokens(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieChaine(pclCtx, pclGgl(pObjet)->GetRefreshTokens(pclErreur));
}
void KLL_CGoogleConnexion_FS_RefreshTokens(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclGgl(pObjet)->ForceSetRefreshTokens(pclErreur, sChaine(ppArgs, 0));
}

// ---- Methods ----
void KLL_CGoogleConnexion_M_GglConnecte_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclGgl(pObjet)->GglConnecte(piVM(pclCtx), pclErreur));
}
void KLL_CGoogleConnexion_M_GglConnecte_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclGgl(pObjet)->GglConnecte(piVM(pclCtx), pclErreur, nEntier(ppArgs, 0)));
}
void KLL_CGoogleConnexion_M_GglDeconnecte_S0(void* pObjet, unsigned char**, CCtxInfo*, CXError* pclErreur) {
    pclGgl(pObjet)->GglDeconnecte(pclErreur);
}
void KLL_CGoogleConnexion_M_GglDeconnecte_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    pclGgl(pObjet)->GglDeconnecte(pclErreur, nEntier(ppArgs, 0));
}

}  // extern "C"
