// The generic OAuth 2 client: for any provider described by OAuth 2 settings
// it builds the authorisation address, checks and reads the redirect that
// comes back, exchanges the code (or a refresh token) for a token at the
// token endpoint and reads a user-information answer into an identity. Two
// providers are handled particularly, recognised by the provider-address
// settings: the payment provider (the secret also goes into the
// authorisation address, which that provider needs) and the vehicle-data
// provider (Basic client credentials on the token request).
#pragma once
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "connectors/identity/InterfGGLCnx.h"

class CXError;
class IAppelMethode;
class IAuthToken;
class IHTTP;
class IOAuth2Parametres;
class IOpenIDIdentite;
class IVM;

// Query parameters with keys compared without case, kept in the order of
// their first insertion; assigning a present key replaces its value in place.
class CParametresRequeteOAuth {
public:
    void Affecte(const std::wstring& sCle, const std::wstring& sValeur);
    const std::wstring* psGet(const std::wstring& sCle) const;
    // "k=v" pairs joined by "&"; a pair with an empty value is the bare key,
    // an empty key is skipped.
    std::wstring sVersTexte() const;
    // Adds the "&"-separated pairs of the text ("state" is never taken).
    void AjouteTexte(const std::wstring& sTexte);
    const std::vector<std::pair<std::wstring, std::wstring>>& Entrees() const { return m_tab; }

private:
    std::vector<std::pair<std::wstring, std::wstring>> m_tab;
};

class CInterfGGLOAuth2 final : public IInterfGGLCnx {
public:
    // Keeps the three; one reference on the settings.
    CInterfGGLOAuth2(IVM* piVM, IHTTP* piHTTP, IOAuth2Parametres* piParametres);

    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override;
    CXYString<wchar_t> sGetClientID() override;
    CXYString<wchar_t> sGetClientSecret() override;
    bool bGetParNavigateur() override { return true; }
    CXYString<wchar_t> sGetURLLogin() override;
    // sPremier: the redirect answer; sSecond: the redirect address.
    bool bProcessRedirectionHTTP(const CXYString<wchar_t>& sReponse, const CXYString<wchar_t>& sRedirection,
                                 CXError* pclErreur) override;
    CXYString<wchar_t> sGetURLRedirection() override;
    void vSetMode(EMode eMode) override { m_eMode = eMode; }
    void vSetCallback(IAppelMethode* piProcedure) override;
    IAppelMethode* vpiGetCallback() override { return m_piProcedure; }
    CInterfGGLOAuth2* pclCastTo_CInterfGGLOAuth2() override { return this; }

    bool bRecupToken(const wchar_t* pszCode, const wchar_t* pszRedirection, CXError* pclErreur);
    bool bRefreshToken(const wchar_t* pszRefreshToken, const wchar_t* pszRedirection, CXError* pclErreur);
    // Reads the user-information answer at the address into the identity.
    bool bRecupIdentiteOAuth(const wchar_t* pszAccessToken, const wchar_t* pszAdresse, IOpenIDIdentite* piIdentite,
                             CXError* pclErreur) const;

    // The token obtained (no new reference), or null.
    IAuthToken* piGetToken() const { return m_piToken; }
    const CXYString<wchar_t>& sGetState() const { return m_sState; }
    const CXYString<wchar_t>& sGetCode() const { return m_sCode; }

    // Percent-encoding of a value as UTF-8 (RFC 3986 unreserved characters
    // kept), which also covers "&", "#" and "@".
    static std::wstring s_sURLEncode(const std::wstring& s);
    // The form encoding of a value (application/x-www-form-urlencoded:
    // spaces as "+", everything but unreserved characters percent-encoded).
    static std::wstring s_sFormEncode(const std::wstring& s);
    // The state sent: 128 random bits as 32 lowercase hexadecimal digits.
    static std::wstring s_sNouvelEtat();

private:
    ~CInterfGGLOAuth2() override;
    bool __bRecupToken(CParametresRequeteOAuth& clTable, CXError* pclErreur);
    void __SetToken(IAuthToken* piToken);

    std::atomic<int> m_nCompte{1};
    IOAuth2Parametres* m_piParametres;
    IVM* m_piVM;
    IHTTP* m_piHTTP;
    CXYString<wchar_t> m_sState;
    CXYString<wchar_t> m_sClientID;
    CXYString<wchar_t> m_sClientSecret;
    CXYString<wchar_t> m_sURLLogin;
    CXYString<wchar_t> m_sURLRedirection;
    IAuthToken* m_piToken = nullptr;
    EMode m_eMode = eMODE_TOKEN;
    CXYString<wchar_t> m_sCode;
    IAppelMethode* m_piProcedure = nullptr;
};

// A redirect answer read: the first line's query (after "?", else "#"),
// cut before the last space and the last "#", split at "&" and "=".
struct stInfoResHTTP {
    CXYString<wchar_t> m_sError;
    CXYString<wchar_t> m_sState;
    CXYString<wchar_t> m_sCode;
    CXYString<wchar_t> m_sAccessToken;
    CXYString<wchar_t> m_sTokenType;
};
// True when the last of error, code, access_code and access_token carried a
// non-empty value and it was not the error; an empty answer gives false.
bool GGL_bExtraitInfoResHTTP(const wchar_t* pszReponse, stInfoResHTTP& stInfo);
