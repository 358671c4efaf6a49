// Turns the typed content of a bar-code object (a telephone number, an SMS, a
// contact, a position, a Wi-Fi network ...) into the raw text its symbol
// encodes. Contacts and SMS may take their fields from module 10's variables
// and positions come as module 10's position objects, both through the
// virtual machine. Fields of MECARD and WIFI records are escaped, so that a
// separator inside a name or a password cannot cut the record.
#pragma once
#include <string>

#include "barcodes/contenu/SousTypeContenu.h"

class CParamCodeBarre;
template <typename T>
class CXYString;

class CEncodeSousTypeContenu {
public:
    // The kind is the parameter set's when its type is a two-dimensional one
    // (21, 22, 23, 25), else text. The set's text becomes the raw text; on
    // failure it is emptied, the error says why, and the result is false.
    static bool bEncodeSousTypeContenu(CParamCodeBarre* pclParam, const CAny& clContenu, CXError* pclErreur,
                                       IVM* piVM);
    static bool __bEncodeSousTypeContenu(CXYString<wchar_t>* psBrut, const CAny& clContenu, ETypeSousEncodage eType,
                                         CXError* pclErreur, IVM* piVM);

    // Per kind, on a wide text (the raw text starts empty).
    static bool __bCalculeValeurBrut_Texte(std::wstring* ps, const CAny& v, CXError* pclErreur);
    static bool __bCalculeValeurBrut_Telephone(std::wstring* ps, const CAny& v, CXError* pclErreur);
    static bool __bCalculeValeurBrut_SMS(std::wstring* ps, const CAny& v, CXError* pclErreur, IVM* piVM);
    static bool __bCalculeValeurBrut_Email(std::wstring* ps, const CAny& v, CXError* pclErreur);
    static bool __bCalculeValeurBrut_Contact(std::wstring* ps, CXError* pclErreur, IVM* piVM);
    static bool __bCalculeValeurBrut_Position(std::wstring* ps, const CAny& v, CXError* pclErreur);
    static bool __bCalculeValeurBrut_URL(std::wstring* ps, const CAny& v, CXError* pclErreur);
    static bool __bCalculeValeurBrut_Market(std::wstring* ps, const CAny& v, CXError* pclErreur);
    static bool __bCalculeValeurBrut_Wifi(std::wstring* ps, const CAny& v, CXError* pclErreur);

    // The first line of the content behind the prefix (kept as it is when it
    // already begins with it); false when there is no such line.
    static bool __bInsereEntetePremiereLigne(const CAny& v, std::wstring* ps, const wchar_t* pszPrefixe);
    static void __EncodeSMS(std::wstring* ps, const std::wstring& sNumero, const std::wstring& sMessage);
    static bool __bRecupereValeurComposantChaine(int nModule, int nVariable, int nIndice, std::wstring* ps,
                                                 IVM* piVM, CXError* pclErreur = nullptr);
    static bool __bEncodeAdresse(const _stAdresse& st, std::wstring* ps, IVM* piVM);
};
