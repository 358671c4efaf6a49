// Calls driven by another module's caller object: the request's parts filled
// by the caller (compared with python3-zeep's body for the same values), the
// answer's parts found in the body, the rpc wrapper or the header and handed
// to the caller; the WS-Addressing action of an answer.
#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/AnyVMTestOutils.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/soap/tests/OutilsSOAP.h"

// Runs SOAP exchanges in which a caller object supplies and receives the message parts. When a
// request is generated, CAppelant fills one XML element per part from its map; when an answer is
// read, it notes each element it is given in lus, so a test compares plain strings. Lit drives the
// reader on a body and header it finds itself, while the last test passes raw text through the
// whole conversion. Both work on m_pclBinding, so a description has to be loaded first, by Charge
// or by hand. External programs, python3-zeep and xmllint, give the independent verdict on the
// bytes produced.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
const std::string gsPeerRep = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";


// Another module's call: texts by part name in, "part=element:text" out.
struct CAppelant final : IPortWSDL::ISoapOperationCaller {
    // Keyed by part name and read with operator[], so a part that is not in the map is filled with
    // empty text and also adds an entry, which raises the count that vnGetNbParametre returns
    // afterwards.
    std::map<std::string, std::string> valeurs;
    // Grows in the order the reader hands the parts over and is not cleared between readings.
    std::vector<std::string> lus;
    // When set, the methods note their slot number here. The two that take pointers then return
    // true before touching them, which is what lets the slot test call them with null arguments.
    kvabitest::CJournalSlots* pJournal = nullptr;
    // The refusal comes after the work: the element is already filled, or the part already noted
    // in lus, when false is returned.
    bool bRefuse = false;
    void ISoapOperationCallerReserved0() override {
        if (pJournal) pJournal->Note(0);
    }
    bool vbRemplitParametre(IParametreWSDL* pi, INoeudXML* piElement, CXError*) override {
        if (pJournal) return pJournal->Note(1), true;
        // xmlNodeSetContent expects text in which special characters are already written as entity
        // references, so a value with a bare ampersand would have to be escaped first; the values
        // used with this caller contain none.
        xmlNodeSetContent(static_cast<CXMLNoeudMosa*>(piElement)->pstGetNoeud(),
                          BAD_CAST valeurs[pi->pszGetNomParametre()].c_str());
        return !bRefuse;
    }
    int vnGetNbParametre() override {
        if (pJournal) pJournal->Note(2);
        return static_cast<int>(valeurs.size());
    }
    bool vbLitResultat(IParametreWSDL* pi, INoeudXML* piElement, CXError*) override {
        if (pJournal) return pJournal->Note(3), true;
        xmlNodePtr p = static_cast<CXMLNoeudMosa*>(piElement)->pstGetNoeud();
        // The content is the joined text of all descendants, so an element whose only text sits in
        // a child still yields it. The string is a copy owned by this method, hence the xmlFree
        // below.
        xmlChar* pv = xmlNodeGetContent(p);
        // The node's name is the local one, without its prefix: c:AnnuleResponse holding c:fait
        // with "true", read for the part "parameters", gives "parameters=AnnuleResponse:true".
        lus.push_back(std::string(pi->pszGetNomParametre()) + "=" + reinterpret_cast<const char*>(p->name) + ":" +
                      reinterpret_cast<const char*>(pv));
        xmlFree(pv);
        return !bRefuse;
    }
    const wchar_t* vpszGetUtilisateur() override {
        if (pJournal) pJournal->Note(4);
        return L"moi";
    }
    const wchar_t* vpszGetMotDePasse() override {
        if (pJournal) pJournal->Note(5);
        return L"secret";
    }
    const wchar_t* vpszGetAdresse() override {
        if (pJournal) pJournal->Note(6);
        return L"";
    }
};
// The call's values, as the virtual machine hands them.
struct CValeursAppel final : IAppelProcedure {
    // Found by position, not by name, so the order must be that of the operation's parameters.
    std::vector<CAny> valeurs;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    // The index is not checked here: it must lie between 0 and nGetNbParametre() - 1.
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
};
}  // namespace

class ReponseSOAP : public soapessai::CFixtureWSDL {
protected:
    // Reads an answer for the operation with the caller; "E<code>" on failure.
    std::vector<std::string> Lit(const char* pszOperation, const std::string& sReponse, CAppelant& appelant,
                                 CWSADefaultActionPattern st = {}) {
        auto* pclDoc = new CXMLDocumentMosa();
        CXError err(&gstMyModuleInfo4);
        EXPECT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(sReponse.data()),
                                          static_cast<unsigned>(sReponse.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        // Body and header are looked up with their prefix, so an answer given to Lit must write
        // its envelope elements with the prefix e, whichever SOAP version that prefix is bound to.
        INoeudXML* piCorps = piRacine->piGetFilsParNom("e:Body", 0);
        INoeudXML* piHeader = piRacine->piGetFilsParNom("e:Header", 0);
        COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation(pszOperation);
        CParametreAppelWebService clAppel(pszOperation);
        clAppel.Initialise(&appelant, nullptr);
        // A record separate from the one used for opening, so the code reported below can only
        // come from the reading.
        CXError errLecture(&gstMyModuleInfo4);
        if (!CReponseSOAP::s_bInitialiseRetourMethode(piCorps, piHeader,
                                                      *pclTrouveEnveloppeOperationWSDL(*m_pclBinding, pclOperation),
                                                      m_pclBinding->eGetStyle(), clAppel, st, &errLecture))
            appelant.lus.push_back("E" + std::to_string(errLecture.nGetUserErrorCode()));
        // The header is optional, as in the SOAP 1.2 answer below, so it may be null. The node
        // references are given back before the document's; lus holds its own strings and stays
        // valid afterwards.
        if (piHeader) piHeader->ReleaseRef();
        if (piCorps) piCorps->ReleaseRef();
        piRacine->ReleaseRef();
        pclDoc->vRelease();
        return appelant.lus;
    }
};

TEST_F(ReponseSOAP, CallerAtItsSlotsAndTheRecordItFills) {
    kvabitest::CJournalSlots journal;
    CAppelant appelant;
    appelant.pJournal = &journal;
    // Each lambda calls one entry of the interface's table by its number, and the method reached
    // notes the number it believes it has. Reordering the virtual methods, or adding one in the
    // middle, makes the two disagree and the text returned no longer empty.
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  static_cast<IPortWSDL::ISoapOperationCaller*>(&appelant), journal,
                  {{0, [](void* pi, int n) { kvabitest::AppelSlot<void>(pi, n); }},
                   {1, [](void* pi, int n) { kvabitest::AppelSlot<bool>(pi, n, nullptr, nullptr, nullptr); }},
                   {2, [](void* pi, int n) { kvabitest::AppelSlot<int>(pi, n); }},
                   {3, [](void* pi, int n) { kvabitest::AppelSlot<bool>(pi, n, nullptr, nullptr, nullptr); }},
                   {4, [](void* pi, int n) { kvabitest::AppelSlot<const wchar_t*>(pi, n); }},
                   {5, [](void* pi, int n) { kvabitest::AppelSlot<const wchar_t*>(pi, n); }},
                   {6, [](void* pi, int n) { kvabitest::AppelSlot<const wchar_t*>(pi, n); }}}),
              "");
    // Without the journal, the methods do their real work again for the second half of the test.
    appelant.pJournal = nullptr;
    appelant.valeurs = {{"a", "1"}, {"b", "2"}};
    CParametreAppelWebService clAppel("Op");
    // Set before Initialise on purpose: the caller's address is empty, and the check at the end
    // shows that it did not overwrite this one.
    clAppel.m_sAdresse = L"http://avant/";
    clAppel.Initialise(&appelant, nullptr);
    // The count comes from the caller's two entries, yet no value is stored in the call object:
    // with a caller, texts are asked for part by part while the request is being written.
    EXPECT_EQ(clAppel.nGetNbParametre(), 2);
    EXPECT_EQ(clAppel.nGetNbValeurs(), 0u);
    EXPECT_FALSE(clAppel.bParametresSimples());
    EXPECT_EQ(clAppel.m_sUtilisateur, L"moi");
    EXPECT_EQ(clAppel.m_sMotDePasse, L"secret");
    // An empty address leaves the port's location to be used.
    EXPECT_EQ(clAppel.m_sAdresse, L"http://avant/");
}

TEST_F(ReponseSOAP, CallerFilledRequestMatchesZeep) {
    Charge("rpclit12.wsdl");
    COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation("Temperature");
    CAppelant appelant;
    // The map sorts its keys, so "jour" precedes "ville" here. The caller is asked by name, so
    // this order has no effect on the order of the elements in the body.
    appelant.valeurs = {{"ville", "Paris"}, {"jour", "2026-12-17"}};
    CParametreAppelWebService clAppel("Temperature");
    clAppel.Initialise(&appelant, nullptr);
    CKLBIN clMessage;
    std::wstring sAction;
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(CRequeteSOAP::s_bGenereRequete(*m_pclBinding, *pclOperation, clAppel, clMessage, sAction, &err));
    const std::string sFichier = ::testing::TempDir() + "/appelant_requete.xml";
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    std::fwrite(clMessage.pGetData(), 1, static_cast<size_t>(clMessage.nGetSize()), f);
    std::fclose(f);
    // The script's error output is merged in here, so a failure to read our file shows up in the
    // comparison. For the zeep run below it is dropped instead, to keep warnings out of the
    // reference text.
    const std::string sNotre = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeerRep + " notre " + sFichier + " 2>&1");
    const std::string sZeep = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeerRep + " zeep " + m_sChemin +
                                        " Temperature ville=Paris jour=2026-12-17 2>/dev/null");
    // Needed before the comparison: if the reference run failed and printed nothing, an empty
    // result on our side would count as a match.
    ASSERT_FALSE(sZeep.empty());
    EXPECT_EQ(sNotre, sZeep);
    // A caller that refuses fails the request.
    appelant.bRefuse = true;
    // The call object is not initialised again: it still refers to the same caller, so the flag
    // changed above takes effect on this second generation.
    EXPECT_FALSE(CRequeteSOAP::s_bGenereRequete(*m_pclBinding, *pclOperation, clAppel, clMessage, sAction, &err));
}

TEST_F(ReponseSOAP, PartsOfTheAnswerGoToTheCaller) {
    const char* pszE = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Header/><e:Body>";
    Charge("doclit.wsdl");
    {
        // Document literal: the part's element directly in the body.
        CAppelant appelant;
        // The part is called "parameters" in the description, whereas the element found for it is
        // AnnuleResponse; the entry shows both names.
        EXPECT_EQ(Lit("Annule",
                      std::string(pszE) + "<c:AnnuleResponse xmlns:c=\"urn:exemple:commandes\"><c:fait>true</c:fait>"
                                          "</c:AnnuleResponse></e:Body></e:Envelope>",
                      appelant),
                  std::vector<std::string>{"parameters=AnnuleResponse:true"});
    }
    {
        // Missing: 40056.
        CAppelant appelant;
        // The vector holds the error alone, so the caller was not offered the unrelated element.
        EXPECT_EQ(Lit("Annule", std::string(pszE) + "<Autre/></e:Body></e:Envelope>", appelant),
                  std::vector<std::string>{"E40056"});
    }
    {
        // The caller's refusal ends the reading.
        CAppelant appelant;
        appelant.bRefuse = true;
        // This AnnuleResponse is in no namespace, unlike the one in the first case, and is still
        // taken for the part. Being empty, it leaves nothing after the colon; the refusal then
        // adds E0.
        EXPECT_EQ(Lit("Annule", std::string(pszE) + "<AnnuleResponse/></e:Body></e:Envelope>", appelant),
                  (std::vector<std::string>{"parameters=AnnuleResponse:", "E0"}));
    }
    // The first description is given back and the pointer cleared before Charge stores another.
    // m_pclBinding was obtained from the old one and must not be used until Charge has replaced
    // it.
    m_pclWSDL->ReleaseRef();
    m_pclWSDL = nullptr;
    Charge("rpclit12.wsdl");
    {
        // Rpc: the accessors in the body's first child, whatever its name.
        CAppelant appelant;
        const std::string s = "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body>"
                              "<m:N importe=\"\" xmlns:m=\"urn:exemple:meteo\"><releve>12</releve></m:N>"
                              "</e:Body></e:Envelope>";
        EXPECT_EQ(Lit("Temperature", s, appelant), std::vector<std::string>{"releve=releve:12"});
    }
}

TEST_F(ReponseSOAP, WSAddressingActionOfTheAnswer) {
    struct {
        const char* pszNS;
        const char* pszAttendue;
    } cas[] = {
        {"urn:exemple:commandes", "urn:exemple:commandes:PT:Sortie"},
        {"urn:a:", "urn:a:PT:Sortie"},
        {"http://h/s", "http://h/s/PT/Sortie"},
        {"http://h/s/", "http://h/s/PT/Sortie"},
    };
    for (const auto& c : cas) {
        // The fields are the switch that turns the comparison on, the target namespace, the port
        // type and the message name. They are joined with ":" for a urn namespace and "/" for an
        // http one, and a separator already at the end is not doubled: "urn:a:" gives
        // "urn:a:PT:Sortie".
        CWSADefaultActionPattern st{1, c.pszNS, "PT", "Sortie"};
        EXPECT_EQ(CReponseSOAP::s_sGetActionAttendue(st, nullptr), c.pszAttendue) << c.pszNS;
    }
    Charge("doclit.wsdl");
    const std::string sCorps =
        "<e:Body><c:AnnuleResponse xmlns:c=\"urn:exemple:commandes\"><c:fait>1</c:fait></c:AnnuleResponse></e:Body>"
        "</e:Envelope>";
    // Ends with a separator because the pattern used below has an empty message name: namespace,
    // ":", port type, ":", then nothing.
    const std::string sAttendue = "urn:exemple:commandes:CommandesPortType:";
    const std::string sE = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:wsa=\"http://www.w3.org/2005/08/addressing\" "
                           "xmlns:wsaw=\"http://www.w3.org/2006/05/addressing/wsdl\">";
    // An answer that names no action is accepted. One given as an element is compared without its
    // surrounding spaces, and the Action attribute of the header counts just as the element does.
    struct {
        std::string sHeader;
        bool bOk;
    } entetes[] = {
        {"<e:Header/>", true},
        {"<e:Header><wsa:Action> " + sAttendue + " </wsa:Action></e:Header>", true},
        {"<e:Header><wsa:Action>urn:autre</wsa:Action></e:Header>", false},
        {"<e:Header wsaw:Action=\"" + sAttendue + "\"/>", true},
        {"<e:Header wsaw:Action=\"urn:autre\"/>", false},
    };
    for (const auto& h : entetes) {
        CAppelant appelant;
        CWSADefaultActionPattern st{1, "urn:exemple:commandes", "CommandesPortType", ""};
        const std::vector<std::string> v = Lit("Annule", sE + h.sHeader + sCorps, appelant, st);
        // Both sides are booleans: the last entry must be E40113 exactly when the header is a
        // wrong one. For an accepted header the last entry is the part itself.
        EXPECT_EQ(v.back() == "E40113", !h.bOk) << h.sHeader;
        // WS-Addressing off: nothing compared.
        CAppelant appelant2;
        EXPECT_EQ(Lit("Annule", sE + h.sHeader + sCorps, appelant2).size(), 1u);
    }
}

namespace {
// xmllint --schema over our envelope with the fixture schema of its version;
// "ok" or xmllint's complaint.
std::string ValideEnveloppe(const std::string& sEnveloppe, bool b12) {
    const std::string sFichier = ::testing::TempDir() + "/enveloppe_valide.xml";
    FILE* f = std::fopen(sFichier.c_str(), "wb");
    std::fwrite(sEnveloppe.data(), 1, sEnveloppe.size(), f);
    std::fclose(f);
    // xmllint reports its verdict on the error stream, so the redirection is required for it to be
    // seen at all.
    const std::string sSortie =
        soapessai::sSortieCommande(std::string(KV_XMLLINT) + " --nonet --noout --schema " + KV_SOAP_FIXTURES + "/enveloppe" +
                  (b12 ? "12" : "11") + ".xsd " + sFichier + " 2>&1");
    // A rejected document is reported with "fails to validate", which does not contain the
    // searched word, so the two outcomes cannot be confused.
    return sSortie.find("validates") != std::string::npos ? "ok" : sSortie;
}
}  // namespace

TEST_F(ReponseSOAP, HeaderPartsOfTheOwnMessageAndValidEnvelopes) {
    // Part "jeton" goes to the header (the body lists "corps" only); the
    // header element is put in the description's namespace.
    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
      xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
      xmlns:t="urn:m" targetNamespace="urn:m">
      <message name="m"><part name="corps" type="xsd:string"/><part name="jeton" type="xsd:string"/></message>
      <message name="r"><part name="res" type="xsd:int"/><part name="trace" type="xsd:string"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/><output message="t:r"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="rpc"/>
        <operation name="Op"><input><soap:body use="literal" namespace="urn:m" parts="corps"/>
            <soap:header message="t:m" part="jeton" use="literal"/></input>
          <output><soap:body use="literal" namespace="urn:m" parts="res"/>
            <soap:header message="t:r" part="trace" use="literal"/></output></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)";
    m_pclWSDL = new CDocumentWSDL();
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(m_pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()), nullptr, &err, nullptr, 0));
    // Charge is not used for this inline description, so the binding is set by hand; Lit, called
    // further down, depends on it.
    m_pclBinding = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation("Op");
    CAppelant appelant;
    appelant.valeurs = {{"corps", "texte"}, {"jeton", "J1"}};
    CParametreAppelWebService clAppel("Op");
    clAppel.Initialise(&appelant, nullptr);
    CKLBIN clMessage;
    std::wstring sAction;
    ASSERT_TRUE(CRequeteSOAP::s_bGenereRequete(*m_pclBinding, *pclOperation, clAppel, clMessage, sAction, &err));
    const std::string sRequete(reinterpret_cast<const char*>(clMessage.pGetData()),
                               static_cast<size_t>(clMessage.nGetSize()));
    EXPECT_NE(sRequete.find("<SOAP-ENV:Header><nhs:jeton xmlns:nhs=\"urn:m\">J1</nhs:jeton></SOAP-ENV:Header>"),
              std::string::npos)
        << sRequete;
    EXPECT_NE(sRequete.find("<corps>texte</corps></ns1:Op>"), std::string::npos) << sRequete;
    // The header element is written as nhs:jeton and does not match this search, which therefore
    // finds only an unprefixed jeton, the form an rpc accessor would have in the body.
    EXPECT_EQ(sRequete.find("<jeton"), std::string::npos) << sRequete;
    EXPECT_EQ(ValideEnveloppe(sRequete, false), "ok");

    // The answer: "res" in the wrapper, "trace" in the header.
    const std::string sReponse =
        "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Header><trace>T</trace></e:Header>"
        "<e:Body><m:OpResponse xmlns:m=\"urn:m\"><res>5</res></m:OpResponse></e:Body></e:Envelope>";
    EXPECT_EQ(ValideEnveloppe(sReponse, false), "ok");
    CAppelant lecteur;
    EXPECT_EQ(Lit("Op", sReponse, lecteur), (std::vector<std::string>{"res=res:5", "trace=trace:T"}));
    // The same envelope checked against the other version's schema fails.
    EXPECT_NE(ValideEnveloppe(sRequete, true), "ok");
}

TEST_F(ReponseSOAP, SecurityHeaderTextForms) {
    CDateTime clDate;
    // The day is in the low byte, the month in the next one and the year in the upper sixteen
    // bits.
    clDate.m_dwDate = 17u + 12u * 256u + 2026u * 65536u;
    // Milliseconds since midnight: 9 h 5 min 7 s is 32707 seconds, so the value is 32707999. The
    // trailing 999 checks that the fraction is cut off and not rounded up to 09:05:08.
    clDate.m_dwHeure = ((9u * 3600u + 5u * 60u + 7u) * 1000u) + 999u;
    CXYString<char> s;
    CCorpsRequeteSOAP::s_InitDateHeure(clDate, s);
    EXPECT_STREQ(s.pszGet(), "2026-12-17T09:05:07Z");
    // The last millisecond of the day: rounding would spill over into the next date. The same
    // string is filled again, so this also shows that the old text is replaced, not appended to.
    clDate.m_dwHeure = CDateTime::MS_PAR_JOUR - 1;
    CCorpsRequeteSOAP::s_InitDateHeure(clDate, s);
    EXPECT_STREQ(s.pszGet(), "2026-12-17T23:59:59Z");
    CXYString<char> a;
    CXYString<char> b;
    CCorpsRequeteSOAP::s_InitAttGUID(a, "TS-");
    CCorpsRequeteSOAP::s_InitAttGUID(b, "");
    ASSERT_TRUE(a.pszGet() && b.pszGet());
    const std::string sa = a.pszGet();
    EXPECT_EQ(sa.rfind("TS-", 0), 0u);
    EXPECT_GT(sa.size(), 3u + 30u);
    // The three characters of the prefix are removed first, otherwise the strings would differ
    // even if both calls had produced the same identifier.
    EXPECT_NE(sa.substr(3), std::string(b.pszGet()));
}

TEST_F(ReponseSOAP, WholeRequestsOfTheFixturesAreValidEnvelopes) {
    struct {
        const char* pszWSDL;
        const char* pszOperation;
        std::vector<const wchar_t*> valeurs;
    } cas[] = {
        {"doclit.wsdl", "Annule", {L"7"}},
        {"rpclit12.wsdl", "Temperature", {L"Paris", L"2026-12-17"}},
        {"rpcenc.wsdl", "Cherche", {L"Du"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszWSDL);
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        m_pclWSDL = nullptr;
        Charge(c.pszWSDL);
        COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation(c.pszOperation);
        ASSERT_TRUE(pclOperation);
        CValeursAppel appel;
        for (const wchar_t* psz : c.valeurs) appel.valeurs.push_back(AnyW(psz));
        CParametreAppelWebService clAppel(c.pszOperation);
        // Here the values come through IAppelProcedure and the result must be checked, whereas
        // Initialise with a caller object returns nothing that the other tests look at.
        ASSERT_TRUE(clAppel.bInitialise(&appel, nullptr));
        CKLBIN clMessage;
        std::wstring sAction;
        CXError err(&gstMyModuleInfo4);
        ASSERT_TRUE(CRequeteSOAP::s_bGenereRequete(*m_pclBinding, *pclOperation, clAppel, clMessage, sAction, &err));
        const std::string s(reinterpret_cast<const char*>(clMessage.pGetData()),
                            static_cast<size_t>(clMessage.nGetSize()));
        const bool b12 = m_pclBinding->eGetTransport() == CBindingWSDL::eTRANSPORT_SOAP12;
        EXPECT_EQ(ValideEnveloppe(s, b12), "ok") << s;
        // The opposite schema must reject the envelope, which proves that the version follows the
        // binding's transport and that the validation can fail.
        EXPECT_NE(ValideEnveloppe(s, !b12), "ok") << s;
    }
}

TEST_F(ReponseSOAP, WholeAnswersFaultsAndBrokenEnvelopes) {
    Charge("doclit.wsdl");
    COperationWSDL* pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation("Annule");
    // Takes the raw text, so parsing, the search for the envelope and body, and the handling of
    // faults are all exercised, which Lit does not do. Each call gets a new call object; the
    // caller and error record belong to the test.
    auto Convertit = [&](const std::string& s, CAppelant& appelant, CXError& err) {
        CParametreAppelWebService clAppel("Annule");
        clAppel.Initialise(&appelant, nullptr);
        return CReponseSOAP::s_bConvertiReponse(*m_pclBinding, *pclOperation, s.data(), static_cast<int>(s.size()),
                                                clAppel, &err);
    };
    const std::string sE = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    {
        // The output read with any letter case of Envelope.
        CAppelant appelant;
        CXError err(&gstMyModuleInfo4);
        // The envelope's namespace is an arbitrary one as well, so it is not compared either.
        EXPECT_TRUE(Convertit("<e:ENVELOPE xmlns:e=\"urn:x\"><e:Body><c:AnnuleResponse xmlns:c=\"urn:exemple:commandes\">"
                              "<c:fait>1</c:fait></c:AnnuleResponse></e:Body></e:ENVELOPE>",
                              appelant, err));
        EXPECT_EQ(appelant.lus, std::vector<std::string>{"parameters=AnnuleResponse:1"});
    }
    // 40055 stands for an answer that is not a usable envelope and 40066 for a fault sent by the
    // service. A null pszDans means the message is not examined.
    struct {
        std::string sReponse;
        unsigned nCode;
        const wchar_t* pszDans;
    } cas[] = {
        {"pas du XML", 40055, nullptr},
        {"<Autre/>", 40055, L"Envelope"},
        {sE + "<e:Header/></e:Envelope>", 40055, L"Body"},
        {sE + "<e:Body><e:Fault><faultcode>e:Client</faultcode><faultstring>Mauvais numero</faultstring>"
              "<faultactor>urn:acteur</faultactor><detail>trop grand</detail></e:Fault></e:Body></e:Envelope>",
         40066, L"Mauvais numero"},
        {"<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault><e:Code><e:Value>e:Sender"
         "</e:Value><e:Subcode><e:Value>x:Quota</e:Value></e:Subcode></e:Code><e:Reason><e:Text xml:lang=\"fr\">"
         "Trop de demandes</e:Text></e:Reason><e:Role>urn:role</e:Role></e:Fault></e:Body></e:Envelope>",
         40066, L"Trop de demandes"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sReponse);
        CAppelant appelant;
        CXError err(&gstMyModuleInfo4);
        EXPECT_FALSE(Convertit(c.sReponse, appelant, err));
        EXPECT_EQ(err.nGetUserErrorCode(), c.nCode);
        EXPECT_TRUE(appelant.lus.empty());
        if (c.pszDans) {
            const wchar_t* psz = err.pszGetUserMessage();
            // Checked first because building a std::wstring from a null pointer is undefined.
            ASSERT_TRUE(psz);
            EXPECT_NE(std::wstring(psz).find(c.pszDans), std::wstring::npos);
        }
    }
    {
        // The code without its prefix, the actor and detail in the system message.
        CAppelant appelant;
        CXError err(&gstMyModuleInfo4);
        // Index 3 is the SOAP 1.1 fault, the one with faultactor and detail; a case inserted
        // before it in the table would shift it.
        EXPECT_FALSE(Convertit(cas[3].sReponse, appelant, err));
        const std::wstring sTexte = err.pszGetUserMessage();
        EXPECT_NE(sTexte.find(L"Client"), std::wstring::npos);
        EXPECT_EQ(sTexte.find(L"e:Client"), std::wstring::npos);
        ASSERT_TRUE(err.pszGetSystemErrorMessage());
        const std::wstring sSysteme = err.pszGetSystemErrorMessage();
        EXPECT_NE(sSysteme.find(L"urn:acteur"), std::wstring::npos);
        EXPECT_NE(sSysteme.find(L"trop grand"), std::wstring::npos);
    }
}
