// Request bodies filled from a call's values over the fixtures' descriptions,
// compared with python3-zeep's create_message on the same operation and
// values. The comparison reads both bodies element by element with lxml:
// names as {uri}local, xsi:type values resolved, so the prefixes ("ns%d"
// here, zeep's own there) and where namespaces are declared do not count.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/soap/tests/OutilsSOAP.h"

// Drives the step from a service description and a call's values to the XML of a request, without
// contacting a server. A test opens a fixture as CDocumentWSDL, takes a port's binding from its
// first service, wraps the values in an IAppelProcedure and loads them into
// CParametreAppelWebService. The first two tests then fill the Body of an envelope they write
// themselves through CCorpsRequeteSOAP; the last two let CRequeteSOAP build the whole message and
// its action. The binding and operation are reached through the description, so it is released
// after their last use.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// The descriptions and the python script come from two separate directories, both given by the
// build as macros.
const std::string gsFixturesCorps = KV_WSDL_FIXTURES;
const std::string gsPeer = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";


// A call whose parameters are the given values.
struct CAppelValeurs final : IAppelProcedure {
    // Position is the only link between a value and a parameter, as no name is stored here; for
    // Temperature the order is ville, then jour.
    std::vector<CAny> valeurs;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    // Expects an index from 0 to nGetNbParametre() - 1 and assigns that value to the caller's
    // CAny.
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
};

// One parameter in the two forms the comparison needs: the typed value for our side and its text
// for zeep's command line. Both must say the same, as 7 and "7" do, or the bodies differ for a
// reason that lies in the table.
struct STValeur {
    const char* pszNom;
    int nEntier;           // used when pszTexte is null
    const wchar_t* pszTexte;
    const char* pszTexteZeep;
};
}  // namespace

class CorpsRequete : public AnyVMTest {
protected:
    // The base fixture is set up first, then the libxml settings are applied, so both are in place
    // before a test parses or writes a document.
    void SetUp() override {
        AnyVMTest::SetUp();
        CReglagesLibXML::s_bApplique();
    }
};

// Covers document and rpc style, both literal. Style and SOAP version are read from the binding
// and not from the table, so a new case needs only a fixture, an operation and its values in
// order.
TEST_F(CorpsRequete, BodiesMatchZeep) {
    struct {
        const char* pszWSDL;
        const char* pszOperation;
        std::vector<STValeur> valeurs;
    } cas[] = {
        // Document/literal wrapped: the members of the single element as values.
        {"doclit.wsdl", "Annule", {{"numero", 7, nullptr, "7"}}},
        // Rpc/literal over SOAP 1.2: the wrapper in the body namespace, the
        // accessors unqualified.
        {"rpclit12.wsdl", "Temperature", {{"ville", 0, L"Paris", "Paris"}, {"jour", 0, L"2026-12-17", "2026-12-17"}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszOperation);
        const std::string sChemin = gsFixturesCorps + "/" + c.pszWSDL;
        const std::string s = soapessai::sLitFichier(sChemin);
        auto* pclWSDL = new CDocumentWSDL();
        CXError err(&gstMyModuleInfo4);
        // Widens the path one byte at a time, which gives the right text for ASCII paths.
        const std::wstring sAdresse(sChemin.begin(), sChemin.end());
        ASSERT_TRUE(pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.c_str(), &err, nullptr, 0));
        // Takes the first service and lets the helper choose the port, so a fixture needs at least
        // one service.
        CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0]);
        ASSERT_TRUE(pclPort);
        CBindingWSDL& clBinding = *pclPort->pclGetBinding();
        COperationWSDL* pclOperation = clBinding.pclGetPortType()->pclTrouveOperation(c.pszOperation);
        // The operation is found by name in the port type, then its envelope description is looked
        // up in the binding from that object. The check that follows is fatal because the pointer
        // is dereferenced further down.
        CEnveloppeOperationWSDL* pclEnveloppe = pclTrouveEnveloppeOperationWSDL(clBinding, pclOperation);
        ASSERT_TRUE(pclEnveloppe);

        // The call's values, as the virtual machine hands them.
        CAppelValeurs appel;
        // Grows by one quoted name=value word per parameter, so that the shell passes each as a
        // single argument. For Temperature it ends as " 'ville=Paris' 'jour=2026-12-17'", with the
        // leading space that separates it from the operation name.
        std::string sArgumentsZeep;
        for (const STValeur& v : c.valeurs) {
            CAny a;
            // Text wins when it is present, so ville and jour go in as strings while numero goes
            // in as the integer 7.
            if (v.pszTexte) {
                a.__SetType(ANYTYPE_KLDSTRW);
                a.SetValueFromUNICODE(v.pszTexte);
            } else {
                a.__SetType(8);
                a.SetValue(&v.nEntier);
            }
            appel.valeurs.push_back(a);
            sArgumentsZeep += std::string(" '") + v.pszNom + "=" + v.pszTexteZeep + "'";
        }
        CParametreAppelWebService clAppel(c.pszOperation);
        ASSERT_TRUE(clAppel.bInitialise(&appel, nullptr));

        // Filling a body starts from an existing envelope, so the envelope namespace has to follow
        // the binding's transport: the 2003/05 one for rpclit12.wsdl, the older one for
        // doclit.wsdl.
        const bool b12 = clBinding.eGetTransport() == CBindingWSDL::eTRANSPORT_SOAP12;
        const std::string sEnveloppe =
            std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
            (b12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/") +
            "\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
            " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<SOAP-ENV:Header/><SOAP-ENV:Body/></SOAP-ENV:Envelope>";
        auto* pclDoc = new CXMLDocumentMosa();
        ASSERT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(sEnveloppe.data()),
                                          static_cast<unsigned>(sEnveloppe.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        // The envelope above writes Header before Body, so Body is child 1.
        INoeudXML* piCorps = piRacine->piGetFils(1);
        // A separate error object, so that the code printed on failure comes from filling the body
        // and not from opening a document.
        CXError errCorps(&gstMyModuleInfo4);
        EXPECT_TRUE(CCorpsRequeteSOAP::bInitialiseParametresMethode(piCorps, *pclEnveloppe, clBinding.eGetStyle(),
                                                                    clAppel, CEntreeSortieWSDL::eES_ENTREE, &errCorps))
            << errCorps.nGetUserErrorCode();
        xmlChar* p = nullptr;
        int n = 0;
        // libxml allocates the buffer and gives its length in n. The bytes are copied into sNotre
        // by that length, after which the buffer goes back through xmlFree.
        xmlDocDumpMemory(pclDoc->pstGetDoc(), &p, &n);
        const std::string sNotre(reinterpret_cast<char*>(p), static_cast<size_t>(n));
        xmlFree(p);
        // mkstemp replaces the six X in place, so this has to be a writable array. Being declared
        // inside the loop, it starts from the full template again for each case.
        char szFichier[] = "/tmp/kvsoapXXXXXX";
        const int fd = mkstemp(szFichier);
        ASSERT_GE(fd, 0);
        // A short write would leave truncated XML for the script to read, so the whole length is
        // required.
        ASSERT_EQ(write(fd, sNotre.data(), sNotre.size()), static_cast<ssize_t>(sNotre.size()));
        close(fd);
        // Error output is merged into the result, so a python failure shows up in the text of the
        // failed comparison.
        const std::string sForme = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " notre " + szFichier + " 2>&1");
        const std::string sZeep =
            soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " zeep " + sChemin + " " + c.pszOperation + sArgumentsZeep + " 2>&1");
        // Document bodies are elements of the description's schemas.
        if (clBinding.eGetStyle() != CBindingWSDL::eSTYLE_RPC)
            EXPECT_EQ(soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " valide " + sChemin + " " + szFichier + " 2>&1"), "ok\n");
        // Removed only now, because the "valide" run above reads the same file as the "notre" run.
        unlink(szFichier);
        // Guards the equality below: if both python runs failed with the same message, the two
        // texts would be equal. Finding "}Annule " shows that zeep really printed the wrapper
        // element.
        EXPECT_NE(sZeep.find(std::string("}") + c.pszOperation + " "), std::string::npos) << sZeep;
        EXPECT_EQ(sForme, sZeep) << sNotre;
        // The nodes are given back before the document they belong to, and the description goes
        // last.
        piCorps->ReleaseRef();
        piRacine->ReleaseRef();
        pclDoc->vRelease();
        pclWSDL->ReleaseRef();
    }
}

// Compares the serialized text itself, so prefixes, attribute order and the place of each
// namespace declaration count here, unlike in the comparison with zeep.
TEST_F(CorpsRequete, RpcEncodedWrapperAndTypedAccessors) {
    // zeep writes no encoded messages: the expected body is written here.
    const std::string sChemin = gsFixturesCorps + "/rpcenc.wsdl";
    const std::string s = soapessai::sLitFichier(sChemin);
    auto* pclWSDL = new CDocumentWSDL();
    CXError err(&gstMyModuleInfo4);
    const std::wstring sAdresse(sChemin.begin(), sChemin.end());
    ASSERT_TRUE(pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.c_str(), &err, nullptr, 0));
    CBindingWSDL& clBinding = *pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
    CEnveloppeOperationWSDL* pclEnveloppe =
        pclTrouveEnveloppeOperationWSDL(clBinding, clBinding.pclGetPortType()->pclTrouveOperation("Cherche"));
    ASSERT_TRUE(pclEnveloppe);
    // Hands out the same value for whatever index is asked; n alone decides how many parameters
    // the call claims to have.
    struct CAppel final : IAppelProcedure {
        CAny valeur;
        int n = 1;
        IVM* piGetVM() override { return nullptr; }
        int nGetNbParametre() override { return n; }
        bool bGetParametre(int, CAny* pcl) override {
            *pcl = valeur;
            return true;
        }
    } appel;
    appel.valeur.__SetType(ANYTYPE_KLDSTRW);
    appel.valeur.SetValueFromUNICODE(L"Du");
    // The first pass gives the value "Du" and the second gives no parameter at all. Each pass
    // builds its own document, and the wrapper prefix is expected to be NSEncode1 both times.
    for (int n : {1, 0}) {
        appel.n = n;
        CParametreAppelWebService clAppel("Cherche");
        ASSERT_TRUE(clAppel.bInitialise(&appel, nullptr));
        const std::string sEnveloppe =
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
            " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<SOAP-ENV:Body/></SOAP-ENV:Envelope>";
        auto* pclDoc = new CXMLDocumentMosa();
        ASSERT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(sEnveloppe.data()),
                                          static_cast<unsigned>(sEnveloppe.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        // This envelope has no Header, so Body is child 0 here and not 1.
        INoeudXML* piCorps = piRacine->piGetFils(0);
        EXPECT_TRUE(CCorpsRequeteSOAP::bInitialiseParametresMethode(piCorps, *pclEnveloppe, clBinding.eGetStyle(),
                                                                    clAppel, CEntreeSortieWSDL::eES_ENTREE, &err));
        xmlBufferPtr p = xmlBufferCreate();
        // Level 0 and format 0 add no indentation or line breaks, so the expected body can be
        // searched as one unbroken string.
        xmlNodeDump(p, pclDoc->pstGetDoc(), xmlDocGetRootElement(pclDoc->pstGetDoc()), 0, 0);
        const std::string sNotre(reinterpret_cast<const char*>(xmlBufferContent(p)));
        xmlBufferFree(p);
        // The wrapper's prefix comes from "NSEncode%d"; a simple part without
        // value still has its (empty) element, the request is still built.
        const std::string sAttendu =
            std::string("<SOAP-ENV:Body><NSEncode1:Cherche xmlns:NSEncode1=\"urn:exemple:annuaire\" "
                        "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">") +
            (n ? "<prefixe xsi:type=\"xsd:string\">Du</prefixe>" : "<prefixe xsi:type=\"xsd:string\"/>") +
            "</NSEncode1:Cherche></SOAP-ENV:Body>";
        // Only the Body is looked for, which leaves the envelope's own tag and declarations out of
        // the check. With n at 0 the part must appear as the self-closed prefixe element, still
        // typed.
        EXPECT_NE(sNotre.find(sAttendu), std::string::npos) << sNotre;
        piCorps->ReleaseRef();
        piRacine->ReleaseRef();
        pclDoc->vRelease();
    }
    pclWSDL->ReleaseRef();
}

// Has CRequeteSOAP produce the complete message, then checks the XML declaration, the action, the
// envelope namespace and the elements in turn.
TEST_F(CorpsRequete, WholeRequestWithoutSending) {
    struct {
        const char* pszWSDL;
        const char* pszOperation;
        // Values go in as text here, even for numero, which BodiesMatchZeep passes as an integer;
        // zeep's body for numero=3 is expected all the same.
        std::vector<const wchar_t*> valeurs;
        const char* pszZeep;
        const char* pszNSEnveloppe;
        // The double quotes are part of the expected action: for Annule the string starts and ends
        // with a quote character.
        const wchar_t* pszAction;
    } cas[] = {
        {"doclit.wsdl", "Annule", {L"3"}, " numero=3", "http://schemas.xmlsoap.org/soap/envelope/",
         L"\"urn:exemple:commandes/Annule\""},
        {"rpclit12.wsdl", "Temperature", {L"Lyon", L"2026-01-02"}, " ville=Lyon jour=2026-01-02", "http://www.w3.org/2003/05/soap-envelope",
         L"\"urn:exemple:meteo#Temperature\""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszOperation);
        const std::string sChemin = gsFixturesCorps + "/" + c.pszWSDL;
        const std::string s = soapessai::sLitFichier(sChemin);
        auto* pclWSDL = new CDocumentWSDL();
        CXError err(&gstMyModuleInfo4);
        const std::wstring sAdresse(sChemin.begin(), sChemin.end());
        ASSERT_TRUE(pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.c_str(), &err, nullptr, 0));
        CBindingWSDL& clBinding = *pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
        COperationWSDL* pclOperation = clBinding.pclGetPortType()->pclTrouveOperation(c.pszOperation);
        CAppelValeurs appel;
        for (const wchar_t* psz : c.valeurs) {
            CAny a;
            a.__SetType(ANYTYPE_KLDSTRW);
            a.SetValueFromUNICODE(psz);
            appel.valeurs.push_back(a);
        }
        CParametreAppelWebService clAppel(c.pszOperation);
        ASSERT_TRUE(clAppel.bInitialise(&appel, nullptr));
        CKLBIN clMessage;
        std::wstring sAction;
        CXError errRequete(&gstMyModuleInfo4);
        ASSERT_TRUE(CRequeteSOAP::s_bGenereRequete(clBinding, *pclOperation, clAppel, clMessage, sAction, &errRequete))
            << errRequete.nGetUserErrorCode();
        const std::string sNotre(reinterpret_cast<const char*>(clMessage.pGetData()),
                                 static_cast<size_t>(clMessage.nGetSize()));
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // declaration must be the first bytes of the message.
        EXPECT_EQ(sNotre.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << sNotre;
        EXPECT_EQ(sAction, c.pszAction ? std::wstring(c.pszAction) : std::wstring(L"\"\""));
        // Parsing the message again proves that it is well-formed, and the root's namespace then
        // tells which SOAP version was written.
        xmlDocPtr pDoc = xmlReadMemory(sNotre.data(), static_cast<int>(sNotre.size()), nullptr, nullptr, XML_PARSE_NONET);
        ASSERT_TRUE(pDoc) << sNotre;
        xmlNodePtr pRacine = xmlDocGetRootElement(pDoc);
        // A root without a namespace has a null ns, so this must hold before href is read.
        ASSERT_TRUE(pRacine->ns);
        EXPECT_STREQ(reinterpret_cast<const char*>(pRacine->ns->href), c.pszNSEnveloppe);
        xmlFreeDoc(pDoc);
        // The same elements as zeep writes for the same values.
        char szFichier[] = "/tmp/kvsoapXXXXXX";
        const int fd = mkstemp(szFichier);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, sNotre.data(), sNotre.size()), static_cast<ssize_t>(sNotre.size()));
        close(fd);
        const std::string sForme = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " notre " + szFichier + " 2>&1");
        // Only the "notre" run reads the file, so it can go before zeep is started.
        unlink(szFichier);
        const std::string sZeep =
            soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " zeep " + sChemin + " " + c.pszOperation + c.pszZeep + " 2>&1");
        EXPECT_EQ(sForme, sZeep) << sNotre;
        pclWSDL->ReleaseRef();
    }
}

// A text value holding a character XML 1.0 does not allow (a control
// character, U+FFFE, U+FFFF, a lone surrogate) would make a request no server
// reads: the request is refused with 40070 and the value up to that
// character, and no message is made. Tabs, line ends, accents and characters
// past U+FFFF go through, and the message reads back as XML.
TEST_F(CorpsRequete, CharactersXMLForbidsAreRefused) {
    const std::string sChemin = gsFixturesCorps + "/rpclit12.wsdl";
    const std::string s = soapessai::sLitFichier(sChemin);
    auto* pclWSDL = new CDocumentWSDL();
    CXError err(&gstMyModuleInfo4);
    const std::wstring sAdresse(sChemin.begin(), sChemin.end());
    ASSERT_TRUE(pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.c_str(), &err, nullptr, 0));
    CBindingWSDL& clBinding = *pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclOperation = clBinding.pclGetPortType()->pclTrouveOperation("Temperature");
    ASSERT_TRUE(pclOperation);
    const struct {
        std::wstring sVille;
        const wchar_t* pszRefus;  // null: accepted
    } cas[] = {
        {L"Ly\u00f4n\tA\nB\rC \U0001F600 \uFFFD", nullptr},
        {L"a\u0001b", L"a"},
        {L"Nantes\u001F", L"Nantes"},
        {L"\uFFFF", L""},
        {L"x\uFFFE", L"x"},
        {std::wstring(L"y") + static_cast<wchar_t>(0xD800), L"y"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszRefus ? c.pszRefus : L"accepted");
        CAppelValeurs appel;
        // The city under test fills the first parameter; the second is an ordinary date, so a
        // refusal can only come from the city.
        for (const wchar_t* psz : {c.sVille.c_str(), L"2026-01-02"}) {
            CAny a;
            a.__SetType(ANYTYPE_KLDSTRW);
            a.SetValueFromUNICODE(psz);
            appel.valeurs.push_back(a);
        }
        CParametreAppelWebService clAppel("Temperature");
        ASSERT_TRUE(clAppel.bInitialise(&appel, nullptr));
        CKLBIN clMessage;
        std::wstring sAction;
        CXError errRequete(&gstMyModuleInfo4);
        const bool b = CRequeteSOAP::s_bGenereRequete(clBinding, *pclOperation, clAppel, clMessage, sAction, &errRequete);
        if (c.pszRefus) {
            EXPECT_FALSE(b);
            EXPECT_EQ(errRequete.nGetUserErrorCode(), 40070u);
            const wchar_t* pszMessage = errRequete.pszGetUserMessage();
            ASSERT_TRUE(pszMessage);
            const std::wstring sMessage = pszMessage;
            // The value quoted as the framework's language quotes it.
            const std::wstring sFR = std::wstring(L"\u00ab ") + c.pszRefus + L" \u00bb",
                               sEN = std::wstring(L"\"") + c.pszRefus + L"\"";
            EXPECT_TRUE(sMessage.find(sFR) != std::wstring::npos || sMessage.find(sEN) != std::wstring::npos)
                << std::string(sMessage.begin(), sMessage.end());
            // A refusal must leave the output buffer empty, so that a caller finds no partial
            // message in it.
            EXPECT_EQ(clMessage.nGetSize(), 0);
            continue;
        }
        ASSERT_TRUE(b) << errRequete.nGetUserErrorCode();
        xmlDocPtr pDoc = xmlReadMemory(reinterpret_cast<const char*>(clMessage.pGetData()), clMessage.nGetSize(),
                                       nullptr, nullptr, XML_PARSE_NONET);
        EXPECT_TRUE(pDoc);
        xmlFreeDoc(pDoc);
    }
    // The description was opened once and served every row, so a refused request must leave it
    // usable for the rows that follow.
    pclWSDL->ReleaseRef();
}
