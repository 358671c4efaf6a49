// The virtual machine's built-in conversions the Google objects need: a
// date-time between local time and UTC (built-ins 334 and 335 of component
// 8) and URL-encoding (297). Each works on the caller's value in place and
// leaves it as it was when the machine cannot convert it.
#pragma once

class CDateTime;
class CXError;
class IVM;
template <typename T>
class CXYString;

class CEntonnoirVM {
public:
    static constexpr int kCOMPOSANTE_VM = 8;
    static constexpr int kFONCTION_URL_ENCODE = 297;
    static constexpr int kFONCTION_UTC_VERS_LOCALE = 334;
    static constexpr int kFONCTION_LOCALE_VERS_UTC = 335;

    // True when converted; otherwise the date-time is unchanged.
    static bool bDateHeureUTCVersLocale(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur);
    static bool bDateHeureLocaleVersUTC(IVM* piVM, CXError* pclErreur, CDateTime* pclValeur);
    // The text's UTF-8 bytes encoded by the machine; false (output
    // untouched) for an empty text or a failed call.
    static bool bUrlEncode(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sTexte,
                           CXYString<wchar_t>* psEncode);
};
