// Static helpers that funnel SOAP work and a few conversions to the host's
// services: a SOAP 1.1 call whose body is already XML text, its headers,
// results and fault details through the HTTP service (IHTTP slots 10, 12,
// 13, 14), URL-encoding and date-time conversions through the virtual
// machine's built-in functions (IVM slot 67). The web-service connectors
// module is their user; this module carries them unchanged.
#pragma once

#include "base/abi/IHTTP.h"

class CAny;
class CDateTime;
class CTString;
class CXError;
class IVM;
template <typename T>
class CXYString;

class FctEntonnoir {
public:
    // Built-in functions of the virtual machine (component 8).
    static constexpr int kCOMPOSANTE_VM = 8;
    static constexpr int kFONCTION_URL_ENCODE = 297;
    static constexpr int kFONCTION_UTC_VERS_LOCALE = 334;
    static constexpr int kFONCTION_LOCALE_VERS_UTC = 335;

    // Each answers true on success; on failure the last error of the
    // service it used is copied into pclErreur.

    // Sends a SOAP 1.1 envelope around the header and body XML to the
    // address (the method name is 8-bit text in the current code page).
    // False without an error when the address or the method is empty.
    static bool bSoapExecuteXML(IHTTP* piHTTP, CXError* pclErreur, const wchar_t* pszAdresse,
                                const wchar_t* pszEnteteXML, const char* pszMethode, const wchar_t* pszCorpsXML,
                                const wchar_t* pszAttributsEnveloppe, const wchar_t* pszAttributsMethode);
    // The envelope's text as bSoapExecuteXML sends it (before UTF-8).
    static void s_FormateEnveloppe(CXYString<wchar_t>& sEnveloppe, const wchar_t* pszEnteteXML,
                                   const wchar_t* pszMethode, const wchar_t* pszCorpsXML,
                                   const wchar_t* pszAttributsEnveloppe, const wchar_t* pszAttributsMethode);
    // A SOAP header for the next call: false when the name is empty or the
    // value has no type; a value with no text form is sent as an empty text.
    static bool bSoapAjouteEntete(IHTTP* piHTTP, CXError* pclErreur, const wchar_t* pszNom, CAny& clValeur,
                                  const wchar_t* pszNamespace, int nFlag);
    static bool bSoapDonneResultat(IHTTP* piHTTP, CXError* pclErreur, CAny& clResultat,
                                   IHTTP::eSOAPResultat eGenre, int nOption);
    // The detail's text into sTexte (empty when the service gave none).
    static bool bSoapErreur(IHTTP* piHTTP, CXError* pclErreur, IHTTP::eSOAPErreur eGenre, CTString& sTexte);

    // False without an error for an empty text (the output is unchanged).
    static bool bUrlEncode(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sTexte,
                           CXYString<wchar_t>* psEncode);
    // In place; on failure (or when the built-in gives no text back) the
    // date-time is unchanged.
    static bool bDateHeureUTCVersLocale(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur);
    static bool bDateHeureLocaleVersUTC(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur);
};
