// The identity language functions as methods of the module object: they
// work on the module's current error object and the machine of the current
// call, and hand new language objects to the machine as orphan instances.
#include "base/abi/IVM.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/values/TabAny.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/IdentificationGGL.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"

namespace {

// A new object given to the machine: announced as an orphan instance; a
// fatal error is given to it too.
template <typename T>
T* pclAnnonce(T* pcl, IVM* piVM, CXError* pclErreur) {
    if (!pcl) return nullptr;
    pcl->vNotifieInstanceOrpheline();
    if (pclErreur && pclErreur->eGetErrorLevel() == ERRORLEVEL_FATALE) pcl->vNotifieErreurInstance(piVM, pclErreur, 0);
    return pcl;
}

// Calls the application's procedure with (boolean, AuthToken) on a machine
// of its own, the procedure held for the call.
void AppelleProcedure(IAppelMethode* piProcedure, bool bSucces, CAuthTokenMOSA* pclToken) {
    if (!piProcedure) return;
    piProcedure->nAddRef();
    if (IVM* piVM = piProcedure->piGetVMPourAppel(nullptr)) {
        CAny clSucces;
        clSucces.__SetType(ANYTYPE_KLBOOL);
        const int b = bSucces ? 1 : 0;
        clSucces.SetValue(&b);
        CAny clToken;
        clToken.__SetType(ANYTYPE_KLMOSA);
        IObjetBase* pi = pclToken ? pclToken->pGetIObjetBase() : nullptr;
        clToken.SetValue(pi);
        if (!pclToken) clToken.SetNull();
        if (piVM->bEmpileAny(&clSucces, nullptr) && piVM->bEmpileAny(&clToken, nullptr)) piProcedure->bAppelle(2, nullptr);
        piVM->LibereVMPourAppel();
    }
    piProcedure->nRelease();
}

}  // namespace

IVM* CComposanteGGL::piGetVMAppel() const {
    STKLAppel* pst = pstGetAppel();
    return pst ? pst->piVM : nullptr;
}

CAuthTokenMOSA* CComposanteGGL::AuthIdentifie(COAuth2ParametresMOSA* pclParametres) {
    CXError* pclErreur = pclGetError();
    IVM* piVM = piGetVMAppel();
    IOAuth2Parametres* piParametres = pclParametres ? pclParametres->vpiGetOAuth2Parametres() : nullptr;
    CAuthTokenMOSA* pcl = GGL_pclAuthIdentifie(piVM, piParametres, pclErreur);
    if (piParametres) piParametres->vRelease();
    return pclAnnonce(pcl, piVM, pclErreur);
}

CAuthTokenMOSA* CComposanteGGL::AuthIdentifie(COpenIDParametresMOSA*) {
    CXError* pclErreur = pclGetError();
    return pclAnnonce(GGL_pclAuthIdentifieOpenID(pclErreur), piGetVMAppel(), pclErreur);
}

void CComposanteGGL::AuthIdentifie(COAuth2ParametresMOSA* pclParametres, IAppelMethode* piProcedure) {
    CXError* pclErreur = pclGetError();
    IVM* piVM = piGetVMAppel();
    IOAuth2Parametres* piParametres = pclParametres ? pclParametres->vpiGetOAuth2Parametres() : nullptr;
    if (piProcedure) piProcedure->nAddRef();
    GGL_AuthIdentifieAsynchrone(
        piVM, piParametres,
        [piProcedure](bool bSucces, CAuthTokenMOSA* pclToken) {
            if (pclToken) pclToken->vNotifieInstanceOrpheline();
            AppelleProcedure(piProcedure, bSucces, pclToken);
            if (pclToken) pclToken->vRelease();
        },
        pclErreur, nullptr, piProcedure);
    if (piProcedure) piProcedure->nRelease();
    if (piParametres) piParametres->vRelease();
}

void CComposanteGGL::AuthIdentifie(COpenIDParametresMOSA*, IAppelMethode*) {}

COpenIDIdentiteMOSA* CComposanteGGL::OpenIDLitIdentite(CAuthTokenMOSA* pclToken) {
    CXError* pclErreur = pclGetError();
    return pclAnnonce(GGL_pclOpenIDLitIdentite(pclToken, pclErreur), piGetVMAppel(), pclErreur);
}

CKLBIN CComposanteGGL::AuthLogin(const CXYString<wchar_t>&, int n, const CXYString<wchar_t>&) {
    return GGL_AuthLogin(true, n, pclGetError());
}
CKLBIN CComposanteGGL::AuthLogin(const CXYString<wchar_t>&, int n, const CXYString<wchar_t>&, const CXYString<wchar_t>&) {
    return GGL_AuthLogin(false, n, pclGetError());
}
CKLBIN CComposanteGGL::AuthLogin(const CXYString<wchar_t>&, int n, const STTabAny&) {
    return GGL_AuthLogin(true, n, pclGetError());
}
CKLBIN CComposanteGGL::AuthLogin(const CXYString<wchar_t>&, int n, const STTabAny&, const CXYString<wchar_t>&) {
    return GGL_AuthLogin(false, n, pclGetError());
}
CKLBIN CComposanteGGL::AuthLogin(const CXYString<wchar_t>&, int n, const CXYString<wchar_t>&, const CXYString<wchar_t>&,
                                 const CXYString<wchar_t>&) {
    return GGL_AuthLogin(false, n, pclGetError());
}
CKLBIN CComposanteGGL::AuthLogin(const CXYString<wchar_t>&, int n, const STTabAny&, const CXYString<wchar_t>&,
                                 const CXYString<wchar_t>&) {
    return GGL_AuthLogin(false, n, pclGetError());
}

STResultatToken CComposanteGGL::AuthRecupereToken(const CKLBIN&, const CXYString<wchar_t>&, const CXYString<wchar_t>&, int) {
    return GGL_AuthRecupereToken();
}
STResultatToken CComposanteGGL::AuthRecupereToken(const CKLBIN&, const CXYString<wchar_t>&, const CXYString<wchar_t>&, int,
                                                  const CXYString<wchar_t>&) {
    return GGL_AuthRecupereToken();
}
STResultatToken CComposanteGGL::AuthRecupereToken(const CKLBIN&, const CXYString<wchar_t>&, const CXYString<wchar_t>&, int,
                                                  const CXYString<wchar_t>&, const CXYString<wchar_t>&) {
    return GGL_AuthRecupereToken();
}
STResultatToken CComposanteGGL::AuthRenouvelleToken(const CKLBIN&, const CXYString<wchar_t>&, const CXYString<wchar_t>&,
                                                    int) {
    return GGL_AuthRecupereToken();
}
STResultatToken CComposanteGGL::AuthRenouvelleToken(const CKLBIN&, const CXYString<wchar_t>&, const CXYString<wchar_t>&,
                                                    int, const CXYString<wchar_t>&) {
    return GGL_AuthRecupereToken();
}
STResultatToken CComposanteGGL::AuthRenouvelleToken(const CKLBIN&, const CXYString<wchar_t>&, const CXYString<wchar_t>&,
                                                    int, const CXYString<wchar_t>&, const CXYString<wchar_t>&) {
    return GGL_AuthRecupereToken();
}

COpenIDIdentiteMOSA* CComposanteGGL::AuthRecupereIdentite(const CKLBIN&, int, const CXYString<wchar_t>&) {
    return GGL_pclAuthRecupereIdentite();
}
COpenIDIdentiteMOSA* CComposanteGGL::AuthRecupereIdentite(const CKLBIN&, int, const STTabAny&) {
    return GGL_pclAuthRecupereIdentite();
}
COpenIDIdentiteMOSA* CComposanteGGL::AuthRecupereIdentite(const CKLBIN&, int, const CXYString<wchar_t>&,
                                                          const CXYString<wchar_t>&) {
    return GGL_pclAuthRecupereIdentite();
}
COpenIDIdentiteMOSA* CComposanteGGL::AuthRecupereIdentite(const CKLBIN&, int, const CXYString<wchar_t>&,
                                                          const CXYString<wchar_t>&, const CXYString<wchar_t>&) {
    return GGL_pclAuthRecupereIdentite();
}
