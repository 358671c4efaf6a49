// A whole SOAP request for an operation, made without sending it: the
// envelope in the namespace of the binding's SOAP version with the SOAP-ENC,
// xsd and xsi declarations, an empty header, the body filled from the call's
// values, and the SOAPAction header's value.
#pragma once
#include <string>
#include <vector>

#include "base/strings/KLBIN.h"
#include "xml/wsdl/ModeleWSDL.h"

class CCheminXPathASigner;
class CParametreAppelWebService;
class CXError;

class CRequeteSOAP {
public:
    static constexpr const char* kNS_ENVELOPPE_11 = "http://schemas.xmlsoap.org/soap/envelope/";
    static constexpr const char* kNS_ENVELOPPE_12 = "http://www.w3.org/2003/05/soap-envelope";

    // The request's bytes (UTF-8, XML 1.0) and the SOAPAction value: the
    // operation envelope's action between double quotes (two quotes when it
    // has none). False when the binding has no envelope for the operation or
    // a parameter cannot be written.
    static bool s_bGenereRequete(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                 CParametreAppelWebService& clAppel, CKLBIN& clMessage, std::wstring& sSoapAction,
                                 CXError* pclErreur);

private:
    // Replaces each element to sign of the generated envelope by its
    // signature, in order; the first failure fails the request.
    static bool _bSigneElements(struct _xmlNode* pEnveloppe, const std::vector<CCheminXPathASigner>& tab,
                                CXError* pclErreur);
};
