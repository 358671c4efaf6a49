#include "connectors/google/InterfGGLCnx.h"

#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/entry/DelaiRequeteGGL.h"

using namespace ggloauth;

int CInterfGGLCnx::vRelease() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

CXYString<wchar_t> CInterfGGLCnx::sGetClientID() { return CXYString<wchar_t>(m_pclConnexion->sGetClientID().pszGet()); }

CXYString<wchar_t> CInterfGGLCnx::sGetClientSecret() {
    return CXYString<wchar_t>(m_pclConnexion->sGetClientSecret().pszGet());
}

bool CInterfGGLCnx::bGetParNavigateur() { return CInformationDLL::ms_nCodeProduitExecution == 6; }

CXYString<wchar_t> CInterfGGLCnx::s_sAdresseAutorisation() {
    // The origin (scheme, host, port) of the token endpoint's setting.
    std::wstring s = GGL_pszGetAdresse(EAdresseGGL::ComptesToken);
    const size_t nSchema = s.find(L"://");
    const size_t nChemin = s.find(L'/', nSchema == std::wstring::npos ? 0 : nSchema + 3);
    if (nChemin != std::wstring::npos) s.resize(nChemin);
    s += L"/o/oauth2/auth";
    return CXYString<wchar_t>(s.c_str());
}

CXYString<wchar_t> CInterfGGLCnx::sGetURLLogin() {
    // The scopes are joined by "%20" already; the other values are encoded.
    std::wstring s = sLarge(s_sAdresseAutorisation()) + L"?response_type=code&client_id=" +
                     CInterfGGLOAuth2::s_sURLEncode(m_pclConnexion->sGetClientID().pszGet()) + L"&scope=" +
                     sLarge(m_pclConnexion->czGetScopes(m_nMasque)) + L"&include_granted_scopes=true";
    const wchar_t* pszEmail = m_pclConnexion->sGetEmail().pszGet();
    if (*pszEmail) s += L"&login_hint=" + CInterfGGLOAuth2::s_sURLEncode(pszEmail);
    m_sURLLogin = s.c_str();
    return m_sURLLogin;
}

bool CInterfGGLCnx::bProcessRedirectionHTTP(const CXYString<wchar_t>& sReponse, const CXYString<wchar_t>& sRedirection,
                                           CXError* pclErreur) {
    stInfoResHTTP stInfo;
    if (!GGL_bExtraitInfoResHTTP(sReponse.pszGet(), stInfo)) {
        m_pclConnexion->_SetLastError(CTString(stInfo.m_sError.pszGet()));
        return false;
    }
    if (m_eMode == eMODE_CODE) {
        m_sCode = stInfo.m_sCode;
        return true;
    }
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    IHTTP* piHTTP = m_pclConnexion->piGetCOM(pclErreur);
    if (!piHTTP) return false;
    // Every value form-encoded: a code, a secret or an address may hold "&", "+" or "=".
    CParametresHTTPRequete clRequete;
    CGoogleConnexion::s_PrepareRequeteJeton(
        clRequete, L"code=" + CInterfGGLOAuth2::s_sFormEncode(sLarge(stInfo.m_sCode)) + L"&client_id=" +
                       CInterfGGLOAuth2::s_sFormEncode(sLarge(sGetClientID())) + L"&client_secret=" +
                       CInterfGGLOAuth2::s_sFormEncode(sLarge(sGetClientSecret())) + L"&redirect_uri=" +
                       CInterfGGLOAuth2::s_sFormEncode(sLarge(sRedirection)) + L"&grant_type=authorization_code");
    const CDelaiRequeteGGL clDelai(piHTTP);
    if (!piHTTP->bExecuteRequete(clRequete, 0, nullptr)) {
        CopieDerniereErreur(piHTTP, pclErreur);
        clDelai.bExpire(pclErreur);
        return false;
    }
    int nStatut = 0;
    if (!bLitStatut(piHTTP, nStatut)) {
        CopieDerniereErreur(piHTTP, pclErreur);
        return false;
    }
    std::string sReponseJeton;
    if (!bLitCorps(piHTTP, sReponseJeton)) {
        CopieDerniereErreur(piHTTP, pclErreur);
        return false;
    }
    // The reader's own syntax error stays private: the answer is reported
    // as unreadable (600003).
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sReponseJeton.c_str(), &clLecture);
    if (!piDoc) {
        if (!pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return false;
    }
    CVisiteurJSONGetToken clJeton;
    piDoc->veParcourt(clJeton);
    piDoc->vRelease();
    if (nStatut != 200) {
        m_pclConnexion->_SetLastError(CTString(clJeton.m_sErreur.pszGet()));
        return false;
    }
    STOAuth2TokenBase st;
    st.m_sError = clJeton.m_sErreur;
    st.m_sAccessToken = clJeton.m_sAccessToken;
    st.m_sRefreshToken = clJeton.m_sRefreshToken;
    st.m_nExpires = clJeton.m_nExpiresIn;
    st.m_sIdToken = clJeton.m_sIDToken;
    m_pclConnexion->SetTokensConnexion(st, m_nMasque);
    return true;
}
