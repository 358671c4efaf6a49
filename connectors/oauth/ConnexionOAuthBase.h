// The OAuth web connection base: the only road by which the module's
// requests reach the network. A CHTTPRequete becomes the host's request
// record, gets an "Authorization: Bearer <token>" header with the token the
// derived connection gives, is executed by the host's "HTTP" service, and
// its answer comes back as a CHTTPResponse. Redirects (301, 302) are
// followed, at most kREDIRECTIONS_MAX in a row; the Bearer header follows a
// redirect only to the same scheme, host and port.
#pragma once
#include "base/strings/Tstring.h"
#include "connectors/oauth/ConnexionWebService.h"
#include "connectors/oauth/HTTPRequete.h"

class CKLANYArray;
class CParametresHTTPRequete;
class CSimpleBuffer;
class CXError;
class IHTTP;
class IParamCallback;
class IVM;

// The errors of the exchanges (module 60): an answer of a status the caller
// does not accept (message 5870: the status label, then the body) and a
// conflict (409) on a write; a request the HTTP service could not make and
// left no error of its own about.
enum : unsigned {
    GGLERR_CONNEXION_IMPOSSIBLE = 600004,
    GGLERR_STATUT_HTTP = 600005,
    GGLERR_CONFLIT_HTTP = 600031,
};

class CConnexionOAuthBase : public CConnexionWebService {
public:
    // Redirects followed in a row for one request; the answer of the next
    // 3xx is handed back as it is.
    static constexpr int kREDIRECTIONS_MAX = 10;

    CConnexionOAuthBase() = default;
    ~CConnexionOAuthBase() override;

    virtual bool vbLogin(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) = 0;
    virtual void vLogin_Asynchrone(IVM* piVM, CKLANYArray* pclArgs, IParamCallback* piCallback,
                                   CXError* pclErreur) = 0;
    virtual bool vbLogout(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) = 0;
    // Executes and checks the status: 200 and 201 succeed (the body copied
    // into pclSortie when given); any other gives 600005 with the status
    // label and the answer's body.
    virtual bool vbRequete(IVM* piVM, CHTTPRequete& clRequete, HTTPMethod eMethode, CSimpleBuffer* pclSortie,
                           CXError* pclErreur);
    // The access token for the request's service.
    virtual bool vbGetAccessToken(CHTTPRequete& clRequete, CTString& sToken) = 0;
    virtual void vRAZOAuthData();
    virtual void vCopieOAuthData(const CConnexionOAuthBase& cl);
    // -1: state unknown.
    virtual int veGetEtatConnexion(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur);
    virtual CTString vcszGetCleHash();
    // The base cannot be saved: false, nothing written or read, no clone.
    virtual bool vbSerialise(CTString& sSortie);
    virtual bool vbDeserialise(const CTString& sEntree);
    virtual CConnexionOAuthBase* vpclClone();
    virtual void _SetLastError(const CTString& s);

    // Dispatch on the method (1 GET, 2 POST, 3 PUT, 4 DELETE, 6 PATCH); any
    // other code gives an empty answer and leaves the error untouched.
    CHTTPResponse clExecuteRequeteCOM(IVM* piVM, CHTTPRequete& clRequete, int eMethode, CXError* pclErreur);
    CHTTPResponse __GET(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur);
    CHTTPResponse __DELETE(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur);
    CHTTPResponse __POST(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur);
    CHTTPResponse __PUT(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur);
    CHTTPResponse __PATCH(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur);

    const CTString& sGetClientID() const { return m_sClientID; }
    void SetClientID(const wchar_t* psz) { m_sClientID.Set(psz); }
    const CTString& sGetClientSecret() const { return m_sClientSecret; }
    void SetClientSecret(const wchar_t* psz) { m_sClientSecret.Set(psz); }
    const CTString& sGetEmail() const { return m_sEmail; }
    void SetEmail(const wchar_t* psz) { m_sEmail.Set(psz); }
    const CTString& sGetLastError() const { return m_sLastError; }

    // An answer a caller did not expect into the module's error: nothing
    // when the error already holds one; 409 gives 600031; any other status
    // 600005 with the status label and the body.
    static void s_FormateErreurHTTP(const CHTTPResponse& clReponse, CXError* pclErreur);
    // 600005 with the status label and the answer's body (message 5870).
    static void s_ErreurStatutHTTP(const CHTTPResponse& clReponse, CXError* pclErreur);
    // Whether two addresses have the same scheme, host and port (the Bearer
    // header is kept across a redirect only then).
    static bool s_bMemeOrigine(const wchar_t* pszA, const wchar_t* pszB);

protected:
    // Sends a prepared record with "Authorization: Bearer <token>" (no
    // header when pszToken is null: a redirect to another origin).
    bool __bHTTPRequete(IVM* piVM, CParametresHTTPRequete& clRecord, const wchar_t* pszToken, CXError* pclErreur);
    // Result kinds 1 (headers) and 2 (body) of the last execution.
    CHTTPResponse _clGetHTTPResponse(IVM* piVM, CXError* pclErreur);
    int __nHTTPDonneResultatEntete(IVM* piVM, CXError* pclErreur, CAny& clValeur);
    int __nHTTPDonneResultatMessage(IVM* piVM, CXError* pclErreur, CAny& clValeur);
    CTString __czConstruitURLAvecParametres(const CHTTPRequete& clRequete, IVM* piVM, CXError* pclErreur);
    void __RecupDonnees(IVM* piVM, CHTTPRequete& clRequete, CXError* pclErreur, CKLBIN& clCorps);

private:
    // One request, its redirects followed (with a body: POST, PUT, PATCH).
    CHTTPResponse __HTTP(IVM* piVM, CHTTPRequete& clRequete, int eMethode, bool bDonnees, CXError* pclErreur,
                         int nRedirection, const wchar_t* pszOrigine);

    CTString m_sClientID;
    CTString m_sClientSecret;
    CTString m_sEmail;
    CTString m_sLastError;
};
