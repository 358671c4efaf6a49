// The parameters of an operation for the language procedure that implements
// it, read from requests that python3-zeep makes for the fixtures'
// descriptions: counts, flattened wrappers, rpc accessors and the errors of
// the rpc wrapper.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/INoeudXML.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "base/abi/IAppelProcedure.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ParametresPrototypeKL.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/soap/tests/OutilsSOAP.h"

// Checks how the parameters of a received request reach the procedure side, as "name=value"
// strings collected by a sink. Requests come from a Python peer run on the loaded description, or
// from the request generator itself, and are read back through the binding and the operation. Some
// envelopes are altered before reading, to reach the error codes of the rpc wrapper. The binding
// must be set before any read, either by Charge or by hand as in the last test.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
const std::string gsPeerKL = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";


// The sink: "name=value" per parameter, and the slots it was reached by.
struct CSink final : IOperationWSDL::IParametresPourKL {
    std::vector<std::string> recus;
    kvabitest::CJournalSlots* pJournal = nullptr;
    void IParametresPourKLReserved0() override {
        if (pJournal) pJournal->Note(0);
    }
    bool vbAjouteParametre(const char* pszNom, CAny* pcl, CXError*) override {
        if (pJournal) {
            pJournal->Note(1);
            return true;
        }
        CXYString<wchar_t> s;
        // Type code 0 is not converted, so a parameter without a value is recorded as "name=".
        if (pcl && pcl->nGetTypeCode() != 0) pcl->__nFillString(s, nullptr);
        std::string v;
        // Each wide character is cut down to one char, so expected texts must stay in plain ASCII.
        for (const wchar_t* p = s.pszGet(); p && *p; ++p) v += static_cast<char>(*p);
        recus.push_back(std::string(pszNom) + "=" + v);
        return true;
    }
    IVM* vpiGetVM() override {
        if (pJournal) pJournal->Note(2);
        return nullptr;
    }
};
}  // namespace

class ParametresKL : public soapessai::CFixtureWSDL {
protected:
    // Reads the parameters of a request; "E<code>" on failure.
    std::vector<std::string> Lit(const char* pszOperation, const std::string& sEnveloppe) {
        CSink sink;
        // The result is dereferenced below, so the name must exist in the port type of the current
        // binding.
        COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation(pszOperation);
        return soapessai::ParametresRequete(*m_pclBinding, *pclOperation, sEnveloppe, sink);
    }
    // Needs m_sChemin, the path of the description, which the peer loads for itself. Its error
    // output is discarded, so a failed run shows up as an empty string, which callers test before
    // reading.
    std::string Zeep(const char* pszOperation, const std::string& sArguments) {
        return soapessai::sSortieCommande("/usr/bin/python3 " + gsPeerKL + " enveloppe " + m_sChemin + " " + pszOperation + " " +
                        sArguments + " 2>/dev/null");
    }
};

TEST_F(ParametresKL, SinkAtItsSlots) {
    kvabitest::CJournalSlots journal;
    CSink sink;
    sink.pJournal = &journal;
    CAny a;
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  static_cast<IOperationWSDL::IParametresPourKL*>(&sink), journal,
                  {{0, [](void* pi, int n) { kvabitest::AppelSlot<void>(pi, n); }},
                   {1, [&a](void* pi, int n) { kvabitest::AppelSlot<bool>(pi, n, "x", &a, static_cast<CXError*>(nullptr)); }},
                   {2, [](void* pi, int n) { kvabitest::AppelSlot<IVM*>(pi, n); }}}),
              "");
}

TEST_F(ParametresKL, DocumentLiteralWrapperIsFlattened) {
    Charge("doclit.wsdl");
    const auto& ops = m_pclBinding->pclGetPortType();
    EXPECT_EQ(CParametresPrototypeKL::s_nGetNbParametres(*ops->pclTrouveOperation("Annule"), false), 1);
    EXPECT_EQ(CParametresPrototypeKL::s_nGetNbParametres(*ops->pclTrouveOperation("PasseCommande"), false), 2);
    // The last argument picks what is counted: false looks inside the wrapper and finds 2 fields,
    // true counts the single message part.
    EXPECT_EQ(CParametresPrototypeKL::s_nGetNbParametres(*ops->pclTrouveOperation("PasseCommande"), true), 1);
    const std::string s = Zeep("Annule", "numero=7");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(Lit("Annule", s), std::vector<std::string>{"numero=7"});
}

TEST_F(ParametresKL, RpcAccessorsAndTheWrapperChecks) {
    Charge("rpclit12.wsdl");
    COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation("Temperature");
    // For rpc each part counts as a parameter of its own: ville and jour.
    EXPECT_EQ(CParametresPrototypeKL::s_nGetNbParametres(*pclOperation, false), 2);
    const std::string s = Zeep("Temperature", "ville=Paris jour=2026-12-17");
    ASSERT_FALSE(s.empty());
    const std::vector<std::string> v = Lit("Temperature", s);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], "ville=Paris");
    // rfind from position 0 tests the start of the string alone; the text of the date is left out
    // of the comparison.
    EXPECT_EQ(v[1].rfind("jour=", 0), 0u) << v[1];
    // The wrapper in another namespace, or missing.
    std::string sAutre = s;
    const size_t n = sAutre.find("urn:exemple:meteo");
    ASSERT_NE(n, std::string::npos);
    // Both names are 17 characters long, and just the first occurrence is replaced. The element
    // keeps its local name, so the error is the one for the namespace, 40091.
    sAutre.replace(n, 17, "urn:exemple:autre");
    EXPECT_EQ(Lit("Temperature", sAutre), std::vector<std::string>{"E40091"});
    std::string sSans = s;
    // The new name does not contain the old one, so the loop ends. Opening and closing tags are
    // both renamed, which keeps the XML well formed and leads to 40092, the wrapper not found.
    for (size_t p; (p = sSans.find("Temperature")) != std::string::npos;) sSans.replace(p, 11, "Autre");
    EXPECT_EQ(Lit("Temperature", sSans), std::vector<std::string>{"E40092"});
}

TEST_F(ParametresKL, RpcLiteralWithoutBodyNamespaceRoundTrip) {
    // The wrapper takes the operation's namespace with the description's
    // prefix; the request made here reads back into the same values.
    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
      xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
      xmlns:t="urn:m" targetNamespace="urn:m">
      <message name="m"><part name="x" type="xsd:string"/><part name="y" type="xsd:string"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="rpc"/>
        <operation name="Op"><input><soap:body use="literal"/></input></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)";
    m_pclWSDL = new CDocumentWSDL();
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(m_pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), nullptr, &err, nullptr, 0));
    // Lit works on m_pclBinding, so it is set by hand here, the description being text in memory
    // and not a fixture file.
    m_pclBinding = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation("Op");
    struct CAppel final : IAppelProcedure {
        std::vector<CAny> valeurs;
        IVM* piGetVM() override { return nullptr; }
        int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
        // No bounds check: the index must stay below the count given by nGetNbParametre.
        bool bGetParametre(int i, CAny* pcl) override {
            *pcl = valeurs[static_cast<size_t>(i)];
            return true;
        }
    } appel;
    for (const wchar_t* psz : {L"un", L"deux"}) {
        CAny a;
        // The string type is set before the text is converted into the value.
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(psz);
        appel.valeurs.push_back(a);
    }
    CParametreAppelWebService clAppel("Op");
    ASSERT_TRUE(clAppel.bInitialise(&appel, nullptr));
    CKLBIN clMessage;
    std::wstring sAction;
    ASSERT_TRUE(CRequeteSOAP::s_bGenereRequete(*m_pclBinding, *pclOperation, clAppel, clMessage, sAction, &err));
    // An absent SOAP action comes out as a pair of quotes, not as an empty string.
    EXPECT_EQ(sAction, L"\"\"");
    std::string sMessage(reinterpret_cast<const char*>(clMessage.pGetData()), static_cast<size_t>(clMessage.nGetSize()));
    // Values are matched to parts by position: "un" goes to x and "deux" to y, in the order of the
    // message's parts.
    EXPECT_NE(sMessage.find("<SOAP-ENV:Body><t:Op xmlns:t=\"urn:m\"><x>un</x><y>deux</y></t:Op></SOAP-ENV:Body>"),
              std::string::npos)
        << sMessage;
    // Read back as the server would (the reader finds the body by zeep's prefix).
    for (size_t p; (p = sMessage.find("SOAP-ENV")) != std::string::npos;) sMessage.replace(p, 8, "soap-env");
    EXPECT_EQ(Lit("Op", sMessage), (std::vector<std::string>{"x=un", "y=deux"}));
}
