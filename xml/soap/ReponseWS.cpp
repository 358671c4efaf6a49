/*
 * Keeps the parts of a web-service answer in a vector that owns them, and serves them by index, by
 * name and through an enumerator. A part holds one counted reference on its value; the look-ups
 * that return a value pointer add another, which the caller must release. RAZObjet is the common
 * way to empty an object, run by the destructor and before a copy. The enumerator stores just an
 * index and asks the response again at each step, so it keeps no pointer into the vector.
 */
#include "xml/soap/ReponseWS.h"

#include <atomic>
#include <utility>

#include "base/abi/IEntetesHTTP.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/soap/detail/OutilsSOAP.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// Null until KLL_CReponseWS_T stores the type description; vpiGetTypeReel returns whatever is held
// here.
ITypeDescription* CReponseWS::ms_piType = nullptr;

namespace {
// A key as text.
std::wstring sCle(const CAny& cl) {
    // Type code 0 gives an empty name without a conversion, and so can match just a part whose own
    // name is empty.
    if (cl.nGetTypeCode() == 0) return std::wstring();
    CXYString<wchar_t> s;
    cl.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}

// The value of a part as the language receives it: its xsdEntité object.
void ValeurPartie(CEntiteXSD* pcl, CAny* pclValeur) {
    if (!pclValeur) return;
    *pclValeur = CAny();
    pclValeur->__SetType(ANYTYPE_KLMOSA);
    pclValeur->SetValue(static_cast<const void*>(pcl ? pcl->pGetIObjetBase() : nullptr));
}

// The walk of a response's parts (one reference on the response).
class CEnumerateurReponseWS final : public IObjetEnumerateur {
public:
    // This reference keeps the response alive during the walk even when the caller drops its own;
    // the destructor gives it back.
    explicit CEnumerateurReponseWS(CReponseWS* pcl) : m_pclReponse(pcl) { m_pclReponse->vAddRef(); }
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    int veGetPremier(CCtxInfo*, CXError*) override { return m_pclReponse->nPremier(m_nIndice); }
    int veGetSuivant(CCtxInfo*, CXError*) override { return m_pclReponse->nSuivant(m_nIndice); }
    int veGetValeurCourante(CAny* pclValeur, CCtxInfo*, CXError*) override {
        // Before veGetPremier the index is -1, which the range test turns into null and so
        // KV_E_ABSENT. A part with a null value ends the same way here, while the look-up by name
        // returns 0 for it.
        CEntiteXSD* pcl = m_pclReponse->pclGetPartieReponse(m_nIndice);
        if (!pcl) return KV_E_ABSENT;
        ValeurPartie(pcl, pclValeur);
        pcl->vRelease();
        return 0;
    }

private:
    ~CEnumerateurReponseWS() { m_pclReponse->vRelease(); }
    CReponseWS* m_pclReponse;
    int m_nIndice = -1;
    std::atomic<int> m_nRef{1};
};
}  // namespace

CPartieReponseWS::CPartieReponseWS(CEntiteXSD* pclValeur, std::wstring sNom)
    : m_pclValeur(pclValeur), m_sNom(std::move(sNom)) {
    if (m_pclValeur) m_pclValeur->vAddRef();
}

CPartieReponseWS::CPartieReponseWS(CEntiteXSD* pclValeur, const char* pszNom)
    : CPartieReponseWS(pclValeur, sLarge(pszNom).pszGet()) {}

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
    // The search stops at the first match and lets the index overload take the reference. A null
    // result with no error set means that the part exists but has a null value.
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
    // The new set is referenced before the old one is released: when both are the same object with
    // a count of 1, it goes to 2 and back to 1 instead of being destroyed.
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
    // The test for itself must come before RAZObjet, which would otherwise empty the source before
    // it is read.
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

// With two parts, the index goes from 0 to 1 and returns 0, then from 1 to 2 and returns 1.
int CReponseWS::nSuivant(int& nIndice) const {
    ++nIndice;
    return nIndice >= nGetNbPartie() ? 1 : 0;
}

void CReponseWS::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    // A source of another class becomes null in the cast, and the target then keeps its content.
    CopieObjet(dynamic_cast<CReponseWS*>(piSource));
}

int CReponseWS::veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*, CXError*) {
    const std::wstring s = sCle(clCle);
    bExiste = false;
    for (const CPartieReponseWS* p : m_tabParties)
        if (p->m_sNom == s) bExiste = true;
    return 0;
}

int CReponseWS::veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*, CXError* pclErreur) {
    const std::wstring s = sCle(clCle);
    for (const CPartieReponseWS* p : m_tabParties)
        if (p->m_sNom == s) {
            ValeurPartie(p->m_pclValeur, pclValeur);
            return 0;
        }
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kSOAP_ERR_REPONSE, s.c_str());
    return KV_E_ABSENT;
}

IObjetEnumerateur* CReponseWS::vpiGetEnumerateurDictionnaire(CCtxInfo*, CXError*) {
    return new CEnumerateurReponseWS(this);
}
