// The identification functions: AuthIdentifie with OAuth 2 settings
// (synchronous: a token object, never null; with a procedure: the outcome
// handed to it once, when the step has finished), the OpenID forms and
// OpenIDLitIdentite (empty results: the id token is not decoded here).
#pragma once
#include <functional>

#include "base/dates/DateTimeBase.h"
#include "base/strings/KLBIN.h"
#include "connectors/identity/OAuthIdentifier.h"

class CAuthTokenMOSA;
class IAppelMethode;
class COpenIDIdentiteMOSA;
class CXError;
class IHTTP;
class IInterfGGLCnx;
class IOAuth2Parametres;
class IVM;

// Index of AuthIdentifie in the module's function table.
constexpr int knFONCTION_AUTHIDENTIFIE = 101;

// A new token object (never null): valid when the identification gave a
// token. The HTTP client is asked of the shop when none is given (none:
// 600033 and an empty token).
CAuthTokenMOSA* GGL_pclAuthIdentifie(IVM* piVM, IOAuth2Parametres* piParametres, CXError* pclErreur,
                                     IHTTP* piHTTP = nullptr);

// What the application's procedure receives: success, and the token object
// (the receiver owns its reference and gives it back with vRelease; null
// when none was made).
using PFN_RESULTATIDENTIFICATION = std::function<void(bool bSucces, CAuthTokenMOSA* pclToken)>;

// The asynchronous form: without an HTTP client nothing is called (600033);
// otherwise the procedure is called once, before this returns.
// The application's procedure, when given, is the client's (vSetCallback):
// the error of a failed identification then goes to the token handed to it
// (fatal) or to the procedure's machine (any other level).
void GGL_AuthIdentifieAsynchrone(IVM* piVM, IOAuth2Parametres* piParametres, const PFN_RESULTATIDENTIFICATION& fnProcedure,
                                 CXError* pclErreur, IHTTP* piHTTP = nullptr, IAppelMethode* piProcedure = nullptr);

// The result holder of an asynchronous AuthIdentifie: the holder of every
// identification (the connection, the error, the delegates), with one
// delegate bound to OnConnexion, which hands the outcome to the function.
class CParamCallBackIdentification_AuthIdentifie final : public CParamCallBackIdentification {
public:
    explicit CParamCallBackIdentification_AuthIdentifie(PFN_RESULTATIDENTIFICATION fn);
    void OnConnexion(STResultatConnexion& stResultat);

private:
    ~CParamCallBackIdentification_AuthIdentifie() override = default;
    PFN_RESULTATIDENTIFICATION m_fn;
};

// The OpenID forms: an empty token, no request.
CAuthTokenMOSA* GGL_pclAuthIdentifieOpenID(CXError* pclErreur);
// An empty identity: the token is not read.
COpenIDIdentiteMOSA* GGL_pclOpenIDLitIdentite(CAuthTokenMOSA* pclToken, CXError* pclErreur);

// ---- The provider-neutral functions: empty results on this platform ----

// AuthLogin: an empty buffer. The three-argument forms (bVerifieVersion)
// accept only protocol version 2: another puts module message 9983 first
// among the user messages and makes the error fatal.
CKLBIN GGL_AuthLogin(bool bVerifieVersion, int nVersion, CXError* pclErreur);
// AuthRecupereToken / AuthRenouvelleToken: empty token buffers and the date
// and time of the call (AuthRenouvelleToken: the token buffer and the date).
struct STResultatToken {
    CKLBIN clToken;
    CKLBIN clRefreshToken;
    CDateTimeBase clDate;
};
STResultatToken GGL_AuthRecupereToken();
// AuthRecupereIdentite: null.
inline COpenIDIdentiteMOSA* GGL_pclAuthRecupereIdentite() { return nullptr; }
