// The WS-Addressing blocks and the WS-Security header of a SOAP request,
// written into its SOAP-ENV:Header after the header parts. The writers do
// not fail: an element that cannot be added is missing from the request.
#pragma once
#include <string>

struct _xmlNode;
class CInfoWSAddressing;
class CInfoWSSecurity;

class CEnteteWSSOAP {
public:
    static constexpr const char* kNS_WSA = "http://www.w3.org/2005/08/addressing";
    static constexpr const char* kNS_WSSE =
        "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
    static constexpr const char* kNS_WSU =
        "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
    static constexpr const char* kPASSWORD_TEXT =
        "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText";
    static constexpr const char* kPASSWORD_DIGEST =
        "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
    static constexpr const char* kBASE64_BINARY =
        "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";

    // Declares the prefix "wsa" for WS-Addressing 1.0 on the envelope.
    static bool s_bDeclareAddressing(_xmlNode* pEnveloppe);
    // wsa:To (the destination, else with option bit 2 the call's address),
    // wsa:Action, wsa:ReplyTo and wsa:FaultTo with their wsa:Address.
    static void s_InitialiseAddressing(_xmlNode* pHeader, const CInfoWSAddressing& clInfo,
                                       const std::wstring& sAdresseAppel, const std::string& sAction);
    // The Security element (reused when the header already holds one) with
    // a Timestamp when the lifetime is set and a UsernameToken when the user
    // name is set; nothing when neither is.
    static void s_InitialiseSecurity(_xmlNode* pHeader, const CInfoWSSecurity& clInfo);
    // Base64 of SHA-1 over the nonce, the creation time text and the
    // password (UTF-8): the digest form of the password.
    static std::string s_sDigestMotDePasse(const unsigned char* pNonce, size_t nNonce, const std::string& sCree,
                                           const std::string& sMotDePasse);
};
