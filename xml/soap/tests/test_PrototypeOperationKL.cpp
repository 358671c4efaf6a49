// The language side of an operation through its public interface (the
// model's slots 5 to 7): the count and the parameters of a received request
// for the procedure that implements it, and the answer written from the
// values the procedure returns, read back by python3-zeep.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/abi/INoeudXML.h"
#include "base/abi/IVM.h"
#include "base/abi/IValeurRetourDepuisKL.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/soap/tests/OutilsSOAP.h"

#include <libxml/tree.h>

// Drives one operation through its raw virtual slots, as calling code that knows just the
// interface would: count the parameters, read them from a request body, write an answer from
// returned values. The fixture loads a description, looks up an operation in its first service,
// and wraps each slot in a helper that turns failures into "E" followed by the error code.
// Python's zeep makes the requests and reads the answers back, so both directions are checked
// against another implementation. The loaded description must be released before another replaces
// it. The call record is also filled directly, from returned values and from the arguments of a
// running function.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
const std::string gsFixturesOp = KV_WSDL_FIXTURES;
const std::string gsPeerOp = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";

// Trailing line ends are dropped so that the peer's printed result can be compared with plain
// texts such as "42".
std::string SortieOp(const std::string& s) {
    std::string r = soapessai::sSortieCommande(s);
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
    return r;
}

// Type code 0 gives an empty text. Characters are narrowed one by one, so this suits ASCII values.
// The const_cast is there because __nFillString is called on a non-const value.
std::string sTexteValeur(const CAny& a) {
    std::string v;
    if (a.nGetTypeCode() == 0) return v;
    CXYString<wchar_t> s;
    const_cast<CAny&>(a).__nFillString(s, nullptr);
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) v += static_cast<char>(*p);
    return v;
}

struct CSinkOp final : IOperationWSDL::IParametresPourKL {
    std::vector<std::string> recus;
    bool vbAjouteParametre(const char* pszNom, CAny* pcl, CXError*) override {
        // A null value is recorded like an empty one, as "name=".
        recus.push_back(std::string(pszNom) + "=" + (pcl ? sTexteValeur(*pcl) : ""));
        return true;
    }
    IVM* vpiGetVM() override { return nullptr; }
};

// The procedure's returned values; a journal when its slots are checked.
struct CValeurs final : IOperationWSDL::IValeurRetourDepuisKL {
    std::vector<CAny> valeurs;
    kvabitest::CJournalSlots* pJournal = nullptr;
    void IValeurRetourDepuisKLReserved0() const override {
        if (pJournal) pJournal->Note(0);
    }
    IVM* vpiGetVM() const override {
        if (pJournal) pJournal->Note(1);
        return nullptr;
    }
    int vnGetNbValeur() const override {
        if (pJournal) pJournal->Note(2);
        return static_cast<int>(valeurs.size());
    }
    void vGetValeur(int i, CAny* pcl) const override {
        // While slots are being checked the list is empty, so indexing it with the 0 passed by the
        // test would be out of range; the method therefore notes its slot and returns.
        if (pJournal) {
            pJournal->Note(3);
            return;
        }
        *pcl = valeurs[static_cast<size_t>(i)];
    }
};
}  // namespace

class PrototypeOperationKL : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        // Applies the libxml settings after the base set-up and before any test parses a document.
        CReglagesLibXML::s_bApplique();
    }
    void TearDown() override {
        // Null in tests that load no description. The release comes before the base class takes
        // its own environment down.
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        AnyVMTest::TearDown();
    }
    // Overwrites m_pclWSDL without releasing it, so a test that loads twice must release the first
    // description itself. The ASSERT leaves this helper and not the calling test, which goes on
    // after a failure.
    void ChargeTexte(const std::string& s, unsigned nFlags, const std::string& sChemin = "") {
        m_pclWSDL = new CDocumentWSDL();
        CXError err(&gstMyModuleInfo4);
        // Widened char by char, which suits ASCII paths. With an empty path the document is opened
        // with a null address instead.
        const std::wstring sAdresse(sChemin.begin(), sChemin.end());
        ASSERT_TRUE(m_pclWSDL->bOuvreContenu(s.data(), static_cast<int>(s.size()),
                                             sChemin.empty() ? nullptr : sAdresse.c_str(), &err, nullptr, nFlags));
    }
    void Charge(const char* pszFichier, unsigned nFlags = 0) {
        // Kept for the peer commands, which load the same file; ChargeTexte alone does not set it.
        m_sChemin = gsFixturesOp + "/" + pszFichier;
        const std::string s = soapessai::sLitFichier(m_sChemin);
        ASSERT_FALSE(s.empty());
        ChargeTexte(s, nFlags, m_sChemin);
    }
    // Takes the first service and its first valid port, even when the description has several. The
    // operation is reached through the loaded description, so the pointer has to be looked up
    // again after another one is loaded.
    IOperationWSDL* Operation(const char* pszNom) {
        const CServiceWSDL& clService = *m_pclWSDL->tabServices()[0];
        return pclGetFirstPortValideWSDL(clService)->pclGetBinding()->pclGetPortType()->pclTrouveOperation(pszNom);
    }
    int Compte(IOperationWSDL* pi) {
        CXError err(&gstMyModuleInfo4);
        // Calls by slot number and not by method name, so a change in the order of the interface's
        // virtual methods would show here.
        return kvabitest::AppelSlot<int>(pi, OperationWSDLSlot::vnGetNbParametresPrototypePourKL, &err);
    }
    // The parameters of an envelope through slot 6; "E<code>" on failure.
    std::vector<std::string> Lit(IOperationWSDL* pi, const std::string& sEnveloppe) {
        auto* pclDoc = new CXMLDocumentMosa();
        CXError err(&gstMyModuleInfo4);
        EXPECT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(sEnveloppe.data()),
                                          static_cast<unsigned>(sEnveloppe.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        // The body is found by its qualified name, so the envelope must use the lower-case prefix
        // "soap-env". If the root or the body is missing, a null body is passed on to the
        // operation.
        INoeudXML* piCorps = piRacine ? piRacine->piGetFilsParNom("soap-env:Body", 0) : nullptr;
        CSinkOp sink;
        // A separate error object, so that the code reported below comes from the read and not
        // from the parsing of the envelope.
        CXError errLecture(&gstMyModuleInfo4);
        if (!kvabitest::AppelSlot<bool>(pi, OperationWSDLSlot::vbGetParametrePrototypePourKL, piCorps,
                                        static_cast<IOperationWSDL::IParametresPourKL*>(&sink), &errLecture))
            sink.recus.push_back("E" + std::to_string(errLecture.nGetUserErrorCode()));
        // Both nodes were obtained by calls that leave a reference to give back; they are released
        // before the document.
        if (piCorps) piCorps->ReleaseRef();
        if (piRacine) piRacine->ReleaseRef();
        pclDoc->vRelease();
        return sink.recus;
    }
    // The answer written through slot 7 into an envelope of that version
    // holding only a body; "E<code>" on failure.
    std::string Repond(IOperationWSDL* pi, const CValeurs& valeurs, const char* pszNS) {
        // pszNS is the envelope namespace, which decides the SOAP version. Here the prefix is
        // upper case, unlike in the requests given to Lit.
        const std::string s = std::string("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + pszNS +
                              "\"><SOAP-ENV:Body/></SOAP-ENV:Envelope>";
        auto* pclDoc = new CXMLDocumentMosa();
        CXError err(&gstMyModuleInfo4);
        EXPECT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()),
                                          static_cast<unsigned>(s.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        INoeudXML* piCorps = piRacine->piGetFilsParNom("SOAP-ENV:Body", 0);
        std::string r;
        if (kvabitest::AppelSlot<bool>(pi, OperationWSDLSlot::vbSetValeurRetourDepuisKL, piCorps,
                                       static_cast<const IOperationWSDL::IValeurRetourDepuisKL*>(&valeurs), &err)) {
            xmlChar* p = nullptr;
            int n = 0;
            // The slot changes the tree in place, so the whole document is written out again,
            // including whatever was added outside the body.
            xmlDocDumpMemoryEnc(pclDoc->pstGetDoc(), &p, &n, "UTF-8");
            r.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
            // The buffer was allocated by libxml2 and must go back through xmlFree, after the copy
            // into r.
            xmlFree(p);
        } else {
            r = "E" + std::to_string(err.nGetUserErrorCode());
        }
        piCorps->ReleaseRef();
        piRacine->ReleaseRef();
        pclDoc->vRelease();
        return r;
    }
    // Passes the answer through a file, since the peer takes a path. The name is fixed, so each
    // call overwrites the previous answer. m_sChemin must name the description the answer was made
    // from, so Charge comes first.
    std::string ZeepLit(const char* pszOperation, const std::string& sReponse) {
        const std::string sFichier = ::testing::TempDir() + "/reponse_kl.xml";
        FILE* f = std::fopen(sFichier.c_str(), "wb");
        std::fwrite(sReponse.data(), 1, sReponse.size(), f);
        // Closing flushes the content to disk before the peer opens the file.
        std::fclose(f);
        return SortieOp("/usr/bin/python3 " + gsPeerOp + " reponse " + m_sChemin + " " + pszOperation + " " + sFichier +
                        " 2>/dev/null");
    }
    std::string m_sChemin;
    CDocumentWSDL* m_pclWSDL = nullptr;
};

TEST_F(PrototypeOperationKL, ReturnedValuesAtTheirSlots) {
    kvabitest::CJournalSlots journal;
    CValeurs valeurs;
    valeurs.pJournal = &journal;
    CAny a;
    // The static_cast selects the interface part of the object, whose slots are checked; the
    // const_cast follows because the methods are const and the checker is handed a non-const
    // pointer.
    EXPECT_EQ(kvabitest::sVerifieSlots(
                  const_cast<IOperationWSDL::IValeurRetourDepuisKL*>(
                      static_cast<const IOperationWSDL::IValeurRetourDepuisKL*>(&valeurs)),
                  journal,
                  {{0, [](void* pi, int n) { kvabitest::AppelSlot<void>(pi, n); }},
                   {1, [](void* pi, int n) { kvabitest::AppelSlot<IVM*>(pi, n); }},
                   {2, [](void* pi, int n) { kvabitest::AppelSlot<int>(pi, n); }},
                   {3, [&a](void* pi, int n) { kvabitest::AppelSlot<void>(pi, n, 0, &a); }}}),
              "");
    // The call record takes them in order, with their simplicity.
    valeurs.pJournal = nullptr;
    valeurs.valeurs = {AnyI4(4), AnyW(L"x")};
    CParametreAppelWebService clAppel("Op");
    clAppel.Initialise(valeurs);
    ASSERT_EQ(clAppel.nGetNbParametre(), 2);
    // Index 1 is the second value, the text "x", so the order is kept.
    EXPECT_EQ(sTexteValeur(clAppel.clGetParametre(1)), "x");
    EXPECT_TRUE(clAppel.bParametresSimples());
}

TEST_F(PrototypeOperationKL, RequestReadThroughTheOperation) {
    Charge("doclit.wsdl");
    IOperationWSDL* pi = Operation("Annule");
    // The wrapper of Annule holds one field and that of PasseCommande two; the count sees the
    // fields and not the single part.
    EXPECT_EQ(Compte(pi), 1);
    EXPECT_EQ(Compte(Operation("PasseCommande")), 2);
    const std::string s = SortieOp("/usr/bin/python3 " + gsPeerOp + " enveloppe " + m_sChemin +
                                   " Annule numero=7 2>/dev/null");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(Lit(pi, s), std::vector<std::string>{"numero=7"});
}

TEST_F(PrototypeOperationKL, RequestsOfZeepForEachStyle) {
    // One row per binding style: document literal, rpc encoded, rpc literal. The length of
    // attendus is also the count expected from the operation.
    struct {
        const char* pszWSDL;
        const char* pszOperation;
        const char* pszArguments;
        std::vector<std::string> attendus;
    } cas[] = {
        {"doclit.wsdl", "Annule", "numero=12", {"numero=12"}},
        {"rpcenc.wsdl", "Cherche", "prefixe=Du", {"prefixe=Du"}},
        {"rpclit12.wsdl", "Temperature", "ville=Lyon jour=2026-01-02", {"ville=Lyon", "jour=02/01/2026"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszWSDL);
        // Charge overwrites the pointer, so the previous description is released here. Setting
        // null as well keeps TearDown from releasing it a second time if Charge stops before
        // loading.
        if (m_pclWSDL) m_pclWSDL->ReleaseRef();
        m_pclWSDL = nullptr;
        Charge(c.pszWSDL);
        const std::string s = SortieOp("/usr/bin/python3 " + gsPeerOp + " enveloppe " + m_sChemin + " " +
                                       c.pszOperation + " " + c.pszArguments + " 2>/dev/null");
        ASSERT_FALSE(s.empty());
        IOperationWSDL* pi = Operation(c.pszOperation);
        EXPECT_EQ(Compte(pi), static_cast<int>(c.attendus.size()));
        const std::vector<std::string> v = Lit(pi, s);
        // On failure the first entry is printed; when the read was refused early, that is the
        // error code.
        ASSERT_EQ(v.size(), c.attendus.size()) << (v.empty() ? "" : v[0]);
        // Names are compared for every parameter, but the full text for the first one alone, so
        // the written form of the date "jour" is not checked.
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_EQ(v[i].substr(0, v[i].find('=')), c.attendus[i].substr(0, c.attendus[i].find('=')));
        EXPECT_EQ(v[0], c.attendus[0]);
    }
}

TEST_F(PrototypeOperationKL, TypedFormCountsThePartsAndHandsOneObjectEach) {
    // Open flag 8: every part one schema-typed object.
    Charge("doclit.wsdl", CDocumentWSDL::eOUVRE_DESCRIPTION);
    // The same operation counts 2 in the flattened form; with this flag its one part is one
    // parameter.
    EXPECT_EQ(Compte(Operation("PasseCommande")), 1);
    const std::string s = SortieOp("/usr/bin/python3 " + gsPeerOp + " enveloppe " + m_sChemin +
                                   " Annule numero=7 2>/dev/null");
    ASSERT_FALSE(s.empty());
    const std::vector<std::string> v = Lit(Operation("Annule"), s);
    ASSERT_EQ(v.size(), 1u);
    // The name is now that of the message part, "parameters", and not that of the field "numero"
    // inside it.
    EXPECT_EQ(v[0].rfind("parameters=", 0), 0u) << v[0];
}

TEST_F(PrototypeOperationKL, AnswerFromReturnedValuesReadBackByZeep) {
    Charge("doclit.wsdl");
    CValeurs valeurs;
    valeurs.valeurs = {AnyBool(true)};
    const std::string s = Repond(Operation("Annule"), valeurs, "http://schemas.xmlsoap.org/soap/envelope/");
    // A written answer starts with '<', so a leading "E" can come just from the error path of
    // Repond.
    ASSERT_EQ(s.rfind("E", 0), std::string::npos) << s;
    // An empty header goes first in the envelope's namespace.
    EXPECT_NE(s.find("<SOAP-ENV:Header/><SOAP-ENV:Body>"), std::string::npos) << s;
    // The peer prints a Python value, hence "True" for the boolean.
    EXPECT_EQ(ZeepLit("Annule", s), "True") << s;
    valeurs.valeurs = {AnyI8(42)};
    const std::string s2 = Repond(Operation("PasseCommande"), valeurs, "http://schemas.xmlsoap.org/soap/envelope/");
    // The value handed over is a 64-bit integer; the peer reads it back through the type that the
    // description gives to the result.
    EXPECT_EQ(ZeepLit("PasseCommande", s2), "42") << s2;
}

// Uses one description in two forms, first with two services and then with the second one cut out,
// keeping the same request and the same returned values.
TEST_F(PrototypeOperationKL, ServiceAndPortErrors) {
    // Two services: no single one (40043); the count needs no service.
    const std::string sDeux = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
      xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
      xmlns:t="urn:m" targetNamespace="urn:m">
      <message name="m"><part name="x" type="xsd:string"/></message>
      <portType name="pt"><operation name="Op"><input message="t:m"/><output message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="rpc"/>
        <operation name="Op"><input><soap:body use="literal" namespace="urn:m"/></input>
          <output><soap:body use="literal" namespace="urn:m"/></output></operation></binding>
      <service name="s1"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
      <service name="s2"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)";
    ChargeTexte(sDeux, 0);
    IOperationWSDL* pi = Operation("Op");
    // Succeeds with two services, whereas reading and answering below both fail with 40043.
    EXPECT_EQ(Compte(pi), 1);
    // Written by hand with the "soap-env" prefix that Lit looks for, and a wrapper in "urn:m", the
    // namespace given by the soap:body elements.
    const std::string sEnveloppe =
        "<soap-env:Envelope xmlns:soap-env=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap-env:Body>"
        "<m:Op xmlns:m=\"urn:m\"><x>a</x></m:Op></soap-env:Body></soap-env:Envelope>";
    EXPECT_EQ(Lit(pi, sEnveloppe), std::vector<std::string>{"E40043"});
    CValeurs valeurs;
    valeurs.valeurs = {AnyW(L"a")};
    EXPECT_EQ(Repond(pi, valeurs, "http://schemas.xmlsoap.org/soap/envelope/"), "E40043");
    // Released and cleared before the second load, as ChargeTexte would otherwise lose the only
    // pointer to it.
    m_pclWSDL->ReleaseRef();
    m_pclWSDL = nullptr;
    // One service: the request reads, and the answer's accessor is in no
    // namespace inside the wrapper (rpc literal).
    std::string sUn = sDeux;
    // Removes the text from the start of service s2 up to the closing tag of the definitions; the
    // length is the difference between the two positions.
    sUn.erase(sUn.find("<service name=\"s2\">"), sUn.find("</definitions>") - sUn.find("<service name=\"s2\">"));
    ChargeTexte(sUn, 0);
    // The earlier pointer came from the description just released, so the operation is looked up
    // again.
    pi = Operation("Op");
    EXPECT_EQ(Lit(pi, sEnveloppe), std::vector<std::string>{"x=a"});
    const std::string s = Repond(pi, valeurs, "http://schemas.xmlsoap.org/soap/envelope/");
    // (the type's namespace is declared where the envelope lacks it)
    EXPECT_NE(s.find("<ns1:Op xmlns:ns1=\"urn:m\"><x xmlns:ns2=\"http://www.w3.org/2001/XMLSchema\">a</x></ns1:Op>"),
              std::string::npos)
        << s;
}

TEST_F(PrototypeOperationKL, FillFromTheRunningFunctionsArguments) {
    // Arguments after the first nPremier, read 1-based through slot 211
    // with the call context's word; an object makes the values not simple.
    struct CVM final : IVM {
        // Every read is logged, refused ones too, as the pair of argument number and context word.
        std::vector<std::pair<int, uint32_t>> lus;
        std::vector<CAny> args;
        int bLitArgument(int n, uint32_t nMot, CAny* pcl, CXError*) override {
            lus.emplace_back(n, nMot);
            // Numbers start at 1, so n reads args[n - 1]. In the last call of the test five
            // arguments are announced but three exist: 2 and 3 are read, then 4 is refused and the
            // fill returns false.
            if (n < 1 || n > static_cast<int>(args.size())) return 0;
            *pcl = args[static_cast<size_t>(n - 1)];
            return 1;
        }
    } vm;
    vm.args = {AnyW(L"port"), AnyW(L"a"), AnyI4(2)};
    CParametreAppelWebService clAppel(L"Op");
    // Three arguments with the first one skipped leave 3 - 1 = 2 parameters, read as numbers 2 and
    // 3: "a" and 2. The skipped "port" is never asked for, as the log shows.
    ASSERT_TRUE(clAppel.bInitialise(&vm, 77u, 3, 1, nullptr));
    ASSERT_EQ(clAppel.nGetNbParametre(), 2);
    EXPECT_EQ(sTexteValeur(clAppel.clGetParametre(0)), "a");
    EXPECT_EQ(sTexteValeur(clAppel.clGetParametre(1)), "2");
    EXPECT_EQ(vm.lus, (std::vector<std::pair<int, uint32_t>>{{2, 77u}, {3, 77u}}));
    EXPECT_EQ(clAppel.piGetVM(), &vm);
    EXPECT_TRUE(clAppel.bParametresSimples());
    // No argument beyond the first: no parameters, nothing read.
    vm.lus.clear();
    // Here 1 - 1 = 0 parameters remain; the fill still succeeds and drops the two values of the
    // previous one.
    ASSERT_TRUE(clAppel.bInitialise(&vm, 77u, 1, 1, nullptr));
    EXPECT_EQ(clAppel.nGetNbParametre(), 0);
    EXPECT_TRUE(vm.lus.empty());
    // A failing read fails the fill.
    EXPECT_FALSE(clAppel.bInitialise(&vm, 77u, 5, 1, nullptr));
}
