/*
 * Runs the browser step of an identification. A factory picks the step object from the runtime's
 * product code. One kind has the host's page context carry the browser exchange and hands the
 * redirect text back to the connection; the other fails at once. Two free functions wrap this in a
 * synchronous and an asynchronous form, and both give back the step's initial reference before
 * they return. The asynchronous form is also finished on return, since it runs the synchronous
 * method and then invokes the result holder.
 */
#include "connectors/identity/OAuthIdentifier.h"

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/InterfGGLCnx.h"
#include "connectors/identity/OutilsOAuth.h"

using namespace ggloauth;

namespace {
constexpr int knPRODUIT_SERVEUR_WEB = 30;

// Module message 10040 put first among the error's debug messages.
void AjouteEchecEchange(CXError& clErreur) {
    _CXErrorModule60 clTexte;
    clTexte.AddDebugMessage(&gstMyModuleInfo60, 10040);
    if (const wchar_t* psz = clTexte.pszGetDebugMessage()) clErreur.AddDebugMessageFirst(psz);
}

// The names of the functions that start an identification, by their index in
// the module's function table.
const wchar_t* pszNomFonction(int nIndice) {
    switch (nIndice) {
        case 101: return L"AuthIdentifie";
        case 96: return L"FBOuvreSession";
        case 1: return L"GglConnecte";
        default: return L"";
    }
}

IOAuthIdentifier* piCreeEtape() {
    if (CInformationDLL::ms_nCodeProduitExecution == knPRODUIT_SERVEUR_WEB) return new COAuthIdentifierTalmek;
    return new COauthIdentifierKL;
}
}  // namespace

void IOAuthIdentifier::vIdentifie_Asynchrone(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction,
                                             IParamCallBackIdentification* piResultat, CXError& clErreur) {
    const bool b = vbIdentifie(piCnx, piVM, nGenre, nIndiceFonction, clErreur);
    if (!piResultat) return;
    // Keeps the holder alive until the end of the notification, even if what vInvoke runs gives
    // back another reference.
    piResultat->vAddRef();
    piResultat->vSetConnexion(piCnx);
    if (!b) piResultat->vSetError(clErreur);
    piResultat->vInvoke();
    piResultat->vRelease();
}

int COAuthIdentifierTalmek::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

bool COAuthIdentifierTalmek::vbIdentifie(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction,
                                         CXError& clErreur) {
    if (!piCnx || !piVM) return false;
    auto* piContexte = static_cast<IContextePageOAuth*>(piVM->piGetContextePage());
    CXYString<char> sRedirection8;
    if (!piContexte || !piContexte->vbGetURLRedirection(nGenre, sRedirection8)) {
        AjouteEchecEchange(clErreur);
        // 600055 only fills an error that is not set yet; one that is already there stays.
        if (!clErreur.bEstErreur()) clErreur.SetUserError(&gstMyModuleInfo60, 600055);
        return false;
    }
    const std::wstring sRedirection = sDepuisUTF8(sRedirection8.pszGet());
    // The login address must already have a query, because the parameters are joined with '&'. The
    // page context replaces [%STATE%] with its own state; in this runtime the client puts none in
    // the address.
    const std::wstring sAdresse =
        sLarge(piCnx->sGetURLLogin()) + L"&redirect_uri=" + sRedirection + L"&state=[%STATE%]";
    CXYString<char> sReponse8;
    if (!piContexte->vbEchangeNavigateur(CXYString<char>(sVersUTF8(sAdresse).c_str()), piVM,
                                         pszNomFonction(nIndiceFonction), sReponse8, &clErreur)) {
        AjouteEchecEchange(clErreur);
        return false;
    }
    // The same redirect address is passed on because OAuth wants the token request to repeat the
    // one used in the authorisation request.
    return piCnx->bProcessRedirectionHTTP(sXY(sDepuisUTF8(sReponse8.pszGet())), sXY(sRedirection), &clErreur);
}

int COauthIdentifierKL::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

bool COauthIdentifierKL::vbIdentifie(IInterfGGLCnx*, IVM*, int, int, CXError& clErreur) {
    clErreur.SetUserError(&gstMyModuleInfo60, 600055);
    return false;
}

bool GGL_bAuthIdentifie(IInterfGGLCnx& clCnx, IVM* piVM, int nGenre, int nIndiceFonction, CXError& clErreur) {
    IOAuthIdentifier* pi = piCreeEtape();
    const bool b = pi->vbIdentifie(&clCnx, piVM, nGenre, nIndiceFonction, clErreur);
    pi->vRelease();
    return b;
}

void GGL_AuthIdentifie_Asynchrone(IInterfGGLCnx* piCnx, IVM* piVM, int nGenre, int nIndiceFonction,
                                  IParamCallBackIdentification* piResultat, CXError* pclErreur) {
    // Takes the error when the caller gave no object, so the step still has one to fill and the
    // holder still receives it.
    _CXErrorModule60 clPrive;
    IOAuthIdentifier* pi = piCreeEtape();
    pi->vIdentifie_Asynchrone(piCnx, piVM, nGenre, nIndiceFonction, piResultat, pclErreur ? *pclErreur : clPrive);
    pi->vRelease();
}
