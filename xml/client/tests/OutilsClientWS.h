// What the web-service client tests share: a description loaded from the
// fixtures, the host's library shop with its HTTP service, a loopback SOAP
// server, another module's caller object and SOAP answers.
#pragma once
#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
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

// The virtual machine's call: values in, the result and trace lines out.
struct CAppel final : IAppelProcedure {
    std::vector<CAny> valeurs;
    bool bTrace = false;
    std::vector<std::wstring> traces;
    int nResultats = 0;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
    bool bRenvoieResultat(CAny*, CXError*) override { return ++nResultats, true; }
    bool bEstTrace() override { return bTrace; }
    void Trace(const wchar_t* pszId, int nGenre, const wchar_t* pszMessage, int) override {
        EXPECT_EQ(nGenre, 0x20002);
        EXPECT_TRUE(pszId && *pszId);
        traces.emplace_back(pszMessage);
    }
    void AjouteTexte(const wchar_t* psz) {
        CAny a;
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(psz);
        valeurs.push_back(a);
    }
    void AjouteObjet(IObjetBase* pi) {
        CAny a;
        a.__SetType(ANYTYPE_KLMOSA);
        a.SetValue(static_cast<const void*>(pi));
        valeurs.push_back(a);
    }
};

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
        if (!m_sFichier.empty()) std::remove(m_sFichier.c_str());
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0);
        soapessai::CFixtureWSDL::TearDown();
    }
    // Writes the description to a temporary file (m_sFichier, named m_sNom
    // for the module), removed at the end of the test.
    void EcritDescription(const char* pszWSDL) {
        char sz[] = "/tmp/kvclientwsXXXXXX";
        const int fd = mkstemp(sz);
        ASSERT_GE(fd, 0);
        const size_t n = std::char_traits<char>::length(pszWSDL);
        ASSERT_EQ(write(fd, pszWSDL, n), static_cast<ssize_t>(n));
        close(fd);
        m_sFichier = sz;
        m_sNom.assign(m_sFichier.begin(), m_sFichier.end());
    }
    kvtest::CServeurHTTPTest m_serveur;
    ILibShop* m_piShopAvant = nullptr;
    std::string m_sFichier;
    std::wstring m_sNom;
};

}  // namespace clientessai
