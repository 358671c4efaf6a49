/*
 * Opens, restores and closes Facebook sessions over OAuth. A login first looks for a token in
 * memory, then among the saved connections; failing both, it runs the Facebook dialogue through
 * CInterfFBCnx, which trades the returned code for a token. That token may then be exchanged for a
 * longer-lived one or for the token of a page, and the connection is saved. The client ID, page
 * and permissions identify a saved connection, so the arguments must be read before any search or
 * deletion. JSON answers are read by visitors or through nodes released at the end of their scope.
 */
#include "connectors/facebook/FaceBookConnexion.h"

#include <cwctype>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "base/values/KLANYArray.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OAuthIdentifier.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "connectors/entry/DelaiRequeteGGL.h"

using namespace ggloauth;

namespace {
// Both are compared with ms_nCodeProduitExecution. The first changes the steps of a login and the
// form of the redirection address; the second decides whether the login goes through the browser.
constexpr int knFB_PRODUIT_SERVEUR_WEB = 30;
constexpr int knFB_PRODUIT_NAVIGATEUR = 6;

std::wstring sFBEncode(const CXYString<wchar_t>& s) { return CInterfGGLOAuth2::s_sURLEncode(sLarge(s)); }
std::wstring sFBEncode(const CTString& s) { return CInterfGGLOAuth2::s_sURLEncode(s.pszGet()); }

// The permissions, each percent-encoded, the commas between them kept.
std::wstring sEncodePermissions(const CXYString<wchar_t>& s) {
    // For "email,user_posts" the comma is at 5: the first piece is characters 0 to 4 and the next
    // starts at 6. The last piece has no comma after it and ends the loop, so a text without
    // commas is encoded whole.
    const std::wstring sTexte = sLarge(s);
    std::wstring r;
    size_t nDebut = 0;
    for (;;) {
        const size_t nFin = sTexte.find(L',', nDebut);
        r += CInterfGGLOAuth2::s_sURLEncode(sTexte.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut));
        if (nFin == std::wstring::npos) break;
        r += L',';
        nDebut = nFin + 1;
    }
    return r;
}

// A value of the JSON walk as text, when it is a text.
bool bFBTexteJSON(const CAny& cl, CXYString<wchar_t>& s) {
    // The type is tested before the conversion, so a number, a boolean or a null is refused and
    // leaves s as it was. __nFillString returns 0 on success.
    const int t = cl.nGetTypeCode();
    return !cl.bIsNull() && (t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLDSTRA || t == 110) && cl.__nFillString(s, nullptr) == 0;
}

// Member names compared without case.
bool bFBNomEgalSansCasse(const wchar_t* pszNom, const wchar_t* pszCherche) {
    // A member without a name matches nothing.
    if (!pszNom) return false;
    for (; *pszNom && *pszCherche; ++pszNom, ++pszCherche)
        if (std::towupper(*pszNom) != std::towupper(*pszCherche)) return false;
    // The loop stops at the end of the shorter name, so both must have ended: "id" does not match
    // "id_token".
    return *pszNom == 0 && *pszCherche == 0;
}

// The client's last error into the caller's; a client that left none gives
// 600004, so that a failed exchange is never silent.
void FBCopieDerniereErreur(IHTTP* piHTTP, CXError* pclErreur) {
    if (!pclErreur) return;
    // The client's own error takes precedence. Without one, an error already held by the caller is
    // kept, and 600004 is set only when there is neither.
    if (CXError* pcl = piHTTP->pclGetDerniereErreur(); pcl && pcl->bEstErreur())
        pclErreur->vCopy(pcl);
    else if (!pclErreur->bEstErreur())
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONNEXION_IMPOSSIBLE);
}

// A GET of the Graph token address (no body, mode 16); the status and the
// body of the answer. The address, which holds the secret, goes nowhere else.
bool bFBGETToken(IHTTP* piHTTP, const std::wstring& sAdresse, int& nStatut, std::string& sCorps, CXError* pclErreur) {
    // True means only that an answer was received and read. A refusal by the provider also returns
    // true, so the caller must test nStatut.
    CParametresHTTPRequete clRequete;
    clRequete.m_nGenre = 3;
    clRequete.m_sAdresse = sAdresse;
    clRequete.m_nMethode = 0;
    clRequete.m_nAuthentification = 16;
    // Made before the request starts, so that it covers the whole exchange when bExpire is asked
    // about it after a failure.
    const CDelaiRequeteGGL clDelai(piHTTP);
    if (!piHTTP->bExecuteRequete(clRequete, 0, nullptr) || !ggloauth::bLitStatut(piHTTP, nStatut) || !ggloauth::bLitCorps(piHTTP, sCorps)) {
        FBCopieDerniereErreur(piHTTP, pclErreur);
        // Comes after the copy of the client's error, which would otherwise overwrite anything
        // recorded here.
        clDelai.bExpire(pclErreur);
        return false;
    }
    return true;
}

// A JSON node the reader handed out with a reference, given back at the end
// of the scope.
template <typename T>
class CRefFBJSON {
public:
    // Takes over the reference it is given without adding one, so the same pointer must not be
    // released elsewhere. Null is accepted and then nothing is released, which lets calls be
    // chained and tested later.
    explicit CRefFBJSON(T* p = nullptr) : m_p(p) {}
    // A copy would release the same reference twice.
    CRefFBJSON(const CRefFBJSON&) = delete;
    CRefFBJSON& operator=(const CRefFBJSON&) = delete;
    ~CRefFBJSON() {
        if (m_p) m_p->vRelease();
    }
    T* operator->() const { return m_p; }
    // Lends the pointer; the reference stays with this object.
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p;
};

// The value of the first member of that name, compared without case.
IElementJSON* piFBMembre(IObjetJSON* piObjet, const wchar_t* pszNom) {
    // The value comes with a reference that the caller must give back, or null when no member has
    // that name. Of two members with the same name the first one wins.
    const int n = piObjet->vnGetNbMembre();
    for (int i = 0; i < n; ++i)
        if (bFBNomEgalSansCasse(piObjet->vpszGetNomMembre(i), pszNom)) return piObjet->vpiGetValeurMembre(i);
    return nullptr;
}

// The text of that member, when it is a text.
bool bFBTexteMembre(IObjetJSON* piObjet, const wchar_t* pszNom, CXYString<wchar_t>& s) {
    // False when the member is missing, is an object or an array, or holds something other than
    // text; s is then left alone. The text is put in s while the node is still held.
    CRefFBJSON<IElementJSON> pi(piFBMembre(piObjet, pszNom));
    if (!pi || pi->veGetType() != JSONTYPE_VALEUR) return false;
    const CAny* pcl = pi->vpclGetValeur();
    return pcl && bFBTexteJSON(*pcl, s);
}

// Registered when the static constant below is initialised; the constant exists only to make that
// call. The new connection is empty and gets its content from the saved record.
CConnexionOAuthBase* pclCreeConnexionFacebook() { return new CFaceBookConnexionGenerique; }
// The saved connections are read back into Facebook connections.
const bool gbFabrique = (CPersistanceConnexion::s_SetFabriqueConnexion(&pclCreeConnexionFacebook), true);
}  // namespace

// ---- CFaceBookConnexionGenerique ----

void CFaceBookConnexionGenerique::SetLastError(const CXYString<wchar_t>& s) { _SetLastError(CTString(s.pszGet())); }

// The request plays no part in the choice of token. False, with sToken unchanged, means that the
// connection has no token yet.
bool CFaceBookConnexionGenerique::vbGetAccessToken(CHTTPRequete&, CTString& sToken) {
    if (m_sAccessToken.bEstVide()) return false;
    sToken.Set(m_sAccessToken.pszGet());
    return true;
}

// Only the token is cleared at this level. The permissions and the page ID stay, so this class's
// parts of the key are unchanged.
void CFaceBookConnexionGenerique::vRAZOAuthData() {
    CConnexionOAuthBase::vRAZOAuthData();
    m_sAccessToken = CXYString<wchar_t>();
}

void CFaceBookConnexionGenerique::vCopieOAuthData(const CConnexionOAuthBase& cl) {
    CConnexionOAuthBase::vCopieOAuthData(cl);
    // A copy onto itself has nothing more to do after the base class.
    if (&cl == this) return;
    // A connection of another class passes on only what the base class copies.
    if (const auto* pcl = dynamic_cast<const CFaceBookConnexionGenerique*>(&cl)) {
        m_sAccessToken = pcl->m_sAccessToken;
        m_sPermissions = pcl->m_sPermissions;
        m_sPageID = pcl->m_sPageID;
    }
}

// The key under which the saved connection is found. The token is left out on purpose of the
// search: the key must be the same before a token is known and after it. Changing the page or the
// permissions gives another key.
CTString CFaceBookConnexionGenerique::vcszGetCleHash() {
    CTString s(sGetClientID());
    s.Add(m_sPageID);
    s.Add(m_sPermissions);
    return s;
}

// Writes client ID, token, permissions and page ID in that order, for example
// "12;tok;email,user_posts;34". The permissions are joined by commas, so they stay in one field.
// vbDeserialise reads the fields by position, so both must change together. The client secret is
// not written.
bool CFaceBookConnexionGenerique::vbSerialise(CTString& sSortie) {
    sSortie.Add(sGetClientID().pszGet());
    sSortie.Add(L";");
    sSortie.Add(m_sAccessToken);
    sSortie.Add(L";");
    sSortie.Add(m_sPermissions);
    sSortie.Add(L";");
    sSortie.Add(m_sPageID);
    return true;
}

bool CFaceBookConnexionGenerique::vbDeserialise(const CTString& sEntree) {
    const CXYString<wchar_t> sTexte(sEntree.pszGet());
    // A record always has its separators: a text without any is no record.
    if (sTexte.nPos(L";") < 0) return false;
    CXYString<wchar_t> s;
    // A field that cannot be extracted leaves its member as it was.
    if (sTexte.bExtraitChaine(0, L";", &s)) SetClientID(s.pszGet());
    if (sTexte.bExtraitChaine(1, L";", &s)) m_sAccessToken = s;
    if (sTexte.bExtraitChaine(2, L";", &s)) m_sPermissions = s;
    if (sTexte.bExtraitChaine(3, L";", &s)) m_sPageID = s;
    return true;
}

// The caller owns the copy, which includes the token as well as the base class's data.
CConnexionOAuthBase* CFaceBookConnexionGenerique::vpclClone() {
    auto* pcl = new CFaceBookConnexionGenerique;
    pcl->vCopieOAuthData(*this);
    return pcl;
}

// Rebuilds the permissions from nothing at each call: {"email", "user_posts"} gives
// "email,user_posts". An argument starting with kpszFB_PAGE_ID is not a permission; what follows
// the prefix becomes the page ID. With a null array the permissions are emptied and the page ID is
// kept.
void CFaceBookConnexionGenerique::_CalculePermissionsEtPageID(const CKLANYArray* pclParametres) {
    m_sPermissions = CXYString<wchar_t>();
    if (!pclParametres) return;
    const int n = pclParametres->nGetNbElement();
    for (int i = 0; i < n; ++i) {
        const CAny* pcl = pclParametres->pclGetElement(i);
        CXYString<wchar_t> s;
        // An argument that is missing or cannot be read as text is passed over.
        if (!pcl || pcl->__nFillString(s, nullptr) != 0) continue;
        if (s.bCommencePar(kpszFB_PAGE_ID)) {
            s.Remplace(kpszFB_PAGE_ID, L"", 0);
            m_sPageID = s;
            continue;
        }
        m_sPermissions.nConcat(s);
        if (i + 1 < n) m_sPermissions.nConcat(L",");
    }
}

int CFaceBookConnexionGenerique::veGetEtatConnexion(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) {
    // With a token in memory the answer is 1 at once: neither the arguments nor the saved
    // connections are read.
    if (!m_sAccessToken.bEstVide()) return 1;
    // Must come before bRetrieveConnexion, because this object serves as the search key and its
    // permissions and page are part of it.
    _CalculePermissionsEtPageID(pclArgs);
    CPersistanceConnexion* pcl = CPersistanceConnexion::s_pclGetInstance();
    pcl->bLoadData(piVM, pclErreur);
    pcl->bRetrieveConnexion(this);
    // The results of loading and searching are not looked at; the presence of a token decides
    // between 1, connected, and 2, not connected.
    return m_sAccessToken.bEstVide() ? 2 : 1;
}

bool CFaceBookConnexionGenerique::vbLogin(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) {
    // Stands in when the caller passes no error object, since GGL_bAuthIdentifie takes a
    // reference.
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (veGetEtatConnexion(piVM, pclArgs, pclErreur) == 1) return true;
    _CalculePermissionsEtPageID(pclArgs);
    // In this mode the redirection's code is exchanged for a token at once, so the connection
    // already holds its token when the session ends well.
    auto* pclCnx = new CInterfFBCnx(this, IInterfGGLCnx::eMODE_TOKEN);
    bool b = GGL_bAuthIdentifie(*pclCnx, piVM, 0, knFONCTION_FBOUVRESESSION, *pclErreur);
    pclCnx->vRelease();
    const bool bPage = !m_sPageID.bEstVide();
    // No longer-lived token is asked for with this product. Without a page the session's own
    // result stands.
    if (CInformationDLL::ms_nCodeProduitExecution == knFB_PRODUIT_SERVEUR_WEB) {
        if (bPage) b = _bGetPageToken(piVM, pclErreur);
    } else if (b) {
        // This exchange must come before the page request: both write m_sAccessToken, and in the
        // other order the page's token would be replaced.
        b = _bGetLongTermToken(pclErreur);
        if (bPage) b = _bGetPageToken(piVM, pclErreur);
    } else {
        if (!bPage) return false;
        b = _bGetPageToken(piVM, pclErreur);
    }
    // Saved only after the last exchange, so that the record holds the final token and not the
    // short-lived one.
    if (b) {
        CPersistanceConnexion* pcl = CPersistanceConnexion::s_pclGetInstance();
        pcl->bAddConnexion(this);
        pcl->bSaveData(piVM, pclErreur);
    }
    return b;
}

bool CFaceBookConnexionGenerique::vbLogout(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) {
    // The connection to delete is found by its key, so the permissions and page are worked out
    // first.
    _CalculePermissionsEtPageID(pclArgs);
    CPersistanceConnexion* pcl = CPersistanceConnexion::s_pclGetInstance();
    // The deletion is followed by a save, without which the record would come back at the next
    // load.
    pcl->bDeleteConnexion(this);
    pcl->bSaveData(piVM, pclErreur);
    m_sAccessToken = CXYString<wchar_t>();
    return true;
}

void CFaceBookConnexionGenerique::vLogin_Asynchrone(IVM* piVM, CKLANYArray* pclArgs, IParamCallback* piCallback,
                                                    CXError* pclErreur) {
    if (!piCallback) return;
    // Carries the session's result to the caller: its connection event is tied to its own
    // OnConnexion, which has access to piCallback. Without a callback there is nobody to tell, so
    // nothing is started.
    auto* pclResultat = new CParamCallBackIdentification_FBConnexionGenerique(piCallback);
    auto* pclDelegue = new CImplSimpleCallBack_1Param<CParamCallBackIdentification_FBConnexionGenerique, STResultatConnexion&>(
        pclResultat, &CParamCallBackIdentification_FBConnexionGenerique::OnConnexion);
    pclResultat->vrclGetDelegate_OnConnexion().Ajoute(pclDelegue);
    // Gives back this method's reference once the delegate has been added to the list.
    pclDelegue->vRelease();
    // Already connected: success is reported through the callback before this method returns, so a
    // caller must be ready for it that early.
    if (veGetEtatConnexion(piVM, pclArgs, pclErreur) == 1) {
        piCallback->vrstGetResultat().bSucces = true;
        piCallback->vInvoke();
        pclResultat->vRelease();
        return;
    }
    _CalculePermissionsEtPageID(pclArgs);
    auto* pclCnx = new CInterfFBCnx(this, IInterfGGLCnx::eMODE_TOKEN);
    pclCnx->vSetCallback(piCallback->vrstGetResultat().piProcedure);
    GGL_AuthIdentifie_Asynchrone(pclCnx, piVM, 0, knFONCTION_FBOUVRESESSION, pclResultat, pclErreur);
    // These two releases give back only the references made here. Each path through the method
    // releases pclResultat exactly once.
    pclCnx->vRelease();
    pclResultat->vRelease();
}

// Replaces the token only after a 200 with a non-empty access_token; on any failure the earlier
// token is kept.
bool CFaceBookConnexionGenerique::_bGetLongTermToken(CXError* pclErreur) {
    IHTTP* piHTTP = piGetCOM(pclErreur);
    if (!piHTTP) return false;
    // Every value is encoded on its own, so that an & or = inside a secret or a token cannot be
    // taken for a separator of the query.
    const std::wstring sAdresse = std::wstring(GGL_pszGetAdresse(EAdresseGGL::FacebookGraph)) +
                                  L"oauth/access_token?grant_type=fb_exchange_token&client_id=" + sFBEncode(sGetClientID()) +
                                  L"&client_secret=" + sFBEncode(sGetClientSecret()) +
                                  L"&fb_exchange_token=" + sFBEncode(m_sAccessToken);
    int nStatut = 0;
    std::string sCorps;
    if (!bFBGETToken(piHTTP, sAdresse, nStatut, sCorps, pclErreur)) return false;
    // The JSON reader's error goes here and not into the caller's error object.
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sCorps.c_str(), &clLecture);
    if (!piDoc) return false;
    CXYString<wchar_t> sToken;
    {
        // The inner block releases the object and then the document before the status is examined;
        // sToken is declared outside and outlives them.
        CRefFBJSON<IElementJSON> clDoc(piDoc);
        CRefFBJSON<IObjetJSON> piObjet(piDoc->vpiGetObjet());
        if (piObjet) bFBTexteMembre(piObjet.get(), L"access_token", sToken);
    }
    if (nStatut != 200 || sToken.bEstVide()) return false;
    m_sAccessToken = sToken;
    return true;
}

bool CFaceBookConnexionGenerique::_bGetPageToken(IVM* piVM, CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // Called for its error: it stops here, with the reason in pclErreur, when no HTTP client can
    // be had.
    if (!piGetCOM(pclErreur)) return false;
    const std::wstring sAdresse = std::wstring(GGL_pszGetAdresse(EAdresseGGL::FacebookGraph)) + L"me/accounts";
    CHTTPRequete clRequete(eSERVICE_AUCUN, sAdresse.c_str(), eCT_INCONNU);
    CSimpleBuffer clCorps;
    if (!vbRequete(piVM, clRequete, HTTPMETHOD_GET, &clCorps, pclErreur)) return false;
    // Built from a pointer and a size, as the buffer need not end with a zero. A null buffer gives
    // an empty text.
    const std::string sCorps(static_cast<const char*>(clCorps.pGetBuffer() ? clCorps.pGetBuffer() : ""),
                             static_cast<size_t>(clCorps.pGetBuffer() ? clCorps.nGetSize() : 0));
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sCorps.c_str(), &clLecture);
    if (!piDoc) return false;
    CRefFBJSON<IElementJSON> clDoc(piDoc);
    CRefFBJSON<IObjetJSON> piRacine(piDoc->vpiGetObjet());
    // The list is the root's first member, whatever its name. In
    // {"data":[{"id":"34","access_token":"T"}]} that is the array under data. Each wrapper accepts
    // null, so a missing level runs down the chain to the single test of piPages.
    CRefFBJSON<IElementJSON> piPremier(piRacine && piRacine->vnGetNbMembre() > 0 ? piRacine->vpiGetValeurMembre(0) : nullptr);
    CRefFBJSON<ITableauJSON> piPages(piPremier ? piPremier->vpiGetTableau() : nullptr);
    if (!piPages) return false;
    const int n = piPages->vnGetNbElement();
    for (int i = 0; i < n; ++i) {
        CRefFBJSON<IElementJSON> piPage(piPages->vpiGetValeurElement(i));
        CRefFBJSON<IObjetJSON> piObjet(piPage ? piPage->vpiGetObjet() : nullptr);
        if (!piObjet) continue;
        CXYString<wchar_t> sID, sToken;
        bFBTexteMembre(piObjet.get(), L"id", sID);
        // Only the page asked for is of interest: with m_sPageID "34" the entry above gives the
        // token T, which replaces the user's, and the search ends there.
        if (CXYString<wchar_t>::s_nCompareBinaire(sID, m_sPageID, -1) != 0) continue;
        bFBTexteMembre(piObjet.get(), L"access_token", sToken);
        m_sAccessToken = sToken;
        break;
    }
    return true;
}

// ---- CInterfFBCnx ----

CInterfFBCnx::CInterfFBCnx(CFaceBookConnexionGenerique* pclCnx, EMode eMode) : m_pclCnx(pclCnx), m_eMode(eMode) {}

int CInterfFBCnx::vRelease() {
    // fetch_sub returns the count before the subtraction, hence the second -1. The count left is
    // kept in a local because the object may be gone by the return; after a 0 the caller must not
    // use it.
    const int n = m_nCompte.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
}

// An object without a connection gives an empty text, as do the secret and the login address.
CXYString<wchar_t> CInterfFBCnx::sGetClientID() {
    return m_pclCnx ? CXYString<wchar_t>(m_pclCnx->sGetClientID().pszGet()) : CXYString<wchar_t>();
}

CXYString<wchar_t> CInterfFBCnx::sGetClientSecret() {
    return m_pclCnx ? CXYString<wchar_t>(m_pclCnx->sGetClientSecret().pszGet()) : CXYString<wchar_t>();
}

bool CInterfFBCnx::bGetParNavigateur() { return CInformationDLL::ms_nCodeProduitExecution == knFB_PRODUIT_NAVIGATEUR; }

CXYString<wchar_t> CInterfFBCnx::sGetURLLogin() {
    if (!m_pclCnx) return CXYString<wchar_t>();
    std::wstring s = std::wstring(GGL_pszGetAdresse(EAdresseGGL::FacebookDialogue)) +
                     L"dialog/oauth?client_id=" + sFBEncode(m_pclCnx->sGetClientID()) + L"&display=popup";
    // login_hint and scope are added only when there is something to put in them. Client "12" with
    // permissions "email,user_posts" and no address gives
    // client_id=12&display=popup&scope=email,user_posts.
    if (m_pclCnx->sGetEmail().nTaille() > 0) s += L"&login_hint=" + sFBEncode(m_pclCnx->sGetEmail());
    if (!m_pclCnx->sGetPermissions().bEstVide()) s += L"&scope=" + sEncodePermissions(m_pclCnx->sGetPermissions());
    m_sURLLogin = sXY(s);
    return m_sURLLogin;
}

// The first text is the redirection received, from which the code or the error is taken; the
// second is the redirection address, needed again for the token exchange. An error found there
// becomes the connection's last error.
bool CInterfFBCnx::bProcessRedirectionHTTP(const CXYString<wchar_t>& sPremier, const CXYString<wchar_t>& sSecond,
                                           CXError* pclErreur) {
    if (!m_pclCnx) return false;
    stInfoResHTTP st;
    if (!GGL_bExtraitInfoResHTTP(sPremier.pszGet(), st)) {
        m_pclCnx->SetLastError(st.m_sError);
        return false;
    }
    // In this mode the code itself is stored in the place of the token and no exchange is made.
    if (m_eMode == eMODE_CODE) {
        m_pclCnx->SetAccessToken(st.m_sCode);
        return true;
    }
    _CXErrorModule60 clPrive;
    return bRecupToken(sSecond, st.m_sCode, pclErreur ? pclErreur : &clPrive);
}

bool CInterfFBCnx::bRecupToken(const CXYString<wchar_t>& sRedirectionDonnee, const CXYString<wchar_t>& sCode,
                               CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!m_pclCnx) return false;
    IHTTP* piHTTP = m_pclCnx->piGetHTTP(pclErreur);
    if (!piHTTP) return false;
    std::wstring sRedirection = sLarge(sRedirectionDonnee);
    // OAuth wants the same redirect_uri here as in the dialogue. Outside the web server product it
    // must end with a slash: an address ending in ":5000" becomes ":5000/", one that already has
    // it is unchanged, and an empty one becomes "/".
    if (CInformationDLL::ms_nCodeProduitExecution != knFB_PRODUIT_SERVEUR_WEB &&
        (sRedirection.empty() || sRedirection.back() != L'/'))
        sRedirection += L'/';
    const std::wstring sAdresse = std::wstring(GGL_pszGetAdresse(EAdresseGGL::FacebookGraph)) +
                                  L"oauth/access_token?client_id=" + sFBEncode(m_pclCnx->sGetClientID()) +
                                  L"&client_secret=" + sFBEncode(m_pclCnx->sGetClientSecret()) + L"&code=" +
                                  sFBEncode(sCode) + L"&redirect_uri=" + CInterfGGLOAuth2::s_sURLEncode(sRedirection);
    int nStatut = 0;
    std::string sCorps;
    if (!bFBGETToken(piHTTP, sAdresse, nStatut, sCorps, pclErreur)) return false;
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sCorps.c_str(), &clLecture);
    if (!piDoc) {
        // An answer that is not JSON gives 600003, unless the reading has already left an error
        // with the caller.
        if (!pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return false;
    }
    CVisiteurJSONGetToken clVisiteur;
    // Walked before the status is tested, because a refusal carries its message in the same kind
    // of document. The visitor keeps its own texts, so the document can be released straight
    // afterwards.
    piDoc->veParcourt(clVisiteur);
    piDoc->vRelease();
    if (nStatut == 200 && !clVisiteur.m_sAccessToken.bEstVide()) {
        m_pclCnx->SetAccessToken(clVisiteur.m_sAccessToken);
        return true;
    }
    // A refusal (or a 200 without a token): the provider's message becomes
    // the connection's last error; the session reports it.
    m_pclCnx->SetLastError(clVisiteur.m_sErreur);
    return false;
}

// ---- The visitors ----

int CVisiteurJSONGetToken::veVisiteMembre(const CNomStandard& clNom, IElementJSON&) {
    // The walk gives a member's name and its value in separate calls, so the name is kept for
    // veVisiteValeur. Entering every member lets nested ones be seen.
    m_sMembre = clNom.pszGetNom() ? clNom.pszGetNom() : L"";
    return JSONPARCOURS_ENTRE;
}

int CVisiteurJSONGetToken::veVisiteValeur(CAny& clValeur) {
    const wchar_t* p = m_sMembre.pszGet();
    CXYString<wchar_t> s;
    const bool bTexte = bFBTexteJSON(clValeur, s);
    // In {"error":{"message":"bad code"}} the object under error is entered and the text under
    // message is kept. When both are texts, the last one visited wins.
    if (bNomEgalSouple(p, L"error") || bNomEgalSouple(p, L"message")) {
        if (bTexte) m_sErreur = s;
    } else if (bNomEgalSouple(p, L"access_token")) {
        if (bTexte) m_sAccessToken = s;
    } else if (bNomEgalSouple(p, L"refresh_token")) {
        if (bTexte) m_sRefreshToken = s;
    } else if (bNomEgalSouple(p, L"expires_in")) {
        int n = 0;
        // A value that does not convert to an integer leaves the previous duration.
        if (clValeur.nGetINT(&n) == 0) m_nExpiresIn = n;
    } else if (bNomEgalSouple(p, L"id_token")) {
        if (bTexte) m_sIDToken = s;
    }
    return JSONPARCOURS_SUIVANT;
}

int CRecupInfoUtilisateurJSON::veVisiteMembre(const CNomStandard& clNom, IElementJSON&) {
    const wchar_t* psz = clNom.pszGetNom() ? clNom.pszGetNom() : L"";
    // The whole location object is skipped, so that a member inside it with the wanted name is not
    // taken for the user's own.
    if (bFBNomEgalSansCasse(psz, L"location")) return JSONPARCOURS_SUIVANT;
    m_sMembre = psz;
    return JSONPARCOURS_ENTRE;
}

int CRecupInfoUtilisateurJSON::veVisiteValeur(CAny& clValeur) {
    // The wanted name must match exactly, case included, unlike location above.
    if (CXYString<wchar_t>::s_nCompareBinaire(m_sMembre, m_sVoulu, -1) != 0) return JSONPARCOURS_SUIVANT;
    CXYString<wchar_t> s;
    if (bFBTexteJSON(clValeur, s)) m_sValeur = s;
    // The walk ends at the first member with the wanted name, even when its value is not text;
    // m_sValeur is then unchanged.
    return JSONPARCOURS_ABANDON;
}
