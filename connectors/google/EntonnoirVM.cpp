/*
 * Converts dates and URL text by calling the virtual machine's built-ins. Each public method
 * pushes one argument, runs the function through a shared helper and checks the text that comes
 * back. The caller's value is written only after those checks, so a failure leaves it as it was.
 */
#include "connectors/google/EntonnoirVM.h"

#include <string>

#include "base/abi/IVM.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

// Runs a built-in on the argument already pushed; its text result, empty
// when the call failed or gave no text.
std::wstring sAppelle(IVM* piVM, CXError* pclErreur, int nFonction) {
    CAny clResultat;
    // The result's destination is given before the call, and the argument must already have been
    // pushed by the caller.
    piVM->bRecoitResultat(&clResultat);
    if (!piVM->bAppelleFonction(CEntonnoirVM::kCOMPOSANTE_VM, nFonction, 0, 1, pclErreur)) return std::wstring();
    CXYString<wchar_t> s;
    // A result without a type, or a fill code of 100 or more, counts as no text.
    if (clResultat.nGetTypeCode() == 0 || clResultat.__nFillString(s, nullptr) >= 100) return std::wstring();
    return s.pszGet();
}

bool bConvertit(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur, int nFonction) {
    if (!piVM || !pclValeur) return false;
    CXYString<wchar_t> sTexte;
    pclValeur->nVersChaine(&sTexte);
    piVM->bEmpileArgumentW(sTexte.pszGet());
    const std::wstring s = sAppelle(piVM, pclErreur, nFonction);
    // The machine answers the 17-digit form; anything else is not read.
    if (s.size() != 17) return false;
    // Checked before the date is touched; it also makes the narrowing to char below lossless, as
    // only ASCII digits remain.
    for (wchar_t c : s)
        if (c < L'0' || c > L'9') return false;
    const std::string sAscii(s.begin(), s.end());
    pclValeur->FromString(sAscii.c_str());
    return true;
}

}  // namespace

bool CEntonnoirVM::bDateHeureUTCVersLocale(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur) {
    return bConvertit(piVM, pclErreur, pclValeur, kFONCTION_UTC_VERS_LOCALE);
}

bool CEntonnoirVM::bDateHeureLocaleVersUTC(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur) {
    return bConvertit(piVM, pclErreur, pclValeur, kFONCTION_LOCALE_VERS_UTC);
}

bool CEntonnoirVM::bUrlEncode(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sTexte,
                              CXYString<wchar_t>* psEncode) {
    if (!piVM || !psEncode || sTexte.bEstVide()) return false;
    // Encoding works on bytes, so "é" is pushed as the two bytes C3 A9.
    const std::string sUTF8 = COAuthTexte::s_sVersUTF8(sTexte.pszGet());
    piVM->bEmpileArgumentA(sUTF8.c_str());
    const std::wstring s = sAppelle(piVM, pclErreur, kFONCTION_URL_ENCODE);
    if (s.empty()) return false;
    *psEncode = s.c_str();
    return true;
}
