#include "connectors/identity/IdentificationGGL.h"

#include "base/abi/IHTTP.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/GglAuth.h"
#include "connectors/facebook/FacebookSession.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"

namespace {
// The client asked of the shop, or the one given (not released then).
IHTTP* piClientHTTP(IHTTP* piDonne, CXError* pclErreur, bool& bAQuitter) {
    bAQuitter = piDonne == nullptr;
    return piDonne ? piDonne : CComposanteGGL::s_piQueryIHTTP(pclErreur);
}
}  // namespace

CAuthTokenMOSA* GGL_pclAuthIdentifie(IVM* piVM, IOAuth2Parametres* piParametres, CXError* pclErreur, IHTTP* piDonne) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    auto* pclResultat = new CAuthTokenMOSA;
    bool bAQuitter = false;
    IHTTP* piHTTP = piClientHTTP(piDonne, pclErreur, bAQuitter);
    if (!piHTTP) return pclResultat;
    auto* pclClient = new CInterfGGLOAuth2(piVM, piHTTP, piParametres);
    if (GGL_bAuthIdentifie(*pclClient, piVM, 0, knFONCTION_AUTHIDENTIFIE, *pclErreur) && pclClient->piGetToken())
        pclResultat->SetAuthToken(pclClient->piGetToken());
    pclClient->vRelease();
    if (bAQuitter) piHTTP->Release();
    return pclResultat;
}

void GGL_AuthIdentifieAsynchrone(IVM* piVM, IOAuth2Parametres* piParametres, const PFN_RESULTATIDENTIFICATION& fn,
                                 CXError* pclErreur, IHTTP* piDonne, IAppelMethode* piProcedure) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    bool bAQuitter = false;
    IHTTP* piHTTP = piClientHTTP(piDonne, pclErreur, bAQuitter);
    if (!piHTTP) return;
    auto* pclClient = new CInterfGGLOAuth2(piVM, piHTTP, piParametres);
    pclClient->vSetCallback(piProcedure);
    auto* pclResultat = new CParamCallBackIdentification_AuthIdentifie(fn);
    GGL_AuthIdentifie_Asynchrone(pclClient, piVM, 0, knFONCTION_AUTHIDENTIFIE, pclResultat, pclErreur);
    pclResultat->vRelease();
    pclClient->vRelease();
    if (bAQuitter) piHTTP->Release();
}

CParamCallBackIdentification_AuthIdentifie::CParamCallBackIdentification_AuthIdentifie(PFN_RESULTATIDENTIFICATION fn)
    : m_fn(std::move(fn)) {
    auto* pclDelegue = new CImplSimpleCallBack_1Param<CParamCallBackIdentification_AuthIdentifie, STResultatConnexion&>(
        this, &CParamCallBackIdentification_AuthIdentifie::OnConnexion);
    vrclGetDelegate_OnConnexion().Ajoute(pclDelegue);
    pclDelegue->vRelease();
}

void CParamCallBackIdentification_AuthIdentifie::OnConnexion(STResultatConnexion& stResultat) {
    CXError& clErreur = stResultat.clErreur;
    CInterfGGLOAuth2* pclClient = stResultat.piCnx ? stResultat.piCnx->pclCastTo_CInterfGGLOAuth2() : nullptr;
    CAuthTokenMOSA* pclToken = nullptr;
    if (!clErreur.bEstErreur()) {
        if (pclClient && pclClient->piGetToken()) {
            pclToken = new CAuthTokenMOSA;
            pclToken->SetAuthToken(pclClient->piGetToken());
        } else {
            // The argument is module message 10352.
            _CXErrorModule60 clTexte;
            clTexte.AddDebugMessage(&gstMyModuleInfo60, 10352);
            const wchar_t* psz = clTexte.pszGetDebugMessage();
            clErreur.SetUserError(&gstMyModuleInfo60, 600060, psz ? psz : L"");
        }
    }
    if (clErreur.bEstErreur()) {
        pclToken = new CAuthTokenMOSA;
        // The error goes to the token (fatal) or to the machine of the
        // application's procedure, when the client has one.
        IAppelMethode* piProcedure = stResultat.piCnx ? stResultat.piCnx->vpiGetCallback() : nullptr;
        IVM* piVM = piProcedure ? piProcedure->piGetVMOrigine() : nullptr;
        if (clErreur.eGetErrorLevel() == ERRORLEVEL_FATALE)
            pclToken->vNotifieErreurInstance(piVM, &clErreur, 0);
        else if (piVM)
            piVM->nNotifieErreur(&clErreur);
    }
    const bool bSucces = !clErreur.bEstErreur();
    if (m_fn)
        m_fn(bSucces, pclToken);
    else if (pclToken)
        pclToken->vRelease();
}

CAuthTokenMOSA* GGL_pclAuthIdentifieOpenID(CXError*) { return new CAuthTokenMOSA; }

COpenIDIdentiteMOSA* GGL_pclOpenIDLitIdentite(CAuthTokenMOSA*, CXError* pclErreur) {
    // The token is not read: the id token is not decoded here.
    return COpenIDIdentiteMOSA::s_pclCreeObjet(nullptr, pclErreur, nullptr);
}

// The identity service (proxy 1) creates the Facebook session and this
// folder's OpenID objects.
namespace {
IObjetComposante* piCreeOpenIDParams() { return (new COpenIDParametresMOSA)->pGetIObjetComposante(); }
IObjetComposante* piCreeOpenIDIdentite() { return (new COpenIDIdentiteMOSA)->pGetIObjetComposante(); }
const CGglAuth::STFabriques kstFabriques = {&GGL_piCreeSessionFacebook, &piCreeOpenIDParams, &piCreeOpenIDIdentite};
const bool gbFabriques = (CGglAuth::s_EnregistreFabriques(&kstFabriques), true);
}  // namespace

CKLBIN GGL_AuthLogin(bool bVerifieVersion, int nVersion, CXError* pclErreur) {
    if (bVerifieVersion && nVersion != 2 && pclErreur) {
        pclErreur->AddUserMessageFirst(&gstMyModuleInfo60, 9983);
        pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    }
    return CKLBIN();
}

STResultatToken GGL_AuthRecupereToken() {
    STResultatToken st;
    st.clDate.InitDateCourante();
    return st;
}
