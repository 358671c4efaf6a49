// A Salesforce call's envelope of 200 parameters (texts holding "&", "<"
// and ">", escaped as character data): built by the connection's parameter
// writer and the SOAP helpers' envelope, converted to UTF-8, beside
// libxml2's xmlTextWriter building the same envelope (the same prefixes,
// session header and elements, no declaration). Then the same with the
// call sent: the connection's call routine against a loopback route, beside
// the libxml2 envelope posted through the same host HTTP service. The
// connection rows carry "ratio", their time over libxml2's (each libxml2
// row runs first).
#include <benchmark/benchmark.h>
#include <libxml/xmlwriter.h>

#include <string>
#include <vector>

#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/salesforce/SFConnexion.h"
#include "connectors/salesforce/SoapParametres.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/client/FctEntonnoir.h"

namespace {

constexpr int kNB_PARAMETRES = 200;
// The "&" makes the session identifier need escaping too: it must appear as "00D1!AQ&amp;x" in the
// envelope.
constexpr const char* kSESSION = "00D1!AQ&x";

// What the four rows share: the host services, the loopback server, the inputs and the connection.
// The constructor sets the static service pointers before it asks for the HTTP service and creates
// the connection. ms_piInfoLocale keeps the address of the member locale, so the object must live
// as long as those services are used.
struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        serveur.AjouteRoute("/s", "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
                                  "<createResponse><result><id>1</id></result></createResponse></e:Body></e:Envelope>");
        for (int i = 0; i < kNB_PARAMETRES; ++i) {
            const std::string n = "urn:champ" + std::to_string(i);
            // For i = 3 this gives "valeur 3 & <21> fin", written in an envelope as "valeur 3
            // &amp; &lt;21&gt; fin".
            const std::string v = "valeur " + std::to_string(i) + " & <" + std::to_string(i * 7) + "> fin";
            nomsA.push_back(n);
            valeursA.push_back(v);
            // Widened character by character, which is right only because these texts are plain
            // ASCII. Both forms are prepared here, so neither side pays for this conversion in its
            // loop.
            nomsW.emplace_back(n.begin(), n.end());
            valeursW.emplace_back(v.begin(), v.end());
        }
        const std::string s = kSESSION;
        sessionW.assign(s.begin(), s.end());
        piHTTP = CComposanteGGL::s_piQueryIHTTP(&erreur);
        cnx = CSFConnexion::s_pclCreeObjet(nullptr, nullptr);
    }
    CHostInfoLocale locale;
    kvtest::CServeurHTTPTest serveur;
    std::vector<std::string> nomsA, valeursA;
    std::vector<std::wstring> nomsW, valeursW;
    std::wstring sessionW;
    CXError erreur{&gstMyModuleInfo60};
    IHTTP* piHTTP = nullptr;
    CSFConnexion* cnx = nullptr;
};
// Built at the first call, which each row makes ahead of its timed loop. The object is never
// destroyed, so the static pointer to its locale stays valid during process exit.
CBanc& Banc() {
    static CBanc* p = new CBanc();  // kept to the end of the process
    return *p;
}

// One libxml2 time for each pair of rows, building alone and building with sending; 0 means that
// row left no time.
double gdLibXML = 0, gdLibXMLEnvoi = 0;

// The connection's envelope: parameters, session header, envelope, UTF-8.
CXYString<char> sEnveloppeConnexion(CBanc& b) {
    CSoapParametres p;
    for (int i = 0; i < kNB_PARAMETRES; ++i) p.Ajoute(b.nomsW[i].c_str(), b.valeursW[i].c_str());
    std::wstring sEntete = L"<urn:SessionHeader><urn:sessionId>";
    // Only the identifier goes through the escaping. The tags around it are appended as they are,
    // since escaping them would turn their brackets into text.
    CSoapParametres::s_bAjouteTexteXML(sEntete, b.sessionW.c_str());
    sEntete += L"</urn:sessionId></urn:SessionHeader>";
    // Declares the prefixes for the whole envelope: "urn" is used by the session header, the call
    // element and the parameter names.
    const std::wstring sAttributs = std::wstring(L"xmlns:urn=\"") + kpszNS_PARTENAIRE_SF + L"\" xmlns:sf=\"" +
                                    kpszNS_OBJET_SF + L"\"";
    CXYString<wchar_t> sEnveloppe;
    FctEntonnoir::s_FormateEnveloppe(sEnveloppe, sEntete.c_str(), L"urn:create", p.pszGet(), sAttributs.c_str(),
                                     nullptr);
    // The conversion is part of the measured work, as libxml2's writer yields UTF-8 directly.
    return CWString_To_UTF8(sEnveloppe);
}

// libxml2's envelope, into a new buffer (freed by the caller).
xmlBufferPtr pEnveloppeLibXML(CBanc& b) {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlTextWriterPtr w = xmlNewTextWriterMemory(buf, 0);
    auto X = [](const char* p) { return reinterpret_cast<const xmlChar*>(p); };
    // Names are passed with their prefix already in them. The attributes must follow at once,
    // because the start tag is closed as soon as a child element begins.
    xmlTextWriterStartElement(w, X("SOAP-ENV:Envelope"));
    xmlTextWriterWriteAttribute(w, X("xmlns:SOAP-ENV"), X("http://schemas.xmlsoap.org/soap/envelope/"));
    xmlTextWriterWriteAttribute(w, X("xmlns:xsi"), X("http://www.w3.org/1999/XMLSchema-instance"));
    xmlTextWriterWriteAttribute(w, X("xmlns:xsd"), X("http://www.w3.org/1999/XMLSchema"));
    xmlTextWriterWriteAttribute(w, X("xmlns:urn"), X("urn:partner.soap.sforce.com"));
    xmlTextWriterWriteAttribute(w, X("xmlns:sf"), X("urn:sobject.partner.soap.sforce.com"));
    xmlTextWriterStartElement(w, X("SOAP-ENV:Header"));
    xmlTextWriterStartElement(w, X("urn:SessionHeader"));
    xmlTextWriterWriteElement(w, X("urn:sessionId"), X(kSESSION));
    // Closes urn:SessionHeader; the next call closes SOAP-ENV:Header, so that the body becomes its
    // sibling and not its child.
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
    xmlTextWriterStartElement(w, X("SOAP-ENV:Body"));
    xmlTextWriterStartElement(w, X("urn:create"));
    for (int i = 0; i < kNB_PARAMETRES; ++i)
        xmlTextWriterWriteElement(w, X(b.nomsA[i].c_str()), X(b.valeursA[i].c_str()));
    // Closes what is still open: urn:create, the body and the envelope. As no document was
    // started, no XML declaration is written.
    xmlTextWriterEndDocument(w);
    // Frees the writer but not buf, which the caller still reads.
    xmlFreeTextWriter(w);
    return buf;
}

void BM_EnveloppeLibXML(benchmark::State& st) {
    CBanc& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        xmlBufferPtr buf = pEnveloppeLibXML(b);
        benchmark::DoNotOptimize(xmlBufferContent(buf));
        // Released in the loop, so the buffer's whole life is timed, like that of the string in
        // BM_EnveloppeConnexion.
        xmlBufferFree(buf);
    }
    gdLibXML = chrono.dParIteration(st);
}

void BM_EnveloppeConnexion(benchmark::State& st) {
    CBanc& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        const CXYString<char> s = sEnveloppeConnexion(b);
        benchmark::DoNotOptimize(s.pszGet());
    }
    const double d = chrono.dParIteration(st);
    if (gdLibXML > 0) st.counters["ratio"] = d / gdLibXML;
}

void BM_EnvoiLibXML(benchmark::State& st) {
    CBanc& b = Banc();
    // Leaving here keeps gdLibXMLEnvoi at 0, and BM_EnvoiConnexion then shows no ratio.
    if (!b.piHTTP) {
        st.SkipWithError("no HTTP service");
        return;
    }
    const std::wstring sAdresse = b.serveur.sAdresseW("/s");
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        xmlBufferPtr buf = pEnveloppeLibXML(b);
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRA);
        // The length comes from the buffer, so the text is not measured again and its terminator
        // is not counted.
        cl.SetValue(xmlBufferContent(buf), static_cast<TAILLEANY>(xmlBufferLength(buf)));
        CAny clReponse;
        // The answer is asked for only once the call has succeeded; a failure of either step marks
        // the row.
        if (!b.piHTTP->bSoapExecute(sAdresse.c_str(), cl, L"") ||
            !b.piHTTP->bSoapDonneResultat(clReponse, IHTTP::eSOAPRESULTAT_REPONSE, 1))
            st.SkipWithError("the libxml2 envelope's call failed");
        // Freed after the call, so the bytes remain valid throughout it whether or not cl holds
        // its own copy.
        xmlBufferFree(buf);
    }
    gdLibXMLEnvoi = chrono.dParIteration(st);
}

void BM_EnvoiConnexion(benchmark::State& st) {
    CBanc& b = Banc();
    const std::wstring sAdresse = b.serveur.sAdresseW("/s");
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        // The parameters are written anew in each iteration, as the libxml2 row rebuilds its
        // envelope each time. sEnveloppeConnexion is not used here: the call routine receives the
        // parameters and the action name.
        CSoapParametres p;
        for (int i = 0; i < kNB_PARAMETRES; ++i) p.Ajoute(b.nomsW[i].c_str(), b.valeursW[i].c_str());
        CXError e(&gstMyModuleInfo60);
        CXYString<wchar_t> sReponse;
        if (!b.cnx->_bSFAppelSOAP(&e, sAdresse.c_str(), "urn:create", &p, &sReponse))
            st.SkipWithError("the connection's call failed");
        benchmark::DoNotOptimize(sReponse.pszGet());
    }
    const double d = chrono.dParIteration(st);
    if (gdLibXMLEnvoi > 0) st.counters["ratio"] = d / gdLibXMLEnvoi;
}

}  // namespace

BENCHMARK(BM_EnveloppeLibXML);
BENCHMARK(BM_EnveloppeConnexion);
// Wall-clock time is used for both sending rows, because the processor time of the calling thread
// would leave out the wait for the server's answer. Each libxml2 row is registered ahead of the
// connection row that divides by its time.
BENCHMARK(BM_EnvoiLibXML)->UseRealTime();
BENCHMARK(BM_EnvoiConnexion)->UseRealTime();
