// Fuzzes what the SOAP connection reads of a service's answers. The first
// byte chooses the reader, the second the operation name (login, delete,
// getDeleted, getUserInfo, query, or none); the rest is the answer (UTF-8):
// - 0: the response element found by local name, and its return element;
// - 1: the Salesforce "result" elements: the first one and its following
//   siblings read into the operation's records (the login result with its
//   user information), their "success" flags read as the not-success check
//   reads them;
// - 2: the call itself over an HTTP client that answers these bytes: an
//   answer whose fault details (the text before the first and second NUL
//   bytes, when there are two) are given counts as failed and becomes error
//   600022 holding both details; any other answer is read back whole and
//   its records as in 1.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/salesforce/ConnexionWebServiceSOAP.h"
#include "connectors/salesforce/SFConnexion.h"
#include "connectors/salesforce/SFDeleteResult.h"
#include "connectors/salesforce/SFError.h"
#include "connectors/salesforce/SFGetDeletedResult.h"
#include "connectors/salesforce/SFLeadConvert.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

const char* const kapszOperations[] = {"login", "delete", "getDeleted", "getUserInfo", "query", ""};

std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

// An HTTP client whose last SOAP call answered the given bytes, with the
// given fault details (none when bFaute is false).
class CHTTPReponse final : public IHTTP {
public:
    int nGetVersion() override { return 5; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 10; }
    void Release() override {}
    int bSoapExecute(const wchar_t*, const CAny&, const wchar_t*) override { return 1; }
    int bSoapDonneResultat(CAny& cl, int eResultat, int nOption) override {
        if (eResultat != eSOAPRESULTAT_REPONSE || nOption != 1) return 0;
        cl.__SetType(ANYTYPE_KLBIN);
        cl.SetValue(sReponse.data(), static_cast<TAILLEANY>(sReponse.size()));
        return 1;
    }
    int bSoapErreur(int eErreur, CAny& cl) override {
        if (!bFaute) return 0;
        const std::wstring s = ggloauth::sDepuisUTF8(eErreur == eSOAPERREUR_CODE ? sCode : sTexte);
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValue(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
        return 1;
    }
    std::string sReponse, sCode, sTexte;
    bool bFaute = false;
};

class CConnexionEssai final : public CConnexionWebServiceSOAP {
public:
    explicit CConnexionEssai(IHTTP* pi) : m_pi(pi) {}
    void _vRaiseErrorSOAP(CXError* pclErreur) override { CSFConnexion::s_FauteVersErreur(m_pi, pclErreur); }

private:
    IHTTP* m_pi;
};

void Element(INoeudXML* pi) {
    if (!pi) return;
    Verifie(pi->pszGetNom() != nullptr);
    pi->ReleaseRef();
}

void Repere(const std::wstring& sTexte, const char* pszOperation) {
    _CXErrorModule60 e;
    Element(CConnexionWebServiceSOAP::_pclGetResponseNode(sTexte.c_str(), pszOperation, &e));
    _CXErrorModule60 e2;
    Element(CConnexionWebServiceSOAP::_pclGetReturnNode(sTexte.c_str(), pszOperation, &e2));
}

template <class T>
void LitRecord(T* r);
template <>
void LitRecord(CSFLoginResult* r) {
    r->GetIdSession(nullptr, nullptr);
    r->GetURLServeur(nullptr, nullptr);
    r->GetBacASable(nullptr, nullptr);
    if (CSFGetUserInfoResult* u = r->GetObjetInfoUtilisateur(nullptr, nullptr)) {
        u->GetuserName(nullptr, nullptr);
        u->vRelease();
    }
}
template <>
void LitRecord(CSFDeleteResult* r) {
    r->Getid(nullptr, nullptr);
    for (int i = 0; CXmlObject* pcl = r->pclGetPropriete("errors", i); ++i)
        if (CSFError* e = CCastor<CSFError>::s_pclCast(pcl)) e->Getfields(nullptr, nullptr);
}
template <>
void LitRecord(CSFGetDeletedResult* r) {
    r->GetlatestDateCovered(nullptr, nullptr);
}
template <>
void LitRecord(CSFGetUserInfoResult* r) {
    r->GetuserLocale(nullptr, nullptr);
}

template <class T>
void Records(INoeudXML* piPremier) {
    INoeudXML* pi = piPremier;
    pi->AddRef();
    while (pi) {
        CXmlObject* pcl = T::s_pclCreate(pi, eTYPEPROP_ELEMENT, nullptr, pi->pszGetNom());
        T* r = CCastor<T>::s_pclCast(pcl);
        Verifie(r != nullptr);
        LitRecord(r);
        SFConnexionDetail::bSuccesFaux(r->pclGetPropriete("success", 0));
        r->vRelease();
        INoeudXML* piSuivant = pi->piGetFrereSuivant(INoeudXML::eTYPE_ELEMENT, nullptr);
        pi->ReleaseRef();
        pi = piSuivant;
    }
}

void Resultats(const std::wstring& sTexte, const char* pszOperation) {
    _CXErrorModule60 e;
    INoeudXML* pi = CSFConnexion::_pclGetResponseNode(sTexte.c_str(), pszOperation, &e);
    if (!pi) return;
    const std::string s = pszOperation;
    if (s == "login") Records<CSFLoginResult>(pi);
    else if (s == "getDeleted") Records<CSFGetDeletedResult>(pi);
    else if (s == "getUserInfo") Records<CSFGetUserInfoResult>(pi);
    else Records<CSFDeleteResult>(pi);
    pi->ReleaseRef();
}

void Appel(const std::string& sOctets, const char* pszOperation) {
    CHTTPReponse clHTTP;
    const size_t a = sOctets.find('\0');
    const size_t b = a == std::string::npos ? a : sOctets.find('\0', a + 1);
    if (b != std::string::npos) {
        clHTTP.bFaute = true;
        clHTTP.sCode = sOctets.substr(0, a);
        clHTTP.sTexte = sOctets.substr(a + 1, b - a - 1);
        clHTTP.sReponse = sOctets.substr(b + 1);
    } else {
        clHTTP.sReponse = sOctets;
    }
    CConnexionEssai cl(&clHTTP);
    _CXErrorModule60 e;
    CXYString<wchar_t> sReponse;
    const bool bOk = cl._bAppelSOAP(&clHTTP, &e, L"http://127.0.0.1/s", L"", "urn:login", L"", nullptr, nullptr,
                                    &sReponse);
    if (clHTTP.bFaute) {
        Verifie(!bOk && e.nGetUserErrorCode() == 600022);
        const wchar_t* pszMessage = e.pszGetUserMessage();
        Verifie(pszMessage != nullptr);
        const std::wstring sMessage = pszMessage;
        // Each detail is carried whole (the text as the service decoded it);
        // a long message may be cut by the error's formatting.
        if (clHTTP.sCode.size() + clHTTP.sTexte.size() + clHTTP.sReponse.size() > 1000) return;
        Verifie(sMessage.find(ggloauth::sDepuisUTF8(clHTTP.sCode)) != std::wstring::npos);
        Verifie(sMessage.find(ggloauth::sDepuisUTF8(clHTTP.sTexte)) != std::wstring::npos);
        return;
    }
    Verifie(bOk && !e.bEstErreur());
    Resultats(sW(sReponse), pszOperation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n < 2 || !kvfuzzggl::bBoutiqueJSON()) return 0;
    const char* pszOperation = kapszOperations[p[1] % (sizeof kapszOperations / sizeof kapszOperations[0])];
    const std::string sOctets(reinterpret_cast<const char*>(p + 2), n - 2);
    switch (p[0] % 3) {
        case 0: Repere(ggloauth::sDepuisUTF8(sOctets), pszOperation); break;
        case 1: Resultats(ggloauth::sDepuisUTF8(sOctets), pszOperation); break;
        default: Appel(sOctets, pszOperation); break;
    }
    return 0;
}
