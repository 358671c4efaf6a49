// What the typed payloads of two-dimensional codes share: the content kinds,
// the module 10 variables that hold the fields of contacts and messages, and
// the text helpers of the encoder and the decoder (prefix test ignoring case
// and accents, escaping of MECARD and WIFI fields, numbers written and read
// independently of the process locale).
#pragma once
#include <string>
#include <vector>

#include "base/abi/ICodeBarre.h"

class CAny;
class CXError;
class IObjetBase;
class IVM;

// Module 10 and its variables.
namespace contenu {
constexpr int MODULE_COM = 10;
constexpr int VAR_SMS_MESSAGE_LU = 46;
constexpr int VAR_SMS_NUMERO = 47;
constexpr int VAR_SMS_MESSAGE_ECRIT = 48;
constexpr int VAR_CONTACT_NOM1 = 86;
constexpr int VAR_CONTACT_NOM2 = 87;
constexpr int VAR_CONTACT_NOM3 = 88;
constexpr int VAR_CONTACT_ANNIVERSAIRE = 90;
constexpr int VAR_CONTACT_NOTE = 92;
constexpr int VAR_CONTACT_URL = 113;
constexpr int VAR_CONTACT_EMAIL = 114;
constexpr int VAR_CONTACT_NB_EMAIL = 115;
constexpr int VAR_CONTACTS = 164;
// A count of e-mail addresses above this is read as this: a symbol cannot
// hold more addresses, and the count comes from outside.
constexpr int NB_EMAIL_MAX = 1000;
constexpr const wchar_t* TYPE_GEOPOSITION = L"+:010:13:COM:g\u00e9oPosition";
}  // namespace contenu

// Five variable numbers of an address, in the order of its parts.
struct _stAdresse {
    int anVariable[5];
};

class CSousTypeContenu {
public:
    static const int ms_pnTabNumVar_ContactTel[7];
    static const _stAdresse ms_pstTabNumVar_ContactAdresse[2];

    // Whether s begins, after its leading spaces, with the prefix (case and
    // accents ignored); *pnSuite receives the position after the prefix.
    static bool s_bCommencePar(const std::wstring& s, const wchar_t* pszPrefixe, size_t* pnSuite = nullptr);
    // Backslash before \ ; : , and " (fields of MECARD and WIFI records), and
    // the reverse.
    static std::wstring s_Echappe(const std::wstring& s);
    static std::wstring s_Desechappe(const std::wstring& s);
    // s cut at each separator not escaped by a backslash (escapes kept).
    static std::vector<std::wstring> s_Decoupe(const std::wstring& s, wchar_t cSep);
    // "%f" and wcstod without the process locale.
    static std::wstring s_FormateReel(double d);
    static double s_dLitReel(const std::wstring& s);
    // The value as text; false when it cannot be cast.
    static bool s_bTexte(const CAny& v, std::wstring* ps);
    static void s_SetTexte(CAny* pv, const std::wstring& s);
    // A new language object of the type named by its reference text (the
    // global factory gives the type, the virtual machine the object), one
    // reference for the caller; null when either refuses.
    static IObjetBase* s_piCreeObjetParReference(IVM* piVM, const wchar_t* pszTypeRef, CXError* pclErreur);
};
