// What the SOAP tests share: fixture files read whole, a peer command's
// output, and WSDL descriptions opened from text.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/abi/INoeudXML.h"
#include "xml/document/XMLDocumentMosa.h"
#include "base/testing/AnyVMTestOutils.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/soap/ParametresPrototypeKL.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace soapessai {

// The file's bytes; empty when it cannot be read.
inline std::string sLitFichier(const std::string& sChemin) {
    std::string s;
    FILE* f = std::fopen(sChemin.c_str(), "rb");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

// What a shell command prints on its standard output.
inline std::string sSortieCommande(const std::string& sCommande) {
    std::string r;
    FILE* p = popen(sCommande.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.append(buf, n);
    pclose(p);
    return r;
}

// An rpc/encoded description: operation "Ajoute" of one part "p" typed by
// the structure "Personne" (nom, age) of "urn:exemple:annuaire".
inline const char* const kWSDLPersonneEncodee =
    "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
    " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" xmlns:tns=\"urn:exemple:annuaire\""
    " targetNamespace=\"urn:exemple:annuaire\"><types>"
    "<xsd:schema targetNamespace=\"urn:exemple:annuaire\"><xsd:complexType name=\"Personne\"><xsd:sequence>"
    "<xsd:element name=\"nom\" type=\"xsd:string\"/><xsd:element name=\"age\" type=\"xsd:int\"/>"
    "</xsd:sequence></xsd:complexType></xsd:schema></types>"
    "<message name=\"Requete\"><part name=\"p\" type=\"tns:Personne\"/></message>"
    "<portType name=\"PT\"><operation name=\"Ajoute\"><input message=\"tns:Requete\"/></operation></portType>"
    "<binding name=\"B\" type=\"tns:PT\"><soap:binding style=\"rpc\""
    " transport=\"http://schemas.xmlsoap.org/soap/http\"/><operation name=\"Ajoute\"><input>"
    "<soap:body use=\"encoded\" namespace=\"urn:exemple:annuaire\""
    " encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"/></input></operation></binding>"
    "<service name=\"S\"><port name=\"P\" binding=\"tns:B\"><soap:address location=\"http://127.0.0.1/\"/>"
    "</port></service></definitions>";

// A description opened from its text, at its address (none when empty);
// null when it is refused.
inline CDocumentWSDL* pclOuvreWSDL(const std::string& s, const std::string& sChemin, unsigned nFlags = 0) {
    auto* pclWSDL = new CDocumentWSDL();
    CXError err(&gstMyModuleInfo4);
    const std::wstring sAdresse(sChemin.begin(), sChemin.end());
    if (!pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), sChemin.empty() ? nullptr : sAdresse.c_str(),
                                &err, nullptr, nFlags)) {
        pclWSDL->ReleaseRef();
        return nullptr;
    }
    return pclWSDL;
}

// The parameters read from a request envelope's body into the sink (its
// `recus`), "E<code>" added when the reading fails.
template <typename TSink>
std::vector<std::string> ParametresRequete(const CBindingWSDL& clBinding, const COperationWSDL& clOperation,
                                           const std::string& sEnveloppe, TSink& sink, bool bTypee = false) {
    auto* pclDoc = new CXMLDocumentMosa();
    CXError err(&gstMyModuleInfo4);
    EXPECT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(sEnveloppe.data()),
                                      static_cast<unsigned>(sEnveloppe.size()), nullptr, nullptr, &err, 0, nullptr))
        << sEnveloppe;
    INoeudXML* piRacine = pclDoc->piGetRacine(0);
    INoeudXML* piCorps = piRacine ? piRacine->piGetFilsParNom("soap-env:Body", 0) : nullptr;
    CXError errLecture(&gstMyModuleInfo4);
    if (!CParametresPrototypeKL::s_bGetParametres(clBinding, clOperation, piCorps, sink, errLecture, bTypee))
        sink.recus.push_back("E" + std::to_string(errLecture.nGetUserErrorCode()));
    if (piCorps) piCorps->ReleaseRef();
    if (piRacine) piRacine->ReleaseRef();
    pclDoc->vRelease();
    return sink.recus;
}

// A SOAP 1.1 request envelope with the given namespace declarations, and
// its body (one reference for the caller).
inline CXMLDocumentMosa* pclEnveloppe(const std::string& sDeclarations, INoeudXML** ppiCorps) {
    const std::string s = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"" +
                          sDeclarations + "><SOAP-ENV:Body/></SOAP-ENV:Envelope>";
    auto* pcl = new CXMLDocumentMosa();
    CXError err(&gstMyModuleInfo4);
    EXPECT_TRUE(pcl->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                   nullptr, nullptr, &err, 0, nullptr));
    INoeudXML* piRacine = pcl->piGetRacine(0);
    *ppiCorps = piRacine->piGetFils(0);
    piRacine->ReleaseRef();
    return pcl;
}

// Tests over one fixture description: the stand-in virtual machine's value
// routines, the module's libxml2 settings, and the description loaded by
// Charge with the binding of its first valid port.
class CFixtureWSDL : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        CReglagesLibXML::s_bApplique();
    }
    void TearDown() override {
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        AnyVMTest::TearDown();
    }
    void Charge(const char* pszFichier) {
        m_sChemin = std::string(KV_WSDL_FIXTURES) + "/" + pszFichier;
        const std::string s = sLitFichier(m_sChemin);
        ASSERT_FALSE(s.empty());
        m_pclWSDL = pclOuvreWSDL(s, m_sChemin);
        ASSERT_TRUE(m_pclWSDL);
        m_pclBinding = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0])->pclGetBinding();
    }
    std::string m_sChemin;
    CDocumentWSDL* m_pclWSDL = nullptr;
    CBindingWSDL* m_pclBinding = nullptr;
};

}  // namespace soapessai
