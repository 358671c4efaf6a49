#include "xml/soap/ReponseWS.h"

#include <utility>

#include "base/abi/IEntetesHTTP.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ErreursSOAP.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CReponseWS::ms_piType = nullptr;

namespace {
std::wstring sLarge(const char* psz) {
    const CXYString<wchar_t> s = UTF8_To_CWString(psz ? psz : "");
    return s.pszGet() ? s.pszGet() : L"";
}
}  // namespace

CPartieReponseWS::CPartieReponseWS(CEntiteXSD* pclValeur, std::wstring sNom)
    : m_pclValeur(pclValeur), m_sNom(std::move(sNom)) {
    if (m_pclValeur) m_pclValeur->vAddRef();
}

CPartieReponseWS::CPartieReponseWS(CEntiteXSD* pclValeur, const char* pszNom)
    : CPartieReponseWS(pclValeur, sLarge(pszNom)) {}

CPartieReponseWS::~CPartieReponseWS() {
    if (m_pclValeur) m_pclValeur->vRelease();
}

CReponseWS::~CReponseWS() { RAZObjet(); }

void CReponseWS::AjoutePartie(CEntiteXSD* pclValeur, const char* pszNom) {
    m_tabParties.push_back(new CPartieReponseWS(pclValeur, pszNom));
}

CEntiteXSD* CReponseWS::pclGetPartieReponse(int nIndice) const {
    if (nIndice < 0 || nIndice >= nGetNbPartie()) return nullptr;
    CEntiteXSD* pcl = m_tabParties[static_cast<size_t>(nIndice)]->m_pclValeur;
    if (pcl) pcl->vAddRef();
    return pcl;
}

CEntiteXSD* CReponseWS::pclGetPartieReponse(const wchar_t* pszNom, CXError* pclErreur) const {
    const std::wstring sNom = pszNom ? pszNom : L"";
    for (int i = 0; i < nGetNbPartie(); ++i)
        if (m_tabParties[static_cast<size_t>(i)]->m_sNom == sNom) return pclGetPartieReponse(i);
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_REPONSE, sNom.c_str());
    return nullptr;
}

CEntiteXSD* CReponseWS::GetObjetValeur(CXError* pclErreur) const {
    if (m_tabParties.empty()) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_SANS_PARTIE);
        return nullptr;
    }
    return pclGetPartieReponse(0);
}

void CReponseWS::VideParties() {
    for (CPartieReponseWS* p : m_tabParties) delete p;
    m_tabParties.clear();
}

void CReponseWS::SetEntetesHTTP(IEntetesHTTP* pi) {
    if (pi) pi->vAddRef();
    if (m_piEntetesHTTP) m_piEntetesHTTP->vRelease();
    m_piEntetesHTTP = pi;
}

void CReponseWS::RAZObjet() {
    VideParties();
    m_clSourceXML = CKLBIN();
    SetEntetesHTTP(nullptr);
}

void CReponseWS::CopieObjet(const CReponseWS* pclSource) {
    if (!pclSource || pclSource == this) return;
    RAZObjet();
    for (const CPartieReponseWS* p : pclSource->m_tabParties)
        m_tabParties.push_back(new CPartieReponseWS(p->m_pclValeur, p->m_sNom));
    m_clSourceXML = pclSource->m_clSourceXML;
    SetEntetesHTTP(pclSource->m_piEntetesHTTP);
}

int CReponseWS::nPremier(int& nIndice) const {
    nIndice = 0;
    return m_tabParties.empty() ? 1 : 0;
}

int CReponseWS::nSuivant(int& nIndice) const {
    ++nIndice;
    return nIndice >= nGetNbPartie() ? 1 : 0;
}

void CReponseWS::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    CopieObjet(dynamic_cast<CReponseWS*>(piSource));
}
