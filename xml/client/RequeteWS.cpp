#include "xml/client/RequeteWS.h"

#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/ErreursClientWS.h"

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

void CRequeteWS::RAZObjet() {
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
