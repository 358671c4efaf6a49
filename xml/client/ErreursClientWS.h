// The module errors of the web-service client.
#pragma once

inline constexpr unsigned kWS_ERR_DESCRIPTION = 40042;        // the description cannot be loaded or is not named
inline constexpr unsigned kWS_ERR_OPERATION = 40045;          // no operation of that name
inline constexpr unsigned kWS_ERR_TYPE_PARAMETRE = 40047;     // a parameter of the wrong type (its number)
inline constexpr unsigned kWS_ERR_NB_PARAMETRES = 40048;      // no operation of that name takes those parameters
inline constexpr unsigned kWS_ERR_REPONSE_HTTP = 40086;       // the HTTP answer is not a SOAP answer
inline constexpr unsigned kWS_ERR_ENTETE_SOAP = 40096;        // no SOAP header of that name
inline constexpr unsigned kWS_ERR_PORT = 40110;               // no valid port of that name
inline constexpr unsigned kWS_ERR_METHODE_HTTP = 40111;       // an HTTP method other than 2 and 3
inline constexpr unsigned kWS_ERR_SANS_ELEMENT = 40094;       // no element, or its new occurrence has no node
inline constexpr unsigned kWS_ERR_XPATH_VIDE = 40124;         // the element's XPath is empty
inline constexpr unsigned kWS_ERR_PAS_SIGNATURE = 40125;      // SOAPAjouteSignatureXML: not an XML signature element
inline constexpr unsigned kWS_ERR_PAS_ASSERTION = 40126;      // SOAPAjouteAssertionSAML: not a SAML 2.0 Assertion element
inline constexpr unsigned kWS_ERR_TAMPON_ASSERTION = 40127;   // SOAPAjouteAssertionSAML: the buffer is not a SAML 2.0 assertion
inline constexpr unsigned kWS_ERR_TIMEOUT = 40132;            // a time-out of 0 or below -1
inline constexpr unsigned kWS_MSG_TRACE = 7042;               // the trace line of a call
// A web-service procedure reference ("address<TAB>service<TAB>operation")
// without its WSDL address, service name or operation name.
inline constexpr unsigned kWS_ERR_PROCEDURE_ADRESSE = 40105;
inline constexpr unsigned kWS_ERR_PROCEDURE_SERVICE = 40106;
inline constexpr unsigned kWS_ERR_PROCEDURE_OPERATION = 40107;
