// The Facebook connection: the Facebook variant of the OAuth web
// connection (the application's id and secret, the login hint, the access
// token, the permissions asked for and the page whose token is wanted), the
// identification in progress that the browser step drives for it, and the
// two JSON visitors that read the Graph's token and user answers. The
// dialog and Graph base addresses are the settings FacebookDialogue and
// FacebookGraph (entry/AdressesGGL.h). Every value put into an address is
// percent-encoded (the commas between permissions stay literal); the
// token address carries the application secret in its query, as the
// provider documents, and is never written into an error or a debug line.
#pragma once
#include <atomic>

#include "base/abi/IJSON.h"
#include "base/strings/kldstr.h"
#include "connectors/facebook/ResultatConnexion.h"
#include "connectors/identity/InterfGGLCnx.h"
#include "connectors/oauth/ConnexionOAuthBase.h"

class CKLANYArray;
class CXError;
class IElementJSON;
class IVM;

// The marker of the parameter that carries a page identifier.
inline constexpr const wchar_t* kpszFB_PAGE_ID = L"__KV_FB_PAGE_ID__";
// Index of FBOuvreSession in the module's function table (the browser step's
// function name).
constexpr int knFONCTION_FBOUVRESESSION = 96;

class CFaceBookConnexionGenerique : public CConnexionOAuthBase {
public:
    CFaceBookConnexionGenerique() = default;
    ~CFaceBookConnexionGenerique() override = default;

    bool vbLogin(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) override;
    void vLogin_Asynchrone(IVM* piVM, CKLANYArray* pclArgs, IParamCallback* piCallback, CXError* pclErreur) override;
    // Deletes the saved connection of the key and saves; the token emptied.
    bool vbLogout(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) override;
    // False when the token is empty.
    bool vbGetAccessToken(CHTTPRequete& clRequete, CTString& sToken) override;
    void vRAZOAuthData() override;
    void vCopieOAuthData(const CConnexionOAuthBase& cl) override;
    // 1 connected (a token, held or found among the saved connections), 2 not.
    int veGetEtatConnexion(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) override;
    // Client id, page id and permissions, without separator.
    CTString vcszGetCleHash() override;
    // Appends "client id;token;permissions;page id".
    bool vbSerialise(CTString& sSortie) override;
    // Each part present replaces its field; false, nothing read, for a text
    // without any ";" (no record).
    bool vbDeserialise(const CTString& sEntree) override;
    CConnexionOAuthBase* vpclClone() override;

    // The permissions (each followed by "," but the array's last) and the
    // page identifier (a "__KV_FB_PAGE_ID__" element; kept when none).
    void _CalculePermissionsEtPageID(const CKLANYArray* pclParametres);
    // The long-lived token exchange and the page token ("me/accounts").
    bool _bGetLongTermToken(CXError* pclErreur);
    bool _bGetPageToken(IVM* piVM, CXError* pclErreur);

    const CXYString<wchar_t>& sGetAccessToken() const { return m_sAccessToken; }
    void SetAccessToken(const CXYString<wchar_t>& s) { m_sAccessToken = s; }
    const CXYString<wchar_t>& sGetPermissions() const { return m_sPermissions; }
    const CXYString<wchar_t>& sGetPageID() const { return m_sPageID; }
    void SetLastError(const CXYString<wchar_t>& s);

    // The HTTP client the Graph exchanges use (tests give one; otherwise the
    // shop's, asked at the first request).
    IHTTP* piGetHTTP(CXError* pclErreur) { return piGetCOM(pclErreur); }

private:
    CXYString<wchar_t> m_sAccessToken;
    CXYString<wchar_t> m_sPermissions;
    CXYString<wchar_t> m_sPageID;
};

// The identification in progress of a Facebook log-in.
class CInterfFBCnx final : public IInterfGGLCnx {
public:
    // The connection is not owned.
    CInterfFBCnx(CFaceBookConnexionGenerique* pclCnx, EMode eMode);
    int vAddRef() override { return m_nCompte.fetch_add(1) + 1; }
    int vRelease() override;
    CXYString<wchar_t> sGetClientID() override;
    CXYString<wchar_t> sGetClientSecret() override;
    // True under execution product 6.
    bool bGetParNavigateur() override;
    // dialog/oauth?client_id=..&display=popup[&login_hint=..][&scope=..]
    CXYString<wchar_t> sGetURLLogin() override;
    // sPremier: the redirect answer; sSecond: the redirect address.
    bool bProcessRedirectionHTTP(const CXYString<wchar_t>& sPremier, const CXYString<wchar_t>& sSecond,
                                 CXError* pclErreur) override;
    CXYString<wchar_t> sGetURLRedirection() override { return m_sURLRedirection; }
    void vSetMode(EMode eMode) override { m_eMode = eMode; }
    void vSetCallback(IAppelMethode* pi) override { m_piProcedure = pi; }
    IAppelMethode* vpiGetCallback() override { return m_piProcedure; }

    // Whether the connection holds a token.
    bool bConnecte() const { return m_pclCnx && !m_pclCnx->sGetAccessToken().bEstVide(); }
    // Exchanges the code for the connection's token.
    bool bRecupToken(const CXYString<wchar_t>& sRedirection, const CXYString<wchar_t>& sCode, CXError* pclErreur);

private:
    ~CInterfFBCnx() override = default;
    std::atomic<int> m_nCompte{1};
    CFaceBookConnexionGenerique* m_pclCnx;
    EMode m_eMode;
    CXYString<wchar_t> m_sURLLogin;
    CXYString<wchar_t> m_sURLRedirection;
    IAppelMethode* m_piProcedure = nullptr;
};

// Reads a token answer: error text ("error" or "message"), access token,
// refresh token, lifetime, identity token; the whole document is walked.
class CVisiteurJSONGetToken final : public IVisiteurJSON {
public:
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& clValeur) override;
    int veVisiteObjet(IObjetJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON& clValeur) override;
    int veVisiteTableau(ITableauJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    virtual ~CVisiteurJSONGetToken() = default;

    CXYString<wchar_t> m_sMembre;
    CXYString<wchar_t> m_sErreur;
    CXYString<wchar_t> m_sAccessToken;
    CXYString<wchar_t> m_sRefreshToken;
    int m_nExpiresIn = 0;
    CXYString<wchar_t> m_sIDToken;
};

// Finds the first text value of the member wanted (exact name), outside any
// "location" member.
class CRecupInfoUtilisateurJSON final : public IVisiteurJSON {
public:
    explicit CRecupInfoUtilisateurJSON(const CXYString<wchar_t>& sVoulu) : m_sVoulu(sVoulu) {}
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& clValeur) override;
    int veVisiteObjet(IObjetJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON& clValeur) override;
    int veVisiteTableau(ITableauJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    virtual ~CRecupInfoUtilisateurJSON() = default;

    CXYString<wchar_t> m_sVoulu;
    CXYString<wchar_t> m_sMembre;
    CXYString<wchar_t> m_sValeur;
};
