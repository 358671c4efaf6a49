#include "xml/client/FctEntonnoir.h"

#include <cwchar>
#include <string>

#include "base/abi/IVM.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"

namespace {

// The service's last error into the caller's.
void CopieErreur(IHTTP* piHTTP, CXError* pclErreur) {
    if (!pclErreur || !piHTTP) return;
    if (CXError* pcl = piHTTP->pclGetDerniereErreur()) pclErreur->vCopy(pcl);
}

// The text of a value as a wide text (a value that is no text is converted;
// empty when it cannot be).
std::wstring sTexteValeur(const CAny& cl) {
    CXYString<wchar_t> s;
    if (cl.nGetTypeCode() == 0 || cl.__nFillString(s, nullptr) >= 100) return std::wstring();
    return s.pszGet();
}

// Runs one of the virtual machine's built-in functions on one pushed
// argument, its result into clResultat.
bool bAppelleFonctionVM(IVM* piVM, CXError* pclErreur, int nFonction, CAny& clResultat) {
    piVM->bRecoitResultat(&clResultat);
    return piVM->bAppelleFonction(FctEntonnoir::kCOMPOSANTE_VM, nFonction, 0, 1, pclErreur) != 0;
}

bool bConvertitDateHeure(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur, int nFonction) {
    if (!piVM || !pclValeur) return false;
    CXYString<wchar_t> sTexte;
    pclValeur->nVersChaine(&sTexte);
    piVM->bEmpileArgumentW(sTexte.pszGet());
    CAny clResultat;
    if (!bAppelleFonctionVM(piVM, pclErreur, nFonction, clResultat)) return false;
    const std::wstring s = sTexteValeur(clResultat);
    // No text back: nothing to read, the value stays as it was.
    if (s.empty()) return false;
    const std::string sAscii(s.begin(), s.end());  // the text form is digits only
    pclValeur->FromString(sAscii.c_str());
    return true;
}

}  // namespace

void FctEntonnoir::s_FormateEnveloppe(CXYString<wchar_t>& sEnveloppe, const wchar_t* pszEnteteXML,
                                      const wchar_t* pszMethode, const wchar_t* pszCorpsXML,
                                      const wchar_t* pszAttributsEnveloppe, const wchar_t* pszAttributsMethode) {
    // One buffer sized once: a body of many parameters is copied a single
    // time (no temporaries of its size).
    const auto l = [](const wchar_t* psz) { return psz ? std::wcslen(psz) : size_t{0}; };
    static constexpr wchar_t kszDebut[] = L"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                          L"xmlns:xsi=\"http://www.w3.org/1999/XMLSchema-instance\" "
                                          L"xmlns:xsd=\"http://www.w3.org/1999/XMLSchema\" ";
    const size_t nMethode = l(pszMethode);
    std::wstring r;
    r.reserve(sizeof kszDebut / sizeof(wchar_t) + l(pszAttributsEnveloppe) + l(pszEnteteXML) + 2 * nMethode +
              l(pszAttributsMethode) + l(pszCorpsXML) + 96);
    const auto a = [&r](const wchar_t* psz) {
        if (psz) r.append(psz);
    };
    r.append(kszDebut);
    a(pszAttributsEnveloppe);
    r.append(L"><SOAP-ENV:Header>");
    a(pszEnteteXML);
    r.append(L"</SOAP-ENV:Header><SOAP-ENV:Body><");
    a(pszMethode);
    r.append(L" ");
    a(pszAttributsMethode);
    r.append(L">");
    a(pszCorpsXML);
    r.append(L"</");
    a(pszMethode);
    r.append(L"></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    sEnveloppe.nAffecteConversion(r.data(), static_cast<int>(r.size()));
}

bool FctEntonnoir::bSoapExecuteXML(IHTTP* piHTTP, CXError* pclErreur, const wchar_t* pszAdresse,
                                   const wchar_t* pszEnteteXML, const char* pszMethode, const wchar_t* pszCorpsXML,
                                   const wchar_t* pszAttributsEnveloppe, const wchar_t* pszAttributsMethode) {
    if (!pszAdresse || !*pszAdresse || !pszMethode || !*pszMethode || !piHTTP) return false;
    const CXYString<wchar_t> sMethode = PCASTR_To_CWString(pszMethode, -1);
    CXYString<wchar_t> sEnveloppe;
    s_FormateEnveloppe(sEnveloppe, pszEnteteXML, sMethode.pszGet(), pszCorpsXML, pszAttributsEnveloppe,
                       pszAttributsMethode);
    const CXYString<char> sUTF8 = CWString_To_UTF8(sEnveloppe);
    CAny clEnveloppe;
    clEnveloppe.__SetType(ANYTYPE_KLDSTRA);
    clEnveloppe.SetValue(sUTF8.pszGet(), static_cast<TAILLEANY>(sUTF8.nGetLength()));
    if (piHTTP->bSoapExecute(pszAdresse, clEnveloppe, L"")) return true;
    CopieErreur(piHTTP, pclErreur);
    return false;
}

bool FctEntonnoir::bSoapAjouteEntete(IHTTP* piHTTP, CXError*, const wchar_t* pszNom, CAny& clValeur,
                                     const wchar_t* pszNamespace, int nFlag) {
    if (!piHTTP || !pszNom || !*pszNom || clValeur.nGetTypeCode() == 0) return false;
    const std::wstring sValeur = sTexteValeur(clValeur);
    piHTTP->bSoapAjouteEntete(pszNom, sValeur.c_str(), pszNamespace ? pszNamespace : L"", nFlag);
    return true;
}

bool FctEntonnoir::bSoapDonneResultat(IHTTP* piHTTP, CXError* pclErreur, CAny& clResultat,
                                      IHTTP::eSOAPResultat eGenre, int nOption) {
    if (!piHTTP) return false;
    if (piHTTP->bSoapDonneResultat(clResultat, eGenre, nOption)) return true;
    CopieErreur(piHTTP, pclErreur);
    return false;
}

bool FctEntonnoir::bSoapErreur(IHTTP* piHTTP, CXError* pclErreur, IHTTP::eSOAPErreur eGenre, CTString& sTexte) {
    if (!piHTTP) return false;
    CAny clTexte;
    if (!piHTTP->bSoapErreur(eGenre, clTexte)) {
        CopieErreur(piHTTP, pclErreur);
        return false;
    }
    sTexte.Set(sTexteValeur(clTexte).c_str());
    return true;
}

bool FctEntonnoir::bUrlEncode(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sTexte,
                              CXYString<wchar_t>* psEncode) {
    if (sTexte.bEstVide() || !piVM || !psEncode) return false;
    const CXYString<char> sUTF8 = CWString_To_UTF8(sTexte);
    piVM->bEmpileArgumentA(sUTF8.pszGet());
    CAny clResultat;
    if (!bAppelleFonctionVM(piVM, pclErreur, kFONCTION_URL_ENCODE, clResultat)) return false;
    *psEncode = sTexteValeur(clResultat).c_str();
    return true;
}

bool FctEntonnoir::bDateHeureUTCVersLocale(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur) {
    return bConvertitDateHeure(piVM, pclErreur, pclValeur, kFONCTION_UTC_VERS_LOCALE);
}

bool FctEntonnoir::bDateHeureLocaleVersUTC(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur) {
    return bConvertitDateHeure(piVM, pclErreur, pclValeur, kFONCTION_LOCALE_VERS_UTC);
}
