// The WS-Security header and the WS-Addressing blocks of a request: the
// default action rule, the Security element with its timestamp and
// user-name token (the digest recomputed by python3), and the addressing
// blocks of whole requests compared with zeep's WsAddressingPlugin.
#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/abi/IAppelProcedure.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "base/strings/kldstrConversion.h"
#include "xml/soap/EnteteWSSOAP.h"
#include "xml/soap/InfoWS.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/soap/tests/OutilsSOAP.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

// Checks what a request's SOAP Header receives, on two levels. The EnteteWSSOAP tests call the
// header code directly: most of them parse a small envelope with pEnveloppeWS, hand its Header to
// s_InitialiseSecurity and read the result back through XPath. The EnteteWSRequete tests go
// through sRequete, which opens a fixture description, attaches the addressing options to the call
// and returns the message CRequeteSOAP generates; that text is then parsed again or given to a
// python script. DefaultActionRule needs no document, as it works on strings alone.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace entetews {

const std::string gsFixturesWS = KV_SOAP_FIXTURES;

// A SOAP 1.1 envelope with an empty header (plus the given header content).
xmlDocPtr pEnveloppeWS(const std::string& sContenuHeader = "") {
    // The header content is pasted in before parsing, so it must be well-formed and declare the
    // prefixes it uses, apart from SOAP-ENV.
    const std::string s =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Header>" +
        sContenuHeader + "</SOAP-ENV:Header><SOAP-ENV:Body/></SOAP-ENV:Envelope>";
    // The caller owns the document and releases it with xmlFreeDoc.
    return xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
}

// Relies on Header being the first element of the envelope, as pEnveloppeWS writes it. The node
// belongs to the document and is not freed on its own.
xmlNodePtr pHeaderWS(xmlDocPtr p) { return xmlFirstElementChild(xmlDocGetRootElement(p)); }

// The texts that an XPath gives (wsse, wsu, env and wsa bound).
std::vector<std::string> TextesWS(xmlDocPtr pDoc, const char* pszXPath) {
    std::vector<std::string> r;
    xmlXPathContextPtr pCtx = xmlXPathNewContext(pDoc);
    // XPath sees only the prefixes registered here, whatever the document uses. A match goes by
    // namespace, so //wsse:Security also finds an element written as s:Security.
    xmlXPathRegisterNs(pCtx, BAD_CAST "wsse", BAD_CAST CEnteteWSSOAP::kNS_WSSE);
    xmlXPathRegisterNs(pCtx, BAD_CAST "wsu", BAD_CAST CEnteteWSSOAP::kNS_WSU);
    xmlXPathRegisterNs(pCtx, BAD_CAST "env", BAD_CAST "http://schemas.xmlsoap.org/soap/envelope/");
    xmlXPathRegisterNs(pCtx, BAD_CAST "wsa", BAD_CAST CEnteteWSSOAP::kNS_WSA);
    xmlXPathObjectPtr pRes = xmlXPathEvalExpression(BAD_CAST pszXPath, pCtx);
    // A failed expression gives no result object and an empty result may have no node set; both
    // end as an empty vector.
    if (pRes && pRes->nodesetval)
        for (int i = 0; i < pRes->nodesetval->nodeNr; ++i) {
            // Returns an allocated copy, for an attribute as well as an element, so each one is
            // freed after it has been copied into the vector.
            xmlChar* p = xmlNodeGetContent(pRes->nodesetval->nodeTab[i]);
            r.emplace_back(p ? reinterpret_cast<const char*>(p) : "");
            xmlFree(p);
        }
    xmlXPathFreeObject(pRes);
    xmlXPathFreeContext(pCtx);
    return r;
}
// Expects exactly one match. Otherwise the count takes the place of the text, for example "<0
// nodes>" or "<2 nodes>", so a comparison fails with the reason in its output.
std::string sTexteWS(xmlDocPtr pDoc, const char* pszXPath) {
    auto v = TextesWS(pDoc, pszXPath);
    return v.size() == 1 ? v[0] : "<" + std::to_string(v.size()) + " nodes>";
}

time_t tUTC(const std::string& s) {
    // Zeroed first, because strptime fills only the fields its format names.
    struct tm st {};
    EXPECT_TRUE(strptime(s.c_str(), "%Y-%m-%dT%H:%M:%SZ", &st)) << s;
    // The text ends in Z, so the fields are UTC; mktime would read them as local time and shift
    // the result by the zone's offset.
    return timegm(&st);
}

}  // namespace entetews
using namespace entetews;

// The header's texts are the base library's strings, served by the
// stand-in virtual machine's allocator.
class EnteteWSSOAP : public AnyVMTest {};

TEST_F(EnteteWSSOAP, DefaultActionRule) {
    struct {
        const char* pszNS;
        const char* pszPortType;
        const char* pszMessage;
        const char* pszExplicite;
        const char* pszAttendu;
    } cas[] = {
        {"urn:example:svc", "P", "Req", "", "urn:example:svc:P:Req"},
        {"urn:example:svc:", "P", "Req", nullptr, "urn:example:svc:P:Req"},
        {"http://example.com/svc/", "Calc", "AddRequest", "", "http://example.com/svc/Calc/AddRequest"},
        {"http://example.com/svc", "Calc", "AddRequest", "", "http://example.com/svc/Calc/AddRequest"},
        // "urn:" is compared with its letter case.
        {"URN:x", "Calc", "A", "", "URN:x/Calc/A"},
        // An empty namespace does not end with the delimiter: it is written.
        {"", "Calc", "", "", "/Calc/"},
        {"urn:x", "Calc", "A", "http://explicit/action", "http://explicit/action"},
    };
    for (const auto& c : cas) {
        CWSADefaultActionPattern cl{1, c.pszNS, c.pszPortType, c.pszMessage};
        std::string s;
        cl.GetWSAActionPattern(s, c.pszExplicite);
        EXPECT_EQ(s, c.pszAttendu) << c.pszNS;
        // The answer side expects the action by the same rule.
        if (!c.pszExplicite || !*c.pszExplicite) {
            // Left out for an explicit action, because s then holds that action while the null
            // passed here asks for the default one.
            EXPECT_EQ(CReponseSOAP::s_sGetActionAttendue(cl, nullptr), s) << c.pszNS;
        }
    }
}

TEST_F(EnteteWSSOAP, SecurityTimestampAndToken) {
    // Two inputs decide what is written. A user name brings a token and a duration above 0 brings
    // a timestamp; a password without a user name, as in the second row, brings no token.
    struct {
        const wchar_t* pszUtilisateur;
        // In the digest rows this goes through a shell command between single quotes, so it must
        // hold no apostrophe.
        const wchar_t* pszMotDePasse;
        int nType;
        // Validity in seconds, checked below as the distance from Created to Expires.
        uint32_t nDuree;
        size_t nTimestamps, nTokens;
    } cas[] = {
        {L"", L"", 0, 0, 0, 0},         // nothing is written
        {L"", L"x", 0, 300, 1, 0},      // a timestamp only
        {L"émile", L"sécret", 0, 0, 0, 1},  // a token with the text password
        {L"u", L"", 1, 60, 1, 1},       // digest of nonce and time only
        {L"u", L"pässwörd", 1, 0, 0, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nDuree);
        CInfoWSSecurity cl;
        cl.m_sUtilisateur = c.pszUtilisateur;
        cl.m_sMotDePasse = c.pszMotDePasse;
        cl.m_nTypeMotDePasse = c.nType;
        cl.m_nDureeDeVie = c.nDuree;
        xmlDocPtr pDoc = pEnveloppeWS();
        CEnteteWSSOAP::s_InitialiseSecurity(pHeaderWS(pDoc), cl);
        // With neither block expected, the Security element itself must be missing, not just
        // empty.
        const bool bActif = c.nTimestamps + c.nTokens > 0;
        ASSERT_EQ(TextesWS(pDoc, "//wsse:Security").size(), bActif ? 1u : 0u);
        if (!bActif) {
            xmlFreeDoc(pDoc);
            continue;
        }
        EXPECT_EQ(sTexteWS(pDoc, "//wsse:Security/@env:mustUnderstand"), "1");
        ASSERT_EQ(TextesWS(pDoc, "//wsse:Security/wsu:Timestamp").size(), c.nTimestamps);
        ASSERT_EQ(TextesWS(pDoc, "//wsse:Security/wsse:UsernameToken").size(), c.nTokens);
        if (c.nTimestamps) {
            const std::string sCree = sTexteWS(pDoc, "//wsu:Timestamp/wsu:Created");
            const std::string sExpire = sTexteWS(pDoc, "//wsu:Timestamp/wsu:Expires");
            // The form 2026-01-02T03:04:05Z has 20 characters: 10 for the date, the T, 8 for the
            // time and the Z. Fractions of a second would make it longer.
            EXPECT_EQ(sCree.size(), 20u) << sCree;
            EXPECT_EQ(tUTC(sExpire) - tUTC(sCree), static_cast<time_t>(c.nDuree));
            // Compared with the clock in both directions; the 5 seconds leave room for a slow run.
            EXPECT_LE(std::llabs(static_cast<long long>(tUTC(sCree) - std::time(nullptr))), 5);
            const std::string sId = sTexteWS(pDoc, "//wsu:Timestamp/@wsu:Id");
            EXPECT_EQ(sId.rfind("TS-", 0), 0u);
            // The prefix "TS-" is followed by 32 characters, 35 in all.
            EXPECT_EQ(sId.size(), 3u + 32u) << sId;
        }
        if (c.nTokens) {
            const std::string sUtilisateur = sTexteWS(pDoc, "//wsse:UsernameToken/wsse:Username");
            // libxml returns text in UTF-8, so the wide input is converted before comparing; the
            // accented names in the table exercise this.
            CXYString<char> sAttendu = PCWSTR_To_UTF8(c.pszUtilisateur);
            EXPECT_EQ(sUtilisateur, sAttendu.pszGet());
            EXPECT_EQ(sTexteWS(pDoc, "//wsse:UsernameToken/@wsu:Id").rfind("UsernameToken-", 0), 0u);
            const std::string sNonce = sTexteWS(pDoc, "//wsse:UsernameToken/wsse:Nonce");
            EXPECT_EQ(sTexteWS(pDoc, "//wsse:Nonce/@EncodingType"), CEnteteWSSOAP::kBASE64_BINARY);
            const std::string sCree = sTexteWS(pDoc, "//wsse:UsernameToken/wsu:Created");
            const std::string sPassword = sTexteWS(pDoc, "//wsse:UsernameToken/wsse:Password");
            CXYString<char> sMDP = PCWSTR_To_UTF8(c.pszMotDePasse);
            if (c.nType == 0) {
                EXPECT_EQ(sPassword, sMDP.pszGet());
                EXPECT_EQ(sTexteWS(pDoc, "//wsse:Password/@Type"), CEnteteWSSOAP::kPASSWORD_TEXT);
            } else {
                EXPECT_EQ(sTexteWS(pDoc, "//wsse:Password/@Type"), CEnteteWSSOAP::kPASSWORD_DIGEST);
                // A SHA-1 digest has 20 bytes, and base64 turns them into 7 groups of 4
                // characters, which makes 28.
                EXPECT_EQ(sPassword.size(), 28u);
                // The digest recomputed by python3 from the nonce, the time
                // text and the password as they stand in the header.
                const std::string sPython = soapessai::sSortieCommande(
                    "/usr/bin/python3 -c 'import sys,base64,hashlib;"
                    "print(base64.b64encode(hashlib.sha1(base64.b64decode(sys.argv[1])+sys.argv[2].encode()"
                    "+sys.argv[3].encode()).digest()).decode())' '" +
                    sNonce + "' '" + sCree + "' '" + sMDP.pszGet() + "'");
                // print ends its output with a newline, so one is added to our side. The script
                // decodes the nonce from base64 first: the digest covers its raw bytes, followed
                // by the time text and the password.
                EXPECT_EQ(sPython, sPassword + "\n");
            }
            if (c.nTimestamps) {
                // Token and timestamp must carry the same creation time. Only the row with a 60
                // second duration has both, so it alone reaches this check.
                EXPECT_EQ(sCree, sTexteWS(pDoc, "//wsu:Timestamp/wsu:Created"));
            }
        }
        xmlFreeDoc(pDoc);
    }
}

TEST_F(EnteteWSSOAP, FreshNonceAndIdsForEachRequest) {
    CInfoWSSecurity cl;
    cl.m_sUtilisateur = L"u";
    cl.m_nDureeDeVie = 10;
    // Counts how often each text was seen. Two requests with three values each must leave 6
    // different keys; a repeated nonce or identifier would merge two of them, and so would a value
    // missing from both requests, as its "<0 nodes>" text would come back.
    std::map<std::string, int> vus;
    for (int i = 0; i < 2; ++i) {
        xmlDocPtr pDoc = pEnveloppeWS();
        CEnteteWSSOAP::s_InitialiseSecurity(pHeaderWS(pDoc), cl);
        for (const char* psz : {"//wsse:Nonce", "//wsu:Timestamp/@wsu:Id", "//wsse:UsernameToken/@wsu:Id"})
            ++vus[sTexteWS(pDoc, psz)];
        xmlFreeDoc(pDoc);
    }
    EXPECT_EQ(vus.size(), 6u);
}

// The header already holds a Security element with one child and a prefix of its own. The new
// blocks must join it instead of forming a second element.
TEST_F(EnteteWSSOAP, ExistingSecurityElementIsReused) {
    xmlDocPtr pDoc = pEnveloppeWS(std::string("<s:Security xmlns:s=\"") + CEnteteWSSOAP::kNS_WSSE +
                                "\"><s:Jeton>a</s:Jeton></s:Security>");
    CInfoWSSecurity cl;
    cl.m_sUtilisateur = L"u";
    cl.m_nDureeDeVie = 5;
    CEnteteWSSOAP::s_InitialiseSecurity(pHeaderWS(pDoc), cl);
    EXPECT_EQ(TextesWS(pDoc, "//wsse:Security").size(), 1u);
    // The element came without attributes and must stay so: mustUnderstand is not added to an
    // element that was already there. Namespace declarations do not count as attributes in XPath.
    EXPECT_EQ(TextesWS(pDoc, "//wsse:Security/@*").size(), 0u);
    // The Jeton that was there, plus the timestamp and the token.
    EXPECT_EQ(TextesWS(pDoc, "//wsse:Security/*").size(), 3u);
    // The element's own prefix is kept for the token's children.
    xmlNodePtr pToken = xmlLastElementChild(xmlFirstElementChild(pHeaderWS(pDoc)));
    // The token is looked for as the last child, so this also requires new blocks to be appended
    // after the existing ones.
    ASSERT_TRUE(pToken && pToken->ns);
    EXPECT_STREQ(reinterpret_cast<const char*>(pToken->ns->prefix), "s");
    xmlFreeDoc(pDoc);
}

class EnteteWSRequete : public AnyVMTest {
protected:
    // These tests open descriptions and generate whole requests, so the libxml settings are
    // applied as well, after the base fixture is ready.
    void SetUp() override {
        AnyVMTest::SetUp();
        CReglagesLibXML::s_bApplique();
    }
    // The request of an operation of a fixture description with one value.
    // bSansAddressing clears the binding's own WS-Addressing flag.
    std::string sRequete(const char* pszWSDL, const char* pszOperation, const CInfoWSAddressing& clWSA,
                         const std::wstring& sAdresse, bool bSansAddressing = false) {
        const std::string sChemin = gsFixturesWS + "/" + pszWSDL;
        CDocumentWSDL* pclWSDL = soapessai::pclOuvreWSDL(soapessai::sLitFichier(sChemin), sChemin);
        // The checks in this helper are non-fatal ones, because the fatal ASSERT macros need a
        // function that returns void. The null case therefore needs its own return.
        EXPECT_TRUE(pclWSDL);
        if (!pclWSDL) return "";
        CBindingWSDL& clBinding = *pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
        COperationWSDL* pclOperation = clBinding.pclGetPortType()->pclTrouveOperation(pszOperation);
        // The fixture must ask for addressing by itself; otherwise clearing the flag below would
        // change nothing and the "off" rows would prove nothing.
        EXPECT_EQ(clBinding.m_bWSAddressing, 1);
        // Changes only the description opened by this call, which is released before returning, so
        // the next row starts with the flag set again.
        if (bSansAddressing) clBinding.m_bWSAddressing = 0;
        struct CAppel final : IAppelProcedure {
            CAny a;
            IVM* piGetVM() override { return nullptr; }
            int nGetNbParametre() override { return 1; }
            bool bGetParametre(int, CAny* pcl) override {
                *pcl = a;
                return true;
            }
        } appel;
        appel.a.__SetType(ANYTYPE_KLDSTRW);
        appel.a.SetValueFromUNICODE(L"3");
        CParametreAppelWebService clAppel(pszOperation);
        EXPECT_TRUE(clAppel.bInitialise(&appel, nullptr));
        // The addressing options and the destination address travel with the call's parameters, so
        // both are set before the request is generated.
        clAppel.m_clWSAddressing = clWSA;
        clAppel.m_sAdresse = sAdresse;
        CKLBIN clMessage;
        std::wstring sAction;
        CXError err(&gstMyModuleInfo4);
        EXPECT_TRUE(CRequeteSOAP::s_bGenereRequete(clBinding, *pclOperation, clAppel, clMessage, sAction, &err));
        pclWSDL->ReleaseRef();
        // Copied by size into a string, so the result outlives the local buffer.
        return std::string(reinterpret_cast<const char*>(clMessage.pGetData()), static_cast<size_t>(clMessage.nGetSize()));
    }
};

TEST_F(EnteteWSRequete, AddressingBlocks) {
    const std::wstring sAdresse = L"http://127.0.0.1:8080/commandes";
    struct {
        bool bSansAddressing;
        const char* pszOperation;
        // Bits that add up: 1 forces addressing on, 2 forces it off and 4 fills To with the call's
        // address. Off wins over on, so 3 writes nothing, while 5 on a binding without addressing
        // writes the blocks with the call's address as To.
        int nOption;
        const wchar_t* pszTo;
        const wchar_t* pszReplyTo;
        const wchar_t* pszFaultTo;
        // An empty string in the list stands for a block that is absent, and an empty list for a
        // message with no addressing at all. A reply address does not switch addressing on, as the
        // row with the flag cleared and option 0 shows.
        std::vector<std::string> attendu;  // To, Action, ReplyTo, FaultTo texts; empty: no wsa at all
    } cas[] = {
        // The binding asks for addressing: explicit and default actions.
        {false, "Annule", 0, L"", L"", L"", {"", "urn:exemple:commandes:Annuler", "", ""}},
        {false, "Relance", 0, L"", L"", L"", {"", "urn:exemple:commandes:Commandes:RelanceRequete", "", ""}},
        // Bit 2: the call's address as destination; a set To wins.
        {false, "Annule", 4, L"", L"", L"", {"http://127.0.0.1:8080/commandes", "urn:exemple:commandes:Annuler", "", ""}},
        {false, "Annule", 4, L"urn:dest", L"", L"", {"urn:dest", "urn:exemple:commandes:Annuler", "", ""}},
        {false, "Annule", 0, L"", L"http://r/", L"", {"", "urn:exemple:commandes:Annuler", "http://r/", ""}},
        {false, "Annule", 0, L"", L"http://r/", L"http://f/", {"", "urn:exemple:commandes:Annuler", "http://r/", "http://f/"}},
        // Forced off on a binding with addressing, forced on without.
        {false, "Annule", 2, L"urn:dest", L"http://r/", L"", {}},
        {false, "Annule", 3, L"", L"", L"", {}},
        {true, "Annule", 0, L"", L"http://r/", L"", {}},
        {true, "Annule", 5, L"", L"", L"", {"http://127.0.0.1:8080/commandes", "urn:exemple:commandes:Annuler", "", ""}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.pszOperation) + " " + std::to_string(c.nOption) + (c.bSansAddressing ? " off" : ""));
        CInfoWSAddressing cl;
        cl.m_nOption = c.nOption;
        cl.m_sTo = c.pszTo;
        cl.m_sReplyTo = c.pszReplyTo;
        cl.m_sFaultTo = c.pszFaultTo;
        const std::string s = sRequete("adressage.wsdl", c.pszOperation, cl, sAdresse, c.bSansAddressing);
        xmlDocPtr pDoc = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
        ASSERT_TRUE(pDoc) << s;
        if (c.attendu.empty()) {
            // Searched in the raw text, so even an unused declaration of the namespace would be
            // caught.
            EXPECT_EQ(s.find(CEnteteWSSOAP::kNS_WSA), std::string::npos) << s;
        } else {
            // Gives the first match, or an empty string when there is none, which is how the table
            // writes an absent block.
            const auto un = [&](const char* psz) {
                auto v = TextesWS(pDoc, psz);
                return v.empty() ? std::string() : v[0];
            };
            EXPECT_EQ(un("/env:Envelope/env:Header/wsa:To"), c.attendu[0]);
            EXPECT_EQ(un("/env:Envelope/env:Header/wsa:Action"), c.attendu[1]);
            EXPECT_EQ(un("/env:Envelope/env:Header/wsa:ReplyTo/wsa:Address"), c.attendu[2]);
            EXPECT_EQ(un("/env:Envelope/env:Header/wsa:FaultTo/wsa:Address"), c.attendu[3]);
            // No message identifier, relation or mustUnderstand.
            EXPECT_EQ(TextesWS(pDoc, "//wsa:MessageID | //wsa:RelatesTo | //@env:mustUnderstand").size(), 0u);
            // The prefix is declared on the envelope.
            EXPECT_NE(s.find("<SOAP-ENV:Envelope"), std::string::npos);
            // xmlSearchNs looks at the given node and its ancestors. Started from the root it can
            // find only a declaration on the envelope, so one placed on Header or on a block would
            // give null.
            xmlNsPtr pNs = xmlSearchNs(pDoc, xmlDocGetRootElement(pDoc), BAD_CAST "wsa");
            ASSERT_TRUE(pNs);
            EXPECT_STREQ(reinterpret_cast<const char*>(pNs->href), CEnteteWSSOAP::kNS_WSA);
        }
        xmlFreeDoc(pDoc);
    }
}

TEST_F(EnteteWSRequete, AddressingMatchesZeep) {
    // zeep writes the explicit action and the port's address as To; with
    // option 4 our request names the same destination.
    CInfoWSAddressing cl;
    cl.m_nOption = CInfoWSAddressing::kOPTION_ADRESSE_APPEL;
    // The address must be the one adressage.wsdl gives for its port, since zeep takes its To from
    // there.
    const std::string s = sRequete("adressage.wsdl", "Annule", cl, L"http://127.0.0.1:8080/commandes");
    char szFichier[] = "/tmp/kvwsaXXXXXX";
    const int fd = mkstemp(szFichier);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    close(fd);
    const std::string sPeer = "/usr/bin/python3 " + gsFixturesWS + "/peer_zeep_wsa.py ";
    const std::string sNotre = soapessai::sSortieCommande(sPeer + "notre " + szFichier + " 2>&1");
    // Only the first run reads the file, so it is removed before zeep is started.
    unlink(szFichier);
    const std::string sZeep = soapessai::sSortieCommande(sPeer + "zeep " + gsFixturesWS + "/adressage.wsdl Annule numero=3 2>&1");
    EXPECT_EQ(sNotre, sZeep) << s;
    // Two runs failing with the same message would also compare equal. The action ends in
    // "Annuler", while the command line holds only "Annule", so finding it shows that the blocks
    // were really read.
    EXPECT_NE(sNotre.find("Annuler"), std::string::npos);
}
