// Recognises the kind of a decoded raw text (telephone, SMS, e-mail, contact,
// position, URL, market search, Wi-Fi network or plain text) and rebuilds the
// typed content; contact and SMS fields also go to module 10's variables and
// a position becomes module 10's position object. Decoding never fails: a
// text that no rule completes is plain text. Escapes of MECARD and WIFI fields
// are undone.
#pragma once
#include <string>

#include "barcodes/contenu/SousTypeContenu.h"

template <typename T>
class CXYString;

class CMosaCodeBarres;

class CDecodeSousTypeContenu {
public:
    // Stores the content and its kind in the object; always true.
    static bool bDecodeSousTypeContenu(const CXYString<wchar_t>& sBrut, CMosaCodeBarres* pclObjet, CXError* pclErreur,
                                       IVM* piVM);
    // The content and its kind for a raw text; always true.
    static bool __bDecodeSousTypeContenu(const std::wstring& sBrut, CAny* pclContenu, ETypeSousEncodage* peType,
                                         IVM* piVM);
    static bool __bDecodeSousTypeContenu(const CXYString<wchar_t>& sBrut, CAny* pclContenu, ETypeSousEncodage* peType,
                                         IVM* piVM);

    // The value of query parameter `pszNom` ("?name=" or "&name=") searched
    // from nDepart; false and empty when there is none.
    static bool __bExtraitDecodeQueryUNICODE(const std::wstring& sBrut, const wchar_t* pszNom, std::wstring* ps,
                                             size_t nDepart);
    static void __AffecteVariableComposante(IVM* piVM, int nModule, int nVariable, int nIndice, const std::wstring& s);

    static bool __bDecodeValeurBrute_SMS(const std::wstring& s, size_t nSuite, CAny* pv, IVM* piVM);
    static bool __bDecodeValeurBrute_Wifi(const std::wstring& s, size_t nSuite, CAny* pv);
    static bool __bDecodeValeurBrute_Contact(const std::wstring& s, size_t nSuite, CAny* pv, IVM* piVM);
    static bool __bDecodeValeurBrute_Position(const std::wstring& s, size_t nSuite, CAny* pv, IVM* piVM);
};
