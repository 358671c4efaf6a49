// One SOAP call over a port, answered by a loopback server: the answers'
// checks (status, content type, charset, faults, DTDs), the request as it
// reaches the server (compared with python3-zeep's), and the choice of the
// operation by name and parameters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/abi/IAppelProcedure.h"
#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "base/abi/tests/AppelSlot.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/ClientWS.h"
#include "xml/client/EntetesHTTP.h"
#include "xml/client/tests/OutilsClientWS.h"
#include "xml/soap/tests/LangageKL.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ReponseWS.h"

// Declared by hand so that the test enters where the language does. A C name carries no parameter
// types, so the linker would accept a declaration that differs from the definition: keep the two
// alike.
extern "C" IObjetCollection* KLL_CReponseWS_A_EnteteHTTP(void*, CCtxInfo*, CXError*);

namespace {

using clientessai::kNS11;
using kvabitest::AppelSlot;
using clientessai::kNS12;
using clientessai::sEnveloppe;

// The script that both request comparisons run. With "notre" it prints a request read from a file,
// with "zeep" the request that zeep builds from the description, the operation and the values;
// both use one text form, so the outputs can be compared as strings.
const std::string gsPeer = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";

// The answer to a successful Annule. sFait goes in without escaping, which lets a case pass raw
// bytes of another charset or an entity reference such as "&x;".
std::string sReponseAnnule(const char* pszNS, const std::string& sFait) {
    return sEnveloppe(pszNS, "<t:AnnuleResponse xmlns:t=\"urn:exemple:commandes\"><t:fait>" + sFait +
                                 "</t:fait></t:AnnuleResponse>");
}

// The error's user message reduced to ASCII, each wider character becoming "?", so "été" reads
// "?t?". Texts searched for in it must therefore be plain ASCII. A null message gives an empty
// string.
std::string sMessage(const CXError& err) {
    const wchar_t* psz = err.pszGetUserMessage();
    const std::wstring s = psz ? psz : L"";
    std::string r;
    for (wchar_t c : s) r += c < 0x80 ? static_cast<char>(c) : '?';
    return r;
}

// The call's values, as the virtual machine hands them.
struct CValeurs final : IAppelProcedure {
    // Values only: bRenvoieResultat is not overridden, so results are not kept. It serves the
    // tests that look at the request or at the chosen operation.
    std::vector<CAny> valeurs;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
    void Ajoute(const wchar_t* psz) {
        CAny a;
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(psz);
        valeurs.push_back(a);
    }
    void Ajoute(int n) {
        CAny a;
        a.__SetType(8);
        a.SetValue(&n);
        valeurs.push_back(a);
    }
};

// The language's call of an operation: its values in, the results handed
// back kept.
struct CAppelKL final : IAppelProcedure {
    // The values must be complete before the call, as nGetNbParametre reports their number at the
    // moment it is asked.
    std::vector<CAny> valeurs;
    std::vector<CAny> resultats;
    // Null unless a test sets it. Plain texts do without a virtual machine; the test with a
    // language structure supplies one, since that machine assigns the structure to the request's
    // element.
    IVM* piVM = nullptr;
    IVM* piGetVM() override { return piVM; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
    bool bRenvoieResultat(CAny* pcl, CXError*) override {
        // Stored by value, so the result can still be examined once vAppelleProcedure has
        // returned.
        resultats.push_back(*pcl);
        return true;
    }
};

// The wsRéponse of a result (type 111), or null.
CReponseWS* pclReponseDe(const CAny& a) {
    if (a.nGetTypeCode() != ANYTYPE_KLMOSA) return nullptr;
    IObjetBase* pi = nullptr;
    a.nFillBuffer(&pi);
    IObjetComposante* pc = pi ? pi->vpiGetIObjetComposante() : nullptr;
    auto* pcl = dynamic_cast<CReponseWS*>(pc);
    // The interface reference is given back before the return. The pointer is therefore good only
    // while the value it was read from lives, here the one kept in CAppelKL::resultats.
    if (pc) pc->vRelease();
    return pcl;
}

// A response's parts as "name=element:text" each ("name=" for a part
// without an element).
std::vector<std::string> Parties(const CReponseWS& cl) {
    std::vector<std::string> tab;
    for (int i = 0; i < cl.nGetNbPartie(); ++i) {
        const std::wstring& sNom = cl.sGetNomPartie(i);
        std::string s(sNom.begin(), sNom.end());
        s += "=";
        CEntiteXSD* pclValeur = cl.pclGetPartieReponse(i);
        CXMLNoeudMosa* pclNoeud = pclValeur ? pclValeur->pclGetNoeudXMLAssocie() : nullptr;
        if (xmlNodePtr p = pclNoeud ? pclNoeud->pstGetNoeud() : nullptr) {
            // The content is the text of all descendants joined, so an AnnuleResponse whose child
            // holds "true" gives "parameters=AnnuleResponse:true" without naming the child. The
            // string belongs to libxml2 and is freed once copied.
            xmlChar* pv = xmlNodeGetContent(p);
            s += std::string(reinterpret_cast<const char*>(p->name)) + ":" + reinterpret_cast<const char*>(pv);
            xmlFree(pv);
        }
        // pclGetPartieReponse hands out a reference, released even when the part has no node.
        if (pclValeur) pclValeur->vRelease();
        tab.push_back(s);
    }
    return tab;
}

std::string sOctets(const CKLBIN& cl) {
    // An empty buffer is answered without reading its data pointer, since a std::string must not
    // be built from a null one.
    return cl.bEstVide() ? std::string()
                         : std::string(reinterpret_cast<const char*>(cl.pGetData()), static_cast<size_t>(cl.nGetSize()));
}

// The fixture of these tests. Appelle takes the two steps of a call, first choosing the operation
// from the name and the caller, then sending it, and returns whether the answer was read. The
// caller object keeps the parts it was given, in lus.
class AppelPort : public clientessai::CFixtureClient {
protected:
    // Annule through another module's caller, sent to the server's "/ws".
    bool Appelle(clientessai::CAppelant& appelant, CXError& err) {
        CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0]);
        appelant.valeurs = {{"parameters", "7"}};
        appelant.sAdresse = m_serveur.sAdresseW("/ws");
        CParametreAppelWebService clAppel("Annule");
        clAppel.Initialise(&appelant, nullptr);
        COperationWSDL* pclOperation = CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void; the
        // test on the next line does the leaving.
        EXPECT_TRUE(pclOperation);
        if (!pclOperation) return false;
        const bool b = CAppelPortWSDL::s_bAppelProcedureWSDL(*pclPort, *pclOperation, clAppel, nullptr, &err);
        // s_pclTrouveOperation returns the operation with a reference, which is given back once
        // the call has ended, whatever its result.
        pclOperation->ReleaseRef();
        return b;
    }
};

// Runs each answer through two paths: another module's caller, which reports the bare error or the
// parts read, and a wsClient, which in addition must always hand back one response object. Both
// must agree on the error code.
TEST_F(AppelPort, AnswersOfTheServer) {
    Charge("doclit.wsdl");
    const std::string sFaute11 = sEnveloppe(kNS11,
                                            "<e:Fault><faultcode>e:Server</faultcode><faultstring>Commande inconnue"
                                            "</faultstring><detail>n 7</detail></e:Fault>");
    const std::string sFaute12 = sEnveloppe(kNS12,
                                            "<e:Fault><e:Code><e:Value>e:Sender</e:Value></e:Code><e:Reason>"
                                            "<e:Text xml:lang=\"fr\">Refus</e:Text></e:Reason></e:Fault>");
    // The bytes of "été" in ISO-8859-1. The expected parts hold c3 a9 for each é, so a case passes
    // only when the charset of the content type led to a conversion to UTF-8. The "t" is no
    // hexadecimal digit and so ends the escape.
    const std::string sLatin1 = sReponseAnnule(kNS11, "\xe9t\xe9");
    // The external entity points at the same loopback server, so a parser that fetched it would
    // leave a second request there, which the count after the call would show.
    const std::string sDTD = "<?xml version=\"1.0\"?><!DOCTYPE e:Envelope [<!ENTITY x SYSTEM \"" +
                             m_serveur.sAdresse("/secret") + "\">]>" + sReponseAnnule(kNS11, "&x;");
    // A parameter entity is used inside the DTD itself, so it would be fetched even though the
    // body never refers to it. It uses another path than the general entity, which tells the two
    // apart in the server's list.
    const std::string sDTDParametre = "<!DOCTYPE e:Envelope [<!ENTITY % p SYSTEM \"" +
                                      m_serveur.sAdresse("/secret2") + "\"> %p;]>" + sReponseAnnule(kNS11, "true");
    struct {
        const char* pszCas;
        int nStatut;
        std::string sType;
        std::string sCorps;
        unsigned nErreur;          // 0: success
        std::string sAttendu;      // in the error's message, or the part read
    } cas[] = {
        {"SOAP 1.1", 200, "text/xml; charset=utf-8", sReponseAnnule(kNS11, "true"), 0,
         "parameters=AnnuleResponse:true"},
        {"SOAP 1.2", 200, "application/soap+xml; charset=utf-8", sReponseAnnule(kNS12, "true"), 0,
         "parameters=AnnuleResponse:true"},
        {"fault 1.1", 500, "text/xml; charset=utf-8", sFaute11, 40066, "Commande inconnue"},
        {"fault 1.2", 500, "application/soap+xml", sFaute12, 40066, "Refus"},
        {"HTML page", 404, "text/html", "<html>introuvable</html>", 40086, "<html>introuvable</html>"},
        {"status 200, not XML", 200, "text/html", "ceci n'est pas du XML", 40055, ""},
        {"ISO-8859-1 after a blank", 200, "text/xml; charset=ISO-8859-1", sLatin1, 0,
         "parameters=AnnuleResponse:\xc3\xa9t\xc3\xa9"},
        {"ISO-8859-1 without blank", 200, "text/xml;charset=ISO-8859-1", sLatin1, 0,
         "parameters=AnnuleResponse:\xc3\xa9t\xc3\xa9"},
        {"charset then action", 200, "application/soap+xml; charset=\"ISO-8859-1\"; action=\"urn:a\"", sLatin1, 0,
         "parameters=AnnuleResponse:\xc3\xa9t\xc3\xa9"},
        {"DTD", 200, "text/xml", sDTD, 40055, "DTD"},
        {"DTD with a parameter entity", 200, "text/xml", sDTDParametre, 40055, ""},
    };
    const std::string sFichier = std::string(KV_WSDL_FIXTURES) + "/doclit.wsdl";
    CXError errClient(&gstMyModuleInfo4);
    // One client serves all the cases, opened from the file that Charge reads too. A case that
    // left something behind in it would disturb the next ones.
    CClientWS* pclClient = CClientWS::s_pclAlloueClient(std::wstring(sFichier.begin(), sFichier.end()).c_str(), L"", 0,
                                                        nullptr, &errClient);
    ASSERT_TRUE(pclClient) << errClient.nGetUserErrorCode();
    pclClient->SetAdresse(m_serveur.sAdresseW("/ws").c_str());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        kvtest::CReponseHTTPTest r;
        r.nStatut = c.nStatut;
        r.sCorps = c.sCorps;
        r.tabEntetes = {{"Content-Type", c.sType}};
        // Sets the answer of "/ws" anew for each case; the loop relies on the latest one being
        // served.
        m_serveur.AjouteRoute("/ws", r);
        // The server's list is emptied before each of the two calls, so that the counts below mean
        // "one request for this call" and not a running total.
        m_serveur.EffaceRequetes();
        clientessai::CAppelant appelant;
        CXError err(&gstMyModuleInfo4);
        const bool b = Appelle(appelant, err);
        // The expected part is compared in full, but the expected error text is only searched for,
        // so an empty sAttendu in an error case checks the code alone.
        EXPECT_EQ(b, c.nErreur == 0) << sMessage(err);
        if (c.nErreur == 0) {
            EXPECT_EQ(appelant.lus, std::vector<std::string>{c.sAttendu});
        } else {
            EXPECT_EQ(err.nGetUserErrorCode(), c.nErreur) << sMessage(err);
            EXPECT_NE(sMessage(err).find(c.sAttendu), std::string::npos) << sMessage(err);
        }
        // Only the call reached the server: no entity was fetched.
        ASSERT_EQ(m_serveur.Requetes().size(), 1u);
        EXPECT_EQ(m_serveur.Requetes()[0].sChemin, "/ws");

        // The same answer to the language's call through a wsClient: the
        // response object with the parts read, or after a failure (all of
        // them below the fatal level here) the default one whose part is an
        // empty element; the answer's bytes are kept in it whenever the
        // answer was read as SOAP.
        m_serveur.EffaceRequetes();
        CXError errKL(&gstMyModuleInfo4);
        CAppelKL appel;
        appel.valeurs.push_back(CAny());
        appel.valeurs[0].__SetType(ANYTYPE_KLDSTRW);
        appel.valeurs[0].SetValueFromUNICODE(L"7");
        pclClient->vAppelleProcedure(L"Annule", &appel, nullptr, &errKL);
        EXPECT_EQ(errKL.nGetUserErrorCode(), c.nErreur) << sMessage(errKL);
        if (c.nErreur) {
            EXPECT_EQ(errKL.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
        }
        // One result is expected even after an error, since the language still assigns the call's
        // value to something.
        ASSERT_EQ(appel.resultats.size(), 1u);
        CReponseWS* pclReponse = pclReponseDe(appel.resultats[0]);
        ASSERT_TRUE(pclReponse);
        EXPECT_EQ(Parties(*pclReponse), std::vector<std::string>{c.nErreur == 0 ? c.sAttendu : "parameters=AnnuleResponse:"});
        // Error 40086 means the answer was refused before it was read as SOAP, so no source is
        // kept. The 40055 cases did get as far as the parser, so their bytes are there although
        // the parsing failed.
        EXPECT_EQ(sOctets(pclReponse->clGetSourceXML()), c.nErreur == 40086 ? "" : c.sCorps);
        // With them the answer's headers, read from its header block.
        IEntetesHTTP* piEntetes = pclReponse->piGetEntetesHTTP();
        // The same split as for the source: headers exist for each answer taken as SOAP, including
        // the ones that then failed.
        if (c.nErreur == 40086) {
            EXPECT_FALSE(piEntetes);
        } else {
            ASSERT_TRUE(piEntetes);
            const wchar_t* psz = piEntetes->vpszGetEntete(L"content-type", nullptr);
            EXPECT_EQ(std::wstring(psz ? psz : L"-"), std::wstring(c.sType.begin(), c.sType.end()));
        }
        // The language reads them through the answer's header dictionary
        // (an absent name reads empty; read only).
        {
            void* piDico = KLL_CReponseWS_A_EnteteHTTP(pclReponse, nullptr, nullptr);
            ASSERT_TRUE(piDico);
            CAny k, v;
            // Asked in capitals although the server sent "Content-Type", so this also checks that
            // the dictionary ignores letter case.
            ValeurTexteKL(L"CONTENT-TYPE", &k);
            EXPECT_EQ(AppelSlot<int>(piDico, 8, &k, &v, nullptr, nullptr), 0);
            EXPECT_EQ(sTexteKL(v), c.nErreur == 40086 ? L"" : std::wstring(c.sType.begin(), c.sType.end()));
            // The value v is reused on purpose: after a read that succeeded it still holds the
            // content type, so finding it empty afterwards proves that the absent name overwrote
            // it.
            ValeurTexteKL(L"X-Absent", &k);
            EXPECT_EQ(AppelSlot<int>(piDico, 8, &k, &v, nullptr, nullptr), 0);
            EXPECT_EQ(sTexteKL(v), L"");
            // The constant does not fit a signed int; the cast turns it into the negative code
            // -2147483645 that an int result compares equal to.
            EXPECT_EQ(AppelSlot<int>(piDico, 9, &k, &v, nullptr, nullptr), static_cast<int>(0x80000003u));
            static_cast<IObjetDictionnaire*>(piDico)->vRelease();
            // Read again after the dictionary was used, so that the copy below is compared with
            // what the response holds now.
            piEntetes = pclReponse->piGetEntetesHTTP();
        }
        // A copy shares the read-only header set; a reset drops it.
        CReponseWS* pclCopie = CReponseWS::s_pclCreeObjet();
        pclCopie->CopieObjet(pclReponse);
        EXPECT_EQ(pclCopie->piGetEntetesHTTP(), piEntetes);
        EXPECT_EQ(Parties(*pclCopie), Parties(*pclReponse));
        // Resetting the copy must leave the original alone; the pointers are compared before this
        // line, since the copy has neither headers nor parts after it.
        pclCopie->RAZObjet();
        EXPECT_FALSE(pclCopie->piGetEntetesHTTP());
        EXPECT_EQ(pclCopie->nGetNbPartie(), 0);
        pclCopie->vRelease();
        ASSERT_EQ(m_serveur.Requetes().size(), 1u);
        // Searched without the element's name or prefix: whatever the message calls the element,
        // the value 7 stands as its whole text.
        EXPECT_NE(m_serveur.Requetes()[0].sCorps.find(">7</"), std::string::npos);
    }
    pclClient->vRelease();
}

// Another module calls through the port's interface (slot 7): its caller
// gives the credentials and the address, and reads the answer's parts.
TEST_F(AppelPort, AnotherModuleCallsThroughThePort) {
    Charge("doclit.wsdl");
    // The only test here that needs this call, as it enters through the port's interface; the
    // others go straight to CAppelPortWSDL or to a wsClient.
    CClientWS::s_Installe();
    m_serveur.AjouteRoute("/ws", sReponseAnnule(kNS11, "true"));
    IPortWSDL* piPort = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0]);
    clientessai::CAppelant appelant;
    appelant.valeurs = {{"parameters", "7"}};
    appelant.sAdresse = m_serveur.sAdresseW("/ws");
    CXError err(&gstMyModuleInfo4);
    // Called by slot number, as a module that knows only the binary interface does, so a virtual
    // method inserted ahead of this one would be noticed. The extra parentheses stop the macro
    // from splitting its argument at the template's commas.
    EXPECT_TRUE((kvabitest::AppelSlot<bool, IVM*, const char*, IPortWSDL::ISoapOperationCaller*, CXError*>(
        piPort, 7, nullptr, "Annule", &appelant, &err)))
        << sMessage(err);
    EXPECT_EQ(appelant.lus, std::vector<std::string>{"parameters=AnnuleResponse:true"});
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    // No credentials are set on the call itself, so this header can only come from what the caller
    // object returned for user and password.
    EXPECT_EQ(m_serveur.Requetes()[0].sEntete("Authorization"), "Basic bW9pOnPDqXNhbWU=");
    // Cleared so that the code checked next belongs to the second call.
    err.RAZ();
    EXPECT_FALSE(piPort->vbAppelOperation(nullptr, "Inconnue", &appelant, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40045u);
}

TEST_F(AppelPort, StatusZeroAndMissingServiceAndCharsets) {
    Charge("doclit.wsdl");
    CBindingWSDL& clBinding = *m_pclBinding;
    COperationWSDL* pclOperation = clBinding.pclGetPortType()->pclTrouveOperation("Annule");
    ASSERT_TRUE(pclOperation);
    // A status of 0 is read as SOAP whatever the content type; the same page
    // with 500 is not a SOAP answer.
    CReponseHTTPWS st;
    // A type that is not SOAP, so that the status alone decides between the two outcomes in the
    // loop.
    st.sTypeContenu = L"text/html";
    // 7 is the length of "<html/>" without its closing zero. The text is well-formed XML but no
    // envelope, which is why status 0 ends in 40055, from the reading, while 500 ends in 40086
    // before it.
    st.clCorps = CKLBIN(reinterpret_cast<const unsigned char*>("<html/>"), 7);
    for (int nStatut : {0, 500}) {
        clientessai::CAppelant appelant;
        CParametreAppelWebService clAppel("Annule");
        clAppel.Initialise(&appelant, nullptr);
        st.nStatut = nStatut;
        CXError err(&gstMyModuleInfo4);
        EXPECT_FALSE(CAppelPortWSDL::s_bConvertiReponseHTTP(clBinding, *pclOperation, st, clAppel, &err));
        EXPECT_EQ(err.nGetUserErrorCode(), nStatut == 0 ? 40055u : 40086u);
    }
    // Without a body: the first line of the header block.
    st.clCorps = CKLBIN();
    // st still has status 500 and text/html from the last round, so this is the refusal again, now
    // without a body to quote. The message must carry the status line and stop there, leaving out
    // Retry-After.
    st.sEntetes = "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 5\r\n\r\n";
    {
        clientessai::CAppelant appelant;
        CParametreAppelWebService clAppel("Annule");
        clAppel.Initialise(&appelant, nullptr);
        CXError err(&gstMyModuleInfo4);
        EXPECT_FALSE(CAppelPortWSDL::s_bConvertiReponseHTTP(clBinding, *pclOperation, st, clAppel, &err));
        EXPECT_NE(sMessage(err).find("HTTP/1.1 503 Service Unavailable"), std::string::npos);
        EXPECT_EQ(sMessage(err).find("Retry-After"), std::string::npos);
    }

    struct {
        const wchar_t* pszType;
        const char* pszCharset;
    } charsets[] = {{L"text/xml; charset=utf-8", "utf-8"},
                    {L"application/soap+xml; charset=utf-8; action=\"urn:x\"", "utf-8"},
                    {L"text/xml;CHARSET = ISO-8859-1", "ISO-8859-1"},
                    {L"text/xml; charset=\"windows-1252\"", "windows-1252"},
                    {L"text/xml", ""},
                    {L"text/xml; charset=", ""}};
    // The rows cover a value that ends at the next semicolon, a name in capitals with blanks
    // around "=", quotes that are taken off, and an absent or empty value, both of which give an
    // empty string.
    for (const auto& c : charsets) EXPECT_EQ(CAppelPortWSDL::s_sCharset(c.pszType), c.pszCharset);

    // No HTTP service: 40023, nothing sent.
    kvhost::RetireService(kvhost::EFormeService::Interface, 105, 10);
    clientessai::CAppelant appelant;
    CXError err(&gstMyModuleInfo4);
    EXPECT_FALSE(Appelle(appelant, err));
    // Put back before the checks, because the host's services outlive this test and the tests
    // after it need HTTP.
    kvhost::RetireService(kvhost::EFormeService::Interface, 105, 10, false);
    EXPECT_EQ(err.nGetUserErrorCode(), 40023u);
    EXPECT_TRUE(m_serveur.Requetes().empty());
}

// Requests of language calls as they reach the server: the body equals
// python3-zeep's for the same operation and values, the SOAPAction and the
// content type of the binding's SOAP version, the headers of a wsRequête
// after SOAPAction (a name in both sent twice), the method, the
// credentials, the time-out and the errors to ignore.
TEST_F(AppelPort, RequestsAsTheServerReceivesThem) {
    struct {
        const char* pszWSDL;
        const char* pszOperation;
        std::vector<std::pair<const char*, const wchar_t*>> valeurs;  // name, text (null: the integer 7)
        const char* pszAction;
        const char* pszType;
    } cas[] = {
        {"doclit.wsdl", "Annule", {{"numero", nullptr}}, "\"urn:exemple:commandes/Annule\"",
         "text/xml; charset=utf-8"},
        {"rpclit12.wsdl", "Temperature", {{"ville", L"Paris"}, {"jour", L"2026-12-17"}},
         "\"urn:exemple:meteo#Temperature\"", "application/soap+xml; charset=utf-8"},
    };
    // One answer for both operations, although it names Annule: it only has to let the call end,
    // since its reading is not checked here.
    m_serveur.AjouteRoute("/ws", sReponseAnnule(kNS11, "true"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszOperation);
        // Each round loads another description, so the reference to the one before is given back
        // first, and the pointer is nulled so that it cannot be released twice should Charge fail.
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        m_pclWSDL = nullptr;
        Charge(c.pszWSDL);
        m_serveur.EffaceRequetes();
        // The host's journal is emptied too, so that the lists of time-outs and ignored errors
        // below hold just this call's entry.
        kvhost::EffaceJournalHTTP();
        CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0]);
        CValeurs valeurs;
        std::string sArgumentsZeep;
        for (const auto& v : c.valeurs) {
            if (v.second)
                valeurs.Ajoute(v.second);
            else
                valeurs.Ajoute(7);
            const std::wstring w = v.second ? v.second : L"7";
            // Builds the same values for the script, each in single quotes for the shell: the null
            // text gives " 'numero=7'", the first city " 'ville=Paris'". The copy goes character
            // by character, so these values must stay ASCII.
            sArgumentsZeep += std::string(" '") + v.first + "=" + std::string(w.begin(), w.end()) + "'";
        }
        CParametreAppelWebService clAppel(c.pszOperation);
        ASSERT_TRUE(clAppel.bInitialise(&valeurs, nullptr));
        // Set directly on the call, as no wsClient takes part here to supply the address, the
        // credentials and the limits.
        clAppel.m_sAdresse = m_serveur.sAdresseW("/ws");
        clAppel.m_sUtilisateur = L"moi";
        clAppel.m_sMotDePasse = L"s\u00e9same";
        clAppel.m_nErreursAIgnorer = 39;
        clAppel.m_nTimeOut = 4000;
        CReglagesRequeteWS stRequete;
        // The second header repeats the name that the binding already sets, to check that both are
        // sent and that the binding's comes first.
        stRequete.tabEntetes = {{L"X-Essai", L"1"}, {L"SOAPAction", L"\"autre\""}};
        CKLBIN clSource;
        // Receives the generated message, which is compared below with the bytes that reached the
        // server.
        stRequete.pclSource = &clSource;
        CXError err(&gstMyModuleInfo4);
        COperationWSDL* pclOperation = CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err);
        ASSERT_TRUE(pclOperation) << sMessage(err);
        // The answer's parts go to the response object: only the request
        // matters here.
        CAppelPortWSDL::s_bAppelProcedureWSDL(*pclPort, *pclOperation, clAppel, &stRequete, &err);
        pclOperation->ReleaseRef();

        ASSERT_EQ(m_serveur.Requetes().size(), 1u);
        const kvtest::CRequeteHTTPTest req = m_serveur.Requetes()[0];
        EXPECT_EQ(req.sMethode, "POST");
        EXPECT_EQ(req.sEntete("Content-Type"), c.pszType);
        EXPECT_EQ(req.sEntete("Authorization"), "Basic bW9pOnPDqXNhbWU=");
        EXPECT_EQ(req.sEntete("X-Essai"), "1");
        // Looking a header up by name gives a single value, so the list is walked to collect both
        // SOAPAction lines in the order in which they arrived.
        std::vector<std::string> actions;
        for (const auto& e : req.tabEntetes)
            if (e.first == "SOAPAction") actions.push_back(e.second);
        EXPECT_EQ(actions, (std::vector<std::string>{c.pszAction, "\"autre\""}));
        // Whole lists are compared, so the test also fails if the option is set twice.
        EXPECT_EQ(kvhost::JournalHTTP().tabIgnoreErreur, std::vector<int>{39});
        EXPECT_EQ(kvhost::JournalHTTP().tabTimeOut, std::vector<int>{4000});
        // The request's source is the message sent.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(clSource.pGetData()),
                              static_cast<size_t>(clSource.nGetSize())),
                  req.sCorps);

        // A writable array, because mkstemp replaces the X characters with the name it has
        // created. The body goes through a file since the script takes a path, and the shell never
        // sees the XML.
        char szFichier[] = "/tmp/kvclientXXXXXX";
        const int fd = mkstemp(szFichier);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, req.sCorps.data(), req.sCorps.size()), static_cast<ssize_t>(req.sCorps.size()));
        close(fd);
        const std::string sNotre =
            soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " notre " + szFichier + " 2>&1");
        // Removed only after the command has ended, as the script reads it.
        unlink(szFichier);
        const std::string sZeep = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " zeep " + m_sChemin +
                                                             " " + c.pszOperation + sArgumentsZeep + " 2>&1");
        // Makes sure that zeep really printed the operation. Both commands merge their error
        // output into the result, so without this line two runs that failed alike, for example
        // when Python lacks a module, would compare equal.
        EXPECT_NE(sZeep.find(std::string("}") + c.pszOperation + " "), std::string::npos) << sZeep;
        EXPECT_EQ(sNotre, sZeep) << req.sCorps;
    }
}

// The language's structure (an object value, 108) holding an array of
// structures, as the one parameter of a call through a wsClient: the
// operation is chosen, the virtual machine assigns the structure to the
// request's element, and the server receives zeep's body for the same
// values; the answer's part comes back in the response object.
TEST_F(AppelPort, LanguageStructureAndArrayThroughTheClient) {
    Charge("doclit.wsdl");
    soapessai::CTypesKL types;
    types.Declare(L"Ligne", {{L"article"}, {L"quantite", ANYTYPE_KLI4}});
    // The member "ligne" is declared as an array of Ligne, which matches the repeated element of
    // the description. Ligne is declared first, and its "quantite" is an integer while the other
    // members are texts.
    types.Declare(L"Commande", {{L"client"}, {L"ligne", 0, L"Ligne", true}});
    kvhost::CHostVM vm;
    types.Installe(vm);
    soapessai::CStructureKL* pCommande = types.pNouvelle(L"Commande");
    ASSERT_TRUE(pCommande);
    *pCommande->pMembre(L"client") = soapessai::ValeurTexte(L"Dupont & fils");
    // A new Commande already holds an array in this member, so items are added to that one and
    // none is created here.
    auto* pLignes = soapessai::pObjet<soapessai::CTableauKL>(*pCommande->pMembre(L"ligne"));
    // Two items, so that the order and the repetition of the element are tested, one of them with
    // a letter outside ASCII. Together with the "&" in the client's name they check the encoding
    // and the escaping of the message.
    for (const auto& [pszArticle, n] : {std::pair{L"vis", 3}, std::pair{L"\u00e9crou", 10}}) {
        soapessai::CStructureKL* pLigne = types.pNouvelle(L"Ligne");
        *pLigne->pMembre(L"article") = soapessai::ValeurTexte(pszArticle);
        *pLigne->pMembre(L"quantite") = soapessai::ValeurEntier(n);
        pLignes->Ajoute(soapessai::ValeurObjet(pLigne));
    }
    m_serveur.AjouteRoute("/ws", sEnveloppe(kNS11, "<t:PasseCommandeResponse xmlns:t=\"urn:exemple:commandes\">"
                                                  "<t:numero>12</t:numero></t:PasseCommandeResponse>"));
    CXError err(&gstMyModuleInfo4);
    CClientWS* pclClient = CClientWS::s_pclAlloueClient(std::wstring(m_sChemin.begin(), m_sChemin.end()).c_str(), L"",
                                                        0, nullptr, &err);
    ASSERT_TRUE(pclClient) << err.nGetUserErrorCode();
    pclClient->SetAdresse(m_serveur.sAdresseW("/ws").c_str());
    CAppelKL appel;
    // Set before the call: the structure is turned into XML through this virtual machine, in which
    // the types were installed above.
    appel.piVM = &vm;
    appel.valeurs.push_back(soapessai::ValeurObjet(pCommande));
    pclClient->vAppelleProcedure(L"PasseCommande", &appel, nullptr, &err);
    EXPECT_FALSE(err.bEstErreur()) << sMessage(err);
    ASSERT_EQ(appel.resultats.size(), 1u);
    CReponseWS* pclReponse = pclReponseDe(appel.resultats[0]);
    ASSERT_TRUE(pclReponse);
    // The 12 stands in the child "numero"; Parties joins the text below the part's element, so it
    // appears directly after the element's name.
    EXPECT_EQ(Parties(*pclReponse), std::vector<std::string>{"parameters=PasseCommandeResponse:12"});
    pclClient->vRelease();

    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    const std::string sCorps = m_serveur.Requetes()[0].sCorps;
    char szFichier[] = "/tmp/kvclientXXXXXX";
    const int fd = mkstemp(szFichier);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, sCorps.data(), sCorps.size()), static_cast<ssize_t>(sCorps.size()));
    close(fd);
    const std::string sNotre = soapessai::sSortieCommande("/usr/bin/python3 " + gsPeer + " notre " + szFichier + " 2>&1");
    unlink(szFichier);
    // The doubled backslash reaches the script as the six ASCII characters of a JSON escape, so
    // the accented letter does not depend on the locale of the shell. The single quotes keep the
    // "&" from being read as a shell operator.
    const std::string sZeep = soapessai::sSortieCommande(
        "/usr/bin/python3 " + gsPeer + " zeep " + m_sChemin +
        " PasseCommande 'client=Dupont & fils' 'ligne=[{\"article\": \"vis\", \"quantite\": 3},"
        " {\"article\": \"\\u00e9crou\", \"quantite\": 10}]' 2>&1");
    // Checks that zeep's output goes as far as the second line's quantity, so that the equality
    // below is not one between two error texts or two shortened lists.
    EXPECT_NE(sZeep.find("}quantite  [10]"), std::string::npos) << sZeep;
    EXPECT_EQ(sNotre, sZeep) << sCorps;
}

// Overloaded operations and parameter checks, over a description of its own.
const char kWSDLChoix[] = R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:tns="urn:choix" targetNamespace="urn:choix">
  <types>
    <xsd:schema targetNamespace="urn:choix" elementFormDefault="qualified">
      <xsd:element name="Fiche">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="n" type="xsd:int"/><xsd:element name="nom" type="xsd:string"/>
          <xsd:element name="jour" type="xsd:date"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
    </xsd:schema>
  </types>
  <message name="Entier"><part name="x" type="xsd:int"/></message>
  <message name="Entier2"><part name="x" type="xsd:int"/></message>
  <message name="Jour"><part name="d" type="xsd:date"/></message>
  <message name="DeuxEntiers"><part name="a" type="xsd:int"/><part name="b" type="xsd:int"/></message>
  <message name="DeuxJours"><part name="a" type="xsd:date"/><part name="b" type="xsd:date"/></message>
  <message name="Fiche"><part name="parameters" element="tns:Fiche"/></message>
  <message name="Vide"/>
  <portType name="PT">
    <operation name="Calcule"><input name="A" message="tns:Entier"/><output message="tns:Vide"/></operation>
    <operation name="Calcule"><input name="B" message="tns:Entier2"/><output message="tns:Vide"/></operation>
    <operation name="Date"><input message="tns:Jour"/><output message="tns:Vide"/></operation>
    <operation name="Deux"><input name="E" message="tns:DeuxEntiers"/><output message="tns:Vide"/></operation>
    <operation name="Deux"><input name="J" message="tns:DeuxJours"/><output message="tns:Vide"/></operation>
    <operation name="Fiche"><input message="tns:Fiche"/><output message="tns:Vide"/></operation>
  </portType>
  <binding name="B" type="tns:PT">
    <soap:binding transport="http://schemas.xmlsoap.org/soap/http" style="rpc"/>
    <operation name="Date"><input><soap:body use="literal" namespace="urn:choix"/></input>
      <output><soap:body use="literal" namespace="urn:choix"/></output></operation>
  </binding>
  <service name="S"><port name="P" binding="tns:B"><soap:address location="http://127.0.0.1:1/"/></port></service>
</definitions>)";

// Only the choice of the operation is tested and nothing is sent, so no server answer is set up.
// The cases follow the order of checks: the name first (40045), then the number of values (40048),
// then their conversion to the part's type (40047).
TEST_F(AppelPort, OperationChoice) {
    m_pclWSDL = soapessai::pclOuvreWSDL(kWSDLChoix, "");
    ASSERT_TRUE(m_pclWSDL);
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0]);
    ASSERT_TRUE(pclPort);
    const auto& tabOperations = pclPort->pclGetBinding()->pclGetPortType()->tabOperations();
    // Indexes follow the port type's declarations: 0 and 1 are Calcule, 2 is Date, 3 and 4 are
    // Deux, 5 is Fiche. So the expected 4 for two dates is the second Deux, and "calcule" shows
    // that the name is found whatever its letter case.
    struct Cas {
        const char* pszOperation;
        std::vector<const wchar_t*> valeurs;  // texts; "#n" an integer
        int nOperation;                       // index in the port type, or -1
        unsigned nErreur;
    } cas[] = {
        // Both take the integer: the later declaration wins.
        {"Calcule", {L"#5"}, 1, 0},
        {"calcule", {L"#5"}, 1, 0},
        // Three simple values matched into the one structured part.
        {"Fiche", {L"#1", L"Dupont", L"2026-12-17"}, 5, 0},
        {"Fiche", {L"#1", L"Dupont", L"pas une date"}, -1, 40047},
        {"Date", {L"2026-12-17"}, 2, 0},
        // A single candidate keeps its own error: the parameter's number.
        {"Date", {L"demain"}, -1, 40047},
        // Simple values against a single part: its simple children are matched
        // and the values beyond them are not looked at.
        {"Date", {L"2026-12-17", L"2026-12-18"}, 2, 0},
        {"Fiche", {L"#1", L"Dupont"}, -1, 40048},
        // Two candidates, none matching: the count.
        {"Deux", {L"x", L"y"}, -1, 40048},
        {"Deux", {L"2026-01-01", L"2026-01-02"}, 4, 0},
        {"Inconnue", {}, -1, 40045},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.pszOperation) + " " + std::to_string(c.valeurs.size()));
        CValeurs valeurs;
        for (const wchar_t* psz : c.valeurs) {
            // The mark separates an integer from a text: "#5" is passed as the integer 5, while
            // "2026-12-17" stays a text that has to convert to the part's type.
            if (psz[0] == L'#')
                valeurs.Ajoute(std::stoi(std::wstring(psz + 1)));
            else
                valeurs.Ajoute(psz);
        }
        CParametreAppelWebService clAppel(c.pszOperation);
        ASSERT_TRUE(clAppel.bInitialise(&valeurs, nullptr));
        CXError err(&gstMyModuleInfo4);
        COperationWSDL* pcl = CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err);
        if (c.nOperation < 0) {
            EXPECT_FALSE(pcl);
            EXPECT_EQ(err.nGetUserErrorCode(), c.nErreur) << sMessage(err);
        } else {
            // Compared by address, because overloaded operations share their name and only the
            // pointer tells which one was taken.
            EXPECT_EQ(pcl, tabOperations[static_cast<size_t>(c.nOperation)]) << sMessage(err);
        }
        // A found operation comes with a reference, given back in each round.
        if (pcl) pcl->ReleaseRef();
    }
    // The parameter's number from 1 in the message.
    CValeurs valeurs;
    valeurs.Ajoute(L"demain");
    CParametreAppelWebService clAppel("Date");
    ASSERT_TRUE(clAppel.bInitialise(&valeurs, nullptr));
    CXError err(&gstMyModuleInfo4);
    EXPECT_FALSE(CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err));
    EXPECT_NE(sMessage(err).find("1"), std::string::npos) << sMessage(err);
}

}  // namespace
