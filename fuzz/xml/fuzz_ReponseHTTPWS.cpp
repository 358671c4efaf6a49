// Fuzzes the web-service client's reading of an HTTP answer: status, content
// type, header block and body for the operation of a fixed description
// (document literal over SOAP 1.1, or rpc literal over SOAP 1.2): the checks
// of the status and content type, the charset, the SOAP envelope and its
// fault, read with a caller object. Errors, never a crash or a leak.
// Input: a byte (bit 0: the description, bit 1: WS-Addressing, bit 2: status
// 0), the status (2 bytes, little-endian), the content type (a length byte,
// then Latin-1 bytes), the header block (a length byte, then bytes), the body.
#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "fuzz/xml/FuzzReponseWS.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/soap/ParametreAppelWebService.h"

namespace {
const char* const gpszWSDL[] = {
    R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
      xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:m" targetNamespace="urn:m">
      <types><xsd:schema targetNamespace="urn:m" elementFormDefault="qualified">
        <xsd:element name="R"><xsd:complexType><xsd:sequence><xsd:element name="a" type="xsd:int"/>
          </xsd:sequence></xsd:complexType></xsd:element>
      </xsd:schema></types>
      <message name="m"><part name="p" element="t:R"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/><output message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="document"/>
        <operation name="Op"><input><soap:body use="literal"/></input><output><soap:body use="literal"/></output>
        </operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)",
    R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap12/"
      xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:m" targetNamespace="urn:m">
      <message name="m"><part name="x" type="xsd:string"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/><output message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="rpc"/>
        <operation name="Op"><input><soap:body use="literal" namespace="urn:m"/></input>
          <output><soap:body use="literal" namespace="urn:m"/></output></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)",
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static CDocumentWSDL* const* const s_pclWSDL = [] {
        kvfuzzws::DemarreServicesXML();
        static CDocumentWSDL* s_tab[2] = {kvfuzzws::pclChargeWSDL(gpszWSDL[0]), kvfuzzws::pclChargeWSDL(gpszWSDL[1])};
        return s_tab;
    }();
    if (nTaille < 4) return 0;
    CBindingWSDL* pclBinding = nullptr;
    COperationWSDL* pclOperation = kvfuzzws::pclOperationOp(s_pclWSDL[pData[0] & 1], pclBinding);
    if (!pclOperation) return 0;
    pclBinding->m_bWSAddressing = (pData[0] & 2) ? 1 : 0;

    CReponseHTTPWS st;
    st.nStatut = (pData[0] & 4) ? 0 : pData[1] | (pData[2] << 8);
    size_t i = 3;
    const size_t nType = pData[i++];
    for (size_t k = 0; k < nType && i < nTaille; ++k) st.sTypeContenu += static_cast<wchar_t>(pData[i++]);
    if (i < nTaille) {
        const size_t nEntetes = pData[i++];
        for (size_t k = 0; k < nEntetes && i < nTaille; ++k) st.sEntetes += static_cast<char>(pData[i++]);
    }
    if (i < nTaille) st.clCorps = CKLBIN(pData + i, static_cast<int>(nTaille - i));

    (void)CAppelPortWSDL::s_sCharset(st.sTypeContenu);
    kvfuzzws::CAppelant appelant(1, false);
    CParametreAppelWebService clAppel("Op");
    clAppel.Initialise(&appelant, nullptr);
    CXErrorModule clErreur;
    (void)CAppelPortWSDL::s_bConvertiReponseHTTP(*pclBinding, *pclOperation, st, clAppel, &clErreur);
    return 0;
}
