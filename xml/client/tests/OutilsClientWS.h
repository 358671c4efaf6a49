// What the web-service client tests share: a description loaded from the
// fixtures, the host's library shop with its HTTP service, a loopback SOAP
// server, another module's caller object and SOAP answers.
#pragma once
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

#include "base/abi/ISoapOperationCaller.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/schema/ValidationXSD.h"
#include "xml/soap/tests/OutilsSOAP.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/typesxsd/TypeXSD.h"

namespace clientessai {

// Another module's call: texts by part name in, "part=element:text" out.
struct CAppelant final : IPortWSDL::ISoapOperationCaller {
    std::map<std::string, std::string> valeurs;
    std::vector<std::string> lus;
    std::wstring sAdresse;
    bool vbRemplitParametre(IParametreWSDL* pi, INoeudXML* piElement, CXError*) override {
        xmlNodeSetContent(static_cast<CXMLNoeudMosa*>(piElement)->pstGetNoeud(),
                          BAD_CAST valeurs[pi->pszGetNomParametre()].c_str());
        return true;
    }
    int vnGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    bool vbLitResultat(IParametreWSDL* pi, INoeudXML* piElement, CXError*) override {
        xmlNodePtr p = static_cast<CXMLNoeudMosa*>(piElement)->pstGetNoeud();
        xmlChar* pv = xmlNodeGetContent(p);
        lus.push_back(std::string(pi->pszGetNomParametre()) + "=" + reinterpret_cast<const char*>(p->name) + ":" +
                      reinterpret_cast<const char*>(pv));
        xmlFree(pv);
        return true;
    }
    const wchar_t* vpszGetUtilisateur() override { return L"moi"; }
    const wchar_t* vpszGetMotDePasse() override { return L"s\u00e9same"; }
    const wchar_t* vpszGetAdresse() override { return sAdresse.c_str(); }
};

inline const char* kNS11 = "http://schemas.xmlsoap.org/soap/envelope/";
inline const char* kNS12 = "http://www.w3.org/2003/05/soap-envelope";

// A SOAP envelope of that namespace around a body.
inline std::string sEnveloppe(const char* pszNS, const std::string& sCorps) {
    return std::string("<e:Envelope xmlns:e=\"") + pszNS + "\"><e:Body>" + sCorps + "</e:Body></e:Envelope>";
}

// Tests over a fixture description with the host's shop and a loopback
// server.
class CFixtureClient : public soapessai::CFixtureWSDL {
protected:
    void SetUp() override {
        soapessai::CFixtureWSDL::SetUp();
        // The schema parts that the module installs at its start.
        CTypeXSD::s_InstalleFabrique();
        CValidationXSD::s_Installe();
        CSchemaNoeudXSD::s_Installe();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::EffaceJournalHTTP();
    }
    void TearDown() override {
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0);
        soapessai::CFixtureWSDL::TearDown();
    }
    kvtest::CServeurHTTPTest m_serveur;
    ILibShop* m_piShopAvant = nullptr;
};

}  // namespace clientessai
