/*
 * Holds one pair of OAuth tokens per Google service and uses them to log in, to supply requests
 * and to read the answers. Services appear in two forms: a code, which indexes the tables and
 * m_tabTokens, and a mask of kVALEURS_KL values, which can name several at once; tabServices turns
 * the second into the first. A log-in first tries a refresh token shared by the whole mask, then
 * falls back on identification in the browser. The last part reloads the links of a GData entry
 * and deletes entries through their operation queues.
 */
#include "connectors/google/GoogleConnexion.h"

#include <string>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IJSON.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "base/values/KLANYArray.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/InterfGGLCnx.h"
#include "connectors/google/UpdateOps.h"
#include "connectors/google/XmlObjectAutonome.h"
#include "connectors/google/VisiteurJSONSetPropriete.h"
#include "connectors/identity/AuthToken.h"
#include "connectors/identity/InterfGGLOAuth2.h"
#include "connectors/identity/OAuthIdentifier.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/entry/DelaiRequeteGGL.h"

using namespace ggloauth;

ITypeDescription* CGoogleConnexion::ms_piType = nullptr;

namespace {

// The names of the services in the refresh-token text, by code.
constexpr const wchar_t* kapszServices[CGoogleConnexion::kNB_SERVICES] = {L"none",   L"calendar",   L"contact",
                                                                            L"documentlist", L"staticmaps", L"picasa"};
// The OAuth scopes asked for each service, by code (the documents service
// asks three, already joined).
constexpr const wchar_t* kapszScopes[CGoogleConnexion::kNB_SERVICES] = {
    L"",
    L"https://www.googleapis.com/auth/calendar",
    L"https://www.google.com/m8/feeds/",
    L"https://docs.google.com/feeds/%20https://docs.googleusercontent.com/%20https://spreadsheets.google.com/feeds/",
    L"",
    L"https://picasaweb.google.com/data/",
};

// The codes of the services of a mask, in the order they are handled.
std::vector<int> tabServices(int nMasque) {
    // Code 0, "none", has no value in kVALEURS_KL, so codes start at 1 and the table is read at e
    // - 1. Codes come out in ascending order, bits that match no service are ignored, and a mask
    // of 0 gives an empty list.
    std::vector<int> v;
    for (int e = 1; e < CGoogleConnexion::kNB_SERVICES; ++e)
        if (nMasque & CGoogleConnexion::kVALEURS_KL[e - 1]) v.push_back(e);
    return v;
}

// The refresh tokens a text names, for the top-level service members.
class CVisitDeserialiseRefreshToken final : public CVisiteurJSONSetPropriete {
public:
    explicit CVisitDeserialiseRefreshToken(CGoogleConnexion& cl) : m_cl(cl) {}

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override {
        // A service named with something other than text has its refresh token emptied, while one
        // that is not named keeps its own. Code 0 is outside the loop, so the "none" member
        // written by GetRefreshTokens is passed over.
        for (int e = 1; e < CGoogleConnexion::kNB_SERVICES; ++e) {
            if (std::wstring(sNom.pszGet()) != kapszServices[e]) continue;
            const wchar_t* psz = nullptr;
            m_cl.stGetToken(e).m_sRefreshToken =
                s_bEstTexte(clValeur) && clValeur.nGetPCWSTR(&psz) == 0 && psz ? CXYString<wchar_t>(psz)
                                                                                : CXYString<wchar_t>();
            return;
        }
    }

private:
    CGoogleConnexion& m_cl;
};

// The first "access_token" of an answer, at any depth: kept when it is a
// string; the walk stops there either way.
class CVisitJSONRefreshToken final : public IVisiteurJSON {
public:
    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny& clValeur) override {
        // The name comes from veVisiteMembre, called before the value. In {"expires_in": 3599,
        // "access_token": "abc"} the number is passed over under its own name, then "abc" is kept
        // and the walk stops.
        if (m_sNom != L"access_token") return JSONPARCOURS_SUIVANT;
        const wchar_t* psz = nullptr;
        if (CVisiteurJSONSetPropriete::s_bEstTexte(clValeur) && clValeur.nGetPCWSTR(&psz) == 0 && psz) m_sJeton = psz;
        return JSONPARCOURS_STOP;
    }
    int veVisiteObjet(IObjetJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON&) override {
        // A member without a name is stored as empty text, because a std::wstring cannot be
        // assigned a null pointer.
        m_sNom = clNom.pszGetNom() ? clNom.pszGetNom() : L"";
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteTableau(ITableauJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    std::wstring m_sJeton;

private:
    std::wstring m_sNom;
};


// A list holding one 4-byte integer.
void AjouteEntier(CKLANYArray& clArgs, int32_t n) {
    CAny cl;
    // The type is set before the value, as SetValue is handed just an address.
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    clArgs.bAjoute(cl);
}

}  // namespace

// ---- Creation, copy, reset ----

CGoogleConnexion* CGoogleConnexion::s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGoogleConnexion(); }

void CGoogleConnexion::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    // The void pointer obtained below may be cast only if the source is of this very type. Any
    // other source is ignored without an error.
    if (!piSource || piSource->vpiGetTypeReel() != ms_piType) return;
    CopieObjet(pclCtx, pclErreur, static_cast<const CGoogleConnexion*>(piSource->vpGetObjetC()));
}

void CGoogleConnexion::CopieObjet(CCtxInfo*, CXError*, const CGoogleConnexion* pclSource) {
    if (!pclSource || pclSource == this) return;
    for (int e = 0; e < kNB_SERVICES; ++e) m_tabTokens[e] = pclSource->m_tabTokens[e];
    vCopieOAuthData(*pclSource);
}

void CGoogleConnexion::RAZObjet(CCtxInfo*, CXError*) {
    for (COAuthToken& st : m_tabTokens) st = COAuthToken();
    vRAZOAuthData();
}

// ---- Services ----

int CGoogleConnexion::__nGetServiceKL(int eService) {
    // The test keeps the index inside the table: code 1 reads entry 0, and 0 or an unknown code
    // gives the empty mask.
    return eService >= 1 && eService < kNB_SERVICES ? kVALEURS_KL[eService - 1] : 0;
}

int CGoogleConnexion::__eGetServiceFromKL(int nValeur) {
    // The match is on the whole value, so a mask combining several services gives 0, not the first
    // of them.
    for (int e = 1; e < kNB_SERVICES; ++e)
        if (kVALEURS_KL[e - 1] == nValeur) return e;
    return 0;
}

CXYString<wchar_t> CGoogleConnexion::czGetScopes(int nMasque) const {
    std::wstring s;
    for (int e : tabServices(nMasque)) {
        // Services with no scope, such as static maps, are passed over before the separator is
        // added, so two separators never follow each other. The separator is an already encoded
        // space: the result goes into an address as it is, and encoding it again would spoil it.
        if (!*kapszScopes[e]) continue;
        if (!s.empty()) s += L"%20";
        s += kapszScopes[e];
    }
    return CXYString<wchar_t>(s.c_str());
}

void CGoogleConnexion::SetTokensConnexion(const STOAuth2TokenBase& stToken, int nMasque) {
    // All the services of the mask receive the same pair. This is what later lets bLoginMultiple
    // find a single refresh token for them and renew them with one request.
    for (int e : tabServices(nMasque)) {
        m_tabTokens[e].m_sAccessToken = stToken.m_sAccessToken;
        m_tabTokens[e].m_sRefreshToken = stToken.m_sRefreshToken;
    }
}

// ---- Logging in and out ----

bool CGoogleConnexion::_bMasqueArgument(CKLANYArray* pclArgs, int& nMasque) {
    // Exactly one argument is expected, and it is a service code, not a mask. An argument that
    // cannot be read as an integer counts as code 0, which gives the empty mask but still returns
    // true.
    if (!pclArgs || pclArgs->nGetNbElement() != 1) return false;
    int nCode = 0;
    const CAny* pcl = pclArgs->pclGetElement(0);
    if (!pcl || pcl->nGetINT(&nCode) > 99) nCode = 0;
    nMasque = __nGetServiceKL(nCode);
    return true;
}

bool CGoogleConnexion::vbLogin(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) {
    int nMasque = 0;
    if (!_bMasqueArgument(pclArgs, nMasque)) return false;
    return bLoginMultiple(nMasque, piVM, pclErreur);
}

bool CGoogleConnexion::vbLogout(IVM* piVM, CKLANYArray* pclArgs, CXError* pclErreur) {
    int nMasque = 0;
    if (!_bMasqueArgument(pclArgs, nMasque)) return false;
    return bLogoutMultiple(nMasque, piVM, pclErreur);
}

bool CGoogleConnexion::vbGetAccessToken(CHTTPRequete& clRequete, CTString& sToken) {
    // The answer is true even when the stored token is empty, so it does not tell whether the
    // service is logged in; __bCheckAndLogService does that.
    sToken.Set(stGetToken(clRequete.eGetService()).m_sAccessToken.pszGet());
    return true;
}

bool CGoogleConnexion::bLogoutMultiple(int nMasque, IVM*, CXError*) {
    // Static maps keep their entry here, whereas GglDeconnecte with a mask clears it like the
    // others. Nothing is sent to the server: logging out means forgetting the tokens.
    for (int e : tabServices(nMasque))
        if (e != eSERVICE_STATICMAPS) m_tabTokens[e] = COAuthToken();
    return true;
}

bool CGoogleConnexion::bLoginMultiple(int nMasque, IVM* piVM, CXError* pclErreur) {
    if (!piVM) return false;
    const std::vector<int> tab = tabServices(nMasque);
    // One refresh token shared by every service of the mask: one refresh.
    bool bPartage = !tab.empty() && !m_tabTokens[tab[0]].m_sRefreshToken.bEstVide();
    // Each token is compared with the first one. "A" and "A" lead to one refresh, while "A" and
    // "B", or an empty first token, go straight to the identification. An empty list leaves
    // bPartage false, so tab[0] is not read.
    for (int e : tab)
        if (bPartage && sLarge(m_tabTokens[e].m_sRefreshToken) != sLarge(m_tabTokens[tab[0]].m_sRefreshToken))
            bPartage = false;
    if (bPartage && __bRequestAccessFromRefreshToken(nMasque, m_tabTokens[tab[0]].m_sRefreshToken, piVM)) return true;
    // The old tokens are dropped before the identification starts. If that fails, the services
    // stay logged out and do not fall back on the tokens that could not be refreshed.
    bLogoutMultiple(nMasque, piVM, pclErreur);
    _CXErrorModule60 clPrive;
    // The identification takes its error by reference, so a private one stands in when the caller
    // passes null.
    CXError& clErreur = pclErreur ? *pclErreur : clPrive;
    auto* pclEtape = new CInterfGGLCnx(this, nMasque);
    const bool b = GGL_bAuthIdentifie(*pclEtape, piVM, 1, 1, clErreur);
    // The step was created here and this gives back the creation's reference; the result is
    // already in b and does not depend on it.
    pclEtape->vRelease();
    return b;
}

void CGoogleConnexion::s_PrepareRequeteJeton(CParametresHTTPRequete& clRequete, const std::wstring& sFormulaire) {
    clRequete.m_nGenre = 3;
    clRequete.m_sAdresse = GGL_pszGetAdresse(EAdresseGGL::ComptesToken);
    clRequete.m_nMethode = 0;
    clRequete.m_nAuthentification = 16;
    clRequete.m_sTypeContenu = L"application/x-www-form-urlencoded";
    // The form must arrive already encoded, since it is just converted to UTF-8 here. The length
    // passed on is that of the bytes, which exceeds the number of characters as soon as one is
    // outside ASCII.
    const std::string sOctets = sVersUTF8(sFormulaire);
    clRequete.m_clCorps = CKLBIN(reinterpret_cast<const unsigned char*>(sOctets.data()), static_cast<int>(sOctets.size()));
}

bool CGoogleConnexion::__bRequestAccessFromRefreshToken(int nMasque, const CXYString<wchar_t>& sRefresh, IVM* piVM) {
    // Every error stays here: a failed refresh sends the log-in to the browser step.
    _CXErrorModule60 clErreur;
    IHTTP* piHTTP = piGetCOM(&clErreur);
    if (!piHTTP) return false;
    // Every value form-encoded: a token or a secret may hold "&", "+" or "=".
    CParametresHTTPRequete clRequete;
    s_PrepareRequeteJeton(clRequete, L"refresh_token=" + CInterfGGLOAuth2::s_sFormEncode(sLarge(sRefresh)) +
                                         L"&client_id=" + CInterfGGLOAuth2::s_sFormEncode(sGetClientID().pszGet()) +
                                         L"&client_secret=" +
                                         CInterfGGLOAuth2::s_sFormEncode(sGetClientSecret().pszGet()) +
                                         L"&grant_type=refresh_token");
    // It needs a name to live until the method returns, and so to cover the request and the
    // reading of its answer; a temporary would be gone before the request starts.
    const CDelaiRequeteGGL clDelai(piHTTP);
    if (!piHTTP->bExecuteRequete(clRequete, 0, piVM)) return false;
    int nStatut = 0;
    // Any status but 200 counts as a refused refresh, and the body is then not read.
    if (!bLitStatut(piHTTP, nStatut) || nStatut != 200) return false;
    std::string sReponse;
    if (!bLitCorps(piHTTP, sReponse)) return false;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sReponse.c_str(), &clErreur);
    if (!piDoc) return false;
    CVisitJSONRefreshToken clVisiteur;
    piDoc->veParcourt(clVisiteur);
    piDoc->vRelease();
    if (clVisiteur.m_sJeton.empty()) return false;
    // Reached only with a token in hand, so every failure above leaves the stored ones untouched.
    // Only the access tokens change: the refresh token stays and can serve again.
    for (int e : tabServices(nMasque)) m_tabTokens[e].m_sAccessToken = clVisiteur.m_sJeton.c_str();
    return true;
}

bool CGoogleConnexion::__bCheckAndLogService(int eService, IVM* piVM, CXError* pclErreur) {
    // A stored access token is enough to answer yes, and no request is made to find out whether
    // the server still accepts it.
    if (!stGetToken(eService).m_sAccessToken.bEstVide()) return true;
    CKLANYArray clArgs(1, 1);
    // vbLogin expects a list with one service code, so the code goes in as it is, without being
    // turned into a mask.
    AjouteEntier(clArgs, eService);
    if (vbLogin(piVM, &clArgs, pclErreur)) return true;
    // The general connection error is set only if the log-in left none, so that a more precise one
    // is kept.
    if (pclErreur && !pclErreur->bEstErreur())
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONNEXION, sGetLastError().pszGet());
    return false;
}

// ---- Language methods ----

bool CGoogleConnexion::GglConnecte(IVM* piVM, CXError* pclErreur) {
    CKLANYArray clArgs(1, 1);
    // Without a mask the connection concerns the calendar service alone.
    AjouteEntier(clArgs, eSERVICE_CALENDAR);
    _CXErrorModule60 clPrive;
    // The result is read from the error object, so there must be one even when the caller passes
    // null. An error already set on entry therefore also gives false, even if the log-in itself
    // succeeds.
    if (!pclErreur) pclErreur = &clPrive;
    if (!vbLogin(piVM, &clArgs, pclErreur) && !pclErreur->bEstErreur())
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONNEXION, sGetLastError().pszGet());
    return !pclErreur->bEstErreur();
}

bool CGoogleConnexion::GglConnecte(IVM* piVM, CXError* pclErreur, int nMasque) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // This form takes a mask and goes to bLoginMultiple directly, as vbLogin would read the number
    // as a single code.
    if (!bLoginMultiple(nMasque, piVM, pclErreur) && !pclErreur->bEstErreur())
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONNEXION, sGetLastError().pszGet());
    return !pclErreur->bEstErreur();
}

void CGoogleConnexion::GglDeconnecte(CXError*) {
    // Every entry is cleared, code 0 and static maps included.
    for (COAuthToken& st : m_tabTokens) st = COAuthToken();
}

void CGoogleConnexion::GglDeconnecte(CXError*, int nMasque) {
    for (int e : tabServices(nMasque)) m_tabTokens[e] = COAuthToken();
}

CXYString<wchar_t> CGoogleConnexion::GetRefreshTokens(CXError*) const {
    std::wstring s = L"{";
    // The text has one member per code, empty tokens included. With a token "abc" for the calendar
    // alone it starts with {"none":"","calendar":"abc","contact":"". ForceSetRefreshTokens reads
    // this same form back, so names and table must stay in step.
    for (int e = 0; e < kNB_SERVICES; ++e) {
        if (e) s += L",";
        s += L"\"";
        s += kapszServices[e];
        s += L"\":\"";
        // Escaped so that a quote or a backslash in a token cannot break the text when it is read
        // back.
        s += s_czEscapeJSON(m_tabTokens[e].m_sRefreshToken).pszGet();
        s += L"\"";
    }
    s += L"}";
    return CXYString<wchar_t>(s.c_str());
}

void CGoogleConnexion::ForceSetRefreshTokens(CXError* pclErreur, const CXYString<wchar_t>& sTexte) {
    const std::string sOctets = sVersUTF8(sLarge(sTexte));
    // A text that cannot be read leaves all tokens as they were. Otherwise only refresh tokens
    // change; access tokens already held stay in use until the next log-in.
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sOctets.c_str(), pclErreur);
    if (!piDoc) return;
    CVisitDeserialiseRefreshToken clVisiteur(*this);
    piDoc->veParcourt(clVisiteur);
    piDoc->vRelease();
}

// ---- Answers ----

IElementJSON* CGoogleConnexion::s_piParseJSONResponse(const CHTTPResponse& clReponse, CXError* pclErreur, int nStatut) {
    // The status must equal the expected one exactly: a caller waiting for 200 gets null and an
    // error for 201, even though both mean success in HTTP.
    if (clReponse.eGetCodeRetour() != nStatut) {
        s_ErreurStatutHTTP(clReponse, pclErreur);
        return nullptr;
    }
    CKLBIN clCorps;
    clReponse.bGetMessage(clCorps);
    // An empty body may have no data at all. The pointer is then replaced by that of an empty
    // literal, because a std::string must not be built from a null one.
    const std::string s(reinterpret_cast<const char*>(clCorps.pGetData() ? clCorps.pGetData() : reinterpret_cast<const unsigned char*>("")),
                        static_cast<size_t>(clCorps.nGetSize()));
    // The reader's own syntax error stays private: the answer is reported
    // as unreadable.
    _CXErrorModule60 clLecture;
    IElementJSON* pi = CComposanteGGL::s_piGetJSON(s.c_str(), &clLecture);
    if (!pi && pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
    // The caller owns the element returned and must end with vRelease, as __GglAjouteModif in the
    // calendar does after its walk.
    return pi;
}

IDocumentXML* CGoogleConnexion::s_piParseXMLResponse(const CHTTPResponse& clReponse, CXError* pclErreur, int nStatut) {
    if (clReponse.eGetCodeRetour() != nStatut) {
        s_ErreurStatutHTTP(clReponse, pclErreur);
        return nullptr;
    }
    CXYString<wchar_t> sCorps;
    clReponse.bGetMessage(sCorps);
    IDocumentXML* pi = CComposanteGGL::s_piGetXMLDoc(sCorps);
    if (!pi && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
    // The caller owns the document and gives it back with ReleaseRef.
    return pi;
}

CXYString<wchar_t> CGoogleConnexion::s_czEscapeJSON(const CXYString<wchar_t>& s) {
    if (s.bEstVide()) return s;
    std::wstring r;
    // The source is read once and the result built apart, so the backslashes added here are not
    // escaped in turn. For example a"b becomes a\"b, and a line feed becomes the two characters
    // \n.
    for (const wchar_t* p = s.pszGet(); *p; ++p) {
        switch (*p) {
        case L'\\': r += L"\\\\"; break;
        case L'\r': r += L"\\r"; break;
        case L'\n': r += L"\\n"; break;
        case L'\t': r += L"\\t"; break;
        case L'"': r += L"\\\""; break;
        case 0x04: r += L"\\u0004"; break;
        case 0x1B: r += L"\\u001B"; break;
        case 0xA0: r += L"\\u00A0"; break;
        default: r += *p;
        }
    }
    return CXYString<wchar_t>(r.c_str());
}

// ---- GData entries ----

void CGoogleConnexion::__RemplaceListeXmlObjectMulti(CXmlObjectMulti* pclSource, CXmlObjectMulti* pclCible,
                                                     const char* pszNom) {
    // Source and target must differ, because emptying the target's list would also empty the one
    // to be read.
    if (!pclSource || !pclCible || pclSource == pclCible) return;
    CXmlObjectListe* pclCibleListe = pclCible->pclGetListe(pszNom);
    if (!pclCibleListe) pclCibleListe = pclCible->pclCreateListe(pszNom);
    // Done before looking at the source: if that has no list of this name, the target ends with an
    // empty one and keeps no outdated elements.
    pclCibleListe->SupprimeTout();
    CXmlObjectListe* pclListe = pclSource->pclGetListe(pszNom);
    if (!pclListe) return;
    for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
        CXmlObject* pcl = pclListe->pclGetElement(i);
        // The element ends up in two lists, and the source's is about to go away with its owner.
        // This reference keeps the element alive for the target.
        pcl->vAddRef();
        // Its notices go to the entry that now holds it, not to the source
        // about to be released.
        pcl->vSetParent(pclCible);
        pclCibleListe->Ajoute(pcl);
    }
}

void CGoogleConnexion::UpdateVersionXmlObjectMulti(IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclEntree) {
    if (!pclEntree) return;
    // The entry is read again at its own "self" address and only its "link" children are taken
    // over, so other values changed locally survive. An entry without that link is left alone,
    // with no error.
    const CXYString<wchar_t> sAdresse = UpdateOps::COperationBase::s_sLien(pclEntree, L"self");
    if (sAdresse.bEstVide()) return;
    CHTTPRequete r(static_cast<eSERVICESGOOGLE>(pclEntree->veGetService()), sAdresse.pszGet(), eCT_TEXTE);
    const CHTTPResponse clReponse = clExecuteRequeteCOM(piVM, r, HTTPMETHOD_GET, pclErreur);
    if (pclErreur && pclErreur->bEstErreur()) return;
    IDocumentXML* piDoc = s_piParseXMLResponse(clReponse, pclErreur, 200);
    if (!piDoc) return;
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        // The entry's own creation function builds an object of the same class from the fresh
        // root. It is a temporary holder for the links and does not replace the entry.
        CXmlObject* pclNouveau = pclEntree->vpfnGetFctCreation()(piRacine, pclEntree->eGetType(),
                                                                 pclEntree->pclGetParent(), pclEntree->pszGetNom());
        if (pclNouveau) {
            __RemplaceListeXmlObjectMulti(pclNouveau->vpclGetXmlObjectMulti(), pclEntree, "link");
            // The links are already in the entry with a reference of their own, so they outlive
            // this object.
            pclNouveau->vRelease();
        }
        // The root is given back before the document it belongs to.
        piRacine->ReleaseRef();
    }
    piDoc->ReleaseRef();
}

bool CGoogleConnexion::_bGglSupprime(IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclEntree) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!pclEntree) return false;
    // An entry without an identifier is unknown to the server, so there is nothing to delete there
    // and the call ends with error 600028.
    if (pclEntree->vbIsNouvelObjet()) {
        pclErreur->SetUserError(&gstMyModuleInfo60, 600028);
        return false;
    }
    // Pending additions and changes lose their purpose once the entry is to be deleted. They must
    // be cleared before the notice, since clearing afterwards could drop the delete it queues.
    pclEntree->clGetUpdates().ClearOps();
    pclEntree->vNotifieSuppr();
    // A child entry's delete waits in its logical parent's queue.
    CXmlObjectMulti* pclFile = pclEntree;
    if (auto* pcl = dynamic_cast<CXmlObjectAutonome*>(pclEntree))
        if (CXmlObjectMulti* pclParent = pcl->vpclGetParentLogique()) pclFile = pclParent;
    // The whole queue is run, so for a child entry other operations waiting at its parent go out
    // in the same call. The result depends on the error object, which covers those operations as
    // well.
    pclFile->clGetUpdates().doOperations(this, piVM, pclErreur);
    return !pclErreur->bEstErreur();
}
