// The language's entries into the identity types of the module (type
// description, constructors, copy, reset, properties) and the methods of
// fbSession. Each stub takes its arguments out of the frame and hands the
// result back through the call context; it decides nothing. Objects are
// handed over as their component interface, with the reference that goes
// to the receiver.
#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "connectors/facebook/FacebookSession.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"
#include "connectors/lang/AppelClasseGGL.h"

namespace {

using namespace gglclasse;

CFacebookSession* pclFB(void* p) { return static_cast<CFacebookSession*>(p); }
COAuth2ParametresMOSA* pclOA(void* p) { return static_cast<COAuth2ParametresMOSA*>(p); }
COpenIDParametresMOSA* pclOI(void* p) { return static_cast<COpenIDParametresMOSA*>(p); }
CAuthTokenMOSA* pclTok(void* p) { return static_cast<CAuthTokenMOSA*>(p); }
COpenIDIdentiteMOSA* pclId(void* p) { return static_cast<COpenIDIdentiteMOSA*>(p); }

// The inner identity of an OpenIDIdentité, with its reference for the call.
struct CIdentite {
    explicit CIdentite(void* p) : pi(pclId(p)->vpiGetOpenIDIdentite()) {}
    ~CIdentite() {
        if (pi) pi->vRelease();
    }
    IOpenIDIdentite* pi;
};

}  // namespace

extern "C" {

// ---- fbSession ----
ITypeDescription** KLL_CFacebookSession_T(ITypeDescription* piType) {
    CFacebookSession::ms_piType = piType;
    return &CFacebookSession::ms_piType;
}
IObjetComposante* KLL_CFacebookSession_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CFacebookSession* pcl = CFacebookSession::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CFacebookSession_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclFB(pObjet)->CopieObjet(pclCtx, pclErreur, pclFB(pSource));
}
void KLL_CFacebookSession_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) { pclFB(pObjet)->RAZObjet(pclCtx, pclErreur); }

void KLL_CFacebookSession_G_AppID(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CFaceBookConnexionGenerique* pcl = pclFB(pObjet)->pclGetConnexion();
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pcl ? pcl->sGetClientID().pszGet() : L""));
}
void KLL_CFacebookSession_S_AppID(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    if (CFaceBookConnexionGenerique* pcl = pclFB(pObjet)->pclGetConnexion()) pcl->SetClientID(pszTexte(ppArgs, 0));
}
void KLL_CFacebookSession_G_AppSecret(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CFaceBookConnexionGenerique* pcl = pclFB(pObjet)->pclGetConnexion();
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pcl ? pcl->sGetClientSecret().pszGet() : L""));
}
void KLL_CFacebookSession_S_AppSecret(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    if (CFaceBookConnexionGenerique* pcl = pclFB(pObjet)->pclGetConnexion()) pcl->SetClientSecret(pszTexte(ppArgs, 0));
}
void KLL_CFacebookSession_G_Email(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CFaceBookConnexionGenerique* pcl = pclFB(pObjet)->pclGetConnexion();
    RenvoieChaine(pclCtx, CXYString<wchar_t>(pcl ? pcl->sGetEmail().pszGet() : L""));
}
void KLL_CFacebookSession_S_Email(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    if (CFaceBookConnexionGenerique* pcl = pclFB(pObjet)->pclGetConnexion()) pcl->SetEmail(pszTexte(ppArgs, 0));
}
void KLL_CFacebookSession_G_Permission(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    IKLTableau* pi = pclFB(pObjet)->GetPermission(pclCtx, pclErreur);
    if (!pi) return;
    // Without a machine to take it, the reference goes back.
    if (!pclCtx || !pclCtx->piGetVM() || pclCtx->nRenvoieValeur(&pi, kTABLEAU) != 0) pi->dwRelease();
}
void KLL_CFacebookSession_S_Permission(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclFB(pObjet)->SetPermission(pclCtx, pclErreur, piTableau(ppArgs, 0));
}
void KLL_CFacebookSession_G_PageID(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieChaine(pclCtx, pclFB(pObjet)->sGetPageID()); }
void KLL_CFacebookSession_S_PageID(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclFB(pObjet)->SetPageID(pszTexte(ppArgs, 0));
}

void KLL_CFacebookSession_M_FBEtatSession_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    const int n = pclFB(pObjet)->FBEtatSession(pclCtx, pclErreur);
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CFacebookSession_M_FBFermeSession_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclFB(pObjet)->FBFermeSession(pclCtx, pclErreur);
}
void KLL_CFacebookSession_M_FBRecupereInformationUtilisateur_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                                CXError* pclErreur) {
    const CAny cl = pclFB(pObjet)->FBRecupereInformationUtilisateur(pclCtx, pclErreur, CXYString<wchar_t>(pszTexte(ppArgs, 0)));
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kANY);
}
void KLL_CFacebookSession_M_FBOuvreSession_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    RenvoieBooleen(pclCtx, pclFB(pObjet)->FBOuvreSession(pclCtx, pclErreur));
}
void KLL_CFacebookSession_M_FBOuvreSession_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclFB(pObjet)->FBOuvreSession(pclCtx, pclErreur, piProcedure(ppArgs, 0));
}
void KLL_CFacebookSession_M_FBRequete_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    const CKLBIN cl = pclFB(pObjet)->FBRequete(pclCtx, pclErreur, CXYString<wchar_t>(pszTexte(ppArgs, 0)));
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
void KLL_CFacebookSession_M_FBRequete_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    const CKLBIN cl =
        pclFB(pObjet)->FBRequete(pclCtx, pclErreur, CXYString<wchar_t>(pszTexte(ppArgs, 0)), nEntier(ppArgs, 1));
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
void KLL_CFacebookSession_M_FBRequete_S2(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    const CKLBIN clDonnees = clBinaire(ppArgs, 2);
    const CKLBIN cl = pclFB(pObjet)->FBRequete(pclCtx, pclErreur, CXYString<wchar_t>(pszTexte(ppArgs, 0)),
                                               nEntier(ppArgs, 1), &clDonnees);
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}

// ---- OAuth2Paramètres ----
ITypeDescription** KLL_COAuth2ParametresMOSA_T(ITypeDescription* piType) {
    COAuth2ParametresMOSA::ms_piType = piType;
    return &COAuth2ParametresMOSA::ms_piType;
}
IObjetComposante* KLL_COAuth2ParametresMOSA_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return (new COAuth2ParametresMOSA)->pGetIObjetComposante();
}
void KLL_COAuth2ParametresMOSA_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    if (pSource) pclOA(pObjet)->CopieObjet(*pclOA(pSource));
}
void KLL_COAuth2ParametresMOSA_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclOA(pObjet)->RAZObjet(); }

#define KV_GGL_PROPRIETE_OA(NOM, LIT, ECRIT, CODE)                                                         \
    void KLL_COAuth2ParametresMOSA_G_##NOM(void* pObjet, CCtxInfo* pclCtx, CXError*) {                     \
        RenvoieChaine(pclCtx, pclOA(pObjet)->clGet().LIT(), CODE);                                         \
    }                                                                                                      \
    void KLL_COAuth2ParametresMOSA_S_##NOM(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {    \
        pclOA(pObjet)->clGet().ECRIT(sChaine(ppArgs, 0));                                                  \
    }
KV_GGL_PROPRIETE_OA(ClientID, vczGetClientID, vSetClientID, 0x82)
KV_GGL_PROPRIETE_OA(ClientSecret, vczGetClientSecret, vSetClientSecret, 0x82)
KV_GGL_PROPRIETE_OA(URLAuth, vczGetURLAuth, vSetURLAuth, 0x82)
KV_GGL_PROPRIETE_OA(URLToken, vczGetURLToken, vSetURLToken, 0x82)
KV_GGL_PROPRIETE_OA(Scope, vczGetScope, vSetScope, 0x82)
KV_GGL_PROPRIETE_OA(ParametresSupplementaires, vczGetParamEnPlus, vSetParamEnPlus, 0x82)
KV_GGL_PROPRIETE_OA(URLRedirection, vczGetURLRedirection, vSetURLRedirection, 0x82)
KV_GGL_PROPRIETE_OA(TypeReponse, vczGetResponseType, vSetResponseType, 0x82)
#undef KV_GGL_PROPRIETE_OA

// ---- OpenIDParamètres ----
ITypeDescription** KLL_COpenIDParametresMOSA_T(ITypeDescription* piType) {
    COpenIDParametresMOSA::ms_piType = piType;
    return &COpenIDParametresMOSA::ms_piType;
}
IObjetComposante* KLL_COpenIDParametresMOSA_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return (new COpenIDParametresMOSA)->pGetIObjetComposante();
}
void KLL_COpenIDParametresMOSA_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    if (pSource) pclOI(pObjet)->CopieObjet(*pclOI(pSource));
}
void KLL_COpenIDParametresMOSA_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclOI(pObjet)->RAZObjet(); }

#define KV_GGL_PROPRIETE_OI(NOM, LIT, ECRIT)                                                               \
    void KLL_COpenIDParametresMOSA_G_##NOM(void* pObjet, CCtxInfo* pclCtx, CXError*) {                     \
        RenvoieChaine(pclCtx, pclOI(pObjet)->clGet().LIT(), 0x82);                                         \
    }                                                                                                      \
    void KLL_COpenIDParametresMOSA_S_##NOM(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {    \
        pclOI(pObjet)->clGet().ECRIT(sChaine(ppArgs, 0));                                                  \
    }
KV_GGL_PROPRIETE_OI(URLConfiguration, vczGetURLConfiguration, vSetURLConfiguration)
KV_GGL_PROPRIETE_OI(ClientID, vczGetClientID, vSetClientID)
KV_GGL_PROPRIETE_OI(ClientSecret, vczGetClientSecret, vSetClientSecret)
KV_GGL_PROPRIETE_OI(URLRedirection, vczGetURLRedirection, vSetURLRedirection)
#undef KV_GGL_PROPRIETE_OI

// ---- AuthToken ----
ITypeDescription** KLL_CAuthTokenMOSA_T(ITypeDescription* piType) {
    CAuthTokenMOSA::ms_piType = piType;
    return &CAuthTokenMOSA::ms_piType;
}
// From OAuth 2 settings and the answer's text. Without settings (a frame
// whose first slot is empty) the token is made from nothing, and the second
// slot is not read: a caller that gives no settings may give no frame beyond
// its first slot.
IObjetComposante* KLL_CAuthTokenMOSA_C_0(unsigned char** ppArgs, CCtxInfo*, CXError*) {
    COAuth2ParametresMOSA* pclParametres = ppArgs ? reinterpret_cast<COAuth2ParametresMOSA*>(ppArgs[0]) : nullptr;
    if (!pclParametres) return (new CAuthTokenMOSA)->pGetIObjetComposante();
    IOAuth2Parametres* pi = pclParametres->vpiGetOAuth2Parametres();
    auto* pcl = new CAuthTokenMOSA(pi, sChaine8(ppArgs, 1));
    if (pi) pi->vRelease();
    return pcl->pGetIObjetComposante();
}
IObjetComposante* KLL_CAuthTokenMOSA_C_1(unsigned char**, CCtxInfo*, CXError*) { return (new CAuthTokenMOSA)->pGetIObjetComposante(); }
void KLL_CAuthTokenMOSA_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    if (pSource) pclTok(pObjet)->CopieObjet(*pclTok(pSource));
}
void KLL_CAuthTokenMOSA_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclTok(pObjet)->RAZObjet(); }
void KLL_CAuthTokenMOSA_G_Valide(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieBooleen(pclCtx, pclTok(pObjet)->vbValide()); }
void KLL_CAuthTokenMOSA_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieChaine(pclCtx, pclTok(pObjet)->sGetValeur(), 0x82);
}
void KLL_CAuthTokenMOSA_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclTok(pObjet)->SetValeur(sChaine(ppArgs, 0));
}
void KLL_CAuthTokenMOSA_G_ReponseServeur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    const CKLBIN cl = pclTok(pObjet)->clGetReponseServeur();
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
void KLL_CAuthTokenMOSA_G___Serialisation__(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    const CKLBIN cl = pclTok(pObjet)->clGet__Serialisation__();
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
void KLL_CAuthTokenMOSA_FS___Serialisation__(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    const CKLBIN cl = clBinaire(ppArgs, 0);
    pclTok(pObjet)->ForceSet__Serialisation__(cl.pGetData(), static_cast<size_t>(cl.nGetSize()), pclErreur);
}

// ---- OpenIDIdentité ----
ITypeDescription** KLL_COpenIDIdentiteMOSA_T(ITypeDescription* piType) {
    COpenIDIdentiteMOSA::ms_piType = piType;
    return &COpenIDIdentiteMOSA::ms_piType;
}
IObjetComposante* KLL_COpenIDIdentiteMOSA_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    COpenIDIdentiteMOSA* pcl = COpenIDIdentiteMOSA::s_pclCreeObjet(pclCtx, pclErreur, nullptr);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_COpenIDIdentiteMOSA_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    if (pSource) pclId(pObjet)->CopieObjet(*pclId(pSource));
}
void KLL_COpenIDIdentiteMOSA_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclId(pObjet)->RAZObjet(); }
void KLL_COpenIDIdentiteMOSA_G_Email(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) RenvoieChaine(pclCtx, cl.pi->vczGetEmail(), 0x79);
}
void KLL_COpenIDIdentiteMOSA_S_Email(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) cl.pi->vSetEmail(sChaine(ppArgs, 0));
}
void KLL_COpenIDIdentiteMOSA_G_Nom(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) RenvoieChaine(pclCtx, cl.pi->vczGetNom(), kCHAINE);
}
void KLL_COpenIDIdentiteMOSA_S_Nom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) cl.pi->vSetNom(sChaine(ppArgs, 0));
}
void KLL_COpenIDIdentiteMOSA_G_Prenom(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) RenvoieChaine(pclCtx, cl.pi->vczGetPrenom(), kCHAINE);
}
void KLL_COpenIDIdentiteMOSA_S_Prenom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) cl.pi->vSetPrenom(sChaine(ppArgs, 0));
}
void KLL_COpenIDIdentiteMOSA_G_IDToken(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CIdentite cl(pObjet);
    if (!cl.pi) return;
    const CKLBIN clJeton = cl.pi->vrclGetIDToken();
    if (pclCtx) pclCtx->nRenvoieValeur(&clJeton, kBINAIRE);
}
void KLL_COpenIDIdentiteMOSA_S_IDToken(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    CIdentite cl(pObjet);
    if (cl.pi) cl.pi->vSetIDToken(clBinaire(ppArgs, 0));
}
void KLL_COpenIDIdentiteMOSA_G_Valide(void* pObjet, CCtxInfo* pclCtx, CXError*) { RenvoieBooleen(pclCtx, pclId(pObjet)->bValide()); }
// Writing Valide is accepted and changes nothing.
void KLL_COpenIDIdentiteMOSA_S_Valide(void*, unsigned char**, CCtxInfo*, CXError*) {}
void KLL_COpenIDIdentiteMOSA_G_Source(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CIdentite cl(pObjet);
    if (!cl.pi) return;
    // A copy of the value: the caller never holds the identity's own.
    const CAny clCopie = cl.pi->vrclGetSource();
    if (pclCtx) pclCtx->nRenvoieValeur(&clCopie, kANY);
}
void KLL_COpenIDIdentiteMOSA_S_Source(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    CIdentite cl(pObjet);
    const CAny* pcl = pclAny(ppArgs, 0);
    if (cl.pi && pcl) cl.pi->vSetSource(*pcl);
}

}  // extern "C"
