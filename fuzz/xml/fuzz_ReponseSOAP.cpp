// Fuzzes the reading of SOAP answers: the input is an answer for one of the
// operations of a fixed description (document literal with a header part,
// rpc literal, SOAP 1.1 and 1.2), chosen by the input's first byte and read
// with a caller object that walks each part element it is given; the same
// bytes are also read as the server's request. Errors, never a crash or a
// leak.
#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "base/abi/INoeudXML.h"
#include "base/abi/IParametresPourKL.h"
#include "base/errors/XError.h"
#include "fuzz/xml/FuzzReponseWS.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ParametresPrototypeKL.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/soap/tests/LangageKL.h"

namespace {
const char* const gpszWSDL[] = {
    R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
      xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:m" targetNamespace="urn:m">
      <types><xsd:schema targetNamespace="urn:m" elementFormDefault="qualified">
        <xsd:element name="R"><xsd:complexType><xsd:sequence><xsd:element name="a" type="xsd:int"/>
          <xsd:element name="b" type="xsd:string" maxOccurs="3"/><xsd:element name="c" type="t:S" minOccurs="0"/>
          </xsd:sequence></xsd:complexType></xsd:element>
        <xsd:complexType name="S"><xsd:sequence><xsd:element name="d" type="xsd:int"/>
          <xsd:element name="e" type="xsd:string" maxOccurs="2"/></xsd:sequence></xsd:complexType>
      </xsd:schema></types>
      <message name="m"><part name="p" element="t:R"/><part name="h" type="xsd:string"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/><output message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="document"/>
        <operation name="Op"><input><soap:body use="literal" parts="p"/><soap:header message="t:m" part="h" use="literal"/></input>
          <output><soap:body use="literal" parts="p"/><soap:header message="t:m" part="h" use="literal"/></output></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)",
    R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap12/"
      xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:t="urn:m" targetNamespace="urn:m">
      <message name="m"><part name="x" type="xsd:string"/><part name="y" type="xsd:date"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/><output message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="rpc"/>
        <operation name="Op"><input><soap:body use="literal" namespace="urn:m"/></input>
          <output><soap:body use="literal" namespace="urn:m"/></output></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)",
};

// The parameters are made as the tests' language structures and arrays by
// a stand-in virtual machine of the input's own.
struct CSink final : IOperationWSDL::IParametresPourKL {
    IVM* piVM = nullptr;
    bool vbAjouteParametre(const char*, CAny*, CXError*) override { return true; }
    IVM* vpiGetVM() override { return piVM; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static CDocumentWSDL* const* const s_pclWSDL = [] {
        kvfuzzws::DemarreServicesXML();
        static CDocumentWSDL* s_tab[2] = {kvfuzzws::pclChargeWSDL(gpszWSDL[0]), kvfuzzws::pclChargeWSDL(gpszWSDL[1])};
        return s_tab;
    }();
    if (nTaille < 1) return 0;
    CBindingWSDL* pclBinding = nullptr;
    COperationWSDL* pclOperation = kvfuzzws::pclOperationOp(s_pclWSDL[pData[0] & 1], pclBinding);
    if (!pclOperation) return 0;
    pclBinding->m_bWSAddressing = (pData[0] & 2) ? 1 : 0;
    kvfuzzws::CAppelant appelant(2, true);
    CParametreAppelWebService clAppel("Op");
    clAppel.Initialise(&appelant, nullptr);
    CXErrorModule clErreur;
    (void)CReponseSOAP::s_bConvertiReponse(*pclBinding, *pclOperation, pData + 1, static_cast<int>(nTaille - 1), clAppel,
                                           &clErreur);
    // The same answer into the application's response object.
    {
        CParametreAppelWebService clAppelKL("Op");
        CXErrorModule clErreurKL;
        (void)CReponseSOAP::s_bConvertiReponse(*pclBinding, *pclOperation, pData + 1, static_cast<int>(nTaille - 1),
                                               clAppelKL, &clErreurKL);
    }
    // The same bytes as a request the server received.
    auto* pclDoc = new CXMLDocumentMosa();
    CXErrorModule clLecture;
    if (pclDoc->bOuvreContenu(pData + 1, static_cast<unsigned>(nTaille - 1), nullptr, nullptr, &clLecture, 4, nullptr)) {
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        if (piRacine) {
            if (INoeudXML* piCorps = piRacine->piGetFils(0)) {
                kvhost::CHostVM vm;
                soapessai::CTypesKL types;
                types.Declare(L"S", {{L"d", 8}, {L"e", 16, L"", true}});
                types.Installe(vm);
                CSink sink;
                sink.piVM = &vm;
                CXErrorModule clParametres;
                (void)pclOperation->vbGetParametrePrototypePourKL(piCorps, sink, clParametres);
                piCorps->ReleaseRef();
            }
            piRacine->ReleaseRef();
        }
    }
    pclDoc->vRelease();
    return 0;
}
