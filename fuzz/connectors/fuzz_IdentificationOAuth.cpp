// Fuzzes the identification functions over the answers of an OAuth 2
// provider stand-in on the loopback server (FuzzServeurGGL.h), in the
// web-server runtime whose browser step the stand-in machine's page context
// plays: AuthIdentifie and its asynchronous form through the module object
// as the language calls them (the authorisation address built from the
// settings, the dialog's redirect read back, the code exchanged at the
// token endpoint, the token answer read), OpenIDLitIdentite on the token
// obtained, the token's refresh, and the OAuth client's own refresh and
// user-information reading. Any answer may be refused with the module's
// error; none may crash or leak.
//
// Input: a flags byte (bit 0 the token endpoint answers 400, bit 1 the
// user information 401, bit 2 the response type is "token" (the
// implicit flow), bit 3 the provider is the payment provider (its secret
// in the authorisation address), bit 4 the vehicle-data provider (Basic
// credentials on the token request), bit 5 the token address carries a
// query), then five parts separated by zero bytes: the token endpoint's
// answer to the code, the query text the dialog adds to its redirect
// ("&error=...", "&access_token=..."), the user-information answer, the
// token endpoint's answer to a refresh, and the settings' scope and extra
// parameters (separated by a line feed).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/IHTTP.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OAuth2Parametres.h"
#include "connectors/identity/OpenIDIdentite.h"
#include "connectors/identity/OutilsOAuth.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServeurGGL.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

CXYString<wchar_t> sXYDe(const std::string& s) { return CXYString<wchar_t>(ggloauth::sDepuisUTF8(s).c_str()); }

constexpr const char* kpszPaiement = "/paiement/webapps/auth/protocol/openidconnect/v1/tokenservice";

// The provider's dialogs, made once.
kvfuzzggl::CEnvironnementGGL& Environnement() {
    static kvfuzzggl::CEnvironnementGGL& s_e = []() -> kvfuzzggl::CEnvironnementGGL& {
        kvfuzzggl::CEnvironnementGGL& e = kvfuzzggl::EnvironnementGGL();
        e.services.AjouteDialogue("/auth", "K1");
        e.services.AjouteDialogue(kpszPaiement, "K2");
        return e;
    }();
    return s_e;
}

// What a token the identification gave holds, read as the language reads
// an AuthToken; its refresh asked when it has a refresh token.
void LitToken(CAuthTokenMOSA* pcl) {
    Verifie(pcl != nullptr);
    (void)pcl->vbValide();
    IAuthToken* pi = pcl->vpiGetAuthToken();
    if (!pi) return;
    if (IOAuth2Token* piOAuth = pi->vpiGetOAuth2Token()) {
        piOAuth->vczGetError();
        piOAuth->vczGetAccessToken();
        piOAuth->vczGetIdToken();
        piOAuth->vczGetTokenType();
        (void)piOAuth->vnGetTokenExpires();
        if (!piOAuth->vczGetRefreshToken().bEstVide())
            if (IAuthToken* piNouveau = piOAuth->vpiRequestRefreshToken()) piNouveau->vRelease();
        piOAuth->vRelease();
    }
    pi->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzggl::CEnvironnementGGL& e = Environnement();
    if (nTaille < 1 || nTaille > 8192) return 0;
    const uint8_t byFlags = pData[0];
    const std::vector<std::string> t = kvfuzzggl::Parties(pData + 1, nTaille - 1, 5);
    kvtest::CServicesFuzzHTTP& s = e.services;
    const std::string sToken = (byFlags & 16) ? "/vehicule/token" : "/token";
    const int nToken = (byFlags & 1) ? 400 : 200;
    // The token endpoint answers the code, then a refresh.
    const auto fnJetons = [&] {
        s.Repond(sToken, {kvfuzzggl::ReponseJSON(t[0], nToken), kvfuzzggl::ReponseJSON(t[3], nToken)});
    };
    s.Repond("/userinfo", {kvfuzzggl::ReponseJSON(t[2], (byFlags & 2) ? 401 : 200)});
    s.SetDialogueEnPlus(t[1]);
    const size_t nLigne = t[4].find('\n');

    auto* pclParametres = new COAuth2ParametresMOSA;
    COAuth2Parametres& p = pclParametres->clGet();
    p.vSetClientID(CXYString<wchar_t>(L"id client&+=\u00e9"));
    p.vSetClientSecret(CXYString<wchar_t>(L"s3cr=t&+ #@"));
    p.vSetURLAuth(sXYDe(s.sAdresse((byFlags & 8) ? kpszPaiement : "/auth")));
    p.vSetURLToken(sXYDe(s.sAdresse(sToken) + ((byFlags & 32) ? "?audience=api&state=x" : "")));
    p.vSetURLRedirection(sXYDe(s.sAdresse("/retour")));
    p.vSetScope(sXYDe(t[4].substr(0, nLigne)));
    if (nLigne != std::string::npos) p.vSetParamEnPlus(sXYDe(t[4].substr(nLigne + 1)));
    if (byFlags & 4) p.vSetResponseType(CXYString<wchar_t>(L"token"));

    // The language's calls, through the module object, the call record
    // giving the machine of the call.
    CComposanteGGL* pclModule = kvfuzzggl::gpclComposante;
    STKLAppel stAppel{};
    stAppel.piVM = &e.vm;
    STKLAppel* pstAvant = pclModule->ChangeContexteAppel(&stAppel);
    {
        fnJetons();
        CAuthTokenMOSA* pclToken = pclModule->AuthIdentifie(pclParametres);
        LitToken(pclToken);
        COpenIDIdentiteMOSA* pclIdentite = pclModule->OpenIDLitIdentite(pclToken);
        Verifie(pclIdentite != nullptr);
        pclIdentite->vRelease();
        pclToken->vRelease();
        pclModule->RAZError();
        // The asynchronous form, without a procedure.
        fnJetons();
        pclModule->AuthIdentifie(pclParametres, static_cast<IAppelMethode*>(nullptr));
        pclModule->RAZError();
    }
    pclModule->ChangeContexteAppel(pstAvant);

    // The client's refresh and user-information reading.
    {
        _CXErrorModule60 clErreur;
        IHTTP* piHTTP = CComposanteGGL::s_piQueryIHTTP(&clErreur);
        Verifie(piHTTP != nullptr);
        IOAuth2Parametres* piParametres = pclParametres->vpiGetOAuth2Parametres();
        auto* pclClient = new CInterfGGLOAuth2(&e.vm, piHTTP, piParametres);
        piParametres->vRelease();
        s.Repond(sToken, {kvfuzzggl::ReponseJSON(t[3], nToken)});
        _CXErrorModule60 clRefresh;
        pclClient->bRefreshToken(L"RT-1", L"https://appli.test/retour", &clRefresh);
        auto* pclIdentite = new COpenIDIdentite;
        _CXErrorModule60 clIdentite;
        const std::wstring sInfo = ggloauth::sDepuisUTF8(s.sAdresse("/userinfo"));
        pclClient->bRecupIdentiteOAuth(L"AT-1", sInfo.c_str(), pclIdentite, &clIdentite);
        pclIdentite->vczGetEmail();
        pclIdentite->vczGetNom();
        pclIdentite->vczGetPrenom();
        pclIdentite->vRelease();
        pclClient->vRelease();
        piHTTP->Release();
    }
    pclParametres->vRelease();
    kvfuzzggl::FinEntree(e);
    return 0;
}
