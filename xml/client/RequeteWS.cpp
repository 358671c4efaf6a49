#include "xml/client/RequeteWS.h"

#include <cstring>

#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/ErreursClientWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/signature/XMLSignatureMosa.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CRequeteWS::ms_piType = nullptr;

CRequeteWS* CRequeteWS::s_pclDepuisValeur(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA || clValeur.bIsNull()) return nullptr;
    IObjetBase* piObjet = nullptr;
    clValeur.nFillBuffer(&piObjet);
    IObjetComposante* pi = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    if (!pi) return nullptr;
    auto* pcl = dynamic_cast<CRequeteWS*>(pi);
    pi->vRelease();
    return pcl;
}

void CRequeteWS::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (piSource) CopieObjet(static_cast<CRequeteWS*>(piSource->vpGetObjetC()));
}

CRequeteWS::~CRequeteWS() {
    _VideASigner();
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
    RAZObjet();
    m_pclEntetes->vCopieEntetes(*pclSource->m_pclEntetes);
    m_clSourceXML = pclSource->m_clSourceXML;
    m_nTimeOut = pclSource->m_nTimeOut;
    m_clCertificat = pclSource->m_clCertificat;
    m_sMotDePasseCertificat = pclSource->m_sMotDePasseCertificat;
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
    unsigned n = 0;
    CXYString<wchar_t> sNom, sValeur;
    while (m_pclEntetes->vbParcoursEntetes(&n, &sValeur, &sNom)) st.tabEntetes.emplace_back(sNom.pszGet(), sValeur.pszGet());
    m_clSourceXML = CKLBIN();
    st.pclSource = &m_clSourceXML;
    st.clCertificat = m_clCertificat;
    st.sMotDePasseCertificat = m_sMotDePasseCertificat;
    for (const CCheminXPathASigner* pcl : m_tabASigner) st.tabASigner.push_back(*pcl);
}

int CRequeteWS::SOAPAjouteSignatureXML(CEntiteXSD* pclElement, CXMLSignatureMosa* pclSignature, CXError* pclErreur) {
    auto erreur = [pclErreur](unsigned nCode) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode);
        return -1;
    };
    if (!pclElement || !pclElement->piGetEntite()) return erreur(kWS_ERR_SANS_ELEMENT);
    if (!pclSignature || !pclSignature->bCheck(1, pclErreur)) return -1;
    // The element: "Signature" in the XML-Signature namespace, exactly.
    const char* pszNom = pclElement->pszGetNom();
    const char* pszURI = pclElement->pszGetURI();
    if (!pszNom || std::strcmp(pszNom, "Signature") != 0 || !pszURI ||
        std::strcmp(pszURI, "http://www.w3.org/2000/09/xmldsig#") != 0)
        return erreur(kWS_ERR_PAS_SIGNATURE);
    int nIndice = 0;
    CXMLNoeudMosa* pclNoeud = nullptr;
    if (!pclElement->piGetEntite()->vbAjouteFrere(&nIndice, nullptr, &pclNoeud, pclErreur)) return -1;
    if (!pclNoeud) return erreur(kWS_ERR_SANS_ELEMENT);
    CXYString<char> sXPath = pclNoeud->csGetXPATH_UTF8();
    std::string s = sXPath.pszGet() ? sXPath.pszGet() : "";
    if (!s.empty() && s[0] == '/') s.erase(0, 1);
    if (s.empty()) {
        pclNoeud->vRelease();
        return erreur(kWS_ERR_XPATH_VIDE);
    }
    m_tabASigner.push_back(new CCheminXPathASigner(s, pclSignature));
    pclNoeud->ValideCreationAutomatique();
    pclNoeud->vRelease();
    return nIndice + 1;
}

int CRequeteWS::veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*, CXError*) {
    bExiste = bEntetePresente(sTexteKL(clCle).c_str());
    return kDICO_OK;
}

int CRequeteWS::veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*, CXError*) {
    std::wstring s;
    const int n = nGetEntete(sTexteKL(clCle).c_str(), &s);
    if (n == kDICO_OK) ValeurTexteKL(s.c_str(), pclValeur);
    return n;
}

int CRequeteWS::veSetValeurElementDictionnaire(const CAny& clCle, const CAny& clValeur, CCtxInfo*, CXError*) {
    SetEntete(sTexteKL(clCle).c_str(), sTexteKL(clValeur).c_str());
    return kDICO_OK;
}

int CRequeteWS::veSupprimeElementDictionnaire(const CAny& clCle, CCtxInfo*, CXError*) {
    SupprimeEntete(sTexteKL(clCle).c_str());
    return kDICO_OK;
}
