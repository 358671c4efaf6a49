// The Google sign-in step of a connection: the identification in progress
// that the browser step drives for a Google connection and a set of its
// services. It gives the authorisation address (client id, scopes, login
// hint), reads what comes back on the redirect, exchanges the code at the
// token endpoint and stores the tokens in the connection.
#pragma once
#include <atomic>

#include "base/strings/kldstr.h"
#include "connectors/identity/InterfGGLCnx.h"

class CGoogleConnexion;

class CInterfGGLCnx final : public IInterfGGLCnx {
public:
    // For one sign-in of the connection (not owned) for a mask of language
    // service values; count 1, mode 0, texts empty.
    CInterfGGLCnx(CGoogleConnexion* pclConnexion, int nMasque) : m_pclConnexion(pclConnexion), m_nMasque(nMasque) {}

    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    CXYString<wchar_t> sGetClientID() override;
    CXYString<wchar_t> sGetClientSecret() override;
    // True when the running execution's product code is 6.
    bool bGetParNavigateur() override;
    // The accounts host's "/o/oauth2/auth" with response_type=code, the
    // client id, the scopes, include_granted_scopes=true and, with an
    // e-mail address, login_hint; each value percent-encoded.
    CXYString<wchar_t> sGetURLLogin() override;
    // The redirect answer read; the error the provider gave becomes the
    // connection's last error. In mode 1 the code is kept and no token is
    // asked for; otherwise the code is exchanged at the token endpoint and,
    // on 200, the tokens go to the connection for the mask.
    bool bProcessRedirectionHTTP(const CXYString<wchar_t>& sReponse, const CXYString<wchar_t>& sRedirection,
                                 CXError* pclErreur) override;
    // Empty: the browser step chooses the redirect address.
    CXYString<wchar_t> sGetURLRedirection() override { return CXYString<wchar_t>(); }
    void vSetMode(EMode eMode) override { m_eMode = eMode; }
    void vSetCallback(IAppelMethode* piProcedure) override { m_piProcedure = piProcedure; }
    IAppelMethode* vpiGetCallback() override { return m_piProcedure; }

    const CXYString<wchar_t>& sGetCode() const { return m_sCode; }
    // The authorisation endpoint: the origin of the token endpoint's
    // setting followed by "/o/oauth2/auth".
    static CXYString<wchar_t> s_sAdresseAutorisation();

private:
    ~CInterfGGLCnx() override = default;

    std::atomic<int> m_nCompte{1};
    CGoogleConnexion* m_pclConnexion;
    int m_nMasque;
    CXYString<wchar_t> m_sURLLogin;
    EMode m_eMode = eMODE_TOKEN;
    CXYString<wchar_t> m_sCode;
    IAppelMethode* m_piProcedure = nullptr;
};
