// wsClient: creation from a description and a service (errors 40042, 40043,
// 40044), global clients, the port and HTTP method properties, the reset,
// SOAP headers read back, and calls of operations through its
// procedure-call part with a leading wsRequête, the trace line and the
// levels of the errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/services/HostListeAttribut.h"
#include "xml/client/ClientWS.h"
#include "xml/client/RequeteWS.h"
#include "xml/client/tests/OutilsClientWS.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/gestion/GestionnaireXML.h"

namespace {

using clientessai::CAppel;
using clientessai::kNS11;
using clientessai::sEnveloppe;

// A description with three services (one of HTTP ports only, which the
// model leaves out with its ports) and an rpc
// operation "Date" whose answer has no parts.
const char kWSDL[] = R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:http="http://schemas.xmlsoap.org/wsdl/http/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:tns="urn:client" targetNamespace="urn:client">
  <types>
    <xsd:schema targetNamespace="urn:client"><xsd:element name="Jeton" type="xsd:string"/></xsd:schema>
  </types>
  <message name="Jour"><part name="d" type="xsd:date"/></message>
  <message name="Vide"/>
  <portType name="PT">
    <operation name="Date"><input message="tns:Jour"/><output message="tns:Vide"/></operation>
  </portType>
  <binding name="B" type="tns:PT">
    <soap:binding transport="http://schemas.xmlsoap.org/soap/http" style="rpc"/>
    <operation name="Date"><soap:operation soapAction="urn:client#Date"/>
      <input><soap:body use="literal" namespace="urn:client"/></input>
      <output><soap:body use="literal" namespace="urn:client"/></output></operation>
  </binding>
  <binding name="H" type="tns:PT">
    <http:binding verb="POST"/>
    <operation name="Date"><http:operation location="/Date"/>
      <input><http:urlEncoded/></input><output><http:urlEncoded/></output></operation>
  </binding>
  <service name="Soap">
    <port name="Premier" binding="tns:B"><soap:address location="http://127.0.0.1:1/premier"/></port>
    <port name="Second" binding="tns:B"><soap:address location="http://127.0.0.1:1/second"/></port>
    <port name="Http" binding="tns:H"><http:address location="http://127.0.0.1:1/http"/></port>
  </service>
  <service name="Autre">
    <port name="Autre" binding="tns:B"><soap:address location="http://127.0.0.1:1/autre"/></port>
  </service>
  <service name="SeulementHttp">
    <port name="Http" binding="tns:H"><http:address location="http://127.0.0.1:1/http"/></port>
  </service>
</definitions>)";

// Runs the SOAP client against a description written to disk for each test and a local HTTP server
// held by the base fixture. A test gets a client from a factory, drives it through its setters and
// vAppelleProcedure, then checks the error code, the client's state and the bytes the server
// received. Clients, entities and request objects are reference-counted, so each test gives back
// the references it was handed.
class ClientWS : public clientessai::CFixtureClient {
protected:
    // The test framework calls only the most derived SetUp, so the base one is called by hand,
    // before the description is written.
    void SetUp() override {
        clientessai::CFixtureClient::SetUp();
        EcritDescription(kWSDL);
    }
    // Gives a client on the description in m_sNom, or null with the reason in err. The caller owns
    // one reference and ends with vRelease. With bGlobal at 1, calls naming the same service share
    // one client.
    CClientWS* pclClient(const wchar_t* pszService, CXError& err, int bGlobal = 0) {
        return CClientWS::s_pclAlloueClient(m_sNom.c_str(), pszService, bGlobal, nullptr, &err);
    }
};

TEST_F(ClientWS, CreationPortsAndProperties) {
    CXError err(&gstMyModuleInfo4);
    // Several services and no name; a service of HTTP ports only (not kept
    // by the model); no description.
    for (const wchar_t* psz : {L"", L"SeulementHttp"}) {
        // Cleared on each pass, so the 40043 read below can't be left over from the previous
        // service name.
        err.RAZ();
        EXPECT_FALSE(pclClient(psz, err));
        EXPECT_EQ(err.nGetUserErrorCode(), 40043u);
    }
    err.RAZ();
    // The service name is a valid one here, so the failure can only come from the description:
    // 40042 rather than 40043.
    EXPECT_FALSE(CClientWS::s_pclAlloueClient(L"/tmp/absent-kv.wsdl", L"Soap", 0, nullptr, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40042u);
    // The type's attributes: 11 must be a text.
    kvhost::CHostListeAttribut liste;
    // The path is the right one but stored under another attribute type. The same path stored with
    // SetTexte below is accepted, so the refusal is about the type.
    liste.SetAttribut(CClientWS::kATTRIBUT_DESCRIPTION, 1, m_sNom);
    err.RAZ();
    EXPECT_FALSE(CClientWS::s_pclAlloueClient(&liste, 0, nullptr, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40042u);
    liste.SetTexte(CClientWS::kATTRIBUT_DESCRIPTION, m_sNom);
    // Lower case on purpose: the description spells it "Soap", and the lookup ignores case.
    liste.SetTexte(CClientWS::kATTRIBUT_SERVICE, L"soap");

    err.RAZ();
    CClientWS* pcl = CClientWS::s_pclAlloueClient(&liste, 0, nullptr, &err);
    ASSERT_TRUE(pcl);
    // No port was asked for, so the client starts on the service's first port in description
    // order.
    EXPECT_EQ(pcl->sGetPort(), L"Premier");
    EXPECT_TRUE(pcl->bSetPort(L"PREMIER", &err));  // the same port: nothing
    EXPECT_TRUE(pcl->bSetPort(L"second", &err));
    // The name read back is spelled as in the description, "Second", not as in the call, "second".
    EXPECT_EQ(pcl->sGetPort(), L"Second");
    EXPECT_FALSE(pcl->bSetPort(L"Http", &err));  // not a SOAP port
    EXPECT_EQ(err.nGetUserErrorCode(), 40110u);
    // A refused port leaves the current one in place, so the client stays usable after the error.
    EXPECT_EQ(pcl->sGetPort(), L"Second");
    err.RAZ();
    // 1 and 4 lie just outside the accepted values 2 and 3. A refusal keeps the method already
    // set, here the initial 2.
    for (int n : {1, 4}) {
        EXPECT_FALSE(pcl->bSetMethodeHTTP(n, &err));
        EXPECT_EQ(err.nGetUserErrorCode(), 40111u);
        EXPECT_EQ(pcl->nGetMethodeHTTP(), 2);
    }
    // Method, user, authentication and ignored errors all get values other than their defaults, so
    // the reset that follows has something visible to undo in each.
    EXPECT_TRUE(pcl->bSetMethodeHTTP(3, &err));
    pcl->SetUtilisateur(L"moi");
    pcl->SetAuthentification(0);
    pcl->SetIgnoreErreur(7);
    pcl->RAZObjet();
    EXPECT_EQ(pcl->nGetMethodeHTTP(), 2);
    EXPECT_EQ(pcl->nGetAuthentification(), 16);
    EXPECT_EQ(pcl->nGetIgnoreErreur(), 0);
    EXPECT_TRUE(pcl->sGetUtilisateur().empty());
    EXPECT_EQ(pcl->sGetPort(), L"Second");  // the port stays

    // SOAP headers: an unknown name gives 40096 and an empty variable.
    err.RAZ();
    // An entity comes back even on failure, with no element behind it (piGetEntite is null). The
    // caller therefore tests the error, not the pointer, and releases the entity in both cases.
    CEntiteXSD* pclEntete = pcl->pclSOAPRecupereEntete(L"Inconnu", &err);
    ASSERT_TRUE(pclEntete);
    EXPECT_EQ(err.nGetUserErrorCode(), 40096u);
    EXPECT_FALSE(pclEntete->piGetEntite());
    pclEntete->vRelease();

    // The language reaches the operations through the procedure-call part.
    IObjetAppelProcedure* pi = pcl;
    // The slot is called by number on the interface pointer, so this also pins the position of the
    // method in IObjetAppelProcedure.
    EXPECT_EQ(kvabitest::AppelSlot<int>(pi, 0), 1);
    pcl->vRelease();

    // The global client of a service is one object.
    err.RAZ();
    CClientWS* pclG1 = pclClient(L"Soap", err, 1);
    // The name differs only in case and must still find the first client. Each of the two calls
    // hands out its own reference, hence the two releases below.
    CClientWS* pclG2 = pclClient(L"SOAP", err, 1);
    ASSERT_TRUE(pclG1);
    EXPECT_EQ(pclG1, pclG2);
    pclG1->SetUtilisateur(L"commun");
    EXPECT_EQ(pclG2->sGetUtilisateur(), L"commun");
    pclG1->vRelease();
    pclG2->vRelease();
    std::vector<CClientWS*> tab;
    // pclG1 is still used after both releases: this relies on the description's list of global
    // clients keeping the object alive. The references the list hands out are then released one by
    // one.
    pclG1->pclGetDescription()->GetListeClientWSGlobal(&tab, 1);
    for (CClientWS* p : tab) p->vRelease();
}

TEST_F(ClientWS, CallsThroughTheProcedurePart) {
    CXError err(&gstMyModuleInfo4);
    CClientWS* pcl = pclClient(L"Soap", err);
    ASSERT_TRUE(pcl);
    pcl->SetAdresse(m_serveur.sAdresseW("/ws").c_str());
    pcl->SetUtilisateur(L"moi");
    pcl->SetMotDePasse(L"secret");
    pcl->SetIgnoreErreur(5);
    m_serveur.AjouteRoute("/ws", sEnveloppe(kNS11, "<r:DateResponse xmlns:r=\"urn:client\"/>"));

    // A leading wsRequête: its headers and time-out go with the call, the
    // message sent lands in its SourceXML; it is no SOAP parameter.
    CRequeteWS* pclRequete = CRequeteWS::s_pclCreeObjet();
    pclRequete->SetEntete(L"X-Trace", L"42");
    // Header names are compared without case: one header is left, with value 43, which the server
    // confirms below.
    pclRequete->SetEntete(L"x-trace", L"43");  // replaces
    EXPECT_TRUE(pclRequete->bSetTimeOut(2500, &err));
    // A refused time-out keeps the earlier one, so 2500 is what the HTTP journal must show after
    // the call.
    EXPECT_FALSE(pclRequete->bSetTimeOut(0, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40132u);
    EXPECT_EQ(pclRequete->nGetTimeOut(), 2500);
    // Drops the 40132 provoked above; otherwise the check after the call would report it as a
    // failure of the call.
    err.RAZ();
    CAppel appel;
    appel.bTrace = true;
    // The request object has to come before the parameters. The text after it then becomes the
    // operation's first parameter, the part "d" of type date.
    appel.AjouteObjet(pclRequete->pGetIObjetBase());
    appel.AjouteTexte(L"2026-12-17");
    pcl->vAppelleProcedure(L"Date", &appel, nullptr, &err);
    EXPECT_FALSE(err.bEstErreur()) << err.nGetUserErrorCode();
    // One result is handed over even though the output message "Vide" has no parts.
    EXPECT_EQ(appel.nResultats, 1);
    ASSERT_EQ(appel.traces.size(), 1u);
    EXPECT_NE(appel.traces[0].find(L"Date"), std::wstring::npos);
    EXPECT_NE(appel.traces[0].find(m_sNom), std::wstring::npos);
    EXPECT_EQ(appel.traces[0].find(L"secret"), std::wstring::npos);  // no credentials in traces
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    // A copy, so the checks below don't depend on what the server's list becomes later.
    const kvtest::CRequeteHTTPTest req = m_serveur.Requetes()[0];
    EXPECT_EQ(req.sEntete("X-Trace"), "43");
    // The soapAction of the description is sent between double quotes.
    EXPECT_EQ(req.sEntete("SOAPAction"), "\"urn:client#Date\"");
    // Basic authentication sends user and password joined by a colon, in base64. The expected text
    // derives from the two values set on the client and must change with them.
    EXPECT_EQ(req.sEntete("Authorization"), "Basic bW9pOnNlY3JldA==");
    EXPECT_NE(req.sCorps.find(">2026-12-17<"), std::string::npos);
    const CKLBIN& clSource = pclRequete->clGetSourceXML();
    // The string is built with the explicit size, as the buffer isn't assumed to end with a zero.
    // SourceXML must equal the body received byte for byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clSource.pGetData()), static_cast<size_t>(clSource.nGetSize())),
              req.sCorps);
    // A list with exactly one entry also proves that a single HTTP request was made for the call.
    EXPECT_EQ(kvhost::JournalHTTP().tabTimeOut, std::vector<int>{2500});
    EXPECT_EQ(kvhost::JournalHTTP().tabIgnoreErreur, std::vector<int>{5});

    // The answer's declared SOAP headers are kept as received, replacing a
    // header to send of the same name.
    auto* pclJeton = new CEntiteXSD();
    ASSERT_TRUE(pclJeton->bInitialiseFromChaine(L"Jeton", L"urn:client", pcl->pclGetDescription(), 0, &err));
    pcl->AjouteEnteteSOAP(pclJeton, CHashEnteteSoap::eA_ENVOYER);
    // The client keeps the header for itself, so the test's own reference can go at once.
    pclJeton->vRelease();
    m_serveur.AjouteRoute("/ws", "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Header>"
                                 "<j:Jeton xmlns:j=\"urn:client\">abc</j:Jeton><j:Autre xmlns:j=\"urn:client\"/>"
                                 "</e:Header><e:Body><r:DateResponse xmlns:r=\"urn:client\"/></e:Body></e:Envelope>");
    {
        CAppel appelJeton;
        appelJeton.AjouteTexte(L"2026-12-18");
        err.RAZ();
        pcl->vAppelleProcedure(L"Date", &appelJeton, nullptr, &err);
        EXPECT_FALSE(err.bEstErreur()) << err.nGetUserErrorCode();
        std::vector<CEntiteXSD*> tab;
        // "Jeton" was in this list before the call. The received header of the same name has
        // pushed it out, so the list is empty and the vector can serve for the next one.
        pcl->rclGetEntetesSoap().GetListeEnteteSoap(&tab, CHashEnteteSoap::eA_ENVOYER);
        EXPECT_TRUE(tab.empty());
        pcl->rclGetEntetesSoap().GetListeEnteteSoap(&tab, CHashEnteteSoap::eRECU);
        EXPECT_EQ(tab.size(), 1u);  // Autre is not declared
        for (CEntiteXSD* p : tab) p->vRelease();
        CEntiteXSD* pclRecu = pcl->pclSOAPRecupereEntete(L"Jeton", &err);
        EXPECT_FALSE(err.bEstErreur());
        CAny v;
        pclRecu->GetValeur(&v, &err);
        STManipAUB st{};
        v.nGetManipAUB(&st);
        // The type is tested before the text is read; any other type gives "?" and a clean test
        // failure instead of a bad read.
        EXPECT_STREQ(st.nType == STManipAUB::TYPE_CHAINE_UNICODE ? st.pszGetStringW() : L"?", L"abc");
        pclRecu->vRelease();
    }

    // A fault: its error at level 2, and still the operation's default
    // result handed (no parts here); the wsRequête's SourceXML is emptied
    // at the start of every call.
    m_serveur.AjouteRoute("/ws",
                          sEnveloppe(kNS11, "<e:Fault><faultcode>e:Client</faultcode><faultstring>Non</faultstring>"
                                            "</e:Fault>"),
                          500, "text/xml");
    CAppel appel2;
    appel2.AjouteTexte(L"2026-12-17");
    pcl->vAppelleProcedure(L"Date", &appel2, nullptr, &err);
    EXPECT_EQ(err.nGetUserErrorCode(), 40066u);
    EXPECT_EQ(err.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    EXPECT_EQ(appel2.nResultats, 1);
    EXPECT_TRUE(appel2.traces.empty());  // not traced

    // Failures while the call is prepared are fatal and send nothing.
    m_serveur.EffaceRequetes();
    // "Inconnue" fails at the operation lookup with 40045. "Date" exists, but its parameter can't
    // be converted to a date, which gives 40047.
    for (const wchar_t* pszOperation : {L"Inconnue", L"Date"}) {
        err.RAZ();
        CAppel appel3;
        appel3.AjouteObjet(pclRequete->pGetIObjetBase());
        appel3.AjouteTexte(L"pas une date");
        pcl->vAppelleProcedure(pszOperation, &appel3, nullptr, &err);
        EXPECT_EQ(err.nGetUserErrorCode(), pszOperation[0] == L'I' ? 40045u : 40047u);
        EXPECT_EQ(err.eGetErrorLevel(), ERRORLEVEL_FATALE);
        // On the first pass SourceXML still held the message of the first successful call. Finding
        // it empty shows that the clearing comes before the steps that fail.
        EXPECT_TRUE(pclRequete->clGetSourceXML().bEstVide());
    }
    EXPECT_TRUE(m_serveur.Requetes().empty());
    pclRequete->vRelease();
    pcl->vRelease();
}

// The XML manager's header proxy adds headers to send to its client, which
// it holds while it lives.
TEST_F(ClientWS, HeaderProxyOfTheManager) {
    // Uses its own description rather than the one written by SetUp. The path is widened byte by
    // byte, which is right for ASCII only.
    const std::string sChemin = std::string(KV_WSDL_FIXTURES) + "/doclit.wsdl";
    const std::wstring sNom(sChemin.begin(), sChemin.end());
    CXError err(&gstMyModuleInfo4);
    // An empty service name is accepted here, whereas the description of the other tests, with
    // several services, answers 40043.
    CClientWS* pcl = CClientWS::s_pclAlloueClient(sNom.c_str(), L"", 0, nullptr, &err);
    ASSERT_TRUE(pcl) << err.nGetUserErrorCode();
    auto* pi = new CProxyEnteteSoap(pcl);
    // One reference for the test, one for the proxy. The count must fall back to 1 when the proxy
    // is released at the end.
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    CAny a;
    a.__SetType(8);
    const int n = 7;
    a.SetValue(&n);
    EXPECT_FALSE(pi->vbAjouteEnteteSOAP(nullptr));
    EXPECT_FALSE(pi->vbAjouteEnteteSOAP_Simple(L"", &a, L"urn:exemple:commandes"));
    EXPECT_FALSE(pi->vbAjouteEnteteSOAP_Simple(L"Annule", nullptr, L"urn:exemple:commandes"));
    // Annule has element content: a simple value is refused, not stored
    // empty; so is a header the description does not declare.
    EXPECT_FALSE(pi->vbAjouteEnteteSOAP_Simple(L"Annule", &a, L"urn:exemple:commandes"));
    EXPECT_FALSE(pi->vbAjouteEnteteSOAP_Simple(L"Inconnu", &a, L"urn:exemple:commandes"));
    // None of the refused calls may leave a header behind, not even an empty one.
    EXPECT_FALSE(pcl->bRecupereEnteteSOAP(L"Annule", nullptr));
    err.RAZ();
    // The proxy only answers true or false. The same addition made directly on the client shows
    // the reason, 40068.
    EXPECT_FALSE(pcl->bAjouteEnteteSOAP(L"Annule", &a, L"urn:exemple:commandes", CHashEnteteSoap::eA_ENVOYER, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40068u);
    err.RAZ();
    const CAny clSansValeur;
    // A value of no type is accepted where the integer 7 was refused: it makes the header element
    // without content.
    EXPECT_TRUE(pi->vbAjouteEnteteSOAP_Simple(L"Annule", &clSansValeur, L"urn:exemple:commandes"));
    auto* pclEntete = new CEntiteXSD();
    IElementXSD* piElement = pcl->pclGetDescription()->piTrouveElement("PasseCommande", "urn:exemple:commandes", 0);
    ASSERT_TRUE(piElement);
    ASSERT_TRUE(pclEntete->bInitialise(piElement, nullptr));
    // The lookup handed over a reference. The entity is initialised by now and no longer needs the
    // test's one.
    piElement->ReleaseRef();
    {
        // A member set: the header's element is made.
        IObjetBase* piFait = pclEntete->vpiGetSousElement(L"client", 0, nullptr, &err);
        ASSERT_TRUE(piFait) << err.nGetUserErrorCode();
        IObjetComposante* pc = piFait->vpiGetIObjetComposante();
        CAny vrai;
        vrai.__SetType(ANYTYPE_KLDSTRW);
        vrai.SetValueFromUNICODE(L"Dupont");
        // The cast is unchecked and holds because the sub-element is itself an entity of this
        // class. Both interface pointers obtained on the way are released separately.
        static_cast<CEntiteXSD*>(pc->vpGetObjetC())->SetValeur(&vrai, &err);
        pc->vRelease();
        piFait->vRelease();
    }
    EXPECT_TRUE(pi->vbAjouteEnteteSOAP(pclEntete));
    pclEntete->vRelease();
    std::vector<CEntiteXSD*> tab;
    pcl->rclGetEntetesSoap().GetListeEnteteSoap(&tab, CHashEnteteSoap::eA_ENVOYER);
    EXPECT_EQ(tab.size(), 2u);  // Annule and PasseCommande
    for (CEntiteXSD* p : tab) p->vRelease();
    CAny b;
    EXPECT_TRUE(pcl->bRecupereEnteteSOAP(L"Annule", &b));
    EXPECT_EQ(b.nGetTypeCode(), ANYTYPE_KLMOSA);
    // Drops the object held by the variable before the header is read again by the other route.
    b = CAny();
    err.RAZ();
    CEntiteXSD* pclLu = pcl->pclSOAPRecupereEntete(L"Annule", &err);
    EXPECT_FALSE(err.bEstErreur());
    ASSERT_TRUE(pclLu);
    // Contrast with an unknown name, where the returned entity has no element behind it.
    EXPECT_TRUE(pclLu->piGetEntite());
    pclLu->vRelease();

    // The headers to send go into the request's header, the call's value
    // into its body.
    pcl->SetAdresse(m_serveur.sAdresseW("/ws").c_str());
    // The answer is a fault on purpose: only the request sent matters here, so the call is
    // expected to end with 40066.
    m_serveur.AjouteRoute("/ws", sEnveloppe(kNS11, "<e:Fault><faultstring>non</faultstring></e:Fault>"), 500);
    CAppel appel;
    CAny sept;
    sept.__SetType(8);
    sept.SetValue(&n);
    appel.valeurs.push_back(sept);
    err.RAZ();
    pcl->vAppelleProcedure(L"Annule", &appel, nullptr, &err);
    EXPECT_EQ(err.nGetUserErrorCode(), 40066u);
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    const std::string sCorps = m_serveur.Requetes()[0].sCorps;
    // The first match is the end of the opening Header tag, and the first "Body>" that of the
    // opening Body tag. The text between them holds the headers and nothing of the body's content.
    // The subtraction below needs Header to come before Body.
    const size_t nHeader = sCorps.find("Header>");
    const size_t nBody = sCorps.find("Body>");
    ASSERT_NE(nHeader, std::string::npos) << sCorps;
    ASSERT_NE(nBody, std::string::npos) << sCorps;
    EXPECT_NE(sCorps.substr(nHeader, nBody - nHeader).find("PasseCommande"), std::string::npos) << sCorps;
    EXPECT_NE(sCorps.substr(nHeader, nBody - nHeader).find(">Dupont<"), std::string::npos) << sCorps;
    // The call's own "Annule" element is in the body, outside this slice, so a match here can only
    // be the header added through the proxy.
    EXPECT_NE(sCorps.substr(nHeader, nBody - nHeader).find(":Annule"), std::string::npos) << sCorps;
    pi->ReleaseRef();
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    pcl->vRelease();
}

TEST_F(ClientWS, RequestObjectResetAndCopy) {
    CRequeteWS* pclA = CRequeteWS::s_pclCreeObjet();
    CRequeteWS* pclB = CRequeteWS::s_pclCreeObjet();
    std::wstring s;
    // Absence is told by the return code, not by an empty text, so a header with an empty value
    // stays distinguishable.
    EXPECT_EQ(pclA->nGetEntete(L"Absent", &s), CRequeteWS::kDICO_ABSENT);
    pclA->SetEntete(L"", L"ignored");
    pclA->SetEntete(L"Content-Type", L"text/plain");
    pclA->SetEntete(L"CONTENT-TYPE", L"text/xml");
    EXPECT_EQ(pclA->nGetEntete(L"content-type", &s), CRequeteWS::kDICO_OK);
    EXPECT_EQ(s, L"text/xml");
    // Three calls to SetEntete leave one header: the empty name was ignored, and the second
    // spelling of Content-Type replaced the first.
    EXPECT_EQ(pclA->rclGetEntetes().nGetNbEntetes(), 1u);
    // -1 is the one negative value shown to be accepted, and also the value after a reset; -2 is
    // refused like 0.
    EXPECT_TRUE(pclA->bSetTimeOut(-1, nullptr));
    CXError err(&gstMyModuleInfo4);
    EXPECT_FALSE(pclA->bSetTimeOut(-2, &err));
    pclA->SetMotDePasseCertificat("mdp");
    // The copy takes over the headers and the certificate password. The reset below then acts on
    // an object known to be filled, so the empty values prove something.
    pclB->CopieObjet(pclA);
    EXPECT_EQ(pclB->nGetEntete(L"Content-Type", &s), CRequeteWS::kDICO_OK);
    EXPECT_EQ(pclB->sGetMotDePasseCertificat(), "mdp");
    pclB->RAZObjet();
    EXPECT_EQ(pclB->nGetEntete(L"Content-Type", &s), CRequeteWS::kDICO_ABSENT);
    EXPECT_EQ(pclB->nGetTimeOut(), -1);
    EXPECT_TRUE(pclB->sGetMotDePasseCertificat().empty());
    pclA->vRelease();
    pclB->vRelease();
}

}  // namespace
