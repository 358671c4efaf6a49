/*
 * Holds a Salesforce session and runs the partner operations over SOAP. An operation first makes
 * sure of a login, builds its parameters, posts them to the server address that the login
 * returned, and turns the answer's "result" elements into one object or an array. The session id,
 * server address and login record are shared state: _bLogin fills them together and
 * __ClearSessionData empties them together. Call failures travel in the error object, while
 * results that report no success are checked afterwards for the operations that ask for it.
 */
#include "connectors/salesforce/SFConnexion.h"

#include <cstring>
#include <cwctype>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IObjetBase.h"
#include "base/values/Any.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"
#include "connectors/salesforce/SFMergeRequest.h"
#include "connectors/salesforce/SFProcessResult.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFQueryResult.h"
#include "connectors/salesforce/SFUpsertResult.h"
#include "connectors/salesforce/SoapParametres.h"
#include "xml/client/FctEntonnoir.h"
#include "xml/lie/XmlObjectSimple.h"

// vCopie compares a source's real type with this pointer before it casts, so only an object of
// this very type is copied.
ITypeDescription* CSFConnexion::ms_piType = nullptr;

namespace {

// The same number as kERR_REPONSE_SOAP in the SOAP base, so an answer without a body and an answer
// without a result report the same error.
constexpr unsigned kERR_REPONSE_SF = 600003;
constexpr unsigned kERR_SESSION = 600007;
constexpr unsigned kERR_VALEUR_INVALIDE = 600016;
constexpr unsigned kERR_FAUTE_SOAP = 600022;
constexpr unsigned kERR_HTTP_ABSENT = 600033;
constexpr unsigned kERR_LOGIN_VIDE = 600041;
constexpr unsigned kERR_NON_SUCCES = 600047;
constexpr unsigned kERR_PARAMETRE = 600048;

bool bEnErreurSF(const CXError* pcl) { return pcl && pcl->bEstErreur(); }
bool bVideSF(const CTString& s) { return !s.pszGet() || !*s.pszGet(); }
// Gives a pointer into the string itself, or to a literal when there is no text. It is never null,
// but it lasts no longer than the string it came from.
const wchar_t* pszSF(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

// The envelope attributes of every call: the partner API's two prefixes.
const std::wstring& sAttributsEnveloppe() {
    static const std::wstring s = std::wstring(L"xmlns:urn=\"") + kpszNS_PARTENAIRE_SF + L"\" xmlns:sf=\"" +
                                  kpszNS_OBJET_SF + L"\"";
    return s;
}

// The strength of an address's scheme: 2 https, 1 http, 0 anything else.
int nForceSchema(const wchar_t* pszAdresse) {
    std::wstring s;
    for (const wchar_t* p = pszAdresse; p && *p && *p != L':'; ++p) s += static_cast<wchar_t>(std::towlower(*p));
    if (!pszAdresse || std::wcsncmp(pszAdresse + s.size(), L"://", 3) != 0) return 0;
    if (s == L"https") return 2;
    if (s == L"http") return 1;
    return 0;
}

// The text of a login result's element; false when it is absent or empty.
bool bTexteElement(CSFLoginResult* pcl, const char* pszNom, CTString& sTexte) {
    CXmlObject* pclElement = pcl->pclGetPropriete(pszNom, 0);
    if (!pclElement) return false;
    CXYString<wchar_t> s;
    // A private error object, because the caller reports a missing element with its own code.
    _CXErrorModule60 clErreur;
    if (!pclElement->vbGet(s, clErreur) || !s.pszGet() || !*s.pszGet()) return false;
    sTexte.Set(s.pszGet());
    return true;
}

}  // namespace

// ---- Creation, copy, reset, destruction ----

CSFConnexion* CSFConnexion::s_pclCreeObjet(CCtxInfo*, CXError*) { return new CSFConnexion(); }

// The logout comes first because it needs the session id and server address. It is a network call
// when a session is open, and its error is dropped with the local object. The record is released
// afterwards in any case, since a failed logout leaves it in place.
CSFConnexion::~CSFConnexion() {
    _CXErrorModule60 clErreur;
    _bLogout(&clErreur);
    if (m_pclInfoSession) m_pclInfoSession->vRelease();
    m_pclInfoSession = nullptr;
}

// A null source or one of another type leaves this object as it was, without an error.
void CSFConnexion::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (!piSource || piSource->vpiGetTypeReel() != ms_piType) return;
    CopieObjet(pclCtx, pclErreur, static_cast<const CSFConnexion*>(piSource->vpGetObjetC()));
}

void CSFConnexion::CopieObjet(CCtxInfo*, CXError*, const CSFConnexion* pclSource) {
    // Copying onto itself must stop here: the code below releases this object's login record
    // before it clones the source's.
    if (!pclSource || pclSource == this) return;
    m_sLogin = pclSource->m_sLogin;
    m_sPassword = pclSource->m_sPassword;
    m_sIdSession = pclSource->m_sIdSession;
    m_sServeur = pclSource->m_sServeur;
    m_nBacASable = pclSource->m_nBacASable;
    m_sURLLogin = pclSource->m_sURLLogin;
    if (m_pclInfoSession) m_pclInfoSession->vRelease();
    m_pclInfoSession = nullptr;
    if (pclSource->m_pclInfoSession) {
        // The login record is cloned rather than shared, so each connection releases its own. A
        // clone that is not a CSFLoginResult is released, and the member then stays null, which
        // makes the next operation log in.
        CXmlObject* pclClone = pclSource->m_pclInfoSession->vpclClone(nullptr);
        m_pclInfoSession = CCastor<CSFLoginResult>::s_pclCast(pclClone);
        if (!m_pclInfoSession && pclClone) pclClone->vRelease();
    }
}

// Logs out while the id and server are still known, then empties every field even if the logout
// failed. The credentials and the chosen login address go too, so a new login needs them set
// again.
void CSFConnexion::RAZObjet(CCtxInfo*, CXError*) {
    _CXErrorModule60 clErreur;
    _bLogout(&clErreur);
    if (m_pclInfoSession) m_pclInfoSession->vRelease();
    m_pclInfoSession = nullptr;
    m_sLogin.Vide();
    m_sPassword.Vide();
    m_sIdSession.Vide();
    m_sServeur.Vide();
    m_sURLLogin.Vide();
    m_nBacASable = 0;
}

CSFLoginResult* CSFConnexion::GetObjetInfoSession() {
    if (m_pclInfoSession) {
        // The added reference belongs to the caller, whose release then leaves the connection's
        // own reference intact. Without a session the caller gets a new record, which the
        // connection does not keep.
        m_pclInfoSession->vAddRef();
        return m_pclInfoSession;
    }
    return CSFLoginResult::s_pclCreeObjet(nullptr, nullptr);
}

IKLTableau* CSFConnexion::SFListeProduit(IVM* piVM, CXError* pclErreur) {
    return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CSFProduit::ms_piType);
}

// ---- Session ----

bool CSFConnexion::s_bSchemaServeurAccepte(const wchar_t* pszLogin, const wchar_t* pszServeur) {
    const int nServeur = nForceSchema(pszServeur);
    return nServeur > 0 && nServeur >= nForceSchema(pszLogin);
}

CTString CSFConnexion::sAdresseLogin() const {
    // An address set by the user is taken exactly as given: no path is added and m_nBacASable has
    // no effect on it.
    if (!bVideSF(m_sURLLogin)) return m_sURLLogin;
    // Trailing slashes come off before the path is added, so a base address gives the same URL
    // with or without them.
    std::wstring s = GGL_pszGetAdresse(m_nBacASable ? EAdresseGGL::LoginSalesforceTest : EAdresseGGL::LoginSalesforce);
    while (!s.empty() && s.back() == L'/') s.pop_back();
    s += kpszCHEMIN_LOGIN_SF;
    CTString r;
    r.Set(s.c_str());
    return r;
}

// Forgets the session but keeps the login and password, so the next __bCheckLogin can open a new
// one. The pointer is set to null after the release so that it cannot be released twice.
void CSFConnexion::__ClearSessionData() {
    m_sIdSession.Vide();
    m_sServeur.Vide();
    if (m_pclInfoSession) m_pclInfoSession->vRelease();
    m_pclInfoSession = nullptr;
}

// Opens a session from the stored login and password. The session fields are emptied at the start
// and filled only after every check has passed, so any failure after the clearing leaves no
// session behind. An empty login is refused before that, and an existing session then stays as it
// was.
bool CSFConnexion::_bLogin(CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (bVideSF(m_sLogin)) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_LOGIN_VIDE);
        return false;
    }
    // Must precede the call: _bSFAppelSOAP adds a session header whenever an id is held, and the
    // login has to go out without the old one.
    __ClearSessionData();
    CSoapParametres clParametres;
    clParametres.Ajoute(L"urn:username", pszSF(m_sLogin));
    clParametres.Ajoute(L"urn:password", pszSF(m_sPassword));
    // Kept in a named variable because its text is needed twice: as the address of the call and
    // later for the scheme comparison.
    const CTString sLogin = sAdresseLogin();
    CXYString<wchar_t> sReponse;
    if (!_bSFAppelSOAP(pclErreur, pszSF(sLogin), "urn:login", &clParametres, &sReponse)) return false;
    // The call itself used the prefixed "urn:login"; here the bare name is needed, since
    // "loginResponse" is matched by local name.
    INoeudXML* piResultat = _pclGetResponseNode(sReponse.pszGet(), "login", pclErreur);
    if (!piResultat) {
        // An answer without a login response is no session either.
        if (!bEnErreurSF(pclErreur)) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_REPONSE_SF);
        return false;
    }
    // A result can be found even though the caller's error object was already set. That does not
    // count as a login, so the node is released.
    if (bEnErreurSF(pclErreur)) {
        piResultat->ReleaseRef();
        return false;
    }
    CXmlObject* pcl = CSFLoginResult::s_pclCreate(piResultat, eTYPEPROP_ELEMENT, nullptr, nullptr);
    piResultat->ReleaseRef();
    // The cast record takes the place of the created object, so on success there is one object to
    // release, through the member. If the cast fails, the created object is released here instead.
    m_pclInfoSession = CCastor<CSFLoginResult>::s_pclCast(pcl);
    if (!m_pclInfoSession) {
        if (pcl) pcl->vRelease();
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_REPONSE_SF);
        return false;
    }
    // The three addresses and the id must be there (not empty either), and
    // the server must not weaken the login's scheme: an HTTPS login never
    // hands its session id to a plain HTTP server.
    CTString sId, sServeur, sMeta;
    if (!bTexteElement(m_pclInfoSession, "sessionId", sId) || !bTexteElement(m_pclInfoSession, "serverUrl", sServeur) ||
        !bTexteElement(m_pclInfoSession, "metadataServerUrl", sMeta) ||
        !s_bSchemaServeurAccepte(pszSF(sLogin), pszSF(sServeur))) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_SESSION);
        // The record is already in the member at this point. Left there, it would make
        // __bCheckLogin report a session that has no id and no server.
        __ClearSessionData();
        return false;
    }
    m_sIdSession = sId;
    m_sServeur = sServeur;
    return true;
}

// The login record, not the id, stands for an open session. No request is sent to find out whether
// the service still accepts it.
bool CSFConnexion::__bCheckLogin(CXError* pclErreur) { return m_pclInfoSession ? true : _bLogin(pclErreur); }

// Without a session id nothing is sent and the result is true. When the call fails, the session
// data stays, so the logout can be tried again; callers that are discarding the object must
// release the record themselves.
bool CSFConnexion::_bLogout(CXError* pclErreur) {
    if (bVideSF(m_sIdSession)) return true;
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!_bSFAppelSOAP(pclErreur, pszSF(m_sServeur), "urn:logout", nullptr, nullptr)) return false;
    __ClearSessionData();
    return true;
}

// ---- Calls ----

bool CSFConnexion::_bSFAppelSOAP(CXError* pclErreur, const wchar_t* pszAdresse, const char* pszOperation,
                                 const CSoapParametres* pclParametres, CXYString<wchar_t>* psReponse) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // A value XML cannot carry would make the whole envelope malformed,
    // which the service refuses as a whole: it is refused here, unsent.
    if (pclParametres && pclParametres->bRefuse()) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_VALEUR_INVALIDE);
        return false;
    }
    std::wstring sEntete;
    // No id means an empty header, which is how the login call goes out. The id is written through
    // the same escaping as parameter texts, and an id that cannot be written stops the call with
    // kERR_SESSION.
    if (!bVideSF(m_sIdSession)) {
        // The id is the service's text: escaped as any other character data.
        sEntete = L"<urn:SessionHeader><urn:sessionId>";
        if (!CSoapParametres::s_bAjouteTexteXML(sEntete, m_sIdSession.pszGet())) {
            pclErreur->SetUserError(&gstMyModuleInfo60, kERR_SESSION);
            return false;
        }
        sEntete += L"</urn:sessionId></urn:SessionHeader>";
    }
    IHTTP* piHTTP = piGetCOM(pclErreur);
    // Tested before the null check so that an error reported by piGetCOM keeps its own code;
    // kERR_HTTP_ABSENT is set only when no client came back and nothing was reported. An error
    // object that was already set on entry also stops the call here.
    if (bEnErreurSF(pclErreur)) return false;
    if (!piHTTP) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_HTTP_ABSENT);
        return false;
    }
    return _bAppelSOAP(piHTTP, pclErreur, pszAdresse, sEntete.c_str(), pszOperation,
                       pclParametres ? pclParametres->pszGet() : L"", sAttributsEnveloppe().c_str(), nullptr, psReponse);
}

// Goes one level below the base version: for "query" it finds "queryResponse" in the body, then
// the first "result" in it. A response without a result sets 600003, whereas a missing response
// gives null with no new error, as in the base.
INoeudXML* CSFConnexion::_pclGetResponseNode(const wchar_t* pszReponse, const char* pszOperation, CXError* pclErreur) {
    INoeudXML* piReponse = CConnexionWebServiceSOAP::_pclGetResponseNode(pszReponse, pszOperation, pclErreur);
    if (!piReponse) return nullptr;
    INoeudXML* piResultat = SOAP_piFilsParNomLocal(piReponse, "result");
    piReponse->ReleaseRef();
    if (!piResultat && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_REPONSE_SF);
    return piResultat;
}

CXmlObject* CSFConnexion::_pclSFAppelSOAPRenvoieSimple(CXError* pclErreur, const wchar_t* pszAdresse,
                                                       const char* pszOperation, const CSoapParametres* pclParametres,
                                                       PFN_CREATION_XML pfnCreation) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // The request needs the prefixed name, "urn:query" for "query", while the answer is searched
    // with the bare one. Callers therefore pass the operation without a prefix.
    const std::string sOperation = std::string("urn:") + (pszOperation ? pszOperation : "");
    CXYString<wchar_t> sReponse;
    if (!_bSFAppelSOAP(pclErreur, pszAdresse, sOperation.c_str(), pclParametres, &sReponse)) return nullptr;
    INoeudXML* piResultat = _pclGetResponseNode(sReponse.pszGet(), pszOperation, pclErreur);
    if (!piResultat) return nullptr;
    CXmlObject* pcl = nullptr;
    // The factory gets the first result only. The object may be null, or of a class other than the
    // one expected, so pclResultatSimple sorts that out for the operations.
    if (!bEnErreurSF(pclErreur) && pfnCreation) pcl = pfnCreation(piResultat, eTYPEPROP_ELEMENT, nullptr, nullptr);
    piResultat->ReleaseRef();
    return pcl;
}

// Turns every result element of the answer into an array of piType. The failure paths hand back an
// empty array prepared in advance, so a caller has to look at the error object to tell a failed
// call from an answer with no content.
IKLTableau* CSFConnexion::_piSFAppelSOAPRenvoieTableau(IVM* piVM, CXError* pclErreur, const wchar_t* pszAdresse,
                                                       const char* pszOperation, const CSoapParametres* pclParametres,
                                                       PFN_CREATION_XML pfnCreation, ITypeDescription* piType) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // The spare array is allocated with an error object of its own, so a problem there is not
    // mistaken for a failure of the call.
    _CXErrorModule60 clBrouillon;
    IKLTableau* piVide = CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, piType);
    const std::string sOperation = std::string("urn:") + (pszOperation ? pszOperation : "");
    CXYString<wchar_t> sReponse;
    if (!_bSFAppelSOAP(pclErreur, pszAdresse, sOperation.c_str(), pclParametres, &sReponse)) return piVide;
    INoeudXML* piResultat = _pclGetResponseNode(sReponse.pszGet(), pszOperation, pclErreur);
    if (!piResultat) return piVide;
    if (bEnErreurSF(pclErreur) || !pfnCreation) {
        piResultat->ReleaseRef();
        return piVide;
    }
    // A new list starts without a reference: this routine holds one.
    CXmlObjectListe* pclListe = new CXmlObjectListe("result");
    pclListe->AddRef();
    // The walk starts at the first result and follows its element siblings, so three "result"
    // elements give three objects. The loop releases each node it leaves, and the extra reference
    // lets piResultat be released separately at the end.
    INoeudXML* pi = piResultat;
    pi->AddRef();
    while (pi) {
        CXmlObject* pcl = pfnCreation(pi, eTYPEPROP_ELEMENT, nullptr, pi->pszGetNom());
        // One element that cannot be turned into an object discards the whole list: the caller
        // receives the empty array, not a part of the results.
        if (!pcl) {
            pi->ReleaseRef();
            pclListe->dwRelease();
            piResultat->ReleaseRef();
            return piVide;
        }
        pclListe->Ajoute(pcl);
        // The next sibling is fetched before the current node is released, because the search
        // starts from that node.
        INoeudXML* piSuivant = pi->piGetFrereSuivant(INoeudXML::eTYPE_ELEMENT, nullptr);
        pi->ReleaseRef();
        pi = piSuivant;
    }
    IKLTableau* piTableau = _piCreateTableauFromListe(pclListe, piType, piVM, pclErreur);
    pclListe->dwRelease();
    piResultat->ReleaseRef();
    if (!piTableau) return piVide;
    // The spare array is given up only once the real one exists, so exactly one of the two reaches
    // the caller.
    if (piVide) piVide->dwRelease();
    return piTableau;
}

void CSFConnexion::_vRaiseErrorSOAP(CXError* pclErreur) { s_FauteVersErreur(m_piHTTP, pclErreur); }

// Builds the error from three readings of the last exchange: the fault's text, its code and the
// raw answer. If one reading fails, the function stops there and adds no message of its own. The
// code comes before the text in the message arguments, although it is read second.
void CSFConnexion::s_FauteVersErreur(IHTTP* piHTTP, CXError* pclErreur) {
    // An error that is already set is more precise than the fault and is not replaced.
    if (!pclErreur || pclErreur->bEstErreur()) return;
    CTString sDetail2, sDetail1;
    if (!FctEntonnoir::bSoapErreur(piHTTP, pclErreur, IHTTP::eSOAPERREUR_TEXTE, sDetail2)) return;
    if (!FctEntonnoir::bSoapErreur(piHTTP, pclErreur, IHTTP::eSOAPERREUR_CODE, sDetail1)) return;
    CAny clReponse;
    if (!FctEntonnoir::bSoapDonneResultat(piHTTP, pclErreur, clReponse, IHTTP::eSOAPRESULTAT_REPONSE, 1)) return;
    const CXYString<wchar_t> sReponse = SOAP_sTexteReponse(clReponse);
    // An empty answer is shown as "<>" so that the third argument is never blank.
    const wchar_t* pszReponse = sReponse.pszGet() && *sReponse.pszGet() ? sReponse.pszGet() : L"<>";
    pclErreur->SetUserError(&gstMyModuleInfo60, kERR_FAUTE_SOAP, pszSF(sDetail1), pszSF(sDetail2), pszReponse);
}

// ---- The not-success check ----

namespace SFConnexionDetail {

int nNbElements(IKLTableau* piTableau) { return piTableau ? piTableau->nGetNbElements() : 0; }

// Null has two meanings here, and bLu separates them: false when the element could not be read,
// true when it was read but holds no XML object. No reference is added, so the pointer is to be
// used only while the array still holds the element.
CXmlObject* pclElement(IKLTableau* piTableau, int i, bool& bLu) {
    bLu = false;
    CAny clValeur;
    _CXErrorModule60 clErreur;
    if (!piTableau || !piTableau->bGetElement(i, &clValeur, &clErreur)) return nullptr;
    bLu = true;
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA) return nullptr;
    IObjetBase* pi = nullptr;
    // The value's bytes hold an object pointer. Copying them avoids relying on their alignment,
    // and the dynamic_cast then turns an object of another class into null.
    std::memcpy(&pi, clValeur.pbyGetValeur(), sizeof pi);
    return dynamic_cast<CXmlObject*>(pi);
}

// True only for a boolean flag that is present and holds 0. The flag is sent a visitor, which
// leaves a pointer in the boolean slot when the flag is of that kind; a missing flag or an empty
// slot therefore does not count as a failure.
bool bSuccesFaux(CXmlObject* pclFlag) {
    if (!pclFlag) return false;
    CVisiteur clVisiteur;
    pclFlag->vAccepte(&clVisiteur);
    auto* pcl = static_cast<XmlObject::Booleen*>(clVisiteur.m_tabSlots[XmlObject::Booleen::eSLOT_VISITEUR_VALEUR]);
    return pcl && pcl->m_Valeur == 0;
}

void ErreurNonSucces(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_NON_SUCCES);
}

}  // namespace SFConnexionDetail

// ---- Partner operations ----

namespace {

// The object an array element holds, or null for any other value; false
// (with the array's own error) when the element cannot be read.
bool bObjetElement(IKLTableau* piTableau, int i, CXmlObject*& pcl, CXError* pclErreur) {
    pcl = nullptr;
    CAny clValeur;
    if (!piTableau->bGetElement(i, &clValeur, pclErreur)) return false;
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA) return true;
    IObjetBase* pi = nullptr;
    std::memcpy(&pi, clValeur.pbyGetValeur(), sizeof pi);
    pcl = dynamic_cast<CXmlObject*>(pi);
    return true;
}

// One parameter element per record of class T of the array, in index
// order (elements of another type are left out); false when an element
// cannot be read.
template <class T>
bool bAjouteEnregistrements(CSoapParametres& clParametres, const wchar_t* pszNom, IKLTableau* piTableau,
                            CXError* pclErreur) {
    const int n = piTableau ? piTableau->nGetNbElements() : 0;
    for (int i = 0; i < n; ++i) {
        CXmlObject* pcl = nullptr;
        if (!bObjetElement(piTableau, i, pcl, pclErreur)) return false;
        // Skipped elements leave no gap in the request: in an array of three with a text at index
        // 1, the second record sent is the one at index 2. Positions in the request can thus
        // differ from those in the array.
        if (T* pclT = CCastor<T>::s_pclCast(pcl)) clParametres.Ajoute(pszNom, static_cast<CXmlObjectMulti*>(pclT));
    }
    return true;
}

// One parameter element per text of the array (an absent text written
// empty); false when an element cannot be read.
bool bAjouteIds(CSoapParametres& clParametres, const wchar_t* pszNom, IKLTableau* piTableau, CXError* pclErreur) {
    const int n = piTableau ? piTableau->nGetNbElements() : 0;
    for (int i = 0; i < n; ++i) {
        CAny clValeur;
        if (!piTableau->bGetElement(i, &clValeur, pclErreur)) return false;
        CXYString<wchar_t> s;
        // An absent value, or one whose conversion returns 100 or more, is replaced by empty text
        // instead of being skipped. Each id thus keeps its position in the request, unlike the
        // records above.
        if (clValeur.nGetTypeCode() == 0 || clValeur.__nFillString(s, nullptr) >= 100) s = CXYString<wchar_t>(L"");
        clParametres.Ajoute(pszNom, s.pszGet() ? s.pszGet() : L"");
    }
    return true;
}

// The object type and the time window of a deleted or updated records call.
void AjoutePeriode(CSoapParametres& clParametres, const wchar_t* pszType, const CDateTime& dtDebut,
                   const CDateTime& dtFin) {
    clParametres.Ajoute(L"sObjectType", pszType ? pszType : L"");
    clParametres.AjouteDateHeure(L"startDate", dtDebut);
    clParametres.AjouteDateHeure(L"endDate", dtFin);
}

// The object of a one-object call cast to its class, or a new empty one.
template <class T>
T* pclResultatSimple(CXmlObject* pcl) {
    if (T* pclT = CCastor<T>::s_pclCast(pcl)) return pclT;
    if (pcl) pcl->vRelease();
    return T::s_pclCreeObjet(nullptr, nullptr);
}

}  // namespace

// A non-zero nFlag selects "queryAll" instead of "query". The login check has to come before
// m_sServeur is read, because the login is what fills that address; the same order holds in the
// other operations.
CSFQueryResult* CSFConnexion::SFRequete(CXError* pclErreur, const wchar_t* pszRequete, int nFlag) {
    if (!__bCheckLogin(pclErreur)) return CSFQueryResult::s_pclCreeObjet(nullptr, nullptr);
    CSoapParametres clParametres;
    clParametres.Ajoute(L"urn:queryString", pszRequete ? pszRequete : L"");
    return pclResultatSimple<CSFQueryResult>(_pclSFAppelSOAPRenvoieSimple(
        pclErreur, pszSF(m_sServeur), nFlag ? "queryAll" : "query", &clParametres, &CSFQueryResult::s_pclCreate));
}

// Continues an earlier query from its locator. The answer is built as the same class as in
// SFRequete, so both can be handled by the same code.
CSFQueryResult* CSFConnexion::SFRequeteEncore(CXError* pclErreur, const wchar_t* pszLocator) {
    if (!__bCheckLogin(pclErreur)) return CSFQueryResult::s_pclCreeObjet(nullptr, nullptr);
    CSoapParametres clParametres;
    clParametres.Ajoute(L"queryLocator", pszLocator ? pszLocator : L"");
    return pclResultatSimple<CSFQueryResult>(_pclSFAppelSOAPRenvoieSimple(
        pclErreur, pszSF(m_sServeur), "queryMore", &clParametres, &CSFQueryResult::s_pclCreate));
}

CSFSearchResult* CSFConnexion::SFRecherche(CXError* pclErreur, const wchar_t* pszRecherche) {
    if (!__bCheckLogin(pclErreur)) return CSFSearchResult::s_pclCreeObjet(nullptr, nullptr);
    CSoapParametres clParametres;
    clParametres.Ajoute(L"searchString", pszRecherche ? pszRecherche : L"");
    return pclResultatSimple<CSFSearchResult>(_pclSFAppelSOAPRenvoieSimple(
        pclErreur, pszSF(m_sServeur), "search", &clParametres, &CSFSearchResult::s_pclCreate));
}

// Differs from SFRecupereModifies only in the operation and the result class; the type and the
// time window are written by the same helper.
CSFGetDeletedResult* CSFConnexion::SFRecupereSupprimes(CXError* pclErreur, const wchar_t* pszType,
                                                       const CDateTime& dtDebut, const CDateTime& dtFin) {
    if (!__bCheckLogin(pclErreur)) return CSFGetDeletedResult::s_pclCreeObjet(nullptr, nullptr);
    CSoapParametres clParametres;
    AjoutePeriode(clParametres, pszType, dtDebut, dtFin);
    return pclResultatSimple<CSFGetDeletedResult>(_pclSFAppelSOAPRenvoieSimple(
        pclErreur, pszSF(m_sServeur), "getDeleted", &clParametres, &CSFGetDeletedResult::s_pclCreate));
}

CSFGetUpdatedResult* CSFConnexion::SFRecupereModifies(CXError* pclErreur, const wchar_t* pszType,
                                                      const CDateTime& dtDebut, const CDateTime& dtFin) {
    if (!__bCheckLogin(pclErreur)) return CSFGetUpdatedResult::s_pclCreeObjet(nullptr, nullptr);
    CSoapParametres clParametres;
    AjoutePeriode(clParametres, pszType, dtDebut, dtFin);
    return pclResultatSimple<CSFGetUpdatedResult>(_pclSFAppelSOAPRenvoieSimple(
        pclErreur, pszSF(m_sServeur), "getUpdated", &clParametres, &CSFGetUpdatedResult::s_pclCreate));
}

// Has two kinds of failed return: an empty array when the login or the call fails, and null when
// an input record or a result cannot be read. Callers must be ready for both.
IKLTableau* CSFConnexion::SFCree(IVM* piVM, CXError* pclErreur, IKLTableau* piEnregistrements) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckLogin(pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CSFUpsertResult::ms_piType);
    CSoapParametres clParametres;
    if (!bAjouteEnregistrements<CSFObject>(clParametres, L"sObjects", piEnregistrements, pclErreur)) return nullptr;
    IKLTableau* pi = _piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pszSF(m_sServeur), "create", &clParametres,
                                                  &CSFUpsertResult::s_pclCreate, CSFUpsertResult::ms_piType);
    if (!pi) return nullptr;
    // A create answers no "created": each result was created when it succeeded.
    for (int i = 0; i < pi->nGetNbElements(); ++i) {
        CXmlObject* pcl = nullptr;
        // A read problem in this loop goes into a private error object and is told to the caller
        // only by the null return.
        _CXErrorModule60 clLecture;
        if (!bObjetElement(pi, i, pcl, &clLecture)) {
            pi->dwRelease();
            return nullptr;
        }
        if (CSFUpsertResult* pclR = CCastor<CSFUpsertResult>::s_pclCast(pcl))
            pclR->ForceSetcreated(nullptr, nullptr, pclR->Getsuccess(nullptr, nullptr));
    }
    // The check on each result runs only if the call itself left no error, so that a more precise
    // error is not overwritten. The array is returned even when the check fails, which lets the
    // caller see which records were refused.
    if (!bEnErreurSF(pclErreur)) CSFRaiseErrorIfNotSuccess<CSFUpsertResult>()(pi, "success", pclErreur);
    return pi;
}

// Follows the same path as SFCree with the "update" operation, but leaves the "created" element of
// the results as the service sent it.
IKLTableau* CSFConnexion::SFModifie(IVM* piVM, CXError* pclErreur, IKLTableau* piEnregistrements) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckLogin(pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CSFUpsertResult::ms_piType);
    CSoapParametres clParametres;
    if (!bAjouteEnregistrements<CSFObject>(clParametres, L"sObjects", piEnregistrements, pclErreur)) return nullptr;
    IKLTableau* pi = _piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pszSF(m_sServeur), "update", &clParametres,
                                                  &CSFUpsertResult::s_pclCreate, CSFUpsertResult::ms_piType);
    if (pi && !bEnErreurSF(pclErreur)) CSFRaiseErrorIfNotSuccess<CSFUpsertResult>()(pi, "success", pclErreur);
    return pi;
}

IKLTableau* CSFConnexion::SFModifie(IVM* piVM, CXError* pclErreur, IKLTableau* piEnregistrements, int nMode,
                                    const wchar_t* pszChamp) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // Only mode 1 is accepted, and it is tested before the login, so a wrong mode causes no
    // network traffic. The 3 is handed to the error message as its argument.
    if (nMode != 1) {
        pclErreur->SetUserError(&gstMyModuleInfo60, kERR_PARAMETRE, 3);
        return nullptr;
    }
    if (!__bCheckLogin(pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CSFUpsertResult::ms_piType);
    CSoapParametres clParametres;
    // The field name is added once, ahead of the records, and applies to the whole request.
    clParametres.Ajoute(L"externalIDFieldName", pszChamp ? pszChamp : L"");
    if (!bAjouteEnregistrements<CSFObject>(clParametres, L"sObjects", piEnregistrements, pclErreur)) return nullptr;
    IKLTableau* pi = _piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pszSF(m_sServeur), "upsert", &clParametres,
                                                  &CSFUpsertResult::s_pclCreate, CSFUpsertResult::ms_piType);
    if (pi && !bEnErreurSF(pclErreur)) CSFRaiseErrorIfNotSuccess<CSFUpsertResult>()(pi, "success", pclErreur);
    return pi;
}

namespace {

// The id-array calls: one "ids" per id; the not-success check on T.
template <class T>
IKLTableau* piAppelIds(CSFConnexion* pclConnexion, IVM* piVM, CXError* pclErreur, IKLTableau* piIds,
                       const char* pszOperation, bool bVideSansAppel) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    // The login check stands first in the condition, so a login can take place even when the id
    // array turns out to be empty. With bVideSansAppel set, a null or empty array then gives an
    // empty result without the operation being sent.
    if (!pclConnexion->__bCheckLogin(pclErreur) || (bVideSansAppel && (!piIds || piIds->nGetNbElements() == 0)))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, T::ms_piType);
    CSoapParametres clParametres;
    if (!bAjouteIds(clParametres, L"ids", piIds, pclErreur)) return nullptr;
    // The server address is read only now because the login check above may have just filled it.
    IKLTableau* pi = pclConnexion->_piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pclConnexion->sGetServeur().pszGet(),
                                                                pszOperation, &clParametres, &T::s_pclCreate,
                                                                T::ms_piType);
    if (pi && !bEnErreurSF(pclErreur)) CSFRaiseErrorIfNotSuccess<T>()(pi, "success", pclErreur);
    return pi;
}

}  // namespace

IKLTableau* CSFConnexion::SFSupprime(IVM* piVM, CXError* pclErreur, IKLTableau* piIds) {
    return piAppelIds<CSFDeleteResult>(this, piVM, pclErreur, piIds, "delete", true);
}

// Unlike SFSupprime, this call and SFRestaure are sent even when there are no ids, and the service
// decides what that means.
IKLTableau* CSFConnexion::SFVideCorbeille(IVM* piVM, CXError* pclErreur, IKLTableau* piIds) {
    return piAppelIds<CSFEmptyRecycleBinResult>(this, piVM, pclErreur, piIds, "emptyRecycleBin", false);
}

IKLTableau* CSFConnexion::SFRestaure(IVM* piVM, CXError* pclErreur, IKLTableau* piIds) {
    return piAppelIds<CSFUndeleteResult>(this, piVM, pclErreur, piIds, "undelete", false);
}

// The results are the records themselves, so no success check follows. An id that cannot be read
// gives null before anything is sent, while a failed login or call gives an empty array.
IKLTableau* CSFConnexion::SFRecupere(IVM* piVM, CXError* pclErreur, const wchar_t* pszChamps, const wchar_t* pszType,
                                     IKLTableau* piIds) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckLogin(pclErreur)) return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, CSFObject::ms_piType);
    CSoapParametres clParametres;
    clParametres.Ajoute(L"fieldList", pszChamps ? pszChamps : L"");
    clParametres.Ajoute(L"sObjectType", pszType ? pszType : L"");
    if (!bAjouteIds(clParametres, L"ids", piIds, pclErreur)) return nullptr;
    return _piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pszSF(m_sServeur), "retrieve", &clParametres,
                                        &CSFObject::s_pclCreate, CSFObject::ms_piType);
}

// Ends the sessions whose ids are listed, using this connection's own session to ask for it. This
// object's session data is not touched, unlike in _bLogout.
bool CSFConnexion::SFDeconnecte(IVM* piVM, CXError* pclErreur, IKLTableau* piIds, IKLTableau* piResultats) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!__bCheckLogin(pclErreur)) return false;
    CSoapParametres clParametres;
    if (!bAjouteIds(clParametres, L"sessionIds", piIds, pclErreur)) return false;
    IKLTableau* pi = _piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pszSF(m_sServeur), "invalidateSessions",
                                                  &clParametres, &CSFInvalidateSessionsResult::s_pclCreate,
                                                  CSFInvalidateSessionsResult::ms_piType);
    if (!pi) return false;
    bool b = !bEnErreurSF(pclErreur) &&
             !CSFRaiseErrorIfNotSuccess<CSFInvalidateSessionsResult>()(pi, "success", pclErreur);
    if (piResultats) {
        const int n = pi->nGetNbElements();
        // The caller's array is sized first and then filled index by index. The loop condition
        // includes b, so the copying stops at the first element that cannot be read or stored.
        b = piResultats->bAlloueElements(ANYTYPE_KLMOSA, n, piVM, pclErreur);
        for (int i = 0; b && i < n; ++i) {
            CAny clValeur;
            b = pi->bGetElement(i, &clValeur, pclErreur) && piResultats->bSetElement(i, &clValeur, pclErreur);
        }
    }
    // The temporary array is released on both outcomes, whether or not the caller asked for the
    // results.
    pi->dwRelease();
    return b;
}

namespace {

// The request-array calls: one element per request of the classes the
// array may hold; the not-success check on R when asked.
template <class R, class... T>
IKLTableau* piAppelDemandes(CSFConnexion* pclConnexion, IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes,
                            const char* pszOperation, const wchar_t* pszElement, bool bVerifie) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!pclConnexion->__bCheckLogin(pclErreur))
        return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur, R::ms_piType);
    CSoapParametres clParametres;
    const int n = piDemandes ? piDemandes->nGetNbElements() : 0;
    for (int i = 0; i < n; ++i) {
        CXmlObject* pcl = nullptr;
        if (!bObjetElement(piDemandes, i, pcl, pclErreur)) return nullptr;
        // The classes in T are tried from left to right and the first match is kept. For SFTraite,
        // a submit request matches at once, while a workitem request fails the first cast and
        // matches the second. An element that matches none of them is left out of the request.
        CXmlObjectMulti* pclDemande = nullptr;
        ((pclDemande = pclDemande ? pclDemande : static_cast<CXmlObjectMulti*>(CCastor<T>::s_pclCast(pcl))), ...);
        if (pclDemande) clParametres.Ajoute(pszElement, pclDemande);
    }
    IKLTableau* pi = pclConnexion->_piSFAppelSOAPRenvoieTableau(piVM, pclErreur, pclConnexion->sGetServeur().pszGet(),
                                                                pszOperation, &clParametres, &R::s_pclCreate,
                                                                R::ms_piType);
    // When bVerifie is false, a result without success raises no error, and the caller has to read
    // the results to find out.
    if (pi && bVerifie && !bEnErreurSF(pclErreur)) CSFRaiseErrorIfNotSuccess<R>()(pi, "success", pclErreur);
    return pi;
}

}  // namespace

IKLTableau* CSFConnexion::SFConvertitLead(IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes) {
    return piAppelDemandes<CSFLeadConvertResult, CSFLeadConvert>(this, piVM, pclErreur, piDemandes, "convertLead",
                                                                 L"leadConverts", true);
}

// The request element is named "request" in the singular, yet it is repeated once for each merge
// request in the array.
IKLTableau* CSFConnexion::SFFusionne(IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes) {
    return piAppelDemandes<CSFMergeResult, CSFMergeRequest>(this, piVM, pclErreur, piDemandes, "merge", L"request",
                                                            true);
}

// One array may mix submit and workitem requests; they are sent as "actions" in array order. The
// success check is switched off here, so a clear error object says only that the call went
// through.
IKLTableau* CSFConnexion::SFTraite(IVM* piVM, CXError* pclErreur, IKLTableau* piDemandes) {
    return piAppelDemandes<CSFProcessResult, CSFProcessSubmitRequest, CSFProcessWorkitemRequest>(
        this, piVM, pclErreur, piDemandes, "process", L"actions", false);
}
