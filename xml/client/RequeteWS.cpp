/*
 * Collects what one web-service call needs for its HTTP headers and its SOAP header, then hands it
 * over in one step. Headers set by name, through the dictionary methods or directly, end in the
 * same header set. The SOAPAjoute methods add an occurrence of a header element to the document
 * and, when a signature object is given, note the XPath of the element to sign in m_tabASigner.
 * PrepareAppel copies headers, certificate and paths into the call's settings and lends them the
 * SourceXML buffer, so all of them must be in place before it runs.
 */
#include "xml/client/RequeteWS.h"

#include <libxml/tree.h>

#include <cstring>

#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/ErreursClientWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/signature/XMLSignatureMosa.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "base/dates/DateTimeBase.h"
#include "base/values/Any.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CRequeteWS::ms_piType = nullptr;

CRequeteWS* CRequeteWS::s_pclDepuisValeur(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA || clValeur.bIsNull()) return nullptr;
    IObjetBase* piObjet = nullptr;
    clValeur.nFillBuffer(&piObjet);
    IObjetComposante* pi = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    if (!pi) return nullptr;
    auto* pcl = dynamic_cast<CRequeteWS*>(pi);
    // This reference is given back whether or not the cast succeeds, so the result carries none of
    // its own: use it only while clValeur still holds the object.
    pi->vRelease();
    return pcl;
}

void CRequeteWS::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    // The cast is not checked: piSource must be the component of another CRequeteWS.
    if (piSource) CopieObjet(static_cast<CRequeteWS*>(piSource->vpGetObjetC()));
}

CRequeteWS::~CRequeteWS() {
    _VideASigner();
    // The header set is counted by reference, so it is released and not deleted, unlike the paths,
    // which belong to this object alone.
    m_pclEntetes->vRelease();
}

void CRequeteWS::_VideASigner() {
    for (CCheminXPathASigner* pcl : m_tabASigner) delete pcl;
    m_tabASigner.clear();
}

void CRequeteWS::RAZObjet() {
    _VideASigner();
    m_pclEntetes->vSupprimeTout();
    m_clSourceXML = CKLBIN();
    m_nTimeOut = -1;
    m_clCertificat = CAny();
    m_sMotDePasseCertificat.clear();
}

void CRequeteWS::CopieObjet(const CRequeteWS* pclSource) {
    if (!pclSource || pclSource == this) return;
    // Empties the headers and the owned paths first, so that nothing old mixes with the copy. A
    // copy of the object onto itself must therefore return before this line, or it would wipe its
    // own source.
    RAZObjet();
    m_pclEntetes->vCopieEntetes(*pclSource->m_pclEntetes);
    m_clSourceXML = pclSource->m_clSourceXML;
    m_nTimeOut = pclSource->m_nTimeOut;
    m_clCertificat = pclSource->m_clCertificat;
    m_sMotDePasseCertificat = pclSource->m_sMotDePasseCertificat;
    // Each path is cloned, because both requests delete the ones they hold.
    for (const CCheminXPathASigner* pcl : pclSource->m_tabASigner) m_tabASigner.push_back(new CCheminXPathASigner(*pcl));
}

bool CRequeteWS::bSetTimeOut(int nTimeOut, CXError* pclErreur) {
    if (nTimeOut == 0 || nTimeOut < -1) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWS_ERR_TIMEOUT);
        return false;
    }
    m_nTimeOut = nTimeOut;
    return true;
}

int CRequeteWS::nGetEntete(const wchar_t* pszNom, std::wstring* psValeur) const {
    const wchar_t* psz = m_pclEntetes->vpszGetEntete(pszNom, nullptr);
    // Only a null pointer counts as absent; a header whose value is an empty text still gives
    // kDICO_OK. When the header is absent, *psValeur stays as it was.
    if (!psz) return kDICO_ABSENT;
    if (psValeur) *psValeur = psz;
    return kDICO_OK;
}

void CRequeteWS::SetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) {
    if (!pszNom || !*pszNom) return;
    m_pclEntetes->vSetEntete(pszNom, pszValeur);
}

void CRequeteWS::SupprimeEntete(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return;
    m_pclEntetes->vSupprimeEntete(pszNom);
}

void CRequeteWS::PrepareAppel(CReglagesRequeteWS& st) {
    // The cursor of the walk below: it starts at 0 and vbParcoursEntetes moves it on. The pairs
    // are appended, so headers already in st stay ahead of them.
    unsigned n = 0;
    CXYString<wchar_t> sNom, sValeur;
    while (m_pclEntetes->vbParcoursEntetes(&n, &sValeur, &sNom)) st.tabEntetes.emplace_back(sNom.pszGet(), sValeur.pszGet());
    m_clSourceXML = CKLBIN();
    // The settings point into this request, so it must outlive the call. Another call prepared
    // with the same request empties the same buffer again.
    st.pclSource = &m_clSourceXML;
    st.clCertificat = m_clCertificat;
    st.sMotDePasseCertificat = m_sMotDePasseCertificat;
    // Copied by value, so the settings do not depend on the paths that this request deletes.
    for (const CCheminXPathASigner* pcl : m_tabASigner) st.tabASigner.push_back(*pcl);
}

namespace {
constexpr const char* kNS_DSIG = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char* kNS_SAML2 = "urn:oasis:names:tc:SAML:2.0:assertion";
int nErreur(CXError* pclErreur, unsigned nCode, int nResultat = -1) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode);
    return nResultat;
}
// Exactly that name in exactly that namespace.
bool bEst(const char* pszNom, const char* pszURI, const char* pszNomAttendu, const char* pszURIAttendu) {
    // A null name or URI gives false, so an element without a namespace is refused even when its
    // local name is right.
    return pszNom && pszURI && std::strcmp(pszNom, pszNomAttendu) == 0 && std::strcmp(pszURI, pszURIAttendu) == 0;
}
}  // namespace

int CRequeteWS::_nNouvelleOccurrence(CEntiteXSD* pclElement, bool bAssertion, CXMLNoeudMosa** ppclNoeud,
                                     CXError* pclErreur) {
    *ppclNoeud = nullptr;
    // The element is tested before vbAjouteFrere, so one of the wrong kind is refused before the
    // document changes.
    if (!bAssertion && !bEst(pclElement->pszGetNom(), pclElement->pszGetURI(), "Signature", kNS_DSIG))
        return nErreur(pclErreur, kWS_ERR_PAS_SIGNATURE);
    if (bAssertion && !bEst(pclElement->pszGetNom(), pclElement->pszGetURI(), "Assertion", kNS_SAML2))
        return nErreur(pclErreur, kWS_ERR_PAS_ASSERTION);
    int nIndice = 0;
    if (!pclElement->piGetEntite()->vbAjouteFrere(&nIndice, nullptr, ppclNoeud, pclErreur)) return -1;
    if (!*ppclNoeud) return nErreur(pclErreur, kWS_ERR_SANS_ELEMENT);
    return nIndice;
}

int CRequeteWS::_nAjouteASigner(CXMLNoeudMosa* pclNoeud, CXMLSignatureMosa* pclSignature, CXError* pclErreur) {
    CXYString<char> sXPath = pclNoeud->csGetXPATH_UTF8();
    std::string s = sXPath.pszGet() ? sXPath.pszGet() : "";
    // Only one slash is removed: "/a/b" becomes "a/b", and "/" alone becomes empty and is refused
    // with nothing added to the list.
    if (!s.empty() && s[0] == '/') s.erase(0, 1);
    if (s.empty()) return nErreur(pclErreur, kWS_ERR_XPATH_VIDE);
    m_tabASigner.push_back(new CCheminXPathASigner(s, pclSignature));
    pclNoeud->ValideCreationAutomatique();
    return 0;
}

int CRequeteWS::SOAPAjouteSignatureXML(CEntiteXSD* pclElement, CXMLSignatureMosa* pclSignature, CXError* pclErreur) {
    if (!pclElement || !pclElement->piGetEntite()) return nErreur(pclErreur, kWS_ERR_SANS_ELEMENT);
    if (!pclSignature || !pclSignature->bCheck(1, pclErreur)) return -1;
    CXMLNoeudMosa* pclNoeud = nullptr;
    const int nIndice = _nNouvelleOccurrence(pclElement, false, &pclNoeud, pclErreur);
    if (nIndice < 0) return -1;
    const int n = _nAjouteASigner(pclNoeud, pclSignature, pclErreur);
    // The node came with a reference, given back whether or not its path was added. The result
    // counts from 1, so index 0 is returned as 1.
    pclNoeud->vRelease();
    return n < 0 ? -1 : nIndice + 1;
}

int CRequeteWS::SOAPAjouteAssertionSAML(CEntiteXSD* pclElement, CXMLSignatureMosa* pclSignature, CXError* pclErreur) {
    if (!pclElement || !pclElement->piGetEntite()) return nErreur(pclErreur, kWS_ERR_SANS_ELEMENT);
    if (!pclSignature || !pclSignature->bCheck(1, pclErreur)) return -1;
    CXMLNoeudMosa* pclNoeud = nullptr;
    const int nIndice = _nNouvelleOccurrence(pclElement, true, &pclNoeud, pclErreur);
    if (nIndice < 0) return -1;
    xmlNodePtr pNoeud = pclNoeud->pstGetNoeud();
    // The assertion's ID: the first reference's URI without its "#".
    if (!pclSignature->m_clReferences.tab().empty()) {
        std::string sId = pclSignature->m_clReferences.tab()[0]->m_sURI;
        // With the URI "#a1" the ID becomes "a1", the name under which the signature's reference
        // looks for this assertion.
        if (!sId.empty() && sId[0] == '#') sId.erase(0, 1);
        if (!sId.empty()) xmlSetProp(pNoeud, BAD_CAST "ID", BAD_CAST sId.c_str());
    }
    if (xmlHasProp(pNoeud, BAD_CAST "IssueInstant")) {
        if (CXMLAttributMosa* pclAttribut = pclNoeud->pclGetAttributParNom(L"IssueInstant", true)) {
            CDateTime clMaintenant;
            clMaintenant.InitDateCouranteUTC();
            CAny clValeur;
            clValeur.__SetType(ANYTYPE_KLDATETIME);
            clValeur.SetValue(&clMaintenant, sizeof clMaintenant);
            // The date is set with an error object of its own, so a failure here does not reach
            // the caller and does not stop the steps that follow.
            CXError clLocale(&gstMyModuleInfo4);
            pclAttribut->SetValeurAny(clValeur, &clLocale);
            pclAttribut->vRelease();
        }
    }
    xmlSetProp(pNoeud, BAD_CAST "Version", BAD_CAST "2.0");
    if (CXMLNoeudMosa* pclIssuer = pclNoeud->pclGetFilsParNom(L"Issuer", true)) {
        // Gives the Issuer the namespace of the assertion node that holds it.
        if (pNoeud->ns && pclIssuer->pstGetNoeud()) xmlSetNs(pclIssuer->pstGetNoeud(), pNoeud->ns);
        pclIssuer->ValideCreationAutomatique();
        pclIssuer->vRelease();
    }
    int n = 0;
    CXMLNoeudMosa* pclSignatureNoeud = pclNoeud->pclGetFilsParNom(L"Signature", false);
    if (!pclSignatureNoeud) {
        n = nErreur(pclErreur, kWS_ERR_SANS_ELEMENT, 0);
    } else {
        n = _nAjouteASigner(pclSignatureNoeud, pclSignature, pclErreur) < 0 ? -1 : nIndice + 1;
        pclSignatureNoeud->vRelease();
    }
    pclNoeud->ValideCreationAutomatique();
    pclNoeud->vRelease();
    return n;
}

int CRequeteWS::SOAPAjouteAssertionSAML(CEntiteXSD* pclElement, const CKLBIN& clXML, CXError* pclErreur) {
    if (!pclElement || !pclElement->piGetEntite()) return nErreur(pclErreur, kWS_ERR_SANS_ELEMENT);
    auto* pclDoc = new CXMLDocumentMosa();
    if (!pclDoc->bOuvreContenu(clXML.pGetData(), static_cast<unsigned>(clXML.nGetSize()), nullptr, nullptr, pclErreur, 0,
                               nullptr)) {
        pclDoc->vRelease();
        return -1;
    }
    xmlNodePtr pRacine = xmlDocGetRootElement(pclDoc->pstGetDoc());
    // The buffer is parsed and its root tested before an occurrence is added, so XML of another
    // kind leaves the request's element as it was.
    if (!pRacine || !bEst(reinterpret_cast<const char*>(pRacine->name),
                          pRacine->ns ? reinterpret_cast<const char*>(pRacine->ns->href) : nullptr, "Assertion",
                          kNS_SAML2)) {
        pclDoc->vRelease();
        return nErreur(pclErreur, kWS_ERR_TAMPON_ASSERTION);
    }
    CXMLNoeudMosa* pclNoeud = nullptr;
    const int nIndice = _nNouvelleOccurrence(pclElement, true, &pclNoeud, pclErreur);
    if (nIndice >= 0) {
        CXMLNoeudMosa* pclRacine = CXMLNoeudMosa::s_piGetInterface(pclDoc, pRacine);
        // Nothing enters m_tabASigner on this path: the assertion goes out as given, without a
        // signature made for it at the call.
        pclNoeud->Affecte(pclRacine, CXMLNoeudMosa::eAFFECTE_GARDE_PARTICULE, pclErreur);
        pclNoeud->ValideCreationAutomatique();
        pclRacine->vRelease();
        pclNoeud->vRelease();
    }
    pclDoc->vRelease();
    return nIndice < 0 ? -1 : nIndice + 1;
}

int CRequeteWS::veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*, CXError*) {
    // The answer is in bExiste; the return code is kDICO_OK for a missing header too.
    bExiste = bEntetePresente(sTexteKL(clCle).c_str());
    return kDICO_OK;
}

int CRequeteWS::veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*, CXError*) {
    std::wstring s;
    const int n = nGetEntete(sTexteKL(clCle).c_str(), &s);
    // Without the header, pclValeur is not written and the caller gets kDICO_ABSENT.
    if (n == kDICO_OK) ValeurTexteKL(s.c_str(), pclValeur);
    return n;
}

int CRequeteWS::veSetValeurElementDictionnaire(const CAny& clCle, const CAny& clValeur, CCtxInfo*, CXError*) {
    // An empty key changes nothing and still returns kDICO_OK.
    SetEntete(sTexteKL(clCle).c_str(), sTexteKL(clValeur).c_str());
    return kDICO_OK;
}

int CRequeteWS::veSupprimeElementDictionnaire(const CAny& clCle, CCtxInfo*, CXError*) {
    SupprimeEntete(sTexteKL(clCle).c_str());
    return kDICO_OK;
}
