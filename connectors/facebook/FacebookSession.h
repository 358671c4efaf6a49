// The language type fbSession: the application's id and secret, the
// permissions (a language array of texts) and a page identifier; opening
// (synchronous, or asynchronous with a procedure called back with a boolean
// and the session), the state, user information, free Graph requests and
// closing. Each session owns one Facebook connection, which does the OAuth
// work and keeps the token among the saved connections. Other modules reach
// the same object through IFacebookSession (base/abi/IFacebookSession.h).
#pragma once
#include "base/abi/IFacebookSession.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "connectors/facebook/FaceBookConnexion.h"

class CCtxInfo;
class CKLANYArray;
class IKLTableau;
class ITypeDescription;

// The errors of the session (module 60).
enum : unsigned {
    GGLERR_FB_OUVERTURE = 600001,
    GGLERR_FB_NON_CONNECTE = 600056,
    GGLERR_FB_INTERDIT = 600057,
};
// The runtime option that forbids opening a session.
constexpr unsigned kOPTION_FB_INTERDIT = 0x200;

class CFacebookSession;

// The caller's holder of an asynchronous opening.
class CParamCallBack : public IParamCallback {
public:
    // Takes one reference on the procedure.
    explicit CParamCallBack(IAppelMethode* piProcedure);
    int vAddRef() override { return m_nCompte.fetch_add(1) + 1; }
    int vRelease() override;
    CTableauDelegues<STResultatConnexionOAuth&>& vrclGetDelegate_OnConnexion() override { return m_clDelegues; }
    STResultatConnexionOAuth& vrstGetResultat() override { return m_stResultat; }
    void vInvoke() override { m_clDelegues.Invoque(m_stResultat); }

protected:
    ~CParamCallBack() override = default;

private:
    std::atomic<int> m_nCompte{1};
    CTableauDelegues<STResultatConnexionOAuth&> m_clDelegues;
    STResultatConnexionOAuth m_stResultat;
};

// Holds the session (one reference) until the procedure has been called.
class CParamCallBack_FBSession final : public CParamCallBack {
public:
    CParamCallBack_FBSession(IAppelMethode* piProcedure, CFacebookSession* pclSession);
    void OnConnexion(STResultatConnexionOAuth& stResultat);

private:
    ~CParamCallBack_FBSession() override;
    CFacebookSession* m_pclSession;
};

class CFacebookSession : public CObjetComposante, public IFacebookSession {
public:
    // The type description, given by the language binding.
    static ITypeDescription* ms_piType;

    // Count 1; the permissions array through the machine, then the
    // connection (none when the array cannot be had).
    CFacebookSession(IVM* piVM, CXError* pclErreur);
    ~CFacebookSession() override;
    CFacebookSession(const CFacebookSession&) = delete;
    CFacebookSession& operator=(const CFacebookSession&) = delete;

    // A new session for the context's machine; null when its permissions
    // array cannot be created.
    static CFacebookSession* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    // The same for a machine (the identity service).
    static CFacebookSession* s_pclCreeObjet(IVM* piVM, CXError* pclErreur);

    // ---- IObjetComposante / IObjetBase ----
    int vAddRef() override { return CObjetComposante::vAddRef(); }
    int vRelease() override { return CObjetComposante::vRelease(); }
    IObjetBase* vpiGetObjetBase() override {
        CObjetComposante::vAddRef();
        return pGetIObjetBase();
    }
    int vbDisponible() override { return 1; }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    void* vpGetInterfaceC() override { return static_cast<IFacebookSession*>(this); }

    // ---- IFacebookSession ----
    IObjetComposante* vpiGetIObjetComposanteDirect() override { return pGetIObjetComposante(); }
    bool vbSetID(IVM* piVM, const wchar_t* pszID, const wchar_t* pszSecret, CXError* pclErreur) override;
    bool vbOuvreSession_OBSOLETE(IVM* piVM, CXError* pclErreur) override;
    void vFermeSession(IVM* piVM, CXError* pclErreur) override;
    bool vbGetEmail(CXYString<wchar_t>& sSortie, IVM* piVM, CXError* pclErreur) override;
    bool vbGetNom(CXYString<wchar_t>& sSortie, IVM* piVM, CXError* pclErreur) override;
    bool vbOuvreSession(IVM* piVM, CXError* pclErreur, IAppelMethode* piProcedure) override;

    // ---- Language operations ----
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, CFacebookSession* pclSource);
    bool FBOuvreSession(CCtxInfo* pclCtx, CXError* pclErreur);
    void FBOuvreSession(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure);
    void FBFermeSession(CCtxInfo* pclCtx, CXError* pclErreur);
    // -1 without connection, 1 connected, 2 not.
    int FBEtatSession(CCtxInfo* pclCtx, CXError* pclErreur);
    // Method codes: 1 GET (the default), 2 POST, 3 PUT, 4 DELETE, 6 PATCH.
    CKLBIN FBRequete(CCtxInfo* pclCtx, CXError* pclErreur, const CXYString<wchar_t>& sAdresse, int nMethode = 1,
                     const CKLBIN* pclDonnees = nullptr);
    // "picture": the picture's bytes (type 28); any other: the member's text.
    CAny FBRecupereInformationUtilisateur(CCtxInfo* pclCtx, CXError* pclErreur, const CXYString<wchar_t>& sQuoi);
    // The permissions array with a reference.
    IKLTableau* GetPermission(CCtxInfo* pclCtx, CXError* pclErreur);
    void SetPermission(CCtxInfo* pclCtx, CXError* pclErreur, IKLTableau* piTableau);

    // The machine-level forms (the context's machine).
    bool __bOuvreSession(IVM* piVM, CXError* pclErreur);
    void __OuvreSession_Asynchrone(IVM* piVM, CXError* pclErreur, IAppelMethode* piProcedure);
    CKLBIN __clRequete(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sAdresse, int nMethode,
                       const CKLBIN* pclDonnees);
    CAny __clGetInformationUtilisateur(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sQuoi);
    bool __bGetInfo(CXYString<wchar_t>& sSortie, const wchar_t* pszQuoi, IVM* piVM, CXError* pclErreur);
    // The completion of an asynchronous opening.
    void OnConnexion(STResultatConnexionOAuth& stResultat);

    // The parameter array of the connection: the permissions, then the page
    // marker and the page identifier when there is one.
    void _ConstruitParamArray(CKLANYArray& clTableau);

    CFaceBookConnexionGenerique* pclGetConnexion() { return m_pclConnexion; }
    const CXYString<wchar_t>& sGetPageID() const { return m_sPageID; }
    // A null or empty text empties it.
    void SetPageID(const wchar_t* psz);

private:
    CFaceBookConnexionGenerique* m_pclConnexion = nullptr;
    IKLTableau* m_piPermissions = nullptr;
    CXYString<wchar_t> m_sPageID;
    IVM* m_piVM = nullptr;
};

// The identity service's creation of a session (proxy 1 of the module): a
// new session's component interface with one reference, or null.
IObjetComposante* GGL_piCreeSessionFacebook(IVM* piVM, CXError* pclErreur);
